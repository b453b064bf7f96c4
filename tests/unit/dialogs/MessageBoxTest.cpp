/*
 * Drives real message boxes with synthetic SDL events and checks how they end, what they contain
 * and what they draw. A test opens a box through the fixture, sends keys or clicks to its window,
 * and reads the answer from the close command that the engine records. Closing destroys the box's
 * window, so whatever is needed afterwards has to be saved first or read inside the onClosed
 * callback. The drawing tests render the dialog themselves and then compare single pixels.
 */
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "DialogFixture.h"
#include "controls/GuiLabel.h"

// How one box ends: a key on its window or a click on a named button.
struct CloseCase {
    const char* what;
    long style;
    SDL_Keycode key;   // 0: click instead
    const char* name;  // button to click
    ModalResult result;
};

TEST_F(DialogTest, ResultsByKeyAndButton)
{
    const long OKC = GUI_MB_OK_CANCEL, YN = GUI_MB_YES_NO, YNC = GUI_MB_YES | GUI_MB_NO | GUI_MB_CANCEL;
    // Return follows the default button, Escape does not: with OK/Cancel and the second default
    // both give Cancel, but on Yes/No Return gives Yes and Escape gives No. A click answers for
    // the button hit, whatever the default is. A third default on two buttons falls back to the
    // first.
    const CloseCase cases[] = {
        {"Yes/No Escape", YN, SDLK_ESCAPE, nullptr, ModalResult::No},
        {"Yes/No Return", YN, SDLK_RETURN, nullptr, ModalResult::Yes},
        {"Yes/No click no", YN, 0, "no", ModalResult::No},
        {"Yes/No click yes", YN | GUI_MB_DEFAULT_BUTTON_2, 0, "yes", ModalResult::Yes},
        {"OK/Cancel second default, Return", OKC | GUI_MB_DEFAULT_BUTTON_2, SDLK_RETURN, nullptr, ModalResult::Cancel},
        {"OK/Cancel second default, click OK", OKC | GUI_MB_DEFAULT_BUTTON_2, 0, "ok", ModalResult::Ok},
        {"OK/Cancel click cancel", OKC, 0, "cancel", ModalResult::Cancel},
        {"OK/Cancel Escape", OKC, SDLK_ESCAPE, nullptr, ModalResult::Cancel},
        {"three, third default, Return", YNC | GUI_MB_DEFAULT_BUTTON_3, SDLK_RETURN, nullptr, ModalResult::Cancel},
        {"three, Escape", YNC, SDLK_ESCAPE, nullptr, ModalResult::Cancel},
        {"third default with two buttons", YN | GUI_MB_DEFAULT_BUTTON_3, SDLK_RETURN, nullptr, ModalResult::Yes},
        {"OK alone, Escape", GUI_MB_ICON_INFO, SDLK_ESCAPE, nullptr, ModalResult::Ok},
        {"Yes alone, Escape", GUI_MB_YES, SDLK_ESCAPE, nullptr, ModalResult::Yes},
    };
    for (const auto& c : cases) {
        // The commands of the box before would otherwise be counted too, and the check for exactly
        // one close would fail from the second case on.
        engine->commands.clear();
        ModalResult stored = ModalResult::None;
        // The result is read from the dialog during the notification, which shows that it is
        // already set when the application hears of the close. The callback refers to this round's
        // variable, so each round installs its own.
        engine->onClosed = [&](const GuiEvent& ge) {
            stored = static_cast<GuiMessageBoxDialog*>(ge.cmd.source)->getResult();
        };
        GuiMessageBoxDialog* dlg = box(c.style | GUI_MB_CENTER);
        ASSERT_NE(dlg, nullptr) << c.what;
        ASSERT_EQ(engine->modalWindow(), dlg) << c.what;
        AppWindow* aw = windowOf(dlg);
        // Kept by value, because the window is gone once the box has closed and aw may not be used
        // after that.
        const Uint32 id = aw->id;
        if (c.key) {
            key(aw, c.key);
        } else {
            GuiButton* b = button(dlg, c.name);
            ASSERT_NE(b, nullptr) << c.what;
            click(aw, b);
        }
        ASSERT_EQ(engine->closedCount(), 1) << c.what;
        const GuiEvent* closed = engine->lastClosed();
        // The close command carries the answer as its source id, so a receiver needs no access to
        // the dialog.
        EXPECT_EQ(closed->cmd.source_id, int(c.result)) << c.what;
        EXPECT_EQ(stored, c.result) << c.what;
        EXPECT_EQ(closed->cmd.param, 0) << c.what;
        EXPECT_EQ(closed->window_id, id) << c.what;
        EXPECT_FALSE(engine->hasModal()) << c.what;
        // The id no longer resolves, so the window has left the engine's registry by the time the
        // event has been handled.
        EXPECT_EQ(engine->byId(id), nullptr) << c.what;
    }
}

