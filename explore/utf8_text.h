// Which bytes of a line are text, and how to show those that are not: the
// explorer reads lines from anywhere, and what it echoes back in a message
// must neither break the terminal nor pass for something else.
#ifndef EXPLORE_UTF8_TEXT_H
#define EXPLORE_UTF8_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace explore {

// Length of the UTF-8 sequence that starts at `at` when it is text: a
// printable character, a blank or a tab. 0 when it is not: a control
// character, a malformed sequence, or one cut short by the end of the line.
std::size_t text_sequence_length(std::string_view line, std::size_t at);

// The code point of the well-formed UTF-8 sequence of `length` bytes at `at`.
char32_t code_point_at(std::string_view line, std::size_t at, std::size_t length);

// How many bytes a UTF-8 sequence that starts with `lead` has when it is
// well formed; 1 for a byte that starts none: a continuation byte
// (0x80-0xBF), the lead of an overlong form (0xC0, 0xC1), or a byte past
// 0xF4, which would start a character above U+10FFFF.
std::size_t length_after_lead(unsigned char lead);

// Appends the UTF-8 encoding of a code point to `bytes`.
void append_utf8(std::string& bytes, char32_t point);

// The text as it can be shown in a message: what cannot be seen, or could
// pass for something else, is written as its code point in angle brackets
// (a control character as <U+001B>, a no-break space as <U+00A0>, a
// byte-order mark as <U+FEFF>, a right-to-left override as <U+202E>), and a
// byte that is not part of valid UTF-8 as its value, <0xFF>.
std::string visible(std::string_view text);

}  // namespace explore
#endif
