// The demo as a small working warehouse for both of its clients: what the other areas'
// demo rows leave DEMO-only or inconsistent is set right here, after all of them ran, so
// that ACME walks the same roads as DEMO and each screen's first use finds its rows.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Billing.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/StockLines.h"
#include "server/procedures/Transfers.h"

namespace server::procedures {
namespace {

void firstScreensRows(Context& ctx, const QDateTime& now);
void waitingDeliveryLines(Context& ctx, const QDateTime& now);
void acmeOpenWork(Context& ctx, const QDateTime& now);

// ACME's billing: an active quotation with its storage, handling and ad-hoc service lines,
// so that its receipts may be checked in (the ad-hoc lines are its value-added services)
// and its billing computed.
void acmeQuotation(Context& ctx, const QDateTime& now)
{
    const QDate today = now.date();
    const QString company = QStringLiteral("TORVEKA");
    const QString quotation = QStringLiteral("QT00000002");
    if (anyRow(ctx, "SELECT 1 FROM acc_service_quotation WHERE company = ?1 AND quotation_no = ?2", {company, quotation}))
        return;
    ctx.insert(QStringLiteral("acc_service_quotation"),
               {{"company", company}, {"quotation_no", quotation}, {"client", "ACME"},
                {"quote_date", today.addDays(-100)}, {"valid_from", today.addDays(-90)},
                {"valid_till", today.addDays(275)}, {"status", billing::kActive}, {"currency", "MYR"},
                {"payment_term", "30 DAYS"}, {"street", "88 Industrial Park"}, {"city", "Shah Alam"},
                {"state", "SGR"}, {"country", "MY"}, {"post_code", "40000"}, {"phone", "+60 3 3333 2222"},
                {"contact_person", "Lee Wei"}, {"remark", "Logistics services for Acme Consumer Goods"},
                {"min_total", 0}, {"approved_by", "SUPER01"}, {"approved_at", now.addDays(-90)}, {"maker", "SYSTEM"},
                {"last_update", now}});
    billing::addDemoQuoteLines(
        ctx, company, quotation,
        {{1, "STORAGE", "STORAGE", "STO001", "Storage per pallet-day", "MONTHLY", "PALLET", "PALLET-DAY", "DAILY", ""},
         {2, "ADHOC", "HANDLING", "ADH001", "Ad-hoc labelling", "", "UNIT", "EA", "", ""},
         {3, "SYSTEM", "HANDLING", "SYS001", "Picking per order line", "MONTHLY", "ORDERLINE", "LINE", "COUNT", "PICK"}},
        now);
    const QVariant openEnd = billing::kOpenEnd;
    addRows(ctx, QStringLiteral("acc_service_quotation_rate"),
            {"company", "quotation_no", "line_no", "grade_type", "order_type", "tier_fr", "tier_to", "bill_code",
             "fixed_amount", "unit_rate", "rate_percent"},
            {{company, quotation, 1, billing::kNonBonded, "", 0, openEnd, "STO001", 0, 1.4, 0},
             {company, quotation, 1, billing::kBonded, "", 0, openEnd, "STO001", 0, 1.8, 0},
             {company, quotation, 2, billing::kNonBonded, "", 0, openEnd, "ADH001", 0, 3.0, 0},
             {company, quotation, 3, billing::kNonBonded, "", 0, openEnd, "SYS001", 0, 0.9, 0}});
}

void demoRoads(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();

    // Value-added activities for every demo client, not for DEMO alone.
    addRowsIfMissing(ctx, QStringLiteral("value_add_activity"), {"client", "activity"},
                     {"client", "activity", "description", "unit_rate"},
                     {{"ACME", "LABELLING", "Labelling per unit", 0.20}, {"ACME", "GIFTWRAP", "Gift wrapping per unit", 1.50}});
    acmeQuotation(ctx, now);

    // The demo's users hold the task kinds their groups work: the administrator every
    // kind, the clerk the floor's (picking, put-away, replenishment, transfers, counts).
    QList<QVariantList> priorities;
    int seq = 0;
    for (const char* kind : {"P", "S", "R", "T", "I", "D"})
        priorities.append({"ADMIN", kind, ++seq});
    seq = 0;
    for (const char* kind : {"P", "S", "R", "T", "I"})
        priorities.append({"CLERK01", kind, ++seq});
    addRowsIfMissing(ctx, QStringLiteral("operator_task_priority"), {"user_id", "movement"},
                     {"user_id", "movement", "seq"}, priorities);

    // Locations editable within the location rules: the storage types are codes of the
    // STORAGE group, and the physical size is never under the usable one.
    ctx.exec("UPDATE location SET location_type = CASE location_type WHEN 'RACK' THEN 'RACKS' WHEN 'PICK' THEN 'SHELF'"
             " ELSE 'FLOOR' END WHERE location_type IN ('RACK', 'PICK', 'STAGING')");
    ctx.exec("UPDATE location SET phy_height = CASE WHEN phy_height < height THEN height ELSE phy_height END,"
             " phy_width = CASE WHEN phy_width < width THEN width ELSE phy_width END,"
             " phy_depth = CASE WHEN phy_depth < depth THEN depth ELSE phy_depth END"
             " WHERE phy_height < height OR phy_width < width OR phy_depth < depth");

    // Product classes true to the products (the classes are the configuration's): single
    // items are NORMAL; an item with a bill of materials (the CKD motorcycle, the
    // television sold with its cables and fan) is a set code, and the CKD parts, which
    // exist only in their set, are its sub-modules.
    ctx.exec("UPDATE product SET product_class = 'NORMAL'");
    ctx.exec("UPDATE product SET product_class = 'SUB-MODULE' WHERE client = 'DEMO' AND item IN"
             " (SELECT component FROM product_bom WHERE client = 'DEMO' AND item = 'MX5-SET')");
    ctx.exec("UPDATE product SET product_class = 'SETCODE' WHERE EXISTS (SELECT 1 FROM product_bom b"
             " WHERE b.client = product.client AND b.item = product.item)");
    // The CKD set is stored as a whole too: its storage zone, as every stocked item has.
    ctx.exec("INSERT INTO product_zoning (client, item, zone, seq, maker, last_update)"
             " SELECT 'DEMO', 'MX5-SET', 'A', 1, 'SYSTEM', ?1 WHERE EXISTS (SELECT 1 FROM product"
             " WHERE client = 'DEMO' AND item = 'MX5-SET') AND NOT EXISTS (SELECT 1 FROM product_zoning"
             " WHERE client = 'DEMO' AND item = 'MX5-SET')",
             {now});

    // The route the Shah Alam delivery point and the picked orders are on.
    addRowsIfMissing(ctx, QStringLiteral("delivery_route"), {"route_id"},
                     {"route_id", "warehouse", "description", "despatch", "num_trip"},
                     {{"NORTH", "WH01", "Northern Klang Valley", "DESP1", 1}});

    // The console's cheque posting offers the BANK codes; Maybank is the company's bank
    // under its code MBB, and its second code MAYBANK, at which the company holds no
    // account, is not offered.
    ctx.exec("DELETE FROM parameter WHERE param_group = 'BANK' AND param_code = 'MAYBANK'");

    // The database's release, shown by the enhancement detail and the about box.
    ctx.exec("INSERT INTO system_config (cfg_code, cfg_description, cfg_value, changed_by, changed_at)"
             " VALUES ('CURRENT_ZEV_VERSION', 'Release of the database', '6.2.1', 'SYSTEM', ?1)"
             " ON CONFLICT (cfg_code) DO NOTHING",
             {now});

    // ACME's items scan when packed.
    addRowsIfMissing(ctx, QStringLiteral("product_barcode"), {"client", "barcode"},
                     {"client", "barcode", "item", "pack_uom", "pack_qty", "primary_flag", "maker", "last_update"},
                     {{"ACME", "8801000055001", "TV-55", "EA", 1, "Y", "SYSTEM", now},
                      {"ACME", "8801000043001", "TV-43", "EA", 1, "Y", "SYSTEM", now},
                      {"ACME", "8801000016001", "FAN-16", "EA", 1, "Y", "SYSTEM", now},
                      {"ACME", "8801000002001", "CABLE-HDMI", "EA", 1, "Y", "SYSTEM", now}});

    // A new transfer line starts at grade "01": each client holds some stock of that grade
    // in WH01, so that the line finds stock to take. Received well before last month, as
    // the rest of the stock a month's storage bill counts.
    if (!anyRow(ctx, "SELECT 1 FROM stock WHERE pallet IN ('P999000010', 'P999000020')", {}))
        addRows(ctx, QStringLiteral("stock"),
                     {"client", "item", "warehouse", "location", "pallet", "qty", "grade", "lot_no", "expiry_date",
                      "uom", "received_at"},
                     {{"DEMO", "ITEM005", "WH01", "B-01-05-2", "P999000010", 40, "01", QVariant(), QDate(2028, 6, 30),
                       "CTN", now.addMonths(-3)},
                      {"ACME", "CABLE-HDMI", "WH01", "B-02-05-2", "P999000020", 100, "01", QVariant(), QVariant(), "EA",
                       now.addMonths(-3)}});

    waitingDeliveryLines(ctx, now);
    firstScreensRows(ctx, now);
    acmeOpenWork(ctx, now);
}

// The delivery orders waiting for despatch carry the goods their orders' picks confirmed,
// so that a load made of them prints a manifest with goods: the picked order lines (the
// orders that had none get them). SO00000107's first delivery order carries its first
// line, its second line waits for the next; SO00000108 goes in two parts.
void waitingDeliveryLines(Context& ctx, const QDateTime& now)
{
    addRowsIfMissing(ctx, QStringLiteral("sales_order_line"), {"client", "sales_order", "line_no"},
                     {"client", "sales_order", "line_no", "item_no", "input_uom", "input_qty", "grade", "line_status",
                      "qty_base", "qty_allocated", "qty_picked", "unit_price", "maker", "created_at", "last_update"},
                     {{"DEMO", "SO00000108", 1, "ITEM001", "EA", 24, "A", "PICKED", 24, 24, 24, 12.50, "SYSTEM", now, now},
                      {"DEMO", "SO00000108", 2, "ITEM002", "EA", 12, "A", "PICKED", 12, 12, 12, 9.90, "SYSTEM", now, now},
                      {"DEMO", "SO00000531", 1, "ITEM003", "EA", 6, "A", "PICKED", 6, 6, 6, 28.00, "SYSTEM", now, now},
                      {"DEMO", "SO00000532", 1, "ITEM004", "EA", 20, "A", "PICKED", 20, 20, 20, 6.20, "SYSTEM", now, now}});
    // Which order lines each delivery order carries: (delivery order, sales order, first
    // and last order line).
    struct Part {
        const char* deliveryOrder;
        const char* salesOrder;
        int from;
        int to;
    };
    const Part parts[] = {{"DO00000101", "SO00000107", 1, 1},
                          {"DO00000102", "SO00000108", 1, 1},
                          {"DO00000103", "SO00000108", 2, 999},
                          {"DO00000531", "SO00000531", 1, 999},
                          {"DO00000532", "SO00000532", 1, 999}};
    for (const Part& p : parts)
        ctx.exec("INSERT INTO delivery_order_line (client, delivery_order, line_no, item_no, qty, unit_price)"
                 " SELECT 'DEMO', ?1, l.line_no, l.item_no, l.qty_picked, l.unit_price FROM sales_order_line l"
                 " WHERE l.client = 'DEMO' AND l.sales_order = ?2 AND l.line_no BETWEEN ?3 AND ?4"
                 " AND l.qty_picked > 0 AND EXISTS (SELECT 1 FROM delivery_order d WHERE d.client = 'DEMO'"
                 "  AND d.delivery_order = ?1 AND d.status = 'WAITING')"
                 " AND NOT EXISTS (SELECT 1 FROM delivery_order_line x WHERE x.client = 'DEMO'"
                 "  AND x.delivery_order = ?1)",
                 {QString::fromLatin1(p.deliveryOrder), QString::fromLatin1(p.salesOrder), p.from, p.to});
}

// The screens that open on DEMO or on the first department find rows there: DEMO's
// complaints and codes, slots of the warehouse department, trips to embark and to
// disembark, messages (read, so that sign-on announces none) to read and delete, and a
// delivery order out for delivery to confirm.
void firstScreensRows(Context& ctx, const QDateTime& now)
{
    const QDate today = now.date();
    addRowsIfMissing(ctx, QStringLiteral("complaint_code"), {"client", "code_type", "code"},
                     {"client", "code_type", "code", "description", "category_1", "maker", "last_update"},
                     {{"DEMO", "COMPLAINT", "SHORT", "Goods short delivered", "DELIVERY", "SYSTEM", now},
                      {"DEMO", "COMPLAINT", "EXPIRED", "Goods delivered past their expiry", "PRODUCT", "SYSTEM", now},
                      {"DEMO", "RESOLUTION", "REDELIVER", "Shortage delivered", "REVISIT", "SYSTEM", now},
                      {"DEMO", "RESOLUTION", "CREDIT", "Credit note issued", "REFUND", "SYSTEM", now}});
    addRowsIfMissing(ctx, QStringLiteral("complaint"), {"client", "reference"},
                     {"client", "reference", "complaint_date", "status", "complaint_name", "doc_type", "complaint_code",
                      "complaint_detail", "resolution_code", "resolution_detail", "maker", "last_update"},
                     {{"DEMO", "CP000001", today.addDays(-8), "CLOSED", "Kedai Runcit Maju", "DO90000001", "SHORT",
                       "One carton of noodles missing", "REDELIVER", "Carton delivered the next day", "SYSTEM", now},
                      {"DEMO", "CP000002", today.addDays(-1), "WAITING", "Pasaraya Sentosa", "DO90000003", "EXPIRED",
                       "Two tins of sardines past their date", QVariant(), QVariant(), "SYSTEM", now}});
    ctx.exec("INSERT INTO complaint_counter (client, last_number) VALUES ('DEMO', 2)"
             " ON CONFLICT (client) DO UPDATE SET last_number = CASE WHEN complaint_counter.last_number < 2 THEN 2"
             " ELSE complaint_counter.last_number END");

    addParameters(ctx, QStringLiteral("DEPARTMENT"), {{"WAREHOUSE", "Warehouse"}});
    addRowsIfMissing(ctx, QStringLiteral("crm_appt_time"), {"department", "appt_time_seq"},
                     {"department", "appt_time_seq", "appt_time"},
                     {{"WAREHOUSE", 1, "08:00 - 12:00"}, {"WAREHOUSE", 2, "13:00 - 17:00"}});
    for (QDate day = today; day < today.addDays(120); day = day.addDays(1)) {
        const int weekday = day.dayOfWeek();
        addRowsIfMissing(ctx, QStringLiteral("crm_appt_slot"), {"department", "slot_date"},
                         {"department", "slot_date", "daily_max", "maker", "last_update"},
                         {{"WAREHOUSE", day, weekday == Qt::Sunday ? 0 : weekday == Qt::Saturday ? 2 : 5, "SYSTEM", now}});
    }

    for (const char* movement : {"PASSENGER EMBARKATION", "PASSENGER DISEMBARKATION"}) {
        if (anyRow(ctx, "SELECT 1 FROM trip_master WHERE movement_type = ?1", {QString::fromLatin1(movement)}))
            continue;
        const QString trip = nextSeriesNumber(ctx, QStringLiteral("TRIP"), QStringLiteral("TR"), 6,
                                              QStringLiteral("Vessel trips"),
                                              "SELECT 1 FROM trip_master WHERE trip_no = ?1", QStringLiteral("SYSTEM"));
        const bool out = QLatin1String(movement) == QLatin1String("PASSENGER EMBARKATION");
        addRows(ctx, QStringLiteral("trip_master"),
                {"trip_no", "create_date", "trip_date", "trip_time", "origin", "destination", "vessel", "voyage",
                 "remark", "movement_type", "driver", "client", "status", "maker", "last_update"},
                {{trip, today, today, out ? "07:30" : "17:30", out ? "PKL" : "LGK", out ? "LGK" : "PKL", "MV-PUTERI",
                  QVariant(), out ? "Crew out to the platform" : "Crew back from the platform", movement,
                  "CAPT-LIM", "DEMO", "OPEN", "SYSTEM", now}});
    }

    addRowsIfMissing(ctx, QStringLiteral("msg_center"), {"msg_no"},
                     {"msg_no", "user_id", "msg_type", "msg_text", "msg_date", "read_flag"},
                     {{9001, "ADMIN", "NOTE", "Receipt RC00000201 of DEMO is waiting for check-in.", now.addDays(-1), "Y"},
                      {9002, "ADMIN", "NOTE", "Sales order SO00000201 of DEMO is picked.", now.addDays(-1), "Y"},
                      {9003, "ADMIN", "NOTE", "Stock of ITEM002 (DEMO) is below its reorder level.", now, "Y"},
                      // The centre opens on its first tab, the alerts.
                      {9004, "ADMIN", "ALERT", "Delivery order DO00000101 of DEMO is waiting for despatch.", now, "Y"}});

    // The courier order DO00000532, its parcels labelled, is out for delivery: its
    // document was printed once (the print counts it), so the delivery confirmation lists
    // it for its proof of delivery. It is on no load: the monitor's loads to print stay.
    ctx.exec("UPDATE delivery_order SET print_count = 1, printed_at = ?1 WHERE client = 'DEMO'"
             " AND delivery_order = 'DO00000532' AND status = 'WAITING' AND print_count = 0",
             {now.addSecs(-1800)});
}

// ACME's work in hand, as DEMO has its own, so that ACME's queries and confirmations open
// on rows: the dealer's third order, picked and waiting on its delivery order; a purchase
// order released to Acme Manufacturing and its receipt being entered; a material document
// of the ERP moving ten fans to grade B; a picklist staged in the manual interface
// workspace; and a transport order to the Penang outlet, out for delivery with the
// haulier HAULCO, whose truck is none of the fleet's (the fleet board's jobs stay as they
// were).
void acmeOpenWork(Context& ctx, const QDateTime& now)
{
    const QDate today = now.date();
    if (anyRow(ctx, "SELECT 1 FROM sales_order WHERE client = 'ACME' AND sales_order = 'SO00000413'", {}))
        return;

    // Picked this morning from the stock the dealer's earlier orders came from; the
    // delivery order carries the picked lines and is neither printed nor loaded yet.
    const QDateTime picked = now.addSecs(-2 * 3600);
    ctx.exec("INSERT INTO sales_order (client, sales_order, customer, customer_name, status, order_type, warehouse,"
             " currency, order_date, delivery_date, route, carrier, vehicle, dlvr_code, dlvr_to, dlvr_street,"
             " dlvr_bldg, dlvr_town, dlvr_state, dlvr_country, dlvr_postcode, do_no, picked_date, created_at, maker,"
             " last_update)"
             " SELECT 'ACME', 'SO00000413', c.customer, c.customer_name, 'PICKED', 'NORMAL', 'WH01', 'MYR', ?1, ?2,"
             " c.route, 'HAULCO', 'WXY 1234', d.delivery, d.name, d.address1, d.address2, d.city, d.state,"
             " d.country, d.postcode, 'DO00000413', ?3, ?4, 'SYSTEM', ?3"
             " FROM customer c JOIN customer_delivery d ON d.client = c.client AND d.customer = c.customer"
             " AND d.delivery = c.customer WHERE c.client = 'ACME' AND c.customer = 'ALAMELEC'",
             {today.addDays(-1), today, picked, now.addDays(-1)});
    const QList<QVariantList> lines = {{1, "TV-55", "A", 2, 1899.00, "B-02-01-1"},
                                       {2, "CABLE-HDMI", "01", 4, 15.90, "B-02-05-2"}};
    for (const QVariantList& l : lines) {
        addRows(ctx, QStringLiteral("sales_order_line"),
                {"client", "sales_order", "line_no", "item_no", "input_uom", "input_qty", "grade", "line_status",
                 "qty_base", "qty_allocated", "qty_picked", "unit_price", "location_picked", "maker", "created_at",
                 "last_update"},
                {{"ACME", "SO00000413", l.value(0), l.value(1), "EA", l.value(3), l.value(2), "PICKED", l.value(3),
                  l.value(3), l.value(3), l.value(4), l.value(5), "SYSTEM", now.addDays(-1), picked}});
        addRows(ctx, QStringLiteral("delivery_order_line"), {"client", "delivery_order", "line_no", "item_no", "qty", "unit_price"},
                {{"ACME", "DO00000413", l.value(0), l.value(1), l.value(3), l.value(4)}});
    }
    addRows(ctx, QStringLiteral("delivery_order"),
            {"client", "delivery_order", "warehouse", "customer", "sales_order", "status", "delivery_date", "created_at",
             "carrier", "vehicle", "maker", "last_update"},
            {{"ACME", "DO00000413", "WH01", "ALAMELEC", "SO00000413", "WAITING", today, picked.addSecs(1800), "HAULCO",
              "WXY 1234", "SYSTEM", picked.addSecs(1800)}});

    // Released to the supplier, and its goods arriving: the receipt is entered against it
    // and not checked in, so nothing is received on the order yet.
    addRows(ctx, QStringLiteral("purchase_order"),
            {"client", "order_no", "reference_no", "supplier", "warehouse", "status", "currency", "create_date",
             "created_by", "order_type", "supplier_name", "transport_mode", "payment_term", "released_by",
             "released_at", "updated_by", "last_update"},
            {{"ACME", "PO00000413", "ACME-78", "SUP01", "WH01", "WAITING", "USD", today.addDays(-10), "SYSTEM", "NORMAL",
              "Acme Manufacturing", "SEA", "30 DAYS", "SYSTEM", now.addDays(-10), "SYSTEM", now.addDays(-10)}});
    addRows(ctx, QStringLiteral("purchase_order_line"),
            {"client", "order_no", "line_no", "item", "uom", "qty", "currency", "unit_cost", "req_delivery", "grade",
             "status", "qty_received", "maker", "last_update"},
            {{"ACME", "PO00000413", 1, "TV-43", "EA", 20, "USD", 210.0, today, "A", "WAITING", 0, "SYSTEM",
              now.addDays(-10)},
             {"ACME", "PO00000413", 2, "FAN-16", "EA", 40, "USD", 18.5, today, "A", "WAITING", 0, "SYSTEM",
              now.addDays(-10)}});
    addRows(ctx, QStringLiteral("receipt_header"),
            {"client", "receipt_no", "warehouse", "receipt_type", "status", "supplier", "reference_no", "receipt_date",
             "client_po_no", "loc_assign_flag", "created_at", "maker"},
            {{"ACME", "RC00000413", "WH01", "NORMAL", "DATA ENTRY", "SUP01", "ACME-IN-2", today, "PO00000413", "SYSTEM",
              now.addSecs(-3600), "SYSTEM"}});
    addRows(ctx, QStringLiteral("receipt_detail"),
            {"client", "receipt_no", "line_no", "client_po_no", "pallet_no", "item_no", "input_uom", "input_qty",
             "base_qty", "grade", "supplier", "status", "created_by", "created_at"},
            {{"ACME", "RC00000413", 1, "PO00000413", storedPallet(QStringLiteral("P00000413")), "TV-43", "EA", 20, 20, "A", "SUP01", "WAITING",
              "SYSTEM", now.addSecs(-3600)}});

    // The ERP moves ten of the fans in stock (grade A) to blocked stock (grade B): the
    // warehouse is to relabel them.
    addRows(ctx, QStringLiteral("sap_matdoc_line"),
            {"client", "mat_doc", "line_no", "item_no", "reqd_qty", "sap_move_code", "from_grade", "to_grade", "status",
             "changed_by", "changed_at"},
            {{"ACME", "4900000002", 1, "FAN-16", 10, "344", "A", "B", "WAITING", "SYSTEM", now}});

    addRows(ctx, QStringLiteral("interface_workspace"),
            {"owner", "user_id", "line_no", "kind", "line_text", "file_name", "staged_at"},
            {{"ACME", "SYSTEM", 1, "UPLOAD PICKLIST", "SO00000951,SHOP02,FAN-16,6", "ACMEPICK1.CSV", now},
             {"ACME", "SYSTEM", 2, "UPLOAD PICKLIST", "SO00000951,SHOP02,CABLE-HDMI,6", "ACMEPICK1.CSV", now}});

    addRows(ctx, QStringLiteral("tms_transport_order"),
            {"client", "order_no", "order_type", "order_date", "order_status", "src_code", "src_name", "src_address1",
             "src_town", "src_state", "src_country", "src_postcode", "dest_code", "dest_name", "dest_address1",
             "dest_town", "dest_country", "dest_contact", "client_ref", "ship_mode", "vehicle_no", "driver",
             "carrier", "currency", "etd_date", "eta_date", "etd_time", "eta_time", "ship_instruction",
             "delivery_type", "delivery_priority", "created_by", "created_at", "changed_by", "changed_at"},
            {{"ACME", "TO00000413", "DELIVERY", today.addDays(-1), "IN PROGRESS", "WH01", "Main Warehouse",
              "1 Harbour Road", "Port Klang", "Selangor", "MY", "42000", "SHOP02", "Acme Outlet Penang",
              "Gurney Plaza", "Penang", "MY", "Lim", "PEN-0310", "ROAD", QVariant(), QVariant(), "HAULCO", "MYR",
              today, today, "07:00", "15:00", "Deliver to the mall's loading bay.", "STANDARD", "NORMAL", "SYSTEM",
              now.addDays(-1), "SYSTEM", now.addSecs(-5 * 3600)}});
    addRows(ctx, QStringLiteral("tms_transport_detail"),
            {"client", "order_no", "line_no", "billing_group", "bill_code", "bill_description", "uom", "qty",
             "unit_price", "gst_rate", "line_status"},
            {{"ACME", "TO00000413", 1, "TRANSPORT", "TRN001", "Line-haul trip to Penang", "TRIP", 1, 780, 6,
              "WAITING"}});
}

// The demo as a consistent warehouse, set right after every area's rows: each document
// holds the stock its status implies, and the ledger accounts for all of it.
// - a picked order's picks stand PICKED for it in its warehouse's despatch bay (on the
//   line's pallet, else on one of the line's own), less what its despatched delivery
//   orders took;
// - an open put-away's goods wait RECEIVING where it takes them from;
// - a despatched, delivered or closed order's lines are no longer picked;
// - the stock the areas' rows put in place is the opening balance of each item and
//   warehouse, dated before every other movement.
void demoLedger(Context& ctx, const InstallationOptions&)
{
    using namespace stocklines;
    const QDateTime now = ctx.now();
    const platform::ResultTable picks = ctx.query(
        "SELECT l.client, l.sales_order, l.line_no, l.item_no, l.qty_picked"
        " - COALESCE((SELECT SUM(dl.qty) FROM delivery_order_line dl JOIN delivery_order d ON d.client = dl.client"
        "   AND d.delivery_order = dl.delivery_order WHERE d.client = l.client AND d.sales_order = l.sales_order"
        "   AND dl.line_no = l.line_no AND d.status IN ('DESPATCHED', 'DELIVERED', 'IN TRANSIT')), 0),"
        " l.pallet, l.grade, l.lot_no, o.warehouse, o.despatch, p.base_uom,"
        " COALESCE((SELECT SUM(s.qty) FROM stock s WHERE s.client = l.client AND s.sales_order = l.sales_order"
        "   AND s.item = l.item_no AND s.stock_status = 'PICKED'), 0)"
        " FROM sales_order_line l JOIN sales_order o ON o.client = l.client AND o.sales_order = l.sales_order"
        " JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE o.status IN ('PICKING', 'PICKED') AND l.qty_picked > 0 ORDER BY l.client, l.sales_order, l.line_no");
    for (const QVariantList& r : picks.rows) {
        const double missing = r.value(4).toDouble() - r.value(11).toDouble();
        if (missing <= 1e-9)
            continue;
        const QString warehouse = r.value(8).toString();
        StockLine line;
        line.client = r.value(0).toString();
        line.item = r.value(3).toString();
        line.warehouse = warehouse;
        line.location = despatchBay(ctx, warehouse, r.value(9).toString());
        line.pallet = r.value(5).toString();
        if (line.pallet.isEmpty())
            line.pallet = storedPallet(QStringLiteral("P%1%2")
                                           .arg(r.value(1).toString().right(8))
                                           .arg(r.value(2).toInt(), 2, 10, QLatin1Char('0')));
        line.values = {{QStringLiteral("grade"), r.value(6)},
                       {QStringLiteral("lot_no"), r.value(7)},
                       {QStringLiteral("uom"), r.value(10)},
                       {QStringLiteral("stock_status"), QStringLiteral("PICKED")},
                       {QStringLiteral("sales_order"), r.value(1)},
                       {QStringLiteral("received_at"), now.addDays(-7)}};
        depositLine(ctx, line, missing, QStringLiteral("SYSTEM"));
    }
    // An open put-away's goods wait where it takes them from, naming its receipt when that
    // is checked in.
    const platform::ResultTable putaways = ctx.query(
        "SELECT t.client, t.item_no, t.warehouse_from, t.location_from, t.pallet_from,"
        " CASE WHEN COALESCE(t.loose_uom, '') = '' THEN t.whole_uom ELSE t.loose_uom END, t.loose_qty,"
        " t.grade, t.lot_no, t.expiry_date, CASE WHEN r.status IN ('WAITING', 'CLOSED') THEN r.receipt_no END,"
        " CASE WHEN r.status IN ('WAITING', 'CLOSED') THEN r.reference_no END, t.whole_uom, t.whole_qty"
        " FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no"
        " LEFT JOIN receipt_header r ON r.client = w.client AND r.receipt_no = w.receipt_no"
        " WHERE w.task_type = 'S' AND t.status = 'OPEN' ORDER BY t.wo_no, t.task_no");
    for (const QVariantList& r : putaways.rows) {
        StockLine goods;
        goods.client = r.value(0).toString();
        goods.item = r.value(1).toString();
        goods.warehouse = r.value(2).toString();
        goods.location = r.value(3).toString();
        goods.pallet = r.value(4).toString();
        const QString uom = r.value(5).toString();
        const double factor = baseFactor(ctx, goods.client, goods.item, uom);
        double held = 0;
        for (const QVariantList& l : ctx.query("SELECT qty, uom FROM stock WHERE client = ?1 AND item = ?2"
                                               " AND warehouse = ?3 AND location = ?4 AND COALESCE(pallet, '') = ?5"
                                               " AND stock_status IN ('RECEIVING', 'AVAILABLE')",
                                               {goods.client, goods.item, goods.warehouse, goods.location, goods.pallet})
                                         .rows)
            held += l.value(0).toDouble() * baseFactor(ctx, goods.client, goods.item, l.value(1).toString());
        const double missing = r.value(6).toDouble() * factor
                               + r.value(13).toDouble() * baseFactor(ctx, goods.client, goods.item, r.value(12).toString())
                               - held;
        if (missing <= 1e-9)
            continue;
        goods.values = {{QStringLiteral("uom"), uom},
                        {QStringLiteral("grade"), r.value(7)},
                        {QStringLiteral("lot_no"), r.value(8)},
                        {QStringLiteral("expiry_date"), r.value(9)},
                        {QStringLiteral("receipt_no"), r.value(10)},
                        {QStringLiteral("ref_no"), r.value(11)},
                        {QStringLiteral("stock_status"), QStringLiteral("RECEIVING")},
                        {QStringLiteral("received_at"), now}};
        depositLine(ctx, goods, missing / factor, QStringLiteral("SYSTEM"));
    }
    ctx.exec("UPDATE sales_order_line SET line_status = 'DESPATCHED' WHERE line_status IN ('PICKING', 'PICKED')"
             " AND EXISTS (SELECT 1 FROM sales_order o WHERE o.client = sales_order_line.client"
             " AND o.sales_order = sales_order_line.sales_order AND o.status IN ('DESPATCHED', 'DELIVERED', 'CLOSED'))");

    const Movement opening{QStringLiteral("OPENING BALANCE"), QStringLiteral("DEMO"), QStringLiteral("OPENING BALANCE"),
                           QStringLiteral("SYSTEM"), QString(), QStringLiteral("Stock before the ledger")};
    if (openingBalance(ctx, QString(), opening, false) > 0) {
        const QVariant first = ctx.query("SELECT MIN(moved_at) AS first FROM stock_movement", {},
                                         {{QStringLiteral("first"), ValueKind::DateTime}})
                                   .rows.value(0)
                                   .value(0);
        const QDateTime before = first.toDateTime().isValid() ? first.toDateTime().addDays(-1) : now.addDays(-1);
        ctx.exec("UPDATE stock_movement SET moved_at = ?1 WHERE movement_type = 'OPENING BALANCE' AND mode = 'DEMO'",
                 {std::min(before, now.addDays(-1))});
    }
}

} // namespace

void registerDemoRoads()
{
    registerInitStep(QStringLiteral("working warehouse for every client"), demoRoads);
    // Last of all: the ledger accounts for what every area's rows left in stock.
    registerInitStep(QStringLiteral("the stock ledger"), demoLedger);
}

} // namespace server::procedures
