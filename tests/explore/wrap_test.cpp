// Text broken to fit a window: between words only, the later parts of a
// line under the text they continue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/wrap.h"
#include "tests/support/case_name.h"

using namespace deque_test;
using namespace explore;

namespace {

// Each case gives the text to fit, the window width and the exact text expected back; a width of 0
// stands for a window of unknown width.
struct FitCase {
    const char* what;
    std::string lines;
    unsigned int width;
    std::string fitted;
};

// Lets a failing case be reported by its description rather than as a dump of its bytes.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.what; }

class FittedToWidth : public testing::TestWithParam<FitCase> {};

TEST_P(FittedToWidth, BreaksLinesBetweenWordsUnderTheTextTheyContinue) {
    EXPECT_EQ(fitted_to_width(GetParam().lines, GetParam().width), GetParam().fitted);
}

// The help-like line has its second column at offset 19. At width 40 that is under half (20), so
// later parts go under it; at width 30 it is past half (15), so they go under the first word at
// offset 2 instead.
const FitCase fits[] = {
    {"a line that fits",
     "  front            print the front element\n",
     80,
     "  front            print the front element\n"},
    {"no width known",
     "  push_back V...   push each value at the back, in order\n",
     0,
     "  push_back V...   push each value at the back, in order\n"},
    {"two columns: under the second",
     "  push_back V...   push each value at the back, in order\n",
     40,
     "  push_back V...   push each value at\n"
     "                   the back, in order\n"},
    {"a second column past half the width: under the first word",
     "  push_back V...   push each value at the back, in order\n",
     30,
     "  push_back V... push each\n"
     "  value at the back, in order\n"},
    {"one column: under its first word",
     "  The picture then marks the slot it found.\n",
     24,
     "  The picture then marks\n"
     "  the slot it found.\n"},
    {"a word wider than the width: a line of its own",
     "  example: echo abcdefghijklmnop\n",
     12,
     "  example:\n"
     "  echo\n"
     "  abcdefghijklmnop\n"},
    {"each line on its own", "first line is long\nsecond\n", 10, "first line\nis long\nsecond\n"},
};

INSTANTIATE_TEST_SUITE_P(Lines, FittedToWidth, testing::ValuesIn(fits), case_name<FitCase>);

// The indent is counted inside the width, so a later line leaves width minus indent for its words.
struct WrapCase {
    const char* what;
    std::vector<std::string> words;
    unsigned int width;
    std::size_t indent;
    std::string wrapped;
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.what; }

class Wrapped : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrapped, JoinsWordsIntoLinesOfTheWidthTheLaterOnesIndented) {
    EXPECT_EQ(wrapped(GetParam().words, GetParam().width, GetParam().indent), GetParam().wrapped);
}

// The indent case traces as "aaaa bbbb", 9 wide, which fits width 9; then "    ccc ddd" would be
// 11, so ddd goes on a line of its own.
const WrapCase wraps[] = {
    {"no words", {}, 10, 0, "\n"},
    {"no width: one line", {"one", "two", "three"}, 0, 4, "one two three\n"},
    {"a line exactly as wide as the width", {"one", "two"}, 7, 0, "one two\n"},
    {"a word past the width starts a line", {"one", "two"}, 6, 0, "one\ntwo\n"},
    {"later lines indented, the indent counted in the width",
     {"aaaa", "bbbb", "ccc", "ddd"},
     9,
     4,
     "aaaa bbbb\n    ccc\n    ddd\n"},
    {"a word too long for any line has one of its own", {"a", "abcdefghij", "b"}, 6, 2, "a\n  abcdefghij\n  b\n"},
};

INSTANTIATE_TEST_SUITE_P(Words, Wrapped, testing::ValuesIn(wraps), case_name<WrapCase>);

// Runs of blanks, whether leading, trailing or between words, yield no empty words, so a blank or
// empty string gives none at all.
TEST(WordsIn, AreTheBlankSeparatedWordsInOrder) {
    EXPECT_EQ(words_in("  two  words "), (std::vector<std::string>{"two", "words"}));
    EXPECT_EQ(words_in(""), std::vector<std::string>{});
    EXPECT_EQ(words_in("   "), std::vector<std::string>{});
}

}  // namespace
