// Procedures of inter-warehouse transfer orders: the header (read, save), the lines (list,
// one line, save, removal), the source warehouse's stock of a line's attributes, the
// "IW_TRANSFER" look-up and the transfer document's data; the pick zone transfers (the
// pallets a pick zone needs for the picks of a date, and their transfer works orders);
// with their demo rows.
//
// A transfer order is a `sales_order` of order type 'IWT' (schema 420): the client stands
// in the customer's place and the source warehouse is the order's warehouse, so that
// "release_sales_order" and "manual_pick_sales_order" release and pick it as they do a
// sales order. Its numbers come from the series "IW TRANSFER" and pass over every order
// number in use, sales orders included.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/StockLines.h"
#include "server/procedures/Transfers.h"

#include <QHash>
#include <QLocale>
#include <cmath>

namespace server::procedures {

namespace {

using platform::ResultTable;

// The order type that sets transfers apart from the sales orders sharing `sales_order`. The header
// look-ups here bind it, so the number of an ordinary sales order reads as "not found" instead of
// being opened or changed as a transfer.
const QString kTransferType = QStringLiteral("IWT");
// The one status in which an inter-warehouse order's header and lines may change. New ownership
// orders start in it too, but those stay open to change until they are "CLOSED".
const QString kDataEntry = QStringLiteral("DATA ENTRY");


// The transfer order's status, empty when the client has no such transfer order.
QString transferStatus(Context& ctx, const QString& client, const QString& order, bool lock = false)
{
    // With `lock` the header row is read for update. The procedures that change the order or its
    // lines ask for this, so that the status they test still holds when they write and two calls
    // on one order take turns. The text is joined from fixed parts; the values are bound.
    return ctx
        .scalar(QByteArray("SELECT status FROM sales_order WHERE client = ?1 AND sales_order = ?2 AND order_type = ?3")
                    + (lock ? ctx.forUpdate() : QByteArray()),
                {client, order, kTransferType})
        .toString();
}

// Whether the warehouse has a station of that number and of the type asked for. A station of
// another type counts as absent, so a check-in station cannot be given as a despatch grid.
bool stationOf(Context& ctx, const QString& warehouse, const QString& station, const char* type)
{
    return anyRow(ctx, "SELECT 1 FROM station WHERE warehouse = ?1 AND station = ?2 AND station_type = ?3",
                  {warehouse, station, QString::fromLatin1(type)});
}

// How many base units one `uom` of the item holds (a blank unit is the base unit, and
// `uom` is set to it); 0 for a unit the item lacks.
double unitFactor(Context& ctx, const QString& client, const QString& item, QString* uom)
{
    // The caller's variable is filled in, not a copy, because the callers store or report the unit
    // afterwards. A line sent without a unit is thus saved with the item's base unit by name and
    // not with a blank.
    if (uom->isEmpty())
        *uom = ctx.scalar("SELECT base_uom FROM product WHERE client = ?1 AND item = ?2", {client, item}).toString();
    // A missing row gives a null value, which reads as 0. The callers test for a factor of 0 or
    // less to refuse the unit, so an unknown unit never multiplies a quantity.
    return ctx.scalar("SELECT qty_per_uom FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3",
                      {client, item, *uom})
        .toDouble();
}

// A typed date as the screen sends it for a filter: ISO or the short date (day first);
// an invalid date for text that is neither.
QDate typedDate(const Args& args, int i)
{
    // Unlike `dateOrNull`, which the saving procedures use with a field name, this reads the text
    // itself and answers an invalid date when no format fits. The stock enquiry turns that into
    // "no filter".
    const QString text = key(args, i);
    // The first format that fits the whole text wins, and the slashed ones put the day first:
    // 03/04/2024 is 3 April. A new format belongs after those it could be confused with, or it
    // changes how existing input is read.
    for (const char* format : {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "dd-MM-yyyy"}) {
        const QDate date = QDate::fromString(text, QString::fromLatin1(format));
        // Qt reads a two-digit year as 19yy, so years before 1930 are moved on a century: 05/03/24
        // parses as 1924 and becomes 2024, while 05/03/95 stays 1995. The same shift applies to a
        // year typed in full, so 1925 becomes 2025.
        if (date.isValid())
            return date.year() < 1930 ? date.addYears(100) : date;
    }
    return QDate();
}

// inter_whse_transfer_order_get (client, order): the header.
void inter_whse_transfer_order_get(Context& ctx, const Args& args)
{
    // The aliases are the column names of the answer and differ from the table's: the order's own
    // `warehouse` is answered as `whse_source`. An unknown order, or one that is not a transfer,
    // gives no row and no error status.
    ctx.answerQuery(
        "SELECT sales_order AS Order_No, status AS Status, order_date AS create_date, warehouse AS whse_source,"
        " whse_dest, despatch, checkin_dest, remarks AS Remarks, maker, last_update"
        " FROM sales_order WHERE client = ?1 AND sales_order = ?2 AND order_type = ?3",
        {key(args, 0), key(args, 1), kTransferType});
}

// iwt_order_update (client, order, date DATE, status, source warehouse, despatch grid,
// destination warehouse, check-in station, remarks, maker): a blank order is a new one
// in "DATA ENTRY" numbered from the series; a number amends that order while it is in
// data entry. The status sent is not taken. Answers `Order_No`.
void iwt_order_update(Context& ctx, const Args& args)
{
    // The arguments are read by position, so this order must stay in step with the list above and
    // with the maker's place given to `actor` at registration. Argument 3, the status, is passed
    // over on purpose: only the stored status decides whether the order may change.
    const QString client = key(args, 0);
    QString order = key(args, 1);
    const QString source = key(args, 4);
    const QString despatch = key(args, 5);
    const QString dest = key(args, 6);
    const QString checkIn = key(args, 7);
    const QString maker = makerOf(ctx, args, 9);
    // A refusal carries `Order_No` too, so the answer has the same column as a success. `order` is
    // captured by reference: it is null for a new order that was refused before it got a number,
    // else the number sent.
    auto refuse = [&](const QString &message, const QString &detail = QString()) {
        ctx.answerStatus(-1, message, detail,
                         {{QStringLiteral("Order_No"), order.isEmpty() ? QVariant() : QVariant(order)}});
    };
    if (!anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client})) {
        refuse(QStringLiteral("Client %1 not found.").arg(client));
        return;
    }
    // Both warehouses are required. The loop stops at the first that is blank or unknown, the
    // source before the destination, and the message names that one.
    for (const QString& warehouse : {source, dest}) {
        if (warehouse.isEmpty() || !anyRow(ctx, "SELECT 1 FROM warehouse WHERE warehouse = ?1", {warehouse})) {
            refuse(QStringLiteral("Warehouse %1 not found.").arg(warehouse));
            return;
        }
    }
    // Compared without regard to case, so that the same code typed in two ways is still seen as
    // one warehouse.
    if (source.compare(dest, Qt::CaseInsensitive) == 0) {
        refuse(QStringLiteral("Source and Destination warehouse cannot be the same."));
        return;
    }
    // The two stations are optional, but one that is given must belong to the right end: the
    // despatch grid to the source warehouse, the check-in station to the destination. That is why
    // these checks follow those of the warehouses.
    if (!despatch.isEmpty() && !stationOf(ctx, source, despatch, "DESPATCH")) {
        refuse(QStringLiteral("%1 is no despatch grid of warehouse %2.").arg(despatch, source));
        return;
    }
    if (!checkIn.isEmpty() && !stationOf(ctx, dest, checkIn, "CHECK-IN")) {
        refuse(QStringLiteral("%1 is no check-in station of warehouse %2.").arg(checkIn, dest));
        return;
    }
    const QVariant date = dateOrNull(ctx, args, 2, QStringLiteral("The order date"));
    const QDateTime now = ctx.now();
    // The columns that a new order and an amendment both write. The keys, the status and the order
    // type are left out, so an amendment cannot alter them. An order sent without a date gets
    // today's, on an amendment as well.
    const Columns values{{"warehouse", source},
                         {"despatch", despatch.isEmpty() ? QVariant() : QVariant(despatch)},
                         {"whse_dest", dest},
                         {"checkin_dest", checkIn.isEmpty() ? QVariant() : QVariant(checkIn)},
                         {"remarks", args.text(8).trimmed().isEmpty() ? QVariant() : QVariant(args.text(8).trimmed())},
                         {"order_date", date.isValid() ? date : QVariant(now.date())},
                         {"maker", maker},
                         {"last_update", now}};
    // The number is drawn only now, after the checks above, so a refused order uses none up. The
    // look-up passed along asks for the number under any client and any order type, which keeps a
    // transfer from taking a sales order's number.
    if (order.isEmpty()) {
        order = nextSeriesNumber(ctx, QStringLiteral("IW TRANSFER"), QStringLiteral("IW"), 8,
                                 QStringLiteral("Inter-warehouse transfer orders"),
                                 "SELECT 1 FROM sales_order WHERE sales_order = ?1", maker);
        // The client goes in as the customer as well, since a transfer has no outside customer.
        // `values` is appended to the key columns, so a column must stand in one of the two lists
        // and not in both.
        Columns row{{"client", client},   {"sales_order", order}, {"customer", client},
                    {"status", kDataEntry}, {"order_type", kTransferType}, {"created_at", now}};
        row.append(values);
        ctx.insert(QStringLiteral("sales_order"), row);
        ctx.answerStatus(0, QStringLiteral("Transfer order %1 created.").arg(order), QString(),
                         {{QStringLiteral("Order_No"), order}});
        return;
    }
    // Read with the lock before the status is judged: without it the order could leave data entry
    // between this test and the UPDATE below.
    const QString status = transferStatus(ctx, client, order, true);
    if (status.isEmpty()) {
        refuse(QStringLiteral("Transfer order %1 of client %2 not found.").arg(order, client));
        return;
    }
    if (status.compare(kDataEntry, Qt::CaseInsensitive) != 0) {
        refuse(QStringLiteral("Transfer order %1 is %2: it can no longer be changed.").arg(order, status));
        return;
    }
    QStringList sets;
    QVariantList binds{client, order};
    // Builds the SET list from `values`. The binds start with the two keys, so the first column
    // added is ?3 (`warehouse = ?3`), the next ?4, and so on. The value must be appended before
    // the size is read, or the numbers would be one too low.
    for (const auto& [column, value] : values) {
        binds << value;
        sets << QStringLiteral("%1 = ?%2").arg(column).arg(binds.size());
    }
    // The order type is not repeated in this WHERE: `transferStatus` has already shown that this
    // client and number are a transfer.
    ctx.exec(QStringLiteral("UPDATE sales_order SET %1 WHERE client = ?1 AND sales_order = ?2")
                 .arg(sets.join(QStringLiteral(", ")))
                 .toUtf8(),
             binds);
    ctx.answerStatus(0, QStringLiteral("Transfer order %1 saved.").arg(order), QString(),
                     {{QStringLiteral("Order_No"), order}});
}

