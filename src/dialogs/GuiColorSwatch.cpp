#include "dialogs/GuiColorSwatch.h"

#include "core/GuiStyle.h"
#include "core/GuiWindow.h"

GuiColorSwatch::GuiColorSwatch(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color)
    : GuiObject(parent, id, x, y, w, h, color)
{
}

void GuiColorSwatch::render(SDL_Renderer* renderer)
{
    GuiObject::render(renderer);
    if (renderer)
        GuiDrawOutline(renderer, rect(), GuiPalette::kControlOutline);
}

void GuiColorSwatch::handleEvent(GuiEvent& ge)
{
    if (ge.type != GE_RawSDL || !ge.raw)
        return;
    const SDL_Event& e = *ge.raw;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        mPressed = true;
    } else if (e.type == SDL_MOUSEBUTTONUP) {
        const bool clicked = mPressed && containsPoint(e.button.x, e.button.y);
        mPressed = false;
        if (clicked && mOwner)
            mOwner->dispatchCommand(GUI_CMD_BUTTON, mId, 0, this);
    }
}
