// Procedures of asset maintenance: the asset register with its tree, the asset record
// other areas read for a vehicle's load limits and a vessel's passenger maximum, works
// orders with their tasks and parts lines and the look-up lists of all three; and the
// demo installation's assets and works orders.
//
// Works-order statuses: a new works order is "DATA ENTRY"; naming a technician moves a
// works order in "DATA ENTRY" or "WAITING" to "ASSIGNED"; "INPROCESS" and "CLOSED" are
// reached from the work itself, outside these screens; Delete without a task cancels the
// whole works order ("CANCELLED"). A closed or cancelled works order takes no change. A
// task is cancelled rather than removed, so its line stays listed with its status; a
// parts line is removed.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

using platform::ResultTable;

const QString kDataEntry = QStringLiteral("DATA ENTRY");
const QString kCancelled = QStringLiteral("CANCELLED");
const QString kClosed = QStringLiteral("CLOSED");

// The columns of the asset record: the register's names, then those the vehicle and
// vessel screens read (the kind and code their calls sent, the description).
const QByteArray kAssetColumns =
    "SELECT a.company AS Company, a.asset_id, a.asset_descr, a.serial_no AS Serial_No, a.rfid_no, a.asset_group,"
    " a.asset_type, a.asset_class, a.manufacturer, a.model, a.supplier AS Supplier, a.client AS Client,"
    " a.department, a.location AS Location, a.account_code, a.purchase_date, a.purchase_cost, a.warranty_from,"
    " a.warranty_to, a.status AS Status, a.load_height, a.load_depth, a.load_width, a.load_weight, a.load_unit,"
    " a.driver AS Driver, a.insurer, a.insure_amount, a.insure_due, a.road_tax, a.road_tax_due, a.safety_note,"
    " a.remark AS Remark, a.asset_type AS asset_kind, a.asset_id AS asset_code, a.asset_descr AS Description"
    " FROM asset a";

// A refusal: status -1 with the message, and the extra columns the caller reads.
void refuse(Context& ctx, const QString& message, const Columns& extra = {})
{
    ctx.answerStatus(-1, message, QString(), extra);
}

bool companyKnown(Context& ctx, const QString& company)
{
    return anyRow(ctx, "SELECT 1 FROM company WHERE company = ?1", {company});
}

// "Please choose the company." / "Company X does not exist."; empty when it is known.
QString companyProblem(Context& ctx, const QString& company)
{
    if (company.isEmpty())
        return QStringLiteral("Please choose the company.");
    if (!companyKnown(ctx, company))
        return QStringLiteral("Company %1 does not exist.").arg(company);
    return QString();
}

// ---- the asset tree and the asset record ------------------------------------------------

// asset_list_get (list kind, company, -): "ASSET_TREE" answers the company's assets
// grouped by asset group and type, with the type's picture number (the image number
// kept in the ASSET_TYPE code's value). Other list kinds answer no row.
void asset_list_get(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT COALESCE(NULLIF(a.asset_group, ''), 'UNGROUPED') AS tree_group,"
        " COALESCE(NULLIF(a.asset_type, ''), 'UNTYPED') AS tree_type,"
        " CASE WHEN COALESCE(a.asset_descr, '') = '' THEN a.asset_id ELSE a.asset_id || ' - ' || a.asset_descr END"
        " AS Name, 'AST' || a.asset_id AS key_id, COALESCE(p.param_value, '') AS vb_image_index"
        " FROM asset a LEFT JOIN parameter p ON p.param_group = 'ASSET_TYPE' AND p.param_code = a.asset_type"
        " WHERE ?1 = 'ASSET_TREE' AND a.company = ?2"
        " ORDER BY tree_group, tree_type, a.asset_id",
        {key(args, 0).toUpper(), key(args, 1)});
}

// asset_data_get (company, asset ID [, asset code, kind]): the register's shape, one
// company's asset by its ID (none for a blank ID); or (NULL, NULL, asset code, kind), the
// shape of the vehicle and vessel screens: the asset of that type and ID in any company,
// every asset of the type when the code is NULL.
void asset_data_get(Context& ctx, const Args& args)
{
    if (!args.isNull(0) || !args.isNull(1)) {
        ctx.answerQuery(kAssetColumns + " WHERE a.company = ?1 AND a.asset_id = ?2",
                        {key(args, 0), keyOrNull(args, 1)});
        return;
    }
    ctx.answerQuery(kAssetColumns + " WHERE a.asset_type = ?2 AND (?1 IS NULL OR a.asset_id = ?1)"
                                    " ORDER BY a.asset_id, a.company",
                    {keyOrNull(args, 2), keyOrNull(args, 3)});
}

// asset_register_update (maker, company, asset ID, then the record's fields in the order
// of the register: name, serial, RFID, group, type, class, manufacturer, model, supplier,
// client, department, location, account code, purchase date, purchase cost, warranty
// from and to, status, load height, depth, width, weight, unit equivalent, driver,
// insurer, insured amount, insurance due, road tax, road tax due, safe handling notes,
// comments): adds the asset or replaces its fields. A blank status keeps the stored one
// ("ACTIVE" for a new asset).
void asset_register_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 1);
    const QString assetId = key(args, 2);
    if (const QString problem = companyProblem(ctx, company); !problem.isEmpty())
        return refuse(ctx, problem);
    if (assetId.isEmpty())
        return refuse(ctx, QStringLiteral("Please specify the Asset ID."));
    const QString client = key(args, 12);
    if (!client.isEmpty() && !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return refuse(ctx, QStringLiteral("Client %1 does not exist.").arg(client));

    struct Dated {
        int index;
        const char* column;
        const char* name;
    };
    static const Dated dates[] = {{16, "purchase_date", "Purchase Date"}, {18, "warranty_from", "Warranty From"},
                                  {19, "warranty_to", "Warranty To"},     {29, "insure_due", "Insurance Due Date"},
                                  {31, "road_tax_due", "Road Tax Due Date"}};
    static const Dated numbers[] = {{21, "load_height", "Load Height"},   {22, "load_depth", "Load Depth"},
                                    {23, "load_width", "Load Width"},     {24, "load_weight", "Load Weight"},
                                    {25, "load_unit", "Unit Equivalent"}, {28, "insure_amount", "Insured Amount"},
                                    {30, "road_tax", "Road Tax Payable"}};
    Columns values;
    for (const Dated& d : dates)
        values.append({QString::fromLatin1(d.column), dateOrNull(ctx, args, d.index, QString::fromLatin1(d.name))});
    for (const Dated& n : numbers) {
        const QVariant number = numberOrNull(ctx, args, n.index, QString::fromLatin1(n.name));
        if (!number.isNull() && number.toDouble() < 0)
            return refuse(ctx, QStringLiteral("%1 cannot be negative.").arg(QString::fromLatin1(n.name)));
        values.append({QString::fromLatin1(n.column), number});
    }
    const QDate from = values.at(1).second.toDate();
    const QDate to = values.at(2).second.toDate();
    if (from.isValid() && to.isValid() && to < from)
        return refuse(ctx, QStringLiteral("Warranty To is before Warranty From."));

    const QVariant stored = ctx.scalar("SELECT status FROM asset WHERE company = ?1 AND asset_id = ?2",
                                       {company, assetId});
    const bool adding = stored.isNull();
    QString status = key(args, 20).toUpper();
    if (status.isEmpty())
        status = adding ? QStringLiteral("ACTIVE") : stored.toString();

    static const std::pair<int, const char*> texts[] = {
        {3, "asset_descr"}, {4, "serial_no"},     {5, "rfid_no"},       {6, "asset_group"}, {7, "asset_type"},
        {8, "asset_class"}, {9, "manufacturer"},  {10, "model"},        {11, "supplier"},   {12, "client"},
        {13, "department"}, {14, "location"},     {15, "account_code"}, {17, "purchase_cost"},
        {26, "driver"},     {27, "insurer"},      {32, "safety_note"},  {33, "remark"}};
    values.prepend({QStringLiteral("asset_id"), assetId});
    values.prepend({QStringLiteral("company"), company});
    for (const auto& [index, column] : texts)
        values.append({QString::fromLatin1(column), keyOrNull(args, index)});
    values.append({QStringLiteral("status"), status});
    values.append({QStringLiteral("maker"), makerOf(ctx, args, 0)});
    values.append({QStringLiteral("last_update"), ctx.now()});
    ctx.upsert(QStringLiteral("asset"), {QStringLiteral("company"), QStringLiteral("asset_id")}, values);
    ctx.answerStatus(0, (adding ? QStringLiteral("Asset %1 registered.") : QStringLiteral("Asset %1 updated."))
                            .arg(assetId));
}

// asset_register_delete (maker, company, asset ID): an asset that has a works order
// still open stays.
void asset_register_delete(Context& ctx, const Args& args)
{
    const QString company = key(args, 1);
    const QString assetId = key(args, 2);
    if (assetId.isEmpty())
        return refuse(ctx, QStringLiteral("Please specify the Asset ID."));
    if (!anyRow(ctx, "SELECT 1 FROM asset WHERE company = ?1 AND asset_id = ?2", {company, assetId}))
        return refuse(ctx, QStringLiteral("Asset %1 is not registered under company %2.").arg(assetId, company));
    const QVariant open = ctx.scalar("SELECT MIN(works_order) FROM ams_works_order WHERE company = ?1"
                                     " AND asset_id = ?2 AND status NOT IN ('CLOSED', 'CANCELLED')",
                                     {company, assetId});
    if (!open.isNull())
        return refuse(ctx, QStringLiteral("Asset %1 has works order %2 open.").arg(assetId, open.toString()),
                      {});
    ctx.remove(QStringLiteral("asset"), {QStringLiteral("company"), QStringLiteral("asset_id")}, {company, assetId});
    ctx.answerStatus(0, QStringLiteral("Asset %1 deleted.").arg(assetId));
}

// ---- works orders ---------------------------------------------------------------------

// A stored document of a company (works order, request, plan) and its status.
struct Stored {
    bool found = false;
    QString status;
};
using WorksOrder = Stored;

