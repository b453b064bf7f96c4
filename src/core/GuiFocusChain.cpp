/*
 * Finds the control that a Tab step moves the focus to. step gathers the stops afresh through
 * stopsOf, looks for the one that stands for the focused control and goes one place round the ring
 * from there. If none does, it goes by the control's place among all that is shown. Nothing is
 * kept between calls, so a changed tree needs no notice.
 */
#include "core/GuiFocusChain.h"

#include <algorithm>

#include "core/GuiObject.h"

namespace {

int indexOf(const std::vector<GuiObject*>& list, const GuiObject* obj)
{
    const auto it = std::find(list.begin(), list.end(), obj);
    return it == list.end() ? -1 : int(it - list.begin());
}

// The entry that holds the focus: the focused control itself, the stop
// whose inner field it is, or the nearest of its containers in the list.
int focusIndex(const std::vector<GuiObject*>& list, GuiObject* current)
{
    // Every entry's target is tried before the walk up the parents, so a stop that passes its
    // focus to an inner field wins over a listed container of that field.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->focusTarget() == current)
            return int(i);
    for (GuiObject* o = current; o; o = o->mParent) {
        const int at = indexOf(list, o);
        if (at >= 0)
            return at;
    }
    return -1;
}

GuiObject* wrapStep(const std::vector<GuiObject*>& stops, int at, bool backward)
{
    const int n = int(stops.size());
    // The added n keeps a step back from 0 in range: with 3 stops, -1 % 3 is -1, and (-1 + 3) % 3
    // is 2. The list must not be empty.
    return stops[size_t(((backward ? at - 1 : at + 1) % n + n) % n)];
}

}  // namespace

std::vector<GuiObject*> GuiFocusChain::stopsOf(GuiObject* root, const std::vector<GuiObject*>& setOrder)
{
    std::vector<GuiObject*> shown;
    root->collectFocusOrder(shown);
    std::vector<GuiObject*> stops;
    if (setOrder.empty()) {
        for (GuiObject* o : shown)
            if (o->isTabStop())
                stops.push_back(o);
        return stops;
    }
    for (GuiObject* o : setOrder)
        if (o && o->isTabStop() && indexOf(shown, o) >= 0)
            stops.push_back(o);
    return stops;
}

GuiObject* GuiFocusChain::step(GuiObject* root, const std::vector<GuiObject*>& setOrder, GuiObject* current,
                               bool backward)
{
    const std::vector<GuiObject*> stops = stopsOf(root, setOrder);
    if (stops.empty())
        return nullptr;
    const int at = current ? focusIndex(stops, current) : -1;
    if (at >= 0)
        return wrapStep(stops, at, backward);
    std::vector<GuiObject*> shown;
    root->collectFocusOrder(shown);
    // A set order need not follow the tree, so there a place among the shown controls tells
    // nothing and the step starts at an end.
    const int place = setOrder.empty() && current ? focusIndex(shown, current) : -1;
    if (place < 0)
        return backward ? stops.back() : stops.front();
    // A focused label or panel: the nearest stop after (before) it in the order shown.
    if (backward) {
        for (auto it = stops.rbegin(); it != stops.rend(); ++it)
            if (indexOf(shown, *it) < place)
                return *it;
        return stops.back();
    }
    for (GuiObject* stop : stops)
        if (indexOf(shown, stop) > place)
            return stop;
    return stops.front();
}
