/*
 * Cross-checks the stock held in the database against its movements, receipts, pallets, orders and
 * put-away tasks, and turns each disagreement into one readable sentence. The check functions
 * share one shape: each queries the database and appends to a string list the caller owns, so an
 * empty list means agreement. ledgerDisagreements runs them in a fixed order, and ledgerAgrees
 * wraps its list as a GoogleTest result. These checks only read. accountForPlacedStock is the one
 * function that writes: it adds opening movements for stock that no movement explains, so that a
 * later audit starts from balanced books.
 */
#include "tests/support/LedgerAudit.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <cmath>

namespace testsupport {

namespace {

using platform::ResultTable;

// Quantities are sums and products of doubles, so they are compared with this slack, in base
// units. The queries in kRowChecks that compare quantities repeat it as the literal 0.000001;
// change both together.
constexpr double kTolerance = 1e-6;

QString number(double value)
{
    // Twelve significant digits hide rounding noise, so 0.1 + 0.2 shows as 0.3, and the C locale
    // keeps the text the same whatever locale the program under test has set.
    return QLocale::c().toString(value, 'g', 12);
}

QString text(const QVariant& v)
{
    // A null and a blank column both come out empty, so comparisons made through this function
    // treat them as equal; the reference check in checkReceipts relies on that.
    return v.isNull() ? QString() : v.toString();
}

// Base units in one stock line's unit: 1 for a blank unit or one the item lacks.
constexpr const char* kLineFactor =
    "COALESCE((SELECT CASE WHEN u.qty_per_uom > 0 THEN u.qty_per_uom END FROM product_uom u"
    " WHERE u.client = s.client AND u.item = s.item AND u.uom = s.uom), 1)";

// Builds a place from three column indexes of a row, for instance "W1 A-01 on pallet P7". The
// caller must pass the indexes that match its own SELECT.
QString where(const QVariantList& r, int warehouse, int location, int pallet)
{
    QString place = text(r.value(warehouse)) + u' ' + text(r.value(location));
    if (!text(r.value(pallet)).isEmpty())
        place += QStringLiteral(" on pallet ") + text(r.value(pallet));
    // A blank location leaves a space after the warehouse, which is trimmed here.
    return place.trimmed();
}

// What the stock holds of each client's item in each warehouse against what its movements
// brought in and took out.
void checkBalances(server::Db& db, QStringList* out)
{
    // All three quantities are in base units; rows counts movement rows and serves only the
    // message.
    struct Balance {
        double held = 0, in = 0, out = 0;
        int rows = 0;
    };
    // The map's sorted keys give the report a stable order, and a key first met in any of the
    // three queries starts at zero. Stock without movements and movements without stock are
    // therefore both compared.
    QMap<QString, Balance> balances;
    auto keyOf = [](const QVariant& client, const QVariant& item, const QVariant& warehouse) {
        // Upper case makes spellings that differ only in case share one balance.
        return QStringList{text(client).toUpper(), text(item).toUpper(), text(warehouse).toUpper()}.join(u' ');
    };
    // Stock lines may be kept in different units, so each is converted before summing: 2 of a unit
    // with qty_per_uom 12 count as 24. kLineFactor refers to the stock table by the alias s, which
    // the query must keep.
    const ResultTable held = db.query(QByteArray("SELECT s.client, s.item, s.warehouse, SUM(s.qty * ") + kLineFactor
                                      + ") FROM stock s GROUP BY s.client, s.item, s.warehouse");
    // Added rather than assigned, because SQL may return two groups whose keys become the same in
    // upper case.
    for (const QVariantList& r : held.rows)
        balances[keyOf(r.value(0), r.value(1), r.value(2))].held += r.value(3).toDouble();
    // Incoming goods count for the warehouse they went to and outgoing goods, in the next query,
    // for the one they left. The ledger columns are summed as they stand, without a unit factor. A
    // movement with both amounts inside one warehouse is read by both queries and cancels out,
    // though it adds 2 to rows.
    const ResultTable in = db.query("SELECT client, item, to_warehouse, SUM(ledger_in), COUNT(*) FROM stock_movement"
                                    " WHERE ledger_in <> 0 GROUP BY client, item, to_warehouse");
    for (const QVariantList& r : in.rows) {
        Balance& b = balances[keyOf(r.value(0), r.value(1), r.value(2))];
        b.in += r.value(3).toDouble();
        b.rows += r.value(4).toInt();
    }
    const ResultTable gone = db.query("SELECT client, item, from_warehouse, SUM(ledger_out), COUNT(*) FROM stock_movement"
                                      " WHERE ledger_out <> 0 GROUP BY client, item, from_warehouse");
    for (const QVariantList& r : gone.rows) {
        Balance& b = balances[keyOf(r.value(0), r.value(1), r.value(2))];
        b.out += r.value(3).toDouble();
        b.rows += r.value(4).toInt();
    }
    for (auto it = balances.cbegin(); it != balances.cend(); ++it) {
        const Balance& b = it.value();
        // With 10 in and 4 out the stock must hold 6. If it holds 5, the sentence says the lines
        // hold 5 while the movements account for 6.
        if (std::abs(b.held - (b.in - b.out)) <= kTolerance)
            continue;
        *out << QStringLiteral("%1: the stock lines hold %2, the movements account for %3 (%4 in, %5 out, %6 rows)")
                    .arg(it.key(), number(b.held), number(b.in - b.out), number(b.in), number(b.out))
                    .arg(b.rows);
    }
}

// Where the goods of a stock line came from: the movement rows that brought goods into it,
// followed back through the moves that fed it. Answers the receipt of the first one that
// brought them in on a receipt of the line's client; empty when none did.
QString receiptOrigin(server::Db& db, qint64 id, const QString& client)
{
    // Goods can be moved back to a line they came from, so lines already visited are skipped;
    // otherwise such a loop would be walked again and again.
    QSet<qint64> seen;
    QList<qint64> frontier{id};
    // Taking from the front and appending at the back searches breadth first, so the nearest
    // feeding lines are tried before remoter ones. After 200 distinct lines the search gives up
    // and the answer is empty, as when no receipt is found.
    while (!frontier.isEmpty() && seen.size() < 200) {
        const qint64 at = frontier.takeFirst();
        if (seen.contains(at))
            continue;
        seen.insert(at);
        // The inner SELECT yields 1 when the movement's reference is a receipt of the same client
        // and null otherwise, which tells receipts from other incoming movements.
        const ResultTable rows = db.query(
            "SELECT m.stock_id, COALESCE(m.ledger_out, 0), COALESCE(m.ledger_in, 0), m.reference,"
            " (SELECT 1 FROM receipt_header r WHERE r.client = m.client AND r.receipt_no = m.reference)"
            " FROM stock_movement m WHERE m.to_stock_id = ?1 AND m.client = ?2",
            {at, client});
        for (const QVariantList& r : rows.rows) {
            const bool moved = r.value(1).toDouble() > 0;
            const bool broughtIn = !moved && r.value(2).toDouble() > 0;
            if (broughtIn && !r.value(4).isNull())
                return text(r.value(3));
            if (moved)
                frontier << r.value(0).toLongLong();
        }
    }
    return QString();
}

// Checks both directions: a line that names a receipt must fit that receipt, and a line that names
// none must not be traceable to one.
void checkReceipts(server::Db& db, QStringList* out)
{
    // The left join keeps lines whose receipt is not found, with a null status. The last column is
    // 1 only when the receipt has a CLOSED detail line for the same item, which is what lets a
    // receipt in DATA ENTRY pass.
    const ResultTable named = db.query(
        "SELECT s.stock_id, s.client, s.item, s.warehouse, s.location, s.pallet, s.receipt_no, r.status,"
        " s.ref_no, r.reference_no,"
        " (SELECT 1 FROM receipt_detail d WHERE d.client = s.client AND d.receipt_no = s.receipt_no"
        "  AND d.item_no = s.item AND d.status = 'CLOSED' LIMIT 1)"
        " FROM stock s LEFT JOIN receipt_header r ON r.client = s.client AND r.receipt_no = s.receipt_no"
        " WHERE s.receipt_no IS NOT NULL AND s.receipt_no <> '' ORDER BY s.stock_id");
    for (const QVariantList& r : named.rows) {
        const QString line = QStringLiteral("stock line %1 (%2 %3 at %4)")
                                 .arg(r.value(0).toLongLong())
                                 .arg(text(r.value(1)), text(r.value(2)), where(r, 3, 4, 5));
        const QString status = text(r.value(7)).toUpper();
        // The null test comes first, since a missing receipt would otherwise be reported as one
        // with a blank status. The branches exclude each other, so a line gets at most one
        // sentence here, and references are compared only once the status is acceptable.
        if (r.value(7).isNull())
            *out << line + QStringLiteral(" names receipt %1, which its client does not have").arg(text(r.value(6)));
        // The put-away screen books a pallet of a receipt still in entry: its lines are closed.
        else if (status != u"WAITING" && status != u"CLOSED" && (status != u"DATA ENTRY" || r.value(10).isNull()))
            *out << line + QStringLiteral(" names receipt %1, which is %2, not checked in").arg(text(r.value(6)), status);
        else if (text(r.value(8)) != text(r.value(9)))
            *out << line
                        + QStringLiteral(" carries reference '%1' of receipt %2, whose reference is '%3'")
                              .arg(text(r.value(8)), text(r.value(6)), text(r.value(9)));
    }
    const ResultTable unnamed = db.query(
        "SELECT s.stock_id, s.client, s.item, s.warehouse, s.location, s.pallet FROM stock s"
        " WHERE s.receipt_no IS NULL OR s.receipt_no = '' ORDER BY s.stock_id");
    for (const QVariantList& r : unnamed.rows) {
        // Only a traced receipt is a disagreement. Stock without one, such as a line that came
        // from an opening balance, may leave its receipt blank.
        const QString receipt = receiptOrigin(db, r.value(0).toLongLong(), text(r.value(1)));
        if (!receipt.isEmpty())
            *out << QStringLiteral("stock line %1 (%2 %3 at %4) came in on receipt %5 but no longer names it")
                        .arg(r.value(0).toLongLong())
                        .arg(text(r.value(1)), text(r.value(2)), where(r, 3, 4, 5), receipt);
    }
}

// Requires all stock on one pallet to stand at one warehouse and location. Pallets are matched by
// number alone, without the client, so two clients' goods under one number must stand together
// too.
void checkPallets(server::Db& db, QStringList* out)
{
    // The inner query finds pallets with more than one distinct place and the outer one lists each
    // place once. The '|' keeps warehouse and location apart, so that "A" with "BC" does not equal
    // "AB" with "C".
    const ResultTable rows = db.query(
        "SELECT pallet, warehouse, COALESCE(location, '') FROM stock WHERE pallet IS NOT NULL AND pallet <> ''"
        " AND pallet IN (SELECT pallet FROM stock WHERE pallet IS NOT NULL AND pallet <> ''"
        "  GROUP BY pallet HAVING COUNT(DISTINCT warehouse || '|' || COALESCE(location, '')) > 1)"
        " GROUP BY pallet, warehouse, COALESCE(location, '') ORDER BY pallet, warehouse, COALESCE(location, '')");
    QMap<QString, QStringList> places;
    for (const QVariantList& r : rows.rows)
        places[text(r.value(0))] << (text(r.value(1)) + u' ' + text(r.value(2))).trimmed();
    for (auto it = places.cbegin(); it != places.cend(); ++it)
        *out << QStringLiteral("pallet %1 stands in %2 places: %3")
                    .arg(it.key())
                    .arg(it.value().size())
                    .arg(it.value().join(QStringLiteral(", ")));
}

// Where a stock line of `s` stands, as the audit names it.
#define PLACE_OF_S "s.warehouse || ' ' || COALESCE(s.location, '') || COALESCE(' on pallet ' || s.pallet, '')"

// The audit's checks of stock against documents and tasks: a query each of whose rows is
// a disagreement, and the sentence it makes of the row (%1 its first column ...).
struct RowCheck {
    // Must return no rows when all agrees, with its columns in the order of the sentence's
    // markers.
    const char* sql;
    const char* sentence;
};

// Two checks weigh quantities in base units. For an order, a line with 10 picked of which 4 left
// on despatched deliveries must have 6 PICKED in stock; more or less is reported. For an open
// put-away, 3 loose plus 2 whole units of 12 plan 27, and a place holding 24 is reported; a
// surplus is not, because the comparison runs one way only. A new entry needs as many columns as
// markers and an ORDER BY, which each entry has to keep the report stable.
const RowCheck kRowChecks[] = {
    // Goods still picked for an order that has gone on.
    {"SELECT o.client, o.sales_order, o.status, s.qty, s.item, " PLACE_OF_S
     " FROM stock s JOIN sales_order o ON o.client = s.client AND o.sales_order = s.sales_order"
     " WHERE s.stock_status = 'PICKED' AND o.status IN ('DESPATCHED', 'DELIVERED', 'CLOSED', 'CANCELLED', 'DELETED')"
     " ORDER BY o.client, o.sales_order, s.stock_id",
     "%1 order %2 is %3 but %4 of %5 stand PICKED for it at %6"},
    // Picked stock that names no order of its client.
    {"SELECT s.client, s.item, s.qty, " PLACE_OF_S ", s.sales_order FROM stock s"
     " WHERE s.sales_order IS NOT NULL AND NOT EXISTS (SELECT 1 FROM sales_order o WHERE o.client = s.client"
     " AND o.sales_order = s.sales_order) ORDER BY s.stock_id",
     "%1 stock of %2 (%3 at %4) is picked for order %5, which does not exist"},
    // Lines left picked on an order that has gone on.
    {"SELECT o.client, o.sales_order, o.status, l.line_no, l.item_no, l.line_status FROM sales_order o"
     " JOIN sales_order_line l ON l.client = o.client AND l.sales_order = o.sales_order"
     " WHERE o.status IN ('DESPATCHED', 'DELIVERED', 'CLOSED') AND l.line_status IN ('PICKING', 'PICKED')"
     " ORDER BY o.client, o.sales_order, l.line_no",
     "%1 order %2 is %3 but its line %4 (%5) is still %6"},
    // A picked order holds what its lines picked, less what its despatched delivery orders
    // took, as stock picked for it.
    {"SELECT x.client, x.sales_order, x.status, x.owed, x.item_no, x.held FROM (SELECT l.client, l.sales_order,"
     " o.status, l.item_no, SUM(l.qty_picked - COALESCE((SELECT SUM(dl.qty) FROM delivery_order_line dl"
     "  JOIN delivery_order d ON d.client = dl.client AND d.delivery_order = dl.delivery_order"
     "  WHERE d.client = l.client AND d.sales_order = l.sales_order AND dl.line_no = l.line_no"
     "  AND d.status IN ('DESPATCHED', 'DELIVERED', 'IN TRANSIT')), 0)) AS owed,"
     " COALESCE((SELECT SUM(s.qty * COALESCE((SELECT CASE WHEN u.qty_per_uom > 0 THEN u.qty_per_uom END"
     "  FROM product_uom u WHERE u.client = s.client AND u.item = s.item AND u.uom = s.uom), 1)) FROM stock s"
     "  WHERE s.client = l.client AND s.sales_order = l.sales_order AND s.item = l.item_no"
     "  AND s.stock_status = 'PICKED'), 0) AS held"
     " FROM sales_order_line l JOIN sales_order o ON o.client = l.client AND o.sales_order = l.sales_order"
     " WHERE o.status IN ('PICKING', 'PICKED') AND l.qty_picked > 0"
     " GROUP BY l.client, l.sales_order, o.status, l.item_no) x WHERE abs(x.owed - x.held) > 0.000001"
     " ORDER BY x.client, x.sales_order, x.item_no",
     "%1 order %2 is %3 with %4 of %5 picked, but %6 stand PICKED for it"},
    // Goods in transit of a transfer that has arrived.
    {"SELECT o.client, o.sales_order, o.status, s.qty, s.item, s.warehouse FROM stock s"
     " JOIN sales_order o ON o.client = s.client AND o.sales_order = s.sales_order"
     " WHERE s.stock_status = 'IN TRANSIT' AND o.status <> 'DESPATCHED' ORDER BY s.stock_id",
     "%1 transfer %2 is %3 but %4 of %5 are still in transit to %6"},
    // A closed receipt: nothing of it still receiving, waiting in its bay, or to put away.
    {"SELECT r.client, r.receipt_no, s.qty, s.item, " PLACE_OF_S " FROM receipt_header r"
     " JOIN stock s ON s.client = r.client AND s.receipt_no = r.receipt_no"
     " WHERE r.status = 'CLOSED' AND (s.stock_status = 'RECEIVING' OR (s.stock_status = 'AVAILABLE'"
     " AND EXISTS (SELECT 1 FROM wo_stock_movement w WHERE w.client = r.client AND w.receipt_no = r.receipt_no"
     " AND w.task_type = 'S' AND w.from_location = s.location AND w.warehouse = s.warehouse)))"
     " ORDER BY r.client, r.receipt_no, s.stock_id",
     "%1 receipt %2 is CLOSED but %3 of %4 still wait to be put away at %5"},
    {"SELECT r.client, r.receipt_no, t.wo_no, t.task_no, t.item_no FROM receipt_header r"
     " JOIN wo_stock_movement w ON w.client = r.client AND w.receipt_no = r.receipt_no AND w.task_type = 'S'"
     " JOIN wo_task t ON t.wo_no = w.wo_no WHERE r.status = 'CLOSED' AND t.status = 'OPEN'"
     " ORDER BY r.client, r.receipt_no, t.wo_no, t.task_no",
     "%1 receipt %2 is CLOSED but put-away task %3/%4 (%5) is open"},
    // A receipt whose goods are all put away is no longer waiting.
    {"SELECT r.client, r.receipt_no FROM receipt_header r WHERE r.status = 'WAITING'"
     " AND EXISTS (SELECT 1 FROM receipt_detail d WHERE d.client = r.client AND d.receipt_no = r.receipt_no)"
     " AND (NOT EXISTS (SELECT 1 FROM receipt_detail d WHERE d.client = r.client AND d.receipt_no = r.receipt_no"
     "  AND d.status <> 'CLOSED')"
     " OR (EXISTS (SELECT 1 FROM wo_stock_movement w WHERE w.client = r.client AND w.receipt_no = r.receipt_no"
     "  AND w.task_type = 'S')"
     "  AND NOT EXISTS (SELECT 1 FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no"
     "   WHERE w.client = r.client AND w.receipt_no = r.receipt_no AND w.task_type = 'S' AND t.status = 'OPEN')"
     "  AND NOT EXISTS (SELECT 1 FROM stock s JOIN wo_stock_movement w ON w.client = s.client"
     "   AND w.receipt_no = s.receipt_no AND w.task_type = 'S' AND w.from_location = s.location"
     "   AND w.warehouse = s.warehouse WHERE s.client = r.client AND s.receipt_no = r.receipt_no)))"
     " ORDER BY r.client, r.receipt_no",
     "%1 receipt %2 is still WAITING though its goods are all put away"},
    // An open put-away finds its goods where it takes them from.
    {"SELECT x.wo_no, x.task_no, x.planned, x.client, x.item_no, x.place, x.held FROM (SELECT t.wo_no, t.task_no,"
     " t.client, t.item_no, t.warehouse_from || ' ' || COALESCE(t.location_from, '')"
     "  || COALESCE(' on pallet ' || t.pallet_from, '') AS place,"
     " COALESCE(t.loose_qty, 0) * COALESCE((SELECT CASE WHEN u.qty_per_uom > 0 THEN u.qty_per_uom END"
     "  FROM product_uom u WHERE u.client = t.client AND u.item = t.item_no AND u.uom = t.loose_uom), 1)"
     " + COALESCE(t.whole_qty, 0) * COALESCE((SELECT CASE WHEN u.qty_per_uom > 0 THEN u.qty_per_uom END"
     "  FROM product_uom u WHERE u.client = t.client AND u.item = t.item_no AND u.uom = t.whole_uom), 1) AS planned,"
     " (SELECT COALESCE(SUM(s.qty * COALESCE((SELECT CASE WHEN u.qty_per_uom > 0 THEN u.qty_per_uom END"
     "  FROM product_uom u WHERE u.client = s.client AND u.item = s.item AND u.uom = s.uom), 1)), 0) FROM stock s"
     "  WHERE s.client = t.client AND s.item = t.item_no AND s.warehouse = t.warehouse_from"
     "  AND s.location = t.location_from AND COALESCE(s.pallet, '') = COALESCE(t.pallet_from, '')"
     "  AND s.stock_status IN ('RECEIVING', 'AVAILABLE')) AS held"
     " FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no WHERE w.task_type = 'S' AND t.status = 'OPEN') x"
     " WHERE x.held + 0.000001 < x.planned ORDER BY x.wo_no, x.task_no",
     "put-away task %1/%2 moves %3 of %4 %5 from %6, where only %7 stand"},
    // A works order whose tasks are all done is closed.
    {"SELECT w.wo_no, w.status FROM wo_stock_movement w WHERE w.status <> 'CLOSED'"
     " AND EXISTS (SELECT 1 FROM wo_task t WHERE t.wo_no = w.wo_no)"
     " AND NOT EXISTS (SELECT 1 FROM wo_task t WHERE t.wo_no = w.wo_no AND t.status = 'OPEN') ORDER BY w.wo_no",
     "works order %1 is %2 though all its tasks are done"},
};

#undef PLACE_OF_S

// A cell as the sentences show it: numbers without trailing zeros.
QString cell(const QVariant& v)
{
    // Only doubles are reformatted; integers and text are shown as the database gives them.
    if (v.typeId() == QMetaType::Double)
        return number(v.toDouble());
    return text(v);
}

void checkDocuments(server::Db& db, QStringList* out)
{
    for (const RowCheck& check : kRowChecks) {
        for (const QVariantList& row : db.query(check.sql).rows) {
            QString sentence = QString::fromLatin1(check.sentence);
            // Each arg call fills the lowest-numbered marker left, so the first column goes to %1,
            // the second to %2 and so on.
            for (const QVariant& v : row)
                sentence = sentence.arg(cell(v));
            *out << sentence;
        }
    }
}

} // namespace

// The order of the calls is the order of the report: balances first, then receipts, pallets and
// documents.
QStringList ledgerDisagreements(server::Db& db)
{
    QStringList out;
    checkBalances(db, &out);
    checkReceipts(db, &out);
    checkPallets(db, &out);
    checkDocuments(db, &out);
    return out;
}

// Evens out balances only; disagreements about receipts, pallets, orders or tasks remain. Once the
// books balance, a further call finds nothing and adds nothing.
void accountForPlacedStock(server::Db& db)
{
    QStringList found;
    checkBalances(db, &found);
    if (found.isEmpty())
        return;
    // Adds up held stock, minus what came in, plus what went out, for each client, item and
    // warehouse. The result is the amount the movements fail to explain: 10 held with 6 in and
    // none out gives 4.
    const ResultTable rows = db.query(
        QByteArray("SELECT x.client, x.item, x.warehouse, SUM(x.qty) FROM (SELECT s.client, s.item, s.warehouse,"
                   " s.qty * ") + kLineFactor + " AS qty FROM stock s"
        " UNION ALL SELECT client, item, to_warehouse, -ledger_in FROM stock_movement WHERE ledger_in <> 0"
        " UNION ALL SELECT client, item, from_warehouse, ledger_out FROM stock_movement WHERE ledger_out <> 0) x"
        " GROUP BY x.client, x.item, x.warehouse");
    for (const QVariantList& r : rows.rows) {
        const double missing = r.value(3).toDouble();
        if (std::abs(missing) <= kTolerance)
            continue;
        // A positive gap is booked as ledger_in and a negative one as ledger_out: 4 missing gives
        // 4 in, while 2 held against 6 brought in gives -4 and so 4 out. The warehouse ?4 fills
        // both the from and the to column, so checkBalances finds the row whichever side carries
        // the amount.
        db.exec("INSERT INTO stock_movement (moved_at, seq, movement_type, mode, reference, client, item,"
                " from_warehouse, to_warehouse, qty_before, qty_moved, qty_after, maker, ledger_out, ledger_in)"
                " VALUES (?1, 1, 'OPENING BALANCE', 'TEST', 'OPENING BALANCE', ?2, ?3, ?4, ?4, 0, ?5, ?5, 'SYSTEM', ?6, ?7)",
                {QDateTime(QDate(2000, 1, 1), QTime(0, 0)), r.value(0), r.value(1), r.value(2), missing,
                 missing < 0 ? -missing : 0.0, missing > 0 ? missing : 0.0});
    }
}

::testing::AssertionResult ledgerAgrees(server::Db& db, const QString& when)
{
    // Every disagreement is listed, not just the first, so one failed run shows the whole picture.
    // `when` only words the message, as in "the stock ledger disagrees after the walk (2):", and
    // may be empty.
    const QStringList found = ledgerDisagreements(db);
    if (found.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the stock ledger disagrees" << (when.isEmpty() ? "" : " ") << when.toStdString() << " ("
           << found.size() << "):\n  " << found.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace testsupport
