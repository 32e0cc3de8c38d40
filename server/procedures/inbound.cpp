// Procedures of purchase orders and of the quality hold: the order header with its
// shipment information, its lines, the order delete, the release for receipt and the
// approval check; the product's QA record, the stock lines offered for a hold or a
// release, the hold and release of a product or of stock lines, and whether a stock
// line is booked for picking; with their demo rows and grid layouts.
//
// Purchase orders: a header may be amended while the client's amendment mask for
// purchase orders (`poh_change_cs`) allows its stored status; lines are added, changed
// and deleted while the order is in "DATA ENTRY" or "WAITING" (released); a line that
// receipts have taken from stays. The release moves "DATA ENTRY" to "WAITING".
//
// QA: a hold moves the chosen quantity of a stock line to grade "QA" and the stock
// status "QA HOLD" at its destination; a release gives it the chosen grade back as
// available stock. A part that leaves its location goes on a pallet of its own, so that
// a pallet never stands at two places. Stock booked for picking is neither held nor
// released.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/StockLines.h"

#include <QLocale>
#include <cmath>

namespace server::procedures {

namespace {

using platform::ResultTable;
using namespace stocklines;

const QString kDataEntry = QStringLiteral("DATA ENTRY");
const QString kWaiting = QStringLiteral("WAITING");
const QString kQaGrade = QStringLiteral("QA");
const QString kQaHold = QStringLiteral("QA HOLD");

QString numberText(double value)
{
    return QLocale::c().toString(value, 'g', 15);
}

bool exists(Context& ctx, const QByteArray& sql, const QVariantList& binds)
{
    return !ctx.query(sql, binds).rows.isEmpty();
}

bool isGradeCode(Context& ctx, const QString& grade)
{
    return exists(ctx, "SELECT 1 FROM parameter WHERE param_group = 'GRADE' AND param_code = ?1", {grade});
}

// ---- purchase orders ------------------------------------------------------------------------

// The header's columns as the order screen and the receipt header read them.
const char* const kOrderSelect =
    "SELECT o.client AS Client, o.order_no AS Order_No, o.order_type AS ORDER_TYPE, o.status AS Status,"
    " o.reference_no, o.supplier AS Supplier, o.payment_term, o.supplier_name, o.street AS Street, o.bldg,"
    " o.town AS Town, o.country AS Country, o.post_code AS PostCode, o.contact AS Contact, o.phone AS Phone,"
    " o.fax, o.transport_mode, o.carrier AS Carrier, o.ship_instruction, o.street3 AS Street3,"
    " o.state AS State, o.request_by, o.bank_code, o.lc_reqd_date, o.letter_of_credit, o.lc_issue_date,"
    " o.lc_expiry, o.vessel AS VESSEL, o.num_container, o.ship_from, o.ship_to, o.etd AS ETD, o.eta,"
    " o.remarks AS Remarks, o.remarks2, o.create_date, o.created_by AS maker, o.last_receipt, o.received_by,"
    " o.last_update AS Last_Update, o.updated_by, o.warehouse AS Warehouse, o.currency AS Currency"
    " FROM purchase_order o";

// rpt_purchase_order (client, order, user): the printed order's data, the header beside
// each line (an order without lines prints its header once).
void rpt_purchase_order(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT o.client, c.client_name, o.order_no, o.status, o.supplier, o.supplier_name, o.reference_no,"
        " o.create_date, o.transport_mode, o.letter_of_credit, o.eta, l.line_no, l.item AS item_no,"
        " p.description, l.uom, l.qty, l.currency, l.unit_cost, l.req_delivery"
        " FROM purchase_order o JOIN client c ON c.client = o.client"
        " LEFT JOIN purchase_order_line l ON l.client = o.client AND l.order_no = o.order_no"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item"
        " WHERE o.client = ?1 AND o.order_no = ?2 ORDER BY l.line_no",
        {key(args, 0), key(args, 1)});
}

// get_purchase_order (client, order, reference): the order by its number, or, with a
// blank number, the client's latest order of that document reference.
void get_purchase_order(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    if (!order.isEmpty()) {
        ctx.answerQuery(QByteArray(kOrderSelect) + " WHERE o.client = ?1 AND o.order_no = ?2", {client, order});
        return;
    }
    ctx.answerQuery(QByteArray(kOrderSelect)
                        + " WHERE o.client = ?1 AND o.reference_no = ?2 ORDER BY o.create_date DESC,"
                          " o.order_no DESC LIMIT 1",
                    {client, key(args, 2)});
}

// The stored status of an order, its row locked until the call ends; null when there
// is no such order.
QVariant orderStatus(Context& ctx, const QString& client, const QString& order)
{
    const ResultTable rows = ctx.query(
        "SELECT status FROM purchase_order WHERE client = ?1 AND order_no = ?2" + ctx.forUpdate(), {client, order});
    return rows.rows.isEmpty() ? QVariant() : rows.rows.first().value(0);
}

bool linesChangeable(const QString& status)
{
    return status.compare(kDataEntry, Qt::CaseInsensitive) == 0 || status.compare(kWaiting, Qt::CaseInsensitive) == 0;
}

// A new order number from the series "PURCHASE ORDER" of the client's warehouse (else
// of every warehouse), passing over numbers the client's orders use; empty without one.
QString nextOrderNumber(Context& ctx, const QString& client, const QString& warehouse, const QString& user)
{
    for (int tries = 0; tries < 1000; ++tries) {
        ResultTable answer;
        if (!callProcedure(ctx, QStringLiteral("get_next_seq"), {warehouse, QStringLiteral("PURCHASE ORDER"), user},
                           &answer))
            return QString();
        const int column = answer.columns.indexOf(QStringLiteral("next_seq"));
        const QString number = column < 0 ? QString() : answer.rows.value(0).value(column).toString().trimmed();
        if (number.isEmpty())
            return QString();
        if (!exists(ctx, "SELECT 1 FROM purchase_order WHERE client = ?1 AND order_no = ?2", {client, number}))
            return number;
    }
    return QString();
}

// upd_purchase_order (client, order, order type, status, reference, supplier, payment
// term, supplier name, street, building, town, country, post code, contact, phone, fax,
// shipping mode, carrier, shipping instruction, user, third street line, state): creates
// the order in "DATA ENTRY" (numbered from the series when the number is blank) or
// amends its header; the status sent is never taken. Answers the status row with
// Order_No and Status.
void upd_purchase_order(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    QString order = key(args, 1);
    const QString orderType = key(args, 2);
    const QString supplier = key(args, 5);
    const QString user = makerOf(ctx, args, 19);
    auto refuse = [&](const QString& message, const QString& status = QString()) {
        ctx.answerStatus(-1, message, QString(),
                         {{QStringLiteral("Order_No"), order}, {QStringLiteral("Status"), status}});
    };
    const ResultTable clientRow = ctx.query("SELECT warehouse FROM client WHERE client = ?1", {client});
    if (client.isEmpty() || clientRow.rows.isEmpty()) {
        refuse(QStringLiteral("Invalid Client Code."));
        return;
    }
    if (order.size() > 50) {
        refuse(QStringLiteral("The purchase order number is longer than 50 characters."));
        return;
    }
    if (!orderType.isEmpty()
        && !exists(ctx, "SELECT 1 FROM order_type WHERE category = 'PURCHASE' AND order_type = ?1 AND status = 'ACTIVE'",
                   {orderType})) {
        refuse(QStringLiteral("Invalid Order Type %1.").arg(orderType));
        return;
    }
    if (!supplier.isEmpty()
        && !exists(ctx, "SELECT 1 FROM supplier WHERE client = ?1 AND supplier = ?2", {client, supplier})) {
        refuse(QStringLiteral("Supplier %1 is not a supplier of client %2.").arg(supplier, client));
        return;
    }

    static const char* const kColumns[] = {"supplier_name", "street", "bldg", "town", "country", "post_code",
                                           "contact", "phone", "fax", "transport_mode", "carrier",
                                           "ship_instruction"};
    Columns values{{QStringLiteral("client"), client},
                   {QStringLiteral("order_type"), keyOrNull(args, 2)},
                   {QStringLiteral("reference_no"), keyOrNull(args, 4)},
                   {QStringLiteral("supplier"), keyOrNull(args, 5)},
                   {QStringLiteral("payment_term"), keyOrNull(args, 6)}};
    for (int i = 0; i < 12; ++i)
        values.append({QLatin1String(kColumns[i]), keyOrNull(args, 7 + i)});
    values.append({QStringLiteral("street3"), keyOrNull(args, 20)});
    values.append({QStringLiteral("state"), keyOrNull(args, 21)});
    values.append({QStringLiteral("updated_by"), user});
    values.append({QStringLiteral("last_update"), ctx.now()});

    const QVariant stored = order.isEmpty() ? QVariant() : orderStatus(ctx, client, order);
    if (!stored.isNull()) {
        const QString status = stored.toString();
        if (!amendableByMask(ctx, client, "poh_change_cs", status)) {
            refuse(QStringLiteral("Error! Purchase Order %1 is %2 and cannot be modified.").arg(order, status), status);
            return;
        }
        ctx.upsert(QStringLiteral("purchase_order"), {QStringLiteral("client"), QStringLiteral("order_no")},
                   values + Columns{{QStringLiteral("order_no"), order}});
        ctx.answerStatus(0, QStringLiteral("Purchase Order %1 updated.").arg(order), QString(),
                         {{QStringLiteral("Order_No"), order}, {QStringLiteral("Status"), status}});
        return;
    }
    if (order.isEmpty()) {
        order = nextOrderNumber(ctx, client, clientRow.rows.first().value(0).toString(), user);
        if (order.isEmpty()) {
            refuse(QStringLiteral("There is no number series for purchase orders: type the order number."));
            return;
        }
    }
    values.append({QStringLiteral("order_no"), order});
    values.append({QStringLiteral("warehouse"), clientRow.rows.first().value(0)});
    values.append({QStringLiteral("status"), kDataEntry});
    values.append({QStringLiteral("create_date"), ctx.now().date()});
    values.append({QStringLiteral("created_by"), user});
    ctx.insert(QStringLiteral("purchase_order"), values);
    ctx.answerStatus(0, QStringLiteral("Purchase Order %1 created.").arg(order), QString(),
                     {{QStringLiteral("Order_No"), order}, {QStringLiteral("Status"), kDataEntry}});
}

// po_ship_info_update (client, order, initiated by, bank, LC required date, letter of
// credit, LC issue date, LC expiry, vessel, containers, ship from, ship to, latest ship
// date, ETA, remarks, shipping-instruction remarks, user, message flag): the order's
// shipment information, while its client's mask allows amending it.
void po_ship_info_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QVariant stored = orderStatus(ctx, client, order);
    if (stored.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Purchase Order %1 not found.").arg(order));
        return;
    }
    if (!amendableByMask(ctx, client, "poh_change_cs", stored.toString())) {
        ctx.answerStatus(-1, QStringLiteral("Error! Purchase Order %1 is %2 and cannot be modified.")
                                 .arg(order, stored.toString()));
        return;
    }
    const QVariant containers = numberOrNull(ctx, args, 9, QStringLiteral("The number of containers"));
    if (!containers.isNull() && (containers.toDouble() < 0 || containers.toDouble() != std::floor(containers.toDouble()))) {
        ctx.answerStatus(-1, QStringLiteral("The number of containers must be a whole number, 0 or more."));
        return;
    }
    ctx.upsert(QStringLiteral("purchase_order"), {QStringLiteral("client"), QStringLiteral("order_no")},
               {{QStringLiteral("client"), client},
                {QStringLiteral("order_no"), order},
                {QStringLiteral("request_by"), keyOrNull(args, 2)},
                {QStringLiteral("bank_code"), keyOrNull(args, 3)},
                {QStringLiteral("lc_reqd_date"), dateOrNull(ctx, args, 4, QStringLiteral("The LC required date"))},
                {QStringLiteral("letter_of_credit"), keyOrNull(args, 5)},
                {QStringLiteral("lc_issue_date"), dateOrNull(ctx, args, 6, QStringLiteral("The LC issue date"))},
                {QStringLiteral("lc_expiry"), dateOrNull(ctx, args, 7, QStringLiteral("The LC expiry date"))},
                {QStringLiteral("vessel"), keyOrNull(args, 8)},
                {QStringLiteral("num_container"), containers.isNull() ? QVariant() : QVariant(qint64(containers.toDouble()))},
                {QStringLiteral("ship_from"), keyOrNull(args, 10)},
                {QStringLiteral("ship_to"), keyOrNull(args, 11)},
                {QStringLiteral("etd"), dateOrNull(ctx, args, 12, QStringLiteral("The latest ship date"))},
                {QStringLiteral("eta"), dateOrNull(ctx, args, 13, QStringLiteral("The ETA"))},
                {QStringLiteral("remarks"), keyOrNull(args, 14)},
                {QStringLiteral("remarks2"), keyOrNull(args, 15)},
                {QStringLiteral("updated_by"), makerOf(ctx, args, 16)},
                {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Shipment information of Purchase Order %1 updated.").arg(order));
}

// del_purchase_order (client, order, user): the order with its lines, while it is in
// "DATA ENTRY" and no receipt has taken from it.
void del_purchase_order(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QVariant stored = orderStatus(ctx, client, order);
    if (stored.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Purchase Order %1 not found.").arg(order));
        return;
    }
    if (stored.toString().compare(kDataEntry, Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("Purchase Order %1 is %2: only an order in DATA ENTRY can be deleted.")
                                 .arg(order, stored.toString()));
        return;
    }
    if (exists(ctx, "SELECT 1 FROM purchase_order_line WHERE client = ?1 AND order_no = ?2 AND qty_received > 0",
               {client, order})) {
        ctx.answerStatus(-1, QStringLiteral("Purchase Order %1 has received lines and cannot be deleted.").arg(order));
        return;
    }
    const QStringList orderKey{QStringLiteral("client"), QStringLiteral("order_no")};
    ctx.remove(QStringLiteral("purchase_order_line"), orderKey, {client, order});
    ctx.remove(QStringLiteral("purchase_order"), orderKey, {client, order});
    ctx.answerStatus(0, QStringLiteral("Purchase Order %1 deleted.").arg(order));
}

// The line's columns as the line edit reads them.
const char* const kLineSelect =
    "SELECT l.line_no AS Line_No, l.item AS item_no, p.description AS Description, l.uom AS uom1, l.qty AS qty1,"
    " l.uom2 AS UOM, l.qty2 AS Qty, l.currency AS Currency, l.unit_cost, l.req_delivery, l.grade AS Grade,"
    " l.lot_no AS lot, l.batch_no AS batch, l.expiry_date, l.prod_date AS Prod_Date, l.item_size AS Item_Size,"
    " l.item_color AS Item_Color, l.item_class AS Item_Class, l.item_width, l.item_depth, l.item_height,"
    " l.item_weight AS Item_Weight, l.remark, l.udf1, l.udf2, l.udf3, l.udf4, l.udf5, l.owner AS Owner,"
    " l.status AS Status, l.qty_received"
    " FROM purchase_order_line l LEFT JOIN product p ON p.client = l.client AND p.item = l.item";

// get_po_detail (grid key, client, order [, line]): the order's lines as the grid shows
// them (line number first), or one line's columns. The key "QUERYPO" answers the lines
// still to come in the positions the receipt screen takes them from: 2 the unit, 3 the
// outstanding quantity, 4 grade, 5 lot, 6 batch, 7 expiry, 8 production date.
void get_po_detail(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString order = key(args, 2);
    if (isWord(args, 0, "QUERYPO")) {
        ctx.answerQuery(
            "SELECT l.line_no AS Line_No, l.item AS item_no, l.uom2 AS UOM, l.qty2 - l.qty_received AS Outstanding,"
            " l.grade AS Grade, l.lot_no AS lot, l.batch_no AS batch, l.expiry_date, l.prod_date, l.qty2 AS Ordered,"
            " l.qty_received AS Received, p.description AS Description"
            " FROM purchase_order_line l LEFT JOIN product p ON p.client = l.client AND p.item = l.item"
            " WHERE l.client = ?1 AND l.order_no = ?2 AND l.qty2 > l.qty_received ORDER BY l.line_no",
            {client, order});
        return;
    }
    if (!args.isMissing(3) && !args.isNull(3)) {
        ctx.answerQuery(QByteArray(kLineSelect) + " WHERE l.client = ?1 AND l.order_no = ?2 AND l.line_no = ?3",
                        {client, order, args.integer(3)});
        return;
    }
    ctx.answerQuery(
        "SELECT l.line_no AS Line_No, l.item AS item_no, p.description AS Description, l.uom2 AS UOM, l.qty2 AS Qty,"
        " l.qty_received, l.grade AS Grade, l.lot_no AS lot, l.batch_no AS batch, l.expiry_date, l.req_delivery,"
        " l.currency AS Currency, l.unit_cost, l.owner AS Owner, l.status AS Status"
        " FROM purchase_order_line l LEFT JOIN product p ON p.client = l.client AND p.item = l.item"
        " WHERE l.client = ?1 AND l.order_no = ?2 ORDER BY l.line_no",
        {client, order});
}

bool isProductUnit(Context& ctx, const QString& client, const QString& item, const QString& uom)
{
    return exists(ctx, "SELECT 1 FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3", {client, item, uom});
}

// upd_order_line (client, order, line, supplier, reference, owner, item, unit, quantity,
// second unit, second quantity, currency, unit price, requirement date, grade, lot,
// batch, expiry, production date, size, colour, class, width, depth, height, weight,
// user, remark, five user-defined fields): a blank line adds the next line of the
// order, a line number changes that line. Answers the status row with Line_No.
void upd_order_line(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QString item = key(args, 6);
    const QString owner = key(args, 5);
    const QString uom = key(args, 7);
    const QString uom2 = key(args, 9);
    const QString grade = key(args, 14);
    const QString user = makerOf(ctx, args, 26);
    auto refuse = [&](const QString& message, const QString& detail = QString()) {
        ctx.answerStatus(-1, message, detail, {{QStringLiteral("Line_No"), keyOrNull(args, 2)}});
    };
    const QVariant stored = orderStatus(ctx, client, order);
    if (stored.isNull()) {
        refuse(QStringLiteral("Purchase Order %1 not found.").arg(order));
        return;
    }
    if (!linesChangeable(stored.toString())) {
        refuse(QStringLiteral("Error! Purchase Order cannot be modified."),
               QStringLiteral("Purchase Order %1 is %2.").arg(order, stored.toString()));
        return;
    }
    if (item.isEmpty()
        || !exists(ctx, "SELECT 1 FROM product WHERE client = ?1 AND item = ?2 AND status <> 'INACTIVE'", {client, item})) {
        refuse(QStringLiteral("Invalid Product %1.").arg(item), QStringLiteral("Choose an active product of the client."));
        return;
    }
    if (uom2.isEmpty() || !isProductUnit(ctx, client, item, uom2)) {
        refuse(QStringLiteral("Error! Invalid Unit of Measure."), QStringLiteral("Unit '%1' of %2.").arg(uom2, item));
        return;
    }
    if (!uom.isEmpty() && !isProductUnit(ctx, client, item, uom)) {
        refuse(QStringLiteral("Error! Invalid Unit of Measure."), QStringLiteral("Unit '%1' of %2.").arg(uom, item));
        return;
    }
    const QVariant qty = numberOrNull(ctx, args, 8, QStringLiteral("The first quantity"));
    const QVariant qty2 = numberOrNull(ctx, args, 10, QStringLiteral("The quantity"));
    const QVariant cost = numberOrNull(ctx, args, 12, QStringLiteral("The unit price"));
    if (qty2.isNull() || qty2.toDouble() <= 0) {
        refuse(QStringLiteral("Please specify a quantity above 0."));
        return;
    }
    if ((!qty.isNull() && qty.toDouble() < 0) || (!cost.isNull() && cost.toDouble() < 0)) {
        refuse(QStringLiteral("Quantities and the unit price cannot be below 0."));
        return;
    }
    if (!owner.isEmpty()
        && !exists(ctx, "SELECT 1 FROM customer WHERE client = ?1 AND customer = ?2", {client, owner})) {
        refuse(QStringLiteral("Invalid Customer Code."), owner);
        return;
    }
    if (!grade.isEmpty() && !isGradeCode(ctx, grade)) {
        refuse(QStringLiteral("Invalid Item Grade %1.").arg(grade));
        return;
    }
    Columns values{{QStringLiteral("client"), client},
                   {QStringLiteral("order_no"), order},
                   {QStringLiteral("owner"), keyOrNull(args, 5)},
                   {QStringLiteral("item"), item},
                   {QStringLiteral("uom"), keyOrNull(args, 7)},
                   {QStringLiteral("qty"), qty},
                   {QStringLiteral("uom2"), uom2},
                   {QStringLiteral("qty2"), qty2},
                   {QStringLiteral("currency"), keyOrNull(args, 11)},
                   {QStringLiteral("unit_cost"), cost},
                   {QStringLiteral("req_delivery"), dateOrNull(ctx, args, 13, QStringLiteral("The requirement date"))},
                   {QStringLiteral("grade"), keyOrNull(args, 14)},
                   {QStringLiteral("lot_no"), keyOrNull(args, 15)},
                   {QStringLiteral("batch_no"), keyOrNull(args, 16)},
                   {QStringLiteral("expiry_date"), dateOrNull(ctx, args, 17, QStringLiteral("The expiry date"))},
                   {QStringLiteral("prod_date"), dateOrNull(ctx, args, 18, QStringLiteral("The production date"))},
                   {QStringLiteral("item_size"), keyOrNull(args, 19)},
                   {QStringLiteral("item_color"), keyOrNull(args, 20)},
                   {QStringLiteral("item_class"), keyOrNull(args, 21)},
                   {QStringLiteral("item_width"), numberOrNull(ctx, args, 22, QStringLiteral("The item width"))},
                   {QStringLiteral("item_depth"), numberOrNull(ctx, args, 23, QStringLiteral("The item depth"))},
                   {QStringLiteral("item_height"), numberOrNull(ctx, args, 24, QStringLiteral("The item height"))},
                   {QStringLiteral("item_weight"), numberOrNull(ctx, args, 25, QStringLiteral("The item weight"))},
                   {QStringLiteral("remark"), keyOrNull(args, 27)},
                   {QStringLiteral("maker"), user},
                   {QStringLiteral("last_update"), ctx.now()}};
    for (int i = 0; i < 5; ++i)
        values.append({QStringLiteral("udf%1").arg(i + 1), keyOrNull(args, 28 + i)});

    const QString line = key(args, 2);
    if (!line.isEmpty()) {
        bool whole = false;
        const qint64 lineNo = line.toLongLong(&whole);
        const ResultTable existing =
            whole ? ctx.query("SELECT item, qty_received FROM purchase_order_line WHERE client = ?1 AND order_no = ?2"
                              " AND line_no = ?3",
                              {client, order, lineNo})
                  : ResultTable();
        if (existing.rows.isEmpty()) {
            refuse(QStringLiteral("Purchase Order %1 has no line %2.").arg(order, line));
            return;
        }
        const QVariantList& row = existing.rows.first();
        if (row.value(1).toDouble() > 0 && row.value(0).toString().compare(item, Qt::CaseInsensitive) != 0) {
            refuse(QStringLiteral("Line %1 has receipts: its product cannot change.").arg(line));
            return;
        }
        ctx.upsert(QStringLiteral("purchase_order_line"),
                   {QStringLiteral("client"), QStringLiteral("order_no"), QStringLiteral("line_no")},
                   values + Columns{{QStringLiteral("line_no"), lineNo}});
        ctx.answerStatus(0, QStringLiteral("Line %1 of Purchase Order %2 updated.").arg(lineNo).arg(order), QString(),
                         {{QStringLiteral("Line_No"), lineNo}});
        return;
    }
    // The order's row is locked (orderStatus), so two workstations never draw one number.
    const qint64 lineNo = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM purchase_order_line"
                                     " WHERE client = ?1 AND order_no = ?2",
                                     {client, order})
                              .toLongLong();
    ctx.insert(QStringLiteral("purchase_order_line"), values + Columns{{QStringLiteral("line_no"), lineNo}});
    ctx.answerStatus(0, QStringLiteral("Line %1 added to Purchase Order %2.").arg(lineNo).arg(order), QString(),
                     {{QStringLiteral("Line_No"), lineNo}});
}

// delete_po_detail (client, order, line, user): one line, while the order is in "DATA
// ENTRY" or "WAITING" and no receipt has taken from the line.
void delete_po_detail(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QString line = key(args, 2);
    const QVariant stored = orderStatus(ctx, client, order);
    if (stored.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Purchase Order %1 not found.").arg(order));
        return;
    }
    if (!linesChangeable(stored.toString())) {
        ctx.answerStatus(-1, QStringLiteral("Error! Purchase Order cannot be modified."));
        return;
    }
    bool whole = false;
    const qint64 lineNo = line.toLongLong(&whole);
    const ResultTable rows = whole ? ctx.query("SELECT qty_received FROM purchase_order_line WHERE client = ?1"
                                               " AND order_no = ?2 AND line_no = ?3",
                                               {client, order, lineNo})
                                   : ResultTable();
    if (rows.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Purchase Order %1 has no line %2.").arg(order, line));
        return;
    }
    if (rows.rows.first().value(0).toDouble() > 0) {
        ctx.answerStatus(-1, QStringLiteral("Line %1 has receipts and cannot be deleted.").arg(line));
        return;
    }
    ctx.remove(QStringLiteral("purchase_order_line"),
               {QStringLiteral("client"), QStringLiteral("order_no"), QStringLiteral("line_no")},
               {client, order, lineNo});
    ctx.answerStatus(0, QStringLiteral("Line %1 of Purchase Order %2 deleted.").arg(line, order));
}

// po_release_update (client, order, user): releases an order in "DATA ENTRY" that has
// lines for receipt ("WAITING"). Answers the status row with Status.
void po_release_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QVariant stored = orderStatus(ctx, client, order);
    const QString status = stored.toString();
    auto refuse = [&](const QString& message) {
        ctx.answerStatus(-1, message, QString(), {{QStringLiteral("Status"), status}});
    };
    if (stored.isNull()) {
        refuse(QStringLiteral("Purchase Order %1 not found.").arg(order));
        return;
    }
    if (status.compare(kDataEntry, Qt::CaseInsensitive) != 0) {
        refuse(QStringLiteral("Purchase Order %1 is %2: only an order in DATA ENTRY can be released.").arg(order, status));
        return;
    }
    if (!exists(ctx, "SELECT 1 FROM purchase_order_line WHERE client = ?1 AND order_no = ?2", {client, order})) {
        refuse(QStringLiteral("Purchase Order %1 has no lines to release.").arg(order));
        return;
    }
    ctx.exec("UPDATE purchase_order SET status = ?3, released_by = ?4, released_at = ?5, updated_by = ?4,"
             " last_update = ?5 WHERE client = ?1 AND order_no = ?2",
             {client, order, kWaiting, makerOf(ctx, args, 2), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Purchase Order %1 released for receipt.").arg(order), QString(),
                     {{QStringLiteral("Status"), kWaiting}});
}

// po_approval_check (client, order, user): the approval the client asks for its orders'
// release (level 1 with PO_AUTHORISATION "Y", else 0) and whether the order has been
// released ("Y"/"N").
void po_approval_check(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const ResultTable rows =
        ctx.query("SELECT released_by FROM purchase_order WHERE client = ?1 AND order_no = ?2", {client, order});
    const bool required = ctx.scalar("SELECT param_value FROM client_parameter WHERE client = ?1 AND customer = ''"
                                     " AND param_group = 'CLIENT_PARAMETER' AND param_code = 'PO_AUTHORISATION'",
                                     {client})
                              .toString()
                              .trimmed()
                          == u"Y";
    const Columns approval{{QStringLiteral("approval_level"), required ? 1 : 0},
                           {QStringLiteral("approval_flag"),
                            !rows.rows.isEmpty() && !rows.rows.first().value(0).toString().isEmpty() ? "Y" : "N"}};
    if (rows.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Purchase Order %1 not found.").arg(order), QString(), approval);
        return;
    }
    ctx.answerStatus(0, QString(), QString(), approval);
}

// ---- QA hold and release --------------------------------------------------------------------

// qa_get_product_detail (client, item): the product's QA record.
void qa_get_product_detail(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT default_grade, pre_qa_grade, blocked_by, blocked_date, qa_ref_no, blocked_remarks,"
                    " released_by, released_date, rel_ref_no, released_remarks FROM product"
                    " WHERE client = ?1 AND item = ?2",
                    {key(args, 0), key(args, 1)});
}

// The stock column behind each filter kind of the pallet list and each field of
// "pallet_field_get"; a column the stock table lacks (receipt numbers and references
// come with the receipts) lists nothing and filters everything out.
struct StockField {
    const char* kind;
    const char* field;
    const char* column;
};
const StockField kStockFields[] = {
    {"RECEIPT", "order_no", "receipt_no"},    {"REF", "ref_no", "ref_no"},          {"LOT", "lot_no", "lot_no"},
    {"BATCH", "batch_no", "batch_no"},        {"EXPIRY", "expiry_date", "expiry_date"},
    {"MFGDATE", "prod_date", "production_date"}, {"COLOR", "item_color", "colour"}, {"SIZE", "item_size", "size_code"},
    {"CLASS", "item_class", "class_code"}};

// The stock column of a filter kind or field; empty when there is none, or when the stock
// table lacks it. `known` tells an unknown name from a column not kept.
QString stockColumn(Context& ctx, const QString& name, bool byKind, bool* known)
{
    *known = false;
    for (const StockField& f : kStockFields) {
        if (name.compare(QLatin1String(byKind ? f.kind : f.field), Qt::CaseInsensitive) != 0)
            continue;
        *known = true;
        const QString column = QLatin1String(f.column);
        return ctx.db().columnNames(QStringLiteral("stock")).contains(column, Qt::CaseInsensitive) ? column : QString();
    }
    return QString();
}

// pallet_field_get (field, client, item): the values of one field among the item's stock
// lines.
void pallet_field_get(Context& ctx, const Args& args)
{
    bool known = false;
    const QString column = stockColumn(ctx, key(args, 0), false, &known);
    if (!known)
        ctx.raise(QStringLiteral("Invalid column name '%1'.").arg(key(args, 0)), 207);
    if (column.isEmpty()) {
        ctx.answer(ResultTable{{key(args, 0)}, {}});
        return;
    }
    ctx.answerQuery(QStringLiteral("SELECT DISTINCT %1 FROM stock WHERE client = ?1 AND item = ?2"
                                   " AND %1 IS NOT NULL ORDER BY %1")
                        .arg(column)
                        .toUtf8(),
                    {key(args, 1), key(args, 2)});
}

// qa_get_pallet_detail (mode, client, item, -, filter kind, filter value): the item's
// stock lines a hold ("ONHOLD": lines not in grade QA) or a release (the others) may
// take, in the grid's columns: selection "N", stock key, warehouse, location, pallet
// as shown, current grade, available quantity, quantity to move (all of it), unit,
// grade to set (QA for a hold; the product's grade before its hold, else its default
// grade, for a release), destination (where it lies), then lot, batch, expiry and status.
void qa_get_pallet_detail(Context& ctx, const Args& args)
{
    const bool hold = isWord(args, 0, "ONHOLD");
    const QString client = key(args, 1);
    const QString item = key(args, 2);
    const QString kind = key(args, 4);
    const QString value = key(args, 5);
    QByteArray filter;
    QVariantList binds{client, item, kQaGrade};
    if (!kind.isEmpty() && !value.isEmpty()) {
        bool known = false;
        const QString column = stockColumn(ctx, kind, true, &known);
        if (column.isEmpty()) {
            filter = " AND 1 = 0";
        } else if (column == u"expiry_date" || column == u"production_date") {
            binds << QVariant(args.date(5));
            filter = QStringLiteral(" AND s.%1 = ?4").arg(column).toUtf8();
        } else {
            binds << value;
            filter = QStringLiteral(" AND s.%1 = ?4").arg(column).toUtf8();
        }
    }
    const ResultTable rows = ctx.query(
        QByteArray("SELECT 'N' AS sel, s.stock_id, s.warehouse, s.location, s.pallet, s.grade, s.qty - s.qty_reserved,"
                   " s.uom, COALESCE(p.pre_qa_grade, p.default_grade), s.lot_no, s.batch_no, s.expiry_date,"
                   " s.stock_status FROM stock s LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
                   " WHERE s.client = ?1 AND s.item = ?2 AND s.qty > 0 AND ")
            + (hold ? "COALESCE(s.grade, '') <> ?3" : "s.grade = ?3") + filter
            + " ORDER BY s.warehouse, s.location, s.pallet, s.stock_id",
        binds);
    ResultTable answer{{"Sel", "stock_id", "Warehouse", "Location", "Pallet", "Grade", "qty_avail", "qty_move", "UOM",
                        "new_grade", "dest_location", "Lot_No", "Batch_No", "expiry_date", "Status"},
                       {}};
    for (const QVariantList& r : rows.rows) {
        const QString available = numberText(r.value(6).toDouble());
        QString grade = hold ? kQaGrade : r.value(8).toString();
        if (!hold && grade.compare(kQaGrade, Qt::CaseInsensitive) == 0)
            grade.clear();
        answer.rows.append({r.value(0), r.value(1), r.value(2), r.value(3), shownPallet(r.value(4).toString()),
                            r.value(5), available, available, r.value(7), grade, r.value(3), r.value(9), r.value(10),
                            r.value(11), r.value(12)});
    }
    ctx.answer(answer);
}

// qty_booked_get (stock key): what of the line is booked for picking.
void qty_booked_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT qty_reserved + CASE WHEN stock_status IN ('PICKING', 'PICKED') THEN qty ELSE 0 END"
                    " AS qty_booked FROM stock WHERE stock_id = ?1",
                    {args.integer(0)});
}

