#include "controls/GuiRadioButton.h"

#include "core/GuiStyle.h"

GuiRadioButton::GuiRadioButton(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color,
                               std::string label, TTF_Font* font, int flags)
    : GuiButton(parent, id, x, y, w, h, color, std::move(label), font, flags | GUI_BUTTON_FLAG_TOGGLE)
{
}

void GuiRadioButton::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    GuiDrawRadioMark(renderer, mX + 8, mY + 8, mIsPressed);
    GuiDrawBlackText(renderer, mFont, mLabel,
                     [this](int, int h) { return SDL_Point{mX + 24, mY + (16 - h) / 2}; });
}
