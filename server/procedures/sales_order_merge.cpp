// Procedures of merged sales orders: the orders of a client that may be merged (the
// shipment plans), choosing them into a merged order, processing the merge and reversing
// it. A merged order is a sales order (`is_merge` 'Y') made at the first choice; the
// orders chosen for it wait in `sales_order_merge` until processing moves their lines into
// it (each line remembering its order and number) and marks them "MERGED"; a reversal
// moves every line back and gives the orders their status again. Every order a call
// changes is read locked first, so two workstations never take one order into two merges.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/SalesOrders.h"

namespace server::procedures {

namespace {

const QString kDataEntry = QStringLiteral("DATA ENTRY");
const QString kProcessed = QStringLiteral("PROCESSED");
const QString kMerged = QStringLiteral("MERGED");

bool same(const QVariant& a, const QString& b)
{
    return a.toString().compare(b, Qt::CaseInsensitive) == 0;
}

// The merged order's row (status, customer), locked; empty when the client has no merged
// order of that number.
QVariantList mergeRow(Context& ctx, const QString& client, const QString& merge)
{
    return ctx
        .query("SELECT status, customer FROM sales_order WHERE client = ?1 AND sales_order = ?2 AND is_merge = 'Y'"
                   + ctx.forUpdate(),
               {client, merge})
        .rows.value(0);
}

QString noSuchMerge(const QString& client, const QString& merge)
{
    return QStringLiteral("Merged order %1 does not exist for client %2.").arg(merge, client);
}

// The plan columns beyond the flag, customer and number: per order its line count and the
// lines the available stock of the order's warehouse covers (the colour of the plan row).
// An order's lines are its own and those merged away from it; each half is read through
// its own index (one OR over both columns made PostgreSQL read every line of the client).
#define PLAN_OWN_LINES " l.client = h.client AND l.sales_order = h.sales_order"
#define PLAN_MERGED_LINES " l.client = h.client AND l.merge_source = h.sales_order AND l.sales_order <> h.sales_order"
// The item's available lines are read through their own index (761), whose key and
// condition the search binds in full; the order's warehouse (every warehouse for an order
// without one) chooses the lines the sum adds. Where the warehouse was a condition of the
// search, PostgreSQL searched the item's lines of every state and filtered them.
#define PLAN_COVERED \
    " AND l.qty_base <= (SELECT COALESCE(SUM(CASE WHEN h.warehouse IS NULL OR s.warehouse = h.warehouse" \
    "  THEN s.qty - s.qty_reserved END), 0) FROM stock s WHERE s.client = l.client" \
    "  AND s.item = l.item_no AND s.stock_status = 'AVAILABLE')"
const QByteArray kPlanSql =
    "SELECT CASE WHEN m.merge_order IS NULL THEN 'N' ELSE 'Y' END AS sel, h.customer AS Customer,"
    " h.sales_order AS Order_No, h.customer_name, h.delivery_date, h.status AS Status,"
    " (SELECT COALESCE(SUM(l.qty_base), 0) FROM sales_order_line l WHERE" PLAN_OWN_LINES ")"
    " + (SELECT COALESCE(SUM(l.qty_base), 0) FROM sales_order_line l WHERE" PLAN_MERGED_LINES ") AS total_qty,"
    " (SELECT COUNT(*) FROM sales_order_line l WHERE" PLAN_OWN_LINES ")"
    " + (SELECT COUNT(*) FROM sales_order_line l WHERE" PLAN_MERGED_LINES ") AS line_count,"
    " (SELECT COUNT(*) FROM sales_order_line l WHERE" PLAN_OWN_LINES PLAN_COVERED ")"
    " + (SELECT COUNT(*) FROM sales_order_line l WHERE" PLAN_MERGED_LINES PLAN_COVERED ") AS lines_covered"
    " FROM sales_order h LEFT JOIN sales_order_merge m ON m.client = h.client AND m.sales_order = h.sales_order"
    " WHERE h.client = ?1 AND COALESCE(h.is_merge, 'N') <> 'Y'" SALES_ORDERS_ONLY("h.")
    " AND ((m.merge_order IS NULL AND h.status = 'DATA ENTRY'"
    // (A scalar look-up, not EXISTS: inside the OR, PostgreSQL hashed an EXISTS over every line.)
    "   AND (SELECT 1 FROM sales_order_line x WHERE x.client = h.client AND x.sales_order = h.sales_order LIMIT 1)"
    "   IS NOT NULL)"
    "  OR m.merge_order = ?2)"
    " ORDER BY h.customer, h.sales_order";
#undef PLAN_OWN_LINES
#undef PLAN_MERGED_LINES
#undef PLAN_COVERED

// shipment_plan_get (client, merged order): the client's orders in data entry with lines
// and in no other merge, and the orders of this merged order flagged "Y".
void shipment_plan_get(Context& ctx, const Args& args)
{
    ctx.answerQuery(kPlanSql, {key(args, 0), key(args, 1)});
}

// merge_order_select_update (user, client, merged order, customer, order, "Y" or "N"):
// chooses the order into the merged order (made now when none is named) or gives it up.
// Answers the status row with `merge_order`.
void merge_order_select_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    QString merge = key(args, 2);
    const QString customer = key(args, 3);
    const QString order = key(args, 4);
    const QString flag = key(args, 5).toUpper();
    const QString maker = makerOf(ctx, args, 0);
    auto answer = [&](int status, const QString& message, const QString& detail = QString()) {
        ctx.answerStatus(status, message, detail, {{QStringLiteral("merge_order"), merge}});
    };
    if (flag != u"Y" && flag != u"N")
        return answer(-1, QStringLiteral("The selection flag must be Y or N."));
    // The order's row is locked before its selection is looked at: of two workstations
    // choosing it at once, the second sees the first's choice.
    const QVariantList order_ =
        ctx.query("SELECT customer, status, COALESCE(is_merge, 'N'), warehouse FROM sales_order"
                  " WHERE client = ?1 AND sales_order = ?2" + ctx.forUpdate(),
                  {client, order})
            .rows.value(0);
    if (order_.isEmpty())
        return answer(-1, QStringLiteral("Sales order %1 does not exist for client %2.").arg(order, client));
    if (flag == u"Y" && isTransferOrder(ctx, client, order))
        return answer(-1, transferRefusal(order, "merged"));
    if (!same(order_.value(0), customer))
        return answer(-1, QStringLiteral("Sales order %1 is not an order of customer %2.").arg(order, customer));
    const QVariantList chosen = ctx.query("SELECT merge_order FROM sales_order_merge WHERE client = ?1"
                                          " AND sales_order = ?2",
                                          {client, order})
                                    .rows.value(0);
    if (flag == u"N") {
        if (chosen.isEmpty() || !same(chosen.value(0), merge))
            return answer(0, QString());
        const QVariantList m = mergeRow(ctx, client, merge);
        if (!m.isEmpty() && !same(m.value(0), kDataEntry))
            return answer(-1, QStringLiteral("Merged order %1 is %2: its orders can no longer be given up.")
                                  .arg(merge, m.value(0).toString()));
        ctx.remove(QStringLiteral("sales_order_merge"), {"client", "sales_order"}, {client, order});
        return answer(0, QStringLiteral("Sales order %1 taken out of merged order %2.").arg(order, merge));
    }
    if (same(order_.value(2), QStringLiteral("Y")))
        return answer(-1, QStringLiteral("Sales order %1 is a merged order itself.").arg(order));
    if (!chosen.isEmpty()) {
        if (same(chosen.value(0), merge))
            return answer(0, QString());
        return answer(-1, QStringLiteral("Sales order %1 is already in merged order %2.")
                              .arg(order, chosen.value(0).toString()));
    }
    if (!same(order_.value(1), kDataEntry))
        return answer(-1, QStringLiteral("Sales order %1 is %2: only orders in DATA ENTRY can be merged.")
                              .arg(order, order_.value(1).toString()));
    const QDateTime now = ctx.now();
    if (merge.isEmpty()) {
        merge = nextSeriesNumber(ctx, QStringLiteral("SALES ORDER"), QStringLiteral("SO"), 8,
                                 QStringLiteral("Sales orders"), "SELECT 1 FROM sales_order WHERE sales_order = ?1",
                                 maker);
        ctx.insert(QStringLiteral("sales_order"),
                   {{"client", client},
                    {"sales_order", merge},
                    {"customer", customer},
                    {"customer_name", ctx.scalar("SELECT customer_name FROM customer WHERE client = ?1"
                                                 " AND customer = ?2",
                                                 {client, customer})},
                    {"status", kDataEntry},
                    {"is_merge", QStringLiteral("Y")},
                    {"order_type", QStringLiteral("NORMAL")},
                    {"warehouse", order_.value(3)},
                    {"order_date", now.date()},
                    {"created_at", now},
                    {"maker", maker},
                    {"last_update", now}});
    } else {
        const QVariantList m = mergeRow(ctx, client, merge);
        if (m.isEmpty())
            return answer(-1, noSuchMerge(client, merge));
        if (!same(m.value(0), kDataEntry))
            return answer(-1, QStringLiteral("Merged order %1 is %2: no more orders can join it.")
                                  .arg(merge, m.value(0).toString()));
    }
    const qint64 seq = ctx.scalar("SELECT COALESCE(MAX(seq), 0) + 1 FROM sales_order_merge WHERE client = ?1"
                                  " AND merge_order = ?2",
                                  {client, merge})
                           .toLongLong();
    ctx.insert(QStringLiteral("sales_order_merge"),
               {{"client", client},
                {"sales_order", order},
                {"merge_order", merge},
                {"customer", order_.value(0)},
                {"prior_status", order_.value(1)},
                {"seq", seq},
                {"maker", maker},
                {"last_update", now}});
    answer(0, QStringLiteral("Sales order %1 chosen for merged order %2.").arg(order, merge));
}

// merge_order_detail_get (layout key, client, merged order): the lines of the merged
// order's orders, wherever they are now.
void merge_order_detail_get(Context& ctx, const Args& args)
{
    answerMergeDetail(ctx, key(args, 1), QVariant(), key(args, 2));
}

// merge_order_process (user, client, merged order, master customer, delivery code, name,
// street, building, street 3, town, state, country, post code, contact, phone): the
// chosen orders' lines move into the merged order, addressed as given to the master
// customer; the orders become "MERGED" and the merged order "PROCESSED".
void merge_order_process(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString merge = key(args, 2);
    const QString master = key(args, 3);
    const QString maker = makerOf(ctx, args, 0);
    const QVariantList m = mergeRow(ctx, client, merge);
    if (m.isEmpty())
        return ctx.answerStatus(-1, noSuchMerge(client, merge));
    if (!same(m.value(0), kDataEntry))
        return ctx.answerStatus(
            -1, QStringLiteral("Merged order %1 is %2: it has been processed already.").arg(merge, m.value(0).toString()));
    const QVariant masterName =
        ctx.scalar("SELECT customer_name FROM customer WHERE client = ?1 AND customer = ?2", {client, master});
    if (master.isEmpty() || masterName.isNull())
        return ctx.answerStatus(-1, QStringLiteral("Master customer %1 does not exist for client %2.").arg(master, client),
                                QStringLiteral("Choose the master customer of the merged order."));
    const platform::ResultTable chosen = ctx.query("SELECT sales_order FROM sales_order_merge WHERE client = ?1"
                                                   " AND merge_order = ?2 ORDER BY seq",
                                                   {client, merge});
    if (chosen.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("No sales order is chosen for merged order %1.").arg(merge));
    const QDateTime now = ctx.now();
    qint64 next = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) FROM sales_order_line WHERE client = ?1"
                             " AND sales_order = ?2",
                             {client, merge})
                      .toLongLong();
    int lines = 0;
    for (const QVariantList& row : chosen.rows) {
        const QString order = row.value(0).toString();
        const QVariant status = ctx.scalar("SELECT status FROM sales_order WHERE client = ?1 AND sales_order = ?2"
                                               + ctx.forUpdate(),
                                           {client, order});
        if (!same(status, kDataEntry))
            ctx.raise(QStringLiteral("Sales order %1 is %2: it can no longer be merged.").arg(order, status.toString()),
                      50000);
        const platform::ResultTable own = ctx.query("SELECT line_no FROM sales_order_line WHERE client = ?1"
                                                    " AND sales_order = ?2 ORDER BY line_no",
                                                    {client, order});
        for (const QVariantList& line : own.rows) {
            ctx.exec("UPDATE sales_order_line SET sales_order = ?3, line_no = ?4, merge_source = ?2,"
                     " merge_source_line = ?5, last_update = ?6 WHERE client = ?1 AND sales_order = ?2 AND line_no = ?5",
                     {client, order, merge, ++next, line.value(0), now});
            ++lines;
        }
        ctx.exec("UPDATE sales_order SET status = 'MERGED', last_update = ?3, maker = ?4"
                 " WHERE client = ?1 AND sales_order = ?2",
                 {client, order, now, maker});
    }
    auto text = [&](int i) { return keyOrNull(args, i); };
    ctx.exec("UPDATE sales_order SET customer = ?3, customer_name = ?4, dlvr_code = ?5, dlvr_to = ?6,"
             " dlvr_street = ?7, dlvr_bldg = ?8, dlvr_street3 = ?9, dlvr_town = ?10, dlvr_state = ?11,"
             " dlvr_country = ?12, dlvr_postcode = ?13, dlvr_contact = ?14, dlvr_phone = ?15,"
             " delivery_date = COALESCE(delivery_date, (SELECT MIN(o.delivery_date) FROM sales_order o"
             "  JOIN sales_order_merge x ON x.client = o.client AND x.sales_order = o.sales_order"
             "  WHERE x.client = ?1 AND x.merge_order = ?2)),"
             " status = 'PROCESSED', last_update = ?16, maker = ?17 WHERE client = ?1 AND sales_order = ?2",
             {client, merge, master, masterName, text(4), text(5), text(6), text(7), text(8), text(9), text(10),
              text(11), text(12), text(13), text(14), now, maker});
    ctx.answerStatus(0, QStringLiteral("Merged order %1 processed.").arg(merge),
                     QStringLiteral("%1 orders, %2 lines merged.").arg(chosen.rows.size()).arg(lines));
}

