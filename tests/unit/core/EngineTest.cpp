/*
 * Drives the engine's loop step by step and checks how it retires textures, decides on frames,
 * takes in events, reads command line options, and closes and resizes windows. Tests that read
 * events empty SDL's queue first, since window events left from the setup would otherwise mix with
 * their own. They then push real events through SDL or inject them into the engine, and call
 * pollEvent, takeWaitingEvents or runTurn. The outcome is read from the engine's frame counter and
 * from the raw events the test engine has recorded.
 */
#include "CoreFixture.h"

#include "core/GuiDemoRunnerHooks.h"

#include <thread>

#include "core/GuiEventWait.h"

namespace {
// Adds up the textures waiting in all bins of one renderer. It looks up with find, because
// operator[] would create an entry and spoil the later check that the renderer's entry is gone.
size_t retiredCount(SDL_Renderer* r)
{
    auto it = _retireMap().find(r);
    if (it == _retireMap().end())
        return 0;
    size_t n = 0;
    for (const auto& bin : it->second.bins)
        n += bin.size();
    return n;
}

// The caller owns the texture until it is enqueued for destruction.
SDL_Texture* smallTexture(SDL_Renderer* r)
{
    return SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
}

// Builds a writable argument list like the one main receives: items owns the text, ptrs points
// into it and ends with a null that argc does not count. The strings must stay where they are, so
// items may not change after construction, and a copied Args would still point into the source's
// strings.
struct Args {
    std::vector<std::string> items;
    std::vector<char*> ptrs;
    int argc = 0;
    explicit Args(std::vector<std::string> a) : items(std::move(a))
    {
        for (auto& s : items)
            ptrs.push_back(&s[0]);
        ptrs.push_back(nullptr);
        argc = (int)items.size();
    }
    // Reads the first argc pointers, that is, what is left once the engine has taken out its own
    // options and lowered argc.
    std::vector<std::string> kept() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < argc; ++i)
            out.push_back(ptrs[i]);
        return out;
    }
};

// A runner that turns away real key presses and lets every other event through, which makes a
// refusal visible as a missing event.
struct Refuser : GuiDemoRunnerHooks {
    void update(Uint32) override {}
    bool acceptRealEvent(const SDL_Event& e) override { return e.type != SDL_KEYDOWN; }
    void observeCommand(const GuiEvent&) override {}
    void drawOverlay(AppWindow*, SDL_Renderer*) override {}
    bool running() const override { return true; }
    void releaseFonts() override {}
};

void flushQueue()
{
    // Pumping first moves what the window system has waiting into SDL's queue, so that the flush
    // removes it too.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}
}  // namespace

TEST_F(CoreTest, RetiredTextureLivesThroughTwoFramesAndDiesAtTheThird)
{
    SDL_Renderer* r = aw->renderer;
    // Textures left from the setup would upset the counts below.
    DestroyAllRetired();
    EnqueueTextureForDestruction(r, smallTexture(r));
    EXPECT_EQ(retiredCount(r), 1u);
    AfterPresentDestroyOld(r);  // end of frame 1
    EXPECT_EQ(retiredCount(r), 1u);
    AfterPresentDestroyOld(r);  // end of frame 2
    EXPECT_EQ(retiredCount(r), 1u);
    AfterPresentDestroyOld(r);  // end of frame 3
    EXPECT_EQ(retiredCount(r), 0u);
}

TEST_F(CoreTest, RetirementIgnoresNullsAndEndsWithTheRenderer)
{
    SDL_Renderer* r = aw->renderer;
    SDL_Texture* unretired = smallTexture(r);
    // If either argument is null nothing is queued, so the texture still belongs to the test and
    // is destroyed by hand below.
    EnqueueTextureForDestruction(nullptr, unretired);
    EnqueueTextureForDestruction(r, nullptr);
    AfterPresentDestroyOld(nullptr);
    EXPECT_EQ(retiredCount(r), 0u);
    SDL_DestroyTexture(unretired);

    EnqueueTextureForDestruction(r, smallTexture(r));
    EnqueueTextureForDestruction(r, smallTexture(r));
    EXPECT_EQ(retiredCount(r), 2u);
    // Destroying the window takes the renderer's whole entry with it, including the two textures
    // that have seen no frame yet. Afterwards r serves only as a map key and must not be used as a
    // renderer.
    ASSERT_TRUE(engine->destroyWindow(aw->id));
    EXPECT_EQ(_retireMap().count(r), 0u);
    aw = nullptr;
}

