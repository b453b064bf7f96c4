/*
 * Checks the callback lists that controls offer to a program, first GuiCallbacks alone and then
 * through a button, a check box and a slider. A list holds one assigned callback and a series of
 * added ones, and call() runs the assigned one before the others. The control tests use the mouse
 * and compare the callbacks with the commands sent or with the new state.
 */
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/GuiButton.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiSlider.h"
#include "core/GuiCallbacks.h"

namespace {

const SDL_Color kGrey{192, 192, 192, 255};

class CallbacksTest : public ControlsTest {};

TEST(GuiCallbacksTest, TheAssignedOneComesFirstThenTheAddedInOrder)
{
    GuiCallbacks<int> callbacks;
    std::vector<std::string> log;
    EXPECT_FALSE(callbacks);
    // Calling the list with a function adds it, as push_back() does. This one is added before the
    // assignment below, yet runs after the assigned one.
    callbacks([&](int v) { log.push_back("a" + std::to_string(v)); });
    callbacks = [&](int v) { log.push_back("set" + std::to_string(v)); };
    callbacks.push_back([&](int v) { log.push_back("b" + std::to_string(v)); });
    EXPECT_TRUE(callbacks);
    callbacks.call(1);
    EXPECT_EQ(log, (std::vector<std::string>{"set1", "a1", "b1"}));

    // Assigning again replaces only the assigned one; null removes it.
    callbacks = nullptr;
    log.clear();
    callbacks.call(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
}

TEST(GuiCallbacksTest, OneAddedWhileCallingWaitsForTheNextCall)
{
    GuiCallbacks<> callbacks;
    int first = 0, later = 0;
    callbacks([&] {
        // Adds the second callback during the first call only, so the second call runs it once and
        // later ends at 1.
        if (first++ == 0)
            callbacks([&] { ++later; });
    });
    callbacks.call();
    EXPECT_EQ(later, 0);
    callbacks.call();
    EXPECT_EQ(later, 1);
}

TEST_F(CallbacksTest, AClickCallsTheButtonsCallbackBesideItsCommand)
{
    auto* button = add(new GuiButton(nullptr, 17, 20, 30, 100, 25, kGrey, "OK", GuiDefaultFont, 0));
    std::vector<GuiButton*> clicked;
    button->onClick([&](GuiButton* b) { clicked.push_back(b); });
    click(70, 42);
    EXPECT_EQ(clicked, (std::vector<GuiButton*>{button}));
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 1);

    click(200, 150);  // beside it: nothing
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(CallbacksTest, ACheckBoxCallsItsToggledCallbacksWithTheNewState)
{
    auto* check = add(new GuiCheckBox(nullptr, 18, 20, 30, 120, 20, kGrey, "Check", GuiDefaultFont, 0));
    std::vector<bool> states;
    check->onToggled([&](GuiButton*, bool on) { states.push_back(on); });
    // The first click switches the box on and the second off, and each reports the state after the
    // change.
    click(30, 40);
    click(30, 40);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(CallbacksTest, DraggingASliderCallsItsChangedCallback)
{
    auto* slider =
        add(new GuiSlider(nullptr, 19, 20, 30, 200, 20, kGrey, kGrey, kGrey, 0, 100, 0, GUI_SLIDER_HORIZONTAL));
    std::vector<double> values;
    slider->onChanged([&](GuiSlider* s) { values.push_back(s->getValue()); });
    press(25, 40);
    moveTo(120, 40);
    release(120, 40);
    ASSERT_FALSE(values.empty());
    // Only the direction is checked, as the exact value depends on how the slider maps positions
    // to its range.
    EXPECT_GT(values.back(), 0.0);
    // How many changes a drag makes is left open, but each one must give both a callback and a
    // command.
    EXPECT_EQ(commandCount(GUI_CMD_SLIDER_CHANGED), (int)values.size());
}

}  // namespace
