// A small notes editor: Datei and Bearbeiten menus with accelerators,
// separators and a disabled item. The Bearbeiten items use the standard edit
// ids, so cut, copy, paste, undo and redo work on the note without code of
// the program's own. Given a screenplay, it plays it and exits 0 when it passed.
#include <utility>
#include <vector>

#include "core/GuiApplication.h"
#include "i18n/GuiTranslation.h"
#include "kestrim/debug.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "screenplay/GuiDemoRunner.h"
#include "text/GuiTextCtrl.h"

namespace {

GuiMenuItem* item(int id, const char* label, const char* name, SDL_Keycode key = SDLK_UNKNOWN)
{
    GuiMenuItem* it = (new GuiMenuItem(id, label))->setName(name);
    return key == SDLK_UNKNOWN ? it : it->setAccelerator(key, KMOD_CTRL);
}

GuiMenu* menu(const char* label, const char* name, std::vector<GuiMenuItem*> items)
{
    auto* m = new GuiMenu(nullptr, -1, 0, 0, 220, 0, GuiPalette::kFieldBackground, label, GuiDefaultFont);
    m->setName(name);
    m->mMenuItems = std::move(items);
    return m;
}

}  // namespace

class Notes : public GuiApplication {
public:
    void build(GuiWindow* root)
    {
        GuiMenu* file = menu("Datei", "file",
                             {item(-1, "&Speichern", "save", SDLK_s)->setEnabled(false),  // nowhere to save yet
                              GuiMenuItem::separator(), item(GUI_ID_QUIT, "&Beenden", "quit", SDLK_q)});
        GuiMenu* edit = menu("Bearbeiten", "edit",
                             {item(GUI_ID_UNDO, "&Rückgängig", "undo", SDLK_z),
                              item(GUI_ID_REDO, "&Wiederholen", "redo", SDLK_y), GuiMenuItem::separator(),
                              item(GUI_ID_CUT, "&Ausschneiden", "cut", SDLK_x),
                              item(GUI_ID_COPY, "&Kopieren", "copy", SDLK_c),
                              item(GUI_ID_PASTE, "&Einfügen", "paste", SDLK_v), GuiMenuItem::separator(),
                              item(GUI_ID_SELECT_ALL, "Alles &markieren", "select_all", SDLK_a)});
        auto* bar = root->add(new GuiMenuBar(nullptr, -1, GuiPalette::kButtonFace, "MenuBar", GuiDefaultFont));
        bar->addTopMenu("&Datei", file);
        bar->addTopMenu("&Bearbeiten", edit);
        auto* note = root->add(new GuiTextCtrl(nullptr, -1, 10, 35, 460, 270, GuiPalette::kFieldBackground,
                                               GuiDefaultFace, GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP));
        note->setName("note");
        root->setFocus(note);
    }
};

int main(int argc, char** argv)
{
    ksSetDebugFilter(1);  // errors only
    GuiSetLanguage("de");  // "Strg+C" in the menus
    Notes app;
    GuiDemoRunner runner(&app);
    if (argc > 1 && !runner.playTest(argv[1]))
        return 2;
    AppWindow* aw = app.openMainWindow("Notizen", 480, 320, GuiPalette::kWindowBackground);
    if (!aw)
        return 2;
    app.build(aw->main_window);
    app.run();
    return runner.testExitCode();
}
