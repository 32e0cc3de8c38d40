// Procedures of the item enquiry: one item's stock by grade and category, by location,
// its outstanding tasks, movements and transaction totals, its purchase, receipt and
// sales-order lines (by period or by the stock category they feed), a client's stock
// page by page, and serial numbers in stock, on an advance notice, moved and delivered.
// All of them only read.
//
// What the enquiry decides here:
// - the stock categories of "Stock Status", in this order, each a row whose description
//   holds the words the screen drills down by: "ON HAND" and "AVAILABLE" (stock lines),
//   "ON ORDER" (purchase-order quantity not yet received), "ASN" and "RECEIVING" (lines
//   of receipts announced or being received), "PUTAWAY", "PICKING" and "REPLENISH"
//   (outstanding tasks of the kind), "SALES ORDERS" (lines waiting), "RESERVED" (lines
//   being picked) and "PICKED"; the drill-down lists answer exactly the lines a figure
//   counts;
// - a task is outstanding until it is confirmed, closed or cancelled;
// - the stock list pages are whole stock lines in item order, numbered from 1; a page
//   below 1 is page 1; the last column is the number of the last page;
// - serial numbers "in stock" are those not yet delivered; a serial's movements are the
//   steps its record keeps: received, put away, picked and delivered.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/Procedures.h"

#include <QDate>

#include <algorithm>

