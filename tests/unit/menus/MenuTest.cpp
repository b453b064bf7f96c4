/*
 * Checks how menus open, close and react to pointer and keys. Tests open a top menu through the
 * bar, send input, and compare the popup stack, the input grab, the hovered entry and the bar's
 * active title, which have to change together. Submenus are built on opening and destroyed on
 * closing, while the three top menus are persistent and only leave the window's children. Named
 * entries can be looked up only while their menu is open, so their points are taken before a press
 * that closes it.
 */
#include "MenuFixture.h"

TEST_F(MenuTest, LineHeightFollowsTheFont)
{
    EXPECT_EQ(file->lineHeight(), TTF_FontLineSkip(GuiDefaultFont) + 5);
    GuiMenu bare(nullptr, -1, 0, 0, 100, 0, SDL_Color{255, 255, 255, 255}, "m", nullptr);
    EXPECT_EQ(bare.lineHeight(), 25);  // no font: the fallback height
}

TEST_F(MenuTest, PartRectNamesEntries)
{
    GuiMenu menu(nullptr, -1, 10, 30, 200, 0, SDL_Color{255, 255, 255, 255}, "m", nullptr);
    // Without a font a row is 25 high, and the null entry still takes one: "recent1" is at index
    // 2, so its y is 30 + 2 * 25 = 80.
    menu.mMenuItems = {new GuiMenuItem(1, "a"), nullptr, (new GuiMenuItem(2, "b"))->setName("recent1")};
    SDL_Rect r{0, 0, 0, 0};
    ASSERT_TRUE(menu.partRect("recent1", r));
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 80);
    EXPECT_EQ(r.w, 200);
    EXPECT_EQ(r.h, 25);
    EXPECT_FALSE(menu.partRect("recent2", r));
    // An empty name must not match entries that have no name, such as "a".
    EXPECT_FALSE(menu.partRect("", r));

    // With a real font the rows follow its line height.
    openFile();
    ASSERT_TRUE(file->partRect("file_quit", r));
    EXPECT_EQ(r.y, file->mY + 3 * lh());
    EXPECT_EQ(r.h, lh());
    EXPECT_EQ(file->mHeight, 4 * lh());
}

TEST_F(MenuTest, HoverOpensAndClosesSubmenus)
{
    openFile();
    hover("file_recent");
    ASSERT_EQ(root->mPopupStack.size(), 2u);
    GuiMenu* sub = topPopup();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mParentMenu, file);
    EXPECT_EQ(sub->mParentIndex, 1);
    // The submenu overlaps its parent by 2 pixels and starts level with the row that opened it,
    // here row 1.
    EXPECT_EQ(sub->mX, file->mX + file->mWidth - 2);
    EXPECT_EQ(sub->mY, file->mY + lh());
    EXPECT_EQ(sub->mWidth, 240);
    EXPECT_EQ(sub->mHoveredItem, -1);
    EXPECT_EQ(root->mInputGrab, sub);
    EXPECT_EQ(file->mOpenChild, sub);
    // Opening calls the entry's builder, which counts its calls.
    EXPECT_EQ(recentBuilds, 1);

    // Moving within the same entry keeps it open.
    SDL_Point p = centreOf("file_recent");
    moveTo(p.x - 20, p.y + 2);
    EXPECT_EQ(topPopup(), sub);

    // Into the submenu: it becomes the grab and tracks the hover.
    hover("recent2");
    EXPECT_EQ(root->mInputGrab, sub);
    EXPECT_EQ(sub->mHoveredItem, 1);
    EXPECT_EQ(root->mPopupStack.size(), 2u);

    // Back onto another entry of the top menu: the submenu closes.
    hover("file_new");
    EXPECT_EQ(root->mPopupStack.size(), 1u);
    EXPECT_EQ(root->mInputGrab, file);
    // From here on sub is only an address: childCount() compares pointers and doesn't look at the
    // object.
    EXPECT_EQ(childCount(sub), 0);  // destroyed after the event
    EXPECT_EQ(file->mOpenChild, nullptr);

    // Built afresh each time.
    hover("file_recent");
    EXPECT_EQ(recentBuilds, 2);
    // Three entries and not six: the builder fills a new menu instead of adding to the old one.
    EXPECT_EQ(topPopup()->mMenuItems.size(), 3u);
}

