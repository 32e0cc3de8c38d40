// The stock count and stock picker procedures on the demo installation: a stocktake
// taken from the stock table, counted, posted into it and reversed; the refusals that
// keep counts apart and stock whole; cycle counts and their plan; the picker's lists and
// the sales-order line it sends.

#include "framework/DatabaseAccess.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// One server call and its answer. The call runs in the constructor, so every Answer built from the
// same text runs it again, with its effects. The readers share one cursor: operator[], status()
// and msg() read the row it stands on, while column() and rows() walk it to the end, so use either
// of those last on an object or on a temporary.
struct Answer {
    std::unique_ptr<platform::Recordset> rs;
    explicit Answer(const QString& text) : rs(ExecuteSQL(text)) {}
    // Tests assert this before they expect an empty column, because operator[] also gives an empty
    // string when there is no recordset, and such a check would then pass without any row.
    bool any() const { return rs && !rs->Eof(); }
    QString operator[](const char* column) const { return rs ? rs->Text(QString::fromLatin1(column)) : QString(); }
    // -999 stands for no recordset or no row, so a call that answered nothing is told apart from
    // an accepted one (0) and from a refusal (-1).
    int status() const { return rs && !rs->Eof() ? StatusRow::read(*rs).sqlstatus : -999; }
    QString msg() const { return rs && !rs->Eof() ? StatusRow::read(*rs).sqlmsg : QString(); }
    // Collects from the current row onwards, not from the first, and leaves the cursor at the end.
    // Duplicates and the server's row order are kept, so callers remove or sort them where they do
    // not matter.
    QStringList column(const char* name)
    {
        QStringList out;
        for (; rs && !rs->Eof(); rs->MoveNext())
            out << rs->Text(QString::fromLatin1(name));
        return out;
    }
    // Counts what is left from the current row and uses it up: a second call on the same object
    // gives 0.
    int rows()
    {
        int n = 0;
        for (; rs && !rs->Eof(); rs->MoveNext())
            ++n;
        return n;
    }
};

// create_stocktake2 for DEMO with the item, warehouse, zone and location pattern given
// as literals (NULL or N'...').
QString stocktake(const QString& item, const QString& location = QStringLiteral("NULL"),
                  const QString& ref = QStringLiteral("NULL"), const QString& blind = QStringLiteral("N'N'"))
{
    // The reference comes before the item in the procedure's arguments but after it in this
    // function's parameters. With only an item given, the call reads N'DEMO', NULL, N'ITEM001' and
    // so on, with NULL as the location pattern and N'N' for a count that is not blind.
    return QStringLiteral("create_stocktake2 N'DEMO', %1, %2, NULL, NULL, NULL, NULL, N'WH01', NULL, %3, N'ADMIN', "
                          "NULL, %4")
        .arg(ref, item, location, blind);
}

// One count line saved: existing (record number) or new (NULL) at a location.
QString countLine(const QString& ref, const QString& rec, const QString& location, const QString& qty,
                  const QString& item = QStringLiteral("NULL"), const QString& pallet = QStringLiteral("NULL"))
{
    // Only the reference is quoted here; the other values must arrive as complete literals. That
    // lets a test pass 470 as a number, NULL for a new line's record number, or N'many' as a
    // quantity to be refused. The pallet is put in before the item, the reverse of the parameter
    // order.
    return QStringLiteral("update_stock_count N'%1', %2, N'STOCKTAKE', N'WH01', %3, NULL, %4, N'DEMO', %5, NULL, "
                          "NULL, %6, NULL, N'A', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, N'ADMIN', NULL")
        .arg(ref, rec, location, pallet, item, qty);
}

