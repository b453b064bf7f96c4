/*
 * Paints the toolkit's frames, marks, scroll bars and text from a few small primitives. Shapes set
 * a colour on the renderer, then go through the GuiRender calls, which map logical coordinates to
 * whole device pixels. The renderer's draw colour is shared state: GuiFillDisc and bare
 * GuiRenderDrawRect calls use whatever was set last, so the order of calls matters. Text either
 * goes to the shared cache or is rendered, placed by a callback, copied and freed at once.
 */
#include "core/GuiStyle.h"
#include "core/GuiTextRuns.h"

#include <vector>

#include "core/GuiDeviceFont.h"
#include "core/GuiEngine.h"
#include "core/GuiTextCache.h"
#include "core/GuiScale.h"

namespace {
void drawLines(SDL_Renderer* r, SDL_Color c, const GuiLine* lines, int count)
{
    GuiSetDrawColor(r, c);
    GuiRenderDrawLineList(r, lines, count);
}
}  // namespace

// An opaque colour blends to itself, so it is filled without blending: the
// same picture, and the software renderer then fills instead of mixing
// every pixel.
void GuiFillRect(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c)
{
    // Resolved before the alpha test below, which must see the colour that is really drawn.
    c = GuiResolveColor(c);
    GuiSetDrawColor(r, c);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // Only BLEND is swapped out; under another mode, or when the query fails, the renderer's mode
    // stays untouched.
    const bool plain = c.a == 255 && SDL_GetRenderDrawBlendMode(r, &mode) == 0 && mode == SDL_BLENDMODE_BLEND;
    if (plain)
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    GuiRenderFillRect(r, rect);
    if (plain)
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

void GuiDrawOutline(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c)
{
    GuiSetDrawColor(r, c);
    GuiRenderDrawRect(r, rect);
}

void GuiDrawFramedRect(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color fill, SDL_Color edge)
{
    // Fill first: the outline then overwrites the fill's border pixels.
    GuiFillRect(r, rect, fill);
    GuiDrawOutline(r, rect, edge);
}

// Every point within the radius, one row of them at a time.
void GuiFillDisc(SDL_Renderer* r, int cx, int cy, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        int reach = 0;
        // Finds the widest half row that still fits: at radius 4, dy 3 gives reach 2 (4 + 9 <= 16,
        // but 9 + 9 is not), a row of 5 pixels. Radius 0 paints one pixel, a negative radius
        // nothing.
        while ((reach + 1) * (reach + 1) + dy * dy <= radius * radius)
            ++reach;
        GuiRenderFillRect(r, SDL_Rect{cx - reach, cy + dy, 2 * reach + 1, 1});
    }
}

void GuiDrawButtonOutline(SDL_Renderer* r, const SDL_Rect& rect)
{
    const int x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    // Two pixels thick, with the far sides on x + w and y + h, one past the rectangle. At (0, 0,
    // 20, 10) it spans 0..20 by 0..10 and leaves out the four corner pixels, which rounds it.
    const GuiLine outline[] = {
        {x + 1, y, x + w - 1, y},         {x, y + 1, x + w, y + 1},
        {x, y + h - 1, x + w, y + h - 1}, {x + 1, y + h, x + w - 1, y + h},
        {x, y + 1, x, y + h - 1},         {x + 1, y + 1, x + 1, y + h - 1},
        {x + w, y + 1, x + w, y + h - 1}, {x + w - 1, y + 1, x + w - 1, y + h - 1},
    };
    drawLines(r, GuiPalette::kButtonOutline, outline, 8);
}

// Each bevel line is one pixel shorter than the one outside it, so the
// light and the dark side meet on the diagonals.
void GuiDrawBevel(SDL_Renderer* r, const SDL_Rect& rect, bool pressed)
{
    const int x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    using namespace GuiPalette;
    std::vector<GuiLine> light, shadow;
    // Starts just inside the two-pixel outline. At (0, 0, 20, 10) the first top line runs from x 2
    // to 17 and the right one stands at 18; the next pair ends at 16 and stands at 17.
    for (int i = 0; i < GuiCurrentMetrics().bevel; ++i) {
        light.push_back(GuiLine{x + 2, y + 2 + i, x + w - 3 - i, y + 2 + i});
        light.push_back(GuiLine{x + 2 + i, y + 2, x + 2 + i, y + h - 3 - i});
        shadow.push_back(GuiLine{x + 2 + i, y + h - 2 - i, x + w - 3, y + h - 2 - i});
        shadow.push_back(GuiLine{x + w - 2 - i, y + 2 + i, x + w - 2 - i, y + h - 2});
    }
    drawLines(r, pressed ? kBevelPressed : kBevelLight, light.data(), int(light.size()));
    drawLines(r, pressed ? kBevelPressed : kBevelShadow, shadow.data(), int(shadow.size()));
}

void GuiDrawButtonFrame(SDL_Renderer* r, const SDL_Rect& rect, bool pressed, SDL_Color face)
{
    GuiDrawButtonOutline(r, rect);
    // A fully transparent face shows what lies beneath, with a bevel on it. Any other face is
    // filled flat, and `pressed` then has no effect.
    if (GuiResolveColor(face).a == 0) {
        GuiDrawBevel(r, rect, pressed);
        return;
    }
    // Exactly the inside of the outline: for a width of 20, the 17 columns 2..18.
    GuiFillRect(r, SDL_Rect{rect.x + 2, rect.y + 2, rect.w - 3, rect.h - 3}, face);
}

