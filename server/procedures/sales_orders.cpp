// Procedures of sales orders: the line save "upd_SO_line", which the sales-order entry
// screen sends with the 42 values of a line and the stock picker with the first 31 of
// them (the values 32 to 42 missing read as NULL), and the demo order the picker adds
// lines to. The sales-order entry work extends this file with the header, the line
// read and delete, release and picking.
//
// The server has the last word on a line: the order must exist for the client and
// customer and still take line changes, the item must be the client's active product,
// the units the item's own and the quantity above 0; a pallet or location given must
// hold stock of the item. A refusal is status -1 with the reason, and nothing is
// written.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Billing.h"
#include "server/procedures/Common.h"
#include "server/procedures/DeliveryOrders.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/SalesOrders.h"
#include "server/procedures/Transfers.h"
#include "server/procedures/TransportOrders.h"

#include <cmath>
#include <optional>

namespace server::procedures {

namespace {

// The statuses in which an order's lines may still be added or changed.
bool takesLineChanges(const QString& status)
{
    return status.compare(QLatin1String("DATA ENTRY"), Qt::CaseInsensitive) == 0
           || status.compare(QLatin1String("WAITING"), Qt::CaseInsensitive) == 0;
}

// How many base units one `uom` of the item holds (1 for a blank unit); nullopt when
// the item has no such unit.
std::optional<double> unitFactor(Context& ctx, const QString& client, const QString& item, const QString& uom)
{
    if (uom.isEmpty())
        return 1.0;
    const QVariant factor = ctx.scalar("SELECT qty_per_uom FROM product_uom WHERE client = ?1 AND item = ?2"
                                       " AND uom = ?3",
                                       {client, item, uom});
    if (factor.isNull())
        return std::nullopt;
    return factor.toDouble();
}

// The values of one line as sent, read before anything is written, so that a bad date
// or number is refused as a status rather than a failed call.
struct LineValues {
    QVariant lineNo, wholeQty, inputQty, unitPrice, receiptDate, prodDate, expiryDate, ppqQty, discount, gst;
};

LineValues readLineValues(Context& ctx, const Args& args)
{
    LineValues v;
    v.lineNo = numberOrNull(ctx, args, 4, QStringLiteral("The line number"));
    v.wholeQty = numberOrNull(ctx, args, 7, QStringLiteral("The whole quantity"));
    v.inputQty = numberOrNull(ctx, args, 9, QStringLiteral("The quantity"));
    v.unitPrice = numberOrNull(ctx, args, 11, QStringLiteral("The unit price"));
    v.receiptDate = dateOrNull(ctx, args, 12, QStringLiteral("The receipt date"));
    v.prodDate = dateOrNull(ctx, args, 19, QStringLiteral("The production date"));
    v.expiryDate = dateOrNull(ctx, args, 20, QStringLiteral("The expiry date"));
    v.ppqQty = numberOrNull(ctx, args, 29, QStringLiteral("The quantity per packing"));
    v.discount = numberOrNull(ctx, args, 37, QStringLiteral("The line discount"));
    v.gst = numberOrNull(ctx, args, 38, QStringLiteral("The line tax"));
    return v;
}

// upd_SO_line: the 42 values of a sales-order line (or the stock picker's first 31):
// 1 client, 2 customer, 3 order, 4 document reference, 5 line number (NULL: a new line),
// 6 item, 7 whole unit, 8 whole quantity, 9 input unit, 10 input quantity, 11 currency,
// 12 unit price, 13 receipt date, 14 lot, 15 batch, 16 size, 17 colour, 18 class,
// 19 grade, 20 production date, 21 expiry date, 22 supplier, 23 line status, 24 maker,
// 25 fixed flag, 26 location picked, 27 customs permit, 28 pallet with its suffix,
// 29 packing, 30 quantity per packing, 31 spare, 32-37 user texts, 38 line discount,
// 39 line tax, 40 remark, 41 country of origin, 42 serial number. Answers the status row
// with `line_no`.
void upd_SO_line(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    const QString order = key(args, 2);
    const QString item = key(args, 5);
    auto refuse = [&ctx](const QString& message, const QString& detail = QString()) {
        ctx.answerStatus(-1, message, detail, {{QStringLiteral("line_no"), QVariant()}});
    };
    if (client.isEmpty() || customer.isEmpty() || order.isEmpty()) {
        refuse(QStringLiteral("Client, customer and sales order are required."));
        return;
    }
    LineValues v;
    try {
        v = readLineValues(ctx, args);
    } catch (const ProcedureError& e) {
        refuse(e.message(), QStringLiteral("Sales order %1, item %2").arg(order, item));
        return;
    }

    // The order's row locked: its lines are numbered under it.
    const platform::ResultTable header = ctx.query(
        QByteArray("SELECT customer, status FROM sales_order WHERE client = ?1 AND sales_order = ?2") + ctx.forUpdate(),
        {client, order});
    if (header.rows.isEmpty()) {
        refuse(QStringLiteral("Sales order %1 does not exist for client %2.").arg(order, client));
        return;
    }
    const QString orderCustomer = header.rows.first().value(0).toString();
    const QString status = header.rows.first().value(1).toString();
    if (orderCustomer.compare(customer, Qt::CaseInsensitive) != 0) {
        refuse(QStringLiteral("Sales order %1 is for customer %2, not %3.").arg(order, orderCustomer, customer));
        return;
    }
    if (!takesLineChanges(status)) {
        refuse(QStringLiteral("Sales order %1 is %2: its lines cannot be changed.").arg(order, status));
        return;
    }
    if (item.isEmpty() || !anyRow(ctx, "SELECT 1 FROM product WHERE client = ?1 AND item = ?2 AND status = 'ACTIVE'",
                                  {client, item})) {
        refuse(QStringLiteral("Item %1 is not an active item of client %2.").arg(item, client));
        return;
    }

    const QString wholeUom = key(args, 6);
    const QString inputUom = key(args, 8);
    const std::optional<double> wholeFactor = unitFactor(ctx, client, item, wholeUom);
    const std::optional<double> inputFactor = unitFactor(ctx, client, item, inputUom);
    if (!wholeFactor || !inputFactor) {
        refuse(QStringLiteral("Unit %1 is not a unit of item %2.").arg(!wholeFactor ? wholeUom : inputUom, item));
        return;
    }
    const double base = v.wholeQty.toDouble() * *wholeFactor + v.inputQty.toDouble() * *inputFactor;
    if (!(base > 0) || !std::isfinite(base)) {
        refuse(QStringLiteral("The quantity of item %1 must be above 0.").arg(item));
        return;
    }

    QString pallet = key(args, 27);
    if (pallet == kPalletSuffix)
        pallet.clear();
    if (!pallet.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM stock WHERE client = ?1 AND item = ?2 AND pallet = ?3 AND qty > 0",
                   {client, item, pallet})) {
        refuse(QStringLiteral("Pallet %1 holds no stock of item %2.").arg(shownPallet(pallet), item));
        return;
    }
    const QString location = key(args, 25);
    if (!location.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM stock WHERE client = ?1 AND item = ?2 AND location = ?3 AND qty > 0",
                   {client, item, location})) {
        refuse(QStringLiteral("Location %1 holds no stock of item %2.").arg(location, item));
        return;
    }

    qint64 lineNo = 0;
    bool newLine = v.lineNo.isNull();
    if (!newLine) {
        lineNo = qint64(std::llround(v.lineNo.toDouble()));
        const QVariant lineStatus = ctx.scalar("SELECT line_status FROM sales_order_line WHERE client = ?1"
                                               " AND sales_order = ?2 AND line_no = ?3",
                                               {client, order, lineNo});
        if (lineStatus.isNull()) {
            refuse(QStringLiteral("Line %1 of sales order %2 does not exist.").arg(lineNo).arg(order));
            return;
        }
        if (lineStatus.toString().compare(QLatin1String("WAITING"), Qt::CaseInsensitive) != 0) {
            refuse(QStringLiteral("Line %1 of sales order %2 is %3: it cannot be changed.")
                       .arg(lineNo)
                       .arg(order, lineStatus.toString()));
            return;
        }
    } else {
        lineNo = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM sales_order_line WHERE client = ?1"
                            " AND sales_order = ?2",
                            {client, order})
                     .toLongLong();
    }

    const QString maker = makerOf(ctx, args, 23);
    const QDateTime now = ctx.now();
    Columns values{{"client", client},
                   {"sales_order", order},
                   {"line_no", lineNo},
                   {"doc_ref", keyOrNull(args, 3)},
                   {"item_no", item},
                   {"whole_uom", wholeUom.isEmpty() ? QVariant() : QVariant(wholeUom)},
                   {"whole_qty", v.wholeQty},
                   {"input_uom", inputUom.isEmpty() ? QVariant() : QVariant(inputUom)},
                   {"input_qty", v.inputQty},
                   {"currency", keyOrNull(args, 10)},
                   {"unit_price", v.unitPrice},
                   {"receipt_date", v.receiptDate},
                   {"lot_no", keyOrNull(args, 13)},
                   {"batch_no", keyOrNull(args, 14)},
                   {"item_size", keyOrNull(args, 15)},
                   {"item_color", keyOrNull(args, 16)},
                   {"item_class", keyOrNull(args, 17)},
                   {"grade", keyOrNull(args, 18)},
                   {"prod_date", v.prodDate},
                   {"expiry_date", v.expiryDate},
                   {"supplier", keyOrNull(args, 21)},
                   {"check_flag", keyOrNull(args, 24)},
                   {"location_picked", location.isEmpty() ? QVariant() : QVariant(location)},
                   {"customs_permit", keyOrNull(args, 26)},
                   {"pallet", pallet.isEmpty() ? QVariant() : QVariant(pallet)},
                   {"ppq_packing", keyOrNull(args, 28)},
                   {"ppq_qty", v.ppqQty},
                   {"spare_31", keyOrNull(args, 30)},
                   {"udf1", keyOrNull(args, 31)},
                   {"udf2", keyOrNull(args, 32)},
                   {"udf3", keyOrNull(args, 33)},
                   {"udf4", keyOrNull(args, 34)},
                   {"udf5", keyOrNull(args, 35)},
                   {"udf6", keyOrNull(args, 36)},
                   {"line_discount", v.discount},
                   {"line_gst", v.gst},
                   {"line_remark", keyOrNull(args, 39)},
                   {"origin_country", keyOrNull(args, 40)},
                   {"serial_no", keyOrNull(args, 41)},
                   {"qty_base", base},
                   {"maker", maker},
                   {"last_update", now}};
    if (newLine) {
        // New lines start waiting whatever status the save sends.
        values.append({"line_status", QStringLiteral("WAITING")});
        values.append({"created_at", now});
    }
    ctx.upsert(QStringLiteral("sales_order_line"), {"client", "sales_order", "line_no"}, values);
    ctx.exec("UPDATE sales_order SET last_update = ?3, maker = ?4 WHERE client = ?1 AND sales_order = ?2",
             {client, order, now, maker});
    ctx.answerStatus(0, QStringLiteral("Line %1 of sales order %2 saved.").arg(lineNo).arg(order), QString(),
                     {{QStringLiteral("line_no"), lineNo}});
}


// ---- the order header ----------------------------------------------------------------------

