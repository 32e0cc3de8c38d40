// Procedures of the look-up window's kinds: the lists behind its application statuses,
// billing methods and units, clients, customer-service customers and jobs, debtors and
// creditors, items and their attributes, load references, locations, pallets, purchase
// orders, stock owners, substitutes, transaction codes, load points, stock counts,
// reports, works-order movements and equipment; with their demo rows and column layouts.
//
// Search patterns the user types reach LIKE only as bound values. Long lists end after
// kMaxListRows rows with a row reading "More...", which the window will not let the
// user choose, so that the user narrows the search instead.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

using platform::ResultTable;

// ---- statuses, billing and accounts ------------------------------------------------------

// application_status_get (record kind, scope): the status words of a kind of record;
// a scope adds the words kept for that scope to the common ones.
void application_status_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT status_code AS Status, description AS Description FROM application_status"
                    " WHERE record_kind = ?1 AND (scope = '' OR scope = ?2)"
                    " ORDER BY sort_seq, status_code",
                    {key(args, 0), key(args, 1)});
}

// acc_billing_calculation_method_get (service type, billing period pattern, billing
// method): the calculation methods, as parameter rows.
void acc_billing_calculation_method_get(Context& ctx, const Args& args)
{
    // One row per method; a method's rows share its description.
    ctx.answerQuery("SELECT calc_code AS Param_Code, min(calc_desc) AS Param_desc, min(ref_name) AS ref_name"
                    " FROM acc_billing_calc_method"
                    " WHERE service_type = ?1 AND (?2 IS NULL OR bill_period LIKE ?2)"
                    " AND (?3 IS NULL OR bill_method = ?3)"
                    " GROUP BY calc_code ORDER BY min(sort_seq), calc_code",
                    {key(args, 0), prefixPattern(args, 1), keyOrNull(args, 2)});
}

// acc_service_bill_uom_get (service type, billing method pattern): the billing units;
// (service type) alone: the billing methods of the type, as `billing_method`.
void acc_service_bill_uom_get(Context& ctx, const Args& args)
{
    if (args.isMissing(1)) {
        ctx.answerQuery("SELECT DISTINCT bill_method AS billing_method FROM acc_service_bill_uom"
                        " WHERE service_type = ?1 ORDER BY bill_method",
                        {key(args, 0)});
        return;
    }
    ctx.answerQuery("SELECT DISTINCT bill_uom FROM acc_service_bill_uom"
                    " WHERE service_type = ?1 AND (?2 IS NULL OR bill_method LIKE ?2)"
                    " ORDER BY bill_uom",
                    {key(args, 0), prefixPattern(args, 1)});
}

// acc_trx_code_get (company, ledger pattern, code pattern, client, quoted, service
// type): the company's active transaction codes. A client sees the common codes and
// its own; "Y" keeps the codes on the client's quotation only: those marked quoted and
// those the client's active service quotation bills.
void acc_trx_code_get(Context& ctx, const Args& args)
{
    // One row per code: the client's own row before the company's general one ('').
    ResultTable rows = ctx.query(
        "SELECT trx_code, trx_descr, quoted, tax_type FROM acc_trx_code"
        " WHERE company = ?1 AND status = 'ACTIVE'"
        " AND (?2 IS NULL OR ledger LIKE ?2) AND (?3 IS NULL OR trx_code LIKE ?3)"
        " AND (client = '' OR client = ?4)"
        " AND (?5 = 0 OR quoted = 'Y' OR EXISTS (SELECT 1 FROM acc_service_quotation_detail d"
        " JOIN acc_service_quotation q ON q.company = d.company AND q.quotation_no = d.quotation_no"
        " WHERE q.client = ?4 AND q.status = 'ACTIVE' AND d.company = acc_trx_code.company"
        " AND d.bill_code = acc_trx_code.trx_code))"
        " AND (?6 IS NULL OR service_type IS NULL OR service_type = ?6)"
        " ORDER BY trx_code, client DESC, ledger",
        {key(args, 0), keyOrNull(args, 1), keyOrNull(args, 2), key(args, 3),
         isWord(args, 4, "Y") ? 1 : 0, keyOrNull(args, 5)});
    QList<QVariantList> codes;
    for (QVariantList& row : rows.rows)
        if (codes.isEmpty() || codes.last().value(0).toString().compare(row.value(0).toString(), Qt::CaseInsensitive) != 0)
            codes.append(std::move(row));
    rows.rows = std::move(codes);
    ctx.answer(capped(std::move(rows)));
}

void listParties(Context& ctx, const Args& args, const char* partyType)
{
    ctx.answer(capped(ctx.query("SELECT party_code AS Company, party_name AS company_name FROM acc_party"
                                " WHERE company = ?1 AND party_type = ?2 AND status = 'ACTIVE'"
                                " AND (?3 IS NULL OR party_code LIKE ?3) ORDER BY party_code",
                                {key(args, 0), QString::fromLatin1(partyType), prefixPattern(args, 1)})));
}

// acc_debtor_get / acc_creditor_get (company [, code pattern]).
void acc_debtor_get(Context& ctx, const Args& args)
{
    listParties(ctx, args, "DEBTOR");
}

void acc_creditor_get(Context& ctx, const Args& args)
{
    listParties(ctx, args, "CREDITOR");
}

// ---- clients, customer service and items -------------------------------------------------

