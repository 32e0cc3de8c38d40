// Procedures of the tools screen's warehouse move: the client's stock lines written out
// for a workbook ("Item Location Status Export.rpt"), and the rows the user edited and
// imported back (whse_move_import) applied as moves into a new warehouse. The workbook's
// fourteen columns are the export's and the import's alike:
//
//    1 client        5 warehouse      9 quantity       13 line (the stock line's number)
//    2 item          6 lot            10 new location  14 remarks (kept on the movement)
//    3 pallet        7 grade          11 description (not imported)
//    4 location      8 unit           12 expiry date
//
// Only the new location is edited: a row left without one stays where it is.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/StockLines.h"
#include "server/procedures/UtilityTools.h"

#include <QSet>
#include <cmath>

namespace server::procedures {

namespace {

const QString kMoveTool = QStringLiteral("WAREHOUSE_MOVE");

// rpt_item_location_status_export (client, item or "All Items"): the client's stock
// lines in the workbook's columns, by warehouse, location and item.
void rpt_item_location_status_export(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    if (client.isEmpty())
        ctx.raise(QStringLiteral("Please specify Client."));
    const QString item = key(args, 1);
    const QVariant itemFilter =
        item.isEmpty() || item.compare(QLatin1String("All Items"), Qt::CaseInsensitive) == 0 ? QVariant() : item;
    // The workbook is read by the user, and its pallet column is not imported back: the
    // pallet is written as the user knows it.
    ctx.answer(ctx.query(
        "SELECT s.client, s.item, " + shownPalletColumn("s.pallet", "pallet")
            + ", s.location, s.warehouse, s.lot_no, s.grade, s.uom, s.qty,"
              " CAST(NULL AS TEXT) AS new_location, p.description, s.expiry_date, s.stock_id AS line_no,"
              " CAST(NULL AS TEXT) AS remarks"
              " FROM stock s LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
              " WHERE s.client = ?1 AND (?2 IS NULL OR s.item = ?2) AND s.qty <> 0"
              " ORDER BY s.warehouse, s.location, s.item, s.stock_id",
        {client, itemFilter}));
}

bool sameText(const QVariant& a, const QString& b)
{
    return a.toString().trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// whse_move_update (client, new warehouse, user): the user's imported rows of the client
// for the new warehouse moved there, all or none. Each row names its stock line; the line
// must still be the client's, of that item, in that place and of that quantity (the
// export's), unbooked, and its new location one of the new warehouse's. The user's
// imported rows are used up either way, so that a corrected workbook starts afresh.
void whse_move_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString warehouse = key(args, 1);
    const QString maker = makerOf(ctx, args, 2);
    if (client.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify Client."));
        return;
    }
    if (warehouse.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the new warehouse."));
        return;
    }
    if (refuseWithoutUtilityTool(ctx, kMoveTool))
        return;
    if (ctx.query("SELECT warehouse FROM warehouse WHERE warehouse = ?1", {warehouse}).rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Warehouse %1 does not exist.").arg(warehouse));
        return;
    }
    const platform::ResultTable staged = ctx.query(
        "SELECT line_no, value_01, value_02, value_04, value_05, value_09, value_10, value_13, value_14,"
        " new_warehouse FROM whse_move_import WHERE user_id = ?1 ORDER BY line_no" + ctx.forUpdate(),
        {maker});
    const auto useUp = [&] { ctx.exec("DELETE FROM whse_move_import WHERE user_id = ?1", {maker}); };
    if (staged.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("No warehouse-move rows are imported: import the workbook first."));
        return;
    }

