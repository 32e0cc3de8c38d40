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
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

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

// The suffix every stored pallet id ends with; sent alone it stands for no pallet.
const QString kPalletSuffix = QStringLiteral("0");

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
        refuse(QStringLiteral("Pallet %1 holds no stock of item %2.").arg(pallet.left(pallet.size() - 1), item));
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

// The demo client's open order the stock picker adds lines to, and the order of the demo's
// serial numbers.
void demoSalesOrders(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    addRowsIfMissing(ctx, QStringLiteral("sales_order"), {"client", "sales_order"},
                     {"client", "sales_order", "customer", "status", "order_type", "warehouse", "currency",
                      "order_date", "maker", "last_update"},
                     {{"DEMO", "SO00000001", "CUST01", "DATA ENTRY", "NORMAL", "WH01", "MYR", now.date(), "SYSTEM",
                       now},
                      // The order the demo's serial numbers name.
                      {"ACME", "SO-DEMO-01", "SHOP01", "WAITING", "NORMAL", "WH01", "MYR", now.date(), "SYSTEM", now}});
}

} // namespace

void registerSalesOrders()
{
    registerProcedure(QStringLiteral("upd_SO_line"), upd_SO_line);
    registerInitStep(QStringLiteral("sales orders"), demoSalesOrders);
}

} // namespace server::procedures
