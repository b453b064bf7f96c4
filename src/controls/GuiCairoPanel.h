#pragma once
// A cairo drawing surface in the widget tree: the application draws
// through mCr whenever it likes; the panel copies the pixels into a
// streaming texture, at most at a chosen rate, and shows it. Only the
// rectangle that changed since the last upload is copied and redrawn.
#include <SDL.h>
#include <cairo.h>

#include <vector>

#include "core/GuiObject.h"
#include "core/GuiRootRoles.h"

class GuiCairoPanel : public GuiObject, public IGuiResizeFollower {
public:
    std::vector<unsigned char> mPixels;    // shared by the surface, mStride x mHeight bytes
    cairo_surface_t* mCSurface = nullptr;  // ARGB32 over mPixels
    cairo_t* mCr = nullptr;                // the application draws through this
    SDL_Texture* mTexture = nullptr;       // ARGB8888, streaming, no blending; on a window surface made when SDL must draw it
    int mStride = 0;
    Uint32 mUpdateIntervalMs = 0;  // least time between two uploads; 0 = no limit
    Uint32 mLastUpdateTicks = 0;
    bool mUploadOnlyWhenChanged = false;
    bool mContentChanged = true;
    bool mFollowWindowWidth = true;
    bool mFollowWindowHeight = true;

    GuiCairoPanel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, SDL_Renderer* renderer);
    ~GuiCairoPanel() override;

    const char* className() const override { return "GuiCairoPanel"; }
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    // Drops the drawing: buffer, surface, context and texture are made anew.
    void resize(SDL_Renderer* renderer, int w, int h) override;
    bool wantsRenderCache() const override { return false; }
    // The picture covers the panel whole once it can be shown.
    bool isOpaque() const override { return showsPictures(); }
    void followWindowResize(SDL_Renderer* renderer, int oldW, int oldH, int newW, int newH) override;
    void setFocus(GuiObject*) {}

    // fps > 0 limits the uploads to that rate; otherwise no limit.
    void setTargetFPS(int fps);
    // True when an upload would happen now: the application draws then. A
    // new surface (after creation or a resize) is due at once, whatever the rate.
    bool needsRedraw() const;
    void setUploadOnlyWhenChanged(bool on) { mUploadOnlyWhenChanged = on; }
    // For an application that announces every area it draws before the next
    // frame (contentChanged with its areas): each picture is shown at once,
    // straight from the surface, and no copy of the last one is kept (unless
    // a rate holds pictures back). Drawing left unannounced shows wherever
    // the panel is drawn again.
    void setShowsDrawingAtOnce(bool on);
    // The bytes the panel holds for its picture besides any texture.
    size_t pictureBytes() const { return mPixels.size() + mShown.size(); }
    // The application has drawn a new picture: what changed is uploaded
    // now, if an upload is due, and only that area is redrawn.
    void contentChanged();
    // The same when the application drew only inside these areas (surface
    // coordinates): they are uploaded and redrawn without looking for changes.
    void contentChanged(const std::vector<SDL_Rect>& areas);
    void setFollowWindowSize(bool width, bool height);

    // The rectangle inside `within` that differs from the picture last
    // uploaded (the whole surface before the first upload); empty when none.
    SDL_Rect changedArea(const SDL_Rect& within) const;
    SDL_Rect surfaceRect() const;

    // How often a panel looks for drawing it was not told about.
    static constexpr Uint32 kWatchIntervalMs = 100;

private:
    std::vector<unsigned char> mShown;  // the pixels last uploaded
    // A window surface takes mShown straight: the texture is brought up to
    // date only when SDL has to draw it.
    bool mTextureBehind = false;
    bool mDrawsToWindowSurface = false;
    bool mShowsDrawingAtOnce = false;
    bool mShownOnce = false;  // the surface has been uploaded since it was made
    bool mUploadedThisFrame = false;    // by contentChanged(), so render need not look again
    std::vector<SDL_Rect> mDrawnAreas;  // where the application said it drew since the last upload
    bool mDrawnAnywhere = false;        // ... or that it may have drawn anywhere
    Uint32 mLastWatchTicks = 0;         // when the surface was last compared unasked
    // The distances to the window's right and bottom edges, taken at the
    // first follow and kept while the window alone sizes the panel.
    bool mHasFollowMargins = false;
    int mRightMargin = 0, mBottomMargin = 0;
    SDL_Rect mFollowedRect{0, 0, 0, 0};

    bool uploadDue() const;
    bool shownOnce() const { return mShownOnce; }
    // A copy of the last picture is kept: the surface may hold more than is shown.
    bool keepsShownCopy() const { return !mShowsDrawingAtOnce || mUpdateIntervalMs != 0; }
    const unsigned char* shownPixels() const
    {
        return keepsShownCopy() && mShown.size() == mPixels.size() ? mShown.data() : mPixels.data();
    }
    void pictureChanged();
    std::vector<SDL_Rect> areasToUpload() const;
    void matchShownCopy();
    void uploadArea(const SDL_Rect& area);
    // A texture, or a window surface that takes the pixels without one.
    bool showsPictures() const { return mCSurface && (mTexture || mDrawsToWindowSurface); }
    bool makeTexture(SDL_Renderer* renderer);
    void bringTextureUpToDate(SDL_Renderer* renderer);
    // Uploads what changed and returns it, in surface coordinates.
    std::vector<SDL_Rect> upload();
    void showChanges();
    void showHeldBackPicture();
    void watchSurface(Uint32 now);
    bool wholeAreaDrawn(SDL_Renderer* renderer) const;
    void takeFollowMargins(int oldW, int oldH);
    void release(SDL_Renderer* renderer);
    void create(SDL_Renderer* renderer);
};
