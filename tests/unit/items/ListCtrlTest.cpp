/*
 * Tests the plain list control: row height, scroll bars, scrolling by wheel, track and thumb,
 * selection by click, index or label, and changes to single items. makeList puts a list into the
 * window and draws a frame; tests that change items later and then read the scroll offset draw
 * another one first. Expected offsets are computed from the list's own line and viewport height,
 * so they do not depend on the metrics of the loaded font.
 */
#include <algorithm>
#include <string>

#include "ItemsFixture.h"
#include "items/GuiListCtrl.h"

namespace {

const SDL_Color kLight{240, 240, 240, 255};

class ListCtrl : public ItemsTest {
protected:
    // Set by makeList, so the helpers below may only be called after it.
    GuiListCtrl* list = nullptr;

    // The demo's list geometry: 280 x 200 at (310, 53).
    GuiListCtrl* makeList(int count, const std::string& prefix = "Eintrag ", int w = 280, int h = 200)
    {
        list = root->add(new GuiListCtrl(nullptr, 42, 310, 53, w, h, kLight, GuiDefaultFont));
        for (int i = 0; i < count; ++i)
            list->addItem(i, prefix + std::to_string(i));
        frame();
        return list;
    }
    int lh() const { return list->getLineHeight(); }
    // A visible horizontal bar takes 14 pixels from the bottom: a 200 high list then shows 186.
    int viewportH() const { return list->mHeight - (list->isHScrollVisible() ? 14 : 0); }
    std::string value() const
    {
        std::string v = "?";
        EXPECT_TRUE(list->getValueText(v));
        return v;
    }
};

TEST_F(ListCtrl, LineHeightIsTheFontsLineSkipPlusFour)
{
    makeList(0);
    EXPECT_EQ(lh(), TTF_FontLineSkip(GuiDefaultFont) + 4);
    // Without a font there is no line skip to read, and the height falls back to 20.
    GuiListCtrl noFont(nullptr, 1, 0, 0, 100, 100, kLight, nullptr);
    EXPECT_EQ(noFont.getLineHeight(), 20);
}

TEST_F(ListCtrl, EmptyListDrawsOnlyItsBackgroundAndHasAnEmptyValue)
{
    makeList(0);
    EXPECT_EQ(value(), "");
    // Empty text means "nothing selected", so setting it succeeds even when there are no items.
    EXPECT_TRUE(list->setValueText(""));
    EXPECT_FALSE(list->isVScrollVisible() || list->isHScrollVisible());
    EXPECT_TRUE(sameRgb(pixel(312, 60), kLight));
    EXPECT_TRUE(sameRgb(pixel(310 + 279, 53 + 199), kLight));
}

// Both bars are decided in one step from first guesses.
TEST_F(ListCtrl, ScrollBarsAppearOnlyWhenNeeded)
{
    const std::string narrow = "x";
    // A vertical bar leaves 280 - 14 = 266 pixels for the labels. With 100 rows this label
    // therefore no longer fits and brings up the horizontal bar as well; with 3 rows it fits and
    // neither bar shows.
    const std::string between = labelOfWidth(266, 280);  // fits 280, not 266
    const std::string wide = labelOfWidth(300, 340);
    struct Case {
        int count;
        std::string label;
        bool v, h;
    } cases[] = {
        {3, narrow, false, false},   {100, narrow, true, false},  {3, wide, false, true},
        {100, between, true, true},  {3, between, false, false},  {100, wide, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " x " + std::to_string(textWidth(c.label)));
        GuiListCtrl* l = root->add(new GuiListCtrl(nullptr, 1, 310, 53, 280, 200, kLight, GuiDefaultFont));
        for (int i = 0; i < c.count; ++i)
            l->addItem(i, c.label);
        frame();
        EXPECT_EQ(l->isVScrollVisible(), c.v);
        EXPECT_EQ(l->isHScrollVisible(), c.h);
        if (c.v && c.h) {  // the corner square in the track colour
            EXPECT_TRUE(sameRgb(pixel(310 + 280 - 7, 53 + 200 - 7), SDL_Color{230, 230, 230, 255}));
        }
        l->requestDestroy();
        // Removes this case's list before the next one is put in the same place, so the pixel
        // check sees one list only.
        root->processDestroyQueue();
    }
}

TEST_F(ListCtrl, SelectingTheLastItemEndsItsRowAtTheViewportBottom)
{
    makeList(1000);
    list->setSelectedIndex(999);
    // The largest offset possible: with 20 pixel lines and no horizontal bar, 20000 - 200 = 19800.
    EXPECT_EQ(list->getScrollY(), 1000 * lh() - viewportH());
    EXPECT_EQ(value(), "Eintrag 999");
    list->setSelectedIndex(0);
    EXPECT_EQ(list->getScrollY(), 0);
}

TEST_F(ListCtrl, OutOfRangeSelectionClearsWithoutScrolling)
{
    makeList(3);
    list->setSelectedIndex(1);
    // An index past the end is not moved to the last row; it clears the selection, just as a
    // negative one does.
    list->setSelectedIndex(99);
    EXPECT_EQ(list->getSelectedIndex(), -1);
    EXPECT_EQ(list->getSelectedItem(), nullptr);
    EXPECT_EQ(list->getSelectedId(), -1);
    EXPECT_EQ(list->getItem(3), nullptr);
    list->setSelectedIndex(-5);
    EXPECT_EQ(value(), "");
}

TEST_F(ListCtrl, ValueTextSelectsTheFirstExactLabel)
{
    makeList(0);
    // All items share one id, so only the label can tell them apart.
    for (const char* label : {"Kiwi", "Mango", "Kiwi", "mango"})
        list->addItem(7, label);
    struct Case {
        const char* text;
        bool result;
        int selected;
    } cases[] = {{"Kiwi", true, 0}, {"mango", true, 3}, {"Mang", false, 3}, {"Mango", true, 1}, {"", true, -1}};
    // The cases build on each other: "Mang" is only part of a label, so it fails and leaves the 3
    // that "mango" selected. Case matters, since "Mango" finds row 1 instead.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(list->setValueText(c.text), c.result);
        EXPECT_EQ(list->getSelectedIndex(), c.selected);
    }
}

