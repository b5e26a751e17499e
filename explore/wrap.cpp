#include "explore/wrap.h"

#include <algorithm>

namespace explore {

namespace {

// Where the later parts of a broken line start: the column of its second
// column of text, or of its first word when it has one column only.
std::size_t hanging_indent(std::string_view line) {
    const std::size_t first = std::min(line.find_first_not_of(' '), line.size());
    const std::size_t gap = line.find("  ", first);
    if (gap == std::string_view::npos) {
        return first;
    }
    return std::min(line.find_first_not_of(' ', gap), line.size());
}

// One line broken to fit `width`: what lies before the indent stays as it
// is on the first line, and the words after it are wrapped. A second column
// that would leave less than half the width to its text is given up: the
// later parts then start under the first word.
std::string fitted_line(std::string_view line, unsigned int width) {
    std::size_t indent = hanging_indent(line);
    if (indent > width / 2) {
        indent = std::min(line.find_first_not_of(' '), line.size());
    }
    const auto room = static_cast<unsigned int>(width - std::min<std::size_t>(indent, width - 1));
    const std::string body = wrapped(words_in(line.substr(indent)), room);
    const std::string margin(indent, ' ');
    std::string text(line.substr(0, indent));
    for (std::size_t at = 0; at < body.size();) {
        const std::size_t end = body.find('\n', at) + 1;
        text += (at == 0 ? "" : margin) + body.substr(at, end - at);
        at = end;
    }
    return text;
}

}  // namespace

std::vector<std::string> words_in(std::string_view line) {
    std::vector<std::string> words;
    for (std::size_t at = line.find_first_not_of(' '); at != std::string_view::npos;
         at = line.find_first_not_of(' ', at)) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

std::string wrapped(const std::vector<std::string>& words, unsigned int width, std::size_t indent) {
    std::string lines;
    // The columns taken on the current line, its indent included, and
    // whether it holds a word yet.
    std::size_t line_length = 0;
    bool line_started = false;
    for (const std::string& word : words) {
        if (line_started && width > 0 && line_length + 1 + word.size() > width) {
            lines += "\n" + std::string(indent, ' ');
            line_length = indent;
            line_started = false;
        }
        if (line_started) {
            lines += " ";
            ++line_length;
        }
        lines += word;
        line_length += word.size();
        line_started = true;
    }
    return lines + "\n";
}

std::string fitted_to_width(std::string_view lines, unsigned int width) {
    std::string text;
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = std::min(lines.find('\n', at), lines.size());
        const std::string_view line = lines.substr(at, end - at);
        text += width == 0 || line.size() <= width ? std::string(line) + "\n" : fitted_line(line, width);
        at = end + 1;
    }
    return text;
}

}  // namespace explore