// The statuses from which a released order may still be given pick tasks.
bool takesPicks(const QString& status)
{
    for (const char* s : {"WAITING", "BACKORDER", "BACK ORDER", "SCHEDULED", "PICKING"})
        if (status.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isStatus(const QString& status, const char* word)
{
    return status.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The header row of an order, locked for the rest of the call when `lock` is set; empty
// when the client has no such order.
QVariantList orderRow(Context& ctx, const QString& client, const QString& order, const QByteArray& columns,
                      bool lock = true)
{
    const platform::ResultTable t = ctx.query(
        QByteArray("SELECT ") + columns + " FROM sales_order WHERE client = ?1 AND sales_order = ?2"
            + (lock ? ctx.forUpdate() : QByteArray()),
        {client, order});
    return t.rows.value(0);
}

// What an order of the type is called in messages: a transfer order (type IWT) is picked
// and released as a sales order is, but is none.
QString orderKindName(const QString& orderType)
{
    return orderType.compare(QLatin1String("IWT"), Qt::CaseInsensitive) == 0 ? QStringLiteral("transfer order")
                                                                                : QStringLiteral("sales order");
}

QString capitalised(const QString& text)
{
    return text.isEmpty() ? text : text.at(0).toUpper() + text.mid(1);
}

QString noSuchOrder(const QString& client, const QString& order)
{
    return QStringLiteral("Sales order %1 does not exist for client %2.").arg(order, client);
}

// get_sales_order (client, customer, order, reference, invoice): the header the entry
// screen shows, found by the order number, else by the document reference or invoice
// number; status -1 when none matches.
void get_sales_order(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    QString order = key(args, 2);
    if (order.isEmpty()) {
        const QString reference = key(args, 3);
        const QString invoice = key(args, 4);
        if (!reference.isEmpty() || !invoice.isEmpty())
            order = ctx.scalar("SELECT MIN(sales_order) FROM sales_order WHERE client = ?1"
                               " AND ((?2 IS NOT NULL AND doc_ref = ?2) OR (?3 IS NOT NULL AND invoice_no = ?3))",
                               {client, keyOrNull(args, 3), keyOrNull(args, 4)})
                        .toString();
    }
    const platform::ResultTable t = ctx.query(
        "SELECT 0 AS sqlstatus, '' AS sqlmsg, '' AS sqlmsg2, sales_order AS Order_No, doc_ref AS reference_no,"
        " customer_ref AS customer_po_no, invoice_no, consignment_no, order_date AS create_date, delivery_date, picked_by,"
        " last_update AS Last_Update, maker AS updated_by, status AS Status, full_pick_flag, backorder,"
        " order_type AS ORDER_TYPE, payment_term, warehouse AS whse_source, despatch, carrier AS Carrier,"
        " container AS Container, seal_id, vehicle AS Vehicle, customer AS Customer,"
        " COALESCE(customer_name, (SELECT c.customer_name FROM customer c WHERE c.client = sales_order.client"
        "  AND c.customer = sales_order.customer)) AS customer_name, telephone,"
        " contact AS Contact, bill_to, bill_street, bill_bldg, bill_street3, bill_town, bill_state, bill_country,"
        " bill_postcode, dlvr_code AS Dlvr_code, dlvr_to, dlvr_street, dlvr_bldg, dlvr_street3, dlvr_town,"
        " dlvr_state, dlvr_country, dlvr_postcode, route AS Route, dlvry_stop, remarks AS Remarks,"
        " priority AS Priority, custom_type, custom_permit_no, shipment_no, vessel AS VESSEL, voyage_no,"
        " etd AS ETD, awb_no, hawb_no, bl_no, ship_mode, picking_instruction, packing_instruction,"
        " delivery_instruction, custom_text1, custom_text2, delivery_term, currency AS Currency,"
        " customer_vat_id, debit_note, service_nonbillable, host_invoice, pick_date, required_date, num_trip,"
        " udf1, udf2, udf3, udf4, udf5, picked_date, date_packed, date_do_print, date_despatched, date_closed,"
        " do_no, works_order FROM sales_order WHERE client = ?1 AND sales_order = ?2",
        {client, order});
    if (t.rows.isEmpty()) {
        ctx.answerStatus(-1, noSuchOrder(client, key(args, 2).isEmpty() ? order : key(args, 2)));
        return;
    }
    ctx.answer(t);
}

// The 65 values of upd_sales_order, by position (from 1), named as the header's columns;
// 21 (the order number), 27/28 flags and 44/45/51 (status, maker, fixed flag) are read
// apart.
struct HeaderColumn {
    int position;
    const char* column;
    char type; // C text, N number, D date
};

constexpr HeaderColumn kHeaderColumns[] = {
    {3, "customer_name", 'C'},   {4, "contact", 'C'},         {5, "telephone", 'C'},
    {7, "bill_to", 'C'},         {8, "bill_street", 'C'},     {9, "bill_bldg", 'C'},
    {10, "bill_town", 'C'},      {11, "bill_country", 'C'},   {12, "bill_postcode", 'C'},
    {13, "payment_term", 'C'},   {14, "dlvr_code", 'C'},      {15, "dlvr_to", 'C'},
    {16, "dlvr_street", 'C'},    {17, "dlvr_bldg", 'C'},      {18, "dlvr_town", 'C'},
    {19, "dlvr_country", 'C'},   {20, "dlvr_postcode", 'C'},  {22, "order_type", 'C'},
    {23, "doc_ref", 'C'},        {24, "invoice_no", 'C'},     {25, "consignment_no", 'C'},
    {29, "shipment_no", 'C'},    {30, "ship_mode", 'C'},      {31, "vessel", 'C'},
    {32, "etd", 'D'},            {33, "awb_no", 'C'},         {34, "hawb_no", 'C'},
    {35, "bl_no", 'C'},          {36, "carrier", 'C'},        {37, "container", 'C'},
    {38, "vehicle", 'C'},        {39, "route", 'C'},          {40, "dlvry_stop", 'N'},
    {41, "despatch", 'C'},       {42, "delivery_date", 'D'},  {43, "remarks", 'C'},
    {46, "warehouse", 'C'},      {47, "dlvr_street3", 'C'},   {48, "dlvr_state", 'C'},
    {49, "bill_street3", 'C'},   {50, "bill_state", 'C'},     {52, "custom_type", 'C'},
    {53, "custom_permit_no", 'C'}, {54, "customer_ref", 'C'}, {56, "pick_date", 'D'},
    {57, "voyage_no", 'C'},      {58, "seal_id", 'C'},        {59, "required_date", 'D'},
    {60, "num_trip", 'N'},       {61, "udf1", 'C'},           {62, "udf2", 'C'},
    {63, "udf3", 'C'},           {64, "udf4", 'C'},           {65, "udf5", 'C'},
};

QString flagOf(const Args& args, int i)
{
    return key(args, i).compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Y")
                                                                              : QStringLiteral("N");
}

// An order that names a delivery code and sends no delivery address of its own goes to
// that code's address: the documents print the address chosen on the order, not the
// customer's main one. A typed address is kept as it is.
void fillChosenDeliveryAddress(Context& ctx, const QString& client, const QString& customer, Columns& values)
{
    static const char* const address[] = {"dlvr_to",      "dlvr_street", "dlvr_bldg",  "dlvr_street3",
                                          "dlvr_town",    "dlvr_state",  "dlvr_country", "dlvr_postcode"};
    QString code;
    for (const auto& [column, value] : values) {
        if (column == u"dlvr_code")
            code = value.toString().trimmed();
        for (const char* a : address)
            if (column == QLatin1String(a) && !value.toString().trimmed().isEmpty())
                return;
    }
    if (code.isEmpty())
        return;
    const platform::ResultTable found = ctx.query(
        "SELECT name, address1, address2, address3, city, state, country, postcode FROM customer_delivery"
        " WHERE client = ?1 AND customer = ?2 AND delivery = ?3",
        {client, customer, code});
    if (found.rows.isEmpty())
        return;
    const QVariantList& row = found.rows.first();
    for (auto& [column, value] : values)
        for (int i = 0; i < 8; ++i)
            if (column == QLatin1String(address[i]))
                value = row.value(i);
}

// upd_sales_order (65 values): creates the order (a blank number draws the next of the
// series "SALESORDER") or updates its header. The status is the server's and is not taken
// from the call; a fax that is not sent keeps the stored one. Answers the status row with
// `Order_No`; status 1 is a save with a warning (a delivery date already past).
void upd_sales_order(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    QString order = key(args, 20);
    auto refuse = [&](const QString& message, const QString& detail = QString()) {
        ctx.answerStatus(-1, message, detail, {{QStringLiteral("Order_No"), order}});
    };
    if (client.isEmpty() || customer.isEmpty()) {
        refuse(QStringLiteral("Client and customer are required."));
        return;
    }
    if (!anyRow(ctx, "SELECT 1 FROM customer WHERE client = ?1 AND customer = ?2", {client, customer})) {
        refuse(QStringLiteral("Customer %1 does not exist for client %2.").arg(customer, client));
        return;
    }
    Columns values;
    try {
        for (const HeaderColumn& c : kHeaderColumns) {
            const int i = c.position - 1;
            const QString what = QString::fromLatin1(c.column);
            if (c.type == 'D')
                values.append({what, dateOrNull(ctx, args, i, what)});
            else if (c.type == 'N')
                values.append({what, numberOrNull(ctx, args, i, what)});
            else
                values.append({what, keyOrNull(args, i)});
        }
        const QVariant priority = numberOrNull(ctx, args, 27, QStringLiteral("The priority"));
        values.append({"priority", priority.isNull() ? 50 : qint64(std::llround(priority.toDouble()))});
    } catch (const ProcedureError& e) {
        refuse(e.message());
        return;
    }
    fillChosenDeliveryAddress(ctx, client, customer, values);
    const QString warehouse = key(args, 45);
    if (!warehouse.isEmpty() && !anyRow(ctx, "SELECT 1 FROM warehouse WHERE warehouse = ?1", {warehouse})) {
        refuse(QStringLiteral("Warehouse %1 does not exist.").arg(warehouse));
        return;
    }
    values.append({"full_pick_flag", flagOf(args, 25)});
    values.append({"backorder", flagOf(args, 26)});
    values.append({"service_nonbillable", flagOf(args, 54)});
    const QString maker = makerOf(ctx, args, 44);
    const QDateTime now = ctx.now();
    values.append({"maker", maker});
    values.append({"last_update", now});

    bool created = false;
    if (order.isEmpty()) {
        order = nextSeriesNumber(ctx, QStringLiteral("SALES ORDER"), QStringLiteral("SO"), 8,
                                 QStringLiteral("Sales orders"),
                                 "SELECT 1 FROM sales_order WHERE sales_order = ?1", maker);
        created = true;
    } else {
        const QVariantList row = orderRow(ctx, client, order, "customer, status");
        if (row.isEmpty()) {
            created = true;
        } else {
            if (row.value(0).toString().compare(customer, Qt::CaseInsensitive) != 0) {
                refuse(QStringLiteral("Sales order %1 is for customer %2.").arg(order, row.value(0).toString()),
                       QStringLiteral("Use Customer Reassign to move it to another customer."));
                return;
            }
            if (isStatus(row.value(1).toString(), "CLOSED")) {
                refuse(QStringLiteral("Sales order %1 is closed: its header cannot be changed.").arg(order));
                return;
            }
        }
    }
    const QVariant fax = keyOrNull(args, 5);
    if (created) {
        values.append({"client", client});
        values.append({"sales_order", order});
        values.append({"customer", customer});
        values.append({"fax", fax});
        values.append({"status", QStringLiteral("DATA ENTRY")});
        values.append({"order_date", now.date()});
        values.append({"created_at", now});
        ctx.insert(QStringLiteral("sales_order"), values);
    } else {
        if (!fax.isNull())
            values.append({"fax", fax});
        ctx.upsert(QStringLiteral("sales_order"), {"client", "sales_order"},
                   Columns{{"client", client}, {"sales_order", order}} + values);
    }
    QVariant delivery;
    for (const auto& [column, value] : values)
        if (column == u"delivery_date")
            delivery = value;
    const QString saved = created ? QStringLiteral("Sales order %1 created.").arg(order)
                                  : QStringLiteral("Sales order %1 saved.").arg(order);
    if (delivery.isValid() && delivery.toDate() < now.date()) {
        ctx.answerStatus(1, saved, QStringLiteral("Its delivery date %1 has already passed.")
                                       .arg(delivery.toDate().toString(Qt::ISODate)),
                         {{QStringLiteral("Order_No"), order}});
        return;
    }
    ctx.answerStatus(0, saved, QString(), {{QStringLiteral("Order_No"), order}});
}

// sales_order_ext_update (client, order, customer, "N", picking, packing and delivery
// instructions, two customs texts, NULL, term of delivery, currency, customer VAT ID,
// host invoice): the header's extension record.
void sales_order_ext_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    if (orderRow(ctx, client, order, "status").isEmpty()) {
        ctx.answerStatus(-1, noSuchOrder(client, order));
        return;
    }
    ctx.exec("UPDATE sales_order SET picking_instruction = ?3, packing_instruction = ?4,"
             " delivery_instruction = ?5, custom_text1 = ?6, custom_text2 = ?7, delivery_term = ?8,"
             " currency = ?9, customer_vat_id = ?10, host_invoice = ?11 WHERE client = ?1 AND sales_order = ?2",
             {client, order, keyOrNull(args, 4), keyOrNull(args, 5), keyOrNull(args, 6), keyOrNull(args, 7),
              keyOrNull(args, 8), keyOrNull(args, 10), keyOrNull(args, 11), keyOrNull(args, 12),
              keyOrNull(args, 13)});
    ctx.answerStatus(0, QStringLiteral("Sales order %1 updated.").arg(order));
}

// del_sales_order (client, customer, order, user): an order still in data entry goes with
// its lines.
void del_sales_order(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    const QString order = key(args, 2);
    const QVariantList row = orderRow(ctx, client, order, "customer, status");
    if (row.isEmpty()) {
        ctx.answerStatus(-1, noSuchOrder(client, order));
        return;
    }
    if (row.value(0).toString().compare(customer, Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is for customer %2.").arg(order, row.value(0).toString()));
        return;
    }
    if (!isStatus(row.value(1).toString(), "DATA ENTRY")) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is %2: only an order in data entry can be deleted.")
                                 .arg(order, row.value(1).toString()));
        return;
    }
    ctx.exec("DELETE FROM sales_order_line WHERE client = ?1 AND sales_order = ?2", {client, order});
    ctx.exec("DELETE FROM sales_order WHERE client = ?1 AND sales_order = ?2", {client, order});
    ctx.answerStatus(0, QStringLiteral("Sales order %1 deleted.").arg(order));
}

// ---- the lines -----------------------------------------------------------------------------

// get_sales_details (client, customer, order, line, layout key): the order's lines, or
// the one line asked for. The first columns are what the line grid shows (its layout
// "SOENT01"); the others are read by name when one line is loaded.
void get_sales_details(Context& ctx, const Args& args)
{
    // The merge screen's detail grid: the order's lines wherever a merge moved them.
    if (key(args, 4).compare(QStringLiteral("SOMERGEDET"), Qt::CaseInsensitive) == 0)
        return answerMergeDetail(ctx, key(args, 0), key(args, 2), QVariant());
    const QVariant line = numberOrNull(ctx, args, 3, QStringLiteral("The line number"));
    ctx.answerQuery(
        "SELECT l.line_no AS Line_No, l.item_no, p.description AS Description, l.whole_uom, l.whole_qty AS whole,"
        " l.input_uom AS Input_UOM, l.input_qty AS Input_Qty, l.grade AS Grade, l.line_status,"
        " l.qty_allocated AS Allocated, l.qty_picked AS Picked, l.lot_no AS Lot_No, l.batch_no AS Batch_No,"
        " l.item_size AS Item_Size, l.item_color AS Item_Color, l.item_class AS Item_Class,"
        " l.customs_permit AS custom_lot, l.supplier AS Supplier, l.currency AS Currency, l.unit_price,"
        " l.receipt_date, l.expiry_date, l.prod_date AS Prod_Date,"
        " l.pallet AS Pallet, l.location_picked,"
        " l.ppq_packing AS PPQ_Packing, l.ppq_qty, l.udf1 AS user_defined, l.udf1, l.udf2, l.udf3, l.udf4,"
        " l.udf5, l.udf6, l.line_remark, l.line_discount, l.line_gst, l.origin_country, l.serial_no AS Serial_No,"
        // The line's quantity as it was entered: in the input unit, else in the whole unit.
        " CASE WHEN l.input_qty IS NULL THEN l.whole_qty ELSE l.input_qty END AS Qty,"
        " CASE WHEN l.input_qty IS NULL THEN l.whole_uom ELSE l.input_uom END AS UOM"
        " FROM sales_order_line l LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE l.client = ?1 AND l.sales_order = ?2 AND (?3 IS NULL OR l.line_no = ?3) ORDER BY l.line_no",
        {key(args, 0), key(args, 2), line.isNull() ? QVariant() : QVariant(qint64(std::llround(line.toDouble())))});
}

// delete_SO_line (client, customer, order, line, item, maker): a waiting line of an order
// that still takes line changes.
void delete_SO_line(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 2);
    const QVariantList row = orderRow(ctx, client, order, "customer, status");
    if (row.isEmpty()) {
        ctx.answerStatus(-1, noSuchOrder(client, order));
        return;
    }
    if (!takesLineChanges(row.value(1).toString())) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is %2: its lines cannot be changed.")
                                 .arg(order, row.value(1).toString()));
        return;
    }
    bool isNumber = false;
    const qint64 lineNo = key(args, 3).toLongLong(&isNumber);
    const QVariant status = isNumber ? ctx.scalar("SELECT line_status FROM sales_order_line WHERE client = ?1"
                                                  " AND sales_order = ?2 AND line_no = ?3",
                                                  {client, order, lineNo})
                                     : QVariant();
    if (status.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Line %1 of sales order %2 does not exist.").arg(key(args, 3), order));
        return;
    }
    if (!isStatus(status.toString(), "WAITING")) {
        ctx.answerStatus(-1, QStringLiteral("Line %1 of sales order %2 is %3: it cannot be deleted.")
                                 .arg(lineNo)
                                 .arg(order, status.toString()));
        return;
    }
    ctx.exec("DELETE FROM sales_order_line WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3",
             {client, order, lineNo});
    ctx.exec("UPDATE sales_order SET last_update = ?3, maker = ?4 WHERE client = ?1 AND sales_order = ?2",
             {client, order, ctx.now(), makerOf(ctx, args, 5)});
    ctx.answerStatus(0, QStringLiteral("Line %1 of sales order %2 deleted.").arg(lineNo).arg(order));
}

// ---- stock, release and picks --------------------------------------------------------------

// One line of an order with what its item's free stock can give it: the available stock
// of the order's warehouse (of the line's grade and lot when it names them), less what is
// reserved and what the waiting lines of other released orders ask for.
struct LineSupply {
    qint64 lineNo = 0;
    QString item;
    double required = 0;
    double free = 0;
};

