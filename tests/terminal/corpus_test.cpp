// Replays the explorer fuzzer's corpus, and the report script, through the
// same check the fuzzer makes, so that every build checks the scripts the
// fuzzer keeps; and holds the check's own reading of a line, by which it
// judges the explorer's parser, to the command language's rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "tests/support/line_oracle.h"
#include "tests/support/script_check.h"
#include "tests/terminal/explorer_process.h"

using namespace deque_test;
using namespace explore;

namespace {

// The report script, then the corpus.
std::vector<std::string> corpus_files() {
    std::vector<std::string> paths{DEQUE_REPORT_SCRIPT_PATH};
    const std::vector<std::string> corpus = files_in(DEQUE_EXPLORE_CORPUS_PATH);
    paths.insert(paths.end(), corpus.begin(), corpus.end());
    return paths;
}

TEST(ExploreFuzzCorpus, EveryScriptMatchesTheModel) {
    const std::vector<std::string> paths = corpus_files();
    ASSERT_GT(paths.size(), 1U) << "no corpus in " << DEQUE_EXPLORE_CORPUS_PATH;
    for (const std::string& path : paths) {
        EXPECT_TRUE(script_matches_model(read_file(path))) << path;
    }
}

TEST(ExploreFuzzCorpus, EveryScriptWatchedOnANarrowTerminalKeepsItsBlockLinesWithinTheWidth) {
    PictureStyle terminal;
    terminal.width = fitting_width;
    terminal.height = 24;
    for (const std::string& path : corpus_files()) {
        EXPECT_TRUE(watch_fits(read_file(path), terminal)) << path;
    }
}

// The check's measure of a line on a terminal: colour codes take no
// columns, and an escape that never ends takes the rest of the line, so
// that any bytes, a fuzzer's too, get an answer.
TEST(ModelCheckColumns, CountEveryByteButColourCodes) {
    const std::pair<std::string, std::size_t> widths[] = {
        {"", 0},
        {"block 0 [ 1 ]", 13},
        {"\x1b[1mblock\x1b[0m 0", 7},
        {"ab\x1b[31", 2},
        {"\x1b", 0},
        {"a\x1bm\x1b[0mb", 2},
    };
    for (const auto& [line, columns] : widths) {
        EXPECT_EQ(columns_of(line), columns) << line;
    }
}

struct OracleCase {
    std::string line;
    // Whether the line must be refused whatever the queue holds.
    bool malformed;
    // The command's name; empty for a malformed line, a blank one or a comment.
    std::string name;
};

const OracleCase oracle_cases[] = {
    {"", false, ""},
    {"  # push_back x", false, ""},
    {"push_back 1 -2147483648 2147483647", false, "push_back"},
    {"push_front -3..-1\r", false, "push_front"},
    {"push_back 1\t2#3", false, "push_back"},
    {"size # caf\xc3\xa9 \xf0\x9f\x98\x80", false, "size"},
    {"pop_back", false, "pop_back"},
    {"at 007", false, "at"},
    {"echo # heading", false, "echo"},
    {"# " + std::string(max_line_length - 2, 'x'), false, ""},
    {"# " + std::string(max_line_length - 1, 'x'), true, ""},
    {"frob", true, ""},
    {"Size", true, ""},
    {"size 1", true, ""},
    {"at", true, ""},
    {"at 1 2", true, ""},
    {"locate -1", true, ""},
    {"pop_back 1 2", true, ""},
    {"pop_front +1", true, ""},
    {"push_back", true, ""},
    {"push_back +1", true, ""},
    {"push_back -", true, ""},
    {"push_back 1..", true, ""},
    {"push_back ..1", true, ""},
    {"push_back 1..2..3", true, ""},
    {"push_back 5..1", true, ""},
    {"push_back 2147483648", true, ""},
    {"push_front -2147483649", true, ""},
    {"push_back 1 \x1b[31m2", true, ""},
    {"push_back 1\r\r", true, ""},
    {"# \x7f", true, ""},
    {"# \xc2\x85", true, ""},
    {"# caf\xc3", true, ""},
    {"# \xc0\xaf", true, ""},
    {"# \xed\xa0\x80", true, ""},
    {"# \xf4\x90\x80\x80", true, ""},
    {"# \xff", true, ""},
};

TEST(ModelCheckReading, TellsWellFormedLinesFromMalformedOnesByTheRulesAlone) {
    for (const OracleCase& c : oracle_cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        const ExpectedLine expected = expected_line(c.line);
        EXPECT_EQ(expected.malformed, c.malformed);
        EXPECT_EQ(expected.command ? expected.command->name : "", c.name);
    }
}

TEST(ModelCheckReading, ReadsTheValuesPushed) {
    const std::optional<ExpectedCommand> push = expected_line("push_front 7 -3..-1").command;
    ASSERT_TRUE(push);
    ASSERT_EQ(push->pushed.size(), 2U);
    EXPECT_EQ(push->pushed[0].first, 7);
    EXPECT_EQ(push->pushed[0].last, 7);
    EXPECT_EQ(push->pushed[1].first, -3);
    EXPECT_EQ(push->pushed[1].last, -1);
}

TEST(ModelCheckReading, ReadsTheCountThePositionAndTheTextEchoed) {
    struct Reading {
        std::string line;
        std::uint64_t number;
        std::string echoed;
    };
    const Reading readings[] = {
        {"pop_back", 1, ""},
        {"pop_front 0", 0, ""},
        {"at 99999999999999999999999", std::numeric_limits<std::uint64_t>::max(), ""},
        {" \techo\t a # b \r", 0, " a # b "},
        {"echo", 0, ""},
    };
    for (const Reading& reading : readings) {
        SCOPED_TRACE(reading.line);
        const std::optional<ExpectedCommand> command = expected_line(reading.line).command;
        ASSERT_TRUE(command);
        EXPECT_EQ(command->number, reading.number);
        EXPECT_EQ(command->echoed, reading.echoed);
    }
}

}  // namespace