// One select list for the whole grid and for a single line. Its sixteen columns stand in the order
// of the sixteen headings of the WHSETRANSFER layout set up in `demoTransfers`; a column added,
// dropped or moved here needs the same change there.
const QByteArray kLineColumns =
    "l.line_no AS Line_No, l.item_no, p.description AS Description, l.input_uom AS UOM, l.input_qty AS Qty,"
    " l.grade AS Grade, l.lot_no AS Lot_No, l.batch_no AS Batch_No, l.expiry_date, l.prod_date AS Prod_Date,"
    " l.item_size AS Item_Size, l.item_color AS Item_Color, l.item_class AS Item_Class, l.supplier AS Supplier,"
    " l.stock_owner AS Owner, l.line_status AS Status";

// iwt_detail_get (client, order [, line]): the order's lines (layout WHSETRANSFER, the
// line number first), or one line.
void iwt_detail_get(Context& ctx, const Args& args)
{
    // A missing line number binds NULL, which switches the filter off and lists the whole order.
    // Text that is no number binds -1, which matches nothing, since lines are numbered from 1; a
    // mistyped number thus gives an empty answer and not all the lines.
    bool numeric = false;
    const qint64 line = key(args, 2).toLongLong(&numeric);
    ctx.answerQuery("SELECT " + kLineColumns
                        + " FROM sales_order_line l JOIN sales_order h ON h.client = l.client"
                          " AND h.sales_order = l.sales_order AND h.order_type = ?4"
                          " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
                          " WHERE l.client = ?1 AND l.sales_order = ?2 AND (?3 IS NULL OR l.line_no = ?3)"
                          " ORDER BY l.line_no",
                    {key(args, 0), key(args, 1),
                     args.isMissing(2) ? QVariant() : QVariant(numeric ? line : -1), kTransferType});
}

// iwt_detail_update (client, order, line, item, unit, quantity, grade, batch, lot, expiry
// DATE, production DATE, class, colour, size, supplier, owner, maker): a blank line adds
// the order's next line, a number amends that line; only while the order is in data
// entry. The unit is the item's (its loose unit when none is sent).
void iwt_detail_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QString item = key(args, 3);
    // This lock on the header also guards the lines: two calls adding to one order wait for each
    // other, so they cannot both work out the same next line number further down.
    const QString status = transferStatus(ctx, client, order, true);
    if (status.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Transfer order %1 of client %2 not found.").arg(order, client));
        return;
    }
    if (status.compare(kDataEntry, Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("Order already processed. Amendment is not allowed."),
                         QStringLiteral("Transfer order %1 is %2.").arg(order, status));
        return;
    }
    // Only an active item can be put on a line. An item made inactive later stays on the lines
    // that already have it, but such a line can then no longer be amended with that item.
    if (!anyRow(ctx, "SELECT 1 FROM product WHERE client = ?1 AND item = ?2 AND status = 'ACTIVE'", {client, item})) {
        ctx.answerStatus(-1, QStringLiteral("Item %1 is no active item of client %2.").arg(item, client));
        return;
    }
    const QString qtyText = key(args, 5);
    bool isNumber = false;
    // Read in the C locale, so the decimal sign is a point whatever the server's language. The
    // parser also takes words such as "inf" and "nan", which is why the value must be finite as
    // well as above 0.
    const double qty = QLocale::c().toDouble(qtyText, &isNumber);
    if (!isNumber || !std::isfinite(qty) || qty <= 0) {
        ctx.answerStatus(-1, QStringLiteral("Zero and negative quantity is not allowed"));
        return;
    }
    QString uom = key(args, 4);
    // `uom` may be filled in here with the base unit. The factor is kept, as it turns the typed
    // quantity into base units when the values are put together.
    const double factor = unitFactor(ctx, client, item, &uom);
    if (factor <= 0) {
        ctx.answerStatus(-1, QStringLiteral("UOM %1 is not a unit of item %2.").arg(uom, item));
        return;
    }
    const QString grade = key(args, 6);
    // The grade is optional; one that is given must be a code of the GRADE parameter group. The
    // batch, lot, class and other attributes are stored as sent, without a look-up.
    if (!grade.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'GRADE' AND param_code = ?1", {grade})) {
        ctx.answerStatus(-1, QStringLiteral("Grade %1 is no grade code.").arg(grade));
        return;
    }
    const QVariant expiry = dateOrNull(ctx, args, 9, QStringLiteral("The expiry date"));
    const QVariant production = dateOrNull(ctx, args, 10, QStringLiteral("The production date"));
    const QString maker = makerOf(ctx, args, 16);
    // 0 means a new line from here on. A number that was sent is kept only after the line has been
    // found, so the later test for 0 tells adding from amending.
    qint64 lineNo = 0;
    if (!key(args, 2).isEmpty()) {
        bool numeric = false;
        lineNo = key(args, 2).toLongLong(&numeric);
        if (!numeric
            || !anyRow(ctx, "SELECT 1 FROM sales_order_line WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3",
                       {client, order, lineNo})) {
            ctx.answerStatus(-1, QStringLiteral("Line %1 of transfer order %2 not found.").arg(key(args, 2), order));
            return;
        }
    }
    const QDateTime now = ctx.now();
    // Both quantities are stored: the one typed, in its own unit, for the screen and the document,
    // and `qty_base`, which the pick zone enquiry adds up. With 12 pieces to a carton, 3 CTN is
    // stored as 3 and 36. An amendment must write both, or they would drift apart.
    Columns values{{"item_no", item},        {"input_uom", uom},          {"input_qty", qty},
                   {"qty_base", qty * factor}, {"grade", keyOrNull(args, 6)}, {"batch_no", keyOrNull(args, 7)},
                   {"lot_no", keyOrNull(args, 8)}, {"expiry_date", expiry},   {"prod_date", production},
                   {"item_class", keyOrNull(args, 11)}, {"item_color", keyOrNull(args, 12)},
                   {"item_size", keyOrNull(args, 13)}, {"supplier", keyOrNull(args, 14)},
                   {"stock_owner", keyOrNull(args, 15)}, {"maker", maker}, {"last_update", now}};
    if (lineNo == 0) {
        lineNo = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM sales_order_line WHERE client = ?1"
                            " AND sales_order = ?2",
                            {client, order})
                     .toLongLong();
        Columns row{{"client", client}, {"sales_order", order}, {"line_no", lineNo}, {"line_status", "WAITING"},
                    {"created_at", now}};
        row.append(values);
        ctx.insert(QStringLiteral("sales_order_line"), row);
        ctx.answerStatus(0, QStringLiteral("Line %1 added to transfer order %2.").arg(lineNo).arg(order));
        return;
    }
    // The same way of building the update as for the header, but with three keys bound first, so
    // the columns start at ?4. The line's status and creation time are not among the values and
    // stay as they were.
    QStringList sets;
    QVariantList binds{client, order, lineNo};
    for (const auto& [column, value] : values) {
        binds << value;
        sets << QStringLiteral("%1 = ?%2").arg(column).arg(binds.size());
    }
    ctx.exec(QStringLiteral("UPDATE sales_order_line SET %1 WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3")
                 .arg(sets.join(QStringLiteral(", ")))
                 .toUtf8(),
             binds);
    ctx.answerStatus(0, QStringLiteral("Line %1 of transfer order %2 saved.").arg(lineNo).arg(order));
}

// iwt_detail_delete (client, order, line, maker): the line goes, while the order is in
// data entry.
void iwt_detail_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    // Taken with the lock, as in `iwt_detail_update`, so the order cannot be released between the
    // test and the removal. The lines that stay keep their numbers.
    const QString status = transferStatus(ctx, client, order, true);
    if (status.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Transfer order %1 of client %2 not found.").arg(order, client));
        return;
    }
    if (status.compare(kDataEntry, Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("Order already processed. Amendment is not allowed."));
        return;
    }
    bool numeric = false;
    const qint64 lineNo = key(args, 2).toLongLong(&numeric);
    // The line is looked for first so that a wrong number is reported; the DELETE alone would pass
    // over it without a word and the answer would claim a removal.
    if (!numeric
        || !anyRow(ctx, "SELECT 1 FROM sales_order_line WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3",
                   {client, order, lineNo})) {
        ctx.answerStatus(-1, QStringLiteral("Line %1 of transfer order %2 not found.").arg(key(args, 2), order));
        return;
    }
    ctx.exec("DELETE FROM sales_order_line WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3",
             {client, order, lineNo});
    ctx.answerStatus(0, QStringLiteral("Line %1 removed from transfer order %2.").arg(lineNo).arg(order));
}

// item_whse_stock_get (client, item, warehouse, grade, batch, lot, expiry, production,
// class, colour, size, supplier, owner; dates as typed): the warehouse's stock of the
// item with the attributes given, `qoh` on hand and `qty_avail` not reserved. A typed date
// that reads as none filters nothing.
void item_whse_stock_get(Context& ctx, const Args& args)
{
    // Turns a typed date into a bind value: a readable date filters, anything else binds NULL. The
    // procedure therefore never refuses a date, it only widens the result.
    auto dateFilter = [&args](int i) {
        const QDate date = typedDate(args, i);
        return date.isValid() ? QVariant(date) : QVariant();
    };
    // A sum without GROUP BY gives one row even when no stock matches, and COALESCE turns its NULL
    // into 0, so the screen gets figures in any case. Each attribute's test is switched off by a
    // NULL bind: a blank grade means stock of all grades, not stock without a grade.
    ctx.answerQuery(
        "SELECT COALESCE(SUM(qty), 0) AS qoh, COALESCE(SUM(qty - qty_reserved), 0) AS qty_avail FROM stock"
        " WHERE client = ?1 AND item = ?2 AND warehouse = ?3 AND (?4 IS NULL OR grade = ?4)"
        " AND (?5 IS NULL OR batch_no = ?5) AND (?6 IS NULL OR lot_no = ?6) AND (?7 IS NULL OR expiry_date = ?7)"
        " AND (?8 IS NULL OR production_date = ?8) AND (?9 IS NULL OR class_code = ?9)"
        " AND (?10 IS NULL OR colour = ?10) AND (?11 IS NULL OR size_code = ?11) AND (?12 IS NULL OR supplier = ?12)"
        " AND (?13 IS NULL OR owner = ?13)",
        {key(args, 0), key(args, 1), key(args, 2), keyOrNull(args, 3), keyOrNull(args, 4), keyOrNull(args, 5),
    dateFilter(6), dateFilter(7), keyOrNull(args, 8), keyOrNull(args, 9), keyOrNull(args, 10),
    keyOrNull(args, 11), keyOrNull(args, 12)});
}

// The "IW_TRANSFER" look-up (client, typed number, status): the client's transfer orders.
void popupTransferOrder(Context& ctx, const Args& args)
{
    // The look-up's arguments start one place later than those of the procedures above: the client
    // is argument 1 and the typed number argument 2.
    const QString typed = key(args, 2);
    // A typed number is taken as a beginning: "IW0" searches for "IW0%". Text that already holds a
    // percent sign is used as it stands, so "%12" finds numbers ending in 12. The highest numbers
    // come first and at most 500 are listed.
    ctx.answerQuery(
        "SELECT sales_order AS Order_No, status AS Status, order_date AS create_date, warehouse AS whse_source,"
        " whse_dest, remarks AS Remarks FROM sales_order WHERE order_type = ?1 AND client = ?2"
        " AND (?3 IS NULL OR sales_order LIKE ?3) ORDER BY sales_order DESC LIMIT 500",
        {kTransferType, key(args, 1),
    typed.isEmpty() ? QVariant() : QVariant(typed.contains(u'%') ? typed : typed + u'%')});
}