// Keys pressed and released in turn on a box: where the focus goes and
// which answer ends it. The default button has the focus when it opens.
struct KeyAnswerCase {
    const char* what;
    long style;
    const char* language;
    std::vector<std::pair<SDL_Keycode, Uint16>> keys;
    ModalResult result;
};

TEST_F(DialogTest, KeysMoveAmongTheButtonsAndAnswer)
{
    const long YN = GUI_MB_YES_NO, YNC = GUI_MB_YES | GUI_MB_NO | GUI_MB_CANCEL;
    const Uint16 SHIFT = KMOD_LSHIFT, ALT = KMOD_LALT;
    // Focus runs in button order and wraps at both ends: with Yes, No, Cancel, one step back from
    // Yes lands on Cancel. Return and Space answer for the focused button, not for the original
    // default. A letter answers at once wherever the focus is, with or without Alt, and depends on
    // the language; Escape ignores the focus.
    const KeyAnswerCase cases[] = {
        {"Space presses the default", YN, "C", {{SDLK_SPACE, 0}}, ModalResult::Yes},
        {"Tab, Return", YN, "C", {{SDLK_TAB, 0}, {SDLK_RETURN, 0}}, ModalResult::No},
        {"Tab, Space", YN, "C", {{SDLK_TAB, 0}, {SDLK_SPACE, 0}}, ModalResult::No},
        {"Tab wraps", YN, "C", {{SDLK_TAB, 0}, {SDLK_TAB, 0}, {SDLK_RETURN, 0}}, ModalResult::Yes},
        {"Shift+Tab backwards", YNC, "C", {{SDLK_TAB, SHIFT}, {SDLK_RETURN, 0}}, ModalResult::Cancel},
        {"Right, Right", YNC, "C", {{SDLK_RIGHT, 0}, {SDLK_RIGHT, 0}, {SDLK_SPACE, 0}}, ModalResult::Cancel},
        {"Down then Up", YNC, "C", {{SDLK_DOWN, 0}, {SDLK_UP, 0}, {SDLK_RETURN, 0}}, ModalResult::Yes},
        {"Left from the first", YNC, "C", {{SDLK_LEFT, 0}, {SDLK_RETURN, 0}}, ModalResult::Cancel},
        {"second default focused", YN | GUI_MB_DEFAULT_BUTTON_2, "C", {{SDLK_SPACE, 0}}, ModalResult::No},
        {"letter N", YNC, "C", {{SDLK_n, 0}}, ModalResult::No},
        {"letter C", YNC, "C", {{SDLK_c, 0}}, ModalResult::Cancel},
        {"Alt+N", YNC, "C", {{SDLK_n, ALT}}, ModalResult::No},
        {"German J", YNC | GUI_MB_DEFAULT_BUTTON_2, "de", {{SDLK_j, 0}}, ModalResult::Yes},
        {"German A", YNC, "de", {{SDLK_a, 0}}, ModalResult::Cancel},
        {"a letter no button marks", YN, "C", {{SDLK_q, 0}, {SDLK_y, 0}}, ModalResult::Yes},
        {"Escape after Tab", YNC, "C", {{SDLK_TAB, 0}, {SDLK_ESCAPE, 0}}, ModalResult::Cancel},
    };
    for (const auto& c : cases) {
        // Set before the box is built, since the letters that answer it differ by language: J is
        // Yes in German, Y in "C".
        GuiSetLanguage(c.language);
        engine->commands.clear();
        GuiMessageBoxDialog* dlg = box(c.style | GUI_MB_CENTER);
        ASSERT_NE(dlg, nullptr) << c.what;
        AppWindow* aw = windowOf(dlg);
        for (const auto& k : c.keys) {
            ASSERT_EQ(engine->closedCount(), 0) << c.what << ": closed before its last key";
            send(aw, makeKey(aw->id, SDL_KEYDOWN, k.first, k.second));
            // The release is sent only while the box is still open. If the press has closed it, aw
            // points to a destroyed window.
            if (engine->closedCount() == 0)
                send(aw, makeKey(aw->id, SDL_KEYUP, k.first, k.second));
        }
        ASSERT_EQ(engine->closedCount(), 1) << c.what;
        EXPECT_EQ(engine->lastClosed()->cmd.source_id, int(c.result)) << c.what;
    }
    // The language is global and would otherwise carry over into later tests, whose letters and
    // labels expect "C".
    GuiSetLanguage("C");
}

