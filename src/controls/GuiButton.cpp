#include "controls/GuiButton.h"

#include <cstdio>

#include "core/GuiEngine.h"
#include "core/GuiStyle.h"
#include "core/GuiWindow.h"
#include "kestrim/debug.h"

GuiButton::GuiButton(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, std::string label,
                     TTF_Font* font, int flags)
    : GuiObject(parent, id, x, y, w, h, color), mLabel(std::move(label)), mIsPressed(false), mFlags(flags),
      mFont(font), mBaseColor(color), mRepeatDelay(400), mRepeatInterval(60), mPressStartTicks(0),
      mLastRepeatTicks(0), mAutoRepeatFired(false)
{
    mColor.a = 0;  // no background colour: the face is a grey bevel
    if ((flags & GUI_BUTTON_FLAG_TOGGLE) && (flags & GUI_BUTTON_FLAG_AUTOREPEAT))
        KS_ERROR("GuiButton %d: GUI_BUTTON_FLAG_TOGGLE + GUI_BUTTON_FLAG_AUTOREPEAT combined - not supported "
                 "(see GuiButton), auto-repeat will be ignored",
                 id);
}

void GuiButton::setBackgroundColor(SDL_Color color)
{
    mColor = color;
    invalidate();
}

bool GuiButton::getPressedValue(std::string& out) const
{
    out = mIsPressed ? "1" : "0";
    return true;
}

bool GuiButton::setPressedValue(const std::string& text)
{
    bool state = false;
    if (!parseValue(text, state))
        return false;
    if (state == mIsPressed)
        return true;
    mIsPressed = state;
    invalidate();
    notifyToggled();
    return true;
}

bool GuiButton::getValueText(std::string& out) const { return isToggle() && getPressedValue(out); }

bool GuiButton::setValueText(const std::string& text) { return isToggle() && setPressedValue(text); }

void GuiButton::notifyToggled()
{
    onToggled.call(this, mIsPressed);
}

void GuiButton::flip()
{
    KS_INFO("BUTTON DOWN");
    mIsPressed = !mIsPressed;
    invalidate();
    notifyToggled();
}

void GuiButton::sendCommand()
{
    onClick.call(this);
    if (mOwner)
        mOwner->dispatchCommand(GUI_CMD_BUTTON, mId, 0, this);
}

bool GuiButton::strictlyInside(int x, int y) const
{
    return x > mX && x < mX + mWidth && y > mY && y < mY + mHeight;
}

void GuiButton::pressDown()
{
    if (isToggle()) {
        flip();
        return;
    }
    mIsPressed = true;
    KS_INFO("BUTTON DOWN");
    mPressStartTicks = SDL_GetTicks();
    mLastRepeatTicks = mPressStartTicks;
    mAutoRepeatFired = false;
    invalidate();
    notifyToggled();
}

void GuiButton::releaseUp(const SDL_MouseButtonEvent& b)
{
    if (isToggle())
        return;
    // A release that follows no press of this button (a drag that started
    // elsewhere and ends over the focused button) is not a click.
    const bool wasPressed = mIsPressed;
    mIsPressed = false;
    invalidate();
    if (mAutoRepeatFired || !wasPressed)
        return;
    if (strictlyInside(b.x, b.y))
        sendCommand();
}

void GuiButton::onMouseDown(const SDL_MouseButtonEvent&, GuiEvent&)
{
    pressDown();
}

void GuiButton::onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent&)
{
    releaseUp(e);
}

void GuiButton::update(Uint32 now)
{
    if (!(mFlags & GUI_BUTTON_FLAG_AUTOREPEAT) || isToggle() || !mIsPressed)
        return;
    if (Uint32(now - mPressStartTicks) < mRepeatDelay) {
        GuiEngine::requestFrameAt(mPressStartTicks + mRepeatDelay);
        return;
    }
    if (Uint32(now - mLastRepeatTicks) < mRepeatInterval) {
        GuiEngine::requestFrameAt(mLastRepeatTicks + mRepeatInterval);
        return;
    }
    GuiEngine::requestFrameAt(now + mRepeatInterval);
    mLastRepeatTicks = now;
    mAutoRepeatFired = true;
    sendCommand();
}

void GuiButton::renderFrame(SDL_Renderer* renderer) { GuiDrawButtonFrame(renderer, rect(), mIsPressed, mColor); }

SDL_Rect GuiButton::drawnBounds() const
{
    const SDL_Point text = captionSize();
    const SDL_Rect caption{mX + (mWidth - text.x) / 2, mY + (mHeight - text.y) / 2, text.x, text.y + 1};
    return unite(SDL_Rect{mX, mY, mWidth + 1, mHeight + 1}, caption);
}

void GuiButton::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    renderFrame(renderer);
    GuiDrawBlackText(renderer, mFont, mLabel, [this](int w, int h) {
        return SDL_Point{mX + (mWidth - w) / 2, mY + (mHeight - h) / 2 + (mIsPressed ? 1 : 0)};
    });
}

void GuiButtonGroup::add(GuiButton* b)
{
    if (!b)
        return;
    mButtons.push_back(b);
    b->onToggled.push_back([this](GuiButton* src, bool state) { onButtonToggled(src, state); });
}

GuiButton* GuiButtonGroup::getSelected() const
{
    for (GuiButton* b : mButtons)
        if (b->mIsPressed)
            return b;
    return nullptr;
}

// The state is not consulted: a release of src releases the others too.
void GuiButtonGroup::onButtonToggled(GuiButton* src, bool)
{
    for (GuiButton* b : mButtons) {
        if (b == src)
            continue;
        KS_INFO("Button toggled");
        b->mIsPressed = false;
        b->invalidate();
    }
}
