/*
 * A toggle button drawn as a check mark with its caption to the right. Mouse press and Space both
 * go through flip(), and render() reads the resulting mIsPressed.
 */
#include "controls/GuiCheckBox.h"

#include "core/GuiStyle.h"

GuiCheckBox::GuiCheckBox(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color,
                         std::string label, TTF_Font* font, int flags)
    : GuiButton(parent, id, x, y, w, h, color, std::move(label), font, flags | GUI_BUTTON_FLAG_TOGGLE)
{
}

// The box and the caption beside it, wherever they reach.
SDL_Rect GuiCheckBox::drawnBounds() const
{
    const SDL_Point text = captionSize();
    return unite(unite(rect(), SDL_Rect{mX, mY, 16, 16}), SDL_Rect{mX + 25, mY, text.x, text.y});
}

bool GuiCheckBox::onKeyDown(const SDL_KeyboardEvent& e, GuiEvent&)
{
    const SDL_Keysym& key = e.keysym;
    if (key.sym != SDLK_SPACE || (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)))
        return false;
    // Auto-repeat is swallowed without toggling, so a held key flips once.
    if (!e.repeat)
        flip();
    return true;
}

void GuiCheckBox::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    const int x = mX, y = mY;
    GuiDrawCheckMark(renderer, x, y, mIsPressed);
    drawCaption(renderer, [x, y](int, int) { return SDL_Point{x + 25, y}; });
    if (showsFocusCue()) {
        const SDL_Point text = captionSize();
        // The cue ends at x + 25 + text.x, the right edge drawnBounds() gives the caption.
        GuiDrawFocusCue(renderer, SDL_Rect{x + 24, y, text.x + 1, text.y});
    }
}