// The stored document `number` of `company` that `statusSql` reads (company ?1, number
// ?2). Its row stays locked until the call ends (every caller goes on to change it, its
// tasks, parts or history on that status): two workstations never number alike.
Stored lockedDocument(Context& ctx, const QByteArray& statusSql, const QString& company, const QString& number)
{
    const QVariant status = ctx.scalar(statusSql + ctx.forUpdate(), {company, number});
    return {!status.isNull(), status.toString()};
}

WorksOrder worksOrder(Context& ctx, const QString& company, const QString& number)
{
    return lockedDocument(ctx, "SELECT status FROM ams_works_order WHERE company = ?1 AND works_order = ?2", company,
                          number);
}

// Why the works order takes no change; empty when it does.
QString worksOrderProblem(const WorksOrder& wo, const QString& number)
{
    if (!wo.found)
        return QStringLiteral("Works order %1 does not exist.").arg(number);
    if (wo.status == kClosed || wo.status == kCancelled)
        return QStringLiteral("Works order %1 is %2 and cannot be changed.").arg(number, wo.status.toLower());
    return QString();
}

// A task number argument: NULL, or a whole number; anything else is refused by name.
QVariant wholeOrNull(Context& ctx, const Args& args, int i, const QString& what)
{
    const QVariant number = numberOrNull(ctx, args, i, what);
    if (number.isNull())
        return number;
    const double value = number.toDouble();
    if (value != double(qint64(value)) || value < 1)
        ctx.raise(QStringLiteral("%1 is not a line number.").arg(what), 8114);
    return qint64(value);
}

// The task price, which the screen sends as typed: a plain number ("." the decimal
// point); NULL for a blank one. `read` is false for any other text, which is refused
// with a message rather than failing the call.
QVariant priceOf(const Args& args, int i, bool* read)
{
    QString text = key(args, i);
    *read = true;
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    const double value = text.toDouble(&ok);
    *read = ok;
    return ok ? QVariant(value) : QVariant();
}

// The task's status; null when the works order has no such task.
QVariant taskStatus(Context& ctx, const QString& company, const QString& number, const QVariant& task)
{
    return ctx.scalar("SELECT status FROM ams_works_task WHERE company = ?1 AND works_order = ?2 AND task_no = ?3",
                      {company, number, task});
}

// Moves the request a works order was raised for along with the works order's status.
void followRequest(Context& ctx, const QString& company, const QString& worksOrder, const QString& woStatus,
                   const QString& user);

// ams_works_master_update (maker, "Y", -, company, works order, asset, request number,
// reference, response, task number, task code, task description, task price,
// technician 1, technician 2): the header of a works order (a new one under a new number
// for a NULL works order) together with one task (a new one for a NULL task number when
// a task code is given). Answers the status row with `works_order` and `Status`; a
// refusal answers the works order as sent and its stored status.
void ams_works_master_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 3);
    QString number = key(args, 4);
    const WorksOrder stored = number.isEmpty() ? WorksOrder{} : worksOrder(ctx, company, number);
    const Columns unchanged{{QStringLiteral("works_order"), keyOrNull(args, 4)},
                            {QStringLiteral("Status"), stored.found ? QVariant(stored.status) : QVariant()}};
    auto no = [&](const QString& message) { refuse(ctx, message, unchanged); };

    if (const QString problem = companyProblem(ctx, company); !problem.isEmpty())
        return no(problem);
    if (!number.isEmpty())
        if (const QString problem = worksOrderProblem(stored, number); !problem.isEmpty())
            return no(problem);
    const QString assetId = key(args, 5);
    if (assetId.isEmpty())
        return no(QStringLiteral("Please choose the asset of the works order."));
    if (!anyRow(ctx, "SELECT 1 FROM asset WHERE company = ?1 AND asset_id = ?2", {company, assetId}))
        return no(QStringLiteral("Asset %1 is not registered under company %2.").arg(assetId, company));

    const QVariant taskNo = wholeOrNull(ctx, args, 9, QStringLiteral("The task number"));
    const QString taskCode = key(args, 10);
    bool priceRead = true;
    const QVariant taskPrice = priceOf(args, 12, &priceRead);
    if (!priceRead)
        return no(QStringLiteral("The task price is not a number."));
    const bool withTask = !taskNo.isNull() || !taskCode.isEmpty() || !key(args, 11).isEmpty() || !taskPrice.isNull();
    if (withTask) {
        if (!taskNo.isNull()) {
            const QVariant status = number.isEmpty() ? QVariant() : taskStatus(ctx, company, number, taskNo);
            if (status.isNull())
                return no(QStringLiteral("Task %1 is not a task of this works order.").arg(taskNo.toString()));
            if (status.toString() == kCancelled)
                return no(QStringLiteral("Task %1 is cancelled and cannot be changed.").arg(taskNo.toString()));
        }
        if (taskCode.isEmpty())
            return no(QStringLiteral("Please specify the task code."));
        if (!anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'TASK_CODE' AND param_code = ?1"
                         " AND status = 'ACTIVE'",
                    {taskCode}))
            return no(QStringLiteral("Task code %1 is not a task code.").arg(taskCode));
        if (!taskPrice.isNull() && taskPrice.toDouble() < 0)
            return no(QStringLiteral("The task price cannot be negative."));
    }

    const QString user = makerOf(ctx, args, 0);
    const bool adding = number.isEmpty();
    QString status = stored.status;
    if (adding) {
        number = nextSeriesNumber(ctx, QStringLiteral("AMSWO"), QStringLiteral("WO"), 6,
                                  QStringLiteral("Asset works orders"),
                                  "SELECT 1 FROM ams_works_order WHERE works_order = ?1", user);
        status = kDataEntry;
    }
    const bool technician = !key(args, 13).isEmpty() || !key(args, 14).isEmpty();
    if (technician && (status == kDataEntry || status == QLatin1String("WAITING")))
        status = QStringLiteral("ASSIGNED");
    Columns header{{QStringLiteral("company"), company},
                   {QStringLiteral("works_order"), number},
                   {QStringLiteral("status"), status},
                   {QStringLiteral("asset_id"), assetId},
                   {QStringLiteral("request_no"), keyOrNull(args, 6)},
                   {QStringLiteral("ref_no"), keyOrNull(args, 7)},
                   {QStringLiteral("response"), keyOrNull(args, 8)},
                   {QStringLiteral("technician1"), keyOrNull(args, 13)},
                   {QStringLiteral("technician2"), keyOrNull(args, 14)},
                   {QStringLiteral("maker"), user},
                   {QStringLiteral("last_update"), ctx.now()}};
    if (adding) {
        header.append({QStringLiteral("wo_date"), ctx.now().date()});
        header.append({QStringLiteral("priority"), QStringLiteral("NORMAL")});
        header.append({QStringLiteral("created_by"), user});
        header.append({QStringLiteral("created_at"), ctx.now()});
    }
    ctx.upsert(QStringLiteral("ams_works_order"), {QStringLiteral("company"), QStringLiteral("works_order")}, header);
    followRequest(ctx, company, number, status, user);

    QString taskMessage;
    if (withTask) {
        QVariant task = taskNo;
        if (task.isNull()) {
            task = ctx.scalar("SELECT COALESCE(MAX(task_no), 0) + 1 FROM ams_works_task"
                              " WHERE company = ?1 AND works_order = ?2",
                              {company, number});
            taskMessage = QStringLiteral("Task %1 added.");
        } else {
            taskMessage = QStringLiteral("Task %1 updated.");
        }
        ctx.upsert(QStringLiteral("ams_works_task"),
                   {QStringLiteral("company"), QStringLiteral("works_order"), QStringLiteral("task_no")},
                   {{QStringLiteral("company"), company},
                    {QStringLiteral("works_order"), number},
                    {QStringLiteral("task_no"), task},
                    {QStringLiteral("task_code"), taskCode},
                    {QStringLiteral("task_descr"), keyOrNull(args, 11)},
                    {QStringLiteral("task_price"), taskPrice},
                    {QStringLiteral("maker"), user},
                    {QStringLiteral("last_update"), ctx.now()}});
        taskMessage = taskMessage.arg(task.toLongLong());
    }
    ctx.answerStatus(0,
                     (adding ? QStringLiteral("Works order %1 added.") : QStringLiteral("Works order %1 updated."))
                         .arg(number),
                     taskMessage, {{QStringLiteral("works_order"), number}, {QStringLiteral("Status"), status}});
}

