// The packing procedures on the demo installation: a packing made under a reference, the
// picked orders it takes and gives back, pallets and cartons with their data, items packed
// into a carton and taken out again within what the orders picked and the carton holds,
// the items still to pack, and close and reopen with what a closed packing refuses.

#include "framework/DatabaseAccess.h"
#include "platform/Database.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// pack and dataUpdate write this reference into their calls, so they reach no other packing;
// header and assign can be given another one. The tests reuse the same reference and expect to
// begin without it, so they depend on nothing being carried over from one test to the next.
const QString kRef = QStringLiteral("SP-T1");

// shipment_packing_master_update with the twenty values; the customer and reference as
// given, the container and the remarks filled.
QString header(const QString& ref, const QString& customer = "CUST01")
{
    // Both values go in with one arg call, which replaces the places in a single pass. An empty
    // reference or customer becomes N'', a blank value and not NULL, and the refusal test relies
    // on that.
    return QStringLiteral("shipment_packing_master_update N'ADMIN', N'DEMO', N'%1', N'%2', '2026-12-14', N'DHL',"
                          " N'WXY1234', N'ALI', N'R1', NULL, NULL, NULL, N'SEA', NULL, NULL, N'BL-1', N'MV STAR',"
                          " N'V12', N'CONT-1', N'Fragile'")
        .arg(ref, customer);
}

QString assign(const QString& order, const QString& flag, const QString& ref = kRef)
{
    // The parameters here run order, flag, reference, but the procedure takes the reference before
    // the flag, so the arg list swaps them. Flag Y takes the order under the packing and N gives
    // it back.
    return QStringLiteral("so_picked_shipment_no_update N'ADMIN', N'DEMO', N'CUST01', N'%1', N'', N'%2', N'%3'")
        .arg(order, ref, flag);
}

// A carton update of the item by item alone (no batch, lot or dates), as a typed item goes.
QString pack(const QString& carton, const QString& item, double qty, const QString& skip = "N")
{
    // A positive quantity packs and a negative one takes out. It goes in unquoted through arg's
    // default number format, so 8 becomes 8 and -2 becomes -2; that format keeps six significant
    // digits, which suits small test quantities. The chained calls fill the lowest place left, so
    // the quantity must come before skip.
    return QStringLiteral("shipment_packing_detail_carton_update N'ADMIN', N'DEMO', N'%1', N'%2', N'%3', %4, N'A',"
                          " N'', N'', N'', N'', N'', N'', NULL, NULL, N'', N'', N'+', N'%5'")
        .arg(kRef, carton, item)
        .arg(qty)
        .arg(skip);
}

QString dataUpdate(const QString& pallet, const QString& carton, const QString& packId = "N''")
{
    // packId is inserted as it stands, so the caller passes a whole SQL literal with its quotes,
    // such as N'7'. The default N'' leaves the pack number to the procedure. Of the fixed values,
    // 120 and 25 come back as the pallet's height and weight, and 40 as the box height.
    return QStringLiteral("shipment_packing_data_update N'ADMIN', N'DEMO', N'%1', N'%2', N'120', N'100', N'80', N'25',"
                          " N'%3', N'40', N'30', N'20', N'4.5', %4, N'CTN'")
        .arg(kRef, pallet, carton, packId);
}

