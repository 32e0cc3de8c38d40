// Procedures of shipment packing: the packing reference's header (read, write, close and
// reopen), the picked sales orders it takes, its pallets and cartons, and the items packed
// into each carton; with the look-up of references, the packing list and label data, and
// their demo rows (picked orders ready to pack, grid layouts, report templates).
//
// The server decides what may change: a packing packs only in "DATA ENTRY", takes only
// picked orders of its own customer that no other packing holds, packs no more of an item
// line than its orders picked and removes no more than a carton holds.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/DeliveryOrders.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/SalesOrders.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace server::procedures {

namespace {

using platform::ResultTable;

const QString kDataEntry = QStringLiteral("DATA ENTRY");
const QString kClosed = QStringLiteral("CLOSED");
const QString kBox = QStringLiteral("BOX");
const QString kPallet = QStringLiteral("PALLET");

// A date value as the key and the grids show it: "yyyy-MM-dd", empty for none.
QString dateText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate().toString(Qt::ISODate);
    return value.toString().left(10);
}

// One item line with its stock attributes: what the items to pack and a carton's lines
// are counted by.
struct PackLine {
    QString item, uom, grade, size, color, itemClass, batch, lot, expiry, production;
    double qty = 0;
    int lineNo = 0; // a carton line's own number

    QString key() const
    {
        return QStringList{item, grade, size, color, itemClass, batch, lot, expiry, production}.join(u'\x1f').toUpper();
    }
    // True when the item and those of size, colour and class that are asked for match.
    bool matches(const QString& i, const QString& s, const QString& c, const QString& k) const
    {
        const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
        return same(item, i) && (s.isEmpty() || same(size, s)) && (c.isEmpty() || same(color, c))
               && (k.isEmpty() || same(itemClass, k));
    }
};

PackLine packLineOf(const QVariantList& row)
{
    PackLine line;
    line.item = row.value(0).toString();
    line.uom = row.value(1).toString();
    line.qty = row.value(2).toDouble();
    line.grade = row.value(3).toString();
    line.size = row.value(4).toString();
    line.color = row.value(5).toString();
    line.itemClass = row.value(6).toString();
    line.batch = row.value(7).toString();
    line.lot = row.value(8).toString();
    line.expiry = dateText(row.value(9));
    line.production = dateText(row.value(10));
    line.lineNo = row.value(11).toInt();
    return line;
}

// The packing's header row, locked by the calls that change the packing.
struct StoredPacking {
    bool exists = false;
    QString customer;
    QString status;
};

StoredPacking storedPacking(Context& ctx, const QString& client, const QString& shipment, bool lock)
{
    const ResultTable rows = ctx.query("SELECT customer, status FROM shipment_packing WHERE client = ?1"
                                       " AND shipment_no = ?2" + (lock ? ctx.forUpdate() : QByteArray()),
                                       {client, shipment});
    StoredPacking packing;
    if (rows.rows.isEmpty())
        return packing;
    packing = {true, rows.rows.first().value(0).toString(), rows.rows.first().value(1).toString()};
    return packing;
}

bool isDataEntry(const StoredPacking& packing)
{
    return packing.status.compare(kDataEntry, Qt::CaseInsensitive) == 0;
}

// Why a packing may not pack or change; an empty text when it may.
QString packingRefusal(const StoredPacking& packing, const QString& shipment)
{
    if (!packing.exists)
        return QStringLiteral("Shipment Packing Reference %1 not found.").arg(shipment);
    if (!isDataEntry(packing))
        return QStringLiteral("Shipment Packing %1 is %2: reopen it to change it.").arg(shipment, packing.status);
    return QString();
}

// The pack number a new carton of the packing takes.
QVariant nextPackId(Context& ctx, const QString& client, const QString& shipment)
{
    return ctx.scalar("SELECT COALESCE(MAX(pack_id), 0) + 1 FROM shipment_packing_package WHERE client = ?1"
                      " AND shipment_no = ?2 AND package_kind = 'BOX'",
                      {client, shipment});
}

// Keeps a pallet of the packing with its height, depth, width and weight, the four
// arguments from `first` on.
void savePallet(Context& ctx, const QString& client, const QString& shipment, const QString& pallet, const Args& args,
                int first, const QString& maker, const QDateTime& now)
{
    ctx.upsert(QStringLiteral("shipment_packing_package"), {"client", "shipment_no", "package_kind", "package_no"},
               {{"client", client}, {"shipment_no", shipment}, {"package_kind", kPallet}, {"package_no", pallet},
                {"height", key(args, first)}, {"depth", key(args, first + 1)}, {"width", key(args, first + 2)},
                {"weight", key(args, first + 3)}, {"maker", maker}, {"last_update", now}});
}

// What the packing's orders picked, by item line, in the order the grid lists them.
QList<PackLine> pickedLines(Context& ctx, const QString& client, const QString& customer, const QString& shipment,
                            const QString& without = QString())
{
    const ResultTable rows = ctx.query(
        "SELECT l.item_no, MAX(p.base_uom), SUM(l.qty_picked), COALESCE(l.grade, ''), COALESCE(l.item_size, ''),"
        " COALESCE(l.item_color, ''), COALESCE(l.item_class, ''), COALESCE(l.batch_no, ''), COALESCE(l.lot_no, ''),"
        " l.expiry_date, l.prod_date"
        " FROM sales_order_line l JOIN sales_order h ON h.client = l.client AND h.sales_order = l.sales_order"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE h.client = ?1 AND h.customer = ?2 AND h.shipment_no = ?3 AND h.status = 'PICKED' AND l.qty_picked > 0"
        " AND (?4 IS NULL OR h.sales_order <> ?4)"
        " GROUP BY l.item_no, COALESCE(l.grade, ''), COALESCE(l.item_size, ''), COALESCE(l.item_color, ''),"
        " COALESCE(l.item_class, ''), COALESCE(l.batch_no, ''), COALESCE(l.lot_no, ''), l.expiry_date, l.prod_date"
        " ORDER BY 1, 5, 6, 7, 4, 8, 9",
        {client, customer, shipment, without.isEmpty() ? QVariant() : QVariant(without)});
    QList<PackLine> lines;
    for (const QVariantList& row : rows.rows)
        lines.append(packLineOf(row));
    return lines;
}

// The lines of one carton (every carton of the packing when `carton` is empty), in the
// order packed.
QList<PackLine> cartonLines(Context& ctx, const QString& client, const QString& shipment, const QString& carton)
{
    const ResultTable rows = ctx.query(
        "SELECT item_no, uom, qty, grade, item_size, item_color, item_class, batch_no, lot_no, expiry_date,"
        " prod_date, line_no FROM shipment_packing_carton_line WHERE client = ?1 AND shipment_no = ?2"
        " AND (?3 IS NULL OR carton_no = ?3) ORDER BY carton_no, line_no",
        {client, shipment, carton.isEmpty() ? QVariant() : QVariant(carton)});
    QList<PackLine> lines;
    for (const QVariantList& row : rows.rows)
        lines.append(packLineOf(row));
    return lines;
}

// The items still to pack: what the orders picked less what the cartons hold, line by
// line; a line packed beyond its picks stays with a negative quantity.
QList<PackLine> linesToPack(Context& ctx, const QString& client, const QString& customer, const QString& shipment,
                            const QString& without = QString())
{
    QList<PackLine> lines = pickedLines(ctx, client, customer, shipment, without);
    QMap<QString, qsizetype> at;
    for (qsizetype i = 0; i < lines.size(); ++i)
        at.insert(lines[i].key(), i);
    for (const PackLine& packed : cartonLines(ctx, client, shipment, QString())) {
        const auto found = at.constFind(packed.key());
        if (found != at.constEnd()) {
            lines[*found].qty -= packed.qty;
            continue;
        }
        PackLine extra = packed;
        extra.qty = -packed.qty;
        at.insert(extra.key(), lines.size());
        lines.append(extra);
    }
    return lines;
}

// The grid row of an item line (1 for the first), as the screens number them.
ResultTable gridOf(const QList<PackLine>& lines, const char* numberColumn)
{
    ResultTable table;
    table.columns = {"item_no", "UOM", "Qty", "Grade", "Item_Size", "Item_Color", "Item_Class", "batch_no", "lot_no",
                     "udf_text1", "expiry_date", "prod_date", "udf_text2", QString::fromLatin1(numberColumn)};
    int n = 0;
    for (const PackLine& l : lines)
        table.rows.append({l.item, l.uom, l.qty, l.grade, l.size, l.color, l.itemClass, l.batch, l.lot, QString(),
                           l.expiry, l.production, QString(), ++n});
    return table;
}

// The first line of the item (a barcode names it when the item is blank), with its row
// number, answered by name; no row when none matches.
void answerItemLine(Context& ctx, const Args& args, int first, const QString& client, const QList<PackLine>& lines)
{
    QString item = key(args, first);
    if (item.isEmpty() && !key(args, first + 4).isEmpty())
        item = ctx.scalar("SELECT item FROM product_barcode WHERE client = ?1 AND barcode = ?2",
                          {client, key(args, first + 4)})
                   .toString();
    ResultTable table;
    table.columns = {"item_no", "Item_Size", "Item_Color", "Item_Class", "Qty", "row_id"};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PackLine& l = lines[i];
        if (!item.isEmpty() && l.matches(item, key(args, first + 1), key(args, first + 2), key(args, first + 3))) {
            table.rows.append({l.item, l.size, l.color, l.itemClass, l.qty, int(i + 1)});
            break;
        }
    }
    ctx.answer(table);
}

// ---- the header --------------------------------------------------------------------

// shipment_packing_get (client, shipment): the header, one row per pallet and carton.
void shipment_packing_get(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query(
        "SELECT s.customer AS Customer, s.ship_date, s.status AS Status, s.carrier AS Carrier,"
        " s.container AS Container, s.ship_mode, s.awb AS AWB, s.hawb, s.bill_of_lading, s.vessel AS VESSEL,"
        " s.voyage_no, s.despatch_date, s.etd AS ETD, s.eta, s.remark AS Remark, s.source_document,"
        " (SELECT MIN(o.sales_order) FROM sales_order o WHERE o.client = s.client AND o.shipment_no = s.shipment_no)"
        " AS Order_No, s.shipment_no,"
        " CASE WHEN k.package_kind = 'PALLET' THEN k.package_no ELSE k.pallet_no END AS pallet_no,"
        " CASE WHEN k.package_kind = 'BOX' THEN k.package_no END AS carton_no"
        " FROM shipment_packing s LEFT JOIN shipment_packing_package k ON k.client = s.client"
        " AND k.shipment_no = s.shipment_no WHERE s.client = ?1 AND s.shipment_no = ?2"
        " ORDER BY k.package_kind, k.pack_id, k.package_no",
        {key(args, 0), key(args, 1)}));
}

// shipment_packing_list_get (client, reference typed so far): the client's packings for
// the "SHIP PACK" look-up, newest first.
void shipment_packing_list_get(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT shipment_no, customer AS Customer, status AS Status, ship_date, carrier AS Carrier,"
                                " container AS Container FROM shipment_packing WHERE client = ?1"
                                " AND (?2 IS NULL OR shipment_no LIKE ?2) ORDER BY shipment_no DESC",
                                {key(args, 0), prefixPattern(args, 1)})));
}

