// Procedures of stock counts and the stock picker: stocktakes and cycle counts opened
// over the stock table, their lines counted one by one, cancelled, closed with or without
// posting their variances into the stock table, a posting reversed; the cycle-count plan
// over the work days of a month; the count reports' data; and the lists of the stock
// picker (by pallet, by location, by attributes, by size and colour).
//
// A count's life: "WAITING" while it is counted, then "CANCELLED", "CLOSED" (without
// posting) or "POSTED"; a posting may be reversed ("REVERSED"). Every action checks the
// count's client and status and refuses with status -1 and the reason. Stock one count
// in progress holds is not taken by another, so that no stock line is posted twice.
//
// Posting adds each counted line's variance (count less the quantity when the count
// opened) to its stock line, so movements made meanwhile stay; a line never counted
// leaves its stock as it is. Lines found while counting become stock lines of their
// own. A reversal takes exactly the posted quantities off again. Both write the stock
// lines they change into the stock movement history, under the count's reference.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/StockLines.h"

#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <optional>

namespace server::procedures {

namespace {

using platform::ResultTable;

const QString kWaiting = QStringLiteral("WAITING");
const QString kPosted = QStringLiteral("POSTED");
const QString kClosed = QStringLiteral("CLOSED");
const QString kCancelled = QStringLiteral("CANCELLED");
const QString kReversed = QStringLiteral("REVERSED");
const QString kStocktake = QStringLiteral("STOCKTAKE");
const QString kCycleCount = QStringLiteral("CYCLECOUNT");
// The client of a cycle count by locations over every client's stock.
const QString kAllClients = QStringLiteral("ALL CLIENTS");

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// ---- the count header -----------------------------------------------------------------

struct CountHeader {
    QString ref, client, warehouse, type, status, option;
    bool blind = false;
};

// The count `ref`; with `lock` its row is locked for the call, which then changes the
// count or its lines.
std::optional<CountHeader> readCount(Context& ctx, const QString& ref, bool lock = false)
{
    if (ref.isEmpty())
        return std::nullopt;
    const ResultTable t = ctx.query(QByteArray("SELECT stocktake_ref, client, warehouse, count_type, status,"
                                               " cycle_option, blind_flag FROM stock_count WHERE stocktake_ref = ?1")
                                        + (lock ? ctx.forUpdate() : QByteArray()),
                                    {ref});
    if (t.rows.isEmpty())
        return std::nullopt;
    const QVariantList& r = t.rows.first();
    CountHeader c;
    c.ref = r.value(0).toString();
    c.client = r.value(1).toString();
    c.warehouse = r.value(2).toString();
    c.type = r.value(3).toString();
    c.status = r.value(4).toString();
    c.option = r.value(5).toString();
    const QString blind = r.value(6).toString();
    c.blind = blind == QLatin1String("Y") || blind == QLatin1String("1");
    return c;
}

// Whether `client` may act on the count: the count's own client, or any client for a
// count of all clients' stock.
bool countOfClient(const CountHeader& c, const QString& client)
{
    return same(c.client, client) || (same(c.client, kAllClients) && !client.isEmpty());
}

// The count `ref` of `client`, locked for the change the call makes; otherwise the
// refusal is answered and nullopt returned.
std::optional<CountHeader> requireCount(Context& ctx, const QString& client, const QString& ref)
{
    if (client.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please Specify Client."));
        return std::nullopt;
    }
    if (ref.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("No Stock Count Reference selected"));
        return std::nullopt;
    }
    const std::optional<CountHeader> c = readCount(ctx, ref, true);
    if (!c || !countOfClient(*c, client)) {
        ctx.answerStatus(-1, QStringLiteral("Stock count %1 does not exist for client %2.").arg(ref, client));
        return std::nullopt;
    }
    return c;
}

// The same for an action that needs the count in `status`.
std::optional<CountHeader> requireCountIn(Context& ctx, const QString& client, const QString& ref,
                                          const QString& status, const QString& action)
{
    std::optional<CountHeader> c = requireCount(ctx, client, ref);
    if (c && !same(c->status, status)) {
        ctx.answerStatus(-1, QStringLiteral("Stock count %1 is %2: it cannot be %3.").arg(c->ref, c->status, action),
                         QStringLiteral("Only a count in status %1 can be %2.").arg(status, action));
        return std::nullopt;
    }
    return c;
}

// ---- opening a count ------------------------------------------------------------------------

// A count about to open. `ref` empty takes the next number of the count type's series.
struct NewCount {
    QString ref, client, warehouse, type, option, maker;
    bool blind = false;
    Columns extra; // the selection, kept with the header
};

// Every count line copies its stock line, and the count's maker and time from its header
// `h` (?1 the count): the selection's own values are bound from ?2 on. Goods on their way
// (in the receiving bay, picked for an order, in transit) belong to their document until
// it ends: a count neither takes nor corrects them.
const char* const kLinesFromStock =
    "INSERT INTO stock_count_line (stocktake_ref, rec_num, stock_id, client, warehouse, location, aisle,"
    " pallet, item_no, uom, grade, lot_no, batch_no, expiry_date, production_date, size_code, colour,"
    " class_code, owner, system_qty, maker, last_update)"
    " SELECT h.stocktake_ref, s.stock_id, s.stock_id, s.client, s.warehouse, s.location, COALESCE(l.aisle, ''),"
    " s.pallet, s.item, s.uom, s.grade, s.lot_no, s.batch_no, s.expiry_date, s.production_date, s.size_code,"
    " s.colour, s.class_code, s.owner, s.qty, h.maker, h.created_at"
    " FROM stock_count h CROSS JOIN stock s"
    " LEFT JOIN location l ON l.warehouse = s.warehouse AND l.location = s.location"
    " WHERE h.stocktake_ref = ?1 AND s.qty > 0 AND s.location IS NOT NULL AND s.location <> ''"
    " AND s.stock_status NOT IN ('RECEIVING', 'PICKED', 'IN TRANSIT') AND ";

// A count reference the user typed: a key of at most 20 characters.
bool plainReference(const QString& ref)
{
    if (ref.size() > 20)
        return false;
    for (const QChar c : ref) {
        if (!(c.isLetterOrNumber() || QStringLiteral("_()-/ &").contains(c)))
            return false;
    }
    return true;
}

// Opens the count: its header, then one line per stock line `where` selects (binds from
// ?2 on). Refuses, keeping nothing, an empty selection and stock that another count in
// progress holds. True with the count's reference in `count.ref`; otherwise the
// refusal has been answered.
bool openCount(Context& ctx, NewCount& count, const QByteArray& where, const QVariantList& whereBinds)
{
    if (!count.ref.isEmpty()) {
        if (!plainReference(count.ref)) {
            ctx.answerStatus(-1, QStringLiteral("Stock count reference %1 is not valid.").arg(count.ref),
                             QStringLiteral("Use at most 20 letters, digits and the characters _ ( ) - / &."));
            return false;
        }
        if (readCount(ctx, count.ref)) {
            ctx.answerStatus(-1, QStringLiteral("Stock count reference %1 exists already.").arg(count.ref),
                             QStringLiteral("Clear the reference to have a new one numbered."));
            return false;
        }
    }
    // Counts of one client open one after another, so that each sees the stock the other
    // holds (a count of all clients' stock waits for every client's).
    ctx.query(QByteArray("SELECT client FROM client WHERE client = ?1 OR ?1 = 'ALL CLIENTS'") + ctx.forUpdate(),
              {count.client});
    // The selection is looked at before anything is written or a number drawn, so that a
    // refused count keeps nothing, not even a number of the series. ?1 stands for the
    // count's reference in `where`'s numbering and is not read.
    const QByteArray selected = "FROM stock s LEFT JOIN location l ON l.warehouse = s.warehouse AND l.location = s.location";
    const QByteArray selection = " WHERE CAST(?1 AS TEXT) IS NOT NULL AND s.qty > 0 AND s.location IS NOT NULL"
                                 " AND s.location <> '' AND s.stock_status NOT IN ('RECEIVING', 'PICKED', 'IN TRANSIT')"
                                 " AND " + where;
    QVariantList probe{count.client};
    probe += whereBinds;
    if (!anyRow(ctx, "SELECT 1 " + selected + selection, probe)) {
        ctx.answerStatus(-1, QStringLiteral("No stock of client %1 matches the selection.").arg(count.client),
                         QStringLiteral("Nothing was initialised."));
        return false;
    }
    const QVariant busy = ctx.scalar("SELECT MIN(b.stocktake_ref) " + selected
                                         + " JOIN stock_count_line b ON b.stock_id = s.stock_id"
                                           " JOIN stock_count c ON c.stocktake_ref = b.stocktake_ref AND c.status = 'WAITING'"
                                         + selection,
                                     probe);
    if (!busy.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Stock of this selection is being counted in %1.").arg(busy.toString()),
                         QStringLiteral("Close or cancel %1 first, or choose other stock.").arg(busy.toString()));
        return false;
    }
    if (count.ref.isEmpty()) {
        const bool stocktake = count.type == kStocktake;
        count.ref = nextSeriesNumber(ctx, count.type, stocktake ? QStringLiteral("ST") : QStringLiteral("CC"), 8,
                                     stocktake ? QStringLiteral("Stock takes") : QStringLiteral("Cycle counts"),
                                     "SELECT 1 FROM stock_count WHERE stocktake_ref = ?1", count.maker);
    }
    const QDateTime now = ctx.now();
    Columns header{{"stocktake_ref", count.ref},
                   {"client", count.client},
                   {"warehouse", count.warehouse.isEmpty() ? QVariant() : QVariant(count.warehouse)},
                   {"count_type", count.type},
                   {"status", kWaiting},
                   {"count_date", now.date()},
                   {"cycle_option", count.option.isEmpty() ? QVariant() : QVariant(count.option)},
                   {"blind_flag", count.blind ? QStringLiteral("Y") : QStringLiteral("N")},
                   {"maker", count.maker},
                   {"created_at", now}};
    header += count.extra;
    ctx.insert(QStringLiteral("stock_count"), header);

