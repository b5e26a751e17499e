// The page's side of the explorer: one ExploreSession, the same as the
// terminal program's, and the answer to every typed line as data for the
// page to draw. Nothing here decides what a command means or whether it is
// allowed; the session does, and this only reads the queue it leaves:
//
//   answer = explorer.run("pop_front 5")
//   answer.error       null, or the message, as the terminal words it
//   answer.narration   ["released block #5 at the front", "head_pos 5 -> 0, ..."]
//   answer.output      what the command prints, a line each
//   answer.locate      for locate: its lines and numbers, else null
//   answer.queue       len, nblocks, head_pos, tail_pos and the blocks drawn
//   answer.opened, answer.released   names of the blocks the line opened or released
//
// A queue of a million elements has a hundred thousand blocks, so only the
// blocks a picture shows cross to the page, the same ones as at the terminal.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "explore_command.h"
#include "explore_locate.h"
#include "explore_picture.h"
#include "explore_session.h"
#include "tour_script.h"
#include "utf8_text.h"

namespace {

using emscripten::val;
using namespace explore;

val lines_of(const std::string& text) {
    val lines = val::array();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.call<void>("push", line);
    }
    return lines;
}

template <typename Number>
val array_of(const std::vector<Number>& numbers) {
    val array = val::array();
    for (const Number number : numbers) {
        array.call<void>("push", static_cast<double>(number));
    }
    return array;
}

// The names that are in `after` and not in `before`.
std::vector<BlockName> names_missing_from(const std::vector<BlockName>& before, const std::vector<BlockName>& after) {
    std::vector<BlockName> sorted_before = before;
    std::vector<BlockName> sorted_after = after;
    std::sort(sorted_before.begin(), sorted_before.end());
    std::sort(sorted_after.begin(), sorted_after.end());
    std::vector<BlockName> missing;
    std::set_difference(sorted_after.begin(),
                        sorted_after.end(),
                        sorted_before.begin(),
                        sorted_before.end(),
                        std::back_inserter(missing));
    return missing;
}

class PageExplorer {
    // The session, telling after every change what it did, as at a terminal
    // of unknown width: its lines are not broken.
    ExploreSession session_{[] {
        SessionSettings settings;
        settings.picture_after_change = true;
        return settings;
    }()};

    // The blocks drawn, and the slot that `locate` points out.
    [[nodiscard]] val queue_answer(const std::optional<unsigned int>& located_block) const {
        const Deque& queue = session_.queue();
        const QueueFields fields = fields_of(queue);
        const std::vector<BlockName>& names = session_.block_names();
        val answer = val::object();
        answer.set("len", queue.size());
        answer.set("nblocks", fields.nblocks);
        answer.set("head_pos", fields.head_pos);
        answer.set("tail_pos", fields.tail_pos);
        const std::vector<unsigned int> drawn = blocks_drawn(fields.nblocks, PictureStyle{}.max_blocks, located_block);
        val blocks = val::array();
        auto next = drawn.begin();
        unsigned int index = 0;
        for (const DequeBlockView view : queue.block_views()) {
            if (next == drawn.end()) {
                break;
            }
            if (*next == index) {
                blocks.call<void>("push", block_answer(index, names.at(index), view));
                ++next;
            }
            ++index;
        }
        answer.set("blocks", blocks);
        return answer;
    }

    [[nodiscard]] static val block_answer(unsigned int index, BlockName name, const DequeBlockView& view) {
        val block = val::object();
        block.set("index", index);
        block.set("name", static_cast<double>(name));
        block.set("first_slot", view.first_slot);
        block.set("last_slot", view.last_slot);
        val slots = val::array();
        for (unsigned int slot = 0; slot < BLOCK_SIZE; ++slot) {
            slots.call<void>("push", view.holds_element(slot) ? val(view.block.data[slot]) : val::null());
        }
        block.set("slots", slots);
        return block;
    }

    [[nodiscard]] val locate_answer(unsigned int position) const {
        const Deque& queue = session_.queue();
        const Location location = locate(queue, position);
        val answer = val::object();
        answer.set("position", position);
        answer.set("lines", lines_of(locate_text(queue, position)));
        answer.set("len_in_head", location.len_in_head);
        answer.set("in_first_block", location.in_first_block);
        answer.set("block_no", location.block_no);
        answer.set("pos_in_block", location.pos_in_block);
        answer.set("blocks_stepped_over", location.block_no);
        answer.set("value", queue[static_cast<int>(position)]);
        return answer;
    }

public:
    // Carries out one line as the terminal explorer would, and answers
    // with what the page shows of it.
    val run(const std::string& line) {
        val answer = val::object();
        answer.set("error", val::null());
        answer.set("changed", false);
        answer.set("narration", val::array());
        answer.set("output", val::array());
        answer.set("locate", val::null());
        answer.set("opened", val::array());
        answer.set("released", val::array());
        const ParsedLine parsed = parse_line(line);
        // A blank line or a comment holds no command, and is no error.
        answer.set("command", parsed.command.has_value());
        std::optional<unsigned int> located_block;
        if (parsed.error) {
            answer.set("error", visible(*parsed.error));
        } else if (parsed.command && parsed.command->name == CommandName::quit) {
            // A page is left by closing it; a line that ended the session
            // would leave the box refusing every later line.
            answer.set("error", parsed.command->text + ": the page has no session to end; close it to leave");
        } else if (parsed.command) {
            const std::vector<BlockName> names_before = session_.block_names();
            std::ostringstream printed;
            const Outcome outcome = session_.run(*parsed.command, printed);
            if (outcome.error) {
                answer.set("error", visible(*outcome.error));
            } else {
                answer.set("changed", outcome.changed);
                answer.set("narration", lines_of(outcome.narration));
                answer.set("opened", array_of(names_missing_from(names_before, session_.block_names())));
                answer.set("released", array_of(names_missing_from(session_.block_names(), names_before)));
                const CommandName name = parsed.command->name;
                // The picture that show and locate print at the terminal is
                // the drawing here.
                if (name == CommandName::locate) {
                    const auto position = static_cast<unsigned int>(parsed.command->number);
                    answer.set("locate", locate_answer(position));
                    located_block = locate(session_.queue(), position).block_no;
                } else if (name != CommandName::show) {
                    answer.set("output", lines_of(printed.str()));
                }
            }
        }
        answer.set("queue", queue_answer(located_block));
        return answer;
    }
};

// The lines of the report's script, which the page's tour runs.
val tour_lines() { return lines_of(tour_script_text); }

}  // namespace

EMSCRIPTEN_BINDINGS(deque_explore_page) {
    emscripten::class_<PageExplorer>("Explorer").constructor<>().function("run", &PageExplorer::run);
    emscripten::function("tourLines", &tour_lines);
}
