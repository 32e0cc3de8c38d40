// Procedures of the warehouse and system configuration: warehouses, stations, zones
// and the stations that serve them, aisle definitions and the locations generated from
// them; the option list of the configuration screen, parameter codes and the states of
// countries, configuration entries by group, document number series; the look-up kinds
// opened there; with the demo installation's rows.
//
// Codes the client sends are checked here as well as on the screens: a bad value is
// refused with a status row that says why, and nothing is written.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Accounts.h"
#include "server/procedures/Common.h"
#include "server/procedures/LocationUse.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/StationTime.h"
#include "server/procedures/Procedures.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <initializer_list>

namespace server::procedures {

namespace {

using platform::ResultTable;

// ---- shared checks ----------------------------------------------------------------------

// Key codes: letters, digits, blanks and _ ( ) - / & only.
bool isKeyCode(const QString& code)
{
    static const QRegularExpression keyCode(QStringLiteral("^[A-Za-z0-9_()\\-/& ]+$"));
    return keyCode.match(code).hasMatch();
}

// A key argument, upper-cased as the screens type it.
QString code(const Args& args, int i)
{
    return key(args, i).toUpper();
}

// The status row for a refused key code; empty when the code is good.
QString keyProblem(const QString& what, const QString& value, int maxLength)
{
    if (value.isEmpty())
        return QStringLiteral("%1 is required.").arg(what);
    if (!isKeyCode(value))
        return QStringLiteral("%1 \"%2\" may hold letters, digits, blanks and _()-/& only.").arg(what, value);
    if (value.size() > maxLength)
        return QStringLiteral("%1 \"%2\" is longer than %3 characters.").arg(what, value).arg(maxLength);
    return QString();
}

// A number argument: NULL (also a blank or a text the client found no number in) gives
// `def`.
double number(const Args& args, int i, double def = 0)
{
    return args.number(i, def);
}

// A number argument kept NULL when not given.
QVariant optionalNumber(const Args& args, int i)
{
    return args.isNull(i) || key(args, i).isEmpty() ? QVariant() : QVariant(args.number(i));
}

bool isWhole(double value)
{
    return std::floor(value) == value;
}

// A whole-number argument kept NULL when not given or not whole (it then matches no
// key).
QVariant optionalInteger(const Args& args, int i)
{
    const QVariant value = optionalNumber(args, i);
    return value.isValid() && isWhole(value.toDouble()) ? QVariant(qint64(value.toDouble())) : QVariant();
}

// "Y" or "N" from a flag argument: exactly "Y" counts as set.
QString yesNo(const Args& args, int i)
{
    return code(args, i) == u"Y" ? QStringLiteral("Y") : QStringLiteral("N");
}

bool exists(Context& ctx, const QByteArray& sql, const QVariantList& binds)
{
    return !ctx.scalar(sql, binds).isNull();
}

bool isParameterCode(Context& ctx, const QString& group, const QString& value)
{
    return exists(ctx, "SELECT 1 FROM parameter WHERE param_group = ?1 AND param_code = ?2", {group, value});
}

bool warehouseExists(Context& ctx, const QString& warehouse)
{
    return exists(ctx, "SELECT 1 FROM warehouse WHERE warehouse = ?1", {warehouse});
}

// Refuses the call when the warehouse does not exist; answers whether it does.
bool requireWarehouse(Context& ctx, const QString& warehouse)
{
    if (warehouseExists(ctx, warehouse))
        return true;
    ctx.answerStatus(-1, QStringLiteral("Warehouse %1 does not exist.").arg(warehouse));
    return false;
}

// The configuration entry's value, `def` when blank.
QString configValue(Context& ctx, const char* cfgCode, const QString& def = QString())
{
    const QString value =
        ctx.scalar("SELECT cfg_value FROM system_config WHERE cfg_code = ?1", {QString::fromLatin1(cfgCode)})
            .toString();
    return value.isEmpty() ? def : value;
}

// Refuses the call with a status row; answers false so that callers can return it.
bool refuse(Context& ctx, const QString& message, const QString& detail = QString())
{
    ctx.answerStatus(-1, message, detail);
    return false;
}

// ---- warehouses -------------------------------------------------------------------------

// warehouses_update (user, warehouse, facility type, description, address, building,
// country, post code, phone, fax, series group, configuration text, status, host
// warehouse, third street line, town, state, remark, area N, walk sequence N, report
// printer, GS1 country N, GS1 company N, last SSCC N): creates or amends a warehouse.
void warehouses_update(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    const QString warehouse = code(args, 1);
    if (const QString problem = keyProblem(QStringLiteral("Warehouse code"), warehouse, 50); !problem.isEmpty()) {
        refuse(ctx, problem);
        return;
    }
    const QString description = key(args, 3);
    if (description.isEmpty()) {
        refuse(ctx, QStringLiteral("Please give the warehouse a description."));
        return;
    }
    const QString country = code(args, 6);
    if (!country.isEmpty() && !isParameterCode(ctx, QStringLiteral("COUNTRY"), country)) {
        refuse(ctx, QStringLiteral("Country %1 is not a code of the country list.").arg(country));
        return;
    }
    const QString seqGroup = code(args, 10);
    if (!seqGroup.isEmpty() && !isParameterCode(ctx, QStringLiteral("SEQ_GROUP"), seqGroup)) {
        refuse(ctx, QStringLiteral("Series group %1 does not exist.").arg(seqGroup),
               QStringLiteral("Choose one of the series groups (SEQ_GROUP)."));
        return;
    }
    static const QRegularExpression flags(QStringLiteral("^[YN]{3}$"));
    const QString cfg = key(args, 11).toUpper();
    if (!flags.match(cfg).hasMatch()) {
        refuse(ctx, QStringLiteral("The warehouse flags \"%1\" must be three letters Y or N.").arg(cfg));
        return;
    }
    const QString hostWarehouse = code(args, 13);
    if (!hostWarehouse.isEmpty() && hostWarehouse != warehouse && !warehouseExists(ctx, hostWarehouse)) {
        refuse(ctx, QStringLiteral("Host warehouse %1 does not exist.").arg(hostWarehouse));
        return;
    }
    const QVariant area = optionalNumber(args, 18);
    const QVariant walk = optionalNumber(args, 19);
    const QVariant lastSscc = optionalNumber(args, 23);
    if ((area.isValid() && area.toDouble() < 0) || (walk.isValid() && !isWhole(walk.toDouble()))
        || (lastSscc.isValid() && (lastSscc.toDouble() < 0 || !isWhole(lastSscc.toDouble())))) {
        refuse(ctx, QStringLiteral("Area must not be negative; walk order and last number must be whole numbers."));
        return;
    }
    const QString status = code(args, 12).isEmpty() ? QStringLiteral("ACTIVE") : code(args, 12);
    const bool created = ctx.upsert(
        QStringLiteral("warehouse"), {QStringLiteral("warehouse")},
        {{"warehouse", warehouse},
         {"facility_type", code(args, 2).isEmpty() ? QStringLiteral("WAREHOUSE") : code(args, 2)},
         {"description", description},
         {"address1", args.value(4)},
         {"address2", args.value(5)},
         {"country", country.isEmpty() ? QVariant() : QVariant(country)},
         {"post_code", args.value(7)},
         {"phone", args.value(8)},
         {"fax", args.value(9)},
         {"seq_group", seqGroup.isEmpty() ? QVariant() : QVariant(seqGroup)},
         {"warehouse_cfg", cfg},
         {"status", status},
         {"host_whse", hostWarehouse.isEmpty() ? QVariant() : QVariant(hostWarehouse)},
         {"address3", args.value(14)},
         {"town", args.value(15)},
         {"state", key(args, 16).isEmpty() ? QVariant() : QVariant(code(args, 16))},
         {"remark", args.value(17)},
         {"warehouse_area", area},
         {"walk_seq", walk.isValid() ? QVariant(qint64(walk.toDouble())) : QVariant()},
         {"report_printer", args.value(20)},
         {"gs1_country", key(args, 21).isEmpty() ? QVariant() : QVariant(key(args, 21))},
         {"gs1_company", key(args, 22).isEmpty() ? QVariant() : QVariant(key(args, 22))},
         {"last_sscc", lastSscc.isValid() ? QVariant(qint64(lastSscc.toDouble())) : QVariant()},
         {"changed_by", user},
         {"changed_at", ctx.now()}});
    // A user who works in chosen warehouses works in the ones he creates too, or he
    // could not pick them from his list.
    if (created && exists(ctx, "SELECT 1 FROM user_warehouse WHERE user_id = ?1", {user}))
        ctx.exec("INSERT INTO user_warehouse (user_id, warehouse) VALUES (?1, ?2)"
                 " ON CONFLICT (user_id, warehouse) DO NOTHING",
                 {user, warehouse});
    ctx.answerStatus(0, created ? QStringLiteral("Warehouse %1 created.").arg(warehouse)
                                : QStringLiteral("Warehouse %1 updated.").arg(warehouse));
}

// warehouses_delete (warehouse, user): the warehouse with its zones, stations, aisle
// definitions and locations. Refused while it holds stock or is a client's warehouse.
void warehouses_delete(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    if (!requireWarehouse(ctx, warehouse))
        return;
    const qint64 stock = ctx.scalar("SELECT COUNT(*) FROM stock WHERE warehouse = ?1 AND qty > 0", {warehouse})
                             .toLongLong();
    if (stock > 0) {
        refuse(ctx, QStringLiteral("Warehouse %1 still holds stock.").arg(warehouse),
               QStringLiteral("%1 stock lines must be moved out or adjusted first.").arg(stock));
        return;
    }
    const QString client = ctx.scalar("SELECT client FROM client WHERE warehouse = ?1 ORDER BY client LIMIT 1",
                                      {warehouse})
                               .toString();
    if (!client.isEmpty()) {
        refuse(ctx, QStringLiteral("Warehouse %1 is the warehouse of client %2.").arg(warehouse, client),
               QStringLiteral("Give the client another warehouse first."));
        return;
    }
    const QVariantList w{warehouse};
    const qint64 locations = ctx.exec("DELETE FROM location WHERE warehouse = ?1", w);
    const qint64 zones = ctx.exec("DELETE FROM zone WHERE warehouse = ?1", w);
    const qint64 stations = ctx.exec("DELETE FROM station WHERE warehouse = ?1", w);
    for (const char* sql : {"DELETE FROM zone_station WHERE warehouse = ?1",
                            "DELETE FROM location_setup WHERE warehouse = ?1",
                            "DELETE FROM user_warehouse WHERE warehouse = ?1",
                            "DELETE FROM client_warehouse WHERE warehouse = ?1",
                            "DELETE FROM product_prefer_location WHERE warehouse = ?1",
                            "DELETE FROM warehouse WHERE warehouse = ?1"})
        ctx.exec(sql, w);
    ctx.answerStatus(0, QStringLiteral("Warehouse %1 deleted.").arg(warehouse),
                     QStringLiteral("%1 zones, %2 stations and %3 locations removed with it.")
                         .arg(zones)
                         .arg(stations)
                         .arg(locations));
}

// ---- stations ---------------------------------------------------------------------------

// Stored "ACTIVE" is shown as "AVAILABLE".
const char* const kStationStatus = "CASE WHEN s.status = 'ACTIVE' THEN 'AVAILABLE' ELSE s.status END";

// tms_station_master_get (warehouse, -, "ALL"): the warehouse's stations; any other
// option than "ALL" lists the available ones, and "FREE" (the yard gate's, with its
// shipment type second) the available ones no container is parked on.
void tms_station_master_get(Context& ctx, const Args& args)
{
    if (isWord(args, 2, "FREE")) {
        ctx.answerQuery("SELECT s.station, s.station_type AS station_task, s.container_type AS station_type,"
                        " s.description AS Description FROM station s"
                        " WHERE s.warehouse = ?1 AND s.status = 'ACTIVE' AND s.allocated <> 'Y'"
                        " ORDER BY s.station",
                        {code(args, 0)});
        return;
    }
    ctx.answerQuery(QByteArray("SELECT s.station, s.station_type AS station_task, s.container_type AS station_type, ")
                        + kStationStatus
                        + " AS Status, s.allocated, s.shipment_no, s.container_no AS Container_No,"
                          " s.description AS Description"
                          " FROM station s WHERE s.warehouse = ?1 AND (?2 = 1 OR s.status = 'ACTIVE')"
                          " ORDER BY s.station",
                    {code(args, 0), isWord(args, 2, "ALL") ? 1 : 0});
}

// tms_station_master_get2, two shapes:
// ("STATION", warehouse, station): the station's record;
// ("ZONETYPE" + kind, warehouse, -, kind, -): the pick list of a zone's stations of
// that kind, a selection flag first: the available stations of the kind, and every
// station of that kind a zone of the warehouse holds, so that a save never drops one.
void tms_station_master_get2(Context& ctx, const Args& args)
{
    const QString shape = code(args, 0);
    const QString warehouse = code(args, 1);
    if (shape == u"STATION") {
        ctx.answerQuery(QByteArray("SELECT s.station, s.station_type AS station_task,"
                                   " s.container_type AS station_type, ")
                            + kStationStatus
                            + " AS Status, s.allocated, s.length AS Length, s.width AS Width,"
                              " s.height AS Height, s.stack_factor, s.shipment_no, s.container_no AS Container_No,"
                              " s.arrival_date, s.depart_date"
                              " FROM station s WHERE s.warehouse = ?1 AND s.station = ?2",
                        {warehouse, code(args, 2)});
        return;
    }
    const QString kind = code(args, 3);
    ctx.answerQuery(QByteArray("SELECT 'N' AS selected, k.station, s.description AS Description, ")
                        + kStationStatus
                        + " AS Status"
                          " FROM (SELECT station FROM station WHERE warehouse = ?1 AND station_type = ?2"
                          "         AND status = 'ACTIVE'"
                          "       UNION SELECT station FROM zone_station WHERE warehouse = ?1"
                          "         AND station_type = ?2) k"
                          " LEFT JOIN station s ON s.warehouse = ?1 AND s.station = k.station"
                          " ORDER BY k.station",
                    {warehouse, kind});
}

// The station's task, type and dimensions, checked; false after a refusal.
bool checkStationFields(Context& ctx, const QString& task, const QString& type, double length, double width,
                        double height, double stack)
{
    if (task.isEmpty())
        return refuse(ctx, QStringLiteral("Please choose the station task."));
    if (!isParameterCode(ctx, QStringLiteral("STATION_TASK"), task))
        return refuse(ctx, QStringLiteral("Station task %1 is not a code of STATION_TASK.").arg(task));
    if (!type.isEmpty() && !isParameterCode(ctx, QStringLiteral("CONTAINER TYPE"), type))
        return refuse(ctx, QStringLiteral("Station type %1 is not a code of CONTAINER TYPE.").arg(type));
    if (length < 0 || width < 0 || height < 0 || stack <= 0)
        return refuse(ctx, QStringLiteral("Dimensions must not be negative and the stack factor must be above 0."));
    return true;
}

// tms_station_master_update (warehouse, station, task, type, length N, width N, height
// N, stack factor N, assigned, status, shipment, container, arrival, departure, user).
void tms_station_master_update(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    const QString station = code(args, 1);
    if (station.isEmpty()) {
        refuse(ctx, QStringLiteral("Please choose a station in the list."));
        return;
    }
    if (!exists(ctx, "SELECT 1 FROM station WHERE warehouse = ?1 AND station = ?2", {warehouse, station})) {
        refuse(ctx, QStringLiteral("Station %1 does not exist in warehouse %2.").arg(station, warehouse),
               QStringLiteral("New stations are made on the Setup tab."));
        return;
    }
    const QString task = code(args, 2);
    const QString type = code(args, 3);
    if (!checkStationFields(ctx, task, type, number(args, 4), number(args, 5), number(args, 6), number(args, 7, 1)))
        return;
    const QString shownStatus = code(args, 9);
    if (shownStatus != u"AVAILABLE" && shownStatus != u"BLOCKED") {
        refuse(ctx, QStringLiteral("The station status must be AVAILABLE or BLOCKED."));
        return;
    }
    bool arrivalGiven = false;
    bool departureGiven = false;
    const QDateTime arrival = stationTime(args, 12, &arrivalGiven);
    const QDateTime departure = stationTime(args, 13, &departureGiven);
    if ((arrivalGiven && !arrival.isValid()) || (departureGiven && !departure.isValid())) {
        refuse(ctx, QStringLiteral("The arrival or departure is not a date and time."),
               QStringLiteral("Write it as dd MMM yyyy hh:mm, e.g. 05 Mar 2026 14:30."));
        return;
    }
    if (arrival.isValid() && departure.isValid() && departure < arrival) {
        refuse(ctx, QStringLiteral("The departure is before the arrival."));
        return;
    }
    ctx.exec("UPDATE station SET station_type = ?3, container_type = ?4, length = ?5, width = ?6, height = ?7,"
             " stack_factor = ?8, allocated = ?9, status = ?10, shipment_no = ?11, container_no = ?12,"
             " arrival_date = ?13, depart_date = ?14, changed_by = ?15, changed_at = ?16"
             " WHERE warehouse = ?1 AND station = ?2",
             {warehouse, station, task, type.isEmpty() ? QVariant() : QVariant(type), number(args, 4),
              number(args, 5), number(args, 6), number(args, 7, 1), yesNo(args, 8),
              shownStatus == u"AVAILABLE" ? QStringLiteral("ACTIVE") : shownStatus, args.value(10),
              args.value(11), arrival.isValid() ? QVariant(arrival) : QVariant(),
              departure.isValid() ? QVariant(departure) : QVariant(), key(args, 14), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Station %1 updated.").arg(station));
}

// tms_station_master_create (warehouse, task, type, prefix, from N, to N, length N,
// width N, height N, stack factor N, user): stations prefix + number for every number
// of the range, the number padded to the digits of the last; codes that exist already
// are left as they are.
void tms_station_master_create(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    if (!requireWarehouse(ctx, warehouse))
        return;
    const QString task = code(args, 1);
    const QString type = code(args, 2);
    if (!checkStationFields(ctx, task, type, number(args, 6), number(args, 7), number(args, 8), number(args, 9, 1)))
        return;
    const QString prefix = code(args, 3);
    if (!prefix.isEmpty() && !isKeyCode(prefix)) {
        refuse(ctx, QStringLiteral("The prefix may hold letters, digits, blanks and _()-/& only."));
        return;
    }
    if (args.isNull(4) || args.isNull(5)) {
        refuse(ctx, QStringLiteral("Please give the range: From and To, whole numbers."));
        return;
    }
    const double from = number(args, 4);
    const double to = number(args, 5);
    constexpr int kMostAtOnce = 500;
    if (!isWhole(from) || !isWhole(to) || from < 0 || to < from || to - from >= kMostAtOnce) {
        refuse(ctx, QStringLiteral("From and To must be whole numbers, From not above To."),
               QStringLiteral("At most %1 stations are made at once.").arg(kMostAtOnce));
        return;
    }
    const int digits = int(QString::number(qint64(to)).size());
    QStringList made;
    QStringList existing;
    for (qint64 n = qint64(from); n <= qint64(to); ++n) {
        const QString station = prefix + QString::number(n).rightJustified(digits, u'0');
        const bool inserted =
            ctx.exec("INSERT INTO station (warehouse, station, station_type, container_type, length, width, height,"
                     " stack_factor, status, changed_by, changed_at)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 'ACTIVE', ?9, ?10)"
                     " ON CONFLICT (warehouse, station) DO NOTHING",
                     {warehouse, station, task, type.isEmpty() ? QVariant() : QVariant(type), number(args, 6),
                      number(args, 7), number(args, 8), number(args, 9, 1), key(args, 10), ctx.now()})
            > 0;
        (inserted ? made : existing) << station;
    }
    ctx.answerStatus(0, made.size() == 1 ? QStringLiteral("1 station created.") : QStringLiteral("%1 stations created.").arg(made.size()),
                     existing.isEmpty() ? QString()
                                        : QStringLiteral("Already there and left as they were: %1.")
                                              .arg(existing.join(QStringLiteral(", "))));
}

// tms_station_master_delete (warehouse, station, user): refused while the station is
// assigned to a shipment or serves a zone.
void tms_station_master_delete(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    const QString station = code(args, 1);
    const ResultTable rows =
        ctx.query("SELECT allocated, shipment_no FROM station WHERE warehouse = ?1 AND station = ?2", {warehouse, station});
    if (station.isEmpty() || rows.rows.isEmpty()) {
        refuse(ctx, station.isEmpty() ? QStringLiteral("Please choose a station in the list.")
                                      : QStringLiteral("Station %1 does not exist in warehouse %2.").arg(station, warehouse));
        return;
    }
    if (rows.rows.first().value(0).toString() == u"Y") {
        refuse(ctx, QStringLiteral("Station %1 is assigned to shipment %2.")
                        .arg(station, rows.rows.first().value(1).toString()));
        return;
    }
    const ResultTable zones = ctx.query("SELECT DISTINCT zone FROM zone_station WHERE warehouse = ?1 AND station = ?2"
                                        " ORDER BY zone",
                                        {warehouse, station});
    if (!zones.rows.isEmpty()) {
        QStringList names;
        for (const QVariantList& row : zones.rows)
            names << row.value(0).toString();
        refuse(ctx, QStringLiteral("Station %1 serves zone %2.").arg(station, names.join(QStringLiteral(", "))),
               QStringLiteral("Take it off the zones first."));
        return;
    }
    ctx.remove(QStringLiteral("station"), {QStringLiteral("warehouse"), QStringLiteral("station")}, {warehouse, station});
    ctx.answerStatus(0, QStringLiteral("Station %1 deleted.").arg(station));
}

// ---- zones ------------------------------------------------------------------------------

const char* const kZoneCounts =
    " (SELECT COUNT(*) FROM location l WHERE l.warehouse = z.warehouse AND l.zone = z.zone) AS num_location,"
    " (SELECT COUNT(DISTINCT s.pallet) FROM stock s JOIN location l ON l.warehouse = s.warehouse"
    "    AND l.location = s.location WHERE s.warehouse = z.warehouse AND l.zone = z.zone AND s.qty > 0)"
    "   AS num_pallet";

// get_zone, two shapes: (warehouse [, -, list key]) the zones of the warehouse;
// (warehouse, zone) one zone's record.
void get_zone(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    const QString zone = code(args, 1);
    if (zone.isEmpty()) {
        ctx.answerQuery(QByteArray("SELECT z.zone AS Zone, z.description AS Description, z.zone_type AS Zone_type,"
                                   " z.default_zone,")
                            + kZoneCounts + " FROM zone z WHERE z.warehouse = ?1 ORDER BY z.zone",
                        {warehouse});
        return;
    }
    ctx.answerQuery(QByteArray("SELECT z.zone AS Zone, z.description AS Description, z.zone_type AS Zone_type,"
                               " z.default_zone, z.pick_rate, z.period AS Period, z.degree_from, z.degree_to,"
                               " z.humidity, z.zone_area,")
                        + kZoneCounts + " FROM zone z WHERE z.warehouse = ?1 AND z.zone = ?2",
                    {warehouse, zone});
}

// zone_station_get (warehouse, zone): the zone's stations by kind.
void zone_station_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT station_type, station FROM zone_station WHERE warehouse = ?1 AND zone = ?2"
                    " ORDER BY station_type, station",
                    {code(args, 0), code(args, 1)});
}

// zones_update (user, warehouse, zone, description, zone type, pick rate N, period,
// default flag, temperature from N, temperature to N, humidity N, zone area N). One
// default zone per warehouse: a zone saved as default takes the mark from the others.
void zones_update(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 1);
    const QString zone = code(args, 2);
    if (!requireWarehouse(ctx, warehouse))
        return;
    if (const QString problem = keyProblem(QStringLiteral("Zone code"), zone, 10); !problem.isEmpty()) {
        refuse(ctx, problem);
        return;
    }
    const QString zoneType = code(args, 4).isEmpty() ? QStringLiteral("STORAGE") : code(args, 4);
    if (!isParameterCode(ctx, QStringLiteral("ZONE_TYPE"), zoneType)) {
        refuse(ctx, QStringLiteral("Zone type %1 is not a code of ZONE_TYPE.").arg(zoneType));
        return;
    }
    const QString period = code(args, 6);
    if (!period.isEmpty() && period != u"W" && period != u"M") {
        refuse(ctx, QStringLiteral("The picking period must be Week, Month or NA."));
        return;
    }
    const QVariant pickRate = optionalNumber(args, 5);
    const QVariant degreeFrom = optionalNumber(args, 8);
    const QVariant degreeTo = optionalNumber(args, 9);
    const QVariant humidity = optionalNumber(args, 10);
    const QVariant area = optionalNumber(args, 11);
    if (pickRate.isValid() && pickRate.toDouble() < 0) {
        refuse(ctx, QStringLiteral("The picks count must not be negative."));
        return;
    }
    if (degreeFrom.isValid() && degreeTo.isValid() && degreeFrom.toDouble() > degreeTo.toDouble()) {
        refuse(ctx, QStringLiteral("The temperature From is above the temperature To."));
        return;
    }
    if (humidity.isValid() && (humidity.toDouble() < 0 || humidity.toDouble() > 100)) {
        refuse(ctx, QStringLiteral("The humidity is a per cent from 0 to 100."));
        return;
    }
    if (area.isValid() && area.toDouble() < 0) {
        refuse(ctx, QStringLiteral("The zone area must not be negative."));
        return;
    }
    const QString isDefault = yesNo(args, 7);
    if (isDefault == u"Y")
        ctx.exec("UPDATE zone SET default_zone = 'N' WHERE warehouse = ?1 AND zone <> ?2", {warehouse, zone});
    const bool created = ctx.upsert(QStringLiteral("zone"), {QStringLiteral("warehouse"), QStringLiteral("zone")},
                                    {{"warehouse", warehouse},
                                     {"zone", zone},
                                     {"description", args.value(3)},
                                     {"zone_type", zoneType},
                                     {"default_zone", isDefault},
                                     {"pick_rate", pickRate},
                                     {"period", period.isEmpty() ? QVariant() : QVariant(period)},
                                     {"degree_from", degreeFrom},
                                     {"degree_to", degreeTo},
                                     {"humidity", humidity},
                                     {"zone_area", area},
                                     {"changed_by", key(args, 0)},
                                     {"changed_at", ctx.now()}});
    ctx.answerStatus(0, created ? QStringLiteral("Zone %1 created.").arg(zone)
                                : QStringLiteral("Zone %1 updated.").arg(zone));
}

// zone_station_delete (warehouse, zone, kind, user, "Y"): the zone's stations of the kind.
void zone_station_delete(Context& ctx, const Args& args)
{
    ctx.exec("DELETE FROM zone_station WHERE warehouse = ?1 AND zone = ?2 AND station_type = ?3",
             {code(args, 0), code(args, 1), code(args, 2)});
    ctx.answerStatus(0);
}

// zone_station_update (warehouse, zone, kind, station, user, "N"): one station more for
// the zone. A station the warehouse does not have fails the call.
void zone_station_update(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    const QString zone = code(args, 1);
    const QString station = code(args, 3);
    if (!exists(ctx, "SELECT 1 FROM zone WHERE warehouse = ?1 AND zone = ?2", {warehouse, zone}))
        ctx.raise(QStringLiteral("Zone %1 does not exist in warehouse %2.").arg(zone, warehouse));
    if (!exists(ctx, "SELECT 1 FROM station WHERE warehouse = ?1 AND station = ?2", {warehouse, station}))
        ctx.raise(QStringLiteral("Station %1 does not exist in warehouse %2.").arg(station, warehouse));
    ctx.exec("INSERT INTO zone_station (warehouse, zone, station_type, station, changed_by, changed_at)"
             " VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
             " ON CONFLICT (warehouse, zone, station_type, station) DO NOTHING",
             {warehouse, zone, code(args, 2), station, key(args, 4), ctx.now()});
    ctx.answerStatus(0);
}

// zone_checkin_despatch_update: carries the zones' stations into the user groups'
// access. A group restricted to some stations of a kind ("CHECK-IN", "DESPATCH": rows
// of user_group_access_control) keeps those that still serve a zone, and may use every
// station now serving a zone of a warehouse it already uses stations of.
void zone_checkin_despatch_update(Context& ctx, const Args&)
{
    ctx.exec("DELETE FROM user_group_access_control"
             " WHERE param_group IN ('CHECK-IN', 'DESPATCH')"
             "   AND NOT EXISTS (SELECT 1 FROM zone_station z WHERE z.station_type = user_group_access_control.param_group"
             "                   AND z.station = user_group_access_control.param_code)");
    ctx.exec("INSERT INTO user_group_access_control (user_group, param_group, param_code)"
             " SELECT DISTINCT a.user_group, z.station_type, z.station"
             " FROM user_group_access_control a"
             " JOIN zone_station used ON used.station_type = a.param_group AND used.station = a.param_code"
             " JOIN zone_station z ON z.warehouse = used.warehouse AND z.station_type = used.station_type"
             " WHERE a.param_group IN ('CHECK-IN', 'DESPATCH')"
             " ON CONFLICT (user_group, param_group, param_code) DO NOTHING");
    ctx.answerStatus(0);
}

// del_zone_details (warehouse, zone, user): the zone with its stations, its empty
// locations and its aisle definitions. Refused while its locations hold stock.
void del_zone_details(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    const QString zone = code(args, 1);
    if (!exists(ctx, "SELECT 1 FROM zone WHERE warehouse = ?1 AND zone = ?2", {warehouse, zone})) {
        refuse(ctx, QStringLiteral("Zone %1 does not exist in warehouse %2.").arg(zone, warehouse));
        return;
    }
    const qint64 stock = ctx.scalar("SELECT COUNT(*) FROM stock s JOIN location l ON l.warehouse = s.warehouse"
                                    " AND l.location = s.location WHERE s.warehouse = ?1 AND l.zone = ?2 AND s.qty > 0",
                                    {warehouse, zone})
                             .toLongLong();
    if (stock > 0) {
        refuse(ctx, QStringLiteral("Zone %1 still holds stock.").arg(zone),
               QStringLiteral("%1 stock lines in its locations must be moved first.").arg(stock));
        return;
    }
    const QVariantList wz{warehouse, zone};
    const qint64 locations = ctx.exec("DELETE FROM location WHERE warehouse = ?1 AND zone = ?2", wz);
    ctx.exec("DELETE FROM location_setup WHERE warehouse = ?1 AND zone = ?2", wz);
    ctx.exec("DELETE FROM zone_station WHERE warehouse = ?1 AND zone = ?2", wz);
    ctx.exec("DELETE FROM zone WHERE warehouse = ?1 AND zone = ?2", wz);
    ctx.answerStatus(0, QStringLiteral("Zone %1 deleted.").arg(zone),
                     QStringLiteral("%1 locations removed with it.").arg(locations));
}

// ---- aisle definitions and location generation -----------------------------------------

// The usable volume in cubic metres from dimensions in millimetres.
const char* const kUsableVolume = "(d.height / 1000.0) * (d.width / 1000.0) * (d.depth / 1000.0)";

// get_aisle_definition, two shapes: (warehouse) the list, the selection flag first, the
// aisle second, the first bay third and the row identifier last; (warehouse, aisle,
// first bay) one definition.
void get_aisle_definition(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    if (args.count() < 2) {
        ctx.answerQuery(
            "SELECT d.selected, d.aisle AS Aisle, d.bay_fr, d.bay_to, d.level_fr, d.level_to, d.slot_fr, d.slot_to,"
            " d.zone AS Zone, d.storage_type, d.pallet_unit, d.max_sku AS multi_sku, d.status AS Status,"
            " (d.bay_to - d.bay_fr + 1) * (d.level_to - d.level_fr + 1) * (d.slot_to - d.slot_fr + 1) AS locations,"
            " d.setup_id"
            " FROM location_setup d WHERE d.warehouse = ?1 ORDER BY d.aisle, d.bay_fr",
            {warehouse});
        return;
    }
    bool isNumber = false;
    const qint64 firstBay = key(args, 2).toLongLong(&isNumber);
    ctx.answerQuery(QByteArray("SELECT d.aisle AS Aisle, d.bay_fr, d.bay_to, d.level_fr, d.level_to, d.slot_fr,"
                               " d.slot_to, d.phy_height, d.phy_width, d.phy_depth, d.height AS Height,"
                               " d.width AS Width, d.depth AS Depth, ")
                        + kUsableVolume
                        + " AS Volume, d.max_weight, d.pallet_unit, d.max_sku AS multi_sku, d.storage_type,"
                          " d.zone AS Zone, d.bonded AS Bonded, d.walk_seq, d.status AS Status, d.setup_id"
                          " FROM location_setup d WHERE d.warehouse = ?1 AND d.aisle = ?2 AND d.bay_fr = ?3",
                    {warehouse, code(args, 1), isNumber ? QVariant(firstBay) : QVariant()});
}

// One range of an aisle definition, checked: whole numbers from 0 to 99999, From not
// above To. Empty when good.
QString rangeProblem(const Args& args, int from, const char* what)
{
    if (args.isNull(from) || args.isNull(from + 1))
        return QStringLiteral("Please give the %1 range, From and To.").arg(QLatin1String(what));
    const double first = args.number(from);
    const double last = args.number(from + 1);
    if (!isWhole(first) || !isWhole(last) || first < 0 || last > 99999 || first > last)
        return QStringLiteral("The %1 range must be whole numbers from 0 to 99999, From not above To.")
            .arg(QLatin1String(what));
    return QString();
}

// update_location_setup2 (user, warehouse, aisle, bay from N, bay to N, level from N,
// level to N, slot from N, slot to N, physical height N, width N, depth N, usable
// height N, width N, depth N, maximum weight N, maximum SKUs N, maximum pallets N, zone,
// storage type, bonded, walk sequence "D"/"A", check digit): creates or amends the
// definition of the warehouse, aisle and first bay. A definition whose locations exist
// is not amended.
void update_location_setup2(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 1);
    if (!requireWarehouse(ctx, warehouse))
        return;
    const QString aisle = code(args, 2);
    if (const QString problem = keyProblem(QStringLiteral("Aisle"), aisle, 10); !problem.isEmpty()) {
        refuse(ctx, problem);
        return;
    }
    for (const auto& [from, what] : std::initializer_list<std::pair<int, const char*>>{{3, "bay"}, {5, "level"}, {7, "slot"}}) {
        if (const QString problem = rangeProblem(args, from, what); !problem.isEmpty()) {
            refuse(ctx, problem);
            return;
        }
    }
    const qint64 bayFrom = args.integer(3);
    const qint64 count = (args.integer(4) - bayFrom + 1) * (args.integer(6) - args.integer(5) + 1)
                         * (args.integer(8) - args.integer(7) + 1);
    constexpr qint64 kMostLocations = 100000;
    if (count > kMostLocations) {
        refuse(ctx, QStringLiteral("The definition makes %1 locations; at most %2 are made from one.")
                        .arg(count)
                        .arg(kMostLocations));
        return;
    }
    double dims[6];
    for (int i = 0; i < 6; ++i)
        dims[i] = number(args, 9 + i);
    const double weight = number(args, 15);
    const double maxSku = number(args, 16);
    const double maxPallets = number(args, 17, 1);
    for (double value : dims) {
        if (value < 0) {
            refuse(ctx, QStringLiteral("Dimensions must not be negative."));
            return;
        }
    }
    static const char* const kSides[] = {"height", "width", "depth"};
    for (int i = 0; i < 3; ++i) {
        if (dims[i] > 0 && dims[3 + i] > dims[i]) {
            refuse(ctx, QStringLiteral("The usable %1 is more than the physical %1.").arg(QLatin1String(kSides[i])),
                   QStringLiteral("A location cannot hold more than its own size."));
            return;
        }
    }
    if (weight < 0 || maxSku < 0 || maxPallets < 0 || !isWhole(maxSku) || !isWhole(maxPallets)) {
        refuse(ctx, QStringLiteral("Weight, maximum SKUs and maximum pallets must not be negative;"
                                   " SKUs and pallets are whole numbers."));
        return;
    }
    const QString zone = code(args, 18);
    if (zone.isEmpty() || !exists(ctx, "SELECT 1 FROM zone WHERE warehouse = ?1 AND zone = ?2", {warehouse, zone})) {
        refuse(ctx, zone.isEmpty() ? QStringLiteral("Please choose the zone of the locations.")
                                   : QStringLiteral("Zone %1 does not exist in warehouse %2.").arg(zone, warehouse));
        return;
    }
    const QString storage = code(args, 19);
    if (!storage.isEmpty() && !isParameterCode(ctx, QStringLiteral("STORAGE"), storage)) {
        refuse(ctx, QStringLiteral("Storage type %1 is not a code of STORAGE.").arg(storage));
        return;
    }
    const QVariant status = ctx.scalar("SELECT status FROM location_setup WHERE warehouse = ?1 AND aisle = ?2"
                                       " AND bay_fr = ?3",
                                       {warehouse, aisle, bayFrom});
    if (status.toString() == u"GENERATED") {
        refuse(ctx, QStringLiteral("Location matrix for aisle %1 from bay %2 already created. Amendment not allowed.")
                        .arg(aisle)
                        .arg(bayFrom),
               QStringLiteral("Its locations are kept as generated."));
        return;
    }
    const Columns values{{"warehouse", warehouse},
                        {"aisle", aisle},
                        {"bay_fr", bayFrom},
                        {"bay_to", args.integer(4)},
                        {"level_fr", args.integer(5)},
                        {"level_to", args.integer(6)},
                        {"slot_fr", args.integer(7)},
                        {"slot_to", args.integer(8)},
                        {"phy_height", dims[0]},
                        {"phy_width", dims[1]},
                        {"phy_depth", dims[2]},
                        {"height", dims[3]},
                        {"width", dims[4]},
                        {"depth", dims[5]},
                        {"max_weight", weight},
                        {"max_sku", qint64(maxSku)},
                        {"pallet_unit", qint64(maxPallets)},
                        {"zone", zone},
                        {"storage_type", storage.isEmpty() ? QVariant() : QVariant(storage)},
                        {"bonded", yesNo(args, 20)},
                        {"walk_seq", code(args, 21) == u"D" ? QStringLiteral("D") : QStringLiteral("A")},
                        {"check_digit", yesNo(args, 22)},
                        {"changed_by", key(args, 0)},
                        {"changed_at", ctx.now()}};
    if (status.isNull()) {
        // setup_id is the table's identity.
        ctx.insert(QStringLiteral("location_setup"), values);
    } else {
        ctx.upsert(QStringLiteral("location_setup"),
                   {QStringLiteral("warehouse"), QStringLiteral("aisle"), QStringLiteral("bay_fr")}, values);
    }
    ctx.answerStatus(0, QStringLiteral("Aisle %1 from bay %2 saved: %3 locations.").arg(aisle).arg(bayFrom).arg(count));
}

