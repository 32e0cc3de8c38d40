/*
 * Looks settings up in an INI file and in the registry, through the same kind of name and text
 * pairs. An INI lookup parses the file, finds the section, then the key, and last applies the
 * profile reader's rules on defaults and length. A registry lookup first has openRegistryKey bring
 * the native registry, or a section of the registry file, to one textual notation, which
 * Read_Registry_Value then decodes. String values leave that step with a terminating zero, and
 * Get_Registry_Setting relies on it to tell a string from a number.
 */
#include "platform/Settings.h"

#include "platform/Paths.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>

namespace platform {

namespace {

// The profile reader's buffer held 255 characters, the last one the terminating zero.
constexpr qsizetype kProfileValueLimit = 254;

// Blank and tab only: other white space, such as a no-break space, stays part of a name or value.
bool isWhite(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimWhite(const QString& s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isWhite(s.at(begin)))
        ++begin;
    while (end > begin && isWhite(s.at(end - 1)))
        --end;
    return s.mid(begin, end - begin);
}

QString unquote(const QString& s)
{
    // At least two characters, or a lone quote would pair with itself. One pair is removed and
    // unlike quotes stay: 'a' gives a, while 'a" is left as it is.
    if (s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front())
        return s.mid(1, s.size() - 2);
    return s;
}

QString decodeText(const QByteArray& bytes)
{
    // Without a byte-order mark no encoding is detected and the text goes on to the UTF-8 attempt.
    // The decoder drops the mark, so a "[" at the very start is still seen as the first character
    // of its line.
    if (auto encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // An INI file written by a Windows editor in the ANSI code page.
    static const char16_t cp1252[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    text.clear();
    text.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Windows-1252 differs from Latin-1 only in 0x80 to 0x9F. Byte 0x80 takes entry 0 of the
        // table, U+20AC; byte 0xE9 lies past it and becomes U+00E9 directly.
        text.append(b >= 0x80 && b < 0xA0 ? QChar(cp1252[b - 0x80]) : QChar(b));
    }
    return text;
}

// "HKEY_LOCAL_MACHINE\SOFTWARE\x" and "SOFTWARE\x" name the same key in the registry file.
QString normalisedKeyPath(QString path)
{
    // Slashes are turned before the prefix test, so "HKLM/SOFTWARE/x/" also ends as "SOFTWARE\x".
    path.replace(u'/', u'\\');
    path = trimWhite(path);
    for (const QString& prefix : {QStringLiteral("HKEY_LOCAL_MACHINE\\"), QStringLiteral("HKLM\\")}) {
        if (path.startsWith(prefix, Qt::CaseInsensitive)) {
            path = path.mid(prefix.size());
            break;
        }
    }
    while (path.endsWith(u'\\'))
        path.chop(1);
    return path;
}

} // namespace

// A key that is present with an empty value gives an empty text, not nullopt; Read_INI_Setting
// treats the two differently.
std::optional<QString> IniSection::value(const QString& key) const
{
    const QString wanted = trimWhite(key);
    for (const auto& entry : entries) {
        if (entry.first.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return std::nullopt;
}

IniDocument IniDocument::load(const QString& localFileName)
{
    QFile file(localFileName);
    if (localFileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    IniDocument doc = parse(decodeText(file.readAll()));
    doc.m_exists = true;
    return doc;
}

IniDocument IniDocument::parse(const QString& text)
{
    IniDocument doc;
    doc.m_exists = true;
    // Points into m_sections, whose append may move the elements, so it is set again after each
    // new section. Adding entries to a section does not move the section itself.
    IniSection* current = nullptr;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = trimWhite(line);
        // Only a leading ";" makes a comment; one further along the line belongs to the key or
        // value.
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // For "[abc]" the bracket is at 4 and three characters are taken. Without a closing
            // bracket the length is -1, which takes the rest of the line; text after the bracket
            // is dropped.
            const QString name = trimWhite(line.mid(1, close < 0 ? -1 : close - 1));
            doc.m_sections.append(IniSection{name, {}});
            current = &doc.m_sections.last();
            continue;
        }
        if (!current)
            continue; // keys before the first section belong to none
        const qsizetype eq = line.indexOf(u'=');
        // Only the first "=" splits, so "a=b=c" gives key a and value b=c. A line without one
        // becomes a key with an empty value.
        const QString key = unquote(trimWhite(eq < 0 ? line : line.left(eq)));
        const QString value = eq < 0 ? QString() : unquote(trimWhite(line.mid(eq + 1)));
        current->entries.append({key, value});
    }
    return doc;
}

// The pointer refers to this document's own list, so it must not be used after the document is
// gone.
const IniSection* IniDocument::section(const QString& name) const
{
    const QString wanted = trimWhite(name);
    for (const IniSection& s : m_sections) {
        if (s.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

QString registryFile()
{
    const QString fromEnvironment = qEnvironmentVariable("TORVEKA_REGISTRY_FILE");
    // A variable that is set but empty counts as not set.
    return fromEnvironment.isEmpty() ? QStringLiteral("/etc/torveka/registry.ini") : fromEnvironment;
}

RegistryKey openRegistryKey(RegistryRoot, const QString& keyPath)
{
    RegistryKey key;
    const QString wanted = normalisedKeyPath(keyPath);
    // A path that names only the root, such as "HKLM\", is empty by now and opens nothing.
    if (wanted.isEmpty())
        return key;
#ifdef Q_OS_WIN
    QSettings native(QStringLiteral("HKEY_LOCAL_MACHINE\\") + wanted, QSettings::NativeFormat);
    const QStringList names = native.childKeys();
    // Presence is judged by content: a key with neither values nor subkeys is answered as not
    // open.
    if (names.isEmpty() && native.childGroups().isEmpty())
        return key;
    key.open = true;
    // Values are rewritten in the registry file's notation, so the number 10 becomes
    // "dword:0000000a". Other kinds keep only the "hex:" mark, since the reader needs their kind
    // and not their bytes.
    for (const QString& name : names) {
        const QVariant v = native.value(name);
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::UInt)
            key.values.append({name, QStringLiteral("dword:%1").arg(v.toUInt(), 8, 16, QChar(u'0'))});
        else if (v.typeId() == QMetaType::QString)
            key.values.append({name, v.toString()});
        else
            key.values.append({name, QStringLiteral("hex:")});
    }
#else
    const IniDocument doc = IniDocument::load(registryFile());
    for (const IniSection& s : doc.sections()) {
        // Section names go through the same normalising as the wanted path, so either side may
        // carry the root's name. The first match ends the search, and later sections of the same
        // name are ignored.
        if (normalisedKeyPath(s.name).compare(wanted, Qt::CaseInsensitive) == 0) {
            key.open = true;
            key.values = s.entries;
            break;
        }
    }
#endif
    return key;
}

} // namespace platform

QString Read_INI_Setting(const QString& fileName, const QString& section, const QString& key,
                         const QString& defaultValue)
{
    // The system copied either the value or, when there was none, the default without
    // its trailing blanks; copying nothing made the caller answer its default.
    QString copied;
    const platform::IniDocument doc = platform::IniDocument::load(platform::localPath(fileName));
    const platform::IniSection* s = doc.section(section);
    const std::optional<QString> value = s ? s->value(key) : std::nullopt;
    if (value) {
        copied = *value;
    } else {
        copied = defaultValue;
        while (!copied.isEmpty() && copied.back() == u' ')
            copied.chop(1);
    }
    copied.truncate(platform::kProfileValueLimit);
    // An empty result gives the default exactly as passed. With the default "abc" followed by two
    // blanks, a missing key gives "abc", while a key with an empty value gives the default with
    // both blanks.
    return copied.isEmpty() ? defaultValue : copied;
}

long Read_Registry_Value(const platform::RegistryKey& openKey, const QString& valueName,
                         QVariant& value)
{
    constexpr long errorSuccess = 0;
    constexpr long errorFileNotFound = 2;
    // Cleared before any return, so a failure cannot leave the caller's earlier value in place.
    value = QVariant();
    if (!openKey.open)
        return errorFileNotFound;
    const QString wanted = valueName.trimmed();
    for (const auto& entry : openKey.values) {
        if (entry.first.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        const QString& raw = entry.second;
        static const QRegularExpression dword(QStringLiteral("^dword:([0-9a-fA-F]{1,8})$"),
                                              QRegularExpression::CaseInsensitiveOption);
        if (const auto m = dword.match(raw); m.hasMatch()) {
            // The digits are read as unsigned and then taken as a signed 32-bit number:
            // "dword:ffffffff" gives -1.
            value = static_cast<qint32>(m.captured(1).toUInt(nullptr, 16));
            return errorSuccess;
        }
        // The colon may come later, so "hex(7):" counts as binary too, while a text such as
        // "hexagon" remains a string.
        if (raw.startsWith(QStringLiteral("hex"), Qt::CaseInsensitive) && raw.contains(u':'))
            return -1;
        // A string value as the system hands it over: with its terminating zero.
        value = raw + QChar(u'\0');
        return errorSuccess;
    }
    return errorFileNotFound;
}

QVariant Query_Registry_Value(platform::RegistryRoot rootKey, const QString& keyPath,
                              const QString& valueName)
{
    const platform::RegistryKey key = platform::openRegistryKey(rootKey, keyPath);
    QVariant value;
    // The answer code is dropped here; callers recognise a failure by the invalid value.
    Read_Registry_Value(key, valueName, value);
    return value;
}

QString Get_Registry_Setting(const QString& applicationKey, const QString& section,
                             const QString& valueName, const QString& defaultValue)
{
    const QString keyPath = QStringLiteral("SOFTWARE\\TORVEKA Solutions\\") + applicationKey
                          + u'\\' + section;
    const QVariant value =
        Query_Registry_Value(platform::RegistryRoot::LocalMachine, keyPath, valueName);
    if (!value.isValid())
        return defaultValue;
    QString text = value.typeId() == QMetaType::QString ? value.toString()
                                                         : QString::number(value.toLongLong());
    // Trimmed of blanks only, as Basic's Trim: the terminating zero stays.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    // The bounds serve only this test for blank text. An existing empty string still holds its
    // terminating zero, so it does not count as blank and does not give the default.
    if (begin == end)
        return defaultValue;
    // A string loses just the zero and keeps its own outer blanks. A number has no zero at its end
    // and falls through to the empty text.
    if (text.endsWith(QChar(u'\0')))
        return text.left(text.size() - 1);
    return {};
}
