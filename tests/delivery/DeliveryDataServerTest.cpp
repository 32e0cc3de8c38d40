// The delivery data, repacking, PDF-copy and planning procedures on the demo
// installation, on both engines: a closed order's two delivery orders and serials,
// their data amended (emptied values stay empty), repacks and cancelled picks leaving
// picks, stock and pallets consistent, the copies recorded and mailed, the trips a date
// needs and both calling shapes of the date move.

#include "framework/DatabaseAccess.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

class DeliveryDataServerTest : public testsupport::ServerTest {
protected:
    QVariant scalar(const char* sql, const QVariantList& binds = {}) { return installation_->scalar(sql, binds); }
    int status(const QString& call) { return firstRow(call).value("sqlstatus").toInt(); }
    double picked(int line)
    {
        return scalar("SELECT qty_picked FROM sales_order_line WHERE client = 'DEMO' AND sales_order = 'SO00000201'"
                      " AND line_no = ?1",
                      {line})
            .toDouble();
    }
    double pickedTotal()
    {
        return scalar("SELECT COALESCE(SUM(qty_picked), 0) FROM sales_order_line WHERE client = 'DEMO'"
                      " AND sales_order = 'SO00000201'")
            .toDouble();
    }
    // Available stock: picked goods stay stock (status PICKED) until they are despatched.
    double stockOn(const char* pallet)
    {
        return scalar("SELECT COALESCE(SUM(qty), 0) FROM stock WHERE client = 'DEMO' AND pallet = ?1"
                      " AND stock_status = 'AVAILABLE'",
                      {QString::fromLatin1(pallet)})
            .toDouble();
    }
};

TEST_P(DeliveryDataServerTest, ADeliveryOrdersDataIsReadAndAmendedAsSent)
{
    const QStringList orders = columnValues("delivery_order_number_get N'DEMO', N'SO00000211'", "Delivery Order");
    EXPECT_EQ(orders, (QStringList{"DO00000211A", "DO00000211B"}));
    EXPECT_EQ(columnValues("product_serial_sales_order_get N'DEMO', N'SO00000211'", "Delivery Order"),
              orders) << "each serial names its delivery order in the last column";

    const QString read = "get_do2 N'DEMO' , N'SO00000211' , N'DO00000211B'";
    QVariantMap data = firstRow(read);
    EXPECT_EQ(data.value("Carrier").toString(), "DHL") << "the sales order's until amended";
    EXPECT_EQ(data.value("Vehicle").toString(), "WXY 1234");
    EXPECT_EQ(data.value("load_summary").toString(), "TR00000211");

    const QString update =
        "delivery_data_update N'ADMIN', N'DEMO', N'CUST01', N'SO00000211', N'DO00000211B', N'SHP-9', N'AIR',"
        " N'MH 370', N'FEDEX', N'AWB-1', NULL, N'CONT-1', NULL, N'Ali', N'Ahmad', N'IC-1', N'Leave at gate',"
        " N'SHAHALAM', N'Kedai Shah Alam', N'18 Jalan', NULL, NULL, N'Shah Alam', N'SGR', N'MY', N'40000', N'+603'";
    ASSERT_EQ(status(update), 0);
    data = firstRow(read);
    EXPECT_EQ(data.value("Carrier").toString(), "FEDEX");
    EXPECT_EQ(data.value("ship_mode").toString(), "AIR");
    EXPECT_TRUE(data.value("Vehicle").isNull()) << "an emptied box stays empty, not the order's";
    EXPECT_EQ(data.value("Dlvr_code").toString(), "SHAHALAM");
    EXPECT_EQ(data.value("dlvr_phone").toString(), "+603");
    EXPECT_EQ(data.value("Remark").toString(), "Leave at gate");
    EXPECT_EQ(firstRow("get_do2 N'DEMO' , N'SO00000211' , N'DO00000211A'").value("Carrier").toString(), "DHL")
        << "the other delivery order keeps its own";

    QString wrongOrder = update;
    wrongOrder.replace("N'SO00000211'", "N'SO00000201'");
    EXPECT_EQ(status(wrongOrder), -1);
    EXPECT_EQ(rowCount("frmPopupHelp_grid_get N'DELIVER_TO', N'DEMO', N'CUST01', N'SHA'"), 1);
}

