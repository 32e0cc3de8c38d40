// Procedures of transport orders: the order read and the client's open orders, the
// order save with its pickup and delivery points, the transport-details save, the
// deletion of an order or one of its lines, and the "TRANSPORT" look-up kind; with
// their demo rows (orders, delivery types and priorities, trucks, grid layouts).
//
// The server decides what may change: an order is amended only while its client's
// amendment mask for transport orders ("TO") allows the order's stored status, the
// same rule the screens apply before they send; an order or a line is deleted only
// while the order is in "DATA ENTRY".

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/TransportOrders.h"

#include <QHash>
#include <tuple>

namespace server::procedures {

namespace {

using platform::ResultTable;

const QString kDataEntry = QStringLiteral("DATA ENTRY");

// Statuses of orders that are finished with: everything else counts as open.
const char* const kOpenOrder = "o.order_status NOT IN ('CLOSED', 'CONFIRMED', 'CANCELLED', 'DELETED')";

// The columns of one order as the transport screens read them; totals follow the lines,
// and the proof of delivery (delivered date and time, invoice, recipient) comes from the
// order's confirmation, so that a confirmed order reloads as it was confirmed.
const char* const kOrderSelect =
    "SELECT o.client AS Client, o.order_no AS Order_No, o.order_type AS ORDER_TYPE, o.order_date,"
    " o.order_status AS Order_Status,"
    " o.src_code, o.src_name, o.src_address1, o.src_address2, o.src_address3, o.src_town, o.src_state,"
    " o.src_country, o.src_postcode, o.src_phone, o.src_contact,"
    " o.dest_code, o.dest_name, o.dest_address1, o.dest_address2, o.dest_address3, o.dest_town,"
    " o.dest_state, o.dest_country, o.dest_postcode, o.dest_phone, o.dest_contact,"
    " o.client_ref, o.ship_mode, o.vehicle_no AS Vehicle_no, o.carrier AS Carrier, o.vessel_name,"
    " o.voyage_no, o.bill_lading, o.currency AS Currency, o.awb AS AWB, o.hawb, o.etd_date, o.eta_date,"
    " o.etd_time, o.eta_time, o.ship_instruction, o.loading_reference, o.unloading_reference,"
    " o.delivery_type, o.delivery_priority, o.labor_flag,"
    " (SELECT ROUND(COALESCE(SUM(COALESCE(d.qty, 0) * COALESCE(d.unit_price, 0)), 0), 2)"
    "  FROM tms_transport_detail d WHERE d.client = o.client AND d.order_no = o.order_no) AS total_amount,"
    " (SELECT ROUND(COALESCE(SUM(COALESCE(d.qty, 0) * COALESCE(d.unit_price, 0) * COALESCE(d.gst_rate, 0)"
    "  / 100.0), 0), 2)"
    "  FROM tms_transport_detail d WHERE d.client = o.client AND d.order_no = o.order_no) AS gst_amount,"
    " c.delivered_at AS delivered_date, c.invoice_no, c.invoice_date, c.recipient AS Recipient,"
    " c.recipient_id AS recipientid"
    " FROM tms_transport_order o LEFT JOIN delivery_confirmation c ON c.client = o.client AND c.order_kind = 'TO'"
    " AND c.order_no = o.order_no";

// The status argument of the reads: NULL for any status, "OPEN" for the open orders,
// any other word for that status alone. Answers the two bound values ?open and ?status.
QVariantList statusFilter(const Args& args, int i)
{
    const QVariant status = keyOrNull(args, i);
    if (isWord(args, i, "OPEN"))
        return {1, QVariant()};
    return {0, status};
}

// tms_transport_order_get (client, status) lists the client's orders in that status by
// order number; (client, status, order) reads one order.
void tms_transport_order_get(Context& ctx, const Args& args)
{
    const QVariantList filter = statusFilter(args, 1);
    const QByteArray where = QByteArray(" WHERE o.client = ?1 AND (?2 = 0 OR ") + kOpenOrder
                             + ") AND (?3 IS NULL OR o.order_status = ?3)";
    if (args.isMissing(2)) {
        ctx.answerQuery("SELECT o.order_no AS Order_No, o.order_type AS ORDER_TYPE,"
                        " o.order_status AS Order_Status, o.order_date, o.dest_name"
                        " FROM tms_transport_order o"
                            + where + " ORDER BY o.order_no",
                        {key(args, 0), filter.value(0), filter.value(1)});
        return;
    }
    ctx.answerQuery(kOrderSelect + where + " AND o.order_no = ?4",
                    {key(args, 0), filter.value(0), filter.value(1), key(args, 2)});
}

// "TRANSPORT" look-up: 1 client, 2 the order typed so far, 3 the status ("OPEN", a
// status word, or blank for every order).
void popupTransport(Context& ctx, const Args& args)
{
    const QVariantList filter = statusFilter(args, 3);
    ctx.answerQuery(QByteArray("SELECT o.order_no AS Order_No, o.order_type AS ORDER_TYPE,"
                               " o.order_status AS Order_Status, o.order_date, o.dest_name"
                               " FROM tms_transport_order o WHERE o.client = ?1"
                               " AND (?2 IS NULL OR o.order_no LIKE ?2) AND (?3 = 0 OR ")
                        + kOpenOrder + ") AND (?4 IS NULL OR o.order_status = ?4) ORDER BY o.order_no",
                    {key(args, 1), prefixPattern(args, 2), filter.value(0), filter.value(1)});
}

// ---- amendment rules -------------------------------------------------------------------

// True when the client's mask for transport orders allows amending an order in `status`.
bool amendable(Context& ctx, const QString& client, const QString& status)
{
    return amendableByMask(ctx, client, "toh_change_cs", status);
}

// The stored status of an order; a null value when there is no such order. The order's
// row stays locked until the call ends (every caller goes on to change the order on
// that status).
QVariant orderStatus(Context& ctx, const QString& client, const QString& orderNo)
{
    const ResultTable rows =
        ctx.query("SELECT order_status FROM tms_transport_order WHERE client = ?1 AND order_no = ?2"
                      + ctx.forUpdate(),
                  {client, orderNo});
    if (rows.rows.isEmpty())
        return QVariant();
    return rows.rows.first().value(0).toString();
}

// The refusal of a change to an order the client's mask keeps as it is.
QString notAmendable(const QString& orderNo, const QString& status)
{
    return QStringLiteral("Transport order %1 is %2: its client allows no amendment in that status.")
        .arg(orderNo, status);
}

// ---- saves ---------------------------------------------------------------------------

// The columns of a point, in the order of the save's arguments from its first one.
const char* const kPointColumns[] = {"code", "name", "address1", "address2", "address3", "town",
                                     "state", "country", "postcode", "phone", "contact"};

// tms_transport_order_update2 (client, order, order type, entry date, status, the
// pickup point's eleven fields, the delivery point's eleven fields, user): creates the
// order in "DATA ENTRY" (numbered from the series when the order number is blank) or
// amends it; the status is not changed here. Answers the status row with Order_No.
void tms_transport_order_update2(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    QString orderNo = key(args, 1);
    const QString orderType = key(args, 2);
    const QString user = key(args, 27);
    auto refuse = [&](const QString& message) {
        ctx.answerStatus(-1, message, QString(), {{QStringLiteral("Order_No"), keyOrNull(args, 1)}});
    };
    if (client.isEmpty() || ctx.query("SELECT 1 FROM client WHERE client = ?1", {client}).rows.isEmpty()) {
        refuse(QStringLiteral("Invalid Client Code."));
        return;
    }
    if (orderType.isEmpty()
        || ctx.query("SELECT 1 FROM order_type WHERE category = 'TRANSPORT' AND order_type = ?1 AND status = 'ACTIVE'",
                     {orderType})
               .rows.isEmpty()) {
        refuse(QStringLiteral("Invalid Order Type."));
        return;
    }

    Columns values{{QStringLiteral("order_type"), orderType}};
    for (int point = 0; point < 2; ++point) {
        const QString prefix = point == 0 ? QStringLiteral("src_") : QStringLiteral("dest_");
        for (int field = 0; field < 11; ++field)
            values.append({prefix + QLatin1String(kPointColumns[field]), keyOrNull(args, 5 + point * 11 + field)});
    }
    const QDate entryDate = args.date(3);
    const QDateTime now = ctx.now();

    const QVariant stored = orderNo.isEmpty() ? QVariant() : orderStatus(ctx, client, orderNo);
    if (!stored.isNull()) {
        if (!amendable(ctx, client, stored.toString())) {
            refuse(notAmendable(orderNo, stored.toString()));
            return;
        }
        if (entryDate.isValid())
            values.append({QStringLiteral("order_date"), entryDate});
        values.append({QStringLiteral("changed_by"), user});
        values.append({QStringLiteral("changed_at"), now});
        ctx.upsert(QStringLiteral("tms_transport_order"), {QStringLiteral("client"), QStringLiteral("order_no")},
                   Columns{{QStringLiteral("client"), client}, {QStringLiteral("order_no"), orderNo}} + values);
        ctx.answerStatus(0, QStringLiteral("Transport order %1 saved.").arg(orderNo), QString(),
                         {{QStringLiteral("Order_No"), orderNo}});
        return;
    }

    if (orderNo.isEmpty()) {
        orderNo = nextTransportOrderNumber(ctx, client, user);
        if (orderNo.isEmpty()) {
            refuse(QStringLiteral("There is no number series for transport orders: type the order number."));
            return;
        }
    }
    values.append({QStringLiteral("order_date"), entryDate.isValid() ? entryDate : now.date()});
    values.append({QStringLiteral("order_status"), kDataEntry});
    values.append({QStringLiteral("created_by"), user});
    values.append({QStringLiteral("created_at"), now});
    // The key decides in one statement: of two workstations saving the same typed number
    // at once, the second is told the order exists instead of failing on the key.
    const Columns row = Columns{{QStringLiteral("client"), client}, {QStringLiteral("order_no"), orderNo}} + values;
    QStringList names;
    QStringList places;
    QVariantList binds;
    for (const auto& [name, value] : row) {
        names << name;
        binds << value;
        places << QStringLiteral("?%1").arg(binds.size());
    }
    const qint64 inserted = ctx.exec(QStringLiteral("INSERT INTO tms_transport_order (%1) VALUES (%2)"
                                                    " ON CONFLICT (client, order_no) DO NOTHING")
                                         .arg(names.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")))
                                         .toUtf8(),
                                     binds);
    if (inserted == 0) {
        refuse(QStringLiteral("Transport order %1 already exists.").arg(orderNo));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Transport order %1 created.").arg(orderNo), QString(),
                     {{QStringLiteral("Order_No"), orderNo}});
}

// tms_transport_order_instruction_update (client, order, client reference, shipping
// mode, truck, carrier, vessel, voyage, bill of lading, currency, air waybill, house air
// waybill, departure date, arrival date, departure time, arrival time, instruction,
// loading reference, unloading reference, delivery type, delivery priority, labour
// flag): the order's transport details. A blank date is stored as no date.
void tms_transport_order_instruction_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString orderNo = key(args, 1);
    const QVariant stored = orderStatus(ctx, client, orderNo);
    if (stored.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Transport order %1 not found.").arg(orderNo));
        return;
    }
    if (!amendable(ctx, client, stored.toString())) {
        ctx.answerStatus(-1, notAmendable(orderNo, stored.toString()));
        return;
    }
    static const char* const kColumns[] = {"client_ref", "ship_mode", "vehicle_no", "carrier", "vessel_name",
                                           "voyage_no", "bill_lading", "currency", "awb", "hawb"};
    Columns values{{QStringLiteral("client"), client}, {QStringLiteral("order_no"), orderNo}};
    for (int i = 0; i < 10; ++i)
        values.append({QLatin1String(kColumns[i]), keyOrNull(args, 2 + i)});
    auto date = [&](int i) { const QDate d = args.date(i); return d.isValid() ? QVariant(d) : QVariant(); };
    values.append({QStringLiteral("etd_date"), date(12)});
    values.append({QStringLiteral("eta_date"), date(13)});
    static const char* const kLater[] = {"etd_time", "eta_time", "ship_instruction", "loading_reference",
                                         "unloading_reference", "delivery_type", "delivery_priority"};
    for (int i = 0; i < 7; ++i)
        values.append({QLatin1String(kLater[i]), keyOrNull(args, 14 + i)});
    values.append({QStringLiteral("labor_flag"), args.flag(21) ? QStringLiteral("Y") : QStringLiteral("N")});
    values.append({QStringLiteral("changed_at"), ctx.now()});
    ctx.upsert(QStringLiteral("tms_transport_order"), {QStringLiteral("client"), QStringLiteral("order_no")}, values);
    ctx.answerStatus(0, QStringLiteral("Transport details of order %1 saved.").arg(orderNo));
}

// tms_transport_order_delete (client, order, user [, line]): the order with its lines,
// or one line; only while the order is in "DATA ENTRY".
void tms_transport_order_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString orderNo = key(args, 1);
    const QString line = key(args, 3);
    if (client.isEmpty() || orderNo.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the client and the transport order."));
        return;
    }
    const QVariant stored = orderStatus(ctx, client, orderNo);
    if (stored.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Transport order %1 not found.").arg(orderNo));
        return;
    }
    const QString status = stored.toString();
    if (status.compare(kDataEntry, Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("Transport order %1 is %2: only an order in DATA ENTRY can be deleted, "
                                            "or have its lines deleted.")
                                 .arg(orderNo, status));
        return;
    }
    const QStringList orderKey{QStringLiteral("client"), QStringLiteral("order_no")};
    if (!line.isEmpty()) {
        bool number = false;
        const qint64 lineNo = line.toLongLong(&number);
        if (!number
            || ctx.remove(QStringLiteral("tms_transport_detail"), orderKey + QStringList{QStringLiteral("line_no")},
                          {client, orderNo, lineNo})
                   == 0) {
            ctx.answerStatus(-1, QStringLiteral("Transport order %1 has no line %2.").arg(orderNo, line));
            return;
        }
        ctx.answerStatus(0, QStringLiteral("Line %1 of transport order %2 deleted.").arg(line, orderNo));
        return;
    }
    ctx.remove(QStringLiteral("tms_transport_detail"), orderKey, {client, orderNo});
    ctx.remove(QStringLiteral("tms_transport_order"), orderKey, {client, orderNo});
    ctx.answerStatus(0, QStringLiteral("Transport order %1 deleted.").arg(orderNo));
}

// ---- lines ------------------------------------------------------------------------------

// tms_transport_detail_update (client, order, line, billing group, bill code, description,
// quantity, height, depth, width, volume, weight, container, user, prime mover, container
// type, unit, unit price, GST rate): a new line (blank line number: the next number of the
// order, drawn once the order's row is locked, so that two workstations adding lines at
// once get two numbers) or the amendment of one. Refused while the client's mask keeps
// the order's stored status, as the order's saves are. Answers the status row with
// `line_no`.
void tms_transport_detail_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString orderNo = key(args, 1);
    const QString line = key(args, 2);
    auto refuse = [&](const QString& message) { ctx.answerStatus(-1, message); };
    if (client.isEmpty() || orderNo.isEmpty()) {
        refuse(QStringLiteral("Please specify the client and the transport order."));
        return;
    }
    if (key(args, 3).isEmpty()) {
        refuse(QStringLiteral("Invalid Billing Group"));
        return;
    }
    if (key(args, 4).isEmpty()) {
        refuse(QStringLiteral("Invalid Service Code"));
        return;
    }
    const QVariant stored = orderStatus(ctx, client, orderNo);
    if (stored.isNull()) {
        refuse(QStringLiteral("Transport order %1 not found.").arg(orderNo));
        return;
    }
    if (!amendable(ctx, client, stored.toString())) {
        refuse(notAmendable(orderNo, stored.toString()));
        return;
    }
    Columns values{{QStringLiteral("billing_group"), key(args, 3)},
                   {QStringLiteral("bill_code"), key(args, 4)},
                   {QStringLiteral("bill_description"), keyOrNull(args, 5)}};
    static const std::pair<int, const char*> kNumbers[] = {
        {6, "qty"}, {7, "height"}, {8, "depth"}, {9, "width"}, {10, "volume"}, {11, "weight"},
        {17, "unit_price"}, {18, "gst_rate"}};
    static const char* const kNames[] = {"The quantity", "The height", "The depth", "The width",
                                         "The volume", "The weight", "The unit price", "The GST rate"};
    int n = 0;
    for (const auto& [at, column] : kNumbers)
        values.append({QLatin1String(column), numberOrNull(ctx, args, at, QLatin1String(kNames[n++]))});
    values.append({QStringLiteral("container_no"), keyOrNull(args, 12)});
    values.append({QStringLiteral("vehicle_no"), keyOrNull(args, 14)});
    values.append({QStringLiteral("container_type"), keyOrNull(args, 15)});
    values.append({QStringLiteral("uom"), keyOrNull(args, 16)});
    values.append({QStringLiteral("changed_by"), makerOf(ctx, args, 13)});
    values.append({QStringLiteral("changed_at"), ctx.now()});

