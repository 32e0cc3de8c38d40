// Shipment loading on the demo installation, on both engines: the client's picked orders
// and those of a shipment, pallets loaded into containers and taken out with the
// container's load, what the pallet move refuses (another shipment's pallet, the "ALL
// PALLETS" view, a closed shipment), the container list's data, and the delivery order
// of one order with the customer it goes to.

#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace shipment_load_server_test {

const QString kShip = QStringLiteral("SP00000250");

QString assign(const QString& order, const QString& flag, const QString& shipment = kShip)
{
    return QStringLiteral("so_picked_shipment_no_update N'ADMIN', N'DEMO', N'CUST02', N'%1', NULL, N'%2', N'%3'")
        .arg(order, shipment, flag);
}

QString move(const QString& order, const QString& pallet, const QString& container, const QString& shipment = kShip)
{
    return QStringLiteral("sales_order_picked_pallet_container_update N'ADMIN', N'DEMO', N'CUST02', N'%1', N'%2',"
                          " N'%3', %4")
        .arg(order, pallet, shipment, container.isEmpty() ? QStringLiteral("NULL") : "N'" + container + "'");
}

QString pallets(const QString& container)
{
    return QStringLiteral("sales_order_picked_pallet_get N'DEMO', N'CUST02', N'%1', %2")
        .arg(kShip, container.isEmpty() ? QStringLiteral("NULL") : "N'" + container + "'");
}

class ShipmentLoadServerTest : public testsupport::ServerTest {
protected:
    void assignBoth()
    {
        for (const char* order : {"SO00000251", "SO00000252"}) {
            const QVariantMap answer = firstRow(assign(QString::fromLatin1(order), "Y"));
            ASSERT_EQ(answer.value("sqlstatus").toInt(), 0) << answer.value("sqlmsg").toString().toStdString();
        }
    }
};

