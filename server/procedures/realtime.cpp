// Procedures of the real-time order monitor: the nine counts of receipts, sales orders and
// delivery orders by status, the incoming new orders and the sales orders due for
// picking, the documents behind one count, the load summaries of picked orders whose
// delivery orders wait for their first print, the delivery orders of a load summary
// (shared with sales orders and despatch), the delivery-order document's data source,
// and the order alert e-mail of a client; with their demo rows.
//
// What the monitor shows is decided here:
// - the counts follow the statuses of kCounts; "ALL" (or NULL) as the client and NULL
//   as the warehouse count every client and every warehouse;
// - an order is NEW while it is in its entry status ("DATA ENTRY" sales orders, "ASN
//   ENTRY" receipts) and was entered within the last 24 hours; a sales order is DUE once
//   it is released for picking ("WAITING") and its delivery date has come;
// - a load summary is offered for printing while one of its sales orders is "PICKED"
//   and none of its delivery orders has been printed yet (the document's data source
//   counts the runs), so the monitor prints each load once and nothing is lost when a
//   refresh prints nothing (the copy count is 0 while the monitor opens);
// - an order alert reports the client's orders entered since its last alert.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

#include <array>

namespace server::procedures {

namespace {

using platform::ResultTable;

// One count of the monitor: the answer's column, the order type its documents are
// listed under, the table, its number and date columns, and the statuses counted (SQL
// literals of this code, never client text).
struct StatusCount {
    const char* column;
    const char* orderType;
    const char* table;
    const char* number;
    const char* date;
    const char* statuses;
};

constexpr std::array<StatusCount, 9> kCounts{{
    {"receipt_asn", "R", "receipt_header", "receipt_no", "receipt_date", "'ASN ENTRY'"},
    {"receipt_receiving", "R", "receipt_header", "receipt_no", "receipt_date", "'CHECK IN', 'RECEIVING'"},
    {"receipt_putaway", "R", "receipt_header", "receipt_no", "receipt_date", "'PUTAWAY'"},
    {"so_waiting", "S", "sales_order", "sales_order", "delivery_date", "'WAITING', 'BACK ORDER'"},
    {"so_picking", "S", "sales_order", "sales_order", "delivery_date", "'PICKING'"},
    {"so_picked", "S", "sales_order", "sales_order", "delivery_date", "'PICKED'"},
    {"do_waiting", "D", "delivery_order", "delivery_order", "delivery_date", "'WAITING'"},
    {"do_despatching", "D", "delivery_order", "delivery_order", "delivery_date", "'LOADING', 'DO PRINT'"},
    {"do_despatched", "D", "delivery_order", "delivery_order", "delivery_date", "'DESPATCHED', 'IN TRANSIT'"},
}};

// The filter every monitor query shares: ?1 the warehouse, ?2 the client (NULL: all).
QByteArray scope(const char* alias = nullptr)
{
    const QByteArray p = alias ? QByteArray(alias) + '.' : QByteArray();
    return "(?1 IS NULL OR " + p + "warehouse = ?1) AND (?2 IS NULL OR " + p + "client = ?2)";
}

// The monitor's client: NULL for "ALL" and for a blank one.
QVariant clientFilter(const Args& args, int i)
{
    return isWord(args, i, "ALL") ? QVariant() : keyOrNull(args, i);
}

// How long an order in its entry status counts as new.
constexpr int kNewOrderHours = 24;

// realtime_order_check (warehouse, client): the nine counts, one row.
void realtime_order_check(Context& ctx, const Args& args)
{
    static const QByteArray sql = [] {
        QByteArray text = "SELECT ";
        for (std::size_t i = 0; i < kCounts.size(); ++i) {
            const StatusCount& c = kCounts[i];
            if (i > 0)
                text += ", ";
            text += QByteArray("(SELECT COUNT(*) FROM ") + c.table + " WHERE status IN (" + c.statuses + ") AND "
                    + scope() + ") AS " + c.column;
        }
        return text;
    }();
    ctx.answerQuery(sql, {keyOrNull(args, 0), clientFilter(args, 1)});
}

// realtime_order_get (warehouse, client): the NEW orders (sales orders "S" and receipts
// "R", oldest first, dated when entered), then the DUE sales orders ("D", by delivery
// date).
void realtime_order_get(Context& ctx, const Args& args)
{
    const QVariant warehouse = keyOrNull(args, 0);
    const QVariant client = clientFilter(args, 1);
    ResultTable rows = ctx.query(
        "SELECT 'S' AS ORDER_TYPE, client AS Client, sales_order AS Order_No, created_at AS order_date"
        " FROM sales_order WHERE status = 'DATA ENTRY' AND created_at >= ?3 AND " + scope()
        + " UNION ALL SELECT 'R', client, receipt_no, created_at FROM receipt_header"
          " WHERE status = 'ASN ENTRY' AND created_at >= ?3 AND " + scope()
        + " ORDER BY 4, 3",
        {warehouse, client, ctx.now().addSecs(-3600 * kNewOrderHours)});
    const ResultTable due = ctx.query(
        "SELECT 'D' AS ORDER_TYPE, client AS Client, sales_order AS Order_No, delivery_date AS order_date"
        " FROM sales_order WHERE status = 'WAITING' AND delivery_date <= ?3 AND " + scope()
        + " ORDER BY delivery_date, sales_order",
        {warehouse, client, ctx.now().date()});
    rows.rows.append(due.rows);
    ctx.answer(std::move(rows));
}

// realtime_order_query_get (client, warehouse, count index 0 to 8): the documents behind
// one count, by date and number; no rows for any other index.
void realtime_order_query_get(Context& ctx, const Args& args)
{
    const QString text = key(args, 2);
    bool whole = false;
    const int index = text.toInt(&whole);
    if (!whole || index < 0 || index >= int(kCounts.size())) {
        ctx.answer(ResultTable{{QStringLiteral("ORDER_TYPE"), QStringLiteral("Client"), QStringLiteral("Order_No"),
                                QStringLiteral("order_date")},
                               {}});
        return;
    }
    const StatusCount& c = kCounts[std::size_t(index)];
    const QByteArray sql = QByteArray("SELECT '") + c.orderType + "' AS ORDER_TYPE, client AS Client, " + c.number
                           + " AS Order_No, " + c.date + " AS order_date FROM " + c.table + " WHERE status IN ("
                           + c.statuses + ") AND " + scope() + " ORDER BY " + c.date + ", " + c.number;
    // This call takes the client first.
    ctx.answerQuery(sql, {keyOrNull(args, 1), clientFilter(args, 0)});
}

// realtime_picked_so_select (client, warehouse, user): `load_summary`, the load summaries
// holding a picked sales order of the client and warehouse of which no delivery order
// has been printed yet, the oldest first.
void realtime_picked_so_select(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT d.load_ref AS load_summary, MIN(d.created_at) AS first_made"
        " FROM sales_order s JOIN delivery_order d ON d.client = s.client AND d.sales_order = s.sales_order"
        " WHERE s.status = 'PICKED' AND d.load_ref IS NOT NULL AND d.load_ref <> '' AND " + scope("d")
        + " AND NOT EXISTS (SELECT 1 FROM delivery_order p WHERE p.load_ref = d.load_ref"
     " AND COALESCE(p.warehouse, '') = COALESCE(d.warehouse, '') AND p.print_count > 0)"
     " GROUP BY d.load_ref ORDER BY 2, 1",
        {keyOrNull(args, 1), clientFilter(args, 0)}, {{QStringLiteral("first_made"), ValueKind::DateTime}});
}

// delivery_load_summary_get (warehouse, load summary): the delivery orders of the load
// summary in the warehouse (every warehouse for NULL), as they were made: `Client`,
// `Customer`, `delivery`, `sales_order`, `invoice_no`.
void delivery_load_summary_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT client AS Client, customer AS Customer, delivery_order AS delivery, sales_order,"
                    " invoice_no FROM delivery_order WHERE load_ref = ?2 AND (?1 IS NULL OR warehouse = ?1)"
                    " ORDER BY created_at, delivery_order",
                    {keyOrNull(args, 0), key(args, 1)});
}

