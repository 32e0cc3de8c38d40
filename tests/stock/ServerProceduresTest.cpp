// The stock procedures on the demo installation: the lines of a pallet and of a location,
// where a pallet stands, the attribute check, the four movements with their refusals and
// questions, the serial numbers that follow them, the pallet look-up and the report's
// rows. Each movement is checked in the stock rows it leaves.

#include "framework/DatabaseAccess.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// One call's answer: the first row by column name, or all rows of one column.
struct Answer {
    // Owns the result and its cursor. The cursor starts on the first row and nothing here rewinds
    // it, so the order of reads matters: take single values before calling column().
    std::unique_ptr<platform::Recordset> rs;
    explicit Answer(const QString& text) : rs(ExecuteSQL(text)) {}
    // True while the cursor stands on a row, so it answers "did the call return rows" only before
    // column() or a caller's loop has run to the end.
    bool any() const { return rs && !rs->Eof(); }
    // Reads the current row, which is the first one until something moves the cursor. Without a
    // recordset the result is an empty string, so a comparison with expected text fails instead of
    // crashing.
    QString operator[](const char* column) const { return rs ? rs->Text(QString::fromLatin1(column)) : QString(); }
    // -999 stands for no recordset or no row. The tests expect 0, 1 or -1, so a call that returned
    // nothing cannot pass for a success, a question or a refusal.
    int status() const { return rs && !rs->Eof() ? StatusRow::read(*rs).sqlstatus : -999; }
    // Collects from the current row to the end and leaves the cursor there. A second call on the
    // same Answer returns an empty list, so callers that check the list twice keep it in a
    // variable.
    QStringList column(const char* name)
    {
        QStringList out;
        for (; rs && !rs->Eof(); rs->MoveNext())
            out << rs->Text(QString::fromLatin1(name));
        return out;
    }
};

// Runs the stock procedures as SQL text and checks both the status row and the stock rows read
// back afterwards. The tests name fixed pallets, locations and quantities: several begin with 480
// of ITEM001 on P000000010 while others empty that pallet, so each test relies on starting from
// the demo stock as installed. Line keys are not fixed; they are looked up through lineOf() or
// taken from an answer's Rec_Num.
class StockProcedures : public testsupport::ServerTest {
protected:
    // The lines of a stored pallet: "key item qty" each.
    QStringList palletLines(const QString& pallet)
    {
        // The location is NULL, so the pallet number alone finds the lines wherever the pallet
        // stands. That lets the tests use the same helper before and after a move.
        Answer a("exec location_pallet_items  N'WH01', NULL,  N'" + pallet + "',  N'DEMO'");
        QStringList out;
        // Walks the recordset directly because each entry joins three columns of one row, and
        // column() would use up the cursor on the first of them.
        for (; a.rs && !a.rs->Eof(); a.rs->MoveNext())
            out << a.rs->Fields(0).toString() + u' ' + a["item_no"] + u' ' + a["qty_on_hand"];
        return out;
    }
    // The key is the text before the first space of a palletLines() entry: "57 ITEM001 480" would
    // give "57". A pallet without a line at that index gives an empty string, which adjustment()
    // sends as NULL, the form for a new line.
    QString lineOf(const QString& pallet, int index = 0)
    {
        return palletLines(pallet).value(index).section(u' ', 0, 0);
    }
    // The adjustment's arguments for a line: quantity, grade and lot changeable.
    static QString adjustment(const QString& line, const QString& pallet, const QString& qty,
                              const QString& grade = QStringLiteral("A"), const QString& lot = QStringLiteral("LOT2601"),
                              const QString& uom = QStringLiteral("EA"), const QString& item = QStringLiteral("ITEM001"),
                              const QString& location = QStringLiteral("A-01-01-1"))
    {
        // The multi-argument arg() fills all nine places in one pass, so the numbers follow the
        // argument list below and not their order in the text. The line goes in twice: unquoted as
        // %1, where an empty one becomes NULL, and quoted as the last argument, where an empty one
        // stays N''. The quantity %3 is unquoted too, so "-1" arrives as a number.
        return QStringLiteral("exec stock_adjustment_update %1,  N'%2',  N'WH01',  N'%8',  N'DEMO',  N'%7',  N'%6', "
                              "NULL, NULL, NULL,  {d'2027-06-30'}, NULL, NULL, NULL,  N'%5', NULL, NULL, NULL, NULL, "
                              "NULL, NULL, NULL, NULL, NULL,  N'%9', %3,  N'ADJ1',  N'COUNT',  N'checked',  N'ADMIN', "
                              "NULL, NULL, NULL,  N'Y', NULL, NULL,  N'%4'")
            .arg(line.isEmpty() ? QStringLiteral("NULL") : line, pallet, qty, line, grade, lot, item, location, uom);
    }
};

