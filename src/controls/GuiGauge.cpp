/*
 * Draws a framed bar filled in proportion to the range's fraction, with an optional centred
 * percentage. render() records where it drew the fill and the text, and valueRangeChanged()
 * compares those places with the new ones to invalidate just what moved. Setters that alter the
 * look invalidate the gauge as a whole.
 */
#include "controls/GuiGauge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/GuiStyle.h"

GuiGauge::GuiGauge(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background, SDL_Color fill,
                   SDL_Color border, TTF_Font* font, GuiGaugeOrientation orientation)
    : GuiObject(parent, id, x, y, w, h, background), GuiValueRange(0, 100, 0), mBackgroundColor(background),
      mFillColor(fill), mBorderColor(border), mShowText(true), mOrientation(orientation), mFont(font)
{
}

void GuiGauge::setProgress(double percent)
{
    // NaN would pass both comparisons of the clamp in fillRect() and reach its conversion to int.
    if (std::isnan(percent))
        return;
    setFraction(percent / 100);
}

void GuiGauge::setShowText(bool show)
{
    mShowText = show;
    invalidate();
}

void GuiGauge::setOrientation(GuiGaugeOrientation orientation)
{
    mOrientation = orientation;
    invalidate();
}

void GuiGauge::setColors(SDL_Color background, SDL_Color fill, SDL_Color border)
{
    mBackgroundColor = background;
    mFillColor = fill;
    mBorderColor = border;
    invalidate();
}

void GuiGauge::setFont(TTF_Font* font)
{
    mFont = font;
    invalidate();
}

// The filled part inside the one-pixel border; a vertical gauge grows upward.
SDL_Rect GuiGauge::fillRect() const
{
    double f = getFraction();
    f = f < 0 ? 0 : (f > 1 ? 1 : f);
    if (mOrientation == GUI_GAUGE_VERTICAL) {
        // With mHeight 102 and f 0.25, h is 25 and the fill starts at mY + 76, ending just above
        // the bottom border row.
        const int h = int((mHeight - 2) * f);
        return SDL_Rect{mX + 1, mY + mHeight - h - 1, mWidth - 2, h};
    }
    return SDL_Rect{mX + 1, mY + 1, int(f * (mWidth - 2)), mHeight - 2};
}

// Formatted once per value: a frame asks for it once per area the gauge draws.
const std::string& GuiGauge::percentText() const
{
    const double percent = getProgressPercent();
    // The empty test covers the first call, when mPercentShown is already 0 and would match a
    // value of 0.
    if (mPercentText.empty() || percent != mPercentShown) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f%%", percent);
        mPercentText = text;
        mPercentShown = percent;
    }
    return mPercentText;
}

// Where the percentage is drawn, centred; empty when none is shown.
SDL_Rect GuiGauge::textRect(const std::string& text) const
{
    if (!mShowText || !mFont)
        return SDL_Rect{0, 0, 0, 0};
    const SDL_Point size = mTextSizes.of(mFont, text);
    return SDL_Rect{mX + (mWidth - size.x) / 2, mY + (mHeight - size.y) / 2, size.x, size.y};
}

namespace {
// The strip between two fills that share their start edge; otherwise both.
SDL_Rect fillChange(const SDL_Rect& a, const SDL_Rect& b)
{
    // Widths 30 and 50 give a strip 20 wide starting at a.x + 30.
    if (a.x == b.x && a.y == b.y && a.h == b.h)
        return SDL_Rect{a.x + std::min(a.w, b.w), a.y, std::abs(a.w - b.w), a.h};
    // Vertical fills share their bottom edge, so the strip begins at the higher top.
    if (a.x == b.x && a.w == b.w && a.y + a.h == b.y + b.h)
        return SDL_Rect{a.x, std::min(a.y, b.y), a.w, std::abs(a.h - b.h)};
    return GuiObject::unite(a, b);
}
}  // namespace

void GuiGauge::valueRangeChanged()
{
    // Before the first drawing, or after a size change, the recorded rectangles are no basis for a
    // partial redraw.
    if (mDrawnSize.x != mWidth || mDrawnSize.y != mHeight || mDrawnSize.x == 0) {
        invalidate();
        return;
    }
    const SDL_Rect fill = fillChange(absolute(mDrawnFill), fillRect());
    if (fill.w > 0 && fill.h > 0)
        invalidateArea(fill);
    // Old and new text are united because going from 100% to 5% must also erase the wider text.
    const SDL_Rect text = unite(absolute(mDrawnText), textRect(percentText()));
    if (text.w > 0 && text.h > 0)
        invalidateArea(text);
}

void GuiGauge::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    GuiDrawFramedRect(renderer, rect(), mBackgroundColor, mBorderColor);
    const SDL_Rect fill = fillRect();
    if (fill.w > 0 && fill.h > 0)
        GuiFillRect(renderer, fill, mFillColor);
    const std::string& text = percentText();
    // Stored relative to the corner, so the record still holds after the gauge moves.
    mDrawnFill = relative(fill);
    mDrawnText = relative(textRect(text));
    mDrawnSize = SDL_Point{mWidth, mHeight};
    if (!mShowText || !mFont)
        return;
    mTexts.draw(renderer, mFont, text, GuiPalette::kText, [this](int w, int h) {
        return SDL_Point{mX + (mWidth - w) / 2, mY + (mHeight - h) / 2};
    });
    mTexts.endDraw();
}