TEST_F(CoreTest, AFrameRequestCoversThisTurnAndTheNext)
{
    engine->setFramesOnDemand(true);
    // A request covers two turns, so two finished frames use up whatever the setup asked for.
    engine->finishFrame();
    engine->finishFrame();
    EXPECT_FALSE(engine->frameNeeded());
    GuiEngine::requestFrame();  // turn N
    EXPECT_TRUE(engine->frameNeeded());
    engine->finishFrame();  // turn N + 1
    EXPECT_TRUE(engine->frameNeeded());
    engine->finishFrame();  // turn N + 2
    EXPECT_FALSE(engine->frameNeeded());
    // Without frames on demand a frame is needed even though nobody has requested one.
    engine->setFramesOnDemand(false);
    EXPECT_TRUE(engine->frameNeeded());
}

TEST_F(CoreTest, InjectedEventsComeFirstAndAreNeverCollapsed)
{
    flushQueue();
    // The real motions are pushed before the injected ones, yet come out after them: 10, 20, then
    // a single 3 for the real 1, 2 and 3.
    SDL_Event real = makeMotion(aw->id, 1, 1);
    SDL_PushEvent(&real);
    real.motion.x = 2;
    SDL_PushEvent(&real);
    real.motion.x = 3;
    SDL_PushEvent(&real);
    engine->injectEvent(makeMotion(aw->id, 10, 10));
    engine->injectEvent(makeMotion(aw->id, 20, 20));

    SDL_Event e;
    ASSERT_TRUE(engine->pollEvent(e));
    EXPECT_EQ(e.motion.x, 10);
    ASSERT_TRUE(engine->pollEvent(e));
    EXPECT_EQ(e.motion.x, 20);
    ASSERT_TRUE(engine->pollEvent(e));  // three real motions collapse to the newest
    EXPECT_EQ(e.type, (Uint32)SDL_MOUSEMOTION);
    EXPECT_EQ(e.motion.x, 3);
    // Other events may still follow, but the motions 1 and 2 must not turn up again.
    while (engine->pollEvent(e))
        EXPECT_NE(e.type, (Uint32)SDL_MOUSEMOTION);
}

TEST_F(CoreTest, ARunnerMayRefuseRealEvents)
{
    flushQueue();
    Refuser runner;
    engine->setDemoRunner(&runner);
    // The key is ahead of the user event in the queue. The refused key is dropped inside
    // pollEvent, which goes on and returns the user event from the same call.
    SDL_Event key = makeKey(aw->id, SDL_KEYDOWN, SDLK_a);
    SDL_PushEvent(&key);
    SDL_Event user;
    SDL_zero(user);
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    SDL_Event e;
    ASSERT_TRUE(engine->pollEvent(e));
    EXPECT_EQ(e.type, (Uint32)SDL_USEREVENT);
    // The runner lives on this function's stack, so the engine must let go of it before the
    // function ends.
    engine->setDemoRunner(nullptr);
}

TEST_F(CoreTest, FullscreenKeyConditions)
{
    // The rows that expect the key to be consumed set repeat: a repeated press is swallowed
    // without toggling, so acceptance can be checked while the window keeps its size. The Num Lock
    // row shows that a lock key does not count as a modifier, whereas Ctrl does.
    struct Case {
        const char* what;
        SDL_Keycode key;
        Uint16 mod;
        bool otherWindow, modal, runner, repeat;
        bool consumed;
    } cases[] = {
        {"F11 plain, auto-repeat (swallowed, no toggle)", SDLK_F11, 0, false, false, false, true, true},
        {"F11 with Ctrl", SDLK_F11, KMOD_LCTRL, false, false, false, false, false},
        {"F11 with Num Lock only", SDLK_F11, KMOD_NUM, false, false, false, true, true},
        {"F11 in another window", SDLK_F11, 0, true, false, false, false, false},
        {"F11 while modal", SDLK_F11, 0, false, true, false, false, false},
        {"F11 with a runner", SDLK_F11, 0, false, false, true, false, false},
        {"another key", SDLK_F10, 0, false, false, false, false, false},
    };
    // The second window has two uses: it is the wrong window for the key, and its main widget
    // plays the modal one.
    AppWindow* other = engine->openWindow(100, 100);
    MainAppWindow = aw;
    Refuser runner;
    for (const auto& c : cases) {
        SDL_Event e = makeKey(c.otherWindow ? other->id : aw->id, SDL_KEYDOWN, c.key, c.mod);
        e.key.repeat = c.repeat;
        engine->m_modal = c.modal ? other->main_window : nullptr;
        engine->setDemoRunner(c.runner ? &runner : nullptr);
        EXPECT_EQ(engine->handleFullscreenKey(e), c.consumed) << c.what;
    }
    engine->m_modal = nullptr;
    engine->setDemoRunner(nullptr);
    // Key 0 switches the shortcut off. The same repeated F11 that the first row saw consumed now
    // passes through.
    engine->setFullscreenKey(0);
    SDL_Event e = makeKey(aw->id, SDL_KEYDOWN, SDLK_F11);
    e.key.repeat = 1;
    EXPECT_FALSE(engine->handleFullscreenKey(e));
}

