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
#include "server/procedures/Pallets.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/StockLines.h"

#include <cmath>
#include <functional>

namespace server::procedures {
namespace {

using platform::ResultTable;
using namespace stocklines;

// Turns components into sets and sets back into components, and keeps the orders that record it. A
// kit order is saved, given its component lines, processed into a works order of transfers, and
// then posted line by line of completed kits, each posting taking components out of stock and
// putting sets in. De-kitting does the reverse in a single call and writes its order already
// closed. Both kinds share kit_order and kit_order_line and differ in order_kind. The kit order
// steps pass through lockedKitOrder and kitOrderIn, which lock the header and hold each step to
// the status it needs.
const QString kDekitting = QStringLiteral("DEKITTING");

// The set's components in order: component, unit, quantity per set.
ResultTable billOfMaterials(Context& ctx, const QString& client, const QString& set)
{
    // An empty result is how the callers learn that an item is not a set. The order by component
    // also fixes the line numbers given to the component lines made from it.
    return ctx.query("SELECT component, uom, qty FROM product_bom WHERE client = ?1 AND item = ?2 ORDER BY component",
                     {client, set});
}

// The kit order screen's component lines, by position: component, description, owner,
// unit, quantity, quantity per set, line, grade.
void kitOrderParts(Context& ctx, const QString& client, const QString& order)
{
    // Restricted to KITTING, so a de-kit order's number gives no rows here. The left join keeps a
    // component without a product row, with a NULL description.
    ctx.answerQuery(
        "SELECT l.item_no, p.description AS Description, l.owner AS Owner, l.uom AS UOM, l.qty,"
        " l.qty_per_set, l.line_no, l.grade AS Grade"
        " FROM kit_order o JOIN kit_order_line l ON l.client = o.client AND l.order_no = o.order_no"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE o.client = ?1 AND o.order_no = ?2 AND o.order_kind = 'KITTING' ORDER BY l.line_no",
        {client, order});
}

// get_kit_detail (client, order, kind): the order's components, by line: `line_no`,
// `item_no`, `Description`, `UOM`, `qty_per_set`, `qty`, then the order's `setcode`,
// `Order_Status`, `req_date`, `set_qty` on every row. No row for an unknown order.
void get_kit_detail(Context& ctx, const Args& args)
{
    // The third argument has two uses: this word selects the layout of the kit order screen,
    // anything else is taken below as the order kind.
    if (isWord(args, 2, "KITORDERPARTS")) {
        kitOrderParts(ctx, key(args, 0), key(args, 1));
        return;
    }
    // A blank kind lets both kinds through. The order's own columns are repeated on every row, so
    // an order without component lines gives no row at all, even though its header exists.
    ctx.answerQuery(
        "SELECT l.line_no, l.item_no, p.description AS Description, l.uom AS UOM, l.qty_per_set, l.qty,"
        " o.setcode, o.status AS Order_Status, o.order_date AS req_date, o.set_qty"
        " FROM kit_order o JOIN kit_order_line l ON l.client = o.client AND l.order_no = o.order_no"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE o.client = ?1 AND o.order_no = ?2 AND (?3 IS NULL OR o.order_kind = ?3) ORDER BY l.line_no",
        {key(args, 0), key(args, 1), keyOrNull(args, 2)});
}

// dekit_insitu_process (client, order, date, set, number of sets, user): the sets taken
// from the client's available stock, newest first, and their components put where
// each set stood (same warehouse, location and pallet, grade and owner), with a movement
// row for each; a de-kit order numbered from the series "DEKIT" records it, CLOSED.
// Answers the status with `Order_No` and `Order_Status`.
void dekit_insitu_process(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString set = key(args, 3);
    const QString user = makerOf(ctx, args, 5);
    // De-kitting always makes a new order, so a call that names one is refused either way. The
    // look-up only decides whether the message says that the order is unknown or that it has been
    // processed.
    if (!key(args, 1).isEmpty()) {
        const QVariant status = ctx.scalar("SELECT status FROM kit_order WHERE client = ?1 AND order_no = ?2",
                                           {client, key(args, 1)});
        ctx.answerStatus(-1, status.isNull() ? QStringLiteral("De-kit order %1 does not exist.").arg(key(args, 1))
                                             : QStringLiteral("Order %1 has already been processed.").arg(key(args, 1)));
        return;
    }
    bool isNumber = false;
    const double sets = key(args, 4).toDouble(&isNumber);
    // A set can only be broken whole: 3 passes, while 2.5, 0, -1 and a text that is no number are
    // refused.
    if (!isNumber || sets <= 0 || sets != std::floor(sets)) {
        ctx.answerStatus(-1, QStringLiteral("The number of sets must be a whole number above 0."));
        return;
    }
    const ResultTable bom = billOfMaterials(ctx, client, set);
    if (bom.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("%1 of client %2 is not a set: it has no bill of materials.").arg(set, client));
        return;
    }
    // The sets put into stock last are broken first: those a kit order has just
    // assembled, where they stand, rather than older sets elsewhere.
    const ResultTable held = ctx.query("SELECT stock_id, qty - qty_reserved FROM stock WHERE client = ?1 AND item = ?2"
                                       " AND stock_status = 'AVAILABLE' AND qty > qty_reserved"
                                       " ORDER BY CASE WHEN received_at IS NULL THEN 1 ELSE 0 END, received_at DESC,"
                                       " stock_id DESC"
                                           + ctx.forUpdate(),
                                       {client, set});
    // Added up over all the locked lines before anything is written, so a shortage ends the call
    // with stock untouched.
    double available = 0;
    for (const QVariantList& r : held.rows)
        available += r.value(1).toDouble();
    // Compared through compareRounded and not directly, because the sum of many fractional
    // quantities can end a hair beside the whole number asked for.
    if (compareRounded(available, sets) < 0) {
        ctx.answerStatus(-1, QStringLiteral("Only %1 sets of %2 are available in stock.").arg(available).arg(set));
        return;
    }

