/*
 * Supplies the current time and blocking pauses, both adjustable from outside. The time readers
 * share one optional test time and use the system clock while it is unset. Pauses are multiplied
 * by a factor taken from the environment on first use and replaceable later.
 */
#include "platform/Clock.h"

#include <QThread>
#include <cstdlib>

namespace platform {
namespace {
std::optional<QDateTime> g_testNow;

double initialScale()
{
    const char* text = std::getenv("TORVEKA_PAUSE_SCALE");
    if (!text || !*text)
        return 1.0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The whole text must be a number: "0.5" counts, "0.5x" or "-1" gives 1.
    return (end && *end == '\0' && value >= 0) ? value : 1.0;
}

double& scaleRef()
{
    static double scale = initialScale();
    return scale;
}
} // namespace

QDateTime now()
{
    return g_testNow ? *g_testNow : QDateTime::currentDateTime();
}

qint64 nowMSecs()
{
    return g_testNow ? g_testNow->toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

QDate today()
{
    return now().date();
}

void setTestNow(std::optional<QDateTime> when)
{
    g_testNow = std::move(when);
}

void advanceTestClock(qint64 milliseconds)
{
    if (g_testNow)
        g_testNow = g_testNow->addMSecs(milliseconds);
}

void pause(int milliseconds)
{
    // 10 ms at scale 0.05 gives 0.5, so no sleep.
    const double scaled = milliseconds * scaleRef();
    if (scaled >= 1.0)
        QThread::msleep(static_cast<unsigned long>(scaled));
}

double pauseScale()
{
    return scaleRef();
}

void setPauseScale(double scale)
{
    scaleRef() = scale < 0 ? 0 : scale;
}

} // namespace platform
