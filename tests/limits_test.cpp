// The queue at the limits of its size. A queue of billions of
// elements would take gigabytes, so these tests set the size of a small
// queue through DequeTestAccess, a friend that only the tests define, and
// put it back before the queue is checked or destroyed.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <stdexcept>

#include "tests/support/deque_model.h"

using namespace deque_test;

struct DequeTestAccess {
    static void set_size(Deque& queue, unsigned int size) { queue.len = size; }
};

namespace {

const char* const small_queue = "push_back 0..14; push_front -3..-1";

TEST(MaxSize, APushOntoAFullQueueThrowsAndChangesNothing) {
    const auto pushes = {+[](Deque& queue) { queue.push_back(7); },
                         +[](Deque& queue) { queue.push_front(7); },
                         +[](Deque& queue) {
                             int value = 7;
                             queue.push_back(value);
                         },
                         +[](Deque& queue) {
                             int value = 7;
                             queue.push_front(value);
                         }};
    for (const auto push : pushes) {
        Deque queue;
        DequeModel model;
        apply_script(queue, small_queue);
        apply_script(model, small_queue);
        DequeTestAccess::set_size(queue, Deque::max_size());
        EXPECT_THROW(push(queue), std::length_error);
        EXPECT_EQ(queue.size(), Deque::max_size());
        DequeTestAccess::set_size(queue, 18);
        EXPECT_TRUE(matches_model(queue, model));
    }
}

TEST(MaxSize, APushUpToTheLimitIsAccepted) {
    Deque queue;
    apply_script(queue, small_queue);
    DequeTestAccess::set_size(queue, Deque::max_size() - 1);
    queue.push_back(15);
    EXPECT_EQ(queue.size(), Deque::max_size());
    DequeTestAccess::set_size(queue, 19);
    EXPECT_EQ(listing_of(queue), "-1  -2  -3  \n0  1  2  3  4  5  6  7  8  9  \n10  11  12  13  14  15  \n");
}

using LargeSizeDeathTest = testing::Test;

TEST(LargeSizeDeathTest, EveryNegativePositionFailsOnAQueueOfMoreThanTwoToThe31Elements) {
    Deque queue;
    apply_script(queue, small_queue);
    const Deque& read_only = queue;
    // A 32-bit conversion turns INT_MIN into 2^31, which is below this size.
    DequeTestAccess::set_size(queue, 2'147'483'653U);
    for (const int position : {INT_MIN, INT_MIN + 4, -1}) {
        SCOPED_TRACE(position);
        EXPECT_EXIT(queue[position], testing::KilledBySignal(SIGABRT), "num < len");
        EXPECT_EXIT(read_only[position], testing::KilledBySignal(SIGABRT), "num < len");
    }
    DequeTestAccess::set_size(queue, 18);
}

}  // namespace
