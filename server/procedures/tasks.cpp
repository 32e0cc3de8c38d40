// Procedures of warehouse tasks: the operators' task priorities, the work pool and the
// assignment of works orders (by priority, by hand, by number), the outstanding tasks of
// a works order and one task in full, the checks before a confirmation, the five close
// calls by task kind, the confirmation of a whole works order, the zone and location
// checks, the confirmation variance, and the data of the works-order documents; with
// their demo rows.
//
// A works order is one row of wo_stock_movement (the look-up reads the same rows) and its
// tasks rows of wo_task. A close moves the stock of the `stock` table as the task kind
// says and keeps what the operator confirmed on the task, so that the variance report
// reads it back. Every check runs before anything is written: a refused call leaves the
// stock and the tasks as they were. Pallets are stored with the suffix and answered
// without it.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/Receipts.h"
#include "server/procedures/SalesOrders.h"
#include "server/procedures/StockLines.h"

#include <QHash>
#include <cmath>
#include <optional>

namespace server::procedures {

namespace {

using platform::ResultTable;

const QString kUnassigned = QStringLiteral("UNASSIGNED");
const QString kAssigned = QStringLiteral("ASSIGNED");
const QString kClosed = QStringLiteral("CLOSED");
const QString kOpenTask = QStringLiteral("OPEN");

// Quantities closer than this count as equal.
constexpr double kQtyEpsilon = 1e-9;

// The description of a task kind: its code of parameter group MOVEMENT, else the
// kind's usual name. `column` holds the kind letter.
QByteArray kindDescription(const char* column)
{
    return QByteArray("COALESCE((SELECT p.param_desc FROM parameter p WHERE p.param_group = 'MOVEMENT'"
                      " AND p.param_code = ")
           + column + "), CASE " + column
           + " WHEN 'P' THEN 'Picking' WHEN 'S' THEN 'Put Away' WHEN 'R' THEN 'Replenishment'"
             " WHEN 'T' THEN 'Transfer' WHEN 'I' THEN 'Count' WHEN 'D' THEN 'Despatch' ELSE "
           + column + " END)";
}

// The works orders of the warehouses a user works in: those he is linked to, else his
// own warehouse, else every warehouse. ?N binds the user.
QByteArray inUsersWarehouses(const char* warehouseColumn, int userBind)
{
    const QByteArray u = "?" + QByteArray::number(userBind);
    return QByteArray("(EXISTS (SELECT 1 FROM user_warehouse uw WHERE uw.user_id = ") + u + " AND uw.warehouse = "
           + warehouseColumn + ") OR (NOT EXISTS (SELECT 1 FROM user_warehouse uw WHERE uw.user_id = " + u
           + ") AND COALESCE((SELECT a.warehouse FROM app_user a WHERE a.user_id = " + u + "), '') IN ('', "
           + warehouseColumn + ")))";
}

// A works order with at least one open task.
const char* const kHasOpenTask =
    "EXISTS (SELECT 1 FROM wo_task t WHERE t.wo_no = w.wo_no AND t.status = 'OPEN')";

struct WorksOrder {
    bool found = false;
    QString wo, client, warehouse, kind, status, operatorId, orderNo, receiptNo;
};

// The works order's row; `lock` (write calls that go on to change it) keeps other
// workstations' changes out until the call ends.
WorksOrder readWorksOrder(Context& ctx, const QString& wo, bool lock = false)
{
    WorksOrder w;
    const ResultTable t = ctx.query("SELECT wo_no, client, warehouse, task_type, status, operator, order_no,"
                                    " receipt_no FROM wo_stock_movement WHERE wo_no = ?1"
                                        + (lock ? ctx.forUpdate() : QByteArray()),
                                    {wo});
    if (t.rows.isEmpty())
        return w;
    const QVariantList r = t.rows.first();
    w.found = true;
    w.wo = r.value(0).toString();
    w.client = r.value(1).toString();
    w.warehouse = r.value(2).toString();
    w.kind = r.value(3).toString();
    w.status = r.value(4).toString();
    w.operatorId = r.value(5).toString();
    w.orderNo = r.value(6).toString();
    w.receiptNo = r.value(7).toString();
    return w;
}

bool activeUser(Context& ctx, const QString& user)
{
    return anyRow(ctx, "SELECT 1 FROM app_user WHERE user_id = ?1 AND status = 'ACTIVE'", {user});
}

bool hasPriority(Context& ctx, const QString& user, const QString& kind)
{
    // Kind letters compare exactly, whatever the collation of the column.
    const ResultTable t = ctx.query("SELECT movement FROM operator_task_priority WHERE user_id = ?1", {user});
    for (const QVariantList& r : t.rows)
        if (r.value(0).toString() == kind)
            return true;
    return false;
}

QString kindName(Context& ctx, const QString& kind)
{
    return ctx.scalar("SELECT " + kindDescription("?1"), {kind}).toString();
}

// Gives the works order to the operator; with `fromPool` only while it is still waiting
// in the pool (false when another workstation has just taken it).
bool assign(Context& ctx, const QString& wo, const QString& operatorId, const QString& maker, bool fromPool = false)
{
    return ctx.exec("UPDATE wo_stock_movement SET operator = ?2, status = ?3, assigned_at = ?4, assigned_by = ?5"
                    " WHERE wo_no = ?1 AND status <> 'CLOSED' AND (?6 = 0 OR status = 'UNASSIGNED')",
                    {wo, operatorId, kAssigned, ctx.now(), maker, fromPool ? 1 : 0})
           > 0;
}

// A task number or activity sent as text or number: the whole number, or nothing.
std::optional<qint64> wholeNumber(const Args& args, int i)
{
    bool ok = false;
    const double value = key(args, i).toDouble(&ok);
    if (!ok || value != std::floor(value))
        return std::nullopt;
    return qint64(value);
}

// A quantity argument; a text that is no number reads as nothing.
std::optional<double> quantity(const Args& args, int i)
{
    if (args.isNull(i) || key(args, i).isEmpty())
        return 0.0;
    bool ok = false;
    const double value = key(args, i).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// ---- task priorities and the work pool ----------------------------------------------------

// get_tasks_priorities (operator): `Movement` (the kind letter) and `Task` (its
// description), in the order the operator takes them from the work pool: his own
// priorities, else those of his user group.
void get_tasks_priorities(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT t.Movement, t.Task FROM (SELECT o.movement AS Movement, "
                        + kindDescription("o.movement")
                        + " AS Task, o.seq AS seq FROM operator_task_priority o WHERE o.user_id = ?1"
                          " UNION ALL SELECT g.task_code, "
                        + kindDescription("g.task_code")
                        + ", g.priority FROM user_group_task_priority g JOIN app_user u ON u.user_group = g.user_group"
                          " WHERE u.user_id = ?1"
                          "   AND NOT EXISTS (SELECT 1 FROM operator_task_priority p WHERE p.user_id = ?1)) t"
                          " ORDER BY t.seq, t.Movement",
                    {key(args, 0)});
}

// stock_movement_count_get (user): `stkmvmt_count`, the works orders with open tasks in
// the warehouses the user works in, assigned or not.
void stock_movement_count_get(Context& ctx, const Args& args)
{
    const QVariant count = ctx.scalar("SELECT count(*) FROM wo_stock_movement w WHERE w.status <> 'CLOSED' AND "
                                          + QByteArray(kHasOpenTask) + " AND " + inUsersWarehouses("w.warehouse", 1),
                                      {key(args, 0)});
    ctx.answerRow({{QStringLiteral("stkmvmt_count"), count.toLongLong()}});
}

// get_unfinished_works_order (operator): the operator's assigned works order that still
// has open tasks, the one assigned first.
void get_unfinished_works_order(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT w.wo_no AS works_order, w.status AS Status, w.task_type AS Movement,"
                    " w.client AS Client FROM wo_stock_movement w"
                    " WHERE w.operator = ?1 AND w.status = 'ASSIGNED' AND "
                        + QByteArray(kHasOpenTask) + " ORDER BY w.assigned_at, w.wo_no LIMIT 1",
                    {key(args, 0)});
}

// get_wo2 (works order): the works order's status and operator (NULL when nobody has it).
void get_wo2(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT wo_no AS works_order, status AS Status, NULLIF(operator, '') AS assigned_to,"
                    " client AS Client, task_type AS Movement, order_no, receipt_no"
                    " FROM wo_stock_movement WHERE wo_no = ?1",
                    {key(args, 0)});
}

// assign_wo_manual (works order, operator, "CHECK", user): gives the works order to the
// operator. "CHECK" also requires the operator to take the works order's task kind.
void assign_wo_manual(Context& ctx, const Args& args)
{
    const WorksOrder w = readWorksOrder(ctx, key(args, 0), true);
    const QString operatorId = key(args, 1);
    if (!w.found) {
        ctx.answerStatus(-1, QStringLiteral("Works order %1 does not exist.").arg(key(args, 0)));
        return;
    }
    if (w.status == kClosed) {
        ctx.answerStatus(-1, QStringLiteral("Works order %1 has already been closed.").arg(w.wo));
        return;
    }
    if (!activeUser(ctx, operatorId)) {
        ctx.answerStatus(-1, QStringLiteral("Operator %1 is not an active user.").arg(operatorId));
        return;
    }
    if (isWord(args, 2, "CHECK") && !hasPriority(ctx, operatorId, w.kind)) {
        ctx.answerStatus(-1, QStringLiteral("%1 has not been authorised to perform %2 tasks.")
                                 .arg(operatorId, kindName(ctx, w.kind)));
        return;
    }
    assign(ctx, w.wo, operatorId, makerOf(ctx, args, 3));
    ctx.answerStatus(0, QStringLiteral("Works order %1 assigned to %2.").arg(w.wo, operatorId));
}

// assign_works_order (operator, -, task kind, user): gives the operator the oldest
// works order of the kind waiting in the work pool of his warehouses. Status 1 with no
// works order when there is none.
void assign_works_order(Context& ctx, const Args& args)
{
    const QString operatorId = key(args, 0);
    const QString kind = key(args, 2);
    const Columns none{{QStringLiteral("works_order"), QVariant()}};
    if (!activeUser(ctx, operatorId)) {
        ctx.answerStatus(-1, QStringLiteral("Operator %1 is not an active user.").arg(operatorId), QString(), none);
        return;
    }
    if (!hasPriority(ctx, operatorId, kind)) {
        ctx.answerStatus(-1, QStringLiteral("%1 has not been authorised to perform %2 tasks.")
                                 .arg(operatorId, kindName(ctx, kind)),
                         QString(), none);
        return;
    }
    // The oldest waiting works order; one another workstation takes meanwhile is passed
    // over for the next.
    QVariant wo;
    QVariant passed;
    for (int attempt = 0; attempt < 20; ++attempt) {
        wo = ctx.scalar("SELECT w.wo_no FROM wo_stock_movement w WHERE w.status = 'UNASSIGNED'"
                        " AND w.task_type = ?1 AND w.operator IN ('', ?2) AND (?3 IS NULL OR w.wo_no <> ?3) AND "
                            + QByteArray(kHasOpenTask) + " AND " + inUsersWarehouses("w.warehouse", 2)
                            + " ORDER BY w.created_at, w.wo_no LIMIT 1",
                        {kind, operatorId, passed});
        if (wo.isNull() || assign(ctx, wo.toString(), operatorId, makerOf(ctx, args, 3), true))
            break;
        passed = wo;
        wo.clear();
    }
    if (wo.isNull()) {
        ctx.answerStatus(1, QStringLiteral("No %1 tasks in the work pool.").arg(kindName(ctx, kind)), QString(), none);
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Works order %1 assigned to %2.").arg(wo.toString(), operatorId), QString(),
                     {{QStringLiteral("works_order"), wo}});
}

// assign_whse_task_manual (operator, task kind, client, order, user): the works order
// of the kind for the client's order (the receipt for a put-away) given to the operator;
// one he holds already is answered as it is. `wo_number` names the works order found.
void assign_whse_task_manual(Context& ctx, const Args& args)
{
    const QString operatorId = key(args, 0);
    const QString kind = key(args, 1);
    const QString client = key(args, 2);
    const QString order = key(args, 3);
    auto refuse = [&](const QString& message, const QVariant& wo = QVariant()) {
        ctx.answerStatus(-1, message, QString(), {{QStringLiteral("wo_number"), wo}});
    };
    if (!activeUser(ctx, operatorId))
        return refuse(QStringLiteral("Operator %1 is not an active user.").arg(operatorId));
    if (kind.isEmpty() || client.isEmpty() || order.isEmpty())
        return refuse(QStringLiteral("Task type, client and order number are required."));
    const ResultTable found =
        ctx.query("SELECT w.wo_no, w.status, w.operator FROM wo_stock_movement w WHERE w.client = ?1"
                  " AND w.task_type = ?2 AND (CASE WHEN w.task_type = 'S' THEN w.receipt_no ELSE w.order_no END) = ?3"
                  " AND w.status <> 'CLOSED' AND "
                      + QByteArray(kHasOpenTask)
                      + " ORDER BY CASE WHEN w.operator = ?4 THEN 0 WHEN w.status = 'UNASSIGNED' THEN 1 ELSE 2 END,"
                        " w.created_at, w.wo_no LIMIT 1"
                      + ctx.forUpdate(),
                  {client, kind, order, operatorId});
    if (found.rows.isEmpty())
        return refuse(QStringLiteral("No open %1 tasks for client %2, order %3.").arg(kindName(ctx, kind), client, order));
    const QString wo = found.rows.first().value(0).toString();
    const QString holder = found.rows.first().value(2).toString();
    if (holder.compare(operatorId, Qt::CaseInsensitive) == 0 && found.rows.first().value(1).toString() == kAssigned) {
        ctx.answerStatus(0, QStringLiteral("Works order %1 is assigned to %2.").arg(wo, operatorId), QString(),
                         {{QStringLiteral("wo_number"), wo}});
        return;
    }
    if (!holder.isEmpty() && holder.compare(operatorId, Qt::CaseInsensitive) != 0)
        return refuse(QStringLiteral("Works order %1 is already assigned to %2.").arg(wo, holder), wo);
    assign(ctx, wo, operatorId, makerOf(ctx, args, 4));
    ctx.answerStatus(0, QStringLiteral("Works order %1 assigned to %2.").arg(wo, operatorId), QString(),
                     {{QStringLiteral("wo_number"), wo}});
}

// open_rf_checkin_pallet_check (client, receipt, operator, user [, 1]): whether pallets of
// the receipt are still open at RF check-in. Without the fifth argument `sqlconfirm` "Y"
// asks to close them first ("N" when there are none); with 1 they are closed.
void open_rf_checkin_pallet_check(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    auto answer = [&](int status, const QString& message, const QString& message2, const char* confirm) {
        ctx.answerStatus(status, message, message2, {{QStringLiteral("sqlconfirm"), QString::fromLatin1(confirm)}});
    };
    if (client.isEmpty() || receipt.isEmpty())
        return answer(-1, QStringLiteral("Client and receipt number are required."), QString(), "N");
    const qint64 open = ctx.scalar("SELECT count(*) FROM receipt_scan_pallet WHERE client = ?1 AND receipt_no = ?2"
                                   " AND closed_at IS NULL",
                                   {client, receipt})
                            .toLongLong();
    const bool confirmed = args.number(4, 0) == 1;
    if (!confirmed) {
        if (open == 0)
            return answer(0, QString(), QString(), "N");
        return answer(0,
                      QStringLiteral("Receipt %1 has %2 pallet(s) still open at RF check-in. Close the RF check-in "
                                     "and assign the put-away?")
                          .arg(receipt)
                          .arg(open),
                      QString(), "Y");
    }
    if (open == 0)
        return answer(-1, QStringLiteral("Receipt %1 has no pallet open at RF check-in.").arg(receipt), QString(), "N");
    ctx.exec("UPDATE receipt_scan_pallet SET closed_at = ?3, closed_by = ?4 WHERE client = ?1 AND receipt_no = ?2"
             " AND closed_at IS NULL",
             {client, receipt, ctx.now(), makerOf(ctx, args, 3)});
    answer(0, QStringLiteral("RF check-in of receipt %1 closed.").arg(receipt),
           QStringLiteral("%1 pallet(s).").arg(open), "N");
}

// ---- the outstanding tasks -------------------------------------------------------------------

// outstanding_tasks_get (works order): the open tasks, task number and activity first,
// then what the list shows, then the works order's kind, orders, status and client.
// (works order, "OS", -, task, activity): one open task in full.
void outstanding_tasks_get(Context& ctx, const Args& args)
{
    const QString wo = key(args, 0);
    if (isWord(args, 1, "OS")) {
        const std::optional<qint64> task = wholeNumber(args, 3);
        const std::optional<qint64> activity = wholeNumber(args, 4);
        ctx.answerQuery("SELECT " + shownPalletColumn("t.pallet_from", "pallet_from") + ", "
                            + shownPalletColumn("t.pallet_to", "pallet_to")
                            + ", t.client AS Client, t.item_no, t.whole_uom, t.whole_qty, t.loose_uom, t.loose_qty,"
                              " t.grade AS Grade, t.lot_no AS Lot_No, t.batch_no AS Batch_No, t.expiry_date,"
                              " t.prod_date AS Prod_Date, t.receipt_date, t.item_size AS Item_Size,"
                              " t.item_color AS Item_Color, t.item_class AS Item_Class, t.supplier AS Supplier,"
                              " t.owner AS Owner, t.item_weight AS Item_Weight, t.item_height, t.item_width,"
                              " t.item_depth, t.area_to, t.warehouse_to, t.location_to, t.warehouse_from,"
                              " t.location_from, COALESCE(t.sales_order, w.order_no) AS sales_order,"
                              " t.wave_pick_no FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no"
                              " WHERE t.wo_no = ?1 AND t.task_no = ?2 AND t.activity = ?3 AND t.status = 'OPEN'",
                        {wo, task ? QVariant(*task) : QVariant(), activity ? QVariant(*activity) : QVariant()});
        return;
    }
    ctx.answerQuery("SELECT t.task_no, t.activity, t.item_no, p.description AS Description, t.loose_qty,"
                    " t.loose_uom, "
                        + shownPalletColumn("t.pallet_from", "pallet_from")
                        + ", t.location_from, t.location_to, " + shownPalletColumn("t.pallet_to", "pallet_to")
                        + ", t.lot_no, t.expiry_date, t.whole_qty, t.whole_uom,"
                          " w.task_type AS Movement_Type, COALESCE(t.sales_order, w.order_no) AS sales_order,"
                          " CASE WHEN w.task_type = 'S' THEN w.receipt_no ELSE w.order_no END AS Order_No,"
                          " w.status AS Status, w.client AS Client, w.reference_no"
                          " FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no"
                          " LEFT JOIN product p ON p.client = t.client AND p.item = t.item_no"
                          " WHERE t.wo_no = ?1 AND t.status = 'OPEN' ORDER BY t.task_no, t.activity",
                    {wo});
}

// task_already_confirmed_check (works order, task, activity): `RecCount`, 1 while the
// task is still open, 0 once it is closed (or when there is no such task).
void task_already_confirmed_check(Context& ctx, const Args& args)
{
    const std::optional<qint64> task = wholeNumber(args, 1);
    const std::optional<qint64> activity = wholeNumber(args, 2);
    qint64 count = 0;
    if (task && activity)
        count = ctx.scalar("SELECT count(*) FROM wo_task WHERE wo_no = ?1 AND task_no = ?2 AND activity = ?3"
                           " AND status = 'OPEN'",
                           {key(args, 0), *task, *activity})
                    .toLongLong();
    ctx.answerRow({{QStringLiteral("RecCount"), count}});
}

// ---- stock ------------------------------------------------------------------------------------

// The quantity of one unit of the item in its base unit; nothing for a unit the item
// does not have. A blank unit is the base unit.
std::optional<double> unitFactor(Context& ctx, const QString& client, const QString& item, const QString& uom)
{
    if (uom.isEmpty())
        return 1.0;
    const QVariant f = ctx.scalar("SELECT qty_per_uom FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3",
                                  {client, item, uom});
    if (f.isNull() || f.toDouble() <= 0)
        return std::nullopt;
    return f.toDouble();
}

// Where stock stands: one client's item at a location, on a pallet (stored id; blank for
// stock on no pallet).
struct Place {
    QString client, item, warehouse, location, pallet;
    QString key() const { return QStringList{client, item, warehouse, location, pallet}.join(u'\x1f').toUpper(); }
};

// The stock attributes a moved quantity takes along to its new line.
const QStringList kStockAttributes = {
    QStringLiteral("grade"),     QStringLiteral("lot_no"),          QStringLiteral("batch_no"),
    QStringLiteral("expiry_date"), QStringLiteral("production_date"), QStringLiteral("supplier"),
    QStringLiteral("owner"),     QStringLiteral("size_code"),       QStringLiteral("colour"),
    QStringLiteral("class_code"), QStringLiteral("country"),         QStringLiteral("uom"),
    QStringLiteral("custom_lot"), QStringLiteral("received_at")};

struct StockLine {
    qint64 id = 0;
    double qty = 0;
    double reserved = 0;
    double factor = 1;  // base units per unit of the line
    QVariantMap attributes;
};

// One stock line of a query that reads stock_id, qty, qty_reserved and the attributes.
StockLine stockLineOf(Context& ctx, const Place& place, const QVariantMap& row)
{
    StockLine line;
    line.id = row.value(QStringLiteral("stock_id")).toLongLong();
    line.qty = row.value(QStringLiteral("qty")).toDouble();
    line.reserved = row.value(QStringLiteral("qty_reserved")).toDouble();
    for (const QString& a : kStockAttributes)
        line.attributes.insert(a, row.value(a));
    line.factor = unitFactor(ctx, place.client, place.item, row.value(QStringLiteral("uom")).toString()).value_or(1);
    return line;
}

QList<StockLine> linesAt(Context& ctx, const Place& place, const QString& status = QString())
{
    const ResultTable t = ctx.query(
        "SELECT stock_id, qty, qty_reserved, " + kStockAttributes.join(QStringLiteral(", ")).toUtf8()
            + " FROM stock WHERE client = ?1 AND item = ?2 AND warehouse = ?3 AND COALESCE(location, '') = ?4"
              " AND COALESCE(pallet, '') = ?5 AND (?6 IS NULL OR stock_status = ?6) ORDER BY stock_id"
            + ctx.forUpdate(),
        {place.client, place.item, place.warehouse, place.location, place.pallet,
         status.isEmpty() ? QVariant() : QVariant(status)});
    QList<StockLine> lines;
    for (int r = 0; r < t.rows.size(); ++r)
        lines.append(stockLineOf(ctx, place, rowMap(t, r)));
    return lines;
}

double baseQty(const QList<StockLine>& lines)
{
    double total = 0;
    for (const StockLine& l : lines)
        total += l.qty * l.factor;
    return total;
}

// The ledger's lines at a place in one of `statuses` (the first status's lines first),
// locked, first line first.
QList<stocklines::StockLine> ledgerLinesAt(Context& ctx, const Place& place, const QStringList& statuses)
{
    return stocklines::linesOf(ctx,
                               "SELECT stock_id FROM stock WHERE client = ?1 AND item = ?2 AND warehouse = ?3"
                               " AND COALESCE(location, '') = ?4 AND COALESCE(pallet, '') = ?5"
                               " AND (stock_status = ?6 OR stock_status = ?7)"
                               " ORDER BY CASE WHEN stock_status = ?6 THEN 0 ELSE 1 END, stock_id",
                               {place.client, place.item, place.warehouse, place.location, place.pallet,
                                statuses.value(0), statuses.value(1, statuses.value(0))});
}

// The statuses of the goods a close takes: a put-away's wait in the receiving bay,
// RECEIVING (or stand available there); the others' are available.
QStringList takenStatuses(const QString& kind)
{
    if (kind == u"S")
        return {QStringLiteral("RECEIVING"), QStringLiteral("AVAILABLE")};
    return {QStringLiteral("AVAILABLE")};
}

// ---- closing tasks ---------------------------------------------------------------------------

// What the operator confirmed of one task.
struct Confirmation {
    QString warehouse, location, zone, pallet; // pallet: stored id
    QString looseUom, wholeUom;
    double loose = 0, whole = 0, damaged = 0, lost = 0;
    QVariant catchWeight;
    QString reason, remark, operatorId;
    QVariantMap attributes; // stock columns typed on a count
};

// The stock movement of one confirmation.
struct Plan {
    QVariantMap task;
    Confirmation confirmation;
    QString kind;
    bool count = false;
    Place source;       // where the stock comes from (the counted place for a count)
    Place target;       // where the confirmed quantity goes
    QString targetStatus;
    double takeBase = 0;     // confirmed, damaged and lost, in base units
    double confirmedBase = 0;
    double confirmedLoose = 0; // the confirmed quantity in the task's loose unit
    double damagedBase = 0;
    double plannedBase = 0;
};

QString text(const QVariantMap& task, const char* column)
{
    return task.value(QString::fromLatin1(column)).toString();
}

QString taskName(const QVariantMap& task)
{
    return QStringLiteral("Task %1/%2").arg(text(task, "task_no"), text(task, "activity"));
}

bool locationExists(Context& ctx, const QString& warehouse, const QString& location)
{
    return anyRow(ctx, "SELECT 1 FROM location WHERE warehouse = ?1 AND location = ?2 AND status = 'AVAIL'",
                  {warehouse, location});
}

// Builds the plan of a confirmation and checks it, counting the stock earlier plans of
// the same call take (`taken`, base units by place). Answers the reason of a refusal, or
// an empty text.
QString planClose(Context& ctx, const QString& kind, const QVariantMap& task, const Confirmation& c,
                  QHash<QString, double>& taken, Plan* plan)
{
    const QString client = text(task, "client");
    const QString item = text(task, "item_no");
    plan->task = task;
    plan->confirmation = c;
    plan->kind = kind;
    for (double q : {c.loose, c.whole, c.damaged, c.lost})
        if (q < 0)
            return QStringLiteral("Quantities may not be negative.");
    const std::optional<double> looseFactor = unitFactor(ctx, client, item, c.looseUom);
    const std::optional<double> wholeFactor = unitFactor(ctx, client, item, c.wholeUom);
    if (!looseFactor)
        return QStringLiteral("%1 is not a unit of item %2.").arg(c.looseUom, item);
    if (!wholeFactor)
        return QStringLiteral("%1 is not a unit of item %2.").arg(c.wholeUom, item);
    // What was confirmed against what was planned, whole and loose units together, in the
    // task's loose unit: a replenishment of 1 CTN and 76 EA fills a task of 100 EA.
    plan->confirmedBase = c.whole * *wholeFactor + c.loose * *looseFactor;
    plan->confirmedLoose = plan->confirmedBase / *looseFactor;
    const double planned = task.value(QStringLiteral("whole_qty")).toDouble() * *wholeFactor
                           + task.value(QStringLiteral("loose_qty")).toDouble() * *looseFactor;
    plan->plannedBase = planned;
    if (std::abs(plan->confirmedBase - planned) > kQtyEpsilon && c.reason.isEmpty())
        return QStringLiteral("Please specify reason for variance.");
    if (!c.reason.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'REASONCODE' AND param_code = ?1"
                        " AND status = 'ACTIVE'",
                   {c.reason}))
        return QStringLiteral("Reason code %1 is not valid.").arg(c.reason);
    if (c.warehouse.isEmpty() || c.location.isEmpty())
        return QStringLiteral("Warehouse and location must be specified.");
    if (!locationExists(ctx, c.warehouse, c.location))
        return QStringLiteral("Location %1 does not exist in warehouse %2.").arg(c.location, c.warehouse);

