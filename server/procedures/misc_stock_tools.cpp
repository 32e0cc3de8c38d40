// Procedures of the miscellaneous tools screen's stock, walk-order and product tools:
// booked quantities recomputed from the open bookings, an opening balance per item, a
// customer's ownership removed, a warehouse's walk order renumbered, a temporary product
// code swapped for its actual one, a client's products activated or deactivated and a
// product group repriced. Each reads the rows it changes locked before it writes; what
// changes stock leaves a stock_movement row.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/StockLines.h"

#include <QHash>
#include <QLocale>
#include <optional>
#include <algorithm>
#include <cmath>

namespace server::procedures {

namespace {

// Carries out a warehouse's correction and maintenance tools as server procedures, each a function
// that reads positional arguments and answers through the Context. The writing procedures follow
// one path: arguments are checked and refusals given before the first write, the rows concerned
// are read with ctx.forUpdate(), the changes are made, logCorrection adds an application_log row
// and a status is answered. Stock that changes place, pallet or owner goes through
// stocklines::readLine and moveStock, while changes of booking or unit update the stock row
// directly and add history through recordLineCorrection. The functions share no state between
// calls; registerMiscStockTools binds them to the names they are called by.
void logCorrection(Context& ctx, const QString& what, const QString& subject, const QString& detail)
{
    // The login comes from the context, not from the maker that the procedures resolve from their
    // arguments; the maker goes into movement and maker columns instead. The second text carries
    // what a reader needs to size the correction, such as a line count or an old and new value.
    ctx.insert(QStringLiteral("application_log"), {{QStringLiteral("log_kind"), QStringLiteral("CORRECTION")},
                                                   {QStringLiteral("log_number"), 0},
                                                   {QStringLiteral("log_text1"), what + QStringLiteral(" ") + subject},
                                                   {QStringLiteral("log_text2"), detail},
                                                   {QStringLiteral("login"), ctx.actingUser()},
                                                   {QStringLiteral("log_time"), ctx.now()}});
}

// A blank client would reach every client's rows: refused before anything is read.
bool clientGiven(Context& ctx, const QString& client)
{
    if (!client.isEmpty())
        return true;
    // The refusal is answered here, so a caller that gets false returns at once and answers
    // nothing more. Procedures whose callers read no status row cannot use this check;
    // product_master_status_update raises an error instead.
    ctx.answerStatus(-1, QStringLiteral("Please specify Client."));
    return false;
}

// One history row of a correction that changed a stock line without moving it.
void recordLineCorrection(Context& ctx, const QString& type, int seq, const QVariantList& line, double before,
                          double moved, double after, const QString& changes, const QString& maker)
{
    // line: stock_id, client, item, warehouse, location, pallet, uom, grade, lot_no
    ctx.insert(QStringLiteral("stock_movement"),
               {{"moved_at", ctx.now()}, {"seq", seq}, {"movement_type", type}, {"mode", "CORRECTION"},
                {"reference", type}, {"client", line.value(1)}, {"item", line.value(2)}, {"stock_id", line.value(0)},
                {"from_warehouse", line.value(3)}, {"from_location", line.value(4)}, {"from_pallet", line.value(5)},
                {"to_warehouse", line.value(3)}, {"to_location", line.value(4)}, {"to_pallet", line.value(5)},
                {"to_stock_id", line.value(0)}, {"qty_before", before}, {"qty_moved", moved}, {"qty_after", after},
                {"uom", line.value(6)}, {"grade", line.value(7)}, {"lot_no", line.value(8)}, {"changes", changes},
                {"maker", maker}});
}

// ---- stock corrections --------------------------------------------------------------

// synchronise_pallet_location_booked_qty (user): every stock line's booked quantity
// recomputed from the open tasks that hold it (a task books its item at its source
// place; what it books is spread over the place's lines in their order, no line beyond
// what it holds). Lines no open task holds are booked nothing.
void synchronise_pallet_location_booked_qty(Context& ctx, const Args& args)
{
    // The index is the zero-based place of the user in this procedure's own argument list, which
    // differs from one procedure to the next. It has to agree with the actor number given at
    // registration.
    const QString maker = makerOf(ctx, args, 0);
    // Every stock line of every client is read and locked, since a line without any open task must
    // be reset too. The order by stock_id decides which line of a place is booked first, so the
    // same data gives the same spread on each run.
    const platform::ResultTable lines = ctx.query(
        "SELECT stock_id, client, item, warehouse, location, pallet, uom, grade, lot_no, qty, qty_reserved"
        " FROM stock ORDER BY stock_id" + ctx.forUpdate());
    // One sum per place an open task takes from. Tasks without a source warehouse hold no stock
    // line and are left out, so their quantity books nothing.
    const platform::ResultTable booked = ctx.query(
        "SELECT client, item_no, warehouse_from, location_from, pallet_from, SUM(loose_qty) FROM wo_task"
        " WHERE status = 'OPEN' AND warehouse_from IS NOT NULL GROUP BY client, item_no, warehouse_from,"
        " location_from, pallet_from");
    // Builds one text key from the five columns that name a place. The separator keeps
    // neighbouring parts apart, so "A" with "BC" does not equal "AB" with "C". Upper case makes
    // codes match whatever their case, and a null part gives the same key as an empty one, so a
    // task and a stock line without a pallet still meet.
    const auto placeKey = [](const QVariant& c, const QVariant& i, const QVariant& w, const QVariant& l,
                             const QVariant& p) {
        return QStringList{c.toString(), i.toString(), w.toString(), l.toString(), p.toString()}.join(u'\x1f').toUpper();
    };
    QHash<QString, double> open;
    // Adds rather than assigns, because two groups the database keeps apart, such as a null and an
    // empty pallet, can fold into the same key here.
    for (const QVariantList& b : booked.rows)
        open[placeKey(b.value(0), b.value(1), b.value(2), b.value(3), b.value(4))] += b.value(5).toDouble();
    int changed = 0;
    for (const QVariantList& line : lines.rows) {
        const QString place = placeKey(line.value(1), line.value(2), line.value(3), line.value(4), line.value(5));
        const double qty = line.value(9).toDouble();
        const double was = line.value(10).toDouble();
        // A reference into the hash, so what this line takes is gone for the next line of the same
        // place. A place without open tasks is inserted with 0, which is what clears a leftover
        // booking on its lines.
        double& left = open[place];
        // A line is booked no more than it holds and not below 0. With 12 open on a place whose
        // lines hold 5 and 10, the first gets min(12, 5) = 5 and leaves 7, the second gets min(7,
        // 10) = 7 and leaves 0. With 20 open they get 5 and 10, and the remaining 5 is booked
        // nowhere.
        const double now = std::max(0.0, std::min(left, qty));
        left -= now;
        // The figures are doubles from sums and differences, so equality is tested with a
        // tolerance. Lines already right get neither an update nor a movement row, and running the
        // procedure twice in a row corrects nothing the second time.
        if (std::abs(now - was) < 1e-9)
            continue;
        ctx.exec("UPDATE stock SET qty_reserved = ?2 WHERE stock_id = ?1", {line.value(0), now});
        // Quantity before and after are the same and the moved quantity is 0, since only the
        // booking changed; the old and new booking stand in the changes text. The counter serves
        // both as the row's sequence number and as the number of lines reported.
        recordLineCorrection(ctx, QStringLiteral("BOOKED QTY CORRECTION"), ++changed, line, qty, 0, qty,
                             QStringLiteral("booked %1 -> %2").arg(was).arg(now), maker);
    }
    logCorrection(ctx, QStringLiteral("Booked quantities recomputed"), QString(),
                  QStringLiteral("%1 stock line(s)").arg(changed));
    ctx.answerStatus(0, QStringLiteral("Booked quantities synchronised: %1 stock line(s) corrected.").arg(changed));
}

// open_balance_check (client, user, flag): an opening-balance movement per item and
// warehouse of the client that has stock and none yet, bringing into the ledger what the
// item holds there and its rows do not explain yet.
void open_balance_check(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    if (!clientGiven(ctx, client))
        return;
    const QString maker = makerOf(ctx, args, 1);
    // The client's lines stay put while their balance is written.
    ctx.query("SELECT stock_id FROM stock WHERE client = ?1" + ctx.forUpdate(), {client});
    // The returned number is both logged and shown as the count of items. When the client has
    // nothing to bring in, the answer is still status 0, with 0 items.
    const int seq = stocklines::openingBalance(
        ctx, client,
        {QStringLiteral("OPENING BALANCE"), QStringLiteral("CORRECTION"), QStringLiteral("OPENING BALANCE"), maker, {}, {}},
        true);
    logCorrection(ctx, QStringLiteral("Opening balance of client"), client, QStringLiteral("%1 item(s)").arg(seq));
    ctx.answerStatus(0, QStringLiteral("Opening balance of client %1 updated: %2 item(s).").arg(client).arg(seq));
}

// delete_stock_ownership (client, customer, user): the customer no longer owns the
// client's stock: the owner leaves the stock lines, and the items with stock no longer
// list him as an owner.
void delete_stock_ownership(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    if (!clientGiven(ctx, client))
        return;
    if (customer.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify stock owner/customer."));
        return;
    }
    const QString maker = makerOf(ctx, args, 2);
    // Only lines owned by this customer are taken, and they are locked before any changes. The ids
    // drive the loop below; the full line, with its owner, is read again by readLine.
    const platform::ResultTable lines = ctx.query(
        "SELECT stock_id, client, item, warehouse, location, pallet, uom, grade, lot_no, qty FROM stock"
        " WHERE client = ?1 AND owner = ?2 ORDER BY stock_id" + ctx.forUpdate(),
        {client, customer});
    // Status 1 tells "nothing to do" apart from a refusal with -1. The return comes before the
    // product_owner rows are touched, so they stay as they are when the customer owns no line.
    if (lines.rows.isEmpty()) {
        ctx.answerStatus(1, QStringLiteral("Customer %1 owns no stock of client %2.").arg(customer, client));
        return;
    }
    int seq = 0;
    const stocklines::Movement m{QStringLiteral("OWNER REMOVAL"), QStringLiteral("CORRECTION"),
                                 QStringLiteral("OWNER REMOVAL"), maker, QString(), QString()};
    for (const QVariantList& row : lines.rows) {
        // The query row lacks the further columns of the line, so the whole line is read by its
        // id. The result is dereferenced without a test: it counts on the row still being there,
        // which is what the lock taken by the query above is for.
        const std::optional<stocklines::StockLine> line = stocklines::readLine(ctx, row.value(0).toLongLong());
        stocklines::StockLine to = *line;
        // The target is a copy of the line that differs in the owner alone, set to null. Passing
        // the full quantity with the same place makes moveStock record a change of the line's
        // attributes and not a change of place.
        to.values.insert(QStringLiteral("owner"), QVariant());
        stocklines::moveStock(ctx, m, ++seq, *line, to, line->qty, QStringLiteral("owner %1 -> ").arg(customer));
    }
    // The subquery looks at any stock of the client, not just the lines changed above, so it does
    // not matter that their owner is already gone. Items without stock keep the customer in their
    // owner list.
    ctx.exec("DELETE FROM product_owner WHERE client = ?1 AND customer = ?2 AND item IN (SELECT DISTINCT item"
             " FROM stock WHERE client = ?1)",
             {client, customer});
    logCorrection(ctx, QStringLiteral("Stock ownership removed of customer"), customer,
                  QStringLiteral("%1 stock line(s)").arg(seq));
    ctx.answerStatus(0, QStringLiteral("Stock ownership of %1 removed from %2 stock line(s).").arg(customer).arg(seq));
}

// ---- pallet corrections ------------------------------------------------------------------


// client_pallet_available_get (client, warehouse, pallet as shown): the client's pallets
// in stock (in the warehouse when one is given) whose number begins so, as shown.
void client_pallet_available_get(Context& ctx, const Args& args)
{
    const QString typed = key(args, 2);
    // Without a client or any typed text the answer is an empty table that still has its column,
    // so the caller gets the same shape as for a search without a match.
    if (key(args, 0).isEmpty() || typed.isEmpty()) {
        ctx.answer({{QStringLiteral("Pallet")}, {}});
        return;
    }
    // A null second value switches the warehouse condition off. Percent signs are taken out of the
    // typed text before one is put at its end, so the search stays a search by beginning: "12%4"
    // looks for "124%". At most 500 pallets are returned.
    platform::ResultTable rows =
        ctx.query("SELECT DISTINCT pallet AS Pallet FROM stock WHERE client = ?1 AND (?2 IS NULL OR warehouse = ?2)"
                  " AND pallet LIKE ?3 ORDER BY pallet LIMIT 500",
                  {key(args, 0), keyOrNull(args, 1), QString(typed).replace(u'%', QString()) + u'%'});
    // The stored number is turned into its shown form only after the query, because the comparison
    // and the order both work on the stored form.
    for (QVariantList& row : rows.rows)
        row[0] = shownPallet(row.value(0).toString());
    ctx.answer(rows);
}

// get_client_plt_location (client, pallet as stored): the locations the pallet's stock
// lines stand in, the one most of its lines stand in first.
void get_client_plt_location(Context& ctx, const Args& args)
{
    // Grouping includes the warehouse, so the same location code in two warehouses gives two rows.
    // With 3 lines in one location and 1 in another, the first row is the one with 3; equal counts
    // follow the location code. Lines without a location are not listed.
    ctx.answer(ctx.query("SELECT location AS Location, warehouse AS Warehouse, count(*) AS lines FROM stock"
                         " WHERE client = ?1 AND pallet = ?2 AND location IS NOT NULL"
                         " GROUP BY location, warehouse ORDER BY count(*) DESC, location",
                         {key(args, 0), key(args, 1)}));
}


// synchronise_pallet_location (client, pallet as stored, location, user): a pallet whose
// lines are recorded in several locations is put whole into the one chosen, which must
// be one of them. Status 1 when it stands there whole already.
void synchronise_pallet_location(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString pallet = key(args, 1);
    const QString location = key(args, 2);
    if (!clientGiven(ctx, client))
        return;
    // A stored number is longer than kPalletSuffix, so a value of that length or less is treated
    // as no pallet given.
    if (pallet.size() <= kPalletSuffix.size() || location.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the pallet and the location to keep."));
        return;
    }
    // All lines of the client's pallet are locked, including those already in the right place,
    // because the check below and the moves must see the same picture.
    const platform::ResultTable lines = ctx.query(
        "SELECT stock_id, client, item, warehouse, location, pallet, uom, grade, lot_no, qty FROM stock"
        " WHERE client = ?1 AND pallet = ?2 ORDER BY stock_id" + ctx.forUpdate(),
        {client, pallet});
    if (lines.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("ERROR! No Such Pallet %1.").arg(shownPallet(pallet)));
        return;
    }
    // The warehouse is not an argument; it is taken from the pallet's own lines that stand in the
    // chosen location. If that location code occurs in two warehouses, the line with the highest
    // stock_id decides, as later matches overwrite earlier ones. Staying empty means that no line
    // stands there, which is refused.
    QString warehouse;
    for (const QVariantList& line : lines.rows)
        if (line.value(4).toString().compare(location, Qt::CaseInsensitive) == 0)
            warehouse = line.value(3).toString();
    if (warehouse.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Pallet %1 has no stock in location %2.").arg(shownPallet(pallet), location));
        return;
    }
    const QString maker = makerOf(ctx, args, 3);
    const stocklines::Movement m{QStringLiteral("PALLET LOCATION CORRECTION"), QStringLiteral("CORRECTION"),
                                 shownPallet(pallet), maker, QString(), QString()};
    int moved = 0;
    for (const QVariantList& row : lines.rows) {
        // A line is left alone only when both codes match. One standing in a location of the same
        // code in another warehouse is moved as well, which is why the location alone is not
        // enough.
        if (row.value(4).toString().compare(location, Qt::CaseInsensitive) == 0
            && row.value(3).toString().compare(warehouse, Qt::CaseInsensitive) == 0)
            continue;
        const std::optional<stocklines::StockLine> line = stocklines::readLine(ctx, row.value(0).toLongLong());
        stocklines::StockLine to = *line;
        to.warehouse = warehouse;
        to.location = location;
        // The line's whole quantity goes, so nothing of it stays behind. The counter is raised
        // before the call, numbering the movements from 1, and is 0 afterwards only if no line had
        // to move.
        stocklines::moveStock(ctx, m, ++moved, *line, to, line->qty);
    }
    // Nothing was written at this point, so no log row is added and the status is 1, not 0.
    if (moved == 0) {
        ctx.answerStatus(1, QStringLiteral("Pallet %1 stands whole in %2: nothing to correct.")
                                .arg(shownPallet(pallet), location));
        return;
    }
    logCorrection(ctx, QStringLiteral("Pallet location corrected"), shownPallet(pallet),
                  QStringLiteral("%1 line(s) to %2").arg(moved).arg(location));
    ctx.answerStatus(0, QStringLiteral("Pallet %1: %2 stock line(s) corrected to location %3.")
                            .arg(shownPallet(pallet))
                            .arg(moved)
                            .arg(location));
}

// location_pallet_merge (user, client, warehouse, location, pallet as shown): the
// client's stock in the location goes onto the one pallet, which must stand nowhere else.
void location_pallet_merge(Context& ctx, const Args& args)
{
    const QString maker = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString warehouse = key(args, 2);
    const QString location = key(args, 3);
    const QString shown = key(args, 4);
    if (!clientGiven(ctx, client))
        return;
    if (warehouse.isEmpty() || location.isEmpty() || shown.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the warehouse, the location and the pallet to merge to."));
        return;
    }
    // The user types the number as it is shown, while the stock table holds the stored form.
    // Queries and comparisons below use the stored form; messages and the movement's reference use
    // the shown one.
    const QString pallet = storedPallet(shown);
    // There is no condition on the client: another client's stock on this pallet in some other
    // place refuses the merge too. Otherwise the pallet would stand in two places once the lines
    // were put on it.
    const platform::ResultTable elsewhere = ctx.query(
        "SELECT warehouse, location FROM stock WHERE pallet = ?1 AND NOT (warehouse = ?2 AND location = ?3)"
        + ctx.forUpdate(),
        {pallet, warehouse, location});
    // Only the first other place is named in the refusal, although there may be more.
    if (!elsewhere.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Pallet %1 stands in %2 %3: it cannot take the stock of %4.")
                                 .arg(shown, elsewhere.rows.first().value(0).toString(),
                                      elsewhere.rows.first().value(1).toString(), location));
        return;
    }
    // Takes the client's lines in the location only; stock of other clients in the same location
    // stays on its own pallets.
    const platform::ResultTable lines = ctx.query(
        "SELECT stock_id, client, item, warehouse, location, pallet, uom, grade, lot_no, qty FROM stock"
        " WHERE client = ?1 AND warehouse = ?2 AND location = ?3 ORDER BY stock_id" + ctx.forUpdate(),
        {client, warehouse, location});
    if (lines.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Location %1 holds no stock of client %2.").arg(location, client));
        return;
    }
    int moved = 0;
    const stocklines::Movement m{QStringLiteral("LOCATION PALLET MERGE"), QStringLiteral("CORRECTION"), shown, maker,
                                 QString(), QString()};
    for (const QVariantList& row : lines.rows) {
        // Lines already on the target pallet need no movement. If that goes for all of them, the
        // procedure still answers status 0 and reports 0 lines.
        if (row.value(5).toString().compare(pallet, Qt::CaseInsensitive) == 0)
            continue;
        const std::optional<stocklines::StockLine> line = stocklines::readLine(ctx, row.value(0).toLongLong());
        stocklines::StockLine to = *line;
        // Only the pallet changes, since warehouse and location are the same by the query's own
        // condition.
        to.pallet = pallet;
        stocklines::moveStock(ctx, m, ++moved, *line, to, line->qty);
    }
    logCorrection(ctx, QStringLiteral("Location stock merged onto pallet"), shown,
                  QStringLiteral("%1 line(s) of %2").arg(moved).arg(location));
    ctx.answerStatus(0, QStringLiteral("%1 stock line(s) of location %2 merged onto pallet %3.")
                            .arg(moved)
                            .arg(location, shown));
}

