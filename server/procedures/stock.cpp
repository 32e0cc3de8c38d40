// Procedures of stock maintenance: the stock lines of a pallet and of a location, where a
// pallet stands, the check of a stock line's attributes, the four movements of the stock
// maintenance screen (pallet relocation, item transfer between pallets, adjustment and
// relabel), the serial numbers that follow them, the look-up of pallets, the data of the
// stock maintenance report; with their demo rows and grid layouts.
//
// Every movement works on the one `stock` table (pallets stored with the suffix) and
// writes one `stock_movement` row per stock line it touched. A line whose quantity ends
// at 0 with nothing reserved leaves the table; its history stays.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/StockLines.h"

#include <QLocale>
#include <QMap>
#include <QSet>
#include <cmath>
#include <optional>
#include <tuple>

namespace server::procedures {

namespace {

using platform::ResultTable;


// ---- argument readers -----------------------------------------------------------------------

QVariant dateOrNull(const Args& args, int i)
{
    const QDate date = args.date(i);
    return date.isValid() ? QVariant(date) : QVariant();
}

// A number the client may send as a number or as text; `ok` false for text that is no
// number (the caller answers its own message instead of a conversion error).
QVariant numberOrNull(const Args& args, int i, bool* ok)
{
    *ok = true;
    const QString text = args.text(i).trimmed();
    if (text.isEmpty())
        return QVariant();
    bool parsed = false;
    const double value = QLocale::c().toDouble(text, &parsed);
    if (!parsed || !std::isfinite(value)) {
        *ok = false;
        return QVariant();
    }
    return value;
}

QString numberText(double value)
{
    return QLocale::c().toString(value, 'g', 15);
}

} // namespace

namespace stocklines {

using platform::ResultTable;

// ---- stock lines ----------------------------------------------------------------------------

// The columns that tell stock lines of one item on one pallet apart: two lines alike in
// all of them are one line.
// The receipt a line came with and the order it was picked for are kept apart too: the
// customs tools work on a receipt's own stock, and a despatch takes out its order's goods.
const QStringList kAttributeColumns = {
    "grade", "lot_no", "batch_no", "expiry_date", "production_date", "supplier", "owner", "size_code",
    "colour", "class_code", "country", "uom", "custom_lot", "ppq_packing", "ppq_qty", "stock_status",
    "receipt_no", "sales_order"};

// What a line carries besides: its pack measures, remark, customs papers, when it was
// received and the document reference of its receipt.
const QStringList kDetailColumns = {"item_weight", "item_height", "item_width", "item_depth", "remark",
                                    "custom_type", "custom_permit", "received_at", "ref_no"};


QByteArray lineColumns()
{
    return ("stock_id, client, item, warehouse, location, pallet, qty, qty_reserved, "
            + kAttributeColumns.join(QStringLiteral(", ")) + QStringLiteral(", ")
            + kDetailColumns.join(QStringLiteral(", ")))
        .toUtf8();
}

StockLine lineFromRow(const QStringList& columns, const QVariantList& row)
{
    StockLine line;
    line.id = row.value(0).toLongLong();
    line.client = row.value(1).toString();
    line.item = row.value(2).toString();
    line.warehouse = row.value(3).toString();
    line.location = row.value(4).toString();
    line.pallet = row.value(5).toString();
    line.qty = row.value(6).toDouble();
    line.reserved = row.value(7).toDouble();
    for (int c = 8; c < columns.size(); ++c)
        line.values.insert(columns[c], row.value(c));
    return line;
}

// The stock line a movement is about to change, locked until the call ends.
std::optional<StockLine> readLine(Context& ctx, qint64 id)
{
    const ResultTable rows =
        ctx.query("SELECT " + lineColumns() + " FROM stock WHERE stock_id = ?1" + ctx.forUpdate(), {id});
    if (rows.rows.isEmpty())
        return std::nullopt;
    return lineFromRow(rows.columns, rows.rows.first());
}

// The lines of a pallet (at the location given), locked until the call ends.
QList<StockLine> palletLines(Context& ctx, const QString& warehouse, const QString& location, const QString& pallet)
{
    const ResultTable rows = ctx.query("SELECT " + lineColumns()
                                           + " FROM stock WHERE warehouse = ?1 AND pallet = ?2"
                                             " AND (?3 IS NULL OR location = ?3) ORDER BY stock_id"
                                           + ctx.forUpdate(),
                                       {warehouse, pallet, location.isEmpty() ? QVariant() : QVariant(location)});
    QList<StockLine> lines;
    for (const QVariantList& row : rows.rows)
        lines.append(lineFromRow(rows.columns, row));
    return lines;
}

// The lines a query of stock ids answers (`sql` selects stock_id first), locked.
QList<StockLine> linesOf(Context& ctx, const QByteArray& sql, const QVariantList& binds)
{
    QList<StockLine> lines;
    for (const QVariantList& row : ctx.query(sql + ctx.forUpdate(), binds).rows)
        if (std::optional<StockLine> line = readLine(ctx, row.value(0).toLongLong()))
            lines.append(*line);
    return lines;
}

// Another line of the same client's item at the same place with the same attributes;
// 0 when there is none.
qint64 twinLine(Context& ctx, const StockLine& line)
{
    QString sql = QStringLiteral("SELECT stock_id FROM stock WHERE client = ?1 AND item = ?2 AND warehouse = ?3"
                                 " AND location IS NOT DISTINCT FROM ?4 AND pallet IS NOT DISTINCT FROM ?5"
                                 " AND stock_id <> ?6");
    QVariantList binds{line.client, line.item, line.warehouse,
                       line.location.isEmpty() ? QVariant() : QVariant(line.location),
                       line.pallet.isEmpty() ? QVariant() : QVariant(line.pallet), line.id};
    for (const QString& column : kAttributeColumns) {
        binds.append(line.values.value(column));
        sql += QStringLiteral(" AND %1 IS NOT DISTINCT FROM ?%2").arg(column).arg(binds.size());
    }
    sql += QStringLiteral(" ORDER BY stock_id LIMIT 1");
    return ctx.scalar(sql.toUtf8(), binds).toLongLong();
}

Columns lineValues(const StockLine& line, const QString& maker, const QDateTime& now)
{
    auto orNull = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    Columns values{{"client", line.client},   {"item", line.item},         {"warehouse", line.warehouse},
                   {"location", orNull(line.location)}, {"pallet", orNull(line.pallet)}, {"qty", line.qty},
                   {"qty_reserved", line.reserved}};
    for (const QString& column : kAttributeColumns + kDetailColumns) {
        QVariant value = line.values.value(column);
        if (column == u"stock_status" && value.toString().isEmpty())
            value = QStringLiteral("AVAILABLE");
        values.append({column, value});
    }
    values.append({"maker", maker});
    values.append({"last_update", now});
    return values;
}

qint64 insertLine(Context& ctx, const StockLine& line, const QString& maker)
{
    const Columns values = lineValues(line, maker, ctx.now());
    QStringList names;
    QStringList marks;
    QVariantList binds;
    for (const auto& [name, value] : values) {
        names << name;
        binds << value;
        marks << QStringLiteral("?%1").arg(binds.size());
    }
    const QString sql = QStringLiteral("INSERT INTO stock (%1) VALUES (%2) RETURNING stock_id")
                            .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return ctx.query(sql.toUtf8(), binds).rows.value(0).value(0).toLongLong();
}

void updateLine(Context& ctx, const StockLine& line, const QString& maker)
{
    const Columns values = lineValues(line, maker, ctx.now());
    QStringList sets;
    QVariantList binds{line.id};
    for (const auto& [name, value] : values) {
        binds << value;
        sets << QStringLiteral("%1 = ?%2").arg(name).arg(binds.size());
    }
    ctx.exec(QStringLiteral("UPDATE stock SET %1 WHERE stock_id = ?1").arg(sets.join(QStringLiteral(", "))).toUtf8(),
             binds);
}

// Stores the line's new quantity; a line left with nothing, and nothing reserved, goes.
void storeQuantity(Context& ctx, StockLine line, double qty, const QString& maker)
{
    if (qty <= 0 && line.reserved <= 0) {
        // Its serial numbers stay recorded on the pallet until a movement places them.
        ctx.exec("UPDATE product_serial SET stock_id = NULL WHERE stock_id = ?1", {line.id});
        ctx.exec("DELETE FROM stock WHERE stock_id = ?1", {line.id});
        return;
    }
    line.qty = qty;
    updateLine(ctx, line, maker);
}

// Puts `qty` of `line` (already at its target place, with its target attributes) into
// stock: onto a line alike when there is one, else as a new line. Answers the line's id.
qint64 depositLine(Context& ctx, StockLine line, double qty, const QString& maker)
{
    line.id = 0;
    line.qty = qty;
    line.reserved = 0;
    if (const qint64 twin = twinLine(ctx, line)) {
        std::optional<StockLine> target = readLine(ctx, twin);
        target->qty += qty;
        const QDateTime received = line.values.value(QStringLiteral("received_at")).toDateTime();
        const QDateTime kept = target->values.value(QStringLiteral("received_at")).toDateTime();
        if (received.isValid() && (!kept.isValid() || received < kept))
            target->values.insert(QStringLiteral("received_at"), received);
        updateLine(ctx, *target, maker);
        return twin;
    }
    return insertLine(ctx, line, maker);
}

} // namespace stocklines

namespace {

using namespace stocklines;


// ---- places --------------------------------------------------------------------------------

bool warehouseExists(Context& ctx, const QString& warehouse)
{
    return !ctx.scalar("SELECT 1 FROM warehouse WHERE warehouse = ?1", {warehouse}).isNull();
}

bool locationAvailable(Context& ctx, const QString& warehouse, const QString& location)
{
    return ctx.scalar("SELECT status FROM location WHERE warehouse = ?1 AND location = ?2", {warehouse, location})
               .toString()
        == u"AVAIL";
}

// The locations of the warehouse where the stored pallet has stock.
QStringList palletLocations(Context& ctx, const QString& warehouse, const QString& pallet)
{
    QStringList locations;
    const ResultTable rows = ctx.query("SELECT DISTINCT location FROM stock WHERE warehouse = ?1 AND pallet = ?2"
                                       " AND location IS NOT NULL ORDER BY location",
                                       {warehouse, pallet});
    for (const QVariantList& row : rows.rows)
        locations << row.value(0).toString();
    return locations;
}

// Where a movement puts a pallet: the location it already stands at in the warehouse,
// or, for a pallet that is nowhere yet, the location given, which must take stock.
// Empty with `refusal` set when neither serves.
QString destinationLocation(Context& ctx, const QString& warehouse, const QString& pallet, const QString& given,
                            QString* refusal)
{
    const QStringList at = palletLocations(ctx, warehouse, pallet);
    if (at.size() > 1) {
        *refusal = QStringLiteral("Pallet %1 stands at more than one location (%2).")
                       .arg(shownPallet(pallet), at.join(QStringLiteral(", ")));
        return QString();
    }
    if (at.size() == 1) {
        if (!given.isEmpty() && given.compare(at.first(), Qt::CaseInsensitive) != 0) {
            *refusal = QStringLiteral("Pallet %1 is at location %2, not %3.").arg(shownPallet(pallet), at.first(), given);
            return QString();
        }
        return at.first();
    }
    if (given.isEmpty()) {
        *refusal = QStringLiteral("Please specify the location of new pallet %1.").arg(shownPallet(pallet));
        return QString();
    }
    if (!locationAvailable(ctx, warehouse, given)) {
        *refusal = QStringLiteral("Location %1 is not available in warehouse %2.").arg(given, warehouse);
        return QString();
    }
    return given;
}

// How many pallets the location holds now, and how many it takes.
std::pair<qint64, qint64> locationFill(Context& ctx, const QString& warehouse, const QString& location)
{
    const qint64 held = ctx.scalar("SELECT count(DISTINCT pallet) FROM stock WHERE warehouse = ?1 AND location = ?2",
                                   {warehouse, location})
                            .toLongLong();
    const qint64 capacity =
        ctx.scalar("SELECT max_pallets FROM location WHERE warehouse = ?1 AND location = ?2", {warehouse, location})
            .toLongLong();
    return {held, capacity};
}


// ---- codes and products --------------------------------------------------------------------

bool isParameterCode(Context& ctx, const QString& group, const QString& code)
{
    return !ctx.scalar("SELECT 1 FROM parameter WHERE param_group = ?1 AND param_code = ?2 AND status = 'ACTIVE'",
                       {group, code})
                .isNull();
}

// The product's status and tracking flags; an empty map when the client has no such item.
QVariantMap productOf(Context& ctx, const QString& client, const QString& item)
{
    const ResultTable rows = ctx.query(
        "SELECT status, lot_flag, batch_flag, expiry_flag, production_flag, size_flag, colour_flag, class_flag,"
        " serial_flag, base_uom FROM product WHERE client = ?1 AND item = ?2",
        {client, item});
    QVariantMap product;
    if (!rows.rows.isEmpty()) {
        for (int c = 0; c < rows.columns.size(); ++c)
            product.insert(rows.columns[c], rows.rows.first().value(c));
    }
    return product;
}

bool flagOn(const QVariantMap& product, const char* flag)
{
    const QString value = product.value(QString::fromLatin1(flag)).toString().trimmed().toUpper();
    return value == u"Y" || value == u"1";
}

// Base units in one `uom` of the item; 0 when the item has no such unit.
double unitFactor(Context& ctx, const QString& client, const QString& item, const QString& uom)
{
    return ctx.scalar("SELECT qty_per_uom FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3",
                      {client, item, uom})
        .toDouble();
}

bool clientParameterOn(Context& ctx, const QString& client, const QString& code)
{
    return ctx.scalar("SELECT param_value FROM client_parameter WHERE client = ?1 AND customer = ''"
                      " AND param_group = 'CLIENT_PARAMETER' AND param_code = ?2",
                      {client, code})
               .toString()
               .trimmed()
               .compare(QLatin1String("Y"), Qt::CaseInsensitive)
        == 0;
}

} // namespace

namespace stocklines {

// ---- the ledger ---------------------------------------------------------------------------

constexpr double kLedgerEpsilon = 1e-9;

double baseFactor(Context& ctx, const QString& client, const QString& item, const QString& uom)
{
    if (uom.isEmpty())
        return 1.0;
    const QVariant f = ctx.scalar("SELECT qty_per_uom FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3",
                                  {client, item, uom});
    return f.isNull() || f.toDouble() <= 0 ? 1.0 : f.toDouble();
}

QString locationPallet(const QString& warehouse, const QString& location)
{
    constexpr int kMaxLocation = 17;
    if (location.size() > kMaxLocation)
        return QString();
    return storedPallet(warehouse.left(kMaxLocation - int(location.size())).trimmed() + u'-' + location);
}

QString palletForMove(Context& ctx, const StockLine& from, double qty, const QString& toWarehouse,
                      const QString& toLocation, const QString& wanted)
{
    const QString pallet = wanted.isEmpty() ? from.pallet : wanted;
    const bool samePlace = toWarehouse.compare(from.warehouse, Qt::CaseInsensitive) == 0
                           && toLocation.compare(from.location, Qt::CaseInsensitive) == 0;
    if (pallet.isEmpty() || samePlace || pallet.compare(from.pallet, Qt::CaseInsensitive) != 0)
        return pallet;
    // The source pallet goes along only when nothing of it stays behind.
    const bool staysBehind =
        qty + kLedgerEpsilon < from.qty
        || !ctx.scalar("SELECT 1 FROM stock WHERE warehouse = ?1 AND pallet = ?2 AND stock_id <> ?3"
                       " AND location IS NOT DISTINCT FROM ?4 LIMIT 1",
                       {from.warehouse, from.pallet, from.id,
                        from.location.isEmpty() ? QVariant() : QVariant(from.location)})
                .isNull();
    if (!staysBehind)
        return pallet;
    const QString own = locationPallet(toWarehouse, toLocation);
    return own.isEmpty() ? pallet : own;
}

namespace {

// Goods put onto a pallet at a place: once the call is done the pallet must stand there
// alone, wherever the road came from (a task, a scan, a check-in, a tool). A road may move
// a pallet's lines one by one, so the pallet is looked at when all of them have moved.
void placedOnPallet(Context& ctx, const StockLine& line)
{
    if (line.pallet.isEmpty() || line.warehouse.isEmpty())
        return;
    const QString pallet = line.pallet;
    const QString warehouse = line.warehouse;
    const QString location = line.location;
    ctx.checkBeforeCommit(QStringLiteral("pallet\x1f%1\x1f%2\x1f%3").arg(pallet, warehouse, location),
                          [pallet, warehouse, location](Context& c) {
        const ResultTable elsewhere =
            c.query("SELECT warehouse, location FROM stock WHERE pallet = ?1"
                    " AND NOT (warehouse = ?2 AND COALESCE(location, '') = ?3) LIMIT 1",
                    {pallet, warehouse, location});
        if (!elsewhere.rows.isEmpty())
            c.raise(QStringLiteral("Pallet %1 stands at %2 in warehouse %3.")
                        .arg(shownPallet(pallet), elsewhere.rows.first().value(1).toString(),
                             elsewhere.rows.first().value(0).toString()));
    });
}

} // namespace

void notePallet(Context& ctx, const StockLine& line, const QString& movement)
{
    if (line.pallet.isEmpty() || line.warehouse.isEmpty())
        return;
    ctx.upsert(QStringLiteral("pallet_history"), {"warehouse", "pallet"},
               {{"warehouse", line.warehouse}, {"pallet", line.pallet}, {"client", line.client}, {"item", line.item},
                {"location", line.location.isEmpty() ? QVariant() : QVariant(line.location)}, {"movement", movement},
                {"moved_at", ctx.now()}});
}

namespace {

// One row of the history: under `who` (the client's item the row is about), from the
// place of `from` to that of `to`, with what the ledger took out and brought in, in base
// units.
void writeRow(Context& ctx, const Movement& m, int seq, const StockLine& who, const StockLine& from,
              const StockLine* to, double before, double moved, double after, const QString& changes,
              double outBase, double inBase)
{
    const StockLine& place = to ? *to : from;
    auto orNull = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    ctx.insert(QStringLiteral("stock_movement"),
               {{"moved_at", ctx.now()},
                {"seq", seq},
                {"movement_type", m.type},
                {"mode", m.mode},
                {"reference", orNull(m.reference)},
                {"client", who.client},
                {"item", who.item},
                {"stock_id", who.id},
                {"from_warehouse", from.warehouse},
                {"from_location", from.location},
                {"from_pallet", from.pallet},
                {"to_warehouse", place.warehouse},
                {"to_location", place.location},
                {"to_pallet", place.pallet},
                {"to_stock_id", to ? QVariant(to->id) : QVariant()},
                {"qty_before", before},
                {"qty_moved", moved},
                {"qty_after", after},
                {"uom", from.uom()},
                {"grade", place.grade()},
                {"lot_no", place.values.value(QStringLiteral("lot_no"))},
                {"changes", orNull(changes)},
                {"reason_code", orNull(m.reason)},
                {"remark", orNull(m.remark)},
                {"maker", m.maker},
                {"ledger_out", outBase},
                {"ledger_in", inBase}});
}

bool samePlace(const StockLine& a, const StockLine& b)
{
    return a.warehouse.compare(b.warehouse, Qt::CaseInsensitive) == 0
           && a.location.compare(b.location, Qt::CaseInsensitive) == 0
           && a.pallet.compare(b.pallet, Qt::CaseInsensitive) == 0;
}

// The move every kind that keeps goods in stock makes: `qty` of `from` to `to`; with
// `consume` the quantity uses up as much of the line's reservation (a pick).
qint64 moveLine(Context& ctx, const StockLine& from, StockLine& to, double qty, bool consume,
                const QString& maker)
{
    const double remaining = from.qty - qty;
    double reservedLeft = consume ? std::max(0.0, from.reserved - qty) : from.reserved;
    reservedLeft = std::min(reservedLeft, std::max(0.0, remaining));
    to.reserved = 0;
    if (remaining <= kLedgerEpsilon && (reservedLeft <= kLedgerEpsilon || (!consume && samePlace(from, to)))) {
        // The whole line goes: it keeps its record (and its serial numbers) unless a line
        // alike there takes it in.
        to.id = from.id;
        to.qty = qty;
        // A line changed where it stands keeps what is reserved of it there.
        if (!consume && samePlace(from, to))
            to.reserved = from.reserved;
        if (const qint64 twin = twinLine(ctx, to)) {
            std::optional<StockLine> target = readLine(ctx, twin);
            target->qty += qty;
            target->reserved += to.reserved;
            const QDateTime received = to.values.value(QStringLiteral("received_at")).toDateTime();
            const QDateTime kept = target->values.value(QStringLiteral("received_at")).toDateTime();
            if (received.isValid() && (!kept.isValid() || received < kept))
                target->values.insert(QStringLiteral("received_at"), received);
            updateLine(ctx, *target, maker);
            ctx.exec("UPDATE product_serial SET stock_id = ?2 WHERE stock_id = ?1", {from.id, twin});
            ctx.exec("DELETE FROM stock WHERE stock_id = ?1", {from.id});
            to.id = twin;
        } else {
            updateLine(ctx, to, maker);
        }
        return to.id;
    }
    StockLine rest = from;
    rest.reserved = reservedLeft;
    storeQuantity(ctx, rest, std::max(0.0, remaining), maker);
    to.id = depositLine(ctx, to, qty, maker);
    return to.id;
}

qint64 moveKind(Context& ctx, const Movement& m, int seq, const StockLine& from, StockLine to, double qty,
                const QString& changes, bool consume)
{
    const bool sameItem = from.client.compare(to.client, Qt::CaseInsensitive) == 0
                          && from.item.compare(to.item, Qt::CaseInsensitive) == 0;
    const qint64 id = moveLine(ctx, from, to, qty, consume, m.maker);
    to.qty = qty;
    const double out = qty * baseFactor(ctx, from.client, from.item, from.uom());
    const double in = qty * baseFactor(ctx, to.client, to.item, to.uom());
    if (sameItem) {
        writeRow(ctx, m, seq, from, from, &to, from.qty, qty, from.qty - qty, changes, out, in);
    } else {
        // Under both items: what left the one, and what came to the other.
        writeRow(ctx, m, seq, from, from, &to, from.qty, qty, from.qty - qty, changes, out, 0);
        writeRow(ctx, m, seq, to, from, &to, 0, qty, qty, changes, 0, in);
    }
    if (!samePlace(from, to)) {
        notePallet(ctx, to, m.type);
        placedOnPallet(ctx, to);
    }
    return id;
}

} // namespace

qint64 stockIn(Context& ctx, const Movement& m, int seq, StockLine line, double qty, const QString& changes)
{
    line.reserved = 0;
    line.id = depositLine(ctx, line, qty, m.maker);
    const double after = readLine(ctx, line.id)->qty;
    const double in = qty * baseFactor(ctx, line.client, line.item, line.uom());
    line.qty = qty;
    writeRow(ctx, m, seq, line, line, &line, after - qty, qty, after, changes, 0, in);
    notePallet(ctx, line, m.type);
    placedOnPallet(ctx, line);
    return line.id;
}

void stockOut(Context& ctx, const Movement& m, int seq, const StockLine& line, double qty, const QString& changes)
{
    StockLine rest = line;
    const double remaining = std::max(0.0, line.qty - qty);
    rest.reserved = std::min(line.reserved, remaining);
    storeQuantity(ctx, rest, remaining, m.maker);
    const double out = qty * baseFactor(ctx, line.client, line.item, line.uom());
    writeRow(ctx, m, seq, line, line, nullptr, line.qty, qty, remaining, changes, out, 0);
    notePallet(ctx, line, m.type);
}

qint64 moveStock(Context& ctx, const Movement& m, int seq, const StockLine& from, StockLine to, double qty,
                 const QString& changes)
{
    return moveKind(ctx, m, seq, from, std::move(to), qty, changes, false);
}

qint64 holdStock(Context& ctx, const Movement& m, int seq, const StockLine& from, StockLine to, double qty)
{
    return moveKind(ctx, m, seq, from, std::move(to), qty, QString(), false);
}

qint64 pickStock(Context& ctx, const Movement& m, int seq, const StockLine& from, StockLine to, double qty,
                 const QString& order, bool usesReservation)
{
    to.values.insert(QStringLiteral("stock_status"), QStringLiteral("PICKED"));
    to.values.insert(QStringLiteral("sales_order"), order.isEmpty() ? QVariant() : QVariant(order));
    return moveKind(ctx, m, seq, from, std::move(to), qty, QString(), usesReservation);
}

qint64 transferStock(Context& ctx, const Movement& m, int seq, const StockLine& from, StockLine to, double qty,
                     const QString& changes)
{
    // Another client's goods come from this transfer, not from a receipt of his.
    if (from.client.compare(to.client, Qt::CaseInsensitive) != 0) {
        to.values.insert(QStringLiteral("receipt_no"), QVariant());
        to.values.insert(QStringLiteral("ref_no"), QVariant());
    }
    return moveKind(ctx, m, seq, from, std::move(to), qty, changes, false);
}

void adjustStock(Context& ctx, const Movement& m, int seq, const StockLine& line, StockLine changed, double qty,
                 const QString& changes)
{
    changed.id = line.id;
    changed.reserved = line.reserved;
    storeQuantity(ctx, changed, qty, m.maker);
    changed.qty = qty;
    const double fromFactor = baseFactor(ctx, line.client, line.item, line.uom());
    const double toFactor = baseFactor(ctx, changed.client, changed.item, changed.uom());
    double out = 0;
    double in = 0;
    if (line.uom().compare(changed.uom(), Qt::CaseInsensitive) != 0) {
        out = line.qty * fromFactor; // a line recounted in another unit: all of it out, all of it in
        in = qty * toFactor;
    } else if (qty >= line.qty) {
        in = (qty - line.qty) * toFactor;
    } else {
        out = (line.qty - qty) * fromFactor;
    }
    writeRow(ctx, m, seq, line, line, &changed, line.qty, qty - line.qty, qty, changes, out, in);
}

int openingBalance(Context& ctx, const QString& client, const Movement& m, bool newItemsOnly)
{
    const QVariant who = client.isEmpty() ? QVariant() : QVariant(client);
    // What the stock holds, and the item and warehouse of every row of the ledger.
    const ResultTable held = ctx.query(
        "SELECT s.client, s.item, s.warehouse, SUM(s.qty * COALESCE((SELECT CASE WHEN u.qty_per_uom > 0"
        " THEN u.qty_per_uom END FROM product_uom u WHERE u.client = s.client AND u.item = s.item AND u.uom = s.uom), 1)),"
        " SUM(s.qty), MIN(s.uom) FROM stock s WHERE (?1 IS NULL OR s.client = ?1)"
        " GROUP BY s.client, s.item, s.warehouse ORDER BY s.client, s.item, s.warehouse",
        {who});
    const ResultTable kept = ctx.query(
        "SELECT client, item, warehouse, SUM(qty) FROM ("
        " SELECT client, item, to_warehouse AS warehouse, ledger_in AS qty FROM stock_movement"
        "  WHERE (?1 IS NULL OR client = ?1) AND ledger_in <> 0"
        " UNION ALL SELECT client, item, from_warehouse, -ledger_out FROM stock_movement"
        "  WHERE (?1 IS NULL OR client = ?1) AND ledger_out <> 0) x"
        " GROUP BY client, item, warehouse",
        {who});
    struct Balance {
        QString client, item, warehouse, uom;
        double held = 0, lines = 0, kept = 0;
    };
    QMap<QString, Balance> balances;
    auto at = [&](const QVariantList& r) -> Balance& {
        const QString key = QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()}
                                .join(u'\x1f')
                                .toUpper();
        Balance& b = balances[key];
        b.client = r.value(0).toString();
        b.item = r.value(1).toString();
        b.warehouse = r.value(2).toString();
        return b;
    };
    for (const QVariantList& r : held.rows) {
        Balance& b = at(r);
        b.held = r.value(3).toDouble();
        b.lines = r.value(4).toDouble();
        b.uom = r.value(5).toString();
    }
    for (const QVariantList& r : kept.rows)
        at(r).kept = r.value(3).toDouble();
    // Items with a row of the kind already, read before any is written.
    QSet<QString> done;
    if (newItemsOnly)
        for (const Balance& b : std::as_const(balances))
            if (!ctx.scalar("SELECT 1 FROM stock_movement WHERE client = ?1 AND item = ?2 AND movement_type = ?3 LIMIT 1",
                            {b.client, b.item, m.type})
                     .isNull())
                done.insert((b.client + u'\x1f' + b.item).toUpper());
    int written = 0;
    for (const Balance& b : std::as_const(balances)) {
        const double missing = b.held - b.kept;
        // The tool writes a row for each item with stock (what it holds, whatever the
        // ledger explains already); the demo only what is missing.
        if (newItemsOnly ? (b.lines <= 0 && std::abs(missing) <= 1e-6) : std::abs(missing) <= 1e-6)
            continue;
        if (done.contains((b.client + u'\x1f' + b.item).toUpper()))
            continue;
        StockLine line;
        line.client = b.client;
        line.item = b.item;
        line.warehouse = b.warehouse;
        line.values.insert(QStringLiteral("uom"), b.uom);
        writeRow(ctx, m, ++written, line, line, &line, 0, b.lines, b.lines, QString(), std::max(0.0, -missing),
                 std::max(0.0, missing));
    }
    return written;
}

void recordMovement(Context& ctx, const Movement& m, int seq, const StockLine& from, const StockLine* to,
                    double before, double moved, double after, double out, double in, const QString& changes)
{
    writeRow(ctx, m, seq, from, from, to, before, moved, after, changes,
             out * baseFactor(ctx, from.client, from.item, from.uom()),
             in * baseFactor(ctx, (to ? *to : from).client, (to ? *to : from).item, (to ? *to : from).uom()));
}

} // namespace stocklines

