// Procedures of the products, stock, numbering, checks, client parameters and the party,
// parameter and reference getters, with their demo rows.
//
// Names that reach these procedures from the client (a product or client field, a
// table and column of the generic getter) are looked up in lists kept here or checked
// against the schema; they never become SQL on their own.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Billing.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/UtilityTools.h"
#include "server/procedures/Procedures.h"

#include <QHash>
#include <QRegularExpression>

namespace server::procedures {

namespace {

using platform::ResultTable;

// The suffix every stored pallet identifier carries after the one the user sees.

ResultTable emptyResult(const QStringList& columns)
{
    ResultTable table;
    table.columns = columns;
    return table;
}

// A fixed list of names the client may ask for, with the column each stands for.
using FieldMap = QHash<QString, QString>; // lower-case requested name -> column

QString mappedColumn(const FieldMap& map, const QString& requested)
{
    return map.value(requested.trimmed().toLower());
}

// ---- client parameters and parameter codes ------------------------------------------------

// client_parameter_tbl_get (client, customer, group, code): the client's parameter rows of
// a group; with a code, that one row. A customer's own value comes before the client's
// value for everyone.
void client_parameter_tbl_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    const QString group = key(args, 2);
    const QVariant code = keyOrNull(args, 3);
    static const QByteArray sql =
        "SELECT param_code AS Param_Code, param_desc AS Param_desc, param_value, default_flag,"
        " customer AS Customer, param_group AS Param_Group, value_type"
        " FROM client_parameter"
        " WHERE client = ?1 AND customer = ?2 AND param_group = ?3 AND (?4 IS NULL OR param_code = ?4)"
        " ORDER BY param_code";
    ResultTable rows = ctx.query(sql, {client, customer, group, code});
    if (rows.rows.isEmpty() && !customer.isEmpty() && !code.isNull())
        rows = ctx.query(sql, {client, QString(), group, code});
    ctx.answer(rows);
}

// get_parameters (group, code): the codes of a parameter group, or one code.
void get_parameters(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT param_code AS Param_Code, param_desc AS Param_desc, param_value, maker,"
        " last_update AS Last_Update, default_flag, status AS Status"
        " FROM parameter WHERE param_group = ?1 AND (?2 IS NULL OR param_code = ?2)"
        " ORDER BY sort_seq, param_code",
        {key(args, 0), keyOrNull(args, 1)});
}

// ---- products ------------------------------------------------------------------------------

// get_product_config (client, item): the tracking flags of the product, in the column
// names the screens read.
void get_product_config(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT lot_flag AS Lot_No, batch_flag AS Batch_No, expiry_flag AS expiry_dt,"
        " production_flag AS production_dt, size_flag AS Item_Size, colour_flag AS Item_Color,"
        " class_flag AS Item_Class, weight_flag AS weight_required, dimension_flag AS Dimensions,"
        " serial_flag AS Serial_No, supplier_flag AS Supplier, owner_flag AS Owner,"
        " dual_uom_flag AS Dual_Uom, bonded_flag AS Bonded_Flag, auto_zoning_flag AS Auto_Zoning,"
        " default_grade, country_flag AS country_origin, non_std_pack_flag AS nonstandard_pack,"
        " catch_weight_flag, description AS Description"
        " FROM product WHERE client = ?1 AND item = ?2",
        {key(args, 0), key(args, 1)});
}

void serial_flag_check(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT serial_flag AS Serial_No FROM product WHERE client = ?1 AND item = ?2",
                    {key(args, 0), key(args, 1)});
}

// get_matching_product (client, item): the client's products whose code is the typed one.
void get_matching_product(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT item AS Item, description AS Description, status AS Status"
                    " FROM product WHERE client = ?1 AND item = ?2",
                    {key(args, 0), key(args, 1)});
}

// product_field_get (client, item, field): one named field of the product; a name that
// is not a product field answers no row.
void product_field_get(Context& ctx, const Args& args)
{
    static const FieldMap fields = {
        {"description", "description"}, {"status", "status"}, {"default_grade", "default_grade"},
        {"image_filename", "image_filename"}, {"base_uom", "base_uom"}, {"uom", "base_uom"},
        {"product_group", "product_group"}, {"supplier", "supplier"}, {"unit_price", "unit_price"},
        {"unit_cost", "unit_cost"}, {"weight", "weight"}, {"volume", "volume"},
        {"currency", "currency"}, {"serial_no", "serial_flag"}};
    const QString column = mappedColumn(fields, args.text(2));
    if (column.isEmpty()) {
        ctx.answer(emptyResult({QStringLiteral("field_value")}));
        return;
    }
    ctx.answerQuery(("SELECT " + column + " AS field_value FROM product"
                     " WHERE client = ?1 AND item = ?2").toUtf8(),
                    {key(args, 0), key(args, 1)});
}

void product_description_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT description AS Description FROM product WHERE client = ?1 AND item = ?2",
                    {key(args, 0), key(args, 1)});
}

void client_item_count(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT count(*) AS item_count FROM product WHERE client = ?1", {key(args, 0)});
}

// ---- stock quantities, units and prices ---------------------------------------------------

// compute_item_stock2 (client, item, grade, lot, batch, size, colour, class, customer,
// supplier, packing, warehouse): the item's stock position over the stock lines that
// match every attribute given; sold is the base quantity of the item's waiting
// sales-order lines (of the grade, when one is given). Stock on order and due for
// replenishment come from the order documents of later subsystems; none is recorded here.
// The customer selects the stock the customer owns and the stock nobody owns, which any
// customer's order may take.
void compute_item_stock2(Context& ctx, const Args& args)
{
    QVariantList binds{key(args, 0), key(args, 1)};
    for (int i = 2; i < 12; ++i)
        binds << keyOrNull(args, i);
    // Every figure in the item's base unit, whatever unit a line is kept in (the sales
    // figure is one already). Reserved is what picks hold of available stock, never more
    // than a line holds: available less reserved is what the stock query offers, and
    // free what is left of that once the waiting sales are served.
    ctx.answerQuery(
        "SELECT coalesce(sum(s.qty * s.factor), 0) AS qoh,"
        " coalesce(sum(CASE WHEN s.stock_status = 'AVAILABLE' THEN s.qty * s.factor END), 0) AS qty_avail,"
        " 0 AS qoo,"
        " coalesce(sum(CASE WHEN s.stock_status = 'PICKING' THEN s.qty * s.factor END), 0) AS qty_picking,"
        " coalesce(sum(CASE WHEN s.stock_status = 'PICKED' THEN s.qty * s.factor END), 0) AS qty_picked,"
        " coalesce(sum(CASE WHEN s.stock_status = 'RECEIVING' THEN s.qty * s.factor END), 0) AS qty_rcvg,"
        " (SELECT coalesce(sum(o.qty_base), 0) FROM sales_order_line o WHERE o.client = ?1 AND o.item_no = ?2"
        "  AND o.line_status = 'WAITING' AND (?3 IS NULL OR o.grade = ?3)) AS qty_sales,"
        " coalesce(sum(CASE WHEN s.stock_status <> 'AVAILABLE' OR s.qty_reserved <= 0 THEN 0"
        "  WHEN s.qty_reserved > s.qty THEN s.qty * s.factor ELSE s.qty_reserved * s.factor END), 0) AS qty_reserved,"
        " coalesce(sum(CASE WHEN s.stock_status NOT IN ('AVAILABLE', 'PICKING', 'PICKED', 'RECEIVING')"
        " THEN s.qty * s.factor END), 0) AS qty_non_pick,"
        " 0 AS qty_replenish"
        " FROM (SELECT l.stock_status, l.qty, l.qty_reserved, COALESCE(u.qty_per_uom, 1) AS factor FROM stock l"
        "  LEFT JOIN product_uom u ON u.client = l.client AND u.item = l.item AND u.uom = l.uom"
        "  WHERE l.client = ?1 AND l.item = ?2"
        "  AND (?3 IS NULL OR l.grade = ?3) AND (?4 IS NULL OR l.lot_no = ?4)"
        "  AND (?5 IS NULL OR l.batch_no = ?5) AND (?6 IS NULL OR l.size_code = ?6)"
        "  AND (?7 IS NULL OR l.colour = ?7) AND (?8 IS NULL OR l.class_code = ?8)"
        "  AND (?9 IS NULL OR l.owner IS NULL OR l.owner = ?9) AND (?10 IS NULL OR l.supplier = ?10)"
        "  AND (?11 IS NULL OR l.uom = ?11) AND (?12 IS NULL OR l.warehouse = ?12)) s",
        binds);
}

