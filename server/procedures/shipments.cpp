// Procedures of shipment advices: the client's advices of one type listed by status, one
// advice read (also by sales-order entry and the receiving screens), the save that
// creates or amends an advice, its deletion and closing, and the containers of an advice
// entered and removed; with their demo rows (shipment types and statuses, number series,
// the advices' details, grid layouts); and the container yard gate: the containers of a
// warehouse by gate status, one gate entry, the arrival, parking and departure of a
// container, and the yard stations with what stands on them.
//
// The server decides what may change: an advice keeps the client and type it was made
// under (its number is unique), a closed advice is kept as it is (no amendment, no
// deletion, no container change), and a new advice starts "WAITING" whatever status the
// screen sends.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/StationTime.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

using platform::ResultTable;

const QString kWaiting = QStringLiteral("WAITING");
const QString kClosed = QStringLiteral("CLOSED");

// The shipment type of a call: a code of SHIP TYPE, stored as the shipment's direction.
const char* const kShipTypeGroup = "SHIP TYPE";

// One advice as the screens read it by name.
const char* const kAdviceSelect =
    "SELECT s.client AS Client, s.direction AS shipment_type, s.shipment_no, s.warehouse AS Warehouse,"
    " s.status AS Status, s.booking_ref, s.permit, s.awb_no, s.hawb_no, s.bl_no, s.bl_awb, s.shipping_line,"
    " s.vessel AS vessel_flight, s.voyage_no AS voyage, s.origin, s.destination AS Destination, s.eta,"
    " s.etd AS ETD, s.tt_time, s.supplier AS Supplier, s.receipt_no, s.customer AS Customer, s.so_number,"
    " s.remarks AS Remarks, s.shipment_vol, s.shipment_wgt, s.maker, s.last_update AS Last_Update"
    " FROM shipment s WHERE s.client = ?1 AND (?2 IS NULL OR s.direction = ?2) AND s.shipment_no = ?3";

// The list, read by position: the row's place (the screen numbers the rows itself), the
// type, the number (third), then what tells the advices apart at a glance.
const char* const kListSelect =
    "SELECT '' AS row_no, s.direction AS shipment_type, s.shipment_no, s.status AS Status,"
    " s.warehouse AS Warehouse, s.eta, s.etd AS ETD, s.vessel AS vessel_flight, s.voyage_no AS voyage,"
    " s.origin, s.destination AS Destination, s.bl_no, s.awb_no, s.supplier AS Supplier, s.customer AS Customer,"
    " (SELECT COUNT(*) FROM shipment_container c WHERE c.shipment_no = s.shipment_no) AS containers"
    " FROM shipment s WHERE s.client = ?1 AND (?2 IS NULL OR s.direction = ?2)"
    " AND (?3 IS NULL OR s.status = ?3) ORDER BY s.shipment_no";

// tms_shipment_master_get (client, type, NULL, status option) lists the client's advices
// of the type (every type when NULL) in that status ("ALL" or NULL: every status);
// (client, type, shipment) reads one advice, and a blank shipment reads none: the
// screens that read one advice fill their fields from whatever row comes back.
void tms_shipment_master_get(Context& ctx, const Args& args)
{
    const QVariant type = keyOrNull(args, 1);
    const QString shipment = key(args, 2);
    if (!shipment.isEmpty() || args.count() < 4) {
        ctx.answerQuery(kAdviceSelect, {key(args, 0), type, shipment});
        return;
    }
    const QVariant status = isWord(args, 3, "ALL") ? QVariant() : keyOrNull(args, 3);
    ctx.answerQuery(kListSelect, {key(args, 0), type, status});
}

// The advice a number names: its client, type and status; empty when there is none.
struct StoredAdvice {
    QString client;
    QString type;
    QString status;
    bool exists = false;
};

StoredAdvice storedAdvice(Context& ctx, const QString& shipment)
{
    // Read by the calls that change the advice: its row stays locked until they end.
    const ResultTable rows =
        ctx.query("SELECT client, direction, status FROM shipment WHERE shipment_no = ?1" + ctx.forUpdate(), {shipment});
    StoredAdvice advice;
    if (rows.rows.isEmpty())
        return advice;
    const QVariantList& row = rows.rows.first();
    advice = {row.value(0).toString(), row.value(1).toString(), row.value(2).toString(), true};
    return advice;
}