TEST_F(CoreTest, TakeCommandLineOptionsTable)
{
    // kept is the list expected after the engine's options are removed, and w and h stay 0 when no
    // size was given. The form with an equals sign is not recognised and remains as an ordinary
    // argument, while a missing value, an unreadable value or a second --window-size makes the
    // call fail.
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::vector<std::string> kept;
        int w, h;
        bool full;
    } cases[] = {
        {{"prog"}, true, {"prog"}, 0, 0, false},
        {{"prog", "--window-size", "640x480", "--log", "x"}, true, {"prog", "--log", "x"}, 640, 480, false},
        {{"prog", "-t", "--window-size", "fullscreen"}, true, {"prog", "-t"}, 0, 0, true},
        {{"prog", "--window-size=640x480"}, true, {"prog", "--window-size=640x480"}, 0, 0, false},
        {{"prog", "--window-size"}, false, {}, 0, 0, false},
        {{"prog", "--window-size", "big"}, false, {}, 0, 0, false},
        {{"prog", "--window-size", "1x1", "--window-size", "2x2"}, false, {}, 0, 0, false},
    };
    for (const auto& c : cases) {
        GuiEngine* e = engine;  // one engine per process: the fonts are process-wide
        // One engine serves all rows, so the start values are reset; otherwise the 640x480 of the
        // second row would show up in the third.
        e->setStartWindowSize(0, 0);
        e->setStartFullscreen(false);
        Args a(c.args);
        const int before = a.argc;
        EXPECT_EQ(e->takeCommandLineOptions(a.argc, a.ptrs.data()), c.ok) << c.args.size();
        if (c.ok) {
            EXPECT_EQ(a.kept(), c.kept);
            // The shortened list must still end with a null. In the second row argc drops from 5
            // to 3, so ptrs[3] is null.
            EXPECT_EQ(a.ptrs[a.argc], nullptr);
            EXPECT_EQ(e->mStartW, c.w);
            EXPECT_EQ(e->mStartH, c.h);
            EXPECT_EQ(e->mStartFullscreen, c.full);
        } else {
            // A failed call leaves the count as it was.
            EXPECT_EQ(a.argc, before);
        }
    }
    // An empty list with no array at all is accepted.
    int zero = 0;
    EXPECT_TRUE(engine->takeCommandLineOptions(zero, nullptr));
}

TEST_F(CoreTest, DestroyingTheActiveWindowActivatesAnother)
{
    AppWindow* second = engine->openWindow(100, 100);
    const Uint32 secondId = second->id;
    // The window about to be destroyed has to be the active one, or there would be no activation
    // to hand over.
    engine->setActive(aw->id);
    ASSERT_TRUE(engine->destroyWindow(aw->id));
    aw = nullptr;
    EXPECT_EQ(engine->m_activeId, secondId);
    // Only the active id passes to the remaining window; MainAppWindow is null and does not move
    // on to it.
    EXPECT_EQ(MainAppWindow, nullptr);
    // An unknown id is reported with false and leaves the window list alone.
    EXPECT_FALSE(engine->destroyWindow(12345));
    EXPECT_EQ(GuiGlobalWindowList.size(), 1u);
}

TEST_F(CoreTest, ClosingAnyWindowEndsTheLoopAndNotifiesEveryWindowOnce)
{
    AppWindow* second = engine->openWindow(100, 100);
    flushQueue();
    // The close is sent to the second window, to show that it need not be the first one that ends
    // the loop.
    engine->injectEvent(makeWindowEvent(second->id, SDL_WINDOWEVENT_CLOSE));
    engine->runTurn();
    EXPECT_TRUE(engine->mQuit);
    // The close event itself reaches the application masked; then each window is told once.
    ASSERT_GE(engine->rawEvents.size(), 3u);
    const size_t n = engine->rawEvents.size();
    // With n events recorded, the masked close is at n - 3 and the notifications for the two
    // windows at n - 2 and n - 1. The masked one carries SDL_WINDOWEVENT_NONE, so the count below
    // finds 2 and not 3.
    EXPECT_EQ(engine->rawCopies[n - 3].window.event, SDL_WINDOWEVENT_NONE);
    int notifications = 0;
    for (const SDL_Event& e : engine->rawCopies)
        notifications += e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(engine->rawEvents[n - 1].window_id, 0u);
}

