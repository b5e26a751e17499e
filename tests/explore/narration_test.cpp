// What the session tells after a change: the blocks opened and released, at
// which end, and the queue's fields before and after; and the names that
// let a block be followed across changes.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <regex>
#include <set>

#include "explore/fields.h"
#include "explore/session.h"
#include "tests/support/case_name.h"
#include "tests/support/deque_model.h"
#include "tests/support/script_check.h"
#include "tests/support/test_seeds.h"

using namespace deque_test;
using namespace explore;

namespace {

// These settings make the session follow each change with a picture. The default width 0 is what
// the tables below use for lines that never break.
SessionSettings narrating(unsigned int width = 0) {
    SessionSettings settings;
    settings.picture_after_change = true;
    settings.picture.width = width;
    return settings;
}

// Hands the session each line of `lines`, which are separated by ';', up to
// the first that fails, and says which one that is.
testing::AssertionResult handle_all(ExploreSession& session, const std::string& lines) {
    // Splits `lines` on ';' only, so blanks around a ';' stay part of the line. An empty string
    // runs nothing and succeeds. On failure the line and its error go into the AssertionResult,
    // and ASSERT_TRUE prints them.
    std::istringstream each(lines);
    std::string line;
    while (std::getline(each, line, ';')) {
        const std::string error = run_line(session, line).err;
        if (!error.empty()) {
            return testing::AssertionFailure() << line << " failed: " << error;
        }
    }
    return testing::AssertionSuccess();
}

// What a line's output tells before the picture, which starts with a line
// such as "len 36, nblocks 5".
std::string narration_of(const std::string& out) {
    // The pattern needs a newline before "len". A narration line such as "len 5 -> 6," never
    // matches, because the arrow breaks the pattern.
    static const std::regex picture_start("\nlen [0-9]+, nblocks [0-9]+\n");
    std::smatch match;
    // Keeps everything up to and including the newline before the picture's first line. For "no
    // block...\nhead_pos ...\nlen 33, nblocks 5\n..." it returns the first two lines. With no
    // picture, it returns the whole output.
    return std::regex_search(out, match, picture_start) ? out.substr(0, match.position(0) + 1) : out;
}

// One row of the Narration table. `narration` is exactly the text that comes before the picture.
struct NarrationCase {
    const char* what;
    // Lines run first, separated by ';'.
    std::string before;
    std::string command;
    std::string narration;
};

// Prints a case by its description only.
void PrintTo(const NarrationCase& c, std::ostream* out) { *out << c.what; }

class Narration : public testing::TestWithParam<NarrationCase> {};

// The narration is followed by the picture of the queue as it is now,
// which `show` then draws again (its text is written out in the tests
// below and in picture_test.cpp).
TEST_P(Narration, TellsEachBlockOpenedOrReleasedAtItsEndAndTheFieldsBeforeAndAfter) {
    ExploreSession session(narrating());
    ASSERT_TRUE(handle_all(session, GetParam().before));
    const LineOutput run = run_line(session, GetParam().command);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(narration_of(run.out), GetParam().narration) << run.out;
    // The cut works only because the check above found the narration to be exactly the prefix.
    // What is left must equal what `show` draws right after, so the picture shows the queue as it
    // is after the change.
    EXPECT_EQ(run.out.substr(GetParam().narration.size()), run_line(session, "show").out);
}

// One row of the NarratedPicture table, compared against everything the command wrote.
struct NarratedChange {
    const char* what;
    // Lines run first, separated by ';'.
    std::string before;
    std::string command;
    // All that the command prints: the narration, then the picture with
    // the blocks named.
    std::string out;
};

void PrintTo(const NarratedChange& c, std::ostream* out) { *out << c.what; }

class NarratedPicture : public testing::TestWithParam<NarratedChange> {};

TEST_P(NarratedPicture, FollowsTheNarrationWithTheBlocksNamed) {
    ExploreSession session(narrating());
    ASSERT_TRUE(handle_all(session, GetParam().before));
    const LineOutput run = run_line(session, GetParam().command);
    EXPECT_EQ(run.err, "");
    // The leading "\n" lines up both texts when gtest prints them on a failure.
    EXPECT_EQ("\n" + run.out, "\n" + GetParam().out);
}

// Names follow the order in which blocks were opened, not their place in the queue. In five_blocks
// the middle block was opened first, so the blocks read #5, #3, #1, #2, #4 from front to back. A
// push_back of 10 into a full block 0..9 opens #2 and moves tail_pos from 9 to 0 in it.
const NarratedChange narrated_changes[] = {
    {"the first push, at the front",
     "",
     "push_front 7",
     "opened block #1 at the front\n"
     "head_pos 0 -> 9, tail_pos 9 -> 9, len 0 -> 1, nblocks 0 -> 1\n"
     "len 1, nblocks 1\n"
     "             0 1 2 3 4 5 6 7 8 9\n"
     "block 0 #1 [ . . . . . . . . . 7 ]\n"
     "                               ^ head_pos 9\n"
     "                               ^ tail_pos 9\n"},
    {"a block opened at the back",
     "push_back 0..9",
     "push_back 10",
     "opened block #2 at the back\n"
     "head_pos 0 -> 0, tail_pos 9 -> 0, len 10 -> 11, nblocks 1 -> 2\n"
     "len 11, nblocks 2\n"
     "              0 1 2 3 4 5 6 7 8 9\n"
     "block 0 #1 [  0 1 2 3 4 5 6 7 8 9 ]\n"
     "              ^ head_pos 0\n"
     "block 1 #2 [ 10 . . . . . . . . . ]\n"
     "              ^ tail_pos 0\n"},
    {"five blocks named in the order they were opened",
     five_blocks,
     "pop_front 3",
     "no block opened or released\n"
     "head_pos 5 -> 8, tail_pos 0 -> 0, len 36 -> 33, nblocks 5 -> 5\n"
     "len 33, nblocks 5\n"
     "               0   1  2  3  4  5  6  7   8   9\n"
     "block 0 #5 [   .   .  .  .  .  .  .  . -17 -18 ]\n"
     "                                         ^ head_pos 8\n"
     "block 1 #3 [ -19 -20 -1 -2 -3 -4 -5 -6  -7  -8 ]\n"
     "block 2 #1 [   0   1  2  3  4  5  6  7   8   9 ]\n"
     "block 3 #2 [  10  11 12 13 14 20 21 22  23  24 ]\n"
     "block 4 #4 [  25   .  .  .  .  .  .  .   .   . ]\n"
     "               ^ tail_pos 0\n"},
    {"a name taken after clear",
     "push_back 1..12;clear",
     "push_front 1",
     "opened block #3 at the front\n"
     "head_pos 0 -> 9, tail_pos 9 -> 9, len 0 -> 1, nblocks 0 -> 1\n"
     "len 1, nblocks 1\n"
     "             0 1 2 3 4 5 6 7 8 9\n"
     "block 0 #3 [ . . . . . . . . . 1 ]\n"
     "                               ^ head_pos 9\n"
     "                               ^ tail_pos 9\n"},
};

// The instances are named with case_name over NarratedChange.
INSTANTIATE_TEST_SUITE_P(Changes, NarratedPicture, testing::ValuesIn(narrated_changes), case_name<NarratedChange>);

// Said after the fields when a change leaves the queue empty.
const std::string emptied = "the queue is empty: head_pos 0 and tail_pos 9 are a new queue's values\n";

// Worked case, "pop_front 25" on five_blocks. The first block holds 5 elements (slots 5 to 9) and
// the next two hold 10 each, so exactly 25 are removed. That releases #5, #3 and #1, and head_pos
// ends at slot 0 of the block after them. When more than a few blocks open, only the first two and
// the last are named, as in the case that opens 7.
const NarrationCase narrations[] = {
    {"first push, at the front",
     "",
     "push_front 7",
     "opened block #1 at the front\nhead_pos 0 -> 9, tail_pos 9 -> 9, len 0 -> 1, nblocks 0 -> 1\n"},
    {"open at the front on a full first block",
     "push_back 0..9",
     "push_front -1",
     "opened block #2 at the front\nhead_pos 0 -> 9, tail_pos 9 -> 9, len 10 -> 11, nblocks 1 -> 2\n"},
    {"open at the back",
     "push_back 0..9",
     "push_back 10",
     "opened block #2 at the back\nhead_pos 0 -> 0, tail_pos 9 -> 0, len 10 -> 11, nblocks 1 -> 2\n"},
    {"a push within the end block opens none",
     five_blocks,
     "push_front 1",
     "no block opened or released\nhead_pos 5 -> 4, tail_pos 0 -> 0, len 36 -> 37, nblocks 5 -> 5\n"},
    {"release at the front that empties the first block",
     five_blocks,
     "pop_front 5",
     "released block #5 at the front\nhead_pos 5 -> 0, tail_pos 0 -> 0, len 36 -> 31, nblocks 5 -> 4\n"},
    {"release at the back",
     five_blocks,
     "pop_back",
     "released block #4 at the back\nhead_pos 5 -> 5, tail_pos 0 -> 9, len 36 -> 35, nblocks 5 -> 4\n"},
    {"releases at the front, in the order they happen",
     five_blocks,
     "pop_front 25",
     "released 3 blocks at the front: #5, #3, #1\nhead_pos 5 -> 0, tail_pos 0 -> 0, len 36 -> 11, nblocks 5 -> 2\n"},
    {"a pop that empties the queue from the front",
     "push_back 0..24",
     "pop_front 25",
     "released 3 blocks at the front: #1, #2, #3\nhead_pos 0 -> 0, tail_pos 4 -> 9, len 25 -> 0, nblocks 3 -> 0\n" +
         emptied},
    {"a pop that empties the queue from the back",
     "push_back 0..24",
     "pop_back 25",
     "released 3 blocks at the back: #3, #2, #1\nhead_pos 0 -> 0, tail_pos 4 -> 9, len 25 -> 0, nblocks 3 -> 0\n" +
         emptied},
    {"a pop that empties a queue of one element",
     "push_front 7",
     "pop_back",
     "released block #1 at the back\nhead_pos 9 -> 0, tail_pos 9 -> 9, len 1 -> 0, nblocks 1 -> 0\n" + emptied},
    {"clear",
     five_blocks,
     "clear",
     "clear released 5 blocks: #5, #3, #1, #2, #4\nhead_pos 5 -> 0, tail_pos 0 -> 9, len 36 -> 0, nblocks 5 -> 0\n" +
         emptied},
    {"a multi-value push that opens several blocks at the front",
     "push_back 0",
     "push_front 1..25",
     "opened 3 blocks at the front: #2, #3, #4\nhead_pos 0 -> 5, tail_pos 0 -> 0, len 1 -> 26, nblocks 1 -> 4\n"},
    {"many blocks opened: the first two and the last named",
     "",
     "push_back 1..70",
     "opened 7 blocks at the back: #1, #2, ..., #7\nhead_pos 0 -> 0, tail_pos 9 -> 9, len 0 -> 70, nblocks 0 -> 7\n"},
    {"a pop within the front block releases none",
     five_blocks,
     "pop_front 3",
     "no block opened or released\nhead_pos 5 -> 8, tail_pos 0 -> 0, len 36 -> 33, nblocks 5 -> 5\n"},
    {"a pop within the back block releases none",
     "push_back 0..14",
     "pop_back 2",
     "no block opened or released\nhead_pos 0 -> 0, tail_pos 4 -> 2, len 15 -> 13, nblocks 2 -> 2\n"},
    {"a push that fills the back block opens none",
     "push_back 0..4",
     "push_back 5..9",
     "no block opened or released\nhead_pos 0 -> 0, tail_pos 4 -> 9, len 5 -> 10, nblocks 1 -> 1\n"},
    {"names keep counting after clear",
     "push_back 1..12;clear",
     "push_front 1",
     "opened block #3 at the front\nhead_pos 0 -> 9, tail_pos 9 -> 9, len 0 -> 1, nblocks 0 -> 1\n"},
    {"names keep counting after pops empty the queue",
     "push_back 1;pop_back",
     "push_back 2",
     "opened block #2 at the back\nhead_pos 0 -> 0, tail_pos 9 -> 0, len 0 -> 1, nblocks 0 -> 1\n"},
};

// The instances are named with case_name over NarrationCase.
INSTANTIATE_TEST_SUITE_P(Changes, Narration, testing::ValuesIn(narrations), case_name<NarrationCase>);

// block_names() lists names in queue order. pop_front 5 empties the first block (#5) and pop_back
// empties the last (#4). Block #2 is then full, so push_back 1..11 needs two new blocks, one
// holding 10 values and one holding 1. They become #6 and #7, the next names after the five
// already given.
TEST(BlockNames, StayWithTheirBlocksAcrossReleasesAtEitherEnd) {
    ExploreSession session(narrating());
    ASSERT_TRUE(apply_script_lines(session, five_blocks));
    EXPECT_EQ(session.block_names(), (std::vector<BlockName>{5, 3, 1, 2, 4}));
    ASSERT_TRUE(handle_all(session, "pop_front 5"));
    EXPECT_EQ(session.block_names(), (std::vector<BlockName>{3, 1, 2, 4}));
    // Under narration, pop_back's own output holds the picture with the names, and the two lines
    // after next look for them there.
    const std::string picture = run_line(session, "pop_back").out;
    EXPECT_EQ(session.block_names(), (std::vector<BlockName>{3, 1, 2}));
    EXPECT_NE(picture.find("block 0 #3 [ -19"), std::string::npos) << picture;
    EXPECT_NE(picture.find("block 2 #2 [  10"), std::string::npos) << picture;
    ASSERT_TRUE(handle_all(session, "push_back 1..11"));
    EXPECT_EQ(session.block_names(), (std::vector<BlockName>{3, 1, 2, 6, 7}));
}

// With default settings no names are kept, and the picture has no "#N" column: its rows begin
// "block 0 [".
TEST(BlockNames, AreNotKeptWhereTheSessionDoesNotNarrate) {
    ExploreSession session;
    ASSERT_TRUE(apply_script_lines(session, five_blocks));
    EXPECT_TRUE(session.block_names().empty());
    EXPECT_EQ("\n" + run_line(session, "show").out,
              "\n"
              "len 36, nblocks 5\n"
              "            0   1  2  3  4   5   6   7   8   9\n"
              "block 0 [   .   .  .  .  . -14 -15 -16 -17 -18 ]\n"
              "                             ^ head_pos 5\n"
              "block 1 [ -19 -20 -1 -2 -3  -4  -5  -6  -7  -8 ]\n"
              "block 2 [   0   1  2  3  4   5   6   7   8   9 ]\n"
              "block 3 [  10  11 12 13 14  20  21  22  23  24 ]\n"
              "block 4 [  25   .  .  .  .   .   .   .   .   . ]\n"
              "            ^ tail_pos 0\n");
}

// One row of the NarrowNarration table. `width` goes to narrating(), and `narration` is the output
// up to the picture.
struct NarrowCase {
    const char* what;
    // Lines run first, separated by ';'.
    std::string before;
    std::string command;
    unsigned int width;
    // Everything the command prints before the picture, if any.
    std::string narration;
};

void PrintTo(const NarrowCase& c, std::ostream* out) { *out << c.what; }

class NarrowNarration : public testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowNarration, BreaksItsLinesBetweenWordsToFitTheWidth) {
    const NarrowCase& c = GetParam();
    // The session breaks its narration to the width set here.
    ExploreSession session(narrating(c.width));
    ASSERT_TRUE(handle_all(session, c.before));
    const LineOutput run = run_line(session, c.command);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(narration_of(run.out), c.narration);
}

