/*
 * Tests where the menu bar's titles lie, how a menu opens by index, label, neighbour, key or
 * mouse, and what is left after it closes. An open menu sits on the window's popup stack with a
 * submenu on top of it, and the bar's active index has to follow: it falls back to -1 when the
 * menu is gone. Destroyed widgets wait in a queue until processDestroyQueue runs.
 */
#include "MenuFixture.h"

#include <functional>

namespace {
// Measures with the font the bar's titles use, so the expected widths hold for whatever font is
// loaded. Texts are passed without the & marker, which takes no width.
int textWidth(const char* text)
{
    int w = 0, h = 0;
    TTF_SizeUTF8(GuiDefaultFont, text, &w, &h);
    return w;
}
}  // namespace

TEST_F(MenuTest, BarLaysTitlesOutByTextWidth)
{
    EXPECT_EQ(bar->mX, 0);
    EXPECT_EQ(bar->mY, 0);
    EXPECT_EQ(bar->mHeight, 25);
    EXPECT_EQ(bar->mWidth, 640);
    const char* texts[] = {"Datei", "Bearbeiten", "Hilfe"};
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bar->mItems[i].x, x) << texts[i];
        EXPECT_EQ(bar->mItems[i].w, textWidth(texts[i]) + 24) << texts[i];
        x += bar->mItems[i].w;
    }
    EXPECT_EQ(bar->topCount(), 3);

    GuiMenuBar bare(nullptr, -1, SDL_Color{1, 2, 3, 255}, "bare", nullptr);
    bare.addTopMenu("&Eins", nullptr);
    bare.addTopMenu("Zwei", nullptr);
    EXPECT_EQ(bare.mItems[1].x, 24);  // no font: padding only
    EXPECT_EQ(bare.mItems[1].w, 24);
    EXPECT_FALSE(bare.openTopMenuIndex(0));  // no window, no menu
}

TEST_F(MenuTest, BarHitTestAndPartRect)
{
    const auto& t = bar->mItems;
    EXPECT_EQ(bar->hitTopIndex(0, 0), 0);
    // 24 is the last row of the 25-pixel bar. A title covers x up to but not including x + w, so
    // the pixel at x + w already belongs to the next title or, after the last, to none.
    EXPECT_EQ(bar->hitTopIndex(t[1].x, 24), 1);
    EXPECT_EQ(bar->hitTopIndex(t[1].x - 1, 10), 0);
    EXPECT_EQ(bar->hitTopIndex(t[2].x + t[2].w - 1, 10), 2);
    EXPECT_EQ(bar->hitTopIndex(t[2].x + t[2].w, 10), -1);
    EXPECT_EQ(bar->hitTopIndex(5, 25), -1);
    SDL_Rect r{0, 0, 0, 0};
    // Parts go by the menu's name, not its label, and an empty name matches nothing.
    ASSERT_TRUE(bar->partRect("edit", r));
    EXPECT_EQ(r.x, t[1].x);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w, t[1].w);
    EXPECT_EQ(r.h, 25);
    EXPECT_FALSE(bar->partRect("Bearbeiten", r));
    EXPECT_FALSE(bar->partRect("", r));
    EXPECT_EQ(GuiMenuBar::of(root), bar);
    EXPECT_EQ(GuiMenuBar::of(nullptr), nullptr);
}

TEST_F(MenuTest, BarOpensTitlesByIndexLabelAndNeighbour)
{
    EXPECT_FALSE(bar->openTopMenuIndex(3));
    EXPECT_FALSE(bar->openTopMenuLabel("Datei"));  // markers are part of the label
    EXPECT_TRUE(root->mPopupStack.empty());
    ASSERT_TRUE(bar->openTopMenuLabel("&Bearbeiten"));
    EXPECT_EQ(bar->activeIndex(), 1);
    EXPECT_EQ(root->mInputGrab, edit);
    EXPECT_EQ(edit->mX, bar->mItems[1].x);
    EXPECT_EQ(edit->mY, 25);
    EXPECT_EQ(edit->mParent, root);

    root->closeAllPopups(true);
    ASSERT_TRUE(bar->openPrevTopMenu());  // none active: the last
    EXPECT_EQ(bar->activeIndex(), 2);
    ASSERT_TRUE(bar->openNextTopMenu());  // wraps to the first
    EXPECT_EQ(bar->activeIndex(), 0);
    // The neighbour replaces the open menu; it is not stacked on it.
    EXPECT_EQ(root->mPopupStack.size(), 1u);
    root->closeAllPopups(true);
    ASSERT_TRUE(bar->openNextTopMenu());  // none active: the first
    EXPECT_EQ(bar->activeIndex(), 0);

    // Without titles there is no index to wrap to, so both directions must refuse.
    GuiMenuBar lonely(nullptr, -1, SDL_Color{1, 2, 3, 255}, "none", nullptr);
    EXPECT_FALSE(lonely.openNextTopMenu());
    EXPECT_FALSE(lonely.openPrevTopMenu());
}

