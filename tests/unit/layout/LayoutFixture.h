/*
 * Gives the layout tests a recording widget, a window fixture and a colour check. A Box stores the
 * raw events and local points it receives and counts its relayouts, so a test can drive the window
 * and then ask the box what arrived. Boxes made through the fixture share one journal, which shows
 * the order of entries across widgets.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

// A plain widget that writes down what reaches it.
class Box : public JournalWidget {
public:
    std::vector<SDL_Event> events;
    std::vector<SDL_Point> local;  // ge.x, ge.y of each event
    int refreshCount = 0;
    bool wheel = false;

    Box(int x, int y, int w, int h, SDL_Color c = SDL_Color{0, 0, 255, 255}, const std::string& t = "")
        : JournalWidget(nullptr, t, 3, x, y, w, h, c)
    {
    }
    void handleEvent(GuiEvent& ge) override
    {
        if (ge.raw)
            events.push_back(*ge.raw);
        // Pushed even when ge.raw is null, so local can grow longer than events and their indices
        // need not match.
        local.push_back(SDL_Point{ge.x, ge.y});
        if (ge.raw && ge.raw->type == SDL_MOUSEMOTION)
            note("motion ");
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

// The engine window, with boxes that write into one journal.
class LayoutTest : public EngineWindowTest<> {
protected:
    std::vector<std::string> journal;

    Box* box(int x, int y, int w, int h, const std::string& tag = "")
    {
        Box* b = new Box(x, y, w, h, SDL_Color{0, 0, 255, 255}, tag);
        b->journal = &journal;
        return b;
    }
};

inline bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Each argument is evaluated once. A braced colour needs its own parentheses, as the preprocessor
// splits arguments at commas inside braces. Alpha is not compared.
#define EXPECT_COLOR(actual, expected)                                                                  \
    do {                                                                                                \
        SDL_Color a_ = (actual), e_ = (expected);                                                       \
        EXPECT_TRUE(sameColor(a_, e_)) << "got " << int(a_.r) << "," << int(a_.g) << "," << int(a_.b) \
                                       << " want " << int(e_.r) << "," << int(e_.g) << "," << int(e_.b); \
    } while (0)
