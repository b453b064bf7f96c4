#include <gtest/gtest.h>

#include <string>

#include "menus/GuiMenu.h"

namespace {

struct MnemonicCase {
    const char* in;
    const char* out;
    int start;
    int len;
};

const MnemonicCase kCases[] = {
    {"", "", -1, 0},
    {"Beenden", "Beenden", -1, 0},
    {"&Datei", "Datei", 0, 1},
    {"Zu&letzt verwendet", "Zuletzt verwendet", 2, 1},
    {"\xC3\x96&ffnen...", "\xC3\x96"
                          "ffnen...",
     2, 1},                                              // marker after a two-byte character
    {"&\xC3\x9C"
     "ber",
     "\xC3\x9C"
     "ber",
     0, 2},                                              // marked two-byte character
    {"x&\xE2\x82\xAC", "x\xE2\x82\xAC", 1, 3},           // marked three-byte character
    {"&\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!", 0, 4},   // marked four-byte character
    {"a&&b", "a&b", -1, 0},                              // doubled marker is a literal ampersand
    {"&&", "&", -1, 0},
    {"&&&x", "&x", 1, 1},                                // literal, then a marked x
    {"Ende&", "Ende", -1, 0},                            // trailing marker dropped
    {"&a&b", "ab", 1, 1},                                // the last marker counts
    {"&Speichern &unter", "Speichern unter", 10, 1},
    {"a&\xC3", "a\xC3", 1, 1},                           // character cut off by the end of the text
    {"\xE2\x82", "\xE2\x82", -1, 0},
};

}  // namespace

TEST(Mnemonic, ParsesTheTable)
{
    for (const MnemonicCase& c : kCases) {
        std::string out = "stale";
        int start = 99, len = 99;
        parse_mnemonic(c.in, out, start, len);
        EXPECT_EQ(out, c.out) << "label \"" << c.in << "\"";
        EXPECT_EQ(start, c.start) << "label \"" << c.in << "\"";
        EXPECT_EQ(len, c.len) << "label \"" << c.in << "\"";
    }
}
