// Procedures of the miscellaneous tools screen's document tools, and the demo's tool
// list: the tools this version runs, granted to the administrators. The list itself is
// parameter_get's "MISCELL_UTILITY_ZEV" form (grids.cpp): a group sees only the tools
// it is granted in user_group_access_control under that name.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/Receipts.h"

#include <algorithm>
#include <cmath>

namespace server::procedures {

namespace {

const QString kToolGroup = QStringLiteral("MISCELL_UTILITY_ZEV");

// Every correction leaves a line in the application log: who, when, what, on which document.
void logCorrection(Context& ctx, const QString& what, const QString& document, const QString& detail)
{
    ctx.insert(QStringLiteral("application_log"), {{QStringLiteral("log_kind"), QStringLiteral("CORRECTION")},
                                                   {QStringLiteral("log_number"), 0},
                                                   {QStringLiteral("log_text1"), what + QStringLiteral(" ") + document},
                                                   {QStringLiteral("log_text2"), detail},
                                                   {QStringLiteral("login"), ctx.actingUser()},
                                                   {QStringLiteral("log_time"), ctx.now()}});
}

// The status of a client's document, its row locked for the correction; empty, with
// the refusal answered, when there is no such document.
QString lockedStatus(Context& ctx, const QByteArray& table, const QByteArray& keyColumn, const QString& client,
                     const QString& document, const QString& kind)
{
    const platform::ResultTable rows = ctx.query(
        "SELECT status FROM " + table + " WHERE client = ?1 AND " + keyColumn + " = ?2" + ctx.forUpdate(),
        {client, document});
    if (rows.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("%1 %2 of client %3 does not exist.").arg(kind, document, client));
        return QString();
    }
    return rows.rows.first().value(0).toString().toUpper();
}

// sales_order_consignment_no_update (client, order, consignment, user): the order's
// consignment number. A cancelled order takes none; a blank number is refused.
void sales_order_consignment_no_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QString consignment = key(args, 2);
    const platform::ResultTable rows =
        ctx.query("SELECT status, consignment_no FROM sales_order WHERE client = ?1 AND sales_order = ?2" + ctx.forUpdate(),
                  {client, order});
    if (rows.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 of client %2 does not exist.").arg(order, client));
        return;
    }
    const QString status = rows.rows.first().value(0).toString();
    if (status.compare(QLatin1String("CANCELLED"), Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is %2.").arg(order, status));
        return;
    }
    if (consignment.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify Consignment Number."));
        return;
    }
    ctx.exec("UPDATE sales_order SET consignment_no = ?3 WHERE client = ?1 AND sales_order = ?2",
             {client, order, consignment});
    logCorrection(ctx, QStringLiteral("Consignment number of sales order"), order,
                  rows.rows.first().value(1).toString() + QStringLiteral(" -> ") + consignment);
    ctx.answerStatus(0, QStringLiteral("Consignment number of sales order %1 updated to %2.").arg(order, consignment));
}

// undo_sales_order_pick_release (client, order, user): takes a released order back to
// data entry: its open pick tasks go, the stock they held is free again, and its lines
// wait to be released anew. Refused once the order has moved on or a pick is confirmed.
void undo_sales_order_pick_release(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QString status = lockedStatus(ctx, "sales_order", "sales_order", client, order, QStringLiteral("Sales order"));
    if (status.isEmpty())
        return;
    if (status != u"WAITING" && status != u"PICKING") {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is %2: its release cannot be taken back.").arg(order, status));
        return;
    }
    const platform::ResultTable tasks = ctx.query(
        "SELECT t.wo_no, t.task_no, t.activity, t.item_no, t.warehouse_from, t.location_from, t.pallet_from,"
        " t.loose_qty, t.status FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no"
        " WHERE w.client = ?1 AND w.order_no = ?2 AND w.task_type = 'P'" + ctx.forUpdate(),
        {client, order});
    for (const QVariantList& task : tasks.rows) {
        if (task.value(8).toString().compare(QLatin1String("OPEN"), Qt::CaseInsensitive) != 0) {
            ctx.answerStatus(-1, QStringLiteral("Sales order %1 has picks confirmed: its release cannot be taken back.")
                                     .arg(order));
            return;
        }
    }
    for (const QVariantList& task : tasks.rows) {
        // What the task held of its stock lines is free again.
        double release = task.value(7).toDouble();
        const platform::ResultTable held = ctx.query(
            "SELECT stock_id, qty_reserved FROM stock WHERE client = ?1 AND item = ?2 AND warehouse = ?3"
            " AND location IS NOT DISTINCT FROM ?4 AND pallet IS NOT DISTINCT FROM ?5 AND qty_reserved > 0"
            " ORDER BY stock_id" + ctx.forUpdate(),
            {client, task.value(3), task.value(4), task.value(5), task.value(6)});
        for (const QVariantList& line : held.rows) {
            if (release <= 0)
                break;
            const double freed = std::min(release, line.value(1).toDouble());
            ctx.exec("UPDATE stock SET qty_reserved = qty_reserved - ?2 WHERE stock_id = ?1", {line.value(0), freed});
            release -= freed;
        }
    }
    ctx.exec("DELETE FROM wo_task WHERE wo_no IN (SELECT wo_no FROM wo_stock_movement WHERE client = ?1"
             " AND order_no = ?2 AND task_type = 'P')",
             {client, order});
    ctx.exec("DELETE FROM wo_stock_movement WHERE client = ?1 AND order_no = ?2 AND task_type = 'P'", {client, order});
    ctx.exec("UPDATE sales_order_line SET qty_allocated = 0, line_status = 'WAITING', last_update = ?3"
             " WHERE client = ?1 AND sales_order = ?2 AND line_status IN ('PICKING', 'BACKORDER', 'CLOSED')",
             {client, order, ctx.now()});
    ctx.exec("UPDATE sales_order SET status = 'DATA ENTRY', works_order = NULL, last_update = ?3, maker = ?4"
             " WHERE client = ?1 AND sales_order = ?2",
             {client, order, ctx.now(), ctx.actingUser()});
    logCorrection(ctx, QStringLiteral("Pick release taken back of sales order"), order, status);
    ctx.answerStatus(0, QStringLiteral("Release of sales order %1 taken back: %2 pick task(s) removed.")
                            .arg(order)
                            .arg(tasks.rows.size()));
}

// sales_order_close_no_pick_reactivate (client, order, user): an order closed before
// anything was picked goes back to data entry, its closed lines waiting again. Refused
// for any other status, or once something was picked or delivered.
void sales_order_close_no_pick_reactivate(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QString status = lockedStatus(ctx, "sales_order", "sales_order", client, order, QStringLiteral("Sales order"));
    if (status.isEmpty())
        return;
    if (status != u"CLOSED") {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is %2: only a closed order is reactivated.").arg(order, status));
        return;
    }
    const bool picked = ctx.scalar("SELECT count(*) FROM sales_order_line WHERE client = ?1 AND sales_order = ?2"
                                   " AND qty_picked > 0",
                                   {client, order})
                            .toLongLong()
                        > 0;
    const bool delivered =
        ctx.scalar("SELECT count(*) FROM delivery_order WHERE client = ?1 AND sales_order = ?2", {client, order})
            .toLongLong()
        > 0;
    if (picked || delivered) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 was picked: it cannot be reactivated.").arg(order));
        return;
    }
    ctx.exec("UPDATE sales_order_line SET line_status = 'WAITING', qty_allocated = 0, last_update = ?3"
             " WHERE client = ?1 AND sales_order = ?2",
             {client, order, ctx.now()});
    ctx.exec("UPDATE sales_order SET status = 'DATA ENTRY', last_update = ?3, maker = ?4"
             " WHERE client = ?1 AND sales_order = ?2",
             {client, order, ctx.now(), ctx.actingUser()});
    logCorrection(ctx, QStringLiteral("Closed sales order reactivated"), order, status);
    ctx.answerStatus(0, QStringLiteral("Sales order %1 reactivated.").arg(order));
}

