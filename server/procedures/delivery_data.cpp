// Procedures of a despatched order's delivery data and of the picked goods before
// despatch: the delivery orders of a sales order with their serial numbers and the
// amendment of their shipment data and address; repacking picked lines onto another
// pallet and cancelling picks by line, pallet or order; the PDF copies recorded on the
// order; delivery planning by date with the trips it needs. With their demo rows.
//
// What is decided here:
// - a delivery order shows its sales order's shipment data and address until it is
//   amended; from then on its own (`delivery_order.data_amended`), emptied values too;
// - pallets reach the server as shown plus the one-character suffix; sales-order lines
//   keep the pallet as shown, so the last character is cut before storing or matching;
// - an unpicked quantity goes back into stock on its pallet at the location it was
//   picked from, and the line returns to "WAITING" with nothing allocated; an order left
//   without picked goods returns to "WAITING" too;
// - picked goods can be repacked or unpicked only while their order is "PICKED" and not
//   yet on a delivery order;
// - the trips a date needs are its orders' weight over the mean weight capacity of the
//   warehouse's active trucks; one trip per order where the goods have no weight or no
//   truck has a capacity.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/DeliveryOrders.h"
#include "server/procedures/StockLines.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

#include <cmath>

namespace server::procedures {

namespace {

using platform::ResultTable;

// ---- the delivery orders of a sales order -------------------------------------------------

// delivery_order_number_get (client, sales order): the order's delivery orders, the
// delivery order number last (the pop-up takes the last column of the chosen row).
void delivery_order_number_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT status AS Status, delivery_date AS \"Delivery Date\", load_ref AS \"Load Ref\","
                    " invoice_no AS \"Invoice\", delivery_order AS \"Delivery Order\""
                    " FROM delivery_order WHERE client = ?1 AND sales_order = ?2 ORDER BY delivery_order",
                    {key(args, 0), key(args, 1)});
}

// product_serial_sales_order_get (client, sales order): the serial numbers despatched or
// picked for the order: item and serial first, the delivery order last.
void product_serial_sales_order_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT item_no AS Item, serial_no AS \"Serial No\", " + shownPalletColumn("pallet", "Pallet")
                        + ", delivery_date AS \"Delivery Date\", COALESCE(delivery_order, '') AS \"Delivery Order\""
                    " FROM product_serial WHERE client = ?1 AND sales_order = ?2 ORDER BY item_no, serial_no",
                    {key(args, 0), key(args, 1)});
}

// The amendable columns of a delivery order, in the order delivery_data_update sends
// them from its sixth argument on.
constexpr const char* kAmendable[] = {"shipment_no", "ship_mode",  "vessel",       "carrier",     "awb_no",
                                      "bl_no",       "container",  "vehicle",      "driver",      "recipient",
                                      "recipient_id", "remark",    "dlvr_code",    "dlvr_to",     "dlvr_street",
                                      "dlvr_bldg",   "dlvr_street3", "dlvr_town",  "dlvr_state",  "dlvr_country",
                                      "dlvr_postcode", "dlvr_phone"};

// delivery_data_update (user, client, customer, sales order, delivery order, shipment,
// ship mode, vessel, carrier, air waybill, bill of lading, container, vehicle, driver,
// recipient, recipient ID, remark, delivery code, deliver to, street, building, street 3,
// town, state, country, post code, phone): stores the values as sent (a NULL empties).
void delivery_data_update(Context& ctx, const Args& args)
{
    const QString maker = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString order = key(args, 3);
    const QString delivery = key(args, 4);
    if (delivery.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please choose a delivery order."));
        return;
    }
    if (!lockDeliveryOrder(ctx, client, delivery, order))
        return;
    Columns values{{"client", client}, {"delivery_order", delivery}, {"data_amended", 1}};
    for (int i = 0; i < int(std::size(kAmendable)); ++i) {
        const QString text = args.text(5 + i).trimmed();
        values.append({kAmendable[i], text.isEmpty() ? QVariant() : QVariant(text)});
    }
    values.append({"maker", maker});
    values.append({"last_update", ctx.now()});
    ctx.upsert(QStringLiteral("delivery_order"), {"client", "delivery_order"}, values);
    ctx.answerStatus(0, QStringLiteral("Delivery data of %1 updated.").arg(delivery));
}