QList<LineSupply> lineSupply(Context& ctx, const QString& client, const QString& order, const QVariant& lineNo)
{
    const platform::ResultTable t = ctx.query(
        "SELECT l.line_no, l.item_no, l.qty_base - l.qty_allocated, h.warehouse, l.grade, l.lot_no"
        " FROM sales_order_line l JOIN sales_order h ON h.client = l.client AND h.sales_order = l.sales_order"
        " WHERE l.client = ?1 AND l.sales_order = ?2 AND l.line_status = 'WAITING'"
        " AND (?3 IS NULL OR l.line_no = ?3) ORDER BY l.line_no",
        {client, order, lineNo});
    // The free stock is read once for each item, warehouse, grade and lot the lines ask
    // for, by the item's own key: read for each line, the item's stock and waiting lines
    // were searched once per line of the order, and an order of many lines of a few items
    // read them many times over.
    QHash<QString, double> freeOf;
    QList<LineSupply> lines;
    for (const QVariantList& r : t.rows) {
        QString asked;
        for (int column : {1, 3, 4, 5})
            asked += (r.value(column).isNull() ? QChar(u'-') : QChar(u'+')) + r.value(column).toString() + QChar(0);
        auto found = freeOf.constFind(asked);
        if (found == freeOf.constEnd())
            found = freeOf.insert(
                asked,
                ctx.scalar("SELECT (SELECT COALESCE(SUM(s.qty - s.qty_reserved), 0) FROM stock s WHERE s.client = ?1"
                           "  AND s.item = ?2 AND s.stock_status = 'AVAILABLE' AND (?4 IS NULL OR s.warehouse = ?4)"
                           "  AND (?5 IS NULL OR s.grade = ?5) AND (?6 IS NULL OR s.lot_no = ?6))"
                           " - (SELECT COALESCE(SUM(o.qty_base - o.qty_allocated), 0) FROM sales_order_line o"
                           "  JOIN sales_order oh ON oh.client = o.client AND oh.sales_order = o.sales_order"
                           "  WHERE o.client = ?1 AND o.item_no = ?2 AND o.sales_order <> ?3"
                           "  AND o.line_status = 'WAITING' AND oh.status <> 'DATA ENTRY')",
                           {client, r.value(1), order, r.value(3), r.value(4), r.value(5)})
                    .toDouble());
        lines.append({r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toDouble(),
                      std::max(0.0, found.value())});
    }
    return lines;
}

QString shortText(const QList<LineSupply>& lines)
{
    QStringList shorts;
    for (const LineSupply& l : lines)
        if (l.required > l.free)
            shorts << QStringLiteral("line %1 %2 needs %3, free %4")
                          .arg(l.lineNo)
                          .arg(l.item)
                          .arg(l.required)
                          .arg(l.free);
    return shorts.join(QStringLiteral("; "));
}

// sales_order_stock_available_check (client, customer, order, user, NULL, 'Y', 'Y'):
// status -1 naming the lines free stock cannot cover, 0 when it covers them all.
void sales_order_stock_available_check(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 2);
    if (orderRow(ctx, client, order, "status", false).isEmpty()) {
        ctx.answerStatus(-1, noSuchOrder(client, order));
        return;
    }
    const QString shorts = shortText(lineSupply(ctx, client, order, QVariant()));
    if (!shorts.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Insufficient free stock for sales order %1: %2.").arg(order, shorts));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Free stock covers sales order %1.").arg(order));
}

// release_sales_order (client, customer, order, NULL, user): an order in data entry with
// lines goes to the warehouse (WAITING). A full-pick-only order that free stock cannot
// cover is refused. Answers the status row with the order's `Status`.
void release_sales_order(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 2);
    const QVariantList row = orderRow(ctx, client, order, "status, full_pick_flag, order_type");
    if (row.isEmpty()) {
        ctx.answerStatus(-1, noSuchOrder(client, order), QString(), {{QStringLiteral("Status"), QVariant()}});
        return;
    }
    const QString status = row.value(0).toString();
    const QString kind = capitalised(orderKindName(row.value(2).toString()));
    auto refuse = [&](const QString& message, const QString& detail = QString()) {
        ctx.answerStatus(-1, message, detail, {{QStringLiteral("Status"), status}});
    };
    // A processed merged order is released as an order in data entry is.
    if (!isStatus(status, "DATA ENTRY") && !isStatus(status, "PROCESSED")) {
        refuse(QStringLiteral("%1 %2 is %3: it has been released already.").arg(kind, order, status));
        return;
    }
    if (!anyRow(ctx, "SELECT 1 FROM sales_order_line WHERE client = ?1 AND sales_order = ?2", {client, order})) {
        refuse(QStringLiteral("%1 %2 has no lines to release.").arg(kind, order));
        return;
    }
    if (row.value(1).toString() == u"Y") {
        const QString shorts = shortText(lineSupply(ctx, client, order, QVariant()));
        if (!shorts.isEmpty()) {
            refuse(QStringLiteral("Sales order %1 is full pick only and stock is short.").arg(order), shorts);
            return;
        }
    }
    ctx.exec("UPDATE sales_order SET status = 'WAITING', last_update = ?3, maker = ?4"
             " WHERE client = ?1 AND sales_order = ?2",
             {client, order, ctx.now(), makerOf(ctx, args, 4)});
    ctx.answerStatus(0, QStringLiteral("%1 %2 released to the warehouse.").arg(kind, order), QString(),
                     {{QStringLiteral("Status"), QStringLiteral("WAITING")}});
}

// The pick tasks of the waiting lines of an order (one line when `lineNo` is given): each
// line takes available stock of its item, grade and lot in the order's warehouse, the
// earliest expiry first, under one works order drawn for the call. A line that stock
// covers only in part is picked in part; one it cannot cover at all waits as a back order
// when the order takes back orders, else it is closed short. Answers the status row with
// the order's `Status`.
void generatePicks(Context& ctx, const QString& client, const QString& order, const QVariant& lineNo,
                   const QString& despatch, const QString& maker)
{
    const QVariantList row = orderRow(ctx, client, order, "status, warehouse, backorder, order_type");
    if (row.isEmpty()) {
        ctx.answerStatus(-1, noSuchOrder(client, order), QString(), {{QStringLiteral("Status"), QVariant()}});
        return;
    }
    const QString status = row.value(0).toString();
    // Transfer orders are picked here too: the messages name the order as what it is.
    const QString kind = orderKindName(row.value(3).toString());
    if (!takesPicks(status)) {
        ctx.answerStatus(-1, QStringLiteral("%1 %2 is %3: pick tasks are made for released orders.")
                                 .arg(capitalised(kind), order, status),
                         QString(), {{QStringLiteral("Status"), status}});
        return;
    }
    const QVariant warehouse = row.value(1).toString().isEmpty() ? QVariant() : row.value(1);
    const bool backOrders = row.value(2).toString() == u"Y";
    const platform::ResultTable lines = ctx.query(
        "SELECT line_no, item_no, grade, lot_no, qty_base - qty_allocated FROM sales_order_line"
        " WHERE client = ?1 AND sales_order = ?2 AND line_status = 'WAITING' AND (?3 IS NULL OR line_no = ?3)"
        " ORDER BY line_no" + ctx.forUpdate(),
        {client, order, lineNo});
    if (lines.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("%1 %2 has no waiting line to pick.").arg(capitalised(kind), order), QString(),
                         {{QStringLiteral("Status"), status}});
        return;
    }
    // Each item, grade and lot's stock is read once per call, not once per line: an order of
    // many lines of one item would otherwise read every stock line of the item for each of
    // them. What this call reserves is kept by stock line, so lines whose choices overlap
    // (one of any grade, one of grade A) still see what the other took.
    struct Candidates {
        QList<QVariantList> rows;
        qsizetype first = 0; // rows before it are used up
    };
    QHash<QString, Candidates> candidates;
    QHash<qint64, double> freeAfter; // the stock lines this call reserved from: what they have left
    auto freeOf = [&](const QVariantList& s) {
        const auto at = freeAfter.constFind(s.value(0).toLongLong());
        return at == freeAfter.cend() ? s.value(4).toDouble() : *at;
    };
    auto candidatesOf = [&](const QVariantList& line) -> Candidates& {
        auto part = [](const QVariant& v) { return v.isNull() ? QStringLiteral("\x1e") : v.toString(); };
        const QString key = part(line.value(1)) + QChar(0x1f) + part(line.value(2)) + QChar(0x1f) + part(line.value(3));
        auto at = candidates.find(key);
        if (at == candidates.end())
            at = candidates.insert(
                key,
                {ctx.query("SELECT s.stock_id, s.warehouse, s.location, s.pallet, s.qty - s.qty_reserved, s.uom,"
                           " COALESCE((SELECT u.qty_per_uom FROM product_uom u WHERE u.client = s.client"
                           " AND u.item = s.item AND u.uom = s.uom), 1), s.grade, s.lot_no, s.expiry_date"
                           " FROM stock s WHERE s.client = ?1 AND s.item = ?2 AND s.stock_status = 'AVAILABLE'"
                           " AND s.qty > s.qty_reserved AND (?3 IS NULL OR s.warehouse = ?3)"
                           " AND (?4 IS NULL OR s.grade = ?4) AND (?5 IS NULL OR s.lot_no = ?5)"
                           " ORDER BY s.expiry_date, s.stock_id" + ctx.forUpdate(),
                           {client, line.value(1), warehouse, line.value(2), line.value(3)})
                     .rows});
        return *at;
    };
    // A pick that would find nothing for any line changes nothing: the lines keep waiting
    // for stock, and the order is picked once stock has come.
    bool anyStock = false;
    for (const QVariantList& line : lines.rows)
        anyStock = anyStock || (line.value(4).toDouble() > 0 && !candidatesOf(line).rows.isEmpty());
    if (!anyStock) {
        ctx.answerStatus(-1, QStringLiteral("No stock could be allocated to %1 %2.").arg(kind, order),
                         QStringLiteral("Its lines wait for stock; nothing was changed."),
                         {{QStringLiteral("Status"), status}});
        return;
    }
    const QDateTime now = ctx.now();
    // A transfer's goods are picked to the despatch bay it names, where its despatch
    // takes them.
    const QString station = despatch.isEmpty() ? orderRow(ctx, client, order, "despatch").value(0).toString() : despatch;
    const QString bay = row.value(3).toString() == u"IWT" && warehouse.isValid()
                            ? despatchBay(ctx, warehouse.toString(), station)
                            : QString();
    QString worksOrder;
    int taskNo = 0;
    int shortLines = 0;
    for (const QVariantList& line : lines.rows) {
        double need = line.value(4).toDouble();
        Candidates& stock = candidatesOf(line);
        while (stock.first < stock.rows.size() && freeOf(stock.rows.at(stock.first)) <= 0)
            ++stock.first;
        double allocated = 0;
        for (qsizetype i = stock.first; i < stock.rows.size() && need > 0; ++i) {
            const QVariantList& s = stock.rows.at(i);
            const double free = freeOf(s);
            if (free <= 0)
                continue;
            const double factor = std::max(1e-9, s.value(6).toDouble());
            const double take = std::min(need, free * factor);
            if (worksOrder.isEmpty()) {
                worksOrder = nextSeriesNumber(ctx, QStringLiteral("WORKS ORDER"), QStringLiteral("WO"), 8,
                                              QStringLiteral("Works orders"),
                                              "SELECT 1 FROM wo_stock_movement WHERE wo_no = ?1", maker);
                ctx.insert(QStringLiteral("wo_stock_movement"),
                           {{"wo_no", worksOrder}, {"client", client}, {"warehouse", s.value(1)}, {"task_type", "P"},
                            {"task_desc", "Picking"}, {"status", "UNASSIGNED"}, {"operator", ""}, {"order_no", order},
                            {"reference_no", despatch.isEmpty() ? QVariant() : QVariant(despatch)},
                            {"created_at", now}});
            }
            ctx.insert(QStringLiteral("wo_task"),
                       {{"wo_no", worksOrder}, {"task_no", ++taskNo}, {"activity", 1}, {"client", client},
                        {"item_no", line.value(1)}, {"sales_order", order}, {"loose_uom", s.value(5)},
                        {"loose_qty", take / factor}, {"pallet_from", s.value(3)},
                        {"warehouse_from", s.value(1)}, {"location_from", s.value(2)},
                        {"warehouse_to", bay.isEmpty() ? QVariant() : s.value(1)},
                        {"location_to", bay.isEmpty() ? QVariant() : QVariant(bay)}, {"grade", s.value(7)},
                        {"lot_no", s.value(8)}, {"expiry_date", s.value(9)}, {"status", "OPEN"}});
            // The engine's own sum, as a fresh read of the line would see it.
            freeAfter.insert(s.value(0).toLongLong(),
                             ctx.query("UPDATE stock SET qty_reserved = qty_reserved + ?2 WHERE stock_id = ?1"
                                       " RETURNING qty - qty_reserved",
                                       {s.value(0), take / factor})
                                 .rows.value(0)
                                 .value(0)
                                 .toDouble());
            need -= take;
            allocated += take;
        }
        QString lineStatus = QStringLiteral("PICKING");
        if (allocated <= 0) {
            lineStatus = backOrders ? QStringLiteral("BACKORDER") : QStringLiteral("CLOSED");
            ++shortLines;
        } else if (need > 0) {
            ++shortLines;
        }
        ctx.exec("UPDATE sales_order_line SET qty_allocated = qty_allocated + ?4, line_status = ?5, last_update = ?6"
                 " WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3",
                 {client, order, line.value(0), allocated, lineStatus, now});
    }
    // The check above found stock for a line, so a task was made; should none have been, the
    // lines just closed or put back are undone with the refusal rather than kept.
    if (worksOrder.isEmpty())
        ctx.raise(QStringLiteral("No stock could be allocated to %1 %2.").arg(kind, order));
    ctx.exec("UPDATE sales_order SET status = 'PICKING', works_order = ?3, despatch = COALESCE(?4, despatch),"
             " last_update = ?5, maker = ?6 WHERE client = ?1 AND sales_order = ?2",
             {client, order, worksOrder, despatch.isEmpty() ? QVariant() : QVariant(despatch), now, maker});
    ctx.answerStatus(0,
                     QStringLiteral("Works order %1: %2 %3 for %4 %5.")
                         .arg(worksOrder)
                         .arg(taskNo)
                         .arg(taskNo == 1 ? QStringLiteral("pick task") : QStringLiteral("pick tasks"), kind, order),
                     shortLines == 1   ? QStringLiteral("1 line short of stock.")
                     : shortLines > 1 ? QStringLiteral("%1 lines short of stock.").arg(shortLines)
                                      : QString(),
                     {{QStringLiteral("Status"), QStringLiteral("PICKING")}, {QStringLiteral("wo_number"), worksOrder}});
}

// manual_pick_sales_order (client, customer, order, NULL, despatch station, user).
void manual_pick_sales_order(Context& ctx, const Args& args)
{
    generatePicks(ctx, key(args, 0), key(args, 2), QVariant(), key(args, 4), makerOf(ctx, args, 5));
}