    QVariantList binds{count.ref};
    binds += whereBinds;
    ctx.exec(QByteArray(kLinesFromStock) + where, binds);
    // The client's open activity while the count runs: the receipt screen takes no goods
    // in for a client whose stock take is being counted.
    ctx.insert(QStringLiteral("client_activity"),
               {{"client", count.client},
                {"activity", count.type},
                {"reference", count.ref},
                {"warehouse", count.warehouse.isEmpty() ? QVariant() : QVariant(count.warehouse)},
                {"status", QStringLiteral("OPEN")},
                {"started_at", now},
                {"started_by", count.maker}});
    return true;
}

// "1 stock line", "2 stock lines": a number with its noun in the right form.
QString howMany(qint64 n, const char* one, const char* many)
{
    return QString::number(n) + u' ' + QLatin1String(n == 1 ? one : many);
}

int lineCount(Context& ctx, const QString& ref)
{
    return ctx.scalar("SELECT COUNT(*) FROM stock_count_line WHERE stocktake_ref = ?1", {ref}).toInt();
}

// The client exists (a refusal is answered otherwise); "ALL CLIENTS" only when allowed.
bool requireClient(Context& ctx, const QString& client, bool allowAll = false)
{
    if (client.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify client code"));
        return false;
    }
    if (allowAll && same(client, kAllClients))
        return true;
    if (!anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client})) {
        ctx.answerStatus(-1, QStringLiteral("Client %1 does not exist.").arg(client));
        return false;
    }
    return true;
}

// A warehouse the client may count in (any of its warehouses for a blank one).
bool requireClientWarehouse(Context& ctx, const QString& client, const QString& warehouse)
{
    if (warehouse.isEmpty())
        return true;
    const bool known = same(client, kAllClients)
                           ? anyRow(ctx, "SELECT 1 FROM warehouse WHERE warehouse = ?1", {warehouse})
                           : anyRow(ctx, "SELECT 1 FROM client_warehouse WHERE client = ?1 AND warehouse = ?2",
                                    {client, warehouse});
    if (!known)
        ctx.answerStatus(-1, QStringLiteral("Warehouse %1 is not a warehouse of client %2.").arg(warehouse, client));
    return known;
}

void answerOpened(Context& ctx, const NewCount& count, const QString& what, const QString& refColumn)
{
    ctx.answerStatus(0, QStringLiteral("%1 %2 initialised.").arg(what, count.ref),
                     howMany(lineCount(ctx, count.ref), "stock line", "stock lines") + QStringLiteral(" to count."),
                     {{refColumn, count.ref}});
}

// " AND <column> IN (?n, ...)" for `values`, appended to the selection's `binds` (which
// follow the count's reference, ?1).
QByteArray inList(const char* column, const QStringList& values, QVariantList& binds)
{
    QByteArray sql = QByteArray(" AND ") + column + " IN (";
    for (int i = 0; i < values.size(); ++i) {
        binds.append(values.at(i));
        sql += (i ? ", ?" : "?") + QByteArray::number(binds.size() + 1);
    }
    return sql + ")";
}

// create_stocktake2: client, reference (NULL: numbered), item, product group, category,
// ABC class, ABC value, warehouse, zone, location pattern, user, grade, blind "Y"/"N".
void create_stocktake2(Context& ctx, const Args& args)
{
    NewCount count;
    count.client = key(args, 0);
    count.ref = key(args, 1).toUpper();
    count.warehouse = key(args, 7);
    count.type = kStocktake;
    count.maker = makerOf(ctx, args, 10);
    count.blind = args.flag(12);
    auto refuse = [&ctx](const QString& message) {
        ctx.answerStatus(-1, message, QString(), {{QStringLiteral("stocktake_ref"), QVariant()}});
    };
    if (!requireClient(ctx, count.client) || !requireClientWarehouse(ctx, count.client, count.warehouse))
        return;
    const QString item = key(args, 2);
    if (!item.isEmpty() && !anyRow(ctx, "SELECT 1 FROM product WHERE client = ?1 AND item = ?2", {count.client, item})) {
        refuse(QStringLiteral("Item %1 is not an item of client %2.").arg(item, count.client));
        return;
    }
    // The product classification filters, each on its product column.
    struct ProductFilter {
        int arg;
        const char* column;
    };
    const ProductFilter filters[] = {
        {3, "product_group"}, {4, "category"}, {5, "abc_classification"}, {6, "abc_value"}};
    QByteArray where = "s.client = ?2 AND (?3 IS NULL OR s.warehouse = ?3) AND (?4 IS NULL OR s.item = ?4)"
                       " AND (?5 IS NULL OR l.zone = ?5) AND (?6 IS NULL OR s.location LIKE ?6)"
                       " AND (?7 IS NULL OR s.grade = ?7)";
    QVariantList binds{count.client, keyOrNull(args, 7), keyOrNull(args, 2), keyOrNull(args, 8),
                       keyOrNull(args, 9), keyOrNull(args, 11)};
    for (const ProductFilter& f : filters) {
        const QVariant value = keyOrNull(args, f.arg);
        if (value.isNull())
            continue;
        binds.append(value);
        where += " AND EXISTS (SELECT 1 FROM product p WHERE p.client = s.client AND p.item = s.item AND p."
                 + QByteArray(f.column) + " = ?" + QByteArray::number(binds.size() + 1) + ")";
    }
    count.extra = {{"item_no", keyOrNull(args, 2)},     {"product_group", keyOrNull(args, 3)},
                   {"category", keyOrNull(args, 4)},    {"abc_class", keyOrNull(args, 5)},
                   {"abc_value", keyOrNull(args, 6)},   {"zone_code", keyOrNull(args, 8)},
                   {"location_from", keyOrNull(args, 9)}, {"grade", keyOrNull(args, 11)},
                   {"description", QStringLiteral("Stocktake")}};
    if (openCount(ctx, count, where, binds))
        answerOpened(ctx, count, QStringLiteral("Stocktake"), QStringLiteral("stocktake_ref"));
}

// create_stocktake_random: client, number of items, user, blind: that many of the
// client's items with stock, chosen at random, counted wherever they are.
void create_stocktake_random(Context& ctx, const Args& args)
{
    NewCount count;
    count.client = key(args, 0);
    count.type = kStocktake;
    count.maker = makerOf(ctx, args, 2);
    count.blind = args.flag(3);
    if (!requireClient(ctx, count.client))
        return;
    const QString typed = key(args, 1);
    bool ok = false;
    const double wanted = typed.toDouble(&ok);
    if (!ok || wanted < 1 || wanted != std::floor(wanted)) {
        ctx.answerStatus(-1, QStringLiteral("Items Selected must be a whole number of 1 or more."),
                         QStringLiteral("Typed: %1").arg(typed), {{QStringLiteral("stocktake_ref"), QVariant()}});
        return;
    }
    QStringList items;
    for (const QVariantList& r : ctx.query("SELECT DISTINCT item FROM stock WHERE client = ?1 AND qty > 0"
                                           " AND location IS NOT NULL ORDER BY item",
                                           {count.client})
                                     .rows)
        items.append(r.value(0).toString());
    if (wanted > items.size()) {
        ctx.answerStatus(-1,
                         QStringLiteral("Required item number for stock take cannot be greater than available item count"),
                         QStringLiteral("%1 of client %2 %3 stock.")
                             .arg(howMany(items.size(), "item", "items"), count.client,
                                  items.size() == 1 ? QStringLiteral("holds") : QStringLiteral("hold")),
                         {{QStringLiteral("stocktake_ref"), QVariant()}});
        return;
    }
    std::shuffle(items.begin(), items.end(), *QRandomGenerator::global());
    items = items.mid(0, int(wanted));
    QVariantList binds{count.client};
    const QByteArray where = "s.client = ?2" + inList("s.item", items, binds);
    count.extra = {{"random_items", int(wanted)}, {"description", QStringLiteral("Random stocktake")}};
    if (openCount(ctx, count, where, binds))
        answerOpened(ctx, count, QStringLiteral("Stocktake"), QStringLiteral("stocktake_ref"));
}

// ---- work days and the cycle-count plan ----------------------------------------------------------

// The number (1 to 12) of a full month name in any language the workstations may use;
// 0 for a name no language has.
int monthNumber(const QString& name)
{
    static const QHash<QString, int> months = [] {
        QHash<QString, int> names;
        for (int lang = QLocale::C + 1; lang <= QLocale::LastLanguage; ++lang) {
            const QLocale locale(static_cast<QLocale::Language>(lang));
            if (locale.language() == QLocale::C)
                continue;
            for (int m = 1; m <= 12; ++m) {
                for (QLocale::FormatType f : {QLocale::LongFormat}) {
                    names.insert(locale.monthName(m, f).toCaseFolded(), m);
                    names.insert(locale.standaloneMonthName(m, f).toCaseFolded(), m);
                }
            }
        }
        return names;
    }();
    return months.value(name.trimmed().toCaseFolded(), 0);
}

// Monday to Friday of the month of `day`.
int weekdaysOfMonth(const QDate& day)
{
    int n = 0;
    for (QDate d(day.year(), day.month(), 1); d.month() == day.month(); d = d.addDays(1))
        n += d.dayOfWeek() <= 5 ? 1 : 0;
    return n;
}

// The month's work days from the calendar, else its weekdays.
int workDaysOfMonth(Context& ctx, const QDate& day)
{
    const QVariant days = ctx.scalar("SELECT work_day FROM calendar_workday WHERE cyear = ?1 AND nmonth = ?2",
                                     {QString::number(day.year()), day.month()});
    return days.isNull() ? weekdaysOfMonth(day) : days.toInt();
}

