#include "explore_picture.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

const char* const dim = "\x1b[2m";
const char* const cyan = "\x1b[36m";
const char* const plain = "\x1b[0m";

struct NumberedBlock {
    // The block's number, 0 for the first.
    unsigned int index;
    // Its slots and which of them hold elements.
    DequeBlockView view;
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
    // slot, at least 1.
    std::array<std::size_t, BLOCK_SIZE> widths;
    // Width of the block numbers.
    std::size_t number_width;

    // Width of "block N [ ", where a line's first slot starts.
    [[nodiscard]] std::size_t indent() const { return 6 + number_width + 3; }

    // The column just under the last character of a slot.
    [[nodiscard]] std::size_t column_of(unsigned int slot) const {
        return indent() + std::accumulate(widths.begin(), widths.begin() + slot + 1, std::size_t{slot}) - 1;
    }
};

std::string block_line(const NumberedBlock& block, const Frame& frame, const PictureStyle& style) {
    std::string line = "block " + right_aligned(std::to_string(block.index), frame.number_width) + " [";
    for (unsigned int slot = 0; slot < BLOCK_SIZE; ++slot) {
        line += " ";
        if (block.view.holds_element(slot)) {
            line += right_aligned(std::to_string(block.view.block.data[slot]), frame.widths[slot]);
        } else {
            line += coloured(right_aligned(".", frame.widths[slot]), dim, style);
        }
    }
    return line + " ]\n";
}

std::string mark_line(unsigned int slot, const std::string& label, const Frame& frame, const PictureStyle& style) {
    return std::string(frame.column_of(slot), ' ') + coloured("^ " + label + " " + std::to_string(slot), cyan, style) +
           "\n";
}

// The line that stands for blocks first to last, which are not drawn.
std::string left_out(unsigned int first, unsigned int last) {
    if (first == last) {
        return "... block " + std::to_string(first) + " left out\n";
    }
    return "... " + std::to_string(last - first + 1) + " blocks left out: " + std::to_string(first) + " to " +
           std::to_string(last) + "\n";
}

// The blocks to draw: all of them when they fit, otherwise the first and
// the last max_blocks / 2.
std::vector<NumberedBlock> blocks_to_draw(const Deque& queue, const PictureStyle& style) {
    const unsigned int count = queue.block_views().size();
    const unsigned int half = std::max(1U, style.max_blocks / 2);
    const bool all = count <= style.max_blocks;
    std::vector<NumberedBlock> shown;
    unsigned int index = 0;
    for (const DequeBlockView view : queue.block_views()) {
        if (all || index < half || index >= count - half) {
            shown.push_back({index, view});
        }
        ++index;
    }
    return shown;
}

Frame frame_for(const std::vector<NumberedBlock>& shown) {
    Frame frame{{}, std::to_string(shown.back().index).size()};
    frame.widths.fill(1);
    for (const NumberedBlock& block : shown) {
        for (unsigned int slot = block.view.first_slot; slot <= block.view.last_slot; ++slot) {
            const std::size_t width = std::to_string(block.view.block.data[slot]).size();
            frame.widths.at(slot) = std::max(frame.widths.at(slot), width);
        }
    }
    return frame;
}

}  // namespace

std::string draw_blocks(const Deque& queue, const PictureStyle& style) {
    std::string picture =
        "len " + std::to_string(queue.size()) + ", nblocks " + std::to_string(queue.block_views().size()) + "\n";
    if (queue.empty()) {
        return picture + "no blocks\n";
    }
    const std::vector<NumberedBlock> shown = blocks_to_draw(queue, style);
    const Frame frame = frame_for(shown);
    picture += std::string(frame.indent(), ' ');
    for (unsigned int slot = 0; slot < BLOCK_SIZE; ++slot) {
        picture += slot == 0 ? "" : " ";
        picture += right_aligned(std::to_string(slot), frame.widths[slot]);
    }
    picture += "\n";
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const NumberedBlock& block = shown[at];
        if (at > 0 && block.index != shown[at - 1].index + 1) {
            picture += std::string(frame.indent(), ' ') + left_out(shown[at - 1].index + 1, block.index - 1);
        }
        picture += block_line(block, frame, style);
        if (at == 0) {
            picture += mark_line(block.view.first_slot, "head_pos", frame, style);
        }
        if (at + 1 == shown.size()) {
            picture += mark_line(block.view.last_slot, "tail_pos", frame, style);
        }
    }
    return picture;
}