// The refusal when `advice` is not the client's advice of that type, or is closed; an
// empty text when it may change.
QString changeRefusal(const StoredAdvice& advice, const QString& shipment, const QString& client,
                      const QString& type)
{
    if (!advice.exists)
        return QStringLiteral("Shipment %1 not found.").arg(shipment);
    if (advice.client.compare(client, Qt::CaseInsensitive) != 0
        || (!type.isEmpty() && advice.type.compare(type, Qt::CaseInsensitive) != 0))
        return QStringLiteral("Shipment %1 is not a %2 shipment of client %3.").arg(shipment, type, client);
    if (advice.status.compare(kClosed, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Shipment %1 is closed: it can no longer be changed.").arg(shipment);
    return QString();
}

// Whether `code` is an active code of the parameter group.
// Answers the refusal and returns true when the advice a call names may not change.
bool refuseChange(Context& ctx, const QString& shipment, const QString& client, const QString& type)
{
    const QString refusal = changeRefusal(storedAdvice(ctx, shipment), shipment, client, type);
    if (refusal.isEmpty())
        return false;
    ctx.answerStatus(-1, refusal);
    return true;
}

bool isActiveCode(Context& ctx, const char* group, const QString& code)
{
    return anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = ?1 AND param_code = ?2 AND status = 'ACTIVE'",
                  {QString::fromLatin1(group), code});
}

// tms_shipment_master_update: client, warehouse, type, shipment, status (the server's:
// not taken), booking reference, customs permit, air waybill, house air waybill, bill of
// lading, reference, carrier, vessel or flight, voyage, port from, port to, ETA (DATE),
// ETD (DATE), TT schedule, supplier, receipt, customer, sales order, remarks, maker,
// gross volume (N), gross weight (N). Creates the advice ("WAITING") or amends it.
void tms_shipment_master_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QVariant warehouse = keyOrNull(args, 1);
    const QString type = key(args, 2);
    const QString shipment = key(args, 3);
    const QString maker = makerOf(ctx, args, 24);
    auto refuse = [&](const QString& message, const QString& detail = QString()) {
        ctx.answerStatus(-1, message, detail);
    };

    if (client.isEmpty() || !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return refuse(QStringLiteral("Invalid Client Code."));
    if (type.isEmpty() || !isActiveCode(ctx, kShipTypeGroup, type))
        return refuse(QStringLiteral("Invalid Shipment Type."),
                      QStringLiteral("The shipment type must be an active code of SHIP TYPE."));
    if (shipment.isEmpty())
        return refuse(QStringLiteral("Please specify shipment."));
    if (!warehouse.isNull() && !anyRow(ctx, "SELECT 1 FROM warehouse WHERE warehouse = ?1", {warehouse}))
        return refuse(QStringLiteral("Invalid Warehouse Code."), warehouse.toString());
    const QVariant supplier = keyOrNull(args, 19);
    if (!supplier.isNull()
        && !anyRow(ctx, "SELECT 1 FROM supplier WHERE client = ?1 AND supplier = ?2", {client, supplier}))
        return refuse(QStringLiteral("Invalid Supplier Code"), supplier.toString());
    const QVariant customer = keyOrNull(args, 21);
    if (!customer.isNull()
        && !anyRow(ctx, "SELECT 1 FROM customer WHERE client = ?1 AND customer = ?2", {client, customer}))
        return refuse(QStringLiteral("Invalid Customer Code"), customer.toString());
    const QVariant eta = dateOrNull(ctx, args, 16, QStringLiteral("ETA"));
    const QVariant etd = dateOrNull(ctx, args, 17, QStringLiteral("ETD"));
    const QVariant volume = numberOrNull(ctx, args, 25, QStringLiteral("The gross volume"));
    const QVariant weight = numberOrNull(ctx, args, 26, QStringLiteral("The gross weight"));
    if (volume.toDouble() < 0 || weight.toDouble() < 0)
        return refuse(QStringLiteral("The gross volume and weight must not be negative."));

    const StoredAdvice stored = storedAdvice(ctx, shipment);
    if (stored.exists) {
        const QString refusal = changeRefusal(stored, shipment, client, type);
        if (!refusal.isEmpty())
            return refuse(refusal);
    }

    // The text fields of the advice, each at its argument's position.
    static const std::pair<const char*, int> kTexts[] = {
        {"booking_ref", 5},   {"permit", 6},  {"awb_no", 7},     {"hawb_no", 8},     {"bl_no", 9},
        {"bl_awb", 10},       {"shipping_line", 11}, {"vessel", 12}, {"voyage_no", 13}, {"origin", 14},
        {"destination", 15},  {"tt_time", 18}, {"receipt_no", 20}, {"so_number", 22}, {"remarks", 23},
    };
    Columns values{{QStringLiteral("shipment_no"), shipment},
                   {QStringLiteral("client"), client},
                   {QStringLiteral("direction"), type},
                   {QStringLiteral("warehouse"), warehouse},
                   {QStringLiteral("supplier"), supplier},
                   {QStringLiteral("customer"), customer},
                   {QStringLiteral("eta"), eta},
                   {QStringLiteral("etd"), etd},
                   {QStringLiteral("shipment_vol"), volume.isNull() ? QVariant(0.0) : volume},
                   {QStringLiteral("shipment_wgt"), weight.isNull() ? QVariant(0.0) : weight},
                   {QStringLiteral("maker"), maker},
                   {QStringLiteral("last_update"), ctx.now()}};
    for (const auto& [column, position] : kTexts)
        values.append({QString::fromLatin1(column), args.isNull(position) ? QVariant() : QVariant(args.text(position))});

    if (stored.exists) {
        ctx.upsert(QStringLiteral("shipment"), {QStringLiteral("shipment_no")}, values);
        ctx.answerStatus(0, QStringLiteral("Shipment %1 saved.").arg(shipment));
        return;
    }
    values.append({QStringLiteral("status"), kWaiting});
    values.append({QStringLiteral("created_at"), ctx.now()});
    ctx.insert(QStringLiteral("shipment"), values);
    ctx.answerStatus(0, QStringLiteral("Shipment %1 created.").arg(shipment));
}

// Gives every container without a gate entry number the next numbers, in the order of
// advice and container (the demo's containers, and a container just added).
void numberGateEntries(Context& ctx)
{
    const platform::ResultTable unnumbered = ctx.query(
        "SELECT shipment_no, container_no FROM shipment_container WHERE entry_no IS NULL"
        " ORDER BY shipment_no, container_no");
    qint64 next = ctx.scalar("SELECT COALESCE(MAX(entry_no), 0) FROM shipment_container").toLongLong();
    for (const QVariantList& row : unnumbered.rows)
        ctx.exec("UPDATE shipment_container SET entry_no = ?3 WHERE shipment_no = ?1 AND container_no = ?2",
                 {row.value(0), row.value(1), ++next});
}

// Frees the yard stations the advice's containers (one container, or all when NULL)
// are parked on.
void freeStations(Context& ctx, const QString& shipment, const QVariant& container)
{
    ctx.exec("UPDATE station SET allocated = 'N', shipment_no = NULL, container_no = NULL, arrival_date = NULL,"
             " depart_date = NULL, changed_by = ?3, changed_at = ?4"
             " WHERE allocated = 'Y' AND shipment_no = ?1 AND (?2 IS NULL OR container_no = ?2)",
             {shipment, container, ctx.actingUser(), ctx.now()});
}

// tms_shipment_master_delete (client, type, shipment, maker): the advice with its
// containers; a closed advice is kept.
void tms_shipment_master_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString type = key(args, 1);
    const QString shipment = key(args, 2);
    if (refuseChange(ctx, shipment, client, type))
        return;
    freeStations(ctx, shipment, QVariant());
    ctx.remove(QStringLiteral("shipment_container"), {QStringLiteral("shipment_no")}, {shipment});
    ctx.remove(QStringLiteral("shipment"), {QStringLiteral("shipment_no")}, {shipment});
    ctx.answerStatus(0, QStringLiteral("Shipment %1 deleted.").arg(shipment));
}

