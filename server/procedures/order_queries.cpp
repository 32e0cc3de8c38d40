// Procedures of the order query screen: one list, one header and one detail read for
// every document kind, chosen by the list key (the query mode followed by "O", "H" or
// "D"); with the query modes of the menu Tags (parameter group "OPTION_TYPE") and the
// layouts of every list key.
//
// What the order query decides here:
// - every list reads the documents of one client (the works-order list: of one
//   warehouse), filtered by the order pattern (a prefix; "%" anywhere is taken as typed),
//   the status ("ALL" or none: every status), the period (the day after "Date To" is
//   excluded, so the last day counts whole) and the document reference (a prefix);
// - the first column of a list is the document's key and the second the key the header
//   and detail reads take as their fourth argument: the customer of a sales order, the
//   supplier of a receipt or purchase order, the movement of a works order;
// - documents that are groups of other rows (invoices of delivery orders, material
//   documents of their lines) are "CLOSED" once every row is closed, else "WAITING";
// - a list key of no known mode answers no rows, never an error: the screen shows its
//   title row only.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

using platform::ResultTable;

// One document kind: its list, header and detail reads, and their date columns.
struct OrderKind {
    // The mode links three places: this table, the OPTION_TYPE values written in demoOrderQueries,
    // and the layout keys there, which are the mode plus "O", "H" or "D". A new kind needs an
    // entry in each. It must be written in capitals, since kindOf compares it with an upper-cased
    // key, and must occur once, since the first match wins.
    const char* mode;
    // Binds ?1 client (or warehouse), ?2 order pattern, ?3 status, ?4 from, ?5 to
    // (exclusive), ?6 reference pattern.
    const char* list;
    // Binds ?1 client, ?2 the selected document, ?3 the second key.
    const char* header;
    // Null where the kind has no detail read here, as for "SO"; answerDocument then answers an
    // empty table instead of running anything.
    const char* detail;
};

// The filters every list shares, on the list's own (derived) columns.
#define FILTERS(key, status, day, ref)                                                                  \
    " AND (?2 IS NULL OR " key " LIKE ?2) AND (?3 IS NULL OR " status " = ?3)"                            \
    " AND (?4 IS NULL OR " day " >= ?4) AND (?5 IS NULL OR " day " < ?5) AND (?6 IS NULL OR " ref " LIKE ?6)"

