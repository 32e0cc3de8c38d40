// The receipt procedures on the demo installation, on both engines: a header created with
// the number of the receipt series and updated, lines by pallet and by item (split into
// pallets of the item's packing), the -200 question and its resend, the pallet's
// location, deletes, and the three check-in roads with the stock, tasks and statuses
// they leave.

#include "framework/DatabaseAccess.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::columnOf;
using testsupport::statusOf;

// The header save with the values a receipt differs in; the rest blank (NULL).
QString headerCall(const QString& receipt, const QString& type = QStringLiteral("NORMAL"),
                   const QString& locAssign = QStringLiteral("SYSTEM"), const QString& customer = QString(),
                   const QString& operatorId = QStringLiteral("ADMIN"), const QString& warehouse = QStringLiteral("WH01"),
                   bool asn = false)
{
    // A blank value becomes NULL and anything else a quoted N'...' literal. Dates and numbers are
    // written into the list directly, since quoting them here would turn them into text.
    auto c = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : "N'" + v + "'"; };
    // The procedure takes 35 arguments by position. The list starts as NULL throughout and only
    // the positions a receipt needs are filled; the indexes count from zero, so a[10] is the
    // eleventh argument. Moving one shifts its value into another field.
    QStringList a(35, QStringLiteral("NULL"));
    a[0] = c("DEMO");
    // A blank receipt number goes out as NULL and asks for a new receipt, which takes the next
    // number of the series. A given number updates that receipt and is refused when it does not
    // exist.
    a[1] = c(receipt);
    a[3] = c(operatorId);
    a[4] = c(warehouse);
    a[6] = c(type);
    a[10] = QStringLiteral("{d'2026-12-14'}");
    a[11] = c(customer);
    a[23] = c("first delivery");
    // A notice differs from an ordinary receipt in two places that have to agree: the status ASN
    // ENTRY here and the flag Y in a[28].
    a[24] = c(asn ? "ASN ENTRY" : "DATA ENTRY");
    a[25] = c("ADMIN");
    a[26] = c("Y");
    a[28] = c(asn ? "Y" : "N");
    a[30] = c(locAssign);
    return "update_receipt_master " + a.join(u',');
}

// A line save: by pallet (update_receipt_detail_udf) or by item (receipt_item_udf).
QString lineCall(const char* procedure, const QString& receipt, const QString& storedPallet, const QString& location,
                 const QString& item, const QString& uom, const QString& qty, const QString& check = QStringLiteral("Y"),
                 const QString& line = QString())
{
    auto c = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : "N'" + v + "'"; };
    // Both line procedures take the same 42 positions, so one builder serves them and only the
    // name in front differs. The positions not filled below stay NULL; the sales order, a[29], is
    // set by the break bulk test itself.
    QStringList a(42, QStringLiteral("NULL"));
    a[0] = c("DEMO");
    a[1] = c(receipt);
    // The line number goes out without quotes. NULL adds a new line, as most tests here do.
    a[2] = line.isEmpty() ? QStringLiteral("NULL") : line;
    // The pallet is given in its stored form, with one suffix character after the id that is
    // shown: R1000000010 is displayed as R100000001. Some procedures answer or take the short
    // form, so the two must not be mixed up.
    a[4] = c(storedPallet);
    a[5] = c(location);
    a[6] = c(item);
    a[7] = c(uom);
    a[8] = qty;
    a[9] = c("A");
    // Lot and expiry are the same for each line made here. The attribute look-up of the notice
    // test reads them back as LOT-R1 and 2027-05-31.
    a[10] = c("LOT-R1");
    a[14] = QStringLiteral("{d'2027-05-31'}");
    a[16] = QStringLiteral("{d'2026-12-14'}");
    a[35] = c("WAITING");
    a[36] = c("ADMIN");
    a[40] = c("Y");
    // Y lets the server ask about an occupied location and answer -200; N is the resend after the
    // user agreed.
    a[41] = c(check);
    return QString::fromLatin1(procedure) + u' ' + a.join(u',');
}

// Runs the receipt procedures against the demo installation, once per engine. Calls go through
// firstRow(), statusOf() and columnOf() as a screen would make them, while installation_ reads and
// writes the tables directly to check or prepare what the procedures see.
class ReceiptProcedures : public testsupport::ServerTest {
protected:
    QString newReceipt(const QString& type = QStringLiteral("NORMAL"), const QString& locAssign = QStringLiteral("SYSTEM"),
                       const QString& customer = QString())
    {
        const QVariantMap row = firstRow(headerCall(QString(), type, locAssign, customer));
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. If the
        // save fails, the test goes on with whatever number came back, possibly a blank one.
        EXPECT_EQ(row.value("sqlstatus").toInt(), 0) << row.value("sqlmsg").toString().toStdString();
        return row.value("receipt_no").toString();
    }
    // Gives the header as the screen reads it. For a deleted receipt the map is empty, and the
    // delete test relies on that.
    QVariantMap header(const QString& receipt)
    {
        return firstRow("get_receipt_master N'DEMO', N'" + receipt + "', NULL");
    }
    // The stock rows of a stored pallet: "location item qty status".
    QStringList stockOf(const QString& pallet)
    {
        // Each row becomes one text, for example "A-01-03-1 ITEM002 12 AVAILABLE". The quantity
        // goes through a double so that a whole number prints without decimals, whichever way an
        // engine returns it. A pallet without stock gives an empty list.
        QStringList rows;
        for (const QVariantList& r :
             installation_->query("SELECT location, item, qty, stock_status FROM stock WHERE pallet = ?1 ORDER BY item",
                                  {pallet})
                 .rows)
            rows << QStringLiteral("%1 %2 %3 %4").arg(r.value(0).toString(), r.value(1).toString(),
                                                      QString::number(r.value(2).toDouble()), r.value(3).toString());
        return rows;
    }
};