// tms_shipment_master_close (client, shipment, maker): the advice becomes "CLOSED".
void tms_shipment_master_close(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString shipment = key(args, 1);
    if (refuseChange(ctx, shipment, client, QString()))
        return;
    ctx.exec("UPDATE shipment SET status = ?2, closed_by = ?3, closed_at = ?4, last_update = ?4"
             " WHERE shipment_no = ?1",
             {shipment, kClosed, makerOf(ctx, args, 2), ctx.now()});
    const qint64 containers =
        ctx.scalar("SELECT COUNT(*) FROM shipment_container WHERE shipment_no = ?1", {shipment}).toLongLong();
    ctx.answerStatus(0, QStringLiteral("Shipment %1 closed.").arg(shipment),
                     QStringLiteral("%1 container(s).").arg(containers));
}

// tms_station_history_update (client, warehouse, type, shipment, container, container
// type, booking reference, seal, maker): adds the container to the advice, or amends
// its type and seal.
void tms_station_history_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString type = key(args, 2);
    const QString shipment = key(args, 3);
    const QString container = key(args, 4);
    const QString containerType = key(args, 5);
    if (refuseChange(ctx, shipment, client, type))
        return;
    if (container.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please Specify Container No."));
        return;
    }
    if (containerType.isEmpty() || !isActiveCode(ctx, "CONTAINER TYPE", containerType)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid Container Type."),
                         QStringLiteral("The container type must be an active code of CONTAINER TYPE."));
        return;
    }
    const bool existed = anyRow(ctx, "SELECT 1 FROM shipment_container WHERE shipment_no = ?1 AND container_no = ?2",
                                {shipment, container});
    ctx.upsert(QStringLiteral("shipment_container"), {QStringLiteral("shipment_no"), QStringLiteral("container_no")},
               {{QStringLiteral("shipment_no"), shipment},
                {QStringLiteral("container_no"), container},
                {QStringLiteral("container_type"), containerType},
                {QStringLiteral("seal_no"), keyOrNull(args, 7)},
                {QStringLiteral("warehouse"), keyOrNull(args, 1)},
                {QStringLiteral("booking_ref"), keyOrNull(args, 6)},
                {QStringLiteral("maker"), makerOf(ctx, args, 8)},
                {QStringLiteral("last_update"), ctx.now()}});
    if (!existed)
        numberGateEntries(ctx);
    ctx.answerStatus(0, (existed ? QStringLiteral("Container %1 saved.") : QStringLiteral("Container %1 added."))
                            .arg(container));
}

