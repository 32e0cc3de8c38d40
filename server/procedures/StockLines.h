#pragma once
// The stock lines every movement of stock works on (the one `stock` table, pallets stored
// with the suffix) and the history row each movement writes: stock maintenance and the
// QA hold and release move stock through the same routines, so that a split line, a
// merge with a line alike and the history read the same whoever moved the stock.

#include "server/Procedure.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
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
};

// The stock line a movement is about to change, locked until the call ends.
std::optional<StockLine> readLine(Context& ctx, qint64 id);
// The lines of a pallet (at the location given, any when empty), locked until the call ends.
QList<StockLine> palletLines(Context& ctx, const QString& warehouse, const QString& location, const QString& pallet);
// Writes the line's place, quantity and attributes back to its row.
void updateLine(Context& ctx, const StockLine& line, const QString& maker);
// Stores the line's new quantity; a line left with nothing, and nothing reserved, goes.
void storeQuantity(Context& ctx, StockLine line, double qty, const QString& maker);
// Puts `qty` of `line` (already at its target place, with its target attributes) into
// stock: onto a line alike when there is one, else as a new line. Answers the line's id.
qint64 depositLine(Context& ctx, StockLine line, double qty, const QString& maker);

// What a movement is, for its history rows.
struct Movement {
    QString type;
    QString mode;
    QString reference;
    QString maker;
    QString reason;
    QString remark;
};

// One history row of a line the movement touched.
void recordMovement(Context& ctx, const Movement& m, int seq, const StockLine& from, const StockLine* to,
                    double before, double moved, double after, const QString& changes = QString());

} // namespace server::procedures::stocklines
