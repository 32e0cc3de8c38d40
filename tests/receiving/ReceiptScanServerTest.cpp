// The receipt scanning, carton-label and costing procedures on the demo installation, on
// both engines: scans pending until Post adds them to the line (or makes lines) or Abort
// deletes them, the notice's cartons loaded as scans, the carton labels generated,
// selected and numbered per user; the line's user-defined fields; a costing created,
// charged, totalled and posted.

#include "framework/DatabaseAccess.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CallAnswer;

// Common ground for the procedure tests. Receipt RC00000201 starts with four lines of 120, 60, 200
// and 240 units, and the expected line numbers, label counts and totals below all rest on these.
// Changing that receipt in the demo data means reworking them.
class ReceiptScanProcedures : public testsupport::ServerTest {
protected:
    // The stored line: "item qty lot batch".
    QString line(int lineNo, const QString& receipt = QStringLiteral("RC00000201"))
    {
        // Read straight from the table, so the result shows what a procedure stored and not what
        // it answered. A line that does not exist gives an empty string.
        const auto r = installation_->query("SELECT item_no, input_qty, base_qty, lot_no, batch_no FROM receipt_detail"
                                            " WHERE client = 'DEMO' AND receipt_no = ?1 AND line_no = ?2",
                                            {receipt, lineNo});
        if (r.rows.isEmpty())
            return QString();
        const QVariantList v = r.rows.first();
        // The quantities pass through double so that both engines print them alike, without
        // trailing decimals. An empty lot or batch keeps its separating blank, hence expected
        // texts such as "ITEM003 60/60  " with two blanks at the end.
        return QStringLiteral("%1 %2/%3 %4 %5")
            .arg(v.value(0).toString(), QString::number(v.value(1).toDouble()), QString::number(v.value(2).toDouble()),
                 v.value(3).toString(), v.value(4).toString());
    }
    static QString insert(const QString& line, const QString& scanned, const QString& sign = QStringLiteral("+"),
                          const QString& qualified = QString(), const QString& pallet = QStringLiteral("P00000201"))
    {
        // The qualified text is appended as raw SQL after the grade, so it must bring its own
        // leading comma, then lot, batch and quantity, as in ", N'LOT9', N'B7', 12". An empty line
        // number is sent as N'' and not as NULL.
        return "receipt_scan_insert N'ADMIN', N'DEMO', N'RC00000201', N'" + pallet + "', N'" + line + "', NULL, N'"
               + scanned + "', N'" + sign + "', N'A'" + qualified;
    }
};