// How many base units one `uom` of the item holds; false when the item lacks the unit.
bool unitFactor(Context& ctx, const QString& client, const QString& item, const QString& uom,
                double* factor)
{
    const QVariant value = ctx.scalar(
        "SELECT qty_per_uom FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3",
        {client, item, uom});
    if (value.isNull())
        return false;
    *factor = value.toDouble();
    return true;
}

// get_equivalent_qty (client, item, whole unit, whole qty, loose unit, loose qty, target
// unit): the two quantities in the target unit; no row when a unit that carries a
// quantity, or the target, is not a unit of the item.
void get_equivalent_qty(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    double base = 0;
    for (int i : {2, 4}) {
        const double qty = args.number(i + 1, 0);
        if (qty == 0)
            continue;
        double factor = 0;
        if (!unitFactor(ctx, client, item, key(args, i), &factor)) {
            ctx.answer(emptyResult({QStringLiteral("equivalent_qty")}));
            return;
        }
        base += qty * factor;
    }
    double target = 0;
    if (!unitFactor(ctx, client, item, key(args, 6), &target) || target == 0) {
        ctx.answer(emptyResult({QStringLiteral("equivalent_qty")}));
        return;
    }
    ctx.answerRow({{QStringLiteral("equivalent_qty"), base / target}});
}

// get_unit_qty2 (client, item, unit, qty, second unit, second qty): both quantities in
// single (base) units.
void get_unit_qty2(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    if (ctx.scalar("SELECT 1 FROM product WHERE client = ?1 AND item = ?2", {client, item}).isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Item %1 not found for client %2.").arg(item, client),
                         QString(), {{QStringLiteral("unit_qty"), QVariant()}});
        return;
    }
    double total = 0;
    for (int i : {2, 4}) {
        const double qty = args.number(i + 1, 0);
        if (qty == 0)
            continue;
        const QString uom = key(args, i);
        double factor = 0;
        if (!unitFactor(ctx, client, item, uom, &factor)) {
            ctx.answerStatus(-1, QStringLiteral("Unit of measure %1 is not set up for item %2.")
                                     .arg(uom.isEmpty() ? QStringLiteral("(blank)") : uom, item),
                             QString(), {{QStringLiteral("unit_qty"), QVariant()}});
            return;
        }
        total += qty * factor;
    }
    ctx.answerStatus(0, QString(), QString(), {{QStringLiteral("unit_qty"), total}});
}

// get_uom ([unit]): every unit of measure, or one.
void get_uom(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT uom AS UOM, description AS Description, decimals, uom_type FROM uom"
                    " WHERE ?1 IS NULL OR uom = ?1 ORDER BY uom",
                    {keyOrNull(args, 0)});
}

// product_uom_whole_loose_get (client, item): the loose unit (the smallest) and the
// whole or packing unit (the largest below a pallet) of the item.
void product_uom_whole_loose_get(Context& ctx, const Args& args)
{
    const QVariantList binds{key(args, 0), key(args, 1)};
    const QVariant loose = ctx.scalar(
        "SELECT uom FROM product_uom WHERE client = ?1 AND item = ?2 ORDER BY qty_per_uom, seq LIMIT 1",
        binds);
    if (loose.isNull()) {
        ctx.answer(emptyResult({QStringLiteral("item_uom"), QStringLiteral("item_packing")}));
        return;
    }
    QVariant whole = ctx.scalar(
        "SELECT p.uom FROM product_uom p LEFT JOIN uom u ON u.uom = p.uom"
        " WHERE p.client = ?1 AND p.item = ?2 AND coalesce(u.uom_type, '') <> 'PALLET'"
        " ORDER BY p.qty_per_uom DESC, p.seq LIMIT 1",
        binds);
    if (whole.isNull())
        whole = loose;
    ctx.answerRow({{QStringLiteral("item_uom"), loose}, {QStringLiteral("item_packing"), whole}});
}

// item_cost_get (client, supplier, item): the supplier's cost of the item, else the
// product's own cost.
void item_cost_get(Context& ctx, const Args& args)
{
    const QVariantList binds{key(args, 0), key(args, 1), key(args, 2)};
    ResultTable rows = ctx.query("SELECT currency AS Currency, unit_price FROM item_cost"
                                 " WHERE client = ?1 AND supplier = ?2 AND item = ?3",
                                 binds);
    if (rows.rows.isEmpty())
        rows = ctx.query("SELECT currency AS Currency, unit_cost AS unit_price FROM product"
                         " WHERE client = ?1 AND item = ?3",
                         binds);
    ctx.answer(rows);
}

// get_selling_price (client, customer, item): the customer's price, else the client's
// list price, else the product's price.
void get_selling_price(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    const QString item = key(args, 2);
    static const QByteArray sql = "SELECT currency AS Currency, unit_price FROM selling_price"
                                  " WHERE client = ?1 AND customer = ?2 AND item = ?3";
    ResultTable rows = ctx.query(sql, {client, customer, item});
    if (rows.rows.isEmpty() && !customer.isEmpty())
        rows = ctx.query(sql, {client, QString(), item});
    if (rows.rows.isEmpty())
        rows = ctx.query("SELECT currency AS Currency, unit_price FROM product"
                         " WHERE client = ?1 AND item = ?2",
                         {client, item});
    ctx.answer(rows);
}

// ---- numbering ----------------------------------------------------------------------------

QString padded(const QString& prefix, qint64 number, int length)
{
    return prefix + QString::number(number).rightJustified(length, u'0');
}

// One series of last_number_counter, as a draw reads it.
struct Series {
    QString group;
    QString docType;
    QString orderType;
    QString prefix; // with the alpha part
    qint64 last = 0;
    QVariant start;
    QVariant max;
    int digits = 0; // the reference length less prefix and alpha, at least one
    qint64 next = 0;

    QString number(qint64 n) const { return padded(prefix, n, digits); }
    bool exhausted(qint64 n) const { return !max.isNull() && n > max.toLongLong(); }
};

// The series of a document type for the warehouse: in the warehouse's series group
// (blank: "DEFAULT"), else in "DEFAULT"; within a group the order type's own series
// before the one of the whole document type. Its row stays locked until the call ends, so
// two workstations never draw the same number.
bool findSeries(Context& ctx, const QString& warehouse, const QString& docType, const QString& orderType,
                Series* series)
{
    const QByteArray sql =
        "SELECT n.seq_group, n.doc_type, n.order_type, n.prefix || n.alpha, n.last_number, n.start_number,"
        " n.max_number, n.ref_length - LENGTH(n.prefix) - LENGTH(n.alpha)"
        " FROM last_number_counter n"
        " WHERE n.doc_type = ?2 AND (n.order_type = ?3 OR n.order_type = '')"
        "   AND n.seq_group IN (COALESCE((SELECT NULLIF(w.seq_group, '') FROM warehouse w"
        "                                 WHERE w.warehouse = ?1), 'DEFAULT'), 'DEFAULT')"
        " ORDER BY CASE WHEN n.seq_group = 'DEFAULT' THEN 1 ELSE 0 END,"
        "          CASE WHEN n.order_type = '' THEN 1 ELSE 0 END"
        " LIMIT 1"
        + ctx.forUpdate();
    const ResultTable rows = ctx.query(sql, {warehouse, docType, orderType});
    if (rows.rows.isEmpty())
        return false;
    const QVariantList& row = rows.rows.first();
    *series = {row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
               row.value(3).toString(), row.value(4).toLongLong(), row.value(5), row.value(6),
               std::max(1, row.value(7).toInt())};
    series->next = series->last + 1;
    if (!series->start.isNull() && series->next < series->start.toLongLong())
        series->next = series->start.toLongLong();
    return true;
}

// Records that `number` was handed out; the next call gets the one after.
void advanceSeries(Context& ctx, const Series& series, qint64 number, const QString& issued,
                   const QString& user)
{
    ctx.exec("UPDATE last_number_counter SET last_number = ?4,"
             " issued_number = CASE WHEN issued_number < ?4 THEN ?4 ELSE issued_number END,"
             " last_issued = ?5, maker = ?6, create_date = ?7"
             " WHERE seq_group = ?1 AND doc_type = ?2 AND order_type = ?3",
             {series.group, series.docType, series.orderType, number, issued,
              user.isEmpty() ? ctx.login() : user, ctx.now()});
}

