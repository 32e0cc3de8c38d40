// The sales-order procedures on the demo installation: an order created with a number of
// the series, its lines, the stock check, the release and its refusals, pick tasks over
// the stock lines, their assignment, the load summary and both roads to the delivery
// order; deletion and the short-supply mail text.

#include "framework/DatabaseAccess.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

// One procedure call and its answer: the text runs when the object is built, and the recordset
// stays open for reading the first row or walking the rest. The recordset may be null, so the
// accessors check for that before they touch it. They share one cursor, which means that moving it
// through rs or rows() changes what the others read afterwards.
struct Answer {
    std::unique_ptr<platform::Recordset> rs;
    explicit Answer(const QString& text) : rs(ExecuteSQL(text)) {}
    bool any() const { return rs && !rs->Eof(); }
    // Reads the named column of the row the cursor stands on. A null recordset gives an empty
    // string, so a comparison with an expected value fails instead of crashing the run.
    QString operator[](const char* column) const { return rs ? rs->Text(QString::fromLatin1(column)) : QString(); }
    // With no row to read the answer is -999, which is none of the statuses expected here (0 done,
    // 1 done with a warning, -1 refused). A call that returned nothing therefore can't pass for a
    // refusal.
    int status() const { return rs && !rs->Eof() ? StatusRow::read(*rs).sqlstatus : -999; }
    QString msg() const { return rs && !rs->Eof() ? StatusRow::read(*rs).sqlmsg : QString(); }
    // Counts from the current row to the end and leaves the cursor there, so any() is false and
    // status() gives -999 afterwards. Count on a fresh Answer, and make a second call when the
    // columns are needed too.
    int rows()
    {
        int n = 0;
        for (; rs && !rs->Eof(); rs->MoveNext())
            ++n;
        return n;
    }
};

// upd_sales_order with the 65 values: the order number (NULL for a new one), the
// customer, the delivery date and the two flags; everything else empty.
QString header(const QString& order, const QString& customer = "N'CUST01'", const QString& delivery = "NULL",
               const QString& fullPick = "'N'", const QString& fax = "NULL")
{
    QStringList v;
    // The procedure takes its arguments by position, so the whole list is filled with NULL first
    // and the known places are overwritten. The indexes count from 0: v[20] is the 21st argument.
    for (int i = 1; i <= 65; ++i)
        v << "NULL";
    v[0] = "N'DEMO'";
    v[1] = customer;
    v[5] = fax;
    v[20] = order;
    v[21] = "N'NORMAL'";
    v[25] = fullPick;
    v[26] = "'N'";
    v[27] = "50";
    v[41] = delivery;
    v[43] = "N'DATA ENTRY'";
    v[44] = "N'ADMIN'";
    v[45] = "N'WH01'";
    v[50] = "'Y'";
    return "upd_sales_order " + v.join(", ");
}

// upd_SO_line for a new line of the item in its base unit.
QString line(const QString& order, const QString& item, int qty, const QString& customer = "CUST01")
{
    QStringList v;
    // Filled by position like the header: 42 places of NULL, then the ones a new line needs.
    for (int i = 1; i <= 42; ++i)
        v << "NULL";
    v[0] = "N'DEMO'";
    v[1] = "N'" + customer + "'";
    v[2] = "N'" + order + "'";
    v[5] = "N'" + item + "'";
    v[8] = "N'EA'";
    v[9] = QString::number(qty);
    v[18] = "N'A'";
    v[22] = "N'WAITING'";
    v[23] = "N'ADMIN'";
    v[24] = "N'Y'";
    v[27] = "N'0'";
    return "upd_SO_line " + v.join(", ");
}

