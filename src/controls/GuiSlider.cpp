/*
 * Turns mouse positions and keys into a fraction of the value range and draws the knob at that
 * fraction. A press starts a drag, motion updates the value, and the release ends the drag and
 * reports once. Keys and setValueText() report straight away. Reports go first to the onChanged
 * callbacks and then to the owning window; the range itself is kept by GuiValueRange.
 */
#include "controls/GuiSlider.h"

#include <algorithm>

#include "core/GuiStyle.h"
#include "core/GuiWindow.h"

GuiSlider::GuiSlider(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background, SDL_Color fill,
                     SDL_Color knob, double min, double max, double value, GuiSliderOrientation orientation)
    : GuiObject(parent, id, x, y, w, h, background), GuiValueRange(min, max, value), mBackgroundColor(background),
      mFillColor(fill), mKnobColor(knob), mOrientation(orientation), mDragging(false), mLastMouseX(0),
      mLastMouseY(0)
{
}

bool GuiSlider::setValueText(const std::string& text)
{
    // Text that cannot be parsed is not reported.
    if (!parseValueText(text))
        return false;
    sendChanged();
    return true;
}

void GuiSlider::setOrientation(GuiSliderOrientation orientation)
{
    mOrientation = orientation;
    invalidate();
}

void GuiSlider::setColors(SDL_Color background, SDL_Color fill, SDL_Color knob)
{
    mBackgroundColor = background;
    mFillColor = fill;
    mKnobColor = knob;
    invalidate();
}

void GuiSlider::sendChanged()
{
    onChanged.call(this);
    if (mOwner)
        mOwner->dispatchCommand(GUI_CMD_SLIDER_CHANGED, mId, -1, this);
}

bool GuiSlider::insideEdgesIncluded(int x, int y) const
{
    // Unlike a usual rectangle test, the right and bottom edges count as inside.
    return x >= mX && x <= mX + mWidth && y >= mY && y <= mY + mHeight;
}

// The knob's centre follows the point; the minimum is left or at the top.
void GuiSlider::updateValueFromMouse(int x, int y)
{
    // The knob's centre can travel the length less half a knob at each end. A horizontal slider of
    // 204x24 has a knob of 20, so half is 10 and track 184; a point 102 from the left gives 92 /
    // 184 = 0.5.
    const int half = knobSize() / 2;
    const int track = (vertical() ? mHeight : mWidth) - 2 * half;
    // A slider no longer than its knob has no travel, and dividing by it would fail.
    if (track <= 0)
        return;
    const int along = vertical() ? y - half - mY : x - half - mX;
    // Points beyond the track give fractions below 0 or above 1, which are passed on as they are.
    setFraction(double(along) / track);
}

void GuiSlider::startDrag(int x, int y)
{
    mDragging = true;
    mLastMouseX = x;
    mLastMouseY = y;
    updateValueFromMouse(x, y);
    // Capture keeps motion and the release coming when the pointer leaves the window.
    SDL_CaptureMouse(SDL_TRUE);
}

// No command during the drag: one at its end.
void GuiSlider::endDrag()
{
    // Cleared before the report, so listeners see the drag as over.
    mDragging = false;
    SDL_CaptureMouse(SDL_FALSE);
    sendChanged();
}

void GuiSlider::onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent&)
{
    if (insideEdgesIncluded(e.x, e.y))
        startDrag(e.x, e.y);
}

void GuiSlider::onMotion(const SDL_MouseMotionEvent& e, GuiEvent&)
{
    if (!mDragging)
        return;
    mLastMouseX = e.x;
    mLastMouseY = e.y;
    updateValueFromMouse(e.x, e.y);
}

void GuiSlider::onMouseUp(const SDL_MouseButtonEvent&, GuiEvent&)
{
    // A release without a drag reports nothing.
    if (mDragging)
        endDrag();
}

// Right and Down go towards the maximum, as the knob does; false for other keys.
static bool keyFraction(SDL_Keycode sym, double& fraction)
{
    switch (sym) {
    case SDLK_RIGHT:
    case SDLK_DOWN: fraction += 0.01; return true;
    case SDLK_LEFT:
    case SDLK_UP: fraction -= 0.01; return true;
    case SDLK_PAGEDOWN: fraction += 0.1; return true;
    case SDLK_PAGEUP: fraction -= 0.1; return true;
    case SDLK_HOME: fraction = 0; return true;
    case SDLK_END: fraction = 1; return true;
    default: return false;
    }
}

bool GuiSlider::onKeyDown(const SDL_KeyboardEvent& e, GuiEvent&)
{
    // keyFraction() moves this copy, so a key it does not know leaves the slider untouched.
    double fraction = getFraction();
    if ((e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) || !keyFraction(e.keysym.sym, fraction))
        return false;
    const double before = mValue;
    setFraction(fraction);
    // A key that leaves the value unchanged sends no report but still counts as handled.
    if (mValue != before)
        sendChanged();
    return true;
}

void GuiSlider::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    GuiFillRect(renderer, rect(), mBackgroundColor);
    const SDL_Rect track = vertical() ? SDL_Rect{mX + mWidth / 2 - 3, mY, 6, mHeight}
                                      : SDL_Rect{mX, mY + mHeight / 2 - 3, mWidth, 6};
    GuiFillRect(renderer, track, mFillColor);
    const int k = knobSize();
    // The 2 leaves one pixel free at each end for the outline. At 204x24 the knob is 20 and travel
    // 182; at 0.5 the offset is 1 + 91 = 92, so the knob's centre lies at 102, where the mouse
    // would set 0.5. A slider too short gets travel 0.
    const int travel = std::max(0, (vertical() ? mHeight : mWidth) - k - 2);
    const int offset = 1 + int(travel * getFraction());
    const SDL_Rect knob = vertical() ? SDL_Rect{mX + (mWidth - k) / 2, mY + offset, k, k}
                                     : SDL_Rect{mX + offset, mY + (mHeight - k) / 2, k, k};
    GuiFillRect(renderer, knob, mKnobColor);
    // Drawn after the track, which runs over the full length and would cover the outline's ends.
    GuiDrawOutline(renderer, rect(), GuiPalette::kOutline);
    if (showsFocusCue())
        GuiDrawFocusCue(renderer, SDL_Rect{mX + 1, mY + 1, mWidth - 2, mHeight - 2});
}