// tms_station_history_delete (client, type, shipment, container, maker).
void tms_station_history_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString type = key(args, 1);
    const QString shipment = key(args, 2);
    const QString container = key(args, 3);
    if (refuseChange(ctx, shipment, client, type))
        return;
    freeStations(ctx, shipment, container);
    if (ctx.remove(QStringLiteral("shipment_container"), {QStringLiteral("shipment_no"), QStringLiteral("container_no")},
                   {shipment, container})
        == 0) {
        ctx.answerStatus(-1, QStringLiteral("Shipment %1 has no container %2.").arg(shipment, container));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Container %1 removed.").arg(container));
}

// ---- the container yard gate -------------------------------------------------------------

const QString kPending = QStringLiteral("PENDING");
const QString kInYard = QStringLiteral("WAITING");
const QString kCompleted = QStringLiteral("COMPLETED");

// The gate's list, read by position: the container number first, the entry number last.
// Its filter: a gate status, "IN YARD" (arrived and not departed: WAITING) or "ALL".
const char* const kGateListSelect =
    "SELECT c.container_no AS Container_No, c.shipment_no, s.client AS Client, c.container_type,"
    " c.status AS Status, c.station, c.arrival_date, c.depart_date, c.carrier AS Carrier, c.truck_no,"
    " c.maker, c.entry_no"
    " FROM shipment_container c JOIN shipment s ON s.shipment_no = c.shipment_no"
    " WHERE c.warehouse = ?1 AND (?2 IS NULL OR c.status = ?2) AND (?3 IS NULL OR s.direction = ?3)"
    " ORDER BY c.shipment_no, c.container_no";

// One gate entry, read by name.
const char* const kGateEntrySelect =
    "SELECT s.client AS Client, s.direction AS shipment_type, c.shipment_no, c.container_no, c.container_type,"
    " COALESCE(c.booking_ref, s.booking_ref) AS booking_ref, c.warehouse AS Warehouse, c.station,"
    " c.arrival_date, c.depart_date, c.carrier AS Carrier, c.truck_no, c.trailer_no, s.so_number,"
    " s.receipt_no, c.status AS Status, c.gate_remarks AS Remarks, c.maker, c.last_update AS Last_Update,"
    " c.entry_no"
    " FROM shipment_container c JOIN shipment s ON s.shipment_no = c.shipment_no"
    " WHERE c.warehouse = ?1 AND c.container_no = ?2 AND (?3 IS NULL OR c.entry_no = ?3)"
    " AND (?4 IS NULL OR s.direction = ?4)"
    " ORDER BY c.entry_no DESC LIMIT 1";

const ColumnKinds kGateTimes = {{QStringLiteral("arrival_date"), ValueKind::DateTime},
                                {QStringLiteral("depart_date"), ValueKind::DateTime}};

// tms_station_history_get, two shapes:
// (warehouse, filter, type): the gate's list of the warehouse's containers;
// (warehouse, NULL, type, container, entry N): one gate entry.
void tms_station_history_get(Context& ctx, const Args& args)
{
    const QString warehouse = key(args, 0);
    const QVariant type = keyOrNull(args, 2);
    if (args.count() >= 4) {
        const QVariant entry = numberOrNull(ctx, args, 4, QStringLiteral("The entry number"));
        ctx.answerQuery(kGateEntrySelect,
                        {warehouse, key(args, 3), entry.isNull() ? QVariant() : QVariant(qint64(entry.toDouble())),
                         type},
                        kGateTimes);
        return;
    }
    QVariant status = keyOrNull(args, 1);
    if (isWord(args, 1, "ALL"))
        status = QVariant();
    else if (isWord(args, 1, "IN YARD"))
        status = kInYard;
    ctx.answerQuery(kGateListSelect, {warehouse, status, type}, kGateTimes);
}

// The order of the gate statuses: a container never goes back.
int gateRank(const QString& status)
{
    if (status.compare(kPending, Qt::CaseInsensitive) == 0)
        return 0;
    if (status.compare(kInYard, Qt::CaseInsensitive) == 0)
        return 1;
    if (status.compare(kCompleted, Qt::CaseInsensitive) == 0)
        return 2;
    return -1;
}

