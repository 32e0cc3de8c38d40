// Procedures of the list fillers and master-data look-ups: the lists behind the shared
// combo boxes, the user's last accessed client and company, and the generic look-up
// "frmPopupHelp_grid_get" with the kinds of the master data; with their demo rows.
//
// Search patterns the user types reach LIKE only as bound values; column names a call
// asks for are looked up in fixed lists here and never become SQL on their own.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

#include <QHash>
#include <mutex>

namespace server::procedures {

namespace {

using platform::ResultTable;

// ---- clients ----------------------------------------------------------------------------

// get_client: every active client; (client): the client's record with its address
// block as the quotation screen copies it.
void get_client(Context& ctx, const Args& args)
{
    if (args.count() > 0) {
        ctx.answerQuery("SELECT client AS Client, client_name, contact AS contact_person, address1 AS Street,"
                        " address2 AS Building, address3 AS Street3, city AS Town, state AS State,"
                        " country AS Country, postcode AS post_code, phone AS Phone, fax, payment_term,"
                        " currency AS Currency, company AS Company, warehouse AS Warehouse FROM client"
                        " WHERE client = ?1",
                        {key(args, 0)});
        return;
    }
    ctx.answerQuery("SELECT client AS Client, client_name FROM client"
                    " WHERE status = 'ACTIVE' ORDER BY client");
}

// get_group_clients (user group): the active clients the group may work for.
void get_group_clients(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT c.client AS Client, c.client_name FROM client c"
                    " JOIN user_group_client g ON g.client = c.client"
                    " WHERE g.user_group = ?1 AND c.status = 'ACTIVE' ORDER BY c.client",
                    {key(args, 0)});
}

// ---- parties ----------------------------------------------------------------------------

// get_product_owner (client, item): the customers who may own stock of the item.
void get_product_owner(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT o.customer AS Customer, c.customer_name FROM product_owner o"
                    " LEFT JOIN customer c ON c.client = o.client AND c.customer = o.customer"
                    " WHERE o.client = ?1 AND o.item = ?2 ORDER BY o.customer",
                    {key(args, 0), key(args, 1)});
}

// ---- codes ------------------------------------------------------------------------------

// user_group_access_control_get (user group, parameter group): every active code of the
// parameter group with the group's grant first ("Y"/"N", `Access`), the code
// (`Param_Code`) second and its description third. A user group granted none of them
// may use every one (the list fillers take the granted codes, else all). The kind
// "CLIENT" lists every client with whether the group works for it (user_group_client,
// the rows the client look-ups and the client checks read).
void user_group_access_control_get(Context& ctx, const Args& args)
{
    if (isWord(args, 1, "CLIENT")) {
        ctx.answerQuery("SELECT CASE WHEN g.client IS NULL THEN 'N' ELSE 'Y' END AS Access,"
                        " c.client AS Param_Code, c.client_name AS Param_desc"
                        " FROM client c LEFT JOIN user_group_client g ON g.user_group = ?1 AND g.client = c.client"
                        " ORDER BY c.client",
                        {key(args, 0)});
        return;
    }
    ctx.answerQuery("SELECT CASE WHEN a.param_code IS NULL THEN 'N' ELSE 'Y' END AS Access,"
                    " p.param_code AS Param_Code, p.param_desc AS Param_desc"
                    " FROM parameter p LEFT JOIN user_group_access_control a ON a.user_group = ?1"
                    "   AND a.param_group = p.param_group AND a.param_code = p.param_code"
                    " WHERE p.param_group = ?2 AND p.status = 'ACTIVE' ORDER BY p.sort_seq, p.param_code",
                    {key(args, 0), key(args, 1)});
}