// client_help_get (search mode, user group, client pattern, "GROUP" or warehouse
// pattern): the active clients the user group works for. Mode "NAME" matches the
// pattern against the names; "DESPATCH_CLIENT" keeps the clients of the warehouses
// matching the fourth value.
void client_help_get(Context& ctx, const Args& args)
{
    const bool byName = isWord(args, 0, "NAME");
    const bool despatch = isWord(args, 0, "DESPATCH_CLIENT");
    const QVariant warehouse = despatch ? prefixPattern(args, 3) : QVariant();
    ctx.answer(capped(ctx.query(
        "SELECT c.client AS Client, c.client_name FROM client c"
        " JOIN user_group_client g ON g.client = c.client AND g.user_group = ?1"
        " WHERE c.status = 'ACTIVE'"
        " AND (?2 IS NULL OR (CASE WHEN ?3 = 1 THEN c.client_name ELSE c.client END) LIKE ?2)"
        " AND (?4 IS NULL OR c.warehouse LIKE ?4 OR EXISTS (SELECT 1 FROM client_warehouse w"
        "      WHERE w.client = c.client AND w.warehouse LIKE ?4))"
        " ORDER BY c.client",
        {key(args, 1), prefixPattern(args, 2), byName ? 1 : 0, warehouse})));
}

// crm_job_get (client [, job number pattern]): the client's service jobs, each with the
// job's record, its consumer and its warranty after the look-up's columns.
void crm_job_get(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query(
        "SELECT j.job_no, j.cust_no, j.job_status, c.cust_name, j.warranty_no, j.item_no,"
        " p.description AS Description, j.job_type, j.created_at AS create_date, j.create_by, j.appt_date,"
        " j.appt_time_slot, j.repeat_job, j.department, j.tech_assign_1, j.tech_assign_2, j.tech_repair_1,"
        " j.tech_repair_2, j.job_closing_code, j.symptom, j.add_instruction, j.defect_code, j.defect_remark,"
        " j.repair_code, j.repair_remark, j.service_date, j.service_from, j.service_to, j.district, c.nric,"
        " c.block_no, c.street AS Street, c.unit_no, c.building AS Building, c.city, c.post_code,"
        " c.country AS Country, c.phone AS home_phone, c.office_phone, c.mobile_phone, c.pager, c.email,"
        " w.application_no, b.attribute_value AS Brand, w.purchase_date, w.service_expiry, w.parts_expiry,"
        " w.key_expiry, w.color, w.serial_no AS Serial_No, w.imei_no, w.batch_no AS Batch_No, w.dealer AS Dealer,"
        " w.installer FROM crm_job j"
        " LEFT JOIN crm_customer c ON c.cust_no = j.cust_no"
        " LEFT JOIN product p ON p.client = j.client AND p.item = j.item_no"
        " LEFT JOIN crm_warranty w ON w.client = j.client AND w.warranty_no = j.warranty_no"
        " LEFT JOIN crm_product_attribute b ON b.client = j.client AND b.item = j.item_no"
        " AND b.attribute_name = 'brand'"
        " WHERE j.client = ?1 AND (?2 IS NULL OR j.job_no LIKE ?2)"
        " ORDER BY j.job_no DESC",
        {key(args, 0), prefixPattern(args, 1)})));
}

// crm_customer_master_list (customer number, identity number, name, street, post code,
// phone, office phone, mobile phone, pager, e-mail, warranty, application, client):
// the customers matching every value given; the name, street and telephone numbers
// may match anywhere in the text, the rest from the start.
void crm_customer_master_list(Context& ctx, const Args& args)
{
    auto anywhere = [&](int i) -> QVariant {
        const QString k = key(args, i);
        if (k.isEmpty())
            return QVariant();
        return k.contains(u'%') ? k : u'%' + k + u'%';
    };
    ctx.answer(capped(ctx.query(
        "SELECT cust_no, nric, cust_name, block_no, unit_no, street AS Street, building AS Building,"
        " country AS Country, post_code FROM crm_customer c"
        " WHERE (?1 IS NULL OR cust_no LIKE ?1) AND (?2 IS NULL OR nric LIKE ?2)"
        " AND (?3 IS NULL OR cust_name LIKE ?3) AND (?4 IS NULL OR street LIKE ?4)"
        " AND (?5 IS NULL OR post_code LIKE ?5) AND (?6 IS NULL OR phone LIKE ?6)"
        " AND (?7 IS NULL OR office_phone LIKE ?7) AND (?8 IS NULL OR mobile_phone LIKE ?8)"
        " AND (?9 IS NULL OR pager LIKE ?9) AND (?10 IS NULL OR email LIKE ?10)"
        " AND (?11 IS NULL OR EXISTS (SELECT 1 FROM crm_job j WHERE j.cust_no = c.cust_no"
        "      AND j.warranty_no LIKE ?11) OR EXISTS (SELECT 1 FROM crm_warranty w WHERE w.cust_no = c.cust_no"
        "      AND w.warranty_no LIKE ?11))"
        " AND (?12 IS NULL OR application = ?12 OR EXISTS (SELECT 1 FROM crm_warranty w"
        "      WHERE w.cust_no = c.cust_no AND w.application_no = ?12))"
        // A consumer belongs to the clients of his warranties; one without any to none yet.
        " AND (?13 IS NULL OR client = ?13 OR EXISTS (SELECT 1 FROM crm_warranty w WHERE w.cust_no = c.cust_no"
        "      AND w.client = ?13) OR (client IS NULL AND NOT EXISTS (SELECT 1 FROM crm_warranty w"
        "      WHERE w.cust_no = c.cust_no)))"
        " ORDER BY cust_no",
        {prefixPattern(args, 0), prefixPattern(args, 1), anywhere(2), anywhere(3), prefixPattern(args, 4),
         anywhere(5), anywhere(6), anywhere(7), anywhere(8), prefixPattern(args, 9), prefixPattern(args, 10),
         keyOrNull(args, 11), keyOrNull(args, 12)})));
}

// get_item_image (client, item pattern, product group, ...): the client's items with a
// picture first.
void get_item_image(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query(
        "SELECT item AS item_no, description AS Description, image_filename FROM product"
        " WHERE client = ?1 AND (?2 IS NULL OR item LIKE ?2) AND (?3 IS NULL OR product_group = ?3)"
        " ORDER BY (coalesce(image_filename, '') = ''), item",
        {key(args, 0), prefixPattern(args, 1), keyOrNull(args, 2)})));
}

