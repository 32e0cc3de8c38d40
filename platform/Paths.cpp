#include "platform/Paths.h"

#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace platform {

namespace {

struct PathState {
    QString programFolder;
    QString tempFolder;
    QString unmappedRoot;
    QHash<QString, QString> mappings; // upper-case Windows root -> local folder
};

PathState& state()
{
    static PathState s;
    return s;
}

QString withoutFinalSeparator(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// The key a Windows root is known by: "X:" or "\\SERVER\SHARE", upper case.
QString rootKey(QString root)
{
    root.replace(u'/', u'\\');
    root = withoutFinalSeparator(root.trimmed());
    return root.toUpper();
}

// A mapping set by the program, else one of the registry file's group "Path Mappings".
QString mappedFolder(const QString& key)
{
    const auto it = state().mappings.constFind(key);
    if (it != state().mappings.constEnd())
        return *it;
    const IniDocument doc = IniDocument::load(registryFile());
    if (const IniSection* s = doc.section(QStringLiteral("Path Mappings"))) {
        for (const auto& entry : s->entries) {
            if (rootKey(entry.first) == key && !entry.second.isEmpty())
                return withoutFinalSeparator(entry.second);
        }
    }
    return {};
}

// The segments below a drive or share, with "." dropped and ".." stopping at the root,
// as Windows resolves "C:\..\x" to "C:\x".
QStringList clampedSegments(const QStringList& parts)
{
    QStringList out;
    for (const QString& part : parts) {
        if (part.isEmpty() || part == u".")
            continue;
        if (part == u"..") {
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        out.append(part);
    }
    return out;
}

// `name` below the absolute folder `folder`. Not QDir::filePath: it takes a name that
// begins with ":" for a path of Qt's resources and answers the name alone, which would
// drop the folder.
QString child(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The path with its existing part spelt as on disk, compared without regard to case.
// `path` is absolute and clean. Answers the spelling and whether the whole path exists.
QPair<QString, bool> resolveCase(const QString& path)
{
    if (QFileInfo::exists(path))
        return {path, true};
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString current = QStringLiteral("/");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        const QString exact = child(current, part);
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        QString found;
        if (part != u"." && part != u"..") {
            const QStringList entries =
                QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
            }
        }
        if (found.isEmpty())
            return {child(current, parts.mid(i).join(u'/')), false};
        current = child(current, found);
    }
    return {current, true};
}

// A name that would climb out of, or stand for, the folder it is joined to.
bool isDotName(const QString& name)
{
    return name == u"." || name == u"..";
}

// `segments` below `base`, which they cannot leave.
QString under(const QString& base, const QStringList& parts)
{
    const QStringList segments = clampedSegments(parts);
    if (segments.isEmpty())
        return base;
    return (base.endsWith(u'/') ? base : base + u'/') + segments.join(u'/');
}

// The local path before its case is looked up; empty when the path is refused
// (docs/paths.md, "What is refused").
QString mapWithoutCase(const QString& path, bool* finalSeparator)
{
    // The system calls end a path at its first zero character, so the file used would
    // not be the one checked here.
    if (path.contains(QChar(u'\0')))
        return {};
    QString s = path;
    s.replace(u'\\', u'/');
    *finalSeparator = s.size() > 1 && s.endsWith(u'/');
    // Separators alone name no folder of ours: not a share without a server, and not
    // the root of the file system.
    if (std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c == u'/'; }))
        return {};

    // "\\server\share\rest" and "X:\rest" or the drive-relative "X:rest". A line break
    // is a character like any other here: were "." to stop at it, a share with one in its
    // path would be taken for a local path and leave its mapping.
    static const QRegularExpression unc(QStringLiteral("^//+([^/]+)(?:/+([^/]+))?(/.*)?$"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):(.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);

    if (const auto m = unc.match(s); m.hasMatch()) {
        const QString server = m.captured(1);
        const QString share = m.captured(2);
        if (isDotName(server) || isDotName(share))
            return {};
        QStringList rest = m.captured(3).split(u'/');
        QString base;
        if (!share.isEmpty())
            base = mappedFolder(rootKey(QStringLiteral("\\\\") + server + u'\\' + share));
        if (base.isEmpty()) {
            base = mappedFolder(rootKey(QStringLiteral("\\\\") + server));
            if (!base.isEmpty())
                rest.prepend(share); // the whole server is mapped
        }
        if (base.isEmpty()) {
            base = unmappedRoot() + QStringLiteral("/unc/") + server.toLower();
            if (!share.isEmpty())
                base += u'/' + share;
        }
        return under(base, rest);
    }
    if (const auto m = drive.match(s); m.hasMatch()) {
        const QString letter = m.captured(1).toUpper();
        QString base = mappedFolder(letter + u':');
        if (base.isEmpty())
            base = unmappedRoot() + QStringLiteral("/drives/") + letter.toLower();
        return under(base, m.captured(2).split(u'/'));
    }
    if (!s.startsWith(u'/')) // ".\Data", "Data\x": under the program's folder, never above it
        return under(QDir::cleanPath(programFolder()), s.split(u'/'));
    // A local path: ".." stops at the root, as the system resolves it. The root itself
    // is refused.
    const QStringList segments = clampedSegments(s.split(u'/'));
    return segments.isEmpty() ? QString() : u'/' + segments.join(u'/');
}

} // namespace