// get_validation_code (field, list): the codes of a fixed list, ordered by `field`
// ("Description", else the code). The list "Language" is the installation's languages.
void get_validation_code(Context& ctx, const Args& args)
{
    const bool byDescription = isWord(args, 0, "Description");
    if (isWord(args, 1, "Language")) {
        ctx.answerQuery(byDescription
                            ? "SELECT language AS Code, description AS Description FROM language"
                              " ORDER BY description, language"
                            : "SELECT language AS Code, description AS Description FROM language"
                              " ORDER BY language");
        return;
    }
    ctx.answerQuery(byDescription
                        ? "SELECT code AS Code, description AS Description FROM validation_code"
                          " WHERE list_name = ?1 ORDER BY description, code"
                        : "SELECT code AS Code, description AS Description FROM validation_code"
                          " WHERE list_name = ?1 ORDER BY sort_seq, code",
                    {key(args, 1)});
}

// order_type_get (category, type): the active order types of a category (every category
// when blank), or the one type given, with its class.
void order_type_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT order_type AS ORDER_TYPE, description AS Description,"
                    " category AS Category, order_class FROM order_type"
                    " WHERE (?1 IS NULL OR category = ?1) AND (?2 IS NULL OR order_type = ?2)"
                    " AND status = 'ACTIVE' ORDER BY category, order_type",
                    {keyOrNull(args, 0), keyOrNull(args, 1)});
}

// ---- users ------------------------------------------------------------------------------

// user_group_authorised_get (user): the active user groups the user may hand out: those
// whose access level is not above the level of the user's own group.
void user_group_authorised_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT g.user_group AS User_Group, g.description AS Description,"
                    " g.access_level AS Access_Level FROM user_group g"
                    " JOIN app_user u ON u.user_id = ?1"
                    " JOIN user_group own ON own.user_group = u.user_group"
                    " WHERE g.status = 'ACTIVE' AND g.access_level <= own.access_level"
                    " ORDER BY g.access_level DESC, g.user_group",
                    {key(args, 0)});
}

// get_task_operator (warehouse, client, selector, active flag, user group): the users who
// may work in the warehouse (every warehouse when blank): those linked to it, or whose
// own warehouse it is. The active flag "Y" leaves out users who are not active; the
// client and the selector are accepted for the operators' skills, which the embedded
// server does not record.
void get_task_operator(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT u.user_id AS UserID, u.user_name AS User_Name,"
                    " u.user_group AS User_Group FROM app_user u"
                    " WHERE (?1 IS NULL OR u.warehouse = ?1 OR EXISTS (SELECT 1 FROM user_warehouse w"
                    "        WHERE w.user_id = u.user_id AND w.warehouse = ?1))"
                    " AND (?2 = 0 OR u.status = 'ACTIVE')"
                    " ORDER BY u.user_id",
                    {keyOrNull(args, 0), isWord(args, 3, "Y") ? 1 : 0});
}

// ---- warehouses, stations, zones, locations ---------------------------------------------

// get_user_warehouse (user): the warehouses the user is linked to, else the user's own.
void get_user_warehouse(Context& ctx, const Args& args)
{
    const QVariantList binds{key(args, 0)};
    ResultTable rows = ctx.query("SELECT w.warehouse AS Warehouse, m.description AS Description"
                                 " FROM user_warehouse w LEFT JOIN warehouse m ON m.warehouse = w.warehouse"
                                 " WHERE w.user_id = ?1 ORDER BY w.warehouse",
                                 binds);
    if (rows.rows.isEmpty())
        rows = ctx.query("SELECT u.warehouse AS Warehouse, m.description AS Description FROM app_user u"
                         " LEFT JOIN warehouse m ON m.warehouse = u.warehouse"
                         " WHERE u.user_id = ?1 AND u.warehouse IS NOT NULL AND u.warehouse <> ''",
                         binds);
    ctx.answer(rows);
}

