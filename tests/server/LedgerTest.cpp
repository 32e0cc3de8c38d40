// The stock ledger on the demo installation, on both engines: the demo as `init-demo`
// makes it is a consistent warehouse, and each road the screens walk leaves stock,
// receipts, orders, tasks and movements agreeing. Each road is driven by the call texts
// its screens send, and what the user then meets is read back through the calls of the
// screens that show it (Item Query, the location and pallet queries, the receipt and
// transfer screens, the customs tool); the ledger audit closes every case.

#include "framework/DatabaseAccess.h"
#include "tests/support/LedgerAudit.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::columnOf;
using testsupport::statusOf;

QString lit(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("N'%1'").arg(value);
}

class LedgerTest : public testsupport::ServerTest {
protected:
    // Every case ends with the audit: what its road left must agree.
    void TearDown() override
    {
        if (installation_ && !IsSkipped()) {
            const std::unique_ptr<server::Db> db = installation_->storage();
            EXPECT_TRUE(testsupport::ledgerAgrees(*db, QStringLiteral("at the end of the case")));
        }
    }

    // The figure of a category of Item Query's stock status ("ON HAND", "PICKED" ...):
    // its total over the grades.
    double itemFigure(const QString& client, const QString& item, const QString& category)
    {
        auto rs = ExecuteSQL("item_grade_stock_get N'" + client + "', N'" + item + "'");
        double total = 0;
        for (; rs && !rs->Eof(); rs->MoveNext())
            if (rs->Text(QStringLiteral("stock_description")).startsWith(category))
                total += rs->Fields(QStringLiteral("Total")).toDouble();
        return total;
    }

    // Item Query's movements of the item: "type reference moved" each, in order.
    QStringList movements(const QString& client, const QString& item)
    {
        QStringList rows;
        auto rs = ExecuteSQL("exec gridbox_item_movement_get N'MVTXD1', N'" + client + "', N'" + item
                             + "', NULL, NULL, NULL, N'DATE'");
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << rs->Text(QStringLiteral("Type")) + u' ' + rs->Text(QStringLiteral("Reference")) + u' '
                        + QString::number(rs->Fields(QStringLiteral("Moved")).toDouble());
        return rows;
    }

    // Item Query's stock lines of the item by place: "warehouse location qty status".
    QStringList itemStock(const QString& client, const QString& item)
    {
        QStringList rows;
        auto rs = ExecuteSQL("get_item_stock_status N'" + client + "', N'" + item + "', NULL, N'LOCATION'");
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << rs->Text(QStringLiteral("Warehouse")) + u' ' + rs->Text(QStringLiteral("Location")) + u' '
                        + QString::number(rs->Fields(QStringLiteral("Qty")).toDouble()) + u' '
                        + rs->Text(QStringLiteral("Status"));
        return rows;
    }

