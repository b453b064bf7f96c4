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
    bool getValueText(std::string& out) const override { return getPressedValue(out); }
    bool setValueText(const std::string& text) override { return setPressedValue(text); }
};