// get_facility_type (facility type, user [, user group]): the active warehouses of the
// type (every type when blank); for a user linked to warehouses, only those; with a
// user group, only the warehouses some user of the group works in.
void get_facility_type(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT w.warehouse AS Warehouse, w.description AS Description,"
                    " w.facility_type FROM warehouse w"
                    " WHERE w.status = 'ACTIVE' AND (?1 IS NULL OR w.facility_type = ?1)"
                    " AND (NOT EXISTS (SELECT 1 FROM user_warehouse u WHERE u.user_id = ?2)"
                    "      OR EXISTS (SELECT 1 FROM user_warehouse u"
                    "                 WHERE u.user_id = ?2 AND u.warehouse = w.warehouse))"
                    " AND (?3 IS NULL OR EXISTS (SELECT 1 FROM app_user g"
                    "      WHERE g.user_group = ?3 AND (g.warehouse = w.warehouse"
                    "        OR EXISTS (SELECT 1 FROM user_warehouse u"
                    "                   WHERE u.user_id = g.user_id AND u.warehouse = w.warehouse))))"
                    " ORDER BY w.warehouse",
                    {keyOrNull(args, 0), key(args, 1), keyOrNull(args, 2)});
}

// get_whse_station2 (warehouse, station type): the active stations of that type.
void get_whse_station2(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT station, description AS Description, station_type FROM station"
                    " WHERE warehouse = ?1 AND (?2 IS NULL OR station_type = ?2)"
                    " AND status = 'ACTIVE' ORDER BY station",
                    {key(args, 0), keyOrNull(args, 1)});
}

// get_station2 (client, station type): the active stations of that type in the client's
// warehouses, shared ones and the client's own.
void get_station2(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT s.station, s.warehouse AS Warehouse, s.description AS Description"
                    " FROM station s"
                    " WHERE s.station_type = ?2 AND s.status = 'ACTIVE'"
                    " AND (s.client IS NULL OR s.client = '' OR s.client = ?1)"
                    " AND s.warehouse IN (SELECT warehouse FROM client WHERE client = ?1"
                    "                     UNION SELECT warehouse FROM client_warehouse WHERE client = ?1)"
                    " ORDER BY s.warehouse, s.station",
                    {key(args, 0), key(args, 1)});
}

// get_whse_zone (warehouse, active flag): the zones of the warehouse; "Y" the active ones.
void get_whse_zone(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT zone AS Zone, description AS Description, zone_type FROM zone"
                    " WHERE warehouse = ?1 AND (?2 = 0 OR status = 'ACTIVE') ORDER BY zone",
                    {key(args, 0), isWord(args, 1, "Y") ? 1 : 0});
}

// product_prefer_location_get (client, item, warehouse): the item's preferred locations.
void product_prefer_location_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT location AS Location, seq FROM product_prefer_location"
                    " WHERE client = ?1 AND item = ?2 AND warehouse = ?3 ORDER BY seq, location",
                    {key(args, 0), key(args, 1), key(args, 2)});
}

// ---- units ------------------------------------------------------------------------------

// get_product_uom (client [, item]): the units of the items matching the item (a "%"
// pattern is honoured), smallest first; without an item, every unit the client's
// products use.
void get_product_uom(Context& ctx, const Args& args)
{
    const QVariant item = keyOrNull(args, 1);
    if (item.isNull()) {
        ctx.answerQuery("SELECT uom AS UOM, min(qty_per_uom) AS qty_per_uom FROM product_uom"
                        " WHERE client = ?1 GROUP BY uom ORDER BY min(qty_per_uom), uom",
                        {key(args, 0)});
        return;
    }
    ctx.answerQuery("SELECT uom AS UOM, qty_per_uom, item AS item_no FROM product_uom"
                    " WHERE client = ?1 AND item LIKE ?2 ORDER BY item, seq, qty_per_uom",
                    {key(args, 0), item});
}

// ---- documents --------------------------------------------------------------------------

