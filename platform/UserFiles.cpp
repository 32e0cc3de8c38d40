#include "platform/UserFiles.h"

#include "platform/LogFolder.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

QString& folderOverride()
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

// Eight letters and digits nobody can foretell.
QString randomPart()
{
    static const QLatin1StringView alphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString part;
    for (int i = 0; i < 8; ++i)
        part += QLatin1Char(alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size()))));
    return part;
}

bool isSubfolderName(const QString& name)
{
    return name.isEmpty() || (!name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u"..");
}

#ifndef Q_OS_WIN

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Why an open folder cannot be the user's own; empty when it can (then closed to others).
QString folderProblem(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return systemError();
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("it is not a folder");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    if ((st.st_mode & 0777) != 0700)
        ::fchmod(fd, 0700); // closed to others, and open to the user whatever the umask
    return QString();
}

QString openProblem(int openErrno)
{
    return openErrno == ELOOP || openErrno == ENOTDIR ? QStringLiteral("it is a link or not a folder")
                                                      : QString::fromLocal8Bit(std::strerror(openErrno));
}

// Creates what is missing of `folder`, each new folder for the user alone. Existing
// folders on the way are left as they are, links among them included: only the last
// must be no link, and it is checked when opened.
bool makeFolders(const QString& folder, QString* error)
{
    const QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
        path += u'/' + part;
        const QByteArray native = QFile::encodeName(path);
        struct stat st;
        if (::lstat(native.constData(), &st) == 0)
            continue;
        if (errno != ENOENT || (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST))
            return refuse(error, QStringLiteral("Cannot create the folder %1: %2").arg(path, systemError()));
        ::chmod(native.constData(), 0700); // the umask may have taken the user's own rights
    }
    return true;
}

// The subfolder `name` of the open private folder `parent`, made and checked the same way.
int openPrivateSubfolder(int parent, const QString& parentPath, const QString& name, QString* error)
{
    const QByteArray native = QFile::encodeName(name);
    if (::mkdirat(parent, native.constData(), 0700) != 0 && errno != EEXIST) {
        refuse(error, QStringLiteral("Cannot create the folder %1/%2: %3").arg(parentPath, name, systemError()));
        return -1;
    }
    const int fd = ::openat(parent, native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        refuse(error, QStringLiteral("The folder %1/%2 is not used: %3.").arg(parentPath, name, openProblem(errno)));
        return -1;
    }
    const QString problem = folderProblem(fd);
    if (!problem.isEmpty()) {
        ::close(fd);
        refuse(error, QStringLiteral("The folder %1/%2 is not used: %3.").arg(parentPath, name, problem));
        return -1;
    }
    return fd;
}

// Removes the files <stem>-<8 letters and digits><suffix> of the folder: earlier runs'
// files of the same name. Whatever stands at such a name goes, a planted link included
// (the link, never what it points at).
void removeEarlier(int folder, const QString& stem, const QString& suffix)
{
    const QRegularExpression earlier(QStringLiteral("^%1-[A-Za-z0-9]{8}%2$")
                                         .arg(QRegularExpression::escape(stem), QRegularExpression::escape(suffix)));
    const int listed = ::dup(folder);
    DIR* dir = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (earlier.match(QFile::decodeName(entry->d_name)).hasMatch())
            names << QByteArray(entry->d_name);
    }
    ::closedir(dir);
    for (const QByteArray& name : std::as_const(names))
        ::unlinkat(folder, name.constData(), 0);
}

// Why the open `fd` is no plain file the program may use (nor one of fewer than `limit`
// bytes, when a limit is given); empty when it is.
QString plainFileProblem(int fd, qint64 limit = -1)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return systemError();
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("it is not a plain file");
    if (limit >= 0 && st.st_size >= limit)
        return QStringLiteral("it is %1 bytes or larger").arg(limit);
    return QString();
}

// The file just made new at `path` (`fd`, or -1 with `openErrno`), readable by the user
// alone whatever the umask, handed to `file`: its path, or empty with `error`.
QString madePrivate(QFile* file, int fd, int openErrno, const QString& path, QString* error)
{
    if (fd < 0) {
        refuse(error, QStringLiteral("Cannot create the file %1: %2")
                          .arg(path, QString::fromLocal8Bit(std::strerror(openErrno))));
        return QString();
    }
    ::fchmod(fd, 0600);
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        refuse(error, QStringLiteral("Cannot open the file %1: %2").arg(path, file->errorString()));
        return QString();
    }
    return path;
}

