// The server side of the tools screen's stock corrections, walk order and product tools,
// on the demo installation: what each leaves in stock, its history and the product
// master, and what each refuses.

#include "platform/Clock.h"
#include "platform/Database.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Drives server calls written as text over a client connection and reads their effect back with
// plain SQL on the same installation. A test usually plants rows with sql(), makes its calls
// through status() and compares tables through scalar(). A call answers with a row whose sqlstatus
// is 0 when done and -1 when refused; some answer 1 when nothing is left to do, and
// product_master_status_update raises an error for a refusal, which raised() catches. Steps within
// a test build on the rows left by earlier ones, so their order matters.
class StockToolServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        testsupport::ServerTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here; otherwise the next line would go on with an installation that was not
        // set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        db = installation_->open();
        ASSERT_TRUE(db);
    }

    // A failed call marks the test failed with its text and error but does not stop it. The result
    // is then null, so callers test the pointer before reading from it.
    std::unique_ptr<platform::Recordset> run(const QString& text)
    {
        platform::DbError error;
        auto rs = db->OpenRecordset(text, &error);
        EXPECT_TRUE(rs) << text.toStdString() << ": " << error.description.toStdString();
        return rs;
    }
    int status(const QString& text)
    {
        // A failed call or an answer without rows gives -9999, which no test expects, so it cannot
        // pass for a real 0, 1 or -1.
        auto rs = run(text);
        return rs && rs->RecordCount() > 0 ? rs->Fields(QStringLiteral("sqlstatus")).toInt() : -9999;
    }
    // The error a call raises instead of answering.
    QString raised(const QString& text)
    {
        platform::DbError error;
        // An answer where an error was due fails the test here. The description is returned so
        // that the caller can check there is something to show the user.
        EXPECT_FALSE(db->OpenRecordset(text, &error)) << text.toStdString();
        return error.description;
    }
    QVariant scalar(const QByteArray& sql) { return installation_->scalar(sql); }
    // The assertion returns from this helper only: after a failed statement the test is marked
    // failed but its following lines still run.
    void sql(const QByteArray& statement) { ASSERT_TRUE(installation_->exec(statement)) << statement.constData(); }

    std::unique_ptr<platform::Connection> db;
};

// Booked quantities come back to what the open tasks hold at each place, spread over the
// place's lines no further than each holds; a line no task holds is booked nothing.
TEST_P(StockToolServerTest, BookedQuantitiesFollowTheOpenTasks)
{
    // A line booked for nothing, and every booked line booked too much.
    sql("UPDATE stock SET qty_reserved = qty WHERE stock_id = (SELECT MIN(stock_id) FROM stock s WHERE NOT EXISTS"
        " (SELECT 1 FROM wo_task t WHERE t.status = 'OPEN' AND t.client = s.client AND t.item_no = s.item"
        " AND t.warehouse_from = s.warehouse))");
    // Comes second on purpose: the line just booked for its full quantity is raised too. A line of
    // 30 that no task holds ends at 31, while lines booked at 0 stay out of it.
    sql("UPDATE stock SET qty_reserved = qty_reserved + 1 WHERE qty_reserved > 0");
    // Counts the places whose booked total differs from the smaller of what open tasks take and
    // what the place holds. With 10 held, tasks for 12 allow 10 and tasks for 4 allow 4. IS NOT
    // DISTINCT FROM lets a stock line without pallet or location match a task without one, which =
    // would not. The small tolerance absorbs fractions in the sums.
    const QByteArray wrong =
        "SELECT count(*) FROM (SELECT s.client, s.item, s.warehouse, s.location, s.pallet, SUM(s.qty) AS held,"
        " SUM(s.qty_reserved) AS booked, COALESCE((SELECT SUM(t.loose_qty) FROM wo_task t WHERE t.status = 'OPEN'"
        " AND t.client = s.client AND t.item_no = s.item AND t.warehouse_from = s.warehouse"
        " AND t.location_from IS NOT DISTINCT FROM s.location AND t.pallet_from IS NOT DISTINCT FROM s.pallet), 0)"
        " AS tasks FROM stock s GROUP BY s.client, s.item, s.warehouse, s.location, s.pallet) g"
        " WHERE abs(g.booked - CASE WHEN g.tasks < g.held THEN g.tasks ELSE g.held END) > 0.0001";
    // Proves the damage shows in the query; without it the zero expected after the correction
    // could mean that nothing had been wrong.
    ASSERT_GT(scalar(wrong).toInt(), 0);
    EXPECT_EQ(status(QStringLiteral("synchronise_pallet_location_booked_qty N'ADMIN'")), 0);
    EXPECT_EQ(scalar(wrong).toInt(), 0);
    // Only the presence of movements is checked, as their number depends on the demo data.
    EXPECT_GT(scalar("SELECT count(*) FROM stock_movement WHERE movement_type = 'BOOKED QTY CORRECTION'"
                     " AND maker = 'ADMIN'")
                  .toInt(),
              0);
    // Run again, nothing is left to correct.
    auto rs = run(QStringLiteral("synchronise_pallet_location_booked_qty N'ADMIN'"));
    ASSERT_TRUE(rs);
    // The colon and space belong to the match: ": 10 stock line(s)" does not contain ": 0 stock
    // line(s)", while a search for the bare "0 stock line(s)" would accept it.
    EXPECT_TRUE(rs->Text(QStringLiteral("sqlmsg")).contains(QStringLiteral(": 0 stock line(s)")));
}