TEST_F(DialogTest, OtherKeysAndKeypadEnterDoNotClose)
{
    GuiMessageBoxDialog* dlg = box(GUI_MB_YES_NO);
    AppWindow* aw = windowOf(dlg);
    key(aw, SDLK_KP_ENTER);
    key(aw, SDLK_x);
    // A release of Return without a press, as happens when the key went down in another window,
    // must not answer the box.
    send(aw, makeKey(aw->id, SDL_KEYUP, SDLK_RETURN));
    EXPECT_EQ(engine->closedCount(), 0);
    EXPECT_EQ(engine->modalWindow(), dlg);
    EXPECT_EQ(dlg->getResult(), ModalResult::None);
}

// The first answer wins: onAccept sets Ok, and neither the nested calls nor the later onCancel may
// replace it or send a second command.
TEST_F(DialogTest, ClosingTwiceDispatchesOnce)
{
    GuiMessageBoxDialog* dlg = box(GUI_MB_OK_CANCEL);
    engine->onClosed = [&](const GuiEvent&) {
        // A second close from inside the close notification, and one after it.
        dlg->onCancel();
        engine->closeModal(dlg, 4711);
    };
    dlg->onAccept();
    dlg->onCancel();
    EXPECT_EQ(engine->closedCount(), 1);
    EXPECT_EQ(engine->lastClosed()->cmd.source_id, int(ModalResult::Ok));
    EXPECT_EQ(engine->lastClosed()->cmd.source, dlg);
}

TEST_F(DialogTest, BoxContentFollowsTheLayout)
{
    const std::string message = "Soll die Demo wirklich weiterlaufen?\n\nZweiter Absatz";
    GuiMessageBoxDialog* dlg = box(GUI_MB_YES_NO | GUI_MB_ICON_QUESTION | GUI_MB_CENTER, message);
    // Computed without GUI_MB_CENTER although the box has it, because that bit concerns the
    // position and not the layout.
    const auto layout = GuiMessageBoxLayout::compute(message, GUI_MB_YES_NO | GUI_MB_ICON_QUESTION);
    AppWindow* aw = windowOf(dlg);
    EXPECT_EQ(aw->w, layout.dialogWidth);
    EXPECT_EQ(aw->h, layout.dialogHeight);
    EXPECT_EQ(aw->title, "Box");
    std::vector<std::string> labels;
    for (GuiObject* child : dlg->mChildren)
        if (auto* l = dynamic_cast<GuiLabel*>(child)) {
            // Labels are numbered from 1000 in line order, well away from the button ids. The
            // first paragraph has 36 bytes and stays whole, so with the empty line between the
            // paragraphs there are three labels, 1000 to 1002.
            EXPECT_EQ(l->mId, 1000 + int(labels.size()));
            SDL_Rect r = layout.labelRect(int(labels.size()));
            EXPECT_EQ(l->mX, r.x);
            EXPECT_EQ(l->mY, r.y);
            EXPECT_EQ(l->mWidth, r.w);
            EXPECT_EQ(l->mFlags, 0);
            labels.push_back(l->mLabel);
        }
    EXPECT_EQ(labels, layout.lines);
    GuiButton* yes = button(dlg, "yes");
    GuiButton* no = button(dlg, "no");
    ASSERT_TRUE(yes && no);
    EXPECT_EQ(yes->mId, GUI_ID_MODAL_YES);
    EXPECT_EQ(no->mId, GUI_ID_MODAL_NO);
    EXPECT_EQ(yes->mX, layout.buttonRect(0).x);
    EXPECT_EQ(no->mX, layout.buttonRect(1).x);
    EXPECT_EQ(no->mY, layout.buttonRect(1).y);
    EXPECT_EQ(dlg->getDefaultButton(), yes);
    EXPECT_EQ(dlg->getDefaultResult(), ModalResult::Yes);
    // The default is marked only when there is a choice; OneButtonDrawsNoFrame has the opposite
    // case.
    EXPECT_TRUE(dlg->mMarkDefault);
    EXPECT_EQ(dlg->mEscapeResult, ModalResult::No);
    EXPECT_EQ(button(dlg, "ok"), nullptr);
}

