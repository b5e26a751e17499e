// The members that a std::deque<int> user reaches for: construction from a
// range or a count, assign, emplace, resize, at and ordering. Each is checked
// against std::deque<int> and, for the layout, against the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <forward_list>
#include <iterator>
#include <list>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/support/deque_model.h"
#include "tests/support/test_seeds.h"

using namespace deque_test;

namespace {

// A model filled as push_back fills a new queue.
DequeModel model_of(const std::vector<int>& values) {
    DequeModel model;
    // An empty vector gives an empty model, the same as DequeModel{}.
    std::for_each(values.begin(), values.end(), [&](int value) { model.push_back(value); });
    return model;
}

// The same values come through four iterator kinds: raw pointers, list, forward_list<long> (each
// long converted to int), and istream_iterator. istream_iterator is single-pass, so the elements
// can only be read once, in order.
TEST(RangeConstruction, PushesEveryElementAtTheBackInOrder) {
    const std::vector<int> values = {5, -1, 7, 0, 3, 3, 9, 2, 8, 1, 6, 4};
    const std::list<int> as_list(values.begin(), values.end());
    const std::forward_list<long> as_longs(values.begin(), values.end());
    std::istringstream as_text("5 -1 7 0 3 3 9 2 8 1 6 4");
    Deque from_pointers(values.data(), values.data() + values.size());
    Deque from_list(as_list.begin(), as_list.end());
    Deque from_longs(as_longs.begin(), as_longs.end());
    Deque from_stream(std::istream_iterator<int>(as_text), std::istream_iterator<int>{});
    for (Deque* queue : {&from_pointers, &from_list, &from_longs, &from_stream}) {
        EXPECT_TRUE(matches_model(*queue, model_of(values)));
    }
    // An empty range [begin, begin) must give an empty queue.
    Deque from_nothing(values.begin(), values.begin());
    EXPECT_TRUE(matches_model(from_nothing, DequeModel{}));
}

TEST(CountConstruction, HoldsCountCopies) {
    // With ten elements to a block, 10 fills exactly one block, 11 opens a second, and 25 spreads
    // over three (10, 10 and 5).
    for (const Deque::size_type count : {0U, 1U, 10U, 11U, 25U}) {
        SCOPED_TRACE(count);
        Deque queue(count, -7);
        EXPECT_TRUE(matches_model(queue, model_of(std::vector<int>(count, -7))));
    }
    // Two ints mean a count and a value, as for std::deque, not a range.
    const Deque two_nines(2, 9);
    // Deque(2, 9) has to choose the count-and-value constructor over any iterator-range one; {9,
    // 9} proves it did.
    EXPECT_EQ(std::vector<int>(two_nines.begin(), two_nines.end()), (std::vector<int>{9, 9}));
    // cppcheck-suppress unusedScopedObject ; constructing it is what must throw
    EXPECT_THROW(Deque(Deque::max_size() + 1, 0), std::length_error);
}

TEST(CountConstruction, ACountAloneHoldsThatManyZeros) {
    for (const Deque::size_type count : {0U, 1U, 10U, 11U, 25U}) {
        SCOPED_TRACE(count);
        // Without a value, the count constructor fills with int's value-initialised 0.
        const Deque queue(count);
        EXPECT_TRUE(matches_model(queue, model_of(std::vector<int>(count, 0))));
    }
    // Twelve zeros make one full line of ten and a line of two.
    EXPECT_EQ(listing_of(Deque(12)), "0  0  0  0  0  0  0  0  0  0  \n0  0  \n");
    // Braces still mean the elements, as for std::deque.
    EXPECT_EQ(listing_of(Deque{12}), "12  \n");
    // As std::deque's, the constructor is explicit: an int is no queue.
    static_assert(!std::is_convertible_v<int, Deque>);
    static_assert(!std::is_convertible_v<Deque::size_type, Deque>);
    // cppcheck-suppress unusedScopedObject ; constructing it is what must throw
    EXPECT_THROW(Deque(Deque::max_size() + 1), std::length_error);
    // cppcheck-suppress unusedScopedObject ; constructing it is what must throw
    EXPECT_THROW(Deque(-1), std::length_error);
}

// Each form of assignment is checked against model_of, so the result must have the block layout of
// a new queue built by push_back, not keep five_blocks' layout. Eleven values, for instance, give
// one full block and 11 alone. assign(0, 1) empties the queue.
TEST(Assign, ReplacesTheContentsWithANewQueuesLayout) {
    Deque queue;
    apply_script(queue, five_blocks);
    const std::vector<int> values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    queue.assign(values.begin(), values.end());
    EXPECT_TRUE(matches_model(queue, model_of(values)));
    queue.assign(3, 4);
    EXPECT_TRUE(matches_model(queue, model_of({4, 4, 4})));
    queue.assign({-1, -2});
    EXPECT_TRUE(matches_model(queue, model_of({-1, -2})));
    queue = {6, 7, 8};
    EXPECT_TRUE(matches_model(queue, model_of({6, 7, 8})));
    queue.assign(0, 1);
    EXPECT_TRUE(matches_model(queue, DequeModel{}));
}

TEST(Assign, FromTheQueuesOwnElementsIsSafe) {
    Deque queue;
    apply_script(queue, five_blocks);
    const std::vector<int> before(queue.begin(), queue.end());
    // Both iterators point into the queue that is being replaced; the elements must come out as
    // they were before the call.
    queue.assign(queue.begin(), queue.end());
    EXPECT_TRUE(matches_model(queue, model_of(before)));
    // The value is a reference to the back element 25, which the assignment removes; four copies
    // of 25 are still expected.
    queue.assign(4, queue.back());
    EXPECT_TRUE(matches_model(queue, model_of({25, 25, 25, 25})));
}

TEST(Assign, OfAnImpossibleSizeThrowsAndChangesNothing) {
    Deque queue;
    apply_script(queue, five_blocks);
    DequeModel model;
    apply_script(model, five_blocks);
    // The too-large count must throw before anything is touched; the model check proves
    // five_blocks is intact.
    EXPECT_THROW(queue.assign(Deque::max_size() + 1, 0), std::length_error);
    EXPECT_TRUE(matches_model(queue, model));
}

TEST(Emplace, PushesAtEitherEndAndReturnsTheNewElement) {
    Deque queue;
    DequeModel model;
    for (int value = 0; value < 12; ++value) {
        // Each emplace returns a reference to the new element, checked by address against back()
        // and front().
        int& back = queue.emplace_back(value);
        EXPECT_EQ(&back, &queue.back());
        int& front = queue.emplace_front(-value);
        EXPECT_EQ(&front, &queue.front());
        model.push_back(value);
        model.push_front(-value);
    }
    EXPECT_TRUE(matches_model(queue, model));
    // No arguments: the int is value-initialised to 0.
    EXPECT_EQ(queue.emplace_back(), 0);
    // 2.9 builds an int by conversion, which truncates to 2.
    EXPECT_EQ(queue.emplace_front(2.9), 2);
}

// script builds the starting queue; count is the size passed to resize.
struct ResizeCase {
    const char* script;
    Deque::size_type count;
};

void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.script << ", resize to " << c.count; }

