// What the page's chart is told: for every position, the blocks operator[]
// steps over to reach it, equal to what locate works out; the runs of
// blocks that stand for a queue too long to chart block by block; the
// position located; and the slots the blocks allocate against those held.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "explore/locate.h"
#include "tests/support/case_name.h"
#include "tests/web/page_test_support.h"
#include "web/page_answer.h"
#include "web/page_cost.h"

using namespace explore;
using namespace explore::page;
using page_test::explorer_after;
using page_test::first_queue_lines;

namespace {

// The runs, free_at_front and free_at_back fields give what cost_of must report for the queue the
// lines build.
struct CostCase {
    const char* what;
    std::vector<std::string> lines;
    unsigned int runs;
    unsigned int free_at_front;
    unsigned int free_at_back;
};

// Lets gtest print a failing case by its what text instead of its bytes.
void PrintTo(const CostCase& c, std::ostream* out) { *out << c.what; }

// With 10-slot blocks: 4 elements leave 6 free at the back; 15 pushed back and 8 pushed front make
// 23 in 3 blocks, 2 free before and 5 after; 395 pushed front fill 40 blocks with 5 free at the
// front; 401 pushed and one popped leave 41 blocks, 1 free before and 9 after.
const CostCase cost_cases[] = {
    {"empty", {}, 0, 0, 0},
    {"emptied", {"push_back 1..25", "clear"}, 0, 0, 0},
    {"one_block", {"push_back 1..4"}, 1, 0, 6},
    {"head_in_the_middle_of_the_first_block", {"push_back 0..14", "push_front -8..-1"}, 3, 2, 5},
    {"the_reports_first_queue", first_queue_lines(), 5, 5, 9},
    {"many_blocks", {"push_front 1..395"}, most_cost_runs, 5, 0},
    {"one_block_past_the_most_runs", {"push_back 1..401", "pop_front 1"}, 21, 1, 9},
};

class PageCost : public testing::TestWithParam<CostCase> {};

// The run that holds `position`.
const CostRun& run_holding(const Cost& cost, unsigned int position) {
    // A linear search over the runs; a position belongs to the run whose first and last positions
    // enclose it.
    const auto found = std::find_if(cost.runs.begin(), cost.runs.end(), [&](const CostRun& run) {
        return run.first_position <= position && position <= run.last_position;
    });
    if (found == cost.runs.end()) {
        // A reference return has nothing to give when no run matches, so the test ends with an
        // exception instead.
        throw std::logic_error("no run holds position " + std::to_string(position));
    }
    return *found;
}

TEST_P(PageCost, EveryPositionCostsWhatLocateWorksOut) {
    const PageExplorer explorer = explorer_after(GetParam().lines);
    const Deque& queue = explorer.queue();
    const Cost cost = cost_of(queue);
    ASSERT_EQ(cost.runs.size(), GetParam().runs);
    // The runs must lie end to end over both the positions and the blocks; these track where the
    // next run has to start.
    unsigned int next_position = 0;
    unsigned int next_block = 0;
    for (const CostRun& run : cost.runs) {
        EXPECT_EQ(run.first_position, next_position) << "the runs follow one another without a gap";
        EXPECT_EQ(run.first_block, next_block);
        next_position = run.last_position + 1;
        next_block = run.last_block + 1;
        // Reaching a block means stepping over every block before it, so a run's step counts equal
        // its first and last block numbers.
        EXPECT_EQ(run.first_steps, run.first_block) << "a block's positions step over the blocks before it";
        EXPECT_EQ(run.last_steps, run.last_block);
    }
    // The last run must end at the last element, so no position is left out.
    EXPECT_EQ(next_position, queue.size());
    // Each block's first element, as the block views show it, lies in the
    // run of that block.
    unsigned int block = 0;
    unsigned int held_before = 0;
    for (const DequeBlockView view : queue.block_views()) {
        const CostRun& run = run_holding(cost, held_before);
        EXPECT_LE(run.first_block, block) << "block " << block;
        EXPECT_GE(run.last_block, block) << "block " << block;
        // first_slot and last_slot are inclusive, so the count held is their difference plus one.
        held_before += view.last_slot - view.first_slot + 1;
        ++block;
    }
    for (unsigned int position = 0; position < queue.size(); ++position) {
        const CostRun& run = run_holding(cost, position);
        const unsigned int steps = locate(queue, position).block_no;
        EXPECT_LE(run.first_steps, steps) << "position " << position;
        EXPECT_GE(run.last_steps, steps) << "position " << position;
        // A run of one block has a single step count, so every position in it costs exactly that.
        if (run.first_block == run.last_block) {
            EXPECT_EQ(run.first_steps, steps) << "position " << position;
        }
    }
    // The last position sits in the last block and so costs the most; an empty queue costs
    // nothing.
    EXPECT_EQ(cost.most_steps, queue.empty() ? 0 : locate(queue, queue.size() - 1).block_no);
    EXPECT_EQ(cost.slots_held, queue.size());
    // Every block allocates BLOCK_SIZE slots, held or not.
    EXPECT_EQ(cost.slots_allocated, queue.block_views().size() * BLOCK_SIZE);
    EXPECT_EQ(cost.free_at_front, GetParam().free_at_front);
    EXPECT_EQ(cost.free_at_back, GetParam().free_at_back);
    EXPECT_EQ(cost.slots_allocated - cost.slots_held, cost.free_at_front + cost.free_at_back)
        << "only the end blocks have free slots";
}

INSTANTIATE_TEST_SUITE_P(Queues, PageCost, testing::ValuesIn(cost_cases), deque_test::case_name<CostCase>);

TEST(PageCost, TheReportsFirstQueueIsToldRunByRunInWords) {
    const PageExplorer explorer = explorer_after(first_queue_lines());
    // The second argument marks position 27 as the one located.
    const Cost cost = cost_of(explorer.queue(), 27);
    ASSERT_EQ(cost.runs.size(), 5U);
    // head_pos 5 leaves room for 5 elements in block 0, positions 0 to 4; three full blocks then
    // hold 5 to 34, and block 4 holds position 35 alone.
    EXPECT_EQ(cost.runs[0].positions, "0 to 4");
    EXPECT_EQ(cost.runs[0].blocks, "block 0");
    EXPECT_EQ(cost.runs[0].steps, "0");
    EXPECT_EQ(cost.runs[4].positions, "35");
    EXPECT_EQ(cost.runs[4].steps, "4");
    // Five blocks are charted one by one, so no sentence summarising runs is needed.
    EXPECT_EQ(cost.summarised, "");
    EXPECT_TRUE(cost.located);
    EXPECT_EQ(cost.located_position, 27U);
    // Position 27 lies 5 + 27 = 32 slots into the blocks: 32 / 10 gives block 3, remainder slot 2.
    EXPECT_EQ(cost.located_steps, 3U);
    EXPECT_EQ(cost.located_text, "position 27 is in block 3: operator[] steps over 3 blocks");
    EXPECT_EQ(cost.memory,
              "5 blocks allocate 50 slots for 36 elements: 14 free, 5 before the front and 9 after "
              "the back");
    EXPECT_EQ(cost.description,
              "Blocks operator[] steps over to reach each position: 0 for positions 0 to 4; 1 for positions 5 to "
              "14; 2 for positions 15 to 24; 3 for positions 25 to 34; 4 for position 35. " +
                  cost.located_text + ". " + cost.memory + ".");
}

TEST(PageCost, AnEmptyQueueHasNoPositionAndNoBlock) {
    // A default explorer starts with an empty queue.
    const Cost cost = cost_of(PageExplorer().queue());
    EXPECT_FALSE(cost.located);
    EXPECT_EQ(cost.memory, "No block allocated: 0 slots for 0 elements");
    EXPECT_EQ(cost.description, "The queue is empty: no position to reach. " + cost.memory + ".");
}

TEST(PageCost, AHugeQueueIsToldInAtMostTheMostRunsAndSaysSo) {
    PageExplorer explorer;
    ASSERT_EQ(explorer.run_quietly("push_back 1..1000000").error, "");
    ASSERT_EQ(explorer.run_quietly("pop_front 3").error, "");
    const Deque& queue = explorer.queue();
    // A million pushes fill 100000 blocks; popping 3 leaves 999997 elements, with 3 free slots
    // before the front.
    const Cost cost = cost_of(queue, 999'990);
    ASSERT_EQ(cost.runs.size(), most_cost_runs);
    // 40 runs of 2500 blocks cover the 100000. The first run's positions are 7 in block 0 (slots 3
    // to 9) plus 2499 full blocks, 24997 in all: 0 to 24996.
    EXPECT_EQ(cost.runs.front().blocks, "blocks 0 to 2499");
    EXPECT_EQ(cost.runs.front().positions, "0 to 24996");
    EXPECT_EQ(cost.runs.front().steps, "0 to 2499");
    EXPECT_EQ(cost.runs.back().last_position, queue.size() - 1);
    for (const CostRun& run : cost.runs) {
        // Grouped runs still have to agree with locate at both their ends.
        EXPECT_EQ(run.first_steps, locate(queue, run.first_position).block_no) << run.positions;
        EXPECT_EQ(run.last_steps, locate(queue, run.last_position).block_no) << run.positions;
    }
    EXPECT_EQ(cost.summarised,
              "100000 blocks, told in 40 runs of 2500 blocks in a row at most: within a run "
              "each block costs one step more than the block before it");
    EXPECT_EQ(cost.located_steps, locate(queue, 999'990).block_no);
    EXPECT_NE(cost.description.find(cost.summarised), std::string::npos);
    EXPECT_EQ(cost.memory,
              "100000 blocks allocate 1000000 slots for 999997 elements: 3 free, 3 before the "
              "front and 0 after the back");
}

TEST(PageCost, EachAnswerAndEachFrameCarriesTheCostOfItsQueue) {
    PageExplorer explorer;
    const Answer filled = explorer.run("push_back 1..25");
    // The first frame's queue holds one element; by the last frame it spans 3 blocks.
    ASSERT_EQ(filled.frames.size(), 24U);
    EXPECT_EQ(filled.frames.front().cost.slots_held, 1U);
    EXPECT_EQ(filled.frames.back().cost.runs.size(), 3U);
    EXPECT_FALSE(filled.cost.located);
    // The answer's cost is the same as computing it afresh from the queue as it stands.
    EXPECT_EQ(filled.cost.description, cost_of(explorer.queue()).description);
    const Answer located = explorer.run("locate 17");
    EXPECT_TRUE(located.cost.located);
    EXPECT_EQ(located.cost.located_steps, 1U);
    // The located mark belongs to the locate's own answer; the next line clears it.
    EXPECT_FALSE(explorer.run("push_back 26").cost.located) << "the mark goes with the next line";
}

}  // namespace