TEST_P(ReceiptProcedures, HeaderTakesTheSeriesNumberAndSavesAgain)
{
    const QString first = newReceipt();
    const QString second = newReceipt();
    // With a blank number the header look-ups below would prove nothing, so the test stops here.
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    QVariantMap h = header(first);
    EXPECT_EQ(h.value("Status").toString(), "DATA ENTRY");
    EXPECT_EQ(h.value("receipt_type").toString(), "NORMAL");
    EXPECT_EQ(h.value("loc_assign_flag").toString(), "SYSTEM");
    EXPECT_EQ(h.value("Warehouse").toString(), "WH01");
    EXPECT_EQ(h.value("Remarks").toString(), "first delivery");
    EXPECT_EQ(h.value("asn_flag").toString(), "N");

    // A receipt type "MANUAL" always takes the manual location assignment.
    const QVariantMap saved = firstRow(headerCall(first, QStringLiteral("MANUAL"), QStringLiteral("SYSTEM")));
    // Saving with a number given is an update: the answer must repeat the same receipt number and
    // not draw a new one from the series.
    EXPECT_EQ(saved.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(saved.value("receipt_no").toString(), first);
    EXPECT_EQ(header(first).value("loc_assign_flag").toString(), "MANUAL");
}

TEST_P(ReceiptProcedures, HeaderRefusals)
{
    // Counted first and compared at the end, because a refused save must not leave a header
    // behind.
    const int before = installation_->scalar("SELECT count(*) FROM receipt_header").toInt();
    struct Case {
        QString call;
        const char* message;
    };
    // Each call has one wrong value, so the message shows which rule stopped it. The operator case
    // also has to ask for MANUAL assignment, since the headers with SYSTEM are about putaway
    // without that question. The unknown receipt number must be refused and not created.
    const Case cases[] = {
        {headerCall(QString(), QStringLiteral("NOSUCH")), "Please specify a valid receipt type."},
        {headerCall(QString(), QStringLiteral("NORMAL"), QStringLiteral("SYSTEM"), QString(), QStringLiteral("ADMIN"),
                    QStringLiteral("WH99")),
         "Please specify a valid warehouse."},
        {headerCall(QString(), QStringLiteral("NORMAL"), QStringLiteral("MANUAL"), QString(), QString()),
         "Please specify the putaway operator."},
        {headerCall(QStringLiteral("NOSUCH")), "Receipt Number not found."},
        {headerCall(QString(), QStringLiteral("NORMAL"), QStringLiteral("ELSEWHERE")),
         "Location assignment must be SYSTEM or MANUAL."},
    };
    for (const Case& c : cases) {
        const auto answer = statusOf(c.call);
        EXPECT_EQ(answer.status, -1) << c.message;
        EXPECT_EQ(answer.message, QString::fromLatin1(c.message));
    }
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM receipt_header").toInt(), before) << "nothing was created";
}

TEST_P(ReceiptProcedures, LinesByPalletByItemAndTheLocationQuestion)
{
    const QString receipt = newReceipt();
    // By pallet: one line; an unknown item, a unit the item lacks and a zero quantity are refused.
    QVariantMap line = firstRow(lineCall("update_receipt_detail_udf", receipt, "R1000000010", "A-01-03-1", "ITEM003",
                                         "EA", "40"));
    EXPECT_EQ(line.value("sqlstatus").toInt(), 0) << line.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(line.value("Line_No").toInt(), 1);
    // Three refusals, each with one fault: an item that does not exist, a unit ITEM003 does not
    // have, and a quantity of zero. They must leave no line behind, which the quantities listed
    // further down confirm.
    for (const auto& [item, uom, qty] : {std::tuple{"NOITEM", "EA", "5"}, std::tuple{"ITEM003", "KG", "5"},
                                         std::tuple{"ITEM003", "EA", "0"}})
        EXPECT_EQ(statusOf(lineCall("update_receipt_detail_udf", receipt, "R1000000020", "A-01-03-1", item, uom, qty))
                      .status,
                  -1)
            << item << ' ' << uom << ' ' << qty;

    // A pallet to a location another pallet holds: -200, and the resend with "N" saves it.
    const auto warned = statusOf(
        lineCall("update_receipt_detail_udf", receipt, "R1000000030", "A-01-01-1", "ITEM003", "EA", "10"));
    EXPECT_EQ(warned.status, -200);
    EXPECT_EQ(warned.message, "Location A-01-01-1 already holds another pallet.");
    EXPECT_EQ(statusOf(lineCall("update_receipt_detail_udf", receipt, "R1000000030", "A-01-01-1", "ITEM003", "EA", "10",
                                QStringLiteral("N")))
                  .status,
              0);

    // By item: 2000 EA at 960 a pallet make three pallets, the first the one given.
    line = firstRow(lineCall("receipt_item_udf", receipt, "R1000000040", "A-01-04-1", "ITEM001", "EA", "2000"));
    EXPECT_EQ(line.value("sqlstatus").toInt(), 0);
    // The first two quantities are the lines saved by pallet, the last three the split. Refused
    // and warned saves would show up here as extra entries.
    const QStringList quantities = columnOf(
        "gridbox_receipt_detail_get N'RCD2', N'DEMO', N'" + receipt + "'", QStringLiteral("Qty"));
    EXPECT_EQ(quantities, (QStringList{"40", "10", "960", "960", "80"}));
    const QStringList pallets = columnOf(
        "gridbox_receipt_detail_get N'RCD2', N'DEMO', N'" + receipt + "'", QStringLiteral("Pallet"));
    // Index 2 is the first pallet of the split, so it must carry the id given in the call,
    // R1000000040 without its last character.
    EXPECT_EQ(pallets.value(2), "R100000004") << "shown without the suffix";
    EXPECT_EQ(QSet<QString>(pallets.begin(), pallets.end()).size(), 5) << "every split pallet has its own id";
    EXPECT_EQ(firstRow("receipt_line_check N'DEMO', N'" + receipt + "'").value("line_count").toInt(), 5);

    // The pallet of an open receipt line stands at its put-away location (status 0);
    // a pallet in stock answers 100.
    EXPECT_EQ(firstRow("get_exist_pallet_location N'WH01', N'R1000000010'").value("Location").toString(), "A-01-03-1");
    EXPECT_EQ(firstRow("get_exist_pallet_location N'WH01', N'R1000000010'").value("sqlstatus").toInt(), 0);
    EXPECT_EQ(firstRow("get_exist_pallet_location N'WH01', N'P000000010'").value("sqlstatus").toInt(), 100);
    // The pallet is named in its short form here, while the look-up after it uses the stored one.
    // The new location must be found under the stored id.
    EXPECT_EQ(statusOf("pallet_location_change_update N'DEMO', N'" + receipt + "', N'WH01', N'R100000001', N'A-02-04-1'")
                  .status,
              0);
    EXPECT_EQ(firstRow("get_exist_pallet_location N'WH01', N'R1000000010'").value("Location").toString(), "A-02-04-1");

    EXPECT_EQ(firstRow("get_packing_qty N'DEMO', N'ITEM001', 'PALLET'").value("luom_equivalent").toInt(), 960);
    EXPECT_EQ(firstRow("get_packing_qty N'DEMO', N'ITEM001', 'PALLET'").value("lowest_uom").toString(), "EA");
}

TEST_P(ReceiptProcedures, ManualRoadBooksStockAndClosesTheReceipt)
{
    const QString receipt = newReceipt(QStringLiteral("MANUAL"), QStringLiteral("MANUAL"));
    // Manual put-away needs a location on every line.
    EXPECT_EQ(statusOf(lineCall("update_receipt_detail_udf", receipt, "R2000000010", QString(), "ITEM002", "EA", "12"))
                  .message,
              "Please Specify Putaway Location.");
    ASSERT_EQ(statusOf(lineCall("update_receipt_detail_udf", receipt, "R2000000010", "A-01-03-1", "ITEM002", "EA", "12"))
                  .status,
              0);
    ASSERT_EQ(statusOf(lineCall("update_receipt_detail_udf", receipt, "R2000000020", "A-01-04-1", "ITEM003", "CTN", "2"))
                  .status,
              0);
    ASSERT_EQ(statusOf(lineCall("update_receipt_detail_udf", receipt, "R2000000030", "A-02-04-1", "ITEM004", "EA", "6"))
                  .status,
              0);

    // One line first (Checkin Line), then the rest.
    EXPECT_EQ(statusOf("receipt_manual_putaway N'DEMO', N'" + receipt + "', N'3', N'ADMIN', N'ADMIN'").status, 0);
    EXPECT_EQ(stockOf("R2000000030"), QStringList{"A-02-04-1 ITEM004 6 AVAILABLE"});
    // Counts the lines still to be checked in: three lines less the one just booked gives 2. When
    // the rest is booked it must fall to 0 as the receipt closes.
    EXPECT_EQ(firstRow("receipt_completed_check N'DEMO', N'" + receipt + "'").value("nCount").toInt(), 2);
    EXPECT_EQ(statusOf("delete_receipt_line N'DEMO', N'" + receipt + "', 3, N'ADMIN'").status, -1)
        << "a line checked in stays";

    // Read after the first check-in and before the second, so that the difference comes from this
    // receipt's ITEM002 line alone: 12 pieces.
    const double before = firstRow("exec compute_item_stock2 N'DEMO', N'ITEM002'").value("qty_avail").toDouble();
    EXPECT_EQ(statusOf("receipt_checkin_batch_5 N'ADMIN', N'Y', N'DEMO', N'" + receipt + "', N'ADMIN'").status, 0);
    EXPECT_EQ(stockOf("R2000000010"), QStringList{"A-01-03-1 ITEM002 12 AVAILABLE"});
    // Stock is kept in the lowest unit, so the line entered as 2 CTN is booked as 48 pieces.
    EXPECT_EQ(stockOf("R2000000020"), QStringList{"A-01-04-1 ITEM003 48 AVAILABLE"}) << "two cartons of 24";
    EXPECT_EQ(header(receipt).value("Status").toString(), "CLOSED");
    EXPECT_EQ(firstRow("receipt_completed_check N'DEMO', N'" + receipt + "'").value("nCount").toInt(), 0);
    EXPECT_EQ(firstRow("exec compute_item_stock2 N'DEMO', N'ITEM002'").value("qty_avail").toDouble(), before + 12);
    // The put-away done by hand is recorded as the system road's is once confirmed: a closed
    // works order per check-in, a confirmed task per line, where the receipt confirmation
    // file reads them.
    const platform::ResultTable tasks = installation_->query(
        "SELECT w.status, t.item_no, t.qty_confirmed, t.confirmed_location, t.status FROM wo_stock_movement w"
        " JOIN wo_task t ON t.wo_no = w.wo_no WHERE w.client = 'DEMO' AND w.receipt_no = ?1 AND w.task_type = 'S'"
        " ORDER BY w.wo_no, t.task_no",
        {receipt});
    QStringList confirmed;
    for (const QVariantList& r : tasks.rows)
        confirmed << QStringLiteral("%1 %2 %3 %4 %5").arg(r.value(0).toString(), r.value(1).toString(),
                                                          QString::number(r.value(2).toDouble()), r.value(3).toString(),
                                                          r.value(4).toString());
    EXPECT_EQ(confirmed, (QStringList{"CLOSED ITEM004 6 A-02-04-1 CLOSED", "CLOSED ITEM002 12 A-01-03-1 CLOSED",
                                      "CLOSED ITEM003 48 A-01-04-1 CLOSED"}));
    EXPECT_EQ(columnOf("demo_export_receipt_confirm N'PUTAWAY.CSV', N'DEMO', N'" + receipt + "'",
                       QStringLiteral("receipt_no"))
                  .size(),
              2);

    // A closed receipt is neither changed, checked in again nor deleted.
    EXPECT_EQ(statusOf(headerCall(receipt, QStringLiteral("MANUAL"), QStringLiteral("MANUAL"))).status, -1);
    // The first of these calls is the one that succeeded above, repeated word for word, so the
    // refusal can only come from the receipt's status.
    EXPECT_EQ(statusOf("receipt_checkin_batch_5 N'ADMIN', N'Y', N'DEMO', N'" + receipt + "', N'ADMIN'").status, -1);
    EXPECT_EQ(statusOf("delete_receipt N'DEMO', N'" + receipt + "', N'ADMIN'").status, -1);
    EXPECT_EQ(statusOf(lineCall("update_receipt_detail_udf", receipt, "R2000000040", "A-02-05-1", "ITEM002", "EA", "1"))
                  .status,
              -1);
}

TEST_P(ReceiptProcedures, SystemRoadWaitsForPutawayWithOneTaskPerPallet)
{
    const QString receipt = newReceipt();
    // Checking in an empty receipt is refused. The message is compared letter for letter as the
    // server gives it.
    EXPECT_EQ(statusOf("exec receipt_checkin N'DEMO', N'" + receipt + "', N'ADMIN'").message,
              "Error! There is not detail line in receipt");
    // No location is given, which the system road accepts: the check-in finds one for each pallet.
    // The manual road refuses the same line.
    for (const char* pallet : {"R3000000010", "R3000000020"})
        ASSERT_EQ(statusOf(lineCall("update_receipt_detail_udf", receipt, pallet, QString(), "ITEM001", "EA", "100"))
                      .status,
                  0);
    EXPECT_EQ(statusOf("exec receipt_checkin N'DEMO', N'" + receipt + "', N'ADMIN'").status, 0);
    // Check-in alone does not close a receipt on this road. It stays WAITING until the works order
    // is confirmed, unlike the manual and cross-dock roads, which close it in one step.
    EXPECT_EQ(header(receipt).value("Status").toString(), "WAITING");
    // The order is found through its receipt, the task type S and the status UNASSIGNED. The
    // confirmation below needs its number, so the test stops when none is found.
    const QString order =
        installation_->scalar("SELECT wo_no FROM wo_stock_movement WHERE receipt_no = ?1 AND task_type = 'S'"
                              " AND status = 'UNASSIGNED'",
                              {receipt})
            .toString();
    ASSERT_FALSE(order.isEmpty()) << "one put-away works order in the work pool";
    const platform::ResultTable tasks = installation_->query(
        "SELECT pallet_from, location_from, location_to FROM wo_task WHERE wo_no = ?1 ORDER BY task_no", {order});
    // The checks below index both rows, so the test must not go on with fewer.
    ASSERT_EQ(tasks.rows.size(), 2) << "one task per pallet";
    EXPECT_EQ(tasks.rows[0].value(0).toString(), "R3000000010");
    EXPECT_EQ(tasks.rows[0].value(1).toString(), "RECV-01") << "from the receiving bay";
    // Both pallets hold the same item and quantity and are planned in one check-in, so the second
    // must not be given the location already meant for the first.
    EXPECT_NE(tasks.rows[0].value(2).toString(), tasks.rows[1].value(2).toString()) << "each to a location of its own";
    // Checked in, the goods wait in the bay to be put away; no pick takes them there.
    EXPECT_EQ(stockOf("R3000000010"), QStringList{"RECV-01 ITEM001 100 RECEIVING"});
    EXPECT_EQ(statusOf("exec receipt_checkin N'DEMO', N'" + receipt + "', N'ADMIN'").message, "Receipt Already Putaway!");
    // The put-away of the tasks' works order takes the pallets where they wait, and puts the
    // receipt away with them.
    const auto confirmed = statusOf("confirm_works_order N'" + order + "', N'ADMIN', N'Y'");
    EXPECT_EQ(confirmed.status, 0) << confirmed.message.toStdString();
    EXPECT_EQ(stockOf("R3000000010"), QStringList{tasks.rows[0].value(2).toString() + " ITEM001 100 AVAILABLE"});
    EXPECT_EQ(header(receipt).value("Status").toString(), "CLOSED");
    // A further check-in is still refused, but with another message than before: the closed status
    // is now reported instead of the waiting put-away.
    EXPECT_EQ(statusOf("exec receipt_checkin N'DEMO', N'" + receipt + "', N'ADMIN'").message,
              QStringLiteral("Receipt %1 is CLOSED.").arg(receipt));
}

TEST_P(ReceiptProcedures, CrossDockNeedsACustomerAndBooksForDespatch)
{
    const QString without = newReceipt(QStringLiteral("XDOCK-D"));
    // A line's location must be a storage location even for cross-docking. The refused save takes
    // no line, so the same pallet number can be used again just below.
    ASSERT_EQ(statusOf(lineCall("update_receipt_detail_udf", without, "R4000000010", "DOCK1", "ITEM005", "CTN", "3"))
                  .status,
              -1)
        << "DOCK1 is a station, not a location";
    ASSERT_EQ(statusOf(lineCall("update_receipt_detail_udf", without, "R4000000010", "A-02-05-2", "ITEM005", "CTN", "3"))
                  .status,
              0);
    // The missing customer is found when the receipt is processed, not when its header or line is
    // saved. The refusal must come before anything is booked, hence the check that the pallet has
    // no stock.
    EXPECT_EQ(statusOf("receipt_xdock_processing N'ADMIN', N'DEMO', N'" + without + "'").message,
              "Please specify customer");
    EXPECT_TRUE(stockOf("R4000000010").isEmpty());

    const QString receipt = newReceipt(QStringLiteral("XDOCK-D"), QStringLiteral("SYSTEM"), QStringLiteral("CUST01"));
    ASSERT_EQ(statusOf(lineCall("update_receipt_detail_udf", receipt, "R4000000020", "A-02-05-2", "ITEM005", "CTN", "3"))
                  .status,
              0);
    EXPECT_EQ(statusOf("receipt_xdock_processing N'ADMIN', N'DEMO', N'" + receipt + "'").status, 0);
    // The goods are booked as PICKED, not AVAILABLE, because they are meant for despatch. The
    // three cartons of ITEM005 count as 3, unlike ITEM003, whose two cartons became 48 pieces.
    EXPECT_EQ(stockOf("R4000000020"), QStringList{"A-02-05-2 ITEM005 3 PICKED"});
    EXPECT_EQ(header(receipt).value("Status").toString(), "CLOSED");
}

TEST_P(ReceiptProcedures, DeletesPalletMovementsAndLookUps)
{
    const QString receipt = newReceipt();
    ASSERT_EQ(statusOf(lineCall("update_receipt_detail_udf", receipt, "R5000000010", QString(), "ITEM001", "EA", "5"))
                  .status,
              0);
    EXPECT_EQ(statusOf("delete_receipt_line N'DEMO', N'" + receipt + "', 9, N'ADMIN'").status, -1);
    EXPECT_EQ(statusOf("delete_receipt_line N'DEMO', N'" + receipt + "', 1, N'ADMIN'").status, 0);

    // Without a pallet type nothing is recorded; a second save of a type replaces the first.
    for (const char* type : {"NULL", "N'STD'", "N'STD'"})
        EXPECT_EQ(statusOf(QStringLiteral("pallet_stock_movements_update N'ADMIN', N'DEMO', N'%1', %2, N'IN', 4")
                               .arg(receipt, QString::fromLatin1(type)))
                      .status,
                  0);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM receipt_pallet_movement WHERE receipt_no = ?1", {receipt})
                  .toInt(),
              1);

    // Newest first, beside the demo's receipt waiting for its put-away scan and the jacket's
    // receipt being entered; ACME's look-up lists its own receipt being entered only.
    EXPECT_EQ(columnOf("frmPopupHelp_grid_get N'RECEIPT', N'DEMO', NULL, N'DATA ENTRY'", QStringLiteral("Receipt")),
              (QStringList{QStringLiteral("RC00000951"), QStringLiteral("RC00000201"), receipt}));
    EXPECT_EQ(columnOf("frmPopupHelp_grid_get N'RECEIPT', N'ACME', NULL, N'DATA ENTRY'", QStringLiteral("Receipt")),
              QStringList{QStringLiteral("RC00000413")});

    EXPECT_EQ(firstRow("tms_shipment_master_get N'DEMO', N'IMPORT', N'IMP0001'").value("bl_no").toString(), "MAEU123456");
    // A blank shipment is no shipment: the header rule that reads one gets no row (a
    // list's first advice would fill the header), while the four-argument list lists.
    for (const char* blank : {"NULL", "N''", "N'  '"})
        EXPECT_TRUE(firstRow(QStringLiteral("tms_shipment_master_get N'DEMO', N'IMPORT', %1").arg(blank)).isEmpty())
            << blank;
    EXPECT_TRUE(columnOf("tms_shipment_master_get N'DEMO', N'IMPORT', NULL, N'ALL'", QStringLiteral("shipment_no"))
                    .contains(QStringLiteral("IMP0001")));
    EXPECT_EQ(firstRow("get_purchase_order N'DEMO', N'PO00000001'").value("Supplier").toString(), "SUP01")
        << "the header reads the purchase orders' own procedure";

    // Deleting works here because the receipt was never checked in; afterwards its header can no
    // longer be read.
    EXPECT_EQ(statusOf("delete_receipt N'DEMO', N'" + receipt + "', N'ADMIN'").status, 0);
    EXPECT_TRUE(header(receipt).isEmpty());
}