    // Drawn only after every check has passed, so a refused call does not use up a number.
    const QString order = nextSeriesNumber(ctx, QStringLiteral("DEKIT"), QStringLiteral("DK"), 8,
                                           QStringLiteral("De-kit orders"),
                                           "SELECT 1 FROM kit_order WHERE order_no = ?1", user);
    const QDate date = args.isNull(2) ? ctx.now().date() : args.date(2, ctx.now().date());
    const Movement movement{QStringLiteral("DEKIT"), QStringLiteral("SET"), order, user, QString(), QString()};
    // left counts the sets still to break; seq numbers the movement rows of the whole call,
    // outgoing and incoming together. With two components, the first stock line uses 1 for the set
    // and 2 and 3 for the components, and the next stock line starts at 4.
    double left = sets;
    int seq = 0;
    QHash<QString, QStringList> placesOf; // component -> where it went
    for (const QVariantList& r : held.rows) {
        if (left <= 0)
            break;
        std::optional<StockLine> line = readLine(ctx, r.value(0).toLongLong());
        if (!line)
            continue;
        // With 5 sets wanted and lines holding 3 and 4, the first turn takes 3 and the second
        // takes the remaining 2.
        const double take = std::min(left, r.value(1).toDouble());
        stockOut(ctx, movement, ++seq, *line, take);
        for (const QVariantList& b : bom.rows) {
            // The component starts as a copy of the set's stock line; that is how it inherits
            // warehouse, location, pallet, grade and owner. Whatever belongs to the set alone has
            // to be cleared or replaced below.
            StockLine component = *line;
            component.item = b.value(0).toString();
            // These describe the set and not its parts: left in place, a component would carry the
            // set's lot, expiry date or size. An attribute added to stock lines later is inherited
            // unless it is listed here.
            for (const char* attribute : {"lot_no", "batch_no", "expiry_date", "production_date", "custom_lot",
                                          "size_code", "colour", "class_code", "ppq_packing", "ppq_qty"})
                component.values.insert(QString::fromLatin1(attribute), QVariant());
            component.values.insert(QStringLiteral("uom"), b.value(1));
            component.values.insert(QStringLiteral("stock_status"), QStringLiteral("AVAILABLE"));
            // Per stock line and not per order: 3 sets taken here at 2 per set put 6 of the
            // component where those 3 sets stood.
            const double qty = take * b.value(2).toDouble();
            component.id = stockIn(ctx, movement, ++seq, component, qty);
            // Collected for the order lines written further down. A component gets one entry for
            // each stock line broken, in the order they were taken.
            placesOf[component.item] << component.warehouse + u'|' + component.location + u'|' + component.pallet;
        }
        left -= take;
    }
    const QDateTime now = ctx.now();
    // The order is written as CLOSED from the start, since its stock has already moved; it does
    // not go through the statuses of a kit order.
    ctx.insert(QStringLiteral("kit_order"),
               {{QStringLiteral("client"), client}, {QStringLiteral("order_no"), order},
                {QStringLiteral("order_kind"), kDekitting}, {QStringLiteral("order_date"), date},
                {QStringLiteral("setcode"), set}, {QStringLiteral("set_qty"), sets},
                {QStringLiteral("status"), QStringLiteral("CLOSED")}, {QStringLiteral("maker"), user},
                {QStringLiteral("last_update"), now}});
    int lineNo = 0;
    for (const QVariantList& b : bom.rows) {
        // An order line holds a single place, so it shows the first one only, while its quantity
        // covers all sets. When sets were broken in several places, the other places are found in
        // the movement rows. The three parts come back in the order they were joined: warehouse,
        // location, pallet.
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

// ---- kit orders -----------------------------------------------------------------------------
//
// A kit order (order_kind KITTING) goes DATA ENTRY -> PROCESSED (its components' transfer
// tasks made) -> CLOSED (every set required posted). Its header and components change only
// in DATA ENTRY; completed kits are recorded and posted only while PROCESSED.

const QString kKitting = QStringLiteral("KITTING");
// The status in which header, components and deletion are open; generate_kit_detail,
// update_kit_detail and kit_order_process ask for it too.
const QString kDataEntry = QStringLiteral("DATA ENTRY");
// Compared with the status of the transfer works order in wo_stock_movement, not with that of the
// kit order, although both use the same word.
const QString kTransferDone = QStringLiteral("CLOSED");
// A completed-kits line is named by a click on it in the list; before one, none is.
const QString kChooseKitLine = QStringLiteral("Please choose the line of completed kits: click it in the list.");

// Set by kit_order_process and required by the undo, by the saving of completed kits and by their
// posting.
const QString kProcessed = QStringLiteral("PROCESSED");

// The first row of a result as column → value; empty when there is none.
QVariantMap foundRow(const ResultTable& table)
{
    // An empty map is the sign for "not found" that kitOrderIn, openKitLine and
    // kit_order_set_process test for.
    return table.rows.isEmpty() ? QVariantMap() : rowMap(table);
}

// The kit order's row, locked until the call ends; empty when the client has no such order.
QVariantMap lockedKitOrder(Context& ctx, const QString& client, const QString& order)
{
    // The lock makes calls on one order wait for each other, so the status, the completed quantity
    // and the next line number read after it stay true until the call ends. De-kit orders are
    // filtered out, and so the kit order steps treat their numbers as unknown.
    return foundRow(ctx.query("SELECT order_no, status, setcode, set_qty, warehouse, pack_station, uom, grade, owner,"
                            " qty_completed, wo_no FROM kit_order"
                            " WHERE client = ?1 AND order_no = ?2 AND order_kind = 'KITTING'"
                                + ctx.forUpdate(),
                            {client, order}));
}

// Refuses (and answers false) unless the order exists in `status`.
bool kitOrderIn(Context& ctx, const QVariantMap& row, const QString& order, const QString& status,
                const Columns& extra = {})
{
    // On false the refusal has already been answered, so the caller must return without answering
    // again. The tests go from no number to unknown order to wrong status, so that the message
    // names the first real cause. The columns in extra go out with the refusal, for procedures
    // whose callers expect them in every answer.
    if (order.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please save the kit order first, or choose one."), QString(), extra);
        return false;
    }
    if (row.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Kit order %1 does not exist.").arg(order), QString(), extra);
        return false;
    }
    if (row.value(QStringLiteral("status")).toString() != status) {
        ctx.answerStatus(-1, QStringLiteral("Kit order %1 is %2.").arg(order, row.value(QStringLiteral("status")).toString()),
                         QStringLiteral("This needs the order in %1.").arg(status), extra);
        return false;
    }
    return true;
}

// Takes `need` from stock rows (available quantity in column 1) in their order, handing
// each row and the quantity taken to `take`; answers what is still missing.
double takeInTurn(const ResultTable& held, double need, const std::function<void(const QVariantList&, double)>& take)
{
    // With 10 needed and rows of 4, 3 and 8, take is called with 4, 3 and 3 and the answer is 0;
    // with only the rows of 4 and 3 the answer is 3. Nothing is written here: the callers collect
    // the takes and act on them once all components are covered.
    for (const QVariantList& h : held.rows) {
        if (need <= 0)
            break;
        const double taken = std::min(need, h.value(1).toDouble());
        take(h, taken);
        need -= taken;
    }
    return need;
}

bool productExists(Context& ctx, const QString& client, const QString& item)
{
    // Looked up under the client, so an item code that exists only for another client does not
    // count.
    return anyRow(ctx, "SELECT 1 FROM product WHERE client = ?1 AND item = ?2", {client, item});
}

// kitting_code_check (client): `nCount`, 1 when kitting is set up for the client.
void kitting_code_check(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT COUNT(*) AS nCount FROM kitting_setup WHERE client = ?1", {key(args, 0)});
}

// initialse_kitting_module (client, user): sets kitting up for the client.
void initialse_kitting_module(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    if (!anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client})) {
        ctx.answerStatus(-1, QStringLiteral("Client %1 does not exist.").arg(client));
        return;
    }
    // Keyed by client, so setting a client up a second time replaces its row and the count in
    // kitting_code_check stays at 1.
    ctx.upsert(QStringLiteral("kitting_setup"), {QStringLiteral("client")},
               {{QStringLiteral("client"), client}, {QStringLiteral("maker"), makerOf(ctx, args, 1)},
                {QStringLiteral("created_at"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Kitting module set up for client %1.").arg(client));
}

// get_kit_order (client, status shown, order): the header; no row for an unknown order.
void get_kit_order(Context& ctx, const Args& args)
{
    // The order is the third argument; the status in the second is not used. The quantity required
    // is stored as set_qty but goes out as req_qty.
    ctx.answerQuery("SELECT status AS Status, req_date, order_date, setcode, uom AS UOM, set_qty AS req_qty,"
                    " owner AS Owner, pack_station, remark AS Remark, qty_completed, warehouse AS Warehouse,"
                    " grade AS Grade FROM kit_order WHERE client = ?1 AND order_no = ?2 AND order_kind = 'KITTING'",
                    {key(args, 0), key(args, 2)}, {{QStringLiteral("req_date"), ValueKind::Date},
                                                   {QStringLiteral("order_date"), ValueKind::Date}});
}

// update_kit_order (user, client, order, order date, required date, set, warehouse,
// station, unit, quantity, grade, owner, remark): a blank order is a new one, numbered
// from the series "KIT ORDER"; an existing one changes only in DATA ENTRY. Answers
// `kit_order`: the number saved, or the one sent when refused.
void update_kit_order(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    QString order = key(args, 2);
    const QString set = key(args, 5);
    const QString warehouse = key(args, 6);
    // Built before the checks, so that each refusal hands back the number the caller sent; it is
    // NULL when a new order was refused.
    const Columns sent{{QStringLiteral("kit_order"), order.isEmpty() ? QVariant() : QVariant(order)}};
    const QVariant qty = numberOrNull(ctx, args, 9, QStringLiteral("The quantity"));
    QString refusal;
    // The first rule broken gives the message. The blank test comes before the query, so an empty
    // set code is refused without a look-up, and a blank warehouse fails by finding no row.
    if (set.isEmpty() || !anyRow(ctx, "SELECT 1 FROM product_bom WHERE client = ?1 AND item = ?2", {client, set}))
        refusal = QStringLiteral("%1 is not a set of client %2: it has no bill of materials.").arg(set, client);
    else if (qty.isNull() || qty.toDouble() <= 0)
        refusal = QStringLiteral("The quantity required must be above 0.");
    else if (!anyRow(ctx, "SELECT 1 FROM warehouse WHERE warehouse = ?1", {warehouse}))
        refusal = QStringLiteral("Please choose the warehouse.");
    if (!refusal.isEmpty()) {
        ctx.answerStatus(-1, refusal, QString(), sent);
        return;
    }
    Columns values{{QStringLiteral("order_date"), dateOrNull(ctx, args, 3, QStringLiteral("The order date"))},
                   {QStringLiteral("req_date"), dateOrNull(ctx, args, 4, QStringLiteral("The kitting date"))},
                   {QStringLiteral("setcode"), set},
                   {QStringLiteral("warehouse"), warehouse},
                   {QStringLiteral("pack_station"), keyOrNull(args, 7)},
                   {QStringLiteral("uom"), keyOrNull(args, 8)},
                   {QStringLiteral("set_qty"), qty},
                   {QStringLiteral("grade"), keyOrNull(args, 10)},
                   {QStringLiteral("owner"), keyOrNull(args, 11)},
                   {QStringLiteral("remark"), keyOrNull(args, 12)},
                   {QStringLiteral("maker"), user},
                   {QStringLiteral("last_update"), ctx.now()}};
    // Client, number, kind and status are added here and not in the common values, because kind
    // and status are set only once, when the order is created.
    if (order.isEmpty()) {
        order = nextSeriesNumber(ctx, QStringLiteral("KIT ORDER"), QStringLiteral("KO"), 8, QStringLiteral("Kit orders"),
                                 "SELECT 1 FROM kit_order WHERE order_no = ?1", user);
        values.append({QStringLiteral("client"), client});
        values.append({QStringLiteral("order_no"), order});
        values.append({QStringLiteral("order_kind"), kKitting});
        values.append({QStringLiteral("status"), kDataEntry});
        ctx.insert(QStringLiteral("kit_order"), values);
    } else {
        // The lock and the status test come before the write, so an order that another call has
        // just processed is refused and not overwritten.
        if (!kitOrderIn(ctx, lockedKitOrder(ctx, client, order), order, kDataEntry, sent))
            return;
        // Only the header is saved. Changing the set or the quantity leaves the existing component
        // lines as they are; generate_kit_detail has to run again to bring them in line.
        values.append({QStringLiteral("client"), client});
        values.append({QStringLiteral("order_no"), order});
        ctx.upsert(QStringLiteral("kit_order"), {QStringLiteral("client"), QStringLiteral("order_no")}, values);
    }
    ctx.answerStatus(0, QStringLiteral("Kit order %1 saved.").arg(order), QString(),
                     {{QStringLiteral("kit_order"), order}});
}

// generate_kit_detail (client, order, user): the components requirement made afresh from
// the set's bill of materials times the quantity required.
void generate_kit_detail(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QVariantMap row = lockedKitOrder(ctx, client, order);
    if (!kitOrderIn(ctx, row, order, kDataEntry))
        return;
    const double sets = row.value(QStringLiteral("set_qty")).toDouble();
    const ResultTable bom = billOfMaterials(ctx, client, row.value(QStringLiteral("setcode")).toString());
    // All lines go first, including those added or changed through update_kit_detail, so hand-made
    // changes are lost when the list is generated again. Removing them also lets the numbering
    // restart at 1.
    ctx.remove(QStringLiteral("kit_order_line"), {QStringLiteral("client"), QStringLiteral("order_no")}, {client, order});
    int lineNo = 0;
    // An order for 10 sets with 2 of a component per set gets a line of 20. If the set no longer
    // has a bill of materials, the order ends up without lines and kit_order_process refuses it.
    for (const QVariantList& b : bom.rows)
        ctx.insert(QStringLiteral("kit_order_line"),
                   {{QStringLiteral("client"), client}, {QStringLiteral("order_no"), order},
                    {QStringLiteral("line_no"), ++lineNo}, {QStringLiteral("item_no"), b.value(0)},
                    {QStringLiteral("uom"), b.value(1)}, {QStringLiteral("qty_per_set"), b.value(2)},
                    {QStringLiteral("qty"), sets * b.value(2).toDouble()},
                    {QStringLiteral("grade"), row.value(QStringLiteral("grade"))},
                    {QStringLiteral("warehouse"), row.value(QStringLiteral("warehouse"))}});
    ctx.answerStatus(0, QStringLiteral("%1 component lines generated for kit order %2.").arg(lineNo).arg(order));
}

// update_kit_detail (client, order, set, component, owner, grade, unit, quantity, user):
// the component's line changed, or added after the last.
void update_kit_detail(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QString component = key(args, 3);
    const QVariantMap row = lockedKitOrder(ctx, client, order);
    if (!kitOrderIn(ctx, row, order, kDataEntry))
        return;
    const QVariant qty = numberOrNull(ctx, args, 7, QStringLiteral("The quantity"));
    if (!productExists(ctx, client, component)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid component code %1.").arg(component));
        return;
    }
    if (qty.isNull() || qty.toDouble() <= 0) {
        ctx.answerStatus(-1, QStringLiteral("The component quantity must be above 0."));
        return;
    }
    // A component stands on one line: if it is already on the order that line is changed,
    // otherwise a new line is added. The set code in argument 2 is not read, as the header decides
    // which set is built.
    const QVariant line = ctx.scalar("SELECT line_no FROM kit_order_line WHERE client = ?1 AND order_no = ?2"
                                     " AND item_no = ?3",
                                     {client, order, component});
    const int lineNo = line.isNull() ? ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM kit_order_line"
                                                  " WHERE client = ?1 AND order_no = ?2",
                                                  {client, order})
                                           .toInt()
                                     : line.toInt();
    // The caller sends the quantity for the whole order and the quantity per set is derived from
    // it: 30 on an order for 10 sets gives 3. Both have to be kept, because kit_order_process
    // moves by the total and kit_order_set_process consumes by the quantity per set. The test for
    // 0 sets avoids a division by zero.
    const double sets = row.value(QStringLiteral("set_qty")).toDouble();
    ctx.upsert(QStringLiteral("kit_order_line"),
               {QStringLiteral("client"), QStringLiteral("order_no"), QStringLiteral("line_no")},
               {{QStringLiteral("client"), client}, {QStringLiteral("order_no"), order},
                {QStringLiteral("line_no"), lineNo}, {QStringLiteral("item_no"), component},
                {QStringLiteral("owner"), keyOrNull(args, 4)}, {QStringLiteral("grade"), keyOrNull(args, 5)},
                {QStringLiteral("uom"), keyOrNull(args, 6)}, {QStringLiteral("qty"), qty},
                {QStringLiteral("qty_per_set"), sets > 0 ? qty.toDouble() / sets : 0.0},
                {QStringLiteral("warehouse"), row.value(QStringLiteral("warehouse"))}});
    ctx.answerStatus(0, QStringLiteral("Component %1 saved.").arg(component));
}

// delete_kit_detail (client, order, set, component, user).
void delete_kit_detail(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    if (!kitOrderIn(ctx, lockedKitOrder(ctx, client, order), order, kDataEntry))
        return;
    // Removed by component and not by line number. The remaining lines keep their numbers, so a
    // gap can stay behind.
    if (ctx.remove(QStringLiteral("kit_order_line"),
                   {QStringLiteral("client"), QStringLiteral("order_no"), QStringLiteral("item_no")},
                   {client, order, key(args, 3)})
        == 0) {
        ctx.answerStatus(-1, QStringLiteral("Component %1 is not on kit order %2.").arg(key(args, 3), order));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Component %1 removed.").arg(key(args, 3)));
}

// kit_order_delete (user, client, order): an order in DATA ENTRY with its components.
void kit_order_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString order = key(args, 2);
    if (!kitOrderIn(ctx, lockedKitOrder(ctx, client, order), order, kDataEntry))
        return;
    // The component lines go before the header, so that no line is at any moment left without its
    // order.
    ctx.remove(QStringLiteral("kit_order_line"), {QStringLiteral("client"), QStringLiteral("order_no")}, {client, order});
    ctx.remove(QStringLiteral("kit_order"), {QStringLiteral("client"), QStringLiteral("order_no")}, {client, order});
    ctx.answerStatus(0, QStringLiteral("Kit order %1 deleted.").arg(order));
}

// kit_order_process (user, client, order, warehouse, station): one transfer works order
// bringing every component to the kitting station, a task per stock line it draws on
// (first lines first, none at the station itself). Answers `Status`.
void kit_order_process(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString order = key(args, 2);
    const QString warehouse = key(args, 3);
    const QString station = key(args, 4);
    const QVariantMap row = lockedKitOrder(ctx, client, order);
    // The status found before anything changes; each refusal returns it, so the caller's display
    // stays right. For an unknown order it is empty.
    const Columns status{{QStringLiteral("Status"), row.value(QStringLiteral("status"))}};
    if (!kitOrderIn(ctx, row, order, kDataEntry, status))
        return;
    if (station.isEmpty() || !anyRow(ctx, "SELECT 1 FROM location WHERE warehouse = ?1 AND location = ?2", {warehouse, station})) {
        ctx.answerStatus(-1, QStringLiteral("Kitting station %1 is no location of warehouse %2.").arg(station, warehouse),
                         QString(), status);
        return;
    }
    const ResultTable parts = ctx.query("SELECT item_no, qty, uom FROM kit_order_line WHERE client = ?1 AND order_no = ?2"
                                        " ORDER BY line_no",
                                        {client, order});
    if (parts.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Kit order %1 has no components.").arg(order), QString(), status);
        return;
    }
    // One planned transfer: the stock row it draws on and the quantity taken from it.
    struct Draw {
        QVariantList line;
        double qty;
    };
    // Filled for all components before the first insert, so a shortage of the last one leaves
    // neither a works order nor a used number behind.
    QList<Draw> draws;
    for (const QVariantList& part : parts.rows) {
        double left = part.value(1).toDouble();
        // Stock is only read here: nothing is reserved or moved, so kit_order_set_process searches
        // and checks again when it consumes. Stock already at the station is left out, since its
        // transfer would lead nowhere. The columns are used by position below, so their order must
        // not change without the task insert.
        const ResultTable held = ctx.query(
            "SELECT item, qty - qty_reserved, uom, pallet, location, grade, lot_no, batch_no, expiry_date FROM stock"
            " WHERE client = ?1 AND item = ?2 AND warehouse = ?3 AND location <> ?4 AND stock_status = 'AVAILABLE'"
            " AND qty > qty_reserved ORDER BY stock_id",
            {client, part.value(0), warehouse, station});
        // A need of 20 against stock lines of 12 and 15 becomes two draws, 12 and 8, and later two
        // tasks.
        left = takeInTurn(held, left, [&draws](const QVariantList& h, double take) { draws.append({h, take}); });
        // The tolerance keeps the remainder of a fractional subtraction from being taken for a
        // shortage.
        if (left > 1e-9) {
            ctx.answerStatus(-1, QStringLiteral("Not enough %1 in warehouse %2: %3 more needed.")
                                     .arg(part.value(0).toString(), warehouse)
                                     .arg(left),
                             QString(), status);
            return;
        }
    }
    const QString worksOrder = nextSeriesNumber(ctx, QStringLiteral("WORKS ORDER"), QStringLiteral("WO"), 8,
                                                QStringLiteral("Works orders"),
                                                "SELECT 1 FROM wo_stock_movement WHERE wo_no = ?1", user);
    // The works order names the set and the number of sets, while its tasks name the components.
    // The statuses UNASSIGNED here and OPEN on the tasks are what kit_order_process_undo looks for
    // to decide that no work has started, so they must be changed together.
    ctx.insert(QStringLiteral("wo_stock_movement"),
               {{"wo_no", worksOrder}, {"client", client}, {"warehouse", warehouse}, {"task_type", "T"},
                {"task_desc", "Transfer"}, {"item_no", row.value(QStringLiteral("setcode"))},
                {"qty", row.value(QStringLiteral("set_qty"))}, {"to_location", station}, {"status", "UNASSIGNED"},
                {"operator", ""}, {"order_no", order}, {"created_at", ctx.now()}});
    int taskNo = 0;
    // The pallet is the same on both sides, so the components keep their pallet and only the
    // location changes. Task numbers run on through all components.
    for (const Draw& d : draws)
        ctx.insert(QStringLiteral("wo_task"),
                   {{"wo_no", worksOrder}, {"task_no", ++taskNo}, {"activity", 1}, {"client", client},
                    {"item_no", d.line.value(0)}, {"loose_uom", d.line.value(2)}, {"loose_qty", d.qty},
                    {"pallet_from", d.line.value(3)}, {"pallet_to", d.line.value(3)}, {"warehouse_from", warehouse},
                    {"location_from", d.line.value(4)}, {"warehouse_to", warehouse}, {"location_to", station},
                    {"grade", d.line.value(5)}, {"lot_no", d.line.value(6)}, {"batch_no", d.line.value(7)},
                    {"expiry_date", d.line.value(8)}, {"status", "OPEN"}});
    // The works order number is stored so that the undo and the posting of kits can find the
    // transfer. The station replaces the one saved with the header, and posting looks there first
    // for components.
    ctx.exec("UPDATE kit_order SET status = ?3, wo_no = ?4, pack_station = ?5, maker = ?6, last_update = ?7"
             " WHERE client = ?1 AND order_no = ?2",
             {client, order, kProcessed, worksOrder, station, user, ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Kit order %1 processed: works order %2 brings the components to %3.")
                            .arg(order, worksOrder, station),
                     QString(), {{QStringLiteral("Status"), kProcessed}});
}

// kit_order_process_undo (user, client, order): the transfer works order withdrawn while
// none of its tasks is done and no kit is posted; the order back in DATA ENTRY.
void kit_order_process_undo(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString order = key(args, 2);
    const QVariantMap row = lockedKitOrder(ctx, client, order);
    if (!kitOrderIn(ctx, row, order, kProcessed))
        return;
    const QString worksOrder = row.value(QStringLiteral("wo_no")).toString();
    // Either sign is enough: a task that has left OPEN, or a works order that has left UNASSIGNED
    // even though its tasks are still open.
    if (anyRow(ctx, "SELECT 1 FROM wo_task WHERE wo_no = ?1 AND status <> 'OPEN'", {worksOrder})
        || anyRow(ctx, "SELECT 1 FROM wo_stock_movement WHERE wo_no = ?1 AND status <> 'UNASSIGNED'", {worksOrder})) {
        ctx.answerStatus(-1, QStringLiteral("Works order %1 of kit order %2 has been started.").arg(worksOrder, order),
                         QStringLiteral("Its transfers can no longer be undone."));
        return;
    }
    // Posted sets have consumed components, so the order may no longer go back to a status in
    // which its components and quantity can be changed.
    if (anyRow(ctx, "SELECT 1 FROM kit_order_set WHERE client = ?1 AND order_no = ?2 AND status = 'POSTED'",
               {client, order})) {
        ctx.answerStatus(-1, QStringLiteral("Kit order %1 has completed kits posted.").arg(order));
        return;
    }
    // The tasks are removed before their works order. Both are deleted and not cancelled, so
    // processing the order again draws a new number.
    ctx.remove(QStringLiteral("wo_task"), {QStringLiteral("wo_no")}, {worksOrder});
    ctx.remove(QStringLiteral("wo_stock_movement"), {QStringLiteral("wo_no")}, {worksOrder});
    // Clearing wo_no matters as much as the status: otherwise the order would go on pointing to a
    // works order that no longer exists.
    ctx.exec("UPDATE kit_order SET status = ?3, wo_no = NULL, maker = ?4, last_update = ?5"
             " WHERE client = ?1 AND order_no = ?2",
             {client, order, kDataEntry, makerOf(ctx, args, 0), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Transfer requirement of kit order %1 undone.").arg(order));
}

// kit_order_set_get (client, order): the completed kits, by position: line, pallet (as
// shown, without the suffix), location, unit, quantity, grade, batch, lot, country,
// expiry, production, voucher reference and date, then the line's status.
void kit_order_set_get(Context& ctx, const Args& args)
{
    ResultTable lines = ctx.query(
        "SELECT line_no AS Line_No, pallet AS Pallet, location AS Location, uom AS UOM, qty AS Qty, grade AS Grade,"
        " batch_no AS Batch_No, lot_no AS Lot_No, country AS Country, expiry_date AS Expiry_Date,"
        " production_date AS Prod_Date, voucher_ref AS Voucher_Ref, voucher_date AS Voucher_Date, status AS Status"
        " FROM kit_order_set WHERE client = ?1 AND order_no = ?2 ORDER BY line_no",
        {key(args, 0), key(args, 1)},
        {{QStringLiteral("Expiry_Date"), ValueKind::Date},
         {QStringLiteral("Prod_Date"), ValueKind::Date},
         {QStringLiteral("Voucher_Date"), ValueKind::Date}});
    // The pallet is replaced by position, column 1 of the query above. Stock and the kit line keep
    // the full pallet; only what is shown changes.
    for (QVariantList& r : lines.rows)
        r[1] = shownPallet(r.value(1).toString());
    ctx.answer(lines);
}

// The completed-kit line named, locked; refuses (answers empty) one posted or missing.
QVariantMap openKitLine(Context& ctx, const QString& client, const QString& order, const QString& line)
{
    // As with kitOrderIn, an empty answer means that the refusal has already been sent and the
    // caller just returns.
    if (line.isEmpty()) {
        ctx.answerStatus(-1, kChooseKitLine);
        return {};
    }
    // The row is locked, so a line found open here cannot be posted by another call before this
    // one has changed or deleted it.
    const QVariantMap row = foundRow(ctx.query("SELECT line_no, pallet, location, qty, status FROM kit_order_set"
                                             " WHERE client = ?1 AND order_no = ?2 AND line_no = ?3"
                                                 + ctx.forUpdate(),
                                             {client, order, line.toInt()}));
    if (row.isEmpty())
        ctx.answerStatus(-1, QStringLiteral("Line %1 of kit order %2 does not exist.").arg(line, order));
    else if (row.value(QStringLiteral("status")).toString() == u"POSTED")
        ctx.answerStatus(-1, QStringLiteral("Line %1 of kit order %2 has been posted to stock.").arg(line, order));
    else
        return row;
    return {};
}

// kit_order_set_update (user, client, order, line, voucher ref, voucher date, pallet,
// location, unit, quantity, grade, expiry, production, batch, lot, country): a blank line
// adds one after the last.
void kit_order_set_update(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString order = key(args, 2);
    const QVariantMap row = lockedKitOrder(ctx, client, order);
    if (!kitOrderIn(ctx, row, order, kProcessed))
        return;
    const QVariant qty = numberOrNull(ctx, args, 9, QStringLiteral("The quantity"));
    const QString pallet = key(args, 6);
    const QString location = key(args, 7);
    QString refusal;
    // The location is tested against the warehouse of the order's header, as the call carries
    // none: the sets are put into stock in that warehouse.
    if (qty.isNull() || qty.toDouble() <= 0)
        refusal = QStringLiteral("The quantity of completed kits must be above 0.");
    else if (pallet.isEmpty())
        refusal = QStringLiteral("Please enter the pallet of the completed kits.");
    else if (!anyRow(ctx, "SELECT 1 FROM location WHERE warehouse = ?1 AND location = ?2",
                     {row.value(QStringLiteral("warehouse")), location}))
        refusal = QStringLiteral("Location %1 is no location of warehouse %2.")
                      .arg(location, row.value(QStringLiteral("warehouse")).toString());
    if (!refusal.isEmpty()) {
        ctx.answerStatus(-1, refusal);
        return;
    }
    int lineNo = 0;
    if (key(args, 3).isEmpty()) {
        // The order is locked at this point, so two new lines cannot get the same number. Nothing
        // compares the quantity with what the order still needs; that test is made on posting.
        lineNo = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM kit_order_set WHERE client = ?1 AND order_no = ?2",
                            {client, order})
                     .toInt();
    } else {
        // Called for its refusal alone: a line that is posted or missing ends the call here, and
        // an open one is overwritten below.
        if (openKitLine(ctx, client, order, key(args, 3)).isEmpty())
            return;
        lineNo = key(args, 3).toInt();
    }
    // Every save writes the status OPEN. That is correct only because a posted line cannot get
    // this far; otherwise its sets could be posted to stock a second time.
    ctx.upsert(QStringLiteral("kit_order_set"),
               {QStringLiteral("client"), QStringLiteral("order_no"), QStringLiteral("line_no")},
               {{QStringLiteral("client"), client}, {QStringLiteral("order_no"), order},
                {QStringLiteral("line_no"), lineNo},
                {QStringLiteral("voucher_ref"), keyOrNull(args, 4)},
                {QStringLiteral("voucher_date"), dateOrNull(ctx, args, 5, QStringLiteral("The voucher date"))},
                {QStringLiteral("pallet"), pallet}, {QStringLiteral("location"), location},
                {QStringLiteral("uom"), keyOrNull(args, 8)}, {QStringLiteral("qty"), qty},
                {QStringLiteral("grade"), keyOrNull(args, 10)},
                {QStringLiteral("expiry_date"), dateOrNull(ctx, args, 11, QStringLiteral("The expiry date"))},
                {QStringLiteral("production_date"), dateOrNull(ctx, args, 12, QStringLiteral("The production date"))},
                {QStringLiteral("batch_no"), keyOrNull(args, 13)}, {QStringLiteral("lot_no"), keyOrNull(args, 14)},
                {QStringLiteral("country"), keyOrNull(args, 15)}, {QStringLiteral("status"), QStringLiteral("OPEN")},
                {QStringLiteral("maker"), user}, {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Completed kits line %1 saved.").arg(lineNo));
}

// kit_order_set_delete (user, client, order, line): a line not yet posted.
void kit_order_set_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString order = key(args, 2);
    // Posted lines are refused because their sets are in stock, and the line is the order's record
    // of that posting.
    if (openKitLine(ctx, client, order, key(args, 3)).isEmpty())
        return;
    ctx.remove(QStringLiteral("kit_order_set"),
               {QStringLiteral("client"), QStringLiteral("order_no"), QStringLiteral("line_no")},
               {client, order, key(args, 3).toInt()});
    ctx.answerStatus(0, QStringLiteral("Completed kits line %1 deleted.").arg(key(args, 3)));
}

// kit_order_set_process (user, client, order, line): the line's sets put into stock on its
// pallet and location, their components taken from the warehouse (the kitting station
// first), each with its movement row; the order CLOSED once every set required is posted.
// Answers `Order_Status`.
void kit_order_set_process(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString order = key(args, 2);
    const QVariantMap header = lockedKitOrder(ctx, client, order);
    // Goes out with each refusal, so the caller learns the status the order still has; the final
    // answer carries the new one.
    const Columns status{{QStringLiteral("Order_Status"), header.value(QStringLiteral("status"))}};
    if (!kitOrderIn(ctx, header, order, kProcessed, status))
        return;
    if (key(args, 3).isEmpty()) {
        ctx.answerStatus(-1, kChooseKitLine, QString(), status);
        return;
    }
    // The sets are built from components the transfer has brought to the station: until
    // its works order is done they are not there to consume.
    const QString worksOrder = header.value(QStringLiteral("wo_no")).toString();
    // A works order that is not found gives an empty status and is refused like an unfinished one.
    // An order without a works order number skips the test.
    const QString transfer = ctx.scalar("SELECT status FROM wo_stock_movement WHERE wo_no = ?1", {worksOrder}).toString();
    if (!worksOrder.isEmpty() && transfer != kTransferDone) {
        ctx.answerStatus(-1, QStringLiteral("The components of kit order %1 are still on their way to %2.")
                                 .arg(order, header.value(QStringLiteral("pack_station")).toString()),
                         QStringLiteral("Works order %1 is %2: confirm its transfers first.").arg(worksOrder, transfer),
                         status);
        return;
    }
    // Read here and not through openKitLine, whose refusals do not carry Order_Status. All columns
    // are fetched, because the batch, lot, country and dates go on to the stock line.
    const QVariantMap line = foundRow(ctx.query("SELECT * FROM kit_order_set WHERE client = ?1 AND order_no = ?2"
                                              " AND line_no = ?3" + ctx.forUpdate(),
                                              {client, order, static_cast<int>(args.number(3))}));
    if (line.isEmpty() || line.value(QStringLiteral("status")).toString() == u"POSTED") {
        ctx.answerStatus(-1, line.isEmpty() ? QStringLiteral("Line %1 of kit order %2 does not exist.").arg(key(args, 3), order)
                                            : QStringLiteral("Line %1 of kit order %2 is posted already.").arg(key(args, 3), order),
                         QString(), status);
        return;
    }
    const double sets = line.value(QStringLiteral("qty")).toDouble();
    const double completed = header.value(QStringLiteral("qty_completed")).toDouble();
    const double required = header.value(QStringLiteral("set_qty")).toDouble();
    // The line is posted whole or not at all. With 10 required and 6 completed, a line of 4
    // passes, while one of 5 is refused with the message that 4 more are required.
    if (completed + sets > required) {
        ctx.answerStatus(-1, QStringLiteral("Only %1 more sets are required on kit order %2.").arg(required - completed).arg(order),
                         QString(), status);
        return;
    }
    const QString warehouse = header.value(QStringLiteral("warehouse")).toString();
    const QString station = header.value(QStringLiteral("pack_station")).toString();
    const ResultTable parts = ctx.query("SELECT item_no, qty_per_set FROM kit_order_line WHERE client = ?1 AND order_no = ?2"
                                        " ORDER BY line_no",
                                        {client, order});
    // Every component's lines read (locked) and checked before anything moves.
    QList<QPair<qint64, double>> takes;
    for (const QVariantList& part : parts.rows) {
        // The need follows from the quantity per set and the sets on this line, not from the order
        // line's total: 4 sets at 3 each take 12, whatever the whole order requires.
        double left = sets * part.value(1).toDouble();
        // Lines at the station come first, then the rest of the warehouse by stock_id, so
        // components that were not moved can still fill a gap. Reserved quantities are left out,
        // and the lock keeps the rows as checked until they are taken.
        const ResultTable held = ctx.query(
            "SELECT stock_id, qty - qty_reserved FROM stock WHERE client = ?1 AND item = ?2 AND warehouse = ?3"
            " AND stock_status = 'AVAILABLE' AND qty > qty_reserved"
            " ORDER BY CASE WHEN location = ?4 THEN 0 ELSE 1 END, stock_id" + ctx.forUpdate(),
            {client, part.value(0), warehouse, station});
        left = takeInTurn(held, left,
                          [&takes](const QVariantList& h, double take) { takes.append({h.value(0).toLongLong(), take}); });
        if (left > 1e-9) {
            ctx.answerStatus(-1, QStringLiteral("Not enough %1 in warehouse %2 for %3 sets: %4 more needed.")
                                     .arg(part.value(0).toString(), warehouse)
                                     .arg(sets)
                                     .arg(left),
                             QString(), status);
            return;
        }
    }
    const Movement movement{QStringLiteral("KITTING"), QStringLiteral("SET"), order, user, QString(), QString()};
    int seq = 0;
    // The line is read afresh from its id, since takes holds only id and quantity. It is used
    // without a test for absence, relying on the locked read above that supplied the id.
    for (const auto& [id, take] : takes) {
        stockOut(ctx, movement, ++seq, *readLine(ctx, id), take);
    }
    StockLine set;
    set.client = client;
    set.item = header.value(QStringLiteral("setcode")).toString();
    set.warehouse = warehouse;
    set.location = line.value(QStringLiteral("location")).toString();
    set.pallet = line.value(QStringLiteral("pallet")).toString();
    const QVariant grade = line.value(QStringLiteral("grade"));
    // A grade on the kit line wins over that of the order; the owner always comes from the order.
    // With received_at set to now, these sets head the list when dekit_insitu_process looks for
    // the newest ones.
    set.values = {{QStringLiteral("grade"), grade.toString().isEmpty() ? header.value(QStringLiteral("grade")) : grade},
                  {QStringLiteral("uom"), line.value(QStringLiteral("uom"))},
                  {QStringLiteral("owner"), header.value(QStringLiteral("owner"))},
                  {QStringLiteral("stock_status"), QStringLiteral("AVAILABLE")},
                  {QStringLiteral("received_at"), ctx.now()},
                  {QStringLiteral("ref_no"), order}};
    // Passed on as entered with the completed kits. Nothing is derived from the components, so a
    // blank expiry date on the line stays blank in stock.
    for (const char* column : {"batch_no", "lot_no", "country", "expiry_date", "production_date"})
        set.values.insert(QString::fromLatin1(column), line.value(QString::fromLatin1(column)));
    // The sets come in under the next number after the components taken out: three takes use 1 to
    // 3 and the sets get 4.
    set.id = stockIn(ctx, movement, ++seq, set, sets);
    // With 10 required and 6 completed, posting 4 leaves 0 and closes the order; posting 3 leaves
    // 1 and it stays PROCESSED for further lines. The tolerance absorbs rounding in fractional
    // quantities.
    const QString now = required - completed - sets <= 1e-9 ? QStringLiteral("CLOSED") : kProcessed;
    // Marking the line POSTED is what stops it from being posted again, changed or deleted.
    ctx.exec("UPDATE kit_order_set SET status = 'POSTED', maker = ?4, last_update = ?5"
             " WHERE client = ?1 AND order_no = ?2 AND line_no = ?3",
             {client, order, line.value(QStringLiteral("line_no")), user, ctx.now()});
    // The new total is written from the value read at the start, which holds because the header
    // has been locked since then.
    ctx.exec("UPDATE kit_order SET qty_completed = ?3, status = ?4, maker = ?5, last_update = ?6"
             " WHERE client = ?1 AND order_no = ?2",
             {client, order, completed + sets, now, user, ctx.now()});
    ctx.answerStatus(0, QStringLiteral("%1 sets of %2 posted to stock on pallet %3 at %4.")
                            .arg(sets)
                            .arg(set.item, shownPallet(set.pallet), set.location),
                     QString(), {{QStringLiteral("Order_Status"), now}});
}

// rpt_kit_order (client, order): the kit order document's rows, one per component, the
// header on each.
void rpt_kit_order(Context& ctx, const Args& args)
{
    // The product table is joined twice, once for the set's description and once for each
    // component's. The component lines are joined strictly, so an order without any prints no row,
    // while a missing client or product row only leaves its name empty.
    ctx.answerQuery(
        "SELECT o.order_no, o.client, c.client_name, o.status, o.setcode, sp.description AS set_description,"
        " o.set_qty, o.uom AS set_uom, o.qty_completed, o.req_date, o.warehouse, o.pack_station, o.remark,"
        " l.line_no, l.item_no, p.description, l.qty_per_set, l.qty, l.uom, l.grade, l.owner"
        " FROM kit_order o LEFT JOIN client c ON c.client = o.client"
        " LEFT JOIN product sp ON sp.client = o.client AND sp.item = o.setcode"
        " JOIN kit_order_line l ON l.client = o.client AND l.order_no = o.order_no"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE o.client = ?1 AND o.order_no = ?2 AND o.order_kind = 'KITTING' ORDER BY l.line_no",
        {key(args, 0), key(args, 1)}, {{QStringLiteral("req_date"), ValueKind::Date}});
}

// "KITTING": 1 client, 2 order as typed, 3 (the screen's status; not a filter), 5 "KITTING".
void popupKitting(Context& ctx, const Args& args)
{
    // Both order kinds share one table, so the kind has to be named here; without it the kit order
    // screen would offer de-kit orders that its procedures treat as unknown. Nothing typed lists
    // all of the client's orders, highest number first.
    ctx.answer(capped(ctx.query("SELECT order_no AS Kit_Order, setcode AS Setcode, set_qty AS Quantity,"
                                " req_date AS Kitting_By, status AS Status FROM kit_order WHERE client = ?1"
                                " AND order_kind = 'KITTING' AND (?2 IS NULL OR order_no LIKE ?2)"
                                " ORDER BY order_no DESC",
                                {key(args, 1), prefixPattern(args, 2)}, {{QStringLiteral("Kitting_By"), ValueKind::Date}})));
}

// "DEKIT": 1 client, 2 order as typed, 3 (the screen's status; not a filter), 4 "DEKIT".
void popupDekit(Context& ctx, const Args& args)
{
    // The counterpart for de-kit orders. It shows the order date where the kit order look-up shows
    // the date to kit by, a date dekit_insitu_process does not write.
    ctx.answer(capped(ctx.query("SELECT order_no AS Order_No, setcode AS Setcode, set_qty AS Sets,"
                                " order_date AS Order_Date, status AS Status FROM kit_order WHERE client = ?1"
                                " AND order_kind = 'DEKITTING' AND (?2 IS NULL OR order_no LIKE ?2)"
                                " ORDER BY order_no DESC",
                                {key(args, 1), prefixPattern(args, 2)})));
}

void demoKitting(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    // Kit orders: ACME assembles its televisions with their cables and fans at the kitting
    // station KIT-01 (zone K, work in progress); DEMO has no kitting set up. The demo holds
    // no cables: its stock figures stay as the other areas know them, and the kit order
    // tests place their own (tests/tasks/KitStock.h).
    addRowsIfMissing(ctx, QStringLiteral("zone"), {"warehouse", "zone"}, {"warehouse", "zone", "description", "zone_type"},
                     {{"WH01", "K", "Kitting", "WIP"}});
    addRowsIfMissing(ctx, QStringLiteral("location"), {"warehouse", "location"},
                     {"warehouse", "location", "zone", "aisle", "location_type", "status"},
                     {{"WH01", "KIT-01", "K", "K01", "STAGING", "AVAIL"}});
    addRowsIfMissing(ctx, QStringLiteral("kitting_setup"), {"client"}, {"client", "maker", "created_at"},
                     {{"ACME", "SYSTEM", now}});
    // An existing counter is left alone, so running this step again does not set the last number
    // back to 0 and hand out old order numbers once more.
    ctx.exec("INSERT INTO last_number_counter (seq_group, doc_type, prefix, last_number, ref_length, remark)"
             " VALUES ('DEFAULT', 'KIT ORDER', 'KO', 0, 10, 'Kit orders')"
             " ON CONFLICT (seq_group, doc_type, order_type) DO NOTHING");
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"SYSRPT - KIT_ORDER", "SYSTEM REPORTS", "STOCK", "KitOrder.rpt",
                       "A kit order: the set, where and by when, and its components.", "SYSTEM", "SYSTEM", now}});
    // These titles follow the column order of kitOrderParts, and those of KITORDERSET below follow
    // kit_order_set_get. Changing a query's columns means changing its titles too.
    addGridLayout(ctx, QStringLiteral("KITORDERPARTS"),
                  {{"Component", 12, "L"}, {"Description", 22, "L"}, {"Owner", 7, "L"}, {"UOM", 5, "C"},
                   {"Quantity", 8, "R"}, {"Per Set", 7, "R"}, {"Line", 4, "R"}, {"Grade", 5, "C"}});
    addGridLayout(ctx, QStringLiteral("KITORDERSET"),
                  {{"Line", 4, "R"}, {"Pallet", 10, "L"}, {"Location", 8, "L"}, {"UOM", 5, "C"}, {"Quantity", 8, "R"},
                   {"Grade", 6, "C"}, {"Batch No", 8, "L"}, {"Lot No", 7, "L"}, {"Country", 7, "L"},
                   {"Expiry", 12, "C"}, {"Prod Date", 12, "C"}, {"Voucher Ref", 10, "L"}, {"Voucher Date", 11, "C"},
                   {"Status", 7, "C"}});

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
    // Reads ask for a signed-on user and writes name an actor. The argument is counted from 1 in
    // actor but from 0 in the procedures: dekit_insitu_process reads its user at index 5 and is
    // registered with 6. An argument inserted before the user must be followed in both places.
    registerProcedure(QStringLiteral("get_kit_detail"), get_kit_detail, Access::Read, signedOn());
    registerProcedure(QStringLiteral("dekit_insitu_process"), dekit_insitu_process, Access::Write, actor(6));
    registerPopupHelpKind(QStringLiteral("DEKIT"), popupDekit);
    registerProcedure(QStringLiteral("kitting_code_check"), kitting_code_check, Access::Read, signedOn());
    registerProcedure(QStringLiteral("initialse_kitting_module"), initialse_kitting_module, Access::Write, actor(2));
    registerProcedure(QStringLiteral("get_kit_order"), get_kit_order, Access::Read, signedOn());
    registerProcedure(QStringLiteral("update_kit_order"), update_kit_order, Access::Write, actor(1));
    registerProcedure(QStringLiteral("generate_kit_detail"), generate_kit_detail, Access::Write, actor(3));
    registerProcedure(QStringLiteral("update_kit_detail"), update_kit_detail, Access::Write, actor(9));
    registerProcedure(QStringLiteral("delete_kit_detail"), delete_kit_detail, Access::Write, actor(5));
    registerProcedure(QStringLiteral("kit_order_delete"), kit_order_delete, Access::Write, actor(1));
    registerProcedure(QStringLiteral("kit_order_process"), kit_order_process, Access::Write, actor(1));
    registerProcedure(QStringLiteral("kit_order_process_undo"), kit_order_process_undo, Access::Write, actor(1));
    registerProcedure(QStringLiteral("kit_order_set_get"), kit_order_set_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("kit_order_set_update"), kit_order_set_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("kit_order_set_delete"), kit_order_set_delete, Access::Write, actor(1));
    registerProcedure(QStringLiteral("kit_order_set_process"), kit_order_set_process, Access::Write, actor(1));
    registerPopupHelpKind(QStringLiteral("KITTING"), popupKitting);
    registerProcedure(QStringLiteral("rpt_kit_order"), rpt_kit_order, Access::Read, signedOn());
    registerInitStep(QStringLiteral("kitting"), demoKitting);
}

} // namespace server::procedures