// pick_order_line_selected (client, customer, order, line, user): the picks of one line.
void pick_order_line_selected(Context& ctx, const Args& args)
{
    bool isNumber = false;
    const qint64 lineNo = key(args, 3).toLongLong(&isNumber);
    if (!isNumber) {
        ctx.answerStatus(-1, QStringLiteral("Select a line of the order to pick."));
        return;
    }
    generatePicks(ctx, key(args, 0), key(args, 2), lineNo, QString(), makerOf(ctx, args, 4));
}

// billable_activity_sales_order_compute (user, client, order): Job Billing of an order (a
// sales order, or the transport order its confirmation names): the value-added services
// recorded against it and not billed yet become billable activities under the order's own
// billing reference, priced by the ADHOC lines of the client's active quotation. A code
// the quotation does not price stays unbilled and is named; an order marked non-billable
// bills nothing.
void billable_activity_sales_order_compute(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString order = key(args, 2);
    if (client.isEmpty() || order.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify client and order."));
    const QVariantList row = orderRow(ctx, client, order, "status, service_nonbillable", false);
    if (row.value(1).toString() == u"Y")
        return ctx.answerStatus(0, QStringLiteral("Sales order %1 is not billable.").arg(order));
    const platform::ResultTable services = ctx.query(
        QByteArray("SELECT billing_group, bill_code, description, uom, qty, service_date FROM value_add_service"
                   " WHERE client = ?1 AND reference = ?2 AND status = 'WAITING' AND qty > 0"
                   " ORDER BY billing_group, bill_code")
            + ctx.forUpdate(),
        {client, order});
    if (row.isEmpty() && services.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Order %1 of client %2 has no services to bill.").arg(order, client));
    if (services.rows.isEmpty())
        return ctx.answerStatus(0, QStringLiteral("Order %1 has no services waiting to be billed.").arg(order));
    const QDate today = ctx.now().date();
    QList<billing::QuoteLine> lines;
    QString company;
    QString quotation;
    QString currency;
    if (!billing::activeQuotation(ctx, client, today, today, QStringLiteral("ADHOC"), &lines, &company, &quotation,
                                  &currency))
        return ctx.answerStatus(-1, QStringLiteral("Client %1 has no active quotation to price services.").arg(client));
    QList<billing::Activity> activities;
    QList<std::pair<QString, QString>> billed; // billing group, bill code
    QStringList unquoted;
    for (const QVariantList& s : services.rows) {
        const QString group = s.value(0).toString();
        const QString code = s.value(1).toString();
        const billing::QuoteLine* line = nullptr;
        for (const billing::QuoteLine& l : lines) {
            if (l.billCode.compare(code, Qt::CaseInsensitive) != 0)
                continue;
            if (!line || l.billingGroup.compare(group, Qt::CaseInsensitive) == 0)
                line = &l;
        }
        if (!line) {
            unquoted.append(code);
            continue;
        }
        const double qty = billing::fourPlaces(s.value(4).toDouble() * line->factor);
        const billing::Price price = billing::priceOf(*line, billing::kNonBonded, QString(), qty);
        billing::Activity a;
        a.sourceRef = order;
        a.date = s.value(5).toDate().isValid() ? s.value(5).toDate() : today;
        a.serviceType = QStringLiteral("ADHOC");
        a.billingGroup = line->billingGroup;
        a.billCode = line->billCode;
        a.description = s.value(2).toString().trimmed().isEmpty() ? line->description : s.value(2).toString();
        a.uom = s.value(3).toString().isEmpty() ? line->uom : s.value(3).toString();
        a.qty = qty;
        a.unitRate = price.unitRate;
        a.amount = price.amount;
        a.company = company;
        a.quotation = quotation;
        a.quotationLine = line->lineNo;
        activities.append(a);
        billed.append({group, code});
    }
    const QString notBilled =
        unquoted.isEmpty() ? QString() : QStringLiteral("Not on the quotation: %1").arg(unquoted.join(u", "));
    if (activities.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("No service of order %1 has a rate on quotation %2.").arg(order, quotation),
                                notBilled);
    QString refusal;
    if (!billing::openReference(ctx, client, order, company, currency, today, today, user, &refusal))
        return ctx.answerStatus(-1, refusal);
    billing::storeActivities(ctx, client, order, activities, true, user, currency);
    double total = 0;
    for (const billing::Activity& a : activities)
        total += a.amount;
    for (const auto& [group, code] : billed)
        ctx.exec("UPDATE value_add_service SET status = 'BILLED', bill_ref = ?2, last_update = ?5"
                 " WHERE client = ?1 AND reference = ?2 AND billing_group = ?3 AND bill_code = ?4",
                 {client, order, group, code, ctx.now()});
    ctx.answerStatus(0,
                     QStringLiteral("Order %1: %2 service(s) billed, %3 %4.")
                         .arg(order)
                         .arg(activities.size())
                         .arg(currency, QString::number(billing::cents(total), 'f', 2))
                         .simplified(),
                     notBilled);
}

// email_so_short_supply_get (client, customer, order, user): the short-supply mail of an
// order: one row per line free stock cannot cover, the texts around them on every row.
void email_so_short_supply_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    const QString order = key(args, 2);
    platform::ResultTable t;
    t.columns = QStringList{"header1", "email_line1", "email_line2", "detail1"};
    for (const LineSupply& l : lineSupply(ctx, client, order, QVariant())) {
        if (l.required <= l.free)
            continue;
        t.rows.append({QStringLiteral("Line  Item                  Required      Free"),
                       QStringLiteral("Sales order %1 of customer %2 could not be released for lack of stock.")
                           .arg(order, customer),
                       QStringLiteral("Please arrange replenishment or amend the order."),
                       QStringLiteral("%1  %2  %3  %4")
                           .arg(l.lineNo, 4)
                           .arg(l.item, -20)
                           .arg(l.required, 10)
                           .arg(l.free, 10)});
    }
    ctx.answer(t);
}

// ---- delivery orders -------------------------------------------------------------------------

// update_load_summary (client, load reference, order, extra, user, carrier, container,
// vehicle, route, driver): puts a picked order on the load, or (load NULL) takes it off
// the trips it is on. The entry screen sends the order twice: a load of its own. A trip
// (another reference) answers the order's selection flag as `sqlmsg`: "Y" on the load,
// "N" off it, with the reason of a refusal in `sqlmsg2`.
void update_load_summary(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 2).isEmpty() ? key(args, 1) : key(args, 2);
    const QString load = key(args, 1);
    const bool trip = load.compare(order, Qt::CaseInsensitive) != 0;
    auto refuse = [&](const QString& why) {
        if (trip)
            ctx.answerStatus(-1, QStringLiteral("N"), why);
        else
            ctx.answerStatus(-1, why);
    };
    const QVariantList row = orderRow(ctx, client, order, "status, warehouse");
    if (row.isEmpty()) {
        refuse(noSuchOrder(client, order));
        return;
    }
    if (load.isEmpty()) {
        // Off every trip whose delivery orders were not made yet.
        ctx.exec("DELETE FROM load_summary WHERE client = ?1 AND sales_order = ?2 AND load_ref <> sales_order"
                 " AND NOT EXISTS (SELECT 1 FROM delivery_order d WHERE d.client = load_summary.client"
                 " AND d.sales_order = load_summary.sales_order AND d.load_ref = load_summary.load_ref)",
                 {client, order});
        ctx.exec("UPDATE sales_order_line SET despatch_load = NULL WHERE client = ?1 AND sales_order = ?2",
                 {client, order});
        ctx.answerStatus(0, QStringLiteral("N"), QStringLiteral("Sales order %1 is off the load.").arg(order));
        return;
    }
    if (!isStatus(row.value(0).toString(), "PICKED")) {
        refuse(QStringLiteral("Sales order %1 is %2: only a picked order goes on a load.")
                   .arg(order, row.value(0).toString()));
        return;
    }
    if (trip && anyRow(ctx, "SELECT 1 FROM load_summary WHERE client = ?1 AND sales_order = ?2 AND load_ref <> ?3"
                            " AND load_ref <> sales_order",
                       {client, order, load})) {
        refuse(QStringLiteral("Sales order %1 is on another load already.").arg(order));
        return;
    }
    ctx.upsert(QStringLiteral("load_summary"), {"load_ref", "client", "sales_order"},
               {{"load_ref", load}, {"client", client}, {"sales_order", order}, {"warehouse", row.value(1)},
                {"carrier", keyOrNull(args, 5)}, {"container", keyOrNull(args, 6)}, {"vehicle", keyOrNull(args, 7)},
                {"route", keyOrNull(args, 8)}, {"driver", keyOrNull(args, 9)}, {"maker", makerOf(ctx, args, 4)},
                {"last_update", ctx.now()}});
    if (trip)
        ctx.answerStatus(0, QStringLiteral("Y"), QStringLiteral("Sales order %1 is on load %2.").arg(order, load));
    else
        ctx.answerStatus(0, QStringLiteral("Sales order %1 is on load %2.").arg(order, load));
}

// The delivery order of one order on a load: its number from the series "DELIVERY ORDER",
// the load's shipping details kept on the load summary, one line per order line with what
// it picked (or, for an order still picking, allocated) and no earlier delivery order
// carries. The order takes the number; none is made (empty) when nothing is left.
QString makeDeliveryOrder(Context& ctx, const QString& client, const QString& order, const QString& load,
                          const Columns& shipping, const QString& maker)
{
    // What each line has picked (or allocated, while picking) that no delivery order of the
    // order carries yet: an order may go out in several deliveries, each thing once.
    const platform::ResultTable lines = ctx.query(
        "SELECT l.line_no, l.item_no, CASE WHEN l.qty_picked > 0 THEN l.qty_picked ELSE l.qty_allocated END"
        " - COALESCE((SELECT SUM(dl.qty) FROM delivery_order_line dl JOIN delivery_order d ON d.client = dl.client"
        "   AND d.delivery_order = dl.delivery_order WHERE d.client = l.client AND d.sales_order = l.sales_order"
        "   AND dl.line_no = l.line_no), 0), l.unit_price"
        " FROM sales_order_line l WHERE l.client = ?1 AND l.sales_order = ?2 ORDER BY l.line_no",
        {client, order});
    QList<QVariantList> open;
    for (const QVariantList& l : lines.rows)
        if (l.value(2).toDouble() > 0)
            open.append(l);
    if (open.isEmpty())
        return QString();
    const QVariantList row = orderRow(ctx, client, order, "customer, warehouse, delivery_date, invoice_no, despatch");
    const QDateTime now = ctx.now();
    // The shipping details given go on the load (a load of one order when there is none).
    Columns loadValues{{"load_ref", load}, {"client", client}, {"sales_order", order}, {"warehouse", row.value(1)},
                       {"maker", maker}, {"last_update", now}};
    QVariant delivery = row.value(2);
    for (const auto& c : shipping) {
        if (c.first == u"delivery_date") {
            if (c.second.isValid())
                delivery = c.second;
        } else if (!c.second.isNull()) {
            loadValues.append(c);
        }
    }
    ctx.upsert(QStringLiteral("load_summary"), {"load_ref", "client", "sales_order"}, loadValues);
    const QString number = nextSeriesNumber(ctx, QStringLiteral("DELIVERY ORDER"), QStringLiteral("DO"), 8,
                                            QStringLiteral("Delivery orders"),
                                            "SELECT 1 FROM delivery_order WHERE delivery_order = ?1", maker);
    ctx.insert(QStringLiteral("delivery_order"),
               {{"client", client}, {"delivery_order", number}, {"warehouse", row.value(1)}, {"customer", row.value(0)},
                {"sales_order", order}, {"load_ref", load}, {"invoice_no", row.value(3)}, {"despatch", row.value(4)},
                {"status", "WAITING"},
                {"delivery_date", delivery}, {"created_at", now}, {"maker", maker}, {"last_update", now}});
    for (const QVariantList& l : open)
        ctx.insert(QStringLiteral("delivery_order_line"),
                   {{"client", client}, {"delivery_order", number}, {"line_no", l.value(0)}, {"item_no", l.value(1)},
                    {"qty", l.value(2)}, {"unit_price", l.value(3)}});
    // The order stays picked: its delivery order is printed (the real-time monitor prints
    // those not printed yet) and despatched by the delivery work.
    ctx.exec("UPDATE sales_order SET do_no = ?3, last_update = ?4, maker = ?5 WHERE client = ?1 AND sales_order = ?2",
             {client, order, number, now, maker});
    return number;
}

// The delivery orders of an order (?1, ?2) that a load (?3) takes along: those loading on
// a truck, and those waiting under another reference (made from the order itself). One
// waiting under this load already was made by an earlier run and is not taken twice.
const QByteArray kTakenOnTrip = " AND (status = 'LOADING' OR (status = 'WAITING' AND COALESCE(load_ref, '') <> ?3))";

// The customer a delivery order goes to.
QVariant deliveryOrderCustomer(Context& ctx, const QString& number)
{
    return ctx.query("SELECT customer FROM delivery_order WHERE delivery_order = ?1", {number}).rows.value(0).value(0);
}