// The steps build on each other: the scans left by one block are what the next one posts or
// aborts, and closing the receipt comes last because no scan is accepted afterwards.
TEST_P(ReceiptScanProcedures, ScansPendUntilPostAddsThemToTheLine)
{
    struct Case {
        QString call;
        int status;
        const char* qty;
    };
    // Run in this order, the three accepted scans leave 1, 12 and -1 pending, which is the 12 that
    // Post adds further down. A scan without a quantity counts as 1, and the sign "-" turns it
    // negative.
    const Case cases[] = {
        {insert("1", "ITEM001"), 0, "1"},
        {insert("1", "ITEM001", "+", ", N'LOT9', N'B7', 12"), 0, "12"},
        {insert("1", "ITEM001", "-"), 0, "-1"},
        // Another item than the line's, a quantity of nothing, a barcode of nothing.
        {insert("1", "ITEM003"), -1, ""},
        {insert("1", "ITEM001", "+", ", NULL, NULL, 0"), -1, ""},
        {insert("1", "NOSUCH"), -1, ""},
    };
    for (const Case& c : cases) {
        CallAnswer a(c.call);
        EXPECT_EQ(a.status(), c.status) << c.call.toStdString() << " " << a["sqlmsg"].toStdString();
        if (c.status == 0)
            EXPECT_EQ(a["Qty"], c.qty) << c.call.toStdString();
    }
    // Exactly three rows in the order scanned, which also proves that the refused calls left
    // nothing behind.
    EXPECT_EQ(CallAnswer("receipt_scan_get N'DEMO', N'RC00000201', N'P00000201', 1").column("Qty"),
              (QStringList{"1", "12", "-1"}));
    // The line keeps its quantity while the scans pend; Post adds 12 and takes the lot and batch.
    EXPECT_EQ(line(1), "ITEM001 120/120 LOT2607 ");
    CallAnswer posted("receipt_scan_post N'ADMIN', N'DEMO', N'RC00000201', N'P00000201', N'1', NULL");
    EXPECT_EQ(posted.status(), 0) << posted["sqlmsg"].toStdString();
    // 120 + (1 + 12 - 1) = 132. Only one of the three scans named LOT9 and B7, yet the line's
    // former lot LOT2607 gives way to them.
    EXPECT_EQ(line(1), "ITEM001 132/132 LOT9 B7");
    EXPECT_EQ(rowCount("receipt_scan_get N'DEMO', N'RC00000201', N'P00000201', 1"), 0);
    // Post uses up its scans, so a second Post finds none and is refused instead of adding the
    // quantity again.
    EXPECT_EQ(CallAnswer("receipt_scan_post N'ADMIN', N'DEMO', N'RC00000201', N'P00000201', N'1', NULL").status(), -1);

    // Abort deletes the scans and leaves the line.
    ASSERT_EQ(CallAnswer(insert("2", "ITEM003")).status(), 0);
    EXPECT_EQ(CallAnswer("receipt_scan_abort N'ADMIN', N'DEMO', N'RC00000201', N'P00000201', N'2', NULL").status(), 0);
    EXPECT_EQ(rowCount("receipt_scan_get N'DEMO', N'RC00000201', N'P00000201', 2"), 0);
    EXPECT_EQ(line(2), "ITEM003 60/60  ");

    // Without a line number each item, grade, lot and batch becomes a line on the pallet.
    for (const char* item : {"ITEM003", "ITEM003", "ITEM001"})
        ASSERT_EQ(CallAnswer(insert("", item, "+", QString(), "P00000209")).status(), 0);
    EXPECT_EQ(CallAnswer("receipt_scan_post N'ADMIN', N'DEMO', N'RC00000201', N'P00000209', NULL, N'A-01-03-1'").status(), 0);
    EXPECT_EQ(line(5), "ITEM003 2/2  ");
    EXPECT_EQ(line(6), "ITEM001 1/1  ");
    // The pallet was sent as P00000209 and is stored with a 0 appended, so a direct query must
    // expect the longer form.
    EXPECT_EQ(installation_->query("SELECT pallet_no, location FROM receipt_detail WHERE receipt_no = 'RC00000201'"
                                   " AND line_no = 5")
                  .rows.value(0),
              (QVariantList{"P000002090", "A-01-03-1"}));

    // A checked-in receipt takes no scans.
    ASSERT_TRUE(installation_->exec("UPDATE receipt_header SET status = 'CLOSED' WHERE receipt_no = 'RC00000201'"));
    // The same call succeeded as the first case above, so the refusal can only come from the
    // status just set.
    CallAnswer refused(insert("1", "ITEM001"));
    EXPECT_EQ(refused.status(), -1);
    EXPECT_EQ(refused["sqlmsg"], "Receipt RC00000201 is CLOSED.");
}

TEST_P(ReceiptScanProcedures, NoticeCartonsLoadAsScans)
{
    // The text stops inside an open quote; each use appends the pallet and the closing quote, as
    // in "P1'".
    const QString check = "receipt_carton_exist_check N'DEMO', N'CT0000201', N'RC00000201', N'";
    EXPECT_EQ(CallAnswer(check + "P1'").status(), 0);
    EXPECT_EQ(CallAnswer("receipt_carton_exist_check N'DEMO', NULL, N'RC00000201', N'P1'").status(), -999);
    const QString load = "receipt_asn_carton_item_get N'ADMIN', N'DEMO', N'RC00000201', N'P1', N'CT0000201', N'A', NULL";
    EXPECT_EQ(CallAnswer(load).rows().size(), 2);
    // Loaded again, the carton's scans are replaced, not doubled.
    EXPECT_EQ(CallAnswer(load).column("item_no"), (QStringList{"ITEM001", "ITEM003"}));
    // Once the carton is loaded on P1, the check answers 1 for that pallet and -999 for another
    // one. Before loading and after the abort it answers 0.
    EXPECT_EQ(CallAnswer(check + "P1'").status(), 1);
    EXPECT_EQ(CallAnswer(check + "P2'").status(), -999);
    // Abort of the carton alone.
    EXPECT_EQ(CallAnswer("receipt_scan_abort N'ADMIN', N'DEMO', N'RC00000201', N'P1', NULL, N'CT0000201'").status(), 0);
    EXPECT_EQ(CallAnswer(check + "P2'").status(), 0);
}