// rpt_delivery_order (client, delivery order, output): the data source of the
// delivery-order document, one row per line the delivery order carries (one row without
// a line when it carries none), each with the header. The address is the one the sales
// order chose (the customer's own when the order names none), with the order's contact
// and phone. Only a run that prints counts as a print ("PRINT", or no output given by a
// template that does not say); a preview or an export does not, so that a previewed
// delivery order is still printed with its load.
void rpt_delivery_order(Context& ctx, const Args& args)
{
    const QVariantList keys{key(args, 0), key(args, 1)};
    const QString output = key(args, 2).toUpper();
    if (output.isEmpty() || output == u"PRINT")
        ctx.exec("UPDATE delivery_order SET print_count = print_count + 1, printed_at = ?3"
                 " WHERE client = ?1 AND delivery_order = ?2",
                 {keys.value(0), keys.value(1), ctx.now()});
    const ResultTable header = ctx.query(
        "SELECT d.client, c.client_name, d.delivery_order, d.sales_order, d.customer, u.customer_name,"
        " d.warehouse, d.load_ref, d.delivery_date, d.status, s.customer_ref, d.print_count,"
        " s.dlvr_to, s.dlvr_street, s.dlvr_bldg, s.dlvr_street3, s.dlvr_town, s.dlvr_state, s.dlvr_postcode,"
        " s.dlvr_country, s.contact, s.telephone, u.address1, u.address2, u.address3, u.city, u.state,"
        " u.postcode, u.country, u.contact AS customer_contact, u.phone AS customer_phone"
        " FROM delivery_order d LEFT JOIN client c ON c.client = d.client"
        " LEFT JOIN customer u ON u.client = d.client AND u.customer = d.customer"
        " LEFT JOIN sales_order s ON s.client = d.client AND s.sales_order = d.sales_order"
        " WHERE d.client = ?1 AND d.delivery_order = ?2",
        keys);
    ResultTable answer;
    answer.columns = QStringList{"client", "client_name", "delivery_order", "sales_order", "customer", "customer_name",
                                 "warehouse", "load_ref", "delivery_date", "status", "customer_ref", "print_count",
                                 "deliver_to", "address1", "address2", "address3", "city", "state", "postcode",
                                 "country", "contact", "phone", "line_no", "item_no", "description", "uom", "qty"};
    if (header.rows.isEmpty()) {
        ctx.answer(answer);
        return;
    }
    const QVariantList h = header.rows.first();
    const auto text = [&h](int i) { return h.value(i).toString().trimmed(); };
    const auto either = [&text](int own, int customers) { return text(own).isEmpty() ? text(customers) : text(own); };
    // The order's own address when it has one, whole; the customer's otherwise.
    const bool ownAddress = !(text(12) + text(13) + text(16) + text(18)).isEmpty();
    QVariantList head = h.mid(0, 12);
    if (ownAddress)
        head << h.value(12) << h.value(13) << h.value(14) << h.value(15) << h.value(16) << h.value(17)
             << h.value(18) << h.value(19);
    else
        head << h.value(5) << h.value(22) << h.value(23) << h.value(24) << h.value(25) << h.value(26)
             << h.value(27) << h.value(28);
    head << either(20, 29) << either(21, 30);
    const ResultTable lines = ctx.query(
        "SELECT l.line_no, l.item_no, p.description, p.base_uom, l.qty FROM delivery_order_line l"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE l.client = ?1 AND l.delivery_order = ?2 ORDER BY l.line_no",
        keys);
    for (const QVariantList& line : lines.rows)
        answer.rows.append(head + line);
    if (answer.rows.isEmpty())
        answer.rows.append(head + QVariantList(5));
    ctx.answer(answer);
}