namespace {

// The attributes a relabel or adjustment changed, for the history: "Grade A > B; Lot ...".
QString describeChanges(const StockLine& before, const StockLine& after)
{
    static const QList<std::pair<const char*, const char*>> names = {
        {"grade", "Grade"},      {"lot_no", "Lot"},        {"batch_no", "Batch"},      {"expiry_date", "Expiry"},
        {"production_date", "Production"}, {"supplier", "Supplier"}, {"owner", "Owner"}, {"size_code", "Size"},
        {"colour", "Colour"},    {"class_code", "Class"},  {"country", "Country"},     {"uom", "UOM"},
        {"custom_lot", "Customs lot"}, {"ppq_packing", "PPQ packing"}, {"ppq_qty", "PPQ qty"}};
    auto text = [](const QVariant& v) {
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        if (v.typeId() == QMetaType::Double)
            return numberText(v.toDouble());
        return v.toString();
    };
    QStringList changes;
    for (const auto& [column, name] : names) {
        const QString was = text(before.values.value(QString::fromLatin1(column)));
        const QString now = text(after.values.value(QString::fromLatin1(column)));
        if (was != now)
            changes << QStringLiteral("%1 %2 > %3").arg(QString::fromLatin1(name), was.isEmpty() ? "-" : was,
                                                        now.isEmpty() ? "-" : now);
    }
    if (before.pallet != after.pallet)
        changes << QStringLiteral("Pallet %1 > %2").arg(shownPallet(before.pallet), shownPallet(after.pallet));
    if (before.location != after.location || before.warehouse != after.warehouse)
        changes << QStringLiteral("Location %1 %2 > %3 %4")
                       .arg(before.warehouse, before.location, after.warehouse, after.location);
    return changes.join(QStringLiteral("; "));
}

// ---- attribute checks ------------------------------------------------------------------------

// The checks of a stock line's attributes that validate_item_attributes, the adjustment
// and the relabel share. A refusal is status -1; a warning (an expired or future date)
// status 1 that the caller may let pass.
struct Verdict {
    int status = 0;
    QString message;

