/*
 * Watches SDL events and writes them as screenplay lines, flushed to the file one by one and also
 * kept in mLines. start opens the file and registers the recorder with the engine, observeEvent
 * sends each event to its handler, and stop writes out what is pending, adds finish and closes the
 * file. A press is held in mPress until its release, while typed text and wheel steps collect in
 * mText and mWheel until a flush. mWindowId and mLastMove hold what was last written, so that
 * window and move lines appear only on a change.
 */
#include "screenplay/GuiScreenplayRecorder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/GuiEngine.h"
#include "core/GuiObject.h"
#include "core/GuiWindow.h"
#include "screenplay/GuiDemoRunner.h"

GuiScreenplayRecorder::GuiScreenplayRecorder(GuiEngine* engine) : mEngine(engine) {}

// Ending through stop gives the file its finish line even when nobody stopped the recording.
GuiScreenplayRecorder::~GuiScreenplayRecorder() { stop(); }

// Decides only whether stop takes the observer off the engine again; with it off, stop does not
// touch the engine.
void GuiScreenplayRecorder::setAttached(bool on) { mAttached = on; }

bool GuiScreenplayRecorder::start(const std::string& path)
{
    // A running recording is completed first, since its file and path are replaced below. An
    // existing file at the new path is overwritten.
    stop();
    // Binary mode keeps the newlines as written instead of turning them into CRLF on Windows.
    mFile = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!*mFile) {
        mFile.reset();
        SDL_Log("Demo: Aufnahme %s kann nicht angelegt werden", path.c_str());
        return false;
    }
    mPath = path;
    mLines.clear();
    mWriteFailed = false;
    mRecording = true;
    write("# Aufnahme: mit --testmode --demo abspielen");
    mEngine->setEventObserver(this);
    return true;
}

void GuiScreenplayRecorder::stop()
{
    if (!mRecording)
        return;
    // Has to run before finish, to keep the steps in order, and before the file is released,
    // because write uses mFile unchecked.
    flushPending();
    write("finish");
    mFile.reset();
    mRecording = false;
    if (mAttached)
        mEngine->setEventObserver(nullptr);
}

void GuiScreenplayRecorder::write(const std::string& line)
{
    mLines.push_back(line);
    *mFile << line << '\n';
    // Flushed per line, so a crash loses only the text, wheel steps or press still pending.
    mFile->flush();
    // Logged once per recording; later lines still go to mLines.
    if (!*mFile && !mWriteFailed) {
        mWriteFailed = true;
        SDL_Log("Demo: Aufnahme %s nicht schreibbar", mPath.c_str());
    }
}

bool GuiScreenplayRecorder::observeEvent(const SDL_Event& e)
{
    if (!mRecording)
        return true;
    switch (e.type) {
    // A motion writes no line. The position is kept for the wheel, whose move line needs a point,
    // and for the expect chord.
    case SDL_MOUSEMOTION:
        mPointerWindow = e.motion.windowID;
        mPointerX = e.motion.x;
        mPointerY = e.motion.y;
        return true;
    case SDL_MOUSEBUTTONDOWN:
        mouseDown(e.button, e);
        return true;
    case SDL_MOUSEBUTTONUP:
        mouseUp(e.button);
        return true;
    case SDL_MOUSEWHEEL:
        wheel(e.wheel, e);
        return true;
    case SDL_KEYDOWN:
        return keyDown(e.key, e);
    case SDL_KEYUP:
        // The chord's release goes where its press went: nowhere.
        if (mChordKeyDown && e.key.keysym.sym == EXPECT_KEY) {
            mChordKeyDown = false;
            return false;
        }
        return true;
    case SDL_TEXTINPUT:
        textInput(e.text, e);
        return true;
    default:
        return true;
    }
}

// --- time, windows and moves -----------------------------------------------

