/*
 * Opens the demo's open and save dialogs by key and by menu and checks their start folder, size,
 * listing and log lines. The fixture builds a small temporary tree and points HOME at it before
 * the demo starts, so the listings do not depend on the machine. A dialog pointer is valid only
 * until the input that closes it; the result is then read from the event log.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "DemoWindowFixture.h"
#include "TempTree.h"
#include "controls/GuiButton.h"
#include "dialogs/GuiOpenFileDialog.h"
#include "dialogs/GuiSaveFileDialog.h"
#include "i18n/GuiTranslation.h"
#include "items/GuiComboBox.h"
#include "items/GuiListCtrl.h"
#include "text/GuiTextCtrl.h"

// The demo's file dialogs: where they start, what they are called, and how
// their ends show in the event log.
class DemoFileDialogsTest : public DemoWindowTest {
protected:
    TempTree tree;
    std::string oldHome;
    // Separates an unset HOME from an empty one, so that TearDown can put back exactly what was
    // there.
    bool hadHome = false;

    void SetUp() override
    {
        if (const char* home = std::getenv("HOME")) {
            hadHome = true;
            // The text is copied because setenv below may invalidate the pointer that getenv
            // returned.
            oldHome = home;
        }
        tree.dir("Bilder");
        tree.file("bild.png");
        tree.file("notiz.txt");
        setenv("HOME", tree.root().c_str(), 1);
        DemoWindowTest::SetUp();
    }
    void TearDown() override
    {
        // The demo is taken down first, while HOME still names the tree, and only then is the
        // environment restored.
        DemoWindowTest::TearDown();
        if (hadHome)
            setenv("HOME", oldHome.c_str(), 1);
        else
            unsetenv("HOME");
    }
    // Dispatches the command directly and then processes destroy requests by hand, since no
    // main-loop turn follows. No menu is given as the source.
    void menu(int id)
    {
        aw->main_window->dispatchCommand(GUI_CMD_MENU, id, 0, nullptr);
        demo->processDestroyRequests();
    }
    static AppWindow* windowTitled(const std::string& title)
    {
        for (AppWindow* w : GuiGlobalWindowList)
            if (w->title == title)
                return w;
        return nullptr;
    }
    // Null means either that no window has this title or that its root is of another dialog class.
    template <class T>
    T* dialogTitled(const std::string& title)
    {
        AppWindow* w = windowTitled(title);
        return w ? dynamic_cast<T*>(w->main_window) : nullptr;
    }
    static std::vector<std::string> labels(const GuiFileDialog* dlg)
    {
        std::vector<std::string> out;
        for (int i = 0; i < dlg->getListCtrl()->getItemCount(); ++i)
            out.push_back(dlg->getListCtrl()->getItem(i)->label);
        return out;
    }
};

TEST_F(DemoFileDialogsTest, F7AndTheMenusOpenTheOpenDialogInTheHomeFolder)
{
    struct {
        int menuId;  // 0: the F7 key
        std::vector<std::string> listed;
    } cases[] = {
        {0, {"[..]", "[Bilder]", "bild.png", "notiz.txt"}},
        {FileOpen, {"[..]", "[Bilder]", "bild.png", "notiz.txt"}},
        {MENU_DLG_OPEN, {"[..]", "[Bilder]", "bild.png", "notiz.txt"}},
        {MENU_DLG_OPEN_PNG, {"[..]", "[Bilder]", "bild.png"}},
    };
    for (const auto& c : cases) {
        if (c.menuId)
            menu(c.menuId);
        else
            key(SDLK_F7);
        auto* dlg = dialogTitled<GuiOpenFileDialog>("Datei öffnen");
        ASSERT_NE(dlg, nullptr) << c.menuId;
        EXPECT_EQ(demo->modalWindow(), dlg);
        EXPECT_EQ(dlg->mWidth, 480);
        EXPECT_EQ(dlg->mHeight, 420);
        EXPECT_EQ(dlg->getCurrentDir(), tree.root());
        EXPECT_EQ(labels(dlg), c.listed) << c.menuId;
        // Closed in every round, because the next one looks for the same title and a second modal
        // would be stacked on this one.
        key(dlg->mAppWindow, SDLK_ESCAPE);
        EXPECT_EQ(windowTitled("Datei öffnen"), nullptr);
    }
}

TEST_F(DemoFileDialogsTest, OutcomeLines)
{
    if (!eventLog)
        GTEST_SKIP() << "no event log in this build";
    key(SDLK_F7);
    auto* open = dialogTitled<GuiOpenFileDialog>("Datei öffnen");
    ASSERT_NE(open, nullptr);
    // The bare name is resolved against the shown folder, so the log line carries the full path.
    dynamic_cast<GuiTextCtrl*>(open->findByName("filename"))->setText("notiz.txt");
    click(open->mAppWindow, open->getOkButton());
    EXPECT_EQ(lastLogLine(), "GuiOpenFileDialog: " + tree.path("notiz.txt"));

    // Both menu commands must lead to the same save dialog, with the same proposed name and
    // folder. Cancelling leaves the tree as it was for the next part.
    for (int id : {int(FileSave), int(MENU_DLG_SAVE)}) {
        menu(id);
        auto* save = dialogTitled<GuiSaveFileDialog>("Datei speichern");
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->getFilenameText(), "unbenannt.txt");
        EXPECT_EQ(save->getCurrentDir(), tree.root());
        click(save->mAppWindow, save->getCancelButton());
        EXPECT_EQ(lastLogLine(), "GuiSaveFileDialog: abgebrochen");
    }
    key(SDLK_F8);
    auto* save = dialogTitled<GuiSaveFileDialog>("Datei speichern");
    ASSERT_NE(save, nullptr);
    // Return saves at once because the tree holds no unbenannt.txt; an existing file would bring
    // up the overwrite question first.
    key(save->mAppWindow, SDLK_RETURN);
    EXPECT_EQ(lastLogLine(), "GuiSaveFileDialog: " + tree.path("unbenannt.txt"));
}

TEST_F(DemoFileDialogsTest, WithoutHomeTheDialogsStartAtTheRoot)
{
    // Removed only after the demo has started, so the folder must be looked up when the dialog
    // opens. TearDown restores the variable.
    unsetenv("HOME");
    key(SDLK_F8);
    auto* save = dialogTitled<GuiSaveFileDialog>("Datei speichern");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->getCurrentDir(), "/");
    // Without a home folder the root selector has just the one entry; with it there would be a
    // second.
    EXPECT_EQ(save->getDriveCombo()->getItemCount(), 1);
    key(save->mAppWindow, SDLK_ESCAPE);
}