class Resize : public testing::TestWithParam<ResizeCase> {};

// Growing pushes at the back, shrinking pops at the back, as the model does.
TEST_P(Resize, PushesOrPopsAtTheBack) {
    // Each case runs twice, once with a fill value of 42 and once without; without a value the
    // model grows with 0.
    for (const bool with_value : {false, true}) {
        Deque queue;
        DequeModel model;
        apply_script(queue, GetParam().script);
        apply_script(model, GetParam().script);
        with_value ? queue.resize(GetParam().count, 42) : queue.resize(GetParam().count);
        while (model.values.size() > GetParam().count) {
            model.pop_back();
        }
        while (model.values.size() < GetParam().count) {
            model.push_back(with_value ? 42 : 0);
        }
        EXPECT_TRUE(matches_model(queue, model)) << (with_value ? "resize(count, 42)" : "resize(count)");
    }
}

// Examples: "push_front 0..4" fills slots 5 to 9, so growing to 13 must open a new block for the
// eight added elements. five_blocks holds 36 elements, so 36 changes nothing, 35 pops the lone 25
// and releases its block, and 40 grows past it.
const ResizeCase resizes[] = {
    {"", 0},
    {"", 1},
    {"", 10},
    {"", 11},
    {"push_front 0..4", 13},
    {five_blocks, 36},
    {five_blocks, 35},
    {five_blocks, 26},
    {five_blocks, 5},
    {five_blocks, 0},
    {five_blocks, 40},
    {"push_back 0..9", 10},
};
INSTANTIATE_TEST_SUITE_P(Cases, Resize, testing::ValuesIn(resizes));

