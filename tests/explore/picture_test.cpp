// The picture `show` draws, for layouts that each show one thing: no
// blocks, free slots at both ends of one block, a front that starts in the
// middle of a block, long numbers, and a queue too tall for a screen; the
// blocks' names and a marked slot; and the picture fitted to a narrow or a
// short terminal, every mark still under its slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <regex>
#include <sstream>

#include "explore/picture.h"
#include "tests/support/case_name.h"
#include "tests/support/deque_model.h"

using namespace deque_test;
using namespace explore;

namespace {

// One row of the Picture table: a script, the most blocks to draw, and the exact picture expected.
struct PictureCase {
    const char* what;
    const char* script;
    // The most blocks drawn.
    unsigned int max_blocks;
    const char* picture;
};

// Prints a case by its description and its script.
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.what << ": " << c.script; }

class Picture : public testing::TestWithParam<PictureCase> {};

// Only max_blocks is set; every other field keeps PictureStyle's default.
TEST_P(Picture, DrawsEverySlotAndMarksBothEnds) {
    Deque queue;
    apply_script(queue, GetParam().script);
    PictureStyle style;
    style.max_blocks = GetParam().max_blocks;
    EXPECT_EQ("\n" + draw_blocks(queue, style), std::string("\n") + GetParam().picture);
}

// Each column is as wide as its widest entry. In the long-number case -2147483648 makes column 9
// eleven characters wide while the others stay one. With max_blocks 4 and 7 blocks, the first two
// and the last two are drawn, and the line between says "3 blocks left out: 2 to 4". From 11
// blocks up, block numbers are padded to two digits.
const PictureCase pictures[] = {
    {"new queue", "", 16, "len 0, nblocks 0\nno blocks\n"},
    {"emptied queue", "push_front 0..24; pop_back 25", 16, "len 0, nblocks 0\nno blocks\n"},
    {"one element, both ends in one slot",
     "push_front 7",
     16,
     "len 1, nblocks 1\n"
     "          0 1 2 3 4 5 6 7 8 9\n"
     "block 0 [ . . . . . . . . . 7 ]\n"
     "                            ^ head_pos 9\n"
     "                            ^ tail_pos 9\n"},
    {"one block with free slots at both ends",
     "push_back 0..5; pop_front 3",
     16,
     "len 3, nblocks 1\n"
     "          0 1 2 3 4 5 6 7 8 9\n"
     "block 0 [ . . . 3 4 5 . . . . ]\n"
     "                ^ head_pos 3\n"
     "                    ^ tail_pos 5\n"},
    {"the report's first queue, its front in the middle of a block",
     five_blocks,
     16,
     "len 36, nblocks 5\n"
     "            0   1  2  3  4   5   6   7   8   9\n"
     "block 0 [   .   .  .  .  . -14 -15 -16 -17 -18 ]\n"
     "                             ^ head_pos 5\n"
     "block 1 [ -19 -20 -1 -2 -3  -4  -5  -6  -7  -8 ]\n"
     "block 2 [   0   1  2  3  4   5   6   7   8   9 ]\n"
     "block 3 [  10  11 12 13 14  20  21  22  23  24 ]\n"
     "block 4 [  25   .  .  .  .   .   .   .   .   . ]\n"
     "            ^ tail_pos 0\n"},
    {"a long number widens its own column only",
     "push_back 1..3; push_front -2147483648; pop_back 2",
     16,
     "len 2, nblocks 2\n"
     "          0 1 2 3 4 5 6 7 8           9\n"
     "block 0 [ . . . . . . . . . -2147483648 ]\n"
     "                                      ^ head_pos 9\n"
     "block 1 [ 1 . . . . . . . .           . ]\n"
     "          ^ tail_pos 0\n"},
    {"a tall queue keeps its first and last blocks",
     "push_back 0..64; pop_front 4",
     4,
     "len 61, nblocks 7\n"
     "           0  1  2  3  4  5  6  7  8  9\n"
     "block 0 [  .  .  .  .  4  5  6  7  8  9 ]\n"
     "                       ^ head_pos 4\n"
     "block 1 [ 10 11 12 13 14 15 16 17 18 19 ]\n"
     "          ... 3 blocks left out: 2 to 4\n"
     "block 5 [ 50 51 52 53 54 55 56 57 58 59 ]\n"
     "block 6 [ 60 61 62 63 64  .  .  .  .  . ]\n"
     "                       ^ tail_pos 4\n"},
    {"a queue one block too tall",
     "push_back 0..49",
     4,
     "len 50, nblocks 5\n"
     "           0  1  2  3  4  5  6  7  8  9\n"
     "block 0 [  0  1  2  3  4  5  6  7  8  9 ]\n"
     "           ^ head_pos 0\n"
     "block 1 [ 10 11 12 13 14 15 16 17 18 19 ]\n"
     "          ... block 2 left out\n"
     "block 3 [ 30 31 32 33 34 35 36 37 38 39 ]\n"
     "block 4 [ 40 41 42 43 44 45 46 47 48 49 ]\n"
     "                                      ^ tail_pos 9\n"},
    {"block numbers line up past block 9",
     "push_back 0..109",
     16,
     "len 110, nblocks 11\n"
     "             0   1   2   3   4   5   6   7   8   9\n"
     "block  0 [   0   1   2   3   4   5   6   7   8   9 ]\n"
     "             ^ head_pos 0\n"
     "block  1 [  10  11  12  13  14  15  16  17  18  19 ]\n"
     "block  2 [  20  21  22  23  24  25  26  27  28  29 ]\n"
     "block  3 [  30  31  32  33  34  35  36  37  38  39 ]\n"
     "block  4 [  40  41  42  43  44  45  46  47  48  49 ]\n"
     "block  5 [  50  51  52  53  54  55  56  57  58  59 ]\n"
     "block  6 [  60  61  62  63  64  65  66  67  68  69 ]\n"
     "block  7 [  70  71  72  73  74  75  76  77  78  79 ]\n"
     "block  8 [  80  81  82  83  84  85  86  87  88  89 ]\n"
     "block  9 [  90  91  92  93  94  95  96  97  98  99 ]\n"
     "block 10 [ 100 101 102 103 104 105 106 107 108 109 ]\n"
     "                                                 ^ tail_pos 9\n"},
};