    void refuse(const QString& text)
    {
        if (status >= 0) {
            status = -1;
            message = text;
        }
    }
    void warn(const QString& text)
    {
        if (status == 0) {
            status = 1;
            message = text;
        }
    }
};

struct AttributeInput {
    QString client;
    QString item;
    QVariantMap values; // the columns of kAttributeColumns and kDetailColumns given
    QStringList badNumbers; // names of measures that are no number
};

// `requireTracked`: a new line must carry every attribute its item tracks (lines already
// in stock may have been received without some, and stay changeable).
void checkAttributes(Context& ctx, const AttributeInput& in, const QDate& today, bool requireTracked, Verdict* v)
{
    if (in.client.isEmpty() || ctx.scalar("SELECT 1 FROM client WHERE client = ?1", {in.client}).isNull()) {
        v->refuse(QStringLiteral("Client %1 not found.").arg(in.client));
        return;
    }
    const QVariantMap product = productOf(ctx, in.client, in.item);
    if (product.isEmpty()) {
        v->refuse(QStringLiteral("Item %1 is not a product of client %2.").arg(in.item, in.client));
        return;
    }
    if (product.value(QStringLiteral("status")).toString().compare(QLatin1String("INACTIVE"), Qt::CaseInsensitive) == 0)
        v->refuse(QStringLiteral("Item %1 is inactive.").arg(in.item));
    auto text = [&in](const char* column) { return in.values.value(QString::fromLatin1(column)).toString(); };

    struct Required { const char* flag; const char* column; const char* name; };
    static const Required required[] = {
        {"lot_flag", "lot_no", "Lot number"},         {"batch_flag", "batch_no", "Batch number"},
        {"expiry_flag", "expiry_date", "Expiry date"}, {"production_flag", "production_date", "Production date"},
        {"size_flag", "size_code", "Item size"},       {"colour_flag", "colour", "Item colour"},
        {"class_flag", "class_code", "Item class"}};
    for (const Required& r : required) {
        if (requireTracked && flagOn(product, r.flag) && !in.values.value(QString::fromLatin1(r.column)).isValid())
            v->refuse(QStringLiteral("%1 is required for item %2.").arg(QString::fromLatin1(r.name), in.item));
    }
    if (!text("grade").isEmpty() && !isParameterCode(ctx, QStringLiteral("GRADE"), text("grade")))
        v->refuse(QStringLiteral("Grade %1 is not a grade code.").arg(text("grade")));
    if (!text("supplier").isEmpty()
        && ctx.scalar("SELECT 1 FROM supplier WHERE client = ?1 AND supplier = ?2", {in.client, text("supplier")})
               .isNull())
        v->refuse(QStringLiteral("Supplier %1 is not a supplier of client %2.").arg(text("supplier"), in.client));
    if (!text("owner").isEmpty()
        && ctx.scalar("SELECT 1 FROM customer WHERE client = ?1 AND customer = ?2", {in.client, text("owner")})
               .isNull())
        v->refuse(QStringLiteral("Owner %1 is not a customer of client %2.").arg(text("owner"), in.client));
    if (!text("country").isEmpty() && !isParameterCode(ctx, QStringLiteral("COUNTRY"), text("country")))
        v->refuse(QStringLiteral("Country %1 is not a country code.").arg(text("country")));
    if (!text("ppq_packing").isEmpty() && !isParameterCode(ctx, QStringLiteral("PPQ_PACKING"), text("ppq_packing")))
        v->refuse(QStringLiteral("PPQ packing %1 is not a packing code.").arg(text("ppq_packing")));
    // A size, colour or class must be one the item lists (its own or its product group's),
    // when it lists any of that kind.
    for (const auto& [column, kind] : {std::pair{"size_code", "SIZE"}, std::pair{"colour", "COLOR"},
                                       std::pair{"class_code", "CLASS"}}) {
        const QString value = text(column);
        if (value.isEmpty())
            continue;
        const QVariantList kindBinds{in.client, in.item, QString::fromLatin1(kind)};
        const bool listed = !ctx.scalar("SELECT 1 FROM item_allowed_attribute WHERE client = ?1 AND item = ?2"
                                        " AND attribute_kind = ?3 LIMIT 1",
                                        kindBinds)
                                 .isNull();
        if (listed
            && ctx.scalar("SELECT 1 FROM item_allowed_attribute WHERE client = ?1 AND item = ?2"
                          " AND attribute_kind = ?3 AND attribute_value = ?4",
                          kindBinds + QVariantList{value})
                   .isNull())
            v->refuse(QStringLiteral("%1 is not an item %2 of %3.").arg(value, QString::fromLatin1(kind).toLower(), in.item));
    }
    for (const QString& measure : in.badNumbers)
        v->refuse(QStringLiteral("%1 must be a number.").arg(measure));
    for (const auto& [column, name] : {std::pair{"item_weight", "Item weight"}, std::pair{"item_height", "Item height"},
                                       std::pair{"item_width", "Item width"}, std::pair{"item_depth", "Item depth"},
                                       std::pair{"ppq_qty", "PPQ quantity"}}) {
        const QVariant value = in.values.value(QString::fromLatin1(column));
        if (value.isValid() && value.toDouble() < 0)
            v->refuse(QStringLiteral("%1 must not be negative.").arg(QString::fromLatin1(name)));
    }
    const QDate expiry = in.values.value(QStringLiteral("expiry_date")).toDate();
    const QDate production = in.values.value(QStringLiteral("production_date")).toDate();
    if (expiry.isValid() && production.isValid() && expiry < production)
        v->refuse(QStringLiteral("The expiry date lies before the production date."));
    if (expiry.isValid() && expiry < today)
        v->warn(QStringLiteral("The expiry date %1 has passed.").arg(expiry.toString(QStringLiteral("dd MMM yyyy"))));
    if (production.isValid() && production > today)
        v->warn(QStringLiteral("The production date %1 lies in the future.")
                    .arg(production.toString(QStringLiteral("dd MMM yyyy"))));
}

// validate_item_attributes (NULL, client, item, grade, lot, batch, expiry DATE, production
// DATE, supplier, owner, size, colour, class, country, packing, packing quantity, customs
// lot, user-defined, height, width, depth, weight, catch weight, "Y"): status 0, -1 with
// the first fault, or 1 with a warning.
void validate_item_attributes(Context& ctx, const Args& args)
{
    AttributeInput in;
    in.client = key(args, 1);
    in.item = key(args, 2);
    const std::pair<int, const char*> texts[] = {{3, "grade"},   {4, "lot_no"},      {5, "batch_no"},
                                                 {8, "supplier"}, {9, "owner"},       {10, "size_code"},
                                                 {11, "colour"},  {12, "class_code"}, {13, "country"},
                                                 {14, "ppq_packing"}, {16, "custom_lot"}};
    for (const auto& [i, column] : texts)
        if (const QVariant v = keyOrNull(args, i); v.isValid())
            in.values.insert(QString::fromLatin1(column), v);
    for (const auto& [i, column] : {std::pair{6, "expiry_date"}, std::pair{7, "production_date"}})
        if (const QVariant v = dateOrNull(args, i); v.isValid())
            in.values.insert(QString::fromLatin1(column), v);
    const std::tuple<int, const char*, const char*> numbers[] = {
        {15, "ppq_qty", "PPQ quantity"}, {18, "item_height", "Item height"}, {19, "item_width", "Item width"},
        {20, "item_depth", "Item depth"}, {21, "item_weight", "Item weight"}, {22, "catch_weight", "Catch weight"}};
    for (const auto& [i, column, name] : numbers) {
        bool ok = true;
        const QVariant v = numberOrNull(args, i, &ok);
        if (!ok)
            in.badNumbers << QString::fromLatin1(name);
        else if (v.isValid())
            in.values.insert(QString::fromLatin1(column), v);
    }
    Verdict verdict;
    checkAttributes(ctx, in, ctx.now().date(), false, &verdict);
    ctx.answerStatus(verdict.status, verdict.status == 0 ? QStringLiteral("Attributes valid.") : verdict.message,
                     verdict.status == 0 ? QString() : QStringLiteral("Item %1").arg(in.item));
}

// ---- the stock lines of a pallet or a location ---------------------------------------------

// location_pallet_items (warehouse, location, stored pallet, client): the pallet's stock
// lines, the line key first and the item second (layout STOCKMNT).
// location_pallet_items (warehouse, location, stored pallet, client, item, line key): the
// attributes of one line; without a key the item's first line on the pallet.
// location_pallet_items (warehouse, location, NULL, client, NULL, NULL, "LOC2LOC"): the
// stock lines of a location, the key first and the available quantity fifth (LOC2LOC).
void location_pallet_items(Context& ctx, const Args& args)
{
    const QVariant warehouse = keyOrNull(args, 0);
    const QVariant location = keyOrNull(args, 1);
    const QVariant pallet = keyOrNull(args, 2);
    const QVariant client = keyOrNull(args, 3);
    if (isWord(args, 6, "LOC2LOC")) {
        ResultTable rows = ctx.query(
            "SELECT CAST(s.stock_id AS TEXT) AS stock_line, s.client AS Client, s.item AS item_no, s.pallet AS Pallet,"
            " s.qty - s.qty_reserved AS qty_avail, s.uom AS UOM, s.grade AS Grade, s.lot_no AS Lot_No,"
            " s.expiry_date, p.description AS Description"
            " FROM stock s LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
            " WHERE s.warehouse = ?1 AND s.location = ?2 AND (?3 IS NULL OR s.client = ?3)"
            " ORDER BY s.pallet, s.item, s.stock_id",
            {warehouse, location, client});
        for (QVariantList& row : rows.rows)
            row[3] = shownPallet(row.value(3).toString());
        ctx.answer(rows);
        return;
    }
    if (!args.isMissing(4) || !args.isMissing(5)) {
        const QVariant line = keyOrNull(args, 5);
        bool numeric = false;
        const qint64 lineId = line.toString().toLongLong(&numeric);
        ctx.answerQuery(
            "SELECT stock_id AS Rec_Num, qty - qty_reserved AS qty_avail, qty AS qty_on_hand, uom AS UOM,"
            " lot_no AS Lot_No, batch_no AS Batch_No, custom_lot, expiry_date, production_date AS Prod_Date,"
            " received_at AS receipt_date, size_code AS Item_Size, colour AS Item_Color, class_code AS Item_Class,"
            " item_weight AS Item_Weight, item_height, item_width, item_depth, grade AS Grade,"
            " supplier AS Supplier, owner AS Owner, ppq_packing AS PPQ_Packing, ppq_qty,"
            " remark AS stk_udf1, country AS Country, custom_type, custom_permit"
            " FROM stock WHERE (?1 IS NULL OR warehouse = ?1) AND (?2 IS NULL OR location = ?2)"
            " AND pallet = ?3 AND (?4 IS NULL OR client = ?4) AND item = ?5 AND (?6 IS NULL OR stock_id = ?6)"
            " ORDER BY stock_id LIMIT 1",
            {warehouse, location, pallet, client, key(args, 4),
        line.isValid() ? QVariant(numeric ? lineId : -1) : QVariant()});
        return;
    }
    ctx.answerQuery(
        "SELECT CAST(s.stock_id AS TEXT) AS stock_line, s.item AS item_no, p.description AS Description,"
        " s.grade AS Grade, s.lot_no AS Lot_No, s.batch_no AS Batch_No, s.expiry_date, s.qty AS qty_on_hand,"
        " s.qty - s.qty_reserved AS qty_avail, s.uom AS UOM, s.stock_status AS Status"
        " FROM stock s LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
        " WHERE (?1 IS NULL OR s.warehouse = ?1) AND (?2 IS NULL OR s.location = ?2) AND s.pallet = ?3"
        " AND (?4 IS NULL OR s.client = ?4)"
        " ORDER BY s.item, s.stock_id",
        {warehouse, location, pallet, client});
}

// pallet_location_get (warehouse, pallet as shown): the locations the pallet stands at,
// `Location` and `Warehouse`; in the warehouse given, else wherever it is.
// pallet_location_get (warehouse, NULL, "PALLET_QUERY", aisle): the warehouse's pallets
// (of the aisle when given) with their location, clients, lines and quantity.
void pallet_location_get(Context& ctx, const Args& args)
{
    const QVariant warehouse = keyOrNull(args, 0);
    if (isWord(args, 2, "PALLET_QUERY")) {
        ResultTable rows = ctx.query(
            "SELECT s.pallet AS Pallet, s.location AS Location, l.zone AS Zone, l.aisle AS Aisle,"
            " min(s.client) AS Client, count(*) AS lines, sum(s.qty) AS qty_on_hand"
            " FROM stock s LEFT JOIN location l ON l.warehouse = s.warehouse AND l.location = s.location"
            " WHERE s.warehouse = ?1 AND s.pallet IS NOT NULL AND (?2 IS NULL OR l.aisle = ?2)"
            " GROUP BY s.pallet, s.location, l.zone, l.aisle ORDER BY s.location, s.pallet",
            // "All", the pallet query's last aisle, lists every aisle.
            {warehouse, isWord(args, 3, "All") ? QVariant() : keyOrNull(args, 3)});
        for (QVariantList& row : rows.rows)
            row[0] = shownPallet(row.value(0).toString());
        ctx.answer(rows);
        return;
    }
    const QString pallet = storedPallet(key(args, 1));
    static const QByteArray sql =
        "SELECT DISTINCT location AS Location, warehouse AS Warehouse FROM stock"
        " WHERE (?1 IS NULL OR warehouse = ?1) AND pallet = ?2 AND location IS NOT NULL"
        " ORDER BY warehouse, location";
    ResultTable rows = ctx.query(sql, {warehouse, pallet});
    if (rows.rows.isEmpty() && warehouse.isValid())
        rows = ctx.query(sql, {QVariant(), pallet});
    ctx.answer(rows);
}

// ---- pallet relocation ------------------------------------------------------------------------

// pallet_relocation (warehouse, location, stored pallet, to warehouse, to location,
// reference, maker, confirmation): the whole pallet moves. With "N" a full destination
// or a move to another warehouse is asked first (status 1); "Y" is the user's yes.
void pallet_relocation(Context& ctx, const Args& args)
{
    const QString warehouse = key(args, 0);
    const QString location = key(args, 1);
    const QString pallet = key(args, 2);
    const QString toWarehouse = key(args, 3).isEmpty() ? warehouse : key(args, 3);
    const QString toLocation = key(args, 4);
    const Movement m{QStringLiteral("RELOCATION"), QStringLiteral("T"), key(args, 5), key(args, 6), {}, {}};
    const bool confirmed = args.flag(7);
    const QString shown = shownPallet(pallet);

    const QList<StockLine> lines = palletLines(ctx, warehouse, location, pallet);
    if (pallet.isEmpty() || lines.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Pallet %1 not found in warehouse %2.").arg(shown, warehouse),
                         location.isEmpty() ? QString() : QStringLiteral("Location %1").arg(location));
        return;
    }
    if (toLocation.isEmpty() || !warehouseExists(ctx, toWarehouse)
        || !locationAvailable(ctx, toWarehouse, toLocation)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid destination location."),
                         QStringLiteral("Location %1 is not available in warehouse %2.").arg(toLocation, toWarehouse));
        return;
    }
    const QString from = lines.first().location;
    if (toWarehouse.compare(warehouse, Qt::CaseInsensitive) == 0 && toLocation.compare(from, Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Pallet %1 is already at location %2.").arg(shown, from));
        return;
    }
    for (const StockLine& line : lines) {
        if (line.reserved > 0) {
            ctx.answerStatus(-1, QStringLiteral("Pallet %1 holds stock reserved for orders.").arg(shown),
                             QStringLiteral("Item %1: %2 reserved.").arg(line.item, numberText(line.reserved)));
            return;
        }
    }
    if (!palletLocations(ctx, toWarehouse, pallet).isEmpty()
        && toWarehouse.compare(warehouse, Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("Pallet %1 already stands in warehouse %2.").arg(shown, toWarehouse));
        return;
    }
    if (!confirmed) {
        const auto [held, capacity] = locationFill(ctx, toWarehouse, toLocation);
        if (capacity > 0 && held >= capacity) {
            ctx.answerStatus(1, QStringLiteral("Location %1 already holds %2 pallet(s) of %3. Relocate pallet %4 there?")
                                    .arg(toLocation)
                                    .arg(held)
                                    .arg(capacity)
                                    .arg(shown));
            return;
        }
        if (toWarehouse.compare(warehouse, Qt::CaseInsensitive) != 0) {
            ctx.answerStatus(1, QStringLiteral("Relocate pallet %1 from warehouse %2 to warehouse %3?")
                                    .arg(shown, warehouse, toWarehouse));
            return;
        }
    }
    int seq = 0;
    for (const StockLine& line : lines) {
        StockLine to = line;
        to.warehouse = toWarehouse;
        to.location = toLocation;
        moveStock(ctx, m, ++seq, line, to, line.qty);
    }
    ctx.answerStatus(0, QStringLiteral("Pallet %1 relocated to %2 %3.").arg(shown, toWarehouse, toLocation),
                     m.reference.isEmpty() ? QString() : QStringLiteral("Reference %1").arg(m.reference));
}

