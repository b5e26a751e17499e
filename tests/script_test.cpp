// The scripts the tests build their queues with. A script that does not read
// fails the test that wrote it, so that a typo cannot quietly build some
// other queue.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/debugger/report_queue.h"
#include "tests/support/deque_model.h"

using namespace deque_test;

namespace {

struct GoodScript {
    const char* script;
    std::vector<int> values;
};

const GoodScript good_scripts[] = {
    {"", {}},
    {"push_back 7", {7}},
    {"push_front -8..-1", {-1, -2, -3, -4, -5, -6, -7, -8}},
    {"push_back 3..3", {3}},
    {"push_back 0..4;pop_front 2 ;  pop_back 1", {2, 3}},
    {"push_back 1; pop_back 0", {1}},
    {"push_back 2147483646..2147483647; push_front -2147483648", {INT_MIN, INT_MAX - 1, INT_MAX}},
};

TEST(Script, ThatReadsIsAppliedToAQueueAndToAModelAlike) {
    for (const GoodScript& good : good_scripts) {
        SCOPED_TRACE(std::string("\"") + good.script + "\"");
        Deque queue;
        DequeModel model;
        apply_script(queue, good.script);
        apply_script(model, good.script);
        EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), good.values);
        EXPECT_TRUE(matches_model(queue, model));
    }
}

struct GarbledScript {
    const char* script;
    // The part the refusal must name.
    const char* part;
};

const GarbledScript garbled_scripts[] = {
    {"push_back", "push_back"},
    {"pop_front", "pop_front"},
    {"push_back x", "push_back x"},
    {"push_back 3x", "push_back 3x"},
    {"push_back 3 4", "push_back 3 4"},
    {"push_back 1.5", "push_back 1.5"},
    {"push_back +3", "push_back +3"},
    {"push_back 3..", "push_back 3.."},
    {"push_back ..3", "push_back ..3"},
    {"push_back 3...5", "push_back 3...5"},
    {"push_back 3..4..5", "push_back 3..4..5"},
    {"push_back 5..3", "push_back 5..3"},
    {"push_back 2147483648", "push_back 2147483648"},
    {"pop_front 1..2", "pop_front 1..2"},
    {"pop_back -1", "pop_back -1"},
    {"push_middle 3", "push_middle 3"},
    {"Push_back 3", "Push_back 3"},
    {"7", "7"},
    {" ", " "},
    {"push_back 3;", ""},
    {"push_back 3;; pop_back 1", ""},
    {"push_back 0..9; pop_front 2; pop_bakc 1", " pop_bakc 1"},
};

TEST(Script, ThatDoesNotReadIsRefusedNamingThePartAndChangesNothing) {
    for (const GarbledScript& garbled : garbled_scripts) {
        SCOPED_TRACE(std::string("\"") + garbled.script + "\"");
        Deque queue;
        DequeModel model;
        try {
            apply_script(queue, garbled.script);
            ADD_FAILURE() << "the script was accepted";
        } catch (const std::invalid_argument& refusal) {
            EXPECT_NE(std::string(refusal.what()).find(std::string("\"") + garbled.part + "\""), std::string::npos)
                << refusal.what();
        }
        EXPECT_THROW(apply_script(model, garbled.script), std::invalid_argument);
        EXPECT_TRUE(queue.empty());
        EXPECT_TRUE(model.values.empty());
    }
}

TEST(Script, SplitsIntoTheLinesATestTypesAndRefusesWhatDoesNotRead) {
    EXPECT_EQ(script_lines("push_back 0..4;pop_front 2 ;\t pop_back 1"),
              (std::vector<std::string>{"push_back 0..4", "pop_front 2", "pop_back 1"}));
    EXPECT_TRUE(script_lines("").empty());
    for (const GarbledScript& garbled : garbled_scripts) {
        EXPECT_THROW(script_lines(garbled.script), std::invalid_argument) << garbled.script;
    }
}

// The debugger tests' programs cannot link the test support, so they make
// the report's first queue with calls of their own; this holds the queue
// they make to the one that examples/report.script's first stage makes.
TEST(Script, FiveBlocksIsTheQueueTheDebuggerProgramsPush) {
    Deque pushed;
    push_report_queue(pushed);
    DequeModel model;
    apply_script(model, five_blocks);
    EXPECT_TRUE(matches_model(pushed, model));
}

}  // namespace
