#pragma once
// Per-axis scroll-bar geometry and drawing, embedded by value in every
// scrolling widget. The owner decides track placement, visibility and the
// scroll position; the bar computes the thumb, hit-tests and turns drags
// and track clicks into scroll positions.
#include <SDL.h>

#include "core/GuiStyle.h"

class GuiScrollBar {
public:
    enum Orientation { Vertical = 0, Horizontal = 1 };

    static constexpr int THICKNESS = kGuiLightMetrics.scrollBar;  // the light theme's
    static constexpr int DEFAULT_MIN_THUMB = kGuiLightMetrics.scrollMinThumb;

    bool visible = false;  // set by the owner; only renderPair reads it

    GuiScrollBar(Orientation orientation, int minThumb);

    // scrollRange is the largest scroll position; -1 means content - viewport.
    void layout(int trackX, int trackY, int trackW, int trackH, int contentSize, int viewportSize, int scrollPos,
                int scrollRange);
    void render(SDL_Renderer* renderer, SDL_Color trackColor = GuiPalette::kScrollTrack,
                SDL_Color thumbColor = GuiPalette::kScrollThumb) const;
    // The visible ones of a widget's two bars and, when both show, the
    // thickness x thickness corner between them in the track colour.
    static void renderPair(SDL_Renderer* renderer, const GuiScrollBar& vertical, const GuiScrollBar& horizontal,
                           int thickness, SDL_Color trackColor = GuiPalette::kScrollTrack,
                           SDL_Color thumbColor = GuiPalette::kScrollThumb);

    bool hitTestThumb(int mx, int my) const;
    bool hitTestTrack(int mx, int my) const;

    void beginDrag(int mouseCoord);
    bool isDragging() const { return mDragging; }
    void endDrag() { mDragging = false; }
    int dragTo(int mouseCoord, int contentSize, int viewportSize, int scrollRange) const;
    int pageClick(int mouseCoord, int currentScroll, int step) const;

    SDL_Rect trackRect() const { return SDL_Rect{mTrackX, mTrackY, mTrackW, mTrackH}; }
    SDL_Rect thumbRect() const { return SDL_Rect{mThumbX, mThumbY, mThumbW, mThumbH}; }
    int primaryCoord(int x, int y) const { return mOrientation == Horizontal ? x : y; }
    Orientation orientation() const { return mOrientation; }

private:
    Orientation mOrientation;
    int mMinThumb;
    int mTrackX = 0, mTrackY = 0, mTrackW = 0, mTrackH = 0;
    int mThumbX = 0, mThumbY = 0, mThumbW = 0, mThumbH = 0;
    bool mDragging = false;
    int mDragStartMouse = 0;
    int mDragStartThumb = 0;

    int trackStart() const { return mOrientation == Horizontal ? mTrackX : mTrackY; }
    int trackExtent() const { return mOrientation == Horizontal ? mTrackW : mTrackH; }
    int thumbStart() const { return mOrientation == Horizontal ? mThumbX : mThumbY; }
    int thumbExtent() const { return mOrientation == Horizontal ? mThumbW : mThumbH; }
};