// A program drawing every refresh is closed at once, not after its next frame.
TEST_F(CoreTest, ACloseEndsTheWaitForTheFramesSlotWithoutAFrame)
{
    flushQueue();
    engine->setTargetFPS(1);  // the next slot a second away
    engine->beginRun();
    GuiEngine::requestFrame();
    // This turn draws the first frame, which puts the next slot about 1000 ms away.
    engine->runTurn();
    const int frames = engine->frames;
    GuiEngine::requestFrame();
    // The close arrives 50 ms later, while the second turn is waiting for its slot.
    std::thread closer([this] {
        SDL_Delay(50);
        SDL_Event close = makeWindowEvent(aw->id, SDL_WINDOWEVENT_CLOSE);
        SDL_PushEvent(&close);
    });
    const Uint32 start = SDL_GetTicks();
    engine->runTurn();
    const Uint32 took = SDL_GetTicks() - start;
    // The thread must be joined before its object is destroyed, or the program terminates.
    closer.join();
    EXPECT_TRUE(engine->mQuit);
    EXPECT_EQ(engine->frames, frames);
    // Waiting for the slot would take about 1000 ms, so a shorter time shows that the close cut
    // the wait short.
    EXPECT_LT(took, 900u);
}

// The loop's wait ends for an event from another thread, for one the
// window system sends (a pointer warp's motion, which SDL may have read
// already while the warp waited for the server), and else when time is up.
TEST_F(CoreTest, TheLoopsWaitEndsForEventsFromAnyThreadAndTheWindowSystem)
{
    flushQueue();
    GuiEventWait wait;
    std::thread pusher([] {
        SDL_Delay(50);
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    });
    Uint32 start = SDL_GetTicks();
    // A wait that ran out would return false after 5000 ms. Returning true in under 2000 ms shows
    // that the event ended it.
    EXPECT_TRUE(wait.wait(5000));
    EXPECT_LT(SDL_GetTicks() - start, 2000u) << "pushed from another thread";
    pusher.join();
    flushQueue();
    SDL_WarpMouseInWindow(aw->window, 37, 23);
    start = SDL_GetTicks();
    EXPECT_TRUE(wait.wait(5000));
    EXPECT_LT(SDL_GetTicks() - start, 2000u) << "pointer warp";
    flushQueue();
    // With the queue empty, the wait runs its 20 ms and reports false.
    EXPECT_FALSE(wait.wait(20));
}

TEST_F(CoreTest, FramesReachEveryWindowInCreationOrder)
{
    engine->openWindow(100, 100);
    flushQueue();
    const int before = engine->frames;
    engine->runTurn();
    // The counter rises once for each window drawn, so one turn with two windows adds 2.
    EXPECT_EQ(engine->frames - before, 2);
}

TEST_F(CoreTest, StartSizeIsAppliedOnceToTheMainWindow)
{
    MainAppWindow = aw;
    engine->setStartWindowSize(640, 480);
    engine->applyStartWindowSize();
    EXPECT_EQ(aw->w, 640);
    EXPECT_EQ(aw->h, 480);
    EXPECT_EQ(root->mWidth, 640);
    EXPECT_EQ(root->mResizeCooldownFrames, 15);
    // The renderer draws the logical size onto the whole window, unscaled at factor 1.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(aw->renderer, &ow, &oh);
    EXPECT_EQ(ow, 640);
    float sx = 0, sy = 0;
    SDL_RenderGetScale(aw->renderer, &sx, &sy);
    EXPECT_EQ(sx, 1.0f);
    // The pixel buffer grows with the window and holds four bytes per pixel.
    EXPECT_EQ(aw->pixels.size(), 640u * 480u * 4u);
    engine->setStartWindowSize(320, 200);
    engine->applyStartWindowSize();  // only the first call counts
    EXPECT_EQ(aw->w, 640);
}

TEST_F(CoreTest, ResizeRulesOfTheCanvas)
{
    // A size is refused as a whole if one side is not positive: the width stays 400 and the valid
    // height of 100 is not applied either.
    engine->resizeAppWindow(aw, 0, 100);  // not positive: nothing
    engine->resizeAppWindow(nullptr, 10, 10);
    EXPECT_EQ(aw->w, 400);
    engine->resizeAppWindow(aw, 500, 250);
    EXPECT_EQ(aw->w, 500);
    EXPECT_EQ(aw->h, 250);
    EXPECT_NE(aw->cr, nullptr);
    // The Cairo surface has to follow the new size, since it is what widgets draw on.
    EXPECT_EQ(cairo_image_surface_get_width(aw->csurface), 500);
}

