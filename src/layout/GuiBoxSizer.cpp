/*
 * Measures and places the items of a row or a column. The minimum along the line is the sum of the
 * items' minimums plus the gaps, and across it the largest single one. Placing starts from the
 * same minimums, adds each item's share of the spare space, and moves a cursor along the line by
 * the size reached plus one gap.
 */
#include "layout/GuiBoxSizer.h"

#include <algorithm>

GuiBoxSizer::GuiBoxSizer(GuiSizerOrientation orientation, int spacing) : mOrientation(orientation), mSpacing(spacing)
{
}

void GuiBoxSizer::getMinSize(int& w, int& h) const
{
    if (mItems.empty()) {
        w = h = 0;
        return;
    }
    // Gaps lie only between neighbours: three items have two. The return above keeps an empty list
    // from counting -1 gaps.
    int main = mSpacing * (static_cast<int>(mItems.size()) - 1);
    int cross = 0;
    for (const GuiSizerItem& item : mItems) {
        int itemW = 0, itemH = 0;
        item.minSize(itemW, itemH);
        main += isRow() ? itemW : itemH;
        cross = std::max(cross, isRow() ? itemH : itemW);
    }
    w = isRow() ? main : cross;
    h = isRow() ? cross : main;
}

void GuiBoxSizer::layout(int x, int y, int w, int h)
{
    if (mItems.empty())
        return;
    const int available = isRow() ? w : h;
    const int cross = isRow() ? h : w;

    // Minimums are taken once: a nested sizer's minimum costs a walk.
    std::vector<int> mins;
    mins.reserve(mItems.size());
    int minTotal = mSpacing * (static_cast<int>(mItems.size()) - 1);
    int sumProportion = 0;
    size_t lastProportional = mItems.size();
    for (size_t i = 0; i < mItems.size(); ++i) {
        mins.push_back(mainMin(mItems[i]));
        minTotal += mins.back();
        if (mItems[i].proportion > 0) {
            sumProportion += mItems[i].proportion;
            lastProportional = i;
        }
    }

    // Too little space: items keep their minimum and overflow.
    const int extra = std::max(0, available - minTotal);
    int cursor = isRow() ? x : y;
    int distributed = 0;
    for (size_t i = 0; i < mItems.size(); ++i) {
        const GuiSizerItem& item = mItems[i];
        int itemMain = mins[i];
        // With 100 pixels spare and proportions 1, 1, 1 the first two items get 33 each and the
        // last 100 - 66 = 34, so the shares add up to the spare space exactly. The product is
        // formed in long long because proportion times extra may not fit an int.
        if (sumProportion > 0 && item.proportion > 0) {
            // Rounding losses go to the last proportional item.
            const int share = (i == lastProportional)
                                  ? extra - distributed
                                  : static_cast<int>(static_cast<long long>(item.proportion) * extra / sumProportion);
            itemMain += share;
            distributed += share;
        }
        const bool expand = (item.flags & GUI_SIZER_EXPAND) != 0;
        if (isRow())
            item.placeInRect(cursor, y, itemMain, cross, true, expand);
        else
            item.placeInRect(x, cursor, cross, itemMain, expand, true);
        cursor += itemMain + mSpacing;
    }
}
