// `locate P`: how the queue finds the element at position P, worked through
// with the queue's own arithmetic and its values. For position 27 of the
// report's first queue (head_pos 5, five blocks):
//
//   num = 27, head_pos = 5, tail_pos = 0, nblocks = 5
//   len_in_head = 10 - head_pos = 10 - 5 = 5
//   in_first_block = num < len_in_head = 27 < 5 = false
//   block_no = (num - len_in_head) div 10 + 1 = (27 - 5) div 10 + 1 = 3
//   pos_in_block = (num - len_in_head) mod 10 = (27 - 5) mod 10 = 2
//   operator[] steps over 3 blocks from the first, to block 3
//   position 27 holds 12: block 3, slot 2
//
// `div` is integer division, which drops the remainder, and `mod` that
// remainder: the container's / and % on unsigned numbers. On a narrow
// window a line is broken between a formula and its values:
//
//   block_no
//     = (num - len_in_head) div 10 + 1
//     = (27 - 5) div 10 + 1 = 3
//
// The numbers are the container's own: Deque::first_block_count and
// Deque::place_of, which operator[] finds its element by, applied to the
// fields that the block views show; only the lines that show the working
// are written here, and the explorer's tests check that the block and slot
// they name hold the element operator[] returns.
#ifndef EXPLORE_LOCATE_H
#define EXPLORE_LOCATE_H

#include <string>

#include "deque.h"
#include "explore/fields.h"

namespace explore {

// Where the queue's arithmetic puts a position, with the values it goes through.
struct Location {
    // Number of elements in the first block.
    unsigned int len_in_head;
    // Whether the position lies in the first block.
    bool in_first_block;
    // Position in the list of the block that holds the element, 0 for the first.
    unsigned int block_no;
    // The element's slot in that block.
    unsigned int pos_in_block;
};

// The position must be below queue.size().
Location locate(const Deque& queue, unsigned int position);
// The same from fields already read, for a caller that locates many
// positions of one queue: reading the fields walks every block. `num` is
// the position, named as the container's arithmetic names it.
Location locate(const QueueFields& fields, unsigned int num);

// The lines above, each ended by a newline, broken to fit `width` columns
// where they can be (0: never). The position must be below queue.size()
// and fit the int that operator[] takes.
std::string locate_text(const Deque& queue, unsigned int position, unsigned int width = 0);

}  // namespace explore
#endif
