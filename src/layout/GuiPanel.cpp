#include "layout/GuiPanel.h"

#include "core/GuiEngine.h"
#include "core/GuiWindow.h"
#include "layout/GuiChildRouter.h"
#include "layout/GuiClipScope.h"
#include "layout/GuiSizer.h"

namespace {
const SDL_Color kFrameColor{120, 120, 120, 255};
const SDL_Color kTitleColor{0, 0, 0, 255};
}  // namespace

GuiPanel::GuiPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color, std::string title,
                   TTF_Font* font)
    : GuiObject(parent, id, x, y, width, height, color), mSizer(nullptr), mMouseCaptureChild(nullptr),
      mLastHoverChild(nullptr), mTitle(std::move(title)), mTitleFont(font), mPlacedX(x), mPlacedY(y)
{
}

GuiPanel::~GuiPanel()
{
    for (GuiObject* child : mChildren)
        delete child;
    delete mSizer;
}

GuiObject* GuiPanel::addChild(GuiObject* child) { return adoptChild(mChildren, child, mOwner, mX, mY); }

void GuiPanel::setSizer(GuiSizer* sizer)
{
    if (sizer != mSizer)
        delete mSizer;
    mSizer = sizer;
    layout();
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
    return mY + TTF_FontHeight(mTitleFont) + 4;
}

void GuiPanel::layout()
{
    if (mSizer)
        mSizer->layout(mX, contentTop(), mWidth, mY + mHeight - contentTop());
}

void GuiPanel::followPosition() { GuiChildRouter::follow(mChildren, mX, mY, mPlacedX, mPlacedY); }

void GuiPanel::reposition(int newX, int newY, int newWidth, int newHeight)
{
    mX = newX;
    mY = newY;
    mWidth = newWidth;
    mHeight = newHeight;
    followPosition();
    layout();
}

void GuiPanel::refreshLayout()
{
    followPosition();
    layout();
}

void GuiPanel::resize(SDL_Renderer* renderer, int w, int h)
{
    GuiObject::resize(renderer, w, h);
    layout();
}

void GuiPanel::update(Uint32 now) { GuiChildRouter::update(mChildren, now); }

void GuiPanel::renderTitle(SDL_Renderer* renderer)
{
    const int h = TTF_FontHeight(mTitleFont);
    const int lineY = mY + h / 2;
    const int right = mX + mWidth - 1, bottom = mY + mHeight - 1;
    SDL_SetRenderDrawColor(renderer, kFrameColor.r, kFrameColor.g, kFrameColor.b, kFrameColor.a);
    SDL_RenderDrawLine(renderer, mX, lineY, right, lineY);
    SDL_RenderDrawLine(renderer, mX, lineY, mX, bottom);
    SDL_RenderDrawLine(renderer, right, lineY, right, bottom);
    SDL_RenderDrawLine(renderer, mX, bottom, right, bottom);

    SDL_Surface* surface = TTF_RenderUTF8_Blended(mTitleFont, mTitle.c_str(), kTitleColor);
    if (!surface)
        return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const int tw = surface->w, th = surface->h;
    SDL_FreeSurface(surface);
    if (!texture)
        return;
    // Cut the frame line behind the title.
    SDL_Rect gap{mX + 4, lineY - h / 2, tw + 4, h};
    SDL_SetRenderDrawColor(renderer, mColor.r, mColor.g, mColor.b, mColor.a);
    SDL_RenderFillRect(renderer, &gap);
    SDL_Rect dst{mX + 6, mY, tw, th};
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    EnqueueTextureForDestruction(renderer, texture);
}

void GuiPanel::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    SDL_SetRenderDrawColor(renderer, mColor.r, mColor.g, mColor.b, mColor.a);
    SDL_Rect area = rect();
    SDL_RenderFillRect(renderer, &area);
    if (!mTitle.empty() && mTitleFont)
        renderTitle(renderer);

    GuiClipScope clip(renderer, area);
    if (!clip.visible())
        return;
    for (GuiObject* child : mChildren)
        if (child)
            child->render(renderer);
}

void GuiPanel::handleEvent(GuiEvent& ge)
{
    if (ge.type != GE_RawSDL || !ge.raw)
        return;
    GuiChildRouter router(mChildren, mMouseCaptureChild, mLastHoverChild);
    router.route(ge, mOwner, [this](int x, int y) { return GuiChildRouter::topmostAt(mChildren, x, y); });
}

GuiObject* GuiPanel::tooltipTarget() { return mLastHoverChild ? mLastHoverChild->tooltipTarget() : this; }

GuiObject* GuiPanel::findByName(const std::string& name) { return GuiChildRouter::findByName(this, mChildren, name); }

bool GuiPanel::findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect)
{
    return GuiChildRouter::findPart(this, mChildren, name, owner, rect);
}

GuiObject* GuiPanel::objectAt(int x, int y)
{
    return GuiChildRouter::objectAt(this, GuiChildRouter::topmostAt(mChildren, x, y), x, y);
}

GuiObject* GuiPanel::wheelTargetAt(int x, int y)
{
    GuiObject* child = GuiChildRouter::topmostAt(mChildren, x, y);
    return child ? child->wheelTargetAt(x, y) : nullptr;
}
