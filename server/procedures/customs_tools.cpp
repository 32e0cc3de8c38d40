// The customs tools of the miscellaneous tools screen on one inbound receipt's stock: its
// lot and batch numbers set, and its stock moved from a temporary grade to the grade it
// is released under (debonding), each line's change in the stock history under the
// receipt, mode "L", which the stock maintenance report prints. The look-up kinds of
// the receipts' containers and of the receipts.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/StockLines.h"

namespace server::procedures {

namespace {

// INBOUND_CONTAINER (client, typed container, -, lot or grade): the containers of the
// client's receipts, through their shipments.
void popupInboundContainer(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query("SELECT DISTINCT c.container_no AS Container, h.shipment_no AS Shipment"
                         " FROM receipt_header h JOIN shipment_container c ON c.shipment_no = h.shipment_no"
                         " WHERE h.client = ?1 AND (?2 IS NULL OR c.container_no LIKE ?2) ORDER BY c.container_no",
                         {key(args, 1), prefixPattern(args, 2)}));
}

// INBOUND_RECEIPT (client, container, typed receipt, lot or grade): the client's
// receipts with stock, narrowed by the container and by a lot number or grade their
// stock holds.
void popupInboundReceipt(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query(
        "SELECT h.receipt_no AS Receipt, h.status AS Status, h.shipment_no AS Shipment FROM receipt_header h"
        " WHERE h.client = ?1 AND (?3 IS NULL OR h.receipt_no LIKE ?3)"
        " AND (?2 IS NULL OR EXISTS (SELECT 1 FROM shipment_container c WHERE c.shipment_no = h.shipment_no"
        " AND c.container_no = ?2))"
        " AND EXISTS (SELECT 1 FROM stock s WHERE s.client = h.client AND s.receipt_no = h.receipt_no"
        " AND (?4 IS NULL OR s.lot_no = ?4 OR s.grade = ?4))"
        " ORDER BY h.receipt_no",
        {key(args, 1), keyOrNull(args, 2), prefixPattern(args, 3), keyOrNull(args, 4)}));
}

// The receipt's stock lines, locked for the call; answered with a refusal when it has none.
platform::ResultTable receiptStock(Context& ctx, const QString& client, const QString& receipt)
{
    if (client.isEmpty() || receipt.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the client and the receipt."));
        return {};
    }
    platform::ResultTable lines =
        ctx.query("SELECT stock_id, item, warehouse, location, pallet, qty, grade, lot_no, batch_no, uom FROM stock"
                  " WHERE client = ?1 AND receipt_no = ?2 ORDER BY stock_id" + ctx.forUpdate(),
                  {client, receipt});
    if (lines.rows.isEmpty())
        ctx.answerStatus(-1, QStringLiteral("Receipt %1 of client %2 has no stock.").arg(receipt, client));
    return lines;
}

// The line relabelled in place through the ledger: one movement row under the receipt.
void relabelInPlace(Context& ctx, const QString& type, int seq, const QString& receipt, const QVariantList& row,
                    const QString& column, const QVariant& value, const QString& column2, const QVariant& value2,
                    const QString& changes, const QString& maker)
{
    const std::optional<stocklines::StockLine> line = stocklines::readLine(ctx, row.value(0).toLongLong());
    if (!line)
        return;
    stocklines::StockLine to = *line;
    to.values.insert(column, value);
    if (!column2.isEmpty())
        to.values.insert(column2, value2);
    const stocklines::Movement m{type, QStringLiteral("L"), receipt, maker, QString(), QString()};
    stocklines::moveStock(ctx, m, seq, *line, to, line->qty, changes);
}

// receipt_lot_batch_update (client, receipt, lot, batch, user): the lot and the batch
// number of every stock line of the receipt; a blank value leaves that number as it is.
void receipt_lot_batch_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString lot = key(args, 2);
    const QString batch = key(args, 3);
    const QString maker = makerOf(ctx, args, 4);
    if (lot.isEmpty() && batch.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the Lot Number or the Batch Number."));
        return;
    }
    const platform::ResultTable lines = receiptStock(ctx, client, receipt);
    if (lines.rows.isEmpty())
        return;
    int seq = 0;
    for (const QVariantList& line : lines.rows) {
        const QString newLot = lot.isEmpty() ? line.value(7).toString() : lot;
        const QString newBatch = batch.isEmpty() ? line.value(8).toString() : batch;
        relabelInPlace(ctx, QStringLiteral("LOT UPDATE"), ++seq, receipt, line, QStringLiteral("lot_no"), newLot,
                       QStringLiteral("batch_no"), newBatch,
                       QStringLiteral("Lot %1 -> %2, batch %3 -> %4")
                           .arg(line.value(7).toString(), newLot, line.value(8).toString(), newBatch),
                       maker);
    }
    ctx.answerStatus(0, QStringLiteral("Lot and batch of receipt %1 updated.").arg(receipt),
                     QStringLiteral("%1 stock line(s) updated.").arg(seq));
}

