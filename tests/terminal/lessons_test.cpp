// The example lessons beside the report's script, run at the terminal as
// scripts, plainly and watched: each runs to its end without a line
// refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/terminal/explorer_process.h"

using namespace deque_test;

namespace {

TEST(ExampleLessons, EachRunsAsAScriptWithoutARefusal) {
    const std::vector<std::string> lessons = files_in(DEQUE_EXAMPLES_PATH, ".script");
    ASSERT_GE(lessons.size(), 4U) << "the report's script and the lessons beside it in " << DEQUE_EXAMPLES_PATH;
    for (const std::string& path : lessons) {
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{path}, std::vector<std::string>{"--watch", path}}) {
            const Finished run = run_explorer(arguments, "");
            EXPECT_EQ(run.err, "") << path;
            EXPECT_EQ(run.exit_status, 0) << path;
            EXPECT_NE(run.out, "") << path << " prints nothing";
        }
    }
}

// The lesson beside std::deque shows both containers at every stage, and
// the walk that only ours makes.
TEST(ExampleLessons, BesideStdDequeShowsBothContainers) {
    const Finished run = run_explorer({"--watch", std::string(DEQUE_EXAMPLES_PATH) + "/beside-std-deque.script"}, "");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_NE(run.out.find("std::deque<int>: len 2,990, "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("reaching position 2,500: Deque steps over 250 blocks of its list"), std::string::npos);
    EXPECT_NE(run.out.find("pop_front 10: Deque released 1 block; std::deque allocated and released nothing\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("push_back 1: Deque opened 1 block; std::deque allocated and released nothing\n"),
              std::string::npos);
}

}  // namespace
