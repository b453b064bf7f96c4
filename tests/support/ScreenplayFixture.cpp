/*
 * Plays screenplays against a real engine and window on a clock that the test sets itself. play
 * loads a text and starts the runner; each turn then hands at most one event to its window,
 * destroys the windows that asked to go and updates the runner. Along the way, turn copies new
 * entries of the engine's queue together with their tick, so tests can check what was injected and
 * when. ValueWidget serves as a target that records what reaches it.
 */
#include "ScreenplayFixture.h"

#include "core/GuiWindow.h"

ValueWidget::ValueWidget(const std::string& name, int x, int y, int w, int h, const std::string& initial,
                         bool withValue)
    : GuiObject(nullptr, 42, x, y, w, h, SDL_Color{90, 90, 90, 255}), value(initial), hasValue(withValue)
{
    setName(name);
}

bool ValueWidget::getValueText(std::string& out) const
{
    if (!hasValue)
        return false;
    out = value;
    return true;
}

bool ValueWidget::setValueText(const std::string& text)
{
    // Counted before the checks, so refused writes show up too.
    ++writes;
    if (!hasValue || text == "bad")
        return false;
    value = text;
    return true;
}

bool ValueWidget::getValueTextOf(const std::string& key, std::string& out) const
{
    auto it = keyed.find(key);
    if (it == keyed.end())
        return false;
    out = it->second;
    return true;
}

bool ValueWidget::setValueTextOf(const std::string& key, const std::string& text)
{
    auto it = keyed.find(key);
    // Only keys already in the map can be written; an unknown one is refused, not added.
    if (it == keyed.end())
        return false;
    it->second = text;
    return true;
}

void ValueWidget::handleEvent(GuiEvent& ge)
{
    if (!ge.raw)
        return;
    // Stored by value, since raw may point to a local of the sender, as it does in turn.
    received.push_back(*ge.raw);
    const SDL_Event& e = *ge.raw;
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && containsPoint(e.button.x, e.button.y) &&
        mOwner)
        mOwner->dispatchCommand(GUI_CMD_BUTTON, mId, 0, this);
}

int ValueWidget::count(Uint32 type) const
{
    int n = 0;
    for (const SDL_Event& e : received)
        n += e.type == type;
    return n;
}

static void captureLog(void* userdata, int, SDL_LogPriority, const char* message)
{
    static_cast<std::vector<std::string>*>(userdata)->push_back(message);
}

void ScreenplayTest::SetUp()
{
    SDL_LogGetOutputFunction(&mOldLog, &mOldLogData);
    SDL_LogSetOutputFunction(captureLog, &logLines);
    // A failed assertion inside open returns only from open; this macro makes SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(open(400, 300, accelerated));
    MainAppWindow = aw;
    SDL_SetWindowPosition(aw->window, 0, 0);
    SDL_PumpEvents();
    // Drops what creating and moving the window left in SDL's queue, so the first turn doesn't
    // take it for input.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    runner = new GuiDemoRunner(engine);
}

void ScreenplayTest::TearDown()
{
    closeEngine();  // still calls the runner's releaseFonts
    delete runner;
    SDL_LogSetOutputFunction(mOldLog, mOldLogData);
}

ValueWidget* ScreenplayTest::widget(const std::string& name, int x, int y, int w, int h, const std::string& value,
                                    bool withValue)
{
    return root->add(new ValueWidget(name, x, y, w, h, value, withValue));
}

void ScreenplayTest::play(const std::string& text)
{
    ASSERT_TRUE(runner->loadFromString(text)) << runner->error();
    engine->setDemoRunner(runner);
    runner->update(now);
    ASSERT_EQ(runner->state(), GuiDemoRunner::Running);
}

void ScreenplayTest::recordInjected(Uint32 tick)
{
    // The runner only appends; the loop pops from the front.
    const size_t size = engine->m_injected.size();
    // With mSeenQueue at 2 and five events queued, entries 2, 3 and 4 are new.
    for (size_t i = mSeenQueue; i < size; ++i)
        injected.push_back(InjectedAt{engine->m_injected[i], tick});
    mSeenQueue = size;
}

void ScreenplayTest::turn(Uint32 tick)
{
    now = tick;
    SDL_Event e;
    // Noted before polling, because taking an injected event shifts the queue. The seen count then
    // has to drop by one, or the next event appended would pass for an old one.
    const bool wasInjected = !engine->m_injected.empty();
    if (engine->pollEvent(e)) {
        if (wasInjected && mSeenQueue > 0)
            --mSeenQueue;
        recordInjected(tick);
        Uint32 id = 0;
        switch (e.type) {
        case SDL_MOUSEMOTION: id = e.motion.windowID; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: id = e.button.windowID; break;
        case SDL_MOUSEWHEEL: id = e.wheel.windowID; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: id = e.key.windowID; break;
        case SDL_TEXTINPUT: id = e.text.windowID; break;
        case SDL_WINDOWEVENT: id = e.window.windowID; break;
        default: break;
        }
        // Events without a window id go to the main window; an id that finds no window drops the
        // event.
        if (AppWindow* target = id ? engine->byId(id) : aw)
            deliver(target, e);
        engine->processDestroyRequests();
    }
    runner->update(tick);
    recordInjected(tick);
}

Uint32 ScreenplayTest::runUntilDone(Uint32 stepMs, Uint32 maxMs)
{
    // From 1000 with the default arguments the end is 11000, so at most 1000 turns.
    const Uint32 end = now + maxMs;
    while (runner->state() == GuiDemoRunner::Running && now < end)
        turn(now + stepMs);
    return now;
}

std::vector<Uint32> ScreenplayTest::ticksOf(Uint32 type) const
{
    std::vector<Uint32> ticks;
    for (const InjectedAt& i : injected)
        if (i.event.type == type)
            ticks.push_back(i.tick);
    return ticks;
}

const SDL_Event* ScreenplayTest::lastInjected(Uint32 type) const
{
    for (auto it = injected.rbegin(); it != injected.rend(); ++it)
        if (it->event.type == type)
            return &it->event;
    // A non-null result points into injected and holds only until that vector grows, which a later
    // turn may cause.
    return nullptr;
}

bool ScreenplayTest::logged(const std::string& line) const
{
    for (const std::string& l : logLines)
        if (l == line)
            return true;
    return false;
}
