/*
 * Sends SDL events to a window and checks which widget receives each one. An open popup's grab
 * takes keys, text and wheel; otherwise the mouse goes to the captured widget or the topmost one
 * under the pointer, and keys go to the focus. Probes keep the events they get, with positions in
 * their own coordinates, and the shared journal shows the order of hover changes.
 */
#include "CoreFixture.h"

TEST_F(CoreTest, PressFocusesAndCapturesUntilRelease)
{
    // The probe covers x 10 to 59 and y 10 to 49, so the press at (20, 25) arrives as (10, 15).
    Probe* a = probe("a", 10, 10);
    send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, 20, 25));
    EXPECT_EQ(root->mFocused, a);
    EXPECT_TRUE(a->mHasFocus);
    EXPECT_EQ(root->mMouseCapture, a);
    ASSERT_EQ(a->events.size(), 1u);
    EXPECT_EQ(a->events[0].x, 10);
    EXPECT_EQ(a->events[0].y, 15);
    EXPECT_EQ(a->events[0].mEventObject, a);
    // 7 is the number Probe passes to its base class.
    EXPECT_EQ(a->events[0].mId, 7);

    // Motion far outside still reaches the captured widget, with negative local coordinates.
    send(makeMotion(aw->id, 2, 3));
    ASSERT_EQ(a->count(SDL_MOUSEMOTION), 1);
    // 2 - 10 is -8 and 3 - 10 is -7: captured coordinates are not clamped to the widget.
    EXPECT_EQ(a->events.back().x, -8);
    EXPECT_EQ(a->events.back().y, -7);

    send(makeButton(aw->id, SDL_MOUSEBUTTONUP, 300, 200));
    EXPECT_EQ(a->count(SDL_MOUSEBUTTONUP), 1);
    EXPECT_EQ(root->mMouseCapture, nullptr);
}

TEST_F(CoreTest, PressOnEmptyAreaKeepsFocus)
{
    Probe* a = probe("a", 10, 10);
    root->setFocus(a);
    send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, 300, 200));
    EXPECT_EQ(root->mFocused, a);
    EXPECT_EQ(root->mMouseCapture, nullptr);
    EXPECT_EQ(a->events.size(), 0u);
    // The release then goes to the focused widget.
    send(makeButton(aw->id, SDL_MOUSEBUTTONUP, 300, 200));
    EXPECT_EQ(a->count(SDL_MOUSEBUTTONUP), 1);
}

TEST_F(CoreTest, HoverLeavesBeforeEntering)
{
    probe("a", 10, 10);
    probe("b", 100, 10);
    send(makeMotion(aw->id, 20, 20));
    // The pointer goes straight from a to b, so a single motion has to produce both "leave a" and
    // "enter b", in that order.
    send(makeMotion(aw->id, 110, 20));
    send(makeMotion(aw->id, 300, 250));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "leave a", "enter b", "leave b"}));
    EXPECT_EQ(root->mLastHover, nullptr);
}

TEST_F(CoreTest, TopmostChildWinsTheHitTest)
{
    // The two overlap from 50 to 109 in both directions, so (60, 60) lies in both and the child
    // added later wins.
    Probe* below = probe("below", 10, 10, 100, 100);
    Probe* above = probe("above", 50, 50, 100, 100);
    send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, 60, 60));
    EXPECT_EQ(above->events.size(), 1u);
    EXPECT_EQ(below->events.size(), 0u);
    EXPECT_EQ(root->objectAt(60, 60), above);
    EXPECT_EQ(root->objectAt(20, 20), below);
    EXPECT_EQ(root->objectAt(399, 299), root);
    // The root is 400 by 300 and its far edges are exclusive: (399, 299) is the last point inside.
    EXPECT_EQ(root->objectAt(400, 300), nullptr);
}

TEST_F(CoreTest, KeysGoToFocusOrToTheGrab)
{
    Probe* a = probe("a", 10, 10);
    // Made directly and not with probe(), because openPopup is what hands it to the root.
    Probe* popup = new Probe(&journal, "popup", 200, 100, 80, 80);
    root->setFocus(a);
    send(makeKey(aw->id, SDL_KEYDOWN, SDLK_x));
    EXPECT_EQ(a->count(SDL_KEYDOWN), 1);

    root->openPopup(popup);
    EXPECT_EQ(root->mInputGrab, popup);
    send(makeKey(aw->id, SDL_KEYDOWN, SDLK_x));
    send(makeText(aw->id, "x"));
    // The point (20, 20) lies over a and outside the popup, which gets the wheel all the same
    // because of its grab.
    send(makeWheel(aw->id, 20, 20, 1));
    EXPECT_EQ(a->count(SDL_KEYDOWN), 1);
    EXPECT_EQ(popup->count(SDL_KEYDOWN), 1);
    EXPECT_EQ(popup->count(SDL_TEXTINPUT), 1);
    EXPECT_EQ(popup->count(SDL_MOUSEWHEEL), 1);
    root->closeAllPopups(true);
    // The destroy queue is otherwise worked off after an event, and none is sent here.
    root->processDestroyQueue();
    EXPECT_EQ(root->mInputGrab, nullptr);
}

