// The command language read on its own, without a session: echo's text, and
// the command table that help, help COMMAND, Tab completion and the
// suggestions for a mistyped command all read.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "explore/command.h"
#include "explore/session.h"
#include "tests/support/case_name.h"
#include "tests/support/script_check.h"

using namespace deque_test;
using namespace explore;

namespace {

struct ShownCase {
    const char* what;
    std::string line;
    std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.what; }

class ShownLine : public testing::TestWithParam<ShownCase> {};

// A line quoted back, as a transcript does with each line, even one that
// is refused: whole up to the length limit, cut there with "..." after it
// past the limit, never a byte that could pass for something else.
TEST_P(ShownLine, IsTheLineWholeUpToTheLimitAndCutWithDotsPastIt) {
    EXPECT_EQ(shown_line(GetParam().line), GetParam().shown);
}

const ShownCase shown_lines[] = {
    {"a command", "push_back 1", "push_back 1"},
    {"without its carriage return", "size\r", "size"},
    {"a line that is not text, escaped", "frob\x1b[2J", "frob<U+001B>[2J"},
    {"a refused line of exactly the limit, whole",
     "frob" + std::string(max_line_length - 4, 'x'),
     "frob" + std::string(max_line_length - 4, 'x')},
    {"a refused line of exactly the limit and a carriage return, whole",
     "frob" + std::string(max_line_length - 4, 'x') + "\r",
     "frob" + std::string(max_line_length - 4, 'x')},
    {"a line one byte past the limit, cut",
     "frob" + std::string(max_line_length - 3, 'x'),
     "frob" + std::string(max_line_length - 4, 'x') + "..."},
};

INSTANTIATE_TEST_SUITE_P(Lines, ShownLine, testing::ValuesIn(shown_lines), case_name<ShownCase>);

// A line of exactly the limit is read as a command; one byte more is
// refused for its length.
TEST(LineLength, IsAtMostTheLimit) {
    const std::string longest = "push_back 1" + std::string(max_line_length - 11, ' ');
    ASSERT_EQ(longest.size(), max_line_length);
    EXPECT_TRUE(parse_line(longest).command.has_value()) << parse_line(longest).error.value_or("");
    EXPECT_EQ(parse_line(longest + " ").error, "the line is longer than 4096 bytes");
}

// A line is handed over as a view, which may end before the bytes around it
// do: `echo` alone reads nothing past its line, even where a blank follows
// in memory.
TEST(Echo, AloneReadsNothingPastTheEndOfItsLine) {
    const std::string_view buffer = "echo  past the end";
    for (const std::size_t length : {4, 5}) {
        SCOPED_TRACE(buffer.substr(0, length));
        const ParsedLine parsed = parse_line(buffer.substr(0, length));
        ASSERT_TRUE(parsed.command.has_value());
        EXPECT_EQ(parsed.command->echoed, "");
    }
}

// The line of `text` that starts with `start`, without its newline; empty
// when there is none.
std::string line_starting(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(start, 0) == 0) {
            return line;
        }
    }
    return "";
}

// For every command: `help COMMAND` opens with the command and the summary
// that help's list gives it, and ends with an example, which is a line of
// that same command and works on a queue of a few dozen elements.
TEST(HelpCommand, GivesEveryCommandItsSummaryAndAnExampleThatWorks) {
    ASSERT_FALSE(command_table().empty());
    for (const CommandEntry& entry : command_table()) {
        const std::string_view word = entry.word;
        SCOPED_TRACE(word);
        ExploreSession session;
        ASSERT_EQ(run_line(session, "push_back 0..35").err, "");
        const LineOutput listed = run_line(session, "help");
        const LineOutput asked = run_line(session, "help " + std::string(word));
        ASSERT_EQ(asked.err, "");
        const std::string listed_line = line_starting(listed.out, "  " + std::string(word) + " ");
        ASSERT_FALSE(listed_line.empty()) << listed.out;
        const std::string first_line = asked.out.substr(0, asked.out.find('\n'));
        EXPECT_EQ(listed_line.substr(0, 2 + first_line.size()), "  " + first_line);
        const std::string summary = listed_line.substr(listed_line.find_first_not_of(' ', 2 + first_line.size()));
        EXPECT_EQ(line_starting(asked.out, "  "), "  " + summary) << asked.out;

        const std::string example_mark = "  example: ";
        const std::string example = line_starting(asked.out, example_mark).substr(example_mark.size());
        EXPECT_EQ(asked.out.substr(asked.out.size() - example.size() - 1), example + "\n") << asked.out;
        EXPECT_EQ(example.substr(0, example.find(' ')), word);
        const ParsedLine parsed = parse_line(example);
        ASSERT_TRUE(parsed.command.has_value()) << example << ": " << parsed.error.value_or("");
        EXPECT_EQ(parsed.command->name, entry.name) << example;
        EXPECT_EQ(run_line(session, example).err, "") << example;
    }
}

