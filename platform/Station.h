#pragma once
// What the program asks about the workstation it runs on: its name, its IPv4 address,
// the operating system's version and the locale's information. The readers never fail:
// what cannot be read comes back empty (or 0).

#include <QHostAddress>
#include <QList>
#include <QLocale>
#include <QString>
#include <array>

namespace platform {

// The station's physical memory in bytes; 0 when it cannot be read.
quint64 physicalMemoryBytes();
// The name of the operating-system account the program runs under; "" when unknown.
QString stationLoginName();

// The workstation's locale: the system locale unless a test sets another. The run-time
// library's separators and date formats and Get_Locale_Info all read this one.
QLocale workstationLocale();
void setWorkstationLocale(const QLocale& locale);
void resetWorkstationLocale(); // back to the system locale

// The station's name as the network knows it.
QString computerName();

// The address rule of Get_Station_IP applied to a table of IPv4 addresses in table
// order: the last address whose first number is neither 127 nor 0, else the first;
// empty for an empty table or one of more than six rows.
QString stationIpFrom(const QList<std::array<quint8, 4>>& table);

// The number Get_OS_Version makes of a version text: major and minor joined by a point
// ("6.1.0-18-amd64" gives 6.1); 0 when the text starts with no number.
double versionNumber(const QString& versionText);

// The locale information kinds the program asks for (Windows numbering).
enum LocaleInfoKind : long {
    LOCALE_SDECIMAL = 14,
    LOCALE_STHOUSAND = 15,
    LOCALE_SCURRENCY = 20,
    LOCALE_SMONDECIMALSEP = 22,
    LOCALE_SMONTHOUSANDSEP = 23,
    LOCALE_SDATE = 29,
    LOCALE_STIME = 30,
    LOCALE_SSHORTDATE = 31,
    LOCALE_SLONGDATE = 32,
};

} // namespace platform

// The station readers, under the names the program calls them by.
// The operating system's major and minor version read as one number (6.1, 10.0).
double Get_OS_Version();
// One item of the workstation locale's information; empty for a kind it does not know.
QString Get_Locale_Info(long informationKind);
// The station's IPv4 address as dotted text, or empty.
QString Get_Station_IP();
// Four bytes in memory order, each in decimal, joined by points.
QString IP_To_String(const std::array<quint8, 4>& bytes);