TEST_F(DialogTest, OpeningReleasesAButtonHeldInTheMainWindow)
{
    auto* held = mainAw->main_window->add(
        new GuiButton(nullptr, 5, 10, 10, 100, 25, SDL_Color{192, 192, 192, 255}, "Held", nullptr, 0));
    send(mainAw, makeButton(mainAw->id, SDL_MOUSEBUTTONDOWN, 50, 20));
    // Preconditions: the button is pressed and holds the mouse capture. Without them the checks
    // after opening would prove nothing.
    ASSERT_TRUE(held->mIsPressed);
    ASSERT_EQ(mainAw->main_window->mMouseCapture, held);

    GuiMessageBoxDialog* dlg = box(GUI_MB_OK_CANCEL);
    EXPECT_FALSE(held->mIsPressed);
    EXPECT_EQ(mainAw->main_window->mMouseCapture, nullptr);
    // The release went to (-1, -1), outside the button: no command.
    EXPECT_TRUE(engine->commands.empty());

    // While the box is open the main window hears nothing, and its
    // commands never reach the application.
    send(mainAw, makeButton(mainAw->id, SDL_MOUSEBUTTONDOWN, 50, 20));
    EXPECT_FALSE(held->mIsPressed);
    // Dispatched directly, past the mouse handling, to show that the engine drops commands from a
    // blocked window as well as its input.
    mainAw->main_window->dispatchCommand(GUI_CMD_BUTTON, 5, 0, held);
    EXPECT_TRUE(engine->commands.empty());

    key(windowOf(dlg), SDLK_ESCAPE);
    mainAw->main_window->dispatchCommand(GUI_CMD_BUTTON, 5, 0, held);
    // One command for the close and one for the button. The dispatch made while the box was open
    // was dropped, not queued, or there would be three.
    ASSERT_EQ(engine->commands.size(), 2u);
    EXPECT_EQ(engine->commands.back().cmd.cmd_id, GUI_CMD_BUTTON);
}

// --- drawing -----------------------------------------------------------------

