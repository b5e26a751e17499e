/*
 * Checks the explorer's session against DequeModel and the line oracle. script_matches_model hands
 * each line to the session through run_line and asks expected_line what the line means.
 * apply_or_refuse then decides from the model whether the line must fail, updating the model when
 * it must not, and the session's output and queue are judged against that, stopping at the first
 * line that differs. watch_fits instead runs the whole script through run_watch and measures the
 * block lines with columns_of.
 */
#include "tests/support/script_check.h"

#include <numeric>
#include <sstream>

#include "explore/lines.h"
#include "tests/support/line_oracle.h"

namespace deque_test {

using namespace explore;
namespace {

// Whether a push must fail for want of room below the limit; when it must
// not, the model takes the values.
bool push_or_refuse(const ExpectedCommand& push, DequeModel& model) {
    // The values are counted before any is pushed, so a push that would pass the limit is refused
    // whole and leaves the model as it was: with 298 values, push_back 1..3 7 adds 3 + 1 = 4, and
    // 302 is over 300, so nothing is pushed.
    const std::uint64_t count = std::accumulate(
        push.pushed.begin(), push.pushed.end(), std::uint64_t{0}, [](std::uint64_t sum, PushedRange range) {
            return sum + static_cast<std::uint64_t>(range.last - range.first) + 1;
        });
    if (model.values.size() + count > checked_size_limit) {
        return false;
    }
    for (const PushedRange& range : push.pushed) {
        for (long long value = range.first; value <= range.last; ++value) {
            push.name == "push_back" ? model.push_back(static_cast<int>(value))
                                     : model.push_front(static_cast<int>(value));
        }
    }
    return true;
}

// Whether a pop must fail for want of elements; when it must not, the model
// loses them.
bool pop_or_refuse(const ExpectedCommand& pop, DequeModel& model) {
    // number may be the largest 64-bit value, from an overlong count; that is more than any size,
    // so the pop is refused and no element goes.
    if (pop.number > model.values.size()) {
        return false;
    }
    for (std::uint64_t popped = 0; popped < pop.number; ++popped) {
        pop.name == "pop_back" ? model.pop_back() : model.pop_front();
    }
    return true;
}

// Whether the command must fail on a queue the model describes, decided
// from the model alone; and when it must not, the model takes its effect.
bool apply_or_refuse(const ExpectedCommand& command, DequeModel& model) {
    if (command.name == "push_back" || command.name == "push_front") {
        return push_or_refuse(command, model);
    }
    if (command.name == "pop_back" || command.name == "pop_front") {
        return pop_or_refuse(command, model);
    }
    if (command.name == "front" || command.name == "back") {
        return !model.values.empty();
    }
    // A position counts from 0 and must be below the size, so on an empty queue every at and
    // locate must fail.
    if (command.name == "at" || command.name == "locate") {
        return command.number < model.values.size();
    }
    // clear resets the model; clear and each remaining command, such as size, echo or quit, never
    // fails here.
    if (command.name == "clear") {
        model = DequeModel{};
    }
    return true;
}

// Whether a line that succeeded wrote what the model says of it: a locate
// names the element's value, echo prints the rest of its line, and a change
// tells the length before and after. A failure says how it does not.
testing::AssertionResult told_as_due(const ExpectedCommand& command, const DequeModel& model, std::size_t size_before,
                                     const std::string& out) {
    // due stays empty for echo and for a line that changed no length, and find of an empty string
    // matches at 0, so those pass the check below. For example, push_back 1..3 on an empty queue
    // makes due ", len 0 -> 3,".
    std::string due;
    if (command.name == "echo") {
        if (out != command.echoed + "\n") {
            return testing::AssertionFailure() << "echo printed " << out << " for " << command.echoed;
        }
    } else if (command.name == "locate") {
        due = "position " + std::to_string(command.number) + " holds " +
              std::to_string(model.values.at(command.number)) + ": block ";
    } else if (size_before != model.values.size()) {
        due = ", len " + std::to_string(size_before) + " -> " + std::to_string(model.values.size()) + ",";
    }
    if (out.find(due) == std::string::npos) {
        return testing::AssertionFailure() << "the line did not say \"" << due << "\": " << out;
    }
    return testing::AssertionSuccess();
}

}  // namespace

std::size_t columns_of(const std::string& line) {
    std::size_t columns = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        // Each char outside an escape counts as one column, and an escape from ESC through the
        // next 'm' counts as none: "\x1b[31mab\x1b[0m" gives 2.
        if (line[at] != '\x1b') {
            ++columns;
            continue;
        }
        const std::size_t code_end = line.find('m', at);
        if (code_end == std::string::npos) {
            // An escape that never ends takes the rest of the line.
            break;
        }
        at = code_end;
    }
    return columns;
}