// Look-up kind "CLT_LOCATION" (1 warehouse, 2 location pattern, 3 client): the
// locations of the warehouse holding the client's stock.
void popupClientLocation(Context& ctx, const Args& args)
{
    // The look-up's own parameters are read from index 1 on. An empty pattern or a lone percent
    // sign is passed as null, which drops the pattern condition in the query; any other text is
    // used as a LIKE pattern just as it was typed.
    const QString pattern = key(args, 2);
    ctx.answer(capped(ctx.query(
        "SELECT location AS Location, count(DISTINCT pallet) AS Pallets, sum(qty) AS Qty FROM stock"
        " WHERE warehouse = ?1 AND client = ?2 AND location IS NOT NULL AND (?3 IS NULL OR location LIKE ?3)"
        " GROUP BY location ORDER BY location",
        {key(args, 1), key(args, 3), pattern.isEmpty() || pattern == u"%" ? QVariant() : QVariant(pattern)})));
}

// ---- warehouse copy and transfer ------------------------------------------------------------

bool warehouseExists(Context& ctx, const QString& warehouse)
{
    return !ctx.query("SELECT warehouse FROM warehouse WHERE warehouse = ?1", {warehouse}).rows.isEmpty();
}

// whse_location_matrix_duplicate (source, destination, user): the source warehouse's
// locations copied into the destination under the same codes; locations it has already
// are left as they are.
void whse_location_matrix_duplicate(Context& ctx, const Args& args)
{
    const QString source = key(args, 0);
    const QString destination = key(args, 1);
    // Compared without regard to case, so that "A1" and "a1" do not count as two warehouses.
    if (source.isEmpty() || destination.isEmpty() || source.compare(destination, Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Please specify two different warehouses."));
        return;
    }
    // Only the destination is looked up in the warehouse table. A source that does not exist has
    // no locations either and is refused by the count below.
    if (!warehouseExists(ctx, destination)) {
        ctx.answerStatus(-1, QStringLiteral("Warehouse %1 does not exist.").arg(destination));
        return;
    }
    const qint64 sourceCount =
        ctx.scalar("SELECT count(*) FROM location WHERE warehouse = ?1", {source}).toLongLong();
    if (sourceCount == 0) {
        ctx.answerStatus(-1, QStringLiteral("Warehouse %1 has no location to copy.").arg(source));
        return;
    }
    const QString maker = makerOf(ctx, args, 2);
    // Copies in one statement and skips codes the destination already has, so running it again
    // adds only what has come in since. Walk number, status and pick-face setting are copied along
    // with the sizes, so the new locations begin in the source's walk order until
    // walkorder_resequence is run. The maker and the time are those of this call.
    const qint64 added = ctx.exec(
        "INSERT INTO location (warehouse, location, zone, aisle, bay, level, slot, location_type, checksum, max_pallets,"
        " pick_face, status, phy_height, phy_width, phy_depth, height, width, depth, max_sku, walk_seq, created_by,"
        " created_at) SELECT ?2, s.location, s.zone, s.aisle, s.bay, s.level, s.slot, s.location_type, s.checksum,"
        " s.max_pallets, s.pick_face, s.status, s.phy_height, s.phy_width, s.phy_depth, s.height, s.width, s.depth,"
        " s.max_sku, s.walk_seq, ?3, ?4 FROM location s WHERE s.warehouse = ?1 AND NOT EXISTS (SELECT 1 FROM location d"
        " WHERE d.warehouse = ?2 AND d.location = s.location)",
        {source, destination, maker, ctx.now()});
    logCorrection(ctx, QStringLiteral("Location matrix copied to warehouse"), destination,
                  QStringLiteral("%1 of %2 location(s) of %3").arg(added).arg(sourceCount).arg(source));
    // The locations already there are derived, not counted: with 120 in the source and 100
    // inserted, the answer reports 20 there already.
    ctx.answerStatus(0, QStringLiteral("%1 location(s) of %2 copied to %3 (%4 there already).")
                            .arg(added)
                            .arg(source, destination)
                            .arg(sourceCount - added));
}

// pallet_relocation_by_client (client, source, destination, SINGLE/SAME, default
// location, user): the client's stock in the source warehouse moves to the destination,
// all into the default location (SINGLE) or each into the location of the same code
// (SAME), which the destination must have. Refused while any of it is booked.
void pallet_relocation_by_client(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString source = key(args, 1);
    const QString destination = key(args, 2);
    const QString option = key(args, 3).toUpper();
    const QString single = key(args, 4);
    if (!clientGiven(ctx, client))
        return;
    if (source.isEmpty() || destination.isEmpty() || source.compare(destination, Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Please specify two different warehouses."));
        return;
    }
    if (option != u"SINGLE" && option != u"SAME") {
        ctx.answerStatus(-1, QStringLiteral("Destination option %1 is not SINGLE or SAME.").arg(option));
        return;
    }
    // Looks in the destination warehouse only. It serves both options: once for the default
    // location with SINGLE, and for the lines' own location codes with SAME.
    const auto locationExists = [&](const QString& location) {
        return !ctx.query("SELECT location FROM location WHERE warehouse = ?1 AND location = ?2", {destination, location})
                    .rows.isEmpty();
    };
    // The default location matters only for SINGLE; with SAME the argument may be blank and is not
    // looked at.
    if (option == u"SINGLE" && (single.isEmpty() || !locationExists(single))) {
        ctx.answerStatus(-1, QStringLiteral("Default location %1 is no location of warehouse %2.").arg(single, destination));
        return;
    }
    // Reads the reserved quantity as well, at index 10, which the check below needs. The locked
    // set is the same one the moving loop goes through, so what was checked is what is moved.
    const platform::ResultTable lines = ctx.query(
        "SELECT stock_id, client, item, warehouse, location, pallet, uom, grade, lot_no, qty, qty_reserved FROM stock"
        " WHERE client = ?1 AND warehouse = ?2 ORDER BY stock_id" + ctx.forUpdate(),
        {client, source});
    if (lines.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Client %1 has no stock in warehouse %2.").arg(client, source));
        return;
    }
    // A first pass over all lines checks without writing. Only when every line has passed does the
    // second loop move anything, so a refusal leaves no client half transferred.
    QStringList missing;
    for (const QVariantList& line : lines.rows) {
        // One booked line refuses the whole transfer, since an open task would still look for its
        // stock in the old warehouse.
        if (line.value(10).toDouble() > 0) {
            ctx.answerStatus(-1, QStringLiteral("Stock of item %1 in %2 is booked: finish or release its tasks first.")
                                     .arg(line.value(2).toString(), line.value(4).toString()));
            return;
        }
        const QString location = line.value(4).toString();
        // The list is searched before the database, so a code already known to be missing is
        // neither looked up again nor listed twice. Codes that do exist are looked up for each
        // line.
        if (option == u"SAME" && !missing.contains(location) && !locationExists(location))
            missing << location;
    }
    if (!missing.isEmpty()) {
        // At most the first ten missing codes are named, which keeps the message readable when a
        // whole warehouse layout is absent. Copying the layout with whse_location_matrix_duplicate
        // beforehand fills such gaps.
        ctx.answerStatus(-1, QStringLiteral("Warehouse %1 lacks location(s) %2.").arg(destination, missing.mid(0, 10).join(u' ')));
        return;
    }
    const QString maker = makerOf(ctx, args, 5);
    int seq = 0;
    const stocklines::Movement m{QStringLiteral("WAREHOUSE TRANSFER"), QStringLiteral("CORRECTION"),
                                 source + QStringLiteral(" -> ") + destination, maker, QString(), QString()};
    for (const QVariantList& row : lines.rows) {
        const std::optional<stocklines::StockLine> line = stocklines::readLine(ctx, row.value(0).toLongLong());
        stocklines::StockLine to = *line;
        to.warehouse = destination;
        // The pallet is not changed: it travels along with its stock. With SINGLE all pallets end
        // up in the one location, with SAME each keeps its location code under the new warehouse.
        to.location = option == u"SINGLE" ? single : row.value(4).toString();
        stocklines::moveStock(ctx, m, ++seq, *line, to, line->qty);
    }
    logCorrection(ctx, QStringLiteral("Client stock transferred to warehouse"), destination,
                  QStringLiteral("%1 line(s) of %2 from %3, %4").arg(seq).arg(client, source, option));
    ctx.answerStatus(0, QStringLiteral("%1 stock line(s) of client %2 moved from %3 to %4.")
                            .arg(seq)
                            .arg(client, source, destination));
}

// ---- the walk order -------------------------------------------------------------------

// Location parts order as numbers do when they are numbers: shorter first, then by text.
bool partBefore(const QString& a, const QString& b)
{
    // Length decides first, so "9" comes before "10", which plain text order would turn round. It
    // also means that "010" comes after "99", as leading zeros count as length. An empty part is
    // the shortest and comes first. Parts equal but for case are neither before nor after each
    // other, which the sort relies on.
    if (a.size() != b.size())
        return a.size() < b.size();
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// One location while it is being ordered. The fields stand in the order of the columns selected by
// readLocations, which fills them by position; a part that is null in the table arrives as an
// empty text.
struct WalkLocation {
    QString location;
    QString aisle;
    QString bay;
    QString level;
    QString slot;
};

// walkorder_resequence (warehouse, priority, user[, aisle, direction]): the walk order
// (location.walk_seq, a seven-digit number) of the warehouse's locations by priority:
// AISLE walks aisle by aisle, BAY bay by bay across the aisles, LEVEL level by level. With
// an aisle only that aisle's locations are renumbered, in the places the whole order gives
// them, its bays descending for direction "D".
void walkorder_resequence(Context& ctx, const Args& args)
{
    const QString warehouse = key(args, 0);
    const QString priority = key(args, 1).toUpper();
    const QString aisle = key(args, 3);
    // A blank direction means ascending, so callers that renumber the whole warehouse can leave
    // out both of the last arguments.
    const QString direction = key(args, 4).isEmpty() ? QStringLiteral("A") : key(args, 4).toUpper();
    if (warehouse.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify Warehouse."));
        return;
    }
    if (priority != u"AISLE" && priority != u"BAY" && priority != u"LEVEL") {
        ctx.answerStatus(-1, QStringLiteral("Walk priority %1 is not AISLE, BAY or LEVEL.").arg(priority));
        return;
    }
    if (direction != u"A" && direction != u"D") {
        ctx.answerStatus(-1, QStringLiteral("Direction %1 is not A or D.").arg(direction));
        return;
    }
    const bool descending = direction == u"D";
    // With no aisle given this matches locations whose aisle is blank, so the loops that pick
    // locations test aisle.isEmpty() first.
    const auto inAisle = [&](const WalkLocation& l) { return aisle.compare(l.aisle, Qt::CaseInsensitive) == 0; };
    const auto differ = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) != 0; };
    // Within its aisle a descending aisle walks its bays (and slots) backwards.
    const auto bayOrder = [&](const WalkLocation& a, const WalkLocation& b, bool reverse) {
        if (differ(a.bay, b.bay))
            return reverse ? partBefore(b.bay, a.bay) : partBefore(a.bay, b.bay);
        return false;
    };
    // Ends on the location code, so two locations with the same parts still have a fixed order.
    // That last comparison is not turned round for a descending aisle, only the slots are.
    const auto slotOrder = [&](const WalkLocation& a, const WalkLocation& b, bool reverse) {
        if (differ(a.slot, b.slot))
            return reverse ? partBefore(b.slot, a.slot) : partBefore(a.slot, b.slot);
        return a.location.compare(b.location, Qt::CaseInsensitive) < 0;
    };
    // The comparison behind both sorts. AISLE compares aisle, bay, level, slot; BAY compares bay,
    // level, slot, aisle; LEVEL compares level, aisle, bay, slot. Each step returns as soon as the
    // parts differ, so a later part counts only among equals.
    const auto walkBefore = [&](const WalkLocation& a, const WalkLocation& b) {
        // Reversal applies only when both locations are in the chosen aisle. Against any other
        // aisle the order is the normal one, so the aisle keeps its stretch of the walk and only
        // its inside is turned round. Levels are not reversed, and the BAY branch does not use the
        // flag.
        const bool reverse = descending && inAisle(a) && inAisle(b);
        if (priority == u"AISLE") {
            if (differ(a.aisle, b.aisle))
                return partBefore(a.aisle, b.aisle);
            if (differ(a.bay, b.bay))
                return bayOrder(a, b, reverse);
            if (differ(a.level, b.level))
                return partBefore(a.level, b.level);
            return slotOrder(a, b, reverse);
        }
        if (priority == u"BAY") {
            if (differ(a.bay, b.bay))
                return partBefore(a.bay, b.bay);
            if (differ(a.level, b.level))
                return partBefore(a.level, b.level);
            if (differ(a.slot, b.slot))
                return partBefore(a.slot, b.slot);
            if (differ(a.aisle, b.aisle))
                return partBefore(a.aisle, b.aisle);
            return a.location.compare(b.location, Qt::CaseInsensitive) < 0;
        }
        if (differ(a.level, b.level))
            return partBefore(a.level, b.level);
        if (differ(a.aisle, b.aisle))
            return partBefore(a.aisle, b.aisle);
        if (differ(a.bay, b.bay))
            return bayOrder(a, b, reverse);
        return slotOrder(a, b, reverse);
    };
    // Reads and locks the locations to be renumbered. The filter is added to the text of the
    // statement, and its placeholders must follow on from the warehouse, which is always the first
    // bind.
    const auto readLocations = [&](const QByteArray& filter, const QVariantList& binds) {
        const platform::ResultTable rows = ctx.query(
            "SELECT location, COALESCE(aisle, ''), COALESCE(bay, ''), COALESCE(level, ''), COALESCE(slot, '')"
            " FROM location WHERE warehouse = ?1" + filter + ctx.forUpdate(),
            binds);
        QList<WalkLocation> read;
        read.reserve(rows.rows.size());
        for (const QVariantList& r : rows.rows)
            read.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                         r.value(4).toString()});
        return read;
    };
    QList<QVariantList> updates;
    // Padded with zeros to seven digits, so sorting the numbers as text gives the same order as
    // sorting them by value: 42 becomes 0000042 and stands before 0000100.
    const auto position = [](qint64 n) { return QString::number(n).rightJustified(7, u'0'); };
    // BAY takes this branch even for a single aisle. Its order runs across the aisles bay by bay,
    // so a location's place depends on every other location and cannot be had from counts per
    // aisle and level.
    if (aisle.isEmpty() || priority == u"BAY") {
        // The whole warehouse in its order.
        QList<WalkLocation> all = readLocations(QByteArray(), {warehouse});
        if (all.isEmpty()) {
            ctx.answerStatus(-1, QStringLiteral("Warehouse %1 has no location.").arg(warehouse));
            return;
        }
        // Checked before the sort, so an unknown aisle is refused instead of answering success
        // with 0 locations.
        if (!aisle.isEmpty() && std::none_of(all.begin(), all.end(), inAisle)) {
            ctx.answerStatus(-1, QStringLiteral("Aisle %1 has no location in warehouse %2.").arg(aisle, warehouse));
            return;
        }
        std::stable_sort(all.begin(), all.end(), walkBefore);
        // The number is the place in the whole order, also when only one aisle is written. If the
        // aisle's locations are at indexes 3 and 7, they get 0000004 and 0000008, and the numbers
        // of the others are left as they are.
        for (int i = 0; i < all.size(); ++i)
            if (aisle.isEmpty() || inAisle(all[i]))
                updates.append({all[i].location, position(i + 1)});
    } else {
        // One aisle: its places follow from how many locations walk before it, counted by
        // level and aisle, so the rest of the warehouse is neither read nor locked.
        const platform::ResultTable groups =
            ctx.query("SELECT COALESCE(level, ''), COALESCE(aisle, ''), count(*) FROM location WHERE warehouse = ?1"
                      " GROUP BY COALESCE(level, ''), COALESCE(aisle, '')",
                      {warehouse});
        if (groups.rows.isEmpty()) {
            ctx.answerStatus(-1, QStringLiteral("Warehouse %1 has no location.").arg(warehouse));
            return;
        }
        // Only this aisle's rows are locked, matched without regard to case like the comparisons
        // in the code. The counts above are a plain read.
        QList<WalkLocation> own = readLocations(" AND upper(aisle) = upper(?2)", {warehouse, aisle});
        if (own.isEmpty()) {
            ctx.answerStatus(-1, QStringLiteral("Aisle %1 has no location in warehouse %2.").arg(aisle, warehouse));
            return;
        }
        std::stable_sort(own.begin(), own.end(), walkBefore);
        // Counts the locations that walk ahead of this aisle's stretch. For AISLE these are the
        // ones in earlier aisles, whatever their level: with 10 in aisle 1 and 12 in aisle 2,
        // aisle 3 starts after 22, at 0000023. For LEVEL these are the ones on earlier levels in
        // any aisle, plus those on the same level in earlier aisles.
        const auto walkedBefore = [&](const QString& level) {
            qint64 before = 0;
            for (const QVariantList& g : groups.rows) {
                const QString gLevel = g.value(0).toString();
                const QString gAisle = g.value(1).toString();
                // Uses the same comparison as the sort, so the counts agree with the order that
                // the whole-warehouse branch would give.
                const bool aisleBefore = differ(gAisle, aisle) && partBefore(gAisle, aisle);
                const bool counts = priority == u"AISLE"
                                        ? aisleBefore
                                        : (differ(gLevel, level) ? partBefore(gLevel, level) : aisleBefore);
                if (counts)
                    before += g.value(2).toLongLong();
            }
            return before;
        };
        // For AISLE the aisle is one unbroken stretch and this base holds for all of it. For LEVEL
        // it holds for the first level only.
        qint64 base = walkedBefore(own.first().level);
        int firstOfRun = 0;
        for (int i = 0; i < own.size(); ++i) {
            // Sorted by LEVEL, the aisle's locations come in one run per level, with other aisles
            // walked in between. Take two aisles of 10 locations on each of two levels and
            // renumber aisle 2: level 1 has base 10 and gets 11 to 20, level 2 has base 20 + 10 =
            // 30 and gets 31 to 40. firstOfRun restarts the count within each run.
            if (priority == u"LEVEL" && i > 0 && differ(own[i].level, own[i - 1].level)) {
                base = walkedBefore(own[i].level);
                firstOfRun = i;
            }
            updates.append({own[i].location, position(base + (i - firstOfRun) + 1)});
        }
    }
    // The updates go out in groups, which bounds the length of a statement and its number of
    // binds. A full group has 400 pairs and the warehouse, 801 values in all.
    constexpr int kChunk = 400;
    for (int start = 0; start < updates.size(); start += kChunk) {
        const int n = std::min<int>(kChunk, updates.size() - start);
        QByteArray cases;
        QByteArray list;
        QVariantList binds{warehouse};
        for (int i = 0; i < n; ++i) {
            // Placeholders are numbered from the binds collected so far. The warehouse is ?1, so
            // the first location is ?2 with its number at ?3, the next pair ?4 and ?5. Both
            // numbers must be taken before the two values are appended. The location's placeholder
            // is used twice, in the CASE and in the list.
            const QByteArray loc = "?" + QByteArray::number(binds.size() + 1);
            const QByteArray seq = "?" + QByteArray::number(binds.size() + 2);
            binds << updates[start + i].value(0) << updates[start + i].value(1);
            cases += " WHEN " + loc + " THEN " + seq;
            list += (i ? ", " : "") + loc;
        }
        // The CASE has no ELSE, so a location outside the group would get a null walk number; the
        // IN list is what keeps those rows out of the update.
        ctx.exec("UPDATE location SET walk_seq = CASE location" + cases + " END WHERE warehouse = ?1 AND location IN ("
                     + list + ")",
                 binds);
    }
    logCorrection(ctx, QStringLiteral("Walk order re-sequenced of warehouse"), warehouse,
                  priority + (aisle.isEmpty() ? QString() : QStringLiteral(" aisle ") + aisle + u' ' + direction));
    ctx.answerStatus(0, aisle.isEmpty()
                            ? QStringLiteral("Walk order of warehouse %1 re-sequenced: %2 location(s).")
                                  .arg(warehouse)
                                  .arg(updates.size())
                            : QStringLiteral("Walk order of aisle %1 re-sequenced: %2 location(s).")
                                  .arg(aisle)
                                  .arg(updates.size()));
}

