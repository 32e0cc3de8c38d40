// Procedures of despatch: the picked sales orders awaiting despatch and their filters,
// the trip load they are gathered on (its checks and its pallets), and the proof of
// delivery; with their demo rows. The load's figures, its truck and the invoices of its
// delivery orders are the shared procedures of packing.cpp, which serve despatch trips too.
//
// What despatch decides here:
// - an order awaits despatch while it is "PICKED"; it is on a trip while it has a load
//   summary row under a reference other than its own number (an order alone goes out
//   under its own number from the entry screen);
// - the delivery orders of a trip are made by the shared "generate_do"; the trip's
//   orders and delivery orders then move to "DESPATCHED";
// - goods leave stock when their delivery order is despatched (a trip's delivery orders
//   made, a truck load closed): each line takes its quantity out of the order's picked
//   stock, and the order's line is DESPATCHED; a transfer order's goods go in transit to
//   its destination instead;
// - a load that is cleared before its delivery orders were made loses its orders again.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/DeliveryOrders.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/SalesOrders.h"
#include "server/procedures/StockLines.h"
#include "server/procedures/Transfers.h"

namespace server::procedures {

namespace {

using platform::ResultTable;

// The filter options of the pending list and the sales-order column each one selects on
// (SQL of this code; the client's text is only ever a bound value).
struct OrderFilter {
    const char* code;
    const char* column;
};
constexpr OrderFilter kOrderFilters[] = {
    {"CUSTOMER", "s.customer"},
    {"ROUTE", "s.route"},
    {"DELIVERY DATE", "CAST(s.delivery_date AS TEXT)"},
    {"DESPATCH", "s.despatch"},
    {"CARRIER", "s.carrier"},
};

const OrderFilter* findFilter(const QString& code)
{
    for (const OrderFilter& f : kOrderFilters)
        if (code.compare(QLatin1String(f.code), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// The trip load an order is on (a load summary under another reference than its own
// number), as a sub-select over sales order `s`.
constexpr const char* kTripOf =
    "(SELECT MIN(l.load_ref) FROM load_summary l WHERE l.client = s.client AND l.sales_order = s.sales_order"
    " AND l.load_ref <> s.sales_order AND NOT EXISTS (SELECT 1 FROM delivery_order d WHERE d.client = l.client"
    " AND d.sales_order = l.sales_order AND d.load_ref = l.load_ref))";

// so_pending_delivery_get (warehouse, client, filter option, filter value): the picked
// orders of the client in the warehouse; the columns the despatch list reads by position
// (flag, client, order, customer, ..., permit needed, permit, ..., load reference last:
// the trip it is on, else the truck load its delivery order is loading on, which the
// despatch screen takes as the trip rather than drawing a second one).
void so_pending_delivery_get(Context& ctx, const Args& args)
{
    QByteArray sql = QByteArray("SELECT CASE WHEN ") + kTripOf
                     + " IS NULL THEN 'N' ELSE 'Y' END AS Sel, s.client AS Client, s.sales_order AS \"Sales Order\","
                       " s.customer AS Customer, s.customer_name AS \"Customer Name\", s.delivery_date AS \"Delivery Date\","
                       " s.route AS Route,"
                       " CASE WHEN COALESCE(s.custom_type, '') <> '' THEN 'Y' ELSE 'N' END AS \"Permit Req\","
                       " s.custom_permit_no AS \"Permit No\", s.customer_ref AS \"Customer Ref\", s.carrier AS Carrier,"
                       " COALESCE(" + kTripOf + ", (SELECT MIN(d.load_ref) FROM delivery_order d"
                       " WHERE d.client = s.client AND d.sales_order = s.sales_order AND d.status = 'LOADING'))"
                       " AS \"Load Ref\""
                       " FROM sales_order s WHERE s.status = 'PICKED' AND s.client = ?2"
                       " AND (?1 IS NULL OR s.warehouse = ?1)";
    QVariantList binds{keyOrNull(args, 0), key(args, 1)};
    if (const OrderFilter* f = findFilter(key(args, 2)); f && !args.isNull(3) && !key(args, 3).isEmpty()) {
        sql += QByteArray(" AND ") + f->column + " = ?3";
        binds.append(key(args, 3));
    }
    ctx.answerQuery(sql + " ORDER BY s.delivery_date, s.sales_order", binds);
}

// delivery_os_so_filter_value_get (filter option, client): `Filter`, the values of the
// option among the client's picked orders; nothing for an option the list does not know.
void delivery_os_so_filter_value_get(Context& ctx, const Args& args)
{
    const OrderFilter* f = findFilter(key(args, 0));
    if (!f) {
        ctx.answerQuery("SELECT sales_order AS Filter FROM sales_order WHERE 1 = 0");
        return;
    }
    ctx.answerQuery(QByteArray("SELECT DISTINCT ") + f->column + " AS Filter FROM sales_order s"
                        " WHERE s.client = ?1 AND s.status = 'PICKED' AND " + f->column + " IS NOT NULL"
                        " ORDER BY 1",
                    {key(args, 1)});
}

// despatch_sodetail_get (client, load reference, 'N'): the picked lines of the load's
// orders by pallet. Position 0 the pallet's flag (its lines go with the load unless a
// pallet update took them off), 4 the pallet as shown; 1, 5, 3 and 12 are what the
// pallet update sends back: order, customer, line and warehouse.
void despatch_sodetail_get(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT CASE WHEN l.despatch_load IS NULL OR l.despatch_load = ls.load_ref THEN 'Y' ELSE 'N' END AS Sel,"
        " l.sales_order AS \"Sales Order\", l.item_no AS Item, l.line_no AS Line, "
        + shownPalletText("l.pallet", "Pallet") + ", s.customer AS Customer, p.description AS Description, l.qty_picked AS \"Qty Picked\","
        " l.input_uom AS UOM, l.location_picked AS Location, l.lot_no AS Lot, ls.load_ref AS \"Load Ref\","
        " s.warehouse AS Warehouse"
        " FROM load_summary ls JOIN sales_order s ON s.client = ls.client AND s.sales_order = ls.sales_order"
        " JOIN sales_order_line l ON l.client = s.client AND l.sales_order = s.sales_order"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE ls.client = ?1 AND ls.load_ref = ?2 AND l.qty_picked > 0"
        " ORDER BY l.pallet, l.sales_order, l.line_no",
        {key(args, 0), key(args, 1)});
}

// despatch_so_get (client, order): the order's picked lines for repacking. The
// repacking page reads 3 the line's order and the last column its line number (together
// the line's key), 4 the pallet as shown, 5 item, 6 unit, 7 picked quantity and 13 the
// picked-line number.
void despatch_so_get(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT l.line_status AS Status, s.customer AS Customer, p.description AS Description,"
        " l.sales_order AS \"Sales Order\", " + shownPalletText("l.pallet", "Pallet")
            + ", l.item_no AS Item, l.input_uom AS UOM,"
        " l.qty_picked AS \"Qty Picked\", l.location_picked AS Location, l.lot_no AS Lot, l.grade AS Grade,"
        " l.expiry_date AS Expiry, l.batch_no AS Batch, l.line_no AS Line, l.qty_base AS Ordered,"
        " l.line_no AS line_key"
        " FROM sales_order_line l JOIN sales_order s ON s.client = l.client AND s.sales_order = l.sales_order"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE l.client = ?1 AND l.sales_order = ?2 AND l.qty_picked > 0"
        " ORDER BY l.pallet, l.line_no",
        {key(args, 0), key(args, 1)});
}

// clear_incompleted_despatch (load reference): the orders of a load whose delivery
// orders were never made leave it; NULL or blank changes nothing.
void clear_incompleted_despatch(Context& ctx, const Args& args)
{
    const QString load = key(args, 0);
    if (load.isEmpty()) {
        ctx.answerStatus(0);
        return;
    }
    ctx.exec("UPDATE sales_order_line SET despatch_load = NULL WHERE despatch_load = ?1", {load});
    const qint64 gone = ctx.exec(
        "DELETE FROM load_summary WHERE load_ref = ?1 AND load_ref <> sales_order AND NOT EXISTS"
        " (SELECT 1 FROM delivery_order d WHERE d.client = load_summary.client"
        " AND d.sales_order = load_summary.sales_order AND d.load_ref = load_summary.load_ref)",
        {load});
    ctx.answerStatus(0, QStringLiteral("%1 order(s) taken off load %2.").arg(gone).arg(load));
}

// work_in_progress_check (client, order, 'P'): `nCount`, the order's pick tasks still
// open; a warning (status 150) when there are some, so that the clerk decides.
void work_in_progress_check(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    if (!anyRow(ctx, "SELECT 1 FROM sales_order WHERE client = ?1 AND sales_order = ?2", {client, order})) {
        ctx.answerStatus(-100, QStringLiteral("Sales order %1 of %2 does not exist.").arg(order, client),
                         QString(), {{QStringLiteral("nCount"), 1}});
        return;
    }
    const qint64 open = ctx.scalar("SELECT COUNT(*) FROM wo_task WHERE client = ?1 AND sales_order = ?2"
                                   " AND status NOT IN ('CONFIRMED', 'CLOSED', 'CANCELLED', 'DELETED')",
                                   {client, order})
                            .toLongLong();
    if (open > 0) {
        ctx.answerStatus(150, QStringLiteral("Sales order %1 still has %2 pick task(s) open.").arg(order).arg(open),
                         QString(), {{QStringLiteral("nCount"), open}});
        return;
    }
    ctx.answerStatus(0, QString(), QString(), {{QStringLiteral("nCount"), 0}});
}

// despatch_serial_check (client, order): refuses an order whose serial-tracked lines
// picked more than their serial numbers cover.
void despatch_serial_check(Context& ctx, const Args& args)
{
    const QVariant short_ = ctx.scalar(
        "SELECT l.item_no FROM sales_order_line l JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE l.client = ?1 AND l.sales_order = ?2 AND p.serial_flag IN ('R', 'T') AND l.qty_picked >"
        " (SELECT COUNT(*) FROM product_serial ps WHERE ps.client = l.client AND ps.item_no = l.item_no"
        "  AND ps.sales_order = l.sales_order)",
        {key(args, 0), key(args, 1)});
    if (!short_.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Serial numbers of item %1 are missing on sales order %2.")
                                 .arg(short_.toString(), key(args, 1)));
        return;
    }
    ctx.answerStatus(0);
}

// upd_despatch_delivery (user, 'Y', order, customer, line, warehouse, pallet, load,
// container, vehicle, route, carrier, driver, remark): checks the pallet's lines of the
// order onto the load with the trip's details, or (load NULL) off every load.
void upd_despatch_delivery(Context& ctx, const Args& args)
{
    const QString maker = makerOf(ctx, args, 0);
    const QString order = key(args, 2);
    // A line picked without a pallet is shown blank and comes back as the suffix alone.
    const QString pallet = key(args, 6) == kPalletSuffix ? QString() : key(args, 6);
    const QString load = key(args, 7);
    const QVariantList row = ctx.query("SELECT client FROM sales_order WHERE sales_order = ?1 AND status = 'PICKED'",
                                       {order})
                                 .rows.value(0);
    if (row.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is not picked: its pallets cannot be despatched.").arg(order));
        return;
    }
    const QString client = row.value(0).toString();
    const QByteArray palletMatch = " AND COALESCE(pallet, '') = ?3";
    if (load.isEmpty()) {
        ctx.exec("UPDATE sales_order_line SET despatch_load = NULL WHERE client = ?1 AND sales_order = ?2" + palletMatch,
                 {client, order, pallet});
        ctx.answerStatus(0);
        return;
    }
    if (!anyRow(ctx, "SELECT 1 FROM load_summary WHERE load_ref = ?1 AND client = ?2 AND sales_order = ?3",
                {load, client, order})) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is not on load %2.").arg(order, load));
        return;
    }
    ctx.exec("UPDATE sales_order_line SET despatch_load = ?4 WHERE client = ?1 AND sales_order = ?2" + palletMatch,
             {client, order, pallet, load});
    ctx.exec("UPDATE load_summary SET container = ?4, vehicle = ?5, route = ?6, carrier = ?7, driver = ?8, remark = ?9,"
             " maker = ?10, last_update = ?11 WHERE load_ref = ?1 AND client = ?2 AND sales_order = ?3",
             {load, client, order, keyOrNull(args, 8), keyOrNull(args, 9), keyOrNull(args, 10), keyOrNull(args, 11),
              keyOrNull(args, 12), keyOrNull(args, 13), maker, ctx.now()});
    ctx.answerStatus(0);
}

// rpt_packing_list (client, order, load): the order's picked lines by pallet, with where
// they go (the address of the order's delivery order on the load, else of its latest).
void rpt_packing_list(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT s.client, s.sales_order, s.customer, s.customer_name, " + shownPalletText("l.pallet", "pallet") + ", l.line_no,"
        " l.item_no, p.description, l.qty_picked, l.input_uom, " + deliveryAddressColumns() +
        " FROM sales_order s JOIN sales_order_line l ON l.client = s.client AND l.sales_order = s.sales_order"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " LEFT JOIN customer u ON u.client = s.client AND u.customer = s.customer"
        " LEFT JOIN delivery_order d ON d.client = s.client AND d.delivery_order = (SELECT MAX(x.delivery_order)"
        "  FROM delivery_order x WHERE x.client = s.client AND x.sales_order = s.sales_order"
        "  AND (?3 IS NULL OR x.load_ref = ?3 OR NOT EXISTS (SELECT 1 FROM delivery_order y WHERE y.client = s.client"
        "   AND y.sales_order = s.sales_order AND y.load_ref = ?3)))"
        " WHERE s.client = ?1 AND s.sales_order = ?2 AND l.qty_picked > 0 ORDER BY l.pallet, l.line_no",
        {key(args, 0), key(args, 1), keyOrNull(args, 2)});
}