class PackingServerTest : public testsupport::ServerTest {
protected:
    // A packing of CUST01 holding the demo's picked order (10 ITEM003, 12 ITEM004).
    void makePacking()
    {
        // The header comes first because the order is then taken under the reference it saved. The
        // ASSERT macros return without a value, so this helper has to stay void; a failure ends
        // the helper and is recorded, but does not by itself stop the calling test.
        ASSERT_EQ(firstRow(header(kRef)).value("sqlstatus").toInt(), 0);
        ASSERT_EQ(firstRow(assign("SO00000107", "Y")).value("sqlstatus").toInt(), 0);
    }
    // A second picked order of CUST01 (6 ITEM002).
    void secondPickedOrder()
    {
        // The rows are inserted straight into the tables, so no picking has to be run first. Order
        // and line both carry the status PICKED, and the line has its full 6 allocated and picked.
        ASSERT_TRUE(installation_->exec("INSERT INTO sales_order (client, sales_order, customer, status, warehouse)"
                                        " VALUES ('DEMO', 'SO-T2', 'CUST01', 'PICKED', 'WH01')"));
        ASSERT_TRUE(installation_->exec("INSERT INTO sales_order_line (client, sales_order, line_no, item_no, grade,"
                                        " line_status, qty_base, qty_allocated, qty_picked)"
                                        " VALUES ('DEMO', 'SO-T2', 1, 'ITEM002', 'A', 'PICKED', 6, 6, 6)"));
    }
    QVariantMap toPack(const QString& item)
    {
        // Qty in the answer is what the packing's orders picked of the item less what is already
        // in cartons. With 12 ITEM004 picked and 10 packed it is 2. An item packed in full still
        // gives a row, with Qty 0.
        return firstRow(QStringLiteral("so_picked_shipment_no_get N'DEMO', N'CUST01', N'%1', N'%2', N'', N'', N'', N''")
                            .arg(kRef, item));
    }
};