// At width 24, "no block opened or released" (27 characters) breaks before "released". The field
// line breaks after each "x -> y," group that would not fit with the next one. "pop_front 0" tells
// that nothing changed instead of giving blocks and fields.
const NarrowCase narrow_narrations[] = {
    {"many blocks opened",
     "",
     "push_back 1..70",
     40,
     "opened 7 blocks at the back: #1, #2,\n"
     "..., #7\n"
     "head_pos 0 -> 0, tail_pos 9 -> 9,\n"
     "len 0 -> 70, nblocks 0 -> 7\n"},
    {"no block opened or released",
     "push_back 1..5",
     "push_back 6",
     24,
     "no block opened or\n"
     "released\n"
     "head_pos 0 -> 0,\n"
     "tail_pos 4 -> 5,\n"
     "len 5 -> 6,\n"
     "nblocks 1 -> 1\n"},
    {"the queue emptied",
     "push_back 1..5",
     "clear",
     40,
     "clear released block #1\n"
     "head_pos 0 -> 0, tail_pos 4 -> 9,\n"
     "len 5 -> 0, nblocks 1 -> 0\n"
     "the queue is empty: head_pos 0 and\n"
     "tail_pos 9 are a new queue's values\n"},
    {"nothing changed",
     "",
     "pop_front 0",
     30,
     "nothing changed: a pop of 0\n"
     "elements removes none\n"},
};