// The status row of a series whose range has no number left.
void answerExhausted(Context& ctx, const Series& series, const QString& column)
{
    ctx.answerStatus(-1,
                     QStringLiteral("The number series %1 of group %2 has no number left.")
                         .arg(series.docType, series.group),
                     QStringLiteral("Its range ends at %1; please extend it in the document references.")
                         .arg(series.max.toLongLong()),
                     {{column, QVariant()}});
}

// Hands out the series' next number as `column` of a status row with status 0.
void drawNext(Context& ctx, const Series& series, const QString& user, const QString& column)
{
    if (series.exhausted(series.next)) {
        answerExhausted(ctx, series, column);
        return;
    }
    const QString number = series.number(series.next);
    advanceSeries(ctx, series, series.next, number, user);
    ctx.answerStatus(0, QString(), QString(), {{column, number}});
}

// get_next_seq (warehouse, document type, user, order type): the next number of the
// series with status 0; no row when the type has no series, which the client reads as
// no number.
void get_next_seq(Context& ctx, const Args& args)
{
    Series series;
    if (!findSeries(ctx, key(args, 0), key(args, 1), key(args, 3), &series)) {
        ctx.answer(emptyResult({QStringLiteral("next_seq")}));
        return;
    }
    drawNext(ctx, series, key(args, 2), QStringLiteral("next_seq"));
}

// The next identifier of a range handed to us from outside.
void drawFromRange(Context& ctx, const QString& docType, const QString& rangeKey, const QString& user)
{
    const Columns noNumber{{QStringLiteral("next_seq"), QVariant()}};
    const ResultTable rows = ctx.query(
        "SELECT prefix, next_id, last_id, id_length FROM document_id_range"
        " WHERE doc_type = ?1 AND range_key = ?2"
            + ctx.forUpdate(),
        {docType, rangeKey});
    const QString what = rangeKey.isEmpty() ? docType : docType + u' ' + rangeKey;
    if (rows.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("No identifier range is set up for %1.").arg(what),
                         QString(), noNumber);
        return;
    }
    const QVariantList& row = rows.rows.first();
    const qint64 next = row.value(1).toLongLong();
    if (next > row.value(2).toLongLong()) {
        ctx.answerStatus(-1, QStringLiteral("The identifier range of %1 is used up.").arg(what),
                         QStringLiteral("Please set up a new range."), noNumber);
        return;
    }
    ctx.exec("UPDATE document_id_range SET next_id = next_id + 1, changed_by = ?3, changed_at = ?4"
             " WHERE doc_type = ?1 AND range_key = ?2",
             {docType, rangeKey, user.isEmpty() ? ctx.login() : user, ctx.now()});
    ctx.answerStatus(0, QString(), QString(),
                     {{QStringLiteral("next_seq"), padded(row.value(0).toString(), next, row.value(3).toInt())}});
}

// range_document_id_get (user, flag, key, document type, extra key)
void range_document_id_get(Context& ctx, const Args& args)
{
    drawFromRange(ctx, key(args, 3), key(args, 2), key(args, 0));
}

// waybil_id_next (user, flag, carrier, extra)
void waybil_id_next(Context& ctx, const Args& args)
{
    drawFromRange(ctx, QStringLiteral("WAYBILL"), key(args, 2), key(args, 0));
}

// get_next_pallet_no (client, customer): the next stored pallet identifier (the shown
// one followed by the suffix), skipping identifiers that stock already carries.
void get_next_pallet_no(Context& ctx, const Args& args)
{
    const Columns noPallet{{QStringLiteral("Pallet"), QVariant()}};
    const QString client = key(args, 0);
    if (client.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Client code is required."), QString(), noPallet);
        return;
    }
    const QString warehouse = ctx.scalar("SELECT warehouse FROM client WHERE client = ?1", {client}).toString();
    Series series;
    if (!findSeries(ctx, warehouse, QStringLiteral("PALLET"), QString(), &series)) {
        ctx.answerStatus(-1, QStringLiteral("No pallet number series is set up."), QString(), noPallet);
        return;
    }
    qint64 number = series.next;
    QString stored = series.number(number) + kPalletSuffix;
    while (!ctx.scalar("SELECT 1 FROM stock WHERE pallet = ?1 LIMIT 1", {stored}).isNull())
        stored = series.number(++number) + kPalletSuffix;
    if (series.exhausted(number)) {
        answerExhausted(ctx, series, QStringLiteral("Pallet"));
        return;
    }
    advanceSeries(ctx, series, number, stored, ctx.login());
    ctx.answerStatus(0, QString(), QString(), {{QStringLiteral("Pallet"), stored}});
}

// next_custom_lot (user, warehouse, client, item, receipt): the next number of the
// custom lot series.
void next_custom_lot(Context& ctx, const Args& args)
{
    Series series;
    if (!findSeries(ctx, key(args, 1), QStringLiteral("CUSTOM LOT"), QString(), &series)) {
        ctx.answer(emptyResult({QStringLiteral("custom_lot")}));
        return;
    }
    drawNext(ctx, series, key(args, 0), QStringLiteral("custom_lot"));
}

// get_exist_pallet_location (warehouse, stored pallet): every location holding the pallet,
// status 100 (a pallet in stock stays where it stands); else the put-away location its
// open receipt lines give it, status 0 (the receipt may still move it).
void get_exist_pallet_location(Context& ctx, const Args& args)
{
    const QVariantList keys{keyOrNull(args, 0), key(args, 1)};
    ResultTable rows = ctx.query("SELECT DISTINCT location AS Location, 100 AS sqlstatus,"
                                 " 'Pallet is in stock at its location.' AS sqlmsg FROM stock"
                                 " WHERE (?1 IS NULL OR warehouse = ?1) AND pallet = ?2 AND qty > 0"
                                 " ORDER BY location",
                                 keys);
    if (rows.rows.isEmpty())
        rows = ctx.query("SELECT DISTINCT d.location AS Location, 0 AS sqlstatus,"
                         " 'Pallet is on an open receipt.' AS sqlmsg FROM receipt_detail d"
                         " JOIN receipt_header m ON m.client = d.client AND m.receipt_no = d.receipt_no"
                         " WHERE (?1 IS NULL OR m.warehouse = ?1) AND d.pallet_no = ?2 AND d.status <> 'CLOSED'"
                         " AND d.location IS NOT NULL ORDER BY d.location",
                         keys);
    ctx.answer(rows);
}

// ---- warehouse, location and order checks --------------------------------------------------

// location_status_get (warehouse, location): the location's status, "AVAIL" when it
// takes stock ("BLOCKED" otherwise).
void location_status_get(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT status AS Status,"
        " zone AS Zone, location_type, pick_face FROM location WHERE warehouse = ?1 AND location = ?2",
        {key(args, 0), key(args, 1)});
}

// zone_no_location_check (warehouse [, zone]): the zones without any location.
void zone_no_location_check(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT z.zone AS Zone, z.description AS Description FROM zone z"
        " WHERE z.warehouse = ?1 AND (?2 IS NULL OR z.zone = ?2)"
        " AND NOT EXISTS (SELECT 1 FROM location l WHERE l.warehouse = z.warehouse AND l.zone = z.zone)"
        " ORDER BY z.zone",
        {key(args, 0), keyOrNull(args, 1)});
}

// get_warehouse ([warehouse], [user group], [kind], [status]): one warehouse, or every
// one; a status ("ACTIVE" from the warehouse look-up) keeps the warehouses in it. The
// record's fields as the warehouse set-up reads them, with its counts of locations and
// of pallets in stock.
void get_warehouse(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT w.warehouse AS Warehouse, w.description AS Description, w.company AS Company,"
        " w.facility_type, w.address1, w.address2, w.address3, w.country AS Country, w.status AS Status,"
        " w.address1 AS address, w.address2 AS Building, w.address3 AS Street3, w.town AS Town,"
        " w.state AS State, w.post_code, w.phone AS Phone, w.fax, w.seq_group, w.warehouse_cfg,"
        " w.host_whse, w.remark AS Remark, w.warehouse_area, w.walk_seq, w.report_printer AS Report_Printer,"
        " w.gs1_country, w.gs1_company, w.last_sscc,"
        " (SELECT COUNT(*) FROM location l WHERE l.warehouse = w.warehouse) AS num_location,"
        " (SELECT COUNT(DISTINCT s.pallet) FROM stock s WHERE s.warehouse = w.warehouse AND s.qty > 0)"
        "   AS num_pallet"
        " FROM warehouse w WHERE (?1 IS NULL OR w.warehouse = ?1) AND (?2 IS NULL OR w.status = ?2)"
        " ORDER BY w.warehouse",
        {keyOrNull(args, 0), keyOrNull(args, 3)});
}