// ---- item transfer ------------------------------------------------------------------------------

// A movement refused: status -1 with its message, and no stock line.
void refuseLine(Context& ctx, const QString& message, const QString& detail = QString())
{
    ctx.answerStatus(-1, message, detail, {{QStringLiteral("Rec_Num"), QVariant()}});
}

// item_relocation_update (maker, check flag, line, stored pallet, warehouse, stored
// destination pallet, destination warehouse, destination location, client, item, lot,
// batch, receipt, production, expiry, size, colour, class, grade, supplier, owner, weight,
// height, width, depth, mode, quantity, reference, reason, customs lot, remark): moves a
// quantity of one line onto another pallet, as it stands (the line's own attributes
// travel; the ones sent are what the screen showed). With the check flag "Y" a pallet
// holding other stock, or a full location for a new pallet, is asked first (status 1);
// the confirmed resend comes with "N". Answers `Rec_Num`, the destination line.
void item_relocation_update(Context& ctx, const Args& args)
{
    const Columns noLine{{QStringLiteral("Rec_Num"), QVariant()}};
    auto refuse = [&ctx](const QString& message, const QString& detail = QString()) {
        refuseLine(ctx, message, detail);
    };
    const Movement m{QStringLiteral("TRANSFER"), key(args, 25).isEmpty() ? QStringLiteral("U") : key(args, 25),
                     key(args, 27), key(args, 0), key(args, 28), key(args, 30)};
    const bool check = args.flag(1, true);
    const std::optional<StockLine> source = readLine(ctx, args.integer(2, 0));
    const QString client = key(args, 8);
    const QString item = key(args, 9);
    if (!source || source->client.compare(client, Qt::CaseInsensitive) != 0
        || source->item.compare(item, Qt::CaseInsensitive) != 0) {
        refuse(QStringLiteral("Stock line not found."), QStringLiteral("Item %1 of client %2").arg(item, client));
        return;
    }
    if (source->pallet.compare(key(args, 3), Qt::CaseInsensitive) != 0
        || source->warehouse.compare(key(args, 4), Qt::CaseInsensitive) != 0) {
        refuse(QStringLiteral("The stock line is no longer on pallet %1.").arg(shownPallet(key(args, 3))),
               QStringLiteral("Please get the pallet again."));
        return;
    }
    if (source->grade() == u"QA") {
        refuse(QStringLiteral("Item Transfer of QA Grade Stock not permited"));
        return;
    }
    bool numberOk = true;
    const double qty = numberOrNull(args, 26, &numberOk).toDouble();
    if (!numberOk || qty <= 0) {
        refuse(QStringLiteral("The quantity to transfer must be more than 0."));
        return;
    }
    if (exceedsLimit(qty, source->available())) {
        refuse(QStringLiteral("Transfer Qty greater than Qty Available!"),
               QStringLiteral("Available: %1 %2").arg(numberText(source->available()), source->uom()));
        return;
    }
    const QString toPallet = key(args, 5);
    const QString toWarehouse = key(args, 6).isEmpty() ? source->warehouse : key(args, 6);
    if (toPallet.isEmpty()) {
        refuse(QStringLiteral("Please specify the destination pallet."));
        return;
    }
    if (!warehouseExists(ctx, toWarehouse)) {
        refuse(QStringLiteral("Warehouse %1 not found.").arg(toWarehouse));
        return;
    }
    if (toPallet.compare(source->pallet, Qt::CaseInsensitive) == 0
        && toWarehouse.compare(source->warehouse, Qt::CaseInsensitive) == 0) {
        refuse(QStringLiteral("Error! Transfer within the same pallet not allowed."));
        return;
    }
    QString refusal;
    const QString toLocation = destinationLocation(ctx, toWarehouse, toPallet, key(args, 7), &refusal);
    if (toLocation.isEmpty()) {
        refuse(refusal);
        return;
    }
    if (check) {
        const bool other = !ctx.scalar("SELECT 1 FROM stock WHERE warehouse = ?1 AND pallet = ?2"
                                       " AND (client <> ?3 OR item <> ?4) LIMIT 1",
                                       {toWarehouse, toPallet, client, item})
                                .isNull();
        if (other) {
            ctx.answerStatus(1, QStringLiteral("Pallet %1 already holds other stock. Transfer onto it?")
                                    .arg(shownPallet(toPallet)),
                             QString(), noLine);
            return;
        }
        if (palletLocations(ctx, toWarehouse, toPallet).isEmpty()) {
            const auto [held, capacity] = locationFill(ctx, toWarehouse, toLocation);
            if (capacity > 0 && held >= capacity) {
                ctx.answerStatus(1, QStringLiteral("Location %1 already holds %2 pallet(s) of %3. Transfer there?")
                                        .arg(toLocation)
                                        .arg(held)
                                        .arg(capacity),
                                 QString(), noLine);
                return;
            }
        }
    }

    // The moved part takes its share of the line's weight; the rest stays behind.
    StockLine moved = *source;
    const QVariant weight = source->values.value(QStringLiteral("item_weight"));
    if (weight.isValid() && source->qty > 0) {
        const double each = weight.toDouble() / source->qty;
        moved.values.insert(QStringLiteral("item_weight"), each * qty);
    }
    moved.warehouse = toWarehouse;
    moved.location = toLocation;
    moved.pallet = toPallet;
    StockLine rest = *source;
    if (weight.isValid() && source->qty > 0)
        rest.values.insert(QStringLiteral("item_weight"), weight.toDouble() / source->qty * (source->qty - qty));
    moved.id = moveStock(ctx, m, 1, rest, moved, qty);
    ctx.answerStatus(0,
                     QStringLiteral("%1 %2 of %3 transferred to pallet %4.")
                         .arg(numberText(qty), source->uom(), item, shownPallet(toPallet)),
                     m.reference.isEmpty() ? QString() : QStringLiteral("Reference %1").arg(m.reference),
                     {{QStringLiteral("Rec_Num"), moved.id}});
}

