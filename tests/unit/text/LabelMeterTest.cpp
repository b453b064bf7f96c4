#include <gtest/gtest.h>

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
        "Größe", "Überschrift", "Äpfel über Öl", "straße", "café naïve", "ÆØÅ æøå", "Ω≈ç√∫", "Привет", "日本語",
        "😀 emoji", " ", "  a  ", "\t", "a\tb", "Zeile\nzwei", std::string(300, 'W')};
    for (int i = 0; i < 10001; i += 97)
        labels.push_back("Eintrag " + std::to_string(i));
    for (const std::string& label : labels) {
        int summed = -1;
        EXPECT_TRUE(meter.sum(label, summed)) << "label \"" << label << "\"";
    }
    expectSameAsSdl(meter, GuiDefaultFont, labels);

    // Malformed UTF-8 is left to SDL_ttf's own replacement rules.
    const std::vector<std::string> malformed = {"bad \xC3 byte", "\xFF\xFE", "over\xC0\xAFlong", "\xED\xA0\x80"};
    for (const std::string& label : malformed) {
        int summed = -1;
        EXPECT_FALSE(meter.sum(label, summed)) << "label \"" << label << "\"";
    }
    expectSameAsSdl(meter, GuiDefaultFont, malformed);
    EXPECT_EQ(meter.width(""), 0);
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

    meter.setFont(nullptr);
    EXPECT_EQ(meter.width("Apfel"), 0);
    TTF_CloseFont(large);
}

}  // namespace