// FILTERS starts with AND, so each list using it needs a WHERE before it. The grouped lists of
// "IN", "MNGSAPMD" and "IFMANUAL" wrap their SELECT and write WHERE 1 = 1, because an aggregate
// such as MAX(delivery_date) can't be tested in the WHERE of the SELECT that computes it. "ITEM"
// filters before it groups, so its sums count only the stock rows that pass the period and the
// lot. A list has to use ?1 to ?6, as frmQuery2_orders_get binds six values whatever the kind.
const OrderKind kKinds[] = {
    {"SO",
     "SELECT s.sales_order AS \"Sales Order\", s.customer AS Customer, s.status AS Status,"
     " s.order_date AS \"Order Date\", s.delivery_date AS \"Delivery Date\", s.customer_name AS Name,"
     " s.doc_ref AS \"Doc Ref\", s.customer_ref AS \"Customer Ref\", s.order_type AS \"Order Type\""
     " FROM sales_order s WHERE s.client = ?1"
     FILTERS("s.sales_order", "s.status", "s.delivery_date", "s.doc_ref")
     " ORDER BY s.sales_order",
     "SELECT s.sales_order AS \"Sales Order\", s.status AS Status, s.customer AS Customer, s.customer_name AS Name,"
     " s.order_type AS \"Order Type\", s.order_date AS \"Order Date\", s.delivery_date AS \"Delivery Date\","
     " s.doc_ref AS \"Doc Ref\", s.customer_ref AS \"Customer Ref\", s.warehouse AS Warehouse, s.dlvr_to AS \"Deliver To\","
     " s.dlvr_town AS Town, s.carrier AS Carrier, s.remarks AS Remarks"
     " FROM sales_order s WHERE s.client = ?1 AND s.sales_order = ?2",
     nullptr},
    {"RC",
     "SELECT r.receipt_no AS \"Receipt No\", r.supplier AS Supplier, r.status AS Status,"
     " r.receipt_date AS \"Receipt Date\", r.reference_no AS Reference, r.client_po_no AS \"PO No\","
     " r.receipt_type AS \"Receipt Type\", r.warehouse AS Warehouse"
     " FROM receipt_header r WHERE r.client = ?1"
     FILTERS("r.receipt_no", "r.status", "r.receipt_date", "r.reference_no")
     " ORDER BY r.receipt_no",
     "SELECT r.receipt_no AS \"Receipt No\", r.status AS Status, r.supplier AS Supplier, r.receipt_type AS \"Receipt Type\","
     " r.receipt_date AS \"Receipt Date\", r.reference_no AS Reference, r.client_po_no AS \"PO No\","
     " r.warehouse AS Warehouse, r.container AS Container, r.vehicle AS Vehicle, r.remarks AS Remarks"
     " FROM receipt_header r WHERE r.client = ?1 AND r.receipt_no = ?2",
     "SELECT l.line_no AS Line, l.item_no AS Item, p.description AS Description, l.status AS Status,"
     " l.pallet_no AS Pallet, l.location AS Location, l.input_uom AS UOM, l.input_qty AS Qty, l.base_qty AS \"Base Qty\","
     " l.grade AS Grade, l.lot_no AS \"Lot No\", l.expiry_date AS Expiry FROM receipt_detail l"
     " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
     " WHERE l.client = ?1 AND l.receipt_no = ?2 ORDER BY l.line_no"},
    {"DO",
     "SELECT d.delivery_order AS \"Delivery Order\", d.customer AS Customer, d.status AS Status,"
     " d.delivery_date AS \"Delivery Date\", d.sales_order AS \"Sales Order\", d.load_ref AS \"Load\","
     " d.invoice_no AS Invoice, d.warehouse AS Warehouse"
     " FROM delivery_order d WHERE d.client = ?1"
     FILTERS("d.delivery_order", "d.status", "d.delivery_date", "d.sales_order")
     " ORDER BY d.delivery_order",
     "SELECT d.delivery_order AS \"Delivery Order\", d.status AS Status, d.customer AS Customer,"
     " s.customer_name AS Name, d.sales_order AS \"Sales Order\", d.delivery_date AS \"Delivery Date\","
     " d.load_ref AS \"Load\", d.invoice_no AS Invoice, d.print_count AS Printed, s.dlvr_to AS \"Deliver To\","
     " s.dlvr_town AS Town FROM delivery_order d"
     " LEFT JOIN sales_order s ON s.client = d.client AND s.sales_order = d.sales_order"
     " WHERE d.client = ?1 AND d.delivery_order = ?2",
     "SELECT l.line_no AS Line, l.item_no AS Item, p.description AS Description, l.qty AS Qty,"
     " p.base_uom AS UOM, l.unit_price AS \"Unit Price\" FROM delivery_order_line l"
     " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
     " WHERE l.client = ?1 AND l.delivery_order = ?2 ORDER BY l.line_no"},
    {"PO",
     "SELECT o.order_no AS \"Order No\", o.supplier AS Supplier, o.status AS Status, o.create_date AS \"Order Date\","
     " o.reference_no AS Reference, o.eta AS ETA, o.warehouse AS Warehouse"
     " FROM purchase_order o WHERE o.client = ?1"
     FILTERS("o.order_no", "o.status", "o.create_date", "o.reference_no")
     " ORDER BY o.order_no",
     "SELECT o.order_no AS \"Order No\", o.status AS Status, o.supplier AS Supplier, o.supplier_name AS Name,"
     " o.order_type AS \"Order Type\", o.create_date AS \"Order Date\", o.reference_no AS Reference,"
     " o.warehouse AS Warehouse, o.etd AS ETD, o.eta AS ETA, o.currency AS Currency, o.remarks AS Remarks"
     " FROM purchase_order o WHERE o.client = ?1 AND o.order_no = ?2",
     "SELECT l.line_no AS Line, l.item AS Item, p.description AS Description, l.status AS Status, l.uom AS UOM,"
     " l.qty AS Qty, l.qty_received AS Received, l.req_delivery AS Required, l.grade AS Grade, l.lot_no AS \"Lot No\""
     " FROM purchase_order_line l LEFT JOIN product p ON p.client = l.client AND p.item = l.item"
     " WHERE l.client = ?1 AND l.order_no = ?2 ORDER BY l.line_no"},
    // Purchase orders with their receipts, by product: the order pattern is the product.
    {"PO_RC",
     "SELECT o.order_no AS \"Order No\", o.supplier AS Supplier, o.status AS Status, o.create_date AS \"Order Date\","
     " o.reference_no AS Reference, o.warehouse AS Warehouse FROM purchase_order o WHERE o.client = ?1"
     " AND EXISTS (SELECT 1 FROM purchase_order_line l WHERE l.client = o.client AND l.order_no = o.order_no"
     " AND l.item LIKE ?2) AND (?3 IS NULL OR o.status = ?3) AND (?4 IS NULL OR o.create_date >= ?4)"
     " AND (?5 IS NULL OR o.create_date < ?5) AND (?6 IS NULL OR o.reference_no LIKE ?6)"
     " ORDER BY o.order_no",
     "SELECT l.line_no AS Line, l.item AS Item, p.description AS Description, l.status AS Status, l.uom AS UOM,"
     " l.qty AS Ordered, l.qty_received AS Received, l.req_delivery AS Required"
     " FROM purchase_order_line l LEFT JOIN product p ON p.client = l.client AND p.item = l.item"
     " WHERE l.client = ?1 AND l.order_no = ?2 AND l.item = ?3 ORDER BY l.line_no",
     "SELECT l.receipt_no AS \"Receipt No\", l.line_no AS Line, h.receipt_date AS \"Receipt Date\", l.status AS Status,"
     " l.pallet_no AS Pallet, l.location AS Location, l.input_uom AS UOM, l.input_qty AS Qty, l.grade AS Grade"
     " FROM receipt_detail l JOIN receipt_header h ON h.client = l.client AND h.receipt_no = l.receipt_no"
     " WHERE l.client = ?1 AND (l.client_po_no = ?2 OR h.client_po_no = ?2) AND l.item_no = ?3"
     " ORDER BY l.receipt_no, l.line_no"},
    // Invoices: the delivery orders invoiced under one number.
    {"IN",
     "SELECT x.* FROM (SELECT d.invoice_no AS invoice, MIN(d.customer) AS customer,"
     " CASE WHEN SUM(CASE WHEN d.status = 'CLOSED' THEN 0 ELSE 1 END) = 0 THEN 'CLOSED' ELSE 'WAITING' END AS status,"
     " MAX(d.delivery_date) AS invoice_date, COUNT(*) AS delivery_orders, MIN(d.sales_order) AS sales_order"
     " FROM delivery_order d WHERE d.client = ?1 AND d.invoice_no IS NOT NULL GROUP BY d.invoice_no) x WHERE 1 = 1"
     FILTERS("x.invoice", "x.status", "x.invoice_date", "x.sales_order")
     " ORDER BY x.invoice",
     "SELECT d.invoice_no AS Invoice, MIN(d.customer) AS Customer, MIN(s.customer_name) AS Name,"
     " COUNT(*) AS \"Delivery Orders\", MAX(d.delivery_date) AS \"Invoice Date\""
     " FROM delivery_order d LEFT JOIN sales_order s ON s.client = d.client AND s.sales_order = d.sales_order"
     " WHERE d.client = ?1 AND d.invoice_no = ?2 GROUP BY d.invoice_no",
     "SELECT d.delivery_order AS \"Delivery Order\", d.sales_order AS \"Sales Order\", d.status AS Status,"
     " d.delivery_date AS \"Delivery Date\", d.customer AS Customer, d.load_ref AS \"Load\""
     " FROM delivery_order d WHERE d.client = ?1 AND d.invoice_no = ?2 ORDER BY d.delivery_order"},
    // Stock by product and grade: the order pattern is the product, the status the grade.
    {"ITEM",
     "SELECT s.item AS \"Product ID\", MAX(p.description) AS Description, s.grade AS Grade, SUM(s.qty) AS Qty,"
     " SUM(s.qty_reserved) AS Reserved, MAX(p.base_uom) AS UOM FROM stock s"
     " LEFT JOIN product p ON p.client = s.client AND p.item = s.item WHERE s.client = ?1"
     FILTERS("s.item", "s.grade", "s.received_at", "s.lot_no")
     " GROUP BY s.item, s.grade ORDER BY s.item",
     "SELECT s.warehouse AS Warehouse, s.item AS \"Product ID\", MAX(p.description) AS Description, s.grade AS Grade,"
     " SUM(s.qty) AS Qty, SUM(s.qty_reserved) AS Reserved, COUNT(DISTINCT s.pallet) AS Pallets FROM stock s"
     " LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
     " WHERE s.client = ?1 AND s.item = ?2 AND (?3 IS NULL OR s.grade = ?3) GROUP BY s.warehouse, s.item, s.grade"
     " ORDER BY s.warehouse",
     "SELECT s.pallet AS Pallet, s.warehouse AS Warehouse, s.location AS Location, s.qty AS Qty, s.uom AS UOM,"
     " s.grade AS Grade, s.lot_no AS \"Lot No\", s.expiry_date AS Expiry, s.stock_status AS Status,"
     " s.received_at AS Received FROM stock s WHERE s.client = ?1 AND s.item = ?2 AND (?3 IS NULL OR s.grade = ?3)"
     " ORDER BY s.warehouse, s.location, s.pallet"},
    // Works orders of a warehouse: the client box holds the warehouse.
    {"WO",
     "SELECT w.wo_no AS \"Works Order\", w.task_type AS Movement, w.status AS Status, w.client AS Client,"
     " w.item_no AS Item, w.qty AS Qty, w.from_location AS \"From\", w.to_location AS \"To\","
     " w.created_at AS Created, w.operator AS Operator FROM wo_stock_movement w WHERE w.warehouse = ?1"
     FILTERS("w.wo_no", "w.status", "w.created_at", "w.order_no")
     " ORDER BY w.wo_no",
     "SELECT w.wo_no AS \"Works Order\", w.status AS Status, w.task_type AS Movement, w.task_desc AS Description,"
     " w.client AS Client, w.item_no AS Item, w.qty AS Qty, w.from_location AS \"From\", w.to_location AS \"To\","
     " w.order_no AS \"Order No\", w.receipt_no AS \"Receipt No\", w.operator AS Operator, w.created_at AS Created"
     " FROM wo_stock_movement w WHERE w.warehouse = ?1 AND w.wo_no = ?2",
     "SELECT t.task_no AS Task, t.activity AS Activity, t.item_no AS Item, t.status AS Status,"
     " t.whole_qty AS Qty, t.whole_uom AS UOM, t.pallet_from AS Pallet, t.location_from AS \"From\","
     " t.location_to AS \"To\", t.qty_confirmed AS Confirmed FROM wo_task t"
     " JOIN wo_stock_movement w ON w.wo_no = t.wo_no WHERE w.warehouse = ?1 AND t.wo_no = ?2 ORDER BY t.task_no"},
    // Material documents of the ERP: one per document, its lines below. The detail's
    // columns 0, 1, 2, 9, 10, 11 and 13 are what the relabel screen is given.
    {"MNGSAPMD",
     "SELECT x.* FROM (SELECT m.mat_doc AS mat_doc, MIN(m.sap_move_code) AS move_code,"
     " CASE WHEN SUM(CASE WHEN m.status = 'WAITING' THEN 1 ELSE 0 END) > 0 THEN 'WAITING' ELSE 'CLOSED' END AS status,"
     " COUNT(*) AS lines, MAX(m.changed_at) AS changed_at FROM sap_matdoc_line m WHERE m.client = ?1"
     " GROUP BY m.mat_doc) x WHERE 1 = 1"
     FILTERS("x.mat_doc", "x.status", "x.changed_at", "x.move_code")
     " ORDER BY x.mat_doc",
     "SELECT m.mat_doc AS \"Material Doc\", COUNT(*) AS Lines, SUM(CASE WHEN m.status = 'WAITING' THEN 1 ELSE 0 END)"
     " AS Waiting, SUM(m.reqd_qty) AS Required, SUM(m.relabelled) AS Relabelled FROM sap_matdoc_line m"
     " WHERE m.client = ?1 AND m.mat_doc = ?2 GROUP BY m.mat_doc",
     "SELECT m.line_no AS Line, m.status AS Status, m.item_no AS Item, p.description AS Description,"
     " m.from_grade AS \"From Grade\", m.to_grade AS \"To Grade\", m.relabelled AS Relabelled,"
     " m.changed_by AS \"Changed By\", m.changed_at AS \"Changed At\", m.reqd_qty AS Required,"
     " m.sap_move_code AS \"Move Code\", m.from_grade AS \"Move Value\", p.base_uom AS UOM, m.line_id AS \"Line ID\""
     " FROM sap_matdoc_line m LEFT JOIN product p ON p.client = m.client AND p.item = m.item_no"
     " WHERE m.client = ?1 AND m.mat_doc = ?2 ORDER BY m.line_no"},
    {"KIT",
     "SELECT k.order_no AS \"Kit Order\", k.setcode AS \"Set Code\", k.status AS Status, k.order_date AS \"Order Date\","
     " k.set_qty AS \"Set Qty\", k.qty_completed AS Completed, k.order_kind AS Kind, k.warehouse AS Warehouse"
     " FROM kit_order k WHERE k.client = ?1"
     FILTERS("k.order_no", "k.status", "k.order_date", "k.setcode")
     " ORDER BY k.order_no",
     "SELECT k.order_no AS \"Kit Order\", k.status AS Status, k.setcode AS \"Set Code\", p.description AS Description,"
     " k.set_qty AS \"Set Qty\", k.qty_completed AS Completed, k.order_date AS \"Order Date\", k.req_date AS Required,"
     " k.warehouse AS Warehouse, k.wo_no AS \"Works Order\", k.remark AS Remark FROM kit_order k"
     " LEFT JOIN product p ON p.client = k.client AND p.item = k.setcode WHERE k.client = ?1 AND k.order_no = ?2",
     "SELECT l.line_no AS Line, l.item_no AS Item, p.description AS Description, l.uom AS UOM,"
     " l.qty_per_set AS \"Per Set\", l.qty AS Qty, l.location AS Location, l.pallet AS Pallet FROM kit_order_line l"
     " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
     " WHERE l.client = ?1 AND l.order_no = ?2 ORDER BY l.line_no"},
    {"SHIP",
     "SELECT h.shipment_no AS \"Shipment No\", h.direction AS Direction, h.status AS Status, h.eta AS ETA,"
     " h.ship_mode AS \"Ship Mode\", h.vessel AS Vessel, h.booking_ref AS \"Booking Ref\", h.warehouse AS Warehouse"
     " FROM shipment h WHERE h.client = ?1"
     FILTERS("h.shipment_no", "h.status", "h.eta", "h.booking_ref")
     " ORDER BY h.shipment_no",
     "SELECT h.shipment_no AS \"Shipment No\", h.status AS Status, h.direction AS Direction,"
     " h.shipment_type AS Type, h.ship_mode AS \"Ship Mode\", h.vessel AS Vessel, h.voyage_no AS Voyage,"
     " h.etd AS ETD, h.eta AS ETA, h.origin AS Origin, h.destination AS Destination, h.remarks AS Remarks"
     " FROM shipment h WHERE h.client = ?1 AND h.shipment_no = ?2",
     "SELECT c.container_no AS Container, c.container_type AS Type, c.seal_no AS Seal, c.warehouse AS Warehouse"
     " FROM shipment_container c JOIN shipment h ON h.shipment_no = c.shipment_no"
     " WHERE h.client = ?1 AND c.shipment_no = ?2 ORDER BY c.container_no"},
    {"STKCNT",
     "SELECT c.stocktake_ref AS \"Count Ref\", c.count_type AS \"Count Type\", c.status AS Status,"
     " c.count_date AS \"Count Date\", c.warehouse AS Warehouse, c.description AS Description"
     " FROM stock_count c WHERE c.client = ?1"
     FILTERS("c.stocktake_ref", "c.status", "c.count_date", "c.description")
     " ORDER BY c.stocktake_ref",
     "SELECT c.stocktake_ref AS \"Count Ref\", c.status AS Status, c.count_type AS \"Count Type\","
     " c.count_date AS \"Count Date\", c.warehouse AS Warehouse, c.zone_code AS Zone, c.item_no AS Item,"
     " c.blind_flag AS Blind, c.maker AS Maker, c.closed_by AS \"Closed By\", c.closed_at AS \"Closed At\""
     " FROM stock_count c WHERE c.client = ?1 AND c.stocktake_ref = ?2",
     "SELECT l.rec_num AS \"Rec No\", l.location AS Location, l.pallet AS Pallet, l.item_no AS Item, l.grade AS Grade,"
     " l.system_qty AS \"System Qty\", l.count_qty AS \"Count Qty\", l.posted_qty AS Posted, l.count_no AS \"Count #\""
     " FROM stock_count_line l WHERE l.client = ?1 AND l.stocktake_ref = ?2 ORDER BY l.rec_num"},
    // The manual interface workspace: the staged files of an owner (the client), one row
    // per file, kind and user; the lines wait for the upload run, which empties them.
    {"IFMANUAL",
     "SELECT w.file_name, w.kind, w.status, w.staged_on, w.user_id, w.lines FROM (SELECT COALESCE(i.file_name, '')"
     " AS file_name, i.kind, 'WAITING' AS status, MIN(i.staged_at) AS staged_on, i.user_id, COUNT(*) AS lines"
     " FROM interface_workspace i WHERE i.owner = ?1 GROUP BY COALESCE(i.file_name, ''), i.kind, i.user_id) w"
     " WHERE 1 = 1" FILTERS("w.file_name", "w.status", "w.staged_on", "w.kind")
     " ORDER BY w.file_name, w.kind, w.user_id",
     "SELECT COALESCE(i.file_name, '') AS \"File Name\", i.kind AS Kind, i.user_id AS \"User\", COUNT(*) AS Lines,"
     " MIN(i.staged_at) AS \"First Staged\", MAX(i.staged_at) AS \"Last Staged\" FROM interface_workspace i"
     " WHERE i.owner = ?1 AND COALESCE(i.file_name, '') = ?2 AND (?3 IS NULL OR i.kind = ?3)"
     " GROUP BY COALESCE(i.file_name, ''), i.kind, i.user_id ORDER BY i.kind, i.user_id",
     "SELECT i.line_no AS Line, i.kind AS Kind, i.line_text AS \"Line Text\", i.user_id AS \"User\","
     " i.staged_at AS \"Staged At\" FROM interface_workspace i"
     " WHERE i.owner = ?1 AND COALESCE(i.file_name, '') = ?2 AND (?3 IS NULL OR i.kind = ?3)"
     " ORDER BY i.user_id, i.line_no"},
};

