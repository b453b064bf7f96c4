#pragma once
// What a window root draws and when: the damaged areas, the persistent
// window picture they are drawn into, the render cache of the children that
// want one, and showing the result. render() draws everything,
// renderDamage() only the damage.
#include <SDL.h>

#include <vector>

class GuiObject;
class GuiWindow;

class GuiRepaintManager {
public:
    static constexpr int kResizeCooldownFrames = 15;

    SDL_Texture* mCacheScratch = nullptr;
    bool mRenderCacheDecided = false;
    bool mRenderCacheEnabled = true;
    // The picture texture where the renderer has render targets (off: any
    // damage draws the whole window, as without render targets).
    bool mWindowPictureEnabled = true;
    int mResizeCooldownFrames = 0;
    // Every frame a full redraw straight to the window, without the picture
    // texture (GUI_FULL_REDRAW=1 in the environment, or set here).
    static bool sFullRedraw;

    explicit GuiRepaintManager(GuiWindow& window) : mWindow(window) {}
    GuiRepaintManager(const GuiRepaintManager&) = delete;
    GuiRepaintManager& operator=(const GuiRepaintManager&) = delete;

    void addDamage(const SDL_Rect& area);
    void damageAll();
    bool hasDamage() const { return mDamageAll || !mDamage.empty(); }
    void render(SDL_Renderer* renderer);
    void renderDamage(SDL_Renderer* renderer);
    bool presentDamage();
    const std::vector<SDL_Rect>& drawnAreas() const { return mDrawn; }
    bool drewWhole() const { return mDrawnAll; }
    SDL_Texture* windowPicture() const { return mPicture; }
    void renderTargetsLost(bool deviceLost);
    // The window changed its size: the cache rests a while, all is drawn anew.
    void resized();
    // The window goes: its picture and scratch texture with it.
    void releaseTextures();

private:
    struct Placed {
        GuiObject* obj;
        SDL_Rect rect;
        SDL_Rect drawn;
    };
    float scale() const;
    // The window in device pixels.
    SDL_Rect deviceSize() const;
    bool showDrawnAreas();
    void decideRenderCache(SDL_Renderer* renderer);
    bool prepareScratch(SDL_Renderer* renderer);
    bool cacheActive(SDL_Renderer* renderer);
    void renderChild(SDL_Renderer* renderer, GuiObject* child, bool cached);
    void renderChildCached(SDL_Renderer* renderer, GuiObject* child);
    void damageChangedPlaces();
    void rememberPlaces();
    void damageOverlayAndTooltip();
    void takeChildPlaces();
    void renderArea(SDL_Renderer* renderer, const SDL_Rect& area, bool cached);
    void clearBehindChildren(SDL_Renderer* renderer, const SDL_Rect& area, bool wholeOutput);
    void mergeDamage();
    bool keepsPicture(SDL_Renderer* renderer);
    bool preparePicture(SDL_Renderer* renderer);
    bool enterPicture(SDL_Renderer* renderer);
    void showPicture(SDL_Renderer* renderer);
    bool overlayShows() const;
    void drawOverlay(SDL_Renderer* renderer);

    static constexpr size_t kMaxDamageAreas = 32;
    GuiWindow& mWindow;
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
    std::vector<SDL_Rect> mChildDrawn;  // this frame's drawn bounds, child by child
    std::vector<SDL_Rect> mCovers;      // this frame's opaque children
    SDL_Rect mTooltipDrawn{0, 0, 0, 0};
    bool mOverlayDrawn = false;
};