// calendar_workday_get (year): `cmonth`, `work_day` of every month of the year; (year,
// month name): the month's `work_day`, the name in any language.
void calendar_workday_get(Context& ctx, const Args& args)
{
    const QString year = key(args, 0);
    if (args.isMissing(1) || args.isNull(1)) {
        ctx.answerQuery("SELECT cmonth, work_day FROM calendar_workday WHERE cyear = ?1"
                        " ORDER BY CASE WHEN nmonth IS NULL THEN 13 ELSE nmonth END, cmonth",
                        {year});
        return;
    }
    const QString month = key(args, 1);
    ResultTable t = ctx.query("SELECT work_day FROM calendar_workday WHERE cyear = ?1 AND cmonth = ?2", {year, month});
    if (t.rows.isEmpty())
        t = ctx.query("SELECT work_day FROM calendar_workday WHERE cyear = ?1 AND nmonth = ?2",
                      {year, monthNumber(month)});
    ctx.answer(t);
}

// The client's items (those of one stock owner when `owner` is given) as a select list
// with ?1 the client and ?2 the owner.
const char* const kOwnerItems =
    "SELECT p.item AS thing FROM product p WHERE p.client = ?1 AND p.status = 'ACTIVE'"
    " AND (?2 IS NULL OR EXISTS (SELECT 1 FROM product_owner o WHERE o.client = p.client AND o.item = p.item"
    "      AND o.customer = ?2)"
    "   OR EXISTS (SELECT 1 FROM stock s WHERE s.client = p.client AND s.item = p.item AND s.owner = ?2))";

// `things` (a select list of one column named `thing`), each with when a count that was
// not cancelled last counted it (`match` ties a count line `l` to the thing `o.thing`),
// those never counted first, then the earliest counted.
QByteArray oldestCountedFirst(const QByteArray& things, const QByteArray& match)
{
    return "SELECT x.thing, x.last_counted FROM (SELECT o.thing, (SELECT MAX(c.count_date)"
           " FROM stock_count_line l JOIN stock_count c ON c.stocktake_ref = l.stocktake_ref"
           " WHERE c.status IN ('POSTED', 'CLOSED', 'WAITING') AND " + match + ") AS last_counted"
           " FROM (" + things + ") o) x"
           " ORDER BY CASE WHEN x.last_counted IS NULL THEN 0 ELSE 1 END, x.last_counted, x.thing";
}

// client_customer_item_count_get (client, customer-owner): `item_count`.
void client_customer_item_count_get(Context& ctx, const Args& args)
{
    ctx.answerQuery(QByteArray("SELECT COUNT(*) AS item_count FROM (") + kOwnerItems + ") x",
                    {key(args, 0), keyOrNull(args, 1)});
}

// The next `count` work days (Monday to Friday) from `from`, `from` included.
QList<QDate> nextWorkDays(QDate from, int count)
{
    QList<QDate> days;
    for (QDate d = from; days.size() < count; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            days.append(d);
    return days;
}

// cycle_count_item_select (client, customer-owner, period N, user): plans the items over
// the next `period` work days, those counted longest ago first, replacing the plan of
// the days ahead that nothing has counted yet.
void cycle_count_item_select(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString owner = key(args, 1);
    const QString maker = makerOf(ctx, args, 3);
    if (!requireClient(ctx, client))
        return;
    double period = 0;
    try {
        period = args.number(2, 0);
    } catch (const ProcedureError&) {
    }
    if (!(period >= 1) || period > 366) {
        ctx.answerStatus(-1, QStringLiteral("Cycle count period must be from 1 to 366 work days."));
        return;
    }
    const ResultTable items =
        ctx.query(oldestCountedFirst(kOwnerItems, "l.client = ?1 AND l.item_no = o.thing"),
                  {client, owner.isEmpty() ? QVariant() : QVariant(owner)});
    if (items.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("There is no item to process"));
        return;
    }
    const QDate today = ctx.now().date();
    ctx.exec("DELETE FROM cycle_count_plan WHERE client = ?1 AND customer = ?2 AND count_date >= ?3"
             " AND stocktake_ref IS NULL",
             {client, owner, today});
    const int days = int(period);
    const QList<QDate> workDays = nextWorkDays(today, days);
    const int total = items.rows.size();
    for (int i = 0; i < total; ++i) {
        const QDate day = workDays.at(int(qint64(i) * days / total));
        ctx.exec("INSERT INTO cycle_count_plan (client, customer, item_no, count_date, maker, created_at)"
                 " VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (client, customer, item_no, count_date) DO NOTHING",
                 {client, owner, items.rows.at(i).value(0), day, maker, ctx.now()});
    }
    ctx.answerStatus(0,
                     QStringLiteral("Cycle count planned: %1 over %2 from %3.")
                         .arg(howMany(total, "item", "items"), howMany(days, "work day", "work days"),
                              QLocale(QLocale::English).toString(today, QStringLiteral("dd MMM yyyy"))));
}

// count_date_get (client, customer-owner): `count_date` of each planned day, the days
// from today on first (nearest first), then the days before (latest first).
void count_date_get(Context& ctx, const Args& args)
{
    ResultTable t = ctx.query("SELECT DISTINCT count_date FROM cycle_count_plan WHERE client = ?1 AND customer = ?2"
                              " ORDER BY count_date",
                              {key(args, 0), key(args, 1)});
    const QDate today = ctx.now().date();
    std::stable_partition(t.rows.begin(), t.rows.end(),
                          [&today](const QVariantList& r) { return r.value(0).toDate() >= today; });
    const auto past = std::find_if(t.rows.begin(), t.rows.end(),
                                   [&today](const QVariantList& r) { return r.value(0).toDate() < today; });
    std::reverse(past, t.rows.end());
    ctx.answer(t);
}

// The things (items or locations) of `candidates` (rows of thing, last counted), the
// earliest counted first, a day's share of them: all of them spread over the month's
// work days, at least one.
QStringList dayShare(Context& ctx, const ResultTable& candidates)
{
    const int days = std::max(1, workDaysOfMonth(ctx, ctx.now().date()));
    const int share = std::max(1, int((candidates.rows.size() + days - 1) / days));
    QStringList things;
    for (int i = 0; i < candidates.rows.size() && i < share; ++i)
        things.append(candidates.rows.at(i).value(0).toString());
    return things;
}


// cycle_count_item_initiate (client, warehouse, user, blind): a cycle count of the items
// due by the plan (today's and earlier days' not yet counted) or, without a plan, the
// day's share of the items with stock counted longest ago. Answers `count_ref`.
void cycle_count_item_initiate(Context& ctx, const Args& args)
{
    NewCount count;
    count.client = key(args, 0);
    count.warehouse = key(args, 1);
    count.type = kCycleCount;
    count.option = QStringLiteral("ITEM");
    count.maker = makerOf(ctx, args, 2);
    count.blind = args.flag(3);
    if (same(count.client, kAllClients)) {
        ctx.answerStatus(-1, QStringLiteral("A cycle count by items is for one client."),
                         QStringLiteral("Please specify client code"));
        return;
    }
    if (!requireClient(ctx, count.client) || !requireClientWarehouse(ctx, count.client, count.warehouse))
        return;
    const QDate today = ctx.now().date();
    const QVariant warehouse = count.warehouse.isEmpty() ? QVariant() : QVariant(count.warehouse);
    QStringList items;
    for (const QVariantList& r :
         ctx.query("SELECT DISTINCT p.item_no FROM cycle_count_plan p WHERE p.client = ?1 AND p.count_date <= ?2"
                   " AND p.stocktake_ref IS NULL AND EXISTS (SELECT 1 FROM stock s WHERE s.client = p.client"
                   " AND s.item = p.item_no AND s.qty > 0 AND (?3 IS NULL OR s.warehouse = ?3)) ORDER BY p.item_no",
                   {count.client, today, warehouse})
             .rows)
        items.append(r.value(0).toString());
    if (items.isEmpty()) {
        items = dayShare(ctx, ctx.query(oldestCountedFirst("SELECT DISTINCT s.item AS thing FROM stock s"
                                                           " WHERE s.client = ?1 AND s.qty > 0"
                                                           " AND (?2 IS NULL OR s.warehouse = ?2)",
                                                           "l.client = ?1 AND l.item_no = o.thing"),
                                        {count.client, warehouse}));
    }
    if (items.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Client %1 has no stock to count.").arg(count.client), QString(),
                         {{QStringLiteral("count_ref"), QVariant()}});
        return;
    }
    QVariantList binds{count.client, warehouse};
    const QByteArray where = "s.client = ?2 AND (?3 IS NULL OR s.warehouse = ?3)" + inList("s.item", items, binds);
    count.extra = {{"description", QStringLiteral("Cycle count by items")}};
    if (!openCount(ctx, count, where, binds))
        return;
    QVariantList planBinds{count.ref, count.client, today};
    QByteArray plan = "UPDATE cycle_count_plan SET stocktake_ref = ?1 WHERE client = ?2 AND count_date <= ?3"
                      " AND stocktake_ref IS NULL AND item_no IN (";
    for (int i = 0; i < items.size(); ++i) {
        planBinds.append(items.at(i));
        plan += (i ? ", ?" : "?") + QByteArray::number(planBinds.size());
    }
    ctx.exec(plan + ")", planBinds);
    ctx.answerStatus(0, QStringLiteral("Cycle count %1 initiated.").arg(count.ref),
                     QStringLiteral("%1, %2 to count.")
                         .arg(howMany(items.size(), "item", "items"),
                              howMany(lineCount(ctx, count.ref), "stock line", "stock lines")),
                     {{QStringLiteral("count_ref"), count.ref}});
}

