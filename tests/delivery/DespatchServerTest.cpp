// The despatch procedures on the demo installation, on both engines: the demo's two picked
// orders of DEMO (one customer, each on pallets of its own) gathered on a trip, its figures
// and pallets, the delivery orders and invoices it makes, the truck record, taking an order
// off and clearing an unfinished trip, and the filter values whose option the client names.

#include "framework/DatabaseAccess.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the real procedures against the demo installation, where the screen tests only compare call
// texts. Several tests reuse SO00000201, SO00000202 and the same trip names, so each relies on
// starting from the demo data as installed.
class DespatchServerTest : public testsupport::ServerTest {
protected:
    // Reads one value straight from the tables, so a test can check what a procedure stored and
    // not only what it answered.
    QVariant scalar(const char* sql, const QVariantList& binds = {})
    {
        return installation_->scalar(sql, binds);
    }
    // Puts an order on a trip, or takes it off when the load is empty, which is sent as NULL. The
    // answer's sqlmsg is Y when the order is on the given trip and N when it is not.
    QVariantMap put(const QString& load, const QString& order)
    {
        return firstRow("update_load_summary N'DEMO', " + (load.isEmpty() ? QStringLiteral("NULL") : "N'" + load + "'")
                        + ", N'" + order + "', NULL, N'ADMIN', N'DHL', NULL, N'TRUCK1', N'NORTH', N'ALI'");
    }
    // TR-T1's delivery orders made and its manifest printed.
    void deliveryOrdersManifested()
    {
        // The orders must be on TR-T1 before this runs. An ASSERT that fails in here only leaves
        // this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        const QVariantMap made =
            firstRow("generate_do N'TR-T1', NULL, N'ADMIN', {d'2026-03-02'}, N'Y', NULL, {d'2026-03-03'}, N'C1', N'DHL',"
                     " NULL, NULL, NULL, N'ALI', N'NORTH', NULL, NULL, NULL, NULL, NULL");
        ASSERT_EQ(made.value("sqlstatus").toInt(), 0) << made.value("sqlmsg").toString().toStdString();
        ASSERT_EQ(firstRow("truck_load_update N'DEMO', N'TR-T1', N'DHL', N'C1', N'NORTH', N'TRUCK1', N'ALI',"
                           " N'MANIFEST', N'ADMIN', {d'2026-03-02'}")
                      .value("sqlstatus")
                      .toInt(),
                  0);
    }
};

