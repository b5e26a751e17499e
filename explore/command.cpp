#include "explore/command.h"

#include "explore/picture.h"
#include "explore/utf8_text.h"
#include "explore/wrap.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <numeric>

namespace explore {

namespace {

// The language, command by command: what a command is called, what follows
// its name and what help says of it. Parsing, help, Tab completion and the
// suggestion for a mistyped command all read it, so that those are added
// or changed here alone. What a command does lives elsewhere:
// ExploreSession::carry_out (session.cpp) carries it out, and
// side_of and why_unchanged there say what its narration tells; the page
// treats quit, show and locate apart (web/page_answer.cpp, page_help.cpp)
// and weighs each command's work (web/page_work.cpp); and the tests'
// recogniser of well-formed lines (tests/support/line_oracle.cpp)
// knows every command again, written apart on purpose so that it checks
// the parser.
constexpr CommandEntry entries[] = {
    {"push_back",
     CommandName::push_back,
     ArgumentKind::values,
     "V...",
     "push each value at the back, in order",
     "A value is an int, or a range A..B, which pushes A, A+1, ..., B.\n",
     "push_back 1 2 5..8"},
    {"push_front",
     CommandName::push_front,
     ArgumentKind::values,
     "V...",
     "push each value at the front, in order",
     "A value is an int, or a range A..B, which pushes A, A+1, ..., B; push_front 1..3 pushes 1, then 2, then 3, "
     "and leaves 3 in front.\n",
     "push_front -3..-1"},
    {"pop_back",
     CommandName::pop_back,
     ArgumentKind::optional_count,
     "[N]",
     "remove N elements (default 1) from the back",
     "A pop of more elements than the queue holds removes none.\n",
     "pop_back 2"},
    {"pop_front",
     CommandName::pop_front,
     ArgumentKind::optional_count,
     "[N]",
     "remove N elements (default 1) from the front",
     "A pop of more elements than the queue holds removes none.\n",
     "pop_front 3"},
    {"front", CommandName::front, ArgumentKind::none, "", "print the front element", "", "front"},
    {"back", CommandName::back, ArgumentKind::none, "", "print the back element", "", "back"},
    {"at",
     CommandName::at,
     ArgumentKind::position,
     "P",
     "print the element at position P, 0 being the front",
     "",
     "at 7"},
    {"size", CommandName::size, ArgumentKind::none, "", "print the number of elements", "", "size"},
    {"list",
     CommandName::list,
     ArgumentKind::none,
     "",
     "list the queue one block per line, as the report does",
     "",
     "list"},
    {"show", CommandName::show, ArgumentKind::none, "", "draw the blocks, slot by slot", "", "show"},
    {"locate",
     CommandName::locate,
     ArgumentKind::position,
     "P",
     "work out where position P is, by the queue's own arithmetic",
     "The picture then marks the slot it found. div is integer division, which drops the remainder: 22 div 10 = "
     "2; mod is that remainder.\n",
     "locate 27"},
    {"echo",
     CommandName::echo,
     ArgumentKind::rest,
     "TEXT",
     "print the rest of the line as it stands",
     "Blanks and # are printed too, so that a script can print headings.\n",
     "echo -- after the pops --"},
    {"clear",
     CommandName::clear,
     ArgumentKind::none,
     "",
     "empty the queue",
     "Every block is released; the next block opened is not named #1 but takes the next name (see help show).\n",
     "clear"},
    {"help",
     CommandName::help,
     ArgumentKind::optional_command,
     "[COMMAND]",
     "print this list, or more about one command",
     "",
     "help locate"},
    {"compare",
     CommandName::compare,
     ArgumentKind::optional_on_off,
     "[on|off]",
     "run every call on a std::deque<int> too, and show both",
     "compare on: from now on every call a line makes also runs on a std::deque<int> of the standard library the "
     "explorer is built with, which starts with the queue's elements; after each change its blocks are drawn, one "
     "row a block, with the blocks and bytes of both, what the line allocated and released, and after locate what "
     "reaching the position costs in both. Its blocks are found from the addresses of its elements, its memory "
     "from what it asks of the allocator.\n"
     "compare off: the std::deque is dropped. compare alone says whether it is on, and how many ints a block of "
     "the std::deque holds.\n",
     "compare on"},
    {"quit",
     CommandName::quit,
     ArgumentKind::none,
     "",
     "end the run",
     "The lines after it are not read; the exit status says whether any line failed.\n",
     "quit"},
    {"exit", CommandName::quit, ArgumentKind::none, "", "end the run, as quit does", "", "exit"},
};

// How to read the picture in brief, for help, whose list of commands it
// follows, in the paragraph that says a failed command changes nothing:
// help keeps to a window of 24 lines, the command typed and the next
// prompt included.
constexpr std::string_view picture_in_brief =
    "In show's picture, . is a free slot, ^ marks head_pos and tail_pos, block N is a place in the list (0 first), "
    "#n the n-th block opened, never reused; help show tells more.\n";

// Width of the first column of help's list, the command and its
// arguments: "push_front V...", and two blanks. The longest, "compare
// [on|off]", is followed by one.
constexpr std::size_t summary_column = 17;

// Help's lines are never wider than this, whatever the window's width.
constexpr unsigned int most_help_columns = 80;

// A suggestion is made for at most this many edits, and for at most one
// edit to every this many bytes of the word typed, so that a short word is
// not taken for any command at all.
constexpr std::size_t most_edits = 2;
constexpr std::size_t letters_per_edit = 3;

// The width that help's lines are broken to fit: the window's, but no
// wider than a line is comfortably read.
unsigned int help_width(unsigned int window_width) {
    return window_width == 0 ? most_help_columns : std::min(window_width, most_help_columns);
}

const CommandEntry* find_command(std::string_view word) {
    const auto* const found = std::find_if(
        std::begin(entries), std::end(entries), [&](const CommandEntry& entry) { return entry.word == word; });
    return found == std::end(entries) ? nullptr : found;
}

// "push_back V...", "front".
std::string usage(const CommandEntry& entry) {
    return std::string(entry.word) + (entry.argument_words.empty() ? "" : " ") + std::string(entry.argument_words);
}

// The lines, each ended by a newline, moved two columns to the right.
std::string indented(std::string_view lines) {
    std::string text;
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = lines.find('\n', at);
        text += "  " + std::string(lines.substr(at, end - at)) + "\n";
        at = end + 1;
    }
    return text;
}

char folded(char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte; }

// The fewest bytes to put in, leave out or change, or pairs of neighbours to
// swap, that turn `typed` into `word`, capitals counting as small letters.
std::size_t edit_distance(std::string_view typed, std::string_view word) {
    const std::size_t columns = word.size() + 1;
    // Row i, column j: the edits that turn typed's first i bytes into
    // word's first j.
    std::vector<std::size_t> edits((typed.size() + 1) * columns);
    const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return edits[i * columns + j]; };
    for (std::size_t i = 0; i <= typed.size(); ++i) {
        for (std::size_t j = 0; j <= word.size(); ++j) {
            if (i == 0 || j == 0) {
                at(i, j) = i + j;
                continue;
            }
            const bool same = folded(typed[i - 1]) == folded(word[j - 1]);
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (same ? 0 : 1)});
            const bool swapped = i > 1 && j > 1 && folded(typed[i - 1]) == folded(word[j - 2]) &&
                                 folded(typed[i - 2]) == folded(word[j - 1]);
            if (swapped) {
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
            }
        }
    }
    return at(typed.size(), word.size());
}

