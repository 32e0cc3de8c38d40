/*
 * Decides when a timed refresh is due and does the geometry and drawing of an analogue clock. A
 * time goes through handAngles to three angles, and handTip turns each into an end point.
 * ClockHands keeps the resulting lines in twips and converts them to pixels only while painting,
 * over a face drawn separately by clockFace.
 */
#include "kpi/RealTimeClock.h"

#include "controls/Control.h"
#include "framework/SqlText.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace kpi {

qint64 minutesPassed(const QDateTime& last, const QDateTime& now)
{
    // Whole minutes since the epoch; zone offsets are whole minutes, so these are the
    // minute boundaries of the workstation's clock too.
    auto minuteOf = [](const QDateTime& when) {
        // Floor keeps the boundaries even before 1970: second -30 belongs to minute -1, where
        // integer division would give 0.
        return qint64(std::floor(double(when.toSecsSinceEpoch()) / 60.0));
    };
    return minuteOf(now) - minuteOf(last);
}

bool refreshDue(const QString& intervalText, const QDateTime& last, const QDateTime& now)
{
    if (!last.isValid())
        return true;
    const qint64 passed = minutesPassed(last, now);
    if (passed < 0)
        return true;
    QString text = intervalText;
    // With "5" the refresh is due from the fifth boundary on; a blank interval makes it due at
    // every check.
    return To_Double(text) <= double(passed);
}

HandAngles handAngles(const QTime& time)
{
    const double toRadians = kClockPi / 180.0;
    const double h = time.hour();
    const double m = time.minute();
    const double s = time.second();
    // At 3:30:00 the hour hand gets (0.5 + 3) * 30 - 90 = 15 degrees, the minute hand 90 (down)
    // and the second hand -90 (up).
    return {((m / 60.0 + h) * 30.0 - 90.0) * toRadians, (m * 6.0 - 90.0) * toRadians, (s * 6.0 - 90.0) * toRadians};
}

QPointF handTip(const QPointF& centre, double length, double scaleY, double angle)
{
    return {centre.x() + length * scaleY * std::cos(angle), centre.y() + length * scaleY * std::sin(angle)};
}

QPixmap clockFace(int size)
{
    QPixmap face(size, size);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    // The margin leaves room for the rim's pen: at size 200 the radius is 98 and the 2.5 pixel pen
    // reaches 1.25 beyond it.
    const double r = size / 2.0 - 2;
    p.setPen(QPen(QColor(40, 40, 40), std::max(2.0, size / 80.0)));
    p.setBrush(QColor(250, 250, 245));
    p.drawEllipse(c, r, r);
    for (int mark = 0; mark < 60; ++mark) {
        const double a = mark * 6.0 * kClockPi / 180.0;
        const bool hour = mark % 5 == 0;
        const double inner = r * (hour ? 0.84 : 0.91);
        p.setPen(QPen(QColor(40, 40, 40), hour ? std::max(2.0, size / 70.0) : 1.0));
        p.drawLine(QPointF(c.x() + inner * std::cos(a), c.y() + inner * std::sin(a)),
                   QPointF(c.x() + r * 0.96 * std::cos(a), c.y() + r * 0.96 * std::sin(a)));
    }
    return face;
}

ClockHands::ClockHands(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt then fills no background, so the face below shows between the hands.
    setAttribute(Qt::WA_NoSystemBackground);
}

void ClockHands::setHands(const std::array<ClockHand, 3>& hands)
{
    hands_ = hands;
    update();
}

void ClockHands::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Hour, minute and second hands: thick dark, medium dark, thin red.
    const struct {
        QColor colour;
        double width;
    } looks[] = {{QColor(20, 20, 20), 5}, {QColor(20, 20, 20), 3}, {QColor(200, 0, 0), 1.5}};
    // looks is matched to hands_ by index, so setHands must get hour, minute, second in that
    // order.
    for (std::size_t i = 0; i < hands_.size(); ++i) {
        const ClockHand& h = hands_[i];
        p.setPen(QPen(looks[i].colour, looks[i].width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(h.X2 / controls::kTwipsPerPixel, h.Y2 / controls::kTwipsPerPixel),
                   QPointF(h.X1 / controls::kTwipsPerPixel, h.Y1 / controls::kTwipsPerPixel));
    }
    p.setBrush(QColor(20, 20, 20));
    p.setPen(Qt::NoPen);
    // The hub is drawn last to cover the joint, at the first hand's centre end.
    p.drawEllipse(QPointF(hands_[0].X2 / controls::kTwipsPerPixel, hands_[0].Y2 / controls::kTwipsPerPixel), 3, 3);
}

} // namespace kpi
