// Procedures of the management console: the list of every console mode (the list key is
// the mode followed by "H"), the jobs started and closed on the selected rows, the batch
// pick of sales orders, the selected orders' item count, and the query modes' lists (the
// message centre, the service messages and application log, the pick query); with the
// console's demo rows (a mode per menu Tag, the lists' layouts).
//
// What the console decides here:
// - a job is the document's next step, done by the procedure that owns that step:
//   "MNGSO" generates the order's picks, "MNGPO" releases the purchase order for
//   receiving, "MNGINVG" invoices the order's delivery orders; a mode without a job says
//   so in the row's status;
// - closing a sales order or purchase order forces it "CLOSED" unless it is closed,
//   cancelled or deleted already;
// - the selected orders reach the server as one text of quoted keys; each key is taken
//   out of it and bound, never joined into SQL.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

#include <algorithm>

namespace server::procedures {

namespace {

using platform::ResultTable;

// The sort sequences of the sales-order list (codes of parameter group "SORTBY") and
// the ORDER BY each one means (SQL of this code).
struct SortBy {
    const char* code;
    const char* orderBy;
};
constexpr SortBy kSortBy[] = {
    {"ORDER NO", "s.sales_order"},
    {"DELIVERY DATE", "s.delivery_date, s.sales_order"},
    {"PRIORITY", "s.priority, s.sales_order"},
    {"CUSTOMER", "s.customer, s.sales_order"},
};

QByteArray sortOrder(const QString& code)
{
    for (const SortBy& s : kSortBy)
        if (code.compare(QLatin1String(s.code), Qt::CaseInsensitive) == 0)
            return s.orderBy;
    return "s.sales_order";
}

// The day options of the sales-order list (codes of parameter group "SOMNGDAYOPTION"):
// the orders' status and the last delivery date they are listed for. "ALL", blank and a
// code this list does not know list every order waiting to be picked.
struct DayOption {
    const char* status;
    QVariant dueBy;
};

DayOption dayOption(const QString& code, const QDate& today)
{
    const QString c = code.trimmed().toUpper();
    if (c == u"TODAY")
        return {"WAITING", today};
    if (c == u"TOMORROW")
        return {"WAITING", today.addDays(1)};
    if (c == u"PICKING" || c == u"PICKED" || c == u"CLOSED")
        return {c == u"PICKING" ? "PICKING" : c == u"PICKED" ? "PICKED" : "CLOSED", QVariant()};
    if (c == u"DESPATCH")
        return {"DESPATCHED", QVariant()};
    return {"WAITING", QVariant()};
}

// A warehouse task's kind: its works order's type where that is a pick ("P"), put-away
// ("S") or replenishment ("R"); otherwise a pick for an order, a put-away from nowhere or
// a replenishment.
const char* const kTaskKind =
    "COALESCE((SELECT m.task_type FROM wo_stock_movement m WHERE m.wo_no = t.wo_no AND m.task_type IN ('P', 'S', 'R')),"
    " CASE WHEN t.sales_order IS NOT NULL THEN 'P' WHEN t.location_from IS NULL THEN 'S' ELSE 'R' END)";

// A task's key on the console: "works order-task number"; false when the text is not one.
bool taskKey(const QString& text, QString& order, qint64& task)
{
    const qsizetype dash = text.lastIndexOf(u'-');
    bool isNumber = false;
    task = dash > 0 ? text.mid(dash + 1).toLongLong(&isNumber) : 0;
    order = dash > 0 ? text.left(dash) : QString();
    return isNumber;
}

// The keys of the selected-order text: quoted keys separated by commas (either quote).
QStringList selectedKeys(const QString& text)
{
    QStringList keys;
    for (QString part : text.split(u',')) {
        part = part.trimmed();
        while (!part.isEmpty() && (part.front() == u'"' || part.front() == u'\''))
            part.remove(0, 1);
        while (!part.isEmpty() && (part.back() == u'"' || part.back() == u'\''))
            part.chop(1);
        if (!part.trimmed().isEmpty())
            keys.append(part.trimmed());
    }
    return keys;
}

// The client's pick faces due for replenishment: a pick face (a preferred location with a
// replenishment level and a maximum) holding no more than its level, and no replenishment
// open towards it yet, is offered the stock line that expires first elsewhere in its
// warehouse, of its grade, for as much as fills it up to its maximum. One row per pick face:
// 0 the flag, 1 the pick face, 2 the location and 6 the pallet it is filled from, 3 the
// warehouse, 4 the item, 5 the grade, 7 the description, 8 the quantity to move (in the
// stock line's unit), 9 what the pick face holds.
ResultTable replenishments(Context& ctx, const QString& client)
{
    ResultTable rows;
    rows.columns = QStringList{"Sel", "Pick Face", "From", "Warehouse", "Item", "Grade", "Pallet", "Description",
                               "Qty", "On Hand"};
    const ResultTable faces = ctx.query(
        "SELECT f.warehouse, f.location, f.item, f.grade, f.max_qty, f.replenish_level, p.description,"
        " COALESCE((SELECT SUM(s.qty) FROM stock s WHERE s.client = f.client AND s.item = f.item"
        "  AND s.warehouse = f.warehouse AND s.location = f.location), 0) AS on_hand"
        " FROM product_prefer_location f LEFT JOIN product p ON p.client = f.client AND p.item = f.item"
        " WHERE f.client = ?1 AND f.replenish_level IS NOT NULL AND f.max_qty IS NOT NULL AND f.max_qty > 0"
        " AND NOT EXISTS (SELECT 1 FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no"
        "  WHERE w.task_type = 'R' AND t.status = 'OPEN' AND t.client = f.client AND t.item_no = f.item"
        "  AND t.warehouse_to = f.warehouse AND t.location_to = f.location)"
        " ORDER BY f.warehouse, f.location, f.item",
        {client});
    for (const QVariantList& f : faces.rows) {
        const double onHand = f.value(7).toDouble();
        if (onHand > f.value(5).toDouble())
            continue;
        const ResultTable source = ctx.query(
            "SELECT s.location, s.pallet, s.grade, s.qty - s.qty_reserved FROM stock s WHERE s.client = ?1"
            " AND s.item = ?2 AND s.warehouse = ?3 AND s.location <> ?4 AND s.stock_status = 'AVAILABLE'"
            " AND s.qty > s.qty_reserved AND (?5 IS NULL OR s.grade = ?5)"
            " ORDER BY s.expiry_date, s.received_at, s.stock_id LIMIT 1",
            {client, f.value(2), f.value(0), f.value(1), f.value(3)});
        if (source.rows.isEmpty())
            continue;
        const QVariantList from = source.rows.first();
        const double qty = std::min(f.value(4).toDouble() - onHand, from.value(3).toDouble());
        if (qty <= 0)
            continue;
        rows.rows.append({QStringLiteral("N"), f.value(1), from.value(0), f.value(0), f.value(2), from.value(2),
                          from.value(1), f.value(6), qty, onHand});
    }
    return rows;
}

// The lines of one document of the detail view: the detail key is the mode followed by "D".
// Every detail list has the line's date in column 2, its status in column 3 and the
// document's status in column 10, which the screen colours by.
ResultTable consoleDetail(Context& ctx, const QString& detailKey, const QString& client, const QString& document)
{
    if (detailKey == u"MNGSOD")
        return ctx.query(
            "SELECT l.item_no AS Item, l.line_no AS Line, l.sales_order AS \"Sales Order\", l.line_status AS Status,"
            " p.description AS Description, l.input_uom AS UOM, l.input_qty AS Qty, l.grade AS Grade, l.lot_no AS \"Lot No\","
            " l.location_picked AS Location, s.status AS \"Order Status\""
            " FROM sales_order_line l JOIN sales_order s ON s.client = l.client AND s.sales_order = l.sales_order"
            " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
            " WHERE l.client = ?1 AND l.sales_order = ?2 ORDER BY l.line_no",
            {client, document});
    if (detailKey == u"MNGPOD")
        return ctx.query(
            "SELECT l.line_no AS Line, l.item AS Item, l.req_delivery AS Required, l.status AS Status, l.uom AS UOM,"
            " l.qty AS Qty, l.grade AS Grade, l.lot_no AS \"Lot No\", l.expiry_date AS Expiry, l.remark AS Remark,"
            " h.status AS \"Order Status\" FROM purchase_order_line l"
            " JOIN purchase_order h ON h.client = l.client AND h.order_no = l.order_no"
            " WHERE l.client = ?1 AND l.order_no = ?2 ORDER BY l.line_no",
            {client, document}, {{QStringLiteral("Required"), ValueKind::Date}, {QStringLiteral("Expiry"), ValueKind::Date}});
    if (detailKey == u"MNGRCD")
        return ctx.query(
            "SELECT l.line_no AS Line, l.item_no AS Item, l.receipt_date AS \"Receipt Date\", l.status AS Status,"
            " " + shownPalletColumn("l.pallet_no", "Pallet") + ", l.location AS Location, l.input_uom AS UOM, l.input_qty AS Qty, l.grade AS Grade,"
            " l.lot_no AS \"Lot No\", h.status AS \"Receipt Status\" FROM receipt_detail l"
            " JOIN receipt_header h ON h.client = l.client AND h.receipt_no = l.receipt_no"
            " WHERE l.client = ?1 AND l.receipt_no = ?2 ORDER BY l.line_no",
            {client, document}, {{QStringLiteral("Receipt Date"), ValueKind::Date}});
    // "MNGINVGD" lists a sales order's delivery orders, "MNGINVPD" an invoice's.
    return ctx.query(
        "SELECT d.delivery_order AS \"Delivery Order\", d.sales_order AS \"Sales Order\","
        " d.delivery_date AS \"Delivery Date\", d.status AS Status, d.customer AS Customer, d.warehouse AS Warehouse,"
        " d.load_ref AS \"Load\", d.invoice_no AS Invoice, d.print_count AS Printed, d.printed_at AS \"Printed At\","
        " d.status AS \"Order Status\" FROM delivery_order d"
        " WHERE d.client = ?1 AND (CASE WHEN ?3 = 'MNGINVPD' THEN d.invoice_no ELSE d.sales_order END) = ?2"
        " ORDER BY d.delivery_order",
        {client, document, detailKey},
        {{QStringLiteral("Delivery Date"), ValueKind::Date}, {QStringLiteral("Printed At"), ValueKind::DateTime}});
}

// gridbox_sales_details_get (detail key, client, order): the lines of a sales order.
void gridbox_sales_details_get(Context& ctx, const Args& args)
{
    ctx.answer(consoleDetail(ctx, QStringLiteral("MNGSOD"), key(args, 1), key(args, 2)));
}

// An invoice's amount in a query grouped by the invoice (delivery orders `d`, payment row
// `p`): the amount recorded, else its sales orders' priced lines.
const QByteArray kInvoiceAmount =
    "COALESCE(MIN(p.amount), (SELECT COALESCE(SUM(COALESCE(l.input_qty, 0) * COALESCE(l.unit_price, 0)), 0)"
    " FROM sales_order_line l WHERE l.client = d.client AND l.sales_order IN (SELECT x.sales_order FROM delivery_order x"
    " WHERE x.client = d.client AND x.invoice_no = d.invoice_no)))";

// frmManage2_grid_get (list key, ...): the list of a console mode.
void frmManage2_grid_get(Context& ctx, const Args& args)
{
    const QString list = key(args, 0).toUpper();
    const QString client = key(args, 1);
    static const QStringList detailKeys{"MNGINVGD", "MNGINVPD", "MNGPOD", "MNGRCD"};
    if (detailKeys.contains(list)) {
        // (detail key, client, document, NULL): the document's lines.
        ctx.answer(consoleDetail(ctx, list, client, key(args, 2)));
    } else if (list == u"MNGSOH") {
        // (key, client, day option, route, carrier, sort, user): the released orders to pick.
        const QByteArray sql =
            "SELECT s.sales_order AS \"Sales Order\", s.delivery_date AS \"Delivery Date\", s.status AS Status,"
            " s.order_date AS \"Order Date\", s.customer AS Customer, s.customer_name AS Name, s.route AS Route,"
            " s.carrier AS Carrier, s.order_type AS \"Order Type\", s.customer_ref AS \"Customer Ref\","
            " s.warehouse AS Warehouse, s.priority AS Priority,"
            " (SELECT COALESCE(SUM(l.qty_base * COALESCE(p.volume, 0)), 0) FROM sales_order_line l"
            "  LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no WHERE l.client = s.client"
            "  AND l.sales_order = s.sales_order) AS Volume,"
            " (SELECT COALESCE(SUM(l.qty_base * COALESCE(p.weight, 0)), 0) FROM sales_order_line l"
            "  LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no WHERE l.client = s.client"
            "  AND l.sales_order = s.sales_order) AS Weight"
            " FROM sales_order s WHERE s.client = ?1 AND s.status = ?4"
            " AND (?2 IS NULL OR s.route = ?2) AND (?3 IS NULL OR s.carrier = ?3)"
            " AND (?5 IS NULL OR s.delivery_date <= ?5)"
            " ORDER BY " + sortOrder(key(args, 5));
        const DayOption day = dayOption(key(args, 2), ctx.now().date());
        ctx.answerQuery(sql, {client, keyOrNull(args, 3), keyOrNull(args, 4), QString::fromLatin1(day.status),
                              day.dueBy});
    } else if (list == u"MNGINVGH") {
        ctx.answerQuery(
            "SELECT d.sales_order AS \"Sales Order\", MIN(d.delivery_date) AS \"Delivery Date\", MIN(s.status) AS Status,"
            " d.customer AS Customer, MIN(s.customer_name) AS Name, COUNT(*) AS \"Delivery Orders\""
            " FROM delivery_order d JOIN sales_order s ON s.client = d.client AND s.sales_order = d.sales_order"
            " WHERE d.client = ?1 AND d.invoice_no IS NULL GROUP BY d.sales_order, d.customer ORDER BY d.sales_order",
            {client}, {{QStringLiteral("Delivery Date"), ValueKind::Date}});
    } else if (list == u"MNGINVPH") {
        // The unpaid invoices, the amount in column 11 where Post Payment reads it.
        ctx.answerQuery(QByteArray("SELECT d.invoice_no AS Invoice, MIN(d.created_at) AS \"Invoice Date\","
                                   " MIN(d.status) AS Status, d.customer AS Customer, COUNT(*) AS \"Delivery Orders\","
                                   " MIN(s.customer_name) AS Name, MIN(d.sales_order) AS \"Sales Order\","
                                   " MIN(d.delivery_date) AS \"Delivery Date\", MIN(d.warehouse) AS Warehouse,"
                                   " MIN(d.load_ref) AS \"Load\", COALESCE(MIN(p.status), 'UNPAID') AS Payment, ")
                            + kInvoiceAmount
                            + " AS Amount FROM delivery_order d"
                              " LEFT JOIN sales_order s ON s.client = d.client AND s.sales_order = d.sales_order"
                              " LEFT JOIN invoice_payment p ON p.client = d.client AND p.invoice_no = d.invoice_no"
                              " WHERE d.client = ?1 AND d.invoice_no IS NOT NULL AND COALESCE(p.status, 'UNPAID') <> 'PAID'"
                              " GROUP BY d.client, d.invoice_no, d.customer ORDER BY d.invoice_no",
                        {client},
                        {{QStringLiteral("Invoice Date"), ValueKind::DateTime},
                         {QStringLiteral("Delivery Date"), ValueKind::Date}});
    } else if (list == u"MNGPOH") {
        ctx.answerQuery("SELECT order_no AS \"Purchase Order\", create_date AS \"Order Date\", status AS Status,"
                        " supplier AS Supplier FROM purchase_order WHERE client = ?1"
                        " AND status NOT IN ('CLOSED', 'CANCELLED', 'DELETED') ORDER BY order_no",
                        {client});
    } else if (list == u"MNGRCH") {
        ctx.answerQuery("SELECT receipt_no AS Receipt, receipt_date AS \"Receipt Date\", status AS Status"
                        " FROM receipt_header WHERE client = ?1 AND status NOT IN ('CLOSED', 'CANCELLED', 'DELETED')"
                        " ORDER BY receipt_no",
                        {client});
    } else if (list == u"MNGWOH") {
        // (key, warehouse, task type): the open tasks; the kind last.
        const QString type = key(args, 2).toUpper();
        const char* kind = type == u"PUTAWAY" ? "S" : type == u"PICKS" ? "P" : type == u"REPLENISHMENT" ? "R" : "";
        ctx.answerQuery(
            QByteArray("SELECT t.wo_no || '-' || CAST(t.task_no AS TEXT) AS \"Task\", t.confirmed_at AS Confirmed,"
                  " t.status AS Status, t.client AS Client, t.item_no AS Item, t.location_from AS \"From\","
                  " t.location_to AS \"To\", ")
           + kTaskKind
           + " AS Kind FROM wo_task t WHERE t.status = 'OPEN'"
             " AND (?1 IS NULL OR t.warehouse_from = ?1 OR t.warehouse_to = ?1) AND (?2 = '' OR "
           + kTaskKind + " = ?2) ORDER BY t.wo_no, t.task_no",
            {keyOrNull(args, 1), QString::fromLatin1(kind)});
    } else if (list == u"QRYCOMPCLTH") {
        ctx.answerQuery("SELECT client AS Client, client_name AS Name FROM client WHERE company = ?1 ORDER BY client",
                        {client});
    } else if (list == u"QRYINTERFACEH" || list == u"QRYIFARCHIVEH") {
        // (key, client, method, reference or date, status tab): the client's interface records
        // naming the reference ("REFERENCE"), or queued on the day ("DATE"); the queue holds
        // every record, the archive those done with (sent or failed).
        QVariant reference;
        QVariant from;
        QVariant to;
        if (isWord(args, 2, "DATE")) {
            QVariant day;
            try {
                day = dateOrNull(ctx, args, 3, QStringLiteral("The date"));
            } catch (const ProcedureError& e) {
                ctx.answerStatus(-1, e.message());
                return;
            }
            if (day.isNull())
                return ctx.answerQuery("SELECT queue_no AS Queue FROM interface_queue WHERE 1 = 0");
            from = QDateTime(day.toDate(), QTime(0, 0));
            to = QDateTime(day.toDate().addDays(1), QTime(0, 0));
        } else {
            reference = keyOrNull(args, 3);
        }
        ctx.answerQuery("SELECT CAST(queue_no AS TEXT) AS Queue, base_name AS \"File\", status AS Status,"
                        " client AS Client, event_kind AS Export, key1 AS Reference, queued_at AS Queued"
                        " FROM interface_queue WHERE client = ?1"
                        " AND (?2 IS NULL OR key1 = ?2 OR key2 = ?2 OR key3 = ?2)"
                        " AND (?3 IS NULL OR (queued_at >= ?3 AND queued_at < ?4)) AND (?5 IS NULL OR status = ?5)"
                        " AND (?6 = 0 OR status <> 'PENDING') ORDER BY queue_no",
                        {client, reference, from, to, keyOrNull(args, 4), list == u"QRYIFARCHIVEH" ? 1 : 0});
    } else if (list == u"MNGRPLH") {
        ctx.answer(replenishments(ctx, client));
    } else {
        ctx.answerQuery("SELECT 'N' AS Sel, client AS Client FROM client WHERE 1 = 0");
    }
}

// frmManage2_priority_update (user, mode, client, key, second key, priority): a sales
// order's priority ("MNGSO": client, order, customer) or a warehouse task's ("MNGWO":
// warehouse, task as "works order-task"); an order or task done with keeps its priority.
void frmManage2_priority_update(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString mode = key(args, 1).toUpper();
    const QString document = key(args, 3);
    QVariant priority;
    try {
        priority = numberOrNull(ctx, args, 5, QStringLiteral("The priority"));
    } catch (const ProcedureError& e) {
        ctx.answerStatus(-1, e.message());
        return;
    }
    if (priority.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("The new priority is not given."));
        return;
    }
    const qint64 level = qRound64(priority.toDouble());
    if (mode == u"MNGSO") {
        const ResultTable order = ctx.query(
            QByteArray("SELECT status FROM sales_order WHERE client = ?1 AND sales_order = ?2 AND customer = ?3")
                + ctx.forUpdate(),
            {key(args, 2), document, key(args, 4)});
        if (order.rows.isEmpty()) {
            ctx.answerStatus(-1, QStringLiteral("Sales order %1 of customer %2 does not exist.").arg(document, key(args, 4)));
            return;
        }
        const QString status = order.rows.first().value(0).toString().toUpper();
        if (status == u"CLOSED" || status == u"CANCELLED" || status == u"DELETED") {
            ctx.answerStatus(-1, QStringLiteral("Sales order %1 is %2.").arg(document, status));
            return;
        }
        ctx.exec("UPDATE sales_order SET priority = ?1, maker = ?2, last_update = ?3 WHERE client = ?4"
                 " AND sales_order = ?5",
                 {level, user, ctx.now(), key(args, 2), document});
        ctx.answerStatus(0, QStringLiteral("Sales order %1 now has priority %2.").arg(document).arg(level));
    } else if (mode == u"MNGWO") {
        QString order;
        qint64 task = 0;
        const qint64 changed =
            taskKey(document, order, task)
                ? ctx.exec("UPDATE wo_task SET priority = ?1 WHERE wo_no = ?2 AND task_no = ?3 AND status = 'OPEN'"
                           " AND (?4 IS NULL OR warehouse_from = ?4 OR warehouse_to = ?4)",
                           {level, order, task, keyOrNull(args, 2)})
                : 0;
        if (changed == 0) {
            ctx.answerStatus(-1, QStringLiteral("Task %1 is not an open task of this warehouse.").arg(document));
            return;
        }
        ctx.answerStatus(0, QStringLiteral("Task %1 now has priority %2.").arg(document).arg(level));
    } else {
        ctx.answerStatus(-1, QStringLiteral("Priorities are set on sales orders and warehouse tasks only."));
    }
}

// stock_movements_row_id_get (task): the open task's `Client` and `item_no`; no row for a
// task that is not open.
void stock_movements_row_id_get(Context& ctx, const Args& args)
{
    QString order;
    qint64 task = 0;
    const bool valid = taskKey(key(args, 0), order, task);
    ctx.answerQuery("SELECT client AS \"Client\", item_no FROM wo_task WHERE wo_no = ?1 AND task_no = ?2"
                    " AND status = 'OPEN' AND ?3 = 1 ORDER BY activity LIMIT 1",
                    {order, task, valid ? 1 : 0});
}

// whse_task_location_change (user, task, location): where an open task takes its stock
// from (a pick or replenishment) or puts it (a put-away). The new location must be one of
// the task's warehouse and not blocked; a pick or replenishment must find the task's item
// there, and takes it from the pallet there that expires first.
void whse_task_location_change(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString document = key(args, 1);
    const QString location = key(args, 2);
    QString order;
    qint64 task = 0;
    const ResultTable rows =
        taskKey(document, order, task)
            ? ctx.query(QByteArray("SELECT t.client, t.item_no, t.warehouse_from, t.warehouse_to, ") + kTaskKind
                            + ", t.location_from, t.location_to FROM wo_task t WHERE t.wo_no = ?1 AND t.task_no = ?2"
                              " AND t.status = 'OPEN' ORDER BY t.activity"
                            + ctx.forUpdate(),
                        {order, task})
            : ResultTable{};
    if (rows.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Task %1 is not an open task.").arg(document),
                         QStringLiteral("Reload the list to see the open tasks."));
        return;
    }
    if (location.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("The new location is not given."),
                         QStringLiteral("Choose a location from the list first."));
        return;
    }
    const QVariantList& t = rows.rows.first();
    const bool putAway = t.value(4).toString() == u"S";
    const QString warehouse = (putAway ? t.value(3) : t.value(2)).toString();
    const ResultTable place = ctx.query("SELECT location, status FROM location WHERE warehouse = ?1 AND location = ?2",
                                        {warehouse, location});
    if (place.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Location %1 is not a location of warehouse %2.").arg(location, warehouse),
                         QStringLiteral("Task %1 keeps its location.").arg(document));
        return;
    }
    const QString status = place.rows.first().value(1).toString().toUpper();
    if (status != u"AVAIL" && status != u"ACTIVE") {
        ctx.answerStatus(-1, QStringLiteral("Location %1 is %2.").arg(location, status),
                         QStringLiteral("Task %1 keeps its location.").arg(document));
        return;
    }
    const QString stored = place.rows.first().value(0).toString();
    if (putAway) {
        ctx.exec("UPDATE wo_task SET location_to = ?1, area_to = (SELECT zone FROM location WHERE warehouse = ?2"
                 " AND location = ?1), remark = ?3 WHERE wo_no = ?4 AND task_no = ?5 AND status = 'OPEN'",
                 {stored, warehouse, QStringLiteral("Location changed by %1").arg(user), order, task});
        ctx.answerStatus(0, QStringLiteral("Task %1 now puts away to %2.").arg(document, stored));
        return;
    }
    const QVariant pallet = ctx.scalar("SELECT pallet FROM stock WHERE client = ?1 AND item = ?2 AND warehouse = ?3"
                                       " AND location = ?4 AND qty > 0 ORDER BY expiry_date, pallet LIMIT 1",
                                       {t.value(0), t.value(1), warehouse, stored});
    if (pallet.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Location %1 holds no %2 of client %3.")
                                 .arg(stored, t.value(1).toString(), t.value(0).toString()),
                         QStringLiteral("Task %1 keeps its location.").arg(document));
        return;
    }
    ctx.exec("UPDATE wo_task SET location_from = ?1, pallet_from = ?2, remark = ?3 WHERE wo_no = ?4 AND task_no = ?5"
             " AND status = 'OPEN'",
             {stored, pallet, QStringLiteral("Location changed by %1").arg(user), order, task});
    ctx.answerStatus(0, QStringLiteral("Task %1 now takes from %2.").arg(document, stored));
}