TEST_P(ShipmentLoadServerTest, OrdersOfTheClientAndOfTheShipment)
{
    const QString list = QStringLiteral("shipment_load_delivery_order_get N'DEMO', N'CUST02', N'%1'").arg(kShip);
    EXPECT_EQ(columnValues(list, "Sales_Order"), (QStringList{"SO00000251", "SO00000252", "SO00000532"}));
    EXPECT_EQ(columnValues(list, "ship_flag"), (QStringList{"N", "N", "N"}));
    ASSERT_EQ(firstRow(assign("SO00000251", "Y")).value("sqlstatus").toInt(), 0);
    EXPECT_EQ(columnValues(list, "ship_flag"), (QStringList{"Y", "N", "N"}));
    // Under another shipment an order is no longer free: it leaves other shipments' lists.
    ASSERT_EQ(firstRow(QStringLiteral("shipment_packing_master_update N'ADMIN', N'DEMO', N'SP-OTHER', N'CUST02',"
                                      " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                                      " NULL, NULL, NULL"))
                  .value("sqlstatus")
                  .toInt(),
              0);
    EXPECT_EQ(columnValues(QStringLiteral("shipment_load_delivery_order_get N'DEMO', N'CUST02', N'SP-OTHER'"),
                           "Sales_Order"),
              (QStringList{"SO00000252", "SO00000532"}));
    // Without a customer: every customer's free picked orders of the client.
    EXPECT_GT(rowCount(QStringLiteral("shipment_load_delivery_order_get N'DEMO', NULL, NULL")), 2);
}

TEST_P(ShipmentLoadServerTest, PalletsIntoContainersAndOutWithTheLoad)
{
    assignBoth();
    EXPECT_EQ(columnValues(pallets(""), "pallet_no"),
              (QStringList{"P2510000010", "P2510000020", "P2520000010", "P2520000020"}));
    for (const auto& [order, pallet] : {std::pair{"SO00000251", "P2510000010"}, std::pair{"SO00000252", "P2520000010"}}) {
        const QVariantMap answer = firstRow(move(order, pallet, "CONT-1"));
        EXPECT_EQ(answer.value("sqlstatus").toInt(), 0) << answer.value("sqlmsg").toString().toStdString();
    }
    ASSERT_EQ(firstRow(move("SO00000251", "P2510000020", "CONT-2")).value("sqlstatus").toInt(), 0);
    EXPECT_EQ(columnValues(pallets(""), "pallet_no"), QStringList{"P2520000020"});
    // 120 x 100 x 80 cm is 0.96 m3 and 150 x 120 x 100 cm 1.8 m3; weights as recorded.
    const QVariantMap first = firstRow(pallets("CONT-1"));
    EXPECT_DOUBLE_EQ(first.value("pallet_volume").toDouble(), 0.96);
    EXPECT_EQ(first.value("Container").toString(), "CONT-1");
    EXPECT_DOUBLE_EQ(first.value("load_volume").toDouble(), 2.76);
    EXPECT_DOUBLE_EQ(first.value("load_weight").toDouble(), 570.5);
    EXPECT_EQ(rowCount(pallets("ALL PALLETS")), 3);
    EXPECT_EQ(columnValues(QStringLiteral("shipment_container_get N'DEMO', N'CUST02', N'%1'").arg(kShip), "Container"),
              (QStringList{"CONT-1", "CONT-2"}));
    // The container list's data: the loaded pallets by container.
    EXPECT_EQ(columnValues(QStringLiteral("rpt_shipment_container_list N'DEMO', NULL, N'%1'").arg(kShip), "container"),
              (QStringList{"CONT-1", "CONT-1", "CONT-2"}));
    // Taken out again, the pallet is in no container.
    ASSERT_EQ(firstRow(move("SO00000252", "P2520000010", "")).value("sqlstatus").toInt(), 0);
    EXPECT_EQ(rowCount(pallets("CONT-1")), 1);
    EXPECT_EQ(rowCount(pallets("")), 2);
}

TEST_P(ShipmentLoadServerTest, WhatAPalletMoveRefuses)
{
    assignBoth();
    ASSERT_EQ(firstRow(assign("SO00000252", "N")).value("sqlstatus").toInt(), 0);
    struct Case {
        const char* order;
        const char* pallet;
        const char* container;
        const char* message;
    };
    const Case cases[] = {
        {"SO00000252", "P2520000010", "CONT-1", "Sales Order SO00000252 is not in Shipment SP00000250."},
        {"SO00000251", "P2520000010", "CONT-1", "Pallet P2520000010 holds no picked goods of Sales Order SO00000251."},
        {"SO00000251", "P2510000010", "ALL PALLETS", "Please specify container number bing loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const QVariantMap answer = firstRow(move(c.order, c.pallet, c.container));
        EXPECT_EQ(answer.value("sqlstatus").toInt(), -1);
        EXPECT_EQ(answer.value("sqlmsg").toString(), c.message);
    }
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM shipment_pallet_container").toInt(), 0);
    // A closed shipment keeps its containers as they are.
    ASSERT_EQ(firstRow(QStringLiteral("shipment_packing_close N'DEMO', N'%1', N'ADMIN'").arg(kShip)).value("sqlstatus").toInt(),
              0);
    EXPECT_EQ(firstRow(move("SO00000251", "P2510000010", "CONT-1")).value("sqlstatus").toInt(), -1);
}

TEST_P(ShipmentLoadServerTest, DeliveryOrderOfOneOrderAnswersItsCustomer)
{
    assignBoth();
    const QVariantMap load = firstRow(QStringLiteral("update_load_summary N'DEMO', N'SO00000251', N'SO00000251', NULL,"
                                                     " N'ADMIN', N'DHL', N'CONT-1', NULL, NULL, NULL"));
    ASSERT_EQ(load.value("sqlstatus").toInt(), 0) << load.value("sqlmsg").toString().toStdString();
    const QVariantMap made = firstRow(QStringLiteral(
        "generate_do N'SO00000251', NULL, N'ADMIN', {d'2026-03-09'}, N'Y', NULL, {d'2026-03-09'}, N'CONT-1', N'DHL',"
        " N'SEA', N'MV STAR', N'V12', NULL, NULL, NULL, NULL, N'BL-1', NULL, NULL"));
    ASSERT_EQ(made.value("sqlstatus").toInt(), 0) << made.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(made.value("Customer").toString(), "CUST02");
    const QString number = made.value("delivery_order_no").toString();
    EXPECT_FALSE(number.isEmpty());
    // The order lists its delivery order, and stays on the shipment, picked.
    const QVariantMap row = firstRow(QStringLiteral("shipment_load_delivery_order_get N'DEMO', N'CUST02', N'%1'").arg(kShip));
    EXPECT_EQ(row.value("delivery_order_no").toString(), number);
    EXPECT_EQ(row.value("ship_flag").toString(), "Y");
    EXPECT_EQ(installation_->scalar("SELECT container FROM load_summary WHERE load_ref = 'SO00000251'").toString(),
              "CONT-1");
    // A second generation finds nothing left, and answers no customer.
    const QVariantMap again = firstRow(QStringLiteral(
        "generate_do N'SO00000251', NULL, N'ADMIN', NULL, N'Y', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
        " NULL, NULL, NULL, NULL, NULL"));
    EXPECT_EQ(again.value("sqlstatus").toInt(), -1);
    EXPECT_TRUE(again.contains("Customer"));
    EXPECT_TRUE(again.value("Customer").isNull());
}

// An order of the second client walked as the screens walk it: entered for SHOP01,
// released, its picks confirmed on the task screen, packed on a pallet of a despatch
// packing; Shipment Loading then offers the packed pallet, which goes into a container.
TEST_P(ShipmentLoadServerTest, APackedOrderOfAnyClientGoesIntoAContainer)
{
    QString problem;
    const QString order = testsupport::pickedSalesOrder("ACME", "SHOP01", "FAN-16", 2, &problem);
    ASSERT_FALSE(order.isEmpty()) << problem.toStdString();
    const QVariantMap packed = firstRow(
        testsupport::packOnPalletCall("ACME", "SHOP01", order, "FAN-16", 2, "CONT-9", {"100", "120", "80", "55"}));
    ASSERT_EQ(packed.value("sqlstatus").toInt(), 0) << packed.value("sqlmsg").toString().toStdString();
    const QString ship = packed.value("shipment_no").toString();

    EXPECT_EQ(columnValues(QStringLiteral("shipment_load_delivery_order_get N'ACME', N'SHOP01', N'%1'").arg(ship),
                           "ship_flag"),
              QStringList{"Y"});
    // The container the packing recorded is offered before any pallet is in it.
    const QString containers = QStringLiteral("shipment_container_get N'ACME', N'SHOP01', N'%1'").arg(ship);
    EXPECT_EQ(columnValues(containers, "Container"), QStringList{"CONT-9"});
    const QString free = QStringLiteral("sales_order_picked_pallet_get N'ACME', N'SHOP01', N'%1', NULL").arg(ship);
    EXPECT_EQ(columnValues(free, "pallet_no"), QStringList{"PA0001"});
    const QVariantMap moved = firstRow(QStringLiteral("sales_order_picked_pallet_container_update N'ADMIN', N'ACME',"
                                                      " N'SHOP01', N'%1', N'PA0001', N'%2', N'CONT-9'")
                                           .arg(order, ship));
    EXPECT_EQ(moved.value("sqlstatus").toInt(), 0) << moved.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(columnValues(containers, "Container"), QStringList{"CONT-9"});
    EXPECT_TRUE(columnValues(free, "pallet_no").isEmpty());
    const QVariantMap loaded = firstRow(QStringLiteral("sales_order_picked_pallet_get N'ACME', N'SHOP01', N'%1', N'CONT-9'").arg(ship));
    EXPECT_EQ(loaded.value("pallet_no").toString(), "PA0001");
    EXPECT_DOUBLE_EQ(loaded.value("pallet_volume").toDouble(), 0.96);
    EXPECT_EQ(loaded.value("load_weight").toDouble(), 55);
}

TORVEKA_ON_BOTH_ENGINES(ShipmentLoadServerTest);

} // namespace shipment_load_server_test