    plan->damagedBase = c.damaged * *looseFactor;
    plan->takeBase = plan->confirmedBase + plan->damagedBase + c.lost * *looseFactor;
    const QString pallet = c.pallet.isEmpty() ? text(task, "pallet_to") : c.pallet;

    if (kind == u"I") {
        plan->count = true;
        plan->source = {client, item, c.warehouse, c.location, pallet};
        return QString();
    }
    if (kind == u"P") {
        plan->source = {client, item, c.warehouse, c.location, text(task, "pallet_from")};
        const QString toWarehouse = text(task, "warehouse_to").isEmpty() ? c.warehouse : text(task, "warehouse_to");
        const QString toLocation = text(task, "location_to").isEmpty() ? c.location : text(task, "location_to");
        plan->target = {client, item, toWarehouse, toLocation, pallet.isEmpty() ? text(task, "pallet_from") : pallet};
        plan->targetStatus = QStringLiteral("PICKED");
    } else {
        plan->source = {client, item, text(task, "warehouse_from"), text(task, "location_from"),
                        text(task, "pallet_from")};
        plan->target = {client, item, c.warehouse, c.location, pallet.isEmpty() ? text(task, "pallet_from") : pallet};
        plan->targetStatus = QStringLiteral("AVAILABLE");
    }
    if (!plan->target.pallet.isEmpty()) {
        const QVariant other = ctx.scalar("SELECT client FROM stock WHERE pallet = ?1 AND client <> ?2 LIMIT 1",
                                          {plan->target.pallet, client});
        if (!other.isNull())
            return QStringLiteral("Pallet %1 holds stock of client %2.").arg(shownPallet(plan->target.pallet), other.toString());
        // A pallet stands in one place: goods go onto a pallet that stands elsewhere only
        // after that pallet is moved here. The task's own source pallet is the ledger's to
        // carry along or to leave (palletForMove).
        if (plan->target.pallet.compare(plan->source.pallet, Qt::CaseInsensitive) != 0) {
            const ResultTable at = ctx.query("SELECT warehouse, location FROM stock WHERE pallet = ?1 AND qty > 0"
                                             " AND (warehouse <> ?2 OR location IS NULL OR location <> ?3) LIMIT 1",
                                             {plan->target.pallet, plan->target.warehouse, plan->target.location});
            if (!at.rows.isEmpty())
                return QStringLiteral("Pallet %1 stands at %2 in warehouse %3.")
                    .arg(shownPallet(plan->target.pallet), at.rows.first().value(1).toString(),
                         at.rows.first().value(0).toString());
        }
    }
    const QString where = plan->source.key();
    double available = -taken.value(where);
    for (const QString& status : takenStatuses(kind))
        available += baseQty(linesAt(ctx, plan->source, status));
    if (plan->takeBase > available + kQtyEpsilon) {
        const QString shown = shownPallet(plan->source.pallet);
        return QStringLiteral("Location %1%2 holds only %3 of item %4 (base units); %5 are needed.")
            .arg(plan->source.location, shown.isEmpty() ? QString() : QStringLiteral(", pallet ") + shown)
            .arg(available)
            .arg(item)
            .arg(plan->takeBase);
    }
    taken[where] += plan->takeBase;
    return QString();
}

