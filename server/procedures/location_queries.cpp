// Procedures of the location and pallet query: what the locations of a warehouse hold
// now (by usage and status), the movements of a location over a period or of a pallet,
// and what a pallet holds; with the query's grid layouts and the reports' rows.
//
// What the query decides here:
// - a location's usage is "OCCUPIED" while stock lines of quantity above 0 lie in it,
//   "EMPTY" otherwise; "PICKFACE" is a location marked as a pick face; "ALL" every one;
//   the status key is the location's status ("AVAIL", "BLOCKED"), none for every status;
// - an empty location is listed once, with its location columns and no stock;
// - a location's history is the stock movements from or to it; a pallet's history the
//   movements from or onto it and its last recorded movement (`pallet_history`), newest
//   first by date or by item;
// - pallets travel as stored (with their suffix) and are shown without it.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

using platform::ResultTable;



// The stock lines of the matching locations (one row per empty location).
ResultTable locationStock(Context& ctx, const QString& warehouse, const QString& pattern, const QString& usageKey,
                          const QVariant& status)
{
    const QString usage = usageKey.trimmed().toUpper();
    ResultTable rows = ctx.query(
        "SELECT l.location AS Location, l.zone AS Zone, l.status AS Status, s.client AS Client, s.item AS Item,"
        " p.description AS Description, s.pallet AS Pallet, s.qty AS Qty, s.uom AS UOM, s.grade AS Grade,"
        " s.lot_no AS \"Lot No\", s.expiry_date AS Expiry, s.received_at AS Received, l.pick_face AS \"Pick Face\""
        " FROM location l LEFT JOIN stock s ON s.warehouse = l.warehouse AND s.location = l.location AND s.qty > 0"
        " LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
        " WHERE l.warehouse = ?1 AND l.location LIKE ?2 AND (?3 IS NULL OR l.status = ?3)"
        " AND (?4 = 'ALL' OR (?4 = 'OCCUPIED' AND s.stock_id IS NOT NULL) OR (?4 = 'EMPTY' AND s.stock_id IS NULL)"
        "  OR (?4 = 'PICKFACE' AND l.pick_face = 'Y'))"
        " ORDER BY l.location, s.item, s.pallet",
        {warehouse, pattern.isEmpty() ? QStringLiteral("%") : pattern, status,
         usage.isEmpty() ? QStringLiteral("ALL") : usage},
        {{QStringLiteral("Expiry"), ValueKind::Date}, {QStringLiteral("Received"), ValueKind::DateTime}});
    showPalletColumn(rows, QStringLiteral("Pallet"));
    return rows;
}

// gridbox_location_attribute_get ("LOCSTK1", warehouse, location pattern, usage key,
// status key): one row per stock line of the matching locations, one row per empty
// location.
void gridbox_location_attribute_get(Context& ctx, const Args& args)
{
    ctx.answer(locationStock(ctx, key(args, 1), key(args, 2), key(args, 3), keyOrNull(args, 4)));
}

// rpt_warehouse_location_detail (warehouse, "ALL", usage key, status key, -, location
// text): the location detail report's rows; the location text is a prefix.
void rpt_warehouse_location_detail(Context& ctx, const Args& args)
{
    QString pattern = key(args, 5);
    if (!pattern.contains(u'%'))
        pattern += u'%';
    ctx.answer(locationStock(ctx, key(args, 0), pattern, key(args, 2), keyOrNull(args, 3)));
}