// The instances are named with case_name over PictureCase.
INSTANTIATE_TEST_SUITE_P(Layouts, Picture, testing::ValuesIn(pictures), case_name<PictureCase>);

TEST(PictureOfATallQueue, FitsA24LineScreenAndCountsTheBlocksLeftOut) {
    Deque queue;
    // Pushing 10000 values at the back fills 1000 blocks. The 5 pushed at the front open one more,
    // for 1001 blocks numbered 0 to 1000. The default style keeps blocks 0 to 7 and 993 to 1000,
    // and 1001 - 16 = 985 blocks are left out. The last block holds 9990 to 9999, which puts
    // tail_pos at 9.
    apply_script(queue, "push_back 0..9999; push_front -5..-1");
    const std::string picture = draw_blocks(queue, PictureStyle{});
    EXPECT_LE(std::count(picture.begin(), picture.end(), '\n'), 23);
    EXPECT_NE(picture.find("... 985 blocks left out: 8 to 992\n"), std::string::npos) << picture;
    EXPECT_NE(picture.find("block 1000 [ 9990"), std::string::npos) << picture;
    EXPECT_NE(picture.find("^ tail_pos 9"), std::string::npos) << picture;
}

// One row of the FittedPicture table. It adds a width, block names and an optional marked slot to
// the Picture fields.
struct FittedCase {
    const char* what;
    const char* script;
    // The terminal's width; 0 for none.
    unsigned int width;
    std::vector<BlockName> names;
    // As the cases use it, a MarkedSlot gives the block index, the slot, and the label drawn after
    // the caret.
    std::optional<MarkedSlot> marked;
    // The most blocks drawn.
    unsigned int max_blocks;
    const char* picture;
};

void PrintTo(const FittedCase& c, std::ostream* out) { *out << c.what << ": " << c.script; }

class FittedPicture : public testing::TestWithParam<FittedCase> {};

TEST_P(FittedPicture, NamesTheBlocksMarksTheSlotAndFitsTheWidth) {
    Deque queue;
    apply_script(queue, GetParam().script);
    PictureStyle style;
    style.width = GetParam().width;
    style.max_blocks = GetParam().max_blocks;
    // The names and the mark go to draw_blocks along with the style.
    EXPECT_EQ("\n" + draw_blocks(queue, style, GetParam().names, GetParam().marked),
              std::string("\n") + GetParam().picture);
}

