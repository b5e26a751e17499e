// The fields of the queue that the explorer talks about, head_pos, tail_pos
// and nblocks, read from the block views that the container shows, so that
// the narration and locate read them alike and neither reaches inside the
// container.
#ifndef EXPLORE_FIELDS_H
#define EXPLORE_FIELDS_H

#include "deque.h"

namespace explore {

// The fields as the block views show them; those of a new queue when it is
// empty.
struct QueueFields {
    // Slot of the front element in the first block.
    unsigned int head_pos;
    // Slot of the back element in the last block.
    unsigned int tail_pos;
    // Number of blocks.
    unsigned int nblocks;
};

// A new queue's fields, which an emptied queue takes again: no block, and
// head_pos and tail_pos where the first push at either end finds them.
inline constexpr QueueFields new_queue_fields{0, BLOCK_SIZE - 1, 0};

// Read from the views of the first and the last block, which the queue
// reaches without a walk.
inline QueueFields fields_of(const Deque& queue) {
    QueueFields fields = new_queue_fields;
    const Deque::BlockViews views = queue.block_views();
    fields.nblocks = views.size();
    if (!views.empty()) {
        fields.head_pos = views.front().first_slot;
        fields.tail_pos = views.back().last_slot;
    }
    return fields;
}

}  // namespace explore
#endif