// ams_works_parts_update (maker, company, works order, task number, line number, item,
// quantity, unit price): adds a parts line to the task (after its last line for a NULL
// line number) or replaces one.
void ams_works_parts_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 1);
    const QString number = key(args, 2);
    if (const QString problem = companyProblem(ctx, company); !problem.isEmpty())
        return refuse(ctx, problem);
    if (number.isEmpty())
        return refuse(ctx, QStringLiteral("Please save the works order first."));
    if (const QString problem = worksOrderProblem(worksOrder(ctx, company, number), number); !problem.isEmpty())
        return refuse(ctx, problem);
    const QVariant task = wholeOrNull(ctx, args, 3, QStringLiteral("The task number"));
    if (task.isNull())
        return refuse(ctx, QStringLiteral("Please select Task to update parts for."));
    const QVariant status = taskStatus(ctx, company, number, task);
    if (status.isNull())
        return refuse(ctx, QStringLiteral("Task %1 is not a task of works order %2.").arg(task.toString(), number));
    if (status.toString() == kCancelled)
        return refuse(ctx, QStringLiteral("Task %1 is cancelled and cannot be changed.").arg(task.toString()));
    QVariant line = wholeOrNull(ctx, args, 4, QStringLiteral("The line number"));
    const QString item = key(args, 5);
    if (item.isEmpty())
        return refuse(ctx, QStringLiteral("Please specify the Parts Number."));
    const QVariant qty = numberOrNull(ctx, args, 6, QStringLiteral("The unit quantity"));
    if (qty.isNull() || qty.toDouble() <= 0)
        return refuse(ctx, QStringLiteral("The unit quantity must be above 0."));
    const QVariant price = numberOrNull(ctx, args, 7, QStringLiteral("The unit price"));
    if (!price.isNull() && price.toDouble() < 0)
        return refuse(ctx, QStringLiteral("The unit price cannot be negative."));
    const QVariantList taskKey{company, number, task};
    const bool adding = line.isNull();
    if (adding) {
        line = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM ams_works_part"
                          " WHERE company = ?1 AND works_order = ?2 AND task_no = ?3",
                          taskKey);
    } else if (!anyRow(ctx, "SELECT 1 FROM ams_works_part WHERE company = ?1 AND works_order = ?2 AND task_no = ?3"
                            " AND line_no = ?4",
                       taskKey + QVariantList{line})) {
        return refuse(ctx, QStringLiteral("Task %1 has no parts line %2.").arg(task.toString(), line.toString()));
    }
    ctx.upsert(QStringLiteral("ams_works_part"),
               {QStringLiteral("company"), QStringLiteral("works_order"), QStringLiteral("task_no"),
                QStringLiteral("line_no")},
               {{QStringLiteral("company"), company},
                {QStringLiteral("works_order"), number},
                {QStringLiteral("task_no"), task},
                {QStringLiteral("line_no"), line},
                {QStringLiteral("item_no"), item},
                {QStringLiteral("qty"), qty},
                {QStringLiteral("unit_price"), price},
                {QStringLiteral("maker"), makerOf(ctx, args, 0)},
                {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, (adding ? QStringLiteral("Parts line %1 of task %2 added.")
                                : QStringLiteral("Parts line %1 of task %2 updated."))
                            .arg(line.toLongLong())
                            .arg(task.toLongLong()));
}

// ams_works_order_delete (maker, company, works order, task number, line number): the
// keys sent say what goes: a line number removes that parts line of the task, a task
// number alone cancels the task, neither cancels the works order.
void ams_works_order_delete(Context& ctx, const Args& args)
{
    const QString company = key(args, 1);
    const QString number = key(args, 2);
    if (number.isEmpty())
        return refuse(ctx, QStringLiteral("Please specify the works order."));
    if (const QString problem = worksOrderProblem(worksOrder(ctx, company, number), number); !problem.isEmpty())
        return refuse(ctx, problem);
    const QVariant task = wholeOrNull(ctx, args, 3, QStringLiteral("The task number"));
    const QVariant line = wholeOrNull(ctx, args, 4, QStringLiteral("The line number"));
    const QString user = makerOf(ctx, args, 0);
    if (!line.isNull()) {
        if (task.isNull())
            return refuse(ctx, QStringLiteral("Please select Task to update parts for."));
        if (ctx.remove(QStringLiteral("ams_works_part"),
                       {QStringLiteral("company"), QStringLiteral("works_order"), QStringLiteral("task_no"),
                        QStringLiteral("line_no")},
                       {company, number, task, line})
            == 0)
            return refuse(ctx, QStringLiteral("Task %1 has no parts line %2.").arg(task.toString(), line.toString()));
        return ctx.answerStatus(0, QStringLiteral("Parts line %1 of task %2 deleted.")
                                       .arg(line.toLongLong())
                                       .arg(task.toLongLong()));
    }
    if (!task.isNull()) {
        const QVariant status = taskStatus(ctx, company, number, task);
        if (status.isNull())
            return refuse(ctx, QStringLiteral("Task %1 is not a task of works order %2.").arg(task.toString(), number));
        if (status.toString() == kCancelled)
            return refuse(ctx, QStringLiteral("Task %1 is cancelled already.").arg(task.toString()));
        ctx.exec("UPDATE ams_works_task SET status = ?4, maker = ?5, last_update = ?6"
                 " WHERE company = ?1 AND works_order = ?2 AND task_no = ?3",
                 {company, number, task, kCancelled, user, ctx.now()});
        return ctx.answerStatus(0, QStringLiteral("Task %1 cancelled.").arg(task.toLongLong()));
    }
    ctx.exec("UPDATE ams_works_order SET status = ?3, maker = ?4, last_update = ?5"
             " WHERE company = ?1 AND works_order = ?2",
             {company, number, kCancelled, user, ctx.now()});
    followRequest(ctx, company, number, kCancelled, user);
    ctx.answerStatus(0, QStringLiteral("Works order %1 cancelled.").arg(number));
}

// ---- look-up lists ----------------------------------------------------------------------

// "AMS_WO": 1 company, 2 works order, 3 status ("%" for every one). With a status (the
// status tabs, the look-up window) the works orders whose number begins with the text
// given; without one (the screen's read of one works order) the works order itself, with
// its request and technicians.
// The works orders as the lists show them (layout "AMS_WO").
const QByteArray kWorksOrderList =
    "SELECT w.works_order, w.status AS Status, w.wo_date, w.asset_id, a.asset_descr, w.priority AS Priority,"
    " w.request_no, w.ref_no, w.technician1, w.technician2 FROM ams_works_order w"
    " LEFT JOIN asset a ON a.company = w.company AND a.asset_id = w.asset_id";

// What the register knows of a warranty's cover: how long it runs, in whole months, and
// whether it covers the asset today ("24 months, in force", "12 months, expired",
// "open-ended, not yet in force").
QString warrantyCoverage(const QDate& from, const QDate& to, const QDate& today)
{
    QString period = QStringLiteral("open-ended");
    if (from.isValid() && to.isValid() && from <= to) {
        const QDate end = to.addDays(1);
        int months = (end.year() - from.year()) * 12 + end.month() - from.month();
        if (end.day() < from.day())
            --months;
        period = months == 1 ? QStringLiteral("1 month") : QStringLiteral("%1 months").arg(months);
        if (months < 1)
            period = QStringLiteral("%1 days").arg(from.daysTo(end));
    }
    const QString state = from.isValid() && today < from ? QStringLiteral("not yet in force")
                          : to.isValid() && today > to    ? QStringLiteral("expired")
                                                          : QStringLiteral("in force");
    return period + QStringLiteral(", ") + state;
}

// asset_page_get (company, asset ID, page key): the rows of a grid page of the asset
// register, in the columns of the page's layout: the asset's warranty ("WARRANTY"), the
// parts its works orders used ("APL"), the requests they were raised for ("REQUEST"), its
// open works orders ("WORK") and those done with ("HISTORY"). The pages whose records
// this installation does not keep (drawings, preventive schedule, movements, invoices,
// fuel) list nothing.
void asset_page_get(Context& ctx, const Args& args)
{
    const QString page = key(args, 2).toUpper();
    const QVariantList keys{key(args, 0), key(args, 1)};
    const QByteArray worksOrders = kWorksOrderList + " WHERE w.company = ?1 AND w.asset_id = ?2";
    const QByteArray done = "('CLOSED', 'COMPLETED', 'CANCELLED')";
    if (page == u"WARRANTY") {
        ResultTable warranty = ctx.query("SELECT serial_no AS Warranty, warranty_from, warranty_to, supplier AS Provider"
                                         " FROM asset WHERE company = ?1 AND asset_id = ?2"
                                         " AND (warranty_from IS NOT NULL OR warranty_to IS NOT NULL)",
                                         keys);
        warranty.columns.append(QStringLiteral("Coverage"));
        for (QVariantList& row : warranty.rows)
            row.append(warrantyCoverage(row.value(1).toDate(), row.value(2).toDate(), ctx.now().date()));
        ctx.answer(warranty);
    } else if (page == u"APL") {
        ctx.answerQuery("SELECT p.line_no, p.item_no, t.task_descr, p.qty, w.works_order"
                        " FROM ams_works_part p JOIN ams_works_order w ON w.company = p.company"
                        " AND w.works_order = p.works_order"
                        " LEFT JOIN ams_works_task t ON t.company = p.company AND t.works_order = p.works_order"
                        " AND t.task_no = p.task_no"
                        " WHERE w.company = ?1 AND w.asset_id = ?2 ORDER BY w.works_order, p.task_no, p.line_no",
                        keys);
    } else if (page == u"REQUEST") {
        ctx.answerQuery("SELECT request_no, status AS Status, wo_date, request_by, request_desc"
                        " FROM ams_works_order WHERE company = ?1 AND asset_id = ?2"
                        " AND COALESCE(request_no, '') <> '' ORDER BY request_no",
                        keys);
    } else if (page == u"WORK" || page == u"HISTORY") {
        ctx.answerQuery(worksOrders + " AND w.status " + (page == u"WORK" ? "NOT IN " : "IN ") + done
                            + " ORDER BY w.works_order DESC",
                        keys);
    } else {
        ctx.answerQuery("SELECT asset_id FROM asset WHERE 1 = 0");
    }
}

void popupWorksOrders(Context& ctx, const Args& args)
{
    if (args.count() <= 3) {
        ctx.answerQuery(
            "SELECT works_order, status AS Status, wo_date, ref_no, request_no, request_by, request_desc,"
            " priority AS Priority, technician1, technician2, asset_id FROM ams_works_order"
            " WHERE company = ?1 AND works_order = ?2",
            {key(args, 1), key(args, 2)});
        return;
    }
    ctx.answerQuery(
        kWorksOrderList + " WHERE w.company = ?1 AND (?2 IS NULL OR w.works_order LIKE ?2) AND w.status LIKE ?3"
        " ORDER BY w.works_order DESC",
        {key(args, 1), prefixPattern(args, 2), keyOrNull(args, 3).isNull() ? QStringLiteral("%") : key(args, 3)});
}

// "AMS_WO_TASKS": 1 company, 2 works order [, 3 task number]: the tasks, or one task.
void popupWorksTasks(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT t.task_no, t.task_code, t.task_descr, t.task_price, t.status AS Status, t.maker,"
        " t.last_update AS Last_Update FROM ams_works_task t"
        " WHERE t.company = ?1 AND t.works_order = ?2 AND (?3 IS NULL OR t.task_no = ?3) ORDER BY t.task_no",
        {key(args, 1), key(args, 2), wholeOrNull(ctx, args, 3, QStringLiteral("The task number"))});
}

