#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "core/GuiEngine.h"

// A widget that writes down what reaches it.
class Probe : public GuiObject {
public:
    std::vector<std::string>* journal;
    std::vector<GuiEvent> events;
    std::string tag;

    Probe(std::vector<std::string>* j, const std::string& t, int x, int y, int w, int h)
        : GuiObject(nullptr, 7, x, y, w, h, SDL_Color{10, 20, 30, 255}), journal(j), tag(t)
    {
    }
    void handleEvent(GuiEvent& ge) override
    {
        GuiEvent copy = ge;
        copy.raw = nullptr;
        copy.type = ge.raw ? (int)ge.raw->type : -1;  // remember the SDL type
        events.push_back(copy);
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
    int count(Uint32 type) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.type == (int)type;
        return n;
    }
};

class CoreTest : public ::testing::Test {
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
    Probe* probe(const std::string& tag, int x, int y, int w = 50, int h = 40)
    {
        return root->add(new Probe(&journal, tag, x, y, w, h));
    }
    void send(const SDL_Event& e) { deliver(aw, e); }
};
