/*
 * Feeds SDL events, commands and close requests straight into a GuiApplication and checks which
 * program hooks run, in what order, and which window is active, modal or due to be destroyed.
 * SmallApp writes its hook calls to a journal that the tests compare with an expected list. The
 * fixture gives each of its tests a fresh application with an open main window. The dialog chain
 * and keyboard focus tests build their own application, and the focus test is skipped without an X
 * display.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "controls/GuiButton.h"
#include "core/GuiApplication.h"
#include "dialogs/GuiDialog.h"
#include "dialogs/GuiMessageBox.h"
#include "i18n/GuiTranslation.h"

namespace {

// A program of its own: only the hooks, and a journal of what reached them.
class SmallApp : private TestVideoDriver, public GuiApplication {
public:
    // One entry for each hook call, in call order. Tests that go through several cases clear it
    // before each one.
    std::vector<std::string> journal;
    // The answer of onCommand. True means the program has dealt with the command, and the
    // application then leaves even the quit id alone.
    bool handlesCommands = false;

    // Bases are built in the order they are listed, so the video driver is set up before
    // GuiApplication and taken down after it.
    SmallApp() : TestVideoDriver(false) {}
    bool onCommand(AppWindow*, GuiEvent& ge) override
    {
        journal.push_back("command " + std::to_string(ge.cmd.source_id));
        return handlesCommands;
    }
    void onDialogClosed(AppWindow*, GuiEvent& ge) override
    {
        // For a closed dialog source_id carries its ModalResult, so "closed " is followed by the
        // number of the answer.
        journal.push_back("closed " + std::to_string(ge.cmd.source_id));
    }
    void onRawEvent(AppWindow*, GuiEvent& ge) override { journal.push_back("raw " + std::to_string(ge.raw->type)); }
    void onAnimate(AppWindow*) override { journal.push_back("animate"); }
    bool onCloseRequest(AppWindow* aw) override
    {
        journal.push_back("close asked " + aw->title);
        return allowsClose;
    }
    // The answer of onCloseRequest; false keeps the application running.
    bool allowsClose = true;
};

// Writes down its update and render, to see where the animation hook runs.
class FrameProbe : public Probe {
public:
    using Probe::Probe;
    // Goes to the journal given to the constructor, with the probe's name added: "update p".
    void update(Uint32) override { note("update "); }
    void render(SDL_Renderer*) override { note("render "); }
};

}  // namespace

class ApplicationTest : public ::testing::Test, protected AppWindowInput {
protected:
    SmallApp* app = nullptr;
    AppWindow* mainAw = nullptr;

    void SetUp() override
    {
        GuiSetLanguage("C");
        useSoftwareRenderer(true);
        app = new SmallApp();
        mainAw = app->openMainWindow("Main", 400, 300, SDL_Color{200, 200, 200, 255});
        ASSERT_NE(mainAw, nullptr);
    }
    void TearDown() override
    {
        delete app;
        // This global would otherwise still point to a window of the deleted application when the
        // next test starts.
        MainAppWindow = nullptr;
    }
    GuiEngine* inputEngine() const override { return app; }
    using AppWindowInput::click;
    using AppWindowInput::key;
    using AppWindowInput::send;

    // Enters at the window's root, as a command that a menu there has sent.
    void command(AppWindow* w, int sourceId) { w->main_window->dispatchCommand(GUI_CMD_MENU, sourceId, 0, nullptr); }
    AppWindow* secondWindow()
    {
        return app->createAppWindow(app, "Second", 0, 0, 200, 100, SDL_WINDOW_HIDDEN, SDL_Color{200, 200, 200, 255});
    }
    // A close request may only queue the window's id. The window itself lives until the queue is
    // processed, so a test can look here and still use its pointer.
    bool destroyRequested(Uint32 id) const
    {
        for (Uint32 queued : app->m_toDestroy)
            if (queued == id)
                return true;
        return false;
    }
};

TEST_F(ApplicationTest, OpenMainWindowMakesItTheMainWindow)
{
    EXPECT_EQ(MainAppWindow, mainAw);
    EXPECT_EQ(mainAw->title, "Main");
}

TEST_F(ApplicationTest, FocusAndPressesMakeTheActiveWindow)
{
    AppWindow* second = secondWindow();
    send(mainAw, makeWindowEvent(mainAw->id, SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(app->mEngineFocus);
    EXPECT_EQ(app->m_activeId, mainAw->id);

    // A press makes its window the active one even though no focus event came with it.
    send(second, makeButton(second->id, SDL_MOUSEBUTTONDOWN, 5, 5));
    EXPECT_EQ(app->m_activeId, second->id);

    // Focus lost by a window that is not the active one changes nothing.
    send(mainAw, makeWindowEvent(mainAw->id, SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(app->mEngineFocus);
    send(second, makeWindowEvent(second->id, SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(app->mEngineFocus);
    // An active id of 0 means that no window is active.
    EXPECT_EQ(app->m_activeId, 0u);
}

TEST_F(ApplicationTest, CloseNotificationDoesNotReachTheWindow)
{
    auto* p = mainAw->main_window->add(new Probe(nullptr, "p", 0, 0, 400, 300));
    mainAw->main_window->setFocus(p);
    send(mainAw, makeWindowEvent(mainAw->id, SDL_WINDOWEVENT_CLOSE));
    // This event does get through, which shows that the probe can hear window events; without it a
    // count of zero would prove nothing about the close.
    send(mainAw, makeWindowEvent(mainAw->id, SDL_WINDOWEVENT_EXPOSED));
    EXPECT_EQ(p->count(SDL_WINDOWEVENT), 1);
    // The program still hears of both.
    EXPECT_EQ(app->journal.size(), 2u);
}

TEST_F(ApplicationTest, QuitIdEndsFromTheMainWindowAndClosesAnyOther)
{
    AppWindow* second = secondWindow();
    // The same command does two things by its window: from the second one it queues that window
    // and the program goes on, from the main one it asks to quit and queues nothing.
    command(second, GUI_ID_QUIT);
    EXPECT_FALSE(app->mQuitRequest);
    EXPECT_TRUE(destroyRequested(second->id));
    command(mainAw, GUI_ID_QUIT);
    EXPECT_TRUE(app->mQuitRequest);
    EXPECT_FALSE(destroyRequested(mainAw->id));
}

TEST_F(ApplicationTest, ACommandTheProgramHandlesIsNotAQuit)
{
    app->handlesCommands = true;
    command(mainAw, GUI_ID_QUIT);
    EXPECT_FALSE(app->mQuitRequest);
    // The journal holds the id as a number: 65534 is GUI_ID_QUIT.
    EXPECT_EQ(app->journal, std::vector<std::string>{"command 65534"});
}

TEST_F(ApplicationTest, ShutdownOnSdlQuit)
{
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    send(mainAw, quit);
    EXPECT_TRUE(app->mQuitRequest);
}

TEST_F(ApplicationTest, MessageBoxClosesWithItsKeysAndButtons)
{
    struct {
        long style;
        SDL_Keycode key;     // 0: click the named button
        const char* button;
        int result;
    } cases[] = {
        {GUI_MB_OK_CANCEL, SDLK_RETURN, nullptr, int(ModalResult::Ok)},
        {GUI_MB_OK_CANCEL, SDLK_ESCAPE, nullptr, int(ModalResult::Cancel)},
        {GUI_MB_OK_CANCEL, 0, "cancel", int(ModalResult::Cancel)},
        {GUI_MB_YES_NO, 0, "yes", int(ModalResult::Yes)},
    };
    for (const auto& c : cases) {
        app->journal.clear();
        GuiMessageBoxDialog* box = GuiMessageBox("Hello", "Box", c.style, -1, -1);
        ASSERT_NE(box, nullptr);
        AppWindow* w = box->mAppWindow;
        // Copied now because closing the box destroys its window, after which w must not be read;
        // the id can still be looked up.
        const Uint32 id = w->id;
        if (c.key) {
            key(w, c.key);
        } else {
            auto* b = dynamic_cast<GuiButton*>(box->findByName(c.button));
            ASSERT_NE(b, nullptr) << c.button;
            click(w, b);
        }
        EXPECT_FALSE(app->hasModal());
        EXPECT_EQ(app->journal, std::vector<std::string>{"closed " + std::to_string(c.result)});
        // The window is already gone when the key or click returns, with no further main-loop
        // turn.
        EXPECT_EQ(app->byId(id), nullptr);
    }
}

TEST_F(ApplicationTest, WhileADialogIsModalOtherWindowsAreDeaf)
{
    // Each probe fills its window, so a press at (5, 5) would land on it if the window were not
    // deaf.
    auto* p = mainAw->main_window->add(new Probe(nullptr, "p", 0, 0, 400, 300));
    AppWindow* other = app->createAppDialog(app, "Other", 0, 0, 200, 100, SDL_WINDOW_HIDDEN, SDL_Color{});
    AppWindow* modal = app->createAppDialog(app, "Modal", 0, 0, 200, 100, SDL_WINDOW_HIDDEN, SDL_Color{});
    auto* inOther = other->main_window->add(new Probe(nullptr, "o", 0, 0, 200, 100));
    app->openModal(modal->main_window);

    send(mainAw, makeButton(mainAw->id, SDL_MOUSEBUTTONDOWN, 5, 5));
    send(other, makeButton(other->id, SDL_MOUSEBUTTONDOWN, 5, 5));
    command(other, 42);
    EXPECT_TRUE(p->events.empty());
    EXPECT_TRUE(inOther->events.empty());
    // The hooks stay silent too: neither the raw presses nor the command of a deaf window reach
    // the program.
    EXPECT_TRUE(app->journal.empty());
    // A press into a deaf window hands the user to the modal dialog.
    EXPECT_EQ(app->m_activeId, modal->id);

    // Button id 1 in the modal dialog accepts it.
    command(modal, 0);  // a menu command with id 0 is no Cancel
    EXPECT_TRUE(app->hasModal());
    // Sent as a button command, unlike the menu command before it, which left the dialog open.
    modal->main_window->dispatchCommand(GUI_CMD_BUTTON, GUI_ID_MODAL_OK, 0, nullptr);
    EXPECT_FALSE(app->hasModal());
    EXPECT_EQ(app->journal, std::vector<std::string>{"closed " + std::to_string(int(ModalResult::Ok))});
}

TEST_F(ApplicationTest, FrameAnimatesBetweenUpdateAndRender)
{
    // The probe writes into the application's own journal, so that widget calls and the animation
    // hook stand in one list and their order can be compared.
    mainAw->main_window->add(new FrameProbe(&app->journal, "p", 0, 0, 10, 10));
    app->onFrame(mainAw);
    EXPECT_EQ(app->journal, (std::vector<std::string>{"update p", "animate", "render p"}));
}

// The window manager's close button, one main-loop turn.
static void closeButton(GuiEngine* engine, AppWindow* w)
{
    // The request may only queue the window, so the second call is needed to carry out the
    // destruction within the same turn.
    engine->windowCloseRequested(w);
    engine->processDestroyRequests();
}

TEST_F(ApplicationTest, CloseButtonOfTheMainWindowAsksTheProgram)
{
    app->allowsClose = false;
    closeButton(app, mainAw);
    command(mainAw, GUI_ID_QUIT);
    EXPECT_FALSE(app->mQuitRequest);
    // The close button and the quit command both end at the same question. The command goes to
    // onCommand first, and only because that returns false is the program then asked about
    // closing.
    EXPECT_EQ(app->journal, (std::vector<std::string>{"close asked Main", "command 65534", "close asked Main"}));
    app->allowsClose = true;
    closeButton(app, mainAw);
    EXPECT_TRUE(app->mQuitRequest);
}

TEST_F(ApplicationTest, CloseButtonOfADialogActsAsEscapeWhereACloseCannotAnswerForTheUser)
{
    // A box with a cancel button takes the close as Cancel, and one with only OK takes it as Ok.
    // Yes/No alone has no answer that a close could stand for, so that box stays open.
    struct {
        long style;
        int result;  // 0: the box stays open
    } cases[] = {
        {GUI_MB_OK, int(ModalResult::Ok)},
        {GUI_MB_OK_CANCEL, int(ModalResult::Cancel)},
        {GUI_MB_YES_NO | GUI_MB_CANCEL, int(ModalResult::Cancel)},
        {GUI_MB_YES_NO, 0},
    };
    for (const auto& c : cases) {
        app->journal.clear();
        GuiMessageBoxDialog* box = GuiMessageBox("Hello", "Box", c.style, -1, -1);
        ASSERT_NE(box, nullptr);
        AppWindow* w = box->mAppWindow;
        const Uint32 id = w->id;
        closeButton(app, w);
        EXPECT_FALSE(app->mQuitRequest) << c.style;
        if (c.result == 0) {
            EXPECT_TRUE(app->hasModal()) << c.style;
            EXPECT_TRUE(app->journal.empty()) << c.style;
            // Escape does close the Yes/No box, so the checks below hold for each row and no
            // dialog stays behind for the next one.
            key(w, SDLK_ESCAPE);
        } else {
            EXPECT_EQ(app->journal, std::vector<std::string>{"closed " + std::to_string(c.result)}) << c.style;
        }
        EXPECT_FALSE(app->hasModal()) << c.style;
        EXPECT_EQ(app->byId(id), nullptr) << c.style;
    }
}

TEST_F(ApplicationTest, CloseButtonOfADeafWindowLeavesTheModalDialogInCharge)
{
    GuiMessageBoxDialog* box = GuiMessageBox("Hello", "Box", GUI_MB_OK, -1, -1);
    ASSERT_NE(box, nullptr);
    closeButton(app, mainAw);
    EXPECT_FALSE(app->mQuitRequest);
    EXPECT_TRUE(app->hasModal());
    // The refused close puts the modal dialog in front, as a press into a deaf window does.
    EXPECT_EQ(app->m_activeId, box->mAppWindow->id);
    // The program was not even asked: onCloseRequest would have left an entry.
    EXPECT_TRUE(app->journal.empty());
}

// A program that opens the next dialog when the first one closes.
class ChainApp : public SmallApp {
public:
    void onDialogClosed(AppWindow* aw, GuiEvent& ge) override
    {
        SmallApp::onDialogClosed(aw, ge);
        // Opens the second box only once; without this check closing that box would open a third,
        // and so on.
        if (!mNext)
            mNext = GuiMessageBox("Second", "Next", GUI_MB_OK, -1, -1);
    }
    // Not reset when the second box closes. From then on it only marks that the chain has run and
    // must not be followed.
    GuiMessageBoxDialog* mNext = nullptr;
};

TEST(ApplicationChainTest, ADialogOpenedAsTheLastOneClosesIsActiveAndTheNextCloseReturnsToTheMainWindow)
{
    GuiSetLanguage("C");
    useSoftwareRenderer(true);
    auto* app = new ChainApp();
    AppWindow* mainAw = app->openMainWindow("Main", 400, 300, SDL_Color{200, 200, 200, 255});
    ASSERT_NE(mainAw, nullptr);
    GuiMessageBoxDialog* first = GuiMessageBox("First", "First", GUI_MB_OK, -1, -1);
    ASSERT_NE(first, nullptr);
    closeButton(app, first->mAppWindow);
    // The hook runs inside the close of the first box, so the second one already exists when
    // closeButton returns.
    ASSERT_NE(app->mNext, nullptr);
    // Taken before the second close, which destroys the box and its window.
    const Uint32 next = app->mNext->mAppWindow->id;
    EXPECT_EQ(app->m_activeId, next);
    EXPECT_EQ(app->modalWindow(), app->mNext);
    // Opened over a window that has gone: the focus goes back below that one.
    EXPECT_EQ(app->mNext->mAppWindow->opened_over, mainAw->id);
    closeButton(app, app->mNext->mAppWindow);
    EXPECT_EQ(app->byId(next), nullptr);
    // With the last dialog gone, the window noted in opened_over is active again.
    EXPECT_EQ(app->m_activeId, mainAw->id);
    delete app;
    MainAppWindow = nullptr;
}

TEST_F(ApplicationTest, WindowTitleIsWhatScreenplaysFindTheWindowBy)
{
    // The escaped bytes are an en dash in UTF-8. Both the stored title and the one SDL holds must
    // keep them unchanged.
    app->setWindowTitle(mainAw, "Notizen \xe2\x80\x93 a.txt *");
    EXPECT_EQ(mainAw->title, "Notizen \xe2\x80\x93 a.txt *");
    EXPECT_STREQ(SDL_GetWindowTitle(mainAw->window), "Notizen \xe2\x80\x93 a.txt *");
}

namespace {
class DisplayApp : private TestVideoDriver, public GuiApplication {
public:
    DisplayApp() : TestVideoDriver(true) {}
    // The driver is a private base, so the test needs this to learn whether a display was found.
    bool onDisplay() const { return display; }
};

// Pumps X events until the window has the keyboard focus (asking for it
// again while `ask`), at most a second.
bool focusArrives(SDL_Window* w, bool ask)
{
    for (int i = 0; i < 200; ++i) {
        // Asked again on each turn, since a request made before the window is on screen can be
        // lost.
        if (ask)
            SDL_SetWindowInputFocus(w);
        // SDL updates the window's focus flag while it handles events, so without pumping the
        // check below would keep seeing the old state.
        SDL_PumpEvents();
        if (SDL_GetWindowFlags(w) & SDL_WINDOW_INPUT_FOCUS)
            return true;
        SDL_Delay(5);
    }
    return false;
}
}  // namespace

// Without a window manager (as under this test's X server) nobody else gives
// the focus back when the program closes a window of its own: the window
// that had it hands it on to the main window, and one closed without the
// focus takes it from nobody.
TEST(WindowFocusTest, AWindowClosedByTheProgramLeavesTheFocusWithTheMainWindowOrWhereItWas)
{
    GuiSetLanguage("C");
    useSoftwareRenderer(true);
    // Two rounds, each with a new application: first the focused window is closed, then an
    // unfocused one.
    for (bool closedHasFocus : {true, false}) {
        SCOPED_TRACE(closedHasFocus ? "the closed window had the focus" : "another window had the focus");
        auto* app = new DisplayApp();
        if (!app->onDisplay()) {
            // GTEST_SKIP returns from the test at once, so the application has to be deleted
            // before it.
            delete app;
            MainAppWindow = nullptr;
            GTEST_SKIP() << "needs an X display";
        }
        AppWindow* mainAw = app->openMainWindow("Main", 300, 200, GuiPalette::kWindowBackground);
        ASSERT_NE(mainAw, nullptr);
        auto open = [&](const char* title, int x) {
            return app->createAppWindow(app, title, x, 260, 200, 100, SDL_WINDOW_SHOWN, GuiPalette::kWindowBackground);
        };
        AppWindow* closed = open("Closed", 20);
        AppWindow* other = open("Other", 260);
        ASSERT_TRUE(closed && other);
        AppWindow* focused = closedHasFocus ? closed : other;
        // The round is only meaningful once the chosen window really holds the focus, so failing
        // to get it ends the test.
        ASSERT_TRUE(focusArrives(focused->window, true));
        app->destroyWindow(closed->id);
        // Waits without asking: the focus must arrive through the application's own doing, or
        // simply still be there when an unfocused window was closed.
        EXPECT_TRUE(focusArrives(closedHasFocus ? mainAw->window : other->window, false));
        delete app;
        MainAppWindow = nullptr;
    }
}