// order_alert_email_address_get: `Client`, the clients with an order alert address
// (client parameter CLIENT_PARAMETER / ORDER_EMAIL_ALERT).
void order_alert_email_address_get(Context& ctx, const Args&)
{
    ctx.answerQuery("SELECT client AS Client FROM client_parameter WHERE param_group = 'CLIENT_PARAMETER'"
                    " AND param_code = 'ORDER_EMAIL_ALERT' AND customer = ''"
                    " AND TRIM(COALESCE(param_value, '')) <> '' ORDER BY client");
}

// realtime_order_emailalert (client[, "SENT", covered up to]): the status row of the
// client's order alert: `sqlmsg` the heading, `sqlmsg2` one line per order entered since
// the last alert sent (within the last 24 hours for the first), blank when there is none,
// and `alert_upto`, the time the alert covers up to. Asking moves nothing: the workstation
// mails the alert and, once the mail is reported sent, calls again with "SENT" and that
// time, which moves the client's mark on, so that a mail that failed is reported again at
// the next alert and none is lost.
void realtime_order_emailalert(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const ResultTable named = ctx.query("SELECT client, client_name FROM client WHERE client = ?1", {client});
    if (client.isEmpty() || named.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Invalid Client Code."), QString());
        return;
    }
    const QDateTime now = ctx.now();
    if (isWord(args, 1, "SENT")) {
        const QDateTime upto = QDateTime::fromString(key(args, 2), Qt::ISODateWithMs);
        if (!upto.isValid() || upto > now) {
            ctx.answerStatus(-1, QStringLiteral("The alert's time \"%1\" is not a time of an alert.").arg(key(args, 2)));
            return;
        }
        // The mark, locked: it only moves on, so that an older alert confirmed late does not
        // report again what a newer one covered.
        ctx.exec("INSERT INTO realtime_email_alert (client) VALUES (?1) ON CONFLICT (client) DO NOTHING", {client});
        const QVariant last =
            ctx.scalar("SELECT last_sent_at FROM realtime_email_alert WHERE client = ?1" + ctx.forUpdate(), {client});
        if (last.isNull() || last.toDateTime() < upto)
            ctx.exec("UPDATE realtime_email_alert SET last_sent_at = ?2, maker = ?3 WHERE client = ?1",
                     {client, upto, ctx.login()});
        ctx.answerStatus(0, QStringLiteral("Order alert of %1 sent.").arg(client));
        return;
    }
    const QVariant last = ctx.scalar("SELECT last_sent_at FROM realtime_email_alert WHERE client = ?1", {client});
    const QDateTime since = last.isNull() ? now.addSecs(-3600 * kNewOrderHours) : last.toDateTime();
    const ResultTable orders = ctx.query(
        "SELECT 'Sales order' AS kind, sales_order AS number, COALESCE(customer, '') AS partner, warehouse,"
        " created_at FROM sales_order WHERE client = ?1 AND created_at > ?2 AND created_at <= ?3"
        " UNION ALL SELECT 'Receipt', receipt_no, COALESCE(supplier, ''), warehouse, created_at FROM receipt_header"
        " WHERE client = ?1 AND created_at > ?2 AND created_at <= ?3 ORDER BY 5, 2",
        {client, since, now});
    const QVariantList clientRow = named.rows.first();
    const QString heading = QStringLiteral("Incoming orders of %1 (%2) up to %3")
                                .arg(clientRow.value(1).toString(), clientRow.value(0).toString(),
                                     now.toString(QStringLiteral("dd MMM yyyy HH:mm")));
    QStringList lines;
    for (const QVariantList& row : orders.rows)
        lines << QStringLiteral("%1 %2  %3  %4  entered %5")
                     .arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                          row.value(3).toString(),
                          row.value(4).toDateTime().toString(QStringLiteral("dd MMM yyyy HH:mm")));
    ctx.answerStatus(0, heading, lines.join(QStringLiteral("\r\n")),
                     {{QStringLiteral("alert_upto"), now.toString(Qt::ISODateWithMs)}});
}

