// Typed bytes as the characters a line editor works with, and back. A
// well-formed UTF-8 character is itself; any other byte stands in as a lone
// surrogate that no UTF-8 decodes to, and comes back as the byte, so that a
// typed line is judged byte for byte as the same bytes in a script would be.
#ifndef TERMINAL_UTF8_KEYS_H
#define TERMINAL_UTF8_KEYS_H

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace explore {

// Reads typed bytes one key at a time.
class KeyDecoder {
public:
    // Gives the next byte typed; false at the end of the input.
    using ByteSource = std::function<bool(char&)>;

    explicit KeyDecoder(ByteSource next_byte) : next_byte_(std::move(next_byte)) {}

    // The next key as a character; false at the end of the input.
    bool next_key(wchar_t& key);

    // The next byte, past any key: bytes read ahead for a key that turned
    // out to be a lone byte come first.
    bool next_byte(char& byte);

private:
    // Where bytes come from once those read ahead are taken.
    ByteSource next_byte_;
    // Bytes read ahead and not yet taken.
    std::string pending_;
};

// The typed characters as the bytes that were typed.
std::string typed_bytes(std::wstring_view characters);

// The bytes as the characters KeyDecoder gives for them.
std::wstring typed_characters(std::string_view bytes);

}  // namespace explore

#endif
