#pragma once
// Colours as text: "#RRGGBBAA" out, "#RRGGBB" or "#RRGGBBAA" in.
#include <SDL.h>

#include <string>

// "#RRGGBBAA", upper case.
std::string ColorToHex(SDL_Color c);
// An optional '#', then 6 or 8 hex digits; with 6 the alpha of `out` stays.
// Anything else leaves `out` as it was.
bool ParseHexColor(const std::string& text, SDL_Color& out);
