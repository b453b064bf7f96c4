// Editor: a small notes editor. Open and save through the file dialogs, the name
// and an unsaved-changes mark in the title, and a question before the
// window closes over unsaved text. Given a screenplay, it plays it and
// exits 0 when it passed.
#include <SDL.h>

#include <fstream>
#include <iterator>
#include <tuple>
#include <string>

#include "controls/GuiButton.h"
#include "controls/GuiStatusBar.h"
#include "core/GuiApplication.h"
#include "dialogs/GuiFileBox.h"
#include "dialogs/GuiMessageBox.h"
#include "kestrim/debug.h"
#include "layout/GuiBoxSizer.h"
#include "screenplay/GuiDemoRunner.h"
#include "text/GuiTextCtrl.h"

enum { OPEN = 100, SAVE = 101 };

// One window over one note. User actions reach it as commands from the buttons, as text changes
// and as a close request; mPath and mModified are the state they share, and the title is rebuilt
// from both.
class Notes : public GuiApplication {
public:
    // Runs once, after the window is open and before the event loop, since the other methods use
    // the pointers set here.
    void build(AppWindow* aw)
    {
        mWindow = aw;
        GuiWindow* root = aw->main_window;
        const SDL_Color grey = GuiPalette::kButtonFace, white = GuiPalette::kFieldBackground;
        mStatus = root->add(new GuiStatusBar(nullptr, -1, grey, GuiDefaultFont));
        mStatus->setName("status");
        auto* buttons = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 8);
        for (auto [id, caption, name] : {std::tuple{OPEN, "Open...", "open"}, std::tuple{SAVE, "Save", "save"}}) {
            auto* b = root->add(new GuiButton(nullptr, id, 0, 0, 100, 26, grey, caption, GuiDefaultFont, 0));
            b->setName(name);
            buttons->add(b, 0, 0, 0);
        }
        mText = root->add(new GuiTextCtrl(nullptr, -1, 0, 0, 200, 100, white, GuiDefaultFace,
                                          GUI_TEXTCTRL_MULTILINE));
        mText->setName("text");
        // Edits set the mark; only a completed load or write clears it.
        mText->setOnTextChanged([this] { markModified(true); });
        // The sizer follows the window: no placement code of our own.
        auto* column = new GuiBoxSizer(GUI_SIZER_VERTICAL, 8);
        column->add(buttons, 0, GUI_SIZER_ALL, 8);
        // Weight 1 gives the text the height left over, while the button row has weight 0 and
        // keeps its own.
        column->add(mText, 1, GUI_SIZER_EXPAND | GUI_SIZER_LEFT | GUI_SIZER_RIGHT | GUI_SIZER_BOTTOM, 8);
        root->setSizer(column);
        root->setFocus(mText);
        getCaretManager().activate(mText);
        showTitle();
    }

protected:
    bool onCommand(AppWindow*, GuiEvent& ge) override
    {
        if (ge.cmd.source_id == OPEN)
            askToOpen();
        else if (ge.cmd.source_id == SAVE)
            save([] {});
        else
            return false;
        return true;
    }

    // Unsaved text: ask first; the answer decides (Cancel keeps the window).
    bool onCloseRequest(AppWindow*) override
    {
        // Returning true lets the window close at once. With unsaved text the answer arrives later
        // through the callback, so this close is refused and the callback ends the program itself.
        if (!mModified)
            return true;
        GuiMessageBox("Save the changes?", "Notes", GUI_MB_YES_NO | GUI_MB_CANCEL | GUI_MB_ICON_QUESTION,
                      [this](ModalResult answer) {
                          // Shutdown is handed on as the step after saving, so a cancelled file
                          // dialog or a failed write leaves the window open with the text intact.
                          if (answer == ModalResult::Yes)
                              save([this] { shutdown(); });
                          else if (answer == ModalResult::No)
                              shutdown();
                      });
        return false;
    }

private:
    AppWindow* mWindow = nullptr;
    GuiTextCtrl* mText = nullptr;
    GuiStatusBar* mStatus = nullptr;
    // Empty until a file has been opened or saved; save() then asks for a name.
    std::string mPath;
    bool mModified = false;

    void showTitle()
    {
        // Without a slash, find_last_of gives npos and adding 1 wraps to 0, so the whole path is
        // the name; "docs/list.txt" gives "list.txt".
        const std::string name = mPath.empty() ? "untitled" : mPath.substr(mPath.find_last_of('/') + 1);
        setWindowTitle(mWindow, "Notes \xE2\x80\x93 " + name + (mModified ? " *" : ""));
    }
    void markModified(bool modified)
    {
        // Typing reports every change, but the title needs setting only when the mark flips.
        if (modified == mModified)
            return;
        mModified = modified;
        showTitle();
    }

    void askToOpen()
    {
        GuiOpenFileBox("Open", ".", {".txt"}, [this](bool accepted, const std::string& path) {
            if (accepted)
                load(path);
        });
    }
    void load(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that fails to open sets failbit without eofbit and ends here, before the current
        // text or path is touched.
        if (!in.good() && !in.eof()) {
            GuiMessageBox("\"" + path + "\" could not be read.", "Notes", GUI_MB_ICON_ERROR, [](ModalResult) {});
            return;
        }
        mText->setText(text);
        mPath = path;
        // Must follow setText, whose change callback could otherwise leave the new text marked as
        // modified.
        markModified(false);
        // Needed even after markModified, which returns early if the mark was already clear and
        // would leave the old name showing.
        showTitle();
        mStatus->setText("Opened " + path, 0);
    }

    // Saves, asking for a name first if there is none; `then` runs after a save.
    template <class Then>
    void save(Then then)
    {
        if (!mPath.empty()) {
            writeTo(mPath, then);
            return;
        }
        // The box answers through a callback, so `then` is captured by copy to outlive this call.
        GuiSaveFileBox("Save as", ".", {".txt"}, "", ".txt", [this, then](bool accepted, const std::string& path) {
            if (accepted)
                writeTo(path, then);
        });
    }
    template <class Then>
    void writeTo(const std::string& path, Then then)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << mText->getText();
        // Closing flushes the buffered text, so the test below also catches errors that show up
        // only then, such as a full disk.
        out.close();
        if (!out) {
            GuiMessageBox("\"" + path + "\" could not be written.", "Notes", GUI_MB_ICON_ERROR, [](ModalResult) {});
            return;
        }
        // The path is adopted only after a successful write, so a failed "Save as" keeps the
        // earlier name and the modified mark.
        mPath = path;
        markModified(false);
        showTitle();
        mStatus->setText("Saved " + path, 0);
        then();
    }
};

int main(int argc, char** argv)
{
    ksSetDebugFilter(1);  // errors only: nothing on standard output
    Notes app;
    GuiDemoRunner runner(&app);
    // The screenplay is loaded before any window opens; exit code 2 means that it or the window
    // could not be set up.
    if (argc > 1 && !runner.playTest(argv[1]))
        return 2;
    AppWindow* aw = app.openMainWindow("Notes", 560, 380, GuiPalette::kWindowBackground);
    if (!aw)
        return 2;
    app.build(aw);
    app.run();
    return runner.testExitCode();
}
