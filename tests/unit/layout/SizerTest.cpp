// Box and grid sizer arithmetic. Sizers only read and write widget
// geometry, so no window is needed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LayoutFixture.h"
#include "layout/GuiBoxSizer.h"
#include "layout/GuiGridSizer.h"

namespace {

// Owns the boxes of one test. Each is a heap object of its own, so the pointers that add returns
// stay valid when the vector grows. Tests declare it before their sizers, so the boxes outlive
// them.
struct Widgets {
    std::vector<std::unique_ptr<Box>> boxes;
    Box* add(int w, int h)
    {
        boxes.emplace_back(new Box(0, 0, w, h));
        return boxes.back().get();
    }
};

SDL_Rect geo(const GuiObject* o) { return SDL_Rect{o->mX, o->mY, o->mWidth, o->mHeight}; }

#define EXPECT_GEO(obj, ex, ey, ew, eh)             \
    do {                                            \
        SDL_Rect r_ = geo(obj);                     \
        EXPECT_EQ(r_.x, ex) << "x";                 \
        EXPECT_EQ(r_.y, ey) << "y";                 \
        EXPECT_EQ(r_.w, ew) << "w";                 \
        EXPECT_EQ(r_.h, eh) << "h";                 \
    } while (0)

}  // namespace

TEST(BoxSizer, RowOfThreeWithMiddleStretching)
{
    Widgets ws;
    Box* a = ws.add(50, 20);
    Box* b = ws.add(50, 20);
    Box* c = ws.add(50, 20);
    GuiBoxSizer row(GUI_SIZER_HORIZONTAL, 4);
    row.add(a, 0, GUI_SIZER_ALL, 4);
    row.add(b, 1, GUI_SIZER_ALL, 4);
    row.add(c, 0, GUI_SIZER_ALL, 4);
    // Every slot is 50 + 2 * 4 = 58 wide, so the row needs 3 * 58 + 2 * 4 = 182 pixels. The other
    // 118 of the 300 go to b, the only item with a proportion. Without GUI_SIZER_EXPAND the boxes
    // keep their height and are centred in the 40 - 8 = 32 pixels inside the borders.
    row.layout(100, 10, 300, 40);

    // Slots 58, 176 (58 + 118 extra), 58 with 4 pixels between them.
    EXPECT_GEO(a, 104, 10 + 4 + (32 - 20) / 2, 50, 20);
    EXPECT_GEO(b, 100 + 66, 20, 168, 20);  // slot at 62, widget 4 further in
    EXPECT_EQ(c->mX, 100 + 242 + 4);       // third slot at 242
    EXPECT_EQ(a->refreshCount, 1);
    EXPECT_EQ(b->refreshCount, 1);

    int w = 0, h = 0;
    row.getMinSize(w, h);
    EXPECT_EQ(w, 58 + 58 + 58 + 8);  // b counts with its own width, not the one the layout gave it
    EXPECT_EQ(h, 28);
}

TEST(BoxSizer, ProportionsShareSpareSpaceWithRemainderToLast)
{
    struct Case {
        std::vector<int> proportions;
        int spare;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {{1, 2}, 100, {33, 67}},
        {{1, 1, 1}, 100, {33, 33, 34}},
        {{2, 0, 1}, 10, {6, 0, 4}},
        {{0, 0}, 50, {0, 0}},
    };
    // An item gets spare * proportion / sum, rounded down, and the last one takes what is left.
    // With {2, 0, 1} and 10 spare pixels the first gets 20 / 3 = 6 and the third 4. With no
    // proportions at all the spare space stays unused.
    for (const Case& k : cases) {
        Widgets ws;
        GuiBoxSizer row(GUI_SIZER_HORIZONTAL, 0);
        std::vector<Box*> items;
        for (int p : k.proportions) {
            items.push_back(ws.add(10, 10));
            // No GUI_SIZER_EXPAND here: a proportion alone stretches an item along the sizer's own
            // direction. The flag matters for the other direction.
            row.add(items.back(), p, 0, 0);
        }
        row.layout(0, 0, 10 * static_cast<int>(items.size()) + k.spare, 10);
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i]->mWidth, 10 + k.widths[i]) << "item " << i << " of case with spare " << k.spare;
    }
}

