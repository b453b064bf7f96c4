/*
 * Lays out the colour picker's widgets and keeps them in step by polling. On each update() the
 * slider positions become the current colour, a new edit in the focused hex field may then
 * override it and is written back to the sliders, and the number labels are refreshed last. A
 * swatch press moves only the sliders, so its colour arrives by the same path on the next
 * update(). A change of colour damages the preview area, which renderDecorations() paints.
 */
#include "dialogs/GuiColorPickerDialog.h"

#include <cmath>

#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "controls/GuiSlider.h"
#include "core/GuiEngine.h"
#include "core/GuiScale.h"
#include "core/GuiStyle.h"
#include "dialogs/GuiColorSwatch.h"
#include "i18n/GuiTranslation.h"
#include "text/GuiTextCtrl.h"

namespace {
const int padding = 10;
const int rowH = 22;
const int buttonW = 100;
const int buttonH = 25;
const int previewW = 70;
const int previewH = 44;
const int hexLabelW = 30;
const int hexX = 88;
const int compLabelW = 16;
const int valueLabelW = 34;
const int sliderX = 30;
const int swatchSize = 20;
const int swatchGap = 4;
const int checkerCell = 8;

const SDL_Color kSliderBackground = GuiThemeColor(GuiRole::SliderTrack);
const SDL_Color kSliderFill = GuiThemeColor(GuiRole::SliderFill);
const SDL_Color kSliderKnob = GuiThemeColor(GuiRole::SliderKnob);
const SDL_Color kCheckerLight = GuiThemeColor(GuiRole::CheckerLight);
const SDL_Color kCheckerDark = GuiThemeColor(GuiRole::CheckerDark);

const SDL_Color kPresets[] = {
    {0, 0, 0, 255},     {255, 255, 255, 255}, {220, 40, 40, 255},   {40, 180, 60, 255},
    {40, 90, 220, 255}, {230, 210, 40, 255},  {40, 200, 200, 255},  {200, 50, 180, 255},
    {128, 128, 128, 255}, {230, 140, 30, 255}, {130, 60, 170, 255}, {120, 80, 40, 255},
    {235, 160, 190, 255}, {200, 200, 200, 255}, {70, 70, 70, 255},  {30, 40, 90, 255},
};

// Swatch ids stay clear of 0 and 1, which every dialog takes as Cancel and OK.
const int kSwatchIdBase = 100;

Uint8 component(const GuiSlider* s)
{
    // Rounds to nearest, so 127.6 gives 128 where a bare cast would give 127. The cast relies on
    // the 0 to 255 range the sliders are built with; 256 would wrap to 0.
    return Uint8(std::lround(s->getValue()));
}

bool sameColor(SDL_Color a, SDL_Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

GuiColorPickerDialog::GuiColorPickerDialog(AppWindow* aw, int id, int x, int y, int width, int height,
                                           SDL_Color color, SDL_Color initial)
    : GuiDialog(aw, id, x, y, width, height, color), mCurrentColor(initial),
      mPreviewRect{padding, padding, previewW, previewH}
{
    int top = padding;
    add(new GuiLabel(nullptr, -1, hexX, top, hexLabelW, rowH, GuiPalette::kText, GuiTr("Hex:"), GuiDefaultFont, 0));
    // 88 + 30 + 4 puts the field at x 122; its width then ends it one padding short of the right
    // edge.
    const int hexFieldX = hexX + hexLabelW + 4;
    mHexCtrl = add(new GuiTextCtrl(nullptr, -1, hexFieldX, top, width - hexFieldX - padding, rowH,
                                   GuiPalette::kFieldBackground, GuiDefaultFace, GUI_TEXTCTRL_NONE));
    // Clears the preview, which is taller than the hex row: 10 + 44 + 8 starts the red row at 62.
    // The others follow at 92, 122 and 152, and the swatches at 182.
    top += previewH + 8;
    top = addComponentRow("R", initial.r, top, mRSlider, mRValueLabel);
    top = addComponentRow("G", initial.g, top, mGSlider, mGValueLabel);
    top = addComponentRow("B", initial.b, top, mBSlider, mBValueLabel);
    top = addComponentRow("A", initial.a, top, mASlider, mAValueLabel);
    addSwatches(top);
    mOkButton = add(new GuiButton(nullptr, GUI_ID_MODAL_OK, width - 218, height - 35, buttonW, buttonH,
                                  GuiPalette::kButtonFace, GuiTr("OK"), GuiDefaultFont, 0));
    mCancelButton = add(new GuiButton(nullptr, GUI_ID_MODAL_CANCEL, width - 110, height - 35, buttonW, buttonH,
                                      GuiPalette::kButtonFace, GuiTr("&Cancel"), GuiDefaultFont, 0));
    mHexCtrl->setName("hex");
    mRSlider->setName("red");
    mGSlider->setName("green");
    mBSlider->setName("blue");
    mASlider->setName("alpha");
    mOkButton->setName("ok");
    mCancelButton->setName("cancel");
    // Recorded as already handled, so giving the field the focus without editing it does not count
    // as a change in syncHexField().
    mLastSyncedHex = ColorToHex(mCurrentColor);
    mHexCtrl->setText(mLastSyncedHex);
    showValues();
}

// Hands the new slider and value label back through the reference parameters and returns the y of
// the next row, 30 further down (22 of row and 8 of gap).
int GuiColorPickerDialog::addComponentRow(const char* letter, Uint8 value, int y, GuiSlider*& slider,
                                          GuiLabel*& valueLabel)
{
    add(new GuiLabel(nullptr, -1, padding, y, compLabelW, rowH, GuiPalette::kText, letter, GuiDefaultFont, 0));
    // The slider ends at mWidth - 48, 4 pixels before the value label, which in turn ends at the
    // right padding.
    slider = add(new GuiSlider(nullptr, -1, sliderX, y, mWidth - 78, rowH, kSliderBackground, kSliderFill,
                               kSliderKnob, 0, 255, value, GUI_SLIDER_HORIZONTAL));
    valueLabel = add(new GuiLabel(nullptr, -1, mWidth - 44, y, valueLabelW, rowH, GuiPalette::kText,
                                  std::to_string(value), GuiDefaultFont, 0));
    return y + 30;
}

void GuiColorPickerDialog::addSwatches(int y)
{
    int x = padding;
    for (size_t i = 0; i < sizeof kPresets / sizeof *kPresets; ++i) {
        // Wraps before a swatch would reach into the right padding. At a width of 300 the eleventh
        // starts at 250 and ends at 269; the twelfth would start at 274 and end at 293, past 290,
        // so it opens a new row.
        if (x + swatchSize - 1 >= mWidth - padding) {
            x = padding;
            y += swatchSize + swatchGap;
        }
        mSwatches.push_back(
            add(new GuiColorSwatch(nullptr, kSwatchIdBase + int(i), x, y, swatchSize, swatchSize, kPresets[i])));
        x += swatchSize + swatchGap;
    }
}

// An index of getPresetCount() or more throws std::out_of_range, here and in getPresetColor().
SDL_Rect GuiColorPickerDialog::getPresetRect(size_t i) const
{
    return mSwatches.at(i)->rect();
}

SDL_Color GuiColorPickerDialog::getPresetColor(size_t i) const
{
    return mSwatches.at(i)->mColor;
}

void GuiColorPickerDialog::update(Uint32 now)
{
    GuiDialog::update(now);
    // Sliders are read before the hex field is synchronised, so that a drag reaches an unfocused
    // field in the same pass and a typed colour has the last word.
    setCurrentColor(colorFromSliders());
    syncHexField();
    showValues();
}

SDL_Color GuiColorPickerDialog::colorFromSliders() const
{
    return SDL_Color{component(mRSlider), component(mGSlider), component(mBSlider), component(mASlider)};
}

void GuiColorPickerDialog::setSliders(SDL_Color c)
{
    mRSlider->setValue(c.r);
    mGSlider->setValue(c.g);
    mBSlider->setValue(c.b);
    mASlider->setValue(c.a);
}

void GuiColorPickerDialog::setCurrentColor(SDL_Color c)
{
    // Runs on every update(), so an unchanged colour must leave here or the preview would be
    // redrawn constantly.
    if (sameColor(c, mCurrentColor))
        return;
    mCurrentColor = c;
    addDamage(mPreviewRect);
}

// While the field has the focus its text leads (once per change of the
// text); otherwise it shows the sliders' colour in canonical form.
void GuiColorPickerDialog::syncHexField()
{
    const std::string& text = mHexCtrl->getText();
    if (mFocused == mHexCtrl) {
        // Text already handled must not be applied again: it would pull the sliders back whenever
        // they move while the field keeps the focus.
        if (text == mLastSyncedHex)
            return;
        // Starts from the current colour, so a component the parser leaves untouched keeps its
        // value.
        SDL_Color parsed = mCurrentColor;
        if (ParseHexColor(text, parsed)) {
            // The sliders have to follow, since the next update() reads the colour from them and
            // would otherwise undo the typed one.
            setSliders(parsed);
            setCurrentColor(parsed);
        }
        // Remembered even when parsing failed, so half-typed text is tried once and left as the
        // user wrote it.
        mLastSyncedHex = text;
        return;
    }
    // Without the focus, leftover text that is invalid or in another notation is replaced by the
    // current colour's own.
    const std::string canonical = ColorToHex(mCurrentColor);
    if (text != canonical)
        mHexCtrl->setText(canonical);
    mLastSyncedHex = canonical;
}

void GuiColorPickerDialog::showValues()
{
    const std::pair<GuiLabel*, Uint8> values[] = {{mRValueLabel, mCurrentColor.r},
                                                  {mGValueLabel, mCurrentColor.g},
                                                  {mBValueLabel, mCurrentColor.b},
                                                  {mAValueLabel, mCurrentColor.a}};
    for (const auto& v : values) {
        const std::string text = std::to_string(v.second);
        std::string shown;
        // Writes only on a difference, or when the label's text cannot be read, so idle updates
        // leave the labels alone.
        if (!v.first->getValueText(shown) || shown != text)
            v.first->setValueText(text);
    }
}

void GuiColorPickerDialog::renderDecorations(SDL_Renderer* r)
{
    for (int row = 0; row * checkerCell < mPreviewRect.h; ++row)
        for (int col = 0; col * checkerCell < mPreviewRect.w; ++col) {
            // Edge cells are cut to the preview: at 70 by 44 the ninth column is 6 pixels wide and
            // the sixth row 4 high.
            const SDL_Rect cell{mPreviewRect.x + col * checkerCell, mPreviewRect.y + row * checkerCell,
                                SDL_min(checkerCell, mPreviewRect.w - col * checkerCell),
                                SDL_min(checkerCell, mPreviewRect.h - row * checkerCell)};
            GuiFillRect(r, cell, (col + row) % 2 ? kCheckerLight : kCheckerDark);
        }
    SDL_BlendMode previous;
    SDL_GetRenderDrawBlendMode(r, &previous);
    // Blending lets the checkerboard show through in proportion to alpha: at 255 it is hidden, at
    // 0 only the checkerboard remains. The renderer's former mode is put back afterwards for
    // whatever draws next.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, mCurrentColor.r, mCurrentColor.g, mCurrentColor.b, mCurrentColor.a);
    GuiRenderFillRect(r, mPreviewRect);
    SDL_SetRenderDrawBlendMode(r, previous);
    GuiDrawOutline(r, mPreviewRect, GuiPalette::kControlOutline);
}

void GuiColorPickerDialog::onCommand(GuiEvent& ge)
{
    if (ge.cmd.cmd_id != GUI_CMD_BUTTON)
        return;
    // Matched by source pointer, so presses of other buttons fall through without effect here.
    for (GuiColorSwatch* swatch : mSwatches)
        if (ge.cmd.source == swatch)
            setSliders(swatch->mColor);
}

void GuiColorPickerDialog::onAccept()
{
    // Set before the base class acts, so code it may run while closing already sees the result.
    mAccepted = true;
    GuiDialog::onAccept();
}

void GuiColorPickerDialog::onCancel()
{
    mAccepted = false;
    GuiDialog::onCancel();
}