#undef FILTERS

// The kind of a list key (the mode followed by one letter), and that letter.
const OrderKind* kindOf(const QString& listKey, QChar* letter)
{
    // Case and outer spaces in the key don't matter: " soo " becomes "SOO", which gives the mode
    // "SO" and the letter "O".
    const QString k = listKey.trimmed().toUpper();
    // A key needs at least one character of mode and one letter. The test has to come before
    // back(), which must not be called on an empty string. On this return the caller's letter is
    // left as it was.
    if (k.size() < 2)
        return nullptr;
    *letter = k.back();
    // Only the last character is cut, so a mode may itself end in one of the three letters or hold
    // an underscore: "PO_RCD" gives "PO_RC" and "D". A bare "PO" gives "P", which no entry has,
    // and so finds nothing.
    const QString mode = k.chopped(1);
    // The whole mode has to match, so "PO_RC" can't land on the "PO" entry whichever comes first.
    // The pointer returned leads into the constant table: it stays valid while the program runs,
    // and the caller doesn't own it.
    for (const OrderKind& kind : kKinds)
        if (mode == QLatin1String(kind.mode))
            return &kind;
    // The letter is already set at this point although no kind was found, so callers have to test
    // the pointer, not the letter.
    return nullptr;
}

// One map serves the list, header and detail reads, keyed by the column aliases of their SQL. A
// date column under a new alias needs its own entry, spelled as in the SELECT. The material
// document report passes a small map of its own instead.
const ColumnKinds& dateColumns()
{
    // The names are those the SQL gives, before retitle changes them. That is why "invoice_date"
    // (the invoice list) stands beside "Invoice Date" (the invoice header), and "changed_at"
    // beside "Changed At". As a static local the map is built on the first call, and later calls
    // return the same object.
    static const ColumnKinds kinds = {
        {QStringLiteral("Order Date"), ValueKind::Date},   {QStringLiteral("Delivery Date"), ValueKind::Date},
        {QStringLiteral("Receipt Date"), ValueKind::Date}, {QStringLiteral("Invoice Date"), ValueKind::Date},
        {QStringLiteral("invoice_date"), ValueKind::Date}, {QStringLiteral("Required"), ValueKind::Date},
        {QStringLiteral("Expiry"), ValueKind::Date},       {QStringLiteral("ETA"), ValueKind::Date},
        {QStringLiteral("ETD"), ValueKind::Date},          {QStringLiteral("Count Date"), ValueKind::Date},
        {QStringLiteral("Created"), ValueKind::DateTime},  {QStringLiteral("Received"), ValueKind::DateTime},
        {QStringLiteral("changed_at"), ValueKind::DateTime}, {QStringLiteral("Changed At"), ValueKind::DateTime},
        {QStringLiteral("Closed At"), ValueKind::DateTime}, {QStringLiteral("staged_on"), ValueKind::DateTime},
        {QStringLiteral("First Staged"), ValueKind::DateTime}, {QStringLiteral("Last Staged"), ValueKind::DateTime},
        {QStringLiteral("Staged At"), ValueKind::DateTime}};
    return kinds;
}

