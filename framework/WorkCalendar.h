#pragma once
// The work-day calendar's month names: one fixed English list, whatever the workstation's
// regional settings, so that every workstation writes and reads the same month keys (the
// server keeps the month's number beside its name).

#include <QDate>
#include <QString>

// The full English name of month 1 to 12 ("January"); empty for any other number.
QString Work_Month_Name(int month);
// The same for the month of `date`.
QString Work_Month_Name(const QDate& date);