TEST_P(StockToolServerTest, OpeningBalanceOncePerItemAndNeverForAllClients)
{
    // Counts over every client, so a balance written for the wrong one would show in the
    // comparisons below as well.
    const QByteArray opening = "SELECT count(*) FROM stock_movement WHERE movement_type = 'OPENING BALANCE'";
    // The demo's ledger opens with a balance for each item it holds.
    const int items = scalar("SELECT count(DISTINCT item) FROM stock WHERE client = 'DEMO'").toInt();
    ASSERT_GT(items, 0);
    // The starting state the later counts rest on: since DEMO's stocked items have their balances
    // already, a run for DEMO should add one only for an item planted afterwards.
    EXPECT_EQ(scalar("SELECT count(DISTINCT item) FROM stock_movement WHERE movement_type = 'OPENING BALANCE'"
                     " AND client = 'DEMO'")
                  .toInt(),
              items);
    const int before = scalar(opening).toInt();
    // A missing client is refused rather than read as all clients, and the total on the next line
    // shows that no balance was written before the refusal.
    EXPECT_EQ(status(QStringLiteral("open_balance_check NULL,  N'ADMIN',  N'Y'")), -1);
    EXPECT_EQ(scalar(opening).toInt(), before);

    // Goods that came before the ledger (a line put straight into the table) get theirs.
    const QString item = scalar("SELECT MIN(item) FROM product WHERE client = 'DEMO'"
                                " AND item NOT IN (SELECT item FROM stock WHERE client = 'DEMO')")
                             .toString();
    // MIN over no rows gives null, which would end up as an empty item code in the insert below;
    // the test stops here instead.
    ASSERT_FALSE(item.isEmpty());
    // Writing to the table directly leaves no movement behind, which is just the state the check
    // has to repair.
    sql("INSERT INTO stock (client, item, warehouse, location, pallet, qty, grade, uom) VALUES ('DEMO', '"
        + item.toUtf8() + "', 'WH01', 'B-02-04-1', 'P000000880', 30, 'A', 'EA')");
    EXPECT_EQ(status(QStringLiteral("open_balance_check N'DEMO',  N'ADMIN',  N'Y'")), 0);
    // One more and no more: the new item gets its balance and the items that had one are passed
    // over.
    EXPECT_EQ(scalar(opening).toInt(), before + 1);
    // The balance takes the quantity standing in stock, here the 30 of the planted line.
    EXPECT_EQ(scalar("SELECT qty_after FROM stock_movement WHERE movement_type = 'OPENING BALANCE'"
                     " AND client = 'DEMO' AND item = '"
                     + item.toUtf8() + "'")
                  .toDouble(),
              30);
    // A repeat with nothing to add still answers 0, unlike the owner removal, which answers 1; the
    // count tells the two runs apart, not the status.
    EXPECT_EQ(status(QStringLiteral("open_balance_check N'DEMO',  N'ADMIN',  N'Y'")), 0);
    EXPECT_EQ(scalar(opening).toInt(), before + 1) << "a second run adds none";
}

