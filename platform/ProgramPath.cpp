/*
 * Resolves a setting's path purely as text, without checking that the file exists.
 */
#include "platform/ProgramPath.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString programRelativePath(const QString& value)
{
    QString path = value.trimmed();
#ifndef Q_OS_WIN
    path.replace(u'\\', u'/');
#endif
    // An empty value stays empty here; joined below, it would name the program's folder.
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    const QString base = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir::cleanPath(QDir(base).filePath(path));
}

} // namespace platform
