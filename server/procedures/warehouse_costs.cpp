// Warehouse operations costing: a warehouse's yearly cost lines (page WAREHOUSE) and the
// operation cost lines of its zones (page COSTING), each load with the warehouse facts the
// storage calculator starts from, the copy of a year, the what-if amounts cleared, the
// handling cost per billable service, the report's data and the demo rows (schema 492).

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Billing.h"
#include "server/procedures/Common.h"

#include <QRegularExpression>
#include <cmath>

namespace server::procedures::billing {

namespace {

using platform::ResultTable;

// Page keys as they are stored in page_key. The procedures that take a page key upper-case it
// before comparing, so these values must stay in upper case or no request would match them.
const QString kWarehousePage = QStringLiteral("WAREHOUSE");
const QString kCostingPage = QStringLiteral("COSTING");

// The order is a contract: warehouse_costs_get fills its rows by position in this same order, and
// answerFactsStatus uses the size of the list to pad a refusal row. A column added here needs its
// value added in warehouse_costs_get too.
const QStringList kCostColumns{"whse_cost_code", "whse_cost_descr", "whse_cost_group", "year_zone", "amount",
                               "simulation"};
// Same order and same count as the six values warehouseFacts returns, because the facts are
// appended to a row by position, with no names to match them up.
const QStringList kFactColumns{"warehouse_area", "num_pallet", "usage_percent", "pallet_height", "pallet_depth",
                               "pallet_width"};

// The comparison is case-sensitive, so callers pass the key already upper-cased.
bool knownPage(const QString& page)
{
    return page == kWarehousePage || page == kCostingPage;
}

bool knownWarehouse(Context& ctx, const QString& warehouse)
{
    // The empty test comes first, so a blank key is refused without a query.
    return !warehouse.isEmpty() && anyRow(ctx, "SELECT 1 FROM warehouse WHERE warehouse = ?1", {warehouse});
}

// Used for writes only; the listing takes a year of any text.
bool plainYear(const QString& year)
{
    // The pattern is anchored at both ends and accepts 1900 to 2199: "2026" passes, "26", "1899"
    // and "2026A" do not. Being static, it is built once and reused.
    static const QRegularExpression fourDigits(QStringLiteral("^(19|20|21)[0-9]{2}$"));
    return fourDigits.match(year).hasMatch();
}

// The facts of the warehouse (a zone of it when one is named): its area, the pallets in
// store, the share of its locations holding stock in percent, and its standard pallet size.
QVariantList warehouseFacts(Context& ctx, const QString& warehouse, const QString& zone)
{
    const ResultTable w = ctx.query("SELECT warehouse_area, pallet_height, pallet_depth, pallet_width FROM warehouse"
                                    " WHERE warehouse = ?1",
                                    {warehouse});
    // Six nulls, one per fact column, keep the answer as wide as its header. The refusals for an
    // unknown warehouse rely on this, as they ask for the facts all the same.
    if (w.rows.isEmpty())
        return {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    // A blank zone is bound as NULL, which switches off the zone test in both queries below; bound
    // as an empty text it would look for a zone of that name instead.
    const QVariant zoneBind = zone.isEmpty() ? QVariant() : QVariant(zone);
    // COUNT(*) counts the locations, COUNT(u.location) only those where the left join found stock.
    // The DISTINCT in the subquery matters: without it a location with three stock rows would
    // count three times in both figures.
    const ResultTable use = ctx.query(
        "SELECT COUNT(*), COUNT(u.location) FROM location l LEFT JOIN (SELECT DISTINCT location FROM stock"
        " WHERE warehouse = ?1 AND qty > 0) u ON u.location = l.location"
        " WHERE l.warehouse = ?1 AND (?2 IS NULL OR l.zone = ?2)",
        {warehouse, zoneBind});
    const qint64 locations = use.rows.value(0).value(0).toLongLong();
    const qint64 used = use.rows.value(0).value(1).toLongLong();
    // A pallet spread over several stock rows counts once, and stock without a pallet is left out.
    // The inner join to location is what lets the zone filter apply, and it also drops stock whose
    // location is not on file for the warehouse.
    const qint64 pallets =
        ctx.scalar("SELECT COUNT(DISTINCT s.pallet) FROM stock s JOIN location l ON l.warehouse = s.warehouse"
                   " AND l.location = s.location WHERE s.warehouse = ?1 AND s.qty > 0 AND s.pallet IS NOT NULL"
                   " AND (?2 IS NULL OR l.zone = ?2)",
                   {warehouse, zoneBind})
            .toLongLong();
    const QVariantList row = w.rows.first();
    // The pallet count and the percentage go between the area and the pallet sizes, to follow
    // kFactColumns rather than the order of the select. With 3 of 8 locations in use the share is
    // 100 * 3 / 8 = 37.5; a warehouse or zone without locations gives 0 instead of dividing by
    // zero.
    return {row.value(0), pallets, locations > 0 ? cents(100.0 * double(used) / double(locations)) : 0.0,
            row.value(1), row.value(2), row.value(3)};
}

// Answers a refusal as one row with the same columns as the cost list, so the caller reads the
// status and the facts from the same places in both cases. The facts must be the six values of
// warehouseFacts.
void answerFactsStatus(Context& ctx, const QVariantList& facts, int status, const QString& msg,
                       const QString& msg2 = QString())
{
    ResultTable t;
    t.columns = QStringList{"sqlstatus", "sqlmsg", "sqlmsg2"} + kFactColumns + kCostColumns;
    QVariantList row{status, msg, msg2};
    row += facts;
    // The cost columns are filled with nulls so that the row has as many values as the header has
    // names: 3 for the status, 6 facts and 6 cost columns.
    for (int i = 0; i < kCostColumns.size(); ++i)
        row.append(QVariant());
    t.rows.append(row);
    ctx.answer(t);
}

// warehouse_costs_get (warehouse, page key, year or zone): every cost code the page offers
// with what the year or zone has saved (an unsaved code with no amount), then any saved
// line the catalogue no longer offers; each row with the status and the warehouse facts.
// A year of any text is listed (the screen loads at every keystroke); a zone must be one
// of the warehouse's.
void warehouse_costs_get(Context& ctx, const Args& args)
{
    const QString warehouse = key(args, 0);
    const QString page = key(args, 1).toUpper();
    const QString yearZone = key(args, 2);
    // The warehouse is checked before the page and the zone, because the zone lookup further down
    // searches within that warehouse.
    if (!knownWarehouse(ctx, warehouse))
        return answerFactsStatus(ctx, warehouseFacts(ctx, warehouse, QString()), -1,
                                 QStringLiteral("Please specify a valid warehouse."), warehouse);
    if (!knownPage(page))
        return answerFactsStatus(ctx, warehouseFacts(ctx, warehouse, QString()), -1,
                                 QStringLiteral("Unknown costing page."), page);
    // The blank test stands before the query, so no lookup runs without a zone, and the same test
    // then picks which of the two messages is sent.
    if (page == kCostingPage
        && (yearZone.isEmpty()
            || !anyRow(ctx, "SELECT 1 FROM zone WHERE warehouse = ?1 AND zone = ?2", {warehouse, yearZone})))
        return answerFactsStatus(ctx, warehouseFacts(ctx, warehouse, QString()), -1,
                                 yearZone.isEmpty() ? QStringLiteral("Please choose a zone.")
                                                    : QStringLiteral("Zone %1 is not a zone of warehouse %2.")
                                                          .arg(yearZone, warehouse));
    // Only a blank year is refused here. A half-typed "202" goes on to the query and lists the
    // catalogue's codes, with no amounts unless lines were saved under that text.
    if (page == kWarehousePage && yearZone.isEmpty())
        return answerFactsStatus(ctx, warehouseFacts(ctx, warehouse, QString()), -1,
                                 QStringLiteral("Please specify the year."));
    // Only the costing page narrows the facts to a zone. On the other page yearZone holds a year,
    // and passing it on would search for a zone called "2026" and bring the pallets and the usage
    // down to 0.
    const QVariantList facts = warehouseFacts(ctx, warehouse, page == kCostingPage ? yearZone : QString());
    // The tests on the saved line sit in the ON clause, not in WHERE, so that a code without a
    // saved line keeps its row with a null amount. COALESCE prefers the saved wording to the
    // catalogue's. NOT EXISTS keeps the second half from repeating a line of the first, and its
    // 999999 sorts those lines behind the catalogue's codes, whose own sequence numbers are
    // expected to be lower. ORDER BY 6, 1 means sequence, then code.
    const ResultTable lines = ctx.query(
        "SELECT c.whse_cost_code, COALESCE(w.whse_cost_descr, c.whse_cost_descr),"
        " COALESCE(w.whse_cost_group, c.whse_cost_group), w.amount, w.simulation, c.sort_seq"
        " FROM warehouse_cost_code c LEFT JOIN warehouse_cost w ON w.warehouse = ?1 AND w.page_key = ?2"
        " AND w.year_zone = ?3 AND w.whse_cost_code = c.whse_cost_code WHERE c.page_key = ?2"
        " UNION ALL SELECT w.whse_cost_code, w.whse_cost_descr, w.whse_cost_group, w.amount, w.simulation, 999999"
        " FROM warehouse_cost w WHERE w.warehouse = ?1 AND w.page_key = ?2 AND w.year_zone = ?3"
        " AND NOT EXISTS (SELECT 1 FROM warehouse_cost_code c WHERE c.page_key = ?2"
        " AND c.whse_cost_code = w.whse_cost_code) ORDER BY 6, 1",
        {warehouse, page, yearZone});
    ResultTable t;
    t.columns = QStringList{"sqlstatus", "sqlmsg", "sqlmsg2"} + kFactColumns + kCostColumns;
    // The status is carried by the rows themselves, so a page with neither catalogue codes nor
    // saved lines is answered with the header alone and no status row.
    for (const QVariantList& line : lines.rows) {
        QVariantList row{0, QString(), QString()};
        row += facts;
        // yearZone goes in fourth, between the group and the amount, as kCostColumns wants it. The
        // sixth value of the query, the sort sequence, served the ordering only and is not sent.
        row += QVariantList{line.value(0), line.value(1), line.value(2), yearZone, line.value(3), line.value(4)};
        t.rows.append(row);
    }
    ctx.answer(t);
}

// The year or zone a write names, checked for its page; an empty text when it is good,
// else the refusal.
QString yearZoneRefusal(Context& ctx, const QString& warehouse, const QString& page, const QString& yearZone)
{
    // Stricter than the listing: a write under a half-typed year would leave lines that belong to
    // no real year.
    if (page == kWarehousePage && !plainYear(yearZone))
        return yearZone.isEmpty() ? QStringLiteral("Please specify the year.")
                                  : QStringLiteral("%1 is not a year (four digits, e.g. 2026).").arg(yearZone);
    if (page == kCostingPage
        && (yearZone.isEmpty()
            || !anyRow(ctx, "SELECT 1 FROM zone WHERE warehouse = ?1 AND zone = ?2", {warehouse, yearZone})))
        return yearZone.isEmpty() ? QStringLiteral("Please choose a zone.")
                                  : QStringLiteral("Zone %1 is not a zone of warehouse %2.").arg(yearZone, warehouse);
    // An unknown page also ends up here and counts as good, so pageRefusal has to run first when
    // the page comes from the caller.
    return QString();
}

// Checks shared by the update and the delete. An empty text means the warehouse and the page are
// good, else it is the message to send back. The page must already be upper-cased.
QString pageRefusal(Context& ctx, const QString& warehouse, const QString& page)
{
    if (!knownWarehouse(ctx, warehouse))
        return QStringLiteral("Please specify a valid warehouse.");
    if (!knownPage(page))
        return QStringLiteral("Unknown costing page %1.").arg(page);
    return QString();
}

// warehouse_costs_update (maker, warehouse, page key, year or zone, cost code, description,
// cost group, amount, simulation): one line saved; a code the page's catalogue does not
// offer and no line has is refused, so that only the listed lines are kept.
void warehouse_costs_update(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString warehouse = key(args, 1);
    const QString page = key(args, 2).toUpper();
    const QString yearZone = key(args, 3);
    const QString code = key(args, 4);
    QString refusal = pageRefusal(ctx, warehouse, page);
    // Runs only once the page is known to be good, since the year or zone rule depends on it, and
    // so the first refusal found is the one reported.
    if (refusal.isEmpty())
        refusal = yearZoneRefusal(ctx, warehouse, page, yearZone);
    if (!refusal.isEmpty())
        return ctx.answerStatus(-1, refusal);
    if (code.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please pick a cost line first."));
    const QVariant amount = numberOrNull(ctx, args, 7, QStringLiteral("The amount"));
    const QVariant simulation = numberOrNull(ctx, args, 8, QStringLiteral("The simulation"));
    // A null QVariant converts to 0, so a blank amount or simulation passes this test and is told
    // apart from a real 0 only when the line is written.
    if (amount.toDouble() < 0 || simulation.toDouble() < 0)
        return ctx.answerStatus(-1, QStringLiteral("A cost may not be negative."));
    // One of the two lookups is enough: a code dropped from the catalogue can still be amended
    // where a line of it exists, but cannot be started in another year or zone.
    const bool offered =
        anyRow(ctx, "SELECT 1 FROM warehouse_cost_code WHERE page_key = ?1 AND whse_cost_code = ?2", {page, code});
    // The lookup adds the forUpdate clause, so that an existing line is read under lock before the
    // upsert changes it.
    const bool saved = anyRow(ctx,
                              "SELECT 1 FROM warehouse_cost WHERE warehouse = ?1 AND page_key = ?2 AND year_zone = ?3"
                              " AND whse_cost_code = ?4" + ctx.forUpdate(),
                              {warehouse, page, yearZone, code});
    if (!offered && !saved)
        return ctx.answerStatus(-1, QStringLiteral("Cost code %1 is not a cost of this page.").arg(code));
    // The four key columns identify a line, so saving the same code again replaces its values
    // instead of adding a second one. A blank amount is stored as 0, but a blank simulation stays
    // NULL: clearing the simulation relies on NULL meaning that there is none. A null description
    // or group is also fine, as the listing then falls back to the catalogue's text.
    ctx.upsert(QStringLiteral("warehouse_cost"), {"warehouse", "page_key", "year_zone", "whse_cost_code"},
               {{"warehouse", warehouse},
                {"page_key", page},
                {"year_zone", yearZone},
                {"whse_cost_code", code},
                {"whse_cost_descr", keyOrNull(args, 5)},
                {"whse_cost_group", keyOrNull(args, 6)},
                {"amount", amount.isNull() ? 0.0 : cents(amount.toDouble())},
                {"simulation", simulation.isNull() ? QVariant() : QVariant(cents(simulation.toDouble()))},
                {"maker", user},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Cost %1 of %2 saved.").arg(code, yearZone));
}

// warehouse_costs_delete (maker, warehouse, page key, year or zone): every line of the year
// or zone on that page.
void warehouse_costs_delete(Context& ctx, const Args& args)
{
    makerOf(ctx, args, 0);
    const QString warehouse = key(args, 1);
    const QString page = key(args, 2).toUpper();
    const QString yearZone = key(args, 3);
    const QString refusal = pageRefusal(ctx, warehouse, page);
    if (!refusal.isEmpty())
        return ctx.answerStatus(-1, refusal);
    // Unlike the update, this asks only for a non-blank value and does not check it as a year or a
    // zone. Lines saved for a zone that has since been removed can therefore still be deleted.
    if (yearZone.isEmpty())
        return ctx.answerStatus(-1, page == kCostingPage ? QStringLiteral("Please choose a zone.")
                                                         : QStringLiteral("Please specify the year."));
    // The count returned by exec decides the answer: none deleted is reported apart from success,
    // otherwise the number goes into the message.
    const qint64 gone = ctx.exec("DELETE FROM warehouse_cost WHERE warehouse = ?1 AND page_key = ?2 AND year_zone = ?3",
                                 {warehouse, page, yearZone});
    // Status 1 sets "nothing to delete" apart from both a refusal (-1) and a completed delete (0).
    if (gone == 0)
        return ctx.answerStatus(1, QStringLiteral("%1 has no cost lines to clear.").arg(yearZone));
    ctx.answerStatus(0, QStringLiteral("%1 cost lines of %2 deleted.").arg(gone).arg(yearZone));
}

// warehouse_costs_copy (maker, warehouse, year to copy from, target year): the yearly lines
// of the source year replace those of the target year, simulated amounts included.
void warehouse_costs_copy(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString warehouse = key(args, 1);
    const QString from = key(args, 2);
    const QString to = key(args, 3);
    // The warehouse's row is locked first, so that two copies onto one year wait for each
    // other instead of both inserting its lines.
    if (warehouse.isEmpty()
        || !anyRow(ctx, "SELECT warehouse FROM warehouse WHERE warehouse = ?1" + ctx.forUpdate(), {warehouse}))
        return ctx.answerStatus(-1, QStringLiteral("Please specify a valid warehouse."), warehouse);
    // The source year needs no format check: a text that is not a year finds no lines and is
    // refused further down, before anything is changed.
    if (from.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the year to copy from."));
    // The page is fixed, so only the year rule applies here. The target is held to it because
    // lines are about to be created under that year.
    QString refusal = yearZoneRefusal(ctx, warehouse, kWarehousePage, to);
    if (!refusal.isEmpty())
        return ctx.answerStatus(-1, refusal);
    if (from == to)
        return ctx.answerStatus(-1, QStringLiteral("A year cannot be copied onto itself."), from);
    // The source lines are read under lock too, so that a save to them waits for the copy.
    const ResultTable source = ctx.query(
        "SELECT whse_cost_code, whse_cost_descr, whse_cost_group, amount, simulation FROM warehouse_cost"
        " WHERE warehouse = ?1 AND page_key = ?2 AND year_zone = ?3 ORDER BY whse_cost_code" + ctx.forUpdate(),
        {warehouse, kWarehousePage, from});
    // This has to come before the delete: a source year without lines must leave the target year
    // as it was.
    if (source.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Year %1 has no warehouse costs to copy.").arg(from));
    // The whole target year goes, including codes the source lacks. If the target holds RENT and
    // STAFF and the source only RENT, just RENT is left afterwards. The delete also has to precede
    // the inserts, or codes present in both years would meet their old lines.
    ctx.exec("DELETE FROM warehouse_cost WHERE warehouse = ?1 AND page_key = ?2 AND year_zone = ?3",
             {warehouse, kWarehousePage, to});
    // Taken once, so that all lines of one copy carry the same time.
    const QDateTime now = ctx.now();
    // The values are read by position in the order of the source query, so a change to its column
    // list must be followed here. The maker and the time are those of the copy, not of the source
    // lines.
    for (const QVariantList& r : source.rows)
        ctx.insert(QStringLiteral("warehouse_cost"),
                   {{"warehouse", warehouse}, {"page_key", kWarehousePage}, {"year_zone", to},
                    {"whse_cost_code", r.value(0)}, {"whse_cost_descr", r.value(1)}, {"whse_cost_group", r.value(2)},
                    {"amount", r.value(3)}, {"simulation", r.value(4)}, {"maker", user}, {"last_update", now}});
    ctx.answerStatus(0, QStringLiteral("%1 cost lines copied from %2 to %3.").arg(source.rows.size()).arg(from, to));
}

// warehouse_costs_simulation_clear (maker, warehouse, year): the year's simulated amounts
// emptied.
void warehouse_costs_simulation_clear(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString warehouse = key(args, 1);
    const QString year = key(args, 2);
    if (!knownWarehouse(ctx, warehouse))
        return ctx.answerStatus(-1, QStringLiteral("Please specify a valid warehouse."), warehouse);
    if (year.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the year."));
    // Lines without a simulation are skipped, so they keep their maker and last update, and the
    // count tells how many amounts were really emptied. With the demo year, where only RENT has a
    // simulation, it is 1. A count of 0 is still answered as success.
    const qint64 cleared = ctx.exec("UPDATE warehouse_cost SET simulation = NULL, maker = ?4, last_update = ?5"
                                    " WHERE warehouse = ?1 AND page_key = ?2 AND year_zone = ?3"
                                    " AND simulation IS NOT NULL",
                                    {warehouse, kWarehousePage, year, user, ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Simulation of %1 cleared (%2 lines).").arg(year).arg(cleared));
}

// warehouse_costs_handling_get (warehouse, cost per FTE day): the handling services the
// active quotations of the warehouse's company bill (ad-hoc and task-related lines), each
// with its work unit, the units one FTE handles in a working day, and the handling cost of
// one unit, the FTE cost divided by it (3 decimals). No status row.
void warehouse_costs_handling_get(Context& ctx, const Args& args)
{
    const QVariant fte = numberOrNull(ctx, args, 1, QStringLiteral("The cost per FTE"));
    // Grouping by code and work unit gives one row for each different pair, so a code quoted at
    // two work units appears twice; MIN merely settles on one description per group. The left join
    // falls back to the quotation line's own description when no matching AR code exists. The
    // work_unit > 0 test also protects the division below.
    const ResultTable services = ctx.query(
        "SELECT d.bill_code, MIN(COALESCE(t.trx_descr, d.description)), d.work_unit FROM acc_service_quotation_detail d"
        " JOIN acc_service_quotation q ON q.company = d.company AND q.quotation_no = d.quotation_no"
        " JOIN warehouse w ON w.company = q.company"
        " LEFT JOIN acc_trx_code t ON t.company = d.company AND t.ledger = 'AR' AND t.trx_code = d.bill_code"
        " AND t.client = ''"
        " WHERE w.warehouse = ?1 AND q.status = 'ACTIVE' AND d.bill_type IN ('ADHOC', 'SYSTEM') AND d.work_unit > 0"
        " AND d.bill_code IS NOT NULL GROUP BY d.bill_code, d.work_unit ORDER BY d.bill_code, d.work_unit",
        {key(args, 0)});
    ResultTable t;
    t.columns = QStringList{"bill_code", "bill_description", "work_unit", "service_cost"};
    // A blank FTE cost converts to 0, so the services are still listed, each at a cost of 0.
    const double cost = fte.toDouble();
    // Scaling by 1000 before rounding keeps three decimals: 200 a day over 150 units is 1.33333,
    // which becomes 1333.33, then 1333, then 1.333.
    for (const QVariantList& s : services.rows)
        t.rows.append({s.value(0), s.value(1), s.value(2), std::round(cost / s.value(2).toDouble() * 1000.0) / 1000.0});
    ctx.answer(t);
}

// rpt_warehouse_costing (warehouse, page key, year or zone): the report's lines with the
// warehouse's name; the whole page when the year or zone is blank.
void rpt_warehouse_costing(Context& ctx, const Args& args)
{
    // Nothing is refused here: a warehouse or page without saved lines gives an empty report. Only
    // saved lines appear, not the catalogue's unsaved codes that the listing shows. The left join
    // keeps the lines even if the warehouse itself has no row, with a null name.
    ctx.answer(ctx.query("SELECT w.warehouse, h.description AS warehouse_name, w.page_key, w.year_zone,"
                         " w.whse_cost_code, w.whse_cost_descr, w.whse_cost_group, w.amount, w.simulation"
                         " FROM warehouse_cost w LEFT JOIN warehouse h ON h.warehouse = w.warehouse"
                         " WHERE w.warehouse = ?1 AND w.page_key = ?2 AND (?3 IS NULL OR w.year_zone = ?3)"
                         " ORDER BY w.year_zone, w.whse_cost_group, w.whse_cost_code",
                         {key(args, 0), key(args, 1).toUpper(), keyOrNull(args, 2)}));
}

// Fills in the costing example for WH01: the facts the listing shows, the cost codes of both
// pages, a year of lines to copy from and the lines of one zone, then the grid layouts.
void demoWarehouseCosts(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    addParameters(ctx, QStringLiteral("COST TYPE"), {{"STORAGE", "Storage (space, racking)"}});
    // COALESCE fills only the columns that are still NULL, so figures already entered for the
    // warehouse survive and running the step again changes nothing.
    ctx.exec("UPDATE warehouse SET warehouse_area = COALESCE(warehouse_area, 12000),"
             " pallet_height = COALESCE(pallet_height, 1500), pallet_depth = COALESCE(pallet_depth, 1000),"
             " pallet_width = COALESCE(pallet_width, 1200) WHERE warehouse = 'WH01'");
    const QStringList codeColumns{"page_key", "whse_cost_code", "whse_cost_descr", "whse_cost_group", "sort_seq"};
    // The key needs the page as well as the code, since RACKING is offered on both pages with a
    // different description.
    addRowsIfMissing(ctx, QStringLiteral("warehouse_cost_code"), {"page_key", "whse_cost_code"}, codeColumns,
                     {{kWarehousePage, "RENT", "Warehouse rent", "STORAGE", 1},
                      {kWarehousePage, "RACKING", "Racking depreciation", "STORAGE", 2},
                      {kWarehousePage, "UTILITIES", "Electricity and water", "STORAGE", 3},
                      {kWarehousePage, "STAFF", "Warehouse staff wages", "LABOUR", 4},
                      {kWarehousePage, "FORKLIFT", "Forklift lease and fuel", "EQUIPMENT", 5},
                      {kCostingPage, "SPACE", "Space of the zone", "STORAGE", 1},
                      {kCostingPage, "RACKING", "Racking of the zone", "STORAGE", 2},
                      {kCostingPage, "OPERATORS", "Operators of the zone", "LABOUR", 3},
                      {kCostingPage, "EQUIPMENT", "Handling equipment", "EQUIPMENT", 4}});
    // The yearly lines go under the previous year, for instance 2025 when the step runs in 2026,
    // which leaves the current year free as a target for the copy.
    const QString lastYear = QString::number(now.date().year() - 1);
    const QStringList lineColumns{"warehouse", "page_key", "year_zone", "whse_cost_code", "whse_cost_descr",
                                  "whse_cost_group", "amount", "simulation", "maker", "last_update"};
    // The same four columns that warehouse_costs_update uses as the key of a line.
    const QStringList lineKey{"warehouse", "page_key", "year_zone", "whse_cost_code"};
    // year_zone holds a year on the first page and a zone on the second, here "A"; the listing
    // shows those last three lines only if A is on file as a zone of WH01. RENT alone has a
    // simulated amount, which gives the clearing something to empty.
    addRowsIfMissing(ctx, QStringLiteral("warehouse_cost"), lineKey, lineColumns,
                     {{"WH01", kWarehousePage, lastYear, "RENT", "Warehouse rent", "STORAGE", 120000, 110000, "SYSTEM", now},
                      {"WH01", kWarehousePage, lastYear, "RACKING", "Racking depreciation", "STORAGE", 18000, QVariant(),
                       "SYSTEM", now},
                      {"WH01", kWarehousePage, lastYear, "UTILITIES", "Electricity and water", "STORAGE", 24000, QVariant(),
                       "SYSTEM", now},
                      {"WH01", kWarehousePage, lastYear, "STAFF", "Warehouse staff wages", "LABOUR", 96000, QVariant(),
                       "SYSTEM", now},
                      {"WH01", kWarehousePage, lastYear, "FORKLIFT", "Forklift lease and fuel", "EQUIPMENT", 15000,
                       QVariant(), "SYSTEM", now},
                      {"WH01", kCostingPage, "A", "SPACE", "Space of the zone", "STORAGE", 600, QVariant(), "SYSTEM", now},
                      {"WH01", kCostingPage, "A", "RACKING", "Racking of the zone", "STORAGE", 300, QVariant(), "SYSTEM",
                       now},
                      {"WH01", kCostingPage, "A", "OPERATORS", "Operators of the zone", "LABOUR", 480, QVariant(),
                       "SYSTEM", now}});
    // The columns follow kCostColumns in order, as do those of WHSE_COST3, where the fourth is
    // headed Zone instead of Year.
    addGridLayout(ctx, QStringLiteral("WHSE_COST1"),
                  {{"Code", 12, "L"}, {"Description", 24, "L"}, {"Cost Group", 12, "L"}, {"Year", 6, "C"},
                   {"Amount", 11, "R"}, {"Simulation", 11, "R"}});
    // Follows the four columns warehouse_costs_handling_get answers with, in the same order.
    addGridLayout(ctx, QStringLiteral("WHSE_COST2"),
                  {{"Bill Code", 9, "L"}, {"Description", 24, "L"}, {"Work Unit", 10, "R"}, {"Service Cost", 12, "R"}});
    addGridLayout(ctx, QStringLiteral("WHSE_COST3"),
                  {{"Code", 12, "L"}, {"Description", 22, "L"}, {"Cost Group", 12, "L"}, {"Zone", 5, "C"},
                   {"Amount", 11, "R"}, {"Simulation", 0, "R"}});
}

} // namespace

// Makes the procedures callable by name. The four that change rows are registered with
// Access::Write, and each takes the maker as its first argument, where makerOf looks for it; the
// three that only read take no maker.
void registerWarehouseCosts()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("warehouse_costs_get"), warehouse_costs_get, read, signedOn());
    registerProcedure(QStringLiteral("warehouse_costs_update"), warehouse_costs_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("warehouse_costs_delete"), warehouse_costs_delete, Access::Write, actor(1));
    registerProcedure(QStringLiteral("warehouse_costs_copy"), warehouse_costs_copy, Access::Write, actor(1));
    registerProcedure(QStringLiteral("warehouse_costs_simulation_clear"), warehouse_costs_simulation_clear,
                      Access::Write, actor(1));
    registerProcedure(QStringLiteral("warehouse_costs_handling_get"), warehouse_costs_handling_get, read, signedOn());
    registerProcedure(QStringLiteral("rpt_warehouse_costing"), rpt_warehouse_costing, read, signedOn());
    // Only registers the demo step; no rows are written by this call.
    registerInitStep(QStringLiteral("warehouse costing"), demoWarehouseCosts);
}

} // namespace server::procedures::billing
