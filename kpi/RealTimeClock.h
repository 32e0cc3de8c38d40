#pragma once
// The real-time monitor's clock and refresh rule: when the next refresh is due, the
// angles of the three hands and where each hand ends, and the widgets that draw the
// clock face and the hands.

#include <QDateTime>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QTime>
#include <QWidget>
#include <array>

namespace kpi {

// Minutes passed from `last` to `now` as a calendar difference: the minute boundaries
// crossed, seconds ignored (10:15:59 to 10:16:00 is 1, 10:15:00 to 10:15:59 is 0).
// Counted on date and time, so a refresh of the evening is followed after midnight too;
// negative when `now` lies before `last`.
qint64 minutesPassed(const QDateTime& last, const QDateTime& now);

// Whether the timed refresh is due: the interval text as a number (blank or no number: 0)
// is not above the minutes passed. A clock put back behind the last refresh makes it due
// at once, so that the board never waits for the clock to catch up.
bool refreshDue(const QString& intervalText, const QDateTime& last, const QDateTime& now);

// π as the clock takes it.
inline constexpr double kClockPi = 3.14159;

// The angles of the hands in radians; -π/2 points up (12 o'clock), angles grow clockwise
// on the screen (y grows downwards). The hour hand moves with the minutes, the minute
// hand in whole minutes.
struct HandAngles {
    double hour = 0;
    double minute = 0;
    double second = 0;
};
HandAngles handAngles(const QTime& time);

// The lengths of the hands in twips of the design size.
inline constexpr double kHourHand = 700;
inline constexpr double kMinuteHand = 1000;
inline constexpr double kSecondHand = 1200;

// One hand drawn as a line: (X1, Y1) its tip, (X2, Y2) the clock centre, in twips within
// the clock's picture box.
struct ClockHand {
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
};

// The tip of a hand `length` twips long at `angle` from `centre`; the vertical scale
// factor serves both directions, so the face stays round.
QPointF handTip(const QPointF& centre, double length, double scaleY, double angle);

// The clock face: a dial with hour and minute marks, `size` pixels square.
QPixmap clockFace(int size);

// The three hands over the face (hour, minute, second), drawn from their lines; clicks
// go through to what lies below.
class ClockHands : public QWidget {
public:
    explicit ClockHands(QWidget* parent = nullptr);
    void setHands(const std::array<ClockHand, 3>& hands);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<ClockHand, 3> hands_{};
};

} // namespace kpi