// Adds two shortcuts to the server fixture: the stock figure of an item, and the opening of a
// count that has to succeed.
class CountServerTest : public testsupport::ServerTest {
protected:
    // Asks the server afresh each time, so the same call before and after a posting shows its
    // effect. The figure is compared as text.
    QString qoh(const QString& item)
    {
        return Answer(QStringLiteral("exec compute_item_stock2 N'DEMO', N'%1'").arg(item))["qoh"];
    }
    // Opens a count with any of the create procedures and hands back its reference. A refusal is
    // reported with the server's message but does not stop the test, since a fatal gtest assertion
    // cannot be used in a function that returns a value; the later checks then run on the
    // reference as it came.
    QString open(const QString& call)
    {
        Answer opened(call);
        EXPECT_EQ(opened.status(), 0) << opened.msg().toStdString();
        return opened["stocktake_ref"];
    }
};

// Follows one count from WAITING through POSTED to REVERSED. The steps build on each other: the
// counts saved first decide the two variances, and the reversal has to bring back exactly the
// stock that was there before the posting.
TEST_P(CountServerTest, AStocktakeIsCountedPostedAndReversed)
{
    const QString ref = open(stocktake("N'ITEM001'"));
    EXPECT_EQ(ref, "ST00000003") << "the series passes over the demo's references";
    Answer master("stocktake_master_get N'DEMO', N'" + ref + "'");
    EXPECT_EQ(master["count_type"], "STOCKTAKE");
    EXPECT_EQ(master["Status"], "WAITING");
    EXPECT_EQ(master["item_no"], "ITEM001");
    EXPECT_EQ(master["Warehouse"], "WH01");

    // The list has to hold this reference alone, so none of the demo's own stocktakes may be
    // waiting.
    EXPECT_EQ(Answer("stocktake_ref_get N'DEMO', N'WAITING'").column("stocktake_ref"), QStringList{ref});
    EXPECT_EQ(Answer("stock_count_whse_location_get N'STOCK_COUNT_AISLE', N'DEMO', N'" + ref + "', N'WH01', NULL, N'N'")
                  .column("Aisle"),
              (QStringList{"A01", "P01"}));
    EXPECT_EQ(Answer("stock_count_whse_location_get N'STOCK_COUNT_LOC', N'DEMO', N'" + ref + "', N'WH01', N'A01', N'N'")
                  .column("Location"),
              QStringList{"A-01-01-1"});

    Answer lines("get_stock_count N'DEMO', N'" + ref + "', N'WH01', N'A-01-01-1', N'N'");
    ASSERT_TRUE(lines.any());
    EXPECT_EQ(lines["system_qty"], "480");
    EXPECT_EQ(lines["count_qty"], "");
    // Kept as text because it goes straight into the later calls as an unquoted number.
    const QString rec = lines["Rec_Num"];
    EXPECT_EQ(lines.rs->FieldName(lines.rs->FieldCount() - 1), "Rec_Num") << "the record number comes last";
    // The count entry shows and sends the pallet as the user sees it; it is kept stored.
    const QString storedPallet = installation_->scalar("SELECT pallet FROM stock_count_line WHERE stocktake_ref = ?1"
                                                       " AND rec_num = ?2", {ref, rec}).toString();
    ASSERT_FALSE(storedPallet.isEmpty());
    // The screen form is the stored pallet without its one-character suffix: P00000001 is shown
    // for P000000010.
    EXPECT_EQ(lines["Pallet"] + "0", storedPallet);

    // Counted short, recounted; a line found at the pick face; a line saved under a
    // location that is not its own is refused.
    EXPECT_EQ(Answer(countLine(ref, rec, "N'A-01-01-1'", "470")).status(), 0);
    // A recount replaces the earlier figure and does not add to it: 470 and then 475 leave 475,
    // with the count number at 2.
    EXPECT_EQ(Answer(countLine(ref, rec, "N'A-01-01-1'", "475")).status(), 0);
    EXPECT_EQ(Answer(countLine(ref, rec, "N'P-01-01'", "1")).status(), -1);
    // NULL as the record number makes a new line, so the item has to be named. The pallet is sent
    // as the user types it, PNEW, and is stored with the suffix as PNEW0.
    EXPECT_EQ(Answer(countLine(ref, "NULL", "N'P-01-02'", "12", "N'ITEM001'", "N'PNEW'")).status(), 0);
    EXPECT_EQ(installation_->scalar("SELECT pallet FROM stock_count_line WHERE stocktake_ref = ?1 AND new_line = 'Y'", {ref})
                  .toString(),
              "PNEW0");
    EXPECT_EQ(Answer(countLine(ref, "NULL", "N'NOWHERE'", "12", "N'ITEM001'")).status(), -1);
    // The two refusals here and the one for the wrong location must leave no trace; the line read
    // back next still has 475 and count number 2.
    EXPECT_EQ(Answer(countLine(ref, rec, "N'A-01-01-1'", "N'many'")).status(), -1);

    // The record number given last decides which line comes back: the location passed is P-01-01,
    // yet the answer is the line counted at A-01-01-1. Its variance is counted less system
    // quantity, 475 - 480 = -5.
    Answer one("get_stock_count N'DEMO', N'" + ref + "', N'WH01', N'P-01-01', N'N', " + rec);
    EXPECT_EQ(one["count_qty"], "475");
    EXPECT_EQ(one["variance"], "-5");
    EXPECT_EQ(one["count_no"], "2");
    // With the last flag at Y only counted lines are listed, with N the uncounted ones too, as the
    // first reading of this location showed.
    EXPECT_EQ(Answer("get_stock_count N'DEMO', N'" + ref + "', N'WH01', N'A-01-01-1', N'Y'").rows(), 1);
    EXPECT_EQ(Answer("get_stock_count N'DEMO', N'" + ref + "', N'WH01', N'P-01-01', N'Y'").rows(), 0)
        << "the pick face's line was not counted";

    // 480 at A-01-01-1, 96 at the pick face and 24 picked make 600. The counts saved so far have
    // not touched the stock; only the posting does.
    EXPECT_EQ(qoh("ITEM001"), "600") << "24 of them picked for SO00000108 at the despatch bay, not counted";
    // The two variances are -5 on the counted line and +12 on the found one. The pick face's
    // uncounted line is not taken as a count of zero, which would have removed its 96.
    Answer posted("update_stock_variance N'DEMO', N'" + ref + "', N'ADMIN'");
    EXPECT_EQ(posted.status(), 0);
    EXPECT_EQ(posted["sqlmsg2"], "2 variances posted; 1 line not counted was left as it was.");
    EXPECT_EQ(qoh("ITEM001"), "607") << "480 - 5 + 96 uncounted + 24 picked + 12 found";
    // Shared by the posting and the reversal, which write movements of different types under the
    // same reference.
    const QByteArray movements = "SELECT COUNT(*) FROM stock_movement WHERE reference = ?1 AND movement_type = ?2";
    EXPECT_EQ(installation_->scalar(movements, {ref, "COUNT POSTING"}).toInt(), 2) << "the counted line and the found one";
    EXPECT_EQ(Answer("stocktake_master_get N'DEMO', N'" + ref + "'")["Status"], "POSTED");
    EXPECT_EQ(Answer(countLine(ref, rec, "N'A-01-01-1'", "1")).status(), -1) << "a posted count takes no counts";
    // A second posting would apply the -5 and the +12 again.
    EXPECT_EQ(Answer("update_stock_variance N'DEMO', N'" + ref + "', N'ADMIN'").status(), -1);

    // The user comes before the client here, unlike in the posting call above.
    Answer reversed("stocktake_posting_reverse N'ADMIN', N'DEMO', N'" + ref + "'");
    EXPECT_EQ(reversed.status(), 0);
    EXPECT_EQ(reversed["sqlmsg2"], "2 stock lines are back to the quantities before the posting.");
    EXPECT_EQ(qoh("ITEM001"), "600");
    EXPECT_EQ(installation_->scalar(movements, {ref, "COUNT REVERSAL"}).toInt(), 2);
    // The two rows left are A-01-01-1 and P-01-01; P-01-02 held only the 12 found.
    EXPECT_EQ(rowCount("frmPopupHelp_grid_get N'STKQRYLOC', N'DEMO', N'ITEM001', N'WH01'"), 2)
        << "the found line's stock is gone again";
    EXPECT_EQ(Answer("stocktake_posting_reverse N'ADMIN', N'DEMO', N'" + ref + "'").status(), -1);
    EXPECT_EQ(Answer("stocktake_master_get N'DEMO', N'" + ref + "'")["Status"], "REVERSED");
}