// receipt_temp_grade_debond (client, receipt, current grade, new grade, user): the
// receipt's stock of the temporary grade moves to the new grade.
void receipt_temp_grade_debond(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString current = key(args, 2);
    const QString grade = key(args, 3);
    const QString maker = makerOf(ctx, args, 4);
    if (current.isEmpty() || grade.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the current and the new grade."));
        return;
    }
    if (current.compare(grade, Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("The new grade must differ from the current grade."));
        return;
    }
    if (anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'GRADE'", {})
        && !anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'GRADE' AND param_code = ?1", {grade})) {
        ctx.answerStatus(-1, QStringLiteral("Grade %1 does not exist.").arg(grade));
        return;
    }
    const platform::ResultTable lines = receiptStock(ctx, client, receipt);
    if (lines.rows.isEmpty())
        return;
    int seq = 0;
    for (const QVariantList& line : lines.rows) {
        if (line.value(6).toString().compare(current, Qt::CaseInsensitive) != 0)
            continue;
        relabelInPlace(ctx, QStringLiteral("DEBOND"), ++seq, receipt, line, QStringLiteral("grade"), grade, QString(),
                       QVariant(), QStringLiteral("Grade %1 -> %2").arg(current, grade), maker);
    }
    if (seq == 0) {
        ctx.answerStatus(-1, QStringLiteral("Receipt %1 has no stock of grade %2.").arg(receipt, current));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Receipt %1 debonded to grade %2.").arg(receipt, grade),
                     QStringLiteral("%1 stock line(s) moved from grade %2.").arg(seq).arg(current));
}

// ---- the customs lots registry ------------------------------------------------------

const QByteArray kLotColumns =
    "SELECT l.custom_lot, l.client AS Client, l.ref_no, l.warehouse AS Warehouse, l.product_group AS Product_Group,"
    " l.allocated_at AS Allocated, l.remarks AS Remarks, l.allocated_by AS Allocated_By FROM customs_lot l";

// The most lots one allocation run makes: a typing slip must not fill the registry.
constexpr int kMaxLotsPerRun = 500;

// warehouse_custom_lot_get (warehouse, product group[, client, lot]): the lots of the
// warehouse and product group in their numbering order; with a lot number, that lot,
// narrowed by the client when one is given.
void warehouse_custom_lot_get(Context& ctx, const Args& args)
{
    const bool one = args.count() > 3;
    ctx.answer(ctx.query(kLotColumns
                             + " WHERE l.warehouse = ?1 AND l.product_group = ?2"
                               " AND (?3 IS NULL OR l.client = ?3) AND (?4 IS NULL OR l.custom_lot = ?4)"
                               " ORDER BY l.seq",
                         {key(args, 0), key(args, 1), one ? keyOrNull(args, 2) : QVariant(),
                          one ? QVariant(key(args, 3)) : QVariant()},
                         {{QStringLiteral("Allocated"), ValueKind::DateTime}}));
}

