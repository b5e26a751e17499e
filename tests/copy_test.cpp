// Copies are independent queues; a move or a swap hands the blocks over, and
// a moved-from queue is empty and usable.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/deque_model.h"

using namespace deque_test;

namespace {

const char* const three_blocks = "push_back 0..14; push_front -3..-1";
const char* const three_blocks_listing = "-1  -2  -3  \n0  1  2  3  4  5  6  7  8  9  \n10  11  12  13  14  \n";

// A script and the listing of the queue it builds.
struct ListedQueue {
    const char* script;
    const char* listing;
};

const ListedQueue three_block_queue = {three_blocks, three_blocks_listing};
const ListedQueue five_block_queue = {
    five_blocks,
    "-14  -15  -16  -17  -18  \n-19  -20  -1  -2  -3  -4  -5  -6  -7  -8  \n0  1  2  3  4  5  6  7  8  9  \n"
    "10  11  12  13  14  20  21  22  23  24  \n25  \n"};

// Where each element of a queue is, front to back: a move or a swap hands
// the blocks over, so every element keeps its address.
std::vector<const int*> addresses_of(const Deque& queue) {
    std::vector<const int*> addresses;
    std::transform(
        queue.begin(), queue.end(), std::back_inserter(addresses), [](const int& element) { return &element; });
    return addresses;
}

// After a move the source must behave exactly as a new queue.
void expect_behaves_as_new(Deque& queue) {
    DequeModel model;
    // cppcheck-suppress accessMoved ; a moved-from queue is what is checked
    EXPECT_TRUE(matches_model(queue, model));
    for (const char* refill : {"push_front 0..10", "push_back 11..25", "pop_front 26; push_back 1..11"}) {
        apply_script(queue, refill);
        apply_script(model, refill);
        EXPECT_TRUE(matches_model(queue, model)) << refill;
    }
}

TEST(Copy, HoldsTheSameElementsInTheSameBlocks) {
    Deque original;
    apply_script(original, three_blocks);
    Deque copy(original);
    EXPECT_EQ(listing_of(copy), three_blocks_listing);

    Deque assigned;
    apply_script(assigned, "push_back 99");
    assigned = original;
    EXPECT_EQ(listing_of(assigned), three_blocks_listing);
}

TEST(Copy, IsIndependentOfTheOriginal) {
    Deque original;
    apply_script(original, three_blocks);
    Deque copy(original);
    copy.front() = 100;
    apply_script(copy, "pop_back 6; push_front 7..9");
    EXPECT_EQ(listing_of(original), three_blocks_listing);

    original.back() = 200;
    EXPECT_EQ(listing_of(copy), "9  8  7  100  -2  -3  \n0  1  2  3  4  5  6  7  8  \n");
}

// A reference and an iterator held across the assignment must still reach
// their elements: the sanitizer build turns a released block into a report.
TEST(SelfAssignment, KeepsTheElementsReferencesAndIterators) {
    for (const bool by_move : {false, true}) {
        SCOPED_TRACE(by_move ? "move" : "copy");
        Deque queue;
        apply_script(queue, three_blocks);
        const int& front = queue.front();
        const Deque::iterator middle = std::next(queue.begin(), 7);
        Deque& same = queue;
        if (by_move) {
            queue = std::move(same);
        } else {
            queue = same;
        }
        EXPECT_EQ(listing_of(queue), three_blocks_listing);
        EXPECT_EQ(&front, &queue.front());
        EXPECT_EQ(front, -1);
        EXPECT_EQ(&*middle, &queue[7]);
        EXPECT_EQ(std::distance(middle, queue.end()), 11);
    }
}

// Whichever way it is moved, a queue hands its blocks over.
TEST(Move, TakesTheBlocksAndLeavesTheSourceNew) {
    using Move = void (*)(Deque & source, std::optional<Deque> & target);
    const std::pair<const char*, Move> moves[] = {
        {"construction", [](Deque& source, std::optional<Deque>& target) { target.emplace(std::move(source)); }},
        {"assignment over two elements",
         [](Deque& source, std::optional<Deque>& target) {
             target.emplace(Deque{4, 5});
             *target = std::move(source);
         }},
        {"assignment over three blocks",
         [](Deque& source, std::optional<Deque>& target) {
             apply_script(target.emplace(), "push_front 1..25");
             *target = std::move(source);
         }},
    };
    for (const auto& [how, move] : moves) {
        for (const ListedQueue& moved : {three_block_queue, five_block_queue}) {
            SCOPED_TRACE(std::string(how) + " of " + moved.script);
            Deque source;
            apply_script(source, moved.script);
            const std::vector<const int*> addresses = addresses_of(source);
            std::optional<Deque> target;
            move(source, target);
            EXPECT_EQ(listing_of(*target), moved.listing);
            EXPECT_EQ(addresses_of(*target), addresses);
            expect_behaves_as_new(source);
        }
    }
}

// Whichever way it is called, a swap exchanges the blocks themselves.
TEST(Swap, ExchangesTheElementsWhereTheyAre) {
    const std::pair<const char*, void (*)(Deque&, Deque&)> swaps[] = {
        {"member swap", [](Deque& first, Deque& second) { first.swap(second); }},
        {"swap found by argument-dependent lookup",
         [](Deque& first, Deque& second) {
             using std::swap;
             swap(first, second);
         }},
    };
    const std::pair<ListedQueue, ListedQueue> pairs[] = {
        {three_block_queue, {"push_front 1..2", "2  1  \n"}},
        {{"push_back 1..3", "1  2  3  \n"}, five_block_queue},
    };
    for (const auto& [how, swap_queues] : swaps) {
        for (const auto& [first_queue, second_queue] : pairs) {
            SCOPED_TRACE(std::string(how) + " of " + first_queue.script + " and " + second_queue.script);
            Deque first;
            Deque second;
            apply_script(first, first_queue.script);
            apply_script(second, second_queue.script);
            const std::vector<const int*> first_addresses = addresses_of(first);
            const std::vector<const int*> second_addresses = addresses_of(second);
            swap_queues(first, second);
            EXPECT_EQ(listing_of(first), second_queue.listing);
            EXPECT_EQ(listing_of(second), first_queue.listing);
            EXPECT_EQ(addresses_of(first), second_addresses);
            EXPECT_EQ(addresses_of(second), first_addresses);
        }
    }
}

}  // namespace