TEST_F(MenuTest, EscapeClosesTheChainAndTheActiveTitle)
{
    // Switched on first, so the test can see that opening a menu stops text input and closing it
    // starts it again.
    SDL_StartTextInput();
    openFile();
    EXPECT_FALSE(SDL_IsTextInputActive());
    hover("file_recent");
    hover("recent1");
    // Escape closes the submenu and the top menu in one step, unlike Left, which closes only the
    // submenu.
    key(SDLK_ESCAPE);
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_EQ(root->mInputGrab, nullptr);
    EXPECT_EQ(bar->activeIndex(), -1);
    EXPECT_EQ(childCount(file), 0);
    // A persistent menu is detached rather than deleted, so file may still be read here.
    EXPECT_EQ(file->mParent, nullptr);
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_TRUE(engine->commands.empty());
}

TEST_F(MenuTest, LeftAndRightMoveBetweenSubmenusAndTopMenus)
{
    openFile();
    // Nothing is hovered after opening (-1), so two presses lead to 0 and then 1, the entry with
    // the submenu.
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    ASSERT_EQ(file->mHoveredItem, 1);
    key(SDLK_RIGHT);  // opens the submenu, first entry hovered
    ASSERT_EQ(root->mPopupStack.size(), 2u);
    GuiMenu* sub = topPopup();
    EXPECT_EQ(sub->mHoveredItem, 0);
    key(SDLK_RIGHT);  // nothing in a submenu on a leaf
    EXPECT_EQ(topPopup(), sub);
    key(SDLK_LEFT);  // closes only the submenu
    EXPECT_EQ(root->mPopupStack.size(), 1u);
    EXPECT_EQ(root->mInputGrab, file);
    EXPECT_EQ(bar->activeIndex(), 0);

    key(SDLK_UP);  // onto "Neu", a leaf: Right goes to the next title
    key(SDLK_RIGHT);
    EXPECT_EQ(bar->activeIndex(), 1);
    EXPECT_EQ(root->mInputGrab, edit);
    EXPECT_EQ(childCount(file), 0);
    // From title 1 the first Right goes to 2, the second wraps to 0.
    key(SDLK_RIGHT);
    key(SDLK_RIGHT);  // wraps from the last to the first
    EXPECT_EQ(bar->activeIndex(), 0);
    EXPECT_EQ(root->mInputGrab, file);
    key(SDLK_LEFT);  // wraps from the first to the last
    EXPECT_EQ(bar->activeIndex(), 2);
    EXPECT_EQ(root->mInputGrab, help);
    EXPECT_EQ(root->mPopupStack.size(), 1u);
}

TEST_F(MenuTest, UpAndDownWrap)
{
    openFile();
    key(SDLK_DOWN);
    EXPECT_EQ(file->mHoveredItem, 0);
    // With nothing hovered, Up starts at the last of the four entries, index 3, and Down from
    // there wraps to 0.
    file->mHoveredItem = -1;
    key(SDLK_UP);
    EXPECT_EQ(file->mHoveredItem, 3);
    key(SDLK_DOWN);
    EXPECT_EQ(file->mHoveredItem, 0);
    key(SDLK_UP);
    EXPECT_EQ(file->mHoveredItem, 3);
}

