// The inter-warehouse transfer procedures on the demo installation, on both engines: the
// header and its refusals, the lines, the source stock of a line's attributes, and the
// release and pick of a transfer order beside a sales order in the same number space.

#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CallAnswer;

QString header(const QString& order, const QString& source, const QString& despatch, const QString& dest,
               const QString& checkIn = QStringLiteral("NULL"))
{
    return QStringLiteral("iwt_order_update  N'DEMO', %1,  {d'2026-12-15'},  N'DATA ENTRY', %2, %3, %4, %5,  "
                          "N'overflow',  N'ADMIN'")
        .arg(order, source, despatch, dest, checkIn);
}

QString line(const QString& order, const QString& lineNo, const QString& item, const QString& qty,
             const QString& expiry = QStringLiteral("NULL"))
{
    return QStringLiteral("iwt_detail_update  N'DEMO',  N'%1', %2,  N'%3', NULL,  N'%4',  N'A', NULL, NULL, %5, NULL, "
                          "NULL, NULL, NULL, NULL, NULL,  N'ADMIN'")
        .arg(order, lineNo, item, qty, expiry);
}

class TransferProcedures : public testsupport::ServerTest {};

TEST_P(TransferProcedures, HeaderIsNumberedFromItsSeriesAndRefusesBadPlaces)
{
    const QString wh1 = QStringLiteral(" N'WH01'");
    const QString wh2 = QStringLiteral(" N'WH02'");
    const QString desp = QStringLiteral(" N'DESP1'");
    struct Refusal {
        QString source, despatch, dest;
        const char* message;
    };
    for (const Refusal& r : {Refusal{wh1, desp, wh1, "Source and Destination warehouse cannot be the same."},
                             Refusal{wh1, desp, " N'WH99'", "Warehouse WH99 not found."},
                             Refusal{wh1, " N'DOCK1'", wh2, "DOCK1 is no despatch grid of warehouse WH01."}}) {
        CallAnswer a(header("NULL", r.source, r.despatch, r.dest));
        EXPECT_EQ(a.status(), -1) << r.message;
        EXPECT_EQ(a["sqlmsg"], QString::fromLatin1(r.message));
    }

    CallAnswer created(header("NULL", wh1, desp, wh2, " N'CHK1'"));
    ASSERT_EQ(created.status(), 0) << created["sqlmsg"].toStdString();
    const QString order = created["Order_No"];
    EXPECT_EQ(order, "IW00000002") << "the demo order took the first number";
    CallAnswer read("inter_whse_transfer_order_get  N'DEMO',  N'" + order + "'");
    EXPECT_EQ(read["Status"], "DATA ENTRY");
    EXPECT_EQ(read["whse_source"], "WH01");
    EXPECT_EQ(read["whse_dest"], "WH02");
    EXPECT_EQ(read["despatch"], "DESP1");
    EXPECT_EQ(read["checkin_dest"], "CHK1");
    EXPECT_EQ(read["Remarks"], "overflow");
    EXPECT_EQ(read.rs->Fields(QStringLiteral("create_date")).toDate(), QDate(2026, 12, 15));
    EXPECT_EQ(CallAnswer(header(" N'" + order + "'", wh1, QStringLiteral("NULL"), wh2)).status(), 0);
    EXPECT_EQ(CallAnswer("inter_whse_transfer_order_get  N'DEMO',  N'" + order + "'")["despatch"], "");
    EXPECT_EQ(testsupport::columnOf("frmPopupHelp_grid_get  N'IW_TRANSFER',  N'DEMO',  N'IW',  N'DATA ENTRY'",
                                    QStringLiteral("Order_No")),
              (QStringList{order, "IW00000001"}));
}

