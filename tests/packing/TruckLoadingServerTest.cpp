// The truck loading procedures on the demo installation: the waiting delivery orders of a
// warehouse and client, a load reference made by the first order selected onto it, its
// orders listed, taken off again, the refusals of both, and a picked order's despatch data.

#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

QString select(const QString& order, const QString& ref = "TR-1", const QString& client = "DEMO")
{
    return QStringLiteral("truckload_do_select N'%1', N'%2', NULL, N'%3', N'CONT-9', N'HAULCO', N'WXY 1234',"
                          " N'ALI', N'R1', N'ADMIN'")
        .arg(ref, client, order);
}

QString unselect(const QString& order, const QString& ref = "TR-1")
{
    return QStringLiteral("truckload_do_unselect N'%1', N'DEMO', NULL, N'%2', N'ADMIN'").arg(ref, order);
}

const QString kWaiting = QStringLiteral("get_loadref_do2 N'WH01', N'DEMO', N'WAITING', NULL, NULL, NULL, NULL");
const QString kLoading = QStringLiteral("get_loadref_do2 N'WH01', N'DEMO', N'LOADING', N'TR-1'");

class TruckLoadingServerTest : public testsupport::ServerTest {};

TEST_P(TruckLoadingServerTest, OrdersGoOntoALoadReferenceAndOffAgain)
{
    const QStringList waiting = columnValues(kWaiting, "DO_No");
    // The demo's courier orders wait too.
    ASSERT_EQ(waiting, (QStringList{"DO00000101", "DO00000102", "DO00000103", "DO00000531", "DO00000532"}));
    EXPECT_EQ(columnValues(QStringLiteral("get_loadref_do2 N'WH01', N'DEMO', N'WAITING', NULL, N'CUST01'"), "DO_No"),
              (QStringList{"DO00000101", "DO00000531"}));

    EXPECT_EQ(firstRow(select("DO00000101")).value("sqlstatus").toInt(), 0);
    EXPECT_EQ(firstRow(select("DO00000102")).value("sqlstatus").toInt(), 0);
    EXPECT_EQ(columnValues(kLoading, "DO_No"), (QStringList{"DO00000101", "DO00000102"}));
    EXPECT_EQ(columnValues(kWaiting, "DO_No"), (QStringList{"DO00000103", "DO00000531", "DO00000532"}));
    const QVariantMap loaded = firstRow(kLoading);
    EXPECT_EQ(loaded.value("Client").toString(), "DEMO");
    EXPECT_EQ(loaded.value("Customer").toString(), "CUST01");
    EXPECT_EQ(loaded.value("Sales_Order").toString(), "SO00000107");
    EXPECT_EQ(installation_->scalar("SELECT vehicle FROM load_reference WHERE load_ref = 'TR-1'").toString(), "WXY 1234");
    EXPECT_EQ(columnValues(QStringLiteral("open_load_ref_get N'DEMO', N'LOADING'"), "load_summary"),
              QStringList{"TR-1"});

    EXPECT_EQ(firstRow(unselect("DO00000102")).value("sqlstatus").toInt(), 0);
    EXPECT_EQ(columnValues(kLoading, "DO_No"), QStringList{"DO00000101"});
    EXPECT_EQ(columnValues(kWaiting, "DO_No"), (QStringList{"DO00000102", "DO00000103", "DO00000531", "DO00000532"}));
}

// The demo's waiting delivery orders carry the goods their orders' picks confirmed: a load
// made of them prints a manifest with each order's items and quantities.
TEST_P(TruckLoadingServerTest, TheWaitingDeliveryOrdersPrintAManifestWithGoods)
{
    for (const char* order : {"DO00000101", "DO00000102", "DO00000103", "DO00000531", "DO00000532"})
        ASSERT_EQ(firstRow(select(QString::fromLatin1(order))).value("sqlstatus").toInt(), 0) << order;
    const QString manifest = QStringLiteral("rpt_load_manifest N'TR-1'");
    const QStringList orders = columnValues(manifest, "delivery_order");
    const QStringList items = columnValues(manifest, "item_no");
    const QStringList quantities = columnValues(manifest, "qty");
    QStringList goods;
    for (qsizetype i = 0; i < orders.size() && i < items.size() && i < quantities.size(); ++i)
        goods << QStringLiteral("%1 %2 %3").arg(orders[i], items[i], QString::number(quantities[i].toDouble()));
    EXPECT_EQ(goods, (QStringList{"DO00000101 ITEM003 10", "DO00000102 ITEM001 24",
                                  "DO00000103 ITEM002 12", "DO00000531 ITEM003 6", "DO00000532 ITEM004 20"}));
}