// The instances are named with case_name over NarrowCase.
INSTANTIATE_TEST_SUITE_P(Widths, NarrowNarration, testing::ValuesIn(narrow_narrations), case_name<NarrowCase>);

// The fields as the block views show them, read by walking every block.
QueueFields fields_walked(const Deque& queue) {
    // Starts from the new-queue fields, so an empty queue with no views gives those values
    // unchanged.
    QueueFields shown = new_queue_fields;
    for (const DequeBlockView view : queue.block_views()) {
        // head_pos is taken only while nblocks is still 0, which with new_queue_fields starting at
        // no blocks means the first view. tail_pos is overwritten by every view, so the last
        // view's last slot is the one that remains.
        shown.head_pos = shown.nblocks == 0 ? view.first_slot : shown.head_pos;
        shown.tail_pos = view.last_slot;
        ++shown.nblocks;
    }
    return shown;
}

// The fields the narration and locate tell are those that the block views
// show (the first block's first slot, the last block's last slot, the count
// of blocks), on queues around one and two blocks, the front mid-block or
// not, and after pops that leave either end mid-block.
TEST(Fields, AreWhatTheFirstAndLastBlockViewsShow) {
    // The layouts sit on either side of block boundaries: 9, 10 and 11 elements, 20 and 21, and
    // fronts pushed partway into a block. They also include pops from either end, and a push
    // followed by a pop that empties the queue.
    for (const char* const layout : {"",
                                     "push_back 0",
                                     "push_front 0",
                                     "push_back 0..8",
                                     "push_back 0..9",
                                     "push_back 0..10",
                                     "push_back 0..19",
                                     "push_back 0..20",
                                     "push_front 0..2; push_back 0..6",
                                     "push_front 0..2; push_back 0..7",
                                     "push_front 0..9; push_back 0..20",
                                     "push_front 0..10; push_back 0..18",
                                     "push_back 0..24; pop_front 3",
                                     "push_back 0..24; pop_back 5",
                                     "push_front 0..24; pop_back 14; pop_front 1",
                                     "push_back 0..5; pop_back 6"}) {
        Deque queue;
        apply_script(queue, layout);
        // fields_of is what the narration and locate print; it must agree with the walk on all
        // three fields.
        const QueueFields fields = fields_of(queue);
        const QueueFields walked = fields_walked(queue);
        EXPECT_EQ(fields.head_pos, walked.head_pos) << layout;
        EXPECT_EQ(fields.tail_pos, walked.tail_pos) << layout;
        EXPECT_EQ(fields.nblocks, walked.nblocks) << layout;
    }
}

