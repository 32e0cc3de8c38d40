// The monitor's refresh rule over clock times (the minute boundaries, midnight, blank and
// odd intervals, a clock put back) and the angles and tips of the clock's hands.

#include "kpi/RealTimeClock.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QDateTime at(int day, const char* time)
{
    return QDateTime(QDate(2026, 3, day), QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm:ss")));
}

TEST(RealTimeClock, RefreshRuleOverClockTimes)
{
    struct Case {
        const char* interval;
        int lastDay;
        const char* last;
        int nowDay;
        const char* now;
        qint64 minutes;
        bool due;
    };
    const Case cases[] = {
        {"1", 2, "10:15:59", 2, "10:16:00", 1, true},   // one boundary crossed, seconds ignored
        {"1", 2, "10:15:00", 2, "10:15:59", 0, false},
        {"2", 2, "10:15:59", 2, "10:16:59", 1, false},
        {"2", 2, "10:15:59", 2, "10:17:00", 2, true},
        {"1", 2, "23:59:30", 3, "00:00:05", 1, true},   // across midnight: still counted
        {"5", 2, "23:58:00", 3, "00:02:59", 4, false},
        {"5", 2, "23:58:00", 3, "00:03:00", 5, true},
        {"", 2, "10:15:00", 2, "10:15:01", 0, true},    // blank: every tick
        {"abc", 2, "10:15:00", 2, "10:15:01", 0, true}, // no number: 0
        {"0", 2, "10:15:00", 2, "10:15:01", 0, true},
        {"-3", 2, "10:15:00", 2, "10:15:01", 0, true},
        {" 2 ", 2, "10:15:00", 2, "10:16:30", 1, false},
        {"1.5", 2, "10:15:00", 2, "10:16:30", 1, false},
        {"1", 2, "10:15:00", 2, "09:15:00", -60, true}, // the clock put back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.interval) + " " + c.last + " -> " + c.now);
        const QDateTime last = at(c.lastDay, c.last);
        const QDateTime now = at(c.nowDay, c.now);
        EXPECT_EQ(kpi::minutesPassed(last, now), c.minutes);
        EXPECT_EQ(kpi::refreshDue(QString::fromLatin1(c.interval), last, now), c.due);
    }
    // Before the first refresh there is nothing to wait for.
    EXPECT_TRUE(kpi::refreshDue(QStringLiteral("60"), QDateTime(), at(2, "10:00:00")));
}

TEST(RealTimeClock, HandAnglesAndTips)
{
    struct Case {
        const char* time;
        double hourDegrees;
        double minuteDegrees;
        double secondDegrees;
    };
    const Case cases[] = {
        {"00:00:00", -90, -90, -90},
        {"03:00:00", 0, -90, -90},
        {"06:30:15", 105, 90, 0},      // the hour hand moves with the minutes
        {"12:45:59", 292.5, 180, 264}, // the minute hand in whole minutes
        {"23:59:59", 629.5, 264, 264},
    };
    const double toRadians = kpi::kClockPi / 180.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const kpi::HandAngles a = kpi::handAngles(QTime::fromString(QString::fromLatin1(c.time), QStringLiteral("HH:mm:ss")));
        EXPECT_NEAR(a.hour, c.hourDegrees * toRadians, 1e-9);
        EXPECT_NEAR(a.minute, c.minuteDegrees * toRadians, 1e-9);
        EXPECT_NEAR(a.second, c.secondDegrees * toRadians, 1e-9);
    }
    // -90 degrees points up; the vertical factor scales both directions.
    const QPointF centre(1545, 1545);
    const QPointF up = kpi::handTip(centre, kpi::kSecondHand, 1.0, -90 * toRadians);
    EXPECT_NEAR(up.x(), 1545, 0.01);
    EXPECT_NEAR(up.y(), 1545 - 1200, 0.01);
    const QPointF right = kpi::handTip(centre, kpi::kHourHand, 2.0, 0);
    EXPECT_NEAR(right.x(), 1545 + 1400, 1e-9);
    EXPECT_NEAR(right.y(), 1545, 1e-9);
}

} // namespace
