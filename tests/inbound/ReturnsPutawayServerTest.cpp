// The put-away, returns-advice and CKD procedures on the demo installation, on both
// engines: a pallet put away once (its lines booked, its stock line moved once, its
// history written), the refusals; an advice numbered, given lines, authorised only from
// level 40, closed; robbing lines under a drawn reference; the receipt columns of stock.

#include "framework/DatabaseAccess.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the tests below, which send procedure calls as text and then read the stock,
// movement and task tables through installation_ to see what a call really stored. Pallets are
// scanned by a nine-character number such as P00000201, while the tables hold ten characters,
// P000002010, so the helpers that read tables take the longer form and putaway() is given the
// shorter one.
class ReturnsPutaway : public testsupport::ServerTest {
protected:
    // "location qty receipt ref" of the stock rows on a stored pallet.
    QStringList stockOn(const QString& pallet)
    {
        // An empty list means that the pallet has no stock row, which the first test uses to show
        // that refused calls booked nothing.
        QStringList out;
        // Ordering by item and then by stock_id gives a fixed row order, so the tests can compare
        // whole lists on either engine.
        const platform::ResultTable rows = installation_->query(
            "SELECT location, qty, receipt_no, ref_no FROM stock WHERE pallet = ?1 ORDER BY item, stock_id", {pallet});
        // The quantity goes in as a double in its short form, so 120 prints as "120" and not
        // "120.0"; the expected strings depend on that.
        for (const QVariantList& r : rows.rows)
            out << QStringLiteral("%1 %2 %3 %4").arg(r[0].toString()).arg(r[1].toDouble()).arg(r[2].toString(), r[3].toString());
        return out;
    }
    // Counts the put-away history rows that lead to this stored pallet. A pallet with two lines is
    // expected to give 2, and a repeated scan must leave the number as it was.
    int movements(const QString& pallet)
    {
        return installation_->scalar("SELECT count(*) FROM stock_movement WHERE movement_type = 'PUTAWAY'"
                                     " AND to_pallet = ?1",
                                     {pallet})
            .toInt();
    }
    // Builds the call without running it. The C++ arguments are pallet, location, receipt, but the
    // procedure takes the receipt first, hence the changed order in arg().
    static QString putaway(const QString& pallet, const QString& location, const QString& receipt = QStringLiteral("RC00000201"))
    {
        return QStringLiteral("receipt_pallet_location_update  N'ADMIN',  N'DEMO',  N'%1',  N'%2',  N'%3'")
            .arg(receipt, pallet, location);
    }
};

