// locate P: the queue's arithmetic worked through for a position, checked
// against the worked example of the report's first queue and against where
// operator[] finds the element, on many layouts; and bad positions refused
// as `at` refuses them.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <sstream>

#include "explore/locate.h"
#include "explore/session.h"
#include "tests/support/case_name.h"
#include "tests/support/deque_model.h"
#include "tests/support/script_check.h"
#include "tests/support/test_seeds.h"

using namespace deque_test;
using namespace explore;

namespace {

// One row of the Locate table: the queue that the script in `layout` builds, an index into it from
// the front, and the whole text that locate_text must return for that index.
struct LocateCase {
    const char* what;
    // A script for apply_script whose lines are separated by ';', as in "push_back 0..6; pop_front
    // 3".
    const char* layout;
    unsigned int position;
    std::string text;
};

// Lets gtest name a failing case by its description instead of dumping the struct's bytes.
void PrintTo(const LocateCase& c, std::ostream* out) { *out << c.what; }

class Locate : public testing::TestWithParam<LocateCase> {};

TEST_P(Locate, WorksThroughTheArithmeticWithItsValues) {
    Deque queue;
    apply_script(queue, GetParam().layout);
    // The leading "\n" on both sides makes a failure print each multi-line text from the start of
    // a line, so the columns of the two texts line up.
    EXPECT_EQ("\n" + locate_text(queue, GetParam().position), "\n" + GetParam().text);
}

// Each case traces the arithmetic. For position 5 with head_pos 5, len_in_head is 10 - 5 = 5, and
// 5 < 5 is false. So block_no = (5 - 5) div 10 + 1 = 1 and the slot is 0. The last case has one
// block, so len_in_head counts to tail_pos instead: 6 - 3 + 1 = 4.
const LocateCase locate_cases[] = {
    {"in the first block, its last slot",
     five_blocks,
     4,
     "num = 4, head_pos = 5, tail_pos = 0, nblocks = 5\n"
     "len_in_head = 10 - head_pos = 10 - 5 = 5\n"
     "in_first_block = num < len_in_head = 4 < 5 = true\n"
     "block_no (num in the first block) = 0\n"
     "pos_in_block = num + head_pos = 4 + 5 = 9\n"
     "operator[] steps over no block: the first block holds the element\n"
     "position 4 holds -18: block 0, slot 9\n"},
    {"the first position past the first block",
     five_blocks,
     5,
     "num = 5, head_pos = 5, tail_pos = 0, nblocks = 5\n"
     "len_in_head = 10 - head_pos = 10 - 5 = 5\n"
     "in_first_block = num < len_in_head = 5 < 5 = false\n"
     "block_no = (num - len_in_head) div 10 + 1 = (5 - 5) div 10 + 1 = 1\n"
     "pos_in_block = (num - len_in_head) mod 10 = (5 - 5) mod 10 = 0\n"
     "operator[] steps over 1 block from the first, to block 1\n"
     "position 5 holds -19: block 1, slot 0\n"},
    {"in a middle block",
     five_blocks,
     27,
     "num = 27, head_pos = 5, tail_pos = 0, nblocks = 5\n"
     "len_in_head = 10 - head_pos = 10 - 5 = 5\n"
     "in_first_block = num < len_in_head = 27 < 5 = false\n"
     "block_no = (num - len_in_head) div 10 + 1 = (27 - 5) div 10 + 1 = 3\n"
     "pos_in_block = (num - len_in_head) mod 10 = (27 - 5) mod 10 = 2\n"
     "operator[] steps over 3 blocks from the first, to block 3\n"
     "position 27 holds 12: block 3, slot 2\n"},
    {"in the only block, which the back ends",
     "push_back 0..6; pop_front 3",
     2,
     "num = 2, head_pos = 3, tail_pos = 6, nblocks = 1\n"
     "len_in_head = tail_pos - head_pos + 1 = 6 - 3 + 1 = 4\n"
     "in_first_block = num < len_in_head = 2 < 4 = true\n"
     "block_no (num in the first block) = 0\n"
     "pos_in_block = num + head_pos = 2 + 3 = 5\n"
     "operator[] steps over no block: the first block holds the element\n"
     "position 2 holds 5: block 0, slot 5\n"},
};

INSTANTIATE_TEST_SUITE_P(Positions, Locate, testing::ValuesIn(locate_cases), case_name<LocateCase>);

// At width 45 a formula and its values no longer fit on one line. "in_first_block = num <
// len_in_head = 27 < 5 = false" is 51 characters, so the values go on the next line under the
// first "=", at column 15. The opening field line is 49 characters and breaks between words.
TEST(LocateText, BreaksALineBetweenTheFormulaAndItsValuesToFitTheWidth) {
    Deque queue;
    apply_script(queue, five_blocks);
    EXPECT_EQ("\n" + locate_text(queue, 27, 45),
              "\n"
              "num = 27, head_pos = 5, tail_pos = 0,\n"
              "nblocks = 5\n"
              "len_in_head = 10 - head_pos = 10 - 5 = 5\n"
              "in_first_block = num < len_in_head\n"
              "               = 27 < 5 = false\n"
              "block_no = (num - len_in_head) div 10 + 1\n"
              "         = (27 - 5) div 10 + 1 = 3\n"
              "pos_in_block = (num - len_in_head) mod 10\n"
              "             = (27 - 5) mod 10 = 2\n"
              "operator[] steps over 3 blocks from the\n"
              "first, to block 3\n"
              "position 27 holds 12: block 3, slot 2\n");
    // Where the values do not fit under the first "=", a little in.
    EXPECT_NE(locate_text(queue, 27, 40)
                  .find("block_no\n"
                        "  = (num - len_in_head) div 10 + 1\n"
                        "  = (27 - 5) div 10 + 1 = 3\n"),
              std::string::npos);
}

// The words, whatever the blanks and line breaks between them.
std::string words_of(const std::string& text) {
    // Extraction with >> skips every run of blanks and newlines. Two texts that differ only in
    // where their lines break therefore give the same string, with each word followed by one
    // space.
    std::istringstream words(text);
    std::string word;
    std::string joined;
    while (words >> word) {
        joined += word + " ";
    }
    return joined;
}

// For each position in two layouts and each width from 20 to 90, three things must hold. No line
// may pass the width. The fitted text must keep the words of the unfitted text in order. From
// width 70 up, the text must not change at all.
TEST(LocateText, KeepsEveryLineWithinTheWidthAndEveryWordWhole) {
    Deque queue;
    apply_script(queue, "push_back 0..6; pop_front 3");
    Deque five;
    apply_script(five, five_blocks);
    for (const Deque* const layout : {&queue, &five}) {
        for (unsigned int position = 0; position < layout->size(); ++position) {
            const std::string whole = locate_text(*layout, position);
            for (unsigned int width = 20; width <= 90; ++width) {
                SCOPED_TRACE("locate " + std::to_string(position) + ", width " + std::to_string(width));
                const std::string fitted = locate_text(*layout, position, width);
                std::istringstream lines(fitted);
                std::string line;
                while (std::getline(lines, line)) {
                    // Printing the whole fitted text shows which line ran over.
                    EXPECT_LE(line.size(), width) << fitted;
                }
                EXPECT_EQ(words_of(fitted), words_of(whole));
                if (width >= 70) {
                    EXPECT_EQ(fitted, whole);
                }
            }
        }
    }
}

// `locate` writes locate_text's arithmetic and then the picture that `show` draws, with one more
// caret. That caret stands under block 3, slot 2, the slot that the arithmetic names for position
// 27.
TEST(LocateCommand, PrintsTheArithmeticThenThePictureWithTheSlotMarked) {
    ExploreSession session;
    // ASSERT rather than EXPECT, because the line compared below means nothing if the layout was
    // not built.
    ASSERT_TRUE(apply_script_lines(session, five_blocks));
    const LineOutput run = run_line(session, "locate 27");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              locate_text(session.queue(), 27) +
                  "len 36, nblocks 5\n"
                  "            0   1  2  3  4   5   6   7   8   9\n"
                  "block 0 [   .   .  .  .  . -14 -15 -16 -17 -18 ]\n"
                  "                             ^ head_pos 5\n"
                  "block 1 [ -19 -20 -1 -2 -3  -4  -5  -6  -7  -8 ]\n"
                  "block 2 [   0   1  2  3  4   5   6   7   8   9 ]\n"
                  "block 3 [  10  11 12 13 14  20  21  22  23  24 ]\n"
                  "                   ^ position 27\n"
                  "block 4 [  25   .  .  .  .   .   .   .   .   . ]\n"
                  "            ^ tail_pos 0\n");
}