// item_code_help (search mode, client, pattern, status, supplier, user): the client's
// items by code (modes M2, ALL, SO ...), by alternate code (A) or by description (D, D2,
// DSU); the modes SU and DSU keep the items the supplier delivers, mode DO with a
// delivery note the items it delivered (its lines, its sales order's lines or its
// serial numbers). Status "ACTIVE" keeps the active items, anything else lists all.
void item_code_help(Context& ctx, const Args& args)
{
    const QString mode = key(args, 0).toUpper();
    const bool byDescription = mode.startsWith(u'D');
    const bool bySupplier = mode == QLatin1String("SU") || mode == QLatin1String("DSU");
    // The field searched: 0 the code, 1 the description, 2 the alternate code ("A"). Mode
    // "SET" lists only products with a bill of materials.
    const int field = byDescription ? 1 : (mode == QLatin1String("A") ? 2 : 0);
    ctx.answer(capped(ctx.query(
        "SELECT p.item AS item_no, p.description AS Description, p.base_uom AS UOM, p.status AS Status,"
        " p.supplier AS Supplier FROM product p"
        " WHERE p.client = ?1"
        " AND (?2 IS NULL OR (CASE WHEN ?3 = 1 THEN p.description WHEN ?3 = 2 THEN p.alternate_code"
        " ELSE p.item END) LIKE ?2)"
        " AND (?4 = 0 OR p.status = 'ACTIVE')"
        " AND (?5 IS NULL OR p.supplier = ?5 OR EXISTS (SELECT 1 FROM item_cost c"
        "      WHERE c.client = p.client AND c.item = p.item AND c.supplier = ?5))"
        " AND (?6 = 0 OR EXISTS (SELECT 1 FROM product_bom b WHERE b.client = p.client AND b.item = p.item))"
        " AND (?7 IS NULL OR EXISTS (SELECT 1 FROM delivery_order_line d WHERE d.client = p.client"
        "      AND d.delivery_order = ?7 AND d.item_no = p.item)"
        "   OR EXISTS (SELECT 1 FROM delivery_order o JOIN sales_order_line l ON l.client = o.client"
        "      AND l.sales_order = o.sales_order WHERE o.client = p.client AND o.delivery_order = ?7"
        "      AND l.item_no = p.item)"
        "   OR EXISTS (SELECT 1 FROM product_serial s WHERE s.client = p.client AND s.delivery_order = ?7"
        "      AND s.item_no = p.item))"
        " ORDER BY CASE WHEN ?3 = 1 THEN p.description ELSE p.item END, p.item",
        {key(args, 1), prefixPattern(args, 2), field, isWord(args, 3, "ACTIVE") ? 1 : 0,
         bySupplier ? keyOrNull(args, 4) : QVariant(), mode == QLatin1String("SET") ? 1 : 0,
         mode == QLatin1String("DO") ? keyOrNull(args, 4) : QVariant()})));
}

// item_attribute_get (client pattern, item, attribute kind): the size, colour or class
// values of the item ("ITEM_SIZE" is "SIZE", "COLOUR" is "COLOR"): its own, then those
// its product group allows.
void item_attribute_get(Context& ctx, const Args& args)
{
    QString kind = key(args, 2).toUpper();
    if (kind.startsWith(QLatin1String("ITEM_")))
        kind = kind.mid(5);
    if (kind == QLatin1String("COLOUR"))
        kind = QStringLiteral("COLOR");
    const QString client = key(args, 0);
    ctx.answerQuery("SELECT attribute_value FROM item_allowed_attribute"
                    " WHERE client LIKE ?1 AND (?2 IS NULL OR item LIKE ?2) AND attribute_kind = ?3"
                    " GROUP BY attribute_value ORDER BY min(sort_seq), attribute_value",
                    {client.isEmpty() ? QStringLiteral("%") : client, keyOrNull(args, 1), kind});
}

// client_stockowner_get (client): the client profile's stock owners (code, name,
// remark). (client, owner pattern, item or "OWNER", document): the look-up's owners: the
// client's stock owners once it has any, else its active customers; with an item that
// has owners of its own, those owners.
void client_stockowner_get(Context& ctx, const Args& args)
{
    if (args.count() <= 1) {
        ctx.answerQuery("SELECT stock_owner, owner_name AS Name, remark AS Remark FROM client_stock_owner"
                        " WHERE client = ?1 ORDER BY stock_owner",
                        {key(args, 0)});
        return;
    }
    const QString item = key(args, 2);
    ctx.answer(capped(ctx.query(
        "SELECT o.stock_owner, o.Name FROM ("
        " SELECT s.stock_owner, s.owner_name AS Name FROM client_stock_owner s WHERE s.client = ?1"
        " UNION ALL"
        " SELECT c.customer, c.customer_name FROM customer c WHERE c.client = ?1 AND c.status = 'ACTIVE'"
        "  AND NOT EXISTS (SELECT 1 FROM client_stock_owner s WHERE s.client = ?1)) o"
        " WHERE (?2 IS NULL OR o.stock_owner LIKE ?2)"
        " AND (NOT EXISTS (SELECT 1 FROM product_owner p WHERE p.client = ?1 AND p.item = ?3)"
        "      OR EXISTS (SELECT 1 FROM product_owner p WHERE p.client = ?1 AND p.item = ?3"
        "                 AND p.customer = o.stock_owner))"
        " ORDER BY o.stock_owner",
        {key(args, 0), prefixPattern(args, 1), item})));
}

// item_substitute_get (client, item or item pattern): the substitutes in order of
// preference with the quantity free to take.
void item_substitute_get(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT s.substitute_item AS item_no, p.description AS Description, p.base_uom AS UOM,"
        " coalesce((SELECT sum(t.qty - t.qty_reserved) FROM stock t WHERE t.client = s.client"
        "           AND t.item = s.substitute_item AND t.stock_status = 'AVAILABLE'), 0) AS qty_avail"
        " FROM item_substitute s"
        " LEFT JOIN product p ON p.client = s.client AND p.item = s.substitute_item"
        " WHERE s.client = ?1 AND s.item LIKE ?2 ORDER BY s.item, s.seq, s.substitute_item",
        {key(args, 0), key(args, 1)});
}

