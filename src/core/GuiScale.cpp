/*
 * Keeps one scale factor for the process and turns logical pixels into device pixels.
 * GuiDecideScaleFactor() takes the factor from the environment or the X resources; the conversions
 * get theirs as an argument, and the drawing helpers ask the renderer, so neither reads the stored
 * value. At renderer scale 1 a helper writes straight into the software canvas where it can and
 * otherwise calls SDL. At another scale lines, outlines and points are broken down into
 * GuiRenderFillRect() calls, which snap to whole device pixels.
 */
#include "core/GuiScale.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/GuiSoftwareCanvas.h"
#include "kestrim/debug.h"

namespace {
float sScale = 1.0f;

// Both limits count as valid; NaN fails both comparisons and so is out of range.
bool inRange(float scale)
{
    return scale >= kGuiMinScale && scale <= kGuiMaxScale;
}

// The X resource database through the X library SDL itself loads at run
// time: a toolkit built without X headers, or run on another video driver,
// simply finds no Xft.dpi.
std::string xftDpi()
{
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11)
        return {};
    using OpenDisplay = void* (*)(const char*);
    using GetDefault = char* (*)(void*, const char*, const char*);
    using CloseDisplay = int (*)(void*);
    auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    auto get = reinterpret_cast<GetDefault>(dlsym(x11, "XGetDefault"));
    auto close = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
    std::string dpi;
    // All three functions must be found before a display is opened; the null name means the one in
    // DISPLAY.
    if (void* display = open && get && close ? open(nullptr) : nullptr) {
        // The string belongs to Xlib, so it is copied before the display closes.
        if (const char* value = get(display, "Xft", "dpi"))
            dpi = value;
        close(display);
    }
    dlclose(x11);
    return dpi;
}
}  // namespace

float GuiScaleFactor()
{
    return sScale;
}

void GuiSetScaleFactor(float scale)
{
    // An unusable factor becomes 1 and is not clamped, unlike in GuiScaleFromDpi().
    sScale = inRange(scale) ? scale : 1.0f;
}

bool GuiParseScale(const char* text, float& scale, std::string& error)
{
    char* end = nullptr;
    const float value = text ? std::strtof(text, &end) : 0.0f;
    // `end == text` means no number was read, and a rest such as the x in "1.5x" is refused too.
    // On failure `scale` keeps its value.
    if (!text || end == text || *end != '\0' || !std::isfinite(value) || !inRange(value)) {
        error = std::string("GUI_SCALE \"") + (text ? text : "") + "\" is no scale factor between 0.5 and 4";
        return false;
    }
    scale = value;
    return true;
}

bool GuiScaleFromDpi(const char* dpi, float& scale)
{
    char* end = nullptr;
    const float value = dpi ? std::strtof(dpi, &end) : 0.0f;
    // Text after the number is accepted here, unlike in GuiParseScale(). An empty string,
    // xftDpi()'s answer for no entry, holds no number and gives false.
    if (!dpi || end == dpi || !std::isfinite(value) || value <= 0.0f)
        return false;
    // Quarter steps: at an odd factor (110 dpi) widget edges would fall
    // unevenly between device pixels.
    const float quarters = std::round(value / 96.0f * 4.0f) / 4.0f;
    // 110 dpi is 4.58 quarters, rounded to 5, so 1.25. A value like 10 dpi rounds to 0, which the
    // lower limit lifts before anything divides by it.
    scale = std::fmin(std::fmax(quarters, kGuiMinScale), kGuiMaxScale);
    return true;
}

void GuiDecideScaleFactor()
{
    float scale = 1.0f;
    std::string error;
    const char* asked = SDL_getenv("GUI_SCALE");
    // Unset or empty, GUI_SCALE is skipped without a warning, as `error` stays empty. A valid
    // value ends the search, so GUI_SCALE=1 overrides Xft.dpi.
    if (asked && *asked && GuiParseScale(asked, scale, error)) {
        sScale = scale;
        if (sScale != 1.0f)
            KS_INFO("Scale factor %g from GUI_SCALE", (double)sScale);
        return;
    }
    if (!error.empty())
        KS_WARN("%s: the X resources or 1 decide", error.c_str());
    // The driver name is null until SDL's video has started; called earlier, this would never look
    // at Xft.dpi.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string dpi = driver && SDL_strcmp(driver, "x11") == 0 ? xftDpi() : std::string();
    sScale = GuiScaleFromDpi(dpi.c_str(), scale) ? scale : 1.0f;
    if (sScale != 1.0f)
        KS_INFO("Scale factor %g from Xft.dpi %s", (double)sScale, dpi.c_str());
}