TEST_P(PackingServerTest, HeaderIsWrittenAndReadBackWithItsPackages)
{
    const QVariantMap saved = firstRow(header(kRef));
    EXPECT_EQ(saved.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(saved.value("shipment_no").toString(), kRef);
    // Two cartons on the same pallet make the read below return three rows: C1, C2 and a last one
    // with a blank carton number. The header values are taken from the first of these rows.
    ASSERT_EQ(firstRow(dataUpdate("P1", "C1")).value("sqlstatus").toInt(), 0);
    ASSERT_EQ(firstRow(dataUpdate("P1", "C2")).value("sqlstatus").toInt(), 0);
    const QVariantMap read = firstRow("shipment_packing_get N'DEMO', N'" + kRef + "'");
    EXPECT_EQ(read.value("Customer").toString(), "CUST01");
    EXPECT_EQ(read.value("Status").toString(), "DATA ENTRY");
    EXPECT_EQ(read.value("Container").toString(), "CONT-1");
    EXPECT_EQ(read.value("VESSEL").toString(), "MV STAR");
    EXPECT_EQ(read.value("Remark").toString(), "Fragile");
    EXPECT_EQ(columnValues("shipment_packing_get N'DEMO', N'" + kRef + "'", "carton_no"),
              (QStringList{"C1", "C2", ""}));
    // An unknown reference gives an empty result, not a row with an error status, so a caller has
    // to test for the missing row.
    EXPECT_EQ(rowCount("shipment_packing_get N'DEMO', N'NO-SUCH'"), 0);
    EXPECT_EQ(columnValues("shipment_packing_list_get N'DEMO', N'SP-'", "shipment_no"), QStringList{kRef});
}

TEST_P(PackingServerTest, HeaderWritesThatAreRefused)
{
    // In this table call holds the customer to send. shipment does two jobs: it decides whether a
    // reference is sent, and it is the shipment_no expected back in the refusal.
    struct Case {
        const char* call;
        const char* shipment;
        const char* message;
    };
    const Case cases[] = {
        {"", "", "Please specify Shipment Packing Reference."},
        {"NOBODY", "SP-T1", "Please specify a Customer of client DEMO."},
    };
    for (const Case& c : cases) {
        // A blank shipment in the case sends an empty reference; otherwise kRef is sent, which
        // equals the SP-T1 written in the table. The two must stay equal or the shipment_no check
        // below fails.
        const QVariantMap answer = firstRow(header(QString::fromLatin1(c.shipment).isEmpty() ? QString() : kRef,
                                                   QString::fromLatin1(c.call)));
        EXPECT_EQ(answer.value("sqlstatus").toInt(), -1) << c.message;
        EXPECT_EQ(answer.value("sqlmsg").toString(), QString::fromLatin1(c.message));
        EXPECT_EQ(answer.value("shipment_no").toString(), QString::fromLatin1(c.shipment));
    }
    // A packing holding orders keeps its customer.
    makePacking();
    EXPECT_EQ(firstRow(header(kRef, "CUST02")).value("sqlstatus").toInt(), -1);
}

TEST_P(PackingServerTest, PickedOrdersAreAssignedAndGivenBack)
{
    makePacking();
    secondPickedOrder();
    // This is the statement's text, not its result. Each columnValues call runs it again, which is
    // how the same variable shows the flags before the order is given back and after.
    const QString list = "sales_order_picked_get N'DEMO', N'CUST01', N'" + kRef + "'";
    // The demo's two orders waiting for despatch, its courier order and the jacket's order
    // are picked for CUST01 too.
    EXPECT_EQ(columnValues(list, "Order_No"),
              (QStringList{"SO-T2", "SO00000107", "SO00000201", "SO00000202", "SO00000531", "SO00000952"}));
    // The flags match the order numbers above by position: the Y in second place belongs to
    // SO00000107, the one order makePacking took.
    EXPECT_EQ(columnValues(list, "pack_flag"), (QStringList{"N", "Y", "N", "N", "N", "N"}));
    // Another packing sees only the orders nobody holds.
    ASSERT_EQ(firstRow(header("SP-T2")).value("sqlstatus").toInt(), 0);
    // SO00000107 is absent because SP-T1 holds it. The packing that holds an order still sees it,
    // flagged Y, while another packing does not see it at all.
    EXPECT_EQ(columnValues("sales_order_picked_get N'DEMO', N'CUST01', N'SP-T2'", "Order_No"),
              (QStringList{"SO-T2", "SO00000201", "SO00000202", "SO00000531", "SO00000952"}));
    const QVariantMap taken = firstRow(assign("SO00000107", "Y", "SP-T2"));
    EXPECT_EQ(taken.value("sqlstatus").toInt(), -1);
    EXPECT_EQ(taken.value("sqlmsg").toString(), "Sales Order SO00000107 is packed under Shipment SP-T1.");
    EXPECT_EQ(firstRow(assign("SO00000001", "Y")).value("sqlstatus").toInt(), -1) << "not picked";
    // Items of the order in a carton keep it under the packing until they come out.
    ASSERT_EQ(firstRow(pack("C1", "ITEM003", 2)).value("sqlstatus").toInt(), 0);
    // Two ITEM003 are in C1 at this point, so giving the order back is refused. Once the -2 below
    // empties the carton, the same call succeeds.
    EXPECT_EQ(firstRow(assign("SO00000107", "N")).value("sqlstatus").toInt(), -1);
    ASSERT_EQ(firstRow(pack("C1", "ITEM003", -2)).value("sqlstatus").toInt(), 0);
    EXPECT_EQ(firstRow(assign("SO00000107", "N")).value("sqlstatus").toInt(), 0);
    // The order given back stays in the list with flag N, because it is still picked and can be
    // taken again.
    EXPECT_EQ(columnValues(list, "pack_flag"), (QStringList{"N", "N", "N", "N", "N", "N"}));
}

TEST_P(PackingServerTest, CartonPackingAnswersLinesTotalsAndBalance)
{
    makePacking();
    // C1 is put on P1 before anything is packed, so that the pallet total checked further down has
    // a pallet to count for.
    ASSERT_EQ(firstRow(dataUpdate("P1", "C1")).value("sqlstatus").toInt(), 0);
    QVariantMap answer = firstRow(pack("C1", "ITEM003", 8));
    EXPECT_EQ(answer.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(answer.value("Line_No").toInt(), 1);
    EXPECT_EQ(answer.value("line_qty").toDouble(), 8);
    EXPECT_EQ(answer.value("UOM").toString(), "EA");
    EXPECT_EQ(answer.value("carton_ttl").toDouble(), 8);
    // The balance covers the whole packing and not just the item packed: 22 picked less the 8 in
    // the carton leaves 14.
    EXPECT_EQ(answer.value("bal_to_pack").toDouble(), 14); // 10 + 12 picked
    answer = firstRow(pack("C1", "ITEM004", 12));
    EXPECT_EQ(answer.value("Line_No").toInt(), 2);
    EXPECT_EQ(answer.value("pallet_ttl").toDouble(), 20);
    answer = firstRow(pack("C1", "ITEM003", 2));
    EXPECT_EQ(answer.value("Line_No").toInt(), 1);
    EXPECT_EQ(answer.value("line_qty").toDouble(), 10);
    EXPECT_EQ(toPack("ITEM003").value("Qty").toDouble(), 0);
    EXPECT_EQ(toPack("ITEM003").value("row_id").toInt(), 1);
    // Taking a line out whole leaves no line: the answer's line number is 0.
    answer = firstRow(pack("C1", "ITEM003", -10));
    EXPECT_EQ(answer.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(answer.value("Line_No").toInt(), 0);
    EXPECT_EQ(columnValues("shipment_packing_detail_carton_get N'DEMO', N'" + kRef + "', N'C1'", "item_no"),
              QStringList{"ITEM004"});
    // With the item and four blank values added, the procedure looks up that item's line; with the
    // carton alone, as above, it lists the carton. row_id is 1 here although ITEM004 was given
    // Line_No 2 when packed, so the two numbers must not be confused.
    const QVariantMap line = firstRow("shipment_packing_detail_carton_get N'DEMO', N'" + kRef
                                      + "', N'C1', N'ITEM004', N'', N'', N'', N''");
    EXPECT_EQ(line.value("row_id").toInt(), 1);
    EXPECT_EQ(line.value("Qty").toDouble(), 12);
    // Skip-total: no totals are counted.
    answer = firstRow(pack("C1", "ITEM003", 1, "Y"));
    EXPECT_EQ(answer.value("sqlstatus").toInt(), 0);
    EXPECT_TRUE(answer.value("carton_ttl").isNull());
}

TEST_P(PackingServerTest, CartonUpdatesThatAreRefusedChangeNothing)
{
    makePacking();
    // Packing 10 of the 12 picked sets the limits for the cases below: 2 can still go in and 10
    // can come out. C1 has no package data in this test, and packing into it works without.
    ASSERT_EQ(firstRow(pack("C1", "ITEM004", 10)).value("sqlstatus").toInt(), 0);
    struct Case {
        QString call;
        const char* message;
    };
    // The quantity cases sit just past a limit: 3 against a balance of 2, -11 against 10 packed,
    // and -1 against a carton that holds nothing. ITEM002 is picked only on an order this packing
    // has not taken, so 1 is already too many.
    const Case cases[] = {
        {pack("C1", "ITEM004", 3), "Quantity to pack cannot be greater than the balance to pack."},
        {pack("C1", "ITEM002", 1), "Quantity to pack cannot be greater than the balance to pack."}, // other order
        {pack("C1", "ITEM004", -11), "Quantity to remove cannot be greater than packed."},
        {pack("C2", "ITEM004", -1), "Quantity to remove cannot be greater than packed."},
        {pack("", "ITEM004", 1), "Please specify Carton Number."},
        {pack("C1", "ITEM004", 0), "Please specify the quantity."},
    };
    for (const Case& c : cases) {
        const QVariantMap answer = firstRow(c.call);
        EXPECT_EQ(answer.value("sqlstatus").toInt(), -1) << c.message;
        EXPECT_EQ(answer.value("sqlmsg").toString(), QString::fromLatin1(c.message));
        // The column count is the same for each refusal, so a caller can read the totals and the
        // line number without first checking which answer it got.
        EXPECT_EQ(answer.size(), 16) << "every answer carries all the columns";
    }
    // The balance is still 12 - 10 = 2 after the whole table has run, which shows that no refused
    // call moved a quantity.
    EXPECT_EQ(toPack("ITEM004").value("Qty").toDouble(), 2);
}

TEST_P(PackingServerTest, PackageDataOfCartonAndPallet)
{
    makePacking();
    ASSERT_EQ(firstRow(dataUpdate("P1", "C1")).value("sqlstatus").toInt(), 0);
    ASSERT_EQ(firstRow(dataUpdate("P1", "C2")).value("sqlstatus").toInt(), 0);
    // BOX looks a package up by carton number and PALLET by pallet number. The row for a carton
    // also brings the data of the pallet it stands on, which is why plt_weight can be checked
    // here.
    const QVariantMap box = firstRow("shipment_packing_package_get N'DEMO', N'" + kRef + "', N'BOX', N'C2'");
    EXPECT_EQ(box.value("pallet_no").toString(), "P1");
    EXPECT_EQ(box.value("box_height").toString(), "40");
    // Both cartons were saved with a blank pack number, and C2, the second, was given 2.
    EXPECT_EQ(box.value("pack_id").toInt(), 2);
    EXPECT_EQ(box.value("num_pack").toString(), "1");
    EXPECT_EQ(box.value("ship_packing").toString(), "CTN");
    EXPECT_EQ(box.value("plt_weight").toString(), "25");
    const QVariantMap pallet = firstRow("shipment_packing_package_get N'DEMO', N'" + kRef + "', N'PALLET', N'P1'");
    EXPECT_EQ(pallet.value("plt_height").toString(), "120");
    EXPECT_EQ(rowCount("shipment_packing_package_get N'DEMO', N'" + kRef + "', N'BOX', N'C9'"), 0);
    // A pack number given is kept; one that is no number is refused by name.
    ASSERT_EQ(firstRow(dataUpdate("P1", "C2", "N'7'")).value("sqlstatus").toInt(), 0);
    EXPECT_EQ(firstRow("shipment_packing_package_get N'DEMO', N'" + kRef + "', N'BOX', N'C2'").value("pack_id").toInt(), 7);
    // With neither pallet nor carton the call must fail. The check leaves the exact status open
    // and asks just that it is not 0.
    EXPECT_FALSE(firstRow(dataUpdate("", "")).value("sqlstatus").toInt() == 0);
}

TEST_P(PackingServerTest, ClosedPackingRefusesChangesUntilReopened)
{
    makePacking();
    const QString close = "shipment_packing_close N'DEMO', N'" + kRef + "', N'ADMIN'";
    const QString reopen = "shipment_packing_reopen N'DEMO', N'" + kRef + "', N'ADMIN'";
    // Reopening a packing that is not closed is refused, and the refusal still reports the current
    // Status, so the caller learns where the packing stands.
    EXPECT_EQ(firstRow(reopen).value("sqlstatus").toInt(), -1);
    EXPECT_EQ(firstRow(reopen).value("Status").toString(), "DATA ENTRY");
    QVariantMap answer = firstRow(close);
    EXPECT_EQ(answer.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(answer.value("Status").toString(), "CLOSED");
    EXPECT_EQ(firstRow(close).value("sqlstatus").toInt(), -1);
    // Packing, saving the header and giving the order back are each refused while closed. The same
    // pack call succeeds after the reopen below, so the closed status alone was the reason.
    EXPECT_EQ(firstRow(pack("C1", "ITEM003", 1)).value("sqlstatus").toInt(), -1);
    EXPECT_EQ(firstRow(header(kRef)).value("sqlstatus").toInt(), -1);
    EXPECT_EQ(firstRow(assign("SO00000107", "N")).value("sqlstatus").toInt(), -1);
    // Closing also reaches the orders held: SO00000107 must have a date_packed by now. It is read
    // from the table directly, since the close answer is not checked for it.
    EXPECT_FALSE(installation_->scalar("SELECT date_packed FROM sales_order WHERE client = 'DEMO'"
                                       " AND sales_order = 'SO00000107'").isNull());
    answer = firstRow(reopen);
    EXPECT_EQ(answer.value("Status").toString(), "DATA ENTRY");
    EXPECT_EQ(firstRow(pack("C1", "ITEM003", 1)).value("sqlstatus").toInt(), 0);
    EXPECT_EQ(firstRow("shipment_packing_close N'DEMO', N'NONE', N'ADMIN'").value("sqlstatus").toInt(), -1);
}

TEST_P(PackingServerTest, PackingListHasEveryCartonLine)
{
    makePacking();
    ASSERT_EQ(firstRow(dataUpdate("P1", "C1")).value("sqlstatus").toInt(), 0);
    ASSERT_EQ(firstRow(pack("C1", "ITEM003", 5)).value("sqlstatus").toInt(), 0);
    // C2 is given no package data and so is not put on P1. The packing list shows both cartons,
    // while the label for P1 has just the item in C1.
    ASSERT_EQ(firstRow(pack("C2", "ITEM004", 2)).value("sqlstatus").toInt(), 0);
    EXPECT_EQ(columnValues("rpt_shipment_packing_list N'DEMO', N'" + kRef + "', N'ADMIN'", "carton_no"),
              (QStringList{"C1", "C2"}));
    EXPECT_EQ(columnValues("rpt_shipment_packing_label N'DEMO', N'" + kRef + "', N'P1'", "item_no"),
              QStringList{"ITEM003"});
}

// The despatch packing's save of one order line: client, reference, customer, 0, date,
// kind, order, line, the transport values, pallet P-D1, carton C-D1 with dimensions,
// item, unit number, quantity, remark, user.
QString packLine(const QString& ref, const QString& kind, const QString& order, const QString& line,
                 const QString& qty, const QString& customer = "CUST01", const QString& carton = "C-D1")
{
    return QStringLiteral("shipment_packing_update N'DEMO', %1, N'%2', 0, '2026-12-15', N'%3', N'%4', %5, N'DHL',"
                          " NULL, NULL, NULL, '2026-12-15', N'SEA', NULL, NULL, N'BL-9', N'MV STAR', N'V1', N'CONT-9',"
                          " N'P-D1', N'120', N'100', N'80', N'30', %6, N'1', N'40', N'30', N'20', N'5', N'CTN', N'ITEM003',"
                          " 1, %7, N'Despatch', N'ADMIN'")
        .arg(ref.isEmpty() ? QStringLiteral("NULL") : "N'" + ref + "'", customer, kind, order, line,
             carton.isEmpty() ? QStringLiteral("NULL") : "N'" + carton + "'", qty);
}

TEST_P(PackingServerTest, DespatchPackingCreatesTheReferenceAndPacksOrderLinesWithinTheirPicks)
{
    // This statement is run again after each stage, so its rows show what the order still has to
    // pack: 12 and 6 at the start.
    const QString lines = "shipment_packing_salesorder_get N'DELVRYPACKITEM', N'DEMO', N'SO00000201'";
    EXPECT_EQ(columnValues(lines, "item_no"), (QStringList{"ITEM003", "ITEM004"}));
    EXPECT_EQ(columnValues(lines, "Qty"), (QStringList{"12", "6"}));
    EXPECT_EQ(firstRow(lines).value("Customer").toString(), "CUST01");
    EXPECT_EQ(firstRow(lines).value("Warehouse").toString(), "WH01");

    // The first save has no reference, so the procedure makes one and returns it. The later saves
    // pass it back to add to the same packing.
    const QVariantMap first = firstRow(packLine("", "SO", "SO00000201", "1", "5"));
    ASSERT_EQ(first.value("sqlstatus").toInt(), 0) << first.value("sqlmsg").toString().toStdString();
    const QString ref = first.value("shipment_no").toString();
    ASSERT_FALSE(ref.isEmpty());
    EXPECT_EQ(first.value("Status").toString(), "DATA ENTRY");

    // With 5 of 12 packed, 7 are left, so 8 is refused and the 7 that follows is accepted exactly
    // at the limit.
    const QVariantMap beyond = firstRow(packLine(ref, "SO", "SO00000201", "1", "8"));
    EXPECT_EQ(beyond.value("sqlstatus").toInt(), -1);
    EXPECT_EQ(beyond.value("sqlmsg").toString(), "Quantity to pack cannot be greater than the balance to pack.");
    ASSERT_EQ(firstRow(packLine(ref, "SO", "SO00000201", "1", "7")).value("sqlstatus").toInt(), 0);
    // A line packed in full drops out of this list, unlike so_picked_shipment_no_get, which still
    // returns a row with quantity 0.
    EXPECT_EQ(columnValues(lines, "item_no"), QStringList{"ITEM004"});

    const QString carton = "shipment_packing_detail_get N'DEMO', N'" + ref + "', N'C-D1'";
    const QVariantMap packed = firstRow(carton);
    EXPECT_EQ(packed.size(), 17);
    // The two saves of 5 and 7 went to the same order line and carton, so they form one row of 12
    // and not two.
    EXPECT_EQ(rowCount(carton), 1);
    EXPECT_EQ(packed.value("Order_No").toString(), "SO00000201");
    EXPECT_EQ(packed.value("order_line").toInt(), 1);
    EXPECT_EQ(packed.value("Qty").toDouble(), 12);
    const QVariantMap header = firstRow("shipment_packing_get N'DEMO', N'" + ref + "'");
    EXPECT_EQ(header.value("source_document").toString(), "SO");
    EXPECT_EQ(header.value("Order_No").toString(), "SO00000201");
    EXPECT_EQ(header.value("VESSEL").toString(), "MV STAR");
    EXPECT_EQ(firstRow("shipment_packing_package_get N'DEMO', N'" + ref + "', N'BOX', N'C-D1'").value("pallet_no").toString(),
              "P-D1");

    const QString remove = "shipment_packing_detail_delete N'DEMO', N'" + ref + "', N'C-D1', %1, N'ADMIN'";
    EXPECT_EQ(firstRow(remove.arg(9)).value("sqlstatus").toInt(), -1);
    EXPECT_EQ(firstRow(remove.arg(packed.value("Line_No").toInt())).value("sqlstatus").toInt(), 0);
    EXPECT_EQ(rowCount(carton), 0);
    EXPECT_EQ(columnValues(lines, "Qty"), (QStringList{"12", "6"}));
    ASSERT_EQ(firstRow("shipment_packing_close N'DEMO', N'" + ref + "', N'ADMIN'").value("sqlstatus").toInt(), 0);
    EXPECT_EQ(firstRow(packLine(ref, "SO", "SO00000201", "2", "1")).value("sqlstatus").toInt(), -1);
}

TEST_P(PackingServerTest, DespatchPackingRefusesWhatItCannotPack)
{
    // The delivery order points to SO00000202. The item list accepts its number in place of a
    // sales order number, as the next check shows.
    ASSERT_TRUE(installation_->exec("INSERT INTO delivery_order (client, delivery_order, warehouse, customer, sales_order,"
                                    " status) VALUES ('DEMO', 'DO-T1', 'WH01', 'CUST01', 'SO00000202', 'WAITING')"));
    EXPECT_EQ(firstRow("shipment_packing_salesorder_get N'DELVRYPACKITEM', N'DEMO', N'DO-T1'").value("item_no").toString(),
              "ITEM003");
    const struct {
        QString call, message;
    } refused[] = {
        {packLine("", "SO", "SO00000201", "1", "1", "CUST02"), "Order SO00000201 is not a picked order of customer CUST02."},
        {packLine("", "SO", "SO00000201", "1", "1", "CUST01", ""), "Please assign pallet and carton numbers."},
        {packLine("", "SO", "SO00000201", "7", "1"), "Order SO00000201 has no picked line 7."},
        {packLine("", "SO", "SO00000201", "1", "0"), "Please specify a quantity above 0."},
        {packLine("", "SO", "NONE", "1", "1"), "Order NONE not found."},
        {packLine("", "SO", "SO00000201", "1", "13"), "Quantity to pack cannot be greater than the balance to pack."},
        {packLine("", "XX", "SO00000201", "1", "1"), "Please choose Sales Order or Delivery Order."},
    };
    for (const auto& c : refused) {
        const QVariantMap answer = firstRow(c.call);
        EXPECT_EQ(answer.value("sqlstatus").toInt(), -1) << c.call.toStdString();
        EXPECT_EQ(answer.value("sqlmsg").toString(), c.message) << c.call.toStdString();
    }
    // After the seven refusals the order still has 12 and 6 to pack, so none of them left a
    // quantity behind.
    EXPECT_EQ(columnValues("shipment_packing_salesorder_get N'DELVRYPACKITEM', N'DEMO', N'SO00000201'", "Qty"),
              (QStringList{"12", "6"}));

    // With kind DO the order number is that of the delivery order, and the packing made records DO
    // as its source_document, where the sales order test found SO.
    const QVariantMap byDo = firstRow(packLine("", "DO", "DO-T1", "1", "4"));
    ASSERT_EQ(byDo.value("sqlstatus").toInt(), 0) << byDo.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(firstRow("shipment_packing_get N'DEMO', N'" + byDo.value("shipment_no").toString() + "'")
                  .value("source_document")
                  .toString(),
              "DO");
}

// The despatch packing's order lists: the customer's picked sales orders, and the
// customer's delivery orders with the customer in the fourth column.
TEST_P(PackingServerTest, DespatchOrderListsOfEachKindAreTheCustomers)
{
    ASSERT_TRUE(installation_->exec("INSERT INTO delivery_order (client, delivery_order, warehouse, customer, sales_order,"
                                    " status) VALUES ('DEMO', 'DO-T9', 'WH01', 'CUST02', 'SO00000251', 'WAITING')"));
    // The customer takes a different place in the two lists: fourth argument for sales orders,
    // sixth for delivery orders.
    const QString so = "frmPopupHelp_grid_get N'SALESORDER', N'DEMO', NULL, N'%1', NULL, NULL, N'PICKED'";
    const QStringList cust01 = columnValues(so.arg("CUST01"), "sales_order");
    // The check asks that known orders are present, not for an exact list, so further picked demo
    // orders do not break it. It also proves that the status loop below has rows to go through.
    EXPECT_TRUE(cust01.contains("SO00000107") && cust01.contains("SO00000201")) << cust01.join(',').toStdString();
    EXPECT_FALSE(cust01.contains("SO00000251"));
    for (const QString& status : columnValues(so.arg("CUST01"), "Status"))
        EXPECT_EQ(status, "PICKED");

    const QString dos = "frmPopupHelp_grid_get N'DELIVERY ORDER', N'DEMO', NULL, N'DO', NULL, N'%1'";
    const QStringList cust02 = columnValues(dos.arg("CUST02"), "delivery_order");
    EXPECT_TRUE(cust02.contains("DO-T9"));
    EXPECT_FALSE(columnValues(dos.arg("CUST01"), "delivery_order").contains("DO-T9"));
    EXPECT_TRUE(columnValues(dos.arg("CUST01"), "delivery_order").contains("DO00000101"));
    for (const QString& customer : columnValues(dos.arg("CUST02"), "Customer"))
        EXPECT_EQ(customer, "CUST02");
    // The screen reads the customer of a delivery order from the fourth column.
    const auto rs = ExecuteSQL(dos.arg("CUST02"));
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->FieldCount(), 4);
    EXPECT_EQ(rs->FieldName(0), "delivery_order");
    EXPECT_EQ(rs->FieldName(3), "Customer");
    // Without a customer every delivery order of the client is offered.
    const QStringList all = columnValues("frmPopupHelp_grid_get N'DELIVERY ORDER', N'DEMO', NULL, N'DO', N'ALL'",
                                         "delivery_order");
    // DO-T9 belongs to CUST02 and DO00000101 was listed for CUST01, so finding both shows that no
    // customer filter was applied.
    EXPECT_TRUE(all.contains("DO-T9") && all.contains("DO00000101"));
}

// The packing list says where the packed order goes: SO00000202 to the branch its order
// chose, with the branch's contact and phone.
TEST_P(PackingServerTest, PackingListSaysWhereTheOrderGoes)
{
    const QVariantMap packed = firstRow(packLine("", "SO", "SO00000202", "1", "4"));
    ASSERT_EQ(packed.value("sqlstatus").toInt(), 0) << packed.value("sqlmsg").toString().toStdString();
    const QVariantMap row =
        firstRow("rpt_shipment_packing_list N'DEMO', N'" + packed.value("shipment_no").toString() + "', N'ADMIN'");
    // The seven columns are joined with bars so that one comparison covers the whole address. A
    // column that came back empty would show as nothing between two bars, which tells which part
    // is wrong.
    QStringList where;
    for (const char* column : {"deliver_to", "deliver_street", "deliver_building", "deliver_town", "deliver_postcode",
                               "deliver_contact", "deliver_phone"})
        where << row.value(column).toString();
    EXPECT_EQ(where.join(u'|'),
              "Kedai Runcit Maju Shah Alam|18 Jalan Plumbum 7/102|Seksyen 7|Shah Alam|40000|Farid|+60 3 5511 2233");
}

// TEST_P bodies run only once their suite is instantiated. This names the suite as a whole, so a
// new TEST_P on it needs no entry of its own.
TORVEKA_ON_BOTH_ENGINES(PackingServerTest);

} // namespace
