#pragma once
// What a running screenplay draws over the application windows: the
// double-size pointer, the click pulse and the scene title.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

class GuiDemoOverlay {
public:
    static constexpr int CURSOR_W = 10;
    static constexpr int CURSOR_H = 15;
    static const char* const CURSOR[CURSOR_H];
    static constexpr SDL_Color OUTLINE{7, 12, 15, 255};
    static constexpr SDL_Color FILL{245, 250, 243, 255};
    static constexpr SDL_Color PULSE{240, 208, 91, 255};

    GuiDemoOverlay() = default;
    ~GuiDemoOverlay();
    GuiDemoOverlay(const GuiDemoOverlay&) = delete;
    GuiDemoOverlay& operator=(const GuiDemoOverlay&) = delete;

    // Pointer image at twice its size, hot spot at (x, y).
    static void drawPointer(SDL_Renderer* renderer, int x, int y);
    // Square outline that grows and fades while pulse runs down from its full length.
    static void drawClickPulse(SDL_Renderer* renderer, int x, int y, double pulse, double fullPulse);

    // Title font size for a window: the larger of 16 and the nearest integer
    // to min(w / 18, h / 22).
    static int titleFontSize(int w, int h);
    // Fade in, hold, fade out over the title's lifetime.
    static double titleOpacity(Uint32 ageMs, Uint32 lifeMs, Uint32 fadeMs);
    // Draws the title near the bottom of a w x h window.
    void drawTitle(SDL_Renderer* renderer, int w, int h, const std::string& title, double opacity);

    void releaseFont();
    int fontSize() const { return mTitleFontSize; }
    bool hasFont() const { return mTitleFont != nullptr; }

private:
    TTF_Font* mTitleFont = nullptr;
    int mTitleFontSize = 0;

    bool ensureFont(int size);
};