// The product hold and release: 0 client, 1 item, 2 user, 4 QA reference, 5 remarks.
void qa_product(Context& ctx, const Args& args, bool hold)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    const ResultTable rows = ctx.query(
        "SELECT default_grade, pre_qa_grade FROM product WHERE client = ?1 AND item = ?2" + ctx.forUpdate(), {client, item});
    if (rows.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Error! Item '%1' is not a valid product for %2.").arg(item, client));
        return;
    }
    const QString grade = rows.rows.first().value(0).toString();
    const QString before = rows.rows.first().value(1).toString();
    const bool onHold = grade == kQaGrade && !before.isEmpty();
    const QString reference = key(args, 4);
    if (reference.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify QA Ref No."));
        return;
    }
    const QString user = makerOf(ctx, args, 2);
    if (hold) {
        if (onHold) {
            ctx.answerStatus(-1, QStringLiteral("Product %1 is already on QA hold.").arg(item));
            return;
        }
        ctx.exec("UPDATE product SET pre_qa_grade = ?3, default_grade = ?4, blocked_by = ?5, blocked_date = ?6,"
                 " qa_ref_no = ?7, blocked_remarks = ?8, released_by = NULL, released_date = NULL, rel_ref_no = NULL,"
                 " released_remarks = NULL WHERE client = ?1 AND item = ?2",
                 {client, item, grade.isEmpty() ? QStringLiteral("A") : grade, kQaGrade, user, ctx.now(), reference,
                  keyOrNull(args, 5)});
        ctx.answerStatus(0, QStringLiteral("Product %1 put on QA hold under %2.").arg(item, reference));
        return;
    }
    if (!onHold) {
        ctx.answerStatus(-1, QStringLiteral("Product %1 is not on QA hold.").arg(item));
        return;
    }
    ctx.exec("UPDATE product SET default_grade = pre_qa_grade, pre_qa_grade = NULL, released_by = ?3,"
             " released_date = ?4, rel_ref_no = ?5, released_remarks = ?6 WHERE client = ?1 AND item = ?2",
             {client, item, user, ctx.now(), reference, keyOrNull(args, 5)});
    ctx.answerStatus(0, QStringLiteral("Product %1 released from QA hold to grade %2.").arg(item, before));
}