// A location's movements over a period (the end excluded), or, with `pallet` set, a
// stored pallet's movements and its last recorded move; newest first, or by item.
ResultTable movements(Context& ctx, bool byItem, const QString& warehouse, const QString& what, bool pallet,
                      const QVariant& from, const QVariant& to)
{
    const QByteArray order = byItem ? " ORDER BY 3, 1 DESC, 13 DESC" : " ORDER BY 1 DESC, 13 DESC";
    const QByteArray columns =
        "SELECT m.moved_at AS \"Date\", m.movement_type AS Movement, m.item AS Item, m.client AS Client,"
        " COALESCE(m.to_pallet, m.from_pallet) AS Pallet, m.from_location AS \"From\", m.to_location AS \"To\","
        " m.qty_moved AS Qty, m.qty_after AS Balance, m.uom AS UOM, m.reference AS Reference, m.maker AS \"User\","
        " m.seq AS Seq FROM stock_movement m";
    const ColumnKinds kinds{{QStringLiteral("Date"), ValueKind::DateTime}};
    ResultTable rows;
    if (pallet) {
        rows = ctx.query(
            "SELECT x.* FROM (" + columns
                + " WHERE (m.from_pallet = ?2 AND m.from_warehouse = ?1) OR (m.to_pallet = ?2 AND m.to_warehouse = ?1)"
                  " UNION ALL SELECT h.moved_at, h.movement, h.item, h.client, h.pallet, NULL, h.location, NULL, NULL,"
                  " NULL, NULL, NULL, 0 FROM pallet_history h WHERE h.warehouse = ?1 AND h.pallet = ?2) x"
                + order,
            {warehouse, what}, kinds);
    } else {
        rows = ctx.query(columns
                             + " WHERE ((m.from_warehouse = ?1 AND m.from_location = ?2)"
                               " OR (m.to_warehouse = ?1 AND m.to_location = ?2))"
                               " AND (?3 IS NULL OR m.moved_at >= ?3) AND (?4 IS NULL OR m.moved_at < ?4)"
                             + order,
                         {warehouse, what, from, to}, kinds);
    }
    showPalletColumn(rows, QStringLiteral("Pallet"));
    rows.columns.removeLast();
    for (QVariantList& row : rows.rows)
        row.removeLast();
    return rows;
}

// gridbox_movements_history_get ("MVHIST1", sort key, warehouse, -, location, from DATE,
// to DATE (excluded)): a location's movements over the period; ("MVHIST1", sort key,
// warehouse, stored pallet): a pallet's movements.
void gridbox_movements_history_get(Context& ctx, const Args& args)
{
    const bool byItem = isWord(args, 1, "ITEM");
    if (args.count() <= 4) {
        ctx.answer(movements(ctx, byItem, key(args, 2), key(args, 3), true, QVariant(), QVariant()));
        return;
    }
    ctx.answer(movements(ctx, byItem, key(args, 2), key(args, 4), false,
                         dateOrNull(ctx, args, 5, QStringLiteral("Start Date")),
                         dateOrNull(ctx, args, 6, QStringLiteral("End Date"))));
}

// rpt_location_history (warehouse, location or pallet as shown, start date, end date,
// sort key): the history report's rows; without dates it is the pallet's history.
void rpt_location_history(Context& ctx, const Args& args)
{
    const bool byItem = isWord(args, 4, "ITEM");
    const QVariant from = dateOrNull(ctx, args, 2, QStringLiteral("Start Date"));
    const QVariant to = dateOrNull(ctx, args, 3, QStringLiteral("End Date"));
    if (from.isNull() && to.isNull()) {
        ctx.answer(movements(ctx, byItem, key(args, 0), storedPallet(key(args, 1)), true, QVariant(), QVariant()));
        return;
    }
    ctx.answer(movements(ctx, byItem, key(args, 0), key(args, 1), false, from,
                         to.isNull() ? QVariant() : QVariant(to.toDate().addDays(1))));
}

// gridbox_warehouse_pallet_get ("PLTSTK1", warehouse, stored pallet): what the pallet holds.
void gridbox_warehouse_pallet_get(Context& ctx, const Args& args)
{
    ResultTable rows = ctx.query(
        "SELECT s.pallet AS Pallet, s.location AS Location, s.item AS Item, p.description AS Description,"
        " s.client AS Client, s.qty AS Qty, s.qty_reserved AS Reserved, s.uom AS UOM, s.grade AS Grade,"
        " s.lot_no AS \"Lot No\", s.expiry_date AS Expiry, s.stock_status AS Status, s.received_at AS Received"
        " FROM stock s LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
        " WHERE s.warehouse = ?1 AND s.pallet = ?2 AND s.qty > 0 ORDER BY s.item, s.stock_id",
        {key(args, 1), key(args, 2)},
        {{QStringLiteral("Expiry"), ValueKind::Date}, {QStringLiteral("Received"), ValueKind::DateTime}});
    showPalletColumn(rows, QStringLiteral("Pallet"));
    ctx.answer(rows);
}