void GuiScreenplayRecorder::noteTime(const SDL_Event& e)
{
    // Events without a timestamp take the current tick count. The unsigned subtraction stays right
    // when the counter wraps.
    const Uint32 ticks = e.common.timestamp ? e.common.timestamp : SDL_GetTicks();
    const Uint32 gap = ticks - mLastTicks;
    if (mHasTicks && gap > PAUSE_MS) {
        // What was collected happened before the pause, so it goes ahead of the wait line.
        flushPending();
        // Rounds to tenths of a second: a gap of 1260 ms gives 13 and is written as 1.3.
        const Uint32 tenths = (gap + 50) / 100;
        write("wait " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    }
    mLastTicks = ticks;
    mHasTicks = true;
}

GuiWindow* GuiScreenplayRecorder::rootOf(Uint32 windowId) const
{
    AppWindow* aw = windowId ? mEngine->byId(windowId) : nullptr;
    return aw ? aw->main_window : nullptr;
}

// Steps after a window line address that window; one about to open is
// waited for, since the runner selects only windows that exist.
void GuiScreenplayRecorder::useWindow(Uint32 windowId)
{
    AppWindow* aw = windowId ? mEngine->byId(windowId) : nullptr;
    if (!aw || windowId == mWindowId)
        return;
    // Collected text and wheel steps belong to the window used so far and must precede the new
    // window line.
    flushPending();
    std::string title;
    if (!quoteToken(aw->title, title)) {
        write("# Fenstertitel nicht als Drehbuch-Text darstellbar");
        // mWindowId stays as it was, so the next step in this window tries again.
        return;
    }
    if (aw != MainAppWindow)
        write("wait_window " + title + " 5");
    write("window " + title);
    mWindowId = windowId;
    // The same coordinates or name mean another place in another window, so the next move must be
    // written even if its text is the same.
    mLastMove.clear();
}

// move_to on the innermost named control (or part) under the point, when
// the runner's move to it lands on the same object; else the point itself.
std::string GuiScreenplayRecorder::moveLine(Uint32 windowId, int x, int y) const
{
    const std::string point = "move " + std::to_string(x) + " " + std::to_string(y);
    GuiWindow* root = rootOf(windowId);
    GuiObject* hit = root ? root->objectAt(x, y) : nullptr;
    // Asks for the point a move to this rect would click and checks that the same innermost object
    // lies there; a child covering that point would otherwise receive the click.
    auto landsOnHit = [&](GuiObject* obj, const SDL_Rect& rect) {
        GuiLocation location;
        return root->locate(obj, rect, location) && root->objectAt(location.click.x, location.click.y) == hit;
    };
    for (GuiObject* obj = hit; obj; obj = obj->mParent) {
        const std::string part = obj->partAt(x, y);
        GuiObject* owner = nullptr;
        SDL_Rect rect{0, 0, 0, 0};
        std::string token;
        // A part is used only if no control has the same name and the lookup by name leads back to
        // this object.
        if (!part.empty() && !root->findByName(part) && root->findPart(part, owner, rect) && owner == obj &&
            landsOnHit(obj, rect) && quoteToken(part, token))
            return "move_to " + token;
        // Unnamed objects pass the search to their parent: a click on an unnamed label inside a
        // button named ok can become move_to ok.
        if (obj->mName.empty())
            continue;
        // If two controls share a name, findByName may return the other one; then the coordinates
        // are used.
        if (root->findByName(obj->mName) == obj && landsOnHit(obj, obj->rect()) && quoteToken(obj->mName, token))
            return "move_to " + token;
        // The search ends at the first named control, even when its name cannot be used.
        return point;
    }
    return point;
}

void GuiScreenplayRecorder::moveTo(const std::string& line)
{
    // Two clicks on the same control give one move line and two click lines.
    if (line == mLastMove)
        return;
    write(line);
    mLastMove = line;
}

// --- mouse -----------------------------------------------------------------

std::string GuiScreenplayRecorder::buttonSuffix(Uint8 button)
{
    // The left button gets no suffix, as the commands may stand without an argument.
    switch (button) {
    case SDL_BUTTON_MIDDLE: return " middle";
    case SDL_BUTTON_RIGHT: return " right";
    default: return "";
    }
}

// Where the press lands is decided before the press changes anything.
void GuiScreenplayRecorder::mouseDown(const SDL_MouseButtonEvent& b, const SDL_Event& e)
{
    // The screenplay has names for the left, middle and right button only.
    if (b.button > SDL_BUTTON_RIGHT)
        return;
    noteTime(e);
    flushPending();
    useWindow(b.windowID);
    mPointerWindow = b.windowID;
    mPointerX = b.x;
    mPointerY = b.y;
    // The move line is only stored: whether this is a click or a drag shows at the release.
    mPress = Press{true, b.button, b.windowID, b.x, b.y, moveLine(b.windowID, b.x, b.y)};
}

void GuiScreenplayRecorder::mouseUp(const SDL_MouseButtonEvent& b)
{
    // A release without its press, such as one from before the recording began, writes nothing.
    if (!mPress.down || b.button != mPress.button)
        return;
    mPress.down = false;
    const std::string suffix = buttonSuffix(b.button);
    mPointerX = b.x;
    mPointerY = b.y;
    // The slop holds for each axis on its own, and a shift of exactly CLICK_SLOP still makes a
    // click. Leaving the window makes a drag.
    const bool still = b.windowID == mPress.windowId && std::abs(b.x - mPress.x) <= CLICK_SLOP &&
                       std::abs(b.y - mPress.y) <= CLICK_SLOP;
    moveTo(mPress.move);
    if (still) {
        write("click" + suffix);
        return;
    }
    // A drag ends at its exact point.
    write("mouse_down" + suffix);
    moveTo("move " + std::to_string(b.x) + " " + std::to_string(b.y));
    write("mouse_up" + suffix);
}

void GuiScreenplayRecorder::wheel(const SDL_MouseWheelEvent& w, const SDL_Event& e)
{
    // With flipped scrolling SDL reports the opposite sign; negating it gives the direction a
    // plain wheel would report.
    const int steps = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y;
    if (steps == 0)
        return;
    noteTime(e);
    flushText();
    useWindow(w.windowID);
    const std::string move = moveLine(mPointerWindow ? mPointerWindow : w.windowID, mPointerX, mPointerY);
    if (move != mLastMove) {
        // Steps collected so far belong to the old place and must be written before the move.
        // Without a move they add up: three events of 1 become wheel 3.
        flushWheel();
        moveTo(move);
    }
    mWheel += steps;
}

// --- keyboard --------------------------------------------------------------

static bool isModifierKey(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LSHIFT: case SDLK_RSHIFT:
    case SDLK_LALT: case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI:
    case SDLK_MODE: case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR: case SDLK_SCROLLLOCK:
        return true;
    default:
        return false;
    }
}