// Why a word is not a command, with the command it was most likely meant
// to be.
std::string no_such_command(std::string_view word) {
    const std::optional<std::string_view> meant = closest_command(word);
    return meant ? "no such command; did you mean " + std::string(*meant) + "?" : "no such command (help lists them)";
}

// A minus sign and digits: a number, but not a position or a count.
bool is_negative_number(std::string_view word) {
    return word.size() > 1 && word.front() == '-' &&
           std::all_of(word.begin() + 1, word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "0x1b" for the escape byte.
std::string hex_byte(char byte) {
    constexpr char digits[] = "0123456789abcdef";
    const auto value = static_cast<unsigned char>(byte);
    return std::string("0x") + digits[value / 16] + digits[value % 16];
}

// Names the first byte of the line that is not text; none when all of it is.
std::optional<std::string> text_error(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t length = text_sequence_length(line, at);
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
    if (stop != end || word.empty()) {
        return IntProblem::not_a_number;
    }
    return failure == std::errc::result_out_of_range ? IntProblem::out_of_range : IntProblem::none;
}

// Reads a value or a range A..B into `command`; returns why the word is
// neither, or none when it is one.
std::optional<std::string> read_values(std::string_view word, Command& command) {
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
    if (stop != end || word.empty() || word.front() == '-') {
        return false;
    }
    if (failure == std::errc::result_out_of_range) {
        number = std::numeric_limits<std::uint64_t>::max();
    }
    return true;
}

// The readers of each kind of argument: each reads the words after the
// command's name (words[0]) into `command` and returns why they are not
// the arguments the command takes, or none when they are.

std::optional<std::string> read_no_argument(const std::vector<std::string_view>& words) {
    if (words.size() > 1) {
        return std::string(words[0]) + " takes no argument";
    }
    return std::nullopt;
}

std::optional<std::string> read_pushed_values(const std::vector<std::string_view>& words, Command& command) {
    if (words.size() == 1) {
        return "no value to push";
    }
    for (std::size_t index = 1; index < words.size(); ++index) {
        if (std::optional<std::string> error = read_values(words[index], command)) {
            return error;
        }
    }
    return std::nullopt;
}

std::optional<std::string> read_optional_count(const std::vector<std::string_view>& words, Command& command) {
    command.number = 1;
    if (words.size() > 2) {
        return std::string(words[0]) + " takes at most one count";
    }
    if (words.size() == 2 && !read_number(words[1], command.number)) {
        return std::string(words[1]) + " is not a count of elements";
    }
    return std::nullopt;
}

std::optional<std::string> read_position(const std::vector<std::string_view>& words, Command& command) {
    if (words.size() != 2) {
        return words.size() == 1 ? "no position given" : std::string(words[0]) + " takes one position";
    }
    if (read_number(words[1], command.number)) {
        return std::nullopt;
    }
    if (is_negative_number(words[1])) {
        return std::string(words[1]) + " is not a position (positions count from 0 at the front)";
    }
    return std::string(words[1]) + " is not a number";
}

std::optional<std::string> read_optional_command(const std::vector<std::string_view>& words, Command& command) {
    if (words.size() > 2) {
        return std::string(words[0]) + " takes at most one command";
    }
    if (words.size() == 2) {
        if (find_command(words[1]) == nullptr) {
            return no_such_command(words[1]);
        }
        command.topic = words[1];
    }
    return std::nullopt;
}

std::optional<std::string> read_on_off(const std::vector<std::string_view>& words, Command& command) {
    if (words.size() > 2) {
        return std::string(words[0]) + " takes at most one word, on or off";
    }
    if (words.size() == 2) {
        if (words[1] != "on" && words[1] != "off") {
            return std::string(words[1]) + " is neither on nor off";
        }
        command.topic = words[1];
    }
    return std::nullopt;
}

std::optional<std::string> read_command_arguments(const CommandEntry& entry, const std::vector<std::string_view>& words,
                                                  Command& command) {
    switch (entry.arguments) {
        case ArgumentKind::none: return read_no_argument(words);
        case ArgumentKind::values: return read_pushed_values(words, command);
        case ArgumentKind::optional_count: return read_optional_count(words, command);
        case ArgumentKind::position: return read_position(words, command);
        case ArgumentKind::rest: return std::nullopt;
        case ArgumentKind::optional_command: return read_optional_command(words, command);
        case ArgumentKind::optional_on_off: return read_on_off(words, command);
    }
    return std::nullopt;
}

// What echo prints: the rest of the line after the command's word and the
// one blank or tab that follows it, # and blanks included, since a heading
// may hold either.
std::string_view rest_after_word(std::string_view line, std::string_view word) {
    std::string_view rest = line.substr(line.find_first_not_of(" \t") + word.size());
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) {
        rest.remove_prefix(1);
    }
    return rest;
}

}  // namespace