void GuiDrawFocusFrame(SDL_Renderer* r, const SDL_Rect& around)
{
    GuiSetDrawColor(r, GuiPalette::kFocusFrame);
    const int gap = GuiCurrentMetrics().focusGap;
    // Two rings next to each other; at a gap of 2 they lie 2 and 3 pixels out, leaving one pixel
    // clear around the rectangle.
    for (int g = gap; g <= gap + 1; ++g) {
        const SDL_Rect ring{around.x - g, around.y - g, around.w + 2 * g, around.h + 2 * g};
        GuiRenderDrawRect(r, ring);
    }
}

void GuiDrawFocusCue(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c)
{
    // Without this a zero width would still put dots down the sides, as the second loop looks only
    // at the height.
    if (rect.w <= 0 || rect.h <= 0)
        return;
    std::vector<SDL_Point> dots;
    const int right = rect.x + rect.w - 1, bottom = rect.y + rect.h - 1;
    for (int x = rect.x; x <= right; x += 2) {
        dots.push_back(SDL_Point{x, rect.y});
        dots.push_back(SDL_Point{x, bottom});
    }
    // Begins at the third pixel and stops before the bottom row, since the rows above have dotted
    // those ends.
    for (int y = rect.y + 2; y < bottom; y += 2) {
        dots.push_back(SDL_Point{rect.x, y});
        dots.push_back(SDL_Point{right, y});
    }
    GuiSetDrawColor(r, c);
    GuiRenderDrawPoints(r, dots.data(), int(dots.size()));
}

void GuiDrawCheckMark(SDL_Renderer* r, int x, int y, bool checked)
{
    GuiFillRect(r, SDL_Rect{x + 2, y + 2, 12, 12}, GuiPalette::kMarkFill);
    GuiDrawOutline(r, SDL_Rect{x, y, 16, 16}, GuiPalette::kMarkInk);
    SDL_Rect inner{x + 1, y + 1, 14, 14};
    // Uses the ink GuiDrawOutline left set, making the border two pixels thick; the cross below
    // relies on it too.
    GuiRenderDrawRect(r, inner);
    if (!checked)
        return;
    // Three strokes per diagonal, shifted by a pixel up and down, give the cross its weight; they
    // stay within the 16 rows of the box.
    for (int o = -1; o <= 1; ++o) {
        GuiRenderDrawLine(r, x + 1, y + 1 + o, x + 14, y + 14 + o);
        GuiRenderDrawLine(r, x + 1, y + 14 - o, x + 14, y + 1 - o);
    }
}

void GuiDrawRadioMark(SDL_Renderer* r, int cx, int cy, bool selected)
{
    GuiSetDrawColor(r, GuiPalette::kMarkInk);
    // Discs painted over each other: radius 7 on radius 8 leaves a thin ring, and the dot goes on
    // top. GuiFillDisc takes no colour, hence the one set before each.
    GuiFillDisc(r, cx, cy, 8);
    GuiSetDrawColor(r, GuiPalette::kMarkFill);
    GuiFillDisc(r, cx, cy, 7);
    if (!selected)
        return;
    GuiSetDrawColor(r, GuiPalette::kMarkInk);
    GuiFillDisc(r, cx, cy, 4);
}

void GuiDrawScrollBar(SDL_Renderer* r, const SDL_Rect& track, const SDL_Rect& thumb, SDL_Color trackColor,
                      SDL_Color thumbColor)
{
    GuiFillRect(r, track, trackColor);
    GuiFillRect(r, thumb, thumbColor);
}

void GuiDrawScrollCorner(SDL_Renderer* r, const SDL_Rect& corner, SDL_Color trackColor)
{
    GuiFillRect(r, corner, trackColor);
}

void GuiDrawTooltipBox(SDL_Renderer* r, const SDL_Rect& box)
{
    GuiDrawFramedRect(r, box, GuiPalette::kTooltipFill, GuiPalette::kTooltipEdge);
}

bool GuiDrawText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color color,
                 const std::function<SDL_Point(int, int)>& place, GuiTextTexture release)
{
    if (release == GuiTextTexture::Retire)
        return GuiTextCache::drawShared(renderer, font, text, color, place);
    if (!renderer || !font || text.empty())
        return false;
    const float scale = GuiRendererScale(renderer);
    TTF_Font* device = GuiDeviceFont(font, scale);
    SDL_Surface* surf = GuiRenderText(device, text, GuiResolveColor(color));
    if (!surf)
        return false;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surf);
    if (tex) {
        // `place` works in logical pixels, so text rendered with a device font is measured again
        // with the caller's font; the surface's own size serves only for the copy.
        int w = surf->w, h = surf->h;
        if (device != font)
            GuiMeasureText(font, text, w, h);
        const SDL_Point at = place(w, h);
        GuiCopyUnscaled(renderer, tex, surf->w, surf->h, at.x, at.y, device != font ? scale : 1.0f);
        SDL_DestroyTexture(tex);
    }
    SDL_FreeSurface(surf);
    // Tells whether a texture could be made, not whether the copy succeeded; the destroyed
    // texture's pointer is only compared.
    return tex != nullptr;
}

bool GuiDrawBlackText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text,
                      const std::function<SDL_Point(int, int)>& place)
{
    return GuiDrawText(renderer, font, text, GuiPalette::kText, place);
}

int GuiTextWidth(TTF_Font* font, const std::string& text)
{
    int w = 0, h = 0;
    // A null font, empty text and a failed measurement all count as width 0. The width is in the
    // given font's own pixels, with no renderer scale applied.
    if (!font || text.empty() || !GuiMeasureText(font, text, w, h))
        return 0;
    return w;
}