// Shared steps for the order tests. The procedures under test are called through Answer, while
// installation_ reads and changes the tables directly, so a result is checked against the stored
// rows and not just against what the procedure says of itself. The helpers are tied to client
// DEMO, and all but status() to customer CUST01; orders of others have their calls spelled out in
// the tests.
class SalesOrderServerTest : public testsupport::ServerTest {
protected:
    // Enters an order without lines for CUST01 and returns its number. A status other than 0 is
    // reported, so a past delivery date, which saves with status 1, can't go through here. It uses
    // EXPECT because googletest's ASSERT macros return without a value and don't compile in a
    // function that returns one.
    QString create(const QString& delivery = "NULL", const QString& fullPick = "'N'")
    {
        Answer saved(header("NULL", "N'CUST01'", delivery, fullPick));
        EXPECT_EQ(saved.status(), 0) << saved.msg().toStdString();
        return saved["Order_No"];
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on with
    // the line missing and later checks may fail as a consequence. Look at the first failure.
    void addLine(const QString& order, const QString& item, int qty)
    {
        Answer a(line(order, item, qty));
        ASSERT_EQ(a.status(), 0) << a.msg().toStdString();
    }
    // Reads the stored status past the procedures. An order that doesn't exist gives an empty
    // string, which the merge test uses to show that a reversed merge is gone.
    QString status(const QString& order)
    {
        return installation_->scalar("SELECT status FROM sales_order WHERE client = 'DEMO' AND sales_order = ?1",
                                     {order})
            .toString();
    }
    // The leading arguments many of the order procedures share, followed by the tail exactly as
    // given. For order SO1 and the tail "NULL, N'ADMIN'" the result is "N'DEMO', N'CUST01',
    // N'SO1', NULL, N'ADMIN'".
    QString args(const QString& order, const QString& tail = "N'ADMIN'")
    {
        return "N'DEMO', N'CUST01', N'" + order + "', " + tail;
    }
};

// One order is taken through DATA ENTRY, WAITING, PICKING and PICKED. Each step needs the status
// the step before it left, so the calls can't be reordered, and some are tried too early or twice
// to show the refusal.
TEST_P(SalesOrderServerTest, AnOrderIsEnteredReleasedPickedAndDelivered)
{
    // The number expected below depends on the orders the demo data already holds; adding
    // SO00000002 to the demo would shift it.
    const QString order = create();
    EXPECT_EQ(order, "SO00000002") << "the series' first number the demo does not hold";
    Answer loaded("get_sales_order N'DEMO', N'CUST01', N'" + order + "', NULL, NULL");
    EXPECT_EQ(loaded.status(), 0);
    EXPECT_EQ(loaded["Status"], "DATA ENTRY");
    EXPECT_EQ(loaded["whse_source"], "WH01");
    EXPECT_EQ(loaded["Priority"], "50");

    // The two quantities add up to 150, the figure checked later for the picked lines and again
    // for the delivery order.
    addLine(order, "ITEM001", 100);
    addLine(order, "ITEM004", 50);
    EXPECT_EQ(Answer("get_sales_details " + args(order, "NULL, N'SOENT01'")).rows(), 2);
    Answer one("get_sales_details " + args(order, "N'2', N'SOENT01'"));
    EXPECT_EQ(one["item_no"], "ITEM004");
    EXPECT_EQ(one["line_status"], "WAITING");

    EXPECT_EQ(Answer("sales_order_stock_available_check " + args(order, "N'ADMIN', NULL, N'Y', N'Y'")).status(), 0);
    // The order was created without the full-pick flag and its stock suffices, so the release goes
    // through and answers with the new status.
    Answer released("release_sales_order " + args(order, "NULL, N'ADMIN'"));
    EXPECT_EQ(released.status(), 0) << released.msg().toStdString();
    EXPECT_EQ(released["Status"], "WAITING");
    EXPECT_EQ(Answer("release_sales_order " + args(order, "NULL, N'ADMIN'")).status(), -1)
        << "released once only";

    // The sum runs over all stock lines of the item, including whatever other orders have
    // reserved, so it is the difference before and after the pick that must be 100, not the sum
    // itself.
    const QByteArray reserved = "SELECT SUM(qty_reserved) FROM stock WHERE client = 'DEMO' AND item = 'ITEM001'";
    // Has to be read before the pick call below, which makes the reservations.
    const double before = installation_->scalar(reserved).toDouble();
    Answer picks("manual_pick_sales_order " + args(order, "NULL, NULL, N'ADMIN'"));
    // Stops the test on failure, since the works order number in this answer is needed by the
    // assignment and the confirmation.
    ASSERT_EQ(picks.status(), 0) << picks.msg().toStdString();
    EXPECT_EQ(picks["Status"], "PICKING");
    // Each line's quantity comes from one stock line that holds it all.
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM wo_task WHERE sales_order = ?1", {order}).toInt(), 2);
    // The works order header has to point back to the sales order it was drawn for.
    EXPECT_EQ(installation_->scalar("SELECT order_no FROM wo_stock_movement WHERE wo_no = ?1", {picks["wo_number"]})
                  .toString(),
              order);
    EXPECT_EQ(installation_->scalar(reserved).toDouble() - before, 100);

    // The assignment is asked for by sales order, and it must find the same works order the pick
    // created.
    Answer assigned("assign_whse_task_manual N'ADMIN', N'P', N'DEMO', N'" + order + "', N'ADMIN'");
    EXPECT_EQ(assigned.status(), 0) << assigned.msg().toStdString();
    EXPECT_EQ(assigned["wo_number"], picks["wo_number"]);

    // Not picked yet: no load, no delivery order.
    EXPECT_EQ(Answer("update_load_summary N'DEMO', N'" + order + "', N'" + order
                     + "', NULL, N'ADMIN', NULL, NULL, NULL, NULL, NULL")
                  .status(),
              -1);
    // The task screen confirms the picks: the order's lines count them and the order is picked.
    Answer confirmed("confirm_works_order N'" + picks["wo_number"] + "', N'ADMIN', N'Y'");
    // The load summary and the delivery order need the picks confirmed, so nothing after this
    // makes sense if the confirmation failed.
    ASSERT_EQ(confirmed.status(), 0) << confirmed.msg().toStdString();
    EXPECT_EQ(status(order), "PICKED");
    EXPECT_EQ(installation_->scalar("SELECT SUM(qty_picked) FROM sales_order_line WHERE sales_order = ?1", {order})
                  .toDouble(),
              150);

    // The same procedure that was refused before the confirmation is now accepted.
    EXPECT_EQ(Answer("update_load_summary N'DEMO', N'" + order + "', N'" + order
                     + "', NULL, N'ADMIN', N'DHL', NULL, NULL, N'R1', NULL")
                  .status(),
              0);
    // The long form of generate_do takes 19 arguments by position, filled with NULL and then set
    // where needed. The list is kept, because the identical call is repeated at the end to show
    // that it is refused once everything is delivered.
    QStringList g(19, "NULL");
    g[0] = "N'" + order + "'";
    g[2] = "N'ADMIN'";
    g[4] = "N'Y'";
    g[8] = "N'DHL'";
    Answer generated("generate_do " + g.join(", "));
    ASSERT_EQ(generated.status(), 0) << generated.msg().toStdString();
    Answer summary("delivery_load_summary_get N'WH01', N'" + order + "'");
    EXPECT_EQ(summary["Client"], "DEMO");
    EXPECT_EQ(summary["Customer"], "CUST01");
    // The load summary must carry the number generate_do has just answered with, which ties the
    // two documents together.
    EXPECT_EQ(summary["delivery"], generated["delivery_order_no"]);
    EXPECT_EQ(installation_->scalar("SELECT carrier FROM load_summary WHERE load_ref = ?1", {order}).toString(), "DHL");
    // All that was picked goes on the delivery order: 100 of ITEM001 and 50 of ITEM004.
    EXPECT_EQ(installation_->scalar("SELECT SUM(qty) FROM delivery_order_line WHERE delivery_order = ?1",
                                    {generated["delivery_order_no"]})
                  .toDouble(),
              150);
    EXPECT_EQ(status(order), "PICKED") << "printed and despatched by the delivery work";
    EXPECT_EQ(Answer("generate_do " + g.join(", ")).status(), -1) << "everything picked is delivered already";
}

// The short form names client and order in one argument, joined by a tilde. It is tried on a demo
// order still in data entry, on one that can be delivered, and without the client part.
TEST_P(SalesOrderServerTest, TheShortFormDeliversOnePickingOrderByClientAndOrder)
{
    Answer refused("generate_do N'DEMO~SO00000101', NULL, N'ADMIN', NULL");
    EXPECT_EQ(refused.status(), -1) << "an order in data entry has nothing to deliver";
    Answer made("generate_do N'DEMO~SO00000107', NULL, N'ADMIN', NULL");
    // The delivery order number is read next, so a refusal ends the test here.
    ASSERT_EQ(made.status(), 0) << made.msg().toStdString();
    EXPECT_TRUE(made["delivery_order_no"].startsWith("DO"));
    EXPECT_EQ(Answer("generate_do N'SO00000107', NULL, N'ADMIN', NULL").status(), -1) << "no client given";
}

// Asks for 500 of an item the demo holds less of, first with the full-pick flag and then without
// it. The flag decides whether a shortage stops the release or just makes the pick smaller.
TEST_P(SalesOrderServerTest, ShortStockIsReportedAndFullPickOrdersWait)
{
    const QString order = create("NULL", "'Y'");
    // Free stock is the quantity less what is reserved, over the available stock lines. It is read
    // before the order is picked, because the pick reserves it.
    const double free = installation_->scalar("SELECT SUM(qty - qty_reserved) FROM stock WHERE client = 'DEMO'"
                                              " AND item = 'ITEM003' AND stock_status = 'AVAILABLE'")
                            .toDouble();
    // A precondition on the demo data: with 500 or more free nothing would be short and the
    // refusals below would not come.
    ASSERT_LT(free, 500);
    addLine(order, "ITEM003", 500);
    // The check refuses and names the short item in its message, which is where the user reads
    // what is missing.
    Answer check("sales_order_stock_available_check " + args(order, "N'ADMIN', NULL, N'Y', N'Y'"));
    EXPECT_EQ(check.status(), -1);
    EXPECT_TRUE(check.msg().contains("ITEM003")) << check.msg().toStdString();
    // The mail text is asked for while the order is still unreleased; its detail names the item
    // and its first line names the order.
    Answer mail("email_so_short_supply_get " + args(order));
    EXPECT_TRUE(mail["detail1"].contains("ITEM003"));
    EXPECT_TRUE(mail["email_line1"].contains(order));

    Answer released("release_sales_order " + args(order, "NULL, N'ADMIN'"));
    EXPECT_EQ(released.status(), -1) << "full pick only";
    // A refused release still answers with the order's status, and that has not moved.
    EXPECT_EQ(released["Status"], "DATA ENTRY");

    // Without the flag it goes, and the picks take what there is.
    installation_->exec("UPDATE sales_order SET full_pick_flag = 'N' WHERE sales_order = ?1", {order});
    // The same call as the refused one; the flag cleared directly in the table is the sole
    // difference.
    EXPECT_EQ(Answer("release_sales_order " + args(order, "NULL, N'ADMIN'")).status(), 0);
    Answer picks("manual_pick_sales_order " + args(order, "NULL, NULL, N'ADMIN'"));
    EXPECT_EQ(picks.status(), 0);
    // The allocation stops at what was free. If 120 were free, the line for 500 would show 120
    // allocated.
    EXPECT_EQ(installation_->scalar("SELECT qty_allocated FROM sales_order_line WHERE sales_order = ?1", {order})
                  .toDouble(),
              free);
    EXPECT_EQ(Answer("salesorder_backorder_count N'DEMO', N'" + order + "'")["bocount"], "0")
        << "a line picked in part is not left without picks";

    // The next order of the item finds nothing free: the pick is refused and changes
    // nothing, its line waits for stock.
    const QString shortOrder = create();
    addLine(shortOrder, "ITEM003", 10);
    // A shortage does not stop the release of an order without the full-pick flag; it is the pick
    // after it that is refused.
    EXPECT_EQ(Answer("release_sales_order " + args(shortOrder, "NULL, N'ADMIN'")).status(), 0);
    EXPECT_EQ(Answer("manual_pick_sales_order " + args(shortOrder, "NULL, NULL, N'ADMIN'")).status(), -1);
    EXPECT_EQ(installation_->scalar("SELECT line_status FROM sales_order_line WHERE sales_order = ?1", {shortOrder})
                  .toString(),
              "WAITING");
    EXPECT_EQ(Answer("salesorder_backorder_count N'DEMO', N'" + shortOrder + "'")["bocount"], "0");
}

// Every way a pick is asked for (sales-order entry, the console's selected line, its job
// start and its batch pick) refuses an order whose stock is all gone before it writes: the
// line keeps waiting with nothing allocated, the order stays released and no works order is
// drawn. A batch with one order picked answers success and names the order it left.
TEST_P(SalesOrderServerTest, APickThatFindsNoStockRefusesBeforeWritingOnEveryPath)
{
    const QString order = create();
    // Released while its stock is still available. The stock is put on hold afterwards, so the
    // refusals come from an order properly standing at WAITING.
    addLine(order, "ITEM001", 5);
    ASSERT_EQ(Answer("release_sales_order " + args(order, "NULL, N'ADMIN'")).status(), 0);
    ASSERT_TRUE(installation_->exec("UPDATE stock SET stock_status = 'HOLD' WHERE client = 'DEMO' AND item = 'ITEM001'"));
    // The baseline for the loop: a refused pick must not leave a works order header behind, and
    // the count shows one for any order.
    const int worksOrders = installation_->scalar("SELECT COUNT(*) FROM wo_stock_movement").toInt();
    // The three calls that pick a single order; the batch pick follows further down. They all run
    // on the same order, which works because a refusal has to leave it as it was.
    const QString paths[] = {
        "manual_pick_sales_order " + args(order, "NULL, NULL, N'ADMIN'"),
        "pick_order_line_selected " + args(order, "N'1', N'ADMIN'"),
        "frmManage2_start_job N'ADMIN', N'MNGSO', N'DEMO', N'" + order + "', N'CUST01', NULL, NULL",
    };
    for (const QString& call : paths) {
        Answer a(call);
        EXPECT_EQ(a.status(), -1) << call.toStdString();
        // The full text is compared, so the three paths must give the user the same reason in the
        // same words.
        EXPECT_EQ(a.msg(), "No stock could be allocated to sales order " + order + ".") << call.toStdString();
        EXPECT_EQ(status(order), "WAITING") << call.toStdString();
        const platform::ResultTable line = installation_->query(
            "SELECT line_status, qty_allocated FROM sales_order_line WHERE client = 'DEMO' AND sales_order = ?1", {order});
        // Guards the row access below, and also shows that no attempt has split or removed the
        // order's one line.
        ASSERT_EQ(line.rows.size(), 1);
        EXPECT_EQ(line.rows[0].value(0).toString(), "WAITING") << call.toStdString();
        EXPECT_EQ(line.rows[0].value(1).toDouble(), 0.0) << call.toStdString();
        EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM wo_stock_movement").toInt(), worksOrders)
            << call.toStdString();
    }

    // ITEM004 was not put on hold, so this order can be picked and gives the batch one success
    // beside the refusal.
    const QString stocked = create();
    addLine(stocked, "ITEM004", 1);
    ASSERT_EQ(Answer("release_sales_order " + args(stocked, "NULL, N'ADMIN'")).status(), 0);
    // Both orders get the batch number BPNOSTK, by which the batch pick then finds them.
    for (const QString& o : {order, stocked})
        ASSERT_EQ(Answer("update_selected_so N'DEMO', N'CUST01', N'" + o
                         + "', N'BPNOSTK', NULL, NULL, NULL, NULL, NULL, NULL, N'ADMIN'")
                      .status(),
                  0);
    Answer batch("release_consol_pick N'DEMO', N'BPNOSTK', N'ADMIN'");
    EXPECT_EQ(batch.status(), 0) << batch.msg().toStdString() << " " << batch["sqlmsg2"].toStdString();
    // Two orders are in the batch and the count says 1: the order without stock is left out of it.
    EXPECT_EQ(batch.msg(), "Batch pick BPNOSTK: 1 order(s) released.");
    EXPECT_EQ(status(stocked), "PICKING");
    // The order left out keeps its released status and can be picked later, when stock is there.
    EXPECT_EQ(status(order), "WAITING");
}

// Lines of one item take the stock in turn, the earliest expiry first: a later line sees
// what an earlier one reserved, also when one takes any grade and the others grade A.
TEST_P(SalesOrderServerTest, LinesOfOneItemShareItsStockInTurn)
{
    // Takes the demo's own stock of the item out of play, so that the two pallets inserted next
    // are all there is to allocate.
    ASSERT_TRUE(installation_->exec("UPDATE stock SET stock_status = 'HOLD' WHERE client = 'DEMO' AND item = 'ITEM002'"));
    // PSHARE2 is inserted first but expires later. Taking stock in the order of insertion would
    // therefore start with the wrong pallet, and the expected list below would show it.
    ASSERT_TRUE(installation_->exec(
        "INSERT INTO stock (client, item, warehouse, location, pallet, qty, stock_status, grade, uom, expiry_date)"
        " VALUES ('DEMO', 'ITEM002', 'WH01', 'A-01-01-1', 'PSHARE2', 8, 'AVAILABLE', 'A', 'EA', '2031-06-01'),"
        " ('DEMO', 'ITEM002', 'WH01', 'A-01-01-1', 'PSHARE1', 8, 'AVAILABLE', 'A', 'EA', '2031-01-01')"));
    const QString order = create();
    for (int i = 0; i < 3; ++i)
        addLine(order, "ITEM002", 5);
    // The middle line gives up its grade and so accepts any. It sits between two lines that keep
    // theirs, which makes the reservations cross from one kind of request to the other and back.
    ASSERT_TRUE(installation_->exec("UPDATE sales_order_line SET grade = NULL WHERE client = 'DEMO'"
                                    " AND sales_order = ?1 AND line_no = 2",
                                    {order}));
    ASSERT_EQ(Answer("release_sales_order " + args(order, "NULL, N'ADMIN'")).status(), 0);
    Answer picks("manual_pick_sales_order " + args(order, "NULL, NULL, N'ADMIN'"));
    ASSERT_EQ(picks.status(), 0) << picks.msg().toStdString();
    // Three lines make four tasks, because the second line needs both pallets.
    EXPECT_EQ(picks.msg(), "Works order " + picks["wo_number"] + ": 4 pick tasks for sales order " + order + ".");
    // Read in task order, since the sequence shows which line drew on which pallet.
    const platform::ResultTable tasks = installation_->query(
        "SELECT pallet_from, loose_qty FROM wo_task WHERE wo_no = ?1 ORDER BY task_no", {picks["wo_number"]});
    QStringList taken;
    for (const QVariantList& t : tasks.rows)
        taken << t.value(0).toString() + " " + QString::number(t.value(1).toDouble());
    EXPECT_EQ(taken, QStringList({"PSHARE1 5", "PSHARE1 3", "PSHARE2 2", "PSHARE2 5"}));
    const platform::ResultTable reserved = installation_->query(
        "SELECT pallet, qty_reserved FROM stock WHERE pallet LIKE 'PSHARE%' ORDER BY pallet");
    ASSERT_EQ(reserved.rows.size(), 2);
    // Sorted by pallet, the first row is PSHARE1, fully reserved with 5 + 3 = 8. The second is
    // PSHARE2 with 2 + 5 = 7, which leaves 1 free.
    EXPECT_EQ(reserved.rows[0].value(1).toDouble(), 8.0);
    EXPECT_EQ(reserved.rows[1].value(1).toDouble(), 7.0);
    // The split must not show on the lines: all three are allocated in full, whether from one
    // pallet or two.
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM sales_order_line WHERE client = 'DEMO' AND sales_order = ?1"
                                    " AND line_status = 'PICKING' AND qty_allocated = 5",
                                    {order})
                  .toInt(),
              3);
}

