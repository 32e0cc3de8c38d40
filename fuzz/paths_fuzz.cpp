// Feeds the path layer. The property it asserts is containment: whatever the text, a
// drive, a share or a relative path maps under its own folder (its mapping, the unmapped
// root, or the program's folder) and never above it; a path is either refused (empty) or
// a clean absolute path with no "." or ".." left in it. A file name made from the text
// always lies directly in its folder.

#include "fuzz/FuzzSupport.h"
#include "platform/Paths.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

using fuzz::check;

namespace {

QString root;

QString folder(const char* name)
{
    return root + u'/' + QLatin1String(name);
}

bool under(const QString& path, const QString& base)
{
    return path == base || path.startsWith(base + u'/');
}

bool clean(const QString& path)
{
    if (!path.startsWith(u'/') || path.contains(QChar(u'\0')))
        return false;
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == u"." || part == u"..")
            return false;
    }
    return !parts.isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    root = fuzz::scratchFolder();
    for (const char* made : {"program/RURidez/Sub", "program/out", "unmapped/drives/c/Data", "x/Data/Export", "y",
                             "share/Reports", "host/s1"})
        check(QDir().mkpath(folder(made)));
    fuzz::scratchFile(QStringLiteral("registry.ini"), "[Path Mappings]\nY:=" + folder("y").toUtf8() + "\n");
    qputenv("TORVEKA_REGISTRY_FILE", QFile::encodeName(folder("registry.ini")));
    platform::setProgramFolder(folder("program"));
    platform::setUnmappedRoot(folder("unmapped"));
    platform::setPathMapping(QStringLiteral("X:"), folder("x"));
    platform::setPathMapping(QStringLiteral("\\\\srv\\share"), folder("share"));
    platform::setPathMapping(QStringLiteral("\\\\host"), folder("host"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString mapped = platform::localPath(text);
    const QString existing = platform::findExisting(text);

    if (!text.isEmpty() && platform::isWebAddress(text)) {
        check(mapped == text && existing.isEmpty());
    } else if (!mapped.isEmpty()) {
        check(clean(mapped));
        check(existing.isEmpty() || clean(existing));
        QString s = text;
        s.replace(u'\\', u'/');
        static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):"));
        if (s.startsWith(QLatin1String("//"))) {
            check(under(mapped, folder("share")) || under(mapped, folder("host"))
                  || (under(mapped, folder("unmapped/unc")) && mapped != folder("unmapped/unc")));
        } else if (const auto m = drive.match(s); m.hasMatch()) {
            const QString letter = m.captured(1).toLower();
            const QString base = letter == u"x"   ? folder("x")
                               : letter == u"y"   ? folder("y")
                                                  : folder("unmapped/drives/") + letter;
            check(under(mapped, base));
        } else if (!s.startsWith(u'/')) {
            check(under(mapped, folder("program")));
        }
    }

    const QString file = platform::safePathUnder(folder("program/out"), text);
    const QString name = platform::safeFileName(text);
    check(file == folder("program/out") + u'/' + name);
    check(!name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\'));
    check(name.toUtf8().size() <= 240);
    platform::joinPath(text, text);
    return 0;
}