static bool near(SDL_Color c, int r, int g, int b, int tolerance = 3)
{
    // Compares each channel on its own and ignores alpha. A tolerance of 0 demands the exact
    // colour.
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

static std::string str(SDL_Color c)
{
    // The channels are Uint8, which a stream would print as characters, so they are converted to
    // numbers.
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

TEST_F(DialogTest, DefaultFrameAroundTheDefaultButtonOnly)
{
    GuiMessageBoxDialog* dlg = box(GUI_MB_OK_CANCEL | GUI_MB_DEFAULT_BUTTON_2);
    SDL_Renderer* r = windowOf(dlg)->renderer;
    dlg->render(r);
    GuiButton* cancel = button(dlg, "cancel");
    GuiButton* ok = button(dlg, "ok");
    ASSERT_EQ(dlg->getDefaultButton(), cancel);
    const int midY = cancel->mY + cancel->mHeight / 2;
    // The frame is two pixels thick, at distances 2 and 3 from the button. The right and bottom
    // sides need the - 1 because x + width is already one past the last pixel: a button at 166,
    // 100 wide, ends at 265 and has its frame at 267 and 268.
    for (int g = 2; g <= 3; ++g) {
        EXPECT_TRUE(near(readPixel(r, cancel->mX - g, midY), 32, 96, 208, 0)) << g;
        EXPECT_TRUE(near(readPixel(r, cancel->mX + cancel->mWidth + g - 1, midY), 32, 96, 208, 0)) << g;
        EXPECT_TRUE(near(readPixel(r, cancel->mX + 10, cancel->mY - g), 32, 96, 208, 0)) << g;
        EXPECT_TRUE(near(readPixel(r, cancel->mX + 10, cancel->mY + cancel->mHeight + g - 1), 32, 96, 208, 0)) << g;
        EXPECT_TRUE(near(readPixel(r, ok->mX - g, midY), 200, 200, 200, 0)) << str(readPixel(r, ok->mX - g, midY));
    }
    // Background again at distance 4, so the frame is not thicker than two pixels.
    EXPECT_TRUE(near(readPixel(r, cancel->mX - 4, midY), 200, 200, 200, 0));
}

TEST_F(DialogTest, OneButtonDrawsNoFrame)
{
    GuiMessageBoxDialog* dlg = box(0);
    SDL_Renderer* r = windowOf(dlg)->renderer;
    dlg->render(r);
    GuiButton* ok = button(dlg, "ok");
    ASSERT_EQ(dlg->getDefaultButton(), ok);
    EXPECT_FALSE(dlg->mMarkDefault);
    // The two places where the frame would be. The button is still the default, only not marked.
    EXPECT_TRUE(near(readPixel(r, ok->mX - 2, ok->mY + 10), 200, 200, 200, 0));
    EXPECT_TRUE(near(readPixel(r, ok->mX - 3, ok->mY + 10), 200, 200, 200, 0));
}

struct IconCase {
    const char* what;
    long style;
    int x, y;  // inside the 32 x 32 icon
    int r, g, b;
};

TEST_F(DialogTest, IconsByStyle)
{
    // If several icon bits are set, error comes before warning and question. The point (8, 26)
    // lies inside the triangle as well as the circles, so one position tells the icons apart by
    // colour; without an icon it shows the dialog's grey.
    const IconCase cases[] = {
        {"warning triangle", GUI_MB_ICON_WARNING, 8, 26, 242, 178, 25},
        {"warning stem", GUI_MB_ICON_WARNING, 16, 15, 0, 0, 0},
        {"error wins over warning", GUI_MB_ICON_WARNING | GUI_MB_ICON_ERROR, 8, 26, 204, 31, 31},
        {"error cross", GUI_MB_ICON_ERROR | GUI_MB_ICON_QUESTION, 16, 16, 255, 255, 255},
        {"question circle", GUI_MB_ICON_QUESTION, 8, 26, 38, 102, 204},
        {"question dot", GUI_MB_ICON_QUESTION, 16, 25, 255, 255, 255},
        {"information stem", GUI_MB_ICON_INFO, 16, 20, 255, 255, 255},
        {"information dot", GUI_MB_ICON_INFO, 16, 9, 255, 255, 255},
        {"information circle", GUI_MB_ICON_INFO, 16, 4, 38, 102, 204},
        {"no icon", GUI_MB_OK, 8, 26, 200, 200, 200},
    };
    for (const auto& c : cases) {
        GuiMessageBoxDialog* dlg = box(c.style);
        SDL_Renderer* r = windowOf(dlg)->renderer;
        dlg->render(r);
        EXPECT_EQ(dlg->mIconTexture != nullptr, c.style != GUI_MB_OK) << c.what;
        // The icon's top left corner is at (16, 16) in the dialog, so (8, 26) is read at (24, 42).
        SDL_Color px = readPixel(r, 16 + c.x, 16 + c.y);
        EXPECT_TRUE(near(px, c.r, c.g, c.b)) << c.what << ": " << str(px);
        // Closes the box, so that the next case does not open over a modal one.
        key(windowOf(dlg), SDLK_ESCAPE);
    }
}

TEST_F(DialogTest, IconCreationNeedsAnIconFlagAndARenderer)
{
    EXPECT_EQ(GuiMessageBoxDialog::createMessageBoxIcon(mainAw->renderer, GUI_MB_YES_NO | GUI_MB_CENTER), nullptr);
    EXPECT_EQ(GuiMessageBoxDialog::createMessageBoxIcon(nullptr, GUI_MB_ICON_INFO), nullptr);
    SDL_Texture* t = GuiMessageBoxDialog::createMessageBoxIcon(mainAw->renderer, GUI_MB_ICON_INFO);
    ASSERT_NE(t, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(t, &mode);
    // Blending lets the dialog's background show through where the icon is transparent.
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    // The caller owns a texture it gets from createMessageBoxIcon and has to free it.
    SDL_DestroyTexture(t);
}
