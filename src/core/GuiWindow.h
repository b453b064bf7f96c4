#pragma once
// Root widget of one application window: the tree, routing, focus,
// deferred destruction and command dispatch. Popups, the input grab and the
// tooltip are GuiPopupLayer's; damage, the window picture and the render
// cache GuiRepaintManager's. Their fields and operations stay reachable here
// under the names they always had (references and forwarders).
#include <memory>
#include <vector>

#include "core/GuiContainer.h"
#include "core/GuiPopupLayer.h"
#include "core/GuiRepaintManager.h"
#include "core/GuiStyle.h"

struct AppWindow;
class GuiEngine;
class IGuiMenuBarRole;
class IGuiClientLayout;

struct HitInfo {
    GuiObject* obj = nullptr;
    int lx = 0, ly = 0;
};

struct GuiLocation {
    SDL_Rect window{0, 0, 0, 0};
    SDL_Rect screen{0, 0, 0, 0};
    SDL_Point click{0, 0};
};

class GuiWindow : public GuiContainer {
    // Before the references below that point into them.
    GuiPopupLayer mPopups;
    GuiRepaintManager mRepaint;

public:
    static constexpr Uint32 kTooltipDelayMs = GuiPopupLayer::kTooltipDelayMs;
    static constexpr int kResizeCooldownFrames = GuiRepaintManager::kResizeCooldownFrames;

    std::vector<GuiObject*> mDestroyQueue;
    AppWindow* mAppWindow;
    GuiObject* mFocused;
    // The window's child on the way to the captured and to the hovered
    // widget, onto pointerState().
    GuiCaptureChild<> mMouseCapture{this};
    GuiHoverChild<> mLastHover{this};
    GuiEngine* mEngine;
    // Onto the popup layer.
    std::vector<GuiObject*>& mPopupStack = mPopups.mPopupStack;
    GuiObject*& mInputGrab = mPopups.mInputGrab;
    GuiObject*& mActivePopup = mPopups.mActivePopup;
    GuiObject*& mTooltipTarget = mPopups.mTooltipTarget;
    Uint32& mHoverStartTicks = mPopups.mHoverStartTicks;
    bool& mTooltipVisible = mPopups.mTooltipVisible;
    int& mTooltipMouseX = mPopups.mTooltipMouseX;
    int& mTooltipMouseY = mPopups.mTooltipMouseY;
    // Onto the repaint manager.
    SDL_Texture*& mCacheScratch = mRepaint.mCacheScratch;
    bool& mRenderCacheDecided = mRepaint.mRenderCacheDecided;
    bool& mRenderCacheEnabled = mRepaint.mRenderCacheEnabled;
    bool& mWindowPictureEnabled = mRepaint.mWindowPictureEnabled;
    int& mResizeCooldownFrames = mRepaint.mResizeCooldownFrames;
    static bool& sFullRedraw;

    GuiWindow(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color);
    ~GuiWindow() override;

