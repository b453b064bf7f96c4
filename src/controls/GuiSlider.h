#pragma once
// A knob dragged along a horizontal or vertical track; reports the new
// value with GUI_CMD_SLIDER_CHANGED when the drag ends.
#include <SDL.h>

#include "controls/GuiValueRange.h"
#include "core/GuiCallbacks.h"
#include "core/GuiObject.h"

enum GuiSliderOrientation { GUI_SLIDER_HORIZONTAL = 0, GUI_SLIDER_VERTICAL = 1 };

class GuiSlider : public GuiObject, public GuiValueRange {
public:
    // After every change of the value by the user, beside GUI_CMD_SLIDER_CHANGED.
    GuiCallbacks<GuiSlider*> onChanged;
    SDL_Color mBackgroundColor;
    SDL_Color mFillColor;  // the track
    SDL_Color mKnobColor;
    GuiSliderOrientation mOrientation;
    bool mDragging;
    int mLastMouseX, mLastMouseY;

    GuiSlider(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background, SDL_Color fill,
              SDL_Color knob, double min, double max, double value, GuiSliderOrientation orientation);

    const char* className() const override { return "GuiSlider"; }
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void render(SDL_Renderer* renderer) override;
    bool isOpaque() const override { return GuiResolveColor(mBackgroundColor).a == 255; }
    void refreshLayout() override {}
    bool acceptsFocus() const override { return true; }
    // Arrows step a hundredth of the range, Page Up/Down a tenth, Home and
    // End go to the ends; each change is reported like the end of a drag.
    bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    bool wantsRenderCache() const override { return true; }
    bool getValueText(std::string& out) const override { return formatValueText(out); }
    // A value set this way is reported like the end of a drag.
    bool setValueText(const std::string& text) override;

    void setOrientation(GuiSliderOrientation orientation);
    GuiSliderOrientation getOrientation() const { return mOrientation; }
    void setColors(SDL_Color background, SDL_Color fill, SDL_Color knob);

protected:
    void valueRangeChanged() override { invalidate(); }

private:
    bool vertical() const { return mOrientation == GUI_SLIDER_VERTICAL; }
    int knobSize() const { return vertical() ? mWidth - 4 : mHeight - 4; }
    bool insideEdgesIncluded(int x, int y) const;
    void startDrag(int x, int y);
    void endDrag();
    void updateValueFromMouse(int x, int y);
    void sendChanged();
};
