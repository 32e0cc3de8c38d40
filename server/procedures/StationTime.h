#pragma once
// The date and time a station's occupancy is written with, shared by the warehouse
// set-up's station tab and the yard gate.

#include "server/Procedure.h"
#include "server/procedures/Common.h"

#include <QDateTime>
#include <QLocale>

namespace server::procedures {

// A date and time as the station tab and the yard gate send it ("dd MMM yyyy hh:mm",
// English month abbreviations whatever the workstation's language), or any date the
// server reads. Invalid when the text is none.
inline QDateTime stationTime(const Args& args, int i, bool* given)
{
    const QString text = key(args, i);
    *given = !text.isEmpty();
    if (text.isEmpty())
        return QDateTime();
    const QDateTime typed = QLocale::c().toDateTime(text, QStringLiteral("dd MMM yyyy hh:mm"));
    if (typed.isValid())
        return typed;
    try {
        return args.dateTime(i);
    } catch (const ProcedureError&) {
        return QDateTime();
    }
}

} // namespace server::procedures