// At 40 columns each block takes two rows of five slots, and each mark goes under the row that
// holds its slot. Slot 5 of block 0 is on its second row, while slot 2 of block 3 is on its first.
// At 40 columns "^ tail_pos 9" under column 29 would end past the edge, so the label goes before
// the caret. A marked block inside a run of left-out blocks is drawn anyway, splitting the run in
// two.
const FittedCase fitted_pictures[] = {
    {"named blocks, a slot marked",
     five_blocks,
     0,
     {5, 3, 1, 2, 4},
     MarkedSlot{3, 2, "position 27"},
     16,
     "len 36, nblocks 5\n"
     "               0   1  2  3  4   5   6   7   8   9\n"
     "block 0 #5 [   .   .  .  .  . -14 -15 -16 -17 -18 ]\n"
     "                                ^ head_pos 5\n"
     "block 1 #3 [ -19 -20 -1 -2 -3  -4  -5  -6  -7  -8 ]\n"
     "block 2 #1 [   0   1  2  3  4   5   6   7   8   9 ]\n"
     "block 3 #2 [  10  11 12 13 14  20  21  22  23  24 ]\n"
     "                      ^ position 27\n"
     "block 4 #4 [  25   .  .  .  .   .   .   .   .   . ]\n"
     "               ^ tail_pos 0\n"},
    {"names that are not one per block are left out",
     "push_back 1..3",
     0,
     {1, 2},
     std::nullopt,
     16,
     "len 3, nblocks 1\n"
     "          0 1 2 3 4 5 6 7 8 9\n"
     "block 0 [ 1 2 3 . . . . . . . ]\n"
     "          ^ head_pos 0\n"
     "              ^ tail_pos 2\n"},
    {"40 columns: two rows of five slots, each mark under the row of its slot",
     five_blocks,
     40,
     {5, 3, 1, 2, 4},
     MarkedSlot{3, 2, "position 27"},
     16,
     "len 36, nblocks 5\n"
     "               0   1   2   3   4\n"
     "               5   6   7   8   9\n"
     "block 0 #5 [   .   .   .   .   .\n"
     "             -14 -15 -16 -17 -18 ]\n"
     "               ^ head_pos 5\n"
     "block 1 #3 [ -19 -20  -1  -2  -3\n"
     "              -4  -5  -6  -7  -8 ]\n"
     "block 2 #1 [   0   1   2   3   4\n"
     "               5   6   7   8   9 ]\n"
     "block 3 #2 [  10  11  12  13  14\n"
     "                       ^ position 27\n"
     "              20  21  22  23  24 ]\n"
     "block 4 #4 [  25   .   .   .   .\n"
     "               ^ tail_pos 0\n"
     "               .   .   .   .   . ]\n"},
    {"a line that fits is drawn whole; a mark that would not fit goes before its caret",
     "push_back 1..10",
     40,
     {},
     std::nullopt,
     16,
     "len 10, nblocks 1\n"
     "          0 1 2 3 4 5 6 7 8  9\n"
     "block 0 [ 1 2 3 4 5 6 7 8 9 10 ]\n"
     "          ^ head_pos 0\n"
     "                  tail_pos 9 ^\n"},
    {"a window too narrow for the indent of the blocks left out: that line starts at the edge",
     "push_back 0..299",
     40,
     {},
     std::nullopt,
     4,
     "len 300, nblocks 30\n"
     "             0   1   2   3   4\n"
     "             5   6   7   8   9\n"
     "block  0 [   0   1   2   3   4\n"
     "             ^ head_pos 0\n"
     "             5   6   7   8   9 ]\n"
     "block  1 [  10  11  12  13  14\n"
     "            15  16  17  18  19 ]\n"
     "... 26 blocks left out: 2 to 27\n"
     "block 28 [ 280 281 282 283 284\n"
     "           285 286 287 288 289 ]\n"
     "block 29 [ 290 291 292 293 294\n"
     "           295 296 297 298 299 ]\n"
     "                  tail_pos 9 ^\n"},
    {"a marked block among those left out is drawn",
     "push_back 0..299",
     0,
     {},
     MarkedSlot{15, 3, "position 153"},
     4,
     "len 300, nblocks 30\n"
     "             0   1   2   3   4   5   6   7   8   9\n"
     "block  0 [   0   1   2   3   4   5   6   7   8   9 ]\n"
     "             ^ head_pos 0\n"
     "           ... 14 blocks left out: 1 to 14\n"
     "block 15 [ 150 151 152 153 154 155 156 157 158 159 ]\n"
     "                         ^ position 153\n"
     "           ... 13 blocks left out: 16 to 28\n"
     "block 29 [ 290 291 292 293 294 295 296 297 298 299 ]\n"
     "                                                 ^ tail_pos 9\n"},
};

// The instances are named with case_name over FittedCase.
INSTANTIATE_TEST_SUITE_P(Layouts, FittedPicture, testing::ValuesIn(fitted_pictures), case_name<FittedCase>);

// The element whose last character is at `column` of a row, or "" when no
// element ends there.
std::string element_ending_at(const std::string& row, std::size_t column) {
    // Returns "" when the column is past the row, falls on a blank, or is followed by a non-blank;
    // in that last case it is not the element's last character.
    if (column >= row.size() || row[column] == ' ' || (column + 1 < row.size() && row[column + 1] != ' ')) {
        return "";
    }
    // If the element has no blank before it, rfind returns npos. npos + 1 wraps to 0, so the
    // element then starts the row. In "block 0 [ 1 2", column 10 gives "1".
    const std::size_t start = row.rfind(' ', column) + 1;
    return row.substr(start, column + 1 - start);
}

