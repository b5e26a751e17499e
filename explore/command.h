// The explorer's command language: one command per line, words separated by
// blanks, `#` starting a comment. Parsing only reads the line; whether a
// command fits the queue (enough elements, room below the size limit) is
// decided where it is carried out, in session.h.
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
    compare,
    quit
};

// What may follow a command's name.
enum class ArgumentKind {
    // Nothing.
    none,
    // One or more values to push, each an int or a range A..B.
    values,
    // A count of elements, 1 when none is given.
    optional_count,
    // One position, 0 being the front.
    position,
    // The rest of the line as it stands, blanks and # included.
    rest,
    // Nothing, or the name of a command.
    optional_command,
    // Nothing, on or off.
    optional_on_off
};

// One command of the language, with everything that parsing, help, Tab
// completion and the suggestion for a mistyped command know of it.
struct CommandEntry {
    // The word that names it.
    std::string_view word;
    // What it does; `exit` does what `quit` does.
    CommandName name;
    // What follows the word.
    ArgumentKind arguments;
    // The arguments as help shows them ("V...", "[N]"); empty for none.
    std::string_view argument_words;
    // What it does, in one line.
    std::string_view summary;
    // More about it for `help COMMAND`: lines, each ended by a newline, or
    // nothing.
    std::string_view details;
    // A line that uses it, which help shows and which works on a queue of
    // a few dozen elements.
    std::string_view example;
};

// Every command, in the order help lists them.
const std::vector<CommandEntry>& command_table();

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
    // help: the command asked about; empty for the list of them all.
    // compare: "on", "off", or empty to ask whether it is on.
    std::string topic;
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

// The list of commands, with the limits the explorer keeps to, and how to
// read the picture in brief. Its lines are broken between words to fit a window of
// `width` columns, and 80 columns at most (also when `width` is 0: not
// known).
std::string help_text(unsigned int size_limit, unsigned int width = 0);

// What `help COMMAND` prints: the command's use, what it does and an
// example, its lines broken as help_text()'s are. The word must name a
// command (see command_table()).
std::string command_help(std::string_view word, unsigned int width = 0);

// The command a mistyped word most likely meant: the one fewest edits
// away (a byte put in, left out, changed, or two swapped, capitals
// counting as small letters), when there are few enough of them for the
// word's length; none when no command is that close.
std::optional<std::string_view> closest_command(std::string_view word);

// The command names, in the order help lists them: the words that Tab
// completes at the terminal.
std::vector<std::string_view> command_words();

// The words that may follow the command `word` (on and off after compare),
// which Tab completes too; none when what follows is not one of a few
// words, or `word` is no command. The words are ASCII.
std::vector<std::string_view> words_after(std::string_view word);

}  // namespace explore
#endif