// delete_aisle_definition (warehouse, aisle, first bay N, first level N, first slot N,
// user). Locations already generated from it stay.
void delete_aisle_definition(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    const QString aisle = code(args, 1);
    const QVariantList keys{warehouse, aisle, optionalInteger(args, 2), optionalInteger(args, 3),
                            optionalInteger(args, 4)};
    const QVariant status = ctx.scalar("SELECT status FROM location_setup WHERE warehouse = ?1 AND aisle = ?2"
                                       " AND bay_fr = ?3 AND level_fr = ?4 AND slot_fr = ?5",
                                       keys);
    if (status.isNull()) {
        refuse(ctx, QStringLiteral("There is no aisle definition for aisle %1 starting at that bay, level and slot.")
                        .arg(aisle));
        return;
    }
    ctx.exec("DELETE FROM location_setup WHERE warehouse = ?1 AND aisle = ?2 AND bay_fr = ?3 AND level_fr = ?4"
             " AND slot_fr = ?5",
             keys);
    ctx.answerStatus(0, QStringLiteral("Aisle definition deleted."),
                     status.toString() == u"GENERATED" ? QStringLiteral("Its locations are kept.") : QString());
}

// location_setup_row_id_update (warehouse, row identifier N, flag): marks a definition
// for the next generation ("Y") or not.
void location_setup_row_id_update(Context& ctx, const Args& args)
{
    ctx.exec("UPDATE location_setup SET selected = ?3 WHERE warehouse = ?1 AND setup_id = ?2",
             {code(args, 0), optionalInteger(args, 1), yesNo(args, 2)});
    ctx.answerStatus(0);
}

