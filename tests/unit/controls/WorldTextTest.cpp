#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "core/GuiFontFallback.h"
#include "core/GuiTextRuns.h"

namespace {

const SDL_Color kWhite{255, 255, 255, 255};

// True when some installed font has the code point.
bool installed(uint32_t cp)
{
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, cp);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, set);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* found = FcFontList(nullptr, pattern, objects);
    const bool any = found && found->nfont > 0;
    if (found)
        FcFontSetDestroy(found);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(set);
    return any;
}

std::string utf8Of(uint32_t cp)
{
    std::string s;
    if (cp < 0x80) {
        s += (char)cp;
    } else if (cp < 0x800) {
        s += (char)(0xC0 | (cp >> 6));
        s += (char)(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += (char)(0xE0 | (cp >> 12));
        s += (char)(0x80 | ((cp >> 6) & 0x3F));
        s += (char)(0x80 | (cp & 0x3F));
    } else {
        s += (char)(0xF0 | (cp >> 18));
        s += (char)(0x80 | ((cp >> 12) & 0x3F));
        s += (char)(0x80 | ((cp >> 6) & 0x3F));
        s += (char)(0x80 | (cp & 0x3F));
    }
    return s;
}

// Dark pixels of a block, as a picture of where the ink is.
struct Ink {
    int w = 0, h = 0;
    std::vector<bool> dark;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && dark[(size_t)(y * w + x)]; }
    int count() const { return (int)std::count(dark.begin(), dark.end(), true); }
    bool operator==(const Ink& o) const { return w == o.w && h == o.h && dark == o.dark; }
    // First and last row / column with ink; -1 when there is none.
    int firstRow() const
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(x, y))
                    return y;
        return -1;
    }
    int lastRow() const
    {
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x)
                if (at(x, y))
                    return y;
        return -1;
    }
    int lastColumn() const
    {
        for (int x = w - 1; x >= 0; --x)
            for (int y = 0; y < h; ++y)
                if (at(x, y))
                    return x;
        return -1;
    }
};

class WorldTextTest : public ControlsTest {
protected:
    static constexpr int kX = 10, kY = 10, kW = 200, kH = 30;

    void TearDown() override
    {
        GuiFontFallback::setSystemFontsEnabled(true);
        ControlsTest::TearDown();
    }

    // The ink of a left-aligned black label showing `text`.
    Ink labelInk(const std::string& text)
    {
        GuiLabel label(nullptr, -1, kX, kY, kW, kH, kWhite, text, GuiDefaultFont, GUI_LABEL_ALIGN_LEFT);
        drawOn(&label, kWhite);
        Ink ink;
        ink.w = kW;
        ink.h = kH;
        for (Uint32 p : block(kX, kY, kW, kH))
            ink.dark.push_back(((p >> 8) & 0xFF) < 128);
        return ink;
    }
};

// Cyrillic, CJK and a symbol: a fallback face draws them when one is
// installed; with no system fonts they draw the primary face's box, like
// a code point that no font has.
TEST_F(WorldTextTest, MissingGlyphsComeFromFallbackFacesElseTheBox)
{
    const Ink box = labelInk(utf8Of(0x0378));  // unassigned: every font's box
    ASSERT_GT(box.count(), 0);
    for (uint32_t cp : {0x0416u, 0x4E2Du, 0x2713u}) {
        SCOPED_TRACE("U+" + std::to_string(cp));
        if (!installed(cp))
            GTEST_SKIP() << "no installed font has the code point (scripts/install-deps.sh installs them)";
        const Ink ink = labelInk(utf8Of(cp));
        EXPECT_GT(ink.count(), 0);
        EXPECT_FALSE(ink == box);
        GuiFontFallback::setSystemFontsEnabled(false);
        EXPECT_TRUE(labelInk(utf8Of(cp)) == box);
        GuiFontFallback::setSystemFontsEnabled(true);
    }
}

// Fallback faces open at the size the font was opened at, also when the
// system fonts were switched off and on again meanwhile.
TEST_F(WorldTextTest, FallbackFacesOpenAtTheFontsSize)
{
    if (!installed(0x0416))
        GTEST_SKIP() << "no installed font has Cyrillic";
    auto fallbackHeight = [] {
        GuiFontFallback* fb = GuiFontFallback::forFont(GuiDefaultFont);
        TTF_Font* face = fb->font(fb->slotFor(0x0416));
        return face ? TTF_FontHeight(face) : -1;
    };
    TTF_Font* big = GuiOpenFontAtSize(28);
    ASSERT_NE(big, nullptr);
    GuiFontFallback* bigSet = GuiFontFallback::forFont(big);
    TTF_Font* bigFace = bigSet->font(bigSet->slotFor(0x0416));
    const int before = fallbackHeight();
    ASSERT_GT(before, 0);
    EXPECT_GT(TTF_FontHeight(bigFace), before + 10);
    GuiFontFallback::setSystemFontsEnabled(false);
    EXPECT_EQ(fallbackHeight(), TTF_FontHeight(GuiDefaultFont)) << "no fallback: the font itself";
    GuiFontFallback::setSystemFontsEnabled(true);
    EXPECT_EQ(fallbackHeight(), before);
    TTF_CloseFont(big);
}

