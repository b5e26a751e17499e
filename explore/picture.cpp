#include "explore/picture.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>

namespace explore {

namespace {

const char* const dim = "\x1b[2m";
const char* const cyan = "\x1b[36m";
const char* const plain = "\x1b[0m";

// The pieces of a block's line, "block 3 #7 [ 1 2 ... 10 ]": the frame's
// columns are worked out from their widths.
constexpr std::string_view block_word = "block ";
constexpr std::string_view name_gap = " ";
constexpr std::string_view name_mark = "#";
constexpr std::string_view row_open = " [";
constexpr std::string_view slot_gap = " ";
constexpr std::string_view row_close = " ]";

struct NumberedBlock {
    // The block's position in the list, 0 for the first.
    unsigned int index;
    // Its name; 0 when the blocks are not named.
    BlockName name;
    // Its slots and which of them hold elements.
    DequeBlockView view;
};

// A line under a block's row: a caret under one slot, and what it marks.
struct Mark {
    // The slot, in the row just above.
    unsigned int slot;
    // What the mark says.
    std::string label;
};

std::string right_aligned(const std::string& text, std::size_t width) {
    return std::string(width - std::min(width, text.size()), ' ') + text;
}

std::string coloured(const std::string& text, const char* colour, const PictureStyle& style) {
    return style.colour ? colour + text + plain : text;
}

// Everything about the picture's geometry that every line needs.
struct Frame {
    // Width of each slot's column: that of the widest element drawn in the
    // slot, or in a slot drawn in the same column of another row, at least 1.
    std::array<std::size_t, BLOCK_SIZE> widths;
    // Width of the block numbers.
    std::size_t number_width;
    // Width of the block names, "#" and digits; 0 when the blocks are not named.
    std::size_t name_width;
    // Slots drawn on one line: all of them, or on a narrow terminal fewer, a
    // divisor of BLOCK_SIZE so that every row of a block is full.
    unsigned int slots_per_row;

    // Width of "block N #n [ ", where a row's first slot starts.
    [[nodiscard]] std::size_t indent() const {
        return block_word.size() + number_width + (name_width > 0 ? name_gap.size() + name_width : 0) +
               row_open.size() + slot_gap.size();
    }

    [[nodiscard]] unsigned int rows() const { return BLOCK_SIZE / slots_per_row; }

    // The column just under the last character of a slot.
    [[nodiscard]] std::size_t column_of(unsigned int slot) const {
        const unsigned int row_start = slot - slot % slots_per_row;
        // The indent ends with the gap before the row's first slot.
        const std::size_t later_gaps = std::size_t{slot - row_start} * slot_gap.size();
        const std::size_t slots =
            std::accumulate(widths.begin() + row_start, widths.begin() + slot + 1, std::size_t{0});
        return indent() + later_gaps + slots - 1;
    }

