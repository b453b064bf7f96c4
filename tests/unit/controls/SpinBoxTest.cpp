/*
 * Drives a GuiSpinBox through its buttons, its hold-to-repeat timer, its step and its text, and
 * checks both the stored value and the drawn pixels. The fixture builds each box at one fixed
 * place, so the tests can use literal window coordinates for presses and pixel reads. Repeats are
 * tested by passing computed tick counts to update, counted from the ticks stored at the press, so
 * no test has to wait for the clock.
 */
#include <cmath>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/GuiSpinBox.h"

namespace {

const SDL_Color kWhite{255, 255, 255, 255};
const SDL_Color kBlack{0, 0, 0, 255};

std::vector<int> corners(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

class SpinBoxTest : public ControlsTest {
protected:
    // 60 x 24 at (50, 40): buttons 20 wide, up (90, 40, 20, 12), down (90, 52, 20, 12).
    GuiSpinBox* spin(double min, double max, double value, double step, TTF_Font* font = nullptr)
    {
        return add(new GuiSpinBox(nullptr, 3001, 50, 40, 60, 24, kWhite, kBlack, kBlack, font, min, max, value, step));
    }
    // Holds the up button from `start` and lets the frames run for `ms`.
    void holdUp(GuiSpinBox* s, Uint32 ms)
    {
        // The press itself makes the first step, before any frame has run.
        press(95, 45);
        const Uint32 start = s->mPressStartTicks;
        // Frames come every 10 ms, so holdUp(s, 399) ends with the frame at 390 and stays short of
        // the 400 ms delay.
        for (Uint32 t = 0; t <= ms; t += 10)
            s->update(start + t);
    }
};

TEST_F(SpinBoxTest, LayoutOfButtonsAndText)
{
    GuiSpinBox* s = spin(0, 100, 42, 1);
    EXPECT_EQ(s->mButtonWidth, 20);
    EXPECT_EQ(corners(s->mUpRect), corners({90, 40, 20, 12}));
    EXPECT_EQ(corners(s->mDownRect), corners({90, 52, 20, 12}));
    // The text area starts 4 pixels in from the left and ends 4 before the buttons: 54 + 32 = 86,
    // and the buttons begin at 90.
    EXPECT_EQ(corners(s->mTextRect), corners({54, 42, 32, 20}));
    s->resize(renderer, 30, 24);
    s->refreshLayout();
    EXPECT_EQ(s->mButtonWidth, 16) << "never narrower than 16";
}

TEST_F(SpinBoxTest, StepRules)
{
    EXPECT_EQ(spin(0, 10, 0, 0)->getStep(), 1);
    EXPECT_EQ(spin(0, 10, 0, -2)->getStep(), 1);
    GuiSpinBox* s = spin(0, 10, 0, 0.5);
    // setStep keeps the step it has when given a bad one; the constructor has no earlier step and
    // falls back to 1.
    for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL})
        s->setStep(bad);
    EXPECT_EQ(s->getStep(), 0.5);
    s->increment();
    s->increment();
    EXPECT_EQ(s->getValue(), 1);
    s->decrement();
    EXPECT_EQ(s->getValue(), 0.5);
}

TEST_F(SpinBoxTest, ClicksStepAndStopAtTheEnds)
{
    GuiSpinBox* s = spin(0, 2, 1, 1);
    click(95, 45);  // up
    EXPECT_EQ(s->getValue(), 2);
    click(95, 45);
    EXPECT_EQ(s->getValue(), 2);
    click(90, 52);  // the down button's top-left corner belongs to it
    EXPECT_EQ(s->getValue(), 1);
    click(60, 50);  // the text area
    EXPECT_EQ(s->getValue(), 1);
    EXPECT_FALSE(s->mUpPressed || s->mDownPressed);
    EXPECT_EQ(commandCount(GUI_CMD_SLIDER_CHANGED) + commandCount(GUI_CMD_BUTTON), 0) << "sends no command";
}