// The count opened first stays open through the whole table of refusals, because several of them
// depend on its reference, its item or its WAITING status.
TEST_P(CountServerTest, RefusalsKeepCountsApartAndStockWhole)
{
    const QString ref = open(stocktake("N'ITEM002'"));
    // A call that must answer -1, with the exact message the user would see.
    struct Case {
        QString call;
        QString message;
    };
    // Each case is meant to fail for one reason only. The reused reference, for example, is tried
    // with ITEM003, which is not being counted, so the message about stock already in a count
    // cannot come first.
    const Case cases[] = {
        {stocktake("N'ITEM002'"), "Stock of this selection is being counted in " + ref + "."},
        {stocktake("N'NOSUCH'"), "Item NOSUCH is not an item of client DEMO."},
        {stocktake("NULL", "N'Z%'"), "No stock of client DEMO matches the selection."},
        {stocktake("N'ITEM003'", "NULL", "N'" + ref + "'"), "Stock count reference " + ref + " exists already."},
        {"create_stocktake2 N'DEMO', NULL, NULL, NULL, N'HOUSEHOLD', NULL, NULL, N'WH01', NULL, NULL, N'ADMIN', NULL, N'N'",
         "No stock of client DEMO matches the selection."},
        {"create_stocktake2 N'DEMO', NULL, NULL, NULL, NULL, NULL, NULL, N'WH09', NULL, NULL, N'ADMIN', NULL, N'N'",
         "Warehouse WH09 is not a warehouse of client DEMO."},
        {"create_stocktake_random N'DEMO', N'99', N'ADMIN', N'N'",
         "Required item number for stock take cannot be greater than available item count"},
        {"create_stocktake_random N'DEMO', N'two', N'ADMIN', N'N'", "Items Selected must be a whole number of 1 or more."},
        {"cancel_stocktake N'ACME', N'" + ref + "', N'ADMIN'", "Stock count " + ref + " does not exist for client ACME."},
        {"cycle_count_cancel N'ITEM', N'DEMO', N'" + ref + "', N'ADMIN'", ref + " is not a cycle count."},
        {"stocktake_posting_reverse N'ADMIN', N'DEMO', N'" + ref + "'",
         "Stock count " + ref + " is WAITING: it cannot be reversed."},
    };
    // The cases run one after another on the same data, so a refusal that changed something would
    // upset those after it: the last one still expects the first count to be WAITING.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call.toStdString());
        Answer a(c.call);
        EXPECT_EQ(a.status(), -1);
        EXPECT_EQ(a.msg(), c.message);
    }
    EXPECT_EQ(rowCount("stocktake_ref_get N'DEMO', N'WAITING'"), 1) << "no refusal left a count behind";
    EXPECT_EQ(installation_->scalar("SELECT last_issued FROM last_number_counter WHERE doc_type = 'STOCKTAKE'").toString(),
              ref)
        << "no refusal drew a number";

    // A random stocktake of two items, counted blind: its lines answer no quantities.
    EXPECT_EQ(Answer("stocktake_blind_count_update N'ADMIN', N'DEMO', N'" + ref + "', N'Y'").status(), 0);
    // The blind flag was set on a count already open, so it has to act when lines are read and not
    // only when the count is created.
    Answer blind("get_stock_count N'DEMO', N'" + ref + "', N'WH01', N'A-01-02-1', N'N'");
    ASSERT_TRUE(blind.any());
    EXPECT_EQ(blind["system_qty"], "");
    // Each count in this test is ended before the next is opened, since a selection whose stock is
    // already being counted is refused.
    EXPECT_EQ(Answer("cancel_stocktake N'DEMO', N'" + ref + "', N'ADMIN'").status(), 0);
    const QString random = open("create_stocktake_random N'DEMO', N'2', N'ADMIN', N'Y'");
    QStringList items = Answer("rpt_stock_count N'DEMO', N'" + random + "', N'SHEET'").column("item_no");
    // An item can have several lines on the sheet, so the two items drawn are counted by distinct
    // number.
    items.removeDuplicates();
    EXPECT_EQ(items.size(), 2);
    EXPECT_EQ(Answer("rpt_stock_count N'DEMO', N'" + random + "', N'SHEET'")["system_qty"], "")
        << "a blind count's sheet leaves the quantities out";
    EXPECT_EQ(Answer("stock_count_close_no_post N'DEMO', N'" + random + "', N'ADMIN'").status(), 0);

    // A stocktake by category counts the stock of that category's products only.
    const QString apparel = open("create_stocktake2 N'DEMO', NULL, NULL, NULL, N'APPAREL', NULL, NULL, N'WH01', NULL, "
                                 "NULL, N'ADMIN', NULL, N'N'");
    QStringList garments = Answer("rpt_stock_count N'DEMO', N'" + apparel + "', N'SHEET'").column("item_no");
    garments.removeDuplicates();
    // Sorted so that the check does not depend on the order of the sheet.
    garments.sort();
    EXPECT_EQ(garments, (QStringList{"JACKET-01", "TSHIRT-01"})) << "the two apparel items in stock";
    EXPECT_EQ(Answer("cancel_stocktake N'DEMO', N'" + apparel + "', N'ADMIN'").status(), 0);

    // Stock that moves after a posting keeps the reversal from leaving it below zero.
    const QString counted = open(stocktake("N'ITEM004'"));
    const QString rec = Answer("get_stock_count N'DEMO', N'" + counted + "', N'WH01', N'B-01-01-1', N'N'")["Rec_Num"];
    EXPECT_EQ(Answer(countLine(counted, rec, "N'B-01-01-1'", "650")).status(), 0);
    EXPECT_EQ(Answer("update_stock_variance N'DEMO', N'" + counted + "', N'ADMIN'").status(), 0);
    // The stock is changed behind the procedures' backs to stand for goods that left after the
    // posting. The comparison figure is read after this change, so it shows that the refused
    // reversal altered nothing, not even in part.
    ASSERT_TRUE(installation_->exec("UPDATE stock SET qty = 20 WHERE client = 'DEMO' AND location = 'B-01-01-1'"));
    const QString before = qoh("ITEM004");
    Answer refused("stocktake_posting_reverse N'ADMIN', N'DEMO', N'" + counted + "'");
    EXPECT_EQ(refused.status(), -1);
    EXPECT_EQ(qoh("ITEM004"), before);
}

