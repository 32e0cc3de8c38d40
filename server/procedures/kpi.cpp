// Procedures of the indicator screens: warehouse activity (orders and warehouse tasks by
// status in a date range), order status by document kind, operator productivity and the
// outstanding tasks by zone, and warehouse usage (locations used and free per aisle and
// zone, locations per band of fill, the space needed by open orders and receipts, the
// fill of each location of an aisle); with their demo rows.
//
// Every figure is counted here from the tables the documents' own screens keep:
// - a task is a works order of `wo_stock_movement`: its kind by `task_type` (S put-away,
//   P picking, R replenishment, T relocation, C check-in), pending while UNASSIGNED, in
//   progress while ASSIGNED, done when CLOSED; it counts in the dates it was made;
// - documents count in the range of their own date: a purchase order's `create_date`, a
//   receipt's `receipt_date`, a sales order's `order_date`, a delivery order's
//   `delivery_date`; a delivery order's pallets are its packages, one when it has none;
// - a location's fill is the stock in it (LocationUse.h).

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/LocationUse.h"
#include "server/procedures/Procedures.h"

#include <QMap>
#include <QSet>
#include <array>
#include <cmath>

namespace server::procedures {

namespace {

using platform::ResultTable;

// The movement of a task kind, as the screens name it (and the operator chart's tabs send
// it back).
const QByteArray kMovement = "CASE w.task_type WHEN 'C' THEN 'Check In' WHEN 'S' THEN 'Putaway'"
                             " WHEN 'R' THEN 'Replenish' WHEN 'T' THEN 'Relocation' WHEN 'P' THEN 'Picking'"
                             " ELSE 'Others' END";
const QByteArray kMovementOrder = "CASE w.task_type WHEN 'C' THEN 1 WHEN 'S' THEN 2 WHEN 'R' THEN 3 WHEN 'T' THEN 4"
                                  " WHEN 'P' THEN 5 ELSE 6 END";

// The warehouse argument: NULL (every warehouse) when blank.
QVariant warehouseOf(const Args& args, int i)
{
    return keyOrNull(args, i);
}

// A date range's bounds as times: from the first day's start to the day after the last.
std::pair<QVariant, QVariant> dayRange(Context& ctx, const Args& args, int from, int to)
{
    const QVariant start = dateOrNull(ctx, args, from, QStringLiteral("Start date"));
    const QVariant end = dateOrNull(ctx, args, to, QStringLiteral("End date"));
    return {start.isNull() ? QVariant() : QVariant(QDateTime(start.toDate(), QTime(0, 0))),
            end.isNull() ? QVariant() : QVariant(QDateTime(end.toDate().addDays(1), QTime(0, 0)))};
}

// The tasks of a warehouse made in a range: ?1 warehouse, ?2 and ?3 the bounds.
const QByteArray kTaskScope =
    "(?1 IS NULL OR w.warehouse = ?1) AND (?2 IS NULL OR w.created_at >= ?2) AND (?3 IS NULL OR w.created_at < ?3)";

// ---- warehouse activity -------------------------------------------------------------------

// rpt_whse_activity_summary (warehouse, start, end): one row of thirty counts.
void rpt_whse_activity_summary(Context& ctx, const Args& args)
{
    static const QByteArray sql = [] {
        auto docs = [](const char* table, const char* date, const char* statuses, const char* column) {
            QByteArray where = QByteArray("(?1 IS NULL OR warehouse = ?1) AND (?4 IS NULL OR ") + date
                               + " >= ?4) AND (?5 IS NULL OR " + date + " <= ?5)";
            if (statuses)
                where += QByteArray(" AND status IN (") + statuses + ")";
            return QByteArray("(SELECT COUNT(*) FROM ") + table + " WHERE " + where + ") AS " + column;
        };
        auto pallets = [](const char* statuses, const char* column) {
            return QByteArray("(SELECT COALESCE(SUM(CASE WHEN p.n > 0 THEN p.n ELSE 1 END), 0) FROM delivery_order d"
                              " LEFT JOIN (SELECT client, delivery_order, COUNT(*) AS n FROM delivery_package"
                              "            WHERE delete_flag <> 'Y' AND delivery_order IS NOT NULL"
                              "            GROUP BY client, delivery_order) p"
                              "   ON p.client = d.client AND p.delivery_order = d.delivery_order"
                              " WHERE (?1 IS NULL OR d.warehouse = ?1) AND (?4 IS NULL OR d.delivery_date >= ?4)"
                              " AND (?5 IS NULL OR d.delivery_date <= ?5) AND d.status IN (")
                   + statuses + ")) AS " + column;
        };
        QList<QByteArray> parts{
            docs("purchase_order", "create_date", "'DATA ENTRY'", "spod"),
            docs("purchase_order", "create_date", "'WAITING', 'RELEASED'", "spow"),
            docs("purchase_order", "create_date", "'RECEIVING'", "spor"),
            docs("purchase_order", "create_date", "'CLOSED'", "spoc"),
            docs("purchase_order", "create_date", nullptr, "spot"),
            docs("sales_order", "order_date", "'DATA ENTRY'", "ssod"),
            docs("sales_order", "order_date", "'WAITING'", "ssow"),
            docs("sales_order", "order_date", "'BACK ORDER'", "ssob"),
            docs("sales_order", "order_date", "'CLOSED'", "ssoc"),
            docs("sales_order", "order_date", nullptr, "ssot"),
            pallets("'WAITING', 'LOADING', 'DO PRINT'", "sdu"),
            pallets("'DESPATCHED', 'IN TRANSIT'", "sda"),
            pallets("'DELIVERED', 'CLOSED'", "sdc"),
            docs("delivery_order", "delivery_date", "'DELIVERED', 'CLOSED'", "sdm"),
        };
        const std::array<std::pair<const char*, const char*>, 4> kinds{
            {{"S", "s"}, {"P", "p"}, {"R", "r"}, {"T", "l"}}};
        const std::array<std::pair<const char*, const char*>, 4> states{
            {{"'UNASSIGNED'", "a"}, {"'ASSIGNED'", "i"}, {"'CLOSED'", "c"}, {nullptr, "t"}}};
        for (const auto& [type, row] : kinds) {
            for (const auto& [status, col] : states) {
                QByteArray where = QByteArray("w.task_type = '") + type + "' AND " + kTaskScope;
                if (status)
                    where += QByteArray(" AND w.status = ") + status;
                parts << QByteArray("(SELECT COUNT(*) FROM wo_stock_movement w WHERE ") + where + ") AS swo" + row
                             + col;
            }
        }
        return "SELECT " + parts.join(", ");
    }();
    const auto [from, to] = dayRange(ctx, args, 1, 2);
    ctx.answer(ctx.query(sql, {warehouseOf(args, 0), from, to, dateOrNull(ctx, args, 1, QStringLiteral("Start date")),
                               dateOrNull(ctx, args, 2, QStringLiteral("End date"))}));
}

// The tasks per movement of a warehouse and range, in the movements' order.
ResultTable tasksByMovement(Context& ctx, const Args& args, bool chartOrder)
{
    const auto [from, to] = dayRange(ctx, args, 1, 2);
    const QByteArray counts = chartOrder
                                  ? "SUM(CASE WHEN w.status = 'CLOSED' THEN 1 ELSE 0 END) AS completed,"
                                    " SUM(CASE WHEN w.status = 'ASSIGNED' THEN 1 ELSE 0 END) AS assigned,"
                                    " SUM(CASE WHEN w.status = 'UNASSIGNED' THEN 1 ELSE 0 END) AS unassigned"
                                  : "SUM(CASE WHEN w.status = 'UNASSIGNED' THEN 1 ELSE 0 END) AS unassigned,"
                                    " SUM(CASE WHEN w.status = 'ASSIGNED' THEN 1 ELSE 0 END) AS assigned,"
                                    " SUM(CASE WHEN w.status = 'CLOSED' THEN 1 ELSE 0 END) AS completed";
    ResultTable rows = ctx.query("SELECT " + kMovement + " AS Movement, " + counts + ", MIN(" + kMovementOrder
                                     + ") AS seq FROM wo_stock_movement w WHERE " + kTaskScope + " GROUP BY "
                                     + kMovement + " ORDER BY 5, 1",
                                 {warehouseOf(args, 0), from, to});
    rows.columns.resize(4);
    for (QVariantList& row : rows.rows)
        row.resize(4);
    return rows;
}

// rpt_whse_activity_barchart (warehouse, start, end): Movement, completed, assigned,
// unassigned.
void rpt_whse_activity_barchart(Context& ctx, const Args& args)
{
    ctx.answer(tasksByMovement(ctx, args, true));
}

// rpt_whse_activity (warehouse, start, end): Movement, unassigned, assigned, completed.
void rpt_whse_activity(Context& ctx, const Args& args)
{
    ctx.answer(tasksByMovement(ctx, args, false));
}

// ---- order status -------------------------------------------------------------------------

// kpi_whse_order_status_get (warehouse, client or "ALL", start, end): document_type,
// Order_Status, Qty; purchase orders, receipts, sales orders, delivery orders in turn,
// each by status.
void kpi_whse_order_status_get(Context& ctx, const Args& args)
{
    const QVariant client = isWord(args, 1, "ALL") ? QVariant() : keyOrNull(args, 1);
    auto part = [](const char* type, int seq, const char* table, const char* date) {
        return QByteArray("SELECT '") + type + "' AS document_type, " + QByteArray::number(seq)
               + " AS seq, upper(status) AS order_status FROM " + table
               + " WHERE (?1 IS NULL OR warehouse = ?1) AND (?2 IS NULL OR client = ?2) AND (?3 IS NULL OR " + date
               + " >= ?3) AND (?4 IS NULL OR " + date + " <= ?4)";
    };
    ResultTable rows = ctx.query(
        "SELECT x.document_type AS document_type, x.order_status AS Order_Status, COUNT(*) AS Qty, x.seq AS seq FROM ("
            + part("PO", 1, "purchase_order", "create_date") + " UNION ALL "
            + part("RC", 2, "receipt_header", "receipt_date") + " UNION ALL "
            + part("SO", 3, "sales_order", "order_date") + " UNION ALL "
            + part("DO", 4, "delivery_order", "delivery_date")
            + ") x GROUP BY x.seq, x.document_type, x.order_status ORDER BY 4, 2",
        {warehouseOf(args, 0), client, dateOrNull(ctx, args, 2, QStringLiteral("Start date")),
         dateOrNull(ctx, args, 3, QStringLiteral("End date"))});
    rows.columns.resize(3);
    for (QVariantList& row : rows.rows)
        row.resize(3);
    ctx.answer(std::move(rows));
}

// ---- operators ----------------------------------------------------------------------------

// rpt_whse_operator_activity_chart (warehouse, movement, start, end): operator, assigned,
// completed of the tasks of one movement ("Check In", "Putaway", "Replenish",
// "Relocation", "Picking", "Others") that an operator holds or held.
void rpt_whse_operator_activity_chart(Context& ctx, const Args& args)
{
    const auto [from, to] = dayRange(ctx, args, 2, 3);
    ctx.answer(ctx.query("SELECT w.operator AS operator,"
                         " SUM(CASE WHEN w.status = 'ASSIGNED' THEN 1 ELSE 0 END) AS assigned,"
                         " SUM(CASE WHEN w.status = 'CLOSED' THEN 1 ELSE 0 END) AS completed"
                         " FROM wo_stock_movement w WHERE w.operator <> '' AND " + kTaskScope + " AND " + kMovement
                             + " = ?4 GROUP BY w.operator ORDER BY w.operator",
                         {warehouseOf(args, 0), from, to, key(args, 1)}));
}

// rpt_whse_operator_activity (warehouse, start, end): operator, Movement, assigned,
// completed.
void rpt_whse_operator_activity(Context& ctx, const Args& args)
{
    const auto [from, to] = dayRange(ctx, args, 1, 2);
    ResultTable rows = ctx.query("SELECT w.operator AS operator, " + kMovement + " AS Movement,"
                                 " SUM(CASE WHEN w.status = 'ASSIGNED' THEN 1 ELSE 0 END) AS assigned,"
                                 " SUM(CASE WHEN w.status = 'CLOSED' THEN 1 ELSE 0 END) AS completed,"
                                 " MIN(" + kMovementOrder + ") AS seq"
                                 " FROM wo_stock_movement w WHERE w.operator <> '' AND " + kTaskScope
                                     + " GROUP BY w.operator, " + kMovement + " ORDER BY 1, 5",
                                 {warehouseOf(args, 0), from, to});
    rows.columns.resize(4);
    for (QVariantList& row : rows.rows)
        row.resize(4);
    ctx.answer(std::move(rows));
}

// The open tasks of one kind (P, S or R) in a warehouse with the zone of the location
// they work at (the destination of a put-away, the source otherwise; "" outside every
// zone).
const QByteArray kZoneTasks =
    "FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no"
    " LEFT JOIN location l ON l.warehouse = w.warehouse"
    "  AND l.location = CASE WHEN w.task_type = 'S' THEN t.location_to ELSE t.location_from END"
    " WHERE t.status = 'OPEN' AND w.status <> 'CLOSED' AND w.task_type = ?2 AND (?1 IS NULL OR w.warehouse = ?1)";

// movements_zone_get (warehouse, kind): Zone, task_count, move_count (works orders),
// operator_count (operators holding them), average_operator (tasks per operator).
void movements_zone_get(Context& ctx, const Args& args)
{
    const ResultTable tasks = ctx.query("SELECT COALESCE(l.zone, '') AS zone, w.wo_no AS wo_no, w.operator AS operator "
                                            + kZoneTasks + " ORDER BY 1",
                                        {warehouseOf(args, 0), key(args, 1).toUpper()});
    struct Zone {
        int tasks = 0;
        QSet<QString> moves;
        QSet<QString> operators;
    };
    QMap<QString, Zone> zones;
    for (const QVariantList& row : tasks.rows) {
        Zone& z = zones[row.value(0).toString().toUpper()];
        ++z.tasks;
        z.moves.insert(row.value(1).toString().toUpper());
        if (!row.value(2).toString().isEmpty())
            z.operators.insert(row.value(2).toString().toUpper());
    }
    ResultTable out{{QStringLiteral("Zone"), QStringLiteral("task_count"), QStringLiteral("move_count"),
                     QStringLiteral("operator_count"), QStringLiteral("average_operator")},
                    {}};
    for (auto it = zones.cbegin(); it != zones.cend(); ++it) {
        const int operators = int(it->operators.size());
        const double average = operators > 0 ? std::round(100.0 * it->tasks / operators) / 100.0 : 0.0;
        out.rows.append({it.key(), it->tasks, qlonglong(it->moves.size()), operators, average});
    }
    ctx.answer(std::move(out));
}

// stock_movements_zone_get (warehouse, kind, zone): the open tasks of the zone.
void stock_movements_zone_get(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query("SELECT t.wo_no AS works_order, t.item_no AS item_no,"
                         " COALESCE(t.whole_uom, t.loose_uom) AS UOM, t.whole_qty + t.loose_qty AS Qty,"
                         " t.location_from AS location_from, t.location_to AS location_to, t.task_no AS task_no,"
                         " t.activity AS activity "
                             + kZoneTasks + " AND COALESCE(l.zone, '') = ?3 ORDER BY t.wo_no, t.task_no, t.activity",
                         {warehouseOf(args, 0), key(args, 1).toUpper(), key(args, 2)}));
}

// ---- warehouse usage ----------------------------------------------------------------------

// Locations used (holding stock) and free per aisle or zone.
void usedAndFree(Context& ctx, const Args& args, const QString& title, QString LocationUse::*part)
{
    QMap<QString, std::pair<int, int>> counts;
    for (const LocationUse& use : locationUses(ctx, key(args, 0))) {
        const QString name = use.*part;
        if (name.isEmpty())
            continue;
        auto& [unused, used] = counts[name];
        ++(use.holdsStock ? used : unused);
    }
    ResultTable out{{title, QStringLiteral("Unused"), QStringLiteral("Used")}, {}};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out.rows.append({it.key(), it->first, it->second});
    ctx.answer(std::move(out));
}

// rpt_whse_aisle_utilisation (warehouse): Aisle, Unused, Used.
void rpt_whse_aisle_utilisation(Context& ctx, const Args& args)
{
    usedAndFree(ctx, args, QStringLiteral("Aisle"), &LocationUse::aisle);
}

// rpt_whse_zone_utilisation (warehouse): Zone, Unused, Used.
void rpt_whse_zone_utilisation(Context& ctx, const Args& args)
{
    usedAndFree(ctx, args, QStringLiteral("Zone"), &LocationUse::zone);
}

// The bands of fill the location map colours (whole percentages).
struct Band {
    const char* label;
    int from;
    int to;
};
constexpr std::array<Band, 6> kBands{{{"0", 0, 0},
                                      {"1 - 50", 1, 50},
                                      {"51 - 75", 51, 75},
                                      {"76 - 90", 76, 90},
                                      {"91 - 100", 91, 100},
                                      {"> 100", 101, 1 << 30}}};

// rpt_whse_location_usage (warehouse): percentage (the band), location_count; the six
// bands of the volume used, every band listed.
void rpt_whse_location_usage(Context& ctx, const Args& args)
{
    std::array<int, kBands.size()> counts{};
    for (const LocationUse& use : locationUses(ctx, key(args, 0))) {
        const long whole = std::lround(use.volumePercent());
        for (std::size_t b = 0; b < kBands.size(); ++b)
            if (whole <= kBands[b].to && (whole >= kBands[b].from || b == 1)) {
                ++counts[b];
                break;
            }
    }
    ResultTable out{{QStringLiteral("percentage"), QStringLiteral("location_count")}, {}};
    for (std::size_t b = 0; b < kBands.size(); ++b)
        out.rows.append({QString::fromLatin1(kBands[b].label), counts[b]});
    ctx.answer(std::move(out));
}

// rpt_whse_space_reqn_projection (warehouse): by date and client, what open receipts
// bring in and open sales orders take out (weight, volume, pallet places; a line without
// a pallet takes one place), the space left after each in date order from the free space
// of today, and the warehouse's free totals on every row.
void rpt_whse_space_reqn_projection(Context& ctx, const Args& args)
{
    const QString warehouse = key(args, 0);
    double freeWeight = 0;
    double freeVolume = 0;
    int freePallets = 0;
    for (const LocationUse& use : locationUses(ctx, warehouse)) {
        freeWeight += std::max(0.0, use.weightCapacity - use.weightUsed);
        freeVolume += std::max(0.0, use.volumeCapacity - use.volumeUsed);
        freePallets += std::max(0, use.palletPlaces - use.palletsUsed);
    }
    const ResultTable moves = ctx.query(
        "SELECT reqd_date, client, SUM(weight_in) AS weight_in, SUM(weight_out) AS weight_out,"
        " SUM(volume_in) AS volume_in, SUM(volume_out) AS volume_out, SUM(pallet_in) AS pallet_in,"
        " SUM(pallet_out) AS pallet_out, source FROM ("
        " SELECT h.receipt_date AS reqd_date, h.client AS client, d.base_qty * COALESCE(p.weight, 0) AS weight_in,"
        "  0 AS weight_out, d.base_qty * COALESCE(p.volume, 0) AS volume_in, 0 AS volume_out, 1 AS pallet_in,"
        "  0 AS pallet_out, 'RECEIPT' AS source"
        " FROM receipt_header h JOIN receipt_detail d ON d.client = h.client AND d.receipt_no = h.receipt_no"
        " LEFT JOIN product p ON p.client = d.client AND p.item = d.item_no"
        " WHERE h.warehouse = ?1 AND h.status NOT IN ('CLOSED', 'DELETED', 'PUTAWAY')"
        " UNION ALL"
        " SELECT o.delivery_date, o.client, 0, COALESCE(l.input_qty, l.whole_qty, 0) * COALESCE(p.weight, 0), 0,"
        "  COALESCE(l.input_qty, l.whole_qty, 0) * COALESCE(p.volume, 0), 0, 1, 'SALES ORDER'"
        " FROM sales_order o JOIN sales_order_line l ON l.client = o.client AND l.sales_order = o.sales_order"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE o.warehouse = ?1 AND o.status NOT IN ('CLOSED', 'DELETED', 'DESPATCHED')"
        ") x GROUP BY reqd_date, client, source ORDER BY 1, 2, 9",
        {warehouse}, {{QStringLiteral("reqd_date"), ValueKind::Date}});
    ResultTable out{{QStringLiteral("reqd_date"), QStringLiteral("Client"), QStringLiteral("weight_in"),
                     QStringLiteral("weight_out"), QStringLiteral("wgt_avail"), QStringLiteral("volume_in"),
                     QStringLiteral("volume_out"), QStringLiteral("vol_avail"), QStringLiteral("pallet_in"),
                     QStringLiteral("pallet_out"), QStringLiteral("pallet_avail"), QStringLiteral("Source"),
                     QStringLiteral("weight_total"), QStringLiteral("volume_total"), QStringLiteral("pallet_total")},
                    {}};
    auto r2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    double weight = freeWeight;
    double volume = freeVolume;
    qlonglong pallets = freePallets;
    for (const QVariantList& m : moves.rows) {
        weight += m.value(3).toDouble() - m.value(2).toDouble();
        volume += m.value(5).toDouble() - m.value(4).toDouble();
        pallets += m.value(7).toLongLong() - m.value(6).toLongLong();
        out.rows.append({m.value(0), m.value(1), r2(m.value(2).toDouble()), r2(m.value(3).toDouble()), r2(weight),
                         r2(m.value(4).toDouble()), r2(m.value(5).toDouble()), r2(volume), m.value(6).toLongLong(),
                         m.value(7).toLongLong(), pallets, m.value(8), r2(freeWeight), r2(freeVolume),
                         qlonglong(freePallets)});
    }
    ctx.answer(std::move(out));
}

// The separator of location codes.
QString separatorOf(Context& ctx)
{
    return ctx.scalar("SELECT cfg_value FROM system_config WHERE cfg_code = 'LOC_SEPARATOR'").toString().trimmed();
}

// location_usage_aisle_get (warehouse, aisle): bay, Level, sLot, vol_used_pct,
// wgt_used_pct of the aisle's locations a map cell can address (code = aisle, bay,
// level and slot joined by the separator), level by level, then bay and slot.
void location_usage_aisle_get(Context& ctx, const Args& args)
{
    const QString aisle = key(args, 1);
    const QString separator = separatorOf(ctx);
    QList<const LocationUse*> picked;
    const QList<LocationUse> uses = locationUses(ctx, key(args, 0));
    for (const LocationUse& use : uses) {
        if (use.aisle.compare(aisle, Qt::CaseInsensitive) != 0 || use.slot.isEmpty())
            continue;
        if (QStringList{use.aisle, use.bay, use.level, use.slot}.join(separator).compare(use.location,
                                                                                         Qt::CaseInsensitive) != 0)
            continue;
        picked << &use;
    }
    auto numbered = [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    };
    std::stable_sort(picked.begin(), picked.end(), [&](const LocationUse* a, const LocationUse* b) {
        if (a->level != b->level)
            return numbered(a->level, b->level);
        if (a->bay != b->bay)
            return numbered(a->bay, b->bay);
        return numbered(a->slot, b->slot);
    });
    ResultTable out{{QStringLiteral("bay"), QStringLiteral("Level"), QStringLiteral("sLot"),
                     QStringLiteral("vol_used_pct"), QStringLiteral("wgt_used_pct")},
                    {}};
    for (const LocationUse* use : picked)
        out.rows.append({use->bay, use->level, use->slot, use->volumePercent(), use->weightPercent()});
    ctx.answer(std::move(out));
}

// ---- demo installation ---------------------------------------------------------------------

void demoIndicators(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    // Aisles A01, B01 and C01 of WH01 hold racks (1.2 m³ unless sized already) bearing
    // 1,000 kg; cartons of 0.012 m³ and 10 kg fill them in every band of the map.
    ctx.exec("UPDATE location SET height = 1200, width = 1000, depth = 1000"
             " WHERE warehouse = 'WH01' AND aisle IN ('A01', 'B01', 'C01') AND height * width * depth = 0");
    ctx.exec("UPDATE location SET max_weight = 1000"
             " WHERE warehouse = 'WH01' AND aisle IN ('A01', 'B01', 'C01') AND max_weight = 0");
    // On level 2: level 1 is the location set-up's map, kept as its own demo made it.
    const std::array<std::pair<const char*, int>, 10> fills{{{"A01-01-2-01", 30},
                                                            {"A01-01-2-02", 50},
                                                            {"A01-02-2-01", 60},
                                                            {"A01-02-2-02", 80},
                                                            {"A01-03-2-01", 95},
                                                            {"A01-03-2-02", 110},
                                                            {"B01-01-2-01", 45},
                                                            {"B01-03-2-02", 100},
                                                            {"C01-01-2-01", 76},
                                                            {"C01-02-2-02", 20}}};
    for (std::size_t i = 0; i < fills.size(); ++i) {
        const QString pallet = QStringLiteral("P%1").arg(960 + int(i), 9, 10, QLatin1Char('0'));
        if (ctx.scalar("SELECT COUNT(*) FROM stock WHERE warehouse = 'WH01' AND pallet = ?1", {pallet}).toLongLong() > 0)
            continue;
        // Cartons enough for the share of the rack's volume (other demo steps may size it).
        const double capacity = ctx.scalar("SELECT height * width * depth / 1000000000.0 FROM location"
                                           " WHERE warehouse = 'WH01' AND location = ?1",
                                           {QString::fromLatin1(fills[i].first)})
                                    .toDouble();
        const qlonglong cartons = std::llround(fills[i].second * capacity / 100.0 / 0.012);
        if (cartons <= 0)
            continue;
        ctx.exec("INSERT INTO stock (client, item, warehouse, location, pallet, qty, grade, uom, item_weight,"
                 " item_height, item_width, item_depth, received_at)"
                 " VALUES ('DEMO', 'ITEM005', 'WH01', ?1, ?2, ?3, 'A', 'CTN', 10, 200, 200, 300, ?4)",
                 {QString::fromLatin1(fills[i].first), pallet, cartons, now.addMonths(-2)});
    }

    // Tasks of three operators (OPER01-03, no users: nobody's task list or work pool
    // changes), assigned or closed, made today.
    struct Task {
        const char* wo;
        const char* type;
        const char* desc;
        const char* from;
        const char* to;
        const char* status;
        const char* op;
    };
    const std::array<Task, 12> tasks{{
        {"WO00000970", "P", "Picking", "A01-01-2-01", "DESP-01", "CLOSED", "OPER01"},
        {"WO00000971", "P", "Picking", "A01-02-2-01", "DESP-01", "CLOSED", "OPER01"},
        {"WO00000972", "P", "Picking", "A01-03-2-01", "DESP-01", "ASSIGNED", "OPER01"},
        {"WO00000973", "S", "Put Away", "RECV-01", "B01-01-2-01", "CLOSED", "OPER02"},
        {"WO00000974", "S", "Put Away", "RECV-01", "B01-03-2-02", "ASSIGNED", "OPER02"},
        {"WO00000975", "R", "Replenishment", "C01-01-2-01", "P-01-02", "ASSIGNED", "OPER02"},
        {"WO00000976", "T", "Relocation", "A01-02-2-02", "C01-02-2-02", "CLOSED", "OPER03"},
        {"WO00000977", "P", "Picking", "B01-01-2-01", "DESP-01", "ASSIGNED", "OPER03"},
        {"WO00000978", "P", "Picking", "C01-01-2-01", "DESP-01", "ASSIGNED", "OPER03"},
        {"WO00000979", "S", "Put Away", "RECV-01", "A01-01-2-02", "ASSIGNED", "OPER01"},
        {"WO00000980", "R", "Replenishment", "A01-01-2-02", "P-01-03", "ASSIGNED", "OPER03"},
        {"WO00000981", "T", "Relocation", "B01-03-2-02", "C01-02-2-02", "CLOSED", "OPER03"},
    }};
    // Made within the last hour, but never before today's midnight: the screens count
    // today's tasks, and an installation made just after midnight must show them too.
    const qint64 span = std::min<qint64>(3600, now.time().msecsSinceStartOfDay() / 1000);
    for (const Task& t : tasks) {
        const bool closed = QByteArray(t.status) == "CLOSED";
        const bool held = QByteArray(t.op).size() > 0;
        ctx.exec("INSERT INTO wo_stock_movement (wo_no, client, warehouse, task_type, task_desc, item_no, qty,"
                 " from_location, to_location, status, operator, assigned_at, closed_at, created_at)"
                 " VALUES (?1, 'DEMO', 'WH01', ?2, ?3, 'ITEM005', 5, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"
                 " ON CONFLICT (wo_no) DO NOTHING",
                 {QString::fromLatin1(t.wo), QString::fromLatin1(t.type), QString::fromLatin1(t.desc),
                  QString::fromLatin1(t.from), QString::fromLatin1(t.to), QString::fromLatin1(t.status),
                  QString::fromLatin1(t.op), held ? QVariant(now.addSecs(-span * 5 / 6)) : QVariant(),
                  closed ? QVariant(now.addSecs(-span / 6)) : QVariant(), now.addSecs(-span)});
        ctx.exec("INSERT INTO wo_task (wo_no, task_no, activity, client, item_no, whole_uom, whole_qty,"
                 " warehouse_from, location_from, warehouse_to, location_to, status)"
                 " VALUES (?1, 1, 1, 'DEMO', 'ITEM005', 'CTN', 5, 'WH01', ?2, 'WH01', ?3, ?4)"
                 " ON CONFLICT DO NOTHING",
                 {QString::fromLatin1(t.wo), QString::fromLatin1(t.from), QString::fromLatin1(t.to),
                  closed ? QStringLiteral("CLOSED") : QStringLiteral("OPEN")});
    }

    // The screens' grids.
    addGridLayout(ctx, QStringLiteral("KPIWHSEACTIVITY"),
                  {{"Movement", 16, "L"}, {"Unassigned", 11, "R"}, {"Assigned", 10, "R"}, {"Completed", 11, "R"},
                   {"Total", 9, "R"}});
    addGridLayout(ctx, QStringLiteral("KPIORDER"), {{"Document", 11, "L"}, {"Status", 17, "L"}, {"Qty", 6, "R"}});
    addGridLayout(ctx, QStringLiteral("KPIOPERATOR"),
                  {{"Operator", 14, "L"}, {"Movement", 14, "L"}, {"Assigned", 10, "R"}, {"Completed", 11, "R"},
                   {"Total", 9, "R"}});
    addGridLayout(ctx, QStringLiteral("KPIOPERATORZONE"),
                  {{"Zone", 6, "L"}, {"Tasks", 6, "R"}, {"Moves", 6, "R"}, {"Operators", 9, "R"}, {"Avg/Op", 7, "R"}});
    addGridLayout(ctx, QStringLiteral("KPIOPERATORTASKS"),
                  {{"Works Order", 13, "L"}, {"Item", 12, "L"}, {"UOM", 6, "L"}, {"Qty", 7, "R"}, {"From", 13, "L"},
                   {"To", 13, "L"}, {"Task", 6, "R"}, {"Act", 5, "R"}});
    addGridLayout(ctx, QStringLiteral("KPIWHSEUSAGEAISLE"),
                  {{"Aisle", 10, "L"}, {"Free", 8, "R"}, {"Used", 8, "R"}, {"Total", 8, "R"}});
    addGridLayout(ctx, QStringLiteral("KPIWHSEUSAGEZONE"),
                  {{"Zone", 10, "L"}, {"Free", 8, "R"}, {"Used", 8, "R"}, {"Total", 8, "R"}});
    addGridLayout(ctx, QStringLiteral("KPIWHSEUSAGESUMMARY"), {{"Percent Used", 14, "L"}, {"Locations", 10, "R"}});
    addGridLayout(ctx, QStringLiteral("KPIWHSEUSAGEPROJECTED"),
                  {{"Date", 11, "L"}, {"Client", 9, "L"}, {"Wgt In", 9, "R"}, {"Wgt Out", 9, "R"},
                   {"Wgt Avail", 10, "R"}, {"Vol In", 8, "R"}, {"Vol Out", 8, "R"}, {"Vol Avail", 9, "R"},
                   {"Plt In", 7, "R"}, {"Plt Out", 7, "R"}, {"Plt Avail", 9, "R"}, {"Source", 12, "L"}});
    addGridLayout(ctx, QStringLiteral("KPIWHSELEVEL"), {{"Level", 8, "C"}});
    addGridLayout(ctx, QStringLiteral("KPIWHSEAISLE"), {{"Aisle", 8, "C"}});
}

} // namespace

