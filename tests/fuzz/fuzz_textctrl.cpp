// A text field driven by the input as a sequence of key presses, text inputs
// (valid and invalid UTF-8) and clicks, on the dummy video driver. After every
// event the caret and selection are code-point positions inside the text, the
// incremental layout equals a full layout and one continuous layout of the
// whole text, and the bytes an event did not edit are unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "TextReference.h"
#include "kestrim/debug.h"
#include "core/GuiWindow.h"
#include "text/GuiTextCtrl.h"
#include "text/GuiUtf8.h"

namespace {

const SDL_Keycode kPlainKeys[] = {SDLK_LEFT,   SDLK_RIGHT,    SDLK_UP,       SDLK_DOWN,     SDLK_HOME,
                                  SDLK_END,    SDLK_PAGEUP,   SDLK_PAGEDOWN, SDLK_BACKSPACE, SDLK_DELETE,
                                  SDLK_RETURN, SDLK_KP_ENTER, SDLK_TAB};
const SDL_Keycode kCtrlKeys[] = {SDLK_a, SDLK_c, SDLK_x, SDLK_v};
const char* const kStartText = "Hallo Welt\nzweite Zeile \xC3\xA4\xC3\xB6\xE2\x82\xAC\n\ndritte";
const int kX = 10, kY = 10, kW = 180, kH = 90;

[[noreturn]] void fail(const char* what)
{
    fprintf(stderr, "text control invariant broken: %s\n", what);
    abort();
}

struct Harness {
    TestEngine engine{false};
    AppWindow* aw = nullptr;

