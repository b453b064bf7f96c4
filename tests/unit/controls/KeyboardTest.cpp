/*
 * Sends key events to focused controls and checks the values, pressed states and commands that
 * follow. The helpers up() and tap() add key releases to the fixture's key(), because a button
 * treats the press and the release of Space differently. Check box and slider run through tables
 * of KeyCase; the spin box and the buttons have tests of their own, in which each key builds on
 * the state left by the one before. Focus has to be set before a key is sent, and the last tests
 * cover mnemonics and the drawn focus cue.
 */
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/GuiButton.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiSlider.h"
#include "controls/GuiSpinBox.h"
#include "core/GuiWindow.h"

namespace {

const SDL_Color kGrey{192, 192, 192, 255};

class KeyboardTest : public ControlsTest {
protected:
    void up(SDL_Keycode k) { send(makeKey(aw->id, SDL_KEYUP, k)); }
    void tap(SDL_Keycode k)
    {
        key(k);
        up(k);
    }
};

// One key on a focused control: the value text before and after, and the commands sent.
struct KeyCase {
    const char* what;
    SDL_Keycode key;
    Uint16 mod;
    const char* before;
    const char* after;
    int commands;
};
// Lets GoogleTest name a failing case by its description instead of printing its raw bytes.
std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.what; }

class CheckBoxKeys : public KeyboardTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CheckBoxKeys, ToggleOnlyWithPlainSpace)
{
    const KeyCase& c = GetParam();
    auto* box = add(new GuiCheckBox(nullptr, 3, 10, 10, 120, 20, kGrey, "Box", GuiDefaultFont, 0));
    // The starting state is set as text, "1" for checked and "0" for unchecked, and is read back
    // in the same form.
    box->setValueText(c.before);
    root->setFocus(box);
    // Press and release are both sent, so a toggle at either moment is seen, and a toggle at both
    // would cancel itself and fail.
    tap(c.key == SDLK_UNKNOWN ? SDLK_SPACE : c.key);
    std::string value;
    box->getValueText(value);
    EXPECT_EQ(value, c.after);
}

INSTANTIATE_TEST_SUITE_P(Keys, CheckBoxKeys,
                         ::testing::Values(KeyCase{"space on", SDLK_SPACE, 0, "0", "1", 0},
                                           KeyCase{"space off", SDLK_SPACE, 0, "1", "0", 0},
                                           KeyCase{"return leaves it", SDLK_RETURN, 0, "0", "0", 0},
                                           KeyCase{"letter leaves it", SDLK_x, 0, "1", "1", 0}));

class SliderKeys : public KeyboardTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SliderKeys, StepAndReport)
{
    const KeyCase& c = GetParam();
    auto* slider = add(new GuiSlider(nullptr, 5, 10, 10, 200, 20, kGrey, kGrey, kGrey, 0, 100, 0,
                                     GUI_SLIDER_HORIZONTAL));
    ASSERT_TRUE(slider->setValueText(c.before));
    // setValueText() sends a command itself, so the list is emptied to count those caused by the
    // key alone.
    engine->commands.clear();
    root->setFocus(slider);
    key(c.key, c.mod);
    std::string value;
    slider->getValueText(value);
    EXPECT_EQ(value, c.after);
    EXPECT_EQ(commandCount(GUI_CMD_SLIDER_CHANGED), c.commands);
}

// Over the range 0 ... 100 an arrow moves by 1 and a page key by 10. Down and Right raise the
// value, Up and Left lower it, even though this slider is horizontal. A key that leaves the value
// where it was, such as Left at 0, sends no command.
INSTANTIATE_TEST_SUITE_P(
    Keys, SliderKeys,
    ::testing::Values(KeyCase{"right", SDLK_RIGHT, 0, "50", "51", 1}, KeyCase{"left", SDLK_LEFT, 0, "50", "49", 1},
                      KeyCase{"down", SDLK_DOWN, 0, "50", "51", 1}, KeyCase{"up", SDLK_UP, 0, "50", "49", 1},
                      KeyCase{"page down", SDLK_PAGEDOWN, 0, "50", "60", 1},
                      KeyCase{"page up", SDLK_PAGEUP, 0, "50", "40", 1}, KeyCase{"home", SDLK_HOME, 0, "50", "0", 1},
                      KeyCase{"end", SDLK_END, 0, "50", "100", 1},
                      KeyCase{"left at the minimum", SDLK_LEFT, 0, "0", "0", 0},
                      KeyCase{"ctrl right is not its own", SDLK_RIGHT, KMOD_LCTRL, "50", "50", 0}));

TEST_F(KeyboardTest, SpinBoxStepsWithUpAndDown)
{
    // The range is 0 ... 10, the start 5 and the step 2. The third Up would give 11 and is clamped
    // to 10, and the following Down goes from there to 8. Left is not a key of the spin box. The
    // order of the steps matters, since they share one control.
    auto* spin = add(new GuiSpinBox(nullptr, 6, 10, 10, 100, 24, kGrey, kGrey, kGrey, GuiDefaultFont, 0, 10, 5, 2));
    root->setFocus(spin);
    const struct {
        SDL_Keycode key;
        double after;
    } steps[] = {{SDLK_UP, 7}, {SDLK_UP, 9}, {SDLK_UP, 10}, {SDLK_DOWN, 8}, {SDLK_LEFT, 8}};
    for (const auto& s : steps) {
        key(s.key);
        EXPECT_EQ(spin->getValue(), s.after) << SDL_GetKeyName(s.key);
    }
    EXPECT_TRUE(engine->commands.empty()) << "a spin box sends no command";
}

