/*
 * Checks the GUI colour themes at three levels: the built-in light and dark palettes as plain
 * data, a theme switch at run time, and the parsing of theme text and files. The palette tests
 * measure the pairs in kTextRoles with contrast() and walk the role enum by index. The switch
 * tests need a live window, because GuiSetTheme() also reaches root windows and kept texts; the
 * current theme is shared state, so their fixture puts the light theme back after each test. The
 * parser tests run over kFileCases, and two of its rows serve a second test by index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "EngineFixture.h"
#include "TempPath.h"
#include "core/GuiTextCache.h"
#include "core/GuiTheme.h"
#include "core/GuiThemeFile.h"

namespace {

bool same(SDL_Color a, SDL_Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Relative luminance and contrast ratio by the WCAG 2 formulas.
double luminance(SDL_Color c)
{
    // Turns a stored channel into linear light: very dark values lie on a straight piece, the rest
    // on a power curve. For 118, s is 0.463 and the result about 0.181. Alpha plays no part, so
    // both colours are taken as opaque.
    auto channel = [](Uint8 v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(SDL_Color a, SDL_Color b)
{
    const double la = luminance(a), lb = luminance(b);
    // Putting the lighter colour on top makes the argument order irrelevant and the ratio at least
    // 1. The 0.05 keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every text role with every background it is drawn on.
struct TextOn {
    GuiRole text;
    std::vector<GuiRole> backgrounds;
};

const TextOn kTextRoles[] = {
    {GuiRole::Text,
     {GuiRole::WindowBackground, GuiRole::ButtonFace, GuiRole::ControlBackground, GuiRole::FieldBackground,
      GuiRole::Page, GuiRole::TabActive, GuiRole::TabInactive, GuiRole::MenuBackground, GuiRole::Sash, GuiRole::Held,
      GuiRole::ScrollTrack}},
    {GuiRole::TextOnHighlight, {GuiRole::Highlight, GuiRole::RowSelection, GuiRole::TextSelection}},
    {GuiRole::DisabledText, {GuiRole::WindowBackground, GuiRole::MenuBackground, GuiRole::ButtonFace}},
    {GuiRole::Link, {GuiRole::Page, GuiRole::FieldBackground}},
    {GuiRole::WarningText, {GuiRole::WindowBackground}},
    {GuiRole::HeaderText, {GuiRole::HeaderFill}},
    {GuiRole::TooltipText, {GuiRole::TooltipFill}},
    {GuiRole::GridText, {GuiRole::GridRow, GuiRole::GridSection, GuiRole::GridSelection, GuiRole::GridEditor}},
};

TEST(Theme, DarkTextRolesReachAContrastOfFourAndAHalf)
{
    const GuiTheme& dark = GuiTheme::dark();
    // A failed EXPECT does not end the loop, so one run lists each pair that is too weak.
    for (const TextOn& t : kTextRoles)
        for (GuiRole bg : t.backgrounds)
            EXPECT_GE(contrast(dark[t.text], dark[bg]), 4.5) << GuiRoleName(t.text) << " on " << GuiRoleName(bg);
}

TEST(Theme, WcagFormulaGivesItsKnownRatios)
{
    EXPECT_NEAR(contrast(SDL_Color{0, 0, 0, 255}, SDL_Color{255, 255, 255, 255}), 21.0, 1e-9);
    // Grey 118 has luminance 0.181, so the ratio is 1.05 / 0.231, or about 4.54: a value just
    // above the limit that the dark theme is held to.
    EXPECT_NEAR(contrast(SDL_Color{118, 118, 118, 255}, SDL_Color{255, 255, 255, 255}), 4.54, 0.01);
}

TEST(Theme, EveryRoleHasAUniqueNameThatLeadsBackToIt)
{
    std::set<std::string> names;
    // The cast reaches every role only while the enum runs from 0 to kGuiRoleCount - 1 without
    // gaps or values set by hand.
    for (int i = 0; i < kGuiRoleCount; ++i) {
        const GuiRole role = static_cast<GuiRole>(i);
        const std::string name = GuiRoleName(role);
        EXPECT_TRUE(names.insert(name).second) << name;
        // Starting from Count, which is no role of its own, exposes a lookup that returns true
        // without writing its result.
        GuiRole back = GuiRole::Count;
        ASSERT_TRUE(GuiRoleFromName(name, back)) << name;
        EXPECT_EQ(back, role);
    }
    GuiRole unused;
    // Theme files spell this role button_face, so the name without its underscore must not be
    // matched loosely.
    EXPECT_FALSE(GuiRoleFromName("buttonface", unused));
}

// Where the dark theme keeps a light shade, a switch would leave that part
// looking as before: only the text on a highlight may stay white.
TEST(Theme, DarkThemeChangesEveryRoleButTheTextOnHighlights)
{
    for (int i = 0; i < kGuiRoleCount; ++i) {
        const GuiRole role = static_cast<GuiRole>(i);
        // same() compares alpha too, so a role counts as changed even if only its alpha differs
        // between the themes.
        if (role != GuiRole::TextOnHighlight)
            EXPECT_FALSE(same(GuiTheme::light()[role], GuiTheme::dark()[role])) << GuiRoleName(role);
    }
}

class ThemeSwitchTest : public EngineWindowTest<> {
protected:
    void TearDown() override
    {
        // The reset comes first, while the window still exists; after the base class has torn down
        // there may be no root left for the switch to reach.
        GuiSetTheme(GuiTheme::light());
        EngineWindowTest<>::TearDown();
    }
};

TEST_F(ThemeSwitchTest, ThemeColoursFollowTheCurrentThemeAndPlainColoursStay)
{
    // A theme colour is an SDL_Color that stands for a role until GuiResolveColor() looks it up in
    // the current theme. Any ordinary colour, even an odd one with alpha 2, must come back
    // unchanged.
    const SDL_Color plain{1, 126, 77, 2};
    EXPECT_TRUE(same(GuiResolveColor(plain), plain));
    EXPECT_TRUE(same(GuiResolveColor(GuiThemeColor(GuiRole::ButtonFace)), SDL_Color{192, 192, 192, 255}));
    GuiSetTheme(GuiTheme::dark());
    EXPECT_TRUE(same(GuiResolveColor(GuiThemeColor(GuiRole::ButtonFace)), GuiTheme::dark()[GuiRole::ButtonFace]));
    EXPECT_EQ(GuiCurrentTheme().name, "dark");
}

TEST_F(ThemeSwitchTest, SwitchDamagesEveryWindowAndLetsGoOfKeptTexts)
{
    // Drawing and presenting one frame uses up the damage from opening the window. Without it, the
    // damage seen after the switch could be left over from before.
    frame();
    root->presentDamage();
    ASSERT_FALSE(root->hasDamage());
    // A kept text was drawn in the old theme's colour, so the switch has to empty the cache, even
    // though this one belongs to the test and not to a widget.
    GuiTextCache texts;
    texts.draw(aw->renderer, GuiDefaultFont, "kept", GuiPalette::kText, [](int, int) { return SDL_Point{0, 0}; });
    ASSERT_EQ(texts.size(), 1u);
    const unsigned generation = GuiThemeGeneration();
    GuiSetTheme(GuiTheme::dark());
    EXPECT_TRUE(root->hasDamage());
    EXPECT_EQ(texts.size(), 0u);
    EXPECT_NE(GuiThemeGeneration(), generation);
}

TEST_F(ThemeSwitchTest, RootInTheWindowBackgroundFollowsASwitch)
{
    // The root gets the plain light value here, not a colour made by GuiThemeColor(), and the
    // switch must still replace it. Switching back then starts from the dark value that the first
    // switch wrote.
    root->mColor = GuiTheme::light()[GuiRole::WindowBackground];
    GuiSetTheme(GuiTheme::dark());
    EXPECT_TRUE(same(root->mColor, GuiTheme::dark()[GuiRole::WindowBackground]));
    GuiSetTheme(GuiTheme::light());
    EXPECT_TRUE(same(root->mColor, SDL_Color{200, 200, 200, 255}));
}

// --- theme files -------------------------------------------------------------

struct FileCase {
    const char* what;
    const char* text;
    const char* error;  // null: the file is good
};

const FileCase kFileCases[] = {
    {"roles, comments and blank lines",
     "# my theme\n\nname = mine\nbutton_face = #102030\n  text=#F0E0D0\nselection_tint = #11223344\n", nullptr},
    {"a base first", "base = dark\ntext = #FFFFFF\n", nullptr},
    {"unknown role", "text = #000000\nbuton_face = #102030\n", "line 2: unknown role \"buton_face\""},
    {"bad colour", "\n\ntext = #12345G\n", "line 3: \"#12345G\" is not a colour (#RRGGBB or #RRGGBBAA)"},
    {"colour without #", "text = 123456\n", "line 1: \"123456\" is not a colour (#RRGGBB or #RRGGBBAA)"},
    {"three digits", "text = #fff\n", "line 1: \"#fff\" is not a colour (#RRGGBB or #RRGGBBAA)"},
    {"no equals sign", "text #000000\n", "line 1: expected role = #RRGGBB"},
    {"no value", "text =\n", "line 1: expected role = #RRGGBB"},
    {"two values", "text = #000000 #FFFFFF\n", "line 1: expected role = #RRGGBB"},
    {"unknown base", "base = sepia\n", "line 1: unknown base theme \"sepia\" (light or dark)"},
};

TEST(ThemeFile, ParsesGoodFilesAndNamesTheBadLine)
{
    for (const FileCase& c : kFileCases) {
        // Dark differs from the light base that a file without a base line builds on, so the name
        // can show whether a failed parse replaced the caller's theme.
        GuiTheme theme = GuiTheme::dark();
        std::string error;
        const bool ok = GuiParseTheme(c.text, theme, error);
        if (!c.error) {
            EXPECT_TRUE(ok) << c.what << ": " << error;
            continue;
        }
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(theme.name, "dark") << c.what << ": a bad file leaves the theme as it was";
    }
}

TEST(ThemeFile, GoodFileSetsItsRolesOverItsBase)
{
    GuiTheme theme;
    std::string error;
    ASSERT_TRUE(GuiParseTheme(kFileCases[0].text, theme, error)) << error;
    EXPECT_EQ(theme.name, "mine");
    // Six digits leave alpha at 255; with eight, as in the selection tint below, the last pair is
    // the alpha.
    EXPECT_TRUE(same(theme[GuiRole::ButtonFace], SDL_Color{0x10, 0x20, 0x30, 255}));
    EXPECT_TRUE(same(theme[GuiRole::Text], SDL_Color{0xF0, 0xE0, 0xD0, 255}));
    EXPECT_TRUE(same(theme[GuiRole::SelectionTint], SDL_Color{0x11, 0x22, 0x33, 0x44}));
    EXPECT_TRUE(same(theme[GuiRole::Page], GuiTheme::light()[GuiRole::Page])) << "the rest from the light theme";
    // Parses into the theme that the first file filled. Page must now be the dark one, so the base
    // replaces earlier contents instead of merging with them.
    ASSERT_TRUE(GuiParseTheme(kFileCases[1].text, theme, error)) << error;
    EXPECT_TRUE(same(theme[GuiRole::Page], GuiTheme::dark()[GuiRole::Page]));
    EXPECT_TRUE(same(theme[GuiRole::Text], SDL_Color{255, 255, 255, 255}));
}

TEST(ThemeFile, FilesAreReadByPathAndAMissingOneIsAnError)
{
    const std::string path = uniqueTempPath("good.theme");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << "base = dark\nlink = #FFAA00\n";
    GuiTheme theme;
    std::string error;
    ASSERT_TRUE(GuiLoadThemeFile(path, theme, error)) << error;
    EXPECT_TRUE(same(theme[GuiRole::Link], SDL_Color{0xFF, 0xAA, 0x00, 255}));
    // Deleting the file turns the same path into the missing-file case below.
    std::remove(path.c_str());

    EXPECT_FALSE(GuiLoadThemeFile(path, theme, error));
    EXPECT_EQ(error, "cannot read theme file \"" + path + "\"");

    const std::string bad = uniqueTempPath("bad.theme");
    std::ofstream(bad) << "link = blue\n";
    EXPECT_FALSE(GuiLoadThemeFile(bad, theme, error));
    // The loader puts the path in front of the parser's own message, so the line number stays as
    // the parser counted it.
    EXPECT_EQ(error, bad + ": line 1: \"blue\" is not a colour (#RRGGBB or #RRGGBBAA)");
    std::remove(bad.c_str());

    ASSERT_TRUE(GuiFindTheme("dark", theme, error));
    EXPECT_EQ(theme.name, "dark");
}

}  // namespace