// ---- proof of delivery -------------------------------------------------------------------

// The statuses the confirmation lists: "DO PRINT" the orders out for delivery and not
// confirmed yet; any other code the orders in that status.
constexpr const char* kDoStatusFilter =
    "(CASE WHEN ?2 = 'DO PRINT' THEN CASE WHEN d.status IN ('WAITING', 'DESPATCHED')"
    " AND (d.print_count > 0 OR d.status = 'DESPATCHED') THEN 1 ELSE 0 END"
    " WHEN d.status = ?2 THEN 1 ELSE 0 END) = 1";
constexpr const char* kToStatusFilter =
    "(CASE WHEN ?2 = 'DO PRINT' THEN CASE WHEN o.order_status NOT IN ('DATA ENTRY', 'DELIVERED', 'CLOSED',"
    " 'CANCELLED', 'DELETED') THEN 1 ELSE 0 END WHEN o.order_status = ?2 THEN 1 ELSE 0 END) = 1";

// orderlist_get (client, "DO" or "TO", status): the client's orders to confirm, the
// order number first; both kinds in the columns of the one list layout (a transport
// order's status under "Sales Order / Status", its destination under "Customer").
void orderlist_get(Context& ctx, const Args& args)
{
    const QVariantList binds{key(args, 0), key(args, 2).toUpper()};
    if (key(args, 1).compare(QStringLiteral("TO"), Qt::CaseInsensitive) == 0) {
        ctx.answerQuery(QByteArray("SELECT o.order_no AS \"Order\", o.order_status AS \"Order Status\", o.dest_code AS Destination,"
                                   " o.dest_name AS Name, o.order_status AS Status, o.order_date AS \"Order Date\""
                                   " FROM tms_transport_order o WHERE o.client = ?1 AND ")
                            + kToStatusFilter + " ORDER BY o.order_no",
                        binds);
        return;
    }
    ctx.answerQuery(QByteArray("SELECT d.delivery_order AS \"Delivery Order\", d.sales_order AS \"Sales Order\","
                               " d.customer AS Customer, u.customer_name AS Name, d.status AS Status,"
                               " d.delivery_date AS \"Delivery Date\", d.load_ref AS \"Load Ref\""
                               " FROM delivery_order d LEFT JOIN customer u ON u.client = d.client"
                               " AND u.customer = d.customer WHERE d.client = ?1 AND ")
                        + kDoStatusFilter + " ORDER BY d.delivery_order",
                    binds);
}

