// What the page is told after each line: the blocks released and the end
// they left from, the blocks opened, the walk of operator[] and its
// destination, the text alternative and the brief announcement, the page's
// own help, the tour's stages, and the frames of a line of many calls.
// Read natively, as the page's module hands them over unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "explore/command.h"
#include "explore/lines.h"
#include "explore/picture.h"
#include "explore/session.h"
#include "tests/support/case_name.h"
#include "tests/support/first_report_queue.h"
#include "web/page_answer.h"
#include "web/page_help.h"
#include "web/page_work.h"
#include "web/tour_stages.h"

using namespace explore;
using namespace explore::page;

namespace {

// The lines that build the report's first queue, then `more`.
std::vector<std::string> after_first_queue(const std::vector<std::string>& more) {
    // Cases built on this helper first run the shared report queue's lines, then `more` in its
    // given order. An empty `more` gives the queue's lines alone.
    std::vector<std::string> lines = deque_test::first_report_queue_lines();
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// The answer to the last of `lines`, each run in turn on one explorer.
Answer last_answer(const std::vector<std::string>& lines) {
    // A single explorer runs every line, so each line sees the queue the earlier ones left. Errors
    // are not checked here, which lets announcement cases end on a refused line. An empty `lines`
    // returns a default-constructed Answer.
    PageExplorer explorer;
    Answer answer;
    for (const std::string& line : lines) {
        // cppcheck-suppress useStlAlgorithm ; each line runs in turn, and only the last answer is kept
        answer = explorer.run(line);
    }
    return answer;
}

// The same, for lines that all run without error.
Answer answer_after(const std::vector<std::string>& lines) {
    PageExplorer explorer;
    // Every line but the last must run without error, and each failure names its line. The bound
    // `at + 1 < size` cannot underflow on an empty list, and with a single line the loop does not
    // run at all.
    for (std::size_t at = 0; at + 1 < lines.size(); ++at) {
        EXPECT_EQ(explorer.run(lines[at]).error, "") << lines[at];
    }
    // An empty list runs the blank line, whose answer only draws the queue, so a caller still gets
    // a picture. The last line's error is checked as well.
    Answer answer = explorer.run(lines.empty() ? "" : lines.back());
    EXPECT_EQ(answer.error, "");
    return answer;
}

// Gives the kind of each row in picture order. The vector is sized up front so transform can write
// in place.
std::vector<std::string> kinds(const Picture& picture) {
    std::vector<std::string> found(picture.rows.size());
    std::transform(picture.rows.begin(), picture.rows.end(), found.begin(), [](const Row& row) { return row.kind; });
    return found;
}

// Each row as "kind place name" with what the line did to it.
std::vector<std::string> rows_told(const Picture& picture) {
    // A row with an empty name gets no trailing space. `opened` and `left_from` add their suffix
    // only when set, so a row the line did not touch reads as kind and place alone. For example, a
    // block the line opened prints as 'block: block 0 #1, opened'.
    std::vector<std::string> told;
    for (const Row& row : picture.rows) {
        std::string text = row.kind + ": " + row.place + (row.name.empty() ? "" : " " + row.name);
        text += row.opened ? ", opened" : "";
        text += row.left_from.empty() ? "" : ", left from the " + row.left_from;
        told.push_back(text);
    }
    return told;
}

std::vector<std::string> narration_of(const Answer& answer) { return answer.narration; }

// Forty elements fill four blocks. Popping 35 empties the first three, so they are drawn as
// released rows ahead of the block that remains. That block keeps its name #4 even though its
// place is now 0. The narration lists the released names from the front inward.
TEST(PageAnswer, BlocksReleasedAtTheFrontAreDrawnAboveTheQueueAndSaidToLeaveFromTheFront) {
    const Answer answer = answer_after({"push_back 1..40", "pop_front 35"});
    EXPECT_EQ(narration_of(answer).front(), "released 3 blocks at the front: #1, #2, #3");
    EXPECT_EQ(rows_told(answer.picture),
              (std::vector<std::string>{"released: block 0 #1, left from the front",
                                        "released: block 1 #2, left from the front",
                                        "released: block 2 #3, left from the front",
                                        "block: block 0 #4"}));
}

// Pops at the back free the blocks from the back, so the narration names #4, #3 and #2 in that
// order. The rows stay in queue order, each with the place it had before the pops.
TEST(PageAnswer, BlocksReleasedAtTheBackAreDrawnBelowTheQueueAndSaidToLeaveFromTheBack) {
    const Answer answer = answer_after({"push_back 0..39", "pop_back 35"});
    EXPECT_EQ(narration_of(answer).front(), "released 3 blocks at the back: #4, #3, #2");
    EXPECT_EQ(rows_told(answer.picture),
              (std::vector<std::string>{"block: block 0 #1",
                                        "released: block 1 #2, left from the back",
                                        "released: block 2 #3, left from the back",
                                        "released: block 3 #4, left from the back"}));
}

// Clear releases both blocks of twenty elements without naming an end, so neither row gets a 'left
// from' suffix. The picture reports no blocks and a zero summary.
TEST(PageAnswer, ClearReleasesEveryBlockAtOnceAndDrawsNoBlocks) {
    const Answer answer = answer_after({"push_back 0..19", "clear"});
    EXPECT_EQ(rows_told(answer.picture), (std::vector<std::string>{"released: block 0 #1", "released: block 1 #2"}));
    EXPECT_EQ(answer.picture.no_blocks, "no blocks");
    EXPECT_EQ(answer.picture.summary, "len 0, nblocks 0");
}

// Twenty-five pushes open three blocks, all marked opened. A following push_front opens a fourth
// block at the front, and only that block is marked. It takes place 0 and name #4, and each older
// block's place moves up by one.
TEST(PageAnswer, OnlyTheBlocksALineOpensAreMarkedOpened) {
    EXPECT_EQ(rows_told(answer_after({"push_back 1..25"}).picture),
              (std::vector<std::string>{
                  "block: block 0 #1, opened", "block: block 1 #2, opened", "block: block 2 #3, opened"}));
    EXPECT_EQ(rows_told(answer_after({"push_back 1..25", "push_front 0"}).picture),
              (std::vector<std::string>{
                  "block: block 0 #4, opened", "block: block 1 #1", "block: block 2 #2", "block: block 3 #3"}));
}

// The number the working of locate gives for the blocks stepped over.
unsigned int blocks_stepped_over(const Walk& walk) {
    // The count is on the walk's second-to-last line; its last line names the position and slot,
    // which the walk test reads. at() fails loudly if the walk has fewer than two lines.
    const std::string& line = walk.lines.at(walk.lines.size() - 2);
    // The phrase 'steps over no block' carries no number, so it maps to zero here before stoul
    // could throw on it.
    if (line.find("steps over no block") != std::string::npos) {
        return 0;
    }
    // The number starts right after 'steps over ', which is eleven characters. stoul stops at the
    // first non-digit that follows.
    return static_cast<unsigned int>(std::stoul(line.substr(line.find("steps over ") + 11)));
}

// Describes one locate case. `what` names the case in test output, and `lines` run in turn with a
// locate last. `destination` is the place of the row where the walk ends.
struct WalkCase {
    const char* what;
    std::vector<std::string> lines;
    // The rows stepped over and the destination's row, as the picture
    // names them.
    std::vector<std::string> stepped_over;
    std::string destination;
};

// Cases print as what they show, not as their bytes, which GoogleTest
// would read padding and all.
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.what; }

// A value-parameterised fixture: each WalkCase becomes its own test.
class PageWalk : public testing::TestWithParam<WalkCase> {};

// Checks the walk three ways. The places of the rows stepped over must match the case. The blocks
// those rows stand for must add up to the count in the walk's own text. The destination row must
// carry a located mark whose label and slot agree with the walk's last line.
TEST_P(PageWalk, StepsOverTheBlocksTheWorkingCountsAndStopsAtTheDestination) {
    const Answer answer = answer_after(GetParam().lines);
    std::vector<std::string> stepped;
    unsigned int blocks = 0;
    // stepped_over holds row indices into the picture. at() both reads the row and fails the test
    // on an index out of range.
    for (const unsigned int row : answer.walk.stepped_over) {
        const Row& stepped_row = answer.picture.rows.at(row);
        stepped.push_back(stepped_row.place);
        if (stepped_row.kind == block_row) {
            ++blocks;
        } else {
            // "... 49992 blocks left out: 8 to 49999" or "... block 8 left out".
            const std::string& place = stepped_row.place;
            // A left-out row stands for many blocks. Its place text begins with '... ' and the
            // count is read from offset 4, while the singular form counts as one. For example,
            // '... 49993 blocks left out: 7 to 49999' adds 49993.
            blocks += place.rfind("... block ", 0) == 0 ? 1 : std::stoul(place.substr(4));
        }
    }
    EXPECT_EQ(stepped, GetParam().stepped_over);
    EXPECT_EQ(blocks, blocks_stepped_over(answer.walk));
    const Row& destination = answer.picture.rows.at(answer.walk.destination);
    EXPECT_EQ(destination.place, GetParam().destination);
    // The position is read from offset 9 up to the next space. Offset 9 skips a nine-character
    // prefix such as 'position ', the same prefix the mark's label is built with below.
    const std::string position = answer.walk.lines.back().substr(9, answer.walk.lines.back().find(' ', 9) - 9);
    const auto mark = std::find_if(destination.marks.begin(), destination.marks.end(), [&](const Mark& m) {
        return m.kind == located_mark && m.label == "position " + position;
    });
    // ASSERT stops the test here, because the mark is dereferenced next.
    ASSERT_NE(mark, destination.marks.end()) << "the destination marks the position";
    // The mark's slot must equal the text that follows the last 'slot ' in the walk's last line.
    EXPECT_EQ("slot " + std::to_string(mark->slot),
              answer.walk.lines.back().substr(answer.walk.lines.back().rfind("slot ")));
}

// In the million-element cases only some blocks are drawn, so the walk crosses one left-out row.
// For locate 500000 it steps over 7 drawn blocks plus the 49993 of the run, which is 50000 blocks.
// For locate 999999 it steps over 8 + 99984 + 7 = 99999.
const WalkCase walk_cases[] = {
    {"a middle block after five pushes at the front",
     {"push_back 0..35", "push_front -1 -2 -3 -4 -5", "locate 27"},
     {"block 0", "block 1", "block 2"},
     "block 3"},
    {"a position in the first block steps over none", {"push_back 1..200", "locate 3"}, {}, "block 0"},
    {"the last block of five",
     after_first_queue({"locate 35"}),
     {"block 0", "block 1", "block 2", "block 3"},
     "block 4"},
    {"a block among those left out is drawn, and the run before it stepped over",
     {"push_back 1..1000000", "locate 500000"},
     {"block 0",
      "block 1",
      "block 2",
      "block 3",
      "block 4",
      "block 5",
      "block 6",
      "... 49993 blocks left out: 7 to 49999"},
     "block 50000"},
    {"the back of a million elements crosses the blocks left out as one row",
     {"push_back 1..1000000", "locate 999999"},
     {"block 0",
      "block 1",
      "block 2",
      "block 3",
      "block 4",
      "block 5",
      "block 6",
      "block 7",
      "... 99984 blocks left out: 8 to 99991",
      "block 99992",
      "block 99993",
      "block 99994",
      "block 99995",
      "block 99996",
      "block 99997",
      "block 99998"},
     "block 99999"},
};

// Runs each walk case as its own test, with case_name supplying the test's name.
INSTANTIATE_TEST_SUITE_P(Locate, PageWalk, testing::ValuesIn(walk_cases), deque_test::case_name<WalkCase>);

// The lines of the terminal's picture of the same queue.
std::vector<std::string> terminal_picture(const Deque& queue) {
    // Draws the queue in the default style and splits the text at newlines, so single lines can be
    // matched against the page's rows. A final newline adds no empty line.
    std::istringstream in(draw_blocks(queue, PictureStyle{}));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A thousand elements draw as sixteen blocks plus one left-out row. The page's summary must be the
// terminal's first line. The left-out row's place text must appear inside some terminal line.
TEST(PageAnswer, SummaryAndLeftOutLinesAreTheTerminalPicturesOwn) {
    PageExplorer explorer;
    const Answer answer = explorer.run("push_back 1..1000");
    const std::vector<std::string> terminal = terminal_picture(explorer.queue());
    EXPECT_EQ(answer.picture.summary, terminal.front());
    const auto left_out = std::find_if(answer.picture.rows.begin(), answer.picture.rows.end(), [](const Row& row) {
        return row.kind == left_out_row;
    });
    // At least one left-out row must exist before it is dereferenced below.
    ASSERT_NE(left_out, answer.picture.rows.end());
    EXPECT_TRUE(std::any_of(terminal.begin(), terminal.end(), [&](const std::string& line) {
        return line.find(left_out->place) != std::string::npos;
    })) << left_out->place;
    EXPECT_EQ(kinds(answer.picture).size(), 17U) << "sixteen blocks and the line for those left out";
}

// The page draws a mark by its kind, never by reading its label, so each
// mark's kind names the field its label gives, under that field's slot.
TEST(PageAnswer, EachMarkCarriesItsKindUnderTheSlotItsLabelNames) {
    // Five front pushes leave the front at slot 5 of block 0, and eleven back pushes spill into
    // block 2. That puts each end mark in its own block. Block 0 holds positions 0 to 4, so locate
    // 7 lands in block 1 at slot 2.
    const Answer answer = answer_after({"push_front 1..5", "push_back 6..16", "locate 7"});
    std::vector<std::string> marks;
    for (const Row& row : answer.picture.rows) {
        // Writes each mark with its row's place, kind, slot and label. Any disagreement between a
        // mark's kind and its label then shows up in the compared strings.
        std::transform(row.marks.begin(), row.marks.end(), std::back_inserter(marks), [&](const Mark& mark) {
            return row.place + ": " + mark.kind + " under slot " + std::to_string(mark.slot) + ", " + mark.label;
        });
    }
    EXPECT_EQ(marks,
              (std::vector<std::string>{"block 0: head_pos under slot 5, head_pos 5",
                                        "block 1: located under slot 2, position 7",
                                        "block 2: tail_pos under slot 0, tail_pos 0"}));
}

// The front starts mid-block and blocks are left out between those drawn,
// so a slot's position counts the elements of every block before it.
TEST(PageAnswer, EachSlotHeldKnowsThePositionThatLocateFindsItAt) {
    // A thousand back pushes and seven front pushes make the queue tall enough that some blocks
    // are left out. The assertion below requires exactly one left-out row.
    PageExplorer explorer;
    for (const std::string line : {"push_back 0..999", "push_front -7..-1"}) {
        ASSERT_EQ(explorer.run(line).error, "") << line;
    }
    // A blank line changes nothing, and its answer draws the queue.
    const Answer answer = explorer.run("");
    const std::vector<std::string> rows = kinds(answer.picture);
    ASSERT_EQ(std::count(rows.begin(), rows.end(), left_out_row), 1);
    const Row* last = nullptr;
    for (const Row& row : answer.picture.rows) {
        for (const Slot& slot : row.slots) {
            if (slot.held) {
                // push_front puts -1 at the front, then -7 .. -2 behind it.
                const long expected = slot.value < 0 ? -slot.value - 1L : slot.value + 7L;
                EXPECT_EQ(static_cast<long>(slot.position), expected) << row.place << " holds " << slot.value;
                // `last` ends as the final drawn row that holds any element, so the locate below
                // targets a slot past the left-out run.
                last = &row;
            }
        }
    }
    // At least one held slot must have been seen, because `last` is dereferenced next.
    ASSERT_NE(last, nullptr);
    // Takes the first held slot of that row. Its index within the row is the slot the located mark
    // must sit under.
    const auto slot = std::find_if(last->slots.begin(), last->slots.end(), [](const Slot& each) { return each.held; });
    const Answer located = explorer.run("locate " + std::to_string(slot->position));
    ASSERT_EQ(located.error, "");
    const Row& destination = located.picture.rows.at(located.walk.destination);
    // The destination is matched by name rather than by place. The mark must match both the slot
    // index and the position label.
    EXPECT_EQ(destination.name, last->name);
    const auto mark = static_cast<unsigned int>(slot - last->slots.begin());
    EXPECT_TRUE(std::any_of(destination.marks.begin(), destination.marks.end(), [&](const Mark& each) {
        return each.slot == mark && each.label == "position " + std::to_string(slot->position);
    }));
}

// Twelve elements give two blocks, each listed with its held values. Two hundred give a
// description that names the left-out run of blocks 8 to 11 between drawn blocks. A blank line on
// a fresh explorer describes the empty queue.
TEST(PageAnswer, TheTextAlternativeTellsTheFieldsTheBlocksAndWhatIsLeftOut) {
    EXPECT_EQ(answer_after({"push_back 1..12"}).picture.description,
              "len 12, nblocks 2, head_pos 0, tail_pos 1. block 0 #1 holds 1, 2, 3, 4, 5, 6, 7, 8, 9, 10; block 1 #2 "
              "holds 11, 12.");
    const std::string tall = answer_after({"push_back 1..200"}).picture.description;
    EXPECT_NE(tall.find("; ... 4 blocks left out: 8 to 11; block 12 #13 holds"), std::string::npos) << tall;
    EXPECT_EQ(answer_after({""}).picture.description, "The queue is empty: len 0, nblocks 0, no blocks.");
}

// `lines` run in turn, and `announcement` is the expected brief text for the last of them, which
// may be a refused line.
struct AnnouncementCase {
    const char* what;
    std::vector<std::string> lines;
    std::string announcement;
};

void PrintTo(const AnnouncementCase& c, std::ostream* out) { *out << c.what; }

class PageAnnouncement : public testing::TestWithParam<AnnouncementCase> {};

// Uses last_answer rather than answer_after, so a refused last line is announced without failing
// the test on its error.
TEST_P(PageAnnouncement, SaysTheResultOnceAndBriefly) {
    EXPECT_EQ(last_answer(GetParam().lines).announcement, GetParam().announcement);
}

// The cases cover each form of announcement. A push names its line and then its event, and a long
// push is cut after thirteen values with '...'. A refusal gives its reason, and a printed value is
// said alone. A listing of a hundred elements is counted as ten lines, and a push that opens no
// block says so.
const AnnouncementCase announcement_cases[] = {
    {"a push names what it pushed, then its event",
     {"push_back 1..12"},
     "push_back 1..12: opened 2 blocks at the back: #1, #2"},
    {"a pop tells its event", {"push_back 1..12", "pop_front 10"}, "released block #1 at the front"},
    {"a long push is named by its start",
     {"push_front 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"},
     "push_front 1 2 3 4 5 6 7 8 9 10 11 12 13...: opened 2 blocks at the front: #1, #2"},
    {"a refusal tells why", {"pop_front"}, "pop_front: the queue is empty"},
    {"a value printed is said", {"push_back 4 5", "back"}, "5"},
    {"locate tells where the position is", {"push_back 1..30", "locate 12"}, "position 12 holds 13: block 1, slot 2"},
    {"a long listing is counted, not read", {"push_back 1..100", "list"}, "10 lines printed"},
    {"a change within the end blocks says so",
     {"push_back 1", "push_back 2"},
     "push_back 2: no block opened or released"},
};

INSTANTIATE_TEST_SUITE_P(Lines, PageAnnouncement, testing::ValuesIn(announcement_cases),
                         deque_test::case_name<AnnouncementCase>);

// A pop of thirteen from twelve elements is refused with the terminal's message. It narrates
// nothing, and its picture matches the one after the push. A malformed range is refused as well.
TEST(PageAnswer, ARefusedLineTellsTheTerminalsMessageAndLeavesTheQueueAsItWas) {
    PageExplorer explorer;
    const Answer before = explorer.run("push_back 1..12");
    const Answer refused = explorer.run("pop_front 13");
    EXPECT_EQ(refused.error, "pop_front 13: the queue holds 12 elements");
    EXPECT_TRUE(refused.narration.empty());
    EXPECT_EQ(refused.picture.description, before.picture.description);
    EXPECT_EQ(explorer.run("push_back 1..x").error, "push_back 1..x: 1..x is not a range A..B of ints");
}

// Two explorers take the same lines, one of them quietly. Each line must give the same error and
// command either way, including a pop of more than the queue holds, a comment, quit and an unknown
// word.
TEST(PageAnswer, ALineRunQuietlyIsCarriedOutOrRefusedAsWhenAnswered) {
    PageExplorer quiet;
    PageExplorer answered;
    for (const std::string line : {"push_back 1..25", "pop_front 30", "# a note", "quit", "pop_back 3", "frob"}) {
        const LineResult result = quiet.run_quietly(line);
        const Answer answer = answered.run(line);
        EXPECT_EQ(result.error, answer.error) << line;
        EXPECT_EQ(result.command, answer.command) << line;
    }
    // After those lines, both explorers must describe the same queue.
    EXPECT_EQ(quiet.run("").picture.description, answered.run("").picture.description);
    // The first row drawn after pop_front 20 must be a block this pop released. That shows the
    // answer does not carry rows from the quiet lines run before it.
    EXPECT_EQ(quiet.run("pop_front 20").picture.rows.front().kind, released_row)
        << "the rows drawn after a quiet line are those of the next answer";
}

// A copy taken mid-session must then match the original on each later line: narration, description
// and rows, which include block names. Names keep counting after clear, so the block opened by
// push_front 1 must get the same name in both.
TEST(PageAnswer, ACopyGoesOnAsTheOriginalWouldNamingTheSameBlocks) {
    PageExplorer original;
    for (const std::string line : {"push_back 1..35", "push_front -9..-1", "pop_back 6"}) {
        original.run(line);
    }
    PageExplorer copy;
    // ASSERT stops the test if the copy is refused, because the comparisons below rest on it.
    ASSERT_TRUE(copy.copy_from(original));
    for (const std::string line : {"pop_front 12", "push_back 50..70", "clear", "push_front 1"}) {
        const Answer expected = original.run(line);
        const Answer answer = copy.run(line);
        EXPECT_EQ(answer.narration, expected.narration) << line;
        EXPECT_EQ(answer.picture.description, expected.picture.description) << line;
        EXPECT_EQ(rows_told(answer.picture), rows_told(expected.picture)) << line;
    }
}

// A command counts as listed when its word starts a line indented two spaces and is followed by a
// space or a newline. Every table entry must be listed except those named quit.
TEST(PageHelp, ListsEveryCommandButThoseThatEndARun) {
    const std::string help = page_help("");
    for (const CommandEntry& entry : command_table()) {
        const bool listed = help.find("\n  " + std::string(entry.word) + " ") != std::string::npos ||
                            help.find("\n  " + std::string(entry.word) + "\n") != std::string::npos;
        EXPECT_EQ(listed, entry.name != CommandName::quit) << entry.word;
    }
    EXPECT_EQ(help.find('^'), std::string::npos) << "the page draws triangles, not carets";
}

// Help for show must speak of triangles and never of ' ^ '. Help for locate must be the terminal's
// own help, unchanged.
TEST(PageHelp, TellsHowToReadThePictureAsThePageDrawsIt) {
    const std::string show = page_help("show");
    EXPECT_NE(show.find("triangle"), std::string::npos) << show;
    EXPECT_EQ(show.find(" ^ "), std::string::npos) << show;
    EXPECT_EQ(page_help("locate"), command_help("locate"));
    // The terminal's legend, in the page's words for what it draws; each
    // entry a paragraph, which the page breaks where it shows it.
    EXPECT_EQ(show,
              "show\n  draw the blocks, slot by slot\nReading the picture:\n"
              "  block N  the block's place in the list, 0 for the first; it changes when blocks are opened or "
              "released in front of it\n"
              "  #n       the block's name: the n-th block opened in this session. A block keeps its name while it is "
              "in the queue, and names go on counting after clear, so that no name ever stands for two blocks.\n"
              "  a dotted slot with a middle dot is free: it holds no element\n"
              "  a triangle under a slot marks head_pos or tail_pos, the slots of the front and back elements, or "
              "the position that locate found\n"
              "  example: show\n");
}

// Both ending words, and help about either of them, are refused with the same message. Plain help
// is still answered.
TEST(PageHelp, QuitExitAndHelpAboutThemAreRefused) {
    PageExplorer explorer;
    for (const std::string line : {"quit", "exit", "help quit", "help exit"}) {
        EXPECT_EQ(explorer.run(line).error, line + ": the page has no session to end; close it to leave");
    }
    EXPECT_EQ(explorer.run("help").error, "");
}

// The page's prompt must match the terminal's, and its block width must be BLOCK_SIZE, so the page
// draws as many slots per block as the queue has.
TEST(PageConstants, ThePromptAndTheSlotsOfABlock) {
    EXPECT_EQ(page_constants().prompt, "deque> ");
    EXPECT_EQ(page_constants().slots, BLOCK_SIZE);
}

// The tour must load without error and have fourteen stages. Running the first stage's commands
// must build 36 elements in five blocks with the front at slot 5. The second stage's story is
// checked word for word.
TEST(Tour, TheReportsScriptHasFourteenStagesEachWithCommands) {
    const Tour tour = report_tour();
    ASSERT_EQ(tour.error, "");
    ASSERT_EQ(tour.stages.size(), 14U);
    EXPECT_EQ(tour.stages[0].title, "Stage 1: fill the queue from both ends");
    // The first stage builds the queue whose listing opens the report:
    // 36 elements in five blocks, the front at slot 5 of the first.
    PageExplorer explorer;
    for (const std::string& line : tour.stages[0].commands) {
        ASSERT_EQ(explorer.run(line).error, "") << line;
    }
    const Deque& first_queue = explorer.queue();
    EXPECT_EQ(first_queue.size(), 36U);
    EXPECT_EQ(first_queue.block_views().size(), 5U);
    EXPECT_EQ((*first_queue.block_views().begin()).first_slot, 5U);
    EXPECT_EQ(tour.stages[1].story, "The listing writes one block per line.");
}

// `work` is the count replay_work must give for running `lines`.
struct WorkCase {
    const char* what;
    std::vector<std::string> lines;
    std::uint64_t work;
};

void PrintTo(const WorkCase& c, std::ostream* out) { *out << c.what; }

class LinkWork : public testing::TestWithParam<WorkCase> {};

TEST_P(LinkWork, CountsTheElementsTheLinesMoveOrRead) { EXPECT_EQ(replay_work(GetParam().lines), GetParam().work); }

// Each sum counts one per line plus the elements each line moves or reads. A pop counts only what
// the queue holds, and a push past the limit counts up to ten million. With compare on, push, pop
// and clear count twice. Turning compare on copies the queue once, turning it on again adds
// nothing, and compare off adds nothing.
const WorkCase work_cases[] = {
    {"no lines", {}, 0},
    {"a push and a pop of all", {"push_back 1..100", "pop_front 100"}, 2 + 100 + 100},
    {"a pop of more than the queue holds counts what it holds", {"push_back 1..10", "pop_back 50"}, 2 + 10 + 10},
    {"clear and list count the queue", {"push_back 1..10", "list", "clear", "list"}, 4 + 10 + 10 + 10 + 0},
    {"a push past the limit counts up to the limit", {"push_back 1..20000000"}, 1 + 10'000'000},
    {"comments and blank lines count one each", {"# a note", "", "size"}, 3},
    {"with the comparison on every call runs twice",
     {"compare on", "push_back 1..100", "pop_front 60", "clear"},
     4 + 0 + 200 + 120 + 80},
    {"compare on copies the queue, off stops the second run",
     {"push_back 1..10", "compare on", "compare on", "compare off", "clear"},
     5 + 10 + 10 + 0 + 0 + 10},
};

INSTANTIATE_TEST_SUITE_P(Lines, LinkWork, testing::ValuesIn(work_cases), deque_test::case_name<WorkCase>);

// A hundred pairs of a ten-million push and a clear make 200 lines plus 100 × 20,000,000 elements,
// 2,000,000,200 in all, over the 250,000,000 budget. Resizing to twenty lines gives 20 + 10 ×
// 20,000,000 = 200,000,020, which passes.
TEST(LinkWork, ALinkOverTheBudgetIsRefusedWithItsWorkAndTheBudget) {
    std::vector<std::string> heavy;
    for (int pair = 0; pair < 100; ++pair) {
        heavy.emplace_back("push_back 1..10000000");
        heavy.emplace_back("clear");
    }
    EXPECT_EQ(link_refusal(heavy),
              "its lines would push, pop or read 2000000200 elements, over the page's budget of 250000000 for a link");
    heavy.resize(20);  // ten such pairs are within it
    EXPECT_EQ(link_refusal(heavy), "");
    // A queue of the explorer's limit beside a std::deque is within it too.
    EXPECT_EQ(link_refusal({"compare on", "push_back 1..10000000"}), "");
    EXPECT_EQ(replay_work({"compare on", "push_back 1..10000000"}), 2 + 20'000'000U);
}

// The lines, counted from 1, after which a copy of the queue is due when
// `lines` run in turn on one queue, whose sizes are followed as a link's
// work follows them: the rule is told the sizes, whoever ran the lines.
std::vector<std::size_t> copies_after(const std::vector<std::string>& lines) {
    // Follows the queue's size through line_work alone, without running the lines. The sizes
    // before and after each line go to the placement, and each due copy records that line's
    // 1-based number.
    CheckpointPlacement placement;
    std::vector<std::size_t> due;
    std::uint64_t size = 0;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::uint64_t after = line_work(lines[at], size).size_after;
        // The sizes are narrowed to unsigned int here; every case keeps the queue within ten
        // million elements.
        if (placement.due_after(lines[at], static_cast<unsigned int>(size), static_cast<unsigned int>(after))) {
            due.push_back(at + 1);
        }
        size = after;
    }
    return due;
}

// `count` copies of `line`, after `first`.
std::vector<std::string> repeated(const std::string& first, const std::string& line, std::size_t count) {
    // Fills count + 1 copies of `line`, then overwrites the first, so `first` leads `count` copies
    // of `line`.
    std::vector<std::string> lines(count + 1, line);
    lines.front() = first;
    return lines;
}

// `copies_after` lists the 1-based numbers of the lines after which a copy must fall due, in
// order.
struct PlacementCase {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::size_t> copies_after;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.what; }

class CheckpointPlaces : public testing::TestWithParam<PlacementCase> {};

// Each case's lines run through copies_after, and the due line numbers must match exactly.
TEST_P(CheckpointPlaces, ACopyIsDueOnceTheWorkSinceTheLastIsWorthItsSize) {
    EXPECT_EQ(copies_after(GetParam().lines), GetParam().copies_after);
}

const PlacementCase placement_cases[] = {
    {"short lines on a small queue, too few to be worth a copy", {"push_back 1..100", "pop_front 3", "locate 5"}, {}},
    {"a line that fills a queue of three million is copied after",
     {"push_back 1..3000000", "pop_back 500000", "size"},
     {1}},
    {"a thousand short lines are worth a copy", repeated("push_back 1", "size", 999), {1000}},
    {"a full queue is copied once, not after each short line that follows",
     repeated("push_back 1..10000000", "pop_back", 3000),
     {1}},
    {"a full queue is copied again once as much work again has run",
     {"push_back 1..10000000", "pop_front 4000000", "push_back 1..4000000", "pop_back 2000000", "size"},
     {1, 4}},
    {"clear after a full queue is worth a copy, of no elements", {"push_back 1..10000000", "clear", "size"}, {1, 2}},
};

INSTANTIATE_TEST_SUITE_P(Lines, CheckpointPlaces, testing::ValuesIn(placement_cases),
                         deque_test::case_name<PlacementCase>);

// The lines of a text, as the terminal printed them.
std::vector<std::string> lines_of(const std::string& text) {
    // Splits the terminal's text at newlines, without the newline characters; a trailing newline
    // adds no empty line.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The calls `word first`, `word first + 1`, ..., `word last`, each a line.
std::vector<std::string> calls(const std::string& word, int first, int last) {
    // Gives one line per value from `first` to `last` inclusive, and none when `first` exceeds
    // `last`.
    std::vector<std::string> lines;
    for (int value = first; value <= last; ++value) {
        lines.push_back(word + " " + std::to_string(value));
    }
    return lines;
}

// `lines` is taken by value, so appending to it leaves the caller's vector unchanged.
std::vector<std::string> joined(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// `line` is the one line under test, and `calls` is what it expands into, one single-value call
// per element.
struct PlayCase {
    const char* what;
    // Run before the line.
    std::vector<std::string> before;
    std::string line;
    // The line's calls, each a line of its own, in order.
    std::vector<std::string> calls;
};

void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.what; }

// A value-parameterised fixture: each PlayCase becomes its own test.
class PlayedLine : public testing::TestWithParam<PlayCase> {};

// Each frame against the same call typed alone after the calls before it:
// at the terminal, with --watch's settings, and on the page.
TEST_P(PlayedLine, EachFrameIsTheCallTypedAloneAtTheTerminalFirstAndLastCallsKept) {
    const PlayCase& played = GetParam();
    PageExplorer explorer;
    PageExplorer typed_alone;
    // The terminal draws a picture after each change, as --watch does, so its transcript can be
    // compared line by line with each frame.
    SessionSettings watch;
    watch.picture_after_change = true;
    ExploreSession terminal(watch);
    // All three are brought to the same queue before the line runs. Only the page explorer's
    // errors are checked on the way.
    for (const std::string& line : played.before) {
        ASSERT_EQ(explorer.run(line).error, "");
        typed_alone.run(line);
        std::ostringstream ignored;
        terminal.run(*parse_line(line).command, ignored);
    }
    const Answer answer = explorer.run(played.line);
    ASSERT_EQ(answer.error, "");
    const Constants constants = page_constants();
    const std::size_t count = played.calls.size();
    // At most frames_at_each_end calls are kept from each end. std::size_t{2} keeps the product in
    // the same type as `count`, so min compares like with like. A line with fewer calls keeps them
    // all and skips none.
    const std::size_t kept = std::min(count, std::size_t{2} * frames_at_each_end);
    ASSERT_EQ(answer.frames.size(), kept);
    EXPECT_EQ(answer.calls_skipped, count - kept);
    std::size_t frame = 0;
    // Every call, kept or skipped, runs alone on typed_alone and on the terminal, so both follow
    // the line's effect call by call. Only the kept calls are compared.
    for (std::size_t call = 0; call < count; ++call) {
        const Answer alone = typed_alone.run(played.calls[call]);
        // What --watch prints for the call: the call after the prompt,
        // what it did to the blocks, and the picture.
        std::istringstream call_typed(played.calls[call] + "\n");
        std::ostringstream printed;
        std::ostringstream errors;
        run_watch(call_typed, terminal, printed, errors);
        ASSERT_EQ(errors.str(), "");
        // The middle calls, from frames_at_each_end up to count minus frames_at_each_end, are the
        // skipped ones. When count is below one end's worth, the first test already fails for
        // every call, so all of them are kept.
        if (call >= frames_at_each_end && call < count - frames_at_each_end) {
            continue;
        }
        const Frame& shown = answer.frames.at(frame++);
        SCOPED_TRACE(played.calls[call]);
        EXPECT_EQ(shown.call, played.calls[call]);
        // The transcript is the prompt and call, then the narration lines, then the picture, whose
        // first line is the summary. The size check keeps the indexing below in range.
        const std::vector<std::string> transcript = lines_of(printed.str());
        ASSERT_GT(transcript.size(), shown.narration.size() + 1);
        EXPECT_EQ(transcript.front(), constants.prompt + played.calls[call]);
        EXPECT_EQ(std::vector<std::string>(transcript.begin() + 1, transcript.begin() + 1 + shown.narration.size()),
                  shown.narration);
        EXPECT_EQ(transcript.at(1 + shown.narration.size()), shown.picture.summary);
        EXPECT_EQ(shown.narration, alone.narration);
        EXPECT_EQ(rows_told(shown.picture), rows_told(alone.picture));
        EXPECT_EQ(shown.picture.description, alone.picture.description);
        // The values held in drawn block rows, read in row order, must equal the terminal's queue
        // read front to back.
        std::vector<int> held;
        for (const Row& row : shown.picture.rows) {
            for (const Slot& slot : row.kind == block_row ? row.slots : std::vector<Slot>{}) {
                if (slot.held) {
                    held.push_back(slot.value);
                }
            }
        }
        std::vector<int> at_terminal;
        for (unsigned int position = 0; position < terminal.queue().size(); ++position) {
            at_terminal.push_back(terminal.queue()[static_cast<int>(position)]);
        }
        EXPECT_EQ(held, at_terminal);
    }
    // The last frame must show the queue exactly as the whole line leaves it.
    EXPECT_EQ(answer.frames.back().picture.description, answer.picture.description);
}

// The mixed case expands each value and range into single push_front calls, in the line's order:
// -3, -2, -1, 7, then 10 to 30, then 40.
const PlayCase play_cases[] = {
    {"a range that opens the third block on its 21st push, six calls skipped",
     {},
     "push_back 1..30",
     calls("push_back", 1, 30)},
    {"pops that release a block at the front",
     {"push_back 1..15"},
     "pop_front 11",
     std::vector<std::string>(11, "pop_front")},
    {"pops at the back, many skipped", {"push_back 1..100"}, "pop_back 60", std::vector<std::string>(60, "pop_back")},
    {"values and ranges mixed, the skipped calls across three of them",
     {"push_front 0"},
     "push_front -3..-1 7 10..30 40",
     joined(joined(calls("push_front", -3, -1), {"push_front 7"}),
            joined(calls("push_front", 10, 30), {"push_front 40"}))},
    {"a range of two", {}, "push_back 5..6", calls("push_back", 5, 6)},
};
INSTANTIATE_TEST_SUITE_P(Lines, PlayedLine, testing::ValuesIn(play_cases), deque_test::case_name<PlayCase>);

// A range of three plays every call as a frame. Single-call lines, a listing, clear and a refusal
// yield no frames and skip nothing.
TEST(PlayedLine, ALineThatCallsOnceOrIsRefusedHasNoFrames) {
    PageExplorer explorer;
    ASSERT_EQ(explorer.run("push_back 1..3").frames.size(), 3U);
    for (const char* line : {"push_back 4", "pop_front", "pop_back 1", "clear", "list"}) {
        const Answer answer = explorer.run(line);
        EXPECT_EQ(answer.error, "") << line;
        EXPECT_TRUE(answer.frames.empty()) << line;
        EXPECT_EQ(answer.calls_skipped, 0U) << line;
    }
    const Answer refused = explorer.run("pop_front 9");
    EXPECT_NE(refused.error, "");
    EXPECT_TRUE(refused.frames.empty());
}

// Only the ends of the million calls are kept, opening with the first push and closing with the
// last. The explorer's size shows that every call still ran.
TEST(PlayedLine, ARangeOfAMillionKeepsItsEndsAndEndsWhereTheLineDoes) {
    PageExplorer explorer;
    const Answer answer = explorer.run("push_back 1..1000000");
    ASSERT_EQ(answer.frames.size(), 2 * frames_at_each_end);
    EXPECT_EQ(answer.calls_skipped, 1'000'000 - 2 * frames_at_each_end);
    EXPECT_EQ(answer.frames.front().call, "push_back 1");
    EXPECT_EQ(answer.frames.back().call, "push_back 1000000");
    EXPECT_EQ(answer.frames.back().picture.description, answer.picture.description);
    EXPECT_EQ(explorer.size(), 1'000'000U);
}

// Which calls carry news (a block opened or released, the queue emptied)
// and the words for each run of calls between them, as a quick play says
// them, for lines at both ends and across the calls not played.
struct NewsCase {
    const char* what;
    std::vector<std::string> before;
    const char* line;
    // For each frame: "news", the run's words on its last frame, or "".
    std::vector<std::string> frames;
};

class PlayedNews : public testing::TestWithParam<NewsCase> {};

// A frame carries either news or the words that close a quiet run, never both. `seen` folds the
// two into the single string each case lists.
TEST_P(PlayedNews, EachFrameSaysWhetherItChangedTheBlocksAndEachQuietRunIsCountedAtItsEnd) {
    const NewsCase& param = GetParam();
    PageExplorer explorer;
    for (const std::string& line : param.before) {
        ASSERT_EQ(explorer.run(line).error, "") << line;
    }
    const Answer answer = explorer.run(param.line);
    ASSERT_EQ(answer.frames.size(), param.frames.size());
    for (std::size_t at = 0; at < answer.frames.size(); ++at) {
        const Frame& frame = answer.frames[at];
        const std::string seen = frame.news ? "news" : frame.passed;
        EXPECT_EQ(seen, param.frames[at]) << "frame " << at << ", " << frame.call;
        EXPECT_FALSE(frame.news && !frame.passed.empty()) << "frame " << at;
    }
}

// Quiet runs do not reach across the skipped calls. Call 12 closes a run of one just before the
// gap, and calls 19 and 20 form a run of two after it. A run that ends just before news is closed
// on its own last frame.
const std::vector<NewsCase> news_cases = {
    // Calls 1, 11 and 21 open blocks; 13 to 18 are not played.
    {"thirty pushes", {}, "push_back 1..30", {"news", "",
                                              "",     "",
                                              "",     "",
                                              "",     "",
                                              "",     "9 calls filled slots",
                                              "news", "1 call filled a slot",
                                              "",     "2 calls filled slots",
                                              "news", "",
                                              "",     "",
                                              "",     "",
                                              "",     "",
                                              "",     "9 calls filled slots"}},
    // The third pop releases the front block, the last empties the queue.
    {"pops to empty",
     {"push_back 1..5", "push_front 6..7"},
     "pop_front 7",
     {"1 call emptied a slot", "news", "", "", "", "4 calls emptied slots", "news"}},
    {"pushes at the front", {"push_front 1"}, "push_front 2..4", {"", "", "3 calls filled slots"}},
};
// Runs each news case as its own test, with case_name supplying the test's name.
INSTANTIATE_TEST_SUITE_P(Lines, PlayedNews, testing::ValuesIn(news_cases), deque_test::case_name<NewsCase>);

}  // namespace
