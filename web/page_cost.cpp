#include "page_cost.h"

#include <algorithm>

#include "explore_fields.h"
#include "explore_locate.h"

namespace explore::page {

namespace {

std::string text(unsigned int value) { return std::to_string(value); }

// "5 to 14", or "35" alone.
std::string span(unsigned int first, unsigned int last) {
    return first == last ? text(first) : text(first) + " to " + text(last);
}

std::string counted(unsigned int count, const std::string& word) {
    return text(count) + " " + word + (count == 1 ? "" : "s");
}

std::string memory_line(const Cost& cost, unsigned int nblocks) {
    if (nblocks == 0) {
        return "No block allocated: 0 slots for 0 elements";
    }
    return counted(nblocks, "block") + (nblocks == 1 ? " allocates " : " allocate ") +
           counted(cost.slots_allocated, "slot") + " for " + counted(cost.slots_held, "element") + ": " +
           text(cost.slots_allocated - cost.slots_held) + " free, " + text(cost.free_at_front) +
           " before the front and " + text(cost.free_at_back) + " after the back";
}

// "0 for positions 0 to 4", "4 for position 35".
std::string run_told(const CostRun& run) {
    const bool one = run.first_position == run.last_position;
    return run.steps + " for position" + (one ? " " : "s ") + run.positions;
}

std::string description_of(const Cost& cost) {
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
    if (!queue.empty()) {
        cost.free_at_front = fields.head_pos;
        cost.free_at_back = BLOCK_SIZE - 1 - fields.tail_pos;
    }
    cost.memory = memory_line(cost, fields.nblocks);
    const unsigned int per_run = std::max(1U, (fields.nblocks + most_cost_runs - 1) / most_cost_runs);
    unsigned int block = 0;
    // Elements in the blocks before this one.
    unsigned int held_before = 0;
    for (const DequeBlockView view : queue.block_views()) {
        if (block % per_run == 0) {
            CostRun run;
            run.first_block = block;
            run.first_position = held_before;
            run.first_steps = locate(fields, held_before).block_no;
            cost.runs.push_back(run);
        }
        held_before += view.last_slot - view.first_slot + 1;
        if (block % per_run == per_run - 1 || block + 1 == fields.nblocks) {
            CostRun& run = cost.runs.back();
            run.last_block = block;
            run.last_position = held_before - 1;
            run.last_steps = locate(fields, held_before - 1).block_no;
            run.positions = span(run.first_position, run.last_position);
            run.blocks = (run.first_block == run.last_block ? "block " : "blocks ") + span(run.first_block, block);
            run.steps = span(run.first_steps, run.last_steps);
        }
        ++block;
    }
    if (!cost.runs.empty()) {
        cost.most_steps = cost.runs.back().last_steps;
    }
    if (per_run > 1) {
        cost.summarised = counted(fields.nblocks, "block") + ", told in " +
                          counted(static_cast<unsigned int>(cost.runs.size()), "run") + " of " + text(per_run) +
                          " blocks in a row at most: within a run each block costs one step "
                          "more than the block before it";
    }
    if (located) {
        const Location location = locate(fields, *located);
        cost.located = true;
        cost.located_position = *located;
        cost.located_steps = location.block_no;
        cost.located_text = "position " + text(*located) + " is in block " + text(location.block_no) +
                            ": operator[] steps over " + counted(location.block_no, "block");
    }
    cost.description = description_of(cost);
    return cost;
}

}  // namespace explore::page