// Titles of the derived lists' columns, as the screen's layouts show them.
void retitle(ResultTable& table)
{
    // The lists built on a derived table keep plain names such as mat_doc, because their outer
    // filters and ORDER BY refer to them; the titles are put on afterwards. A new column in such a
    // list needs an entry here to show the title its layout uses. The lookup is case-sensitive.
    static const QHash<QString, QString> titles = {
        {"invoice", "Invoice"},      {"customer", "Customer"},         {"status", "Status"},
        {"invoice_date", "Invoice Date"}, {"delivery_orders", "Delivery Orders"}, {"sales_order", "Sales Order"},
        {"mat_doc", "Material Doc"}, {"move_code", "Move Code"},       {"lines", "Lines"},
        {"changed_at", "Changed At"}, {"file_name", "File Name"},  {"kind", "Kind"},
        {"staged_on", "Staged"},     {"user_id", "User"}};
    // The second argument of value() is the fallback, so a column without an entry keeps its name:
    // "mat_doc" becomes "Material Doc", while "Sales Order" stays. This lets the caller run it on
    // every list without asking whether the list is a derived one.
    for (QString& column : table.columns)
        column = titles.value(column, column);
}

// frmQuery2_orders_get (list key, client, order pattern, status, date from DATE, date to
// DATE, document reference): the documents of the mode's kind.
void frmQuery2_orders_get(Context& ctx, const Args& args)
{
    // kindOf fills the letter, but the procedure called decides which read runs: "SOD" sent here
    // still answers the list of sales orders.
    QChar letter;
    const OrderKind* kind = kindOf(key(args, 0), &letter);
    // A list is read for one client or warehouse, so a blank second argument is treated like an
    // unknown mode: an empty table, answered before the dates are read and without running any
    // SQL.
    if (!kind || key(args, 1).isEmpty()) {
        ctx.answer(ResultTable{});
        return;
    }
    // For "ITEM" this argument is compared with the grade, and there too "ALL" lifts the filter,
    // so that word can't serve as a status or a grade of its own.
    const QString status = key(args, 3);
    // A null date leaves its end of the period open: with only "Date From" given, everything from
    // that day on passes, and with neither given the date isn't tested at all.
    const QVariant from = dateOrNull(ctx, args, 4, QStringLiteral("Date From"));
    const QVariant to = dateOrNull(ctx, args, 5, QStringLiteral("Date To"));
    // The order of the values is the numbering of the placeholders: arguments 1 to 6 become ?1 to
    // ?6. The upper bound is moved on one day because the SQL tests it with "<": a "Date To" of
    // the 31st binds the 1st of the next month, so a row stamped 17:45 on the 31st still passes. A
    // missing date must stay null rather than go through addDays, since only a null value switches
    // its filter off. A status of "all" in any case also binds null.
    ResultTable rows = ctx.query(
        kind->list,
        {key(args, 1), prefixPattern(args, 2),
         status.isEmpty() || status.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0 ? QVariant() : QVariant(status),
         from, to.isNull() ? QVariant() : QVariant(to.toDate().addDays(1)), prefixPattern(args, 6)},
        dateColumns());
    // This has to follow the query, as the date kinds passed to it are keyed by the untouched
    // names.
    retitle(rows);
    ctx.answer(rows);
}