// Text the font has whole goes to SDL_ttf as before: same widths, same pixels.
TEST_F(WorldTextTest, LatinTextKeepsSdlTtfWidthsAndPixels)
{
    for (const char* text : {"AVAWAY To Ty Yo", "Wörter Fahrrad Größe", "Eintrag 10000", "r. y, f)"}) {
        SCOPED_TRACE(text);
        int w = 0, h = 0, ttfW = 0, ttfH = 0;
        ASSERT_TRUE(GuiMeasureText(GuiDefaultFont, text, w, h));
        TTF_SizeUTF8(GuiDefaultFont, text, &ttfW, &ttfH);
        EXPECT_EQ(w, ttfW);
        EXPECT_EQ(h, ttfH);
        EXPECT_FALSE(GuiTextNeedsRuns(GuiDefaultFont, text));
    }
}

// A combining acute over an e: the pair is as wide as the e alone and the
// mark's ink lies above the letter's, within its advance.
TEST_F(WorldTextTest, CombiningMarkDrawsAboveItsBaseWithinTheBaseAdvance)
{
    if (!installed(0x0301))
        GTEST_SKIP() << "no installed font has U+0301";
    const std::string combined = "e\xCC\x81";
    const int baseWidth = GuiTextWidth(GuiDefaultFont, "e");
    EXPECT_LE(GuiTextWidth(GuiDefaultFont, combined), baseWidth + 1);
    const Ink letter = labelInk("e"), marked = labelInk(combined);
    EXPECT_LT(marked.firstRow(), letter.firstRow() - 1) << "the accent stands above the e";
    EXPECT_LT(marked.lastColumn(), baseWidth + 1) << "and not beside it";
}

// Hebrew runs right to left: the first character read is the rightmost drawn,
// and a number inside keeps its digits left to right.
TEST_F(WorldTextTest, HebrewLabelDrawsItsFirstCharacterRightmost)
{
    if (!installed(0x05D0))
        GTEST_SKIP() << "no installed font has Hebrew";
    const std::string alef = "\xD7\x90", text = alef + "\xD7\x91\xD7\x92";
    const int whole = GuiTextWidth(GuiDefaultFont, text), first = GuiTextWidth(GuiDefaultFont, alef);
    ASSERT_GT(whole, first);
    const Ink alone = labelInk(alef), inLabel = labelInk(text);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < first; ++x)
            ASSERT_EQ(inLabel.at(whole - first + x, y), alone.at(x, y)) << "at " << x << "," << y;

    const std::string mixed = alef + " 12";
    SDL_Surface* one = GuiRenderText(GuiDefaultFont, "12", SDL_Color{0, 0, 0, 255});
    ASSERT_NE(one, nullptr);
    const int digits = one->w;
    SDL_FreeSurface(one);
    const Ink mixedInk = labelInk(mixed);
    EXPECT_GT(mixedInk.lastColumn(), digits + 2) << "the letter stands right of the number";
}

// Labels, list rows and buttons centre a text by its height: text in a face
// that reaches higher or lower than the primary one still stands on the
// primary text's baseline (letters that sit on it end on the same row).
TEST_F(WorldTextTest, FallbackTextCentredByItsHeightKeepsThePrimaryBaseline)
{
    const int latin = labelInk("HHH").lastRow();
    ASSERT_GT(latin, 0);
    struct Case {
        const char* script;
        uint32_t cp;  // a letter that sits on the baseline
    } cases[] = {{"Devanagari", 0x0928}, {"Thai", 0x0E17}, {"Han", 0x4E0A}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        if (!installed(c.cp))
            continue;
        const int bottom = labelInk(utf8Of(c.cp) + utf8Of(c.cp)).lastRow();
        EXPECT_LE(std::abs(bottom - latin), 1) << "ends on row " << bottom << ", the Latin text on " << latin;
    }
}

// A taller fallback face makes the line taller, on one baseline with the rest.
TEST_F(WorldTextTest, ALineGrowsOnlyForATallerFace)
{
    int w = 0, latin = 0, cjk = 0;
    ASSERT_TRUE(GuiMeasureText(GuiDefaultFont, "Tag", w, latin));
    EXPECT_EQ(latin, TTF_FontHeight(GuiDefaultFont));
    if (!installed(0x4E2D))
        GTEST_SKIP() << "no installed CJK font";
    ASSERT_TRUE(GuiMeasureText(GuiDefaultFont, "Tag \xE4\xB8\xAD", w, cjk));
    EXPECT_GE(cjk, latin);
}

}  // namespace
