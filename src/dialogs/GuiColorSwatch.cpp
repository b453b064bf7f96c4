/*
 * Draws the base object with an outline on top, and turns a press followed by a release inside it
 * into a button command for the owner.
 */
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

void GuiColorSwatch::onMouseDown(const SDL_MouseButtonEvent&, GuiEvent&)
{
    mPressed = true;
}

void GuiColorSwatch::onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent&)
{
    const bool clicked = mPressed && containsPoint(e.x, e.y);
    // Cleared before the command goes out, so a release outside also ends the press.
    mPressed = false;
    if (clicked && mOwner)
        mOwner->dispatchCommand(GUI_CMD_BUTTON, mId, 0, this);
}
