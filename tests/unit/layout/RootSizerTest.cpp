// The window root's own sizer: laid over the client area between the menu
// bar and the status bar, at once and on every resize.
#include <gtest/gtest.h>

#include "LayoutFixture.h"
#include "controls/GuiStatusBar.h"
#include "core/GuiWindow.h"
#include "layout/GuiBoxSizer.h"
#include "menus/GuiMenuBar.h"

using RootSizerTest = LayoutTest;

TEST_F(RootSizerTest, SizerFillsTheClientAreaAndFollowsTheWindowBackAndForth)
{
    auto* bar = root->add(new GuiMenuBar(nullptr, -1, SDL_Color{200, 200, 200, 255}, "menu", GuiDefaultFont));
    auto* status = root->add(new GuiStatusBar(nullptr, -1, SDL_Color{200, 200, 200, 255}, GuiDefaultFont));
    EXPECT_EQ(status->mY, root->mHeight - status->mHeight) << "at the bottom as soon as it is added";
    Box* left = root->add(box(0, 0, 100, 50));
    Box* right = root->add(box(0, 0, 40, 50));
    auto* row = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 0);
    // Left takes the spare width with 100 x 50 as its minimum, while right stays 40 wide.
    row->add(left, 1, GUI_SIZER_EXPAND, 0);
    row->add(right, 0, GUI_SIZER_EXPAND, 0);
    root->setSizer(row);
    const int top = bar->mY + bar->mHeight;
    // Filled before the first resize, so the third entry returns to the starting size after 900 x
    // 700. The last one is too narrow for both boxes, which need 100 + 40 = 140.
    struct {
        int w, h;
    } sizes[] = {{root->mWidth, root->mHeight}, {900, 700}, {root->mWidth, root->mHeight}, {120, 100}};
    for (const auto& s : sizes) {
        root->resize(aw->renderer, s.w, s.h);
        EXPECT_EQ(status->mY, s.h - status->mHeight) << s.w;
        EXPECT_EQ(left->mY, top) << s.w;
        // The minimum size wins over the client area. At width 900 left gets 860, but at 120 it
        // keeps 100 instead of shrinking to 80, and right still starts where left ends.
        EXPECT_EQ(left->mHeight, std::max(50, s.h - top - status->mHeight)) << s.w;
        EXPECT_EQ(left->mWidth, std::max(100, s.w - 40)) << s.w;
        EXPECT_EQ(right->mX, left->mWidth) << s.w;
    }
}
