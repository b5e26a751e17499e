// Text broken into lines that fit a terminal's width, so that the terminal
// never has to break a word in two. Widths are counted in bytes: a
// character beyond ASCII takes more bytes in UTF-8 than columns on the
// screen, so a line that holds one is broken early, never too late.
#ifndef EXPLORE_WRAP_H
#define EXPLORE_WRAP_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace explore {

// The blank-separated words of a line, in order.
std::vector<std::string> words_in(std::string_view line);

// Words joined by blanks into lines of at most `width` columns (0: one
// line), each line ended by a newline, the lines after the first starting
// with `indent` blanks, which count towards the width. A word too long for
// a line gets a line of its own, which is then wider than `width`.
std::string wrapped(const std::vector<std::string>& words, unsigned int width, std::size_t indent = 0);

// Lines, each ended by a newline, with every line wider than `width`
// columns broken between words (0: none is broken). The later parts of a
// broken line start under the text they continue: under its second column
// for a line of two columns parted by two blanks or more ("  push_back
// V...   push each value ..."), otherwise under its first word.
std::string fitted_to_width(std::string_view lines, unsigned int width);

}  // namespace explore
#endif