// The header ("H") or detail ("D") read of a document: (key, client, document, second key).
void answerDocument(Context& ctx, const Args& args, bool header)
{
    QChar letter;
    const OrderKind* kind = kindOf(key(args, 0), &letter);
    // An unknown mode and a kind without this read both end as null, so the single test below
    // covers them.
    const char* sql = kind ? (header ? kind->header : kind->detail) : nullptr;
    // Unlike the list, these reads compare the document for equality and take no pattern. The
    // argument has to be the full key from the list's first column, and without one there is
    // nothing to look up.
    if (!sql || key(args, 2).isEmpty()) {
        ctx.answer(ResultTable{});
        return;
    }
    // Only the kinds whose reads take the second key bind it.
    QVariantList binds{key(args, 1), key(args, 2)};
    // The SQL text itself decides how many values are bound, so that their number fits the
    // placeholders. A read that gains a ?3 needs no change here. At present these are the header
    // and detail reads of "PO_RC", "ITEM" and "IFMANUAL". For the last two a null third value
    // means every grade or every kind; "PO_RC" compares it directly, so null finds no rows.
    if (QByteArray(sql).contains("?3"))
        binds.append(keyOrNull(args, 3));
    // The screen only shows the lines: a pallet is shown as the user knows it.
    ResultTable rows = ctx.query(sql, binds, dateColumns());
    // Called for every header and detail, including those without a "Pallet" column, such as the
    // header of a purchase order. It comes after the query, so rows sorted by pallet in the SQL
    // are in the order of the stored value, not of the one shown. The column is found by its
    // alias, which the SELECTs therefore have to spell "Pallet".
    showPalletColumn(rows, QStringLiteral("Pallet"));
    ctx.answer(rows);
}

// The arguments are the list key, the client (for works orders the warehouse), the document and
// the second key. A "header" may have several rows: "ITEM" gives one for each warehouse and grade,
// "PO_RC" one for each order line of the product, and "IFMANUAL" one for each kind and user of the
// file.
void frmQuery2_order_header_get(Context& ctx, const Args& args)
{
    answerDocument(ctx, args, true);
}

// The sales orders' lines are gridbox_sales_details_get's; every other kind's are here.
void frmQuery2_order_detail_get(Context& ctx, const Args& args)
{
    answerDocument(ctx, args, false);
}

// rpt_sap_material_document (client, material document): the document's lines for its
// report.
void rpt_sap_material_document(Context& ctx, const Args& args)
{
    // The columns keep their raw names here, since retitle isn't run, and so the date map names
    // "changed_at" and not "Changed At". The left join keeps a line whose item has no product row;
    // its description is then null.
    ctx.answerQuery(
        "SELECT m.client, m.mat_doc, m.line_no, m.item_no, p.description, m.sap_move_code, m.from_grade, m.to_grade,"
        " m.reqd_qty, m.relabelled, m.status, m.changed_by, m.changed_at FROM sap_matdoc_line m"
        " LEFT JOIN product p ON p.client = m.client AND p.item = m.item_no"
        " WHERE m.client = ?1 AND m.mat_doc = ?2 ORDER BY m.line_no",
        {key(args, 0), key(args, 1)}, {{QStringLiteral("changed_at"), ValueKind::DateTime}});
}

