/*
 * Draws a filled box, with an optional title set into its frame, and hands the room below the
 * title to the sizer. contentTop() ties the two together: layout() starts the sizer's area there,
 * so a title takes its height from the children.
 */
#include "layout/GuiPanel.h"

#include "core/GuiScale.h"
#include "core/GuiStyle.h"
#include "core/GuiWindow.h"
#include "layout/GuiSizer.h"

GuiPanel::GuiPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color, std::string title,
                   TTF_Font* font)
    : GuiSizedContainer(parent, id, x, y, width, height, color), mTitle(std::move(title)), mTitleFont(font)
{
}

void GuiPanel::setTitle(const std::string& title)
{
    mTitle = title;
    invalidate();
}

void GuiPanel::setTitleFont(TTF_Font* font)
{
    mTitleFont = font;
    invalidate();
}

int GuiPanel::contentTop() const
{
    if (mTitle.empty() || !mTitleFont)
        return mY;
    // A panel at y 10 with a font 16 high starts its content at 30.
    return mY + TTF_FontHeight(mTitleFont) + 4;
}

void GuiPanel::layout()
{
    if (mSizer)
        mSizer->layout(mX, contentTop(), mWidth, mY + mHeight - contentTop());
}

void GuiPanel::reposition(int newX, int newY, int newWidth, int newHeight)
{
    mX = newX;
    mY = newY;
    mWidth = newWidth;
    mHeight = newHeight;
    // Runs before layout(), which reads the new position and size.
    followPosition();
    layout();
}

// Needs mTitleFont; render() calls it only with a title and a font.
void GuiPanel::renderTitle(SDL_Renderer* renderer)
{
    const int h = TTF_FontHeight(mTitleFont);
    // The top line passes through the middle of the title: a font 20 high puts it 10 below mY.
    const int lineY = mY + h / 2;
    const int right = mX + mWidth - 1, bottom = mY + mHeight - 1;
    GuiSetDrawColor(renderer, GuiPalette::kFrame);
    GuiRenderDrawLine(renderer, mX, lineY, right, lineY);
    GuiRenderDrawLine(renderer, mX, lineY, mX, bottom);
    GuiRenderDrawLine(renderer, right, lineY, right, bottom);
    GuiRenderDrawLine(renderer, mX, bottom, right, bottom);
    // The callback gets the text width and returns the text's position, so the gap is filled
    // before the title is drawn.
    GuiDrawText(renderer, mTitleFont, mTitle, GuiPalette::kText, [&](int tw, int) {
        // Cut the frame line behind the title.
        GuiFillRect(renderer, SDL_Rect{mX + 4, lineY - h / 2, tw + 4, h}, mColor);
        return SDL_Point{mX + 6, mY};
    });
}

void GuiPanel::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    const SDL_Rect area = rect();
    fillAroundOpaqueChildren(renderer, area, mColor, area);
    if (!mTitle.empty() && mTitleFont)
        renderTitle(renderer);
    renderChildrenClipped(renderer, area);
}