TEST_P(ReceiptScanProcedures, CartonLabelsPerUserWithSelectionAndCartonNumbers)
{
    const QString generate = QStringLiteral("generate_receipt_carton_label N'DEMO', N'RC00000201', N'ADMIN'");
    CallAnswer first(generate);
    ASSERT_EQ(first.status(), 0) << first["sqlmsg"].toStdString();
    // Cartons of 24: 120 in 5, 60 in 3 (24, 24, 12), 200 in 9, 240 in 10.
    EXPECT_EQ(rowCount("receipt_carton_label_get N'ADMIN', N'RC00000201'"), 27);
    EXPECT_EQ(CallAnswer("receipt_carton_label_get N'ADMIN', N'RC00000201'").column("pack_qty").mid(5, 3),
              (QStringList{"24", "24", "12"}));
    // Labels already exist, so the plain call answers 100 and makes none; the call with N'N'
    // further down replaces them.
    EXPECT_EQ(CallAnswer(generate).status(), 100);
    // ALL has to come first: run after the single selection, it would switch label 0002 off again.
    EXPECT_EQ(CallAnswer("update_receipt_label_selection N'DEMO', N'RC00000201', N'ALL', N'N'").status(), 0);
    EXPECT_EQ(CallAnswer("update_receipt_label_selection N'DEMO', N'RC00000201', N'RC00000201-0002', N'Y'").status(), 0);
    EXPECT_EQ(CallAnswer("temp_label_update N'CT77', N'RC00000201-0002', N'ADMIN'").status(), 0);
    CallAnswer labels("receipt_carton_label_get N'ADMIN', N'RC00000201'");
    QStringList rows = labels.rows();
    EXPECT_EQ(rows.value(0), "N RC00000201-0001 P00000201 ITEM001 Instant Noodles Chicken 5x80g 24");
    EXPECT_EQ(rows.value(1), "Y RC00000201-0002 CT77 ITEM001 Instant Noodles Chicken 5x80g 24");
    // Kept in the stored form of every pallet, the one the receipt line holds.
    EXPECT_EQ(installation_->query("SELECT l.pallet, d.pallet_no FROM receipt_carton_label l JOIN receipt_detail d"
                                   " ON d.client = l.client AND d.receipt_no = l.receipt_no AND d.line_no = l.line_no"
                                   " WHERE l.serial_no IN ('RC00000201-0001', 'RC00000201-0002') ORDER BY l.serial_no")
                  .rows,
              (QList<QVariantList>{{"P000002010", "P000002010"}, {"CT770", "P000002010"}}));
    // Made anew on the confirmed resend.
    EXPECT_EQ(CallAnswer(generate + ", N'N'").rows().size(), 27);
    // The second label shows the line's pallet again: making the labels anew dropped the CT77
    // given to it above.
    EXPECT_EQ(CallAnswer("receipt_carton_label_get N'ADMIN', N'RC00000201'").column("Pallet").value(1), "P00000201");
    CallAnswer unknown("generate_receipt_carton_label N'DEMO', N'RC99999999', N'ADMIN'");
    EXPECT_EQ(unknown.status(), -1);
}

TEST_P(ReceiptScanProcedures, LineUserDefinedFields)
{
    CallAnswer saved("receipt_udf_update N'DEMO', N'RC00000201', N'2', N'U1', NULL, N'U3', NULL, NULL, N'ADMIN'");
    EXPECT_EQ(saved.status(), 0);
    EXPECT_EQ(installation_->query("SELECT udf1, udf3 FROM receipt_detail WHERE receipt_no = 'RC00000201' AND line_no = 2")
                  .rows.value(0),
              (QVariantList{"U1", "U3"}));
    EXPECT_EQ(CallAnswer("receipt_udf_update N'DEMO', N'RC00000201', N'99', NULL, NULL, NULL, NULL, NULL, N'ADMIN'").status(),
              -1);
}