// ---- ABC classification and cycle counts -------------------------------------------------

// The days of a classification period word; 0 for none.
int periodDays(const QString& period)
{
    const struct {
        const char* word;
        int days;
    } periods[] = {{"DAILY", 1},     {"WEEKLY", 7},      {"FORTNIGHTLY", 14}, {"MONTHLY", 30},
                   {"QUARTERLY", 91}, {"HALFYEARLY", 182}, {"YEARLY", 365}};
    // Matching ignores case. An unknown or blank word falls through to 0, which update_abc_class
    // takes as a missing period and refuses.
    for (const auto& p : periods)
        if (period.compare(QLatin1String(p.word), Qt::CaseInsensitive) == 0)
            return p.days;
    return 0;
}

// The classes and limits both classifications take; false with the refusal answered.
bool classArguments(Context& ctx, const Args& args, QString classes[3], double* upper, double* lower)
{
    // Both classifications have the same first six arguments: the client, three classes, the upper
    // and the lower limit. Keeping that order in both is what lets them share this check.
    if (!clientGiven(ctx, key(args, 0)))
        return false;
    for (int i = 0; i < 3; ++i) {
        classes[i] = key(args, 1 + i);
        if (classes[i].isEmpty()) {
            ctx.answerStatus(-1, QStringLiteral("Please specify all class."));
            return false;
        }
    }
    const QVariant up = numberOrNull(ctx, args, 4, QStringLiteral("Upper limit"));
    const QVariant down = numberOrNull(ctx, args, 5, QStringLiteral("Lower limit"));
    // Equal limits are refused too, since the second class would then hold nothing but figures
    // exactly on the limit. The caller's variables are written only after this check, so they keep
    // their initial values on a refusal.
    if (up.isNull() || down.isNull() || down.toDouble() >= up.toDouble()) {
        ctx.answerStatus(-1, QStringLiteral("Invalid Upper and/or Lower Limit: the lower limit must be below the upper."));
        return false;
    }
    *upper = up.toDouble();
    *lower = down.toDouble();
    return true;
}