// cycle_count_location_initiate (client or "All Clients", warehouse, user, blind): a
// cycle count of the day's share of the warehouse's locations holding the client's
// stock, counted longest ago first. Answers `count_ref`.
void cycle_count_location_initiate(Context& ctx, const Args& args)
{
    NewCount count;
    count.client = key(args, 0);
    count.warehouse = key(args, 1);
    count.type = kCycleCount;
    count.option = QStringLiteral("LOCATION");
    count.maker = makerOf(ctx, args, 2);
    count.blind = args.flag(3);
    if (!requireClient(ctx, count.client, true))
        return;
    if (same(count.client, kAllClients))
        count.client = kAllClients;
    if (count.warehouse.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify warehouse."), QString(),
                         {{QStringLiteral("count_ref"), QVariant()}});
        return;
    }
    if (!requireClientWarehouse(ctx, count.client, count.warehouse))
        return;
    const QVariant client = count.client == kAllClients ? QVariant() : QVariant(count.client);
    const QStringList locations = dayShare(
        ctx, ctx.query(oldestCountedFirst("SELECT DISTINCT s.location AS thing FROM stock s WHERE s.warehouse = ?1"
                                          " AND (?2 IS NULL OR s.client = ?2) AND s.qty > 0"
                                          " AND s.location IS NOT NULL AND s.location <> ''",
                                          "l.warehouse = ?1 AND l.location = o.thing"),
                       {count.warehouse, client}));
    if (locations.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Warehouse %1 holds no stock to count.").arg(count.warehouse), QString(),
                         {{QStringLiteral("count_ref"), QVariant()}});
        return;
    }
    QVariantList binds{count.warehouse, client};
    const QByteArray where = "s.warehouse = ?2 AND (?3 IS NULL OR s.client = ?3)" + inList("s.location", locations, binds);
    count.extra = {{"description", QStringLiteral("Cycle count by locations")}};
    if (!openCount(ctx, count, where, binds))
        return;
    ctx.answerStatus(0, QStringLiteral("Cycle count %1 initiated.").arg(count.ref),
                     QStringLiteral("%1, %2 to count.")
                         .arg(howMany(locations.size(), "location", "locations"),
                              howMany(lineCount(ctx, count.ref), "stock line", "stock lines")),
                     {{QStringLiteral("count_ref"), count.ref}});
}

// ---- reading a count ------------------------------------------------------------------------

// stocktake_master_get (client, reference).
void stocktake_master_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT count_type, stocktake_ref, warehouse AS Warehouse, zone_code, location_from,"
                    " item_no, product_group, category AS Category, blind_flag, count_date AS stocktake_date,"
                    " status AS Status FROM stock_count WHERE (client = ?1 OR client = 'ALL CLIENTS')"
                    " AND stocktake_ref = ?2",
                    {key(args, 0), key(args, 1)});
}

// cycle_count_detail_get (client, reference): one row per item or location of a cycle
// count, each with the count's option (`count_type`), `count_date` and `Status`; no row
// for any other count.
void cycle_count_detail_get(Context& ctx, const Args& args)
{
    ResultTable t;
    t.columns = {"count_type", "count_date", "Status", "item_no", "Description", "Warehouse", "Location", "Zone"};
    const std::optional<CountHeader> c = readCount(ctx, key(args, 1));
    if (!c || !countOfClient(*c, key(args, 0)) || c->type != kCycleCount) {
        ctx.answer(t);
        return;
    }
    const QVariant date = ctx.scalar("SELECT count_date FROM stock_count WHERE stocktake_ref = ?1", {c->ref});
    const bool byLocation = c->option == QLatin1String("LOCATION");
    const ResultTable rows =
        byLocation ? ctx.query("SELECT l.warehouse, l.location, MAX(lo.zone) FROM stock_count_line l"
                               " LEFT JOIN location lo ON lo.warehouse = l.warehouse AND lo.location = l.location"
                               " WHERE l.stocktake_ref = ?1 GROUP BY l.warehouse, l.location"
                               " ORDER BY l.warehouse, l.location",
                               {c->ref})
                   : ctx.query("SELECT l.item_no, MAX(p.description) FROM stock_count_line l"
                               " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
                               " WHERE l.stocktake_ref = ?1 GROUP BY l.item_no ORDER BY l.item_no",
                               {c->ref});
    for (const QVariantList& r : rows.rows) {
        if (byLocation)
            t.rows.append({c->option, date, c->status, QVariant(), QVariant(), r.value(0), r.value(1), r.value(2)});
        else
            t.rows.append({c->option, date, c->status, r.value(0), r.value(1), QVariant(), QVariant(), QVariant()});
    }
    ctx.answer(t);
}

// stocktake_ref_get (client, status): `stocktake_ref`, `count_type`, `Warehouse` of the
// client's counts in that status (any status for NULL), oldest first; counts of all
// clients' stock after the client's own.
void stocktake_ref_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT stocktake_ref, count_type, warehouse AS Warehouse FROM stock_count"
                    " WHERE (client = ?1 OR client = 'ALL CLIENTS') AND (?2 IS NULL OR status = ?2)"
                    " ORDER BY CASE WHEN client = 'ALL CLIENTS' THEN 1 ELSE 0 END,"
                    " CASE WHEN created_at IS NULL THEN 0 ELSE 1 END, created_at, stocktake_ref",
                    {key(args, 0), keyOrNull(args, 1)});
}

// stock_count_whse_location_get ("STOCK_COUNT_AISLE" | "STOCK_COUNT_LOC", client,
// reference, warehouse, aisle, variance "Y"/"N"): the count's aisles, or the locations of
// one aisle, with how many lines each holds, how many are counted and how many differ.
// A blind count shows no variances, so its variance filter lists everything.
void stock_count_whse_location_get(Context& ctx, const Args& args)
{
    const bool aisles = !isWord(args, 0, "STOCK_COUNT_LOC");
    const std::optional<CountHeader> c = readCount(ctx, key(args, 2));
    const QByteArray group = aisles ? "aisle" : "location";
    const QByteArray sql =
        "SELECT " + group + " AS " + (aisles ? "Aisle" : "Location") + ","
        + " COUNT(*) AS lines, SUM(CASE WHEN count_qty IS NULL THEN 0 ELSE 1 END) AS counted,"
          " CASE WHEN ?5 = 1 THEN NULL ELSE SUM(CASE WHEN count_qty IS NOT NULL AND count_qty <> system_qty"
          " THEN 1 ELSE 0 END) END AS variances"
          " FROM stock_count_line WHERE stocktake_ref = ?1 AND (?2 IS NULL OR warehouse = ?2)"
          " AND (?3 = 0 OR aisle = COALESCE(?4, ''))"
          " AND (?5 = 1 OR ?6 = 0 OR (count_qty IS NOT NULL AND count_qty <> system_qty))"
          " GROUP BY " + group + " ORDER BY " + group;
    const bool ok = c && countOfClient(*c, key(args, 1));
    ctx.answerQuery(sql, {ok ? c->ref : QString(), keyOrNull(args, 3), aisles ? 0 : 1, keyOrNull(args, 4),
                          ok && c->blind ? 1 : 0, isWord(args, 5, "Y") ? 1 : 0});
}

// get_stock_count (client, reference, warehouse, location, variance "Y"/"N"[, record
// number]): the count lines of a location (only those with a variance for "Y"), or the
// one line of a record number; the record number last. A blind count answers neither
// the system quantity nor the variance.
void get_stock_count(Context& ctx, const Args& args)
{
    const std::optional<CountHeader> c = readCount(ctx, key(args, 1));
    // The screen shows and sends the pallet as the user sees it.
    const QByteArray sql =
        "SELECT " + shownPalletColumn("l.pallet", "Pallet") + ", l.item_no, l.uom AS UOM,"
        " CASE WHEN ?7 = 1 THEN NULL ELSE l.system_qty END AS system_qty, l.count_qty,"
        " CASE WHEN ?7 = 1 OR l.count_qty IS NULL THEN NULL ELSE l.count_qty - l.system_qty END AS variance,"
        " l.count_no, p.description AS Description, l.grade AS Grade, l.lot_no AS lot, l.batch_no AS batch, l.expiry_date AS Expiry,"
        " l.production_date AS Production_Date, l.size_code AS Item_Size, l.colour AS Item_Color,"
        " l.class_code AS Item_Class, l.owner AS Owner, l.remark AS Remark, l.location AS Location,"
        " l.client AS Client, l.rec_num AS Rec_Num"
        " FROM stock_count_line l LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE l.stocktake_ref = ?1"
        " AND (?6 IS NOT NULL OR ((?2 IS NULL OR l.warehouse = ?2) AND l.location = ?3))"
        " AND (?6 IS NULL OR l.rec_num = ?6)"
        " AND (?6 IS NOT NULL OR ?7 = 1 OR ?4 = 0 OR (l.count_qty IS NOT NULL AND l.count_qty <> l.system_qty))"
        " AND ?5 = 1 ORDER BY l.pallet, l.item_no, l.rec_num";
    QVariant rec;
    try {
        rec = numberOrNull(ctx, args, 5, QStringLiteral("The record number"));
    } catch (const ProcedureError&) {
        rec = -1;
    }
    const bool ok = c && countOfClient(*c, key(args, 0));
    ctx.answerQuery(sql, {ok ? c->ref : QString(), keyOrNull(args, 2), key(args, 3),
                          isWord(args, 4, "Y") ? 1 : 0, ok ? 1 : 0,
                          rec.isNull() ? QVariant() : QVariant(qint64(std::llround(rec.toDouble()))),
                          ok && c->blind ? 1 : 0});
}

// ---- counting ----------------------------------------------------------------------------

