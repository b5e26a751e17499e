// The comparison with std::deque<int> as the page is told it: off, nothing
// of it; on, its blocks, its facts (the same as the terminal's for the same
// lines) and, in every frame of a line of many calls, the facts of that one
// call.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "explore/comparison.h"
#include "explore/session.h"
#include "web/page_answer.h"

using namespace explore;
using namespace explore::page;

namespace {

// The answer to the last of `lines`, each run in turn on one explorer.
Answer answer_after(PageExplorer& explorer, const std::vector<std::string>& lines) {
    // With no lines the default Answer comes back, never run; with several, each one's answer
    // overwrites the last, so only the final line's answer is returned.
    Answer answer;
    for (const std::string& line : lines) {
        answer = explorer.run(line);
        // A refused line fails the test under its own text but does not stop the loop, so the
        // lines after it still run.
        EXPECT_EQ(answer.error, "") << line;
    }
    return answer;
}

// What the terminal prints for the lines, watching, at a window of unknown
// width: no line is broken.
std::string terminal_output(const std::vector<std::string>& lines) {
    SessionSettings settings;
    // The page is matched against this output, so the terminal must print after every change, not
    // only when asked.
    settings.picture_after_change = true;
    ExploreSession terminal(settings);
    std::ostringstream out;
    std::ostringstream err;
    for (const std::string& line : lines) {
        terminal.handle_line(line, out, err);
    }
    // Nothing on the error stream means the terminal accepted every line.
    EXPECT_EQ(err.str(), "");
    return out.str();
}

TEST(PageComparison, IsEmptyWhileOff) {
    PageExplorer explorer;
    // The pop after "compare off" is what is checked: a change made once the comparison is off
    // must leave every part of it empty.
    const Answer answer = answer_after(explorer, {"push_back 1..30", "compare on", "compare off", "pop_front 3"});
    EXPECT_FALSE(answer.compare.on);
    EXPECT_EQ(answer.compare.library, "");
    EXPECT_EQ(answer.compare.capacity, 0U);
    EXPECT_TRUE(answer.compare.blocks.empty());
    EXPECT_TRUE(answer.compare.facts.empty());
    // Off holds for the frames of the last line's calls too, not only for the answer.
    for (const Frame& frame : answer.frames) {
        EXPECT_FALSE(frame.compare.on) << frame.call;
    }
}

TEST(PageComparison, DrawsTheHeldBlocksThenTheSpareOnes) {
    PageExplorer explorer;
    // Five pushes at the front and 35 at the back leave 40 elements, with the head away from the
    // start of its block.
    const Answer answer = answer_after(explorer, {"compare on", "push_front 1..5", "push_back 6..40"});
    const page::Comparison& compare = answer.compare;
    ASSERT_TRUE(compare.on);
    EXPECT_EQ(compare.library, standard_library_name());
    EXPECT_EQ(compare.capacity, standard_block_capacity());
    EXPECT_EQ(compare.capacity_text, standard_capacity_text());
    // Only the first 24 characters are fixed; what follows "len 40," depends on the standard
    // library the test is built with.
    EXPECT_EQ(compare.summary.substr(0, 24), "std::deque<int>: len 40,");
    ASSERT_FALSE(compare.blocks.empty());
    // The position that the next held block must start at, counted up block by block.
    unsigned int next = 0;
    bool spare_seen = false;
    for (const StandardBlock& block : compare.blocks) {
        if (block.kind == "spare") {
            spare_seen = true;
            EXPECT_EQ(block.place, "spare block");
            continue;
        }
        // Held blocks come first, and hold the positions in order.
        EXPECT_FALSE(spare_seen);
        ASSERT_EQ(block.kind, "held");
        EXPECT_EQ(block.first_position, next);
        // A held block's free slots on either side and its elements together fill the library's
        // block capacity.
        EXPECT_EQ(block.free_before + block.count + block.free_after, compare.capacity);
        next += block.count;
    }
    // Between them the held blocks cover all 40 positions, none twice.
    EXPECT_EQ(next, 40U);
    EXPECT_NE(compare.description.find(compare.summary), std::string::npos);
    EXPECT_NE(compare.description.find(compare.facts.back()), std::string::npos);
}

TEST(PageComparison, LeavesOutTheBlocksBetweenTheEndsOfABigQueue) {
    PageExplorer explorer;
    const Answer answer = answer_after(explorer, {"compare on", "push_back 1..1000000"});
    const auto left_out = std::find_if(answer.compare.blocks.begin(),
                                       answer.compare.blocks.end(),
                                       [](const StandardBlock& block) { return block.kind == "left out"; });
    ASSERT_NE(left_out, answer.compare.blocks.end());
    // Ceiling division, one block for every started capacity: a capacity of 128 would give 7813
    // blocks.
    const unsigned int held = (1'000'000 + standard_block_capacity() - 1) / standard_block_capacity();
    // Eight blocks are drawn at each end, so all but 16 are left out.
    EXPECT_EQ(left_out->count, held - 16);
    // Counting from 0, the first eight are blocks 0 to 7 and the last eight are held-8 to held-1,
    // which leaves 8 to held-9 in between.
    EXPECT_EQ(left_out->place, "blocks 8 to " + grouped(held - 9) + " left out");
}

TEST(PageComparison, SaysWhatTheTerminalSaysForTheSameLines) {
    const std::vector<std::string> lines = {
        "compare on", "push_back 1..300", "pop_front 150", "push_front 7", "locate 100", "clear"};
    // The terminal runs every line once, up front; the page then runs them one at a time and each
    // answer is looked for somewhere in that whole output.
    const std::string terminal = terminal_output(lines);
    PageExplorer explorer;
    for (const std::string& line : lines) {
        const Answer answer = explorer.run(line);
        ASSERT_TRUE(answer.compare.on) << line;
        for (const std::string& fact : answer.compare.facts) {
            // The newlines on both sides make the fact match a whole printed line, not part of a
            // longer one.
            EXPECT_NE(terminal.find("\n" + fact + "\n"), std::string::npos) << line << ": " << fact;
        }
        EXPECT_NE(terminal.find(answer.compare.summary + "\n"), std::string::npos) << line;
    }
}

TEST(PageComparison, TellsEachFrameWhatItsOneCallDid) {
    PageExplorer explorer;
    const Answer answer = answer_after(explorer, {"compare on", "push_back 1..20"});
    ASSERT_EQ(answer.frames.size(), 20U);
    for (const Frame& frame : answer.frames) {
        ASSERT_TRUE(frame.compare.on) << frame.call;
        // Our blocks hold 10 elements, so only element 1 and element 11 start a new block.
        const bool opens = frame.call == "push_back 1" || frame.call == "push_back 11";
        const std::string ours =
            frame.call + (opens ? ": Deque opened 1 block;" : ": Deque opened and released no block;");
        EXPECT_TRUE(std::any_of(frame.compare.facts.begin(), frame.compare.facts.end(), [&](const std::string& fact) {
            // rfind at 0 is a prefix test: the fact must begin with the call and our deque's count
            // of blocks.
            return fact.rfind(ours, 0) == 0;
        })) << frame.call;
    }
    // The last frame's summary is taken after all 20 calls.
    EXPECT_NE(answer.frames.back().compare.summary.find("len 20,"), std::string::npos);
}

TEST(PageComparison, ALineRefusedChangesNeither) {
    PageExplorer explorer;
    answer_after(explorer, {"compare on", "push_back 1..10"});
    const Answer refused = explorer.run("pop_back 11");
    EXPECT_NE(refused.error, "");
    // Ten elements cannot take eleven pops; the comparison still reports len 10, so the refused
    // line changed neither queue.
    EXPECT_EQ(refused.compare.summary.substr(0, 24), "std::deque<int>: len 10,");
}

}  // namespace
