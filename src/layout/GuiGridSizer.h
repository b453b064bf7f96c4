#pragma once
// Arranges its items row by row in a grid and hands out spare space
// evenly over the columns and rows. A count of 0 or less means as many
// as the items need.
#include <vector>

#include "layout/GuiSizer.h"

class GuiGridSizer : public GuiSizer {
public:
    int mRows;
    int mCols;
    int mVGap;
    int mHGap;

    GuiGridSizer(int rows, int cols, int vgap, int hgap);
    void getMinSize(int& w, int& h) const override;
    void layout(int x, int y, int w, int h) override;

    int effectiveCols() const;
    int effectiveRows() const;
    void columnWidths(std::vector<int>& out) const;
    void rowHeights(std::vector<int>& out) const;
};
