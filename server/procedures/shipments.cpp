// Procedures of shipment advices: the client's advices of one type listed by status, one
// advice read (also by sales-order entry and the receiving screens), the save that
// creates or amends an advice, its deletion and closing, and the containers of an advice
// entered and removed; with their demo rows (shipment types and statuses, number series,
// the advices' details, grid layouts).
//
// The server decides what may change: an advice keeps the client and type it was made
// under (its number is unique), a closed advice is kept as it is (no amendment, no
// deletion, no container change), and a new advice starts "WAITING" whatever status the
// screen sends.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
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
        ctx.answer(ctx.query(kAdviceSelect, {key(args, 0), type, shipment}));
        return;
    }
    const QVariant status = isWord(args, 3, "ALL") ? QVariant() : keyOrNull(args, 3);
    ctx.answer(ctx.query(kListSelect, {key(args, 0), type, status}));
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

// tms_shipment_master_delete (client, type, shipment, maker): the advice with its
// containers; a closed advice is kept.
void tms_shipment_master_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString type = key(args, 1);
    const QString shipment = key(args, 2);
    if (refuseChange(ctx, shipment, client, type))
        return;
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
    if (ctx.remove(QStringLiteral("shipment_container"), {QStringLiteral("shipment_no"), QStringLiteral("container_no")},
                   {shipment, container})
        == 0) {
        ctx.answerStatus(-1, QStringLiteral("Shipment %1 has no container %2.").arg(shipment, container));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Container %1 removed.").arg(container));
}

// ---- demo installation ---------------------------------------------------------------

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

    registerInitStep(QStringLiteral("shipment advices"), demoShipments);
}

} // namespace server::procedures
