#pragma once
// Base of the sizers: an ordered list of items laid out into a rectangle
// given in window coordinates. Owns nested sizers, never the widgets.
#include <vector>

#include "core/GuiRootRoles.h"
#include "layout/GuiSizerItem.h"

class GuiSizer : public IGuiClientLayout {
public:
    std::vector<GuiSizerItem> mItems;

    GuiSizer() = default;
    GuiSizer(const GuiSizer&) = delete;
    GuiSizer& operator=(const GuiSizer&) = delete;
    virtual ~GuiSizer();
    virtual void getMinSize(int& w, int& h) const = 0;
    void layout(int x, int y, int w, int h) override = 0;

    void add(GuiObject* widget, int proportion, unsigned flags, int border);
    // Takes ownership of the nested sizer.
    void add(GuiSizer* sizer, int proportion, unsigned flags, int border);
};