// extract_purchase_order (client, status [, column]): the client's purchase orders in
// that status (any status when blank); with a column, that column alone.
void extract_purchase_order(Context& ctx, const Args& args)
{
    static const QHash<QString, QString> columns = {
        {"order_no", "order_no"}, {"reference_no", "reference_no"}, {"supplier", "supplier"},
        {"warehouse", "warehouse"}, {"status", "status"}, {"letter_of_credit", "letter_of_credit"},
        {"currency", "currency"}, {"create_date", "create_date"}};
    const QVariantList binds{key(args, 0), keyOrNull(args, 1)};
    const QString requested = key(args, 2);
    if (requested.isEmpty()) {
        ctx.answerQuery("SELECT order_no AS Order_No, reference_no, supplier AS Supplier,"
                        " warehouse AS Warehouse, status AS Status, letter_of_credit,"
                        " create_date FROM purchase_order"
                        " WHERE client = ?1 AND (?2 IS NULL OR status = ?2) ORDER BY order_no",
                        binds);
        return;
    }
    const QString column = columns.value(requested.toLower());
    if (column.isEmpty())
        ctx.raise(QStringLiteral("Invalid column name '%1'.").arg(requested), 207);
    // The answer column carries the name as asked, so that the caller finds it.
    const QString answerName = QString(requested).replace(u'"', QString());
    ctx.answerQuery(QStringLiteral("SELECT %1 AS \"%2\" FROM purchase_order"
                                   " WHERE client = ?1 AND (?2 IS NULL OR status = ?2)"
                                   " ORDER BY order_no")
                        .arg(column, answerName)
                        .toUtf8(),
                    binds);
}

// tms_shipment_container_get (client, direction, shipment): the containers of the
// shipment, or of every shipment of the client in that direction when blank. Read by
// name (Container_No) and, by the shipment advices, by position: number, type and seal
// first.
void tms_shipment_container_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT c.container_no AS Container_No, c.container_type, c.seal_no, c.shipment_no,"
                    " c.booking_ref, c.maker, c.last_update FROM shipment_container c"
                    " JOIN shipment s ON s.shipment_no = c.shipment_no"
                    " WHERE s.client = ?1 AND (?2 IS NULL OR s.direction = ?2)"
                    " AND (?3 IS NULL OR s.shipment_no = ?3)"
                    " ORDER BY c.shipment_no, c.container_no",
                    {key(args, 0), keyOrNull(args, 1), keyOrNull(args, 2)});
}

// shipment_no_get (direction, status, client): the client's shipments in that direction
// that are still open to documents: the status argument names the status the list
// leaves out (the screens pass "CLOSED").
void shipment_no_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT shipment_no, status AS Status, vessel, eta, etd FROM shipment"
                    " WHERE client = ?3 AND (?1 IS NULL OR direction = ?1)"
                    " AND (?2 IS NULL OR status <> ?2)"
                    " ORDER BY shipment_no",
                    {keyOrNull(args, 0), keyOrNull(args, 1), key(args, 2)});
}

// ---- the user's last accessed client and company ------------------------------------------

// last_entity_accessed_update (entity, value, user): remembers the value as the user's
// parameter of that name, which the next sign-on reads back.
void last_entity_accessed_update(Context& ctx, const Args& args)
{
    const QString entity = key(args, 0);
    const QString user = key(args, 2);
    if (entity.isEmpty() || user.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Entity and user are required."));
        return;
    }
    ctx.upsert(QStringLiteral("user_parameter"), {QStringLiteral("user_id"), QStringLiteral("param_code")},
               {{QStringLiteral("user_id"), user},
                {QStringLiteral("param_code"), entity},
                {QStringLiteral("param_value"), key(args, 1)}});
    ctx.answerStatus(0);
}

// ---- the generic look-up ------------------------------------------------------------------

struct KindRegistry {
    std::mutex mutex;
    QHash<QString, Procedure> kinds;
};

KindRegistry& kindRegistry()
{
    static KindRegistry registry;
    return registry;
}