TEST(BoxSizer, ColumnThatDoesNotFitOverflowsWithoutShrinking)
{
    Widgets ws;
    GuiBoxSizer col(GUI_SIZER_VERTICAL, 2);
    std::vector<Box*> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(ws.add(30, 25));
        col.add(items.back(), 1, 0, 0);
    }
    // The items need 4 * 25 + 3 * 2 = 106 pixels but get 50, so their proportions have nothing to
    // share. The last one ends at 100 + 81 + 25 = 206, past the end at 150.
    col.layout(0, 100, 40, 50);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->mHeight, 25);
        EXPECT_EQ(items[i]->mY, 100 + i * 27);
        EXPECT_EQ(items[i]->mX, 5);  // centred across: (40 - 30) / 2
    }
    EXPECT_GT(items[3]->mY + items[3]->mHeight, 150);
}

// What a layout enlarged shrinks back to the size the program gave the
// widget: the same space always gives the same layout.
TEST(BoxSizer, EnlargedWidgetShrinksBackToItsOwnSizeButNotBelow)
{
    Widgets ws;
    Box* a = ws.add(20, 10);
    Box* b = ws.add(20, 10);
    GuiBoxSizer row(GUI_SIZER_HORIZONTAL, 0);
    row.add(a, 0, GUI_SIZER_EXPAND, 0);
    row.add(b, 1, GUI_SIZER_EXPAND, 0);
    // b gets the width that a leaves, but at least its own 20: 100 - 20 = 80, while 30 - 20 = 10
    // is too little and gives 20. Its height follows the space even down to 5, so its own 10 is
    // kept only along the row. Sizes come back after larger and smaller steps to show that no
    // earlier layout leaves a trace.
    struct {
        int w, h;      // the space
        int bw, bh;    // b afterwards
    } steps[] = {
        {100, 20, 80, 20}, {200, 40, 180, 40}, {100, 20, 80, 20}, {30, 5, 20, 5}, {200, 40, 180, 40},
    };
    for (const auto& s : steps) {
        row.layout(0, 0, s.w, s.h);
        EXPECT_EQ(b->mWidth, s.bw) << s.w;
        EXPECT_EQ(b->mHeight, s.bh) << s.w;
        EXPECT_EQ(a->mWidth, 20) << s.w;
    }
    int mw = 0, mh = 0;
    row.getMinSize(mw, mh);
    EXPECT_EQ(mw, 40);
    EXPECT_EQ(mh, 10);
}

TEST(BoxSizer, SizeTheProgramSetsOrSetMinSizeIsTheNewMinimum)
{
    Widgets ws;
    Box* a = ws.add(20, 10);
    Box* b = ws.add(20, 10);
    GuiBoxSizer row(GUI_SIZER_HORIZONTAL, 0);
    row.add(a, 0, 0, 0);
    row.add(b, 1, GUI_SIZER_EXPAND, 0);
    row.layout(0, 0, 200, 40);
    // The sizer has to tell this width from one it wrote itself. The 180 that layout gave b must
    // not become a minimum, but this 50 must, which leaves b 100 - 50 = 50.
    a->mWidth = 50;  // the program resizes it
    row.layout(0, 0, 100, 40);
    EXPECT_EQ(a->mWidth, 50);
    EXPECT_EQ(b->mX, 50);
    EXPECT_EQ(b->mWidth, 50);
    b->setMinSize(5, 4);  // below its first size
    row.layout(0, 0, 50, 40);
    EXPECT_EQ(b->mWidth, 5);  // below its first size, never below the minimum (overflowing)
    // An explicit minimum also replaces the 50 set before, so the row needs 30 + 5 across and the
    // larger of 8 and 4 in height.
    a->setMinSize(30, 8);
    int mw = 0, mh = 0;
    row.getMinSize(mw, mh);
    EXPECT_EQ(mw, 35);
    EXPECT_EQ(mh, 8);
}