// Keys whose text arrives as text input; that is what the recording types.
bool GuiScreenplayRecorder::makesText(const SDL_Keysym& key)
{
    // With Ctrl, Alt or Gui held, the press is recorded as a key instead.
    if (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))
        return false;
    const SDL_Keycode sym = key.sym;
    // Printable ASCII, or a character from 0xa0 up such as ä. Keys without a character carry
    // SDLK_SCANCODE_MASK in their code and are left out.
    if ((sym >= 32 && sym < 127) || (sym >= 0xa0 && !(sym & SDLK_SCANCODE_MASK)))
        return true;
    switch (sym) {
    case SDLK_KP_0: case SDLK_KP_1: case SDLK_KP_2: case SDLK_KP_3: case SDLK_KP_4:
    case SDLK_KP_5: case SDLK_KP_6: case SDLK_KP_7: case SDLK_KP_8: case SDLK_KP_9:
    case SDLK_KP_PERIOD: case SDLK_KP_DIVIDE: case SDLK_KP_MULTIPLY: case SDLK_KP_MINUS:
    case SDLK_KP_PLUS: case SDLK_KP_EQUALS:
        // Digits, period and equals count as text only with NumLock on; the four operators do so
        // either way.
        return (key.mod & KMOD_NUM) != 0 || sym == SDLK_KP_DIVIDE || sym == SDLK_KP_MULTIPLY ||
               sym == SDLK_KP_MINUS || sym == SDLK_KP_PLUS;
    default:
        return false;
    }
}

