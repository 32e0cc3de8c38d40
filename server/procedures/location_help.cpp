// Procedures of the location look-up: the zones of a warehouse, the aisles of a zone,
// the locations of an aisle with their usage, and the stock of one location; with the
// demo installation's location capacities.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/LocationUse.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/Procedures.h"

#include <cmath>

namespace server::procedures {

namespace {

// A filter value, or NULL (no filter) when blank or one of the words meaning every one
// ("All Zones" and "All" are rows the screens add to their lists).
QVariant filterOrAll(const Args& args, int i, std::initializer_list<const char*> allWords)
{
    const QString k = key(args, i);
    if (k.isEmpty())
        return QVariant();
    for (const char* word : allWords)
        if (k.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return QVariant();
    return k;
}

// zone_client_warehouse_get (client, warehouse): the active zones of the warehouse,
// when the client works in it: its home warehouse or one of its further warehouses (any
// client when none is given).
void zone_client_warehouse_get(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT z.zone AS Zone, z.description AS Description, z.zone_type AS zone_type FROM zone z"
        " WHERE z.warehouse = ?2 AND z.status = 'ACTIVE'"
        "   AND (?1 IS NULL"
        "        OR EXISTS (SELECT 1 FROM client c WHERE c.client = ?1 AND c.warehouse = z.warehouse)"
        "        OR EXISTS (SELECT 1 FROM client_warehouse cw"
        "                   WHERE cw.client = ?1 AND cw.warehouse = z.warehouse))"
        " ORDER BY z.zone",
        {keyOrNull(args, 0), key(args, 1)});
}

// get_aisle (warehouse, [not used], [zone]): the aisles of the warehouse's locations,
// of one zone unless the zone is blank or "All Zones".
void get_aisle(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT DISTINCT aisle AS Aisle FROM location"
        " WHERE warehouse = ?1 AND aisle IS NOT NULL AND aisle <> ''"
        "   AND (?2 IS NULL OR zone = ?2)"
        " ORDER BY aisle",
        {key(args, 0), filterOrAll(args, 2, {"All Zones", "All"})});
}

// get_whse_location_status (warehouse, zone, aisle, grid key): the locations, each with
// the share of it in use and of the weight it bears, and a status word; the columns of
// the grid layout "LOCSTKHELPLOC", in its order. The shares are the warehouse usage
// map's own (LocationUse.h), so that a map cell and the list it drills into agree: in
// use is the share of the volume where the stock's volume is known, else of the pallet
// places. Blank, "All Zones" or "All" select every zone or aisle.
void get_whse_location_status(Context& ctx, const Args& args)
{
    platform::ResultTable rows = ctx.query(
        "SELECT l.location AS location,"
        "  CASE WHEN l.max_pallets > 0"
        "       THEN CAST(ROUND(100.0 * COALESCE(s.pallets, 0) / l.max_pallets) AS INTEGER)"
        "       ELSE 0 END AS pct_used,"
        "  0 AS pct_weight,"
        "  CASE WHEN l.status <> 'AVAIL' THEN l.status"
        "       WHEN COALESCE(s.pallets, 0) = 0 THEN 'EMPTY'"
        "       WHEN s.pallets >= l.max_pallets THEN 'FULL'"
        "       ELSE 'IN USE' END AS status"
        " FROM location l"
        " LEFT JOIN (SELECT st.location AS location,"
        "                   COUNT(DISTINCT COALESCE(st.pallet, 'ROW' || st.stock_id)) AS pallets"
        "            FROM stock st"
        "            WHERE st.warehouse = ?1 AND st.qty > 0"
        "            GROUP BY st.location) s ON s.location = l.location"
        " WHERE l.warehouse = ?1 AND (?2 IS NULL OR l.zone = ?2) AND (?3 IS NULL OR l.aisle = ?3)"
        " ORDER BY l.location",
        {key(args, 0), filterOrAll(args, 1, {"All Zones", "All"}), filterOrAll(args, 2, {"All"})});
    const QHash<QString, LocationUse> uses = locationUsesByCode(ctx, key(args, 0));
    for (QVariantList& row : rows.rows) {
        const auto use = uses.constFind(row.value(0).toString().toUpper());
        if (use == uses.constEnd())
            continue;
        if (use->volumeUsed > 0)
            row[1] = qlonglong(std::llround(use->volumePercent()));
        row[2] = qlonglong(std::llround(use->weightPercent()));
    }
    ctx.answer(std::move(rows));
}

// rpt_location_status_attribute (warehouse, location, client or "ALL"): the stock in the
// location, one row per stock line with its attributes and the quantity available.
void rpt_location_status_attribute(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT s.client AS Client, s.item AS item_no, p.description AS Description,"
        "  " + shownPalletColumn("s.pallet", "pallet") + ", s.lot_no AS lot_no, s.expiry_date AS expiry_date,"
        "  s.grade AS Grade, s.uom AS UOM, s.qty AS qty_on_hand, s.qty_reserved AS qty_reserved,"
        "  s.qty - s.qty_reserved AS qty_avail"
        " FROM stock s"
        " LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
        " WHERE s.warehouse = ?1 AND s.location = ?2 AND s.qty > 0 AND (?3 IS NULL OR s.client = ?3)"
        " ORDER BY s.client, s.item, s.pallet",
        {key(args, 0), key(args, 1), filterOrAll(args, 2, {"ALL"})});
}

// The demo warehouse's racks bear a tonne a place, its pick faces half of that.
void demoLocationCapacities(Context& ctx, const InstallationOptions&)
{
    ctx.exec("UPDATE location SET max_weight = 1000 WHERE location_type = 'RACK' AND max_weight = 0");
    ctx.exec("UPDATE location SET max_weight = 500 WHERE location_type = 'PICK' AND max_weight = 0");
}

} // namespace

void registerLocationHelp()
{
    registerProcedure(QStringLiteral("zone_client_warehouse_get"), zone_client_warehouse_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_aisle"), get_aisle, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_whse_location_status"), get_whse_location_status, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_location_status_attribute"), rpt_location_status_attribute, Access::Read, signedOn());
    registerInitStep(QStringLiteral("location capacities"), demoLocationCapacities);
}

} // namespace server::procedures