// shipment_packing_master_update: user, client, shipment, customer, packing date (DATE),
// carrier, vehicle, driver, route, despatch date, ETD, ETA (DATE), shipping mode, air
// waybill, house air waybill, bill of lading, vessel, voyage, container, remarks. Creates
// the packing in "DATA ENTRY" or amends its header; answers the reference as stored.
void shipment_packing_master_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString shipment = key(args, 2);
    const QString customer = key(args, 3);
    const auto refuse = [&](const QString& message, const QString& number) {
        ctx.answerStatus(-1, message, QString(), {{QStringLiteral("shipment_no"), number}});
    };
    if (shipment.isEmpty())
        return refuse(QStringLiteral("Please specify Shipment Packing Reference."), QString());
    if (!anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return refuse(QStringLiteral("Client %1 not found.").arg(client), shipment);
    if (customer.isEmpty() || !anyRow(ctx, "SELECT 1 FROM customer WHERE client = ?1 AND customer = ?2",
                                      {client, customer}))
        return refuse(QStringLiteral("Please specify a Customer of client %1.").arg(client), shipment);
    const QVariant shipDate = dateOrNull(ctx, args, 4, QStringLiteral("Packing Date"));
    const QVariant despatch = dateOrNull(ctx, args, 9, QStringLiteral("Despatch Date"));
    const QVariant etd = dateOrNull(ctx, args, 10, QStringLiteral("ETD"));
    const QVariant eta = dateOrNull(ctx, args, 11, QStringLiteral("ETA"));
    const StoredPacking packing = storedPacking(ctx, client, shipment, true);
    if (packing.exists) {
        if (!isDataEntry(packing))
            return refuse(packingRefusal(packing, shipment), shipment);
        if (packing.customer.compare(customer, Qt::CaseInsensitive) != 0
            && anyRow(ctx, "SELECT 1 FROM sales_order WHERE client = ?1 AND shipment_no = ?2", {client, shipment}))
            return refuse(QStringLiteral("Shipment Packing %1 holds orders of customer %2: the customer cannot change.")
                              .arg(shipment, packing.customer),
                          shipment);
    }
    Columns values{{QStringLiteral("client"), client},
                   {QStringLiteral("shipment_no"), shipment},
                   {QStringLiteral("customer"), customer},
                   {QStringLiteral("ship_date"), shipDate},
                   {QStringLiteral("carrier"), key(args, 5)},
                   {QStringLiteral("vehicle"), key(args, 6)},
                   {QStringLiteral("driver"), key(args, 7)},
                   {QStringLiteral("route"), key(args, 8)},
                   {QStringLiteral("despatch_date"), despatch},
                   {QStringLiteral("etd"), etd},
                   {QStringLiteral("eta"), eta},
                   {QStringLiteral("ship_mode"), key(args, 12)},
                   {QStringLiteral("awb"), key(args, 13)},
                   {QStringLiteral("hawb"), key(args, 14)},
                   {QStringLiteral("bill_of_lading"), key(args, 15)},
                   {QStringLiteral("vessel"), key(args, 16)},
                   {QStringLiteral("voyage_no"), key(args, 17)},
                   {QStringLiteral("container"), key(args, 18)},
                   {QStringLiteral("remark"), args.text(19)},
                   {QStringLiteral("maker"), makerOf(ctx, args, 0)},
                   {QStringLiteral("last_update"), ctx.now()}};
    ctx.upsert(QStringLiteral("shipment_packing"), {QStringLiteral("client"), QStringLiteral("shipment_no")}, values);
    ctx.answerStatus(0, QStringLiteral("Shipment Packing %1 saved.").arg(shipment), QString(),
                     {{QStringLiteral("shipment_no"), shipment}});
}

// shipment_packing_close / shipment_packing_reopen (client, shipment, user): the status
// row with the status the packing now has.
void changePackingStatus(Context& ctx, const Args& args, bool close)
{
    const QString client = key(args, 0);
    const QString shipment = key(args, 1);
    const StoredPacking packing = storedPacking(ctx, client, shipment, true);
    const auto answer = [&](int status, const QString& message, const QString& shown) {
        ctx.answerStatus(status, message, QString(), {{QStringLiteral("Status"), shown}});
    };
    if (!packing.exists)
        return answer(-1, QStringLiteral("Shipment Packing Reference %1 not found.").arg(shipment), QString());
    const QString from = close ? kDataEntry : kClosed;
    if (packing.status.compare(from, Qt::CaseInsensitive) != 0)
        return answer(-1,
                      QStringLiteral("Shipment Packing %1 is %2: it cannot be %3.")
                          .arg(shipment, packing.status, close ? QStringLiteral("closed") : QStringLiteral("reopened")),
                      packing.status);
    const QString to = close ? kClosed : kDataEntry;
    const QDateTime now = ctx.now();
    ctx.exec("UPDATE shipment_packing SET status = ?3, maker = ?4, last_update = ?5 WHERE client = ?1"
             " AND shipment_no = ?2",
             {client, shipment, to, makerOf(ctx, args, 2), now});
    // The orders count as packed while their packing is closed.
    ctx.exec("UPDATE sales_order SET date_packed = ?3 WHERE client = ?1 AND shipment_no = ?2",
             {client, shipment, close ? QVariant(now) : QVariant()});
    answer(0, QStringLiteral("Shipment Packing %1 %2.").arg(shipment, close ? QStringLiteral("closed") : QStringLiteral("reopened")),
           to);
}

void shipment_packing_close(Context& ctx, const Args& args)
{
    changePackingStatus(ctx, args, true);
}

void shipment_packing_reopen(Context& ctx, const Args& args)
{
    changePackingStatus(ctx, args, false);
}

// ---- the picked orders -------------------------------------------------------------

// sales_order_picked_get (client, customer, shipment): the customer's picked orders that
// no other packing holds: the flag "Y" for those under the shipment, the order and its
// customer reference (the two keys an assignment sends), the packing, then the order's
// picking details.
void sales_order_picked_get(Context& ctx, const Args& args)
{
    const QString shipment = key(args, 2);
    ctx.answer(ctx.query(
        "SELECT CASE WHEN h.shipment_no = ?3 THEN 'Y' ELSE 'N' END AS pack_flag, h.sales_order AS Order_No,"
        " COALESCE(h.customer_ref, '') AS Reference, COALESCE(h.shipment_no, '') AS shipment_no,"
        " h.picked_date, h.status AS Status,"
        " (SELECT SUM(l.qty_picked) FROM sales_order_line l WHERE l.client = h.client"
        "  AND l.sales_order = h.sales_order) AS qty_picked, h.delivery_date"
        " FROM sales_order h WHERE h.client = ?1 AND h.customer = ?2 AND h.status = 'PICKED'"
        " AND (h.shipment_no IS NULL OR h.shipment_no = '' OR h.shipment_no = ?3) ORDER BY h.sales_order",
        {key(args, 0), key(args, 1), shipment}));
}

// so_picked_shipment_no_update: user, client, customer, order, customer reference,
// shipment, flag ("Y" puts the picked order under the packing, "N" takes it out).
void so_picked_shipment_no_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString customer = key(args, 2);
    const QString order = key(args, 3);
    const QString shipment = key(args, 5);
    const bool assign = isWord(args, 6, "Y");
    const StoredPacking packing = storedPacking(ctx, client, shipment, true);
    if (const QString refusal = packingRefusal(packing, shipment); !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal);
    if (packing.customer.compare(customer, Qt::CaseInsensitive) != 0)
        return ctx.answerStatus(-1, QStringLiteral("Shipment Packing %1 is for customer %2.").arg(shipment, packing.customer));
    const ResultTable rows = ctx.query("SELECT status, COALESCE(shipment_no, '') FROM sales_order WHERE client = ?1"
                                       " AND sales_order = ?2 AND customer = ?3" + ctx.forUpdate(),
                                       {client, order, customer});
    if (rows.rows.isEmpty() || rows.rows.first().value(0).toString().compare(QLatin1String("PICKED"), Qt::CaseInsensitive) != 0)
        return ctx.answerStatus(-1, QStringLiteral("Sales Order %1 is not a picked order of customer %2.").arg(order, customer));
    const QString current = rows.rows.first().value(1).toString();
    const QDateTime now = ctx.now();
    if (assign) {
        if (!current.isEmpty() && current.compare(shipment, Qt::CaseInsensitive) != 0)
            return ctx.answerStatus(-1, QStringLiteral("Sales Order %1 is packed under Shipment %2.").arg(order, current));
        ctx.exec("UPDATE sales_order SET shipment_no = ?3, last_update = ?4 WHERE client = ?1 AND sales_order = ?2",
                 {client, order, shipment, now});
        return ctx.answerStatus(0, QStringLiteral("Sales Order %1 added to Shipment %2.").arg(order, shipment));
    }
    if (current.compare(shipment, Qt::CaseInsensitive) != 0)
        return ctx.answerStatus(-1, QStringLiteral("Sales Order %1 is not under Shipment %2.").arg(order, shipment));
    // Goods of the order already in cartons would be left packed without an order: what
    // the cartons hold is weighed against the packing's other orders before anything
    // changes.
    for (const PackLine& line : linesToPack(ctx, client, customer, shipment, order))
        if (line.qty < 0)
            return ctx.answerStatus(-1, QStringLiteral("Items of Sales Order %1 are packed.").arg(order),
                                    QStringLiteral("Remove them from the cartons first."));
    ctx.exec("UPDATE sales_order SET shipment_no = NULL, last_update = ?3 WHERE client = ?1 AND sales_order = ?2",
             {client, order, now});
    ctx.answerStatus(0, QStringLiteral("Sales Order %1 removed from Shipment %2.").arg(order, shipment));
}

// so_picked_shipment_no_get (client, customer, shipment): the items still to pack;
// with item, size, colour, class and barcode: that item's line and its row number.
void so_picked_shipment_no_get(Context& ctx, const Args& args)
{
    const QList<PackLine> lines = linesToPack(ctx, key(args, 0), key(args, 1), key(args, 2));
    if (args.count() <= 3) {
        ctx.answer(gridOf(lines, "row_id"));
        return;
    }
    answerItemLine(ctx, args, 3, key(args, 0), lines);
}

// ---- pallets and cartons -----------------------------------------------------------

// shipment_packing_data_update: user, client, shipment, pallet, pallet height, depth,
// width, weight, carton, carton height, depth, width, weight, pack number, shipping
// packing. Keeps the pallet's and the carton's data (a carton on the pallet); a new carton
// takes the next pack number of the packing when none is given.
void shipment_packing_data_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString shipment = key(args, 2);
    const QString pallet = key(args, 3);
    const QString carton = key(args, 8);
    const StoredPacking packing = storedPacking(ctx, client, shipment, true);
    if (const QString refusal = packingRefusal(packing, shipment); !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal);
    if (pallet.isEmpty() && carton.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify Pallet or Carton Number."));
    const QVariant packId = numberOrNull(ctx, args, 13, QStringLiteral("Pack #"));
    const QString maker = makerOf(ctx, args, 0);
    const QDateTime now = ctx.now();
    const QStringList keyColumns{"client", "shipment_no", "package_kind", "package_no"};
    if (!pallet.isEmpty())
        savePallet(ctx, client, shipment, pallet, args, 4, maker, now);
    if (!carton.isEmpty()) {
        Columns values{{"client", client},          {"shipment_no", shipment}, {"package_kind", kBox},
                       {"package_no", carton},      {"pallet_no", pallet.isEmpty() ? QVariant() : QVariant(pallet)},
                       {"height", key(args, 9)},    {"depth", key(args, 10)},  {"width", key(args, 11)},
                       {"weight", key(args, 12)},   {"ship_packing", key(args, 14)},
                       {"maker", maker},            {"last_update", now}};
        const bool known = anyRow(ctx, "SELECT 1 FROM shipment_packing_package WHERE client = ?1 AND shipment_no = ?2"
                                       " AND package_kind = 'BOX' AND package_no = ?3",
                                  {client, shipment, carton});
        if (!packId.isNull())
            values.append({"pack_id", qRound(packId.toDouble())});
        else if (!known)
            values.append({"pack_id", nextPackId(ctx, client, shipment)});
        if (!known)
            values.append({"num_pack", QStringLiteral("1")});
        ctx.upsert(QStringLiteral("shipment_packing_package"), keyColumns, values);
    }
    ctx.answerStatus(0, QStringLiteral("Packing data of Shipment %1 saved.").arg(shipment));
}

// shipment_packing_package_get (client, shipment, "BOX" or "PALLET", number): the carton
// with its pallet's data, or the pallet.
void shipment_packing_package_get(Context& ctx, const Args& args)
{
    const QVariantList binds{key(args, 0), key(args, 1), key(args, 3)};
    if (isWord(args, 2, "PALLET")) {
        ctx.answer(ctx.query("SELECT package_no AS pallet_no, NULL AS box_height, NULL AS box_depth, NULL AS box_width,"
                             " NULL AS box_weight, NULL AS pack_id, NULL AS num_pack, NULL AS ship_packing,"
                             " height AS plt_height, depth AS plt_depth, width AS plt_width, weight AS plt_weight"
                             " FROM shipment_packing_package WHERE client = ?1 AND shipment_no = ?2"
                             " AND package_kind = 'PALLET' AND package_no = ?3",
                             binds));
        return;
    }
    ctx.answer(ctx.query("SELECT c.pallet_no, c.height AS box_height, c.depth AS box_depth, c.width AS box_width,"
                         " c.weight AS box_weight, c.pack_id, c.num_pack, c.ship_packing, p.height AS plt_height,"
                         " p.depth AS plt_depth, p.width AS plt_width, p.weight AS plt_weight"
                         " FROM shipment_packing_package c LEFT JOIN shipment_packing_package p ON p.client = c.client"
                         " AND p.shipment_no = c.shipment_no AND p.package_kind = 'PALLET' AND p.package_no = c.pallet_no"
                         " WHERE c.client = ?1 AND c.shipment_no = ?2 AND c.package_kind = 'BOX' AND c.package_no = ?3",
                         binds));
}

