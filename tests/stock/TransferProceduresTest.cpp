// The inter-warehouse transfer procedures on the demo installation, on both engines: the
// header and its refusals, the lines, the source stock of a line's attributes, and the
// release and pick of a transfer order beside a sales order in the same number space.

#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CallAnswer;

// Builds the call that saves a transfer header. The place and order arguments go in as raw SQL
// text, so the caller brings the quotes, as in " N'WH01'", or passes NULL to send none. A NULL
// order asks for a new one; a quoted number amends that order. The date 15/12/2026 and the remark
// "overflow" are fixed here, and the first test reads both back.
QString header(const QString& order, const QString& source, const QString& despatch, const QString& dest,
               const QString& checkIn = QStringLiteral("NULL"))
{
    return QStringLiteral("iwt_order_update  N'DEMO', %1,  {d'2026-12-15'},  N'DATA ENTRY', %2, %3, %4, %5,  "
                          "N'overflow',  N'ADMIN'")
        .arg(order, source, despatch, dest, checkIn);
}

// Builds the call that saves one transfer line. Order, item and quantity are quoted here and must
// be passed bare, while the line number and expiry are raw SQL and bring their own quotes. The
// quantity travels as text, which lets a test send "abc". A NULL line number adds a line and a
// number amends that line; the grade is always A and no unit is sent.
QString line(const QString& order, const QString& lineNo, const QString& item, const QString& qty,
             const QString& expiry = QStringLiteral("NULL"))
{
    return QStringLiteral("iwt_detail_update  N'DEMO',  N'%1', %2,  N'%3', NULL,  N'%4',  N'A', NULL, NULL, %5, NULL, "
                          "NULL, NULL, NULL, NULL, NULL,  N'ADMIN'")
        .arg(order, lineNo, item, qty, expiry);
}