TEST_P(DespatchServerTest, ATripOfTwoPickedOrdersIsDespatchedAndInvoiced)
{
    const QString pending = "so_pending_delivery_get N'WH01', N'DEMO', N'ALL ORDERS', NULL";
    // Taken before anything is despatched; its size is the base for checking later that exactly
    // two orders have left the list.
    const QStringList orders = columnValues(pending, "Sales Order");
    ASSERT_TRUE(orders.contains("SO00000201") && orders.contains("SO00000202")) << orders.join(' ').toStdString();

    const QVariantMap wip = firstRow("work_in_progress_check N'DEMO', N'SO00000201', N'P'");
    EXPECT_EQ(wip.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(wip.value("nCount").toInt(), 0);
    EXPECT_EQ(firstRow("despatch_serial_check N'DEMO', N'SO00000201'").value("sqlstatus").toInt(), 0);

    EXPECT_EQ(put("TR-T1", "SO00000201").value("sqlmsg").toString(), "Y");
    EXPECT_EQ(put("TR-T1", "SO00000202").value("sqlmsg").toString(), "Y");
    // The same order is offered to a second trip. It must be refused with a reason in sqlmsg2, and
    // the two Load Ref entries counted below show that it stayed on TR-T1.
    const QVariantMap other = put("TR-T2", "SO00000201");
    EXPECT_EQ(other.value("sqlmsg").toString(), "N") << "an order travels on one trip";
    EXPECT_FALSE(other.value("sqlmsg2").toString().isEmpty());

    const QVariantMap onTrip = firstRow(pending);
    EXPECT_EQ(columnValues(pending, "Load Ref").count("TR-T1"), 2);
    EXPECT_EQ(columnValues(pending, "Sel").count("Y"), 2);
    (void)onTrip;

    // Two orders with one item each give two items, although the pallet list below has three rows:
    // the summary does not count pallets.
    const QVariantMap figures = firstRow("load_summary_summary_get N'TR-T1'");
    EXPECT_EQ(figures.value("order_count").toInt(), 2);
    EXPECT_EQ(figures.value("item_count").toInt(), 2);
    EXPECT_DOUBLE_EQ(figures.value("Qty").toDouble(), 22);

    const QString pallets = "exec despatch_sodetail_get N'DEMO', N'TR-T1', 'N' ";
    EXPECT_EQ(rowCount(pallets), 3);
    // The pallet update sends back what the list holds at 1, 5, 3 and 12.
    EXPECT_EQ(firstRow("upd_despatch_delivery N'ADMIN', N'Y', N'SO00000201', N'CUST01', N'1', N'WH01',"
                       " N'P20100000100', N'TR-T1', N'C1', N'TRUCK1', N'NORTH', N'DHL', N'ALI', N'Fragile'")
                  .value("sqlstatus")
                  .toInt(),
              0);
    // The remark was the last argument of the pallet update; it is kept on the trip's line for
    // that order.
    EXPECT_EQ(scalar("SELECT remark FROM load_summary WHERE load_ref = 'TR-T1' AND sales_order = 'SO00000201'")
                  .toString(),
              "Fragile");
    // SO00000999 is not on the trip, so its pallet must be refused with -1 and not accepted
    // without effect.
    EXPECT_EQ(firstRow("upd_despatch_delivery N'ADMIN', N'Y', N'SO00000999', N'CUST01', N'1', N'WH01', N'P0',"
                       " N'TR-T1', NULL, NULL, NULL, NULL, NULL, NULL")
                  .value("sqlstatus")
                  .toInt(),
              -1);

    const QVariantMap made =
        firstRow("generate_do N'TR-T1', NULL, N'ADMIN', {d'2026-03-02'}, N'Y', NULL, {d'2026-03-03'}, N'C1', N'DHL',"
                 " NULL, NULL, NULL, N'ALI', N'NORTH', NULL, NULL, NULL, NULL, NULL");
    ASSERT_EQ(made.value("sqlstatus").toInt(), 0) << made.value("sqlmsg").toString().toStdString();
    const QString list = "delivery_load_summary_get N'WH01', N'TR-T1'";
    const QStringList deliveries = columnValues(list, "delivery");
    // Both orders belong to one customer, yet each gets a delivery order of its own.
    ASSERT_EQ(deliveries.size(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sales_order WHERE client = 'DEMO' AND status = 'DESPATCHED'"
                     " AND sales_order IN ('SO00000201', 'SO00000202')")
                  .toInt(),
              2);
    EXPECT_EQ(rowCount(pending + QString()), int(orders.size()) - 2) << "despatched orders leave the list";
    // An order with a delivery order made already (the monitor's SO00000107, its first
    // delivery order still waiting) leaves with the trip whole: the picked line no delivery
    // order carries yet gets one, the waiting delivery order joins the trip, and both are
    // despatched; nothing is delivered twice.
    EXPECT_EQ(put("TR-T3", "SO00000107").value("sqlmsg").toString(), "Y");
    // Counted before the run, because this order already has a delivery order and only the
    // increase tells how many were made.
    const int before = scalar("SELECT COUNT(*) FROM delivery_order WHERE sales_order = 'SO00000107'").toInt();
    const QString again = "generate_do N'TR-T3', NULL, N'ADMIN', {d'2026-03-02'}, N'Y', NULL, {d'2026-03-03'}, NULL,"
                          " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL";
    const QVariantMap both = firstRow(again);
    ASSERT_EQ(both.value("sqlstatus").toInt(), 0) << both.value("sqlmsg").toString().toStdString();
    // The message counts delivery orders despatched and not rows created: one new and one that was
    // waiting make 2, while the table grows by only 1.
    EXPECT_EQ(both.value("sqlmsg").toString(), "2 delivery orders generated.");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM delivery_order WHERE sales_order = 'SO00000107'").toInt(), before + 1);
    // Counts the exceptions, so 0 means that every delivery order of this order is despatched and
    // on TR-T3, the earlier one included.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM delivery_order WHERE sales_order = 'SO00000107'"
                     " AND (status <> 'DESPATCHED' OR load_ref <> 'TR-T3')")
                  .toInt(),
              0);
    EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE sales_order = 'SO00000107'").toString(), "DESPATCHED");
    // The same call a second time finds nothing left to deliver. It must answer -1 and, as the
    // count below shows, add no delivery order.
    const QVariantMap nothing = firstRow(again);
    EXPECT_EQ(nothing.value("sqlstatus").toInt(), -1);
    EXPECT_EQ(nothing.value("sqlmsg").toString(), "Load TR-T3 has no picked order to deliver.");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM delivery_order WHERE sales_order = 'SO00000107'").toInt(), before + 1);

    // Order and delivery number are paired by position: index 0 of both columns is taken as the
    // same row of the same list, so the call must return its rows in a stable order.
    const QStringList salesOrders = columnValues(list, "sales_order");
    const QVariantMap invoice = firstRow("generate_invoice N'DEMO', N'" + salesOrders[0] + "', N'" + deliveries[0]
                                         + "', NULL, N'ADMIN'");
    ASSERT_EQ(invoice.value("sqlstatus").toInt(), 0);
    const QString number = invoice.value("invoice_no").toString();
    EXPECT_FALSE(number.isEmpty());
    // Repeats the call that has just succeeded, word for word, so the earlier invoice is the only
    // reason for the refusal.
    EXPECT_EQ(firstRow("generate_invoice N'DEMO', N'" + salesOrders[0] + "', N'" + deliveries[0] + "', NULL, N'ADMIN'")
                  .value("sqlstatus")
                  .toInt(),
              -1)
        << "a delivery order is invoiced once";

    // Writes the truck record that the next checks read, first from the table and then through the
    // manifest.
    EXPECT_EQ(firstRow("truck_load_update N'DEMO', N'TR-T1', N'DHL', N'C1', N'NORTH', N'TRUCK1', N'ALI', N'MANIFEST',"
                       " N'ADMIN', {d'2026-03-02'}")
                  .value("sqlstatus")
                  .toInt(),
              0);
    // The trip's truck is its load reference, kept with the client the despatch screen sends.
    EXPECT_EQ(scalar("SELECT client FROM load_reference WHERE load_ref = 'TR-T1'").toString(), "DEMO");
    EXPECT_EQ(scalar("SELECT vehicle FROM load_reference WHERE load_ref = 'TR-T1'").toString(), "TRUCK1");
    EXPECT_EQ(firstRow("rpt_load_manifest N'TR-T1'").value("vehicle").toString(), "TRUCK1");
}

