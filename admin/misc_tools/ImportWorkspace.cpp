/*
 * Readies the folders a run of file imports needs, keeps its three logs, files each finished
 * import away and cuts comma-separated lines into fields. open() comes first: it sets the folders
 * and logs that write(), logPath() and move() work from, and without them those three do nothing
 * or answer "". One kind string picks both the log and the destination folder. close(), which the
 * destructor also runs, ends the session. Get_Next_Field() shares none of this state; its place in
 * the line lives in the caller's variables.
 */
#include "admin/misc_tools/ImportWorkspace.h"

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace misctools {

// Destroying the QFile closes it, so resetting the owning pointer is what ends a log. A null
// pointer stands for a log that is not in use.
struct ImportWorkspace::Log {
    QString path;
    QFile file;
};

namespace {

// Only blanks are trimmed: a tab is part of a value.
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

// A folder under the data folder, created when missing; "" when it cannot be.
QString readyFolder(const QString& windowsPath)
{
    const QString local = platform::localPath(windowsPath);
    if (local.isEmpty() || !QDir().mkpath(local))
        return QString();
    return local;
}

} // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete Log type to
// delete it, and the header only declares that type.
ImportWorkspace::ImportWorkspace() = default;

ImportWorkspace::~ImportWorkspace()
{
    close();
}

QString importTimeStamp(const QDateTime& at)
{
    // The C locale keeps the month names English whatever the user's settings; "ap" makes the hour
    // twelve-hour, so 15:04:05 is written as 03:04:05pm.
    return QLocale::c().toString(at, QStringLiteral("dd MMM yyyy hh:mm:ssap"));
}

int ImportWorkspace::open(const QString& dataPath)
{
    // Ends a session still running, so that its log files are closed before the same names are
    // emptied below.
    close();
    int mask = 0;
    dataFolder_.clear();
    uploadedFolder_.clear();
    errorFolder_.clear();
    logFolder_.clear();

    QString data = dataPath.trimmed();
    if (!data.isEmpty() && !data.endsWith(u':') && !data.endsWith(u'\\'))
        data += u'\\';
    // The folder as prepared is kept even when it is missing: the warning names it.
    dataFolder_ = data;
    if (data.isEmpty() || !platform::folderExists(data)) {
        // Each bit is added at most once, so adding equals setting it. A missing data folder gives
        // 1 alone, without 2 or 4; with no log folder either, the answer is 1 + 8 = 9.
        mask += NoDataFolder;
    } else {
        uploadedFolder_ = readyFolder(data + QStringLiteral("UPLOADED\\"));
        if (uploadedFolder_.isEmpty())
            mask += NoUploadedFolder;
        errorFolder_ = readyFolder(data + QStringLiteral("ERROR\\"));
        if (errorFolder_.isEmpty())
            mask += NoErrorFolder;
    }

    logFolder_ = platform::readyUserFolder(QString());
    if (logFolder_.isEmpty())
        return mask + NoLogFolder;
    const struct {
        std::unique_ptr<Log>* log;
        const char* name;
    } logs[] = {{&upload_, "PRODUCT_IMPORT_UPLOAD.TXT"},
                {&success_, "PRODUCT_IMPORT_SUCCESS.TXT"},
                {&error_, "PRODUCT_IMPORT_ERROR.TXT"}};
    for (const auto& l : logs) {
        auto log = std::make_unique<Log>();
        log->path = platform::joinPath(logFolder_, QLatin1String(l.name));
        // A link at the log's name is never written through.
        if (QFileInfo(log->path).isSymLink())
            QFile::remove(log->path);
        log->file.setFileName(log->path);
        // A log that cannot be opened is not written while the screen is open.
        if (log->file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            *l.log = std::move(log);
    }
    if (upload_) {
        upload_->file.write((QStringLiteral("Import Session started at ") + importTimeStamp(platform::now()) + u'\n')
                                .toUtf8());
        upload_->file.flush();
    }
    return mask;
}

void ImportWorkspace::close()
{
    if (upload_)
        upload_->file.write((QStringLiteral("Import Session ended at ") + importTimeStamp(platform::now()) + u'\n')
                                .toUtf8());
    upload_.reset();
    success_.reset();
    error_.reset();
}

ImportWorkspace::Log* ImportWorkspace::logOf(const QString& kind) const
{
    if (kind == u"UPLOAD")
        return upload_.get();
    if (kind == u"SUCCESS")
        return success_.get();
    if (kind == u"ERROR")
        return error_.get();
    return nullptr;
}

QString ImportWorkspace::logPath(const QString& kind) const
{
    const Log* log = logOf(kind);
    return log ? log->path : QString();
}

void ImportWorkspace::write(const QString& kind, const QString& message)
{
    Log* log = logOf(kind);
    if (!log)
        return;
    log->file.write((importTimeStamp(platform::now()) + QStringLiteral(" : ") + message + u'\n').toUtf8());
    // Flushed line by line, so that a line does not wait in the buffer until the log is closed.
    log->file.flush();
}

void ImportWorkspace::move(const QString& kind, const QString& path)
{
    const QString folder = kind == u"SUCCESS" ? uploadedFolder_ : kind == u"ERROR" ? errorFolder_ : QString();
    const QString source = platform::localPath(path.trimmed());
    if (folder.isEmpty() || source.isEmpty() || !QFileInfo(source).isFile())
        return;
    const QString target = platform::joinPath(folder, QFileInfo(source).fileName());
    // exists() follows links and answers false for a link to nothing, hence the second test. With
    // a.csv and a.csv_backup1 present, the old a.csv becomes a.csv_backup2.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        int k = 1;
        while (QFileInfo::exists(target + QStringLiteral("_backup") + QString::number(k)))
            ++k;
        if (!QFile::rename(target, target + QStringLiteral("_backup") + QString::number(k)))
            return;
    }
    // Across file systems a rename fails: the file is copied, and removed once copied.
    if (!QFile::rename(source, target) && QFile::copy(source, target))
        QFile::remove(source);
}

QString Get_Next_Field(long& position, long& endMark, const QString& line)
{
    // Positions count from 1 and must not start lower, since at() takes one off for the string
    // index.
    const long n = long(line.size());
    endMark = 0;
    if (position > n)
        return QString();
    auto at = [&line](long i) { return line.at(i - 1); };
    while (position <= n && at(position) == u' ')
        ++position;
    if (position > n)
        return QString();

    QString value;
    long closing = 0;
    const QChar c = at(position);
    if (c == u'"') {
        long i = position + 1;
        while (i <= n) {
            if (at(i) == u'"') {
                // A doubled quote is stepped over as a pair. In "a""b" x,c the scan passes 3 and 4
                // and closes at 6; the value is a"b, the comma is at 9 and the next field starts
                // at 10.
                if (i + 1 <= n && at(i + 1) == u'"') {
                    i += 2;
                    continue;
                }
                closing = i;
                break;
            }
            ++i;
        }
        if (closing > 0) {
            value = line.mid(position, closing - position - 1);
        } else {
            // Without a closing quote the rest of the line is the value, commas included.
            value = line.mid(position);
            endMark = n + 1;
        }
    } else if (c == u',') {
        endMark = position;
    } else {
        const qsizetype comma = line.indexOf(u',', position - 1);
        if (comma >= 0) {
            endMark = long(comma) + 1;
            value = trimBlanks(line.mid(position - 1, endMark - position));
        } else {
            endMark = n + 1;
            value = trimBlanks(line.mid(position - 1));
        }
    }
    if (endMark == 0) {
        const qsizetype comma = line.indexOf(u',', closing);
        endMark = comma >= 0 ? long(comma) + 1 : n;
    }
    position = endMark + 1;
    return value.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

} // namespace misctools