namespace server::procedures {

namespace {

using platform::ResultTable;



// Open work the enquiry counts.
const char* const kTaskOutstanding = " t.status NOT IN ('CONFIRMED', 'CLOSED', 'CANCELLED')";
const char* const kSalesWaiting = "('DATA ENTRY', 'WAITING', 'BACK ORDER')";
const char* const kSalesReserved = "('PENDING-R', 'PICKING')";

// A status category of the drill-downs as the SQL condition on its lines.
QByteArray salesCondition(const QString& category)
{
    if (category == QLatin1String("RESERVED"))
        return QByteArray(" AND l.line_status IN ") + kSalesReserved;
    // Picked and not yet gone: a line picked in part counts what it has picked.
    if (category == QLatin1String("PICKED"))
        return " AND l.line_status IN ('PICKING', 'PICKED') AND l.qty_picked > 0";
    if (category == QLatin1String("SALES"))
        return QByteArray(" AND l.line_status IN ") + kSalesWaiting;
    return " AND 1 = 0";
}

QByteArray receiptCondition(const QString& category)
{
    if (category == QLatin1String("ASN"))
        return " AND h.status = 'ASN ENTRY'";
    if (category == QLatin1String("RECEIVING"))
        return " AND h.status IN ('DATA ENTRY', 'WAITING')";
    return " AND 1 = 0";
}

const ColumnKinds& dateKinds()
{
    static const ColumnKinds kinds = {
        {QStringLiteral("po_date"), ValueKind::Date},          {QStringLiteral("last_receipt"), ValueKind::Date},
        {QStringLiteral("Last_Update"), ValueKind::DateTime},  {QStringLiteral("Receipt Date"), ValueKind::Date},
        {QStringLiteral("Order Date"), ValueKind::Date},       {QStringLiteral("Delivery Date"), ValueKind::Date},
        {QStringLiteral("Expiry"), ValueKind::Date},           {QStringLiteral("Prod Date"), ValueKind::Date},
        {QStringLiteral("Received"), ValueKind::DateTime},     {QStringLiteral("Date"), ValueKind::DateTime},
        {QStringLiteral("Created"), ValueKind::DateTime},      {QStringLiteral("Required"), ValueKind::Date},
        {QStringLiteral("ASN Date"), ValueKind::Date},         {QStringLiteral("Delivered"), ValueKind::Date}};
    return kinds;
}

// A report's date: "yyyy/mm/dd" as the enquiry prints, the ISO form or a date escape;
// anything else (or blank) is no date.
QVariant reportDay(const Args& args, int i)
{
    const QString text = key(args, i);
    for (const char* format : {"yyyy/MM/dd", "yyyy-MM-dd", "dd/MM/yyyy", "M/d/yyyy"}) {
        const QDate d = QDate::fromString(text, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    try {
        const QDate d = args.date(i);
        return d.isValid() ? QVariant(d) : QVariant();
    } catch (const ProcedureError&) {
        return QVariant();
    }
}

// ---- stock by grade and category ------------------------------------------------------------

struct Category {
    const char* description;
    // Binds ?1 client, ?2 item; answers grade, quantity.
    QByteArray sql;
};

QList<Category> categories()
{
    return {
        {"ON HAND", "SELECT s.grade, SUM(s.qty) FROM stock s WHERE s.client = ?1 AND s.item = ?2 GROUP BY s.grade"},
        {"AVAILABLE", "SELECT s.grade, SUM(s.qty - s.qty_reserved) FROM stock s WHERE s.client = ?1 AND s.item = ?2"
                      " AND s.stock_status = 'AVAILABLE' GROUP BY s.grade"},
        {"ON ORDER", "SELECT l.grade, SUM(l.qty - l.qty_received) FROM purchase_order_line l"
                     " JOIN purchase_order o ON o.client = l.client AND o.order_no = l.order_no"
                     " WHERE l.client = ?1 AND l.item = ?2 AND l.qty > l.qty_received"
                     " AND COALESCE(o.status, '') NOT IN ('CLOSED', 'CANCELLED') GROUP BY l.grade"},
        {"ASN", "SELECT l.grade, SUM(l.base_qty) FROM receipt_detail l JOIN receipt_header h"
                " ON h.client = l.client AND h.receipt_no = l.receipt_no WHERE l.client = ?1 AND l.item_no = ?2"
                + receiptCondition(QStringLiteral("ASN")) + " GROUP BY l.grade"},
        {"RECEIVING", "SELECT l.grade, SUM(l.base_qty) FROM receipt_detail l JOIN receipt_header h"
                      " ON h.client = l.client AND h.receipt_no = l.receipt_no WHERE l.client = ?1 AND l.item_no = ?2"
                      + receiptCondition(QStringLiteral("RECEIVING")) + " GROUP BY l.grade"},
        {"PUTAWAY", QByteArray("SELECT t.grade, SUM(t.whole_qty + t.loose_qty) FROM wo_task t JOIN wo_stock_movement m"
                               " ON m.wo_no = t.wo_no WHERE t.client = ?1 AND t.item_no = ?2 AND m.task_type = 'S' AND")
                        + kTaskOutstanding + " GROUP BY t.grade"},
        {"PICKING", QByteArray("SELECT t.grade, SUM(t.whole_qty + t.loose_qty) FROM wo_task t JOIN wo_stock_movement m"
                               " ON m.wo_no = t.wo_no WHERE t.client = ?1 AND t.item_no = ?2 AND m.task_type = 'P' AND")
                        + kTaskOutstanding + " GROUP BY t.grade"},
        {"REPLENISH", QByteArray("SELECT t.grade, SUM(t.whole_qty + t.loose_qty) FROM wo_task t JOIN wo_stock_movement m"
                                 " ON m.wo_no = t.wo_no WHERE t.client = ?1 AND t.item_no = ?2 AND m.task_type = 'R' AND")
                          + kTaskOutstanding + " GROUP BY t.grade"},
        {"SALES ORDERS", "SELECT l.grade, SUM(l.qty_base) FROM sales_order_line l WHERE l.client = ?1 AND l.item_no = ?2"
                         + salesCondition(QStringLiteral("SALES")) + " GROUP BY l.grade"},
        {"RESERVED", "SELECT l.grade, SUM(l.qty_base) FROM sales_order_line l WHERE l.client = ?1 AND l.item_no = ?2"
                     + salesCondition(QStringLiteral("RESERVED")) + " GROUP BY l.grade"},
        {"PICKED", "SELECT l.grade, SUM(l.qty_picked) FROM sales_order_line l WHERE l.client = ?1 AND l.item_no = ?2"
                   + salesCondition(QStringLiteral("PICKED")) + " GROUP BY l.grade"},
    };
}

// item_grade_stock_get (client, item): one row per stock category: `category_seq` and
// `stock_description` (the screen shows the description in the row's first column, not
// by position), then, under the grade matrix's titles, `UOM` (the item's base unit),
// `Total` and one quantity per active grade code, named by the code, in the header's
// order (a category adds up every size, colour and class). No rows for an item without
// stock or open work.
void item_grade_stock_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    ResultTable t;
    t.columns = {"category_seq", "stock_description", "UOM", "Total"};
    constexpr int kTotal = 3;
    const ResultTable grades = ctx.query("SELECT param_code FROM parameter WHERE param_group = 'GRADE'"
                                         " AND status = 'ACTIVE' ORDER BY sort_seq, param_code");
    QHash<QString, int> gradeColumn;
    for (const QVariantList& g : grades.rows) {
        gradeColumn.insert(g.value(0).toString().toUpper(), int(t.columns.size()));
        t.columns.append(g.value(0).toString());
    }
    if (client.isEmpty() || item.isEmpty()) {
        ctx.answer(t);
        return;
    }
    const QVariant unit =
        ctx.scalar("SELECT base_uom FROM product WHERE client = ?1 AND item = ?2", {client, item});
    bool any = false;
    int seq = 0;
    for (const Category& c : categories()) {
        QVariantList row{++seq, QString::fromLatin1(c.description), unit.isNull() ? QString() : unit.toString()};
        for (int i = kTotal; i < t.columns.size(); ++i)
            row.append(0);
        for (const QVariantList& r : ctx.query(c.sql, {client, item}).rows) {
            const int col = gradeColumn.value(r.value(0).toString().toUpper(), -1);
            if (col >= 0 && r.value(1).toDouble() != 0) {
                row[col] = row.value(col).toDouble() + r.value(1).toDouble();
                row[kTotal] = row.value(kTotal).toDouble() + r.value(1).toDouble();
                any = true;
            }
        }
        t.rows.append(row);
    }
    if (!any)
        t.rows.clear();
    ctx.answer(t);
}

// ---- stock lines --------------------------------------------------------------------------

// get_item_stock_status (client, item, customer, "LOCATION" or "QTY"): the item's stock
// lines (of that owner when a customer is given), by warehouse and location or largest
// quantity first.
void get_item_stock_status(Context& ctx, const Args& args)
{
    const bool byQty = isWord(args, 3, "QTY");
    ResultTable rows = ctx.query(
        QByteArray("SELECT s.warehouse AS Warehouse, s.location AS Location, s.pallet AS Pallet, s.qty AS Qty,"
                   " s.qty_reserved AS Reserved, s.qty - s.qty_reserved AS Available, s.uom AS UOM, s.grade AS Grade,"
                   " s.lot_no AS \"Lot No\", s.batch_no AS \"Batch No\", s.expiry_date AS Expiry,"
                   " s.stock_status AS Status, s.owner AS Owner, s.received_at AS Received FROM stock s"
                   " WHERE s.client = ?1 AND s.item = ?2 AND s.qty <> 0 AND (?3 IS NULL OR s.owner = ?3) ORDER BY ")
            + (byQty ? "s.qty DESC, s.warehouse, s.location" : "s.warehouse, s.location, s.pallet"),
        {key(args, 0), key(args, 1), keyOrNull(args, 2)}, dateKinds());
    showPalletColumn(rows, QStringLiteral("Pallet"));
    ctx.answer(rows);
}

// get_attribute_qty in the enquiry's shape ("QISTKAT", client, item, lot, batch, expiry
// DATE, production DATE, grade, size, colour, class, country, packing, three spare
// values): the client's stock lines matching every attribute given; the item too is a
// filter here. Packing is not kept with stock lines, so it narrows nothing.
ResultTable attributeRows(Context& ctx, const QVariantList& binds)
{
    ResultTable rows = ctx.query(
        "SELECT s.item AS Item, p.description AS Description, s.warehouse AS Warehouse, s.location AS Location,"
        " s.pallet AS Pallet, s.qty AS Qty, s.uom AS UOM, s.grade AS Grade, s.lot_no AS \"Lot No\","
        " s.batch_no AS \"Batch No\", s.expiry_date AS Expiry, s.production_date AS \"Prod Date\","
        " s.size_code AS Size, s.colour AS Colour, s.class_code AS Class, s.country AS Country"
        " FROM stock s LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
        " WHERE s.client = ?1 AND s.qty > 0 AND (?2 IS NULL OR s.item = ?2) AND (?3 IS NULL OR s.lot_no = ?3)"
        " AND (?4 IS NULL OR s.batch_no = ?4) AND (?5 IS NULL OR s.expiry_date = ?5)"
        " AND (?6 IS NULL OR s.production_date = ?6) AND (?7 IS NULL OR s.grade = ?7)"
        " AND (?8 IS NULL OR s.size_code = ?8) AND (?9 IS NULL OR s.colour = ?9)"
        " AND (?10 IS NULL OR s.class_code = ?10) AND (?11 IS NULL OR s.country = ?11)"
        " ORDER BY s.item, s.warehouse, s.location, s.pallet",
        binds, dateKinds());
    showPalletColumn(rows, QStringLiteral("Pallet"));
    return rows;
}

void attributeStock(Context& ctx, const Args& args)
{
    ctx.answer(attributeRows(ctx, {key(args, 1), keyOrNull(args, 2), keyOrNull(args, 3), keyOrNull(args, 4),
                                   dateOrNull(ctx, args, 5, QStringLiteral("Expiry Date")),
                                   dateOrNull(ctx, args, 6, QStringLiteral("Production Date")), keyOrNull(args, 7),
                                   keyOrNull(args, 8), keyOrNull(args, 9), keyOrNull(args, 10), keyOrNull(args, 11)}));
}

// rpt_stock_attribute (client, item, lot, batch, expiry, production date, grade, size,
// colour, class, country, packing): the three attribute reports' rows, each grouping
// them its own way.
void rpt_stock_attribute(Context& ctx, const Args& args)
{
    ctx.answer(attributeRows(ctx, {key(args, 0), keyOrNull(args, 1), keyOrNull(args, 2), keyOrNull(args, 3),
                                   reportDay(args, 4), reportDay(args, 5), keyOrNull(args, 6), keyOrNull(args, 7),
                                   keyOrNull(args, 8), keyOrNull(args, 9), keyOrNull(args, 10)}));
}

// frmQueryItem_grid_page_get ("QISTKLIST", page N, page size N, client): one page of the
// client's stock lines in item order; the last column is the number of the last page.
void frmQueryItem_grid_page_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 3);
    const QVariant sizeArg = numberOrNull(ctx, args, 2, QStringLiteral("Page size"));
    const QVariant pageArg = numberOrNull(ctx, args, 1, QStringLiteral("Page"));
    const qint64 size = std::clamp<qint64>(sizeArg.isNull() ? 20 : qint64(sizeArg.toDouble()), 1, 1000);
    const qint64 page = std::max<qint64>(1, pageArg.isNull() ? 1 : qint64(pageArg.toDouble()));
    const qint64 lines = ctx.scalar("SELECT COUNT(*) FROM stock WHERE client = ?1 AND qty <> 0", {client}).toLongLong();
    const qint64 last = std::max<qint64>(1, (lines + size - 1) / size);
    ResultTable rows = ctx.query(
        "SELECT s.item AS Item, p.description AS Description, s.warehouse AS Warehouse, s.location AS Location,"
        " s.pallet AS Pallet, s.qty AS Qty, s.qty_reserved AS Reserved, s.uom AS UOM, s.grade AS Grade,"
        " s.lot_no AS \"Lot No\", s.expiry_date AS Expiry"
        // The page's lines are found in the index alone; only they are read and joined.
        " FROM (SELECT stock_id FROM stock WHERE client = ?1 AND qty <> 0 ORDER BY item, stock_id LIMIT ?2 OFFSET ?3) pg"
        " JOIN stock s ON s.stock_id = pg.stock_id LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
        " ORDER BY s.item, s.stock_id",
        {client, size, (page - 1) * size}, dateKinds());
    rows.columns.append(QStringLiteral("last_page"));
    for (QVariantList& row : rows.rows)
        row.append(last);
    showPalletColumn(rows, QStringLiteral("Pallet"));
    ctx.answer(rows);
}

// stock_movement_get ("QIITMV" + kind, client, item, kind "P", "S" or "R", "Y"): the
// item's outstanding tasks of that kind, oldest first.
ResultTable taskRows(Context& ctx, const QString& client, const QVariant& item, const QString& kind)
{
    ResultTable rows = ctx.query(
        QByteArray("SELECT t.wo_no AS \"Works Order\", t.task_no AS Task, t.activity AS Activity, t.status AS Status,"
                   " t.sales_order AS \"Sales Order\", t.location_from AS \"From\", t.pallet_from AS Pallet,"
                   " t.location_to AS \"To\", t.whole_qty + t.loose_qty AS Qty,"
                   " COALESCE(t.loose_uom, t.whole_uom) AS UOM, t.grade AS Grade, t.lot_no AS \"Lot No\","
                   " m.operator AS Operator, m.created_at AS Created FROM wo_task t"
                   " JOIN wo_stock_movement m ON m.wo_no = t.wo_no"
                   " WHERE t.client = ?1 AND (?2 IS NULL OR t.item_no = ?2) AND m.task_type = ?3 AND")
            + kTaskOutstanding + " ORDER BY m.created_at, t.wo_no, t.task_no, t.activity",
        {client, item, kind.toUpper()}, dateKinds());
    showPalletColumn(rows, QStringLiteral("Pallet"));
    return rows;
}

void stock_movement_get(Context& ctx, const Args& args)
{
    // No item lists nothing here: the screen always names one.
    ctx.answer(taskRows(ctx, key(args, 1), key(args, 2), key(args, 3)));
}

// rpt_outstanding_tasks (client, kind "P" or "S", item or blank for every item): the
// client's outstanding tasks of that kind.
void rpt_outstanding_tasks(Context& ctx, const Args& args)
{
    ctx.answer(taskRows(ctx, key(args, 0), keyOrNull(args, 2), key(args, 1)));
}

// ---- movements ------------------------------------------------------------------------------

// The day after a period's end (the whole last day counts); NULL stays NULL.
QVariant dayAfter(const QVariant& day)
{
    return day.isNull() ? QVariant() : QVariant(day.toDate().addDays(1));
}

// The movements of one customer's orders, when a customer is given: the customer's orders
// read once, not searched again for every movement.
const char* const kCustomerOfMovement =
    " AND (?5 IS NULL OR m.reference IN (SELECT so.sales_order FROM sales_order so WHERE so.client = ?1"
    " AND so.customer = ?5))";

// gridbox_item_movement_get ("MVTXD1", client, item, from DATE, to DATE, customer,
// "DATE" or "LOCATION"): the item's movements of the period.
ResultTable movementRows(Context& ctx, const QString& client, const QString& item, const QVariant& from,
                         const QVariant& to, const QVariant& customer, bool byLocation)
{
    ResultTable rows = ctx.query(
        QByteArray("SELECT m.moved_at AS Date, m.movement_type AS Type, m.reference AS Reference,"
                   " COALESCE(m.to_location, m.from_location) AS Location, m.mode AS Mode,"
                   " m.from_location AS \"From Location\", m.from_pallet AS \"From Pallet\","
                   " m.to_location AS \"To Location\", m.to_pallet AS \"To Pallet\", m.qty_before AS Before,"
                   " m.qty_moved AS Moved, m.qty_after AS After, m.uom AS UOM, m.grade AS Grade,"
                   " m.lot_no AS \"Lot No\", m.reason_code AS Reason, m.remark AS Remark, m.maker AS Maker"
                   " FROM stock_movement m WHERE m.client = ?1 AND m.item = ?2"
                   " AND (?3 IS NULL OR m.moved_at >= ?3) AND (?4 IS NULL OR m.moved_at < ?4)")
            + kCustomerOfMovement + " ORDER BY "
            + (byLocation ? "COALESCE(m.to_location, m.from_location), m.moved_at, m.seq" : "m.moved_at, m.seq"),
        {client, item, from, dayAfter(to), customer}, dateKinds());
    showPalletColumn(rows, QStringLiteral("From Pallet"));
    showPalletColumn(rows, QStringLiteral("To Pallet"));
    return rows;
}

void gridbox_item_movement_get(Context& ctx, const Args& args)
{
    ctx.answer(movementRows(ctx, key(args, 1), key(args, 2), dateOrNull(ctx, args, 3, QStringLiteral("Start Date")),
                            dateOrNull(ctx, args, 4, QStringLiteral("End Date")), keyOrNull(args, 5),
                            isWord(args, 6, "LOCATION")));
}

// rpt_item_history (client, item, from, to, "DATE" or "LOCATION", -, -): the item's
// movements of the period for its history report.
void rpt_item_history(Context& ctx, const Args& args)
{
    ctx.answer(movementRows(ctx, key(args, 0), key(args, 1), reportDay(args, 2), reportDay(args, 3), QVariant(),
                            isWord(args, 4, "LOCATION")));
}

// gridbox_transaction_summary_get ("QITXSM", client, item, customer, from DATE, to DATE):
// the period's movements by type: how many, the quantity in, out and net.
ResultTable summaryRows(Context& ctx, const QString& client, const QString& item, const QVariant& customer,
                        const QVariant& from, const QVariant& to)
{
    return ctx.query(
        QByteArray("SELECT m.movement_type AS Type, COUNT(*) AS Movements,"
                   " SUM(CASE WHEN m.qty_moved > 0 THEN m.qty_moved ELSE 0 END) AS \"Qty In\","
                   " SUM(CASE WHEN m.qty_moved < 0 THEN -m.qty_moved ELSE 0 END) AS \"Qty Out\","
                   " SUM(m.qty_moved) AS Net FROM stock_movement m WHERE m.client = ?1 AND m.item = ?2"
                   " AND (?3 IS NULL OR m.moved_at >= ?3) AND (?4 IS NULL OR m.moved_at < ?4)")
            + kCustomerOfMovement + " GROUP BY m.movement_type ORDER BY m.movement_type",
        {client, item, from, dayAfter(to), customer});
}

void gridbox_transaction_summary_get(Context& ctx, const Args& args)
{
    ctx.answer(summaryRows(ctx, key(args, 1), key(args, 2), keyOrNull(args, 3),
                           dateOrNull(ctx, args, 4, QStringLiteral("Start Date")),
                           dateOrNull(ctx, args, 5, QStringLiteral("End Date"))));
}

// rpt_item_movement_summary (client, item, customer, from, to): the summary's report.
void rpt_item_movement_summary(Context& ctx, const Args& args)
{
    ctx.answer(summaryRows(ctx, key(args, 0), key(args, 1), keyOrNull(args, 2), reportDay(args, 3), reportDay(args, 4)));
}

// ---- purchase, receipt and sales-order lines ------------------------------------------------

// The purchase lines of the item: the columns the screen builds its rows from.
const char* const kPurchaseLines =
    "SELECT l.order_no AS Order_No, o.create_date AS po_date, l.line_no AS Line_No, l.item AS item_no, l.uom AS UOM,"
    " l.qty AS Qty, l.qty_received, (SELECT SUM(r.base_qty) FROM receipt_detail r WHERE r.client = l.client"
    " AND r.client_po_no = l.order_no AND r.item_no = l.item AND r.status = 'CLOSED') AS qty_putaway,"
    " o.supplier AS Supplier, o.reference_no AS supplier_ref,"
    " (SELECT MAX(r.receipt_no) FROM receipt_detail r WHERE r.client = l.client AND r.client_po_no = l.order_no"
    " AND r.item_no = l.item) AS last_receipt_no,"
    " (SELECT MAX(h.receipt_date) FROM receipt_detail r JOIN receipt_header h ON h.client = r.client"
    " AND h.receipt_no = r.receipt_no WHERE r.client = l.client AND r.client_po_no = l.order_no"
    " AND r.item_no = l.item) AS last_receipt,"
    " l.status AS Status, (SELECT MAX(h.maker) FROM receipt_detail r JOIN receipt_header h ON h.client = r.client"
    " AND h.receipt_no = r.receipt_no WHERE r.client = l.client AND r.client_po_no = l.order_no"
    " AND r.item_no = l.item) AS received_by, l.maker, l.last_update AS Last_Update"
    " FROM purchase_order_line l JOIN purchase_order o ON o.client = l.client AND o.order_no = l.order_no"
    " WHERE l.client = ?1 AND l.item = ?2";

// rpt_item_purchase (client, item, from DATE, to DATE excluded): the item's purchase-order
// lines of orders made in the period.
void rpt_item_purchase(Context& ctx, const Args& args)
{
    ctx.answerQuery(QByteArray(kPurchaseLines)
                        + " AND (?3 IS NULL OR o.create_date >= ?3) AND (?4 IS NULL OR o.create_date < ?4)"
                          " ORDER BY o.create_date, l.order_no, l.line_no",
                    {key(args, 0), key(args, 1), dateOrNull(ctx, args, 2, QStringLiteral("Start Date")),
                     dateOrNull(ctx, args, 3, QStringLiteral("End Date"))},
                    dateKinds());
}

const char* const kReceiptLines =
    "SELECT l.receipt_no AS \"Receipt No\", l.line_no AS Line, h.status AS Status, h.receipt_date AS \"Receipt Date\","
    " h.supplier AS Supplier, l.client_po_no AS \"PO No\", l.pallet_no AS Pallet, l.location AS Location,"
    " l.input_uom AS UOM, l.input_qty AS Qty, l.base_qty AS \"Base Qty\", l.grade AS Grade, l.lot_no AS \"Lot No\","
    " l.expiry_date AS Expiry, l.status AS \"Line Status\""
    " FROM receipt_detail l JOIN receipt_header h ON h.client = l.client AND h.receipt_no = l.receipt_no"
    " WHERE l.client = ?1 AND l.item_no = ?2";

const char* const kSalesLines =
    "SELECT l.sales_order AS \"Sales Order\", l.line_no AS Line, l.line_status AS Status, s.customer AS Customer,"
    " s.order_date AS \"Order Date\", s.delivery_date AS \"Delivery Date\", l.input_uom AS UOM, l.input_qty AS Qty,"
    " l.qty_base AS \"Base Qty\", l.grade AS Grade, l.lot_no AS \"Lot No\", l.location_picked AS Location,"
    " s.status AS \"Order Status\", l.qty_picked AS Picked"
    " FROM sales_order_line l JOIN sales_order s ON s.client = l.client AND s.sales_order = l.sales_order"
    " WHERE l.client = ?1 AND l.item_no = ?2";

// gridbox_item_receipt_get ("QIITRC", client, item, from DATE, to DATE): the item's
// receipt lines of receipts dated in the period.
void gridbox_item_receipt_get(Context& ctx, const Args& args)
{
    ResultTable rows = ctx.query(
        QByteArray(kReceiptLines) + " AND (?3 IS NULL OR h.receipt_date >= ?3) AND (?4 IS NULL OR h.receipt_date < ?4)"
                                    " ORDER BY h.receipt_date, l.receipt_no, l.line_no",
        {key(args, 1), key(args, 2), dateOrNull(ctx, args, 3, QStringLiteral("Start Date")),
         dayAfter(dateOrNull(ctx, args, 4, QStringLiteral("End Date")))},
        dateKinds());
    showPalletColumn(rows, QStringLiteral("Pallet"));
    ctx.answer(rows);
}

// get_item_salesorder ("QISODE", client, item, from DATE, to DATE): the item's sales-order
// lines of orders to deliver in the period.
void get_item_salesorder(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        QByteArray(kSalesLines) + " AND (?3 IS NULL OR s.delivery_date >= ?3) AND (?4 IS NULL OR s.delivery_date < ?4)"
                             " ORDER BY s.delivery_date, l.sales_order, l.line_no",
        {key(args, 1), key(args, 2), dateOrNull(ctx, args, 3, QStringLiteral("Start Date")),
    dayAfter(dateOrNull(ctx, args, 4, QStringLiteral("End Date")))},
        dateKinds());
}