// client_stock_status_count (user, client, activity): how many activities of that kind
// are open for the client (a count of all clients' stock counts for every client). The
// stock counts open and close them (counts.cpp).
void client_stock_status_count(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT count(*) AS iCount FROM client_activity"
                    " WHERE (client = ?1 OR client = 'ALL CLIENTS') AND activity = ?2 AND status = 'OPEN'",
                    {key(args, 1), key(args, 2)});
}

// field_size_get (table, column): the stored length of a text field.
void field_size_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT field_size FROM field_size WHERE table_name = ?1 AND column_name = ?2",
                    {key(args, 0), key(args, 1)});
}

// order_checksum_get (order kind, client, order): the document's check sum, for the
// clerk to hold against the paper he keys from. "RECEIPT": the quantities of the
// receipt's lines as entered, added up (0 for a receipt without lines). Other kinds carry
// none yet and answer no row.
void order_checksum_get(Context& ctx, const Args& args)
{
    if (key(args, 0).toUpper() == QLatin1String("RECEIPT")) {
        ctx.answerQuery("SELECT coalesce(sum(input_qty), 0) AS check_sum FROM receipt_detail"
                        " WHERE client = ?1 AND receipt_no = ?2",
                        {key(args, 1), key(args, 2)});
        return;
    }
    ctx.answer(emptyResult({QStringLiteral("check_sum")}));
}

// ---- client master and companies ----------------------------------------------------------

// client_master_field_get (client, field): one named field of the client as
// data_string; a name that is not a client field answers no row.
void client_master_field_get(Context& ctx, const Args& args)
{
    static const FieldMap fields = {
        {"client_name", "client_name"}, {"costing", "costing"}, {"currency", "currency"},
        {"email", "email"}, {"contact_person", "contact"}, {"contact", "contact"},
        {"phone", "phone"}, {"company", "company"}, {"warehouse", "warehouse"},
        {"status", "status"}, {"country", "country"},
        {"rch_change_cs", "rch_change_cs"}, {"soh_change_cs", "soh_change_cs"},
        {"poh_change_cs", "poh_change_cs"}, {"doh_change_cs", "doh_change_cs"},
        {"toh_change_cs", "toh_change_cs"}, {"backorder_flag", "backorder_flag"},
        {"interface_export_inship", "interface_export_inship"}, {"file_prefix_inship", "file_prefix_inship"},
        {"customer_owner", "customer_owner"},
        // the client profile's record
        {"interface_export_outship", "interface_export_outship"}, {"file_prefix_outship", "file_prefix_outship"},
        {"state", "state"}, {"fax", "fax"}, {"payment_term", "payment_term"}, {"seq_group", "seq_group"},
        {"ean_code", "ean_code"}, {"country_code", "country_code"}, {"pallet_length", "pallet_length"},
        {"pallet_alpha", "pallet_alpha"}, {"pallet_seq", "pallet_seq"}, {"pick_by", "pick_by"},
        {"reference", "reference_flag"}, {"dlvry_confirmation", "dlvry_confirmation"},
        {"truck_loading", "truck_loading"}, {"pick_method", "pick_method"}, {"putaway_method", "putaway_method"},
        {"pick_seq_method", "pick_seq_method"}, {"pick_pack_first", "pick_pack_first"}, {"bank_code", "bank_code"},
        {"credit_status", "credit_status"}, {"auto_billable", "auto_billable"}, {"bill_to", "bill_to"}};
    const QString column = mappedColumn(fields, args.text(1));
    if (column.isEmpty()) {
        ctx.answer(emptyResult({QStringLiteral("data_string")}));
        return;
    }
    ctx.answerQuery(("SELECT " + column + " AS data_string FROM client WHERE client = ?1").toUtf8(),
                    {key(args, 0)});
}

void get_client_company(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT c.company AS Company, m.company_name FROM client c"
                    " LEFT JOIN company m ON m.company = c.company WHERE c.client = ?1",
                    {key(args, 0)});
}

// get_client_warehouse (client [, selector, user group]): the client's warehouses, its
// own warehouse first.
void get_client_warehouse(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT x.Warehouse, w.description AS Description FROM ("
        " SELECT warehouse AS Warehouse, 0 AS seq FROM client WHERE client = ?1 AND warehouse IS NOT NULL"
        " UNION"
        " SELECT w.warehouse, 1 FROM client_warehouse w JOIN client c ON c.client = w.client"
        " WHERE w.client = ?1 AND w.warehouse <> coalesce(c.warehouse, '')) x"
        " LEFT JOIN warehouse w ON w.warehouse = x.Warehouse"
        " ORDER BY x.seq, x.Warehouse",
        {key(args, 0)});
}

// ---- parties, references and validators ----------------------------------------------------

// customer_master_field_get (client, customer, fields): the named fields (a list joined
// by commas) of one customer, or of every customer of the client.
void customer_master_field_get(Context& ctx, const Args& args)
{
    static const FieldMap fields = {
        {"customer", "customer"}, {"customer_name", "customer_name"},
        {"customer_group", "customer_group"}, {"address1", "address1"}, {"address2", "address2"},
        {"address3", "address3"}, {"city", "city"}, {"postcode", "postcode"},
        {"post_code", "postcode"}, {"country", "country"}, {"contact", "contact"},
        {"contact_person", "contact"}, {"phone", "phone"}, {"email", "email"},
        {"route", "route"}, {"status", "status"}};
    QStringList select;
    for (const QString& requested : args.text(2).split(u',')) {
        const QString name = requested.trimmed();
        const QString column = mappedColumn(fields, name);
        if (column.isEmpty())
            ctx.raise(QStringLiteral("Invalid column name '%1'.").arg(name), 207);
        select << column + QStringLiteral(" AS ") + name;
    }
    const QVariant customer = keyOrNull(args, 1);
    const QString sql = QStringLiteral("SELECT %1 %2 FROM customer WHERE client = ?1"
                                       " AND (?2 IS NULL OR customer = ?2) ORDER BY 1")
                            .arg(customer.isNull() ? QStringLiteral("DISTINCT") : QString(),
                                 select.join(QStringLiteral(", ")));
    ctx.answerQuery(sql.toUtf8(), {key(args, 0), customer});
}

// get_supplier (client, supplier, selector): one supplier, or every supplier of the
// client (selector "Y": the active ones).
// get_supplier (client, code or prefix): the supplier screen's record and list in one
// shape. The supplier whose code is the text exactly answers alone; only a text of one
// character that is no supplier's code is a prefix of the prefix grid, answering the
// suppliers it begins; NULL answers every supplier. Any other text answers nothing, so a
// typed code never loads another supplier.
void get_supplier(Context& ctx, const Args& args)
{
    static const QByteArray columns =
        "SELECT supplier AS Supplier, supplier_name, address1, country AS Country, contact,"
        " phone, phone AS Phone, status AS Status, address1 AS Street, address2 AS Building,"
        " address3 AS Street3, town AS Town, state AS State, post_code, fax, contact AS contact_person,"
        " email, supplier_type, price_type FROM supplier";
    const QVariant code = keyOrNull(args, 1);
    if (args.count() == 2 && !code.isNull()) {
        const platform::ResultTable one =
            ctx.query(columns + " WHERE client = ?1 AND supplier = ?2", {key(args, 0), code});
        if (!one.rows.isEmpty() || code.toString().size() != 1) {
            ctx.answer(one);
            return;
        }
        QString pattern = code.toString();
        pattern.replace(u'\\', QStringLiteral("\\\\")).replace(u'_', QStringLiteral("\\_")).replace(u'%', QStringLiteral("\\%"));
        ctx.answerQuery(columns + " WHERE client = ?1 AND supplier LIKE ?2 ESCAPE '\\' ORDER BY supplier",
                        {key(args, 0), pattern + u'%'});
        return;
    }
    const bool activeOnly = key(args, 2).compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
    ctx.answerQuery(columns + " WHERE client = ?1 AND (?2 IS NULL OR supplier = ?2)"
                              " AND (?3 = 0 OR status IN ('ACTIVE', 'APPROVED')) ORDER BY supplier",
                    {key(args, 0), code, activeOnly ? 1 : 0});
}

void acc_company_get(Context& ctx, const Args& args)
{
    // The list (no company) leads with the look-up's two columns and leaves the logo out;
    // one company's row carries the logo's bytes. address1 ... keep their own names too.
    static const QByteArray columns =
        "SELECT company AS Company, company_name, address1 AS Street, address2 AS Building, address3 AS Street3,"
        " town AS Town, state AS State, country AS Country, post_code, phone AS Phone, fax, remark AS Remark,"
        " seq_group, business_no, gst_no, gst_rate, local_currency, email, status AS Status,"
        " address1, address2, address3";
    if (args.isNull(0) || key(args, 0).isEmpty())
        ctx.answerQuery(columns + " FROM company ORDER BY company");
    else
        ctx.answerQuery(columns + ", logo FROM company WHERE company = ?1", {key(args, 0)});
}