    // Every open task of the works order confirmed on Warehouse Tasks as planned, each in
    // the shared list of the close calls: a pick at the place it takes from, a put-away
    // where it is to go; `only` confirms that many, onto `onPallet` (shown) when one is
    // given, and an `answer` given takes the last call's answer instead of expecting it
    // taken. Answers the tasks confirmed.
    int confirmTasks(const QString& wo, const QString& procedure, int only = -1, const QString& onPallet = QString(),
                     testsupport::StatusAnswer* answer = nullptr)
    {
        int done = 0;
        auto rs = ExecuteSQL("outstanding_tasks_get N'" + wo + "'");
        QList<QVariantMap> tasks;
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            QVariantMap t;
            for (int c = 0; c < rs->FieldCount(); ++c)
                t.insert(rs->FieldName(c), rs->Fields(c));
            tasks << t;
        }
        const bool pick = procedure.contains(QLatin1String("pick"));
        for (const QVariantMap& t : tasks) {
            if (only >= 0 && done >= only)
                break;
            const QString shownPallet = !onPallet.isEmpty() ? onPallet
                                        : t.value(QStringLiteral("pallet_to")).toString().isEmpty()
                                            ? t.value(QStringLiteral("pallet_from")).toString()
                                            : t.value(QStringLiteral("pallet_to")).toString();
            const QString location = t.value(pick ? QStringLiteral("location_from") : QStringLiteral("location_to")).toString();
            QStringList a(pick ? 35 : 34, QStringLiteral("NULL"));
            a[0] = lit(wo);
            a[1] = t.value(QStringLiteral("task_no")).toString();
            a[2] = t.value(QStringLiteral("activity")).toString();
            a[3] = lit(t.value(QStringLiteral("Client")).toString());
            a[4] = lit(t.value(QStringLiteral("item_no")).toString());
            a[5] = lit(t.value(QStringLiteral("loose_uom")).toString());
            a[6] = QString::number(t.value(QStringLiteral("loose_qty")).toDouble());
            a[8] = QStringLiteral("0");
            a[9] = lit(shownPallet + u'0');
            a[10] = lit(taskWarehouse_);
            a[11] = lit(location);
            a[32] = lit(QStringLiteral("ADMIN"));
            a[33] = lit(QStringLiteral("Y"));
            const testsupport::StatusAnswer closed = statusOf("exec " + procedure + u' ' + a.join(QStringLiteral(", ")));
            if (answer) {
                *answer = closed;
                if (closed.status != 0)
                    continue;
            } else {
                EXPECT_EQ(closed.status, 0) << closed.message.toStdString();
            }
            ++done;
        }
        return done;
    }

    // The order put on a trip of the Delivery Orders screen, its pallets saved (F8) and
    // its documents run (F10): the trip's delivery orders are made and despatched.
    QString despatchOnTrip(const QString& client, const QString& order, const QString& load)
    {
        const QVariantMap put = firstRow("update_load_summary N'" + client + "', N'" + load + "', N'" + order
                                         + "', NULL, N'ADMIN', N'DHL', NULL, N'TRUCK1', N'NORTH', N'ALI'");
        EXPECT_EQ(put.value("sqlmsg").toString(), "Y") << put.value("sqlmsg2").toString().toStdString();
        auto rs = ExecuteSQL("exec despatch_sodetail_get N'" + client + "', N'" + load + "', 'N' ");
        for (; rs && !rs->Eof(); rs->MoveNext())
            EXPECT_EQ(statusOf("upd_despatch_delivery N'ADMIN', N'Y', N'" + order + "', "
                               + lit(rs->Text(QStringLiteral("Customer"))) + ", N'" + rs->Text(QStringLiteral("Line"))
                               + "', " + lit(rs->Text(QStringLiteral("Warehouse"))) + ", N'"
                               + rs->Text(QStringLiteral("Pallet")) + "0', N'" + load
                               + "', NULL, N'TRUCK1', N'NORTH', N'DHL', N'ALI', NULL")
                          .status,
                      0);
        const QVariantMap made = firstRow("generate_do N'" + load + "', NULL, N'ADMIN', {d'2026-03-02'}, N'Y', NULL,"
                                          " {d'2026-03-03'}, NULL, N'DHL', NULL, NULL, NULL, N'ALI', N'NORTH', NULL,"
                                          " NULL, NULL, NULL, NULL");
        EXPECT_EQ(made.value("sqlstatus").toInt(), 0) << made.value("sqlmsg").toString().toStdString();
        return made.value("delivery_order_no").toString();
    }

    // A receipt header as Receipt Check In saves it: DEMO's, into `warehouse`, at the
    // station, with the document reference and the customs papers given.
    QString newReceipt(const QString& warehouse, const QString& station, const QString& reference,
                       const QString& locAssign, const QString& receipt = QString(),
                       const QString& customType = QString(), const QString& permit = QString())
    {
        QStringList a(35, QStringLiteral("NULL"));
        a[0] = lit(QStringLiteral("DEMO"));
        a[1] = lit(receipt);
        a[2] = lit(station);
        a[3] = lit(QStringLiteral("ADMIN"));
        a[4] = lit(warehouse);
        a[6] = lit(QStringLiteral("NORMAL"));
        a[22] = lit(reference);
        a[24] = lit(QStringLiteral("DATA ENTRY"));
        a[25] = lit(QStringLiteral("ADMIN"));
        a[26] = lit(QStringLiteral("Y"));
        a[28] = lit(QStringLiteral("N"));
        a[30] = lit(locAssign);
        a[31] = lit(customType);
        a[32] = lit(permit);
        const QVariantMap row = firstRow("update_receipt_master " + a.join(u','));
        EXPECT_EQ(row.value("sqlstatus").toInt(), 0) << row.value("sqlmsg").toString().toStdString();
        return row.value("receipt_no").toString();
    }
    // A receipt line by pallet, as the Details page saves it.
    void receiptLine(const QString& receipt, const QString& storedPallet, const QString& location, const QString& item,
                     const QString& uom, const QString& qty, const QString& grade)
    {
        QStringList a(42, QStringLiteral("NULL"));
        a[0] = lit(QStringLiteral("DEMO"));
        a[1] = lit(receipt);
        a[4] = lit(storedPallet);
        a[5] = lit(location);
        a[6] = lit(item);
        a[7] = lit(uom);
        a[8] = qty;
        a[9] = lit(grade);
        a[35] = lit(QStringLiteral("WAITING"));
        a[36] = lit(QStringLiteral("ADMIN"));
        a[40] = lit(QStringLiteral("Y"));
        a[41] = lit(QStringLiteral("N"));
        const testsupport::StatusAnswer saved = statusOf("update_receipt_detail_udf " + a.join(u','));
        EXPECT_EQ(saved.status, 0) << saved.message.toStdString();
    }
    QString receiptStatus(const QString& receipt)
    {
        return firstRow("get_receipt_master N'DEMO', N'" + receipt + "', NULL").value("Status").toString();
    }

    // A transfer order of DEMO's from WH01 by DESP1 to WH02 at CHK1, with a line of
    // ITEM005 of grade 01, processed: released and picked (its works order answered).
    std::pair<QString, QString> processedTransfer(const QString& qty)
    {
        const QString order = firstRow("iwt_order_update N'DEMO', NULL, {d'2026-03-02'}, N'DATA ENTRY', N'WH01',"
                                       " N'DESP1', N'WH02', N'CHK1', N'to the overflow', N'ADMIN'")
                                  .value("Order_No")
                                  .toString();
        EXPECT_FALSE(order.isEmpty());
        EXPECT_EQ(statusOf("iwt_detail_update N'DEMO', N'" + order + "', NULL, N'ITEM005', N'CTN', N'" + qty
                           + "', N'01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, N'ADMIN'")
                      .status,
                  0);
        EXPECT_EQ(statusOf("release_sales_order N'DEMO', N'DEMO', N'" + order + "', 10, N'ADMIN'").status, 0);
        const QVariantMap picks =
            firstRow("manual_pick_sales_order N'DEMO', N'DEMO', N'" + order + "', null, N'DESP1', N'ADMIN'");
        EXPECT_EQ(picks.value("sqlstatus").toInt(), 0) << picks.value("sqlmsg").toString().toStdString();
        return {order, picks.value("wo_number").toString()};
    }
    QString transferStatus(const QString& order)
    {
        return firstRow("inter_whse_transfer_order_get N'DEMO', N'" + order + "'").value("Status").toString();
    }

    QString taskWarehouse_ = QStringLiteral("WH01");
};

