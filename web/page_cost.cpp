/*
 * Builds the Cost that the page's chart draws from one queue. cost_of reads the queue's fields
 * once and fills in the slot counts and the memory sentence. It then splits the blocks into at
 * most most_cost_runs runs of consecutive blocks and asks locate for the steps at each run's first
 * and last position. The helpers above it only turn those numbers into words. description_of runs
 * last because it quotes the runs, the summary, the located text and the memory line.
 */
#include "web/page_cost.h"

#include <algorithm>
#include <utility>

#include "explore/fields.h"
#include "explore/locate.h"

namespace explore::page {

namespace {

std::string text(unsigned int value) { return std::to_string(value); }

// "5 to 14", or "35" alone.
std::string span(unsigned int first, unsigned int last) {
    return first == last ? text(first) : text(first) + " to " + text(last);
}

std::string counted(unsigned int count, const std::string& word) {
    // Every count but 1 takes the plural, so 0 reads "0 blocks".
    return text(count) + " " + word + (count == 1 ? "" : "s");
}

std::string memory_line(const Cost& cost, unsigned int nblocks) {
    // A deque holding no block gets fixed wording rather than the counted sentence.
    if (nblocks == 0) {
        return "No block allocated: 0 slots for 0 elements";
    }
    // The header's queue traces as 50 allocated and 36 held, so 14 free, split as free_at_front 5
    // and free_at_back 9.
    return counted(nblocks, "block") + (nblocks == 1 ? " allocates " : " allocate ") +
           counted(cost.slots_allocated, "slot") + " for " + counted(cost.slots_held, "element") + ": " +
           text(cost.slots_allocated - cost.slots_held) + " free, " + text(cost.free_at_front) +
           " before the front and " + text(cost.free_at_back) + " after the back";
}

// "0 for positions 0 to 4", "4 for position 35".
std::string run_told(const CostRun& run) {
    // A one-position run reads "position 35" rather than "positions 35".
    const bool one = run.first_position == run.last_position;
    return run.steps + " for position" + (one ? " " : "s ") + run.positions;
}

std::string description_of(const Cost& cost) {
    // With no runs, the memory line is still told, so the reader hears that nothing is allocated.
    if (cost.runs.empty()) {
        return "The queue is empty: no position to reach. " + cost.memory + ".";
    }
    std::string told = "Blocks operator[] steps over to reach each position: ";
    bool first = true;
    for (const CostRun& run : cost.runs) {
        told += (first ? "" : "; ") + run_told(run);
        first = false;
    }
    told += ".";
    // Extras follow in a fixed order and are skipped when empty: summarised is empty when each run
    // is one block, and located_text is empty without a locate.
    for (const std::string* more : {&cost.summarised, &cost.located_text, &cost.memory}) {
        if (!more->empty()) {
            told += " " + *more + ".";
        }
    }
    return told;
}

}  // namespace

Cost cost_of(const Deque& queue, std::optional<unsigned int> located) {
    Cost cost;
    const QueueFields fields = fields_of(queue);
    cost.slots_allocated = fields.nblocks * BLOCK_SIZE;
    cost.slots_held = queue.size();
    // An empty queue leaves both free counts at 0, because head_pos and tail_pos mark no element
    // then.
    if (!queue.empty()) {
        cost.free_at_front = fields.head_pos;
        // tail_pos indexes the back element, so tail_pos 0 with ten-slot blocks leaves 9 slots
        // after it.
        cost.free_at_back = BLOCK_SIZE - 1 - fields.tail_pos;
    }
    cost.memory = memory_line(cost, fields.nblocks);
    // This is a ceiling division. With 100 blocks and 40 runs at most, (100 + 39) / 40 gives 3
    // blocks a run, and so 34 runs. The max with 1 keeps the loop's step above zero.
    const unsigned int per_run = std::max(1U, (fields.nblocks + most_cost_runs - 1) / most_cost_runs);
    // Where a block starts follows from the elements in the first, as
    // operator[] works it out, and the queue is not walked.
    const unsigned int len_in_head = queue.empty() ? 0 : locate(fields, 0).len_in_head;
    const auto first_position_of = [&](unsigned int block) { return Deque::first_position_of(block, len_in_head); };
    for (unsigned int first = 0; first < fields.nblocks; first += per_run) {
        CostRun run;
        run.first_block = first;
        // The final run is cut short at the last block rather than running past nblocks.
        run.last_block = std::min(first + per_run, fields.nblocks) - 1;
        run.first_position = first_position_of(first);
        // A run ends one position before the next run's first. With head_pos 5 and ten-slot
        // blocks, block 0 ends at position 4 because block 1 starts at 5. The last run ends at
        // size - 1.
        run.last_position =
            run.last_block + 1 == fields.nblocks ? queue.size() - 1 : first_position_of(run.last_block + 1) - 1;
        // The steps are locate's block_no, the same blocks operator[] steps over.
        run.first_steps = locate(fields, run.first_position).block_no;
        run.last_steps = locate(fields, run.last_position).block_no;
        run.positions = span(run.first_position, run.last_position);
        run.blocks = (first == run.last_block ? "block " : "blocks ") + span(first, run.last_block);
        run.steps = span(run.first_steps, run.last_steps);
        cost.runs.push_back(std::move(run));
    }
    if (!cost.runs.empty()) {
        // This is the last position's step count.
        cost.most_steps = cost.runs.back().last_steps;
    }
    if (per_run > 1) {
        cost.summarised = counted(fields.nblocks, "block") + ", told in " +
                          counted(static_cast<unsigned int>(cost.runs.size()), "run") + " of " + text(per_run) +
                          " blocks in a row at most: within a run each block costs one step "
                          "more than the block before it";
    }
    // located must be below queue.size(), as the header requires.
    if (located) {
        const Location location = locate(fields, *located);
        cost.located = true;
        cost.located_position = *located;
        cost.located_steps = location.block_no;
        cost.located_text = "position " + text(*located) + " is in block " + text(location.block_no) +
                            ": operator[] steps over " + counted(location.block_no, "block");
    }
    // This is built after every other field is set, because it reads them.
    cost.description = description_of(cost);
    return cost;
}

}  // namespace explore::page