TEST(GridSizer, CellsShrinkBackWithTheSpace)
{
    Widgets ws;
    GuiGridSizer grid(2, 2, 0, 0);
    std::vector<Box*> cells;
    for (int i = 0; i < 4; ++i)
        grid.add(cells.emplace_back(ws.add(10, 10)), 0, GUI_SIZER_EXPAND, 0);
    grid.layout(0, 0, 100, 100);
    EXPECT_GEO(cells[3], 50, 50, 50, 50);
    grid.layout(0, 0, 20, 20);
    EXPECT_GEO(cells[3], 10, 10, 10, 10);
}

TEST(SizerItem, CentringTruncatesTowardZero)
{
    struct Case {
        int cell, size, offset;
    };
    // Half pixels go to the top or left; an oversized widget overlaps both sides.
    const Case cases[] = {{11, 4, 3}, {10, 4, 3}, {4, 4, 0}, {10, 15, -2}, {10, 16, -3}};
    for (const Case& k : cases) {
        Box w(0, 0, k.size, k.size);
        GuiSizerItem item;
        item.widget = &w;
        // The offset is (cell - size) / 2 in integer arithmetic: (11 - 4) / 2 = 3, and (10 - 15) /
        // 2 = -2, where rounding down would give -3. The two false arguments leave the widget's
        // size alone.
        item.placeInRect(50, 60, k.cell, k.cell, false, false);
        EXPECT_EQ(w.mX, 50 + k.offset) << k.cell << "/" << k.size;
        EXPECT_EQ(w.mY, 60 + k.offset) << k.cell << "/" << k.size;
        EXPECT_EQ(w.mWidth, k.size);
    }
}

TEST(SizerItem, BordersApplyOnlyOnFlaggedSides)
{
    Box w(0, 0, 10, 10);
    GuiSizerItem item;
    item.widget = &w;
    item.border = 5;
    item.flags = GUI_SIZER_LEFT | GUI_SIZER_BOTTOM | GUI_SIZER_EXPAND;
    EXPECT_EQ(item.minWidth(), 15);
    EXPECT_EQ(item.minHeight(), 15);
    item.placeInRect(0, 0, 30, 30, true, true);
    EXPECT_GEO(&w, 5, 0, 25, 25);
    // 3 - 5 would be -2, so the size stops at 0. The widget's own size of 10 is no lower limit
    // here.
    item.placeInRect(0, 0, 3, 3, true, true);  // borders larger than the cell
    EXPECT_EQ(w.mWidth, 0);
    EXPECT_EQ(w.mHeight, 0);
}

TEST(BoxSizer, NestedSizerGetsTheWholeInnerRectangleAndIsOwned)
{
    Widgets ws;
    Box* a = ws.add(10, 10);
    Box* b = ws.add(10, 10);
    auto* inner = new GuiBoxSizer(GUI_SIZER_VERTICAL, 0);
    inner->add(a, 1, GUI_SIZER_EXPAND, 0);
    inner->add(b, 1, GUI_SIZER_EXPAND, 0);
    GuiBoxSizer outer(GUI_SIZER_HORIZONTAL, 0);
    // outer takes over inner, so inner is made with new and not deleted here. Its slot is 10 + 2 *
    // 2 = 14 wide. Inside the border it is 50 - 4 = 46 high, and the 26 pixels beyond the boxes'
    // own 20 are shared 13 each: both become 23 high and b starts at 2 + 23 = 25.
    outer.add(inner, 0, GUI_SIZER_ALL, 2);  // not expanded, still fills its slot
    outer.layout(0, 0, 100, 50);
    int w = 0, h = 0;
    outer.getMinSize(w, h);
    EXPECT_EQ(w, 14);
    EXPECT_GEO(a, 2, 2, 10, 23);
    EXPECT_GEO(b, 2, 25, 10, 23);
    // The nested sizer dies with the outer one (the sanitizer build checks for leaks).
}

TEST(BoxSizer, EmptySizerReportsZeroAndLaysOutNothing)
{
    GuiBoxSizer row(GUI_SIZER_HORIZONTAL, 8);
    // Starting at -1 shows that getMinSize writes both values. The gap of 8 belongs between items
    // and does not count without any.
    int w = -1, h = -1;
    row.getMinSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    row.layout(0, 0, 100, 100);
}

