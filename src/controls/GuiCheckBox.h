#pragma once
// A toggle button drawn as a small square with a cross and a caption.
#include "controls/GuiButton.h"

class GuiCheckBox : public GuiButton {
public:
    GuiCheckBox(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, std::string label,
                TTF_Font* font, int flags);

    const char* className() const override { return "GuiCheckBox"; }
    void render(SDL_Renderer* renderer) override;
    SDL_Rect drawnBounds() const override;
    void onMouseDown(const SDL_MouseButtonEvent&, GuiEvent&) override { flip(); }
    void onMouseUp(const SDL_MouseButtonEvent&, GuiEvent&) override {}
    // Space toggles, as a click does.
    bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    bool getValueText(std::string& out) const override { return getPressedValue(out); }
    bool setValueText(const std::string& text) override { return setPressedValue(text); }
};