// The key as the runner names it, with the modifiers it can play; the others
// are named in `leftOut`. Empty when the name does not lead back to the key.
std::string GuiScreenplayRecorder::keyToken(const SDL_Keysym& key, std::string& leftOut)
{
    std::string mods;
    if (key.mod & KMOD_CTRL)
        mods += "ctrl+";
    if (key.mod & KMOD_SHIFT)
        mods += "shift+";
    if (key.mod & KMOD_ALT)
        mods += "alt+";
    leftOut.clear();
    if (key.mod & KMOD_GUI)
        leftOut += " gui";
    if (key.mod & KMOD_MODE)
        leftOut += " altgr";
    std::string name = SDL_GetKeyName(key.sym);
    // SDL names letter keys in upper case; Ctrl with the A key is written as ctrl+a.
    if (name.size() == 1)
        name[0] = (char)std::tolower((unsigned char)name[0]);
    SDL_Keycode back = SDLK_UNKNOWN;
    Uint16 backMods = 0;
    std::string token;
    // The finished name goes through the runner's own parser and must give the same key again,
    // otherwise the line could not be played. Names with a blank in them come out quoted.
    if (name.empty() || !GuiDemoRunner::parseKey(mods + name, back, backMods) || back != key.sym ||
        !quoteToken(mods + name, token))
        return "";
    return token;
}

bool GuiScreenplayRecorder::keyDown(const SDL_KeyboardEvent& k, const SDL_Event& e)
{
    const SDL_Keysym& key = k.keysym;
    // Modifiers get no line of their own; keyToken reads them from the state of the key they are
    // held with.
    if (isModifierKey(key.sym))
        return true;
    if (key.sym == EXPECT_KEY && (key.mod & KMOD_CTRL) && (key.mod & KMOD_SHIFT) && !(key.mod & (KMOD_ALT | KMOD_GUI))) {
        // Auto-repeat must not write the expectation again, but the repeated press is still
        // swallowed, as is the release through mChordKeyDown.
        if (!k.repeat)
            expectUnderPointer();
        mChordKeyDown = true;
        return false;
    }
    // The character follows as text input; writing a key line as well would play it twice.
    if (makesText(key))
        return true;
    noteTime(e);
    flushPending();
    useWindow(k.windowID);
    std::string leftOut;
    const std::string token = keyToken(key, leftOut);
    // The key is still written with the modifiers that can be played; the comment line tells the
    // reader what was dropped.
    if (!leftOut.empty())
        write("# ohne Modifikator" + leftOut + " (nicht abspielbar)");
    if (token.empty())
        write(std::string("# Taste ") + SDL_GetKeyName(key.sym) + " nicht abspielbar");
    else
        write("key " + token);
    return true;
}

void GuiScreenplayRecorder::textInput(const SDL_TextInputEvent& t, const SDL_Event& e)
{
    noteTime(e);
    // Only the wheel is flushed, so that characters arriving one by one join into a single type
    // line. useWindow comes before the append, because on a change of window it writes the older
    // text out first.
    flushWheel();
    useWindow(t.windowID);
    mText += t.text;
}