// tms_container_status_update (client, type, shipment, container, container type,
// booking reference, warehouse, station, arrival, departure, carrier, truck, trailer,
// sales order, receipt, status, remarks, maker): the container's gate step. WAITING
// parks it on the station (which must be free, or its own), COMPLETED frees the station;
// the advice's first arrival makes it ARRIVED. The sales order, receipt and booking
// reference are the advice's and are not taken.
void tms_container_status_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString type = key(args, 1);
    const QString shipment = key(args, 2);
    const QString container = key(args, 3);
    const QString containerType = key(args, 4);
    const QString warehouse = key(args, 6);
    const QString station = key(args, 7);
    const QString status = key(args, 15).toUpper();
    const QString maker = makerOf(ctx, args, 17);
    auto refuse = [&](const QString& message, const QString& detail = QString()) {
        ctx.answerStatus(-1, message, detail);
    };
    if (shipment.isEmpty())
        return refuse(QStringLiteral("Please select required shipment."));
    if (container.isEmpty())
        return refuse(QStringLiteral("Please Specify Container No."));
    if (refuseChange(ctx, shipment, client, type))
        return;
    const platform::ResultTable stored =
        ctx.query("SELECT status, station, warehouse FROM shipment_container WHERE shipment_no = ?1"
                  " AND container_no = ?2" + ctx.forUpdate(),
                  {shipment, container});
    if (stored.rows.isEmpty())
        return refuse(QStringLiteral("Shipment %1 has no container %2.").arg(shipment, container));
    const QString oldStatus = stored.rows.first().value(0).toString();
    const QString oldStation = stored.rows.first().value(1).toString();
    const QString oldWarehouse = stored.rows.first().value(2).toString();
    if (!containerType.isEmpty() && !isActiveCode(ctx, "CONTAINER TYPE", containerType))
        return refuse(QStringLiteral("Invalid Container Type."),
                      QStringLiteral("The container type must be an active code of CONTAINER TYPE."));
    if (gateRank(status) < 0)
        return refuse(QStringLiteral("The gate status must be PENDING, WAITING or COMPLETED."));
    if (gateRank(status) < gateRank(oldStatus))
        return refuse(QStringLiteral("Container %1 is %2: it cannot go back to %3.").arg(container, oldStatus, status));

    bool arrivalGiven = false;
    bool departureGiven = false;
    const QDateTime arrival = stationTime(args, 8, &arrivalGiven);
    const QDateTime departure = stationTime(args, 9, &departureGiven);
    if ((arrivalGiven && !arrival.isValid()) || (departureGiven && !departure.isValid()))
        return refuse(QStringLiteral("The arrival or departure is not a date and time."),
                      QStringLiteral("Write it as dd MMM yyyy hh:mm, e.g. 05 Mar 2026 14:30."));
    if (status != kPending && !arrival.isValid())
        return refuse(QStringLiteral("Please stamp the arrival (A) first."));
    if (status == kCompleted && !departure.isValid())
        return refuse(QStringLiteral("Please stamp the departure (D) first."));
    if (arrival.isValid() && departure.isValid() && departure < arrival)
        return refuse(QStringLiteral("The departure is before the arrival."));

    if (warehouse.isEmpty() || station.isEmpty())
        return refuse(QStringLiteral("Please Specify parking station."));
    // The station's row stays locked until the call ends: of two gates parking on it at
    // once, the second reads the first one's container and is refused.
    const platform::ResultTable target =
        ctx.query("SELECT status, allocated, shipment_no, container_no FROM station WHERE warehouse = ?1"
                  " AND station = ?2" + ctx.forUpdate(),
                  {warehouse, station});
    if (target.rows.isEmpty())
        return refuse(QStringLiteral("Station %1 does not exist in warehouse %2.").arg(station, warehouse));
    const QVariantList& at = target.rows.first();
    const bool ours = at.value(2).toString().compare(shipment, Qt::CaseInsensitive) == 0
                      && at.value(3).toString().compare(container, Qt::CaseInsensitive) == 0;
    if (at.value(1).toString() == u"Y" && !ours)
        return refuse(QStringLiteral("Station %1 is taken by container %2.").arg(station, at.value(3).toString()),
                      QStringLiteral("Choose a free station."));
    if (at.value(0).toString() != u"ACTIVE" && !ours)
        return refuse(QStringLiteral("Station %1 is blocked.").arg(station));

    const QDateTime now = ctx.now();
    if (!oldStation.isEmpty()
        && (oldStation.compare(station, Qt::CaseInsensitive) != 0
            || oldWarehouse.compare(warehouse, Qt::CaseInsensitive) != 0))
        freeStations(ctx, shipment, container);
    if (status == kInYard)
        ctx.exec("UPDATE station SET allocated = 'Y', shipment_no = ?3, container_no = ?4, arrival_date = ?5,"
                 " depart_date = NULL, changed_by = ?6, changed_at = ?7 WHERE warehouse = ?1 AND station = ?2",
                 {warehouse, station, shipment, container, arrival, maker, now});
    else if (status == kCompleted)
        ctx.exec("UPDATE station SET allocated = 'N', shipment_no = NULL, container_no = NULL, arrival_date = NULL,"
                 " depart_date = ?3, changed_by = ?4, changed_at = ?5 WHERE warehouse = ?1 AND station = ?2",
                 {warehouse, station, departure, maker, now});

    auto textOrNull = [&](int i) { return keyOrNull(args, i); };
    ctx.exec("UPDATE shipment_container SET status = ?3, station = ?4, warehouse = ?5,"
             " container_type = COALESCE(?6, container_type), arrival_date = ?7, depart_date = ?8, carrier = ?9,"
             " truck_no = ?10, trailer_no = ?11, gate_remarks = ?12, maker = ?13, last_update = ?14"
             " WHERE shipment_no = ?1 AND container_no = ?2",
             {shipment, container, status, station, warehouse, textOrNull(4),
              arrival.isValid() ? QVariant(arrival) : QVariant(), departure.isValid() ? QVariant(departure) : QVariant(),
              textOrNull(10), textOrNull(11), textOrNull(12), textOrNull(16), maker, now});
    if (status != kPending)
        ctx.exec("UPDATE shipment SET status = 'ARRIVED', last_update = ?2 WHERE shipment_no = ?1 AND status = ?3",
                 {shipment, now, kWaiting});
    ctx.answerStatus(0, QStringLiteral("Container %1 is %2 at station %3.").arg(container, status, station));
}

