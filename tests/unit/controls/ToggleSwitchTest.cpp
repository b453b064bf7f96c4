// A new widget written against the toolkit as a program would: a toggle
// switch with a label, built on the button's toggle behaviour, drawn from the
// theme's colours and the style's helpers, and told to the program by its
// onToggled callback.
#include "ControlsFixture.h"
#include "controls/GuiButton.h"

namespace {

// Takes its click handling and its on/off state from GuiButton: with the toggle flag, mIsPressed
// is the state of the switch. What it adds is the geometry and the drawing.
class ToggleSwitch : public GuiButton {
public:
    static constexpr int kTrackW = 36, kTrackH = 18, kGap = 8;

    ToggleSwitch(int id, int x, int y, int w, int h, const std::string& label)
        : GuiButton(nullptr, id, x, y, w, h, GuiPalette::kWindowBackground, label, GuiDefaultFont,
                    GUI_BUTTON_FLAG_TOGGLE)
    {
    }
    const char* className() const override { return "ToggleSwitch"; }
    bool wantsRenderCache() const override { return false; }
    SDL_Rect drawnBounds() const override { return rect(); }
    // Centred in the height: a switch 24 high has its track 3 pixels down.
    SDL_Rect track() const { return SDL_Rect{mX, mY + (mHeight - kTrackH) / 2, kTrackW, kTrackH}; }
    SDL_Rect knob() const
    {
        const SDL_Rect t = track();
        // A square as high as the track, at its left end when off and its right end when on, which
        // is 36 - 18 = 18 pixels further.
        return SDL_Rect{mIsPressed ? t.x + t.w - t.h : t.x, t.y, t.h, t.h};
    }
    void render(SDL_Renderer* r) override
    {
        GuiFillRect(r, rect(), mColor);
        GuiDrawFramedRect(r, track(), mIsPressed ? GuiPalette::kTextSelection : GuiPalette::kFieldBackground,
                          GuiPalette::kFrame);
        GuiDrawButtonFrame(r, knob(), false, GuiPalette::kButtonFace);
        const int x = mX + kTrackW + kGap;
        // The callback is given the text's size and returns its position. Only the height matters
        // here, since the label starts at a fixed x after the track and the gap.
        GuiDrawText(r, mFont, mLabel, GuiPalette::kText, [this, x](int, int th) {
            return SDL_Point{x, mY + (mHeight - th) / 2};
        });
    }
};

class ToggleSwitchTest : public ControlsTest {};

TEST_F(ToggleSwitchTest, AClickFlipsItAndTellsTheProgramAndTheKnobMoves)
{
    auto* toggle = add(new ToggleSwitch(30, 20, 30, 160, 24, "Wi-Fi"));
    std::vector<bool> states;
    toggle->onToggled([&](GuiButton*, bool on) { states.push_back(on); });
    frame();
    const SDL_Rect off = toggle->knob();
    click(toggle->track().x + 5, toggle->track().y + 5);
    frame();
    EXPECT_EQ(states, std::vector<bool>{true});
    EXPECT_GT(toggle->knob().x, off.x);
    // The knob has moved from x = 20 to 38, so this point, 4 pixels inside its old place, now
    // shows the bare track in the "on" colour.
    const SDL_Color on = pixel(off.x + 4, off.y + 4), want = GuiResolveColor(GuiPalette::kTextSelection);
    EXPECT_EQ((std::vector<int>{on.r, on.g, on.b}), (std::vector<int>{want.r, want.g, want.b}));
    std::string value;
    ASSERT_TRUE(toggle->getValueText(value));
    click(toggle->track().x + 5, toggle->track().y + 5);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

}  // namespace
