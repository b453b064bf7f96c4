#include "controls/GuiValueRange.h"

#include <cmath>

#include "core/GuiObject.h"

namespace {
// min < max: an empty or reversed range becomes min ... min + 1, or min and
// the next number up where 1 is lost in rounding (1e17 + 1 == 1e17).
void orderRange(double min, double& max)
{
    if (min < max)
        return;
    max = min + 1;
    if (max <= min)
        max = std::nextafter(min, HUGE_VAL);
}

bool finiteRange(double min, double max) { return std::isfinite(min) && std::isfinite(max) && std::isfinite(max - min); }
}  // namespace

GuiValueRange::GuiValueRange(double min, double max, double value) : mMinValue(0), mMaxValue(100), mValue(0)
{
    // A non-finite range keeps 0 ... 100 instead of poisoning every later value.
    if (finiteRange(min, max)) {
        orderRange(min, max);
        if (finiteRange(min, max)) {
            mMinValue = min;
            mMaxValue = max;
        }
    }
    if (!std::isnan(value))
        mValue = clamp(value, mMinValue, mMaxValue);
    else
        mValue = mMinValue;
}

double GuiValueRange::clamp(double v, double lo, double hi)
{
    if (lo > v)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

void GuiValueRange::setRange(double min, double max)
{
    // Finite first: ordering 5 .. -inf would make 5 .. 6 out of it.
    if (!finiteRange(min, max))
        return;
    orderRange(min, max);
    if (!finiteRange(min, max))
        return;
    mMinValue = min;
    mMaxValue = max;
    mValue = clamp(mValue, mMinValue, mMaxValue);
    valueRangeChanged();
}

void GuiValueRange::setValue(double v)
{
    if (std::isnan(v))
        return;
    mValue = clamp(v, mMinValue, mMaxValue);
    valueRangeChanged();
}

void GuiValueRange::setFraction(double f)
{
    if (std::isnan(f))
        return;
    setValue(mMinValue + (mMaxValue - mMinValue) * clamp(f, 0.0, 1.0));
}

double GuiValueRange::getFraction() const
{
    if (mMaxValue == mMinValue)
        return 0;
    return (mValue - mMinValue) / (mMaxValue - mMinValue);
}

bool GuiValueRange::formatValueText(std::string& out) const
{
    out = GuiObject::formatValue(mValue);
    return true;
}

bool GuiValueRange::parseValueText(const std::string& text)
{
    double v = 0;
    if (!GuiObject::parseValue(text, v))
        return false;
    setValue(v);
    return true;
}