// A location code's check digits: the weighted sum of its characters modulo 97, as two
// digits.
QString checkDigits(const QString& location)
{
    int sum = 0;
    for (int i = 0; i < location.size(); ++i)
        sum = (sum + (i + 1) * location.at(i).unicode()) % 97;
    return QString::number(sum).rightJustified(2, u'0');
}

QString part(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

int digits(qint64 value)
{
    return int(QString::number(value).size());
}

// generate_locations (warehouse, user): the locations of every definition of the
// warehouse marked for generation and not yet generated. A code is aisle, bay, level
// and slot joined by the configured separator ("LOC_SEPARATOR"); bay and slot have at
// least two digits, the level at least one, each as many as its range's last number
// needs. A location that exists already takes the definition's attributes.
void generate_locations(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    const QString user = key(args, 1);
    const QVariant flags = ctx.scalar("SELECT warehouse_cfg FROM warehouse WHERE warehouse = ?1", {warehouse});
    if (flags.isNull()) {
        refuse(ctx, QStringLiteral("Warehouse %1 does not exist.").arg(warehouse));
        return;
    }
    const bool withCheckDigits = flags.toString().startsWith(u'Y');
    const QString separator = configValue(ctx, "LOC_SEPARATOR");
    const ResultTable definitions = ctx.query(
        "SELECT setup_id, aisle, bay_fr, bay_to, level_fr, level_to, slot_fr, slot_to, zone, storage_type,"
        " phy_height, phy_width, phy_depth, height, width, depth, max_weight, max_sku, pallet_unit, bonded, walk_seq"
        " FROM location_setup WHERE warehouse = ?1 AND selected = 'Y' AND status <> 'GENERATED'"
        " ORDER BY aisle, bay_fr",
        {warehouse});
    if (definitions.rows.isEmpty()) {
        refuse(ctx, QStringLiteral("No aisle definition of warehouse %1 is marked for generation:"
                                   " double-click a definition to mark it (Y), then generate.")
                        .arg(warehouse));
        return;
    }
    static const QByteArray upsertLocation =
        "INSERT INTO location (warehouse, location, zone, aisle, bay, level, slot, location_type, checksum,"
        " max_pallets, max_sku, multi_sku, bonded_flag, max_weight, phy_height, phy_width, phy_depth, height,"
        " width, depth, walk_seq, setup_id, status, created_by, created_at)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21,"
        " ?22, 'AVAIL', ?23, ?24)"
        " ON CONFLICT (warehouse, location) DO UPDATE SET zone = excluded.zone, aisle = excluded.aisle,"
        " bay = excluded.bay, level = excluded.level, slot = excluded.slot, location_type = excluded.location_type,"
        " checksum = excluded.checksum, max_pallets = excluded.max_pallets, max_sku = excluded.max_sku,"
        " multi_sku = excluded.multi_sku, bonded_flag = excluded.bonded_flag, max_weight = excluded.max_weight,"
        " phy_height = excluded.phy_height, phy_width = excluded.phy_width, phy_depth = excluded.phy_depth,"
        " height = excluded.height, width = excluded.width, depth = excluded.depth, walk_seq = excluded.walk_seq,"
        " setup_id = excluded.setup_id";
    const QDateTime now = ctx.now();
    qint64 made = 0;
    QStringList aisles;
    for (const QVariantList& d : definitions.rows) {
        const QString aisle = d.value(1).toString();
        const qint64 bayFrom = d.value(2).toLongLong(), bayTo = d.value(3).toLongLong();
        const qint64 levelFrom = d.value(4).toLongLong(), levelTo = d.value(5).toLongLong();
        const qint64 slotFrom = d.value(6).toLongLong(), slotTo = d.value(7).toLongLong();
        const int bayWidth = std::max(2, digits(bayTo));
        const int levelWidth = std::max(1, digits(levelTo));
        const int slotWidth = std::max(2, digits(slotTo));
        const qint64 maxSku = d.value(17).toLongLong();
        // Any number of items but one means the location takes several items.
        const QString multiSku = maxSku == 1 ? QStringLiteral("N") : QStringLiteral("Y");
        QVariantList binds{warehouse, QVariant(), d.value(8), aisle, QVariant(), QVariant(), QVariant(), d.value(9),
                           QVariant(), d.value(18), maxSku, multiSku, d.value(19), d.value(16), d.value(10),
                           d.value(11), d.value(12), d.value(13), d.value(14), d.value(15), d.value(20), d.value(0),
                           user, now};
        for (qint64 bay = bayFrom; bay <= bayTo; ++bay) {
            const QString bayText = part(bay, bayWidth);
            for (qint64 level = levelFrom; level <= levelTo; ++level) {
                const QString levelText = part(level, levelWidth);
                for (qint64 slot = slotFrom; slot <= slotTo; ++slot) {
                    const QString slotText = part(slot, slotWidth);
                    const QString location = aisle + separator + bayText + separator + levelText + separator + slotText;
                    binds[1] = location;
                    binds[4] = bayText;
                    binds[5] = levelText;
                    binds[6] = slotText;
                    binds[8] = withCheckDigits ? QVariant(checkDigits(location)) : QVariant();
                    ctx.exec(upsertLocation, binds);
                    ++made;
                }
            }
        }
        ctx.exec("UPDATE location_setup SET status = 'GENERATED', selected = 'N', generated_at = ?2,"
                 " changed_by = ?3, changed_at = ?2 WHERE setup_id = ?1",
                 {d.value(0), now, user});
        if (!aisles.contains(aisle))
            aisles << aisle;
    }
    ctx.answerStatus(0, QStringLiteral("%1 locations created in warehouse %2, aisle %3.")
                            .arg(made)
                            .arg(warehouse, aisles.join(QStringLiteral(", "))));
}

// ---- locations: maintenance, single locations and the map -------------------------------

// The usable volume of location `l` in cubic metres (three decimals).
const char* const kLocationVolume = "round(l.height * l.width * l.depth / 1000000000.0, 3)";

// The location record as the maintenance list shows it, column for column: the
// selection flag, warehouse, location, aisle, zone, storage type, bonded, the physical
// and usable dimensions, usable volume, weight, pallets, SKUs, status and check digit.
QByteArray locationListSql()
{
    return QByteArray("SELECT 'N' AS selected, l.warehouse AS Warehouse, l.location AS Location, l.aisle AS Aisle,"
                      " l.zone AS Zone, l.location_type AS storage, l.bonded_flag AS Bonded,"
                      " l.phy_height, l.phy_width, l.phy_depth, l.height AS Height, l.width AS Width,"
                      " l.depth AS Depth, ")
           + kLocationVolume
           + " AS Volume, l.max_weight AS weight, l.max_pallets AS pallet_unit, l.max_sku AS multi_sku,"
             " l.status AS Status, l.checksum AS checkdigit FROM location l";
}

// get_warehouse_locations (mode, warehouse, aisle, zone, storage type, location).
// "LOCATIONS": without a location the list of the aisle, zone and storage type (a blank
// filter takes every value; all three blank list nothing), with one the location's
// record, whatever the filters. "LOCATIONLITE": without a location every location of
// the warehouse (code, zone, status, usable sizes, volume, weight), with one its
// record, the fields the single-location tab leaves to fixed values included.
void get_warehouse_locations(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 1);
    const QString location = key(args, 5);
    if (code(args, 0) == u"LOCATIONLITE") {
        if (location.isEmpty()) {
            ctx.answerQuery(QByteArray("SELECT l.location AS Location, l.zone AS Zone, l.status AS Status,"
                                       " l.height AS Height, l.width AS Width, l.depth AS Depth, ")
                                + kLocationVolume
                                + " AS Volume, l.max_weight AS weight FROM location l WHERE l.warehouse = ?1"
                                  " ORDER BY l.location",
                            {warehouse});
            return;
        }
        ctx.answerQuery(QByteArray("SELECT l.height AS Height, l.width AS Width, l.depth AS Depth, ")
                            + kLocationVolume
                            + " AS Volume, l.max_weight AS weight, l.zone AS Zone, l.status AS Status,"
                              " l.phy_height, l.phy_width, l.phy_depth, l.max_pallets AS pallet_unit,"
                              " l.max_sku AS multi_sku, l.bonded_flag AS Bonded, l.location_type AS storage,"
                              " l.checksum AS checkdigit"
                              " FROM location l WHERE l.warehouse = ?1 AND l.location = ?2",
                        {warehouse, location});
        return;
    }
    if (!location.isEmpty()) {
        ctx.answerQuery(locationListSql() + " WHERE l.warehouse = ?1 AND l.location = ?2", {warehouse, location});
        return;
    }
    const QVariant aisle = keyOrNull(args, 2);
    const QVariant zone = keyOrNull(args, 3);
    const QVariant storage = keyOrNull(args, 4);
    if (aisle.isNull() && zone.isNull() && storage.isNull()) {
        ctx.answerQuery(locationListSql() + " WHERE 1 = 0");
        return;
    }
    ctx.answerQuery(locationListSql()
                        + " WHERE l.warehouse = ?1 AND (?2 IS NULL OR l.aisle = ?2) AND (?3 IS NULL OR l.zone = ?3)"
                          " AND (?4 IS NULL OR l.location_type = ?4) ORDER BY l.location",
                    {warehouse, aisle, zone, storage});
}