// undo_receipt_checkin (client, receipt, user): a checked-in receipt whose put-away has
// not begun goes back to data entry: its pallets leave the receiving bay and its
// put-away works orders go. Refused for any other status, once a put-away task is
// confirmed or its pallets have moved or are held.
void undo_receipt_checkin(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString status = lockedStatus(ctx, "receipt_header", "receipt_no", client, receipt, QStringLiteral("Receipt"));
    if (status.isEmpty())
        return;
    if (status != u"WAITING") {
        ctx.answerStatus(-1, QStringLiteral("Receipt %1 is %2: only a receipt waiting for its put-away is reverted.")
                                 .arg(receipt, status));
        return;
    }
    const platform::ResultTable tasks = ctx.query(
        "SELECT t.status, t.item_no, t.warehouse_from, t.location_from, t.pallet_from, t.loose_qty FROM wo_task t"
        " JOIN wo_stock_movement w ON w.wo_no = t.wo_no"
        " WHERE w.client = ?1 AND w.receipt_no = ?2 AND w.task_type = 'S'" + ctx.forUpdate(),
        {client, receipt});
    const auto refuse = [&] {
        ctx.answerStatus(-1, QStringLiteral("Receipt %1 is being put away: its check-in cannot be reverted.").arg(receipt));
    };
    if (!anyRow(ctx, QByteArray("SELECT 1 FROM receipt_header r WHERE r.client = ?1 AND r.receipt_no = ?2 AND ")
                         + kCheckInRevertible,
                {client, receipt}))
        return refuse();
    QVariantList bayStock;
    for (const QVariantList& task : tasks.rows) {
        // The pallet stands in the bay as checked in, held by nobody.
        const platform::ResultTable stock = ctx.query(
            "SELECT stock_id, qty, qty_reserved FROM stock WHERE client = ?1 AND receipt_no = ?2 AND item = ?3"
            " AND warehouse = ?4 AND location IS NOT DISTINCT FROM ?5 AND pallet IS NOT DISTINCT FROM ?6"
            + ctx.forUpdate(),
            {client, receipt, task.value(1), task.value(2), task.value(3), task.value(4)});
        double qty = 0;
        for (const QVariantList& line : stock.rows) {
            if (line.value(2).toDouble() > 0)
                return refuse();
            qty += line.value(1).toDouble();
            bayStock << line.value(0);
        }
        if (std::abs(qty - task.value(5).toDouble()) > 1e-9)
            return refuse();
    }
    for (const QVariant& id : bayStock)
        ctx.exec("DELETE FROM stock WHERE stock_id = ?1", {id});
    ctx.exec("DELETE FROM wo_task WHERE wo_no IN (SELECT wo_no FROM wo_stock_movement WHERE client = ?1"
             " AND receipt_no = ?2 AND task_type = 'S')",
             {client, receipt});
    ctx.exec("DELETE FROM wo_stock_movement WHERE client = ?1 AND receipt_no = ?2 AND task_type = 'S'", {client, receipt});
    ctx.exec("UPDATE receipt_header SET status = 'DATA ENTRY', checked_in_at = NULL, maker = ?3"
             " WHERE client = ?1 AND receipt_no = ?2",
             {client, receipt, ctx.actingUser()});
    logCorrection(ctx, QStringLiteral("Check-in reverted of receipt"), receipt, status);
    ctx.answerStatus(0, QStringLiteral("Check-in of receipt %1 reverted.").arg(receipt));
}