// A screenplay's "add" appends an item, selects it and scrolls it into view;
// read back, "add" is the last label. Other keys are not the list's.
TEST_F(ListCtrl, AddKeyAppendsSelectsAndShowsTheItem)
{
    makeList(100);
    std::string last;
    // The label holds multi-byte UTF-8, which must come back byte for byte.
    EXPECT_TRUE(list->setValueTextOf("add", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 12"));
    EXPECT_EQ(list->getItemCount(), 101);
    EXPECT_EQ(list->getSelectedIndex(), 100);
    EXPECT_EQ(value(), "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 12");
    EXPECT_TRUE(list->getValueTextOf("add", last));
    EXPECT_EQ(last, value());
    // The scroll offset is read only after a frame has been drawn with the new item.
    frame();
    EXPECT_GT(list->getScrollY(), 0);
    EXPECT_FALSE(list->setValueTextOf("remove", "x"));
    EXPECT_FALSE(list->getValueTextOf("remove", last));
    EXPECT_EQ(list->getItemCount(), 101);
}

TEST_F(ListCtrl, TrackClickPagesByTrackHeightLessOneLine)
{
    makeList(1000);
    const SDL_Rect thumb = list->getVScrollThumbRect();
    click(thumb.x + 5, thumb.y + thumb.h + 20);
    // With 20 pixel lines a page is 200 - 20 = 180, so one line of the old page stays in view.
    EXPECT_EQ(list->getScrollY(), viewportH() - lh());
    // The thumb has moved, so its rectangle is asked for again; one pixel above it is track, and
    // the page goes back to 0.
    click(thumb.x + 5, list->getVScrollThumbRect().y - 1);
    EXPECT_EQ(list->getScrollY(), 0);
    EXPECT_EQ(list->getSelectedIndex(), -1);  // the bars never select
}

TEST_F(ListCtrl, WheelNotchScrollsOneLineAndShiftAlsoSideways)
{
    // The prefix alone is wider than the list, which gives the horizontal scrolling some room.
    makeList(1000, labelOfWidth(400, 480));
    wheelAt(400, 100, -1);
    EXPECT_EQ(list->getScrollY(), lh());
    EXPECT_EQ(list->getScrollX(), 0);
    SDL_SetModState(KMOD_LSHIFT);
    wheelAt(400, 100, -1);
    EXPECT_EQ(list->getScrollY(), 2 * lh());
    // Shift adds 40 pixels sideways to the line scrolled down, it does not replace it.
    EXPECT_EQ(list->getScrollX(), 40);
    // Five notches up would go past the start in both directions (from 2 lines and 40 pixels), so
    // both offsets stop at 0.
    wheelAt(400, 100, 5);
    EXPECT_EQ(list->getScrollY(), 0);
    EXPECT_EQ(list->getScrollX(), 0);
    EXPECT_EQ(list->getSelectedIndex(), -1);
}

TEST_F(ListCtrl, ThumbDragScrollsInProportion)
{
    makeList(1000);
    const SDL_Rect thumb = list->getVScrollThumbRect();
    press(thumb.x + 5, thumb.y + 2);
    dragTo(thumb.x + 5, 53 + 200);  // past the end of the track
    // Pulled beyond the track, the offset stops at its maximum.
    EXPECT_EQ(list->getScrollY(), 1000 * lh() - viewportH());
    release(thumb.x + 5, 53 + 200);
    // dragTo still reports the left button as held, so this shows that the release itself ended
    // the drag.
    dragTo(thumb.x + 5, 60);  // no drag any more
    EXPECT_EQ(list->getScrollY(), 1000 * lh() - viewportH());
}

TEST_F(ListCtrl, ClickSelectsTheRowUnderThePointerAndSendsTheIndexOnce)
{
    makeList(3);
    click(320, 53 + lh() + 2);
    EXPECT_EQ(list->getSelectedIndex(), 1);
    click(320, 53 + lh() + 2);       // the same row again: no change
    click(320, 53 + 3 * lh() + 2);  // below the last item
    EXPECT_EQ(list->getSelectedIndex(), 1);
    // Three clicks, one command: neither the row already selected nor the empty space below the
    // rows sends anything.
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].cmd.cmd_id, GuiListCtrl::CMD_SELECTED);
    EXPECT_EQ(engine->commands[0].cmd.param, 1);
    // x = 309 is one pixel left of the list and hits nothing, while (310, 53) is its first pixel
    // and belongs to row 0.
    EXPECT_EQ(list->hitTestItemIndex(309, 60), -1);
    EXPECT_EQ(list->hitTestItemIndex(310, 53), 0);
}