// ---- adjustment and relabel ---------------------------------------------------------------------

// The 36 arguments the adjustment and the relabel share: the line, its place, its
// attributes, unit, quantity, reference, reason, remark and maker, customs papers and
// packing.
struct LineChange {
    QVariant recNum;
    QString pallet;   // stored
    QString warehouse;
    QString location;
    QString client;
    QString item;
    QVariantMap values;
    QVariant qty;
    QString reference;
    QString reason;
    QString remark;
    QString maker;
    QStringList badNumbers;
    bool qtyIsNumber = true;
};

LineChange readLineChange(const Args& args)
{
    LineChange c;
    c.recNum = args.isNull(0) ? QVariant() : QVariant(args.integer(0));
    c.pallet = key(args, 1);
    c.warehouse = key(args, 2);
    c.location = key(args, 3);
    c.client = key(args, 4);
    c.item = key(args, 5);
    const std::pair<int, const char*> texts[] = {
        {6, "lot_no"},  {7, "batch_no"}, {11, "size_code"}, {12, "colour"},     {13, "class_code"},
        {14, "grade"},  {15, "supplier"}, {16, "country"},  {17, "owner"},      {24, "uom"},
        {30, "custom_lot"}, {31, "custom_type"}, {32, "custom_permit"}, {34, "ppq_packing"}};
    for (const auto& [i, column] : texts)
        c.values.insert(QString::fromLatin1(column), keyOrNull(args, i));
    c.values.insert(QStringLiteral("production_date"), dateOrNull(args, 9));
    c.values.insert(QStringLiteral("expiry_date"), dateOrNull(args, 10));
    const QDate receipt = args.date(8);
    c.values.insert(QStringLiteral("received_at"), receipt.isValid() ? QVariant(QDateTime(receipt, QTime(0, 0))) : QVariant());
    const std::tuple<int, const char*, const char*> numbers[] = {
        {18, "item_weight", "Item weight"}, {19, "item_height", "Item height"}, {20, "item_width", "Item width"},
        {21, "item_depth", "Item depth"}, {35, "ppq_qty", "PPQ quantity"}};
    for (const auto& [i, column, name] : numbers) {
        bool ok = true;
        c.values.insert(QString::fromLatin1(column), numberOrNull(args, i, &ok));
        if (!ok)
            c.badNumbers << QString::fromLatin1(name);
    }
    c.qty = numberOrNull(args, 25, &c.qtyIsNumber);
    c.reference = key(args, 26);
    c.reason = key(args, 27);
    c.remark = args.text(28).trimmed();
    c.maker = key(args, 29);
    c.values.insert(QStringLiteral("remark"), c.remark.isEmpty() ? QVariant() : QVariant(c.remark));
    return c;
}