// reopen_receipt (client, receipt, user): a closed receipt opens again, waiting, so
// that lines may be added and checked in; what it put away stays in stock. Refused for
// any other status.
void reopen_receipt(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    if (receipt.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify Receipt No."));
        return;
    }
    const QString status = lockedStatus(ctx, "receipt_header", "receipt_no", client, receipt, QStringLiteral("Receipt"));
    if (status.isEmpty())
        return;
    if (status != u"CLOSED") {
        ctx.answerStatus(-1, QStringLiteral("Receipt %1 is %2: only a closed receipt is re-opened.").arg(receipt, status));
        return;
    }
    ctx.exec("UPDATE receipt_header SET status = 'WAITING', maker = ?3, last_update = ?4"
             " WHERE client = ?1 AND receipt_no = ?2",
             {client, receipt, ctx.actingUser(), ctx.now()});
    logCorrection(ctx, QStringLiteral("Receipt re-opened"), receipt, status);
    ctx.answerStatus(0, QStringLiteral("Receipt %1 re-opened.").arg(receipt));
}

// force_clear_despatch (client, last delivery date, user): the client's orders due up to
// the date that stand on a trip whose delivery orders were never made leave it, so the
// despatch screen no longer offers them on that trip. A one-order load (the entry
// screen's shipment data) is not a trip and stays.
void force_clear_despatch(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QDate until = args.date(1);
    if (client.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify Client."));
        return;
    }
    if (!until.isValid()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify Delivery Date."));
        return;
    }
    const platform::ResultTable stale = ctx.query(
        "SELECT l.load_ref, l.sales_order FROM load_summary l JOIN sales_order s ON s.client = l.client"
        " AND s.sales_order = l.sales_order WHERE l.client = ?1 AND s.delivery_date <= ?2"
        " AND l.load_ref <> l.sales_order AND NOT EXISTS (SELECT 1 FROM delivery_order d WHERE d.client = l.client"
        " AND d.sales_order = l.sales_order AND d.load_ref = l.load_ref) ORDER BY l.load_ref, l.sales_order"
        + ctx.forUpdate(),
        {client, until});
    for (const QVariantList& row : stale.rows) {
        ctx.exec("UPDATE sales_order_line SET despatch_load = NULL WHERE client = ?1 AND sales_order = ?2"
                 " AND despatch_load = ?3",
                 {client, row.value(1), row.value(0)});
        ctx.exec("DELETE FROM load_summary WHERE client = ?1 AND sales_order = ?2 AND load_ref = ?3",
                 {client, row.value(1), row.value(0)});
    }
    const QString upTo = until.toString(Qt::ISODate);
    logCorrection(ctx, QStringLiteral("Despatch cleared of client"), client,
                  QStringLiteral("%1 order(s) up to %2").arg(stale.rows.size()).arg(upTo));
    ctx.answerStatus(0, QStringLiteral("%1 order(s) of %2 cleared from the despatch up to %3.")
                            .arg(stale.rows.size())
                            .arg(client, upTo));
}