    qint64 lineNo = 0;
    if (line.isEmpty()) {
        lineNo = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM tms_transport_detail"
                            " WHERE client = ?1 AND order_no = ?2",
                            {client, orderNo})
                     .toLongLong();
        ctx.insert(QStringLiteral("tms_transport_detail"),
                   Columns{{QStringLiteral("client"), client},
                           {QStringLiteral("order_no"), orderNo},
                           {QStringLiteral("line_no"), lineNo},
                           {QStringLiteral("line_status"), QStringLiteral("WAITING")}}
                       + values);
        ctx.answerStatus(0, QStringLiteral("Line %1 added to transport order %2.").arg(lineNo).arg(orderNo), QString(),
                         {{QStringLiteral("line_no"), lineNo}});
        return;
    }
    bool number = false;
    lineNo = line.toLongLong(&number);
    if (!number
        || !anyRow(ctx, "SELECT 1 FROM tms_transport_detail WHERE client = ?1 AND order_no = ?2 AND line_no = ?3",
                   {client, orderNo, lineNo})) {
        refuse(QStringLiteral("Transport order %1 has no line %2.").arg(orderNo, line));
        return;
    }
    ctx.upsert(QStringLiteral("tms_transport_detail"),
               {QStringLiteral("client"), QStringLiteral("order_no"), QStringLiteral("line_no")},
               Columns{{QStringLiteral("client"), client},
                       {QStringLiteral("order_no"), orderNo},
                       {QStringLiteral("line_no"), lineNo}}
                   + values);
    ctx.answerStatus(0, QStringLiteral("Line %1 of transport order %2 saved.").arg(lineNo).arg(orderNo), QString(),
                     {{QStringLiteral("line_no"), lineNo}});
}

