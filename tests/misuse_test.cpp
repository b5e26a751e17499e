// Misuse ends the process through the assertion that names the broken
// precondition (assert reports it, then aborts), on a new queue and on one
// that was emptied.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "tests/support/deque_model.h"

using namespace deque_test;

namespace {

// EXPECT_EXIT passes only if the child process dies by SIGABRT, which is how the abort after a
// failed assert ends it. An ordinary exit with any status, even a nonzero one, fails the
// expectation.
const testing::KilledBySignal aborted(SIGABRT);

// One misuse. `what` labels the trace, `call` performs the forbidden operation on the queue it is
// handed, and `message` is a regular expression matched against the child's standard error. That
// is why the parentheses in "!empty\\(\\)" are escaped.
struct Misuse {
    const char* what;
    std::function<void(Deque&)> call;
    const char* message;
};

// Every entry is run only on a queue with no elements, so each call breaks a precondition. Lambdas
// taking const Deque& still convert to std::function<void(Deque&)> and so reach the const
// overloads. Position -1 must fail the same "num < len" check as position 0.
const Misuse misuses[] = {
    {"front", [](Deque& queue) { queue.front(); }, "!empty\\(\\)"},
    {"back", [](Deque& queue) { queue.back(); }, "!empty\\(\\)"},
    {"pop_front", [](Deque& queue) { queue.pop_front(); }, "!empty\\(\\)"},
    {"pop_back", [](Deque& queue) { queue.pop_back(); }, "!empty\\(\\)"},
    {"position 0", [](Deque& queue) { queue[0]; }, "num < len"},
    {"position -1", [](Deque& queue) { queue[-1]; }, "num < len"},
    {"const front", [](const Deque& queue) { static_cast<void>(queue.front()); }, "!empty\\(\\)"},
    {"const back", [](const Deque& queue) { static_cast<void>(queue.back()); }, "!empty\\(\\)"},
    {"const position 0", [](const Deque& queue) { queue[0]; }, "num < len"},
    // An empty queue's begin() and end() designate no element at all.
    {"*begin()", [](Deque& queue) { static_cast<void>(*queue.begin()); }, "belongs_to_a_queue\\(\\)"},
    {"const *end()", [](const Deque& queue) { static_cast<void>(*queue.end()); }, "belongs_to_a_queue\\(\\)"},
    {"begin()->", [](Deque& queue) { static_cast<void>(queue.begin().operator->()); }, "belongs_to_a_queue\\(\\)"},
    {"--end()", [](Deque& queue) { static_cast<void>(--queue.end()); }, "belongs_to_a_queue\\(\\)"},
    {"*rbegin()", [](Deque& queue) { static_cast<void>(*queue.rbegin()); }, "belongs_to_a_queue\\(\\)"},
    // Nor have they a first or a last block to show.
    {"block_views().front()",
     [](const Deque& queue) { static_cast<void>(queue.block_views().front()); },
     "!empty\\(\\)"},
    {"block_views().back()", [](const Deque& queue) { static_cast<void>(queue.block_views().back()); }, "!empty\\(\\)"},
};

// EXPECT_EXIT runs each call in a child process, so the loop goes on after every abort. Each
// misuse gets its own new queue.
TEST(MisuseDeathTest, OnANewQueueFailsTheAssertion) {
    for (const Misuse& misuse : misuses) {
        SCOPED_TRACE(misuse.what);
        Deque queue;
        EXPECT_EXIT(misuse.call(queue), aborted, misuse.message);
    }
}

// Twelve pushes at one end and twelve pops at the other leave the queue empty after it held
// elements. The checks must then fail just as they do on a queue that never held any.
TEST(MisuseDeathTest, OnAnEmptiedQueueFailsTheAssertion) {
    for (const char* emptying : {"push_back 0..11; pop_front 12", "push_front 0..11; pop_back 12"}) {
        for (const Misuse& misuse : misuses) {
            SCOPED_TRACE(std::string(emptying) + ", then " + misuse.what);
            Deque queue;
            apply_script(queue, emptying);
            EXPECT_EXIT(misuse.call(queue), aborted, misuse.message);
        }
    }
}

// The script pushes -3..-1 at the front, giving -1, -2, -3, then 0..14 at the back: 18 elements,
// with 14 at position 17. Position 18 is one past the end, and -1 and -18 lie below the front. All
// three abort with the same message.
TEST(MisuseDeathTest, PositionOutOfRangeFailsTheAssertion) {
    Deque queue;
    apply_script(queue, "push_back 0..14; push_front -3..-1");
    EXPECT_EQ(queue[17], 14);
    EXPECT_EXIT(queue[18], aborted, "num < len");
    EXPECT_EXIT(queue[-1], aborted, "num < len");
    EXPECT_EXIT(queue[-18], aborted, "num < len");
}

}  // namespace