// A column of the delivery order's shipment data or address: its own once amended,
// else its sales order's.
QByteArray amended(const char* own, const QByteArray& order, const char* as)
{
    return QByteArray(", CASE WHEN d.data_amended = 1 THEN d.") + own + " ELSE " + order + " END AS " + as;
}

// get_do2 (client, sales order, delivery order): the delivery order with its proof of
// delivery, shipment data and delivery address; without a delivery order the sales
// order's.
void get_do2(Context& ctx, const Args& args)
{
    QByteArray shipment = amended("shipment_no", "s.shipment_no", "shipment_no")
                          + amended("vessel", "s.vessel", "VESSEL") + amended("container", "s.container", "Container")
                          + amended("ship_mode", "s.ship_mode", "ship_mode") + amended("bl_no", "s.bl_no", "bl_no")
                          + amended("vehicle", "s.vehicle", "Vehicle") + amended("carrier", "s.carrier", "Carrier")
                          + amended("awb_no", "s.awb_no", "awb_no")
                          + amended("driver",
                                    "(SELECT MAX(ls.driver) FROM load_summary ls WHERE ls.client = d.client"
                                    " AND ls.load_ref = d.load_ref AND ls.sales_order = d.sales_order)",
                                    "Driver")
                          + amended("remark", "s.remarks", "Remark") + amended("recipient", "c.recipient", "Recipient")
                          + amended("recipient_id", "c.recipient_id", "recipientid")
                          + amended("dlvr_code", "s.dlvr_code", "Dlvr_code") + amended("dlvr_to", "s.dlvr_to", "dlvr_to")
                          + amended("dlvr_street", "s.dlvr_street", "dlvr_street")
                          + amended("dlvr_bldg", "s.dlvr_bldg", "dlvr_bldg")
                          + amended("dlvr_street3", "s.dlvr_street3", "dlvr_street3")
                          + amended("dlvr_town", "s.dlvr_town", "dlvr_town")
                          + amended("dlvr_state", "s.dlvr_state", "dlvr_state")
                          + amended("dlvr_country", "s.dlvr_country", "dlvr_country")
                          + amended("dlvr_postcode", "s.dlvr_postcode", "dlvr_postcode")
                          + amended("dlvr_phone", "s.dlvr_phone", "dlvr_phone");
    ResultTable table = ctx.query(
        "SELECT d.delivery_order AS delivery, d.status AS Status, d.sales_order, d.customer AS Customer,"
        " u.customer_name, COALESCE(t.load_date, " + ctx.dateOf("s.date_despatched") + ") AS despatch_date,"
        " d.delivery_date, COALESCE(c.service_nonbillable, s.service_nonbillable, 'N')"
        " AS service_nonbillable, c.delivered_at AS delivered_date, COALESCE(c.invoice_no, d.invoice_no) AS invoice_no,"
        " c.invoice_date, d.load_ref AS load_summary" + shipment +
        " FROM delivery_order d LEFT JOIN customer u ON u.client = d.client AND u.customer = d.customer"
        " LEFT JOIN sales_order s ON s.client = d.client AND s.sales_order = d.sales_order"
        " LEFT JOIN load_reference t ON t.load_ref = d.load_ref"
        " LEFT JOIN delivery_confirmation c ON c.client = d.client AND c.order_kind = 'DO'"
        " AND c.order_no = d.delivery_order"
        " WHERE d.client = ?1 AND (CASE WHEN ?3 IS NULL THEN CASE WHEN d.sales_order = ?2 THEN 1 ELSE 0 END"
        " WHEN d.delivery_order = ?3 THEN 1 ELSE 0 END) = 1 ORDER BY d.delivery_order",
        {key(args, 0), key(args, 1), keyOrNull(args, 2)},
        {{QStringLiteral("despatch_date"), ValueKind::Date}, {QStringLiteral("delivered_date"), ValueKind::Date}});
    // The delivered time is the time of day of the delivered moment, as "HH:mm".
    const int at = int(table.columns.indexOf(QStringLiteral("delivered_date")));
    table.columns << QStringLiteral("delivered_time");
    for (QVariantList& row : table.rows) {
        const QVariant delivered = row.value(at);
        row << (delivered.isNull() ? QVariant() : QVariant(delivered.toDateTime().time().toString(u"HH:mm")));
    }
    ctx.answer(table);
}