// frmPopupHelp_grid_get (kind, search values 1 to 15).
void frmPopupHelp_grid_get(Context& ctx, const Args& args)
{
    const QString kind = args.text(0);
    Procedure handler;
    {
        KindRegistry& registry = kindRegistry();
        std::lock_guard lock(registry.mutex);
        handler = registry.kinds.value(kind);
    }
    if (!handler)
        ctx.raise(QStringLiteral("The look-up list '%1' is not available.").arg(kind));
    handler(ctx, args);
}

// "COMPANY": 1 company pattern, 2 "GROUP", 3 user group.
void popupCompany(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT company AS Company, company_name FROM company"
                    " WHERE status = 'ACTIVE' AND (?1 IS NULL OR company LIKE ?1)"
                    " ORDER BY company",
                    {prefixPattern(args, 1)});
}

// "COMPANY CLIENT": 1 company, 2 client prefix as typed, 3 user group (when given, only
// the clients the group may work for).
void popupCompanyClient(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT c.client AS Client, c.client_name FROM client c"
                    " WHERE c.company = ?1 AND c.status = 'ACTIVE'"
                    " AND (?2 IS NULL OR c.client LIKE ?2)"
                    " AND (?3 IS NULL OR EXISTS (SELECT 1 FROM user_group_client g"
                    "      WHERE g.user_group = ?3 AND g.client = c.client))"
                    " ORDER BY c.client",
                    {key(args, 1), prefixPattern(args, 2), keyOrNull(args, 3)});
}

// "CUSTOMER": 1 client, 2 pattern, 3 "CODE" or "NAME" (what the pattern matches).
void popupCustomer(Context& ctx, const Args& args)
{
    const QVariantList binds{key(args, 1), prefixPattern(args, 2)};
    if (isWord(args, 3, "NAME")) {
        ctx.answerQuery("SELECT customer AS Customer, customer_name, city, country AS Country"
                        " FROM customer WHERE client = ?1 AND status = 'ACTIVE'"
                        " AND (?2 IS NULL OR customer_name LIKE ?2)"
                        " ORDER BY customer_name, customer",
                        binds);
        return;
    }
    ctx.answerQuery("SELECT customer AS Customer, customer_name, city, country AS Country"
                    " FROM customer WHERE client = ?1 AND status = 'ACTIVE'"
                    " AND (?2 IS NULL OR customer LIKE ?2) ORDER BY customer",
                    binds);
}

// "SUPPLIER": 1 client, 2 pattern, 3 status filter ("APPROVED": the active suppliers).
void popupSupplier(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT supplier AS Supplier, supplier_name, country AS Country"
                    " FROM supplier WHERE client = ?1 AND (?2 IS NULL OR supplier LIKE ?2)"
                    " AND (?3 = 0 OR status IN ('ACTIVE', 'APPROVED')) ORDER BY supplier",
                    {key(args, 1), prefixPattern(args, 2), isWord(args, 3, "APPROVED") ? 1 : 0});
}

// "PARAMETER": 1 group, 2 the field's text (a prefix), 3 user group, 4 filter word. With
// "CODE" the description comes first, so that the window's country rule hands the field
// the code. A field that holds a whole code of the group (a drop-down showing its
// current code) lists the whole group: the user opened it to choose another code, and a
// list of that one code would answer by itself.
void popupParameter(Context& ctx, const Args& args)
{
    const bool wholeCode = !key(args, 2).isEmpty()
                           && anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = ?1 AND param_code = ?2"
                                          " AND status = 'ACTIVE'",
                                     {key(args, 1), key(args, 2)});
    const QVariantList binds{key(args, 1), wholeCode ? QVariant() : prefixPattern(args, 2)};
    if (isWord(args, 4, "CODE")) {
        ctx.answerQuery("SELECT param_desc AS Param_desc, param_code AS Param_Code, param_value"
                        " FROM parameter WHERE param_group = ?1 AND status = 'ACTIVE'"
                        " AND (?2 IS NULL OR param_code LIKE ?2) ORDER BY param_desc, param_code",
                        binds);
        return;
    }
    ctx.answerQuery("SELECT param_code AS Param_Code, param_desc AS Param_desc, param_value"
                    " FROM parameter WHERE param_group = ?1 AND status = 'ACTIVE'"
                    " AND (?2 IS NULL OR param_code LIKE ?2) ORDER BY sort_seq, param_code",
                    binds);
}

