/*
 * Tables for turning values into text and text into values: numbers, booleans and window sizes.
 * The parse tests preset their outputs with values that no accepted row would give or that a
 * careless write would change, so they also show that a rejected text leaves the caller's variable
 * alone.
 */
#include <gtest/gtest.h>

#include "core/GuiEngine.h"

TEST(FormatValue, ShortestFormsInTheClassicLocale)
{
    // 0.1 must not show the digits of its inexact binary value, whole numbers get no decimal
    // point, and 1e20 switches to exponent form.
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0.5, "0.5"}, {42, "42"}, {0.1, "0.1"}, {1e20, "1e+20"}, {-3.25, "-3.25"}, {0, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(GuiObject::formatValue(c.value), c.text) << c.value;
}

TEST(ParseValue, NumbersTable)
{
    // Space is accepted before a number but not after it, and a comma is no decimal point, so
    // "2,5" fails as a whole instead of yielding 2.
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"2.5", true, 2.5}, {" 2.5", true, 2.5}, {"2.5 ", false, 0}, {"", false, 0},
                 {"2,5", false, 0},  {"abc", false, 0},   {"1e3", true, 1000}, {"-7", true, -7}};
    for (const auto& c : cases) {
        double out = 99;
        EXPECT_EQ(GuiObject::parseValue(c.text, out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : 99) << '"' << c.text << '"';
    }
}

TEST(ParseValue, BooleansTable)
{
    struct Case {
        const char* text;
        bool ok;
        bool value;
    } cases[] = {{"1", true, true},    {"true", true, true},  {"0", true, false}, {"false", true, false},
                 {"True", false, false}, {"yes", false, false}, {"", false, false}, {" 1", false, false}};
    for (const auto& c : cases) {
        // The type of out selects the boolean overload, which is stricter: it refuses " 1", though
        // the number table accepts " 2.5". Starting at true shows up a failed parse that writes
        // false.
        bool out = true;
        EXPECT_EQ(GuiObject::parseValue(c.text, out), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(out, c.value) << c.text;
        else
            EXPECT_TRUE(out) << c.text;
    }
}

TEST(ParseWindowSize, Table)
{
    // The rows mark the limits: 1 and 8192 pass, while 0 and 8193 fail. "fullscreen" sets the flag
    // and gives 0 by 0. The last width does not fit in a 32-bit int, so it must be refused and not
    // wrap round to a valid size.
    struct Case {
        const char* text;
        bool ok;
        int w, h;
        bool full;
    } cases[] = {
        {"800x600", true, 800, 600, false}, {"1x1", true, 1, 1, false}, {"8192x8192", true, 8192, 8192, false},
        {"fullscreen", true, 0, 0, true},   {"0x600", false, 0, 0, false},           {"8193x600", false, 0, 0, false},
        {"800X600", false, 0, 0, false},                 {"800x", false, 0, 0, false},            {"x600", false, 0, 0, false},
        {"800x600x", false, 0, 0, false},                {" 800x600", false, 0, 0, false},        {"800 x 600", false, 0, 0, false},
        {"Fullscreen", false, 0, 0, false},              {"", false, 0, 0, false},                {"99999999999x1", false, 0, 0, false},
    };
    for (const auto& c : cases) {
        // No accepted size is negative, so -5 afterwards means that w was not written.
        int w = -5, h = -5;
        bool full = false;
        EXPECT_EQ(GuiEngine::parseWindowSize(c.text, w, h, full), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
            EXPECT_EQ(full, c.full);
        } else {
            EXPECT_EQ(w, -5) << c.text;
        }
    }
}
