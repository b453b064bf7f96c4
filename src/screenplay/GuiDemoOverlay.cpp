/*
 * Draws a demonstration's pointer, click pulse and scene title over a rendered frame. Pointer and
 * pulse keep no state, while the title's font stays open from frame to frame and is replaced when
 * the window asks for another size. The caller gets the opacity from titleOpacity and passes it to
 * drawTitle. The pulse fades only if the caller has switched blending on; drawTitle sets the blend
 * mode itself and leaves it on.
 */
#include "screenplay/GuiDemoOverlay.h"
#include "core/GuiTextRuns.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/GuiEngine.h"
#include "core/GuiScale.h"

const char* const GuiDemoOverlay::CURSOR[CURSOR_H] = {
    "X.........", "XX........", "XOX.......", "XOOX......", "XOOOX.....",
    "XOOOOX....", "XOOOOOX...", "XOOOOOOX..", "XOOOOOOOX.", "XOOOOXXXXX",
    "XOOXOOX...", "XOX.XOOX..", "XX..XOOX..", "X....XOOX.", "......XX..",
};

GuiDemoOverlay::~GuiDemoOverlay()
{
    // After the font library has shut down the font is gone with it.
    if (TTF_WasInit())
        releaseFont();
}

void GuiDemoOverlay::drawPointer(SDL_Renderer* renderer, int x, int y)
{
    // Drawn every frame while a screenplay runs: no heap allocation.
    std::array<SDL_Rect, CURSOR_W * CURSOR_H> outline, fill;
    // Each array has room for the whole bitmap, so the counts cannot pass its end; entries beyond
    // a count stay unset and are not drawn.
    int outlineCount = 0, fillCount = 0;
    for (int r = 0; r < CURSOR_H; ++r) {
        for (int c = 0; c < CURSOR_W; ++c) {
            // The cell in column 3, row 4 becomes a 2x2 block at x + 6, y + 8.
            const SDL_Rect px{x + 2 * c, y + 2 * r, 2, 2};
            if (CURSOR[r][c] == 'X')
                outline[outlineCount++] = px;
            else if (CURSOR[r][c] == 'O')
                fill[fillCount++] = px;
        }
    }
    SDL_SetRenderDrawColor(renderer, OUTLINE.r, OUTLINE.g, OUTLINE.b, OUTLINE.a);
    SDL_RenderFillRects(renderer, outline.data(), outlineCount);
    SDL_SetRenderDrawColor(renderer, FILL.r, FILL.g, FILL.b, FILL.a);
    SDL_RenderFillRects(renderer, fill.data(), fillCount);
}

void GuiDemoOverlay::drawClickPulse(SDL_Renderer* renderer, int x, int y, double pulse, double fullPulse)
{
    if (pulse <= 0 || fullPulse <= 0)
        return;
    // With a full pulse of 0.5 the half side is 12 at the start and 0.25 * 28 + 12 = 19 halfway,
    // when alpha has dropped from 255 to 127.
    const int r = (int)((fullPulse - pulse) * 28) + 12;
    const double alpha = std::clamp(pulse * 255 / fullPulse, 0.0, 255.0);
    SDL_SetRenderDrawColor(renderer, PULSE.r, PULSE.g, PULSE.b, (Uint8)alpha);
    const SDL_Rect square{x - r, y - r, 2 * r, 2 * r};
    GuiRenderDrawRect(renderer, square);
}

int GuiDemoOverlay::titleFontSize(int w, int h)
{
    // A 1280x720 window gives min(71.1, 32.7), so size 33.
    const double fit = std::min(w / 18.0, h / 22.0);
    return std::max(16, (int)std::lround(fit));
}

double GuiDemoOverlay::titleOpacity(Uint32 ageMs, Uint32 lifeMs, Uint32 fadeMs)
{
    // Also keeps the unsigned subtraction below from wrapping. With a life of 3000 and a fade of
    // 500, age 250 gives 0.5, age 1500 gives 1 and age 2900 gives 0.2. fadeMs must not be 0.
    if (ageMs >= lifeMs)
        return 0.0;
    const double fadeIn = (double)ageMs / fadeMs;
    const double fadeOut = (double)(lifeMs - ageMs) / fadeMs;
    return std::min({1.0, fadeIn, fadeOut});
}

bool GuiDemoOverlay::ensureFont(int size)
{
    // releaseFont sets the size to 0, so the new size has to be stored after it.
    if (size != mTitleFontSize) {
        releaseFont();
        mTitleFont = GuiOpenFontAtSize(size);
        // Remember the size even on failure, so a missing font is not retried every frame.
        mTitleFontSize = size;
    }
    return mTitleFont != nullptr;
}

void GuiDemoOverlay::drawTitle(SDL_Renderer* renderer, int w, int h, const std::string& title, double opacity)
{
    const int size = titleFontSize(w, h);
    if (!ensureFont(size))
        return;
    SDL_Surface* surface = GuiRenderText(mTitleFont, title, SDL_Color{255, 255, 255, 255});
    if (!surface)
        return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The text ends at 85 % of the height: at row 612 of 720.
    const SDL_Rect text{(w - surface->w) / 2, (int)(h * 0.85) - surface->h, surface->w, surface->h};
    // Its size is already copied into `text`, and freeing it before the texture test covers both
    // outcomes.
    SDL_FreeSurface(surface);
    if (!texture)
        return;
    const int pad = size / 2;
    const SDL_Rect box{text.x - pad, text.y - pad, text.w + 2 * pad, text.h + 2 * pad};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // At full opacity the box is black with alpha 153 of 255, or 60 %.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, (Uint8)std::lround(opacity * 153));
    GuiRenderFillRect(renderer, box);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, (Uint8)std::lround(opacity * 255));
    SDL_RenderCopy(renderer, texture, nullptr, &text);
    // Still in use by the frame being drawn.
    EnqueueTextureForDestruction(renderer, texture);
}

void GuiDemoOverlay::releaseFont()
{
    if (mTitleFont)
        TTF_CloseFont(mTitleFont);
    mTitleFont = nullptr;
    mTitleFontSize = 0;
}
