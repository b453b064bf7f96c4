/*
 * Reads pixels from a renderer or a PNG into RGBA32 surfaces and measures how far two of them lie
 * apart. capture and load hand ownership to the caller through GuiSurfacePtr; compare and
 * diffPicture read the surfaces they are given as four bytes per pixel, so both must be RGBA32 and
 * non-null. Their per-pixel rule is the same, once as numbers and once as a picture that save can
 * write.
 */
#include "screenplay/GuiPictureCheck.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

static GuiSurfacePtr asRgba(SDL_Surface* picture)
{
    return GuiSurfacePtr(picture ? SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
}

GuiSurfacePtr GuiPictureCheck::capture(SDL_Renderer* renderer, const SDL_Rect& area)
{
    if (!renderer || area.w <= 0 || area.h <= 0)
        return nullptr;
    GuiSurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!picture)
        return nullptr;
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, picture->pixels, picture->pitch) != 0)
        return nullptr;
    return picture;
}

static const Uint8* pixelAt(SDL_Surface* s, int x, int y)
{
    // Rows lie pitch bytes apart, which may be more than w * 4.
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

static int channelDifference(const Uint8* a, const Uint8* b)
{
    int largest = 0;
    for (int c = 0; c < 4; ++c)
        largest = std::max(largest, std::abs((int)a[c] - (int)b[c]));
    return largest;
}

GuiPictureCheck::Result GuiPictureCheck::compare(SDL_Surface* actual, SDL_Surface* expected, int tolerance)
{
    Result result;
    result.sameSize = actual->w == expected->w && actual->h == expected->h;
    if (!result.sameSize) {
        // Nothing is compared here: the whole actual picture counts as differing.
        result.differing = actual->w * actual->h;
        result.largest = 255;
        return result;
    }
    for (int y = 0; y < actual->h; ++y)
        for (int x = 0; x < actual->w; ++x) {
            // With 20 against 25 in one channel and the others equal, d is 5: counted at tolerance
            // 4, not at 5.
            const int d = channelDifference(pixelAt(actual, x, y), pixelAt(expected, x, y));
            result.largest = std::max(result.largest, d);
            result.differing += d > tolerance;
        }
    return result;
}

GuiSurfacePtr GuiPictureCheck::diffPicture(SDL_Surface* actual, SDL_Surface* expected, int tolerance)
{
    GuiSurfacePtr diff(SDL_CreateRGBSurfaceWithFormat(0, actual->w, actual->h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!diff)
        return nullptr;
    for (int y = 0; y < actual->h; ++y)
        for (int x = 0; x < actual->w; ++x) {
            Uint8* out = static_cast<Uint8*>(diff->pixels) + y * diff->pitch + x * 4;
            const bool inside = x < expected->w && y < expected->h;
            const Uint8* a = pixelAt(actual, x, y);
            // The bounds test comes first, or pixelAt would read outside the smaller expected
            // picture.
            if (!inside || channelDifference(a, pixelAt(expected, x, y)) > tolerance) {
                out[0] = 255, out[1] = 0, out[2] = 0, out[3] = 255;
                continue;
            }
            // Faded towards white, so the red stands out.
            const Uint8* e = pixelAt(expected, x, y);
            // The weights add up to 10, so grey stays within 0..255 and the result runs from 192
            // (black) to 255 (white).
            const int grey = (e[0] * 3 + e[1] * 6 + e[2]) / 10;
            out[0] = out[1] = out[2] = (Uint8)(192 + grey / 4);
            out[3] = 255;
        }
    return diff;
}

GuiSurfacePtr GuiPictureCheck::load(const std::string& path)
{
    GuiSurfacePtr file(IMG_Load(path.c_str()));
    return asRgba(file.get());
}

bool GuiPictureCheck::save(SDL_Surface* picture, const std::string& path)
{
    return picture && IMG_SavePNG(picture, path.c_str()) == 0;
}