// ---- status --------------------------------------------------------------------------

// Whether an order in `from` may become `to`: released ("WAITING") only from data entry;
// set in progress (the document printed) from data entry, waiting or in progress. An
// order that is finished with (or any other word) changes no more.
bool statusChangeAllowed(const QString& from, const QString& to)
{
    auto is = [](const QString& s, const char* word) { return s.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
    if (is(to, "WAITING"))
        return is(from, "DATA ENTRY") || is(from, "WAITING");
    if (is(to, "IN PROGRESS"))
        return is(from, "DATA ENTRY") || is(from, "WAITING") || is(from, "IN PROGRESS");
    return false;
}

// tms_transport_order_status_update (client, order, status, user): the release and the
// printed document's status. Answers the status row with the order's `Order_Status`.
void tms_transport_order_status_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString orderNo = key(args, 1);
    const QString wanted = key(args, 2).toUpper();
    const QVariant stored = orderStatus(ctx, client, orderNo);
    if (stored.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Transport order %1 not found.").arg(orderNo));
        return;
    }
    const QString from = stored.toString();
    if (!statusChangeAllowed(from, wanted)) {
        ctx.answerStatus(-1, QStringLiteral("Transport order %1 is %2: it cannot become %3.").arg(orderNo, from, wanted),
                         QString(), {{QStringLiteral("Order_Status"), from}});
        return;
    }
    ctx.exec("UPDATE tms_transport_order SET order_status = ?3, changed_by = ?4, changed_at = ?5"
             " WHERE client = ?1 AND order_no = ?2",
             {client, orderNo, wanted, makerOf(ctx, args, 3), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Transport order %1 is now %2.").arg(orderNo, wanted), QString(),
                     {{QStringLiteral("Order_Status"), wanted}});
}

// tms_station_history_container_get (client, status): the containers of the client's
// shipment advices in that status (every status when NULL), each once.
void tms_station_history_container_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT DISTINCT c.container_no AS Container_No FROM shipment_container c"
                    " JOIN shipment s ON s.shipment_no = c.shipment_no"
                    " WHERE s.client = ?1 AND (?2 IS NULL OR s.status = ?2) ORDER BY c.container_no",
                    {key(args, 0), keyOrNull(args, 1)});
}