// item_query_order_get (list key, client, item, category): the lines behind one figure of
// "Stock Status": "QIPODE2" the purchase lines still on order, "QIRCDE2" the receipt
// lines of "ASN" or "RECEIVING", "QISODE2" the sales-order lines of "SALES", "RESERVED"
// or "PICKED". Any other key or category answers no rows.
void item_query_order_get(Context& ctx, const Args& args)
{
    const QString list = key(args, 0).toUpper();
    const QString category = key(args, 3).toUpper();
    const QVariantList binds{key(args, 1), key(args, 2)};
    if (list == QLatin1String("QIPODE2") && category == QLatin1String("ON ORDER")) {
        ctx.answerQuery(QByteArray(kPurchaseLines)
                            + " AND l.qty > l.qty_received AND COALESCE(o.status, '') NOT IN ('CLOSED', 'CANCELLED')"
                              " ORDER BY o.create_date, l.order_no, l.line_no",
                        binds, dateKinds());
    } else if (list == QLatin1String("QIRCDE2")) {
        ResultTable rows = ctx.query(QByteArray(kReceiptLines) + receiptCondition(category)
                                         + " ORDER BY h.receipt_date, l.receipt_no, l.line_no",
                                     binds, dateKinds());
        showPalletColumn(rows, QStringLiteral("Pallet"));
        ctx.answer(rows);
    } else if (list == QLatin1String("QISODE2")) {
        ctx.answerQuery(QByteArray(kSalesLines) + salesCondition(category)
                            + " ORDER BY s.delivery_date, l.sales_order, l.line_no",
                        binds, dateKinds());
    } else {
        ctx.answer(ResultTable{});
    }
}