// Writes each item's class by its figure: above the upper limit the first class, below
// the lower the third, else the second.
int classify(Context& ctx, const QString& client, const QByteArray& column, const platform::ResultTable& figures,
             const QString classes[3], double upper, double lower, double scale = 1)
{
    // The column name goes into the statement as text, so it must come from the code and not from
    // an argument; both callers pass a fixed name.
    int n = 0;
    for (const QVariantList& f : figures.rows) {
        const double figure = f.value(1).toDouble() * scale;
        // Figures on a limit belong to the second class. With an upper limit of 10 and a lower of
        // 2, 10.5 gets the first class, 10 and 2 the second, and 1.9 the third.
        const QString& cls = figure > upper ? classes[0] : figure < lower ? classes[2] : classes[1];
        ctx.exec("UPDATE product SET " + column + " = ?3 WHERE client = ?1 AND item = ?2", {client, f.value(0), cls});
        ++n;
    }
    return n;
}

// update_abc_class (client, classes A B C, upper, lower, averaging period, compute
// period, user): each item's movement class from its pick frequency: the picks of the
// compute period (pick tasks created in it) per averaging period.
void update_abc_class(Context& ctx, const Args& args)
{
    QString classes[3];
    double upper = 0, lower = 0;
    if (!classArguments(ctx, args, classes, &upper, &lower))
        return;
    const int averaging = periodDays(key(args, 6));
    const int compute = periodDays(key(args, 7));
    // A period of 0 would give a meaningless ratio or a division by zero in the scale below. An
    // averaging period longer than the compute period would project picks beyond the time they
    // were counted in.
    if (!averaging || !compute || averaging > compute) {
        ctx.answerStatus(-1, QStringLiteral("Please specify calculation periods (the averaging period within the compute period)."));
        return;
    }
    const QString client = key(args, 0);
    // The result is not used; the query is there to lock the client's products before the counts
    // are taken and the classes written.
    ctx.query("SELECT item FROM product WHERE client = ?1" + ctx.forUpdate(), {client});
    // An item without picks still gets a row, with a count of 0, because the count is a subquery
    // and not a join. The period runs back from the present moment by the compute days, and it is
    // the works order's creation time that is compared, as the task has none in this query.
    const platform::ResultTable figures = ctx.query(
        "SELECT p.item, (SELECT count(*) FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no"
        " WHERE w.client = p.client AND w.task_type = 'P' AND t.item_no = p.item AND w.created_at >= ?2)"
        " FROM product p WHERE p.client = ?1 ORDER BY p.item",
        {client, ctx.now().addDays(-compute)});
    // The scale turns the total into picks per averaging period. For WEEKLY within QUARTERLY it is
    // 7 / 91, so 26 picks give 2 a week, and that 2 is compared with the limits. The cast matters:
    // dividing the integers would give 0 for every averaging period shorter than the compute
    // period.
    const int n = classify(ctx, client, "abc_classification", figures, classes, upper, lower,
                           double(averaging) / compute);
    logCorrection(ctx, QStringLiteral("Movement classes of client"), client, QStringLiteral("%1 item(s)").arg(n));
    // The message is the bare number of items, without any words; update_abc_value answers in the
    // same form.
    ctx.answerStatus(0, QString::number(n));
}

