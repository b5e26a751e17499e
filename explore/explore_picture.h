// The explorer's picture of a queue: every block with its ten slots, the
// elements in the slots that hold them and a dot in every free slot, with
// head_pos and tail_pos marked under their slots. For a queue of 36
// elements in five blocks:
//
//   len 36, nblocks 5
//               0   1  2  3  4   5   6   7   8   9
//   block 0 [   .   .  .  .  . -14 -15 -16 -17 -18 ]
//                                ^ head_pos 5
//   block 1 [ -19 -20 -1 -2 -3  -4  -5  -6  -7  -8 ]
//   block 2 [   0   1  2  3  4   5   6   7   8   9 ]
//   block 3 [  10  11 12 13 14  20  21  22  23  24 ]
//   block 4 [  25   .  .  .  .   .   .   .   .   . ]
//               ^ tail_pos 0
//
// Each slot's column is as wide as the widest element drawn in it, so the
// columns line up with the slot numbers and a single long number widens
// only its own column. The layout is read through Deque::block_views().
#ifndef EXPLORE_PICTURE_H
#define EXPLORE_PICTURE_H

#include <string>

#include "deque.h"

struct PictureStyle {
    // Whether to colour the picture with terminal escape codes: free slots
    // dimmed, the head_pos and tail_pos marks in cyan.
    bool colour = false;
    // The most blocks drawn. A taller queue is drawn as its first and last
    // blocks, half of this many each, and a line saying how many are left
    // out, so that the picture fits a screen of 24 lines.
    unsigned int max_blocks = 16;
};

// The picture, one line after another, each ended by a newline.
std::string draw_blocks(const Deque& queue, const PictureStyle& style);

#endif