int GuiToDevice(int logical, float scale)
{
    // Halves round away from zero: 3 at 1.5 is 4.5 and becomes 5.
    return (int)std::lround((double)logical * scale);
}

int GuiToLogical(int device, float scale)
{
    // Rounds down to the logical pixel that holds the device pixel, also left of zero: -1 at 1.5
    // gives -1, not 0.
    return (int)std::floor((double)device / scale);
}

int GuiLengthToLogical(int device, float scale)
{
    // A length goes to the nearest value instead: 5 at 2 gives 3, where GuiToLogical() gives 2.
    return (int)std::lround((double)device / scale);
}

SDL_Rect GuiDeviceRect(const SDL_Rect& logical, float scale)
{
    // The edges are rounded, not the size, so neighbours share an edge without gap or overlap. At
    // 1.25, x 1 with width 1 covers device 1 to 3, and x 2 with width 1 covers 3 to 4.
    const int x0 = GuiToDevice(logical.x, scale), y0 = GuiToDevice(logical.y, scale);
    return SDL_Rect{x0, y0, GuiToDevice(logical.x + logical.w, scale) - x0,
                    GuiToDevice(logical.y + logical.h, scale) - y0};
}

SDL_FRect GuiRendererRectOf(const SDL_Rect& device, float scale)
{
    // Multiplied by the scale again, the edges land 0.25 and 0.375 past whole pixels: far enough
    // that float error can't drop them to the pixel before, and under the half that would round
    // up.
    const double s = scale;
    return SDL_FRect{(float)((device.x + 0.25) / s), (float)((device.y + 0.25) / s), (float)((device.w + 0.125) / s),
                     (float)((device.h + 0.125) / s)};
}

int GuiDeviceGrid(float scale)
{
    // Finds the smallest logical step that is a whole number of device pixels: 4 at 1.25, 2 at
    // 1.5. A factor such as 1.3 has none up to 8 and gets 1, which leaves areas unaligned.
    for (int step = 1; step <= 8; ++step) {
        const double device = (double)step * scale;
        if (std::fabs(device - std::round(device)) < 1e-4)
            return step;
    }
    return 1;
}

float GuiRendererScale(SDL_Renderer* renderer)
{
    // The horizontal factor stands for both directions, so the renderer must be scaled evenly.
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    return sx > 0.0f ? sx : 1.0f;
}

// A fill that covers what is under it goes straight into the window
// surface: the canvas and the draw colour's pixel there, if it does.
static bool coveringCanvas(SDL_Renderer* renderer, GuiSoftwareCanvas& canvas, Uint32& pixel)
{
    SDL_Color c{0, 0, 0, 0};
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // Blending at alpha 255 overwrites just as no blending does; a translucent colour needs what
    // lies beneath and is left to SDL.
    if (SDL_GetRenderDrawColor(renderer, &c.r, &c.g, &c.b, &c.a) != 0 ||
        SDL_GetRenderDrawBlendMode(renderer, &mode) != 0 ||
        !(mode == SDL_BLENDMODE_NONE || (mode == SDL_BLENDMODE_BLEND && c.a == 255)) ||
        !GuiSoftwareCanvas::of(renderer, canvas))
        return false;
    pixel = canvas.map(c);
    return true;
}

static bool fillOnCanvas(SDL_Renderer* renderer, const SDL_Rect& rect)
{
    GuiSoftwareCanvas canvas;
    Uint32 pixel = 0;
    // False means nothing was drawn, and the caller must draw through SDL.
    if (!coveringCanvas(renderer, canvas, pixel))
        return false;
    canvas.fill(rect, pixel);
    return true;
}

void GuiRenderFillRect(SDL_Renderer* renderer, const SDL_Rect& rect)
{
    const float scale = GuiRendererScale(renderer);
    if (scale == 1.0f) {
        if (!fillOnCanvas(renderer, rect))
            SDL_RenderFillRect(renderer, &rect);
        return;
    }
    const SDL_FRect snapped = GuiRendererRectOf(GuiDeviceRect(rect, scale), scale);
    SDL_RenderFillRectF(renderer, &snapped);
}

