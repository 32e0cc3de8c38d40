// Procedures of the inventory-status closing balance: the snapshot of a client's stock by
// item, grade and owner (schema 540), when and by whom the last one was taken, and the demo
// export procedure that writes the client's inventory status file from it.
//
// What the snapshot decides here:
// - the quantity on hand is the client's stock; advance receipts are the base quantities
//   of receipt lines not yet put away (receipts in "ASN ENTRY", "DATA ENTRY" or
//   "WAITING"), advance picks the quantities reserved for picks, work in progress the
//   quantities of works orders not closed; each is included only when asked for;
// - one snapshot per client and day: taking it again the same day replaces the day's
//   rows and records the new time and maker (the day's run row is locked first, so two
//   workstations never mix their rows).

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

#include <QMap>
#include <tuple>

namespace server::procedures {

namespace {

using platform::ResultTable;

struct Balance {
    double onHand = 0;
    double receipt = 0;
    double pick = 0;
    double wip = 0;
};

// get_stocktake_count (client, advance receipt Y/N, advance pick Y/N, work in progress
// Y/N, user): the client's snapshot of today; status row.
void get_stocktake_count(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    if (client.isEmpty() || !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client})) {
        ctx.answerStatus(-1, QStringLiteral("Client %1 not found.").arg(client));
        return;
    }
    const bool receipts = isWord(args, 1, "Y");
    const bool picks = isWord(args, 2, "Y");
    const bool wip = isWord(args, 3, "Y");
    const QString maker = makerOf(ctx, args, 4);
    const QDateTime now = ctx.now();
    const QDate today = now.date();

    ctx.exec("INSERT INTO stock_status_snapshot_run (client, snapshot_date, taken_at, maker) VALUES (?1, ?2, ?3, ?4)"
             " ON CONFLICT (client, snapshot_date) DO NOTHING",
             {client, today, now, maker});
    ctx.query("SELECT client FROM stock_status_snapshot_run WHERE client = ?1 AND snapshot_date = ?2" + ctx.forUpdate(),
              {client, today});

    QMap<std::tuple<QString, QString, QString>, Balance> balances;
    const auto add = [&](const ResultTable& rows, double Balance::*field) {
        for (const QVariantList& r : rows.rows)
            balances[{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()}].*field += r.value(3).toDouble();
    };
    add(ctx.query("SELECT item, COALESCE(grade, ''), COALESCE(owner, ''), SUM(qty) FROM stock WHERE client = ?1"
                  " GROUP BY item, grade, owner",
                  {client}),
        &Balance::onHand);
    if (receipts)
        add(ctx.query("SELECT d.item_no, COALESCE(d.grade, ''), COALESCE(d.owner, ''), SUM(d.base_qty) FROM receipt_detail d"
                      " JOIN receipt_header h ON h.client = d.client AND h.receipt_no = d.receipt_no"
                      " WHERE d.client = ?1 AND h.status IN ('ASN ENTRY', 'DATA ENTRY', 'WAITING')"
                      " GROUP BY d.item_no, d.grade, d.owner",
                      {client}),
            &Balance::receipt);
    if (picks)
        add(ctx.query("SELECT item, COALESCE(grade, ''), COALESCE(owner, ''), SUM(qty_reserved) FROM stock"
                      " WHERE client = ?1 AND qty_reserved > 0 GROUP BY item, grade, owner",
                      {client}),
            &Balance::pick);
    if (wip)
        add(ctx.query("SELECT item_no, '', '', SUM(qty) FROM wo_stock_movement WHERE client = ?1 AND status <> 'CLOSED'"
                      " AND item_no IS NOT NULL GROUP BY item_no",
                      {client}),
            &Balance::wip);

    ctx.exec("DELETE FROM stock_status_snapshot WHERE client = ?1 AND snapshot_date = ?2", {client, today});
    for (auto it = balances.constBegin(); it != balances.constEnd(); ++it)
        ctx.exec("INSERT INTO stock_status_snapshot (client, snapshot_date, item, grade, owner, qty_on_hand,"
                 " qty_advance_receipt, qty_advance_pick, qty_wip) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                 {client, today, std::get<0>(it.key()), std::get<1>(it.key()), std::get<2>(it.key()), it->onHand,
                  it->receipt, it->pick, it->wip});
    ctx.exec("UPDATE stock_status_snapshot_run SET taken_at = ?3, maker = ?4, advance_receipt = ?5,"
             " advance_pick = ?6, work_in_progress = ?7 WHERE client = ?1 AND snapshot_date = ?2",
             {client, today, now, maker, receipts ? "Y" : "N", picks ? "Y" : "N", wip ? "Y" : "N"});
    ctx.answerStatus(0, QStringLiteral("Stock snapshot taken."),
                     QStringLiteral("%1 item lines of client %2.").arg(balances.size()).arg(client));
}

