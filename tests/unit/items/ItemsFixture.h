/*
 * Base for the item view tests: opens an 800 x 600 window and adds wheel and drag input, command
 * counting and text measuring. Modifier keys are cleared before and after each test because SDL
 * keeps them for the whole process, and a Shift left set would change the next test's wheel input.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "core/GuiEngine.h"

// Alpha is left out of the comparison.
inline bool sameRgb(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A headless window for the item views, with wheel input and a font.
class ItemsTest : public EngineWindowTest<> {
protected:
    void SetUp() override
    {
        open(800, 600);
        ASSERT_NE(GuiDefaultFont, nullptr);
        SDL_SetModState(KMOD_NONE);
    }
    void TearDown() override
    {
        SDL_SetModState(KMOD_NONE);
        EngineWindowTest<>::TearDown();
    }
    void wheelAt(int x, int y, int dy) { send(makeWheel(aw->id, x, y, dy)); }
    void dragTo(int x, int y)
    {
        SDL_Event e = makeMotion(aw->id, x, y);
        // Marks the left button as held, which makes the motion a drag and not a hover.
        e.motion.state = SDL_BUTTON_LMASK;
        send(e);
    }
    int commandCount(int cmd) const
    {
        int n = 0;
        for (const GuiEvent& ge : engine->commands)
            n += ge.cmd.cmd_id == cmd;
        return n;
    }
    static int textWidth(const std::string& text)
    {
        int w = 0, h = 0;
        TTF_SizeUTF8(GuiDefaultFont, text.c_str(), &w, &h);
        return w;
    }
    // A label of the default font whose width lies in (minW, maxW].
    static std::string labelOfWidth(int minW, int maxW)
    {
        std::string label;
        // Grows by one letter at a time, so the range must be wider than one "x" or the upper
        // bound may be missed.
        while (textWidth(label) <= minW)
            label += 'x';
        EXPECT_LE(textWidth(label), maxW);
        return label;
    }
};
