/*
 * Keeps a window's open popups in a stack and points the input grab and the active popup at one of
 * them. Opening and closing set both to the new top, and pointer movement can hand them to another
 * popup. The tooltip depends on the same state: no widget is a candidate while a popup is open, a
 * grab is held or the mouse is captured. updateTooltip advances the wait, tooltipBox works out the
 * place and renderTooltip draws there.
 */
#include "core/GuiPopupLayer.h"

#include <algorithm>

#include "core/GuiEngine.h"
#include "core/GuiRootRoles.h"
#include "core/GuiWindow.h"

void GuiPopupLayer::openPopup(GuiObject* p)
{
    if (!p)
        return;
    SDL_StopTextInput();
    if (p->mParent != &mWindow)
        p->mParent = &mWindow;
    const std::vector<GuiObject*>& children = mWindow.mChildren;
    // A popup that is already a child of the window must not be added a second time.
    if (std::find(children.begin(), children.end(), p) == children.end())
        mWindow.addChild(p);
    mPopupStack.push_back(p);
    mInputGrab = mActivePopup = p;
}

static bool isPersistentPopup(GuiObject* p)
{
    auto* persistent = dynamic_cast<IGuiPersistentPopup*>(p);
    return persistent && persistent->isPersistentPopup();
}

void GuiPopupLayer::closeTopPopup(bool)
{
    if (mPopupStack.empty())
        return;
    GuiObject* top = mPopupStack.back();
    mPopupStack.pop_back();
    // A persistent popup is detached but lives on, so openPopup can add it again; any other is
    // handed over for destruction. Either way it has left the stack first.
    if (isPersistentPopup(top)) {
        mWindow.forgetChild(top);
        top->mParent = nullptr;
    } else {
        top->requestDestroy();
    }
    // With a menu and its submenu open, closing the submenu gives the grab back to the menu, and
    // closing the menu clears it.
    mInputGrab = mActivePopup = mPopupStack.empty() ? nullptr : mPopupStack.back();
    if (mPopupStack.empty())
        mWindow.forgetHoverAwayFromPointer();
}

void GuiPopupLayer::closeAllPopups(bool commit)
{
    while (!mPopupStack.empty())
        closeTopPopup(commit);
    // Text input, stopped by openPopup, starts again only on a commit; without one it stays
    // stopped here.
    if (commit) {
        if (IGuiMenuBarRole* bar = mWindow.findMenuBarRole())
            bar->clearActive();
        SDL_StartTextInput();
    }
}

// Closes from the top down to `keep`, which stays open. Null, or a popup that is not on the stack,
// closes them all.
void GuiPopupLayer::closePopupsAfter(GuiObject* keep)
{
    while (!mPopupStack.empty() && mPopupStack.back() != keep)
        closeTopPopup(false);
}

GuiObject* GuiPopupLayer::topmostPopupAt(int x, int y) const
{
    for (auto it = mPopupStack.rbegin(); it != mPopupStack.rend(); ++it)
        if ((*it)->containsPoint(x, y))
            return *it;
    return nullptr;
}

bool GuiPopupLayer::findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) const
{
    for (auto it = mPopupStack.rbegin(); it != mPopupStack.rend(); ++it)
        if ((*it)->findPart(name, owner, rect))
            return true;
    return false;
}

void GuiPopupLayer::grabPopupAt(int x, int y)
{
    GuiObject* over = topmostPopupAt(x, y);
    // Outside every popup the grab stays where it was. The stack order does not change, so
    // closeTopPopup still closes the popup opened last.
    if (over && over != mInputGrab)
        mInputGrab = mActivePopup = over;
}

// The grab becomes null here and does not pass to the next popup, unlike in closeTopPopup.
void GuiPopupLayer::forget(GuiObject* obj)
{
    if (mInputGrab == obj)
        mInputGrab = nullptr;
    if (mActivePopup == obj)
        mActivePopup = nullptr;
    if (mTooltipTarget == obj) {
        mTooltipTarget = nullptr;
        mTooltipVisible = false;
    }
    // A popup destroyed while still open must not stay on the stack.
    mPopupStack.erase(std::remove(mPopupStack.begin(), mPopupStack.end(), obj), mPopupStack.end());
}

// --- tooltips --------------------------------------------------------------

void GuiPopupLayer::restartTooltip()
{
    mHoverStartTicks = SDL_GetTicks();
    mTooltipVisible = false;
}

GuiObject* GuiPopupLayer::tooltipCandidate() const
{
    GuiObject* hover = mWindow.mLastHover;
    if (hover && mPopupStack.empty() && !mInputGrab && !mWindow.mMouseCapture)
        return hover->tooltipTarget();
    return nullptr;
}

bool GuiPopupLayer::motionNeedsFrame(GuiObject* candidateBefore) const
{
    return mTooltipVisible || tooltipCandidate() != candidateBefore;
}

void GuiPopupLayer::updateTooltipState(Uint32 now)
{
    GuiObject* candidate = tooltipCandidate();
    if (candidate != mTooltipTarget) {
        mTooltipTarget = candidate;
        mHoverStartTicks = now;
        mTooltipVisible = false;
    }
    if (!mTooltipTarget || mTooltipTarget->mTooltipText.empty())
        mTooltipVisible = false;
    else if (!mTooltipVisible && now - mHoverStartTicks >= kTooltipDelayMs)
        mTooltipVisible = true;
}

void GuiPopupLayer::updateTooltip(Uint32 now)
{
    const bool wasVisible = mTooltipVisible;
    updateTooltipState(now);
    if (wasVisible != mTooltipVisible)
        GuiEngine::requestFrame();
    // A resting pointer sends no events, so the frame that shows the tooltip must be booked ahead:
    // a wait begun at 1000 asks for 1500.
    if (mTooltipTarget && !mTooltipVisible && !mTooltipTarget->mTooltipText.empty())
        GuiEngine::requestFrameAt(mHoverStartTicks + kTooltipDelayMs);
}

SDL_Rect GuiPopupLayer::tooltipBox() const
{
    if (!mTooltipVisible || !mTooltipTarget || mTooltipTarget->mTooltipText.empty() || !GuiDefaultFont)
        return SDL_Rect{0, 0, 0, 0};
    const SDL_Point text = mTooltipExtent.of(GuiDefaultFont, mTooltipTarget->mTooltipText);
    if (text.y <= 0)  // not measurable
        return SDL_Rect{0, 0, 0, 0};
    SDL_Rect box{mTooltipMouseX + 14, mTooltipMouseY + 18, text.x + 12, text.y + 6};
    if (box.x + box.w > mWindow.mWidth)
        box.x = mWindow.mWidth - box.w;
    if (box.y + box.h > mWindow.mHeight)
        box.y = mWindow.mHeight - box.h;
    // Comes after the right and bottom limits, so a box larger than the window keeps its top left
    // corner visible.
    box.x = std::max(box.x, 0);
    box.y = std::max(box.y, 0);
    return box;
}

void GuiPopupLayer::renderTooltip(SDL_Renderer* r)
{
    const SDL_Rect box = tooltipBox();
    if (box.w <= 0)
        return;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    GuiDrawTooltipBox(r, box);
    // The offsets 6 and 3 are half of the 12 and 6 that tooltipBox adds to the text size; change
    // them together to keep the text centred.
    mTooltipTexts.draw(r, GuiDefaultFont, mTooltipTarget->mTooltipText, GuiPalette::kTooltipText, [&box](int, int) {
        return SDL_Point{box.x + 6, box.y + 3};
    });
    mTooltipTexts.endDraw();
}
