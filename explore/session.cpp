/*
 * Carries out the explorer's commands on a Deque and, while the comparison is on, repeats each
 * change on the std::deque that Comparison holds. handle_line parses a line and hands it to
 * handle_parsed_line, which counts the line and calls run. run calls carry_out to do the work,
 * then compare_after to tell the comparison, then asks names_ to narrate the change. carry_out
 * checks every limit before it touches either container. Pictures come from picture(), which
 * leaves terminal lines free for the text above them and for the comparison's drawing below. Every
 * error goes through report, which sets failed_ for exit_status.
 */
#include "explore/session.h"

#include "explore/lesson.h"
#include "explore/locate.h"
#include "explore/utf8_text.h"
#include "explore/wrap.h"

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
// and the failure goes on to the caller. The std::deque of the comparison
// is pushed to the same way.
template <typename Queue>
void push_all(Queue& queue, const Command& command) {
    // The end is chosen once: any command other than push_back pushes at the front. `pushed`
    // counts only the values that went in, so the rollback below pops exactly those.
    const bool at_back = command.name == CommandName::push_back;
    std::uint64_t pushed = 0;
    try {
        for_each_value(command, [&](int value) {
            at_back ? queue.push_back(value) : queue.push_front(value);
            ++pushed;
        });
    } catch (const std::bad_alloc&) {
        // Pops from the same end the pushes went to, so the values pushed before the failure come
        // off in reverse order.
        for (; pushed > 0; --pushed) {
            at_back ? queue.pop_back() : queue.pop_front();
        }
        throw;
    }
}

// Pops as many elements as the command says, at its end.
template <typename Queue>
void pop_all(Queue& queue, const Command& command) {
    // Any command other than pop_back pops at the front. Callers make sure `number` does not
    // exceed the size: carry_out rejects larger pops, and push_on_both's undo pops exactly the
    // values that were pushed.
    for (std::uint64_t popped = 0; popped < command.number; ++popped) {
        command.name == CommandName::pop_back ? queue.pop_back() : queue.pop_front();
    }
}

// Why a command that changes the queue when it succeeds did not; none for
// a command that never changes it.
std::optional<std::string> why_unchanged(const Command& command) {
    // A pop reaches here unchanged only when its number is 0, because a pop larger than the size
    // fails before this. A clear reaches here unchanged only when the size was 0.
    switch (command.name) {
        case CommandName::pop_back:
        case CommandName::pop_front: return "a pop of 0 elements removes none";
        case CommandName::clear: return "the queue was already empty";
        default: return std::nullopt;
    }
}

}  // namespace

Side side_of(CommandName name) {
    // Every name not listed maps to the back, including commands that never change the queue.
    switch (name) {
        case CommandName::push_front:
        case CommandName::pop_front: return Side::front;
        case CommandName::clear: return Side::all;
        default: return Side::back;
    }
}

ExploreSession::ExploreSession(const SessionSettings& settings) : settings_(settings) {
    // Capping here lets the position at `at` be cast to int below without passing INT_MAX, since a
    // valid position is below the size and the size never exceeds this limit.
    settings_.size_limit = std::min(settings_.size_limit, static_cast<unsigned int>(INT_MAX));
    if (settings_.compare) {
        comparison_.emplace(queue_);
    }
}

ExploreSession& ExploreSession::operator=(const ExploreSession& other) {
    // The copy is built first, so if copying throws, *this is untouched; the noexcept move
    // assignment then takes it over.
    ExploreSession copy(other);
    *this = std::move(copy);
    return *this;
}

void ExploreSession::fit_to_window(unsigned int width, unsigned int height) {
    settings_.picture.width = width;
    settings_.picture.height = height;
}

Outcome ExploreSession::run(const Command& command, std::ostream& out) {
    if (comparison_) {
        // The comparison must see the queue as it is before the command, so begin_line comes
        // before carry_out.
        comparison_->begin_line(queue_);
    }
    Outcome outcome = carry_out(command, out);
    // locate and compare tell the comparison themselves.
    if (!outcome.error && command.name != CommandName::locate && command.name != CommandName::compare) {
        compare_after(command, std::nullopt);
    }
    // Narration is given only when pictures follow changes and the command succeeded; on error the
    // outcome carries just the message.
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
    const auto lines_above = static_cast<unsigned int>(std::count(text_above.begin(), text_above.end(), '\n'));
    // With no text above, spare_lines is lines_beside_picture. Every line of text_above beyond
    // lines_above_picture adds one more: text three lines longer adds 3, so the picture gets three
    // fewer lines.
    style.spare_lines = lines_beside_picture + lines_above - std::min(lines_above, lines_above_picture);
    // Only when the height is known, because the comparison's lines only matter when the picture
    // must fit a screen.
    if (comparison_ && style.height > 0) {
        // The std::deque's drawing follows, and takes its lines.
        const std::string below = comparison_text();
        style.spare_lines += static_cast<unsigned int>(std::count(below.begin(), below.end(), '\n'));
    }
    return draw_blocks(queue_, style, names_.names(), marked);
}