// delivery_detail_get (client, NULL, NULL, delivery order): its lines.
void delivery_detail_get(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT dl.line_no AS Line, dl.item_no AS Item, p.description AS Description, dl.qty AS Qty,"
        " dl.unit_price AS Price FROM delivery_order_line dl"
        " LEFT JOIN product p ON p.client = dl.client AND p.item = dl.item_no"
        " WHERE dl.client = ?1 AND dl.delivery_order = ?2 ORDER BY dl.line_no",
        {key(args, 0), key(args, 3)});
}

// tms_transport_detail_get: the transport order's lines. (client, order, NULL, layout)
// lists them: the order screen's layout "TRANSPORTORDER" with billing group, prices,
// amount and GST, any other layout (the confirmation's) the short list; (client, order,
// line) reads one line with the columns the order screen's line editor takes.
void tms_transport_detail_get(Context& ctx, const Args& args)
{
    const QVariantList keys{key(args, 0), key(args, 1)};
    if (!args.isNull(2) && !key(args, 2).isEmpty()) {
        ctx.answerQuery("SELECT line_no AS Line, billing_group, bill_code, bill_description, uom AS UOM,"
                        " qty AS Qty, unit_price, gst_rate, depth AS Depth, width AS Width, height AS Height,"
                        " weight, container_no AS Container_No, container_type, vehicle_no AS Vehicle_no,"
                        " line_status FROM tms_transport_detail WHERE client = ?1 AND order_no = ?2"
                        " AND line_no = ?3",
                        {key(args, 0), key(args, 1), args.number(2)});
        return;
    }
    // The fleet job board's detail lines: what goes on the truck.
    if (isWord(args, 3, "FLEETJOB2")) {
        ctx.answerQuery("SELECT line_no AS Line, bill_code AS \"Bill Code\", bill_description AS Description,"
                        " qty AS Qty, uom AS UOM, container_no AS Container, weight AS Weight,"
                        " COALESCE(height, 0) * COALESCE(depth, 0) * COALESCE(width, 0) / 1000000000.0 AS Volume,"
                        " line_status AS Status FROM tms_transport_detail WHERE client = ?1 AND order_no = ?2"
                        " ORDER BY line_no",
                        keys);
        return;
    }
    if (isWord(args, 3, "TRANSPORTORDER")) {
        ctx.answerQuery("SELECT line_no AS Line, billing_group AS \"Billing Group\", bill_code AS \"Bill Code\","
                        " bill_description AS Description, uom AS UOM, qty AS Qty, unit_price AS \"Unit Price\","
                        " COALESCE(qty, 0) * COALESCE(unit_price, 0) AS Amount,"
                        " COALESCE(qty, 0) * COALESCE(unit_price, 0) * COALESCE(gst_rate, 0) / 100.0 AS GST,"
                        " container_no AS Container, line_status AS Status FROM tms_transport_detail"
                        " WHERE client = ?1 AND order_no = ?2 ORDER BY line_no",
                        keys);
        return;
    }
    ctx.answerQuery("SELECT line_no AS Line, bill_code AS \"Bill Code\", bill_description AS Description,"
                    " uom AS UOM, qty AS Qty, container_no AS Container, vehicle_no AS Vehicle,"
                    " line_status AS Status FROM tms_transport_detail WHERE client = ?1 AND order_no = ?2"
                    " ORDER BY line_no",
                    keys);
}

