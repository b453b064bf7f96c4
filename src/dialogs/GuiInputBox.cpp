/*
 * Opens an input dialog and returns while it is still on screen. The first overload creates the
 * dialog, opens it modally and only then gives focus and caret to its text field. The second
 * builds on it and attaches a closing callback that boils the modal result down to a bool and a
 * text.
 */
#include "dialogs/GuiInputBox.h"

#include <utility>

#include "dialogs/GuiDialogFactory.h"
#include "text/GuiTextCtrl.h"

GuiInputDialog* GuiInputBox(const std::string& message, const std::string& caption, const std::string& value,
                            long style)
{
    auto* dlg = GuiCreateDialog<GuiInputDialog>(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                GuiInputDialog::defaultWidth(), GuiInputDialog::defaultHeight(style),
                                                message, value, style);
    if (!dlg)
        return nullptr;
    GuiEngine* engine = dlg->getEngine();
    engine->openModal(dlg);
    dlg->setFocus(dlg->getTextCtrl());
    engine->getCaretManager().activate(dlg->getTextCtrl());
    return dlg;
}

GuiInputDialog* GuiInputBox(const std::string& message, const std::string& caption, const std::string& value,
                            long style, std::function<void(bool accepted, const std::string& value)> done)
{
    GuiInputDialog* dlg = GuiInputBox(message, caption, value, style);
    if (dlg && done)
        dlg->setOnClosed([done = std::move(done)](GuiDialog& closed, ModalResult result) {
            auto& input = static_cast<GuiInputDialog&>(closed);
            // Both conditions have to hold: an Ok result without the dialog's own accepted flag
            // still reports false, with an empty text instead of what was typed.
            const bool accepted = result == ModalResult::Ok && input.wasAccepted();
            done(accepted, accepted ? input.getValue() : std::string());
        });
    return dlg;
}
