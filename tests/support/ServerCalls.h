#pragma once
// Calls on the shared database as the procedure tests read them: the status row of an
// updating procedure, or one column of every row.

#include "framework/DatabaseAccess.h"

#include <QString>
#include <QStringList>

namespace testsupport {

struct StatusAnswer {
    int status = -99; // no status row
    QString message;
};

inline StatusAnswer statusOf(const QString& text)
{
    StatusAnswer a;
    if (auto rs = ExecuteSQL(text); rs && !rs->Eof()) {
        a.status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
        a.message = rs->Text(QStringLiteral("sqlmsg"));
    }
    return a;
}

inline QStringList columnOf(const QString& text, const QString& name)
{
    QStringList values;
    if (auto rs = ExecuteSQL(text)) {
        for (; !rs->Eof(); rs->MoveNext())
            values << rs->Text(name);
    }
    return values;
}

} // namespace testsupport