// warehouse_custom_lot_reasign (user, lot, client, remarks): the lot goes to the client,
// with the remarks.
void warehouse_custom_lot_reasign(Context& ctx, const Args& args)
{
    const QString maker = makerOf(ctx, args, 0);
    const QString lot = key(args, 1);
    const QString client = key(args, 2);
    if (lot.isEmpty() || client.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the Lot Number and the Client."));
        return;
    }
    if (!anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client})) {
        ctx.answerStatus(-1, QStringLiteral("Client %1 does not exist.").arg(client));
        return;
    }
    const platform::ResultTable found =
        ctx.query("SELECT custom_lot FROM customs_lot WHERE custom_lot = ?1" + ctx.forUpdate(), {lot});
    if (found.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Customs lot %1 does not exist.").arg(lot));
        return;
    }
    ctx.exec("UPDATE customs_lot SET client = ?2, remarks = ?3, maker = ?4, last_update = ?5 WHERE custom_lot = ?1",
             {found.rows.first().value(0), client, keyOrNull(args, 3), maker, ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Customs lot %1 assigned to %2.").arg(lot, client));
}

// rpt_customs_lot_allocation (user, warehouse, client, product group, count, reference,
// remarks): the data source of "Customs Lot Numbers Allocation.rpt". It allocates the
// count of new lots to the client, numbered on from the warehouse and product group's
// last one, and lists them; a count of 0 lists the lots of the reference instead.
void rpt_customs_lot_allocation(Context& ctx, const Args& args)
{
    const QString maker = makerOf(ctx, args, 0);
    const QString warehouse = key(args, 1).toUpper();
    const QString client = key(args, 2);
    const QString group = key(args, 3).toUpper();
    const double wanted = args.number(4, 0);
    const int count = wanted > 0 ? int(std::min<double>(wanted, kMaxLotsPerRun)) : 0;
    const QString reference = key(args, 5);
    const QVariant remarks = keyOrNull(args, 6);
    const ColumnKinds kinds = {{QStringLiteral("Allocated"), ValueKind::DateTime}};
    const bool known = !warehouse.isEmpty() && !group.isEmpty()
                       && anyRow(ctx, "SELECT 1 FROM warehouse WHERE warehouse = ?1", {warehouse})
                       && (client.isEmpty() || anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}));
    if (count == 0 || !known) {
        ctx.answer(ctx.query(kLotColumns
                                 + " WHERE l.warehouse = ?1 AND l.product_group = ?2 AND ?3 IS NOT NULL"
                                   " AND l.ref_no = ?3 ORDER BY l.seq",
                             {warehouse, group, known && !reference.isEmpty() ? QVariant(reference) : QVariant()},
                             kinds));
        return;
    }
    // The warehouse and group's numbering is locked for the run, so two runs never draw
    // the same number.
    const platform::ResultTable last =
        ctx.query("SELECT seq FROM customs_lot WHERE warehouse = ?1 AND product_group = ?2 ORDER BY seq DESC"
                  + ctx.forUpdate(),
                  {warehouse, group});
    int seq = last.rows.isEmpty() ? 0 : last.rows.first().value(0).toInt();
    const int first = seq + 1;
    const QDateTime now = ctx.now();
    for (int i = 0; i < count; ++i) {
        ++seq;
        ctx.insert(QStringLiteral("customs_lot"),
                   {{"custom_lot", QStringLiteral("%1-%2-%3").arg(warehouse, group).arg(seq, 6, 10, QChar(u'0'))},
                    {"warehouse", warehouse},
                    {"product_group", group},
                    {"seq", seq},
                    {"client", client.isEmpty() ? QVariant() : QVariant(client)},
                    {"ref_no", reference.isEmpty() ? QVariant() : QVariant(reference)},
                    {"remarks", remarks},
                    {"allocated_by", maker},
                    {"allocated_at", now},
                    {"maker", maker},
                    {"last_update", now}});
    }
    ctx.answer(ctx.query(kLotColumns
                             + " WHERE l.warehouse = ?1 AND l.product_group = ?2 AND l.seq >= ?3 ORDER BY l.seq",
                         {warehouse, group, first}, kinds));
}