TEST_P(SalesOrderServerTest, HeaderSavesKeepTheirRules)
{
    // A past delivery date saves with a warning status and the number.
    Answer past(header("NULL", "N'CUST01'", "'2020-01-01'"));
    EXPECT_EQ(past.status(), 1);
    const QString order = past["Order_No"];
    EXPECT_FALSE(order.isEmpty());
    EXPECT_EQ(status(order), "DATA ENTRY");

    // A stored fax stays when none is sent; one sent replaces it.
    EXPECT_EQ(Answer(header("N'" + order + "'", "N'CUST01'", "NULL", "'N'", "N'03-1234'")).status(), 0);
    EXPECT_EQ(Answer(header("N'" + order + "'")).status(), 0);
    EXPECT_EQ(installation_->scalar("SELECT fax FROM sales_order WHERE sales_order = ?1", {order}).toString(),
              "03-1234");

    // A refused call with the label printed when its check fails.
    struct Case {
        const char* why;
        QString call;
    };
    // The order made above belongs to CUST01, so sending it with CUST03 is the attempt to save
    // over another customer's order. The two other calls pass NULL for the number and must not
    // create anything.
    const Case refusals[] = {
        {"unknown customer", header("NULL", "N'NOBODY'")},
        {"another customer's order", header("N'" + order + "'", "N'CUST03'")},
        {"a bad date", header("NULL", "N'CUST01'", "N'31/02/2026x'")},
    };
    for (const Case& c : refusals) {
        Answer a(c.call);
        EXPECT_EQ(a.status(), -1) << c.why;
        EXPECT_FALSE(a.msg().isEmpty()) << c.why;
    }
    EXPECT_EQ(Answer("get_sales_order N'DEMO', NULL, N'NOSUCH'").status(), -1);
    // The reference is written straight to the table, because header() has no parameter for it.
    // The look-up then leaves customer and number NULL and sends the reference as the fourth
    // argument.
    installation_->exec("UPDATE sales_order SET doc_ref = 'REF-77' WHERE sales_order = ?1", {order});
    EXPECT_EQ(Answer("get_sales_order N'DEMO', NULL, NULL, N'REF-77', NULL")["Order_No"], order)
        << "found by its reference";
}

TEST_P(SalesOrderServerTest, LinesAndOrdersAreDeletedOnlyWhileWaiting)
{
    // The shared start of the calls on a demo order that is in data entry and belongs to CUST02.
    // It ends in a comma, so the remaining arguments can be put straight after it.
    const QString entered = "N'DEMO', N'CUST02', N'SO00000101', ";
    EXPECT_EQ(Answer("delete_SO_line " + entered + "N'1', N'ITEM003', N'ADMIN'").status(), 0);
    // The order may still be changed, so this refusal is about the line number, which the order
    // does not have.
    EXPECT_EQ(Answer("delete_SO_line " + entered + "N'9', N'ITEM003', N'ADMIN'").status(), -1);
    EXPECT_EQ(Answer("delete_SO_line " + args("SO00000107", "N'1', N'ITEM003', N'ADMIN'")).status(), -1)
        << "a picked order";
    EXPECT_EQ(Answer("del_sales_order " + args("SO00000107")).status(), -1) << "only in data entry";
    // Tried before the real deletion below: the order still exists here, so it is the wrong
    // customer that gets the call refused.
    EXPECT_EQ(Answer("del_sales_order N'DEMO', N'CUST03', N'SO00000101', N'ADMIN'").status(), -1)
        << "another customer";
    EXPECT_EQ(Answer("del_sales_order " + entered + "N'ADMIN'").status(), 0);
    // With the order gone its lines must be gone too; an order without its header would still list
    // them here.
    EXPECT_FALSE(Answer("get_sales_details " + entered + "NULL, N'SOENT01'").any());
}

TEST_P(SalesOrderServerTest, ConfigurationAndOrderTypesAnswerWhatTheScreenReads)
{
    Answer all("get_system_config ");
    // Counting runs the cursor to the end, which is why the search for one setting below makes the
    // call again.
    EXPECT_GT(all.rows(), 10);
    bool found = false;
    // Walks the whole list to show that the setting is in it; the call after it asks for the same
    // setting by its code.
    for (Answer a("get_system_config "); a.rs && !a.rs->Eof(); a.rs->MoveNext())
        found = found || (a["Cfg_Code"] == "USERSORELEASE" && a["cfg_value"] == "Y");
    EXPECT_TRUE(found);
    EXPECT_EQ(Answer("get_system_config N'USERSORELEASE'")["cfg_value"], "Y");
    EXPECT_EQ(Answer("order_type_get N'SALES', N'URGENT'")["order_class"], "NORMAL");
    // With a type named, just that type comes back. Without it the look-up lists both types of the
    // SALES kind.
    EXPECT_EQ(Answer("order_type_get N'SALES', N'URGENT'").rows(), 1);
    EXPECT_EQ(Answer("order_type_get N'SALES'").rows(), 2);
}