// The delivered moment of a date and an "HH:mm" time; refused by name when either is
// no date or time.
QVariant deliveredAt(Context& ctx, const Args& args, int dateAt, int timeAt)
{
    const QVariant date = dateOrNull(ctx, args, dateAt, QStringLiteral("The delivered date"));
    if (date.isNull())
        ctx.raise(QStringLiteral("Please give the delivered date."));
    QTime time(0, 1);
    if (!key(args, timeAt).isEmpty()) {
        time = QTime::fromString(key(args, timeAt), QStringLiteral("HH:mm"));
        if (!time.isValid())
            ctx.raise(QStringLiteral("The delivered time %1 is not a time of day (HH:mm).").arg(key(args, timeAt)));
    }
    return QDateTime(date.toDate(), time);
}

void recordConfirmation(Context& ctx, const QString& client, const char* kind, const QString& order,
                        const QVariant& deliveredAt, const Columns& more, const QString& maker)
{
    Columns values{{"client", client}, {"order_kind", QString::fromLatin1(kind)}, {"order_no", order},
                   {"delivered_at", deliveredAt}};
    values += more;
    values.append({"maker", maker});
    values.append({"last_update", ctx.now()});
    ctx.upsert(QStringLiteral("delivery_confirmation"), {"client", "order_kind", "order_no"}, values);
}

// update_delivery_confirmation (user, 'Y', client, sales order, delivery order, despatch
// date, delivered date, delivered time, invoice, invoice date, recipient, recipient ID,
// remark, service non-billable): the proof of delivery of a delivery order; the order is
// "DELIVERED", and its sales order "CLOSED" once every delivery order of it is.
void update_delivery_confirmation(Context& ctx, const Args& args)
{
    const QString maker = makerOf(ctx, args, 0);
    const QString client = key(args, 2);
    const QString order = key(args, 3);
    const QString delivery = key(args, 4);
    if (!lockDeliveryOrder(ctx, client, delivery, order))
        return;
    QVariant at;
    QVariant invoiceDate;
    try {
        at = deliveredAt(ctx, args, 6, 7);
        invoiceDate = dateOrNull(ctx, args, 9, QStringLiteral("The invoice date"));
    } catch (const ProcedureError& e) {
        ctx.answerStatus(-1, e.message());
        return;
    }
    recordConfirmation(ctx, client, "DO", delivery, at,
                       {{"invoice_no", keyOrNull(args, 8)}, {"invoice_date", invoiceDate},
                        {"recipient", keyOrNull(args, 10)}, {"recipient_id", keyOrNull(args, 11)},
                        {"remark", keyOrNull(args, 12)},
                        {"service_nonbillable", args.flag(13) ? QStringLiteral("Y") : QStringLiteral("N")}},
                       maker);
    const QDateTime now = ctx.now();
    ctx.exec("UPDATE delivery_order SET status = 'DELIVERED', maker = ?3, last_update = ?4 WHERE client = ?1"
             " AND delivery_order = ?2",
             {client, delivery, maker, now});
    const QString salesOrder = ctx.scalar("SELECT sales_order FROM delivery_order WHERE client = ?1"
                                          " AND delivery_order = ?2",
                                          {client, delivery})
                                   .toString();
    ctx.exec("UPDATE sales_order SET status = 'CLOSED', date_closed = ?3, maker = ?4, last_update = ?3"
             " WHERE client = ?1 AND sales_order = ?2 AND status = 'DESPATCHED' AND NOT EXISTS"
             " (SELECT 1 FROM delivery_order d WHERE d.client = ?1 AND d.sales_order = ?2 AND d.status <> 'DELIVERED')",
             {client, salesOrder, now, maker});
    ctx.answerStatus(0, QStringLiteral("Delivery order %1 confirmed delivered.").arg(delivery));
}

