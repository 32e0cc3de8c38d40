/*
 * Makes folders, reads text files by number, opens documents and joins paths. Open_Input_File
 * reads a file whole into a table in memory; readInputLine, atInputEnd and readInputRest then
 * share that entry's position until closeInputFile drops it. Open_Attachment puts a question or a
 * folder test in front of Open_Document, and Check_Attachment_Path makes the folder test without
 * opening. Strip_Path_Prefix takes off a base folder that Build_Path can put back.
 */
#include "framework/Files.h"

#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/VbRuntime.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringDecoder>
#include <QUrl>

namespace {

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

// The part of a path that is never created: "X:\", "\\server\share\", a leading "\" or
// "/"; "" for a relative path.
qsizetype rootLength(const QString& path)
{
    // A share's root runs to the second separator after the leading pair: "\\srv\share\x" gives
    // 12, the index of "x". With fewer separators the whole path is root and nothing gets created.
    if (path.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//"))) {
        qsizetype separators = 0;
        for (qsizetype i = 2; i < path.size(); ++i) {
            if (isSeparator(path.at(i)) && ++separators == 2)
                return i + 1;
        }
        return path.size();
    }
    if (path.mid(1, 2) == QLatin1String(":\\") || path.mid(1, 2) == QLatin1String(":/"))
        return 3;
    if (!path.isEmpty() && isSeparator(path.at(0)))
        return 1;
    return 0;
}

// Characters no Windows folder name may hold; such a level is the "bad file name" error.
bool isBadFolderName(const QString& level)
{
    // The separators are not listed because the caller has already split the path at them. A
    // drive's colon lies in the root, which is not tested.
    static const QString forbidden = QStringLiteral("<>:\"|?*");
    for (QChar c : level) {
        if (c.unicode() < 0x20 || forbidden.contains(c))
            return true;
    }
    return false;
}

// Files opened by Open_Input_File, by number, each read whole and decoded once.
struct InputFile {
    QString text;
    // Index in `text` of the next character to read; the text's size once all is read.
    qsizetype position = 0;
};

// Shared by the reading methods and kept for the life of the program, so a file not closed keeps
// its text in memory. There is no lock: calls have to come from one thread.
QMap<int, InputFile>& inputFiles()
{
    static QMap<int, InputFile> files;
    return files;
}

// A text file as the workstation wrote it: a byte-order mark decides; else UTF-8 when
// the bytes are UTF-8, else the Windows ANSI code page.
QString decodeTextFile(const QByteArray& bytes)
{
    if (auto encoding = QStringConverter::encodingForData(bytes))
        return QStringDecoder(*encoding).decode(bytes);
    QStringDecoder utf8(QStringConverter::Utf8);
    // Stored as a QString first: the decoder does its work on that conversion, and hasError tells
    // nothing before it.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QString ansi;
    ansi.reserve(bytes.size());
    for (char ch : bytes)
        ansi += vb::Chr(static_cast<unsigned char>(ch));
    return ansi;
}

} // namespace

// Walks the path level by level from its root and makes each missing folder: "C:\a\b" becomes
// "C:\a\b\" and yields "C:\a\", then "C:\a\b\". The caller's path keeps the added separator.
// Levels made before a failure stay, and an empty path answers true.
bool Create_Folder_Path(QString& path)
{
    const QChar separator = path.contains(u'\\') || !path.contains(u'/') ? u'\\' : u'/';
    if (!path.isEmpty() && !isSeparator(path.back()))
        path += separator;
    qsizetype levelStart = rootLength(path);
    for (qsizetype i = levelStart; i < path.size(); ++i) {
        if (!isSeparator(path.at(i)))
            continue;
        const QString name = path.mid(levelStart, i - levelStart);
        levelStart = i + 1;
        const QString level = path.left(i + 1);
        // An empty name comes from doubled separators.
        if (name.isEmpty() || platform::folderExists(level))
            continue;
        if (isBadFolderName(name)) {
            Show_Message(QStringLiteral("Unable to create folder. Create manual if network drive.\r") + path,
                         QStringLiteral("Error Code: 52"), platform::vbCritical);
            return false;
        }
        // A folder that another process made in the meantime counts as success, hence the second
        // look.
        if (!QDir().mkdir(platform::localPath(level)) && !platform::folderExists(level)) {
            Show_Message(QStringLiteral("Path/File access error"), QStringLiteral("Error Code: 75\r") + level,
                         platform::vbCritical);
            return false;
        }
        if (!platform::folderExists(level))
            return false;
    }
    return true;
}