TEST_P(DeliveryDataServerTest, RepackAndCancelsKeepPicksStockAndPalletsConsistent)
{
    const double before = pickedTotal();
    ASSERT_DOUBLE_EQ(before, 18);
    // Too much, the same pallet, and a line that is not picked are refused.
    EXPECT_EQ(status("update_despatch_repack N'DEMO', N'SO00000201', 1, N'P2010000030', 13, N'ADMIN', 0, 0, 0, 0"), -1);
    EXPECT_EQ(status("update_despatch_repack N'DEMO', N'SO00000201', 1, N'P2010000010', 5, N'ADMIN', 0, 0, 0, 0"), -1);
    EXPECT_EQ(status("update_despatch_repack N'DEMO', N'SO00000201', 9, N'P2010000030', 5, N'ADMIN', 0, 0, 0, 0"), -1);

    // Part of line 1 moves onto the new pallet as a line of its own, kept as sent: the
    // pallet as the user sees it (P201000003) followed by its suffix.
    ASSERT_EQ(status("update_despatch_repack N'DEMO', N'SO00000201', 1, N'P2010000030', 5, N'ADMIN', 120, 100, 80, 40"),
              0);
    EXPECT_DOUBLE_EQ(picked(1), 7);
    EXPECT_EQ(scalar("SELECT pallet FROM sales_order_line WHERE sales_order = 'SO00000201' AND line_no = 3").toString(),
              "P2010000030");
    EXPECT_DOUBLE_EQ(picked(3), 5);
    EXPECT_DOUBLE_EQ(pickedTotal(), before);
    EXPECT_DOUBLE_EQ(scalar("SELECT weight FROM despatch_pallet WHERE pallet = 'P2010000030'").toDouble(), 40);
    // The whole of line 2 moves: the line keeps its number.
    ASSERT_EQ(status("update_despatch_repack N'DEMO', N'SO00000201', 2, N'P2010000030', 6, N'ADMIN', 0, 0, 0, 0"), 0);
    EXPECT_EQ(scalar("SELECT pallet FROM sales_order_line WHERE sales_order = 'SO00000201' AND line_no = 2").toString(),
              "P2010000030");

    const QStringList shown = columnValues("despatch_so_get N'DEMO', N'SO00000201'", "Pallet");
    EXPECT_EQ(shown.count("P201000003"), 2) << "pallets are listed as shown";

    // One line, then a pallet, then the rest: the goods go back into stock on their pallets.
    ASSERT_EQ(status("cancel_despatch_picked_line N'DEMO', N'SO00000201', N'3', N'ADMIN'"), 0);
    EXPECT_DOUBLE_EQ(picked(3), 0);
    EXPECT_DOUBLE_EQ(stockOn("P2010000030"), 5);
    EXPECT_EQ(status("cancel_despatch_picked_line N'DEMO', N'SO00000201', N'3', N'ADMIN'"), -1) << "nothing left to unpick";
    ASSERT_EQ(status("cancel_despatch_soline N'DEMO', N'SO00000201', N'P2010000030', N'ADMIN'"), 0);
    EXPECT_DOUBLE_EQ(stockOn("P2010000030"), 11);
    EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE sales_order = 'SO00000201'").toString(), "PICKED");
    ASSERT_EQ(status("cancel_despatch_so N'DEMO', N'SO00000201', N'ADMIN'"), 0);
    EXPECT_DOUBLE_EQ(pickedTotal(), 0);
    EXPECT_DOUBLE_EQ(stockOn("P2010000010"), 7);
    EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE sales_order = 'SO00000201'").toString(), "WAITING");
    EXPECT_EQ(status("cancel_despatch_so N'DEMO', N'SO00000201', N'ADMIN'"), -1) << "a waiting order has no picks";
    // A closed order's goods stay as they went.
    EXPECT_EQ(status("cancel_despatch_so N'DEMO', N'SO00000211', N'ADMIN'"), -1);
}