TEST_P(DespatchServerTest, AnOrderComesOffAndAnUnfinishedTripIsCleared)
{
    // Two orders go on the trip so that taking one off leaves a count of 1, which tells removing
    // an order apart from clearing the trip.
    put("TR-T3", "SO00000201");
    put("TR-T3", "SO00000202");
    EXPECT_EQ(put(QString(), "SO00000201").value("sqlmsg").toString(), "N");
    EXPECT_EQ(firstRow("load_summary_summary_get N'TR-T3'").value("order_count").toInt(), 1);

    // Without a load reference nothing is cleared.
    EXPECT_EQ(firstRow("clear_incompleted_despatch NULL").value("sqlstatus").toInt(), 0);
    // The count is still 1: a NULL reference answers status 0 but must not be taken to mean every
    // trip.
    EXPECT_EQ(firstRow("load_summary_summary_get N'TR-T3'").value("order_count").toInt(), 1);
    EXPECT_EQ(firstRow("clear_incompleted_despatch N'TR-T3'").value("sqlstatus").toInt(), 0);
    EXPECT_EQ(firstRow("load_summary_summary_get N'TR-T3'").value("order_count").toInt(), 0);
}

TEST_P(DespatchServerTest, FilterValuesComeOnlyForTheOptionsTheListKnows)
{
    // A single NORTH is expected although several orders can share that route, so the values come
    // without repeats.
    EXPECT_EQ(columnValues("delivery_os_so_filter_value_get N'ROUTE', N'DEMO'", "Filter"), QStringList{"NORTH"});
    // The first argument has to be one of the option names the procedure knows. Any other text
    // gives no rows and is not run as part of a statement; the count at the end of the test shows
    // that the orders are still there.
    EXPECT_EQ(rowCount("delivery_os_so_filter_value_get N'status; DELETE FROM sales_order', N'DEMO'"), 0);
    EXPECT_GE(rowCount("so_pending_delivery_get N'WH01', N'DEMO', N'ROUTE', N'NORTH'"), 2);
    // The NORTH and SOUTH calls differ only in the route value, so the empty answer shows that the
    // value really filters.
    EXPECT_EQ(rowCount("so_pending_delivery_get N'WH01', N'DEMO', N'ROUTE', N'SOUTH'"), 0);
    EXPECT_GT(scalar("SELECT COUNT(*) FROM sales_order").toInt(), 0);
}