// merge_order_reverse (user, client, merged order): every line goes back to its order
// under its own number, the orders take their status again, and the merged order goes.
// Only a merged order not yet released.
void merge_order_reverse(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString merge = key(args, 2);
    const QString maker = makerOf(ctx, args, 0);
    const QVariantList m = mergeRow(ctx, client, merge);
    if (m.isEmpty())
        return ctx.answerStatus(-1, noSuchMerge(client, merge));
    if (!same(m.value(0), kDataEntry) && !same(m.value(0), kProcessed))
        return ctx.answerStatus(-1, QStringLiteral("Merged order %1 is %2: it can no longer be reversed.")
                                        .arg(merge, m.value(0).toString()));
    const platform::ResultTable chosen = ctx.query("SELECT sales_order, prior_status FROM sales_order_merge"
                                                   " WHERE client = ?1 AND merge_order = ?2 ORDER BY seq",
                                                   {client, merge});
    const QDateTime now = ctx.now();
    for (const QVariantList& row : chosen.rows)
        ctx.exec("UPDATE sales_order SET status = ?3, last_update = ?4, maker = ?5 WHERE client = ?1"
                 " AND sales_order = ?2" ,
                 {client, row.value(0), row.value(1).isNull() ? QVariant(kDataEntry) : row.value(1), now, maker});
    const qint64 lines = ctx.scalar("SELECT COUNT(*) FROM sales_order_line WHERE client = ?1 AND sales_order = ?2"
                                    " AND merge_source IS NOT NULL",
                                    {client, merge})
                             .toLongLong();
    ctx.exec("UPDATE sales_order_line SET sales_order = merge_source, line_no = merge_source_line,"
             " merge_source = NULL, merge_source_line = NULL, last_update = ?3"
             " WHERE client = ?1 AND sales_order = ?2 AND merge_source IS NOT NULL",
             {client, merge, now});
    ctx.exec("DELETE FROM sales_order_merge WHERE client = ?1 AND merge_order = ?2", {client, merge});
    ctx.exec("DELETE FROM sales_order_line WHERE client = ?1 AND sales_order = ?2", {client, merge});
    ctx.exec("DELETE FROM sales_order WHERE client = ?1 AND sales_order = ?2", {client, merge});
    ctx.answerStatus(0, QStringLiteral("Merged order %1 reversed.").arg(merge),
                     QStringLiteral("%1 orders and %2 lines given back.").arg(chosen.rows.size()).arg(lines));
}