TEST_P(LedgerTest, TheDemoIsAConsistentWarehouse)
{
    const std::unique_ptr<server::Db> db = installation_->storage();
    EXPECT_TRUE(testsupport::ledgerAgrees(*db, QStringLiteral("on the demo")));
    // The pallet query finds each of the waiting receipt's pallets in the receiving bay,
    // and there alone.
    for (const char* pallet : {"P00000010", "P00000017"}) {
        SCOPED_TRACE(pallet);
        EXPECT_EQ(columnOf(QStringLiteral("pallet_location_get N'WH01', N'%1'").arg(QLatin1String(pallet)), "Location"),
                  QStringList{"RECV-01"});
    }
}

// An order picked on Warehouse Tasks and despatched on Delivery Orders (F8, F10): its
// goods leave stock with a movement under the delivery order, and its lines are
// despatched with them.
TEST_P(LedgerTest, DespatchTakesThePickedGoodsOutOfStock)
{
    const double onHand = itemFigure("ACME", "TV-55", "ON HAND");
    const QVariantMap picks = firstRow("manual_pick_sales_order N'ACME', N'SHOP02', N'SO00000401', NULL, NULL, N'ADMIN'");
    ASSERT_EQ(picks.value("sqlstatus").toInt(), 0) << picks.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(confirmTasks(picks.value("wo_number").toString(), "close_pick_task"), 2);
    EXPECT_EQ(itemFigure("ACME", "TV-55", "ON HAND"), onHand) << "picked goods are still in the warehouse";
    EXPECT_EQ(itemFigure("ACME", "TV-55", "PICKED"), 6) << "SO00000413's 2 and these 4";

    const QString delivery = despatchOnTrip("ACME", "SO00000401", "TR-L401");
    ASSERT_FALSE(delivery.isEmpty());
    EXPECT_EQ(itemFigure("ACME", "TV-55", "ON HAND"), onHand - 4);
    EXPECT_EQ(itemFigure("ACME", "TV-55", "PICKED"), 2);
    EXPECT_EQ(itemFigure("ACME", "CABLE-HDMI", "PICKED"), 4);
    EXPECT_EQ(itemStock("ACME", "TV-55").filter(QStringLiteral("PICKED")), QStringList{"WH01 DESP-01 2 PICKED"})
        << "SO00000413's alone";
    EXPECT_EQ(columnOf("despatch_so_get N'ACME', N'SO00000401'", "Status"), (QStringList{"DESPATCHED", "DESPATCHED"}));
    EXPECT_TRUE(movements("ACME", "TV-55").contains("DESPATCH " + delivery + " 4"))
        << movements("ACME", "TV-55").join(u'\n').toStdString();
}

