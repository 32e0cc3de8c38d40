#pragma once
// Records which events a control raised, in order.

#include <QObject>
#include <QStringList>
#include <ostream>

// Readable failure messages for texts.
#include "tests/support/QtPrinters.h"

namespace controlstest {

struct EventLog {
    QStringList events;
    template <class Sender, class Signal>
    void watch(Sender* sender, Signal signal, const QString& name)
    {
        QObject::connect(sender, signal, sender, [this, name] { events << name; });
    }
    int count(const QString& name) const { return int(events.count(name)); }
    void clear() { events.clear(); }
};

} // namespace controlstest