// The checks both share; false with the refusal in `verdict`.
bool checkLineChange(Context& ctx, const LineChange& c, Verdict* verdict)
{
    if (c.reason.isEmpty() || !isParameterCode(ctx, QStringLiteral("REASONCODE"), c.reason)) {
        verdict->refuse(QStringLiteral("Error! Please specify valid reason code."));
        return false;
    }
    AttributeInput in{c.client, c.item, c.values, c.badNumbers};
    checkAttributes(ctx, in, ctx.now().date(), !c.recNum.isValid(), verdict);
    if (verdict->status < 0)
        return false;
    if (!c.qtyIsNumber || !c.qty.isValid()) {
        verdict->refuse(QStringLiteral("Please specify the quantity."));
        return false;
    }
    if (c.values.value(QStringLiteral("uom")).toString().isEmpty()
        || unitFactor(ctx, c.client, c.item, c.values.value(QStringLiteral("uom")).toString()) <= 0) {
        verdict->refuse(QStringLiteral("UOM %1 is not a unit of item %2.")
                            .arg(c.values.value(QStringLiteral("uom")).toString(), c.item));
        return false;
    }
    return true;
}

// The 36 arguments and the checks the adjustment and the relabel share; false after the
// refusal has been answered.
bool acceptLineChange(Context& ctx, const Args& args, LineChange* c)
{
    *c = readLineChange(args);
    Verdict verdict;
    if (checkLineChange(ctx, *c, &verdict))
        return true;
    refuseLine(ctx, verdict.message);
    return false;
}

// The line as the change wants it: the sent attributes over the line's own; a blank
// receipt date keeps the line's.
StockLine changedLine(const StockLine& line, const LineChange& c)
{
    StockLine changed = line;
    for (const QString& column : kAttributeColumns + kDetailColumns) {
        if (!c.values.contains(column))
            continue;
        if (column == u"received_at" && !c.values.value(column).isValid())
            continue;
        changed.values.insert(column, c.values.value(column));
    }
    return changed;
}

// stock_adjustment_update (line, stored pallet, warehouse, location, client, item, lot,
// batch, receipt, production, expiry, size, colour, class, grade, supplier, country, owner,
// weight, height, width, depth, NULL, NULL, unit, quantity, reference, reason, remark,
// maker, customs lot, customs type, permit, "Y", packing, packing quantity, line key): the
// line takes the quantity (in its own unit; another unit of the item is converted) and
// the attributes sent; without a line, a new line on the pallet. Answers `Rec_Num`.
// With `checkOnly` ("stock_adjustment_check") a change that passed every check answers
// status 0 instead of being made.
void stockAdjustment(Context& ctx, const Args& args, bool checkOnly)
{
    LineChange c;
    if (!acceptLineChange(ctx, args, &c))
        return;
    const Movement m{QStringLiteral("ADJUSTMENT"), QStringLiteral("A"), c.reference, c.maker, c.reason, c.remark};
    const double qty = c.qty.toDouble();
    if (qty < 0) {
        refuseLine(ctx, QStringLiteral("The quantity must not be negative."));
        return;
    }
    const QString uom = c.values.value(QStringLiteral("uom")).toString();

    if (c.recNum.isValid()) {
        const std::optional<StockLine> line = readLine(ctx, c.recNum.toLongLong());
        const QString lineKey = key(args, 36);
        if (!line || line->client.compare(c.client, Qt::CaseInsensitive) != 0
            || line->item.compare(c.item, Qt::CaseInsensitive) != 0
            || (!lineKey.isEmpty() && lineKey != QString::number(line->id))) {
            refuseLine(ctx, QStringLiteral("Stock line not found: please get the pallet again."));
            return;
        }
        if (line->pallet.compare(c.pallet, Qt::CaseInsensitive) != 0) {
            refuseLine(ctx, QStringLiteral("The stock line is not on pallet %1.").arg(shownPallet(c.pallet)));
            return;
        }
        if (line->grade() == u"QA") {
            refuseLine(ctx, QStringLiteral("Adjustment of QA Grade Stock not allowed."));
            return;
        }
        // The quantity in the line's own unit.
        double newQty = qty;
        const QString lineUom = line->uom().isEmpty() ? uom : line->uom();
        if (uom.compare(lineUom, Qt::CaseInsensitive) != 0) {
            const double from = unitFactor(ctx, c.client, c.item, uom);
            const double to = unitFactor(ctx, c.client, c.item, lineUom);
            newQty = to > 0 ? qty * from / to : qty;
        }
        if (compareRounded(newQty, line->reserved) < 0) {
            refuseLine(ctx, QStringLiteral("%1 %2 of the line are reserved for orders.")
                               .arg(numberText(line->reserved), lineUom));
            return;
        }
        LineChange kept = c;
        kept.values.insert(QStringLiteral("uom"), lineUom);
        StockLine changed = changedLine(*line, kept);
        const QString changes = describeChanges(*line, changed);
        if (changes.isEmpty() && newQty == line->qty) {
            ctx.answerStatus(1, QStringLiteral("Nothing to adjust: the line already holds what was sent."), QString(),
                             {{QStringLiteral("Rec_Num"), line->id}});
            return;
        }
        if (checkOnly)
            return ctx.answerStatus(0, QStringLiteral("The adjustment may be processed."), QString(),
                                    {{QStringLiteral("Rec_Num"), line->id}});
        adjustStock(ctx, m, 1, *line, changed, newQty, changes);
        ctx.answerStatus(0,
                         QStringLiteral("Stock of %1 on pallet %2 adjusted to %3 %4.")
                             .arg(c.item, shownPallet(line->pallet), numberText(newQty), lineUom),
                         c.reference.isEmpty() ? QString() : QStringLiteral("Reference %1").arg(c.reference),
                         {{QStringLiteral("Rec_Num"), line->id}});
        return;
    }

    // A new line on the pallet.
    if (c.pallet.isEmpty()) {
        refuseLine(ctx, QStringLiteral("Error! Invalid Pallet ID"));
        return;
    }
    if (qty <= 0) {
        refuseLine(ctx, QStringLiteral("The quantity of a new stock line must be more than 0."));
        return;
    }
    if (c.warehouse.isEmpty() || !warehouseExists(ctx, c.warehouse)) {
        refuseLine(ctx, QStringLiteral("Warehouse %1 not found.").arg(c.warehouse));
        return;
    }
    QString refusal;
    const QString location = destinationLocation(ctx, c.warehouse, c.pallet, c.location, &refusal);
    if (location.isEmpty()) {
        refuseLine(ctx, refusal);
        return;
    }
    if (checkOnly)
        return ctx.answerStatus(0, QStringLiteral("The adjustment may be processed."), QString(),
                                {{QStringLiteral("Rec_Num"), QVariant()}});
    StockLine line;
    line.client = ctx.scalar("SELECT client FROM client WHERE client = ?1", {c.client}).toString();
    line.item = ctx.scalar("SELECT item FROM product WHERE client = ?1 AND item = ?2", {c.client, c.item}).toString();
    line.warehouse = c.warehouse;
    line.location = location;
    line.pallet = c.pallet;
    line = changedLine(line, c);
    if (!line.values.value(QStringLiteral("received_at")).isValid())
        line.values.insert(QStringLiteral("received_at"), ctx.now());
    line.id = stockIn(ctx, m, 1, line, qty, QStringLiteral("New stock line"));
    ctx.answerStatus(0,
                     QStringLiteral("%1 %2 of %3 added to pallet %4.")
                         .arg(numberText(qty), uom, c.item, shownPallet(c.pallet)),
                     c.reference.isEmpty() ? QString() : QStringLiteral("Reference %1").arg(c.reference),
                     {{QStringLiteral("Rec_Num"), line.id}});
}

void stock_adjustment_update(Context& ctx, const Args& args)
{
    stockAdjustment(ctx, args, false);
}

// stock_adjustment_check (the adjustment's arguments): the adjustment's checks alone,
// nothing written; status 0 when it would be made, else its refusal or its status 1.
void stock_adjustment_check(Context& ctx, const Args& args)
{
    stockAdjustment(ctx, args, true);
}

