// Counts and positions wider than the queue's 32-bit size_type: at, the
// count constructors, assign and resize take them whole, as std::deque
// does, so that none is cut to its low 32 bits; unscoped enums and 128-bit
// integers too, where std::deque would cut them to its size_type. This file is
// compiled with -Wconversion and -Wsign-conversion, as strict consumers
// compile, so that passing a std::size_t is shown to need no cast.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/support/deque_model.h"

using namespace deque_test;

namespace {

// Positions and counts as a consumer may also hold them: unscoped enums,
// which convert to their underlying type, 64 bits wide or not, and the
// 128-bit integers. Each is taken whole, as the integers above are.
enum WidePosition : unsigned long long { two_to_the_32_plus_one = (1ULL << 32U) + 1 };
// The underlying type is signed, so the enum carries the negative -2 through to at and assign.
enum SignedPosition : long { minus_two = -2 };
// No fixed underlying type. It holds 2, a valid position and a valid shrinking count, so calls
// with it must succeed.
enum PlainPosition { plain_two = 2 };
// 2^64 needs more than 64 bits. Cut to 64 bits it would be 0, a readable position of {10, 11, 12}.
const __int128_t two_to_the_64 = __int128_t{1} << 64U;
// All 128 bits set, the largest unsigned 128-bit value, which the messages print as
// 340282366920938463463374607431768211455.
const __uint128_t all_128_bits = ~__uint128_t{0};

// What a call does to the queue {10, 11, 12}: the element it reads, or the
// message of the exception it throws.
std::string outcome_on_ten_eleven_twelve(const std::function<int(Deque&)>& call) {
    // A new queue for each call, so no case can see what another did.
    Deque queue{10, 11, 12};
    try {
        return "element " + std::to_string(call(queue));
    } catch (const std::out_of_range& error) {
        // Only std::out_of_range is caught. Any other exception escapes and fails the test. The
        // prefix and what() together give the full text that each expected outcome spells out.
        return std::string("out_of_range: ") + error.what();
    }
}

// One call of at: `call` names the case in a failure, `read` calls at on the queue it is handed,
// and `outcome` is the full result string expected from outcome_on_ten_eleven_twelve.
struct AtCase {
    const char* call;
    std::function<int(Deque&)> read;
    const char* outcome;
};

// 4294967297 is 2^32 + 1: cut to 32 bits it would be position 1.
const AtCase at_cases[] = {
    {"at(4294967297)",
     [](Deque& q) { return q.at(4294967297); },
     "out_of_range: Deque::at: position 4294967297 is not below the size 3"},
    {"at(size_t 2^32)",
     [](Deque& q) { return q.at(std::size_t{1} << 32U); },
     "out_of_range: Deque::at: position 4294967296 is not below the size 3"},
    {"at(unsigned long long max)",
     [](Deque& q) { return q.at(ULLONG_MAX); },
     "out_of_range: Deque::at: position 18446744073709551615 is not below the size 3"},
    {"at(-1)", [](Deque& q) { return q.at(-1); }, "out_of_range: Deque::at: position -1 is not below the size 3"},
    {"at(long long min)",
     [](Deque& q) { return q.at(LLONG_MIN); },
     "out_of_range: Deque::at: position -9223372036854775808 is not below the size 3"},
    {"at(short -4)",
     [](Deque& q) { return q.at(static_cast<short>(-4)); },
     "out_of_range: Deque::at: position -4 is not below the size 3"},
    {"at(3L)", [](Deque& q) { return q.at(3L); }, "out_of_range: Deque::at: position 3 is not below the size 3"},
    {"at(3U)", [](Deque& q) { return q.at(3U); }, "out_of_range: Deque::at: position 3 is not below the size 3"},
    {"at(size_t 2)", [](Deque& q) { return q.at(std::size_t{2}); }, "element 12"},
    {"at(1)", [](Deque& q) { return q.at(1); }, "element 11"},
    {"at(unsigned char 0)", [](Deque& q) { return q.at(static_cast<unsigned char>(0)); }, "element 10"},
    {"const at(long long 1)", [](Deque& q) { return std::as_const(q).at(1LL); }, "element 11"},
    {"at(enum : unsigned long long, 2^32 + 1)",
     [](Deque& q) { return q.at(two_to_the_32_plus_one); },
     "out_of_range: Deque::at: position 4294967297 is not below the size 3"},
    {"const at(enum : unsigned long long, 2^32 + 1)",
     [](Deque& q) { return std::as_const(q).at(two_to_the_32_plus_one); },
     "out_of_range: Deque::at: position 4294967297 is not below the size 3"},
    {"at(enum : long, -2)",
     [](Deque& q) { return q.at(minus_two); },
     "out_of_range: Deque::at: position -2 is not below the size 3"},
    {"at(enum, 2)", [](Deque& q) { return q.at(plain_two); }, "element 12"},
    {"at(__int128 2^64)",
     [](Deque& q) { return q.at(two_to_the_64); },
     "out_of_range: Deque::at: position 18446744073709551616 is not below the size 3"},
    {"at(__int128 2^64 + 1)",
     [](Deque& q) { return q.at(two_to_the_64 + 1); },
     "out_of_range: Deque::at: position 18446744073709551617 is not below the size 3"},
    {"at(__int128 -2^64)",
     [](Deque& q) { return q.at(-two_to_the_64); },
     "out_of_range: Deque::at: position -18446744073709551616 is not below the size 3"},
    {"at(unsigned __int128 max)",
     [](Deque& q) { return q.at(all_128_bits); },
     "out_of_range: Deque::at: position 340282366920938463463374607431768211455 is not below the size 3"},
    {"at(__int128 1)", [](Deque& q) { return q.at(__int128_t{1}); }, "element 11"},
    {"const at(unsigned __int128 0)", [](Deque& q) { return std::as_const(q).at(__uint128_t{0}); }, "element 10"},
    {"const at(4294967297)",
     [](Deque& q) { return std::as_const(q).at(4294967297); },
     "out_of_range: Deque::at: position 4294967297 is not below the size 3"},
};

// The outcomes are compared as strings, so a failure shows both the expected and the actual text,
// with the call named after them.
TEST(WidePositions, AtReadsOrThrowsNamingThePositionAsGiven) {
    for (const AtCase& c : at_cases) {
        EXPECT_EQ(outcome_on_ten_eleven_twelve(c.read), c.outcome) << c.call;
    }
}

// What a change of size does to the queue {10, 11, 12}: its elements after
// the change, or the message of the exception it threw followed by the
// elements it kept.
std::string outcome_of_change(const std::function<void(Deque&)>& change) {
    // The queue starts as {10, 11, 12}, so a refused change is seen to leave exactly those
    // elements in place.
    Deque queue{10, 11, 12};
    std::string outcome;
    // Only std::length_error is caught. The "; " ends that part, so the listing follows it whether
    // or not the change threw.
    try {
        change(queue);
    } catch (const std::length_error& error) {
        outcome = std::string("length_error: ") + error.what() + "; ";
    }
    // The listing separates elements by two spaces and ends a line after every ten elements, as
    // the Deque(size_t 12, 1) case shows. An empty queue lists as "Q is empty\n".
    return outcome + "left " + listing_of(queue);
}

// One change of size: `call` names the case, `change` applies it to the queue, and `outcome` is
// what outcome_of_change must return.
struct CountCase {
    const char* call;
    std::function<void(Deque&)> change;
    const char* outcome;
};

// max_size() is 2147483647, 2^31 - 1. A count above it, or below zero, must throw before anything
// changes. The constructor cases assign through q = Deque(...), so a constructor that throws never
// reaches the assignment and q keeps its elements. max_size() + 1 is 2147483648, which still fits
// in the 32-bit size_type but is refused. Growing by resize without a value fills with 0, as the
// 128-bit count 4 and long long 5 show.
const CountCase count_cases[] = {
    // Cut to 32 bits, 4294967301 would be 5 elements, 4294967296 none and
    // 4294967298 two.
    {"Deque(4294967301, 1)",
     [](Deque& q) { q = Deque(4294967301, 1); },
     "length_error: Deque: a size of 4294967301 is above max_size() 2147483647; left 10  11  12  \n"},
    {"resize(4294967296)",
     [](Deque& q) { q.resize(4294967296); },
     "length_error: Deque: a size of 4294967296 is above max_size() 2147483647; left 10  11  12  \n"},
    {"resize(4294967296, 7)",
     [](Deque& q) { q.resize(4294967296, 7); },
     "length_error: Deque: a size of 4294967296 is above max_size() 2147483647; left 10  11  12  \n"},
    {"assign(4294967298, 9)",
     [](Deque& q) { q.assign(4294967298, 9); },
     "length_error: Deque: a size of 4294967298 is above max_size() 2147483647; left 10  11  12  \n"},
    {"Deque(size_t 2^31, 1)",
     [](Deque& q) { q = Deque(std::size_t{1} << 31U, 1); },
     "length_error: Deque: a size of 2147483648 is above max_size() 2147483647; left 10  11  12  \n"},
    {"Deque(-1, 1)",
     [](Deque& q) { q = Deque(-1, 1); },
     "length_error: Deque: a size of -1 is negative; left 10  11  12  \n"},
    {"resize(-1L)",
     [](Deque& q) { q.resize(-1L); },
     "length_error: Deque: a size of -1 is negative; left 10  11  12  \n"},
    {"resize(short -2, 7)",
     [](Deque& q) { q.resize(static_cast<short>(-2), 7); },
     "length_error: Deque: a size of -2 is negative; left 10  11  12  \n"},
    {"assign(LLONG_MIN, 9)",
     [](Deque& q) { q.assign(LLONG_MIN, 9); },
     "length_error: Deque: a size of -9223372036854775808 is negative; left 10  11  12  \n"},
    {"assign(size_type above max_size, 9)",
     [](Deque& q) { q.assign(Deque::max_size() + 1, 9); },
     "length_error: Deque: a size of 2147483648 is above max_size() 2147483647; left 10  11  12  \n"},
    {"Deque(enum : unsigned long long, 2^32 + 1, 1)",
     [](Deque& q) { q = Deque(two_to_the_32_plus_one, 1); },
     "length_error: Deque: a size of 4294967297 is above max_size() 2147483647; left 10  11  12  \n"},
    {"Deque(enum : unsigned long long, 2^32 + 1)",
     [](Deque& q) { q = Deque(two_to_the_32_plus_one); },
     "length_error: Deque: a size of 4294967297 is above max_size() 2147483647; left 10  11  12  \n"},
    {"resize(enum : unsigned long long, 2^32 + 1)",
     [](Deque& q) { q.resize(two_to_the_32_plus_one); },
     "length_error: Deque: a size of 4294967297 is above max_size() 2147483647; left 10  11  12  \n"},
    {"assign(enum : long, -2, 9)",
     [](Deque& q) { q.assign(minus_two, 9); },
     "length_error: Deque: a size of -2 is negative; left 10  11  12  \n"},
    {"resize(enum, 2, 7)", [](Deque& q) { q.resize(plain_two, 7); }, "left 10  11  \n"},
    {"Deque(__int128 2^64, 1)",
     [](Deque& q) { q = Deque(two_to_the_64, 1); },
     "length_error: Deque: a size of 18446744073709551616 is above max_size() 2147483647; left 10  11  12  \n"},
    {"Deque(__int128 2^64 + 5)",
     [](Deque& q) { q = Deque(two_to_the_64 + 5); },
     "length_error: Deque: a size of 18446744073709551621 is above max_size() 2147483647; left 10  11  12  \n"},
    {"resize(__int128 -2^64)",
     [](Deque& q) { q.resize(-two_to_the_64); },
     "length_error: Deque: a size of -18446744073709551616 is negative; left 10  11  12  \n"},
    {"assign(unsigned __int128 max, 9)",
     [](Deque& q) { q.assign(all_128_bits, 9); },
     "length_error: Deque: a size of 340282366920938463463374607431768211455 is above max_size() 2147483647; "
     "left 10  11  12  \n"},
    {"resize(unsigned __int128 4)", [](Deque& q) { q.resize(__uint128_t{4}); }, "left 10  11  12  0  \n"},
    {"Deque(-1)",
     [](Deque& q) { q = Deque(-1); },
     "length_error: Deque: a size of -1 is negative; left 10  11  12  \n"},
    {"Deque(4294967301)",
     [](Deque& q) { q = Deque(4294967301); },
     "length_error: Deque: a size of 4294967301 is above max_size() 2147483647; left 10  11  12  \n"},
    {"Deque(size_t 2)", [](Deque& q) { q = Deque(std::size_t{2}); }, "left 0  0  \n"},
    {"Deque(size_t 12, 1)",
     [](Deque& q) { q = Deque(std::size_t{12}, 1); },
     "left 1  1  1  1  1  1  1  1  1  1  \n1  1  \n"},
    {"resize(long long 5)", [](Deque& q) { q.resize(5LL); }, "left 10  11  12  0  0  \n"},
    {"resize(size_t 1, 7)", [](Deque& q) { q.resize(std::size_t{1}, 7); }, "left 10  \n"},
    {"assign(short 2, 9)", [](Deque& q) { q.assign(static_cast<short>(2), 9); }, "left 9  9  \n"},
    {"assign(0L, 9)", [](Deque& q) { q.assign(0L, 9); }, "left Q is empty\n"},
};

// Each case is labelled with its call, so one failure points to the overload and argument type
// that cut or mishandled the count.
TEST(WideCounts, AreTakenWholeOrRefusedWithoutAChange) {
    for (const CountCase& c : count_cases) {
        EXPECT_EQ(outcome_of_change(c.change), c.outcome) << c.call;
    }
}

// A scoped enum converts to no integer, so it is no position or count, as
// for std::deque.
enum class ScopedPosition : unsigned int { one = 1 };

// Detection idiom: the primary template is false. The specialization below is chosen only when
// calling at with a Position is well-formed, so no call is ever evaluated.
template <typename Position, typename = void>
constexpr bool at_takes = false;
template <typename Position>
constexpr bool at_takes<Position, std::void_t<decltype(std::declval<Deque&>().at(std::declval<Position>()))>> = true;

// The same test for operator[], whose overloads are separate from those of at.
template <typename Position, typename = void>
constexpr bool index_takes = false;
template <typename Position>
constexpr bool index_takes<Position, std::void_t<decltype(std::declval<Deque&>()[std::declval<Position>()])>> = true;

// Wide unsigned enums and both 128-bit integer types must be accepted by at, not only the built-in
// integers up to 64 bits.
static_assert(at_takes<WidePosition> && at_takes<__int128_t> && at_takes<__uint128_t>);
static_assert(index_takes<WidePosition> && index_takes<__int128_t> && index_takes<__uint128_t>);
// A scoped enum must make both the at call and the operator[] call ill-formed, so it cannot be
// used as a position.
static_assert(!at_takes<ScopedPosition> && !index_takes<ScopedPosition>);
// Neither the count constructor nor the count-and-value constructor may accept a scoped enum as
// its count.
static_assert(!std::is_constructible_v<Deque, ScopedPosition> && !std::is_constructible_v<Deque, ScopedPosition, int>);

// Under -Wconversion and -Wsign-conversion, passing values.size(), a std::size_t, straight to the
// constructor and to at must compile with no warning and no cast.
TEST(WideCounts, AVectorsSizeBuildsAQueueWithoutACast) {
    const std::vector<int> values(23, 4);
    // Only the vector's size, 23, is used. The new queue holds 23 elements, all 1.
    const Deque queue(values.size(), 1);
    EXPECT_EQ(queue.size(), 23U);
    // The last valid position is size() - 1, which reads 1. The size itself, 23, is one past the
    // end and throws std::out_of_range.
    EXPECT_EQ(queue.at(values.size() - 1), 1);
    EXPECT_THROW(static_cast<void>(queue.at(values.size())), std::out_of_range);
}

}  // namespace
