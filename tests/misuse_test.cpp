// Misuse ends the process through the assertion that names the broken
// precondition, on a new queue and on one that was emptied.
#include <gtest/gtest.h>

#include <functional>

#include "deque_model.h"

namespace {

struct Misuse {
    const char* what;
    std::function<void(Deque&)> call;
    const char* message;
};

const Misuse misuses[] = {
    {"front", [](Deque& queue) { queue.front(); }, "!empty\\(\\)"},
    {"back", [](Deque& queue) { queue.back(); }, "!empty\\(\\)"},
    {"pop_front", [](Deque& queue) { queue.pop_front(); }, "!empty\\(\\)"},
    {"pop_back", [](Deque& queue) { queue.pop_back(); }, "!empty\\(\\)"},
    {"position 0", [](Deque& queue) { queue[0]; }, "num < len"},
    {"position -1", [](Deque& queue) { queue[-1]; }, "num < len"},
};

TEST(MisuseDeathTest, OnANewQueueFailsTheAssertion) {
    for (const Misuse& misuse : misuses) {
        SCOPED_TRACE(misuse.what);
        Deque queue;
        EXPECT_DEATH(misuse.call(queue), misuse.message);
    }
}

TEST(MisuseDeathTest, OnAnEmptiedQueueFailsTheAssertion) {
    for (const char* emptying : {"push_back 0..11; pop_front 12", "push_front 0..11; pop_back 12"}) {
        for (const Misuse& misuse : misuses) {
            SCOPED_TRACE(std::string(emptying) + ", then " + misuse.what);
            Deque queue;
            apply_script(queue, emptying);
            EXPECT_DEATH(misuse.call(queue), misuse.message);
        }
    }
}

TEST(MisuseDeathTest, PositionOutOfRangeFailsTheAssertion) {
    Deque queue;
    apply_script(queue, "push_back 0..14; push_front -3..-1");
    EXPECT_EQ(queue[17], 14);
    EXPECT_DEATH(queue[18], "num < len");
    EXPECT_DEATH(queue[-1], "num < len");
    EXPECT_DEATH(queue[-18], "num < len");
}

}  // namespace
