#pragma once
// Calls on the shared database as the procedure tests read them: the status row of an
// updating procedure, one column of every row, or a whole answer.

#include "framework/DatabaseAccess.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace testsupport {

// The call that makes a new demo sales order for CUST01, entered by ADMIN at WH01: the
// 65 arguments of upd_sales_order, those the entry screen leaves blank sent as NULL.
inline QString newDemoSalesOrderCall()
{
    QStringList header;
    for (int i = 0; i < 65; ++i)
        header << QStringLiteral("NULL");
    header[0] = QStringLiteral("N'DEMO'");
    header[1] = QStringLiteral("N'CUST01'");
    header[21] = QStringLiteral("N'NORMAL'");
    header[25] = header[26] = QStringLiteral("'N'");
    header[27] = QStringLiteral("50");
    header[43] = QStringLiteral("N'DATA ENTRY'");
    header[44] = QStringLiteral("N'ADMIN'");
    header[45] = QStringLiteral("N'WH01'");
    header[50] = QStringLiteral("'Y'");
    return QStringLiteral("upd_sales_order ") + header.join(QStringLiteral(", "));
}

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

// One call's answer, read as a test reads it: the current row's columns by name (empty
// without a row), its status (-999 without a row), whether there is a row, and one
// column of every row (by name or position) or every row's cells joined by blanks.
struct CallAnswer {
    std::unique_ptr<platform::Recordset> rs;
    explicit CallAnswer(const QString& text) : rs(ExecuteSQL(text)) {}
    bool any() const { return rs && !rs->Eof(); }
    QString operator[](const char* column) const { return any() ? rs->Text(QString::fromLatin1(column)) : QString(); }
    int status() const { return any() ? StatusRow::read(*rs).sqlstatus : -999; }
    QStringList column(const char* name)
    {
        QStringList out;
        for (; rs && !rs->Eof(); rs->MoveNext())
            out << rs->Text(QString::fromLatin1(name));
        return out;
    }
    QStringList column(int index)
    {
        QStringList out;
        for (; rs && !rs->Eof(); rs->MoveNext())
            out << rs->Fields(index).toString();
        return out;
    }
    QStringList rows()
    {
        QStringList out;
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int c = 0; c < rs->FieldCount(); ++c)
                cells << rs->Fields(c).toString();
            out << cells.join(u' ');
        }
        return out;
    }
};

} // namespace testsupport
