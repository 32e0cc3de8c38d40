// Procedures of an order's despatch pallets: their dimensions, packing type and pack count
// (the pallet dimensions dialog), and the serialised cartons on them that carton sorting
// moves from one pallet to another before the picked line follows with the repack
// (update_despatch_repack, delivery_data.cpp). With their demo rows.
//
// What is decided here:
// - the delivery pallets of an order are the pallets its picked lines stand on and those
//   it has dimensions for; a pallet without a row of its own is one PALLET;
// - the dimensions dialog is answered and sends pallets in their stored form (it shows
//   them without the suffix); carton sorting sends them as the despatch screen shows
//   them, without the suffix, and they are
//   compared in the stored form the serials and order lines keep;
// - cartons move only while the order's picks may change (picked, no delivery order yet).

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

// The order's status row, locked; empty when the client has no such order.
QString lockedOrderStatus(Context& ctx, const QString& client, const QString& order)
{
    return ctx.scalar("SELECT status FROM sales_order WHERE client = ?1 AND sales_order = ?2" + ctx.forUpdate(),
                      {client, order})
        .toString();
}

// delivery_pallet_get (client, sales order): the order's delivery pallets.
void delivery_pallet_get(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query(
        "SELECT p.pallet AS pallet_no, d.height AS \"Height\", d.depth AS \"Depth\", d.width AS \"Width\","
        " d.weight AS weight, COALESCE(d.packing_unit, 'PALLET') AS packing_unit,"
        " COALESCE(d.pack_count, 1) AS pack_count"
        " FROM (SELECT pallet FROM sales_order_line WHERE client = ?1 AND sales_order = ?2 AND qty_picked > 0"
        " AND COALESCE(pallet, '') <> '' UNION SELECT pallet FROM despatch_pallet WHERE client = ?1"
        " AND sales_order = ?2) p"
        " LEFT JOIN despatch_pallet d ON d.client = ?1 AND d.sales_order = ?2 AND d.pallet = p.pallet"
        " ORDER BY p.pallet",
        {key(args, 0), key(args, 1)}));
}

// delivery_pallet_update (client, pallet, height N, depth N, width N, weight N, sales
// order, delivery order, customer, packing unit, pack count N, user, "Y"): records one
// delivery pallet of the order.
void delivery_pallet_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString pallet = key(args, 1);
    const QString order = key(args, 6);
    const QString maker = makerOf(ctx, args, 11);
    if (lockedOrderStatus(ctx, client, order).isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 of %2 does not exist.").arg(order, client));
        return;
    }
    if (pallet.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please choose a pallet of the order."));
        return;
    }
    if (!anyRow(ctx,
                "SELECT 1 FROM sales_order_line WHERE client = ?1 AND sales_order = ?2 AND pallet = ?3"
                " UNION SELECT 1 FROM despatch_pallet WHERE client = ?1 AND sales_order = ?2 AND pallet = ?3",
                {client, order, pallet})) {
        ctx.answerStatus(-1, QStringLiteral("Pallet %1 is not a pallet of sales order %2.").arg(shownPallet(pallet), order));
        return;
    }
    const QString unit = key(args, 9).toUpper();
    if (!unit.isEmpty() && unit != u"PALLET" && unit != u"CARTON" && unit != u"UNIT") {
        ctx.answerStatus(-1, QStringLiteral("Packing type %1 is not PALLET, CARTON or UNIT.").arg(unit));
        return;
    }
    const char* const names[] = {"height", "depth", "width", "weight"};
    Columns values{{"client", client}, {"sales_order", order}, {"pallet", pallet}};
    for (int i = 0; i < 4; ++i) {
        const QVariant value = numberOrNull(ctx, args, 2 + i, QString::fromLatin1(names[i]));
        if (value.toDouble() < 0) {
            ctx.answerStatus(-1, QStringLiteral("The %1 cannot be below 0.").arg(QString::fromLatin1(names[i])));
            return;
        }
        values.append({names[i], value});
    }
    const QVariant count = numberOrNull(ctx, args, 10, QStringLiteral("pack count"));
    if (count.toDouble() < 0) {
        ctx.answerStatus(-1, QStringLiteral("The pack count cannot be below 0."));
        return;
    }
    values.append({"packing_unit", unit.isEmpty() ? QVariant() : QVariant(unit)});
    values.append({"pack_count", count});
    values.append({"delivery_order", keyOrNull(args, 7)});
    values.append({"customer", keyOrNull(args, 8)});
    values.append({"maker", maker});
    values.append({"last_update", ctx.now()});
    ctx.upsert(QStringLiteral("despatch_pallet"), {"client", "sales_order", "pallet"}, values);
    ctx.answerStatus(0, QStringLiteral("Pallet %1 of %2 updated.").arg(shownPallet(pallet), order));
}

// product_serial_pallet_carton_get (client, sales order, pallet): the order's cartons on
// the pallet, each with its number of serials; the flag "Y" says the carton is there now.
void product_serial_pallet_carton_get(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query("SELECT carton_no AS \"Carton No\", COUNT(*) AS \"Qty\", 'Y' AS \"On Pallet\""
                         " FROM product_serial WHERE client = ?1 AND sales_order = ?2 AND pallet = ?3"
                         " AND COALESCE(carton_no, '') <> '' AND delivery_order IS NULL"
                         " GROUP BY carton_no ORDER BY carton_no",
                         {key(args, 0), key(args, 1), storedPallet(key(args, 2))}));
}