// Besides the demo rows this writes what the screen itself works with: the report entry, the mode
// of each menu Tag and the layout of each list key. In the addRowsIfMissing calls the first list
// names the key columns, the second the columns filled, and each row gives its values in the order
// of that second list. A column added there needs a value at the same place in every row.
void demoOrderQueries(Context& ctx, const InstallationOptions&)
{
    // The purchase order's report in the query prints the order with its lines.
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"SYSRPT - PURCHASE ORDER RECEIPT", "SYSTEM REPORTS", "INBOUND", "PurchaseOrder.rpt",
                       "A purchase order and its lines, from the order query.", "SYSTEM", "SYSTEM", ctx.now()}});

    // Two delivery orders invoiced together, and a kit order with its lines, all done long
    // ago, so that the open work other screens list stays as it was.
    const QDate today = ctx.now().date();
    // Both orders carry invoice INV0000901, so the invoice list shows one row for them: two
    // delivery orders, "CLOSED" because neither is open, and dated today minus 39, the later of
    // the two delivery dates. A period ending at today minus 40 therefore doesn't find the
    // invoice, although one of its orders was delivered on that day. The days count back from the
    // day the rows are written.
    addRowsIfMissing(ctx, QStringLiteral("delivery_order"), {"client", "delivery_order"},
                     {"client", "delivery_order", "warehouse", "customer", "sales_order", "invoice_no", "status",
                      "delivery_date", "created_at", "maker"},
                     {{"DEMO", "DO00000901", "WH01", "CUST01", "SO00000098", "INV0000901", "CLOSED", today.addDays(-40),
                       ctx.now(), "SYSTEM"},
                      {"DEMO", "DO00000902", "WH01", "CUST01", "SO00000098", "INV0000901", "CLOSED", today.addDays(-39),
                       ctx.now(), "SYSTEM"}});
    addRowsIfMissing(ctx, QStringLiteral("delivery_order_line"), {"client", "delivery_order", "line_no"},
                     {"client", "delivery_order", "line_no", "item_no", "qty", "unit_price"},
                     {{"DEMO", "DO00000901", 1, "ITEM001", 24, 1.5}, {"DEMO", "DO00000902", 1, "ITEM002", 12, 2.0}});
    // The set quantity of 5 is the factor behind the quantities of the two lines below. No
    // completed quantity is given, so that column gets whatever the table sets by default.
    addRowsIfMissing(ctx, QStringLiteral("kit_order"), {"client", "order_no"},
                     {"client", "order_no", "order_kind", "order_date", "setcode", "set_qty", "status", "maker",
                      "warehouse", "uom", "grade"},
                     {{"DEMO", "KO00000901", "KITTING", today.addDays(-30), "ITEM001", 5, "CLOSED", "SYSTEM", "WH01", "EA", "A"}});
    // The quantity of a line is its quantity per set times the order's set quantity: 2 x 5 = 10
    // for ITEM002 and 1 x 5 = 5 for ITEM003. If one of the three figures changes, the others have
    // to follow. Location and pallet are left out of the column list.
    addRowsIfMissing(ctx, QStringLiteral("kit_order_line"), {"client", "order_no", "line_no"},
                     {"client", "order_no", "line_no", "item_no", "uom", "qty_per_set", "qty", "warehouse"},
                     {{"DEMO", "KO00000901", 1, "ITEM002", "EA", 2, 10, "WH01"},
                      {"DEMO", "KO00000901", 2, "ITEM003", "EA", 1, 5, "WH01"}});

    // The mode of every menu Tag of the order query.
    addParameters(ctx, QStringLiteral("OPTION_TYPE"),
                  {{"g_fQuerySO", "Sales Orders Query", "SO"},
                   {"g_fQueryRC", "Receipts Query", "RC"},
                   {"g_fQueryDO", "Delivery Orders Query", "DO"},
                   {"g_fQueryPO", "Purchase Orders Query", "PO"},
                   {"g_fQueryPORC", "Purchase Order Receipts Query", "PO_RC"},
                   {"g_fQueryWO", "Works Orders Query", "WO"},
                   {"g_fQueryInvoice", "Invoices Query", "IN"},
                   {"g_fQueryKit", "Kit Orders Query", "KIT"},
                   {"g_fQueryGrade", "Stock by Grade Query", "ITEM"},
                   {"g_fQueryShipment", "Shipments Query", "SHIP"},
                   {"g_fQueryStkCnt", "Stock Counts Query", "STKCNT"},
                   {"g_fManageSAPMD", "SAP Material Documents", "MNGSAPMD"},
                   {"g_fQueryIfManual", "Manual Interface Workspace", "IFMANUAL"}});

    // Two files staged in the manual interface workspace of the demo client, waiting for
    // their upload run.
    addRowsIfMissing(ctx, QStringLiteral("interface_workspace"), {"owner", "user_id", "line_no"},
                     {"owner", "user_id", "line_no", "kind", "line_text", "file_name", "staged_at"},
                     {{"DEMO", "SYSTEM", 1, "UPLOAD PICKLIST", "SO00000950,CUST01,ITEM001,12", "PICK0001.CSV", ctx.now()},
                      {"DEMO", "SYSTEM", 2, "UPLOAD PICKLIST", "SO00000950,CUST01,ITEM002,6", "PICK0001.CSV", ctx.now()},
                      {"DEMO", "SYSTEM", 3, "UPLOAD ASN", "RC00000950,SUP01,ITEM003,40", "ASN0001.CSV", ctx.now()}});

    // The layouts of every list key: the list ("O"), the header ("H"), the lines ("D").
    addGridLayout(ctx, QStringLiteral("SOO"), {{"Sales Order", 15, "L"}, {"Customer", 12, "L"}, {"Status", 12, "L"}, {"Order Date", 14, "C"},
                               {"Delivery Date", 17, "C"}, {"Name", 32, "L"}, {"Doc Ref", 12, "L"},
                               {"Customer Ref", 16, "L"}, {"Type", 8, "C"}});
    // Apart from "SOD", the entries of each layout stand in the order of the columns in the
    // matching SELECT, one for one. Some titles are shorter: "Type" stands where the SELECT says
    // "Order Type". A column added to or moved in a SELECT should be changed at the same place
    // here.
    addGridLayout(ctx, QStringLiteral("SOH"), {{"Sales Order", 15, "L"}, {"Status", 12, "L"}, {"Customer", 12, "L"}, {"Name", 32, "L"},
                               {"Type", 10, "C"}, {"Order Date", 14, "C"}, {"Delivery Date", 17, "C"},
                               {"Doc Ref", 12, "L"}, {"Customer Ref", 16, "L"}, {"Warehouse", 13, "L"},
                               {"Deliver To", 20, "L"}, {"Town", 12, "L"}, {"Carrier", 11, "L"}, {"Remarks", 24, "L"}});
    // The one layout without a SELECT in kKinds to compare it with: the sales order lines come
    // from gridbox_sales_details_get, so its columns have to be checked against that procedure.
    addGridLayout(ctx, QStringLiteral("SOD"), {{"Item", 14, "L"}, {"Line", 8, "R"}, {"Sales Order", 15, "L"}, {"Status", 12, "L"},
                               {"Description", 32, "L"}, {"UOM", 7, "C"}, {"Qty", 8, "R"}, {"Grade", 9, "C"},
                               {"Lot No", 10, "L"}, {"Location", 14, "L"}, {"Order Status", 16, "L"}});
    // The document reference filter of this list works on "Reference", not on "PO No", although
    // both are shown.
    addGridLayout(ctx, QStringLiteral("RCO"), {{"Receipt No", 14, "L"}, {"Supplier", 12, "L"}, {"Status", 14, "L"},
                               {"Receipt Date", 16, "C"}, {"Reference", 13, "L"}, {"PO No", 12, "L"},
                               {"Type", 8, "L"}, {"Warehouse", 13, "L"}});
    addGridLayout(ctx, QStringLiteral("RCH"), {{"Receipt No", 14, "L"}, {"Status", 12, "L"}, {"Supplier", 12, "L"}, {"Type", 8, "L"},
                               {"Receipt Date", 16, "C"}, {"Reference", 13, "L"}, {"PO No", 12, "L"},
                               {"Warehouse", 13, "L"}, {"Container", 13, "L"}, {"Vehicle", 11, "L"}, {"Remarks", 24, "L"}});
    // "Description" comes from a left join on client and item. A receipt line whose item has no
    // product row is still listed, with the description empty; the lines of delivery, purchase and
    // kit orders and of material documents behave the same way.
    addGridLayout(ctx, QStringLiteral("RCD"), {{"Line", 8, "R"}, {"Item", 14, "L"}, {"Description", 32, "L"}, {"Status", 12, "L"},
                               {"Pallet", 14, "L"}, {"Location", 14, "L"}, {"UOM", 7, "C"}, {"Qty", 8, "R"},
                               {"Base Qty", 12, "R"}, {"Grade", 9, "C"}, {"Lot No", 10, "L"}, {"Expiry", 13, "C"}});
    // The document reference filter works on the sales order here, so typing the start of a sales
    // order number finds its delivery orders.
    addGridLayout(ctx, QStringLiteral("DOO"), {{"Delivery Order", 18, "L"}, {"Customer", 12, "L"}, {"Status", 12, "L"},
                               {"Delivery Date", 17, "C"}, {"Sales Order", 15, "L"}, {"Load", 10, "L"},
                               {"Invoice", 14, "L"}, {"Warehouse", 13, "L"}});
    // "Name", "Deliver To" and "Town" are read from the sales order by a left join. They stay
    // empty for a delivery order whose sales order isn't found, while the header row itself still
    // appears.
    addGridLayout(ctx, QStringLiteral("DOH"), {{"Delivery Order", 18, "L"}, {"Status", 12, "L"}, {"Customer", 12, "L"}, {"Name", 32, "L"},
                               {"Sales Order", 15, "L"}, {"Delivery Date", 17, "C"}, {"Load", 10, "L"},
                               {"Invoice", 14, "L"}, {"Printed", 11, "R"}, {"Deliver To", 20, "L"}, {"Town", 12, "L"}});
    // "UOM" is the base unit of the product, not a column of the order line, so it is empty when
    // the product row isn't there.
    addGridLayout(ctx, QStringLiteral("DOD"), {{"Line", 8, "R"}, {"Item", 14, "L"}, {"Description", 32, "L"}, {"Qty", 8, "R"},
                               {"UOM", 7, "C"}, {"Unit Price", 14, "R"}});
    // The period is tested against "Order Date", which is the creation date of the order, and not
    // against the "ETA" shown further on.
    addGridLayout(ctx, QStringLiteral("POO"), {{"Order No", 14, "L"}, {"Supplier", 12, "L"}, {"Status", 12, "L"}, {"Order Date", 14, "C"},
                               {"Reference", 13, "L"}, {"ETA", 13, "C"}, {"Warehouse", 13, "L"}});
    addGridLayout(ctx, QStringLiteral("POH"), {{"Order No", 14, "L"}, {"Status", 12, "L"}, {"Supplier", 12, "L"}, {"Name", 32, "L"},
                               {"Type", 8, "C"}, {"Order Date", 14, "C"}, {"Reference", 13, "L"}, {"Warehouse", 13, "L"},
                               {"ETD", 13, "C"}, {"ETA", 13, "C"}, {"Currency", 12, "C"}, {"Remarks", 24, "L"}});
    addGridLayout(ctx, QStringLiteral("POD"), {{"Line", 8, "R"}, {"Item", 14, "L"}, {"Description", 32, "L"}, {"Status", 12, "L"},
                               {"UOM", 7, "C"}, {"Qty", 8, "R"}, {"Received", 22, "R"}, {"Required", 13, "C"},
                               {"Grade", 9, "C"}, {"Lot No", 10, "L"}});
    // The list tests for a matching line with EXISTS, so an order appears once however many of its
    // lines match the product pattern. Its product test has no "?2 IS NULL" branch, unlike
    // FILTERS: a null pattern matches no line and the list stays empty.
    addGridLayout(ctx, QStringLiteral("PO_RCO"), {{"Order No", 14, "L"}, {"Supplier", 12, "L"}, {"Status", 12, "L"},
                                  {"Order Date", 14, "C"}, {"Reference", 13, "L"}, {"Warehouse", 13, "L"}});
    addGridLayout(ctx, QStringLiteral("PO_RCH"), {{"Line", 8, "R"}, {"Item", 14, "L"}, {"Description", 32, "L"}, {"Status", 12, "L"},
                                  {"UOM", 7, "C"}, {"Ordered", 14, "R"}, {"Received", 22, "R"}, {"Required", 13, "C"}});
    // A receipt line counts for the order when either the line or its receipt header names the
    // purchase order. The two tests are joined by OR, so a line that passes both isn't listed
    // twice.
    addGridLayout(ctx, QStringLiteral("PO_RCD"), {{"Receipt No", 14, "L"}, {"Line", 8, "R"}, {"Receipt Date", 16, "C"},
                                  {"Status", 12, "L"}, {"Pallet", 14, "L"}, {"Location", 14, "L"}, {"UOM", 7, "C"},
                                  {"Qty", 8, "R"}, {"Grade", 9, "C"}});
    // The status is worked out by counting the delivery orders that aren't "CLOSED": of three
    // orders with one still open the count is 1 and the invoice is "WAITING". An order with a null
    // status counts as open too. "Customer" and "Sales Order" are the lowest values of the group,
    // and the reference filter sees only that one sales order, not the others on the invoice.
    addGridLayout(ctx, QStringLiteral("INO"), {{"Invoice", 14, "L"}, {"Customer", 12, "L"}, {"Status", 12, "L"},
                               {"Invoice Date", 16, "C"}, {"Delivery Orders", 19, "R"}, {"Sales Order", 15, "L"}});
    // The rows are grouped by invoice number alone, so customer and name have to go through MIN;
    // they are plain values again when the whole invoice is for one customer.
    addGridLayout(ctx, QStringLiteral("INH"), {{"Invoice", 14, "L"}, {"Customer", 12, "L"}, {"Name", 32, "L"},
                               {"Delivery Orders", 19, "R"}, {"Invoice Date", 16, "C"}});
    addGridLayout(ctx, QStringLiteral("IND"), {{"Delivery Order", 18, "L"}, {"Sales Order", 15, "L"}, {"Status", 12, "L"},
                               {"Delivery Date", 17, "C"}, {"Customer", 12, "L"}, {"Load", 10, "L"}});
    // One row for each product and grade. Description and unit pass through MAX only because the
    // grouping doesn't name them. The period is tested against the time the stock was received,
    // and the document reference against the lot number, neither of which is shown in this list.
    addGridLayout(ctx, QStringLiteral("ITEMO"), {{"Product ID", 14, "L"}, {"Description", 32, "L"}, {"Grade", 9, "C"}, {"Qty", 9, "R"},
                                 {"Reserved", 12, "R"}, {"UOM", 7, "C"}});
    // Quantities are summed by warehouse, product and grade. "Pallets" counts different pallets,
    // not stock rows: three rows lying on two pallets count as 2.
    addGridLayout(ctx, QStringLiteral("ITEMH"), {{"Warehouse", 13, "L"}, {"Product ID", 14, "L"}, {"Description", 32, "L"},
                                 {"Grade", 9, "C"}, {"Qty", 9, "R"}, {"Reserved", 12, "R"}, {"Pallets", 11, "R"}});
    // Here the stock rows are listed singly, without sums, so the quantities add up to the
    // header's for the same product and grade. They are sorted by warehouse, location and pallet.
    addGridLayout(ctx, QStringLiteral("ITEMD"), {{"Pallet", 14, "L"}, {"Warehouse", 13, "L"}, {"Location", 14, "L"}, {"Qty", 9, "R"},
                                 {"UOM", 7, "C"}, {"Grade", 9, "C"}, {"Lot No", 10, "L"}, {"Expiry", 13, "C"},
                                 {"Status", 12, "L"}, {"Received", 22, "C"}});
    // Rows of several clients can stand in one list because it is read by warehouse; hence the
    // "Client" column, which the lists read by client don't have.
    addGridLayout(ctx, QStringLiteral("WOO"), {{"Works Order", 15, "L"}, {"Movement", 12, "C"}, {"Status", 14, "L"}, {"Client", 10, "L"},
                               {"Item", 14, "L"}, {"Qty", 8, "R"}, {"From", 14, "L"}, {"To", 14, "L"},
                               {"Created", 22, "C"}, {"Operator", 12, "L"}});
    addGridLayout(ctx, QStringLiteral("WOH"), {{"Works Order", 15, "L"}, {"Status", 14, "L"}, {"Movement", 12, "C"},
                               {"Description", 32, "L"}, {"Client", 10, "L"}, {"Item", 14, "L"}, {"Qty", 8, "R"},
                               {"From", 14, "L"}, {"To", 14, "L"}, {"Order No", 14, "L"}, {"Receipt No", 14, "L"},
                               {"Operator", 12, "L"}, {"Created", 22, "C"}});
    // The tasks are joined to their works order so that the warehouse can be tested there. A works
    // order number from another warehouse gives no tasks, even if the number exists.
    addGridLayout(ctx, QStringLiteral("WOD"), {{"Task", 8, "R"}, {"Activity", 12, "L"}, {"Item", 14, "L"}, {"Status", 12, "L"},
                               {"Qty", 8, "R"}, {"UOM", 7, "C"}, {"Pallet", 14, "L"}, {"From", 14, "L"},
                               {"To", 14, "L"}, {"Confirmed", 13, "R"}});
    // A document is "WAITING" as soon as one line has that status, and "CLOSED" otherwise. This is
    // the reverse of the invoice test: a line with any other status, or with none, doesn't hold
    // the document open. "Move Code" is the lowest code among the lines, and the document
    // reference filters on it. "Changed At" is the latest change of a line, and the period is
    // tested against that.
    addGridLayout(ctx, QStringLiteral("MNGSAPMDO"), {{"Material Doc", 16, "L"}, {"Move Code", 13, "C"}, {"Status", 12, "L"},
                                     {"Lines", 9, "R"}, {"Changed At", 22, "C"}});
    // "Lines" and "Waiting" count lines, while "Required" and "Relabelled" add up quantities. A
    // document of three lines with two still waiting shows 3 and 2, whatever the quantities are.
    addGridLayout(ctx, QStringLiteral("MNGSAPMDH"), {{"Material Doc", 16, "L"}, {"Lines", 9, "R"}, {"Waiting", 11, "R"},
                                     {"Required", 13, "R"}, {"Relabelled", 14, "R"}});
    // The relabel screen takes its values from this read by position, so a new column belongs at
    // the end, after "Line ID", which is position 13 counted from 0. "From Grade" and "Move Value"
    // show the same field of the line, at positions 4 and 11; removing one as a duplicate would
    // shift the columns after it.
    addGridLayout(ctx, QStringLiteral("MNGSAPMDD"), {{"Line", 8, "R"}, {"Status", 12, "L"}, {"Item", 14, "L"}, {"Description", 32, "L"},
                                     {"From Grade", 14, "C"}, {"To Grade", 12, "C"}, {"Relabelled", 14, "R"},
                                     {"Changed By", 14, "L"}, {"Changed At", 22, "C"}, {"Required", 13, "R"},
                                     {"Move Code", 13, "C"}, {"Move Value", 14, "C"}, {"UOM", 7, "C"}, {"Line ID", 0, "R"}});
    // The document reference filters on the set code here, so the kit orders of one set can be
    // found by the start of its code.
    addGridLayout(ctx, QStringLiteral("KITO"), {{"Kit Order", 14, "L"}, {"Set Code", 14, "L"}, {"Status", 12, "L"},
                                {"Order Date", 14, "C"}, {"Set Qty", 11, "R"}, {"Completed", 13, "R"}, {"Kind", 8, "C"},
                                {"Warehouse", 13, "L"}});
    addGridLayout(ctx, QStringLiteral("KITH"), {{"Kit Order", 14, "L"}, {"Status", 12, "L"}, {"Set Code", 14, "L"},
                                {"Description", 32, "L"}, {"Set Qty", 11, "R"}, {"Completed", 13, "R"},
                                {"Order Date", 14, "C"}, {"Required", 13, "C"}, {"Warehouse", 13, "L"},
                                {"Works Order", 15, "L"}, {"Remark", 20, "L"}});
    // "Qty" is the stored quantity of the line and isn't worked out from "Per Set" in the read.
    addGridLayout(ctx, QStringLiteral("KITD"), {{"Line", 8, "R"}, {"Item", 14, "L"}, {"Description", 32, "L"}, {"UOM", 7, "C"},
                                {"Per Set", 11, "R"}, {"Qty", 8, "R"}, {"Location", 14, "L"}, {"Pallet", 14, "L"}});
    // The period is tested against "ETA". A shipment without one is listed while both dates are
    // empty and drops out as soon as either is given, because a comparison with null isn't true;
    // the other lists treat a missing date in the same way.
    addGridLayout(ctx, QStringLiteral("SHIPO"), {{"Shipment No", 15, "L"}, {"Direction", 13, "C"}, {"Status", 12, "L"}, {"ETA", 13, "C"},
                                 {"Ship Mode", 13, "C"}, {"Vessel", 14, "L"}, {"Booking Ref", 15, "L"},
                                 {"Warehouse", 13, "L"}});
    addGridLayout(ctx, QStringLiteral("SHIPH"), {{"Shipment No", 15, "L"}, {"Status", 12, "L"}, {"Direction", 13, "C"}, {"Type", 8, "C"},
                                 {"Ship Mode", 13, "C"}, {"Vessel", 14, "L"}, {"Voyage", 10, "L"}, {"ETD", 13, "C"},
                                 {"ETA", 13, "C"}, {"Origin", 10, "L"}, {"Destination", 15, "L"}, {"Remarks", 24, "L"}});
    // The containers are read through their shipment, which is where the client is tested, so a
    // shipment number of another client gives no containers.
    addGridLayout(ctx, QStringLiteral("SHIPD"), {{"Container", 14, "L"}, {"Type", 8, "C"}, {"Seal", 12, "L"}, {"Warehouse", 13, "L"}});
    // The demo's three staged lines show as two rows: PICK0001.CSV with 2 lines and ASN0001.CSV
    // with 1. The status is a constant "WAITING" in the SQL, so filtering by any other status
    // leaves the list empty. "Staged" is the time of the earliest line, and the document reference
    // filters on the kind.
    addGridLayout(ctx, QStringLiteral("IFMANUALO"), {{"File Name", 18, "L"}, {"Kind", 18, "L"}, {"Status", 12, "L"},
                                     {"Staged", 22, "C"}, {"User", 12, "L"}, {"Lines", 9, "R"}});
    addGridLayout(ctx, QStringLiteral("IFMANUALH"), {{"File Name", 18, "L"}, {"Kind", 18, "L"}, {"User", 12, "L"},
                                     {"Lines", 9, "R"}, {"First Staged", 22, "C"}, {"Last Staged", 22, "C"}});
    // Rows are sorted by user before line number, because one file name can have been staged by
    // several users, whose numbers may overlap. The numbers needn't start at 1 within a file: in
    // the demo the only line of ASN0001.CSV is number 3.
    addGridLayout(ctx, QStringLiteral("IFMANUALD"), {{"Line", 8, "R"}, {"Kind", 18, "L"}, {"Line Text", 40, "L"},
                                     {"User", 12, "L"}, {"Staged At", 22, "C"}});
    // The document reference filters on the description here. A count without a description
    // disappears from the list once a reference is typed.
    addGridLayout(ctx, QStringLiteral("STKCNTO"), {{"Count Ref", 14, "L"}, {"Count Type", 14, "L"}, {"Status", 12, "L"},
                                   {"Count Date", 14, "C"}, {"Warehouse", 13, "L"}, {"Description", 32, "L"}});
    addGridLayout(ctx, QStringLiteral("STKCNTH"), {{"Count Ref", 14, "L"}, {"Status", 12, "L"}, {"Count Type", 14, "L"},
                                   {"Count Date", 14, "C"}, {"Warehouse", 13, "L"}, {"Zone", 8, "C"}, {"Item", 14, "L"},
                                   {"Blind", 9, "C"}, {"Maker", 10, "L"}, {"Closed By", 13, "L"},
                                   {"Closed At", 22, "C"}});
    addGridLayout(ctx, QStringLiteral("STKCNTD"), {{"Rec No", 10, "R"}, {"Location", 14, "L"}, {"Pallet", 14, "L"}, {"Item", 14, "L"},
                                   {"Grade", 9, "C"}, {"System Qty", 14, "R"}, {"Count Qty", 13, "R"},
                                   {"Posted", 10, "R"}, {"Count #", 11, "R"}});
}

} // namespace

// The procedures above live in an unnamed namespace and can't be reached by name from other source
// files, so this function is the way they become known to the server. A procedure added above has
// to be registered here too.
void registerOrderQueries()
{
    // The string is the name the procedure is registered under; the compiler doesn't check it
    // against the function beside it, so a renamed function leaves it unchanged. The four
    // procedures only run SELECTs, which fits Access::Read; one that writes would need another
    // access.
    registerProcedure(QStringLiteral("frmQuery2_orders_get"), frmQuery2_orders_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("frmQuery2_order_header_get"), frmQuery2_order_header_get, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("frmQuery2_order_detail_get"), frmQuery2_order_detail_get, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("rpt_sap_material_document"), rpt_sap_material_document, Access::Read,
                      signedOn());
    // The step is handed over as a function and isn't run by this line. It fills the parameters
    // and layouts as well as the demo rows, so leaving it out would take away more than sample
    // data.
    registerInitStep(QStringLiteral("order queries"), demoOrderQueries);
}

} // namespace server::procedures
