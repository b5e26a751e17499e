// The example lessons beside the report's script, run at the terminal as
// scripts, plainly and watched: each runs to its end without a line
// refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore_process.h"
#include "process.h"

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

}  // namespace