#endif

} // namespace

#ifndef Q_OS_WIN
int detail::openPrivateFolder(const QString& folder, QString* error)
{
    if (folder.isEmpty() || QDir::isRelativePath(folder)) {
        refuse(error, QStringLiteral("No folder of the user's own to write to."));
        return -1;
    }
    const QString clean = QDir::cleanPath(folder);
    if (!makeFolders(clean, error))
        return -1;
    const int fd = ::open(QFile::encodeName(clean).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        refuse(error, QStringLiteral("The folder %1 is not used: %2.").arg(clean, openProblem(errno)));
        return -1;
    }
    const QString problem = folderProblem(fd);
    if (!problem.isEmpty()) {
        ::close(fd);
        refuse(error, QStringLiteral("The folder %1 is not used: %2.").arg(clean, problem));
        return -1;
    }
    return fd;
}
#endif

QString userFilesFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
#ifdef Q_OS_WIN
    // %TEMP% is the user's own on Windows.
    return QDir::cleanPath(tempFolder() + QStringLiteral("/torveka"));
#else
    // A temporary folder the user named is honoured, in a folder of the user's own in it.
    for (const char* variable : {"TEMP", "TMPDIR"}) {
        const QString named = qEnvironmentVariable(variable).trimmed();
        if (!named.isEmpty() && QDir::isAbsolutePath(named))
            return QDir::cleanPath(named + QStringLiteral("/torveka-%1").arg(::geteuid()));
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        return QDir::cleanPath(runtime + QStringLiteral("/torveka"));
    return logFolder();
#endif
}

