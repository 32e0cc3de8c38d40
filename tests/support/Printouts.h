#pragma once
// The print-outs a test's program wrote: the newest PDF file under a folder. Header only.

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>

namespace testsupport {

// The newest PDF file under `folder` (its sub-folders too), empty when there is none.
inline QString newestPdf(const QString& folder)
{
    QString newest;
    QDateTime when;
    for (QDirIterator it(folder, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString file = it.next();
        const QDateTime written = QFileInfo(file).lastModified();
        if (newest.isEmpty() || written >= when) {
            newest = file;
            when = written;
        }
    }
    return newest;
}

} // namespace testsupport
