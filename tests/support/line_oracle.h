// What a line of the explorer's command language asks for, worked out from
// the language's rules alone. The model check judges the explorer's parser
// by it, so it shares no code with that parser, and it is kept plain enough
// to read as the rules themselves rather than fast or helpful: it says
// whether a line is well formed, and what a well-formed command does, but
// never why a line is not.
#ifndef TESTS_SUPPORT_LINE_ORACLE_H
#define TESTS_SUPPORT_LINE_ORACLE_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deque_test {

// The values first, first + 1, ..., last that one word of a push names.
struct PushedRange {
    // The first value pushed.
    long long first;
    // The last value pushed, never below first.
    long long last;
};

struct ExpectedCommand {
    // The command's name, the line's first word.
    std::string name;
    // push_back and push_front: the values in the order they are pushed.
    std::vector<PushedRange> pushed;
    // pop_back and pop_front: how many elements go, 1 when no count is given;
    // at and locate: the position. A number past 64 bits is the largest
    // 64-bit value, which no queue reaches either.
    std::uint64_t number = 0;
    // echo: what it prints, the rest of the line.
    std::string echoed;
    // Whether the command ends the run: quit, or exit, its other name.
    [[nodiscard]] bool ends_run() const { return name == "quit" || name == "exit"; }
};

struct ExpectedLine {
    // Whether the line must be refused whatever the queue holds: too long,
    // not text, or not a command with the arguments it takes.
    bool malformed = false;
    // The command of a well-formed line; none for a blank line or a comment.
    std::optional<ExpectedCommand> command;
};

// What the line, as read without its newline, asks for.
ExpectedLine expected_line(std::string_view line);

}  // namespace deque_test

#endif