// update_stock_count: reference, record number (NULL: a line found while counting),
// count type, warehouse, location, count number, pallet, client, item, unit, system
// quantity, counted quantity, variance, grade, lot, batch, expiry, production date,
// size, colour, class, owner, user, remark. The server keeps its own system quantity
// and works out the variance itself.
void update_stock_count(Context& ctx, const Args& args)
{
    const QString ref = key(args, 0);
    const QString client = key(args, 7);
    const std::optional<CountHeader> c = requireCountIn(ctx, client, ref, kWaiting, QStringLiteral("counted"));
    if (!c)
        return;
    const QString type = key(args, 2);
    if (!type.isEmpty() && !same(type, c->type)) {
        ctx.answerStatus(-1, QStringLiteral("Stock count %1 is a %2, not a %3.").arg(c->ref, c->type, type));
        return;
    }
    QVariant rec, counted, expiry, produced;
    try {
        rec = numberOrNull(ctx, args, 1, QStringLiteral("The stock ID"));
        counted = numberOrNull(ctx, args, 11, QStringLiteral("The count quantity"));
        expiry = dateOrNull(ctx, args, 16, QStringLiteral("The expiry date"));
        produced = dateOrNull(ctx, args, 17, QStringLiteral("The production date"));
    } catch (const ProcedureError& e) {
        ctx.answerStatus(-1, e.message(), QStringLiteral("Nothing was saved."));
        return;
    }
    if (counted.isNull() || counted.toDouble() < 0 || !std::isfinite(counted.toDouble())) {
        ctx.answerStatus(-1, QStringLiteral("Please enter the counted quantity: a number of 0 or more."),
                         QStringLiteral("Nothing was saved."));
        return;
    }
    const QString maker = makerOf(ctx, args, 22);
    const QDateTime now = ctx.now();
    const QString location = key(args, 4);
    const QVariant remark = keyOrNull(args, 23);

    if (!rec.isNull()) {
        const qint64 recNum = qint64(std::llround(rec.toDouble()));
        const ResultTable line = ctx.query("SELECT location FROM stock_count_line WHERE stocktake_ref = ?1"
                                           " AND rec_num = ?2",
                                           {c->ref, recNum});
        if (line.rows.isEmpty()) {
            ctx.answerStatus(-1, QStringLiteral("Line %1 is not a line of stock count %2.").arg(recNum).arg(c->ref));
            return;
        }
        const QString lineLocation = line.rows.first().value(0).toString();
        if (!location.isEmpty() && !same(location, lineLocation)) {
            ctx.answerStatus(-1, QStringLiteral("Line %1 is counted at location %2, not %3.")
                                     .arg(recNum)
                                     .arg(lineLocation, location),
                             QStringLiteral("Nothing was saved."));
            return;
        }
        ctx.exec("UPDATE stock_count_line SET count_qty = ?3, remark = ?4, count_no = count_no + 1, maker = ?5,"
                 " last_update = ?6 WHERE stocktake_ref = ?1 AND rec_num = ?2",
                 {c->ref, recNum, counted, remark, maker, now});
        ctx.answerStatus(0, QStringLiteral("Count of line %1 saved.").arg(recNum));
        return;
    }

    // A line found while counting: stock the count did not expect.
    const QString warehouse = key(args, 3).isEmpty() ? c->warehouse : key(args, 3);
    const QString item = key(args, 8);
    if (location.isEmpty() || warehouse.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Adding of count not permited in Review or Location not specified."),
                         QStringLiteral("A new count line needs its warehouse and location."));
        return;
    }
    if (!c->warehouse.isEmpty() && !same(c->warehouse, warehouse)) {
        ctx.answerStatus(-1, QStringLiteral("Stock count %1 counts warehouse %2, not %3.").arg(c->ref, c->warehouse, warehouse));
        return;
    }
    const QVariant aisle = ctx.scalar("SELECT COALESCE(aisle, '') FROM location WHERE warehouse = ?1 AND location = ?2",
                                      {warehouse, location});
    if (aisle.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Location %1 does not exist in warehouse %2.").arg(location, warehouse));
        return;
    }
    if (same(client, kAllClients)) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the client of the new line."));
        return;
    }
    const QVariant baseUom = ctx.scalar("SELECT COALESCE(base_uom, '') FROM product WHERE client = ?1 AND item = ?2",
                                        {client, item});
    if (item.isEmpty() || baseUom.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Item %1 is not an item of client %2.").arg(item, client));
        return;
    }
    QString uom = key(args, 9);
    if (uom.isEmpty())
        uom = baseUom.toString();
    else if (!anyRow(ctx, "SELECT 1 FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3", {client, item, uom})) {
        ctx.answerStatus(-1, QStringLiteral("Unit %1 is not a unit of item %2.").arg(uom, item));
        return;
    }
    const qint64 recNum =
        ctx.scalar("SELECT COALESCE(MAX(rec_num), 0) + 1 FROM stock_count_line WHERE stocktake_ref = ?1", {c->ref})
            .toLongLong();
    ctx.insert(QStringLiteral("stock_count_line"),
               {{"stocktake_ref", c->ref}, {"rec_num", recNum}, {"new_line", QStringLiteral("Y")},
                {"client", client}, {"warehouse", warehouse}, {"location", location}, {"aisle", aisle},
                {"pallet", key(args, 6).isEmpty() ? QVariant() : QVariant(storedPallet(key(args, 6)))}, {"item_no", item}, {"uom", uom}, {"grade", keyOrNull(args, 13)},
                {"lot_no", keyOrNull(args, 14)}, {"batch_no", keyOrNull(args, 15)}, {"expiry_date", expiry},
                {"production_date", produced}, {"size_code", keyOrNull(args, 18)}, {"colour", keyOrNull(args, 19)},
                {"class_code", keyOrNull(args, 20)}, {"owner", keyOrNull(args, 21)}, {"system_qty", 0},
                {"count_qty", counted}, {"count_no", 1}, {"remark", remark}, {"maker", maker},
                {"last_update", now}});
    ctx.answerStatus(0, QStringLiteral("New count line %1 saved.").arg(recNum), QString(),
                     {{QStringLiteral("Rec_Num"), recNum}});
}

// stocktake_blind_count_update (user, client, reference, "Y"/"N").
void stocktake_blind_count_update(Context& ctx, const Args& args)
{
    const std::optional<CountHeader> c =
        requireCountIn(ctx, key(args, 1), key(args, 2), kWaiting, QStringLiteral("changed"));
    if (!c)
        return;
    const bool blind = args.flag(3);
    ctx.exec("UPDATE stock_count SET blind_flag = ?2 WHERE stocktake_ref = ?1",
             {c->ref, blind ? QStringLiteral("Y") : QStringLiteral("N")});
    ctx.answerStatus(0, blind ? QStringLiteral("Stock count %1 is counted blind.").arg(c->ref)
                              : QStringLiteral("Stock count %1 shows its quantities.").arg(c->ref));
}

// ---- ending a count ----------------------------------------------------------------------

void endCount(Context& ctx, const CountHeader& c, const QString& status, const QString& maker)
{
    ctx.exec("UPDATE stock_count SET status = ?2, closed_by = ?3, closed_at = ?4 WHERE stocktake_ref = ?1",
             {c.ref, status, maker, ctx.now()});
    ctx.exec("UPDATE client_activity SET status = 'CLOSED' WHERE activity = ?2 AND reference = ?1",
             {c.ref, c.type});
}

// cancel_stocktake (client, reference, user).
void cancel_stocktake(Context& ctx, const Args& args)
{
    const std::optional<CountHeader> c =
        requireCountIn(ctx, key(args, 0), key(args, 1), kWaiting, QStringLiteral("cancelled"));
    if (!c)
        return;
    if (c->type != kStocktake) {
        ctx.answerStatus(-1, QStringLiteral("%1 is a cycle count.").arg(c->ref),
                         QStringLiteral("Cancel it on the Cycle Count tab."));
        return;
    }
    endCount(ctx, *c, kCancelled, makerOf(ctx, args, 2));
    ctx.answerStatus(0, QStringLiteral("Stocktake %1 cancelled.").arg(c->ref),
                     QStringLiteral("The stock is as it was; nothing was posted."));
}

// cycle_count_cancel (option "ITEM"/"LOCATION", client, reference, user); the plan's
// items it held are due again.
void cycle_count_cancel(Context& ctx, const Args& args)
{
    const std::optional<CountHeader> c =
        requireCountIn(ctx, key(args, 1), key(args, 2), kWaiting, QStringLiteral("cancelled"));
    if (!c)
        return;
    if (c->type != kCycleCount) {
        ctx.answerStatus(-1, QStringLiteral("%1 is not a cycle count.").arg(c->ref),
                         QStringLiteral("Cancel it on the Stock Take tab."));
        return;
    }
    const QString option = key(args, 0);
    if (!option.isEmpty() && !same(option, c->option)) {
        ctx.answerStatus(-1, QStringLiteral("Cycle count %1 is counted by %2.")
                                 .arg(c->ref, c->option == QLatin1String("LOCATION") ? QStringLiteral("locations")
                                                                                     : QStringLiteral("items")));
        return;
    }
    endCount(ctx, *c, kCancelled, makerOf(ctx, args, 3));
    ctx.exec("UPDATE cycle_count_plan SET stocktake_ref = NULL WHERE stocktake_ref = ?1", {c->ref});
    ctx.answerStatus(0, QStringLiteral("Cycle count %1 cancelled.").arg(c->ref));
}

// stock_count_close_no_post (client, reference, user).
void stock_count_close_no_post(Context& ctx, const Args& args)
{
    const std::optional<CountHeader> c =
        requireCountIn(ctx, key(args, 0), key(args, 1), kWaiting, QStringLiteral("closed"));
    if (!c)
        return;
    endCount(ctx, *c, kClosed, makerOf(ctx, args, 2));
    ctx.answerStatus(0, QStringLiteral("Stock count %1 closed without posting.").arg(c->ref),
                     QStringLiteral("The stock is as it was."));
}

// The stock line a count line stands for: client, item, warehouse, location and pallet
// from column `place` of its row on, the attributes it was counted with (grade ... unit)
// from column `attributes` on; available.
stocklines::StockLine countedLine(const QVariantList& r, int place, int attributes, const QDateTime& now)
{
    stocklines::StockLine line;
    line.client = r.value(place).toString();
    line.item = r.value(place + 1).toString();
    line.warehouse = r.value(place + 2).toString();
    line.location = r.value(place + 3).toString();
    line.pallet = r.value(place + 4).toString();
    const char* const columns[] = {"grade", "lot_no", "batch_no", "expiry_date", "production_date",
                                   "owner", "size_code", "colour", "class_code", "uom"};
    for (int i = 0; i < int(std::size(columns)); ++i)
        line.values.insert(QString::fromLatin1(columns[i]), r.value(attributes + i));
    line.values.insert(QStringLiteral("stock_status"), QStringLiteral("AVAILABLE"));
    line.values.insert(QStringLiteral("received_at"), now);
    return line;
}

