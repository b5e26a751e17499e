#include "tests/support/line_oracle.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

// For max_line_length alone, the limit the explorer states; nothing of the
// parser is used here.
#include "explore/command.h"

namespace deque_test {

using namespace explore;

namespace {

// What may follow a command's name.
enum class Takes { nothing, values, optional_count, position, rest_of_line, optional_command_name, optional_on_off };

const std::map<std::string, Takes, std::less<>> commands = {
    {"push_back", Takes::values},
    {"push_front", Takes::values},
    {"pop_back", Takes::optional_count},
    {"pop_front", Takes::optional_count},
    {"front", Takes::nothing},
    {"back", Takes::nothing},
    {"at", Takes::position},
    {"size", Takes::nothing},
    {"list", Takes::nothing},
    {"show", Takes::nothing},
    {"locate", Takes::position},
    {"echo", Takes::rest_of_line},
    {"clear", Takes::nothing},
    {"help", Takes::optional_command_name},
    {"compare", Takes::optional_on_off},
    {"quit", Takes::nothing},
    {"exit", Takes::nothing},
};

unsigned int byte_at(std::string_view line, std::size_t at) { return static_cast<unsigned char>(line[at]); }

// Length of the character that starts at `at` when it is text, 0 when it is
// not. Decoded the textbook way: the lead byte gives the length and the
// first bits, each further byte is 10xxxxxx and gives six more, and the
// code point must need that length (no overlong form), be no surrogate and
// be at most U+10FFFF. Text is every such character but the controls,
// U+0000 to U+001F (the tab aside), U+007F and U+0080 to U+009F.
std::size_t text_length(std::string_view line, std::size_t at) {
    const unsigned int lead = byte_at(line, at);
    std::size_t length = 0;
    char32_t point = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        length = 1;
        point = lead;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        length = 2;
        point = lead - 0xC0;
        least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        point = lead - 0xE0;
        least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        point = lead - 0xF0;
        least = 0x10000;
    } else {
        return 0;
    }
    if (line.size() - at < length) {
        return 0;
    }
    for (std::size_t next = 1; next < length; ++next) {
        const unsigned int byte = byte_at(line, at + next);
        if (byte < 0x80 || byte >= 0xC0) {
            return 0;
        }
        point = point * 64 + (byte - 0x80);
    }
    const bool well_formed = point >= least && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    const bool control = (point < 0x20 && point != '\t') || (point >= 0x7F && point < 0xA0);
    return well_formed && !control ? length : 0;
}

bool is_text(std::string_view line) {
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t length = text_length(line, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> words_in(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        if (is_blank(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !is_blank(text[end])) {
            ++end;
        }
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

bool all_digits(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A count or a position: digits alone, held as the largest 64-bit value
// when there are too many of them.
std::optional<std::uint64_t> number_in(std::string_view word) {
    if (!all_digits(word)) {
        return std::nullopt;
    }
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t number = 0;
    for (const char c : word) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        number = number > (largest - digit) / 10 ? largest : number * 10 + digit;
    }
    return number;
}

// An int: digits with a minus sign or none in front, within int's range.
std::optional<long long> int_in(std::string_view word) {
    const bool negative = !word.empty() && word.front() == '-';
    const std::optional<std::uint64_t> magnitude = number_in(negative ? word.substr(1) : word);
    const std::uint64_t most = negative ? std::uint64_t{1} << 31U : (std::uint64_t{1} << 31U) - 1;
    if (!magnitude || *magnitude > most) {
        return std::nullopt;
    }
    const auto value = static_cast<long long>(*magnitude);
    return negative ? -value : value;
}

// One word of a push: an int, or A..B with A at most B.
std::optional<PushedRange> range_in(std::string_view word) {
    const std::size_t dots = word.find("..");
    const std::optional<long long> first = int_in(word.substr(0, dots));
    const std::optional<long long> last = dots == std::string_view::npos ? first : int_in(word.substr(dots + 2));
    if (!first || !last || *first > *last) {
        return std::nullopt;
    }
    return PushedRange{*first, *last};
}

// What follows the line's first word, `first`, and the one blank after it,
// if any.
std::string rest_of_line(std::string_view line, std::string_view first) {
    std::size_t start = 0;
    while (is_blank(line[start])) {
        ++start;
    }
    start += first.size();
    if (start < line.size() && is_blank(line[start])) {
        ++start;
    }
    return std::string(line.substr(start));
}

// A push command with the values its words after the name give, or none
// when there are none or one of them is not a value or a range.
std::optional<ExpectedCommand> with_values(ExpectedCommand command, const std::vector<std::string_view>& words) {
    for (std::size_t word = 1; word < words.size(); ++word) {
        const std::optional<PushedRange> range = range_in(words[word]);
        if (!range) {
            return std::nullopt;
        }
        command.pushed.push_back(*range);
    }
    return words.size() > 1 ? std::optional(command) : std::nullopt;
}

// The command the words make, or none when the arguments do not fit the
// name. `line` is the whole line, for echo.
std::optional<ExpectedCommand> command_in(const std::vector<std::string_view>& words, std::string_view line) {
    const auto known = commands.find(words.front());
    if (known == commands.end()) {
        return std::nullopt;
    }
    ExpectedCommand command{std::string(words.front()), {}, 0, ""};
    const std::size_t given = words.size() - 1;
    switch (known->second) {
        case Takes::nothing: return given == 0 ? std::optional(command) : std::nullopt;
        case Takes::values: return with_values(std::move(command), words);
        case Takes::optional_count:
        case Takes::position: {
            const bool optional = known->second == Takes::optional_count;
            if (given == 0 && optional) {
                command.number = 1;
                return command;
            }
            const std::optional<std::uint64_t> number = given == 1 ? number_in(words[1]) : std::nullopt;
            if (!number) {
                return std::nullopt;
            }
            command.number = *number;
            return command;
        }
        case Takes::optional_command_name:
            // help, or help and one command's name.
            return given == 0 || (given == 1 && commands.count(words[1]) == 1) ? std::optional(command) : std::nullopt;
        case Takes::rest_of_line: command.echoed = rest_of_line(line, words.front()); return command;
        case Takes::optional_on_off:
            // compare, compare on or compare off.
            return given == 0 || (given == 1 && (words[1] == "on" || words[1] == "off")) ? std::optional(command)
                                                                                         : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

ExpectedLine expected_line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (line.size() > max_line_length || !is_text(line)) {
        return {true, std::nullopt};
    }
    const std::vector<std::string_view> words = words_in(line.substr(0, line.find('#')));
    if (words.empty()) {
        return {false, std::nullopt};
    }
    std::optional<ExpectedCommand> command = command_in(words, line);
    return {!command, std::move(command)};
}

}  // namespace deque_test
