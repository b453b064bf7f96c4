/*
 * Runs the standard edit commands from a menu against text fields, with the clipboard as the other
 * visible result. A click on an entry becomes a command that the program's onCommand sees first;
 * if that returns false, the command goes to the field with the focus. Focus, selection and
 * clipboard therefore have to be set before an entry is chosen. The last test calls the same
 * operations directly on a field, without a menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "core/GuiApplication.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "text/GuiSearchCtrl.h"
#include "text/GuiTextCtrl.h"

namespace {

// A program with a Bearbeiten menu of the standard edit ids and no code of
// its own for them.
class EditApp : private TestVideoDriver, public GuiApplication {
public:
    // TestVideoDriver is the first base, so it is constructed before GuiApplication and destroyed
    // after it.
    EditApp() : TestVideoDriver(false) {}
    int handledHere = 0;  // commands the program took itself
    bool takeCopy = false;

protected:
    // True ends the command here; false leaves it to the focused field. Only a copy with takeCopy
    // set is taken.
    bool onCommand(AppWindow*, GuiEvent& ge) override
    {
        if (takeCopy && ge.cmd.source_id == GUI_ID_COPY) {
            ++handledHere;
            return true;
        }
        return false;
    }
};

}  // namespace

class EditMenuTest : public ::testing::Test {
protected:
    EditApp* app = nullptr;
    AppWindow* aw = nullptr;
    GuiWindow* root = nullptr;
    GuiMenuBar* bar = nullptr;
    GuiMenu* edit = nullptr;
    GuiTextCtrl* field = nullptr;

    void SetUp() override
    {
        useSoftwareRenderer(true);
        app = new EditApp();
        aw = app->openMainWindow("Edit", 640, 400, SDL_Color{200, 200, 200, 255});
        // A fatal failure in SetUp skips the test body, so the tests can use root and field
        // unchecked. TearDown still runs.
        ASSERT_NE(aw, nullptr);
        root = aw->main_window;
        bar = root->add(new GuiMenuBar(nullptr, -1, SDL_Color{192, 192, 192, 255}, "MenuBar", GuiDefaultFont));
        edit = new GuiMenu(nullptr, -1, 0, 0, 220, 0, SDL_Color{255, 255, 255, 255}, "Bearbeiten", GuiDefaultFont);
        edit->setName("edit");
        // The names are what choose and centreOf look for. setName returns the entry, so each can
        // be named inside the list.
        edit->mMenuItems = {(new GuiMenuItem(GUI_ID_UNDO, "&Rückgängig"))->setName("undo"),
                            (new GuiMenuItem(GUI_ID_REDO, "&Wiederholen"))->setName("redo"),
                            (new GuiMenuItem(GUI_ID_CUT, "&Ausschneiden"))->setName("cut"),
                            (new GuiMenuItem(GUI_ID_COPY, "&Kopieren"))->setName("copy"),
                            (new GuiMenuItem(GUI_ID_PASTE, "&Einfügen"))->setName("paste"),
                            (new GuiMenuItem(GUI_ID_SELECT_ALL, "Alles &markieren"))->setName("select_all")};
        bar->addTopMenu("&Bearbeiten", edit);
        field = root->add(new GuiTextCtrl(nullptr, -1, 20, 100, 300, 24, SDL_Color{255, 255, 255, 255},
                                          GuiDefaultFace, GUI_TEXTCTRL_NONE));
        field->setText("hello world");
        root->setFocus(field);
        root->render(aw->renderer);
    }
    void TearDown() override
    {
        // MainAppWindow is a global that outlives the app. Without the reset the next test could
        // find a pointer to a window that is gone.
        delete app;
        MainAppWindow = nullptr;
    }
    void send(const SDL_Event& e)
    {
        // The GuiEvent only points at e, so e has to live until onEvent returns; nothing is queued
        // here.
        GuiEvent ge;
        ge.type = GE_RawSDL;
        ge.raw = &e;
        ge.window_id = aw->id;
        app->onEvent(aw, ge);
    }
    void clickAt(SDL_Point p)
    {
        send(makeMotion(aw->id, p.x, p.y));
        send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, p.x, p.y));
        send(makeButton(aw->id, SDL_MOUSEBUTTONUP, p.x, p.y));
        root->render(aw->renderer);
    }
    SDL_Point centreOf(const std::string& part)
    {
        GuiObject* owner = nullptr;
        SDL_Rect r{0, 0, 0, 0};
        // An unknown part fails the test but does not stop it: the rectangle stays empty and the
        // click lands at (0, 0).
        EXPECT_TRUE(root->findPart(part, owner, r)) << part;
        return SDL_Point{r.x + r.w / 2, r.y + r.h / 2};
    }
    // Bearbeiten, then the item, by mouse.
    void choose(const std::string& item)
    {
        clickAt(centreOf("edit"));
        // The entry's place is looked up after the first click, when the menu is open.
        clickAt(centreOf(item));
        EXPECT_TRUE(root->mPopupStack.empty());
    }
    static std::string clipboard()
    {
        // SDL hands over a copy that the caller frees with SDL_free, so the text is taken into a
        // std::string first.
        char* c = SDL_GetClipboardText();
        std::string s = c ? c : "";
        SDL_free(c);
        return s;
    }
};

// Select a word, copy it with the menu, paste it at the end with the menu,
// undo with Ctrl+Z: the field goes back to its text.
TEST_F(EditMenuTest, CopyPasteAndUndoThroughTheMenuWorkOnTheFocusedField)
{
    SDL_SetClipboardText("");
    field->setSelection(0, 5);
    choose("copy");
    EXPECT_EQ(clipboard(), "hello");
    EXPECT_EQ(field->getSelectedText(), "hello");
    // An empty selection at 11, the length of the text, sets the caret to the end, so paste
    // inserts without replacing.
    field->setSelection(11, 11);
    choose("paste");
    EXPECT_EQ(field->getText(), "hello worldhello");
    send(makeKey(aw->id, SDL_KEYDOWN, SDLK_z, KMOD_LCTRL));
    EXPECT_EQ(field->getText(), "hello world");
    choose("redo");
    EXPECT_EQ(field->getText(), "hello worldhello");
    choose("undo");
    EXPECT_EQ(field->getText(), "hello world");
    choose("select_all");
    EXPECT_EQ(field->getSelectedText(), "hello world");
    choose("cut");
    EXPECT_EQ(field->getText(), "");
    EXPECT_EQ(clipboard(), "hello world");
}

TEST_F(EditMenuTest, TheProgramsOwnHandlingComesFirst)
{
    SDL_SetClipboardText("before");
    // With the copy taken by the program, the field must not copy as well: the clipboard keeps its
    // text.
    app->takeCopy = true;
    field->setSelection(0, 5);
    choose("copy");
    EXPECT_EQ(app->handledHere, 1);
    EXPECT_EQ(clipboard(), "before");
}

TEST_F(EditMenuTest, TheSearchFieldTakesTheCommandsThroughItsInnerField)
{
    auto* search = root->add(new GuiSearchCtrl(nullptr, -1, 20, 150, 200, 24, SDL_Color{255, 255, 255, 255},
                                               GuiDefaultFace));
    search->setText("suchen");
    root->setFocus(search->getInnerTextCtrl());
    choose("select_all");
    SDL_SetClipboardText("");
    choose("copy");
    EXPECT_EQ(clipboard(), "suchen");
}

TEST_F(EditMenuTest, WithoutAnEditableFocusTheCommandsDoNothing)
{
    root->setFocus(nullptr);
    choose("paste");
    choose("undo");
    EXPECT_EQ(field->getText(), "hello world");
}

TEST(TextEditOperations, PublicOperationsFollowTheFieldsModes)
{
    TestEngine engine;
    AppWindow* w = engine.openWindow(400, 200);
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* what;
        uint32_t flags;
        const char* textAfterCut;
        const char* clipboardAfterCopy;
    };
    // A read-only field lets its text be copied but not changed. A password field can be pasted
    // into but gives nothing away: copy leaves the clipboard alone and cut leaves the text.
    for (const Case c : {Case{"editable", GUI_TEXTCTRL_NONE, "cd", "ab"},
                         Case{"read-only", GUI_TEXTCTRL_READONLY, "abcd", "ab"},
                         Case{"password", GUI_TEXTCTRL_PASSWORD, "abcd", "unchanged"}}) {
        SCOPED_TRACE(c.what);
        GuiTextCtrl t(nullptr, -1, 10, 10, 200, 24, SDL_Color{255, 255, 255, 255}, GuiDefaultFace, c.flags);
        t.setText("abcd");
        SDL_SetClipboardText("unchanged");
        t.setSelection(0, 2);
        t.copy();
        char* clip = SDL_GetClipboardText();
        EXPECT_STREQ(clip, c.clipboardAfterCopy);
        SDL_free(clip);
        t.setSelection(0, 2);
        t.cut();
        EXPECT_EQ(t.getText(), c.textAfterCut);
        t.selectAll();
        EXPECT_EQ(t.getSelection(), std::make_pair(0, (int)t.getText().size()));
        SDL_SetClipboardText("P");
        t.setSelection(0, 0);
        t.paste();
        EXPECT_EQ(t.getText().front() == 'P', c.flags != GUI_TEXTCTRL_READONLY);
    }
    MainAppWindow = nullptr;
}
