/*
 * Tests the open and save dialogs against real files in a temporary tree: listing and filtering,
 * navigation, double clicks, typed names, warnings and layout. Most tests open a dialog on a
 * folder of the tree, act on it by mouse, key or typed name, and then compare folder, labels and
 * warning text. Accepting or cancelling destroys the dialog, so the chosen path is taken from the
 * onClosed callback. Tests that open several dialogs in a loop end each one and clear the recorded
 * commands, so that the count of closed dialogs starts at zero again.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "DialogFixture.h"
#include "TempTree.h"
#include "dialogs/GuiDialogFactory.h"
#include "dialogs/GuiFilePath.h"
#include "dialogs/GuiOpenFileDialog.h"
#include "dialogs/GuiSaveFileDialog.h"
#include "items/GuiComboBox.h"
#include "items/GuiListCtrl.h"
#include "text/GuiTextCtrl.h"

namespace fs = std::filesystem;

namespace {

// Permissions do not stop root: a test that needs them acts as an ordinary
// user while this lives (the tree's root opened to others first).
struct AsNobody {
    explicit AsNobody(const TempTree& tree)
    {
        fs::permissions(GuiPathFromUtf8(tree.root()), fs::perms::owner_all | fs::perms::group_read |
                                                          fs::perms::group_exec | fs::perms::others_read |
                                                          fs::perms::others_exec);
        // Only the effective user changes, so the destructor can switch back. When the tests do
        // not run as root, the first test fails, nothing is switched and permissions apply anyway.
        active = geteuid() == 0 && seteuid(65534) == 0;
    }
    ~AsNobody()
    {
        // Staying on the other user would make later tests and the removal of the tree fail, so
        // this is reported and not ignored.
        if (active && seteuid(0) != 0)
            ADD_FAILURE() << "could not return to root";
    }
    bool active = false;
};

class FileDialogTest : public DialogTest {
protected:
    TempTree tree;

    // An empty extension list shows all files. The result is null if the dialog could not be
    // created.
    GuiOpenFileDialog* openAt(const std::string& dir, const std::vector<std::string>& extensions = {})
    {
        useSoftwareRenderer(true);
        auto* dlg = GuiCreateDialog<GuiOpenFileDialog>("Datei öffnen", SDL_WINDOWPOS_CENTERED,
                                                       SDL_WINDOWPOS_CENTERED, 480, 420, dir, extensions);
        if (dlg)
            engine->openModal(dlg);
        return dlg;
    }
    GuiSaveFileDialog* saveAt(const std::string& dir, const std::string& name = "unbenannt.txt")
    {
        useSoftwareRenderer(true);
        auto* dlg = GuiCreateDialog<GuiSaveFileDialog>("Datei speichern", SDL_WINDOWPOS_CENTERED,
                                                       SDL_WINDOWPOS_CENTERED, 480, 420, dir,
                                                       std::vector<std::string>(), name);
        if (dlg)
            engine->openModal(dlg);
        return dlg;
    }
    static std::vector<std::string> labels(const GuiFileDialog* dlg)
    {
        std::vector<std::string> out;
        const GuiListCtrl* list = dlg->getListCtrl();
        for (int i = 0; i < list->getItemCount(); ++i)
            out.push_back(list->getItem(i)->label);
        return out;
    }
    // A point inside row i of the file list.
    static SDL_Point rowPoint(const GuiFileDialog* dlg, int i)
    {
        const GuiListCtrl* list = dlg->getListCtrl();
        const int x = list->mX + 20;
        for (int y = list->mY; y < list->mY + list->mHeight; ++y)
            if (list->hitTestItemIndex(x, y) == i)
                return SDL_Point{x, y + 3};
        ADD_FAILURE() << "row " << i << " not visible";
        return SDL_Point{0, 0};
    }
    // The click count is the one SDL would put into the event: 1 for a single press, 2 for the
    // second press of a double click. Tests can set it freely to imitate quick presses on
    // different rows.
    void pressRow(GuiFileDialog* dlg, int i, Uint8 clicks)
    {
        AppWindow* w = windowOf(dlg);
        const SDL_Point p = rowPoint(dlg, i);
        SDL_Event down = makeButton(w->id, SDL_MOUSEBUTTONDOWN, p.x, p.y);
        down.button.clicks = clicks;
        // The id is copied because the press may destroy the window, and w could then no longer be
        // read.
        const Uint32 id = w->id;
        send(w, down);
        if (isOpen(w))  // a double click on a file closes the dialog
            send(w, makeButton(id, SDL_MOUSEBUTTONUP, p.x, p.y));
    }
    // Compares the pointer with the live windows and never follows it, so it may be called with a
    // window that is already destroyed.
    static bool isOpen(const AppWindow* w)
    {
        return std::find(GuiGlobalWindowList.begin(), GuiGlobalWindowList.end(), w) != GuiGlobalWindowList.end();
    }
    // The first press must leave the dialog open, since the second one uses dlg again.
    void doubleClickRow(GuiFileDialog* dlg, int i)
    {
        pressRow(dlg, i, 1);
        pressRow(dlg, i, 2);
    }
    // Sets the text directly, without key or text events, so names with control characters or a
    // zero byte can be tried as well.
    static void typeName(GuiFileDialog* dlg, const std::string& name)
    {
        dynamic_cast<GuiTextCtrl*>(dlg->findByName("filename"))->setText(name);
    }
    // OK as the user clicks it; the dialog may be gone afterwards.
    void pressOk(GuiFileDialog* dlg) { click(windowOf(dlg), dlg->getOkButton()); }
};

TEST_F(FileDialogTest, PngFilterMatchesTheLastExtensionIgnoringCase)
{
    // "png" has no dot and "d.png.bak" ends in another extension, so both are left out. The folder
    // is listed although its name ends in .jpg: the filter applies to files only.
    for (const char* name : {"A.PNG", "b.png", "c.jpg", "d.png.bak", "png", "e.Png"})
        tree.file(name);
    tree.dir("shots.jpg");
    GuiOpenFileDialog* dlg = openAt(tree.root(), {".png"});
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(labels(dlg), (std::vector<std::string>{"[..]", "[shots.jpg]", "A.PNG", "b.png", "e.Png"}));
    EXPECT_EQ(dlg->getCurrentDir(), tree.root());
    EXPECT_EQ(dlg->getWarningText(), "");
}

TEST_F(FileDialogTest, ExtensionTable)
{
    struct {
        const char* name;
        std::vector<std::string> extensions;
        bool match;
    } cases[] = {
        {"a.png", {".png"}, true},  {"a.PNG", {".png"}, true},       {"a.png.bak", {".png"}, false},
        {"apng", {".png"}, false},  {"a.pn", {".png"}, false},       {"a.pngx", {".png"}, false},
        {"a.jpg", {".png", ".JPG"}, true}, {"anything", {}, true},   {"a.", {"."}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuiFileDialog::matchesExtension(c.name, c.extensions), c.match) << c.name;
}

TEST_F(FileDialogTest, FoldersFirstInByteOrderThenFiles)
{
    // Byte order puts capitals before small letters, hence Beta, Zeta, alpha. Names with a leading
    // dot are not listed, neither files nor folders.
    for (const char* name : {"Zeta", "alpha", "Beta"})
        tree.dir(name);
    for (const char* name : {"z.txt", "B.txt", "a.txt", ".hidden"})
        tree.file(name);
    tree.dir(".cache");
    GuiOpenFileDialog* dlg = openAt(tree.root());
    EXPECT_EQ(labels(dlg),
              (std::vector<std::string>{"[..]", "[Beta]", "[Zeta]", "[alpha]", "B.txt", "a.txt", "z.txt"}));
    EXPECT_TRUE(dlg->isEntryDir(0));
    EXPECT_EQ(dlg->getEntryName(1), "Beta");
    // Rows 0 to 3 are the parent entry and the three folders, so row 4 is the first file, B.txt.
    EXPECT_FALSE(dlg->isEntryDir(4));
}

TEST_F(FileDialogTest, TheRootHasNoParentEntryAndTheDriveSelectorReachesIt)
{
    tree.dir("sub");
    GuiOpenFileDialog* dlg = openAt(tree.root());
    GuiComboBox* drive = dlg->getDriveCombo();
    // Only the first root is certain: the home folder of the machine running the test may add a
    // second.
    ASSERT_GE(drive->getItemCount(), 1);
    EXPECT_EQ(drive->mItems[0].label, "/");
    EXPECT_TRUE(drive->setValueText("/"));  // as a user's choice: sends the change
    EXPECT_EQ(dlg->getCurrentDir(), "/");
    ASSERT_GT(dlg->getEntryCount(), 0);
    // There is nothing above "/", so its list begins with a real entry.
    EXPECT_NE(dlg->getEntryName(0), "..");
    EXPECT_EQ(drive->getSelectedLabel(), "/");
}

TEST_F(FileDialogTest, TheHomeFolderIsTheSecondRoot)
{
    tree.dir("home/me/docs");
    const char* saved = std::getenv("HOME");
    // Copied before setenv, which may invalidate the pointer from getenv; saved itself is used
    // afterwards only to tell whether HOME was set.
    const std::string oldHome = saved ? saved : "";
    setenv("HOME", tree.path("home/me").c_str(), 1);
    // HOME is needed only while the dialog is created. It is restored right after, and the
    // selector still offers the folder, so the roots are not read again later.
    GuiOpenFileDialog* dlg = openAt(tree.path("home/me/docs"));
    if (saved)
        setenv("HOME", oldHome.c_str(), 1);
    else
        unsetenv("HOME");
    GuiComboBox* drive = dlg->getDriveCombo();
    ASSERT_EQ(drive->getItemCount(), 2);
    EXPECT_EQ(drive->mItems[1].label, tree.path("home/me"));
    // The start folder lies below both "/" and the home folder; the closer root is the one
    // selected.
    EXPECT_EQ(drive->getSelectedIndex(), 1);
    EXPECT_TRUE(drive->setValueText("/"));
    EXPECT_TRUE(drive->setValueText(tree.path("home/me")));
    EXPECT_EQ(dlg->getCurrentDir(), tree.path("home/me"));
    EXPECT_EQ(labels(dlg), (std::vector<std::string>{"[..]", "[docs]"}));
}

TEST_F(FileDialogTest, DoubleClickOnTheParentGoesUpAndEmptiesTheName)
{
    tree.dir("sub");
    tree.file("sub/x.txt");
    GuiOpenFileDialog* dlg = openAt(tree.path("sub"));
    // Row 1 is x.txt, since row 0 is the parent entry. A single press only takes the name over;
    // going to another folder has to empty it, or it would name a file of the folder just left.
    pressRow(dlg, 1, 1);
    EXPECT_EQ(dlg->getFilenameText(), "x.txt");
    doubleClickRow(dlg, 0);
    EXPECT_EQ(dlg->getCurrentDir(), tree.root());
    EXPECT_EQ(dlg->getFilenameText(), "");
    EXPECT_EQ(labels(dlg), (std::vector<std::string>{"[..]", "[sub]"}));
    doubleClickRow(dlg, 1);
    EXPECT_EQ(dlg->getCurrentDir(), tree.path("sub"));
}

// A double click needs both a click count above one from SDL and the same row as the press before.
// SDL counts by time and distance alone, so neighbouring rows can get counts of 2 and 3.
TEST_F(FileDialogTest, QuickPressesOnDifferentItemsAreNoDoubleClick)
{
    tree.dir("sub");
    tree.file("a.txt");
    tree.file("b.txt");
    GuiOpenFileDialog* dlg = openAt(tree.root());
    pressRow(dlg, 1, 1);  // [sub]
    pressRow(dlg, 2, 2);  // a.txt, counted as SDL's second click
    EXPECT_EQ(dlg->getCurrentDir(), tree.root());
    EXPECT_EQ(dlg->getFilenameText(), "a.txt");
    pressRow(dlg, 3, 3);
    EXPECT_EQ(dlg->getFilenameText(), "b.txt");
    EXPECT_EQ(engine->closedCount(), 0);
    // Two single presses on the same file, too slow for SDL: no double click.
    pressRow(dlg, 3, 1);
    EXPECT_EQ(engine->closedCount(), 0);
}

TEST_F(FileDialogTest, DoubleClickOnAFileAcceptsIt)
{
    tree.file("b.txt");
    std::string picked;
    engine->onClosed = [&](const GuiEvent& ge) {
        auto* d = static_cast<GuiFileDialog*>(ge.cmd.source);
        // Read inside the callback, the last moment the dialog exists.
        picked = d->wasAccepted() ? d->getSelectedPath() : "cancelled";
    };
    GuiOpenFileDialog* dlg = openAt(tree.root());
    doubleClickRow(dlg, 1);
    EXPECT_EQ(picked, tree.path("b.txt"));
    ASSERT_NE(engine->lastClosed(), nullptr);
    // The closing command carries the modal result in its source_id.
    EXPECT_EQ(engine->lastClosed()->cmd.source_id, int(ModalResult::Ok));
}

TEST_F(FileDialogTest, OpenChecksWhatIsTyped)
{
    tree.dir("Zeta");
    tree.file("Zeta/inner.txt");
    tree.file("b.txt");
    struct {
        std::string typed;
        const char* warning;
        std::string dirAfter;  // "" for the start folder
    } cases[] = {
        {"", "Please select a file.", ""},
        {"missing.txt", "File not found.", ""},
        {std::string("b.txt\0.png", 10), "File not found.", ""},
        {"Zeta", "", tree.path("Zeta")},
        {tree.path("Zeta"), "", tree.path("Zeta")},
    };
    for (const auto& c : cases) {
        GuiOpenFileDialog* dlg = openAt(tree.root());
        typeName(dlg, c.typed);
        pressOk(dlg);
        EXPECT_EQ(dlg->getWarningText(), c.warning) << c.typed;
        // An empty dirAfter stands for a refusal: the folder and the typed text stay, so the user
        // can correct it. A typed folder is entered instead, which empties the field without a
        // warning.
        EXPECT_EQ(dlg->getCurrentDir(), c.dirAfter.empty() ? tree.root() : c.dirAfter) << c.typed;
        EXPECT_EQ(dlg->getFilenameText(), c.dirAfter.empty() ? c.typed : "") << c.typed;
        EXPECT_FALSE(dlg->wasAccepted());
        EXPECT_EQ(engine->closedCount(), 0) << c.typed;
        key(windowOf(dlg), SDLK_ESCAPE);
        // Escape has just recorded a close, which the count in the next round must not include.
        engine->commands.clear();
    }
}

TEST_F(FileDialogTest, TypingFoldersAndParentWithReturnNavigates)
{
    tree.dir("Zeta");
    tree.file("Zeta/inner.txt");
    std::string picked;
    engine->onClosed = [&](const GuiEvent& ge) { picked = static_cast<GuiFileDialog*>(ge.cmd.source)->getSelectedPath(); };
    GuiOpenFileDialog* dlg = openAt(tree.root());
    AppWindow* w = windowOf(dlg);
    // A folder name typed with Return is entered and the dialog stays open, so w is valid until
    // the last name, which is a file and ends it. Its relative path is resolved against the shown
    // folder.
    typeName(dlg, "Zeta");
    key(w, SDLK_RETURN);
    EXPECT_EQ(dlg->getCurrentDir(), tree.path("Zeta"));
    typeName(dlg, "..");
    key(w, SDLK_RETURN);
    EXPECT_EQ(dlg->getCurrentDir(), tree.root());
    typeName(dlg, "Zeta/inner.txt");
    key(w, SDLK_RETURN);
    EXPECT_EQ(picked, tree.path("Zeta/inner.txt"));
}

TEST_F(FileDialogTest, SaveAsksBeforeOverwritingAndAgainAfterANameChange)
{
    tree.file("old.txt");
    tree.file("other.txt");
    std::string picked;
    engine->onClosed = [&](const GuiEvent& ge) {
        auto* d = static_cast<GuiFileDialog*>(ge.cmd.source);
        picked = d->wasAccepted() ? d->getSelectedPath() : "cancelled";
    };
    GuiSaveFileDialog* dlg = saveAt(tree.root());
    EXPECT_EQ(dlg->getFilenameText(), "unbenannt.txt");
    const std::string question = "The file already exists. Click \"Save\" again to overwrite it.";
    // The first OK only asks. The permission belongs to that one name, so after the change to
    // other.txt the second OK asks again, and the third one saves.
    typeName(dlg, "old.txt");
    pressOk(dlg);
    EXPECT_EQ(dlg->getWarningText(), question);
    typeName(dlg, "other.txt");
    pressOk(dlg);
    EXPECT_EQ(dlg->getWarningText(), question);
    EXPECT_EQ(engine->closedCount(), 0);
    pressOk(dlg);
    EXPECT_EQ(picked, tree.path("other.txt"));
}

TEST_F(FileDialogTest, SaveTakesANewNameAtOnce)
{
    std::string picked;
    engine->onClosed = [&](const GuiEvent& ge) { picked = static_cast<GuiFileDialog*>(ge.cmd.source)->getSelectedPath(); };
    GuiSaveFileDialog* dlg = saveAt(tree.root());
    key(windowOf(dlg), SDLK_RETURN);
    EXPECT_EQ(picked, tree.path("unbenannt.txt"));
    EXPECT_FALSE(fs::exists(GuiPathFromUtf8(picked)));  // the dialog only names it
}

// A real keyboard sends a key and then its text: the letter of "&Cancel"
// is typed into the focused name field and Return saves what was typed.
TEST_F(FileDialogTest, KeysTypedIntoTheNameFieldThenReturnSave)
{
    std::string picked;
    engine->onClosed = [&](const GuiEvent& ge) {
        auto* d = static_cast<GuiFileDialog*>(ge.cmd.source);
        picked = d->wasAccepted() ? d->getSelectedPath() : "cancelled";
    };
    GuiSaveFileDialog* dlg = saveAt(tree.root(), "");
    AppWindow* w = windowOf(dlg);
    for (const char* letter : {"c", "h", "a", "i", "n"}) {
        // SDL key codes for these letters equal their character values. The key goes out before
        // its text, as with real typing; taken as the button's shortcut, the "c" would cancel the
        // dialog, which the closed count below rules out.
        send(w, makeKey(w->id, SDL_KEYDOWN, SDL_Keycode(letter[0])));
        send(w, makeText(w->id, letter));
    }
    EXPECT_EQ(engine->closedCount(), 0);
    key(w, SDLK_RETURN);
    EXPECT_EQ(picked, tree.path("chain"));
}

// Names with folders are taken where the folders are: relative to the
// shown folder, or absolute; a default extension goes on a bare name.
TEST_F(FileDialogTest, SaveTakesPathsWithFoldersAndAddsTheDefaultExtension)
{
    tree.dir("Zeta");
    struct {
        std::string typed;
        std::string extension;
        std::string picked;
    } cases[] = {
        {"Zeta/new.txt", "", tree.path("Zeta/new.txt")},
        {tree.path("Zeta/abs.txt"), "", tree.path("Zeta/abs.txt")},
        {"notes", ".txt", tree.path("notes.txt")},
        {"Zeta/notes", ".txt", tree.path("Zeta/notes.txt")},
        {"notes.md", ".txt", tree.path("notes.md")},
        {"notes", "", tree.path("notes")},
    };
    std::string picked;
    engine->onClosed = [&](const GuiEvent& ge) { picked = static_cast<GuiFileDialog*>(ge.cmd.source)->getSelectedPath(); };
    for (const auto& c : cases) {
        // Emptied so that the path of the round before cannot pass for this one.
        picked.clear();
        GuiSaveFileDialog* dlg = saveAt(tree.root());
        dlg->setDefaultExtension(c.extension);
        typeName(dlg, c.typed);
        pressOk(dlg);
        EXPECT_EQ(picked, c.picked) << c.typed;
    }
}

TEST_F(FileDialogTest, SaveRefusesWhatIsNoFileName)
{
    tree.dir("Zeta");
    tree.file("old.txt");
    const std::string control = "A file name cannot contain control characters.";
    struct {
        std::string typed;
        std::string warning;
    } cases[] = {
        {"", "Please enter a file name."},
        {"Zeta", "This is a folder, not a file name."},
        {"..", "This is a folder, not a file name."},
        {"Zeta/", "Please enter a file name."},
        {"old.txt/new.txt", "The folder does not exist:\n" + tree.path("old.txt")},
        {"missing/new.txt", "The folder does not exist:\n" + tree.path("missing")},
        {tree.path("missing/new.txt"), "The folder does not exist:\n" + tree.path("missing")},
        {std::string("new\0.txt", 8), control},
        {"new\t.txt", control},
    };
    for (const auto& c : cases) {
        GuiSaveFileDialog* dlg = saveAt(tree.root());
        // A refusal forgets an overwrite question asked before it.
        typeName(dlg, "old.txt");
        pressOk(dlg);
        typeName(dlg, c.typed);
        pressOk(dlg);
        EXPECT_EQ(dlg->getWarningText(), c.warning) << c.typed;
        // The same name as in the first question must be asked about anew. If the dialog still
        // remembered that question, this OK would accept the overwrite and the closed count would
        // be 1.
        typeName(dlg, "old.txt");
        pressOk(dlg);
        EXPECT_EQ(engine->closedCount(), 0) << c.typed;
        EXPECT_EQ(dlg->getCurrentDir(), tree.root());
        key(windowOf(dlg), SDLK_ESCAPE);
        engine->commands.clear();
    }
}

TEST_F(FileDialogTest, UnreadableFolderKeepsTheDialogWhereItWas)
{
    tree.dir("locked");
    tree.file("a.txt");
    tree.lock("locked");
    // Comes after the tree is complete, because the ordinary user may read the root folder but not
    // write to it. Being a local, it ends before the fixture removes the tree, so that is done
    // with the original rights.
    AsNobody asNobody(tree);
    GuiOpenFileDialog* dlg = openAt(tree.root());
    // Kept for comparison: a failed change of folder must leave the old list in place, not an
    // empty one.
    const std::vector<std::string> before = labels(dlg);
    doubleClickRow(dlg, 1);
    EXPECT_EQ(dlg->getWarningText(), "Cannot read directory: " + tree.path("locked") + "\nPermission denied.");
    EXPECT_EQ(dlg->getCurrentDir(), tree.root());
    EXPECT_EQ(labels(dlg), before);
    key(windowOf(dlg), SDLK_ESCAPE);

    // Started inside it: nothing to list, the reason in the warning line.
    dlg = openAt(tree.path("locked"));
    // Not even the parent entry is there, so typing ".." is the way out that is tried next.
    // Success also has to clear the warning.
    EXPECT_EQ(dlg->getEntryCount(), 0);
    EXPECT_EQ(dlg->getWarningText(), "Cannot read directory: " + tree.path("locked") + "\nPermission denied.");
    typeName(dlg, "..");
    pressOk(dlg);
    EXPECT_EQ(dlg->getCurrentDir(), tree.root());
    EXPECT_EQ(dlg->getWarningText(), "");
    key(windowOf(dlg), SDLK_ESCAPE);

    // Saving under ".." there names the folder above, which is refused.
    GuiSaveFileDialog* save = saveAt(tree.path("locked"));
    typeName(save, "..");
    pressOk(save);
    EXPECT_EQ(save->getWarningText(), "This is a folder, not a file name.");
}

TEST_F(FileDialogTest, BrokenLinksAreLeftOutAndLinkedFoldersAreFolders)
{
    tree.dir("real");
    tree.file("a.txt");
    // The link targets are relative to the folder the links are in. "nowhere" does not exist, so
    // that link is neither file nor folder and is not listed.
    fs::create_symlink("nowhere", GuiPathFromUtf8(tree.path("dangling")));
    fs::create_directory_symlink("real", GuiPathFromUtf8(tree.path("linked")));
    GuiOpenFileDialog* dlg = openAt(tree.root());
    EXPECT_EQ(labels(dlg), (std::vector<std::string>{"[..]", "[linked]", "[real]", "a.txt"}));
    doubleClickRow(dlg, 1);
    EXPECT_EQ(dlg->getCurrentDir(), tree.path("real"));  // canonical: the link resolved
}

TEST_F(FileDialogTest, MissingStartFolderAndVanishedFolder)
{
    tree.dir("gone");
    // A start folder that does not exist is kept as the current one and not replaced by another;
    // the warning explains the empty list.
    GuiOpenFileDialog* dlg = openAt(tree.path("nothing/here"));
    EXPECT_EQ(dlg->getCurrentDir(), tree.path("nothing/here"));
    EXPECT_EQ(dlg->getEntryCount(), 0);
    EXPECT_EQ(dlg->getWarningText(),
              "Cannot read directory: " + tree.path("nothing/here") + "\nNo such file or folder.");
    key(windowOf(dlg), SDLK_ESCAPE);

    dlg = openAt(tree.root());
    // The list was read before the removal, so the row is still there to be clicked. The failure
    // leaves both the folder and this old list unchanged.
    fs::remove(GuiPathFromUtf8(tree.path("gone")));
    doubleClickRow(dlg, 1);
    EXPECT_EQ(dlg->getWarningText(), "Directory not found: " + tree.path("gone"));
    EXPECT_EQ(labels(dlg), (std::vector<std::string>{"[..]", "[gone]"}));
}

TEST_F(FileDialogTest, NonAsciiAndOddNamesWorkUntypeableOnesAreShownButRefused)
{
    const std::string folder = "Übersicht ä€";
    const std::string odd[] = {"naïve—名前.txt", "$(touch x); 'q' \"d\".txt", "with space.txt", "-dash.txt"};
    tree.dir(folder);
    for (const std::string& name : odd)
        tree.file(folder + "/" + name);
    // The byte ff cannot occur in UTF-8, so this name is legal for the file system but not as
    // text.
    tree.file(folder + "/bad\xff.txt");
    tree.file(folder + "/line\nbreak.txt");
    tree.file(folder + "/tab\t.txt");
    std::string picked;
    engine->onClosed = [&](const GuiEvent& ge) { picked = static_cast<GuiFileDialog*>(ge.cmd.source)->getSelectedPath(); };
    GuiOpenFileDialog* dlg = openAt(tree.root());
    EXPECT_EQ(labels(dlg), (std::vector<std::string>{"[..]", "[" + folder + "]"}));
    typeName(dlg, folder);
    pressOk(dlg);
    EXPECT_EQ(dlg->getCurrentDir(), tree.path(folder));
    // Bad bytes and control characters show as U+FFFD; the dialog cannot
    // hand such a name out as UTF-8, so choosing it says so.
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(labels(dlg),
              (std::vector<std::string>{"[..]", odd[1], odd[3], "bad" + fffd + ".txt", "line" + fffd + "break.txt",
                                        "naïve—名前.txt", "tab" + fffd + ".txt", "with space.txt"}));
    // Rows 3 and 4 are the names with the bad byte and the line break. A press gives a warning and
    // leaves the name field empty, so the replacement text cannot be mistaken for a real file
    // name.
    for (int row : {3, 4}) {
        pressRow(dlg, row, 1);
        EXPECT_EQ(dlg->getWarningText(), "A name shown with " + fffd + " is no text: this dialog cannot use it.");
        EXPECT_EQ(dlg->getFilenameText(), "");
    }
    // A double click on such a row must not accept it either. Row 5 is the first usable name after
    // it, and its picked path has to lead to the real file.
    doubleClickRow(dlg, 4);
    EXPECT_EQ(engine->closedCount(), 0);
    doubleClickRow(dlg, 5);
    EXPECT_EQ(picked, tree.path(folder + "/" + odd[0]));
    EXPECT_TRUE(fs::exists(GuiPathFromUtf8(picked)));
}

TEST_F(FileDialogTest, AFolderWhoseNameIsNoTextIsShownButNotEntered)
{
    tree.dir("bad\xfe");
    GuiOpenFileDialog* dlg = openAt(tree.root());
    EXPECT_EQ(labels(dlg), (std::vector<std::string>{"[..]", "[bad\xEF\xBF\xBD]"}));
    // The entry name must not hand out the raw bytes either.
    EXPECT_FALSE(dlg->getEntryName(1) == "bad\xfe");
    doubleClickRow(dlg, 1);
    EXPECT_EQ(dlg->getCurrentDir(), tree.root());
    EXPECT_EQ(dlg->getWarningText(), "A name shown with \xEF\xBF\xBD is no text: this dialog cannot use it.");
}

TEST_F(FileDialogTest, TypeableNames)
{
    const std::string r = "\xEF\xBF\xBD";
    struct {
        std::string name;
        bool typeable;
        std::string shown;
    } cases[] = {
        {"plain", true, "plain"},
        {"ä€名", true, "ä€名"},
        {r, true, r},
        {"bad\xff", false, "bad" + r},
        {"cut\xE2\x82", false, "cut" + r + r},
        {"\xC3(", false, r + "("},
        {"line\nbreak", false, "line" + r + "break"},
        {"del\x7f", false, "del" + r},
        {std::string("n\0l", 3), false, "n" + r + "l"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GuiFileDialog::isTypeableName(c.name), c.typeable) << c.name;
        EXPECT_EQ(GuiFileDialog::shownName(c.name), c.shown) << c.name;
    }
}

TEST_F(FileDialogTest, PathConversionAndJoining)
{
    const std::string name = "Ordner ä/名前.txt";
    EXPECT_EQ(GuiPathToUtf8(GuiPathFromUtf8(name)), name);
    EXPECT_EQ(GuiPathToUtf8(GuiPathFromUtf8(name).filename()), "名前.txt");
    // Only makes the inherited joinPath callable from the test; no object of it is created.
    struct Join : GuiFileDialog {
        using GuiFileDialog::joinPath;
    };
    EXPECT_EQ(Join::joinPath("/a/b", "c.txt"), "/a/b/c.txt");
    EXPECT_EQ(Join::joinPath("/a/b/", "c.txt"), "/a/b/c.txt");
    // An absolute second part replaces the folder, which is what lets a user type a full path. A
    // slash is added only where the first part does not end in one.
    EXPECT_EQ(Join::joinPath("/a/b", "/etc/x"), "/etc/x");
    EXPECT_EQ(Join::joinPath("/", "ä"), "/ä");
}

TEST_F(FileDialogTest, GermanCaptionsAndWarnings)
{
    // Set before the dialogs are created, because the button captions are checked right after
    // opening.
    GuiSetLanguage("de");
    GuiOpenFileDialog* open = openAt(tree.root());
    EXPECT_EQ(open->getOkButton()->mLabel, "Öffnen");
    EXPECT_EQ(open->getCancelButton()->mLabel, "&Abbrechen");
    pressOk(open);
    EXPECT_EQ(open->getWarningText(), "Bitte eine Datei auswählen.");
    key(windowOf(open), SDLK_ESCAPE);
    GuiSaveFileDialog* save = saveAt(tree.root(), "");
    EXPECT_EQ(save->getOkButton()->mLabel, "Speichern");
    EXPECT_EQ(save->getFilenameText(), "");
    typeName(save, "a/b");
    pressOk(save);
    EXPECT_EQ(save->getWarningText(), "Den Ordner gibt es nicht:\n" + tree.path("a"));
    GuiSetLanguage("C");
}

// The question is split over two labels. The test measures each line in the default font against
// the width of its label and joins both again, so neither clipped text nor a word lost at the
// break goes unnoticed, in either language.
TEST_F(FileDialogTest, TheOverwriteQuestionFitsOnTwoLines)
{
    tree.file("old.txt");
    for (const char* language : {"C", "de"}) {
        GuiSetLanguage(language);
        GuiSaveFileDialog* dlg = saveAt(tree.root(), "old.txt");
        pressOk(dlg);
        std::string joined;
        for (const char* name : {"warning", "warning2"}) {
            std::string line;
            GuiObject* label = dlg->findByName(name);
            label->getValueText(line);
            int w = 0, h = 0;
            TTF_SizeUTF8(GuiDefaultFont, line.c_str(), &w, &h);
            EXPECT_LE(w, label->mWidth) << language << ": " << line;
            // A space goes in only between two non-empty lines, so a message that fits on one line
            // gets none at its end.
            joined += (joined.empty() || line.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, dlg->getWarningText()) << language;
        key(windowOf(dlg), SDLK_ESCAPE);
    }
    GuiSetLanguage("C");
}

// Fixes the geometry for a dialog of 480 by 420 with a margin of 10. Path, list, warnings, name
// field and Cancel all end at x 470, for example 158 + 312 and 370 + 100, and the buttons end at y
// 410, which is 385 + 25. The names are checked too, since other tests look controls up by them.
TEST_F(FileDialogTest, LayoutAndNames)
{
    GuiOpenFileDialog* dlg = openAt(tree.root());
    struct {
        const char* name;
        SDL_Rect rect;
    } cases[] = {
        {"drive", {10, 10, 140, 22}},      {"path", {158, 10, 312, 22}},       {"files", {10, 40, 460, 271}},
        {"warning", {10, 315, 460, 18}},   {"warning2", {10, 333, 460, 18}},   {"filename", {10, 355, 460, 22}},
        {"ok", {262, 385, 100, 25}},       {"cancel", {370, 385, 100, 25}},
    };
    for (const auto& c : cases) {
        GuiObject* o = dlg->findByName(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_EQ((std::vector<int>{o->mX, o->mY, o->mWidth, o->mHeight}),
                  (std::vector<int>{c.rect.x, c.rect.y, c.rect.w, c.rect.h}))
            << c.name;
    }
    EXPECT_EQ(dlg->findByName("ok"), dlg->getOkButton());
}

} // namespace

// Does not use the dialog fixture, so it has to reset the language itself. Two different causes,
// permission denied and operation not permitted, share one text.
TEST(FileErrorText, CommonCausesAreTranslatedOthersAreTheSystemsText)
{
    struct {
        std::errc cause;
        const char* english;
        const char* german;
    } cases[] = {
        {std::errc::permission_denied, "Permission denied.", "Zugriff verweigert."},
        {std::errc::operation_not_permitted, "Permission denied.", "Zugriff verweigert."},
        {std::errc::filename_too_long, "The name is too long.", "Der Name ist zu lang."},
        {std::errc::no_such_file_or_directory, "No such file or folder.", "Datei oder Ordner nicht vorhanden."},
        {std::errc::not_a_directory, "A part of the path is not a folder.", "Ein Teil des Pfades ist kein Ordner."},
        {std::errc::too_many_symbolic_link_levels, "Too many symbolic links.", "Zu viele symbolische Verknüpfungen."},
    };
    for (const char* language : {"C", "de"}) {
        GuiSetLanguage(language);
        for (const auto& c : cases)
            EXPECT_EQ(GuiFileErrorText(std::make_error_code(c.cause)), language[0] == 'C' ? c.english : c.german);
    }
    GuiSetLanguage("C");
    const std::error_code io = std::make_error_code(std::errc::io_error);
    // An error without a translation keeps the system's message, with a full stop added to match
    // the others.
    EXPECT_EQ(GuiFileErrorText(io), io.message() + ".");
}

// The warning says why, not only that it failed.
TEST_F(FileDialogTest, WarningsNameTheRealCause)
{
    tree.file("plain.txt");
    tree.file("secret.txt");
    tree.file("readonly.txt");
    tree.dir("locked");
    tree.dir("readonly");
    // Leaves no read right for anybody, the owner included, so the file cannot be opened for
    // reading whichever ordinary user runs the test.
    fs::permissions(GuiPathFromUtf8(tree.path("secret.txt")), fs::perms::owner_write);
    fs::permissions(GuiPathFromUtf8(tree.path("readonly.txt")), fs::perms::owner_read | fs::perms::others_read);
    // Listing and entering are allowed, but nobody has the right to write, so creating a file in
    // this folder fails while the folder itself is found.
    const fs::perms readAndSearch = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(GuiPathFromUtf8(tree.path("readonly")), readAndSearch);
    tree.lock("locked");
    // 300 bytes are more than the 255 that common Linux file systems allow for one name.
    const std::string tooLong(300, 'n');
    struct {
        bool save;
        std::string typed;
        std::string warning;
    } cases[] = {
        {false, "plain.txt/x.txt", "A part of the path is not a folder."},
        {false, tooLong, "The name is too long."},
        {false, "secret.txt", "Permission denied."},
        {false, "locked/x.txt", "Permission denied."},
        {true, tooLong, "The name is too long."},
        {true, "readonly/new.txt", "Permission denied.\n" + tree.path("readonly")},
        {true, "readonly.txt", "Permission denied."},
        {true, "locked/new.txt", "Permission denied."},
    };
    AsNobody asNobody(tree);
    for (const auto& c : cases) {
        // One branch is cast to the base class because the two dialog types have no common pointer
        // type that the conditional could find by itself.
        GuiFileDialog* dlg = c.save ? static_cast<GuiFileDialog*>(saveAt(tree.root())) : openAt(tree.root());
        typeName(dlg, c.typed);
        pressOk(dlg);
        EXPECT_EQ(dlg->getWarningText(), c.warning) << c.typed;
        EXPECT_EQ(engine->closedCount(), 0) << c.typed;
        key(windowOf(dlg), SDLK_ESCAPE);
        engine->commands.clear();
    }
}

// A folder deleted while shown cannot be left by ".." or a name inside it:
// the dialog goes to the nearest folder above that is still there.
TEST_F(FileDialogTest, AFolderDeletedWhileShownLeadsToTheFolderAboveIt)
{
    tree.dir("a/b/c");
    tree.file("a/b/c/x.txt");
    for (int action = 0; action < 3; ++action) {
        GuiOpenFileDialog* dlg = openAt(tree.path("a/b/c"));
        // Removes the parent along with the shown folder, so one step up is not enough: a/b is
        // gone too and the search has to end at a.
        fs::remove_all(GuiPathFromUtf8(tree.path("a/b")));
        if (action == 0) {
            doubleClickRow(dlg, 0);  // ".."
        } else if (action == 1) {
            typeName(dlg, "x.txt");
            pressOk(dlg);
        } else {
            pressRow(dlg, 1, 1);
            pressRow(dlg, 1, 2);
        }
        EXPECT_EQ(dlg->getCurrentDir(), tree.path("a")) << action;
        // The warning names the folder that was shown, not the one the dialog has moved to.
        EXPECT_EQ(dlg->getWarningText(), "The folder does not exist:\n" + tree.path("a/b/c")) << action;
        EXPECT_EQ(labels(dlg), (std::vector<std::string>{"[..]"})) << action;
        EXPECT_EQ(engine->closedCount(), 0);
        key(windowOf(dlg), SDLK_ESCAPE);
        engine->commands.clear();
        // Built again for the next action, which starts in the same folder.
        tree.dir("a/b/c");
        tree.file("a/b/c/x.txt");
    }
}

// The root selector takes the root the shown folder lies in again: the way
// out of any folder, deleted or not, with a press on the chosen entry.
TEST_F(FileDialogTest, TheChosenRootCanBeChosenAgainWithTheMouse)
{
    tree.dir("gone");
    GuiOpenFileDialog* dlg = openAt(tree.path("gone"));
    fs::remove(GuiPathFromUtf8(tree.path("gone")));
    GuiComboBox* drive = dlg->getDriveCombo();
    // The wanted root is already the selected one. That is the point of the test: choosing it must
    // count although the selection does not change.
    ASSERT_EQ(drive->getSelectedLabel(), "/");
    AppWindow* w = windowOf(dlg);
    click(w, drive);
    ASSERT_TRUE(drive->isDropDownOpen());
    GuiListCtrl* list = drive->getDropDown();
    // 3 pixels below the top edge of the opened list is its first row, the "/" entry.
    const int x = list->mX + 20, y = list->mY + 3;
    send(w, makeButton(w->id, SDL_MOUSEBUTTONDOWN, x, y));
    send(w, makeButton(w->id, SDL_MOUSEBUTTONUP, x, y));
    EXPECT_FALSE(drive->isDropDownOpen());
    EXPECT_EQ(dlg->getCurrentDir(), "/");
}