// "AMS_WO_PARTS": 1 company, 2 works order, 3 task number [, 4 line number]: the task's
// parts lines, or one line.
void popupWorksParts(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT line_no AS Line_No, item_no, qty AS Qty, unit_price, qty * COALESCE(unit_price, 0) AS amount,"
        " maker, last_update AS Last_Update FROM ams_works_part"
        " WHERE company = ?1 AND works_order = ?2 AND task_no = ?3 AND (?4 IS NULL OR line_no = ?4)"
        " ORDER BY line_no",
        {key(args, 1), key(args, 2), wholeOrNull(ctx, args, 3, QStringLiteral("The task number")),
    wholeOrNull(ctx, args, 4, QStringLiteral("The line number"))});
}

// ---- maintenance requests -------------------------------------------------------------------
//
// A request starts in "DATA ENTRY"; Submit releases it to "WAITING", where it is decided:
// "APPROVED" raises a works order through ams_works_master_update and moves the request
// to "WORKSORDER" (each carries the other's number); "REJECTED" or "CANCELLED", with the
// reason, end it "CANCELLED". From then on the works order moves it: "ASSIGNED",
// "INPROCESS", "CLOSSED" (the word the request screen's Completed tab sends) or
// "CANCELLED". Every status reached writes a history row.

const QString kWaiting = QStringLiteral("WAITING");
const QString kWorksOrderStatus = QStringLiteral("WORKSORDER");

// The request's status a works order's status gives; empty for none (a works order in
// data entry or waiting leaves its request in "WORKSORDER").
QString requestStatusOf(const QString& woStatus)
{
    if (woStatus == u"ASSIGNED" || woStatus == u"INPROCESS" || woStatus == kCancelled)
        return woStatus;
    if (woStatus == kClosed)
        return QStringLiteral("CLOSSED");
    return QString();
}

// One status-history row of a request, numbered after its last (the request's row is
// locked by the caller, or the request is new).
void addRequestHistory(Context& ctx, const QString& company, const QString& request, const QString& status,
                       const QString& user, const QVariant& remark = QVariant())
{
    ctx.exec("INSERT INTO ams_request_status (company, request_no, seq, status, status_date, status_by, remark)"
             " SELECT ?1, ?2, COALESCE(MAX(seq), 0) + 1, ?3, ?4, ?5, ?6 FROM ams_request_status"
             " WHERE company = ?1 AND request_no = ?2",
             {company, request, status, ctx.now(), user, remark});
}

void setRequestStatus(Context& ctx, const QString& company, const QString& request, const QString& status,
                      const QString& user, const QVariant& remark = QVariant())
{
    ctx.exec("UPDATE ams_request SET status = ?3, maker = ?4, last_update = ?5 WHERE company = ?1 AND request_no = ?2",
             {company, request, status, user, ctx.now()});
    addRequestHistory(ctx, company, request, status, user, remark);
}

void followRequest(Context& ctx, const QString& company, const QString& worksOrder, const QString& woStatus,
                   const QString& user)
{
    const QString status = requestStatusOf(woStatus);
    if (status.isEmpty())
        return;
    const ResultTable requests = ctx.query("SELECT request_no, status FROM ams_request"
                                           " WHERE company = ?1 AND works_order = ?2" + ctx.forUpdate(),
                                           {company, worksOrder});
    for (const QVariantList& row : requests.rows)
        if (row.value(1).toString() != status)
            setRequestStatus(ctx, company, row.value(0).toString(), status, user,
                             QStringLiteral("Works order %1").arg(worksOrder));
}

using Request = Stored;

Request request(Context& ctx, const QString& company, const QString& number)
{
    return lockedDocument(ctx, "SELECT status FROM ams_request WHERE company = ?1 AND request_no = ?2", company, number);
}

// The value `i` in upper case when it is one of `allowed` (blank included); `*ok` false
// otherwise.
QString oneOf(const Args& args, int i, std::initializer_list<const char*> allowed, bool* ok)
{
    const QString value = key(args, i).toUpper();
    *ok = value.isEmpty();
    for (const char* a : allowed)
        *ok = *ok || value == QLatin1String(a);
    return value;
}

// ams_maintain_request_update (maker, "Y", -, company, request number, requested by,
// reference, asset ID, description, response, reason, works order, status, priority,
// action, -): adds a request (a NULL number) in "DATA ENTRY" or amends one in data entry
// or waiting; on a waiting request an action decides it. The status and works order sent
// are the screen's last read and are not taken: the server keeps both. Answers the status
// row with `request_no` and `Status` (a refusal: the number as sent and its stored status).
void ams_maintain_request_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 3);
    QString number = key(args, 4);
    const Request stored = number.isEmpty() ? Request{} : request(ctx, company, number);
    const Columns unchanged{{QStringLiteral("request_no"), keyOrNull(args, 4)},
                            {QStringLiteral("Status"), stored.found ? QVariant(stored.status) : QVariant()}};
    auto no = [&](const QString& message) { refuse(ctx, message, unchanged); };

    if (const QString problem = companyProblem(ctx, company); !problem.isEmpty())
        return no(problem);
    if (!number.isEmpty() && !stored.found)
        return no(QStringLiteral("Request %1 does not exist.").arg(number));
    if (stored.found && stored.status != kDataEntry && stored.status != kWaiting)
        return no(QStringLiteral("Request %1 is %2 and cannot be changed.").arg(number, stored.status));
    const QString assetId = key(args, 7);
    if (assetId.isEmpty())
        return no(QStringLiteral("Please choose the asset of the request."));
    if (!anyRow(ctx, "SELECT 1 FROM asset WHERE company = ?1 AND asset_id = ?2", {company, assetId}))
        return no(QStringLiteral("Asset %1 is not registered under company %2.").arg(assetId, company));
    bool ok = true;
    const QString priority = oneOf(args, 13, {"NORMAL", "URGENT", "CRITICAL"}, &ok);
    if (!ok)
        return no(QStringLiteral("Priority %1 is not a priority.").arg(priority));
    const QString action = oneOf(args, 14, {"APPROVED", "REJECTED", "CANCELLED"}, &ok);
    if (!ok)
        return no(QStringLiteral("Action %1 is not an action.").arg(action));
    if (!action.isEmpty() && stored.status != kWaiting)
        return no(QStringLiteral("Please submit the request before it is approved, rejected or cancelled."));
    const QString reason = key(args, 10);
    if ((action == u"REJECTED" || action == kCancelled) && reason.isEmpty())
        return no(QStringLiteral("Please give the reason for the cancellation or rejection."));

    const QString user = makerOf(ctx, args, 0);
    const bool adding = number.isEmpty();
    // The approval raises the works order first, through the works orders' own save.
    QString worksOrder;
    if (action == u"APPROVED") {
        ResultTable raised;
        callProcedure(ctx, QStringLiteral("ams_works_master_update"),
                      {user, QStringLiteral("Y"), QString(), company, QString(), assetId, number, key(args, 6),
                       key(args, 9), QString(), QString(), QString(), QString(), QString(), QString()},
                      &raised);
        const QVariantMap answer = rowMap(raised);
        if (answer.value(QStringLiteral("sqlstatus")).toInt() < 0)
            return no(answer.value(QStringLiteral("sqlmsg")).toString());
        worksOrder = answer.value(QStringLiteral("works_order")).toString();
        ctx.exec("UPDATE ams_works_order SET request_by = ?3, request_desc = ?4, priority = COALESCE(?5, priority)"
                 " WHERE company = ?1 AND works_order = ?2",
                 {company, worksOrder, keyOrNull(args, 5), keyOrNull(args, 8),
                  priority.isEmpty() ? QVariant() : QVariant(priority)});
    }
    if (adding)
        number = nextSeriesNumber(ctx, QStringLiteral("AMSMR"), QStringLiteral("MR"), 6,
                                  QStringLiteral("Asset maintenance requests"),
                                  "SELECT 1 FROM ams_request WHERE request_no = ?1", user);
    Columns values{{QStringLiteral("company"), company},
                   {QStringLiteral("request_no"), number},
                   {QStringLiteral("request_by"), keyOrNull(args, 5)},
                   {QStringLiteral("ref_no"), keyOrNull(args, 6)},
                   {QStringLiteral("asset_id"), assetId},
                   {QStringLiteral("request_desc"), keyOrNull(args, 8)},
                   {QStringLiteral("response"), keyOrNull(args, 9)},
                   {QStringLiteral("remark"), reason.isEmpty() ? QVariant() : QVariant(reason)},
                   {QStringLiteral("priority"), priority.isEmpty() ? QVariant() : QVariant(priority)},
                   {QStringLiteral("action"), action.isEmpty() ? QVariant() : QVariant(action)},
                   {QStringLiteral("maker"), user},
                   {QStringLiteral("last_update"), ctx.now()}};
    if (adding) {
        values.append({QStringLiteral("status"), kDataEntry});
        values.append({QStringLiteral("request_date"), ctx.now().date()});
        values.append({QStringLiteral("created_by"), user});
        values.append({QStringLiteral("created_at"), ctx.now()});
    }
    if (!worksOrder.isEmpty())
        values.append({QStringLiteral("works_order"), worksOrder});
    ctx.upsert(QStringLiteral("ams_request"), {QStringLiteral("company"), QStringLiteral("request_no")}, values);

    QString status = adding ? kDataEntry : stored.status;
    QString message = (adding ? QStringLiteral("Request %1 added.") : QStringLiteral("Request %1 updated.")).arg(number);
    if (adding) {
        addRequestHistory(ctx, company, number, status, user);
    } else if (!worksOrder.isEmpty()) {
        status = kWorksOrderStatus;
        setRequestStatus(ctx, company, number, status, user, QStringLiteral("Works order %1").arg(worksOrder));
        message = QStringLiteral("Request %1 approved: works order %2 raised.").arg(number, worksOrder);
    } else if (!action.isEmpty()) {
        status = kCancelled;
        setRequestStatus(ctx, company, number, status, user, reason);
        message = QStringLiteral("Request %1 %2.").arg(number, action.toLower());
    }
    ctx.answerStatus(0, message, QString(),
                     {{QStringLiteral("request_no"), number}, {QStringLiteral("Status"), status}});
}