// "STKQRYLOC2" (client, item, warehouse): the locations holding the item, the location
// first, so that the look-up hands it to the field.
void popupItemLocations(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT s.location AS Location, SUM(s.qty) AS Qty, COUNT(DISTINCT s.pallet) AS Pallets,"
                                " MIN(s.expiry_date) AS Expiry FROM stock s WHERE s.client = ?1 AND s.item = ?2"
                                " AND (?3 IS NULL OR s.warehouse = ?3) AND s.qty > 0 AND s.location IS NOT NULL"
                                " GROUP BY s.location ORDER BY s.location",
                                {key(args, 1), key(args, 2), keyOrNull(args, 3)},
                                {{QStringLiteral("Expiry"), ValueKind::Date}})));
}

// frmManage2_start_job (user, mode, client, key[, customer, number, NULL]): the row's
// next step; the status row.
void frmManage2_start_job(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString mode = key(args, 1).toUpper();
    const QString client = key(args, 2);
    const QString document = key(args, 3);
    ResultTable answer;
    bool found = false;
    if (mode == u"MNGSO")
        found = callProcedure(ctx, QStringLiteral("manual_pick_sales_order"),
                              {client, key(args, 4), document, QString(), QString(), user}, &answer);
    else if (mode == u"MNGPO")
        found = callProcedure(ctx, QStringLiteral("po_release_update"), {client, document, user}, &answer);
    if (!found && mode == u"MNGINVG") {
        const ResultTable deliveries = ctx.query("SELECT delivery_order FROM delivery_order WHERE client = ?1"
                                                 " AND sales_order = ?2 AND invoice_no IS NULL ORDER BY delivery_order",
                                                 {client, document});
        if (deliveries.rows.isEmpty()) {
            ctx.answerStatus(-1, QStringLiteral("Sales order %1 has no delivery order to invoice.").arg(document));
            return;
        }
        // A refused invoice writes nothing, so the invoices made stay and the answer is a
        // success naming them and the delivery orders left with their reasons; with none
        // made the job is refused.
        QStringList made;
        QStringList left;
        for (const QVariantList& d : deliveries.rows) {
            const QString number = d.value(0).toString();
            ResultTable one;
            callProcedure(ctx, QStringLiteral("generate_invoice"), {client, document, number, QString(), user}, &one);
            const QVariantList r = one.rows.value(0);
            if (!r.isEmpty() && r.value(0).toInt() == 0)
                made.append(QStringLiteral("%1 (%2)").arg(number, one.rows.value(0).value(3).toString()));
            else
                left.append(QStringLiteral("%1 (%2)").arg(number, r.isEmpty() ? QStringLiteral("no answer")
                                                                                 : r.value(1).toString()));
        }
        const QString leftText = left.isEmpty() ? QString()
                                                : QStringLiteral("Not invoiced: %1").arg(left.join(QStringLiteral(", ")));
        if (made.isEmpty())
            ctx.answerStatus(-1, QStringLiteral("Sales order %1: no delivery order invoiced.").arg(document), leftText);
        else
            ctx.answerStatus(0, QStringLiteral("Sales order %1 invoiced: %2.").arg(document, made.join(QStringLiteral(", "))),
                             leftText);
        return;
    }
    if (!found) {
        ctx.answerStatus(-1, QStringLiteral("The console starts no job for %1.").arg(mode));
        return;
    }
    const QVariantList row = answer.rows.value(0);
    ctx.answerStatus(row.value(0).toInt(), row.value(1).toString(), row.value(2).toString());
}

