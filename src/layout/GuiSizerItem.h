#pragma once
// One entry of a sizer: a widget or a nested sizer with borders,
// a stretch proportion and an expand flag.
class GuiObject;
class GuiSizer;

enum {
    GUI_SIZER_LEFT = 1,
    GUI_SIZER_RIGHT = 2,
    GUI_SIZER_TOP = 4,
    GUI_SIZER_BOTTOM = 8,
    GUI_SIZER_ALL = 15,
    GUI_SIZER_EXPAND = 16
};

struct GuiSizerItem {
    GuiObject* widget = nullptr;  // not owned
    GuiSizer* sizer = nullptr;    // owned by the sizer whose list holds the item
    int proportion = 0;
    int border = 0;
    unsigned flags = 0;

    // A widget's current size is its minimum: sizers never shrink widgets.
    int minWidth() const;
    int minHeight() const;
    // Both at once: a nested sizer's minimum is one walk of its items.
    void minSize(int& w, int& h) const;
    void placeInRect(int x, int y, int w, int h, bool expandW, bool expandH) const;

private:
    int borderIf(unsigned flag) const { return (flags & flag) ? border : 0; }
};