// A location's values as stored, for a call that reads and then writes it.
struct StoredLocation {
    bool exists = false;
    QVariantMap values;
};

StoredLocation readLocationForUpdate(Context& ctx, const QString& warehouse, const QString& location)
{
    const ResultTable row = ctx.query(
        QByteArray("SELECT location, zone, status, location_type, checksum, phy_height, phy_width, phy_depth,"
                   " height, width, depth, max_weight, max_pallets, max_sku, bonded_flag"
                   " FROM location WHERE warehouse = ?1 AND location = ?2")
            + ctx.forUpdate(),
        {warehouse, location});
    StoredLocation stored;
    stored.exists = !row.rows.isEmpty();
    if (stored.exists)
        stored.values = rowMap(row);
    return stored;
}

// redefine_locations (warehouse, location, check digit N, physical height N, width N,
// depth N, usable height N, width N, depth N, weight N, maximum pallets N, maximum SKUs
// N, bonded, zone, storage type, status, user): writes one location, creating it when
// the warehouse has none of that code. A NULL number or text keeps what the location
// holds (a new one takes 0, one pallet, AVAIL). Every value is checked before anything
// is written: usable sizes not above the physical ones, a zone of this warehouse, a
// storage type of STORAGE and a status of WZL_STATUS.
void redefine_locations(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    if (!requireWarehouse(ctx, warehouse))
        return;
    const QString location = code(args, 1);
    if (const QString problem = keyProblem(QStringLiteral("Location code"), location, 50); !problem.isEmpty()) {
        refuse(ctx, problem);
        return;
    }
    const StoredLocation stored = readLocationForUpdate(ctx, warehouse, location);
    auto kept = [&](int i, const char* column, const QVariant& fresh) -> QVariant {
        if (!args.isNull(i) && !key(args, i).isEmpty())
            return args.value(i);
        return stored.exists ? stored.values.value(QString::fromLatin1(column)) : fresh;
    };
    // The numbers: a text that is no number reaches here as NULL and keeps the stored one.
    static const std::pair<int, const char*> kNumbers[] = {
        {3, "phy_height"}, {4, "phy_width"}, {5, "phy_depth"}, {6, "height"}, {7, "width"},
        {8, "depth"},      {9, "max_weight"}, {10, "max_pallets"}, {11, "max_sku"}};
    QHash<QString, double> n;
    for (const auto& [i, column] : kNumbers) {
        bool ok = false;
        const double value = kept(i, column, i == 10 ? 1 : 0).toString().toDouble(&ok);
        if (!ok || value < 0) {
            refuse(ctx, QStringLiteral("Location %1: sizes, weight, pallets and SKUs must be numbers, not negative.")
                            .arg(location));
            return;
        }
        n.insert(QString::fromLatin1(column), value);
    }
    if (!isWhole(n.value(QStringLiteral("max_pallets"))) || !isWhole(n.value(QStringLiteral("max_sku")))) {
        refuse(ctx, QStringLiteral("Location %1: maximum pallets and SKUs are whole numbers.").arg(location));
        return;
    }
    static const char* const kSides[] = {"height", "width", "depth"};
    for (const char* side : kSides) {
        const QString usable = QString::fromLatin1(side);
        if (n.value(usable) > n.value(QStringLiteral("phy_") + usable)) {
            refuse(ctx, QStringLiteral("Location %1: the usable %2 is more than the physical %2.").arg(location, usable),
                   QStringLiteral("A location cannot hold more than its own size."));
            return;
        }
    }
    const QString zone = kept(13, "zone", QVariant()).toString().trimmed().toUpper();
    if (zone.isEmpty() || !exists(ctx, "SELECT 1 FROM zone WHERE warehouse = ?1 AND zone = ?2", {warehouse, zone})) {
        refuse(ctx, zone.isEmpty() ? QStringLiteral("Location %1: please choose its zone.").arg(location)
                                   : QStringLiteral("Location %1: zone %2 is not a zone of warehouse %3.")
                                         .arg(location, zone, warehouse));
        return;
    }
    const QString storage = kept(14, "location_type", QVariant()).toString().trimmed().toUpper();
    if (!storage.isEmpty() && !isParameterCode(ctx, QStringLiteral("STORAGE"), storage)
        && storage != stored.values.value(QStringLiteral("location_type")).toString()) {
        refuse(ctx, QStringLiteral("Location %1: storage type %2 is not a code of STORAGE.").arg(location, storage));
        return;
    }
    const QString status = kept(15, "status", QStringLiteral("AVAIL")).toString().trimmed().toUpper();
    if (!isParameterCode(ctx, QStringLiteral("WZL_STATUS"), status)) {
        refuse(ctx, QStringLiteral("Location %1: status %2 is not a code of WZL_STATUS.").arg(location, status));
        return;
    }
    const QString checkDigit = kept(2, "checksum", QVariant()).toString().trimmed();
    if (checkDigit.size() > 2) {
        refuse(ctx, QStringLiteral("Location %1: the check digit has at most two digits.").arg(location));
        return;
    }
    const QString user = makerOf(ctx, args, 16);
    const QDateTime now = ctx.now();
    const qint64 maxSku = qint64(n.value(QStringLiteral("max_sku")));
    Columns values{{"warehouse", warehouse},
                   {"location", location},
                   {"zone", zone},
                   {"location_type", storage.isEmpty() ? QVariant() : QVariant(storage)},
                   {"checksum", checkDigit.isEmpty() ? QVariant() : QVariant(checkDigit)},
                   {"bonded_flag", args.isNull(12) ? stored.values.value(QStringLiteral("bonded_flag"), QStringLiteral("N"))
                                                   : QVariant(yesNo(args, 12))},
                   {"max_pallets", qint64(n.value(QStringLiteral("max_pallets")))},
                   {"max_sku", maxSku},
                   // Any number of items but one means the location takes several items.
                   {"multi_sku", maxSku == 1 ? QStringLiteral("N") : QStringLiteral("Y")},
                   {"status", status},
                   {"changed_by", user},
                   {"changed_at", now}};
    for (const auto& [i, column] : kNumbers) {
        if (i < 10)
            values.append({QString::fromLatin1(column), n.value(QString::fromLatin1(column))});
    }
    if (stored.exists) {
        ctx.upsert(QStringLiteral("location"), {QStringLiteral("warehouse"), QStringLiteral("location")}, values);
        ctx.answerStatus(0, QStringLiteral("Location %1 saved.").arg(location));
        return;
    }
    values.append({"created_by", user});
    values.append({"created_at", now});
    ctx.insert(QStringLiteral("location"), values);
    ctx.answerStatus(0, QStringLiteral("Location %1 created in warehouse %2.").arg(location, warehouse));
}

// delete_location (warehouse, location, user): one location, with the item preferences
// that name it. Refused while it holds stock.
void delete_location(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    const QString location = key(args, 1);
    if (location.isEmpty()) {
        refuse(ctx, QStringLiteral("Please choose the location to delete."));
        return;
    }
    if (!readLocationForUpdate(ctx, warehouse, location).exists) {
        refuse(ctx, QStringLiteral("Location %1 does not exist in warehouse %2.").arg(location, warehouse));
        return;
    }
    const qint64 stock = ctx.scalar("SELECT COUNT(*) FROM stock WHERE warehouse = ?1 AND location = ?2 AND qty > 0",
                                    {warehouse, location})
                             .toLongLong();
    if (stock > 0) {
        refuse(ctx, QStringLiteral("Location %1 still holds stock.").arg(location),
               QStringLiteral("%1 stock lines must be moved out first.").arg(stock));
        return;
    }
    const QVariantList keys{warehouse, location};
    const qint64 preferences =
        ctx.exec("DELETE FROM product_prefer_location WHERE warehouse = ?1 AND location = ?2", keys);
    ctx.exec("DELETE FROM location WHERE warehouse = ?1 AND location = ?2", keys);
    ctx.answerStatus(0, QStringLiteral("Location %1 deleted.").arg(location),
                     preferences > 0 ? QStringLiteral("%1 item preferences for it removed.").arg(preferences) : QString());
}

// The parts of a location code a list may ask for, and the column each is kept in.
const std::pair<const char*, const char*> kLocationParts[] = {
    {"LEVEL", "level"}, {"AISLE", "aisle"}, {"BAY", "bay"}, {"SLOT", "slot"}, {"ZONE", "zone"}};

