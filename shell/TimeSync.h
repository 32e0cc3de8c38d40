#pragma once
// The clock check of the sign-on: the station's and the database server's times, both
// in universal time (GMT), and whether they agree within configuration TIME_DIFF
// minutes (30 when it is 0, empty or no number). The About box shows the two times.

#include <QDateTime>

// True when the clocks agree; otherwise shows the difference and answers false.
bool Check_Time_Sync();
// The station's current time in GMT.
QDateTime Get_Station_GMT();
// The server's current time in GMT ("get_server_datetime"); the zero date (30 December
// 1899) when it cannot be read.
QDateTime Get_Server_GMT();

namespace shell {

// The allowed difference of a TIME_DIFF value, in minutes.
long allowedTimeDifference(const QString& configured);
// Minute boundaries from the server's time to the station's (positive when the station
// is ahead), both taken as GMT.
long long clockDifference(const QDateTime& serverGmt, const QDateTime& stationGmt);

} // namespace shell
