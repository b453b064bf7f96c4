#pragma once
// A toggle button drawn as a small circle with a dot and a caption; put
// several into a GuiButtonGroup to make them exclusive.
#include "controls/GuiButton.h"

class GuiRadioButton : public GuiButton {
public:
    GuiRadioButton(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, std::string label,
                   TTF_Font* font, int flags);

    const char* className() const override { return "GuiRadioButton"; }
    void render(SDL_Renderer* renderer) override;
    SDL_Rect drawnBounds() const override;
    void onMouseDown(const SDL_MouseButtonEvent&, GuiEvent&) override { flip(); }
    void onMouseUp(const SDL_MouseButtonEvent&, GuiEvent&) override {}
    // A group is one tab stop: its selected button, else its first.
    bool acceptsFocus() const override;
    // Space selects; the arrows move to the next or previous button of the group and select it.
    bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    void activateByMnemonic() override { select(); }
    bool getValueText(std::string& out) const override { return getPressedValue(out); }
    bool setValueText(const std::string& text) override { return setPressedValue(text); }

private:
    void select();
};
