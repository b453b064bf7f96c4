/*
 * Shows a number with a plus and a minus button and steps it by mouse or keyboard. pressAt() takes
 * the first step and starts the clocks; repeatHeldButton() takes the later ones, called both from
 * update() and from raw events, until releaseButtons() ends the hold. Both callers share the same
 * tick members, so one due step is not taken twice. updateLayout() derives the button and text
 * rectangles that hit testing and drawing use, and must run again when the geometry changes.
 */
#include "controls/GuiSpinBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GuiEngine.h"
#include "core/GuiScale.h"
#include "core/GuiStyle.h"

namespace {
// Right and bottom edges are outside, so a point where the two buttons meet belongs to just one of
// them.
bool inRect(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }
}  // namespace

// A step that is not finite or not above 0 becomes 1, while setStep() ignores such a step and
// keeps the old one.
GuiSpinBox::GuiSpinBox(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background,
                       SDL_Color border, SDL_Color text, TTF_Font* font, double min, double max, double value,
                       double step)
    : GuiObject(parent, id, x, y, w, h, background), GuiValueRange(min, max, value),
      mStep(std::isfinite(step) && step > 0 ? step : 1), mBackgroundColor(background), mBorderColor(border),
      mTextColor(text), mFont(font), mButtonWidth(0), mUpRect{}, mDownRect{}, mTextRect{}, mUpPressed(false),
      mDownPressed(false), mPressStartTicks(0), mLastRepeatTicks(0)
{
    updateLayout();
}

void GuiSpinBox::setStep(double step)
{
    if (!std::isfinite(step) || step <= 0)
        return;
    mStep = step;
    invalidate();
}

void GuiSpinBox::setColors(SDL_Color background, SDL_Color border, SDL_Color text)
{
    mBackgroundColor = background;
    mBorderColor = border;
    mTextColor = text;
    invalidate();
}

void GuiSpinBox::setFont(TTF_Font* font)
{
    mFont = font;
    invalidate();
}

void GuiSpinBox::updateLayout()
{
    // A third of the width, at most 24 and at least 16: width 90 gives 24, width 60 gives 20, and
    // width 30 gives 10, raised to 16.
    int bw = std::min(mWidth / 3, 24);
    if (bw <= 15)
        bw = 16;
    mButtonWidth = bw;
    mUpRect = SDL_Rect{mX + mWidth - bw, mY, bw, mHeight / 2};
    // Takes the odd pixel: a height of 25 splits into 12 and 13.
    mDownRect = SDL_Rect{mX + mWidth - bw, mY + mHeight / 2, bw, mHeight - mHeight / 2};
    mTextRect = SDL_Rect{mX + 4, mY + 2, mWidth - bw - 8, mHeight - 4};
    invalidate();
}

// First step at the press, the next after mRepeatDelay, then one every
// mRepeatInterval at most.
void GuiSpinBox::repeatHeldButton(Uint32 now)
{
    if (!mUpPressed && !mDownPressed)
        return;
    // Unsigned differences stay right when the tick counter wraps round. With a press at 1000, a
    // delay of 400 and an interval of 60, steps fall due at 1400, 1460 and so on.
    if (Uint32(now - mPressStartTicks) < mRepeatDelay || Uint32(now - mLastRepeatTicks) < mRepeatInterval)
        return;
    if (mUpPressed)
        increment();
    else
        decrement();
    // Counted from now and not from the due time, so a late call takes one step and does not catch
    // up with a burst.
    mLastRepeatTicks = now;
}

void GuiSpinBox::pressAt(int x, int y, Uint32 now)
{
    // A press on the text leaves both released, and the clocks as they were.
    mUpPressed = mDownPressed = false;
    if (inRect(mUpRect, x, y)) {
        mUpPressed = true;
        increment();
    } else if (inRect(mDownRect, x, y)) {
        mDownPressed = true;
        decrement();
    } else {
        return;
    }
    // Both start at the press, as the first step has just been taken.
    mPressStartTicks = mLastRepeatTicks = now;
}

void GuiSpinBox::releaseButtons()
{
    mUpPressed = mDownPressed = false;
    invalidate();
}