// frmManage2_close_job (user, mode, client, key, customer or NULL): forces the document
// closed.
void frmManage2_close_job(Context& ctx, const Args& args)
{
    const QString mode = key(args, 1).toUpper();
    const QString client = key(args, 2);
    const QString document = key(args, 3);
    const char* table = mode == u"MNGSO" ? "sales_order" : mode == u"MNGPO" ? "purchase_order" : nullptr;
    const char* keyColumn = mode == u"MNGSO" ? "sales_order" : "order_no";
    if (!table) {
        ctx.answerStatus(-1, QStringLiteral("The console closes no job for %1.").arg(mode));
        return;
    }
    const QVariant status = ctx.scalar(QByteArray("SELECT status FROM ") + table + " WHERE client = ?1 AND "
                                           + keyColumn + " = ?2" + ctx.forUpdate(),
                                       {client, document});
    if (status.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("%1 does not exist.").arg(document));
        return;
    }
    const QString was = status.toString().toUpper();
    if (was == u"CLOSED" || was == u"CANCELLED" || was == u"DELETED") {
        ctx.answerStatus(-1, QStringLiteral("%1 is %2 already.").arg(document, status.toString()));
        return;
    }
    ctx.exec(QByteArray("UPDATE ") + table + " SET status = 'CLOSED' WHERE client = ?1 AND " + keyColumn + " = ?2",
             {client, document});
    ctx.answerStatus(0, QStringLiteral("%1 closed.").arg(document));
}

