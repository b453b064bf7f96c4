#include "core/GuiPrimarySelection.h"

#include <SDL.h>

void GuiSetPrimarySelection(const std::string& text)
{
#if SDL_VERSION_ATLEAST(2, 26, 0)
    if (!text.empty())
        SDL_SetPrimarySelectionText(text.c_str());
#else
    (void)text;
#endif
}

std::string GuiPrimarySelection()
{
#if SDL_VERSION_ATLEAST(2, 26, 0)
    char* text = SDL_GetPrimarySelectionText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
#else
    return std::string();
#endif
}
