/*
 * Swaps in a narrowed clip rectangle for the scope's lifetime; nested scopes must end in reverse
 * order.
 */
#include "core/GuiClipScope.h"

GuiClipScope::GuiClipScope(SDL_Renderer* renderer, const SDL_Rect& area) : mRenderer(renderer)
{
    if (!mRenderer)
        return;
    mHadClip = SDL_RenderIsClipEnabled(mRenderer) == SDL_TRUE;
    SDL_Rect clip = area;
    if (mHadClip) {
        SDL_RenderGetClipRect(mRenderer, &mPrevious);
        // Without overlap the outer clip stays set, so callers must check visible() before
        // drawing.
        if (SDL_IntersectRect(&area, &mPrevious, &clip) != SDL_TRUE)
            return;
    } else if (area.w <= 0 || area.h <= 0) {
        return;
    }
    SDL_RenderSetClipRect(mRenderer, &clip);
    mVisible = true;
}

GuiClipScope::~GuiClipScope()
{
    if (!mRenderer)
        return;
    SDL_RenderSetClipRect(mRenderer, mHadClip ? &mPrevious : nullptr);
}