void finishTask(Context& ctx, const Plan& plan, const QString& maker);

// Takes `base` units from the available lines at `place`, first line first, each part as
// `step` moves it (through the ledger); answers what could not be taken.
template <class Step>
double takeFrom(Context& ctx, const Place& place, double base, Step step,
                const QStringList& statuses = {QStringLiteral("AVAILABLE")})
{
    return stocklines::takeInBaseUnits(ctx, ledgerLinesAt(ctx, place, statuses), base, step);
}

// Frees `base` units of the reservations on the available lines at `place`.
void releaseReservation(Context& ctx, const Place& place, double base)
{
    stocklines::takeInBaseUnits(
        ctx, ledgerLinesAt(ctx, place, {QStringLiteral("AVAILABLE")}), base,
        [&](const stocklines::StockLine& line, double freed) {
            ctx.exec("UPDATE stock SET qty_reserved = qty_reserved - ?2 WHERE stock_id = ?1", {line.id, freed});
        },
        &stocklines::StockLine::reserved);
}

// The movement a close writes: a pick under the order it was picked for (its works order
// when none), a put-away under its receipt, the others under their works order.
stocklines::Movement taskMovement(Context& ctx, const Plan& plan, const QString& type, const QString& maker)
{
    const QVariantMap& t = plan.task;
    QString reference = text(t, "wo_no");
    if (plan.kind == u"P" && !text(t, "sales_order").isEmpty())
        reference = text(t, "sales_order");
    if (plan.kind == u"S") {
        const QString receipt =
            ctx.scalar("SELECT receipt_no FROM wo_stock_movement WHERE wo_no = ?1", {t.value(QStringLiteral("wo_no"))})
                .toString();
        if (!receipt.isEmpty())
            reference = receipt;
    }
    return {type, plan.kind, reference, maker, plan.confirmation.reason, plan.confirmation.remark};
}

