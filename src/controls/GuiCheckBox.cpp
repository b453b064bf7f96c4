#include "controls/GuiCheckBox.h"

#include "controls/GuiTextDraw.h"

GuiCheckBox::GuiCheckBox(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color,
                         std::string label, TTF_Font* font, int flags)
    : GuiButton(parent, id, x, y, w, h, color, std::move(label), font, flags | GUI_BUTTON_FLAG_TOGGLE)
{
}

void GuiCheckBox::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    const int x = mX, y = mY;
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_Rect inside{x + 2, y + 2, 12, 12};
    SDL_RenderFillRect(renderer, &inside);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_Rect outer{x, y, 16, 16}, inner{x + 1, y + 1, 14, 14};
    SDL_RenderDrawRect(renderer, &outer);
    SDL_RenderDrawRect(renderer, &inner);
    if (mIsPressed) {
        for (int o = -1; o <= 1; ++o) {
            SDL_RenderDrawLine(renderer, x + 1, y + 1 + o, x + 14, y + 14 + o);
            SDL_RenderDrawLine(renderer, x + 1, y + 14 - o, x + 14, y + 1 - o);
        }
    }
    GuiDrawBlackText(renderer, mFont, mLabel, [x, y](int, int) { return SDL_Point{x + 25, y}; });
}