// item_relabel_update (the adjustment's first 36 arguments, the present pallet as shown):
// the line, or the quantity sent of it, takes the attributes sent and goes to the pallet,
// warehouse and location sent; a line alike there takes it in. Grade QA is neither given
// nor taken away unless the client's ALLOW_QA_RELABEL is "Y". Answers `Rec_Num`.
void item_relabel_update(Context& ctx, const Args& args)
{
    LineChange c;
    if (!acceptLineChange(ctx, args, &c))
        return;
    const Movement m{QStringLiteral("RELABEL"), QStringLiteral("L"), c.reference, c.maker, c.reason, c.remark};
    const std::optional<StockLine> line = c.recNum.isValid() ? readLine(ctx, c.recNum.toLongLong()) : std::nullopt;
    const QString present = storedPallet(key(args, 36));
    if (!line || line->client.compare(c.client, Qt::CaseInsensitive) != 0
        || line->item.compare(c.item, Qt::CaseInsensitive) != 0) {
        refuseLine(ctx, QStringLiteral("Stock line not found: please get the pallet again."));
        return;
    }
    if (line->pallet.compare(present, Qt::CaseInsensitive) != 0) {
        refuseLine(ctx, QStringLiteral("The stock line is not on pallet %1.").arg(key(args, 36)));
        return;
    }
    const bool qaAllowed = clientParameterOn(ctx, c.client, QStringLiteral("ALLOW_QA_RELABEL"));
    if (!qaAllowed && c.values.value(QStringLiteral("grade")).toString() == u"QA") {
        refuseLine(ctx, QStringLiteral("Change to QA grade not allowed."));
        return;
    }
    if (!qaAllowed && line->grade() == u"QA") {
        refuseLine(ctx, QStringLiteral("Change of QA grade not allowed."));
        return;
    }
    if (c.values.value(QStringLiteral("uom")).toString().compare(line->uom(), Qt::CaseInsensitive) != 0
        && !line->uom().isEmpty()) {
        refuseLine(ctx, QStringLiteral("A relabel keeps the unit of the line (%1).").arg(line->uom()));
        return;
    }
    const double qty = c.qty.toDouble();
    if (qty <= 0 || exceedsLimit(qty, line->available())) {
        refuseLine(ctx, QStringLiteral("The quantity to relabel must be more than 0 and at most %1.")
                           .arg(numberText(line->available())));
        return;
    }
    if (c.pallet.isEmpty()) {
        refuseLine(ctx, QStringLiteral("Error! Invalid Pallet ID"));
        return;
    }
    const QString warehouse = c.warehouse.isEmpty() ? line->warehouse : c.warehouse;
    if (!warehouseExists(ctx, warehouse)) {
        refuseLine(ctx, QStringLiteral("Warehouse %1 not found.").arg(warehouse));
        return;
    }
    QString location = line->location;
    const bool samePallet = c.pallet.compare(line->pallet, Qt::CaseInsensitive) == 0
                         && warehouse.compare(line->warehouse, Qt::CaseInsensitive) == 0;
    if (!samePallet) {
        QString refusal;
        location = destinationLocation(ctx, warehouse, c.pallet, c.location, &refusal);
        if (location.isEmpty()) {
            refuseLine(ctx, refusal);
            return;
        }
    }
    StockLine relabelled = changedLine(*line, c);
    relabelled.warehouse = warehouse;
    relabelled.location = location;
    relabelled.pallet = samePallet ? line->pallet : c.pallet;
    const QString changes = describeChanges(*line, relabelled);
    if (changes.isEmpty()) {
        ctx.answerStatus(1, QStringLiteral("Nothing to relabel: the new label is the present one."), QString(),
                         {{QStringLiteral("Rec_Num"), line->id}});
        return;
    }
    // The whole line becomes the new label (or joins a line alike); a part splits off.
    const qint64 result = moveStock(ctx, m, 1, *line, relabelled, qty, changes);
    ctx.answerStatus(0, QStringLiteral("%1 %2 of %3 relabelled.").arg(numberText(qty), line->uom(), c.item),
                     c.reference.isEmpty() ? changes : QStringLiteral("Reference %1: %2").arg(c.reference, changes),
                     {{QStringLiteral("Rec_Num"), result}});
}

// ---- location-to-location move --------------------------------------------------------------


// stock_relocation_update (maker, reference, line N, to warehouse, to location, quantity
// N): the quantity of the line (all of it, or a part, which splits the line) moves to the
// location. A line that is the whole of its pallet there takes its pallet along; a part,
// or a line sharing its pallet, goes onto the location's own pallet, where a line alike
// takes it in. One `stock_movement` row under the reference (mode "T").
void stock_relocation_update(Context& ctx, const Args& args)
{
    const Movement m{QStringLiteral("RELOCATION"), QStringLiteral("T"), key(args, 1), key(args, 0), {}, {}};
    const QString toWarehouse = key(args, 3);
    const QString toLocation = key(args, 4);
    if (m.reference.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Error! Invalid Document Reference!"),
                         QStringLiteral("A move needs a reference number."));
        return;
    }
    bool numeric = false;
    const qint64 lineId = args.text(2).trimmed().toLongLong(&numeric);
    const std::optional<StockLine> source = numeric ? readLine(ctx, lineId) : std::nullopt;
    if (!source) {
        ctx.answerStatus(-1, QStringLiteral("Stock line not found."), QStringLiteral("Please list the location again."));
        return;
    }
    if (toLocation.isEmpty() || toWarehouse.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the TO location."));
        return;
    }
    if (toWarehouse.compare(source->warehouse, Qt::CaseInsensitive) == 0
        && toLocation.compare(source->location, Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Relocation cannot be to same location."));
        return;
    }
    if (!warehouseExists(ctx, toWarehouse) || !locationAvailable(ctx, toWarehouse, toLocation)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid destination location."),
                         QStringLiteral("Location %1 is not available in warehouse %2.").arg(toLocation, toWarehouse));
        return;
    }
    bool numberOk = true;
    const double qty = numberOrNull(args, 5, &numberOk).toDouble();
    if (!numberOk || qty <= 0) {
        ctx.answerStatus(-1, QStringLiteral("The quantity to move must be more than 0."));
        return;
    }
    if (exceedsLimit(qty, source->available())) {
        ctx.answerStatus(-1, QStringLiteral("Move Qty greater than Qty Available!"),
                         QStringLiteral("Available: %1 %2").arg(numberText(source->available()), source->uom()));
        return;
    }
    const bool whole = qty >= source->qty
        && ctx.scalar("SELECT 1 FROM stock WHERE warehouse = ?1 AND pallet = ?2 AND stock_id <> ?3 LIMIT 1",
                      {source->warehouse, source->pallet, source->id})
               .isNull()
        && (source->pallet.isEmpty()
            || ctx.scalar("SELECT 1 FROM stock WHERE warehouse = ?1 AND pallet = ?2 LIMIT 1",
                          {toWarehouse, source->pallet})
                   .isNull()
            || toWarehouse.compare(source->warehouse, Qt::CaseInsensitive) == 0);
    StockLine moved = *source;
    moved.warehouse = toWarehouse;
    moved.location = toLocation;
    StockLine rest = *source;
    if (!whole) {
        moved.pallet = locationPallet(toWarehouse, toLocation);
        if (moved.pallet.isEmpty()) {
            ctx.answerStatus(-1, QStringLiteral("Location %1 cannot hold a location pallet.").arg(toLocation),
                             QStringLiteral("Move the whole pallet instead."));
            return;
        }
        const QVariant weight = source->values.value(QStringLiteral("item_weight"));
        if (weight.isValid() && source->qty > 0) {
            moved.values.insert(QStringLiteral("item_weight"), weight.toDouble() / source->qty * qty);
            rest.values.insert(QStringLiteral("item_weight"), weight.toDouble() / source->qty * (source->qty - qty));
        }
    }
    moveStock(ctx, m, 1, rest, moved, qty);
    ctx.answerStatus(0,
                     QStringLiteral("%1 %2 of %3 moved to %4 %5.")
                         .arg(numberText(qty), source->uom(), source->item, toWarehouse, toLocation),
                     QStringLiteral("Reference %1").arg(m.reference));
}

// ---- serial numbers ---------------------------------------------------------------------------

// item_serial_pallet_get (client, item, line, pallet as shown): the serial numbers on the
// stock line, and those recorded on its pallet without a line; not those delivered.
void item_serial_pallet_get(Context& ctx, const Args& args)
{
    bool numeric = false;
    const qint64 line = key(args, 2).toLongLong(&numeric);
    ctx.answerQuery(
        "SELECT serial_no AS Serial_No FROM product_serial"
        " WHERE client = ?1 AND item_no = ?2 AND delivery_order IS NULL"
        " AND ((?3 IS NOT NULL AND stock_id = ?3) OR (stock_id IS NULL AND pallet = ?4))"
        " ORDER BY serial_no",
        {key(args, 0), key(args, 1), numeric ? QVariant(line) : QVariant(), storedPallet(key(args, 3))});
}

// The stock line a serial write names, checked against the client's item and the pallet;
// empty with `refusal` set otherwise.
std::optional<StockLine> serialLine(Context& ctx, const QString& client, const QString& item, const Args& args,
                                    int lineArg, const QString& palletShown, QString* refusal)
{
    const std::optional<StockLine> line = readLine(ctx, args.integer(lineArg, 0));
    if (!line || line->client.compare(client, Qt::CaseInsensitive) != 0
        || line->item.compare(item, Qt::CaseInsensitive) != 0) {
        *refusal = QStringLiteral("Stock line of item %1 not found.").arg(item);
        return std::nullopt;
    }
    if (line->pallet.compare(storedPallet(palletShown), Qt::CaseInsensitive) != 0) {
        *refusal = QStringLiteral("The stock line is not on pallet %1.").arg(palletShown);
        return std::nullopt;
    }
    return line;
}

// The serial's row: its stock line and whether it has been delivered; nothing when the
// serial is not recorded.
std::optional<std::pair<QVariant, bool>> serialRow(Context& ctx, const QString& client, const QString& item,
                                                   const QString& serial)
{
    const ResultTable rows = ctx.query("SELECT stock_id, delivery_order FROM product_serial"
                                       " WHERE client = ?1 AND item_no = ?2 AND serial_no = ?3"
                                           + ctx.forUpdate(),
                                       {client, item, serial});
    if (rows.rows.isEmpty())
        return std::nullopt;
    return std::pair{rows.rows.first().value(0), !rows.rows.first().value(1).isNull()};
}

void placeSerial(Context& ctx, const QString& serial, const StockLine& line, const QString& maker)
{
    ctx.upsert(QStringLiteral("product_serial"), {"client", "item_no", "serial_no"},
               {{"client", line.client}, {"item_no", line.item}, {"serial_no", serial}, {"pallet", line.pallet},
                {"stock_id", line.id}, {"maker", maker}, {"last_update", ctx.now()}});
}

// item_serial_pallet_update (client, serial, item, pallet as shown, line, mode, reference,
// user): the serial now stands on that line. In the relabel (L) a serial not recorded yet
// is recorded; a transfer (U) moves only recorded serials.
void item_serial_pallet_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString serial = key(args, 1);
    const QString item = key(args, 2);
    if (serial.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the serial number."));
        return;
    }
    QString refusal;
    const std::optional<StockLine> line = serialLine(ctx, client, item, args, 4, key(args, 3), &refusal);
    if (!line) {
        ctx.answerStatus(-1, refusal, serial);
        return;
    }
    const auto recorded = serialRow(ctx, client, item, serial);
    if (recorded && recorded->second) {
        ctx.answerStatus(-1, QStringLiteral("Serial number %1 has been delivered.").arg(serial));
        return;
    }
    if (!recorded && !isWord(args, 5, "L")) {
        ctx.answerStatus(-1, QStringLiteral("Serial number %1 is not recorded for item %2.").arg(serial, item));
        return;
    }
    placeSerial(ctx, serial, *line, key(args, 7));
    ctx.answerStatus(0, QStringLiteral("Serial number %1 on pallet %2.").arg(serial, key(args, 3)));
}

// item_serial_stk_adj_update (client, item, serial, line N, pallet as shown, reference,
// I or D, user): "I" records the serial on the adjusted line (one standing on another
// line in stock is refused); "D" takes it off stock.
void item_serial_stk_adj_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    const QString serial = key(args, 2);
    const QString operation = key(args, 6).toUpper();
    if (serial.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the serial number."));
        return;
    }
    const auto recorded = serialRow(ctx, client, item, serial);
    if (operation == u"D") {
        if (!recorded) {
            ctx.answerStatus(-1, QStringLiteral("Serial number %1 is not recorded for item %2.").arg(serial, item));
            return;
        }
        ctx.exec("UPDATE product_serial SET pallet = NULL, stock_id = NULL, maker = ?4, last_update = ?5"
                 " WHERE client = ?1 AND item_no = ?2 AND serial_no = ?3",
                 {client, item, serial, key(args, 7), ctx.now()});
        ctx.answerStatus(0, QStringLiteral("Serial number %1 taken off stock.").arg(serial));
        return;
    }
    if (operation != u"I") {
        ctx.answerStatus(-1, QStringLiteral("Unknown serial operation %1.").arg(operation));
        return;
    }
    QString refusal;
    const std::optional<StockLine> line = serialLine(ctx, client, item, args, 3, key(args, 4), &refusal);
    if (!line) {
        ctx.answerStatus(-1, refusal, serial);
        return;
    }
    if (recorded && recorded->second) {
        ctx.answerStatus(-1, QStringLiteral("Serial number %1 has been delivered.").arg(serial));
        return;
    }
    if (recorded && recorded->first.isValid() && recorded->first.toLongLong() != line->id) {
        if (const std::optional<StockLine> other = readLine(ctx, recorded->first.toLongLong())) {
            ctx.answerStatus(-1, QStringLiteral("Serial number %1 stands on pallet %2.")
                                     .arg(serial, shownPallet(other->pallet)));
            return;
        }
    }
    placeSerial(ctx, serial, *line, key(args, 7));
    ctx.answerStatus(0, QStringLiteral("Serial number %1 on pallet %2.").arg(serial, key(args, 4)));
}