// update_abc_value (client, classes A B C, upper, lower, user): each item's value class
// from its unit FOB cost (its landed cost when it has none).
void update_abc_value(Context& ctx, const Args& args)
{
    QString classes[3];
    double upper = 0, lower = 0;
    if (!classArguments(ctx, args, classes, &upper, &lower))
        return;
    const QString client = key(args, 0);
    // The fallback to the landed cost works on null only: an FOB price of 0 is used as it is. An
    // item with neither cost counts as 0. One query both locks the products and reads the figures,
    // and classify then uses them with its default scale of 1.
    const platform::ResultTable figures =
        ctx.query("SELECT item, COALESCE(fob_price, unit_cost, 0) FROM product WHERE client = ?1 ORDER BY item"
                      + ctx.forUpdate(),
                  {client});
    const int n = classify(ctx, client, "abc_value", figures, classes, upper, lower);
    logCorrection(ctx, QStringLiteral("Value classes of client"), client, QStringLiteral("%1 item(s)").arg(n));
    ctx.answerStatus(0, QString::number(n));
}

// cycle_count_setup (client, nine frequencies, work days, user): each classed item's
// counts per cycle-count period (a month) from its movement and value classes (the
// frequencies in the order AA AB AC BA BB BC CA CB CC), kept on the product where the
// count plan reads them; the work days go to this year's months from this one on.
void cycle_count_setup(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    if (!clientGiven(ctx, client))
        return;
    double frequencies[9];
    for (int i = 0; i < 9; ++i) {
        bool ok = false;
        // An empty argument does not convert to a number, so all nine frequencies have to be
        // given; 0 is allowed and has to be written out.
        frequencies[i] = key(args, 1 + i).toDouble(&ok);
        if (!ok || frequencies[i] < 0) {
            ctx.answerStatus(-1, QStringLiteral("Count frequency %1 must be a number of 0 or more.").arg(i + 1));
            return;
        }
    }
    bool ok = false;
    const int workDays = key(args, 10).toInt(&ok);
    if (!ok || workDays < 1 || workDays > 31) {
        ctx.answerStatus(-1, QStringLiteral("Work Days must be a number from 1 to 31."));
        return;
    }
    const platform::ResultTable items = ctx.query(
        "SELECT item, upper(abc_classification), upper(abc_value) FROM product WHERE client = ?1" + ctx.forUpdate(),
        {client});
    int n = 0;
    for (const QVariantList& item : items.rows) {
        // Only the first letter of a class counts, so "A1" is treated as A. The position in "ABC"
        // gives 0, 1 or 2, and any other letter gives -1.
        const int movement = QStringLiteral("ABC").indexOf(item.value(1).toString().left(1));
        const int value = QStringLiteral("ABC").indexOf(item.value(2).toString().left(1));
        // The tests for empty texts are needed besides those for -1, because searching for an
        // empty string gives position 0 and an item without a class would pass as A. Items skipped
        // here keep the frequency they have.
        if (item.value(1).toString().isEmpty() || item.value(2).toString().isEmpty() || movement < 0 || value < 0)
            continue;
        // The nine frequencies form a three by three table, movement class by row and value class
        // by column. Movement B with value C gives 1 * 3 + 2 = 5, the sixth argument, which is BC.
        ctx.exec("UPDATE product SET cycle_count_frequency = ?3 WHERE client = ?1 AND item = ?2",
                 {client, item.value(0), frequencies[movement * 3 + value]});
        ++n;
    }
    const QDate today = ctx.now().date();
    const QString maker = makerOf(ctx, args, 11);
    // Covers the current month to December of the current year. A call in October writes months
    // 10, 11 and 12; earlier months keep their work days. The calendar rows carry no client, so
    // these work days are shared by all clients.
    for (int month = today.month(); month <= 12; ++month) {
        // The C locale gives the English month name whatever the language of the server, so the
        // text matches rows written on another machine.
        const QString name = QLocale::c().monthName(month).toUpper();
        const QString year = QString::number(today.year());
        // Updates first and inserts only when no row was hit. A row counts as the month's when
        // either its number or its name matches, so a row that has just one of the two is updated
        // and not doubled.
        if (ctx.exec("UPDATE calendar_workday SET work_day = ?4, maker = ?5 WHERE cyear = ?1"
                     " AND (nmonth = ?2 OR cmonth = ?3)",
                     {year, month, name, workDays, maker})
            == 0)
            ctx.insert(QStringLiteral("calendar_workday"), {{"cyear", year}, {"nmonth", month}, {"cmonth", name},
                                                            {"work_day", workDays}, {"maker", maker}});
    }
    logCorrection(ctx, QStringLiteral("Cycle count frequencies of client"), client,
                  QStringLiteral("%1 item(s), %2 work days").arg(n).arg(workDays));
    ctx.answerStatus(0, QStringLiteral("Cycle count frequency of %1 item(s) updated.").arg(n),
                     QStringLiteral("%1 work days per cycle count period from %2.")
                         .arg(workDays)
                         .arg(QLocale::c().monthName(today.month())));
}