// rpt_inter_whse_transfer (client, order): the transfer document's rows, one per line
// with the header on each.
void rpt_inter_whse_transfer(Context& ctx, const Args& args)
{
    // The lines are joined firmly, so an order without lines prints no rows at all. The names of
    // client, product and warehouses come by outer joins: a missing master record leaves a blank
    // name and does not drop the line.
    ctx.answerQuery(
        "SELECT h.sales_order AS order_no, h.client, c.client_name, h.status, h.order_date, h.warehouse AS whse_source,"
        " ws.description AS source_name, h.despatch, h.whse_dest, wd.description AS dest_name, h.checkin_dest,"
        " h.remarks, l.line_no, l.item_no, p.description, l.input_uom AS uom, l.input_qty AS qty, l.grade, l.lot_no,"
        " l.batch_no, l.expiry_date, l.line_status"
        " FROM sales_order h JOIN sales_order_line l ON l.client = h.client AND l.sales_order = h.sales_order"
        " LEFT JOIN client c ON c.client = h.client LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " LEFT JOIN warehouse ws ON ws.warehouse = h.warehouse LEFT JOIN warehouse wd ON wd.warehouse = h.whse_dest"
        " WHERE h.client = ?1 AND h.sales_order = ?2 AND h.order_type = ?3 ORDER BY l.line_no",
        {key(args, 0), key(args, 1), kTransferType});
}

// ---- pick zone transfers ---------------------------------------------------------------------

// The pallets a pick zone needs brought in for the picks due by a date: for each item of
// the client's released order lines in the warehouse due on or before the date, what the
// zone's own stock does not cover; then the item's whole pallets outside the zone (none
// of their stock reserved), the earliest expiry first, until the shortfall is covered
// ("N") or every such pallet ("Y", also for items the zone covers). Columns: 0 the tick,
// 1 the pallet as shown, 2 item, 3 location, 4 description, 5 quantity, 6 required,
// 7 the pallet's first line of the item.
void pick_zone_transfer_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString warehouse = key(args, 1);
    // Without a date the picks due up to today are meant. The same default is handed to the parser
    // of the argument.
    const QDate date = args.isNull(2) ? ctx.now().date() : args.date(2, ctx.now().date());
    const QString zone = key(args, 3);
    const bool all = isWord(args, 4, "Y");
    // What the released lines still lack is the base quantity less what is already allocated: a
    // line of 36 with 10 allocated counts as 26. The due date is the pick date, else the delivery
    // date, else the order date. Items that are fully allocated drop out through HAVING.
    const ResultTable needs = ctx.query(
        "SELECT l.item_no, SUM(l.qty_base - l.qty_allocated) FROM sales_order_line l"
        " JOIN sales_order h ON h.client = l.client AND h.sales_order = l.sales_order"
        " WHERE l.client = ?1 AND h.warehouse = ?2 AND h.status IN ('WAITING', 'BACK ORDER')"
        " AND l.line_status = 'WAITING' AND COALESCE(h.pick_date, h.delivery_date, h.order_date) <= ?3"
        " GROUP BY l.item_no HAVING SUM(l.qty_base - l.qty_allocated) > 0 ORDER BY l.item_no",
        {client, warehouse, date});
    ResultTable rows;
    rows.columns = {"Sel", "Pallet", "item_no", "Location", "Description", "qty_avail", "qty_required", "stock_line"};
    for (const QVariantList& need : needs.rows) {
        const QString item = need.value(0).toString();
        const double required = need.value(1).toDouble();
        // Stock in the zone counts only as far as it is available and not reserved, since the
        // reserved part already belongs to other picks and cannot cover this need.
        const double inZone =
            ctx.scalar("SELECT COALESCE(SUM(s.qty - s.qty_reserved), 0) FROM stock s JOIN location l"
                       " ON l.warehouse = s.warehouse AND l.location = s.location WHERE s.client = ?1 AND s.item = ?2"
                       " AND s.warehouse = ?3 AND l.zone = ?4 AND s.stock_status = 'AVAILABLE'",
                       {client, item, warehouse, zone})
                .toDouble();
        // Example: 100 required and 30 free in the zone leave a shortfall of 70. With 100 or more
        // in the zone the item is passed over, unless all pallets were asked for.
        double shortfall = required - inZone;
        if (shortfall <= 0 && !all)
            continue;
        // COALESCE keeps stock at locations that have no zone, which a comparison with NULL would
        // drop. The NOT EXISTS looks at the whole pallet in the warehouse, not just at this item:
        // one reserved line of another item rules it out, because the works order moves the pallet
        // whole.
        const ResultTable pallets = ctx.query(
            "SELECT s.pallet, s.location, SUM(s.qty), MIN(s.stock_id), MIN(p.description), MIN(s.expiry_date)"
            " FROM stock s JOIN location l ON l.warehouse = s.warehouse AND l.location = s.location"
            " LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
            " WHERE s.client = ?1 AND s.item = ?2 AND s.warehouse = ?3 AND COALESCE(l.zone, '') <> ?4"
            " AND s.pallet IS NOT NULL AND s.stock_status = 'AVAILABLE'"
            " AND NOT EXISTS (SELECT 1 FROM stock r WHERE r.warehouse = s.warehouse AND r.pallet = s.pallet"
            " AND r.qty_reserved > 0)"
            " GROUP BY s.pallet, s.location ORDER BY MIN(s.expiry_date), MIN(s.stock_id)",
            {client, item, warehouse, zone});
        for (const QVariantList& pallet : pallets.rows) {
            // Tested before the pallet is added, so the last one listed may overshoot. With a
            // shortfall of 70 and pallets of 40 each, the first leaves 30 and the second -10; the
            // third is not listed.
            if (!all && shortfall <= 0)
                break;
            // The cells follow the order of `rows.columns` and of the PICKZONETRANSFER layout.
            // `required` is the item's whole need, repeated on each of its pallets, not what is
            // left after the zone's stock or the pallets before it.
            rows.rows.append({QStringLiteral("N"), shownPallet(pallet.value(0).toString()), item, pallet.value(1),
                              pallet.value(4), pallet.value(2), required, pallet.value(3)});
            shortfall -= pallet.value(2).toDouble();
        }
    }
    ctx.answer(rows);
}

// pick_zone_transfer_process (maker, client, pallet as shown, item, location, line,
// warehouse, zone): a transfer works order (task type T, "UNASSIGNED") moving the whole
// pallet from its location into the zone, one task per stock line on it; the operator
// names the zone's location when confirming it ("close_transfer_task"). Answers
// `wo_number`.
void pick_zone_transfer_process(Context& ctx, const Args& args)
{
    const QString maker = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString shown = key(args, 2);
    // The screen sends the pallet in its shown form. The stored form is used for the queries and
    // the tasks, the shown one only in messages.
    const QString pallet = storedPallet(shown);
    const QString location = key(args, 4);
    const QString warehouse = key(args, 6);
    const QString zone = key(args, 7);
    auto refuse = [&ctx](const QString& message) {
        ctx.answerStatus(-1, message, QString(), {{QStringLiteral("wo_number"), QVariant()}});
    };
    // The zone is checked against the warehouse because the tasks below carry nothing else about
    // the destination: they name the zone, not a location.
    if (zone.isEmpty() || !anyRow(ctx, "SELECT 1 FROM zone WHERE warehouse = ?1 AND zone = ?2", {warehouse, zone})) {
        refuse(QStringLiteral("Zone %1 is no zone of warehouse %2.").arg(zone, warehouse));
        return;
    }
    // The list on the screen may be old, so the pallet is read again at the location it was shown
    // at, and its lines are locked. If it has moved since, no line is found and the call is
    // refused before a works order number is drawn.
    const ResultTable lines = ctx.query(
        "SELECT stock_id, item, qty, qty_reserved, uom, grade, lot_no, batch_no, expiry_date FROM stock"
        " WHERE warehouse = ?1 AND pallet = ?2 AND location = ?3 AND client = ?4 ORDER BY stock_id"
            + ctx.forUpdate(),
        {warehouse, pallet, location, client});
    if (pallet.isEmpty() || lines.rows.isEmpty()) {
        refuse(QStringLiteral("Pallet %1 is no longer at location %2.").arg(shown, location));
        return;
    }
    // A reservation may have been made after the pallet was listed. A single reserved line refuses
    // the pallet, since all its lines are to move together.
    for (const QVariantList& line : lines.rows) {
        if (line.value(3).toDouble() > 0) {
            refuse(QStringLiteral("Pallet %1 holds stock reserved for orders.").arg(shown));
            return;
        }
    }
    // Keeps a pallet from getting two transfer works orders, for instance when the same row is
    // sent twice. Only tasks still "OPEN" count, so a pallet whose earlier transfer is over can be
    // moved again.
    if (anyRow(ctx, "SELECT 1 FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no"
                    " WHERE w.task_type = 'T' AND t.status = 'OPEN' AND t.warehouse_from = ?1 AND t.pallet_from = ?2",
               {warehouse, pallet})) {
        refuse(QStringLiteral("Pallet %1 has a transfer task already.").arg(shown));
        return;
    }
    const QString worksOrder = nextSeriesNumber(ctx, QStringLiteral("WORKS ORDER"), QStringLiteral("WO"), 8,
                                                QStringLiteral("Works orders"),
                                                "SELECT 1 FROM wo_stock_movement WHERE wo_no = ?1", maker);
    double total = 0;
    // The header's quantity is the sum over all lines on the pallet, whatever their items, while
    // its `item_no` is the one item the screen sent. The exact item and quantity of each line
    // stand on the tasks.
    for (const QVariantList& line : lines.rows)
        total += line.value(2).toDouble();
    // `to_location` holds the zone here, as no location has been chosen yet.
    ctx.insert(QStringLiteral("wo_stock_movement"),
               {{"wo_no", worksOrder}, {"client", client}, {"warehouse", warehouse}, {"task_type", "T"},
                {"task_desc", "Transfer"}, {"item_no", key(args, 3)}, {"qty", total}, {"from_location", location},
                {"to_location", zone}, {"status", "UNASSIGNED"}, {"operator", ""}, {"created_at", ctx.now()}});
    int taskNo = 0;
    // One task per stock line, numbered from 1. Source and target pallet are the same because the
    // pallet moves whole, and the target is given as `area_to` only. Each task repeats the
    // attributes of its own line, so a mixed pallet keeps its items, grades and lots apart.
    for (const QVariantList& line : lines.rows)
        ctx.insert(QStringLiteral("wo_task"),
                   {{"wo_no", worksOrder}, {"task_no", ++taskNo}, {"activity", 1}, {"client", client},
                    {"item_no", line.value(1)}, {"loose_uom", line.value(4)}, {"loose_qty", line.value(2)},
                    {"pallet_from", pallet}, {"pallet_to", pallet}, {"warehouse_from", warehouse},
                    {"location_from", location}, {"warehouse_to", warehouse}, {"area_to", zone},
                    {"grade", line.value(5)}, {"lot_no", line.value(6)}, {"batch_no", line.value(7)},
                    {"expiry_date", line.value(8)}, {"status", "OPEN"}});
    ctx.answerStatus(0, QStringLiteral("Works order %1: pallet %2 to zone %3.").arg(worksOrder, shown, zone), QString(),
                     {{QStringLiteral("wo_number"), worksOrder}});
}

