#pragma once
// Lines its items up in a row or a column and hands out spare space
// along the line by proportion.
#include "layout/GuiSizer.h"

enum GuiSizerOrientation { GUI_SIZER_HORIZONTAL = 0, GUI_SIZER_VERTICAL = 1 };

class GuiBoxSizer : public GuiSizer {
public:
    GuiSizerOrientation mOrientation;
    int mSpacing;

    GuiBoxSizer(GuiSizerOrientation orientation, int spacing);
    void getMinSize(int& w, int& h) const override;
    void layout(int x, int y, int w, int h) override;

private:
    bool isRow() const { return mOrientation == GUI_SIZER_HORIZONTAL; }
    int mainMin(const GuiSizerItem& item) const { return isRow() ? item.minWidth() : item.minHeight(); }
};