// rpt_transport_order (client, (unused), order, (unused)): the transport order document's
// data, one row per line (one row without line columns for an order without lines).
void rpt_transport_order(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT o.client, o.order_no, o.order_type, o.order_date, o.order_status,"
                    " o.src_name, o.src_address1, o.src_town, o.dest_name, o.dest_address1, o.dest_town,"
                    " o.vehicle_no, o.carrier, o.etd_date, o.eta_date, o.ship_instruction,"
                    " d.line_no, d.bill_code, d.bill_description, d.uom, d.qty, d.unit_price,"
                    " COALESCE(d.qty, 0) * COALESCE(d.unit_price, 0) AS amount, d.container_no"
                    " FROM tms_transport_order o LEFT JOIN tms_transport_detail d ON d.client = o.client"
                    " AND d.order_no = o.order_no WHERE o.client = ?1 AND o.order_no = ?2 ORDER BY d.line_no",
                    {key(args, 0), key(args, 2)});
}

// ---- demo installation ---------------------------------------------------------------

void addGridLayout(Context& ctx, const QString& key, int formWidth,
                   std::initializer_list<std::tuple<const char*, int, const char*>> columns)
{
    int colNo = 0;
    for (const auto& [title, width, align] : columns) {
        ctx.exec("INSERT INTO grid_layout (grid_key, col_no, col_name, col_title, col_width, col_align, form_width,"
                 " changed_by, changed_at) VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6, 'SYSTEM', ?7)"
                 " ON CONFLICT (grid_key, col_no) DO NOTHING",
                 {key, ++colNo, QString::fromLatin1(title), width, QString::fromLatin1(align), formWidth, ctx.now()});
    }
}