// ---- serial numbers -----------------------------------------------------------------------

const char* const kSerialColumns =
    "SELECT ps.serial_no AS \"Serial No\", ps.item_no AS Item, ps.receipt_no AS Receipt, ps.receipt_date AS \"Receipt Date\","
    " ps.pallet AS Pallet, ps.sales_order AS \"Sales Order\", ps.customer AS Customer,"
    " ps.delivery_order AS \"Delivery Order\", ps.delivery_date AS Delivered, ps.warranty_no AS Warranty,"
    " ps.supplier AS Supplier FROM product_serial ps";

// A range's upper end: the lower end when blank.
QVariant rangeTo(const Args& args, int from, int to)
{
    return key(args, to).isEmpty() ? keyOrNull(args, from) : QVariant(key(args, to));
}

// serial_number_query (client, option, item, from, to): the serial numbers of one
// option: "STOCK" the item's not yet delivered, "SERIAL" matching the range (or the
// beginning typed), "RECEIPT", "SALESORDER", "PALLET" (as shown or stored), "LOCATION"
// (the serials of pallets lying there), "DELIVERED" (delivery dates in the range), "ALL"
// the item's every serial. An option it does not know, or a date it cannot read, is
// answered by a refusing status row.
void serial_number_query(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString option = key(args, 1).toUpper();
    const QVariant item = keyOrNull(args, 2);
    const QVariant from = keyOrNull(args, 3);
    const QVariant to = rangeTo(args, 3, 4);
    QByteArray where;
    QVariantList binds{client, item, from, to};
    if (option == QLatin1String("STOCK") || option == QLatin1String("ALL")) {
        where = " AND ps.item_no = ?2 AND (?3 IS NULL OR ps.serial_no BETWEEN ?3 AND ?4)";
        if (option == QLatin1String("STOCK"))
            where += " AND ps.delivery_order IS NULL";
    } else if (option == QLatin1String("SERIAL")) {
        where = " AND (?2 IS NULL OR ps.item_no = ?2) AND (?3 IS NULL OR ps.serial_no BETWEEN ?3 AND ?4"
                " OR (?5 = 1 AND ps.serial_no LIKE ?6))";
        binds << (key(args, 4).isEmpty() ? 1 : 0) << key(args, 3) + u'%';
    } else if (option == QLatin1String("RECEIPT")) {
        where = " AND (?2 IS NULL OR ps.item_no = ?2) AND ps.receipt_no BETWEEN ?3 AND ?4";
    } else if (option == QLatin1String("SALESORDER")) {
        where = " AND (?2 IS NULL OR ps.item_no = ?2) AND ps.sales_order BETWEEN ?3 AND ?4";
    } else if (option == QLatin1String("PALLET")) {
        // A pallet as shown or as stored, with its suffix.
        where = " AND (?2 IS NULL OR ps.item_no = ?2) AND (ps.pallet BETWEEN ?3 AND ?4 OR ps.pallet BETWEEN ?5 AND ?6)";
        binds << storedPallet(key(args, 3)) << storedPallet(to.toString());
    } else if (option == QLatin1String("LOCATION")) {
        where = " AND (?2 IS NULL OR ps.item_no = ?2) AND ps.delivery_order IS NULL AND EXISTS (SELECT 1 FROM stock s"
                " WHERE s.client = ps.client AND s.pallet = ps.pallet AND s.qty > 0 AND s.location BETWEEN ?3 AND ?4)";
    } else if (option == QLatin1String("DELIVERED")) {
        const QVariant day1 = dateOrNull(ctx, args, 3, QStringLiteral("Date From"));
        const QVariant day2 = key(args, 4).isEmpty() ? day1 : dateOrNull(ctx, args, 4, QStringLiteral("Date To"));
        binds = {client, item, day1, dayAfter(day2)};
        where = " AND ps.item_no = ?2 AND ps.delivery_date IS NOT NULL AND (?3 IS NULL OR ps.delivery_date >= ?3)"
                " AND (?4 IS NULL OR ps.delivery_date < ?4)";
    } else {
        ctx.answerStatus(-1, QStringLiteral("Unknown serial number option %1.").arg(option),
                         QStringLiteral("Choose one of the serial tabs."));
        return;
    }
    ResultTable rows = ctx.query(QByteArray(kSerialColumns) + " WHERE ps.client = ?1" + where
                                     + " ORDER BY ps.item_no, ps.serial_no",
                                 binds, dateKinds());
    showPalletColumn(rows, QStringLiteral("Pallet"));
    ctx.answer(rows);
}