bool Create_Folder_Path(QString&& path)
{
    QString p = std::move(path);
    return Create_Folder_Path(p);
}

// Answers the path as given, neither trimmed nor made local, or "" when it is blank or no such
// folder exists.
QString Folder_If_Exists(const QString& path)
{
    if (vb::Trim(path).isEmpty() || !platform::folderExists(path))
        return QString();
    return path;
}

// Answers the file's number, or -1 after a message. The text is in memory from here on, so later
// changes on disk are not seen.
int Open_Input_File(const QString& path)
{
    const QString local = platform::findExisting(path);
    const QFileInfo info(local);
    QString reason;
    QByteArray bytes;
    if (local.isEmpty() || !info.isFile()) {
        reason = QStringLiteral("The file does not exist.");
    } else if (info.isHidden()) {
        reason = QStringLiteral("The file is hidden.");
    } else {
        QFile file(local);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        else
            reason = file.errorString();
    }
    if (!reason.isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Error opening ") + path + QStringLiteral(":\r\n") + reason,
                              platform::vbOKOnly, QCoreApplication::applicationName());
        return -1;
    }
    // The next free number, from 1 as the run-time library hands them out.
    int number = 1;
    // The lowest gap is filled: with 1 and 3 open the next is 2. A closed number is handed out
    // again, so it must not be used after closeInputFile.
    while (inputFiles().contains(number))
        ++number;
    inputFiles().insert(number, {decodeTextFile(bytes), 0});
    return number;
}

namespace framework {

// CR, LF or CR LF counts as one line end and is left out of the line. For "a\r\nb" the first call
// gives "a" and moves to 3, the second gives "b" and moves to 4, the third answers false and
// leaves `line` alone. A line end closing the text adds no blank line.
bool readInputLine(int fileNumber, QString* line)
{
    auto it = inputFiles().find(fileNumber);
    if (it == inputFiles().end() || it->position >= it->text.size())
        return false;
    const QString& text = it->text;
    qsizetype end = it->position;
    while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
        ++end;
    *line = text.mid(it->position, end - it->position);
    if (end < text.size()) {
        if (text.at(end) == u'\r' && end + 1 < text.size() && text.at(end + 1) == u'\n')
            ++end;
        ++end;
    }
    it->position = end;
    return true;
}

// An unknown or closed number counts as at the end, so a reading loop stops.
bool atInputEnd(int fileNumber)
{
    const auto it = inputFiles().constFind(fileNumber);
    return it == inputFiles().constEnd() || it->position >= it->text.size();
}

// Keeps the line ends as they stand and leaves the file at its end; an unknown number gives "".
QString readInputRest(int fileNumber)
{
    auto it = inputFiles().find(fileNumber);
    if (it == inputFiles().end())
        return QString();
    const QString rest = it->text.mid(it->position);
    it->position = it->text.size();
    return rest;
}

void closeInputFile(int fileNumber)
{
    inputFiles().remove(fileNumber);
}

} // namespace framework

// A web address is passed on without a test that it exists; other text has to name an existing
// file. Which folder the file lies in is not checked here.
bool Open_Document(const QString& path)
{
    const QString text = path.trimmed();
    const bool web = text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                     || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    QUrl url;
    if (web) {
        url = QUrl(text);
    } else if (platform::fileExists(text)) {
        url = QUrl::fromLocalFile(platform::localPath(text));
    } else {
        Show_Message(QStringLiteral("The document cannot be opened."),
                     text + QStringLiteral("\rThe file does not exist."), platform::vbInformation);
        return false;
    }
    if (!url.isValid() || !platform::ui().openUrl(url)) {
        Show_Message(QStringLiteral("The document cannot be opened."),
                     text + QStringLiteral("\rNo program of this workstation could be started for it."),
                     platform::vbCritical);
        return false;
    }
    return true;
}