// ---- look-up and report -------------------------------------------------------------------------

// Look-up kind "PALLET_NUM" (1 client, 2 warehouse, 3 pallet typed, 4 location): the
// pallets in stock, shown without the suffix.
void popupPalletNumber(Context& ctx, const Args& args)
{
    const QString typed = key(args, 3);
    ResultTable rows = ctx.query(
        "SELECT pallet AS Pallet, location AS Location, warehouse AS Warehouse, min(client) AS Client,"
        " count(*) AS lines, sum(qty) AS qty_on_hand FROM stock"
        " WHERE pallet IS NOT NULL AND (?1 IS NULL OR client = ?1) AND (?2 IS NULL OR warehouse = ?2)"
        " AND (?3 IS NULL OR pallet LIKE ?3) AND (?4 IS NULL OR location = ?4)"
        " GROUP BY pallet, location, warehouse ORDER BY pallet LIMIT 500",
        {keyOrNull(args, 1), keyOrNull(args, 2),
         typed.isEmpty() ? QVariant() : QVariant(typed.contains(u'%') ? typed : typed + u'%'), keyOrNull(args, 4)});
    for (QVariantList& row : rows.rows)
        row[0] = shownPallet(row.value(0).toString());
    ctx.answer(rows);
}

// rpt_stock_maintenance (client, reference, mode): the movements made under a reference,
// the data of "SYSRPT - STOCK MAINTENANCE REPORT".
void rpt_stock_maintenance(Context& ctx, const Args& args)
{
    ResultTable rows = ctx.query(
        "SELECT m.moved_at, m.movement_type, m.mode, m.reference, m.client, m.item, p.description,"
        " m.from_warehouse, m.from_location, m.from_pallet, m.to_warehouse, m.to_location, m.to_pallet,"
        " m.qty_before, m.qty_moved, m.qty_after, m.uom, m.grade, m.lot_no, m.changes, m.reason_code, m.remark,"
        " m.maker"
        " FROM stock_movement m LEFT JOIN product p ON p.client = m.client AND p.item = m.item"
        " WHERE m.client = ?1 AND m.reference = ?2 AND (?3 IS NULL OR m.mode = ?3)"
        " ORDER BY m.moved_at, m.seq",
        {key(args, 0), key(args, 1), keyOrNull(args, 2)});
    for (QVariantList& row : rows.rows) {
        row[9] = shownPallet(row.value(9).toString());
        row[12] = shownPallet(row.value(12).toString());
    }
    ctx.answer(rows);
}

// ---- demo rows ------------------------------------------------------------------------------

void addLayout(Context& ctx, const QString& key, std::initializer_list<std::tuple<const char*, int, const char*>> columns,
               int formWidth = 0)
{
    int no = 0;
    for (const auto& [title, width, align] : columns)
        ctx.exec("INSERT INTO grid_layout (grid_key, col_no, col_title, col_width, col_align, form_width)"
                 " VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (grid_key, col_no) DO NOTHING",
                 {key, ++no, QString::fromLatin1(title), width, QString::fromLatin1(align), formWidth});
}

void demoStockMaintenance(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    addLayout(ctx, QStringLiteral("STOCKMNT"),
              {{"Line", 6, "R"}, {"Product ID", 12, "L"}, {"Description", 24, "L"}, {"Grade", 6, "C"},
               {"Lot No", 10, "L"}, {"Batch No", 9, "L"}, {"Expiry Date", 11, "C"}, {"On Hand", 8, "R"},
               {"Available", 8, "R"}, {"UOM", 5, "C"}, {"Status", 11, "C"}});
    addLayout(ctx, QStringLiteral("STOCKMNTSERIAL"), {{"Serial No", 16, "L"}, {"On Line", 6, "C"}});
    addLayout(ctx, QStringLiteral("LOC2LOC"),
              {{"Line", 6, "R"}, {"Client", 8, "L"}, {"Product ID", 12, "L"}, {"Pallet", 11, "L"},
               {"Available", 8, "R"}, {"UOM", 5, "C"}, {"Grade", 6, "C"}, {"Lot No", 10, "L"},
               {"Expiry Date", 11, "C"}, {"Description", 22, "L"}});
    addLayout(ctx, QStringLiteral("PALLET_NUM"),
              {{"Pallet", 12, "L"}, {"Location", 11, "L"}, {"Warehouse", 8, "L"}, {"Client", 8, "L"},
               {"Lines", 5, "R"}, {"On Hand", 8, "R"}},
              7800);

    const QStringList pcols = {"param_group", "param_code", "param_desc", "param_value", "sort_seq"};
    addRowsIfMissing(ctx, QStringLiteral("parameter"), {"param_group", "param_code"}, pcols,
                     {{"GRADE", "QA", "Quality assurance hold", "", 4},
                      {"PPQ_PACKING", "PP6", "Pre-pack of 6", "6", 1},
                      {"PPQ_PACKING", "PP12", "Pre-pack of 12", "12", 2},
                      {"CUSTOM_DECLARE_TYPE", "K1", "Import declaration", "", 1},
                      {"CUSTOM_DECLARE_TYPE", "K8", "Transfer between bonded warehouses", "", 2}});
    // ACME's adjustments need a supervisor's approval; ACME may relabel QA stock.
    addRowsIfMissing(ctx, QStringLiteral("client_parameter"), {"client", "customer", "param_group", "param_code"},
                     {"client", "customer", "param_group", "param_code", "param_desc", "param_value"},
                     {{"ACME", "", "CLIENT_PARAMETER", "STK_ADJ_AUTHORISATION", "Stock adjustments need approval", "Y"},
                      {"ACME", "", "CLIENT_PARAMETER", "ALLOW_QA_RELABEL", "QA stock may be relabelled", "Y"},
                      {"DEMO", "", "CLIENT_PARAMETER", "STK_ADJ_AUTHORISATION", "Stock adjustments need approval", "N"},
                      {"DEMO", "", "CLIENT_PARAMETER", "ALLOW_QA_RELABEL", "QA stock may be relabelled", "N"}});
    addRowsIfMissing(ctx, QStringLiteral("system_config"), {"cfg_code"}, {"cfg_code", "cfg_description", "cfg_value"},
                     {{"LOCATIONPALLET", "Item transfers go to the location's own pallet", "N"}});
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"SYSRPT - STOCK MAINTENANCE REPORT", "SYSTEM REPORTS", "STOCK", "StockMaintenance.rpt",
                       "The stock movements made under one reference.", "SYSTEM", "SYSTEM", now}});

    // A cordless drill whose serial numbers are kept by pallet, three on one pallet.
    addRowsIfMissing(ctx, QStringLiteral("product"), {"client", "item"},
                     {"client", "item", "description", "base_uom", "unit_price", "product_group", "serial_flag",
                      "default_grade", "created_at", "created_by"},
                     {{"DEMO", "ITEM007", "Cordless Drill 18V", "EA", 249.00, "GENERAL", "T", "A", now, "SYSTEM"}});
    addRowsIfMissing(ctx, QStringLiteral("product_uom"), {"client", "item", "uom"},
                     {"client", "item", "uom", "qty_per_uom", "seq"},
                     {{"DEMO", "ITEM007", "EA", 1, 1}, {"DEMO", "ITEM007", "CTN", 6, 2}});
    StockLine drills;
    drills.client = QStringLiteral("DEMO");
    drills.item = QStringLiteral("ITEM007");
    drills.warehouse = QStringLiteral("WH01");
    drills.location = QStringLiteral("A-02-02-1");
    drills.pallet = QStringLiteral("P000002110");
    drills.values = {{"grade", "A"}, {"uom", "EA"}, {"received_at", now}};
    drills.id = depositLine(ctx, drills, 3, QStringLiteral("SYSTEM"));
    for (const char* serial : {"DRL-0001", "DRL-0002", "DRL-0003"})
        ctx.exec("INSERT INTO product_serial (client, item_no, serial_no, receipt_date, pallet, stock_id, maker,"
                 " last_update) VALUES ('DEMO', 'ITEM007', ?1, ?2, ?3, ?4, 'SYSTEM', ?5)"
                 " ON CONFLICT (client, item_no, serial_no) DO NOTHING",
                 {QString::fromLatin1(serial), now.date(), drills.pallet, drills.id, now});
    // Mineral water on quality hold.
    StockLine held;
    held.client = QStringLiteral("DEMO");
    held.item = QStringLiteral("ITEM005");
    held.warehouse = QStringLiteral("WH01");
    held.location = QStringLiteral("A-02-03-1");
    held.pallet = QStringLiteral("P000002120");
    held.values = {{"grade", "QA"}, {"expiry_date", QDate(2027, 12, 31)}, {"uom", "CTN"}, {"received_at", now}};
    depositLine(ctx, held, 40, QStringLiteral("SYSTEM"));
}

} // namespace

void registerStock()
{
    registerProcedure(QStringLiteral("location_pallet_items"), location_pallet_items, Access::Read, signedOn());
    registerProcedure(QStringLiteral("pallet_location_get"), pallet_location_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("validate_item_attributes"), validate_item_attributes, Access::Read, signedOn());
    registerProcedure(QStringLiteral("pallet_relocation"), pallet_relocation, Access::Write, actor(7));
    registerProcedure(QStringLiteral("item_relocation_update"), item_relocation_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("stock_adjustment_update"), stock_adjustment_update, Access::Write, actor(30));
    // Its reads are the adjustment's, which lock the line they would change.
    registerProcedure(QStringLiteral("stock_adjustment_check"), stock_adjustment_check, Access::Write, actor(30));
    registerProcedure(QStringLiteral("item_relabel_update"), item_relabel_update, Access::Write, actor(30));
    registerProcedure(QStringLiteral("stock_relocation_update"), stock_relocation_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("item_serial_pallet_get"), item_serial_pallet_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("item_serial_pallet_update"), item_serial_pallet_update, Access::Write, actor(8));
    registerProcedure(QStringLiteral("item_serial_stk_adj_update"), item_serial_stk_adj_update, Access::Write, actor(8));
    registerProcedure(QStringLiteral("rpt_stock_maintenance"), rpt_stock_maintenance, Access::Read, signedOn());
    registerPopupHelpKind(QStringLiteral("PALLET_NUM"), popupPalletNumber);
    registerInitStep(QStringLiteral("stock maintenance"), demoStockMaintenance);
}

} // namespace server::procedures