// ams_maintain_request_release (maker, company, request number): a request in data entry
// goes to "WAITING", for its decision.
void ams_maintain_request_release(Context& ctx, const Args& args)
{
    const QString company = key(args, 1);
    const QString number = key(args, 2);
    if (number.isEmpty())
        return refuse(ctx, QStringLiteral("Please specify the request."));
    const Request stored = request(ctx, company, number);
    if (!stored.found)
        return refuse(ctx, QStringLiteral("Request %1 does not exist.").arg(number));
    if (stored.status != kDataEntry)
        return refuse(ctx, QStringLiteral("Request %1 is %2 and cannot be submitted.").arg(number, stored.status));
    setRequestStatus(ctx, company, number, kWaiting, makerOf(ctx, args, 0));
    ctx.answerStatus(0, QStringLiteral("Request %1 submitted for approval.").arg(number));
}

// ams_maintain_request_get ("AMS_REQUEST", company, request number): the request.
void ams_maintain_request_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT request_no, status AS Status, request_date, request_by, ref_no, asset_id,"
                    " request_desc, response AS Response, remark AS Remark, works_order, priority AS Priority,"
                    " action AS Action FROM ams_request WHERE company = ?1 AND request_no = ?2",
                    {key(args, 1), key(args, 2)});
}

// ams_maintain_request_status_get ("REQ_STATUS", company, request number): the statuses
// the request reached, in order (layout "REQ_STATUS").
void ams_maintain_request_status_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT status AS Status, status_date, status_by, remark AS Remark FROM ams_request_status"
                    " WHERE company = ?1 AND request_no = ?2 ORDER BY seq",
                    {key(args, 1), key(args, 2)});
}

// "AMS_REQUEST": 1 company, 2 request number (a prefix; NULL: every one), 3 status ("%"
// or blank: every status). The list page and the look-up (layout "AMS_REQUEST").
void popupRequests(Context& ctx, const Args& args)
{
    const QString status = key(args, 3);
    ctx.answer(capped(ctx.query(
        "SELECT r.request_no, r.status AS Status, r.request_date, r.asset_id, a.asset_descr, r.priority AS Priority,"
        " r.request_by, r.works_order, r.ref_no FROM ams_request r"
        " LEFT JOIN asset a ON a.company = r.company AND a.asset_id = r.asset_id"
        " WHERE r.company = ?1 AND (?2 IS NULL OR r.request_no LIKE ?2) AND r.status LIKE ?3"
        " ORDER BY r.request_no DESC",
        {key(args, 1), prefixPattern(args, 2), status.isEmpty() ? QStringLiteral("%") : status})));
}

// ---- maintenance plans -------------------------------------------------------------------
//
// A plan's cost is its tasks' costs and its parts' quantity times unit cost; its time is
// its tasks' times. Every save and delete works both out again.

using Plan = Stored;

// Task and line numbers are drawn under the plan's locked row.
Plan plan(Context& ctx, const QString& company, const QString& number)
{
    return lockedDocument(ctx, "SELECT status FROM ams_plan WHERE company = ?1 AND plan_no = ?2", company, number);
}

void recomputePlan(Context& ctx, const QString& company, const QString& number)
{
    ctx.exec("UPDATE ams_plan SET"
             " plan_cost = (SELECT COALESCE(SUM(task_cost), 0) FROM ams_plan_task t"
             "   WHERE t.company = ?1 AND t.plan_no = ?2)"
             " + (SELECT COALESCE(SUM(qty * COALESCE(unit_cost, 0)), 0) FROM ams_plan_part p"
             "   WHERE p.company = ?1 AND p.plan_no = ?2),"
             " plan_time = (SELECT COALESCE(SUM(task_time), 0) FROM ams_plan_task t"
             "   WHERE t.company = ?1 AND t.plan_no = ?2)"
             " WHERE company = ?1 AND plan_no = ?2",
             {company, number});
}

// A number argument that may not be negative; `*problem` names it otherwise.
QVariant notNegative(Context& ctx, const Args& args, int i, const QString& what, QString* problem)
{
    const QVariant number = numberOrNull(ctx, args, i, what);
    if (!number.isNull() && number.toDouble() < 0 && problem->isEmpty())
        *problem = QStringLiteral("%1 cannot be negative.").arg(what);
    return number;
}

bool planTaskExists(Context& ctx, const QString& company, const QString& number, const QVariant& task)
{
    return anyRow(ctx, "SELECT 1 FROM ams_plan_task WHERE company = ?1 AND plan_no = ?2 AND task_no = ?3",
                  {company, number, task});
}

// The plan's header and tasks as the plan screen reads them: one row per task (the task's
// columns first), a plan without tasks one row with an empty task.
const QByteArray kPlanTasks =
    "SELECT t.task_no, t.task_code, t.task_descr, t.task_time, t.task_cost, p.plan_no, p.plan_date,"
    " p.status AS Status, p.create_by, p.plan_descr, p.remark AS Remark, p.manufacturer, p.model_no, p.plan_price,"
    " p.plan_cost, p.plan_time FROM ams_plan p";

// ams_maintenance_plan_get (mode, company, plan [, task]): "AMSMaintainTasks" the plan's
// tasks with its header; "AMSMaintainPlan" with a task number that task's row.
void ams_maintenance_plan_get(Context& ctx, const Args& args)
{
    const QVariantList keys{key(args, 1), key(args, 2)};
    if (isWord(args, 0, "AMSMaintainPlan")) {
        ctx.answerQuery(kPlanTasks + " JOIN ams_plan_task t ON t.company = p.company AND t.plan_no = p.plan_no"
                                     " WHERE p.company = ?1 AND p.plan_no = ?2 AND t.task_no = ?3",
                        keys + QVariantList{wholeOrNull(ctx, args, 3, QStringLiteral("The task number"))});
        return;
    }
    ctx.answerQuery(kPlanTasks + " LEFT JOIN ams_plan_task t ON t.company = p.company AND t.plan_no = p.plan_no"
                                 " WHERE p.company = ?1 AND p.plan_no = ?2 ORDER BY t.task_no",
                    keys);
}

// ams_maintenance_plan_update (maker, company, plan, name, description, price,
// manufacturer, model, status, task, task code, task description, task time, task cost):
// the plan's header (a new plan for a NULL number, in "DATA ENTRY") with one task (a new
// one for a NULL task number when any task field is filled). The status sent is the
// screen's last read: the server keeps its own. Answers the status row with `plan_no`.
void ams_maintenance_plan_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 1);
    QString number = key(args, 2);
    const Plan stored = number.isEmpty() ? Plan{} : plan(ctx, company, number);
    const Columns unchanged{{QStringLiteral("plan_no"), keyOrNull(args, 2)}};
    auto no = [&](const QString& message) { refuse(ctx, message, unchanged); };

    if (const QString problem = companyProblem(ctx, company); !problem.isEmpty())
        return no(problem);
    if (!number.isEmpty() && !stored.found)
        return no(QStringLiteral("Maintenance plan %1 does not exist.").arg(number));
    if (key(args, 3).isEmpty())
        return no(QStringLiteral("Please give the plan a name."));
    QString problem;
    const QVariant price = notNegative(ctx, args, 5, QStringLiteral("The plan price"), &problem);
    const QVariant taskNo = wholeOrNull(ctx, args, 9, QStringLiteral("The task number"));
    const QString taskCode = key(args, 10).toUpper();
    const QVariant taskTime = notNegative(ctx, args, 12, QStringLiteral("The task time"), &problem);
    const QVariant taskCost = notNegative(ctx, args, 13, QStringLiteral("The task cost"), &problem);
    if (!problem.isEmpty())
        return no(problem);
    const bool withTask = !taskNo.isNull() || !taskCode.isEmpty() || !key(args, 11).isEmpty() || !taskTime.isNull()
                          || !taskCost.isNull();
    if (withTask) {
        if (!taskNo.isNull() && (number.isEmpty() || !planTaskExists(ctx, company, number, taskNo)))
            return no(QStringLiteral("Task %1 is not a task of this plan.").arg(taskNo.toString()));
        if (taskCode.isEmpty())
            return no(QStringLiteral("Please specify the task code."));
        if (!anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'TASK_CODE' AND param_code = ?1"
                         " AND status = 'ACTIVE'",
                    {taskCode}))
            return no(QStringLiteral("Task code %1 is not a task code.").arg(taskCode));
    }

    const QString user = makerOf(ctx, args, 0);
    const bool adding = number.isEmpty();
    if (adding)
        number = nextSeriesNumber(ctx, QStringLiteral("AMSPLAN"), QStringLiteral("MP"), 6,
                                  QStringLiteral("Asset maintenance plans"),
                                  "SELECT 1 FROM ams_plan WHERE plan_no = ?1", user);
    Columns header{{QStringLiteral("company"), company},
                   {QStringLiteral("plan_no"), number},
                   {QStringLiteral("plan_descr"), key(args, 3).toUpper()},
                   {QStringLiteral("remark"), keyOrNull(args, 4)},
                   {QStringLiteral("plan_price"), price},
                   {QStringLiteral("manufacturer"), keyOrNull(args, 6)},
                   {QStringLiteral("model_no"), keyOrNull(args, 7)},
                   {QStringLiteral("maker"), user},
                   {QStringLiteral("last_update"), ctx.now()}};
    if (adding) {
        header.append({QStringLiteral("status"), kDataEntry});
        header.append({QStringLiteral("plan_date"), ctx.now().date()});
        header.append({QStringLiteral("create_by"), user});
    }
    ctx.upsert(QStringLiteral("ams_plan"), {QStringLiteral("company"), QStringLiteral("plan_no")}, header);

    QString taskMessage;
    if (withTask) {
        QVariant task = taskNo;
        if (task.isNull())
            task = ctx.scalar("SELECT COALESCE(MAX(task_no), 0) + 1 FROM ams_plan_task WHERE company = ?1 AND plan_no = ?2",
                              {company, number});
        taskMessage = (taskNo.isNull() ? QStringLiteral("Task %1 added.") : QStringLiteral("Task %1 updated."))
                          .arg(task.toLongLong());
        ctx.upsert(QStringLiteral("ams_plan_task"),
                   {QStringLiteral("company"), QStringLiteral("plan_no"), QStringLiteral("task_no")},
                   {{QStringLiteral("company"), company},
                    {QStringLiteral("plan_no"), number},
                    {QStringLiteral("task_no"), task},
                    {QStringLiteral("task_code"), taskCode},
                    {QStringLiteral("task_descr"), keyOrNull(args, 11)},
                    {QStringLiteral("task_time"), taskTime},
                    {QStringLiteral("task_cost"), taskCost},
                    {QStringLiteral("maker"), user},
                    {QStringLiteral("last_update"), ctx.now()}});
    }
    recomputePlan(ctx, company, number);
    ctx.answerStatus(0,
                     (adding ? QStringLiteral("Maintenance plan %1 added.") : QStringLiteral("Maintenance plan %1 updated."))
                         .arg(number),
                     taskMessage, {{QStringLiteral("plan_no"), number}});
}