TEST_P(DespatchServerTest, ADespatchedDeliveryOrderIsConfirmedDelivered)
{
    put("TR-T4", "SO00000202");
    // Only the load, the user, one date and the Y flag are given; the other arguments may be NULL
    // and the trip is still despatched.
    ASSERT_EQ(firstRow("generate_do N'TR-T4', NULL, N'ADMIN', {d'2026-03-02'}, N'Y', NULL, NULL, NULL, NULL, NULL, NULL,"
                       " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL")
                  .value("sqlstatus")
                  .toInt(),
              0);
    // The trip carries one order, so the first row of its list is the delivery order followed
    // through the rest of the test.
    const QString delivery = firstRow("delivery_load_summary_get N'WH01', N'TR-T4'").value("delivery").toString();
    // This list is asked twice: the delivery order must be in it once despatched and gone from it
    // once confirmed.
    const QString outForDelivery = "orderlist_get N'DEMO', N'DO', N'DO PRINT'";
    EXPECT_TRUE(columnValues(outForDelivery, "Delivery Order").contains(delivery));
    // The search text SO0000020 begins both SO00000201 and SO00000202. Only the second has a
    // delivery order, so only it may come back.
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'DELIVERY ORDER', N'DEMO', N'SO0000020', N'SO'", "sales_order"),
              QStringList{"SO00000202"})
        << "the confirmation's sales-order look-up lists orders that have a delivery order";

    // Order, date and time go into the call as written, so the caller passes either NULL or a
    // complete literal with its quotes. The delivery number is quoted here.
    auto confirm = [&](const QString& order, const QString& date, const QString& time) {
        return firstRow("update_delivery_confirmation N'ADMIN', N'Y', N'DEMO', " + order + ", N'" + delivery
                        + "', NULL, " + date + ", " + time + ", N'INV9', NULL, N'Siti', N'S123', NULL, N'N'");
    };
    // Refusals name what is wrong and change nothing.
    EXPECT_EQ(confirm("NULL", "NULL", "NULL").value("sqlmsg").toString(), "Please give the delivered date.");
    // The date is valid, but SO00000201 is not the order this delivery order was made for, so the
    // mismatch alone must cause the refusal.
    EXPECT_EQ(confirm("N'SO00000201'", "{d'2026-03-04'}", "NULL").value("sqlstatus").toInt(), -1);
    // Order and date raise no objection here; 25:99 is no time of day and must be refused, not
    // stored or dropped.
    EXPECT_EQ(confirm("NULL", "{d'2026-03-04'}", "N'25:99'").value("sqlstatus").toInt(), -1);
    // Read after all three refusals: the status must not have moved.
    EXPECT_EQ(scalar("SELECT status FROM delivery_order WHERE delivery_order = ?1", {delivery}).toString(),
              "DESPATCHED");

    EXPECT_EQ(confirm("N'SO00000202'", "{d'2026-03-04'}", "N'14:30'").value("sqlstatus").toInt(), 0);
    EXPECT_EQ(scalar("SELECT status FROM delivery_order WHERE delivery_order = ?1", {delivery}).toString(), "DELIVERED");
    // The order's only delivery order is now delivered, and that closes the order too.
    EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE sales_order = 'SO00000202'").toString(), "CLOSED");
    EXPECT_FALSE(columnValues(outForDelivery, "Delivery Order").contains(delivery));
    const QVariantMap header = firstRow("get_do2 N'DEMO', NULL, N'" + delivery + "'");
    EXPECT_EQ(header.value("Recipient").toString(), "Siti");
    // The date and the time travel as two arguments, 4 March and 14:30, and come back as one
    // moment.
    EXPECT_EQ(header.value("delivered_date").toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(14, 30)));
    EXPECT_EQ(rowCount("delivery_detail_get N'DEMO', NULL, NULL, N'" + delivery + "'"), 1);
    // Without a load date the despatch date is the day the order was despatched, a date
    // on both engines (not the year read as a number of days).
    ASSERT_TRUE(installation_->exec("UPDATE load_reference SET load_date = NULL WHERE load_ref = 'TR-T4'"));
    // The stored moment has a time, 10:00, but the expected despatch date is the plain day, 18
    // July 2026, so the time part must be dropped.
    ASSERT_TRUE(installation_->exec("UPDATE sales_order SET date_despatched = ?1 WHERE sales_order = 'SO00000202'",
                                    {QDateTime(QDate(2026, 7, 18), QTime(10, 0))}));
    EXPECT_EQ(firstRow("get_do2 N'DEMO', NULL, N'" + delivery + "'").value("despatch_date"), QVariant(QDate(2026, 7, 18)));

    EXPECT_EQ(firstRow("pallet_stock_movements_update N'ADMIN', N'DEMO', N'" + delivery + "', N'CHEP', N'OUT', 2")
                  .value("sqlstatus")
                  .toInt(),
              0);
    // An unknown transport order must be refused with -1, so that a confirmation for nothing does
    // not look like a success.
    EXPECT_EQ(firstRow("tms_transport_delivery_confirm N'DEMO', N'NO-SUCH', {d'2026-03-04'}, NULL, NULL, NULL, NULL,"
                       " NULL, NULL, N'ADMIN'")
                  .value("sqlstatus")
                  .toInt(),
              -1);
    // A confirmed transport order reloads with its proof of delivery.
    const QVariantMap confirmed =
        firstRow("tms_transport_delivery_confirm N'DEMO', N'TO00000002', {d'2026-03-05'}, N'09:15', N'INV-77',"
                 " {d'2026-03-06'}, N'Ahmad', N'IC-123', NULL, N'ADMIN'");
    ASSERT_EQ(confirmed.value("sqlstatus").toInt(), 0) << confirmed.value("sqlmsg").toString().toStdString();
    // Read back through the screen's own query and not from the table, so the check covers both
    // the storing and the reloading. The delivery date joined with 09:15 and the separate invoice
    // date must not be mixed up.
    const QVariantMap order = firstRow("tms_transport_order_get N'DEMO', N'OPEN', N'TO00000002'");
    EXPECT_EQ(order.value("Order_Status").toString(), "DELIVERED");
    EXPECT_EQ(order.value("delivered_date").toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(9, 15)));
    EXPECT_EQ(order.value("invoice_no").toString(), "INV-77");
    EXPECT_EQ(order.value("invoice_date").toDate(), QDate(2026, 3, 6));
    EXPECT_EQ(order.value("Recipient").toString(), "Ahmad");
    EXPECT_EQ(order.value("recipientid").toString(), "IC-123");
}

