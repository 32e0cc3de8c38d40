/*
 * Reads facts about the workstation from the system and shapes them for the program. Reading and
 * rules are kept apart: Get_Station_IP collects addresses and leaves the choice to stationIpFrom,
 * and Get_OS_Version passes a version text to versionNumber, so both rules can be run on made-up
 * input. Get_Locale_Info asks workstationLocale, where a locale set by setWorkstationLocale
 * replaces the system's until it is reset. That override is one value for the whole process and
 * has no lock.
 */
#include "platform/Station.h"

#include <QNetworkInterface>
#include <QOperatingSystemVersion>
#include <QSysInfo>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace platform {

namespace {
std::optional<QLocale>& localeOverride()
{
    static std::optional<QLocale> locale;
    return locale;
}

// The first character of a Qt date or time pattern that is neither a letter nor
// quoted: the separator the pattern uses.
QString patternSeparator(const QString& pattern, const QString& fallback)
{
    // Quoted words are skipped, so their punctuation is not taken for a separator: "dd/MM/yyyy"
    // gives "/" and "d. M. yyyy" gives ".". A doubled quote flips the flag twice and changes
    // nothing.
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && !c.isLetter() && c != u' ')
            return QString(c);
    }
    return fallback;
}
} // namespace

QLocale workstationLocale()
{
    return localeOverride() ? *localeOverride() : QLocale::system();
}

void setWorkstationLocale(const QLocale& locale)
{
    localeOverride() = locale;
}

void resetWorkstationLocale()
{
    localeOverride().reset();
}

quint64 physicalMemoryBytes()
{
#ifdef Q_OS_WIN
    MEMORYSTATUSEX status{};
    // Windows requires the structure's size to be filled in before the call, which fails without
    // it.
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) ? quint64(status.ullTotalPhys) : 0;
#else
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf answers -1 for what it cannot tell. Both factors are widened first, so the product
    // does not overflow where long has 32 bits.
    return pages > 0 && pageSize > 0 ? quint64(pages) * quint64(pageSize) : 0;
#endif
}

QString stationLoginName()
{
#ifdef Q_OS_WIN
    wchar_t buffer[128];
    DWORD size = 128;
    // The size that comes back counts the terminating zero, hence one character less.
    return GetUserNameW(buffer, &size) && size > 0 ? QString::fromWCharArray(buffer, int(size) - 1) : QString();
#else
    // The account of the process, not what the environment claims.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
#endif
}

QString computerName()
{
    // The workstation's NetBIOS name, as Windows gives it: the host name without its domain.
    QString name = QSysInfo::machineHostName();
    const qsizetype dot = name.indexOf(u'.');
    // "pc7.office" gives "pc7"; a name that begins with a dot is left whole instead of becoming
    // empty.
    if (dot > 0)
        name.truncate(dot);
    return name;
}

QString stationIpFrom(const QList<std::array<quint8, 4>>& table)
{
    // The Windows adapter read takes six rows of the address table; a seventh fails it.
    if (table.isEmpty() || table.size() > 6)
        return {};
    // The first row is only the fallback, and each usable row replaces the choice. Rows starting
    // with 127, 10 and 192 give the third; a single row starting with 127 gives that row.
    QString chosen = IP_To_String(table.first());
    for (const auto& row : table) {
        if (row[0] != 127 && row[0] != 0)
            chosen = IP_To_String(row);
    }
    return chosen;
}

double versionNumber(const QString& versionText)
{
    const QStringList parts = versionText.trimmed().split(u'.');
    auto leadingDigits = [](const QString& s) {
        qsizetype n = 0;
        // isDigit also accepts the digits of other scripts; the bound keeps to ASCII.
        while (n < s.size() && s.at(n).isDigit() && s.at(n).unicode() < 128)
            ++n;
        return s.left(n);
    };
    const QString major = parts.isEmpty() ? QString() : leadingDigits(parts.at(0));
    if (major.isEmpty())
        return 0;
    const QString minor = parts.size() > 1 ? leadingDigits(parts.at(1)) : QString();
    const QString text = minor.isEmpty() ? major : major + u'.' + minor;
    // Read in the C locale, as the point is the separator here whatever the station's locale uses.
    // The minor version becomes a decimal fraction: "5.15.0-91" gives 5.15, which as a number is
    // below 5.4.
    return QLocale::c().toDouble(text);
}

} // namespace platform

double Get_OS_Version()
{
#ifdef Q_OS_WIN
    const auto v = QOperatingSystemVersion::current();
    // Qt gives -1 for an unknown minor version; unbounded, its minus sign would end up in the
    // text.
    return platform::versionNumber(QString::number(v.majorVersion()) + u'.'
                                   + QString::number(qMax(0, v.minorVersion())));
#else
    // The kernel's version is what the Windows version number stood for.
    return platform::versionNumber(QSysInfo::kernelVersion());
#endif
}

QString Get_Locale_Info(long informationKind)
{
    using namespace platform;
    const QLocale locale = workstationLocale();
    switch (informationKind) {
    case LOCALE_SDECIMAL:
    case LOCALE_SMONDECIMALSEP:
        // Qt keeps one pair of separators; the monetary ones are the same in practice.
        return locale.decimalPoint();
    case LOCALE_STHOUSAND:
    case LOCALE_SMONTHOUSANDSEP:
        return locale.groupSeparator();
    case LOCALE_SCURRENCY:
        return locale.currencySymbol();
    case LOCALE_SDATE:
        return patternSeparator(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
    case LOCALE_STIME:
        return patternSeparator(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
    case LOCALE_SSHORTDATE:
        return locale.dateFormat(QLocale::ShortFormat);
    case LOCALE_SLONGDATE:
        return locale.dateFormat(QLocale::LongFormat);
    default:
        return {};
    }
}

QString Get_Station_IP()
{
    QList<std::array<quint8, 4>> table;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        if (!(iface.flags() & QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            // The number has the first part of the address in its highest byte, so shifting by 24,
            // 16, 8 and 0 gives the order in which it is written. Loopback addresses are collected
            // as well and count towards the six rows stationIpFrom accepts.
            const quint32 v = address.toIPv4Address();
            table.append({quint8(v >> 24), quint8(v >> 16), quint8(v >> 8), quint8(v)});
        }
    }
    return platform::stationIpFrom(table);
}

QString IP_To_String(const std::array<quint8, 4>& bytes)
{
    return QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}
