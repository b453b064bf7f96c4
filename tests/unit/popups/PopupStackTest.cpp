/*
 * Exercises the root window's popup stack: which popup holds the input grab, what closing does,
 * and when closed popups are deleted. SetUp opens a and then b, so tests start with b on top and
 * holding the grab. Closing takes popups off the stack at once, but their destructors, which raise
 * the shared deaths counter, run only when the destroy queue is processed. The fake menu bar
 * counts how often a close with commit clears its active title.
 */
#include "PopupsFixture.h"
#include "controls/GuiButton.h"

namespace {

class PopupStackTest : public PopupsTest {
protected:
    int deaths = 0;
    FakeMenuBar* bar = nullptr;
    TestPopup* a = nullptr;
    TestPopup* b = nullptr;
    GuiButton* button = nullptr;

    void SetUp() override
    {
        PopupsTest::SetUp();
        bar = root->add(new FakeMenuBar());
        button = root->add(new GuiButton(nullptr, 9, 250, 200, 100, 25, SDL_Color{192, 192, 192, 255}, "Unten",
                                         GuiDefaultFont, 0));
        // The popups cover x 20 to 119 and x 200 to 299, so no point hits both and the button lies
        // under neither.
        a = new TestPopup(&deaths, 20, 20, 100, 100);
        b = new TestPopup(&deaths, 200, 20, 100, 100);
        root->openPopup(a);
        root->openPopup(b);
    }
    void TearDown() override
    {
        // Queued popups still point to deaths, so they are deleted here while the fixture is
        // alive.
        root->processDestroyQueue();
        PopupsTest::TearDown();
    }
    std::vector<GuiObject*> stack() const { return root->mPopupStack; }
};

TEST_F(PopupStackTest, OpenPushesAddsAsChildAndGrabs)
{
    EXPECT_EQ(stack(), (std::vector<GuiObject*>{a, b}));
    EXPECT_EQ(root->mInputGrab, b);
    EXPECT_EQ(root->mActivePopup, b);
    EXPECT_EQ(a->mOwner, root);
    EXPECT_EQ(root->mChildren.back(), b) << "drawn on top";
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(PopupStackTest, GrabMovesWithMotionAndKeysFollowIt)
{
    // The button has the focus, so the key counts below show that the grab takes precedence over
    // it.
    root->setFocus(button);
    moveTo(30, 30);
    EXPECT_EQ(root->mInputGrab, a);
    EXPECT_EQ(root->mActivePopup, a);
    EXPECT_EQ(stack(), (std::vector<GuiObject*>{a, b})) << "the stack is unchanged";
    send(makeKey(aw->id, SDL_KEYDOWN, SDLK_DOWN));
    EXPECT_EQ(a->count(SDL_KEYDOWN), 1);
    EXPECT_EQ(b->count(SDL_KEYDOWN), 0);
    moveTo(390, 290);  // over no popup: the grab stays
    EXPECT_EQ(root->mInputGrab, a);
    moveTo(250, 50);
    EXPECT_EQ(root->mInputGrab, b);
    send(makeKey(aw->id, SDL_KEYDOWN, SDLK_DOWN));
    EXPECT_EQ(b->count(SDL_KEYDOWN), 1);
    EXPECT_FALSE(button->mIsPressed);
}

TEST_F(PopupStackTest, PressOutsideClosesAllWithCommitAndIsRoutedNormally)
{
    // The point is inside the button (x 250 to 349, y 200 to 224) and outside both popups, so this
    // one press must both close the stack and reach the button.
    press(260, 210);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(root->mInputGrab, nullptr);
    EXPECT_EQ(deaths, 2) << "both popups deleted through the destroy queue";
    EXPECT_EQ(bar->cleared, 1);
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_TRUE(button->mIsPressed);
    EXPECT_EQ(root->mFocused, button);
    release(260, 210);
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].cmd.source, button);
}

TEST_F(PopupStackTest, PressInsideAPopupGoesToTheGrab)
{
    press(250, 50);
    EXPECT_EQ(stack().size(), 2u);
    EXPECT_EQ(b->count(SDL_MOUSEBUTTONDOWN), 1);
    EXPECT_EQ(deaths, 0);
}

TEST_F(PopupStackTest, ClosePopupsAfterAWidgetNotOnTheStackClosesAllWithoutCommit)
{
    root->closePopupsAfter(button);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(root->mInputGrab, nullptr);
    EXPECT_EQ(root->mActivePopup, nullptr);
    EXPECT_EQ(bar->cleared, 0) << "the menu bar stays active";
    EXPECT_FALSE(SDL_IsTextInputActive()) << "text input is not restarted";
    EXPECT_EQ(deaths, 0) << "deletion waits for the destroy queue";
    root->processDestroyQueue();
    EXPECT_EQ(deaths, 2);
}

TEST_F(PopupStackTest, ClosePopupsAfterKeepsTheNamedPopupOnTop)
{
    // The stack is now a, b, c. Closing after a removes b and c, which gives the two deaths below,
    // and the grab falls back to a.
    auto* c = new TestPopup(&deaths, 20, 150, 50, 50);
    root->openPopup(c);
    root->closePopupsAfter(a);
    EXPECT_EQ(stack(), std::vector<GuiObject*>{a});
    EXPECT_EQ(root->mInputGrab, a);
    root->processDestroyQueue();
    EXPECT_EQ(deaths, 2);
}

TEST_F(PopupStackTest, PersistentPopupSurvivesClosingAndIsAddedOnceWhenReopened)
{
    int kept = 0;
    auto* menu = new TestPopup(&kept, 20, 150, 50, 50, true);
    // Removes a and b first, so that the persistent popup is alone on the stack and closeTopPopup
    // acts on it.
    root->closeAllPopups(false);
    root->openPopup(menu);
    root->closeTopPopup(false);
    root->processDestroyQueue();
    EXPECT_EQ(kept, 0);
    EXPECT_EQ(menu->mParent, nullptr);
    EXPECT_EQ(std::count(root->mChildren.begin(), root->mChildren.end(), menu), 0);
    root->openPopup(menu);
    root->openPopup(menu);  // already a child: not added twice
    EXPECT_EQ(std::count(root->mChildren.begin(), root->mChildren.end(), menu), 1);
    root->closeAllPopups(true);
    EXPECT_EQ(std::count(root->mChildren.begin(), root->mChildren.end(), menu), 0);
    delete menu;  // persistent popups belong to their opener once closed
}

TEST_F(PopupStackTest, OpeningNothingAndClosingAnEmptyStackDoNothing)
{
    root->closeAllPopups(false);
    root->processDestroyQueue();
    // Counted after the queue has run, so the removal of a and b cannot blur the comparison.
    const size_t children = root->mChildren.size();
    root->openPopup(nullptr);
    root->closeTopPopup(true);
    root->closePopupsAfter(nullptr);
    EXPECT_EQ(root->mChildren.size(), children);
    EXPECT_EQ(root->mInputGrab, nullptr);
}

}  // namespace
