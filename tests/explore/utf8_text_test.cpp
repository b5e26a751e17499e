// The UTF-8 helpers that the parser and the key reader share.
#include <gtest/gtest.h>

#include <string>

#include "explore/utf8_text.h"

using namespace explore;

namespace {

struct LeadCase {
    unsigned char lead;
    std::size_t length;
};

void PrintTo(const LeadCase& c, std::ostream* out) { *out << "lead " << static_cast<unsigned int>(c.lead); }

class LeadByte : public testing::TestWithParam<LeadCase> {};

TEST_P(LeadByte, GivesTheLengthOfTheSequenceItStartsOrOneWhenItStartsNone) {
    EXPECT_EQ(length_after_lead(GetParam().lead), GetParam().length);
}

const LeadCase leads[] = {
    {0x00, 1},
    {0x41, 1},
    {0x7F, 1},  // ASCII
    {0x80, 1},
    {0xBF, 1},  // continuation bytes
    {0xC0, 1},
    {0xC1, 1},  // overlong two-byte forms
    {0xC2, 2},
    {0xDF, 2},
    {0xE0, 3},
    {0xEF, 3},
    {0xF0, 4},
    {0xF4, 4},
    {0xF5, 1},
    {0xF8, 1},
    {0xFF, 1},  // above U+10FFFF, or no UTF-8 at all
};

INSTANTIATE_TEST_SUITE_P(Bytes, LeadByte, testing::ValuesIn(leads), [](const testing::TestParamInfo<LeadCase>& info) {
    constexpr char digits[] = "0123456789abcdef";
    return std::string("lead_0x") + digits[info.param.lead / 16] + digits[info.param.lead % 16];
});

// Every code point's encoding starts with a lead that gives its length.
TEST(LeadByte, AgreesWithTheEncodingOfEveryCodePoint) {
    for (char32_t point = 0; point <= 0x10FFFF; ++point) {
        if (point >= 0xD800 && point <= 0xDFFF) {
            continue;
        }
        std::string bytes;
        append_utf8(bytes, point);
        ASSERT_EQ(length_after_lead(static_cast<unsigned char>(bytes.front())), bytes.size()) << std::hex << point;
    }
}

}  // namespace
