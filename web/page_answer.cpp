#include "web/page_answer.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>
#include <sstream>

#include "explore/command.h"
#include "explore/fields.h"
#include "explore/lines.h"
#include "explore/locate.h"
#include "explore/picture.h"
#include "explore/utf8_text.h"
#include "web/page_help.h"

namespace explore::page {

namespace {

// Output of more lines than this is announced by its count alone.
constexpr std::size_t most_lines_announced = 3;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

// Blocks open and are released only at the end a command works at, so a
// line that leaves fewer blocks released them there, and one that leaves
// more opened them there.
BlockChange change_between(unsigned int before, unsigned int after, Side side) {
    BlockChange change;
    if (after < before) {
        change.released_count = before - after;
        change.released_first = side == Side::front ? 0 : after;
        change.left_from = side == Side::front ? "front" : side == Side::back ? "back" : "";
    } else if (after > before) {
        change.opened_count = after - before;
        change.opened_first = side == Side::front ? 0 : before;
    }
    return change;
}

// The slots of a block whose first element is at `first_position`.
std::vector<Slot> slots_of(const DequeBlockView& view, unsigned int first_position) {
    std::vector<Slot> slots(BLOCK_SIZE);
    for (unsigned int slot = view.first_slot; slot <= view.last_slot; ++slot) {
        slots[slot] = Slot{true, view.block.data[slot], first_position + (slot - view.first_slot)};
    }
    return slots;
}

// "block 0 #5 holds -14, -15, -16"; "block 4 #4 holds 25".
std::string described(const Row& row) {
    std::string text = row.place + " " + row.name + " holds ";
    bool first = true;
    for (const Slot& slot : row.slots) {
        if (slot.held) {
            text += (first ? "" : ", ") + std::to_string(slot.value);
            first = false;
        }
    }
    return text;
}

std::string description_of(const Deque& queue, const std::vector<Row>& rows) {
    const QueueFields fields = fields_of(queue);
    if (queue.empty()) {
        return "The queue is empty: " + size_line(queue) + ", " + std::string(no_blocks_line) + ".";
    }
    std::string text = size_line(queue) + ", head_pos " + std::to_string(fields.head_pos) + ", tail_pos " +
                       std::to_string(fields.tail_pos) + ". ";
    bool first = true;
    for (const Row& row : rows) {
        if (row.kind == released_row) {
            continue;
        }
        text += (first ? "" : "; ") + (row.kind == left_out_row ? row.place : described(row));
        first = false;
    }
    return text + ".";
}

std::string kind_text(FoundBlock::Kind kind) {
    switch (kind) {
        case FoundBlock::Kind::held: return "held";
        case FoundBlock::Kind::spare: return "spare";
        case FoundBlock::Kind::left_out: return "left out";
    }
    return "";
}

// "block 0 holds positions 0 to 35, 42 free slots before, 50 after": the
// screen reader gets the words the drawing leaves out.
std::string described(const StandardBlock& block) {
    if (block.kind == "left out") {
        return block.place;
    }
    if (block.kind == "spare") {
        return "a spare block, allocated, holding no element";
    }
    return block.place + " holds positions " + grouped(block.first_position) + " to " +
           grouped(block.first_position + block.count - 1) + ", " + grouped(block.free_before) +
           " free slots before, " + grouped(block.free_after) + " after";
}

// The session's comparison, as the page draws it; empty when it is off.
Comparison comparison_of(const ExploreSession& session) {
    Comparison shown;
    const explore::Comparison* const comparison = session.comparison();
    if (comparison == nullptr) {
        return shown;
    }
    const StandardLayout& layout = comparison->layout();
    shown.on = true;
    shown.library = standard_library_name();
    shown.capacity = standard_block_capacity();
    shown.capacity_text = standard_capacity_text();
    shown.summary = comparison->drawn() ? standard_summary(layout) : standard_not_drawn;
    shown.description = shown.summary + ". ";
    for (const FoundBlock& found : layout.blocks) {
        shown.blocks.push_back(StandardBlock{kind_text(found.kind),
                                             place_text(found),
                                             found.first_position,
                                             found.count,
                                             found.free_before,
                                             found.free_after});
        shown.description += described(shown.blocks.back()) + "; ";
    }
    shown.facts = comparison->facts();
    for (const std::string& fact : shown.facts) {
        shown.description += fact + ". ";
    }
    shown.description.pop_back();
    return shown;
}

// The result in brief: the error, the event of a change, the last line of
// the working of locate, or what was printed when it is short.
std::string announcement_of(const Answer& answer) {
    if (!answer.error.empty()) {
        return answer.error;
    }
    if (!answer.narration.empty()) {
        return answer.narration.front();
    }
    if (!answer.walk.lines.empty()) {
        return answer.walk.lines.back();
    }
    if (answer.output.size() > most_lines_announced) {
        return std::to_string(answer.output.size()) + " lines printed";
    }
    std::string text;
    for (const std::string& line : answer.output) {
        text += (text.empty() ? "" : "; ") + line;
    }
    return text;
}

// A line as an announcement quotes it: the whole of a short one, the start
// of a long one, so that a push of a thousand values is not read out.
std::string shortened(const std::string& line) {
    constexpr std::size_t most_characters = 40;
    return line.size() <= most_characters ? line : line.substr(0, most_characters) + "...";
}

// How many times `command` calls the container: once for each value pushed
// and each element popped, once for any other command.
std::uint64_t calls_of(const Command& command) {
    switch (command.name) {
        case CommandName::push_back:
        case CommandName::push_front: return value_count(command);
        case CommandName::pop_back:
        case CommandName::pop_front: return command.number;
        default: return 1;
    }
}

// What `count` calls of `command` did that changed no block: "8 calls
// filled slots", "1 call emptied a slot".
std::string passed_words(const Command& command, std::size_t count) {
    const bool pushes = command.name == CommandName::push_back || command.name == CommandName::push_front;
    const char* const what = pushes ? "filled" : "emptied";
    return count == 1 ? std::string("1 call ") + what + " a slot" : std::to_string(count) + " calls " + what + " slots";
}

// Marks the runs of frames without news, from `first` to `last` - 1, with
// their words on the last frame of each run.
void mark_passed(const Command& command, std::vector<Frame>& frames, std::size_t first, std::size_t last) {
    std::size_t run = 0;
    for (std::size_t at = first; at < last; ++at) {
        run = frames[at].news ? 0 : run + 1;
        const bool ends = at + 1 == last || frames[at + 1].news;
        if (run > 0 && ends) {
            frames[at].passed = passed_words(command, run);
        }
    }
}

// The line that makes the calls `from` to `to` - 1 of `command`, a push or
// a pop, at once: "push_back 3..7", "pop_front 4", "pop_front".
std::string calls_line(const Command& command, std::uint64_t from, std::uint64_t to) {
    std::string line = command.text.substr(0, command.text.find(' '));
    if (command.name == CommandName::pop_back || command.name == CommandName::pop_front) {
        return to - from == 1 ? line : line + " " + std::to_string(to - from);
    }
    // The call that pushes the first value of `range`.
    std::uint64_t start = 0;
    for (const ValueRange& range : command.values) {
        const auto size = static_cast<std::uint64_t>(std::int64_t{range.last} - range.first) + 1;
        const std::uint64_t first = std::max(from, start);
        const std::uint64_t last = std::min(to, start + size);
        const auto value = [&](std::uint64_t call) {
            return std::to_string(std::int64_t{range.first} + static_cast<std::int64_t>(call - start));
        };
        if (first + 1 == last) {
            line += " " + value(first);
        } else if (first < last) {
            line += " " + value(first) + ".." + value(last - 1);
        }
        start += size;
    }
    return line;
}

}  // namespace

Constants page_constants() { return {prompt, BLOCK_SIZE}; }

PageExplorer::PageExplorer()
    : session_([] {
          SessionSettings settings;
          settings.picture_after_change = true;
          return settings;
      }()) {}

std::vector<Row> PageExplorer::leaving_rows(const BlockChange& change, bool at_back) const {
    std::vector<Row> rows;
    for (std::size_t at = 0; at < drawn_.size(); ++at) {
        const unsigned int place = drawn_places_[at];
        const bool released = place >= change.released_first && place - change.released_first < change.released_count;
        if (released && (change.left_from == "back") == at_back) {
            Row leaving = drawn_[at];
            leaving.kind = released_row;
            leaving.opened = false;
            leaving.left_from = change.left_from;
            leaving.marks.clear();
            rows.push_back(std::move(leaving));
        }
    }
    return rows;
}

void PageExplorer::add_queue_rows(const BlockChange& change, const std::optional<Located>& located,
                                  std::vector<Row>& rows, Walk& walk) {
    const Deque& current = session_.queue();
    const std::vector<BlockName>& names = session_.block_names();
    const std::optional<unsigned int> located_block =
        located ? std::optional<unsigned int>(located->block) : std::nullopt;
    const std::vector<unsigned int> drawn =
        blocks_drawn(current.block_views().size(), PictureStyle{}.max_blocks, located_block);
    const auto row_number = [&] { return static_cast<unsigned int>(rows.size()); };
    drawn_.clear();
    drawn_places_.clear();
    auto next = drawn.begin();
    unsigned int index = 0;
    // Elements in the blocks before this one, drawn or left out.
    unsigned int held_before = 0;
    for (const DequeBlockView view : current.block_views()) {
        if (next == drawn.end()) {
            break;
        }
        const unsigned int first_position = held_before;
        held_before += view.last_slot - view.first_slot + 1;
        if (*next != index) {
            ++index;
            continue;
        }
        if (next != drawn.begin() && *(next - 1) + 1 != index) {
            // A run of blocks left out lies wholly before or after the block located.
            if (located && index <= located->block) {
                walk.stepped_over.push_back(row_number());
            }
            rows.push_back(Row{left_out_row, left_out_line(*(next - 1) + 1, index - 1), "", false, "", {}, {}});
        }
        Row row{block_row,
                "block " + std::to_string(index),
                "#" + std::to_string(names.at(index)),
                index >= change.opened_first && index - change.opened_first < change.opened_count,
                "",
                slots_of(view, first_position),
                {}};
        if (index == 0) {
            row.marks.push_back({view.first_slot, head_mark, "head_pos " + std::to_string(view.first_slot)});
        }
        drawn_.push_back(row);
        drawn_places_.push_back(index);
        if (located && located->block == index) {
            walk.destination = row_number();
            row.marks.push_back({located->slot, located_mark, "position " + std::to_string(located->position)});
        } else if (located && index < located->block) {
            walk.stepped_over.push_back(row_number());
        }
        rows.push_back(std::move(row));
        ++next;
        ++index;
    }
    if (!current.empty()) {
        const QueueFields fields = fields_of(current);
        rows.back().marks.push_back({fields.tail_pos, tail_mark, "tail_pos " + std::to_string(fields.tail_pos)});
    }
}

Picture PageExplorer::picture(const BlockChange& change, const std::optional<Located>& located, Walk& walk) {
    const Deque& current = session_.queue();
    Picture shown;
    shown.summary = size_line(current);
    if (current.empty()) {
        shown.no_blocks = no_blocks_line;
    }
    // Drawn before the rows of the queue are made, which are those drawn next time.
    shown.rows = leaving_rows(change, false);
    std::vector<Row> back = leaving_rows(change, true);
    add_queue_rows(change, located, shown.rows, walk);
    shown.rows.insert(shown.rows.end(), back.begin(), back.end());
    shown.description = description_of(current, shown.rows);
    return shown;
}

Answer PageExplorer::run(const std::string& line) {
    Answer answer;
    const ParsedLine parsed = parse_line(line);
    answer.command = parsed.command.has_value();
    std::optional<Located> located;
    BlockChange change;
    // A push's line, which its announcement names: what the narration tells
    // of the blocks does not say what was pushed.
    std::string pushed;
    if (parsed.error) {
        answer.error = visible(*parsed.error);
    } else if (!parsed.command) {
        // A blank line or a comment: nothing to do, and no error.
    } else if (const std::optional<std::string> refusal = page_refusal(*parsed.command)) {
        answer.error = *refusal;
    } else {
        const Command& command = *parsed.command;
        // Played before the line runs, so that the copy played on is gone
        // before the line needs memory.
        Answer played;
        play(command, played);
        const auto blocks_before = static_cast<unsigned int>(session_.block_names().size());
        std::ostringstream printed;
        const Outcome outcome = session_.run(command, printed);
        if (outcome.error) {
            answer.error = visible(*outcome.error);
        } else {
            answer.frames = std::move(played.frames);
            answer.calls_skipped = played.calls_skipped;
            change = change_between(
                blocks_before, static_cast<unsigned int>(session_.block_names().size()), side_of(command.name));
            answer.narration = lines_of(outcome.narration);
            if (command.name == CommandName::push_back || command.name == CommandName::push_front) {
                pushed = command.text;
            }
            if (command.name == CommandName::locate) {
                const auto position = static_cast<unsigned int>(command.number);
                const Location location = locate(session_.queue(), position);
                answer.walk.lines = lines_of(locate_text(session_.queue(), position));
                located = Located{location.block_no, location.pos_in_block, position};
            } else if (command.name == CommandName::help) {
                answer.output = lines_of(page_help(command.topic));
            } else if (command.name != CommandName::show) {
                // The picture that show prints at the terminal is the drawing here.
                answer.output = lines_of(printed.str());
            }
        }
    }
    answer.picture = picture(change, located, answer.walk);
    answer.cost = cost_of(session_.queue(), located ? std::optional<unsigned int>(located->position) : std::nullopt);
    answer.compare = comparison_of(session_);
    answer.announcement = announcement_of(answer);
    if (!pushed.empty()) {
        answer.announcement = shortened(pushed) + ": " + answer.announcement;
    }
    return answer;
}

void PageExplorer::play(const Command& command, Answer& answer) const {
    const std::uint64_t calls = calls_of(command);
    if (calls < 2) {
        return;
    }
    PageExplorer player;
    if (!player.copy_from(*this)) {
        return;
    }
    std::vector<Frame> frames;
    const auto play_call = [&](std::uint64_t call) {
        const std::string line = calls_line(command, call, call + 1);
        Answer one = player.run(line);
        const bool changed = std::any_of(one.picture.rows.begin(), one.picture.rows.end(), [](const Row& row) {
            return row.opened || row.kind == released_row;
        });
        frames.push_back(Frame{line,
                               std::move(one.narration),
                               std::move(one.picture),
                               std::move(one.cost),
                               changed || player.size() == 0,
                               "",
                               std::move(one.compare)});
        return one.error.empty();
    };
    const std::uint64_t kept = frames_at_each_end;
    const std::uint64_t skipped = calls > 2 * kept ? calls - 2 * kept : 0;
    for (std::uint64_t call = 0; call < calls; ++call) {
        if (call == kept && skipped > 0) {
            // The last call skipped is answered, though not kept, so that
            // the next frame draws a block that its call releases.
            const std::uint64_t next = kept + skipped;
            const LineResult at_once =
                next - kept > 1 ? player.run_quietly(calls_line(command, kept, next - 1)) : LineResult{};
            const Answer last_skipped = player.run(calls_line(command, next - 1, next));
            if (!at_once.error.empty() || !last_skipped.error.empty()) {
                return;
            }
            call = next;
        }
        if (!play_call(call)) {
            return;
        }
    }
    // The calls not played break a run: the first end's runs are marked
    // apart from the last end's.
    const std::size_t first_end = skipped > 0 ? frames_at_each_end : frames.size();
    mark_passed(command, frames, 0, first_end);
    mark_passed(command, frames, first_end, frames.size());
    answer.frames = std::move(frames);
    answer.calls_skipped = static_cast<unsigned int>(skipped);
}

bool PageExplorer::copy_from(const PageExplorer& other) {
    try {
        PageExplorer copy(other);
        *this = std::move(copy);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

LineResult PageExplorer::run_quietly(const std::string& line) {
    drawn_.clear();
    drawn_places_.clear();
    const ParsedLine parsed = parse_line(line);
    LineResult result{parsed.command.has_value(), ""};
    if (parsed.error) {
        result.error = visible(*parsed.error);
    } else if (!parsed.command) {
        return result;
    } else if (const std::optional<std::string> refusal = page_refusal(*parsed.command)) {
        result.error = *refusal;
    } else {
        std::ostringstream printed;
        const Outcome outcome = session_.run(*parsed.command, printed);
        result.error = outcome.error ? visible(*outcome.error) : "";
    }
    return result;
}

}  // namespace explore::page
