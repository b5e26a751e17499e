// The keys that libedit is given for the bytes typed, and the bytes a line
// of those keys turns back into: a well-formed UTF-8 character is one key;
// any other byte is a key of its own, a stand-in that gives the byte back,
// so that a typed line reaches the explorer byte for byte, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "terminal/utf8_keys.h"
#include "tests/support/case_name.h"

using namespace deque_test;
using namespace explore;

namespace {

// The stand-in key of a byte that starts no character.
wchar_t stand_in(unsigned int byte) { return static_cast<wchar_t>(0xDC00 + byte); }

struct KeysCase {
    const char* what;
    std::string bytes;
    std::wstring keys;
};

void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.what; }

// Keys compared one by one rather than as strings: std::wstring's == goes
// to glibc's wmemcmp, whose AVX2 form reads whole 32-byte words past a
// string's end, and valgrind's memcheck reports each such read.
std::vector<wchar_t> each_key(const std::wstring& keys) { return {keys.begin(), keys.end()}; }

class TypedKeys : public testing::TestWithParam<KeysCase> {};

TEST_P(TypedKeys, AreOneKeyACharacterAndOneAByteOtherwiseAndGiveTheBytesBack) {
    EXPECT_EQ(each_key(typed_characters(GetParam().bytes)), each_key(GetParam().keys));
    EXPECT_EQ(typed_bytes(GetParam().keys), GetParam().bytes);
}

const KeysCase typed_keys[] = {
    {"nothing", "", L""},
    {"ASCII, control characters included", "a 1\t\x1b[A\x7f", L"a 1\t\x1b[A\x7f"},
    {"two, three and four byte characters", "\xc3\xa9\xe2\x86\x92\xf0\x9f\x99\x82", L"\u00e9\u2192\U0001F642"},
    {"a lone continuation byte", "a\x80z", std::wstring{L'a', stand_in(0x80), L'z'}},
    {"a byte that starts no character", "\xff\xfe", std::wstring{stand_in(0xff), stand_in(0xfe)}},
    {"an overlong form", "\xc0\xaf", std::wstring{stand_in(0xc0), stand_in(0xaf)}},
    {"a surrogate's encoding", "\xed\xa0\x80", std::wstring{stand_in(0xed), stand_in(0xa0), stand_in(0x80)}},
    // The bytes read ahead for the character go back in the order they
    // came, before the byte that cut the character short.
    {"a four-byte character cut short by ASCII",
     "\xf0\x9f\x99"
     "A",
     std::wstring{stand_in(0xf0), stand_in(0x9f), stand_in(0x99), L'A'}},
    {"a three-byte character cut short by a character",
     "\xe2\x86\xc3\xa9",
     std::wstring{stand_in(0xe2), stand_in(0x86), L'\u00e9'}},
    {"a character cut short by the end of the input",
     "\xf0\x9f\x99",
     std::wstring{stand_in(0xf0), stand_in(0x9f), stand_in(0x99)}},
};

INSTANTIATE_TEST_SUITE_P(Bytes, TypedKeys, testing::ValuesIn(typed_keys), case_name<KeysCase>);

// Every string of up to three bytes from those that matter, whatever they
// are: the keys turn back into the same bytes.
TEST(TypedKeys, GiveBackEveryShortStringOfBytes) {
    const std::vector<char> bytes{
        'a', '\x00', '\x7f', '\x80', '\x9f', '\xbf', '\xc2', '\xe2', '\xed', '\xf0', '\xf4', '\xff'};
    // The strings of one length, then of the next, from the empty one.
    std::vector<std::string> strings{""};
    for (int length = 0; length <= 3; ++length) {
        std::vector<std::string> longer;
        for (const std::string& string : strings) {
            EXPECT_EQ(typed_bytes(typed_characters(string)), string) << testing::PrintToString(string);
            std::transform(
                bytes.begin(), bytes.end(), std::back_inserter(longer), [&](char byte) { return string + byte; });
        }
        strings = std::move(longer);
    }
}

// The byte reader hands out the bytes that a key read ahead before any it
// has not read yet, so that the rest of a line dropped past the length
// limit starts where the last key ended.
TEST(KeyDecoder, GivesTheBytesReadAheadFirstThenTheRest) {
    const std::string input =
        "\xf0\x9f"
        "AB";
    std::size_t at = 0;
    KeyDecoder keys([&](char& byte) {
        if (at == input.size()) {
            return false;
        }
        byte = input[at++];
        return true;
    });
    wchar_t key = 0;
    ASSERT_TRUE(keys.next_key(key));
    EXPECT_EQ(key, stand_in(0xf0));
    std::string rest;
    for (char byte = 0; keys.next_byte(byte);) {
        rest += byte;
    }
    EXPECT_EQ(rest,
              "\x9f"
              "AB");
    EXPECT_FALSE(keys.next_key(key));
}

}  // namespace
