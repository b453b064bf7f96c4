/*
 * Converts between a scroll position and a thumb position along one axis. layout() stores the
 * track and derives the thumb from content, viewport and scroll position; hit tests, drags and
 * page clicks then read those stored rectangles, so it has to run first and again after each
 * change. beginDrag() records where the thumb was grabbed, and dragTo() and pageClick() only
 * return a new scroll position, which the owner applies.
 */
#include "layout/GuiScrollBar.h"

#include <algorithm>
#include <cmath>

namespace {

// Half away from zero; clamped first so absurd sizes cannot overflow an int.
int roundToInt(float v)
{
    const float limit = 1.0e9f;
    // Only NaN differs from itself; it would pass through the clamp and has no integer value.
    if (!(v == v))
        return 0;
    v = std::max(-limit, std::min(v, limit));
    return static_cast<int>(std::lround(v));
}

// The right and bottom edges lie outside, so an empty rectangle is never hit.
bool inRect(int mx, int my, int x, int y, int w, int h)
{
    return mx >= x && my >= y && mx < x + w && my < y + h;
}

// May return a negative number when the content fits; both callers clamp it.
int scrollRangeOf(int contentSize, int viewportSize, int scrollRange)
{
    return scrollRange < 0 ? contentSize - viewportSize : scrollRange;
}

}  // namespace

GuiScrollBar::GuiScrollBar(Orientation orientation, int minThumb) : mOrientation(orientation), mMinThumb(minThumb) {}

// With a track of 200, content 400 and viewport 100, the thumb is 50 long, the range 300 and the
// free track 150; scroll position 150 puts the thumb 75 from the track's start.
void GuiScrollBar::layout(int trackX, int trackY, int trackW, int trackH, int contentSize, int viewportSize,
                          int scrollPos, int scrollRange)
{
    mTrackX = trackX;
    mTrackY = trackY;
    mTrackW = trackW;
    mTrackH = trackH;
    const int extent = trackExtent();

    const float ratio = contentSize > 0 ? static_cast<float>(viewportSize) / static_cast<float>(contentSize) : 1.0f;
    const int thumb = std::max(mMinThumb, roundToInt(static_cast<float>(extent) * ratio));
    // At least 1, because the scroll position is divided by it.
    const int range = std::max(1, scrollRangeOf(contentSize, viewportSize, scrollRange));
    const int trackRange = std::max(1, extent - thumb);
    const float t = static_cast<float>(scrollPos) / static_cast<float>(range);

    int start = trackStart();
    // A thumb that fills the track stays at its start.
    if (thumb < extent)
        start += roundToInt(static_cast<float>(trackRange) * t);

    if (mOrientation == Horizontal) {
        mThumbX = start;
        mThumbY = trackY;
        mThumbW = thumb;
        mThumbH = trackH;
    } else {
        mThumbX = trackX;
        mThumbY = start;
        mThumbW = trackW;
        mThumbH = thumb;
    }
}

void GuiScrollBar::render(SDL_Renderer* renderer, SDL_Color trackColor, SDL_Color thumbColor) const
{
    if (!renderer)
        return;
    GuiDrawScrollBar(renderer, trackRect(), thumbRect(), trackColor, thumbColor);
}

bool GuiScrollBar::hitTestThumb(int mx, int my) const { return inRect(mx, my, mThumbX, mThumbY, mThumbW, mThumbH); }

bool GuiScrollBar::hitTestTrack(int mx, int my) const { return inRect(mx, my, mTrackX, mTrackY, mTrackW, mTrackH); }

void GuiScrollBar::beginDrag(int mouseCoord)
{
    mDragging = true;
    mDragStartMouse = mouseCoord;
    mDragStartThumb = thumbStart();
}

// The inverse of layout(): with range 300 and free track 150, a thumb 75 from the start gives 300
// * 75 / 150 = 150.
int GuiScrollBar::dragTo(int mouseCoord, int contentSize, int viewportSize, int scrollRange) const
{
    const int extent = trackExtent();
    const int thumb = thumbExtent();
    const int origin = trackStart();

    // The thumb keeps the distance from the mouse at which it was grabbed.
    long long pos = static_cast<long long>(mDragStartThumb) + mouseCoord - mDragStartMouse;
    // If the minimum thumb is longer than the track, the upper limit falls before the origin; the
    // outer max then wins and the result is 0.
    pos = std::max<long long>(origin, std::min<long long>(pos, static_cast<long long>(origin) + extent - thumb));

    // Zero, unlike in layout(), so content that fits yields position 0 wherever the mouse goes.
    const int range = std::max(0, scrollRangeOf(contentSize, viewportSize, scrollRange));
    const int trackRange = std::max(1, extent - thumb);
    return roundToInt(static_cast<float>(range) * static_cast<float>(pos - origin) / static_cast<float>(trackRange));
}

int GuiScrollBar::pageClick(int mouseCoord, int currentScroll, int step) const
{
    const int start = thumbStart();
    if (mouseCoord < start)
        return std::max(0, currentScroll - step);
    // The far end is not clamped here, since the content size is unknown; the caller has to limit
    // the result.
    if (mouseCoord > start + thumbExtent())
        return currentScroll + step;
    return currentScroll;
}

void GuiScrollBar::renderPair(SDL_Renderer* renderer, const GuiScrollBar& vertical, const GuiScrollBar& horizontal,
                              int thickness, SDL_Color trackColor, SDL_Color thumbColor)
{
    if (vertical.visible)
        vertical.render(renderer, trackColor, thumbColor);
    if (horizontal.visible)
        horizontal.render(renderer, trackColor, thumbColor);
    if (!vertical.visible || !horizontal.visible)
        return;
    GuiDrawScrollCorner(renderer, SDL_Rect{vertical.trackRect().x, horizontal.trackRect().y, thickness, thickness},
                        trackColor);
}