// The posted lines of a count, with what each stock line takes (the posting) or gives back
// (its reversal) through the ledger: one movement row per stock line under the count's
// reference, by the user the count's header records, with the line's remark.
void postCountLines(Context& ctx, const CountHeader& c, bool reversal, const QString& maker)
{
    using namespace stocklines;
    const ResultTable lines = ctx.query("SELECT rec_num, stock_id, posted_qty, remark, client, item_no, warehouse,"
                                        " location, pallet, grade, lot_no, batch_no, expiry_date, production_date,"
                                        " owner, size_code, colour, class_code, uom FROM stock_count_line"
                                        " WHERE stocktake_ref = ?1 AND posted_qty IS NOT NULL AND new_line = 'N'"
                                        " ORDER BY rec_num",
                                        {c.ref});
    const QString type = reversal ? QStringLiteral("COUNT REVERSAL") : QStringLiteral("COUNT POSTING");
    for (const QVariantList& l : lines.rows) {
        const double posted = l.value(2).toDouble();
        const Movement m{type, c.type, c.ref, maker, QString(), l.value(3).toString()};
        const std::optional<StockLine> line = readLine(ctx, l.value(1).toLongLong());
        if (line) {
            adjustStock(ctx, m, l.value(0).toInt(), *line, *line, line->qty + (reversal ? -posted : posted));
        } else if (reversal && posted < 0) {
            // A line the posting emptied (and so took away) comes back as it was counted.
            const qint64 id = stockIn(ctx, m, l.value(0).toInt(), countedLine(l, 4, 9, ctx.now()), -posted);
            ctx.exec("UPDATE stock_count_line SET stock_id = ?3 WHERE stocktake_ref = ?1 AND rec_num = ?2",
                     {c.ref, l.value(0), id});
        }
    }
}

// update_stock_variance (client, reference, user): closes the count and posts the
// variance of every counted line.
void update_stock_variance(Context& ctx, const Args& args)
{
    const std::optional<CountHeader> c =
        requireCountIn(ctx, key(args, 0), key(args, 1), kWaiting, QStringLiteral("posted"));
    if (!c)
        return;
    const QString maker = makerOf(ctx, args, 2);
    const QDateTime now = ctx.now();
    // Lines whose stock line is gone (moved or issued since) cannot take their variance.
    const int gone = ctx.scalar("SELECT COUNT(*) FROM stock_count_line l WHERE l.stocktake_ref = ?1"
                                " AND l.new_line = 'N' AND l.count_qty IS NOT NULL AND l.count_qty <> l.system_qty"
                                " AND NOT EXISTS (SELECT 1 FROM stock s WHERE s.stock_id = l.stock_id)",
                                {c->ref})
                         .toInt();
    ctx.exec("UPDATE stock_count_line SET posted_qty = count_qty - system_qty WHERE stocktake_ref = ?1"
             " AND new_line = 'N' AND count_qty IS NOT NULL AND count_qty <> system_qty"
             " AND EXISTS (SELECT 1 FROM stock s WHERE s.stock_id = stock_count_line.stock_id)",
             {c->ref});
    endCount(ctx, *c, kPosted, maker);
    postCountLines(ctx, *c, false, maker);
    const ResultTable found = ctx.query(
        "SELECT rec_num, client, item_no, warehouse, location, pallet, count_qty, grade, lot_no, batch_no,"
        " expiry_date, production_date, owner, size_code, colour, class_code, uom, remark FROM stock_count_line"
        " WHERE stocktake_ref = ?1 AND new_line = 'Y' AND count_qty > 0 ORDER BY rec_num",
        {c->ref});
    for (const QVariantList& r : found.rows) {
        // Stock the count found where there was none comes in as a line of its own.
        const stocklines::Movement m{QStringLiteral("COUNT POSTING"), c->type, c->ref, maker, QString(),
                                     r.value(17).toString()};
        const qint64 made = stocklines::stockIn(ctx, m, r.value(0).toInt(), countedLine(r, 1, 7, now),
                                                r.value(6).toDouble(), QStringLiteral("New stock line"));
        ctx.exec("UPDATE stock_count_line SET stock_id = ?3, posted_qty = count_qty WHERE stocktake_ref = ?1"
                 " AND rec_num = ?2",
                 {c->ref, r.value(0), made});
    }
    const int posted = ctx.scalar("SELECT COUNT(*) FROM stock_count_line WHERE stocktake_ref = ?1"
                                  " AND posted_qty IS NOT NULL",
                                  {c->ref})
                           .toInt();
    const int uncounted = ctx.scalar("SELECT COUNT(*) FROM stock_count_line WHERE stocktake_ref = ?1"
                                     " AND count_qty IS NULL",
                                     {c->ref})
                              .toInt();
    QString detail = QStringLiteral("%1 posted; %2.")
                         .arg(howMany(posted, "variance", "variances"),
                              howMany(uncounted, "line not counted was left as it was",
                                      "lines not counted were left as they were"));
    if (gone > 0)
        detail += QStringLiteral(" %1 not posted: their stock has moved since the count opened.")
                      .arg(howMany(gone, "counted line was", "counted lines were"));
    ctx.answerStatus(0, QStringLiteral("Stock count %1 closed and posted.").arg(c->ref), detail);
}

// stocktake_posting_reverse (user, client, reference): takes the posted quantities off
// again, removing the stock lines the posting made once they are empty. Refused whole
// when stock has moved so that a quantity would fall below zero or a line is gone.
void stocktake_posting_reverse(Context& ctx, const Args& args)
{
    const std::optional<CountHeader> c =
        requireCountIn(ctx, key(args, 1), key(args, 2), kPosted, QStringLiteral("reversed"));
    if (!c)
        return;
    // A line the posting emptied is gone by the posting itself and comes back; any other
    // line gone has moved since.
    const int gone = ctx.scalar("SELECT COUNT(*) FROM stock_count_line l WHERE l.stocktake_ref = ?1"
                                " AND l.posted_qty IS NOT NULL AND NOT (l.new_line = 'N' AND l.count_qty = 0)"
                                " AND NOT EXISTS (SELECT 1 FROM stock s WHERE s.stock_id = l.stock_id)",
                                {c->ref})
                         .toInt();
    const int negative = ctx.scalar("SELECT COUNT(*) FROM stock_count_line l JOIN stock s ON s.stock_id = l.stock_id"
                                    " WHERE l.stocktake_ref = ?1 AND l.posted_qty IS NOT NULL"
                                    " AND s.qty - l.posted_qty < 0",
                                    {c->ref})
                             .toInt();
    if (gone > 0 || negative > 0) {
        ctx.answerStatus(-1, QStringLiteral("The posting of %1 cannot be reversed: stock has moved since.").arg(c->ref),
                         QStringLiteral("%1 gone and %2 would fall below zero.")
                             .arg(howMany(gone, "posted stock line is", "posted stock lines are"))
                             .arg(negative));
        return;
    }
    const QString maker = makerOf(ctx, args, 0);
    ctx.exec("UPDATE stock_count SET status = ?2, reversed_by = ?3, reversed_at = ?4 WHERE stocktake_ref = ?1",
             {c->ref, kReversed, maker, ctx.now()});
    postCountLines(ctx, *c, true, maker);
    // The lines the posting found go again; each takes its movement with it.
    const ResultTable found = ctx.query("SELECT rec_num, stock_id, posted_qty, remark FROM stock_count_line"
                                        " WHERE stocktake_ref = ?1 AND posted_qty IS NOT NULL AND new_line = 'Y'"
                                        " ORDER BY rec_num",
                                        {c->ref});
    for (const QVariantList& l : found.rows) {
        const std::optional<stocklines::StockLine> line = stocklines::readLine(ctx, l.value(1).toLongLong());
        if (!line)
            continue;
        const stocklines::Movement m{QStringLiteral("COUNT REVERSAL"), c->type, c->ref, maker, QString(),
                                     l.value(3).toString()};
        stocklines::adjustStock(ctx, m, l.value(0).toInt(), *line, *line, line->qty - l.value(2).toDouble());
    }
    const int reversed = ctx.scalar("SELECT COUNT(*) FROM stock_count_line WHERE stocktake_ref = ?1"
                                    " AND posted_qty IS NOT NULL",
                                    {c->ref})
                             .toInt();
    ctx.answerStatus(0, QStringLiteral("Posting of stock count %1 reversed.").arg(c->ref),
                     howMany(reversed, "stock line is", "stock lines are")
                         + QStringLiteral(" back to the quantities before the posting."));
}

// ---- reports ------------------------------------------------------------------------------

// rpt_stock_count (client, reference, option): the count's lines by warehouse, aisle and
// location; "VARIANCE" only the counted lines that differ. A blind count's sheet
// ("SHEET") leaves out the quantities the counters must not see.
void rpt_stock_count(Context& ctx, const Args& args)
{
    const std::optional<CountHeader> c = readCount(ctx, key(args, 1));
    const bool ok = c && countOfClient(*c, key(args, 0));
    const bool hide = ok && c->blind && isWord(args, 2, "SHEET");
    ctx.answerQuery(
        "SELECT h.stocktake_ref, h.client, h.count_type, h.status, h.count_date, l.warehouse, l.aisle,"
        " l.location, " + shownPalletColumn("l.pallet", "pallet") + ", l.item_no, p.description, l.uom, l.lot_no, l.expiry_date,"
        " CASE WHEN ?3 = 1 THEN NULL ELSE l.system_qty END AS system_qty, l.count_qty,"
        " CASE WHEN ?3 = 1 OR l.count_qty IS NULL THEN NULL ELSE l.count_qty - l.system_qty END AS variance,"
        " l.remark FROM stock_count_line l JOIN stock_count h ON h.stocktake_ref = l.stocktake_ref"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE l.stocktake_ref = ?1 AND ?2 = 1"
        " AND (?4 = 0 OR (l.count_qty IS NOT NULL AND l.count_qty <> l.system_qty))"
        " ORDER BY l.warehouse, l.aisle, l.location, l.pallet, l.item_no, l.rec_num",
        {ok ? c->ref : QString(), ok ? 1 : 0, hide ? 1 : 0, isWord(args, 2, "VARIANCE") ? 1 : 0});
}

