// Procedures of kit orders: de-kitting in place (sets in stock broken back into their
// components where they stand), the orders' read and their look-up, with their demo rows.
//
// A kit order is one row of kit_order and its components rows of kit_order_line. Every
// stock change goes through the stock lines (StockLines.h) with its movement rows, the
// lines read locked before they are written, and every check runs before anything is
// written: a refused call leaves stock and orders as they were.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/StockLines.h"

#include <cmath>

namespace server::procedures {
namespace {

using platform::ResultTable;
using namespace stocklines;

const QString kDekitting = QStringLiteral("DEKITTING");

// The set's components in order: component, unit, quantity per set.
ResultTable billOfMaterials(Context& ctx, const QString& client, const QString& set)
{
    return ctx.query("SELECT component, uom, qty FROM product_bom WHERE client = ?1 AND item = ?2 ORDER BY component",
                     {client, set});
}

// get_kit_detail (client, order, kind): the order's components, by line: `line_no`,
// `item_no`, `Description`, `UOM`, `qty_per_set`, `qty`, then the order's `setcode`,
// `Order_Status`, `req_date`, `set_qty` on every row. No row for an unknown order.
void get_kit_detail(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query(
        "SELECT l.line_no, l.item_no, p.description AS Description, l.uom AS UOM, l.qty_per_set, l.qty,"
        " o.setcode, o.status AS Order_Status, o.order_date AS req_date, o.set_qty"
        " FROM kit_order o JOIN kit_order_line l ON l.client = o.client AND l.order_no = o.order_no"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE o.client = ?1 AND o.order_no = ?2 AND (?3 IS NULL OR o.order_kind = ?3) ORDER BY l.line_no",
        {key(args, 0), key(args, 1), keyOrNull(args, 2)}));
}

// dekit_insitu_process (client, order, date, set, number of sets, user): the sets taken
// from the client's available stock, first line first, and their components put where
// each set stood (same warehouse, location and pallet, grade and owner), with a movement
// row for each; a de-kit order numbered from the series "DEKIT" records it, CLOSED.
// Answers the status with `Order_No` and `Order_Status`.
void dekit_insitu_process(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString set = key(args, 3);
    const QString user = makerOf(ctx, args, 5);
    if (!key(args, 1).isEmpty()) {
        const QVariant status = ctx.scalar("SELECT status FROM kit_order WHERE client = ?1 AND order_no = ?2",
                                           {client, key(args, 1)});
        ctx.answerStatus(-1, status.isNull() ? QStringLiteral("De-kit order %1 does not exist.").arg(key(args, 1))
                                             : QStringLiteral("Order %1 has already been processed.").arg(key(args, 1)));
        return;
    }
    bool isNumber = false;
    const double sets = key(args, 4).toDouble(&isNumber);
    if (!isNumber || sets <= 0 || sets != std::floor(sets)) {
        ctx.answerStatus(-1, QStringLiteral("The number of sets must be a whole number above 0."));
        return;
    }
    const ResultTable bom = billOfMaterials(ctx, client, set);
    if (bom.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("%1 of client %2 is not a set: it has no bill of materials.").arg(set, client));
        return;
    }
    const ResultTable held = ctx.query("SELECT stock_id, qty - qty_reserved FROM stock WHERE client = ?1 AND item = ?2"
                                       " AND stock_status = 'AVAILABLE' AND qty > qty_reserved ORDER BY stock_id"
                                           + ctx.forUpdate(),
                                       {client, set});
    double available = 0;
    for (const QVariantList& r : held.rows)
        available += r.value(1).toDouble();
    if (available < sets) {
        ctx.answerStatus(-1, QStringLiteral("Only %1 sets of %2 are available in stock.").arg(available).arg(set));
        return;
    }