// ---- stock ownership transfers ---------------------------------------------------------------

const QString kOwnerOrderClosed = QStringLiteral("Transfer Order has been processed.");

// A quantity for messages, with a decimal point and at most 15 significant digits. That hides the
// noise of binary fractions (0.1 + 0.2 shows as 0.3) and adds no needless zeros (10 stays "10").
QString quantityText(double value)
{
    return QLocale::c().toString(value, 'g', 15);
}

bool ownerTrfClientExists(Context& ctx, const QString& client)
{
    return anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client});
}

// The item's status is not asked for, unlike in `iwt_detail_update`: here an inactive item is
// accepted too.
bool ownerTrfProductExists(Context& ctx, const QString& client, const QString& item)
{
    return anyRow(ctx, "SELECT 1 FROM product WHERE client = ?1 AND item = ?2", {client, item});
}

// The order's status (locked until the call ends), empty when the client has no such order.
QString ownerOrderStatus(Context& ctx, const QString& client, const QString& order)
{
    return ctx
        .scalar(QByteArray("SELECT status FROM owner_trf WHERE client = ?1 AND owner_trf_ref = ?2") + ctx.forUpdate(),
                {client, order})
        .toString();
}

// Whether the order is there and not processed (locked until the call ends); else the
// refusal is answered.
bool ownerOrderOpen(Context& ctx, const QString& client, const QString& order)
{
    // To be called before anything is written, and the caller must return at once on false,
    // because the answer has then already been given. Any status other than "CLOSED" counts as
    // open.
    const QString status = ownerOrderStatus(ctx, client, order);
    if (status.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Transfer order %1 of client %2 not found.").arg(order, client));
        return false;
    }
    if (status == u"CLOSED") {
        ctx.answerStatus(-1, kOwnerOrderClosed);
        return false;
    }
    return true;
}

// update_owner_trf_master (order, kind, date DATE, status, FROM client, TO client,
// warehouse, remarks, maker): a new order in "DATA ENTRY" (blank order: numbered from the
// series "OWNER TRF"), or the header of one not yet processed amended. Answers
// `owner_trf_ref`, `Status`, `order_date`.
void update_owner_trf_master(Context& ctx, const Args& args)
{
    QString order = key(args, 0);
    // The kind is only written when the order is created; an amendment leaves the stored one as it
    // was.
    const QString kind = key(args, 1).isEmpty() ? QStringLiteral("ITEM-OWNER TRF") : key(args, 1);
    const QVariant sentDate = dateOrNull(ctx, args, 2, QStringLiteral("Order date"));
    const QString client = key(args, 4);
    const QString dest = key(args, 5);
    const QString warehouse = key(args, 6);
    const QString maker = makerOf(ctx, args, 8);
    auto refuse = [&](const QString& message, const QString& status, const QVariant& date) {
        ctx.answerStatus(-1, message, QString(),
                         {{QStringLiteral("owner_trf_ref"), order}, {QStringLiteral("Status"), status},
                          {QStringLiteral("order_date"), date}});
    };
    // A blank order takes the status it is about to be created with, so it passes the test for
    // "CLOSED" below and the same variable serves the final answer. For an existing order this
    // read also locks the row until the call ends.
    const QString status = order.isEmpty() ? kDataEntry : ownerOrderStatus(ctx, client, order);
    // `date` is what is stored, today when none was sent, on an amendment too. The refusals give
    // back `sentDate` instead, so a refused form gets back what was entered and not a date filled
    // in here.
    const QVariant date = sentDate.isNull() ? QVariant(ctx.now().date()) : sentDate;
    // There is no stored status to report in this case, so the one the screen sent is handed back
    // with the refusal.
    if (!order.isEmpty() && status.isEmpty()) {
        refuse(QStringLiteral("Transfer order %1 of client %2 not found.").arg(order, client), key(args, 3), sentDate);
        return;
    }
    if (status == u"CLOSED") {
        refuse(kOwnerOrderClosed, status, sentDate);
        return;
    }
    if (client.isEmpty() || !ownerTrfClientExists(ctx, client)) {
        refuse(QStringLiteral("Please specify Client to transfer FROM."), status, sentDate);
        return;
    }
    // The TO client may be the FROM client: stock can change owner or product within one client.
    // Only a line that changes nothing at all is refused, in `update_owner_trf_detail`.
    if (dest.isEmpty() || !ownerTrfClientExists(ctx, dest)) {
        refuse(QStringLiteral("Client %1 to transfer TO not found.").arg(dest), status, sentDate);
        return;
    }
    if (warehouse.isEmpty() || !anyRow(ctx, "SELECT 1 FROM warehouse WHERE warehouse = ?1", {warehouse})) {
        refuse(QStringLiteral("Warehouse %1 not found.").arg(warehouse), status, sentDate);
        return;
    }
    if (order.isEmpty()) {
        order = nextSeriesNumber(ctx, QStringLiteral("OWNER TRF"), QStringLiteral("OT"), 8,
                                 QStringLiteral("Stock ownership transfers"),
                                 "SELECT 1 FROM owner_trf WHERE owner_trf_ref = ?1", maker);
        ctx.insert(QStringLiteral("owner_trf"),
                   {{"client", client}, {"owner_trf_ref", order}, {"order_type", kind}, {"order_date", date},
                    {"status", kDataEntry}, {"dest_client", dest}, {"warehouse", warehouse},
                    {"remark", keyOrNull(args, 7)}, {"maker", maker}, {"created_at", ctx.now()}});
    } else {
        // Amends the header alone. Lines keep the TO client they were saved with, and processing
        // goes by the line's client, so a new `dest_client` here does not redirect lines already
        // entered. The warehouse is different: processing reads it from the header, so a change
        // applies to all lines.
        ctx.exec("UPDATE owner_trf SET order_date = ?3, dest_client = ?4, warehouse = ?5, remark = ?6, maker = ?7"
                 " WHERE client = ?1 AND owner_trf_ref = ?2",
                 {client, order, date, dest, warehouse, keyOrNull(args, 7), maker});
    }
    ctx.answerStatus(0, QStringLiteral("Transfer order %1 saved.").arg(order), QString(),
                     {{QStringLiteral("owner_trf_ref"), order}, {QStringLiteral("Status"), status},
                      {QStringLiteral("order_date"), date}});
}

// get_owner_trf (FROM client, order [, line]): the header on every row and one row per
// line (a header without lines: one row with no product); with a line number, that line.
void get_owner_trf(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    // The argument may be absent, NULL or blank; all three mean the whole order. The count is
    // tested first, so that the argument is not read when it was not sent.
    const bool oneLine = args.count() > 2 && !args.isNull(2) && !key(args, 2).isEmpty();
    if (!anyRow(ctx, "SELECT 1 FROM owner_trf WHERE client = ?1 AND owner_trf_ref = ?2", {client, order})) {
        ctx.answerStatus(-1, QStringLiteral("Transfer order %1 of client %2 not found.").arg(order, client));
        return;
    }
    // The outer join lets the header of an order without lines appear once, its line columns NULL.
    // When one line is asked for, an unknown number gives no row. The header's TO client is
    // `dest_client`, the line's own is `line_dest_client`, as the two can differ.
    ctx.answerQuery(
        QByteArray("SELECT 0 AS sqlstatus, h.dest_client, h.status AS Status, h.order_date, h.warehouse AS Warehouse,"
              " h.remark AS Remark, l.line_no AS Line_No, l.client AS orig_client, l.orig_item_no, l.uom AS UOM,"
              " l.qty AS Qty, l.grade AS Grade, l.orig_owner, l.dest_client AS line_dest_client, l.dest_item_no,"
              " l.dest_owner, l.line_status, l.lot_no AS lot, l.batch_no AS batch, l.supplier AS Supplier,"
              " l.currency AS Currency, l.unit_price, l.class_code AS Item_Class, l.size_code AS Item_Size,"
              " l.colour AS Item_Color, l.expiry_date, l.prod_date AS Prod_Date, l.receipt_date,"
              " l.location AS Location FROM owner_trf h")
       + (oneLine ? " JOIN" : " LEFT JOIN")
       + " owner_trf_line l ON l.client = h.client AND l.owner_trf_ref = h.owner_trf_ref"
         " WHERE h.client = ?1 AND h.owner_trf_ref = ?2 AND (?3 IS NULL OR l.line_no = ?3) ORDER BY l.line_no",
        {client, order, oneLine ? QVariant(args.integer(2)) : QVariant()},
        {{QStringLiteral("order_date"), ValueKind::Date}, {QStringLiteral("expiry_date"), ValueKind::Date},
    {QStringLiteral("Prod_Date"), ValueKind::Date}, {QStringLiteral("receipt_date"), ValueKind::Date}});
}

// delete_owner_trf (FROM client, order, line or NULL for the whole order, maker).
void delete_owner_trf(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    if (!ownerOrderOpen(ctx, client, order))
        return;
    if (args.isNull(2) || key(args, 2).isEmpty()) {
        // The lines go before their header, so at no point is there a line without an order.
        ctx.remove(QStringLiteral("owner_trf_line"), {"client", "owner_trf_ref"}, {client, order});
        ctx.remove(QStringLiteral("owner_trf"), {"client", "owner_trf_ref"}, {client, order});
        ctx.answerStatus(0, QStringLiteral("Transfer order %1 deleted.").arg(order));
        return;
    }
    const qint64 line = args.integer(2);
    // The count of removed rows serves as the look-up: 0 means the order has no such line.
    // Removing the last line leaves the header in place.
    if (ctx.remove(QStringLiteral("owner_trf_line"), {"client", "owner_trf_ref", "line_no"}, {client, order, line}) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Line %1 of transfer order %2 not found.").arg(line).arg(order));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Line %1 of transfer order %2 deleted.").arg(line).arg(order));
}

// get_item_control (client, item, "L" lots or "B" batches): the values the item's stock
// holds.
void get_item_control(Context& ctx, const Args& args)
{
    const bool batches = isWord(args, 2, "B");
    // Anything but "B" lists lots. Stock with no value is left out, as it would show as an empty
    // choice.
    ctx.answerQuery(batches ? "SELECT DISTINCT batch_no AS Attribute FROM stock WHERE client = ?1 AND item = ?2"
                              " AND batch_no IS NOT NULL AND batch_no <> '' ORDER BY 1"
                            : "SELECT DISTINCT lot_no AS Attribute FROM stock WHERE client = ?1 AND item = ?2"
                              " AND lot_no IS NOT NULL AND lot_no <> '' ORDER BY 1",
                    {key(args, 0), key(args, 1)});
}

