#pragma once
// Root widget of one application window: routing, focus, capture, hover,
// deferred destruction, command dispatch, popups, tooltips, render cache.
#include <vector>

#include "core/GuiContainer.h"
#include "core/GuiStyle.h"
#include "core/GuiTextCache.h"

struct AppWindow;
class GuiEngine;
class IGuiMenuBarRole;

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
public:
    static constexpr Uint32 kTooltipDelayMs = 500;
    static constexpr int kResizeCooldownFrames = 15;

    std::vector<GuiObject*> mDestroyQueue;
    AppWindow* mAppWindow;
    GuiObject* mFocused;
    // The window's child on the way to the captured and to the hovered
    // widget, onto pointerState().
    GuiCaptureChild<> mMouseCapture{this};
    GuiHoverChild<> mLastHover{this};
    std::vector<GuiObject*> mPopupStack;
    GuiObject* mInputGrab;
    GuiObject* mActivePopup;
    GuiEngine* mEngine;
    SDL_Texture* mCacheScratch;
    bool mRenderCacheDecided;
    bool mRenderCacheEnabled;
    // The picture texture where the renderer has render targets (off: any
    // damage draws the whole window, as without render targets).
    bool mWindowPictureEnabled = true;
    int mResizeCooldownFrames;
    GuiObject* mTooltipTarget;
    Uint32 mHoverStartTicks;
    bool mTooltipVisible;
    int mTooltipMouseX, mTooltipMouseY;

    GuiWindow(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color);
    ~GuiWindow() override;

    // The open popups from the top down, then the children.
    bool findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) override;
    const char* className() const override { return "GuiWindow"; }
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    void resize(SDL_Renderer* renderer, int w, int h) override;
    void handleEvent(GuiEvent& ge) override;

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
    // A key press while no popup holds the keyboard: the focused control's if
    // it owns the key, else a menu accelerator's, else the focused control's.
    void routeKeyDown(GuiEvent& ge);
    // A menu accelerator for `key`, unless the focused control owns the key
    // or a modal dialog of another window is open; true when one took it.
    bool takeMenuAccelerator(const SDL_Keysym& key);
    void move(int x, int y);
    GuiEngine* getEngine() const { return mEngine; }
    SDL_Renderer* renderer() const;

    // Popups and tooltips.
    void openPopup(GuiObject* p);
    void closeTopPopup(bool flag);
    void closeAllPopups(bool commit);
    void closePopupsAfter(GuiObject* keep);
    bool pointInAnyPopup(int x, int y) const;
    GuiObject* topmostPopupAt(int x, int y) const;
    void updateTooltip(Uint32 now);
    void updateTooltipState(Uint32 now);
    void renderTooltip(SDL_Renderer* renderer);
    // The tooltip's box in window coordinates; empty while none shows.
    SDL_Rect tooltipBox() const;

    // Damage: the areas of the persistent window picture that must be drawn
    // again. render() draws everything; renderDamage() only the damage.
    void addDamage(const SDL_Rect& area);
    void damageAll();
    bool hasDamage() const { return mDamageAll || !mDamage.empty(); }
    void renderDamage(SDL_Renderer* renderer);
    // Shows what the last render drew; false (and nothing shown) when it drew nothing.
    bool presentDamage();
    // The areas the last renderDamage() drew; the whole window after a full redraw.
    const std::vector<SDL_Rect>& drawnAreas() const { return mDrawn; }
    bool drewWhole() const { return mDrawnAll; }
    // Every frame a full redraw straight to the window, without the picture
    // texture (GUI_FULL_REDRAW=1 in the environment, or set here).
    static bool sFullRedraw;
    // On an accelerated renderer the persistent picture is this target
    // texture, copied whole to the back buffer each frame (whose content is
    // undefined after a present); null on the window surface, before the
    // first frame, or where the renderer has no render targets.
    SDL_Texture* windowPicture() const { return mPicture; }
    // The renderer lost the content of its target textures (or, with
    // `deviceLost`, the textures themselves): picture and cache drawn anew.
    void renderTargetsLost(bool deviceLost);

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
    void routeWindowEvent(GuiEvent& ge);
    void routeMotion(GuiEvent& ge);
    void routePress(GuiEvent& ge);
    void routeRelease(GuiEvent& ge);
    void routeWheel(GuiEvent& ge);
    void forgetHoverAwayFromPointer();
    void decideRenderCache(SDL_Renderer* renderer);
    bool prepareScratch(SDL_Renderer* renderer);
    bool cacheActive(SDL_Renderer* renderer);
    void renderChild(SDL_Renderer* renderer, GuiObject* child, bool cached);
    void renderChildCached(SDL_Renderer* renderer, GuiObject* child);
    void forgetWidget(GuiObject* obj);
    struct Placed {
        GuiObject* obj;
        SDL_Rect rect;
        SDL_Rect drawn;
    };
    void damageChangedPlaces();
    void rememberPlaces();
    void damageOverlayAndTooltip();
    void renderArea(SDL_Renderer* renderer, const SDL_Rect& area, bool cached);
    void mergeDamage();
    bool keepsPicture(SDL_Renderer* renderer);
    bool preparePicture(SDL_Renderer* renderer);
    bool enterPicture(SDL_Renderer* renderer);
    void showPicture(SDL_Renderer* renderer);
    bool overlayShows() const;
    void drawOverlay(SDL_Renderer* renderer);

    GuiPointerState mPointer{this};
    static constexpr size_t kMaxDamageAreas = 32;
    bool mSoftwareRenderer = false;
    SDL_Texture* mPicture = nullptr;
    bool mPictureUsable = false;
    // The back buffer holds a frame that presentDamage() must show.
    bool mShowPending = false;

    std::vector<SDL_Rect> mDamage;
    bool mDamageAll = true;
    std::vector<SDL_Rect> mDrawn;
    bool mDrawnAll = false;
    std::vector<Placed> mPlaced;
    SDL_Rect mTooltipDrawn{0, 0, 0, 0};
    // The tooltip's text, measured and rendered once while it shows.
    mutable GuiTextExtent mTooltipExtent;
    GuiTextCache mTooltipTexts;
    bool mOverlayDrawn = false;
};
