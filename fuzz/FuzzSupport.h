#pragma once
// What the fuzz targets share: stopping on a broken promise, and a scratch folder in
// memory for the readers that take a file name.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>

namespace fuzz {

// Stops the run, as a crash does, so that the input is kept.
inline void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A folder of this process's own: below $TORVEKA_FUZZ_SCRATCH when set (scripts/fuzz.sh
// gives one in memory and removes it after the run), else in /dev/shm or the temporary
// folder.
inline const QString& scratchFolder()
{
    static const QString folder = [] {
        QString parent = qEnvironmentVariable("TORVEKA_FUZZ_SCRATCH");
        if (parent.isEmpty())
            parent = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        QByteArray pattern = QDir(parent).filePath(QStringLiteral("torveka-fuzz-XXXXXX")).toLocal8Bit();
        const char* made = ::mkdtemp(pattern.data());
        check(made != nullptr);
        const QString path = QString::fromLocal8Bit(made);
        std::atexit([] { QDir(scratchFolder()).removeRecursively(); });
        return path;
    }();
    return folder;
}

// Writes `bytes` to `name` in the scratch folder; answers its path.
inline QString scratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(scratchFolder()).filePath(name);
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(file.write(bytes) == bytes.size());
    return path;
}

} // namespace fuzz
