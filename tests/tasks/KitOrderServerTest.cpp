// Kit orders on the demo installation: an order of five televisions saved and numbered,
// its components generated from the bill of materials and changed, the transfer
// requirement made (tasks in the pool to the kitting station) and undone, completed kits
// recorded and posted once the components have come to the station (sets in stock,
// components consumed, the order closed), and the refusals that change nothing.

#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"
#include "tests/tasks/KitStock.h"

namespace {

using testsupport::statusOf;

// Sends the kit order calls as text to a demo installation and judges them from outside: by the
// status or row a call answers, and by the stock and works order tables read with plain SQL. SetUp
// puts the cables in stock, newOrder makes the order a case starts from, and stockOf measures what
// a posting moved. Within a case the calls build on one another, so their order matters:
// components before processing, the transfer confirmed before posting, the works order number read
// before an undo.
class KitOrders : public testsupport::ServerTest {
protected:
    // The base runs first because placeKitCables writes through installation_. A skip or fatal
    // failure there returns from the base method alone, so it has to be asked for here.
    void SetUp() override
    {
        ServerTest::SetUp();
        // A case the base skipped (its engine switched off) has no installation to write.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A failed ASSERT in SetUp keeps the test body from running. The 40 cables placed cover
        // the 10 that an order of five sets draws.
        ASSERT_TRUE(placeKitCables(*installation_));
    }
    // Sums ACME's stock of an item at one location; a blank second parameter switches the location
    // condition off, which is why ?2 appears twice. SUM over no rows gives NULL, and COALESCE
    // turns that into 0.
    double stockOf(const QString& item, const QString& location = QString())
    {
        return installation_
            ->scalar("SELECT COALESCE(SUM(qty), 0) FROM stock WHERE client = 'ACME' AND item = ?1"
                     " AND (?2 = '' OR location = ?2)",
                     {item, location})
            .toDouble();
    }
    // A saved order of `sets` TV-55 with its components generated: its number.
    QString newOrder(int sets)
    {
        const QVariantMap saved = firstRow(QStringLiteral(
            "update_kit_order N'ADMIN', N'ACME', N'', {d'2026-03-02'}, {d'2026-03-09'}, N'TV-55', N'WH01', N'KIT-01',"
            " N'EA', %1, N'A', NULL, N'For the March promotion'").arg(sets));
        // EXPECT is used because an ASSERT can't stand in a function that returns a value. After a
        // refused save the method still goes on with whatever number came back, so the first
        // failure printed is the one to read.
        EXPECT_EQ(saved.value("sqlstatus").toInt(), 0) << saved.value("sqlmsg").toString().toStdString();
        const QString order = saved.value("kit_order").toString();
        EXPECT_EQ(statusOf(QStringLiteral("generate_kit_detail N'ACME', N'%1', N'ADMIN'").arg(order)).status, 0);
        return order;
    }
};

TEST_P(KitOrders, SavedGeneratedProcessedAndPosted)
{
    const QString order = newOrder(5);
    EXPECT_TRUE(order.startsWith("KO")) << order.toStdString();
    // Read with the status DATA ENTRY here; after closing, the case reads the order with NULL in
    // that place.
    const QVariantMap header = firstRow(QStringLiteral("get_kit_order N'ACME', N'DATA ENTRY', N'%1'").arg(order));
    EXPECT_EQ(header.value("Status").toString(), "DATA ENTRY");
    EXPECT_EQ(header.value("setcode").toString(), "TV-55");
    EXPECT_EQ(header.value("req_qty").toDouble(), 5);
    EXPECT_EQ(header.value("pack_station").toString(), "KIT-01");
    EXPECT_EQ(header.value("req_date").toDate(), QDate(2026, 3, 9));

    const QString parts = QStringLiteral("get_kit_detail N'ACME', N'%1', N'KITORDERPARTS'").arg(order);
    EXPECT_EQ(columnValues(parts, "item_no"), (QStringList{"CABLE-HDMI", "FAN-16"}));
    // The bill asks for 2 cables and 1 fan per set, so five sets need 5 x 2 = 10 and 5 x 1 = 5.
    EXPECT_EQ(columnValues(parts, "qty"), (QStringList{"10", "5"}));
    // A component changed, then the requirement taken back to the bill of materials.
    EXPECT_EQ(statusOf(QStringLiteral("update_kit_detail N'ACME', N'%1', N'TV-55', N'FAN-16', NULL, N'01', N'EA', 7,"
                                      " N'ADMIN'").arg(order)).status, 0);
    EXPECT_EQ(columnValues(parts, "qty"), (QStringList{"10", "7"}));
    // The 5 must be restored, since the second transfer task and the fans consumed below are
    // reckoned from it.
    EXPECT_EQ(statusOf(QStringLiteral("update_kit_detail N'ACME', N'%1', N'TV-55', N'FAN-16', NULL, N'01', N'EA', 5,"
                                      " N'ADMIN'").arg(order)).status, 0);
    EXPECT_EQ(firstRow(QStringLiteral("frmPopupHelp_grid_get N'KITTING', N'ACME', N'KO%', N'DATA ENTRY', NULL,"
                                      " N'KITTING'")).value("Kit_Order").toString(), order);

    // Processing: one transfer works order, its tasks bringing the components to KIT-01.
    const QVariantMap processed = firstRow(
        QStringLiteral("kit_order_process N'ADMIN', N'ACME', N'%1', N'WH01', N'KIT-01'").arg(order));
    // ASSERT, because without a processed order there is no works order to confirm and nothing to
    // post.
    ASSERT_EQ(processed.value("sqlstatus").toInt(), 0) << processed.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(processed.value("Status").toString(), "PROCESSED");
    // Follows the order's wo_no to the stock movement and on to its tasks. Sorting by task_no
    // fixes which row is which: cables first, fans second.
    const platform::ResultTable tasks = installation_->query(
        "SELECT t.item_no, t.loose_qty, t.location_to, w.task_type, w.status FROM kit_order o"
        " JOIN wo_stock_movement w ON w.wo_no = o.wo_no JOIN wo_task t ON t.wo_no = w.wo_no"
        " WHERE o.order_no = ?1 ORDER BY t.task_no",
        {order});
    ASSERT_EQ(tasks.rows.size(), 2);
    EXPECT_EQ(tasks.rows[0].value(0).toString(), "CABLE-HDMI");
    EXPECT_EQ(tasks.rows[0].value(1).toDouble(), 10);
    EXPECT_EQ(tasks.rows[1].value(1).toDouble(), 5);
    for (const QVariantList& t : tasks.rows) {
        EXPECT_EQ(t.value(2).toString(), "KIT-01");
        EXPECT_EQ(t.value(3).toString(), "T");
        EXPECT_EQ(t.value(4).toString(), "UNASSIGNED");
    }
    // Processed: the header and components are no longer changed.
    EXPECT_EQ(statusOf(QStringLiteral("kit_order_delete N'ADMIN', N'ACME', N'%1'").arg(order)).status, -1);
    EXPECT_EQ(statusOf(QStringLiteral("generate_kit_detail N'ACME', N'%1', N'ADMIN'").arg(order)).status, -1);

    // Completed kits: three then two sets on new pallets, posted one line at a time.
    const double cables = stockOf("CABLE-HDMI");
    // The totals are taken before kits are recorded, so the checks below are differences and don't
    // depend on how much the demo holds.
    const double fans = stockOf("FAN-16");
    const double sets = stockOf("TV-55");
    const char* update = "kit_order_set_update N'ADMIN', N'ACME', N'%1', NULL, N'V-1', {d'2026-03-09'}, N'%2',"
                         " N'KIT-01', N'EA', %3, N'A', NULL, NULL, NULL, NULL, N'MY'";
    // The two-string arg fills %1 and %2 in one pass; the next arg takes %3, the lowest marker
    // left.
    EXPECT_EQ(statusOf(QString::fromLatin1(update).arg(order, "P7770000010").arg(3)).status, 0);
    EXPECT_EQ(statusOf(QString::fromLatin1(update).arg(order, "P7770000020").arg(2)).status, 0);
    const QString lines = QStringLiteral("kit_order_set_get N'ACME', N'%1'").arg(order);
    // Pallets are sent with eleven characters and listed with ten: P7770000010 comes back as
    // P777000001, without its last digit.
    EXPECT_EQ(columnValues(lines, "Pallet"), (QStringList{"P777000001", "P777000002"}));
    EXPECT_EQ(firstRow(lines).value("Voucher_Date").toDate(), QDate(2026, 3, 9));
    EXPECT_EQ(stockOf("TV-55"), sets); // recorded, not yet posted

    // Not posted while the components' transfer is open; a line must be named.
    const QVariantMap early = firstRow(QStringLiteral("kit_order_set_process N'ADMIN', N'ACME', N'%1', 1").arg(order));
    EXPECT_EQ(early.value("sqlstatus").toInt(), -1);
    EXPECT_EQ(early.value("Order_Status").toString(), "PROCESSED");
    EXPECT_EQ(statusOf(QStringLiteral("kit_order_set_process N'ADMIN', N'ACME', N'%1', NULL").arg(order)).message,
              "Please choose the line of completed kits: click it in the list.");
    EXPECT_EQ(stockOf("TV-55"), sets);
    EXPECT_EQ(stockOf("CABLE-HDMI"), cables);
    const QString worksOrder = installation_->scalar("SELECT wo_no FROM kit_order WHERE order_no = ?1", {order}).toString();
    const auto confirmed = statusOf(QStringLiteral("confirm_works_order N'%1', N'ADMIN', N'Y'").arg(worksOrder));
    ASSERT_EQ(confirmed.status, 0) << confirmed.message.toStdString();
    // Confirming brings the whole requirement, 5 x 2 = 10 cables, to the station, not just what
    // the first line needs.
    EXPECT_EQ(stockOf("CABLE-HDMI", "KIT-01"), 10);

    const QVariantMap first = firstRow(QStringLiteral("kit_order_set_process N'ADMIN', N'ACME', N'%1', 1").arg(order));
    EXPECT_EQ(first.value("sqlstatus").toInt(), 0) << first.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(first.value("Order_Status").toString(), "PROCESSED");
    EXPECT_EQ(stockOf("TV-55", "KIT-01"), 3);
    // Three kits consume 3 x 2 = 6 cables and 3 x 1 = 3 fans.
    EXPECT_EQ(stockOf("CABLE-HDMI"), cables - 6);
    EXPECT_EQ(stockOf("FAN-16"), fans - 3);
    // A posted line is posted once, and no longer changed or deleted.
    EXPECT_EQ(statusOf(QStringLiteral("kit_order_set_process N'ADMIN', N'ACME', N'%1', 1").arg(order)).status, -1);
    EXPECT_EQ(statusOf(QStringLiteral("kit_order_set_delete N'ADMIN', N'ACME', N'%1', N'1'").arg(order)).status, -1);
    EXPECT_EQ(stockOf("TV-55", "KIT-01"), 3);
    // With a line posted, the transfer can no longer be undone.
    EXPECT_EQ(statusOf(QStringLiteral("kit_order_process_undo N'ADMIN', N'ACME', N'%1'").arg(order)).status, -1);

    const QVariantMap last = firstRow(QStringLiteral("kit_order_set_process N'ADMIN', N'ACME', N'%1', 2").arg(order));
    EXPECT_EQ(last.value("Order_Status").toString(), "CLOSED");
    EXPECT_EQ(stockOf("TV-55"), sets + 5);
    EXPECT_EQ(stockOf("CABLE-HDMI"), cables - 10);
    EXPECT_EQ(stockOf("FAN-16"), fans - 5);
    EXPECT_EQ(firstRow(QStringLiteral("get_kit_order N'ACME', NULL, N'%1'").arg(order)).value("qty_completed").toDouble(), 5);
    // Two postings that move three items apiece, the set, the cables and the fans, account for 2 x
    // 3 = 6 rows under the order's number.
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM stock_movement WHERE reference = ?1", {order}).toInt(), 6);
}

TEST_P(KitOrders, UndoWithdrawsTheTransfersAndRefusalsChangeNothing)
{
    const QString order = newOrder(2);
    const double cables = stockOf("CABLE-HDMI");
    // The list is run while the order is in data entry, which is why recording kits and undoing
    // are refused here as well.
    const QStringList refused = {
        // No set, no quantity, no warehouse.
        "update_kit_order N'ADMIN', N'ACME', N'', NULL, NULL, N'FAN-16', N'WH01', N'KIT-01', N'EA', 5, N'A', NULL, NULL",
        "update_kit_order N'ADMIN', N'ACME', N'', NULL, NULL, N'TV-55', N'WH01', N'KIT-01', N'EA', 0, N'A', NULL, NULL",
        "update_kit_order N'ADMIN', N'ACME', N'', NULL, NULL, N'TV-55', NULL, N'KIT-01', N'EA', 5, N'A', NULL, NULL",
        QStringLiteral("update_kit_detail N'ACME', N'%1', N'TV-55', N'NO-SUCH', NULL, N'01', N'EA', 1, N'ADMIN'").arg(order),
        QStringLiteral("update_kit_detail N'ACME', N'%1', N'TV-55', N'FAN-16', NULL, N'01', N'EA', -1, N'ADMIN'").arg(order),
        QStringLiteral("kit_order_process N'ADMIN', N'ACME', N'%1', N'WH01', N'NOWHERE'").arg(order),
        QStringLiteral("kit_order_set_update N'ADMIN', N'ACME', N'%1', NULL, NULL, NULL, N'P10', N'KIT-01', N'EA', 1,"
                       " N'A', NULL, NULL, NULL, NULL, NULL").arg(order), // still in data entry
        QStringLiteral("kit_order_process_undo N'ADMIN', N'ACME', N'%1'").arg(order),
    };
    for (const QString& call : refused)
        EXPECT_EQ(statusOf(call).status, -1) << call.toStdString();
    // A refused save of a new order answers no number.
    EXPECT_TRUE(firstRow(refused[1]).value("kit_order").isNull());
    // Still the two generated lines: the unknown item added none and the quantity of -1 removed
    // none.
    EXPECT_EQ(rowCount(QStringLiteral("get_kit_detail N'ACME', N'%1', N'KITORDERPARTS'").arg(order)), 2);

    ASSERT_EQ(statusOf(QStringLiteral("kit_order_process N'ADMIN', N'ACME', N'%1', N'WH01', N'KIT-01'").arg(order)).status, 0);
    // More sets than the order asks for, a line nobody saved, and a pallet without place.
    EXPECT_EQ(statusOf(QStringLiteral("kit_order_set_update N'ADMIN', N'ACME', N'%1', NULL, NULL, NULL, N'P10',"
                                      " N'NOWHERE', N'EA', 1, N'A', NULL, NULL, NULL, NULL, NULL").arg(order)).status, -1);
    // Three kits are taken down for an order of two: recording doesn't refuse the quantity, and it
    // is the posting of the line that is turned down.
    EXPECT_EQ(statusOf(QStringLiteral("kit_order_set_update N'ADMIN', N'ACME', N'%1', NULL, NULL, NULL, N'P10',"
                                      " N'KIT-01', N'EA', 3, N'A', NULL, NULL, NULL, NULL, NULL").arg(order)).status, 0);
    EXPECT_EQ(statusOf(QStringLiteral("kit_order_set_process N'ADMIN', N'ACME', N'%1', 1").arg(order)).status, -1);
    // The second call, in the streamed message, runs only if the check fails, since gtest
    // evaluates the stream then.
    EXPECT_EQ(statusOf(QStringLiteral("kit_order_set_process N'ADMIN', N'ACME', N'%1', 9").arg(order)).status, -1)
        << statusOf(QStringLiteral("kit_order_set_process N'ADMIN', N'ACME', N'%1', 9").arg(order)).message.toStdString();
    EXPECT_EQ(stockOf("CABLE-HDMI"), cables);
    // The line was recorded but not posted, so it can go; a posted one is refused in the case
    // above.
    EXPECT_EQ(statusOf(QStringLiteral("kit_order_set_delete N'ADMIN', N'ACME', N'%1', N'1'").arg(order)).status, 0);

    // Read before the undo, so that the tasks can still be looked for by their works order
    // afterwards.
    const QVariant worksOrder = installation_->scalar("SELECT wo_no FROM kit_order WHERE order_no = ?1", {order});
    EXPECT_EQ(statusOf(QStringLiteral("kit_order_process_undo N'ADMIN', N'ACME', N'%1'").arg(order)).status, 0);
    EXPECT_EQ(firstRow(QStringLiteral("get_kit_order N'ACME', NULL, N'%1'").arg(order)).value("Status").toString(),
              "DATA ENTRY");
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM wo_task WHERE wo_no = ?1", {worksOrder}).toInt(), 0);
    // Back in data entry it may be deleted, components and all.
    EXPECT_EQ(statusOf(QStringLiteral("kit_order_delete N'ADMIN', N'ACME', N'%1'").arg(order)).status, 0);
    // With NULL as the status the order was found both closed and back in data entry, so no row
    // here means it is gone.
    EXPECT_EQ(rowCount(QStringLiteral("get_kit_order N'ACME', NULL, N'%1'").arg(order)), 0);
}

// ACME starts with kitting set up and DEMO without, so DEMO's count going from 0 to 1 can be put
// down to the call between the two checks.
TEST_P(KitOrders, KittingIsSetUpPerClient)
{
    EXPECT_EQ(firstRow("kitting_code_check N'ACME'").value("nCount").toInt(), 1);
    EXPECT_EQ(firstRow("kitting_code_check N'DEMO'").value("nCount").toInt(), 0);
    EXPECT_EQ(statusOf("initialse_kitting_module N'DEMO', N'ADMIN'").status, 0);
    EXPECT_EQ(firstRow("kitting_code_check N'DEMO'").value("nCount").toInt(), 1);
    EXPECT_EQ(statusOf("initialse_kitting_module N'NOBODY', N'ADMIN'").status, -1);
}

TORVEKA_ON_BOTH_ENGINES(KitOrders);

} // namespace
