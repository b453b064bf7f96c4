/*
 * Checks what the engine does around a modal dialog: which window may hear input and send
 * commands, where the caret goes, and which window is active afterwards. Opening puts the caret's
 * owner aside in m_prevEditable. Closing gives it back before the application is notified and then
 * destroys the window. The fixture therefore starts each test with a field in the main window that
 * owns the caret, and the tests use either message boxes or a plain dialog that they make modal
 * themselves.
 */
#include "DialogFixture.h"

namespace {

// A focusable widget that may own the caret.
class Editable : public GuiObject, public IEditable {
public:
    Editable(int x, int y) : GuiObject(nullptr, 9, x, y, 80, 20, SDL_Color{255, 255, 255, 255}) {}
    void handleEvent(GuiEvent&) override {}
};

}  // namespace

class ModalityTest : public DialogTest {
protected:
    Editable* field = nullptr;

    void SetUp() override
    {
        // The base has to run first, as it provides the engine and main window used here. If the
        // last check fails, gtest skips the test body, so the tests may rely on field owning the
        // caret.
        DialogTest::SetUp();
        field = mainAw->main_window->add(new Editable(10, 10));
        mainAw->main_window->setFocus(field);
        ASSERT_EQ(engine->getCaretManager().getOwner(), field);
    }
    IEditable* caret() { return engine->getCaretManager().getOwner(); }

    // A plain dialog window like the demo's test dialog, with OK and Cancel ids.
    GuiDialog* plainDialog(GuiButton** ok = nullptr, GuiButton** cancel = nullptr)
    {
        useSoftwareRenderer(true);
        AppWindow* aw = engine->createAppDialog(engine, "Plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 300,
                                                200, SDL_WINDOW_HIDDEN, SDL_Color{200, 200, 200, 255});
        // The cast relies on createAppDialog giving the window a GuiDialog as its root. The dialog
        // is not modal yet; that takes a call of openModal.
        auto* dlg = static_cast<GuiDialog*>(aw->main_window);
        const SDL_Color grey{192, 192, 192, 255};
        // The ids matter, not the captions: a dialog accepts on id 1 and cancels on id 0.
        GuiButton* a = dlg->add(new GuiButton(nullptr, 1, 10, 50, 100, 25, grey, "Ok", nullptr, 0));
        GuiButton* b = dlg->add(new GuiButton(nullptr, 0, 10, 80, 100, 25, grey, "Cancel", nullptr, 0));
        if (ok)
            *ok = a;
        if (cancel)
            *cancel = b;
        return dlg;
    }
};

TEST_F(ModalityTest, CaretIsPutAsideAndGivenBack)
{
    GuiMessageBoxDialog* dlg = box(GUI_MB_OK_CANCEL);
    EXPECT_EQ(caret(), nullptr);
    EXPECT_EQ(engine->m_prevEditable, field);
    // A marker that is neither null nor the field, so the check below also fails if the callback
    // never ran. It is only compared, never dereferenced.
    IEditable* ownerDuringClose = reinterpret_cast<IEditable*>(1);
    engine->onClosed = [&](const GuiEvent&) { ownerDuringClose = caret(); };
    key(windowOf(dlg), SDLK_RETURN);
    EXPECT_EQ(caret(), field);
    // Already back while the application hears of the close.
    EXPECT_EQ(ownerDuringClose, field);
}

TEST_F(ModalityTest, DestroyingTheModalWindowEndsModalityWithoutCommand)
{
    GuiMessageBoxDialog* dlg = box(GUI_MB_OK_CANCEL);
    // Destroying the window gives no answer, so the application gets no close command, yet the
    // modal state and the caret are still cleaned up.
    engine->destroyWindow(windowOf(dlg)->id);
    EXPECT_FALSE(engine->hasModal());
    EXPECT_EQ(caret(), field);
    EXPECT_EQ(engine->closedCount(), 0);
}

TEST_F(ModalityTest, CloseOfAWindowThatIsNotModalSendsNothing)
{
    GuiDialog* first = plainDialog();
    // Three calls that must do nothing: a dialog never made modal, a null pointer, and a window
    // other than the modal one. After the last, the modal dialog stays as it was.
    engine->closeModal(first, int(ModalResult::Ok));
    EXPECT_EQ(engine->closedCount(), 0);
    engine->closeModal(nullptr, int(ModalResult::Ok));
    engine->openModal(first);
    engine->closeModal(mainAw->main_window, int(ModalResult::Ok));
    EXPECT_EQ(engine->closedCount(), 0);
    EXPECT_EQ(engine->modalWindow(), first);
}

TEST_F(ModalityTest, ButtonsWithIdsOneAndZeroAcceptAndCancelAnyDialog)
{
    GuiButton *ok = nullptr, *cancel = nullptr;
    GuiDialog* dlg = plainDialog(&ok, &cancel);
    engine->openModal(dlg);
    click(windowOf(dlg), ok);
    ASSERT_EQ(engine->closedCount(), 1);
    EXPECT_EQ(engine->lastClosed()->cmd.source_id, int(ModalResult::Ok));

    dlg = plainDialog(&ok, &cancel);
    engine->openModal(dlg);
    click(windowOf(dlg), cancel);
    ASSERT_EQ(engine->closedCount(), 2);
    EXPECT_EQ(engine->lastClosed()->cmd.source_id, int(ModalResult::Cancel));

    dlg = plainDialog();
    engine->openModal(dlg);
    // Escape and Return work here without a default button having been set. The commands are not
    // cleared in between, so the count runs on to 4.
    key(windowOf(dlg), SDLK_ESCAPE);
    EXPECT_EQ(engine->lastClosed()->cmd.source_id, int(ModalResult::Cancel));
    dlg = plainDialog();
    engine->openModal(dlg);
    key(windowOf(dlg), SDLK_RETURN);
    EXPECT_EQ(engine->closedCount(), 4);
    EXPECT_EQ(engine->lastClosed()->cmd.source_id, int(ModalResult::Ok));
}

