#include "explore/locate.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "explore/wrap.h"

namespace explore {

namespace {

std::string text(unsigned int value) { return std::to_string(value); }

// One line of the working, as pieces that are never broken while the line
// can be broken between them: "block_no", "= formula", "= values = 3".
struct Working {
    std::vector<std::string> pieces;
    // Where a later line starts when the line is broken: under the first
    // "=" of an equation, at the margin for the rest.
    std::size_t indent = 0;
};

// Where a broken equation's later lines start when they do not fit under
// its first "=": a little in, so that they read as its continuation.
constexpr std::size_t narrow_indent = 2;

// An equation: its name, "= formula" and "= values = result", so that a
// line too wide is broken first between the formula and its values.
Working equation(const std::string& name, const std::string& formula, const std::string& values,
                 const std::string& result) {
    return {{name, "= " + formula, "= " + values + " = " + result}, name.size() + 1};
}

// Words to break between, from the margin.
Working prose(const std::string& line) { return {words_in(line), 0}; }

// Whether no line of the text, each ended by a newline, is wider than
// `width`.
bool every_line_fits(const std::string& lines, unsigned int width) {
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = lines.find('\n', at);
        if (end - at > width) {
            return false;
        }
        at = end + 1;
    }
    return true;
}

// The pieces put on lines one after another, later lines starting with
// `indent` blanks, a line broken where the next piece would pass `width`;
// none when a line is wider all the same.
std::optional<std::string> packed(const std::vector<std::string>& pieces, std::size_t indent, unsigned int width) {
    std::string lines = wrapped(pieces, width, indent);
    return every_line_fits(lines, width) ? std::optional<std::string>(std::move(lines)) : std::nullopt;
}

// The line, whole when it fits the width, else broken between pieces
// (later lines under the first "=", or a little in when that leaves too
// little room), else between words, as narrow as it gets.
std::string broken_to_fit(const Working& working, unsigned int width) {
    std::string whole = working.pieces.front();
    std::vector<std::string> words = prose(working.pieces.front()).pieces;
    for (std::size_t at = 1; at < working.pieces.size(); ++at) {
        whole += " " + working.pieces[at];
        const std::vector<std::string> more = prose(working.pieces[at]).pieces;
        words.insert(words.end(), more.begin(), more.end());
    }
    if (width == 0 || whole.size() <= width) {
        return whole + "\n";
    }
    if (std::optional<std::string> lines = packed(working.pieces, working.indent, width)) {
        return *lines;
    }
    const std::size_t indent = std::min(working.indent, narrow_indent);
    if (std::optional<std::string> lines = packed(working.pieces, indent, width)) {
        return *lines;
    }
    // A word wider than the window is left to the terminal to wrap.
    return packed(words, indent, width).value_or(whole + "\n");
}

}  // namespace

Location locate(const QueueFields& fields, unsigned int num) {
    Location location{};
    location.len_in_head = Deque::first_block_count(fields.nblocks, fields.head_pos, fields.tail_pos);
    const Deque::Place place = Deque::place_of(num, location.len_in_head, fields.head_pos);
    location.in_first_block = place.block == 0;
    location.block_no = place.block;
    location.pos_in_block = place.slot;
    return location;
}

Location locate(const Deque& queue, unsigned int position) { return locate(fields_of(queue), position); }

std::string locate_text(const Deque& queue, unsigned int position, unsigned int width) {
    const QueueFields fields = fields_of(queue);
    const Location at = locate(fields, position);
    const std::string num = text(position);
    const std::string head_pos = text(fields.head_pos);
    const std::string len_in_head = text(at.len_in_head);
    const std::string block_size = text(BLOCK_SIZE);
    std::vector<Working> working;
    working.push_back({{"num = " + num + ",",
                        "head_pos = " + head_pos + ",",
                        "tail_pos = " + text(fields.tail_pos) + ",",
                        "nblocks = " + text(fields.nblocks)},
                       0});
    working.push_back(
        fields.nblocks == 1
            ? equation("len_in_head",
                       "tail_pos - head_pos + 1",
                       text(fields.tail_pos) + " - " + head_pos + " + 1",
                       len_in_head)
            : equation("len_in_head", block_size + " - head_pos", block_size + " - " + head_pos, len_in_head));
    working.push_back(equation(
        "in_first_block", "num < len_in_head", num + " < " + len_in_head, at.in_first_block ? "true" : "false"));
    if (at.in_first_block) {
        working.push_back({{"block_no (num in the first block)", "= 0"}, 0});
        working.push_back(equation("pos_in_block", "num + head_pos", num + " + " + head_pos, text(at.pos_in_block)));
        working.push_back(prose("operator[] steps over no block: the first block holds the element"));
    } else {
        const std::string past_head = "(" + num + " - " + len_in_head + ")";
        working.push_back(equation("block_no",
                                   "(num - len_in_head) div " + block_size + " + 1",
                                   past_head + " div " + block_size + " + 1",
                                   text(at.block_no)));
        working.push_back(equation("pos_in_block",
                                   "(num - len_in_head) mod " + block_size,
                                   past_head + " mod " + block_size,
                                   text(at.pos_in_block)));
        working.push_back(prose("operator[] steps over " + text(at.block_no) +
                                (at.block_no == 1 ? " block" : " blocks") + " from the first, to block " +
                                text(at.block_no)));
    }
    working.push_back(prose("position " + num + " holds " + std::to_string(queue[static_cast<int>(position)]) +
                            ": block " + text(at.block_no) + ", slot " + text(at.pos_in_block)));
    std::string lines;
    for (const Working& line : working) {
        lines += broken_to_fit(line, width);
    }
    return lines;
}

}  // namespace explore