// serial_number_asn_query (client, from, to): serial numbers announced on advance notices,
// by serial range (a blank upper end: the serials beginning with the lower one).
void serial_number_asn_query(Context& ctx, const Args& args)
{
    const bool prefix = key(args, 2).isEmpty();
    ctx.answerQuery(
        "SELECT a.serial_no AS \"Serial No\", a.item_no AS Item, a.receipt_no AS Receipt, a.supplier AS Supplier,"
        " a.asn_date AS \"ASN Date\", a.status AS Status, h.status AS \"Receipt Status\" FROM serial_asn a"
        " LEFT JOIN receipt_header h ON h.client = a.client AND h.receipt_no = a.receipt_no WHERE a.client = ?1"
        " AND (?2 IS NULL OR (?4 = 1 AND a.serial_no LIKE ?5) OR (?4 = 0 AND a.serial_no BETWEEN ?2 AND ?3))"
        " ORDER BY a.serial_no, a.receipt_no",
        {key(args, 0), keyOrNull(args, 1), key(args, 2), prefix ? 1 : 0, key(args, 1) + u'%'}, dateKinds());
}

// product_serial_movements_get (client, item, from, to): each serial's recorded steps,
// received, put away, picked and delivered, in order; no client answers nothing.
void product_serial_movements_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QVariantList binds{client, keyOrNull(args, 1), keyOrNull(args, 2), rangeTo(args, 2, 3)};
    const QByteArray where = " FROM product_serial ps WHERE ps.client = ?1 AND ?1 <> '' AND (?2 IS NULL OR ps.item_no = ?2)"
                             " AND (?3 IS NULL OR ps.serial_no BETWEEN ?3 AND ?4)";
    ResultTable rows = ctx.query(
        "SELECT serial_no AS \"Serial No\", item_no AS Item, step AS Movement, day AS Date, document AS Document,"
        " pallet AS Pallet, party AS \"Customer/Supplier\" FROM ("
        " SELECT ps.serial_no, ps.item_no, 1 AS seq, 'RECEIVED' AS step, ps.receipt_date AS day,"
        " ps.receipt_no AS document, ps.pallet, ps.supplier AS party" + where + " AND ps.receipt_no IS NOT NULL"
        " UNION ALL SELECT ps.serial_no, ps.item_no, 2, 'PUTAWAY', NULL, ps.putaway_order, ps.pallet, NULL"
        + where + " AND ps.putaway_order IS NOT NULL"
        " UNION ALL SELECT ps.serial_no, ps.item_no, 3, 'PICKED', NULL, ps.works_order, ps.pallet, ps.customer"
        + where + " AND ps.works_order IS NOT NULL"
        " UNION ALL SELECT ps.serial_no, ps.item_no, 4, 'DELIVERED', ps.delivery_date, ps.delivery_order, NULL,"
        " ps.customer" + where + " AND ps.delivery_order IS NOT NULL) x ORDER BY serial_no, item_no, seq",
        binds, {{QStringLiteral("Date"), ValueKind::Date}});
    showPalletColumn(rows, QStringLiteral("Pallet"));
    ctx.answer(rows);
}