// ---- locations -------------------------------------------------------------------------

// The columns of every location list, over `location l`.
const char* const kLocationSelect =
    "SELECT l.location AS Location, l.zone AS Zone, l.bonded_flag AS Bonded, l.status AS Status,"
    " l.multi_sku, "
    " (SELECT count(DISTINCT s.client || '|' || s.item) FROM stock s WHERE s.warehouse = l.warehouse"
    "   AND s.location = l.location AND s.qty > 0) AS sku_count,"
    " l.max_pallets AS pallet_unit,"
    " (SELECT count(DISTINCT s.pallet) FROM stock s WHERE s.warehouse = l.warehouse"
    "   AND s.location = l.location AND s.qty > 0 AND s.pallet IS NOT NULL) AS pallet_count,"
    " l.pick_hold"
    " FROM location l";

QByteArray locationQuery(const QByteArray& rest)
{
    return QByteArray(kLocationSelect) + ' ' + rest;
}

// get_matching_location (warehouse [, location pattern]).
void get_matching_location(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query(locationQuery("WHERE l.warehouse = ?1 AND (?2 IS NULL OR l.location LIKE ?2)"
                                              " ORDER BY l.location"),
                                {key(args, 0), prefixPattern(args, 1)})));
}

// location_zone_type_get (warehouse, location pattern, zone type): the locations of
// the zones of that type (every zone when blank).
void location_zone_type_get(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query(
        locationQuery("LEFT JOIN zone z ON z.warehouse = l.warehouse AND z.zone = l.zone"
                      " WHERE l.warehouse = ?1 AND (?2 IS NULL OR l.location LIKE ?2)"
                      " AND (?3 IS NULL OR z.zone_type = ?3) ORDER BY l.location"),
        {key(args, 0), prefixPattern(args, 1), keyOrNull(args, 2)})));
}

// get_item_putaway_location (client, item, warehouse, location pattern, grade): where
// the item may be put away: the item's preferred locations first, then active storage
// locations that hold the item already or still have room (a location for one item
// only takes no other item). A warehouse holds far more free locations than the list
// shows: they are walked in their order and the walk stops one past the list's cap, so
// the answer costs what it shows, not what the warehouse holds.
void get_item_putaway_location(Context& ctx, const Args& args)
{
    const QByteArray chosen =
        "JOIN (SELECT pp.location, 0 AS pref_rank, pp.seq FROM product_prefer_location pp"
        "   JOIN location pl ON pl.warehouse = pp.warehouse AND pl.location = pp.location"
        "   WHERE pp.client = ?1 AND pp.item = ?2 AND pp.warehouse = ?3 AND pl.status = 'AVAIL'"
        "   AND pl.pick_face <> 'Y' AND (?4 IS NULL OR pl.location LIKE ?4)"
        " UNION ALL SELECT * FROM (SELECT f.location, 1, 0 FROM location f"
        "   WHERE f.warehouse = ?3 AND f.status = 'AVAIL' AND f.pick_face <> 'Y'"
        "   AND (?4 IS NULL OR f.location LIKE ?4)"
        "   AND NOT EXISTS (SELECT 1 FROM product_prefer_location pp WHERE pp.client = ?1 AND pp.item = ?2"
        "      AND pp.warehouse = f.warehouse AND pp.location = f.location)"
        "   AND (EXISTS (SELECT 1 FROM stock s WHERE s.warehouse = f.warehouse"
        "      AND s.location = f.location AND s.client = ?1 AND s.item = ?2 AND s.qty > 0)"
        "   OR ((f.multi_sku = 'Y' OR NOT EXISTS (SELECT 1 FROM stock s"
        "      WHERE s.warehouse = f.warehouse AND s.location = f.location AND s.qty > 0))"
        "      AND (SELECT count(DISTINCT s.pallet) FROM stock s WHERE s.warehouse = f.warehouse"
        "      AND s.location = f.location AND s.qty > 0) < f.max_pallets))"
        "   ORDER BY f.location LIMIT "
        + QByteArray::number(kMaxListRows + 1)
        + ") free) chosen ON chosen.location = l.location"
          " WHERE l.warehouse = ?3 ORDER BY chosen.pref_rank, chosen.seq, l.location";
    ctx.answer(capped(ctx.query(locationQuery(chosen), {key(args, 0), key(args, 1), key(args, 2), prefixPattern(args, 3)})));
}

// get_available_pickface (client, item, user group, warehouse): the pick faces the
// item may use: those set for the item, and empty pick faces set for no item.
void get_available_pickface(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query(
        locationQuery("WHERE l.warehouse = ?4 AND l.pick_face = 'Y' AND l.status = 'AVAIL'"
                      " AND (EXISTS (SELECT 1 FROM product_prefer_location pp WHERE pp.client = ?1"
                      "      AND pp.item = ?2 AND pp.warehouse = l.warehouse AND pp.location = l.location)"
                      "   OR (NOT EXISTS (SELECT 1 FROM product_prefer_location pp"
                      "      WHERE pp.warehouse = l.warehouse AND pp.location = l.location)"
                      "      AND NOT EXISTS (SELECT 1 FROM stock s WHERE s.warehouse = l.warehouse"
                      "      AND s.location = l.location AND s.qty > 0)))"
                      " ORDER BY l.location"),
        {key(args, 0), key(args, 1), key(args, 2), key(args, 3)})));
}