TEST_F(SpinBoxTest, HoldingRepeatsAfterTheDelay)
{
    GuiSpinBox* s = spin(0, 10, 0, 1);
    holdUp(s, 399);
    EXPECT_EQ(s->getValue(), 1) << "one step at the press only";
    // The first repeat is due 400 ms after the press and the next one 60 ms later, so the value is
    // 2 at 400, still 2 at 459 and 3 at 460.
    s->update(s->mPressStartTicks + 400);
    EXPECT_EQ(s->getValue(), 2);
    s->update(s->mPressStartTicks + 459);
    EXPECT_EQ(s->getValue(), 2);
    s->update(s->mPressStartTicks + 460);
    EXPECT_EQ(s->getValue(), 3);
    release(95, 45);
    s->update(s->mPressStartTicks + 5000);
    EXPECT_EQ(s->getValue(), 3) << "released: no more steps";
}

TEST_F(SpinBoxTest, HoldingUpFromZeroReachesTheMaximumAndStays)
{
    GuiSpinBox* s = spin(0, 10, 0, 1);
    holdUp(s, 400 + 8 * 60);  // press, then 9 repeats
    EXPECT_EQ(s->getValue(), 10);
    // A second press without a release: neither the press nor its repeats pass the maximum, and
    // reaching it does not end the hold.
    holdUp(s, 2000);
    EXPECT_EQ(s->getValue(), 10);
    EXPECT_TRUE(s->mUpPressed);
}

TEST_F(SpinBoxTest, ShowsTwoDecimalsForAFractionalStep)
{
    GuiSpinBox* frac = spin(0, 10, 2.5, 0.5, GuiDefaultFont);
    std::string text;
    // The value text is the plain number, 2.5, while the box draws the same value with two
    // decimals.
    ASSERT_TRUE(frac->getValueText(text));
    EXPECT_EQ(text, "2.5");
    drawOn(frac, kWhite);
    const std::vector<Uint32> shown = block(54, 42, 32, 20);

    // The same box drawn without its font, with "2.50" copied in by hand.
    frac->setFont(nullptr);
    drawOn(frac, kWhite);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(GuiDefaultFont, "2.50", kBlack);
    ASSERT_NE(surf, nullptr);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surf);
    // Right-aligned in the text area and centred in its height, as the box places its own text.
    // The size is read from surf, so this must come before surf is freed.
    SDL_Rect dst{54 + 32 - surf->w, 42 + (20 - surf->h) / 2, surf->w, surf->h};
    SDL_RenderCopy(renderer, tex, nullptr, &dst);
    SDL_DestroyTexture(tex);
    SDL_FreeSurface(surf);
    EXPECT_EQ(block(54, 42, 32, 20), shown);
}

// The shown value is kept as drawn text between frames: a new value shows
// itself, as a box made with it shows it.
TEST_F(SpinBoxTest, ANewValueIsShownNotTheKeptOne)
{
    GuiSpinBox* stepped = spin(0, 10, 2.5, 0.5, GuiDefaultFont);
    // This first draw makes the box keep the drawn text of 2.5; without it the next draw would
    // have nothing outdated to show.
    drawOn(stepped, kWhite);
    ASSERT_TRUE(stepped->setValueText("7.5"));
    drawOn(stepped, kWhite);
    const std::vector<Uint32> shown = block(54, 42, 32, 20);
    drawOn(spin(0, 10, 7.5, 0.5, GuiDefaultFont), kWhite);
    EXPECT_EQ(block(54, 42, 32, 20), shown);
}

TEST_F(SpinBoxTest, HeldButtonIsShaded)
{
    GuiSpinBox* s = spin(0, 10, 5, 1);
    press(95, 58);
    drawOn(s, kWhite);
    EXPECT_RGB(at(100, 60), 180, 180, 180) << "held down button";
    EXPECT_RGB(at(100, 45), 255, 255, 255) << "up button";
    // With x = 50, w = 60 and 20 pixel buttons this is 50 + 60 - 1 - 20 = 89, the column just left
    // of them.
    EXPECT_RGB(at(89, 50), 0, 0, 0) << "separator at x + w - 1 - bw";
    EXPECT_RGB(at(100, 52), 0, 0, 0) << "line between the buttons";
    release(95, 58);
    drawOn(s, kWhite);
    EXPECT_RGB(at(100, 60), 255, 255, 255);
}

}  // namespace