// update_owner_trf_detail (order, line or NULL, FROM client, TO client, original owner,
// destination owner, product, destination product, unit, quantity N, grade, receipt,
// production and expiry DATE, lot, batch, size, colour, class, supplier, currency, unit
// price N, remarks, location, maker): a line added (next number) or amended while the
// order is not processed.
void update_owner_trf_detail(Context& ctx, const Args& args)
{
    const QString order = key(args, 0);
    const QString client = key(args, 2);
    QString dest = key(args, 3);
    const QString item = key(args, 6);
    // A blank destination product means the item keeps its number. The filled-in value is what is
    // checked and stored, so processing need not repeat the rule.
    const QString destItem = key(args, 7).isEmpty() ? item : key(args, 7);
    const QString maker = makerOf(ctx, args, 24);
    if (!ownerOrderOpen(ctx, client, order))
        return;
    // A line without a TO client takes the header's at this moment and stores it. It comes after
    // the test of the order, which guarantees that the header can be read, and before the check of
    // the destination product, which needs the client.
    if (dest.isEmpty())
        dest = ctx.scalar("SELECT dest_client FROM owner_trf WHERE client = ?1 AND owner_trf_ref = ?2", {client, order})
                   .toString();
    if (!ownerTrfProductExists(ctx, client, item)) {
        ctx.answerStatus(-1, QStringLiteral("Error! %1 is not a valid item for %2.").arg(item, client));
        return;
    }
    if (!ownerTrfProductExists(ctx, dest, destItem)) {
        ctx.answerStatus(-1, QStringLiteral("Error! %1 is not a valid item for %2.").arg(destItem, dest));
        return;
    }
    const QVariant qty = numberOrNull(ctx, args, 9, QStringLiteral("Quantity"));
    // Written as "not above 0" so that a value that is no number is refused along with zero and
    // negative ones.
    if (qty.isNull() || !(qty.toDouble() > 0)) {
        ctx.answerStatus(-1, QStringLiteral("Quantity to be transfered cannot be ZERO or negative."));
        return;
    }
    QString uom = key(args, 8);
    // Only the check and the filling in of a blank unit matter here. The quantity is stored in the
    // line's own unit, and `process_transfer_order` converts it when the stock is taken.
    if (unitFactor(ctx, client, item, &uom) <= 0) {
        ctx.answerStatus(-1, QStringLiteral("Error! Invalid Unit of Measure %1 for %2.").arg(uom, item));
        return;
    }
    // A product that lists its owners takes stock only for one of them.
    const QString destOwner = key(args, 5);
    // The first look-up asks whether the product lists owners at all, the second whether this one
    // is among them. In the demo rows FAN-16 of ACME lists SHOP01 and SHOP02, so another owner is
    // refused, while a product without such rows takes any owner.
    if (!destOwner.isEmpty() && anyRow(ctx, "SELECT 1 FROM product_owner WHERE client = ?1 AND item = ?2", {dest, destItem})
        && !anyRow(ctx, "SELECT 1 FROM product_owner WHERE client = ?1 AND item = ?2 AND customer = ?3",
                   {dest, destItem, destOwner})) {
        ctx.answerStatus(-1, QStringLiteral("Error! %1 is not an owner of %2 for %3.").arg(destOwner, destItem, dest));
        return;
    }
    // Client, product and owner must all be equal to be refused. FAN-16 of ACME from SHOP01 to
    // SHOP02 passes; from SHOP01 to SHOP01 does not, nor does the same item with both owners
    // blank. `dest` and `destItem` are already filled in here, so blank fields cannot slip past.
    if (dest == client && destItem == item && key(args, 5) == key(args, 4)) {
        ctx.answerStatus(-1, QStringLiteral("Stock cannot be transfered to itself!"));
        return;
    }
    // The attributes serve as the search for source stock when the order is processed: a value
    // narrows the stock taken, a NULL leaves it open. The line's status is left out, so an
    // amendment does not touch it.
    const Columns values = {
        {"orig_item_no", item}, {"uom", uom}, {"qty", qty}, {"grade", keyOrNull(args, 10)},
        {"orig_owner", keyOrNull(args, 4)}, {"dest_client", dest}, {"dest_item_no", destItem},
        {"dest_owner", keyOrNull(args, 5)}, {"receipt_date", dateOrNull(ctx, args, 11, QStringLiteral("Receipt date"))},
        {"prod_date", dateOrNull(ctx, args, 12, QStringLiteral("Production date"))},
        {"expiry_date", dateOrNull(ctx, args, 13, QStringLiteral("Expiry date"))}, {"lot_no", keyOrNull(args, 14)},
        {"batch_no", keyOrNull(args, 15)}, {"size_code", keyOrNull(args, 16)}, {"colour", keyOrNull(args, 17)},
        {"class_code", keyOrNull(args, 18)}, {"supplier", keyOrNull(args, 19)}, {"currency", keyOrNull(args, 20)},
        {"unit_price", numberOrNull(ctx, args, 21, QStringLiteral("Unit price"))}, {"location", keyOrNull(args, 23)},
        {"maker", maker}, {"changed_at", ctx.now()}};
    qint64 line = 0;
    if (args.isNull(1) || key(args, 1).isEmpty()) {
        // The header was locked by `ownerOrderOpen`, so two lines being added at once cannot get
        // the same number.
        line = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM owner_trf_line WHERE client = ?1"
                          " AND owner_trf_ref = ?2",
                          {client, order})
                   .toLongLong();
        Columns row = {{"client", client}, {"owner_trf_ref", order}, {"line_no", line}, {"line_status", "WAITING"}};
        row.append(values);
        ctx.insert(QStringLiteral("owner_trf_line"), row);
    } else {
        line = args.integer(1);
        // The upsert below would create a missing line, without a `line_status`. This test makes
        // sure it only ever amends.
        if (!anyRow(ctx, "SELECT 1 FROM owner_trf_line WHERE client = ?1 AND owner_trf_ref = ?2 AND line_no = ?3",
                    {client, order, line})) {
            ctx.answerStatus(-1, QStringLiteral("Line %1 of transfer order %2 not found.").arg(line).arg(order));
            return;
        }
        ctx.upsert(QStringLiteral("owner_trf_line"), {"client", "owner_trf_ref", "line_no"},
                   Columns{{"client", client}, {"owner_trf_ref", order}, {"line_no", line}} + values);
    }
    ctx.answerStatus(0, QStringLiteral("Line %1 saved.").arg(line));
}

// The stock lines a transfer line takes from, locked, the earliest expiry first: the FROM
// client's item in the order's warehouse, available, of every attribute the line names.
QList<stocklines::StockLine> ownerSourceLines(Context& ctx, const QString& warehouse, const QVariantMap& l)
{
    // Stock without an expiry date is sorted last, so dated goods leave first, and `stock_id`
    // settles ties. The order must be a fixed one, since processing shares the quantities out in
    // this order and then takes them in it. Fully reserved stock lines are left out.
    const ResultTable ids = ctx.query(
        "SELECT stock_id FROM stock WHERE client = ?1 AND item = ?2 AND stock_status = 'AVAILABLE'"
        " AND qty > qty_reserved AND (?3 = '' OR warehouse = ?3) AND (?4 IS NULL OR grade = ?4)"
        " AND (?5 IS NULL OR owner = ?5) AND (?6 IS NULL OR lot_no = ?6) AND (?7 IS NULL OR batch_no = ?7)"
        " AND (?8 IS NULL OR location = ?8) AND (?9 IS NULL OR supplier = ?9) AND (?10 IS NULL OR size_code = ?10)"
        " AND (?11 IS NULL OR colour = ?11) AND (?12 IS NULL OR class_code = ?12)"
        " AND (?13 IS NULL OR expiry_date = ?13) AND (?14 IS NULL OR production_date = ?14)"
        " ORDER BY CASE WHEN expiry_date IS NULL THEN 1 ELSE 0 END, expiry_date, stock_id",
        {l.value("client"), l.value("orig_item_no"), warehouse, l.value("grade"), l.value("orig_owner"),
         l.value("lot_no"), l.value("batch_no"), l.value("location"), l.value("supplier"), l.value("size_code"),
         l.value("colour"), l.value("class_code"), l.value("expiry_date"), l.value("prod_date")});
    QList<stocklines::StockLine> lines;
    // The query gives only the ids; `readLine` then loads the full line, which the movement needs.
    // An id that no longer yields a line is skipped.
    for (const QVariantList& id : ids.rows)
        if (std::optional<stocklines::StockLine> line = stocklines::readLine(ctx, id.value(0).toLongLong()))
            lines.append(*line);
    return lines;
}