testing::AssertionResult apply_script_lines(ExploreSession& session, const std::string& script) {
    // Read whole first, so that a typo fails here rather than in the session.
    for (const std::string& line : script_lines(script)) {
        const LineOutput output = run_line(session, line);
        if (!output.err.empty()) {
            return testing::AssertionFailure() << line << ": " << output.err;
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult line_handled_as_due(const ExploreSession& session, const LineOutput& output,
                                             unsigned long long number, bool must_fail, const DequeModel& model) {
    const std::string where = "line " + std::to_string(number) + ": ";
    if (!must_fail && !output.err.empty()) {
        return testing::AssertionFailure() << "failed: " << output.err;
    }
    // A failing line must write exactly one line to standard error, starting with "line N: " for
    // its number: rfind at 0 tests the start, and the first '\n' must be the last byte. An empty
    // err fails the first test.
    if (must_fail && (output.err.rfind(where, 0) != 0 || output.err.find('\n') != output.err.size() - 1)) {
        return testing::AssertionFailure()
               << "did not fail with one error line that starts \"" << where << "\": " << output.err;
    }
    if (must_fail && !output.out.empty()) {
        return testing::AssertionFailure() << "failed and yet printed " << output.out;
    }
    // Even a failed line must leave the queue as the model has it, because a refused command
    // leaves the model unchanged.
    return matches_model(session.queue(), model);
}

testing::AssertionResult script_matches_model(std::string_view script) {
    SessionSettings settings;
    settings.size_limit = checked_size_limit;
    settings.picture_after_change = true;
    ExploreSession session(settings);
    DequeModel model;
    std::istringstream input{std::string(script)};
    std::string line;
    bool quit = false;
    // Lines count from 1, matching the "line N: " an error must start with; the loop stops after a
    // quit or exit that succeeded.
    for (unsigned long long number = 1; !quit && read_plain_line(input, line); ++number) {
        const LineOutput output = run_line(session, line);
        const ExpectedLine expected = expected_line(line);
        // The size is taken before apply_or_refuse changes the model, so told_as_due can compare
        // the length before and after.
        const std::size_t size_before = model.values.size();
        const bool must_fail = expected.malformed || (expected.command && !apply_or_refuse(*expected.command, model));
        // A quit that must fail, such as "quit now", does not end the run, and session.quit() must
        // agree with this on every line.
        quit = !must_fail && expected.command && expected.command->ends_run();
        testing::AssertionResult handled = line_handled_as_due(session, output, number, must_fail, model);
        if (handled && !must_fail && expected.command) {
            handled = told_as_due(*expected.command, model, size_before, output.out);
        }
        if (handled && session.quit() != quit) {
            handled = testing::AssertionFailure() << (quit ? "the run did not end at quit" : "the run ended");
        }
        if (!handled) {
            return testing::AssertionFailure() << "line " << number << ": " << handled.message();
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult watch_fits(std::string_view script, const PictureStyle& style) {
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
        // Only styles at least fitting_width wide are held to their width; narrower ones still run
        // the whole script, but only crashes show up.
        if (style.width >= fitting_width && line.rfind("block ", 0) == 0 && columns_of(line) > style.width) {
            return testing::AssertionFailure() << "a block line wider than " << style.width << " columns: " << line;
        }
    }
    return testing::AssertionSuccess();
}

LineOutput run_line(ExploreSession& session, std::string_view line) {
    std::ostringstream out;
    std::ostringstream err;
    // Separate streams keep standard output and standard error apart, so a check can tell a
    // failure's message from normal output.
    session.handle_line(line, out, err);
    return {out.str(), err.str()};
}

}  // namespace deque_test