void demoTransport(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    const QDate today = now.date();

    // The demo client's transport orders follow the default amendment rule: only an
    // order still in DATA ENTRY changes; a released one is kept as it was released.
    ctx.exec("UPDATE client SET toh_change_cs = 'YNNNNNNNNN' WHERE client = 'DEMO'");

    ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq) VALUES"
             " ('DELIVERYTYPE', 'STANDARD', 'Standard delivery', 1),"
             " ('DELIVERYTYPE', 'EXPRESS', 'Express delivery', 2),"
             " ('DELIVERYTYPE', 'SAMEDAY', 'Same-day delivery', 3),"
             " ('DELIVERYPRIORITY', 'NORMAL', 'Normal priority', 1),"
             " ('DELIVERYPRIORITY', 'HIGH', 'High priority', 2),"
             " ('DELIVERYPRIORITY', 'URGENT', 'Urgent, first out', 3)"
             " ON CONFLICT (param_group, param_code) DO NOTHING");
    ctx.exec("INSERT INTO asset (company, asset_id, asset_descr, asset_group, asset_type, load_unit) VALUES"
             " ('TORVEKA', 'WXY 1234', '10-tonne box truck', 'VEHICLES', 'TRUCK', 12),"
             " ('TORVEKA', 'PKN 5678', 'Prime mover with 40 ft trailer', 'VEHICLES', 'TRUCK', 26)"
             " ON CONFLICT (company, asset_id) DO NOTHING");

    const QStringList columns{"client", "order_no", "order_type", "order_date", "order_status",
                              "src_code", "src_name", "src_address1", "src_town", "src_state", "src_country",
                              "src_postcode", "src_phone", "src_contact",
                              "dest_code", "dest_name", "dest_address1", "dest_town", "dest_state", "dest_country",
                              "dest_postcode", "dest_contact", "client_ref", "ship_mode", "vehicle_no", "carrier",
                              "currency", "etd_date", "eta_date", "etd_time", "eta_time", "ship_instruction",
                              "delivery_type", "delivery_priority", "labor_flag", "created_by", "created_at"};
    addRows(ctx, "tms_transport_order", columns,
            {{"DEMO", "TO00000001", "DELIVERY", today, "DATA ENTRY", "WH01", "Main Warehouse", "1 Harbour Road",
              "Port Klang", "Selangor", "MY", "42000", "+60 3 3101 0000", "Ahmad", "CUST01", "Kedai Runcit Maju",
              "3 Jalan Pasar", "Kuala Lumpur", "WP", "MY", "55100", "Mei Ling", "PO-7781", "ROAD", "WXY 1234", "DHL",
              "MYR", today.addDays(1), today.addDays(2), "09:00", "14:00", "Call the shop before arrival.",
              "STANDARD", "NORMAL", "N", "SYSTEM", now},
             {"DEMO", "TO00000002", "DELIVERY", today.addDays(-1), "WAITING", "WH01", "Main Warehouse",
              "1 Harbour Road", "Port Klang", "Selangor", "MY", "42000", "+60 3 3101 0000", "Ahmad", "MISCELLANEOUS",
              "Pasar Borong Selayang", "Jalan 2/3A", "Selayang", "Selangor", "MY", "68100", "Encik Rahman",
              "PO-7760", "ROAD", "PKN 5678", "DHL", "MYR", today, today.addDays(1), "08:00", "11:00",
              "Tail-lift needed.", "EXPRESS", "HIGH", "Y", "SYSTEM", now}});
    addRows(ctx, "tms_transport_detail", {"client", "order_no", "line_no", "billing_group", "bill_code",
                                          "bill_description", "uom", "qty", "unit_price", "gst_rate", "line_status"},
            {{"DEMO", "TO00000001", 1, "TRANSPORT", "TRN001", "Local delivery trip", "TRIP", 1, 250, 6, "WAITING"},
             {"DEMO", "TO00000002", 1, "TRANSPORT", "TRN001", "Local delivery trip", "TRIP", 2, 250, 6, "WAITING"}});

    // The lines grid of the order screen (two fixed columns) and the order look-up.
    addGridLayout(ctx, QStringLiteral("TRANSPORTORDER"), 0,
                  {{"Line #", 5, "R"}, {"Billing Group", 11, "L"}, {"Service Code", 10, "L"},
                   {"Description", 25, "L"}, {"UOM", 6, "C"}, {"Quantity", 8, "R"}, {"Unit Price", 9, "R"},
                   {"Amount", 10, "R"}, {"GST", 8, "R"}, {"Container", 12, "L"}, {"Status", 9, "C"}});
    addGridLayout(ctx, QStringLiteral("TRANSPORT"), 9000,
                  {{"Order No", 14, "L"}, {"Type", 11, "L"}, {"Status", 11, "C"}, {"Date", 12, "C"},
                   {"Deliver To", 28, "L"}});
}

} // namespace

