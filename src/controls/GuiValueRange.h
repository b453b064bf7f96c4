#pragma once
// The value-in-a-range core shared by the gauge, slider and spin box:
// min < max is kept, non-finite ranges and NaN values are ignored, the
// value is clamped, and the value text is the number.
#include <string>

class GuiValueRange {
public:
    double mMinValue;
    double mMaxValue;
    double mValue;

    GuiValueRange(double min, double max, double value);
    virtual ~GuiValueRange() = default;

    void setRange(double min, double max);
    void setValue(double v);
    double getValue() const { return mValue; }
    // Ignored for NaN; f is clamped to 0 ... 1.
    void setFraction(double f);
    // Where the value lies in the range, 0 ... 1 (0 for an empty range).
    double getFraction() const;

protected:
    // Every change of range or value ends here: the widget redraws.
    virtual void valueRangeChanged() = 0;
    bool formatValueText(std::string& out) const;
    bool parseValueText(const std::string& text);

private:
    static double clamp(double v, double lo, double hi);
};
