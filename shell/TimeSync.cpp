/*
 * Compares the station's clock with the database server's at sign-on. Check_Time_Sync fetches both
 * times, takes the tolerance from the configuration and shows a message only when the difference
 * lies outside it. Both times are handled as GMT, so local zones do not enter the result.
 */
#include "shell/TimeSync.h"

#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

namespace {

// Stands for "no server time". It lies so far from any present time that the check fails and its
// message shows 1899.
QDateTime zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
}

// The wall-clock fields of `value` read as GMT.
QDateTime asGmt(const QDateTime& value)
{
    // Relabels without shifting: 14:05 stays 14:05, whatever zone the value carried.
    return QDateTime(value.date(), value.time(), Qt::UTC);
}

} // namespace

namespace shell {

long allowedTimeDifference(const QString& configured)
{
    QString text = configured;
    // Rounding comes before the zero test: "45" gives 45, while "0.4" rounds to 0 and so gives 30.
    const long allowed = long(vb::Round(To_Double(text)));
    return allowed == 0 ? 30 : allowed;
}

long long clockDifference(const QDateTime& serverGmt, const QDateTime& stationGmt)
{
    // Counts minute boundaries, not elapsed time: 10:00:59 to 10:01:01 is 1, although only two
    // seconds passed.
    return vb::DateDiff(QStringLiteral("n"), asGmt(serverGmt), asGmt(stationGmt));
}

} // namespace shell

QDateTime Get_Station_GMT()
{
    // The system's own zone rules carry the bias and the daylight-saving bias.
    return platform::now().toUTC();
}

QDateTime Get_Server_GMT()
{
    auto rs = ExecuteSQL(QStringLiteral("get_server_datetime ") + Sql_Value(QStringLiteral("UTC"), QStringLiteral("C")));
    if (!rs || rs->Eof())
        return zeroDate();
    const QDateTime value = vb::CDate(rs->Fields(QStringLiteral("server_datetime")));
    rs->Close();
    // The server answers its universal time as a plain date and time.
    return value.isValid() ? asGmt(value) : zeroDate();
}

bool Check_Time_Sync()
{
    const QDateTime server = Get_Server_GMT();
    const QDateTime station = Get_Station_GMT();
    const long allowed = shell::allowedTimeDifference(
        Get_System_Config_Value(QStringLiteral("TIME_DIFF"), QString()).toString());
    const long long difference = shell::clockDifference(server, station);
    // Both limits count as agreement: with 30 allowed, -30 and 30 pass and 31 fails.
    if (difference >= -allowed && difference <= allowed)
        return true;

    const QString crlf = QStringLiteral("\r\n");
    const QString general = QStringLiteral("General Date");
    const QString text = Translate(QStringLiteral("Workstation and Server Dates not synchronised.")) + crlf
        + crlf + Translate(QStringLiteral("Server Time (GMT): ")) + vb::Format(asGmt(server), general) + crlf
        + Translate(QStringLiteral("Station Time (GMT): ")) + vb::Format(asGmt(station), general) + crlf
        + Translate(QStringLiteral("Time Difference (min): ")) + QString::number(difference) + crlf + crlf
        + Translate(QStringLiteral("Difference Allowed: ")) + QString::number(allowed) + crlf + crlf
        + Translate(QStringLiteral("Contact System Administrator for assistance."));
    platform::ui().msgBox(text, platform::vbOKOnly, g_sAppTitle);
    return false;
}