// generate_do: with 19 values (load reference, NULL, user, ETD, 'Y', NULL, delivery date,
// container, carrier, shipping mode, vessel, voyage, NULL, route, AWB, HAWB, bill of
// lading, customs type, customs permit) the delivery orders of the picked orders on the
// load; with 4 (client "~" order, NULL, user, ETD) the delivery order of one order that is
// picked or picking (a retail order's at release). Each delivery order carries what the
// earlier ones did not. Answers the status row with `delivery_order_no` (the last one made)
// and its `Customer`.
void generate_do(Context& ctx, const Args& args)
{
    const QString maker = makerOf(ctx, args, 2);
    Columns shipping;
    try {
        shipping.append({"etd", dateOrNull(ctx, args, 3, QStringLiteral("The ETD"))});
        if (args.count() > 4) {
            shipping.append({"delivery_date", dateOrNull(ctx, args, 6, QStringLiteral("The delivery date"))});
            const std::pair<int, const char*> texts[] = {{7, "container"}, {8, "carrier"},  {9, "ship_mode"},
                                                         {10, "vessel"},   {11, "voyage_no"}, {13, "route"},
                                                         {14, "awb_no"},   {15, "hawb_no"}, {16, "bl_no"},
                                                         {17, "custom_type"}, {18, "custom_permit_no"}};
            for (const auto& [i, column] : texts)
                shipping.append({QString::fromLatin1(column), keyOrNull(args, i)});
        }
    } catch (const ProcedureError& e) {
        ctx.answerStatus(-1, e.message(), QString(), {{QStringLiteral("delivery_order_no"), QVariant()}, {QStringLiteral("Customer"), QVariant()}});
        return;
    }
    auto refuse = [&ctx](const QString& message) {
        ctx.answerStatus(-1, message, QString(), {{QStringLiteral("delivery_order_no"), QVariant()}, {QStringLiteral("Customer"), QVariant()}});
    };
    if (args.count() <= 4) {
        const QString keyText = key(args, 0);
        const qsizetype tilde = keyText.indexOf(u'~');
        if (tilde <= 0) {
            refuse(QStringLiteral("Give the client and the order as client~order."));
            return;
        }
        const QString client = keyText.left(tilde);
        const QString order = keyText.mid(tilde + 1);
        const QVariantList row = orderRow(ctx, client, order, "status");
        if (row.isEmpty()) {
            refuse(noSuchOrder(client, order));
            return;
        }
        if (!isStatus(row.value(0).toString(), "PICKED") && !isStatus(row.value(0).toString(), "PICKING")) {
            refuse(QStringLiteral("Sales order %1 is %2: it has no picks to deliver.").arg(order, row.value(0).toString()));
            return;
        }
        const QString number = makeDeliveryOrder(ctx, client, order, order, shipping, maker);
        if (number.isEmpty()) {
            refuse(QStringLiteral("Sales order %1 has no picked goods left to deliver: they are on its delivery "
                                  "orders already.")
                       .arg(order));
            return;
        }
        ctx.answerStatus(0, QStringLiteral("Delivery order %1 generated.").arg(number), QString(),
                         {{QStringLiteral("delivery_order_no"), number},
                          {QStringLiteral("Customer"), deliveryOrderCustomer(ctx, number)}});
        return;
    }
    const QString load = key(args, 0);
    const platform::ResultTable orders = ctx.query(
        "SELECT l.client, l.sales_order FROM load_summary l JOIN sales_order h ON h.client = l.client"
        " AND h.sales_order = l.sales_order WHERE l.load_ref = ?1 AND h.status = 'PICKED'"
        " ORDER BY l.client, l.sales_order",
        {load});
    if (orders.rows.isEmpty()) {
        refuse(QStringLiteral("Load %1 has no picked order to deliver.").arg(load));
        return;
    }
    QString number;
    int made = 0;
    for (const QVariantList& o : orders.rows) {
        // Goods already on delivery orders of the order (made from the order itself, or
        // loading on a truck) leave with this trip too, rather than the trip refusing them,
        // so either road ends despatched and no second delivery order is made for them.
        const platform::ResultTable waiting = ctx.query(
            "SELECT delivery_order FROM delivery_order WHERE client = ?1 AND sales_order = ?2" + kTakenOnTrip
                + " ORDER BY delivery_order",
            {o.value(0), o.value(1), load});
        if (!waiting.rows.isEmpty()) {
            ctx.exec("UPDATE delivery_order SET load_ref = ?3, status = 'WAITING', last_update = ?4, maker = ?5"
                     " WHERE client = ?1 AND sales_order = ?2" + kTakenOnTrip,
                     {o.value(0), o.value(1), load, ctx.now(), maker});
            Columns trip{{"load_ref", load}, {"client", o.value(0)}, {"sales_order", o.value(1)},
                         {"maker", maker}, {"last_update", ctx.now()}};
            for (const auto& c : shipping)
                if (c.first != u"delivery_date" && !c.second.isNull())
                    trip.append(c);
            ctx.upsert(QStringLiteral("load_summary"), {"load_ref", "client", "sales_order"}, trip);
            number = waiting.rows.last().value(0).toString();
            made += int(waiting.rows.size());
        }
        const QString one = makeDeliveryOrder(ctx, o.value(0).toString(), o.value(1).toString(), load, shipping, maker);
        if (!one.isEmpty()) {
            number = one;
            ++made;
        }
    }
    if (made == 0) {
        refuse(QStringLiteral("The orders of load %1 have no picked goods left to deliver: they are on delivery "
                              "orders already.")
                   .arg(load));
        return;
    }
    // A trip (a load under a reference of its own) leaves the warehouse with its delivery
    // orders: they and their sales orders are despatched.
    despatchLoad(ctx, load, "status = 'WAITING' AND load_ref <> sales_order", maker);
    ctx.answerStatus(0, made == 1 ? QStringLiteral("Delivery order %1 generated.").arg(number)
                                  : QStringLiteral("%1 delivery orders generated.").arg(made),
                     QString(), {{QStringLiteral("delivery_order_no"), number},
                                 {QStringLiteral("Customer"), deliveryOrderCustomer(ctx, number)}});
}

// ---- documents -----------------------------------------------------------------------------

// rpt_sales_order (client, order, spare): the order's header and lines, one row per line.
void rpt_sales_order(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT h.sales_order, h.customer AS Customer, h.customer_name, h.doc_ref, h.customer_ref AS customer_po_no, h.status,"
        " h.delivery_date, h.dlvr_to, h.dlvr_street, h.dlvr_town, h.dlvr_country, h.warehouse,"
        " l.line_no, l.item_no, p.description, l.input_uom, l.input_qty, l.grade, l.line_status"
        " FROM sales_order h JOIN sales_order_line l ON l.client = h.client AND l.sales_order = h.sales_order"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE h.client = ?1 AND h.sales_order = ?2 ORDER BY l.line_no",
        {key(args, 0), key(args, 1)});
}

// rpt_short_order_alert (client, sales order): the alerts' data, the order's lines that are
// short: supplied short at the release (fewer allocated than ordered) or picked short
// (fewer picked than allocated), with the three quantities and both shortfalls.
void rpt_short_order_alert(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT h.sales_order, h.customer AS Customer, h.customer_name, h.customer_ref, h.status, h.delivery_date,"
        " h.warehouse, l.line_no, l.item_no, p.description, l.line_status, l.qty_base AS ordered,"
        " l.qty_allocated AS allocated, l.qty_picked AS picked, l.qty_base - l.qty_allocated AS short_supplied,"
        " CASE WHEN l.qty_picked < l.qty_allocated AND l.line_status IN ('PICKED', 'CLOSED')"
        "  THEN l.qty_allocated - l.qty_picked ELSE 0 END AS short_picked"
        " FROM sales_order h JOIN sales_order_line l ON l.client = h.client AND l.sales_order = h.sales_order"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE h.client = ?1 AND h.sales_order = ?2 AND (l.qty_allocated < l.qty_base"
        "  OR (l.qty_picked < l.qty_allocated AND l.line_status IN ('PICKED', 'CLOSED')))"
        " ORDER BY l.line_no",
        {key(args, 0), key(args, 1)});
}

// rpt_delivery_order_priced (client, delivery order): the delivery order's lines with their
// prices and the order's delivery address (the document without prices is the delivery
// order's own, rpt_delivery_order).
void rpt_delivery_order_priced(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT d.delivery_order, d.sales_order, d.customer AS Customer, h.customer_name, h.doc_ref,"
        " d.delivery_date, h.dlvr_to, h.dlvr_street, h.dlvr_town, h.dlvr_country,"
        " l.line_no, l.item_no, p.description, l.qty, l.unit_price, l.qty * COALESCE(l.unit_price, 0) AS amount"
        " FROM delivery_order d JOIN delivery_order_line l ON l.client = d.client"
        " AND l.delivery_order = d.delivery_order"
        " LEFT JOIN sales_order h ON h.client = d.client AND h.sales_order = d.sales_order"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE d.client = ?1 AND d.delivery_order = ?2 ORDER BY l.line_no",
        {key(args, 0), key(args, 1)});
}

// The demo client's open order the stock picker adds lines to, and the order of the demo's
// serial numbers; lines for the real-time monitor's orders in data entry (the first beyond
// free stock) and picked (ready for its delivery order); the order class of the sales
// order types,
// the entry screen's line grid, its documents and the release of orders by their users.
void demoSalesOrders(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    const QStringList headerColumns{"client", "sales_order", "customer", "status", "order_type", "warehouse",
                                    "currency", "order_date", "maker", "last_update"};
    addRowsIfMissing(ctx, QStringLiteral("sales_order"), {"client", "sales_order"}, headerColumns,
                     {{"DEMO", "SO00000001", "CUST01", "DATA ENTRY", "NORMAL", "WH01", "MYR", now.date(), "SYSTEM",
                       now},
                      // The order the demo's serial numbers name.
                      {"ACME", "SO-DEMO-01", "SHOP01", "WAITING", "NORMAL", "WH01", "MYR", now.date(), "SYSTEM", now}});
    // ACME's Penang outlet's order, released and waiting for its picks (the console's job).
    addRowsIfMissing(ctx, QStringLiteral("sales_order"), {"client", "sales_order"},
                     {"client", "sales_order", "customer", "customer_ref", "status", "order_type", "warehouse",
                      "currency", "order_date", "delivery_date", "created_at", "maker", "last_update"},
                     {{"ACME", "SO00000401", "SHOP02", "PEN-0305", "WAITING", "NORMAL", "WH01", "MYR",
                       now.date().addDays(-1), now.date().addDays(2), now.addDays(-1), "SYSTEM", now}});
    // The demo's orders made by other steps (the real-time monitor's) take their customer's
    // name and delivery address; the orders in data entry and picked get lines, the first
    // beyond free stock.
    ctx.exec("UPDATE sales_order SET"
             " customer_name = (SELECT c.customer_name FROM customer c WHERE c.client = sales_order.client"
             "  AND c.customer = sales_order.customer),"
             " dlvr_to = (SELECT c.customer_name FROM customer c WHERE c.client = sales_order.client"
             "  AND c.customer = sales_order.customer),"
             " dlvr_street = (SELECT c.address1 FROM customer c WHERE c.client = sales_order.client"
             "  AND c.customer = sales_order.customer),"
             " dlvr_town = (SELECT c.city FROM customer c WHERE c.client = sales_order.client"
             "  AND c.customer = sales_order.customer),"
             " dlvr_country = (SELECT c.country FROM customer c WHERE c.client = sales_order.client"
             "  AND c.customer = sales_order.customer),"
             " currency = COALESCE(currency, 'MYR')"
             " WHERE customer_name IS NULL");
    const QStringList lineColumns{"client", "sales_order", "line_no", "item_no", "input_uom", "input_qty", "grade",
                                  "line_status", "qty_base", "qty_allocated", "qty_picked", "unit_price", "maker",
                                  "created_at", "last_update"};
    addRowsIfMissing(ctx, QStringLiteral("sales_order_line"), {"client", "sales_order", "line_no"}, lineColumns,
                     {{"DEMO", "SO00000101", 1, "ITEM003", "EA", 200, "A", "WAITING", 200, 0, 0, 28.00, "SYSTEM", now, now},
                      {"DEMO", "SO00000101", 2, "ITEM004", "EA", 48, "A", "WAITING", 48, 0, 0, 6.20, "SYSTEM", now, now},
                      {"DEMO", "SO00000107", 1, "ITEM003", "EA", 10, "A", "PICKED", 10, 10, 10, 28.00, "SYSTEM", now,
                       now},
                      // The monitor's two released orders, ready for their picks (the console's jobs).
                      {"DEMO", "SO00000103", 1, "ITEM003", "EA", 2, "A", "WAITING", 2, 0, 0, 28.00, "SYSTEM", now, now},
                      {"DEMO", "SO00000104", 1, "ITEM004", "EA", 6, "A", "WAITING", 6, 0, 0, 6.20, "SYSTEM", now,
                       now},
                      {"ACME", "SO00000401", 1, "TV-55", "EA", 4, "A", "WAITING", 4, 0, 0, 2199.00, "SYSTEM", now, now},
                      {"ACME", "SO00000401", 2, "CABLE-HDMI", "EA", 8, "01", "WAITING", 8, 0, 0, 19.90, "SYSTEM", now,
                       now}});
    ctx.exec("UPDATE order_type SET order_class = 'NORMAL' WHERE category = 'SALES' AND order_class IS NULL");
    addGridLayout(ctx, QStringLiteral("SOENT01"),
                  {{"Line", 5, "R"}, {"Item", 12, "L"}, {"Description", 24, "L"}, {"UOM", 6, "C"},
                   {"Qty", 7, "R"}, {"Input UOM", 9, "C"}, {"Input Qty", 9, "R"}, {"Grade", 6, "C"},
                   {"Status", 10, "L"}, {"Allocated", 8, "R"}, {"Picked", 8, "R"}, {"Lot", 10, "L"}});
    ctx.exec("UPDATE system_config SET cfg_value = 'Y' WHERE cfg_code = 'USERSORELEASE'");
    // The demo's series of orders and delivery orders read as their documents do.
    ctx.exec("UPDATE last_number_counter SET prefix = 'SO', ref_length = 10 WHERE seq_group = 'DEFAULT'"
             " AND doc_type = 'SALES ORDER' AND prefix = '' AND last_number = 0");
    ctx.exec("UPDATE last_number_counter SET prefix = 'DO', ref_length = 10 WHERE seq_group = 'DEFAULT'"
             " AND doc_type = 'DELIVERY ORDER' AND prefix = '' AND last_number = 0");
    // The documents of the entry screen: the system's templates of the report codes, which
    // a client's own template replaces.
    const QDateTime stamp = ctx.now();
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"REPORT_TEMPLATE_SO", "SYSTEM REPORTS", "SALES", "Sales Order.rpt", "A sales order and its lines.",
                       "SYSTEM", "SYSTEM", stamp},
                      {"SYSRPT - SALES ORDER", "SYSTEM REPORTS", "SALES", "Sales Order.rpt",
                       "A released sales order, printed through the queue.", "SYSTEM", "SYSTEM", stamp},
                      {"REPORT_TEMPLATE_PINVOICE", "SYSTEM REPORTS", "SALES", "Delivery Order Priced.rpt",
                       "A delivery order with its prices.", "SYSTEM", "SYSTEM", stamp},
                      {"SYSRPT - SHORT SUPPLIED ALERT", "SYSTEM REPORTS", "SALES", "Short Supplied Alert.rpt",
                       "The lines of a released order that stock could not supply.", "SYSTEM", "SYSTEM", stamp},
                      {"SYSRPT - SHORT PICKED ALERT", "SYSTEM REPORTS", "SALES", "Short Picked Alert.rpt",
                       "The lines of a picked order that were picked short.", "SYSTEM", "SYSTEM", stamp}});
    ctx.exec("INSERT INTO system_config (cfg_code, cfg_description, cfg_value) VALUES ('SO INVENTORY',"
             " 'Sales-order lines checked against free stock', 'Y') ON CONFLICT (cfg_code) DO NOTHING");
}

// "ATTRIBUTE": 1 client, 2 item (a CKD box's model too), 3 attribute code ("LOT_NO" or
// "BATCH_NO"; any other lists nothing): the values of that attribute on the item's
// available stock, with the quantity still free under each; a model's lots are also those
// of its cases' parts (nothing free under them until they are in stock).
void popupAttributeHelp(Context& ctx, const Args& args)
{
    const bool lot = isWord(args, 3, "LOT_NO");
    const char* column = lot ? "lot_no" : isWord(args, 3, "BATCH_NO") ? "batch_no" : nullptr;
    if (!column)
        return ctx.answerQuery("SELECT lot_no AS Value, qty AS Available FROM stock WHERE 1 = 0");
    const QByteArray cases = lot ? " UNION ALL SELECT lot_no, 0 FROM ckd_case_part"
                                   " WHERE client = ?1 AND setcode = ?2 AND lot_no IS NOT NULL"
                                 : "";
    ctx.answer(capped(ctx.query(
        QByteArray("SELECT v AS Value, SUM(free) AS Available FROM (SELECT ") + column
            + " AS v, qty - qty_reserved AS free FROM stock WHERE client = ?1 AND item = ?2"
              " AND stock_status = 'AVAILABLE' AND qty > 0 AND " + column + " IS NOT NULL" + cases
            + ") x GROUP BY v ORDER BY v",
        {key(args, 1), key(args, 2)})));
}

