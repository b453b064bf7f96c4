#pragma once
// Draws one line of text blended in opaque black; shared by the labels and
// the button family. The texture goes to texture retirement.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "core/GuiEngine.h"

// place(w, h) returns the top-left corner for a text of that size.
// Returns false when nothing was drawn (empty text, no font, render error).
template <class Place>
bool GuiDrawBlackText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, Place place)
{
    if (!renderer || !font || text.empty())
        return false;
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{0, 0, 0, 255});
    if (!surf)
        return false;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surf);
    if (tex) {
        SDL_Point at = place(surf->w, surf->h);
        SDL_Rect dst{at.x, at.y, surf->w, surf->h};
        SDL_RenderCopy(renderer, tex, nullptr, &dst);
        EnqueueTextureForDestruction(renderer, tex);
    }
    SDL_FreeSurface(surf);
    return tex != nullptr;
}
