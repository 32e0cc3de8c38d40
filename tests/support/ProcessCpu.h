// The processor time a process has used, read from /proc: the service's idle test and the
// ratio command's table by CPUs read it alike.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace testsupport {

// Clock ticks of user and system time of every thread of process `pid` so far; -1 when
// the process is gone.
inline qint64 processCpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command's name, which is in brackets and may hold blanks:
    // utime and stime are the 12th and 13th of them.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

} // namespace testsupport