TEST_F(MenuTest, MotionOverAnotherTitleSwitchesMenus)
{
    openFile();
    hover("file_recent");
    ASSERT_EQ(root->mPopupStack.size(), 2u);
    SDL_Point title = centreOf("help");
    // Moving from the open submenu to another title closes both levels and opens that title's
    // menu, so the stack goes from 2 to 1.
    moveTo(title.x, title.y);
    EXPECT_EQ(bar->activeIndex(), 2);
    ASSERT_EQ(root->mPopupStack.size(), 1u);
    EXPECT_EQ(root->mInputGrab, help);
    EXPECT_EQ(childCount(file), 0);
    // Over the open title itself nothing changes.
    moveTo(title.x + 1, title.y);
    EXPECT_EQ(root->mInputGrab, help);
    // Without an open menu, motion over the titles opens nothing.
    root->closeAllPopups(true);
    title = centreOf("file");
    moveTo(title.x, title.y);
    EXPECT_TRUE(root->mPopupStack.empty());
}

TEST_F(MenuTest, ActivationEndsTheActiveTitleAndRestartsTextInput)
{
    // Started first so that there is something to stop: opening a menu ends text input, and
    // choosing an entry must bring it back.
    SDL_StartTextInput();
    openFile();
    EXPECT_FALSE(SDL_IsTextInputActive());
    key(SDLK_n);
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].cmd.source_id, 257);
    EXPECT_EQ(engine->commands[0].cmd.source, file);
    EXPECT_EQ(bar->activeIndex(), -1);
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_EQ(childCount(file), 0);
}

TEST_F(MenuTest, ResizeGivesTheBarTheNewWidth)
{
    const int x2 = bar->mItems[2].x;
    root->resize(aw->renderer, 900, 500);
    EXPECT_EQ(bar->mWidth, 900);
    EXPECT_EQ(bar->mItems[2].x, x2);
    EXPECT_EQ(bar->mHeight, 25);
}

// The bar owns its menus; the leak checker of the sanitizer build sees any
// menu that is freed twice or never.
TEST_F(MenuTest, WindowWithAnOpenMenuGoesWithEverything)
{
    openFile();
    hover("file_recent");
    ASSERT_EQ(root->mPopupStack.size(), 2u);
    engine->destroyWindow(aw->id);
    // Both pointed at things that went with the window.
    aw = nullptr;
    root = nullptr;
}

TEST_F(MenuTest, BarRemovedWhileItsMenuIsOpenLeavesTheMenuToClose)
{
    openFile();
    bar->requestDestroy();
    // requestDestroy only asks for it; the bar goes when the queue is processed. Its open menu
    // stays on the popup stack and has to outlive the bar until it is closed.
    root->processDestroyQueue();
    EXPECT_EQ(topPopup(), file);
    EXPECT_EQ(root->findMenuBarRole(), nullptr);
    root->closeAllPopups(true);
    root->processDestroyQueue();
    EXPECT_EQ(childCount(file), 0);
}

TEST_F(MenuTest, OneMenuUnderTwoTitlesIsFreedOnce)
{
    // Two titles now hold the same pointer, so a bar that deleted its menus title by title would
    // free file twice.
    bar->addTopMenu("&Noch einmal", file);
    ASSERT_TRUE(bar->openTopMenuLabel("&Noch einmal"));
}

// However the last use of a top menu ended, it opens again with nothing
// highlighted, so the first Down goes to the first entry.
TEST_F(MenuTest, ReopenedMenuStartsWithNothingHighlighted)
{
    auto clickOn = [this](const char* part) {
        hover(part);
        const SDL_Point p = centreOf(part);
        click(p.x, p.y);
    };
    auto moveOver = [this](const char* part) {
        const SDL_Point p = centreOf(part);
        moveTo(p.x, p.y);
    };
    // Each ending has to leave the popup stack empty by a different route. The same menu object is
    // used in every round, so a highlight that one route forgets to clear shows at the next
    // opening.
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"click on an entry", [&] { clickOn("file_quit"); }},
        {"Escape after hovering", [&] { hover("file_quit"); key(SDLK_ESCAPE); }},
        {"Escape after arrow keys", [&] { key(SDLK_UP); key(SDLK_UP); key(SDLK_ESCAPE); }},
        {"another title, then closed", [&] { hover("file_quit"); moveOver("help"); root->closeAllPopups(true); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.first);
        openFile();
        ending.second();
        ASSERT_TRUE(root->mPopupStack.empty());
        root->processDestroyQueue();
        // The first ending sends a command of its own, which must not be counted below.
        engine->commands.clear();
        openFile();  // as Alt+D does
        EXPECT_EQ(file->mHoveredItem, -1);
        key(SDLK_DOWN);
        EXPECT_EQ(file->mHoveredItem, 0);
        key(SDLK_RETURN);
        ASSERT_EQ(engine->commands.size(), 1u);
        EXPECT_EQ(engine->commands[0].cmd.source_id, 257);  // "Neu"
        root->processDestroyQueue();
    }
}

// A focus-lost that the main loop takes after its window has the focus again
// (late, after a dialog) leaves the open menu alone; a real loss closes it.
TEST_F(MenuTest, OnlyARealFocusLossClosesTheOpenMenu)
{
    for (bool focusedAgain : {true, false}) {
        SCOPED_TRACE(focusedAgain ? "stale" : "real");
        openFile();
        // Set before runTurn handles the injected event: with true, the window has the focus again
        // by then and the loss is out of date.
        engine->inputFocus = focusedAgain;
        engine->injectEvent(makeWindowEvent(aw->id, SDL_WINDOWEVENT_FOCUS_LOST));
        engine->runTurn();
        EXPECT_EQ(topPopup() == file, focusedAgain);
        EXPECT_EQ(bar->activeIndex(), focusedAgain ? 0 : -1);
        root->closeAllPopups(true);
        root->processDestroyQueue();
    }
}