TEST_F(ModalityTest, OpeningAgainReplacesTheModalWindow)
{
    GuiDialog* first = plainDialog();
    engine->openModal(first);
    GuiMessageBoxDialog* second = box(GUI_MB_OK);
    EXPECT_EQ(engine->modalWindow(), second);
    // The first one's window no longer takes raw input, and its commands are dropped.
    key(windowOf(first), SDLK_ESCAPE);
    // Id 0 would cancel the dialog if it were still modal.
    first->dispatchCommand(GUI_CMD_BUTTON, 0, 0, nullptr);
    EXPECT_EQ(engine->closedCount(), 0);
    EXPECT_TRUE(engine->commands.empty());
    key(windowOf(second), SDLK_ESCAPE);
    EXPECT_EQ(engine->closedCount(), 1);
    // The replaced dialog does not become modal again when the second one closes; there is no
    // stack of modal windows.
    EXPECT_FALSE(engine->hasModal());
}

TEST_F(ModalityTest, DialogOpenedFromTheCloseNotificationKeepsTheCaretOwner)
{
    GuiMessageBoxDialog* first = box(GUI_MB_OK);
    GuiMessageBoxDialog* next = nullptr;
    engine->onClosed = [&](const GuiEvent&) {
        // The callback runs again when the second box closes, and without this test it would open
        // a third.
        if (!next)
            next = box(GUI_MB_YES_NO);
    };
    key(windowOf(first), SDLK_RETURN);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(engine->modalWindow(), next);
    EXPECT_EQ(caret(), nullptr);
    key(windowOf(next), SDLK_RETURN);
    // The caret went back to the field before the callback opened the next box, so that box could
    // put the field aside in its turn. Notifying first would have left it nothing to remember.
    EXPECT_EQ(caret(), field);
}

TEST_F(ModalityTest, FullscreenKeyIsOffWhileModal)
{
    GuiMessageBoxDialog* dlg = box(GUI_MB_OK);
    SDL_Event f11 = makeKey(mainAw->id, SDL_KEYDOWN, SDLK_F11);
    // False means the key was not taken, though it is addressed to the main window.
    EXPECT_FALSE(engine->handleFullscreenKey(f11));
    key(windowOf(dlg), SDLK_ESCAPE);
}

TEST_F(ModalityTest, AFieldDestroyedWhileADialogIsOpenDoesNotGetTheCaretBack)
{
    GuiMessageBoxDialog* dlg = box(GUI_MB_OK);
    ASSERT_EQ(engine->m_prevEditable, field);
    field->requestDestroy();
    // requestDestroy only queues the widget; it is deleted here. From then on field dangles, and a
    // remembered pointer would too, hence the reset of m_prevEditable.
    mainAw->main_window->processDestroyQueue();
    EXPECT_EQ(engine->m_prevEditable, nullptr);
    key(windowOf(dlg), SDLK_RETURN);
    EXPECT_EQ(caret(), nullptr);
}

// A closed dialog hands the focus back to the window it was opened over
// (raised and focused; here, without a display, seen as the active window),
// not to whichever window the registry lists first.
TEST_F(ModalityTest, ClosedDialogGivesTheFocusBackToTheWindowBelow)
{
    AppWindow* other = engine->openWindow(200, 100, false, "Other");
    ASSERT_NE(other, nullptr);
    // Both windows take a turn, so always choosing the first registered one would fail in one of
    // the rounds.
    for (AppWindow* below : {mainAw, other}) {
        SCOPED_TRACE(below->title);
        engine->setActive(below->id);
        AppWindow* dialog = windowOf(box(GUI_MB_OK));
        // Saved because the dialog's window no longer exists after Return.
        const Uint32 dialogId = dialog->id;
        EXPECT_EQ(dialog->opened_over, below->id);
        engine->setActive(dialogId);  // as its focus-gained would
        key(dialog, SDLK_RETURN);
        EXPECT_EQ(engine->byId(dialogId), nullptr);
        EXPECT_EQ(engine->m_activeId, below->id);
    }
}

// The second opens over the modal first one, which also is the only window
// that listens, whichever window was active.
TEST_F(ModalityTest, ADialogOverADialogGivesTheFocusBackToTheFirst)
{
    GuiDialog* first = plainDialog();
    engine->openModal(first);
    // Makes the main window active on purpose, to show that the modal dialog counts as the one
    // below and not the active window.
    engine->setActive(mainAw->id);
    GuiMessageBoxDialog* second = box(GUI_MB_OK);
    EXPECT_EQ(windowOf(second)->opened_over, windowOf(first)->id);
    key(windowOf(second), SDLK_RETURN);
    EXPECT_EQ(engine->m_activeId, windowOf(first)->id);
}