// tms_transport_delivery_confirm (client, order, delivered date, time, invoice, invoice
// date, recipient, recipient ID, remark, user): the proof of delivery of a transport
// order, which becomes "DELIVERED".
void tms_transport_delivery_confirm(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QString maker = makerOf(ctx, args, 9);
    const QVariant status = ctx.scalar("SELECT order_status FROM tms_transport_order WHERE client = ?1"
                                       " AND order_no = ?2" + ctx.forUpdate(),
                                       {client, order});
    if (status.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Transport order %1 of %2 does not exist.").arg(order, client));
        return;
    }
    const QString was = status.toString().toUpper();
    if (was == u"DATA ENTRY" || was == u"CANCELLED" || was == u"DELETED") {
        ctx.answerStatus(-1, QStringLiteral("Transport order %1 is %2: it cannot be confirmed delivered.")
                                 .arg(order, status.toString()));
        return;
    }
    QVariant at;
    QVariant invoiceDate;
    try {
        at = deliveredAt(ctx, args, 2, 3);
        invoiceDate = dateOrNull(ctx, args, 5, QStringLiteral("The invoice date"));
    } catch (const ProcedureError& e) {
        ctx.answerStatus(-1, e.message());
        return;
    }
    recordConfirmation(ctx, client, "TO", order, at,
                       {{"invoice_no", keyOrNull(args, 4)}, {"invoice_date", invoiceDate},
                        {"recipient", keyOrNull(args, 6)}, {"recipient_id", keyOrNull(args, 7)},
                        {"remark", keyOrNull(args, 8)}},
                       maker);
    ctx.exec("UPDATE tms_transport_order SET order_status = 'DELIVERED' WHERE client = ?1 AND order_no = ?2",
             {client, order});
    ctx.answerStatus(0, QStringLiteral("Transport order %1 confirmed delivered.").arg(order));
}