// ---- location fill (LocationUse.h) ------------------------------------------------------------

namespace {
double percentOf(double used, double capacity)
{
    if (capacity > 0)
        return std::round(10000.0 * used / capacity) / 100.0;
    return used > 0 ? 100.0 : 0.0;
}
} // namespace

double LocationUse::volumePercent() const
{
    return percentOf(volumeUsed, volumeCapacity);
}

double LocationUse::weightPercent() const
{
    return percentOf(weightUsed, weightCapacity);
}

QList<LocationUse> locationUses(Context& ctx, const QString& warehouse)
{
    // Dimensions are millimetres (a location's usable size, a stock line's carton), so
    // volumes come out in cubic metres; a stock line without its own measures takes its
    // product's volume and weight.
    const ResultTable rows = ctx.query(
        "SELECT l.location, COALESCE(l.aisle, ''), COALESCE(l.bay, ''), COALESCE(l.level, ''), COALESCE(l.slot, ''),"
        " COALESCE(l.zone, ''), l.height * l.width * l.depth / 1000000000.0, l.max_weight, l.max_pallets,"
        " COALESCE(u.volume, 0), COALESCE(u.weight, 0), COALESCE(u.pallets, 0), COALESCE(u.lines, 0)"
        " FROM location l"
        " LEFT JOIN (SELECT s.location AS location,"
        "   SUM(s.qty * CASE WHEN COALESCE(s.item_height, 0) * COALESCE(s.item_width, 0) * COALESCE(s.item_depth, 0) > 0"
        "                    THEN s.item_height * s.item_width * s.item_depth / 1000000000.0"
        "                    ELSE COALESCE(p.volume, 0) END) AS volume,"
        "   SUM(s.qty * COALESCE(s.item_weight, p.weight, 0)) AS weight,"
        "   COUNT(DISTINCT COALESCE(s.pallet, 'ROW' || s.stock_id)) AS pallets, COUNT(*) AS lines"
        "   FROM stock s LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
        "   WHERE s.warehouse = ?1 AND s.qty > 0 GROUP BY s.location) u ON u.location = l.location"
        " WHERE l.warehouse = ?1 ORDER BY l.location",
        {warehouse});
    QList<LocationUse> uses;
    uses.reserve(rows.rows.size());
    for (const QVariantList& r : rows.rows) {
        LocationUse use;
        use.location = r.value(0).toString();
        use.aisle = r.value(1).toString();
        use.bay = r.value(2).toString();
        use.level = r.value(3).toString();
        use.slot = r.value(4).toString();
        use.zone = r.value(5).toString();
        use.volumeCapacity = r.value(6).toDouble();
        use.weightCapacity = r.value(7).toDouble();
        use.palletPlaces = r.value(8).toInt();
        use.volumeUsed = r.value(9).toDouble();
        use.weightUsed = r.value(10).toDouble();
        use.palletsUsed = r.value(11).toInt();
        use.holdsStock = r.value(12).toLongLong() > 0;
        uses.append(std::move(use));
    }
    return uses;
}

