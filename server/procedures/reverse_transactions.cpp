// Procedures of the tools screen's reverse transactions: a document's stock movements
// listed, and a receipt, a sales order, an invoice or a stock adjustment reversed.
// Each reads the rows it changes locked before it writes and refuses a document that
// has moved on; what changes stock leaves a stock_movement row.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/Receipts.h"
#include "server/procedures/StockLines.h"

#include <cmath>

namespace server::procedures {

namespace {

void logReversal(Context& ctx, const QString& what, const QString& document, const QString& detail)
{
    ctx.insert(QStringLiteral("application_log"), {{QStringLiteral("log_kind"), QStringLiteral("CORRECTION")},
                                                   {QStringLiteral("log_number"), 0},
                                                   {QStringLiteral("log_text1"), what + QStringLiteral(" ") + document},
                                                   {QStringLiteral("log_text2"), detail},
                                                   {QStringLiteral("login"), ctx.actingUser()},
                                                   {QStringLiteral("log_time"), ctx.now()}});
}

// The status an answer carries (its sqlstatus column), -1 without one.
int answerStatusOf(const platform::ResultTable& answer, QString* message)
{
    const int column = answer.columns.indexOf(QStringLiteral("sqlstatus"));
    if (column < 0 || answer.rows.isEmpty())
        return -1;
    const int msgColumn = answer.columns.indexOf(QStringLiteral("sqlmsg"));
    if (message && msgColumn >= 0)
        *message = answer.rows.first().value(msgColumn).toString();
    return answer.rows.first().value(column).toInt();
}

bool documentGiven(Context& ctx, const QString& client, const QString& document)
{
    if (client.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify Client."));
        return false;
    }
    if (document.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the reference to reverse."));
        return false;
    }
    return true;
}

// The statuses a receipt or a sales order may be left in after its reversal.
bool afterStatusKnown(const QString& status)
{
    return status == u"DATA ENTRY" || status == u"WAITING" || status == u"CANCELLED" || status == u"DELETE";
}

// reverse_trx_get (client, tab key, reference, user): the document's stock movements. A
// receipt checked in and not yet put away shows the movements that brought its lines into
// the receiving bay, which its reversal takes out.
void reverse_trx_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString kind = key(args, 1).toUpper();
    const QString reference = key(args, 2);
    QByteArray filter = " AND m.reference = ?2";
    if (kind == u"INV")
        filter = " AND m.reference IN (SELECT d.sales_order FROM delivery_order d WHERE d.client = ?1"
                 " AND d.invoice_no = ?2 UNION SELECT d.delivery_order FROM delivery_order d WHERE d.client = ?1"
                 " AND d.invoice_no = ?2)";
    QByteArray sql = "SELECT COALESCE(m.stock_id, m.to_stock_id) AS Rec_Num, m.movement_type AS Movement_Type,"
                     " m.item AS item_no, m.reference AS Order_No, m.reference AS sales_order,"
                     " m.reference AS reference_no, m.qty_moved, m.moved_at AS moved, m.seq AS seq"
                     " FROM stock_movement m WHERE m.client = ?1" + filter;
    ctx.answer(ctx.query("SELECT Rec_Num, Movement_Type, item_no, Order_No, sales_order, reference_no, qty_moved FROM ("
                             + sql + ") listed ORDER BY moved, seq",
                         {client, reference}));
}

// The after-status and the deletion of the lines once the document is back in data entry.
void settleDocument(Context& ctx, const QByteArray& header, const QByteArray& lines, const QByteArray& keyColumn,
                    const QString& client, const QString& document, const QString& after, bool deleteLines)
{
    if (deleteLines && after == u"DATA ENTRY")
        ctx.exec("DELETE FROM " + lines + " WHERE client = ?1 AND " + keyColumn + " = ?2", {client, document});
    if (after != u"DATA ENTRY")
        ctx.exec("UPDATE " + header + " SET status = ?3 WHERE client = ?1 AND " + keyColumn + " = ?2",
                 {client, document, after});
}

// reverse_trx_receipt (client, receipt, user, after-status, delete flag): a checked-in
// receipt's stock leaves the bay (as the check-in's undo does) and the receipt takes the
// after-status; its lines go when asked with "DATA ENTRY". A receipt put away is refused.
void reverse_trx_receipt(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString after = key(args, 3).toUpper();
    if (!documentGiven(ctx, client, receipt))
        return;
    if (!afterStatusKnown(after))
        return ctx.answerStatus(-1, QStringLiteral("Invalid status after reversal: %1.").arg(after));
    platform::ResultTable answer;
    callProcedure(ctx, QStringLiteral("undo_receipt_checkin"), {client, receipt, ctx.actingUser()}, &answer);
    QString message;
    if (answerStatusOf(answer, &message) < 0)
        return ctx.answerStatus(-1, QStringLiteral("Receipt %1 not reversed.").arg(receipt), message);
    settleDocument(ctx, "receipt_header", "receipt_detail", "receipt_no", client, receipt, after,
                   key(args, 4).toUpper() == u"Y");
    logReversal(ctx, QStringLiteral("Receipt reversed"), receipt, after);
    ctx.answerStatus(0, QStringLiteral("Receipt %1 reversed (%2).").arg(receipt, after), message);
}

// reverse_trx_salesorder (client, order, user, after-status, delete flag): a released
// order's open picks go and the stock they booked is free (as the release's undo does);
// the order takes the after-status. An order with a confirmed pick or delivered is refused.
void reverse_trx_salesorder(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QString after = key(args, 3).toUpper();
    if (!documentGiven(ctx, client, order))
        return;
    if (!afterStatusKnown(after))
        return ctx.answerStatus(-1, QStringLiteral("Invalid status after reversal: %1.").arg(after));
    platform::ResultTable answer;
    callProcedure(ctx, QStringLiteral("undo_sales_order_pick_release"), {client, order, ctx.actingUser()}, &answer);
    QString message;
    if (answerStatusOf(answer, &message) < 0)
        return ctx.answerStatus(-1, QStringLiteral("Sales order %1 not reversed.").arg(order), message);
    settleDocument(ctx, "sales_order", "sales_order_line", "sales_order", client, order, after,
                   key(args, 4).toUpper() == u"Y");
    logReversal(ctx, QStringLiteral("Sales order reversed"), order, after);
    ctx.answerStatus(0, QStringLiteral("Sales order %1 reversed (%2).").arg(order, after), message);
}

// reverse_trx_do (client, delivery order, user): a delivery order not yet despatched nor
// invoiced goes, so its sales order waits for a new one; the picked stock stays with the
// order. A despatched or invoiced delivery order is refused.
void reverse_trx_do(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString number = key(args, 1);
    if (!documentGiven(ctx, client, number))
        return;
    const platform::ResultTable rows = ctx.query(
        "SELECT status, COALESCE(invoice_no, ''), sales_order FROM delivery_order WHERE client = ?1"
        " AND delivery_order = ?2" + ctx.forUpdate(),
        {client, number});
    if (rows.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Delivery order %1 of client %2 does not exist.").arg(number, client));
    const QVariantList& r = rows.rows.first();
    if (!r.value(1).toString().isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Delivery order %1 is invoiced (%2): nullify the invoice first.")
                                        .arg(number, r.value(1).toString()));
    const QString status = r.value(0).toString().toUpper();
    if (status == u"DESPATCHED" || status == u"DELIVERED" || status == u"CLOSED")
        return ctx.answerStatus(-1, QStringLiteral("Delivery order %1 is %2: it cannot be reversed.").arg(number, status));
    ctx.exec("DELETE FROM delivery_order_line WHERE client = ?1 AND delivery_order = ?2", {client, number});
    ctx.exec("DELETE FROM delivery_order WHERE client = ?1 AND delivery_order = ?2", {client, number});
    logReversal(ctx, QStringLiteral("Delivery order reversed"), number, r.value(2).toString());
    ctx.answerStatus(0, QStringLiteral("Delivery order %1 reversed: sales order %2 waits for its delivery order.")
                            .arg(number, r.value(2).toString()));
}

// invoice_nullify (client, invoice, user): the invoice number leaves its delivery orders
// and sales orders, and its unpaid amount row goes. A paid invoice is refused.
void invoice_nullify(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString invoice = key(args, 1);
    if (!documentGiven(ctx, client, invoice))
        return;
    const platform::ResultTable orders = ctx.query(
        "SELECT delivery_order FROM delivery_order WHERE client = ?1 AND invoice_no = ?2" + ctx.forUpdate(),
        {client, invoice});
    if (orders.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Invoice %1 of client %2 does not exist.").arg(invoice, client));
    const platform::ResultTable payment = ctx.query(
        "SELECT status FROM invoice_payment WHERE client = ?1 AND invoice_no = ?2" + ctx.forUpdate(), {client, invoice});
    if (!payment.rows.isEmpty() && payment.rows.first().value(0).toString().toUpper() != u"UNPAID")
        return ctx.answerStatus(-1, QStringLiteral("Invoice %1 is paid: it cannot be nullified.").arg(invoice));
    ctx.exec("DELETE FROM invoice_payment WHERE client = ?1 AND invoice_no = ?2", {client, invoice});
    ctx.exec("UPDATE sales_order SET invoice_no = NULL, last_update = ?3 WHERE client = ?1 AND invoice_no = ?2",
             {client, invoice, ctx.now()});
    ctx.exec("UPDATE delivery_order SET invoice_no = NULL, last_update = ?3 WHERE client = ?1 AND invoice_no = ?2",
             {client, invoice, ctx.now()});
    logReversal(ctx, QStringLiteral("Invoice nullified"), invoice, QString::number(orders.rows.size()));
    ctx.answerStatus(0, QStringLiteral("Invoice %1 nullified.").arg(invoice));
}

// reverse_trx_adjustment (client, reference, user): each quantity an adjustment of the
// reference moved is taken back from its stock line, with a reversal movement under the
// same reference. Refused when reversed already, or when a line no longer holds what it
// would lose (consumed, booked or gone).
void reverse_trx_adjustment(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString reference = key(args, 1);
    if (!documentGiven(ctx, client, reference))
        return;
    if (ctx.scalar("SELECT count(*) FROM stock_movement WHERE client = ?1 AND reference = ?2"
                   " AND movement_type = 'ADJUSTMENT REVERSAL'",
                   {client, reference})
            .toLongLong()
        > 0)
        return ctx.answerStatus(-1, QStringLiteral("Adjustment %1 is reversed already.").arg(reference));
    const platform::ResultTable moves = ctx.query(
        "SELECT stock_id, item, qty_moved, seq FROM stock_movement WHERE client = ?1 AND reference = ?2"
        " AND movement_type = 'ADJUSTMENT' ORDER BY moved_at, seq",
        {client, reference});
    if (moves.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Adjustment %1 of client %2 does not exist.").arg(reference, client));
    struct Undo {
        QVariant id;
        double qty;
        double moved;
        QVariantList line;
    };
    QList<Undo> undo;
    for (const QVariantList& move : moves.rows) {
        const platform::ResultTable line = ctx.query(
            "SELECT stock_id, client, item, warehouse, location, pallet, uom, grade, lot_no, qty, qty_reserved"
            " FROM stock WHERE stock_id = ?1 AND client = ?2" + ctx.forUpdate(),
            {move.value(0), client});
        const double moved = move.value(2).toDouble();
        if (line.rows.isEmpty()) {
            if (std::abs(moved) < 1e-9)
                continue;
            return ctx.answerStatus(-1, QStringLiteral("Adjustment %1: the stock line of %2 is gone; not reversed.")
                                            .arg(reference, move.value(1).toString()));
        }
        const QVariantList& l = line.rows.first();
        const double qty = l.value(9).toDouble() - moved;
        if (qty < -1e-9 || qty < l.value(10).toDouble() - 1e-9)
            return ctx.answerStatus(-1, QStringLiteral("Adjustment %1: the stock of %2 has moved on; not reversed.")
                                            .arg(reference, move.value(1).toString()));
        undo.append({l.value(0), qty, moved, l});
    }
    int seq = 0;
    const stocklines::Movement m{QStringLiteral("ADJUSTMENT REVERSAL"), QStringLiteral("CORRECTION"), reference,
                                 ctx.actingUser(), QString(), QString()};
    for (const Undo& u : undo) {
        const std::optional<stocklines::StockLine> line = stocklines::readLine(ctx, u.id.toLongLong());
        stocklines::adjustStock(ctx, m, ++seq, *line, *line, u.qty);
    }
    logReversal(ctx, QStringLiteral("Adjustment reversed"), reference, QString::number(undo.size()));
    ctx.answerStatus(0, QStringLiteral("Adjustment %1 reversed: %2 line(s).").arg(reference).arg(undo.size()));
}

// Look-ups of the reversal's references: invoices and adjustments of the client (kind,
// client, typed text); the status values the tool sends are not filters here.
void popupInvoice(Context& ctx, const Args& args)
{
    const QString typed = key(args, 2);
    ctx.answer(capped(ctx.query(
        "SELECT invoice_no AS \"Invoice No\", min(delivery_order) AS \"Delivery Order\", min(sales_order) AS"
        " \"Sales Order\" FROM delivery_order WHERE client = ?1 AND invoice_no IS NOT NULL"
        " AND (?2 IS NULL OR invoice_no LIKE ?2) GROUP BY invoice_no ORDER BY invoice_no",
        {key(args, 1), typed.isEmpty() ? QVariant() : QVariant(typed + QStringLiteral("%"))})));
}

void popupAdjustment(Context& ctx, const Args& args)
{
    const QString typed = key(args, 2);
    ctx.answer(capped(ctx.query(
        "SELECT reference AS Reference, min(moved_at) AS \"Adjusted At\", count(*) AS Lines FROM stock_movement"
        " WHERE client = ?1 AND movement_type = 'ADJUSTMENT' AND reference IS NOT NULL"
        " AND (?2 IS NULL OR reference LIKE ?2) GROUP BY reference ORDER BY reference",
        {key(args, 1), typed.isEmpty() ? QVariant() : QVariant(typed + QStringLiteral("%"))})));
}

void demoReverseTransactions(Context& ctx, const InstallationOptions&)
{
    addParameters(ctx, QStringLiteral("AFT_REVERSE_STATUS"),
                  {{QStringLiteral("DATA ENTRY"), QStringLiteral("Data Entry")},
                   {QStringLiteral("WAITING"), QStringLiteral("Waiting")},
                   {QStringLiteral("CANCELLED"), QStringLiteral("Cancelled")}});
    addGridLayout(ctx, QStringLiteral("UTILITYMISCELREVTRX"),
                  {{"Sel", 3, "C"},
                   {"Rec Num", 6, "R"},
                   {"Movement Type", 10, "L"},
                   {"Item No", 8, "L"},
                   {"Order No", 9, "L"},
                   {"Sales Order", 10, "L"},
                   {"Reference No", 10, "L"},
                   {"Qty Moved", 8, "R"}});
}

} // namespace

void registerReverseTransactions()
{
    registerProcedure(QStringLiteral("reverse_trx_get"), reverse_trx_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("reverse_trx_receipt"), reverse_trx_receipt, Access::Write, actor(3));
    registerProcedure(QStringLiteral("reverse_trx_salesorder"), reverse_trx_salesorder, Access::Write, actor(3));
    registerProcedure(QStringLiteral("reverse_trx_do"), reverse_trx_do, Access::Write, actor(3));
    registerProcedure(QStringLiteral("invoice_nullify"), invoice_nullify, Access::Write, actor(3));
    registerProcedure(QStringLiteral("reverse_trx_adjustment"), reverse_trx_adjustment, Access::Write, actor(3));
    registerPopupHelpKind(QStringLiteral("INVOICE"), popupInvoice);
    registerPopupHelpKind(QStringLiteral("ADJUSTMENT"), popupAdjustment);
    registerInitStep(QStringLiteral("reverse transactions"), demoReverseTransactions);
}

} // namespace server::procedures