// create_replenishment (client, item, pick face, from location, pallet, grade, quantity,
// what the pick face held): a works order of one replenishment task, in the work pool,
// that moves the quantity from the stock line on that pallet to the pick face; the stock
// it moves is reserved. Refused when the stock is no longer there or another replenishment
// of the pick face is open.
void create_replenishment(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    const QString face = key(args, 2);
    const QString from = key(args, 3);
    const double qty = args.number(6, 0);
    if (client.isEmpty() || item.isEmpty() || face.isEmpty() || from.isEmpty() || qty <= 0) {
        ctx.answerStatus(-1, QStringLiteral("Replenishment of item %1: the client, item, pick face, location to take"
                                            " from and a quantity above 0 are needed.")
                                 .arg(item));
        return;
    }
    const ResultTable faces = ctx.query("SELECT warehouse FROM product_prefer_location WHERE client = ?1 AND item = ?2"
                                        " AND location = ?3",
                                        {client, item, face});
    if (faces.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Location %1 is not a pick face of item %2.").arg(face, item));
        return;
    }
    const QString warehouse = faces.rows.first().value(0).toString();
    if (anyRow(ctx,
               "SELECT 1 FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no WHERE w.task_type = 'R'"
               " AND t.status = 'OPEN' AND t.client = ?1 AND t.item_no = ?2 AND t.warehouse_to = ?3"
               " AND t.location_to = ?4",
               {client, item, warehouse, face})) {
        ctx.answerStatus(-1, QStringLiteral("Pick face %1 of item %2 has a replenishment open already.").arg(face, item));
        return;
    }
    const ResultTable stock = ctx.query(
        "SELECT stock_id, pallet, grade, uom, lot_no, expiry_date, qty - qty_reserved FROM stock WHERE client = ?1"
        " AND item = ?2 AND warehouse = ?3 AND location = ?4 AND COALESCE(pallet, '') = ?5"
        " AND (?6 IS NULL OR grade = ?6) AND stock_status = 'AVAILABLE' AND qty - qty_reserved >= ?7"
        " ORDER BY expiry_date, stock_id LIMIT 1" + ctx.forUpdate(),
        {client, item, warehouse, from, key(args, 4), keyOrNull(args, 5), qty});
    if (stock.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Location %1 no longer holds %2 of item %3 to move.")
                                 .arg(from, QString::number(qty), item));
        return;
    }
    const QVariantList s = stock.rows.first();
    const QString maker = ctx.login();
    const QDateTime now = ctx.now();
    const QString worksOrder =
        nextSeriesNumber(ctx, QStringLiteral("WORKS ORDER"), QStringLiteral("WO"), 8, QStringLiteral("Works orders"),
                         "SELECT 1 FROM wo_stock_movement WHERE wo_no = ?1", maker);
    ctx.insert(QStringLiteral("wo_stock_movement"),
               {{"wo_no", worksOrder}, {"client", client}, {"warehouse", warehouse}, {"task_type", "R"},
                {"task_desc", "Replenishment"}, {"item_no", item}, {"qty", qty}, {"from_location", from},
                {"to_location", face}, {"status", "UNASSIGNED"}, {"operator", ""}, {"created_at", now}});
    ctx.insert(QStringLiteral("wo_task"),
               {{"wo_no", worksOrder}, {"task_no", 1}, {"activity", 1}, {"client", client}, {"item_no", item},
                {"loose_uom", s.value(3)}, {"loose_qty", qty}, {"pallet_from", s.value(1)},
                {"warehouse_from", warehouse}, {"location_from", from}, {"warehouse_to", warehouse},
                {"location_to", face}, {"grade", s.value(2)}, {"lot_no", s.value(4)}, {"expiry_date", s.value(5)},
                {"status", "OPEN"}});
    ctx.exec("UPDATE stock SET qty_reserved = qty_reserved + ?2 WHERE stock_id = ?1", {s.value(0), qty});
    ctx.answerStatus(0, QStringLiteral("Works order %1 replenishes pick face %2 with %3 of item %4.")
                            .arg(worksOrder, face, QString::number(qty), item));
}