QString programFolder()
{
    if (!state().programFolder.isEmpty())
        return state().programFolder;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString tempFolder()
{
    if (!state().tempFolder.isEmpty())
        return state().tempFolder;
    // TEMP as on Windows, then TMPDIR (which QDir::tempPath reads), then the system's.
    const QString temp = qEnvironmentVariable("TEMP").trimmed();
    if (!temp.isEmpty() && QDir::isAbsolutePath(QDir::fromNativeSeparators(temp)))
        return withoutFinalSeparator(QDir::fromNativeSeparators(temp));
    return withoutFinalSeparator(QDir::tempPath());
}

void setProgramFolder(const QString& folder)
{
    state().programFolder = folder.isEmpty() ? QString() : withoutFinalSeparator(QDir::fromNativeSeparators(folder));
}

void setTempFolder(const QString& folder)
{
    state().tempFolder = folder.isEmpty() ? QString() : withoutFinalSeparator(QDir::fromNativeSeparators(folder));
}

void setPathMapping(const QString& windowsRoot, const QString& localFolder)
{
    const QString key = rootKey(windowsRoot);
    if (localFolder.isEmpty())
        state().mappings.remove(key);
    else
        state().mappings.insert(key, withoutFinalSeparator(QDir::fromNativeSeparators(localFolder)));
}

void clearPathMappings()
{
    state().mappings.clear();
}

QString unmappedRoot()
{
    if (!state().unmappedRoot.isEmpty())
        return state().unmappedRoot;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
         + QStringLiteral("/torveka");
}

void setUnmappedRoot(const QString& folder)
{
    state().unmappedRoot = folder.isEmpty() ? QString() : withoutFinalSeparator(folder);
}

bool isWebAddress(const QString& path)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    return scheme.match(path.trimmed()).hasMatch();
}

QString localPath(const QString& path)
{
    if (path.isEmpty() || isWebAddress(path))
        return path;
#ifdef Q_OS_WIN
    QString s = QDir::fromNativeSeparators(path);
    if (QDir::isRelativePath(s))
        s = programFolder() + u'/' + s;
    const bool finalSeparator = s.endsWith(u'/');
    s = QDir::cleanPath(s);
    return finalSeparator && !s.endsWith(u'/') ? s + u'/' : s;
#else
    bool finalSeparator = false;
    const QString mapped = mapWithoutCase(path, &finalSeparator);
    if (mapped.isEmpty())
        return {};
    QString resolved = resolveCase(mapped).first;
    if (finalSeparator && !resolved.endsWith(u'/'))
        resolved += u'/';
    return resolved;
#endif
}

QString findExisting(const QString& path)
{
    if (path.isEmpty() || isWebAddress(path))
        return {};
#ifdef Q_OS_WIN
    const QString p = localPath(path);
    return QFileInfo::exists(p) ? QDir::cleanPath(p) : QString();
#else
    bool finalSeparator = false;
    const QString mapped = mapWithoutCase(path, &finalSeparator);
    if (mapped.isEmpty())
        return {};
    const auto [resolved, exists] = resolveCase(mapped);
    return exists ? resolved : QString();
#endif
}

bool fileExists(const QString& path)
{
    const QString found = findExisting(path);
    return !found.isEmpty() && QFileInfo(found).isFile();
}

bool folderExists(const QString& path)
{
    const QString found = findExisting(path);
    return !found.isEmpty() && QFileInfo(found).isDir();
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    const QChar separator = folder.contains(u'\\') && !folder.contains(u'/') ? u'\\' : u'/';
    QString head = folder;
    while (!head.isEmpty() && isSeparator(head.back()))
        head.chop(1);
    qsizetype skip = 0;
    while (skip < name.size() && isSeparator(name.at(skip)))
        ++skip;
    return head + separator + name.mid(skip);
}

QString safeFileName(const QString& text)
{
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 32 || c.unicode() == 127 || c.category() == QChar::Other_Control
            || forbidden.contains(c))
            out.append(u'_');
        else if (c == u'.' && out.endsWith(u'.'))
            continue; // no ".." anywhere
        else
            out.append(c);
    }
    qsizetype begin = 0, end = out.size();
    while (begin < end && (out.at(begin) == u' ' || out.at(begin) == u'.'))
        ++begin;
    while (end > begin && (out.at(end - 1) == u' ' || out.at(end - 1) == u'.'))
        --end;
    out = out.mid(begin, end - begin);
    // File systems allow 255 bytes to a name.
    while (out.toUtf8().size() > 240)
        out.chop(out.size() > 1 && out.back().isLowSurrogate() ? 2 : 1);
    return out.isEmpty() ? QStringLiteral("_") : out;
}

QString safePathUnder(const QString& folder, const QString& name)
{
    QString base = localPath(folder);
    if (base.isEmpty())
        return {}; // a refused folder: nothing under it either
    while (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    return base + u'/' + safeFileName(name);
}

} // namespace platform