// client_location_get (warehouse, location pattern, client): the locations holding
// stock (of the client, when given).
void client_location_get(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query(
        locationQuery("WHERE l.warehouse = ?1 AND (?2 IS NULL OR l.location LIKE ?2)"
                      " AND EXISTS (SELECT 1 FROM stock s WHERE s.warehouse = l.warehouse"
                      "   AND s.location = l.location AND s.qty > 0 AND (?3 IS NULL OR s.client = ?3))"
                      " ORDER BY l.location"),
        {key(args, 0), prefixPattern(args, 1), keyOrNull(args, 2)})));
}

// ---- pallets, orders, loads --------------------------------------------------------------

// get_matching_pallet (warehouse, pallet pattern): the pallets in the warehouse now.
void get_matching_pallet(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT " + shownPalletColumn("pallet", "Pallet") + " FROM (SELECT DISTINCT pallet FROM stock"
                                " WHERE warehouse = ?1 AND pallet LIKE ?2 AND qty > 0) held ORDER BY pallet",
                                {key(args, 0), key(args, 1)})));
}

// get_history_pallet (warehouse, pallet pattern): every pallet the warehouse has held.
void get_history_pallet(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT " + shownPalletColumn("pallet", "Pallet") + " FROM ("
                                " SELECT pallet FROM stock WHERE warehouse = ?1 AND pallet LIKE ?2"
                                " UNION SELECT pallet FROM pallet_history WHERE warehouse = ?1"
                                " AND pallet LIKE ?2) held ORDER BY pallet",
                                {key(args, 0), key(args, 1)})));
}

// receipt_scan_pallet_get (client, receipt number or pattern): the pallets scanned, as
// shown: the receipt screen takes the one picked into its pallet box, whose text it sends
// with the suffix.
void receipt_scan_pallet_get(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT " + shownPalletColumn("pallet_no", "pallet_no")
                                    + " FROM (SELECT DISTINCT pallet_no FROM receipt_scan_pallet"
                                      " WHERE client = ?1 AND (?2 IS NULL OR receipt_no LIKE ?2)) scanned"
                                      " ORDER BY scanned.pallet_no",
                                {key(args, 0), keyOrNull(args, 1)})));
}

const char* const kPurchaseSelect =
    "SELECT o.order_no AS Order_No, o.reference_no, o.create_date, s.supplier_name,"
    " o.letter_of_credit, o.status AS Status FROM purchase_order o"
    " LEFT JOIN supplier s ON s.client = o.client AND s.supplier = o.supplier";

// get_po_info (client, order pattern, status): the client's purchase orders.
void get_po_info(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query(QByteArray(kPurchaseSelect)
                                    + " WHERE o.client = ?1 AND (?2 IS NULL OR o.order_no LIKE ?2)"
                                      " AND (?3 IS NULL OR o.status = ?3) ORDER BY o.order_no",
                                {key(args, 0), keyOrNull(args, 1), keyOrNull(args, 2)})));
}

// po_info_by_lc_get (client, letter-of-credit pattern): the orders under a letter of
// credit.
void po_info_by_lc_get(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query(QByteArray(kPurchaseSelect)
                                    + " WHERE o.client = ?1 AND o.letter_of_credit IS NOT NULL"
                                      " AND (?2 IS NULL OR o.letter_of_credit LIKE ?2)"
                                      " ORDER BY o.letter_of_credit, o.order_no",
                                {key(args, 0), keyOrNull(args, 1)})));
}

// load_reference_get (warehouse, client, load reference pattern): truck loads; the
// summary is the load reference itself.
void load_reference_get(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT load_ref AS load_summary, client AS Client, route AS Route,"
                                " carrier AS Carrier, vehicle AS Vehicle, driver AS Driver,"
                                " container AS Container FROM load_reference"
                                " WHERE (?1 IS NULL OR warehouse = ?1) AND (?2 IS NULL OR client = ?2)"
                                " AND (?3 IS NULL OR load_ref LIKE ?3) ORDER BY load_ref DESC",
                                {keyOrNull(args, 0), keyOrNull(args, 1), keyOrNull(args, 2)})));
}

// tms_load_unload_point_get (client, point code or pattern): the client's points with
// their ten name and address columns; the look-up lists them and the transport order
// screen reads one point's row by its code.
void tms_load_unload_point_get(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT point AS Point, point_name, address1, address2, country AS Country,"
                                " post_code, address3, town AS Town, state AS State, phone AS Phone,"
                                " contact_person FROM tms_load_unload_point"
                                " WHERE client = ?1 AND status = 'ACTIVE' AND (?2 IS NULL OR point LIKE ?2)"
                                " ORDER BY point",
                                {key(args, 0), keyOrNull(args, 1)})));
}

// "EQUIPMENT" look-up: 1 the kind of equipment ("TRUCK", "VESSEL" ...: the asset type of
// the asset register), 2 the code typed so far; the active equipment of that kind.
void popupEquipment(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT asset_id AS Equipment, asset_descr AS Description, load_unit"
                                " FROM asset WHERE asset_type = ?1 AND status = 'ACTIVE'"
                                " AND (?2 IS NULL OR asset_id LIKE ?2) ORDER BY asset_id",
                                {key(args, 1), prefixPattern(args, 2)})));
}

// ---- counts, reports, tasks ---------------------------------------------------------------

// stock_count_ref_get (list, client, reference pattern): the client's stock counts,
// newest first.
void stock_count_ref_get(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT stocktake_ref, description AS Description, status AS Status,"
                                " count_date FROM stock_count"
                                " WHERE client = ?1 AND (?2 IS NULL OR stocktake_ref LIKE ?2)"
                                " ORDER BY count_date DESC, stocktake_ref DESC",
                                {key(args, 1), keyOrNull(args, 2)})));
}

