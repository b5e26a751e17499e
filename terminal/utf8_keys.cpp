#include "terminal/utf8_keys.h"

#include "explore/utf8_text.h"

namespace explore {

namespace {

// A byte that starts no text character, 0x80 to 0xFF, stands in as
// U+DC80 to U+DCFF.
constexpr wchar_t stand_in_base = 0xDC00;

bool is_stand_in(wchar_t key) { return key >= stand_in_base + 0x80 && key <= stand_in_base + 0xFF; }

bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

}  // namespace

bool KeyDecoder::next_byte(char& byte) {
    if (!pending_.empty()) {
        byte = pending_.front();
        pending_.erase(0, 1);
        return true;
    }
    return next_byte_(byte);
}

bool KeyDecoder::next_key(wchar_t& key) {
    char lead = 0;
    if (!next_byte(lead)) {
        return false;
    }
    if (static_cast<unsigned char>(lead) < 0x80) {
        key = static_cast<wchar_t>(lead);
        return true;
    }
    std::string sequence(1, lead);
    const std::size_t length = length_after_lead(static_cast<unsigned char>(lead));
    char next = 0;
    while (sequence.size() < length && next_byte(next)) {
        if (!is_continuation(next)) {
            // A byte that is not a continuation starts the next key, so it is kept in front for
            // the next read rather than lost.
            pending_.insert(0, 1, next);
            break;
        }
        sequence += next;
    }
    if (text_sequence_length(sequence, 0) == sequence.size()) {
        key = static_cast<wchar_t>(code_point_at(sequence, 0, sequence.size()));
    } else {
        key = static_cast<wchar_t>(stand_in_base + static_cast<unsigned char>(lead));
        pending_.insert(0, sequence.substr(1));
    }
    return true;
}

std::string typed_bytes(std::wstring_view characters) {
    std::string bytes;
    for (const wchar_t character : characters) {
        if (is_stand_in(character)) {
            // Subtracting the base gives back the byte, so U+DCE2 becomes 0xE2.
            bytes += static_cast<char>(character - stand_in_base);
        } else {
            append_utf8(bytes, static_cast<char32_t>(character));
        }
    }
    return bytes;
}

std::wstring typed_characters(std::string_view bytes) {
    std::size_t at = 0;
    KeyDecoder keys([&](char& byte) {
        if (at == bytes.size()) {
            return false;
        }
        byte = bytes[at++];
        return true;
    });
    std::wstring characters;
    for (wchar_t key = 0; keys.next_key(key);) {
        characters += key;
    }
    return characters;
}

}  // namespace explore