// The queue is pushed first. If the std::deque then runs out of memory, push_all has already put
// the std::deque back as it was, and the queue's pushes are undone by popping value_count values
// at the same end.
bool ExploreSession::push_on_both(const Command& command) {
    try {
        push_all(queue_, command);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (comparison_) {
        try {
            push_all(comparison_->standard().deque(), command);
        } catch (const std::bad_alloc&) {
            Command undo = command;
            undo.name = command.name == CommandName::push_back ? CommandName::pop_back : CommandName::pop_front;
            undo.number = value_count(command);
            pop_all(queue_, undo);
            return false;
        }
    }
    return true;
}

Outcome ExploreSession::carry_out(const Command& command, std::ostream& out) {
    // The size is taken before any change; clear uses it to tell whether it removed anything.
    const unsigned int size = queue_.size();
    const auto failure = [&](const std::string& why) { return Outcome{command.text + ": " + why, false, ""}; };
    switch (command.name) {
        case CommandName::push_back:
        case CommandName::push_front: {
            // The limit is checked before anything is pushed. For example, a queue of 9,999,998
            // elements plus 3 values gives 10,000,001, which fails under the default limit.
            const std::uint64_t new_size = size + value_count(command);
            if (new_size > settings_.size_limit) {
                return failure("the queue would hold " + std::to_string(new_size) + " elements, over its limit of " +
                               std::to_string(settings_.size_limit));
            }
            if (!push_on_both(command)) {
                return failure("out of memory; nothing was pushed");
            }
            return {std::nullopt, true, ""};
        }
        case CommandName::pop_back:
        case CommandName::pop_front:
            // A pop larger than the size is refused before anything is popped. A pop of 0 succeeds
            // but counts as no change.
            if (command.number > size) {
                return failure(holding(size));
            }
            pop_all(queue_, command);
            if (comparison_) {
                pop_all(comparison_->standard().deque(), command);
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
            // Positions run from 0 to size - 1. With 5 elements, position 5 fails with "the queue
            // holds 5 elements, at positions 0 to 4".
            if (command.number >= size) {
                return failure(size == 0 ? holding(size)
                                         : holding(size) + ", at positions 0 to " + std::to_string(size - 1));
            }
            // The position fits an unsigned int because it is below the size, which is capped at
            // INT_MAX.
            const auto position = static_cast<unsigned int>(command.number);
            if (command.name == CommandName::at) {
                out << queue_[static_cast<int>(position)] << '\n';
                return {};
            }
            const Location location = locate(queue_, position);
            // locate tells the comparison itself, passing the position, which is why run skips it.
            // The arithmetic text goes to picture() as text_above, so on a short terminal its
            // extra lines shrink the picture.
            compare_after(command, position);
            const std::string arithmetic = locate_text(queue_, position, settings_.picture.width);
            out << arithmetic
                << picture(MarkedSlot{location.block_no, location.pos_in_block, "position " + std::to_string(position)},
                           arithmetic)
                << comparison_text();
            return {};
        }
        case CommandName::size: out << size << '\n'; return {};
        case CommandName::list: out << queue_; return {};
        case CommandName::show: out << picture(); return {};
        case CommandName::echo: out << command.echoed << '\n'; return {};
        case CommandName::clear:
            queue_.clear();
            if (comparison_) {
                comparison_->standard().deque().clear();
            }
            return {std::nullopt, size > 0, ""};
        case CommandName::compare: return switch_comparison(command, out);
        case CommandName::help:
            out << (command.topic.empty() ? help_text(settings_.size_limit, settings_.picture.width)
                                          : command_help(command.topic, settings_.picture.width));
            return {};
        case CommandName::quit: quit_ = true; return {};
    }
    return {};
}

Outcome ExploreSession::switch_comparison(const Command& command, std::ostream& out) {
    // `on` builds the std::deque only when the comparison is off. If that allocation fails, the
    // optional is reset so the comparison stays off.
    if (command.topic == "on" && !comparison_) {
        try {
            comparison_.emplace(queue_);
        } catch (const std::bad_alloc&) {
            comparison_.reset();
            return {command.text + ": out of memory; the comparison stays off", false, ""};
        }
        const std::string holds = queue_.empty() ? "empty as the queue is"
                                                 : "which holds the queue's " + grouped(queue_.size()) +
                                                       (queue_.size() == 1 ? " element" : " elements") +
                                                       ", pushed at the back in order";
        out << fitted_to_width(
            "from now on every call also runs on a std::deque<int>, " + holds + " (" + standard_capacity_text() + ")\n",
            settings_.picture.width);
        compare_after(command, std::nullopt);
        if (settings_.picture_after_change) {
            out << comparison_text();
        }
        return {};
    }
    // A redundant on or off, or any other topic, falls through to the status line below.
    if (command.topic == "off" && comparison_) {
        comparison_.reset();
        out << "the std::deque is dropped; the queue runs alone\n";
        return {};
    }
    out << fitted_to_width(std::string("the comparison with std::deque<int> is ") + (comparison_ ? "on" : "off") +
                               "; " + standard_capacity_text() + "\n",
                           settings_.picture.width);
    return {};
}

void ExploreSession::compare_after(const Command& command, const std::optional<unsigned int>& located) {
    if (!comparison_) {
        return;
    }
    // A push, a pop, clear or the compare on that makes the std::deque
    // allocates or releases; the others do not.
    const bool pushed = command.name == CommandName::push_back || command.name == CommandName::push_front;
    const bool popped = command.name == CommandName::pop_back || command.name == CommandName::pop_front;
    try {
        comparison_->end_line(
            queue_,
            command.text,
            pushed || popped || command.name == CommandName::clear || command.name == CommandName::compare,
            located,
            pushed,
            settings_.picture.max_blocks);
    } catch (const std::bad_alloc&) {
        // The line is carried out on both; only what is said of it is lost.
        comparison_->forget();
    }
}

std::string ExploreSession::comparison_text() const {
    if (!comparison_) {
        return "";
    }
    // When the comparison could not be drawn, a single fixed line stands in for the drawing.
    if (!comparison_->drawn()) {
        return std::string(standard_not_drawn) + "\n";
    }
    const auto lines_of = [](const std::string& text) {
        return static_cast<unsigned int>(std::count(text.begin(), text.end(), '\n'));
    };
    // The first drawing uses every row the comparison allows. If it takes more than half the
    // height, rows shrink by the overshoot and the std::deque is redrawn. For example, with height
    // 24 the limit is 12 lines; a 20-line drawing at 16 rows drops to max(2, 16 - 8) = 8 rows, and
    // the loop repeats until it fits or reaches 2.
    unsigned int rows = settings_.picture.max_blocks;
    std::string text = draw_standard(comparison_->layout(), comparison_->facts(), settings_.picture.width);
    // On a terminal of known height the std::deque takes half of it at
    // most: fewer of its blocks are drawn, two at least, the others left
    // out in the middle as in our picture.
    const unsigned int most_lines = settings_.picture.height / 2;
    while (settings_.picture.height > 0 && lines_of(text) > most_lines && rows > 2) {
        rows = std::max(2U, rows - std::min(rows, lines_of(text) - most_lines));
        text = draw_standard(comparison_->standard().layout(rows), comparison_->facts(), settings_.picture.width);
    }
    return text;
}

void ExploreSession::handle_line(std::string_view line, std::ostream& out, std::ostream& err) {
    handle_parsed_line(parse_line(line), out, err);
}

void ExploreSession::handle_parsed_line(const ParsedLine& parsed, std::ostream& out, std::ostream& err) {
    // The line is counted before anything else, so an error for this line, including a parse
    // error, carries its number.
    ++line_number_;
    std::optional<std::string> error = parsed.error;
    if (parsed.command) {
        const Outcome outcome = run(*parsed.command, out);
        // Once a command was parsed, its outcome's error replaces the parse error.
        error = outcome.error;
        out << outcome.narration;
        // The narration comes first, then the picture, and only after a change.
        if (outcome.changed && settings_.picture_after_change) {
            out << picture() << comparison_text();
        }
    }
    if (error) {
        report(*error, err);
    }
}

void ExploreSession::reject_line(std::string_view error, std::ostream& err) {
    // A rejected line still counts, so the numbers of later lines stay right.
    ++line_number_;
    report(error, err);
}

void ExploreSession::report(std::string_view error, std::ostream& err) {
    // Setting failed_ makes exit_status return 1 for the rest of the session.
    failed_ = true;
    err << fitted_to_width(script_line_error(line_number_, visible(error)), settings_.picture.width);
}

}  // namespace explore