// delivery_route_postal_default (country, post code): the delivery zone whose range of
// post codes holds the code.
void delivery_route_postal_default(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT delivery_zone FROM postal_delivery_zone WHERE country = ?1"
        " AND length(?2) = length(post_code_from) AND ?2 BETWEEN post_code_from AND post_code_to"
        " ORDER BY post_code_from LIMIT 1",
        {key(args, 0), key(args, 1)});
}

// address_composite_get (kind, client, party, extra): the printable address of a
// client, customer, company or warehouse, one line per part.
void address_composite_get(Context& ctx, const Args& args)
{
    const QString kind = key(args, 0).toUpper();
    const QString client = key(args, 1);
    const QString party = key(args, 2);
    ResultTable rows;
    if (kind == u"CLIENT") {
        rows = ctx.query("SELECT client_name, address1, address2, address3, city, postcode, country"
                         " FROM client WHERE client = ?1", {client});
    } else if (kind == u"CUSTOMER") {
        rows = ctx.query("SELECT customer_name, address1, address2, address3, city, postcode, country"
                         " FROM customer WHERE client = ?1 AND customer = ?2", {client, party});
    } else if (kind == u"COMPANY") {
        rows = ctx.query("SELECT company_name, address1, address2, address3, NULL, NULL, country"
                         " FROM company WHERE company = coalesce(?2, (SELECT company FROM client WHERE client = ?1))",
                         {client, party.isEmpty() ? QVariant() : QVariant(party)});
    } else if (kind == u"WAREHOUSE") {
        rows = ctx.query("SELECT description, address1, address2, address3, NULL, NULL, country"
                         " FROM warehouse WHERE warehouse = coalesce(?2, (SELECT warehouse FROM client WHERE client = ?1))",
                         {client, party.isEmpty() ? QVariant() : QVariant(party)});
    }
    if (rows.rows.isEmpty()) {
        ctx.answer(emptyResult({QStringLiteral("address")}));
        return;
    }
    const QVariantList& row = rows.rows.first();
    QStringList lines;
    for (int i : {0, 1, 2, 3})
        if (!row.value(i).toString().trimmed().isEmpty())
            lines << row.value(i).toString().trimmed();
    const QString town = (row.value(5).toString().trimmed() + u' ' + row.value(4).toString().trimmed()).trimmed();
    if (!town.isEmpty())
        lines << town;
    if (!row.value(6).toString().trimmed().isEmpty())
        lines << row.value(6).toString().trimmed();
    ctx.answerRow({{QStringLiteral("address"), lines.join(QStringLiteral("\r\n"))}});
}

// get_exchange_rate (client, from, to): the client's own rate, else the general one,
// else the inverse of the opposite rate; 1 between a currency and itself.
void get_exchange_rate(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString from = key(args, 1);
    const QString to = key(args, 2);
    if (!from.isEmpty() && from.compare(to, Qt::CaseInsensitive) == 0) {
        ctx.answerRow({{QStringLiteral("exchange_rate"), 1.0}});
        return;
    }
    static const QByteArray sql = "SELECT exchange_rate / base_unit FROM exchange_rate WHERE client = ?1"
                                  " AND from_currency = ?2 AND to_currency = ?3";
    for (const QString& owner : {client, QString()}) {
        QVariant rate = ctx.scalar(sql, {owner, from, to});
        if (!rate.isNull()) {
            ctx.answerRow({{QStringLiteral("exchange_rate"), rate.toDouble()}});
            return;
        }
        rate = ctx.scalar(sql, {owner, to, from});
        if (!rate.isNull() && rate.toDouble() != 0) {
            ctx.answerRow({{QStringLiteral("exchange_rate"), 1.0 / rate.toDouble()}});
            return;
        }
    }
    ctx.answer(emptyResult({QStringLiteral("exchange_rate")}));
}

// tax_rate_bill_code_get (company, bill code, date): the rate in force on the date.
void tax_rate_bill_code_get(Context& ctx, const Args& args)
{
    const QDate date = args.date(2, ctx.now().date());
    const QVariant rate = billing::billCodeTaxRate(ctx, key(args, 0), key(args, 1), date);
    if (rate.isNull())
        ctx.answer(emptyResult({QStringLiteral("tax_rate")}));
    else
        ctx.answerRow({{QStringLiteral("tax_rate"), rate.toDouble()}});
}

// Tables the generic getter may read, by the names screens use, with the columns they
// may name. Tables and columns of our own schema are reached under their own names,
// except those that hold accounts, passwords or the installation's settings.
struct GenericTable {
    QString table;
    FieldMap columns; // empty: the table's own columns under their own names
};

const QHash<QString, GenericTable>& genericAliases()
{
    static const QHash<QString, GenericTable> aliases = {
        {"user_profile", {"app_user", {{"userid", "user_id"}, {"user_id", "user_id"},
                                       {"username", "user_name"}, {"user_name", "user_name"},
                                       {"user_group", "user_group"}, {"warehouse", "warehouse"},
                                       {"status", "status"}, {"email", "email"}}}},
        {"client_master", {"client", {}}},
        {"customer_master", {"customer", {}}},
        {"supplier_master", {"supplier", {}}},
        {"product_master", {"product", {}}},
        {"warehouse_master", {"warehouse", {}}},
        // The company directory: a carrier's waybill settings ("waybill_template").
        {"entity_master", {"entity", {}}},
        // A works order's movement is its task type (the order query prints by it).
        {"works_orders", {"wo_stock_movement", {{"works_order", "wo_no"}, {"movement", "task_type"},
                                                {"status", "status"}, {"warehouse", "warehouse"}}}},
    };
    return aliases;
}

} // namespace