// The document date tools (client, document, the new date, user): the receipt's date or
// the delivery order's delivery date, until the document is cancelled. The stock keeps
// the time it really came in.
struct DatedDocument {
    const char* table;
    const char* keyColumn;
    const char* dateColumn;
    const char* kind;    // "Receipt", "Delivery order"
    const char* dateName; // "receipt date", "delivery date"
};

void changeDocumentDate(Context& ctx, const Args& args, const DatedDocument& doc)
{
    const QString client = key(args, 0);
    const QString document = key(args, 1);
    const QDate date = args.date(2);
    const QString dateName = QLatin1String(doc.dateName);
    if (!date.isValid()) {
        ctx.answerStatus(-1, QStringLiteral("Please give the new %1.").arg(dateName));
        return;
    }
    const QString status = lockedStatus(ctx, doc.table, doc.keyColumn, client, document, QLatin1String(doc.kind));
    if (status.isEmpty())
        return;
    if (status == u"CANCELLED") {
        ctx.answerStatus(-1, QStringLiteral("%1 %2 is %3: its date cannot change.")
                                 .arg(QLatin1String(doc.kind), document, status));
        return;
    }
    const QByteArray where = QByteArray(" WHERE client = ?1 AND ") + doc.keyColumn + " = ?2";
    const QVariant was = ctx.scalar(QByteArray("SELECT ") + doc.dateColumn + " FROM " + doc.table + where,
                                    {client, document});
    ctx.exec(QByteArray("UPDATE ") + doc.table + " SET " + doc.dateColumn + " = ?3, last_update = ?4" + where,
             {client, document, date, ctx.now()});
    const QString iso = date.toString(Qt::ISODate);
    logCorrection(ctx, dateName + QStringLiteral(" of"), document, was.toString() + QStringLiteral(" -> ") + iso);
    ctx.answerStatus(0, QStringLiteral("%1 of %2 changed to %3.").arg(dateName, document, iso));
}

void date_change_receipt(Context& ctx, const Args& args)
{
    changeDocumentDate(ctx, args, {"receipt_header", "receipt_no", "receipt_date", "Receipt", "receipt date"});
}

void delivery_date_change(Context& ctx, const Args& args)
{
    changeDocumentDate(ctx, args,
                       {"delivery_order", "delivery_order", "delivery_date", "Delivery order", "delivery date"});
}