TEST(Resize, ToAnImpossibleSizeThrowsAndChangesNothing) {
    Deque queue;
    apply_script(queue, five_blocks);
    DequeModel model;
    apply_script(model, five_blocks);
    EXPECT_THROW(queue.resize(Deque::max_size() + 1), std::length_error);
    EXPECT_TRUE(matches_model(queue, model));
}

TEST(Resize, WithTheQueuesOwnElementCopiesItBeforePopping) {
    Deque queue;
    apply_script(queue, "push_back 0..11");
    // The value is a reference to 11, the very element that shrinking to 3 removes; shrinking
    // never uses the value, giving 0 1 2.
    queue.resize(3, queue.back());
    EXPECT_EQ(listing_of(queue), "0  1  2  \n");
    // Now the value is a reference to 2, which stays, and two copies of it are added.
    queue.resize(5, queue.back());
    EXPECT_EQ(listing_of(queue), "0  1  2  2  2  \n");
}

TEST(At, ReturnsTheElementAtAPositionInRange) {
    Deque queue;
    apply_script(queue, five_blocks);
    const Deque& read_only = queue;
    // at returns the same element as operator[], checked by address.
    EXPECT_EQ(&queue.at(0), &queue.front());
    EXPECT_EQ(&read_only.at(27), &queue[27]);
    EXPECT_EQ(&queue.at(35), &queue.back());
}

TEST(At, ThrowsOutOfRangeNamingThePositionAndTheSize) {
    Deque queue;
    apply_script(queue, five_blocks);
    const Deque empty;
    // Runs read and returns what() of the out_of_range it throws, or "no exception" if it throws
    // nothing. Any other exception passes through this lambda uncaught.
    const auto message_of = [](auto&& read) -> std::string {
        try {
            read();
        } catch (const std::out_of_range& error) {
            return error.what();
        }
        return "no exception";
    };
    EXPECT_EQ(message_of([&] { queue.at(36); }), "Deque::at: position 36 is not below the size 36");
    EXPECT_EQ(message_of([&] { static_cast<void>(empty.at(0)); }), "Deque::at: position 0 is not below the size 0");
    // 4294967295 appears in full in the message, not as -1.
    EXPECT_EQ(message_of([&] { queue.at(4294967295U); }), "Deque::at: position 4294967295 is not below the size 36");
}

struct OrderCase {
    const char* first;
    const char* second;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.first << " | " << c.second; }

class Ordering : public testing::TestWithParam<OrderCase> {};

// Every operator agrees with std::deque<int>'s on the same elements.
TEST_P(Ordering, IsLexicographicWhateverTheBlocks) {
    Deque a;
    Deque b;
    DequeModel model_a;
    DequeModel model_b;
    apply_script(a, GetParam().first);
    apply_script(model_a, GetParam().first);
    apply_script(b, GetParam().second);
    apply_script(model_b, GetParam().second);
    // The model's std::deque<int> holds the same elements, so its operators give the expected
    // answers.
    const std::deque<int>& x = model_a.values;
    const std::deque<int>& y = model_b.values;
    EXPECT_EQ(a < b, x < y);
    EXPECT_EQ(b < a, y < x);
    EXPECT_EQ(a <= b, x <= y);
    EXPECT_EQ(a > b, x > y);
    EXPECT_EQ(a >= b, x >= y);
}

// Example: "push_front -5..4" yields 4 3 2 ... -5, and "push_back 4; push_back 3" yields 4 3. The
// second is a prefix of the first and so compares less. The third row holds the same 1 2 3 laid
// out from opposite ends, so the two compare equal.
const OrderCase orders[] = {
    {"", ""},
    {"", "push_back 0"},
    {"push_back 1..3", "push_front 3; push_front 2; push_front 1"},
    {"push_back 1..3", "push_back 1..4"},
    {"push_back 1..3", "push_back 1..2; push_back 4"},
    {"push_back 0..29", "push_back 0..28; push_back -30"},
    {"push_front -5..4", "push_back 4; push_back 3"},
    {five_blocks, "push_back 0..40"},
};
INSTANTIATE_TEST_SUITE_P(Cases, Ordering, testing::ValuesIn(orders));