// shipment_packing_detail_carton_get (client, shipment, carton): the carton's lines; with
// item, size, colour, class and barcode: that item's line and its row number.
void shipment_packing_detail_carton_get(Context& ctx, const Args& args)
{
    const QString carton = key(args, 2);
    const QList<PackLine> lines = carton.isEmpty() ? QList<PackLine>() : cartonLines(ctx, key(args, 0), key(args, 1), carton);
    if (args.count() <= 3) {
        ctx.answer(gridOf(lines, "Line_No"));
        return;
    }
    answerItemLine(ctx, args, 3, key(args, 0), lines);
}

// shipment_packing_detail_carton_update: user, client, shipment, carton, item, quantity
// (N; negative removes), grade, size, colour, class, batch, lot, text attribute, expiry
// (DATE), production date (DATE), text attribute, barcode, scan direction ("-" makes a
// scanned quantity a removal), skip-total flag ("Y": no totals are counted). A line named
// by its item alone (no batch, lot or dates) is the first of that item with something to
// pack, or in the carton for a removal. Every answer carries the sixteen columns.
void shipment_packing_detail_carton_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString shipment = key(args, 2);
    const QString carton = key(args, 3);
    PackLine wanted;
    wanted.item = key(args, 4);
    wanted.grade = key(args, 6);
    wanted.size = key(args, 7);
    wanted.color = key(args, 8);
    wanted.itemClass = key(args, 9);
    wanted.batch = key(args, 10);
    wanted.lot = key(args, 11);
    wanted.expiry = dateText(dateOrNull(ctx, args, 13, QStringLiteral("Expiry Date")));
    wanted.production = dateText(dateOrNull(ctx, args, 14, QStringLiteral("Production Date")));
    const QString barcode = key(args, 16);
    const bool skipTotal = isWord(args, 18, "Y");
    double qty = args.isNull(5) ? 0 : args.number(5);
    if (!barcode.isEmpty() && key(args, 17) == u"-")
        qty = -std::abs(qty);
    if (wanted.item.isEmpty() && !barcode.isEmpty())
        wanted.item = ctx.scalar("SELECT item FROM product_barcode WHERE client = ?1 AND barcode = ?2", {client, barcode})
                          .toString();

    PackLine answered = wanted;
    int lineNo = 0;
    const auto reply = [&](int status, const QString& message, const QString& message2) {
        QVariant cartonTotal, palletTotal, balance, palletCartons;
        if (!skipTotal && status >= 0) {
            cartonTotal = ctx.scalar("SELECT COALESCE(SUM(qty), 0) FROM shipment_packing_carton_line WHERE client = ?1"
                                     " AND shipment_no = ?2 AND carton_no = ?3",
                                     {client, shipment, carton});
            const QVariant pallet = ctx.scalar("SELECT pallet_no FROM shipment_packing_package WHERE client = ?1"
                                               " AND shipment_no = ?2 AND package_kind = 'BOX' AND package_no = ?3",
                                               {client, shipment, carton});
            palletTotal = ctx.scalar("SELECT COALESCE(SUM(l.qty), 0) FROM shipment_packing_carton_line l"
                                     " JOIN shipment_packing_package k ON k.client = l.client AND k.shipment_no = l.shipment_no"
                                     " AND k.package_kind = 'BOX' AND k.package_no = l.carton_no"
                                     " WHERE l.client = ?1 AND l.shipment_no = ?2 AND k.pallet_no = ?3",
                                     {client, shipment, pallet});
            palletCartons = ctx.scalar("SELECT COUNT(*) FROM shipment_packing_package WHERE client = ?1"
                                       " AND shipment_no = ?2 AND package_kind = 'BOX' AND pallet_no = ?3",
                                       {client, shipment, pallet});
            double left = 0;
            for (const PackLine& l : linesToPack(ctx, client, storedPacking(ctx, client, shipment, false).customer, shipment))
                left += l.qty;
            balance = left;
        }
        ctx.answerRow({{"line_qty", answered.qty},
                       {"Line_No", lineNo},
                       {"item_no", answered.item},
                       {"UOM", answered.uom},
                       {"Grade", answered.grade},
                       {"Item_Size", answered.size},
                       {"Item_Color", answered.color},
                       {"Item_Class", answered.itemClass},
                       {"carton_ttl", cartonTotal},
                       {"bal_to_pack", balance},
                       {"grid_reload", QStringLiteral("N")},
                       {"pallet_ttl", palletTotal},
                       {"plt_ctn_cnt", palletCartons},
                       {"sqlstatus", status},
                       {"sqlmsg", message},
                       {"sqlmsg2", message2}});
    };
    answered.qty = 0;

    const StoredPacking packing = storedPacking(ctx, client, shipment, true);
    if (const QString refusal = packingRefusal(packing, shipment); !refusal.isEmpty())
        return reply(-1, refusal, QString());
    if (carton.isEmpty())
        return reply(-1, QStringLiteral("Please specify Carton Number."), QString());
    if (wanted.item.isEmpty())
        return reply(-1, QStringLiteral("Please specify Product ID."), QString());
    if (qty == 0)
        return reply(-1, QStringLiteral("Please specify the quantity."), QString());
    const bool byItemOnly = wanted.batch.isEmpty() && wanted.lot.isEmpty() && wanted.expiry.isEmpty()
                            && wanted.production.isEmpty();
    const auto findLine = [&](const QList<PackLine>& lines, bool withSomething) -> const PackLine* {
        for (const PackLine& l : lines)
            if (l.key() == wanted.key())
                return &l;
        // A scanned line comes with the grade "01" whatever the stock's grade: its item and
        // the attributes read name the line.
        const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
        if (!byItemOnly)
            for (const PackLine& l : lines)
                if (l.matches(wanted.item, wanted.size, wanted.color, wanted.itemClass) && same(l.batch, wanted.batch)
                    && same(l.lot, wanted.lot) && l.expiry == wanted.expiry && l.production == wanted.production
                    && (!withSomething || l.qty > 0))
                    return &l;
        if (byItemOnly)
            for (const PackLine& l : lines)
                if (l.matches(wanted.item, wanted.size, wanted.color, wanted.itemClass) && (!withSomething || l.qty > 0))
                    return &l;
        return nullptr;
    };
    const QList<PackLine> inCarton = cartonLines(ctx, client, shipment, carton);
    const QDateTime now = ctx.now();
    const QString maker = makerOf(ctx, args, 0);

    if (qty > 0) {
        const QList<PackLine> toPack = linesToPack(ctx, client, packing.customer, shipment);
        const PackLine* line = findLine(toPack, true);
        const double available = line ? line->qty : 0;
        if (!line || qty > available + 1e-9)
            return reply(-1, QStringLiteral("Quantity to pack cannot be greater than the balance to pack."),
                         QStringLiteral("%1 has %2 left to pack.").arg(wanted.item).arg(std::max(0.0, available)));
        answered = *line;
        // The carton itself, when the screen has not saved it yet.
        ctx.exec("INSERT INTO shipment_packing_package (client, shipment_no, package_kind, package_no, pack_id, num_pack,"
                 " maker, last_update) VALUES (?1, ?2, 'BOX', ?3, ?4, '1', ?5, ?6)"
                 " ON CONFLICT (client, shipment_no, package_kind, package_no) DO NOTHING",
                 {client, shipment, carton,
                  nextPackId(ctx, client, shipment),
                  maker, now});
        const PackLine* there = nullptr;
        for (const PackLine& l : inCarton)
            if (l.key() == answered.key())
                there = &l;
        if (there) {
            lineNo = there->lineNo;
            answered.qty = there->qty + qty;
            ctx.exec("UPDATE shipment_packing_carton_line SET qty = ?5, maker = ?6, last_update = ?7 WHERE client = ?1"
                     " AND shipment_no = ?2 AND carton_no = ?3 AND line_no = ?4",
                     {client, shipment, carton, lineNo, answered.qty, maker, now});
        } else {
            lineNo = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM shipment_packing_carton_line WHERE client = ?1"
                                " AND shipment_no = ?2 AND carton_no = ?3",
                                {client, shipment, carton})
                         .toInt();
            answered.qty = qty;
            ctx.exec("INSERT INTO shipment_packing_carton_line (client, shipment_no, carton_no, line_no, item_no, uom,"
                     " grade, item_size, item_color, item_class, batch_no, lot_no, expiry_date, prod_date, qty, maker,"
                     " last_update) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)",
                     {client, shipment, carton, lineNo, answered.item, answered.uom, answered.grade, answered.size,
                      answered.color, answered.itemClass, answered.batch, answered.lot,
                      answered.expiry.isEmpty() ? QVariant() : QVariant(QDate::fromString(answered.expiry, Qt::ISODate)),
                      answered.production.isEmpty() ? QVariant()
                                                    : QVariant(QDate::fromString(answered.production, Qt::ISODate)),
                      answered.qty, maker, now});
        }
    } else {
        const PackLine* line = findLine(inCarton, false);
        if (!line || -qty > line->qty + 1e-9)
            return reply(-1, QStringLiteral("Quantity to remove cannot be greater than packed."),
                         QStringLiteral("Carton %1 holds %2 of %3.").arg(carton).arg(line ? line->qty : 0).arg(wanted.item));
        answered = *line;
        answered.qty = line->qty + qty;
        lineNo = line->lineNo;
        if (answered.qty <= 1e-9) {
            // An emptied line leaves the carton; the screen renews its grid from the list.
            answered.qty = 0;
            ctx.remove(QStringLiteral("shipment_packing_carton_line"), {"client", "shipment_no", "carton_no", "line_no"},
                       {client, shipment, carton, lineNo});
            lineNo = 0;
        } else {
            ctx.exec("UPDATE shipment_packing_carton_line SET qty = ?5, maker = ?6, last_update = ?7 WHERE client = ?1"
                     " AND shipment_no = ?2 AND carton_no = ?3 AND line_no = ?4",
                     {client, shipment, carton, lineNo, answered.qty, maker, now});
        }
    }
    // The answer's line number is the line's row in the carton's list.
    if (lineNo > 0)
        lineNo = ctx.scalar("SELECT COUNT(*) FROM shipment_packing_carton_line WHERE client = ?1 AND shipment_no = ?2"
                            " AND carton_no = ?3 AND line_no <= ?4",
                            {client, shipment, carton, lineNo})
                     .toInt();
    reply(0, QString(), QString());
}

// ---- despatch packing: one order line at a time -------------------------------------

// A date read back from a row, as a date both engines store.
QVariant dateValue(const QVariant& value)
{
    const QString text = dateText(value);
    return text.isEmpty() ? QVariant() : QVariant(QDate::fromString(text, Qt::ISODate));
}

// The sales order an order number of the despatch packing names: the order itself for
// "SO", the delivery order's sales order for "DO"; empty when the client has none.
QString despatchSalesOrder(Context& ctx, const QString& client, const QString& kind, const QString& order)
{
    if (kind.compare(QStringLiteral("DO"), Qt::CaseInsensitive) == 0)
        return ctx.scalar("SELECT sales_order FROM delivery_order WHERE client = ?1 AND delivery_order = ?2",
                          {client, order})
            .toString();
    return ctx.scalar("SELECT sales_order FROM sales_order WHERE client = ?1 AND sales_order = ?2", {client, order})
        .toString();
}

// The picked lines of a sales order with what is left of each to pack: picked less what
// the despatch packing's carton lines hold of that line.
ResultTable despatchOrderLines(Context& ctx, const QString& client, const QString& salesOrder)
{
    return ctx.query(
        "SELECT l.line_no, l.sales_order, 1 AS uom_no, l.item_no, COALESCE(p.base_uom, l.whole_uom) AS UOM,"
        " l.qty_picked - COALESCE((SELECT SUM(c.qty) FROM shipment_packing_carton_line c WHERE c.client = l.client"
        " AND c.order_no = l.sales_order AND c.order_line = l.line_no), 0) AS Qty,"
        " h.customer AS Customer, h.warehouse AS Warehouse, COALESCE(l.grade, '') AS grade,"
        " COALESCE(l.item_size, '') AS item_size, COALESCE(l.item_color, '') AS item_color,"
        " COALESCE(l.item_class, '') AS item_class, COALESCE(l.batch_no, '') AS batch_no,"
        " COALESCE(l.lot_no, '') AS lot_no, l.expiry_date, l.prod_date, h.shipment_no, h.status"
        " FROM sales_order_line l JOIN sales_order h ON h.client = l.client AND h.sales_order = l.sales_order"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE l.client = ?1 AND l.sales_order = ?2 AND l.qty_picked > 0 ORDER BY l.line_no",
        {client, salesOrder});
}