// Adds nothing to the base, which supplies installation_ for direct SQL. The tests expect fixed
// numbers and quantities, such as IW00000002 for the first new order, so each run on each engine
// has to begin with the demo data as installed.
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
    // Every case asks for a new order (NULL) and breaks one rule: the same warehouse twice, an
    // unknown destination, or a despatch place that does not belong to the source warehouse.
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
    // The demo data already holds IW00000001, and the three refused calls came before this one.
    // Getting number 2 therefore also shows that a refused header uses up no number.
    EXPECT_EQ(order, "IW00000002") << "the demo order took the first number";
    CallAnswer read("inter_whse_transfer_order_get  N'DEMO',  N'" + order + "'");
    EXPECT_EQ(read["Status"], "DATA ENTRY");
    EXPECT_EQ(read["whse_source"], "WH01");
    EXPECT_EQ(read["whse_dest"], "WH02");
    EXPECT_EQ(read["despatch"], "DESP1");
    EXPECT_EQ(read["checkin_dest"], "CHK1");
    EXPECT_EQ(read["Remarks"], "overflow");
    EXPECT_EQ(read.rs->Fields(QStringLiteral("create_date")).toDate(), QDate(2026, 12, 15));
    // The same procedure with the order's number amends it. NULL for the despatch place clears the
    // stored DESP1 instead of keeping it, and the next read gives it back as blank text.
    EXPECT_EQ(CallAnswer(header(" N'" + order + "'", wh1, QStringLiteral("NULL"), wh2)).status(), 0);
    EXPECT_EQ(CallAnswer("inter_whse_transfer_order_get  N'DEMO',  N'" + order + "'")["despatch"], "");
    // The look-up is filtered on DATA ENTRY, so both orders must still have that status. The list
    // is compared in sequence too: the new order comes before IW00000001.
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
    // Each row breaks one rule in a call that is otherwise good. A quantity that is no number gets
    // the same answer as zero, and a line number that does not exist is refused, not added as a
    // new line.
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
    // With a line number the read gives that line alone; without one, as further down, it lists
    // the whole order.
    CallAnswer three("iwt_detail_get  N'DEMO',  N'IW00000001',  N'3'");
    EXPECT_EQ(three["item_no"], "ITEM002");
    EXPECT_EQ(three["Qty"], "15");
    EXPECT_EQ(three["UOM"], "EA") << "the item's unit when none is sent";
    EXPECT_EQ(three["Status"], "WAITING");
    EXPECT_EQ(CallAnswer("iwt_detail_get  N'DEMO',  N'IW00000001'").column("Line_No"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(CallAnswer("iwt_detail_delete  N'DEMO',  N'IW00000001',  N'3',  N'ADMIN'").status(), 0);
    // The line is already gone, so deleting it a second time must answer -1 and not pass as done.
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
    // This must hold for the comparisons below to mean anything: if the lot had no stock, they
    // would pass as 0 equal to 0.
    EXPECT_GT(onHand(" N'30/06/2027'"), 0);
    EXPECT_EQ(onHand(" N'30/06/2027'"), onHand("NULL"));
    EXPECT_EQ(onHand(" N'2027-06-30'"), onHand("NULL"));
    EXPECT_EQ(onHand(" N'31/12/2027'"), 0);
    EXPECT_EQ(onHand(" N'soon'"), onHand("NULL"));
    // WH02 has no stock of the item, and the answer must then be the text "0", not a blank.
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
    // IW00000001 is the demo transfer and IW00000002 now belongs to the sales order, so the next
    // free number is 3. The number is skipped although it is held by another client and in another
    // table.
    EXPECT_EQ(order, "IW00000003");
    ASSERT_EQ(CallAnswer(line(order, "NULL", "ITEM004", "20")).status(), 0);

    // Release comes before pick, and both take the transfer's number although they are the sales
    // order procedures. Each status is asserted, because the steps below need the works order
    // number that the pick returns.
    CallAnswer release("release_sales_order  N'DEMO',  N'DEMO',  N'" + order + "', 10,  N'ADMIN'");
    ASSERT_EQ(release.status(), 0) << release["sqlmsg"].toStdString();
    CallAnswer pick("manual_pick_sales_order  N'DEMO',  N'DEMO',  N'" + order + "', null,  N'DESP1',  N'ADMIN'");
    ASSERT_EQ(pick.status(), 0) << pick["sqlmsg"].toStdString();
    EXPECT_EQ(pick["Status"], "PICKING");
    const QString worksOrder = pick["wo_number"];
    EXPECT_EQ(installation_->scalar("SELECT order_no FROM wo_stock_movement WHERE wo_no = ?1", {worksOrder}).toString(),
              order)
        << "the works order is in the task pool";
    // The pick must also move the transfer's own header on to PICKING, not just create the works
    // order.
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
    // The test's "today" is the delivery date of a demo order, not the clock, so the day offsets
    // below match the demo data whatever day the test runs.
    const QDate today = installation_->scalar("SELECT MAX(delivery_date) FROM sales_order WHERE sales_order = 'SO00000103'")
                            .toDate();
    // Asks for the pallets to bring to zone P for orders up to the given date. Each row comes back
    // as one text with its fields separated by spaces, which is why the check below can compare
    // the start of a row.
    auto proposal = [](const QDate& date, const char* all) {
        return CallAnswer(QStringLiteral("pick_zone_transfer_get  N'DEMO',  N'WH01',  {d'%1'},  N'P',  N'%2'")
                              .arg(date.toString(Qt::ISODate), QString::fromLatin1(all)))
            .rows();
    };
    // Today's released order needs rice, which the pick zone lacks: its pallet in zone A.
    const QStringList todays = proposal(today, "N");
    ASSERT_EQ(todays.size(), 1) << todays.join(u'|').toStdString();
    EXPECT_TRUE(todays.first().startsWith(QStringLiteral("N P00000004 ITEM003 A-02-01-1"))) << todays.first().toStdString();
    // Three days on, the sardines of the next order and the jacket's waiting order too.
    EXPECT_EQ(proposal(today.addDays(3), "N").size(), 3);
    // The date is an upper limit: one proposal for today, three when looking three days ahead, and
    // none two days back, before the first order is due.
    EXPECT_TRUE(proposal(today.addDays(-2), "N").isEmpty());

    auto process = [](const QString& pallet, const QString& location, const char* zone) {
        return CallAnswer(QStringLiteral("pick_zone_transfer_process  N'ADMIN',  N'DEMO',  N'%1',  N'ITEM003',  N'%2', "
                                         "NULL,  N'WH01',  N'%3'")
                              .arg(pallet, location, QString::fromLatin1(zone)));
    };
    // The two refusals name a wrong zone and a wrong location for a real pallet. They must leave
    // no task behind, or the good call after them would be refused as a duplicate.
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
    // The call was given pallet P00000004, but the task keeps the number in its stored form,
    // P000000040. A query on the tables has to use the stored form.
    EXPECT_EQ(installation_->scalar("SELECT pallet_from || ' ' || location_from || ' ' || area_to FROM wo_task"
                                    " WHERE wo_no = ?1",
                                    {worksOrder})
                  .toString(),
              "P000000040 A-02-01-1 P");
    // The same call that succeeded above is now refused, because its task is still open. This
    // keeps one pallet from being sent to the pick zone twice.
    EXPECT_EQ(process("P00000004", "A-02-01-1", "P")["sqlmsg"], "Pallet P00000004 has a transfer task already.");
}

TEST_P(TransferProcedures, MaterialDocumentLineCoveredByRelabelledPallets)
{
    auto stock = [](const char* move) {
        return CallAnswer(QStringLiteral("sap_relabel_stock_get  N'DEMO',  N'TSHIRT-01',  N'%1',  N'A'")
                              .arg(QString::fromLatin1(move)));
    };
    EXPECT_EQ(stock("999").status(), -1) << "no waiting line of that movement";
    CallAnswer listed = stock("344");
    ASSERT_EQ(listed["Pallet"], "P000000120");
    const QString first = listed["Rec_Num"];
    EXPECT_EQ(listed["qty_avail"].toDouble(), 40);
    // Compares the number of rows and their grade in one step: exactly five stock lines, each of
    // grade A.
    EXPECT_EQ(listed.column("Grade"), QStringList(5, QStringLiteral("A")));
    const qint64 lineId =
        installation_->scalar("SELECT line_id FROM sap_matdoc_line WHERE mat_doc = '4900000001' AND line_no = 1")
            .toLongLong();
    // The M size line of the same pallet, read straight from the table. The first line listed is
    // the S size with 40, too few for the 50 the document line needs, so a second stock line has
    // to complete it.
    const QString second = installation_
                               ->scalar("SELECT stock_id FROM stock WHERE pallet = 'P000000120' AND size_code = 'M'")
                               .toString();
    // The arg() calls are chained: the first fills the lowest marker, %1, with the line's id, and
    // the second fills %2 and %3. The stock id goes in unquoted.
    auto relabel = [lineId](const QString& stockId, const char* qty) {
        return CallAnswer(QStringLiteral("sap_matdoc_relabel_process  N'DEMO', %1, %2, %3,  N'ADMIN'")
                              .arg(lineId)
                              .arg(stockId, QString::fromLatin1(qty)));
    };
    // The steps build on each other, so their order matters. The document line needs 50: 51 is
    // over that, and 41 is within it but over the 40 on the stock line. Taking 40 leaves 10, so 11
    // is refused, 10 completes the line, and the last 5 finds it processed. An empty detail means
    // that the second message is not checked.
    const struct {
        QString stockId;
        const char* qty;
        int status;
        const char* message;
        const char* detail;
    } steps[] = {
        {first, "51", -1, "The quantity to relabel must be more than 0 and at most 50.", ""},
        {first, "41", -1, "Pallet P00000012 holds only 40 available.", ""},
        {first, "0", -1, "The quantity to relabel must be more than 0 and at most 50.", ""},
        {QStringLiteral("999999"), "5", -1, "The stock line is no longer available: please list the stock again.", ""},
        {first, "40", 0, "Pallet P00000012: 40 EA relabelled to grade B.",
         "Line 1 of material document 4900000001: 10 still to relabel."},
        {second, "11", -1, "The quantity to relabel must be more than 0 and at most 10.", ""},
        {second, "10", 0, "Pallet P00000012: 10 EA relabelled to grade B.", "Line 1 of material document 4900000001 is done."},
        {second, "5", -1, "Line already processed", ""},
    };
    for (const auto& step : steps) {
        CallAnswer a = relabel(step.stockId, step.qty);
        EXPECT_EQ(a.status(), step.status) << step.message;
        EXPECT_EQ(a["sqlmsg"], step.message);
        if (*step.detail)
            EXPECT_EQ(a["sqlmsg2"], step.detail);
    }
    // The quantity may come back with decimals, such as "50.000", so the text is cut at the point
    // before comparing.
    EXPECT_EQ(installation_->scalar("SELECT status || ' ' || relabelled FROM sap_matdoc_line WHERE line_id = ?1", {lineId})
                  .toString()
                  .section(u'.', 0, 0),
              "DONE 50");
    // The whole small line and ten of the large one now stand under grade B; nothing is lost.
    const platform::ResultTable lines = installation_->query(
        "SELECT size_code, grade, qty FROM stock WHERE pallet = 'P000000120' AND item = 'TSHIRT-01'"
        " ORDER BY size_code, grade",
        {});
    QStringList shown;
    for (const QVariantList& r : lines.rows)
        shown << QStringLiteral("%1 %2 %3").arg(r[0].toString(), r[1].toString()).arg(r[2].toDouble());
    // The M size had 60: 10 went to grade B and 50 stayed. The S size moved whole, so no S line of
    // grade A may remain, not even one with quantity 0.
    EXPECT_EQ(shown, (QStringList{"M A 50", "M B 10", "S B 40"}));
    // One movement for each accepted step, 40 and 10; the six refused steps must record none.
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM stock_movement WHERE movement_type = 'RELABEL'"
                                    " AND reference = '4900000001'")
                  .toInt(),
              2);
    EXPECT_EQ(stock("344").status(), -1) << "the line is done";
}

