#pragma once
// The stock ledger: the stock lines every movement of stock works on (the one `stock`
// table, pallets stored with the suffix) and the one routine per kind of change that
// every road takes: goods come in, move (to another place, pallet, status or label), are
// held or released, picked, transferred to another owner or item, adjusted, or leave.
// Each routine changes the lines and writes the movement row (and the pallet's last move)
// itself, so that a split line, a merge with a line alike and the history read the same
// whoever moved the stock, and what the warehouse holds of an item is always what its
// movement rows brought in less what they took out (`ledger_in`, `ledger_out`).

#include "server/Procedure.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <algorithm>
#include <optional>

namespace server::procedures::stocklines {

struct StockLine {
    qint64 id = 0;
    QString client;
    QString item;
    QString warehouse;
    QString location;
    QString pallet; // stored
    double qty = 0;
    double reserved = 0;
    QVariantMap values; // the attribute and detail columns of the line

    double available() const { return qty - reserved; }
    QString grade() const { return values.value(QStringLiteral("grade")).toString(); }
    QString uom() const { return values.value(QStringLiteral("uom")).toString(); }
    QString status() const { return values.value(QStringLiteral("stock_status")).toString(); }
};

// The stock line a movement is about to change, locked until the call ends.
std::optional<StockLine> readLine(Context& ctx, qint64 id);
// The lines of a pallet (at the location given, any when empty), locked until the call ends.
QList<StockLine> palletLines(Context& ctx, const QString& warehouse, const QString& location, const QString& pallet);
// The lines a query of stock ids answers (`sql` selects stock_id first), locked.
QList<StockLine> linesOf(Context& ctx, const QByteArray& sql, const QVariantList& binds);
// Writes the line's place, quantity and attributes back to its row.
void updateLine(Context& ctx, const StockLine& line, const QString& maker);
// Stores the line's new quantity; a line left with nothing, and nothing reserved, goes.
void storeQuantity(Context& ctx, StockLine line, double qty, const QString& maker);
// Puts `qty` of `line` (already at its target place, with its target attributes) into
// stock: onto a line alike when there is one, else as a new line. Answers the line's id.
qint64 depositLine(Context& ctx, StockLine line, double qty, const QString& maker);
// Base units in one `uom` of the client's item; 1 for a blank unit or one the item lacks.
double baseFactor(Context& ctx, const QString& client, const QString& item, const QString& uom);

// Takes `base` units (the item's base unit) from `lines` in their order: each line gives
// at most what its `field` holds (its quantity, or what is reserved of it), handed to
// `step(line, qty)` in the line's own unit. Answers what was left to take.
template <class Step>
double takeInBaseUnits(Context& ctx, const QList<StockLine>& lines, double base, Step step,
                       double StockLine::*field = &StockLine::qty)
{
    for (const StockLine& line : lines) {
        if (base <= 1e-9)
            break;
        const double factor = baseFactor(ctx, line.client, line.item, line.uom());
        const double qty = std::min(line.*field, base / factor);
        if (qty <= 1e-9)
            continue;
        step(line, qty);
        base -= qty * factor;
    }
    return base;
}

// The pallet stock moved from `from` to another place goes on, so that a pallet stands
// in one place: `wanted` (the source pallet when empty) unless that is the source pallet
// and stock of it stays behind, in which case the destination location's own pallet.
QString palletForMove(Context& ctx, const StockLine& from, double qty, const QString& toWarehouse,
                      const QString& toLocation, const QString& wanted);
// The location's own pallet: the warehouse cut to what 17 characters less the location
// leave, "-", the location; empty for a location too long to form one.
QString locationPallet(const QString& warehouse, const QString& location);

// What a movement is, for its history rows.
struct Movement {
    QString type;
    QString mode;
    QString reference;
    QString maker;
    QString reason;
    QString remark;
};

// ---- the kinds of change ------------------------------------------------------------------
// Quantities are in the line's unit. `seq` orders the rows one call writes.

// Goods that come into stock (a receipt, a kit made, stock a count found, an opening
// balance): `line` at its place with its attributes, onto a line alike or a new line.
// Answers the line they stand on.
qint64 stockIn(Context& ctx, const Movement& m, int seq, StockLine line, double qty,
               const QString& changes = QString());
// Goods that leave stock from `line` (despatched, used up by a kit, written off).
void stockOut(Context& ctx, const Movement& m, int seq, const StockLine& line, double qty,
              const QString& changes = QString());
// `qty` of `from` moved to where and as `to` says (place, pallet, status, attributes; the
// same client and item). `from` may carry what stays behind changed (its share of the
// weight). A whole line keeps its record (and its serial numbers) unless a line alike
// takes it in. Answers the line the goods now stand on.
qint64 moveStock(Context& ctx, const Movement& m, int seq, const StockLine& from, StockLine to, double qty,
                 const QString& changes = QString());
// A move into or out of a hold (QA): `to` carries the held or released grade and status.
qint64 holdStock(Context& ctx, const Movement& m, int seq, const StockLine& from, StockLine to, double qty);
// Picked for an order: `qty` of `from` stands PICKED where `to` says, naming `order`
// (empty for a pick for no order); with `usesReservation` it uses up as much of the
// line's reservation (the pick the reservation was made for).
qint64 pickStock(Context& ctx, const Movement& m, int seq, const StockLine& from, StockLine to, double qty,
                 const QString& order, bool usesReservation = true);
// Stock given to another client, item or owner: the move written under both items, what
// left the one and what came to the other.
qint64 transferStock(Context& ctx, const Movement& m, int seq, const StockLine& from, StockLine to, double qty,
                     const QString& changes = QString());
// The line's quantity set to `qty` (0 takes it away) and its attributes to those of
// `changed`, in place.
void adjustStock(Context& ctx, const Movement& m, int seq, const StockLine& line, StockLine changed, double qty,
                 const QString& changes = QString());

// One history row, for what the kinds above do not cover (a pallet's own record of a
// place it left). `out` and `in` as the ledger keeps them, in the line's unit.
void recordMovement(Context& ctx, const Movement& m, int seq, const StockLine& from, const StockLine* to,
                    double before, double moved, double after, double out, double in,
                    const QString& changes = QString());

// What the stock of the client (every client when empty) holds of each item in each
// warehouse that the ledger's rows do not explain comes in as one row of `m` per item and
// warehouse: the stock it held before the ledger kept it (an opening balance). With
// `newItemsOnly` only for items without a row of `m`'s type yet. Answers the rows written.
int openingBalance(Context& ctx, const QString& client, const Movement& m, bool newItemsOnly);

// The pallet's last move, kept per warehouse and pallet.
void notePallet(Context& ctx, const StockLine& line, const QString& movement);

} // namespace server::procedures::stocklines