// The element's address through the block view of the block the text
// names, at the slot it names: the text ends "...: block B, slot S\n". Read
// without std::regex, which in a coverage build is slow enough to take most
// of the random test's time.
const int* address_named_by(const Deque& queue, const std::string& text) {
    // The last ": block " is the one that begins the final "block B, slot S" clause.
    const std::string marker = ": block ";
    const std::size_t at = text.rfind(marker);
    // If the marker is missing, the stream is empty, so the extraction below fails and reports the
    // text.
    std::istringstream where(at == std::string::npos ? std::string() : text.substr(at + marker.size()));
    unsigned long block = 0;
    unsigned long slot = 0;
    char comma = 0;
    std::string slot_word;
    // Reads B, then one character that must be ',', then the word "slot", then S. The text must
    // end with a newline and have nothing after it.
    if (!(where >> block >> comma >> slot_word >> slot) || comma != ',' || slot_word != "slot" || where.get() != '\n' ||
        where.peek() != std::char_traits<char>::eof()) {
        ADD_FAILURE() << "no block and slot at the end of:\n" << text;
        // A null pointer can never equal an element's address, so the caller's comparison fails as
        // well.
        return nullptr;
    }
    unsigned long index = 0;
    // Walks the block views in order to reach view number B. It returns the address of that view's
    // slot S, so the caller can compare it with &queue[position]. That shows locate names the same
    // memory that operator[] reaches.
    for (const DequeBlockView view : queue.block_views()) {
        if (index++ == block) {
            EXPECT_TRUE(view.holds_element(slot)) << text;
            return &view.block.data[slot];
        }
    }
    // B is at or past the number of blocks the queue has.
    ADD_FAILURE() << "the queue has no block " << block << ":\n" << text;
    return nullptr;
}

