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
#include <type_traits>
#include <utility>

#include "deque_model.h"

namespace {

// An int still picks the int overload; any other integer type the template,
// which hands the position on to it.
static_assert(std::is_same_v<decltype(std::declval<Deque&>()[0]), int&>);
static_assert(std::is_same_v<decltype(std::declval<Deque&>()[std::size_t{0}]), int&>);
static_assert(std::is_same_v<decltype(std::declval<const Deque&>()[Deque::size_type{0}]), const int&>);
// Every position of a queue of max_size() elements fits the int that operator[] takes.
static_assert(Deque::max_size() == static_cast<Deque::size_type>(INT_MAX));

template <typename Position>
class Indexing : public testing::Test {
protected:
    void SetUp() override { apply_script(queue, five_blocks); }

    Deque queue;
    const Deque& read_only = queue;
    // The queue holds 36 elements, which every type below can count to.
    const Position last = static_cast<Position>(35);
    const Position size = static_cast<Position>(36);
};

using PositionTypes = testing::Types<char, signed char, unsigned char, short, unsigned short, unsigned int, long,
                                     unsigned long, long long, unsigned long long, std::size_t, Deque::size_type>;
// The empty last argument keeps clang from warning that the macro's variadic part is missing.
TYPED_TEST_SUITE(Indexing, PositionTypes, );

TYPED_TEST(Indexing, ReachesTheSameElementsAsAnInt) {
    Deque& q = this->queue;
    EXPECT_EQ(&q[TypeParam{0}], &q[0]);
    EXPECT_EQ(&q[this->last], &q[35]);
    EXPECT_EQ(&this->read_only[this->last], &q.back());
    EXPECT_EQ(q[static_cast<TypeParam>(27)], 12);
    q[TypeParam{0}] = 100;
    EXPECT_EQ(q.front(), 100);
}

template <typename Position>
using IndexingDeathTest = Indexing<Position>;
TYPED_TEST_SUITE(IndexingDeathTest, PositionTypes, );

TYPED_TEST(IndexingDeathTest, FailsTheSameCheckForAPositionOutOfRange) {
    using Limits = std::numeric_limits<TypeParam>;
    Deque& q = this->queue;
    EXPECT_DEATH(q[this->size], "num < len");
    EXPECT_DEATH(this->read_only[this->size], "num < len");
    EXPECT_DEATH(q[Limits::max()], "num < len");
    if constexpr (Limits::is_signed) {
        EXPECT_DEATH(q[static_cast<TypeParam>(-1)], "num < len");
        EXPECT_DEATH(this->read_only[Limits::min()], "num < len");
    }
}

TEST(IndexingDeathTest, AnEmptyQueueHasNoPositionOfAnyType) {
    const Deque queue;
    EXPECT_DEATH(queue[0UL], "num < len");
    EXPECT_DEATH(queue[0LL], "num < len");
}

}  // namespace
