#pragma once
// Common ground of the row-based item views (list, tree list): line height
// from the font, the two scroll bars shown only when needed, paging, thumb
// drags, the wheel, row hit tests and scrolling a row into view. A subclass
// says how large its content is and where its rows area lies.
#include <SDL.h>
#include <SDL_ttf.h>

#include <initializer_list>

#include "core/GuiObject.h"
#include "core/GuiTextCache.h"
#include "layout/GuiScrollBar.h"

// Draws without blending while it lives, when all colours are opaque: the
// result is the same, and the software renderer fills many times faster.
class GuiOpaqueDrawing {
public:
    GuiOpaqueDrawing(SDL_Renderer* renderer, std::initializer_list<SDL_Color> colours);
    ~GuiOpaqueDrawing();
    GuiOpaqueDrawing(const GuiOpaqueDrawing&) = delete;
    GuiOpaqueDrawing& operator=(const GuiOpaqueDrawing&) = delete;

private:
    SDL_Renderer* mRenderer = nullptr;
    SDL_BlendMode mPrevious = SDL_BLENDMODE_NONE;
};

class GuiItemView : public GuiObject {
public:
    static constexpr int SCROLLBAR_THICKNESS = kGuiLightMetrics.scrollBar;  // the light theme's
    static constexpr int H_WHEEL_STEP = 40;  // pixels per horizontal wheel notch
    static constexpr int H_PAGE_MARGIN = 40; // a horizontal page keeps this much in view

    TTF_Font* mFont;  // not owned
    int mLineHeight;
    int mScrollX, mScrollY;
    GuiScrollBar mVScroll, mHScroll;
    int mSelectedIndex;  // -1 for none

    GuiItemView(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, TTF_Font* font);

    // Row height for a font: line skip + 4, else height + 4, else 24; 20 without a font.
    static int lineHeightOf(TTF_Font* font);

    bool wantsRenderCache() const override { return true; }
    bool wantsMouseWheel() const override { return true; }
    void refreshLayout() override { relayout(); }

    void scrollToTop();
    int getScrollX() const { return mScrollX; }
    int getScrollY() const { return mScrollY; }
    bool isVScrollVisible() const { return mVScroll.visible; }
    bool isHScrollVisible() const { return mHScroll.visible; }
    SDL_Rect getVScrollThumbRect() const { return mVScroll.thumbRect(); }
    SDL_Rect getHScrollThumbRect() const { return mHScroll.thumbRect(); }
    int getLineHeight() const { return mLineHeight; }
    bool acceptsFocus() const override { return true; }

protected:
    // Widest content and total content height in pixels.
    virtual int contentWidth() const = 0;
    virtual int contentHeight() const = 0;
    // Height above the rows area that scrolls only horizontally (a header).
    virtual int topInset() const { return 0; }

    // Selects index, or nothing when it lies outside 0 ... count - 1; true for a selection.
    bool storeSelection(int index, int count);
    // Recomputes the line height, decides both bars from first guesses,
    // clamps the scroll offsets and lays the visible bars out.
    void relayout();
    int viewportWidth() const { return mWidth - (mVScroll.visible ? GuiCurrentMetrics().scrollBar : 0); }
    int viewportHeight() const { return mHeight - topInset() - (mHScroll.visible ? GuiCurrentMetrics().scrollBar : 0); }
    SDL_Rect rowsArea() const { return SDL_Rect{mX, mY + topInset(), viewportWidth(), viewportHeight()}; }

    // A press on a thumb starts its drag, one on a track pages; true when a bar took it.
    bool pressScrollBars(int mx, int my);
    // Follows a thumb drag; true when a bar was being dragged.
    bool dragScrollBars(int mx, int my);
    void endScrollDrags();
    void wheel(const SDL_MouseWheelEvent& w);
    // The row under a window point in the rows area (not on a bar), or -1.
    int hitRow(int x, int y, int rowCount) const;
    // Scrolls so that the row is wholly in view; relays out and invalidates.
    void scrollRowIntoView(int row);
    // The row Up, Down, Page Up, Page Down, Home or End leads to from `row`
    // (-1: none yet) among `count` rows; -1 for other keys or no rows.
    int rowAfterKey(SDL_Keycode sym, int row, int count) const;
    // The selected row's keyboard focus cue, inside the row.
    void drawRowCue(SDL_Renderer* renderer, const SDL_Rect& row, SDL_Color colour) const;
    // First and last row index that touch the viewport (last may pass the end).
    int firstVisibleRow() const { return mScrollY / lineStep(); }
    int lastVisibleRow() const { return (mScrollY + viewportHeight()) / lineStep(); }
    int firstRowTop() const { return mY + topInset() - mScrollY % lineStep(); }
    void renderScrollBars(SDL_Renderer* renderer) const;

    GuiTextCache mTextCache;  // the texts of the rows drawn last

private:
    int lineStep() const { return mLineHeight > 0 ? mLineHeight : 1; }
};
