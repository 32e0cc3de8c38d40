#pragma once
// The program's one clock and its one pause routine. Tests set the clock and run with
// pauses of zero length; the product uses the system time and the real durations.

#include <QDate>
#include <QDateTime>
#include <optional>

namespace platform {

// Current local date and time (the test time when one is set).
QDateTime now();
QDate today();
// The same instant as milliseconds since 1970 UTC: what a caller that only compares or
// adds times reads on every call, without the local-time conversion now() pays for.
qint64 nowMSecs();

// Tests: fix the clock at `when` (nullopt returns to the system clock) or move it on.
void setTestNow(std::optional<QDateTime> when);
void advanceTestClock(qint64 milliseconds);

// Waits `milliseconds` times the pause scale, blocking as the Windows Sleep call does.
// The scale is 1 in the product; TORVEKA_PAUSE_SCALE in the environment sets it
// (tests and benchmarks run with 0).
void pause(int milliseconds);
double pauseScale();
void setPauseScale(double scale);

} // namespace platform