bool forbiddenTable(const QString& table)
{
    // The accounts, the sessions and their recorded calls, and the configuration (whose
    // password entries only the server reads).
    static const QStringList forbidden = {"server_account", "installation", "schema_version", "app_user",
                                          "sqlite_sequence", "server_session", "server_call", "server_call_answer",
                                          "system_config"};
    return forbidden.contains(table, Qt::CaseInsensitive) || table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

bool forbiddenColumn(const QString& column)
{
    const QString c = column.toLower();
    return c.contains(QLatin1String("password")) || c.contains(QLatin1String("cipher"))
        || c.contains(QLatin1String("hash"));
}

namespace {

// The real column behind a requested name of a table, or raises 207/208.
QString genericColumn(Context& ctx, const QString& table, const GenericTable* alias, const QString& requested)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QString column;
    if (alias && !alias->columns.isEmpty())
        column = mappedColumn(alias->columns, requested);
    else if (plain.match(requested).hasMatch())
        column = requested;
    if (!column.isEmpty() && !forbiddenColumn(column)) {
        for (const QString& name : ctx.db().columnNames(table))
            if (name.compare(column, Qt::CaseInsensitive) == 0)
                return name;
    }
    ctx.raise(QStringLiteral("Invalid column name '%1'.").arg(requested), 207);
}

// generic_sp_get (table, field [, key column, key value]): one column of a table, of
// the rows whose key column holds the value, or of every row (distinct values).
void generic_sp_get(Context& ctx, const Args& args)
{
    const QString requestedTable = key(args, 0);
    const QString requestedField = key(args, 1);
    const GenericTable* alias = nullptr;
    const auto found = genericAliases().constFind(requestedTable.toLower());
    if (found != genericAliases().constEnd())
        alias = &found.value();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString table = plain.match(alias ? alias->table : requestedTable).hasMatch()
                              ? ctx.db().tableName(alias ? alias->table : requestedTable)
                              : QString();
    if (table.isEmpty() || (!alias && forbiddenTable(table)))
        ctx.raise(QStringLiteral("Invalid object name '%1'.").arg(requestedTable), 208);

    const QString field = genericColumn(ctx, table, alias, requestedField);
    const QString answerName = plain.match(requestedField).hasMatch() ? requestedField : field;
    if (args.isNull(2)) {
        ctx.answerQuery(QStringLiteral("SELECT DISTINCT \"%1\" AS \"%2\" FROM \"%3\" WHERE \"%1\" IS NOT NULL ORDER BY 1")
                            .arg(field, answerName, table).toUtf8());
        return;
    }
    const QString keyColumn = genericColumn(ctx, table, alias, key(args, 2));
    ctx.answerQuery(QStringLiteral("SELECT \"%1\" AS \"%2\" FROM \"%3\" WHERE \"%4\" = ?1 LIMIT 1")
                        .arg(field, answerName, table, keyColumn).toUtf8(),
                    {key(args, 3)});
}

// entity_master_get (code or prefix): the directory's record and its list in one shape
// (docs/server.md, "Record and list in one shape"): NULL or blank lists every entity, an
// entity's own code answers that entity alone, one character lists the codes beginning
// with it, any other text answers nothing. A carrier's waybill range comes from its
// WAYBILL identifier range, the one waybil_id_next draws from.
void entity_master_get(Context& ctx, const Args& args)
{
    static const QByteArray select =
        "SELECT e.entity_code, e.entity_type, e.entity_name, e.street AS Street, e.building AS Building,"
        " e.street3 AS Street3, e.town AS Town, e.state AS State, e.country AS Country, e.post_code,"
        " e.phone AS Phone, e.fax, e.contact_person, e.payment_term, e.currency AS Currency, e.status AS Status,"
        " e.ean_country, e.ean_company, e.business_no, e.email, e.remark AS Remark, e.surcharge,"
        " e.waybill_id_method, r.prefix AS waybill_prefix, r.first_id AS waybill_from, r.last_id AS waybill_to,"
        " r.next_id - 1 AS waybill_last, e.ftp_folder, e.waybill_procedure, e.waybill_template,"
        " e.field_separator AS separator, e.file_type"
        " FROM entity e LEFT JOIN document_id_range r ON r.doc_type = 'WAYBILL' AND r.range_key = e.entity_code";
    const QString code = key(args, 0);
    if (code.isEmpty()) {
        ctx.answerQuery(select + " ORDER BY e.entity_code");
        return;
    }
    ResultTable found = ctx.query(select + " WHERE e.entity_code = ?1", {code});
    if (found.rows.isEmpty() && code.size() == 1)
        found = ctx.query(select + " WHERE UPPER(SUBSTR(e.entity_code, 1, 1)) = ?1 ORDER BY e.entity_code",
                          {code.toUpper()});
    ctx.answer(found);
}

void crm_postal_street_get(Context& ctx, const Args& args)
{
    // A consumer's address may not name its country yet: the post code alone then.
    ctx.answerQuery("SELECT building_number, street_name, building_name FROM postal_street"
                    " WHERE (?1 IS NULL OR country = ?1) AND post_code = ?2 ORDER BY country",
                    {keyOrNull(args, 0), key(args, 1)});
}

void customer_count_check(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT count(*) AS nCount FROM customer WHERE client = ?1 AND customer = ?2",
                    {key(args, 0), key(args, 1)});
}

void supplier_count_check(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT count(*) AS nCount FROM supplier WHERE client = ?1 AND supplier = ?2",
                    {key(args, 0), key(args, 1)});
}

// validate_procedure (name): status 0 when the server has the procedure.
void validate_procedure(Context& ctx, const Args& args)
{
    const QString name = key(args, 0);
    RegisteredProcedure found;
    if (!name.isEmpty() && findProcedure(name, &found))
        ctx.answerStatus(0);
    else
        ctx.answerStatus(-1, QStringLiteral("Stored procedure %1 does not exist.").arg(name));
}

// validate_wi_import (file name): status 0 unless the file was loaded before.
void validate_wi_import(Context& ctx, const Args& args)
{
    const QString file = key(args, 0);
    if (file.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("File name is required."));
        return;
    }
    const ResultTable rows = ctx.query("SELECT imported_at, imported_by FROM import_file_log WHERE file_name = ?1",
                                       {file});
    if (rows.rows.isEmpty()) {
        ctx.answerStatus(0);
        return;
    }
    const QVariantList& row = rows.rows.first();
    ctx.answerStatus(1, QStringLiteral("File %1 has already been imported.").arg(file),
                     QStringLiteral("Imported %1 by %2.")
                         .arg(row.value(0).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                              row.value(1).toString()));
}

// wi_import_file_log_update (file name, user): the WI import's run of the file put rows
// into the installation, so validate_wi_import refuses the file from now on.
void wi_import_file_log_update(Context& ctx, const Args& args)
{
    const QString file = key(args, 0);
    if (file.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("File name is required."));
        return;
    }
    ctx.upsert(QStringLiteral("import_file_log"), {QStringLiteral("file_name")},
               {{QStringLiteral("file_name"), file},
                {QStringLiteral("imported_at"), ctx.now()},
                {QStringLiteral("imported_by"), makerOf(ctx, args, 1)}});
    ctx.answerStatus(0, QStringLiteral("File %1 recorded as imported.").arg(file));
}

// value_add_activity_get (client, reference): with a blank reference status 0 when the
// client has value-added activities set up (activity rows, or ADHOC lines on its active
// quotation), -100 when it has none; with a document's
// reference its services, one row per bill code: the ADHOC lines of the client's active
// quotation with the quantity recorded against the document (NULL when none), then the
// recorded lines the quotation does not quote.
void value_add_activity_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString reference = key(args, 1);
    if (!reference.isEmpty()) {
        const QDate today = ctx.now().date();
        ctx.answerQuery(
            "SELECT d.billing_group, d.bill_code, COALESCE(v.description, d.description) AS Description,"
            " COALESCE(v.uom, d.billing_uom) AS UOM, v.qty AS Qty"
            " FROM acc_service_quotation q JOIN acc_service_quotation_detail d"
            "   ON d.company = q.company AND d.quotation_no = q.quotation_no AND d.bill_type = 'ADHOC'"
            " LEFT JOIN value_add_service v ON v.client = q.client AND v.reference = ?2"
            "   AND v.billing_group = d.billing_group AND v.bill_code = d.bill_code"
            " WHERE q.client = ?1 AND q.status = 'ACTIVE' AND (q.valid_from IS NULL OR q.valid_from <= ?3)"
            " AND (q.valid_till IS NULL OR q.valid_till >= ?3)"
            " AND q.quotation_no = (SELECT MAX(q2.quotation_no) FROM acc_service_quotation q2 WHERE q2.client = ?1"
            "   AND q2.status = 'ACTIVE' AND (q2.valid_from IS NULL OR q2.valid_from <= ?3)"
            "   AND (q2.valid_till IS NULL OR q2.valid_till >= ?3))"
            " UNION ALL"
            " SELECT v.billing_group, v.bill_code, v.description, v.uom, v.qty FROM value_add_service v"
            " WHERE v.client = ?1 AND v.reference = ?2 AND NOT EXISTS (SELECT 1 FROM acc_service_quotation q"
            "   JOIN acc_service_quotation_detail d ON d.company = q.company AND d.quotation_no = q.quotation_no"
            "   WHERE q.client = ?1 AND q.status = 'ACTIVE' AND d.bill_type = 'ADHOC'"
            "   AND d.billing_group = v.billing_group AND d.bill_code = v.bill_code)"
            " ORDER BY 1, 2",
            {client, reference, today});
        return;
    }
    // The services a client is billed for are the ADHOC lines of its active quotation, which
    // the quotation screen makes for any client; the activity table is the older set-up and
    // no screen writes it, so a client set up through the screens counts by its quotation.
    const QDate today = ctx.now().date();
    const qint64 count =
        ctx.scalar("SELECT (SELECT count(*) FROM value_add_activity WHERE client = ?1 AND status = 'ACTIVE')"
                   " + (SELECT count(*) FROM acc_service_quotation q JOIN acc_service_quotation_detail d"
                   "    ON d.company = q.company AND d.quotation_no = q.quotation_no AND d.bill_type = 'ADHOC'"
                   "    WHERE q.client = ?1 AND q.status = 'ACTIVE' AND (q.valid_from IS NULL OR q.valid_from <= ?2)"
                   "    AND (q.valid_till IS NULL OR q.valid_till >= ?2))",
                   {client, today})
            .toLongLong();
    if (count == 0) {
        ctx.answerStatus(-100, QStringLiteral("No value added services are set up for client %1.").arg(client));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("%1 value added services.").arg(count));
}

