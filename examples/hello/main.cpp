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

enum { GREET = 100 };

class Hello : public GuiApplication {
public:
    void build(GuiWindow* root)
    {
        const SDL_Color grey = GuiPalette::kButtonFace, white = GuiPalette::kFieldBackground;
        // The bar owns the menu; the menu owns its items.
        auto* menu = new GuiMenu(nullptr, -1, 0, 0, 160, 0, white, "File", GuiDefaultFont);
        menu->setName("file");
        menu->mMenuItems = {(new GuiMenuItem(GREET, "&Greet"))->setName("greet_item"),
                            (new GuiMenuItem(GUI_ID_QUIT, "&Quit"))->setName("quit_item")};
        root->add(new GuiMenuBar(nullptr, -1, grey, "MenuBar", GuiDefaultFont))->addTopMenu("&File", menu);

        root->add(new GuiLabel(nullptr, -1, 20, 45, 300, 24, grey, "Your name:", GuiDefaultFont, GUI_LABEL_ALIGN_LEFT));
        mName = root->add(new GuiTextCtrl(nullptr, -1, 20, 75, 300, 24, white, GuiDefaultFace, GUI_TEXTCTRL_NONE));
        mName->setName("name");
        root->add(new GuiButton(nullptr, GREET, 330, 74, 100, 26, grey, "Greet", GuiDefaultFont, 0))
            ->setName("greet");
        mGreeting = root->add(new GuiLabel(nullptr, -1, 20, 120, 440, 24, grey, "", GuiDefaultFont, GUI_LABEL_ALIGN_LEFT));
        mGreeting->setName("greeting");
        // The focused field gets the caret.
        root->setFocus(mName);
    }

protected:
    bool onCommand(AppWindow*, GuiEvent& ge) override
    {
        if (ge.cmd.source_id != GREET)
            return false;
        mGreeting->setValueText("Hello, " + mName->getText() + "!");
        return true;
    }

private:
    GuiTextCtrl* mName = nullptr;
    GuiLabel* mGreeting = nullptr;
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
