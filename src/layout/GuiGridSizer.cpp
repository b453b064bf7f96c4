/*
 * Works out column widths and row heights from the items' minimums, then spreads spare space over
 * them and places the items. Item i goes to row i / cols and column i % cols, so the order of the
 * items alone decides their cells. Measuring and placing both start from the same widths and
 * heights, and the column and row counts are kept at 1 or more so that the divisions hold.
 */
#include "layout/GuiGridSizer.h"

#include <algorithm>
#include <numeric>

namespace {

// Rounds up for n >= 0 and d > 0: 7 items in 3 columns need (7 + 2) / 3 = 3 rows.
int ceilDiv(int n, int d) { return (n + d - 1) / d; }

int sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

// Every entry grows by extra / n, the first extra % n by one pixel more.
void spread(std::vector<int>& sizes, int extra)
{
    const int n = static_cast<int>(sizes.size());
    if (n == 0 || extra <= 0)
        return;
    // Sizes 10, 10, 10 with 8 extra become 13, 13, 12: each gets 8 / 3 = 2, and the first 8 % 3 =
    // 2 one more, so no pixel is lost.
    for (int i = 0; i < n; ++i)
        sizes[i] += extra / n + (i < extra % n ? 1 : 0);
}

// Start position of each entry: origin 5, sizes 10 and 20 and gap 2 give 5 and 17.
std::vector<int> edges(int origin, const std::vector<int>& sizes, int gap)
{
    std::vector<int> out(sizes.size());
    int pos = origin;
    for (size_t i = 0; i < sizes.size(); ++i) {
        out[i] = pos;
        pos += sizes[i] + gap;
    }
    return out;
}

}  // namespace

GuiGridSizer::GuiGridSizer(int rows, int cols, int vgap, int hgap) : mRows(rows), mCols(cols), mVGap(vgap), mHGap(hgap)
{
}

// A fixed count wins. Otherwise 7 items over 3 fixed rows give 3 columns, and with neither count
// fixed all items share one row. An empty sizer still has one column, as callers divide by this.
int GuiGridSizer::effectiveCols() const
{
    if (mCols > 0)
        return mCols;
    const int rows = mRows > 0 ? mRows : 1;
    return std::max(1, ceilDiv(static_cast<int>(mItems.size()), rows));
}

int GuiGridSizer::effectiveRows() const
{
    if (mRows > 0)
        return mRows;
    return std::max(1, ceilDiv(static_cast<int>(mItems.size()), effectiveCols()));
}

void GuiGridSizer::columnWidths(std::vector<int>& out) const
{
    const int cols = effectiveCols();
    out.assign(cols, 0);
    // Items beyond the last row still widen their column.
    for (size_t i = 0; i < mItems.size(); ++i) {
        int& w = out[i % cols];
        w = std::max(w, mItems[i].minWidth());
    }
}

void GuiGridSizer::rowHeights(std::vector<int>& out) const
{
    const int cols = effectiveCols();
    const size_t rows = static_cast<size_t>(effectiveRows());
    out.assign(rows, 0);
    for (size_t i = 0; i < mItems.size(); ++i) {
        // In a fixed grid of 2 by 2 the fifth item falls in row 2 and adds no height.
        const size_t row = i / cols;
        if (row < rows)
            out[row] = std::max(out[row], mItems[i].minHeight());
    }
}

void GuiGridSizer::getMinSize(int& w, int& h) const
{
    std::vector<int> widths, heights;
    columnWidths(widths);
    rowHeights(heights);
    w = sum(widths) + mHGap * (static_cast<int>(widths.size()) - 1);
    h = sum(heights) + mVGap * (static_cast<int>(heights.size()) - 1);
}

void GuiGridSizer::layout(int x, int y, int w, int h)
{
    if (mItems.empty())
        return;
    std::vector<int> widths, heights;
    columnWidths(widths);
    rowHeights(heights);
    const int cols = static_cast<int>(widths.size());
    const int rows = static_cast<int>(heights.size());
    const int minW = sum(widths) + mHGap * std::max(0, cols - 1);
    const int minH = sum(heights) + mVGap * std::max(0, rows - 1);
    // When space is short nothing is spread, and the grid keeps its minimums and runs past the
    // area.
    spread(widths, std::max(0, w - minW));
    spread(heights, std::max(0, h - minH));
    const std::vector<int> left = edges(x, widths, mHGap);
    const std::vector<int> top = edges(y, heights, mVGap);

    // Items beyond a fixed grid stay where they were.
    for (size_t i = 0; i < mItems.size(); ++i) {
        const int row = static_cast<int>(i) / cols, col = static_cast<int>(i) % cols;
        // Rows never decrease with i, so the first item outside ends the loop.
        if (row >= rows)
            break;
        const GuiSizerItem& item = mItems[i];
        const bool expand = (item.flags & GUI_SIZER_EXPAND) != 0;
        item.placeInRect(left[col], top[row], widths[col], heights[row], expand, expand);
    }
}
