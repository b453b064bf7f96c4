/*
 * Drives the demo's menu bar much as a user would and looks at what the program does with the
 * chosen entries. The menus are first checked by content; after that a letter with Alt opens a
 * menu, and marked letters or arrow keys choose from it. Commands show up in the demo's event log,
 * as a quit request or in the focused text field.
 */
#include <gtest/gtest.h>

#include "DemoWindowFixture.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "text/GuiTextCtrl.h"

// The demo's main window with its real menus.
class DemoMenuTest : public DemoWindowTest {
protected:
    // i must be below topCount(); nothing checks it here.
    GuiMenu* title(int i) const { return menubar1->mItems[i].menu; }
};

TEST_F(DemoMenuTest, MenuBarAndMenusAreBuilt)
{
    ASSERT_NE(menubar1, nullptr);
    ASSERT_FALSE(root->mChildren.empty());
    EXPECT_EQ(root->mChildren[0], menubar1);
    EXPECT_EQ(menubar1->mLabel, "MenuBar");
    EXPECT_EQ(menubar1->mWidth, WINDOW_W);
    // The bar's title with its & marker and the menu's own label are separate values, as the last
    // row shows: &Hilfe opens a menu labelled Help.
    struct Expected {
        const char* title;
        const char* label;
        const char* name;
        int width;
        size_t items;
    } expected[] = {{"&Datei", "Datei", "file", 220, 5},
                    {"&Bearbeiten", "Bearbeiten", "edit", 220, 3},
                    {"D&ialoge", "Dialoge", "dialogs", 300, 12},
                    {"&Hilfe", "Help", "help", 220, 3}};
    ASSERT_EQ(menubar1->topCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menubar1->mItems[i].label, expected[i].title);
        GuiMenu* m = title(i);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->mLabel, expected[i].label);
        EXPECT_EQ(m->mName, expected[i].name);
        EXPECT_EQ(m->mWidth, expected[i].width);
        EXPECT_EQ(m->mMenuItems.size(), expected[i].items);
        EXPECT_TRUE(m->mPersistent);
    }
    const GuiMenuItem* recent = title(0)->mMenuItems[2];
    EXPECT_EQ(recent->mName, "file_recent");
    EXPECT_TRUE(recent->mHasSubmenu);
    const GuiMenuItem* quit = title(0)->mMenuItems[4];
    EXPECT_EQ(quit->mId, 65534);
    EXPECT_EQ(quit->mLabel, "Beenden");
    EXPECT_EQ(quit->mName, "file_quit");
    const GuiMenuItem* last = title(2)->mMenuItems[11];
    EXPECT_EQ(last->mId, MENU_DLG_INPUT_MULTI);
    EXPECT_EQ(last->mName, "dlg_input_multi");
}

TEST_F(DemoMenuTest, RecentFilesAreFilledAfresh)
{
    GuiMenu sub(nullptr, -1, 0, 0, 240, 0, SDL_Color{255, 255, 255, 255}, "submenu", nullptr);
    // An entry left from before, and then two fills in a row: three entries at the end prove that
    // filling replaces instead of appending.
    sub.mMenuItems.push_back(new GuiMenuItem(1, "alt"));
    fillRecentFilesMenu(sub);
    fillRecentFilesMenu(sub);
    ASSERT_EQ(sub.mMenuItems.size(), 3u);
    const char* names[] = {"recent1", "recent2", "recent3"};
    const char* labels[] = {"Didel &1", "Didel &2", "Didel &3"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sub.mMenuItems[i]->mId, 1100 + i);
        EXPECT_EQ(sub.mMenuItems[i]->mLabel, labels[i]);
        EXPECT_EQ(sub.mMenuItems[i]->mName, names[i]);
    }
}

TEST_F(DemoMenuTest, AltDOpensDateiAndBeendenQuits)
{
    key(SDLK_d);  // without Alt: nothing
    EXPECT_EQ(menubar1->activeIndex(), -1);
    key(SDLK_d, KMOD_RALT);
    EXPECT_EQ(menubar1->activeIndex(), 0);
    EXPECT_EQ(root->mInputGrab, title(0));
    EXPECT_FALSE(demo->mQuitRequest);
    // The menu opens with nothing highlighted, so Up goes round to the last entry.
    key(SDLK_UP);  // "Beenden"
    key(SDLK_RETURN);
    EXPECT_TRUE(demo->mQuitRequest);
    EXPECT_TRUE(root->mPopupStack.empty());
}

TEST_F(DemoMenuTest, MenuCommandsAreLogged)
{
    ASSERT_NE(eventLog, nullptr);
    key(SDLK_d, KMOD_LALT);
    key(SDLK_n);
    // Choosing Neu closed the menu, so Datei has to be opened again for the second command.
    key(SDLK_d, KMOD_LALT);
    key(SDLK_l);  // "Zu&letzt verwendet"
    key(SDLK_2);  // "Didel &2"
    std::string text;
    ASSERT_TRUE(eventLog->getValueText(text));
    // The log may hold other lines too, so this looks for the two entries in sequence. They are
    // logged without the & markers.
    EXPECT_NE(text.find("Menü: Neu\nMenü: Didel 2"), std::string::npos) << text;
}

// "Rückgängig" and "Wiederholen" still log and also undo and redo in the
// focused field.
TEST_F(DemoMenuTest, UndoAndRedoItemsWorkOnTheFocusedField)
{
    ASSERT_NE(text1, nullptr);
    text1->setText("");
    root->setFocus(text1);
    // The whole abc comes in one text event, so a single undo takes it away and a single redo
    // brings it back.
    send(makeText(aw->id, "abc"));
    root->dispatchCommand(GUI_CMD_MENU, 2001, 0, title(1));
    EXPECT_EQ(text1->getText(), "");
    EXPECT_EQ(lastLogLine(), "Menü: Rückgängig");
    root->dispatchCommand(GUI_CMD_MENU, 2002, 0, title(1));
    EXPECT_EQ(text1->getText(), "abc");
    EXPECT_EQ(lastLogLine(), "Menü: Wiederholen");
}
