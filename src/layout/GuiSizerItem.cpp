/*
 * Measures one sizer item and places it in the cell its sizer assigns. The size a widget was given
 * is kept apart from the size layout last set, so repeated passes do not mistake a stretched size
 * for a wanted one.
 */
#include "layout/GuiSizerItem.h"

#include <algorithm>

#include "core/GuiObject.h"
#include "layout/GuiSizer.h"

void GuiSizerItem::minSize(int& w, int& h) const
{
    // An item with neither sizer nor widget counts only its borders.
    w = h = 0;
    if (sizer)
        sizer->getMinSize(w, h);
    else if (widget)
        widgetMinSize(w, h);
    w += borderIf(GUI_SIZER_LEFT) + borderIf(GUI_SIZER_RIGHT);
    h += borderIf(GUI_SIZER_TOP) + borderIf(GUI_SIZER_BOTTOM);
}

void GuiSizerItem::widgetMinSize(int& w, int& h) const
{
    // A width other than the last laid one was set from outside and becomes the new given width. A
    // widget given 80 and stretched to 200 still matches laidWidth, so it keeps asking for 80.
    if (widget->mWidth != laidWidth)
        givenWidth = widget->mWidth;
    if (widget->mHeight != laidHeight)
        givenHeight = widget->mHeight;
    // A minimum of 0 or more overrides the given size; a negative one means unset.
    w = widget->mMinWidth >= 0 ? widget->mMinWidth : givenWidth;
    h = widget->mMinHeight >= 0 ? widget->mMinHeight : givenHeight;
}

int GuiSizerItem::minWidth() const
{
    int w = 0, h = 0;
    minSize(w, h);
    return w;
}

int GuiSizerItem::minHeight() const
{
    int w = 0, h = 0;
    minSize(w, h);
    return h;
}

void GuiSizerItem::placeInRect(int x, int y, int w, int h, bool expandW, bool expandH) const
{
    const int left = borderIf(GUI_SIZER_LEFT), right = borderIf(GUI_SIZER_RIGHT);
    const int top = borderIf(GUI_SIZER_TOP), bottom = borderIf(GUI_SIZER_BOTTOM);
    const int innerX = x + left, innerY = y + top;
    const int innerW = std::max(0, w - left - right);
    const int innerH = std::max(0, h - top - bottom);

    if (sizer) {
        // A nested sizer gets the whole inner area, whatever the expand arguments say.
        sizer->layout(innerX, innerY, innerW, innerH);
        return;
    }
    if (!widget)
        return;
    int ownW = 0, ownH = 0;
    // Must precede the writes below, which overwrite the size it compares.
    widgetMinSize(ownW, ownH);
    const int width = expandW ? innerW : ownW;
    const int height = expandH ? innerH : ownH;
    // Integer division truncates toward zero: an oversized widget overlaps
    // its cell equally on both sides, give or take a pixel.
    widget->mX = innerX + (innerW - width) / 2;
    widget->mY = innerY + (innerH - height) / 2;
    widget->mWidth = width;
    widget->mHeight = height;
    laidWidth = width;
    laidHeight = height;
    widget->refreshLayout();
}
