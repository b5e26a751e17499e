// The explorer's command language: one command per line, words separated by
// blanks, `#` starting a comment. Parsing only reads the line; whether a
// command fits the queue (enough elements, room below the size limit) is
// decided where it is carried out, in explore_session.h.
#ifndef EXPLORE_COMMAND_H
#define EXPLORE_COMMAND_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace explore {

// The longest line the explorer reads, in bytes, not counting the newline
// and a trailing carriage return. A longer line is an error; only this much
// of it is ever held in memory.
inline constexpr std::size_t max_line_length = 4096;

enum class CommandName {
    push_back,
    push_front,
    pop_back,
    pop_front,
    front,
    back,
    at,
    size,
    list,
    show,
    locate,
    echo,
    clear,
    help,
    quit
};

// Values to push, first, first + 1, ..., last; a single value has first == last.
struct ValueRange {
    // The first value pushed.
    int first;
    // The last value pushed, never below first.
    int last;
};

struct Command {
    // What to do.
    CommandName name = CommandName::list;
    // push_back and push_front: the values in the order they are pushed.
    std::vector<ValueRange> values;
    // pop_back and pop_front: how many elements to remove; at and locate: the
    // position.
    // A number too large for 64 bits is kept as the largest 64-bit value, which
    // no queue reaches either.
    std::uint64_t number = 0;
    // The command's words joined by single blanks, to quote it in messages.
    std::string text;
    // echo: the text to print, the rest of the line as it stands.
    std::string echoed;
};

struct ParsedLine {
    // The command, when the line holds a well-formed one.
    std::optional<Command> command;
    // Why the line is not a command; none for a command and for a line
    // with nothing to do (blank, or a comment).
    std::optional<std::string> error;
};

// Reads one line, without its newline. A trailing carriage return is
// ignored. A line longer than max_line_length, or holding a byte that is not
// text (a control character or a byte outside valid UTF-8), is an error.
ParsedLine parse_line(std::string_view line);

// The line as it can safely be shown on a terminal: at most max_line_length
// bytes of it, without a trailing carriage return, made visible() and
// followed by "..." where it is cut short.
std::string shown_line(std::string_view line);

// Number of values a push command pushes: at most 2^32 per range.
std::uint64_t value_count(const Command& command);

// Calls visit(value) for every value a push command pushes, in order. The
// count runs in 64 bits, so that a range that ends at INT_MAX ends.
template <typename Visit>
void for_each_value(const Command& command, Visit visit) {
    for (const ValueRange& range : command.values) {
        for (long long value = range.first; value <= range.last; ++value) {
            visit(static_cast<int>(value));
        }
    }
}

// The list of commands, with the limits the explorer keeps to.
std::string help_text(unsigned int size_limit);

// The command names, in the order help lists them: the words that Tab
// completes at the terminal.
std::vector<std::string_view> command_words();
}  // namespace explore

#endif