// Random pushes, pops and clears: after every change each block that was
// there before keeps its name, each new block gets a name above every name
// given so far, and the narration's fields are the queue's.
TEST(BlockNames, FollowEveryBlockThroughRandomChanges) {
    for (const unsigned int seed : seeds()) {
        SCOPED_TRACE("DEQUE_TEST_SEED=" + std::to_string(seed));
        std::mt19937 random(seed);
        ExploreSession session(narrating());
        // Each block is keyed by its address, which is how the same block is recognised after a
        // change.
        std::map<const DequeBlock*, BlockName> names_before;
        BlockName highest = 0;
        for (int step = 0; step < 2000 && !HasFailure(); ++step) {
            const unsigned int size_before = session.queue().size();
            // count runs from 0 to 34. A pop is capped at the size before the change, so it never
            // asks for more than the queue holds. A push always adds count + 1 values, from 1 to
            // 35. About one line in fifty is a clear.
            const unsigned int count = random() % 35;
            const char* const commands[] = {"push_back 1..", "push_front 1..", "pop_back ", "pop_front "};
            const unsigned int kind = random() % 4;
            const bool pop = kind >= 2;
            const std::string line = random() % 50 == 0 ? "clear"
                                     : pop              ? commands[kind] + std::to_string(std::min(count, size_before))
                                                        : commands[kind] + std::to_string(count + 1);
            const std::string narration = narration_of(run_line(session, line).out);
            std::map<const DequeBlock*, BlockName> names_after;
            std::size_t index = 0;
            for (const DequeBlockView view : session.queue().block_views()) {
                // .at throws when there are fewer names than blocks, and gtest reports the
                // exception as a failure.
                const BlockName name = session.block_names().at(index++);
                const auto before = names_before.find(&view.block);
                if (before != names_before.end()) {
                    EXPECT_EQ(name, before->second) << line;
                } else {
                    // A block that was not there before must get a name above every name given in
                    // earlier steps.
                    EXPECT_GT(name, highest) << line;
                }
                names_after[&view.block] = name;
            }
            // highest is raised only after the checks, so each new block in this step is compared
            // with the names given before it.
            for (const auto& [block, name] : names_after) {
                highest = std::max(highest, name);
            }
            // After the walk, index is the number of blocks, so this checks that there is exactly
            // one name per block and no extras.
            EXPECT_EQ(index, session.block_names().size());
            const std::set<BlockName> distinct(session.block_names().begin(), session.block_names().end());
            // No two blocks share a name.
            EXPECT_EQ(distinct.size(), index) << line;
            // The "len before -> after" pair is looked for only when the size changed; a pop of 0
            // reports that nothing changed instead of giving fields.
            if (session.queue().size() != size_before) {
                EXPECT_NE(narration.find(", len " + std::to_string(size_before) + " -> " +
                                         std::to_string(session.queue().size()) + ", nblocks "),
                          std::string::npos)
                    << line << "\n"
                    << narration;
            }
            // The next step compares against the blocks as they stand now.
            names_before = names_after;
        }
    }
}

}  // namespace