// stocktake_last_get (client): `Last_Update` and `maker` of the client's last snapshot;
// no row when it has none.
void stocktake_last_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT taken_at AS Last_Update, maker FROM stock_status_snapshot_run WHERE client = ?1"
                    " ORDER BY taken_at DESC LIMIT 1",
                    {key(args, 0)}, {{QStringLiteral("Last_Update"), ValueKind::DateTime}});
}

// export_stock_status (client): the client's last snapshot, one row per item and grade
// (the demo's "EXPORT STOCK STATUS" procedure).
void export_stock_status(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    ctx.answerQuery(
        "SELECT s.client AS Client, s.item AS Item, p.description AS Description, s.grade AS Grade,"
        " p.base_uom AS UOM, s.qty_on_hand AS On_Hand, s.qty_advance_receipt AS Advance_Receipt,"
        " s.owner AS Owner, s.qty_advance_pick AS Advance_Pick, s.qty_wip AS WIP, s.snapshot_date AS Snapshot_Date"
        " FROM stock_status_snapshot s LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
        " WHERE s.client = ?1 AND s.snapshot_date = (SELECT MAX(snapshot_date) FROM stock_status_snapshot_run"
        " WHERE client = ?1) ORDER BY s.item, s.grade, s.owner",
        {client}, {{QStringLiteral("Snapshot_Date"), ValueKind::Date}});
}

// rpt_stocktake_inventory_status (client, "ITEM"/"CUSTOMER", code or "ALL", detail Y/N):
// the inventory status reports' rows from the client's last snapshot, by item or by
// the item's customer-owner.
void rpt_stocktake_inventory_status(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const bool byCustomer = isWord(args, 1, "CUSTOMER");
    const QString code = key(args, 2);
    const QVariant filter = code.isEmpty() || code.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0
                                ? QVariant()
                                : QVariant(code);
    ctx.answerQuery(
        "SELECT s.owner AS Customer, s.item AS Item, p.description AS Description,"
        " s.grade AS Grade, s.qty_on_hand AS On_Hand, s.qty_advance_receipt AS Advance_Receipt,"
        " s.qty_advance_pick AS Advance_Pick, s.qty_wip AS WIP,"
        " s.qty_on_hand + s.qty_advance_receipt - s.qty_advance_pick AS Balance, r.taken_at AS Taken_At"
        " FROM stock_status_snapshot s"
        " JOIN stock_status_snapshot_run r ON r.client = s.client AND r.snapshot_date = s.snapshot_date"
        " LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
        " WHERE s.client = ?1 AND s.snapshot_date = (SELECT MAX(snapshot_date) FROM stock_status_snapshot_run"
        " WHERE client = ?1) AND (?2 IS NULL OR (CASE WHEN ?3 = 1 THEN s.owner ELSE s.item END) = ?2)"
        " ORDER BY s.owner, s.item, s.grade",
        {client, filter, byCustomer ? 1 : 0}, {{QStringLiteral("Taken_At"), ValueKind::DateTime}});
}

void demoStockStatus(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    addRowsIfMissing(ctx, QStringLiteral("report_procedure"), {"ref_group", "ref_code"},
                     {"ref_group", "ref_code", "ref_name", "description", "changed_by", "changed_at"},
                     {{"PROCEDURE", "EXPORT STOCK STATUS", "export_stock_status",
                       "The inventory status file of a client's last snapshot", "SYSTEM", now}});
}

} // namespace

void registerStockStatus()
{
    registerProcedure(QStringLiteral("get_stocktake_count"), get_stocktake_count, Access::Write, actor(5));
    registerProcedure(QStringLiteral("stocktake_last_get"), stocktake_last_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("export_stock_status"), export_stock_status, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_stocktake_inventory_status"), rpt_stocktake_inventory_status, Access::Read,
                      signedOn());
    registerInitStep(QStringLiteral("stock status"), demoStockStatus);
}

} // namespace server::procedures
