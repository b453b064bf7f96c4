/*
 * Runs one set of tests over the gauge, the slider and the spin box through the GuiValueRange they
 * share: range rules, clamping, value text and redrawing. A factory for each control puts it into
 * the root window before each test, in the same starting state, so the expected numbers are the
 * same for all three. The last test builds controls directly, to check what their constructors do
 * with bad ranges and values.
 */
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "ControlsFixture.h"
#include "controls/GuiGauge.h"
#include "controls/GuiSlider.h"
#include "controls/GuiSpinBox.h"

namespace {

const SDL_Color kGrey{200, 200, 200, 255};
const SDL_Color kGreen{80, 180, 80, 255};
const SDL_Color kBlack{0, 0, 0, 255};
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The three value controls, each built with the range 0 ... 10 and value 4.
struct Kind {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<GuiValueRange*(GuiWindow*)> make;
};
std::ostream& operator<<(std::ostream& os, const Kind& k) { return os << k.name; }

GuiValueRange* makeGauge(GuiWindow* root)
{
    auto* g = root->add(new GuiGauge(nullptr, -1, 10, 10, 100, 20, kGrey, kGreen, kBlack, nullptr,
                                     GUI_GAUGE_HORIZONTAL));
    // The range is set before the value, because setValue clamps to the range in force.
    g->setRange(0, 10);
    g->setValue(4);
    return g;
}
GuiValueRange* makeSlider(GuiWindow* root)
{
    return root->add(new GuiSlider(nullptr, 7, 10, 10, 100, 24, kGrey, kGrey, kGreen, 0, 10, 4,
                                   GUI_SLIDER_HORIZONTAL));
}
GuiValueRange* makeSpin(GuiWindow* root)
{
    return root->add(new GuiSpinBox(nullptr, -1, 10, 10, 60, 24, kGrey, kBlack, kBlack, nullptr, 0, 10, 4, 1));
}

class ValueRangeTest : public ControlsTest, public ::testing::WithParamInterface<Kind> {
protected:
    GuiValueRange* control = nullptr;
    void SetUp() override
    {
        ControlsTest::SetUp();
        control = GetParam().make(root);
    }
    // Looks at the real object behind the GuiValueRange pointer. The tests use the result
    // unchecked, so each control made here must also be a GuiObject.
    GuiObject* widget() { return dynamic_cast<GuiObject*>(control); }
    void expectRange(double min, double max, double value)
    {
        EXPECT_EQ(control->mMinValue, min);
        EXPECT_EQ(control->mMaxValue, max);
        EXPECT_EQ(control->getValue(), value);
    }
};

TEST_P(ValueRangeTest, AnEmptyRangeGrowsByOne)
{
    control->setRange(5, 5);
    expectRange(5, 6, 5);
    control->setRange(9, 2);
    expectRange(9, 10, 9);
    // Near 1e17 neighbouring doubles are 16 apart, so 1e17 + 1 rounds back to 1e17 and the maximum
    // must grow by more than 1.
    for (double big : {1e17, -1e300, 1e300}) {  // where adding 1 changes nothing
        control->setRange(big, big);
        EXPECT_EQ(control->mMinValue, big);
        EXPECT_GT(control->mMaxValue, control->mMinValue) << big;
    }
}

TEST_P(ValueRangeTest, NonFiniteBoundsAreIgnored)
{
    // Two rows have finite bounds and are still refused: from -1e308 to 1e308 the span overflows
    // to infinity, and above DBL_MAX there is no finite number for an empty range to grow to.
    const double bad[][2] = {{0, kInf}, {-kInf, 10}, {kNaN, 3}, {2, kNaN}, {-1e308, 1e308},
                              {5, -kInf}, {kInf, 5}, {kNaN, kNaN}, {DBL_MAX, DBL_MAX}};
    for (const auto& r : bad) {
        control->setRange(r[0], r[1]);
        expectRange(0, 10, 4);
    }
}

TEST_P(ValueRangeTest, ValuesAreClampedAndNaNIgnored)
{
    // The rows run in order on one control: NaN expects 0 because the row before it left the value
    // at 0.
    const double cases[][2] = {{-3, 0}, {11, 10}, {kInf, 10}, {-kInf, 0}, {kNaN, 0}, {2.5, 2.5}};
    for (const auto& c : cases) {
        control->setValue(c[0]);
        EXPECT_EQ(control->getValue(), c[1]) << "setValue(" << c[0] << ")";
    }
    // The value is still 2.5 from the last row, so the new range lifts it to its minimum, 3.
    control->setRange(3, 5);
    expectRange(3, 5, 3);
}

TEST_P(ValueRangeTest, ValueTextIsTheNumber)
{
    std::string text;
    control->setValue(2.5);
    ASSERT_TRUE(widget()->getValueText(text));
    EXPECT_EQ(text, "2.5");
    EXPECT_TRUE(widget()->setValueText("7"));
    EXPECT_EQ(control->getValue(), 7);
    // The whole text must be a number: "2,5" is not read as 2, and a space at the end is refused
    // too.
    for (const char* bad : {"", "abc", "2,5", "3 "})
        EXPECT_FALSE(widget()->setValueText(bad)) << "'" << bad << "'";
    EXPECT_EQ(control->getValue(), 7);
    // A number outside the range is accepted and clamped, unlike text that is no number.
    EXPECT_TRUE(widget()->setValueText("99"));
    EXPECT_EQ(control->getValue(), 10);
}

TEST_P(ValueRangeTest, UsesTheRenderCacheAndRedrawsOnChange)
{
    EXPECT_TRUE(widget()->wantsRenderCache());
    // Cleared by hand, so that the flag found set below can only come from setValue.
    widget()->mCacheDirty = false;
    control->setValue(6);
    EXPECT_TRUE(widget()->mCacheDirty);
}

INSTANTIATE_TEST_SUITE_P(Controls, ValueRangeTest,
                         ::testing::Values(Kind{"gauge", makeGauge}, Kind{"slider", makeSlider},
                                           Kind{"spin", makeSpin}),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST(ValueRangeConstruction, ANonFiniteRangeKeepsTheDefault)
{
    // One bad bound rejects the pair: the maximum stays at its default 100 although the 10 given
    // is valid.
    GuiSpinBox spin(nullptr, -1, 0, 0, 60, 24, kGrey, kBlack, kBlack, nullptr, kNaN, 10, 4, 1);
    EXPECT_EQ(spin.mMinValue, 0);
    EXPECT_EQ(spin.mMaxValue, 100);
    EXPECT_EQ(spin.getValue(), 4);
    // The constructor widens an empty range as setRange does, from 5 ... 5 to 5 ... 6.
    GuiSlider slider(nullptr, -1, 0, 0, 100, 24, kGrey, kGrey, kGreen, 5, 5, kNaN, GUI_SLIDER_HORIZONTAL);
    EXPECT_EQ(slider.mMaxValue, 6);
    EXPECT_EQ(slider.getValue(), 5) << "a NaN value starts at the minimum";
}

}  // namespace
