/*
 * Turns one line of input into a Command, or into an error that names what is wrong with it.
 * parse_line strips a trailing carriage return, rejects long lines and lines holding bytes that
 * are not text, and cuts the comment after #. It then splits the rest into words and matches the
 * first word against the spellings table. read_arguments then checks what follows the word,
 * according to the kind of arguments that spelling takes. shown_line, value_count, command_words
 * and help_text serve the callers that print lines, count pushes and list commands.
 */
#include "explore_command.h"

#include "utf8_text.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <numeric>

namespace explore {

namespace {

// What follows a command's name: nothing, values to push, an optional
// count, one position, or, for echo, the rest of the line as it stands.
enum class Arguments { none, values, optional_count, position, rest };

// One row of the table: the word as typed, the name it parses to, and what may follow it.
struct CommandSpelling {
    const char* word;
    CommandName name;
    Arguments arguments;
};

// parse_line tries these rows in order, and command_words lists them in the same order, so a row
// added here is both parsed and listed.
constexpr CommandSpelling spellings[] = {
    {"push_back", CommandName::push_back, Arguments::values},
    {"push_front", CommandName::push_front, Arguments::values},
    {"pop_back", CommandName::pop_back, Arguments::optional_count},
    {"pop_front", CommandName::pop_front, Arguments::optional_count},
    {"front", CommandName::front, Arguments::none},
    {"back", CommandName::back, Arguments::none},
    {"at", CommandName::at, Arguments::position},
    {"size", CommandName::size, Arguments::none},
    {"list", CommandName::list, Arguments::none},
    {"show", CommandName::show, Arguments::none},
    {"locate", CommandName::locate, Arguments::position},
    {"echo", CommandName::echo, Arguments::rest},
    {"clear", CommandName::clear, Arguments::none},
    {"help", CommandName::help, Arguments::none},
    {"quit", CommandName::quit, Arguments::none},
};

// "0x1b" for the escape byte.
std::string hex_byte(char byte) {
    constexpr char digits[] = "0123456789abcdef";
    // The cast keeps a byte above 127 from indexing with a negative value. Byte 27 gives digits[1]
    // and digits[11], so "0x1b".
    const auto value = static_cast<unsigned char>(byte);
    return std::string("0x") + digits[value / 16] + digits[value % 16];
}

// Names the first byte of the line that is not text; none when all of it is.
std::optional<std::string> text_error(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t length = text_sequence_length(line, at);
        // A length of 0 is taken as a byte that is not text. A sequence of several bytes is
        // stepped over whole, and columns count bytes from 1.
        if (length == 0) {
            return "byte " + hex_byte(line[at]) + " at column " + std::to_string(at + 1) + " is not text";
        }
        at += length;
    }
    return std::nullopt;
}

std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) {
            return words;
        }
        // The last word has no blank after it, so find_first_of returns npos and the min bounds it
        // to the line's end. "pop_back  2" gives the words "pop_back" and "2".
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

enum class IntProblem { none, not_a_number, out_of_range };

// A decimal int, with a minus sign for a negative one and nothing else
// around the digits.
IntProblem read_int(std::string_view word, int& value) {
    const char* end = word.data() + word.size();
    const auto [stop, failure] = std::from_chars(word.data(), end, value);
    // from_chars accepts a leading minus for int but not a plus. "3x" and "+3" stop short of the
    // end, and an empty word fails too. An out-of-range number is read to its end, so only the
    // failure code tells it apart.
    if (stop != end || word.empty()) {
        return IntProblem::not_a_number;
    }
    return failure == std::errc::result_out_of_range ? IntProblem::out_of_range : IntProblem::none;
}