// rpt_item_serial_status (client, item, grade option, -): the item's serial numbers in
// stock, for the serial tab's report.
void rpt_item_serial_status(Context& ctx, const Args& args)
{
    ResultTable rows = ctx.query(QByteArray(kSerialColumns)
                                     + " WHERE ps.client = ?1 AND ps.item_no = ?2 AND ps.delivery_order IS NULL"
                                       " ORDER BY ps.serial_no",
                                 {key(args, 0), key(args, 1)}, dateKinds());
    showPalletColumn(rows, QStringLiteral("Pallet"));
    ctx.answer(rows);
}

// rpt_product_inventory_status (client, user, "Y"): the client's stock by item, for the
// stock list's report.
void rpt_product_inventory_status(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT s.item AS Item, p.description AS Description, s.uom AS UOM, SUM(s.qty) AS Qty,"
                    " SUM(s.qty_reserved) AS Reserved, SUM(s.qty - s.qty_reserved) AS Available,"
                    " COUNT(DISTINCT s.location) AS Locations FROM stock s"
                    " LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
                    " WHERE s.client = ?1 AND s.qty <> 0 GROUP BY s.item, p.description, s.uom ORDER BY s.item",
                    {key(args, 0)});
}

} // namespace

// The enquiry's shape of the stock picker's procedure (counts.cpp).
void itemEnquiryAttributeStock(Context& ctx, const Args& args)
{
    attributeStock(ctx, args);
}