// The order's delivery order made from the order itself and loaded on a truck, then put on
// a despatch trip under that load: the trip takes that delivery order (no second one is
// made) and despatches it, and the confirmation lists it out for delivery.
TEST_P(DespatchServerTest, ATruckLoadedDeliveryOrderLeavesWithItsDespatchTrip)
{
    // The first argument is not a load here but client and order joined by a tilde, and four
    // arguments are enough. The new number comes back in delivery_order_no.
    const QVariantMap fromOrder = firstRow("generate_do N'DEMO~SO00000202', NULL, N'ADMIN', NULL");
    ASSERT_EQ(fromOrder.value("sqlstatus").toInt(), 0) << fromOrder.value("sqlmsg").toString().toStdString();
    const QString delivery = fromOrder.value("delivery_order_no").toString();
    // Loads the delivery order on TR-L1 before any despatch trip exists, which is the state the
    // rest of the test starts from.
    const QVariantMap loaded = firstRow("truckload_do_select N'TR-L1', N'DEMO', NULL, N'" + delivery
                                        + "', NULL, NULL, N'TRUCK1', NULL, NULL, N'ADMIN'");
    ASSERT_EQ(loaded.value("sqlstatus").toInt(), 0) << loaded.value("sqlmsg").toString().toStdString();

    // The despatch list names the truck load as the order's load, which the screen takes as
    // its trip.
    const QString pending = "so_pending_delivery_get N'WH01', N'DEMO', N'ALL ORDERS', NULL";
    const QStringList orders = columnValues(pending, "Sales Order");
    // Finds the order's row by its position in one column and reads the same position in the
    // other. If the order is not listed, the index is -1 and value gives an empty text, so the
    // check fails cleanly.
    EXPECT_EQ(columnValues(pending, "Load Ref").value(int(orders.indexOf("SO00000202"))), "TR-L1");
    EXPECT_EQ(put("TR-L1", "SO00000202").value("sqlmsg").toString(), "Y");
    const QVariantMap trip = firstRow("generate_do N'TR-L1', NULL, N'ADMIN', {d'2026-03-02'}, N'Y', NULL, NULL, NULL,"
                                      " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, N'PERMIT-9'");
    ASSERT_EQ(trip.value("sqlstatus").toInt(), 0) << trip.value("sqlmsg").toString().toStdString();
    // With a single delivery order the message names it instead of giving a count, and the name
    // must be that of the one already on the truck.
    EXPECT_EQ(trip.value("sqlmsg").toString(), "Delivery order " + delivery + " generated.");
    EXPECT_EQ(columnValues("delivery_load_summary_get N'WH01', N'TR-L1'", "delivery"), QStringList{delivery});
    // Still one delivery order in all, so the trip took over the existing one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM delivery_order WHERE sales_order = 'SO00000202'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT status FROM delivery_order WHERE delivery_order = ?1", {delivery}).toString(),
              "DESPATCHED");
    EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE sales_order = 'SO00000202'").toString(), "DESPATCHED");
    EXPECT_TRUE(columnValues("orderlist_get N'DEMO', N'DO', N'DO PRINT'", "Delivery Order").contains(delivery));
}