struct HelpCase {
    const char* line;
    std::string out;
};

void PrintTo(const HelpCase& c, std::ostream* out) { *out << c.line; }

class Help : public testing::TestWithParam<HelpCase> {};

TEST_P(Help, SaysWhatACommandDoesAndHowToReadWhatItPrints) {
    ExploreSession session;
    const LineOutput run = run_line(session, GetParam().line);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, GetParam().out);
}

const HelpCase helps[] = {
    {"help locate",
     "locate P\n"
     "  work out where position P is, by the queue's own arithmetic\n"
     "  The picture then marks the slot it found. div is integer division, which drops\n"
     "  the remainder: 22 div 10 = 2; mod is that remainder.\n"
     "  example: locate 27\n"},
    {"help push_front",
     "push_front V...\n"
     "  push each value at the front, in order\n"
     "  A value is an int, or a range A..B, which pushes A, A+1, ..., B; push_front\n"
     "  1..3 pushes 1, then 2, then 3, and leaves 3 in front.\n"
     "  example: push_front -3..-1\n"},
    {"help exit", "exit\n  end the run, as quit does\n  example: exit\n"},
    {"help help", "help [COMMAND]\n  print this list, or more about one command\n  example: help locate\n"},
    {"help show",
     "show\n  draw the blocks, slot by slot\n  Reading the picture that show draws:\n"
     "    block N  the block's place in the list, 0 for the first; it changes when\n"
     "             blocks are opened or released in front of it\n"
     "    #n       the block's name, at a terminal and with --watch: the n-th block\n"
     "             opened in this run. A block keeps its name while it is in the\n"
     "             queue, and names go on counting after clear, so that no name ever\n"
     "             stands for two blocks.\n"
     "    .        a free slot: it holds no element\n"
     "    ^        head_pos and tail_pos, the slots of the front and back elements\n"
     "  example: show\n"},
};

INSTANTIATE_TEST_SUITE_P(Commands, Help, testing::ValuesIn(helps),
                         [](const testing::TestParamInfo<HelpCase>& info) { return test_name(info.param.line); });

// help itself explains the two numberings of a block and the marks of the
// picture, which a reader meets there first, in brief; help show tells more.
TEST(Help, ExplainsTheNamesOfThePicture) {
    ExploreSession session;
    const std::string out = run_line(session, "help").out;
    EXPECT_NE(out.find("A command that fails changes nothing. In show's picture, . is a free slot, ^\n"
                       "marks head_pos and tail_pos, block N is a place in the list (0 first), #n the\n"
                       "n-th block opened, never reused; help show tells more.\n"),
              std::string::npos)
        << out;
}

// On a window of 24 lines, the oldest size of a terminal, help is read
// whole: it leaves a line to the command typed and one to the next prompt.
TEST(Help, FitsAWindowOfTwentyFourLinesWithTheCommandAndThePrompt) {
    ExploreSession session;
    session.fit_to_window(80, 24);
    const std::string out = run_line(session, "help").out;
    EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 24 - 2) << out;
}

TEST(Help, ListsEveryCommandOnALineOfItsOwnWithinEightyColumns) {
    ExploreSession session;
    const std::string out = run_line(session, "help").out;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 80U) << line;
    }
    for (const std::string_view word : command_words()) {
        EXPECT_FALSE(line_starting(out, "  " + std::string(word) + " ").empty()) << word;
    }
}

// The words of a text, in order, whatever blanks and line breaks part them.
std::vector<std::string> words_of_text(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

struct NarrowHelpCase {
    const char* line;
    unsigned int width;
};

void PrintTo(const NarrowHelpCase& c, std::ostream* out) { *out << c.line << " at " << c.width << " columns"; }

class NarrowHelp : public testing::TestWithParam<NarrowHelpCase> {};

// In a window narrower than help's lines, the terminal would break them
// wherever the window ends, in the middle of a word; the explorer breaks
// them between words itself, and says the same words.
TEST_P(NarrowHelp, BreaksItsLinesBetweenWordsToFitTheWindow) {
    const NarrowHelpCase& c = GetParam();
    ExploreSession narrow;
    narrow.fit_to_window(c.width, 0);
    ExploreSession unknown_width;
    const std::string out = run_line(narrow, c.line).out;
    const std::string wide = run_line(unknown_width, c.line).out;
    EXPECT_EQ(words_of_text(out), words_of_text(wide));
    EXPECT_GT(std::count(out.begin(), out.end(), '\n'), std::count(wide.begin(), wide.end(), '\n')) << out;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), c.width) << line;
    }
}