// get_user_report (user, report pattern, order): the active reports the user's group
// may run (its "REPORT" rights), matched by report or template name; "ALPHA" orders them
// by name.
void get_user_report(Context& ctx, const Args& args)
{
    const QByteArray order = isWord(args, 2, "ALPHA") ? " ORDER BY r.report_name"
                                                       : " ORDER BY r.report_group, r.report_name";
    ctx.answer(capped(ctx.query(
        QByteArray("SELECT r.report_name, r.template_name, r.report_group FROM system_report r"
                   " JOIN app_user u ON u.user_id = ?1"
                   " WHERE r.status = 'ACTIVE'"
                   " AND (?2 IS NULL OR r.report_name LIKE ?2 OR r.template_name LIKE ?2)"
                   " AND EXISTS (SELECT 1 FROM user_group_access_control a"
                   "      WHERE a.user_group = u.user_group AND a.param_group = 'REPORT'"
                   "      AND a.param_code = r.report_name)")
            + order,
        {key(args, 0), prefixPattern(args, 1)})));
}

// get_wo_stock_movements (operator, client, task type, works order as typed): the open
// works-order movements the operator may take. The task type may come as the screen
// shows it ("P - Picking"). Columns by position: works order, item, status, task type,
// its description, client, order, quantity, receipt.
void get_wo_stock_movements(Context& ctx, const Args& args)
{
    QString taskType = key(args, 2);
    const int dash = taskType.indexOf(QLatin1String(" - "));
    if (dash >= 0)
        taskType = taskType.left(dash).trimmed();
    ctx.answer(capped(ctx.query(
        "SELECT wo_no, item_no, status AS Status, task_type, task_desc, client AS Client, order_no,"
        " qty, receipt_no FROM wo_stock_movement"
        " WHERE status NOT IN ('CLOSED', 'COMPLETED', 'CANCELLED')"
        " AND (operator = '' OR ?1 IS NULL OR operator = ?1)"
        " AND (?2 IS NULL OR client = ?2) AND (?3 IS NULL OR task_type = ?3)"
        " AND (?4 IS NULL OR wo_no LIKE ?4) ORDER BY wo_no",
        {keyOrNull(args, 0), keyOrNull(args, 1), taskType.isEmpty() ? QVariant() : QVariant(taskType),
         prefixPattern(args, 3)})));
}

// ---- demo installation ------------------------------------------------------------------

struct LayoutColumn {
    const char* title;
    int width;
    const char* align;
};

// A layout of the look-up window's kinds, unless the installation has one already.
void addLayout(Context& ctx, const char* key, int formWidth, std::initializer_list<LayoutColumn> columns,
               bool replace = false)
{
    const QDateTime now = ctx.now();
    if (replace)
        ctx.exec("DELETE FROM grid_layout WHERE grid_key = ?1", {QString::fromLatin1(key)});
    int colNo = 0;
    for (const LayoutColumn& col : columns) {
        ctx.exec("INSERT INTO grid_layout (grid_key, col_no, col_name, col_title, col_width,"
                 " col_align, form_width, changed_by, changed_at) VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6,"
                 " 'SYSTEM', ?7) ON CONFLICT DO NOTHING",
                 {QString::fromLatin1(key), ++colNo, QString::fromLatin1(col.title), col.width,
                  QString::fromLatin1(col.align), formWidth, now});
    }
}

void demoLayouts(Context& ctx)
{
    // The works-order movements are read by position: nine columns, the receipt last.
    const std::initializer_list<LayoutColumn> taskColumns = {
        {"Works Order", 12, "L"}, {"Item", 12, "L"}, {"Status", 10, "C"}, {"Task", 5, "C"},
        {"Task Type", 14, "L"}, {"Client", 10, "L"}, {"Order No", 12, "L"}, {"Qty", 8, "R"},
        {"Receipt No", 12, "L"}};
    addLayout(ctx, "WHSE_TASK", 10800, taskColumns, true);
    addLayout(ctx, "WHSETASKOS", 10800, taskColumns);
    addLayout(ctx, "EQUIPMENT", 7200, {{"Equipment", 14, "L"}, {"Description", 32, "L"}, {"Load Unit", 10, "R"}});
}

