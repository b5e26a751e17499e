#include "explore_command.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <numeric>

namespace {

// What follows a command's name: nothing, values to push, an optional
// count, one position, or, for echo, the rest of the line as it stands.
enum class Arguments { none, values, optional_count, position, rest };

struct CommandSpelling {
    const char* word;
    CommandName name;
    Arguments arguments;
};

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

// The well-formed UTF-8 sequences of two to four bytes, as ranges of their
// lead byte and their second byte; every further byte is 0x80 to 0xBF. The
// second byte's range rules out overlong forms, surrogates and values past
// U+10FFFF.
struct SequenceRule {
    unsigned int first_lead;
    unsigned int last_lead;
    std::size_t length;
    unsigned int low_second;
    unsigned int high_second;
};

constexpr SequenceRule sequence_rules[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},
};

// Length of the well-formed UTF-8 sequence that starts at `at`, control
// characters included; 0 when it is malformed or cut short.
std::size_t sequence_length(std::string_view line, std::size_t at) {
    const auto byte = [&](std::size_t offset) {
        return at + offset < line.size() ? static_cast<unsigned char>(line[at + offset]) : 0U;
    };
    const unsigned int lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    for (const SequenceRule& rule : sequence_rules) {
        if (lead < rule.first_lead || lead > rule.last_lead) {
            continue;
        }
        if (byte(1) < rule.low_second || byte(1) > rule.high_second) {
            return 0;
        }
        for (std::size_t offset = 2; offset < rule.length; ++offset) {
            if ((byte(offset) & 0xC0U) != 0x80U) {
                return 0;
            }
        }
        return rule.length;
    }
    return 0;
}

bool is_control(char32_t point) { return (point < 0x20 && point != '\t') || (point >= 0x7F && point <= 0x9F); }

// Characters that show as nothing, or as a blank other than the one that
// separates words: other spaces, joiners, direction marks and overrides,
// the byte-order mark, fillers, variation selectors, tags and
// noncharacters.
struct CodePointRange {
    char32_t first;
    char32_t last;
};

constexpr CodePointRange unseen_ranges[] = {
    {0x00A0, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F}, {0x115F, 0x1160}, {0x1680, 0x1680}, {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x2000, 0x200F},
    {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000}, {0x3164, 0x3164},   {0xFDD0, 0xFDEF},   {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool is_unseen(char32_t point) {
    // U+FFFE and U+FFFF of every plane are noncharacters.
    if ((point & 0xFFFEU) == 0xFFFEU || point == '\t' || is_control(point)) {
        return true;
    }
    return std::any_of(std::begin(unseen_ranges), std::end(unseen_ranges), [&](const CodePointRange& range) {
        return point >= range.first && point <= range.last;
    });
}

// "<U+00A0>" or "<0xFF>": the prefix, then the value in at least `digits`
// hexadecimal digits.
std::string bracketed(const char* prefix, char32_t value, int digits) {
    constexpr char hex[] = "0123456789ABCDEF";
    std::string number;
    for (; value > 0 || digits > 0; value /= 16, --digits) {
        number.insert(number.begin(), hex[value % 16]);
    }
    return std::string("<") + prefix + number + ">";
}

// "0x1b" for the escape byte.
std::string hex_byte(char byte) {
    constexpr char digits[] = "0123456789abcdef";
    const auto value = static_cast<unsigned char>(byte);
    return std::string("0x") + digits[value / 16] + digits[value % 16];
}

// Empty when the whole line is text; otherwise names the first byte that is not.
std::string text_error(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t length = text_sequence_length(line, at);
        if (length == 0) {
            return "byte " + hex_byte(line[at]) + " at column " + std::to_string(at + 1) + " is not text";
        }
        at += length;
    }
    return "";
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
// neither, or empty.
std::string read_values(std::string_view word, Command& command) {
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
    return "";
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

std::string read_arguments(const CommandSpelling& spelling, const std::vector<std::string_view>& words,
                           Command& command) {
    const std::size_t given = words.size() - 1;
    const std::string name = spelling.word;
    switch (spelling.arguments) {
        case Arguments::none: return given == 0 ? "" : name + " takes no argument";
        case Arguments::values:
            if (given == 0) {
                return "no value to push";
            }
            for (std::size_t index = 1; index < words.size(); ++index) {
                std::string error = read_values(words[index], command);
                if (!error.empty()) {
                    return error;
                }
            }
            return "";
        case Arguments::optional_count:
            command.number = 1;
            if (given > 1) {
                return name + " takes at most one count";
            }
            return given == 0 || read_number(words[1], command.number)
                       ? ""
                       : std::string(words[1]) + " is not a count of elements";
        case Arguments::position:
            if (given != 1) {
                return given == 0 ? "no position given" : name + " takes one position";
            }
            return read_number(words[1], command.number)
                       ? ""
                       : std::string(words[1]) + " is not a position (positions count from 0 at the front)";
        case Arguments::rest: return "";
    }
    return "";
}

// What echo prints: the rest of the line after the word echo and the one
// blank or tab that follows it, # and blanks included, since a heading may
// hold either.
std::string_view rest_after_echo(std::string_view line) {
    std::string_view rest = line.substr(line.find_first_not_of(" \t") + std::string_view("echo").size());
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) {
        rest.remove_prefix(1);
    }
    return rest;
}

}  // namespace

char32_t code_point_at(std::string_view line, std::size_t at, std::size_t length) {
    constexpr unsigned int lead_bits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t point = static_cast<unsigned char>(line[at]) & lead_bits[length];
    for (std::size_t offset = 1; offset < length; ++offset) {
        point = (point << 6U) | (static_cast<unsigned char>(line[at + offset]) & 0x3FU);
    }
    return point;
}

std::size_t text_sequence_length(std::string_view line, std::size_t at) {
    const std::size_t length = sequence_length(line, at);
    return length > 0 && !is_control(code_point_at(line, at, length)) ? length : 0;
}

std::string visible(std::string_view text) {
    std::string shown;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = sequence_length(text, at);
        if (length == 0) {
            shown += bracketed("0x", static_cast<unsigned char>(text[at]), 2);
            ++at;
            continue;
        }
        const char32_t point = code_point_at(text, at, length);
        if (is_unseen(point)) {
            shown += bracketed("U+", point, 4);
        } else {
            shown += text.substr(at, length);
        }
        at += length;
    }
    return shown;
}

std::vector<std::string_view> command_words() {
    std::vector<std::string_view> words;
    std::transform(
        std::begin(spellings), std::end(spellings), std::back_inserter(words), [](const CommandSpelling& spelling) {
            return std::string_view(spelling.word);
        });
    return words;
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
    if (!parsed.error.empty()) {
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
    for (const CommandSpelling& spelling : spellings) {
        if (words.front() == spelling.word) {
            command.name = spelling.name;
            if (spelling.arguments == Arguments::rest) {
                command.echoed = rest_after_echo(line);
            }
            const std::string error = read_arguments(spelling, words, command);
            if (!error.empty()) {
                parsed.error = command.text + ": " + error;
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

std::string help_text(unsigned int size_limit) {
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