// ---- repacking and cancelling picks ---------------------------------------------------------

// Why the order's picks cannot change, or empty when they can.
QString picksLocked(Context& ctx, const QString& client, const QString& order)
{
    const QVariant status = ctx.scalar("SELECT status FROM sales_order WHERE client = ?1 AND sales_order = ?2"
                                       + ctx.forUpdate(),
                                       {client, order});
    if (status.isNull())
        return QStringLiteral("Sales order %1 of %2 does not exist.").arg(order, client);
    if (status.toString().compare(QLatin1String("PICKED"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Sales order %1 is %2: only picked goods can be changed.").arg(order, status.toString());
    if (anyRow(ctx, "SELECT 1 FROM delivery_order WHERE client = ?1 AND sales_order = ?2", {client, order}))
        return QStringLiteral("Sales order %1 already has its delivery order.").arg(order);
    return QString();
}

constexpr const char* kPickedLine =
    "SELECT l.line_no, l.item_no, l.qty_picked, l.pallet, l.location_picked, l.grade, l.lot_no, l.batch_no,"
    " l.expiry_date, l.input_uom, s.warehouse FROM sales_order_line l JOIN sales_order s ON s.client = l.client"
    " AND s.sales_order = l.sales_order WHERE l.client = ?1 AND l.sales_order = ?2 AND l.qty_picked > 0";

// Puts the picked quantity of each line back into stock (the order's picked goods become
// available again, at the location they were picked from when the line knows it) and
// returns the line to waiting.
int unpick(Context& ctx, const QString& client, const QString& order, const ResultTable& lines)
{
    using namespace stocklines;
    const Movement m{QStringLiteral("UNPICK"), QStringLiteral("P"), order, ctx.actingUser(), QString(),
                     QStringLiteral("Pick cancelled")};
    int seq = 0;
    for (const QVariantList& l : lines.rows) {
        takeInBaseUnits(ctx, orderPickedStock(ctx, client, order, l.value(1).toString(), l.value(3).toString()),
                        l.value(2).toDouble(), [&](const StockLine& goods, double qty) {
                            StockLine to = goods;
                            if (!l.value(4).toString().isEmpty())
                                to.location = l.value(4).toString();
                            to.pallet = palletForMove(ctx, goods, qty, to.warehouse, to.location, goods.pallet);
                            to.values.insert(QStringLiteral("stock_status"), QStringLiteral("AVAILABLE"));
                            to.values.insert(QStringLiteral("sales_order"), QVariant());
                            moveStock(ctx, m, ++seq, goods, to, qty);
                        });
        ctx.exec("UPDATE sales_order_line SET qty_picked = 0, qty_allocated = 0, pallet = NULL,"
                 " location_picked = NULL, despatch_load = NULL, line_status = 'WAITING', last_update = ?4"
                 " WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3",
                 {client, order, l.value(0), ctx.now()});
    }
    ctx.exec("UPDATE sales_order SET status = 'WAITING', last_update = ?3 WHERE client = ?1 AND sales_order = ?2"
             " AND NOT EXISTS (SELECT 1 FROM sales_order_line l WHERE l.client = ?1 AND l.sales_order = ?2"
             " AND l.qty_picked > 0)",
             {client, order, ctx.now()});
    return int(lines.rows.size());
}

void answerUnpicked(Context& ctx, int count, const QString& what)
{
    if (count == 0)
        ctx.answerStatus(-1, QStringLiteral("No picked goods found for %1.").arg(what));
    else
        ctx.answerStatus(0, QStringLiteral("%1 picked line(s) of %2 cancelled.").arg(count).arg(what));
}

// update_despatch_repack (client, sales order, picked line, destination pallet with
// suffix, quantity, user, height, depth, width, weight): moves the quantity of the line
// onto the destination pallet; part of a line becomes a line of its own.
void update_despatch_repack(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QString maker = makerOf(ctx, args, 5);
    // Sent with its suffix: the stored form, kept as it is.
    const QString dest = key(args, 3) == kPalletSuffix ? QString() : key(args, 3);
    if (const QString why = picksLocked(ctx, client, order); !why.isEmpty()) {
        ctx.answerStatus(-1, why);
        return;
    }
    const double qty = args.number(4);
    const QVariantList line = ctx.query(QByteArray(kPickedLine) + " AND l.line_no = ?3" + ctx.forUpdate(),
                                        {client, order, qint64(std::llround(args.number(2)))})
                                  .rows.value(0);
    if (line.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 has no picked line %2.").arg(order, key(args, 2)));
        return;
    }
    const double picked = line.value(2).toDouble();
    if (dest.isEmpty() || qty <= 0 || qty > picked) {
        ctx.answerStatus(-1, dest.isEmpty() ? QStringLiteral("Please give the destination pallet.")
                                            : QStringLiteral("The quantity to repack must be above 0 and at most %1.")
                                                  .arg(picked));
        return;
    }
    if (dest.compare(line.value(3).toString(), Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Source and destination pallet cannot be the same."));
        return;
    }
    const QDateTime now = ctx.now();
    // The goods go onto the destination pallet, where it stands when it is in stock.
    {
        using namespace stocklines;
        const Movement m{QStringLiteral("REPACK"), QStringLiteral("P"), order, maker, QString(),
                         QStringLiteral("Repacked onto %1").arg(shownPallet(dest))};
        int seq = 0;
        takeInBaseUnits(ctx, orderPickedStock(ctx, client, order, line.value(1).toString(), line.value(3).toString()),
                        qty, [&](const StockLine& goods, double part) {
                            StockLine to = goods;
                            to.pallet = dest;
                            const QVariant at = ctx.scalar(
                                "SELECT location FROM stock WHERE warehouse = ?1 AND pallet = ?2 LIMIT 1",
                                {goods.warehouse, dest});
                            if (!at.isNull())
                                to.location = at.toString();
                            moveStock(ctx, m, ++seq, goods, to, part);
                        });
    }
    if (qty == picked) {
        ctx.exec("UPDATE sales_order_line SET pallet = ?4, maker = ?5, last_update = ?6 WHERE client = ?1"
                 " AND sales_order = ?2 AND line_no = ?3",
                 {client, order, line.value(0), dest, maker, now});
    } else {
        const qint64 next = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM sales_order_line"
                                       " WHERE client = ?1 AND sales_order = ?2",
                                       {client, order})
                                .toLongLong();
        // The new line is a copy of the picked one carrying the moved quantity.
        ctx.exec("INSERT INTO sales_order_line (client, sales_order, line_no, item_no, input_uom, input_qty, grade,"
                 " line_status, qty_base, qty_allocated, qty_picked, unit_price, pallet, location_picked, lot_no,"
                 " batch_no, expiry_date, despatch_load, maker, created_at, last_update)"
                 " SELECT client, sales_order, ?4, item_no, input_uom, ?5, grade, line_status, ?5, ?5, ?5, unit_price,"
                 " ?6, location_picked, lot_no, batch_no, expiry_date, despatch_load, ?7, ?8, ?8"
                 " FROM sales_order_line WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3",
                 {client, order, line.value(0), next, qty, dest, maker, now});
        ctx.exec("UPDATE sales_order_line SET input_qty = input_qty - ?4, qty_base = qty_base - ?4,"
                 " qty_allocated = qty_allocated - ?4, qty_picked = qty_picked - ?4, maker = ?5, last_update = ?6"
                 " WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3",
                 {client, order, line.value(0), qty, maker, now});
    }
    const QVariant height = args.number(6), depth = args.number(7), width = args.number(8), weight = args.number(9);
    if (height.toDouble() > 0 || depth.toDouble() > 0 || width.toDouble() > 0 || weight.toDouble() > 0)
        ctx.upsert(QStringLiteral("despatch_pallet"), {"client", "sales_order", "pallet"},
                   {{"client", client}, {"sales_order", order}, {"pallet", dest}, {"height", height},
                    {"depth", depth}, {"width", width}, {"weight", weight}, {"maker", maker}, {"last_update", now}});
    ctx.answerStatus(0, QStringLiteral("%1 of %2 repacked onto pallet %3.")
                            .arg(qty)
                            .arg(line.value(1).toString(), shownPallet(dest)));
}

// cancel_despatch_soline (client, sales order, pallet with suffix, user): unpicks every
// line of the order on the pallet.
void cancel_despatch_soline(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    makerOf(ctx, args, 3);
    if (const QString why = picksLocked(ctx, client, order); !why.isEmpty()) {
        ctx.answerStatus(-1, why);
        return;
    }
    const QString pallet = key(args, 2);
    const ResultTable lines =
        ctx.query(QByteArray(kPickedLine) + " AND COALESCE(l.pallet, '') = ?3 ORDER BY l.line_no" + ctx.forUpdate(),
                  {client, order, pallet});
    answerUnpicked(ctx, unpick(ctx, client, order, lines), QStringLiteral("pallet %1").arg(shownPallet(pallet)));
}

// cancel_despatch_picked_line (client, sales order of the line, line number, user):
// unpicks one line.
void cancel_despatch_picked_line(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    makerOf(ctx, args, 3);
    bool whole = false;
    const qint64 lineNo = key(args, 2).toLongLong(&whole);
    if (!whole) {
        ctx.answerStatus(-1, QStringLiteral("The picked line %1 is not a line number.").arg(key(args, 2)));
        return;
    }
    if (const QString why = picksLocked(ctx, client, order); !why.isEmpty()) {
        ctx.answerStatus(-1, why);
        return;
    }
    const ResultTable lines =
        ctx.query(QByteArray(kPickedLine) + " AND l.line_no = ?3" + ctx.forUpdate(), {client, order, lineNo});
    answerUnpicked(ctx, unpick(ctx, client, order, lines), QStringLiteral("line %1 of %2").arg(lineNo).arg(order));
}

// cancel_despatch_so (client, sales order, user): unpicks every picked line of the order.
void cancel_despatch_so(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    makerOf(ctx, args, 2);
    if (const QString why = picksLocked(ctx, client, order); !why.isEmpty()) {
        ctx.answerStatus(-1, why);
        return;
    }
    const ResultTable lines =
        ctx.query(QByteArray(kPickedLine) + " ORDER BY l.line_no" + ctx.forUpdate(), {client, order});
    answerUnpicked(ctx, unpick(ctx, client, order, lines), QStringLiteral("sales order %1").arg(order));
}

// ---- PDF copies ---------------------------------------------------------------------------

// sales_orders_ext_doc_attach_update (user, client, customer, sales order, list): the
// ";"-joined paths of the order's PDF copies.
void sales_orders_ext_doc_attach_update(Context& ctx, const Args& args)
{
    const QString maker = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString order = key(args, 3);
    if (!anyRow(ctx, "SELECT 1 FROM sales_order WHERE client = ?1 AND sales_order = ?2" + ctx.forUpdate(),
                {client, order})) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 of %2 does not exist.").arg(order, client));
        return;
    }
    ctx.exec("UPDATE sales_order SET ext_doc_attach = ?3, maker = ?4, last_update = ?5 WHERE client = ?1"
             " AND sales_order = ?2",
             {client, order, keyOrNull(args, 4), maker, ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Attachments of %1 recorded.").arg(order));
}

// ---- delivery planning ------------------------------------------------------------------------

// The open orders of a warehouse that still go out: neither despatched, closed nor
// cancelled; order `s`, ?1 the warehouse.
constexpr const char* kOpenOrder =
    "s.warehouse = ?1 AND s.delivery_date IS NOT NULL"
    " AND s.status NOT IN ('DESPATCHED', 'DELIVERED', 'CLOSED', 'CANCELLED', 'DELETED')";

// A date argument for binding; NULL for none.
QVariant dateArg(const Args& args, int i)
{
    const QDate date = args.date(i);
    return date.isValid() ? QVariant(date) : QVariant();
}

// delivery_transport_reqn_get (warehouse, from, to): per delivery date, the orders due,
// their lines, quantity, weight and volume, and the trips they need.
void delivery_transport_reqn_get(Context& ctx, const Args& args)
{
    const QString warehouse = key(args, 0);
    const double capacity = ctx.scalar("SELECT AVG(load_weight) FROM asset WHERE asset_type = 'TRUCK'"
                                       " AND status = 'ACTIVE' AND load_weight > 0 AND (location = ?1 OR location IS NULL)",
                                       {warehouse})
                                .toDouble();
    // Grouped per date (a join with the lines; the product for weight and volume).
    ResultTable table = ctx.query(
        QByteArray("SELECT s.delivery_date, COUNT(DISTINCT s.client || '~' || s.sales_order) AS order_count,"
                   " COUNT(l.line_no) AS line_count, COALESCE(SUM(l.qty_base), 0) AS total_qty,"
                   " COALESCE(SUM(l.qty_base * COALESCE(p.weight, 0)), 0) AS total_weight,"
                   " COALESCE(SUM(l.qty_base * COALESCE(p.volume, 0)), 0) AS total_volume"
                   " FROM sales_order s LEFT JOIN sales_order_line l ON l.client = s.client"
                   " AND l.sales_order = s.sales_order LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
                   " WHERE ") + kOpenOrder + QByteArray(
                   " AND (?2 IS NULL OR s.delivery_date >= ?2) AND (?3 IS NULL OR s.delivery_date <= ?3)"
                   " GROUP BY s.delivery_date ORDER BY s.delivery_date"),
        {warehouse, dateArg(args, 1), dateArg(args, 2)});
    table.columns << QStringLiteral("trip_count");
    for (QVariantList& row : table.rows) {
        const double weight = row.value(4).toDouble();
        // Goods without a weight (or no truck with a capacity): one trip per order.
        const double trips = capacity > 0 && weight > 0 ? weight / capacity : row.value(1).toDouble();
        row << std::round(trips * 100) / 100;
    }
    ctx.answer(table);
}

// warehouse_sales_order_get (warehouse, delivery date): the open orders due that day;
// client, order and customer first.
void warehouse_sales_order_get(Context& ctx, const Args& args)
{
    ctx.answerQuery(QByteArray("SELECT s.client AS Client, s.sales_order AS \"Sales Order\", s.customer AS Customer,"
                               " s.customer_name AS \"Customer Name\", s.status AS Status, s.route AS Route,"
                               " s.order_type AS \"Order Type\" FROM sales_order s WHERE ")
                        + kOpenOrder + " AND s.delivery_date = ?2 ORDER BY s.client, s.sales_order",
                    {key(args, 0), dateArg(args, 1)});
}

// A date sent as text: ISO, or the workstation's short date (day first).
QDate dateText(const QString& text)
{
    for (const char* format : {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "dd-MM-yyyy", "dd MMM yyyy"}) {
        const QDate date = QDate::fromString(text, QString::fromLatin1(format));
        if (date.isValid())
            return date.year() < 1930 ? date.addYears(100) : date;
    }
    return QDate();
}

// delivery_date_change_salesorder: the planning screen sends (user, client, order, the
// new date as short-date text); the document date tool (client, order, a date, user).
// The two shapes are told apart by where the date is: a date value in the third
// argument, or text that reads as a date in the fourth.
void delivery_date_change_salesorder(Context& ctx, const Args& args)
{
    QString client;
    QString order;
    QDate date;
    QString maker;
    const QVariant third = args.value(2);
    if (third.metaType().id() == QMetaType::QDate || third.metaType().id() == QMetaType::QDateTime) {
        client = key(args, 0);
        order = key(args, 1);
        date = third.toDate();
        maker = makerOf(ctx, args, 3);
    } else {
        maker = makerOf(ctx, args, 0);
        client = key(args, 1);
        order = key(args, 2);
        date = dateText(key(args, 3));
    }
    // Either shape names its user at another place, so the registration cannot say
    // which argument acts: the session's user is checked here.
    if (ctx.session() && maker.compare(ctx.session()->user, Qt::CaseInsensitive) != 0)
        ctx.raise(QStringLiteral("The call names user %1, not the signed-on user.").arg(maker));
    if (!date.isValid()) {
        ctx.answerStatus(-1, QStringLiteral("Please give the new delivery date."));
        return;
    }
    const QVariant status = ctx.scalar("SELECT status FROM sales_order WHERE client = ?1 AND sales_order = ?2"
                                       + ctx.forUpdate(),
                                       {client, order});
    if (status.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 of %2 does not exist.").arg(order, client));
        return;
    }
    const QString was = status.toString().toUpper();
    if (was == u"DESPATCHED" || was == u"DELIVERED" || was == u"CLOSED" || was == u"CANCELLED") {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is %2: its delivery date cannot change.")
                                 .arg(order, status.toString()));
        return;
    }
    ctx.exec("UPDATE sales_order SET delivery_date = ?3, maker = ?4, last_update = ?5 WHERE client = ?1"
             " AND sales_order = ?2",
             {client, order, date, maker, ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Delivery date of %1 changed to %2.").arg(order, date.toString(Qt::ISODate)));
}

// ---- demo ---------------------------------------------------------------------------------

void demoDeliveryData(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    const QDate today = now.date();
    addGridLayout(ctx, QStringLiteral("QUERYDELIVERY"),
                  {{"Status", 11, "L"}, {"Delivery Date", 12, "C"}, {"Load Ref", 11, "L"}, {"Invoice", 11, "L"},
                   {"Delivery Order", 13, "L"}});
    addGridLayout(ctx, QStringLiteral("QUERYDOSERIAL"),
                  {{"Item", 10, "L"}, {"Serial No", 14, "L"}, {"Pallet", 12, "L"}, {"Delivery Date", 12, "C"},
                   {"Delivery Order", 14, "L"}});
    addGridLayout(ctx, QStringLiteral("DELIVERYMANAGE"),
                  {{"Delivery Date", 12, "C"}, {"Orders", 7, "R"}, {"Lines", 6, "R"}, {"Quantity", 9, "R"},
                   {"Weight (kg)", 12, "R"}, {"Volume (m3)", 12, "R"}, {"Trips", 7, "R"}});
    addGridLayout(ctx, QStringLiteral("DELIVERYMANAGESO"),
                  {{"Client", 7, "L"}, {"Sales Order", 12, "L"}, {"Customer", 9, "L"}, {"Customer Name", 20, "L"},
                   {"Status", 13, "L"}, {"Route", 7, "L"}, {"Order Type", 11, "L"}});
    // The serial numbers on the picked order's two pallets.
    addRowsIfMissing(ctx, QStringLiteral("product_serial"), {"client", "item_no", "serial_no"},
                     {"client", "item_no", "serial_no", "sales_order", "customer", "pallet", "maker", "last_update"},
                     {{"DEMO", "ITEM003", "SN-0030001", "SO00000201", "CUST01", "P2010000010", "SYSTEM", now},
                      {"DEMO", "ITEM003", "SN-0030002", "SO00000201", "CUST01", "P2010000010", "SYSTEM", now},
                      {"DEMO", "ITEM004", "SN-0040001", "SO00000201", "CUST01", "P2010000020", "SYSTEM", now}});
    // An order that went out on two delivery orders, both delivered: closed.
    addRowsIfMissing(ctx, QStringLiteral("sales_order"), {"client", "sales_order"},
                     {"client", "sales_order", "customer", "customer_name", "status", "order_type", "warehouse",
                      "currency", "order_date", "delivery_date", "route", "carrier", "vehicle", "ship_mode", "maker",
                      "last_update"},
                     {{"DEMO", "SO00000211", "CUST01", "Kedai Runcit Maju", "CLOSED", "NORMAL", "WH01", "MYR",
                       today.addDays(-2), today.addDays(-1), "NORTH", "DHL", "WXY 1234", "ROAD", "SYSTEM", now}});
    addRowsIfMissing(ctx, QStringLiteral("delivery_order"), {"client", "delivery_order"},
                     {"client", "delivery_order", "warehouse", "customer", "sales_order", "load_ref", "status",
                      "delivery_date", "created_at", "maker", "last_update"},
                     {{"DEMO", "DO00000211A", "WH01", "CUST01", "SO00000211", "TR00000211", "DELIVERED",
                       today.addDays(-1), now, "SYSTEM", now},
                      {"DEMO", "DO00000211B", "WH01", "CUST01", "SO00000211", "TR00000211", "DELIVERED",
                       today.addDays(-1), now, "SYSTEM", now}});
    addRowsIfMissing(ctx, QStringLiteral("product_serial"), {"client", "item_no", "serial_no"},
                     {"client", "item_no", "serial_no", "sales_order", "customer", "delivery_order", "delivery_date",
                      "maker", "last_update"},
                     {{"DEMO", "ITEM003", "SN-0030111", "SO00000211", "CUST01", "DO00000211A", today.addDays(-1),
                       "SYSTEM", now},
                      {"DEMO", "ITEM003", "SN-0030112", "SO00000211", "CUST01", "DO00000211B", today.addDays(-1),
                       "SYSTEM", now}});
    // Orders due over the next two weeks at WH01 for the planning screen: entered, not
    // yet released (the monitor counts neither new nor due orders among them).
    QList<QVariantList> orders;
    QList<QVariantList> lines;
    const int days[] = {1, 1, 2, 4, 4, 4, 7, 9, 12};
    for (int i = 0; i < int(std::size(days)); ++i) {
        const QString order = QStringLiteral("SO000003%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        orders.append({"DEMO", order, i % 2 ? "CUST02" : "CUST01", i % 2 ? "Syarikat Jaya" : "Kedai Runcit Maju",
                       "DATA ENTRY", "NORMAL", "WH01", "MYR", today.addDays(-3), today.addDays(days[i]), "SYSTEM",
                       now});
        lines.append({"DEMO", order, 1, i % 3 ? "ITEM003" : "ITEM004", "EA", 40 * (i + 1), "A", "WAITING",
                      40 * (i + 1), 0, 0, 28.00, "SYSTEM", now, now});
    }
    addRowsIfMissing(ctx, QStringLiteral("sales_order"), {"client", "sales_order"},
                     {"client", "sales_order", "customer", "customer_name", "status", "order_type", "warehouse",
                      "currency", "order_date", "delivery_date", "maker", "last_update"},
                     orders);
    addRowsIfMissing(ctx, QStringLiteral("sales_order_line"), {"client", "sales_order", "line_no"},
                     {"client", "sales_order", "line_no", "item_no", "input_uom", "input_qty", "grade", "line_status",
                      "qty_base", "qty_allocated", "qty_picked", "unit_price", "maker", "created_at", "last_update"},
                     lines);
    // The PDF copies' templates of the demo client.
    addRowsIfMissing(ctx, QStringLiteral("client_report_template"), {"client", "report_code", "customer"},
                     {"client", "report_code", "customer", "template_name"},
                     {{"DEMO", "PDF_TEMPLATE_PACKING2", "", "PackingList.rpt"},
                      {"DEMO", "PDF_TEMPLATE_DO", "", "DeliveryOrder.rpt"},
                      {"DEMO", "PDF_TEMPLATE_CARRIER_ORDER", "", "Carrier Order.rpt"},
                      {"DEMO", "PDF_TEMPLATE_INV", "", "Load Invoice.rpt"}});
}

} // namespace

void registerDeliveryData()
{
    registerProcedure(QStringLiteral("delivery_order_number_get"), delivery_order_number_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("product_serial_sales_order_get"), product_serial_sales_order_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("delivery_data_update"), delivery_data_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("update_despatch_repack"), update_despatch_repack, Access::Write, actor(6));
    registerProcedure(QStringLiteral("cancel_despatch_soline"), cancel_despatch_soline, Access::Write, actor(4));
    registerProcedure(QStringLiteral("cancel_despatch_picked_line"), cancel_despatch_picked_line, Access::Write, actor(4));
    registerProcedure(QStringLiteral("cancel_despatch_so"), cancel_despatch_so, Access::Write, actor(3));
    registerProcedure(QStringLiteral("sales_orders_ext_doc_attach_update"), sales_orders_ext_doc_attach_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("delivery_transport_reqn_get"), delivery_transport_reqn_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("warehouse_sales_order_get"), warehouse_sales_order_get, Access::Read, signedOn());
    // Two calling shapes of four arguments, the user first or last: the procedure checks
    // its actor itself.
    registerProcedure(QStringLiteral("delivery_date_change_salesorder"), delivery_date_change_salesorder, Access::Write,
                      signedOn());
    registerInitStep(QStringLiteral("delivery data"), demoDeliveryData);
}

} // namespace server::procedures