// The product import line's 23 fields, in the order of the product attribute export;
// the first names the item.
struct ProductField {
    const char* column;
    enum Kind { Text, Flag, Number } kind;
};
const ProductField kProductFields[] = {
    {"item", ProductField::Text},           {"description", ProductField::Text},
    {"base_uom", ProductField::Text},       {"product_group", ProductField::Text},
    {"supplier", ProductField::Text},       {"lot_flag", ProductField::Flag},
    {"batch_flag", ProductField::Flag},     {"expiry_flag", ProductField::Flag},
    {"production_flag", ProductField::Flag}, {"size_flag", ProductField::Flag},
    {"colour_flag", ProductField::Flag},    {"serial_flag", ProductField::Flag},
    {"supplier_flag", ProductField::Flag},  {"owner_flag", ProductField::Flag},
    {"default_grade", ProductField::Text},  {"unit_price", ProductField::Number},
    {"country_flag", ProductField::Flag},   {"unit_cost", ProductField::Number},
    {"weight", ProductField::Number},       {"volume", ProductField::Number},
    {"reorder_level", ProductField::Number}, {"max_stock", ProductField::Number},
    {"shelf_life", ProductField::Number},
};
constexpr int kProductFieldCount = int(std::size(kProductFields));

// upload_update_product (client, the 23 fields, user): an existing product takes the
// fields given; an empty field leaves its column as it is. A product is never added: an
// unknown item, a number field that is no number or is negative, or a base unit the item
// does not have is refused and nothing of the line is written.
void upload_update_product(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    if (client.isEmpty() || item.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify Client and Item."));
        return;
    }
    const platform::ResultTable current =
        ctx.query("SELECT base_uom FROM product WHERE client = ?1 AND item = ?2" + ctx.forUpdate(), {client, item});
    if (current.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Item %1 of client %2 does not exist: the import adds no product.")
                                 .arg(item, client));
        return;
    }
    QByteArray set;
    QVariantList binds{client, item};
    for (int i = 1; i < kProductFieldCount; ++i) {
        const ProductField& field = kProductFields[i];
        const QVariant value = args.value(i + 1);
        if (value.isNull() || value.toString().trimmed().isEmpty())
            continue;
        QVariant bound;
        if (field.kind == ProductField::Number) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok || number < 0) {
                ctx.answerStatus(-1, QStringLiteral("Item %1: %2 must be a number of 0 or more.")
                                         .arg(item, QLatin1String(field.column)));
                return;
            }
            bound = number;
        } else {
            QString textValue = value.toString().trimmed();
            // Flags keep their letters as given: some carry kinds ("R", "T" of the serial flag).
            if (field.kind == ProductField::Flag)
                textValue = textValue.toUpper();
            // A new base unit must be one of the item's units (its own stays as it is).
            if (QLatin1String(field.column) == QLatin1String("base_uom")
                && textValue.compare(current.rows.first().value(0).toString(), Qt::CaseInsensitive) != 0
                && ctx.scalar("SELECT count(*) FROM product_uom WHERE client = ?1 AND item = ?2", {client, item})
                           .toLongLong()
                       > 0
                && ctx.scalar("SELECT count(*) FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3",
                              {client, item, textValue})
                           .toLongLong()
                       == 0) {
                ctx.answerStatus(-1, QStringLiteral("Item %1 has no unit %2.").arg(item, textValue));
                return;
            }
            bound = textValue;
        }
        binds << bound;
        set += (set.isEmpty() ? "" : ", ") + QByteArray(field.column) + " = ?" + QByteArray::number(binds.size());
    }
    if (!set.isEmpty())
        ctx.exec("UPDATE product SET " + set + " WHERE client = ?1 AND item = ?2", binds);
    ctx.answerStatus(0, QStringLiteral("Item %1 updated.").arg(item));
}

// The demo's product attribute export: the import's 23 columns of a client's products.
void demo_export_product_attributes(Context& ctx, const Args& args)
{
    QByteArray columns;
    for (const ProductField& field : kProductFields)
        columns += (columns.isEmpty() ? "" : ", ") + QByteArray(field.column);
    ctx.answer(ctx.query("SELECT " + columns + " FROM product WHERE client = ?1 ORDER BY item", {key(args, 0)}));
}

