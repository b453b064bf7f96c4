#pragma once
// The popups of a window root, the input grab they hold and the tooltip:
// the popup stack from the bottom up, which popup gets keys and the mouse,
// and when and where the hovered widget's tooltip shows.
#include <SDL.h>

#include <string>
#include <vector>

#include "core/GuiStyle.h"
#include "core/GuiTextCache.h"

class GuiObject;
class GuiWindow;

class GuiPopupLayer {
public:
    static constexpr Uint32 kTooltipDelayMs = 500;

    std::vector<GuiObject*> mPopupStack;
    GuiObject* mInputGrab = nullptr;
    GuiObject* mActivePopup = nullptr;
    GuiObject* mTooltipTarget = nullptr;
    Uint32 mHoverStartTicks = 0;
    bool mTooltipVisible = false;
    int mTooltipMouseX = 0, mTooltipMouseY = 0;

    explicit GuiPopupLayer(GuiWindow& window) : mWindow(window) {}
    GuiPopupLayer(const GuiPopupLayer&) = delete;
    GuiPopupLayer& operator=(const GuiPopupLayer&) = delete;

    void openPopup(GuiObject* p);
    void closeTopPopup(bool flag);
    void closeAllPopups(bool commit);
    void closePopupsAfter(GuiObject* keep);
    GuiObject* topmostPopupAt(int x, int y) const;
    // The open popups from the top down.
    bool findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) const;
    // The popup under the pointer takes the grab (motion and presses).
    void grabPopupAt(int x, int y);
    // A widget going away: no grab, popup or tooltip keeps it.
    void forget(GuiObject* obj);

    // The widget whose tooltip the pointer asks for; null for none.
    GuiObject* tooltipCandidate() const;
    // After a motion: a shown tooltip follows the pointer, and a new
    // candidate starts its wait, which a frame's update does.
    bool motionNeedsFrame(GuiObject* candidateBefore) const;
    void updateTooltip(Uint32 now);
    void updateTooltipState(Uint32 now);
    void renderTooltip(SDL_Renderer* renderer);
    // The tooltip's box in window coordinates; empty while none shows.
    SDL_Rect tooltipBox() const;
    // A press hides the tooltip and starts the wait again.
    void restartTooltip();

private:
    GuiWindow& mWindow;
    // The tooltip's text, measured and rendered once while it shows.
    mutable GuiTextExtent mTooltipExtent;
    GuiTextCache mTooltipTexts;
};