QHash<QString, LocationUse> locationUsesByCode(Context& ctx, const QString& warehouse)
{
    QHash<QString, LocationUse> byCode;
    for (LocationUse& use : locationUses(ctx, warehouse))
        byCode.insert(use.location.toUpper(), std::move(use));
    return byCode;
}

void registerIndicators()
{
    registerProcedure(QStringLiteral("rpt_whse_activity_summary"), rpt_whse_activity_summary, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_whse_activity_barchart"), rpt_whse_activity_barchart, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_whse_activity"), rpt_whse_activity, Access::Read, signedOn());
    registerProcedure(QStringLiteral("kpi_whse_order_status_get"), kpi_whse_order_status_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_whse_operator_activity_chart"), rpt_whse_operator_activity_chart,
                      Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_whse_operator_activity"), rpt_whse_operator_activity, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("movements_zone_get"), movements_zone_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("stock_movements_zone_get"), stock_movements_zone_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_whse_aisle_utilisation"), rpt_whse_aisle_utilisation, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("rpt_whse_zone_utilisation"), rpt_whse_zone_utilisation, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_whse_location_usage"), rpt_whse_location_usage, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_whse_space_reqn_projection"), rpt_whse_space_reqn_projection, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("location_usage_aisle_get"), location_usage_aisle_get, Access::Read, signedOn());

    registerInitStep(QStringLiteral("indicators"), demoIndicators);
}

} // namespace server::procedures
