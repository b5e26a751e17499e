// The queue in a program built with libstdc++'s checked mode (_GLIBCXX_DEBUG),
// whose std::list refuses every step past its ends: the queue's own steps
// must never take one, on an empty queue or across its blocks.
#include <gtest/gtest.h>

#include <iterator>
#include <numeric>

#include "deque.h"

namespace {

TEST(CheckedLibrary, AnEmptyQueueHasNothingToVisit) {
    Deque queue;
    const Deque& read_only = queue;
    EXPECT_EQ(queue.begin(), queue.end());
    EXPECT_EQ(read_only.begin(), read_only.end());
    EXPECT_EQ(queue.rbegin(), queue.rend());
    EXPECT_EQ(std::distance(read_only.begin(), read_only.end()), 0);
}

TEST(CheckedLibrary, EveryLoopVisitsEveryElementAcrossBlocks) {
    Deque queue;
    for (int value = 1; value <= 25; ++value) {
        queue.push_back(value);
    }
    for (int value = 0; value > -7; --value) {
        queue.push_front(value);
    }
    const int total = 25 * 26 / 2 - 6 * 7 / 2;
    int forward = 0;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        forward += *it;
    }
    EXPECT_EQ(forward, total);
    EXPECT_EQ(std::accumulate(queue.rbegin(), queue.rend(), 0), total);
    const Deque& read_only = queue;
    EXPECT_EQ(std::accumulate(read_only.begin(), read_only.end(), 0), total);
    EXPECT_EQ(*queue.begin().operator->(), -6);
    EXPECT_EQ(queue[31], 25);
}

TEST(CheckedLibrary, EmptyingFromEitherEndLeavesANewQueue) {
    Deque queue;
    for (int value = 0; value < 21; ++value) {
        queue.push_back(value);
    }
    while (queue.size() > 10) {
        queue.pop_front();
    }
    while (!queue.empty()) {
        queue.pop_back();
    }
    EXPECT_EQ(queue.begin(), queue.end());
    EXPECT_EQ(queue, Deque{});
}

}  // namespace