// shipment_packing_salesorder_get (layout, client, order): the picked lines of the sales
// or delivery order still to pack: line, order, unit number, item, unit, quantity left,
// then `Customer` and `Warehouse`. Only a picked order lists lines.
void shipment_packing_salesorder_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString order = key(args, 2);
    QString salesOrder = despatchSalesOrder(ctx, client, QStringLiteral("SO"), order);
    if (salesOrder.isEmpty())
        salesOrder = despatchSalesOrder(ctx, client, QStringLiteral("DO"), order);
    ResultTable all = despatchOrderLines(ctx, client, salesOrder);
    ResultTable table;
    table.columns = all.columns.mid(0, 8);
    for (const QVariantList& row : std::as_const(all.rows))
        if (row.value(17).toString().compare(QStringLiteral("PICKED"), Qt::CaseInsensitive) == 0
            && row.value(5).toDouble() > 1e-9)
            table.rows.append(row.mid(0, 8));
    ctx.answer(table);
}

// shipment_packing_update: client, shipment (blank: a new one), customer, 0, shipment
// date, "SO" or "DO", order, order line, carrier, route, vehicle, driver, despatch date,
// shipping mode, air waybill, house air waybill, bill of lading, vessel, voyage,
// container, pallet, its height, depth, width, weight, carton, packages, its height,
// depth, width, weight, shipping packing, item, unit number, quantity, remark, user.
// Packs the quantity of one picked order line of the packing's customer into the carton
// on the pallet (no more than is left of the line), keeping the header, the pallet and
// the carton current; the first line of a blank shipment numbers and creates it.
void shipment_packing_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    QString shipment = key(args, 1);
    const QString customer = key(args, 2);
    const QString kind = key(args, 5).toUpper();
    const QString order = key(args, 6);
    const QString pallet = key(args, 20);
    const QString carton = key(args, 25);
    const auto refuse = [&](const QString& message, const QString& message2 = QString()) {
        ctx.answerStatus(-1, message, message2,
                         {{QStringLiteral("shipment_no"), shipment}, {QStringLiteral("Status"), QString()}});
    };
    if (!anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return refuse(QStringLiteral("Client %1 not found.").arg(client));
    if (customer.isEmpty() || !anyRow(ctx, "SELECT 1 FROM customer WHERE client = ?1 AND customer = ?2",
                                      {client, customer}))
        return refuse(QStringLiteral("Please specify a Customer of client %1.").arg(client));
    if (kind != u"SO" && kind != u"DO")
        return refuse(QStringLiteral("Please choose Sales Order or Delivery Order."));
    if (pallet.isEmpty() || carton.isEmpty())
        return refuse(QStringLiteral("Please assign pallet and carton numbers."));
    const QVariant lineNo = numberOrNull(ctx, args, 7, QStringLiteral("Order line"));
    const QVariant qtyValue = numberOrNull(ctx, args, 34, QStringLiteral("Quantity"));
    const double qty = qtyValue.toDouble();
    if (lineNo.isNull())
        return refuse(QStringLiteral("Please select an order line to pack."));
    if (qty <= 0)
        return refuse(QStringLiteral("Please specify a quantity above 0."));
    const QVariant shipDate = dateOrNull(ctx, args, 4, QStringLiteral("Shipment Date"));
    const QVariant despatchDate = dateOrNull(ctx, args, 12, QStringLiteral("Despatch Date"));

    const QString salesOrder = despatchSalesOrder(ctx, client, kind, order);
    if (salesOrder.isEmpty())
        return refuse(QStringLiteral("Order %1 not found.").arg(order));
    ctx.query("SELECT 1 FROM sales_order WHERE client = ?1 AND sales_order = ?2" + ctx.forUpdate(), {client, salesOrder});
    const ResultTable lines = despatchOrderLines(ctx, client, salesOrder);
    const QVariantList* line = nullptr;
    for (const QVariantList& row : lines.rows)
        if (row.value(0).toInt() == qRound(lineNo.toDouble()))
            line = &row;
    if (!line)
        return refuse(QStringLiteral("Order %1 has no picked line %2.").arg(order).arg(lineNo.toDouble()));
    if (line->value(6).toString().compare(customer, Qt::CaseInsensitive) != 0
        || line->value(17).toString().compare(QStringLiteral("PICKED"), Qt::CaseInsensitive) != 0)
        return refuse(QStringLiteral("Order %1 is not a picked order of customer %2.").arg(order, customer));
    const QString heldBy = line->value(16).toString();
    if (!heldBy.isEmpty() && heldBy.compare(shipment, Qt::CaseInsensitive) != 0)
        return refuse(QStringLiteral("Order %1 is packed under Shipment %2.").arg(order, heldBy));
    const double left = line->value(5).toDouble();
    if (qty > left + 1e-9)
        return refuse(QStringLiteral("Quantity to pack cannot be greater than the balance to pack."),
                      QStringLiteral("%1 has %2 left to pack.").arg(line->value(3).toString()).arg(std::max(0.0, left)));

    const QString maker = makerOf(ctx, args, 36);
    const QDateTime now = ctx.now();
    if (shipment.isEmpty()) {
        shipment = nextSeriesNumber(ctx, QStringLiteral("SHIPMENT_NO"), QString(), 8, QStringLiteral("Shipment packing"),
                                    "SELECT 1 FROM shipment_packing WHERE shipment_no = ?1", maker);
    } else {
        const StoredPacking packing = storedPacking(ctx, client, shipment, true);
        if (const QString refusal = packingRefusal(packing, shipment); !refusal.isEmpty())
            return refuse(refusal);
        if (packing.customer.compare(customer, Qt::CaseInsensitive) != 0)
            return refuse(QStringLiteral("Shipment Packing %1 is of customer %2.").arg(shipment, packing.customer));
    }
    ctx.upsert(QStringLiteral("shipment_packing"), {QStringLiteral("client"), QStringLiteral("shipment_no")},
               {{"client", client},
                {"shipment_no", shipment},
                {"customer", customer},
                {"ship_date", shipDate},
                {"source_document", kind},
                {"carrier", key(args, 8)},
                {"route", key(args, 9)},
                {"vehicle", key(args, 10)},
                {"driver", key(args, 11)},
                {"despatch_date", despatchDate},
                {"ship_mode", key(args, 13)},
                {"awb", key(args, 14)},
                {"hawb", key(args, 15)},
                {"bill_of_lading", key(args, 16)},
                {"vessel", key(args, 17)},
                {"voyage_no", key(args, 18)},
                {"container", key(args, 19)},
                {"remark", args.text(35)},
                {"maker", maker},
                {"last_update", now}});
    ctx.exec("UPDATE sales_order SET shipment_no = ?3 WHERE client = ?1 AND sales_order = ?2",
             {client, salesOrder, shipment});
    const QStringList keyColumns{"client", "shipment_no", "package_kind", "package_no"};
    savePallet(ctx, client, shipment, pallet, args, 21, maker, now);
    Columns box{{"client", client},        {"shipment_no", shipment},   {"package_kind", kBox},
                {"package_no", carton},    {"pallet_no", pallet},       {"height", key(args, 27)},
                {"depth", key(args, 28)},  {"width", key(args, 29)},    {"weight", key(args, 30)},
                {"num_pack", key(args, 26).isEmpty() ? QStringLiteral("1") : key(args, 26)},
                {"ship_packing", key(args, 31)}, {"maker", maker},    {"last_update", now}};
    if (!anyRow(ctx, "SELECT 1 FROM shipment_packing_package WHERE client = ?1 AND shipment_no = ?2"
                     " AND package_kind = 'BOX' AND package_no = ?3",
                {client, shipment, carton}))
        box.append({"pack_id", nextPackId(ctx, client, shipment)});
    ctx.upsert(QStringLiteral("shipment_packing_package"), keyColumns, box);

    const QVariant packedLine = ctx.scalar("SELECT line_no FROM shipment_packing_carton_line WHERE client = ?1"
                                           " AND shipment_no = ?2 AND carton_no = ?3 AND order_no = ?4 AND order_line = ?5",
                                           {client, shipment, carton, salesOrder, line->value(0)});
    if (!packedLine.isNull()) {
        ctx.exec("UPDATE shipment_packing_carton_line SET qty = qty + ?5, maker = ?6, last_update = ?7 WHERE client = ?1"
                 " AND shipment_no = ?2 AND carton_no = ?3 AND line_no = ?4",
                 {client, shipment, carton, packedLine, qty, maker, now});
    } else {
        const QVariant next = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM shipment_packing_carton_line"
                                         " WHERE client = ?1 AND shipment_no = ?2 AND carton_no = ?3",
                                         {client, shipment, carton});
        ctx.insert(QStringLiteral("shipment_packing_carton_line"),
                   {{"client", client}, {"shipment_no", shipment}, {"carton_no", carton}, {"line_no", next},
                    {"item_no", line->value(3)}, {"uom", line->value(4)}, {"grade", line->value(8)},
                    {"item_size", line->value(9)}, {"item_color", line->value(10)}, {"item_class", line->value(11)},
                    {"batch_no", line->value(12)}, {"lot_no", line->value(13)}, {"expiry_date", dateValue(line->value(14))},
                    {"prod_date", dateValue(line->value(15))}, {"qty", qty}, {"order_no", salesOrder},
                    {"order_line", line->value(0)}, {"maker", maker}, {"last_update", now}});
    }
    ctx.answerStatus(0, QStringLiteral("%1 of %2 packed in carton %3.").arg(qty).arg(line->value(3).toString(), carton),
                     QString(), {{QStringLiteral("shipment_no"), shipment}, {QStringLiteral("Status"), kDataEntry}});
}

// shipment_packing_detail_delete (client, shipment, carton, line number, user): takes one
// packed line out of the carton while the packing is open.
void shipment_packing_detail_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString shipment = key(args, 1);
    const QString carton = key(args, 2);
    const QVariant lineNo = numberOrNull(ctx, args, 3, QStringLiteral("Line number"));
    const StoredPacking packing = storedPacking(ctx, client, shipment, true);
    if (const QString refusal = packingRefusal(packing, shipment); !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal);
    if (lineNo.isNull()
        || !anyRow(ctx, "SELECT 1 FROM shipment_packing_carton_line WHERE client = ?1 AND shipment_no = ?2"
                        " AND carton_no = ?3 AND line_no = ?4",
                   {client, shipment, carton, qRound(lineNo.toDouble())}))
        return ctx.answerStatus(-1, QStringLiteral("Carton %1 has no such line.").arg(carton));
    ctx.remove(QStringLiteral("shipment_packing_carton_line"), {"client", "shipment_no", "carton_no", "line_no"},
               {client, shipment, carton, qRound(lineNo.toDouble())});
    ctx.answerStatus(0, QStringLiteral("Line removed from carton %1.").arg(carton));
}

// shipment_packing_detail_get (client, shipment, carton): the carton's lines in the
// seventeen columns of the despatch packing's carton grid.
void shipment_packing_detail_get(Context& ctx, const Args& args)
{
    ResultTable table = ctx.query(
        "SELECT c.line_no AS Line_No, COALESCE(c.order_no, '') AS Order_No, c.order_line, 0 AS Rec_Num, c.item_no,"
        " c.uom AS UOM, c.qty AS Qty, c.grade AS Grade, c.batch_no AS batch, c.lot_no AS lot, c.expiry_date AS Expiry,"
        " c.prod_date AS Prod_Date, c.item_size AS Item_Size, c.item_color AS Item_Color, c.item_class AS Item_Class,"
        " COALESCE(l.supplier, '') AS Supplier, '' AS custom_lot"
        " FROM shipment_packing_carton_line c LEFT JOIN sales_order_line l ON l.client = c.client"
        " AND l.sales_order = c.order_no AND l.line_no = c.order_line"
        " WHERE c.client = ?1 AND c.shipment_no = ?2 AND c.carton_no = ?3 ORDER BY c.line_no",
        {key(args, 0), key(args, 1), key(args, 2)});
    for (qsizetype i = 0; i < table.rows.size(); ++i) {
        table.rows[i][3] = int(i + 1);
        table.rows[i][10] = dateText(table.rows[i][10]);
        table.rows[i][11] = dateText(table.rows[i][11]);
    }
    ctx.answer(table);
}