// A pallet stands in one place: a pick confirmed onto a pallet of the client's that
// stands elsewhere is refused, and nothing of it is kept.
TEST_P(LedgerTest, APickGoesOntoNoPalletThatStandsElsewhere)
{
    const QVariantMap picks = firstRow("manual_pick_sales_order N'ACME', N'SHOP02', N'SO00000401', NULL, NULL, N'ADMIN'");
    ASSERT_EQ(picks.value("sqlstatus").toInt(), 0) << picks.value("sqlmsg").toString().toStdString();
    const QString wo = picks.value("wo_number").toString();
    const double picked = itemFigure("ACME", "TV-55", "PICKED");
    testsupport::StatusAnswer answer;
    // FAN-16's pallet at B-02-03-1.
    EXPECT_EQ(confirmTasks(wo, "close_pick_task", 1, QStringLiteral("P00000008"), &answer), 0);
    EXPECT_EQ(answer.status, -1);
    EXPECT_EQ(answer.message, "Pallet P00000008 stands at B-02-03-1 in warehouse WH01.");
    EXPECT_EQ(itemFigure("ACME", "TV-55", "PICKED"), picked);
    EXPECT_EQ(columnOf("pallet_location_get N'WH01', N'P00000008'", "Location"), QStringList{"B-02-03-1"});
    EXPECT_EQ(confirmTasks(wo, "close_pick_task"), 2) << "the tasks stay open for the right pallet";
}

// Whatever road puts goods onto a pallet, the pallet stays in one place: a new stock line
// on FAN-16's pallet in the other warehouse is refused as the task's pick is, and nothing
// of it is kept.
TEST_P(LedgerTest, NoRoadPutsGoodsOntoAPalletThatStandsElsewhere)
{
    const double onHand = itemFigure("ACME", "CABLE-HDMI", "ON HAND");
    platform::DbError error;
    const auto answer = g_oDatabase->OpenRecordset(
        QStringLiteral(
            "exec stock_adjustment_update NULL, N'P000000080', N'WH02', N'11-01-1-01', N'ACME', N'CABLE-HDMI', NULL,"
            " NULL, NULL, NULL, NULL, NULL, NULL, NULL, N'A', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, N'EA', 5,"
            " N'ADJ9', N'COUNT', N'found', N'ADMIN', NULL, NULL, NULL, N'Y', NULL, NULL, NULL"),
        &error);
    EXPECT_FALSE(answer) << "the new line was taken";
    EXPECT_TRUE(error.description.contains(QStringLiteral("Pallet P00000008 stands at B-02-03-1 in warehouse WH01.")))
        << error.description.toStdString();
    EXPECT_EQ(itemFigure("ACME", "CABLE-HDMI", "ON HAND"), onHand);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM stock WHERE pallet = 'P000000080'").toInt(), 1);
}