// location_part_get (warehouse, part): the distinct values of one part of the
// warehouse's locations ("LEVEL", "AISLE", "BAY", "SLOT", "ZONE"), shortest first, so
// that numbered parts come in their order ("2" before "10"). Any other part: no row.
void location_part_get(Context& ctx, const Args& args)
{
    const QString part = code(args, 1);
    // "BAY-SLOT" (warehouse, "BAY-SLOT", aisle): the aisle's bay and slot pairs, bay "-"
    // slot, as the aisle map heads its columns.
    if (part == u"BAY-SLOT") {
        ctx.answerQuery("SELECT DISTINCT bay || '-' || slot AS location_part, length(bay) AS bay_length, bay, slot,"
                        " length(slot) AS slot_length FROM location WHERE warehouse = ?1 AND aisle = ?2"
                        " AND bay IS NOT NULL AND bay <> '' AND slot IS NOT NULL AND slot <> ''"
                        " ORDER BY bay_length, bay, slot_length, slot",
                        {code(args, 0), key(args, 2)});
        return;
    }
    for (const auto& [name, column] : kLocationParts) {
        if (part != QLatin1String(name))
            continue;
        const QByteArray c(column);
        ctx.answerQuery("SELECT DISTINCT " + c + " AS location_part, length(" + c + ") AS part_length"
                            " FROM location WHERE warehouse = ?1 AND " + c + " IS NOT NULL AND " + c + " <> ''"
                            " ORDER BY part_length, location_part",
                        {code(args, 0)});
        return;
    }
    ctx.answer({{QStringLiteral("location_part")}, {}});
}

// The usage class of a location from its share of pallet places in use: none for 0, A
// up to 25, B up to 50, C up to 75, D up to 100, E beyond; none for a share below 0.
QString usageLetter(double percent)
{
    if (percent <= 0)
        return QString();
    if (percent <= 25)
        return QStringLiteral("A");
    if (percent <= 50)
        return QStringLiteral("B");
    if (percent <= 75)
        return QStringLiteral("C");
    if (percent <= 100)
        return QStringLiteral("D");
    return QStringLiteral("E");
}

// The locations of one level of a warehouse as the map shows them, position by
// position (bay, slot, then aisle), each with its zone, status and the share of its
// pallet places in use (a location without a pallet limit counts 100 with stock). Only
// locations a map cell can address are listed: those whose code is aisle, bay, level
// and slot joined by the configured separator ("LOC_SEPARATOR").
ResultTable levelLocations(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    ResultTable rows = ctx.query(
        "SELECT l.bay, l.slot AS sLot, l.level AS Level, l.aisle AS Aisle, l.zone AS Zone, l.status AS Status,"
        " CASE WHEN l.max_pallets > 0 THEN round(100.0 * COALESCE(u.pallets, 0) / l.max_pallets, 2)"
        "      WHEN COALESCE(u.pallets, 0) > 0 THEN 100 ELSE 0 END AS percent_used,"
        " l.location"
        " FROM location l"
        " LEFT JOIN (SELECT s.location AS location, COUNT(DISTINCT COALESCE(s.pallet, 'ROW' || s.stock_id)) AS pallets"
        "            FROM stock s WHERE s.warehouse = ?1 AND s.qty > 0 GROUP BY s.location) u"
        "   ON u.location = l.location"
        " WHERE l.warehouse = ?1 AND l.level = ?2 AND l.slot IS NOT NULL"
        " ORDER BY l.bay, l.slot, l.aisle",
        {warehouse, key(args, 1)});
    const QString separator = configValue(ctx, "LOC_SEPARATOR");
    ResultTable mapped;
    mapped.columns = rows.columns.mid(0, 7);
    for (QVariantList& row : rows.rows) {
        const QString joined = QStringList{row.value(3).toString(), row.value(0).toString(), row.value(2).toString(),
                                           row.value(1).toString()}
                                   .join(separator);
        if (joined.compare(row.value(7).toString(), Qt::CaseInsensitive) != 0)
            continue;
        row.resize(7);
        mapped.rows.append(std::move(row));
    }
    return mapped;
}

// location_usage_level_get (warehouse, level): the zoning map's rows: bay, sLot, Level,
// Aisle, Zone (with Status and percent_used).
void location_usage_level_get(Context& ctx, const Args& args)
{
    ResultTable rows = levelLocations(ctx, args);
    // The share of each location's volume and weight in use, for the usage map.
    const QString separator = configValue(ctx, "LOC_SEPARATOR");
    const QHash<QString, LocationUse> uses = locationUsesByCode(ctx, code(args, 0));
    rows.columns << QStringLiteral("vol_used_pct") << QStringLiteral("wgt_used_pct");
    for (QVariantList& row : rows.rows) {
        const QString location = QStringList{row.value(3).toString(), row.value(0).toString(),
                                             row.value(2).toString(), row.value(1).toString()}
                                     .join(separator)
                                     .toUpper();
        const LocationUse use = uses.value(location);
        row << use.volumePercent() << use.weightPercent();
    }
    ctx.answer(std::move(rows));
}

// level_location_status_get (warehouse, level): the status map's rows: bay, sLot,
// Level, Aisle, Zone, Status, percent_used and used_flag, the usage letter.
void level_location_status_get(Context& ctx, const Args& args)
{
    ResultTable rows = levelLocations(ctx, args);
    rows.columns.append(QStringLiteral("used_flag"));
    for (QVariantList& row : rows.rows)
        row.append(usageLetter(row.value(6).toDouble()));
    ctx.answer(rows);
}

// The location of a map click, read for the change; refuses the call when the
// warehouse has no such location.
bool mapLocation(Context& ctx, const QString& warehouse, const QString& location, StoredLocation* stored)
{
    *stored = readLocationForUpdate(ctx, warehouse, location);
    if (stored->exists)
        return true;
    return refuse(ctx, QStringLiteral("Location %1 does not exist in warehouse %2.").arg(location, warehouse));
}