// "SERIALHELP": 1 client, 2 item, 3 serial number as typed, 4 "STOCK" (only the serial
// numbers on a stock line that has not gone out), 5 grade (blank: any). The serial
// number first, then where it stands.
void popupSerialHelp(Context& ctx, const Args& args)
{
    const bool inStock = isWord(args, 4, "STOCK");
    ctx.answer(capped(ctx.query(
        "SELECT p.serial_no AS Serial_No, p.item_no AS Item, s.grade AS Grade, " + shownPalletColumn("s.pallet", "Pallet")
            + ", s.location AS Location, p.receipt_date AS Received FROM product_serial p"
        " LEFT JOIN stock s ON s.stock_id = p.stock_id"
        " WHERE p.client = ?1 AND p.item_no = ?2 AND (?3 IS NULL OR p.serial_no LIKE ?3)"
        " AND (?4 = 0 OR (s.qty > 0 AND p.delivery_order IS NULL)) AND (?5 IS NULL OR s.grade = ?5)"
        " ORDER BY p.serial_no",
        {key(args, 1), key(args, 2), prefixPattern(args, 3), inStock ? 1 : 0, keyOrNull(args, 5)})));
}

// ---- line attributes, user fields and the transport order -----------------------------------

// The order's line, locked, as "client, order, line": empty when the order has no such line.
QVariantList lineRow(Context& ctx, const QString& client, const QString& order, const QVariant& line)
{
    return ctx
        .query("SELECT line_status FROM sales_order_line WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3"
                   + ctx.forUpdate(),
               {client, order, line})
        .rows.value(0);
}

QString noSuchLine(const QString& order, const QVariant& line)
{
    return QStringLiteral("Sales order %1 has no line %2.").arg(order, line.toString());
}

// The whole line number of argument i; NULL when it is blank or no whole number.
QVariant lineNumber(const Args& args, int i)
{
    bool ok = false;
    const double n = key(args, i).toDouble(&ok);
    if (!ok || n < 1 || n != std::floor(n))
        return QVariant();
    return QVariant(qint64(n));
}

// sales_details_udf_update (client, order, line, the six user texts, user): the line's
// user-defined fields.
void sales_details_udf_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QVariant line = lineNumber(args, 2);
    if (line.isNull())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the line number."),
                                QStringLiteral("Sales order %1").arg(order));
    if (lineRow(ctx, client, order, line).isEmpty())
        return ctx.answerStatus(-1, noSuchLine(order, line), QStringLiteral("Client %1").arg(client));
    QVariantList binds{client, order, line};
    for (int i = 3; i < 9; ++i)
        binds << keyOrNull(args, i);
    binds << makerOf(ctx, args, 9) << ctx.now();
    ctx.exec("UPDATE sales_order_line SET udf1 = ?4, udf2 = ?5, udf3 = ?6, udf4 = ?7, udf5 = ?8, udf6 = ?9,"
             " maker = ?10, last_update = ?11 WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3",
             binds);
    ctx.answerStatus(0, QStringLiteral("User defined fields updated."),
                     QStringLiteral("Sales order %1 line %2").arg(order, line.toString()));
}

// The line fields "sales_details_field_update" may write, by the name the screen sends,
// with their column: only these, whatever else is asked.
const std::pair<const char*, const char*> kLineFields[] = {{"custom_lot", "customs_permit"}};

// sales_details_field_update (user, client, order, line N, field, value): one named field
// of a line of an order that is not closed.
void sales_details_field_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString order = key(args, 2);
    const QVariant line = lineNumber(args, 3);
    const QString field = key(args, 4);
    const char* column = nullptr;
    for (const auto& [name, col] : kLineFields)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            column = col;
    if (!column)
        return ctx.answerStatus(-1, QStringLiteral("Field %1 of a sales-order line cannot be updated here.").arg(field));
    if (line.isNull())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the line number."),
                                QStringLiteral("Sales order %1").arg(order));
    const QVariantList row = lineRow(ctx, client, order, line);
    if (row.isEmpty())
        return ctx.answerStatus(-1, noSuchLine(order, line), QStringLiteral("Client %1").arg(client));
    if (isStatus(row.value(0).toString(), "CLOSED"))
        return ctx.answerStatus(-1, QStringLiteral("Line %1 is closed.").arg(line.toString()),
                                QStringLiteral("Sales order %1").arg(order));
    ctx.exec(QByteArray("UPDATE sales_order_line SET ") + column
                 + " = ?4, maker = ?5, last_update = ?6 WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3",
             {client, order, line, keyOrNull(args, 5), makerOf(ctx, args, 0), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Line %1 updated.").arg(line.toString()),
                     QStringLiteral("Sales order %1").arg(order));
}

// sales_order_transport_order_get (client, order): the order's transport order, one row
// with the columns the entry screen's transport tab shows; none when it has none.
void sales_order_transport_order_get(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT t.order_no AS Order_No, t.etd_date, t.etd_time, t.loading_reference, s.bill_description,"
        " t.unloading_reference, t.eta_time, t.currency AS Currency, s.unit_price, t.carrier, t.order_status"
        " FROM sales_order_transport s JOIN tms_transport_order t ON t.client = s.client AND t.order_no = s.order_no"
        " WHERE s.client = ?1 AND s.sales_order = ?2",
        {key(args, 0), key(args, 1)});
}

} // namespace

bool salesOrderTransportGenerate(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QVariantList head =
        orderRow(ctx, client, order, "customer, dlvr_to, dlvr_street, dlvr_bldg, dlvr_town, dlvr_state, dlvr_country,"
                                     " dlvr_postcode");
    if (head.isEmpty())
        return false;
    auto refuse = [&ctx](const QString& message, const QString& detail, const QString& number) {
        ctx.answerStatus(-1, message, detail, {{QStringLiteral("transport_order"), number}});
    };
    const QString sent = key(args, 10);
    QVariant date, price;
    try {
        date = dateOrNull(ctx, args, 2, QStringLiteral("The loading date"));
        price = numberOrNull(ctx, args, 9, QStringLiteral("The transport charges"));
    } catch (const ProcedureError& e) {
        refuse(e.message(), QStringLiteral("Sales order %1").arg(order), sent);
        return true;
    }
    const QString user = makerOf(ctx, args, 12);
    const QString current = ctx.scalar("SELECT order_no FROM sales_order_transport WHERE client = ?1"
                                       " AND sales_order = ?2" + ctx.forUpdate(),
                                       {client, order})
                                .toString();
    if (!sent.isEmpty() && sent.compare(current, Qt::CaseInsensitive) != 0) {
        refuse(QStringLiteral("Transport order %1 is not the transport order of sales order %2.").arg(sent, order),
               current.isEmpty() ? QStringLiteral("The order has none yet: send none to make it.")
                                 : QStringLiteral("Its transport order is %1.").arg(current),
               current);
        return true;
    }
    const QDateTime now = ctx.now();
    QString number = current;
    if (number.isEmpty()) {
        number = nextTransportOrderNumber(ctx, client, user);
        if (number.isEmpty()) {
            refuse(QStringLiteral("No transport order number could be drawn."),
                   QStringLiteral("The series \"TRANSPORT ORDER\" is missing."), QString());
            return true;
        }
        ctx.exec("INSERT INTO tms_transport_order (client, order_no, order_type, order_date, order_status, dest_code,"
                 " dest_name, dest_address1, dest_address2, dest_town, dest_state, dest_country, dest_postcode,"
                 " client_ref, created_by, created_at)"
                 " VALUES (?1, ?2, 'OUTBOUND', ?3, 'DATA ENTRY', ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)",
                 {client, number, now.date(), head.value(0), head.value(1), head.value(2), head.value(3),
                  head.value(4), head.value(5), head.value(6), head.value(7), order, user, now});
        ctx.exec("INSERT INTO sales_order_transport (client, sales_order, order_no) VALUES (?1, ?2, ?3)",
                 {client, order, number});
    }
    ctx.exec("UPDATE tms_transport_order SET etd_date = ?3, etd_time = ?4, loading_reference = ?5,"
             " unloading_reference = ?6, eta_time = ?7, currency = ?8, carrier = ?9, changed_by = ?10, changed_at = ?11"
             " WHERE client = ?1 AND order_no = ?2",
             {client, number, date, keyOrNull(args, 3), keyOrNull(args, 4), keyOrNull(args, 6), keyOrNull(args, 7),
              keyOrNull(args, 8), keyOrNull(args, 11), user, now});
    ctx.exec("UPDATE sales_order_transport SET bill_description = ?3, unit_price = ?4, changed_by = ?5, changed_at = ?6"
             " WHERE client = ?1 AND sales_order = ?2",
             {client, order, keyOrNull(args, 5), price, user, now});
    ctx.answerStatus(0,
                     current.isEmpty() ? QStringLiteral("Transport order %1 generated.").arg(number)
                                       : QStringLiteral("Transport order %1 updated.").arg(number),
                     QStringLiteral("Sales order %1").arg(order), {{QStringLiteral("transport_order"), number}});
    return true;
}

namespace {

// The demo's rows of the sales-order line tools: the attribute boxes of the lot- and
// expiry-tracked items, and a client that offers no transport order.
void demoSalesOrderLineTools(Context& ctx, const InstallationOptions&)
{
    QList<QVariantList> rows;
    for (const char* item : {"ITEM001", "ITEM002", "ITEM004"}) {
        rows.append({"DEMO", item, "SO", 1, "LOT_NO", "Lot No", "Y", QVariant(), "TEXT", 30});
        rows.append({"DEMO", item, "SO", 2, "EXPIRY_DATE", "Expiry Date", "Y", QVariant(), "DATE", 10});
    }
    rows.append({"DEMO", "ITEM005", "SO", 1, "EXPIRY_DATE", "Expiry Date", "Y", QVariant(), "DATE", 10});
    addRowsIfMissing(ctx, QStringLiteral("item_attribute_control"), {"client", "item", "doc_kind", "seq"},
                     {"client", "item", "doc_kind", "seq", "attribute", "caption", "help_flag", "attribute_value",
                      "data_type", "data_length"},
                     rows);
    addRowsIfMissing(ctx, QStringLiteral("client_parameter"), {"client", "customer", "param_group", "param_code"},
                     {"client", "customer", "param_group", "param_code", "param_desc", "param_value"},
                     {{"ACME", "", "CLIENT_PARAMETER", "DISABLED_SO_TO", "No transport orders of sales orders", "Y"}});
}

} // namespace


// ---- order duplication and the copy of lines ------------------------------------------------

namespace {

// The header fields a copy of an order takes over; the keys, customer, address, status,
// dates and the warehouse's marks (works order, delivery order, picking and despatch) are
// the new order's own.
const char* const kCopiedHeaderColumns[] = {
    "order_type", "warehouse", "currency", "delivery_date", "doc_ref", "customer_ref", "full_pick_flag",
    "backorder", "priority", "payment_term", "ship_mode", "carrier", "route", "remarks", "service_nonbillable",
    "required_date", "udf1", "udf2", "udf3", "udf4", "udf5", "picking_instruction", "packing_instruction",
    "delivery_instruction", "delivery_term"};

// The line values a copied line keeps; its number, status, allocation and picks are its own.
const char* const kCopiedLineColumns[] = {
    "item_no", "whole_uom", "input_uom", "currency", "unit_price", "receipt_date", "lot_no", "batch_no",
    "item_size", "item_color", "item_class", "grade", "prod_date", "expiry_date", "supplier", "check_flag",
    "customs_permit", "ppq_packing", "ppq_qty", "udf1", "udf2", "udf3", "udf4", "udf5", "udf6", "line_discount",
    "line_gst", "line_remark", "origin_country", "serial_no"};

QByteArray copiedColumnList(const char* const* first, const char* const* last)
{
    QByteArrayList names;
    for (auto it = first; it != last; ++it)
        names << QByteArray(*it);
    return names.join(", ");
}

// A quantity times the factor, kept to the precision the line columns hold.
QVariant scaledQty(const QVariant& qty, double factor)
{
    if (qty.isNull())
        return QVariant();
    return std::round(qty.toDouble() * factor * 1000.0) / 1000.0;
}

} // namespace

CopiedLines copyOrderLines(Context& ctx, const QString& client, const QString& fromOrder, const QString& toOrder,
                           double factor, const QString& maker)
{
    const QByteArray kept = copiedColumnList(std::begin(kCopiedLineColumns), std::end(kCopiedLineColumns));
    const platform::ResultTable lines =
        ctx.query("SELECT whole_qty, input_qty, qty_base, " + kept
                      + " FROM sales_order_line WHERE client = ?1 AND sales_order = ?2 ORDER BY line_no",
                  {client, fromOrder});
    // The target's row is locked before its lines are numbered, so two copies into one
    // order never draw the same line number.
    orderRow(ctx, client, toOrder, "status");
    qint64 next = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) FROM sales_order_line WHERE client = ?1"
                             " AND sales_order = ?2",
                             {client, toOrder})
                      .toLongLong();
    const QDateTime now = ctx.now();
    CopiedLines copied;
    for (const QVariantList& row : lines.rows) {
        Columns values{{"client", client},
                       {"sales_order", toOrder},
                       {"line_no", ++next},
                       {"whole_qty", scaledQty(row.value(0), factor)},
                       {"input_qty", scaledQty(row.value(1), factor)},
                       {"qty_base", scaledQty(row.value(2), factor)}};
        for (int i = 0; i < int(std::size(kCopiedLineColumns)); ++i)
            values.append({QString::fromLatin1(kCopiedLineColumns[i]), row.value(3 + i)});
        values.append({"line_status", QStringLiteral("WAITING")});
        values.append({"qty_allocated", 0});
        values.append({"qty_picked", 0});
        values.append({"maker", maker});
        values.append({"created_at", now});
        values.append({"last_update", now});
        ctx.insert(QStringLiteral("sales_order_line"), values);
        ++copied.lines;
    }
    ctx.exec("UPDATE sales_order SET last_update = ?3, maker = ?4 WHERE client = ?1 AND sales_order = ?2",
             {client, toOrder, now, maker});
    return copied;
}