// process_transfer_order (FROM client, order, maker): every line's quantity taken from
// its source stock and put under the TO client, destination owner and product; then the
// order is closed. A line its stock does not cover refuses the whole order, nothing moved.
void process_transfer_order(Context& ctx, const Args& args)
{
    using namespace stocklines;
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QString maker = makerOf(ctx, args, 2);
    // The lock taken here lasts until the call ends, so the same order cannot be processed twice
    // at once: the second call finds it "CLOSED".
    if (!ownerOrderOpen(ctx, client, order))
        return;
    const QString warehouse =
        ctx.scalar("SELECT warehouse FROM owner_trf WHERE client = ?1 AND owner_trf_ref = ?2", {client, order}).toString();
    const ResultTable rows = ctx.query(
        "SELECT client, line_no, orig_item_no, uom, qty, grade, orig_owner, dest_client, dest_item_no, dest_owner, lot_no,"
        " batch_no, location, supplier, size_code, colour, class_code, expiry_date, prod_date FROM owner_trf_line"
        " WHERE client = ?1 AND owner_trf_ref = ?2 ORDER BY line_no",
        {client, order}, {{QStringLiteral("expiry_date"), ValueKind::Date}, {QStringLiteral("prod_date"), ValueKind::Date}});
    // Without this an empty order would run through both loops and be closed with nothing moved.
    if (rows.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("There is not detail line to process."));
        return;
    }
    // Every line's source first: an order is moved whole or not at all.
    struct Plan {
        // The line as stored, except that `qty` is replaced by the quantity in base units before
        // the plan is kept.
        QVariantMap line;
        // The candidates found in the first pass, more than are needed in many cases. They are
        // copies, so the second pass reads a line again before taking from it.
        QList<StockLine> sources;
    };
    QList<Plan> plans;
    // What earlier lines of the order already count on, by stock line.
    QHash<qint64, double> promised;
    for (int i = 0; i < rows.rows.size(); ++i) {
        QVariantMap l = rowMap(rows, i);
        // Blank attributes become NULL, because the source query treats only NULL as "any"; a
        // blank text would ask for stock whose attribute equals it.
        for (auto it = l.begin(); it != l.end(); ++it)
            if (it.value().typeId() == QMetaType::QString && it.value().toString().isEmpty())
                it.value() = QVariant();
        Plan plan{l, ownerSourceLines(ctx, warehouse, l)};
        // The line's quantity is in its own unit; stock is kept in base units.
        QString uom = l.value("uom").toString();
        const double qty = l.value("qty").toDouble() * unitFactor(ctx, client, l.value("orig_item_no").toString(), &uom);
        plan.line.insert(QStringLiteral("qty"), qty);
        double available = 0;
        double wanted = qty;
        // Shares the line's need out over its sources without writing anything. Example: two lines
        // of 30 both fit one stock line of 50. The first promises 30, the second finds only 20
        // free and the order is refused, although each line alone would have been covered.
        for (const StockLine& s : plan.sources) {
            const double free = s.available() - promised.value(s.id);
            available += free;
            const double take = std::min(wanted, std::max(0.0, free));
            promised[s.id] += take;
            wanted -= take;
        }
        // The small margin takes up rounding in the converted quantities. The figure reported is
        // in base units and already less what earlier lines of the order count on. Nothing has
        // been moved yet, so a plain return leaves the stock as it was.
        if (available + 1e-9 < qty) {
            ctx.answerStatus(-1,
                             QStringLiteral("Line %1: only %2 of %3 in stock to transfer.")
                                 .arg(l.value("line_no").toString(), quantityText(available),
                                      l.value("orig_item_no").toString()),
                             QStringLiteral("Transfer order %1 was not processed.").arg(order));
            return;
        }
        plans.append(plan);
    }
    const Movement m{QStringLiteral("OWNER TRF"), QStringLiteral("O"), order, maker, QString(), QString()};
    // Counts on through all lines of the order, so no two of its movements share a number.
    int seq = 0;
    for (Plan& plan : plans) {
        double left = plan.line.value("qty").toDouble();
        for (StockLine source : plan.sources) {
            if (left <= 1e-9)
                break;
            // A line an earlier transfer line of the order took from: read it as it now stands.
            std::optional<StockLine> now = readLine(ctx, source.id);
            if (!now || now->available() <= 1e-9)
                continue;
            source = *now;
            // Takes what is needed or what there is, whichever is less. For 30 wanted from stock
            // lines of 20 and 25, the first gives 20 and the second 10; the other 15 stay with the
            // old owner.
            const double take = std::min(left, source.available());
            // The target starts as a copy of the source, so warehouse, location, pallet and the
            // attributes not changed below stay the same. The goods do not move; only client,
            // product and, if given, owner differ.
            StockLine moved = source;
            moved.client = plan.line.value("dest_client").toString();
            moved.item = plan.line.value("dest_item_no").toString();
            // A transfer line without a destination owner leaves the owner the stock already has;
            // it does not clear it.
            if (!plan.line.value("dest_owner").isNull())
                moved.values.insert(QStringLiteral("owner"), plan.line.value("dest_owner"));
            // Written under both items: the new owner's enquiry shows where its goods came from.
            moved.id = transferStock(ctx, m, ++seq, source, moved, take,
                                     QStringLiteral("%1 %2 %3 to %4 %5 %6")
                                         .arg(source.client, source.item,
                                              source.values.value(QStringLiteral("owner")).toString(), moved.client,
                                              moved.item, moved.values.value(QStringLiteral("owner")).toString()));
            left -= take;
        }
    }
    ctx.exec("UPDATE owner_trf_line SET line_status = 'PROCESSED' WHERE client = ?1 AND owner_trf_ref = ?2",
             {client, order});
    // Closing comes last, after all movements. From here on `ownerOrderOpen` refuses further
    // changes, removal and a second processing.
    ctx.exec("UPDATE owner_trf SET status = 'CLOSED', processed_by = ?3, processed_at = ?4"
             " WHERE client = ?1 AND owner_trf_ref = ?2",
             {client, order, maker, ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Transfer order %1 processed.").arg(order),
                     QStringLiteral("%1 line(s) transferred.").arg(plans.size()));
}

// rpt_owner_trf (FROM client, order): the order document's rows, one per line with the
// header on each.
void rpt_owner_trf(Context& ctx, const Args& args)
{
    // The description is that of the FROM client's product; the destination product appears by
    // number only. An order without lines gives no rows.
    ctx.answerQuery(
        "SELECT h.owner_trf_ref, h.client, c.client_name, h.status, h.order_date, h.dest_client, h.warehouse,"
        " h.remark, l.line_no, l.orig_item_no, p.description, l.qty, l.uom, l.grade, l.orig_owner, l.lot_no,"
        " l.location, l.dest_item_no, l.dest_owner, l.line_status"
        " FROM owner_trf h JOIN owner_trf_line l ON l.client = h.client AND l.owner_trf_ref = h.owner_trf_ref"
        " LEFT JOIN client c ON c.client = h.client LEFT JOIN product p ON p.client = l.client"
        " AND p.item = l.orig_item_no WHERE h.client = ?1 AND h.owner_trf_ref = ?2 ORDER BY l.line_no",
        {key(args, 0), key(args, 1)}, {{QStringLiteral("order_date"), ValueKind::Date}});
}

// Look-up kind OWNER_TRF (FROM client, typed number): the client's ownership transfer
// orders, newest first.
void popupOwnerTransfer(Context& ctx, const Args& args)
{
    // `prefixPattern` supplies the pattern and a NULL lists all. Newest first rests on the
    // numbers: they are sorted as text, which follows the series as long as the numbers have one
    // length.
    ctx.answerQuery(
        "SELECT owner_trf_ref, status AS Status, order_date, dest_client, remark AS Remark FROM owner_trf"
        " WHERE client = ?1 AND (?2 IS NULL OR owner_trf_ref LIKE ?2) ORDER BY owner_trf_ref DESC LIMIT 500",
        {key(args, 1), prefixPattern(args, 2)}, {{QStringLiteral("order_date"), ValueKind::Date}});
}

// ---- material-document relabel ---------------------------------------------------------------

// sap_relabel_stock_get (client, item, SAP movement code, the movement's further value:
// the grade of the stock it takes, any when blank): the pallets of the client's item with
// stock available, the earliest expiry first. A movement no waiting line of the item has
// answers an error row.
void sap_relabel_stock_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    const QString move = key(args, 2);
    const QString grade = key(args, 3);
    if (!anyRow(ctx, "SELECT 1 FROM sap_matdoc_line WHERE client = ?1 AND item_no = ?2 AND sap_move_code = ?3"
                     " AND status = 'WAITING'",
                {client, item, move})) {
        ctx.answerStatus(-1, QStringLiteral("No waiting material-document line of %1 for movement %2.").arg(item, move));
        return;
    }
    // `qty_avail` is the record's whole quantity and `qty_booked` the reserved part of it, so what
    // can be relabelled is the difference. Stock not on a pallet is not offered.
    ResultTable rows = ctx.query(
        "SELECT 0 AS sqlstatus, stock_id AS Rec_Num, pallet AS Pallet, location AS Location, uom AS UOM,"
        " qty AS qty_avail, qty_reserved AS qty_booked, grade AS Grade, lot_no AS Lot_No, batch_no AS Batch_No,"
        " expiry_date, production_date AS Prod_Date, size_code AS Item_Size, colour AS Item_Color,"
        " class_code AS Item_Class FROM stock WHERE client = ?1 AND item = ?2 AND stock_status = 'AVAILABLE'"
        " AND pallet IS NOT NULL AND qty > qty_reserved AND (?3 = '' OR grade = ?3)"
        " ORDER BY CASE WHEN expiry_date IS NULL THEN 1 ELSE 0 END, expiry_date, stock_id",
        {client, item, grade}, {{QStringLiteral("expiry_date"), ValueKind::Date}, {QStringLiteral("Prod_Date"), ValueKind::Date}});
    ctx.answer(rows);
}

// sap_matdoc_relabel_process (client, line key, stock record, quantity, user): the
// quantity of the stock record takes the line's new grade (the rest of the record stays
// as it was) and is booked against the line; the line is done once it is covered.
void sap_matdoc_relabel_process(Context& ctx, const Args& args)
{
    using namespace stocklines;
    const QString client = key(args, 0);
    const qint64 lineId = args.integer(1);
    const qint64 stockId = args.integer(2);
    const double qty = args.number(3);
    const QString maker = makerOf(ctx, args, 4);
    // Found by its key and the client together, so the key of another client's line reads as not
    // found. The row is locked, so two users relabelling for one line cannot both count on the
    // same open quantity.
    const ResultTable found = ctx.query(
        "SELECT mat_doc, line_no, item_no, reqd_qty, relabelled, from_grade, to_grade, status FROM sap_matdoc_line"
        " WHERE line_id = ?1 AND client = ?2"
            + ctx.forUpdate(),
        {lineId, client});
    if (found.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Material-document line not found."));
        return;
    }
    const QVariantMap doc = rowMap(found);
    const QString lineName = QStringLiteral("Line %1 of material document %2")
                                 .arg(doc.value(QStringLiteral("line_no")).toString(),
                                      doc.value(QStringLiteral("mat_doc")).toString());
    if (doc.value(QStringLiteral("status")).toString() != u"WAITING") {
        ctx.answerStatus(-1, QStringLiteral("Line already processed"), lineName);
        return;
    }
    const double remaining = doc.value(QStringLiteral("reqd_qty")).toDouble() - doc.value(QStringLiteral("relabelled")).toDouble();
    // At most what the line still lacks: 50 required with 20 relabelled allows 30. The first test
    // is written so that a value that is no number is refused as well.
    if (!(qty > 0) || qty > remaining + 1e-9) {
        ctx.answerStatus(-1, QStringLiteral("The quantity to relabel must be more than 0 and at most %1.")
                                 .arg(quantityText(remaining)),
                         lineName);
        return;
    }
    const std::optional<StockLine> line = readLine(ctx, stockId);
    const QString fromGrade = doc.value(QStringLiteral("from_grade")).toString();
    // The stock may have changed since it was listed, so client, item and grade are compared again
    // with the record as it is now. A line without a from-grade accepts stock of any grade.
    if (!line || line->client.compare(client, Qt::CaseInsensitive) != 0
        || line->item.compare(doc.value(QStringLiteral("item_no")).toString(), Qt::CaseInsensitive) != 0
        || (!fromGrade.isEmpty() && line->grade() != fromGrade)) {
        ctx.answerStatus(-1, QStringLiteral("The stock line is no longer available: please list the stock again."),
                         lineName);
        return;
    }
    if (qty > line->available() + 1e-9) {
        ctx.answerStatus(-1, QStringLiteral("Pallet %1 holds only %2 available.")
                                 .arg(shownPallet(line->pallet), quantityText(line->available())),
                         lineName);
        return;
    }
    // Only the grade differs between source and target, so the goods stay on their pallet and at
    // their location.
    StockLine relabelled = *line;
    relabelled.values.insert(QStringLiteral("grade"), doc.value(QStringLiteral("to_grade")));
    const Movement m{QStringLiteral("RELABEL"), QStringLiteral("L"), doc.value(QStringLiteral("mat_doc")).toString(),
                     maker, QStringLiteral("SAP ") + doc.value(QStringLiteral("sap_move_code")).toString(), lineName};
    relabelled.id = moveStock(ctx, m, 1, *line, relabelled, qty,
                              QStringLiteral("Grade %1 to %2").arg(line->grade(), relabelled.grade()));
    // Links the line to the stock record the movement gave back, which is the relabelled part and
    // not the record the user picked. One line may have several such rows, one for each
    // relabelling.
    ctx.insert(QStringLiteral("sap_matdoc_relabel"), {{"line_id", lineId}, {"stock_id", relabelled.id},
                                                      {"pallet", line->pallet}, {"qty", qty}, {"maker", maker},
                                                      {"made_at", ctx.now()}});
    const double left = remaining - qty;
    const bool done = left <= 1e-9;
    // The quantity is added to what is stored, and the status follows from the rest. A line of 50
    // stays "WAITING" after 20 and becomes "DONE" after a further 30; once done,
    // `sap_matdoc_relabel_process` refuses it.
    ctx.exec("UPDATE sap_matdoc_line SET relabelled = relabelled + ?1, status = ?2, changed_by = ?3, changed_at = ?4"
             " WHERE line_id = ?5",
             {qty, done ? QStringLiteral("DONE") : QStringLiteral("WAITING"), maker, ctx.now(), lineId});
    ctx.answerStatus(0,
                     QStringLiteral("Pallet %1: %2 %3 relabelled to grade %4.")
                         .arg(shownPallet(line->pallet), quantityText(qty), line->uom(), relabelled.grade()),
                     done ? QStringLiteral("%1 is done.").arg(lineName)
                          : QStringLiteral("%1: %2 still to relabel.").arg(lineName, quantityText(left)));
}