    struct Move {
        QVariantList line; // stock_id, item, warehouse, location, pallet, uom, grade, lot_no, qty
        QString to;
        QString remark;
    };
    QList<Move> moves;
    QStringList problems;
    QHash<qint64, int> rowOfLine;
    int unchanged = 0;
    int row = 0;
    for (const QVariantList& r : staged.rows) {
        ++row;
        const auto refuse = [&](const QString& why) { problems << QStringLiteral("Row %1: %2").arg(row).arg(why); };
        if (!sameText(r.value(1), client)) {
            refuse(QStringLiteral("client %1 is not %2.").arg(r.value(1).toString(), client));
            continue;
        }
        if (!sameText(r.value(9), warehouse)) {
            refuse(QStringLiteral("imported for warehouse %1, not %2.").arg(r.value(9).toString(), warehouse));
            continue;
        }
        const QString to = r.value(6).toString().trimmed();
        if (to.isEmpty()) {
            ++unchanged;
            continue;
        }
        bool numbered = false;
        const double lineNumber = r.value(7).toString().trimmed().toDouble(&numbered);
        if (!numbered || lineNumber != std::floor(lineNumber) || lineNumber < 1) {
            refuse(QStringLiteral("line %1 is no stock line number.").arg(r.value(7).toString()));
            continue;
        }
        const qint64 id = qint64(lineNumber);
        if (rowOfLine.contains(id)) {
            refuse(QStringLiteral("line %1 is on row %2 already.").arg(id).arg(rowOfLine.value(id)));
            continue;
        }
        rowOfLine.insert(id, row);
        const platform::ResultTable found = ctx.query(
            "SELECT stock_id, item, warehouse, location, pallet, uom, grade, lot_no, qty, qty_reserved, client"
            " FROM stock WHERE stock_id = ?1" + ctx.forUpdate(),
            {id});
        if (found.rows.isEmpty()) {
            refuse(QStringLiteral("stock line %1 is no longer in stock.").arg(id));
            continue;
        }
        const QVariantList& line = found.rows.first();
        if (!sameText(line.value(10), client) || !sameText(line.value(1), r.value(2).toString())) {
            refuse(QStringLiteral("stock line %1 holds item %2 of client %3.")
                       .arg(id)
                       .arg(line.value(1).toString(), line.value(10).toString()));
            continue;
        }
        if (!sameText(line.value(2), r.value(4).toString()) || !sameText(line.value(3), r.value(3).toString())) {
            refuse(QStringLiteral("stock line %1 has moved since the export: it is in %2 %3.")
                       .arg(id)
                       .arg(line.value(2).toString(), line.value(3).toString()));
            continue;
        }
        bool counted = false;
        const double exported = r.value(5).toString().trimmed().toDouble(&counted);
        if (!counted || std::fabs(exported - line.value(8).toDouble()) > 1e-9) {
            refuse(QStringLiteral("stock line %1 holds %2 now, not %3.")
                       .arg(id)
                       .arg(line.value(8).toDouble())
                       .arg(r.value(5).toString()));
            continue;
        }
        if (line.value(9).toDouble() > 0) {
            refuse(QStringLiteral("stock of item %1 in %2 is booked: finish or release its tasks first.")
                       .arg(line.value(1).toString(), line.value(3).toString()));
            continue;
        }
        if (sameText(line.value(2), warehouse)) {
            refuse(QStringLiteral("stock line %1 is in warehouse %2 already.").arg(id).arg(warehouse));
            continue;
        }
        if (ctx.query("SELECT location FROM location WHERE warehouse = ?1 AND location = ?2", {warehouse, to})
                .rows.isEmpty()) {
            refuse(QStringLiteral("%1 is no location of warehouse %2.").arg(to, warehouse));
            continue;
        }
        moves.append({line, to, r.value(8).toString().trimmed()});
    }
    useUp();
    if (!problems.isEmpty()) {
        QString detail = problems.mid(1, 9).join(u'\n');
        if (problems.size() > 10)
            detail += QStringLiteral("\n... and %1 more.").arg(problems.size() - 10);
        ctx.answerStatus(-1, problems.first() + QStringLiteral(" Nothing was moved."), detail);
        return;
    }
    if (moves.isEmpty()) {
        ctx.answerStatus(1, QStringLiteral("No row has a new location: nothing was moved."));
        return;
    }
    int seq = 0;
    for (const Move& move : moves) {
        const QVariantList& row = move.line;
        const std::optional<stocklines::StockLine> line = stocklines::readLine(ctx, row.value(0).toLongLong());
        stocklines::StockLine to = *line;
        to.warehouse = warehouse;
        to.location = move.to;
        const stocklines::Movement m{QStringLiteral("WAREHOUSE MOVE"), QStringLiteral("CORRECTION"),
                                     row.value(2).toString() + QStringLiteral(" -> ") + warehouse, maker, QString(),
                                     move.remark};
        stocklines::moveStock(ctx, m, ++seq, *line, to, line->qty);
    }
    ctx.insert(QStringLiteral("application_log"),
               {{QStringLiteral("log_kind"), QStringLiteral("CORRECTION")},
                {QStringLiteral("log_number"), 0},
                {QStringLiteral("log_text1"), QStringLiteral("Client stock moved to warehouse ") + warehouse},
                {QStringLiteral("log_text2"), QStringLiteral("%1 line(s) of %2").arg(seq).arg(client)},
                {QStringLiteral("login"), ctx.actingUser()},
                {QStringLiteral("log_time"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("%1 stock line(s) of client %2 moved to warehouse %3.").arg(seq).arg(client, warehouse),
                     unchanged > 0 ? QStringLiteral("%1 row(s) without a new location stay where they are.").arg(unchanged)
                                   : QString());
}

} // namespace

void registerWarehouseMove()
{
    registerProcedure(QStringLiteral("rpt_item_location_status_export"), rpt_item_location_status_export,
                      Access::Read, signedOn());
    registerProcedure(QStringLiteral("whse_move_update"), whse_move_update, Access::Write, actor(3));
}

} // namespace server::procedures
