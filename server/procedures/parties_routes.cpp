// Procedures of the route screen: the delivery routes of the warehouses and the drops a
// route serves (the customers' delivery points, numbered in the order the route serves
// them); with the demo rows its flows need.
//
// Every value is checked here before it is stored, so that a bad value comes back as a
// status row with a message and changes nothing.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Parties.h"
#include "server/procedures/Procedures.h"

#include <QRegularExpression>

namespace server::procedures {

namespace {

// Keeps delivery routes and the drops on them in two tables. A route is one row of delivery_route;
// its drops are the customer_delivery rows that carry its route_id and a drop_seq, so no list is
// stored with the route. Each procedure reads its arguments by position and answers through the
// Context, either with rows or with a status of 0 for done and -1 for refused. Saving a route and
// placing a drop guard one rule from two sides: a route and the clients of its drops belong to the
// same warehouse. The registration at the end ties the procedures to their names and access.
constexpr int kMaxRouteId = 20;

// Ends before any WHERE or ORDER BY so that both reads can append their own. The ten columns stand
// in the order of the ROUTEMAINTAIN grid layout below, so a change here needs the same change
// there. num_drop is counted on each read and cannot drift from the drops.
const QByteArray kRouteColumns =
    "SELECT r.route_id, r.warehouse AS Warehouse, r.despatch AS despatch_grid, r.vehicle_id, r.load_unit,"
    " r.load_volume, r.load_weight, r.num_trip,"
    " (SELECT COUNT(*) FROM customer_delivery d WHERE d.route_id = r.route_id) AS num_drop, r.remark AS Remark"
    " FROM delivery_route r";

// delivery_routes_master_get [route]: every route, or the one route.
void delivery_routes_master_get(Context& ctx, const Args& args)
{
    // Only a call without arguments lists every route. A blank route still goes to the filter
    // below.
    if (args.count() == 0) {
        ctx.answerQuery(kRouteColumns + " ORDER BY r.warehouse, r.route_id");
        return;
    }
    ctx.answerQuery(kRouteColumns + " WHERE r.route_id = ?1", {key(args, 0)});
}

// A figure typed on the screen: blank is 0; anything else must be a number of at least 0
// (a whole one when `whole`).
bool readFigure(const Args& args, int i, bool whole, QVariant* value)
{
    const QString text = key(args, i);
    if (text.isEmpty()) {
        *value = 0;
        return true;
    }
    // Digits are needed on both sides of the point, and signs and exponents fail: "12.50" is read
    // as 12.5, while "-1", ".5" and "1e3" are refused. The whole form refuses "12.0" too. On a
    // refusal *value is left untouched.
    static const QRegularExpression form(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    static const QRegularExpression wholeForm(QStringLiteral("^[0-9]+$"));
    if (!(whole ? wholeForm : form).match(text).hasMatch())
        return false;
    *value = whole ? QVariant(text.toLongLong()) : QVariant(text.toDouble());
    return true;
}

// delivery_routes_master_update: user, route, warehouse, despatch station, vehicle, load
// unit, load volume, load weight, number of trips, remark (all text).
void delivery_routes_master_update(Context& ctx, const Args& args)
{
    const QString route = key(args, 1);
    const QString warehouse = key(args, 2);
    if (route.isEmpty() || route.size() > kMaxRouteId) {
        ctx.answerStatus(-1, QStringLiteral("Invalid route ID."),
                         QStringLiteral("A route ID has 1 to %1 characters.").arg(kMaxRouteId));
        return;
    }
    if (warehouse.isEmpty()
        || ctx.query("SELECT warehouse FROM warehouse WHERE warehouse = ?1", {warehouse}).rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Invalid warehouse %1.").arg(warehouse),
                         QStringLiteral("Please specify Warehouse"));
        return;
    }
    // The station is optional, but when given it is looked up together with the warehouse, so a
    // station code that exists only in another warehouse is refused.
    const QString despatch = key(args, 3);
    if (!despatch.isEmpty()
        && ctx.query("SELECT station FROM station WHERE warehouse = ?1 AND station = ?2", {warehouse, despatch})
               .rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Invalid despatch station %1 for warehouse %2.").arg(despatch, warehouse));
        return;
    }
    // figures and names run in parallel, and entry i comes from argument 5 + i. The last one, i =
    // 3, is argument 8, the number of trips, and the only one that must be whole.
    QVariant figures[4];
    const char* names[] = {"Load Unit", "Load Volume", "Load Weight", "Number of Trips"};
    for (int i = 0; i < 4; ++i) {
        if (!readFigure(args, 5 + i, i == 3, &figures[i])) {
            ctx.answerStatus(-1, QStringLiteral("Invalid %1: %2.").arg(QLatin1String(names[i]), key(args, 5 + i)),
                             i == 3 ? QStringLiteral("Enter a whole number of 0 or more.")
                                    : QStringLiteral("Enter a number of 0 or more."));
            return;
        }
    }
    // Read before the upsert because it serves twice: its warehouse shows whether the route is
    // being moved, and an empty result makes the closing message say "created" instead of
    // "updated".
    const platform::ResultTable before =
        ctx.query("SELECT warehouse FROM delivery_route WHERE route_id = ?1" + ctx.forUpdate(), {route});
    // Only a real change of warehouse counts as a move: "wh01" against a stored "WH01" passes. A
    // route without drops may move freely; one with drops may not, since they would end up on a
    // route of a warehouse that does not serve their clients.
    if (!before.rows.isEmpty() && before.rows.first().value(0).toString().compare(warehouse, Qt::CaseInsensitive) != 0
        && !ctx.query("SELECT 1 AS found FROM customer_delivery WHERE route_id = ?1 LIMIT 1", {route}).rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Route %1 still serves drops of warehouse %2.")
                                 .arg(route, before.rows.first().value(0).toString()),
                         QStringLiteral("Clear its drops before moving it to another warehouse."));
        return;
    }
    ctx.upsert(QStringLiteral("delivery_route"), {QStringLiteral("route_id")},
               {{"route_id", route},
                {"warehouse", warehouse},
                {"despatch", keyOrNull(args, 3)},
                {"vehicle_id", keyOrNull(args, 4)},
                {"load_unit", figures[0]},
                {"load_volume", figures[1]},
                {"load_weight", figures[2]},
                {"num_trip", figures[3]},
                {"remark", keyOrNull(args, 9)},
                {"changed_by", key(args, 0)},
                {"changed_at", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Route %1 %2.").arg(route, before.rows.isEmpty() ? QStringLiteral("created")
                                                                                       : QStringLiteral("updated")));
}

// delivery_routes_master_delete (user, route): refused while drops or post codes use it.
void delivery_routes_master_delete(Context& ctx, const Args& args)
{
    const QString route = key(args, 1);
    if (ctx.query("SELECT route_id FROM delivery_route WHERE route_id = ?1" + ctx.forUpdate(), {route})
            .rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Route %1 does not exist.").arg(route));
        return;
    }
    // Each query takes the route as ?1 and returns a row when something still uses it. Another
    // table that refers to routes needs only an entry here. The first hit ends the check, so a
    // route used by both is reported with its drops only.
    const struct {
        const char* sql;
        const char* what;
    } references[] = {
        {"SELECT 1 AS found FROM customer_delivery WHERE route_id = ?1 LIMIT 1", "delivery drops"},
        {"SELECT 1 AS found FROM postal_delivery_zone WHERE delivery_zone = ?1 LIMIT 1", "post codes"},
    };
    for (const auto& r : references) {
        if (!ctx.query(r.sql, {route}).rows.isEmpty()) {
            ctx.answerStatus(-1, QStringLiteral("Route %1 cannot be deleted.").arg(route),
                             QStringLiteral("It is still used by %1.").arg(QLatin1String(r.what)));
            return;
        }
    }
    ctx.exec("DELETE FROM delivery_route WHERE route_id = ?1", {route});
    ctx.answerStatus(0, QStringLiteral("Route %1 deleted.").arg(route));
}

// warehouse_delivery_get ("DELIVERYWHSE", warehouse, -, [order]): the delivery points of
// the warehouse's clients' customers: route, drop, the three keys (client, customer,
// delivery), then name, town and post code. Order "ROUTE": by route and drop, routed
// points first; otherwise by the keys.
void warehouse_delivery_get(Context& ctx, const Args& args)
{
    const bool byRoute = key(args, 3).compare(QLatin1String("ROUTE"), Qt::CaseInsensitive) == 0;
    // The warehouse is that of the point's client, not of its route, so points without a route are
    // listed as well. The CASE puts those last explicitly, because databases differ on where NULL
    // sorts. The three keys close both orders and settle ties between equal drop numbers.
    ctx.answerQuery(
        QByteArray("SELECT d.route_id, d.drop_seq, d.client, d.customer, d.delivery, d.name, d.city, d.postcode"
              " FROM customer_delivery d JOIN client c ON c.client = d.client WHERE c.warehouse = ?1 ORDER BY ")
       + (byRoute ? "CASE WHEN d.route_id IS NULL THEN 1 ELSE 0 END, d.route_id, d.drop_seq, " : "")
       + "d.client, d.customer, d.delivery",
        {key(args, 1)});
}

// customer_delivery_route_update (user, client, customer, delivery, route, drop): puts a
// delivery point on a route at a drop number (0 appends it; a number another drop has
// moves that drop and the ones after it up by one), or takes it off its route (no route,
// drop -1).
void customer_delivery_route_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString customer = key(args, 2);
    const QString delivery = key(args, 3);
    const QString route = key(args, 4);
    // Brings the warehouse of the point's client along, which the route's warehouse is compared
    // with further down.
    const platform::ResultTable point = ctx.query(
        "SELECT d.delivery, c.warehouse FROM customer_delivery d JOIN client c ON c.client = d.client"
        " WHERE d.client = ?1 AND d.customer = ?2 AND d.delivery = ?3"
            + ctx.forUpdate(),
        {client, customer, delivery});
    if (point.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Delivery point %1 of customer %2 does not exist.").arg(delivery, customer));
        return;
    }
    // The minus sign is let through here because -1 comes with a blank route. A negative number
    // together with a route is refused later.
    static const QRegularExpression wholeForm(QStringLiteral("^-?[0-9]+$"));
    const QString dropText = key(args, 5);
    if (!wholeForm.match(dropText).hasMatch()) {
        ctx.answerStatus(-1, QStringLiteral("Invalid drop number %1.").arg(dropText));
        return;
    }
    const qint64 drop = dropText.toLongLong();
    const QVariantList keys{client, customer, delivery};
    // Without a route the drop number has been checked for its form only, and its value is
    // ignored. Route and drop are cleared together, and the remaining drops keep their numbers:
    // taking 2 out of 1, 2, 3 leaves 1, 3.
    if (route.isEmpty()) {
        ctx.exec("UPDATE customer_delivery SET route_id = NULL, drop_seq = NULL"
                 " WHERE client = ?1 AND customer = ?2 AND delivery = ?3",
                 keys);
        ctx.answerStatus(0, QStringLiteral("Delivery point %1 taken off its route.").arg(delivery));
        return;
    }
    const platform::ResultTable found =
        ctx.query("SELECT warehouse FROM delivery_route WHERE route_id = ?1", {route});
    if (found.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Route %1 does not exist.").arg(route));
        return;
    }
    if (found.rows.first().value(0).toString().compare(point.rows.first().value(1).toString(), Qt::CaseInsensitive)
        != 0) {
        ctx.answerStatus(-1, QStringLiteral("Route %1 belongs to warehouse %2.")
                                 .arg(route, found.rows.first().value(0).toString()),
                         QStringLiteral("The delivery point is served from warehouse %1.")
                             .arg(point.rows.first().value(1).toString()));
        return;
    }
    if (drop < 0) {
        ctx.answerStatus(-1, QStringLiteral("Invalid drop number %1.").arg(dropText));
        return;
    }
    // The route's other drops, locked while they are renumbered.
    const QByteArray others = "FROM customer_delivery WHERE route_id = ?1"
                              " AND NOT (client = ?2 AND customer = ?3 AND delivery = ?4)";
    // The rows read are not used; the query is run for its locks. The point itself is excluded
    // from "others", so saving it again at its present number does not collide with itself.
    ctx.query("SELECT drop_seq " + others + ctx.forUpdate(), {route, client, customer, delivery});
    qint64 seq = drop;
    // Appending takes the highest number plus one and does not fill gaps: others at 1, 2, 5 give
    // 6, and a route with no other drops gives 1.
    if (seq == 0) {
        seq = ctx.scalar("SELECT COALESCE(MAX(drop_seq), 0) + 1 " + others, {route, client, customer, delivery})
                  .toLongLong();
    } else if (!ctx.query("SELECT 1 AS found " + others + " AND drop_seq = ?5",
                          {route, client, customer, delivery, seq})
                    .rows.isEmpty()) {
        // Reached only when the wanted number is taken. With others at 1, 2, 3, 5, placing the
        // point at 2 turns them into 1, 3, 4, 6. A free number such as 4 moves nothing, so gaps
        // are allowed.
        ctx.exec("UPDATE customer_delivery SET drop_seq = drop_seq + 1 WHERE route_id = ?1"
                 " AND NOT (client = ?2 AND customer = ?3 AND delivery = ?4) AND drop_seq >= ?5",
                 {route, client, customer, delivery, seq});
    }
    // keys fills ?1 to ?3, and the appended route and number become ?4 and ?5. A point coming from
    // another route is simply overwritten, which leaves a gap there.
    ctx.exec("UPDATE customer_delivery SET route_id = ?4, drop_seq = ?5"
             " WHERE client = ?1 AND customer = ?2 AND delivery = ?3",
             keys + QVariantList{route, seq});
    // Reports seq rather than the number sent, so that a caller who sent 0 learns which drop was
    // assigned.
    ctx.answerStatus(0, QStringLiteral("Delivery point %1 is drop %2 of route %3.")
                            .arg(delivery, QString::number(seq), route));
}

// Adds the column layouts of the two grids and no routes or drops.
void demoRoutes(Context& ctx, const InstallationOptions&)
{
    addGridLayout(ctx, QStringLiteral("ROUTEMAINTAIN"),
                  {{"Route ID", 14, "L"}, {"Warehouse", 10, "C"}, {"Despatch", 10, "C"}, {"Vehicle", 8, "L"},
                   {"Load Unit", 10, "R"}, {"Volume", 8, "R"}, {"Weight", 8, "R"}, {"Trips", 6, "R"},
                   {"Drops", 7, "R"}, {"Remarks", 20, "L"}});
    // The eight columns follow the SELECT of warehouse_delivery_get, in the same order.
    addGridLayout(ctx, QStringLiteral("DELIVERYWHSE"),
                  {{"Route", 13, "L"}, {"Drop", 6, "R"}, {"Client", 8, "L"}, {"Customer", 10, "L"},
                   {"Delivery", 11, "L"}, {"Name", 20, "L"}, {"Town", 12, "L"}, {"Post Code", 10, "C"}});
}

} // namespace

// The writing procedures name their user by position, counted from 1: actor(1) is the argument the
// code reads at index 0. Moving the user in an argument list means changing this number too.
void registerPartiesRoutes()
{
    registerProcedure(QStringLiteral("delivery_routes_master_get"), delivery_routes_master_get, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("delivery_routes_master_update"), delivery_routes_master_update, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("delivery_routes_master_delete"), delivery_routes_master_delete, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("warehouse_delivery_get"), warehouse_delivery_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("customer_delivery_route_update"), customer_delivery_route_update,
                      Access::Write, actor(1));
    registerInitStep(QStringLiteral("delivery routes"), demoRoutes);
}

} // namespace server::procedures