// Gives one item's stock lines and a product_owner row to a made-up customer, tries the removal
// without client and without owner, then runs it properly and once more.
TEST_P(StockToolServerTest, OwnerRemovalClearsTheCustomersStockAndItsOwnerRows)
{
    const QString item = scalar("SELECT MIN(item) FROM stock WHERE client = 'DEMO'").toString();
    sql("UPDATE stock SET owner = 'OWNX' WHERE client = 'DEMO' AND item = '" + item.toUtf8() + "'");
    sql("INSERT INTO product_owner (client, item, customer) VALUES ('DEMO', '" + item.toUtf8() + "', 'OWNX')");
    // Taken before the removal, which wipes the owner these lines are found by. It serves twice:
    // as proof that the refused calls changed nothing, and as the number of movements expected
    // afterwards.
    const int lines = scalar("SELECT count(*) FROM stock WHERE owner = 'OWNX'").toInt();
    EXPECT_EQ(status(QStringLiteral("delete_stock_ownership NULL,  N'OWNX',  N'ADMIN'")), -1);
    EXPECT_EQ(status(QStringLiteral("delete_stock_ownership N'DEMO', NULL,  N'ADMIN'")), -1);
    EXPECT_EQ(scalar("SELECT count(*) FROM stock WHERE owner = 'OWNX'").toInt(), lines);
    EXPECT_EQ(status(QStringLiteral("delete_stock_ownership N'DEMO',  N'OWNX',  N'ADMIN'")), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM stock WHERE owner = 'OWNX'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM product_owner WHERE customer = 'OWNX'").toInt(), 0);
    // One movement for each stock line that lost its owner; the deleted product_owner row adds
    // none of this type.
    EXPECT_EQ(scalar("SELECT count(*) FROM stock_movement WHERE movement_type = 'OWNER REMOVAL'").toInt(), lines);
    EXPECT_EQ(status(QStringLiteral("delete_stock_ownership N'DEMO',  N'OWNX',  N'ADMIN'")), 1) << "nothing owned";
}

// Two aisles of two bays, two levels and one slot; the walk order read back by location.
TEST_P(StockToolServerTest, WalkOrderByPriorityAndAisleDirection)
{
    // Makes 2 x 2 x 2 = 8 locations named aisle-bay-level, such as 02-01-2. Each place marker
    // occurs twice in the text, and arg() fills both, so the name and the separate columns agree.
    for (const char* aisle : {"01", "02"})
        for (const char* bay : {"01", "02"})
            for (const char* level : {"1", "2"})
                sql(QStringLiteral("INSERT INTO location (warehouse, location, zone, aisle, bay, level, slot)"
                                   " VALUES ('WKT', '%1-%2-%3', 'A', '%1', '%2', '%3', '01')")
                        .arg(QLatin1String(aisle), QLatin1String(bay), QLatin1String(level))
                        .toUtf8());
    // The locations by their walk order.
    const auto order = [&] {
        // The map sorts by its key, the walk number followed by the location. The location in the
        // key keeps two places with the same number from overwriting each other, so a duplicate
        // number still leaves eight names in the result.
        QMap<QString, QString> bySeq;
        for (const char* aisle : {"01", "02"})
            for (const char* bay : {"01", "02"})
                for (const char* level : {"1", "2"}) {
                    const QString location = QStringLiteral("%1-%2-%3").arg(QLatin1String(aisle), QLatin1String(bay),
                                                                            QLatin1String(level));
                    bySeq.insert(scalar("SELECT walk_seq FROM location WHERE warehouse = 'WKT' AND location = '"
                                        + location.toUtf8() + "'")
                                         .toString()
                                     + location,
                                 location);
                }
        return QStringList(bySeq.values()).join(u' ');
    };
    // The marker takes the priority. Aisle and direction are optional and are appended after the
    // filled text where a case needs them.
    const QString call = QStringLiteral("walkorder_resequence N'WKT',  N'%1',  N'ADMIN'");
    EXPECT_EQ(status(call.arg(QStringLiteral("BAY"))), 0);
    // Bay counts first, then level, then aisle: both aisles are visited at bay 01 level 1 before
    // level 2 of that bay begins.
    EXPECT_EQ(order(), QStringLiteral("01-01-1 02-01-1 01-01-2 02-01-2 01-02-1 02-02-1 01-02-2 02-02-2"));
    // Level by level, aisle 02 walked backwards.
    EXPECT_EQ(status(call.arg(QStringLiteral("LEVEL")) + QStringLiteral(",  N'01',  N'A'")), 0);
    // One call sets one aisle, so the order is read only after both. On level 1 aisle 01 runs
    // through bays 01, 02 and aisle 02 through 02, 01; level 2 repeats this.
    EXPECT_EQ(status(call.arg(QStringLiteral("LEVEL")) + QStringLiteral(",  N'02',  N'D'")), 0);
    EXPECT_EQ(order(), QStringLiteral("01-01-1 01-02-1 02-02-1 02-01-1 01-01-2 01-02-2 02-02-2 02-01-2"));
    EXPECT_EQ(status(call.arg(QStringLiteral("AISLE")) + QStringLiteral(",  N'01',  N'A'")), 0);
    // Aisle 02 was set to 'D' above, so it is given 'A' here; the expected order has its bays
    // rising again, after the whole of aisle 01.
    EXPECT_EQ(status(call.arg(QStringLiteral("AISLE")) + QStringLiteral(",  N'02',  N'A'")), 0);
    EXPECT_EQ(order(), QStringLiteral("01-01-1 01-01-2 01-02-1 01-02-2 02-01-1 02-01-2 02-02-1 02-02-2"));
    // The last of the eight places carries number 8. The padding to seven digits is what lets
    // order() sort the numbers as text; unpadded, 10 would come before 2.
    EXPECT_EQ(scalar("SELECT walk_seq FROM location WHERE warehouse = 'WKT' AND location = '02-02-2'").toString(),
              QStringLiteral("0000008"));

    const QString before = order();
    // Each row spoils one argument of an otherwise usable call, and its reason is printed if the
    // status is not -1.
    const struct {
        QString call;
        const char* why;
    } refused[] = {
        {call.arg(QStringLiteral("AISLE")) + QStringLiteral(",  N'09',  N'A'"), "no such aisle"},
        {call.arg(QStringLiteral("AISLE")) + QStringLiteral(",  N'01',  N'X'"), "no direction"},
        {call.arg(QStringLiteral("ROW")), "no priority"},
        {QStringLiteral("walkorder_resequence NULL,  N'BAY',  N'ADMIN'"), "no warehouse"},
        {QStringLiteral("walkorder_resequence N'NOWH',  N'BAY',  N'ADMIN'"), "no locations"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(status(r.call), -1) << r.why;
    // A single comparison after the loop covers the whole table: had one refused call renumbered
    // the warehouse before answering, the order would differ.
    EXPECT_EQ(order(), before);
}

// Follows one product through a new code, a status change and a price change, so the later steps
// look for it under REAL-1. OTHER-1 stands by in another group.
TEST_P(StockToolServerTest, SwapStatusAndPriceKeepToOneClientsProducts)
{
    // No dealer price is given, so it is null and can later show that an omitted percentage leaves
    // the field alone.
    sql("INSERT INTO product (client, item, description, unit_cost, unit_price, product_group)"
        " VALUES ('DEMO', 'TMP-1', 'Temporary', 10, 1, 'GRPX')");
    // Used twice: its code is the one already taken in the refused swap, and its price of 1 must
    // survive the change made for group GRPX.
    sql("INSERT INTO product (client, item, description, unit_cost, unit_price, dealer_price, product_group)"
        " VALUES ('DEMO', 'OTHER-1', 'Other group', 10, 1, 3, 'GRPY')");
    sql("INSERT INTO stock (client, item, warehouse, location, qty) VALUES ('DEMO', 'TMP-1', 'WH01', 'X', 5)");
    // The client marker stands without quotes, unlike the others, so that a bare NULL can be put
    // in as well as N'DEMO'.
    const QString swap = QStringLiteral("swap_item_code %1,  N'%2',  N'%3',  N'ADMIN'");
    const struct {
        QString call;
        const char* why;
    } refused[] = {
        {swap.arg(QStringLiteral("NULL"), QStringLiteral("TMP-1"), QStringLiteral("REAL-1")), "no client"},
        {swap.arg(QStringLiteral("N'DEMO'"), QStringLiteral("TMP-1"), QStringLiteral("OTHER-1")), "code taken"},
        {swap.arg(QStringLiteral("N'DEMO'"), QStringLiteral("TMP-1"), QStringLiteral("TMP-1")), "same code"},
        {swap.arg(QStringLiteral("N'DEMO'"), QStringLiteral("NOPE"), QStringLiteral("REAL-1")), "no such item"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(status(r.call), -1) << r.why;
    // Succeeds only if the refused swaps above left TMP-1 in place under its old code.
    EXPECT_EQ(status(swap.arg(QStringLiteral("N'DEMO'"), QStringLiteral("TMP-1"), QStringLiteral("REAL-1"))), 0);
    // The stock line follows the product to the new code; were it left behind, it would name an
    // item the product master no longer has.
    EXPECT_EQ(scalar("SELECT count(*) FROM stock WHERE client = 'DEMO' AND item = 'REAL-1'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM product WHERE client = 'DEMO' AND item = 'TMP-1'").toInt(), 0);

    // A refused status change is an error the screen's command shows; nothing changes.
    EXPECT_FALSE(raised(QStringLiteral("product_master_status_update NULL, 'INACTIVE', N'ADMIN'")).isEmpty());
    EXPECT_FALSE(raised(QStringLiteral("product_master_status_update N'DEMO', 'GONE', N'ADMIN'")).isEmpty());
    // Counts inactive products of the other clients before the change, so that the same count
    // afterwards shows the update kept to DEMO.
    const QByteArray othersInactive = "SELECT count(*) FROM product WHERE client <> 'DEMO' AND status = 'INACTIVE'";
    const int inactiveElsewhere = scalar(othersInactive).toInt();
    // No DEMO product is inactive yet, so what the check after the update finds is the work of
    // that call and not of the two refused ones.
    EXPECT_EQ(scalar("SELECT count(*) FROM product WHERE client = 'DEMO' AND status = 'INACTIVE'").toInt(), 0);
    EXPECT_EQ(status(QStringLiteral("product_master_status_update N'DEMO', 'INACTIVE', N'ADMIN'")), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM product WHERE client = 'DEMO' AND status <> 'INACTIVE'").toInt(), 0);
    EXPECT_EQ(scalar(othersInactive).toInt(), inactiveElsewhere);

    // 50 % on the landed cost for retail, dealer untouched, export 0 %: group GRPX only.
    EXPECT_EQ(status(QStringLiteral("update_product_price NULL,  N'GRPX',  N'LANDED', 50, NULL, 0,  N'ADMIN'")), -1);
    // With all three percentages null there is nothing to change, and the call is refused rather
    // than answered with 0.
    EXPECT_EQ(status(QStringLiteral("update_product_price N'DEMO',  N'GRPX',  N'LANDED', NULL, NULL, NULL,  N'ADMIN'")),
              -1);
    EXPECT_EQ(status(QStringLiteral("update_product_price N'DEMO',  N'GRPX',  N'LANDED', 50, NULL, 0,  N'ADMIN'")), 0);
    // The cost of 10 came along with the code swap: 10 plus 50 % is 15. The product was made
    // INACTIVE above, and the price change reaches it all the same.
    EXPECT_DOUBLE_EQ(scalar("SELECT unit_price FROM product WHERE item = 'REAL-1'").toDouble(), 15);
    // Zero is a real percentage, giving the bare cost of 10, whereas null means leave the price as
    // it is.
    EXPECT_DOUBLE_EQ(scalar("SELECT export_price FROM product WHERE item = 'REAL-1'").toDouble(), 10);
    EXPECT_TRUE(scalar("SELECT dealer_price FROM product WHERE item = 'REAL-1'").isNull());
    EXPECT_DOUBLE_EQ(scalar("SELECT unit_price FROM product WHERE item = 'OTHER-1'").toDouble(), 1);
}

// Two orders in one warehouse, one assigned and one closed, are listed, reassigned and released;
// the closed one must come through untouched.
TEST_P(StockToolServerTest, WorksOrderReassignedAndReleased)
{
    sql("INSERT INTO wo_stock_movement (wo_no, client, warehouse, task_type, status, operator)"
        " VALUES ('WOT001', 'DEMO', 'WHT', 'P', 'ASSIGNED', 'ADMIN')");
    sql("INSERT INTO wo_stock_movement (wo_no, client, warehouse, task_type, status, operator)"
        " VALUES ('WOT002', 'DEMO', 'WHT', 'P', 'CLOSED', 'ADMIN')");
    auto rs = run(QStringLiteral("get_current_wo NULL, NULL,  N'WHT'"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 1) << "a closed order is no current one";
    EXPECT_EQ(rs->Text(QStringLiteral("assigned_to")), QStringLiteral("ADMIN"));
    // Needs a second active user, as the cases below hand the order from ADMIN to somebody else;
    // the user is looked up because the demo data decides who exists.
    const QString other = scalar("SELECT MIN(user_id) FROM app_user WHERE status = 'ACTIVE' AND user_id <> 'ADMIN'")
                              .toString();
    ASSERT_FALSE(other.isEmpty());
    // The steps run in this order on the same rows. WOT001 cannot go to ADMIN while ADMIN holds
    // it, then it goes to the other user, is released, and a second release finds nobody on it and
    // answers 1.
    const struct {
        QString call;
        int status;
    } steps[] = {
        {QStringLiteral("reassign_wo  N'WOT001',  N'NOSUCHUSER',  N'ADMIN'"), -1},
        {QStringLiteral("reassign_wo  N'WOT001',  N'ADMIN',  N'ADMIN'"), -1},
        {QStringLiteral("reassign_wo  N'WOT002',  N'%1',  N'ADMIN'").arg(other), -1},
        {QStringLiteral("reassign_wo  N'WOT001',  N'%1',  N'ADMIN'").arg(other), 0},
        {QStringLiteral("release_wo_operator  N'WOT001',  N'ADMIN',  N'Y'"), 0},
        {QStringLiteral("release_wo_operator  N'WOT001',  N'ADMIN',  N'N'"), 1},
        {QStringLiteral("release_wo_operator  N'NOWO',  N'ADMIN',  N'N'"), -1},
    };
    for (const auto& step : steps)
        EXPECT_EQ(status(step.call), step.status) << step.call.toStdString();
    EXPECT_EQ(scalar("SELECT status FROM wo_stock_movement WHERE wo_no = 'WOT001'").toString(),
              QStringLiteral("UNASSIGNED"));
    // A null and an empty operator both read as an empty string here, so either counts as
    // released.
    EXPECT_EQ(scalar("SELECT operator FROM wo_stock_movement WHERE wo_no = 'WOT001'").toString(), QString());
    // The refused reassignment of the closed order must leave its operator in place.
    EXPECT_EQ(scalar("SELECT operator FROM wo_stock_movement WHERE wo_no = 'WOT002'").toString(),
              QStringLiteral("ADMIN"));
}

// A packing's dimensions change freely; what it holds only while no stock is counted in
// it. The lowest unit changes with its stock converted, each line leaving a movement.
TEST_P(StockToolServerTest, UnitCorrectionsKeepStockInStep)
{
    // The unit may exist already, in which case the insert does nothing instead of failing the
    // test.
    sql("INSERT INTO uom (uom) VALUES ('PCS') ON CONFLICT (uom) DO NOTHING");
    sql("INSERT INTO uom (uom) VALUES ('EAX') ON CONFLICT (uom) DO NOTHING");
    sql("INSERT INTO product (client, item, description, base_uom) VALUES ('DEMO', 'UOMT', 'Unit test', 'EAX')");
    sql("INSERT INTO product_uom (client, item, uom, qty_per_uom, level_no, pack_qty, unit_held)"
        " VALUES ('DEMO', 'UOMT', 'CTX', 12, 1, 12, 'EAX')");
    sql("INSERT INTO product_uom (client, item, uom, qty_per_uom, level_no, pack_qty, unit_held)"
        " VALUES ('DEMO', 'UOMT', 'EAX', 1, 2, 1, 'EAX')");
    sql("INSERT INTO stock (client, item, warehouse, location, qty, uom) VALUES ('DEMO', 'UOMT', 'WH01', 'U1', 7, 'EAX')");
    // The two stock lines differ in unit: 7 in the lowest unit and 2 in cartons of 12. The change
    // of the lowest unit treats them differently.
    sql("INSERT INTO stock (client, item, warehouse, location, qty, uom) VALUES ('DEMO', 'UOMT', 'WH01', 'U2', 2, 'CTX')");
    QStringList packings;
    for (auto rs = run(QStringLiteral("get_item_uom_dimension  N'DEMO',  N'UOMT'")); rs && !rs->Eof(); rs->MoveNext())
        packings << rs->Text(QStringLiteral("item_packing"));
    EXPECT_EQ(packings, (QStringList{"CTX", "EAX"})) << "the top level first";

    // The markers are the packing, the quantity it holds and the last figure before the user; the
    // rest is fixed, so a case differs from the accepted one in a single value.
    const QString dimension = QStringLiteral("update_item_uom_dimension  N'DEMO',  N'UOMT',  N'%1',  N'EAX', %2, 300,"
                                             " 200, 100, 0.006, %3,  N'ADMIN'");
    // Accepted although cartons are in stock, because the 12 passed is what the packing already
    // holds.
    EXPECT_EQ(status(dimension.arg(QStringLiteral("CTX"), QStringLiteral("12"), QStringLiteral("5"))), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT volume FROM product_uom WHERE item = 'UOMT' AND uom = 'CTX'").toDouble(), 0.006);
    EXPECT_EQ(status(dimension.arg(QStringLiteral("CTX"), QStringLiteral("24"), QStringLiteral("5"))), -1)
        << "stock is counted in cartons of 12";
    EXPECT_EQ(status(dimension.arg(QStringLiteral("CTX"), QStringLiteral("12"), QStringLiteral("-1"))), -1);
    // BOX is no packing of this item; the call corrects existing rows and refuses to add one.
    EXPECT_EQ(status(dimension.arg(QStringLiteral("BOX"), QStringLiteral("12"), QStringLiteral("5"))), -1);

    // The markers are the new lowest unit and how many of it make one old unit, so PCS with 10
    // means one EAX becomes ten PCS.
    const QString change = QStringLiteral("item_base_uom_change  N'DEMO',  N'UOMT',  N'%1',  N'%2',  N'ADMIN'");
    EXPECT_EQ(status(change.arg(QStringLiteral("EAX"), QStringLiteral("10"))), -1) << "the same unit";
    EXPECT_EQ(status(change.arg(QStringLiteral("PCS"), QStringLiteral("ten"))), -1);
    EXPECT_EQ(status(change.arg(QStringLiteral("NOUNIT"), QStringLiteral("10"))), -1);
    EXPECT_EQ(status(change.arg(QStringLiteral("PCS"), QStringLiteral("10"))), 0);
    EXPECT_EQ(scalar("SELECT base_uom FROM product WHERE item = 'UOMT'").toString(), QStringLiteral("PCS"));
    // The line counted in the old lowest unit is converted: 7 x 10 = 70, now in PCS.
    EXPECT_DOUBLE_EQ(scalar("SELECT qty FROM stock WHERE item = 'UOMT' AND location = 'U1'").toDouble(), 70);
    EXPECT_EQ(scalar("SELECT uom FROM stock WHERE item = 'UOMT' AND location = 'U1'").toString(), QStringLiteral("PCS"));
    // Two cartons stay two cartons, since the packing's content grows instead: 12 x 10 = 120.
    // Converting both would count the factor twice.
    EXPECT_DOUBLE_EQ(scalar("SELECT qty FROM stock WHERE item = 'UOMT' AND location = 'U2'").toDouble(), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT qty_per_uom FROM product_uom WHERE item = 'UOMT' AND uom = 'CTX'").toDouble(), 120);
    EXPECT_DOUBLE_EQ(scalar("SELECT pack_qty FROM product_uom WHERE item = 'UOMT' AND uom = 'CTX'").toDouble(), 120);
    EXPECT_EQ(scalar("SELECT unit_held FROM product_uom WHERE item = 'UOMT' AND uom = 'CTX'").toString(),
              QStringLiteral("PCS"));
    // The old lowest unit goes from the item's packings, as no stock line is counted in it any
    // more.
    EXPECT_EQ(scalar("SELECT count(*) FROM product_uom WHERE item = 'UOMT' AND uom = 'EAX'").toInt(), 0);
    // Two stock lines but one movement: only the line at U1 had its quantity rewritten.
    EXPECT_EQ(scalar("SELECT count(*) FROM stock_movement WHERE item = 'UOMT' AND movement_type = 'UOM CHANGE'").toInt(),
              1);
}

// Value classes by unit FOB cost, the limits checked; the frequencies by each item's two
// classes onto the product, the work days onto the calendar the count plan reads.
TEST_P(StockToolServerTest, ClassesAndCycleCountFrequencies)
{
    sql("INSERT INTO product (client, item, fob_price) VALUES ('ABCT', 'HIGH', 500)");
    sql("INSERT INTO product (client, item, fob_price) VALUES ('ABCT', 'MID', 50)");
    sql("INSERT INTO product (client, item, unit_cost) VALUES ('ABCT', 'LOW', 1)");
    // The first marker is the upper limit and the second the lower. The chained arg() calls fill
    // the lowest marker first, so arg(10).arg(100) passes the limits the wrong way round.
    const QString value = QStringLiteral("update_abc_value  N'ABCT',  N'A',  N'B',  N'C', %1, %2,  N'ADMIN'");
    EXPECT_EQ(status(value.arg(10).arg(100)), -1) << "lower above upper";
    EXPECT_EQ(status(value.arg(100).arg(100)), -1);
    // With limits 100 and 10, 500 falls in A, 50 in B and 1 in C. LOW has only a unit cost, no FOB
    // price, and is still expected to get a class.
    EXPECT_EQ(status(value.arg(100).arg(10)), 0);
    EXPECT_EQ(scalar("SELECT abc_value FROM product WHERE client = 'ABCT' AND item = 'HIGH'").toString(), "A");
    EXPECT_EQ(scalar("SELECT abc_value FROM product WHERE client = 'ABCT' AND item = 'MID'").toString(), "B");
    EXPECT_EQ(scalar("SELECT abc_value FROM product WHERE client = 'ABCT' AND item = 'LOW'").toString(), "C");
    EXPECT_EQ(status(QStringLiteral("update_abc_class  N'ABCT',  N'A',  N'B',  N'C', 5, 1,  N'WEEKLY',  N'MONTHLY',"
                                    "  N'ADMIN'")),
              0);
    EXPECT_EQ(scalar("SELECT abc_classification FROM product WHERE client = 'ABCT' AND item = 'HIGH'").toString(), "C")
        << "never picked";
    // Set by hand because nothing was picked for this client; HIGH then differs from LOW in both
    // classes and reaches the opposite corner of the frequency table.
    sql("UPDATE product SET abc_classification = 'A' WHERE client = 'ABCT' AND item = 'HIGH'");

    // Nine frequencies stand before the work day, from movement A with value A (9) at the start to
    // movement C with value C (1) at the end.
    const QString setup = QStringLiteral("cycle_count_setup N'ABCT',  N'9',  N'7',  N'5',  N'7',  N'5',  N'3',  N'5',"
                                         "  N'3',  N'1',  N'%1',  N'ADMIN'");
    // No month has a day 40, so the setup is refused.
    EXPECT_EQ(status(setup.arg(QStringLiteral("40"))), -1);
    EXPECT_EQ(status(setup.arg(QStringLiteral("20"))), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT cycle_count_frequency FROM product WHERE client = 'ABCT' AND item = 'HIGH'").toDouble(),
                     9) << "movement A, value A";
    EXPECT_DOUBLE_EQ(scalar("SELECT cycle_count_frequency FROM product WHERE client = 'ABCT' AND item = 'LOW'").toDouble(),
                     1) << "movement C, value C";
    // One row for the current month and each later one of the year: a run in March expects 13 - 3
    // = 10, one in December expects 1.
    EXPECT_EQ(scalar("SELECT count(*) FROM calendar_workday WHERE work_day = 20 AND maker = 'ADMIN'").toInt(),
              13 - platform::now().date().month());
}

// A pallet recorded in two locations is put whole into the one chosen; a second
// workstation correcting the same pallet meanwhile finds it whole (or moves it whole to
// its own choice), never split again or with stock lost. The merge puts a location's stock
// onto one pallet standing nowhere else.
TEST_P(StockToolServerTest, PalletCorrectionsFromTwoWorkstations)
{
    sql("INSERT INTO stock (client, item, warehouse, location, pallet, qty) VALUES ('DEMO', 'ITEM001', 'WH01', 'PX-1', 'PT90', 4)");
    // The same pallet as the line above but in another location, with 4 and 6 on it; this is the
    // split to be mended, and 10 is the total that must survive.
    sql("INSERT INTO stock (client, item, warehouse, location, pallet, qty) VALUES ('DEMO', 'ITEM002', 'WH01', 'PX-2', 'PT90', 6)");
    sql("INSERT INTO stock (client, item, warehouse, location, pallet, qty) VALUES ('DEMO', 'ITEM003', 'WH01', 'PX-3', 'PT80', 1)");
    QStringList available;
    for (auto rs = run(QStringLiteral("client_pallet_available_get  N'DEMO',  N'WH01',  N'PT'")); rs && !rs->Eof();
         rs->MoveNext())
        available << rs->Text(QStringLiteral("Pallet"));
    // The codes stored are PT80 and PT90. PT90 stands in two locations but is listed once.
    EXPECT_EQ(available, (QStringList{"PT8", "PT9"})) << "shown without the suffix";

    // Two separate connections for one user, told apart by the workstation name.
    auto first = installation_->openAs(QStringLiteral("ADMIN"), QStringLiteral("WS1"));
    auto second = installation_->openAs(QStringLiteral("ADMIN"), QStringLiteral("WS2"));
    ASSERT_TRUE(first && second);
    // Does for a given connection what status() does for the fixture's own, with the same -9999
    // for no answer.
    const auto statusOn = [](platform::Connection* on, const QString& call) {
        platform::DbError error;
        auto rs = on->OpenRecordset(call, &error);
        EXPECT_TRUE(rs) << error.description.toStdString();
        return rs && rs->RecordCount() > 0 ? rs->Fields(QStringLiteral("sqlstatus")).toInt() : -9999;
    };
    const QString correct = QStringLiteral("synchronise_pallet_location  N'DEMO',  N'PT90',  N'%1',  N'ADMIN'");
    EXPECT_EQ(statusOn(first.get(), correct.arg(QStringLiteral("PX-1"))), 0);
    EXPECT_EQ(statusOn(second.get(), correct.arg(QStringLiteral("PX-1"))), 1) << "already whole";
    // The first correction emptied PX-2 of this pallet, so it is no longer a valid choice and the
    // second workstation cannot pull the pallet back there.
    EXPECT_EQ(statusOn(second.get(), correct.arg(QStringLiteral("PX-2"))), -1) << "no longer one of its locations";
    EXPECT_EQ(scalar("SELECT count(DISTINCT location) FROM stock WHERE pallet = 'PT90'").toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT sum(qty) FROM stock WHERE pallet = 'PT90'").toDouble(), 10);
    // Only the line from PX-2 had to move, so one movement is left; the two later calls from the
    // other workstation add none.
    EXPECT_EQ(scalar("SELECT count(*) FROM stock_movement WHERE movement_type = 'PALLET LOCATION CORRECTION'").toInt(), 1);
    EXPECT_EQ(status(correct.arg(QStringLiteral("NOWHERE"))), -1);

    const QString merge = QStringLiteral("location_pallet_merge  N'ADMIN',  N'DEMO',  N'WH01',  N'%1',  N'%2'");
    // Merging onto a pallet that stands elsewhere would split it over two locations, the very
    // state the correction above removes.
    EXPECT_EQ(status(merge.arg(QStringLiteral("PX-1"), QStringLiteral("PT8"))), -1) << "PT8 stands in PX-3";
    EXPECT_EQ(status(merge.arg(QStringLiteral("PX-9"), QStringLiteral("PT7"))), -1) << "an empty location";
    EXPECT_EQ(status(merge.arg(QStringLiteral("PX-1"), QStringLiteral("PT7"))), 0);
    // The merge is given PT7 and the stock lines carry PT70, so the suffix is added on the way in,
    // the reverse of the list that showed the codes without it.
    EXPECT_EQ(scalar("SELECT count(*) FROM stock WHERE location = 'PX-1' AND pallet <> 'PT70'").toInt(), 0);
}

// The matrix copied once (a second copy adds nothing); the client's stock transferred into
// one location or into the same codes, refused while the destination lacks them.
TEST_P(StockToolServerTest, WarehouseCopyAndTransfer)
{
    sql("INSERT INTO warehouse (warehouse, description) VALUES ('WHS', 'Source')");
    sql("INSERT INTO warehouse (warehouse, description) VALUES ('WHD', 'Destination')");
    // Three locations but stock in only two of them, which leaves S-03 empty as the target for the
    // way back.
    for (const char* location : {"S-01", "S-02", "S-03"})
        sql(QByteArray("INSERT INTO location (warehouse, location, zone, aisle) VALUES ('WHS', '") + location + "', 'A', 'S')");
    sql("INSERT INTO stock (client, item, warehouse, location, pallet, qty) VALUES ('DEMO', 'ITEM001', 'WHS', 'S-01', 'PW10', 3)");
    sql("INSERT INTO stock (client, item, warehouse, location, pallet, qty) VALUES ('DEMO', 'ITEM002', 'WHS', 'S-02', 'PW20', 5)");
    const QString transfer = QStringLiteral("pallet_relocation_by_client  N'DEMO',  N'WHS',  N'WHD',  N'%1',  N'%2',  N'ADMIN'");
    // Has to come before the copy, while WHD has no locations to receive the stock.
    EXPECT_EQ(status(transfer.arg(QStringLiteral("SAME"), QString())), -1) << "no locations in WHD yet";
    const QString copy = QStringLiteral("whse_location_matrix_duplicate  N'WHS',  N'%1',  N'ADMIN'");
    EXPECT_EQ(status(copy.arg(QStringLiteral("WHS"))), -1);
    EXPECT_EQ(status(copy.arg(QStringLiteral("NOWH"))), -1);
    EXPECT_EQ(status(copy.arg(QStringLiteral("WHD"))), 0);
    EXPECT_EQ(status(copy.arg(QStringLiteral("WHD"))), 0);
    // Both copies answered 0, so it is this count of 3, not the status, that shows the second one
    // added nothing.
    EXPECT_EQ(scalar("SELECT count(*) FROM location WHERE warehouse = 'WHD'").toInt(), 3);
    // The copy brought S-01 to S-03 only, so a single target by another name is refused.
    EXPECT_EQ(status(transfer.arg(QStringLiteral("SINGLE"), QStringLiteral("NOLOC"))), -1);
    EXPECT_EQ(status(transfer.arg(QStringLiteral("SAME"), QString())), 0);
    // The pallet keeps its location code and changes only the warehouse, as the next line
    // confirms.
    EXPECT_EQ(scalar("SELECT location FROM stock WHERE pallet = 'PW20'").toString(), QStringLiteral("S-02"));
    EXPECT_EQ(scalar("SELECT warehouse FROM stock WHERE pallet = 'PW20'").toString(), QStringLiteral("WHD"));
    EXPECT_EQ(scalar("SELECT count(*) FROM stock WHERE warehouse = 'WHS'").toInt(), 0);
    // One movement for each of the two stock lines, counted before the transfer back is made.
    EXPECT_EQ(scalar("SELECT count(*) FROM stock_movement WHERE movement_type = 'WAREHOUSE TRANSFER'").toInt(), 2);
    // Back, all into one location.
    const QString back = QStringLiteral("pallet_relocation_by_client  N'DEMO',  N'WHD',  N'WHS',  N'SINGLE',  N'S-03',  N'ADMIN'");
    EXPECT_EQ(status(back), 0);
    // Exactly 1 says two things: the stock did come back, as none would give 0, and it is no
    // longer spread over S-01 and S-02.
    EXPECT_EQ(scalar("SELECT count(DISTINCT location) FROM stock WHERE warehouse = 'WHS'").toInt(), 1);
}

// Supplies the engine parameter for the TEST_P cases above; googletest does not run such cases
// until the suite is instantiated.
TORVEKA_ON_BOTH_ENGINES(StockToolServerTest);

} // namespace