void demoDespatch(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    addParameters(ctx, QStringLiteral("DELIVERY_SO_STATUS"),
                  {{"DO PRINT", "Out for delivery, not confirmed", ""}, {"DESPATCHED", "Despatched", ""},
                   {"DELIVERED", "Delivered", ""}, {"WAITING", "Generated, not printed", ""}});
    addParameters(ctx, QStringLiteral("PALLET_TYPE"), {{"CHEP", "CHEP pallet", ""}, {"LOSCAM", "Loscam pallet", ""}});
    addGridLayout(ctx, QStringLiteral("DELIVERYCFMHEADER"),
                  {{"Order", 14, "L"}, {"Sales Order / Status", 18, "L"}, {"Customer", 15, "L"}, {"Name", 20, "L"},
                   {"Status", 11, "L"}, {"Date", 12, "C"}, {"Load Ref", 12, "L"}});
    addGridLayout(ctx, QStringLiteral("DELIVERYCFMSODETAIL"),
                  {{"Line", 4, "R"}, {"Item", 10, "L"}, {"Description", 20, "L"}, {"UOM", 5, "C"}, {"Qty", 8, "R"},
                   {"Input UOM", 9, "C"}, {"Input Qty", 9, "R"}, {"Grade", 6, "C"}, {"Status", 10, "L"},
                   {"Allocated", 9, "R"}, {"Picked", 8, "R"}});
    addGridLayout(ctx, QStringLiteral("DELIVERYCFMDODETAIL"),
                  {{"Line", 4, "R"}, {"Item", 10, "L"}, {"Description", 20, "L"}, {"Qty", 8, "R"}, {"Price", 8, "R"}});
    addGridLayout(ctx, QStringLiteral("DELIVERYCFMTODETAIL"),
                  {{"Line", 4, "R"}, {"Bill Code", 9, "L"}, {"Description", 18, "L"}, {"UOM", 5, "C"}, {"Qty", 7, "R"},
                   {"Container", 10, "L"}, {"Vehicle", 9, "L"}, {"Status", 8, "L"}});
    addParameters(ctx, QStringLiteral("SO_SELECT"),
                  {{"CUSTOMER", "By customer", ""}, {"ROUTE", "By route", ""}, {"DESPATCH", "By despatch", ""}});
    addGridLayout(ctx, QStringLiteral("DELIVERYSO"),
                  {{"Sel", 3, "C"}, {"Client", 7, "L"}, {"Sales Order", 13, "L"}, {"Customer", 9, "L"},
                   {"Customer Name", 18, "L"}, {"Delivery Date", 13, "C"}, {"Route", 7, "L"}, {"Permit Req", 10, "C"},
                   {"Permit No", 10, "L"}, {"Customer Ref", 13, "L"}, {"Carrier", 8, "L"}, {"Load Ref", 10, "L"}});
    addGridLayout(ctx, QStringLiteral("DELIVERYPLT"),
                  {{"Sel", 3, "C"}, {"Sales Order", 12, "L"}, {"Item", 9, "L"}, {"Line", 4, "R"}, {"Pallet", 12, "L"},
                   {"Customer", 9, "L"}, {"Description", 22, "L"}, {"Qty Picked", 8, "R"}, {"UOM", 5, "C"},
                   {"Location", 8, "L"}, {"Lot", 8, "L"}, {"Load Ref", 10, "L"}, {"Warehouse", 10, "L"}});
    addGridLayout(ctx, QStringLiteral("DELIVERYPICKED"),
                  {{"Status", 8, "L"}, {"Customer", 9, "L"}, {"Description", 22, "L"}, {"Sales Order", 12, "L"},
                   {"Pallet", 12, "L"}, {"Item", 9, "L"}, {"UOM", 5, "C"}, {"Qty Picked", 10, "R"},
                   {"Location", 8, "L"}, {"Lot", 8, "L"}, {"Grade", 5, "C"}, {"Expiry", 9, "C"}, {"Batch", 8, "L"},
                   {"Line", 4, "R"}, {"Ordered", 7, "R"}, {"Key", 4, "R"}});
    addGridLayout(ctx, QStringLiteral("DELIVERYDOSO"),
                  {{"Client", 7, "L"}, {"Customer", 9, "L"}, {"Delivery Order", 13, "L"}, {"Sales Order", 12, "L"},
                   {"Invoice", 12, "L"}});
    // Two orders of DEMO picked on pallets of their own, as the task screen leaves them,
    // waiting for their trip: the despatch screen's starting point.
    addRowsIfMissing(ctx, QStringLiteral("sales_order"), {"client", "sales_order"},
                     {"client", "sales_order", "customer", "customer_name", "status", "order_type", "warehouse",
                      "currency", "order_date", "delivery_date", "route", "maker", "last_update"},
                     {{"DEMO", "SO00000201", "CUST01", "Kedai Runcit Maju", "PICKED", "NORMAL", "WH01", "MYR",
                       now.date(), now.date(), "NORTH", "SYSTEM", now},
                      {"DEMO", "SO00000202", "CUST01", "Kedai Runcit Maju", "PICKED", "NORMAL", "WH01", "MYR",
                       now.date(), now.date(), "NORTH", "SYSTEM", now}});
    addRowsIfMissing(ctx, QStringLiteral("sales_order_line"), {"client", "sales_order", "line_no"},
                     {"client", "sales_order", "line_no", "item_no", "input_uom", "input_qty", "grade", "line_status",
                      "qty_base", "qty_allocated", "qty_picked", "unit_price", "pallet", "maker", "created_at",
                      "last_update"},
                     {{"DEMO", "SO00000201", 1, "ITEM003", "EA", 12, "A", "PICKED", 12, 12, 12, 28.00, "P2010000010",
                       "SYSTEM", now, now},
                      {"DEMO", "SO00000201", 2, "ITEM004", "EA", 6, "A", "PICKED", 6, 6, 6, 6.20, "P2010000020",
                       "SYSTEM", now, now},
                      {"DEMO", "SO00000202", 1, "ITEM003", "EA", 4, "A", "PICKED", 4, 4, 4, 28.00, "P2020000010",
                       "SYSTEM", now, now}});
    // The second order goes to the customer's branch, an address with its own contact and
    // phone; the first to the customer's own address.
    addRowsIfMissing(ctx, QStringLiteral("customer_delivery"), {"client", "customer", "delivery"},
                     {"client", "customer", "delivery", "name", "address1", "address2", "city", "state", "postcode",
                      "country", "contact", "phone", "route_id", "drop_seq", "changed_by", "changed_at"},
                     {{"DEMO", "CUST01", "SHAHALAM", "Kedai Runcit Maju Shah Alam", "18 Jalan Plumbum 7/102",
                       "Seksyen 7", "Shah Alam", "SGR", "40000", "MY", "Farid", "+60 3 5511 2233", "NORTH", 3,
                       "SYSTEM", now}});
    ctx.exec("UPDATE sales_order SET dlvr_code = 'SHAHALAM', dlvr_to = 'Kedai Runcit Maju Shah Alam',"
             " dlvr_street = '18 Jalan Plumbum 7/102', dlvr_bldg = 'Seksyen 7', dlvr_town = 'Shah Alam',"
             " dlvr_state = 'SGR', dlvr_postcode = '40000', dlvr_country = 'MY', contact = 'Farid',"
             " telephone = '+60 3 5511 2233' WHERE client = 'DEMO' AND sales_order = 'SO00000202'"
             " AND dlvr_code IS NULL");
    struct Report {
        const char* name;
        const char* file;
        const char* description;
    };
    const Report reports[] = {
        {"REPORT_TEMPLATE_PACKING2", "PackingList.rpt", "The picked lines of a sales order by pallet."},
    };
    for (const Report& r : reports)
        addRowsIfMissing(ctx, QStringLiteral("system_report"), {QStringLiteral("report_name")},
                         {"report_name", "report_type", "report_group", "template_name", "report_description",
                          "dest_printer", "changed_by", "changed_at"},
                         {{r.name, "SYSTEM REPORTS", "SALES", r.file, r.description, "SYSTEM", "SYSTEM", now}});
}

} // namespace

bool lockDeliveryOrder(Context& ctx, const QString& client, const QString& delivery, const QString& salesOrder)
{
    const QVariant order = ctx.scalar("SELECT sales_order FROM delivery_order WHERE client = ?1 AND delivery_order = ?2"
                                      + ctx.forUpdate(),
                                      {client, delivery});
    if (!order.isValid() || order.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Delivery order %1 of %2 does not exist.").arg(delivery, client));
        return false;
    }
    if (!salesOrder.isEmpty() && order.toString().compare(salesOrder, Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("Delivery order %1 belongs to sales order %2, not %3.")
                                 .arg(delivery, order.toString(), salesOrder));
        return false;
    }
    return true;
}