TEST_P(TruckLoadingServerTest, RefusalsChangeNothing)
{
    ASSERT_EQ(firstRow(select("DO00000101")).value("sqlstatus").toInt(), 0);
    struct Case {
        QString call;
        const char* message;
    };
    const Case cases[] = {
        {select("DO00000102", ""), "Please specify Load Reference."},
        {select("DO00000101"), "Delivery Order DO00000101 is LOADING."},
        {select("DO00000105", "TR-1", "DEMO"), "Delivery Order DO00000105 not found for client DEMO."},
        {select("DO00000104", "TR-2"), "Delivery Order DO00000104 is LOADING."},
        {unselect("DO00000102"), "Delivery Order DO00000102 is WAITING."},
        {unselect("DO00000101", "TR-9"), "Delivery Order DO00000101 is not on Load Reference TR-9."},
        {QStringLiteral("truckload_do_select N'TR-1', N'DEMO', N'CUST01', N'DO00000102', NULL, NULL, NULL, NULL, NULL,"
                        " N'ADMIN'"),
         "Delivery Order DO00000102 is not for customer CUST01."},
    };
    for (const Case& c : cases) {
        const QVariantMap answer = firstRow(c.call);
        EXPECT_EQ(answer.value("sqlstatus").toInt(), -1) << c.message;
        EXPECT_EQ(answer.value("sqlmsg").toString(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(columnValues(kLoading, "DO_No"), QStringList{"DO00000101"});
    // A load reference is one client's load.
    EXPECT_EQ(firstRow(select("DO00000105", "TR-1", "ACME")).value("sqlstatus").toInt(), -1);
}

TEST_P(TruckLoadingServerTest, DespatchDataOfAPickedOrder)
{
    const QString call = QStringLiteral("sales_order_despatch_data_update N'DEMO', N'%1', {d'2026-12-15'},"
                                        " {d'2026-12-16'}, N'HAULCO', N'ROAD', NULL, NULL, N'CONT-9', NULL, NULL, NULL,"
                                        " N'WXY 1234', N'R1', N'ALI', N'ADMIN'");
    EXPECT_EQ(firstRow(call.arg("SO00000107")).value("sqlstatus").toInt(), 0);
    EXPECT_EQ(installation_->scalar("SELECT carrier FROM sales_order WHERE sales_order = 'SO00000107'").toString(),
              "HAULCO");
    EXPECT_EQ(installation_->scalar("SELECT vehicle FROM sales_order WHERE sales_order = 'SO00000107'").toString(),
              "WXY 1234");
    EXPECT_EQ(firstRow(call.arg("SO00000001")).value("sqlstatus").toInt(), -1) << "an order in data entry";
    EXPECT_EQ(firstRow(call.arg("NONE")).value("sqlstatus").toInt(), -1);
}

// The despatch station filter reads the delivery orders' own station, which each takes
// from its sales order when it is made.
TEST_P(TruckLoadingServerTest, TheStationFilterReadsTheDeliveryOrdersOwnStation)
{
    ASSERT_TRUE(installation_->exec("UPDATE sales_order SET despatch = 'DESP1' WHERE sales_order = 'SO00000107'"));
    const QVariantMap made = firstRow(QStringLiteral("generate_do N'DEMO~SO00000107', NULL, N'ADMIN', NULL"));
    ASSERT_EQ(made.value("sqlstatus").toInt(), 0) << made.value("sqlmsg").toString().toStdString();
    const QString delivery = made.value("delivery_order_no").toString();
    const QString byStation =
        QStringLiteral("get_loadref_do2 N'WH01', N'DEMO', N'WAITING', NULL, NULL, N'%1', NULL");
    EXPECT_EQ(columnValues(byStation.arg("DESP1"), "DO_No"), QStringList{delivery});
    // The order moves to another station later: its delivery order went out from the first.
    ASSERT_TRUE(installation_->exec("UPDATE sales_order SET despatch = 'DESP2' WHERE sales_order = 'SO00000107'"));
    EXPECT_EQ(columnValues(byStation.arg("DESP1"), "DO_No"), QStringList{delivery});
    EXPECT_TRUE(columnValues(byStation.arg("DESP2"), "DO_No").isEmpty());
    EXPECT_EQ(columnValues(kWaiting, "DO_No").size(), 6) << "no station: every waiting delivery order";
}

// A truck load's summary despatches its orders in the one state every screen reads: an
// order whose delivery orders all left with all its picked goods is "DESPATCHED" and no
// longer pending on the despatch screen, which refuses it in plain words; an order whose
// picked goods still wait for a delivery order stays picked.
TEST_P(TruckLoadingServerTest, TheSummaryDespatchesTheOrdersForTheDespatchScreenToo)
{
    for (const char* order : {"DO00000101", "DO00000102", "DO00000103"})
        ASSERT_EQ(firstRow(select(QString::fromLatin1(order))).value("sqlstatus").toInt(), 0) << order;
    const QVariantMap summary =
        firstRow(QStringLiteral("truck_load_update N'WH01', N'TR-1', N'HAULCO', NULL, N'R1', N'WXY 1234', N'ALI',"
                                " N'SUMMARY', N'ADMIN', {d'2026-03-02'}"));
    ASSERT_EQ(summary.value("sqlstatus").toInt(), 0) << summary.value("sqlmsg").toString().toStdString();
    auto status = [this](const char* order) {
        return installation_->scalar("SELECT status FROM sales_order WHERE sales_order = ?1", {QString::fromLatin1(order)})
            .toString();
    };
    EXPECT_EQ(status("SO00000108"), "DESPATCHED");
    EXPECT_EQ(status("SO00000107"), "PICKED") << "its second line's goods wait for a delivery order";
    const QStringList pending =
        columnValues(QStringLiteral("so_pending_delivery_get N'WH01', N'DEMO', N'ALL ORDERS', NULL"), "Sales Order");
    EXPECT_FALSE(pending.contains("SO00000108"));
    EXPECT_TRUE(pending.contains("SO00000107"));
    const QVariantMap refused = firstRow(QStringLiteral("update_load_summary N'DEMO', N'TR-9', N'SO00000108'"));
    EXPECT_EQ(refused.value("sqlstatus").toInt(), -1);
    EXPECT_EQ(refused.value("sqlmsg2").toString(),
              "Sales order SO00000108 is DESPATCHED: only a picked order goes on a load.");
}

TORVEKA_ON_BOTH_ENGINES(TruckLoadingServerTest);

} // namespace