// An ownership transfer line of DEMO's stock in WH01, grade A, to DEMO itself under
// another owner: order, line (blank: new), product, quantity, destination owner.
QString ownerLine(const QString& order, const QString& line, const char* item, const char* qty,
                  const QString& destOwner = QStringLiteral("N'CUST02'"), const QString& unit = QStringLiteral("NULL"))
{
    // The call takes 25 arguments by position. All start as NULL and only the needed ones are
    // filled, so an index here is the argument's place in the procedure's list. The line, owner
    // and unit go in as raw SQL and bring their own quotes.
    QStringList a(25, QStringLiteral("NULL"));
    a[0] = QStringLiteral("N'%1'").arg(order);
    a[1] = line;
    // Source and destination start out as the same client, and further down as the same item. With
    // a NULL owner as well, nothing would change, which is the case refused as a transfer to
    // itself.
    a[2] = a[3] = QStringLiteral("N'DEMO'");
    a[5] = destOwner;
    a[6] = a[7] = QStringLiteral("N'%1'").arg(QString::fromLatin1(item));
    a[8] = unit;
    a[9] = QString::fromLatin1(qty);
    a[10] = QStringLiteral("N'A'");
    a[24] = QStringLiteral("N'ADMIN'");
    return QStringLiteral("update_owner_trf_detail ") + a.join(QStringLiteral(", "));
}