// Reads a value or a range A..B into `command`; returns why the word is
// neither, or none when it is one.
std::optional<std::string> read_values(std::string_view word, Command& command) {
    // Only the first ".." splits the word. "3..7" reads 3 and 7, and "1..2..3" leaves "2..3",
    // which is not an int. With no dots, both ends read the same word, so 5 becomes the range
    // 5..5.
    const std::size_t dots = word.find("..");
    const bool range = dots != std::string_view::npos;
    const std::string_view first_word = word.substr(0, dots);
    const std::string_view last_word = range ? word.substr(dots + 2) : first_word;
    ValueRange values{0, 0};
    const IntProblem first_problem = read_int(first_word, values.first);
    const IntProblem last_problem = read_int(last_word, values.last);
    if (first_problem == IntProblem::not_a_number || last_problem == IntProblem::not_a_number) {
        return std::string(word) + (range ? " is not a range A..B of ints" : " is not an int");
    }
    if (first_problem == IntProblem::out_of_range || last_problem == IntProblem::out_of_range) {
        const std::string_view outside = first_problem == IntProblem::out_of_range ? first_word : last_word;
        return std::string(outside) + " does not fit in an int (-2147483648 to 2147483647)";
    }
    // A range of one value, such as 4..4, passes; 5..3 does not.
    if (values.first > values.last) {
        return std::string(word) + " is not a range: " + std::to_string(values.first) + " is greater than " +
               std::to_string(values.last);
    }
    command.values.push_back(values);
    return std::nullopt;
}

// Digits only. A number past 64 bits is held as the largest 64-bit value:
// every count or position that large is beyond any queue all the same.
bool read_number(std::string_view word, std::uint64_t& number) {
    const char* end = word.data() + word.size();
    const auto [stop, failure] = std::from_chars(word.data(), end, number);
    // A count or position too long for 64 bits saturates instead of failing, so
    // "99999999999999999999" is read as 2^64 - 1.
    if (stop != end || word.empty() || word.front() == '-') {
        return false;
    }
    if (failure == std::errc::result_out_of_range) {
        number = std::numeric_limits<std::uint64_t>::max();
    }
    return true;
}

// Reads the words after the command's name into `command`; returns why they
// are not the arguments it takes, or none when they are.
std::optional<std::string> read_arguments(const CommandSpelling& spelling, const std::vector<std::string_view>& words,
                                          Command& command) {
    // words is never empty here, since parse_line calls this only after finding the command's name
    // in words[0].
    const std::size_t given = words.size() - 1;
    const std::string name = spelling.word;
    switch (spelling.arguments) {
        case Arguments::none:
            if (given > 0) {
                return name + " takes no argument";
            }
            return std::nullopt;
        case Arguments::values:
            if (given == 0) {
                return "no value to push";
            }
            for (std::size_t index = 1; index < words.size(); ++index) {
                if (std::optional<std::string> error = read_values(words[index], command)) {
                    return error;
                }
            }
            return std::nullopt;
        case Arguments::optional_count:
            // Set before any check, so that a bare pop_back removes one element.
            command.number = 1;
            if (given > 1) {
                return name + " takes at most one count";
            }
            if (given == 1 && !read_number(words[1], command.number)) {
                return std::string(words[1]) + " is not a count of elements";
            }
            return std::nullopt;
        case Arguments::position:
            if (given != 1) {
                return given == 0 ? "no position given" : name + " takes one position";
            }
            if (!read_number(words[1], command.number)) {
                return std::string(words[1]) + " is not a position (positions count from 0 at the front)";
            }
            return std::nullopt;
        // echo's words are not checked: its text was already taken from the raw line.
        case Arguments::rest: return std::nullopt;
    }
    return std::nullopt;
}

// What echo prints: the rest of the line after the word echo and the one
// blank or tab that follows it, # and blanks included, since a heading may
// hold either.
std::string_view rest_after_echo(std::string_view line) {
    // Called only when the first word is echo, so the search lands on its first letter and the 4
    // letters are skipped. "  echo  # Heading" keeps " # Heading": only one blank is removed.
    std::string_view rest = line.substr(line.find_first_not_of(" \t") + std::string_view("echo").size());
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) {
        rest.remove_prefix(1);
    }
    return rest;
}

}  // namespace