// update_selected_so (client, customer, order, batch reference, carrier, NULL, NULL,
// NULL, route, NULL, user): gathers a released order under a batch pick.
void update_selected_so(Context& ctx, const Args& args)
{
    const qint64 changed = ctx.exec("UPDATE sales_order SET batch_pick_ref = ?3, last_update = ?4, maker = ?5"
                                    " WHERE client = ?1 AND sales_order = ?2 AND status = 'WAITING'",
                                    {key(args, 0), key(args, 2), key(args, 3), ctx.now(), makerOf(ctx, args, 10)});
    if (changed == 0) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is not waiting for picks.").arg(key(args, 2)));
        return;
    }
    ctx.answerStatus(0);
}

// release_consol_pick (client, batch reference, user): the picks of every order of the
// batch; the status row names the orders refused.
void release_consol_pick(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString batch = key(args, 1);
    const ResultTable orders = ctx.query("SELECT sales_order, customer FROM sales_order WHERE client = ?1"
                                         " AND batch_pick_ref = ?2 AND status = 'WAITING' ORDER BY sales_order",
                                         {client, batch});
    if (batch.isEmpty() || orders.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Batch pick %1 holds no order to release.").arg(batch));
        return;
    }
    QStringList refused;
    int released = 0;
    for (const QVariantList& o : orders.rows) {
        ResultTable answer;
        callProcedure(ctx, QStringLiteral("manual_pick_sales_order"),
                      {client, o.value(1).toString(), o.value(0).toString(), QString(), QString(), makerOf(ctx, args, 2)},
                      &answer);
        if (answer.rows.value(0).value(0).toInt() < 0)
            refused.append(o.value(0).toString());
        else
            ++released;
    }
    // Each refused pick changed nothing. With none picked the batch is refused; with some
    // picked their picks stay, and the answer is a success that names the orders left.
    if (!refused.isEmpty()) {
        ctx.answerStatus(released ? 0 : -1,
                         QStringLiteral("Batch pick %1: %2 order(s) released.").arg(batch).arg(released),
                         QStringLiteral("Refused: %1").arg(refused.join(QStringLiteral(", "))));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Batch pick %1: %2 order(s) released.").arg(batch).arg(released));
}

// selected_so_items_count (client, selected orders): `item_count`, the distinct items of
// their lines.
void selected_so_items_count(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    QSet<QString> items;
    for (const QString& order : selectedKeys(key(args, 1))) {
        const ResultTable lines = ctx.query("SELECT DISTINCT item_no FROM sales_order_line WHERE client = ?1"
                                            " AND sales_order = ?2",
                                            {client, order});
        for (const QVariantList& l : lines.rows)
            items.insert(l.value(0).toString().toUpper());
    }
    ctx.answerRow({{QStringLiteral("item_count"), qint64(items.size())}});
}

// msg_center_get (user, message type): the user's messages, the flag first and the
// message number second (what the console's deletes send).
void msg_center_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT 'N' AS Flag, CAST(msg_no AS TEXT) AS No, msg_date AS \"Date\", read_flag AS \"Read\","
                    " msg_type AS Type, msg_text AS Message FROM msg_center WHERE user_id = ?1"
                    " AND (?2 IS NULL OR msg_type = ?2) ORDER BY msg_date DESC",
                    {key(args, 0), keyOrNull(args, 1)});
}

// application_log_service_msg_get (kind, date): the log of one kind on a day.
void application_log_service_msg_get(Context& ctx, const Args& args)
{
    QVariant day;
    try {
        day = dateOrNull(ctx, args, 1, QStringLiteral("The date"));
    } catch (const ProcedureError& e) {
        ctx.answerStatus(-1, e.message());
        return;
    }
    ctx.answerQuery("SELECT log_time AS \"Time\", log_kind AS Kind, log_text1 AS Message, log_text2 AS Detail,"
                    " login AS \"User\" FROM application_log WHERE (?1 IS NULL OR log_kind = ?1)"
                    " AND (?2 IS NULL OR (log_time >= ?2 AND log_time < ?3)) ORDER BY log_time DESC",
                    {keyOrNull(args, 0), day.isNull() ? QVariant() : QVariant(QDateTime(day.toDate(), QTime(0, 0))),
                     day.isNull() ? QVariant() : QVariant(QDateTime(day.toDate().addDays(1), QTime(0, 0)))});
}

// application_log_get (from, to, activity, message, user): the application log.
void application_log_get(Context& ctx, const Args& args)
{
    QVariant from;
    QVariant to;
    try {
        from = dateOrNull(ctx, args, 0, QStringLiteral("The date from"));
        to = dateOrNull(ctx, args, 1, QStringLiteral("The date to"));
    } catch (const ProcedureError& e) {
        ctx.answerStatus(-1, e.message());
        return;
    }
    ctx.answerQuery(
        "SELECT log_time AS \"Time\", log_kind AS Activity, log_text1 AS Message, log_text2 AS Detail, login AS \"User\""
        " FROM application_log WHERE (?1 IS NULL OR log_time >= ?1) AND (?2 IS NULL OR log_time < ?2)"
        " AND (?3 IS NULL OR log_kind = ?3) AND (?4 IS NULL OR log_text1 LIKE ?4) AND (?5 IS NULL OR login = ?5)"
        " ORDER BY log_time DESC",
        {from.isNull() ? QVariant() : QVariant(QDateTime(from.toDate(), QTime(0, 0))),
    to.isNull() ? QVariant() : QVariant(QDateTime(to.toDate().addDays(1), QTime(0, 0))), keyOrNull(args, 2),
    key(args, 3).isEmpty() ? QVariant() : QVariant(u'%' + key(args, 3) + u'%'), keyOrNull(args, 4)});
}

// ipicks_query_get (query): the open pick tasks, by order ("IPICKORDER") or by item
// ("IPICKITEM"; "ITEM" as installations made before named it).
void ipicks_query_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT t.sales_order AS \"Sales Order\", t.client AS Client, t.item_no AS Item,"
                    " t.location_from AS Location, t.whole_qty + t.loose_qty AS Qty, t.wo_no AS \"Works Order\""
                    " FROM wo_task t WHERE t.status = 'OPEN' AND t.sales_order IS NOT NULL"
                    " ORDER BY CASE WHEN ?1 IN ('IPICKITEM', 'ITEM') THEN t.item_no ELSE t.sales_order END, t.wo_no",
                    {key(args, 0).toUpper()});
}