TEST_P(TransferProcedures, OwnershipOrderMovesItsStockOnceAndWhole)
{
    // A template for the order header: %1 is the order (NULL for a new one), %2 the receiving
    // client and %3 the warehouse, all raw SQL. Inside this test the name hides the header()
    // function above.
    const QString header = QStringLiteral("update_owner_trf_master %1,  N'ITEM-OWNER TRF',  {d'2026-12-15'},"
                                          "  N'DATA ENTRY',  N'DEMO', %2, %3,  N'to the agent',  N'ADMIN'");
    EXPECT_EQ(CallAnswer(header.arg("NULL", "N'NOPE'", "N'WH01'"))["sqlmsg"], "Client NOPE to transfer TO not found.");
    EXPECT_EQ(CallAnswer(header.arg("NULL", "N'DEMO'", "N'WH99'"))["sqlmsg"], "Warehouse WH99 not found.");
    CallAnswer made(header.arg("NULL", "N'DEMO'", "N'WH01'"));
    ASSERT_EQ(made.status(), 0) << made["sqlmsg"].toStdString();
    const QString order = made["owner_trf_ref"];
    EXPECT_TRUE(order.startsWith(QStringLiteral("OT"))) << order.toStdString();
    EXPECT_EQ(made["Status"], "DATA ENTRY");

    const struct {
        QString call;
        int status;
        QString message;
    } lines[] = {
        {ownerLine(order, "NULL", "ITEM005", "40"), 0, "Line 1 saved."},
        {ownerLine(order, "NULL", "ITEM004", "100000"), 0, "Line 2 saved."},
        {ownerLine(order, "NULL", "ITEM002", "0"), -1, "Quantity to be transfered cannot be ZERO or negative."},
        {ownerLine(order, "NULL", "ITEM002", "5", "NULL"), -1, "Stock cannot be transfered to itself!"},
        {ownerLine(order, "NULL", "NOPE", "5"), -1, "Error! NOPE is not a valid item for DEMO."},
        {ownerLine(order, "NULL", "ITEM005", "5", "N'CUST02'", "N'BOX'"), -1,
         "Error! Invalid Unit of Measure BOX for ITEM005."},
        {ownerLine(order, "9", "ITEM002", "5"), -1, QStringLiteral("Line 9 of transfer order %1 not found.").arg(order)},
    };
    for (const auto& l : lines) {
        CallAnswer a(l.call);
        EXPECT_EQ(a.status(), l.status) << l.message.toStdString();
        EXPECT_EQ(a["sqlmsg"], l.message);
    }
    EXPECT_EQ(CallAnswer(QStringLiteral("get_owner_trf  N'DEMO',  N'%1'").arg(order)).column("orig_item_no"),
              (QStringList{"ITEM005", "ITEM004"}));
    EXPECT_EQ(CallAnswer(QStringLiteral("get_owner_trf  N'DEMO',  N'%1', 2").arg(order)).rows().size(), 1);

    // Sums the item over all clients and owners, so a change of owner must leave it as it was. The
    // next helper counts only what DEMO holds for CUST02, and gives 0 when there is none.
    auto total = [this](const char* item) {
        return installation_->scalar("SELECT SUM(qty) FROM stock WHERE item = ?1", {QString::fromLatin1(item)}).toDouble();
    };
    auto owned = [this](const char* item) {
        return installation_->scalar("SELECT COALESCE(SUM(qty), 0) FROM stock WHERE client = 'DEMO' AND item = ?1"
                                     " AND owner = 'CUST02'",
                                     {QString::fromLatin1(item)})
            .toDouble();
    };
    const double tea = total("ITEM005");
    const double sardines = total("ITEM004");
    const QString process = QStringLiteral("process_transfer_order  N'DEMO',  N'%1',  N'ADMIN'").arg(order);
    CallAnswer short_(process);
    EXPECT_EQ(short_.status(), -1);
    EXPECT_TRUE(short_["sqlmsg"].startsWith(QStringLiteral("Line 2: only "))) << short_["sqlmsg"].toStdString();
    EXPECT_EQ(owned("ITEM005"), 0) << "a refused order moves nothing";

    // Four cartons of 24: the stock moves in base units.
    ASSERT_EQ(CallAnswer(ownerLine(order, "2", "ITEM004", "4", "N'CUST02'", "N'CTN'")).status(), 0);
    CallAnswer done(process);
    ASSERT_EQ(done.status(), 0) << done["sqlmsg"].toStdString();
    EXPECT_EQ(owned("ITEM005"), 40);
    EXPECT_EQ(owned("ITEM004"), 96);
    EXPECT_EQ(total("ITEM005"), tea) << "no stock made or lost";
    EXPECT_EQ(total("ITEM004"), sardines);
    // Two movements, one for each line. The refused attempt before must have left none under this
    // order's number.
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM stock_movement WHERE movement_type = 'OWNER TRF'"
                                    " AND reference = ?1",
                                    {order})
                  .toInt(),
              2);

    // A second workstation's Process, Save or Delete of the same order: refused, nothing moved again.
    EXPECT_EQ(CallAnswer(process)["sqlmsg"], "Transfer Order has been processed.");
    EXPECT_EQ(CallAnswer(ownerLine(order, "NULL", "ITEM005", "1"))["sqlmsg"], "Transfer Order has been processed.");
    EXPECT_EQ(CallAnswer(QStringLiteral("delete_owner_trf  N'DEMO',  N'%1', NULL,  N'ADMIN'").arg(order))["sqlmsg"],
              "Transfer Order has been processed.");
    EXPECT_EQ(owned("ITEM005"), 40);
    EXPECT_EQ(CallAnswer(QStringLiteral("get_owner_trf  N'DEMO',  N'%1'").arg(order))["Status"], "CLOSED");

    // An open order: a line removed, then the whole order.
    const QString other = CallAnswer(header.arg("NULL", "N'DEMO'", "N'WH01'"))["owner_trf_ref"];
    ASSERT_EQ(CallAnswer(ownerLine(other, "NULL", "ITEM002", "1")).status(), 0);
    EXPECT_EQ(CallAnswer(QStringLiteral("delete_owner_trf  N'DEMO',  N'%1',  N'1',  N'ADMIN'").arg(other)).status(), 0);
    // An order without lines still answers one row, with a blank item. A deleted order answers
    // status -1, so the two cases can be told apart.
    EXPECT_EQ(CallAnswer(QStringLiteral("get_owner_trf  N'DEMO',  N'%1'").arg(other)).column("orig_item_no"),
              QStringList{QString()})
        << "the header without lines";
    EXPECT_EQ(CallAnswer(QStringLiteral("delete_owner_trf  N'DEMO',  N'%1', NULL,  N'ADMIN'").arg(other)).status(), 0);
    EXPECT_EQ(CallAnswer(QStringLiteral("get_owner_trf  N'DEMO',  N'%1'").arg(other)).status(), -1);

    EXPECT_EQ(CallAnswer(QStringLiteral("get_item_control  N'DEMO',  N'ITEM001',  N'L'")).column("Attribute"),
              QStringList{"LOT2601"});
}