// The serial-number look-up of a line: the item's serial numbers on stock lines, by the
// typed start and the line's grade; one that went out on a delivery order is not offered.
TEST_P(SalesOrderServerTest, TheSerialLookUpListsTheItemsSerialNumbersInStock)
{
    // Both parameters are SQL literals, either NULL for no restriction or a quoted value. The
    // numbers come back in the order the procedure gives them, and the checks compare that order
    // too.
    auto serials = [](const QString& typed, const QString& grade) {
        QStringList found;
        Answer a("frmPopupHelp_grid_get N'SERIALHELP', N'DEMO', N'ITEM007', " + typed + ", N'STOCK', " + grade
                 + ", NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
        for (; a.rs && !a.rs->Eof(); a.rs->MoveNext())
            found << a["Serial_No"];
        return found;
    };
    // The extra parentheses are needed: the preprocessor doesn't treat braces as grouping, so it
    // would split the list at its commas into further macro arguments.
    EXPECT_EQ(serials("NULL", "NULL"), (QStringList{"DRL-0001", "DRL-0002", "DRL-0003"}));
    EXPECT_EQ(serials("N'DRL-0002'", "N'A'"), QStringList{"DRL-0002"});
    EXPECT_TRUE(serials("NULL", "N'B'").isEmpty()) << "another grade";
    // A delivery order number on the serial marks it as gone out, and the next look-up must leave
    // it out.
    ASSERT_TRUE(installation_->exec("UPDATE product_serial SET delivery_order = 'DO1' WHERE serial_no = 'DRL-0001'"));
    EXPECT_EQ(serials("NULL", "NULL"), (QStringList{"DRL-0002", "DRL-0003"}));
}

// The line tools: the attribute boxes a client set up for an item's sales-order lines, the
// user fields and the custom lot of a stored line (only the named field), and the order's
// transport order made once, read back and updated by its number.
TEST_P(SalesOrderServerTest, LineAttributesUserFieldsAndTheTransportOrder)
{
    QStringList boxes;
    // Each box is folded into one text of attribute, caption, help flag and length, so one
    // comparison covers the set-up and its order.
    for (Answer a("item_attribute_control_get N'DEMO', N'ITEM001', N'SO'"); a.rs && !a.rs->Eof(); a.rs->MoveNext())
        boxes << a["Attribute"] + "/" + a["Caption"] + "/" + a["help_flag"] + "/" + a["data_length"];
    EXPECT_EQ(boxes, (QStringList{"LOT_NO/Lot No/Y/30", "EXPIRY_DATE/Expiry Date/Y/10"}));
    EXPECT_EQ(Answer("item_attribute_control_get N'DEMO', N'ITEM003', N'SO'").rows(), 0) << "an item without any";
    // The lot button's look-up: the lots of the item's available stock.
    auto values = [](const char* code) {
        Answer a("frmPopupHelp_grid_get N'ATTRIBUTE', N'DEMO', N'ITEM001', N'" + QString::fromLatin1(code)
                 + "', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
        QStringList found;
        for (; a.rs && !a.rs->Eof(); a.rs->MoveNext())
            found << a["Value"] + "=" + a["Available"];
        return found;
    };
    EXPECT_EQ(values("LOT_NO"), QStringList{"LOT2601=500"});
    EXPECT_TRUE(values("BATCH_NO").isEmpty());
    EXPECT_TRUE(values("OWNER").isEmpty());

    const QString order = create();
    addLine(order, "ITEM001", 10);
    // The six values after the line number are the user fields in order: A and B go to the first
    // two, F to the sixth, and the three between are NULL.
    const QString udf = "sales_details_udf_update N'DEMO', N'" + order + "', N'1', N'A', N'B', NULL, NULL, NULL, N'F', "
                        "N'ADMIN'";
    EXPECT_EQ(Answer(udf).status(), 0);
    Answer stored("get_sales_details " + args(order, "N'1', N'SOENT01'"));
    // Joined, the three fields must read "ABF"; a value stored in the wrong field would change the
    // text.
    EXPECT_EQ(stored["udf1"] + stored["udf2"] + stored["udf6"], "ABF");
    EXPECT_EQ(Answer("sales_details_udf_update N'DEMO', N'" + order + "', N'7', NULL, NULL, NULL, NULL, NULL, NULL, "
                     "N'ADMIN'")
                  .status(),
              -1)
        << "no such line";

    // The procedure takes the field's name as an argument, so it must refuse names outside its
    // permitted fields. Case does not matter for the permitted one, while the status and the
    // picked quantity can't be changed this way.
    const struct {
        const char* field;
        int status;
    } fields[] = {{"custom_lot", 0}, {"CUSTOM_LOT", 0}, {"line_status", -1}, {"qty_picked", -1}};
    for (const auto& f : fields)
        EXPECT_EQ(Answer("sales_details_field_update N'ADMIN', N'DEMO', N'" + order + "', 1, N'"
                         + QString::fromLatin1(f.field) + "', N'P-77'")
                      .status(),
                  f.status)
            << f.field;
    EXPECT_EQ(Answer("get_sales_details " + args(order, "N'1', N'SOENT01'"))["custom_lot"], "P-77");
    // The refused update tried to write P-77 into the line status; the stored value shows that
    // nothing was written.
    EXPECT_EQ(Answer("get_sales_details " + args(order, "N'1', N'SOENT01'"))["line_status"], "WAITING");

    EXPECT_FALSE(Answer("sales_order_transport_order_get N'DEMO', N'" + order + "'").any());
    // Builds the call text without running it. A NULL number asks for a new transport order and a
    // quoted one for the update of an existing one. The price is a literal, so that letters can be
    // sent as well.
    auto generate = [&order](const QString& number, const QString& price) {
        return "sales_order_transport_order_generate N'DEMO', N'" + order + "', {d'2026-12-20'}, N'08:00', N'LR1', "
               "N'Rice', N'UR1', N'14:00', N'MYR', " + price + ", " + number + ", N'DHL', N'ADMIN'";
    };
    Answer made(generate("NULL", "150"));
    ASSERT_EQ(made.status(), 0) << made.msg().toStdString();
    // Kept for the read-back and for the update, which must name this same number.
    const QString number = made["transport_order"];
    EXPECT_FALSE(number.isEmpty());
    Answer read("sales_order_transport_order_get N'DEMO', N'" + order + "'");
    EXPECT_EQ(read["Order_No"], number);
    EXPECT_EQ(read["bill_description"] + "|" + read["loading_reference"] + "|" + read["Currency"] + "|" + read["eta_time"],
              "Rice|LR1|MYR|14:00");
    EXPECT_EQ(read["unit_price"], "150");
    // The same order sent again with its number and a new price: the number stays and the price
    // changes from 150 to 175.5.
    Answer again(generate("N'" + number + "'", "175.5"));
    EXPECT_EQ(again.status(), 0);
    EXPECT_EQ(again["transport_order"], number) << "a later press updates the same order";
    EXPECT_EQ(Answer("sales_order_transport_order_get N'DEMO', N'" + order + "'")["unit_price"], "175.5");
    EXPECT_EQ(Answer(generate("N'TO-OTHER'", "1")).status(), -1) << "another transport order's number";
    EXPECT_EQ(Answer(generate("NULL", "N'abc'")).status(), -1) << "charges that are no number";
    // After one creation, one update and two refusals there is still a single row for the order.
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM sales_order_transport WHERE sales_order = ?1", {order})
                  .toInt(),
              1);
}

// Duplication: the customers of a group, a new order per customer with the source's
// header under the target's address, its lines scaled by the multiplier, a quantity
// corrected on a waiting line; and the refusals that leave nothing behind.
TEST_P(SalesOrderServerTest, AnOrderIsDuplicatedToTheCustomersOfAGroup)
{
    QStringList group;
    // CUST05 and CUST06 have no building, hence the two slashes together in the expected texts.
    for (Answer a("get_group_customer N'DEMO', N'CUST01', N'MINIMART'"); a.rs && !a.rs->Eof(); a.rs->MoveNext())
        group << a["Customer"] + "/" + a["Building"] + "/" + a["post_code"];
    EXPECT_EQ(group, (QStringList{"CUST04/Lot 4/40000", "CUST05//40100", "CUST06//40200"}));
    EXPECT_EQ(Answer("get_group_customer N'DEMO', N'CUST05'").rows(), 3) << "no group: the customer's own";

    const QString source = create();
    addLine(source, "ITEM001", 10);
    addLine(source, "ITEM004", 3);
    // Gives the text of the call, so the same builder serves the run that must succeed and the
    // entries of the refusal table.
    auto duplicate = [&](const QString& target) {
        return "duplicate_sales_order N'DEMO', N'CUST01', N'" + source + "', N'" + target + "', N'ADMIN'";
    };
    // Copies the source's lines into an order that exists already. The multiplier is put in as SQL
    // text, which allows 2.5 as well as the 0 that must be refused.
    auto copy = [&](const QString& target, const QString& order, const QString& multiplier) {
        return "copy_so_detail2 N'DEMO', N'CUST01', N'" + source + "', N'" + target + "', N'" + order + "', N'ADMIN', "
               + multiplier + ", N'Y'";
    };
    // Duplication takes two calls: this one makes the new order with its header and answers its
    // number, and the lines follow with the copy below.
    Answer made(duplicate("CUST04"));
    ASSERT_EQ(made.status(), 0) << made.msg().toStdString();
    const QString order = made["Order_No"];
    EXPECT_NE(order, source);
    EXPECT_EQ(made["ORDER_TYPE"] + "/" + made["Order_Status"], "NORMAL/DATA ENTRY");
    // From here to the end of the test this name hides the header() function, so the function
    // can't be called below.
    Answer header("get_sales_order N'DEMO', N'CUST04', N'" + order + "', NULL, NULL");
    EXPECT_EQ(header["Status"], "DATA ENTRY");
    EXPECT_EQ(header["whse_source"], "WH01");
    // The street is CUST04's own, so the address comes from the target customer and not from the
    // source order.
    EXPECT_EQ(installation_->scalar("SELECT dlvr_street FROM sales_order WHERE sales_order = ?1", {order}).toString(),
              "12 Jalan Raya");

    // The multiplier applies to each line and may give fractions: 10 x 2.5 = 25 and 3 x 2.5 = 7.5.
    Answer copied(copy("CUST04", order, "2.5"));
    ASSERT_EQ(copied.status(), 0) << copied.msg().toStdString();
    QStringList lines;
    for (Answer a("get_sales_details N'DEMO', N'CUST04', N'" + order + "', NULL, N'SOENT01'"); a.rs && !a.rs->Eof();
         a.rs->MoveNext())
        lines << a["Line_No"] + ":" + a["item_no"] + "=" + a["Qty"] + " " + a["UOM"] + " " + a["line_status"];
    EXPECT_EQ(lines, (QStringList{"1:ITEM001=25 EA WAITING", "2:ITEM004=7.5 EA WAITING"}));

    // Runs at once and returns the status, unlike the two builders above that just return text.
    auto update = [&](const QString& line, const QString& qty) {
        return Answer("sales_details_line_update N'DEMO', N'CUST04', N'" + order + "', N'" + line + "', " + qty
                      + ", N'ADMIN'")
            .status();
    };
    EXPECT_EQ(update("2", "8"), 0);
    // The base quantity has to follow the correction from 7.5 to 8, as the base quantity is what
    // the shortage query in a later test works with.
    EXPECT_EQ(installation_->scalar("SELECT qty_base FROM sales_order_line WHERE sales_order = ?1 AND line_no = 2",
                                    {order})
                  .toDouble(),
              8.0);
    // The calls are only put together here and run one by one in the loop. Each has one thing
    // wrong, and a refusal has to bring a message as well as the status.
    const struct {
        const char* name;
        QString call;
    } refusals[] = {
        {"a quantity of 0", "sales_details_line_update N'DEMO', N'CUST04', N'" + order + "', N'1', 0, N'ADMIN'"},
        {"letters", "sales_details_line_update N'DEMO', N'CUST04', N'" + order + "', N'1', N'ab', N'ADMIN'"},
        {"no such line", "sales_details_line_update N'DEMO', N'CUST04', N'" + order + "', N'9', 5, N'ADMIN'"},
        {"another customer's order", "sales_details_line_update N'DEMO', N'CUST02', N'" + order + "', N'1', 5, N'ADMIN'"},
        {"a multiplier of 0", copy("CUST04", order, "0")},
        {"the order of another customer", copy("CUST02", order, "1")},
        {"an unknown target order", copy("CUST04", "SO-NONE", "1")},
        {"a source of another customer", "duplicate_sales_order N'DEMO', N'CUST02', N'" + source
                                             + "', N'CUST04', N'ADMIN'"},
        {"an unknown target customer", duplicate("NOBODY")},
    };
    for (const auto& r : refusals) {
        Answer refused(r.call);
        EXPECT_EQ(refused.status(), -1) << r.name;
        EXPECT_FALSE(refused.msg().isEmpty()) << r.name;
    }
    EXPECT_EQ(Answer("get_sales_details N'DEMO', N'CUST04', N'" + order + "', NULL, N'SOENT01'").rows(), 2)
        << "the refused copy added nothing";

    // Once it is being picked it takes no copy any more.
    EXPECT_EQ(Answer("release_sales_order N'DEMO', N'CUST04', N'" + order + "', NULL, N'ADMIN'").status(), 0);
    Answer picks("manual_pick_sales_order N'DEMO', N'CUST04', N'" + order + "', NULL, NULL, N'ADMIN'");
    EXPECT_EQ(picks.status(), 0) << picks.msg().toStdString();
    EXPECT_EQ(Answer(copy("CUST04", order, "1")).status(), -1) << "an order being picked";
}

// Two workstations duplicate one order at once: distinct numbers, every order complete.
TEST_P(SalesOrderServerTest, TwoWorkstationsDuplicatingAtOnceDrawDistinctNumbers)
{
    const QString source = create();
    addLine(source, "ITEM001", 4);
    addLine(source, "ITEM004", 2);
    // Orders per workstation, so 12 in all when nothing fails.
    constexpr int kEach = 6;
    QStringList made[2];
    // Runs on its own thread with its own connection and writes to its own list, so the two need
    // no lock between them. Failures are not checked here: an order that didn't come through is
    // missing from the list, and the count after the joins shows it.
    auto workstation = [&](QStringList* orders) {
        auto connection = installation_->open();
        // Without a connection the list stays empty and the total falls short, so the test fails
        // instead of passing on one workstation's work.
        if (!connection)
            return;
        for (int i = 0; i < kEach; ++i) {
            platform::DbError error;
            auto rs = connection->OpenRecordset("duplicate_sales_order N'DEMO', N'CUST01', N'" + source
                                                    + "', N'CUST02', N'ADMIN'",
                                                &error);
            // A refused duplicate has no order to copy into, so the round is given up.
            if (!rs || rs->Eof() || rs->Fields("sqlstatus").toInt() != 0)
                continue;
            const QString order = rs->Text("Order_No");
            auto copied = connection->OpenRecordset("copy_so_detail2 N'DEMO', N'CUST01', N'" + source
                                                        + "', N'CUST02', N'" + order + "', N'ADMIN', 3, N'Y'",
                                                    &error);
            // An order counts when both the header and its lines went through, so a half-made one
            // is left out of the list.
            if (copied && !copied->Eof() && copied->Fields("sqlstatus").toInt() == 0)
                orders->append(order);
        }
        connection->Close();
    };
    std::thread first(workstation, &made[0]);
    std::thread second(workstation, &made[1]);
    // Both threads must have ended before their lists are read.
    first.join();
    second.join();
    // Says that no call failed under contention; the check on distinct numbers means something
    // only with all 12 orders there.
    ASSERT_EQ(made[0].size() + made[1].size(), 2 * kEach);
    const std::set<QString> distinct(made[0].begin(), made[0].end());
    std::set<QString> all = distinct;
    all.insert(made[1].begin(), made[1].end());
    // A set drops duplicates, so 12 entries mean that no number was given twice, within one
    // workstation or across the two.
    EXPECT_EQ(all.size(), size_t(2 * kEach));
    // The source's 4 + 2 = 6 times the multiplier 3 is 18. A missing line or one copied into the
    // wrong order would give another sum.
    for (const QString& order : all)
        EXPECT_EQ(installation_->scalar("SELECT SUM(qty_base) FROM sales_order_line WHERE sales_order = ?1", {order})
                      .toDouble(),
                  18.0)
            << order.toStdString();
}

// The copy of lines between two orders of a client: appended as they are, each time; an
// order never into itself, only into an order that takes line changes.
TEST_P(SalesOrderServerTest, LinesAreCopiedBetweenOrdersOfAClient)
{
    const QString source = create();
    addLine(source, "ITEM001", 10);
    addLine(source, "ITEM004", 3);
    const QString target = create();
    // The target has a line of its own, so the copy has to continue its numbering and leave that
    // line alone.
    addLine(target, "ITEM003", 1);
    // The customer named is the one of the source order; the target's is fixed to CUST01. The call
    // runs at once and its status is returned.
    auto copy = [](const QString& from, const QString& into, const char* customer = "CUST01") {
        return Answer("copy_so_detail N'DEMO', N'" + QString::fromLatin1(customer) + "', N'" + from
                      + "', N'CUST01', N'" + into + "', N'ADMIN'")
            .status();
    };
    EXPECT_EQ(copy(source, target), 0);
    QStringList lines;
    for (Answer a("get_sales_details " + args(target, "NULL, N'SOENT01'")); a.rs && !a.rs->Eof(); a.rs->MoveNext())
        lines << a["Line_No"] + ":" + a["item_no"] + "=" + a["Qty"];
    // The copied lines take numbers 2 and 3 after the existing one, with the source's quantities
    // unchanged.
    EXPECT_EQ(lines, (QStringList{"1:ITEM003=1", "2:ITEM001=10", "3:ITEM004=3"}));
    EXPECT_EQ(copy(source, source), -1) << "into itself";
    EXPECT_EQ(copy(source, target, "CUST02"), -1) << "a source that is not the customer's";
    EXPECT_EQ(copy("SO-NONE", target), -1);
    EXPECT_EQ(Answer("release_sales_order " + args(target, "NULL, N'ADMIN'")).status(), 0);
    Answer picked("manual_pick_sales_order " + args(target, "NULL, NULL, N'ADMIN'"));
    // The last refusal needs an order that is really being picked, so a failed pick ends the test.
    ASSERT_EQ(picked.status(), 0) << picked.msg().toStdString();
    EXPECT_EQ(copy(source, target), -1) << "an order being picked takes no lines";
}

// A set code exploded into an order: its bill of materials times the quantity, as
// waiting lines; exploded again, the set's lines are replaced, not added.
TEST_P(SalesOrderServerTest, ASetCodeIsExplodedIntoTheOrderAndReplacedWhenExplodedAgain)
{
    // Entered directly in the table, because create() makes orders for client DEMO and the set
    // belongs to ACME.
    ASSERT_TRUE(installation_->exec("INSERT INTO sales_order (client, sales_order, customer, status)"
                                    " VALUES ('ACME', 'SO-SET', 'SHOP01', 'DATA ENTRY')"));
    auto explode = [](const QString& set, const QString& qty, const QString& order = "SO-SET") {
        return Answer("setcode_requirement_process N'ACME', N'" + order + "', N'" + set + "', " + qty + ", N'ADMIN'")
            .status();
    };
    // Reads just the lines that carry the set's code, sorted by item, so the result does not
    // depend on the order in which the explosion wrote them.
    auto setLines = [this] {
        QStringList lines;
        const auto rows = installation_->query("SELECT item_no, input_qty, line_status FROM sales_order_line"
                                               " WHERE client = 'ACME' AND sales_order = 'SO-SET'"
                                               " AND set_code = 'TV-55' ORDER BY item_no");
        for (const QVariantList& r : rows.rows)
            lines << r.value(0).toString() + "=" + QString::number(r.value(1).toDouble()) + " " + r.value(2).toString();
        return lines;
    };
    EXPECT_EQ(Answer("item_code_help N'SET', N'ACME', NULL, N'ACTIVE', NULL, N'ADMIN'")["item_no"], "TV-55");
    EXPECT_EQ(explode("TV-55", "2"), 0);
    // One set holds 2 cables and 1 fan, so two sets give 4 and 2.
    EXPECT_EQ(setLines(), (QStringList{"CABLE-HDMI=4 WAITING", "FAN-16=2 WAITING"}));
    EXPECT_EQ(explode("TV-55", "1"), 0);
    // Exploded for one set, the lines read 2 and 1. Had they been added to the earlier ones, there
    // would be two more lines or the sums 6 and 3.
    EXPECT_EQ(setLines(), (QStringList{"CABLE-HDMI=2 WAITING", "FAN-16=1 WAITING"})) << "replaced";
    // The calls run while this table is being filled; the loop just checks the statuses they
    // returned.
    const struct {
        const char* name;
        int status;
    } refusals[] = {{"a quantity of 0", explode("TV-55", "0")},
                    {"letters", explode("TV-55", "N'abc'")},
                    {"no set code", explode("CABLE-HDMI", "1")},
                    {"no such order", explode("TV-55", "1", "SO-NONE")}};
    for (const auto& r : refusals)
        EXPECT_EQ(r.status, -1) << r.name;
    // The refused calls, of which two name the set with a bad quantity, have not removed the lines
    // that were there.
    EXPECT_EQ(setLines().size(), 2);
}

// Cartons chosen for an order: added only from packed contents and to one order at a
// time, listed in the order chosen, removed again; the order's lines made from what the
// cartons hold, made again rather than added when processed twice.
TEST_P(SalesOrderServerTest, CartonsAreChosenOnceAndTheirContentsBecomeTheOrdersLines)
{
    const QString order = create();
    // A line entered by hand, which must survive both runs of making lines from cartons.
    addLine(order, "ITEM004", 1);
    const QString other = create();
    // Folds the answer into "status carton". A refusal names no carton, so its text is "-1"
    // followed by a space, and the expected values below keep that space.
    auto update = [](const QString& on, const char* carton, const char* action) {
        Answer a("sales_carton_update N'ADMIN', N'DEMO', N'" + on + "', N'CUST01', N'" + QString::fromLatin1(carton)
                 + "', N'" + QString::fromLatin1(action) + "'");
        return QString::number(a.status()) + " " + a["carton_no"];
    };
    auto chosen = [](const QString& on) {
        QStringList cartons;
        for (Answer a("sales_carton_get N'DEMO', N'" + on + "'"); a.rs && !a.rs->Eof(); a.rs->MoveNext())
            cartons << a["carton_no"];
        return cartons;
    };
    // The steps build on one another: CTN0003 can be removed once because it was added just
    // before, and its second removal is refused for that reason.
    const struct {
        const char* carton;
        const char* action;
        const char* answer;
    } steps[] = {
        {"ctn0002", "+", "0 CTN0002"},  // answered as packed
        {"CTN0001", "+", "0 CTN0001"},
        {"CTN0002", "+", "0 CTN0002"},  // again: listed once
        {"CTN0003", "+", "0 CTN0003"},
        {"CTN0003", "-", "0 CTN0003"},
        {"CTN0003", "-", "-1 "},        // not chosen
        {"NOPE", "+", "-1 "},           // nothing packed in it
        {"", "+", "-1 "},
        {"CTN0001", "x", "-1 "},
    };
    for (const auto& s : steps)
        EXPECT_EQ(update(order, s.carton, s.action), QString::fromLatin1(s.answer)) << s.carton << s.action;
    // The list follows the order of choosing and not of number. Choosing CTN0002 a second time
    // neither repeats it nor moves it.
    EXPECT_EQ(chosen(order), (QStringList{"CTN0002", "CTN0001"}));
    EXPECT_EQ(update(other, "CTN0001", "+"), "-1 ") << "a carton of another order";

    // Hides the fixture's create() for the rest of the test, so both orders are made before this
    // point.
    auto create = [](const QString& on) {
        return Answer("sales_carton_detail_create N'ADMIN', N'DEMO', N'" + on + "', N'CUST01'").status();
    };
    auto lines = [&] {
        QStringList found;
        for (Answer a("get_sales_details " + args(order, "NULL, N'SOENT01'")); a.rs && !a.rs->Eof(); a.rs->MoveNext())
            found << a["item_no"] + "=" + a["Qty"];
        return found;
    };
    EXPECT_EQ(create(other), -1) << "no carton chosen";
    EXPECT_EQ(create(order), 0);
    // The line entered by hand stays first, and the contents of the two cartons follow in the
    // order the cartons were chosen, CTN0002 before CTN0001.
    EXPECT_EQ(lines(), (QStringList{"ITEM004=1", "ITEM002=24", "ITEM001=12", "ITEM003=6"}));
    EXPECT_EQ(update(order, "CTN0002", "-"), "0 CTN0002");
    EXPECT_EQ(create(order), 0);
    // Without CTN0002 its 24 of ITEM002 are gone, while the lines from CTN0001 appear once with
    // the same quantities and the hand-made line is untouched.
    EXPECT_EQ(lines(), (QStringList{"ITEM004=1", "ITEM001=12", "ITEM003=6"})) << "made again, not added";
    EXPECT_EQ(Answer("release_sales_order " + args(order, "NULL, N'ADMIN'")).status(), 0);
    Answer picked("manual_pick_sales_order " + args(order, "NULL, NULL, N'ADMIN'"));
    ASSERT_EQ(picked.status(), 0) << picked.msg().toStdString();
    // A carton not chosen so far, so the refusal comes from the order's state and not from the
    // carton being listed already.
    EXPECT_EQ(update(order, "CTN0004", "+"), "-1 ") << "an order being picked";
    EXPECT_EQ(create(order), -1);
}

// The short-supply mail's figures, line by line, against the rule: the available stock of
// the order's warehouse (of the line's grade and lot when it names them) less what is
// reserved and what the waiting lines of other released orders ask for; an item asked for
// on two lines shows the same free figure on both.
TEST_P(SalesOrderServerTest, TheShortSupplyMailShowsEachLinesFreeStock)
{
    const QString order = create();
    // The quantities are far beyond the stock so that each line is short. ITEM003 is on the first
    // and the last line, for the comparison of their free figures at the end.
    const struct {
        const char* item;
        int qty;
    } asked[] = {{"ITEM003", 100000}, {"ITEM001", 200000}, {"ITEM003", 300000}};
    for (const auto& a : asked)
        addLine(order, QString::fromLatin1(a.item), a.qty);
    // The subquery finds the one ITEM001 line, whose lot is then set to one no stock has. That
    // line must come out with nothing free although the item itself is in stock.
    installation_->exec("UPDATE sales_order_line SET lot_no = 'NO-SUCH-LOT' WHERE client = 'DEMO'"
                        " AND sales_order = ?1 AND line_no = (SELECT MAX(line_no) FROM sales_order_line"
                        " WHERE client = 'DEMO' AND sales_order = ?1 AND item_no = 'ITEM001')",
                        {order});
    // The rule written out independently of the procedure, with the columns line, item, quantity
    // still required, available stock less reservations, and what others wait for. The order
    // itself is left out of the last sum; otherwise its two ITEM003 lines would count against each
    // other.
    const platform::ResultTable lines = installation_->query(
        "SELECT l.line_no, l.item_no, l.qty_base - l.qty_allocated,"
        " (SELECT COALESCE(SUM(s.qty - s.qty_reserved), 0) FROM stock s WHERE s.client = 'DEMO'"
        "  AND s.item = l.item_no AND s.stock_status = 'AVAILABLE' AND s.warehouse = 'WH01'"
        "  AND (l.grade IS NULL OR s.grade = l.grade) AND (l.lot_no IS NULL OR s.lot_no = l.lot_no)),"
        " (SELECT COALESCE(SUM(o.qty_base - o.qty_allocated), 0) FROM sales_order_line o, sales_order h"
        "  WHERE h.client = o.client AND h.sales_order = o.sales_order AND o.client = 'DEMO'"
        "  AND o.item_no = l.item_no AND o.sales_order <> l.sales_order AND o.line_status = 'WAITING'"
        "  AND h.status <> 'DATA ENTRY')"
        " FROM sales_order_line l WHERE l.client = 'DEMO' AND l.sales_order = ?1 ORDER BY l.line_no",
        {order});
    ASSERT_EQ(lines.rows.size(), 3);
    EXPECT_EQ(lines.rows.at(1).value(1).toString(), "ITEM001");
    // "line item required free", the figures read as numbers.
    QStringList expected;
    // Free is never shown below zero: with 30 available and 50 asked for by other orders, the
    // figure is 0 and not -20.
    for (const QVariantList& l : lines.rows)
        expected << QStringLiteral("%1 %2 %3 %4")
                        .arg(l.value(0).toString(), l.value(1).toString())
                        .arg(l.value(2).toDouble())
                        .arg(std::max(0.0, l.value(3).toDouble() - l.value(4).toDouble()));
    QStringList shown;
    // The mail gives one row for each short line, with the same opening sentence on all of them.
    for (Answer mail("email_so_short_supply_get " + args(order)); mail.any(); mail.rs->MoveNext()) {
        EXPECT_EQ(mail["email_line1"],
                  "Sales order " + order + " of customer CUST01 could not be released for lack of stock.");
        // The detail is laid out with spacing for reading; simplified() reduces each run of blanks
        // to one, so the split yields exactly the four values.
        const QStringList detail = mail["detail1"].simplified().split(u' ');
        ASSERT_EQ(detail.size(), 4) << mail["detail1"].toStdString();
        // The figures go through a number and back into text in the same way as the expected ones,
        // so a difference such as 5 against 5.000 doesn't count.
        shown << QStringLiteral("%1 %2 %3 %4")
                     .arg(detail.at(0), detail.at(1))
                     .arg(detail.at(2).toDouble())
                     .arg(detail.at(3).toDouble());
    }
    EXPECT_EQ(shown, expected);
    // Section 3 is the fourth word, the free figure. Entries 0 and 2 are the two ITEM003 lines.
    EXPECT_EQ(shown.value(0).section(u' ', 3), shown.value(2).section(u' ', 3)) << "one item, one free figure";
    EXPECT_EQ(shown.value(1).section(u' ', 3), "0") << "no stock of a lot the warehouse does not hold";
}

// Order merge on the demo's two orders in data entry (SO00000301 of CUST02, SO00000302 of
// CUST03): the plan, the choices, processing under the master customer, the reversal that
// gives every line back as it was, and the merged order released with its picks.
class SalesOrderMergeTest : public SalesOrderServerTest {
protected:
    const QString a = QStringLiteral("SO00000301");
    const QString b = QStringLiteral("SO00000302");

    // The plan rows "flag customer order lines covered", of the merged order `merge`.
    QStringList plan(const QString& merge = QString())
    {
        QStringList rows;
        for (Answer p("shipment_plan_get N'DEMO', " + (merge.isEmpty() ? "NULL" : "N'" + merge + "'")); !p.rs->Eof();
             p.rs->MoveNext())
            if (p["Order_No"] == a || p["Order_No"] == b || p["Order_No"] == merge)
                rows << p["sel"] + " " + p["Customer"] + " " + p["Order_No"] + " " + p["line_count"] + " "
                            + p["lines_covered"];
        return rows;
    }
    // merge_order_select_update: "status merge_order".
    QString choose(const QString& merge, const QString& customer, const QString& order, const char* flag = "Y")
    {
        Answer c("merge_order_select_update N'ADMIN', N'DEMO', " + (merge.isEmpty() ? "NULL" : "N'" + merge + "'")
                 + ", N'" + customer + "', N'" + order + "', N'" + flag + "'");
        return QString::number(c.status()) + " " + c["merge_order"];
    }
    // The delivery address is fixed, so that the test can find it on the merged order's header
    // afterwards. The master customer is the one part that varies, besides the merge.
    Answer process(const QString& merge, const QString& master = "CUST02")
    {
        return Answer("merge_order_process N'ADMIN', N'DEMO', N'" + merge + "', N'" + master
                      + "', N'CUST02', N'Kedai Runcit Jaya', N'5 Jalan Besar', N'Blok B', NULL, N'Petaling Jaya',"
                        " N'Selangor', N'MY', N'46000', N'Encik Ali', N'+60 3 777 8888'");
    }
    // Every line of the client's orders as "order/line item qty status lot".
    QStringList lines()
    {
        QStringList all;
        const platform::ResultTable t = installation_->query(
            "SELECT sales_order, line_no, item_no, qty_base, line_status, unit_price FROM sales_order_line"
            " WHERE client = 'DEMO' AND sales_order IN ('SO00000301', 'SO00000302') ORDER BY sales_order, line_no");
        for (const QVariantList& r : t.rows) {
            QStringList v;
            for (const QVariant& x : r)
                v << x.toString();
            all << v.join(u' ');
        }
        return all;
    }
};

TEST_P(SalesOrderMergeTest, OrdersAreMergedReversedWithEveryLineBackAndReleased)
{
    EXPECT_EQ(plan(), (QStringList{"N CUST02 SO00000301 2 2", "N CUST03 SO00000302 2 1"}))
        << "the second order's second line is beyond the stock";
    const QStringList before = lines();
    // Makes sure the later comparison has something to compare; two empty lists would match as
    // well.
    ASSERT_EQ(before.size(), 4);

    const QString first = choose(QString(), "CUST02", a);
    // The number is cut out after "0 ", which gives nonsense on a refusal, so the test stops here.
    ASSERT_TRUE(first.startsWith("0 SO")) << first.toStdString();
    const QString merge = first.mid(2);
    EXPECT_EQ(status(merge), "DATA ENTRY");
    EXPECT_EQ(choose(merge, "CUST03", b), "0 " + merge);
    EXPECT_EQ(choose(merge, "CUST03", b), "0 " + merge) << "chosen again: nothing changes";
    EXPECT_EQ(plan(merge), (QStringList{"Y CUST02 SO00000301 2 2", "Y CUST03 SO00000302 2 1"}));
    EXPECT_EQ(plan(), QStringList()) << "orders of a merge are no other merge's plans";
    // Two lines from each of the two orders. The same count is asked for again after processing,
    // when the lines have moved, so the screen shows them in both states.
    EXPECT_EQ(Answer("merge_order_detail_get N'SOMERGEDET', N'DEMO', N'" + merge + "'").rows(), 4);
    Answer one("get_sales_details N'DEMO', N'CUST03', N'" + b + "', NULL, N'SOMERGEDET'");
    EXPECT_EQ(one["Order_No"] + " " + one["Line_No"] + " " + one["item_no"], b + " 1 ITEM001");

    Answer done = process(merge);
    ASSERT_EQ(done.status(), 0) << done.msg().toStdString();
    EXPECT_EQ(status(merge), "PROCESSED");
    EXPECT_EQ(status(a) + "/" + status(b), "MERGED/MERGED");
    EXPECT_EQ(lines(), QStringList()) << "the lines moved";
    Answer header("get_sales_order N'DEMO', N'CUST02', N'" + merge + "', NULL, NULL");
    EXPECT_EQ(header["Customer"] + "|" + header["dlvr_to"] + "|" + header["dlvr_town"] + "|" + header["Status"],
              "CUST02|Kedai Runcit Jaya|Petaling Jaya|PROCESSED");
    // All four lines are now on the merged order itself, which the ordinary line list confirms.
    EXPECT_EQ(Answer("get_sales_details N'DEMO', N'CUST02', N'" + merge + "', NULL, N'SOENT01'").rows(), 4);
    EXPECT_EQ(Answer("merge_order_detail_get N'SOMERGEDET', N'DEMO', N'" + merge + "'").rows(), 4);
    EXPECT_EQ(plan(merge), (QStringList{"Y CUST02 SO00000301 2 2", "Y CUST03 SO00000302 2 1"}))
        << "a processed merge still shows its orders";
    EXPECT_EQ(process(merge).status(), -1) << "processed once only";
    // Only the status part is compared: the attempt to give up an order of a processed merge is
    // refused.
    EXPECT_EQ(choose(merge, "CUST03", b, "N").left(2), "-1") << "a processed merge keeps its orders";

    Answer reversed("merge_order_reverse N'ADMIN', N'DEMO', N'" + merge + "'");
    ASSERT_EQ(reversed.status(), 0) << reversed.msg().toStdString();
    // Number, item, quantity, status and price of each line are compared with the snapshot, so
    // moving the lines back under new numbers would fail.
    EXPECT_EQ(lines(), before) << "every line back under its own number, as it was";
    EXPECT_EQ(status(a) + "/" + status(b), "DATA ENTRY/DATA ENTRY");
    EXPECT_EQ(status(merge), "") << "the merged order is gone";
    EXPECT_EQ(plan(), (QStringList{"N CUST02 SO00000301 2 2", "N CUST03 SO00000302 2 1"}));

    // Merged again, released and given its picks.
    const QString again = choose(QString(), "CUST02", a).mid(2);
    EXPECT_EQ(choose(again, "CUST03", b), "0 " + again);
    ASSERT_EQ(process(again).status(), 0);
    // A processed merge is released and picked like any other order, under its master customer
    // CUST02.
    Answer released("release_sales_order N'DEMO', N'CUST02', N'" + again + "', NULL, N'ADMIN'");
    EXPECT_EQ(released.status(), 0) << released.msg().toStdString();
    EXPECT_EQ(released["Status"], "WAITING");
    Answer picks("manual_pick_sales_order N'DEMO', N'CUST02', N'" + again + "', NULL, NULL, N'ADMIN'");
    EXPECT_EQ(picks.status(), 0) << picks.msg().toStdString();
    EXPECT_EQ(picks["Status"], "PICKING");
    EXPECT_GT(installation_->scalar("SELECT COUNT(*) FROM wo_task WHERE sales_order = ?1", {again}).toInt(), 0);
    EXPECT_EQ(Answer("merge_order_reverse N'ADMIN', N'DEMO', N'" + again + "'").status(), -1)
        << "a released merge is not reversed";
}

TEST_P(SalesOrderMergeTest, ChoicesAreRefusedWithTheirReasons)
{
    // This merge holds the first demo order; the second stays free, so its refusals below come
    // from the wrong customer or flag and not from being taken.
    const QString merge = choose(QString(), "CUST02", a).mid(2);
    const QString other = create();
    addLine(other, "ITEM001", 1);
    // Each case has one thing wrong, or gives up an order that was never chosen, which answers 0
    // without changing anything.
    const struct {
        QString merge, customer, order, flag, answer;
    } cases[] = {
        {merge, "CUST02", b, "Y", "-1 "},               // another customer's order
        {merge, "CUST03", b, "X", "-1 "},               // a flag that is no flag
        {merge, "CUST03", "SO99999999", "Y", "-1 "},    // no such order
        {merge, "CUST02", merge, "Y", "-1 "},           // a merged order itself
        {QString(), "CUST02", a, "Y", "-1 "},           // in another merge already
        {"SO-NOPE", "CUST01", other, "Y", "-1 SO-NOPE"}, // no such merged order
        {merge, "CUST01", "SO00000107", "Y", "-1 "},    // not in data entry
        {merge, "CUST01", other, "N", "0 "},            // never chosen: nothing to give up
        {QString(), "CUST03", b, "N", "0 "},
    };
    for (const auto& c : cases) {
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // for the whole call.
        const QString got = choose(c.merge, c.customer, c.order, c.flag.toLatin1().constData());
        // The expected text is compared as a beginning: "0 " checks the status alone, while "-1
        // SO-NOPE" also requires the number that was sent.
        EXPECT_EQ(got.left(c.answer.size()), c.answer) << c.order.toStdString() << " " << c.flag.toStdString();
    }
    // Giving up the one order leaves the merge empty but in existence: processing it is refused,
    // and the order can be chosen into it again.
    EXPECT_EQ(choose(merge, "CUST02", a, "N"), "0 " + merge);
    EXPECT_EQ(process(merge).status(), -1) << "nothing chosen";
    EXPECT_EQ(choose(merge, "CUST02", a), "0 " + merge);
    // The order was chosen again just before, so the unknown master customer is now the sole
    // reason for a refusal.
    EXPECT_EQ(process(merge, "NOBODY").status(), -1) << "an unknown master customer";
    EXPECT_EQ(status(a), "DATA ENTRY") << "a refused merge changes nothing";
    EXPECT_EQ(Answer("merge_order_reverse N'ADMIN', N'DEMO', N'" + a + "'").status(), -1) << "not a merged order";
}

// The demo's transfer order IW00000001 (client DEMO in the customer's place, in data entry
// with lines) lives beside the sales orders but is none: merging, duplicating and copying
// leave it out, and so does the list of a customer's orders.
TEST_P(SalesOrderMergeTest, TransferOrdersStayOutOfSalesOrderListsAndActions)
{
    const QString transfer = QStringLiteral("IW00000001");
    auto orders = [](const QString& call, const char* column) {
        QStringList found;
        for (Answer a(call); a.rs && !a.rs->Eof(); a.rs->MoveNext())
            found << a[column];
        return found;
    };
    // Rules out the status as the reason for what follows: the transfer order is in data entry, as
    // an order must be to be merged, and is still left out.
    ASSERT_EQ(status(transfer), "DATA ENTRY");
    const QStringList planned = orders("shipment_plan_get N'DEMO', NULL", "Order_No");
    // Shows that the plan does list ordinary orders; the absence of the transfer order would prove
    // nothing in an empty list.
    EXPECT_TRUE(planned.contains(a)) << planned.join(u' ').toStdString();
    EXPECT_FALSE(planned.contains(transfer)) << planned.join(u' ').toStdString();

    Answer chosen("merge_order_select_update N'ADMIN', N'DEMO', NULL, N'DEMO', N'" + transfer + "', N'Y'");
    EXPECT_EQ(chosen.status(), -1);
    EXPECT_EQ(chosen.msg(), "IW00000001 is a transfer order: it cannot be merged.");
    // Choosing without a merge opens a new merged order, so a refusal that came too late would
    // leave an empty one behind.
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM sales_order WHERE client = 'DEMO' AND is_merge = 'Y'").toInt(),
              0) << "no merged order was made for it";

    Answer duplicated("duplicate_sales_order N'DEMO', N'DEMO', N'" + transfer + "', N'CUST01', N'ADMIN'");
    EXPECT_EQ(duplicated.status(), -1);
    EXPECT_EQ(duplicated.msg(), "IW00000001 is a transfer order: it cannot be duplicated.");
    const QString other = create();
    Answer copied("copy_so_detail N'DEMO', N'DEMO', N'" + transfer + "', N'CUST01', N'" + other + "', N'ADMIN'");
    EXPECT_EQ(copied.status(), -1);
    EXPECT_EQ(copied.msg(), "IW00000001 is a transfer order: it cannot be copied.");
    // The target order was created without lines, so any row here would come from the refused
    // copy.
    EXPECT_EQ(Answer("get_sales_details " + args(other, "NULL, N'SOENT01'")).rows(), 0);

    EXPECT_FALSE(orders("frmPopupHelp_grid_get N'SALESORDER', N'DEMO', NULL, N'DEMO'", "sales_order").contains(transfer))
        << "the orders of a customer";
    EXPECT_TRUE(orders("frmPopupHelp_grid_get N'SALESORDER', N'DEMO', N'IW'", "sales_order").contains(transfer))
        << "the client's orders by number still find it";
}