// ---- documents ---------------------------------------------------------------------

// rpt_shipment_packing_list (client, shipment, user): the packing list: every carton line
// with its carton, pallet and the carton's data, and where its order goes (the address of
// the order's latest delivery order).
void rpt_shipment_packing_list(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query(
        "SELECT h.client, c.client_name, h.shipment_no, h.customer, u.customer_name, h.status, h.ship_date,"
        " h.carrier, h.container, h.vessel, h.voyage_no, k.pallet_no, l.carton_no, k.pack_id, k.height, k.width,"
        " k.depth, k.weight, l.item_no, p.description, l.uom, l.qty, l.batch_no, l.lot_no, l.expiry_date, l.order_no, "
            + deliveryAddressColumns() +
            " FROM shipment_packing h JOIN shipment_packing_carton_line l ON l.client = h.client"
            " AND l.shipment_no = h.shipment_no"
            " LEFT JOIN shipment_packing_package k ON k.client = l.client AND k.shipment_no = l.shipment_no"
            " AND k.package_kind = 'BOX' AND k.package_no = l.carton_no"
            " LEFT JOIN client c ON c.client = h.client"
            " LEFT JOIN customer u ON u.client = h.client AND u.customer = h.customer"
            " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
            " LEFT JOIN sales_order s ON s.client = l.client AND s.sales_order = l.order_no"
            " LEFT JOIN delivery_order d ON d.client = l.client AND d.delivery_order = (SELECT MAX(x.delivery_order)"
            "  FROM delivery_order x WHERE x.client = l.client AND x.sales_order = l.order_no)"
            " WHERE h.client = ?1 AND h.shipment_no = ?2 ORDER BY k.pack_id, l.carton_no, l.line_no",
        {key(args, 0), key(args, 1)}));
}

// rpt_shipment_packing_label (client, shipment, carton or pallet): what the carton holds,
// or every carton of the pallet.
void rpt_shipment_packing_label(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query(
        "SELECT s.shipment_no, s.customer, u.customer_name, k.pallet_no, l.carton_no, k.pack_id, l.item_no,"
        " p.description, l.uom, l.qty FROM shipment_packing s"
        " JOIN shipment_packing_carton_line l ON l.client = s.client AND l.shipment_no = s.shipment_no"
        " LEFT JOIN shipment_packing_package k ON k.client = l.client AND k.shipment_no = l.shipment_no"
        " AND k.package_kind = 'BOX' AND k.package_no = l.carton_no"
        " LEFT JOIN customer u ON u.client = s.client AND u.customer = s.customer"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE s.client = ?1 AND s.shipment_no = ?2 AND (l.carton_no = ?3 OR k.pallet_no = ?3)"
        " ORDER BY k.pack_id, l.carton_no, l.line_no",
        {key(args, 0), key(args, 1), key(args, 2)}));
}

// ---- truck loading -----------------------------------------------------------------

// get_loadref_do2 (warehouse, client, status, load reference, customer, despatch station,
// route): the delivery orders in that status, read by position: client, delivery order,
// status, customer, sales order, invoice number recorded, then what tells them apart.
void get_loadref_do2(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query(
        "SELECT d.client AS Client, d.delivery_order AS DO_No, d.status AS Status, d.customer AS Customer,"
        " d.sales_order AS Sales_Order, COALESCE(d.invoice_no, '') AS invoice_no, c.customer_name,"
        " d.delivery_date, COALESCE(d.load_ref, '') AS load_ref, COALESCE(h.route, '') AS Route"
        " FROM delivery_order d LEFT JOIN sales_order h ON h.client = d.client AND h.sales_order = d.sales_order"
        " LEFT JOIN customer c ON c.client = d.client AND c.customer = d.customer"
        " WHERE (?1 IS NULL OR d.warehouse = ?1) AND (?2 IS NULL OR d.client = ?2) AND d.status = ?3"
        " AND (?4 IS NULL OR d.load_ref = ?4) AND (?5 IS NULL OR d.customer = ?5)"
        " AND (?6 IS NULL OR d.despatch = ?6) AND (?7 IS NULL OR h.route = ?7)"
        " ORDER BY d.delivery_order",
        {keyOrNull(args, 0), keyOrNull(args, 1), key(args, 2), keyOrNull(args, 3), keyOrNull(args, 4),
         keyOrNull(args, 5), keyOrNull(args, 6)})));
}

// open_load_ref_get (client, status): the client's load references holding delivery
// orders in that status, newest first.
void open_load_ref_get(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query("SELECT DISTINCT load_ref AS load_summary FROM delivery_order WHERE client = ?1"
                         " AND status = ?2 AND load_ref IS NOT NULL ORDER BY load_summary DESC",
                         {key(args, 0), key(args, 1)}));
}

// The delivery order a truck-loading call names, locked: its status, warehouse, customer
// and load reference; `found` false when the client has no such delivery order.
struct LoadedOrder {
    bool found = false;
    QString status, warehouse, customer, loadRef;
};

LoadedOrder loadedOrder(Context& ctx, const QString& client, const QString& order)
{
    const ResultTable rows = ctx.query("SELECT status, COALESCE(warehouse, ''), COALESCE(customer, ''),"
                                       " COALESCE(load_ref, '') FROM delivery_order WHERE client = ?1"
                                       " AND delivery_order = ?2" + ctx.forUpdate(),
                                       {client, order});
    LoadedOrder found;
    if (rows.rows.isEmpty())
        return found;
    const QVariantList& r = rows.rows.first();
    found = {true, r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()};
    return found;
}

