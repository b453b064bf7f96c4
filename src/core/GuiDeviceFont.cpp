/*
 * Keeps one twin per noted font, opened on first use at a scale other than 1 and replaced when
 * another scale is asked for. GuiNoteFontSize must have recorded a font before GuiDeviceFont can
 * open its twin. The default face has a single twin of its own. All twins are file-wide state that
 * GuiCloseDeviceFonts releases.
 */
#include "core/GuiDeviceFont.h"

#include <cmath>
#include <unordered_map>

#include "core/GuiEngine.h"
#include "core/GuiScale.h"

namespace {
struct Twin {
    int pixelSize = 0;
    int height = 0;  // tells a font opened later at the same address apart
    float scale = 1.0f;
    TTF_Font* device = nullptr;
};

std::unordered_map<TTF_Font*, Twin>& twins()
{
    static std::unordered_map<TTF_Font*, Twin> all;
    return all;
}

struct FaceTwin {
    float scale = 1.0f;
    FT_Face device = nullptr;
};
FaceTwin sFaceTwin;

void closeTwin(Twin& twin)
{
    if (twin.device)
        TTF_CloseFont(twin.device);
    twin.device = nullptr;
}
}  // namespace

void GuiNoteFontSize(TTF_Font* font, int pixelSize)
{
    if (!font)
        return;
    Twin& twin = twins()[font];
    // The address may still carry the entry of an earlier font, whose twin would leak if
    // overwritten.
    closeTwin(twin);
    twin = Twin{pixelSize, TTF_FontHeight(font), 1.0f, nullptr};
}

TTF_Font* GuiDeviceFont(TTF_Font* font, float scale)
{
    if (!font || scale == 1.0f)
        return font;
    auto found = twins().find(font);
    if (found == twins().end() || found->second.height != TTF_FontHeight(font))
        return font;
    Twin& twin = found->second;
    if (twin.device && twin.scale == scale)
        return twin.device;
    // A twin pointer handed out for the former scale is dead from here on.
    closeTwin(twin);
    twin.scale = scale;
    // Opening notes the twin as a font of its own and may rehash the map; the reference stays
    // valid, an iterator would not. Size 13 at scale 1.5 is 19.5 and opens at 20.
    twin.device = GuiOpenFontAtSize((int)std::lround(twin.pixelSize * scale));
    if (twin.device) {
        TTF_SetFontStyle(twin.device, TTF_GetFontStyle(font));
        TTF_SetFontHinting(twin.device, TTF_GetFontHinting(font));
    }
    return twin.device ? twin.device : font;
}

FT_Face GuiDeviceFace(FT_Face face, float scale)
{
    if (!face || scale == 1.0f || face != GuiDefaultFace || !face->size)
        return face;
    if (sFaceTwin.device && sFaceTwin.scale == scale)
        return sFaceTwin.device;
    if (sFaceTwin.device)
        FT_Done_Face(sFaceTwin.device);
    sFaceTwin.scale = scale;
    sFaceTwin.device = GuiOpenDefaultFaceAtSize((int)std::lround(face->size->metrics.y_ppem * scale));
    return sFaceTwin.device ? sFaceTwin.device : face;
}

void GuiCloseDeviceFonts()
{
    if (sFaceTwin.device)
        FT_Done_Face(sFaceTwin.device);
    sFaceTwin = FaceTwin{};
    for (auto& entry : twins())
        closeTwin(entry.second);
    twins().clear();
}

void GuiCopyUnscaled(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h, int x, int y, float scale)
{
    if (scale == 1.0f) {
        const SDL_Rect dst{x, y, w, h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        return;
    }
    // Only the corner is converted: w and h already count device pixels.
    GuiCopyAtDevicePixel(renderer, texture, w, h, GuiToDevice(x, scale), GuiToDevice(y, scale), scale);
}

void GuiCopyAtDevicePixel(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h, int x, int y, float scale)
{
    const SDL_FRect dst = GuiRendererRectOf(SDL_Rect{x, y, w, h}, scale);
    SDL_RenderCopyF(renderer, texture, nullptr, &dst);
}