// ams_maintain_parts_get (mode, company, plan, task [, line]): the task's parts lines, or
// one line.
void ams_maintain_parts_get(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT line_no AS Line_No, item_no, qty AS Qty, unit_cost, qty * COALESCE(unit_cost, 0) AS amount, maker,"
        " last_update AS Last_Update FROM ams_plan_part"
        " WHERE company = ?1 AND plan_no = ?2 AND task_no = ?3 AND (?4 IS NULL OR line_no = ?4) ORDER BY line_no",
        {key(args, 1), key(args, 2), wholeOrNull(ctx, args, 3, QStringLiteral("The task number")),
    wholeOrNull(ctx, args, 4, QStringLiteral("The line number"))});
}

// The plan's cost and time as the parts save answers them.
Columns planTotals(Context& ctx, const QString& company, const QString& number)
{
    const QVariantMap totals = rowMap(ctx.query("SELECT plan_cost, plan_time FROM ams_plan"
                                                " WHERE company = ?1 AND plan_no = ?2",
                                                {company, number}));
    return {{QStringLiteral("plan_cost"), totals.value(QStringLiteral("plan_cost"))},
            {QStringLiteral("plan_time"), totals.value(QStringLiteral("plan_time"))}};
}

// ams_maintain_parts_update (maker, company, plan, task, line, item, quantity, unit
// cost): adds a parts line to the task (after its last for a NULL line) or replaces one.
// Answers the status row with the plan's `plan_cost` and `plan_time`.
void ams_maintain_parts_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 1);
    const QString number = key(args, 2);
    const Plan stored = number.isEmpty() ? Plan{} : plan(ctx, company, number);
    auto no = [&](const QString& message) { refuse(ctx, message, planTotals(ctx, company, number)); };
    if (!stored.found)
        return no(number.isEmpty() ? QStringLiteral("Please save the maintenance plan first.")
                                   : QStringLiteral("Maintenance plan %1 does not exist.").arg(number));
    const QVariant task = wholeOrNull(ctx, args, 3, QStringLiteral("The task number"));
    if (task.isNull())
        return no(QStringLiteral("Please Specify Task Number."));
    if (!planTaskExists(ctx, company, number, task))
        return no(QStringLiteral("Task %1 is not a task of plan %2.").arg(task.toString(), number));
    QVariant line = wholeOrNull(ctx, args, 4, QStringLiteral("The line number"));
    const QString item = key(args, 5).toUpper();
    if (item.isEmpty())
        return no(QStringLiteral("Please specify the Parts Number."));
    const QVariant qty = numberOrNull(ctx, args, 6, QStringLiteral("The unit quantity"));
    if (qty.isNull() || qty.toDouble() <= 0)
        return no(QStringLiteral("The unit quantity must be above 0."));
    QString problem;
    const QVariant cost = notNegative(ctx, args, 7, QStringLiteral("The unit cost"), &problem);
    if (!problem.isEmpty())
        return no(problem);
    const QVariantList taskKey{company, number, task};
    const bool adding = line.isNull();
    if (adding)
        line = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM ams_plan_part"
                          " WHERE company = ?1 AND plan_no = ?2 AND task_no = ?3",
                          taskKey);
    else if (!anyRow(ctx, "SELECT 1 FROM ams_plan_part WHERE company = ?1 AND plan_no = ?2 AND task_no = ?3"
                          " AND line_no = ?4",
                     taskKey + QVariantList{line}))
        return no(QStringLiteral("Task %1 has no parts line %2.").arg(task.toString(), line.toString()));
    ctx.upsert(QStringLiteral("ams_plan_part"),
               {QStringLiteral("company"), QStringLiteral("plan_no"), QStringLiteral("task_no"), QStringLiteral("line_no")},
               {{QStringLiteral("company"), company},
                {QStringLiteral("plan_no"), number},
                {QStringLiteral("task_no"), task},
                {QStringLiteral("line_no"), line},
                {QStringLiteral("item_no"), item},
                {QStringLiteral("qty"), qty},
                {QStringLiteral("unit_cost"), cost},
                {QStringLiteral("maker"), makerOf(ctx, args, 0)},
                {QStringLiteral("last_update"), ctx.now()}});
    recomputePlan(ctx, company, number);
    ctx.answerStatus(0,
                     (adding ? QStringLiteral("Parts line %1 of task %2 added.")
                             : QStringLiteral("Parts line %1 of task %2 updated."))
                         .arg(line.toLongLong())
                         .arg(task.toLongLong()),
                     QString(), planTotals(ctx, company, number));
}

// ams_maintain_plan_delete (maker, company, plan, task, line): a line number removes that
// parts line of the task; a task number alone the task with its lines; neither the whole
// plan.
void ams_maintain_plan_delete(Context& ctx, const Args& args)
{
    const QString company = key(args, 1);
    const QString number = key(args, 2);
    if (number.isEmpty())
        return refuse(ctx, QStringLiteral("Please specify the maintenance plan."));
    if (!plan(ctx, company, number).found)
        return refuse(ctx, QStringLiteral("Maintenance plan %1 does not exist.").arg(number));
    const QVariant task = wholeOrNull(ctx, args, 3, QStringLiteral("The task number"));
    const QVariant line = wholeOrNull(ctx, args, 4, QStringLiteral("The line number"));
    const QStringList planKey{QStringLiteral("company"), QStringLiteral("plan_no")};
    if (!line.isNull()) {
        if (task.isNull())
            return refuse(ctx, QStringLiteral("Please Specify Task Number."));
        if (ctx.remove(QStringLiteral("ams_plan_part"),
                       planKey + QStringList{QStringLiteral("task_no"), QStringLiteral("line_no")},
                       {company, number, task, line})
            == 0)
            return refuse(ctx, QStringLiteral("Task %1 has no parts line %2.").arg(task.toString(), line.toString()));
        recomputePlan(ctx, company, number);
        return ctx.answerStatus(0, QStringLiteral("Parts line %1 of task %2 deleted.")
                                       .arg(line.toLongLong())
                                       .arg(task.toLongLong()));
    }
    if (!task.isNull()) {
        if (!planTaskExists(ctx, company, number, task))
            return refuse(ctx, QStringLiteral("Task %1 is not a task of plan %2.").arg(task.toString(), number));
        const QVariantList taskKey{company, number, task};
        ctx.remove(QStringLiteral("ams_plan_part"), planKey + QStringList{QStringLiteral("task_no")}, taskKey);
        ctx.remove(QStringLiteral("ams_plan_task"), planKey + QStringList{QStringLiteral("task_no")}, taskKey);
        recomputePlan(ctx, company, number);
        return ctx.answerStatus(0, QStringLiteral("Task %1 deleted.").arg(task.toLongLong()));
    }
    for (const char* table : {"ams_plan_part", "ams_plan_task", "ams_plan"})
        ctx.remove(QString::fromLatin1(table), planKey, {company, number});
    ctx.answerStatus(0, QStringLiteral("Maintenance plan %1 deleted.").arg(number));
}

// "AMS_PLAN": 1 company, 2 plan number (a prefix; NULL: every one): the plan list and the
// plan look-up (layout "AMS_PLAN").
void popupPlans(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT plan_no, plan_descr, status AS Status, manufacturer, model_no, plan_cost,"
                                " plan_time, plan_date FROM ams_plan"
                                " WHERE company = ?1 AND (?2 IS NULL OR plan_no LIKE ?2) ORDER BY plan_no",
                                {key(args, 1), prefixPattern(args, 2)})));
}

// rpt_ams_maintenance_plan (company, plan): the report's lines: every task of the plan
// with the header, and each parts line of the task (a task without parts once).
void rpt_ams_maintenance_plan(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT p.company, c.company_name, p.plan_no, p.plan_descr, p.remark, p.manufacturer, p.model_no,"
        " p.status, p.plan_date, p.create_by, p.plan_price, p.plan_cost, p.plan_time, t.task_no, t.task_code,"
        " t.task_descr, t.task_time, t.task_cost, l.line_no, l.item_no, l.qty, l.unit_cost,"
        " l.qty * COALESCE(l.unit_cost, 0) AS parts_cost"
        " FROM ams_plan p LEFT JOIN company c ON c.company = p.company"
        " LEFT JOIN ams_plan_task t ON t.company = p.company AND t.plan_no = p.plan_no"
        " LEFT JOIN ams_plan_part l ON l.company = t.company AND l.plan_no = t.plan_no AND l.task_no = t.task_no"
        " WHERE p.company = ?1 AND p.plan_no = ?2 ORDER BY t.task_no, l.line_no",
        {key(args, 0), key(args, 1)});
}

// ---- demo installation --------------------------------------------------------------------

// Demo rows, each added or completing the row of that key another area's demo made.
void upsertRows(Context& ctx, const QString& table, const QStringList& keyColumns, const QStringList& columns,
                const QList<QVariantList>& rows)
{
    for (const QVariantList& row : rows) {
        Columns values;
        for (int i = 0; i < columns.size(); ++i)
            values.append({columns[i], row.value(i)});
        ctx.upsert(table, keyColumns, values);
    }
}

