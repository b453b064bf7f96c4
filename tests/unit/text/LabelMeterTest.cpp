#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "core/GuiEngine.h"
#include "core/GuiStyle.h"
#include "text/GuiLabelMeter.h"

namespace {

class LabelMeterTest : public ::testing::Test {
protected:
    TestEngine* engine = nullptr;

    void SetUp() override
    {
        engine = new TestEngine();
        ASSERT_NE(GuiDefaultFont, nullptr);
        ASSERT_NE(GuiDefaultFace, nullptr);
    }
    void TearDown() override { delete engine; }

    static void expectSameAsSdl(GuiLabelMeter& meter, TTF_Font* font, const std::vector<std::string>& labels)
    {
        for (const std::string& label : labels)
            EXPECT_EQ(meter.width(label), GuiTextWidth(font, label)) << "label \"" << label << "\"";
    }
};

// The demo's labels, kerning pairs, non-ASCII text, glyphs the font lacks,
// control characters, malformed bytes and labels with leading or trailing
// blanks: the summed widths must be TTF_SizeUTF8's to the pixel.
TEST_F(LabelMeterTest, SummedWidthsAreThoseOfSdlTtf)
{
    GuiLabelMeter meter(GuiDefaultFont);
    EXPECT_TRUE(meter.summing());
    std::vector<std::string> labels = {
        "Apfel", "Banane", "Birne", "Erdbeere", "Himbeere", "Kirsche", "Mango", "Orange", "Pfirsich", "Zitrone",
        "Dokumente", "Rechnung.pdf", "Bericht.docx", "alt.docx", "urlaub.png", "readme.txt", "[..]", "[Bilder]",
        "AVAWAY", "To Ty Yo", "LT TA Va r. y, f)", "Wolf", "Typ Wörter", "Lyrik Wörter", "Tabelle Œuvre",
        "Größe", "Überschrift", "Äpfel über Öl", "straße", "café naïve", "ÆØÅ æøå", "Ω≈ç√∫", "‰ € ™ ± µ",
        " ", "  a  ", std::string(300, 'W')};
    for (int i = 0; i < 10001; i += 97)
        labels.push_back("Eintrag " + std::to_string(i));
    for (const std::string& label : labels) {
        int summed = -1;
        EXPECT_TRUE(meter.sum(label, summed)) << "label \"" << label << "\"";
    }
    expectSameAsSdl(meter, GuiDefaultFont, labels);

    // Malformed UTF-8, control characters, glyphs the font lacks, combining
    // marks, invisible format characters and sized spaces are left to SDL_ttf.
    const std::vector<std::string> left = {"bad \xC3 byte", "\xFF\xFE", "over\xC0\xAFlong", "\xED\xA0\x80", "a\tb",
                                           "Zeile\nzwei", "日本語", "Привет", "😀 emoji", "e\xCC\x81", "soft\xC2\xADhyphen",
                                           "zero\xE2\x80\x8Bwidth", "en\xE2\x80\x82space", "\xCD\xBE"};
    for (const std::string& label : left) {
        int summed = -1;
        EXPECT_FALSE(meter.sum(label, summed)) << "label \"" << label << "\"";
    }
    expectSameAsSdl(meter, GuiDefaultFont, left);
    EXPECT_EQ(meter.width(""), 0);
}

// Random labels, mostly Latin with a mix of what the font has and lacks:
// every width is SDL_ttf's, summed or not.
TEST_F(LabelMeterTest, RandomLabelsMeasureAsSdlTtfDoes)
{
    const std::vector<std::pair<uint32_t, uint32_t>> ranges = {
        {0x20, 0x7E},     {0xA0, 0xFF},     {0x100, 0x17F},   {0x180, 0x2FF},   {0x300, 0x36F},   {0x370, 0x3FF},
        {0x400, 0x52F},   {0x1E00, 0x1EFF}, {0x2000, 0x206F}, {0x2070, 0x20FF}, {0x2100, 0x2BFF}, {0x4E00, 0x4E40},
        {0xFB00, 0xFB06}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}};
    std::mt19937 random(20261221);
    GuiLabelMeter meter(GuiDefaultFont);
    ASSERT_TRUE(meter.summing());
    int mismatches = 0, summedLabels = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string label;
        const int length = 1 + int(random() % 24);
        for (int i = 0; i < length; ++i) {
            const auto& range = ranges[random() % (random() % 8 ? 3 : ranges.size())];
            const uint32_t cp = range.first + random() % (range.second - range.first + 1);
            if (cp < 0x80) {
                label += char(cp);
            } else if (cp < 0x800) {
                label += char(0xC0 | (cp >> 6));
                label += char(0x80 | (cp & 0x3F));
            } else {
                label += char(0xE0 | (cp >> 12));
                label += char(0x80 | ((cp >> 6) & 0x3F));
                label += char(0x80 | (cp & 0x3F));
            }
        }
        int summed = 0;
        summedLabels += meter.sum(label, summed);
        if (meter.width(label) != GuiTextWidth(GuiDefaultFont, label) && ++mismatches <= 5)
            ADD_FAILURE() << "label \"" << label << "\": " << meter.width(label) << " instead of "
                          << GuiTextWidth(GuiDefaultFont, label);
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(summedLabels, 1000);  // the sum itself was tried, not only the fallback
}

// Fonts whose face the meter does not know, or whose shaping a sum does not
// follow, are measured by SDL_ttf itself; a changed font drops the glyphs.
TEST_F(LabelMeterTest, OtherFontsAreMeasuredBySdlTtf)
{
    TTF_Font* large = GuiOpenFontAtSize(20);
    ASSERT_NE(large, nullptr);
    GuiLabelMeter meter(large);
    EXPECT_FALSE(meter.summing());
    const std::vector<std::string> labels = {"AVAWAY", "Wörter Fahrrad", "Eintrag 42"};
    expectSameAsSdl(meter, large, labels);

    meter.setFont(GuiDefaultFont);
    EXPECT_TRUE(meter.summing());
    expectSameAsSdl(meter, GuiDefaultFont, labels);

    TTF_SetFontKerning(GuiDefaultFont, 0);
    meter.setFont(GuiDefaultFont);
    EXPECT_FALSE(meter.summing());
    expectSameAsSdl(meter, GuiDefaultFont, labels);
    TTF_SetFontKerning(GuiDefaultFont, 1);

    // A font or face changed after the meter was set is measured by SDL_ttf
    // until it is as it was.
    meter.setFont(GuiDefaultFont);
    int summed = 0;
    TTF_SetFontStyle(GuiDefaultFont, TTF_STYLE_BOLD);
    EXPECT_FALSE(meter.sum("Apfel", summed));
    expectSameAsSdl(meter, GuiDefaultFont, labels);
    TTF_SetFontStyle(GuiDefaultFont, TTF_STYLE_NORMAL);
    FT_Set_Pixel_Sizes(GuiDefaultFace, 0, 20);
    EXPECT_FALSE(meter.sum("Apfel", summed));
    FT_Set_Pixel_Sizes(GuiDefaultFace, 0, 14);
    EXPECT_TRUE(meter.sum("Apfel", summed));
    expectSameAsSdl(meter, GuiDefaultFont, labels);

    meter.setFont(nullptr);
    EXPECT_EQ(meter.width("Apfel"), 0);
    TTF_CloseFont(large);
}

}  // namespace