TEST_P(ReceiptScanProcedures, CostingCreatedChargedTotalledAndPosted)
{
    // The receipt's lines cost 2.00 MYR a unit: 620 units.
    ASSERT_TRUE(installation_->exec("UPDATE receipt_detail SET currency = 'MYR', unit_cost = 2 WHERE receipt_no = 'RC00000201'"));
    const QString create = QStringLiteral("receipt_costing_detail_create N'DEMO', N'RC00000201', N'ADMIN'");
    EXPECT_EQ(CallAnswer(create).status(), 0);
    // Creating twice is accepted and still leaves one PRODUCT row for each of the four receipt
    // lines, as the next check shows.
    EXPECT_EQ(CallAnswer(create).status(), 0);
    const QString get = QStringLiteral("receipt_costing_get N'DEMO', N'RC00000201'");
    EXPECT_EQ(CallAnswer(get).column("code_type"), (QStringList{"PRODUCT", "PRODUCT", "PRODUCT", "PRODUCT"}));
    struct Case {
        const char* name;
        QString call;
        int status;
    };
    // Line, quantity, price and rate go in unquoted so that NULL can be passed; a typed rate must
    // therefore carry its own quotes, as in N'3'.
    auto update = [](const QString& line, const QString& code, const QString& qty, const QString& currency,
                     const QString& price, const QString& rate) {
        return "receipt_costing_update N'DEMO', N'RC00000201', " + line + ", N'SERVICE', N'" + code
               + "', N'01', N'EA', " + qty + ", N'" + currency + "', " + price + ", N'MYR', NULL, " + rate + ", N'ADMIN'";
    };
    // A NULL line adds a charge, a number changes that row. The two accepted charges become rows 5
    // and 6 after the four products, and the refused ones take no row.
    const Case cases[] = {
        {"freight in USD at the table's rate", update("NULL", "FREIGHT", "1", "USD", "20", "NULL"), 0},
        {"insurance at a typed rate", update("NULL", "INSURANCE", "2", "SGD", "10", "N'3'"), 0},
        {"no such charge", update("NULL", "NOSUCH", "1", "MYR", "5", "NULL"), -1},
        {"a quantity of 0", update("NULL", "DUTY", "0", "MYR", "5", "NULL"), -1},
        {"a rate of words", update("NULL", "DUTY", "1", "MYR", "5", "N'ABC'"), -1},
        {"no rate from EUR", update("NULL", "DUTY", "1", "EUR", "5", "NULL"), -1},
        {"a stored product line's price", update("1", "ITEM001", "120", "MYR", "2.5", "NULL"), 0},
    };
    for (const Case& c : cases) {
        CallAnswer a(c.call);
        EXPECT_EQ(a.status(), c.status) << c.name << " " << a["sqlmsg"].toStdString();
    }
    // Products 120 x 2.5 + 500 x 2 = 1300; services 20 x 4.4 + 2 x 10 x 3 = 148.
    CallAnswer totals(get);
    EXPECT_EQ(totals["invoice_total"], "1300");
    EXPECT_EQ(totals["service_total"], "148");
    // (1300 + 148) / 1300 = 1.11385, shown to four decimals.
    EXPECT_EQ(totals["lcf"], "1.1138");
    EXPECT_EQ(totals["local_currency"], "MYR");
    EXPECT_EQ(firstRow("receipt_costing_get N'DEMO', N'RC00000201', 5").value("item_no").toString(), "FREIGHT");
    EXPECT_EQ(CallAnswer("receipt_costing_delete N'DEMO', N'RC00000201', 6, N'ADMIN'").status(), 0);
    // Six rows less the insurance in row 6.
    EXPECT_EQ(rowCount(get), 5);
    EXPECT_EQ(CallAnswer("receipt_costing_post N'DEMO', N'RC00000201', N'ADMIN'").status(), 0);
    // A posted costing takes no more changes.
    EXPECT_EQ(CallAnswer(update("NULL", "DUTY", "1", "MYR", "5", "NULL")).status(), -1);
    EXPECT_EQ(CallAnswer("receipt_costing_delete N'DEMO', N'RC00000201', NULL, N'ADMIN'").status(), -1);
    EXPECT_EQ(CallAnswer("receipt_costing_post N'DEMO', N'RC00000201', N'ADMIN'").status(), -1);
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so without this line
// none of the tests above would run.
TORVEKA_ON_BOTH_ENGINES(ReceiptScanProcedures);

} // namespace