namespace {

bool isWebAddress(const QString& text)
{
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The path as the file system resolves it: links followed, also for a file not made
// yet (its nearest existing folder resolved, the rest of its names after it).
QString resolvedPath(const QString& local)
{
    QFileInfo info(local);
    if (info.exists())
        return info.canonicalFilePath();
    QStringList rest;
    QString at = QDir::cleanPath(info.absoluteFilePath());
    // Climbs until a folder exists and collects the names passed: for "/data/new/a.txt" with just
    // "/data" there, `rest` becomes "new", "a.txt", which then follow the resolved "/data".
    while (!at.isEmpty() && !QFileInfo::exists(at)) {
        const int slash = int(at.lastIndexOf(u'/'));
        // Nothing below the root exists, so the path is tidied but not resolved.
        if (slash <= 0)
            return QDir::cleanPath(info.absoluteFilePath());
        rest.prepend(at.mid(slash + 1));
        at = at.left(slash);
    }
    const QString base = QFileInfo(at).canonicalFilePath();
    return rest.isEmpty() ? base : base + u'/' + rest.join(u'/');
}

// Whether the file lies under the installation's data or image folder.
bool inInstallationFolders(const QString& text)
{
    const QString file = resolvedPath(platform::localPath(text));
    if (file.isEmpty())
        return false;
    for (const QString& folder :
         {g_oLogin ? g_oLogin->DataPath() : QString(), g_oLogin ? g_oLogin->ImagePath() : QString()}) {
        const QString local = vb::Trim(folder).isEmpty() ? QString() : platform::localPath(folder);
        // Blank for a folder that does not exist, which is then skipped; a blank prefix plus "/"
        // would match every path from the root.
        const QString canonical = local.isEmpty() ? QString() : QFileInfo(local).canonicalFilePath();
        // The added "/" ends the match at a whole folder name, so "/data" does not take in
        // "/data2/x".
        if (!canonical.isEmpty() && file.startsWith(canonical + u'/'))
            return true;
    }
    return false;
}

void refuseOutsideFile(const QString& text)
{
    Show_Message(QStringLiteral("The document cannot be opened."),
                 text + QStringLiteral("\rOnly files in the installation's data and image folders are opened."),
                 platform::vbExclamation);
}

} // namespace

bool Open_Attachment(const QString& path)
{
    const QString text = path.trimmed();
    if (isWebAddress(text)) {
        // No is the default button, so a stray Enter does not open the browser.
        const int answer = platform::ui().msgBox(
            QStringLiteral("Open the web address %1 in the browser?").arg(text),
            platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, g_sAppTitle);
        return answer == platform::vbYes && Open_Document(text);
    }
    // A file that is not there is reported as such by Open_Document.
    if (platform::fileExists(text) && !inInstallationFolders(text)) {
        refuseOutsideFile(text);
        return false;
    }
    return Open_Document(text);
}

// Unlike Open_Attachment, this also judges a file that does not exist yet, by its nearest existing
// folder. Blank text and web addresses pass without a question.
bool Check_Attachment_Path(const QString& path)
{
    const QString text = path.trimmed();
    if (text.isEmpty() || isWebAddress(text) || inInstallationFolders(text))
        return true;
    refuseOutsideFile(text);
    return false;
}

QString Build_Path(const QString& file, const QString& folder)
{
    if (file.startsWith(QLatin1String("\\\\")) || file.mid(1, 2) == QLatin1String(":\\"))
        return file;
    QString base = folder;
    const bool local = base.startsWith(QLatin1String("\\\\")) || base.mid(1, 2) == QLatin1String(":\\")
                       // This platform's folders from the root, and folders relative to
                       // the program's (".\Image"), are folders too, not web servers.
                       || base.startsWith(u'/') || base.startsWith(QLatin1String(".\\"))
                       || base.startsWith(QLatin1String("..\\")) || base.startsWith(QLatin1String("./"))
                       || base.startsWith(QLatin1String("../"));
    if (!local && !base.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)
        && !base.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        base.prepend(QStringLiteral("http://"));
    const QChar separator = base.contains(u'/') ? u'/' : u'\\';
    if (!base.endsWith(separator) && !file.startsWith(separator))
        base += separator;
    return base + file;
}

// Changes `path` in place and returns it as well. The separator stays on: "C:\Image\a.jpg" less
// "C:\Image" gives "\a.jpg", which Build_Path joins without adding another. `base` has to come
// without a closing separator to match.
QString Strip_Path_Prefix(QString& path, const QString& base)
{
    const QChar separator = path.contains(u'/') ? u'/' : u'\\';
    if (!path.contains(separator))
        return path;
    // Matching the base together with the separator leaves "C:\Image2\a.jpg" whole.
    if (path.startsWith(base + separator))
        path = path.mid(base.size());
    return path;
}

QString Strip_Path_Prefix(QString&& path, const QString& base)
{
    QString p = std::move(path);
    return Strip_Path_Prefix(p, base);
}