// ---- demo rows ------------------------------------------------------------------------------

void demoTransfers(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    // The headings are matched to the answers by position. This one follows `kLineColumns`, so the
    // two must be changed together.
    addGridLayout(ctx, QStringLiteral("WHSETRANSFER"),
                  {{"Line", 5, "R"}, {"Product ID", 12, "L"}, {"Description", 22, "L"}, {"UOM", 5, "C"},
                   {"Quantity", 8, "R"}, {"Grade", 6, "C"}, {"Lot No", 10, "L"}, {"Batch No", 9, "L"},
                   {"Expiry Date", 12, "C"}, {"Prod Date", 12, "C"}, {"Size", 6, "L"}, {"Colour", 6, "L"},
                   {"Class", 6, "L"}, {"Supplier", 8, "L"}, {"Owner", 8, "L"}, {"Status", 9, "C"}});
    // Follows the columns of `pick_zone_transfer_get`. The last, of width 0, carries the pallet's
    // stock line, which has no heading of its own.
    addGridLayout(ctx, QStringLiteral("PICKZONETRANSFER"),
                  {{"Sel", 3, "C"}, {"Pallet", 11, "L"}, {"Product ID", 12, "L"}, {"Location", 11, "L"},
                   {"Description", 22, "L"}, {"Quantity", 8, "R"}, {"Required", 8, "R"}, {"-", 0, "R"}});
    // Follows the select list of `popupTransferOrder`, column by column.
    addGridLayout(ctx, QStringLiteral("IW_TRANSFER"),
                  {{"Transfer Ref", 11, "L"}, {"Status", 10, "C"}, {"Date", 12, "C"}, {"From", 6, "L"},
                   {"To", 6, "L"}, {"Remarks", 22, "L"}});
    // The rows are matched by the key columns named first, and only missing ones are added, so
    // running this step again does not overwrite a report that was changed since.
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"SYSRPT - INTER-WHSE TRANSFER", "SYSTEM REPORTS", "STOCK", "InterWhseTransfer.rpt",
                       "An inter-warehouse transfer order and its lines.", "SYSTEM", "SYSTEM", now},
                      {"SYSRPT - OWNER-ITEM CHANGE", "SYSTEM REPORTS", "STOCK", "OwnerItemTransfer.rpt",
                       "A stock ownership transfer order and its lines.", "SYSTEM", "SYSTEM", now}});
    // A transfer order in data entry, entered two days ago: mineral water from WH01 to
    // WH02.
    const QDateTime entered = now.addDays(-2);
    // Left in "DATA ENTRY" so that the demo order can still be edited and have lines added or
    // removed.
    addRowsIfMissing(ctx, QStringLiteral("sales_order"), {"client", "sales_order"},
                     {"client", "sales_order", "customer", "status", "order_type", "warehouse", "despatch", "whse_dest",
                      "checkin_dest", "remarks", "order_date", "created_at", "maker"},
                     {{"DEMO", "IW00000001", "DEMO", "DATA ENTRY", "IWT", "WH01", "DESP1", "WH02", "CHK1",
                       "Overflow stock for the sale", entered.date(), entered, "SYSTEM"}});
    addRowsIfMissing(ctx, QStringLiteral("sales_order_line"), {"client", "sales_order", "line_no"},
                     {"client", "sales_order", "line_no", "item_no", "input_uom", "input_qty", "qty_base", "grade",
                      "lot_no", "line_status", "created_at", "maker"},
                     {{"DEMO", "IW00000001", 1, "ITEM005", "CTN", 10, 10, "A", QVariant(), "WAITING", entered, "SYSTEM"},
                      {"DEMO", "IW00000001", 2, "ITEM005", "CTN", 6, 6, "B", QVariant(), "WAITING", entered, "SYSTEM"}});
    addGridLayout(ctx, QStringLiteral("ITEMOWNERTRF"),
                  {{"Line", 5, "R"}, {"FROM Client", 10, "L"}, {"Product ID", 12, "L"}, {"UOM", 5, "C"},
                   {"Quantity", 8, "R"}, {"Grade", 5, "C"}, {"Owner", 8, "L"}, {"TO Client", 8, "L"},
                   {"New Product", 12, "L"}, {"New Owner", 10, "L"}, {"Status", 9, "C"}});
    addGridLayout(ctx, QStringLiteral("OWNER_TRF"),
                  {{"Transfer Order #", 12, "L"}, {"Status", 10, "C"}, {"Date", 12, "C"}, {"TO Client", 8, "L"},
                   {"Remarks", 22, "L"}});
    // A material document's line waiting for 50 red and blue T-shirts of grade A to go to
    // grade B (SAP movement 344), with the T-shirt pallets to cover it.
    addGridLayout(ctx, QStringLiteral("SAPRELABEL"),
                  {{"-", 0, "R"}, {"Sel", 3, "C"}, {"Pallet", 11, "L"}, {"Location", 11, "L"}, {"UOM", 5, "C"},
                   {"Available", 8, "R"}, {"Grade", 5, "C"}, {"Lot No", 10, "L"}, {"Batch No", 9, "L"},
                   {"Expiry Date", 12, "C"}, {"Prod Date", 12, "C"}, {"Size", 5, "L"}, {"Colour", 6, "L"},
                   {"Class", 6, "L"}});
    addRowsIfMissing(ctx, QStringLiteral("sap_matdoc_line"), {"client", "mat_doc", "line_no"},
                     {"client", "mat_doc", "line_no", "item_no", "reqd_qty", "sap_move_code", "from_grade", "to_grade",
                      "status", "changed_by", "changed_at"},
                     {{"DEMO", "4900000001", 1, "TSHIRT-01", 50, "344", "A", "B", "WAITING", "SYSTEM", now}});
    // The demo order above already uses IW00000001, so the counter starts with 1 as the last
    // number given. An installation that has this counter keeps it: setting it back would only
    // make the series run through numbers in use.
    ctx.exec("INSERT INTO last_number_counter (seq_group, doc_type, prefix, last_number, ref_length, remark)"
             " VALUES ('DEFAULT', 'IW TRANSFER', 'IW', 1, 10, 'Inter-warehouse transfer orders')"
             " ON CONFLICT (seq_group, doc_type, order_type) DO NOTHING");
    // ACME keeps its stock for its two outlets: the profile's stock owners, and the stand
    // fans tracked by owner, held for the KLCC outlet, so that an ownership order has an
    // owner to take and one to give.
    addRowsIfMissing(ctx, QStringLiteral("client_stock_owner"), {"client", "stock_owner"},
                     {"client", "stock_owner", "owner_name", "remark", "maker", "last_update"},
                     {{"ACME", "SHOP01", "Acme Outlet KLCC", "Outlet stock", "SYSTEM", now},
                      {"ACME", "SHOP02", "Acme Outlet Penang", "Outlet stock", "SYSTEM", now}});
    addRowsIfMissing(ctx, QStringLiteral("product_owner"), {"client", "item", "customer"}, {"client", "item", "customer"},
                     {{"ACME", "FAN-16", "SHOP01"}, {"ACME", "FAN-16", "SHOP02"}});
    ctx.exec("UPDATE product SET owner_flag = 'Y' WHERE client = 'ACME' AND item = 'FAN-16'");
    // Only stock without an owner is given one, so that a later run does not undo an ownership
    // transfer made in the meantime.
    ctx.exec("UPDATE stock SET owner = 'SHOP01' WHERE client = 'ACME' AND item = 'FAN-16' AND pallet = 'P000000080'"
             " AND owner IS NULL");
}

} // namespace

// ---- transfers on their way -------------------------------------------------------------------

QString despatchBay(Context& ctx, const QString& warehouse, const QString& station)
{
    // Where goods wait for despatch: the station's own location if the warehouse has an available
    // one of the same name, else the first available location of a staging zone, by name. The
    // result is empty when there is neither, which the caller must allow for.
    const QVariant own = ctx.scalar("SELECT location FROM location WHERE warehouse = ?1 AND location = ?2 AND status = 'AVAIL'",
                                    {warehouse, station});
    if (!own.isNull())
        return own.toString();
    // The configured receipt staging location is passed over, so outgoing goods do not mix with
    // arriving ones. Without the COALESCE a missing setting would make the comparison NULL and
    // rule out all locations.
    return ctx
        .scalar("SELECT l.location FROM location l JOIN zone z ON z.warehouse = l.warehouse AND z.zone = l.zone"
                " WHERE l.warehouse = ?1 AND z.zone_type = 'STAGING' AND l.status = 'AVAIL'"
                " AND l.location <> COALESCE((SELECT cfg_value FROM system_config"
                "                             WHERE cfg_code = 'RECEIPT_STAGING_LOCATION'), '')"
                " ORDER BY l.location LIMIT 1",
                {warehouse})
        .toString();
}