TEST_F(CoreTest, ATurnRoutesEveryWaitingRealEventBeforeItsFrame)
{
    flushQueue();
    // The single motion stands between key events, so nothing collapses, and all five events must
    // arrive in this order in one turn with one frame.
    const SDL_Event queued[] = {
        makeKey(aw->id, SDL_KEYDOWN, SDLK_a), makeText(aw->id, "a"), makeKey(aw->id, SDL_KEYUP, SDLK_a),
        makeMotion(aw->id, 5, 5), makeKey(aw->id, SDL_KEYDOWN, SDLK_b),
    };
    for (SDL_Event e : queued)
        SDL_PushEvent(&e);
    engine->rawCopies.clear();
    const int before = engine->frames;
    engine->runTurn();
    EXPECT_EQ(engine->frames - before, 1);
    ASSERT_EQ(engine->rawCopies.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(engine->rawCopies[i].type, queued[i].type) << i;
}

TEST_F(CoreTest, OnlyDirectlyFollowingMotionsCollapse)
{
    flushQueue();
    // Motions 1 and 2 become 2, then the button ends the run, and 3 and 4 become 4. Merging across
    // the button would lose the position the pointer had when it was pressed.
    const SDL_Event queued[] = {
        makeMotion(aw->id, 1, 1), makeMotion(aw->id, 2, 2), makeButton(aw->id, SDL_MOUSEBUTTONDOWN, 2, 2),
        makeMotion(aw->id, 3, 3), makeMotion(aw->id, 4, 4),
    };
    for (SDL_Event e : queued)
        SDL_PushEvent(&e);
    std::vector<SDL_Event> taken;
    engine->takeWaitingEvents(taken);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].motion.x, 2);
    EXPECT_EQ(taken[1].type, (Uint32)SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(taken[2].motion.x, 4);
}

TEST_F(CoreTest, InjectedEventsStayOnePerTurnAndKeepRealOnesWaiting)
{
    flushQueue();
    // The real key is queued first but routed last: the three turns deliver a, b and then r, one
    // each.
    SDL_Event real = makeKey(aw->id, SDL_KEYDOWN, SDLK_r);
    SDL_PushEvent(&real);
    engine->injectEvent(makeKey(aw->id, SDL_KEYDOWN, SDLK_a));
    engine->injectEvent(makeKey(aw->id, SDL_KEYDOWN, SDLK_b));
    engine->rawCopies.clear();
    engine->runTurn();
    ASSERT_EQ(engine->rawCopies.size(), 1u);
    EXPECT_EQ(engine->rawCopies[0].key.keysym.sym, SDLK_a);
    engine->runTurn();
    ASSERT_EQ(engine->rawCopies.size(), 2u);
    EXPECT_EQ(engine->rawCopies[1].key.keysym.sym, SDLK_b);
    engine->runTurn();
    ASSERT_EQ(engine->rawCopies.size(), 3u);
    EXPECT_EQ(engine->rawCopies[2].key.keysym.sym, SDLK_r);
}

TEST_F(CoreTest, FramesOnDemandMakeNoFrameWithoutARequestOrADueDeadline)
{
    engine->setFramesOnDemand(true);
    flushQueue();
    // Two turns use up the frames still owed from the setup, so the third starts from rest.
    engine->runTurn();
    engine->runTurn();
    const int before = engine->frames;
    engine->runTurn();
    EXPECT_EQ(engine->frames, before) << "nothing asked for a frame";
    // The distant deadline is set first, and the one due now must still take effect. It gives one
    // frame in the next turn and one in the turn after; the third turn draws nothing, which makes
    // before + 2.
    GuiEngine::requestFrameAt(SDL_GetTicks() + 100000);
    GuiEngine::requestFrameAt(SDL_GetTicks());  // the earlier one wins
    engine->runTurn();
    EXPECT_EQ(engine->frames, before + 1);
    engine->runTurn();
    engine->runTurn();
    EXPECT_EQ(engine->frames, before + 2) << "one more turn for a request, then quiet";
    engine->setFramesOnDemand(false);
}

TEST(RendererChoice, SoftwareRasterisersAreKnownByTheirGlRendererString)
{
    // The AMD string contains "LLVM" although it names real hardware, so that word alone must not
    // decide. An empty or null string counts as hardware.
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Gallium 0.4 on softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    // Streaming a null char pointer is undefined, so the message prints a substitute text.
    for (const auto& c : cases)
        EXPECT_EQ(GuiIsSoftwareRasteriser(c.glRenderer), c.software) << (c.glRenderer ? c.glRenderer : "(null)");
}
