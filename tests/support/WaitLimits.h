#pragma once
// How long a test waits for what it needs (a window, an answer, a program's end): one
// policy for the walks, the end-to-end tests and the support they share. Each wait names
// its base, what it needs in a Debug build on a quiet machine; it waits until its
// condition holds, at most the base times the build's slowness (the sanitizers, known
// when the tests are compiled) times the machine's load (the 1-minute load average over
// the cores this process may use), measured when the wait starts and again while it
// runs. A wait that runs out then says the thing never came, not that the machine was
// busy with other work.
//
// TORVEKA_WAIT_SCALE=<factor> replaces the build's and the load's factors (a machine
// whose load the tests cannot see; 1 for quick failures while writing a walk).

#include <QElapsedTimer>
#include <QString>

class QProcess;

namespace testsupport {

// The most the load stretches a wait: beyond it a machine is too busy to test on.
inline constexpr double kMaxLoadSlowness = 4.0;

// The build's factor: 1, more when the tests were compiled with a sanitizer.
double buildSlowness();
// The machine's factor now: the load per core, at least 1, at most kMaxLoadSlowness.
double loadSlowness();
// What a base is multiplied by now: TORVEKA_WAIT_SCALE when set to a positive number,
// the build's factor times the load's otherwise.
double waitScale();
// `baseMilliseconds` multiplied by waitScale().
int waitLimit(int baseMilliseconds);

// A deadline of a base under the policy. Looked at while it runs (hasExpired), it
// measures the load again at most once a second, and moves later when the load has grown;
// it never moves earlier.
class WaitDeadline {
public:
    explicit WaitDeadline(int baseMilliseconds);

    bool hasExpired();
    // What is left of the limit, in milliseconds (0 once it has run out).
    qint64 remaining();
    qint64 elapsed() const { return clock_.elapsed(); }
    // The limit as it stands, in milliseconds.
    qint64 limit() const { return limit_; }
    // For a failure's message: "45 s (base 15 s, build x3, load x1)".
    QString describe() const;

private:
    void remeasure();

    QElapsedTimer clock_;
    int base_;
    qint64 limit_;
    qint64 measuredAt_ = 0;
};

// Waits for a started process to end, within its base under the policy; false when it
// did not start or has not ended by then.
bool processFinishes(QProcess& process, int baseMilliseconds);
// Waits for a process to start, within its base under the policy.
bool processStarts(QProcess& process, int baseMilliseconds);

} // namespace testsupport
