#include "explore_script_check.h"

#include <sstream>

#include "deque_model.h"
#include "explore_input.h"

namespace {

// Whether the command must fail on a queue the model describes, decided
// from the model alone; and when it must not, the model takes its effect.
bool apply_or_refuse(const Command& command, DequeModel& model) {
    const std::uint64_t size = model.values.size();
    switch (command.name) {
        case CommandName::push_back:
        case CommandName::push_front:
            if (size + value_count(command) > checked_size_limit) {
                return false;
            }
            for_each_value(command, [&](int value) {
                command.name == CommandName::push_back ? model.push_back(value) : model.push_front(value);
            });
            return true;
        case CommandName::pop_back:
        case CommandName::pop_front:
            if (command.number > size) {
                return false;
            }
            for (std::uint64_t popped = 0; popped < command.number; ++popped) {
                command.name == CommandName::pop_back ? model.pop_back() : model.pop_front();
            }
            return true;
        case CommandName::front:
        case CommandName::back: return size > 0;
        case CommandName::at:
        case CommandName::locate: return command.number < size;
        case CommandName::clear: model = DequeModel{}; return true;
        default: return true;
    }
}

// Empty when a line that succeeded wrote what the model says of it: a
// locate names the element's value, and a change tells the length before
// and after. Otherwise says how it does not.
std::string told_mismatch(const Command& command, const DequeModel& model, std::size_t size_before,
                          const std::string& out) {
    if (command.name == CommandName::locate) {
        const std::string value = "position " + std::to_string(command.number) + " holds " +
                                  std::to_string(model.values.at(command.number)) + ": block ";
        return out.find(value) == std::string::npos ? "locate did not say \"" + value + "\": " + out : "";
    }
    if (size_before != model.values.size()) {
        const std::string change =
            ", len " + std::to_string(size_before) + " -> " + std::to_string(model.values.size()) + ",";
        return out.find(change) == std::string::npos ? "the narration did not say \"" + change + "\": " + out : "";
    }
    return "";
}

// Columns the line takes on a terminal: its bytes but for colour codes,
// which take none. The picture's lines hold no other escape codes, and no
// characters beyond ASCII.
std::size_t columns_of(const std::string& line) {
    std::size_t columns = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '\x1b') {
            at = line.find('m', at);
        } else {
            ++columns;
        }
    }
    return columns;
}

// Empty when what a line wrote fits whether it must succeed: nothing on
// `err` when it must, otherwise one error line that starts with `where`
// and nothing on `out`. Otherwise says how it does not.
std::string output_mismatch(bool must_succeed, const std::string& where, const std::string& out,
                            const std::string& error) {
    if (must_succeed) {
        return error.empty() ? "" : "failed: " + error;
    }
    if (error.rfind(where, 0) != 0 || error.find('\n') != error.size() - 1) {
        return "did not fail with one error line: " + error;
    }
    return out.empty() ? "" : "failed and yet printed " + out;
}

}  // namespace

std::string first_script_mismatch(std::string_view script) {
    SessionSettings settings;
    settings.size_limit = checked_size_limit;
    settings.picture_after_change = true;
    ExploreSession session(settings);
    DequeModel model;
    std::istringstream input{std::string(script)};
    std::string line;
    for (unsigned long long number = 1; !session.quit() && read_plain_line(input, line); ++number) {
        std::ostringstream out;
        std::ostringstream err;
        session.handle_line(line, out, err);
        const ParsedLine parsed = parse_line(line);
        const std::size_t size_before = model.values.size();
        const bool must_succeed = parsed.error.empty() && (!parsed.command || apply_or_refuse(*parsed.command, model));
        const std::string where = "line " + std::to_string(number) + ": ";
        std::string difference = output_mismatch(must_succeed, where, out.str(), err.str());
        if (difference.empty() && must_succeed && parsed.command) {
            difference = told_mismatch(*parsed.command, model, size_before, out.str());
        }
        if (difference.empty()) {
            difference = mismatch(session.queue(), model);
        }
        if (!difference.empty()) {
            return where + difference;
        }
    }
    return "";
}

std::string first_watch_fault(std::string_view script, const PictureStyle& style) {
    SessionSettings settings;
    settings.size_limit = checked_size_limit;
    settings.picture_after_change = true;
    settings.picture = style;
    ExploreSession session(settings);
    std::istringstream input{std::string(script)};
    std::ostringstream out;
    std::ostringstream err;
    run_watch(input, session, out, err);
    std::istringstream transcript(out.str());
    std::string line;
    while (std::getline(transcript, line)) {
        if (style.width >= fitting_width && line.rfind("block ", 0) == 0 && columns_of(line) > style.width) {
            return "a block line wider than " + std::to_string(style.width) + " columns: " + line;
        }
    }
    return "";
}

LineOutput handle(ExploreSession& session, std::string_view line) {
    std::ostringstream out;
    std::ostringstream err;
    session.handle_line(line, out, err);
    return {out.str(), err.str()};
}
