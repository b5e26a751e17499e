/*
 * Runs the explorer's commands against one queue and reports on them. handle_line parses a line,
 * and handle_parsed_line counts it, runs it and writes its output, narration and picture. run
 * calls carry_out to change or read the queue. When pictures after changes are on, run then has
 * the block names narrate which blocks were opened or released. A failure comes back as an
 * Outcome's error, and report writes it under the line's number and marks the session as failed.
 */
#include "explore_session.h"

#include "explore_locate.h"
#include "explore_wrap.h"
#include "utf8_text.h"

#include <algorithm>
#include <climits>
#include <new>
#include <ostream>
#include <utility>

namespace explore {

namespace {

// "the queue is empty", "the queue holds 1 element", "the queue holds 3 elements".
std::string holding(unsigned int size) {
    if (size == 0) {
        return "the queue is empty";
    }
    return "the queue holds " + std::to_string(size) + (size == 1 ? " element" : " elements");
}

// Pushes the values one by one. When a block cannot be allocated, the values
// pushed so far are popped again, which leaves the queue exactly as it was
// (its layout follows from the front element's slot and the size alone),
// and the failure goes on to the caller.
void push_all(Deque& queue, const Command& command) {
    // Counts the pushes that succeeded, so that exactly those can be popped if an allocation fails
    // partway.
    const bool at_back = command.name == CommandName::push_back;
    std::uint64_t pushed = 0;
    try {
        for_each_value(command, [&](int value) {
            at_back ? queue.push_back(value) : queue.push_front(value);
            ++pushed;
        });
    } catch (const std::bad_alloc&) {
        // Pops from the same end as the pushes, newest first, undoing them in reverse order.
        for (; pushed > 0; --pushed) {
            at_back ? queue.pop_back() : queue.pop_front();
        }
        // Rethrows the failure so carry_out can report it after the queue has been restored.
        throw;
    }
}

// Why a command that changes the queue when it succeeds did not; none for
// a command that never changes it.
std::optional<std::string> why_unchanged(const Command& command) {
    // Only pops and clear can fail to change the queue without an error. Every other command gets
    // no reason.
    switch (command.name) {
        case CommandName::pop_back:
        case CommandName::pop_front: return "a pop of 0 elements removes none";
        case CommandName::clear: return "the queue was already empty";
        default: return std::nullopt;
    }
}

}  // namespace

// Only called after a change. So the default, Side::back, covers push_back and pop_back.
Side side_of(CommandName name) {
    switch (name) {
        case CommandName::push_front:
        case CommandName::pop_front: return Side::front;
        case CommandName::clear: return Side::all;
        default: return Side::back;
    }
}

ExploreSession::ExploreSession(const SessionSettings& settings) : settings_(settings) {
    // Positions are cast to int for operator[], so the limit is capped at INT_MAX to keep every
    // valid position within int.
    settings_.size_limit = std::min(settings_.size_limit, static_cast<unsigned int>(INT_MAX));
}

// Builds the copy before assigning it, so this session is only overwritten once a complete copy
// exists.
ExploreSession& ExploreSession::operator=(const ExploreSession& other) {
    ExploreSession copy(other);
    *this = std::move(copy);
    return *this;
}

void ExploreSession::fit_to_window(unsigned int width, unsigned int height) {
    settings_.picture.width = width;
    settings_.picture.height = height;
}

// Narration is skipped on an error, and also when pictures after changes are off.
Outcome ExploreSession::run(const Command& command, std::ostream& out) {
    Outcome outcome = carry_out(command, out);
    if (!settings_.picture_after_change || outcome.error) {
        return outcome;
    }
    if (outcome.changed) {
        outcome.narration = names_.follow(queue_, side_of(command.name), settings_.picture.width);
    } else if (const std::optional<std::string> why = why_unchanged(command)) {
        outcome.narration = nothing_changed(*why, settings_.picture.width);
    }
    return outcome;
}

std::string ExploreSession::picture(const std::optional<MarkedSlot>& marked, const std::string& text_above) const {
    PictureStyle style = settings_.picture;
    // Lines beyond lines_above_picture each add a spare line. The subtraction is clamped at zero,
    // so shorter text adds nothing.
    const auto lines_above = static_cast<unsigned int>(std::count(text_above.begin(), text_above.end(), '\n'));
    style.spare_lines = lines_beside_picture + lines_above - std::min(lines_above, lines_above_picture);
    return draw_blocks(queue_, style, names_.names(), marked);
}

Outcome ExploreSession::carry_out(const Command& command, std::ostream& out) {
    const unsigned int size = queue_.size();
    const auto failure = [&](const std::string& why) { return Outcome{command.text + ": " + why, false, ""}; };
    switch (command.name) {
        case CommandName::push_back:
        case CommandName::push_front: {
            // Checks the limit before pushing anything, so a push that would go over the limit
            // leaves the queue untouched.
            const std::uint64_t new_size = size + value_count(command);
            if (new_size > settings_.size_limit) {
                return failure("the queue would hold " + std::to_string(new_size) + " elements, over its limit of " +
                               std::to_string(settings_.size_limit));
            }
            try {
                push_all(queue_, command);
            } catch (const std::bad_alloc&) {
                // push_all has already popped what it pushed, which is why the message can say
                // that nothing was pushed.
                return failure("out of memory; nothing was pushed");
            }
            return {std::nullopt, true, ""};
        }
        case CommandName::pop_back:
        case CommandName::pop_front:
            // Too many is refused before any pop, so a pop removes all it asks for or none.
            // Popping 0 succeeds but reports no change.
            if (command.number > size) {
                return failure(holding(size));
            }
            for (std::uint64_t popped = 0; popped < command.number; ++popped) {
                command.name == CommandName::pop_back ? queue_.pop_back() : queue_.pop_front();
            }
            return {std::nullopt, command.number > 0, ""};
        case CommandName::front:
        case CommandName::back:
            if (queue_.empty()) {
                return failure(holding(size));
            }
            out << (command.name == CommandName::front ? queue_.front() : queue_.back()) << '\n';
            return {};
        case CommandName::at:
        case CommandName::locate: {
            // Also catches an empty queue, where every position fails. With 3 elements the message
            // adds "at positions 0 to 2".
            if (command.number >= size) {
                return failure(size == 0 ? holding(size)
                                         : holding(size) + ", at positions 0 to " + std::to_string(size - 1));
            }
            // number is below size here, so it fits an unsigned int.
            const auto position = static_cast<unsigned int>(command.number);
            if (command.name == CommandName::at) {
                out << queue_[static_cast<int>(position)] << '\n';
                return {};
            }
            // The slot locate finds is marked in the picture printed after the arithmetic. The
            // arithmetic text is passed along so the picture can count the lines it takes up.
            const Location location = locate(queue_, position);
            const std::string arithmetic = locate_text(queue_, position, settings_.picture.width);
            out << arithmetic
                << picture(MarkedSlot{location.block_no, location.pos_in_block, "position " + std::to_string(position)},
                           arithmetic);
            return {};
        }
        case CommandName::size: out << size << '\n'; return {};
        case CommandName::list: out << queue_; return {};
        case CommandName::show: out << picture(); return {};
        case CommandName::echo: out << command.echoed << '\n'; return {};
        // Clearing counts as a change only if the queue held elements.
        case CommandName::clear: queue_.clear(); return {std::nullopt, size > 0, ""};
        case CommandName::help:
            out << (command.topic.empty() ? help_text(settings_.size_limit, settings_.picture.width)
                                          : command_help(command.topic, settings_.picture.width));
            return {};
        case CommandName::quit: quit_ = true; return {};
    }
    return {};
}

void ExploreSession::handle_line(std::string_view line, std::ostream& out, std::ostream& err) {
    handle_parsed_line(parse_line(line), out, err);
}

void ExploreSession::handle_parsed_line(const ParsedLine& parsed, std::ostream& out, std::ostream& err) {
    // Counted before anything runs, so both parse errors and command errors name this line.
    ++line_number_;
    std::optional<std::string> error = parsed.error;
    if (parsed.command) {
        const Outcome outcome = run(*parsed.command, out);
        // For a parsed command, its outcome's error takes the place of the parse error.
        error = outcome.error;
        // Narration comes before the picture it describes, and is empty when run gave none.
        out << outcome.narration;
        if (outcome.changed && settings_.picture_after_change) {
            out << picture();
        }
    }
    if (error) {
        report(*error, err);
    }
}

void ExploreSession::reject_line(std::string_view error, std::ostream& err) {
    // Rejected lines still count, so the numbers of later lines stay in step with the input.
    ++line_number_;
    report(error, err);
}

void ExploreSession::report(std::string_view error, std::ostream& err) {
    // Stays set once any line has failed.
    failed_ = true;
    err << fitted_to_width("line " + std::to_string(line_number_) + ": " + visible(error), settings_.picture.width);
}

}  // namespace explore
