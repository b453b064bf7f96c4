#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/GuiRootRoles.h"

// A small popup that records what reaches it and when it dies.
class TestPopup : public GuiObject, public IGuiPersistentPopup {
public:
    int* deaths;
    bool persistent;
    std::vector<Uint32> seen;  // SDL event types

    TestPopup(int* d, int x, int y, int w, int h, bool keep = false)
        : GuiObject(nullptr, -1, x, y, w, h, SDL_Color{250, 250, 250, 255}), deaths(d), persistent(keep)
    {
    }
    ~TestPopup() override
    {
        if (deaths)
            ++*deaths;
    }
    bool isPersistentPopup() const override { return persistent; }
    void handleEvent(GuiEvent& ge) override
    {
        if (ge.raw)
            seen.push_back(ge.raw->type);
    }
    int count(Uint32 type) const
    {
        int n = 0;
        for (Uint32 t : seen)
            n += t == type;
        return n;
    }
};

// A stand-in menu bar that only counts how often its active title is cleared.
class FakeMenuBar : public GuiObject, public IGuiMenuBarRole {
public:
    int cleared = 0;
    FakeMenuBar() : GuiObject(nullptr, -1, 0, 0, 10, 10, SDL_Color{0, 0, 0, 255}) {}
    void handleEvent(GuiEvent&) override {}
    int activeTopIndex() const override { return -1; }
    int hitTopIndex(int, int) const override { return -1; }
    bool openTopMenuIndex(size_t) override { return false; }
    void clearActive() override { ++cleared; }
};

// A widget with a tooltip that counts its renders; it can ask for the render cache.
class Painter : public GuiObject {
public:
    bool cached;
    int renders = 0;
    Painter(int x, int y, int w, int h, SDL_Color c, bool wantsCache = true)
        : GuiObject(nullptr, -1, x, y, w, h, c), cached(wantsCache)
    {
    }
    bool wantsRenderCache() const override { return cached; }
    void handleEvent(GuiEvent&) override {}
    void render(SDL_Renderer* r) override
    {
        ++renders;
        GuiObject::render(r);
    }
};

class PopupsTest : public EngineWindowTest<> {
protected:
    static void clearFrameRequests()
    {
        GuiEngine::sFrameRequested = false;
        GuiEngine::sFrameRequestedNext = false;
    }
};
