#pragma once
// A progress bar, horizontal or growing upward, with an optional
// percentage text; it only shows its value.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "controls/GuiValueRange.h"
#include "core/GuiObject.h"
#include "core/GuiStyle.h"
#include "core/GuiTextCache.h"

enum GuiGaugeOrientation { GUI_GAUGE_HORIZONTAL = 0, GUI_GAUGE_VERTICAL = 1 };

class GuiGauge : public GuiObject, public GuiValueRange {
public:
    SDL_Color mBackgroundColor;
    SDL_Color mFillColor;
    SDL_Color mBorderColor;
    bool mShowText;
    GuiGaugeOrientation mOrientation;
    TTF_Font* mFont;  // not owned; no text without it

    GuiGauge(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background, SDL_Color fill,
             SDL_Color border, TTF_Font* font, GuiGaugeOrientation orientation);

    const char* className() const override { return "GuiGauge"; }
    void render(SDL_Renderer* renderer) override;
    void refreshLayout() override {}
    bool wantsRenderCache() const override { return true; }
    // Its background covers it whole: nothing need be filled beneath.
    bool isOpaque() const override { return GuiResolveColor(mBackgroundColor).a == 255; }
    bool getValueText(std::string& out) const override { return formatValueText(out); }
    bool setValueText(const std::string& text) override { return parseValueText(text); }

    // percent is clamped to 0 ... 100; NaN is ignored.
    void setProgress(double percent);
    double getProgressPercent() const { return getFraction() * 100; }
    void setShowText(bool show);
    void setOrientation(GuiGaugeOrientation orientation);
    void setColors(SDL_Color background, SDL_Color fill, SDL_Color border);
    void setFont(TTF_Font* font);

protected:
    // Only the part of the fill that moved and the percentage are redrawn.
    void valueRangeChanged() override;

private:
    GuiTextCache mTexts;  // the percentages shown so far (at most 101)
    mutable GuiTextExtents mTextSizes;
    // The fill and the text as last drawn, relative to the gauge's corner,
    // and the size it had then (0 x 0 before the first drawing).
    SDL_Rect mDrawnFill{0, 0, 0, 0};
    SDL_Rect mDrawnText{0, 0, 0, 0};
    SDL_Point mDrawnSize{0, 0};

    SDL_Rect fillRect() const;
    mutable std::string mPercentText;  // the percentage of mPercentShown
    mutable double mPercentShown = 0;
    const std::string& percentText() const;
    SDL_Rect textRect(const std::string& text) const;
    SDL_Rect relative(const SDL_Rect& r) const { return SDL_Rect{r.x - mX, r.y - mY, r.w, r.h}; }
    SDL_Rect absolute(const SDL_Rect& r) const { return SDL_Rect{r.x + mX, r.y + mY, r.w, r.h}; }
};