// Checks every mark of the picture: the caret stands under the last
// character of the element it marks, in the nearest row above that is not
// a mark.
void expect_marks_under_their_elements(const std::string& picture, const Deque& queue) {
    // `row` keeps the latest line without a caret, which is the slot row that any caret lines
    // below it point into.
    std::istringstream lines(picture);
    std::string line;
    std::string row;
    int marks = 0;
    while (std::getline(lines, line)) {
        const std::size_t caret = line.find('^');
        if (caret == std::string::npos) {
            row = line;
            continue;
        }
        ++marks;
        // A mark is the front's when its line names head_pos and the back's otherwise. A caret
        // placed after its label is still found by find('^').
        const bool head = line.find("head_pos") != std::string::npos;
        const int value = head ? queue.front() : queue.back();
        EXPECT_EQ(element_ending_at(row, caret), std::to_string(value)) << line << "\n" << picture;
    }
    // Only the head and tail marks are expected, so this check fits pictures drawn without a
    // marked slot.
    EXPECT_EQ(marks, 2) << picture;
}

TEST(PictureOnATerminal, KeepsEveryLineWithinTheWidthAndEveryMarkUnderItsSlot) {
    const char* const layouts[] = {five_blocks,
                                   "push_back 1..10",
                                   "push_back 1..3; push_front -2147483648; pop_back 2",
                                   "push_back 0..64; pop_front 4",
                                   "push_front -100000..-99980; push_back 7"};
    for (const char* const layout : layouts) {
        Deque queue;
        apply_script(queue, layout);
        // One name per block, counting up from 9. In the multi-block layouts the names reach two
        // digits, and the name column must widen without moving the carets.
        std::vector<BlockName> names(queue.block_views().size());
        std::iota(names.begin(), names.end(), 9);
        for (unsigned int width = 30; width <= 90; ++width) {
            SCOPED_TRACE(std::string(layout) + ", width " + std::to_string(width));
            PictureStyle style;
            style.width = width;
            const std::string picture = draw_blocks(queue, style, names);
            std::istringstream lines(picture);
            std::string line;
            while (std::getline(lines, line)) {
                EXPECT_LE(line.size(), width) << line << "\n" << picture;
            }
            expect_marks_under_their_elements(picture, queue);
            // Stops at the first width that fails, instead of repeating the failure for every
            // width and layout after it.
            if (HasFailure()) {
                return;
            }
        }
    }
}

// A picture cut to the terminal's height must leave `spare` lines free.
TEST(PictureOnATerminal, LeavesRoomForTheCommandAndItsNarrationOnAShortTerminal) {
    Deque queue;
    apply_script(queue, "push_back 0..9999; push_front -5..-1");
    // The typed command, four lines of narration and the next prompt.
    constexpr unsigned int spare = 6;
    for (unsigned int width : {0U, 40U}) {
        for (unsigned int height = 16; height <= 60; ++height) {
            SCOPED_TRACE("width " + std::to_string(width) + ", height " + std::to_string(height));
            PictureStyle style;
            style.width = width;
            style.height = height;
            style.spare_lines = spare;
            const std::string picture = draw_blocks(queue, style);
            const auto lines = static_cast<unsigned int>(std::count(picture.begin(), picture.end(), '\n'));
            // The picture plus the spare lines must fit in the height.
            EXPECT_LE(lines + spare, height) << picture;
            // No more than a block's rows short of filling it, up to max_blocks.
            EXPECT_GT(lines + spare + 2 * (width == 0 ? 1 : 2), std::min(height, 27U)) << picture;
            expect_marks_under_their_elements(picture, queue);
        }
    }
}

std::string without_escape_codes(const std::string& text) {
    // Removes ANSI select-graphic sequences: ESC, '[', digits and ';', then 'm'.
    return std::regex_replace(text, std::regex("\x1b\\[[0-9;]*m"), "");
}

TEST(PictureInColour, IsThePlainPictureWithFreeSlotsDimmedAndMarksInCyan) {
    Deque queue;
    apply_script(queue, five_blocks);
    PictureStyle style;
    const std::string plain = draw_blocks(queue, style);
    style.colour = true;
    const std::string coloured = draw_blocks(queue, style);
    // Colour only adds escape codes; taking them out must give the plain picture character for
    // character.
    EXPECT_EQ(without_escape_codes(coloured), plain);
    // A free slot is dimmed with code 2 together with its padding, then reset with code 0. Marks
    // are drawn in cyan, code 36.
    EXPECT_NE(coloured.find("block 4 [  25 \x1b[2m  .\x1b[0m"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("\x1b[36m^ head_pos 5\x1b[0m\n"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("\x1b[36m^ tail_pos 0\x1b[0m\n"), std::string::npos) << coloured;
    // The plain picture has no escape character anywhere.
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);
}

}  // namespace