    const QString order = nextSeriesNumber(ctx, QStringLiteral("DEKIT"), QStringLiteral("DK"), 8,
                                           QStringLiteral("De-kit orders"),
                                           "SELECT 1 FROM kit_order WHERE order_no = ?1", user);
    const QDate date = args.isNull(2) ? ctx.now().date() : args.date(2, ctx.now().date());
    const Movement movement{QStringLiteral("DEKIT"), QStringLiteral("SET"), order, user, QString(), QString()};
    double left = sets;
    int seq = 0;
    QHash<QString, QStringList> placesOf; // component -> where it went
    for (const QVariantList& r : held.rows) {
        if (left <= 0)
            break;
        std::optional<StockLine> line = readLine(ctx, r.value(0).toLongLong());
        if (!line)
            continue;
        const double take = std::min(left, r.value(1).toDouble());
        const double before = line->qty;
        storeQuantity(ctx, *line, before - take, user);
        recordMovement(ctx, movement, ++seq, *line, nullptr, before, take, before - take);
        for (const QVariantList& b : bom.rows) {
            StockLine component = *line;
            component.item = b.value(0).toString();
            for (const char* attribute : {"lot_no", "batch_no", "expiry_date", "production_date", "custom_lot",
                                          "size_code", "colour", "class_code", "ppq_packing", "ppq_qty"})
                component.values.insert(QString::fromLatin1(attribute), QVariant());
            component.values.insert(QStringLiteral("uom"), b.value(1));
            component.values.insert(QStringLiteral("stock_status"), QStringLiteral("AVAILABLE"));
            const double qty = take * b.value(2).toDouble();
            component.id = depositLine(ctx, component, qty, user);
            recordMovement(ctx, movement, ++seq, component, &component, 0, qty, qty);
            placesOf[component.item] << component.warehouse + u'|' + component.location + u'|' + component.pallet;
        }
        left -= take;
    }
    const QDateTime now = ctx.now();
    ctx.insert(QStringLiteral("kit_order"),
               {{QStringLiteral("client"), client}, {QStringLiteral("order_no"), order},
                {QStringLiteral("order_kind"), kDekitting}, {QStringLiteral("order_date"), date},
                {QStringLiteral("setcode"), set}, {QStringLiteral("set_qty"), sets},
                {QStringLiteral("status"), QStringLiteral("CLOSED")}, {QStringLiteral("maker"), user},
                {QStringLiteral("last_update"), now}});
    int lineNo = 0;
    for (const QVariantList& b : bom.rows) {
        const QStringList where = placesOf.value(b.value(0).toString()).value(0).split(u'|');
        ctx.insert(QStringLiteral("kit_order_line"),
                   {{QStringLiteral("client"), client}, {QStringLiteral("order_no"), order},
                    {QStringLiteral("line_no"), ++lineNo}, {QStringLiteral("item_no"), b.value(0)},
                    {QStringLiteral("uom"), b.value(1)}, {QStringLiteral("qty_per_set"), b.value(2)},
                    {QStringLiteral("qty"), sets * b.value(2).toDouble()},
                    {QStringLiteral("warehouse"), where.value(0)}, {QStringLiteral("location"), where.value(1)},
                    {QStringLiteral("pallet"), where.value(2)}});
    }
    ctx.answerStatus(0, QStringLiteral("De-kit order %1: %2 sets of %3 broken into their components in place.")
                            .arg(order)
                            .arg(sets)
                            .arg(set),
                     QString(),
                     {{QStringLiteral("Order_No"), order}, {QStringLiteral("Order_Status"), QStringLiteral("CLOSED")}});
}

// "DEKIT": 1 client, 2 order as typed, 3 (the screen's status; not a filter), 4 "DEKIT".
void popupDekit(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT order_no AS Order_No, setcode AS Setcode, set_qty AS Sets,"
                                " order_date AS Order_Date, status AS Status FROM kit_order WHERE client = ?1"
                                " AND order_kind = 'DEKITTING' AND (?2 IS NULL OR order_no LIKE ?2)"
                                " ORDER BY order_no DESC",
                                {key(args, 1), prefixPattern(args, 2)})));
}

void demoKitting(Context& ctx, const InstallationOptions&)
{
    // The de-kitting screen's components list.
    addRowsIfMissing(ctx, QStringLiteral("grid_layout"), {"grid_key", "col_no"},
                     {"grid_key", "col_no", "col_name", "col_title", "col_width", "col_align", "fixed_flag"},
                     {{"DEKITPARTS", 1, "line_no", "#", 4, "C", "Y"},
                      {"DEKITPARTS", 2, "item_no", "Component", 12, "L", "Y"},
                      {"DEKITPARTS", 3, "Description", "Description", 24, "L", "N"},
                      {"DEKITPARTS", 4, "UOM", "UOM", 6, "C", "N"},
                      {"DEKITPARTS", 5, "qty_per_set", "Per Set", 8, "R", "N"},
                      {"DEKITPARTS", 6, "qty", "Quantity", 9, "R", "N"}});
}

} // namespace

void registerKitting()
{
    registerProcedure(QStringLiteral("get_kit_detail"), get_kit_detail, Access::Read, signedOn());
    registerProcedure(QStringLiteral("dekit_insitu_process"), dekit_insitu_process, Access::Write, actor(6));
    registerPopupHelpKind(QStringLiteral("DEKIT"), popupDekit);
    registerInitStep(QStringLiteral("kitting"), demoKitting);
}

} // namespace server::procedures