void demoLocationQueries(Context& ctx, const InstallationOptions&)
{
    // The history of location A-01-01-1 and its pallet: received, put away, part picked.
    if (!anyRow(ctx, "SELECT 1 FROM stock_movement WHERE reference = 'DEMO-HISTORY'", {})) {
        const QDateTime now = ctx.now();
        addRows(ctx, QStringLiteral("stock_movement"),
                {"moved_at", "seq", "movement_type", "mode", "reference", "client", "item", "from_warehouse",
                 "from_location", "from_pallet", "to_warehouse", "to_location", "to_pallet", "qty_before", "qty_moved",
                 "qty_after", "uom", "grade", "maker"},
                {{now.addDays(-10), 1, "RECEIPT", "R", "DEMO-HISTORY", "DEMO", "ITEM001", "WH01", "RECV-01",
                  "P000000010", "WH01", "RECV-01", "P000000010", 0, 500, 500, "EA", "A", "SYSTEM"},
                 {now.addDays(-9), 2, "PUTAWAY", "S", "DEMO-HISTORY", "DEMO", "ITEM001", "WH01", "RECV-01",
                  "P000000010", "WH01", "A-01-01-1", "P000000010", 500, 500, 500, "EA", "A", "SYSTEM"},
                 {now.addDays(-2), 3, "PICK", "P", "DEMO-HISTORY", "DEMO", "ITEM001", "WH01", "A-01-01-1",
                  "P000000010", "WH01", "DESP-01", "P000000010", 500, 20, 480, "EA", "A", "SYSTEM"}});
    }
    // A pallet despatched whole: it has a history and no stock.
    addRowsIfMissing(ctx, QStringLiteral("pallet_history"), {"warehouse", "pallet"},
                     {"warehouse", "pallet", "client", "item", "location", "movement", "moved_at"},
                     {{"WH01", "P000000990", "DEMO", "ITEM002", "DESP-01", "DESPATCHED", ctx.now().addDays(-3)}});
    // The aisle list and the location pick list use grids.cpp's "LOCATIONSAISLE" and "LOCSTKHELPLOC".
    addGridLayout(ctx, QStringLiteral("PALLET_QUERY"),
                  {{"Pallet", 14, "L"}, {"Location", 14, "L"}, {"Zone", 8, "C"}, {"Aisle", 9, "C"},
                   {"Client", 10, "L"}, {"Lines", 9, "R"}, {"Qty", 8, "R"}});
    addGridLayout(ctx, QStringLiteral("LOCSTK1"),
                  {{"Location", 14, "L"}, {"Zone", 8, "C"}, {"Status", 12, "L"}, {"Client", 10, "L"},
                   {"Item", 14, "L"}, {"Description", 32, "L"}, {"Pallet", 14, "L"}, {"Qty", 8, "R"},
                   {"UOM", 7, "C"}, {"Grade", 9, "C"}, {"Lot No", 10, "L"}, {"Expiry", 13, "C"},
                   {"Received", 22, "C"}, {"Pick Face", 13, "C"}});
    addGridLayout(ctx, QStringLiteral("MVHIST1"),
                  {{"Date", 22, "C"}, {"Movement", 12, "L"}, {"Item", 14, "L"}, {"Client", 10, "L"},
                   {"Pallet", 14, "L"}, {"From", 14, "L"}, {"To", 14, "L"}, {"Qty", 8, "R"}, {"Balance", 11, "R"},
                   {"UOM", 7, "C"}, {"Reference", 13, "L"}, {"User", 10, "L"}});
    addGridLayout(ctx, QStringLiteral("PLTSTK1"),
                  {{"Pallet", 14, "L"}, {"Location", 14, "L"}, {"Item", 14, "L"}, {"Description", 32, "L"},
                   {"Client", 10, "L"}, {"Qty", 8, "R"}, {"Reserved", 12, "R"}, {"UOM", 7, "C"}, {"Grade", 9, "C"},
                   {"Lot No", 10, "L"}, {"Expiry", 13, "C"}, {"Status", 12, "L"}, {"Received", 22, "C"}});
}

} // namespace

void registerLocationQueries()
{
    registerProcedure(QStringLiteral("gridbox_location_attribute_get"), gridbox_location_attribute_get, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("gridbox_movements_history_get"), gridbox_movements_history_get, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("gridbox_warehouse_pallet_get"), gridbox_warehouse_pallet_get, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("rpt_location_history"), rpt_location_history, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_warehouse_location_detail"), rpt_warehouse_location_detail, Access::Read,
                      signedOn());
    registerInitStep(QStringLiteral("location queries"), demoLocationQueries);
}

} // namespace server::procedures