void qa_onhold_product_item(Context& ctx, const Args& args)
{
    qa_product(ctx, args, true);
}

void qa_release_product_item(Context& ctx, const Args& args)
{
    qa_product(ctx, args, false);
}

// One stock line held or released. The arguments differ by call and are gathered here.
struct PalletMove {
    QString user;
    QString key;        // the stock line, as text
    QString pallet;     // stored
    QString reference;
    QString remarks;
    QString grade;
    QVariant qty;
    QString warehouse;
    QString location;   // destination
};

void qa_pallet(Context& ctx, const PalletMove& m, bool hold)
{
    const QString what = hold ? QStringLiteral("QA hold") : QStringLiteral("QA release");
    bool whole = false;
    const qint64 id = m.key.toLongLong(&whole);
    std::optional<StockLine> line = whole ? readLine(ctx, id) : std::nullopt;
    if (!line || line->pallet.compare(m.pallet, Qt::CaseInsensitive) != 0
        || (!m.warehouse.isEmpty() && line->warehouse.compare(m.warehouse, Qt::CaseInsensitive) != 0)) {
        ctx.answerStatus(-1, QStringLiteral("Stock line %1 of pallet %2 not found.").arg(m.key, shownPallet(m.pallet)));
        return;
    }
    const QString pallet = shownPallet(line->pallet);
    if (m.reference.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify QA Ref No."));
        return;
    }
    const bool isHeld = line->grade().compare(kQaGrade, Qt::CaseInsensitive) == 0;
    if (hold == isHeld) {
        ctx.answerStatus(-1, hold ? QStringLiteral("Pallet %1 is already on QA hold.").arg(pallet)
                                  : QStringLiteral("Pallet %1 is not on QA hold.").arg(pallet));
        return;
    }
    const QString status = line->values.value(QStringLiteral("stock_status")).toString().toUpper();
    if (line->reserved > 0 || status == u"PICKING" || status == u"PICKED") {
        ctx.answerStatus(-1, QStringLiteral("Picking in Progress. Please complete / cancel before QA hold Action."),
                         QStringLiteral("Pallet %1").arg(pallet));
        return;
    }
    const double qty = m.qty.toDouble();
    if (m.qty.isNull() || qty <= 0) {
        ctx.answerStatus(-1, QStringLiteral("Pallet %1: the %2 quantity must be above 0.").arg(pallet, what));
        return;
    }
    if (qty > line->available() + 1e-9) {
        ctx.answerStatus(-1, QStringLiteral("Release Qty cannot be greater that available."),
                         QStringLiteral("Pallet %1: %2 available.").arg(pallet, numberText(line->available())));
        return;
    }
    QString grade = hold ? kQaGrade : m.grade;
    if (!hold && (grade.isEmpty() || grade.compare(kQaGrade, Qt::CaseInsensitive) == 0 || !isGradeCode(ctx, grade))) {
        ctx.answerStatus(-1, QStringLiteral("Invalid Request."), QStringLiteral("Pallet %1: release grade '%2'.").arg(pallet, grade));
        return;
    }
    const QString location = m.location.isEmpty() ? line->location : m.location;
    const bool moves = location.compare(line->location, Qt::CaseInsensitive) != 0;
    const bool partial = qty < line->available() - 1e-9;
    if (moves) {
        const QString locationStatus = ctx.scalar("SELECT status FROM location WHERE warehouse = ?1 AND location = ?2",
                                                  {line->warehouse, location})
                                           .toString();
        if (locationStatus != u"AVAIL") {
            ctx.answerStatus(-1, QStringLiteral("Specified location invalid."),
                             QStringLiteral("Location %1 in warehouse %2.").arg(location, line->warehouse));
            return;
        }
    } else if (partial) {
        ctx.answerStatus(-1, QStringLiteral("Partial OnHold/release cannot to the same location."),
                         QStringLiteral("Pallet %1").arg(pallet));
        return;
    }

    // What leaves the location goes on a pallet of its own unless it is all the pallet
    // holds there, so that no pallet stands at two places.
    StockLine target = *line;
    if (moves) {
        const qint64 others = ctx.scalar("SELECT count(*) FROM stock WHERE warehouse = ?1 AND pallet = ?2"
                                         " AND location IS NOT DISTINCT FROM ?3 AND stock_id <> ?4",
                                         {line->warehouse, line->pallet, line->location, line->id})
                                  .toLongLong();
        if (partial || others > 0) {
            ResultTable answer;
            callProcedure(ctx, QStringLiteral("get_next_pallet_no"), {line->client}, &answer);
            const int column = answer.columns.indexOf(QStringLiteral("Pallet"));
            const QString next = column < 0 ? QString() : answer.rows.value(0).value(column).toString();
            if (next.isEmpty()) {
                ctx.answerStatus(-1, QStringLiteral("No pallet number series is set up."),
                                 QStringLiteral("The moved part needs a pallet of its own."));
                return;
            }
            target.pallet = next;
        }
        target.location = location;
    }
    target.values.insert(QStringLiteral("grade"), grade);
    target.values.insert(QStringLiteral("stock_status"), hold ? kQaHold : QStringLiteral("AVAILABLE"));

    const Movement movement{hold ? QStringLiteral("QA HOLD") : QStringLiteral("QA RELEASE"), QStringLiteral("PALLET"),
                            m.reference, m.user, QString(), m.remarks};
    // The whole line keeps its key (it changes in place unless a line alike takes it in).
    holdStock(ctx, movement, 1, *line, target, qty);
    ctx.answerStatus(0, QStringLiteral("Pallet %1: %2 %3 to grade %4 at %5%6.")
                            .arg(pallet, numberText(qty), hold ? QStringLiteral("put on QA hold") : QStringLiteral("released"),
                                 grade, location,
                                 target.pallet == line->pallet ? QString()
                                                               : QStringLiteral(" on pallet %1").arg(shownPallet(target.pallet))));
}