// A count open for a client is the client's open activity, which the receipt screen asks
// about before it takes goods in; every way a count ends clears it.
TEST_P(CountServerTest, ACountIsTheClientsOpenActivityUntilItEnds)
{
    // Gives the number of open activities of one kind for a client, as text. The user again comes
    // first in the call.
    auto running = [](const char* client, const char* activity) {
        return Answer(QStringLiteral("client_stock_status_count N'ADMIN', N'%1', N'%2'")
                          .arg(QString::fromLatin1(client), QString::fromLatin1(activity)))["iCount"];
    };
    EXPECT_EQ(running("DEMO", "STOCKTAKE"), "0") << "the demo's year-end stocktake is closed";
    struct End {
        const char* name;
        const char* call; // %1 the count's reference
    };
    // Every pass opens a count of the same item, which works only because the pass before has
    // ended its own. In the posted pass no line has been counted, so the posting has no variance
    // to apply, yet it must succeed and close the activity.
    for (const End& end : {End{"cancelled", "cancel_stocktake N'DEMO', N'%1', N'ADMIN'"},
                           End{"closed", "stock_count_close_no_post N'DEMO', N'%1', N'ADMIN'"},
                           End{"posted", "update_stock_variance N'DEMO', N'%1', N'ADMIN'"}}) {
        SCOPED_TRACE(end.name);
        const QString ref = open(stocktake("N'ITEM001'"));
        EXPECT_EQ(running("DEMO", "STOCKTAKE"), "1");
        EXPECT_EQ(running("ACME", "STOCKTAKE"), "0") << "another client's goods still come in";
        EXPECT_EQ(Answer(QString::fromLatin1(end.call).arg(ref)).status(), 0);
        EXPECT_EQ(running("DEMO", "STOCKTAKE"), "0");
    }

    // A cycle count is an activity of its own kind; one over every client's stock counts
    // for each client.
    Answer locations("cycle_count_location_initiate N'All Clients', N'WH01', N'ADMIN', N'N'");
    // Fatal, because the reference in this answer is needed for the cancellation below.
    ASSERT_EQ(locations.status(), 0) << locations.msg().toStdString();
    EXPECT_EQ(running("DEMO", "STOCKTAKE"), "0");
    EXPECT_EQ(running("ACME", "CYCLECOUNT"), "1");
    // Opened for all clients but cancelled in ACME's name, with the kind LOCATION that matches how
    // it was started.
    EXPECT_EQ(Answer("cycle_count_cancel N'LOCATION', N'ACME', N'" + locations["count_ref"] + "', N'ADMIN'").status(),
              0);
    EXPECT_EQ(running("ACME", "CYCLECOUNT"), "0");
}