// ---- demo rows ------------------------------------------------------------------------------

void demoLists(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();

    // Every demo group works for both demo clients: the administrators, the supervisors,
    // the clerks and the support staff (Default Admin gets its rows with the products);
    // the administrator works in both warehouses.
    for (const char* group : {"SYSADMIN", "SUPERVISOR", "CLERK", "DEVELOPER"})
        ctx.exec("INSERT INTO user_group_client (user_group, client)"
                 " VALUES (?1, 'DEMO'), (?1, 'ACME') ON CONFLICT DO NOTHING",
                 {QString::fromLatin1(group)});
    ctx.exec("INSERT INTO user_warehouse (user_id, warehouse)"
             " VALUES ('ADMIN', 'WH01'), ('ADMIN', 'WH02') ON CONFLICT DO NOTHING");

    ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq) VALUES"
             " ('DEPARTMENT', 'WAREHOUSE', 'Warehouse operations', 1),"
             " ('DEPARTMENT', 'FINANCE', 'Finance and billing', 2),"
             " ('DEPARTMENT', 'CUSTSERV', 'Customer service', 3) ON CONFLICT DO NOTHING");

    addRows(ctx, "product_prefer_location", {"client", "item", "warehouse", "location", "seq"},
            {{"DEMO", "ITEM001", "WH01", "P-01-01", 1}, {"DEMO", "ITEM001", "WH01", "A-01-01-1", 2},
             {"DEMO", "ITEM002", "WH01", "P-01-02", 1}, {"ACME", "TV-55", "WH01", "B-02-01-1", 1}});

    addRows(ctx, "product_owner", {"client", "item", "customer"},
            {{"DEMO", "ITEM001", "CUST01"}, {"DEMO", "ITEM001", "CUST03"}, {"DEMO", "ITEM003", "CUST03"}});

    addRows(ctx, "tbl_street", {"street_name", "city", "post_code", "country"},
            {{"Jalan Besar", "Petaling Jaya", "46200", "MY"}, {"Jalan Pasar", "Kuala Lumpur", "55100", "MY"},
             {"Lebuh Pantai", "George Town", "10300", "MY"}, {"Jalan Burma", "George Town", "10050", "MY"}});

    addRows(ctx, "task_priority", {"task_type", "description", "priority"},
            {{"PUTAWAY", "Put away received stock", 40}, {"PICK", "Pick for orders", 20},
             {"REPLENISH", "Replenish pick faces", 30}, {"RELOCATE", "Relocate pallets", 60}});

    addRows(ctx, "purchase_order", {"client", "order_no", "reference_no", "supplier", "warehouse", "status",
                                    "currency", "create_date", "created_by"},
            {{"DEMO", "PO00000001", "REF-2601", "SUP01", "WH01", "DATA ENTRY", "MYR", now.date(), "SYSTEM"},
             {"DEMO", "PO00000002", "REF-2602", "SUP02", "WH01", "DATA ENTRY", "MYR", now.date(), "SYSTEM"},
             {"DEMO", "PO00000003", "REF-2588", "SUP01", "WH01", "CLOSED", "MYR", now.date(), "SYSTEM"},
             {"ACME", "PO00000004", "ACME-77", "SUP01", "WH01", "DATA ENTRY", "USD", now.date(), "SYSTEM"}});

    addRows(ctx, "shipment", {"shipment_no", "client", "direction", "status", "ship_mode", "vessel", "created_at"},
            {{"IMP0001", "DEMO", "IMPORT", "OPEN", "SEA", "MV Straits Star", now},
             {"IMP0002", "DEMO", "IMPORT", "CLOSED", "SEA", "MV Harbour Light", now},
             {"EXP0001", "DEMO", "EXPORT", "OPEN", "SEA", "MV Straits Star", now},
             {"EXP0002", "ACME", "EXPORT", "OPEN", "AIR", QVariant(), now}});
    addRows(ctx, "shipment_container", {"shipment_no", "container_no", "container_type", "seal_no"},
            {{"IMP0001", "MSKU1234565", "40HC", "SL001"}, {"IMP0001", "TGHU7654320", "20GP", "SL002"},
             {"IMP0002", "CSQU3054383", "20GP", "SL003"}, {"EXP0001", "OOLU8811223", "40GP", "SL004"}});
}

} // namespace

