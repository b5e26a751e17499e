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

#include "tests/support/deque_model.h"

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

// Positions held in unscoped enums, which convert to their underlying type,
// and in 128-bit integers: taken whole, as the integer types above are.
enum WidePosition : unsigned long long { position_27 = 27, two_to_the_32 = 1ULL << 32U };
enum SignedPosition : int { minus_one = -1, signed_position_3 = 3 };

TEST(Indexing, ByAnEnumOrA128BitIntegerReachesTheSameElementsAsAnInt) {
    Deque queue = five_block_queue();
    const Deque& read_only = queue;
    EXPECT_EQ(&queue[position_27], &queue[27]);
    EXPECT_EQ(&read_only[position_27], &queue[27]);
    EXPECT_EQ(&queue[__int128_t{35}], &queue.back());
    EXPECT_EQ(&read_only[__int128_t{35}], &queue.back());
    EXPECT_EQ(&read_only[__uint128_t{0}], &queue.front());
    EXPECT_EQ(&read_only[signed_position_3], &queue[3]);
}

struct OutOfRangePosition {
    const char* what;
    void (*index)(const Deque& queue);
};

// 2^32 and 2^64 would be position 0 if they were cut to 32 or 64 bits.
const OutOfRangePosition enum_and_128_bit_positions[] = {
    {"enum : unsigned long long, 2^32", [](const Deque& q) { static_cast<void>(q[two_to_the_32]); }},
    {"enum : int, -1", [](const Deque& q) { static_cast<void>(q[minus_one]); }},
    {"__int128 2^64", [](const Deque& q) { static_cast<void>(q[__int128_t{1} << 64U]); }},
    {"__int128 -1", [](const Deque& q) { static_cast<void>(q[__int128_t{-1}]); }},
    {"unsigned __int128 2^64 + 1", [](const Deque& q) { static_cast<void>(q[(__uint128_t{1} << 64U) + 1]); }},
    {"unsigned __int128 36", [](const Deque& q) { static_cast<void>(q[__uint128_t{36}]); }},
};

TEST(IndexingDeathTest, ByAnEnumOrA128BitIntegerFailsTheSameCheckOutOfRange) {
    const Deque queue = five_block_queue();
    for (const OutOfRangePosition& position : enum_and_128_bit_positions) {
        SCOPED_TRACE(position.what);
        EXPECT_DEATH(position.index(queue), "num < len");
    }
}

TEST(IndexingDeathTest, AnEmptyQueueHasNoPositionOfAnyType) {
    const Deque queue;
    EXPECT_DEATH(queue[0UL], "num < len");
    EXPECT_DEATH(queue[0LL], "num < len");
}

}  // namespace