// A due step is taken before the base class handles the event, even if that event is a release.
void GuiSpinBox::handleEvent(GuiEvent& ge)
{
    // Any event, not only a press, lets a held arrow repeat.
    if (ge.type == GE_RawSDL && ge.raw)
        repeatHeldButton(SDL_GetTicks());
    GuiObject::handleEvent(ge);
}

void GuiSpinBox::onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent&)
{
    // Wider than the buttons by its edges; pressAt() decides whether a button was really hit.
    if (e.x >= mX && e.x <= mX + mWidth && e.y >= mY && e.y <= mY + mHeight)
        pressAt(e.x, e.y, SDL_GetTicks());
}

void GuiSpinBox::onMouseUp(const SDL_MouseButtonEvent&, GuiEvent&)
{
    releaseButtons();
}

bool GuiSpinBox::onKeyDown(const SDL_KeyboardEvent& e, GuiEvent&)
{
    if (e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))
        return false;
    if (e.keysym.sym == SDLK_UP)
        increment();
    else if (e.keysym.sym == SDLK_DOWN)
        decrement();
    else
        return false;
    // Handled even if the value did not change.
    return true;
}

// While a button is held, the frame of its next step is asked for.
void GuiSpinBox::update(Uint32 now)
{
    repeatHeldButton(now);
    if (!mUpPressed && !mDownPressed)
        return;
    // Before the first repeat the wait runs from the press, afterwards from the last step; a press
    // at 1000 asks for 1400, and a step at 1400 asks for 1460.
    if (Uint32(now - mPressStartTicks) < mRepeatDelay)
        GuiEngine::requestFrameAt(mPressStartTicks + mRepeatDelay);
    else
        GuiEngine::requestFrameAt(mLastRepeatTicks + mRepeatInterval);
}

// lift moves the text up from the vertical centre.
void GuiSpinBox::renderText(SDL_Renderer* renderer, const char* text, const SDL_Rect& area, bool alignRight,
                            int lift)
{
    GuiDrawText(
        renderer, mFont, text, mTextColor,
        [&](int w, int h) {
            // A right-aligned number too wide for its area starts at the left edge, so its leading
            // digits are kept in place and the rest runs over to the right.
            const int x = alignRight ? std::max(area.x, area.x + area.w - w) : area.x + (area.w - w) / 2;
            return SDL_Point{x, area.y + (area.h - h) / 2 - lift};
        });
}

void GuiSpinBox::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    GuiFillRect(renderer, rect(), mBackgroundColor);
    GuiFillRect(renderer, mUpRect, mBackgroundColor);
    GuiFillRect(renderer, mDownRect, mBackgroundColor);
    // pressAt() sets at most one of the two flags, so one test picks the button.
    if (mUpPressed || mDownPressed)
        GuiFillRect(renderer, mUpPressed ? mUpRect : mDownRect, GuiPalette::kHeld);
    GuiDrawOutline(renderer, rect(), mBorderColor);
    // One pixel left of the buttons, which start at mX + mWidth - mButtonWidth.
    const int sepX = mX + mWidth - 1 - mButtonWidth;
    GuiRenderDrawLine(renderer, sepX, mY + 1, sepX, mY + mHeight - 2);
    const int midY = mUpRect.y + mUpRect.h;
    GuiRenderDrawLine(renderer, mUpRect.x + 1, midY, mUpRect.x + mUpRect.w - 1, midY);
    if (!mFont)
        return;
    char text[64];
    // The step, not the value, decides the decimals: with step 0.25 the value 2.5 shows as "2.50",
    // with step 1 the value 2.7 shows as "3".
    const bool fractional = mStep != std::floor(mStep);
    std::snprintf(text, sizeof text, fractional ? "%.2f" : "%.0f", mValue);
    renderText(renderer, text, mTextRect, true, 0);
    renderText(renderer, "+", mUpRect, false, 0);
    renderText(renderer, "-", mDownRect, false, 1);
    if (showsFocusCue())
        GuiDrawFocusCue(renderer, mTextRect);
}