const std::vector<CommandEntry>& command_table() {
    static const std::vector<CommandEntry> table(std::begin(entries), std::end(entries));
    return table;
}

std::vector<std::string_view> command_words() {
    std::vector<std::string_view> words;
    std::transform(
        command_table().begin(), command_table().end(), std::back_inserter(words), [](const CommandEntry& entry) {
            return entry.word;
        });
    return words;
}

std::vector<std::string_view> words_after(std::string_view word) {
    const CommandEntry* const entry = find_command(word);
    if (entry != nullptr && entry->arguments == ArgumentKind::optional_on_off) {
        return {"on", "off"};
    }
    return {};
}

ParsedLine parse_line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    ParsedLine parsed;
    if (line.size() > max_line_length) {
        parsed.error = "the line is longer than " + std::to_string(max_line_length) + " bytes";
        return parsed;
    }
    parsed.error = text_error(line);
    if (parsed.error) {
        return parsed;
    }
    const std::vector<std::string_view> words = words_of(line.substr(0, line.find('#')));
    if (words.empty()) {
        return parsed;
    }
    Command command;
    for (const std::string_view word : words) {
        command.text += command.text.empty() ? "" : " ";
        command.text += word;
    }
    const CommandEntry* const entry = find_command(words.front());
    if (entry == nullptr) {
        parsed.error = std::string(words.front()) + ": " + no_such_command(words.front());
        return parsed;
    }
    command.name = entry->name;
    if (entry->arguments == ArgumentKind::rest) {
        command.echoed = rest_after_word(line, entry->word);
    }
    if (const std::optional<std::string> error = read_command_arguments(*entry, words, command)) {
        parsed.error = command.text + ": " + *error;
        return parsed;
    }
    parsed.command = std::move(command);
    return parsed;
}