// The demo's ACME stand fans are tracked by owner: the owner look-ups list the outlets,
// a line gives stock only to one of them, and Process leaves the stock held for it.
TEST_P(TransferProcedures, StockGivenToAProductsOwner)
{
    EXPECT_EQ(CallAnswer(QStringLiteral("get_product_owner  N'ACME',  N'FAN-16'")).column("Customer"),
              (QStringList{"SHOP01", "SHOP02"}));
    // Two different look-ups serve the owners of a product, and both must give the same outlets in
    // the same order.
    EXPECT_EQ(CallAnswer(QStringLiteral("client_stockowner_get  N'ACME',  N'%', N'FAN-16', NULL")).column("stock_owner"),
              (QStringList{"SHOP01", "SHOP02"}));
    EXPECT_EQ(CallAnswer(QStringLiteral("get_product_config  N'ACME',  N'FAN-16'"))["Owner"], "Y");

    const QString order = CallAnswer(QStringLiteral("update_owner_trf_master NULL,  N'ITEM-OWNER TRF',  {d'2026-12-15'},"
                                                    "  N'DATA ENTRY',  N'DEMO',  N'ACME',  N'WH01',  NULL,  N'ADMIN'"))
                              ["owner_trf_ref"];
    ASSERT_FALSE(order.isEmpty());
    // ownerLine() writes the same client and item on both sides, so the second of each pair is
    // swapped by text: DEMO to ACME and ITEM004 to FAN-16. The patterns depend on its ", "
    // separator; if that changed, nothing would match and the line would stay a transfer within
    // DEMO.
    auto toFans = [&](const char* owner) {
        return ownerLine(order, QStringLiteral("NULL"), "ITEM004", "30", QString::fromLatin1(owner))
            .replace(QStringLiteral("N'DEMO', N'DEMO',"), QStringLiteral("N'DEMO', N'ACME',"))
            .replace(QStringLiteral("N'ITEM004', N'ITEM004',"), QStringLiteral("N'ITEM004', N'FAN-16',"));
    };
    CallAnswer stranger(toFans("N'SHOP09'"));
    EXPECT_EQ(stranger.status(), -1);
    EXPECT_EQ(stranger["sqlmsg"], "Error! SHOP09 is not an owner of FAN-16 for ACME.");
    ASSERT_EQ(CallAnswer(toFans("N'SHOP02'")).status(), 0);
    CallAnswer done(QStringLiteral("process_transfer_order  N'DEMO',  N'%1',  N'ADMIN'").arg(order));
    ASSERT_EQ(done.status(), 0) << done["sqlmsg"].toStdString();
    auto held = [this](const char* owner) {
        return installation_->scalar("SELECT COALESCE(SUM(qty), 0) FROM stock WHERE client = 'ACME' AND item = 'FAN-16'"
                                     " AND owner = ?1",
                                     {QString::fromLatin1(owner)})
            .toDouble();
    };
    // The 30 arrive under SHOP02 alone, as a new product as well as for a new owner: they left
    // DEMO as ITEM004.
    EXPECT_EQ(held("SHOP02"), 30);
    EXPECT_EQ(held("SHOP01"), 60) << "the outlet's own stock untouched";
}

// TEST_P only declares the test bodies; this line creates the actual runs, one of each test per
// engine. A new TEST_P on this fixture is picked up without a change here.
TORVEKA_ON_BOTH_ENGINES(TransferProcedures);

} // namespace