    Harness()
    {
        // Each new field lists the face's charmaps on standard output, and
        // info lines come on every event: they would swamp the run.
        ksSetDebugFilter(1);
        if (!freopen("/dev/null", "w", stdout))
            fail("cannot silence standard output");
        aw = engine.openWindow(400, 300);
        if (!aw || !GuiDefaultFace)
            fail("no window or font");
        engine.mEngineFocus = true;
    }
    void send(const SDL_Event& e) { deliver(aw, e); }
};

Harness& harness()
{
    static Harness* h = new Harness;
    return *h;
}

// Reads the input a byte at a time; zero once it runs out.
struct Reader {
    const uint8_t* data;
    size_t size, at = 0;
    bool more() const { return at < size; }
    uint8_t next() { return at < size ? data[at++] : 0; }
};

void checkPositions(const GuiTextCtrl& t)
{
    const long n = t.codepointCount();
    if (n != (long)countCodepoints(t.getText()))
        fail("code-point count");
    if (t.getCursor() < 0 || t.getCursor() > n)
        fail("caret outside the text");
    const auto sel = t.getSelection();
    const bool none = sel.first < 0 && sel.second < 0;
    if (!none && (sel.first < 0 || sel.second < 0 || sel.first > n || sel.second > n))
        fail("selection outside the text");
}

// The records kept per paragraph read the same as one continuous layout
// of the whole text.
void checkAgainstContinuousLayout(const GuiTextCtrl& t)
{
    const std::vector<CharMetrics> ref = continuousLayout(t);
    const GuiTextMetrics& m = t.m_mCharMetrics;
    if (m.size() != ref.size())
        fail("record count differs from a continuous layout");
    for (size_t i = 0; i < ref.size(); ++i) {
        const CharMetrics a = m[i];
        if (a.x != ref[i].x || a.y != ref[i].y || a.width != ref[i].width || a.codepoint != ref[i].codepoint)
            fail("record differs from a continuous layout");
        const size_t below = (size_t)(std::lower_bound(ref.begin(), ref.end(), ref[i].y,
                                                       [](const CharMetrics& c, int v) { return c.y < v; }) -
                                      ref.begin());
        if (m.firstAtOrBelow(ref[i].y) != below || m.firstAtOrBelow(ref[i].y - 1) > below)
            fail("line search differs from a continuous layout");
    }
}

void checkLayout(GuiTextCtrl& t, uint32_t flags)
{
    // The reference lays out code point by code point; runs shaped as a
    // whole are checked against a fresh full layout only.
    if (!t.m_mCharMetrics.anyShaped())
        checkAgainstContinuousLayout(t);
    GuiTextCtrl fresh(nullptr, -1, t.mX, t.mY, t.mWidth, t.mHeight, SDL_Color{255, 255, 255, 255},
                      GuiDefaultFace, flags);
    fresh.setText(t.getText());
    if (fresh.m_mCharMetrics.size() != t.m_mCharMetrics.size())
        fail("layout size differs from a full layout");
    for (size_t i = 0; i < fresh.m_mCharMetrics.size(); ++i) {
        const CharMetrics& a = fresh.m_mCharMetrics[i];
        const CharMetrics& b = t.m_mCharMetrics[i];
        if (a.x != b.x || a.y != b.y || a.width != b.width || a.codepoint != b.codepoint)
            fail("layout differs from a full layout");
    }
    if (fresh.contentWidth() != t.contentWidth() || fresh.contentHeight() != t.contentHeight())
        fail("content size differs from a full layout");
}

// An edit may touch only the code points from one before the caret or
// selection to one after it; the bytes outside stay as they were.
void checkUntouched(const std::string& before, long lo, long hi, const std::string& after)
{
    const size_t head = utf8_char_index_to_byte_offset(before, std::max(0L, lo - 1));
    const size_t tail = utf8_char_index_to_byte_offset(before, hi + 1);
    const size_t kept = before.size() - tail;
    if (after.compare(0, head, before, 0, head) != 0)
        fail("text before the edit changed");
    if (after.size() < kept || after.compare(after.size() - kept, kept, before, tail, kept) != 0)
        fail("text after the edit changed");
}

bool editingKey(SDL_Keycode k, bool ctrl)
{
    if (ctrl)
        return k == SDLK_x || k == SDLK_v;
    return k == SDLK_BACKSPACE || k == SDLK_DELETE || k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_TAB;
}

// Sends one event taken from the input; true if it may edit the text.
bool sendOne(Harness& h, Reader& in)
{
    const uint8_t op = in.next();
    const Uint32 id = h.aw->id;
    switch (op % 4) {
    case 0: {
        const SDL_Keycode k = kPlainKeys[(op / 4) % (sizeof kPlainKeys / sizeof *kPlainKeys)];
        const Uint16 mod = (op & 0x80) ? KMOD_LSHIFT : KMOD_NONE;
        SDL_SetModState((SDL_Keymod)mod);
        h.send(makeKey(id, SDL_KEYDOWN, k, mod));
        h.send(makeKey(id, SDL_KEYUP, k, mod));
        SDL_SetModState(KMOD_NONE);
        return editingKey(k, false);
    }
    case 1: {
        const SDL_Keycode k = kCtrlKeys[(op / 4) % 4];
        SDL_SetModState(KMOD_LCTRL);
        h.send(makeKey(id, SDL_KEYDOWN, k, KMOD_LCTRL));
        h.send(makeKey(id, SDL_KEYUP, k, KMOD_LCTRL));
        SDL_SetModState(KMOD_NONE);
        return editingKey(k, true);
    }
    case 2: {
        char text[32] = {0};
        const size_t n = 1 + (op / 4) % 31;
        for (size_t i = 0; i < n; ++i) {
            const uint8_t b = in.next();
            text[i] = (char)(b ? b : 'x');
        }
        h.send(makeText(id, text));
        return true;
    }
    default: {
        const int x = kX - 5 + in.next() % (kW + 10), y = kY - 5 + in.next() % (kH + 10);
        const Uint8 button = (op & 0x40) ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
        h.send(makeButton(id, SDL_MOUSEBUTTONDOWN, x, y, button));
        if (op & 0x80)
            h.send(makeMotion(id, x + (int)(in.next() % 60) - 30, y + (int)(in.next() % 30) - 15));
        h.send(makeButton(id, SDL_MOUSEBUTTONUP, x, y, button));
        return false;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Harness& h = harness();
    // The test engine records every event it routes; one input's worth is enough.
    h.engine.rawEvents.clear();
    h.engine.rawCopies.clear();
    h.engine.commands.clear();
    // Every input starts from the same clipboard: copies of earlier inputs
    // would make the runs depend on each other.
    SDL_SetClipboardText("Ablage\xC3\xA4\n2");
    Reader in{data, size};
    const uint8_t setup = in.next();
    const uint32_t flags = GUI_TEXTCTRL_MULTILINE | ((setup & 1) ? GUI_TEXTCTRL_WORDWRAP : 0);
    // Now and then the glyphs of only a few characters are kept, so most
    // reads lay their paragraph out again from the text.
    static const size_t kDefaultKept = GuiTextMetrics::keptGlyphs();
    GuiTextMetrics::setKeptGlyphs((setup & 2) ? 12 : kDefaultKept);
    auto* t = new GuiTextCtrl(nullptr, -1, kX, kY, kW, kH, SDL_Color{255, 255, 255, 255}, GuiDefaultFace, flags);
    h.aw->main_window->addChild(t);
    t->setText(kStartText);
    h.aw->main_window->setFocus(t);
    // Select all, copy, paste twice doubles the text: a few kilobytes are
    // enough to meet every path, and keep each input well under 100 ms (with
    // few glyphs kept every read lays a paragraph out again: half as much).
    const size_t maxText = (setup & 2) ? 1024 : 2048;
    for (int events = 0; in.more() && events < 64 && t->getText().size() < maxText; ++events) {
        const std::string before = t->getText();
        const auto sel = t->getSelection();
        const long lo = std::min<long>(t->getCursor(), sel.first < 0 ? t->getCursor() : std::min(sel.first, sel.second));
        const long hi = std::max<long>(t->getCursor(), std::max(sel.first, sel.second));
        const bool mayEdit = sendOne(h, in);
        checkPositions(*t);
        // The comparisons cost more than the event: after every change of a
        // short text, otherwise (and with few glyphs kept, where each one lays
        // every paragraph out again) every eighth event and at the end.
        const bool everyChange = !(setup & 2) && t->getText().size() < 512;
        if ((everyChange && t->getText() != before) || events % 8 == 7 || !in.more())
            checkLayout(*t, flags);
        if (!mayEdit && t->getText() != before)
            fail("an event that edits nothing changed the text");
        if (mayEdit)
            checkUntouched(before, lo, hi, t->getText());
    }
    h.aw->main_window->setFocus(nullptr);
    h.aw->main_window->enqueueDestroy(t);
    h.aw->main_window->processDestroyQueue();
    return 0;
}
