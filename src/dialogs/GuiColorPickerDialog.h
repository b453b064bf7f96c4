/*
 * The dialog derives everything it shows from one current colour, refreshed on each update().
 * Accepting and cancelling only record the outcome and hand over to GuiDialog. Callers should
 * check wasAccepted() first, because after a cancel getSelectedColor() still returns the last
 * colour chosen, not the initial one.
 */
#pragma once
// A modal dialog for a colour with alpha: preview over a checkerboard, a hex
// field, red/green/blue/alpha sliders with their values and 16 preset
// swatches. The sliders hold the colour; hex field and swatches move them.
// Read the colour on GUI_CMD_MODAL_CLOSED.
#include <string>
#include <vector>

#include "core/GuiColorText.h"
#include "dialogs/GuiDialog.h"

class GuiButton;
class GuiColorSwatch;
class GuiLabel;
class GuiSlider;
class GuiTextCtrl;

class GuiColorPickerDialog : public GuiDialog {
public:
    GuiColorPickerDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color,
                         SDL_Color initial);

    const char* className() const override { return "GuiColorPickerDialog"; }
    void update(Uint32 now) override;
    void renderDecorations(SDL_Renderer* renderer) override;
    void onAccept() override;
    void onCancel() override;
    void onCommand(GuiEvent& ge) override;

    bool wasAccepted() const { return mAccepted; }
    SDL_Color getSelectedColor() const { return mCurrentColor; }
    GuiSlider* getRedSlider() const { return mRSlider; }
    GuiSlider* getGreenSlider() const { return mGSlider; }
    GuiSlider* getBlueSlider() const { return mBSlider; }
    GuiSlider* getAlphaSlider() const { return mASlider; }
    GuiTextCtrl* getHexCtrl() const { return mHexCtrl; }
    GuiButton* getOkButton() const { return mOkButton; }
    GuiButton* getCancelButton() const { return mCancelButton; }

    size_t getPresetCount() const { return mSwatches.size(); }
    SDL_Rect getPresetRect(size_t i) const;
    SDL_Color getPresetColor(size_t i) const;

private:
    SDL_Color mCurrentColor;
    bool mAccepted = false;
    // The hex text last handled, typed or generated; a focused field whose text differs from it
    // holds a new edit.
    std::string mLastSyncedHex;
    // Set in the constructor by addComponentRow() and used without null checks from then on. This
    // class never deletes its widgets.
    GuiSlider *mRSlider = nullptr, *mGSlider = nullptr, *mBSlider = nullptr, *mASlider = nullptr;
    GuiLabel *mRValueLabel = nullptr, *mGValueLabel = nullptr, *mBValueLabel = nullptr, *mAValueLabel = nullptr;
    GuiTextCtrl* mHexCtrl = nullptr;
    GuiButton* mOkButton = nullptr;
    GuiButton* mCancelButton = nullptr;
    // Serves both as the area drawn and as the damage reported, so the two always agree.
    SDL_Rect mPreviewRect;
    // In preset order, so an index here is also the swatch's offset from the base id.
    std::vector<GuiColorSwatch*> mSwatches;

    int addComponentRow(const char* letter, Uint8 value, int y, GuiSlider*& slider, GuiLabel*& valueLabel);
    void addSwatches(int y);
    void setSliders(SDL_Color c);
    SDL_Color colorFromSliders() const;
    void syncHexField();
    void showValues();
    void setCurrentColor(SDL_Color c);
};
