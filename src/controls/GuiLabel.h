#pragma once
// One line of static text, centred or left-aligned; optionally shortened
// at its start so that the end of a long path stays visible.
#include <SDL_ttf.h>

#include <string>

#include "core/GuiStyle.h"
#include "core/GuiObject.h"

enum {
    GUI_LABEL_ALIGN_LEFT = 1,
    GUI_LABEL_TRUNCATE_START = 2
};

class GuiLabel : public GuiObject {
public:
    std::string mLabel;
    TTF_Font* mFont;
    SDL_Color mBaseColor;
    int mFlags;
    mutable std::string mDisplaySource;
    mutable std::string mDisplayText;
    mutable int mDisplayWidth;

    GuiLabel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, std::string label,
             TTF_Font* font, int flags);

    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& text) override;
    const char* className() const override { return "GuiLabel"; }
    void render(SDL_Renderer* renderer) override;
    // A text wider than the label spills out on both sides (or the right one).
    SDL_Rect drawnBounds() const override;

    // The text that is drawn: the label, or its shortened tail.
    const std::string& displayText() const;

private:
    mutable GuiTextExtent mTextExtent;
    bool fits(const std::string& text) const;
    void computeTruncated() const;
    SDL_Point textOrigin(int w, int h) const;
};
