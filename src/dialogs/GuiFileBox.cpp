/*
 * Opens a file dialog modally and reports its outcome through a single callback. The public
 * functions create their own dialog type and share openFileBox, which attaches the callback before
 * it opens the dialog, so the callback is in place however soon the dialog closes.
 */
#include "dialogs/GuiFileBox.h"

#include <utility>

#include "dialogs/GuiDialogFactory.h"
#include "dialogs/GuiOpenFileDialog.h"
#include "dialogs/GuiSaveFileDialog.h"

namespace {

// T must derive from GuiFileDialog, because the callback casts the closed dialog to that type
// without a check.
template <class T>
T* openFileBox(T* dlg, GuiFileBoxDone done)
{
    if (!dlg)
        return nullptr;
    dlg->setOnClosed([done = std::move(done)](GuiDialog& closed, ModalResult result) {
        auto& file = static_cast<GuiFileDialog&>(closed);
        // Needs both the Ok result and the dialog's own flag; otherwise done gets false and an
        // empty path, whatever mSelectedPath holds.
        const bool accepted = result == ModalResult::Ok && file.wasAccepted();
        if (done)
            done(accepted, accepted ? file.getSelectedPath() : std::string());
    });
    dlg->getEngine()->openModal(dlg);
    return dlg;
}

}  // namespace

GuiOpenFileDialog* GuiOpenFileBox(const std::string& title, const std::string& folder,
                                  const std::vector<std::string>& extensions, GuiFileBoxDone done)
{
    return openFileBox(GuiCreateDialog<GuiOpenFileDialog>(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                          GuiFileDialog::kDefaultWidth, GuiFileDialog::kDefaultHeight,
                                                          folder, extensions),
                       std::move(done));
}

GuiSaveFileDialog* GuiSaveFileBox(const std::string& title, const std::string& folder,
                                  const std::vector<std::string>& extensions, const std::string& name,
                                  const std::string& defaultExtension, GuiFileBoxDone done)
{
    auto* dlg = GuiCreateDialog<GuiSaveFileDialog>(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                   GuiFileDialog::kDefaultWidth, GuiFileDialog::kDefaultHeight,
                                                   folder, extensions, name);
    // Set before the dialog opens, since onAccept reads it when a name is confirmed.
    if (dlg)
        dlg->setDefaultExtension(defaultExtension);
    return openFileBox(dlg, std::move(done));
}