TEST_P(CountServerTest, CycleCountsFollowThePlanAndTheCalendar)
{
    // Year and month come from the program's clock, so the calendar has to cover whatever year
    // that gives.
    const QDate today = platform::today();
    const QString year = QString::number(today.year());
    // One row for each month when no month is named.
    EXPECT_EQ(Answer("calendar_workday_get N'" + year + "'").rows(), 12);
    const QString days = Answer("calendar_workday_get N'" + year + "', N'" + QLocale(QLocale::English).monthName(today.month()) + "'")["work_day"];
    EXPECT_FALSE(days.isEmpty());
    // In March the two calls send March and März and must find the same row. In months spelt alike
    // in both languages, such as April or August, the calls are identical.
    EXPECT_EQ(Answer("calendar_workday_get N'" + year + "', N'" + QLocale(QLocale::German).monthName(today.month()) + "'")["work_day"], days)
        << "a month named in another language";

    // The demo client's items, the knocked-down model and its four parts, the item
    // enquiry's jacket and the bonded spirits among them.
    EXPECT_EQ(Answer("client_customer_item_count_get N'DEMO', NULL")["item_count"], "15");
    Answer planned("cycle_count_item_select N'DEMO', NULL, 7, N'ADMIN'");
    EXPECT_EQ(planned.status(), 0);
    // 15 items do not divide evenly over 7 days: two a day make 14, so at least one day takes
    // three or more.
    EXPECT_TRUE(planned.msg().startsWith(QLatin1String("Cycle count planned: 15 items over 7 work days"))) << planned.msg().toStdString();
    const QStringList dates = Answer("count_date_get N'DEMO', NULL").column("count_date");
    EXPECT_EQ(dates.size(), 7);
    // A plan needs at least one day. The refusal comes after the good plan and before the item
    // count is started.
    EXPECT_EQ(Answer("cycle_count_item_select N'DEMO', NULL, 0, N'ADMIN'").status(), -1);

    Answer items("cycle_count_item_initiate N'DEMO', N'WH01', N'ADMIN', N'N'");
    ASSERT_EQ(items.status(), 0) << items.msg().toStdString();
    const QString ref = items["count_ref"];
    EXPECT_TRUE(ref.startsWith(QLatin1String("CC")));
    Answer detail("cycle_count_detail_get N'DEMO', N'" + ref + "'");
    EXPECT_EQ(detail["count_type"], "ITEM");
    EXPECT_EQ(detail["Status"], "WAITING");
    EXPECT_FALSE(detail["item_no"].isEmpty());
    // The kind has to match the count. The wrong one is tried first, while the count is still
    // open, so that the refusal can only come from the kind.
    EXPECT_EQ(Answer("cycle_count_cancel N'LOCATION', N'DEMO', N'" + ref + "', N'ADMIN'").status(), -1);
    EXPECT_EQ(Answer("cycle_count_cancel N'ITEM', N'DEMO', N'" + ref + "', N'ADMIN'").status(), 0);

    Answer locations("cycle_count_location_initiate N'All Clients', N'WH01', N'ADMIN', N'N'");
    ASSERT_EQ(locations.status(), 0) << locations.msg().toStdString();
    // The count was started for all clients under a single reference, and ACME can read its detail
    // with it.
    Answer byLocation("cycle_count_detail_get N'ACME', N'" + locations["count_ref"] + "'");
    EXPECT_EQ(byLocation["count_type"], "LOCATION");
    EXPECT_EQ(byLocation["Warehouse"], "WH01");
    EXPECT_FALSE(byLocation["Location"].isEmpty());
    EXPECT_EQ(Answer("cycle_count_location_initiate N'DEMO', NULL, N'ADMIN', N'N'").status(), -1);
    EXPECT_EQ(rowCount("cycle_count_detail_get N'DEMO', N'ST00000001'"), 0) << "a stocktake has no cycle detail";
}

