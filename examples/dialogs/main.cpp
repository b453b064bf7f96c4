// Dialogs: a message box that asks, and a dialog of the program's own that
// asks for a name and whether it becomes the default; the window shows how
// each ended. Given a screenplay, it plays it and exits 0 when it passed.
#include <string>

#include "controls/GuiButton.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiLabel.h"
#include "core/GuiApplication.h"
#include "dialogs/GuiDialog.h"
#include "dialogs/GuiMessageBox.h"
#include "kestrim/debug.h"
#include "screenplay/GuiDemoRunner.h"
#include "text/GuiTextCtrl.h"

enum { ASK = 100, RENAME = 101 };

// A dialog of its own: a text field, a check box, and buttons with the ids
// 1 and 0, which accept and cancel any dialog (as do Return and Escape).
class RenameDialog : public GuiDialog {
public:
    GuiTextCtrl* mField;
    GuiCheckBox* mDefault;

    RenameDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color, const std::string& name)
        : GuiDialog(aw, id, x, y, w, h, color)
    {
        const SDL_Color grey = GuiPalette::kButtonFace;
        mField = add(new GuiTextCtrl(nullptr, -1, 20, 30, w - 40, 24, GuiPalette::kFieldBackground, GuiDefaultFace,
                                     GUI_TEXTCTRL_NONE));
        mField->setName("field");
        mField->setText(name);
        mDefault = add(new GuiCheckBox(nullptr, -1, 20, 64, 200, 25, grey, "Use as &default", GuiDefaultFont, 0));
        mDefault->setName("default");
        add(new GuiButton(nullptr, GUI_ID_MODAL_OK, w - 230, h - 45, 100, 26, grey, "OK", GuiDefaultFont, 0))
            ->setName("ok");
        add(new GuiButton(nullptr, GUI_ID_MODAL_CANCEL, w - 120, h - 45, 100, 26, grey, "Cancel", GuiDefaultFont,
                          0))
            ->setName("cancel");
    }
    const char* className() const override { return "RenameDialog"; }
};

class Dialogs : public GuiApplication {
public:
    void build(GuiWindow* root)
    {
        const SDL_Color grey = GuiPalette::kButtonFace;
        auto* ask = root->add(new GuiButton(nullptr, ASK, 20, 20, 140, 26, grey, "Ask", GuiDefaultFont, 0));
        ask->setName("ask");
        ask->onClick([](GuiButton*) {
            GuiMessageBox("Keep the changes?", "Question", GUI_MB_YES_NO | GUI_MB_ICON_QUESTION | GUI_MB_CENTER);
        });
        auto* rename =
            root->add(new GuiButton(nullptr, RENAME, 180, 20, 140, 26, grey, "Rename...", GuiDefaultFont, 0));
        rename->setName("rename");
        rename->onClick([this](GuiButton*) { openRenameDialog(); });
        mResult = root->add(new GuiLabel(nullptr, -1, 20, 70, 440, 24, grey, "", GuiDefaultFont,
                                         GUI_LABEL_ALIGN_LEFT));
        mResult->setName("result");
    }

protected:
    // The dialog's window goes after this; read what it holds now.
    void onDialogClosed(AppWindow*, GuiEvent& ge) override
    {
        const auto result = ModalResult(ge.cmd.source_id);
        if (auto* rename = dynamic_cast<RenameDialog*>(ge.cmd.source)) {
            if (result == ModalResult::Ok)
                mName = rename->mField->getText();
            const bool asDefault = result == ModalResult::Ok && rename->mDefault->isChecked();
            mResult->setValueText(result == ModalResult::Ok ? "Name: " + mName + (asDefault ? " (default)" : "")
                                                            : "Not renamed");
        } else {
            mResult->setValueText(result == ModalResult::Yes ? "Answer: yes" : "Answer: no");
        }
    }

private:
    GuiLabel* mResult = nullptr;
    std::string mName = "Untitled";

    void openRenameDialog()
    {
        AppWindow* aw = createAppDialogAs<RenameDialog>(this, "Rename", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                        360, 150, mName);
        if (!aw)
            return;
        auto* dialog = static_cast<RenameDialog*>(aw->main_window);
        openModal(dialog);
        dialog->setFocus(dialog->mField);
    }
};

int main(int argc, char** argv)
{
    ksSetDebugFilter(1);  // errors only: no info lines on standard output
    Dialogs app;
    GuiDemoRunner runner(&app);
    if (argc > 1 && !runner.playTest(argv[1]))
        return 2;
    AppWindow* aw = app.openMainWindow("Dialogs", 480, 240, GuiPalette::kWindowBackground);
    if (!aw)
        return 2;
    app.build(aw->main_window);
    app.run();
    return runner.testExitCode();
}