// location_zone_update (warehouse, location, zone, user): moves the location into a
// zone of its warehouse; its stock stays where it is.
void location_zone_update(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    const QString location = key(args, 1);
    const QString zone = code(args, 2);
    StoredLocation stored;
    if (!mapLocation(ctx, warehouse, location, &stored))
        return;
    if (zone.isEmpty() || !exists(ctx, "SELECT 1 FROM zone WHERE warehouse = ?1 AND zone = ?2", {warehouse, zone})) {
        refuse(ctx, QStringLiteral("Zone %1 is not a zone of warehouse %2.").arg(zone, warehouse));
        return;
    }
    ctx.exec("UPDATE location SET zone = ?3, changed_by = ?4, changed_at = ?5 WHERE warehouse = ?1 AND location = ?2",
             {warehouse, stored.values.value(QStringLiteral("location")), zone, makerOf(ctx, args, 3), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Location %1 moved to zone %2.").arg(location, zone));
}

// location_status_update (warehouse, location, user): toggles the location between
// AVAIL and BLOCKED (any other status becomes AVAIL); answers the new status in
// loc_status. A blocked location keeps its stock and takes no more.
void location_status_update(Context& ctx, const Args& args)
{
    const QString warehouse = code(args, 0);
    const QString location = key(args, 1);
    StoredLocation stored;
    if (!mapLocation(ctx, warehouse, location, &stored))
        return;
    const QString status = stored.values.value(QStringLiteral("status")).toString() == u"AVAIL"
                               ? QStringLiteral("BLOCKED")
                               : QStringLiteral("AVAIL");
    ctx.exec("UPDATE location SET status = ?3, changed_by = ?4, changed_at = ?5 WHERE warehouse = ?1 AND location = ?2",
             {warehouse, stored.values.value(QStringLiteral("location")), status, makerOf(ctx, args, 2), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Location %1 is now %2.").arg(location, status), QString(),
                     {{QStringLiteral("loc_status"), status}});
}

// ---- the configuration screen's options, parameter codes and states ---------------------

// config_system_group_get: the option list.
void config_system_group_get(Context& ctx, const Args&)
{
    ctx.answerQuery("SELECT groupid, group_name AS Group_Name, tool_tip FROM config_system_group"
                    " WHERE status = 'ACTIVE' ORDER BY seq_no, groupid");
}

// Codes of the kinds whose names begin "USER_DEFINE_" shape every screen's user-defined
// fields: only a maker whose group reaches every level (the support staff's) changes them.
bool mayChangeUserDefined(Context& ctx, const QString& kind, const QString& user)
{
    if (!kind.startsWith(QLatin1String("USER_DEFINE_")))
        return true;
    return makerLevel(ctx, user) >= kEveryLevel;
}

const QString kNotAuthorised = QStringLiteral("You are not authorised to modify this parameter reference.");

// Kinds whose value is a number.
bool numericKind(const QString& kind)
{
    static const QStringList kinds = {"PAY-TERM", "PPQ_PACKING", "PRODUCT_CODING", "ROUTE"};
    return kinds.contains(kind);
}

// upd_parameters (kind, code, description, -, user, value): creates or amends a code.
void upd_parameters(Context& ctx, const Args& args)
{
    const QString kind = code(args, 0);
    const QString paramCode = code(args, 1);
    const QString user = key(args, 4);
    const QString value = key(args, 5);
    if (kind.isEmpty()) {
        refuse(ctx, QStringLiteral("Please choose a parameter kind first."));
        return;
    }
    if (!mayChangeUserDefined(ctx, kind, user)) {
        refuse(ctx, kNotAuthorised);
        return;
    }
    if (const QString problem = keyProblem(QStringLiteral("Parameter code"), paramCode, 50); !problem.isEmpty()) {
        refuse(ctx, problem);
        return;
    }
    bool isNumber = false;
    const double n = value.toDouble(&isNumber);
    if (numericKind(kind) && !value.isEmpty() && !isNumber) {
        refuse(ctx, QStringLiteral("The value of a %1 code must be a number.").arg(kind));
        return;
    }
    if (kind.startsWith(QLatin1String("USER_DEFINE_")) && (!isNumber || !isWhole(n) || n < 1 || n > 20)) {
        refuse(ctx, QStringLiteral("The field width must be a whole number from 1 to 20."));
        return;
    }
    ctx.upsert(QStringLiteral("parameter"), {QStringLiteral("param_group"), QStringLiteral("param_code")},
               {{"param_group", kind},
                {"param_code", paramCode},
                {"param_desc", args.value(2)},
                {"param_value", value.isEmpty() ? QVariant() : QVariant(value)},
                {"maker", user},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Code %1 of %2 saved.").arg(paramCode, kind));
}

// Where a code of a kind is still in use, for the delete to refuse; empty when free.
QString codeInUse(Context& ctx, const QString& kind, const QString& paramCode)
{
    const QVariantList c{paramCode};
    if (kind == u"SEQ_GROUP") {
        if (exists(ctx, "SELECT 1 FROM warehouse WHERE seq_group = ?1", c))
            return QStringLiteral("a warehouse draws its numbers from series group %1").arg(paramCode);
        if (exists(ctx, "SELECT 1 FROM last_number_counter WHERE seq_group = ?1", c))
            return QStringLiteral("series group %1 still has number series").arg(paramCode);
    } else if (kind == u"DOCUMENT TYPE") {
        if (exists(ctx, "SELECT 1 FROM last_number_counter WHERE doc_type = ?1", c))
            return QStringLiteral("number series of document type %1 exist").arg(paramCode);
    } else if (kind == u"ZONE_TYPE") {
        if (exists(ctx, "SELECT 1 FROM zone WHERE zone_type = ?1", c))
            return QStringLiteral("zones are of type %1").arg(paramCode);
    } else if (kind == u"COUNTRY") {
        if (exists(ctx, "SELECT 1 FROM country_state WHERE country = ?1", c))
            return QStringLiteral("country %1 has states").arg(paramCode);
    }
    // A kind listed under an option is itself a parameter group: it goes only once empty.
    if (exists(ctx, "SELECT 1 FROM config_system_group WHERE groupid = ?1", {kind})
        && exists(ctx, "SELECT 1 FROM parameter WHERE param_group = ?1", c))
        return QStringLiteral("kind %1 still holds codes").arg(paramCode);
    return QString();
}

// del_parameters (kind, code, user)
void del_parameters(Context& ctx, const Args& args)
{
    const QString kind = code(args, 0);
    const QString paramCode = code(args, 1);
    if (!mayChangeUserDefined(ctx, kind, key(args, 2))) {
        refuse(ctx, kNotAuthorised);
        return;
    }
    if (!isParameterCode(ctx, kind, paramCode)) {
        refuse(ctx, QStringLiteral("Code %1 of %2 does not exist.").arg(paramCode, kind));
        return;
    }
    if (const QString use = codeInUse(ctx, kind, paramCode); !use.isEmpty()) {
        refuse(ctx, QStringLiteral("Code %1 of %2 is in use and is not deleted.").arg(paramCode, kind),
               QStringLiteral("It stays while %1.").arg(use));
        return;
    }
    ctx.remove(QStringLiteral("parameter"), {QStringLiteral("param_group"), QStringLiteral("param_code")},
               {kind, paramCode});
    ctx.answerStatus(0, QStringLiteral("Code %1 of %2 deleted.").arg(paramCode, kind));
}

// userid_not_lockout_get (flag): the users who may sign on.
void userid_not_lockout_get(Context& ctx, const Args&)
{
    ctx.answerQuery("SELECT user_id AS UserID, user_name AS User_Name FROM app_user"
                    " WHERE status = 'ACTIVE' ORDER BY user_id");
}

// country_state_get (country): its states, the code second and the name third.
void country_state_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT country AS Country, state_code, state_name FROM country_state"
                    " WHERE country = ?1 ORDER BY state_code",
                    {code(args, 0)});
}

// country_state_update (country, state code, state name, user)
void country_state_update(Context& ctx, const Args& args)
{
    const QString country = code(args, 0);
    const QString state = code(args, 1);
    if (!isParameterCode(ctx, QStringLiteral("COUNTRY"), country)) {
        refuse(ctx, country.isEmpty() ? QStringLiteral("Please choose the country first.")
                                      : QStringLiteral("Country %1 is not a code of the country list.").arg(country));
        return;
    }
    if (const QString problem = keyProblem(QStringLiteral("State code"), state, 10); !problem.isEmpty()) {
        refuse(ctx, problem);
        return;
    }
    ctx.upsert(QStringLiteral("country_state"), {QStringLiteral("country"), QStringLiteral("state_code")},
               {{"country", country}, {"state_code", state}, {"state_name", args.value(2)},
                {"changed_by", key(args, 3)}, {"changed_at", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("State %1 of %2 saved.").arg(state, country));
}

// country_state_delete (country, state code, user): refused while a warehouse is in
// the state.
void country_state_delete(Context& ctx, const Args& args)
{
    const QString country = code(args, 0);
    const QString state = code(args, 1);
    if (!exists(ctx, "SELECT 1 FROM country_state WHERE country = ?1 AND state_code = ?2", {country, state})) {
        refuse(ctx, QStringLiteral("State %1 of %2 does not exist.").arg(state, country));
        return;
    }
    const QString warehouse =
        ctx.scalar("SELECT warehouse FROM warehouse WHERE country = ?1 AND state = ?2 LIMIT 1", {country, state})
            .toString();
    if (!warehouse.isEmpty()) {
        refuse(ctx, QStringLiteral("State %1 is in use and is not deleted.").arg(state),
               QStringLiteral("Warehouse %1 is in it.").arg(warehouse));
        return;
    }
    ctx.remove(QStringLiteral("country_state"), {QStringLiteral("country"), QStringLiteral("state_code")},
               {country, state});
    ctx.answerStatus(0, QStringLiteral("State %1 of %2 deleted.").arg(state, country));
}

// rpt_parameter_list (kind): the data of the report "Parameter List.Rpt".
void rpt_parameter_list(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT p.param_group, g.param_desc AS group_desc, p.param_code, p.param_desc,"
                    " p.param_value, p.status, p.maker, p.last_update"
                    " FROM parameter p"
                    " LEFT JOIN parameter g ON g.param_code = p.param_group"
                    "  AND g.param_group IN ('ZEV_PARAMETER', '3PL_PARAMETER', 'USER_DEFINE_ZEV', 'USER_DEFINE_3PL')"
                    " WHERE p.param_group = ?1 ORDER BY p.sort_seq, p.param_code",
                    {code(args, 0)});
}

// ---- configuration entries --------------------------------------------------------------


// system_config_grouping_get ("USER"): "ALL" first, then the groups of CONFIG_GROUP;
// each row the group key, its code again and the code length 0.
void system_config_grouping_get(Context& ctx, const Args&)
{
    ResultTable groups = ctx.query("SELECT param_code AS cfg_group, param_code AS group_code, 0 AS code_length,"
                                   " param_desc AS Description FROM parameter WHERE param_group = 'CONFIG_GROUP'"
                                   " AND status = 'ACTIVE' ORDER BY sort_seq, param_code");
    groups.rows.prepend({QStringLiteral("ALL"), QStringLiteral("ALL"), 0, QStringLiteral("Every entry")});
    ctx.answer(groups);
}

// system_config_by_group_get (list key, "USER", group): the group's entries, every one
// for a blank group: group, code, description, value, value type. The value of an
// entry naming a password is masked.
void system_config_by_group_get(Context& ctx, const Args& args)
{
    const QString group = code(args, 2);
    ResultTable rows = ctx.query("SELECT cfg_group, cfg_code AS Cfg_Code, cfg_description, cfg_value, value_type"
                                 " FROM system_config WHERE (?1 IS NULL OR cfg_group = ?1) ORDER BY cfg_code",
                                 {group.isEmpty() || group == u"ALL" ? QVariant() : QVariant(group)});
    for (QVariantList& row : rows.rows) {
        row[3] = shownConfigValue(row.value(1).toString(), row.value(3));
    }
    ctx.answer(rows);
}

// ---- document number series -------------------------------------------------------------

// last_number_counter_get, two shapes: (group) the group's series, the document type
// first and the order type second; (group, document type, order type) one series.
void last_number_counter_get(Context& ctx, const Args& args)
{
    if (args.count() < 2) {
        ctx.answerQuery("SELECT doc_type, order_type, prefix, alpha, last_number, start_number, max_number,"
                        " ref_length, remark AS Remark, maker"
                        " FROM last_number_counter WHERE seq_group = ?1 ORDER BY doc_type, order_type",
                        {code(args, 0)});
        return;
    }
    ctx.answerQuery("SELECT prefix, alpha, last_number, start_number, max_number, ref_length, remark AS Remark,"
                    " create_date, maker FROM last_number_counter"
                    " WHERE seq_group = ?1 AND doc_type = ?2 AND order_type = ?3",
                    {code(args, 0), code(args, 1), code(args, 2)});
}

// last_number_counter_update (group, document type, order type, remark, prefix, last
// number N, reference length N, user, alpha, "Y", range from N, range to N).
void last_number_counter_update(Context& ctx, const Args& args)
{
    const QString group = code(args, 0);
    const QString docType = code(args, 1);
    const QString orderType = code(args, 2);
    const QString prefix = code(args, 4);
    const QString alpha = code(args, 8);
    if (!isParameterCode(ctx, QStringLiteral("SEQ_GROUP"), group)) {
        refuse(ctx, QStringLiteral("Please select series group."));
        return;
    }
    if (docType.isEmpty() || !isParameterCode(ctx, QStringLiteral("DOCUMENT TYPE"), docType)) {
        refuse(ctx, docType.isEmpty() ? QStringLiteral("Please choose the document type.")
                                      : QStringLiteral("%1 is not a code of DOCUMENT TYPE.").arg(docType));
        return;
    }
    const int prefixLimit = docType == u"CARTON NO" ? 8 : 3;
    if (prefix.size() > prefixLimit || (!prefix.isEmpty() && !isKeyCode(prefix))) {
        refuse(ctx, QStringLiteral("The prefix of %1 holds at most %2 letters or digits.").arg(docType).arg(prefixLimit));
        return;
    }
    static const QRegularExpression oneLetter(QStringLiteral("^[A-Z]?$"));
    if (!oneLetter.match(alpha).hasMatch()) {
        refuse(ctx, QStringLiteral("Only upper case alpha is permitted."), QStringLiteral("Alpha is one letter A to Z."));
        return;
    }
    const double last = number(args, 5);
    const double length = number(args, 6);
    const QVariant from = optionalNumber(args, 10);
    const QVariant to = optionalNumber(args, 11);
    const int room = int(length) - int(prefix.size()) - int(alpha.size());
    if (!isWhole(last) || last < 0 || !isWhole(length) || room < 1 || length > 30) {
        refuse(ctx, QStringLiteral("The last number must be a whole number not below 0, and the length"
                                   " must leave room for digits (at most 30)."));
        return;
    }
    if ((from.isValid() && (!isWhole(from.toDouble()) || from.toDouble() < 0))
        || (to.isValid() && (!isWhole(to.toDouble()) || to.toDouble() < 0))
        || (from.isValid() && to.isValid() && from.toDouble() > to.toDouble())) {
        refuse(ctx, QStringLiteral("The range must be whole numbers, From not above To."));
        return;
    }
    if (digits(qint64(last) + 1) > room) {
        refuse(ctx, QStringLiteral("The next number %1 does not fit in %2 digits.").arg(qint64(last) + 1).arg(room),
               QStringLiteral("Raise the length or shorten the prefix."));
        return;
    }
    // The series' row stays locked until the call ends: a number drawn meanwhile cannot
    // slip under the new last number.
    const QVariant issued = ctx.scalar("SELECT issued_number FROM last_number_counter"
                                       " WHERE seq_group = ?1 AND doc_type = ?2 AND order_type = ?3"
                                           + ctx.forUpdate(),
                                       {group, docType, orderType});
    if (!issued.isNull() && last < issued.toDouble()) {
        refuse(ctx, QStringLiteral("The last number cannot go below %1, a number this series has issued.")
                        .arg(issued.toLongLong()),
               QStringLiteral("Numbers already handed out would be issued again."));
        return;
    }
    ctx.upsert(QStringLiteral("last_number_counter"),
               {QStringLiteral("seq_group"), QStringLiteral("doc_type"), QStringLiteral("order_type")},
               {{"seq_group", group},
                {"doc_type", docType},
                {"order_type", orderType},
                {"prefix", prefix},
                {"alpha", alpha},
                {"last_number", qint64(last)},
                {"start_number", from.isValid() ? QVariant(qint64(from.toDouble())) : QVariant()},
                {"max_number", to.isValid() ? QVariant(qint64(to.toDouble())) : QVariant()},
                {"ref_length", qint64(length)},
                {"remark", args.value(3)},
                {"create_date", ctx.now()},
                {"maker", key(args, 7)}});
    ctx.answerStatus(0, QStringLiteral("Series %1 of group %2 saved.").arg(docType, group));
}

// last_number_counter_delete (group, document type, order type, user): refused once the
// series has handed out numbers, which a new series could hand out again.
void last_number_counter_delete(Context& ctx, const Args& args)
{
    const QVariantList keys{code(args, 0), code(args, 1), code(args, 2)};
    const QVariant issued = ctx.scalar("SELECT issued_number FROM last_number_counter"
                                       " WHERE seq_group = ?1 AND doc_type = ?2 AND order_type = ?3"
                                           + ctx.forUpdate(),
                                       keys);
    if (issued.isNull()) {
        refuse(ctx, QStringLiteral("There is no such series in group %1.").arg(keys.value(0).toString()));
        return;
    }
    if (issued.toLongLong() > 0) {
        refuse(ctx, QStringLiteral("This series has issued numbers up to %1 and is not deleted.").arg(issued.toLongLong()),
               QStringLiteral("Give it a range end instead."));
        return;
    }
    ctx.exec("DELETE FROM last_number_counter WHERE seq_group = ?1 AND doc_type = ?2 AND order_type = ?3", keys);
    ctx.answerStatus(0, QStringLiteral("Series deleted."));
}

// ---- look-up kinds ----------------------------------------------------------------------

// "WHSE_ZONE": 1 warehouse, 2 zone pattern. The product screen sends no warehouse: 2 "Y"
// for strict ambiance, 3 and 4 the product's temperatures, 5 the user's group; a
// product's zones are zone codes of any warehouse, so it gets each code once, under
// strict ambiance only those whose own range lies within the product's.
void popupWarehouseZone(Context& ctx, const Args& args)
{
    if (key(args, 1).isEmpty()) {
        const bool strict = isWord(args, 2, "Y");
        ctx.answerQuery("SELECT zone AS Zone, MIN(description) AS Description, MIN(zone_type) AS Zone_type"
                        " FROM zone WHERE status = 'ACTIVE' AND (?1 = 0"
                        " OR (degree_from >= ?2 AND degree_to <= ?3))"
                        " GROUP BY zone ORDER BY zone",
                        {strict ? 1 : 0, args.number(3, 0), args.number(4, 0)});
        return;
    }
    // The pick zone transfer: 6 "PICK_PACK", the warehouse's pick zones; 2 is a flag there.
    if (isWord(args, 6, "PICK_PACK")) {
        ctx.answerQuery("SELECT zone AS Zone, description AS Description, zone_type AS Zone_type FROM zone"
                        " WHERE warehouse = ?1 AND status = 'ACTIVE' AND zone_type IN ('PICK', 'PACK')"
                        " ORDER BY zone",
                        {key(args, 1)});
        return;
    }
    // With the user's group (5) given, 2 is the strict-ambiance flag, as without a
    // warehouse, and every zone of the warehouse is listed.
    const QVariant pattern = key(args, 5).isEmpty() ? prefixPattern(args, 2) : QVariant();
    ctx.answerQuery("SELECT zone AS Zone, description AS Description, zone_type AS Zone_type FROM zone"
                    " WHERE warehouse = ?1 AND status = 'ACTIVE' AND (?2 IS NULL OR zone LIKE ?2)"
                    " ORDER BY zone",
                    {key(args, 1), pattern});
}

// "COUNTRY_STATE": 1 country (every country when blank), 2 the state typed so far (code
// or name).
void popupCountryState(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT state_code AS State, state_name FROM country_state"
                    " WHERE (?1 IS NULL OR country = ?1)"
                    " AND (?2 IS NULL OR state_code LIKE ?2 OR state_name LIKE ?2)"
                    " ORDER BY country, state_code",
                    {keyOrNull(args, 1), prefixPattern(args, 2)});
}

// "ORDER_TYPE": 1 order-type group (SALES, PURCHASE, RECEIPT ...).
void popupOrderType(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT order_type AS ORDER_TYPE, description AS Description FROM order_type"
                    " WHERE (?1 IS NULL OR category = ?1) AND status = 'ACTIVE' ORDER BY order_type",
                    {keyOrNull(args, 1)});
}

// "GRIDSEL_WHSE": 1 user group: the active warehouses some user of the group works in
// (every active warehouse for a blank group).
void popupWarehouseSelection(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT w.warehouse AS Warehouse, w.description AS Description FROM warehouse w"
                    " WHERE w.status = 'ACTIVE'"
                    " AND (?1 IS NULL OR EXISTS (SELECT 1 FROM app_user g"
                    "      WHERE g.user_group = ?1 AND (g.warehouse = w.warehouse"
                    "        OR EXISTS (SELECT 1 FROM user_warehouse u"
                    "                   WHERE u.user_id = g.user_id AND u.warehouse = w.warehouse))))"
                    " ORDER BY w.warehouse",
                    {keyOrNull(args, 1)});
}

// ---- demo installation ------------------------------------------------------------------

void insertParameters(Context& ctx, const char* group, std::initializer_list<std::array<const char*, 3>> rows)
{
    int seq = 0;
    for (const auto& [paramCode, description, value] : rows)
        ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, param_value, sort_seq, maker, last_update)"
                 " VALUES (?1, ?2, ?3, ?4, ?5, 'SYSTEM', ?6)"
                 " ON CONFLICT (param_group, param_code) DO NOTHING",
                 {QString::fromLatin1(group), QString::fromLatin1(paramCode), QString::fromLatin1(description),
                  *value ? QVariant(QString::fromLatin1(value)) : QVariant(), ++seq, ctx.now()});
}

struct LayoutColumn {
    const char* title;
    int width;
    const char* align;
};

struct LayoutRows {
    const char* key;
    std::initializer_list<LayoutColumn> columns;
};