TEST_F(ListCtrl, SelectedRowIsDrawnInTheSelectionColours)
{
    makeList(3);
    list->setSelectedIndex(1);
    frame();
    // 200 pixels in lies to the right of the short label, so the pixel shows the row's background
    // and no letter.
    EXPECT_TRUE(sameRgb(pixel(310 + 200, 53 + lh() + 1), SDL_Color{0, 120, 215, 255}));
    EXPECT_TRUE(sameRgb(pixel(310 + 200, 53 + 1), kLight));
}

TEST_F(ListCtrl, WidestLabelIsKeptAcrossAdditionsClearAndFontChanges)
{
    makeList(0);
    int widest = 0;
    for (const char* label : {"Apfel", "Wassermelone", "Kiwi", "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln", ""}) {
        list->addItem(0, label);
        widest = std::max(widest, textWidth(label));
        // Checked after each addition: a shorter label, or an empty one, must not lower the
        // maximum.
        EXPECT_EQ(list->mContentWidth, widest);
    }
    TTF_Font* big = GuiOpenFontAtSize(28);
    ASSERT_NE(big, nullptr);
    list->setFont(big);
    int w = 0, h = 0;
    TTF_SizeUTF8(big, "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln", &w, &h);
    // The new font makes every stored width out of date, so the labels have to be measured again.
    EXPECT_EQ(list->mContentWidth, w);
    frame();
    EXPECT_EQ(list->getLineHeight(), TTF_FontLineSkip(big) + 4);
    // The list must let go of the big font before it is closed, or it would be left with a freed
    // one.
    list->setFont(GuiDefaultFont);
    TTF_CloseFont(big);
    list->clear();
    EXPECT_EQ(list->mContentWidth, 0);
    EXPECT_EQ(list->getItemCount(), 0);
}

// A program relabels or removes one item without rebuilding the list: the
// selection stays on its item (or goes with it), the widest label and the
// scroll range follow, and an index out of range changes nothing.
TEST_F(ListCtrl, OneItemIsRelabelledOrRemovedInPlace)
{
    makeList(0);
    for (const char* label : {"Apfel", "Wassermelone", "Kiwi", "Mango"})
        list->addItem(0, label);
    list->setSelectedIndex(2);
    EXPECT_TRUE(list->setItemLabel(2, "Kiwi gelb"));
    EXPECT_EQ(value(), "Kiwi gelb");
    EXPECT_TRUE(list->setItemLabel(1, "Melone"));
    // Row 1 held the widest label. Shortening it means looking through the others for the new
    // maximum.
    EXPECT_EQ(list->mContentWidth, textWidth("Kiwi gelb"));  // the widest shrank
    EXPECT_FALSE(list->setItemLabel(4, "x"));
    EXPECT_FALSE(list->setItemLabel(-1, "x"));

    struct Case {
        int removed;
        bool result;
        std::string selectedAfter;  // "" for none
    } cases[] = {{0, true, "Kiwi gelb"}, {2, true, "Kiwi gelb"}, {7, false, "Kiwi gelb"}, {1, true, ""}};
    // The removals run on what the previous one left. Taking row 0 moves the selected item from 2
    // to 1, taking row 2 then drops Mango, 7 is out of range, and 1 removes the selected item
    // itself, leaving Melone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        EXPECT_EQ(list->removeItem(c.removed), c.result);
        EXPECT_EQ(value(), c.selectedAfter);
    }
    EXPECT_EQ(list->getItemCount(), 1);
    EXPECT_EQ(list->getItem(0)->label, "Melone");
    EXPECT_EQ(list->mContentWidth, textWidth("Melone"));

    // Scrolled to the end, the rows that go take the scroll range with them.
    list->clear();
    for (int i = 0; i < 100; ++i)
        list->addItem(i, "Eintrag " + std::to_string(i));
    list->setSelectedIndex(99);
    frame();
    // Takes the last row each time, beginning with the selected one. Five rows of 20 pixels need
    // 100 of the 200 available, so the old offset must fall back to 0.
    for (int i = 0; i < 95; ++i)
        list->removeItem(list->getItemCount() - 1);
    frame();
    EXPECT_EQ(list->getScrollY(), 0);
    EXPECT_EQ(list->mContentHeight, 5 * lh());
}

}  // namespace
