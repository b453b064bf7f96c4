#include "layout/GuiSizerItem.h"

#include <algorithm>

#include "core/GuiObject.h"
#include "layout/GuiSizer.h"

int GuiSizerItem::minWidth() const
{
    int base = 0;
    if (sizer) {
        int h = 0;
        sizer->getMinSize(base, h);
    } else if (widget) {
        base = widget->mWidth;
    }
    return base + borderIf(GUI_SIZER_LEFT) + borderIf(GUI_SIZER_RIGHT);
}

int GuiSizerItem::minHeight() const
{
    int base = 0;
    if (sizer) {
        int w = 0;
        sizer->getMinSize(w, base);
    } else if (widget) {
        base = widget->mHeight;
    }
    return base + borderIf(GUI_SIZER_TOP) + borderIf(GUI_SIZER_BOTTOM);
}

void GuiSizerItem::placeInRect(int x, int y, int w, int h, bool expandW, bool expandH) const
{
    const int left = borderIf(GUI_SIZER_LEFT), right = borderIf(GUI_SIZER_RIGHT);
    const int top = borderIf(GUI_SIZER_TOP), bottom = borderIf(GUI_SIZER_BOTTOM);
    const int innerX = x + left, innerY = y + top;
    const int innerW = std::max(0, w - left - right);
    const int innerH = std::max(0, h - top - bottom);

    if (sizer) {
        sizer->layout(innerX, innerY, innerW, innerH);
        return;
    }
    if (!widget)
        return;
    const int width = expandW ? innerW : widget->mWidth;
    const int height = expandH ? innerH : widget->mHeight;
    // Integer division truncates toward zero: an oversized widget overlaps
    // its cell equally on both sides, give or take a pixel.
    widget->mX = innerX + (innerW - width) / 2;
    widget->mY = innerY + (innerH - height) / 2;
    widget->mWidth = width;
    widget->mHeight = height;
    widget->refreshLayout();
}
