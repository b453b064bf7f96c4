/*
 * Converts colours to and from hex digits, two per channel in the order r, g, b, a, and writes the
 * caller's colour only once the whole text has parsed.
 */
#include "core/GuiColorText.h"

#include <cstdio>

namespace {
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::string ColorToHex(SDL_Color c)
{
    // Nine characters and the terminating null.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

bool ParseHexColor(const std::string& text, SDL_Color& out)
{
    const size_t start = (!text.empty() && text[0] == '#') ? 1 : 0;
    // Cannot wrap below zero: start is 1 only when there is a first character.
    const size_t digits = text.size() - start;
    if (digits != 6 && digits != 8)
        return false;
    Uint8 parts[4] = {out.r, out.g, out.b, out.a};
    for (size_t i = 0; i < digits / 2; ++i) {
        const int hi = hexDigit(text[start + 2 * i]), lo = hexDigit(text[start + 2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // "8F" gives 8 * 16 + 15 = 143.
        parts[i] = Uint8(hi * 16 + lo);
    }
    out = SDL_Color{parts[0], parts[1], parts[2], parts[3]};
    return true;
}
