// What generic code expects of a sequence container: const access, pushes of
// constants and of the queue's own elements, clear, comparison, construction
// from a list of values, and the views of the blocks. Copies, moves and swap
// are in copy_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/support/deque_model.h"

using namespace deque_test;

namespace {

// Reading through a const Deque& yields const references, so generic code given a read-only queue
// can look at its elements but not write them.
static_assert(std::is_same_v<decltype(std::declval<const Deque&>().front()), const int&>);
static_assert(std::is_same_v<decltype(std::declval<const Deque&>()[0]), const int&>);
// size_type is unsigned int, not std::size_t, so a loop that compares an int counter with size()
// needs a cast, as the tests elsewhere do with static_cast<int>(queue.size()).
static_assert(std::is_same_v<Deque::value_type, int> && std::is_same_v<Deque::size_type, unsigned int>);
// Each step of the block views makes its view anew, which C++17 allows an
// input iterator and not a forward one.
static_assert(
    std::is_same_v<std::iterator_traits<Deque::BlockViews::iterator>::iterator_category, std::input_iterator_tag>);
// Dereferencing a block-view iterator yields a DequeBlockView by value, so the loop in
// AgreeWithTheListing takes each view by value too.
static_assert(std::is_same_v<std::iterator_traits<Deque::BlockViews::iterator>::reference, DequeBlockView>);
static_assert(noexcept(std::declval<Deque&>().size()) && noexcept(std::declval<Deque&>().empty()));
// With a non-throwing move, std::vector and std::optional can relocate queues by moving their
// blocks instead of copying every element.
static_assert(std::is_nothrow_move_constructible_v<Deque> && std::is_nothrow_move_assignable_v<Deque>);
static_assert(std::is_nothrow_swappable_v<Deque>);

TEST(ConstAccess, ReadsTheSameElementsAsMutableAccess) {
    Deque queue;
    apply_script(queue, five_blocks);
    const Deque& read_only = queue;
    queue.front() = 100;
    queue.back() = 200;
    EXPECT_EQ(read_only.front(), 100);
    EXPECT_EQ(read_only.back(), 200);
    // five_blocks holds 36 elements: its blocks use slots 5..9, 0..9, 0..9, 0..9 and 0..0, which
    // is 5 + 10 + 10 + 10 + 1, so every position in every block is checked.
    for (int position = 0; position < 36; ++position) {
        // Comparing addresses, not values, shows that both operator[] overloads reach the very
        // same slot.
        EXPECT_EQ(&read_only[position], &queue[position]) << position;
    }
}

TEST(Push, TakesConstantsAndTemporaries) {
    Deque queue;
    const int constant = 3;
    queue.push_back(42);
    queue.push_front(constant);
    queue.push_back(constant + 4);
    // The 42 pushed at the back of an empty queue lands in slot 0, so the push_front of 3 has no
    // room before it and opens a block of its own: the listing's first line.
    EXPECT_EQ(listing_of(queue), "3  \n42  7  \n");
}

// `script` builds the queue, `of_front` picks the element that is copied, `at_back` picks the end
// it is pushed at, and `listing` is the expected result.
struct SelfPush {
    const char* script;
    bool at_back;
    bool of_front;
    const char* listing;
};

// Lets gtest name a failing case by its script instead of printing the struct's bytes.
void PrintTo(const SelfPush& c, std::ostream* out) { *out << c.script; }

class PushOfOwnElement : public testing::TestWithParam<SelfPush> {};

// The pushed value is read before a new block is added, and the element it
// came from is still in the queue afterwards.
TEST_P(PushOfOwnElement, CopiesTheElementsValue) {
    const SelfPush& c = GetParam();
    Deque queue;
    apply_script(queue, c.script);
    int& source = c.of_front ? queue.front() : queue.back();
    c.at_back ? queue.push_back(source) : queue.push_front(source);
    EXPECT_EQ(listing_of(queue), c.listing);
}

// In the second case "push_back 1..10" fills one whole block, so pushing its front 1 at the back
// has to open a second block while `source` still refers into the first.
const SelfPush self_pushes[] = {
    {"push_back 1..3", true, true, "1  2  3  1  \n"},
    {"push_back 1..10", true, true, "1  2  3  4  5  6  7  8  9  10  \n1  \n"},
    {"push_front 1..3", false, false, "1  3  2  1  \n"},
    {"push_back 1..10", false, false, "10  \n1  2  3  4  5  6  7  8  9  10  \n"},
    {"push_back 1..10", false, true, "1  \n1  2  3  4  5  6  7  8  9  10  \n"},
};
INSTANTIATE_TEST_SUITE_P(Cases, PushOfOwnElement, testing::ValuesIn(self_pushes));

TEST(Clear, LeavesAQueueThatBehavesAsNew) {
    for (const char* script : {"", "push_back 7", five_blocks, "push_front 0..19"}) {
        SCOPED_TRACE(script);
        Deque queue;
        apply_script(queue, script);
        queue.clear();
        DequeModel model;
        EXPECT_TRUE(matches_model(queue, model));
        // A cleared queue keeps no blocks at all, not even one empty block.
        EXPECT_TRUE(queue.block_views().empty());
        // After the first two refills the queue holds 11 + 12 = 23 elements, so "pop_back 23"
        // empties it again, and the push_front that follows starts from empty a second time.
        for (const char* refill : {"push_back 1..11", "push_front 1..12", "pop_back 23; push_front 5"}) {
            apply_script(queue, refill);
            apply_script(model, refill);
            ASSERT_TRUE(matches_model(queue, model)) << refill;
        }
    }
}

struct Comparison {
    std::string first;
    std::string second;
    bool equal;
};

void PrintTo(const Comparison& c, std::ostream* out) { *out << c.first << " | " << c.second; }

class Equality : public testing::TestWithParam<Comparison> {};

TEST_P(Equality, ComparesElementsNotBlocks) {
    Deque first;
    Deque second;
    apply_script(first, GetParam().first);
    apply_script(second, GetParam().second);
    // Each case is checked in both orders and through !=, so both operators must agree and be
    // symmetric.
    EXPECT_EQ(first == second, GetParam().equal);
    EXPECT_EQ(second == first, GetParam().equal);
    EXPECT_EQ(first != second, !GetParam().equal);
}

const Comparison comparisons[] = {
    {"", "", true},
    {"", "push_back 0..4; pop_front 5", true},
    {"push_back 0..19", "push_front 10..19; push_back 0..9; pop_front 10; push_back 10..19", true},
    {"push_back 1..3", "push_front 3; push_front 2; push_front 1", true},
    {"push_back 1..3", "push_back 1..4", false},
    {"push_back 1..4", "push_back 1..3", false},
    {"push_back 1..3", "push_back 1..2; push_back 4", false},
    {"push_back 0..29", "push_back 0..28; push_back 30", false},
    {"push_back 0", "", false},
};
INSTANTIATE_TEST_SUITE_P(Cases, Equality, testing::ValuesIn(comparisons));

TEST(ListConstruction, PushesTheValuesAtTheBackInOrder) {
    EXPECT_EQ(listing_of(Deque{}), "Q is empty\n");
    EXPECT_EQ(listing_of(Deque{1, 2, 3}), "1  2  3  \n");
    // The eleventh value, -10, starts a second block, so construction fills the first block from
    // slot 0.
    EXPECT_EQ(listing_of(Deque{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -10}), "0  1  2  3  4  5  6  7  8  9  \n-10  \n");
}

TEST(BlockViews, ShowEachBlocksOccupiedSlots) {
    Deque queue;
    apply_script(queue, five_blocks);
    const Deque::BlockViews views = queue.block_views();
    ASSERT_EQ(views.size(), 5U);
    std::vector<std::pair<unsigned int, unsigned int>> slots;
    std::transform(views.begin(), views.end(), std::back_inserter(slots), [](const DequeBlockView& view) {
        return std::make_pair(view.first_slot, view.last_slot);
    });
    EXPECT_EQ(slots, (std::vector<std::pair<unsigned int, unsigned int>>{{5, 9}, {0, 9}, {0, 9}, {0, 9}, {0, 0}}));
    const DequeBlockView first = *views.begin();
    // The count spans slots 5 to 9 inclusive, which is 9 - 5 + 1 = 5.
    EXPECT_EQ(first.element_count(), 5U);
    EXPECT_FALSE(first.holds_element(4));
    EXPECT_TRUE(first.holds_element(5));
    EXPECT_EQ(&first.block.data[5], &queue.front());
    EXPECT_EQ(&views.front().block, &first.block);
    EXPECT_EQ(views.back().first_slot, 0U);
    EXPECT_EQ(views.back().last_slot, 0U);
    EXPECT_EQ(&views.back().block.data[0], &queue.back());
    // A queue of one block shows it as both.
    const Deque one{1, 2, 3};
    EXPECT_EQ(&one.block_views().front().block, &one.block_views().back().block);
    EXPECT_EQ(one.block_views().back().last_slot, 2U);
}

// Written out from the views, a queue reads exactly as its listing.
TEST(BlockViews, AgreeWithTheListing) {
    for (const char* script : {"push_back 7",
                               "push_front 0..6",
                               "push_back 0..5; pop_front 3",
                               "push_back 0..19",
                               "push_back 0..10; push_front -2..-1",
                               five_blocks}) {
        SCOPED_TRACE(script);
        Deque queue;
        apply_script(queue, script);
        std::string written;
        for (const DequeBlockView view : queue.block_views()) {
            // last_slot is the last occupied slot, not one past it, hence <=.
            for (unsigned int slot = view.first_slot; slot <= view.last_slot; ++slot) {
                written += std::to_string(view.block.data[slot]) + "  ";
            }
            written += '\n';
        }
        EXPECT_EQ(written, listing_of(queue));
    }
}

}  // namespace