// A receipt checked in for system put-away and put away on Warehouse Tasks, a pallet at a
// time: each pallet's lines are put away as it is, the receipt closes with the last, and
// the stock lines carry the receipt, its reference and customs papers.
TEST_P(LedgerTest, APutAwayOnWarehouseTasksClosesItsReceipt)
{
    ASSERT_EQ(newReceipt("WH01", "DOCK1", "INV-20201", "SYSTEM", "RC00000201", "K1", "PMT-77"), "RC00000201");
    const double onHand = itemFigure("DEMO", "ITEM003", "ON HAND");
    const double receiving = itemFigure("DEMO", "ITEM003", "RECEIVING"); // RC00000201's 260 among them
    const testsupport::StatusAnswer checkedIn = statusOf("receipt_checkin N'DEMO', N'RC00000201', N'ADMIN'");
    ASSERT_EQ(checkedIn.status, 0) << checkedIn.message.toStdString();
    EXPECT_EQ(itemFigure("DEMO", "ITEM003", "RECEIVING"), receiving);
    const QString wo =
        firstRow("assign_whse_task_manual N'ADMIN', N'S', N'DEMO', N'RC00000201', N'ADMIN'").value("wo_number").toString();
    ASSERT_FALSE(wo.isEmpty());

    // The first pallet (ITEM001 and ITEM003 on P00000201) put away: its lines are in.
    EXPECT_EQ(confirmTasks(wo, "close_putaway_task", 2), 2);
    EXPECT_EQ(receiptStatus("RC00000201"), "WAITING");
    EXPECT_EQ(columnOf("gridbox_receipt_detail_get N'RCD2', N'DEMO', N'RC00000201'", "Status"),
              (QStringList{"CLOSED", "CLOSED", "WAITING", "WAITING"}));
    EXPECT_EQ(itemFigure("DEMO", "ITEM003", "RECEIVING"), receiving - 60);

    EXPECT_EQ(confirmTasks(wo, "close_putaway_task"), 2);
    EXPECT_EQ(receiptStatus("RC00000201"), "CLOSED");
    EXPECT_EQ(itemFigure("DEMO", "ITEM003", "RECEIVING"), receiving - 260);
    EXPECT_EQ(itemFigure("DEMO", "ITEM003", "ON HAND"), onHand + 260);
    const QStringList moved = movements("DEMO", "ITEM003");
    EXPECT_TRUE(moved.contains("RECEIPT RC00000201 200") && moved.contains("PUTAWAY RC00000201 200"))
        << moved.join(u'\n').toStdString();
    // The customs tool finds the receipt's stock, with its papers.
    const testsupport::StatusAnswer lots =
        statusOf("receipt_lot_batch_update N'DEMO', N'RC00000201', N'LOT-B7', NULL, N'ADMIN'");
    EXPECT_EQ(lots.status, 0) << lots.message.toStdString();
    const platform::ResultTable papers = installation_->query(
        "SELECT DISTINCT custom_type, custom_permit, ref_no FROM stock WHERE receipt_no = 'RC00000201'");
    ASSERT_EQ(papers.rows.size(), 1);
    EXPECT_EQ(papers.rows.first(), (QVariantList{"K1", "PMT-77", "INV-20201"}));
}

// A transfer to WH02 as docs/demo-roads.md walks it: Process, the pick on Warehouse Tasks
// to the despatch bay the transfer names, and Receipt Check In at WH02 with the transfer
// as the document reference. The goods leave WH01 and come into WH02 once; the client's
// stock never grows; the transfer closes.
TEST_P(LedgerTest, ATransferMovesItsGoodsOnce)
{
    const double onHand = itemFigure("DEMO", "ITEM005", "ON HAND");
    const auto [order, wo] = processedTransfer("10");
    EXPECT_EQ(confirmTasks(wo, "close_pick_task"), 1);
    EXPECT_EQ(itemStock("DEMO", "ITEM005").filter(QStringLiteral("PICKED")), QStringList{"WH01 DESP-01 10 PICKED"})
        << "picked to the transfer's despatch bay";
    EXPECT_EQ(transferStatus(order), "PICKED");

    const QString receipt = newReceipt("WH02", "CHK1", order, "MANUAL");
    receiptLine(receipt, "R7000000010", "OF-01-01", "ITEM005", "CTN", "10", "01");
    const testsupport::StatusAnswer in =
        statusOf("receipt_checkin_batch_5 N'ADMIN', N'Y', N'DEMO', N'" + receipt + "', N'ADMIN'");
    ASSERT_EQ(in.status, 0) << in.message.toStdString();
    EXPECT_EQ(itemFigure("DEMO", "ITEM005", "ON HAND"), onHand);
    EXPECT_TRUE(itemStock("DEMO", "ITEM005").filter(QStringLiteral("PICKED")).isEmpty());
    EXPECT_EQ(itemStock("DEMO", "ITEM005").filter(QStringLiteral("WH02")), QStringList{"WH02 OF-01-01 10 AVAILABLE"});
    EXPECT_EQ(transferStatus(order), "CLOSED");
}