// Bresenham's steps, each logical pixel filled as the device pixels it covers.
static void drawSlantedLine(SDL_Renderer* renderer, int x1, int y1, int x2, int y2)
{
    // `dy` is kept negative, so `err` weighs both directions in one sum. From 0,0 to 3,1 it starts
    // at 2 and fills 0,0, then 1,0, 2,1 and 3,1.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        GuiRenderFillRect(renderer, SDL_Rect{x1, y1, 1, 1});
        if (x1 == x2 && y1 == y2)
            return;
        // Taken once, before `err` changes, so both tests judge the same error and a step may be
        // diagonal.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// The pixels of a level or upright line, both ends included.
static SDL_Rect straightLineRect(int x1, int y1, int x2, int y2)
{
    // The ends may come in either order: 5,2 to 2,2 gives x 2, width 4, height 1.
    const int x = std::min(x1, x2), y = std::min(y1, y2);
    return SDL_Rect{x, y, std::max(x1, x2) - x + 1, std::max(y1, y2) - y + 1};
}

void GuiRenderDrawLine(SDL_Renderer* renderer, int x1, int y1, int x2, int y2)
{
    const bool straight = x1 == x2 || y1 == y2;
    if (GuiRendererScale(renderer) == 1.0f) {
        // SDL plots a line point by point; a straight one is a fill of one pixel's width.
        if (!straight || !fillOnCanvas(renderer, straightLineRect(x1, y1, x2, y2)))
            SDL_RenderDrawLine(renderer, x1, y1, x2, y2);
        return;
    }
    if (!straight) {
        drawSlantedLine(renderer, x1, y1, x2, y2);
        return;
    }
    GuiRenderFillRect(renderer, straightLineRect(x1, y1, x2, y2));
}

void GuiRenderDrawLineList(SDL_Renderer* renderer, const GuiLine* lines, int count)
{
    // A single slanted line sends the whole list through the loop below; otherwise the canvas and
    // pixel are looked up once for all lines.
    const bool straight =
        std::all_of(lines, lines + count, [](const GuiLine& l) { return l.x1 == l.x2 || l.y1 == l.y2; });
    GuiSoftwareCanvas canvas;
    Uint32 pixel = 0;
    if (straight && GuiRendererScale(renderer) == 1.0f && coveringCanvas(renderer, canvas, pixel)) {
        for (int i = 0; i < count; ++i)
            canvas.fill(straightLineRect(lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2), pixel);
        return;
    }
    for (int i = 0; i < count; ++i)
        GuiRenderDrawLine(renderer, lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2);
}

// An outline is four straight lines: SDL plots them point by point.
static bool outlineOnCanvas(SDL_Renderer* renderer, const SDL_Rect& rect)
{
    GuiSoftwareCanvas canvas;
    Uint32 pixel = 0;
    if (!coveringCanvas(renderer, canvas, pixel))
        return false;
    // Corners are written twice, which changes nothing since the colour covers.
    canvas.fill(SDL_Rect{rect.x, rect.y, rect.w, 1}, pixel);
    canvas.fill(SDL_Rect{rect.x, rect.y + rect.h - 1, rect.w, 1}, pixel);
    canvas.fill(SDL_Rect{rect.x, rect.y, 1, rect.h}, pixel);
    canvas.fill(SDL_Rect{rect.x + rect.w - 1, rect.y, 1, rect.h}, pixel);
    return true;
}

void GuiRenderDrawRect(SDL_Renderer* renderer, const SDL_Rect& rect)
{
    // With width 0, `right` would lie left of `rect.x` and the lines below would still fill
    // pixels.
    if (rect.w <= 0 || rect.h <= 0) {
        SDL_RenderDrawRect(renderer, &rect);
        return;
    }
    if (GuiRendererScale(renderer) == 1.0f) {
        if (!outlineOnCanvas(renderer, rect))
            SDL_RenderDrawRect(renderer, &rect);
        return;
    }
    const int right = rect.x + rect.w - 1, bottom = rect.y + rect.h - 1;
    GuiRenderDrawLine(renderer, rect.x, rect.y, right, rect.y);
    GuiRenderDrawLine(renderer, rect.x, bottom, right, bottom);
    GuiRenderDrawLine(renderer, rect.x, rect.y, rect.x, bottom);
    GuiRenderDrawLine(renderer, right, rect.y, right, bottom);
}

void GuiRenderDrawPoints(SDL_Renderer* renderer, const SDL_Point* points, int count)
{
    if (GuiRendererScale(renderer) == 1.0f) {
        SDL_RenderDrawPoints(renderer, points, count);
        return;
    }
    for (int i = 0; i < count; ++i)
        GuiRenderFillRect(renderer, SDL_Rect{points[i].x, points[i].y, 1, 1});
}

void GuiRenderDrawLines(SDL_Renderer* renderer, const SDL_Point* points, int count)
{
    if (GuiRendererScale(renderer) == 1.0f) {
        SDL_RenderDrawLines(renderer, points, count);
        return;
    }
    // Each point is joined to the next, so fewer than two draw nothing.
    for (int i = 0; i + 1 < count; ++i)
        GuiRenderDrawLine(renderer, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
}