namespace {

// get_group_customer (client, customer, group): the client's customers of the group, with
// the address the duplication grid shows; without a group, those of the customer's own
// group.
void get_group_customer(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    QVariant group = keyOrNull(args, 2);
    if (group.isNull())
        group = ctx.scalar("SELECT customer_group FROM customer WHERE client = ?1 AND customer = ?2",
                           {client, key(args, 1)});
    ctx.answerQuery("SELECT customer AS Customer, customer_name, address1 AS Street, address2 AS Building,"
                    " country AS Country, postcode AS post_code FROM customer"
                    " WHERE client = ?1 AND customer_group = ?2 ORDER BY customer",
                    {client, group});
}

// duplicate_sales_order (client, customer, order, target customer, user): a new order of
// the series "SALES ORDER" for the target customer with the source's header, in data
// entry, addressed to the target customer. Answers the status row with `Order_No`,
// `ORDER_TYPE` and `Order_Status`.
void duplicate_sales_order(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    const QString order = key(args, 2);
    const QString target = key(args, 3);
    auto answer = [&ctx](int status, const QString& message, const QString& detail, const QVariant& number,
                         const QVariant& type, const QVariant& state) {
        ctx.answerStatus(status, message, detail,
                         {{QStringLiteral("Order_No"), number},
                          {QStringLiteral("ORDER_TYPE"), type},
                          {QStringLiteral("Order_Status"), state}});
    };
    auto refuse = [&](const QString& message) { answer(-1, message, QString(), {}, {}, {}); };
    const QByteArray copied = copiedColumnList(std::begin(kCopiedHeaderColumns), std::end(kCopiedHeaderColumns));
    const platform::ResultTable source = ctx.query(
        "SELECT customer, " + copied + " FROM sales_order WHERE client = ?1 AND sales_order = ?2", {client, order});
    if (source.rows.isEmpty())
        return refuse(noSuchOrder(client, order));
    if (isTransferOrder(ctx, client, order))
        return refuse(transferRefusal(order, "duplicated"));
    const QVariantList& row = source.rows.first();
    if (row.value(0).toString().compare(customer, Qt::CaseInsensitive) != 0)
        return refuse(QStringLiteral("Sales order %1 is not an order of customer %2.").arg(order, customer));
    const platform::ResultTable address = ctx.query(
        "SELECT customer, customer_name, address1, address2, city, state, country, postcode, contact, phone"
        " FROM customer WHERE client = ?1 AND customer = ?2",
        {client, target});
    if (address.rows.isEmpty())
        return refuse(QStringLiteral("Customer %1 does not exist for client %2.").arg(target, client));
    const QVariantList& to = address.rows.first();
    const QString maker = makerOf(ctx, args, 4);
    const QString number = nextSeriesNumber(ctx, QStringLiteral("SALES ORDER"), QStringLiteral("SO"), 8,
                                            QStringLiteral("Sales orders"),
                                            "SELECT 1 FROM sales_order WHERE sales_order = ?1", maker);
    const QDateTime now = ctx.now();
    Columns values{{"client", client},
                   {"sales_order", number},
                   {"customer", to.value(0)},
                   {"customer_name", to.value(1)},
                   {"contact", to.value(8)},
                   {"telephone", to.value(9)},
                   {"dlvr_to", to.value(1)},
                   {"dlvr_street", to.value(2)},
                   {"dlvr_bldg", to.value(3)},
                   {"dlvr_town", to.value(4)},
                   {"dlvr_state", to.value(5)},
                   {"dlvr_country", to.value(6)},
                   {"dlvr_postcode", to.value(7)},
                   {"status", QStringLiteral("DATA ENTRY")},
                   {"order_date", now.date()},
                   {"created_at", now},
                   {"maker", maker},
                   {"last_update", now}};
    for (int i = 0; i < int(std::size(kCopiedHeaderColumns)); ++i)
        values.append({QString::fromLatin1(kCopiedHeaderColumns[i]), row.value(1 + i)});
    ctx.insert(QStringLiteral("sales_order"), values);
    answer(0, QStringLiteral("Sales order %1 created for customer %2.").arg(number, to.value(0).toString()),
           QStringLiteral("A copy of sales order %1").arg(order), number, row.value(1), QStringLiteral("DATA ENTRY"));
}

// Whether the customer's order (its header row locked) still takes line changes; when not,
// the refusal is answered as a status row with `extra` columns.
bool orderTakesLineChanges(Context& ctx, const QString& client, const QString& order, const QString& customer,
                           const Columns& extra = {})
{
    const QVariantList header = orderRow(ctx, client, order, "customer, status");
    if (header.isEmpty() || header.value(0).toString().compare(customer, Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, noSuchOrder(client, order), QStringLiteral("Customer %1").arg(customer), extra);
        return false;
    }
    if (!takesLineChanges(header.value(1).toString())) {
        ctx.answerStatus(-1,
                         QStringLiteral("Sales order %1 is %2: its lines cannot be changed.")
                             .arg(order, header.value(1).toString()),
                         QString(), extra);
        return false;
    }
    return true;
}

// The lines of the source order (the customer's) appended to the target order (the target
// customer's, still taking line changes) with every quantity times `factor`: the status
// row of both copies of lines.
void copyLinesBetweenOrders(Context& ctx, const QString& client, const QString& customer, const QString& order,
                            const QString& target, const QString& toOrder, double factor, const QString& maker)
{
    const QVariantList source = orderRow(ctx, client, order, "customer", false);
    if (source.isEmpty() || source.value(0).toString().compare(customer, Qt::CaseInsensitive) != 0)
        return ctx.answerStatus(-1, QStringLiteral("Sales order %1 is not an order of customer %2.").arg(order, customer),
                                QStringLiteral("Client %1").arg(client));
    if (!anyRow(ctx, "SELECT 1 FROM sales_order_line WHERE client = ?1 AND sales_order = ?2", {client, order}))
        return ctx.answerStatus(-1, QStringLiteral("Sales order %1 has no lines to copy.").arg(order),
                                QStringLiteral("Client %1").arg(client));
    if (order.compare(toOrder, Qt::CaseInsensitive) == 0)
        return ctx.answerStatus(-1, QStringLiteral("Sales order %1 cannot be copied into itself.").arg(order));
    for (const QString& either : {order, toOrder})
        if (isTransferOrder(ctx, client, either))
            return ctx.answerStatus(-1, transferRefusal(either, "copied"), QStringLiteral("Client %1").arg(client));
    const QVariantList row = orderRow(ctx, client, toOrder, "customer, status");
    if (row.isEmpty())
        return ctx.answerStatus(-1, noSuchOrder(client, toOrder), QString());
    if (row.value(0).toString().compare(target, Qt::CaseInsensitive) != 0)
        return ctx.answerStatus(-1, QStringLiteral("Sales order %1 is not an order of customer %2.").arg(toOrder, target),
                                QString());
    if (!takesLineChanges(row.value(1).toString()))
        return ctx.answerStatus(-1,
                                QStringLiteral("Sales order %1 is %2: its lines cannot be changed.")
                                    .arg(toOrder, row.value(1).toString()),
                                QString());
    const CopiedLines copied = copyOrderLines(ctx, client, order, toOrder, factor, maker);
    ctx.answerStatus(0, QStringLiteral("%1 line(s) copied into sales order %2.").arg(copied.lines).arg(toOrder),
                     QStringLiteral("From sales order %1").arg(order));
}

// copy_so_detail2 (client, customer, order, target customer, target order, user,
// multiplier N, "Y"): the duplicate's lines, every quantity times the multiplier.
void copy_so_detail2(Context& ctx, const Args& args)
{
    double factor = 0;
    try {
        factor = args.number(6, 0);
    } catch (const ProcedureError&) {
        factor = 0;
    }
    if (!(factor > 0) || !std::isfinite(factor))
        return ctx.answerStatus(-1, QStringLiteral("The multiplier must be a number above 0."),
                                QStringLiteral("Sales order %1").arg(key(args, 4)));
    copyLinesBetweenOrders(ctx, key(args, 0), key(args, 1), key(args, 2), key(args, 3), key(args, 4), factor,
                           makerOf(ctx, args, 5));
}

// copy_so_detail (client, source customer, source order, target customer, target order,
// user): another order's lines copied as they are.
void copy_so_detail(Context& ctx, const Args& args)
{
    copyLinesBetweenOrders(ctx, key(args, 0), key(args, 1), key(args, 2), key(args, 3), key(args, 4), 1.0,
                           makerOf(ctx, args, 5));
}

// sales_details_line_update (client, customer, order, line, quantity N, user): a waiting
// line's quantity in its input unit, its base quantity following.
void sales_details_line_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    const QString order = key(args, 2);
    const QVariant line = lineNumber(args, 3);
    QVariant qty;
    try {
        qty = numberOrNull(ctx, args, 4, QStringLiteral("The quantity"));
    } catch (const ProcedureError& e) {
        return ctx.answerStatus(-1, e.message(), QStringLiteral("Sales order %1").arg(order));
    }
    if (qty.isNull() || !(qty.toDouble() > 0))
        return ctx.answerStatus(-1, QStringLiteral("The quantity must be above 0."),
                                QStringLiteral("Sales order %1").arg(order));
    if (!orderTakesLineChanges(ctx, client, order, customer))
        return;
    const QVariantList found = ctx.query("SELECT line_status, item_no, whole_uom, whole_qty, input_uom, input_qty"
                                         " FROM sales_order_line WHERE client = ?1 AND sales_order = ?2"
                                         " AND line_no = ?3" + ctx.forUpdate(),
                                         {client, order, line})
                                   .rows.value(0);
    if (line.isNull() || found.isEmpty())
        return ctx.answerStatus(-1, noSuchLine(order, line), QStringLiteral("Client %1").arg(client));
    if (!isStatus(found.value(0).toString(), "WAITING"))
        return ctx.answerStatus(-1, QStringLiteral("Line %1 of sales order %2 is %3: it cannot be changed.")
                                        .arg(line.toString(), order, found.value(0).toString()));
    // The quantity the line was entered with changes (the one "get_sales_details" answers
    // as Qty): the input unit's, else the whole unit's.
    const QString item = found.value(1).toString();
    const bool whole = found.value(5).isNull() && !found.value(3).isNull();
    const double wholeQty = whole ? qty.toDouble() : found.value(3).toDouble();
    const double inputQty = whole ? 0.0 : qty.toDouble();
    const double base = wholeQty * unitFactor(ctx, client, item, found.value(2).toString()).value_or(1.0)
                        + inputQty * unitFactor(ctx, client, item, found.value(4).toString()).value_or(1.0);
    ctx.exec(whole ? QByteArray("UPDATE sales_order_line SET whole_qty = ?4, qty_base = ?5, maker = ?6,"
                                " last_update = ?7 WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3")
                   : QByteArray("UPDATE sales_order_line SET input_qty = ?4, qty_base = ?5, maker = ?6,"
                                " last_update = ?7 WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3"),
             {client, order, line, qty, base, makerOf(ctx, args, 5), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Line %1 of sales order %2 updated.").arg(line.toString(), order));
}

// setcode_requirement_process (client, order, set code, quantity N, user): the set's bill
// of materials times the quantity written into the order as waiting lines, each marked
// with the set; the set's earlier waiting lines in the order are replaced.
void setcode_requirement_process(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QString set = key(args, 2);
    QVariant qty;
    try {
        qty = numberOrNull(ctx, args, 3, QStringLiteral("The quantity"));
    } catch (const ProcedureError& e) {
        return ctx.answerStatus(-1, e.message(), QStringLiteral("Set code %1").arg(set));
    }
    if (qty.isNull() || !(qty.toDouble() > 0))
        return ctx.answerStatus(-1, QStringLiteral("The quantity of sets must be above 0."),
                                QStringLiteral("Set code %1").arg(set));
    const QVariantList header = orderRow(ctx, client, order, "status");
    if (header.isEmpty())
        return ctx.answerStatus(-1, noSuchOrder(client, order));
    if (!takesLineChanges(header.value(0).toString()))
        return ctx.answerStatus(-1, QStringLiteral("Sales order %1 is %2: its lines cannot be changed.")
                                        .arg(order, header.value(0).toString()));
    const platform::ResultTable bom =
        ctx.query("SELECT b.component, b.uom, b.qty, c.default_grade FROM product_bom b JOIN product p"
                  " ON p.client = b.client AND p.item = b.item AND p.status = 'ACTIVE'"
                  " LEFT JOIN product c ON c.client = b.client AND c.item = b.component"
                  " WHERE b.client = ?1 AND b.item = ?2 ORDER BY b.component",
                  {client, set});
    if (bom.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("%1 is not an active set code of client %2.").arg(set, client));
    const QString maker = makerOf(ctx, args, 4);
    const QDateTime now = ctx.now();
    ctx.exec("DELETE FROM sales_order_line WHERE client = ?1 AND sales_order = ?2 AND set_code = ?3"
             " AND line_status = 'WAITING'",
             {client, order, set});
    qint64 next = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) FROM sales_order_line WHERE client = ?1"
                             " AND sales_order = ?2",
                             {client, order})
                      .toLongLong();
    for (const QVariantList& part : bom.rows) {
        const QString item = part.value(0).toString();
        const double partQty = part.value(2).toDouble() * qty.toDouble();
        const double factor = unitFactor(ctx, client, item, part.value(1).toString()).value_or(1.0);
        const QVariant grade = part.value(3).toString().isEmpty() ? QVariant() : part.value(3);
        // The line reads as an entered one does: its unit and quantity in both the order's
        // and the input columns, in the component's own grade.
        ctx.insert(QStringLiteral("sales_order_line"),
                   {{"client", client}, {"sales_order", order}, {"line_no", ++next}, {"item_no", item},
                    {"whole_uom", part.value(1)}, {"whole_qty", partQty}, {"grade", grade},
                    {"input_uom", part.value(1)}, {"input_qty", partQty}, {"qty_base", partQty * factor},
                    {"line_status", QStringLiteral("WAITING")}, {"qty_allocated", 0}, {"qty_picked", 0},
                    {"set_code", set}, {"maker", maker}, {"created_at", now}, {"last_update", now}});
    }
    ctx.exec("UPDATE sales_order SET last_update = ?3, maker = ?4 WHERE client = ?1 AND sales_order = ?2",
             {client, order, now, maker});
    ctx.answerStatus(0, QStringLiteral("Set code %1 exploded into %2 line(s).").arg(set).arg(bom.rows.size()),
                     QStringLiteral("Sales order %1").arg(order));
}

// ---- cartons chosen for an order ------------------------------------------------------------

// The carton answer of "sales_carton_update": the status row and the carton number as
// stored (empty on a refusal).
void answerCarton(Context& ctx, int status, const QString& message, const QString& detail, const QVariant& carton)
{
    ctx.answerStatus(status, message, detail, {{QStringLiteral("carton_no"), carton}});
}

// sales_carton_get (client, order): the cartons chosen for the order, in the order chosen.
void sales_carton_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT carton_no FROM sales_order_carton WHERE client = ?1 AND sales_order = ?2"
                    " ORDER BY seq, carton_no",
                    {key(args, 0), key(args, 1)});
}

