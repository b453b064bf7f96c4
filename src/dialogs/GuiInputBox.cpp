#include "dialogs/GuiInputBox.h"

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