TEST_P(ReturnsPutaway, PalletsPutAwayOnceWithTheirReceipt)
{
    // The list: three pallets as stored, their volume in cubic metres.
    const QVariantMap first = firstRow(QStringLiteral("receipt_pallet_get  N'DEMO',  N'RC00000201'"));
    EXPECT_EQ(first.value(QStringLiteral("pallet_no")).toString(), "P000002010");
    // Two lines make up the volume: 120 * 0.05 = 6 and 60 * 0.009 = 0.54, together 6.54. The
    // tolerance absorbs rounding in the floating-point sum.
    EXPECT_NEAR(first.value(QStringLiteral("Volume")).toDouble(), 120 * 0.05 + 60 * 0.009, 1e-9);
    EXPECT_EQ(rowCount(QStringLiteral("receipt_pallet_get  N'DEMO',  N'RC00000201'")), 3);
    // The two items entered on this pallet are the two stock rows expected after its put-away.
    EXPECT_EQ(columnValues(QStringLiteral("get_receipt_detail  N'DEMO',  N'RC00000201',  N'DATA ENTRY', NULL,  N'P00000201'"),
                           QStringLiteral("item_no")),
              QStringList({"ITEM001", "ITEM003"}));

    // Refusals change nothing.
    const struct {
        // The finished call text; the table mixes an unknown location, pallet and receipt with a
        // location sent as NULL. That last one is built by replacing the empty literal N'' in the
        // text, since putaway() itself puts quotes round whatever it is given.
        QString call;
        const char* message;
    } refusals[] = {
        {putaway(QStringLiteral("P00000201"), QStringLiteral("NOWHERE")), "Location NOWHERE is not an available location of WH01."},
        {putaway(QStringLiteral("P99999999"), QStringLiteral("A-01-01-1")), "Pallet P99999999 is not a pallet of receipt RC00000201."},
        {putaway(QStringLiteral("P00000201"), QString()).replace(QStringLiteral(" N''"), QStringLiteral("NULL")),
         "Please specify putaway location."},
        {putaway(QStringLiteral("P00000201"), QStringLiteral("A-01-01-1"), QStringLiteral("RC99")), "Receipt Number not found."},
    };
    for (const auto& r : refusals) {
        // The call runs once and its answer is kept, so status and message come from the same run.
        const testsupport::StatusAnswer s = testsupport::statusOf(r.call);
        EXPECT_EQ(s.status, -1) << r.call.toStdString();
        EXPECT_EQ(s.message, QString::fromLatin1(r.message));
    }
    // This must be checked before the successful put-away below, which fills the same pallet.
    EXPECT_TRUE(stockOn(QStringLiteral("P000002010")).isEmpty());

    // A pallet in entry: its two lines booked at the location scanned, with the receipt.
    EXPECT_EQ(testsupport::statusOf(putaway(QStringLiteral("p00000201"), QStringLiteral("a-02-01-1"))).status, 0);
    // Pallet and location were scanned in lower case, yet the stored rows carry them in upper
    // case. The rows come in item order, 120 of ITEM001 before 60 of ITEM003, both at the scanned
    // location.
    EXPECT_EQ(stockOn(QStringLiteral("P000002010")),
              QStringList({"A-02-01-1 120 RC00000201 INV-20201", "A-02-01-1 60 RC00000201 INV-20201"}));
    // One movement for each of the two lines booked.
    EXPECT_EQ(movements(QStringLiteral("P000002010")), 2);
    // Scanned again: refused, nothing moves twice.
    EXPECT_EQ(testsupport::statusOf(putaway(QStringLiteral("P00000201"), QStringLiteral("A-02-02-1"))).message,
              "Pallet P00000201 is put away already.");
    EXPECT_EQ(movements(QStringLiteral("P000002010")), 2);
    // Putting away the first pallet leaves the other two of the receipt at WAITING.
    EXPECT_EQ(columnValues(QStringLiteral("receipt_pallet_get  N'DEMO',  N'RC00000201'"), QStringLiteral("Status")),
              QStringList({"PUTAWAY", "WAITING", "WAITING"}));

    // The QA hold's receipt filter finds the stock now.
    EXPECT_EQ(columnValues(QStringLiteral("pallet_field_get  N'order_no',  N'DEMO',  N'ITEM003'"),
                           QStringLiteral("receipt_no")),
              QStringList{"RC00000201"});
}

TEST_P(ReturnsPutaway, AWaitingPalletMovesFromTheBayAndItsTaskCloses)
{
    // The system road first: the pallets stand in the receiving bay with put-away tasks.
    ASSERT_EQ(testsupport::statusOf(QStringLiteral("exec receipt_checkin  N'DEMO',  N'RC00000201',  N'ADMIN'")).status, 0);
    // After check-in the pallet already has a stock row, unlike the pallet in entry of the test
    // before, so its put-away has to move that row instead of booking a new one.
    const QStringList bay = stockOn(QStringLiteral("P000002020"));
    ASSERT_EQ(bay.size(), 1);
    EXPECT_TRUE(bay.first().startsWith(QStringLiteral("RECV-01 200 RC00000201")));

    EXPECT_EQ(testsupport::statusOf(putaway(QStringLiteral("P00000202"), QStringLiteral("A-02-02-1"))).status, 0);
    // The comparison is with the full list: a row left behind in RECV-01, or a second one at the
    // new location, would fail it.
    EXPECT_EQ(stockOn(QStringLiteral("P000002020")), QStringList{"A-02-02-1 200 RC00000201 INV-20201"});
    // One line gives one movement. The check-in before it adds no row of type PUTAWAY for this
    // pallet, or the count would be higher.
    EXPECT_EQ(movements(QStringLiteral("P000002020")), 1);
    // The put-away names no task, so the procedure has to find the open one by the pallet and
    // close it.
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM wo_task WHERE pallet_from = 'P000002020' AND status = 'OPEN'")
                  .toInt(),
              0);
    // The closed task keeps the location that was actually scanned.
    EXPECT_EQ(installation_->scalar("SELECT confirmed_location FROM wo_task WHERE pallet_from = 'P000002020'").toString(),
              "A-02-02-1");
}

