// The queue as C++20 code sees it: its iterators model the standard
// iterator concepts, the block views' iterator a forward iterator (C++20
// allows the views it yields by value), and queues compare with <=>.
// A standard library without the three-way comparison algorithm or the
// range algorithms (libc++ 14) gets no <=> from the header and has no
// std::ranges algorithms to call: those tests then say so and skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <iterator>
#include <ranges>

#include "deque.h"

namespace {

static_assert(std::bidirectional_iterator<Deque::iterator>);
static_assert(std::bidirectional_iterator<Deque::const_iterator>);
static_assert(std::ranges::bidirectional_range<Deque>);
static_assert(std::forward_iterator<Deque::BlockViews::iterator>);
static_assert(std::ranges::forward_range<Deque::BlockViews>);

TEST(ThreeWayComparison, IsLexicographicWhateverTheBlocks) {
#ifndef __cpp_lib_three_way_comparison
    GTEST_SKIP() << "this standard library has no std::lexicographical_compare_three_way";
#else
    Deque from_the_back{1, 2, 3};
    Deque from_the_front;
    const int values[] = {3, 2, 1};
    std::copy(std::begin(values), std::end(values), std::front_inserter(from_the_front));
    EXPECT_EQ(from_the_back <=> from_the_front, std::strong_ordering::equal);
    EXPECT_EQ((Deque{1, 2} <=> Deque{1, 2, 0}), std::strong_ordering::less);
    EXPECT_EQ((Deque{2} <=> Deque{1, 9, 9}), std::strong_ordering::greater);
    EXPECT_EQ((Deque{} <=> Deque{}), std::strong_ordering::equal);
    EXPECT_TRUE(Deque{1} < Deque{2});
#endif
}

TEST(Ranges, AlgorithmsTakeTheQueueWhole) {
#ifndef __cpp_lib_ranges
    GTEST_SKIP() << "this standard library has no std::ranges algorithms";
#else
    const Deque queue{4, 1, 3};
    EXPECT_EQ(*std::ranges::max_element(queue), 4);
    EXPECT_EQ(std::ranges::distance(queue.block_views()), 1);
#endif
}

}  // namespace