// The grid layouts of the two screens and their look-ups.
void insertLayouts(Context& ctx)
{
    static const LayoutRows layouts[] = {
        {"WHSESETUP", {{"Warehouse", 12, "L"}, {"Description", 40, "L"}, {"Type", 12, "L"}}},
        {"STATION", {{"Station", 10, "L"}, {"Task", 10, "L"}, {"Type", 8, "L"}, {"Status", 10, "C"},
                     {"Assigned", 7, "C"}, {"Shipment", 12, "L"}, {"Container", 12, "L"}, {"Description", 20, "L"}}},
        {"ZONETYPE1", {{"Zone", 8, "L"}, {"Description", 25, "L"}, {"Type", 10, "L"}, {"Default", 8, "C"},
                       {"Locations", 9, "R"}, {"Pallets", 8, "R"}}},
        {"ZONETYPECHECK-IN", {{"Sel", 3, "C"}, {"Check-In", 9, "L"}, {"Description", 16, "L"}, {"Status", 9, "C"}}},
        {"ZONETYPEDESPATCH", {{"Sel", 3, "C"}, {"Despatch", 9, "L"}, {"Description", 16, "L"}, {"Status", 9, "C"}}},
        {"LCST1", {{"Gen", 4, "C"}, {"Aisle", 6, "C"}, {"Bay Fr", 7, "R"}, {"Bay To", 7, "R"}, {"Lvl Fr", 7, "R"},
                   {"Lvl To", 7, "R"}, {"Slot Fr", 7, "R"}, {"Slot To", 7, "R"}, {"Zone", 6, "C"},
                   {"Storage", 9, "L"}, {"Pallets", 7, "R"}, {"SKUs", 6, "R"}, {"Status", 11, "C"},
                   {"Locations", 9, "R"}, {"-", 0, "R"}}},
        {"SYSCONFIGMENU", {{"-", 0, "L"}, {"Options", 27, "L"}, {"-", 0, "L"}}},
        {"SYSCONFIGPARAM", {{"Code", 12, "L"}, {"Description", 24, "L"}, {"Value", 10, "L"},
                            {"Updated By", 9, "L"}, {"Date Updated", 13, "L"}}},
        {"SYSCONFIGMTH", {{"Month", 12, "L"}, {"Work Days", 11, "R"}}},
        {"SYSCONFIGSTATE", {{"-", 0, "L"}, {"State", 10, "L"}, {"State Name", 30, "L"}}},
        {"SYSCONFIGGRP", {{"Group", 20, "L"}, {"-", 0, "L"}, {"-", 0, "R"}, {"-", 0, "L"}}},
        {"SYSCONFIGCFG", {{"-", 0, "L"}, {"Code", 22, "L"}, {"Description", 39, "L"}, {"Value", 27, "L"},
                          {"Type", 9, "C"}}},
        {"SYSCONFIGDOCREF", {{"Document Type", 16, "L"}, {"Order Type", 10, "L"}, {"Prefix", 6, "C"},
                             {"Alpha", 5, "C"}, {"Last Number", 11, "R"}, {"From", 8, "R"}, {"To", 8, "R"},
                             {"Length", 7, "R"}, {"Remark", 20, "L"}, {"User ID", 8, "L"}}},
        {"WHSE_ZONE", {{"Zone", 8, "L"}, {"Description", 30, "L"}, {"Type", 10, "L"}}},
        {"COUNTRY_STATE", {{"State", 8, "L"}, {"State Name", 30, "L"}}},
        {"ORDER_TYPE", {{"Order Type", 12, "L"}, {"Description", 30, "L"}}},
        {"LOCATIONS", {{"Sel", 3, "C"}, {"Whse", 6, "L"}, {"Location", 12, "L"}, {"Aisle", 5, "C"}, {"Zone", 5, "C"},
                       {"Storage", 8, "L"}, {"Bonded", 6, "C"}, {"Phy H", 6, "R"}, {"Phy W", 6, "R"},
                       {"Phy D", 6, "R"}, {"Height", 6, "R"}, {"Width", 6, "R"}, {"Depth", 6, "R"},
                       {"Volume", 7, "R"}, {"Weight", 7, "R"}, {"Pallets", 6, "R"}, {"SKUs", 5, "R"},
                       {"Status", 8, "C"}, {"Chk", 4, "C"}}},
        {"LOCATIONSAISLE", {{"Aisle", 8, "C"}}},
        {"LOCATIONLITE", {{"Location", 14, "L"}, {"Zone", 6, "C"}, {"Status", 8, "C"}, {"Height", 8, "R"},
                          {"Width", 8, "R"}, {"Depth", 8, "R"}, {"Volume", 8, "R"}, {"Weight", 8, "R"}}},
        {"LOCZONE", {{"Zone", 6, "C"}, {"Colour", 7, "C"}, {"-", 0, "R"}, {"-", 0, "R"}, {"-", 0, "R"}}},
        {"LOCZONELEVEL", {{"Level", 6, "C"}}},
        {"LOCZONESTATUS", {{"Legend", 11, "C"}}},
        {"GRIDSEL_WHSE", {{"Warehouse", 9, "L"}, {"Description", 11, "L"}}},
        {"SYSCONFIGORDTYPE", {{"Order Type", 12, "L"}, {"Description", 28, "L"}, {"Group", 10, "L"},
                              {"Class", 9, "L"}}},
        {"SYSCONFIGTASK", {{"-", 0, "L"}, {"Task Type", 16, "L"}, {"Description", 32, "L"}, {"Priority", 8, "R"}}},
        {"SYSCONFIGUOM", {{"UOM", 8, "L"}, {"Description", 30, "L"}, {"Decimals", 8, "C"}, {"Type", 10, "L"}}},
        {"SYSCONFIGDEVICE", {{"Device ID", 12, "L"}, {"Device Name", 30, "L"}, {"Type", 12, "L"}}},
        {"SYSCONFIGPROC", {{"Reference Code", 30, "L"}, {"Procedure", 30, "L"}, {"-", 0, "L"}}},
        {"SYSCONFIGUDF", {{"Default Caption", 34, "L"}, {"Site Caption", 34, "L"}}},
        {"UDFPARAM", {{"Code", 23, "L"}, {"Description", 28, "L"}, {"Flag", 5, "C"}, {"Value", 22, "L"},
                      {"Type", 9, "C"}}},
    };
    const QDateTime now = ctx.now();
    for (const auto& [gridKey, columns] : layouts) {
        int colNo = 0;
        for (const LayoutColumn& col : columns) {
            ++colNo;
            ctx.exec("INSERT INTO grid_layout (grid_key, col_no, col_name, col_title, col_width, col_align,"
                     " form_width, changed_by, changed_at) VALUES (?1, ?2, ?3, ?3, ?4, ?5, 0, 'SYSTEM', ?6)"
                     " ON CONFLICT (grid_key, col_no) DO NOTHING",
                     {QString::fromLatin1(gridKey), colNo, QString::fromLatin1(col.title), col.width,
                      QString::fromLatin1(col.align), now});
        }
        // The grid-key list of the column re-sequencing screen.
        ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq) VALUES ('GRIDCOL', ?1, ?1, 900)"
                 " ON CONFLICT (param_group, param_code) DO NOTHING",
                 {QString::fromLatin1(gridKey)});
    }
}

// The tabs of the warehouse set-up's three menu entries.
void insertTabs(Context& ctx)
{
    struct Tab {
        const char* formKey;
        const char* key;
        const char* caption;
        const char* toolTip;
    };
    const Tab tabs[] = {
        {"mnuWhseSetup", "WAREHOUSE", "Facility", "Facility configuration"},
        {"mnuWhseSetup", "STATION", "Stations", "Stations maintenance"},
        {"mnuWhseSetup", "ZONE", "Zones", "Zone configuration"},
        {"mnuWhseSetup", "LOC_SETUP", "Locations Setup", "Locations setup"},
        {"mnuLocation", "WAREHOUSE", "Facility", "Facility configuration"},
        {"mnuLocation", "LOC_SETUP", "Locations Setup", "Locations setup"},
        {"mnuLocation", "LOC_MAINT", "Locations Maintenance", "Maintain the locations of an aisle, zone or storage type"},
        {"mnuLocation", "LOC_ZONE", "Location Zoning", "Zone and block locations on the warehouse map"},
        {"mnuLocationLite", "LOC_LITE", "Locations", "Locations one at a time"},
    };
    int seq = 0;
    for (const Tab& tab : tabs)
        ctx.exec("INSERT INTO app_form_control (form_key, key_code, key_desc, tool_tip, tag, seq)"
                 " VALUES (?1, ?2, ?3, ?4, '', ?5) ON CONFLICT (form_key, key_code) DO NOTHING",
                 {QString::fromLatin1(tab.formKey), QString::fromLatin1(tab.key), QString::fromLatin1(tab.caption),
                  QString::fromLatin1(tab.toolTip), ++seq});
}

// One aisle of generated locations, codes joined by the demo's separator "-": bays 01 to
// `bays`, levels 1 to `levels`, slots 01 and 02, racks of one pallet of `sizes` (physical
// height, width, depth and usable height, width, depth in millimetres; the weight they
// bear in kilograms).
void addDemoAisle(Context& ctx, const QString& warehouse, const QString& aisle, const QString& zone, int bays,
                  int levels, const std::array<int, 7>& sizes)
{
    for (int bay = 1; bay <= bays; ++bay) {
        for (int level = 1; level <= levels; ++level) {
            for (int slot = 1; slot <= 2; ++slot) {
                const QString bayText = part(bay, 2);
                const QString levelText = part(level, 1);
                const QString slotText = part(slot, 2);
                const QString location = QStringList{aisle, bayText, levelText, slotText}.join(u'-');
                ctx.exec("INSERT INTO location (warehouse, location, zone, aisle, bay, level, slot, location_type,"
                         " max_pallets, max_sku, multi_sku, phy_height, phy_width, phy_depth, height, width, depth,"
                         " max_weight, status, created_by, created_at)"
                         " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 'RACKS', 1, 0, 'Y', ?8, ?9, ?10, ?11, ?12, ?13, ?14,"
                         " 'AVAIL', 'SYSTEM', ?15) ON CONFLICT (warehouse, location) DO NOTHING",
                         {warehouse, location, zone, aisle, bayText, levelText, slotText, sizes[0], sizes[1],
                          sizes[2], sizes[3], sizes[4], sizes[5], sizes[6], ctx.now()});
            }
        }
    }
}

// The locations the maintenance tab and the map work on: in WH02 a second zone B and
// aisle 11 of zone A, racks taking a standard pallet (the zone's largest rack stays the
// one the unit-of-measure set-up starts from); in WH01 a third storage zone C and, on levels 1 and 2,
// aisles A01, B01 and C01 of zones A, B and C, two of them holding a pallet (WH01's
// first locations, A-01-01-1 ..., have no slot: the map has no cell for them); the
// administrator working in both warehouses.
void demoLocationMaintenance(Context& ctx)
{
    addRows(ctx, "zone", {"warehouse", "zone", "description", "zone_type"},
            {{"WH02", "B", "Overflow B", "STORAGE"}, {"WH01", "C", "Racking C", "STORAGE"}});
    addDemoAisle(ctx, QStringLiteral("WH02"), QStringLiteral("11"), QStringLiteral("A"), 2, 2,
                 {1800, 1300, 1100, 1500, 1200, 1000, 1000});
    for (const char* zone : {"A", "B", "C"})
        addDemoAisle(ctx, QStringLiteral("WH01"), QString::fromLatin1(zone) + QStringLiteral("01"),
                     QString::fromLatin1(zone), 3, 2, {0, 0, 0, 0, 0, 0, 0});
    // The administrator keeps the locations of both warehouses (the "mnuLocation" entry
    // lists the warehouses its user's group works in).
    for (const char* warehouse : {"WH01", "WH02"})
        ctx.exec("INSERT INTO user_warehouse (user_id, warehouse) VALUES ('ADMIN', ?1) ON CONFLICT DO NOTHING",
                 {QString::fromLatin1(warehouse)});
    addRows(ctx, "stock", {"client", "item", "warehouse", "location", "pallet", "qty", "grade", "uom", "received_at"},
            {{"DEMO", "ITEM005", "WH01", "A01-01-1-01", "P000000910", 40, "A", "CTN", ctx.now().addDays(-70)},
             {"DEMO", "ITEM005", "WH01", "B01-02-1-02", "P000000920", 40, "A", "CTN", ctx.now().addDays(-70)}});
}

