// Lessons: a script in the terminal's format read as a tour, stage by
// stage; a malformed one refused with one message that names its first
// faulty line, in the terminal's words where the terminal refuses it too;
// and every example lesson in examples/ toured to its end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "explore/session.h"
#include "tests/support/case_name.h"
#include "tests/support/process.h"
#include "web/tour_stages.h"

using namespace explore;
using namespace explore::page;

namespace {

// The line before the first stage line is a comment and is dropped. The blank line and the story
// lines make no command. The two story lines join with the spaces after each '#' kept, giving
// three spaces. A command keeps its leading spaces, as "  list" shows. A stage with no comment
// lines after its title has an empty story.
TEST(Lesson, ReadsEachStagesTitleStoryAndCommandsFromTheScript) {
    const Tour tour = tour_of(
        "# How a block fills\n"
        "# Stage 1: fill one block\n"
        "# Ten pushes fill it\n"
        "#   to its last slot.\n"
        "push_back 1..10\n"
        "\n"
        "# Stage 2: one more\n"
        "push_back 11\n"
        "  list\n");
    ASSERT_EQ(tour.error, "");
    ASSERT_EQ(tour.stages.size(), 2U);
    EXPECT_EQ(tour.stages[0].title, "Stage 1: fill one block");
    EXPECT_EQ(tour.stages[0].story, "Ten pushes fill it   to its last slot.");
    EXPECT_EQ(tour.stages[0].commands, std::vector<std::string>{"push_back 1..10"});
    EXPECT_EQ(tour.stages[1].story, "");
    EXPECT_EQ(tour.stages[1].commands, (std::vector<std::string>{"push_back 11", "  list"}));
}

// Each "\r" before "\n" is dropped, so no title, story or command ends in one. The last line,
// which has no line end, is still read as stage 2's command.
TEST(Lesson, ReadsLinesEndedByACarriageReturnAndLineFeedAsTheTerminalDoes) {
    const Tour tour = tour_of("# Stage 1: fill\r\n# a story\r\npush_back 1..3\r\n# Stage 2: read\r\nlist");
    ASSERT_EQ(tour.error, "");
    ASSERT_EQ(tour.stages.size(), 2U);
    EXPECT_EQ(tour.stages[0].title, "Stage 1: fill");
    EXPECT_EQ(tour.stages[0].story, "a story");
    EXPECT_EQ(tour.stages[0].commands, std::vector<std::string>{"push_back 1..3"});
    EXPECT_EQ(tour.stages[1].commands, std::vector<std::string>{"list"});
}

// The first line that `deque-explore` writes to standard error for the
// script, run as a script file is run.
std::string terminal_error(const std::string& script) {
    // A fresh session, so each script starts from an empty queue, as a separate run of the
    // terminal would.
    ExploreSession terminal;
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    // The lines are fed in order and stop once the session asks to quit, so lines after a quit are
    // never run.
    for (std::string line; std::getline(in, line) && !terminal.quit();) {
        terminal.handle_line(line, out, err);
    }
    // Only the first line of standard error is kept. If nothing was written, find gives npos and
    // the whole empty string comes back, which matches only an empty tour.error.
    return err.str().substr(0, err.str().find('\n'));
}

struct LessonCase {
    const char* what;
    std::string script;
    // The exact text tour.error must hold, line number included.
    std::string error;
    // Whether the terminal refuses the line too, in the same words.
    bool as_the_terminal_says = false;
};

void PrintTo(const LessonCase& c, std::ostream* out) { *out << c.what; }

class MalformedLesson : public testing::TestWithParam<LessonCase> {};

TEST_P(MalformedLesson, IsRefusedWithOneMessageNamingItsFirstFaultyLine) {
    const LessonCase& lesson = GetParam();
    const Tour tour = tour_of(lesson.script);
    EXPECT_EQ(tour.error, lesson.error);
    // A refused lesson keeps none of its stages, not even those before the faulty line.
    EXPECT_TRUE(tour.stages.empty());
    // Only cases marked true are checked against the terminal. Faults in the stage structure, and
    // quit, have no counterpart there.
    if (lesson.as_the_terminal_says) {
        EXPECT_EQ(tour.error, terminal_error(lesson.script));
    }
}

// One byte over max_line_length, so "push_back " plus it is past the limit the terminal reads. The
// expected message puts that limit at 4096.
const std::string too_long(max_line_length + 1, '1');

// A missing command is reported at the stage line of the stage that lacks it. A numbering fault
// names the stage found and the one that should come next.
const LessonCase malformed_cases[] = {
    {"an empty script", "", "the lesson has no stage line, \"# Stage 1: title\""},
    {"only comments", "# nothing\n\n# to run\n", "the lesson has no stage line, \"# Stage 1: title\""},
    {"a stage line without its title",
     "# Stage 1:\nsize\n",
     R"(line 2: "size" comes before the first stage line, "# Stage 1: title")"},
    {"no stage line", "size\nlist\n", R"(line 1: "size" comes before the first stage line, "# Stage 1: title")"},
    {"a command before the first stage",
     "# intro\n\nsize\n# Stage 1: a\nlist\n",
     R"(line 3: "size" comes before the first stage line, "# Stage 1: title")"},
    {"a first stage numbered 2",
     "# Stage 2: b\nsize\n",
     "line 1: stage 2 where stage 1 comes next; stages are numbered from 1 in order"},
    {"a stage skipped",
     "# Stage 1: a\nsize\n# Stage 3: c\nlist\n",
     "line 3: stage 3 where stage 2 comes next; stages are numbered from 1 in order"},
    {"a stage repeated",
     "# Stage 1: a\nsize\n# Stage 1: a again\nlist\n",
     "line 3: stage 1 where stage 2 comes next; stages are numbered from 1 in order"},
    {"a last stage without a command",
     "# Stage 1: a\nsize\n# Stage 2: b\n# only a story\n",
     "line 3: Stage 2: b has no command"},
    {"a middle stage without a command", "# Stage 1: a\n# Stage 2: b\nsize\n", "line 1: Stage 1: a has no command"},
    {"a misspelt command",
     "# Stage 1: a\npush_back 1..3\n\n# Stage 2: b\npush_bak 4\n",
     "line 5: push_bak: no such command; did you mean push_back?",
     true},
    {"a value out of range",
     "# Stage 1: a\npush_back 1 99999999999\n",
     "line 2: push_back 1 99999999999: 99999999999 does not fit in an int (-2147483648 to 2147483647)",
     true},
    {"a pop from an empty queue",
     "# Stage 1: a\n# nothing pushed yet\npop_front\n",
     "line 3: pop_front: the queue is empty",
     true},
    {"a pop of more than the stages before it pushed",
     "# Stage 1: a\npush_back 1..3\n# Stage 2: b\nlist\npop_front 5\n",
     "line 5: pop_front 5: the queue holds 3 elements",
     true},
    {"a position past the back",
     "# Stage 1: a\npush_back 1..12\nlocate 12\n",
     "line 3: locate 12: the queue holds 12 elements, at positions 0 to 11",
     true},
    {"a story line that is not UTF-8",
     "# Stage 1: a\n# caf\xe9\nsize\n",
     "line 2: byte 0xe9 at column 6 is not text",
     true},
    {"a line longer than the terminal reads",
     "# Stage 1: a\npush_back " + too_long + "\n",
     "line 2: the line is longer than 4096 bytes",
     true},
    {"a quit, which ends the terminal's run but no page",
     "# Stage 1: a\nsize\nquit\n",
     "line 3: quit: the page has no session to end; close it to leave"},
    {"more work than a link may ask for",
     "# Stage 1: a\npush_back 1..10000000\nclear\n# Stage 2: b\npush_back 1..10000000\nclear\n"
     "# Stage 3: c\n" +
         [] {
             // Stages 1 and 2 each push ten million and clear, and these twelve pairs bring it to
             // fourteen. The expected total, 280000028, is for the whole lesson and passes the
             // 250000000 budget, so the message names no line.
             std::string more;
             for (int pair = 0; pair < 12; ++pair) {
                 more += "push_back 1..10000000\nclear\n";
             }
             return more;
         }(),
     "the lesson cannot be opened: its lines would push, pop or read 280000028 elements, over the page's budget "
     "of 250000000 for a link"},
};

INSTANTIATE_TEST_SUITE_P(Scripts, MalformedLesson, testing::ValuesIn(malformed_cases),
                         deque_test::case_name<LessonCase>);

// Reads every ".script" file in the examples folder. Each must tour without error, in at least two
// stages, each stage telling a story.
TEST(Lesson, EveryExampleToursToItsEnd) {
    const std::vector<std::string> lessons = deque_test::files_in(DEQUE_EXAMPLES_PATH, ".script");
    // Stops here if too few files are found. With an empty list the loop below would check nothing
    // and pass.
    ASSERT_GE(lessons.size(), 4U) << "the report's script and the lessons beside it in " << DEQUE_EXAMPLES_PATH;
    for (const std::string& path : lessons) {
        const Tour tour = tour_of(deque_test::read_file(path));
        EXPECT_EQ(tour.error, "") << path;
        EXPECT_GE(tour.stages.size(), 2U) << path;
        for (const TourStage& stage : tour.stages) {
            // The title goes into the message so the failure names the stage without a story.
            EXPECT_NE(stage.story, "") << path << ": " << stage.title << " tells no story";
        }
    }
}

}  // namespace
