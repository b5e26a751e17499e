#include "explore/utf8_text.h"

#include <algorithm>
#include <iterator>

namespace explore {

namespace {

// The well-formed UTF-8 sequences of two to four bytes, as ranges of their
// lead byte and their second byte; every further byte is 0x80 to 0xBF. The
// second byte's range rules out overlong forms, surrogates and values past
// U+10FFFF.
struct SequenceRule {
    // The lead bytes that start such a sequence, first to last.
    unsigned int first_lead;
    unsigned int last_lead;
    // The sequence's length in bytes.
    std::size_t length;
    // The second bytes allowed after those leads, lowest to highest.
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
    // The first and the last code point of the range.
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

}  // namespace

std::size_t length_after_lead(unsigned char lead) {
    if (lead < 0xC2) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    // Past 0xF4 a four-byte sequence would be above U+10FFFF.
    return lead < 0xF5 ? 4 : 1;
}

void append_utf8(std::string& bytes, char32_t point) {
    if (point < 0x80) {
        bytes += static_cast<char>(point);
        return;
    }
    const std::size_t length = point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
    constexpr unsigned int lead_marks[] = {0, 0, 0xC0, 0xE0, 0xF0};
    char sequence[4] = {};
    for (std::size_t at = length - 1; at > 0; --at, point >>= 6U) {
        sequence[at] = static_cast<char>(0x80U | (point & 0x3FU));
    }
    sequence[0] = static_cast<char>(lead_marks[length] | point);
    bytes.append(sequence, length);
}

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

}  // namespace explore
