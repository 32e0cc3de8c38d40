#pragma once
// Calls on the shared database as the procedure tests read them: the status row of an
// updating procedure, one column of every row, or a whole answer.

#include "framework/DatabaseAccess.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace testsupport {

// The call that makes a new sales order of `client` for `customer`, entered by ADMIN at
// WH01: the 65 arguments of upd_sales_order, those the entry screen leaves blank sent as
// NULL.
inline QString newSalesOrderCall(const QString& client, const QString& customer)
{
    QStringList header(65, QStringLiteral("NULL"));
    header[0] = QStringLiteral("N'%1'").arg(client);
    header[1] = QStringLiteral("N'%1'").arg(customer);
    header[21] = QStringLiteral("N'NORMAL'");
    header[25] = header[26] = QStringLiteral("'N'");
    header[27] = QStringLiteral("50");
    header[43] = QStringLiteral("N'DATA ENTRY'");
    header[44] = QStringLiteral("N'ADMIN'");
    header[45] = QStringLiteral("N'WH01'");
    header[50] = QStringLiteral("'Y'");
    return QStringLiteral("upd_sales_order ") + header.join(QStringLiteral(", "));
}

// The same for the demo's DEMO and CUST01.
inline QString newDemoSalesOrderCall()
{
    return newSalesOrderCall(QStringLiteral("DEMO"), QStringLiteral("CUST01"));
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

// A sales order of `client` for `customer` of `qty` of `item` from WH01, walked as the
// screens walk it: entered, released, its picks made and confirmed as the task screen
// confirms them. The order's number, or an empty text with `problem` naming the step
// that refused.
inline QString pickedSalesOrder(const QString& client, const QString& customer, const QString& item, int qty,
                               QString* problem)
{
    const auto q = [](const QString& v) { return QStringLiteral("N'%1'").arg(v); };
    CallAnswer saved(newSalesOrderCall(client, customer));
    const QString order = saved["Order_No"];
    const auto refused = [problem](const char* step, CallAnswer& a) {
        if (a.status() == 0)
            return false;
        if (problem)
            *problem = QString::fromLatin1(step) + QStringLiteral(": ") + a["sqlmsg"];
        return true;
    };
    if (refused("order", saved))
        return QString();
    QStringList line(42, QStringLiteral("NULL"));
    line[0] = q(client);
    line[1] = q(customer);
    line[2] = q(order);
    line[5] = q(item);
    line[8] = QStringLiteral("N'EA'");
    line[9] = QString::number(qty);
    line[22] = QStringLiteral("N'WAITING'");
    line[23] = QStringLiteral("N'ADMIN'");
    line[24] = QStringLiteral("N'Y'");
    line[27] = QStringLiteral("N'0'");
    CallAnswer added(QStringLiteral("upd_SO_line ") + line.join(QStringLiteral(", ")));
    if (refused("line", added))
        return QString();
    const QString keys = q(client) + QStringLiteral(", ") + q(customer) + QStringLiteral(", ") + q(order);
    CallAnswer released(QStringLiteral("release_sales_order ") + keys + QStringLiteral(", NULL, N'ADMIN'"));
    if (refused("release", released))
        return QString();
    CallAnswer picks(QStringLiteral("manual_pick_sales_order ") + keys + QStringLiteral(", NULL, NULL, N'ADMIN'"));
    if (refused("picks", picks))
        return QString();
    CallAnswer confirmed(QStringLiteral("confirm_works_order ") + q(picks["wo_number"]) + QStringLiteral(", N'ADMIN', N'Y'"));
    if (refused("confirmation", confirmed))
        return QString();
    return order;
}

// The despatch packing's call that packs `qty` of `item` (line 1 of the sales order) in
// carton CA0001 on pallet PA0001 under a new packing of `customer`; `container` and the
// pallet's height, depth, width and weight as the packing screen sends them (empty:
// none).
inline QString packOnPalletCall(const QString& client, const QString& customer, const QString& order,
                                const QString& item, int qty, const QString& container = QString(),
                                const QStringList& palletSize = {})
{
    const auto q = [](const QString& v) { return QStringLiteral("N'%1'").arg(v); };
    QStringList v(37, QStringLiteral("NULL"));
    v[0] = q(client);
    v[2] = q(customer);
    v[3] = QStringLiteral("0");
    v[5] = QStringLiteral("N'SO'");
    v[6] = q(order);
    v[7] = QStringLiteral("1");
    if (!container.isEmpty())
        v[19] = q(container);
    v[20] = QStringLiteral("N'PA0001'");
    for (int i = 0; i < palletSize.size() && i < 4; ++i)
        v[21 + i] = palletSize.at(i);
    v[25] = QStringLiteral("N'CA0001'");
    v[32] = q(item);
    v[33] = QStringLiteral("N'EA'");
    v[34] = QString::number(qty);
    v[36] = QStringLiteral("N'ADMIN'");
    return QStringLiteral("shipment_packing_update ") + v.join(QStringLiteral(", "));
}

} // namespace testsupport
