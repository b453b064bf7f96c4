#include "core/GuiPrimarySelection.h"

#include <SDL.h>

#include <cstring>

// Only a desktop display has a primary selection; without one SDL 2.26
// keeps its own copy, which it never frees.
static bool displayHasPrimarySelection()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

void GuiSetPrimarySelection(const std::string& text)
{
#if SDL_VERSION_ATLEAST(2, 26, 0)
    if (!text.empty() && displayHasPrimarySelection())
        SDL_SetPrimarySelectionText(text.c_str());
#else
    (void)text;
#endif
}

std::string GuiPrimarySelection()
{
#if SDL_VERSION_ATLEAST(2, 26, 0)
    if (!displayHasPrimarySelection())
        return std::string();
    char* text = SDL_GetPrimarySelectionText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
#else
    return std::string();
#endif
}