QVariant quantity(Context& ctx, const Args& args, int i)
{
    return numberOrNull(ctx, args, i, QStringLiteral("The quantity"));
}

// qa_onhold_pallet_item2 (user, stock key, stored pallet, -, QA reference, remarks,
// grade, quantity, warehouse, destination, -).
void qa_onhold_pallet_item2(Context& ctx, const Args& args)
{
    qa_pallet(ctx,
              {makerOf(ctx, args, 0), key(args, 1), key(args, 2), key(args, 4), key(args, 5), key(args, 6),
               quantity(ctx, args, 7), key(args, 8), key(args, 9)},
              true);
}

// qa_release_pallet_item2 (user, stock key, stored pallet, grid row, QA reference,
// remarks, -, grade, quantity, warehouse, destination). The grid row tells the server
// nothing: the line is the one of the stock key.
void qa_release_pallet_item2(Context& ctx, const Args& args)
{
    qa_pallet(ctx,
              {makerOf(ctx, args, 0), key(args, 1), key(args, 2), key(args, 4), key(args, 5), key(args, 7),
               quantity(ctx, args, 8), key(args, 9), key(args, 10)},
              false);
}

// ---- demo installation ------------------------------------------------------------------

void demoInbound(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    const QDate today = now.date();
    ctx.exec("UPDATE supplier SET address2 = 'Unit 3-1', address3 = 'Jurong Port', town = 'Singapore',"
             " post_code = '609428', fax = '+65 6123 4568' WHERE client = 'DEMO' AND supplier = 'SUP01'");
    ctx.exec("UPDATE supplier SET town = 'Bangkok', state = 'Bangkok', post_code = '10120'"
             " WHERE client = 'DEMO' AND supplier = 'SUP02'");
    ctx.exec("UPDATE purchase_order SET order_type = 'NORMAL', supplier_name = 'Global Foods Supply',"
             " street = '5 Export Road', country = 'SG', contact = 'Mei', phone = '+65 6123 4567',"
             " transport_mode = 'SEA', payment_term = '30 DAYS', updated_by = 'SYSTEM', last_update = ?1"
             " WHERE client = 'DEMO' AND order_no IN ('PO00000001', 'PO00000003')",
             {now});
    addRows(ctx, QStringLiteral("purchase_order"),
            {"client", "order_no", "reference_no", "supplier", "warehouse", "status", "currency", "create_date",
             "created_by", "order_type", "supplier_name", "street", "town", "state", "country", "contact", "phone",
             "transport_mode", "released_by", "released_at", "updated_by", "last_update"},
            {{"DEMO", "PO00000005", "REF-2605", "SUP02", "WH01", kWaiting, "MYR", today, "SYSTEM", "NORMAL",
              "Pacific Packaging", "18 Port Street", "Bangkok", "Bangkok", "TH", "Somchai", "+66 2 123 4567", "SEA",
              "SYSTEM", now, "SYSTEM", now}});
    const QStringList lineColumns{"client", "order_no", "line_no", "item", "uom2", "qty2", "currency", "unit_cost",
                                  "req_delivery", "grade", "lot_no", "expiry_date", "maker", "last_update"};
    addRows(ctx, QStringLiteral("purchase_order_line"), lineColumns,
            {{"DEMO", "PO00000001", 1, "ITEM001", "CTN", 20, "MYR", 96.0, today.addDays(7), "A", "LOT2610",
              QDate(2028, 1, 31), "SYSTEM", now},
             {"DEMO", "PO00000001", 2, "ITEM003", "EA", 50, "MYR", 25.0, today.addDays(7), "A", QVariant(), QVariant(),
              "SYSTEM", now},
             {"DEMO", "PO00000005", 1, "ITEM002", "EA", 120, "MYR", 11.5, today.addDays(3), "A", "OIL1001",
              QDate(2028, 10, 1), "SYSTEM", now},
             {"DEMO", "PO00000005", 2, "ITEM004", "EA", 240, "MYR", 5.4, today.addDays(3), "A", "SAR2610",
              QDate(2029, 3, 1), "SYSTEM", now}});
    addParameters(ctx, QStringLiteral("PAY-TERM"), {{"COD", "Cash on delivery"}, {"30 DAYS", "30 days net"},
                                                     {"60 DAYS", "60 days net"}});
    addParameters(ctx, QStringLiteral("BANK"), {{"MAYBANK", "Malayan Banking Berhad"}, {"CIMB", "CIMB Bank"}});
    ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq) VALUES"
             " ('GRADE', 'QA', 'Held for quality inspection', 9) ON CONFLICT (param_group, param_code) DO NOTHING");
    ctx.exec("INSERT INTO system_config (cfg_code, cfg_description, cfg_value) VALUES ('QA_MULTIREL',"
             " 'Release several QA pallets at once (Y/N)', 'N') ON CONFLICT (cfg_code) DO NOTHING");

    // More of the lot-tracked ITEM004, on pallets of their own, for the QA screens (ITEM001
    // stands on two pallets already).
    addRows(ctx, QStringLiteral("stock"),
            {"client", "item", "warehouse", "location", "pallet", "qty", "grade", "lot_no", "expiry_date", "uom",
             "received_at"},
            {{"DEMO", "ITEM004", "WH01", "B-01-03-1", "P000000610", 180, "A", "SAR2604", QDate(2028, 4, 1), "EA", now},
             {"DEMO", "ITEM004", "WH01", "B-01-04-1", "P000000620", 150, "A", "SAR2604", QDate(2028, 4, 1), "EA", now}});

    addGridLayout(ctx, QStringLiteral("POENTRY"),
                  {{"Line #", 6, "R"}, {"Product ID", 11, "L"}, {"Description", 26, "L"}, {"UOM", 6, "C"},
                   {"Quantity", 8, "R"}, {"Received", 8, "R"}, {"Grade", 6, "C"}, {"Lot #", 10, "L"},
                   {"Batch #", 9, "L"}, {"Expiry", 12, "C"}, {"Req. Date", 12, "C"}, {"Currency", 8, "C"},
                   {"Unit Price", 9, "R"}, {"Owner", 9, "L"}, {"Status", 9, "C"}});
    for (const QString& key : {QStringLiteral("QAMNTHOLD"), QStringLiteral("QAMNTREL")}) {
        const bool hold = key == u"QAMNTHOLD";
        addGridLayout(ctx, key,
                      {{"Sel", 4, "C"}, {"Stock ID", 7, "R"}, {"Whse", 6, "C"}, {"Location", 10, "L"},
                       {"Pallet", 10, "L"}, {"Grade", 6, "C"}, {"Avail Qty", 8, "R"},
                       {hold ? "Hold Qty" : "Release Qty", 11, "R"}, {"UOM", 5, "C"},
                       {hold ? "Hold Grade" : "Release Grade", 13, "C"}, {"Dest Location", 12, "L"}, {"Lot #", 9, "L"},
                       {"Batch #", 9, "L"}, {"Expiry", 10, "C"}, {"Status", 9, "C"}});
    }
}

} // namespace