std::string shown_line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line.size() > max_line_length ? visible(line.substr(0, max_line_length)) + "..." : visible(line);
}

std::uint64_t value_count(const Command& command) {
    return std::accumulate(command.values.begin(),
                           command.values.end(),
                           std::uint64_t{0},
                           [](std::uint64_t count, const ValueRange& range) {
                               return count + static_cast<std::uint64_t>(std::int64_t{range.last} - range.first) + 1;
                           });
}

std::string help_text(unsigned int size_limit, unsigned int width) {
    std::string text = "Commands, one per line; # starts a comment; help COMMAND tells more:\n";
    for (const CommandEntry& entry : command_table()) {
        const std::string use = usage(entry);
        text += "  " + use + std::string(summary_column - std::min(summary_column - 1, use.size()), ' ');
        text += std::string(entry.summary) + "\n";
    }
    text += "A command that fails changes nothing. " + std::string(picture_in_brief) +
            "Limits: the queue holds at most " + std::to_string(size_limit) + " elements, a line at most " +
            std::to_string(max_line_length) + " bytes.\n";
    return fitted_to_width(text, help_width(width));
}

std::string command_help(std::string_view word, unsigned int width) {
    const CommandEntry* const entry = find_command(word);
    if (entry == nullptr) {
        return std::string(word) + ": " + no_such_command(word) + "\n";
    }
    std::string text = usage(*entry) + "\n  " + std::string(entry->summary) + "\n" + indented(entry->details);
    if (entry->name == CommandName::show) {
        // How to read the picture: the two numberings of a block and the
        // mark of a free slot are met first there.
        text += indented(picture_legend(terminal_legend_words));
    }
    return fitted_to_width(text + "  example: " + std::string(entry->example) + "\n", help_width(width));
}

std::optional<std::string_view> closest_command(std::string_view word) {
    std::optional<std::string_view> closest;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (const CommandEntry& entry : command_table()) {
        const std::size_t edits = edit_distance(word, entry.word);
        if (edits < fewest) {
            fewest = edits;
            closest = entry.word;
        }
    }
    const bool close = fewest <= most_edits && fewest * letters_per_edit <= word.size();
    return close ? closest : std::nullopt;
}

}  // namespace explore
