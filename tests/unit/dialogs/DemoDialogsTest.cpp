/*
 * Runs the demo application with its main window and checks which dialog a menu command or
 * function key opens, that it becomes the modal window, and what the event log says once it ends.
 * Dialogs are found by window title in the global window list, so a title that is no longer found
 * also shows that the window was destroyed. Captions and log lines are compared in German, which
 * the fixture selects before the demo is built and resets after it is gone.
 */
#include <gtest/gtest.h>

#include "DemoWindowFixture.h"
#include "controls/GuiButton.h"
#include "dialogs/GuiMessageBox.h"
#include "i18n/GuiTranslation.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "text/GuiTextCtrl.h"

// The demo with its real main window: how it opens, routes and ends dialogs.
class DemoDialogsTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        // The language has to be set before the base SetUp creates the demo, so that whatever is
        // translated during construction is already German. TearDown goes the other way round and
        // resets it last.
        GuiSetLanguage("de");
        DemoWindowTest::SetUp();
    }
    void TearDown() override
    {
        DemoWindowTest::TearDown();
        GuiSetLanguage("C");
    }

    // A menu command of the main window, as its menu bar sends it.
    void menu(int id)
    {
        // The command goes straight to the main window without an SDL event, so no main-loop turn
        // follows by itself. The destroy requests are therefore processed by hand. The third top
        // menu is passed as the source, or null when there is no menu bar.
        aw->main_window->dispatchCommand(GUI_CMD_MENU, id, 0, menubar1 ? menubar1->mItems[2].menu : nullptr);
        demo->processDestroyRequests();
    }
    // Returns the first window with this title, or null. Several boxes share the caption "Frage",
    // so a test must close one before it looks for the next.
    AppWindow* windowTitled(const std::string& title) const
    {
        for (AppWindow* w : GuiGlobalWindowList)
            if (w->title == title)
                return w;
        return nullptr;
    }
};

// One message box command with the caption and the exact style value its dialog must end up with.
struct MenuBox {
    int menuId;
    const char* caption;
    long style;
};

TEST_F(DemoDialogsTest, DialogeMenuOpensTheMessageBoxes)
{
    const MenuBox boxes[] = {
        {MENU_DLG_MSG_OK, "Meldung", 4352},
        {MENU_DLG_MSG_OK_CANCEL, "Bestätigung", 135683},
        {MENU_DLG_MSG_YES_NO, "Frage", 6156},
        {MENU_DLG_MSG_YES_NO_CANCEL, "Frage", 267278},
        {MENU_DLG_MSG_ON_TOP, "Im Vordergrund", 12544},
    };
    for (const auto& b : boxes) {
        menu(b.menuId);
        AppWindow* w = windowTitled(b.caption);
        ASSERT_NE(w, nullptr) << b.caption;
        // The cast also proves that the window's root is a message box and not another dialog with
        // the same caption.
        auto* box = dynamic_cast<GuiMessageBoxDialog*>(w->main_window);
        ASSERT_NE(box, nullptr) << b.caption;
        EXPECT_EQ(box->mStyle, b.style) << b.caption;
        EXPECT_EQ(demo->modalWindow(), box) << b.caption;
        // Escape ends each of these boxes, also those without a Cancel button. The window must be
        // gone before the next round, because two rounds look for the same caption.
        key(w, SDLK_ESCAPE);
        EXPECT_FALSE(demo->hasModal()) << b.caption;
        EXPECT_EQ(windowTitled(b.caption), nullptr) << b.caption;
    }
}