// invoice_paid_update (client, customer, bank, cheque, invoice, amount, user): the invoice
// paid by the customer's cheque. Refused: an invoice paid already, another customer's, or
// an amount other than the invoice's (to the cent).
void invoice_paid_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    const QString invoice = key(args, 4);
    const ResultTable found = ctx.query(
        QByteArray("SELECT d.customer, COALESCE(MIN(p.status), 'UNPAID'), ") + kInvoiceAmount
            + ", MIN(p.bank_code), MIN(p.cheque_no) FROM delivery_order d"
              " LEFT JOIN invoice_payment p ON p.client = d.client AND p.invoice_no = d.invoice_no"
              " WHERE d.client = ?1 AND d.invoice_no = ?2 GROUP BY d.client, d.invoice_no, d.customer",
        {client, invoice});
    if (invoice.isEmpty() || found.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Invoice %1 does not exist for client %2.").arg(invoice, client));
    const QVariantList row = found.rows.first();
    if (row.value(0).toString().compare(customer, Qt::CaseInsensitive) != 0)
        return ctx.answerStatus(-1, QStringLiteral("Invoice %1 is not customer %2's.").arg(invoice, customer));
    // The payment row locked (made first when missing), so two postings of one invoice
    // meet on it and the second finds it paid.
    QVariant amount;
    try {
        amount = numberOrNull(ctx, args, 5, QStringLiteral("The invoice amount"));
    } catch (const ProcedureError& e) {
        return ctx.answerStatus(-1, e.message());
    }
    const bool made = ctx.exec("INSERT INTO invoice_payment (client, invoice_no, customer, amount, status)"
                               " VALUES (?1, ?2, ?3, ?4, 'UNPAID') ON CONFLICT (client, invoice_no) DO NOTHING",
                               {client, invoice, row.value(0), row.value(2).toDouble()})
                      > 0;
    const ResultTable payment = ctx.query(
        QByteArray("SELECT status, amount, bank_code, cheque_no FROM invoice_payment WHERE client = ?1 AND invoice_no = ?2")
            + ctx.forUpdate(),
        {client, invoice});
    const QVariantList paid = payment.rows.value(0);
    if (paid.value(0).toString().compare(QLatin1String("PAID"), Qt::CaseInsensitive) == 0)
        return ctx.answerStatus(-1, QStringLiteral("Invoice %1 is paid already.").arg(invoice),
                                QStringLiteral("Bank %1, cheque %2").arg(paid.value(2).toString(), paid.value(3).toString()));
    const qint64 due = qRound64(paid.value(1).toDouble() * 100);
    if (amount.isNull() || qRound64(amount.toDouble() * 100) != due) {
        // The payment row made only to be locked goes with the refusal.
        if (made)
            ctx.exec("DELETE FROM invoice_payment WHERE client = ?1 AND invoice_no = ?2", {client, invoice});
        return ctx.answerStatus(-1, QStringLiteral("Invoice %1 is for %2, not %3.")
                                        .arg(invoice, QString::number(due / 100.0, 'f', 2), args.text(5)));
    }
    ctx.exec("UPDATE invoice_payment SET status = 'PAID', bank_code = ?3, cheque_no = ?4, paid_amount = ?5, paid_by = ?6,"
             " paid_at = ?7 WHERE client = ?1 AND invoice_no = ?2",
             {client, invoice, keyOrNull(args, 2), keyOrNull(args, 3), due / 100.0, makerOf(ctx, args, 6), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Invoice %1 paid.").arg(invoice));
}

// rpt_msg_center (user): the message report's rows, the user's messages by type.
void rpt_msg_center(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT msg_type, CAST(msg_no AS TEXT) AS msg_no, msg_date, read_flag, msg_text FROM msg_center"
                    " WHERE user_id = ?1 ORDER BY msg_type, msg_date DESC",
                    {key(args, 0)});
}

// msg_center_delete (user, message type [, message number]): the user's messages of that
// type, or the one numbered; never another user's.
void msg_center_delete(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    if (user.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the user."));
    QVariant number;
    if (!args.isMissing(2)) {
        try {
            number = numberOrNull(ctx, args, 2, QStringLiteral("The message number"));
        } catch (const ProcedureError& e) {
            return ctx.answerStatus(-1, e.message());
        }
        if (number.isNull())
            return ctx.answerStatus(-1, QStringLiteral("Please specify the message."));
    }
    const qint64 gone =
        number.isNull()
            ? ctx.exec("DELETE FROM msg_center WHERE user_id = ?1 AND (?2 IS NULL OR msg_type = ?2)", {user, keyOrNull(args, 1)})
            : ctx.exec("DELETE FROM msg_center WHERE user_id = ?1 AND (?2 IS NULL OR msg_type = ?2) AND msg_no = ?3",
                       {user, keyOrNull(args, 1), qint64(number.toLongLong())});
    ctx.answerStatus(0, QStringLiteral("%1 message(s) deleted.").arg(gone));
}

// interface_import_resubmit (client, reference, user): the archived interface records of
// the reference go back into the queue, to be sent again.
void interface_import_resubmit(Context& ctx, const Args& args)
{
    const QString reference = key(args, 1);
    const qint64 queued = ctx.exec("UPDATE interface_queue SET status = 'PENDING', user_id = ?3, queued_at = ?4"
                                   " WHERE client = ?1 AND key1 = ?2 AND status <> 'PENDING'",
                                   {key(args, 0), reference, makerOf(ctx, args, 2), ctx.now()});
    if (reference.isEmpty() || queued == 0) {
        ctx.answerStatus(-1, QStringLiteral("No interface record of %1 is archived to resubmit.").arg(reference));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Order %1 resubmitted: %2 interface record(s) queued again.")
                            .arg(reference)
                            .arg(queued));
}

// The look-ups of the interface queries ("QRYINTERFACE", "QRYIFARCHIVE"): 1 the method
// ("REFERENCE" or "DATE"), 2 the client; the references, or the days (yyyy-MM-dd), of its
// records (the archive's: those done with), each with its latest time queued.
void popupInterfaceRecords(Context& ctx, const Args& args, bool archive)
{
    const ResultTable rows = ctx.query("SELECT key1, queued_at FROM interface_queue WHERE client = ?1"
                                       " AND (?2 = 0 OR status <> 'PENDING') ORDER BY queued_at DESC",
                                       {key(args, 2), archive ? 1 : 0});
    const bool byDate = isWord(args, 1, "DATE");
    ResultTable answer;
    answer.columns = QStringList{byDate ? "Created Date" : "Reference", "Queued"};
    QSet<QString> seen;
    for (const QVariantList& r : rows.rows) {
        const QString code = byDate ? r.value(1).toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"))
                                    : r.value(0).toString();
        if (!code.isEmpty() && !seen.contains(code)) {
            seen.insert(code);
            answer.rows.append({code, r.value(1)});
        }
    }
    ctx.answer(capped(answer));
}

// "SYSOBJECT_FIELD": 1 "P", 3 the activity as typed: the activities the application log
// records, for its query.
void popupLogActivities(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT DISTINCT log_kind AS Activity FROM application_log"
                                " WHERE log_kind IS NOT NULL AND (?1 IS NULL OR log_kind LIKE ?1) ORDER BY log_kind",
                                {prefixPattern(args, 3)})));
}

// The console's payment and interface rows: unpaid invoices of two DEMO customers and an
// archived interface order to resubmit. No messages or log rows: a new installation's
// message centre and log start empty (sign-on announces unread messages).
void demoConsoleRecords(Context& ctx)
{
    const QDateTime now = ctx.now();
    addRowsIfMissing(ctx, QStringLiteral("delivery_order"), {"client", "delivery_order"},
                     {"client", "delivery_order", "warehouse", "customer", "sales_order", "invoice_no", "status",
                      "delivery_date", "created_at", "maker", "last_update"},
                     {{"DEMO", "DO90000001", "WH01", "CUST01", QVariant(), "INV9000001", "DELIVERED",
                       now.date().addDays(-7), now.addDays(-7), "SYSTEM", now},
                      {"DEMO", "DO90000002", "WH01", "CUST01", QVariant(), "INV9000002", "DELIVERED",
                       now.date().addDays(-6), now.addDays(-6), "SYSTEM", now},
                      {"DEMO", "DO90000003", "WH01", "CUST02", QVariant(), "INV9000003", "DELIVERED",
                       now.date().addDays(-5), now.addDays(-5), "SYSTEM", now}});
    addRowsIfMissing(ctx, QStringLiteral("invoice_payment"), {"client", "invoice_no"},
                     {"client", "invoice_no", "customer", "amount", "status"},
                     {{"DEMO", "INV9000001", "CUST01", 1000.25, "UNPAID"},
                      {"DEMO", "INV9000002", "CUST01", 500.25, "UNPAID"},
                      {"DEMO", "INV9000003", "CUST02", 320, "UNPAID"}});
    // A service recorded on an order on its way, for Job Billing on the confirmation screen.
    addRowsIfMissing(ctx, QStringLiteral("value_add_service"), {"client", "reference", "billing_group", "bill_code"},
                     {"client", "reference", "billing_group", "bill_code", "description", "uom", "qty", "status",
                      "completion", "service_date", "maker", "last_update"},
                     {{"DEMO", "SO00000107", "HANDLING", "ADH001", "Price labels", "EA", 12, "WAITING", "OK",
                       now.date(), "SYSTEM", now}});
    if (!anyRow(ctx, "SELECT 1 FROM interface_queue WHERE client = 'DEMO' AND key1 = 'SO00000108'", {}))
        addRows(ctx, QStringLiteral("interface_queue"),
                {"base_name", "event_kind", "client", "key1", "user_id", "source", "status", "queued_at"},
                {{"DEMOSO00000108", "EXPORT SALESORDER PICK", "DEMO", "SO00000108", "ADMIN", "DEMO", "SENT",
                  now.addDays(-1)}});
}