TEST_F(CoreTest, WheelGoesToTheWheelTargetElseFocus)
{
    struct Wheeler : Probe {
        using Probe::Probe;
        bool wantsMouseWheel() const override { return true; }
    };
    Probe* focused = probe("f", 200, 200);
    auto* wheeler = root->add(new Wheeler(&journal, "w", 10, 10, 50, 50));
    Probe* plain = probe("p", 100, 10);
    root->setFocus(focused);
    send(makeWheel(aw->id, 20, 20, -1));
    // The widget under this point does not want the wheel, so the event goes to the focus, as does
    // the next one over empty space. That makes two for the focused widget.
    send(makeWheel(aw->id, 110, 20, -1));
    send(makeWheel(aw->id, 390, 290, -1));
    EXPECT_EQ(wheeler->count(SDL_MOUSEWHEEL), 1);
    EXPECT_EQ(plain->count(SDL_MOUSEWHEEL), 0);
    EXPECT_EQ(focused->count(SDL_MOUSEWHEEL), 2);
}

TEST_F(CoreTest, FocusLossClosesPopupsAndHover)
{
    probe("a", 10, 10);
    send(makeMotion(aw->id, 20, 20));
    // Opening the popup leaves a hovered, so the loss of focus has both a popup and a hover to
    // clear.
    root->openPopup(new Probe(&journal, "popup", 200, 100, 80, 80));
    send(makeWindowEvent(aw->id, SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_EQ(root->mLastHover, nullptr);
    EXPECT_EQ(journal.back(), "leave a");
}

TEST_F(CoreTest, DestroyRequestsAreQueuedOnceAndClearEveryPointer)
{
    // Asks for its own destruction twice while it is still handling an event. The deletion has to
    // wait until the handler has returned, and the second request must not queue the widget again.
    struct SelfDestroyer : Probe {
        using Probe::Probe;
        void handleEvent(GuiEvent& ge) override
        {
            Probe::handleEvent(ge);
            requestDestroy();
            requestDestroy();
        }
    };
    auto* victim = root->add(new SelfDestroyer(&journal, "v", 10, 10, 50, 50));
    send(makeMotion(aw->id, 20, 20));  // hover
    EXPECT_TRUE(root->mDestroyQueue.empty());  // processed after the event
    EXPECT_EQ(root->mLastHover, nullptr);
    // The widget has been destroyed by now, so victim must not be dereferenced.
    EXPECT_TRUE(root->mChildren.empty());
    (void)victim;

    auto* second = root->add(new SelfDestroyer(&journal, "w", 10, 10, 50, 50));
    // Every one of these pointers refers to the widget about to be destroyed; one left uncleared
    // would dangle.
    root->setFocus(second);
    root->mMouseCapture = second;
    root->mInputGrab = second;
    root->mActivePopup = second;
    second->requestDestroy();
    second->requestDestroy();
    // No event is being sent, so the queue is not processed yet and its single entry can be seen.
    EXPECT_EQ(root->mDestroyQueue.size(), 1u);
    root->processDestroyQueue();
    EXPECT_EQ(root->mFocused, nullptr);
    EXPECT_EQ(root->mMouseCapture, nullptr);
    EXPECT_EQ(root->mInputGrab, nullptr);
    EXPECT_EQ(root->mActivePopup, nullptr);
}

TEST_F(CoreTest, CancelMouseCaptureSendsAReleaseOutside)
{
    Probe* a = probe("a", 10, 10);
    send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, 20, 20));
    // The widget has seen a press, so it is sent a release to end it, although the button was
    // never let go.
    root->cancelMouseCapture();
    EXPECT_EQ(root->mMouseCapture, nullptr);
    ASSERT_EQ(a->count(SDL_MOUSEBUTTONUP), 1);
    root->cancelMouseCapture();  // nothing captured: nothing sent
    EXPECT_EQ(a->count(SDL_MOUSEBUTTONUP), 1);
}

TEST_F(CoreTest, FindByNameAndPartSearchDepthFirst)
{
    // Both widgets get the same name, and the one added first is found.
    Probe* a = probe("a", 10, 10);
    a->setName("first");
    Probe* b = probe("b", 10, 10);
    b->setName("first");
    EXPECT_EQ(root->findByName("first"), a);
    EXPECT_EQ(root->findByName(""), nullptr);
    EXPECT_EQ(root->findByName("missing"), nullptr);
    GuiObject* owner = nullptr;
    SDL_Rect r{};
    // The name of a widget is not the name of a part, so the search for a part fails.
    EXPECT_FALSE(root->findPart("first", owner, r));
}
