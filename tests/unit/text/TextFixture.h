/*
 * Base fixture for the text control tests: SetUp builds engine, window and root in that order, and
 * TearDown deletes the engine and resets the global state. Tests create controls with field or
 * multi, then act on them through helpers that all end in send. Time stands still unless a test
 * moves sNow, so clicks sent in a row count as quick ones. A derived SetUp has to call this one
 * before it uses root.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestEngine.h"
#include "core/GuiEngine.h"
#include "text/GuiTextCtrl.h"

// A headless engine with one software-rendered window, a settable clock for
// the caret and double clicks, and helpers that send input the way the window
// routes it.
class TextTest : public ::testing::Test {
protected:
    // Static because clock is handed over as a plain function, with no object to read from.
    static Uint32 sNow;
    static Uint32 clock() { return sNow; }

    TestEngine* engine = nullptr;
    AppWindow* aw = nullptr;
    GuiWindow* root = nullptr;
    int changes = 0;

    // Read once in SetUp, so a derived fixture has to set it before that, for example in its
    // constructor.
    bool needsDisplay = false;

    void SetUp() override
    {
        sNow = 100000;
        GuiTextCtrl::setClock(&TextTest::clock);
        engine = new TestEngine(needsDisplay);
        aw = engine->openWindow(800, 600);
        ASSERT_NE(aw, nullptr);
        root = aw->main_window;
        engine->mEngineFocus = true;
        ASSERT_NE(GuiDefaultFace, nullptr);
        SDL_SetModState(KMOD_NONE);
    }
    void TearDown() override
    {
        SDL_SetModState(KMOD_NONE);
        delete engine;
        // This global outlives the engine, so it is put back to null for the next test.
        MainAppWindow = nullptr;
        GuiTextCtrl::setClock(nullptr);
    }

    int ascent() const { return GuiTextLayout::ascentOf(GuiDefaultFace); }
    int descent() const { return GuiTextLayout::descentOf(GuiDefaultFace); }
    int lineH() const { return GuiTextLayout::lineHeightOf(GuiDefaultFace); }

    // A focused field at (x, y) that counts its change notifications.
    GuiTextCtrl* field(uint32_t flags, const std::string& text = "", int x = 10, int y = 10, int w = 300, int h = 22)
    {
        GuiTextCtrl* t = new GuiTextCtrl(nullptr, -1, x, y, w, h, SDL_Color{255, 255, 255, 255}, GuiDefaultFace, flags);
        root->addChild(t);
        t->setText(text);
        // Attached after setText, so the starting text is not counted in changes.
        t->mOnTextChanged = [this]() { ++changes; };
        // The field made last has the focus and gets the keys.
        root->setFocus(t);
        return t;
    }
    GuiTextCtrl* multi(const std::string& text, int w = 300, int h = 100, uint32_t extra = 0)
    {
        return field(GUI_TEXTCTRL_MULTILINE | extra, text, 10, 10, w, h);
    }

    void send(const SDL_Event& e) { deliver(aw, e); }
    void key(SDL_Keycode k, Uint16 mod = KMOD_NONE)
    {
        send(makeKey(aw->id, SDL_KEYDOWN, k, mod));
        send(makeKey(aw->id, SDL_KEYUP, k, mod));
    }
    void keys(SDL_Keycode k, int times, Uint16 mod = KMOD_NONE)
    {
        for (int i = 0; i < times; ++i)
            key(k, mod);
    }
    void ctrl(SDL_Keycode k) { key(k, KMOD_LCTRL); }
    void type(const char* text) { send(makeText(aw->id, text)); }
    void press(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, x, y, button));
    }
    void release(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        send(makeButton(aw->id, SDL_MOUSEBUTTONUP, x, y, button));
    }
    void drag(int x, int y)
    {
        SDL_Event e = makeMotion(aw->id, x, y);
        e.motion.state = SDL_BUTTON_LMASK;
        send(e);
    }
    void click(int x, int y)
    {
        press(x, y);
        release(x, y);
    }

    // Window point in the middle of the glyph at index i.
    SDL_Point pointOf(const GuiTextCtrl* t, int i) const
    {
        // Metrics are stored unscrolled, so the scroll offsets come off to give a window point.
        const CharMetrics& c = t->m_mCharMetrics[(size_t)i];
        return SDL_Point{c.x + 1 - t->mScrollX, c.y - ascent() / 2 - t->mScrollY};
    }
    static std::pair<int, int> sel(const GuiTextCtrl* t) { return t->getSelection(); }
};

// Inline, so that several test files can include this header and still share one definition.
inline Uint32 TextTest::sNow = 0;