const NarrowHelpCase narrow_helps[] = {
    {"help", 40}, {"help", 60}, {"help", 24}, {"help show", 40}, {"help locate", 40}, {"help push_front", 30}};

INSTANTIATE_TEST_SUITE_P(Windows, NarrowHelp, testing::ValuesIn(narrow_helps),
                         [](const testing::TestParamInfo<NarrowHelpCase>& info) {
                             return test_name(std::string(info.param.line) + " at " + std::to_string(info.param.width) +
                                              " columns");
                         });

// The list keeps its two columns at 40: a summary goes on under itself.
TEST(NarrowHelp, KeepsEachSummaryInItsColumn) {
    ExploreSession session;
    session.fit_to_window(40, 0);
    const std::string out = run_line(session, "help").out;
    EXPECT_NE(out.find("  pop_back [N]     remove N elements\n"
                       "                   (default 1) from the\n"
                       "                   back\n"),
              std::string::npos)
        << out;
}

// Tab completion offers every command's name, in the order help lists
// them.
TEST(CommandWords, AreTheCommandsInTheOrderHelpListsThem) {
    const std::vector<std::string_view> words{"push_back",
                                              "push_front",
                                              "pop_back",
                                              "pop_front",
                                              "front",
                                              "back",
                                              "at",
                                              "size",
                                              "list",
                                              "show",
                                              "locate",
                                              "echo",
                                              "clear",
                                              "help",
                                              "compare",
                                              "quit",
                                              "exit"};
    EXPECT_EQ(command_words(), words);
    ASSERT_EQ(command_table().size(), words.size());
    for (std::size_t at = 0; at < words.size(); ++at) {
        EXPECT_EQ(command_table()[at].word, words[at]);
    }
}

TEST(Exit, EndsTheRunAsQuitDoes) {
    ExploreSession session;
    EXPECT_EQ(run_line(session, "exit").err, "");
    EXPECT_TRUE(session.quit());
    const std::vector<std::string_view> words = command_words();
    EXPECT_NE(std::find(words.begin(), words.end(), "exit"), words.end());
}

struct Mistyped {
    const char* what;
    const char* word;
    // The command suggested; none when no command is close enough.
    std::optional<std::string_view> meant;
};

void PrintTo(const Mistyped& c, std::ostream* out) { *out << c.what; }

class DidYouMean : public testing::TestWithParam<Mistyped> {};

TEST_P(DidYouMean, SuggestsTheClosestCommandOnlyWhenItIsClose) {
    const Mistyped& c = GetParam();
    EXPECT_EQ(closest_command(c.word), c.meant);
    const ParsedLine parsed = parse_line(std::string(c.word) + " 1");
    const std::string expected =
        std::string(c.word) + (c.meant ? ": no such command; did you mean " + std::string(*c.meant) + "?"
                                       : ": no such command (help lists them)");
    EXPECT_EQ(parsed.error, expected);
}

const Mistyped mistyped[] = {
    {"a byte left out", "pushback", "push_back"},
    {"a byte put in", "push__front", "push_front"},
    {"a byte changed", "pop_bock", "pop_back"},
    {"two bytes swapped", "lsit", "list"},
    {"two bytes swapped at the end", "exti", "exit"},
    {"capitals", "LIST", "list"},
    {"some capitals", "Pop_Front", "pop_front"},
    {"two edits in a long word", "pushbak", "push_back"},
    {"one edit in a short word", "shw", "show"},
    {"too short for any edit to count", "sz", std::nullopt},
    {"too far from either pop", "pop", std::nullopt},
    {"no command near", "frob", std::nullopt},
    {"nothing like a command", "xyzzy", std::nullopt},
    {"three edits", "pshbck", std::nullopt},
    {"three edits however long the word", "push_frontxyz", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Words, DidYouMean, testing::ValuesIn(mistyped), case_name<Mistyped>);

}  // namespace
