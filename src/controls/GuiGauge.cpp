#include "controls/GuiGauge.h"

#include <cmath>
#include <cstdio>

#include "core/GuiStyle.h"

GuiGauge::GuiGauge(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background, SDL_Color fill,
                   SDL_Color border, TTF_Font* font, GuiGaugeOrientation orientation)
    : GuiObject(parent, id, x, y, w, h, background), GuiValueRange(0, 100, 0), mBackgroundColor(background),
      mFillColor(fill), mBorderColor(border), mShowText(true), mOrientation(orientation), mFont(font)
{
}

void GuiGauge::setProgress(double percent)
{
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
        const int h = int((mHeight - 2) * f);
        return SDL_Rect{mX + 1, mY + mHeight - h - 1, mWidth - 2, h};
    }
    return SDL_Rect{mX + 1, mY + 1, int(f * (mWidth - 2)), mHeight - 2};
}

void GuiGauge::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    GuiDrawFramedRect(renderer, rect(), mBackgroundColor, mBorderColor);
    const SDL_Rect fill = fillRect();
    if (fill.w > 0 && fill.h > 0)
        GuiFillRect(renderer, fill, mFillColor);
    if (!mShowText || !mFont)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", getProgressPercent());
    mTexts.draw(renderer, mFont, text, GuiPalette::kBlack, [this](int w, int h) {
        return SDL_Point{mX + (mWidth - w) / 2, mY + (mHeight - h) / 2};
    });
    mTexts.endDraw();
}