// tms_station_available_get (warehouse): every station of the warehouse, read by
// position: station and description (the fixed columns), task, type, status, the
// shipment, the container parked on it (seventh; blank when free) and its arrival.
void tms_station_available_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT s.station, s.description AS Description, s.station_type AS station_task,"
                    " s.container_type AS station_type,"
                    " CASE WHEN s.status = 'ACTIVE' THEN 'AVAILABLE' ELSE s.status END AS Status,"
                    " CASE WHEN s.allocated = 'Y' THEN s.shipment_no ELSE '' END AS shipment_no,"
                    " CASE WHEN s.allocated = 'Y' THEN COALESCE(s.container_no, '') ELSE '' END AS Container_No,"
                    " CASE WHEN s.allocated = 'Y' THEN s.arrival_date END AS arrival_date"
                    " FROM station s WHERE s.warehouse = ?1 ORDER BY s.station",
                    {key(args, 0)}, {{QStringLiteral("arrival_date"), ValueKind::DateTime}});
}

// ---- demo installation ---------------------------------------------------------------

// The yard gate's demo: the parking stations of WH01's yard, the gate statuses, and the
// containers in each of them: DEMO's open advices announced (PENDING), the closed one
// long gone (COMPLETED), and an advice of ACME's of its own with one container in the
// yard (WAITING on PK01) and one departed.
void demoYardGate(Context& ctx)
{
    const QDateTime now = ctx.now();
    addParameters(ctx, QStringLiteral("CONTAINER STATUS"),
                  {{"PENDING", "Announced, not arrived", ""},
                   {"WAITING", "Arrived, in the yard", ""},
                   {"COMPLETED", "Departed", ""}});
    ctx.exec("UPDATE parameter SET status = 'INACTIVE' WHERE param_group = 'CONTAINER STATUS'"
             " AND param_code IN ('EMPTY', 'LOADING', 'SEALED')");
    QList<QVariantList> stations;
    for (int n = 1; n <= 6; ++n)
        stations.append({"WH01", QStringLiteral("PK%1").arg(n, 2, 10, QLatin1Char('0')), "PARKING", "40HC",
                         QStringLiteral("Yard parking %1").arg(n), "SYSTEM", now});
    addRows(ctx, QStringLiteral("station"),
            {QStringLiteral("warehouse"), QStringLiteral("station"), QStringLiteral("station_type"),
             QStringLiteral("container_type"), QStringLiteral("description"), QStringLiteral("changed_by"),
             QStringLiteral("changed_at")},
            stations);

    addRows(ctx, QStringLiteral("shipment"),
            {QStringLiteral("shipment_no"), QStringLiteral("client"), QStringLiteral("direction"),
             QStringLiteral("status"), QStringLiteral("ship_mode"), QStringLiteral("vessel"),
             QStringLiteral("warehouse"), QStringLiteral("eta"), QStringLiteral("maker"),
             QStringLiteral("created_at")},
            {{"IMP0003", "ACME", "IMPORT", "ARRIVED", "SEA", "MV Harbour Light", "WH01", now.date().addDays(-1),
              "SYSTEM", now}});
    addRows(ctx, QStringLiteral("shipment_container"),
            {QStringLiteral("shipment_no"), QStringLiteral("container_no"), QStringLiteral("container_type"),
             QStringLiteral("seal_no"), QStringLiteral("warehouse"), QStringLiteral("maker"),
             QStringLiteral("last_update")},
            {{"IMP0003", "ACMU1000011", "40HC", "SL011", "WH01", "SYSTEM", now},
             {"IMP0003", "ACMU1000022", "20GP", "SL012", "WH01", "SYSTEM", now}});
    ctx.exec("UPDATE shipment_container SET warehouse = 'WH01' WHERE warehouse IS NULL");
    numberGateEntries(ctx);

    const QDateTime arrived = now.addSecs(-3 * 3600);
    ctx.exec("UPDATE shipment_container SET status = 'WAITING', station = 'PK01', arrival_date = ?1,"
             " carrier = 'HAULCO', truck_no = 'WXY 1234', trailer_no = 'TR-88' WHERE container_no = 'ACMU1000011'",
             {arrived});
    ctx.exec("UPDATE station SET allocated = 'Y', shipment_no = 'IMP0003', container_no = 'ACMU1000011',"
             " arrival_date = ?1 WHERE warehouse = 'WH01' AND station = 'PK01'",
             {arrived});
    ctx.exec("UPDATE shipment_container SET status = 'COMPLETED', station = 'PK02', arrival_date = ?1,"
             " depart_date = ?2, carrier = 'HAULCO' WHERE container_no IN ('ACMU1000022', 'CSQU3054383')",
             {now.addDays(-2), now.addDays(-1)});

    addGridLayout(ctx, QStringLiteral("GATEKEEPSHIP"), {{"Shipment Type", 14, "L"}, {"Description", 22, "L"}});
    addGridLayout(ctx, QStringLiteral("GATEKEEPSTATUS"), {{"Status", 12, "L"}, {"Description", 24, "L"}});
    addGridLayout(ctx, QStringLiteral("GATEKEEPCTNR"),
                  {{"Container No", 14, "L"}, {"Shipment No", 13, "L"}, {"Client", 7, "L"}, {"Type", 6, "L"},
                   {"Status", 11, "C"}, {"Station", 7, "L"}, {"Arrival", 18, "C"}, {"Departure", 18, "C"},
                   {"Carrier", 8, "L"}, {"Truck #", 9, "L"}, {"User ID", 8, "L"}, {"Entry #", 8, "R"}});
    addGridLayout(ctx, QStringLiteral("GATEKEEPSTN"),
                  {{"Station", 7, "L"}, {"Description", 16, "L"}, {"Task", 10, "L"}, {"Type", 6, "L"},
                   {"Status", 10, "C"}, {"Shipment No", 11, "L"}, {"Container No", 14, "L"}, {"Arrival", 18, "C"}});
}