// The tools of this version, in the demo's list, granted to the administrators.
struct DemoTool {
    const char* code;
    const char* description;
};
const DemoTool kDemoTools[] = {
    {"EMAIL_DO_ASN", "Email Delivery Order PreAlert"},
    {"SO_CONNOTE", "Update Sales Order Consignment No"},
    {"UNDO_SO_RELEASE", "Revert Sales Order Release"},
    {"UNDO_CLOSED_NOPICK_SO", "Reactivate Closed Sales Order"},
    {"UNDO_RECEIPT_CHECKIN", "Revert Receipt Check In"},
    {"REOPEN_RECEIPT", "Reopen Closed Receipt"},
    {"CLR_DESPATCH", "Clear Despatch Grid"},
    {"DATE_CHANGE", "Change Document Date"},
    {"EXPORT_INTERFACE", "Create Interface Files"},
    {"PRODUCT_DATA_SYN", "Product Data Import and Export"},
    // The stock, walk-order and product tools (misc_stock_tools.cpp).
    {"BOOKED_STOCK_CORRECTION", "Booked Stock Correction"},
    {"OPEN_BALANCE_ADJUSTMENT", "Opening Balance Adjustment"},
    {"OWNER_REMOVE", "Stock Owner Removal"},
    {"SYNLOCATION", "Pallet Location Correction"},
    {"PALLET_MERGE", "Location Pallet Merge"},
    {"ABC_CLASS", "ABC Classification and Cycle Count"},
    {"WALK SEQ", "Warehouse Walk Sequence"},
    {"WAREHOUSE_COPY", "Warehouse Location Matrix Copy"},
    {"WAREHOUSE_TRANSFER", "Client Warehouse Transfer"},
    {"WO_REASSIGN", "Reassign / Release Works Order"},
    {"UOM_AMEND", "Product UOM Correction"},
    {"SWAP_ITEM_CODE", "Update Actual Item Code"},
    {"PRODUCT_STATUS_UPDATE", "Product Status Update"},
    {"PRICE_UPDATE", "Pricing Maintenance"},
    // The reversals (reverse_transactions.cpp).
    {"REVERSE_TRX", "Reverse Transactions"},
    // The alternate code check (alternate_codes.cpp).
    {"ALTERNATE_CODE_SYN", "Check Alternate Codes"},
    // The warehouse move (warehouse_move.cpp).
    {"WAREHOUSE_MOVE", "Warehouse Move Update"},
};

