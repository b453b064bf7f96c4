/*
 * Checks how a GuiStatusBar divides its width among its fields, keeps their texts, reports wrong
 * indices, follows its window and draws itself. The division and text tests use a bar outside a
 * window, whose width is written by hand before the fields are laid out. The resize and drawing
 * tests add the bar to the root window instead, which gives it its width.
 */
#include <memory>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/GuiStatusBar.h"

namespace {

const SDL_Color kLight{240, 240, 240, 255};

class StatusBarTest : public ControlsTest {
protected:
    // A bar that is not in a window keeps the width it is given.
    GuiStatusBar* looseBar(int width)
    {
        loose.reset(new GuiStatusBar(nullptr, -1, kLight, GuiDefaultFont));
        // A plain write that lays out nothing: the places of the fields follow with the next
        // setFieldWidths or setFieldCount.
        loose->mWidth = width;
        return loose.get();
    }
    // Owns the bar, so the pointer from looseBar is good until the next looseBar call or the end
    // of the test.
    std::unique_ptr<GuiStatusBar> loose;
};

// One row of the division test: widths is the input, xs and ws the expected places. The test
// checks only the length of xs, so ws must be as long.
struct Division {
    const char* what;
    int barWidth;
    std::vector<int> widths;
    std::vector<int> xs, ws;
};
std::ostream& operator<<(std::ostream& os, const Division& d) { return os << d.what; }

class StatusBarDivisionTest : public StatusBarTest, public ::testing::WithParamInterface<Division> {};

TEST_P(StatusBarDivisionTest, FieldsGetTheirPlaces)
{
    const Division& d = GetParam();
    GuiStatusBar* bar = looseBar(d.barWidth);
    bar->setFieldWidths(d.widths);
    // Stops the test on a wrong count, before the loop would index past the end of mFields.
    ASSERT_EQ(bar->mFields.size(), d.xs.size());
    for (size_t i = 0; i < d.xs.size(); ++i) {
        EXPECT_EQ(bar->mFields[i].x, d.xs[i]) << "field " << i;
        EXPECT_EQ(bar->mFields[i].w, d.ws[i]) << "field " << i;
    }
}

// Stretch fields share what the fixed ones leave: 1000 - 200 - 100 = 700. A remainder goes to the
// last of them, so 100 among three is 33, 33, 34. When nothing is left, as with 80 + 60 on a width
// of 100, the stretch field gets 0 and the last field runs past the bar's end, from 80 to 140.
INSTANTIATE_TEST_SUITE_P(
    Widths, StatusBarDivisionTest,
    ::testing::Values(Division{"fixed, stretch, fixed", 1000, {200, -1, 100}, {0, 200, 900}, {200, 700, 100}},
                      Division{"three stretch fields share", 100, {-1, -1, -1}, {0, 33, 66}, {33, 33, 34}},
                      Division{"any negative width stretches", 100, {-7, 40}, {0, 60}, {60, 40}},
                      Division{"fixed fields keep their width on a narrow bar", 100, {80, -1, 60}, {0, 80, 80},
                               {80, 0, 60}},
                      Division{"no stretch field leaves the rest empty", 500, {100, 50}, {0, 100}, {100, 50}}));

TEST_F(StatusBarTest, StartsWithOneEmptyStretchField)
{
    GuiStatusBar* bar = looseBar(100);
    EXPECT_EQ(bar->mHeight, 22);
    ASSERT_EQ(bar->mFields.size(), 1u);
    EXPECT_EQ(bar->getText(0), "");
    EXPECT_EQ(bar->mFields[0].width, -1);
}

TEST_F(StatusBarTest, SetFieldWidthsClearsTextsAndFieldCountKeepsThem)
{
    GuiStatusBar* bar = looseBar(300);
    bar->setFieldWidths({-1, 100});
    bar->setText("eins", 0);
    bar->setText("zwei", 1);
    // The new field stretches too: 300 less the fixed 100 leaves 200, which is 100 for each of the
    // two stretch fields.
    bar->setFieldCount(3);
    EXPECT_EQ(bar->getText(1), "zwei");
    EXPECT_EQ(bar->mFields[2].width, -1);
    EXPECT_EQ(bar->mFields[2].w, 100) << "the last stretch field";
    bar->setFieldCount(1);
    EXPECT_EQ(bar->getText(0), "eins");
    bar->setFieldWidths({-1, -1});
    EXPECT_EQ(bar->getText(0), "");
}

TEST_F(StatusBarTest, OutOfRangeFieldsAreReportedAndIgnored)
{
    GuiStatusBar* bar = looseBar(300);
    bar->setFieldWidths({-1, -1, -1});
    bar->setText("a", 2);
    std::string lines = captureDebugLines([&] { bar->setText("x", 3); });
    EXPECT_NE(lines.find("error: GuiStatusBar::setText: field index 3 out of range (count=3)\n"), std::string::npos)
        << lines;
    // Kept as a pointer and read after the call, so the reference getText returns for a bad index
    // must outlive that call.
    const std::string* got = nullptr;
    lines = captureDebugLines([&] { got = &bar->getText(3); });
    EXPECT_NE(lines.find("error: GuiStatusBar::getText: field index 3 out of range (count=3)\n"), std::string::npos)
        << lines;
    EXPECT_EQ(*got, "");
    EXPECT_EQ(bar->getText(2), "a");
    EXPECT_EQ(bar->mFields.size(), 3u);
}

TEST_F(StatusBarTest, FollowsTheWindowBottomAndWidth)
{
    auto* bar = add(new GuiStatusBar(nullptr, -1, kLight, GuiDefaultFont));
    EXPECT_EQ(bar->mWidth, 320) << "takes its parent's width when added";
    bar->mY = 200 - 22;
    bar->setFieldWidths({-1, 100});
    // Only the root is resized; the bar has to move, widen and lay out its fields again by itself:
    // 500 - 100 = 400.
    root->resize(renderer, 500, 240);
    EXPECT_EQ(bar->mY, 240 - 22);
    EXPECT_EQ(bar->mWidth, 500);
    EXPECT_EQ(bar->mFields[0].w, 400);
    EXPECT_EQ(bar->mFields[1].x, 400);
}

TEST_F(StatusBarTest, DrawsTopLineSeparatorsAndClippedText)
{
    auto* bar = add(new GuiStatusBar(nullptr, -1, kLight, GuiDefaultFont));
    bar->mY = 178;
    bar->setFieldWidths({20, -1});
    bar->setText("WWWWWWWW", 0);  // far wider than its field
    drawOn(bar, SDL_Color{0, 0, 255, 255});
    EXPECT_RGB(at(5, 178), 0, 0, 0) << "top line";
    EXPECT_RGB(at(319, 178), 0, 0, 0);
    EXPECT_RGB(at(19, 190), 160, 160, 160) << "separator at the first field's right edge";
    EXPECT_RGB(at(19, 180), 240, 240, 240) << "separator starts three pixels down";
    EXPECT_RGB(at(318, 190), 240, 240, 240) << "no separator after the last field";
    bool dark = false;
    // Stops before the separator in column 19. Its grey of 160 would not count as dark anyway, as
    // the limit is 100.
    for (int x = 6; x < 19; ++x)
        dark = dark || at(x, 189).r < 100;
    EXPECT_TRUE(dark) << "text in the first field";
    int spilled = 0;
    // The block starts in column 20, right of the separator, so each pixel other than the bar's
    // 240 grey (0xF0) is text that left its field.
    for (Uint32 p : block(20, 182, 40, 16))
        spilled += p != 0xF0F0F0u;
    EXPECT_EQ(spilled, 0) << "text is cut at its field's right edge";
}

}  // namespace