TEST_F(KeyboardTest, SpaceOnAButtonClicksWhenLetGoAndReturnClicksAtOnce)
{
    auto* b = add(new GuiButton(nullptr, 17, 20, 30, 100, 25, kGrey, "OK", GuiDefaultFont, 0));
    root->setFocus(b);
    // Space only presses the button; the command waits for the release. Return sends its command
    // on the press, so no release follows it here.
    key(SDLK_SPACE);
    EXPECT_TRUE(b->mIsPressed);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 0);
    up(SDLK_SPACE);
    EXPECT_FALSE(b->mIsPressed);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 1);
    key(SDLK_RETURN);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 2);
    // Focus gone while Space is held: no click.
    key(SDLK_SPACE);
    // Losing the focus must also end the press, or the button would stay down with nobody left to
    // release it.
    root->setFocus(nullptr);
    up(SDLK_SPACE);
    EXPECT_FALSE(b->mIsPressed);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 2);
}

TEST_F(KeyboardTest, AnAutoRepeatButtonRepeatsWhileSpaceIsHeld)
{
    auto* b = add(new GuiButton(nullptr, 18, 20, 30, 100, 25, kGrey, "+", GuiDefaultFont, GUI_BUTTON_FLAG_AUTOREPEAT));
    root->setFocus(b);
    key(SDLK_SPACE);
    // The ticks are passed in and counted from the press, so the test needs no waiting. The two
    // times lie just past the first delay and one interval after that, which makes two repeats.
    const Uint32 start = b->mPressStartTicks;
    b->update(start + b->mRepeatDelay + 1);
    b->update(start + b->mRepeatDelay + b->mRepeatInterval + 2);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 2);
    up(SDLK_SPACE);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 2) << "the repeats were the clicks";
}

TEST_F(KeyboardTest, AMnemonicPressesItsButtonFromAnywhereInTheWindow)
{
    // The letter after the ampersand is the mnemonic: j for the first button and n for the second.
    // It works without Alt as well as with it while a button has the focus, and it moves the focus
    // to the button it presses.
    auto* yes = add(new GuiButton(nullptr, 21, 20, 30, 100, 25, kGrey, "&Ja", GuiDefaultFont, 0));
    auto* no = add(new GuiButton(nullptr, 22, 130, 30, 100, 25, kGrey, "&Nein", GuiDefaultFont, 0));
    root->setFocus(yes);
    key(SDLK_n);
    EXPECT_EQ(root->mFocused, no);
    ASSERT_EQ(commandCount(GUI_CMD_BUTTON), 1);
    EXPECT_EQ(engine->commands.back().cmd.source_id, 22);
    key(SDLK_j, KMOD_LALT);
    EXPECT_EQ(engine->commands.back().cmd.source_id, 21);
    // No caption marks q, so the count stays at two.
    key(SDLK_q);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 2);
}

// The cue shows after a key only: a window used with the mouse alone keeps its pixels.
TEST_F(KeyboardTest, FocusCueIsDrawnOnlyAfterKeyboardUse)
{
    // The captions are empty so that no text can cover the probed pixel at (4, 4), where the cue
    // is drawn.
    auto* b = add(new GuiButton(nullptr, 17, 20, 30, 100, 25, kGrey, "", GuiDefaultFont, 0));
    auto* other = add(new GuiButton(nullptr, 18, 20, 80, 100, 25, kGrey, "", GuiDefaultFont, 0));
    click(b->mX + 50, b->mY + 12);
    ASSERT_EQ(root->mFocused, b);
    drawOn(b, kGrey);
    // Taken after a click has given the button the focus: it is focused, yet no cue may show.
    const std::vector<Uint32> mouseOnly = block(b->mX, b->mY, b->mWidth, b->mHeight);
    EXPECT_RGB(at(b->mX + 4, b->mY + 4), 192, 192, 192);
    key(SDLK_LSHIFT);  // a modifier alone is no keyboard use
    EXPECT_FALSE(root->focusCueShown());
    // Tab moves on to the second button and Shift+Tab back to the first, so the button is compared
    // in the same focused state as before, now after keyboard use.
    key(SDLK_TAB);
    ASSERT_EQ(root->mFocused, other);
    key(SDLK_TAB, KMOD_LSHIFT);
    ASSERT_EQ(root->mFocused, b);
    drawOn(b, kGrey);
    EXPECT_RGB(at(b->mX + 4, b->mY + 4), 0, 0, 0);
    EXPECT_NE(block(b->mX, b->mY, b->mWidth, b->mHeight), mouseOnly);
    drawOn(other, kGrey);
    EXPECT_RGB(at(other->mX + 4, other->mY + 4), 192, 192, 192) << "only the focused control";
}

}  // namespace
