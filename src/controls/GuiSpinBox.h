/*
 * Joins a drawn, focusable object with a numeric range: GuiObject brings position and events,
 * GuiValueRange the value and its text form. Clicks, held buttons and arrow keys all end in
 * increment() or decrement(), and a changed range comes back through valueRangeChanged() to ask
 * for a redraw.
 */
#pragma once
// A number with up and down buttons that step it, repeating while held.
// It sends no command; the application reads its value.
#include <SDL.h>
#include <SDL_ttf.h>

#include "controls/GuiValueRange.h"
#include "core/GuiObject.h"

class GuiSpinBox : public GuiObject, public GuiValueRange {
public:
    // Finite and above 0 after the constructor and setStep(); a direct write skips that check.
    double mStep;
    SDL_Color mBackgroundColor;
    SDL_Color mBorderColor;
    SDL_Color mTextColor;
    TTF_Font* mFont;  // not owned
    int mButtonWidth;
    // Derived from position and size by updateLayout(), so they are out of date after a move until
    // refreshLayout() runs.
    SDL_Rect mUpRect, mDownRect, mTextRect;  // window coordinates
    bool mUpPressed, mDownPressed;
    // SDL_GetTicks() values in milliseconds, meaningful only while a button is held.
    Uint32 mPressStartTicks, mLastRepeatTicks;
    // Milliseconds from the press to the first repeat.
    Uint32 mRepeatDelay = 400;
    // Least milliseconds between two repeats.
    Uint32 mRepeatInterval = 60;

    GuiSpinBox(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background, SDL_Color border,
               SDL_Color text, TTF_Font* font, double min, double max, double value, double step);

    const char* className() const override { return "GuiSpinBox"; }
    void handleEvent(GuiEvent& ge) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    // Needs the same clock as SDL_GetTicks(), since it is compared with the press time.
    void update(Uint32 now) override;
    bool acceptsFocus() const override { return true; }
    // Up and Down step the value.
    bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    void render(SDL_Renderer* renderer) override;
    // render() fills the whole rectangle with this colour first, so full alpha hides all that lies
    // behind.
    bool isOpaque() const override { return GuiResolveColor(mBackgroundColor).a == 255; }
    void refreshLayout() override { updateLayout(); }
    bool wantsRenderCache() const override { return true; }
    bool getValueText(std::string& out) const override { return formatValueText(out); }
    // Returns false when the text is not accepted.
    bool setValueText(const std::string& text) override { return parseValueText(text); }

    // Only a finite step greater than 0 is taken.
    void setStep(double step);
    double getStep() const { return mStep; }
    void setColors(SDL_Color background, SDL_Color border, SDL_Color text);
    void setFont(TTF_Font* font);
    void increment() { setValue(mValue + mStep); }
    void decrement() { setValue(mValue - mStep); }

protected:
    void valueRangeChanged() override { invalidate(); }

private:
    void updateLayout();
    void repeatHeldButton(Uint32 now);
    void pressAt(int x, int y, Uint32 now);
    void releaseButtons();
    void renderText(SDL_Renderer* renderer, const char* text, const SDL_Rect& area, bool alignRight, int lift);
};
