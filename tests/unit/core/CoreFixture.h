/*
 * Gives the core tests a widget that records a copy of each event it handles, and a fixture that
 * places such widgets in the root and hands them one shared journal.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

// A widget that writes down what reaches it.
class Probe : public JournalWidget {
public:
    std::vector<GuiEvent> events;

    Probe(std::vector<std::string>* j, const std::string& t, int x, int y, int w, int h)
        : JournalWidget(j, t, 7, x, y, w, h, SDL_Color{10, 20, 30, 255})
    {
    }
    void handleEvent(GuiEvent& ge) override
    {
        GuiEvent copy = ge;
        // The copy outlives the call, so it keeps no pointer to the SDL event, only its type
        // number, or -1 without one.
        copy.raw = nullptr;
        copy.type = ge.raw ? (int)ge.raw->type : -1;  // remember the SDL type
        events.push_back(copy);
    }
    int count(Uint32 type) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.type == (int)type;
        return n;
    }
};

class CoreTest : public EngineWindowTest<> {
protected:
    std::vector<std::string> journal;

    Probe* probe(const std::string& tag, int x, int y, int w = 50, int h = 40)
    {
        return root->add(new Probe(&journal, tag, x, y, w, h));
    }
};