// Sends a transfer's picked stock on its way: it is put under the destination warehouse at once,
// at the check-in station, with status "IN TRANSIT", and the order becomes "DESPATCHED". It keeps
// its `sales_order`, by which `receiveIn` finds it on arrival. For an order that is no transfer it
// does nothing, and says so to nobody.
void despatchTransfer(Context& ctx, const QString& client, const QString& order, const QString& maker)
{
    using namespace stocklines;
    const ResultTable header = ctx.query("SELECT whse_dest, checkin_dest, status FROM sales_order WHERE client = ?1"
                                         " AND sales_order = ?2 AND order_type = ?3"
                                             + ctx.forUpdate(),
                                         {client, order, kTransferType});
    if (header.rows.isEmpty())
        return;
    const QString destination = header.rows.first().value(0).toString();
    const QString station = header.rows.first().value(1).toString();
    const QList<StockLine> picked = linesOf(ctx,
                                            "SELECT stock_id FROM stock WHERE client = ?1 AND sales_order = ?2"
                                            " AND stock_status = 'PICKED' ORDER BY stock_id",
                                            {client, order});
    // Nothing picked, nothing to send, and the order's status stays as it was. This also makes a
    // second call harmless to the stock: after the first one the lines are "IN TRANSIT" and no
    // longer "PICKED".
    if (picked.isEmpty())
        return;
    const Movement m{QStringLiteral("TRANSFER"), QStringLiteral("IWT"), order, maker, QString(),
                     QStringLiteral("In transit to %1").arg(destination)};
    int seq = 0;
    for (const StockLine& line : picked) {
        StockLine to = line;
        to.warehouse = destination;
        to.location = station;
        // The pallet travels when all of it goes; a part goes on the arrival place's own pallet.
        to.pallet = palletForMove(ctx, line, line.qty, destination, station, line.pallet);
        // The pallet keeps its number only if the destination has no stock of that number
        // elsewhere. Otherwise one pallet would stand at two locations, so the goods go on the
        // station's own pallet instead. IS DISTINCT FROM also catches stock whose location is
        // NULL.
        if (to.pallet.compare(line.pallet, Qt::CaseInsensitive) == 0
            && anyRow(ctx, "SELECT 1 FROM stock WHERE warehouse = ?1 AND pallet = ?2 AND location IS DISTINCT FROM ?3",
                      {destination, line.pallet, station}))
            to.pallet = locationPallet(destination, station);
        // Set after the copy of the picked line, whose other attributes travel along unchanged.
        to.values.insert(QStringLiteral("stock_status"), QStringLiteral("IN TRANSIT"));
        moveStock(ctx, m, ++seq, line, to, line.qty);
    }
    const QDateTime now = ctx.now();
    // Only lines with something picked become "DESPATCHED". A line on which nothing was picked
    // keeps its status, though the order as a whole moves on.
    ctx.exec("UPDATE sales_order_line SET line_status = 'DESPATCHED', last_update = ?3 WHERE client = ?1"
             " AND sales_order = ?2 AND qty_picked > 0 AND line_status IN ('PICKING', 'PICKED')",
             {client, order, now});
    ctx.exec("UPDATE sales_order SET status = 'DESPATCHED', date_despatched = ?3, last_update = ?3, maker = ?4"
             " WHERE client = ?1 AND sales_order = ?2 AND status IN ('PICKING', 'PICKED')",
             {client, order, now, maker});
}

namespace {

// The transfer order of the client a receipt's document reference names, bound for the
// receipt's warehouse: its number and status; empty when there is none.
std::pair<QString, QString> arrivingTransfer(Context& ctx, const QString& client, const QString& reference,
                                             const QString& warehouse, bool lock)
{
    // Many receipts have no reference, and without one no transfer can be meant, so the query is
    // spared.
    if (reference.isEmpty())
        return {};
    const ResultTable t = ctx.query("SELECT sales_order, status FROM sales_order WHERE client = ?1 AND sales_order = ?2"
                                    " AND order_type = ?3 AND whse_dest = ?4"
                                        + (lock ? ctx.forUpdate() : QByteArray()),
                                    {client, reference, kTransferType, warehouse});
    if (t.rows.isEmpty())
        return {};
    // The status is put in capitals because the callers compare it with fixed words. Both parts
    // are empty when nothing was found, and the callers test the order number for that.
    return {t.rows.first().value(0).toString(), t.rows.first().value(1).toString().toUpper()};
}

} // namespace

// Tells whether a receipt must wait for its transfer. An empty text means it may go on, so it is
// empty as well for an unknown receipt and for a reference that is no transfer to this warehouse.
// It only reads and takes no lock; `receiveIn` looks again with the lock when the goods are
// booked.
QString transferArrivalRefusal(Context& ctx, const QString& client, const QString& receipt)
{
    const ResultTable r = ctx.query("SELECT reference_no, warehouse FROM receipt_header WHERE client = ?1 AND receipt_no = ?2",
                                    {client, receipt});
    if (r.rows.isEmpty())
        return QString();
    const auto [order, status] =
        arrivingTransfer(ctx, client, r.rows.first().value(0).toString(), r.rows.first().value(1).toString(), false);
    // "CLOSED" passes too: goods that turn up after the transfer is finished are booked by
    // `receiveIn` as an ordinary receipt. An order in data entry, waiting or still being picked
    // gives the refusal below.
    if (order.isEmpty() || status == u"PICKED" || status == u"DESPATCHED" || status == u"CLOSED")
        return QString();
    return QStringLiteral("Transfer order %1 is %2: its goods can be received once they are picked.").arg(order, status);
}

// Books received goods. For a transfer on its way it moves the goods in transit instead of
// creating stock, since they already stand under this warehouse and would otherwise be counted
// twice. `seq` is the caller's movement counter and is raised for each movement written. The
// result is the id of the last stock line written, 0 if there was none.
qint64 receiveIn(Context& ctx, const stocklines::Movement& m, int& seq, stocklines::StockLine line, double qty)
{
    using namespace stocklines;
    const auto [order, status] = arrivingTransfer(ctx, line.client, line.values.value(QStringLiteral("ref_no")).toString(),
                                                  line.warehouse, true);
    if (order.isEmpty() || (status != u"PICKED" && status != u"DESPATCHED"))
        return stockIn(ctx, m, ++seq, line, qty);
    // The goods can arrive before the despatch was recorded. It is made up for here, so that the
    // picked stock is in transit by the time the next query looks for it.
    if (status == u"PICKED")
        despatchTransfer(ctx, line.client, order, m.maker);
    const QList<StockLine> transit = linesOf(ctx,
                                             "SELECT stock_id FROM stock WHERE client = ?1 AND item = ?2"
                                             " AND sales_order = ?3 AND stock_status = 'IN TRANSIT' AND warehouse = ?4"
                                             " ORDER BY stock_id",
                                             {line.client, line.item, order, line.warehouse});
    // Receipt and goods in transit may be in different units, so the quantities are compared in
    // base units.
    const double lineFactor = baseFactor(ctx, line.client, line.item, line.uom());
    qint64 last = 0;
    // Example: 5 cartons of 12 are received, 60 in base units, and 36 are in transit. The 36 are
    // moved out of transit and 24 come back as `left`.
    const double left = takeInBaseUnits(ctx, transit, qty * lineFactor, [&](const StockLine& goods, double take) {
        // The goods keep their own unit, and what the receipt leaves blank of their label.
        StockLine to = line;
        // What the receipt states wins; the goods fill only what is absent, NULL or blank. If the
        // receipt names a lot but no batch, the batch comes from the goods as sent.
        for (auto it = goods.values.cbegin(); it != goods.values.cend(); ++it)
            if (!to.values.contains(it.key()) || to.values.value(it.key()).isNull()
                || to.values.value(it.key()).toString().isEmpty())
                to.values.insert(it.key(), it.value());
        // These three must come after the loop, which may have copied the goods' values for them.
        // Otherwise stock received with no status of its own would stay "IN TRANSIT" and tied to
        // the transfer order, which could then never close.
        to.values.insert(QStringLiteral("uom"), goods.uom());
        to.values.insert(QStringLiteral("sales_order"), QVariant());
        to.values.insert(QStringLiteral("stock_status"), line.status().isEmpty() ? QStringLiteral("AVAILABLE") : line.status());
        last = moveStock(ctx, m, ++seq, goods, to, take);
    });
    // More was received than was in transit: the rest is booked as new stock, turned back into the
    // receipt's unit. In the example the 24 left over become 2 cartons.
    if (left > 1e-9)
        last = stockIn(ctx, m, ++seq, line, left / lineFactor);
    // Asked for the whole order, not just this item: as long as anything is in transit, the order
    // and its lines stay "DESPATCHED", so a delivery received in parts closes with its last part.
    if (!anyRow(ctx, "SELECT 1 FROM stock WHERE client = ?1 AND sales_order = ?2 AND stock_status = 'IN TRANSIT'",
                {line.client, order})) {
        const QDateTime now = ctx.now();
        ctx.exec("UPDATE sales_order_line SET line_status = 'CLOSED', last_update = ?3 WHERE client = ?1"
                 " AND sales_order = ?2 AND line_status = 'DESPATCHED'",
                 {line.client, order, now});
        ctx.exec("UPDATE sales_order SET status = 'CLOSED', date_closed = ?3, last_update = ?3, maker = ?4"
                 " WHERE client = ?1 AND sales_order = ?2 AND status = 'DESPATCHED'",
                 {line.client, order, now, m.maker});
    }
    return last;
}

// Makes the procedures, look-ups and demo step known by name. The number given to `actor` is the
// maker's place in the argument list counted from 1, so it is one above the index passed to
// `makerOf`: `iwt_order_update` reads index 9 and registers 10. An argument added before the maker
// must change both.
void registerTransfers()
{
    registerProcedure(QStringLiteral("inter_whse_transfer_order_get"), inter_whse_transfer_order_get, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("iwt_order_update"), iwt_order_update, Access::Write, actor(10));
    registerProcedure(QStringLiteral("iwt_detail_get"), iwt_detail_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("iwt_detail_update"), iwt_detail_update, Access::Write, actor(17));
    registerProcedure(QStringLiteral("iwt_detail_delete"), iwt_detail_delete, Access::Write, actor(4));
    registerProcedure(QStringLiteral("item_whse_stock_get"), item_whse_stock_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_inter_whse_transfer"), rpt_inter_whse_transfer, Access::Read, signedOn());
    registerProcedure(QStringLiteral("pick_zone_transfer_get"), pick_zone_transfer_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("pick_zone_transfer_process"), pick_zone_transfer_process, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("update_owner_trf_master"), update_owner_trf_master, Access::Write, actor(9));
    registerProcedure(QStringLiteral("get_owner_trf"), get_owner_trf, Access::Read, signedOn());
    registerProcedure(QStringLiteral("delete_owner_trf"), delete_owner_trf, Access::Write, actor(4));
    registerProcedure(QStringLiteral("process_transfer_order"), process_transfer_order, Access::Write, actor(3));
    registerProcedure(QStringLiteral("get_item_control"), get_item_control, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_owner_trf"), rpt_owner_trf, Access::Read, signedOn());
    registerProcedure(QStringLiteral("update_owner_trf_detail"), update_owner_trf_detail, Access::Write, actor(25));
    registerPopupHelpKind(QStringLiteral("OWNER_TRF"), popupOwnerTransfer);
    registerProcedure(QStringLiteral("sap_relabel_stock_get"), sap_relabel_stock_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("sap_matdoc_relabel_process"), sap_matdoc_relabel_process, Access::Write,
                      actor(5));
    registerPopupHelpKind(QStringLiteral("IW_TRANSFER"), popupTransferOrder);
    registerInitStep(QStringLiteral("inter-warehouse transfers"), demoTransfers);
}

} // namespace server::procedures