// value_add_activity_update (client, reference, billing group, bill code, description,
// unit, quantity, status, user, works order, completion "OK" or "PENDING"): one service
// of a document recorded (WAITING) for the ad-hoc computation to price; a service already
// billed is kept as billed.
void value_add_activity_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString reference = key(args, 1);
    const QString code = key(args, 3);
    const QString user = makerOf(ctx, args, 8);
    if (client.isEmpty() || reference.isEmpty() || code.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify client, reference and bill code."));
    const QVariant qty = numberOrNull(ctx, args, 6, QStringLiteral("The quantity"));
    if (qty.toDouble() <= 0)
        return ctx.answerStatus(-1, QStringLiteral("The quantity of %1 must be above 0.").arg(code));
    const QString group = key(args, 2);
    const QString status = ctx.scalar("SELECT status FROM value_add_service WHERE client = ?1 AND reference = ?2"
                                      " AND billing_group = ?3 AND bill_code = ?4"
                                          + ctx.forUpdate(),
                                      {client, reference, group, code})
                               .toString();
    if (status.compare(QLatin1String("BILLED"), Qt::CaseInsensitive) == 0)
        return ctx.answerStatus(-1, QStringLiteral("%1 of %2 is billed already.").arg(code, reference));
    const QString completion = key(args, 10).toUpper() == u"OK" ? QStringLiteral("OK") : QStringLiteral("PENDING");
    ctx.upsert(QStringLiteral("value_add_service"),
               {QStringLiteral("client"), QStringLiteral("reference"), QStringLiteral("billing_group"),
                QStringLiteral("bill_code")},
               {{QStringLiteral("client"), client},
                {QStringLiteral("reference"), reference},
                {QStringLiteral("billing_group"), group},
                {QStringLiteral("bill_code"), code},
                {QStringLiteral("description"), args.text(4)},
                {QStringLiteral("uom"), keyOrNull(args, 5)},
                {QStringLiteral("qty"), qty},
                {QStringLiteral("status"), QStringLiteral("WAITING")},
                {QStringLiteral("works_order"), keyOrNull(args, 9)},
                {QStringLiteral("completion"), completion},
                {QStringLiteral("service_date"), ctx.now().date()},
                {QStringLiteral("maker"), user},
                {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("%1 of %2 recorded.").arg(code, reference));
}

// value_add_service_delete (client, reference, user): the document's recorded services
// not billed yet, before they are recorded again as a whole.
void value_add_service_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString reference = key(args, 1);
    makerOf(ctx, args, 2);
    if (client.isEmpty() || reference.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify client and reference."));
    const qint64 removed = ctx.exec("DELETE FROM value_add_service WHERE client = ?1 AND reference = ?2"
                                    " AND status <> 'BILLED'",
                                    {client, reference});
    ctx.answerStatus(0, QStringLiteral("%1 services of %2 removed.").arg(removed).arg(reference));
}

// ---- demo rows -----------------------------------------------------------------------------

void demoBusinessData(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();

    // Products: a few more tracking flags, pictures, currencies and costs.
    ctx.exec("UPDATE product SET currency = 'MYR', unit_cost = round(unit_price * 0.7, 2)");
    ctx.exec("UPDATE product SET batch_flag = 'Y', production_flag = '1', weight_flag = 'Y',"
             " image_filename = 'ITEM001.jpg' WHERE client = 'DEMO' AND item = 'ITEM001'");
    ctx.exec("UPDATE product SET dual_uom_flag = 'Y', catch_weight_flag = 'Y', default_grade = 'B'"
             " WHERE client = 'DEMO' AND item = 'ITEM003'");
    ctx.exec("UPDATE product SET size_flag = 'Y', colour_flag = 'Y', class_flag = 'Y',"
             " bonded_flag = 'Y', country_flag = 'Y' WHERE client = 'ACME' AND item = 'FAN-16'");
    ctx.exec("UPDATE product SET status = 'INACTIVE' WHERE client = 'ACME' AND item = 'TV-43'");
    ctx.exec("UPDATE uom SET decimals = 'Y' WHERE uom = 'KG'");

    addRows(ctx, "item_cost", {"client", "supplier", "item", "currency", "unit_price"},
            {{"DEMO", "SUP01", "ITEM001", "SGD", 1.05}, {"DEMO", "SUP01", "ITEM004", "SGD", 1.40},
             {"DEMO", "SUP02", "ITEM005", "THB", 58.00}});
    addRows(ctx, "selling_price", {"client", "customer", "item", "currency", "unit_price"},
            {{"DEMO", "", "ITEM001", "MYR", 4.80}, {"DEMO", "CUST03", "ITEM001", "MYR", 4.20},
             {"DEMO", "", "ITEM002", "MYR", 13.50}});

    // Stock: reservations, and stock being received and on hold, so that the stock
    // position shows every kind; ITEM002 is reserved beyond what is available.
    ctx.exec("UPDATE stock SET qty_reserved = 76 WHERE pallet = 'P000000020'");
    ctx.exec("UPDATE stock SET qty_reserved = 240 WHERE pallet = 'P000000030'");
    addRows(ctx, "stock", {"client", "item", "warehouse", "location", "pallet", "qty", "qty_reserved",
                           "stock_status", "grade", "lot_no", "expiry_date", "uom", "received_at"},
            {{"DEMO", "ITEM002", "WH01", "RECV-01", "P000000090", 120, 60, "RECEIVING", "A", "OIL1001",
              QDate(2027, 10, 1), "EA", now},
             {"DEMO", "ITEM004", "WH01", "B-01-01-2", "P000000180", 48, 0, "HOLD", "Q", "SAR2603",
              QDate(2028, 3, 1), "EA", now}});

    // Number series: pallets continue after the demo stock's, shipment advice per
    // shipment type, custom lots, and a carton series of WH01's own group.
    ctx.exec("UPDATE last_number_counter SET prefix = 'P', last_number = 100, ref_length = 9"
             " WHERE doc_type = 'PALLET'");
    addRows(ctx, "last_number_counter", {"seq_group", "doc_type", "prefix", "last_number", "ref_length", "remark"},
            {{"DEFAULT", "SHIPMENT SEA", "SEA", 0, 9, "Sea shipment advice"},
             {"DEFAULT", "SHIPMENT AIR", "AIR", 0, 9, "Air shipment advice"},
             {"DEFAULT", "SHIPMENT ROAD", "RD", 0, 8, "Road shipment advice"},
             {"DEFAULT", "CUSTOM LOT", "CL", 0, 10, "Custom lot numbers"},
             {"WH01", "CARTON NO", "C1", 0, 10, "Cartons packed in WH01"}});
    addRows(ctx, "document_id_range", {"doc_type", "range_key", "prefix", "next_id", "last_id", "id_length"},
            {{"PARCEL_ID_GLS", "", "", 6090000001LL, 6090099999LL, 10},
             {"WAYBILL", "DHL", "DHL", 1000001, 1999999, 7},
             {"WAYBILL", "GLS", "GLS", 500001, 599999, 6}});

    // Clients: costing modes, currencies and status-change masks.
    ctx.exec("UPDATE client SET costing = 'B', currency = 'MYR', rch_change_cs = 'YNNYNNNNNN',"
             " soh_change_cs = 'YYYNNNNNNN', toh_change_cs = 'YYNNNNNNNN' WHERE client = 'DEMO'");
    ctx.exec("UPDATE client SET costing = 'R', currency = 'USD' WHERE client = 'ACME'");
    addRows(ctx, "client_parameter", {"client", "customer", "param_group", "param_code", "param_desc", "param_value"},
            {{"DEMO", "", "CLIENT_PARAMETER", "DEFAULT RCPTTYPE", "Default receipt type", "NORMAL"},
             {"DEMO", "", "CLIENT_PARAMETER", "DEFAULT_LOCATION_ASSIGN", "Default location assignment", "SYSTEM"},
             {"DEMO", "", "CLIENT_PARAMETER", "GST_PERCENT", "GST percent", "6"},
             {"DEMO", "", "CLIENT_PARAMETER", "ATTRIBUTE_TAB_DEFAULT_SO", "Attribute tab of sales orders", "LOT_NO"},
             {"DEMO", "", "CLIENT_INTERFACE", "EXPORT_FILE_EXT", "Export file extension", "CSV"},
             {"DEMO", "", "CLIENT_INTERFACE", "SEPARATOR_EXPORT", "Export separator", ","},
             {"DEMO", "", "CUSTOMER_PARAMETER", "DEFAULT_SO_GRADE", "Default grade of sales orders", "A"},
             {"DEMO", "CUST03", "CUSTOMER_PARAMETER", "DEFAULT_SO_GRADE", "Default grade of sales orders", "B"},
             {"DEMO", "", "CLT_REPORT_FLAG", "DEFAULT_COPY_DO", "Copies of delivery orders", "2"},
             {"DEMO", "", "EMAIL_PARAMETER", "EMAIL_ENABLED", "E-mail enabled", "N"},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_START", "Scan start mark", "["},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_END", "Scan end mark", "]"},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_ITEM", "Item identifier", "01"},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_QTY", "Quantity identifier", "30"},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_LOT", "Lot identifier", "10"},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_EXPIRY", "Expiry identifier", "17"},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_PALLET", "Pallet identifier", "00"},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_CARTON", "Carton identifier", "02"},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_BATCH", "Batch identifier", "21"},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_SIZE", "Size identifier", "91"},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_COLOR", "Colour identifier", "92"},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_CLASS", "Class identifier", "93"},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_PRODUCTION", "Production identifier", "11"},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_SERIAL", "Serial identifier", "90"},
             {"DEMO", "", "CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_SAVE", "Sales-order lines save after a scan", "N"}});

    addRows(ctx, "client_activity", {"client", "activity", "reference", "warehouse", "status", "started_at", "started_by"},
            {{"DEMO", "STOCKTAKE", "ST000001", "WH01", "CLOSED", now.addDays(-30), "SYSTEM"}});
    addRows(ctx, "field_size", {"table_name", "column_name", "field_size"},
            {{"CLIENT_MASTER", "EMAIL", 100}, {"LABEL_DETAIL", "REMARK", 255},
             {"PRODUCT_MASTER", "DESCRIPTION", 60}, {"PRODUCT_DATA", "data_string", 100}});

    addRows(ctx, "entity", {"entity_code", "entity_type", "entity_name", "street", "building", "street3",
                            "town", "state", "country", "post_code", "phone", "fax", "contact_person",
                            "payment_term", "currency"},
            {{"DHL", "CARRIER", "DHL Express (Malaysia)", "Lot 3, Jalan Kargo", "Cargo Complex", QVariant(),
              "Sepang", "Selangor", "MY", "64000", "+60 3 8787 0000", "+60 3 8787 0001", "Farid", "30 DAYS", "MYR"},
             {"GLS", "CARRIER", "GLS Parcel Services", "Industriestrasse 1", QVariant(), QVariant(),
              "Neuenstein", QVariant(), "DE", "36286", "+49 6677 6460", QVariant(), "Klaus", "45 DAYS", "EUR"},
             {"AGT01", "AGENT", "Harbour Forwarding Agency", "22 Jalan Pelabuhan", QVariant(), QVariant(),
              "Port Klang", "Selangor", "MY", "42000", "+60 3 3168 1111", QVariant(), "Rosli", "CASH", "MYR"}});
    addRows(ctx, "postal_delivery_zone", {"country", "post_code_from", "post_code_to", "delivery_zone"},
            {{"MY", "50000", "60000", "KL-CENTRAL"}, {"MY", "40000", "48300", "KLANG-VALLEY"},
             {"MY", "10000", "14400", "PENANG"}, {"SG", "010000", "829999", "SINGAPORE"}});
    addRows(ctx, "postal_street", {"country", "post_code", "building_number", "street_name", "building_name"},
            {{"SG", "018956", "10", "Bayfront Avenue", "Marina Bay Sands"},
             {"SG", "238801", "313", "Orchard Road", "313@Somerset"},
             {"MY", "50088", QVariant(), "Jalan Sultan Ismail", QVariant()}});
    addRows(ctx, "exchange_rate", {"client", "from_currency", "to_currency", "exchange_rate"},
            {{"", "SGD", "MYR", 3.1}, {"", "USD", "MYR", 4.4}, {"", "USD", "SGD", 1.35},
             {"ACME", "USD", "MYR", 4.35}});
    addRows(ctx, "tax_rate", {"company", "bill_code", "effective_from", "tax_rate"},
            {{"TORVEKA", "STORAGE", QDate(2015, 4, 1), 6}, {"TORVEKA", "STORAGE", QDate(2024, 3, 1), 8},
             {"TORVEKA", "HANDLING", QDate(2015, 4, 1), 6}});
    addRows(ctx, "value_add_activity", {"client", "activity", "description", "unit_rate"},
            {{"DEMO", "LABELLING", "Labelling per unit", 0.15}, {"DEMO", "REPACKING", "Repacking per carton", 2.50}});
    ctx.exec("UPDATE parameter SET maker = 'SYSTEM', last_update = ?1", {now});
}

} // namespace

