#pragma once
// Narrows the renderer's clip rectangle to the intersection of the current
// one and a container's area while its children draw, and restores the
// previous clipping afterwards, so nested containers keep the outer clip.
#include <SDL.h>

class GuiClipScope {
public:
    GuiClipScope(SDL_Renderer* renderer, const SDL_Rect& area);
    ~GuiClipScope();
    GuiClipScope(const GuiClipScope&) = delete;
    GuiClipScope& operator=(const GuiClipScope&) = delete;

    // False when nothing of the area is visible: children need not draw.
    bool visible() const { return mVisible; }

private:
    SDL_Renderer* mRenderer;
    bool mHadClip = false;
    SDL_Rect mPrevious{0, 0, 0, 0};
    bool mVisible = false;
};
