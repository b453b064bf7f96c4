// A first program: a window with a menu, a text field that shows its caret,
// a button and a label that answers. Given a screenplay, it plays it and
// exits 0 when it passed.
#include <string>

#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "core/GuiApplication.h"
#include "kestrim/debug.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "screenplay/GuiDemoRunner.h"
#include "text/GuiTextCtrl.h"

enum { GREET = 100, SHOUT = 101 };

class Hello : public GuiApplication {
public:
    void build(GuiWindow* root)
    {
        const SDL_Color grey = GuiPalette::kButtonFace, white = GuiPalette::kFieldBackground;
        // The bar owns the menus; a menu owns its items. Accelerators work
        // with the menus closed; the Edit items need no code here: the
        // application base hands them to the focused field.
        auto* menu = new GuiMenu(nullptr, -1, 0, 0, 200, 0, white, "File", GuiDefaultFont);
        menu->setName("file");
        menu->mMenuItems = {(new GuiMenuItem(GREET, "&Greet"))->setName("greet_item")->setAccelerator(SDLK_g, KMOD_CTRL),
                            (new GuiMenuItem(SHOUT, "&Shout"))->setName("shout_item")->setCheck(false),
                            GuiMenuItem::separator(),
                            (new GuiMenuItem(GUI_ID_QUIT, "&Quit"))->setName("quit_item")->setAccelerator(SDLK_q, KMOD_CTRL)};
        auto* edit = new GuiMenu(nullptr, -1, 0, 0, 200, 0, white, "Edit", GuiDefaultFont);
        edit->setName("edit");
        edit->mMenuItems = {(new GuiMenuItem(GUI_ID_UNDO, "&Undo"))->setName("undo_item")->setAccelerator(SDLK_z, KMOD_CTRL),
                            (new GuiMenuItem(GUI_ID_REDO, "&Redo"))->setName("redo_item")->setAccelerator(SDLK_y, KMOD_CTRL),
                            GuiMenuItem::separator(),
                            (new GuiMenuItem(GUI_ID_CUT, "Cu&t"))->setName("cut_item")->setAccelerator(SDLK_x, KMOD_CTRL),
                            (new GuiMenuItem(GUI_ID_COPY, "&Copy"))->setName("copy_item")->setAccelerator(SDLK_c, KMOD_CTRL),
                            (new GuiMenuItem(GUI_ID_PASTE, "&Paste"))->setName("paste_item")->setAccelerator(SDLK_v, KMOD_CTRL),
                            GuiMenuItem::separator(),
                            (new GuiMenuItem(GUI_ID_SELECT_ALL, "Select &All"))->setName("select_all_item")->setAccelerator(SDLK_a, KMOD_CTRL)};
        auto* bar = root->add(new GuiMenuBar(nullptr, -1, grey, "MenuBar", GuiDefaultFont));
        bar->setName("menubar");
        bar->addTopMenu("&File", menu);
        bar->addTopMenu("&Edit", edit);

        root->add(new GuiLabel(nullptr, -1, 20, 45, 300, 24, grey, "Your name:", GuiDefaultFont, GUI_LABEL_ALIGN_LEFT));
        mName = root->add(new GuiTextCtrl(nullptr, -1, 20, 75, 300, 24, white, GuiDefaultFace, GUI_TEXTCTRL_NONE));
        mName->setName("name");
        auto* greet = root->add(new GuiButton(nullptr, -1, 330, 74, 100, 26, grey, "Greet", GuiDefaultFont, 0));
        greet->setName("greet");
        // The button calls back directly; the menu item comes as a command.
        greet->onClick([this](GuiButton*) { greetByName(); });
        mGreeting = root->add(new GuiLabel(nullptr, -1, 20, 120, 440, 24, grey, "", GuiDefaultFont, GUI_LABEL_ALIGN_LEFT));
        mGreeting->setName("greeting");
        // The focused field gets the caret.
        root->setFocus(mName);
    }

protected:
    bool onCommand(AppWindow*, GuiEvent& ge) override
    {
        if (ge.cmd.source_id == SHOUT) {
            mShout = ge.cmd.param != 0;  // the check item's new state
            return true;
        }
        if (ge.cmd.source_id != GREET)
            return false;
        greetByName();
        return true;
    }

private:
    void greetByName() { mGreeting->setValueText((mShout ? "HELLO, " : "Hello, ") + mName->getText() + "!"); }

    GuiTextCtrl* mName = nullptr;
    GuiLabel* mGreeting = nullptr;
    bool mShout = false;
};

int main(int argc, char** argv)
{
    ksSetDebugFilter(1);  // errors only: no info lines on standard output
    Hello app;
    GuiDemoRunner runner(&app);
    if (argc > 1 && !runner.playTest(argv[1]))
        return 2;
    AppWindow* aw = app.openMainWindow("Hello", 480, 320, GuiPalette::kWindowBackground);
    if (!aw)
        return 2;
    app.build(aw->main_window);
    app.run();
    return runner.testExitCode();
}
