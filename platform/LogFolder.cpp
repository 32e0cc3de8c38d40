/*
 * Finds the user's log folder and opens a log in it for appending on terms that keep other users
 * out. logFolder gives the override if one is set, otherwise the platform's default, while
 * openPrivateLog works on whatever folder its caller passes. Outside Windows the folder is opened
 * first and the log relative to that descriptor, and the checks look at the opened file rather
 * than at its path, so exchanging the name in between does not change what was checked.
 */
#include "platform/LogFolder.h"

#include "platform/UserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

QString& logFolderOverride()
{
    static QString folder;
    return folder;
}

bool refuse(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

#ifndef Q_OS_WIN

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

#endif

} // namespace

QString logFolder()
{
    if (!logFolderOverride().isEmpty())
        return logFolderOverride();
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/torveka");
#else
    // Logs are state in the XDG sense; Qt 6.4 has no name for that folder yet.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // The XDG rules count a relative path as invalid, so it is treated like an unset variable.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/torveka"));
#endif
}

void setLogFolder(const QString& folder)
{
    logFolderOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

bool openPrivateLog(QFile* file, const QString& folder, const QString& name, QString* error)
{
    // A relative folder would depend on the working directory, and a name with a separator or ".."
    // would lead out of the folder.
    if (folder.isEmpty() || QDir::isRelativePath(folder) || name.isEmpty() || name.contains(u'/')
        || name == u"." || name == u"..")
        return refuse(error, QStringLiteral("No log folder or name to write to."));
    const QString clean = QDir::cleanPath(folder);
    const QString path = clean + u'/' + name;
#ifdef Q_OS_WIN
    if (QFileInfo(clean).isSymLink() || QFileInfo(path).isSymLink())
        return refuse(error, QStringLiteral("The log %1 is a link; it is not written.").arg(path));
    if (!QDir().mkpath(clean))
        return refuse(error, QStringLiteral("Cannot create the folder %1.").arg(clean));
    file->setFileName(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
        return refuse(error, QStringLiteral("Cannot open the log %1: %2").arg(path, file->errorString()));
    return true;
#else
    const int dir = detail::openPrivateFolder(clean, error);
    if (dir < 0)
        return false;

    // O_NOFOLLOW: a link at the log's name is refused, never followed. O_NONBLOCK: a
    // pipe planted there cannot hold the program up; it is refused below.
    const int fd = ::openat(dir, QFile::encodeName(name).constData(),
                            O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    // close() may overwrite errno, so the reason openat failed is kept first and put back for
    // systemError to read.
    const int openErrno = errno;
    ::close(dir);
    if (fd < 0) {
        errno = openErrno;
        // ELOOP is what O_NOFOLLOW yields when the name itself is a link.
        const QString why = openErrno == ELOOP ? QStringLiteral("it is a symbolic link") : systemError();
        return refuse(error, QStringLiteral("The log %1 is not written: %2.").arg(path, why));
    }
    QString why;
    struct stat st;
    if (::fstat(fd, &st) != 0)
        why = systemError();
    else if (!S_ISREG(st.st_mode))
        why = QStringLiteral("it is not a plain file");
    else if (st.st_uid != ::geteuid())
        why = QStringLiteral("it belongs to another user");
    else if (st.st_nlink != 1)
        why = QStringLiteral("it has other names (hard links)");
    if (!why.isEmpty()) {
        ::close(fd);
        return refuse(error, QStringLiteral("The log %1 is not written: %2.").arg(path, why));
    }
    // The mode given to openat counts only for a file it creates; an existing log with 0644, say,
    // is narrowed here.
    if ((st.st_mode & 0777) != 0600)
        ::fchmod(fd, 0600);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file->setFileName(path);
    // With AutoCloseHandle the QFile owns the descriptor once it is open; when open fails it is
    // still ours to close.
    if (!file->open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(error, QStringLiteral("Cannot open the log %1: %2").arg(path, file->errorString()));
    }
    return true;
#endif
}

} // namespace platform