void demoItemEnquiry(Context& ctx, const InstallationOptions&);

void registerItemQueries()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("item_grade_stock_get"), item_grade_stock_get, read, signedOn());
    registerProcedure(QStringLiteral("get_item_stock_status"), get_item_stock_status, read, signedOn());
    registerProcedure(QStringLiteral("frmQueryItem_grid_page_get"), frmQueryItem_grid_page_get, read, signedOn());
    registerProcedure(QStringLiteral("stock_movement_get"), stock_movement_get, read, signedOn());
    registerProcedure(QStringLiteral("gridbox_item_movement_get"), gridbox_item_movement_get, read, signedOn());
    registerProcedure(QStringLiteral("gridbox_transaction_summary_get"), gridbox_transaction_summary_get, read,
                      signedOn());
    registerProcedure(QStringLiteral("rpt_item_purchase"), rpt_item_purchase, read, signedOn());
    registerProcedure(QStringLiteral("item_query_order_get"), item_query_order_get, read, signedOn());
    registerProcedure(QStringLiteral("gridbox_item_receipt_get"), gridbox_item_receipt_get, read, signedOn());
    registerProcedure(QStringLiteral("get_item_salesorder"), get_item_salesorder, read, signedOn());
    registerProcedure(QStringLiteral("serial_number_query"), serial_number_query, read, signedOn());
    registerProcedure(QStringLiteral("serial_number_asn_query"), serial_number_asn_query, read, signedOn());
    registerProcedure(QStringLiteral("product_serial_movements_get"), product_serial_movements_get, read, signedOn());
    // The reports of the enquiry's tabs.
    registerProcedure(QStringLiteral("rpt_item_history"), rpt_item_history, read, signedOn());
    registerProcedure(QStringLiteral("rpt_item_movement_summary"), rpt_item_movement_summary, read, signedOn());
    registerProcedure(QStringLiteral("rpt_outstanding_tasks"), rpt_outstanding_tasks, read, signedOn());
    registerProcedure(QStringLiteral("rpt_stock_attribute"), rpt_stock_attribute, read, signedOn());
    registerProcedure(QStringLiteral("rpt_item_serial_status"), rpt_item_serial_status, read, signedOn());
    registerProcedure(QStringLiteral("rpt_product_inventory_status"), rpt_product_inventory_status, read,
                      signedOn());
    registerInitStep(QStringLiteral("item enquiry"), demoItemEnquiry);
}

} // namespace server::procedures