// Why the delivery order cannot be loaded or unloaded; empty when it can.
QString loadedOrderRefusal(const LoadedOrder& order, const QString& number, const QString& client,
                           const QString& customer, const char* wantedStatus)
{
    if (!order.found)
        return QStringLiteral("Delivery Order %1 not found for client %2.").arg(number, client);
    if (!customer.isEmpty() && order.customer.compare(customer, Qt::CaseInsensitive) != 0)
        return QStringLiteral("Delivery Order %1 is not for customer %2.").arg(number, customer);
    if (order.status.compare(QLatin1String(wantedStatus), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Delivery Order %1 is %2.").arg(number, order.status);
    return QString();
}

// truckload_do_select: load reference, client, customer (blank: any), delivery order,
// container, carrier, vehicle, driver, route, user. Puts a waiting delivery order on the
// load reference ("LOADING"); a new load reference is recorded with the truck data.
void truckload_do_select(Context& ctx, const Args& args)
{
    const QString loadRef = key(args, 0);
    const QString client = key(args, 1);
    const QString number = key(args, 3);
    if (loadRef.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify Load Reference."));
    const LoadedOrder order = loadedOrder(ctx, client, number);
    if (const QString refusal = loadedOrderRefusal(order, number, client, key(args, 2), "WAITING");
        !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal);
    const ResultTable refs = ctx.query("SELECT COALESCE(client, ''), COALESCE(warehouse, ''), status FROM load_reference"
                                       " WHERE load_ref = ?1" + ctx.forUpdate(),
                                       {loadRef});
    const QDateTime now = ctx.now();
    if (!refs.rows.isEmpty()) {
        const QVariantList& r = refs.rows.first();
        if (r.value(0).toString().compare(client, Qt::CaseInsensitive) != 0
            || r.value(1).toString().compare(order.warehouse, Qt::CaseInsensitive) != 0)
            return ctx.answerStatus(-1, QStringLiteral("Load Reference %1 is a load of client %2 in warehouse %3.")
                                            .arg(loadRef, r.value(0).toString(), r.value(1).toString()));
        if (r.value(2).toString().compare(QLatin1String("OPEN"), Qt::CaseInsensitive) != 0)
            return ctx.answerStatus(-1, QStringLiteral("Load Reference %1 is %2.").arg(loadRef, r.value(2).toString()));
    }
    // The truck data typed with the order: what is given replaces what the load had.
    Columns values{{"load_ref", loadRef}, {"warehouse", order.warehouse}, {"client", client}};
    const std::pair<const char*, int> truck[] = {{"container", 4}, {"carrier", 5}, {"vehicle", 6},
                                                 {"driver", 7},    {"route", 8}};
    for (const auto& [column, at] : truck)
        if (!key(args, at).isEmpty())
            values.append({QString::fromLatin1(column), key(args, at)});
    if (refs.rows.isEmpty())
        values += Columns{{"status", QStringLiteral("OPEN")}, {"load_date", now.date()}};
    ctx.upsert(QStringLiteral("load_reference"), {QStringLiteral("load_ref")}, values);
    ctx.exec("UPDATE delivery_order SET status = 'LOADING', load_ref = ?3, maker = ?4, last_update = ?5"
             " WHERE client = ?1 AND delivery_order = ?2",
             {client, number, loadRef, makerOf(ctx, args, 9), now});
    ctx.answerStatus(0, QStringLiteral("Delivery Order %1 loaded on %2.").arg(number, loadRef));
}

// truckload_do_unselect: load reference (blank: whichever), client, customer, delivery
// order, user. Takes a loading delivery order off its load: it waits again.
void truckload_do_unselect(Context& ctx, const Args& args)
{
    const QString loadRef = key(args, 0);
    const QString client = key(args, 1);
    const QString number = key(args, 3);
    const LoadedOrder order = loadedOrder(ctx, client, number);
    if (const QString refusal = loadedOrderRefusal(order, number, client, key(args, 2), "LOADING");
        !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal);
    if (!loadRef.isEmpty() && order.loadRef.compare(loadRef, Qt::CaseInsensitive) != 0)
        return ctx.answerStatus(-1, QStringLiteral("Delivery Order %1 is not on Load Reference %2.").arg(number, loadRef));
    ctx.exec("UPDATE delivery_order SET status = 'WAITING', load_ref = NULL, maker = ?3, last_update = ?4"
             " WHERE client = ?1 AND delivery_order = ?2",
             {client, number, makerOf(ctx, args, 4), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Delivery Order %1 taken off %2.").arg(number, order.loadRef));
}

// sales_order_despatch_data_update: client, sales order, despatch date (DATE), delivery
// date (DATE), carrier, shipping mode, vessel, voyage, container, bill of lading, air
// waybill, house air waybill, vehicle, route, driver (kept with the load reference), user.
// Writes a picked order's despatch details (the despatch date as its departure).
void sales_order_despatch_data_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QVariant despatch = dateOrNull(ctx, args, 2, QStringLiteral("Despatch Date"));
    const QVariant delivery = dateOrNull(ctx, args, 3, QStringLiteral("Delivery Date"));
    const QVariant status = ctx.scalar("SELECT status FROM sales_order WHERE client = ?1 AND sales_order = ?2"
                                       + ctx.forUpdate(),
                                       {client, order});
    if (status.isNull())
        return ctx.answerStatus(-1, QStringLiteral("Sales Order %1 not found for client %2.").arg(order, client));
    if (status.toString().compare(QLatin1String("PICKED"), Qt::CaseInsensitive) != 0)
        return ctx.answerStatus(-1, QStringLiteral("Sales Order %1 is %2: its despatch data cannot change.")
                                        .arg(order, status.toString()));
    ctx.exec("UPDATE sales_order SET etd = ?3, required_date = ?4, carrier = ?5, ship_mode = ?6, vessel = ?7,"
             " voyage_no = ?8, container = ?9, bl_no = ?10, awb_no = ?11, hawb_no = ?12, vehicle = ?13, route = ?14,"
             " maker = ?15, last_update = ?16 WHERE client = ?1 AND sales_order = ?2",
             {client, order, despatch, delivery, key(args, 4), key(args, 5), key(args, 6), key(args, 7), key(args, 8),
              key(args, 9), key(args, 10), key(args, 11), key(args, 12), key(args, 13), makerOf(ctx, args, 15),
              ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Despatch data of Sales Order %1 saved.").arg(order));
}

// load_summary_summary_get (load reference): what the loading delivery orders of the load
// carry: item lines, units, estimated volume and weight, and `order_count`, its sales
// orders. A despatch trip whose delivery orders are not made yet answers what its orders
// picked (the orders on its load summary).
void load_summary_summary_get(Context& ctx, const Args& args)
{
    if (anyRow(ctx, "SELECT 1 FROM delivery_order WHERE load_ref = ?1 AND status = 'LOADING'", {key(args, 0)})) {
        ctx.answer(ctx.query("SELECT COUNT(DISTINCT l.item_no) AS item_count, COALESCE(SUM(l.qty), 0) AS Qty,"
                             " COALESCE(SUM(l.qty * COALESCE(p.volume, 0)), 0) AS est_vol,"
                             " COALESCE(SUM(l.qty * COALESCE(p.weight, 0)), 0) AS est_weight,"
                             " COUNT(DISTINCT d.client || '~' || d.sales_order) AS order_count"
                             " FROM delivery_order d JOIN delivery_order_line l ON l.client = d.client"
                             " AND l.delivery_order = d.delivery_order"
                             " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
                             " WHERE d.load_ref = ?1 AND d.status = 'LOADING'",
                             {key(args, 0)}));
        return;
    }
    ctx.answer(ctx.query(
        "SELECT COUNT(DISTINCT l.item_no) AS item_count, COALESCE(SUM(l.qty_picked), 0) AS Qty,"
        " COALESCE(SUM(l.qty_picked * COALESCE(p.volume, 0)), 0) AS est_vol,"
        " COALESCE(SUM(l.qty_picked * COALESCE(p.weight, 0)), 0) AS est_weight,"
        " (SELECT COUNT(*) FROM load_summary WHERE load_ref = ?1) AS order_count"
        " FROM load_summary ls JOIN sales_order_line l ON l.client = ls.client AND l.sales_order = ls.sales_order"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE ls.load_ref = ?1 AND l.qty_picked > 0",
        {key(args, 0)}));
}

// truck_load_update: warehouse, load reference, carrier, container, route, vehicle,
// driver, mode ("MANIFEST" or "SUMMARY"), user, despatch date (DATE). Keeps the load's
// truck data; the summary completes the load: its delivery orders are despatched and the
// load reference is closed. The despatch screen sends a trip's client first.
void truck_load_update(Context& ctx, const Args& args)
{
    const QString loadRef = key(args, 1);
    const QVariant despatch = dateOrNull(ctx, args, 9, QStringLiteral("Despatch Date"));
    const ResultTable refs = ctx.query("SELECT status FROM load_reference WHERE load_ref = ?1" + ctx.forUpdate(),
                                       {loadRef});
    if (refs.rows.isEmpty() && !loadRef.isEmpty()
        && anyRow(ctx, "SELECT 1 FROM load_summary WHERE load_ref = ?1 AND load_ref <> sales_order", {loadRef})) {
        // A despatch trip (the despatch screen sends its client first): its truck is kept
        // on a load reference of its own; its delivery orders were despatched when made.
        const QString first = key(args, 0);
        const bool isClient = anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {first});
        Columns values{{"load_ref", loadRef}, {isClient ? "client" : "warehouse", first}, {"status", "CLOSED"}};
        const std::pair<const char*, int> truck[] = {{"carrier", 2}, {"container", 3}, {"route", 4}, {"vehicle", 5},
                                                     {"driver", 6}};
        for (const auto& [column, at] : truck)
            values.append({QString::fromLatin1(column), keyOrNull(args, at)});
        values.append({"load_date", despatch});
        ctx.upsert(QStringLiteral("load_reference"), {QStringLiteral("load_ref")}, values);
        return ctx.answerStatus(0, QStringLiteral("Truck data of %1 saved.").arg(loadRef));
    }
    if (refs.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Load Reference %1 not found.").arg(loadRef));
    if (refs.rows.first().value(0).toString().compare(QLatin1String("OPEN"), Qt::CaseInsensitive) != 0)
        return ctx.answerStatus(-1, QStringLiteral("Load Reference %1 is %2.").arg(loadRef, refs.rows.first().value(0).toString()));
    if (!anyRow(ctx, "SELECT 1 FROM delivery_order WHERE load_ref = ?1 AND status = 'LOADING'", {loadRef}))
        return ctx.answerStatus(-1, QStringLiteral("Load Reference %1 has no delivery order loading.").arg(loadRef));
    Columns values{{"load_ref", loadRef}};
    const std::pair<const char*, int> truck[] = {{"carrier", 2}, {"container", 3}, {"route", 4}, {"vehicle", 5},
                                                 {"driver", 6}};
    for (const auto& [column, at] : truck)
        if (!key(args, at).isEmpty())
            values.append({QString::fromLatin1(column), key(args, at)});
    if (!despatch.isNull())
        values.append({"load_date", despatch});
    ctx.upsert(QStringLiteral("load_reference"), {QStringLiteral("load_ref")}, values);
    if (!isWord(args, 7, "SUMMARY"))
        return ctx.answerStatus(0, QStringLiteral("Truck data of %1 saved.").arg(loadRef));
    const QDateTime now = ctx.now();
    const QString maker = makerOf(ctx, args, 8);
    despatchLoad(ctx, loadRef, "status = 'LOADING'", maker);
    ctx.exec("UPDATE load_reference SET status = 'CLOSED' WHERE load_ref = ?1", {loadRef});
    ctx.answerStatus(0, QStringLiteral("Load %1 despatched.").arg(loadRef));
}

// generate_invoice (client, sales order, delivery order, NULL, user): the invoice of a
// loading (or, from despatch, despatched) delivery order, numbered from the series "INVOICE"; a delivery order invoiced
// already is refused (the screen reprints its invoice).
void generate_invoice(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString number = key(args, 2);
    const ResultTable rows = ctx.query("SELECT status, COALESCE(invoice_no, ''), sales_order FROM delivery_order"
                                       " WHERE client = ?1 AND delivery_order = ?2" + ctx.forUpdate(),
                                       {client, number});
    const auto refuse = [&](const QString& message) {
        ctx.answerStatus(-1, message, QString(), {{QStringLiteral("invoice_no"), QString()}});
    };
    if (rows.rows.isEmpty())
        return refuse(QStringLiteral("Delivery Order %1 not found for client %2.").arg(number, client));
    const QVariantList& r = rows.rows.first();
    if (!r.value(1).toString().isEmpty())
        return refuse(QStringLiteral("Delivery Order %1 is invoiced already (%2).").arg(number, r.value(1).toString()));
    // Loading on a truck, or despatched on a despatch trip.
    if (r.value(0).toString().compare(QLatin1String("LOADING"), Qt::CaseInsensitive) != 0
        && r.value(0).toString().compare(QLatin1String("DESPATCHED"), Qt::CaseInsensitive) != 0)
        return refuse(QStringLiteral("Delivery Order %1 is %2.").arg(number, r.value(0).toString()));
    const QString maker = makerOf(ctx, args, 4);
    const QString invoice = nextSeriesNumber(ctx, QStringLiteral("INVOICE"), QStringLiteral("INV"), 7,
                                             QStringLiteral("Invoices"),
                                             "SELECT 1 FROM delivery_order WHERE invoice_no = ?1", maker);
    const QDateTime now = ctx.now();
    ctx.exec("UPDATE delivery_order SET invoice_no = ?3, last_update = ?4 WHERE client = ?1 AND delivery_order = ?2",
             {client, number, invoice, now});
    ctx.exec("UPDATE sales_order SET invoice_no = ?3, last_update = ?4 WHERE client = ?1 AND sales_order = ?2",
             {client, r.value(2), invoice, now});
    ctx.answerStatus(0, QStringLiteral("Invoice %1 made.").arg(invoice), QString(),
                     {{QStringLiteral("invoice_no"), invoice}});
}

// sales_order_transport_order_generate: client, load reference, pick-up date (DATE),
// pick-up time, loading reference, two unused, delivery time, unused, unused (N),
// unloading reference, carrier, user. The load's transport order, numbered as the load
// reference, made once.
void sales_order_transport_order_generate(Context& ctx, const Args& args)
{
    // The sales-order entry screen sends the same number of arguments for an order.
    if (salesOrderTransportGenerate(ctx, args))
        return;
    const QString client = key(args, 0);
    const QString loadRef = key(args, 1);
    if (loadRef.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify Load Reference."));
    const QVariant date = dateOrNull(ctx, args, 2, QStringLiteral("Despatch Date"));
    const QDateTime now = ctx.now();
    ctx.exec("INSERT INTO tms_transport_order (client, order_no, order_type, order_date, order_status, carrier,"
             " etd_date, etd_time, eta_time, loading_reference, unloading_reference, created_by, created_at)"
             " VALUES (?1, ?2, 'OUTBOUND', ?3, 'DATA ENTRY', ?4, ?3, ?5, ?6, ?7, ?8, ?9, ?10)"
             " ON CONFLICT (client, order_no) DO NOTHING",
             {client, loadRef, date, key(args, 11), key(args, 3), key(args, 7), key(args, 4), key(args, 10),
              makerOf(ctx, args, 12), now});
    ctx.answerStatus(0, QStringLiteral("Transport order %1 ready.").arg(loadRef));
}

// rpt_load_manifest (load reference): the delivery orders of the load with where each goes
// and their lines, for the manifest.
void rpt_load_manifest(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query(
        "SELECT r.load_ref, r.warehouse, r.carrier, r.vehicle, r.driver, r.route, r.container, r.load_date,"
        " d.client, d.delivery_order, d.sales_order, d.customer, u.customer_name, d.invoice_no, "
            + deliveryAddressColumns() +
            ", l.item_no, p.description, l.qty FROM load_reference r JOIN delivery_order d ON d.load_ref = r.load_ref"
            " JOIN delivery_order_line l ON l.client = d.client AND l.delivery_order = d.delivery_order"
            " LEFT JOIN customer u ON u.client = d.client AND u.customer = d.customer"
            " LEFT JOIN sales_order s ON s.client = d.client AND s.sales_order = d.sales_order"
            " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
            " WHERE r.load_ref = ?1 ORDER BY d.delivery_order, l.line_no",
        {key(args, 0)}));
}

// rpt_load_orders (load reference): the delivery orders of a truck load, one row each with
// the stop (the delivery order's address), its lines and quantity: the data of the
// carrier order and of the load summary.
void rpt_load_orders(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query(
        "SELECT r.load_ref, r.warehouse, r.carrier, r.vehicle, r.driver, r.route, r.container, r.load_date,"
        " r.status AS load_status, d.client, d.delivery_order, d.sales_order, d.customer, u.customer_name, "
            + deliveryAddressColumns() +
            ", d.invoice_no, d.status,"
            " (SELECT COUNT(*) FROM delivery_order_line l WHERE l.client = d.client"
            "  AND l.delivery_order = d.delivery_order) AS line_count,"
            " (SELECT COALESCE(SUM(l.qty), 0) FROM delivery_order_line l WHERE l.client = d.client"
            "  AND l.delivery_order = d.delivery_order) AS qty"
            " FROM load_reference r JOIN delivery_order d ON d.load_ref = r.load_ref"
            " LEFT JOIN customer u ON u.client = d.client AND u.customer = d.customer"
            " LEFT JOIN sales_order s ON s.client = d.client AND s.sales_order = d.sales_order"
            " WHERE r.load_ref = ?1 ORDER BY d.delivery_order",
        {key(args, 0)}));
}

// rpt_load_invoice (client, invoice): the invoiced delivery order's lines with prices.
void rpt_load_invoice(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query(
        "SELECT d.client, d.invoice_no, d.delivery_order, d.sales_order, d.customer, c.customer_name, l.item_no,"
        " p.description, l.qty, COALESCE(l.unit_price, 0) AS unit_price, l.qty * COALESCE(l.unit_price, 0) AS amount"
        " FROM delivery_order d JOIN delivery_order_line l ON l.client = d.client AND l.delivery_order = d.delivery_order"
        " LEFT JOIN customer c ON c.client = d.client AND c.customer = d.customer"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE d.client = ?1 AND d.invoice_no = ?2 ORDER BY l.line_no",
        {key(args, 0), key(args, 1)}));
}

// ---- shipment loading: the shipment's orders, containers and pallets -----------------

const QString kAllPallets = QStringLiteral("ALL PALLETS");

// shipment_load_delivery_order_get (client, customer, shipment): the client's picked
// orders free of any packing and those of the shipment (flag "Y"), of one customer when
// one is given. By position: flag, order, customer, delivery order; then the details.
void shipment_load_delivery_order_get(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query(
        "SELECT CASE WHEN ?3 IS NOT NULL AND h.shipment_no = ?3 THEN 'Y' ELSE 'N' END AS ship_flag,"
        " h.sales_order AS Sales_Order, h.customer AS Customer, COALESCE(h.do_no, '') AS delivery_order_no,"
        " COALESCE(h.customer_ref, '') AS Reference, h.status AS Status, h.delivery_date,"
        " COALESCE(h.shipment_no, '') AS shipment_no"
        " FROM sales_order h WHERE h.client = ?1 AND (?2 IS NULL OR h.customer = ?2)"
        " AND ((h.status = 'PICKED' AND (h.shipment_no IS NULL OR h.shipment_no = ''))"
        "  OR (?3 IS NOT NULL AND h.shipment_no = ?3))"
        " ORDER BY h.sales_order",
        {key(args, 0), keyOrNull(args, 1), keyOrNull(args, 2)}));
}

// shipment_container_get (client, customer, shipment): the containers the shipment's
// pallets are loaded into and the one its packing was recorded with, by container number.
void shipment_container_get(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query("SELECT c.container AS Container FROM shipment_pallet_container c"
                         " JOIN sales_order h ON h.client = c.client AND h.sales_order = c.sales_order"
                         " AND h.shipment_no = c.shipment_no"
                         " WHERE c.client = ?1 AND c.shipment_no = ?3 AND (?2 IS NULL OR h.customer = ?2)"
                         " UNION SELECT s.container FROM shipment_packing s WHERE s.client = ?1 AND s.shipment_no = ?3"
                         " AND COALESCE(s.container, '') <> ''"
                         " ORDER BY 1",
                         {key(args, 0), keyOrNull(args, 1), key(args, 2)}));
}

// A pallet's volume in cubic metres from its dimensions in centimetres, to the litre.
double palletVolume(const QVariant& height, const QVariant& depth, const QVariant& width)
{
    return std::round(height.toDouble() * depth.toDouble() * width.toDouble() / 1000.0) / 1000.0;
}

// The pallets of one shipment's orders to load, by order and pallet: a packed order's
// are the pallets of the shipment's packing whose cartons hold its goods, any other
// order's its picked lines' pallets. Each row is pallet, order, customer, height, depth,
// width (centimetres), weight and its container (NULL: none).
ResultTable shipmentPallets(Context& ctx, const QString& client, const QVariant& customer, const QString& shipment)
{
    const ResultTable picked = ctx.query(
        "SELECT DISTINCT l.pallet, h.sales_order, h.customer, d.height, d.depth, d.width, d.weight, c.container"
        " FROM sales_order h JOIN sales_order_line l ON l.client = h.client AND l.sales_order = h.sales_order"
        " LEFT JOIN despatch_pallet d ON d.client = l.client AND d.sales_order = l.sales_order AND d.pallet = l.pallet"
        " LEFT JOIN shipment_pallet_container c ON c.client = l.client AND c.sales_order = l.sales_order"
        " AND c.pallet = l.pallet AND c.shipment_no = h.shipment_no"
        " WHERE h.client = ?1 AND h.shipment_no = ?3 AND (?2 IS NULL OR h.customer = ?2)"
        " AND l.qty_picked > 0 AND COALESCE(l.pallet, '') <> ''",
        {client, customer, shipment});
    const ResultTable packed = ctx.query(
        "SELECT DISTINCT b.pallet_no, h.sales_order, h.customer, p.height, p.depth, p.width, p.weight, c.container"
        " FROM sales_order h JOIN shipment_packing_carton_line k ON k.client = h.client"
        " AND k.shipment_no = h.shipment_no AND k.order_no = h.sales_order"
        " JOIN shipment_packing_package b ON b.client = k.client AND b.shipment_no = k.shipment_no"
        " AND b.package_kind = 'BOX' AND b.package_no = k.carton_no"
        " LEFT JOIN shipment_packing_package p ON p.client = b.client AND p.shipment_no = b.shipment_no"
        " AND p.package_kind = 'PALLET' AND p.package_no = b.pallet_no"
        " LEFT JOIN shipment_pallet_container c ON c.client = h.client AND c.sales_order = h.sales_order"
        " AND c.pallet = b.pallet_no AND c.shipment_no = h.shipment_no"
        " WHERE h.client = ?1 AND h.shipment_no = ?3 AND (?2 IS NULL OR h.customer = ?2)"
        " AND k.qty > 0 AND COALESCE(b.pallet_no, '') <> ''",
        {client, customer, shipment});
    // A packed order's goods are on its packing's pallets, no longer on those it was
    // picked onto.
    ResultTable all;
    QSet<QString> packedOrders;
    for (const QVariantList& row : packed.rows) {
        packedOrders.insert(row.value(1).toString().toUpper());
        all.rows.append(row);
    }
    for (const QVariantList& row : picked.rows)
        if (!packedOrders.contains(row.value(1).toString().toUpper()))
            all.rows.append(row);
    std::sort(all.rows.begin(), all.rows.end(), [](const QVariantList& a, const QVariantList& b) {
        const int order = a.value(1).toString().compare(b.value(1).toString(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.value(0).toString().compare(b.value(0).toString(), Qt::CaseInsensitive) < 0;
    });
    return all;
}

// sales_order_picked_pallet_get (client, customer, shipment, container): the pallets of
// the shipment's orders in no container (NULL), in the container, or loaded in any ("ALL
// PALLETS"); every row carries the total volume and weight of the rows listed.
void sales_order_picked_pallet_get(Context& ctx, const Args& args)
{
    const QString container = key(args, 3);
    const bool all = container.compare(kAllPallets, Qt::CaseInsensitive) == 0;
    ResultTable table;
    table.columns = QStringList{"pallet_no", "sales_order", "Customer", "pallet_volume", "pallet_weight",
                                "Container", "load_volume", "load_weight"};
    double volume = 0;
    double weight = 0;
    for (const QVariantList& p : shipmentPallets(ctx, key(args, 0), keyOrNull(args, 1), key(args, 2)).rows) {
        const QString in = p.value(7).toString();
        if (container.isEmpty() ? !p.value(7).isNull() && !in.isEmpty()
                                : all ? in.isEmpty() : in.compare(container, Qt::CaseInsensitive) != 0)
            continue;
        const double v = palletVolume(p.value(3), p.value(4), p.value(5));
        const double w = p.value(6).toDouble();
        volume += v;
        weight += w;
        table.rows.append({p.value(0), p.value(1), p.value(2), v, w, p.value(7)});
    }
    for (QVariantList& row : table.rows) {
        row.append(std::round(volume * 1000.0) / 1000.0);
        row.append(std::round(weight * 1000.0) / 1000.0);
    }
    ctx.answer(table);
}

// sales_order_picked_pallet_container_update: user, client, customer, order, pallet,
// shipment, container (NULL: out of any container). Only a picked pallet of an order the
// open shipment holds is moved; "ALL PALLETS" names every loaded pallet, not a container.
void sales_order_picked_pallet_container_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString order = key(args, 3);
    const QString pallet = key(args, 4);
    const QString shipment = key(args, 5);
    const QString container = key(args, 6);
    if (container.compare(kAllPallets, Qt::CaseInsensitive) == 0)
        return ctx.answerStatus(-1, QStringLiteral("Please specify container number bing loaded"),
                                QStringLiteral("ALL PALLETS lists every loaded pallet; it is not a container."));
    const StoredPacking packing = storedPacking(ctx, client, shipment, true);
    if (const QString refusal = packingRefusal(packing, shipment); !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal);
    const ResultTable orders = ctx.query("SELECT COALESCE(shipment_no, '') FROM sales_order WHERE client = ?1"
                                         " AND sales_order = ?2" + ctx.forUpdate(),
                                         {client, order});
    if (orders.rows.isEmpty()
        || orders.rows.first().value(0).toString().compare(shipment, Qt::CaseInsensitive) != 0)
        return ctx.answerStatus(-1, QStringLiteral("Sales Order %1 is not in Shipment %2.").arg(order, shipment),
                                QStringLiteral("Pallet %1 was not moved.").arg(pallet));
    const auto holdsOrder = [&] {
        for (const QVariantList& p : shipmentPallets(ctx, client, QVariant(), shipment).rows)
            if (p.value(1).toString().compare(order, Qt::CaseInsensitive) == 0
                && p.value(0).toString().compare(pallet, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (pallet.isEmpty() || !holdsOrder())
        return ctx.answerStatus(-1, QStringLiteral("Pallet %1 holds no picked goods of Sales Order %2.").arg(pallet, order));
    if (container.isEmpty()) {
        ctx.exec("DELETE FROM shipment_pallet_container WHERE client = ?1 AND sales_order = ?2 AND pallet = ?3",
                 {client, order, pallet});
        return ctx.answerStatus(0, QStringLiteral("Pallet %1 taken out of its container.").arg(pallet));
    }
    ctx.upsert(QStringLiteral("shipment_pallet_container"), {"client", "sales_order", "pallet"},
               {{"client", client}, {"sales_order", order}, {"pallet", pallet}, {"shipment_no", shipment},
                {"container", container}, {"maker", makerOf(ctx, args, 0)}, {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Pallet %1 loaded into Container %2.").arg(pallet, container));
}

// rpt_shipment_container_list (client, spare, shipment): the container list: every
// loaded pallet of the shipment, container by container, with the shipment's header. The
// loaders check the pallets against their labels, so each is printed as shown: a picked
// pallet is held in the stored form, a packed order's is its packing's, held as typed.
void rpt_shipment_container_list(Context& ctx, const Args& args)
{
    const ResultTable rows = ctx.query(
        "SELECT s.client, c.client_name, s.shipment_no, s.customer, u.customer_name, s.status, s.carrier, s.vessel,"
        " s.voyage_no, s.bill_of_lading, k.container, k.pallet, k.sales_order, h.customer, d.height, d.depth,"
        " d.width, d.weight,"
        " CASE WHEN EXISTS (SELECT 1 FROM shipment_packing_carton_line x WHERE x.client = k.client"
        " AND x.shipment_no = k.shipment_no AND x.order_no = k.sales_order AND x.qty > 0) THEN 1 ELSE 0 END"
        " FROM shipment_packing s JOIN shipment_pallet_container k ON k.client = s.client"
        " AND k.shipment_no = s.shipment_no"
        " JOIN sales_order h ON h.client = k.client AND h.sales_order = k.sales_order AND h.shipment_no = k.shipment_no"
        " LEFT JOIN despatch_pallet d ON d.client = k.client AND d.sales_order = k.sales_order AND d.pallet = k.pallet"
        " LEFT JOIN client c ON c.client = s.client"
        " LEFT JOIN customer u ON u.client = s.client AND u.customer = s.customer"
        " WHERE s.client = ?1 AND s.shipment_no = ?2 ORDER BY k.container, k.sales_order, k.pallet",
        {key(args, 0), key(args, 2)});
    ResultTable table;
    table.columns = QStringList{"client", "client_name", "shipment_no", "customer", "customer_name", "status",
                                "carrier", "vessel", "voyage_no", "bill_of_lading", "container", "pallet_no",
                                "sales_order", "order_customer", "pallet_volume", "pallet_weight"};
    for (const QVariantList& r : rows.rows) {
        QVariantList row = r.mid(0, 14);
        if (r.value(18).toInt() == 0)
            row[11] = shownPalletValue(row.value(11));
        row.append(palletVolume(r.value(14), r.value(15), r.value(16)));
        row.append(r.value(17));
        table.rows.append(row);
    }
    ctx.answer(table);
}

// ---- demo rows ---------------------------------------------------------------------

void demoPacking(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    // The order monitor's picked order of CUST01 gets a second picked line, so that a
    // packing of it has two item lines to pack (the monitor's counts stay as they are).
    // ITEM004 tracks lot and expiry: the line was picked from the stock's lot SAR2603, so a
    // scanned reading names it by lot and expiry date.
    addRowsIfMissing(ctx, QStringLiteral("sales_order_line"), {"client", "sales_order", "line_no"},
                     {"client", "sales_order", "line_no", "item_no", "input_uom", "input_qty", "grade", "line_status",
                      "qty_base", "qty_allocated", "qty_picked", "unit_price", "lot_no", "expiry_date", "maker",
                      "created_at", "last_update"},
                     {{"DEMO", "SO00000107", 2, "ITEM004", "EA", 12, "A", "PICKED", 12, 12, 12, 6.20, "SAR2603",
                       QDate(2028, 3, 1), "SYSTEM", now, now}});
    addGridLayout(ctx, QStringLiteral("CARTONITEMPACK1"),
                  {{"Pack", 5, "C"}, {"Sales Order", 12, "L"}, {"Reference", 12, "L"}, {"Shipment", 12, "L"},
                   {"Picked", 19, "C"}, {"Status", 9, "C"}, {"Qty Picked", 10, "R"}, {"Delivery", 12, "C"}});
    const std::initializer_list<GridColumn> lineColumns = {
        {"Item", 12, "L"},   {"UOM", 5, "C"},    {"Qty", 7, "R"},     {"Grade", 6, "C"},   {"Size", 6, "C"},
        {"Colour", 6, "C"},  {"Class", 6, "C"},  {"Batch", 9, "L"},   {"Lot", 9, "L"},     {"-", 0, "L"},
        {"Expiry", 11, "C"}, {"Produced", 11, "C"}, {"-", 0, "L"},    {"Row", 5, "R"}};
    addGridLayout(ctx, QStringLiteral("CARTONITEMPACK2"), lineColumns);
    addGridLayout(ctx, QStringLiteral("CARTONITEMPACKED"), lineColumns);
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"REPORT_TEMPLATE_PACKING", "SYSTEM REPORTS", "SHIPPING", "Packing List.rpt",
                       "The packing list of a shipment packing.", "SYSTEM", "SYSTEM", now},
                      {"LABEL_SHIP_PACK_CARTON", "SYSTEM REPORTS", "SHIPPING", "Packing Label.rpt",
                       "The label of a packed carton.", "SYSTEM", "SYSTEM", now},
                      {"LABEL_SHIP_PACK_PALLET", "SYSTEM REPORTS", "SHIPPING", "Packing Label.rpt",
                       "The label of a packed pallet.", "SYSTEM", "SYSTEM", now},
                      {"REPORT_TEMPLATE_LM", "SYSTEM REPORTS", "SHIPPING", "Load Manifest.rpt",
                       "The manifest of a truck load.", "SYSTEM", "SYSTEM", now},
                      {"REPORT_TEMPLATE_CARRIER_ORDER", "SYSTEM REPORTS", "SHIPPING", "Carrier Order.rpt",
                       "The carrier order of a truck load.", "SYSTEM", "SYSTEM", now},
                      {"REPORT_TEMPLATE_LS", "SYSTEM REPORTS", "SHIPPING", "Load Summary.rpt",
                       "The summary of a truck load.", "SYSTEM", "SYSTEM", now},
                      {"REPORT_TEMPLATE_INV", "SYSTEM REPORTS", "SHIPPING", "Load Invoice.rpt",
                       "The invoice of a loaded delivery order.", "SYSTEM", "SYSTEM", now}});
    // Shipment loading: two picked orders of CUST02 on two pallets each, with the pallets'
    // dimensions (centimetres) and weights, free to go under a shipment; an empty shipment
    // of the customer to look up; the order and pallet grids and the container list.
    addRowsIfMissing(ctx, QStringLiteral("sales_order"), {"client", "sales_order"},
                     {"client", "sales_order", "customer", "status", "order_type", "warehouse", "currency",
                      "order_date", "delivery_date", "maker", "last_update"},
                     {{"DEMO", "SO00000251", "CUST02", "PICKED", "NORMAL", "WH01", "MYR", now.date(), now.date(),
                       "SYSTEM", now},
                      {"DEMO", "SO00000252", "CUST02", "PICKED", "NORMAL", "WH01", "MYR", now.date(), now.date(),
                       "SYSTEM", now}});
    addRowsIfMissing(ctx, QStringLiteral("sales_order_line"), {"client", "sales_order", "line_no"},
                     {"client", "sales_order", "line_no", "item_no", "input_uom", "input_qty", "grade", "line_status",
                      "qty_base", "qty_allocated", "qty_picked", "unit_price", "pallet", "maker", "created_at",
                      "last_update"},
                     {{"DEMO", "SO00000251", 1, "ITEM003", "EA", 20, "A", "PICKED", 20, 20, 20, 28.00, "P2510000010",
                       "SYSTEM", now, now},
                      {"DEMO", "SO00000251", 2, "ITEM004", "EA", 30, "A", "PICKED", 30, 30, 30, 6.20, "P2510000020",
                       "SYSTEM", now, now},
                      {"DEMO", "SO00000252", 1, "ITEM003", "EA", 16, "A", "PICKED", 16, 16, 16, 28.00, "P2520000010",
                       "SYSTEM", now, now},
                      {"DEMO", "SO00000252", 2, "ITEM004", "EA", 24, "A", "PICKED", 24, 24, 24, 6.20, "P2520000020",
                       "SYSTEM", now, now}});
    addRowsIfMissing(ctx, QStringLiteral("despatch_pallet"), {"client", "sales_order", "pallet"},
                     {"client", "sales_order", "pallet", "height", "depth", "width", "weight", "maker", "last_update"},
                     {{"DEMO", "SO00000251", "P2510000010", 120, 100, 80, 250.5, "SYSTEM", now},
                      {"DEMO", "SO00000251", "P2510000020", 100, 120, 100, 180.25, "SYSTEM", now},
                      {"DEMO", "SO00000252", "P2520000010", 150, 120, 100, 320, "SYSTEM", now},
                      {"DEMO", "SO00000252", "P2520000020", 90, 120, 80, 95.75, "SYSTEM", now}});
    addRowsIfMissing(ctx, QStringLiteral("shipment_packing"), {"client", "shipment_no"},
                     {"client", "shipment_no", "customer", "ship_date", "status", "carrier", "ship_mode", "vessel",
                      "voyage_no", "remark", "maker", "last_update"},
                     {{"DEMO", "SP00000250", "CUST02", now.date(), kDataEntry, "DHL", "SEA", "MV STAR", "V12",
                       "Sea freight to Penang", "SYSTEM", now}});
    ctx.exec("UPDATE customer SET email = 'dispatch@cust02.example' WHERE client = 'DEMO' AND customer = 'CUST02'"
             " AND COALESCE(email, '') = ''");
    addGridLayout(ctx, QStringLiteral("SHIPLOADSO"),
                  {{"Ship", 5, "C"}, {"Sales Order", 13, "L"}, {"Customer", 9, "L"}, {"Delivery Order", 13, "L"},
                   {"Reference", 12, "L"}, {"Status", 9, "C"}, {"Delivery", 13, "C"}, {"Shipment", 12, "L"}});
    addGridLayout(ctx, QStringLiteral("SHIPLOADPLT"),
                  {{"Pallet", 11, "L"}, {"Sales Order", 13, "L"}, {"Customer", 9, "L"}, {"Volume (m3)", 12, "R"},
                   {"Weight (Kgs)", 12, "R"}, {"Container", 10, "L"}});
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"REPORT_TEMPLATE_SHIPMENT_CONTAINER", "SYSTEM REPORTS", "SHIPPING", "Shipment Container List.rpt",
                       "The loaded pallets of a shipment by container.", "SYSTEM", "SYSTEM", now}});
    // The despatch packing's grids (the first four columns stay in place) and the
    // shipping packing codes of its cartons.
    addGridLayout(ctx, QStringLiteral("DELVRYPACKITEM"),
                  {{"Line", 5, "R"}, {"Order", 13, "L"}, {"-", 0, "L"}, {"Item", 12, "L"}, {"UOM", 6, "C"},
                   {"To Pack", 9, "R"}, {"Customer", 9, "L"}, {"Warehouse", 10, "L"}});
    addGridLayout(ctx, QStringLiteral("DELVRYPACKCTN"),
                  {{"Line", 5, "R"}, {"Order", 12, "L"}, {"Order Line", 10, "R"}, {"#", 4, "R"}, {"Item", 12, "L"},
                   {"UOM", 6, "C"}, {"Qty", 7, "R"}, {"Grade", 6, "C"}, {"Batch", 9, "L"}, {"Lot", 9, "L"},
                   {"Expiry", 10, "C"}, {"Produced", 10, "C"}, {"Size", 6, "C"}, {"Colour", 7, "C"}, {"Class", 6, "C"},
                   {"Supplier", 9, "L"}, {"Customs Lot", 11, "L"}});
    addRowsIfMissing(ctx, QStringLiteral("parameter"), {"param_group", "param_code"},
                     {"param_group", "param_code", "param_desc", "param_value", "sort_seq"},
                     {{"SHIP_PACKING", "CTN", "Carton", "", 1},
                      {"SHIP_PACKING", "PLT", "Palletised cartons", "", 2},
                      {"SHIP_PACKING", "CRATE", "Wooden crate", "", 3}});
    addGridLayout(ctx, QStringLiteral("TRUCKLOAD"),
                  {{"Client", 7, "L"}, {"Delivery Order", 13, "L"}, {"Status", 9, "C"}, {"Customer", 9, "L"},
                   {"Sales Order", 13, "L"}, {"Invoice", 10, "L"}, {"Customer Name", 23, "L"}, {"Delivery", 11, "C"},
                   {"Load", 10, "L"}, {"Route", 6, "C"}});
    // The pallet SO00000107 leaves on, for the truck loading screen's Pallet Dimensions.
    addRowsIfMissing(ctx, QStringLiteral("despatch_pallet"), {"client", "sales_order", "pallet"},
                     {"client", "sales_order", "pallet", "height", "depth", "width", "weight", "packing_unit",
                      "pack_count", "customer", "maker", "last_update"},
                     {{"DEMO", "SO00000107", "P1070000010", 1100, 1000, 800, 96.5, "PALLET", 1, "CUST01", "SYSTEM",
                       now}});
    // DEMO costs its jobs: the truck loading screen offers Job Cost Entry for its loads.
    addRowsIfMissing(ctx, QStringLiteral("client_parameter"), {"client", "customer", "param_group", "param_code"},
                     {"client", "customer", "param_group", "param_code", "param_desc", "param_value"},
                     {{"DEMO", "", "CLIENT_PARAMETER", "JOB_COSTING", "Job costing of loads and receipts", "Y"}});
}

} // namespace

void registerPacking()
{
    registerProcedure(QStringLiteral("shipment_packing_get"), shipment_packing_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("shipment_packing_list_get"), shipment_packing_list_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("shipment_packing_master_update"), shipment_packing_master_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("shipment_packing_close"), shipment_packing_close, Access::Write, actor(3));
    registerProcedure(QStringLiteral("shipment_packing_reopen"), shipment_packing_reopen, Access::Write, actor(3));
    registerProcedure(QStringLiteral("sales_order_picked_get"), sales_order_picked_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("so_picked_shipment_no_update"), so_picked_shipment_no_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("so_picked_shipment_no_get"), so_picked_shipment_no_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("shipment_packing_data_update"), shipment_packing_data_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("shipment_packing_package_get"), shipment_packing_package_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("shipment_packing_detail_carton_get"), shipment_packing_detail_carton_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("shipment_packing_detail_carton_update"), shipment_packing_detail_carton_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("rpt_shipment_packing_list"), rpt_shipment_packing_list, Access::Read, actor(3));
    registerProcedure(QStringLiteral("rpt_shipment_packing_label"), rpt_shipment_packing_label, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_loadref_do2"), get_loadref_do2, Access::Read, signedOn());
    registerProcedure(QStringLiteral("open_load_ref_get"), open_load_ref_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("truckload_do_select"), truckload_do_select, Access::Write, actor(10));
    registerProcedure(QStringLiteral("truckload_do_unselect"), truckload_do_unselect, Access::Write, actor(5));
    registerProcedure(QStringLiteral("sales_order_despatch_data_update"), sales_order_despatch_data_update, Access::Write, actor(16));
    registerProcedure(QStringLiteral("load_summary_summary_get"), load_summary_summary_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("truck_load_update"), truck_load_update, Access::Write, actor(9));
    registerProcedure(QStringLiteral("generate_invoice"), generate_invoice, Access::Write, actor(5));
    registerProcedure(QStringLiteral("sales_order_transport_order_generate"), sales_order_transport_order_generate, Access::Write, actor(13));
    registerProcedure(QStringLiteral("rpt_load_manifest"), rpt_load_manifest, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_load_invoice"), rpt_load_invoice, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_load_orders"), rpt_load_orders, Access::Read, signedOn());
    registerProcedure(QStringLiteral("shipment_load_delivery_order_get"), shipment_load_delivery_order_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("shipment_container_get"), shipment_container_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("sales_order_picked_pallet_get"), sales_order_picked_pallet_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_shipment_container_list"), rpt_shipment_container_list, Access::Read, signedOn());
    registerProcedure(QStringLiteral("sales_order_picked_pallet_container_update"), sales_order_picked_pallet_container_update, Access::Write, actor(1));
    // The despatch packing screen's lines.
    registerProcedure(QStringLiteral("shipment_packing_salesorder_get"), shipment_packing_salesorder_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("shipment_packing_update"), shipment_packing_update, Access::Write, actor(37));
    registerProcedure(QStringLiteral("shipment_packing_detail_delete"), shipment_packing_detail_delete, Access::Write, actor(5));
    registerProcedure(QStringLiteral("shipment_packing_detail_get"), shipment_packing_detail_get, Access::Read, signedOn());
    registerInitStep(QStringLiteral("packing"), demoPacking);
}

} // namespace server::procedures