TEST_F(DemoDialogsTest, OutcomesAreLogged)
{
    if (!eventLog)
        GTEST_SKIP() << "no event log in this build";
    struct {
        int menuId;
        const char* caption;
        SDL_Keycode key;      // 0: click the named button
        const char* button;
        const char* line;
    } cases[] = {
        {MENU_DLG_MSG_YES_NO, "Frage", 0, "yes", "Dialog: Ja"},
        {MENU_DLG_MSG_YES_NO, "Frage", SDLK_ESCAPE, nullptr, "Dialog: Nein"},
        {MENU_DLG_MSG_OK, "Meldung", SDLK_RETURN, nullptr, "Dialog: OK"},
        // Return picks the second button here, Cancel.
        {MENU_DLG_MSG_OK_CANCEL, "Bestätigung", SDLK_RETURN, nullptr, "Dialog: Abbrechen"},
        {MENU_DLG_MSG_OK_CANCEL, "Bestätigung", 0, "ok", "Dialog: OK"},
        {MENU_DLG_MSG_YES_NO_CANCEL, "Frage", 0, "no", "Dialog: Nein"},
    };
    for (const auto& c : cases) {
        menu(c.menuId);
        AppWindow* w = windowTitled(c.caption);
        ASSERT_NE(w, nullptr) << c.caption;
        // Exactly one of key and button is used per case; a key of 0 selects the click. Escape in
        // the Yes/No box counts as No, since there is no Cancel to report.
        if (c.key)
            key(w, c.key);
        else
            click(w, w->main_window->findByName(c.button));
        // After the input the box is already destroyed, so w must not be used again; the result is
        // read from the log.
        EXPECT_EQ(lastLogLine(), c.line) << c.caption;
        EXPECT_EQ(windowTitled(c.caption), nullptr) << c.caption;
    }
}

TEST_F(DemoDialogsTest, InputBoxesFromTheDialogeMenu)
{
    if (!eventLog)
        GTEST_SKIP() << "no event log in this build";
    menu(MENU_DLG_INPUT);
    AppWindow* w = windowTitled("Eingabe");
    ASSERT_NE(w, nullptr);
    // The typed text is added behind the preset "Rechteck", giving "Rechteck 2". This holds only
    // if the field has the focus and the caret stands at the end when the dialog opens.
    send(w, makeText(w->id, " 2"));
    key(w, SDLK_RETURN);
    EXPECT_EQ(lastLogLine(), "GuiInputDialog: Rechteck 2");
    EXPECT_EQ(windowTitled("Eingabe"), nullptr);

    menu(MENU_DLG_INPUT_MULTI);
    w = windowTitled("Eingabe, mehrzeilig");
    ASSERT_NE(w, nullptr);
    // In the multi-line box Return makes a new line and does not accept, so OK has to be clicked.
    // The log writes the line break as a bar to keep the entry on one line.
    key(w, SDLK_RETURN);
    send(w, makeText(w->id, "Zweite"));
    click(w, w->main_window->findByName("ok"));
    EXPECT_EQ(lastLogLine(), "GuiInputDialog: Erste Zeile|Zweite");

    menu(MENU_DLG_INPUT);
    w = windowTitled("Eingabe");
    ASSERT_NE(w, nullptr);
    key(w, SDLK_ESCAPE);
    EXPECT_EQ(lastLogLine(), "GuiInputDialog: abgebrochen");
}

TEST_F(DemoDialogsTest, ColourPickerOnF9AndFromTheMenu)
{
    if (!eventLog)
        GTEST_SKIP() << "no event log in this build";
    key(aw, SDLK_F9);
    AppWindow* w = windowTitled("Farbe wählen");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->w, 320);
    EXPECT_EQ(w->h, 310);
    click(w, w->main_window->findByName("ok"));
    // The demo's start colour comes back unchanged: 28, 5A, DC and FF are 40, 90, 220 and 255.
    EXPECT_EQ(lastLogLine(), "GuiColorPickerDialog: #285ADCFF");

    menu(MENU_DLG_COLOR);
    w = windowTitled("Farbe wählen");
    ASSERT_NE(w, nullptr);
    key(w, SDLK_ESCAPE);
    EXPECT_EQ(lastLogLine(), "GuiColorPickerDialog: abgebrochen");
}