QList<stocklines::StockLine> orderPickedStock(Context& ctx, const QString& client, const QString& order,
                                              const QString& item, const QString& pallet)
{
    return stocklines::linesOf(
        ctx,
        "SELECT stock_id FROM stock WHERE client = ?1 AND item = ?2 AND stock_status = 'PICKED'"
        " AND (sales_order = ?3 OR (sales_order IS NULL AND pallet = ?4))"
        " ORDER BY CASE WHEN pallet = ?4 THEN 0 ELSE 1 END, CASE WHEN sales_order IS NULL THEN 1 ELSE 0 END, stock_id",
        {client, item, order, pallet});
}

void despatchDeliveryOrder(Context& ctx, const QString& client, const QString& delivery, const QString& maker)
{
    using namespace stocklines;
    const ResultTable header = ctx.query("SELECT sales_order FROM delivery_order WHERE client = ?1 AND delivery_order = ?2"
                                             + ctx.forUpdate(),
                                         {client, delivery});
    if (header.rows.isEmpty())
        return;
    const QString order = header.rows.first().value(0).toString();
    if (isTransferOrder(ctx, client, order)) {
        despatchTransfer(ctx, client, order, maker);
        return;
    }
    const ResultTable lines = ctx.query(
        "SELECT dl.line_no, dl.item_no, dl.qty, l.pallet FROM delivery_order_line dl"
        " LEFT JOIN sales_order_line l ON l.client = dl.client AND l.sales_order = ?3 AND l.line_no = dl.line_no"
        " WHERE dl.client = ?1 AND dl.delivery_order = ?2 ORDER BY dl.line_no",
        {client, delivery, order});
    const Movement m{QStringLiteral("DESPATCH"), QStringLiteral("DO"), delivery, maker, QString(),
                     QStringLiteral("Sales order %1").arg(order)};
    int seq = 0;
    for (const QVariantList& l : lines.rows) {
        // The order's own picked stock, the line's pallet first; stock picked before picks
        // named their order is found by the line's pallet.
        const double left = takeInBaseUnits(
            ctx, orderPickedStock(ctx, client, order, l.value(1).toString(), l.value(3).toString()),
            l.value(2).toDouble(), [&](const StockLine& line, double qty) { stockOut(ctx, m, ++seq, line, qty); });
        if (left > 1e-6)
            ctx.raise(QStringLiteral("Delivery order %1: %2 more of %3 (line %4 of sales order %5) are not picked in stock;"
                                     " it cannot be despatched.")
                          .arg(delivery)
                          .arg(left)
                          .arg(l.value(1).toString())
                          .arg(l.value(0).toLongLong())
                          .arg(order));
        ctx.exec("UPDATE sales_order_line SET line_status = 'DESPATCHED', last_update = ?4 WHERE client = ?1"
                 " AND sales_order = ?2 AND line_no = ?3 AND line_status IN ('PICKING', 'PICKED')",
                 {client, order, l.value(0), ctx.now()});
    }
}

void despatchLoad(Context& ctx, const QString& loadRef, const QByteArray& which, const QString& maker)
{
    const ResultTable deliveries = ctx.query("SELECT client, delivery_order FROM delivery_order WHERE load_ref = ?1 AND "
                                                 + which + " ORDER BY client, delivery_order" + ctx.forUpdate(),
                                             {loadRef});
    for (const QVariantList& d : deliveries.rows)
        despatchDeliveryOrder(ctx, d.value(0).toString(), d.value(1).toString(), maker);
    ctx.exec("UPDATE delivery_order SET status = 'DESPATCHED', maker = ?2, last_update = ?3 WHERE load_ref = ?1 AND " + which,
             {loadRef, maker, ctx.now()});
    markOrdersDespatched(ctx, loadRef, maker);
}

// Despatch is one area of its own; `update_load_summary` and `generate_do` stay with the
// sales orders whose loads they make, `delivery_load_summary_get` with the shared
// delivery-order table.
void registerDespatch()
{
    registerProcedure(QStringLiteral("so_pending_delivery_get"), so_pending_delivery_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("delivery_os_so_filter_value_get"), delivery_os_so_filter_value_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("despatch_sodetail_get"), despatch_sodetail_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("despatch_so_get"), despatch_so_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("clear_incompleted_despatch"), clear_incompleted_despatch, Access::Write, signedOn());
    registerProcedure(QStringLiteral("work_in_progress_check"), work_in_progress_check, Access::Read, signedOn());
    registerProcedure(QStringLiteral("despatch_serial_check"), despatch_serial_check, Access::Read, signedOn());
    registerProcedure(QStringLiteral("upd_despatch_delivery"), upd_despatch_delivery, Access::Write, actor(1));
    registerProcedure(QStringLiteral("rpt_packing_list"), rpt_packing_list, Access::Read, signedOn());
    registerProcedure(QStringLiteral("orderlist_get"), orderlist_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_do2"), get_do2, Access::Read, signedOn());
    registerProcedure(QStringLiteral("delivery_detail_get"), delivery_detail_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("tms_transport_detail_get"), tms_transport_detail_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("update_delivery_confirmation"), update_delivery_confirmation, Access::Write, actor(1));
    registerProcedure(QStringLiteral("tms_transport_delivery_confirm"), tms_transport_delivery_confirm, Access::Write, actor(10));
    registerInitStep(QStringLiteral("despatch"), demoDespatch);
}

} // namespace server::procedures