// rpt_cycle_count_worksheet (client, customer-owner, date "yyyy/mm/dd"): the stock of the
// items planned for that day, where the counters find it, with an empty column to write
// the count in.
void rpt_cycle_count_worksheet(Context& ctx, const Args& args)
{
    QDate day = QDate::fromString(key(args, 2), QStringLiteral("yyyy/MM/dd"));
    if (!day.isValid()) {
        try {
            day = args.date(2);
        } catch (const ProcedureError&) {
        }
    }
    ctx.answerQuery(
        "SELECT p.client, p.count_date, s.warehouse, s.location, " + shownPalletColumn("s.pallet", "pallet") + ", p.item_no, pr.description, s.uom,"
        " s.lot_no, s.qty, NULL AS counted FROM cycle_count_plan p"
        " JOIN stock s ON s.client = p.client AND s.item = p.item_no AND s.qty > 0"
        " LEFT JOIN product pr ON pr.client = p.client AND pr.item = p.item_no"
        " WHERE p.client = ?1 AND p.customer = ?2 AND p.count_date = ?3"
        " ORDER BY s.warehouse, s.location, s.pallet, p.item_no",
        {key(args, 0), key(args, 1), day.isValid() ? QVariant(day) : QVariant()});
}

// ---- the stock picker's lists ------------------------------------------------------------------
//
// Every list answers the same first eighteen columns, which the picker hands back to its
// opener and sends into sales-order lines by position: 0 grade, 1 quantity available,
// 2 reference, 3 receipt date, 4 unit, 5 lot, 6 batch, 7 expiry, 8 production date,
// 9 colour, 10 size, 11 class, 12 customs lot, 13 owner, 14 packing, 15 quantity per
// packing, 16 supplier, 17 the item (attribute list), the pallet as shown (without its
// suffix; pallet list) or the location (location list); then the warehouse and what
// else helps the user choose.

QByteArray pickerColumns(const Context& ctx, const QByteArray& column17)
{
    return "SELECT s.grade AS Grade, SUM(s.qty - s.qty_reserved) AS qty_avail, NULL AS reference, "
           + ctx.dateOf("MIN(s.received_at)") + " AS receipt_date, s.uom AS UOM, s.lot_no AS Lot_No, s.batch_no AS Batch_No,"
           " s.expiry_date AS Expiry_Date, s.production_date AS Prod_Date, s.colour AS Item_Color,"
           " s.size_code AS Item_Size, s.class_code AS Item_Class, s.custom_lot AS Custom_Lot, s.owner AS Owner,"
           " NULL AS PPQ_Packing, NULL AS PPQ_Qty, s.supplier AS Supplier, "
           + column17;
}

const char* const kPickerGroup =
    " GROUP BY s.grade, s.uom, s.lot_no, s.batch_no, s.expiry_date, s.production_date, s.colour, s.size_code,"
    " s.class_code, s.custom_lot, s.owner, s.supplier";

// The picker's rows: the first receipt of the stock as the receipt date.
ResultTable pickerRows(Context& ctx, const QByteArray& sql, const QVariantList& binds)
{
    return ctx.query(sql, binds, {{QStringLiteral("receipt_date"), ValueKind::Date}});
}

// "STKQRYPLT" (client, item, warehouse): the item's available stock by pallet.
void popupStockByPallet(Context& ctx, const Args& args)
{
    ctx.answer(pickerRows(ctx,
        pickerColumns(ctx, shownPalletColumn("s.pallet", "Pallet") + ", s.warehouse AS Warehouse,"
                      " s.location AS Location")
            + " FROM stock s WHERE s.client = ?1 AND s.item = ?2 AND (?3 IS NULL OR s.warehouse = ?3)"
              " AND s.qty > 0 AND s.pallet IS NOT NULL AND LENGTH(s.pallet) > 1 AND s.stock_status = 'AVAILABLE'"
            + kPickerGroup + ", s.pallet, s.warehouse, s.location ORDER BY s.pallet, s.location",
        {key(args, 1), key(args, 2), keyOrNull(args, 3)}));
}

// "STKQRYLOC" (client, item, warehouse): the item's available stock by location (goods
// picked, receiving, in transit or held are no stock to choose).
void popupStockByLocation(Context& ctx, const Args& args)
{
    ctx.answer(pickerRows(ctx,
        pickerColumns(ctx, "s.location AS Location, s.warehouse AS Warehouse, COUNT(DISTINCT s.pallet) AS Pallets")
            + " FROM stock s WHERE s.client = ?1 AND s.item = ?2 AND (?3 IS NULL OR s.warehouse = ?3)"
              " AND s.qty > 0 AND s.location IS NOT NULL AND s.stock_status = 'AVAILABLE'"
            + kPickerGroup + ", s.location, s.warehouse ORDER BY s.location, s.grade, s.lot_no",
        {key(args, 1), key(args, 2), keyOrNull(args, 3)}));
}

} // namespace

// The item enquiry's shape of get_attribute_qty ("QISTKAT" ...), in item_queries.cpp.
void itemEnquiryAttributeStock(Context& ctx, const Args& args);

namespace {

// get_attribute_qty ("STKQRY1", client, item, lot, batch, -, -, grade, six spare values,
// customer, customs lot, "Y", warehouse): the item's available stock by attributes;
// stock owned by another customer is left out for a customer's order.
void get_attribute_qty(Context& ctx, const Args& args)
{
    if (isWord(args, 0, "QISTKAT")) {
        itemEnquiryAttributeStock(ctx, args);
        return;
    }
    ctx.answer(pickerRows(ctx,
        pickerColumns(ctx, "s.item AS item_no, s.warehouse AS Warehouse")
            + " FROM stock s WHERE s.client = ?1 AND s.item = ?2 AND s.qty > s.qty_reserved"
              " AND s.stock_status = 'AVAILABLE'"
              " AND (?3 IS NULL OR s.lot_no = ?3) AND (?4 IS NULL OR s.batch_no = ?4)"
              " AND (?5 IS NULL OR s.grade = ?5)"
              " AND (?6 IS NULL OR s.owner IS NULL OR s.owner = '' OR s.owner = ?6)"
              " AND (?7 IS NULL OR s.custom_lot = ?7) AND (?8 IS NULL OR s.warehouse = ?8)"
            + kPickerGroup + ", s.item, s.warehouse"
              " ORDER BY s.grade, s.expiry_date, s.lot_no, s.colour, s.size_code",
        {key(args, 1), key(args, 2), keyOrNull(args, 3), keyOrNull(args, 4), keyOrNull(args, 7),
         keyOrNull(args, 14), keyOrNull(args, 15), keyOrNull(args, 17)}));
}

// item_size_color_stock_get (client, item, customer): the item's available stock as a
// matrix: `item_no`, `Grade`, `Item_Color`, `Item_Class`, `UOM`, then one column per
// size of the size code table, named by the size; no row when the item has no stock by
// size.
void item_size_color_stock_get(Context& ctx, const Args& args)
{
    ResultTable t;
    t.columns = {"item_no", "Grade", "Item_Color", "Item_Class", "UOM"};
    const ResultTable sizes = ctx.query("SELECT param_code FROM parameter WHERE param_group = 'SIZE'"
                                        " AND status = 'ACTIVE' ORDER BY sort_seq, param_code");
    QHash<QString, int> sizeColumn;
    for (const QVariantList& s : sizes.rows) {
        sizeColumn.insert(s.value(0).toString().toUpper(), int(t.columns.size()));
        t.columns.append(s.value(0).toString());
    }
    const ResultTable stock = ctx.query(
        "SELECT s.item, s.grade, s.colour, s.class_code, s.uom, s.size_code, SUM(s.qty - s.qty_reserved)"
        " FROM stock s WHERE s.client = ?1 AND s.item = ?2 AND s.qty > s.qty_reserved"
        " AND s.stock_status = 'AVAILABLE' AND s.size_code IS NOT NULL AND s.size_code <> ''"
        " AND (?3 IS NULL OR s.owner IS NULL OR s.owner = '' OR s.owner = ?3)"
        " GROUP BY s.item, s.grade, s.colour, s.class_code, s.uom, s.size_code"
        " ORDER BY s.grade, s.colour, s.class_code, s.uom",
        {key(args, 0), key(args, 1), keyOrNull(args, 2)});
    QHash<QString, int> rowOf;
    for (const QVariantList& r : stock.rows) {
        const int col = sizeColumn.value(r.value(5).toString().toUpper(), -1);
        if (col < 0)
            continue;
        const QString rowKey = QStringList{r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                                           r.value(4).toString()}
                                   .join(QChar(0x1f));
        if (!rowOf.contains(rowKey)) {
            rowOf.insert(rowKey, int(t.rows.size()));
            QVariantList row{r.value(0), r.value(1), r.value(2), r.value(3), r.value(4)};
            for (int i = 5; i < t.columns.size(); ++i)
                row.append(QVariant());
            t.rows.append(row);
        }
        t.rows[rowOf.value(rowKey)][col] = r.value(6);
    }
    ctx.answer(t);
}

// ---- demo data ---------------------------------------------------------------------------------

void demoStockCounts(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    addGridLayout(ctx, QStringLiteral("STOCKCOUNTMGTITEM"), {{"Item", 16, "L"}, {"Description", 40, "L"}});
    addGridLayout(ctx, QStringLiteral("STOCKCOUNTMGTLOCATION"),
                  {{"Warehouse", 10, "L"}, {"Location", 16, "L"}, {"Zone", 8, "C"}});
    addGridLayout(ctx, QStringLiteral("STOCK_COUNT_AISLE"),
                  {{"Aisle", 6, "L"}, {"Lines", 5, "R"}, {"Counted", 9, "R"}, {"Var", 4, "R"}});
    addGridLayout(ctx, QStringLiteral("STOCK_COUNT_LOC"),
                  {{"Location", 11, "L"}, {"Lines", 5, "R"}, {"Counted", 9, "R"}, {"Var", 4, "R"}});
    // The quantities come right after the pallet and item, which stay in view as the
    // list scrolls, so that counting needs no scrolling.
    addGridLayout(ctx, QStringLiteral("STOCK_COUNT"),
                  {{"Pallet ID", 12, "L"},  {"Item Code", 12, "L"}, {"UOM", 5, "C"},
                   {"System Qty", 11, "R"}, {"Count Qty", 10, "R"}, {"Variance", 9, "R"},
                   {"Count #", 8, "R"},     {"Description", 24, "L"}, {"Grade", 6, "C"},
                   {"Lot", 10, "L"},        {"Batch", 10, "L"},     {"Expiry", 10, "C"},
                   {"Production", 10, "C"}, {"Size", 6, "L"},       {"Color", 8, "L"},
                   {"Class", 6, "L"},       {"Owner", 8, "L"},      {"Remarks", 20, "L"},
                   {"Location", 12, "L"},   {"-", 0, "L"},          {"Stock ID", 8, "R"}});

    addParameters(ctx, QStringLiteral("CATEGORY"),
                  {{"DRY FOOD", "Dry food and groceries", ""}, {"HOUSEHOLD", "Household goods", ""},
                   {"APPAREL", "Apparel", ""}, {"ELECTRICAL", "Electrical appliances", ""}});
    addParameters(ctx, QStringLiteral("ABC CLASS"),
                  {{"A", "Fast moving", ""}, {"B", "Medium moving", ""}, {"C", "Slow moving", ""}});
    addParameters(ctx, QStringLiteral("ABC VALUE"),
                  {{"A", "High value", ""}, {"B", "Medium value", ""}, {"C", "Low value", ""}});
    addParameters(ctx, QStringLiteral("COLOR"), {{"RED", "Red", ""}, {"BLUE", "Blue", ""}, {"WHITE", "White", ""}});
    // The count reports: the system report's code, and the report's third parameter.
    addParameters(ctx, QStringLiteral("STOCKTAKE_REPORT_ZEV"),
                  {{"SYSRPT - STOCK COUNT SHEET", "Stock Count Sheet", "SHEET"},
                   {"SYSRPT - STOCK COUNT VARIANCE", "Stock Count Variance", "VARIANCE"}});

    struct Report {
        const char* name;
        const char* file;
        const char* description;
    };
    const Report reports[] = {
        {"SYSRPT - STOCK COUNT SHEET", "Stock Count Sheet.rpt", "The lines of a stock count by location."},
        {"SYSRPT - STOCK COUNT VARIANCE", "Stock Count Variance.rpt", "The counted lines of a stock count that differ."},
        {"SYSRPT - CYCLE COUNT WORKSHEET", "Cycle Count Worksheet.rpt", "The stock of the items planned for one day."},
    };
    for (const Report& r : reports)
        addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                         {"report_name", "report_type", "report_group", "template_name", "report_description",
                          "dest_printer", "changed_by", "changed_at"},
                         {{r.name, "SYSTEM REPORTS", "STOCK COUNT", r.file, r.description, "SYSTEM", "SYSTEM", now}});