// despatch_carton_pallet_update (user, client, sales order, source pallet, destination
// pallet, carton): moves the carton's serials of the order from the source pallet.
void despatch_carton_pallet_update(Context& ctx, const Args& args)
{
    const QString maker = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString order = key(args, 2);
    const QString source = key(args, 3);
    const QString dest = key(args, 4);
    const QString carton = key(args, 5);
    const QString status = lockedOrderStatus(ctx, client, order);
    if (status.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 of %2 does not exist.").arg(order, client));
        return;
    }
    if (status.compare(QLatin1String("PICKED"), Qt::CaseInsensitive) != 0
        || anyRow(ctx, "SELECT 1 FROM delivery_order WHERE client = ?1 AND sales_order = ?2", {client, order})) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 cannot be repacked now: only picked goods not yet"
                                            " on a delivery order can.")
                                 .arg(order));
        return;
    }
    if (dest.isEmpty() || dest.compare(source, Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, dest.isEmpty() ? QStringLiteral("Please specify destination pallet.")
                                            : QStringLiteral("Source and destination pallet cannot be the same."));
        return;
    }
    const qint64 moved = ctx.exec("UPDATE product_serial SET pallet = ?5, maker = ?6, last_update = ?7"
                               " WHERE client = ?1 AND sales_order = ?2 AND carton_no = ?3 AND pallet = ?4"
                               " AND delivery_order IS NULL",
                               {client, order, carton, storedPallet(source), storedPallet(dest), maker, ctx.now()});
    if (moved == 0) {
        ctx.answerStatus(-1, QStringLiteral("Carton %1 of sales order %2 is not on pallet %3.").arg(carton, order, source));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Carton %1 moved onto pallet %2.").arg(carton, dest));
}

void demoDespatchPallets(Context& ctx, const InstallationOptions&)
{
    addGridLayout(ctx, QStringLiteral("DESPATCHPALLET"),
                  {{"Packing ID", 14, "L"}, {"Height", 8, "R"}, {"Depth", 8, "R"}, {"Width", 8, "R"},
                   {"Weight (kg)", 11, "R"}, {"Packing Type", 12, "L"}, {"Pack Count", 10, "R"}});
    addGridLayout(ctx, QStringLiteral("CARTONPACK"), {{"Carton No", 16, "L"}, {"Qty", 8, "R"}, {"On Pallet", 10, "C"}});
    // SO00000201's serials packed in cartons: two of ITEM003 on its first pallet, one of
    // ITEM004 on its second.
    const QDateTime now = ctx.now();
    addRowsIfMissing(ctx, QStringLiteral("product_serial"), {"client", "item_no", "serial_no"},
                     {"client", "item_no", "serial_no", "sales_order", "customer", "pallet", "maker", "last_update"},
                     {{"DEMO", "ITEM003", "SN-0030003", "SO00000201", "CUST01", "P2010000010", "SYSTEM", now},
                      {"DEMO", "ITEM003", "SN-0030004", "SO00000201", "CUST01", "P2010000010", "SYSTEM", now},
                      {"DEMO", "ITEM003", "SN-0030005", "SO00000201", "CUST01", "P2010000010", "SYSTEM", now}});
    const std::pair<const char*, const char*> cartons[] = {{"SN-0030001", "CT20100001"}, {"SN-0030002", "CT20100001"},
                                                           {"SN-0030003", "CT20100002"}, {"SN-0030004", "CT20100002"},
                                                           {"SN-0030005", "CT20100002"}, {"SN-0040001", "CT20100003"}};
    for (const auto& [serial, carton] : cartons)
        ctx.exec("UPDATE product_serial SET carton_no = ?2 WHERE client = 'DEMO' AND serial_no = ?1"
                 " AND sales_order = 'SO00000201' AND carton_no IS NULL",
                 {QString::fromLatin1(serial), QString::fromLatin1(carton)});
    // An EAN of each item the demo's picked orders hold, for packing by scanned barcodes.
    addRowsIfMissing(ctx, QStringLiteral("product_barcode"), {"client", "barcode"},
                     {"client", "barcode", "item", "pack_uom", "pack_qty", "primary_flag", "maker", "last_update"},
                     {{"DEMO", "9555000003007", "ITEM003", "EA", 1, "Y", "SYSTEM", now},
                      {"DEMO", "9555000004004", "ITEM004", "EA", 1, "Y", "SYSTEM", now}});
    addRowsIfMissing(ctx, QStringLiteral("despatch_pallet"), {"client", "sales_order", "pallet"},
                     {"client", "sales_order", "pallet", "height", "depth", "width", "weight", "packing_unit",
                      "pack_count", "customer", "maker", "last_update"},
                     {{"DEMO", "SO00000201", "P2010000010", 1200, 1000, 800, 120.5, "PALLET", 1, "CUST01", "SYSTEM",
                       now}});
}

} // namespace

void registerDespatchPallets()
{
    registerProcedure(QStringLiteral("delivery_pallet_get"), delivery_pallet_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("delivery_pallet_update"), delivery_pallet_update, Access::Write, actor(12));
    registerProcedure(QStringLiteral("product_serial_pallet_carton_get"), product_serial_pallet_carton_get,
                      Access::Read, signedOn());
    registerProcedure(QStringLiteral("despatch_carton_pallet_update"), despatch_carton_pallet_update, Access::Write,
                      actor(1));
    registerInitStep(QStringLiteral("despatch pallets"), demoDespatchPallets);
}

} // namespace server::procedures
