#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "core/GuiEngine.h"

// A plain widget that writes down what reaches it.
class Box : public GuiObject {
public:
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    std::vector<SDL_Event> events;
    std::vector<SDL_Point> local;  // ge.x, ge.y of each event
    int refreshCount = 0;
    bool wheel = false;

    Box(int x, int y, int w, int h, SDL_Color c = SDL_Color{0, 0, 255, 255}, const std::string& t = "")
        : GuiObject(nullptr, 3, x, y, w, h, c), tag(t)
    {
    }
    void handleEvent(GuiEvent& ge) override
    {
        if (ge.raw)
            events.push_back(*ge.raw);
        local.push_back(SDL_Point{ge.x, ge.y});
        if (journal && ge.raw && ge.raw->type == SDL_MOUSEMOTION)
            journal->push_back("motion " + tag);
    }
    void onMouseEnter(int, int) override
    {
        if (journal)
            journal->push_back("enter " + tag);
    }
    void onMouseLeave() override
    {
        if (journal)
            journal->push_back("leave " + tag);
    }
    void refreshLayout() override { ++refreshCount; }
    bool wantsMouseWheel() const override { return wheel; }
    int count(Uint32 type) const
    {
        int n = 0;
        for (const SDL_Event& e : events)
            n += e.type == type;
        return n;
    }
};

// A headless engine with one software-rendered window.
class LayoutTest : public ::testing::Test {
protected:
    TestEngine* engine = nullptr;
    AppWindow* aw = nullptr;
    GuiWindow* root = nullptr;
    std::vector<std::string> journal;

    void SetUp() override
    {
        engine = new TestEngine();
        aw = engine->openWindow(400, 300);
        ASSERT_NE(aw, nullptr);
        root = aw->main_window;
    }
    void TearDown() override
    {
        delete engine;
        MainAppWindow = nullptr;
    }
    Box* box(int x, int y, int w, int h, const std::string& tag = "")
    {
        Box* b = new Box(x, y, w, h, SDL_Color{0, 0, 255, 255}, tag);
        b->journal = &journal;
        return b;
    }
    void send(const SDL_Event& e) { deliver(aw, e); }
    void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, x, y, button));
        send(makeButton(aw->id, SDL_MOUSEBUTTONUP, x, y, button));
    }
    void press(int x, int y) { send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, x, y)); }
    void release(int x, int y) { send(makeButton(aw->id, SDL_MOUSEBUTTONUP, x, y)); }
    void motion(int x, int y) { send(makeMotion(aw->id, x, y)); }
    // Draws the whole window into the renderer's target, without presenting.
    void draw() { root->render(aw->renderer); }
    SDL_Color pixel(int x, int y) { return readPixel(aw->renderer, x, y); }
};

inline bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

#define EXPECT_COLOR(actual, expected)                                                                  \
    do {                                                                                                \
        SDL_Color a_ = (actual), e_ = (expected);                                                       \
        EXPECT_TRUE(sameColor(a_, e_)) << "got " << int(a_.r) << "," << int(a_.g) << "," << int(a_.b) \
                                       << " want " << int(e_.r) << "," << int(e_.g) << "," << int(e_.b); \
    } while (0)
