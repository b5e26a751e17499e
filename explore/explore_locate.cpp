/*
 * Turns a position in the queue into the block and slot that hold it, using head_pos, tail_pos and
 * nblocks read off the queue's block views. locate does the arithmetic, and locate_text writes out
 * each step with its numbers filled in. locate_text ends by reading the element at that position
 * through operator[], shown next to the block and slot it found. The position must be below the
 * queue's size.
 */
#include "explore_locate.h"

namespace explore {

namespace {

// The elements before position num first fill the first block from head_pos on, and then whole
// blocks. With BLOCK_SIZE 10 and head_pos 5 in a queue of several blocks, len_in_head is 5. Then
// num 3 gives block 0, slot 3 + 5 = 8, and num 12 gives block (12 - 5) / 10 + 1 = 1, slot 7 mod 10
// = 7.
Location locate(const QueueFields& fields, unsigned int num) {
    Location location{};
    // A lone block is also the last, so its elements end at tail_pos: head_pos 2 and tail_pos 6
    // give 5. Any other first block is filled to its last slot.
    location.len_in_head = fields.nblocks == 1 ? fields.tail_pos - fields.head_pos + 1 : BLOCK_SIZE - fields.head_pos;
    location.in_first_block = num < location.len_in_head;
    location.block_no = location.in_first_block ? 0 : (num - location.len_in_head) / BLOCK_SIZE + 1;
    location.pos_in_block = location.in_first_block ? num + fields.head_pos : (num - location.len_in_head) % BLOCK_SIZE;
    return location;
}

std::string text(unsigned int value) { return std::to_string(value); }

}  // namespace

// Starts from an empty queue's values, which are kept when there are no views. The first view sets
// head_pos, and every view overwrites tail_pos, so the last view's slot is the one that stays.
QueueFields fields_of(const Deque& queue) {
    QueueFields fields{0, BLOCK_SIZE - 1, queue.block_views().size()};
    bool first = true;
    for (const DequeBlockView view : queue.block_views()) {
        fields.head_pos = first ? view.first_slot : fields.head_pos;
        fields.tail_pos = view.last_slot;
        first = false;
    }
    return fields;
}

Location locate(const Deque& queue, unsigned int position) { return locate(fields_of(queue), position); }

std::string locate_text(const Deque& queue, unsigned int position) {
    const QueueFields fields = fields_of(queue);
    const Location at = locate(fields, position);
    const std::string num = text(position);
    const std::string head_pos = text(fields.head_pos);
    const std::string len_in_head = text(at.len_in_head);
    const std::string ten = text(BLOCK_SIZE);
    std::string lines = "num = " + num + ", head_pos = " + head_pos + ", tail_pos = " + text(fields.tail_pos) +
                        ", nblocks = " + text(fields.nblocks) + "\n";
    // Prints whichever formula locate chose for len_in_head, so the text agrees with the value
    // computed.
    lines += fields.nblocks == 1
                 ? "len_in_head = tail_pos - head_pos + 1 = " + text(fields.tail_pos) + " - " + head_pos + " + 1"
                 : "len_in_head = " + ten + " - head_pos = " + ten + " - " + head_pos;
    lines += " = " + len_in_head + "\n";
    lines += "in_first_block = num < len_in_head = " + num + " < " + len_in_head + " = " +
             (at.in_first_block ? "true" : "false") + "\n";
    if (at.in_first_block) {
        lines += "block_no (num in the first block) = 0\n";
        lines += "pos_in_block = num + head_pos = " + num + " + " + head_pos + " = " + text(at.pos_in_block) + "\n";
        lines += "operator[] steps over no block: the first block holds the element\n";
    } else {
        const std::string past_head = "(" + num + " - " + len_in_head + ")";
        lines += "block_no = (num - len_in_head) / " + ten + " + 1 = " + past_head + " / " + ten +
                 " + 1 = " + text(at.block_no) + "\n";
        lines += "pos_in_block = (num - len_in_head) mod " + ten + " = " + past_head + " mod " + ten + " = " +
                 text(at.pos_in_block) + "\n";
        lines += "operator[] steps over " + text(at.block_no) + (at.block_no == 1 ? " block" : " blocks") +
                 " from the first, to block " + text(at.block_no) + "\n";
    }
    // The element is read through operator[], so the printed value can be checked against the
    // block and slot computed above.
    return lines + "position " + num + " holds " + std::to_string(queue[static_cast<int>(position)]) + ": block " +
           text(at.block_no) + ", slot " + text(at.pos_in_block) + "\n";
}

}  // namespace explore