    // Width of a block's lines, the closing " ]" included.
    [[nodiscard]] std::size_t line_width() const { return column_of(slots_per_row - 1) + 1 + row_close.size(); }
};

// The frame drawn with `slots_per_row` slots a row: the slots that share a
// column in different rows share the widest of their widths.
Frame with_rows(Frame frame, unsigned int slots_per_row) {
    frame.slots_per_row = slots_per_row;
    for (unsigned int column = 0; column < slots_per_row; ++column) {
        std::size_t widest = 0;
        for (unsigned int slot = column; slot < BLOCK_SIZE; slot += slots_per_row) {
            widest = std::max(widest, frame.widths.at(slot));
        }
        for (unsigned int slot = column; slot < BLOCK_SIZE; slot += slots_per_row) {
            frame.widths.at(slot) = widest;
        }
    }
    return frame;
}

// The frame with the most slots a row whose lines fit the width; one slot a
// row when none fits, which is as narrow as the picture gets.
Frame fitting_frame(const Frame& frame, unsigned int width) {
    for (unsigned int slots = BLOCK_SIZE; slots > 1; --slots) {
        if (BLOCK_SIZE % slots != 0) {
            continue;
        }
        Frame candidate = with_rows(frame, slots);
        if (width == 0 || candidate.line_width() <= width) {
            return candidate;
        }
    }
    return with_rows(frame, 1);
}

// The line under a row that marks one of its slots. A label that would run
// past the terminal's edge goes before its caret instead, where it has room.
std::string mark_line(const Mark& mark, const Frame& frame, const PictureStyle& style) {
    const std::size_t column = frame.column_of(mark.slot);
    const bool past_edge = style.width > 0 && column + 2 + mark.label.size() > style.width;
    if (past_edge && column >= mark.label.size() + 1) {
        return std::string(column - mark.label.size() - 1, ' ') + coloured(mark.label + " ^", cyan, style) + "\n";
    }
    return std::string(column, ' ') + coloured("^ " + mark.label, cyan, style) + "\n";
}

// The block's rows, each followed by the marks of its slots.
std::string drawn_block(const NumberedBlock& block, const std::vector<Mark>& marks, const Frame& frame,
                        const PictureStyle& style) {
    std::string label = std::string(block_word) + right_aligned(std::to_string(block.index), frame.number_width);
    if (frame.name_width > 0) {
        label += std::string(name_gap) +
                 right_aligned(std::string(name_mark) + std::to_string(block.name), frame.name_width);
    }
    label += row_open;
    std::string lines;
    for (unsigned int row_start = 0; row_start < BLOCK_SIZE; row_start += frame.slots_per_row) {
        const unsigned int row_end = row_start + frame.slots_per_row;
        lines += row_start == 0 ? label : std::string(label.size(), ' ');
        for (unsigned int slot = row_start; slot < row_end; ++slot) {
            lines += slot_gap;
            if (block.view.holds_element(slot)) {
                lines += right_aligned(std::to_string(block.view.block.data[slot]), frame.widths.at(slot));
            } else {
                lines += coloured(right_aligned(".", frame.widths.at(slot)), dim, style);
            }
        }
        lines += row_end == BLOCK_SIZE ? std::string(row_close) + "\n" : "\n";
        for (const Mark& mark : marks) {
            if (mark.slot >= row_start && mark.slot < row_end) {
                lines += mark_line(mark, frame, style);
            }
        }
    }
    return lines;
}

// The slot numbers over the blocks, a line for each row of slots.
std::string slot_numbers(const Frame& frame) {
    std::string lines;
    for (unsigned int row_start = 0; row_start < BLOCK_SIZE; row_start += frame.slots_per_row) {
        lines += std::string(frame.indent(), ' ');
        for (unsigned int slot = row_start; slot < row_start + frame.slots_per_row; ++slot) {
            lines += slot == row_start ? std::string_view() : slot_gap;
            lines += right_aligned(std::to_string(slot), frame.widths.at(slot));
        }
        lines += "\n";
    }
    return lines;
}

// Lines of a picture that are not rows of blocks, beside a line of slot
// numbers for each row of slots: "len 36, nblocks 5" above them all, the
// marks of head_pos and tail_pos, and the line that stands for the blocks
// left out.
constexpr unsigned int size_lines = 1;
constexpr unsigned int end_mark_lines = 2;
constexpr unsigned int left_out_lines = 1;
// What a marked slot adds: its own mark, and a second line for blocks left
// out when its block is drawn among them.
constexpr unsigned int marked_slot_lines = 2;

// The most blocks to draw: max_blocks, and on a terminal of known height
// no more than leave spare_lines of its lines free; two at least.
unsigned int most_blocks(const PictureStyle& style, unsigned int rows, bool marked) {
    if (style.height == 0) {
        return style.max_blocks;
    }
    const unsigned int other_lines =
        style.spare_lines + size_lines + rows + end_mark_lines + left_out_lines + (marked ? marked_slot_lines : 0);
    const unsigned int fitting = style.height > other_lines ? (style.height - other_lines) / rows : 0;
    return std::max(2U, std::min(style.max_blocks, fitting));
}

// The blocks to draw, with their names and views (see blocks_drawn).
std::vector<NumberedBlock> blocks_to_draw(const Deque& queue, unsigned int most, const std::vector<BlockName>& names,
                                          const std::optional<MarkedSlot>& marked) {
    const std::optional<unsigned int> marked_block = marked ? std::optional<unsigned int>(marked->block) : std::nullopt;
    const std::vector<unsigned int> drawn = blocks_drawn(queue.block_views().size(), most, marked_block);
    std::vector<NumberedBlock> shown;
    auto next = drawn.begin();
    unsigned int index = 0;
    for (const DequeBlockView view : queue.block_views()) {
        if (next != drawn.end() && *next == index) {
            shown.push_back({index, names.empty() ? 0 : names[index], view});
            ++next;
        }
        ++index;
    }
    return shown;
}

Frame frame_for(const std::vector<NumberedBlock>& shown, bool named) {
    Frame frame{{}, std::to_string(shown.back().index).size(), 0, BLOCK_SIZE};
    frame.widths.fill(1);
    for (const NumberedBlock& block : shown) {
        for (unsigned int slot = block.view.first_slot; slot <= block.view.last_slot; ++slot) {
            const std::size_t width = std::to_string(block.view.block.data[slot]).size();
            frame.widths.at(slot) = std::max(frame.widths.at(slot), width);
        }
        if (named) {
            frame.name_width = std::max(frame.name_width, name_mark.size() + std::to_string(block.name).size());
        }
    }
    return frame;
}

}  // namespace

std::string picture_legend(const LegendWords& words) {
    std::string legend = "Reading the picture" + std::string(words.drawn_by) + ":\n";
    legend +=
        "  block N  the block's place in the list, 0 for the first; it changes when blocks are opened or "
        "released in front of it\n";
    legend += "  #n       the block's name" + std::string(words.names_where) + ": the n-th block opened in this " +
              std::string(words.counted_in) +
              ". A block keeps its name while it is in the queue, and names go on counting after clear, so that "
              "no name ever stands for two blocks.\n";
    legend += "  " + std::string(words.free_slot) + ": it holds no element\n";
    legend += "  " + std::string(words.marks) + ", the slots of the front and back elements" +
              std::string(words.more_marks) + "\n";
    return legend;
}

std::string size_line(const Deque& queue) {
    return "len " + std::to_string(queue.size()) + ", nblocks " + std::to_string(queue.block_views().size());
}

std::string left_out_line(unsigned int first, unsigned int last) {
    if (first == last) {
        return "... block " + std::to_string(first) + " left out";
    }
    return "... " + std::to_string(last - first + 1) + " blocks left out: " + std::to_string(first) + " to " +
           std::to_string(last);
}

std::vector<unsigned int> blocks_drawn(unsigned int count, unsigned int most,
                                       const std::optional<unsigned int>& marked_block) {
    unsigned int half = std::max(1U, most / 2);
    const auto between_halves = [&](unsigned int index) { return index >= half && index + half < count; };
    if (marked_block && between_halves(*marked_block)) {
        half = std::max(1U, (most - 1) / 2);
    }
    std::vector<unsigned int> drawn;
    if (count <= most) {
        drawn.resize(count);
        std::iota(drawn.begin(), drawn.end(), 0U);
        return drawn;
    }
    for (unsigned int index = 0; index < half; ++index) {
        drawn.push_back(index);
    }
    if (marked_block && between_halves(*marked_block)) {
        drawn.push_back(*marked_block);
    }
    for (unsigned int index = count - half; index < count; ++index) {
        drawn.push_back(index);
    }
    return drawn;
}

std::string draw_blocks(const Deque& queue, const PictureStyle& style, const std::vector<BlockName>& names,
                        const std::optional<MarkedSlot>& marked) {
    const unsigned int count = queue.block_views().size();
    std::string picture = size_line(queue) + "\n";
    if (queue.empty()) {
        return picture + std::string(no_blocks_line) + "\n";
    }
    const bool named = names.size() == count;
    static const std::vector<BlockName> no_names;
    const std::vector<BlockName>& drawn_names = named ? names : no_names;
    std::vector<NumberedBlock> shown =
        blocks_to_draw(queue, most_blocks(style, 1, marked.has_value()), drawn_names, marked);
    Frame frame = fitting_frame(frame_for(shown, named), style.width);
    if (frame.rows() > 1) {
        // Taller blocks: fewer of them fit the terminal's height.
        shown = blocks_to_draw(queue, most_blocks(style, frame.rows(), marked.has_value()), drawn_names, marked);
        frame = fitting_frame(frame_for(shown, named), style.width);
    }
    picture += slot_numbers(frame);
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const NumberedBlock& block = shown[at];
        if (at > 0 && block.index != shown[at - 1].index + 1) {
            const std::string line = left_out_line(shown[at - 1].index + 1, block.index - 1) + "\n";
            const bool room = style.width == 0 || frame.indent() + line.size() - 1 <= style.width;
            picture += std::string(room ? frame.indent() : 0, ' ') + line;
        }
        std::vector<Mark> marks;
        if (at == 0) {
            marks.push_back({block.view.first_slot, "head_pos " + std::to_string(block.view.first_slot)});
        }
        if (marked && marked->block == block.index) {
            marks.push_back({marked->slot, marked->label});
        }
        if (at + 1 == shown.size()) {
            marks.push_back({block.view.last_slot, "tail_pos " + std::to_string(block.view.last_slot)});
        }
        picture += drawn_block(block, marks, frame, style);
    }
    return picture;
}

}  // namespace explore
