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

    // A widget's minimum is its own: setMinSize, else the size the program
    // gave it (when added, or changed since the last layout). What a layout
    // enlarged shrinks back when the space does.
    int minWidth() const;
    int minHeight() const;
    // Both at once: a nested sizer's minimum is one walk of its items.
    void minSize(int& w, int& h) const;
    void placeInRect(int x, int y, int w, int h, bool expandW, bool expandH) const;

    // The size the program gave the widget, and the one the last layout did.
    mutable int givenWidth = -1, givenHeight = -1;
    mutable int laidWidth = -1, laidHeight = -1;

private:
    void widgetMinSize(int& w, int& h) const;
    int borderIf(unsigned flag) const { return (flags & flag) ? border : 0; }
};
