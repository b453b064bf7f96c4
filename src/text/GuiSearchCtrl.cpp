/*
 * Draws and drives a one-line search box whose text lives in an embedded text control, with a
 * magnifier at its left and a clear cross at its right. A left press on the cross empties the
 * text; another left press focuses the inner control and is passed on to it, as motion and release
 * are. Each text change comes back through the inner control's callback, which redraws the box and
 * calls mOnSearchChanged. refreshLayout() derives the inner control's place from the box's own, so
 * it has to run after a move, a resize or a change of owner.
 */
#include "text/GuiSearchCtrl.h"

#include <algorithm>
#include <cmath>

#include "core/GuiEngine.h"
#include "core/GuiScale.h"
#include "core/GuiWindow.h"
#include "text/GuiTextCtrl.h"

namespace {

constexpr int kIconWidth = 20;
constexpr int kClearWidth = 20;
constexpr int kVPad = 2;
constexpr double kPi = 3.14159265358979323846;

int roundHalfAway(double v) { return (int)std::lround(v); }

}  // namespace

GuiSearchCtrl::GuiSearchCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, FT_Face face)
    : GuiObject(parent, id, x, y, w, h, color), mTextCtrl(nullptr)
{
    mTextCtrl = new GuiTextCtrl(this, id, x + kIconWidth, y, std::max(1, w - kIconWidth - kClearWidth), h,
                                GuiPalette::kFieldBackground, face, GUI_TEXTCTRL_NONE);
    // The callback captures this; the inner control that holds it is deleted in the destructor, so
    // it does not outlive the box.
    mTextCtrl->mOnTextChanged = [this]() {
        invalidate();
        mOnSearchChanged.call();
    };
    refreshLayout();
}

GuiSearchCtrl::~GuiSearchCtrl()
{
    // The window knows the inner field only as its focus; never leave it dangling.
    if (mOwner && mOwner->mFocused == mTextCtrl)
        mOwner->mFocused = nullptr;
    delete mTextCtrl;
}

void GuiSearchCtrl::refreshLayout()
{
    mTextCtrl->embedIn(this, mOwner);
    // A box 200 wide and 24 high gives the inner control 160 by 20, 20 in from the left and 2
    // down. Both sizes stop at 1, so a tiny box never yields an empty or negative one.
    mTextCtrl->setRect(SDL_Rect{mX + kIconWidth, mY + kVPad, std::max(1, mWidth - kIconWidth - kClearWidth),
                                std::max(1, mHeight - 2 * kVPad)});
    mTextCtrl->refreshLayout();
    invalidate();
}

std::string GuiSearchCtrl::getText() const { return mTextCtrl->getText(); }
void GuiSearchCtrl::setText(const std::string& text) { mTextCtrl->setText(text); }
void GuiSearchCtrl::clear() { mTextCtrl->setText(std::string()); }

bool GuiSearchCtrl::getValueText(std::string& out) const
{
    out = mTextCtrl->getText();
    return true;
}

bool GuiSearchCtrl::setValueText(const std::string& text)
{
    mTextCtrl->setText(text);
    return true;
}

bool GuiSearchCtrl::hasClearButton() const { return !mTextCtrl->getText().empty(); }

SDL_Rect GuiSearchCtrl::clearButtonRect() const { return SDL_Rect{mX + mWidth - kClearWidth, mY, kClearWidth, mHeight}; }

void GuiSearchCtrl::update(Uint32 now)
{
    mTextCtrl->update(now);
    // The inner control is drawn from render() here, so its dirty mark has to become one of the
    // whole box; cleared afterwards, it does not redraw the box on each update.
    if (mTextCtrl->mCacheDirty) {
        invalidate();
        mTextCtrl->mCacheDirty = false;
    }
}

GuiObject* GuiSearchCtrl::focusTarget()
{
    return mTextCtrl;
}

void GuiSearchCtrl::focusInner()
{
    if (mOwner)
        mOwner->setFocus(mTextCtrl);
}

void GuiSearchCtrl::onMotion(const SDL_MouseMotionEvent&, GuiEvent& ge)
{
    mTextCtrl->handleEvent(ge);
}

void GuiSearchCtrl::onMouseUp(const SDL_MouseButtonEvent&, GuiEvent& ge)
{
    mTextCtrl->handleEvent(ge);
}

void GuiSearchCtrl::onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge)
{
    if (e.button != SDL_BUTTON_LEFT)
        return;
    const SDL_Rect clearRect = clearButtonRect();
    const SDL_Point p{e.x, e.y};
    // While the field is empty the cross is not drawn, and a press there counts as a press on the
    // text.
    if (hasClearButton() && SDL_PointInRect(&p, &clearRect)) {
        mTextCtrl->setText(std::string());
        focusInner();
        return;
    }
    focusInner();
    mTextCtrl->handleEvent(ge);
}

void GuiSearchCtrl::renderMagnifier(SDL_Renderer* renderer) const
{
    const int cx = mX + 10;
    const int cy = mY + mHeight / 2;
    const int r = 5;
    SDL_Point points[17];
    // Points 0 and 16 coincide, at angles 0 and a full turn, which closes the circle.
    points[0] = SDL_Point{cx + r, cy};
    for (int i = 1; i <= 16; ++i) {
        const double a = i * 2 * kPi / 16;
        points[i] = SDL_Point{cx + roundHalfAway(r * std::cos(a)), cy + roundHalfAway(r * std::sin(a))};
    }
    GuiSetDrawColor(renderer, GuiPalette::kIcon);
    GuiRenderDrawLines(renderer, points, 17);
    // With r = 5 this is 3.5, rounded to 4: the handle runs from 4 to 9 pixels right of and below
    // the centre.
    const int d = roundHalfAway(0.7 * r);
    GuiRenderDrawLine(renderer, cx + d, cy + d, cx + r + d, cy + r + d);
}

void GuiSearchCtrl::renderClearButton(SDL_Renderer* renderer) const
{
    const SDL_Rect c = clearButtonRect();
    GuiSetDrawColor(renderer, GuiPalette::kIcon);
    GuiRenderDrawLine(renderer, c.x + 6, c.y + 6, c.x + c.w - 6, c.y + c.h - 6);
    GuiRenderDrawLine(renderer, c.x + 6, c.y + c.h - 6, c.x + c.w - 6, c.y + 6);
}

void GuiSearchCtrl::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    const SDL_Rect all = rect();
    GuiFillRect(renderer, all, GuiPalette::kFieldBackground);
    renderMagnifier(renderer);
    mTextCtrl->render(renderer);
    if (hasClearButton())
        renderClearButton(renderer);
    // The outline comes last so that neither the background nor the inner control paints over it.
    GuiDrawOutline(renderer, all, GuiPalette::kControlOutline);
}
