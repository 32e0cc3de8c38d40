// The sales-order procedures on the demo installation: an order created with a number of
// the series, its lines, the stock check, the release and its refusals, pick tasks over
// the stock lines, their assignment, the load summary and both roads to the delivery
// order; deletion and the short-supply mail text.

#include "framework/DatabaseAccess.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

struct Answer {
    std::unique_ptr<platform::Recordset> rs;
    explicit Answer(const QString& text) : rs(ExecuteSQL(text)) {}
    bool any() const { return rs && !rs->Eof(); }
    QString operator[](const char* column) const { return rs ? rs->Text(QString::fromLatin1(column)) : QString(); }
    int status() const { return rs && !rs->Eof() ? StatusRow::read(*rs).sqlstatus : -999; }
    QString msg() const { return rs && !rs->Eof() ? StatusRow::read(*rs).sqlmsg : QString(); }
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

class SalesOrderServerTest : public testsupport::ServerTest {
protected:
    QString create(const QString& delivery = "NULL", const QString& fullPick = "'N'")
    {
        Answer saved(header("NULL", "N'CUST01'", delivery, fullPick));
        EXPECT_EQ(saved.status(), 0) << saved.msg().toStdString();
        return saved["Order_No"];
    }
    void addLine(const QString& order, const QString& item, int qty)
    {
        Answer a(line(order, item, qty));
        ASSERT_EQ(a.status(), 0) << a.msg().toStdString();
    }
    QString status(const QString& order)
    {
        return installation_->scalar("SELECT status FROM sales_order WHERE client = 'DEMO' AND sales_order = ?1",
                                     {order})
            .toString();
    }
    QString args(const QString& order, const QString& tail = "N'ADMIN'")
    {
        return "N'DEMO', N'CUST01', N'" + order + "', " + tail;
    }
};

TEST_P(SalesOrderServerTest, AnOrderIsEnteredReleasedPickedAndDelivered)
{
    const QString order = create();
    EXPECT_EQ(order, "SO00000002") << "the series' first number the demo does not hold";
    Answer loaded("get_sales_order N'DEMO', N'CUST01', N'" + order + "', NULL, NULL");
    EXPECT_EQ(loaded.status(), 0);
    EXPECT_EQ(loaded["Status"], "DATA ENTRY");
    EXPECT_EQ(loaded["whse_source"], "WH01");
    EXPECT_EQ(loaded["Priority"], "50");

    addLine(order, "ITEM001", 100);
    addLine(order, "ITEM004", 50);
    EXPECT_EQ(Answer("get_sales_details " + args(order, "NULL, N'SOENT01'")).rows(), 2);
    Answer one("get_sales_details " + args(order, "N'2', N'SOENT01'"));
    EXPECT_EQ(one["item_no"], "ITEM004");
    EXPECT_EQ(one["line_status"], "WAITING");

    EXPECT_EQ(Answer("sales_order_stock_available_check " + args(order, "N'ADMIN', NULL, N'Y', N'Y'")).status(), 0);
    Answer released("release_sales_order " + args(order, "NULL, N'ADMIN'"));
    EXPECT_EQ(released.status(), 0) << released.msg().toStdString();
    EXPECT_EQ(released["Status"], "WAITING");
    EXPECT_EQ(Answer("release_sales_order " + args(order, "NULL, N'ADMIN'")).status(), -1)
        << "released once only";

    const QByteArray reserved = "SELECT SUM(qty_reserved) FROM stock WHERE client = 'DEMO' AND item = 'ITEM001'";
    const double before = installation_->scalar(reserved).toDouble();
    Answer picks("manual_pick_sales_order " + args(order, "NULL, NULL, N'ADMIN'"));
    ASSERT_EQ(picks.status(), 0) << picks.msg().toStdString();
    EXPECT_EQ(picks["Status"], "PICKING");
    // Each line's quantity comes from one stock line that holds it all.
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM wo_task WHERE sales_order = ?1", {order}).toInt(), 2);
    EXPECT_EQ(installation_->scalar("SELECT order_no FROM wo_stock_movement WHERE wo_no = ?1", {picks["wo_number"]})
                  .toString(),
              order);
    EXPECT_EQ(installation_->scalar(reserved).toDouble() - before, 100);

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
    ASSERT_EQ(confirmed.status(), 0) << confirmed.msg().toStdString();
    EXPECT_EQ(status(order), "PICKED");
    EXPECT_EQ(installation_->scalar("SELECT SUM(qty_picked) FROM sales_order_line WHERE sales_order = ?1", {order})
                  .toDouble(),
              150);

    EXPECT_EQ(Answer("update_load_summary N'DEMO', N'" + order + "', N'" + order
                     + "', NULL, N'ADMIN', N'DHL', NULL, NULL, N'R1', NULL")
                  .status(),
              0);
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
    EXPECT_EQ(summary["delivery"], generated["delivery_order_no"]);
    EXPECT_EQ(installation_->scalar("SELECT carrier FROM load_summary WHERE load_ref = ?1", {order}).toString(), "DHL");
    EXPECT_EQ(installation_->scalar("SELECT SUM(qty) FROM delivery_order_line WHERE delivery_order = ?1",
                                    {generated["delivery_order_no"]})
                  .toDouble(),
              150);
    EXPECT_EQ(status(order), "PICKED") << "printed and despatched by the delivery work";
    EXPECT_EQ(Answer("generate_do " + g.join(", ")).status(), -1) << "everything picked is delivered already";
}

TEST_P(SalesOrderServerTest, TheShortFormDeliversOnePickingOrderByClientAndOrder)
{
    Answer refused("generate_do N'DEMO~SO00000101', NULL, N'ADMIN', NULL");
    EXPECT_EQ(refused.status(), -1) << "an order in data entry has nothing to deliver";
    Answer made("generate_do N'DEMO~SO00000107', NULL, N'ADMIN', NULL");
    ASSERT_EQ(made.status(), 0) << made.msg().toStdString();
    EXPECT_TRUE(made["delivery_order_no"].startsWith("DO"));
    EXPECT_EQ(Answer("generate_do N'SO00000107', NULL, N'ADMIN', NULL").status(), -1) << "no client given";
}

TEST_P(SalesOrderServerTest, ShortStockIsReportedAndFullPickOrdersWait)
{
    const QString order = create("NULL", "'Y'");
    const double free = installation_->scalar("SELECT SUM(qty - qty_reserved) FROM stock WHERE client = 'DEMO'"
                                              " AND item = 'ITEM003' AND stock_status = 'AVAILABLE'")
                            .toDouble();
    ASSERT_LT(free, 500);
    addLine(order, "ITEM003", 500);
    Answer check("sales_order_stock_available_check " + args(order, "N'ADMIN', NULL, N'Y', N'Y'"));
    EXPECT_EQ(check.status(), -1);
    EXPECT_TRUE(check.msg().contains("ITEM003")) << check.msg().toStdString();
    Answer mail("email_so_short_supply_get " + args(order));
    EXPECT_TRUE(mail["detail1"].contains("ITEM003"));
    EXPECT_TRUE(mail["email_line1"].contains(order));

    Answer released("release_sales_order " + args(order, "NULL, N'ADMIN'"));
    EXPECT_EQ(released.status(), -1) << "full pick only";
    EXPECT_EQ(released["Status"], "DATA ENTRY");

    // Without the flag it goes, and the picks take what there is.
    installation_->exec("UPDATE sales_order SET full_pick_flag = 'N' WHERE sales_order = ?1", {order});
    EXPECT_EQ(Answer("release_sales_order " + args(order, "NULL, N'ADMIN'")).status(), 0);
    Answer picks("manual_pick_sales_order " + args(order, "NULL, NULL, N'ADMIN'"));
    EXPECT_EQ(picks.status(), 0);
    EXPECT_EQ(installation_->scalar("SELECT qty_allocated FROM sales_order_line WHERE sales_order = ?1", {order})
                  .toDouble(),
              free);
    EXPECT_EQ(Answer("salesorder_backorder_count N'DEMO', N'" + order + "'")["bocount"], "0")
        << "a line picked in part is not left without picks";

    // The next order of the item finds nothing free: its line closes short, which the
    // short-pick alert counts.
    const QString shortOrder = create();
    addLine(shortOrder, "ITEM003", 10);
    EXPECT_EQ(Answer("release_sales_order " + args(shortOrder, "NULL, N'ADMIN'")).status(), 0);
    EXPECT_EQ(Answer("manual_pick_sales_order " + args(shortOrder, "NULL, NULL, N'ADMIN'")).status(), -1);
    EXPECT_EQ(Answer("salesorder_backorder_count N'DEMO', N'" + shortOrder + "'")["bocount"], "1");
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

    struct Case {
        const char* why;
        QString call;
    };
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
    installation_->exec("UPDATE sales_order SET doc_ref = 'REF-77' WHERE sales_order = ?1", {order});
    EXPECT_EQ(Answer("get_sales_order N'DEMO', NULL, NULL, N'REF-77', NULL")["Order_No"], order)
        << "found by its reference";
}

TEST_P(SalesOrderServerTest, LinesAndOrdersAreDeletedOnlyWhileWaiting)
{
    const QString entered = "N'DEMO', N'CUST02', N'SO00000101', ";
    EXPECT_EQ(Answer("delete_SO_line " + entered + "N'1', N'ITEM003', N'ADMIN'").status(), 0);
    EXPECT_EQ(Answer("delete_SO_line " + entered + "N'9', N'ITEM003', N'ADMIN'").status(), -1);
    EXPECT_EQ(Answer("delete_SO_line " + args("SO00000107", "N'1', N'ITEM003', N'ADMIN'")).status(), -1)
        << "a picked order";
    EXPECT_EQ(Answer("del_sales_order " + args("SO00000107")).status(), -1) << "only in data entry";
    EXPECT_EQ(Answer("del_sales_order N'DEMO', N'CUST03', N'SO00000101', N'ADMIN'").status(), -1)
        << "another customer";
    EXPECT_EQ(Answer("del_sales_order " + entered + "N'ADMIN'").status(), 0);
    EXPECT_FALSE(Answer("get_sales_details " + entered + "NULL, N'SOENT01'").any());
}

TEST_P(SalesOrderServerTest, ConfigurationAndOrderTypesAnswerWhatTheScreenReads)
{
    Answer all("get_system_config ");
    EXPECT_GT(all.rows(), 10);
    bool found = false;
    for (Answer a("get_system_config "); a.rs && !a.rs->Eof(); a.rs->MoveNext())
        found = found || (a["Cfg_Code"] == "USERSORELEASE" && a["cfg_value"] == "Y");
    EXPECT_TRUE(found);
    EXPECT_EQ(Answer("get_system_config N'USERSORELEASE'")["cfg_value"], "Y");
    EXPECT_EQ(Answer("order_type_get N'SALES', N'URGENT'")["order_class"], "NORMAL");
    EXPECT_EQ(Answer("order_type_get N'SALES', N'URGENT'").rows(), 1);
    EXPECT_EQ(Answer("order_type_get N'SALES'").rows(), 2);
}

// The serial-number look-up of a line: the item's serial numbers on stock lines, by the
// typed start and the line's grade; one that went out on a delivery order is not offered.
TEST_P(SalesOrderServerTest, TheSerialLookUpListsTheItemsSerialNumbersInStock)
{
    auto serials = [](const QString& typed, const QString& grade) {
        QStringList found;
        Answer a("frmPopupHelp_grid_get N'SERIALHELP', N'DEMO', N'ITEM007', " + typed + ", N'STOCK', " + grade
                 + ", NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
        for (; a.rs && !a.rs->Eof(); a.rs->MoveNext())
            found << a["Serial_No"];
        return found;
    };
    EXPECT_EQ(serials("NULL", "NULL"), (QStringList{"DRL-0001", "DRL-0002", "DRL-0003"}));
    EXPECT_EQ(serials("N'DRL-0002'", "N'A'"), QStringList{"DRL-0002"});
    EXPECT_TRUE(serials("NULL", "N'B'").isEmpty()) << "another grade";
    ASSERT_TRUE(installation_->exec("UPDATE product_serial SET delivery_order = 'DO1' WHERE serial_no = 'DRL-0001'"));
    EXPECT_EQ(serials("NULL", "NULL"), (QStringList{"DRL-0002", "DRL-0003"}));
}

TORVEKA_ON_BOTH_ENGINES(SalesOrderServerTest);

} // namespace