// The load's documents say where each delivery order goes: SO00000202 to the branch its
// order chose, with the branch's contact and phone, SO00000201 to the customer's own
// address; a delivery order whose data was amended goes where the amendment says.
TEST_P(DespatchServerTest, TheLoadsDocumentsCarryWhereEachDeliveryOrderGoes)
{
    put("TR-T1", "SO00000201");
    put("TR-T1", "SO00000202");
    // Both orders must be on the trip first, since the helper makes the delivery orders from what
    // TR-T1 holds.
    ASSERT_NO_FATAL_FAILURE(deliveryOrdersManifested());

    // The address columns of the rows of `order` that `call` answers, one text each row.
    const auto where = [this](const QString& call, const QString& order) {
        QStringList seen;
        const QStringList orders = columnValues(call, "sales_order");
        // Each column comes from a separate run of the same call, and the columns are joined by
        // row index, so the call has to return its rows in the same order each time.
        const QStringList columns[] = {columnValues(call, "deliver_to"), columnValues(call, "deliver_street"),
                                       columnValues(call, "deliver_town"), columnValues(call, "deliver_postcode"),
                                       columnValues(call, "deliver_contact"), columnValues(call, "deliver_phone")};
        for (int i = 0; i < orders.size(); ++i) {
            if (orders[i] != order)
                continue;
            QStringList row;
            for (const QStringList& column : columns)
                row << column.value(i);
            seen << row.join(u'|');
        }
        // A document can have several rows for one order. Removing repeats leaves one text when
        // all rows agree, so a comparison with a single expected address also catches a row that
        // differs.
        seen.removeDuplicates();
        return seen;
    };
    // The parts follow the order in which the lambda joins its columns: name, street, town,
    // postcode, contact, phone.
    const QString branch = "Kedai Runcit Maju Shah Alam|18 Jalan Plumbum 7/102|Shah Alam|40000|Farid|+60 3 5511 2233";
    QStringList customer;
    // The customer's address is read from the customer table in that same order, so the joined
    // text can be compared directly.
    for (const char* column : {"customer_name", "address1", "city", "postcode", "contact", "phone"})
        customer << scalar((QByteArray("SELECT ") + column + " FROM customer WHERE client = 'DEMO' AND customer = 'CUST01'")
                               .constData())
                        .toString();
    // Confirms that the customer row was found and holds its own street, unlike the branch's;
    // otherwise the comparison below could match on blanks.
    ASSERT_EQ(customer.value(1), "3 Jalan Pasar");
    const struct {
        const char* document;
        QString call;
    } documents[] = {{"load manifest", "rpt_load_manifest N'TR-T1'"},
                     {"load summary and carrier order", "rpt_load_orders N'TR-T1'"},
                     {"packing list of the order", "rpt_packing_list N'DEMO', N'SO00000202', N'TR-T1'"}};
    for (const auto& d : documents) {
        EXPECT_EQ(where(d.call, "SO00000202"), QStringList{branch}) << d.document;
        // The packing list is asked for SO00000202 alone, so it has no rows of the other order to
        // check.
        if (!d.call.contains("SO00000202"))
            EXPECT_EQ(where(d.call, "SO00000201"), QStringList{customer.join(u'|')}) << d.document;
    }

    // Amended on the delivery order, the address is the amended one on every document.
    const QString delivery =
        scalar("SELECT delivery_order FROM delivery_order WHERE sales_order = 'SO00000202'").toString();
    // The amendment gives a new name, street, town, postcode and phone but no contact, so the
    // expected address below still names Farid. It is made after the manifest was printed, and the
    // documents must show it all the same.
    ASSERT_EQ(firstRow("delivery_data_update N'ADMIN', N'DEMO', N'CUST01', N'SO00000202', N'" + delivery
                       + "', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, N'KLANG',"
                         " N'Kedai Runcit Maju Klang', N'2 Jalan Kapar', NULL, NULL, N'Klang', N'SGR', N'MY', N'41400',"
                         " N'+60 3 3344 5566'")
                  .value("sqlstatus")
                  .toInt(),
              0);
    for (const auto& d : documents)
        EXPECT_EQ(where(d.call, "SO00000202"),
                  QStringList{"Kedai Runcit Maju Klang|2 Jalan Kapar|Klang|41400|Farid|+60 3 3344 5566"})
            << d.document;
}

