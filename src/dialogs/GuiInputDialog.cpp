/*
 * Lays out a prompt, a text field and two buttons from pixel constants, then decides what
 * accepting means. A flag raised while an event is dispatched tells onAccept whether the call came
 * from inside handleEvent. Only a call from outside, with the multi-line field focused, becomes a
 * line break; otherwise the dialog closes. The answer stays in mAccepted and in the field, to be
 * read afterwards.
 */
#include "dialogs/GuiInputDialog.h"

#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "core/GuiEngine.h"
#include "core/GuiStyle.h"
#include "i18n/GuiTranslation.h"
#include "text/GuiTextCtrl.h"

namespace {
const int PADDING = 12;
const int LABEL_HEIGHT = 20;
const int GAP = 8;
const int LINE_HEIGHT = 24;
const int MULTILINE_HEIGHT = 120;
const int BUTTON_WIDTH = 100;
const int BUTTON_HEIGHT = 25;

int fieldHeight(long style)
{
    return (style & GUI_INPUT_MULTILINE) ? MULTILINE_HEIGHT : LINE_HEIGHT;
}
} // namespace

GuiInputDialog::GuiInputDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color,
                               const std::string& message, const std::string& value, long style)
    : GuiDialog(aw, id, x, y, width, height, color), mStyle(style)
{
    int top = PADDING;
    add(new GuiLabel(nullptr, -1, PADDING, top, width - 2 * PADDING, LABEL_HEIGHT, GuiPalette::kText, message,
                     GuiDefaultFont, 0));
    top += LABEL_HEIGHT + GAP;
    mTextCtrl = add(new GuiTextCtrl(nullptr, -1, PADDING, top, width - 2 * PADDING, fieldHeight(style),
                                    GuiPalette::kFieldBackground, GuiDefaultFace, uint32_t(style & 1)));
    // The buttons are placed from the bottom right corner. At the default width of 420, Cancel
    // starts at 420 - 12 - 100 = 308 and OK at 308 - 8 - 100 = 200.
    const int buttonsY = height - PADDING - BUTTON_HEIGHT;
    const int cancelX = width - PADDING - BUTTON_WIDTH;
    const int okX = cancelX - GAP - BUTTON_WIDTH;
    mOkButton = add(new GuiButton(nullptr, GUI_ID_MODAL_OK, okX, buttonsY, BUTTON_WIDTH, BUTTON_HEIGHT,
                                  GuiPalette::kButtonFace, GuiTr("OK"), GuiDefaultFont, 0));
    mCancelButton = add(new GuiButton(nullptr, GUI_ID_MODAL_CANCEL, cancelX, buttonsY, BUTTON_WIDTH, BUTTON_HEIGHT,
                                      GuiPalette::kButtonFace, GuiTr("&Cancel"), GuiDefaultFont, 0));
    mTextCtrl->setName("input");
    mOkButton->setName("ok");
    mCancelButton->setName("cancel");
    mTextCtrl->appendText(value);
}

int GuiInputDialog::defaultHeight(long style)
{
    // This sum has to follow the constructor's layout: a single line gives 12 + 20 + 8 + 24 + 16 +
    // 25 + 12 = 117, a multi-line field 213.
    return PADDING + LABEL_HEIGHT + GAP + fieldHeight(style) + 2 * GAP + BUTTON_HEIGHT + PADDING;
}

std::string GuiInputDialog::getValue() const
{
    std::string value;
    mTextCtrl->getValueText(value);
    return value;
}

void GuiInputDialog::handleEvent(GuiEvent& ge)
{
    mInHandleEvent = true;
    GuiDialog::handleEvent(ge);
    mInHandleEvent = false;
}

// Return in a focused multi-line field starts a new line; OK is then a
// click. Everywhere else, accepting closes the dialog.
void GuiInputDialog::onAccept()
{
    if (mInHandleEvent || !multiLine() || mFocused != mTextCtrl) {
        mAccepted = true;
        GuiDialog::onAccept();
        return;
    }
    insertLineBreak();
}

void GuiInputDialog::onCancel()
{
    mAccepted = false;
    GuiDialog::onCancel();
}

void GuiInputDialog::insertLineBreak()
{
    // The field gets a made-up Return key press, so it breaks the line through its own key
    // handling. The event lives on this stack frame, so ge.raw is valid only during the call.
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    GuiEvent ge;
    ge.type = GE_RawSDL;
    ge.raw = &e;
    mTextCtrl->handleEvent(ge);
}
