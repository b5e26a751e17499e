// Indexing with a position of any integer type: the same element as with an
// int wherever the position is in range, and the same "num < len" failure
// for a negative or too large one. This file is compiled with -Wconversion
// and -Wsign-conversion, as strict consumers compile, so that indexing with
// these types is shown to need no cast.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstddef>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "deque_model.h"

using namespace deque_test;

namespace {

// An int still picks the int overload; any other integer type the template,
// which hands the position on to it.
static_assert(std::is_same_v<decltype(std::declval<Deque&>()[0]), int&>);
static_assert(std::is_same_v<decltype(std::declval<Deque&>()[std::size_t{0}]), int&>);
static_assert(std::is_same_v<decltype(std::declval<const Deque&>()[Deque::size_type{0}]), const int&>);
// Every position of a queue of max_size() elements fits the int that operator[] takes.
static_assert(Deque::max_size() == static_cast<Deque::size_type>(INT_MAX));

// The table of position types: calls check.template operator()<Position>()
// for each, in order.
template <typename Check>
void for_each_position_type(Check check) {
    check.template operator()<char>();
    check.template operator()<signed char>();
    check.template operator()<unsigned char>();
    check.template operator()<short>();
    check.template operator()<unsigned short>();
    check.template operator()<unsigned int>();
    check.template operator()<long>();
    check.template operator()<unsigned long>();
    check.template operator()<long long>();
    check.template operator()<unsigned long long>();
    check.template operator()<std::size_t>();
    check.template operator()<Deque::size_type>();
}

template <typename Position>
std::string type_name() {
    return std::string(std::is_signed_v<Position> ? "signed " : "unsigned ") +
           std::to_string(std::numeric_limits<Position>::digits + (std::is_signed_v<Position> ? 1 : 0)) + " bits";
}

// The report's first queue: 36 elements, which every type above can count to.
Deque five_block_queue() {
    Deque queue;
    apply_script(queue, five_blocks);
    return queue;
}

struct SameElementsAsAnInt {
    template <typename Position>
    void operator()() const {
        SCOPED_TRACE(type_name<Position>());
        Deque queue = five_block_queue();
        const Deque& read_only = queue;
        const auto last = static_cast<Position>(35);
        EXPECT_EQ(&queue[Position{0}], &queue[0]);
        EXPECT_EQ(&queue[last], &queue[35]);
        EXPECT_EQ(&read_only[last], &queue.back());
        EXPECT_EQ(queue[static_cast<Position>(27)], 12);
        queue[Position{0}] = 100;
        EXPECT_EQ(queue.front(), 100);
    }
};

TEST(Indexing, ByEveryIntegerTypeReachesTheSameElementsAsAnInt) { for_each_position_type(SameElementsAsAnInt{}); }

struct OutOfRangeFails {
    template <typename Position>
    void operator()() const {
        SCOPED_TRACE(type_name<Position>());
        using Limits = std::numeric_limits<Position>;
        Deque queue = five_block_queue();
        const Deque& read_only = queue;
        const auto size = static_cast<Position>(36);
        EXPECT_DEATH(queue[size], "num < len");
        EXPECT_DEATH(read_only[size], "num < len");
        EXPECT_DEATH(queue[Limits::max()], "num < len");
        if constexpr (Limits::digits > 32) {
            // 2^32 would be position 0 if it were cut to 32 bits.
            EXPECT_DEATH(queue[Position{1} << 32U], "num < len");
        }
        if constexpr (Limits::is_signed) {
            EXPECT_DEATH(queue[static_cast<Position>(-1)], "num < len");
            EXPECT_DEATH(read_only[Limits::min()], "num < len");
        }
    }
};

TEST(IndexingDeathTest, ByEveryIntegerTypeFailsTheSameCheckOutOfRange) { for_each_position_type(OutOfRangeFails{}); }

TEST(IndexingDeathTest, AnEmptyQueueHasNoPositionOfAnyType) {
    const Deque queue;
    EXPECT_DEATH(queue[0UL], "num < len");
    EXPECT_DEATH(queue[0LL], "num < len");
}

}  // namespace