TEST_P(TransferProcedures, LinesAreAddedAmendedAndRemovedWhileInDataEntry)
{
    const QString order = QStringLiteral("IW00000001");
    struct Case {
        QString call;
        int status;
        const char* message;
    };
    const Case refusals[] = {
        {line(order, "NULL", "NOPE", "5"), -1, "Item NOPE is no active item of client DEMO."},
        {line(order, "NULL", "ITEM001", "0"), -1, "Zero and negative quantity is not allowed"},
        {line(order, "NULL", "ITEM001", "abc"), -1, "Zero and negative quantity is not allowed"},
        {line(order, " N'9'", "ITEM001", "5"), -1, "Line 9 of transfer order IW00000001 not found."},
        {line("IW99999999", "NULL", "ITEM001", "5"), -1, "Transfer order IW99999999 of client DEMO not found."},
    };
    for (const Case& c : refusals) {
        CallAnswer a(c.call);
        EXPECT_EQ(a.status(), c.status) << c.message;
        EXPECT_EQ(a["sqlmsg"], QString::fromLatin1(c.message));
    }
    EXPECT_EQ(CallAnswer(line(order, "NULL", "ITEM002", "12.5", " {d'2027-09-12'}")).status(), 0);
    EXPECT_EQ(CallAnswer(line(order, " N'3'", "ITEM002", "15")).status(), 0);
    CallAnswer three("iwt_detail_get  N'DEMO',  N'IW00000001',  N'3'");
    EXPECT_EQ(three["item_no"], "ITEM002");
    EXPECT_EQ(three["Qty"], "15");
    EXPECT_EQ(three["UOM"], "EA") << "the item's unit when none is sent";
    EXPECT_EQ(three["Status"], "WAITING");
    EXPECT_EQ(CallAnswer("iwt_detail_get  N'DEMO',  N'IW00000001'").column("Line_No"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(CallAnswer("iwt_detail_delete  N'DEMO',  N'IW00000001',  N'3',  N'ADMIN'").status(), 0);
    EXPECT_EQ(CallAnswer("iwt_detail_delete  N'DEMO',  N'IW00000001',  N'3',  N'ADMIN'").status(), -1);
    EXPECT_EQ(CallAnswer("iwt_detail_get  N'DEMO',  N'IW00000001'").column("Line_No"), (QStringList{"1", "2"}));

    // The source warehouse's stock of a line's attributes (the lot's stock expires on 30
    // June 2027); a typed date filters by day, a text that is no date filters nothing.
    auto onHand = [](const char* expiry) {
        return CallAnswer(QStringLiteral("item_whse_stock_get  N'DEMO',  N'ITEM001',  N'WH01',  N'A', NULL,  N'LOT2601', "
                                         "%1, NULL, NULL, NULL, NULL, NULL, NULL")
                              .arg(QString::fromLatin1(expiry)))["qoh"]
            .toDouble();
    };
    EXPECT_GT(onHand(" N'30/06/2027'"), 0);
    EXPECT_EQ(onHand(" N'30/06/2027'"), onHand("NULL"));
    EXPECT_EQ(onHand(" N'2027-06-30'"), onHand("NULL"));
    EXPECT_EQ(onHand(" N'31/12/2027'"), 0);
    EXPECT_EQ(onHand(" N'soon'"), onHand("NULL"));
    EXPECT_EQ(CallAnswer("item_whse_stock_get  N'DEMO',  N'ITEM001',  N'WH02', NULL, NULL, NULL, NULL, NULL, NULL, "
                         "NULL, NULL, NULL, NULL")["qoh"],
              "0");
}

TEST_P(TransferProcedures, ReleaseAndPickATransferOrderBesideASalesOrderOfTheSameNumberSpace)
{
    // A sales order of ACME holds the next number of the series: the transfer passes over it.
    ASSERT_TRUE(installation_->exec("INSERT INTO sales_order (client, sales_order, customer, status, warehouse)"
                                    " VALUES ('ACME', 'IW00000002', 'CUST01', 'DATA ENTRY', 'WH01')"));
    CallAnswer created(header("NULL", " N'WH01'", " N'DESP1'", " N'WH02'", " N'CHK1'"));
    const QString order = created["Order_No"];
    EXPECT_EQ(order, "IW00000003");
    ASSERT_EQ(CallAnswer(line(order, "NULL", "ITEM004", "20")).status(), 0);

    CallAnswer release("release_sales_order  N'DEMO',  N'DEMO',  N'" + order + "', 10,  N'ADMIN'");
    ASSERT_EQ(release.status(), 0) << release["sqlmsg"].toStdString();
    CallAnswer pick("manual_pick_sales_order  N'DEMO',  N'DEMO',  N'" + order + "', null,  N'DESP1',  N'ADMIN'");
    ASSERT_EQ(pick.status(), 0) << pick["sqlmsg"].toStdString();
    EXPECT_EQ(pick["Status"], "PICKING");
    const QString worksOrder = pick["wo_number"];
    EXPECT_EQ(installation_->scalar("SELECT order_no FROM wo_stock_movement WHERE wo_no = ?1", {worksOrder}).toString(),
              order)
        << "the works order is in the task pool";
    EXPECT_EQ(CallAnswer("inter_whse_transfer_order_get  N'DEMO',  N'" + order + "'")["Status"], "PICKING");
    // Processed: no more line changes, and a second release is refused.
    EXPECT_EQ(CallAnswer(line(order, "NULL", "ITEM004", "1"))["sqlmsg"],
              "Order already processed. Amendment is not allowed.");
    EXPECT_EQ(CallAnswer("release_sales_order  N'DEMO',  N'DEMO',  N'" + order + "', 10,  N'ADMIN'").status(), -1);
    // The sales order of the same number is untouched.
    EXPECT_EQ(
        installation_->scalar("SELECT status FROM sales_order WHERE client = 'ACME' AND sales_order = 'IW00000002'")
            .toString(),
        "DATA ENTRY");
}

TEST_P(TransferProcedures, PickZoneProposalsAndTheirTransferWorksOrders)
{
    const QDate today = installation_->scalar("SELECT MAX(delivery_date) FROM sales_order WHERE sales_order = 'SO00000103'")
                            .toDate();
    auto proposal = [](const QDate& date, const char* all) {
        return CallAnswer(QStringLiteral("pick_zone_transfer_get  N'DEMO',  N'WH01',  {d'%1'},  N'P',  N'%2'")
                              .arg(date.toString(Qt::ISODate), QString::fromLatin1(all)))
            .rows();
    };
    // Today's released order needs rice, which the pick zone lacks: its pallet in zone A.
    const QStringList todays = proposal(today, "N");
    ASSERT_EQ(todays.size(), 1) << todays.join(u'|').toStdString();
    EXPECT_TRUE(todays.first().startsWith(QStringLiteral("N P00000004 ITEM003 A-02-01-1"))) << todays.first().toStdString();
    // Three days on, the sardines of the next order too.
    EXPECT_EQ(proposal(today.addDays(3), "N").size(), 2);
    EXPECT_TRUE(proposal(today.addDays(-2), "N").isEmpty());

    auto process = [](const QString& pallet, const QString& location, const char* zone) {
        return CallAnswer(QStringLiteral("pick_zone_transfer_process  N'ADMIN',  N'DEMO',  N'%1',  N'ITEM003',  N'%2', "
                                         "NULL,  N'WH01',  N'%3'")
                              .arg(pallet, location, QString::fromLatin1(zone)));
    };
    EXPECT_EQ(process("P00000004", "A-02-01-1", "Z")["sqlmsg"], "Zone Z is no zone of warehouse WH01.");
    EXPECT_EQ(process("P00000004", "B-01-01-1", "P")["sqlmsg"], "Pallet P00000004 is no longer at location B-01-01-1.");
    CallAnswer made = process("P00000004", "A-02-01-1", "P");
    ASSERT_EQ(made.status(), 0) << made["sqlmsg"].toStdString();
    const QString worksOrder = made["wo_number"];
    EXPECT_EQ(installation_->scalar("SELECT task_type || ' ' || status || ' ' || to_location FROM wo_stock_movement"
                                    " WHERE wo_no = ?1",
                                    {worksOrder})
                  .toString(),
              "T UNASSIGNED P")
        << "in the task pool";
    EXPECT_EQ(installation_->scalar("SELECT pallet_from || ' ' || location_from || ' ' || area_to FROM wo_task"
                                    " WHERE wo_no = ?1",
                                    {worksOrder})
                  .toString(),
              "P000000040 A-02-01-1 P");
    EXPECT_EQ(process("P00000004", "A-02-01-1", "P")["sqlmsg"], "Pallet P00000004 has a transfer task already.");
}

TORVEKA_ON_BOTH_ENGINES(TransferProcedures);

} // namespace
