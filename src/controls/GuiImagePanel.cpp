/*
 * Draws a picture scaled into the panel, over a fill when the background colour is not
 * transparent, and passes mouse presses to the owning window as a command. Loading, clearing and
 * scaling are left to GuiPicture; the panel adds the redraw requests.
 */
#include "controls/GuiImagePanel.h"

#include "core/GuiWindow.h"

GuiImagePanel::GuiImagePanel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color)
    : GuiObject(parent, id, x, y, w, h, color)
{
    mColor.a = 0;  // no background unless the owner sets one later
}

void GuiImagePanel::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    if (GuiResolveColor(mColor).a != 0)
        GuiFillRect(renderer, rect(), mColor);
    drawFitted(renderer, mX, mY, mWidth, mHeight);
}

SDL_Rect GuiImagePanel::drawnBounds() const
{
    if (GuiResolveColor(mColor).a != 0 || !hasPicture())
        return rect();
    return GuiFitInto(mX, mY, mWidth, mHeight, mImgW, mImgH);
}

bool GuiImagePanel::loadPNG(SDL_Renderer* renderer, const std::string& path)
{
    // Asked for on both sides of the load because drawnBounds() follows the picture: the first
    // covers the old picture's area, the second the new one's.
    invalidate();
    const bool loaded = GuiPicture::loadPNG(renderer, path);
    invalidate();
    return loaded;
}

void GuiImagePanel::clearImage()
{
    invalidate();
    GuiPicture::clearImage();
    invalidate();
}

void GuiImagePanel::onMouseDown(const SDL_MouseButtonEvent&, GuiEvent&)
{
    if (mOwner)
        mOwner->dispatchCommand(GUI_CMD_IMAGE_PANEL, mId, 0, this);
}