TEST_P(StockProcedures, LinesOfAPalletOfALocationAndOneLine)
{
    const QStringList lines = palletLines(QStringLiteral("P000000010"));
    // An assertion that ends the test, because first() below must not be called on an empty list.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral(" ITEM001 480")));
    const QString line = lineOf(QStringLiteral("P000000010"));

    // The same procedure narrowed to one line by location, item and key. The columns are read by
    // name here, and all from the first row.
    Answer one("exec location_pallet_items  N'WH01',  N'A-01-01-1',  N'P000000010',  N'DEMO',  N'ITEM001',  N'" + line
               + "'");
    ASSERT_TRUE(one.any());
    EXPECT_EQ(one["Rec_Num"], line);
    EXPECT_EQ(one["qty_avail"], "480");
    EXPECT_EQ(one["Lot_No"], "LOT2601");
    EXPECT_EQ(one["UOM"], "EA");
    EXPECT_EQ(one.rs->Fields(QStringLiteral("expiry_date")).toDate(), QDate(2027, 6, 30));
    // The same location, pallet, item and key under another customer code give no row, so the key
    // alone does not open a line to every customer.
    EXPECT_FALSE(Answer("exec location_pallet_items  N'WH01',  N'A-01-01-1',  N'P000000010',  N'ACME',  N'ITEM001', "
                        " N'" + line + "'")
                     .any());

    // With LOC2LOC the location is given and the pallet left out. The result is read by position
    // here: 0 is the line's key, 3 the pallet and 4 the quantity.
    Answer loc("exec location_pallet_items  N'WH01',  N'A-01-01-1', NULL, NULL, NULL, NULL,  N'LOC2LOC'");
    ASSERT_TRUE(loc.any());
    EXPECT_EQ(loc.rs->Fields(0).toString(), line);
    // The stored number loses its last character: P000000010 is shown as P00000001. Other calls in
    // these tests use the short form as well, so P000002110 is asked for as P00000211.
    EXPECT_EQ(loc.rs->Fields(3).toString(), "P00000001") << "pallets shown without the suffix";
    EXPECT_EQ(loc.rs->Fields(4).toDouble(), 480);
}

TEST_P(StockProcedures, WhereAPalletStands)
{
    Answer here("pallet_location_get  N'WH01',  N'P00000001'");
    EXPECT_EQ(here["Location"], "A-01-01-1");
    EXPECT_EQ(here["Warehouse"], "WH01");
    // Typed under another warehouse, it is found where it is.
    EXPECT_EQ(Answer("pallet_location_get  N'WH02',  N'P00000001'")["Warehouse"], "WH01");
    EXPECT_FALSE(Answer("pallet_location_get  N'WH01',  N'NOPE'").any());
    Answer query("pallet_location_get  N'WH01', NULL,  N'PALLET_QUERY',  N'A01'");
    // Kept in a variable because two checks and the failure message need the list, and reading the
    // column uses up the cursor.
    const QStringList pallets = query.column("Pallet");
    EXPECT_TRUE(pallets.contains(QStringLiteral("P00000001"))) << pallets.join(u' ').toStdString();
    EXPECT_FALSE(pallets.contains(QStringLiteral("P00000005")));

    // The typed text is a beginning of a pallet number: P0000021 finds both P00000211 and
    // P00000212, again without the suffix.
    Answer lookUp("frmPopupHelp_grid_get  N'PALLET_NUM',  N'DEMO',  N'WH01',  N'P0000021', NULL");
    EXPECT_EQ(lookUp.column("Pallet"), (QStringList{"P00000211", "P00000212"}));
}