// Look-up kind DELIVER_TO (client, customer, code pattern, name pattern): the customer's
// delivery points; the customer's own address under its own code comes first.
void popupDeliverTo(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query(
        "SELECT code AS delivery, name AS DELIVER_TO, street AS deliver_street, town AS deliver_town FROM ("
        " SELECT 0 AS k, customer AS code, customer_name AS name, address1 AS street, city AS town FROM customer"
        "  WHERE client = ?1 AND customer = ?2 AND NOT EXISTS (SELECT 1 FROM customer_delivery d"
        "  WHERE d.client = customer.client AND d.customer = customer.customer AND d.delivery = customer.customer)"
        " UNION ALL SELECT 1, delivery, name, address1, city FROM customer_delivery WHERE client = ?1 AND customer = ?2"
        ") p WHERE (?3 IS NULL OR code LIKE ?3) AND (?4 IS NULL OR name LIKE ?4) ORDER BY k, code",
        {key(args, 1), key(args, 2), prefixPattern(args, 3), prefixPattern(args, 4)})));
}

// The demo's merge: two orders in data entry of two customers of DEMO, one that stock
// covers and one it covers in part; ACME's KLCC outlet's two orders for the same day
// (the monitor's new one and one entered two days before), which go out as one; the plan
// and detail layouts and the look-up's.
void demoSalesOrderMerge(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    addRowsIfMissing(ctx, QStringLiteral("sales_order"), {"client", "sales_order"},
                     {"client", "sales_order", "customer", "status", "order_type", "warehouse", "currency",
                      "order_date", "delivery_date", "created_at", "maker", "last_update", "dlvr_to", "dlvr_street",
                      "dlvr_town", "dlvr_country"},
                     {{"DEMO", "SO00000301", "CUST02", "DATA ENTRY", "NORMAL", "WH01", "MYR", now.date(),
                       now.date().addDays(3), QVariant(), "SYSTEM", now},
                      {"DEMO", "SO00000302", "CUST03", "DATA ENTRY", "NORMAL", "WH01", "MYR", now.date(),
                       now.date().addDays(2), QVariant(), "SYSTEM", now},
                      {"ACME", "SO00000402", "SHOP01", "DATA ENTRY", "NORMAL", "WH01", "MYR", now.date().addDays(-2),
                       now.date().addDays(1), now.addDays(-2), "SYSTEM", now, "Acme Outlet KLCC", "Level 2 KLCC",
                       "Kuala Lumpur", "MY"}});
    ctx.exec("UPDATE sales_order SET customer_name = (SELECT c.customer_name FROM customer c"
             " WHERE c.client = sales_order.client AND c.customer = sales_order.customer)"
             " WHERE ((client = 'DEMO' AND sales_order IN ('SO00000301', 'SO00000302'))"
             " OR (client = 'ACME' AND sales_order IN ('SO00000102', 'SO00000402'))) AND customer_name IS NULL");
    addRowsIfMissing(ctx, QStringLiteral("sales_order_line"), {"client", "sales_order", "line_no"},
                     {"client", "sales_order", "line_no", "item_no", "input_uom", "input_qty", "grade", "line_status",
                      "qty_base", "qty_allocated", "qty_picked", "unit_price", "maker", "created_at", "last_update"},
                     {{"DEMO", "SO00000301", 1, "ITEM001", "EA", 5, "A", "WAITING", 5, 0, 0, 12.50, "SYSTEM", now, now},
                      {"DEMO", "SO00000301", 2, "ITEM004", "EA", 3, "A", "WAITING", 3, 0, 0, 6.20, "SYSTEM", now, now},
                      {"DEMO", "SO00000302", 1, "ITEM001", "EA", 4, "A", "WAITING", 4, 0, 0, 12.50, "SYSTEM", now, now},
                      {"DEMO", "SO00000302", 2, "ITEM002", "EA", 5, "A", "WAITING", 5, 0, 0, 9.90, "SYSTEM", now, now},
                      {"ACME", "SO00000102", 1, "TV-55", "EA", 2, "A", "WAITING", 2, 0, 0, 2199.00, "SYSTEM", now, now},
                      {"ACME", "SO00000402", 1, "FAN-16", "EA", 6, "A", "WAITING", 6, 0, 0, 129.00, "SYSTEM", now, now},
                      {"ACME", "SO00000402", 2, "CABLE-HDMI", "EA", 4, "01", "WAITING", 4, 0, 0, 19.90, "SYSTEM", now,
                       now}});
    addGridLayout(ctx, QStringLiteral("SOMERGEPLAN"),
                  {{"Sel", 4, "C"}, {"Customer", 10, "L"}, {"Order No", 13, "L"}, {"Customer Name", 22, "L"},
                   {"Delivery", 12, "C"}, {"Status", 12, "L"}, {"Qty", 9, "R"}, {"Lines", 6, "R"},
                   {"Covered", 8, "R"}});
    addGridLayout(ctx, QStringLiteral("SOMERGEDET"),
                  {{"Order No", 13, "L"}, {"Line", 5, "R"}, {"Item", 12, "L"}, {"Description", 28, "L"},
                   {"UOM", 6, "C"}, {"Qty", 9, "R"}, {"Grade", 6, "C"}, {"Status", 10, "L"}});
    addGridLayout(ctx, QStringLiteral("DELIVER_TO"),
                  {{"Code", 10, "L"}, {"Deliver To", 24, "L"}, {"Street", 22, "L"}, {"Town", 14, "L"}});
}

} // namespace

