/*
 * Tests what a root window does for its children: sending commands to the engine, finding a
 * widget's visible centre, resizing, moving, and handing the caret to the focused editor. Most
 * tests use the CoreTest fixture, with probe() adding simple children to its root and
 * engine->commands recording what arrives. The runner hook test builds its own engine, because it
 * needs one that shares an order list with the runner.
 */
#include "CoreFixture.h"

#include "core/GuiDemoRunnerHooks.h"
#include "core/GuiRootRoles.h"

namespace {
// Writes command ids negated into the engine's own list, so a single vector shows both who saw a
// command and in which order. The list is borrowed and must outlive the runner.
struct RecordingRunner : GuiDemoRunnerHooks {
    std::vector<int>* order;
    explicit RecordingRunner(std::vector<int>* o) : order(o) {}
    void update(Uint32) override {}
    bool acceptRealEvent(const SDL_Event&) override { return true; }
    void observeCommand(const GuiEvent& ge) override { order->push_back(-ge.cmd.cmd_id); }
    void drawOverlay(AppWindow*, SDL_Renderer*) override {}
    bool running() const override { return false; }
    void releaseFonts() override {}
};

struct OrderEngine : TestEngine {
    std::vector<int> order;
    void onEvent(AppWindow* a, GuiEvent& ge) override
    {
        if (ge.type == GE_Command)
            order.push_back(ge.cmd.cmd_id);
        TestEngine::onEvent(a, ge);
    }
};
}  // namespace

TEST_F(CoreTest, DispatchBuildsTheCommandAndStandsInForAMissingSource)
{
    Probe* a = probe("a", 10, 10);
    root->dispatchCommand(GUI_CMD_BUTTON, 42, 7, a);
    root->dispatchCommand(GUI_CMD_MENU, 1, 0, nullptr);
    ASSERT_EQ(engine->commands.size(), 2u);
    const GuiEvent& first = engine->commands[0];
    EXPECT_EQ(first.type, GE_Command);
    EXPECT_EQ(first.window_id, aw->id);
    EXPECT_EQ(first.cmd.cmd_id, GUI_CMD_BUTTON);
    EXPECT_EQ(first.cmd.source_id, 42);
    EXPECT_EQ(first.cmd.param, 7);
    EXPECT_EQ(first.cmd.source, a);
    EXPECT_EQ(first.mId, -1);
    EXPECT_EQ(first.raw, nullptr);
    EXPECT_EQ(engine->commands[1].cmd.source, root);
}

TEST_F(CoreTest, CommandsOfOtherWindowsAreDroppedWhileAModalIsOpen)
{
    AppWindow* other = engine->openWindow(200, 100);
    // The modal is set by hand, without opening a dialog. It is cleared again at the end so that
    // the fixture does not tear down with a modal still registered.
    engine->m_modal = other->main_window;
    root->dispatchCommand(GUI_CMD_BUTTON, 1, 0, nullptr);
    EXPECT_TRUE(engine->commands.empty());
    other->main_window->dispatchCommand(GUI_CMD_BUTTON, 2, 0, nullptr);
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].cmd.source_id, 2);
    engine->m_modal = nullptr;
}

TEST(CoreRunnerHook, RunnerObservesBeforeTheApplication)
{
    auto* engine = new OrderEngine();
    AppWindow* aw = engine->openWindow();
    RecordingRunner runner(&engine->order);
    engine->setDemoRunner(&runner);
    aw->main_window->dispatchCommand(GUI_CMD_BUTTON, 0, 0, nullptr);
    EXPECT_EQ(engine->order, (std::vector<int>{-GUI_CMD_BUTTON, GUI_CMD_BUTTON}));
    // The runner is a local object and the engine only has its address, so it is detached before
    // the engine is deleted.
    engine->setDemoRunner(nullptr);
    delete engine;
    // This global outlives the engine, and clearing it keeps later tests from meeting a window
    // that went with it.
    MainAppWindow = nullptr;
}