// The same transfer despatched on Delivery Orders before it arrives: its goods stand in
// transit at WH02, still the client's, until the receipt brings them in.
TEST_P(LedgerTest, ADespatchedTransferStandsInTransitUntilItArrives)
{
    const double onHand = itemFigure("DEMO", "ITEM005", "ON HAND");
    const auto [order, wo] = processedTransfer("4");
    EXPECT_EQ(confirmTasks(wo, "close_pick_task"), 1);
    despatchOnTrip("DEMO", order, "TR-IWT");
    EXPECT_EQ(transferStatus(order), "DESPATCHED");
    EXPECT_EQ(itemFigure("DEMO", "ITEM005", "ON HAND"), onHand);
    EXPECT_EQ(itemStock("DEMO", "ITEM005").filter(QStringLiteral("WH02")), QStringList{"WH02 CHK1 4 IN TRANSIT"});

    const QString receipt = newReceipt("WH02", "CHK1", order, "MANUAL");
    receiptLine(receipt, "R7000000020", "OF-01-01", "ITEM005", "CTN", "4", "01");
    ASSERT_EQ(statusOf("receipt_checkin_batch_5 N'ADMIN', N'Y', N'DEMO', N'" + receipt + "', N'ADMIN'").status, 0);
    EXPECT_EQ(itemStock("DEMO", "ITEM005").filter(QStringLiteral("WH02")), QStringList{"WH02 OF-01-01 4 AVAILABLE"});
    EXPECT_EQ(itemFigure("DEMO", "ITEM005", "ON HAND"), onHand);
    EXPECT_EQ(transferStatus(order), "CLOSED");
}

// Stock given to another client's item: the new owner's enquiry shows where its goods
// came from, the old owner's where they went.
TEST_P(LedgerTest, AnOwnershipTransferIsWrittenUnderBothItems)
{
    const QString order = firstRow("update_owner_trf_master NULL, N'ITEM-OWNER TRF', {d'2026-12-15'}, N'DATA ENTRY',"
                                   " N'DEMO', N'ACME', N'WH01', NULL, N'ADMIN'")
                              .value("owner_trf_ref")
                              .toString();
    ASSERT_FALSE(order.isEmpty());
    QStringList a(25, QStringLiteral("NULL"));
    a[0] = lit(order);
    a[2] = lit(QStringLiteral("DEMO"));
    a[3] = lit(QStringLiteral("ACME"));
    a[5] = lit(QStringLiteral("SHOP02"));
    a[6] = lit(QStringLiteral("ITEM004"));
    a[7] = lit(QStringLiteral("FAN-16"));
    a[9] = QStringLiteral("30");
    a[10] = lit(QStringLiteral("A"));
    a[24] = lit(QStringLiteral("ADMIN"));
    ASSERT_EQ(statusOf("update_owner_trf_detail " + a.join(QStringLiteral(", "))).status, 0);
    ASSERT_EQ(statusOf("process_transfer_order N'DEMO', N'" + order + "', N'ADMIN'").status, 0);
    EXPECT_TRUE(movements("ACME", "FAN-16").contains("OWNER TRF " + order + " 30"))
        << movements("ACME", "FAN-16").join(u'\n').toStdString();
    EXPECT_TRUE(movements("DEMO", "ITEM004").contains("OWNER TRF " + order + " 30"));
}

// What the audit says when the ledger does not agree: stock no movement brought in and a
// pallet standing in two places, each named.
TEST_P(LedgerTest, TheAuditNamesWhatDisagrees)
{
    ASSERT_TRUE(installation_->exec("INSERT INTO stock (client, item, warehouse, location, pallet, qty, stock_status)"
                                    " VALUES ('DEMO', 'ITEM003', 'WH01', 'A-02-05-1', 'P000000100', 5, 'AVAILABLE')"));
    const std::unique_ptr<server::Db> db = installation_->storage();
    const QStringList found = testsupport::ledgerDisagreements(*db);
    EXPECT_TRUE(found.contains("DEMO ITEM003 WH01: the stock lines hold 5, the movements account for 0 (0 in, 0 out, 0 rows)")
                || found.join(u'\n').contains(QLatin1String("DEMO ITEM003 WH01: the stock lines hold")))
        << found.join(u'\n').toStdString();
    EXPECT_TRUE(found.join(u'\n').contains(QLatin1String("pallet P000000100 stands in 2 places: WH01 A-02-05-1, WH01 RECV-01")))
        << found.join(u'\n').toStdString();
    ASSERT_TRUE(installation_->exec("DELETE FROM stock WHERE location = 'A-02-05-1' AND pallet = 'P000000100'"));
}

} // namespace

TORVEKA_ON_BOTH_ENGINES(LedgerTest);
