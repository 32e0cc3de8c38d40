/*
 * Looks month names up in one fixed array; the date form passes its month to the number form.
 */
#include "framework/WorkCalendar.h"

QString Work_Month_Name(int month)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    // The range test guards the index: 12 reads names[11], 13 gives empty text.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString Work_Month_Name(const QDate& date)
{
    return date.isValid() ? Work_Month_Name(date.month()) : QString();
}