// Two workstations choosing the same order into merges of their own at once: one gets it.
TEST_P(SalesOrderMergeTest, TwoWorkstationsChoosingOneOrderGetItOnce)
{
    // Atomic, since both threads may count at the same time.
    std::atomic<int> taken{0};
    auto workstation = [&] {
        auto connection = installation_->open();
        if (!connection)
            return;
        platform::DbError error;
        // Both calls send NULL for the merge, so each asks for a merged order of its own while
        // naming the same sales order.
        auto rs = connection->OpenRecordset(
            "merge_order_select_update N'ADMIN', N'DEMO', NULL, N'CUST03', N'" + b + "', N'Y'", &error);
        if (rs && !rs->Eof() && rs->Fields("sqlstatus").toInt() == 0)
            ++taken;
        connection->Close();
    };
    std::thread first(workstation);
    std::thread second(workstation);
    first.join();
    second.join();
    // Exactly one call succeeds. With 2 the order would be in two merges, and with 0 the calls
    // would have blocked each other or had no connection.
    EXPECT_EQ(taken.load(), 1);
    // The stored rows must agree with the answers: one link between the order and a merge.
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM sales_order_merge WHERE sales_order = ?1", {b}).toInt(), 1);
}

// The merge screen's look-ups and the customer's documents: the delivery points, the
// customer's own address under its own code, the demo's notice rows and the tag's data.
TEST_P(SalesOrderServerTest, DeliveryPointsNoticeRowsAndTheTagAnswerTheirColumns)
{
    // The third argument is the delivery code. The customer's own code stands for its own address,
    // and an unknown code gives no row at all.
    Answer own("get_customer_delivery N'DEMO', N'CUST02', N'CUST02'");
    ASSERT_TRUE(own.any());
    EXPECT_FALSE(own["DELIVER_TO"].isEmpty()) << "the customer's own address under its own code";
    EXPECT_EQ(Answer("get_customer_delivery N'DEMO', N'CUST02', N'NOPE'").rows(), 0);
    Answer points("frmPopupHelp_grid_get N'DELIVER_TO', N'DEMO', N'CUST02', NULL, NULL");
    ASSERT_TRUE(points.any());
    EXPECT_EQ(points["delivery"], "CUST02");
    EXPECT_EQ(Answer("frmPopupHelp_grid_get N'DELIVER_TO', N'DEMO', N'CUST02', N'ZZ', NULL").rows(), 0);

    Answer notice("delivery_asn_demo N'ADMIN', N'DEMO', N'SO00000301'");
    // Reads the first notice row; the rows are counted with a second call, as counting uses up the
    // cursor.
    EXPECT_EQ(notice["item_no"] + " " + notice["qty"], "ITEM001 5");
    EXPECT_EQ(Answer("delivery_asn_demo N'ADMIN', N'DEMO', N'SO00000301'").rows(), 2);
    Answer tag("rpt_customer_tag N'DEMO', N'SO00000301'");
    // The tag sums up the same order: two lines with 8 in total, of which the first notice row has
    // 5.
    EXPECT_EQ(tag["Customer"] + " " + tag["lines"] + " " + tag["total_qty"], "CUST02 2 8");
}

