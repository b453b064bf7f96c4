#pragma once
// The Tab order of a window: the tab stops it shows, depth first in the
// order they were added, or in the order a program set; one step forward
// or back from the focused control, wrapping at the ends.
#include <vector>

class GuiObject;

class GuiFocusChain {
public:
    // The shown tab stops under `root`; where `setOrder` is not empty, those
    // of its entries that are shown tab stops, in its order.
    static std::vector<GuiObject*> stopsOf(GuiObject* root, const std::vector<GuiObject*>& setOrder);
    // The stop after `current` (before it with `backward`); from no focus or
    // from a control outside the order, the first (last) one. Null when the
    // window has no stop.
    static GuiObject* step(GuiObject* root, const std::vector<GuiObject*>& setOrder, GuiObject* current, bool backward);
};
