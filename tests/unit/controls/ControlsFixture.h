#pragma once
// A hidden software-rendered window with the default font, for driving
// the basic controls through the window root and reading pixels back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

class ControlsTest : public EngineWindowTest<> {
protected:
    SDL_Renderer* renderer = nullptr;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open(320, 200));
        renderer = aw->renderer;
        ASSERT_NE(GuiDefaultFont, nullptr) << "data/fonts/Vera.ttf must be beside the test";
    }

    template <class T>
    T* add(T* widget)
    {
        return root->add(widget);
    }
    int commandCount(int cmd) const
    {
        int n = 0;
        for (const GuiEvent& e : engine->commands)
            n += e.cmd.cmd_id == cmd;
        return n;
    }

    // Clears the target to a colour and draws one widget onto it.
    void drawOn(GuiObject* w, SDL_Color background)
    {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        w->render(renderer);
    }
    SDL_Color at(int x, int y) { return readPixel(renderer, x, y); }
    // The RGB pixels of a rectangle, row by row.
    std::vector<Uint32> block(int x, int y, int w, int h)
    {
        std::vector<Uint32> pixels(size_t(w) * h);
        SDL_Rect r{x, y, w, h};
        SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4);
        return pixels;
    }
};

inline bool sameRgb(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline bool isGrey(SDL_Color c, int level) { return c.r == level && c.g == level && c.b == level; }

inline ::testing::AssertionResult rgbIs(SDL_Color p, int r, int g, int b)
{
    if (p.r == r && p.g == g && p.b == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(p.r) << "," << int(p.g) << "," << int(p.b)
                                         << ") expected (" << r << "," << g << "," << b << ")";
}
#define EXPECT_RGB(pixel, R, G, B) EXPECT_TRUE(rgbIs((pixel), (R), (G), (B)))

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "kestrim/debug.h"

// Everything written as debug lines while `action` runs.
inline std::string captureDebugLines(const std::function<void()>& action)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    ksSetDebugOut(stream);
    action();
    ksSetDebugOut(nullptr);
    std::fclose(stream);
    std::string text(buffer ? buffer : "", size);
    std::free(buffer);
    return text;
}