void demoMiscTools(Context& ctx, const InstallationOptions&)
{
    int seq = 0;
    for (const DemoTool& tool : kDemoTools) {
        ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq) VALUES (?1, ?2, ?3, ?4)"
                 " ON CONFLICT (param_group, param_code) DO NOTHING",
                 {kToolGroup, QString::fromLatin1(tool.code), QString::fromLatin1(tool.description), ++seq});
        for (const char* group : {"SYSADMIN", "Default Admin"})
            ctx.exec("INSERT INTO user_group_access_control (user_group, param_group, param_code) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (user_group, param_group, param_code) DO NOTHING",
                     {QString::fromLatin1(group), kToolGroup, QString::fromLatin1(tool.code)});
    }
    addRowsIfMissing(ctx, QStringLiteral("report_procedure"), {QStringLiteral("ref_group"), QStringLiteral("ref_code")},
                     {QStringLiteral("ref_group"), QStringLiteral("ref_code"), QStringLiteral("ref_name"),
                      QStringLiteral("description")},
                     {{"PROCEDURE", "EXPORT PRODUCT ATTRIBUTES", "demo_export_product_attributes",
                       "Product attributes for the product import"}});
    // The tabs of the interface and date tools; an interface tab's tag is its export kind.
    const struct {
        const char* formKey;
        const char* key;
        const char* caption;
        const char* toolTip;
        const char* tag;
    } tabs[] = {
        {"frmMiscToolINTERFACE", "RECEIPT", "Receipt", "Receipt confirmation file", "EXPORT RECEIPT"},
        {"frmMiscToolINTERFACE", "SALESORDER", "Sales Order", "Sales order file", "EXPORT_SALESORDER"},
        {"frmMiscToolDATE", "RECEIPT", "Receipt", "Receipt date", ""},
        {"frmMiscToolDATE", "SALESORDER", "Sales Order", "Delivery date of a sales order", ""},
        {"frmMiscToolDATE", "DELIVERY", "Delivery Order", "Delivery date of a delivery order", ""},
    };
    int tabSeq = 0;
    for (const auto& tab : tabs)
        ctx.exec("INSERT INTO app_form_control (form_key, key_code, key_desc, tool_tip, tag, seq)"
                 " VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (form_key, key_code) DO NOTHING",
                 {QString::fromLatin1(tab.formKey), QString::fromLatin1(tab.key), QString::fromLatin1(tab.caption),
                  QString::fromLatin1(tab.toolTip), QString::fromLatin1(tab.tag), ++tabSeq});
    // The interface tabs' tags are the export kinds the tool writes: a tab another step
    // made first takes them too, else its file could not be made again.
    for (const auto& tab : tabs)
        if (*tab.tag)
            ctx.exec("UPDATE app_form_control SET tag = ?3 WHERE form_key = ?1 AND key_code = ?2",
                     {QString::fromLatin1(tab.formKey), QString::fromLatin1(tab.key), QString::fromLatin1(tab.tag)});
    const struct {
        const char* title;
        int width;
        const char* align;
    } columns[] = {{"No", 4, "R"}, {"Code", 0, "L"}, {"Tool", 32, "L"}};
    int colNo = 0;
    for (const auto& column : columns)
        ctx.exec("INSERT INTO grid_layout (grid_key, col_no, col_name, col_title, col_width, col_align, form_width,"
                 " changed_by, changed_at) VALUES ('UTILITYMISCELMENU', ?1, ?2, ?2, ?3, ?4, 0, 'SYSTEM', ?5)"
                 " ON CONFLICT (grid_key, col_no) DO NOTHING",
                 {++colNo, QString::fromLatin1(column.title), column.width, QString::fromLatin1(column.align),
                  ctx.now()});
}

} // namespace

void registerMiscTools()
{
    // The corrections change what the floor's screens never change back (a closed document
    // re-opened, a date moved, a product's master data): besides the tools screen's menu
    // option, the tool itself as the screen's list grants it.
    registerProcedure(QStringLiteral("sales_order_consignment_no_update"), sales_order_consignment_no_update,
                      Access::Write, actor(4).tool("SO_CONNOTE"));
    registerProcedure(QStringLiteral("undo_sales_order_pick_release"), undo_sales_order_pick_release, Access::Write,
                      actor(3).tool("UNDO_SO_RELEASE"));
    registerProcedure(QStringLiteral("sales_order_close_no_pick_reactivate"), sales_order_close_no_pick_reactivate,
                      Access::Write, actor(3).tool("UNDO_CLOSED_NOPICK_SO"));
    registerProcedure(QStringLiteral("undo_receipt_checkin"), undo_receipt_checkin, Access::Write,
                      actor(3).tool("UNDO_RECEIPT_CHECKIN"));
    registerProcedure(QStringLiteral("reopen_receipt"), reopen_receipt, Access::Write, actor(3).tool("REOPEN_RECEIPT"));
    registerProcedure(QStringLiteral("force_clear_despatch"), force_clear_despatch, Access::Write,
                      actor(3).tool("CLR_DESPATCH"));
    registerProcedure(QStringLiteral("date_change_receipt"), date_change_receipt, Access::Write,
                      actor(4).tool("DATE_CHANGE"));
    registerProcedure(QStringLiteral("delivery_date_change"), delivery_date_change, Access::Write,
                      actor(4).tool("DATE_CHANGE"));
    registerProcedure(QStringLiteral("upload_update_product"), upload_update_product, Access::Write,
                      actor(kProductFieldCount + 2).tool("PRODUCT_DATA_SYN"));
    registerProcedure(QStringLiteral("demo_export_product_attributes"), demo_export_product_attributes, Access::Read,
                      signedOn());
    registerInitStep(QStringLiteral("miscellaneous tools"), demoMiscTools);
}

} // namespace server::procedures