void answerMergeDetail(Context& ctx, const QString& client, const QVariant& order, const QVariant& merge)
{
    ctx.answerQuery(
        "SELECT COALESCE(l.merge_source, l.sales_order) AS Order_No, COALESCE(l.merge_source_line, l.line_no) AS Line_No,"
        " l.item_no, p.description AS Description,"
        " CASE WHEN l.input_qty IS NULL THEN l.whole_uom ELSE l.input_uom END AS UOM,"
        " CASE WHEN l.input_qty IS NULL THEN l.whole_qty ELSE l.input_qty END AS Qty, l.grade AS Grade, l.line_status"
        " FROM sales_order_line l LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE l.client = ?1 AND ("
        "  (?2 IS NOT NULL AND (l.sales_order = ?2 OR l.merge_source = ?2))"
        "  OR (?3 IS NOT NULL AND (l.sales_order = ?3 OR l.sales_order IN (SELECT x.sales_order FROM sales_order_merge x"
        "   WHERE x.client = ?1 AND x.merge_order = ?3))))"
        " ORDER BY COALESCE(l.merge_source, l.sales_order), COALESCE(l.merge_source_line, l.line_no)",
        {client, order, merge});
}

void registerSalesOrderMerge()
{
    registerProcedure(QStringLiteral("shipment_plan_get"), shipment_plan_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("merge_order_select_update"), merge_order_select_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("merge_order_detail_get"), merge_order_detail_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("merge_order_process"), merge_order_process, Access::Write, actor(1));
    registerProcedure(QStringLiteral("merge_order_reverse"), merge_order_reverse, Access::Write, actor(1));
    registerPopupHelpKind(QStringLiteral("DELIVER_TO"), popupDeliverTo);
    registerInitStep(QStringLiteral("sales-order merge"), demoSalesOrderMerge);
}

} // namespace server::procedures