void registerInbound()
{
    registerProcedure(QStringLiteral("get_purchase_order"), get_purchase_order, Access::Read, signedOn());
    registerProcedure(QStringLiteral("upd_purchase_order"), upd_purchase_order, Access::Write, actor(20));
    registerProcedure(QStringLiteral("po_ship_info_update"), po_ship_info_update, Access::Write, actor(17));
    registerProcedure(QStringLiteral("del_purchase_order"), del_purchase_order, Access::Write, actor(3));
    registerProcedure(QStringLiteral("get_po_detail"), get_po_detail, Access::Read, signedOn());
    registerProcedure(QStringLiteral("upd_order_line"), upd_order_line, Access::Write, actor(27));
    registerProcedure(QStringLiteral("delete_po_detail"), delete_po_detail, Access::Write, actor(4));
    registerProcedure(QStringLiteral("po_release_update"), po_release_update, Access::Write, actor(3));
    registerProcedure(QStringLiteral("po_approval_check"), po_approval_check, Access::Read, actor(3));
    registerProcedure(QStringLiteral("qa_get_product_detail"), qa_get_product_detail, Access::Read, signedOn());
    registerProcedure(QStringLiteral("qa_get_pallet_detail"), qa_get_pallet_detail, Access::Read, signedOn());
    registerProcedure(QStringLiteral("pallet_field_get"), pallet_field_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_purchase_order"), rpt_purchase_order, Access::Read, actor(3));
    registerProcedure(QStringLiteral("qty_booked_get"), qty_booked_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("qa_onhold_product_item"), qa_onhold_product_item, Access::Write, actor(3));
    registerProcedure(QStringLiteral("qa_release_product_item"), qa_release_product_item, Access::Write, actor(3));
    registerProcedure(QStringLiteral("qa_onhold_pallet_item2"), qa_onhold_pallet_item2, Access::Write, actor(1));
    registerProcedure(QStringLiteral("qa_release_pallet_item2"), qa_release_pallet_item2, Access::Write, actor(1));
    registerInitStep(QStringLiteral("purchase orders and QA"), demoInbound);
}

} // namespace server::procedures
