// The session on its own, without a process: the size limit at its edge,
// the picture after a change, and what ends a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "explore/session.h"
#include "tests/support/case_name.h"
#include "tests/support/deque_model.h"
#include "tests/support/script_check.h"

using namespace deque_test;
using namespace explore;

namespace {

TEST(SizeLimit, AllowsExactlyTheLimitAndNotOneMore) {
    SessionSettings settings;
    settings.size_limit = 20;
    ExploreSession session(settings);
    EXPECT_EQ(run_line(session, "push_back 1..15").err, "");
    EXPECT_EQ(run_line(session, "push_front 1..6").err,
              "line 2: push_front 1..6: the queue would hold 21 elements, over its limit of 20\n");
    EXPECT_EQ(run_line(session, "push_front 1..3 4 5").err, "");
    EXPECT_EQ(run_line(session, "push_back 0").err,
              "line 4: push_back 0: the queue would hold 21 elements, over its limit of 20\n");
    EXPECT_EQ(run_line(session, "list").out,
              "5  4  3  2  1  \n1  2  3  4  5  6  7  8  9  10  \n11  12  13  14  15  \n");
    EXPECT_EQ(session.exit_status(), 1);
}

TEST(SizeLimit, IsStatedInHelp) {
    SessionSettings settings;
    settings.size_limit = 20;
    ExploreSession session(settings);
    EXPECT_NE(run_line(session, "help").out.find("the queue holds at most 20 elements, a line at most 4096 bytes"),
              std::string::npos);
}

TEST(SizeLimit, NeverExceedsTheLargestPositionOperatorIndexTakes) {
    SessionSettings settings;
    // Above the cap, which the session brings down to INT_MAX.
    settings.size_limit = std::numeric_limits<unsigned int>::max();
    ExploreSession session(settings);
    EXPECT_NE(run_line(session, "help").out.find("the queue holds at most 2147483647 elements"), std::string::npos);
    EXPECT_EQ(run_line(session, "push_back -2147483648..2147483647").err,
              "line 2: push_back -2147483648..2147483647: the queue would hold 4294967296 elements, over its limit of "
              "2147483647\n");
}

struct PictureAfter {
    const char* line;
    // The picture drawn after the line, its blocks named, when the line
    // changes the queue; empty when it does not.
    std::string picture;
    // What is said instead of a picture by a command that could have
    // changed the queue and did not; empty for the others.
    std::string unchanged;
};

TEST(PictureAfterChange, IsDrawnAfterEveryCommandThatChangesTheQueueAndNoOther) {
    SessionSettings settings;
    settings.picture_after_change = true;
    ExploreSession session(settings);
    const PictureAfter lines[] = {
        {"clear", "", "nothing changed: the queue was already empty\n"},
        {"size", "", ""},
        {"push_back 1..12",
         "len 12, nblocks 2\n"
         "              0  1 2 3 4 5 6 7 8  9\n"
         "block 0 #1 [  1  2 3 4 5 6 7 8 9 10 ]\n"
         "              ^ head_pos 0\n"
         "block 1 #2 [ 11 12 . . . . . . .  . ]\n"
         "                 ^ tail_pos 1\n",
         ""},
        {"pop_front 0", "", "nothing changed: a pop of 0 elements removes none\n"},
        {"pop_front 2",
         "len 10, nblocks 2\n"
         "              0  1 2 3 4 5 6 7 8  9\n"
         "block 0 #1 [  .  . 3 4 5 6 7 8 9 10 ]\n"
         "                   ^ head_pos 2\n"
         "block 1 #2 [ 11 12 . . . . . . .  . ]\n"
         "                 ^ tail_pos 1\n",
         ""},
        {"pop_back",
         "len 9, nblocks 2\n"
         "              0 1 2 3 4 5 6 7 8  9\n"
         "block 0 #1 [  . . 3 4 5 6 7 8 9 10 ]\n"
         "                  ^ head_pos 2\n"
         "block 1 #2 [ 11 . . . . . . . .  . ]\n"
         "              ^ tail_pos 0\n",
         ""},
        {"push_front 0",
         "len 10, nblocks 2\n"
         "              0 1 2 3 4 5 6 7 8  9\n"
         "block 0 #1 [  . 0 3 4 5 6 7 8 9 10 ]\n"
         "                ^ head_pos 1\n"
         "block 1 #2 [ 11 . . . . . . . .  . ]\n"
         "              ^ tail_pos 0\n",
         ""},
        {"front", "", ""},
        {"at 3", "", ""},
        {"list", "", ""},
        {"frob", "", ""},
        {"pop_back 99", "", ""},
        {"push_back x", "", ""},
        {"pop_back 0", "", "nothing changed: a pop of 0 elements removes none\n"},
        {"clear", "len 0, nblocks 0\nno blocks\n", ""},
        {"# comment", "", ""},
        {"", "", ""},
    };
    for (const PictureAfter& line : lines) {
        SCOPED_TRACE(line.line);
        const LineOutput run = run_line(session, line.line);
        const bool drawn = run.out.find("nblocks") != std::string::npos;
        EXPECT_EQ(drawn, !line.picture.empty()) << run.out;
        if (!line.picture.empty()) {
            // The narration, then the picture with the blocks named.
            const std::string& picture = line.picture;
            ASSERT_GT(run.out.size(), picture.size()) << run.out;
            EXPECT_EQ(run.out.substr(run.out.size() - picture.size()), picture);
            // The fields before and after end the narration, but for the
            // line that says whose they are when the queue is now empty.
            const std::string narration = run.out.substr(0, run.out.size() - picture.size());
            const std::size_t fields = narration.find("head_pos ");
            ASSERT_NE(fields, std::string::npos) << run.out;
            EXPECT_TRUE(fields == 0 || narration[fields - 1] == '\n') << run.out;
            EXPECT_EQ(narration.substr(narration.find('\n', fields) + 1),
                      session.queue().empty()
                          ? "the queue is empty: head_pos 0 and tail_pos 9 are a new queue's values\n"
                          : "")
                << run.out;
        } else if (!line.unchanged.empty()) {
            EXPECT_EQ(run.out, line.unchanged);
        } else {
            EXPECT_EQ(run.out.find("nothing changed"), std::string::npos) << run.out;
        }
    }
}

// Where the session does not tell what changed, a command that changes
// nothing prints nothing, as in a script.
TEST(PictureAfterChange, IsNeitherDrawnNorToldInAPlainRun) {
    ExploreSession session;
    for (const char* const line : {"clear", "pop_back 0", "push_back 1", "pop_front 0", "clear"}) {
        SCOPED_TRACE(line);
        const LineOutput run = run_line(session, line);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
    }
}

TEST(PictureOnATerminal, LeavesRoomForTheCommandAndWhatIsPrintedAboveIt) {
    for (const char* const line : {"push_back 1000..1999", "locate 500", "show"}) {
        SCOPED_TRACE(line);
        SessionSettings settings;
        settings.picture_after_change = true;
        settings.picture.width = 80;
        settings.picture.height = 24;
        ExploreSession session(settings);
        run_line(session, "push_back 0..999");
        const std::string out = run_line(session, line).out;
        // The typed line above, the next prompt below.
        EXPECT_LE(std::count(out.begin(), out.end(), '\n') + 2, 24) << out;
        EXPECT_NE(out.find("blocks left out"), std::string::npos) << out;
    }
}

struct NarrowErrorCase {
    const char* what;
    const char* line;
    std::string err;
};

void PrintTo(const NarrowErrorCase& c, std::ostream* out) { *out << c.what; }

class ErrorInANarrowWindow : public testing::TestWithParam<NarrowErrorCase> {};

// Where the terminal would break an error in the middle of a word, the
// session breaks it between words; a line read from a script (no window)
// keeps its error on one line.
TEST_P(ErrorInANarrowWindow, BreaksBetweenWords) {
    ExploreSession narrow;
    narrow.fit_to_window(40, 15);
    ExploreSession no_window;
    const LineOutput run = run_line(narrow, GetParam().line);
    EXPECT_EQ(run.err, GetParam().err);
    std::string one_line = GetParam().err;
    std::replace(one_line.begin(), one_line.end(), '\n', ' ');
    one_line.back() = '\n';
    EXPECT_EQ(run_line(no_window, GetParam().line).err, one_line);
    EXPECT_EQ(narrow.queue().size(), 0U);
}

const NarrowErrorCase narrow_errors[] = {
    {"a suggestion", "pushback 1", "line 1: pushback: no such command; did\nyou mean push_back?\n"},
    {"an error that fits", "pop_front 3", "line 1: pop_front 3: the queue is empty\n"},
    {"a long value",
     "push_back 1 2 99999999999",
     "line 1: push_back 1 2 99999999999:\n99999999999 does not fit in an int\n(-2147483648 to 2147483647)\n"},
};

INSTANTIATE_TEST_SUITE_P(Lines, ErrorInANarrowWindow, testing::ValuesIn(narrow_errors), case_name<NarrowErrorCase>);

TEST(Quit, StopsAPlainRunButNotWhenGivenAnArgument) {
    ExploreSession session;
    run_line(session, "quit please");
    EXPECT_FALSE(session.quit());
    run_line(session, "quit");
    EXPECT_TRUE(session.quit());
}

}  // namespace
