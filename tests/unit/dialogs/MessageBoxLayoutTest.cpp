/*
 * Checks the arithmetic behind the message box without opening a window.
 * GuiMessageBoxLayout::compute turns a message and style bits into wrapped lines, dialog size,
 * button set, default index and Escape answer, and the rect methods then place labels and buttons
 * from that result. Tables cover wrapping and button choice, while single cases pin the geometry.
 * The expected numbers depend on each other, so a changed margin or minimum moves several of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "dialogs/GuiMessageBox.h"
#include "i18n/GuiTranslation.h"

using Lines = std::vector<std::string>;

// Width and height are those of the whole dialog, margins and button row included, not of the text
// alone.
struct WrapCase {
    const char* what;
    std::string message;
    Lines lines;
    int width, height;
};

TEST(MessageBoxLayout, WrappingAndSize)
{
    GuiSetLanguage("C");
    const std::string w19(19, 'a'), w20(20, 'b'), w41(41, 'c');
    // Ten two-byte characters. After 20 letters and a space they make 41 bytes, one over the limit
    // of 40, so the line breaks; counted as characters they would be 31 and fit.
    std::string umlauts;
    for (int i = 0; i < 10; ++i)
        umlauts += "\xC3\xA4";
    // The text is 8 wide per byte plus 32 for the margins, held between 320 and 452: 41 letters
    // give 328 + 32 = 360, while 61 would give 520 and are capped. The height is 20 per line plus
    // 75, at least 130, so two lines (115) are raised and three give 135. An empty message still
    // yields one empty line.
    const WrapCase cases[] = {
        {"empty", "", {""}, 320, 130},
        {"41 letters stay whole", w41, {w41}, 360, 130},
        {"19 + 20 share a line of 40", w19 + " " + w20, {w19 + " " + w20}, 352, 130},
        {"20 + 20 need two lines", w20 + " " + w20, {w20, w20}, 320, 130},
        {"paragraphs", "eins\n\nzwei", {"eins", "", "zwei"}, 320, 135},
        {"final line break", "eins\n", {"eins"}, 320, 130},
        {"blank paragraph gives no line", "eins\n \t\nzwei", {"eins", "zwei"}, 320, 130},
        {"only white space", " \t\r ", {""}, 320, 130},
        {"runs of white space", "  a \t b\r\n", {"a b"}, 320, 130},
        {"long word after a short one", "x " + w41, {"x", w41}, 360, 130},
        {"width is capped", w41 + std::string(20, 'd'), {w41 + std::string(20, 'd')}, 452, 130},
        // Bytes are counted, not characters: ten umlauts are 20 bytes.
        {"UTF-8 counted in bytes", std::string(20, 'x') + " " + umlauts, {std::string(20, 'x'), umlauts}, 320, 130},
    };
    for (const auto& c : cases) {
        const auto l = GuiMessageBoxLayout::compute(c.message, 0);
        EXPECT_EQ(l.lines, c.lines) << c.what;
        EXPECT_EQ(l.dialogWidth, c.width) << c.what;
        EXPECT_EQ(l.dialogHeight, c.height) << c.what;
    }
}

TEST(MessageBoxLayout, ThreeLinesGrowTheHeightAndIconsTakeSpace)
{
    const std::string w41(41, 'c');
    auto l = GuiMessageBoxLayout::compute("a\nb\nc", 0);
    EXPECT_EQ(l.textHeight, 60);
    EXPECT_EQ(l.dialogHeight, 135);

    // An icon with one line: 32 + 75 = 107, raised to the minimum.
    l = GuiMessageBoxLayout::compute("kurz", GUI_MB_ICON_INFO);
    EXPECT_TRUE(l.hasIcon);
    EXPECT_EQ(l.iconSpace, 44);
    EXPECT_EQ(l.dialogHeight, 130);
    // The label starts after the margin of 16 and the icon space of 44.
    EXPECT_EQ(l.labelRect(0).x, 60);
    EXPECT_EQ(l.labelRect(0).w, 320 - 44 - 32);

    l = GuiMessageBoxLayout::compute(w41, GUI_MB_ICON_QUESTION);
    EXPECT_EQ(l.dialogWidth, 328 + 44 + 32);
    l = GuiMessageBoxLayout::compute(w41, 0);
    EXPECT_EQ(l.iconSpace, 0);
    EXPECT_EQ(l.labelRect(2).y, 16 + 40);
    EXPECT_EQ(l.labelRect(0).h, 20);
}

struct ButtonCase {
    long style;
    std::vector<int> ids;
    int defaultIndex;
    ModalResult escape;
};

TEST(MessageBoxLayout, ButtonSetsDefaultsAndEscape)
{
    GuiSetLanguage("C");
    const int OK = GUI_ID_MODAL_OK, CANCEL = GUI_ID_MODAL_CANCEL, YES = GUI_ID_MODAL_YES, NO = GUI_ID_MODAL_NO;
    const long D2 = GUI_MB_DEFAULT_BUTTON_2, D3 = GUI_MB_DEFAULT_BUTTON_3;
    // Cancel brings OK with it, and Yes or No displaces OK. A default bit counts only if that
    // button exists, the third before the second: both bits on Yes/No give index 1, on three
    // buttons index 2. Escape answers Cancel if there is one, else No, else the single button.
    const ButtonCase cases[] = {
        {0, {OK}, 0, ModalResult::Ok},
        {GUI_MB_OK | GUI_MB_DEFAULT_BUTTON_1, {OK}, 0, ModalResult::Ok},
        {GUI_MB_OK | D2, {OK}, 0, ModalResult::Ok},
        {GUI_MB_OK_CANCEL, {OK, CANCEL}, 0, ModalResult::Cancel},
        {GUI_MB_OK_CANCEL | D2, {OK, CANCEL}, 1, ModalResult::Cancel},
        {GUI_MB_CANCEL, {OK, CANCEL}, 0, ModalResult::Cancel},
        {GUI_MB_YES_NO, {YES, NO}, 0, ModalResult::No},
        {GUI_MB_YES_NO | D3, {YES, NO}, 0, ModalResult::No},
        {GUI_MB_YES_NO | D2 | D3, {YES, NO}, 1, ModalResult::No},
        {GUI_MB_YES | GUI_MB_NO | GUI_MB_CANCEL, {YES, NO, CANCEL}, 0, ModalResult::Cancel},
        {GUI_MB_YES | GUI_MB_NO | GUI_MB_CANCEL | D3, {YES, NO, CANCEL}, 2, ModalResult::Cancel},
        {GUI_MB_YES | GUI_MB_NO | GUI_MB_CANCEL | D2 | D3, {YES, NO, CANCEL}, 2, ModalResult::Cancel},
        {GUI_MB_YES, {YES}, 0, ModalResult::Yes},
        {GUI_MB_NO, {NO}, 0, ModalResult::No},
        {GUI_MB_OK | GUI_MB_YES, {YES}, 0, ModalResult::Yes},
    };
    for (const auto& c : cases) {
        const auto l = GuiMessageBoxLayout::compute("x", c.style);
        std::vector<int> ids;
        for (const auto& b : l.buttons)
            ids.push_back(b.id);
        EXPECT_EQ(ids, c.ids) << "style " << c.style;
        EXPECT_EQ(l.defaultIndex, c.defaultIndex) << "style " << c.style;
        EXPECT_EQ(l.escapeResult, c.escape) << "style " << c.style;
    }
}

TEST(MessageBoxLayout, ButtonsAreCentredInARow)
{
    auto l = GuiMessageBoxLayout::compute("x", GUI_MB_OK_CANCEL);
    // Two buttons of 100 with a gap of 12. Centred in 320 they start at (320 - 212) / 2 = 54, and
    // the second follows 112 further on.
    EXPECT_EQ(l.buttonAreaWidth, 212);
    SDL_Rect a = l.buttonRect(0), b = l.buttonRect(1);
    EXPECT_EQ(a.x, 54);
    EXPECT_EQ(b.x, 166);
    EXPECT_EQ(a.y, 130 - 16 - 25);
    EXPECT_EQ(a.w, 100);
    EXPECT_EQ(a.h, 25);

    // Three buttons: 324 + 32 = 356 wide, an odd remainder truncated.
    l = GuiMessageBoxLayout::compute("x", GUI_MB_YES | GUI_MB_NO | GUI_MB_CANCEL);
    EXPECT_EQ(l.dialogWidth, 356);
    EXPECT_EQ(l.buttonRect(0).x, 16);
    EXPECT_EQ(l.buttonRect(2).x, 16 + 224);
    l = GuiMessageBoxLayout::compute(std::string(41, 'c'), GUI_MB_ICON_ERROR);
    // The icon widens the dialog to 404, but the row is centred over the full width, not over the
    // part beside the icon.
    EXPECT_EQ(l.buttonRect(0).x, (404 - 100) / 2);
}

TEST(MessageBoxLayout, ResultOfButtonIds)
{
    EXPECT_EQ(GuiMessageBoxLayout::resultOf(GUI_ID_MODAL_CANCEL), ModalResult::Cancel);
    EXPECT_EQ(GuiMessageBoxLayout::resultOf(GUI_ID_MODAL_OK), ModalResult::Ok);
    EXPECT_EQ(GuiMessageBoxLayout::resultOf(GUI_ID_MODAL_YES), ModalResult::Yes);
    EXPECT_EQ(GuiMessageBoxLayout::resultOf(GUI_ID_MODAL_NO), ModalResult::No);
    // An id that belongs to no modal button falls back to Ok.
    EXPECT_EQ(GuiMessageBoxLayout::resultOf(77), ModalResult::Ok);
}