// ACME's dealer's two orders of the day before, picked, delivered on one load and
// despatched: SO00000411 waits for its invoice, SO00000412 was invoiced and is unpaid.
void demoAcmeInvoicing(Context& ctx)
{
    const QDateTime now = ctx.now();
    const QDate yesterday = now.date().addDays(-1);
    const QDateTime despatched = now.addDays(-1);
    if (anyRow(ctx, "SELECT 1 FROM sales_order WHERE client = 'ACME' AND sales_order IN ('SO00000411', 'SO00000412')",
               {}))
        return;
    addRowsIfMissing(ctx, QStringLiteral("load_reference"), {"load_ref"},
                     {"load_ref", "warehouse", "client", "route", "carrier", "vehicle", "status", "load_date"},
                     {{"LS00000411", "WH01", "ACME", "KLANG-VALLEY", "HAULCO", "WXY 1234", "CLOSED", yesterday}});
    struct Order {
        const char* order;
        const char* deliveryOrder;
        const char* invoice;
        int televisions;
        int cables;
    };
    for (const Order& o : {Order{"SO00000411", "DO00000411", nullptr, 6, 12}, Order{"SO00000412", "DO00000412",
                                                                                    "INV9000011", 3, 6}}) {
        const QString order = QString::fromLatin1(o.order);
        const QString delivery = QString::fromLatin1(o.deliveryOrder);
        const QVariant invoice = o.invoice ? QVariant(QString::fromLatin1(o.invoice)) : QVariant();
        ctx.exec("INSERT INTO sales_order (client, sales_order, customer, customer_name, status, order_type, warehouse,"
                 " currency, order_date, delivery_date, route, carrier, vehicle, dlvr_code, dlvr_to, dlvr_street,"
                 " dlvr_bldg, dlvr_town, dlvr_state, dlvr_country, dlvr_postcode, do_no, invoice_no, picked_date,"
                 " date_do_print, date_despatched, created_at, maker, last_update)"
                 " SELECT 'ACME', ?1, c.customer, c.customer_name, 'DESPATCHED', 'NORMAL', 'WH01', 'MYR', ?2, ?3,"
                 " c.route, 'HAULCO', 'WXY 1234', d.delivery, d.name, d.address1, d.address2, d.city, d.state,"
                 " d.country, d.postcode, ?4, ?5, ?6, ?6, ?6, ?7, 'SYSTEM', ?6"
                 " FROM customer c JOIN customer_delivery d ON d.client = c.client AND d.customer = c.customer"
                 " AND d.delivery = c.customer WHERE c.client = 'ACME' AND c.customer = 'ALAMELEC'",
                 {order, yesterday.addDays(-2), yesterday, delivery, invoice, despatched, now.addDays(-3)});
        const QList<QVariantList> lines = {{1, "TV-55", "A", o.televisions, 1899.00, "B-02-01-1"},
                                           {2, "CABLE-HDMI", "01", o.cables, 15.90, "B-02-05-2"}};
        for (const QVariantList& l : lines) {
            addRows(ctx, QStringLiteral("sales_order_line"),
                    {"client", "sales_order", "line_no", "item_no", "input_uom", "input_qty", "grade", "line_status",
                     "qty_base", "qty_allocated", "qty_picked", "unit_price", "location_picked", "despatch_load",
                     "maker", "created_at", "last_update"},
                    {{"ACME", order, l.value(0), l.value(1), "EA", l.value(3), l.value(2), "PICKED", l.value(3),
                      l.value(3), l.value(3), l.value(4), l.value(5), "LS00000411", "SYSTEM", now.addDays(-3),
                      despatched}});
            addRows(ctx, QStringLiteral("delivery_order_line"),
                    {"client", "delivery_order", "line_no", "item_no", "qty", "unit_price"},
                    {{"ACME", delivery, l.value(0), l.value(1), l.value(3), l.value(4)}});
        }
        addRows(ctx, QStringLiteral("load_summary"), {"load_ref", "client", "sales_order", "warehouse", "maker",
                                                      "last_update"},
                {{"LS00000411", "ACME", order, "WH01", "SYSTEM", despatched}});
        addRows(ctx, QStringLiteral("delivery_order"),
                {"client", "delivery_order", "warehouse", "customer", "sales_order", "load_ref", "invoice_no", "status",
                 "delivery_date", "created_at", "print_count", "printed_at", "carrier", "vehicle", "maker",
                 "last_update"},
                {{"ACME", delivery, "WH01", "ALAMELEC", order, "LS00000411", invoice, "DESPATCHED", yesterday,
                  despatched.addSecs(-3600), 1, despatched.addSecs(-1800), "HAULCO", "WXY 1234", "SYSTEM",
                  despatched}});
    }
}