    // This year's and next year's calendars: each month's weekdays.
    const QLocale english(QLocale::English);
    for (int year : {now.date().year(), now.date().year() + 1})
        for (int m = 1; m <= 12; ++m)
            addRowsIfMissing(ctx, QStringLiteral("calendar_workday"), {"cyear", "cmonth"},
                             {"cyear", "nmonth", "cmonth", "work_day", "maker"},
                             {{QString::number(year), m, english.standaloneMonthName(m),
                               weekdaysOfMonth(QDate(year, m, 1)), "{SYSTEM}"}});

    // A garment kept by size and colour.
    addRowsIfMissing(ctx, QStringLiteral("product"), {"client", "item"},
                     {"client", "item", "description", "base_uom", "unit_price", "product_group", "category",
                      "size_flag", "colour_flag", "default_grade", "created_at", "created_by"},
                     {{"DEMO", "TSHIRT-01", "Cotton T-Shirt Crew Neck", "EA", 25.0, "GENERAL", "APPAREL", "Y", "Y", "A",
                       now, "SYSTEM"}});
    addRowsIfMissing(ctx, QStringLiteral("product_uom"), {"client", "item", "uom"},
                     {"client", "item", "uom", "qty_per_uom", "seq"},
                     {{"DEMO", "TSHIRT-01", "EA", 1, 1}, {"DEMO", "TSHIRT-01", "CTN", 50, 2},
                      {"DEMO", "TSHIRT-01", "PALLET", 1000, 3}});
    int seq = 0;
    QList<QVariantList> attributes;
    for (const char* size : {"S", "M", "L", "XL"})
        attributes.append({"DEMO", "TSHIRT-01", "SIZE", size, ++seq});
    for (const char* colour : {"RED", "BLUE"})
        attributes.append({"DEMO", "TSHIRT-01", "COLOR", colour, ++seq});
    addRowsIfMissing(ctx, QStringLiteral("item_attribute"), {"client", "item", "attribute_kind", "attribute_value"},
                     {"client", "item", "attribute_kind", "attribute_value", "sort_seq"}, attributes);
    if (!anyRow(ctx, "SELECT 1 FROM stock WHERE client = 'DEMO' AND item = 'TSHIRT-01'", {})) {
        addRows(ctx, QStringLiteral("stock"),
                {"client", "item", "warehouse", "location", "pallet", "qty", "grade", "size_code", "colour", "uom",
                 "received_at"},
                {{"DEMO", "TSHIRT-01", "WH01", "A-02-02-1", "P000000120", 40, "A", "S", "RED", "EA", now},
                 {"DEMO", "TSHIRT-01", "WH01", "A-02-02-1", "P000000120", 60, "A", "M", "RED", "EA", now},
                 {"DEMO", "TSHIRT-01", "WH01", "A-02-02-2", "P000000130", 35, "A", "L", "RED", "EA", now},
                 {"DEMO", "TSHIRT-01", "WH01", "A-02-02-2", "P000000130", 50, "A", "M", "BLUE", "EA", now},
                 {"DEMO", "TSHIRT-01", "WH01", "A-02-03-1", "P000000140", 20, "A", "XL", "BLUE", "EA", now}});
    }
}

} // namespace

// The inventory-status closing balance of the count management screen (stock_status.cpp).
void registerStockStatus();

void registerStockCounts()
{
    registerStockStatus();
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("create_stocktake2"), create_stocktake2, Access::Write, actor(11));
    registerProcedure(QStringLiteral("create_stocktake_random"), create_stocktake_random, Access::Write, actor(3));
    registerProcedure(QStringLiteral("stocktake_master_get"), stocktake_master_get, read, signedOn());
    registerProcedure(QStringLiteral("stocktake_blind_count_update"), stocktake_blind_count_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("cycle_count_item_initiate"), cycle_count_item_initiate, Access::Write, actor(3));
    registerProcedure(QStringLiteral("cycle_count_location_initiate"), cycle_count_location_initiate, Access::Write, actor(3));
    registerProcedure(QStringLiteral("cycle_count_detail_get"), cycle_count_detail_get, read, signedOn());
    registerProcedure(QStringLiteral("calendar_workday_get"), calendar_workday_get, read, signedOn());
    registerProcedure(QStringLiteral("client_customer_item_count_get"), client_customer_item_count_get, read, signedOn());
    registerProcedure(QStringLiteral("count_date_get"), count_date_get, read, signedOn());
    registerProcedure(QStringLiteral("cycle_count_item_select"), cycle_count_item_select, Access::Write, actor(4));
    registerProcedure(QStringLiteral("cancel_stocktake"), cancel_stocktake, Access::Write, actor(3));
    registerProcedure(QStringLiteral("cycle_count_cancel"), cycle_count_cancel, Access::Write, actor(4));
    registerProcedure(QStringLiteral("update_stock_variance"), update_stock_variance, Access::Write, actor(3));
    registerProcedure(QStringLiteral("stock_count_close_no_post"), stock_count_close_no_post, Access::Write, actor(3));
    registerProcedure(QStringLiteral("stocktake_posting_reverse"), stocktake_posting_reverse, Access::Write, actor(1));
    registerProcedure(QStringLiteral("stocktake_ref_get"), stocktake_ref_get, read, signedOn());
    registerProcedure(QStringLiteral("stock_count_whse_location_get"), stock_count_whse_location_get, read, signedOn());
    registerProcedure(QStringLiteral("get_stock_count"), get_stock_count, read, signedOn());
    registerProcedure(QStringLiteral("update_stock_count"), update_stock_count, Access::Write, actor(23));
    registerProcedure(QStringLiteral("rpt_stock_count"), rpt_stock_count, read, signedOn());
    registerProcedure(QStringLiteral("rpt_cycle_count_worksheet"), rpt_cycle_count_worksheet, read, signedOn());
    registerProcedure(QStringLiteral("get_attribute_qty"), get_attribute_qty, read, signedOn());
    registerProcedure(QStringLiteral("item_size_color_stock_get"), item_size_color_stock_get, read, signedOn());
    registerPopupHelpKind(QStringLiteral("STKQRYPLT"), popupStockByPallet);
    registerPopupHelpKind(QStringLiteral("STKQRYLOC"), popupStockByLocation);
    registerInitStep(QStringLiteral("stock counts"), demoStockCounts);
}

} // namespace server::procedures