TEST_F(DemoDialogsTest, TestDialogOnF3)
{
    key(aw, SDLK_F3);
    AppWindow* w = windowTitled("GuiEngine 2");
    ASSERT_NE(w, nullptr);
    GuiWindow* root = w->main_window;
    // From here on root is used as the modal window, so the test stops if another window holds
    // that place.
    ASSERT_EQ(demo->modalWindow(), root);
    EXPECT_EQ(w->w, 640);
    EXPECT_EQ(w->h, 480);
    EXPECT_TRUE(SDL_GetWindowFlags(w->window) & SDL_WINDOW_RESIZABLE);
    auto* bar = GuiMenuBar::of(root);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->topCount(), 2);
    EXPECT_EQ(bar->mItems[0].label, "&Datei");
    EXPECT_EQ(bar->mItems[1].label, "&Bearbeiten");
    EXPECT_EQ(bar->mItems[0].menu->mName, "file");
    EXPECT_EQ(bar->mItems[1].menu->mMenuItems.size(), 3u);
    auto* ok = dynamic_cast<GuiButton*>(root->findByName("ok"));
    auto* cancel = dynamic_cast<GuiButton*>(root->findByName("cancel"));
    auto* text = dynamic_cast<GuiTextCtrl*>(root->findByName("text"));
    ASSERT_TRUE(ok && cancel && text);
    EXPECT_EQ(ok->mId, 1);
    EXPECT_EQ(cancel->mId, 0);
    EXPECT_EQ(cancel->mY, 80);
    EXPECT_EQ(text->mY, 220);
    // The text field owns both the dialog's focus and the caret from the start, which lets the
    // text event below arrive without a click first.
    EXPECT_EQ(root->mFocused, text);
    EXPECT_EQ(demo->getCaretManager().getOwner(), text);

    // Typing reaches the dialog's text field; the main window is deaf.
    send(w, makeText(w->id, "abc"));
    std::string value;
    text->getValueText(value);
    EXPECT_EQ(value, "abc");
    GuiObject* button1 = aw->main_window->findByName("button1");
    ASSERT_NE(button1, nullptr);
    // The click on the main window's button is judged by two effects that must be missing: the
    // pressed state and a new log line.
    const std::string before = lastLogLine();
    click(aw, button1);
    EXPECT_FALSE(static_cast<GuiButton*>(button1)->mIsPressed);
    EXPECT_EQ(lastLogLine(), before);

    // A menu opened in the dialog is released with it.
    ASSERT_TRUE(bar->openTopMenuIndex(0));
    click(w, cancel);
    EXPECT_FALSE(demo->hasModal());
    EXPECT_EQ(windowTitled("GuiEngine 2"), nullptr);
    ASSERT_NE(eventLog, nullptr);
    EXPECT_EQ(lastLogLine(), "Dialog: Abbrechen");
}

TEST_F(DemoDialogsTest, TestDialogOkAndReturn)
{
    // The first round clicks OK and the second presses Return; both must give the same log line.
    // The title check in between makes sure that the second round finds a new dialog.
    for (int round = 0; round < 2; ++round) {
        menu(MENU_DLG_TEST);
        AppWindow* w = windowTitled("GuiEngine 2");
        ASSERT_NE(w, nullptr);
        if (round == 0)
            click(w, w->main_window->findByName("ok"));
        else
            key(w, SDLK_RETURN);
        EXPECT_EQ(windowTitled("GuiEngine 2"), nullptr);
        ASSERT_NE(eventLog, nullptr);
        EXPECT_EQ(lastLogLine(), "Dialog: OK");
    }
}

// While a dialog is open the function keys must do nothing in either window: the main window is
// blocked by the modal, and the dialog does not pass the key on to the demo.
TEST_F(DemoDialogsTest, F4AndDemoEndWithADialogOpen)
{
    key(aw, SDLK_F4);
    AppWindow* w = windowTitled("Caption");
    ASSERT_NE(w, nullptr);
    auto* box = static_cast<GuiMessageBoxDialog*>(w->main_window);
    EXPECT_EQ(box->mStyle, GUI_MB_CENTER);
    EXPECT_EQ(GuiMenuBar::of(box), nullptr);
    // The function keys of the main window are off while it is open.
    key(aw, SDLK_F3);
    EXPECT_EQ(windowTitled("GuiEngine 2"), nullptr);
    key(w, SDLK_F3);
    EXPECT_EQ(windowTitled("GuiEngine 2"), nullptr);
    // A test dialog with an open menu left at the end is cleaned up with the demo.
    key(w, SDLK_ESCAPE);
    key(aw, SDLK_F3);
    AppWindow* test = windowTitled("GuiEngine 2");
    ASSERT_NE(test, nullptr);
    // Nothing is checked after this line on purpose. The dialog and its open menu are left for
    // TearDown, which has to destroy them together with the demo.
    ASSERT_TRUE(GuiMenuBar::of(test->main_window)->openTopMenuIndex(1));
}
