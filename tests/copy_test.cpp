// Copies are independent queues; a moved-from queue is empty and usable.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "deque_model.h"

namespace {

const char* const three_blocks = "push_back 0..14; push_front -3..-1";
const char* const three_blocks_listing = "-1  -2  -3  \n0  1  2  3  4  5  6  7  8  9  \n10  11  12  13  14  \n";

// After a move the source must behave exactly as a new queue.
void expect_behaves_as_new(Deque& queue) {
    DequeModel model;
    EXPECT_EQ(mismatch(queue, model), "");
    for (const char* refill : {"push_front 0..10", "push_back 11..25", "pop_front 26; push_back 1..11"}) {
        apply_script(queue, refill);
        apply_script(model, refill);
        EXPECT_EQ(mismatch(queue, model), "") << refill;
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

TEST(Move, ConstructionTakesTheBlocksAndLeavesTheSourceNew) {
    Deque source;
    apply_script(source, three_blocks);
    int* const front = &source.front();
    Deque target(std::move(source));
    EXPECT_EQ(listing_of(target), three_blocks_listing);
    EXPECT_EQ(&target.front(), front);
    expect_behaves_as_new(source);
}

TEST(Move, AssignmentTakesTheBlocksAndLeavesTheSourceNew) {
    Deque source;
    apply_script(source, three_blocks);
    Deque target;
    apply_script(target, "push_front 1..25");
    target = std::move(source);
    EXPECT_EQ(listing_of(target), three_blocks_listing);
    expect_behaves_as_new(source);
}

TEST(Swap, ExchangesTheContentsOfTwoQueues) {
    Deque first;
    Deque second;
    apply_script(first, three_blocks);
    apply_script(second, "push_front 1..2");
    first.swap(second);
    EXPECT_EQ(listing_of(first), "2  1  \n");
    EXPECT_EQ(listing_of(second), three_blocks_listing);
}

}  // namespace