void demoLookupKinds(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    const QDate today = now.date();

    demoLayouts(ctx);

    addRows(ctx, "application_status", {"record_kind", "status_code", "description", "scope", "sort_seq"},
            {{"ENTITY", "ACTIVE", "Active", "", 1}, {"ENTITY", "INACTIVE", "Inactive", "", 2},
             {"ENTITY", "SUSPENDED", "Suspended, no new orders", "", 3},
             {"ENTITY", "PROSPECT", "Prospective client", "A", 4},
             {"SUPPLIER", "APPROVED", "Approved supplier", "", 1}, {"SUPPLIER", "PENDING", "Awaiting approval", "", 2},
             {"SUPPLIER", "BLACKLISTED", "Not to be used", "", 3}});

    addRows(ctx, "acc_billing_calc_method",
            {"service_type", "bill_period", "bill_method", "calc_code", "calc_desc", "ref_name", "sort_seq"},
            {{"STORAGE", "MONTHLY", "PALLET", "PEAK", "Highest pallet count of the month", "STORAGE_PEAK", 1},
             {"STORAGE", "MONTHLY", "PALLET", "AVERAGE", "Average daily pallet count", "STORAGE_AVG", 2},
             {"STORAGE", "DAILY", "PALLET", "DAILY", "Pallets in store each day", "STORAGE_DAILY", 3},
             {"HANDLING", "MONTHLY", "CARTON", "INOUT", "Cartons received and despatched", "HANDLING_INOUT", 1},
             {"TRANSPORT", "MONTHLY", "TRIP", "TRIPS", "Trips completed", "TRANSPORT_TRIPS", 1}});
    addRows(ctx, "acc_service_bill_uom", {"service_type", "bill_method", "bill_uom"},
            {{"STORAGE", "PALLET", "PALLET"}, {"STORAGE", "PALLET", "PALLET-DAY"}, {"STORAGE", "CBM", "CBM"},
             {"HANDLING", "CARTON", "CTN"}, {"HANDLING", "PALLET", "PALLET"}, {"TRANSPORT", "TRIP", "TRIP"},
             {"TRANSPORT", "WEIGHT", "KG"}});
    addRows(ctx, "acc_trx_code",
            {"company", "ledger", "trx_code", "trx_descr", "client", "service_type", "quoted", "tax_type"},
            {{"TORVEKA", "AR", "STO001", "Storage per pallet", "", "STORAGE", "N", "SR"},
             {"TORVEKA", "AR", "HDL001", "Handling in and out", "", "HANDLING", "N", "SR"},
             {"TORVEKA", "AR", "TRN001", "Local delivery trip", "DEMO", "TRANSPORT", "Y", "SR"},
             {"TORVEKA", "AR", "TRN002", "Outstation delivery trip", "DEMO", "TRANSPORT", "Y", "SR"},
             {"TORVEKA", "AP", "FRT001", "Freight charges", "", "TRANSPORT", "N", "TX"},
             {"TORVEKA", "AP", "FUEL01", "Fuel surcharge", "", "TRANSPORT", "N", "TX"}});
    addRows(ctx, "acc_party", {"company", "party_type", "party_code", "party_name"},
            {{"TORVEKA", "DEBTOR", "DEMO", "Demo Trading Co"}, {"TORVEKA", "DEBTOR", "ACME", "Acme Consumer Goods"},
             {"TORVEKA", "CREDITOR", "HAULCO", "Haulage Co Sdn Bhd"},
             {"TORVEKA", "CREDITOR", "FUELMART", "Fuelmart Petroleum"}});

    addRows(ctx, "crm_customer",
            {"cust_no", "client", "nric", "cust_name", "block_no", "unit_no", "street", "building", "country",
             "post_code", "phone", "mobile_phone", "email", "application"},
            {{"C0001", "ACME", "800101-14-5555", "Tan Ah Kow", "12", "03-01", "Jalan Ampang", "Ampang Park",
              "MY", "50450", "+60 3 2161 0000", "+60 12 345 6789", "tan@example.com", "WARRANTY"},
             {"C0002", "ACME", "850505-10-1234", "Siti Aminah", "7", "", "Jalan Gasing", "", "MY", "46000",
              "+60 3 7956 0000", "+60 13 222 3333", "siti@example.com", "WARRANTY"},
             {"C0003", "DEMO", "900909-07-4321", "Lim Boon Keng", "21", "5A", "Lebuh Pantai", "Wisma Pantai",
              "MY", "10300", "+60 4 261 0000", "+60 16 444 5555", "lim@example.com", "SERVICE"}});
    addRows(ctx, "crm_job", {"client", "job_no", "cust_no", "job_status", "warranty_no", "item_no", "created_at"},
            {{"ACME", "J000101", "C0001", "OPEN", "W-55-0001", "TV-55", now},
             {"ACME", "J000102", "C0002", "REPAIRING", "W-43-0007", "TV-43", now},
             {"ACME", "J000201", "C0001", "CLOSED", "W-16-0003", "FAN-16", now},
             {"DEMO", "J000301", "C0003", "OPEN", "", "ITEM006", now}});

    addRows(ctx, "item_attribute", {"client", "item", "attribute_kind", "attribute_value", "sort_seq"},
            {{"ACME", "FAN-16", "SIZE", "16IN", 1}, {"ACME", "FAN-16", "COLOR", "WHITE", 1},
             {"ACME", "FAN-16", "COLOR", "BLACK", 2}, {"ACME", "FAN-16", "CLASS", "HOME", 1},
             {"ACME", "TV-55", "COLOR", "BLACK", 1}, {"ACME", "TV-55", "COLOR", "SILVER", 2},
             {"DEMO", "ITEM006", "COLOR", "WHITE", 1}, {"DEMO", "ITEM006", "COLOR", "RED", 2},
             {"DEMO", "ITEM005", "SIZE", "1.5L", 1}});
    addRows(ctx, "item_substitute", {"client", "item", "substitute_item", "seq"},
            {{"DEMO", "ITEM001", "ITEM004", 1}, {"DEMO", "ITEM002", "ITEM003", 1}, {"ACME", "TV-55", "TV-43", 1}});

    // Locations: zone B's second aisle is bonded, zone B takes several items per
    // location, and the last pick face is on hold.
    ctx.exec("UPDATE location SET bonded_flag = 'Y' WHERE warehouse = 'WH01' AND location LIKE 'B-02-%'");
    ctx.exec("UPDATE location SET multi_sku = 'Y' WHERE warehouse = 'WH01' AND zone IN ('B', 'R')");
    ctx.exec("UPDATE location SET pick_hold = 'Y' WHERE warehouse = 'WH01' AND location = 'P-01-06'");
    ctx.exec("UPDATE location SET max_pallets = 4 WHERE warehouse = 'WH01' AND zone = 'R'");
    addRows(ctx, "pallet_history", {"warehouse", "pallet", "client", "item", "location", "movement", "moved_at"},
            {{"WH01", "P000000010", "DEMO", "ITEM001", "A-01-01-1", "PUTAWAY", now},
             {"WH01", "P000000003", "DEMO", "ITEM002", "DESP-01", "DESPATCHED", now.addDays(-30)},
             {"WH01", "P000000004", "DEMO", "ITEM001", "DESP-01", "DESPATCHED", now.addDays(-21)},
             {"WH01", "P000000007", "ACME", "TV-43", "DESP-01", "DESPATCHED", now.addDays(-7)}});
    addRows(ctx, "receipt_scan_pallet", {"client", "receipt_no", "pallet_no", "scanned_at"},
            {{"DEMO", "RC00000001", "P000000090", now}, {"DEMO", "RC00000001", "P000000100", now},
             {"DEMO", "RC00000002", "P000000110", now}});
    addRows(ctx, "stock_count", {"stocktake_ref", "client", "warehouse", "count_type", "description", "status",
                                 "count_date"},
            {{"ST00000001", "DEMO", "WH01", "STOCKTAKE", "Year-end stocktake", "CLOSED", today.addDays(-60)},
             {"CC00000001", "DEMO", "WH01", "CYCLECOUNT", "Zone A cycle count", "DATA ENTRY", today},
             {"ST00000002", "ACME", "WH01", "STOCKTAKE", "Half-year stocktake", "DATA ENTRY", today}});
    addRows(ctx, "wo_stock_movement", {"wo_no", "client", "warehouse", "task_type", "task_desc", "item_no", "qty",
                                       "from_location", "to_location", "status", "operator", "order_no",
                                       "receipt_no", "created_at"},
            {{"WO00000001", "DEMO", "WH01", "P", "Picking", "ITEM001", 48, "A-01-01-1", "DESP-01", "WAITING", "",
              "SO00000001", "", now},
             {"WO00000002", "DEMO", "WH01", "S", "Put Away", "ITEM003", 120, "RECV-01", "A-02-01-1", "WAITING",
              "", "", "RC00000001", now},
             {"WO00000003", "ACME", "WH01", "R", "Replenish", "TV-55", 4, "B-02-01-1", "P-01-03", "CLOSED", "",
              "", "", now}});

    addRows(ctx, "load_reference", {"load_ref", "warehouse", "client", "route", "carrier", "vehicle", "driver",
                                    "container", "status", "load_date"},
            {{"LR00000001", "WH01", "DEMO", "R1", "HAULCO", "WXY 1234", "Ahmad", "", "OPEN", today},
             {"LR00000002", "WH01", "DEMO", "R2", "HAULCO", "PKN 5678", "Ravi", "OOLU8811223", "LOADED", today},
             {"LR00000003", "WH01", "ACME", "R1", "HAULCO", "WXY 1234", "Ahmad", "", "OPEN", today}});
    addRows(ctx, "tms_load_unload_point", {"client", "point", "point_name", "address1", "address2", "country",
                                           "post_code"},
            {{"DEMO", "WH01", "Main Warehouse", "1 Harbour Road", "Port Klang", "MY", "42000"},
             {"DEMO", "CUST01", "Kedai Runcit Maju", "3 Jalan Pasar", "Kuala Lumpur", "MY", "55100"},
             {"DEMO", "MISCELLANEOUS", "Miscellaneous delivery", "", "", "MY", ""},
             {"ACME", "MISCELLANEOUS", "Miscellaneous delivery", "", "", "MY", ""}});

    // Letters of credit on the demo purchase orders.
    ctx.exec("UPDATE purchase_order SET letter_of_credit = 'LC-2601' WHERE client = 'DEMO'"
             " AND order_no IN ('PO00000001', 'PO00000002') AND letter_of_credit IS NULL");
    ctx.exec("UPDATE purchase_order SET letter_of_credit = 'LC-2588' WHERE client = 'DEMO'"
             " AND order_no = 'PO00000003' AND letter_of_credit IS NULL");
}

} // namespace