TEST_F(MenuTest, MnemonicKeysActOnTheirEntry)
{
    openFile();
    // The mnemonic of "Zu&letzt verwendet" is L. Ctrl keeps it from acting, while Shift, tried
    // below, doesn't.
    key(SDLK_l, KMOD_LCTRL);  // Ctrl+L is no mnemonic
    EXPECT_EQ(root->mPopupStack.size(), 1u);
    EXPECT_EQ(file->mHoveredItem, -1);

    key(SDLK_l);
    ASSERT_EQ(root->mPopupStack.size(), 2u);
    EXPECT_EQ(file->mHoveredItem, 1);
    // A submenu opened by its mnemonic starts without a hovered entry; one opened with Right
    // hovers its first.
    EXPECT_EQ(topPopup()->mHoveredItem, -1);
    key(SDLK_LEFT);
    ASSERT_EQ(root->mPopupStack.size(), 1u);

    file->mHoveredItem = -1;
    key(SDLK_l, KMOD_LSHIFT);
    EXPECT_EQ(root->mPopupStack.size(), 2u);
    EXPECT_EQ(file->mHoveredItem, 1);

    // A mnemonic in the submenu activates its leaf.
    key(SDLK_2);
    // The key 2 belongs to "Didel &2" with the id 1101; the open submenu gets the key, not the
    // file menu.
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].cmd.cmd_id, GUI_CMD_MENU);
    EXPECT_EQ(engine->commands[0].cmd.source_id, 1101);
    EXPECT_TRUE(root->mPopupStack.empty());
}

TEST_F(MenuTest, SubmenuWithoutEntries)
{
    openFile();
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    ASSERT_EQ(file->mHoveredItem, 2);
    key(SDLK_RETURN);
    ASSERT_EQ(root->mPopupStack.size(), 2u);
    GuiMenu* empty = topPopup();
    frame();
    // No entries means no rows, so the height is 0, and the keys below must find nothing to hover
    // or activate.
    EXPECT_EQ(empty->mHeight, 0);
    EXPECT_EQ(empty->mHoveredItem, -1);
    key(SDLK_DOWN);
    key(SDLK_RETURN);
    EXPECT_EQ(empty->mHoveredItem, -1);
    EXPECT_TRUE(engine->commands.empty());
    // The keyboard can still leave it.
    key(SDLK_LEFT);
    EXPECT_EQ(root->mPopupStack.size(), 1u);
    // Left keeps the hover on the parent's entry, so Return opens the empty submenu again and
    // Escape has two menus to close.
    key(SDLK_RETURN);
    key(SDLK_ESCAPE);
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_EQ(bar->activeIndex(), -1);
}

TEST_F(MenuTest, PersistentMenuIsReaddedOnce)
{
    openFile();
    EXPECT_EQ(childCount(file), 1);
    EXPECT_TRUE(file->mPersistent);
    // The menu leaves the window's children but stays alive, which lets the next openFile() add
    // the same object again.
    root->closeAllPopups(true);
    EXPECT_EQ(childCount(file), 0);
    openFile();
    openFile();  // already open: closed and opened again
    EXPECT_EQ(childCount(file), 1);
    EXPECT_EQ(root->mPopupStack.size(), 1u);

    // Clicking the open menu's title closes it and opens it again at once.
    SDL_Point title = centreOf("file");
    // The press lies outside the popup, so it first closes the menu and then still reaches the
    // bar, which opens it anew. The object must not end up among the children twice.
    press(title.x, title.y);
    release(title.x, title.y);
    EXPECT_EQ(childCount(file), 1);
    EXPECT_EQ(root->mPopupStack.size(), 1u);
    EXPECT_EQ(root->mInputGrab, file);
    EXPECT_EQ(bar->activeIndex(), 0);
}

TEST_F(MenuTest, ActivationSendsTheCommandBeforeClosing)
{
    openFile();
    hover("file_recent");
    GuiMenu* sub = topPopup();
    hover("recent2");
    SDL_Point p = centreOf("recent2");
    // The command goes out on the press; the release further down must not send a second one.
    press(p.x, p.y);
    ASSERT_EQ(engine->commands.size(), 1u);
    const GuiEvent& cmd = engine->commands[0];
    EXPECT_EQ(cmd.cmd.cmd_id, GUI_CMD_MENU);
    EXPECT_EQ(cmd.cmd.source_id, 1101);
    EXPECT_EQ(cmd.cmd.param, 0);
    // The submenu is already destroyed, so only its address is compared.
    EXPECT_EQ(cmd.cmd.source, sub);
    EXPECT_EQ(cmd.window_id, aw->id);
    ASSERT_EQ(engine->popupsAtCommand.size(), 1u);
    // The engine noted the stack size on receiving the command: the file menu and its submenu make
    // 2.
    EXPECT_EQ(engine->popupsAtCommand[0], 2u);  // both menus were still open
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_EQ(childCount(sub), 0);
    EXPECT_EQ(bar->activeIndex(), -1);
    release(p.x, p.y);
    EXPECT_EQ(engine->commands.size(), 1u);
}

