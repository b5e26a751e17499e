// The explorer's picture of a queue: every block with its ten slots, the
// elements in the slots that hold them and a dot in every free slot, with
// head_pos and tail_pos marked under their slots. For a queue of 36
// elements in five blocks, its blocks named as they were opened:
//
//   len 36, nblocks 5
//                  0   1  2  3  4   5   6   7   8   9
//   block 0 #5 [   .   .  .  .  . -14 -15 -16 -17 -18 ]
//                                   ^ head_pos 5
//   block 1 #3 [ -19 -20 -1 -2 -3  -4  -5  -6  -7  -8 ]
//   block 2 #1 [   0   1  2  3  4   5   6   7   8   9 ]
//   block 3 #2 [  10  11 12 13 14  20  21  22  23  24 ]
//   block 4 #4 [  25   .  .  .  .   .   .   .   .   . ]
//                  ^ tail_pos 0
//
// Each slot's column is as wide as the widest element drawn in it, so the
// columns line up with the slot numbers and a single long number widens
// only its own column. On a narrow terminal each block is drawn in rows of
// five slots (or fewer), the slot numbers likewise, so that every mark stays
// under its slot. The layout is read through Deque::block_views().
#ifndef EXPLORE_PICTURE_H
#define EXPLORE_PICTURE_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deque.h"
#include "explore/narration.h"

namespace explore {

struct PictureStyle {
    // Whether to colour the picture with terminal escape codes: free slots
    // dimmed, the marks in cyan.
    bool colour = false;
    // The most blocks drawn. A taller queue is drawn as its first and last
    // blocks, half of this many each, and a line saying how many are left
    // out, so that the picture fits a screen of 24 lines.
    unsigned int max_blocks = 16;
    // The terminal's width in columns; 0 when the picture is not for a
    // terminal, or its width is not known. A block whose line would be wider
    // is drawn in rows of fewer slots.
    unsigned int width = 0;
    // The terminal's height in lines; 0 as for the width. A queue whose
    // picture would not fit, with spare_lines lines to spare, is drawn with
    // fewer blocks as above.
    unsigned int height = 0;
    // Lines of the height that the picture leaves to what is printed with
    // it, such as the command typed above it and the next prompt.
    unsigned int spare_lines = 0;
};

// A slot the picture points out, beyond head_pos and tail_pos.
struct MarkedSlot {
    // The block's position in the list, 0 for the first.
    unsigned int block;
    // The slot in that block.
    unsigned int slot;
    // What the mark says, after its caret.
    std::string label;
};

// Which blocks a picture of `count` blocks draws when it draws at most
// `most`: all of them when they fit, otherwise the first and the last most / 2
// and the block `marked_block`, when given, wherever it is. Their positions in
// the list, in order; the page in web/ draws the same blocks as the terminal.
std::vector<unsigned int> blocks_drawn(unsigned int count, unsigned int most,
                                       const std::optional<unsigned int>& marked_block = std::nullopt);

// The picture's first line, "len 36, nblocks 5", without its newline.
std::string size_line(const Deque& queue);

// What an empty queue's picture draws in place of blocks.
inline constexpr std::string_view no_blocks_line = "no blocks";

// The line that stands for the blocks first to last when a picture leaves
// them out, without its newline: "... 3 blocks left out: 8 to 10".
std::string left_out_line(unsigned int first, unsigned int last);

// How a surface draws the picture, for the legend that tells how to read
// it: the terminal draws a free slot as "." and a mark as "^", the page as
// a dotted box and a triangle, and each names what a block's name counts in.
struct LegendWords {
    // What follows "Reading the picture": " that show draws", or nothing.
    std::string_view drawn_by;
    // Where blocks are drawn with their names, after "the block's name".
    std::string_view names_where;
    // What a block's name counts the blocks opened in: "run", "session".
    std::string_view counted_in;
    // The free slot's entry, before ": it holds no element".
    std::string_view free_slot;
    // The marks' entry, before ", the slots of the front and back elements".
    std::string_view marks;
    // What else a mark shows, after those slots; nothing when none.
    std::string_view more_marks;
};

// The terminal's words.
inline constexpr LegendWords terminal_legend_words{" that show draws",
                                                   ", at a terminal and with --watch",
                                                   "run",
                                                   ".        a free slot",
                                                   "^        head_pos and tail_pos",
                                                   ""};

// The legend of the picture, a heading and one entry a line, each entry
// indented by two blanks and ended by a newline; a line is a paragraph,
// broken where it is shown.
std::string picture_legend(const LegendWords& words);

// The picture, one line after another, each ended by a newline. `names`,
// when it holds one name per block, first block first, puts each block's
// name (see narration.h) beside its position; `marked` adds a mark
// under one slot, whose block is then drawn even in a picture that leaves
// blocks out.
std::string draw_blocks(const Deque& queue, const PictureStyle& style, const std::vector<BlockName>& names = {},
                        const std::optional<MarkedSlot>& marked = std::nullopt);

}  // namespace explore
#endif