// ---- demo installation ---------------------------------------------------------------

void demoRealTime(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    const QDate today = now.date();
    auto hoursAgo = [&now](int hours) { return now.addSecs(-3600 * hours); };

    addRowsIfMissing(ctx, QStringLiteral("system_config"), {QStringLiteral("cfg_code")},
                     {QStringLiteral("cfg_code"), QStringLiteral("cfg_description"), QStringLiteral("cfg_value"),
                      QStringLiteral("changed_by"), QStringLiteral("changed_at"), QStringLiteral("value_type")},
                     {{"REALTIME_ORDER_MONITOR", "Real-time monitor refresh (minutes)", "1", "SYSTEM", now, "NUMERIC"},
                      {"REALTIME_ORDER_AUDIO", "Real-time monitor alert sound", ".\\Wav\\RealTimeAlert.wav", "SYSTEM",
                       now, "CHAR"}});
    // Two copies of every delivery order the monitor prints (the parameter of the client
    // code ALL); ACME receives order alerts.
    addRowsIfMissing(ctx, QStringLiteral("client_parameter"),
                     {QStringLiteral("client"), QStringLiteral("customer"), QStringLiteral("param_group"),
                      QStringLiteral("param_code")},
                     {QStringLiteral("client"), QStringLiteral("customer"), QStringLiteral("param_group"),
                      QStringLiteral("param_code"), QStringLiteral("param_desc"), QStringLiteral("param_value")},
                     {{"ALL", "", "CLT_REPORT_FLAG", "DEFAULT_COPY_DO", "Copies of delivery orders printed by the monitor",
                       "2"},
                      {"ACME", "", "EMAIL_PARAMETER", "EMAIL_ENABLED", "E-mail enabled", "Y"},
                      {"ACME", "", "CLIENT_PARAMETER", "ORDER_EMAIL_ALERT", "Order alert e-mail address",
                       "orders@acme.example"}});
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {QStringLiteral("report_name")},
                     {QStringLiteral("report_name"), QStringLiteral("report_type"), QStringLiteral("report_group"),
                      QStringLiteral("template_name"), QStringLiteral("report_description"),
                      QStringLiteral("dest_printer"), QStringLiteral("changed_by"), QStringLiteral("changed_at")},
                     {{"REPORT_TEMPLATE_DO", "SYSTEM REPORTS", "SALES", "DeliveryOrder.rpt",
                       "The delivery-order document.", "SYSTEM", "SYSTEM", now}});

    // Documents in every status the monitor counts, some entered within the hour. The two
    // in ASN ENTRY are notices with their lines, which the notice screen releases.
    addRows(ctx, QStringLiteral("receipt_header"),
            {"client", "receipt_no", "warehouse", "receipt_type", "status", "supplier", "reference_no",
             "receipt_date", "created_at", "maker", "asn_flag"},
            {{"DEMO", "RC00000101", "WH01", "NORMAL", "ASN ENTRY", "SUP01", "ASN-7781", today, hoursAgo(1), "SYSTEM",
              "Y"},
             {"DEMO", "RC00000102", "WH01", "NORMAL", "ASN ENTRY", "SUP02", "ASN-7702", today.addDays(2),
              hoursAgo(72), "SYSTEM", "Y"},
             {"ACME", "RC00000103", "WH01", "NORMAL", "CHECK IN", "SUP01", "ACME-IN-1", today, hoursAgo(30),
              "SYSTEM", "N"},
             {"DEMO", "RC00000104", "WH01", "NORMAL", "PUTAWAY", "SUP01", "ASN-7690", today.addDays(-1),
              hoursAgo(50), "SYSTEM", "N"},
             {"DEMO", "RC00000105", "WH02", "NORMAL", "CLOSED", "SUP02", "ASN-7600", today.addDays(-9),
              hoursAgo(240), "SYSTEM", "N"}});
    addRowsIfMissing(ctx, QStringLiteral("receipt_asn_detail"), {"client", "receipt_no", "line_no"},
                     {"client", "receipt_no", "line_no", "item_no", "uom", "qty", "grade", "status", "maker",
                      "updated_at"},
                     {{"DEMO", "RC00000101", 1, "ITEM001", "EA", 48, "A", "ASN ENTRY", "SYSTEM", hoursAgo(1)},
                      {"DEMO", "RC00000101", 2, "ITEM002", "EA", 24, "A", "ASN ENTRY", "SYSTEM", hoursAgo(1)},
                      {"DEMO", "RC00000102", 1, "ITEM003", "EA", 30, "A", "ASN ENTRY", "SYSTEM", hoursAgo(72)}});
    addRows(ctx, QStringLiteral("sales_order"),
            {"client", "sales_order", "warehouse", "order_type", "customer", "customer_ref", "status", "order_date",
             "delivery_date", "created_at", "maker"},
            {{"DEMO", "SO00000101", "WH01", "NORMAL", "CUST02", "PO-55120", "DATA ENTRY", today, today.addDays(2),
              hoursAgo(2), "SYSTEM"},
             {"ACME", "SO00000102", "WH01", "NORMAL", "SHOP01", "KLCC-0311", "DATA ENTRY", today, today.addDays(1),
              hoursAgo(1), "SYSTEM"},
             {"DEMO", "SO00000103", "WH01", "NORMAL", "CUST01", "PO-55101", "WAITING", today.addDays(-1), today,
              hoursAgo(26), "SYSTEM"},
             {"DEMO", "SO00000104", "WH01", "NORMAL", "CUST03", "PO-55102", "WAITING", today, today.addDays(3),
              hoursAgo(25), "SYSTEM"},
             {"ACME", "SO00000105", "WH01", "NORMAL", "SHOP02", "PEN-0298", "BACK ORDER", today.addDays(-2),
              today.addDays(1), hoursAgo(49), "SYSTEM"},
             {"DEMO", "SO00000106", "WH01", "NORMAL", "CUST02", "PO-55090", "PICKING", today.addDays(-1), today,
              hoursAgo(28), "SYSTEM"},
             {"DEMO", "SO00000107", "WH01", "NORMAL", "CUST01", "PO-55085", "PICKED", today.addDays(-1), today,
              hoursAgo(29), "SYSTEM"},
             {"DEMO", "SO00000108", "WH01", "NORMAL", "CUST03", "PO-55086", "PICKED", today.addDays(-1), today,
              hoursAgo(29), "SYSTEM"},
             {"DEMO", "SO00000109", "WH01", "NORMAL", "CUST01", "PO-54900", "CLOSED", today.addDays(-7),
              today.addDays(-6), hoursAgo(170), "SYSTEM"},
             // ACME's order of serialised televisions, which the serial-number screens use.
             {"ACME", "SO-DEMO-01", "WH01", "NORMAL", "SHOP01", "KLCC-0290", "PICKING", today.addDays(-7),
              today, hoursAgo(170), "SYSTEM"}});
    // The picked orders go out under one load summary in three deliveries to two
    // customers; the other delivery orders are on their way.
    addRowsIfMissing(ctx, QStringLiteral("load_reference"), {QStringLiteral("load_ref")},
                     {QStringLiteral("load_ref"), QStringLiteral("warehouse"), QStringLiteral("client"),
                      QStringLiteral("route"), QStringLiteral("carrier"), QStringLiteral("vehicle"),
                      QStringLiteral("status"), QStringLiteral("load_date")},
                     {{"LS00000001", "WH01", "DEMO", "R1", "HAULCO", "WXY 1234", "OPEN", today}});
    addRows(ctx, QStringLiteral("delivery_order"),
            {"client", "delivery_order", "warehouse", "customer", "sales_order", "load_ref", "status",
             "delivery_date", "created_at", "maker"},
            {{"DEMO", "DO00000101", "WH01", "CUST01", "SO00000107", "LS00000001", "WAITING", today, hoursAgo(3),
              "SYSTEM"},
             {"DEMO", "DO00000102", "WH01", "CUST03", "SO00000108", "LS00000001", "WAITING", today, hoursAgo(3),
              "SYSTEM"},
             {"DEMO", "DO00000103", "WH01", "CUST03", "SO00000108", "LS00000001", "WAITING", today, hoursAgo(3),
              "SYSTEM"},
             {"DEMO", "DO00000104", "WH01", "CUST02", "SO00000100", QVariant(), "LOADING", today, hoursAgo(5),
              "SYSTEM"},
             {"ACME", "DO00000105", "WH01", "SHOP01", "SO00000099", QVariant(), "DESPATCHED", today, hoursAgo(20),
              "SYSTEM"},
             {"DEMO", "DO00000106", "WH01", "CUST03", "SO00000098", QVariant(), "IN TRANSIT", today, hoursAgo(22),
              "SYSTEM"}});

    // The monitor's two lists.
    addGridLayout(ctx, QStringLiteral("REALTIMEALERT"),
                  {{"Type", 5, "C"}, {"Client", 10, "L"}, {"Order No", 14, "L"}, {"Date", 22, "C"}});
}

} // namespace

void registerRealTime()
{
    registerProcedure(QStringLiteral("realtime_order_check"), realtime_order_check, Access::Read, signedOn());
    registerProcedure(QStringLiteral("realtime_order_get"), realtime_order_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("realtime_order_query_get"), realtime_order_query_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("realtime_picked_so_select"), realtime_picked_so_select, Access::Read, actor(3));
    registerProcedure(QStringLiteral("delivery_load_summary_get"), delivery_load_summary_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_delivery_order"), rpt_delivery_order, Access::Write, signedOn());
    registerProcedure(QStringLiteral("order_alert_email_address_get"), order_alert_email_address_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("realtime_order_emailalert"), realtime_order_emailalert, Access::Write, signedOn());

    registerInitStep(QStringLiteral("real-time monitor"), demoRealTime);
}

} // namespace server::procedures