TEST(Ordering, LetsQueuesBeSortedAndUsedAsKeys) {
    std::vector<Deque> queues = {{3}, {1, 2}, {}, {1}, {1, 2, 0}};
    // std::sort uses operator< and EXPECT_EQ on the vectors uses ==. The order is {} < {1} < {1,
    // 2} < {1, 2, 0} < {3}.
    std::sort(queues.begin(), queues.end());
    const std::vector<Deque> sorted = {{}, {1}, {1, 2}, {1, 2, 0}, {3}};
    EXPECT_EQ(queues, sorted);
    std::map<Deque, int> by_queue;
    by_queue[Deque{1, 2}] = 12;
    by_queue[Deque(2, 1)] = 11;
    EXPECT_EQ(by_queue.at(Deque{1, 2}), 12);
    // Deque(2, 1) is {1, 1}, which sorts below {1, 2}, so the map's first key maps to 11.
    EXPECT_EQ(by_queue.begin()->second, 11);
}

// Random sequences of the members above against std::deque<int>, and of
// the layout against the model.
TEST(RandomMembers, MatchStdDequeAndTheModelAfterEveryStep) {
    for (const unsigned int seed : seeds()) {
        // The trace names the seed as DEQUE_TEST_SEED=n, so a failing run shows which seed
        // produced it.
        SCOPED_TRACE("DEQUE_TEST_SEED=" + std::to_string(seed));
        std::mt19937 random(seed);
        // Returns a value in [low, high], both ends included. Every draw comes from the one
        // engine, so a seed fixes the whole sequence of steps.
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        Deque queue;
        DequeModel model;
        std::deque<int> peer;
        // Stops at 2000 steps, or at the first failed EXPECT, so one wrong step does not go on to
        // report every later step.
        for (int step = 0; step < 2000 && !HasFailure(); ++step) {
            const int value = pick(-1000, 1000);
            // Counts up to 45 let resize and assign reach across several blocks.
            const auto count = static_cast<Deque::size_type>(pick(0, 45));
            switch (pick(0, 5)) {
                case 0:
                    queue.resize(count, value);
                    peer.resize(count, value);
                    while (model.values.size() > count) {
                        model.pop_back();
                    }
                    while (model.values.size() < count) {
                        model.push_back(value);
                    }
                    break;
                case 1:
                    queue.assign(count, value);
                    peer.assign(count, value);
                    // After assign, the model is rebuilt from peer's elements, since an assigned
                    // queue is expected to have the layout of a new queue built by push_back.
                    model = model_of(std::vector<int>(peer.begin(), peer.end()));
                    break;
                case 2: {
                    const std::vector<int> values(count, value);
                    queue.assign(values.begin(), values.end());
                    peer.assign(values.begin(), values.end());
                    model = model_of(values);
                    break;
                }
                case 3:
                    queue.emplace_front(value);
                    peer.emplace_front(value);
                    model.push_front(value);
                    break;
                case 4:
                    queue.emplace_back(value);
                    peer.emplace_back(value);
                    model.push_back(value);
                    break;
                default:
                    if (!peer.empty()) {
                        // peer is not empty here, so the upper bound peer.size() - 1 is at least
                        // 0.
                        const auto position = static_cast<Deque::size_type>(pick(0, static_cast<int>(peer.size()) - 1));
                        EXPECT_EQ(queue.at(position), peer.at(position));
                    }
                    // size() is never a valid position, and this holds for an empty queue too.
                    EXPECT_THROW(static_cast<void>(queue.at(queue.size())), std::out_of_range);
                    break;
            }
            // ASSERT ends the test at the first mismatch, and the step number shows where the
            // sequences split.
            ASSERT_TRUE(std::equal(queue.begin(), queue.end(), peer.begin(), peer.end())) << "step " << step;
            ASSERT_TRUE(matches_model(queue, model)) << "step " << step;
        }
    }
}

}  // namespace