TEST_P(ReturnsPutaway, AdviceNumberedAuthorisedFromLevelFortyAndClosed)
{
    // The placeholder stands without quotes because it takes either NULL, which asks for a new
    // number, or a complete quoted literal, which addresses an existing advice. Both forms are
    // used below.
    const QString header = QStringLiteral(
        "mra_master_update  N'DEMO', %1,  N'CUST01',  N'MAIN',  N'Kedai',  N'3 Jalan Pasar', NULL,  N'Kuala Lumpur',"
        "  N'MY',  N'55100',  N'+60 3',  N'Ali', NULL,  N'ADMIN',  N'Back door', NULL, NULL");
    QVariantMap saved = firstRow(header.arg(QStringLiteral("NULL")));
    ASSERT_EQ(saved.value(QStringLiteral("sqlstatus")).toInt(), 0) << saved.value(QStringLiteral("sqlmsg")).toString().toStdString();
    const QString reference = saved.value(QStringLiteral("mra_ref")).toString();
    EXPECT_EQ(reference, "MRA0000002"); // the demo advice holds the first number
    EXPECT_EQ(saved.value(QStringLiteral("Status")).toString(), "DATA ENTRY");

    // Placeholders in order: advice, line number, item, quantity, price. The line number is
    // unquoted so that NULL can ask for a new line; quantity and price travel as quoted text, so
    // the procedure has to parse them.
    const QString line = QStringLiteral("mra_detail_update  N'DEMO',  N'%1', %2,  N'%3',  N'B',  N'EA',  N'%4',  N'MYR',"
                                        "  N'%5', NULL,  N'dented',  N'ADMIN'");
    // A price with a thousands separator and an empty price are accepted. An unknown item, a
    // quantity of 0, a quantity that is no number, a price in brackets and an unknown advice are
    // refused.
    const struct {
        QString call;
        int status;
    } lines[] = {
        {line.arg(reference, QStringLiteral("NULL"), QStringLiteral("ITEM001"), QStringLiteral("12"), QStringLiteral("1,234.5000")), 0},
        {line.arg(reference, QStringLiteral("NULL"), QStringLiteral("ITEM003"), QStringLiteral("5"), QStringLiteral("")), 0},
        {line.arg(reference, QStringLiteral("NULL"), QStringLiteral("NOPE"), QStringLiteral("5"), QStringLiteral("1")), -1},
        {line.arg(reference, QStringLiteral("NULL"), QStringLiteral("ITEM003"), QStringLiteral("0"), QStringLiteral("1")), -1},
        {line.arg(reference, QStringLiteral("NULL"), QStringLiteral("ITEM003"), QStringLiteral("x"), QStringLiteral("1")), -1},
        {line.arg(reference, QStringLiteral("NULL"), QStringLiteral("ITEM003"), QStringLiteral("1"), QStringLiteral("(1.0000)")), -1},
        {line.arg(QStringLiteral("MRA9"), QStringLiteral("NULL"), QStringLiteral("ITEM003"), QStringLiteral("1"), QStringLiteral("1")), -1},
    };
    for (const auto& l : lines)
        EXPECT_EQ(testsupport::statusOf(l.call).status, l.status) << l.call.toStdString();
    // Five refused calls left no line behind; the two accepted ones are listed in the order they
    // were added.
    EXPECT_EQ(columnValues(QStringLiteral("mra_detail_get  N'DEMO',  N'%1'").arg(reference), QStringLiteral("item_no")),
              QStringList({"ITEM001", "ITEM003"}));
    EXPECT_DOUBLE_EQ(firstRow(QStringLiteral("mra_detail_get  N'DEMO',  N'%1',  N'1'").arg(reference))
                         .value(QStringLiteral("unit_price"))
                         .toDouble(),
                     1234.5);

    // A level-20 clerk cannot authorise; the supervisor (level 40), who opens the returns
    // advices here, can, once.
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('SUPERVISOR', 'mnuMRA')"));
    // The user is named in the call text as well as by ActingAs, and both are kept the same in
    // each block below.
    const QString authorise = QStringLiteral("mra_authorise  N'DEMO',  N'%1',  N'%2'");
    {
        // The guard lives only inside these braces, which keeps the clerk's identity away from the
        // supervisor's block.
        ActingAs clerk(*this, QStringLiteral("CLERK01"));
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(authorise.arg(reference, QStringLiteral("CLERK01")));
        // No recordset, an empty one and a negative status all count as a refusal. The order of
        // the tests matters: the pointer is checked before it is used, and the row before it is
        // read.
        EXPECT_TRUE(!rs || rs->Eof() || StatusRow::read(*rs).sqlstatus < 0);
    }
    // Shows that the clerk's attempt had no effect. It has to stand before the supervisor's call,
    // which changes the status.
    EXPECT_EQ(firstRow(QStringLiteral("mra_master_get  N'DEMO', null,  N'%1'").arg(reference)).value(QStringLiteral("Status")).toString(),
              "DATA ENTRY");
    {
        ActingAs supervisor(*this, QStringLiteral("SUPER01"));
        // The row is kept because a second run of the same text gives another answer, as the check
        // after it shows.
        const QVariantMap done = firstRow(authorise.arg(reference, QStringLiteral("SUPER01")));
        EXPECT_EQ(done.value(QStringLiteral("sqlstatus")).toInt(), 0);
        EXPECT_EQ(done.value(QStringLiteral("Status")).toString(), "RELEASED");
        EXPECT_EQ(firstRow(authorise.arg(reference, QStringLiteral("SUPER01"))).value(QStringLiteral("sqlmsg")).toString(),
                  "MRA Memo already released or closed.");
    }
    // Released: no more changes; closed by force; the document's data lists both lines.
    EXPECT_EQ(firstRow(header.arg(QStringLiteral(" N'") + reference + u'\'')).value(QStringLiteral("sqlstatus")).toInt(), -1);
    // The forced close starts from RELEASED here and answers with the new status.
    EXPECT_EQ(firstRow(QStringLiteral("mra_force_close  N'DEMO',  N'%1',  N'ADMIN'").arg(reference))
                  .value(QStringLiteral("Status"))
                  .toString(),
              "CLOSED");
    EXPECT_EQ(rowCount(QStringLiteral("rpt_mra  N'DEMO',  N'%1'").arg(reference)), 2);
    EXPECT_EQ(firstRow(QStringLiteral("get_customer_info  N'DEMO',  N'CUST01'")).value(QStringLiteral("delivery")).toString(),
              "MAIN");
}