TEST_P(DeliveryDataServerTest, TheCopiesAreRecordedAndMailedWithTheAdvice)
{
    installation_->exec("UPDATE customer SET email = 'buyer@example.com' WHERE client = 'DEMO' AND customer = 'CUST01'");
    const QString list = "C:\\DATA\\PDF\\SO00000211_DO.pdf;C:\\DATA\\PDF\\SO00000211_IN.pdf";
    ASSERT_EQ(status("sales_orders_ext_doc_attach_update N'ADMIN', N'DEMO', N'CUST01', N'SO00000211', N'" + list + "'"), 0);
    const QVariantMap mail = firstRow("exec email_delivery_asn_get N'DEMO', N'CUST01', N'DO00000211A', N'ADMIN'");
    EXPECT_EQ(mail.value("send_to").toString(), "buyer@example.com");
    EXPECT_EQ(mail.value("doc_attach").toString(), list);
    EXPECT_TRUE(mail.value("email_subject").toString().contains("DO00000211A"));
    EXPECT_EQ(status("sales_orders_ext_doc_attach_update N'ADMIN', N'DEMO', N'CUST01', N'SO99', N'x'"), -1);
}

TEST_P(DeliveryDataServerTest, PlanningListsTripsAndMovesOrdersInBothShapes)
{
    const QDate today = platform::today();
    const QString from = today.toString("yyyy-MM-dd");
    const QString to = today.addDays(14).toString("yyyy-MM-dd");
    const QString reqn = "delivery_transport_reqn_get N'WH01', {d'" + from + "'}, {d'" + to + "'}";
    const QStringList dates = columnValues(reqn, "delivery_date");
    ASSERT_GE(dates.size(), 5) << "the demo's orders fall on several dates";
    EXPECT_GT(firstRow(reqn).value("trip_count").toDouble(), 0);

    const QDate day4 = today.addDays(4);
    const QString ofDay = "warehouse_sales_order_get N'WH01', {d'" + day4.toString("yyyy-MM-dd") + "'}";
    const QStringList orders = columnValues(ofDay, "Sales Order");
    ASSERT_EQ(orders.size(), 3);

    // The planning screen's shape: user first, the date as short-date text.
    const QDate target = today.addDays(9);
    ASSERT_EQ(status("delivery_date_change_salesorder N'ADMIN', N'DEMO', N'" + orders.at(0) + "', N'"
                     + target.toString("dd/MM/yyyy") + "'"),
              0);
    // The date tool's shape: client, order, a date, user last.
    ASSERT_EQ(status("delivery_date_change_salesorder N'DEMO', N'" + orders.at(1) + "', {d'"
                     + target.toString("yyyy-MM-dd") + "'}, N'ADMIN'"),
              0);
    EXPECT_EQ(columnValues(ofDay, "Sales Order"), QStringList{orders.at(2)});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sales_order WHERE delivery_date = ?1 AND sales_order IN (?2, ?3)",
                     {target, orders.at(0), orders.at(1)})
                  .toInt(),
              2);
    EXPECT_EQ(status("delivery_date_change_salesorder N'ADMIN', N'DEMO', N'SO00000211', N'01/01/2027'"), -1)
        << "a despatched order keeps its date";
    EXPECT_EQ(status("delivery_date_change_salesorder N'ADMIN', N'DEMO', N'" + orders.at(2) + "', N'not a date'"), -1);
}

TORVEKA_ON_BOTH_ENGINES(DeliveryDataServerTest);

} // namespace
