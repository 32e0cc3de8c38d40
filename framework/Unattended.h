#pragma once
// Work that runs while nobody watches: the real-time monitor's printing and order-alert
// mail, the automatic upload. While an Unattended scope lives, nothing waits on a person:
// every message box that would open (a report's "No printer could be reached", a mail
// failure, a question) goes to the error log and to the duty's status line instead, a
// question takes its default answer, and no dialog shows; the run goes on.

#include <QString>
#include <functional>
#include <memory>

namespace framework {

class Unattended {
public:
    // `duty` names the work in the log ("Real-time monitor"); `statusLine` shows the
    // last message on the screen that runs it (may be empty).
    Unattended(const QString& duty, std::function<void(const QString&)> statusLine);
    ~Unattended();
    Unattended(const Unattended&) = delete;
    Unattended& operator=(const Unattended&) = delete;

    // The messages the run would have shown, in order.
    QStringList messages() const;

    // Whether some unattended work is running.
    static bool running();

private:
    struct Services;
    std::unique_ptr<Services> services_;
};

} // namespace framework
