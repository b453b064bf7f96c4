#include "controls/GuiRadioButton.h"

#include "controls/GuiTextDraw.h"

namespace {
// Every point within radius r of the centre, point by point.
void fillDisc(SDL_Renderer* r, int cx, int cy, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius)
                SDL_RenderDrawPoint(r, cx + dx, cy + dy);
}
}  // namespace

GuiRadioButton::GuiRadioButton(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color,
                               std::string label, TTF_Font* font, int flags)
    : GuiButton(parent, id, x, y, w, h, color, std::move(label), font, flags | GUI_BUTTON_FLAG_TOGGLE)
{
}

void GuiRadioButton::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    const int cx = mX + 8, cy = mY + 8;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    fillDisc(renderer, cx, cy, 8);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    fillDisc(renderer, cx, cy, 7);
    if (mIsPressed) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        fillDisc(renderer, cx, cy, 4);
    }
    GuiDrawBlackText(renderer, mFont, mLabel,
                     [this](int, int h) { return SDL_Point{mX + 24, mY + (16 - h) / 2}; });
}