// The demo's customs tools and a bonded receipt: a temporary grade, a lot and a batch.
void demoCustomsTools(Context& ctx, const InstallationOptions&)
{
    const struct {
        const char* code;
        const char* description;
    } tools[] = {{"LOT_BATCH_UPDATE", "Customs Lot / Batch Update"}, {"DEBONDING_TEMP_GRADE", "Debond Temporary Grade"}};
    int seq = 130;
    for (const auto& tool : tools) {
        ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq) VALUES ('MISCELL_UTILITY_ZEV',"
                 " ?1, ?2, ?3) ON CONFLICT (param_group, param_code) DO NOTHING",
                 {QString::fromLatin1(tool.code), QString::fromLatin1(tool.description), ++seq});
        for (const char* group : {"SYSADMIN", "Default Admin"})
            ctx.exec("INSERT INTO user_group_access_control (user_group, param_group, param_code)"
                     " VALUES (?1, 'MISCELL_UTILITY_ZEV', ?2) ON CONFLICT (user_group, param_group, param_code)"
                     " DO NOTHING",
                     {QString::fromLatin1(group), QString::fromLatin1(tool.code)});
    }
    addParameters(ctx, QStringLiteral("GRADE"), {{"01", "Released", ""}, {"T01", "Temporary (bonded)", ""}});
    if (anyRow(ctx, "SELECT 1 FROM receipt_header WHERE client = 'DEMO' AND receipt_no = 'RCBOND001'", {}))
        return;
    ctx.insert(QStringLiteral("receipt_header"), {{"client", QStringLiteral("DEMO")},
                                                  {"receipt_no", QStringLiteral("RCBOND001")},
                                                  {"status", QStringLiteral("CLOSED")}});
    // An item of its own, so the demo's other stock stays as it is.
    ctx.exec("INSERT INTO product (client, item, description, base_uom) VALUES ('DEMO', 'BONDED-01',"
             " 'Bonded spirits, case of 12', 'EA') ON CONFLICT (client, item) DO NOTHING");
    int pallet = 0;
    for (const char* item : {"BONDED-01", "BONDED-01"})
        ctx.insert(QStringLiteral("stock"), {{"client", QStringLiteral("DEMO")},
                                             {"item", QString::fromLatin1(item)},
                                             {"warehouse", QStringLiteral("WH01")},
                                             {"location", QStringLiteral("B-02-01-1")},
                                             {"pallet", QStringLiteral("PBOND%1").arg(++pallet)},
                                             {"qty", 24},
                                             {"uom", QStringLiteral("EA")},
                                             {"grade", QStringLiteral("T01")},
                                             {"lot_no", QStringLiteral("LOT-BOND-1")},
                                             {"batch_no", QStringLiteral("B2026-12")},
                                             {"receipt_no", QStringLiteral("RCBOND001")},
                                             {"received_at", ctx.now()}});
}

// The registry's grid layout and a few allocated lots of the demo warehouse.
void demoCustomsLots(Context& ctx, const InstallationOptions&)
{
    addGridLayout(ctx, QStringLiteral("WHSECUSTOMLOT"),
                  {{"Lot Number", 24, "L"},
                   {"Client", 10, "L"},
                   {"Reference", 14, "L"},
                   {"Warehouse", 11, "L"},
                   {"Product Group", 14, "L"},
                   {"Allocated", 15, "L"},
                   {"Remarks", 22, "L"},
                   {"Allocated By", 13, "L"}});
    const QDateTime now = ctx.now();
    addRowsIfMissing(ctx, QStringLiteral("customs_lot"), {QStringLiteral("custom_lot")},
                     {"custom_lot", "warehouse", "product_group", "seq", "client", "ref_no", "remarks", "allocated_by",
                      "allocated_at", "maker", "last_update"},
                     {{"WH01-GENERAL-000001", "WH01", "GENERAL", 1, "DEMO", "K1-2026-0001", "Bonded spirits", "ADMIN",
                       now.addDays(-7), "ADMIN", now.addDays(-7)},
                      {"WH01-GENERAL-000002", "WH01", "GENERAL", 2, "DEMO", "K1-2026-0001", "", "ADMIN",
                       now.addDays(-7), "ADMIN", now.addDays(-7)},
                      {"WH01-CHILLED-000001", "WH01", "CHILLED", 1, "DEMO", "K1-2026-0002", "Chilled import", "ADMIN",
                       now.addDays(-2), "ADMIN", now.addDays(-2)}});
}

} // namespace

void registerCustomsTools()
{
    registerProcedure(QStringLiteral("receipt_lot_batch_update"), receipt_lot_batch_update, Access::Write, actor(5));
    registerProcedure(QStringLiteral("receipt_temp_grade_debond"), receipt_temp_grade_debond, Access::Write,
                      actor(5));
    registerPopupHelpKind(QStringLiteral("INBOUND_CONTAINER"), popupInboundContainer);
    registerPopupHelpKind(QStringLiteral("INBOUND_RECEIPT"), popupInboundReceipt);
    registerInitStep(QStringLiteral("customs tools"), demoCustomsTools);
    registerProcedure(QStringLiteral("warehouse_custom_lot_get"), warehouse_custom_lot_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("warehouse_custom_lot_reasign"), warehouse_custom_lot_reasign, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("rpt_customs_lot_allocation"), rpt_customs_lot_allocation, Access::Write,
                      actor(1));
    registerInitStep(QStringLiteral("customs lots registry"), demoCustomsLots);
}

} // namespace server::procedures