TEST_F(MenuTest, PressOnAnEntryWithSubmenuDoesNothing)
{
    openFile();
    hover("file_recent");
    SDL_Point p = centreOf("file_recent");
    press(p.x, p.y);
    EXPECT_TRUE(engine->commands.empty());
    EXPECT_EQ(root->mPopupStack.size(), 2u);
    release(p.x, p.y);

    // A submenu opened from the keyboard grabs input, but a press on the
    // parent's entry under the pointer still belongs to the parent.
    hover("file_new");
    // Down moves from "Neu" to the submenu's entry and Right opens it, while the pointer stays
    // over "Neu". The press there must send 257, the id of "Neu".
    key(SDLK_DOWN);
    key(SDLK_RIGHT);
    ASSERT_EQ(root->mPopupStack.size(), 2u);
    p = centreOf("file_new");
    press(p.x, p.y);
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].cmd.source_id, 257);
}

TEST_F(MenuTest, ReturnActivatesTheHoveredLeaf)
{
    openFile();
    // With nothing hovered, Up goes straight to the last entry. The keypad's Enter counts as
    // Return.
    key(SDLK_UP);  // "Beenden"
    key(SDLK_KP_ENTER);
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].cmd.source_id, 65534);
    EXPECT_TRUE(root->mPopupStack.empty());
}

// A widget under the menus that notes the presses it gets.
class PressProbe : public GuiObject {
public:
    int presses = 0;
    // A start value the tests can't produce, so a 0 shows that a press really arrived.
    size_t popupsAtPress = 99;
    PressProbe() : GuiObject(nullptr, 5, 20, 60, 600, 320, SDL_Color{0, 0, 0, 255}) {}
    void handleEvent(GuiEvent& ge) override
    {
        // raw is checked first, because an event need not carry an SDL event.
        if (ge.raw && ge.raw->type == SDL_MOUSEBUTTONDOWN) {
            ++presses;
            popupsAtPress = mOwner->mPopupStack.size();
        }
    }
};

TEST_F(MenuTest, PressOutsideClosesMenusBeforeRouting)
{
    auto* probe = root->add(new PressProbe());
    openFile();
    hover("file_recent");
    GuiMenu* sub = topPopup();
    // Inside the probe, which covers x 20 to 620 and y 60 to 380, and outside both menus.
    press(500, 300);
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_EQ(childCount(sub), 0);
    EXPECT_EQ(bar->activeIndex(), -1);
    EXPECT_EQ(probe->presses, 1);
    // A 0 proves the order: the menus were gone before the probe got the press, and the press
    // wasn't swallowed.
    EXPECT_EQ(probe->popupsAtPress, 0u);
    EXPECT_EQ(root->mFocused, probe);
    EXPECT_TRUE(engine->commands.empty());
}

TEST_F(MenuTest, MenuWithoutOwnerSendsNothing)
{
    // Never added to a window, so the events are handed to it directly.
    GuiMenu menu(nullptr, -1, 0, 0, 100, 50, SDL_Color{255, 255, 255, 255}, "m", GuiDefaultFont);
    // The builder fails the test if it runs: without an owner no submenu may be built.
    menu.mMenuItems = {new GuiMenuItem(1, "&a"), new GuiMenuItem(2, "&b", true, [](GuiMenu&) { FAIL(); })};
    SDL_Event e = makeKey(aw->id, SDL_KEYDOWN, SDLK_a);
    GuiEvent ge;
    ge.raw = &e;
    menu.handleEvent(ge);
    // ge.raw points at e, so assigning a new key here is enough to change what the next call sees.
    e = makeKey(aw->id, SDL_KEYDOWN, SDLK_b);
    menu.handleEvent(ge);
    // The mnemonic still moves the hover to its entry, although no submenu can open.
    EXPECT_EQ(menu.mHoveredItem, 1);
    EXPECT_TRUE(engine->commands.empty());
}
