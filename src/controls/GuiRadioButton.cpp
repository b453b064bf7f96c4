/*
 * Draws a radio mark with its caption and turns keys into selection, using GuiButton's toggle
 * state for the dot. Space, the mnemonic and the arrows go through select(), which calls flip()
 * only on an unpressed button. The button group supplies the neighbour for the arrows and the one
 * member that takes focus.
 */
#include "controls/GuiRadioButton.h"

#include "core/GuiStyle.h"
#include "core/GuiWindow.h"

GuiRadioButton::GuiRadioButton(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color,
                               std::string label, TTF_Font* font, int flags)
    : GuiButton(parent, id, x, y, w, h, color, std::move(label), font, flags | GUI_BUTTON_FLAG_TOGGLE)
{
}

// The box and the caption beside it, wherever they reach.
SDL_Rect GuiRadioButton::drawnBounds() const
{
    // These offsets repeat those in render(): mark at the top left, caption 24 pixels in and
    // centred on a height of 16. Change both together, or parts may be left undrawn.
    const SDL_Point text = captionSize();
    return unite(unite(rect(), SDL_Rect{mX, mY, 17, 17}), SDL_Rect{mX + 24, mY + (16 - text.y) / 2, text.x, text.y});
}

void GuiRadioButton::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    GuiDrawRadioMark(renderer, mX + 8, mY + 8, mIsPressed);
    drawCaption(renderer, [this](int, int h) { return SDL_Point{mX + 24, mY + (16 - h) / 2}; });
    if (showsFocusCue()) {
        const SDL_Point text = captionSize();
        GuiDrawFocusCue(renderer, SDL_Rect{mX + 23, mY + (16 - text.y) / 2, text.x + 1, text.y});
    }
}

bool GuiRadioButton::acceptsFocus() const
{
    // A button without a group takes focus by itself.
    return !mGroup || mGroup->focusStop() == this;
}

void GuiRadioButton::select()
{
    // A second Space must not switch the button off again.
    if (!mIsPressed)
        flip();
}

static int arrowStep(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_DOWN:
    case SDLK_RIGHT:
        return 1;
    case SDLK_UP:
    case SDLK_LEFT:
        return -1;
    default:
        return 0;
    }
}

bool GuiRadioButton::onKeyDown(const SDL_KeyboardEvent& e, GuiEvent&)
{
    const SDL_Keysym& key = e.keysym;
    if (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))
        return false;
    if (key.sym == SDLK_SPACE) {
        select();
        return true;
    }
    const int step = arrowStep(key.sym);
    // The neighbour may be absent or another kind of button; the key then counts as not handled.
    auto* next = step && mGroup ? dynamic_cast<GuiRadioButton*>(mGroup->neighbour(this, step)) : nullptr;
    if (!next)
        return false;
    // Selected before it gets focus, because acceptsFocus() admits only the group's focus stop,
    // which is the selected button.
    next->select();
    if (mOwner)
        mOwner->focusControl(next);
    return true;
}