void registerBusinessGetters()
{
    // Read by the list fillers too (bill groups, parameter codes).
    registerProcedure(QStringLiteral("client_parameter_tbl_get"), client_parameter_tbl_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_parameters"), get_parameters, Access::Read, signedOn());

    registerProcedure(QStringLiteral("get_product_config"), get_product_config, Access::Read, signedOn());
    registerProcedure(QStringLiteral("serial_flag_check"), serial_flag_check, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_matching_product"), get_matching_product, Access::Read, signedOn());
    registerProcedure(QStringLiteral("product_field_get"), product_field_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("product_description_get"), product_description_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("client_item_count"), client_item_count, Access::Read, signedOn());

    registerProcedure(QStringLiteral("compute_item_stock2"), compute_item_stock2, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_equivalent_qty"), get_equivalent_qty, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_unit_qty2"), get_unit_qty2, Access::Read, signedOn());
    registerProcedure(QStringLiteral("product_uom_whole_loose_get"), product_uom_whole_loose_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("item_cost_get"), item_cost_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_selling_price"), get_selling_price, Access::Read, signedOn());

    // Numbers are drawn in write transactions: one workstation at a time.
    registerProcedure(QStringLiteral("get_next_seq"), get_next_seq, Access::Write, actor(3));
    registerProcedure(QStringLiteral("range_document_id_get"), range_document_id_get, Access::Write, actor(1));
    registerProcedure(QStringLiteral("waybil_id_next"), waybil_id_next, Access::Write, actor(1));
    registerProcedure(QStringLiteral("get_next_pallet_no"), get_next_pallet_no, Access::Write, signedOn());
    registerProcedure(QStringLiteral("next_custom_lot"), next_custom_lot, Access::Write, actor(1));
    registerProcedure(QStringLiteral("get_exist_pallet_location"), get_exist_pallet_location, Access::Read, signedOn());

    registerProcedure(QStringLiteral("location_status_get"), location_status_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("zone_no_location_check"), zone_no_location_check, Access::Read, signedOn());
    registerProcedure(QStringLiteral("client_stock_status_count"), client_stock_status_count, Access::Read, actor(1));
    registerProcedure(QStringLiteral("field_size_get"), field_size_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("order_checksum_get"), order_checksum_get, Access::Read, signedOn());

    registerProcedure(QStringLiteral("client_master_field_get"), client_master_field_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_client_company"), get_client_company, Access::Read, signedOn());

    registerProcedure(QStringLiteral("acc_company_get"), acc_company_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("delivery_route_postal_default"), delivery_route_postal_default, Access::Read, signedOn());
    registerProcedure(QStringLiteral("address_composite_get"), address_composite_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_exchange_rate"), get_exchange_rate, Access::Read, signedOn());
    registerProcedure(QStringLiteral("tax_rate_bill_code_get"), tax_rate_bill_code_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("entity_master_get"), entity_master_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("crm_postal_street_get"), crm_postal_street_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("customer_count_check"), customer_count_check, Access::Read, signedOn());
    registerProcedure(QStringLiteral("supplier_count_check"), supplier_count_check, Access::Read, signedOn());
    registerProcedure(QStringLiteral("validate_procedure"), validate_procedure, Access::Read, signedOn());
    registerProcedure(QStringLiteral("validate_wi_import"), validate_wi_import, Access::Read, signedOn());
    registerProcedure(QStringLiteral("wi_import_file_log_update"), wi_import_file_log_update, Access::Write, actor(2));
    registerProcedure(QStringLiteral("value_add_activity_get"), value_add_activity_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("value_add_activity_update"), value_add_activity_update, Access::Write, actor(9));
    registerProcedure(QStringLiteral("value_add_service_delete"), value_add_service_delete, Access::Write, actor(3));

    // Shared with the list fillers and look-ups, which call them in their listing shape.
    registerProcedure(QStringLiteral("get_uom"), get_uom, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_warehouse"), get_warehouse, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_client_warehouse"), get_client_warehouse, Access::Read, signedOn());
    registerProcedure(QStringLiteral("customer_master_field_get"), customer_master_field_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_supplier"), get_supplier, Access::Read, signedOn());
    registerProcedure(QStringLiteral("generic_sp_get"), generic_sp_get, Access::Read, signedOn());

    registerInitStep(QStringLiteral("business getters"), demoBusinessData);
}

} // namespace server::procedures