    // The open popups from the top down, then the children.
    bool findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) override;
    const char* className() const override { return "GuiWindow"; }
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override { mRepaint.render(renderer); }
    void resize(SDL_Renderer* renderer, int w, int h) override;
    void handleEvent(GuiEvent& ge) override;

    // One sizer (owned) laid out over the client area, below the menu bar
    // and above the status bar, now, at the first update and on every resize.
    void setSizer(IGuiClientLayout* sizer);
    // The window less its edge bars, in window coordinates.
    SDL_Rect clientArea() const;
    void layoutClientArea();

    using GuiContainer::add;
    using GuiContainer::addChild;
    bool hitTestLocal(int x, int y, HitInfo& out) const;
    void setFocus(GuiObject* obj);
    void enqueueDestroy(GuiObject* obj);
    void processDestroyQueue();
    void dispatchCommand(int cmd, int source_id, gui_param param, GuiObject* source);
    // The captured widget gets a release at (-1, -1); the capture ends.
    void cancelMouseCapture();
    GuiPointerState& pointerState() { return mPointer; }
    const GuiPointerState& pointerState() const { return mPointer; }
    bool locate(const GuiObject* target, GuiLocation& out);
    bool locate(const GuiObject* target, const SDL_Rect& rect, GuiLocation& out);
    IGuiMenuBarRole* findMenuBarRole() const;
    // A menu accelerator for `key`, unless the focused control owns the key
    // or a modal dialog of another window is open; true when one took it.
    bool takeMenuAccelerator(const SDL_Keysym& key);

    // Keyboard. Tab goes through the tab stops in the order they were
    // added, or in the order set here (empty: the order added again).
    void setTabOrder(std::vector<GuiObject*> order);
    // Focus on the next (previous) tab stop; false when there is none.
    bool moveFocus(bool backward);
    // Focus on `control` (its inner field), scrolled into view.
    void focusControl(GuiObject* control);
    // The focused control draws its cue once a key has been pressed here.
    bool focusCueShown() const { return mFocusCue; }
    // A key down in priority order: an open popup takes it, then the focused
    // control, then Tab, menu accelerators, Alt and F10. True when used.
    bool routeKeyDown(GuiEvent& ge);
    void move(int x, int y);
    GuiEngine* getEngine() const { return mEngine; }
    SDL_Renderer* renderer() const;

    // Popups and tooltips (GuiPopupLayer).
    GuiPopupLayer& popups() { return mPopups; }
    void openPopup(GuiObject* p) { mPopups.openPopup(p); }
    void closeTopPopup(bool flag) { mPopups.closeTopPopup(flag); }
    void closeAllPopups(bool commit) { mPopups.closeAllPopups(commit); }
    void closePopupsAfter(GuiObject* keep) { mPopups.closePopupsAfter(keep); }
    bool pointInAnyPopup(int x, int y) const { return mPopups.topmostPopupAt(x, y) != nullptr; }
    GuiObject* topmostPopupAt(int x, int y) const { return mPopups.topmostPopupAt(x, y); }
    void updateTooltip(Uint32 now) { mPopups.updateTooltip(now); }
    void updateTooltipState(Uint32 now) { mPopups.updateTooltipState(now); }
    void renderTooltip(SDL_Renderer* renderer) { mPopups.renderTooltip(renderer); }
    // The tooltip's box in window coordinates; empty while none shows.
    SDL_Rect tooltipBox() const { return mPopups.tooltipBox(); }

    // Damage (GuiRepaintManager): the areas of the persistent window picture
    // that must be drawn again. render() draws everything; renderDamage() only the damage.
    GuiRepaintManager& repaint() { return mRepaint; }
    void addDamage(const SDL_Rect& area) { mRepaint.addDamage(area); }
    void damageAll() { mRepaint.damageAll(); }
    bool hasDamage() const { return mRepaint.hasDamage(); }
    void renderDamage(SDL_Renderer* renderer) { mRepaint.renderDamage(renderer); }
    // Shows what the last render drew; false (and nothing shown) when it drew nothing.
    bool presentDamage() { return mRepaint.presentDamage(); }
    // The areas the last renderDamage() drew; the whole window after a full redraw.
    const std::vector<SDL_Rect>& drawnAreas() const { return mRepaint.drawnAreas(); }
    bool drewWhole() const { return mRepaint.drewWhole(); }
    // On an accelerated renderer the persistent picture is this target
    // texture, copied whole to the back buffer each frame (whose content is
    // undefined after a present); null on the window surface, before the
    // first frame, or where the renderer has no render targets.
    SDL_Texture* windowPicture() const { return mRepaint.windowPicture(); }
    // The renderer lost the content of its target textures (or, with
    // `deviceLost`, the textures themselves): picture and cache drawn anew.
    void renderTargetsLost(bool deviceLost) { mRepaint.renderTargetsLost(deviceLost); }

    // What a root draws above its children (a dialog's icon or preview), in
    // full and in partial redraws alike; the clip is set to the area drawn.
    virtual void renderDecorations(SDL_Renderer*) {}

    // Dialog roots append these after the destructor.
    virtual void onAccept() {}
    virtual void onCancel() {}
    virtual void onCommand(GuiEvent&) {}

protected:
    GuiWindow* childOwner() override { return this; }

private:
    friend class GuiPopupLayer;
    void routeWindowEvent(GuiEvent& ge);
    void routeMotion(GuiEvent& ge);
    void routeMotionToTarget(GuiEvent& ge);
    void routePress(GuiEvent& ge);
    void routeRelease(GuiEvent& ge);
    void routeWheel(GuiEvent& ge);
    void forgetHoverAwayFromPointer();
    bool takeWindowKey(const SDL_Keysym& key);
    bool pressMnemonic(const SDL_Keysym& key);
    void showFocusCue();
    void routeKeyboard(GuiEvent& ge);
    void routeTextInput(GuiEvent& ge);
    void forgetWidget(GuiObject* obj);

    GuiPointerState mPointer{this};
    std::unique_ptr<IGuiClientLayout> mSizer;
    bool mSizerPending = false;
    std::vector<GuiObject*> mTabOrder;
    bool mFocusCue = false;
    // The text of a key the window took (Alt+letter) must not reach a field.
    bool mDropText = false;
};