// A new order number from the series "TRANSPORT ORDER" of the client's warehouse (else
// the series of every warehouse), drawn as get_next_seq draws it; empty without a series.
QString nextTransportOrderNumber(Context& ctx, const QString& client, const QString& user)
{
    const QString warehouse = ctx.scalar("SELECT warehouse FROM client WHERE client = ?1", {client}).toString();
    ResultTable answer;
    if (!callProcedure(ctx, QStringLiteral("get_next_seq"), {warehouse, QStringLiteral("TRANSPORT ORDER"), user},
                       &answer))
        return QString();
    const int column = answer.columns.indexOf(QStringLiteral("next_seq"));
    if (column < 0 || answer.rows.isEmpty())
        return QString();
    return answer.rows.first().value(column).toString();
}

void registerTransport()
{
    registerProcedure(QStringLiteral("tms_transport_order_get"), tms_transport_order_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("tms_transport_order_update2"), tms_transport_order_update2, Access::Write, actor(28));
    registerProcedure(QStringLiteral("tms_transport_order_instruction_update"), tms_transport_order_instruction_update, Access::Write, signedOn());
    registerProcedure(QStringLiteral("tms_transport_order_delete"), tms_transport_order_delete, Access::Write, actor(3));
    registerProcedure(QStringLiteral("tms_transport_detail_update"), tms_transport_detail_update, Access::Write, actor(14));
    registerProcedure(QStringLiteral("tms_transport_order_status_update"), tms_transport_order_status_update, Access::Write, actor(4));
    registerProcedure(QStringLiteral("tms_station_history_container_get"), tms_station_history_container_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_transport_order"), rpt_transport_order, Access::Read, signedOn());
    registerPopupHelpKind(QStringLiteral("TRANSPORT"), popupTransport);

    registerInitStep(QStringLiteral("transport orders"), demoTransport);
    registerFleetJobs();
}

} // namespace server::procedures