TEST_P(ReturnsPutaway, RobbingLinesUnderADrawnReference)
{
    EXPECT_EQ(columnValues(QStringLiteral("get_product_bom  N'CKD_CASE',  N'DEMO',  N'MX5-SET'"), QStringLiteral("Case_No")),
              QStringList({"C01", "C02", "C03"}));
    // Of the three cases of the set, C03 alone holds this part in lot L2601.
    EXPECT_EQ(columnValues(QStringLiteral("ckd_parts_get  N'CKD_CASESLIST',  N'DEMO',  N'MX5-SET',  N'L2601',  N'MX5-WHL'"),
                           QStringLiteral("Case_No")),
              QStringList{"C03"});
    // Placeholders in order: reference, line number, the lot set against the fixed L2601, and
    // quantity. The first two are unquoted so that NULL can stand for "draw one".
    const QString save = QStringLiteral("ckd_rob_detail_update  N'ADMIN',  N'DEMO', %1,  N'MX5-SET', %2,  N'L2601',"
                                        "  N'%3',  N'MX5-WHL',  N'%4',  N'spare'");
    const QVariantMap first = firstRow(save.arg(QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("L2602"),
                                                QStringLiteral("4")));
    ASSERT_EQ(first.value(QStringLiteral("sqlstatus")).toInt(), 0) << first.value(QStringLiteral("sqlmsg")).toString().toStdString();
    const QString reference = first.value(QStringLiteral("rob_ref")).toString();
    EXPECT_EQ(reference, "RB00000001");
    // The reference as a quoted literal with its leading space, ready for the unquoted
    // placeholder.
    const QString ref = QStringLiteral(" N'") + reference + u'\'';
    const struct {
        QString call;
        int status;
    } saves[] = {
        {save.arg(ref, QStringLiteral("NULL"), QStringLiteral("L2602"), QStringLiteral("16")), 0},
        {save.arg(ref, QStringLiteral("NULL"), QStringLiteral("L2602"), QStringLiteral("1")), -1}, // 20 in the lot
        {save.arg(ref, QStringLiteral("NULL"), QStringLiteral("L2601"), QStringLiteral("1")), -1}, // to itself
        {save.arg(ref, QStringLiteral("NULL"), QStringLiteral("L9"), QStringLiteral("1")), -1},
        {save.arg(ref, QStringLiteral("7"), QStringLiteral("L2602"), QStringLiteral("1")), -1},
    };
    for (const auto& s : saves)
        EXPECT_EQ(firstRow(s.call).value(QStringLiteral("sqlstatus")).toInt(), s.status) << s.call.toStdString();
    // Numbers 1 and 2 belong to the two accepted saves; the refused ones took none.
    EXPECT_EQ(columnValues(QStringLiteral("ckd_rob_detail_get  N'CKD_PARTSROB',  N'DEMO',%1").arg(ref),
                           QStringLiteral("Line_No")),
              QStringList({"1", "2"}));
    EXPECT_EQ(testsupport::statusOf(QStringLiteral("ckd_rob_detail_delete  N'ADMIN',  N'DEMO',%1, 2").arg(ref)).status, 0);
    EXPECT_EQ(rowCount(QStringLiteral("ckd_rob_detail_get  N'CKD_PARTSROB',  N'DEMO',%1").arg(ref)), 1);
    EXPECT_EQ(columnValues(QStringLiteral("frmPopupHelp_grid_get  N'ATTRIBUTE',  N'DEMO',  N'MX5-SET',  N'LOT_NO'"),
                           QStringLiteral("Value")),
              QStringList({"L2601", "L2602"}));
}

TEST_P(ReturnsPutaway, ItemLookUpOfADeliveryNoteListsOnlyItsItems)
{
    // The note is passed as a finished literal, quotes included, so that the same helper can also
    // send a bare NULL.
    auto items = [](const QString& note) {
        return testsupport::columnOf(
            QStringLiteral("item_code_help  N'DO',  N'DEMO', NULL,  N'ACTIVE', %1,  N'ADMIN'").arg(note),
            QStringLiteral("item_no"));
    };
    EXPECT_EQ(items(QStringLiteral("N'DO00000101'")), (QStringList{"ITEM003", "ITEM004"}));
    // An unknown note must give an empty list and not fall back to the full item list that NULL
    // gives.
    EXPECT_TRUE(items(QStringLiteral("N'DO99999999'")).isEmpty());
    EXPECT_TRUE(items(QStringLiteral("NULL")).contains(QStringLiteral("ITEM001"))) << "no note: every item";
}

// TEST_P only defines the tests; this line instantiates them for the engines, so it has to name
// the same fixture class.
TORVEKA_ON_BOTH_ENGINES(ReturnsPutaway);

} // namespace