std::vector<std::string_view> command_words() {
    std::vector<std::string_view> words;
    std::transform(
        std::begin(spellings), std::end(spellings), std::back_inserter(words), [](const CommandSpelling& spelling) {
            return std::string_view(spelling.word);
        });
    return words;
}

ParsedLine parse_line(std::string_view line) {
    // Removing the carriage return lets scripts with CRLF line ends parse like the others.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    ParsedLine parsed;
    // The length is checked after the carriage return is gone, so a line of exactly
    // max_line_length bytes plus CR passes.
    if (line.size() > max_line_length) {
        parsed.error = "the line is longer than " + std::to_string(max_line_length) + " bytes";
        return parsed;
    }
    parsed.error = text_error(line);
    if (parsed.error) {
        return parsed;
    }
    // The comment is cut before splitting. A blank or comment-only line gives no words and returns
    // with neither a command nor an error.
    const std::vector<std::string_view> words = words_of(line.substr(0, line.find('#')));
    if (words.empty()) {
        return parsed;
    }
    Command command;
    // The text is rebuilt with single blanks, so "push_back   1  2" appears in errors as
    // "push_back 1 2".
    for (const std::string_view word : words) {
        command.text += command.text.empty() ? "" : " ";
        command.text += word;
    }
    for (const CommandSpelling& spelling : spellings) {
        // Matching is exact and case-sensitive, so "Push_back" is no command.
        if (words.front() == spelling.word) {
            command.name = spelling.name;
            if (spelling.arguments == Arguments::rest) {
                // Taken from the uncut line, so the # and what follows stay in echo's text.
                command.echoed = rest_after_echo(line);
            }
            if (const std::optional<std::string> error = read_arguments(spelling, words, command)) {
                parsed.error = command.text + ": " + *error;
                return parsed;
            }
            parsed.command = std::move(command);
            return parsed;
        }
    }
    parsed.error = std::string(words.front()) + ": no such command (help lists them)";
    return parsed;
}

std::string shown_line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // A line over the limit is shown cut to max_line_length bytes, with "..." marking the cut.
    return line.size() > max_line_length ? visible(line.substr(0, max_line_length)) + "..." : visible(line);
}

std::uint64_t value_count(const Command& command) {
    return std::accumulate(command.values.begin(),
                           command.values.end(),
                           std::uint64_t{0},
                           [](std::uint64_t count, const ValueRange& range) {
                               // The difference is taken in 64 bits, since -2147483648..2147483647
                               // spans 4294967296 values, more than an int holds. Each range adds
                               // last - first + 1.
                               return count + static_cast<std::uint64_t>(std::int64_t{range.last} - range.first) + 1;
                           });
}

std::string help_text(unsigned int size_limit) {
    // The queue's limit comes from the caller, while the line limit comes from max_line_length, so
    // the text matches the limits in force.
    return "Commands, one per line; # starts a comment:\n"
           "  push_back V...   push each value at the back, in order; a value is an int\n"
           "                   or a range A..B, which pushes A, A+1, ..., B\n"
           "  push_front V...  push each value at the front, in order (push_front 1..3\n"
           "                   leaves 3 in front)\n"
           "  pop_back [N]     remove N elements (default 1) from the back\n"
           "  pop_front [N]    remove N elements (default 1) from the front\n"
           "  front, back      print the front or the back element\n"
           "  at P             print the element at position P, 0 being the front\n"
           "  size             print the number of elements\n"
           "  list             list the queue one block per line, as the report does\n"
           "  show             draw the blocks, slot by slot\n"
           "  locate P         work out where position P is, with the queue's own\n"
           "                   arithmetic, and mark its slot in the picture\n"
           "  echo TEXT        print the rest of the line as it stands\n"
           "  clear            empty the queue\n"
           "  help             print this list\n"
           "  quit             end the run\n"
           "A command that fails changes nothing.\n"
           "Limits: the queue holds at most " +
           std::to_string(size_limit) + " elements, a line at most " + std::to_string(max_line_length) + " bytes.\n";
}

}  // namespace explore