// sales_carton_update (user, client, order, customer, carton, "+" or "-"): one carton
// added to or removed from the order's list. A carton is added only when packed contents
// of the client hold it and no other order has it; adding it again changes nothing.
void sales_carton_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString order = key(args, 2);
    const QString customer = key(args, 3);
    const QString carton = key(args, 4);
    const QString action = key(args, 5);
    const QString where = QStringLiteral("Sales order %1").arg(order);
    if (carton.isEmpty())
        return answerCarton(ctx, -1, QStringLiteral("No carton number given."), where, {});
    if (action != QLatin1String("+") && action != QLatin1String("-"))
        return answerCarton(ctx, -1, QStringLiteral("The action must be + (add) or - (remove)."), where, {});
    if (!orderTakesLineChanges(ctx, client, order, customer, {{QStringLiteral("carton_no"), QVariant()}}))
        return;
    const QVariantList chosen = ctx.query("SELECT carton_no, sales_order FROM sales_order_carton WHERE client = ?1"
                                          " AND carton_no = ?2" + ctx.forUpdate(),
                                          {client, carton})
                                    .rows.value(0);
    const bool ours = !chosen.isEmpty() && chosen.value(1).toString().compare(order, Qt::CaseInsensitive) == 0;
    if (action == QLatin1String("-")) {
        if (!ours)
            return answerCarton(ctx, -1, QStringLiteral("Carton %1 is not chosen for sales order %2.").arg(carton, order),
                                QString(), {});
        ctx.remove(QStringLiteral("sales_order_carton"), {"client", "sales_order", "carton_no"},
                   {client, order, chosen.value(0)});
        return answerCarton(ctx, 0, QStringLiteral("Carton %1 removed.").arg(chosen.value(0).toString()), where,
                            chosen.value(0));
    }
    if (ours)
        return answerCarton(ctx, 0, QStringLiteral("Carton %1 is already chosen.").arg(chosen.value(0).toString()),
                            where, chosen.value(0));
    if (!chosen.isEmpty())
        return answerCarton(ctx, -1,
                            QStringLiteral("Carton %1 is already chosen for sales order %2.")
                                .arg(chosen.value(0).toString(), chosen.value(1).toString()),
                            QString(), {});
    // The carton as packed; packed more than once, its latest packing.
    const QVariantList packed = ctx.query("SELECT carton_no, shipment_no FROM shipment_packing_carton_line"
                                          " WHERE client = ?1 AND carton_no = ?2"
                                          " ORDER BY last_update DESC, shipment_no DESC LIMIT 1",
                                          {client, carton})
                                    .rows.value(0);
    if (packed.isEmpty())
        return answerCarton(ctx, -1, QStringLiteral("Carton %1 holds nothing packed for client %2.").arg(carton, client),
                            QString(), {});
    const qint64 seq = ctx.scalar("SELECT COALESCE(MAX(seq), 0) + 1 FROM sales_order_carton WHERE client = ?1"
                                  " AND sales_order = ?2",
                                  {client, order})
                           .toLongLong();
    ctx.insert(QStringLiteral("sales_order_carton"),
               {{"client", client}, {"sales_order", order}, {"carton_no", packed.value(0)},
                {"shipment_no", packed.value(1)}, {"customer", customer}, {"seq", seq},
                {"maker", makerOf(ctx, args, 0)}, {"last_update", ctx.now()}});
    answerCarton(ctx, 0, QStringLiteral("Carton %1 added.").arg(packed.value(0).toString()), where, packed.value(0));
}

// sales_carton_detail_create (user, client, order, customer): the order's waiting carton
// lines made again from the packed contents of the cartons chosen, one line per content
// line in the carton's unit, read from the carton records as they stand.
void sales_carton_detail_create(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString order = key(args, 2);
    const QString customer = key(args, 3);
    if (!orderTakesLineChanges(ctx, client, order, customer))
        return;
    const platform::ResultTable contents = ctx.query(
        "SELECT l.carton_no, l.item_no, l.uom, l.qty, l.grade, l.item_size, l.item_color, l.item_class, l.batch_no,"
        " l.lot_no, l.expiry_date, l.prod_date FROM sales_order_carton c JOIN shipment_packing_carton_line l"
        " ON l.client = c.client AND l.shipment_no = c.shipment_no AND l.carton_no = c.carton_no"
        " WHERE c.client = ?1 AND c.sales_order = ?2 AND l.qty > 0 ORDER BY c.seq, l.line_no",
        {client, order});
    if (contents.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("No carton with contents is chosen for sales order %1.").arg(order));
    const QString maker = makerOf(ctx, args, 0);
    const QDateTime now = ctx.now();
    ctx.exec("DELETE FROM sales_order_line WHERE client = ?1 AND sales_order = ?2 AND carton_no IS NOT NULL"
             " AND line_status = 'WAITING'",
             {client, order});
    qint64 next = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) FROM sales_order_line WHERE client = ?1"
                             " AND sales_order = ?2",
                             {client, order})
                      .toLongLong();
    auto blankNull = [](const QVariant& v) { return v.toString().isEmpty() ? QVariant() : v; };
    for (const QVariantList& c : contents.rows) {
        const QString item = c.value(1).toString();
        const double qty = c.value(3).toDouble();
        const double factor = unitFactor(ctx, client, item, c.value(2).toString()).value_or(1.0);
        ctx.insert(QStringLiteral("sales_order_line"),
                   {{"client", client}, {"sales_order", order}, {"line_no", ++next}, {"item_no", item},
                    {"input_uom", c.value(2)}, {"input_qty", qty}, {"qty_base", qty * factor},
                    {"grade", blankNull(c.value(4))}, {"item_size", blankNull(c.value(5))},
                    {"item_color", blankNull(c.value(6))}, {"item_class", blankNull(c.value(7))},
                    {"batch_no", blankNull(c.value(8))}, {"lot_no", blankNull(c.value(9))},
                    {"expiry_date", c.value(10)}, {"prod_date", c.value(11)},
                    {"line_status", QStringLiteral("WAITING")}, {"qty_allocated", 0}, {"qty_picked", 0},
                    {"carton_no", c.value(0)}, {"maker", maker}, {"created_at", now}, {"last_update", now}});
    }
    ctx.exec("UPDATE sales_order SET last_update = ?3, maker = ?4 WHERE client = ?1 AND sales_order = ?2",
             {client, order, now, maker});
    ctx.answerStatus(0, QStringLiteral("%1 line(s) created from the cartons.").arg(contents.rows.size()),
                     QStringLiteral("Sales order %1").arg(order));
}

// The demo's packed cartons an order can be made from, and the layout of the carton list.
void demoSalesOrderCartons(Context& ctx, const InstallationOptions&)
{
    addRowsIfMissing(ctx, QStringLiteral("shipment_packing_carton_line"),
                     {"client", "shipment_no", "carton_no", "line_no"},
                     {"client", "shipment_no", "carton_no", "line_no", "item_no", "uom", "qty"},
                     {{"DEMO", "CTN-STOCK", "CTN0001", 1, "ITEM001", "EA", 12},
                      {"DEMO", "CTN-STOCK", "CTN0001", 2, "ITEM003", "EA", 6},
                      {"DEMO", "CTN-STOCK", "CTN0002", 1, "ITEM002", "EA", 24},
                      {"DEMO", "CTN-STOCK", "CTN0003", 1, "ITEM001", "EA", 10},
                      {"DEMO", "CTN-STOCK", "CTN0004", 1, "ITEM004", "EA", 8}});
    addGridLayout(ctx, QStringLiteral("SOCARTON"), {{"Carton No", 16, "L"}});
}

// The demo's duplication: DEMO's group of three mini marts an order is duplicated to, and
// the grid layout of the customers a duplicate goes to.
void demoOrderDuplication(Context& ctx, const InstallationOptions&)
{
    addRowsIfMissing(ctx, QStringLiteral("customer"), {"client", "customer"},
                     {"client", "customer", "customer_name", "customer_group", "address1", "address2", "city",
                      "country", "postcode", "contact", "phone", "route"},
                     {{"DEMO", "CUST04", "Mini Mart Bahagia", "MINIMART", "12 Jalan Raya", "Lot 4", "Shah Alam", "MY",
                       "40000", "Aminah", "+60 3 555 1212", "R1"},
                      {"DEMO", "CUST05", "Mini Mart Ceria", "MINIMART", "8 Jalan Kebun", QVariant(), "Shah Alam", "MY",
                       "40100", "Ravi", "+60 3 555 3434", "R1"},
                      {"DEMO", "CUST06", "Mini Mart Damai", "MINIMART", "21 Jalan Dahlia", QVariant(), "Klang", "MY",
                       "40200", "Mei Ling", "+60 3 555 5656", "R1"}});
    addGridLayout(ctx, QStringLiteral("SODUPLICATE"),
                  {{"Multiplier", 8, "R"}, {"Customer", 10, "L"}, {"Order No", 13, "L"}, {"Type", 9, "L"},
                   {"Status", 24, "L"}, {"Name", 20, "L"}, {"Street", 18, "L"}, {"Building", 12, "L"},
                   {"Country / Postcode", 14, "L"}});
}

} // namespace

void markOrdersDespatched(Context& ctx, const QString& loadRef, const QString& maker)
{
    ctx.exec("UPDATE sales_order SET status = 'DESPATCHED', date_despatched = ?2, last_update = ?2, maker = ?3"
             " WHERE status = 'PICKED' AND EXISTS (SELECT 1 FROM delivery_order d WHERE d.client = sales_order.client"
             " AND d.sales_order = sales_order.sales_order AND d.load_ref = ?1 AND d.status = 'DESPATCHED')"
             " AND NOT EXISTS (SELECT 1 FROM delivery_order d WHERE d.client = sales_order.client"
             " AND d.sales_order = sales_order.sales_order AND d.status IN ('WAITING', 'LOADING'))"
             " AND NOT EXISTS (SELECT 1 FROM stock s WHERE s.client = sales_order.client"
             " AND s.sales_order = sales_order.sales_order AND s.stock_status = 'PICKED')",
             {loadRef, ctx.now(), maker});
}

void recordSalesOrderPick(Context& ctx, const QString& client, const QString& order, const QString& item, double base,
                          const QString& pallet, const QString& maker)
{
    const platform::ResultTable lines = ctx.query(
        "SELECT line_no, qty_allocated - qty_picked FROM sales_order_line WHERE client = ?1 AND sales_order = ?2"
        " AND item_no = ?3 AND qty_allocated > qty_picked ORDER BY line_no" + ctx.forUpdate(),
        {client, order, item});
    const QDateTime now = ctx.now();
    double left = base;
    for (int i = 0; i < lines.rows.size() && left > 0; ++i) {
        const QVariantList& line = lines.rows.at(i);
        // The last line takes whatever is left, so nothing confirmed goes uncounted.
        const double take = i + 1 == lines.rows.size() ? left : std::min(left, line.value(1).toDouble());
        // The pallet is how loading and despatch find the goods again (containers, the
        // trip's pallet lines).
        ctx.exec("UPDATE sales_order_line SET qty_picked = qty_picked + ?4, last_update = ?5,"
                 " pallet = CASE WHEN COALESCE(pallet, '') = '' THEN ?6 ELSE pallet END"
                 " WHERE client = ?1 AND sales_order = ?2 AND line_no = ?3",
                 {client, order, line.value(0), take, now, pallet.isEmpty() ? QVariant() : QVariant(pallet)});
        left -= take;
    }
    if (anyRow(ctx, "SELECT 1 FROM wo_task WHERE client = ?1 AND sales_order = ?2 AND status = 'OPEN'", {client, order}))
        return;
    ctx.exec("UPDATE sales_order_line SET line_status = 'PICKED', last_update = ?3 WHERE client = ?1"
             " AND sales_order = ?2 AND line_status = 'PICKING'",
             {client, order, now});
    ctx.exec("UPDATE sales_order SET status = 'PICKED', picked_by = ?3, picked_date = ?4, last_update = ?4"
             " WHERE client = ?1 AND sales_order = ?2 AND status = 'PICKING'",
             {client, order, maker, now});
}

void registerSalesOrders()
{
    registerPopupHelpKind(QStringLiteral("SERIALHELP"), popupSerialHelp);
    registerProcedure(QStringLiteral("upd_SO_line"), upd_SO_line, Access::Write, actor(24));
    registerProcedure(QStringLiteral("get_sales_order"), get_sales_order, Access::Read, signedOn());
    registerProcedure(QStringLiteral("upd_sales_order"), upd_sales_order, Access::Write, actor(45));
    registerProcedure(QStringLiteral("sales_order_ext_update"), sales_order_ext_update, Access::Write, signedOn());
    registerProcedure(QStringLiteral("del_sales_order"), del_sales_order, Access::Write, actor(4));
    registerProcedure(QStringLiteral("get_sales_details"), get_sales_details, Access::Read, signedOn());
    registerProcedure(QStringLiteral("delete_SO_line"), delete_SO_line, Access::Write, actor(6));
    registerProcedure(QStringLiteral("sales_order_stock_available_check"), sales_order_stock_available_check, Access::Read, actor(4));
    registerProcedure(QStringLiteral("release_sales_order"), release_sales_order, Access::Write, actor(5));
    registerProcedure(QStringLiteral("manual_pick_sales_order"), manual_pick_sales_order, Access::Write, actor(6));
    registerProcedure(QStringLiteral("pick_order_line_selected"), pick_order_line_selected, Access::Write, actor(5));
    registerProcedure(QStringLiteral("billable_activity_sales_order_compute"), billable_activity_sales_order_compute, Access::Write, actor(1));
    registerProcedure(QStringLiteral("email_so_short_supply_get"), email_so_short_supply_get, Access::Read, actor(4));
    registerProcedure(QStringLiteral("update_load_summary"), update_load_summary, Access::Write, actor(5));
    registerProcedure(QStringLiteral("generate_do"), generate_do, Access::Write, actor(3));
    registerProcedure(QStringLiteral("rpt_sales_order"), rpt_sales_order, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_delivery_order_priced"), rpt_delivery_order_priced, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_short_order_alert"), rpt_short_order_alert, Access::Read, signedOn());
    registerInitStep(QStringLiteral("sales orders"), demoSalesOrders);
    // The line attributes, user fields and transport order of the entry screen.
    registerPopupHelpKind(QStringLiteral("ATTRIBUTE"), popupAttributeHelp);
    registerProcedure(QStringLiteral("sales_details_udf_update"), sales_details_udf_update, Access::Write, actor(10));
    registerProcedure(QStringLiteral("sales_details_field_update"), sales_details_field_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("sales_order_transport_order_get"), sales_order_transport_order_get, Access::Read, signedOn());
    registerInitStep(QStringLiteral("sales-order line tools"), demoSalesOrderLineTools);
    // Order duplication.
    registerProcedure(QStringLiteral("get_group_customer"), get_group_customer, Access::Read, signedOn());
    registerProcedure(QStringLiteral("duplicate_sales_order"), duplicate_sales_order, Access::Write, actor(5));
    registerProcedure(QStringLiteral("copy_so_detail2"), copy_so_detail2, Access::Write, actor(6));
    registerProcedure(QStringLiteral("sales_details_line_update"), sales_details_line_update, Access::Write, actor(6));
    registerInitStep(QStringLiteral("sales-order duplication"), demoOrderDuplication);
    // Copy of lines between orders.
    registerProcedure(QStringLiteral("copy_so_detail"), copy_so_detail, Access::Write, actor(6));
    // Set-code explosion.
    registerProcedure(QStringLiteral("setcode_requirement_process"), setcode_requirement_process, Access::Write, actor(5));
    // Cartons chosen for an order.
    registerProcedure(QStringLiteral("sales_carton_get"), sales_carton_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("sales_carton_update"), sales_carton_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("sales_carton_detail_create"), sales_carton_detail_create, Access::Write, actor(1));
    registerInitStep(QStringLiteral("sales-order cartons"), demoSalesOrderCartons);
    // Merged orders.
    registerSalesOrderMerge();
    registerSalesOrderNotice();
}

} // namespace server::procedures