// SO00000202 sent to its branch, where nobody is named to ask for and no telephone given:
// its documents name neither, not the contact and telephone of the customer's main address.
TEST_P(DespatchServerTest, ABranchWithoutContactOrPhoneIsNotGivenTheCustomers)
{
    // All four fields are emptied before the order goes on the trip, so the delivery order is made
    // from an order that has neither contact nor phone.
    ASSERT_TRUE(installation_->exec("UPDATE sales_order SET contact = '', dlvr_contact = '', telephone = '',"
                                    " dlvr_phone = '' WHERE sales_order = 'SO00000202'"));
    put("TR-T1", "SO00000202");
    ASSERT_NO_FATAL_FAILURE(deliveryOrdersManifested());
    const QString delivery =
        scalar("SELECT delivery_order FROM delivery_order WHERE sales_order = 'SO00000202'").toString();
    // Each document carries its own column names, because the delivery order calls them contact
    // and phone where the others use deliver_contact and deliver_phone.
    const struct {
        const char* document;
        QString call;
        const char* contact;
        const char* phone;
    } documents[] = {
        {"load manifest", "rpt_load_manifest N'TR-T1'", "deliver_contact", "deliver_phone"},
        {"load summary and carrier order", "rpt_load_orders N'TR-T1'", "deliver_contact", "deliver_phone"},
        {"packing list", "rpt_packing_list N'DEMO', N'SO00000202', N'TR-T1'", "deliver_contact", "deliver_phone"},
        {"delivery order", "rpt_delivery_order N'DEMO', N'" + delivery + "', N'PREVIEW'", "contact", "phone"}};
    for (const auto& d : documents) {
        // The name is compared as a std::string; comparing two character pointers would test
        // addresses and not the text.
        const QStringList towns = columnValues(d.call, d.document == std::string("delivery order") ? "city" : "deliver_town");
        // Stops on an empty answer, since first() below needs at least one row.
        ASSERT_FALSE(towns.isEmpty()) << d.document;
        // The town shows that the goods still go to the branch, so the blanks checked next are the
        // branch's own and not the sign of a missing address.
        EXPECT_EQ(towns.first(), "Shah Alam") << d.document;
        EXPECT_EQ(columnValues(d.call, d.contact).first(), "") << d.document;
        EXPECT_EQ(columnValues(d.call, d.phone).first(), "") << d.document;
    }
}

// The TEST_P cases above have no engine of their own; this line supplies it and runs each of them
// once for every engine.
TORVEKA_ON_BOTH_ENGINES(DespatchServerTest);

} // namespace