void demoConfiguration(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    insertLayouts(ctx);
    insertTabs(ctx);

    // The configuration screen's options.
    addRows(ctx, "config_system_group", {"groupid", "group_name", "tool_tip", "seq_no"},
            {{"CONFIGURATION", "System Configuration", "Configuration entries by group", 1},
             {"ZEV_PARAMETER", "Warehouse Parameters", "Parameter codes of the warehouse", 2},
             {"3PL_PARAMETER", "3PL Parameters", "Parameter codes of services billing", 3},
             {"USER_DEFINE_ZEV", "User Defined Fields (ZEV)", "Widths of user-defined fields", 4},
             {"USER_DEFINE_3PL", "User Defined Fields (3PL)", "Widths of user-defined fields", 5},
             {"DOC_REF", "Document Reference Serials", "Document number series", 6},
             {"ORDER_TYPE", "Order Types", "Order types of each order-type group", 7},
             {"WORKDAY", "Calendar Workdays", "Work days of each month", 8},
             {"LANGUAGE", "User Defined Captions", "Site captions of each language", 9},
             {"LANG_GROUP", "Languages", "Languages and their fonts", 10},
             {"PROCEDURE", "Report Procedures", "Procedures run for a purpose", 11},
             {"PRODUCT_UOM", "Units of Measure", "Units of measure", 12},
             {"TASKS_SETUP", "Task Priorities", "Priorities of the warehouse task types", 13},
             {"DEVICE_REGISTRY", "Device Registry", "Registered hand-held devices", 14},
             {"SITE_INFO", "Site Information", "Company, address, support contact and folders", 15}});

    // The options' kinds: each a parameter group, its value the longest code (0: the
    // configured key-field length).
    insertParameters(ctx, "ZEV_PARAMETER",
                     {{"COUNTRY", "Countries", "3"}, {"STATE", "States of countries", "0"},
                      {"CURRENCY", "Currencies", "3"}, {"GRADE", "Stock grades", "5"},
                      {"ZONE_TYPE", "Zone types", "10"}, {"STORAGE", "Storage types", "10"},
                      {"STATION_TASK", "Station tasks", "10"}, {"CONTAINER TYPE", "Container types", "10"},
                      {"PICK SEQUENCE", "Walk orders", "3"}, {"WZL_STATUS", "Location status", "10"},
                      {"REASONCODE", "Reason codes", "10"}, {"PALLET_TYPE", "Pallet types", "10"},
                      {"PRODUCT GROUP", "Product groups", "10"}, {"SHIP MODE", "Shipping modes", "10"},
                      {"ROUTE", "Delivery routes", "10"}, {"SEQ_GROUP", "Series groups", "10"},
                      {"DOCUMENT TYPE", "Document types", "20"}, {"CONFIG_GROUP", "Configuration groups", "20"},
                      {"CHECK-IN", "Check-in warehouses", "10"}, {"DESPATCH", "Despatch warehouses", "10"}});
    insertParameters(ctx, "3PL_PARAMETER",
                     {{"PAY-TERM", "Payment terms", "10"}, {"ACCOUNT CATEGORY", "Account categories", "10"},
                      {"ACCOUNT CODE", "Account codes", "10"}, {"ACTIVITY", "Billing activities", "10"},
                      {"BILL GROUP", "Bill groups", "10"}});
    insertParameters(ctx, "USER_DEFINE_ZEV",
                     {{"USER_DEFINE_KTV", "Product user-defined fields", "10"},
                      {"USER_DEFINE_CRM", "Warranty user-defined fields", "10"}});
    insertParameters(ctx, "USER_DEFINE_3PL", {{"USER_DEFINE_KVT", "Billing user-defined fields", "10"}});

    insertParameters(ctx, "ZONE_TYPE", {{"STORAGE", "Storage", ""}, {"PICK", "Pick face", ""},
                                        {"STAGING", "Staging", ""}, {"BULK", "Bulk storage", ""},
                                        {"WIP", "Work in progress (kitting)", ""}});
    // The product screen's Product Class list: a single item, and the classes that keep a
    // bill of materials (a set code and its sub-modules).
    insertParameters(ctx, "PRODUCT CLASS", {{"NORMAL", "Single item", ""}, {"SETCODE", "Set of components", ""},
                                            {"SUB-MODULE", "Component of a set", ""}});
    insertParameters(ctx, "STORAGE", {{"RACKS", "Selective racks", ""}, {"DDRACKS", "Double-deep racks", ""},
                                      {"FLOOR", "Floor stacks", ""}, {"SHELF", "Shelving", ""}});
    insertParameters(ctx, "STATION_TASK", {{"CHECK-IN", "Receiving station", ""},
                                           {"DESPATCH", "Despatch station", ""}, {"PARKING", "Yard parking", ""}});
    insertParameters(ctx, "CONTAINER TYPE", {{"20GP", "20 ft general purpose", ""}, {"40GP", "40 ft general purpose", ""},
                                             {"40HC", "40 ft high cube", ""}, {"TRUCK", "Truck", ""}});
    insertParameters(ctx, "PICK SEQUENCE", {{"1", "Walk order 1", ""}, {"2", "Walk order 2", ""},
                                            {"3", "Walk order 3", ""}});
    insertParameters(ctx, "WZL_STATUS", {{"AVAIL", "Available", ""}, {"BLOCKED", "Blocked", ""}});
    insertParameters(ctx, "PAY-TERM", {{"30D", "30 days", "30"}, {"60D", "60 days", "60"}, {"COD", "Cash", "0"}});
    insertParameters(ctx, "ROUTE", {{"R1", "Klang Valley", "20"}, {"R2", "Northern", "12"}});
    insertParameters(ctx, "USER_DEFINE_KTV", {{"UDF1", "Product field 1", "10"}, {"UDF2", "Product field 2", "20"}});
    insertParameters(ctx, "SEQ_GROUP", {{"WH01", "Main Warehouse series", ""}});
    insertParameters(ctx, "CONFIG_GROUP", {{"GENERAL", "General", ""}, {"SECURITY", "Sign-on and security", ""},
                                           {"DISPLAY", "Display and formats", ""}, {"LOCATION", "Locations", ""},
                                           {"RECEIVING", "Receiving and orders", ""}});
    insertParameters(ctx, "DOCUMENT TYPE",
                     {{"GOODS RECEIPT", "Goods receipts", ""}, {"SALES ORDER", "Sales orders", ""},
                      {"PURCHASE ORDER", "Purchase orders", ""}, {"LOT_CUSTOMS", "Customs lots", ""},
                      {"CARTON NO", "Carton numbers", ""}});
    // One row at a time: a bound time in the select list of an INSERT ... SELECT would
    // reach PostgreSQL as text.
    for (const QVariantList& type : ctx.query("SELECT DISTINCT doc_type FROM last_number_counter").rows)
        ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq, maker, last_update)"
                 " VALUES ('DOCUMENT TYPE', ?1, ?1, 50, 'SYSTEM', ?2) ON CONFLICT (param_group, param_code) DO NOTHING",
                 {type.value(0), now});

    addRows(ctx, "country_state", {"country", "state_code", "state_name", "changed_by", "changed_at"},
            {{"MY", "SGR", "Selangor", "SYSTEM", now}, {"MY", "KUL", "Kuala Lumpur", "SYSTEM", now},
             {"MY", "PNG", "Pulau Pinang", "SYSTEM", now}, {"MY", "JHR", "Johor", "SYSTEM", now},
             {"SG", "SG", "Singapore", "SYSTEM", now}, {"TH", "BKK", "Bangkok", "SYSTEM", now}});

    // Warehouses: WH01 draws from its own series group and prints check digits on its
    // locations; WH02 from the default group, with a check-in and a despatch station.
    ctx.exec("UPDATE warehouse SET seq_group = 'WH01', warehouse_cfg = 'YNN', town = 'Port Klang', state = 'SGR',"
             " post_code = '42000', phone = '+60 3 3168 0001', warehouse_area = 12000, walk_seq = 1"
             " WHERE warehouse = 'WH01'");
    ctx.exec("UPDATE warehouse SET seq_group = 'DEFAULT', warehouse_cfg = 'NNN', town = 'Port Klang', state = 'SGR'"
             " WHERE warehouse = 'WH02'");
    addRows(ctx, "station", {"warehouse", "station", "station_type", "container_type", "description", "changed_by",
                             "changed_at"},
            {{"WH02", "CHK1", "CHECK-IN", "TRUCK", "Check-in bay 1", "SYSTEM", now},
             {"WH02", "DSP1", "DESPATCH", "TRUCK", "Despatch bay 1", "SYSTEM", now}});
    addRows(ctx, "zone_station", {"warehouse", "zone", "station_type", "station", "changed_by", "changed_at"},
            {{"WH01", "A", "CHECK-IN", "DOCK1", "SYSTEM", now}, {"WH01", "A", "DESPATCH", "DESP1", "SYSTEM", now},
             {"WH01", "B", "CHECK-IN", "DOCK2", "SYSTEM", now}, {"WH01", "B", "DESPATCH", "DESP1", "SYSTEM", now}});
    ctx.exec("UPDATE zone SET default_zone = 'Y' WHERE warehouse = 'WH01' AND zone = 'A'");

    // Configuration entries: their groups and value types, and the location entries.
    for (const auto& [cfgCode, description, value] :
         std::initializer_list<std::array<const char*, 3>>{{"LOC_AISLE_DIGIT", "Length of aisle codes", "2"},
                                                           {"LOC_SEPARATOR", "Separator in location codes", "-"},
                                                           {"DEFAULT SOTYPE", "Default sales order type", "NORMAL"},
                                                           {"DEFAULT POTYPE", "Default purchase order type", "NORMAL"},
                                                           {"DEFAULT RCPTTYPE", "Default receipt type", "NORMAL"},
                                                           {"DEFAULT RCPTGRADE", "Default receipt grade", "A"},
                                                           {"BONDED RCPTGRADE", "Grade of bonded receipts", ""}})
        ctx.exec("INSERT INTO system_config (cfg_code, cfg_description, cfg_value, changed_by, changed_at)"
                 " VALUES (?1, ?2, ?3, 'SYSTEM', ?4) ON CONFLICT (cfg_code) DO NOTHING",
                 {QString::fromLatin1(cfgCode), QString::fromLatin1(description), QString::fromLatin1(value), now});
    struct GroupEntries {
        const char* group;
        std::initializer_list<const char*> codes;
    };
    static const GroupEntries groups[] = {
        {"GENERAL", {"COMPANY", "GST PERCENT", "SUPPORT_CONTACT", "SUPPORT_NUMBER", "SUPPORT_EMAIL", "EMAIL_METHOD",
                     "TEXT2SPEECH", "WELCOME MESSAGE", "SQL_QUERYTIMEOUT", "DEBUG_MODE", "ALERT PREVIEW"}},
        {"SECURITY", {"AUTHORISATION", "MINUTE INACTIVE", "PASSWORD LENGTH", "STRICT PASSWORD", "USERSORELEASE"}},
        {"DISPLAY", {"1000BITMAP", "COLOR_CODING", "CURRENCY FORMAT", "NUMERIC FORMAT", "VOLUME FORMAT",
                     "GRIDROWHEIGHT", "RESIZE_FORM_ENABLED", "RESIZE_GRID_ENABLED", "AUTORTN_1ROW",
                     "EXCELWSTITLECOLOR", "INTERFACE_FILE_EXPORT_UNICODE", "PRINT_QUEUE_ENABLED"}},
        {"LOCATION", {"LOC_AISLE_DIGIT", "LOC_SEPARATOR", "KEY FIELD", "PRODUCT CFG"}},
        {"RECEIVING", {"DEFAULT SOTYPE", "DEFAULT POTYPE", "DEFAULT RCPTTYPE", "DEFAULT RCPTGRADE",
                       "BONDED RCPTGRADE", "BONDED PREFIX", "SHORT PICK", "SHORT SUPPLIED"}},
    };
    for (const auto& [group, codes] : groups)
        for (const char* cfgCode : codes)
            ctx.exec("UPDATE system_config SET cfg_group = ?2 WHERE cfg_code = ?1",
                     {QString::fromLatin1(cfgCode), QString::fromLatin1(group)});
    ctx.exec("UPDATE system_config SET value_type = 'BOOLEAN' WHERE cfg_value IN ('Y', 'N')");
    for (const char* numeric : {"AUTHORISATION", "GRIDROWHEIGHT", "INTERFACE_FILE_EXPORT_UNICODE", "KEY FIELD",
                                "MINUTE INACTIVE", "PASSWORD LENGTH", "PRODUCT CFG", "SQL_QUERYTIMEOUT", "GST PERCENT",
                                "LOC_AISLE_DIGIT", "DB_DISKSPACE_MIN_MB", "TIME_DIFF"})
        ctx.exec("UPDATE system_config SET value_type = 'NUMERIC' WHERE cfg_code = ?1", {QString::fromLatin1(numeric)});
    for (const char* text : {"DEFAULT SOTYPE", "DEFAULT POTYPE", "DEFAULT RCPTTYPE", "DEFAULT RCPTGRADE",
                             "BONDED RCPTGRADE"})
        ctx.exec("UPDATE system_config SET value_type = 'TEXT' WHERE cfg_code = ?1", {QString::fromLatin1(text)});
    demoLocationMaintenance(ctx);
}

} // namespace

bool isPasswordCode(const QString& cfgCode)
{
    return platform::isSecretConfigCode(cfgCode);
}

QVariant shownConfigValue(const QString& cfgCode, const QVariant& value)
{
    if (isPasswordCode(cfgCode) && !value.toString().isEmpty())
        return kPasswordMask;
    return value;
}

void registerConfiguration()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("warehouses_update"), warehouses_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("warehouses_delete"), warehouses_delete, Access::Write, actor(2));

    registerProcedure(QStringLiteral("tms_station_master_get"), tms_station_master_get, read, signedOn());
    registerProcedure(QStringLiteral("tms_station_master_get2"), tms_station_master_get2, read, signedOn());
    registerProcedure(QStringLiteral("tms_station_master_update"), tms_station_master_update, Access::Write, actor(15));
    registerProcedure(QStringLiteral("tms_station_master_create"), tms_station_master_create, Access::Write, actor(11));
    registerProcedure(QStringLiteral("tms_station_master_delete"), tms_station_master_delete, Access::Write, actor(3));

    registerProcedure(QStringLiteral("get_zone"), get_zone, read, signedOn());
    registerProcedure(QStringLiteral("zone_station_get"), zone_station_get, read, signedOn());
    registerProcedure(QStringLiteral("zones_update"), zones_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("zone_station_delete"), zone_station_delete, Access::Write, actor(4));
    registerProcedure(QStringLiteral("zone_station_update"), zone_station_update, Access::Write, actor(5));
    registerProcedure(QStringLiteral("zone_checkin_despatch_update"), zone_checkin_despatch_update, Access::Write, signedOn());
    registerProcedure(QStringLiteral("del_zone_details"), del_zone_details, Access::Write, actor(3));

    registerProcedure(QStringLiteral("get_aisle_definition"), get_aisle_definition, read, signedOn());
    registerProcedure(QStringLiteral("update_location_setup2"), update_location_setup2, Access::Write, actor(1));
    registerProcedure(QStringLiteral("delete_aisle_definition"), delete_aisle_definition, Access::Write, actor(6));
    registerProcedure(QStringLiteral("location_setup_row_id_update"), location_setup_row_id_update, Access::Write, signedOn());
    registerProcedure(QStringLiteral("generate_locations"), generate_locations, Access::Write, actor(2));

    registerProcedure(QStringLiteral("get_warehouse_locations"), get_warehouse_locations, read, signedOn());
    registerProcedure(QStringLiteral("redefine_locations"), redefine_locations, Access::Write, actor(17));
    registerProcedure(QStringLiteral("delete_location"), delete_location, Access::Write, actor(3));
    registerProcedure(QStringLiteral("location_part_get"), location_part_get, read, signedOn());
    registerProcedure(QStringLiteral("location_usage_level_get"), location_usage_level_get, read, signedOn());
    registerProcedure(QStringLiteral("level_location_status_get"), level_location_status_get, read, signedOn());
    registerProcedure(QStringLiteral("location_zone_update"), location_zone_update, Access::Write, actor(4));
    registerProcedure(QStringLiteral("location_status_update"), location_status_update, Access::Write, actor(3));

    registerProcedure(QStringLiteral("config_system_group_get"), config_system_group_get, read, signedOn());
    registerProcedure(QStringLiteral("upd_parameters"), upd_parameters, Access::Write, actor(5));
    registerProcedure(QStringLiteral("del_parameters"), del_parameters, Access::Write, actor(3));
    registerProcedure(QStringLiteral("userid_not_lockout_get"), userid_not_lockout_get, read, signedOn());
    registerProcedure(QStringLiteral("country_state_get"), country_state_get, read, signedOn());
    registerProcedure(QStringLiteral("country_state_update"), country_state_update, Access::Write, actor(4));
    registerProcedure(QStringLiteral("country_state_delete"), country_state_delete, Access::Write, actor(3));
    registerProcedure(QStringLiteral("rpt_parameter_list"), rpt_parameter_list, read, signedOn());
    registerProcedure(QStringLiteral("system_config_grouping_get"), system_config_grouping_get, read, signedOn());
    registerProcedure(QStringLiteral("system_config_by_group_get"), system_config_by_group_get, read, signedOn());

    registerProcedure(QStringLiteral("last_number_counter_get"), last_number_counter_get, read, signedOn());
    registerProcedure(QStringLiteral("last_number_counter_update"), last_number_counter_update, Access::Write, actor(8));
    registerProcedure(QStringLiteral("last_number_counter_delete"), last_number_counter_delete, Access::Write, actor(4));

    registerPopupHelpKind(QStringLiteral("WHSE_ZONE"), popupWarehouseZone);
    registerPopupHelpKind(QStringLiteral("COUNTRY_STATE"), popupCountryState);
    registerPopupHelpKind(QStringLiteral("ORDER_TYPE"), popupOrderType);
    registerPopupHelpKind(QStringLiteral("GRIDSEL_WHSE"), popupWarehouseSelection);

    registerInitStep(QStringLiteral("warehouse and system configuration"), demoConfiguration);
    registerSystemConfiguration();
}

} // namespace server::procedures
