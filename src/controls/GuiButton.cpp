/*
 * Runs a button from input to command. Mouse and Space presses of a push button go through
 * pressDown and end in releaseUp or releaseKey, which send the command; toggle buttons flip on the
 * press and ignore the release. While a push button is held, update may send repeated commands,
 * and mAutoRepeatFired then keeps the release from sending one more. Presses and toggles reach the
 * onToggled listeners, among them the group's, which releases the other buttons. Drawing reads the
 * same mIsPressed, so code that changes it also invalidates.
 */
#include "controls/GuiButton.h"

#include <cstdio>

#include "core/GuiEngine.h"
#include "core/GuiStyle.h"
#include "core/GuiWindow.h"
#include "kestrim/debug.h"
#include "menus/GuiMenu.h"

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
    applyPressed(state);
    return true;
}

void GuiButton::applyPressed(bool state)
{
    // Setting the state it already has neither redraws nor notifies, so a listener may set it
    // again without looping.
    if (state == mIsPressed)
        return;
    mIsPressed = state;
    invalidate();
    notifyToggled();
}

void GuiButton::setChecked(bool checked)
{
    if (isToggle())
        applyPressed(checked);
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
    // The edges don't count: with mX 10 and mWidth 100, x from 11 to 109 is inside.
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
    // A press that has repeated already sent its commands; one let go before the first repeat
    // still clicks once.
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

void GuiButton::onKeyUp(const SDL_KeyboardEvent& e, GuiEvent&)
{
    if (e.keysym.sym == SDLK_SPACE)
        releaseKey();
}

static bool isPlainKey(const SDL_Keysym& key)
{
    // Shift and the lock keys don't count, so Space still works with Caps Lock on; combinations
    // with Ctrl, Alt or the GUI key are left unhandled.
    return !(key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI));
}

bool GuiButton::onKeyDown(const SDL_KeyboardEvent& key, GuiEvent&)
{
    if (!isPlainKey(key.keysym))
        return false;
    const SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_SPACE) {
        if (key.repeat)
            return true;  // auto-repeat comes from update(), as for a held mouse button
        if (isToggle()) {
            flip();
            return true;
        }
        pressDown();
        // Set just for a push button held by Space, so that releaseKey ignores the key-up after a
        // toggle's flip or a mouse press.
        mKeyHeld = true;
        return true;
    }
    if (sym == SDLK_RETURN && !isToggle()) {
        sendCommand();
        return true;
    }
    return false;
}

// Space let go: the click a mouse release inside the button would be.
void GuiButton::releaseKey()
{
    if (!mKeyHeld)
        return;
    mKeyHeld = false;
    const bool repeated = mAutoRepeatFired;
    mIsPressed = false;
    invalidate();
    if (!repeated)
        sendCommand();
}

// Focus gone while Space is held: the press ends without a click.
void GuiButton::loseFocus()
{
    // A mouse press is left as it is. Clearing mKeyHeld makes the key-up that still follows do
    // nothing.
    if (!mKeyHeld)
        return;
    mKeyHeld = false;
    mIsPressed = false;
    invalidate();
}

bool GuiButton::hasMnemonic(SDL_Keycode sym) const
{
    return GuiMnemonicIs(mLabel, sym);
}

void GuiButton::activateByMnemonic()
{
    if (isToggle())
        flip();
    else
        sendCommand();
}

std::string GuiButton::caption() const
{
    if (mLabel.find('&') == std::string::npos)
        return mLabel;
    std::string text;
    int ulStart = -1, ulLen = 0;
    parse_mnemonic(mLabel, text, ulStart, ulLen);
    return text;
}

void GuiButton::drawCaption(SDL_Renderer* renderer, const std::function<SDL_Point(int, int)>& place)
{
    if (mLabel.find('&') == std::string::npos) {
        GuiDrawBlackText(renderer, mFont, mLabel, place);
        return;
    }
    const SDL_Point size = captionSize();
    const SDL_Point at = place(size.x, size.y);
    GuiMenu::drawLabel(renderer, mFont, mLabel, GuiPalette::kText, at.x, at.y, size.y);
}

void GuiButton::update(Uint32 now)
{
    if (!(mFlags & GUI_BUTTON_FLAG_AUTOREPEAT) || isToggle() || !mIsPressed)
        return;
    // Times in milliseconds, for a press at 1000: a frame is requested for 1400, where the first
    // command goes out, then one for 1460. The unsigned difference stays right when the tick
    // counter wraps. A late frame sends one command, not the missed ones, since mLastRepeatTicks
    // becomes now.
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
    // Centred as in render, with one row more because a pressed caption is drawn a pixel lower. A
    // 60 pixel caption on a 40 pixel button starts at mX - 10 and so widens the bounds on both
    // sides.
    const SDL_Rect caption{mX + (mWidth - text.x) / 2, mY + (mHeight - text.y) / 2, text.x, text.y + 1};
    return unite(SDL_Rect{mX, mY, mWidth + 1, mHeight + 1}, caption);
}

void GuiButton::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    renderFrame(renderer);
    drawCaption(renderer, [this](int w, int h) {
        return SDL_Point{mX + (mWidth - w) / 2, mY + (mHeight - h) / 2 + (mIsPressed ? 1 : 0)};
    });
    if (showsFocusCue())
        GuiDrawFocusCue(renderer, SDL_Rect{mX + 4, mY + 4, mWidth - 8, mHeight - 8});
}

void GuiButtonGroup::add(GuiButton* b)
{
    if (!b)
        return;
    mButtons.push_back(b);
    b->mGroup = this;
    b->onToggled.push_back([this](GuiButton* src, bool state) { onButtonToggled(src, state); });
}

GuiButton* GuiButtonGroup::getSelected() const
{
    for (GuiButton* b : mButtons)
        if (b->mIsPressed)
            return b;
    return nullptr;
}

GuiButton* GuiButtonGroup::focusStop() const
{
    GuiButton* chosen = getSelected();
    return chosen ? chosen : (mButtons.empty() ? nullptr : mButtons.front());
}

GuiButton* GuiButtonGroup::neighbour(const GuiButton* from, int delta) const
{
    const int n = int(mButtons.size());
    // The remainder of a negative number is negative or zero in C++, so n is added before the
    // second one: with n 3, index 0 and delta -1 the result is (-1 + 3) % 3 = 2, the last button.
    // An empty group skips the loop, so there is no division by zero.
    for (int i = 0; i < n; ++i)
        if (mButtons[size_t(i)] == from)
            return mButtons[size_t(((i + delta) % n + n) % n)];
    return nullptr;
}

// The state is not consulted: a release of src releases the others too.
void GuiButtonGroup::onButtonToggled(GuiButton* src, bool)
{
    for (GuiButton* b : mButtons) {
        if (b == src)
            continue;
        KS_INFO("Button toggled");
        // Written directly, not through applyPressed: notifying for b would come back here with b
        // as src and release the button that was just pressed.
        b->mIsPressed = false;
        b->invalidate();
    }
}