void demoAssets(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    const QDate today = now.date();
    const QString company = QStringLiteral("TORVEKA");

    addParameters(ctx, QStringLiteral("ASSET_GROUP"),
                  {{"VEHICLES", "Vehicles"}, {"VESSELS", "Vessels"}, {"EQUIPMENT", "Warehouse equipment"}});
    // The value is the type's picture in the asset tree.
    addParameters(ctx, QStringLiteral("ASSET_TYPE"),
                  {{"TRUCK", "Trucks and prime movers", "6"}, {"FORKLIFT", "Forklifts and reach trucks", "7"},
                   {"VESSEL", "Passenger vessels", "8"}, {"GENERATOR", "Generators", "9"}});
    addParameters(ctx, QStringLiteral("ASSET_CLASS"),
                  {{"MOBILE", "Mobile plant"}, {"FIXED", "Fixed plant"}, {"LEASED", "Leased asset"}});
    addParameters(ctx, QStringLiteral("TASK_CODE"),
                  {{"SERVICE", "General servicing"}, {"OILCHG", "Change engine oil and filter"},
                   {"TYRE", "Replace tyres"}, {"BRAKE", "Inspect and adjust brakes"},
                   {"HYDRAUL", "Repair hydraulic system"}, {"INSPECT", "Safety inspection"}});
    addParameters(ctx, QStringLiteral("DEPARTMENT"),
                  {{"FLEET", "Fleet maintenance"}, {"FACILITIES", "Warehouse facilities"}});
    ctx.exec("UPDATE parameter SET sort_seq = 20 + sort_seq WHERE param_group = 'DEPARTMENT'"
             " AND param_code IN ('FLEET', 'FACILITIES')");

    const QDate bought(today.year() - 2, 6, 1);
    const QStringList columns{"company",     "asset_id",    "asset_descr", "serial_no",   "asset_group",
                              "asset_type",  "asset_class", "manufacturer", "model",      "supplier",
                              "department",  "location",    "purchase_date", "purchase_cost", "warranty_from",
                              "warranty_to", "status",      "load_height", "load_depth",  "load_width",
                              "load_weight", "load_unit",   "driver",      "insurer",     "insure_amount",
                              "insure_due",  "road_tax",    "road_tax_due", "safety_note", "maker",
                              "last_update"};
    const QVariant none;
    // The transport orders' trucks get their whole record here.
    upsertRows(ctx, "asset", {"company", "asset_id"}, columns,
            {{company, "WXY 1234", "10-tonne box truck", "SN-TRK-0001", "VEHICLES", "TRUCK", "MOBILE", "Hino",
              "500 FG", "Hino Motors", "FLEET", "WH01", bought, "210000.00", bought, bought.addYears(3), "ACTIVE",
              2400, 7200, 2300, 10000, 12, "Chong Wei", "Etiqa Takaful", 180000, today.addMonths(5), 1600,
              today.addMonths(5), "Chock the wheels before loading.", "SYSTEM", now},
             {company, "PKN 5678", "Prime mover with 40 ft trailer", "SN-TRK-0002", "VEHICLES", "TRUCK", "MOBILE",
              "Scania", "P410", "Scania Malaysia", "FLEET", "WH01", bought.addMonths(4), "385000.00",
              bought.addMonths(4), bought.addMonths(40), "ACTIVE", 2600, 12000, 2400, 28000, 26, "Rahman Ali",
              "Allianz", 350000, today.addMonths(8), 2400, today.addMonths(8), none, "SYSTEM", now},
             {company, "FLT-001", "Reach truck 1.6 tonne", "SN-FLT-0001", "VEHICLES", "FORKLIFT", "MOBILE",
              "Toyota", "RRE160", "Toyota Material Handling", "FACILITIES", "WH01", bought, "98000.00", bought,
              bought.addYears(2), "ACTIVE", 6000, none, none, 1600, none, none, none, none, none, none, none,
              "Trained drivers only; check the mast chains daily.", "SYSTEM", now},
             {company, "FLT-002", "Counterbalance forklift 2.5 tonne", "SN-FLT-0002", "VEHICLES", "FORKLIFT",
              "MOBILE", "Komatsu", "FG25", none, "FACILITIES", "WH02", bought.addYears(-6), "65000.00", none, none,
              "SCRAPPED", none, none, none, 2500, none, none, none, none, none, none, none, none, "SYSTEM", now},
             {company, "GEN-001", "Standby generator 100 kVA", "SN-GEN-0001", "EQUIPMENT", "GENERATOR", "FIXED",
              "Cummins", "C100D5", none, "FACILITIES", "WH01", bought, "54000.00", bought, bought.addYears(2),
              "ACTIVE", none, none, none, none, none, none, none, none, none, none, none,
              "Isolate before servicing.", "SYSTEM", now},
             {company, "MV-SENTOSA", "MV Sentosa", "SN-MV-0001", "VESSELS", "VESSEL", "MOBILE", none, none, none,
              none, none, none, none, none, none, "ACTIVE", none, none, none, none, 120, none, none, none, none,
              none, none, none, "SYSTEM", now},
             {company, "MV-LANGKAWI", "MV Langkawi", "SN-MV-0002", "VESSELS", "VESSEL", "MOBILE", none, none, none,
              none, none, none, none, none, none, "ACTIVE", none, none, none, none, 85, none, none, none, none, none,
              none, none, "SYSTEM", now}});

    addRows(ctx, "ams_works_order",
            {"company", "works_order", "status", "wo_date", "ref_no", "request_no", "request_by", "request_desc",
             "priority", "asset_id", "technician1", "technician2", "created_by", "created_at", "maker",
             "last_update"},
            {{company, "WO000001", "DATA ENTRY", today.addDays(-2), "PM-WXY-1234", none, none, none, "NORMAL",
              "WXY 1234", none, none, "SYSTEM", now, "SYSTEM", now},
             {company, "WO000002", "WAITING", today.addDays(-1), none, "MR000003", "ADMIN",
              "Hydraulic oil leaking at the mast.", "URGENT", "FLT-001", none, none, "SYSTEM", now, "SYSTEM", now},
             {company, "WO000003", "ASSIGNED", today.addDays(-3), "PM-PKN-5678", none, none, none, "NORMAL", "PKN 5678",
              "Mechanic Ravi", none, "SYSTEM", now, "SYSTEM", now},
             {company, "WO000004", "INPROCESS", today.addDays(-5), none, "MR000001", "ADMIN",
              "Generator fails its weekly test run.", "URGENT", "GEN-001", "Electrician Azman", "Mechanic Ravi",
              "SYSTEM", now, "SYSTEM", now},
             {company, "WO000005", "CLOSED", today.addDays(-40), "PM-WXY-1234", none, none, none, "NORMAL", "WXY 1234",
              "Mechanic Ravi", none, "SYSTEM", now, "SYSTEM", now},
             {company, "WO000006", "CANCELLED", today.addDays(-30), none, "MR000002", "ADMIN", "Seat belt frayed.",
              "NORMAL", "FLT-001", none, none, "SYSTEM", now, "SYSTEM", now}});
    addRows(ctx, "ams_works_task",
            {"company", "works_order", "task_no", "task_code", "task_descr", "task_price", "status", "maker",
             "last_update"},
            {{company, "WO000001", 1, "OILCHG", "Change engine oil and filter", 180, "OPEN", "SYSTEM", now},
             {company, "WO000003", 1, "SERVICE", "10,000 km service", 450, "OPEN", "SYSTEM", now},
             {company, "WO000004", 1, "INSPECT", "Find why the test run fails", 120, "OPEN", "SYSTEM", now},
             {company, "WO000005", 1, "TYRE", "Replace the front tyres", 1900, "OPEN", "SYSTEM", now}});
    addRows(ctx, "ams_works_part",
            {"company", "works_order", "task_no", "line_no", "item_no", "qty", "unit_price", "maker", "last_update"},
            {{company, "WO000001", 1, 1, "OIL-15W40", 8, 22.5, "SYSTEM", now},
             {company, "WO000001", 1, 2, "FILTER-OIL", 1, 35, "SYSTEM", now},
             {company, "WO000005", 1, 1, "TYRE-295", 2, 950, "SYSTEM", now}});

    addGridLayout(ctx, QStringLiteral("AMS_WO"),
                  {{"Works Order", 11, "L"}, {"Status", 11, "L"}, {"Date", 12, "C"}, {"Asset ID", 10, "L"},
                   {"Asset Name", 19, "L"}, {"Priority", 8, "L"}, {"Request No", 11, "L"}, {"Reference", 13, "L"},
                   {"Technician 1", 11, "L"}, {"Technician 2", 11, "L"}});
    addGridLayout(ctx, QStringLiteral("AMS_WO_TASKS"),
                  {{"Task", 4, "C"}, {"Task Code", 9, "L"}, {"Task Description", 20, "L"}, {"Price", 8, "R"},
                   {"Status", 10, "L"}, {"Maker", 7, "L"}, {"Last Update", 10, "C"}});
    addGridLayout(ctx, QStringLiteral("AMS_WO_PARTS"),
                  {{"Line", 4, "C"}, {"Parts Number", 13, "L"}, {"Qty", 6, "R"}, {"Unit Price", 8, "R"},
                   {"Amount", 8, "R"}, {"Maker", 7, "L"}, {"Last Update", 10, "C"}});
    addGridLayout(ctx, QStringLiteral("REQ_STATUS"),
                  {{"Status", 10, "L"}, {"Date", 12, "C"}, {"By", 8, "L"}, {"Remark", 24, "L"}});
    addGridLayout(ctx, QStringLiteral("ASSET_WARRANTY"),
                  {{"Warranty", 10, "L"}, {"From", 9, "C"}, {"To", 9, "C"}, {"Provider", 16, "L"},
                   {"Coverage", 20, "L"}});
    addGridLayout(ctx, QStringLiteral("ASSET_APL"),
                  {{"Line", 4, "C"}, {"Parts Number", 12, "L"}, {"Description", 22, "L"}, {"Unit", 6, "R"},
                   {"Where Used", 14, "L"}});
    addGridLayout(ctx, QStringLiteral("ASSET_DRWG"),
                  {{"Drawing Reference", 14, "L"}, {"Version", 6, "L"}, {"Drawing Date", 12, "C"},
                   {"File", 20, "L"}});
    addGridLayout(ctx, QStringLiteral("ASSET_PREVENT"),
                  {{"Service Code", 10, "L"}, {"Description", 20, "L"}, {"Interval (days)", 9, "R"},
                   {"Last Serviced", 9, "C"}, {"Next Service", 9, "C"}});
    addGridLayout(ctx, QStringLiteral("ASSET_REQ"),
                  {{"Request No", 9, "L"}, {"Status", 9, "L"}, {"Date", 12, "C"}, {"Requested By", 10, "L"},
                   {"Details", 24, "L"}});
    addGridLayout(ctx, QStringLiteral("ASSET_MOVE"),
                  {{"Date", 12, "C"}, {"From", 10, "L"}, {"To", 10, "L"}, {"By", 8, "L"}, {"Comment", 22, "L"}});
    addGridLayout(ctx, QStringLiteral("ASSET_INVOICE"),
                  {{"Invoice No", 10, "L"}, {"Date", 12, "C"}, {"Supplier", 16, "L"}, {"Works Order", 9, "L"},
                   {"Amount", 9, "R"}});
    addGridLayout(ctx, QStringLiteral("ASSET_COST"),
                  {{"Date", 12, "C"}, {"Litres", 7, "R"}, {"Amount", 9, "R"}, {"Odometer", 9, "R"},
                   {"Driver", 12, "L"}});

    // Requests: the three the demo works orders were raised for, following them, and one
    // each in data entry and waiting.
    const QStringList requestColumns{"company",     "request_no",   "status",   "request_date", "request_by",
                                     "ref_no",      "asset_id",     "request_desc", "remark",   "works_order",
                                     "priority",    "action",       "created_by", "created_at", "maker",
                                     "last_update"};
    addRows(ctx, "ams_request", requestColumns,
            {{company, "MR000001", "INPROCESS", today.addDays(-6), "ADMIN", none, "GEN-001",
              "Generator fails its weekly test run.", none, "WO000004", "URGENT", "APPROVED", "SYSTEM", now, "SYSTEM",
              now},
             {company, "MR000002", "CANCELLED", today.addDays(-31), "ADMIN", none, "FLT-001", "Seat belt frayed.", none,
              "WO000006", "NORMAL", "APPROVED", "SYSTEM", now, "SYSTEM", now},
             {company, "MR000003", "WORKSORDER", today.addDays(-2), "ADMIN", none, "FLT-001",
              "Hydraulic oil leaking at the mast.", none, "WO000002", "URGENT", "APPROVED", "SYSTEM", now, "SYSTEM",
              now},
             {company, "MR000004", "DATA ENTRY", today, "ADMIN", "DRV-0412", "WXY 1234",
              "Air-conditioning blows warm air.", none, none, "NORMAL", none, "SYSTEM", now, "SYSTEM", now},
             {company, "MR000005", "WAITING", today.addDays(-1), "ADMIN", none, "PKN 5678",
              "Horn does not sound.", none, none, "URGENT", none, "SYSTEM", now, "SYSTEM", now}});
    struct History {
        const char* request;
        QStringList statuses;
    };
    const History histories[] = {{"MR000001", {"DATA ENTRY", "WAITING", "WORKSORDER", "ASSIGNED", "INPROCESS"}},
                                 {"MR000002", {"DATA ENTRY", "WAITING", "WORKSORDER", "CANCELLED"}},
                                 {"MR000003", {"DATA ENTRY", "WAITING", "WORKSORDER"}},
                                 {"MR000004", {"DATA ENTRY"}},
                                 {"MR000005", {"DATA ENTRY", "WAITING"}}};
    for (const History& h : histories) {
        int seq = 0;
        for (const QString& status : h.statuses)
            addRows(ctx, "ams_request_status",
                    {"company", "request_no", "seq", "status", "status_date", "status_by"},
                    {{company, h.request, ++seq, status, now, "SYSTEM"}});
    }

    // Two plans with their tasks and parts; their cost and time are worked out as a save
    // works them out.
    addRows(ctx, "ams_plan",
            {"company", "plan_no", "plan_descr", "remark", "manufacturer", "model_no", "status", "plan_date",
             "create_by", "plan_price", "maker", "last_update"},
            {{company, "MP000001", "REACH TRUCK 500-HOUR SERVICE", "Every 500 running hours.", "Toyota", "RRE160",
              "DATA ENTRY", today.addDays(-60), "SYSTEM", 650, "SYSTEM", now},
             {company, "MP000002", "BOX TRUCK 10,000 KM SERVICE", "Every 10,000 km or six months.", "Hino",
              "500 FG", "DATA ENTRY", today.addDays(-90), "SYSTEM", 900, "SYSTEM", now}});
    addRows(ctx, "ams_plan_task",
            {"company", "plan_no", "task_no", "task_code", "task_descr", "task_time", "task_cost", "maker",
             "last_update"},
            {{company, "MP000001", 1, "SERVICE", "General servicing", 2, 150, "SYSTEM", now},
             {company, "MP000001", 2, "HYDRAUL", "Check the mast cylinders for leaks", 1.5, 120, "SYSTEM", now},
             {company, "MP000002", 1, "OILCHG", "Change engine oil and filter", 1, 180, "SYSTEM", now},
             {company, "MP000002", 2, "BRAKE", "Inspect and adjust brakes", 1.5, 200, "SYSTEM", now}});
    addRows(ctx, "ams_plan_part",
            {"company", "plan_no", "task_no", "line_no", "item_no", "qty", "unit_cost", "maker", "last_update"},
            {{company, "MP000001", 1, 1, "OIL-15W40", 8, 22.5, "SYSTEM", now},
             {company, "MP000001", 1, 2, "FILTER-OIL", 1, 35, "SYSTEM", now},
             {company, "MP000002", 1, 1, "OIL-15W40", 10, 22.5, "SYSTEM", now}});
    for (const char* number : {"MP000001", "MP000002"})
        recomputePlan(ctx, company, QString::fromLatin1(number));
    addGridLayout(ctx, QStringLiteral("AMS_REQUEST"),
                  {{"Request No", 10, "L"}, {"Status", 11, "L"}, {"Date", 12, "C"}, {"Asset ID", 10, "L"},
                   {"Asset Name", 20, "L"}, {"Priority", 8, "L"}, {"Request By", 10, "L"}, {"Works Order", 12, "L"},
                   {"Reference", 12, "L"}});
    addGridLayout(ctx, QStringLiteral("AMS_PLAN"),
                  {{"Plan Ref", 10, "L"}, {"Plan Name", 30, "L"}, {"Status", 12, "L"}, {"Manufacturer", 12, "L"},
                   {"Model", 9, "L"}, {"Plan Cost", 9, "R"}, {"Plan Time", 10, "R"}, {"Date", 12, "C"}});
    addGridLayout(ctx, QStringLiteral("AMSMaintainTasks"),
                  {{"Task", 4, "C"}, {"Task Code", 9, "L"}, {"Task Description", 16, "L"}, {"Time", 6, "R"},
                   {"Cost", 8, "R"}});
    addGridLayout(ctx, QStringLiteral("AMSMaintainParts"),
                  {{"Line", 4, "C"}, {"Parts Number", 13, "L"}, {"Qty", 6, "R"}, {"Unit Cost", 8, "R"},
                   {"Amount", 8, "R"}});
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"SYSRPT - MAINTENANCE PLAN", "SYSTEM REPORTS", "ASSETS", "MaintenancePlan.rpt",
                       "A maintenance plan with its tasks and parts.", "SYSTEM", "SYSTEM", now}});
}

} // namespace