// ---- works orders -------------------------------------------------------------------------

// get_current_wo (works order, NULL, warehouse): with an order, that order's operator and
// warehouse; without, the warehouse's works orders not yet closed, in number order.
void get_current_wo(Context& ctx, const Args& args)
{
    const QString wo = key(args, 0);
    // An order asked for by number is returned whatever its status, closed ones included. Only the
    // list for a warehouse leaves out closed orders.
    if (!wo.isEmpty()) {
        ctx.answer(ctx.query("SELECT wo_no AS works_order, operator AS assigned_to, warehouse AS Warehouse,"
                             " task_desc, status FROM wo_stock_movement WHERE wo_no = ?1",
                             {wo}));
        return;
    }
    ctx.answer(ctx.query("SELECT wo_no AS works_order, operator AS assigned_to, warehouse AS Warehouse, task_desc,"
                         " status FROM wo_stock_movement WHERE warehouse = ?1 AND status <> 'CLOSED' ORDER BY wo_no",
                         {key(args, 2)}));
}

// The works order a correction changes, locked; its operator, or an answered refusal.
std::optional<QString> lockedWorksOrder(Context& ctx, const QString& wo)
{
    const platform::ResultTable rows =
        ctx.query("SELECT status, operator FROM wo_stock_movement WHERE wo_no = ?1" + ctx.forUpdate(), {wo});
    if (rows.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Works order %1 does not exist.").arg(wo));
        return std::nullopt;
    }
    if (rows.rows.first().value(0).toString().compare(QLatin1String("CLOSED"), Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Works order %1 is CLOSED.").arg(wo));
        return std::nullopt;
    }
    // An order without an operator gives an empty text, which is not the same as no value: no
    // value means that a refusal has been answered. Callers must test for the value first and for
    // the empty text afterwards.
    return rows.rows.first().value(1).toString();
}

// reassign_wo (works order, operator, user): the open works order goes to another active
// user.
void reassign_wo(Context& ctx, const Args& args)
{
    const QString wo = key(args, 0);
    const QString operatorId = key(args, 1).toUpper();
    const QString maker = makerOf(ctx, args, 2);
    // The order is locked before the operator is looked at, so the operator it is compared with
    // and logged under is the one the update replaces.
    const std::optional<QString> current = lockedWorksOrder(ctx, wo);
    if (!current)
        return;
    // A blank operator is refused here as well, as long as no active user has an empty id; there
    // is no separate check for it.
    if (ctx.query("SELECT 1 FROM app_user WHERE user_id = ?1 AND status = 'ACTIVE'", {operatorId}).rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Operator %1 is no active user.").arg(operatorId));
        return;
    }
    if (current->compare(operatorId, Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Works order %1 is already assigned to %2.").arg(wo, operatorId));
        return;
    }
    // An order that was waiting without an operator passes the comparison above and is assigned in
    // the same way, so this also serves as a first assignment. The status becomes ASSIGNED
    // whatever open status it had before.
    ctx.exec("UPDATE wo_stock_movement SET operator = ?2, status = 'ASSIGNED', assigned_at = ?3, assigned_by = ?4"
             " WHERE wo_no = ?1",
             {wo, operatorId, ctx.now(), maker});
    logCorrection(ctx, QStringLiteral("Works order reassigned"), wo, *current + QStringLiteral(" -> ") + operatorId);
    ctx.answerStatus(0, QStringLiteral("Works order %1 reassigned to %2.").arg(wo, operatorId));
}

// release_wo_operator (works order, user, flag): the open works order leaves its operator
// and waits in the pool again.
void release_wo_operator(Context& ctx, const Args& args)
{
    const QString wo = key(args, 0);
    const QString maker = makerOf(ctx, args, 1);
    const std::optional<QString> current = lockedWorksOrder(ctx, wo);
    if (!current)
        return;
    // Status 1 says that the order is in the wanted state already; nothing is written or logged.
    if (current->isEmpty()) {
        ctx.answerStatus(1, QStringLiteral("Works order %1 has no operator to release.").arg(wo));
        return;
    }
    ctx.exec("UPDATE wo_stock_movement SET operator = '', status = 'UNASSIGNED', assigned_at = NULL,"
             " assigned_by = NULL WHERE wo_no = ?1",
             {wo});
    // The update clears assigned_at and assigned_by, so the log row is where the former operator
    // and the one who released the order can still be found.
    logCorrection(ctx, QStringLiteral("Works order released"), wo, *current + QStringLiteral(" by ") + maker);
    ctx.answerStatus(0, QStringLiteral("Works order %1 released from %2.").arg(wo, *current));
}

// ---- units of measure -------------------------------------------------------------------

// get_item_uom_dimension (client, item[, packing]): the item's packing levels, top level
// first, or the one named: what it holds, of which unit, its dimensions, volume and weight.
void get_item_uom_dimension(Context& ctx, const Args& args)
{
    // A level without a pack quantity falls back on its quantity in base units, and one without a
    // held unit on its own name. Levels without a number sort as 999, after the numbered ones, and
    // among those the larger quantity comes first. A null packing drops the last condition and
    // lists all levels.
    ctx.answer(ctx.query("SELECT uom AS item_packing, COALESCE(pack_qty, qty_per_uom) AS item_qty,"
                         " COALESCE(unit_held, uom) AS item_uom, height AS item_height, width AS item_width,"
                         " depth AS item_depth, volume AS item_volume, weight AS Item_Weight FROM product_uom"
                         " WHERE client = ?1 AND item = ?2 AND (?3 IS NULL OR uom = ?3)"
                         " ORDER BY COALESCE(level_no, 999), qty_per_uom DESC, uom",
                         {key(args, 0), key(args, 1), keyOrNull(args, 2)}));
}

// A measure argument: blank keeps the column (NULL), otherwise a number of 0 or more.
std::optional<QVariant> measure(Context& ctx, const Args& args, int i, const QString& what)
{
    // Three outcomes have to be told apart: no value means refused and answered, a value that is
    // null means the argument was blank, and a number is the new measure.
    const QVariant value = numberOrNull(ctx, args, i, what);
    if (!value.isNull() && value.toDouble() < 0) {
        ctx.answerStatus(-1, QStringLiteral("%1 cannot be below 0.").arg(what));
        return std::nullopt;
    }
    return value;
}

// update_item_uom_dimension (client, item, packing, unit, qty, height, width, depth,
// volume, weight, user): one packing level's dimensions, volume and weight. What it holds
// (qty of unit) may change only while no stock or open task of the item is counted in it.
void update_item_uom_dimension(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    const QString packing = key(args, 2);
    if (!clientGiven(ctx, client))
        return;
    const platform::ResultTable level = ctx.query(
        "SELECT COALESCE(pack_qty, qty_per_uom), COALESCE(unit_held, uom), qty_per_uom FROM product_uom"
        " WHERE client = ?1 AND item = ?2 AND uom = ?3" + ctx.forUpdate(),
        {client, item, packing});
    if (level.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Item %1 has no packing %2.").arg(item, packing));
        return;
    }
    std::optional<QVariant> values[6];
    const char* names[] = {"Qty", "Height", "Width", "Depth", "Volume", "Weight"};
    // The names stand in the order of arguments 4 to 9, so index 0 is the quantity and 1 to 5 are
    // height, width, depth, volume and weight. The first bad measure ends the call, with its
    // refusal already answered by measure.
    for (int i = 0; i < 6; ++i)
        if (!(values[i] = measure(ctx, args, 4 + i, QLatin1String(names[i]))))
            return;
    const QString unit = key(args, 3);
    const double oldQty = level.rows.first().value(0).toDouble();
    const QString oldUnit = level.rows.first().value(1).toString();
    // Blank arguments do not count as a change, nor does sending back the present values: quantity
    // 12 on a level that holds 12 of the same unit is no change, so a screen can send all its
    // fields. A screen that changes only sizes thus gets past the stock check below.
    const bool holdsOther = (!values[0]->isNull() && std::abs(values[0]->toDouble() - oldQty) > 1e-9)
                            || (!unit.isEmpty() && unit.compare(oldUnit, Qt::CaseInsensitive) != 0);
    if (holdsOther) {
        // Reached also when only the unit changes. The new unit then needs its quantity given with
        // it, because the old number counted something else.
        if (values[0]->isNull() || values[0]->toDouble() <= 0) {
            ctx.answerStatus(-1, QStringLiteral("Qty of packing %1 must be above 0.").arg(packing));
            return;
        }
        // Any stock row in this packing blocks the change, whatever its quantity, and so does any
        // open task counted in it. Their figures are numbers of this packing, so changing what it
        // holds would silently change how much stock they stand for.
        const bool used = ctx.scalar("SELECT count(*) FROM stock WHERE client = ?1 AND item = ?2 AND uom = ?3",
                                     {client, item, packing})
                                  .toLongLong()
                              > 0
                          || ctx.scalar("SELECT count(*) FROM wo_task WHERE client = ?1 AND item_no = ?2 AND status = 'OPEN'"
                                        " AND loose_uom = ?3",
                                        {client, item, packing})
                                     .toLongLong()
                                 > 0;
        if (used) {
            ctx.answerStatus(-1, QStringLiteral("Packing %1 of item %2 holds stock: what it holds cannot change.")
                                     .arg(packing, item));
            return;
        }
    }
    // Every column goes through COALESCE, so a blank argument arrives as null and keeps what is
    // stored. A measure therefore cannot be emptied here, but it can be set to 0.
    ctx.exec("UPDATE product_uom SET pack_qty = COALESCE(?4, pack_qty), unit_held = COALESCE(?5, unit_held),"
             " height = COALESCE(?6, height), width = COALESCE(?7, width), depth = COALESCE(?8, depth),"
             " volume = COALESCE(?9, volume), weight = COALESCE(?10, weight), maker = ?11, last_update = ?12"
             " WHERE client = ?1 AND item = ?2 AND uom = ?3",
             {client, item, packing, *values[0], unit.isEmpty() ? QVariant() : QVariant(unit), *values[1], *values[2],
              *values[3], *values[4], *values[5], makerOf(ctx, args, 10), ctx.now()});
    logCorrection(ctx, QStringLiteral("Packing dimensions of item"), item, packing);
    ctx.answerStatus(0, QStringLiteral("Packing %1 of item %2 updated.").arg(packing, item));
}

// item_base_uom_change (client, item, new unit, quantity, user): the item's lowest unit
// becomes the new one, `quantity` of it to one of the old: the lowest level is renamed,
// every level holds as many more, and the item's stock in the lowest unit is converted
// (a movement per line). Refused while open tasks or documents count in the old unit.
void item_base_uom_change(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    const QString newUnit = key(args, 2).toUpper();
    if (!clientGiven(ctx, client))
        return;
    bool ok = false;
    // The factor is how many of the new unit make one of the old. It may be a fraction: 0.5 makes
    // two old units into one new one.
    const double factor = key(args, 3).toDouble(&ok);
    if (!ok || factor <= 0) {
        ctx.answerStatus(-1, QStringLiteral("Quantity %1 is no number above 0.").arg(key(args, 3)));
        return;
    }
    if (newUnit.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("New UOM cannot be blank."));
        return;
    }
    // The product row is locked first, before the stock and packing rows, and gives the old unit
    // that the later statements look for.
    const platform::ResultTable product =
        ctx.query("SELECT base_uom FROM product WHERE client = ?1 AND item = ?2" + ctx.forUpdate(), {client, item});
    if (product.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Item %1 of client %2 does not exist.").arg(item, client));
        return;
    }
    const QString oldUnit = product.rows.first().value(0).toString();
    if (oldUnit.compare(newUnit, Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Old and New UOM cannot be the same."));
        return;
    }
    // The new unit must be in the general list of units, but must not yet be a packing of this
    // item, which the next check makes sure of. Otherwise the lowest level would be renamed to a
    // name that another level already has.
    if (ctx.query("SELECT uom FROM uom WHERE uom = ?1", {newUnit}).rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Unit %1 does not exist.").arg(newUnit));
        return;
    }
    if (!ctx.query("SELECT uom FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3", {client, item, newUnit})
             .rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Item %1 has a packing %2 already.").arg(item, newUnit));
        return;
    }
    // Counts every open task of the item and every line on an order that is neither closed,
    // cancelled nor delivered, in whatever unit they are written. Tasks and order lines are not
    // converted below, so they must not exist while the unit changes.
    const qint64 open =
        ctx.scalar("SELECT count(*) FROM wo_task WHERE client = ?1 AND item_no = ?2 AND status = 'OPEN'", {client, item})
            .toLongLong()
        + ctx.scalar("SELECT count(*) FROM sales_order_line l JOIN sales_order h ON h.client = l.client"
                     " AND h.sales_order = l.sales_order WHERE l.client = ?1 AND l.item_no = ?2"
                     " AND h.status NOT IN ('CLOSED', 'CANCELLED', 'DELIVERED')",
                     {client, item})
              .toLongLong();
    if (open > 0) {
        ctx.answerStatus(-1, QStringLiteral("Item %1 has open orders or tasks: its lowest unit cannot change now.")
                                 .arg(item));
        return;
    }
    const QString maker = makerOf(ctx, args, 4);
    // A stock line without a unit is taken to be in the lowest unit and gets the new unit written
    // in. Lines in higher packings are not read, as their number of packs stays the same.
    const platform::ResultTable lines = ctx.query(
        "SELECT stock_id, client, item, warehouse, location, pallet, uom, grade, lot_no, qty, qty_reserved FROM stock"
        " WHERE client = ?1 AND item = ?2 AND (uom = ?3 OR uom IS NULL) ORDER BY stock_id" + ctx.forUpdate(),
        {client, item, oldUnit});
    int seq = 0;
    for (const QVariantList& line : lines.rows) {
        // With 1 BOX becoming 12 EACH, a line of 5 goes to 60, and the movement records 5 before,
        // 55 moved and 60 after. The difference is negative for a factor below 1.
        const double before = line.value(9).toDouble();
        const double after = before * factor;
        // The booked quantity is multiplied by the same factor in the database, so the line's
        // booked and held figures stay in the same unit.
        ctx.exec("UPDATE stock SET qty = ?2, qty_reserved = qty_reserved * ?3, uom = ?4 WHERE stock_id = ?1",
                 {line.value(0), after, factor, newUnit});
        // The history row is written from a copy that carries the new unit, so the unit beside the
        // quantity after is the right one; the old unit can be read in the changes text.
        QVariantList moved = line;
        moved[6] = newUnit;
        recordLineCorrection(ctx, QStringLiteral("UOM CHANGE"), ++seq, moved, before, after - before, after,
                             QStringLiteral("%1 %2 -> %3 %4").arg(before).arg(oldUnit).arg(after).arg(newUnit), maker);
    }
    // The ledger keeps base units: what its rows brought in and took out is restated in
    // the new lowest unit, so that it still adds up to what the item holds.
    ctx.exec("UPDATE stock_movement SET ledger_in = ledger_in * ?3, ledger_out = ledger_out * ?3"
             " WHERE client = ?1 AND item = ?2",
             {client, item, factor});
    ctx.query("SELECT uom FROM product_uom WHERE client = ?1 AND item = ?2" + ctx.forUpdate(), {client, item});
    // Raises all levels of the item, the lowest included. With 12 EACH to a BOX, a CARTON of 10
    // BOX goes from 10 to 120 base units, and the BOX level itself from 1 to 12 until the rename
    // below puts it right.
    ctx.exec("UPDATE product_uom SET qty_per_uom = qty_per_uom * ?3 WHERE client = ?1 AND item = ?2",
             {client, item, factor});
    // The level that held the old unit now holds as many more of the new one.
    ctx.exec("UPDATE product_uom SET pack_qty = pack_qty * ?4, unit_held = ?5 WHERE client = ?1 AND item = ?2"
             " AND unit_held = ?3 AND uom <> ?3",
             {client, item, oldUnit, factor, newUnit});
    // Has to come after the multiplication above, because it sets the lowest level back to 1; the
    // other way round that level would end at the factor. Levels that hold some other packing,
    // such as a pallet of cartons, keep their pack quantity, since the carton has already been
    // restated.
    ctx.exec("UPDATE product_uom SET uom = ?4, unit_held = ?4, pack_qty = 1, qty_per_uom = 1 WHERE client = ?1"
             " AND item = ?2 AND uom = ?3",
             {client, item, oldUnit, newUnit});
    ctx.exec("UPDATE product SET base_uom = ?3 WHERE client = ?1 AND item = ?2", {client, item, newUnit});
    logCorrection(ctx, QStringLiteral("Lowest unit changed of item"), item,
                  QStringLiteral("%1 -> %2 x %3").arg(oldUnit, newUnit).arg(factor));
    ctx.answerStatus(0, QStringLiteral("Lowest unit of item %1 is now %2 (%3 to 1 %4): %5 stock line(s) converted.")
                            .arg(item, newUnit)
                            .arg(factor)
                            .arg(oldUnit)
                            .arg(seq));
}

// ---- product tools --------------------------------------------------------------------

// The tables that key a client's rows by product code, and the column holding it.
const std::pair<const char*, const char*> kItemTables[] = {
    {"product_uom", "item"},       {"product_owner", "item"},   {"product_barcode", "item"},
    {"stock", "item"},             {"stock_movement", "item"},  {"receipt_detail", "item_no"},
    {"sales_order_line", "item_no"}, {"wo_task", "item_no"},    {"stock_count_line", "item_no"},
};

// swap_item_code (client, temporary code, actual code, user): the product registered
// under a temporary code takes its actual code, with its stock, history and documents.
void swap_item_code(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    // Both codes are put in upper case, so the product must be stored under an upper-case code to
    // be found, and the new code is stored that way.
    const QString from = key(args, 1).toUpper();
    const QString to = key(args, 2).toUpper();
    if (!clientGiven(ctx, client))
        return;
    if (from.isEmpty() || to.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify both Temporary and Actual Item Codes"));
        return;
    }
    if (from.compare(to, Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Temporary and Actual Item Codes are the same."));
        return;
    }
    // Locks the product that is renamed. The check after it looks for the target code, since
    // renaming onto an existing product would mix the stock and history of two items under one
    // code.
    if (ctx.query("SELECT item FROM product WHERE client = ?1 AND item = ?2" + ctx.forUpdate(), {client, from})
            .rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Item %1 of client %2 does not exist.").arg(from, client));
        return;
    }
    if (!ctx.query("SELECT item FROM product WHERE client = ?1 AND item = ?2" + ctx.forUpdate(), {client, to})
             .rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Item %1 of client %2 exists already.").arg(to, client));
        return;
    }
    ctx.exec("UPDATE product SET item = ?3 WHERE client = ?1 AND item = ?2", {client, from, to});
    // The names joined into the statement come from the constant table, and only the codes are
    // bound. A table that holds product codes has to be listed in kItemTables, or its rows stay
    // under the temporary code and no longer find their product.
    for (const auto& [table, column] : kItemTables)
        ctx.exec("UPDATE " + QByteArray(table) + " SET " + column + " = ?3 WHERE client = ?1 AND " + column + " = ?2",
                 {client, from, to});
    logCorrection(ctx, QStringLiteral("Item code swapped of client"), client, from + QStringLiteral(" -> ") + to);
    ctx.answerStatus(0, QStringLiteral("Item %1 is now %2.").arg(from, to));
}

// product_master_status_update (client, status, user): every product of the client
// ACTIVE or INACTIVE. A refusal is an error, as the screen reads no status row.
void product_master_status_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString status = key(args, 1).toUpper();
    // The code below counts on raise() not returning: there is no return after it, here or after
    // the check of the status.
    if (client.isEmpty())
        ctx.raise(QStringLiteral("Please specify Client."));
    if (status != u"ACTIVE" && status != u"INACTIVE")
        ctx.raise(QStringLiteral("Product status %1 is not ACTIVE or INACTIVE.").arg(status));
    ctx.query("SELECT item FROM product WHERE client = ?1" + ctx.forUpdate(), {client});
    // Products that already have the status are left out of the update, so the number reported is
    // that of the products really changed.
    const qint64 changed =
        ctx.exec("UPDATE product SET status = ?2 WHERE client = ?1 AND status <> ?2", {client, status});
    logCorrection(ctx, QStringLiteral("Product status of client"), client,
                  QStringLiteral("%1: %2 product(s)").arg(status).arg(changed));
    ctx.answerStatus(0, QStringLiteral("%1 product(s) of client %2 set %3.").arg(changed).arg(client, status));
}

// update_product_price (client, product group, cost base, retail %, dealer %, export %,
// user): the group's products (every group when none is given) priced from the cost
// base (LANDED the unit cost, EX-WORK, FOB) with each mark-up given; a price whose
// mark-up is not given stays, as does every price of a product without that cost.
void update_product_price(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QVariant group = keyOrNull(args, 1);
    const QString base = key(args, 2).toUpper();
    if (!clientGiven(ctx, client))
        return;
    // The word is turned into one of three fixed column names. This matters because the name is
    // joined into the query text below and cannot be bound; an unknown or blank word is refused
    // before that.
    QByteArray baseColumn;
    if (base == u"LANDED")
        baseColumn = "unit_cost";
    else if (base == u"EX-WORK")
        baseColumn = "ex_work_price";
    else if (base == u"FOB")
        baseColumn = "fob_price";
    else {
        ctx.answerStatus(-1, QStringLiteral("Please specify Cost base reference."));
        return;
    }
    const QVariant retail = numberOrNull(ctx, args, 3, QStringLiteral("Retail mark-up"));
    const QVariant dealer = numberOrNull(ctx, args, 4, QStringLiteral("Dealer mark-up"));
    const QVariant exportUp = numberOrNull(ctx, args, 5, QStringLiteral("Export mark-up"));
    // One mark-up is enough. A blank one differs from 0: blank leaves the price as it is, while 0
    // sets the price equal to the cost.
    if (retail.isNull() && dealer.isNull() && exportUp.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Please specified Markup factors"));
        return;
    }
    // Exactly -100 is let through and gives a price of 0. All three are checked before any product
    // is read, so a bad one does not leave part of the prices changed.
    for (const QVariant& m : {retail, dealer, exportUp}) {
        if (!m.isNull() && m.toDouble() < -100) {
            ctx.answerStatus(-1, QStringLiteral("A mark-up below -100% would make a negative price."));
            return;
        }
    }
    // Products without the chosen cost are left out, so they are neither changed nor counted. A
    // null group drops the group condition. The count reported at the end is the number of rows of
    // this query.
    const platform::ResultTable products =
        ctx.query("SELECT item, " + baseColumn + " FROM product WHERE client = ?1 AND (?2 IS NULL OR product_group = ?2)"
                  " AND " + baseColumn + " IS NOT NULL" + ctx.forUpdate(),
                  {client, group});
    // Rounds to two decimals by way of whole hundredths. A cost of 9.99 with 15% gives 11.4885,
    // which is 1148.85 hundredths, rounded to 1149 and so 11.49.
    const auto priced = [](double cost, const QVariant& markUp) {
        return std::round(cost * (1 + markUp.toDouble() / 100) * 100) / 100;
    };
    for (const QVariantList& p : products.rows) {
        const double cost = p.value(1).toDouble();
        // A null for a mark-up that was not given makes COALESCE keep the present price, so one
        // statement serves every combination of the three.
        ctx.exec("UPDATE product SET unit_price = COALESCE(?3, unit_price), dealer_price = COALESCE(?4, dealer_price),"
                 " export_price = COALESCE(?5, export_price) WHERE client = ?1 AND item = ?2",
                 {client, p.value(0), retail.isNull() ? QVariant() : QVariant(priced(cost, retail)),
                  dealer.isNull() ? QVariant() : QVariant(priced(cost, dealer)),
                  exportUp.isNull() ? QVariant() : QVariant(priced(cost, exportUp))});
    }
    logCorrection(ctx, QStringLiteral("Prices updated of client"), client,
                  QStringLiteral("group %1, %2: %3 product(s)").arg(group.toString(), base).arg(products.rows.size()));
    ctx.answerStatus(0, QStringLiteral("Prices of %1 product(s) updated.").arg(products.rows.size()));
}

// The aisle list's layout of the walk-sequence tool.
void demoMiscStockTools(Context& ctx, const InstallationOptions&)
{
    // A local table of the grid's columns, in the order they are shown; their numbers come from
    // that order.
    const struct {
        const char* title;
        int width;
        const char* align;
    } columns[] = {{"Aisle", 12, "L"}, {"Direction", 10, "C"}};
    int colNo = 0;
    // The title is bound once and used for both the column's name and its title. A row already
    // there is kept, so the step can run again without undoing a layout that has since been
    // changed. The numbers start at 1, as the counter is raised before use.
    for (const auto& column : columns)
        ctx.exec("INSERT INTO grid_layout (grid_key, col_no, col_name, col_title, col_width, col_align, form_width,"
                 " changed_by, changed_at) VALUES ('UTILITYMISCELWALKSEQ', ?1, ?2, ?2, ?3, ?4, 0, 'SYSTEM', ?5)"
                 " ON CONFLICT (grid_key, col_no) DO NOTHING",
                 {++colNo, QString::fromLatin1(column.title), column.width, QString::fromLatin1(column.align),
                  ctx.now()});
}

} // namespace

// Makes the procedures callable, so a function above that is not named here cannot be reached from
// a client. The four that only read are registered with Access::Read and signedOn(), the others
// with Access::Write and actor(n). In each case n is one more than the zero-based place of the
// user in the argument list: update_abc_class has the user at index 8 and is registered with 9.
// Inserting an argument before the user means changing both.
void registerMiscStockTools()
{
    registerProcedure(QStringLiteral("synchronise_pallet_location_booked_qty"), synchronise_pallet_location_booked_qty,
                      Access::Write, actor(1));
    registerProcedure(QStringLiteral("open_balance_check"), open_balance_check, Access::Write, actor(2));
    registerProcedure(QStringLiteral("delete_stock_ownership"), delete_stock_ownership, Access::Write, actor(3));
    registerProcedure(QStringLiteral("client_pallet_available_get"), client_pallet_available_get, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("get_client_plt_location"), get_client_plt_location, Access::Read, signedOn());
    registerProcedure(QStringLiteral("synchronise_pallet_location"), synchronise_pallet_location, Access::Write,
                      actor(4));
    registerProcedure(QStringLiteral("location_pallet_merge"), location_pallet_merge, Access::Write, actor(1));
    // A look-up kind and not a procedure: it is found by its kind name, and the function reads its
    // parameters from index 1.
    registerPopupHelpKind(QStringLiteral("CLT_LOCATION"), popupClientLocation);
    registerProcedure(QStringLiteral("whse_location_matrix_duplicate"), whse_location_matrix_duplicate, Access::Write,
                      actor(3));
    registerProcedure(QStringLiteral("pallet_relocation_by_client"), pallet_relocation_by_client, Access::Write,
                      actor(6));
    registerProcedure(QStringLiteral("walkorder_resequence"), walkorder_resequence, Access::Write, actor(3));
    registerProcedure(QStringLiteral("update_abc_class"), update_abc_class, Access::Write, actor(9));
    registerProcedure(QStringLiteral("update_abc_value"), update_abc_value, Access::Write, actor(7));
    registerProcedure(QStringLiteral("cycle_count_setup"), cycle_count_setup, Access::Write, actor(12));
    registerProcedure(QStringLiteral("get_current_wo"), get_current_wo, Access::Read, signedOn());
    registerProcedure(QStringLiteral("reassign_wo"), reassign_wo, Access::Write, actor(3));
    registerProcedure(QStringLiteral("release_wo_operator"), release_wo_operator, Access::Write, actor(2));
    registerProcedure(QStringLiteral("get_item_uom_dimension"), get_item_uom_dimension, Access::Read, signedOn());
    registerProcedure(QStringLiteral("update_item_uom_dimension"), update_item_uom_dimension, Access::Write,
                      actor(11));
    registerProcedure(QStringLiteral("item_base_uom_change"), item_base_uom_change, Access::Write, actor(5));
    registerProcedure(QStringLiteral("swap_item_code"), swap_item_code, Access::Write, actor(4));
    registerProcedure(QStringLiteral("product_master_status_update"), product_master_status_update, Access::Write,
                      actor(3));
    registerProcedure(QStringLiteral("update_product_price"), update_product_price, Access::Write, actor(7));
    // Only hands the function over; the layout rows are written when the registered step is run,
    // not during registration.
    registerInitStep(QStringLiteral("miscellaneous stock tools"), demoMiscStockTools);
}

} // namespace server::procedures