void demoConsole(Context& ctx, const InstallationOptions&)
{
    demoConsoleRecords(ctx);
    demoAcmeInvoicing(ctx);
    addParameters(ctx, QStringLiteral("OPTION_TYPE"),
                  {{"g_fManageSO", "Sales orders", "MNGSO"},
                   {"g_fManagePO", "Purchase orders", "MNGPO"},
                   {"g_fManageReceipt", "Receipts", "MNGRC"},
                   {"g_fManageReplenish", "Replenishments", "MNGRPL"},
                   {"g_fManageWO", "Warehouse tasks", "MNGWO"},
                   {"g_fManageInvoice", "Invoice payments", "MNGINVP"},
                   {"g_fManageDOInvoicing", "Invoicing", "MNGINVG"},
                   {"g_fQueryMsgCenter", "Message centre", "QRYMSGCENTER"},
                   {"g_fQueryInterface", "Interface queue", "QRYINTERFACE"},
                   {"g_fQueryIfArchive", "Interface archive", "QRYIFARCHIVE"},
                   {"g_fQueryIPicks", "Pick query", "QRYIPICK"},
                   {"g_fQueryService", "Service messages", "QRYSERVICE"},
                   {"g_fQueryCompanyClient", "Company query", "QRYCOMPCLT"}});
    addParameters(ctx, QStringLiteral("SOMNGDAYOPTION"),
                  {{"ALL", "Every order waiting to be picked", ""}, {"TODAY", "Waiting, due by today", ""},
                   {"TOMORROW", "Waiting, due by tomorrow", ""}, {"PICKING", "Being picked", ""},
                   {"PICKED", "Picked", ""}, {"DESPATCH", "Despatched", ""}, {"CLOSED", "Closed", ""}});
    addGridLayout(ctx, QStringLiteral("PARAMETERSORTED"), {{"Code", 12, "L"}, {"Description", 34, "L"}, {"Value", 8, "L"}});
    addGridLayout(ctx, QStringLiteral("STKQRYLOC2"),
                  {{"Location", 12, "L"}, {"Qty", 8, "R"}, {"Pallets", 7, "R"}, {"Expiry", 11, "C"}});
    addParameters(ctx, QStringLiteral("SORTBY"),
                  {{"ORDER NO", "Order number", ""}, {"DELIVERY DATE", "Delivery date", ""},
                   {"PRIORITY", "Priority", ""}, {"CUSTOMER", "Customer", ""}});
    // The tabs' codes are also their lists' layout keys: named apart from the item look-up's
    // "ITEM" layout.
    addParameters(ctx, QStringLiteral("IPICK_QRY"), {{"IPICKORDER", "By order", ""}, {"IPICKITEM", "By item", ""}});
    addParameters(ctx, QStringLiteral("SERVICE_QRY"), {{"ERROR", "Errors", ""}, {"APP_LOG", "Application log", ""}});
    addParameters(ctx, QStringLiteral("MSG_TYPE"), {{"ALERT", "Alerts", ""}, {"NOTE", "Notes", ""}});
    ctx.exec("INSERT INTO last_number_counter (seq_group, doc_type, prefix, last_number, ref_length, remark)"
             " VALUES ('DEFAULT', 'BATCH_PICK', 'BP', 0, 10, 'Batch picks') ON CONFLICT (seq_group, doc_type, order_type)"
             " DO NOTHING");
    addGridLayout(ctx, QStringLiteral("MNGSOH"),
                  {{"Sales Order", 13, "L"}, {"Delivery Date", 13, "C"}, {"Status", 11, "L"}, {"Order Date", 12, "C"},
                   {"Customer", 9, "L"}, {"Name", 22, "L"}, {"Route", 6, "L"}, {"Carrier", 7, "L"},
                   {"Order Type", 10, "L"}, {"Customer Ref", 13, "L"}, {"Warehouse", 11, "L"}, {"Priority", 7, "R"},
                   {"Volume", 7, "R"}, {"Weight", 7, "R"}});
    addGridLayout(ctx, QStringLiteral("MNGINVGH"),
                  {{"Sales Order", 12, "L"}, {"Delivery Date", 13, "C"}, {"Status", 11, "L"}, {"Customer", 9, "L"},
                   {"Name", 19, "L"}, {"Delivery Orders", 14, "R"}});
    addGridLayout(ctx, QStringLiteral("MNGINVPH"),
                  {{"Invoice", 12, "L"}, {"Invoice Date", 22, "C"}, {"Status", 11, "L"}, {"Customer", 9, "L"},
                   {"Delivery Orders", 14, "R"}, {"Name", 16, "L"}, {"Sales Order", 12, "L"}, {"Delivery Date", 12, "C"},
                   {"Warehouse", 10, "L"}, {"Load", 9, "L"}, {"Payment", 8, "L"}, {"Amount", 10, "R"}});
    addGridLayout(ctx, QStringLiteral("MNGPOH"),
                  {{"Purchase Order", 11, "L"}, {"Order Date", 12, "C"}, {"Status", 11, "L"}, {"Supplier", 10, "L"}});
    addGridLayout(ctx, QStringLiteral("MNGRCH"), {{"Receipt", 13, "L"}, {"Receipt Date", 12, "C"}, {"Status", 11, "L"}});
    addGridLayout(ctx, QStringLiteral("MNGRPLH"),
                  {{"Sel", 3, "C"}, {"Pick Face", 10, "L"}, {"From", 10, "L"}, {"Warehouse", 11, "L"}, {"Item", 9, "L"},
                   {"Grade", 6, "C"}, {"Pallet", 13, "L"}, {"Description", 27, "L"}, {"Qty", 7, "R"},
                   {"On Hand", 9, "R"}});
    addGridLayout(ctx, QStringLiteral("MNGWOH"),
                  {{"Task", 14, "L"}, {"Confirmed", 10, "C"}, {"Status", 7, "L"}, {"Client", 7, "L"}, {"Item", 12, "L"},
                   {"From", 12, "L"}, {"To", 12, "L"}, {"Kind", 5, "C"}});
    addGridLayout(ctx, QStringLiteral("MNGSOD"),
                  {{"Item", 10, "L"}, {"Line", 5, "R"}, {"Sales Order", 13, "L"}, {"Status", 11, "L"},
                   {"Description", 24, "L"}, {"UOM", 5, "L"}, {"Qty", 7, "R"}, {"Grade", 6, "C"}, {"Lot No", 9, "L"},
                   {"Location", 9, "L"}, {"Order Status", 12, "L"}});
    addGridLayout(ctx, QStringLiteral("MNGPOD"),
                  {{"Line", 5, "R"}, {"Item", 10, "L"}, {"Required", 11, "C"}, {"Status", 9, "L"}, {"UOM", 5, "L"},
                   {"Qty", 7, "R"}, {"Grade", 6, "C"}, {"Lot No", 9, "L"}, {"Expiry", 11, "C"}, {"Remark", 16, "L"},
                   {"Order Status", 12, "L"}});
    addGridLayout(ctx, QStringLiteral("MNGRCD"),
                  {{"Line", 5, "R"}, {"Item", 10, "L"}, {"Receipt Date", 12, "C"}, {"Status", 9, "L"}, {"Pallet", 11, "L"},
                   {"Location", 9, "L"}, {"UOM", 5, "L"}, {"Qty", 7, "R"}, {"Grade", 6, "C"}, {"Lot No", 9, "L"},
                   {"Receipt Status", 14, "L"}});
    for (const char* detail : {"MNGINVGD", "MNGINVPD"})
        addGridLayout(ctx, QString::fromLatin1(detail),
                      {{"Delivery Order", 13, "L"}, {"Sales Order", 11, "L"}, {"Delivery Date", 13, "C"},
                       {"Status", 9, "L"}, {"Customer", 9, "L"}, {"Warehouse", 11, "L"}, {"Load", 10, "L"},
                       {"Invoice", 10, "L"}, {"Printed", 8, "R"}, {"Printed At", 14, "C"}, {"Order Status", 12, "L"}});
    addGridLayout(ctx, QStringLiteral("QRYCOMPCLTH"), {{"Client", 8, "L"}, {"Name", 24, "L"}});
    for (const char* list : {"QRYINTERFACEH", "QRYIFARCHIVEH"})
        addGridLayout(ctx, QString::fromLatin1(list),
                      {{"Queue", 7, "R"}, {"File", 12, "L"}, {"Status", 8, "L"}, {"Client", 7, "L"}, {"Export", 12, "L"},
                       {"Reference", 12, "L"}, {"Queued", 13, "C"}});
    addGridLayout(ctx, QStringLiteral("MSGCENTER"),
                  {{"Flag", 3, "C"}, {"No", 5, "R"}, {"Date", 12, "C"}, {"Read", 5, "C"}, {"Type", 7, "L"},
                   {"Message", 40, "L"}});
    addGridLayout(ctx, QStringLiteral("APP_LOG"),
                  {{"Time", 12, "C"}, {"Activity", 10, "L"}, {"Message", 30, "L"}, {"Detail", 20, "L"}, {"User", 7, "L"}});
    for (const char* tab : {"IPICKORDER", "IPICKITEM"})
        addGridLayout(ctx, QString::fromLatin1(tab),
                      {{"Sales Order", 13, "L"}, {"Client", 7, "L"}, {"Item", 12, "L"}, {"Location", 9, "L"},
                       {"Qty", 6, "R"}, {"Works Order", 13, "L"}});
}

} // namespace

void registerConsole()
{
    registerProcedure(QStringLiteral("frmManage2_grid_get"), frmManage2_grid_get, Access::Read, actorIn(7, 7));
    registerProcedure(QStringLiteral("gridbox_sales_details_get"), gridbox_sales_details_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("frmManage2_priority_update"), frmManage2_priority_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("frmManage2_start_job"), frmManage2_start_job, Access::Write, actor(1));
    registerProcedure(QStringLiteral("frmManage2_close_job"), frmManage2_close_job, Access::Write, actor(1));
    registerProcedure(QStringLiteral("create_replenishment"), create_replenishment, Access::Write, signedOn());
    registerProcedure(QStringLiteral("update_selected_so"), update_selected_so, Access::Write, actor(11));
    registerProcedure(QStringLiteral("release_consol_pick"), release_consol_pick, Access::Write, actor(3));
    registerProcedure(QStringLiteral("selected_so_items_count"), selected_so_items_count, Access::Read, signedOn());
    registerProcedure(QStringLiteral("msg_center_get"), msg_center_get, Access::Read, actor(1));
    registerProcedure(QStringLiteral("application_log_service_msg_get"), application_log_service_msg_get, Access::Read, signedOn());
    // Its user is the one looked up in the log (blank for anyone), never who asks.
    registerProcedure(QStringLiteral("application_log_get"), application_log_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("ipicks_query_get"), ipicks_query_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("interface_import_resubmit"), interface_import_resubmit, Access::Write, actor(3));
    registerProcedure(QStringLiteral("invoice_paid_update"), invoice_paid_update, Access::Write, actor(7));
    registerProcedure(QStringLiteral("msg_center_delete"), msg_center_delete, Access::Write, actor(1));
    registerProcedure(QStringLiteral("rpt_msg_center"), rpt_msg_center, Access::Read, actor(1));
    registerPopupHelpKind(QStringLiteral("QRYINTERFACE"),
                          [](Context& ctx, const Args& args) { popupInterfaceRecords(ctx, args, false); });
    registerPopupHelpKind(QStringLiteral("QRYIFARCHIVE"),
                          [](Context& ctx, const Args& args) { popupInterfaceRecords(ctx, args, true); });
    registerPopupHelpKind(QStringLiteral("SYSOBJECT_FIELD"), popupLogActivities);
    registerProcedure(QStringLiteral("stock_movements_row_id_get"), stock_movements_row_id_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("whse_task_location_change"), whse_task_location_change, Access::Write, actor(1));
    registerPopupHelpKind(QStringLiteral("STKQRYLOC2"), popupItemLocations);
    registerInitStep(QStringLiteral("console"), demoConsole);
}

} // namespace server::procedures
