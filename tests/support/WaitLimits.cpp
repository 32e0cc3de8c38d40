/*
 * Turns a wait's base time into a limit that fits the build and the machine's load. waitScale()
 * gives the factor, from the environment or from the build and the load together; waitLimit()
 * applies it once, while WaitDeadline applies it again as the wait runs. The two process helpers
 * wait in slices of at most a second under such a deadline, so a limit that has grown takes effect
 * during the wait.
 */
#include "tests/support/WaitLimits.h"

#include <QFile>
#include <QProcess>
#include <algorithm>
#include <climits>
#include <cmath>

#ifdef __linux__
#include <sched.h>
#endif

namespace testsupport {

namespace {

#if defined(__has_feature)
// Wrapped in a macro of our own because a compiler without __has_feature could not parse the call
// in the #if lines below.
#define TORVEKA_HAS_FEATURE(feature) __has_feature(feature)
#else
#define TORVEKA_HAS_FEATURE(feature) 0
#endif

// What a sanitizer costs our code, about: AddressSanitizer (or MemorySanitizer) doubles
// to triples the time of a screen's work; ThreadSanitizer costs several times more.
#if defined(__SANITIZE_THREAD__) || TORVEKA_HAS_FEATURE(thread_sanitizer)
constexpr double kCompiledSlowness = 6.0;
#elif defined(__SANITIZE_ADDRESS__) || TORVEKA_HAS_FEATURE(address_sanitizer) || TORVEKA_HAS_FEATURE(memory_sanitizer)
constexpr double kCompiledSlowness = 3.0;
#else
constexpr double kCompiledSlowness = 1.0;
#endif
#undef TORVEKA_HAS_FEATURE

// The cores this process may run on: fewer than the machine's under `taskset`.
int usableCores()
{
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
#endif
    return 1;
}

// The 1-minute load average; 0 where the system has none to read.
double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const double load = file.readLine().split(' ').value(0).toDouble(&ok);
    return ok ? load : 0;
}

// TORVEKA_WAIT_SCALE, 0 when unset or not a positive number.
double scaleFromEnvironment()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("TORVEKA_WAIT_SCALE").toDouble(&ok);
    return ok && scale > 0 && std::isfinite(scale) ? scale : 0;
}

qint64 scaledBase(int base, double factor)
{
    return static_cast<qint64>(std::ceil(std::max(0, base) * factor));
}

} // namespace

double buildSlowness()
{
    return kCompiledSlowness;
}

double loadSlowness()
{
    static const int cores = usableCores();
    // On 8 cores a load of 12 gives 1.5; a load of 4 gives 0.5, raised to 1, and a load of 64
    // gives 8, cut to 4.
    return std::clamp(loadAverage() / cores, 1.0, kMaxLoadSlowness);
}

double waitScale()
{
    const double fixed = scaleFromEnvironment();
    return fixed > 0 ? fixed : buildSlowness() * loadSlowness();
}

int waitLimit(int baseMilliseconds)
{
    return static_cast<int>(std::min<qint64>(scaledBase(baseMilliseconds, waitScale()), INT_MAX));
}

WaitDeadline::WaitDeadline(int baseMilliseconds) : base_(baseMilliseconds), limit_(waitLimit(baseMilliseconds))
{
    clock_.start();
}

void WaitDeadline::remeasure()
{
    // The load average moves slowly; once a second sees a machine that got busy while
    // the wait ran.
    if (clock_.elapsed() - measuredAt_ < 1000)
        return;
    measuredAt_ = clock_.elapsed();
    // With a base of 10000 ms, a factor that rises from 1 to 2.5 moves the limit to 25000 ms, and
    // it stays there when the load falls again.
    limit_ = std::max(limit_, scaledBase(base_, waitScale()));
}

bool WaitDeadline::hasExpired()
{
    // Before the limit no load is read. Once it is reached, a new measure may move it, so the
    // clock is compared again. A 500 ms limit ends without one, as remeasure() does nothing in the
    // first second.
    if (clock_.elapsed() < limit_)
        return false;
    remeasure();
    return clock_.elapsed() >= limit_;
}

qint64 WaitDeadline::remaining()
{
    remeasure();
    return std::max<qint64>(0, limit_ - clock_.elapsed());
}

// The factors are read at the time of the call, so the limit shown can be larger than the base
// times them when the load has dropped since.
QString WaitDeadline::describe() const
{
    const auto seconds = [](qint64 ms) { return QString::number(ms / 1000.0, 'f', 1) + QStringLiteral(" s"); };
    const double fixed = scaleFromEnvironment();
    const QString factors = fixed > 0 ? QStringLiteral("TORVEKA_WAIT_SCALE %1").arg(fixed)
                                      : QStringLiteral("build x%1, load x%2")
                                            .arg(buildSlowness())
                                            .arg(QString::number(loadSlowness(), 'f', 1));
    return QStringLiteral("%1 (base %2, %3)").arg(seconds(limit_), seconds(base_), factors);
}

bool processStarts(QProcess& process, int baseMilliseconds)
{
    WaitDeadline deadline(baseMilliseconds);
    while (process.state() == QProcess::Starting) {
        if (deadline.hasExpired())
            return false;
        process.waitForStarted(static_cast<int>(std::clamp<qint64>(deadline.remaining(), 1, 1000)));
    }
    // A short program may have ended before its state is looked at; it still counts as started
    // unless the error says otherwise. start() must have been called before.
    return process.state() == QProcess::Running
           || (process.state() == QProcess::NotRunning && process.error() != QProcess::FailedToStart);
}

bool processFinishes(QProcess& process, int baseMilliseconds)
{
    WaitDeadline deadline(baseMilliseconds);
    if (process.state() == QProcess::Starting && !processStarts(process, baseMilliseconds))
        return false;
    // A process that failed to start is not running either, and would pass the loop below as
    // finished.
    if (process.state() == QProcess::NotRunning && process.error() == QProcess::FailedToStart)
        return false;
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired())
            return false;
        // After a false the process may still be running, and ending it is left to the caller. A
        // true says nothing of the exit code.
        process.waitForFinished(static_cast<int>(std::clamp<qint64>(deadline.remaining(), 1, 1000)));
    }
    return true;
}

} // namespace testsupport