void registerLookupKinds()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("application_status_get"), application_status_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_billing_calculation_method_get"), acc_billing_calculation_method_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_service_bill_uom_get"), acc_service_bill_uom_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_trx_code_get"), acc_trx_code_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_debtor_get"), acc_debtor_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_creditor_get"), acc_creditor_get, read, signedOn());
    registerProcedure(QStringLiteral("client_help_get"), client_help_get, read, signedOn());
    registerProcedure(QStringLiteral("crm_job_get"), crm_job_get, read, signedOn());
    registerProcedure(QStringLiteral("crm_customer_master_list"), crm_customer_master_list, read, signedOn());
    registerProcedure(QStringLiteral("get_item_image"), get_item_image, read, signedOn());
    registerProcedure(QStringLiteral("item_code_help"), item_code_help, read, actor(6));
    registerProcedure(QStringLiteral("item_attribute_get"), item_attribute_get, read, signedOn());
    registerProcedure(QStringLiteral("client_stockowner_get"), client_stockowner_get, read, signedOn());
    registerProcedure(QStringLiteral("item_substitute_get"), item_substitute_get, read, signedOn());
    registerProcedure(QStringLiteral("get_matching_location"), get_matching_location, read, signedOn());
    registerProcedure(QStringLiteral("location_zone_type_get"), location_zone_type_get, read, signedOn());
    registerProcedure(QStringLiteral("get_item_putaway_location"), get_item_putaway_location, read, signedOn());
    registerProcedure(QStringLiteral("get_available_pickface"), get_available_pickface, read, signedOn());
    registerProcedure(QStringLiteral("client_location_get"), client_location_get, read, signedOn());
    registerProcedure(QStringLiteral("get_matching_pallet"), get_matching_pallet, read, signedOn());
    registerProcedure(QStringLiteral("get_history_pallet"), get_history_pallet, read, signedOn());
    registerProcedure(QStringLiteral("receipt_scan_pallet_get"), receipt_scan_pallet_get, read, signedOn());
    registerProcedure(QStringLiteral("get_po_info"), get_po_info, read, signedOn());
    registerProcedure(QStringLiteral("po_info_by_lc_get"), po_info_by_lc_get, read, signedOn());
    registerProcedure(QStringLiteral("load_reference_get"), load_reference_get, read, signedOn());
    registerProcedure(QStringLiteral("tms_load_unload_point_get"), tms_load_unload_point_get, read, signedOn());
    registerProcedure(QStringLiteral("stock_count_ref_get"), stock_count_ref_get, read, signedOn());
    registerProcedure(QStringLiteral("get_user_report"), get_user_report, read, actor(1));
    registerProcedure(QStringLiteral("get_wo_stock_movements"), get_wo_stock_movements, read, signedOn());

    registerPopupHelpKind(QStringLiteral("EQUIPMENT"), popupEquipment);

    registerInitStep(QStringLiteral("look-up kinds"), demoLookupKinds);
}

} // namespace server::procedures