TEST_F(CoreTest, LocateFindsTheVisibleCentre)
{
    // The centre is x = 10 + 60 / 2 = 40 and y = 20 + 40 / 2 = 40.
    Probe* a = probe("a", 10, 20, 60, 40);
    GuiLocation loc;
    ASSERT_TRUE(root->locate(a, loc));
    EXPECT_EQ(loc.click.x, 40);
    EXPECT_EQ(loc.click.y, 40);
    EXPECT_EQ(loc.window.w, 60);

    // Partly outside the window: the visible part is clipped by the root.
    Probe* edge = probe("edge", 380, 10, 40, 20);
    ASSERT_TRUE(root->locate(edge, loc));
    EXPECT_EQ(loc.window.w, 20);
    EXPECT_EQ(loc.click.x, 390);

    // Covered at its centre by a later child.
    probe("cover", 30, 30, 30, 30);
    EXPECT_FALSE(root->locate(a, loc));

    // Not in this window at all.
    Probe loose(nullptr, "loose", 0, 0, 10, 10);
    EXPECT_FALSE(root->locate(&loose, loc));
    EXPECT_FALSE(root->locate(nullptr, loc));
}

TEST_F(CoreTest, ResizeTellsFollowersAndStartsTheCooldown)
{
    // The root tells followers apart by this interface. The plain probe added beside this one
    // lacks it and keeps its width of 10.
    struct Follower : Probe, IGuiResizeFollower {
        using Probe::Probe;
        int oldW = 0, newW = 0, newH = 0;
        void followWindowResize(SDL_Renderer*, int ow, int, int w, int h) override
        {
            oldW = ow;
            newW = w;
            newH = h;
        }
    };
    auto* f = root->add(new Follower(&journal, "f", 0, 0, 10, 10));
    Probe* plain = probe("p", 5, 5, 10, 10);
    root->resize(aw->renderer, 640, 480);
    EXPECT_EQ(root->mWidth, 640);
    EXPECT_EQ(f->oldW, 400);
    EXPECT_EQ(f->newW, 640);
    EXPECT_EQ(f->newH, 480);
    EXPECT_EQ(plain->mWidth, 10);
    EXPECT_EQ(root->mResizeCooldownFrames, 15);
}

TEST_F(CoreTest, AddChildMakesPositionsAbsoluteAndMoveReplacesChildren)
{
    Probe* a = probe("a", 10, 20);
    EXPECT_EQ(a->mParent, root);
    EXPECT_EQ(a->mOwner, root);
    // The child moves along with its parent from x = 10 to 15. The -1 leaves y as it is, so the
    // child stays at 20 and does not go to 19.
    root->move(5, -1);
    EXPECT_EQ(a->mX, 15);
    EXPECT_EQ(a->mY, 20);
}

TEST_F(CoreTest, FocusMakesEditablesTheCaretOwner)
{
    struct Editable : Probe, IEditable {
        using Probe::Probe;
    };
    auto* edit = root->add(new Editable(&journal, "e", 0, 0, 10, 10));
    Probe* plain = probe("p", 20, 0);
    root->setFocus(edit);
    EXPECT_EQ(engine->getCaretManager().getOwner(), static_cast<IEditable*>(edit));
    root->setFocus(plain);
    EXPECT_EQ(engine->getCaretManager().getOwner(), nullptr);
    root->setFocus(edit);
    // The request only marks the widget, and processing the queue carries it out. The caret owner
    // must be cleared by then, or the manager would point to a destroyed object.
    edit->requestDestroy();
    root->processDestroyQueue();
    EXPECT_EQ(engine->getCaretManager().getOwner(), nullptr);
}

TEST(CaretManager, DeactivateOnlyForTheOwnerOrNull)
{
    struct E : IEditable {} a, b;
    GuiCaretManager m;
    m.activate(&a);
    EXPECT_TRUE(m.allow(&a));
    EXPECT_FALSE(m.allow(&b));
    // A control that does not own the caret cannot take it from the one that does, whereas null
    // clears it whoever the owner is.
    m.deactivate(&b);
    EXPECT_EQ(m.getOwner(), &a);
    m.deactivate(nullptr);
    EXPECT_EQ(m.getOwner(), nullptr);
}
