// What the queue shown costs, for the page's chart: how many blocks
// operator[] steps over to reach each position, and how many slots its
// blocks allocate against the elements they hold. Every number comes from
// the queue's fields and locate's own arithmetic (explore/locate.h), so a
// chart costs as much for ten million elements as for ten; the page draws
// the numbers and works out nothing.
//
// All the positions of one block cost the same, so the chart goes block by
// block: the report's first queue (head_pos 5, five blocks, 36 elements)
// is five runs,
//   block 0   positions 0 to 4     steps over 0 blocks
//   block 1   positions 5 to 14    steps over 1
//   ...
//   block 4   position 35          steps over 4
// and its memory is "5 blocks allocate 50 slots for 36 elements: 14 free,
// 5 before the front and 9 after the back". A queue of more than
// most_cost_runs blocks is told in that many runs of blocks in a row, each
// run from its first block's cost to its last's, and says so.
#ifndef WEB_PAGE_COST_H
#define WEB_PAGE_COST_H

#include <optional>
#include <string>
#include <vector>

#include "deque.h"

namespace explore::page {

// The most runs a chart holds, whatever the queue: a queue of ten million
// elements is still a chart of this many bars.
inline constexpr unsigned int most_cost_runs = 40;

// Blocks in a row, with the positions they hold and what reaching them costs.
struct CostRun {
    unsigned int first_block = 0;
    unsigned int last_block = 0;
    unsigned int first_position = 0;
    unsigned int last_position = 0;
    // Blocks operator[] steps over to reach the first position and the
    // last; the same when the run is one block.
    unsigned int first_steps = 0;
    unsigned int last_steps = 0;
    // The same in words, for the chart's table: "5 to 14", "block 1", "1".
    std::string positions;
    std::string blocks;
    std::string steps;
};

struct Cost {
    // First block to last; none for an empty queue.
    std::vector<CostRun> runs;
    // The most blocks operator[] steps over, for the last position.
    unsigned int most_steps = 0;
    // What a run stands for when runs are more than one block; empty when
    // each run is one block.
    std::string summarised;
    // The position that locate found, when the line was a locate.
    bool located = false;
    unsigned int located_position = 0;
    unsigned int located_steps = 0;
    // "position 27 is in block 3: operator[] steps over 3 blocks".
    std::string located_text;
    // Slots the blocks allocate, elements they hold, and the free slots
    // before the front element and after the back one: a block is only
    // ever partly used at the ends.
    unsigned int slots_allocated = 0;
    unsigned int slots_held = 0;
    unsigned int free_at_front = 0;
    unsigned int free_at_back = 0;
    std::string memory;
    // The chart in words, for a screen reader: the runs, what is
    // summarised, the position located and the memory.
    std::string description;
};

// The cost of the queue's positions, with `located` marked when given; it
// must be below queue.size().
Cost cost_of(const Deque& queue, std::optional<unsigned int> located = std::nullopt);

}  // namespace explore::page

#endif