void registerAssets()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("asset_list_get"), asset_list_get, read, signedOn());
    registerProcedure(QStringLiteral("asset_data_get"), asset_data_get, read, signedOn());
    registerProcedure(QStringLiteral("asset_page_get"), asset_page_get, read, signedOn());
    registerProcedure(QStringLiteral("asset_register_update"), asset_register_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("asset_register_delete"), asset_register_delete, Access::Write, actor(1));
    registerProcedure(QStringLiteral("ams_works_master_update"), ams_works_master_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("ams_works_parts_update"), ams_works_parts_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("ams_works_order_delete"), ams_works_order_delete, Access::Write, actor(1));
    registerPopupHelpKind(QStringLiteral("AMS_WO"), popupWorksOrders);
    registerPopupHelpKind(QStringLiteral("AMS_WO_TASKS"), popupWorksTasks);
    registerPopupHelpKind(QStringLiteral("AMS_WO_PARTS"), popupWorksParts);
    registerProcedure(QStringLiteral("ams_maintain_request_get"), ams_maintain_request_get, read, signedOn());
    registerProcedure(QStringLiteral("ams_maintain_request_status_get"), ams_maintain_request_status_get, read,
                      signedOn());
    registerProcedure(QStringLiteral("ams_maintain_request_update"), ams_maintain_request_update, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("ams_maintain_request_release"), ams_maintain_request_release, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("ams_maintenance_plan_get"), ams_maintenance_plan_get, read, signedOn());
    registerProcedure(QStringLiteral("ams_maintenance_plan_update"), ams_maintenance_plan_update, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("ams_maintain_parts_get"), ams_maintain_parts_get, read, signedOn());
    registerProcedure(QStringLiteral("ams_maintain_parts_update"), ams_maintain_parts_update, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("ams_maintain_plan_delete"), ams_maintain_plan_delete, Access::Write, actor(1));
    registerProcedure(QStringLiteral("rpt_ams_maintenance_plan"), rpt_ams_maintenance_plan, read, signedOn());
    registerPopupHelpKind(QStringLiteral("AMS_REQUEST"), popupRequests);
    registerPopupHelpKind(QStringLiteral("AMS_PLAN"), popupPlans);
    registerInitStep(QStringLiteral("asset maintenance"), demoAssets);
}

} // namespace server::procedures
