/*
 * Steps an integer between two bounds with a pair of arrow buttons. A click runs stepUp or
 * stepDown; step takes its starting number from the buddy or from value_ and hands the result to
 * setValue, which writes the buddy and emits Change.
 */
#include "controls/UpDown.h"

#include <QToolButton>

namespace controls {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), ControlBase(this, Kind::UpDown, vbButtonFace, vbButtonText)
{
    setFocusPolicy(Qt::NoFocus);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    up_->setFocusPolicy(Qt::NoFocus);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    down_->setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
    resize(17, 21);
}

void UpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void UpDown::layoutButtons()
{
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

void UpDown::setValue(int value)
{
    // std::clamp needs its bounds in order, and Min may lie above Max.
    value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (value == value_)
        return;
    value_ = value;
    if (buddy_ && syncBuddy_)
        controls::setText(buddy_, QString::number(value_));
    emit Change();
}

void UpDown::setMin(int value)
{
    min_ = value;
    // Brings the value into the new range: 8 with Max set to 5 becomes 5 and runs Change.
    setValue(value_);
}

void UpDown::setMax(int value)
{
    max_ = value;
    setValue(value_);
}

void UpDown::stepUp()
{
    step(1);
    emit UpClick();
}

void UpDown::stepDown()
{
    step(-1);
    emit DownClick();
}

void UpDown::step(int direction)
{
    if (!isEnabled())
        return;
    int current = value_;
    if (buddy_ && syncBuddy_) {
        bool number = false;
        const int typed = controls::text(buddy_).trimmed().toInt(&number);
        if (number)
            current = typed;
    }
    const int low = std::min(min_, max_);
    const int high = std::max(min_, max_);
    // The Windows up-down control counts from Min towards Max: with Min above Max, up goes down.
    const int sign = min_ <= max_ ? 1 : -1;
    // Summed in 64 bits, so a step near the end of the int range cannot overflow. With bounds 0
    // and 10 and Increment 3, 9 goes up to 12, which becomes 10, or 0 with Wrap.
    qint64 next = qint64(current) + qint64(direction) * sign * increment_;
    if (next > high)
        next = wrap_ ? low : high;
    else if (next < low)
        next = wrap_ ? high : low;
    const int before = value_;
    // Lets setValue compare with the buddy's number: at Value 5 with "4" in the buddy, up gives 5,
    // which would otherwise count as no change and emit no Change.
    value_ = std::clamp(current, low, high);
    setValue(int(next));
    // The buddy may have held a different number: bring it in line all the same.
    if (value_ == before && buddy_ && syncBuddy_
        && controls::text(buddy_) != QString::number(value_))
        controls::setText(buddy_, QString::number(value_));
}

} // namespace controls