// The chord: an expect line with the value text of the innermost named
// control under the pointer that has one.
void GuiScreenplayRecorder::expectUnderPointer()
{
    // The value may result from the text or wheel steps just made, so these must be played before
    // the expect line.
    flushPending();
    GuiWindow* root = rootOf(mPointerWindow);
    for (GuiObject* obj = root ? root->objectAt(mPointerX, mPointerY) : nullptr; obj; obj = obj->mParent) {
        std::string value, name, quoted;
        // Unlike moveLine, the search goes on past a named control if its name leads to another
        // one or it has no value.
        if (obj->mName.empty() || root->findByName(obj->mName) != obj || !obj->getValueText(value))
            continue;
        useWindow(mPointerWindow);
        if (quoteToken(obj->mName, name) && quoteToken(value, quoted))
            write("expect " + name + " " + quoted);
        else
            write("# Wert von " + obj->mName + " nicht als Drehbuch-Text darstellbar");
        return;
    }
    write("# kein Control mit Wert unter dem Zeiger");
}

// --- pending text and wheel ------------------------------------------------

void GuiScreenplayRecorder::flushText()
{
    if (mText.empty())
        return;
    const std::string text = mText;
    mText.clear();
    for (const std::string& line : typeLines(text))
        write(line);
}

void GuiScreenplayRecorder::flushWheel()
{
    if (mWheel == 0)
        return;
    write("wheel " + std::to_string(mWheel));
    mWheel = 0;
}

void GuiScreenplayRecorder::flushPending()
{
    // At most one of the two is pending, as wheel flushes the text before it adds and textInput
    // flushes the wheel, so this order cannot swap steps.
    flushText();
    flushWheel();
}

// --- tokens ----------------------------------------------------------------

static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The counterpart of the parser's tokenize: what it writes reads back as the same text. token is
// set only on success.
bool GuiScreenplayRecorder::quoteToken(const std::string& text, std::string& token)
{
    // A newline would end the line, and the parser refuses zero bytes.
    if (text.find('\n') != std::string::npos || text.find('\0') != std::string::npos)
        return false;
    // Empty text needs quotes to be a token at all; a leading quote or # would be read as an
    // opening quote or a comment.
    bool plain = !text.empty() && text[0] != '"' && text[0] != '#';
    for (const char c : text)
        plain = plain && !isBlank(c);
    if (plain) {
        token = text;
        return true;
    }
    // In quotes a backslash pair stays two backslashes and cannot escape a
    // quote: an odd run of them before a quote or the end cannot be written.
    std::string out = "\"";
    size_t run = 0;
    for (const char c : text) {
        if (c == '"') {
            if (run % 2)
                return false;
            out += "\\\"";
        } else {
            out += c;
        }
        run = c == '\\' ? run + 1 : 0;
    }
    if (run % 2)
        return false;
    token = out + "\"";
    return true;
}

static size_t utf8Length(unsigned char lead)
{
    // A stray continuation byte falls through to 1, so broken text still moves forward.
    if (lead >= 0xf0)
        return 4;
    if (lead >= 0xe0)
        return 3;
    if (lead >= 0xc0)
        return 2;
    return 1;
}

// Each piece as long as the runner allows, cut between characters, and
// shortened where its end could not be written in quotes.
std::vector<std::string> GuiScreenplayRecorder::typeLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        std::vector<size_t> ends;
        // Collects each character end that keeps the piece within the limit, in ascending order.
        for (size_t i = start; i < text.size();) {
            const size_t next = std::min(text.size(), i + utf8Length((unsigned char)text[i]));
            if (next - start > GuiDemoRunner::MAX_TYPE_BYTES)
                break;
            ends.push_back(next);
            i = next;
        }
        if (ends.empty())
            ends.push_back(start + 1);  // a broken sequence longer than a step
        std::string token;
        size_t end = start;
        // Longest piece first. With a limit of 31 bytes, 40 plain letters become pieces of 31 and
        // 9. If a piece containing a blank would end in a single backslash, a shorter one is taken
        // and the backslash moves to the next piece.
        for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
            if (quoteToken(text.substr(start, *it - start), token)) {
                end = *it;
                break;
            }
        }
        if (end == start)
            break;  // a single character always quotes; nothing else is left
        lines.push_back("type " + token);
        start = end;
    }
    return lines;
}