// A TEST_P body runs only for a suite that is instantiated. This one names the merge suite; the
// suite of the base class needs its own entry, which follows after the last of its tests.
TORVEKA_ON_BOTH_ENGINES(SalesOrderMergeTest);
// An order that chooses a delivery code and sends no address goes to that code's address,
// which the order then reloads with and its delivery order prints; an address typed on the
// order is kept as typed.
TEST_P(SalesOrderServerTest, TheChosenDeliveryCodesAddressGoesOnTheOrderAndItsDocument)
{
    QString text = header("NULL", "N'CUST03'");
    // Takes the call text apart into its 65 values again, to set places header() has no parameter
    // for. This works as long as no value contains a comma followed by a blank.
    QStringList v = text.mid(QStringLiteral("upd_sales_order ").size()).split(", ");
    // The delivery code is sent while the address places after it stay NULL, so the address on the
    // order has to come from the code.
    v[13] = "N'STORE2'";
    Answer saved("upd_sales_order " + v.join(", "));
    ASSERT_EQ(saved.status(), 0) << saved.msg().toStdString();
    const QString order = saved["Order_No"];
    Answer loaded("get_sales_order N'DEMO', N'CUST03', N'" + order + "', NULL, NULL");
    EXPECT_EQ(loaded["Dlvr_code"], "STORE2");
    EXPECT_EQ(loaded["dlvr_to"], "Northern Distributors Store 2");
    EXPECT_EQ(loaded["dlvr_street"], "21 Jalan Burma");
    EXPECT_EQ(loaded["dlvr_town"], "Penang");

    // The second save names the order at v[20] and so updates it. It still carries the code
    // STORE2, now together with a typed name.
    v[14] = "N'Gate 4 Receiving'";
    v[20] = "N'" + order + "'";
    ASSERT_EQ(Answer("upd_sales_order " + v.join(", ")).status(), 0);
    Answer typed("get_sales_order N'DEMO', N'CUST03', N'" + order + "', NULL, NULL");
    EXPECT_EQ(typed["dlvr_to"], "Gate 4 Receiving");
    // The street is empty although STORE2 has one: a typed address replaces the code's address as
    // a whole and isn't filled up from it.
    EXPECT_EQ(typed["dlvr_street"], "");
}

TORVEKA_ON_BOTH_ENGINES(SalesOrderServerTest);

} // namespace