TEST_P(CountServerTest, PickerListsAndTheSalesOrderLine)
{
    // Pallets shown without their stored suffix, in column 17.
    Answer pallets("frmPopupHelp_grid_get N'STKQRYPLT', N'DEMO', N'ITEM001', N'WH01'");
    ASSERT_TRUE(pallets.any());
    // Fields are numbered from 0 and read here by position, so a column added or moved before this
    // one in the procedure's answer breaks whoever reads it that way.
    EXPECT_EQ(pallets.rs->Fields(17).toString(), "P00000001");
    EXPECT_EQ(pallets.rs->Fields(1).toString(), "480");
    Answer locations("frmPopupHelp_grid_get N'STKQRYLOC', N'DEMO', N'ITEM001', NULL");
    // NULL as the warehouse is accepted. The 24 picked pieces at the despatch bay are not offered
    // as a location.
    EXPECT_EQ(locations.column("Location"), (QStringList{"A-01-01-1", "P-01-01"}));
    Answer attributes("get_attribute_qty N'STKQRY1', N'DEMO', N'ITEM001', N'LOT2601', NULL, NULL, NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, N'CUST01', NULL, N'Y', N'WH01'");
    ASSERT_TRUE(attributes.any());
    // In this mode position 17 holds the item number, where the pallet list has the pallet.
    EXPECT_EQ(attributes.rs->Fields(17).toString(), "ITEM001");
    Answer figures("exec compute_item_stock2 N'DEMO', N'ITEM001'");
    // Position 1 must equal what is available less what is reserved, worked out from the stock
    // figures at run time and not written down as a number.
    EXPECT_EQ(attributes.rs->Fields(1).toDouble(),
              figures.rs->Fields(QStringLiteral("qty_avail")).toDouble()
                  - figures.rs->Fields(QStringLiteral("qty_reserved")).toDouble());

    // The size-colour matrix: one column per size code, named by it, after five fields.
    Answer matrix("item_size_color_stock_get N'DEMO', N'TSHIRT-01', NULL");
    ASSERT_TRUE(matrix.any());
    // Positions 0 to 4 are the fixed fields and the sizes start at 5, so S at 5 and XL at 8 make
    // four size columns. Their names are data and change with the item.
    EXPECT_EQ(matrix.rs->FieldName(5), "S");
    EXPECT_EQ(matrix.rs->FieldName(8), "XL");
    EXPECT_EQ(matrix["Item_Color"], "BLUE");
    EXPECT_EQ(matrix["M"], "50");
    // An item without sizes and colours gives no rows.
    EXPECT_FALSE(Answer("item_size_color_stock_get N'DEMO', N'ITEM001', NULL").any());

    // The picker's 31 values in PALLET mode, then the sales-order screen's 42.
    const QString picker = "upd_SO_line N'DEMO', N'CUST01', N'SO00000001', NULL, NULL, N'ITEM001', NULL, NULL, NULL, "
                           "%1, NULL, NULL, NULL, N'LOT2601', NULL, NULL, NULL, NULL, N'A', NULL, {d '2027-06-30'}, "
                           "NULL, N'WAITING', N'ADMIN', N'Y', NULL, NULL, %2, NULL, NULL, NULL";
    // The first marker takes the quantity and the second the pallet, here in its stored form with
    // the suffix. No line number is sent, so the server adds a line and answers its number.
    Answer first(picker.arg("100", "N'P000000010'"));
    EXPECT_EQ(first.status(), 0) << first.msg().toStdString();
    EXPECT_EQ(first["line_no"], "1");
    EXPECT_EQ(Answer(picker.arg("5", "N'0'"))["line_no"], "2") << "the suffix alone is no pallet";
    EXPECT_EQ(Answer("exec compute_item_stock2 N'DEMO', N'ITEM001'")["qty_sales"], "114")
        << "100 + 5 on SO00000001, and 9 on the two demo orders waiting to be merged";
    struct Case {
        QString call;
        QString message;
    };
    // Each case starts from the accepted call and spoils one value. arg() returns a new string, so
    // replace() changes that copy and leaves the template as it was. The pallet is sent as
    // P000000030, but the message names it as the user knows it, P00000003.
    const Case refused[] = {
        {picker.arg("0", "NULL"), "The quantity of item ITEM001 must be above 0."},
        {picker.arg("5", "N'P000000030'"), "Pallet P00000003 holds no stock of item ITEM001."},
        {picker.arg("5", "NULL").replace("SO00000001", "SO99"), "Sales order SO99 does not exist for client DEMO."},
        {picker.arg("5", "NULL").replace("N'CUST01'", "N'CUST02'"), "Sales order SO00000001 is for customer CUST01, not CUST02."},
        {picker.arg("5", "NULL").replace("{d '2027-06-30'}", "N'someday'"), "The expiry date is not a valid date."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.call.toStdString());
        Answer a(c.call);
        EXPECT_EQ(a.status(), -1);
        EXPECT_EQ(a.msg(), c.message);
    }
    Answer full("upd_SO_line N'DEMO', N'CUST01', N'SO00000001', N'REF', 2, N'ITEM001', N'CTN', 1, N'EA', 4, N'MYR', "
                "4.5, NULL, NULL, NULL, NULL, NULL, NULL, N'A', NULL, NULL, NULL, N'WAITING', N'ADMIN', N'Y', "
                "N'P-01-01', NULL, N'0', NULL, NULL, NULL, N'u1', N'u2', NULL, NULL, NULL, N'u6', 0, 0, N'rush', "
                "N'MY', NULL");
    EXPECT_EQ(full.status(), 0) << full.msg().toStdString();
    EXPECT_EQ(full["line_no"], "2") << "line 2 amended";
    EXPECT_EQ(Answer("exec compute_item_stock2 N'DEMO', N'ITEM001'")["qty_sales"], "137")
        << "100 + one carton of 24 + 4, and the 9 waiting to be merged";
}

// The tests above are parameterised and run only once their suite is instantiated, so a new TEST_P
// of this class is covered by this line as well.
TORVEKA_ON_BOTH_ENGINES(CountServerTest);

} // namespace
