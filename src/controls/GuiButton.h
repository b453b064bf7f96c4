#pragma once
// Push button with a bevelled face and a centred caption; optionally a
// toggle button or an auto-repeat button.
#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GuiCallbacks.h"
#include "core/GuiObject.h"
#include "core/GuiStyle.h"

constexpr int GUI_BUTTON_FLAG_TOGGLE = 1;
constexpr int GUI_BUTTON_FLAG_AUTOREPEAT = 2;

class GuiButtonGroup;

class GuiButton : public GuiObject {
public:
    using ToggleListener = std::function<void(GuiButton*, bool)>;

    std::string mLabel;
    bool mIsPressed;
    int mFlags;
    TTF_Font* mFont;
    SDL_Color mBaseColor;
    Uint32 mRepeatDelay;
    Uint32 mRepeatInterval;
    // After every change of the pressed state, with the new state.
    GuiCallbacks<GuiButton*, bool> onToggled;
    // After a click, beside the GUI_CMD_BUTTON command.
    GuiCallbacks<GuiButton*> onClick;
    Uint32 mPressStartTicks;
    Uint32 mLastRepeatTicks;
    bool mAutoRepeatFired;
    GuiButtonGroup* mGroup = nullptr;  // the group it was added to, if any

    GuiButton(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, std::string label,
              TTF_Font* font, int flags);

    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& text) override;
    bool wantsRenderCache() const override { return true; }
    // The outline reaches one pixel past the right and bottom edge; a long caption spills.
    SDL_Rect drawnBounds() const override;
    const char* className() const override { return "GuiButton"; }
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    bool acceptsFocus() const override { return true; }
    // Space presses (the command comes when it is let go), Return clicks.
    bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    void onKeyUp(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    void loseFocus() override;
    // The caption's "&" marks this key as the button's mnemonic.
    bool hasMnemonic(SDL_Keycode sym) const override;
    // A push button clicks, a check box toggles.
    void activateByMnemonic() override;

    // Any colour with non-zero alpha replaces the bevel by a flat fill.
    void setBackgroundColor(SDL_Color color);

    bool isToggle() const { return (mFlags & GUI_BUTTON_FLAG_TOGGLE) != 0; }
    // The state of a toggle button, check box or radio button (a push
    // button is never checked).
    bool isChecked() const { return isToggle() && mIsPressed; }
    // As a click would leave it: on a change it redraws and calls the
    // onToggled listeners (and so the group). Push buttons ignore it.
    void setChecked(bool checked);

protected:
    void renderFrame(SDL_Renderer* renderer);
    // The caption's size in mFont.
    SDL_Point captionSize() const { return mCaptionExtent.of(mFont, caption()); }
    bool getPressedValue(std::string& out) const;
    bool setPressedValue(const std::string& text);
    void notifyToggled();
    // Sets the pressed state; a change redraws and tells the listeners.
    void applyPressed(bool state);
    // Toggles the pressed state and tells the listeners (a check box or
    // radio button flips on any press and ignores the release).
    void flip();
    void sendCommand();
    // The caption as shown, without its mnemonic marker.
    std::string caption() const;
    // The caption, its mnemonic underlined, with its top left corner where `place` says.
    void drawCaption(SDL_Renderer* renderer, const std::function<SDL_Point(int, int)>& place);

private:
    mutable GuiTextExtent mCaptionExtent;
    bool mKeyHeld = false;  // pressed by Space, not by the mouse
    void pressDown();
    void releaseKey();
    void releaseUp(const SDL_MouseButtonEvent& b);
    bool strictlyInside(int x, int y) const;
};

// Makes its buttons mutually exclusive. Neither owns the buttons nor
// unhooks itself: it must outlive every button added to it.
class GuiButtonGroup {
public:
    std::vector<GuiButton*> mButtons;
    GuiButton* selected = nullptr;
    bool allowNone = false;

    GuiButtonGroup() = default;
    GuiButtonGroup(const GuiButtonGroup&) = delete;
    GuiButtonGroup& operator=(const GuiButtonGroup&) = delete;

    void add(GuiButton* b);
    GuiButton* getSelected() const;
    // The group's one tab stop: the selected button, else the first.
    GuiButton* focusStop() const;
    // The button `delta` places from `from`, wrapping.
    GuiButton* neighbour(const GuiButton* from, int delta) const;

private:
    void onButtonToggled(GuiButton* src, bool state);
};
