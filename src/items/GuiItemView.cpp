/*
 * Turns scroll offsets, content size and row height into scroll bar layout, row hits and key
 * targets for row-based views. Input handlers change mScrollX or mScrollY roughly and then call
 * relayout(), which clamps the offsets, decides which bars are visible and places their thumbs. A
 * subclass supplies content size and top inset through virtuals, so relayout() must run again when
 * either changes. Hit tests and painting read the bar visibility that relayout() left behind.
 */
#include "items/GuiItemView.h"

#include <algorithm>
#include <climits>

#include "core/GuiTypes.h"

namespace {

bool shiftHeld() { return (SDL_GetModState() & KMOD_SHIFT) != 0; }

}  // namespace

GuiOpaqueDrawing::GuiOpaqueDrawing(SDL_Renderer* renderer, std::initializer_list<SDL_Color> colours)
{
    // One translucent colour is enough to leave mRenderer null, and the destructor then restores
    // nothing.
    for (SDL_Color c : colours)
        if (GuiResolveColor(c).a != 255)
            return;
    if (!renderer || SDL_GetRenderDrawBlendMode(renderer, &mPrevious) != 0)
        return;
    // Set once the previous mode is known, so a failed query cannot lead to restoring a mode that
    // was not read.
    mRenderer = renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

GuiOpaqueDrawing::~GuiOpaqueDrawing()
{
    if (mRenderer)
        SDL_SetRenderDrawBlendMode(mRenderer, mPrevious);
}

GuiItemView::GuiItemView(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, TTF_Font* font)
    : GuiObject(parent, id, x, y, w, h, color), mFont(font), mLineHeight(lineHeightOf(font)), mScrollX(0),
      mScrollY(0), mVScroll(GuiScrollBar::Vertical, GuiScrollBar::DEFAULT_MIN_THUMB),
      mHScroll(GuiScrollBar::Horizontal, GuiScrollBar::DEFAULT_MIN_THUMB), mSelectedIndex(-1)
{
}

int GuiItemView::lineHeightOf(TTF_Font* font)
{
    if (!font)
        return 20;
    if (TTF_FontLineSkip(font) > 0)
        return TTF_FontLineSkip(font) + 4;
    if (TTF_FontHeight(font) > 0)
        return TTF_FontHeight(font) + 4;
    return 24;
}

bool GuiItemView::storeSelection(int index, int count)
{
    mSelectedIndex = index >= 0 && index < count ? index : -1;
    return mSelectedIndex >= 0;
}

int GuiItemView::rowAfterKey(SDL_Keycode sym, int row, int count) const
{
    if (count <= 0)
        return -1;
    // One row less than fits, so a row of context stays: a 200 pixel view with 20 pixel rows pages
    // by 9. Very low views still move by 1.
    const int page = std::max(1, viewportHeight() / lineStep() - 1);
    const bool none = row < 0;
    int target = -1;
    switch (sym) {
    case SDLK_UP: target = none ? 0 : row - 1; break;
    case SDLK_DOWN: target = none ? 0 : row + 1; break;
    case SDLK_PAGEUP: target = none ? 0 : row - page; break;
    case SDLK_PAGEDOWN: target = none ? 0 : row + page; break;
    case SDLK_HOME: target = 0; break;
    case SDLK_END: target = count - 1; break;
    default: return -1;
    }
    // Clamping keeps the key handled at the ends: Up on row 0 returns 0, and 95 + 9 among 100 rows
    // returns 99.
    return std::max(0, std::min(target, count - 1));
}

void GuiItemView::drawRowCue(SDL_Renderer* renderer, const SDL_Rect& row, SDL_Color colour) const
{
    if (showsFocusCue())
        GuiDrawFocusCue(renderer, SDL_Rect{row.x + 1, row.y, row.w - 2, row.h}, colour);
}

void GuiItemView::scrollToTop()
{
    mScrollY = 0;
    relayout();
    invalidate();
}

void GuiItemView::relayout()
{
    const int T = GuiCurrentMetrics().scrollBar;
    mLineHeight = lineHeightOf(mFont);
    const int vpW = mWidth, vpH = mHeight - topInset();
    const int contentW = contentWidth(), contentH = contentHeight();
    // Both bars from first guesses, in one step.
    const bool needV = vpH - (vpW < contentW ? T : 0) < contentH;
    // Each bar takes space from the other direction. In a 100 x 100 view with 16 pixel bars,
    // content of 90 x 120 needs the vertical bar; that leaves 84 < 90, so the horizontal one
    // appears too.
    const bool needH = vpW - (vpH < contentH ? T : 0) < contentW;
    const int effW = needV ? vpW - T : vpW;
    const int effH = needH ? vpH - T : vpH;
    mVScroll.visible = needV;
    mHScroll.visible = needH;
    // A hidden bar must drop its drag, or dragScrollBars() would go on taking mouse motion for it.
    if (!needV)
        mVScroll.endDrag();
    if (!needH)
        mHScroll.endDrag();
    // With 120 pixels of content and 84 in view the largest offset is 36; content that fits forces
    // 0. The bars are laid out after this so that the thumbs match the clamped offsets.
    mScrollY = std::max(0, std::min(mScrollY, std::max(0, contentH - effH)));
    mScrollX = std::max(0, std::min(mScrollX, std::max(0, contentW - effW)));
    const int top = mY + topInset();
    if (needV)
        mVScroll.layout(mX + effW, top, T, effH, contentH, effH, mScrollY, -1);
    if (needH)
        mHScroll.layout(mX, top + effH, effW, T, contentW, effW, mScrollX, -1);
}

bool GuiItemView::pressScrollBars(int mx, int my)
{
    // Thumb before track, so that a press on the thumb drags instead of paging.
    if (mVScroll.visible && mVScroll.hitTestThumb(mx, my)) {
        mVScroll.beginDrag(my);
        return true;
    }
    if (mVScroll.visible && mVScroll.hitTestTrack(mx, my)) {
        // A page is the track length less one row, which keeps one row in view across the jump.
        const int step = std::max(1, mVScroll.trackRect().h - mLineHeight);
        mScrollY = mVScroll.pageClick(my, mScrollY, step);
        relayout();
        invalidate();
        return true;
    }
    if (mHScroll.visible && mHScroll.hitTestThumb(mx, my)) {
        mHScroll.beginDrag(mx);
        return true;
    }
    if (mHScroll.visible && mHScroll.hitTestTrack(mx, my)) {
        const int step = std::max(1, mHScroll.trackRect().w - H_PAGE_MARGIN);
        mScrollX = mHScroll.pageClick(mx, mScrollX, step);
        relayout();
        invalidate();
        return true;
    }
    return false;
}

bool GuiItemView::dragScrollBars(int mx, int my)
{
    if (!mVScroll.isDragging() && !mHScroll.isDragging())
        return false;
    if (mVScroll.isDragging())
        mScrollY = mVScroll.dragTo(my, contentHeight(), mVScroll.trackRect().h, -1);
    if (mHScroll.isDragging())
        mScrollX = mHScroll.dragTo(mx, contentWidth(), mHScroll.trackRect().w, -1);
    relayout();
    invalidate();
    return true;
}

void GuiItemView::endScrollDrags()
{
    mVScroll.endDrag();
    mHScroll.endDrag();
}

void GuiItemView::wheel(const SDL_MouseWheelEvent& w)
{
    const int step = mLineHeight < 1 ? 16 : mLineHeight;
    // Widened to long long because notches times step could overflow an int; relayout() then
    // clamps to the content. At 20 pixels a row, y = -3 scrolls 60 down.
    if (w.y != 0)
        mScrollY = GuiClampToInt(static_cast<long long>(mScrollY) - static_cast<long long>(w.y) * step);
    // With Shift held a vertical notch also scrolls sideways.
    if (w.x != 0 || shiftHeld()) {
        const int amount = w.x != 0 ? w.x : w.y;
        mScrollX = GuiClampToInt(static_cast<long long>(mScrollX) - static_cast<long long>(amount) * H_WHEEL_STEP);
    }
    relayout();
    invalidate();
}

int GuiItemView::hitRow(int x, int y, int rowCount) const
{
    const SDL_Rect area = rowsArea();
    const SDL_Point p{x, y};
    if (!SDL_PointInRect(&p, &area))
        return -1;
    // 50 pixels below the top with 30 scrolled off and 20 pixel rows is 80 / 20 = row 4.
    // lineStep() is at least 1, so the division holds for any line height.
    const int row = (y - area.y + mScrollY) / lineStep();
    return row < 0 || row >= rowCount ? -1 : row;
}

void GuiItemView::scrollRowIntoView(int row)
{
    const int viewH = viewportHeight();
    if (row < 0 || viewH <= 0)
        return;
    // Moves no further than needed: a row above the view goes to its top, one below to its bottom.
    // Row 10 of 20 pixel rows in a 100 pixel view scrolls to 200 + 20 - 100 = 120.
    const long long top = static_cast<long long>(row) * mLineHeight;
    if (top < mScrollY)
        mScrollY = GuiClampToInt(top);
    else if (top + mLineHeight > static_cast<long long>(mScrollY) + viewH)
        mScrollY = GuiClampToInt(top + mLineHeight - viewH);
    relayout();
    invalidate();
}

void GuiItemView::renderScrollBars(SDL_Renderer* renderer) const
{
    GuiScrollBar::renderPair(renderer, mVScroll, mHScroll, GuiCurrentMetrics().scrollBar);
}
