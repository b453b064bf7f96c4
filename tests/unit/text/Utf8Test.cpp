/*
 * Checks decoding of a single code point, counting, and turning a code point index into a byte
 * offset. Malformed bytes give 0xFFFD and use up one byte, so a caller stepping through text still
 * moves on; only empty input uses none.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "text/GuiUtf8.h"

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    GuiCodepoint cp;
    int used;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of DecodeCase. It
// prints the name instead of raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }


class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, DecodesOneCodePoint)
{
    const DecodeCase& c = GetParam();
    // Starts at a value other than 0xFFFD, so the empty case also proves that the result is
    // written.
    GuiCodepoint cp = 0;
    const int used =
        read_utf8_char(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), &cp);
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(cp, c.cp);
}

// Literals such as "\x80" "A" are split because a hex escape would otherwise swallow the "A" as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Utf8, DecodeTest,
    ::testing::Values(DecodeCase{"empty", "", 0xFFFD, 0}, DecodeCase{"ascii", "A", 'A', 1},
                      DecodeCase{"two", "\xC3\xA4", 0xE4, 2}, DecodeCase{"three", "\xE2\x82\xAC", 0x20AC, 3},
                      DecodeCase{"four", "\xF0\x9F\x98\x80", 0x1F600, 4},
                      DecodeCase{"stray_continuation", "\x80" "A", 0xFFFD, 1},
                      DecodeCase{"truncated_two", "\xC3", 0xFFFD, 1},
                      DecodeCase{"truncated_three", "\xE2\x82", 0xFFFD, 1},
                      DecodeCase{"lead_then_ascii", "\xE2" "AB", 0xFFFD, 1},
                      DecodeCase{"bad_lead_f8", "\xF8\x80\x80\x80", 0xFFFD, 1},
                      // Overlong forms and surrogates are taken as they are.
                      DecodeCase{"overlong_slash", "\xC0\xAF", 0x2F, 2},
                      DecodeCase{"surrogate", "\xED\xA0\x80", 0xD800, 3}),
    [](const ::testing::TestParamInfo<DecodeCase>& i) { return std::string(i.param.name); });

TEST(Utf8, CountsEveryBadByteAsOneCodePoint)
{
    EXPECT_EQ(countCodepoints(std::string("a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80")), 4u);
    // Two stray continuation bytes and a lead byte without its follower count one each.
    EXPECT_EQ(countCodepoints(std::string("\x80\x80\xC3")), 3u);
    EXPECT_EQ(countCodepoints(std::string()), 0u);
}

TEST(Utf8, ByteOffsetWalksCodePointsAndStopsAtTheEnd)
{
    // Characters of 1, 2, 3, 4 and 1 bytes start at 0, 1, 3, 6 and 10; the text ends at 11, which
    // any larger index gives too.
    const std::string t = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80z";
    EXPECT_EQ(utf8_char_index_to_byte_offset(t, 0), 0u);
    EXPECT_EQ(utf8_char_index_to_byte_offset(t, 1), 1u);
    EXPECT_EQ(utf8_char_index_to_byte_offset(t, 2), 3u);
    EXPECT_EQ(utf8_char_index_to_byte_offset(t, 3), 6u);
    EXPECT_EQ(utf8_char_index_to_byte_offset(t, 4), 10u);
    EXPECT_EQ(utf8_char_index_to_byte_offset(t, 5), 11u);
    EXPECT_EQ(utf8_char_index_to_byte_offset(t, 99), 11u);
}

}  // namespace