TEST(GridSizer, FixedGridLeavesExtraItemsWhereTheyWere)
{
    Widgets ws;
    GuiGridSizer grid(2, 3, 4, 4);
    std::vector<Box*> items;
    for (int i = 0; i < 7; ++i) {
        items.push_back(ws.add(i == 6 ? 40 : 20, 10));
        grid.add(items.back(), 0, 0, 0);
    }
    items[6]->mX = 999;
    items[6]->mY = 777;
    std::vector<int> widths;
    // Item 6 falls in column 6 % 3 = 0 and counts for its width, but its row 6 / 3 = 2 is outside
    // the two fixed rows, so there is no third height.
    grid.columnWidths(widths);
    EXPECT_EQ(widths, (std::vector<int>{40, 20, 20}));  // the seventh widens column 0
    std::vector<int> heights;
    grid.rowHeights(heights);
    EXPECT_EQ(heights, (std::vector<int>{10, 10}));

    grid.layout(0, 0, 88, 24);
    EXPECT_EQ(items[0]->mX, 10);  // centred in the 40-pixel column
    EXPECT_EQ(items[1]->mX, 44);
    EXPECT_EQ(items[3]->mY, 14);
    EXPECT_EQ(items[5]->mX, 68);
    EXPECT_EQ(items[6]->mX, 999);
    EXPECT_EQ(items[6]->mY, 777);
    EXPECT_EQ(items[6]->refreshCount, 0);
}

TEST(GridSizer, EffectiveDimensions)
{
    struct Case {
        int rows, cols, items, effRows, effCols;
    };
    // A count of 0 or less is worked out from the items, rounded up: 5 items in 2 rows need 3
    // columns. Two fixed counts stay as they are even when 7 items don't fit in 6 cells. An empty
    // grid still reports 1 by 1.
    const Case cases[] = {
        {0, 0, 5, 1, 5},  // both counts 0: one row
        {0, 0, 0, 1, 1},
        {2, 0, 5, 2, 3},
        {0, 2, 5, 3, 2},
        {2, 3, 7, 2, 3},
        {-1, -4, 3, 1, 3},
    };
    for (const Case& k : cases) {
        Widgets ws;
        GuiGridSizer grid(k.rows, k.cols, 0, 0);
        for (int i = 0; i < k.items; ++i)
            grid.add(ws.add(5, 5), 0, 0, 0);
        EXPECT_EQ(grid.effectiveRows(), k.effRows) << k.rows << "x" << k.cols << " with " << k.items;
        EXPECT_EQ(grid.effectiveCols(), k.effCols) << k.rows << "x" << k.cols << " with " << k.items;
    }
}

TEST(GridSizer, BothCountsZeroPutsAllItemsInOneRow)
{
    Widgets ws;
    // The third argument is the gap between rows and the fourth the one between columns, so the
    // items step 10 + 2 = 12.
    GuiGridSizer grid(0, 0, 0, 2);
    std::vector<Box*> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(ws.add(10, 10));
        grid.add(items.back(), 0, 0, 0);
    }
    grid.layout(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->mY, 0);
        EXPECT_EQ(items[i]->mX, i * 12);
    }
}

TEST(GridSizer, SpareSpaceGoesToTheFirstColumnsPixelByPixel)
{
    Widgets ws;
    GuiGridSizer grid(1, 3, 0, 0);
    std::vector<Box*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(ws.add(20, 10));
        grid.add(items.back(), 0, GUI_SIZER_EXPAND, 0);
    }
    // 70 - 60 leaves 10 pixels: 3 for each column and the odd one for the first, 24 + 23 + 23. A
    // box sizer gives such a remainder to the last item instead.
    grid.layout(0, 0, 70, 13);
    EXPECT_GEO(items[0], 0, 0, 24, 13);
    EXPECT_GEO(items[1], 24, 0, 23, 13);
    EXPECT_GEO(items[2], 47, 0, 23, 13);
    int w = 0, h = 0;
    grid.getMinSize(w, h);
    EXPECT_EQ(w, 60);  // the widgets' own widths, not the spread ones
}
