/*
 * Keeps Min, Max and Value as fractions and redraws Qt's whole-number bar from them after each
 * change. The setters keep Min <= Value <= Max.
 */
#include "controls/ProgressBar.h"

#include <cmath>

namespace controls {

ProgressBar::ProgressBar(QWidget* parent)
    : QProgressBar(parent), ControlBase(this, Kind::ProgressBar, vbButtonFace, vbButtonText)
{
    setTextVisible(false);
    showValue();
}

void ProgressBar::showValue()
{
    // Qt counts in whole steps: a thousand over the range keeps fractions visible.
    QProgressBar::setRange(0, 1000);
    const double span = max_ - min_;
    // From 0 to 100, a value of 25.5 gives 0.255, shown as step 255; an empty range shows 0.
    const double part = span > 0 ? (value_ - min_) / span : 0;
    QProgressBar::setValue(int(std::lround(part * 1000)));
}

void ProgressBar::setMin(double value)
{
    min_ = value;
    // Max moves up first, since std::clamp needs ordered ends: Min 150 over 0 to 100 makes all
    // three 150.
    max_ = std::max(max_, min_);
    value_ = std::clamp(value_, min_, max_);
    showValue();
}

void ProgressBar::setMax(double value)
{
    max_ = value;
    min_ = std::min(min_, max_);
    value_ = std::clamp(value_, min_, max_);
    showValue();
}

void ProgressBar::setValue(double value)
{
    value_ = std::clamp(value, min_, max_);
    showValue();
}

} // namespace controls