TEST(LocateText, NamesTheBlockAndSlotWhereOperatorIndexFindsTheElementOnRandomLayouts) {
    for (const unsigned int seed : seeds()) {
        SCOPED_TRACE("DEQUE_TEST_SEED=" + std::to_string(seed));
        std::mt19937 random(seed);
        // Stops a seed's loop at its first failure, so one broken layout does not repeat its
        // failure 300 times.
        for (int layout = 0; layout < 300 && !HasFailure(); ++layout) {
            // Up to 70 elements, pushed at random ends, then some popped at
            // random ends: every head_pos and tail_pos, one block to eight.
            Deque queue;
            // Between 1 and 70 values are pushed, each value being its push order. At most pushes
            // - 1 are then popped, so the queue is never empty and every layout has a position to
            // locate.
            const unsigned int pushes = 1 + random() % 70;
            for (unsigned int value = 0; value < pushes; ++value) {
                random() % 2 == 0 ? queue.push_back(static_cast<int>(value))
                                  : queue.push_front(static_cast<int>(value));
            }
            for (unsigned int pops = random() % pushes; pops > 0; --pops) {
                random() % 2 == 0 ? queue.pop_back() : queue.pop_front();
            }
            // Any failure below prints the layout it came from.
            SCOPED_TRACE(listing_of(queue));
            for (unsigned int position = 0; position < queue.size(); ++position) {
                const std::string text = locate_text(queue, position);
                EXPECT_EQ(address_named_by(queue, text), &queue[static_cast<int>(position)]) << text;
                // The text must also name the value that operator[] returns at that position, as
                // "holds V:".
                EXPECT_NE(text.find("holds " + std::to_string(queue[static_cast<int>(position)]) + ":"),
                          std::string::npos);
            }
        }
    }
}

TEST(LocateCommand, RefusesEveryBadPositionAsAtRefusesIt) {
    // With 12 elements the indices run from 0 to 11, so 12 and 13 are one and two past the end.
    // The long number overflows any integer, and the rest are negative, not a number, fractional,
    // empty, or two words. After "size" the queue is empty, so every position is bad there too.
    const char* const positions[] = {"12", "13", "99999999999999999999999", "-1", "x", "1.5", "", "1 2"};
    for (const std::string& before : {std::string("push_back 1..12"), std::string("size")}) {
        for (const std::string position : positions) {
            SCOPED_TRACE(testing::Message() << before << "; " << position);
            ExploreSession at_session;
            ExploreSession locate_session;
            run_line(at_session, before);
            run_line(locate_session, before);
            const std::string at_error = run_line(at_session, "at " + position).err;
            const LineOutput located = run_line(locate_session, "locate " + position);
            EXPECT_EQ(located.out, "");
            // This makes sure the comparison is against a real refusal. An empty message would
            // match an empty expected one.
            EXPECT_FALSE(at_error.empty());
            // The same message, with the command's name where at names itself.
            const std::string expected =
                std::regex_replace(std::regex_replace(at_error, std::regex("^line 2: at"), "line 2: locate"),
                                   std::regex(": at takes"),
                                   ": locate takes");
            EXPECT_EQ(located.err, expected);
        }
    }
}

}  // namespace