// Carries the plan out through the ledger: the confirmed quantity moved (picked), damaged
// stock kept at the source as DAMAGED, lost stock written off, a count's difference
// adjusted; the task closed with what was confirmed, the works order closed with its
// last task, and a put-away's receipt lines put away.
void applyClose(Context& ctx, const Plan& plan, const QString& maker)
{
    namespace sl = stocklines;
    // What was done: the plan, with the pallet the goods went on.
    Plan done = plan;
    const Confirmation& c = plan.confirmation;
    const QVariantMap& t = plan.task;
    const int seq = int(t.value(QStringLiteral("task_no")).toLongLong());
    if (plan.count) {
        // A count sets what the place holds to what was counted.
        const sl::Movement m = taskMovement(ctx, plan, QStringLiteral("COUNT"), maker);
        const QList<sl::StockLine> lines = ledgerLinesAt(ctx, plan.source, {QStringLiteral("AVAILABLE")});
        double held = 0;
        for (const sl::StockLine& line : lines)
            held += line.qty * sl::baseFactor(ctx, line.client, line.item, line.uom());
        const double counted = plan.confirmedBase;
        if (counted + kQtyEpsilon < held) {
            takeFrom(ctx, plan.source, held - counted, [&](const sl::StockLine& line, double qty) {
                sl::adjustStock(ctx, m, seq, line, line, line.qty - qty);
            });
        } else if (counted > held + kQtyEpsilon) {
            if (!lines.isEmpty()) {
                const sl::StockLine& line = lines.first();
                const double factor = sl::baseFactor(ctx, line.client, line.item, line.uom());
                sl::adjustStock(ctx, m, seq, line, line, line.qty + (counted - held) / factor);
            } else {
                sl::StockLine found;
                found.client = plan.source.client;
                found.item = plan.source.item;
                found.warehouse = plan.source.warehouse;
                found.location = plan.source.location;
                found.pallet = plan.source.pallet;
                found.values = c.attributes;
                found.values.insert(QStringLiteral("stock_status"), QStringLiteral("AVAILABLE"));
                found.values.insert(QStringLiteral("received_at"), ctx.now());
                const double factor = sl::baseFactor(ctx, found.client, found.item, found.uom());
                sl::stockIn(ctx, m, seq, found, (counted - held) / factor, QStringLiteral("Found by a count"));
            }
        }
    } else {
        const bool pick = plan.kind == u"P";
        static const QHash<QString, QString> types = {{QStringLiteral("P"), QStringLiteral("PICK")},
                                                      {QStringLiteral("S"), QStringLiteral("PUTAWAY")},
                                                      {QStringLiteral("R"), QStringLiteral("REPLENISH")},
                                                      {QStringLiteral("T"), QStringLiteral("TRANSFER")}};
        const sl::Movement m = taskMovement(ctx, plan, types.value(plan.kind, QStringLiteral("TRANSFER")), maker);
        const QString order = text(t, "sales_order");
        takeFrom(ctx, plan.source, plan.confirmedBase, [&](const sl::StockLine& line, double qty) {
            sl::StockLine to = line;
            to.warehouse = plan.target.warehouse;
            to.location = plan.target.location;
            to.pallet = sl::palletForMove(ctx, line, qty, to.warehouse, to.location, plan.target.pallet);
            done.target.pallet = to.pallet;
            if (pick) {
                sl::pickStock(ctx, m, seq, line, to, qty, order);
            } else {
                to.values.insert(QStringLiteral("stock_status"), QStringLiteral("AVAILABLE"));
                sl::moveStock(ctx, m, seq, line, to, qty);
            }
        }, takenStatuses(plan.kind));
        // Damaged stock stays where it was, as DAMAGED; lost stock is written off.
        if (plan.damagedBase > kQtyEpsilon) {
            const sl::Movement d = taskMovement(ctx, plan, QStringLiteral("DAMAGED"), maker);
            takeFrom(ctx, plan.source, plan.damagedBase, [&](const sl::StockLine& line, double qty) {
                sl::StockLine to = line;
                to.values.insert(QStringLiteral("stock_status"), QStringLiteral("DAMAGED"));
                to.values.insert(QStringLiteral("sales_order"), QVariant());
                sl::moveStock(ctx, d, seq, line, to, qty);
            }, takenStatuses(plan.kind));
        }
        const double lostBase = plan.takeBase - plan.confirmedBase - plan.damagedBase;
        if (lostBase > kQtyEpsilon) {
            const sl::Movement lost = taskMovement(ctx, plan, QStringLiteral("LOST"), maker);
            takeFrom(
                ctx, plan.source, lostBase,
                [&](const sl::StockLine& line, double qty) { sl::stockOut(ctx, lost, seq, line, qty); },
                takenStatuses(plan.kind));
        }
        // The rest of what the pick held for its task is held no longer.
        if (pick && plan.plannedBase > plan.confirmedBase + kQtyEpsilon)
            releaseReservation(ctx, plan.source, plan.plannedBase - plan.confirmedBase);
    }
    finishTask(ctx, done, maker);
    if (plan.kind == u"S") {
        const QString receipt =
            ctx.scalar("SELECT receipt_no FROM wo_stock_movement WHERE wo_no = ?1", {t.value(QStringLiteral("wo_no"))})
                .toString();
        receiptPutAway(ctx, text(t, "client"), receipt, text(t, "pallet_from"), text(t, "item_no"),
                       text(t, "location_from"), c.location, maker);
    }
}

// The task closed with what was confirmed, the works order closed with its last task,
// and a sales order's pick counted on its lines: the end of every close, whichever
// stock it took.
void finishTask(Context& ctx, const Plan& plan, const QString& maker)
{
    const Confirmation& c = plan.confirmation;
    const QVariantMap& t = plan.task;
    ctx.exec("UPDATE wo_task SET status = 'CLOSED', qty_confirmed = ?4, qty_damaged = ?5, qty_lost = ?6,"
             " catch_weight = ?7, reason_code = ?8, remark = ?9, confirmed_warehouse = ?10, confirmed_location = ?11,"
             " confirmed_pallet = ?12, confirmed_by = ?13, confirmed_at = ?14"
             " WHERE wo_no = ?1 AND task_no = ?2 AND activity = ?3",
             {t.value(QStringLiteral("wo_no")), t.value(QStringLiteral("task_no")), t.value(QStringLiteral("activity")),
              plan.confirmedLoose, c.damaged, c.lost, c.catchWeight, c.reason.isEmpty() ? QVariant() : QVariant(c.reason),
              c.remark.isEmpty() ? QVariant() : QVariant(c.remark), c.warehouse, c.location,
              plan.count ? plan.source.pallet : plan.target.pallet, maker, ctx.now()});
    ctx.exec("UPDATE wo_stock_movement SET status = 'CLOSED', closed_at = ?2, closed_by = ?3 WHERE wo_no = ?1"
             " AND NOT EXISTS (SELECT 1 FROM wo_task t WHERE t.wo_no = ?1 AND t.status = 'OPEN')",
             {t.value(QStringLiteral("wo_no")), ctx.now(), maker});
    // A pick for a sales order is the order's: its lines count it, and its status follows.
    const QString order = t.value(QStringLiteral("sales_order")).toString();
    if (plan.kind == u"P" && !order.isEmpty())
        recordSalesOrderPick(ctx, t.value(QStringLiteral("client")).toString(), order,
                             t.value(QStringLiteral("item_no")).toString(), plan.confirmedBase, plan.target.pallet, maker);
}

// One task; `lock` as for the works order.
std::optional<QVariantMap> readTask(Context& ctx, const QString& wo, qint64 task, qint64 activity, bool lock = false)
{
    const ResultTable t = ctx.query("SELECT * FROM wo_task WHERE wo_no = ?1 AND task_no = ?2 AND activity = ?3"
                                        + (lock ? ctx.forUpdate() : QByteArray()),
                                    {wo, task, activity});
    if (t.rows.isEmpty())
        return std::nullopt;
    return rowMap(t);
}

// Where each value of a close call stands in its argument list; -1 for a value the call
// does not carry (the task's own value is taken then).
struct CloseLayout {
    int client, item, looseUom, looseQty, wholeUom, wholeQty, pallet, warehouse, location, zone;
    int damaged, lost, reason, remark, operatorId;
    int attributes = -1; // the first of lot ... owner in the shared list
    int catchWeight = -1;
};

const CloseLayout kSharedLayout{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 28, 29, 30, 31, 32, 13, -1};
const CloseLayout kReplenishLayout{3, 4, 8, 9, 6, 7, 5, 10, 11, 12, 13, 14, 15, 16, 17};
const CloseLayout kTransferLayout{3, 4, 6, 7, -1, -1, 5, 8, 9, 10, 11, 12, 13, 14, 15};