void registerPopupHelpKind(const QString& kind, Procedure handler)
{
    KindRegistry& registry = kindRegistry();
    std::lock_guard lock(registry.mutex);
    registry.kinds.insert(kind, std::move(handler));
}

void registerListsAndLookups()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("get_client"), get_client, read, signedOn());
    registerProcedure(QStringLiteral("get_group_clients"), get_group_clients, read, signedOn());
    registerProcedure(QStringLiteral("get_product_owner"), get_product_owner, read, signedOn());
    registerProcedure(QStringLiteral("user_group_access_control_get"), user_group_access_control_get, read, signedOn());
    registerProcedure(QStringLiteral("get_validation_code"), get_validation_code, read, signedOn());
    registerProcedure(QStringLiteral("order_type_get"), order_type_get, read, signedOn());
    registerProcedure(QStringLiteral("user_group_authorised_get"), user_group_authorised_get, read, actor(1));
    registerProcedure(QStringLiteral("get_task_operator"), get_task_operator, read, signedOn());
    registerProcedure(QStringLiteral("get_user_warehouse"), get_user_warehouse, read, actor(1));
    registerProcedure(QStringLiteral("get_facility_type"), get_facility_type, read, actor(2));
    registerProcedure(QStringLiteral("get_whse_station2"), get_whse_station2, read, signedOn());
    registerProcedure(QStringLiteral("get_station2"), get_station2, read, signedOn());
    registerProcedure(QStringLiteral("get_whse_zone"), get_whse_zone, read, signedOn());
    registerProcedure(QStringLiteral("product_prefer_location_get"), product_prefer_location_get, read, signedOn());
    registerProcedure(QStringLiteral("get_product_uom"), get_product_uom, read, signedOn());
    registerProcedure(QStringLiteral("extract_purchase_order"), extract_purchase_order, read, signedOn());
    registerProcedure(QStringLiteral("tms_shipment_container_get"), tms_shipment_container_get, read, signedOn());
    registerProcedure(QStringLiteral("shipment_no_get"), shipment_no_get, read, signedOn());
    registerProcedure(QStringLiteral("last_entity_accessed_update"), last_entity_accessed_update, Access::Write, actor(3));
    registerProcedure(QStringLiteral("frmPopupHelp_grid_get"), frmPopupHelp_grid_get, read, signedOn());

    registerPopupHelpKind(QStringLiteral("COMPANY"), popupCompany);
    registerPopupHelpKind(QStringLiteral("COMPANY CLIENT"), popupCompanyClient);
    registerPopupHelpKind(QStringLiteral("CUSTOMER"), popupCustomer);
    registerPopupHelpKind(QStringLiteral("SUPPLIER"), popupSupplier);
    registerPopupHelpKind(QStringLiteral("PARAMETER"), popupParameter);
    // The console's day options: a group's codes in their order, under the list's own layout.
    registerPopupHelpKind(QStringLiteral("PARAMETERSORTED"), popupParameter);

    registerInitStep(QStringLiteral("lists and look-ups"), demoLists);
}

} // namespace server::procedures
