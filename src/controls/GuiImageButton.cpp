/*
 * Draws a button frame with a picture fitted inside it, starting with the built-in PNG that the
 * constructor loads.
 */
#include "controls/GuiImageButton.h"

#include <SDL_image.h>

#include "default_button.h"

GuiImageButton::GuiImageButton(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color,
                               SDL_Renderer* renderer, int flags)
    : GuiButton(parent, id, x, y, w, h, color, std::string(), nullptr, flags)
{
    loadDefaultPicture(renderer);
}

void GuiImageButton::loadDefaultPicture(SDL_Renderer* renderer)
{
    SDL_RWops* rw = SDL_RWFromConstMem(default_button_png, int(default_button_png_size));
    // The 1 makes SDL_image close rw, even when decoding fails.
    SDL_Surface* surface = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    adoptSurface(renderer, surface);
    if (surface)
        SDL_FreeSurface(surface);
}

void GuiImageButton::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    renderFrame(renderer);
    // The picture keeps 4 pixels clear on each side and drops one pixel while pressed.
    drawFitted(renderer, mX + 4, mY + 4 + (mIsPressed ? 1 : 0), mWidth - 8, mHeight - 8);
}
