#include "controls/GuiRadioButton.h"

#include "core/GuiStyle.h"

GuiRadioButton::GuiRadioButton(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color,
                               std::string label, TTF_Font* font, int flags)
    : GuiButton(parent, id, x, y, w, h, color, std::move(label), font, flags | GUI_BUTTON_FLAG_TOGGLE)
{
}

// The box and the caption beside it, wherever they reach.
SDL_Rect GuiRadioButton::drawnBounds() const
{
    const SDL_Point text = captionSize();
    return unite(unite(rect(), SDL_Rect{mX, mY, 17, 17}), SDL_Rect{mX + 24, mY + (16 - text.y) / 2, text.x, text.y});
}

void GuiRadioButton::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    GuiDrawRadioMark(renderer, mX + 8, mY + 8, mIsPressed);
    GuiDrawBlackText(renderer, mFont, mLabel,
                     [this](int, int h) { return SDL_Point{mX + 24, mY + (16 - h) / 2}; });
}