// A notice's line: 25 arguments.
QString asnLineCall(const QString& receipt, const QString& item, const QString& qty, const QString& lot,
                    const QString& expiry, const QString& line = QString())
{
    auto c = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : "N'" + v + "'"; };
    // A notice's line has its own, shorter layout of 25 positions, with the item in a[4] where
    // lineCall has the pallet. An index must not be carried over from one builder to the other.
    QStringList a(25, QStringLiteral("NULL"));
    a[0] = c("DEMO");
    a[1] = c(receipt);
    a[2] = line.isEmpty() ? QStringLiteral("NULL") : line;
    a[4] = c(item);
    a[5] = c("EA");
    a[6] = qty;
    a[9] = c("A");
    a[10] = c(lot);
    // A blank expiry gives NULL, otherwise a date literal is built, for example {d'2027-06-30'}.
    a[14] = expiry.isEmpty() ? QStringLiteral("NULL") : "{d'" + expiry + "'}";
    a[24] = c("ADMIN");
    return "receipt_asn_update " + a.join(QStringLiteral(", "));
}

TEST_P(ReceiptProcedures, NoticeLinesReleaseAndReceiving)
{
    // The last argument makes this header a notice. The ones before it repeat the defaults,
    // because only trailing arguments can be left out.
    const QVariantMap head = firstRow(headerCall(QString(), QStringLiteral("NORMAL"), QStringLiteral("SYSTEM"), QString(),
                                                 QStringLiteral("ADMIN"), QStringLiteral("WH01"), true));
    const QString notice = head.value("receipt_no").toString();
    ASSERT_EQ(head.value("Status").toString(), "ASN ENTRY");
    // An empty notice cannot be released. It must stay in ASN ENTRY, or the lines added next would
    // be refused.
    EXPECT_EQ(statusOf("receipt_asn_release N'DEMO', N'" + notice + "', N'ADMIN'").message,
              "ASN " + notice + " has no lines.");

    EXPECT_EQ(statusOf(asnLineCall(notice, "ITEM001", "100", "LOT-A", "2027-06-30")).status, 0);
    EXPECT_EQ(statusOf(asnLineCall(notice, "ITEM002", "50", "LOT-B", "2027-09-30")).status, 0);
    EXPECT_EQ(statusOf(asnLineCall(notice, "NOITEM", "5", "", "")).message, "Invalid / Inactive Product ID.");
    // With a line number the call changes that line instead of adding one. The quantities read
    // next are 100 and 60; a third entry or a remaining 50 would mean the update went wrong.
    EXPECT_EQ(statusOf(asnLineCall(notice, "ITEM002", "60", "LOT-B", "2027-09-30", "2")).status, 0) << "an update";
    EXPECT_EQ(columnOf("receipt_asn_get N'DEMO', N'" + notice + "'", QStringLiteral("Qty")), (QStringList{"100", "60"}));
    const QVariantMap one = firstRow("receipt_asn_get N'DEMO', N'" + notice + "', 2");
    EXPECT_EQ(one.value("Lot_No").toString(), "LOT-B");
    EXPECT_EQ(one.value("expiry_date").toDate(), QDate(2027, 9, 30));

    // The attributes of a stored line come back with their values, those of an item empty.
    const QStringList codes = columnOf("item_attribute_control_get N'DEMO', N'ITEM001'", QStringLiteral("Attribute"));
    // The order of these codes matters, because the values and lengths come back in parallel
    // lists. The four values read for the received line further down belong to the same four
    // codes.
    EXPECT_EQ(codes, (QStringList{"LOT_NO", "BATCH_NO", "EXPIRY_DATE", "WEIGHT"})) << "what ITEM001 tracks";
    EXPECT_EQ(columnOf("item_attribute_control_get N'DEMO', N'ITEM001'", QStringLiteral("data_length")),
              (QStringList{"30", "30", "10", "12"}));
    EXPECT_EQ(columnOf("receipt_detail_attribute_get N'DEMO', N'" + notice + "', 2, N'ASN'",
                       QStringLiteral("attribute_value")),
              (QStringList{"LOT-B", "2027-09-30"}))
        << "ITEM002 tracks lot and expiry";

    // Released, the notice is a receipt in DATA ENTRY that takes only its own items.
    const QVariantMap released = firstRow("receipt_asn_release N'DEMO', N'" + notice + "', N'ADMIN'");
    EXPECT_EQ(released.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(released.value("Status").toString(), "DATA ENTRY");
    // Quantity and item would be acceptable, so what refuses this line is the status: after
    // release the notice's own lines are fixed.
    EXPECT_EQ(statusOf(asnLineCall(notice, "ITEM001", "1", "", "")).status, -1) << "no change after release";
    // ITEM003 is a known item but not on this notice, so it is refused; ITEM001 is on it and
    // passes.
    EXPECT_EQ(statusOf("item_validate_asn N'DEMO', N'" + notice + "', N'ITEM003', N'ADMIN'").status, -1);
    EXPECT_EQ(statusOf("item_validate_asn N'DEMO', N'" + notice + "', N'ITEM001', N'ADMIN'").status, 0);
    EXPECT_EQ(firstRow("receipt_asn_item_get N'DEMO', N'" + notice + "', N'ITEM002'").value("Grade").toString(), "A");
    EXPECT_EQ(statusOf(lineCall("update_receipt_detail_udf", notice, "R6000000010", QString(), "ITEM001", "EA", "100"))
                  .status,
              0);
    // The last argument NULL reads the receipt's lines instead of the notice's. The values stand
    // for lot, batch, expiry and weight; batch and weight were not entered and come back blank,
    // keeping their places.
    EXPECT_EQ(columnOf("receipt_detail_attribute_get N'DEMO', N'" + notice + "', 1, NULL",
                       QStringLiteral("attribute_value")),
              (QStringList{"LOT-R1", "", "2027-05-31", ""}));
    EXPECT_EQ(statusOf("exec receipt_checkin N'DEMO', N'" + notice + "', N'ADMIN'").status, 0);
    EXPECT_EQ(header(notice).value("Status").toString(), "WAITING");
}

// Break bulk: the released orders' requirements for an item, lines packed for a sales
// order, and what the requirement answers once goods came in for it.
TEST_P(ReceiptProcedures, BreakBulkRequirementsAndLinesForSalesOrders)
{
    // Two orders are WAITING and one is still in DATA ENTRY. The third has a customer and a line
    // like the others, so only its status can keep it out of the requirements.
    for (const auto& [order, customer, status, qty] :
         {std::tuple{"SO-BB-1", "CUST01", "WAITING", 30}, std::tuple{"SO-BB-2", "CUST02", "WAITING", 20},
          std::tuple{"SO-BB-3", "CUST01", "DATA ENTRY", 7}}) {
        // The orders are written straight into the tables, the header before its line, because
        // this test is about what the receipt side reads from them and not about order entry.
        installation_->exec("INSERT INTO sales_order (client, sales_order, customer, status) VALUES ('DEMO', ?1, ?2, ?3)",
                            {order, customer, status});
        installation_->exec("INSERT INTO sales_order_line (client, sales_order, line_no, item_no, input_uom, input_qty,"
                            " line_status) VALUES ('DEMO', ?1, 1, 'ITEM005', 'CTN', ?2, 'WAITING')",
                            {order, qty});
    }
    // Builds one text per open requirement, for example "CUST01 SO-BB-1 CTN 30". Each column is
    // fetched by a call of its own and the lists are joined by index, so the answer must come in a
    // steady order. Only the orders made above are kept, which leaves the demo data's own orders
    // out.
    auto requirements = [&] {
        const QString call = QStringLiteral("item_so_requirement N'DEMO', N'ITEM005'");
        const QStringList customers = columnValues(call, "Customer"), orders = columnValues(call, "Sales_Order"),
                          units = columnValues(call, "UOM"), quantities = columnValues(call, "Reqd_Qty");
        QStringList rows;
        for (int i = 0; i < orders.size(); ++i)
            if (orders[i].startsWith("SO-BB"))
                rows << QStringLiteral("%1 %2 %3 %4").arg(customers.value(i), orders[i], units.value(i),
                                                          QString::number(quantities.value(i).toDouble()));
        return rows;
    };
    EXPECT_EQ(requirements(), (QStringList{"CUST01 SO-BB-1 CTN 30", "CUST02 SO-BB-2 CTN 20"}))
        << "only released orders require goods";
    QVariantMap one = firstRow("item_so_requirement N'DEMO', N'ITEM005', N'CUST01', N'SO-BB-1'");
    EXPECT_EQ(one.value("UOM").toString(), "CTN");
    EXPECT_EQ(one.value("Qty").toDouble(), 30);
    EXPECT_TRUE(one.value("stock_qty").isNull()) << "nothing received yet: the screen proposes the whole";
    EXPECT_TRUE(one.value("last_pallet").isNull());
    // Customer and order have to belong together: SO-BB-1 is CUST01's, so asking for it under
    // CUST02 gives no row.
    EXPECT_EQ(rowCount("item_so_requirement N'DEMO', N'ITEM005', N'CUST02', N'SO-BB-1'"), 0)
        << "another customer's order";

    const QString receipt = newReceipt(QStringLiteral("XDOCK-B"));
    QString packed = lineCall("update_receipt_detail_udf", receipt, "C7000000010", "A-02-05-2", "ITEM005", "CTN", "12");
    // The call is split at its commas to reach a position that lineCall does not offer. This works
    // because no value in it holds a comma; piece 0 still carries the procedure name, and the
    // other pieces keep their argument numbers.
    QStringList a = packed.split(u',');
    a[29] = "N'SO-BB-1'";
    ASSERT_EQ(statusOf(a.join(u',')).status, 0);
    EXPECT_EQ(installation_->scalar("SELECT sales_order FROM receipt_detail WHERE pallet_no = 'C7000000010'").toString(),
              "SO-BB-1");
    one = firstRow("item_so_requirement N'DEMO', N'ITEM005', N'CUST01', N'SO-BB-1'");
    // 30 ordered less the 12 just entered leaves 18. The line counts as soon as it is saved,
    // before the receipt is checked in, and stock_qty changes from null to that remainder.
    EXPECT_EQ(one.value("stock_qty").toDouble(), 18) << "what is still to come";
    EXPECT_EQ(one.value("last_pallet").toString(), "C700000001") << "shown without the suffix";
    EXPECT_EQ(requirements(), (QStringList{"CUST01 SO-BB-1 CTN 18", "CUST02 SO-BB-2 CTN 20"}));

    a[29] = "N'SO-NONE'";
    // The pallet gets a new number, so the refusal can only be about the unknown sales order and
    // not about a pallet used twice.
    a[4] = "N'C7000000020'";
    const auto refused = statusOf(a.join(u','));
    EXPECT_EQ(refused.status, -1);
    EXPECT_EQ(refused.message, "Sales order SO-NONE not found.");
}

// A call's whole answer, as the screen's record set holds it.
platform::ResultTable answerOf(const QString& call)
{
    auto rs = ExecuteSQL(call);
    return rs ? rs->table() : platform::ResultTable();
}

TEST_P(ReceiptProcedures, PurchaseOrderQueryConvertAndPalletLabels)
{
    // The lines still to come, in the positions the receipt screen reads.
    const platform::ResultTable lines = answerOf("exec get_po_detail N'QUERYPO', N'DEMO', N'PO00000005'");
    ASSERT_EQ(lines.rows.size(), 2);
    // The screen reads these by number, not by name: 1 item, 2 unit, 3 quantity, 4 grade, 5 lot. A
    // column inserted before them would put values in the wrong fields.
    EXPECT_EQ(lines.rows[0].value(1).toString(), "ITEM002");
    EXPECT_EQ(lines.rows[0].value(2).toString(), "EA");
    EXPECT_EQ(lines.rows[0].value(3).toDouble(), 120);
    EXPECT_EQ(lines.rows[0].value(4).toString(), "A");
    EXPECT_EQ(lines.rows[0].value(5).toString(), "OIL1001");

    const QString receipt = newReceipt();
    struct Case {
        QString call;
        int status;
        const char* message;
    };
    // The three refusals cover an unknown receipt, an unknown order and an order that is no longer
    // pending. The receipt of the last two is a real one, so that the order is what fails.
    const Case refusals[] = {
        {"convert_po2receipt N'DEMO', N'NOSUCH', N'PO00000005', N'ADMIN'", -1, "Receipt NOSUCH not found."},
        {"convert_po2receipt N'DEMO', N'" + receipt + "', N'PO-NONE', N'ADMIN'", -1,
         "Purchase Order PO-NONE not found."},
        {"convert_po2receipt N'DEMO', N'" + receipt + "', N'PO00000001', N'ADMIN'", -1,
         "Error! Purchase Order is not pending - PO00000001"},
    };
    for (const Case& c : refusals) {
        const auto answer = statusOf(c.call);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.message, QString::fromLatin1(c.message));
    }
    const QString convert = "convert_po2receipt N'DEMO', N'" + receipt + "', N'PO00000005', N'ADMIN'";
    EXPECT_EQ(statusOf(convert).status, 0);
    const platform::ResultTable stored = installation_->query(
        "SELECT item_no, input_uom, input_qty, lot_no, client_po_no, supplier FROM receipt_detail"
        " WHERE client = 'DEMO' AND receipt_no = ?1 ORDER BY item_no, line_no",
        {receipt});
    ASSERT_FALSE(stored.rows.isEmpty());
    // An order line may be stored as several receipt lines, so the quantities are added up per
    // item and the totals compared: 120 for ITEM002 and 240 for the other item.
    double item2 = 0, item4 = 0;
    for (const QVariantList& r : stored.rows) {
        (r.value(0).toString() == u"ITEM002" ? item2 : item4) += r.value(2).toDouble();
        EXPECT_EQ(r.value(4).toString(), "PO00000005");
        EXPECT_EQ(r.value(5).toString(), "SUP02");
    }
    EXPECT_EQ(item2, 120);
    EXPECT_EQ(item4, 240);
    // The rows are sorted by item, so the first belongs to ITEM002, and its lot must be the one
    // the order line named.
    EXPECT_EQ(stored.rows.first().value(3).toString(), "OIL1001");
    // Twice is refused and adds nothing.
    const int count = int(stored.rows.size());
    // The same call a second time must be refused, and the number of lines must stay as it was;
    // otherwise the goods would be expected twice.
    EXPECT_EQ(statusOf(convert).status, -1);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM receipt_detail WHERE receipt_no = ?1", {receipt}).toInt(),
              count);

    // One pallet label per line, the pallet shown without its suffix; a line alone.
    const platform::ResultTable labels = answerOf("barcode_receipt_get N'DEMO', N'" + receipt + "'");
    EXPECT_EQ(labels.columns, QStringList{"Label"});
    EXPECT_EQ(labels.rows.size(), count);
    const QString first = labels.rows.value(0).value(0).toString();
    // ^XA opens a label in ZPL, the printer language, and ^FD ... ^FS encloses a printed field.
    // Looking for the pallet between those two marks proves that it stands alone in its field,
    // with the suffix gone.
    EXPECT_TRUE(first.startsWith("^XA")) << first.toStdString();
    EXPECT_TRUE(first.contains("Receipt " + receipt + "  Line 1")) << first.toStdString();
    const QString pallet =
        installation_->scalar("SELECT pallet_no FROM receipt_detail WHERE receipt_no = ?1 AND line_no = 1", {receipt})
            .toString();
    EXPECT_TRUE(first.contains("^FD" + pallet.chopped(1) + "^FS")) << first.toStdString();
    // With a line number as third argument just that line's label is returned.
    EXPECT_EQ(answerOf("barcode_receipt_get N'DEMO', N'" + receipt + "', N'2'").rows.size(), 1);
}

TEST_P(ReceiptProcedures, TheReceiptsCheckSumAddsItsLinesQuantities)
{
    // An unknown receipt still answers one row, with the sum 0, and the type is accepted in small
    // letters. Another type, SO, gives no row at all, so the caller can tell "nothing to add" from
    // "not a receipt".
    const struct {
        const char* call;
        int rows;
        double sum;
    } cases[] = {
        {"order_checksum_get N'RECEIPT', N'DEMO', N'RC00000201'", 1, 620},
        {"order_checksum_get N'receipt', N'DEMO', N'RC99999999'", 1, 0},
        {"order_checksum_get N'SO', N'DEMO', N'RC00000201'", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rowCount(QString::fromLatin1(c.call)), c.rows) << c.call;
        // Without a row the sum would be read from an empty map and come out as 0, which would
        // pass without proving anything. The row count is the check for that case.
        if (c.rows)
            EXPECT_DOUBLE_EQ(firstRow(QString::fromLatin1(c.call)).value("check_sum").toDouble(), c.sum) << c.call;
    }
}

// Parameterised tests run only when their suite is instantiated; this line does so, giving each
// test above one run per engine.
TORVEKA_ON_BOTH_ENGINES(ReceiptProcedures);

} // namespace