void setUserFilesFolder(const QString& folder)
{
    folderOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

QString readyUserFolder(const QString& subfolder, QString* error)
{
    const QString base = userFilesFolder();
    if (!isSubfolderName(subfolder)) {
        refuse(error, QStringLiteral("%1 is not a folder name.").arg(subfolder));
        return QString();
    }
    const QString path = subfolder.isEmpty() ? base : base + u'/' + subfolder;
#ifdef Q_OS_WIN
    if (!QDir().mkpath(path)) {
        refuse(error, QStringLiteral("Cannot create the folder %1.").arg(path));
        return QString();
    }
    return path;
#else
    const int fd = detail::openPrivateFolder(base, error);
    if (fd < 0)
        return QString();
    int folder = fd;
    if (!subfolder.isEmpty()) {
        folder = openPrivateSubfolder(fd, base, subfolder, error);
        ::close(fd);
        if (folder < 0)
            return QString();
    }
    ::close(folder);
    return path;
#endif
}

QString createUserFile(QFile* file, const QString& subfolder, const QString& stem, const QString& suffix,
                       QString* error, bool replaceEarlier)
{
    const QString name = safeFileName(stem.isEmpty() ? QStringLiteral("file") : stem);
    const QString& ending = suffix; // the code's own (".pdf", ".TXT")
    if (!isSubfolderName(subfolder) || !isSubfolderName(suffix)) {
        refuse(error, QStringLiteral("%1 is not a folder name.").arg(subfolder));
        return QString();
    }
    const QString base = userFilesFolder();
    const QString folderPath = subfolder.isEmpty() ? base : base + u'/' + subfolder;
#ifdef Q_OS_WIN
    if (readyUserFolder(subfolder, error).isEmpty())
        return QString();
    for (int attempt = 0; attempt < 100; ++attempt) {
        file->setFileName(folderPath + u'/' + name + u'-' + randomPart() + ending);
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file->fileName();
    }
    refuse(error, QStringLiteral("Cannot create a file in %1: %2").arg(folderPath, file->errorString()));
    return QString();
#else
    const int top = detail::openPrivateFolder(base, error);
    if (top < 0)
        return QString();
    int folder = top;
    if (!subfolder.isEmpty()) {
        folder = openPrivateSubfolder(top, base, subfolder, error);
        ::close(top);
        if (folder < 0)
            return QString();
    }
    if (replaceEarlier)
        removeEarlier(folder, name, ending);
    int fd = -1;
    QString fileName;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        fileName = name + u'-' + randomPart() + ending;
        // O_EXCL with O_NOFOLLOW: never an existing file, never through a link.
        fd = ::openat(folder, QFile::encodeName(fileName).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    const int openErrno = errno;
    ::close(folder);
    return madePrivate(file, fd, openErrno, folderPath + u'/' + fileName, error);
#endif
}

QString createPrivateFile(QFile* file, const QString& folder, const QString& name, QString* error)
{
    if (name.isEmpty() || !isSubfolderName(name)) {
        refuse(error, QStringLiteral("%1 is not a file name.").arg(name));
        return QString();
    }
    const QString path = QDir::cleanPath(folder) + u'/' + name;
#ifdef Q_OS_WIN
    if (!QDir().mkpath(folder)) {
        refuse(error, QStringLiteral("Cannot create the folder %1.").arg(folder));
        return QString();
    }
    file->setFileName(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        refuse(error, QStringLiteral("Cannot create the file %1: %2").arg(path, file->errorString()));
        return QString();
    }
    return path;
#else
    const int dir = detail::openPrivateFolder(folder, error);
    if (dir < 0)
        return QString();
    // O_EXCL with O_NOFOLLOW: never an existing file, never through a link.
    const int fd = ::openat(dir, QFile::encodeName(name).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const int openErrno = errno;
    ::close(dir);
    if (fd < 0 && openErrno == EEXIST) {
        refuse(error, QStringLiteral("The file %1 already exists.").arg(path));
        return QString();
    }
    return madePrivate(file, fd, openErrno, path, error);
#endif
}

bool openFileToReplace(QFile* file, const QString& path, QString* error)
{
#ifdef Q_OS_WIN
    if (QFileInfo(path).isSymLink())
        return refuse(error, QStringLiteral("The file %1 is not written: it is a link.").arg(path));
    file->setFileName(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return refuse(error, QStringLiteral("Cannot write the file %1: %2").arg(path, file->errorString()));
    return true;
#else
    // O_NONBLOCK: a pipe planted at the name cannot hold the program up; it is refused
    // below. Emptied only once it is known to be a plain file.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int openErrno = errno;
        return refuse(error, QStringLiteral("The file %1 is not written: %2.")
                                 .arg(path, openErrno == ELOOP ? QStringLiteral("it is a link")
                                                               : QString::fromLocal8Bit(std::strerror(openErrno))));
    }
    QString why = plainFileProblem(fd);
    if (why.isEmpty() && ::ftruncate(fd, 0) != 0)
        why = systemError();
    if (!why.isEmpty()) {
        ::close(fd);
        return refuse(error, QStringLiteral("The file %1 is not written: %2.").arg(path, why));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file->setFileName(path);
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(error, QStringLiteral("Cannot write the file %1: %2").arg(path, file->errorString()));
    }
    return true;
#endif
}

bool readSmallFile(const QString& path, QByteArray* out, QString* error, qint64 limit)
{
    out->clear();
#ifdef Q_OS_WIN
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return refuse(error, QStringLiteral("'%1' cannot be read: it is not a plain file.").arg(path));
    if (file.size() >= limit)
        return refuse(error, QStringLiteral("'%1' is not read: it is %2 bytes or larger.").arg(path).arg(limit));
    *out = file.read(limit);
    return true;
#else
    // O_NONBLOCK: a pipe planted at the name cannot hold the program up; it is refused below.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(error, QStringLiteral("'%1' cannot be read: %2").arg(path, systemError()));
    QString why = plainFileProblem(fd, limit);
    if (!why.isEmpty()) {
        ::close(fd);
        return refuse(error, QStringLiteral("'%1' is not read: %2.").arg(path, why));
    }
    // The size may grow while it is read: never more than the limit.
    QByteArray data(limit, Qt::Uninitialized);
    qint64 done = 0;
    while (done < limit) {
        const ssize_t n = ::read(fd, data.data() + done, size_t(limit - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = systemError();
            break;
        }
        if (n == 0)
            break;
        done += n;
    }
    ::close(fd);
    if (!why.isEmpty())
        return refuse(error, QStringLiteral("'%1' cannot be read: %2").arg(path, why));
    if (done >= limit)
        return refuse(error, QStringLiteral("'%1' is not read: it is %2 bytes or larger.").arg(path).arg(limit));
    data.truncate(done);
    *out = std::move(data);
    return true;
#endif
}

} // namespace platform
