/*
 * Drives a slider with the mouse and with text, and checks its value, its commands and its
 * drawing. A press moves the knob to the pointer and starts a drag, movement then changes the
 * value even outside the slider, and the command goes out once when the drag ends. Positions
 * follow from the knob's size of 20: its centre can come no closer than 10 pixels to either end.
 */
#include <string>

#include "ControlsFixture.h"
#include "controls/GuiSlider.h"

namespace {

const SDL_Color kGrey{200, 200, 200, 255};
const SDL_Color kTrack{150, 150, 150, 255};
const SDL_Color kGreen{80, 180, 80, 255};

class SliderTest : public ControlsTest {
protected:
    // 180 x 24 at (10, 20): knob 20, track of the knob centre 10 ... 170 from the left.
    GuiSlider* slider(GuiSliderOrientation o = GUI_SLIDER_HORIZONTAL, double value = 25)
    {
        // A vertical slider is 24 x 150 instead of 180 x 24, so its knob centre travels 130 pixels
        // and not 160.
        const bool v = o == GUI_SLIDER_VERTICAL;
        return add(new GuiSlider(nullptr, 2001, 10, 20, v ? 24 : 180, v ? 150 : 24, kGrey, kTrack, kGreen, 0, 100,
                                 value, o));
    }
};

TEST_F(SliderTest, DragPastTheEndGivesTheMaximumAndOneCommandAtRelease)
{
    GuiSlider* s = slider();
    // A press at the left edge is clamped to the start of the track, which takes the value from 25
    // to 0. At x = 100 the pointer is 90 from the edge, and (90 - 10) / 160 gives 50.
    press(10, 32);
    EXPECT_TRUE(s->mDragging);
    EXPECT_EQ(s->getValue(), 0) << "the left end is the minimum";
    moveTo(100, 32);
    EXPECT_EQ(s->getValue(), 50);
    moveTo(400, 90);  // far beyond the right end, captured
    EXPECT_EQ(s->getValue(), 100);
    EXPECT_EQ(commandCount(GUI_CMD_SLIDER_CHANGED), 0) << "no command during the drag";
    release(400, 90);
    EXPECT_FALSE(s->mDragging);
    ASSERT_EQ(commandCount(GUI_CMD_SLIDER_CHANGED), 1);
    const GuiEvent& e = engine->commands.back();
    EXPECT_EQ(e.cmd.source_id, 2001);
    EXPECT_EQ(e.cmd.param, -1);
    EXPECT_EQ(e.cmd.source, s);
    moveTo(10, 32);
    EXPECT_EQ(s->getValue(), 100) << "motion after the drag changes nothing";
}

TEST_F(SliderTest, VerticalMinimumIsAtTheTop)
{
    GuiSlider* s = slider(GUI_SLIDER_VERTICAL);
    press(20, 20 + 10);  // knob 20: track of the centre from y + 10 to y + 140
    EXPECT_EQ(s->getValue(), 0);
    // 75 pixels down is (75 - 10) / 130, exactly half. The next move goes above the slider and is
    // clamped to the minimum.
    moveTo(20, 20 + 75);
    EXPECT_EQ(s->getValue(), 50);
    moveTo(20, 0);
    EXPECT_EQ(s->getValue(), 0);
    release(20, 0);
    EXPECT_EQ(commandCount(GUI_CMD_SLIDER_CHANGED), 1);
}

TEST_F(SliderTest, SetValueTextSendsTheCommandOnlyForNumbers)
{
    GuiSlider* s = slider();
    s->setRange(0, 10);
    // A number set as text reports itself like a finished drag, with param -1. Text that is no
    // number is refused and changes neither the value nor the command count.
    EXPECT_TRUE(s->setValueText("3.5"));
    EXPECT_EQ(s->getValue(), 3.5);
    ASSERT_EQ(commandCount(GUI_CMD_SLIDER_CHANGED), 1);
    EXPECT_EQ(engine->commands.back().cmd.param, -1);
    EXPECT_FALSE(s->setValueText("drei"));
    EXPECT_EQ(s->getValue(), 3.5);
    EXPECT_EQ(commandCount(GUI_CMD_SLIDER_CHANGED), 1);
}

TEST_F(SliderTest, CancelledCaptureEndsTheDrag)
{
    GuiSlider* s = slider();
    press(100, 32);
    moveTo(150, 32);
    // (140 - 10) / 160 gives 81.25. Taken as a pointer position, (-1, -1) would have pulled the
    // value down to 0.
    const double value = s->getValue();
    root->cancelMouseCapture();
    EXPECT_FALSE(s->mDragging);
    EXPECT_EQ(s->getValue(), value) << "the release at (-1, -1) does not move the knob";
    EXPECT_EQ(commandCount(GUI_CMD_SLIDER_CHANGED), 1);
}

TEST_F(SliderTest, DrawsTrackKnobAndOutline)
{
    // The knob's centre lies near x = 100, where a pointer also means 50. Vertically the knob of
    // 20 is centred in the height of 24, which leaves 2 rows above and below it.
    GuiSlider* s = slider(GUI_SLIDER_HORIZONTAL, 50);
    drawOn(s, SDL_Color{0, 0, 255, 255});
    // Travel 180 - 20 - 2 = 158: knob at x = 10 + 1 + 79 = 90 ... 109, y = 22 ... 41.
    EXPECT_RGB(at(10, 20), 0, 0, 0) << "outline";
    EXPECT_RGB(at(20, 21), 200, 200, 200) << "background";
    EXPECT_RGB(at(20, 29), 150, 150, 150) << "track from y + 12 - 3";
    EXPECT_RGB(at(20, 28), 200, 200, 200);
    EXPECT_RGB(at(90, 22), 80, 180, 80) << "knob's top-left";
    EXPECT_RGB(at(109, 41), 80, 180, 80) << "knob's bottom-right";
    EXPECT_RGB(at(89, 32), 150, 150, 150);
    EXPECT_RGB(at(110, 32), 150, 150, 150);
}

}  // namespace