// A date typed on a count (the short date of the workstation, or a form the server
// reads); nothing when it reads as no date.
QVariant typedDate(const Args& args, int i)
{
    const QString typed = key(args, i);
    if (typed.isEmpty())
        return QVariant();
    try {
        const QDate date = args.date(i);
        if (date.isValid())
            return date;
    } catch (const ProcedureError&) {
    }
    for (const char* format : {"dd/MM/yyyy", "d/M/yyyy", "MM/dd/yyyy", "dd-MM-yyyy"}) {
        const QDate date = QDate::fromString(typed, QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    return QVariant();
}

// The close of one task by `kind` from the arguments of its call.
void closeTask(Context& ctx, const Args& args, const QString& kind, const CloseLayout& layout)
{
    const QString wo = key(args, 0);
    const std::optional<qint64> taskNo = wholeNumber(args, 1);
    const std::optional<qint64> activity = wholeNumber(args, 2);
    if (!taskNo || !activity) {
        ctx.answerStatus(-1, QStringLiteral("Task number and activity must be whole numbers."));
        return;
    }
    // Locked, so that two workstations confirming the same task move its stock once.
    const std::optional<QVariantMap> task = readTask(ctx, wo, *taskNo, *activity, true);
    if (!task) {
        ctx.answerStatus(-1, QStringLiteral("Task %1/%2 of works order %3 does not exist.").arg(*taskNo).arg(*activity).arg(wo));
        return;
    }
    if (text(*task, "status") != kOpenTask) {
        ctx.answerStatus(-1, QStringLiteral("%1 of works order %2 has already been confirmed.").arg(taskName(*task), wo));
        return;
    }
    const WorksOrder w = readWorksOrder(ctx, wo);
    if (w.kind != kind) {
        ctx.answerStatus(-1, QStringLiteral("Works order %1 is not a %2 works order.").arg(wo, kindName(ctx, kind)));
        return;
    }
    if (key(args, layout.client).compare(text(*task, "client"), Qt::CaseInsensitive) != 0
        || key(args, layout.item).compare(text(*task, "item_no"), Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("Client and item must be those of the task."), taskName(*task));
        return;
    }
    Confirmation c;
    c.looseUom = key(args, layout.looseUom);
    c.wholeUom = layout.wholeUom >= 0 ? key(args, layout.wholeUom) : text(*task, "whole_uom");
    std::optional<double> whole = layout.wholeQty >= 0 ? quantity(args, layout.wholeQty)
                                                       : std::optional<double>(task->value(QStringLiteral("whole_qty")).toDouble());
    const std::optional<double> loose = quantity(args, layout.looseQty);
    const std::optional<double> damaged = quantity(args, layout.damaged);
    const std::optional<double> lost = quantity(args, layout.lost);
    if (!whole || !loose || !damaged || !lost) {
        ctx.answerStatus(-1, QStringLiteral("Quantities must be numbers."), taskName(*task));
        return;
    }
    c.loose = *loose;
    c.whole = *whole;
    c.damaged = *damaged;
    c.lost = *lost;
    c.pallet = key(args, layout.pallet);
    if (c.pallet == kPalletSuffix)
        c.pallet.clear(); // a blank pallet as the screen sends it: the suffix alone
    c.warehouse = key(args, layout.warehouse);
    c.location = key(args, layout.location);
    c.zone = key(args, layout.zone);
    c.reason = key(args, layout.reason);
    c.remark = args.text(layout.remark).trimmed();
    c.operatorId = key(args, layout.operatorId);
    if (layout.catchWeight >= 0) {
        const std::optional<double> weight = quantity(args, layout.catchWeight);
        c.catchWeight = weight && !args.isNull(layout.catchWeight) ? QVariant(*weight) : QVariant();
    }
    if (layout.attributes >= 0) {
        const int a = layout.attributes;
        c.attributes = {{QStringLiteral("lot_no"), keyOrNull(args, a)},
                        {QStringLiteral("batch_no"), keyOrNull(args, a + 1)},
                        {QStringLiteral("expiry_date"), typedDate(args, a + 2)},
                        {QStringLiteral("production_date"), typedDate(args, a + 3)},
                        {QStringLiteral("size_code"), keyOrNull(args, a + 5)},
                        {QStringLiteral("colour"), keyOrNull(args, a + 6)},
                        {QStringLiteral("class_code"), keyOrNull(args, a + 7)},
                        {QStringLiteral("grade"), keyOrNull(args, a + 8)},
                        {QStringLiteral("supplier"), keyOrNull(args, a + 9)},
                        {QStringLiteral("owner"), keyOrNull(args, a + 10)},
                        {QStringLiteral("uom"), c.looseUom.isEmpty() ? QVariant() : QVariant(c.looseUom)}};
    }
    QHash<QString, double> taken;
    Plan plan;
    const QString refused = planClose(ctx, kind, *task, c, taken, &plan);
    if (!refused.isEmpty()) {
        ctx.answerStatus(-1, refused, taskName(*task));
        return;
    }
    applyClose(ctx, plan, c.operatorId.isEmpty() ? ctx.login() : c.operatorId);
    ctx.answerStatus(0, QStringLiteral("%1 of works order %2 confirmed.").arg(taskName(*task), wo));
}

void close_count_task(Context& ctx, const Args& args)
{
    closeTask(ctx, args, QStringLiteral("I"), kSharedLayout);
}

void close_putaway_task(Context& ctx, const Args& args)
{
    closeTask(ctx, args, QStringLiteral("S"), kSharedLayout);
}

void close_pick_task(Context& ctx, const Args& args)
{
    CloseLayout layout = kSharedLayout;
    layout.catchWeight = 34;
    closeTask(ctx, args, QStringLiteral("P"), layout);
}

void close_replenish_task(Context& ctx, const Args& args)
{
    closeTask(ctx, args, QStringLiteral("R"), kReplenishLayout);
}

void close_transfer_task(Context& ctx, const Args& args)
{
    closeTask(ctx, args, QStringLiteral("T"), kTransferLayout);
}

// confirm_works_order (works order, user, "Y"): every open task confirmed as planned, in
// one go: when one of them cannot be, none is.
void confirm_works_order(Context& ctx, const Args& args)
{
    const WorksOrder w = readWorksOrder(ctx, key(args, 0), true);
    if (!w.found) {
        ctx.answerStatus(-1, QStringLiteral("Works order %1 does not exist.").arg(key(args, 0)));
        return;
    }
    if (w.status == kClosed) {
        ctx.answerStatus(-1, QStringLiteral("Works order %1 has already been closed.").arg(w.wo));
        return;
    }
    const ResultTable tasks = ctx.query("SELECT * FROM wo_task WHERE wo_no = ?1 AND status = 'OPEN'"
                                        " ORDER BY task_no, activity"
                                            + ctx.forUpdate(),
                                        {w.wo});
    if (tasks.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Works order %1 has no open task.").arg(w.wo));
        return;
    }
    QHash<QString, double> taken;
    QList<Plan> plans;
    for (int r = 0; r < tasks.rows.size(); ++r) {
        const QVariantMap task = rowMap(tasks, r);
        Confirmation c;
        const bool pick = w.kind == u"P";
        c.warehouse = text(task, pick ? "warehouse_from" : "warehouse_to");
        c.location = text(task, pick ? "location_from" : "location_to");
        c.zone = text(task, "area_to");
        c.pallet = text(task, "pallet_to");
        c.looseUom = text(task, "loose_uom");
        c.wholeUom = text(task, "whole_uom");
        c.loose = task.value(QStringLiteral("loose_qty")).toDouble();
        c.whole = task.value(QStringLiteral("whole_qty")).toDouble();
        c.operatorId = w.operatorId.isEmpty() ? makerOf(ctx, args, 1) : w.operatorId;
        Plan plan;
        const QString refused = planClose(ctx, w.kind, task, c, taken, &plan);
        if (!refused.isEmpty()) {
            ctx.answerStatus(-1, refused, QStringLiteral("%1 of works order %2; nothing was confirmed.")
                                              .arg(taskName(task), w.wo));
            return;
        }
        plans.append(plan);
    }
    const QString maker = makerOf(ctx, args, 1);
    for (const Plan& plan : plans)
        applyClose(ctx, plan, maker);
    ctx.answerStatus(0, QStringLiteral("Works order %1 confirmed.").arg(w.wo),
                     QStringLiteral("%1 task(s) confirmed.").arg(plans.size()));
}

// ---- alternate picks ---------------------------------------------------------------------------

// The stock attributes an alternate pick names: lot, batch, expiry and production date,
// each left out of the match when blank. Answers the reason a typed date is refused.
struct AlternateAttributes {
    QVariant lot, batch, expiry, production;
};

QString readAlternateAttributes(const Args& args, int first, AlternateAttributes* a)
{
    a->lot = keyOrNull(args, first);
    a->batch = keyOrNull(args, first + 1);
    a->expiry = typedDate(args, first + 2);
    a->production = typedDate(args, first + 3);
    if (a->expiry.isNull() && !key(args, first + 2).isEmpty())
        return QStringLiteral("Expiry date %1 is not a date.").arg(key(args, first + 2));
    if (a->production.isNull() && !key(args, first + 3).isEmpty())
        return QStringLiteral("Production date %1 is not a date.").arg(key(args, first + 3));
    return QString();
}

// The available lines of an item in a warehouse with the named attributes, those at
// `location` first; with `lock` locked until the call ends (a check only reads them).
QList<std::pair<StockLine, Place>> alternateLines(Context& ctx, const QString& client, const QString& item,
                                                  const QString& warehouse, const QString& location,
                                                  const AlternateAttributes& a, bool lock)
{
    const ResultTable t = ctx.query(
        "SELECT stock_id, qty, qty_reserved, location, pallet, " + kStockAttributes.join(QStringLiteral(", ")).toUtf8()
            + " FROM stock WHERE client = ?1 AND item = ?2 AND warehouse = ?3 AND stock_status = 'AVAILABLE'"
              " AND (?5 IS NULL OR lot_no = ?5) AND (?6 IS NULL OR batch_no = ?6)"
              " AND (?7 IS NULL OR expiry_date = ?7) AND (?8 IS NULL OR production_date = ?8)"
              " AND qty > qty_reserved"
              " ORDER BY CASE WHEN COALESCE(location, '') = ?4 THEN 0 ELSE 1 END, stock_id"
            + (lock ? ctx.forUpdate() : QByteArray()),
        {client, item, warehouse, location, a.lot, a.batch, a.expiry, a.production});
    QList<std::pair<StockLine, Place>> lines;
    for (int r = 0; r < t.rows.size(); ++r) {
        const QVariantMap row = rowMap(t, r);
        const Place place{client, item, warehouse, row.value(QStringLiteral("location")).toString(),
                          row.value(QStringLiteral("pallet")).toString()};
        lines.append({stockLineOf(ctx, place, row), place});
    }
    return lines;
}

// stock_attribute_check (client, item, warehouse, location, quantity, lot, batch, expiry
// date, production date): status 0 when the warehouse holds the quantity of the item
// available with the attributes named; -1 saying what is missing.
void stock_attribute_check(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    const QString warehouse = key(args, 2);
    const std::optional<double> qty = quantity(args, 4);
    if (!qty || *qty <= 0) {
        ctx.answerStatus(-1, QStringLiteral("Quantity must be a number above 0."));
        return;
    }
    if (!anyRow(ctx, "SELECT 1 FROM product WHERE client = ?1 AND item = ?2", {client, item})) {
        ctx.answerStatus(-1, QStringLiteral("Item %1 of client %2 does not exist.").arg(item, client));
        return;
    }
    AlternateAttributes a;
    const QString refused = readAlternateAttributes(args, 5, &a);
    if (!refused.isEmpty()) {
        ctx.answerStatus(-1, refused);
        return;
    }
    double available = 0;
    for (const auto& [line, place] : alternateLines(ctx, client, item, warehouse, key(args, 3), a, false))
        available += (line.qty - line.reserved) * line.factor;
    if (available + kQtyEpsilon < *qty) {
        ctx.answerStatus(-1,
                         QStringLiteral("Warehouse %1 holds only %2 of item %3 available with these attributes.")
                             .arg(warehouse)
                             .arg(available)
                             .arg(item),
                         QStringLiteral("%1 are needed.").arg(*qty));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Stock available."));
}

// The open pick task an alternate-picks call names (works order, task, activity at
// arguments 2 to 4), locked; answers the refusal otherwise.
std::optional<QVariantMap> openPickTask(Context& ctx, const Args& args, QString* refused)
{
    const QString wo = key(args, 1);
    const std::optional<qint64> taskNo = wholeNumber(args, 2);
    const std::optional<qint64> activity = wholeNumber(args, 3);
    if (!taskNo || !activity) {
        *refused = QStringLiteral("Task number and activity must be whole numbers.");
        return std::nullopt;
    }
    const WorksOrder w = readWorksOrder(ctx, wo, true);
    std::optional<QVariantMap> task = readTask(ctx, wo, *taskNo, *activity, true);
    if (!w.found || !task) {
        *refused = QStringLiteral("Task %1/%2 of works order %3 does not exist.").arg(*taskNo).arg(*activity).arg(wo);
        return std::nullopt;
    }
    if (w.kind != u"P") {
        *refused = QStringLiteral("Works order %1 is not a pick works order.").arg(wo);
        return std::nullopt;
    }
    if (text(*task, "status") != kOpenTask) {
        *refused = QStringLiteral("%1 of works order %2 has already been confirmed.").arg(taskName(*task), wo);
        return std::nullopt;
    }
    return task;
}

QVariantList taskKey(const QVariantMap& task)
{
    return {task.value(QStringLiteral("wo_no")), task.value(QStringLiteral("task_no")),
            task.value(QStringLiteral("activity"))};
}

double pendingAlternateTotal(Context& ctx, const QVariantMap& task)
{
    return ctx
        .scalar("SELECT COALESCE(sum(qty), 0) FROM wo_task_alternate WHERE wo_no = ?1 AND task_no = ?2"
                " AND activity = ?3 AND status = 'PENDING'",
                taskKey(task))
        .toDouble();
}

// movements_pick_alternate_update (user, works order, task, activity, quantity, lot,
// batch, expiry date, production date): one line of stock picked instead of the task's,
// kept with the task until the close books them all. A line that would pass the task's
// quantity is refused, so a line sent twice never books twice.
void movements_pick_alternate_update(Context& ctx, const Args& args)
{
    QString refused;
    const std::optional<QVariantMap> task = openPickTask(ctx, args, &refused);
    const std::optional<double> qty = task ? quantity(args, 4) : std::nullopt;
    AlternateAttributes a;
    if (task && (!qty || *qty <= 0))
        refused = QStringLiteral("Quantity must be a number above 0.");
    if (refused.isEmpty())
        refused = readAlternateAttributes(args, 5, &a);
    if (refused.isEmpty()
        && pendingAlternateTotal(ctx, *task) + *qty > task->value(QStringLiteral("loose_qty")).toDouble() + kQtyEpsilon)
        refused = QStringLiteral("The alternate picks of %1 would pass its quantity.").arg(taskName(*task));
    if (!refused.isEmpty()) {
        ctx.answerStatus(-1, refused);
        return;
    }
    const QVariantList k = taskKey(*task);
    const int seq = ctx.scalar("SELECT COALESCE(max(seq), 0) + 1 FROM wo_task_alternate WHERE wo_no = ?1"
                               " AND task_no = ?2 AND activity = ?3",
                               k)
                        .toInt();
    ctx.insert(QStringLiteral("wo_task_alternate"),
               {{QStringLiteral("wo_no"), k.value(0)}, {QStringLiteral("task_no"), k.value(1)},
                {QStringLiteral("activity"), k.value(2)}, {QStringLiteral("seq"), seq},
                {QStringLiteral("qty"), *qty}, {QStringLiteral("lot_no"), a.lot},
                {QStringLiteral("batch_no"), a.batch}, {QStringLiteral("expiry_date"), a.expiry},
                {QStringLiteral("production_date"), a.production}, {QStringLiteral("status"), QStringLiteral("PENDING")},
                {QStringLiteral("maker"), makerOf(ctx, args, 0)}, {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Alternate pick recorded."));
}

// close_picks_alternate (user, works order, task, activity): the task closed with the
// alternate lines recorded for it: each line's stock taken from the lines that hold it
// (the task's location first), put picked onto the task's destination pallet, the
// reservation of the stock the task proposed released. All the lines or none: a line
// the stock cannot fill refuses the close and books nothing.
void close_picks_alternate(Context& ctx, const Args& args)
{
    QString refused;
    const std::optional<QVariantMap> task = openPickTask(ctx, args, &refused);
    if (!task) {
        ctx.answerStatus(-1, refused);
        return;
    }
    const QVariantMap& t = *task;
    const ResultTable pending = ctx.query("SELECT seq, qty, lot_no, batch_no, expiry_date, production_date"
                                          " FROM wo_task_alternate WHERE wo_no = ?1 AND task_no = ?2 AND activity = ?3"
                                          " AND status = 'PENDING' ORDER BY seq"
                                              + ctx.forUpdate(),
                                          taskKey(t));
    double total = 0;
    for (const QVariantList& r : pending.rows)
        total += r.value(1).toDouble();
    const double required = t.value(QStringLiteral("loose_qty")).toDouble();
    if (pending.rows.isEmpty() || std::abs(total - required) > kQtyEpsilon) {
        ctx.answerStatus(-1, QStringLiteral("The alternate picks of %1 total %2; it requires %3.")
                                 .arg(taskName(t))
                                 .arg(total)
                                 .arg(required));
        return;
    }
    const QString client = text(t, "client");
    const QString item = text(t, "item_no");
    const QString looseUom = text(t, "loose_uom");
    const double factor = unitFactor(ctx, client, item, looseUom).value_or(1);

    // Every line planned before anything is written.
    struct Take {
        StockLine line;
        Place place;
        double base;
    };
    QList<Take> takes;
    QHash<qint64, double> taken;
    for (const QVariantList& r : pending.rows) {
        const AlternateAttributes a{r.value(2), r.value(3), r.value(4), r.value(5)};
        double base = r.value(1).toDouble() * factor;
        for (const auto& [line, place] :
             alternateLines(ctx, client, item, text(t, "warehouse_from"), text(t, "location_from"), a, true)) {
            if (base <= kQtyEpsilon)
                break;
            const double free = (line.qty - line.reserved) * line.factor - taken.value(line.id);
            const double used = std::min(base, free);
            if (used <= kQtyEpsilon)
                continue;
            taken[line.id] += used;
            takes.append({line, place, used});
            base -= used;
        }
        if (base > kQtyEpsilon) {
            ctx.answerStatus(-1,
                             QStringLiteral("Warehouse %1 no longer holds %2 of item %3 with lot %4.")
                                 .arg(text(t, "warehouse_from"))
                                 .arg(r.value(1).toDouble())
                                 .arg(item, r.value(2).toString()),
                             QStringLiteral("%1: nothing was booked.").arg(taskName(t)));
            return;
        }
    }

    Plan plan;
    plan.task = t;
    plan.kind = QStringLiteral("P");
    plan.confirmedBase = required * factor;
    plan.confirmedLoose = required;
    plan.confirmation.warehouse = text(t, "warehouse_from");
    plan.confirmation.location = text(t, "location_from");
    plan.confirmation.loose = required;
    plan.confirmation.looseUom = looseUom;
    plan.target = {client, item, text(t, "warehouse_to").isEmpty() ? plan.confirmation.warehouse : text(t, "warehouse_to"),
                   text(t, "location_to").isEmpty() ? plan.confirmation.location : text(t, "location_to"),
                   text(t, "pallet_to")};
    plan.confirmation.pallet = plan.target.pallet;
    const QString maker = makerOf(ctx, args, 0);
    const stocklines::Movement m{QStringLiteral("PICK"), QStringLiteral("P"),
                                 text(t, "sales_order").isEmpty() ? text(t, "wo_no") : text(t, "sales_order"), maker,
                                 QString(), QStringLiteral("Alternate pick")};
    const int seq = int(t.value(QStringLiteral("task_no")).toLongLong());
    for (const Take& take : takes) {
        // As the line stands now: an earlier take of the call may have moved part of it.
        const std::optional<stocklines::StockLine> line = stocklines::readLine(ctx, take.line.id);
        if (!line)
            continue;
        const double qty = std::min(line->qty, take.base / take.line.factor);
        stocklines::StockLine to = *line;
        to.warehouse = plan.target.warehouse;
        to.location = plan.target.location;
        to.pallet = stocklines::palletForMove(ctx, *line, qty, to.warehouse, to.location, plan.target.pallet);
        // The alternate stock is free stock: the reservation stays with the stock proposed.
        stocklines::pickStock(ctx, m, seq, *line, to, qty, text(t, "sales_order"), false);
    }
    // The stock the task proposed is no longer held for it.
    const Place proposed{client, item, text(t, "warehouse_from"), text(t, "location_from"), text(t, "pallet_from")};
    releaseReservation(ctx, proposed, plan.confirmedBase);
    finishTask(ctx, plan, maker);
    QVariantList k = taskKey(t);
    k << ctx.now() << maker;
    ctx.exec("UPDATE wo_task_alternate SET status = 'BOOKED', last_update = ?4, maker = ?5 WHERE wo_no = ?1"
             " AND task_no = ?2 AND activity = ?3 AND status = 'PENDING'",
             k);
    ctx.answerStatus(0, QStringLiteral("%1 of works order %2 confirmed with alternate picks.")
                            .arg(taskName(t), text(t, "wo_no")));
}

// check_serial_recording (client, works order): status 0 when every pick and put-away
// task of the works order whose item takes serial numbers has one recorded per unit it
// moves (picks by works order and task, put-aways by put-away works order and task); -1
// naming the first task short of them, or an unknown works order.
void check_serial_recording(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const WorksOrder w = readWorksOrder(ctx, key(args, 1));
    if (!w.found || w.client.compare(client, Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("Works order %1 not found.").arg(key(args, 1)),
                         QStringLiteral("Client %1").arg(client));
        return;
    }
    if (w.kind != u"P" && w.kind != u"S") {
        ctx.answerStatus(0);
        return;
    }
    const QByteArray recorded = w.kind == u"P"
                                    ? "SELECT count(*) FROM product_serial s WHERE s.client = t.client AND s.item_no = t.item_no"
                                      " AND s.works_order = t.wo_no AND s.task_no = CAST(t.task_no AS TEXT)"
                                      " AND s.activity = CAST(t.activity AS TEXT)"
                                    : "SELECT count(*) FROM product_serial s WHERE s.client = t.client AND s.item_no = t.item_no"
                                      " AND s.putaway_order = t.wo_no AND s.putaway_task = CAST(t.task_no AS TEXT)"
                                      " AND s.putaway_activity = CAST(t.activity AS TEXT)";
    const ResultTable shortOf = ctx.query("SELECT t.task_no, t.activity, t.item_no, t.loose_qty, (" + recorded
                                              + ") AS recorded FROM wo_task t JOIN product p ON p.client = t.client"
                                                " AND p.item = t.item_no WHERE t.wo_no = ?1 AND t.status = 'OPEN'"
                                                " AND p.serial_flag IN ('R', 'T') ORDER BY t.task_no, t.activity",
                                          {w.wo});
    for (const QVariantList& r : shortOf.rows) {
        if (r.value(4).toDouble() < r.value(3).toDouble()) {
            ctx.answerStatus(-1, QStringLiteral("Serial numbers of item %1 are not all recorded.").arg(r.value(2).toString()),
                             QStringLiteral("Task %1/%2: %3 of %4.")
                                 .arg(r.value(0).toString(), r.value(1).toString(), r.value(4).toString(),
                                      r.value(3).toString()));
            return;
        }
    }
    ctx.answerStatus(0);
}

// ---- the checks before a confirmation ------------------------------------------------------------

// pre_confirmation_task_check (works order, destination pallet as shown, task, activity,
// loose unit, loose quantity, location): refuses (-1) a unit the item does not have, a
// quantity that is no number or negative, a location the task's warehouse does not have
// and a destination pallet holding another client's stock. A closed task passes: the
// open-task check that follows tells the user.
void pre_confirmation_task_check(Context& ctx, const Args& args)
{
    const QString wo = key(args, 0);
    const std::optional<qint64> taskNo = wholeNumber(args, 2);
    const std::optional<qint64> activity = wholeNumber(args, 3);
    const std::optional<QVariantMap> task =
        taskNo && activity ? readTask(ctx, wo, *taskNo, *activity) : std::optional<QVariantMap>();
    if (!task) {
        ctx.answerStatus(-1, QStringLiteral("Task %1/%2 of works order %3 does not exist.")
                                 .arg(key(args, 2), key(args, 3), wo));
        return;
    }
    const QString client = text(*task, "client");
    const QString item = text(*task, "item_no");
    const QString uom = key(args, 4);
    if (!unitFactor(ctx, client, item, uom)) {
        ctx.answerStatus(-1, QStringLiteral("%1 is not a unit of item %2.").arg(uom, item), taskName(*task));
        return;
    }
    const std::optional<double> qty = quantity(args, 5);
    if (!qty || *qty < 0) {
        ctx.answerStatus(-1, QStringLiteral("The quantity must be a number, 0 or more."), taskName(*task));
        return;
    }
    const WorksOrder w = readWorksOrder(ctx, wo);
    const QString warehouse = text(*task, w.kind == u"P" ? "warehouse_from" : "warehouse_to");
    const QString location = key(args, 6);
    if (!location.isEmpty() && !locationExists(ctx, warehouse, location)) {
        ctx.answerStatus(-1, QStringLiteral("Location %1 does not exist in warehouse %2.").arg(location, warehouse),
                         taskName(*task));
        return;
    }
    const QString pallet = key(args, 1);
    if (!pallet.isEmpty()) {
        const QVariant other = ctx.scalar("SELECT client FROM stock WHERE pallet = ?1 AND client <> ?2 LIMIT 1",
                                          {storedPallet(pallet), client});
        if (!other.isNull()) {
            ctx.answerStatus(-1, QStringLiteral("Pallet %1 holds stock of client %2.").arg(pallet, other.toString()),
                             taskName(*task));
            return;
        }
    }
    ctx.answerStatus(0);
}

// user_accessible_area (operator, zone): status 0 when the operator's user group may
// work in the zone: a group with rows of access group "ZONE" only in those zones, a
// group without any in every zone.
void user_accessible_area(Context& ctx, const Args& args)
{
    const QString zone = key(args, 1);
    const QVariant group = ctx.scalar("SELECT user_group FROM app_user WHERE user_id = ?1", {key(args, 0)});
    if (group.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Operator %1 does not exist.").arg(key(args, 0)));
        return;
    }
    const bool limited = anyRow(ctx, "SELECT 1 FROM user_group_access_control WHERE user_group = ?1"
                                     " AND param_group = 'ZONE'",
                                {group});
    if (zone.isEmpty() || !limited
        || anyRow(ctx, "SELECT 1 FROM user_group_access_control WHERE user_group = ?1 AND param_group = 'ZONE'"
                       " AND param_code = ?2",
                  {group, zone})) {
        ctx.answerStatus(0);
        return;
    }
    ctx.answerStatus(-1, QStringLiteral("Zone %1 is not open to user group %2.").arg(zone, group.toString()));
}

// check_location (client, item, warehouse, location, check digit, task kind, works order,
// task, activity): -1 for a location the warehouse does not have or that is not active,
// and for a check digit that is not the location's when the warehouse checks them; 1
// (a question) for a location other than the task's planned one; `Area` is the
// location's zone.
void check_location(Context& ctx, const Args& args)
{
    const QString warehouse = key(args, 2);
    const QString location = key(args, 3);
    const ResultTable loc = ctx.query("SELECT l.zone, l.status, l.checksum, w.warehouse_cfg FROM location l"
                                      " JOIN warehouse w ON w.warehouse = l.warehouse"
                                      " WHERE l.warehouse = ?1 AND l.location = ?2",
                                      {warehouse, location});
    auto answer = [&](int status, const QString& message, const QVariant& area) {
        ctx.answerStatus(status, message, QString(), {{QStringLiteral("Area"), area}});
    };
    if (loc.rows.isEmpty())
        return answer(-1, QStringLiteral("Location %1 does not exist in warehouse %2.").arg(location, warehouse),
                      QVariant());
    const QVariantMap l = rowMap(loc);
    const QVariant zone = l.value(QStringLiteral("zone"));
    if (l.value(QStringLiteral("status")).toString() != u"AVAIL")
        return answer(-1, QStringLiteral("Location %1 is not active.").arg(location), zone);
    if (l.value(QStringLiteral("warehouse_cfg")).toString().startsWith(u'Y')
        && key(args, 4) != l.value(QStringLiteral("checksum")).toString().trimmed()) {
        const QString message = key(args, 4).isEmpty()
                                    ? QStringLiteral("Please type the check digit of location %1.").arg(location)
                                    : QStringLiteral("Check digit %1 does not match location %2.").arg(key(args, 4), location);
        return answer(-1, message, zone);
    }
    const std::optional<qint64> taskNo = wholeNumber(args, 7);
    const std::optional<qint64> activity = wholeNumber(args, 8);
    const std::optional<QVariantMap> task =
        taskNo && activity ? readTask(ctx, key(args, 6), *taskNo, *activity) : std::optional<QVariantMap>();
    if (task) {
        const QString planned = text(*task, key(args, 5) == u"P" ? "location_from" : "location_to");
        if (!planned.isEmpty() && planned.compare(location, Qt::CaseInsensitive) != 0)
            return answer(1, QStringLiteral("Location %1 is not the planned location %2 of the task.").arg(location, planned),
                          zone);
    }
    answer(0, QString(), zone);
}

// ---- reports ---------------------------------------------------------------------------------

// rpt_confirm_variance (client, works order): the closed tasks confirmed with another
// quantity than planned, or with damaged or lost stock.
void rpt_confirm_variance(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT t.client, t.wo_no AS works_order, t.task_no, t.activity, t.item_no AS item,"
                    " p.description, t.loose_uom AS uom, t.loose_qty AS qty_ordered,"
                    " t.qty_confirmed, t.qty_confirmed - t.loose_qty AS qty_variance, t.qty_damaged,"
                    " t.qty_lost, t.reason_code, t.remark, t.confirmed_by"
                    " FROM wo_task t LEFT JOIN product p ON p.client = t.client AND p.item = t.item_no"
                    " WHERE t.client = ?1 AND t.wo_no = ?2 AND t.status = 'CLOSED'"
                    " AND (t.qty_confirmed <> t.loose_qty OR COALESCE(t.qty_damaged, 0) <> 0"
                    "      OR COALESCE(t.qty_lost, 0) <> 0)"
                    " ORDER BY t.task_no, t.activity",
                    {key(args, 0), key(args, 1)});
}

// The task columns of the works-order documents.
QByteArray documentColumns()
{
    return "SELECT w.wo_no AS works_order, w.client, c.client_name, w.task_type, " + kindDescription("w.task_type")
           + " AS task_desc, w.status, NULLIF(w.operator, '') AS operator, w.order_no, w.receipt_no,"
             " t.task_no, t.activity, t.item_no, p.description, t.loose_qty, t.loose_uom, t.whole_qty, t.whole_uom,"
             " t.warehouse_from, t.location_from, t.warehouse_to, t.location_to, t.area_to, "
           + shownPalletColumn("t.pallet_from", "pallet_from") + ", " + shownPalletColumn("t.pallet_to", "pallet_to")
           + ", t.lot_no, t.expiry_date, t.grade, COALESCE(t.sales_order, w.order_no) AS sales_order,"
             " t.wave_pick_no, t.status AS task_status, t.qty_confirmed"
             " FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no"
             " LEFT JOIN client c ON c.client = w.client"
             " LEFT JOIN product p ON p.client = t.client AND p.item = t.item_no";
}

// rpt_works_order (works order, order): the works order's tasks, by the place they are
// picked from ("PICK"), put away to ("PUTAWAY"), else by task.
void rpt_works_order(Context& ctx, const Args& args)
{
    QByteArray order = " ORDER BY t.task_no, t.activity";
    if (isWord(args, 1, "PICK"))
        order = " ORDER BY t.location_from, t.task_no, t.activity";
    else if (isWord(args, 1, "PUTAWAY"))
        order = " ORDER BY t.location_to, t.task_no, t.activity";
    ctx.answerQuery(documentColumns() + " WHERE w.wo_no = ?1" + order, {key(args, 0)});
}

// rpt_pick_order_sorting (works order): the picks of a wave sorted into their sales
// orders.
void rpt_pick_order_sorting(Context& ctx, const Args& args)
{
    ctx.answerQuery(documentColumns() + " WHERE w.wo_no = ?1 ORDER BY sales_order, t.item_no, t.task_no",
                    {key(args, 0)});
}

// rpt_putaway_label (works order): one label per pallet put away.
void rpt_putaway_label(Context& ctx, const Args& args)
{
    ctx.answerQuery(documentColumns() + " WHERE w.wo_no = ?1 ORDER BY pallet_to, t.task_no", {key(args, 0)});
}

// rpt_pick_label (client, sales order, -): one label per pallet picked for the order.
void rpt_pick_label(Context& ctx, const Args& args)
{
    ctx.answerQuery(documentColumns()
                        + " WHERE w.client = ?1 AND w.task_type = 'P' AND COALESCE(t.sales_order, w.order_no) = ?2"
                          " ORDER BY pallet_to, t.item_no",
                    {key(args, 0), key(args, 1)});
}

// rpt_consol_works_order (operator): the operator's works orders not yet closed, with
// their open tasks.
void rpt_consol_works_order(Context& ctx, const Args& args)
{
    ctx.answerQuery(documentColumns()
                        + " WHERE w.operator = ?1 AND w.status <> 'CLOSED' AND t.status = 'OPEN'"
                          " ORDER BY w.wo_no, t.task_no, t.activity",
                    {key(args, 0)});
}

// ---- demo installation ---------------------------------------------------------------------

// rpt_item_label (label code, client, "RECEIPT" or "WORKORDER", document, line, prefix,
// start number, labels): one row per label of the document line's item, numbered from
// the start number (1 when blank) behind the prefix. The receipt line is its number, the
// task line its task number "~" activity. At most 9,999 labels.
void rpt_item_label(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString kind = key(args, 2).toUpper();
    const QString document = key(args, 3);
    const QString line = key(args, 4);
    ResultTable found;
    if (kind == u"WORKORDER") {
        const QStringList task = line.split(u'~');
        found = ctx.query("SELECT t.item_no, p.description FROM wo_task t LEFT JOIN product p ON p.client = t.client"
                          " AND p.item = t.item_no WHERE t.client = ?1 AND t.wo_no = ?2 AND CAST(t.task_no AS TEXT) = ?3"
                          " AND CAST(t.activity AS TEXT) = ?4",
                          {client, document, task.value(0).trimmed(), task.value(1).trimmed()});
    } else {
        found = ctx.query("SELECT d.item_no, p.description FROM receipt_detail d LEFT JOIN product p"
                          " ON p.client = d.client AND p.item = d.item_no WHERE d.client = ?1 AND d.receipt_no = ?2"
                          " AND CAST(d.line_no AS TEXT) = ?3",
                          {client, document, line});
    }
    const QString item = found.rows.isEmpty() ? QString() : found.rows.first().value(0).toString();
    const QString description = found.rows.isEmpty() ? QString() : found.rows.first().value(1).toString();
    bool ok = false;
    qint64 start = key(args, 6).toLongLong(&ok);
    if (!ok)
        start = 1;
    const qint64 labels = std::clamp<qint64>(qint64(std::floor(key(args, 7).toDouble())), 0, 9999);
    ResultTable t;
    t.columns = {QStringLiteral("label_code"), QStringLiteral("label_no"), QStringLiteral("client"),
                 QStringLiteral("document"), QStringLiteral("line_ref"), QStringLiteral("item_no"),
                 QStringLiteral("description"), QStringLiteral("label_seq"), QStringLiteral("label_count")};
    for (qint64 i = 0; i < labels; ++i)
        t.rows.append({key(args, 0), key(args, 5) + QString::number(start + i), client, document, line, item,
                       description, i + 1, labels});
    ctx.answer(t);
}

void demoWarehouseTasks(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    addParameters(ctx, QStringLiteral("MOVEMENT"),
                  {{"P", "Picking"}, {"S", "Put Away"}, {"R", "Replenishment"}, {"T", "Transfer"}, {"I", "Count"}});
    // After the codes the other screens' demo walks choose from.
    addRowsIfMissing(ctx, QStringLiteral("parameter"), {QStringLiteral("param_group"), QStringLiteral("param_code")},
                     {QStringLiteral("param_group"), QStringLiteral("param_code"), QStringLiteral("param_desc"),
                      QStringLiteral("sort_seq")},
                     {{"REASONCODE", "SHORT", "Short picked", 20}, {"REASONCODE", "LOST", "Stock not found", 21}});
    addRowsIfMissing(ctx, QStringLiteral("operator_task_priority"), {QStringLiteral("user_id"), QStringLiteral("movement")},
                     {QStringLiteral("user_id"), QStringLiteral("movement"), QStringLiteral("seq")},
                     {{"ADMIN", "P", 1}, {"ADMIN", "S", 2}});

    // The demo client's movement confirmations go out at pick and put-away.
    ctx.exec("UPDATE client SET interface_export_inship = 'P', interface_export_outship = 'P',"
             " file_prefix_inship = 'PUTAWAY', file_prefix_outship = 'PICKCONF' WHERE client = 'DEMO'");

    // The look-up's demo works orders become the work pool: the pick of SO00000001 and the
    // put-away of receipt RC00000001, each with three tasks.
    ctx.exec("UPDATE wo_stock_movement SET status = 'UNASSIGNED', operator = '', qty = 72, item_no = 'ITEM001',"
             " from_location = 'P-01-01', to_location = 'DESP-01' WHERE wo_no = 'WO00000001'");
    ctx.exec("UPDATE wo_stock_movement SET status = 'UNASSIGNED', operator = '', qty = 128, item_no = 'ITEM003',"
             " from_location = 'RECV-01', to_location = 'A-02-02-1' WHERE wo_no = 'WO00000002'");
    const QStringList taskColumns = {"wo_no", "task_no", "activity", "client", "item_no", "sales_order",
                                     "wave_pick_no", "loose_uom", "loose_qty", "pallet_from", "pallet_to",
                                     "warehouse_from", "location_from", "warehouse_to", "location_to", "area_to",
                                     "grade", "lot_no", "expiry_date", "receipt_date"};
    const QDate received = now.date();
    addRowsIfMissing(
        ctx, QStringLiteral("wo_task"), {"wo_no", "task_no", "activity"}, taskColumns,
        {{"WO00000001", 1, 1, "DEMO", "ITEM001", "SO00000001", "SO00000001", "EA", 12, "P000000020", "P000000950",
          "WH01", "P-01-01", "WH01", "DESP-01", "R", "A", "LOT2601", QDate(2027, 6, 30), QVariant()},
         {"WO00000001", 2, 1, "DEMO", "ITEM002", "SO00000001", "SO00000001", "EA", 24, "P000000030", "P000000950",
          "WH01", "A-01-02-1", "WH01", "DESP-01", "R", "A", "OIL0912", QDate(2027, 9, 12), QVariant()},
         {"WO00000001", 3, 1, "DEMO", "ITEM004", "SO00000001", "SO00000001", "EA", 36, "P000000050", "P000000950",
          "WH01", "B-01-01-1", "WH01", "DESP-01", "R", "A", "SAR2603", QDate(2028, 3, 1), QVariant()},
         {"WO00000002", 1, 1, "DEMO", "ITEM003", QVariant(), QVariant(), "EA", 60, "P000000090", "P000000090",
          "WH01", "RECV-01", "WH01", "A-02-02-1", "A", "A", QVariant(), QVariant(), received},
         {"WO00000002", 2, 1, "DEMO", "ITEM004", QVariant(), QVariant(), "EA", 48, "P000000100", "P000000100",
          "WH01", "RECV-01", "WH01", "B-01-03-1", "B", "A", "SAR2603", QDate(2028, 3, 1), received},
         {"WO00000002", 3, 1, "DEMO", "ITEM005", QVariant(), QVariant(), "CTN", 20, "P000000170", "P000000170",
          "WH01", "RECV-01", "WH01", "B-01-04-1", "B", "A", QVariant(), QDate(2027, 12, 31), received}});
    // The receipt the put-away is of, checked in and waiting for it, and what the put-away
    // takes: its pallets in the receiving bay, each naming the receipt.
    addRowsIfMissing(ctx, QStringLiteral("receipt_header"), {"client", "receipt_no"},
                     {"client", "receipt_no", "warehouse", "receipt_type", "status", "supplier", "reference_no",
                      "receipt_date", "created_at", "maker", "loc_assign_flag", "checked_in_at"},
                     {{"DEMO", "RC00000001", "WH01", "NORMAL", "WAITING", "SUP01", "ASN-7001", received, now, "SYSTEM",
                       "SYSTEM", now}});
    addRowsIfMissing(ctx, QStringLiteral("receipt_detail"), {"client", "receipt_no", "line_no"},
                     {"client", "receipt_no", "line_no", "pallet_no", "location", "item_no", "input_uom", "input_qty",
                      "base_qty", "grade", "lot_no", "expiry_date", "receipt_date", "status"},
                     {{"DEMO", "RC00000001", 1, "P000000090", "A-02-02-1", "ITEM003", "EA", 60, 60, "A", QVariant(),
                       QVariant(), now, "WAITING"},
                      {"DEMO", "RC00000001", 2, "P000000100", "B-01-03-1", "ITEM004", "EA", 48, 48, "A", "SAR2603",
                       QDate(2028, 3, 1), now, "WAITING"},
                      {"DEMO", "RC00000001", 3, "P000000170", "B-01-04-1", "ITEM005", "CTN", 20, 20, "A", QVariant(),
                       QDate(2027, 12, 31), now, "WAITING"}});
    addRows(ctx, QStringLiteral("stock"),
            {"client", "item", "warehouse", "location", "pallet", "qty", "grade", "lot_no", "expiry_date", "uom",
             "received_at", "receipt_no", "ref_no", "stock_status"},
            {{"DEMO", "ITEM003", "WH01", "RECV-01", "P000000090", 60, "A", QVariant(), QVariant(), "EA", now,
              "RC00000001", "ASN-7001", "RECEIVING"},
             {"DEMO", "ITEM004", "WH01", "RECV-01", "P000000100", 48, "A", "SAR2603", QDate(2028, 3, 1), "EA", now,
              "RC00000001", "ASN-7001", "RECEIVING"},
             {"DEMO", "ITEM005", "WH01", "RECV-01", "P000000170", 20, "A", QVariant(), QDate(2027, 12, 31), "CTN", now,
              "RC00000001", "ASN-7001", "RECEIVING"}});

    // The client's item labels; a label kind without a report file is not offered.
    addRowsIfMissing(ctx, QStringLiteral("client_parameter"), {"client", "customer", "param_group", "param_code"},
                     {"client", "customer", "param_group", "param_code", "param_desc", "param_value"},
                     {{"DEMO", "", "CLIENT_LABEL", "ITEM_LABEL", "Item label", "Item Label.rpt"},
                      {"DEMO", "", "CLIENT_LABEL", "CARTON_LABEL", "Carton label (no report yet)", ""}});
    // The task list's columns, by the names of the answer.
    addRowsIfMissing(ctx, QStringLiteral("grid_layout"), {"grid_key", "col_no"},
                     {"grid_key", "col_no", "col_name", "col_title", "col_width", "col_align", "fixed_flag"},
                     {{"MVWTSK1", 1, "task_no", "Task", 5, "C", "Y"},
                      {"MVWTSK1", 2, "activity", "Act", 4, "C", "Y"},
                      {"MVWTSK1", 3, "item_no", "Item", 10, "L", "Y"},
                      {"MVWTSK1", 4, "Description", "Description", 27, "L", "N"},
                      {"MVWTSK1", 5, "loose_qty", "Qty", 7, "R", "N"},
                      {"MVWTSK1", 6, "loose_uom", "UOM", 5, "C", "N"},
                      {"MVWTSK1", 7, "pallet_from", "From Pallet", 11, "L", "N"},
                      {"MVWTSK1", 8, "location_from", "From Location", 13, "L", "N"},
                      {"MVWTSK1", 9, "location_to", "To Location", 12, "L", "N"},
                      {"MVWTSK1", 10, "pallet_to", "To Pallet", 11, "L", "N"},
                      {"MVWTSK1", 11, "lot_no", "Lot", 9, "L", "N"},
                      {"MVWTSK1", 12, "expiry_date", "Expiry", 10, "L", "N"},
                      {"WHSETASLALTPICKS", 1, "qty", "Quantity", 9, "R", "Y"},
                      {"WHSETASLALTPICKS", 2, "lot_no", "Lot Number", 12, "L", "N"},
                      {"WHSETASLALTPICKS", 3, "batch_no", "Batch Number", 13, "L", "N"},
                      {"WHSETASLALTPICKS", 4, "expiry_date", "Expiry Date", 11, "L", "N"},
                      {"WHSETASLALTPICKS", 5, "production_date", "Production Date", 15, "L", "N"},
                      {"LABELUTILITY", 1, "Param_Code", "Label", 13, "L", "N"},
                      {"LABELUTILITY", 2, "Param_desc", "Description", 13, "L", "N"},
                      {"LABELUTILITY", 3, "param_value", "Report File", 14, "L", "N"}});

    // The documents: system reports of every code, so that a client without a template
    // of its own prints the system's.
    struct Report {
        const char* name;
        const char* group;
        const char* file;
        const char* description;
    };
    const Report reports[] = {
        {"REPORT_TEMPLATE_PICKS", "STOCK", "WorksOrderPicks.rpt", "Pick list of a works order."},
        {"REPORT_TEMPLATE_PUTAWAY", "STOCK", "WorksOrderPutaway.rpt", "Put-away list of a works order."},
        {"REPORT_PICKS_LABEL", "STOCK", "PickLabel.rpt", "Labels of the pallets picked for a sales order."},
        {"SYSRPT - PICK ORDER_SORTING", "STOCK", "PickOrderSorting.rpt", "The picks of a wave by sales order."},
        {"SYSRPT - GENERIC WORKORDER", "STOCK", "WorksOrder.rpt", "The tasks of a works order."},
        {"SYSRPT - PUTAWAY LABEL", "STOCK", "PutawayLabel.rpt", "Labels of the pallets of a put-away."},
        {"SYSRPT - CONSOL WORKS ORDER", "STOCK", "OperatorWorksOrders.rpt", "An operator's open works orders."},
    };
    for (const Report& r : reports)
        addRowsIfMissing(ctx, QStringLiteral("system_report"), {QStringLiteral("report_name")},
                         {"report_name", "report_type", "report_group", "template_name", "report_description",
                          "dest_printer", "changed_by", "changed_at"},
                         {{r.name, "SYSTEM REPORTS", r.group, r.file, r.description, "SYSTEM", "SYSTEM", now}});
}

} // namespace

void registerWarehouseTasks()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("get_tasks_priorities"), get_tasks_priorities, read, signedOn());
    registerProcedure(QStringLiteral("outstanding_tasks_get"), outstanding_tasks_get, read, signedOn());
    registerProcedure(QStringLiteral("stock_movement_count_get"), stock_movement_count_get, read, actor(1));
    registerProcedure(QStringLiteral("get_unfinished_works_order"), get_unfinished_works_order, read, signedOn());
    registerProcedure(QStringLiteral("get_wo2"), get_wo2, read, signedOn());
    registerProcedure(QStringLiteral("assign_wo_manual"), assign_wo_manual, Access::Write, actor(4));
    registerProcedure(QStringLiteral("assign_works_order"), assign_works_order, Access::Write, actor(4));
    registerProcedure(QStringLiteral("assign_whse_task_manual"), assign_whse_task_manual, Access::Write, actor(5));
    registerProcedure(QStringLiteral("open_rf_checkin_pallet_check"), open_rf_checkin_pallet_check, Access::Write, actor(4));
    registerProcedure(QStringLiteral("pre_confirmation_task_check"), pre_confirmation_task_check, read, signedOn());
    registerProcedure(QStringLiteral("task_already_confirmed_check"), task_already_confirmed_check, read, signedOn());
    registerProcedure(QStringLiteral("close_count_task"), close_count_task, Access::Write, actor(33));
    registerProcedure(QStringLiteral("close_pick_task"), close_pick_task, Access::Write, actor(33));
    registerProcedure(QStringLiteral("close_putaway_task"), close_putaway_task, Access::Write, actor(33));
    registerProcedure(QStringLiteral("close_replenish_task"), close_replenish_task, Access::Write, actor(18));
    registerProcedure(QStringLiteral("close_transfer_task"), close_transfer_task, Access::Write, actor(16));
    registerProcedure(QStringLiteral("confirm_works_order"), confirm_works_order, Access::Write, actor(2));
    registerProcedure(QStringLiteral("stock_attribute_check"), stock_attribute_check, read, signedOn());
    registerProcedure(QStringLiteral("movements_pick_alternate_update"), movements_pick_alternate_update, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("close_picks_alternate"), close_picks_alternate, Access::Write, actor(1));
    registerProcedure(QStringLiteral("check_serial_recording"), check_serial_recording, read, signedOn());
    registerProcedure(QStringLiteral("user_accessible_area"), user_accessible_area, read, signedOn());
    registerProcedure(QStringLiteral("check_location"), check_location, read, signedOn());
    registerProcedure(QStringLiteral("rpt_confirm_variance"), rpt_confirm_variance, read, signedOn());
    registerProcedure(QStringLiteral("rpt_works_order"), rpt_works_order, read, signedOn());
    registerProcedure(QStringLiteral("rpt_pick_order_sorting"), rpt_pick_order_sorting, read, signedOn());
    registerProcedure(QStringLiteral("rpt_putaway_label"), rpt_putaway_label, read, signedOn());
    registerProcedure(QStringLiteral("rpt_pick_label"), rpt_pick_label, read, signedOn());
    registerProcedure(QStringLiteral("rpt_item_label"), rpt_item_label, read, signedOn());
    registerProcedure(QStringLiteral("rpt_consol_works_order"), rpt_consol_works_order, read, signedOn());
    registerInitStep(QStringLiteral("warehouse tasks"), demoWarehouseTasks);
}

} // namespace server::procedures
