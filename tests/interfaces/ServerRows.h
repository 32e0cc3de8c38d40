#pragma once
// Reading the server's answers in the procedure tests: the rows of a call as values of
// named columns, a status, and the error a call raises.

#include "framework/DatabaseAccess.h"
#include "framework/GlobalsStartUp.h"
#include "platform/Database.h"
#include "tests/support/QtPrinters.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <ostream>

namespace ifctest {

inline QList<QVariantList> rowsOf(const QString& call, const QStringList& columns)
{
    QList<QVariantList> rows;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    EXPECT_TRUE(rs) << call.toStdString();
    if (!rs)
        return rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        QVariantList row;
        for (const QString& c : columns)
            row << rs->Fields(c);
        rows << row;
    }
    return rows;
}

inline int status(const QString& call)
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    return rs && !rs->Eof() ? StatusRow::read(*rs).sqlstatus : -999;
}

// The description of the error the call raises on the shared connection; "" when it
// succeeds.
inline QString errorOf(const QString& call)
{
    platform::DbError error;
    if (!g_oDatabase)
        return QStringLiteral("no connection");
    return g_oDatabase->OpenRecordset(call, &error) ? QString() : error.description;
}

} // namespace ifctest