void demoShipments(Context& ctx, const InstallationOptions&)
{
    const QDate today = ctx.now().date();

    // The advices are of type IMPORT or EXPORT; the freight kinds an earlier list held
    // are no shipment types.
    addParameters(ctx, QStringLiteral("SHIP TYPE"),
                  {{"IMPORT", "Import shipment", ""}, {"EXPORT", "Export shipment", ""}});
    ctx.exec("UPDATE parameter SET status = 'INACTIVE' WHERE param_group = 'SHIP TYPE'"
             " AND param_code IN ('FCL', 'LCL', 'AIR')");
    addParameters(ctx, QStringLiteral("SHIP STATUS"),
                  {{"WAITING", "Announced, not arrived or departed", ""},
                   {"ARRIVED", "Arrived at the yard", ""},
                   {"CLOSED", "Completed", ""}});
    addRowsIfMissing(ctx, QStringLiteral("last_number_counter"),
                     {QStringLiteral("seq_group"), QStringLiteral("doc_type"), QStringLiteral("order_type")},
                     {QStringLiteral("seq_group"), QStringLiteral("doc_type"), QStringLiteral("order_type"),
                      QStringLiteral("prefix"), QStringLiteral("last_number"), QStringLiteral("ref_length"),
                      QStringLiteral("remark")},
                     {{"DEFAULT", "SHIPMENT IMPORT", "", "SI", 0, 9, "Import shipment advices"},
                      {"DEFAULT", "SHIPMENT EXPORT", "", "SE", 0, 9, "Export shipment advices"}});

    // The demo advices: the open ones are waiting for their vessel or flight.
    ctx.exec("UPDATE shipment SET status = 'WAITING' WHERE status = 'OPEN'");
    struct Advice {
        const char* shipment;
        const char* warehouse;
        const char* line;
        const char* voyage;
        const char* origin;
        const char* destination;
        int etdDays;
        int etaDays;
        const char* billOfLading;
        const char* awb;
        const char* supplier;
        const char* customer;
        double volume;
        double weight;
    };
    static const Advice advices[] = {
        {"IMP0001", "WH01", "MAERSK", "V123E", "SHANGHAI", "PORT KLANG", -10, 2, "MAEU123456", nullptr, "SUP01",
         nullptr, 67.5, 18250},
        {"IMP0002", "WH01", "EVERGREEN", "V087W", "KAOHSIUNG", "PORT KLANG", -40, -25, "EGLV870001", nullptr,
         "SUP02", nullptr, 33.2, 9100},
        {"EXP0001", "WH01", "MAERSK", "V124W", "PORT KLANG", "ROTTERDAM", 5, 30, "MAEU654321", nullptr, nullptr,
         "CUST01", 28.0, 7600},
        {"EXP0002", "WH01", "MH CARGO", "MH066", "KUALA LUMPUR", "FRANKFURT", 1, 2, nullptr, "23412345675",
         nullptr, nullptr, 2.4, 640},
    };
    for (const Advice& a : advices)
        ctx.exec("UPDATE shipment SET warehouse = ?2, shipping_line = ?3, voyage_no = ?4, origin = ?5,"
                 " destination = ?6, etd = ?7, eta = ?8, bl_no = ?9, awb_no = ?10, supplier = ?11, customer = ?12,"
                 " shipment_vol = ?13, shipment_wgt = ?14, maker = 'SYSTEM', last_update = ?15"
                 " WHERE shipment_no = ?1",
                 {QString::fromLatin1(a.shipment), QString::fromLatin1(a.warehouse), QString::fromLatin1(a.line),
                  QString::fromLatin1(a.voyage), QString::fromLatin1(a.origin), QString::fromLatin1(a.destination),
                  today.addDays(a.etdDays), today.addDays(a.etaDays),
                  a.billOfLading ? QVariant(QString::fromLatin1(a.billOfLading)) : QVariant(),
                  a.awb ? QVariant(QString::fromLatin1(a.awb)) : QVariant(),
                  a.supplier ? QVariant(QString::fromLatin1(a.supplier)) : QVariant(),
                  a.customer ? QVariant(QString::fromLatin1(a.customer)) : QVariant(), a.volume, a.weight,
                  ctx.now()});
    ctx.exec("UPDATE shipment_container SET warehouse = 'WH01', maker = 'SYSTEM' WHERE warehouse IS NULL");

    // ACME's next televisions from its factory, on the water: the advice waits for its
    // vessel, its container announced at the gate.
    addRowsIfMissing(ctx, QStringLiteral("shipment"), {QStringLiteral("shipment_no")},
                     {"shipment_no", "client", "direction", "status", "ship_mode", "vessel", "voyage_no", "warehouse",
                      "shipping_line", "origin", "destination", "etd", "eta", "bl_no", "supplier", "shipment_vol",
                      "shipment_wgt", "maker", "created_at", "last_update"},
                     {{"IMP0004", "ACME", "IMPORT", kWaiting, "SEA", "MV Harbour Light", "V091E", "WH01", "EVERGREEN",
                       "SHANGHAI", "PORT KLANG", today.addDays(-4), today.addDays(5), "EGLV910044", "SUP01", 60.5, 8400,
                       "SYSTEM", ctx.now(), ctx.now()}});
    addRowsIfMissing(ctx, QStringLiteral("shipment_container"), {"shipment_no", "container_no"},
                     {"shipment_no", "container_no", "container_type", "seal_no", "warehouse", "status", "maker",
                      "last_update"},
                     {{"IMP0004", "EGHU9104410", "40HC", "SL041", "WH01", "PENDING", "SYSTEM", ctx.now()}});

    demoYardGate(ctx);

    addGridLayout(ctx, QStringLiteral("SHIPMGT"),
                  {{"#", 4, "R"}, {"Type", 8, "L"}, {"Shipment No", 12, "L"}, {"Status", 9, "C"},
                   {"Warehouse", 10, "L"}, {"ETA", 12, "C"}, {"ETD", 12, "C"}, {"Vessel / Flight", 16, "L"},
                   {"Voyage", 8, "L"}, {"Port From", 12, "L"}, {"Port To", 12, "L"}, {"Bill of Lading", 12, "L"},
                   {"AWB #", 12, "L"}, {"Supplier", 9, "L"}, {"Customer", 9, "L"}, {"Containers", 10, "R"}});
    addGridLayout(ctx, QStringLiteral("SHIPMGTCTNR"),
                  {{"Container No", 13, "L"}, {"Type", 6, "L"}, {"Seal No", 10, "L"}, {"Shipment No", 11, "L"},
                   {"Booking Ref", 10, "L"}, {"Entered By", 9, "L"}, {"Last Update", 14, "C"}});
}

} // namespace

void registerShipments()
{
    registerProcedure(QStringLiteral("tms_shipment_master_get"), tms_shipment_master_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("tms_shipment_master_update"), tms_shipment_master_update, Access::Write, actor(25));
    registerProcedure(QStringLiteral("tms_shipment_master_delete"), tms_shipment_master_delete, Access::Write, actor(4));
    registerProcedure(QStringLiteral("tms_shipment_master_close"), tms_shipment_master_close, Access::Write, actor(3));
    registerProcedure(QStringLiteral("tms_station_history_update"), tms_station_history_update, Access::Write, actor(9));
    registerProcedure(QStringLiteral("tms_station_history_delete"), tms_station_history_delete, Access::Write, actor(5));
    registerProcedure(QStringLiteral("tms_station_history_get"), tms_station_history_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("tms_container_status_update"), tms_container_status_update, Access::Write,
                      actor(18));
    registerProcedure(QStringLiteral("tms_station_available_get"), tms_station_available_get, Access::Read,
                      signedOn());

    registerInitStep(QStringLiteral("shipment advices"), demoShipments);
}

} // namespace server::procedures