TEST_P(StockProcedures, AttributeChecks)
{
    // Only the grade is quoted inside the helper. Lot, expiry and weight are passed as finished
    // SQL, so a caller can send NULL, a date literal or quoted text in the same place.
    auto validate = [](const QString& grade, const QString& lot, const QString& expiry, const QString& weight) {
        return Answer("validate_item_attributes NULL,  N'DEMO',  N'ITEM001',  N'" + grade + "', " + lot + ", NULL, "
                      + expiry + ", NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                      + "NULL, " + weight + ", NULL,  N'Y'")
            .status();
    };
    // The baseline that passes; each later call changes one argument, so its status belongs to
    // that argument. The 2030 expiry has to lie ahead of the day the test runs, or this call would
    // get the warning status 1.
    EXPECT_EQ(validate("A", "N'LOT1'", "{d'2030-01-01'}", "NULL"), 0);
    EXPECT_EQ(validate("Z", "N'LOT1'", "{d'2030-01-01'}", "NULL"), -1) << "no such grade";
    EXPECT_EQ(validate("A", "NULL", "{d'2030-01-01'}", "NULL"), 0) << "lines in stock may lack a tracked lot";
    EXPECT_EQ(validate("A", "N'LOT1'", "{d'2020-01-01'}", "NULL"), 1) << "expired: a warning";
    // The weight is sent as text, so both a value that is no number and a negative number reach
    // the procedure's own check and are refused there.
    EXPECT_EQ(validate("A", "N'LOT1'", "{d'2030-01-01'}", "N'heavy'"), -1);
    EXPECT_EQ(validate("A", "N'LOT1'", "{d'2030-01-01'}", "N'-2'"), -1);
}

TEST_P(StockProcedures, PalletRelocationAsksForAFullLocationAndMovesThePallet)
{
    // %1 is the destination and %2 the answer to the question: "N" lets the procedure ask with
    // status 1, "Y" repeats the same call as confirmed.
    const QString call = QStringLiteral("exec pallet_relocation  N'WH01',  N'A-01-01-1',  N'P000000010',  N'WH01',  "
                                        "N'%1',  N'REL1',  N'ADMIN',  N'%2'");
    // A-01-02-1 holds a pallet already: asked first.
    Answer asked(call.arg(QStringLiteral("A-01-02-1"), QStringLiteral("N")));
    EXPECT_EQ(asked.status(), 1);
    EXPECT_TRUE(asked["sqlmsg"].contains(QStringLiteral("A-01-02-1"))) << asked["sqlmsg"].toStdString();
    EXPECT_EQ(Answer("pallet_location_get  N'WH01',  N'P00000001'")["Location"], "A-01-01-1") << "nothing moved";
    EXPECT_EQ(Answer(call.arg(QStringLiteral("A-01-02-1"), QStringLiteral("Y"))).status(), 0);
    EXPECT_EQ(Answer("pallet_location_get  N'WH01',  N'P00000001'")["Location"], "A-01-02-1");

    // An empty location needs no question; refusals change nothing.
    const QString back = QStringLiteral("exec pallet_relocation  N'WH01',  N'A-01-02-1',  N'P000000010',  N'WH01',  "
                                        "N'%1',  N'REL1',  N'ADMIN',  N'N'");
    // The pallet stands on A-01-02-1 after the confirmed move. Sending it there again is a
    // refusal, -1, and not the full-location question, although the call carries "N".
    EXPECT_EQ(Answer(back.arg(QStringLiteral("A-01-02-1"))).status(), -1) << "already there";
    EXPECT_EQ(Answer(back.arg(QStringLiteral("NOWHERE"))).status(), -1);
    EXPECT_EQ(Answer(QStringLiteral("exec pallet_relocation  N'WH01', NULL,  N'NOPE0',  N'WH01',  N'A-01-01-2',  "
                                    "N'REL1',  N'ADMIN',  N'N'"))
                  .status(),
              -1);
    EXPECT_EQ(Answer(back.arg(QStringLiteral("A-01-01-2"))).status(), 0);
    EXPECT_EQ(Answer("pallet_location_get  N'WH01',  N'P00000001'")["Location"], "A-01-01-2");

    Answer report("rpt_stock_maintenance  N'DEMO',  N'REL1',  N'T'");
    // Only the two completed moves are in the report, in the order they were made. The question
    // and the three refusals under the same reference left no row.
    EXPECT_EQ(report.column("to_location"), (QStringList{"A-01-02-1", "A-01-01-2"}));
}

TEST_P(StockProcedures, ItemTransferSplitsALineOntoAnotherPallet)
{
    const QString line = lineOf(QStringLiteral("P000000010"));
    // %1 is the check flag, %2 the source line, %3 and %4 the destination pallet and location, %5
    // the quantity. An empty location is accepted for a pallet already in stock, as the transfers
    // to P000000030 show, but refused for the new P000000990.
    const QString transfer = QStringLiteral(
        "exec item_relocation_update  N'ADMIN',  N'%1', %2,  N'P000000010',  N'WH01',  N'%3',  N'WH01',  N'%4',  "
        "N'DEMO',  N'ITEM001',  N'LOT2601', NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'A', NULL, NULL, NULL, NULL, "
        "NULL, NULL,  N'U', %5,  N'TRF1',  N'COUNT', NULL,  N'moved'");
    // Refusals: more than available, the same pallet, a new pallet without a location.
    EXPECT_EQ(Answer(transfer.arg("Y", line, "P000000990", "A-01-01-2", "481")).status(), -1);
    EXPECT_EQ(Answer(transfer.arg("Y", line, "P000000010", "A-01-01-1", "5")).status(), -1);
    EXPECT_EQ(Answer(transfer.arg("Y", line, "P000000990", "", "5")).status(), -1);
    // Onto a pallet that holds other stock: asked with the check flag, done without.
    Answer asked(transfer.arg("Y", line, "P000000030", "", "30"));
    EXPECT_EQ(asked.status(), 1);
    // Even the question's answer has the Rec_Num column, so a caller can read the same columns
    // whatever the status.
    EXPECT_TRUE(asked.rs->HasField(QStringLiteral("Rec_Num")));
    Answer done(transfer.arg("N", line, "P000000030", "", "30"));
    EXPECT_EQ(done.status(), 0) << done["sqlmsg"].toStdString();
    const QString moved = done["Rec_Num"];
    // A part moved away becomes a line with its own key; the source line keeps its key and the
    // remainder, 480 - 30 = 450.
    EXPECT_NE(moved, line);
    EXPECT_EQ(palletLines(QStringLiteral("P000000010")), QStringList{line + " ITEM001 450"});
    EXPECT_TRUE(palletLines(QStringLiteral("P000000030")).contains(moved + " ITEM001 30"));
    // A second transfer of the same stock joins the line already there.
    Answer again(transfer.arg("N", line, "P000000030", "A-01-02-1", "20"));
    // The same key comes back, so the quantities add up on one line, 30 + 20 = 50, instead of
    // leaving two lines of equal stock on the pallet.
    EXPECT_EQ(again["Rec_Num"], moved);
    EXPECT_TRUE(palletLines(QStringLiteral("P000000030")).contains(moved + " ITEM001 50"));
    // All that is left goes: the source line leaves the table.
    EXPECT_EQ(Answer(transfer.arg("N", line, "P000000990", "A-01-01-2", "430")).status(), 0);
    // 430 is exactly what the first two transfers left of 480. The line is gone rather than kept
    // with a quantity of 0.
    EXPECT_TRUE(palletLines(QStringLiteral("P000000010")).isEmpty());
    EXPECT_EQ(Answer("pallet_location_get  N'WH01',  N'P00000099'")["Location"], "A-01-01-2");
}

TEST_P(StockProcedures, AdjustmentChangesALineAddsOneAndRefusesQAStock)
{
    const QString line = lineOf(QStringLiteral("P000000010"));
    Answer adjusted(adjustment(line, "P000000010", "470"));
    EXPECT_EQ(adjusted.status(), 0) << adjusted["sqlmsg"].toStdString();
    // An adjustment changes the line in place, so its key stays valid for the calls that follow.
    EXPECT_EQ(adjusted["Rec_Num"], line);
    EXPECT_EQ(palletLines(QStringLiteral("P000000010")), QStringList{line + " ITEM001 470"});
    // Status 1 here is information, not a refusal: quantity, grade and lot all equal what the line
    // already holds.
    EXPECT_EQ(Answer(adjustment(line, "P000000010", "470")).status(), 1) << "nothing changed";
    // In another unit of the item: 19 cartons of 24 are 456 each.
    EXPECT_EQ(Answer(adjustment(line, "P000000010", "19", "A", "LOT2601", "CTN")).status(), 0);
    EXPECT_EQ(palletLines(QStringLiteral("P000000010")), QStringList{line + " ITEM001 456"});
    EXPECT_EQ(Answer(adjustment(line, "P000000010", "5", "A", "LOT2601", "BOX")).status(), -1) << "no such unit";
    EXPECT_EQ(Answer(adjustment(line, "P000000010", "-1")).status(), -1);
    EXPECT_EQ(Answer(adjustment(line, "P000000020", "5")).status(), -1) << "not on that pallet";

    // A new line on an empty location's new pallet, with the attributes its item tracks.
    EXPECT_EQ(Answer(adjustment(QString(), "P000000880", "12", "A", "", "EA", "ITEM004", "A-01-01-2")).status(), -1)
        << "the lot is tracked";
    // Differs from the refused call before it only in the lot, LOT9 instead of an empty one, which
    // shows that the missing lot was the reason.
    Answer added(adjustment(QString(), "P000000880", "12", "A", "LOT9", "EA", "ITEM004", "A-01-01-2"));
    EXPECT_EQ(added.status(), 0) << added["sqlmsg"].toStdString();
    EXPECT_EQ(palletLines(QStringLiteral("P000000880")), QStringList{added["Rec_Num"] + " ITEM004 12"});

    // Grade QA stock is not adjusted; 0 takes the line away.
    const QString held = lineOf(QStringLiteral("P000002120"));
    EXPECT_EQ(Answer(adjustment(held, "P000002120", "20", "QA", "", "CTN", "ITEM005", "A-02-03-1")).status(), -1);
    EXPECT_EQ(Answer(adjustment(line, "P000000010", "0")).status(), 0);
    EXPECT_TRUE(palletLines(QStringLiteral("P000000010")).isEmpty());

    Answer report("rpt_stock_maintenance  N'DEMO',  N'ADJ1',  N'A'");
    // One row for each change that was made, in order. The carton count appears as 456, in the
    // item's base unit, and the removal as 0; the refusals and the unchanged call added nothing.
    EXPECT_EQ(report.column("qty_after"), (QStringList{"470", "456", "12", "0"}));
}

// The check answers what the adjustment would, and writes nothing either way.
TEST_P(StockProcedures, TheAdjustmentsCheckRefusesAsItWouldAndChangesNothing)
{
    // Takes the call by value because replace() changes the string in place. Only the procedure
    // name is swapped, so the check must accept the same argument list as the adjustment.
    auto check = [](QString call) {
        return call.replace(QStringLiteral("stock_adjustment_update"), QStringLiteral("stock_adjustment_check"));
    };
    const QString line = lineOf(QStringLiteral("P000000010"));
    const QStringList before = palletLines(QStringLiteral("P000000010"));
    // The same kinds of call as in the adjustment test, with the statuses it expects there. Two of
    // them pass, which matters most: a passing check is the one that could have written something.
    const struct {
        QString call;
        int status;
        const char* why;
    } cases[] = {
        {adjustment(line, "P000000010", "470"), 0, "a change that passes"},
        {adjustment(line, "P000000010", "-1"), -1, "a negative quantity"},
        {adjustment(line, "P000000010", "5", "A", "LOT2601", "BOX"), -1, "a unit the item lacks"},
        {adjustment(line, "P000000020", "5"), -1, "not on that pallet"},
        {adjustment(QString(), "P000000880", "12", "A", "", "EA", "ITEM004", "A-01-01-2"), -1, "the lot is tracked"},
        {adjustment(QString(), "P000000880", "12", "A", "LOT9", "EA", "ITEM004", "A-01-01-2"), 0, "a new line that passes"},
    };
    for (const auto& c : cases) {
        Answer checked(check(c.call));
        EXPECT_EQ(checked.status(), c.status) << c.why << ": " << checked["sqlmsg"].toStdString();
    }
    EXPECT_EQ(palletLines(QStringLiteral("P000000010")), before);
    EXPECT_TRUE(palletLines(QStringLiteral("P000000880")).isEmpty());
    // The adjustments' report for ADJ1 must be empty too, so the passing checks left no record of
    // a change. This holds only while no earlier adjustment used that reference.
    EXPECT_TRUE(Answer("rpt_stock_maintenance  N'DEMO',  N'ADJ1',  N'A'").column("qty_after").isEmpty());
}

TEST_P(StockProcedures, RelabelChangesTheLineOrAPartOfIt)
{
    const QString line = lineOf(QStringLiteral("P000000010"));
    // %1 to %3 say where the line is, %4 and %5 are the new lot and grade, and %6 is how much of
    // the line gets them.
    const QString relabel = QStringLiteral(
        "exec item_relabel_update %1,  N'%2',  N'WH01',  N'%3',  N'DEMO',  N'ITEM001',  N'%4', NULL, NULL, NULL,  "
        "{d'2027-06-30'}, NULL, NULL, NULL,  N'%5', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'EA', %6,  "
        "N'REL9',  N'COUNT', NULL,  N'ADMIN', NULL, NULL, NULL,  N'Y', NULL, NULL,  N'P00000001'");
    // A part to a new lot on the same pallet: the line splits.
    Answer part(relabel.arg(line, "P000000010", "A-01-01-1", "LOT2602", "A", "80"));
    EXPECT_EQ(part.status(), 0) << part["sqlmsg"].toStdString();
    // The 80 relabelled pieces get a new key and the original line keeps the other 400, so the
    // calls below can still use it.
    EXPECT_NE(part["Rec_Num"], line);
    EXPECT_EQ(palletLines(QStringLiteral("P000000010")).size(), 2);
    EXPECT_EQ(Answer(relabel.arg(line, "P000000010", "A-01-01-1", "LOT2601", "A", "400")).status(), 1)
        << "the same label";
    // QA: DEMO's ALLOW_QA_RELABEL is "N".
    EXPECT_EQ(Answer(relabel.arg(line, "P000000010", "A-01-01-1", "LOT2601", "QA", "400")).status(), -1);
    // The rest of the line to the new lot joins the part relabelled before.
    Answer rest(relabel.arg(line, "P000000010", "A-01-01-1", "LOT2602", "A", "400"));
    // Relabelling the last 400 merges them into the line made first: 80 + 400 = 480 under that
    // line's key, and the original line disappears.
    EXPECT_EQ(rest["Rec_Num"], part["Rec_Num"]);
    EXPECT_EQ(palletLines(QStringLiteral("P000000010")), QStringList{part["Rec_Num"] + " ITEM001 480"});
}

TEST_P(StockProcedures, SerialNumbersFollowTheirLines)
{
    const QString drills = lineOf(QStringLiteral("P000002110"));
    // The pallet is given in its short form here, while lineOf() above needs the stored number
    // with the suffix.
    const QString get = "item_serial_pallet_get  N'DEMO',  N'ITEM007',  N'" + drills + "',  N'P00000211'";
    EXPECT_EQ(Answer(get).column("Serial_No"), (QStringList{"DRL-0001", "DRL-0002", "DRL-0003"}));

    // An adjustment to 2 drills: DRL-0003 off stock, a typed DRL-0009 refused while it
    // stands on another line, recorded once it is free.
    const QString adj = "item_serial_stk_adj_update  N'DEMO',  N'ITEM007',  N'%1', " + drills
                      + ",  N'P00000211',  N'ADJ2',  N'%2',  N'ADMIN'";
    // %2 is the kind of write: "D" takes a serial number off the line and "I" records it. Any
    // other letter, such as the "X" below, is refused.
    EXPECT_EQ(Answer(adj.arg("DRL-0003", "D")).status(), 0);
    EXPECT_EQ(Answer(get).column("Serial_No"), (QStringList{"DRL-0001", "DRL-0002"}));
    EXPECT_EQ(Answer(adj.arg("NOPE", "D")).status(), -1);
    // DRL-0003 was taken off just before, so it is free to be recorded on the same line again.
    EXPECT_EQ(Answer(adj.arg("DRL-0003", "I")).status(), 0);
    EXPECT_EQ(Answer(adj.arg("DRL-0003", "X")).status(), -1);

    // A transfer moves recorded serials only; a relabel may record new ones.
    const QString other = lineOf(QStringLiteral("P000000010"));
    // %1 is the serial number, %2 and %3 the pallet and line it goes to, and %4 the kind of write:
    // "U" for a transfer, "L" for a relabel.
    const QString move = "item_serial_pallet_update  N'DEMO',  N'%1',  N'ITEM007',  N'%2',  N'%3',  N'%4',  N'T1',  "
                         "N'ADMIN'";
    EXPECT_EQ(Answer(move.arg("DRL-0001", "P00000001", other, "U")).status(), -1) << "a line of another item";
    // This call and the next differ only in the letter, so the refusal comes from the transfer not
    // knowing NEW-1 and not from the pallet or the line.
    EXPECT_EQ(Answer(move.arg("NEW-1", "P00000211", drills, "U")).status(), -1);
    EXPECT_EQ(Answer(move.arg("NEW-1", "P00000211", drills, "L")).status(), 0);
    EXPECT_TRUE(Answer(get).column("Serial_No").contains(QStringLiteral("NEW-1")));
}

TEST_P(StockProcedures, LocationMovesAWholeLineWithItsPalletAndAPartOntoTheLocationPallet)
{
    // A-02-02-1 holds the drills' pallet and a pallet of two lines of T-shirts.
    auto lines = [](const QString& location) {
        Answer a("exec location_pallet_items  N'WH01',  N'" + location + "', NULL, NULL, NULL, NULL,  N'LOC2LOC'");
        QStringList out;
        for (; a.rs && !a.rs->Eof(); a.rs->MoveNext())
            out << a["item_no"] + u' ' + a["Pallet"] + u' ' + a["qty_avail"];
        return out;
    };
    // The keys come from the same call that lines() makes, so position n in one list is position n
    // in the other. They are read before any move because the moves change the lines at this
    // location.
    const QStringList keys =
        Answer("exec location_pallet_items  N'WH01',  N'A-02-02-1', NULL, NULL, NULL, NULL,  N'LOC2LOC'")
            .column("stock_line");
    // Stops the test if the order differs, because the positions 0 and 2 below are taken from it:
    // the line of 40 shirts and the drills.
    ASSERT_EQ(lines("A-02-02-1"),
              (QStringList{"TSHIRT-01 P00000012 40", "TSHIRT-01 P00000012 60", "ITEM007 P00000211 3"}));
    const QString shirts = keys.value(0);
    const QString drills = keys.value(2);
    // All four values are finished SQL, quotes included, so that the refusal table can send NULL
    // for the reference or the location.
    auto move = [](const QString& reference, const QString& line, const QString& location, const QString& qty) {
        return Answer(QStringLiteral("stock_relocation_update  N'ADMIN', %1, %2,  N'WH01', %3, %4")
                          .arg(reference, line, location, qty));
    };
    const QString ref = QStringLiteral(" N'L2L1'");
    const QString to = QStringLiteral(" N'A-01-04-1'");
    struct Refusal {
        QString reference, line, location, qty;
        const char* message;
    };
    // Each row spoils one argument of a call that would otherwise be valid, so its message has one
    // cause. The last asks for 41 from a line of 40, one more than there is.
    const Refusal refusals[] = {
        {"NULL", shirts, to, "5", "Error! Invalid Document Reference!"},
        {ref, "999999", to, "5", "Stock line not found."},
        {ref, shirts, "NULL", "5", "Please specify the TO location."},
        {ref, shirts, " N'A-02-02-1'", "5", "Relocation cannot be to same location."},
        {ref, shirts, " N'NOWHERE'", "5", "Invalid destination location."},
        {ref, shirts, to, "0", "The quantity to move must be more than 0."},
        {ref, shirts, to, "41", "Move Qty greater than Qty Available!"},
    };
    for (const Refusal& r : refusals) {
        Answer a = move(r.reference, r.line, r.location, r.qty);
        EXPECT_EQ(a.status(), -1) << r.message;
        EXPECT_EQ(a["sqlmsg"], QString::fromLatin1(r.message));
    }
    EXPECT_EQ(lines("A-02-02-1").size(), 3) << "nothing moved";

    // A part of a line sharing its pallet goes onto the location's own pallet; a second
    // part joins that line.
    EXPECT_EQ(move(ref, shirts, to, "15").status(), 0);
    // The 15 and this 5 end as one line of 20 on a pallet named after warehouse and location,
    // WH01-A-01-04-1.
    EXPECT_EQ(move(ref, shirts, to, "5").status(), 0);
    EXPECT_EQ(lines("A-01-04-1"), QStringList{"TSHIRT-01 WH01-A-01-04-1 20"});
    // The whole of a pallet takes its pallet along, and its serial numbers stay on it.
    EXPECT_EQ(move(ref, drills, to, "3").status(), 0);
    // The source line is down by both parts, 40 - 15 - 5 = 20, and the line of 60 on the same
    // pallet is untouched.
    EXPECT_EQ(lines("A-02-02-1"), (QStringList{"TSHIRT-01 P00000012 20", "TSHIRT-01 P00000012 60"}));
    EXPECT_EQ(lines("A-01-04-1"), (QStringList{"ITEM007 P00000211 3", "TSHIRT-01 WH01-A-01-04-1 20"}));
    // Asked with the key and pallet read before the move: a whole line keeps both, which is why
    // its serial numbers are still found.
    EXPECT_EQ(Answer("item_serial_pallet_get  N'DEMO',  N'ITEM007',  N'" + drills + "',  N'P00000211'").column("Serial_No")
                  .size(),
              3);

    Answer report("rpt_stock_maintenance  N'DEMO',  N'L2L1',  N'T'");
    // The three completed moves in order; the seven refusals left no row, even those sent with the
    // same reference.
    EXPECT_EQ(report.column("qty_moved"), (QStringList{"15", "5", "3"}));
}

// GoogleTest runs TEST_P bodies only for the parameters a suite is instantiated with, so the tests
// above depend on this line to run at all.
TORVEKA_ON_BOTH_ENGINES(StockProcedures);

} // namespace
