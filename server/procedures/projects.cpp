// Procedures of the project warranties: a client's projects for one of its customers
// (numbered per client, DATA ENTRY when made) and the serial numbers under warranty in
// them, each of one of the client's items; an item's quantity in a project is the sum of
// its serials' quantities. Tables of script 621.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"

#include <cmath>

namespace server::procedures {

void demoProjectWarranties(Context& ctx);

namespace {

using platform::ResultTable;

const QString kDataEntry = QStringLiteral("DATA ENTRY");

void refuse(Context& ctx, const QString& message, const QString& detail = QString())
{
    ctx.answerStatus(-1, message, detail);
}

// The project's status, its row locked for the rest of the call; empty when the client
// has no such project.
QString lockedProjectStatus(Context& ctx, const QString& client, const QString& project)
{
    const ResultTable rows = ctx.query("SELECT status FROM pm_project WHERE client = ?1 AND project_no = ?2"
                                           + ctx.forUpdate(),
                                       {client, project});
    return rows.rows.isEmpty() ? QString() : rows.rows.first().value(0).toString().trimmed().toUpper();
}

// The client's next project number, drawn while the client's row is locked so that two
// saves never draw the same one: "PJ" and six digits, after the highest in use.
QString nextProjectNumber(Context& ctx, const QString& client)
{
    ctx.query("SELECT client FROM client WHERE client = ?1" + ctx.forUpdate(), {client});
    const ResultTable numbers = ctx.query("SELECT project_no FROM pm_project WHERE client = ?1 AND project_no LIKE 'PJ%'",
                                          {client});
    qint64 highest = 0;
    for (const QVariantList& row : numbers.rows) {
        bool ok = false;
        const qint64 n = row.value(0).toString().mid(2).toLongLong(&ok);
        if (ok)
            highest = std::max(highest, n);
    }
    QString number;
    for (qint64 next = highest + 1;; ++next) {
        number = QStringLiteral("PJ") + QString::number(next).rightJustified(6, u'0');
        if (!anyRow(ctx, "SELECT 1 FROM pm_project WHERE client = ?1 AND project_no = ?2", {client, number}))
            return number;
    }
}

// pm_project_open_get (client): the references of the client's projects still open.
void pm_project_open_get(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query("SELECT project_no FROM pm_project WHERE client = ?1"
                         " AND status NOT IN ('CLOSED', 'CANCELLED') ORDER BY project_no",
                         {key(args, 0)}));
}

// pm_project_master_get (client, project): the header, with the customer's name from the
// customer record (the project keeps only its code, and the screen shows the name beside it).
void pm_project_master_get(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query("SELECT project_name, project_date, customer AS Customer, status AS Status, address1, address2,"
                         " town AS Town, country AS Country, post_code AS PostCode, contact AS Contact, phone AS Phone,"
                         " fax, mobile, email, commence_date, warranty_mth, remark AS Remark, project_no,"
                         " (SELECT c.customer_name FROM customer c WHERE c.client = pm_project.client"
                         "  AND c.customer = pm_project.customer) AS customer_name"
                         " FROM pm_project WHERE client = ?1 AND project_no = ?2",
                         {key(args, 0), key(args, 1)}));
}

// pm_project_item_get (client, project): each item of the project with its quantity.
void pm_project_item_get(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query("SELECT item_no, sum(qty) AS Qty FROM pm_project_serial WHERE client = ?1 AND project_no = ?2"
                         " GROUP BY item_no ORDER BY item_no",
                         {key(args, 0), key(args, 1)}));
}

// pm_project_item_serial_get (client, project, item or NULL for every item): the serials.
void pm_project_item_serial_get(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query("SELECT unit_no, item_no, serial_no AS Serial_No, color, qty AS Qty, warranty_till,"
                         " last_serviced FROM pm_project_serial WHERE client = ?1 AND project_no = ?2"
                         " AND (?3 IS NULL OR item_no = ?3) ORDER BY item_no, serial_no",
                         {key(args, 0), key(args, 1), keyOrNull(args, 2)}));
}

// pm_project_master_update (client, project (blank: a new one), name, customer, status,
// street, building, town, country, post code, contact, phone, fax, mobile, e-mail,
// commence date, warranty months, comments, user). Only a project in DATA ENTRY changes;
// a reference the client does not hold yet makes a project under it.
void pm_project_master_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    QString project = key(args, 1).toUpper();
    const QString name = key(args, 2);
    const QString customer = key(args, 3);
    const QString user = makerOf(ctx, args, 18);
    // A refusal answers the project as it stands (a new one as the screen shows it), so that
    // the screen keeps a status it can save with once the input is put right.
    const ResultTable stored = ctx.query("SELECT status, project_date FROM pm_project WHERE client = ?1 AND project_no = ?2",
                                         {client, project});
    const Columns none{{"project_no", stored.rows.isEmpty() ? QString() : project},
                       {"Status", stored.rows.isEmpty() ? QVariant(kDataEntry) : stored.rows.first().value(0)},
                       {"project_date", stored.rows.isEmpty() ? QVariant(ctx.now().date()) : stored.rows.first().value(1)}};
    if (client.isEmpty() || !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return ctx.answerStatus(-1, QStringLiteral("Client %1 not found.").arg(client), QString(), none);
    if (customer.isEmpty()
        || !anyRow(ctx, "SELECT 1 FROM customer WHERE client = ?1 AND customer = ?2", {client, customer}))
        return ctx.answerStatus(-1, QStringLiteral("Customer %1 not found for client %2.").arg(customer, client),
                                QString(), none);
    if (name.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please input project name."), QString(), none);
    bool numeric = true;
    const double m = key(args, 16).isEmpty() ? 0 : key(args, 16).toDouble(&numeric);
    if (!numeric || m < 0 || m > 1200 || m != std::floor(m))
        return ctx.answerStatus(-1, QStringLiteral("Warranty months must be a whole number from 0 to 1200."),
                                QString(), none);
    const QVariant commence = dateOrNull(ctx, args, 15, QStringLiteral("Commence date"));
    const QDateTime now = ctx.now();
    QString status = project.isEmpty() ? QString() : lockedProjectStatus(ctx, client, project);
    const bool isNew = status.isEmpty();
    if (!isNew && status != kDataEntry)
        return ctx.answerStatus(-1, QStringLiteral("Project %1 already been activated.").arg(project), QString(), none);
    if (project.isEmpty())
        project = nextProjectNumber(ctx, client);
    Columns values{{"project_name", name},     {"customer", customer},     {"address1", args.text(5).trimmed()},
                   {"address2", args.text(6).trimmed()}, {"town", args.text(7).trimmed()},
                   {"country", args.text(8).trimmed()}, {"post_code", args.text(9).trimmed()},
                   {"contact", args.text(10).trimmed()}, {"phone", args.text(11).trimmed()},
                   {"fax", args.text(12).trimmed()},    {"mobile", args.text(13).trimmed()},
                   {"email", args.text(14).trimmed()},  {"commence_date", commence},
                   {"warranty_mth", int(m)},            {"remark", args.text(17).trimmed()},
                   {"maker", user},                     {"last_update", now}};
    if (isNew) {
        values.append({"client", client});
        values.append({"project_no", project});
        values.append({"project_date", now.date()});
        values.append({"status", kDataEntry});
        ctx.insert(QStringLiteral("pm_project"), values);
    } else {
        ctx.upsert(QStringLiteral("pm_project"), {"client", "project_no"},
                   Columns{{"client", client}, {"project_no", project}} + values);
    }
    const ResultTable saved = ctx.query("SELECT status, project_date FROM pm_project WHERE client = ?1 AND project_no = ?2",
                                        {client, project});
    ctx.answerStatus(0,
                     isNew ? QStringLiteral("Project %1 created.").arg(project)
                           : QStringLiteral("Project %1 updated.").arg(project),
                     QString(),
                     {{"project_no", project},
                      {"Status", saved.rows.value(0).value(0)},
                      {"project_date", saved.rows.value(0).value(1)}});
}

// pm_project_delete (client, project, user): the project with its serials, while in DATA
// ENTRY.
void pm_project_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString project = key(args, 1);
    if (project.isEmpty())
        return refuse(ctx, QStringLiteral("No Project Number selected."));
    const QString status = lockedProjectStatus(ctx, client, project);
    if (status.isEmpty())
        return refuse(ctx, QStringLiteral("Project %1 not found.").arg(project));
    if (status != kDataEntry)
        return refuse(ctx, QStringLiteral("Project %1 already been activated.").arg(project));
    ctx.exec("DELETE FROM pm_project_serial WHERE client = ?1 AND project_no = ?2", {client, project});
    ctx.exec("DELETE FROM pm_project WHERE client = ?1 AND project_no = ?2", {client, project});
    ctx.answerStatus(0, QStringLiteral("Project %1 deleted.").arg(project));
}

// pm_project_serial_update (client, project, item, serial, quantity, colour, batch, lot,
// warranty till, unit number, user): adds the serial to the project, or amends it when the
// project has it under the same item. No quantity counts one.
void pm_project_serial_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString project = key(args, 1);
    const QString item = key(args, 2);
    const QString serial = key(args, 3).toUpper();
    const QString user = makerOf(ctx, args, 10);
    if (project.isEmpty())
        return refuse(ctx, QStringLiteral("No Project Number selected."));
    if (lockedProjectStatus(ctx, client, project).isEmpty())
        return refuse(ctx, QStringLiteral("Project %1 not found.").arg(project));
    if (item.isEmpty() || !anyRow(ctx, "SELECT 1 FROM product WHERE client = ?1 AND item = ?2", {client, item}))
        return refuse(ctx, QStringLiteral("Item %1 not found for client %2.").arg(item, client));
    if (serial.isEmpty())
        return refuse(ctx, QStringLiteral("Please specifiy Serial Number"));
    bool numeric = true;
    const QVariant qty = key(args, 4).isEmpty() ? QVariant() : QVariant(key(args, 4).toDouble(&numeric));
    if (!numeric || (!qty.isNull() && qty.toDouble() <= 0))
        return refuse(ctx, QStringLiteral("Quantity must be a number above 0."));
    const QVariant till = dateOrNull(ctx, args, 8, QStringLiteral("Warranty till date"));
    if (till.isNull())
        return refuse(ctx, QStringLiteral("Please Warranty Date"));
    const QString held = ctx.scalar("SELECT item_no FROM pm_project_serial WHERE client = ?1 AND project_no = ?2"
                                    " AND serial_no = ?3",
                                    {client, project, serial})
                             .toString();
    if (!held.isEmpty() && held.compare(item, Qt::CaseInsensitive) != 0)
        return refuse(ctx, QStringLiteral("Serial %1 is in project %2 already under item %3.").arg(serial, project, held));
    ctx.upsert(QStringLiteral("pm_project_serial"), {"client", "project_no", "serial_no"},
               {{"client", client},
                {"project_no", project},
                {"serial_no", serial},
                {"item_no", item},
                {"qty", qty.isNull() ? QVariant(1) : qty},
                {"color", keyOrNull(args, 5)},
                {"batch_no", keyOrNull(args, 6)},
                {"lot_no", keyOrNull(args, 7)},
                {"warranty_till", till},
                {"unit_no", keyOrNull(args, 9)},
                {"maker", user},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0, held.isEmpty() ? QStringLiteral("Serial %1 added.").arg(serial)
                                       : QStringLiteral("Serial %1 updated.").arg(serial));
}

// pm_project_serial_delete (client, project, item, serial, user).
void pm_project_serial_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString project = key(args, 1);
    const QString item = key(args, 2);
    const QString serial = key(args, 3);
    if (project.isEmpty() || lockedProjectStatus(ctx, client, project).isEmpty())
        return refuse(ctx, QStringLiteral("Project %1 not found.").arg(project));
    if (serial.isEmpty())
        return refuse(ctx, QStringLiteral("Please specifiy Serial Number"));
    const qint64 gone = ctx.exec("DELETE FROM pm_project_serial WHERE client = ?1 AND project_no = ?2 AND serial_no = ?3"
                                 " AND item_no = ?4",
                                 {client, project, serial, item});
    if (gone == 0)
        return refuse(ctx, QStringLiteral("Serial %1 of item %2 not found in project %3.").arg(serial, item, project));
    ctx.answerStatus(0, QStringLiteral("Serial %1 deleted.").arg(serial));
}

} // namespace

// The demo's project of ACME for its outlet SHOP01 with two items and their serials, and
// the layouts of both grids (part of the "customer service" step).
void demoProjectWarranties(Context& ctx)
{
    addGridLayout(ctx, QStringLiteral("CRMPROJECTITEM"), {{"Item Code", 9, "L"}, {"Quantity", 8, "R"}, {"", 1, "L"}});
    addGridLayout(ctx, QStringLiteral("CRMPROJECTSERIAL"),
                  {{"Unit #", 6, "L"}, {"Item Code", 9, "L"}, {"Serial No", 12, "L"}, {"Color", 6, "L"},
                   {"Qty", 4, "R"}, {"Warranty Till", 12, "C"}, {"Last Service", 12, "C"}, {"", 1, "L"}});
    if (anyRow(ctx, "SELECT 1 FROM pm_project WHERE client = 'ACME'", {}))
        return;
    const QDateTime now = ctx.now();
    const QDate commence(now.date().year(), 1, 15);
    ctx.insert(QStringLiteral("pm_project"),
               {{"client", "ACME"}, {"project_no", "PJ000001"}, {"project_name", "KLCC outlet refit"},
                {"project_date", commence.addDays(-10)}, {"customer", "SHOP01"}, {"status", kDataEntry},
                {"address1", "Level 2 KLCC"}, {"town", "Kuala Lumpur"}, {"country", "MY"}, {"post_code", "50088"},
                {"contact", "Raj"}, {"phone", "+60 3 777 8888"}, {"commence_date", commence}, {"warranty_mth", 24},
                {"remark", "Display wall and floor fans"}, {"maker", "SYSTEM"}, {"last_update", now}});
    const QDate till = commence.addMonths(24);
    const QList<QVariantList> serials = {
        {"TV55-A10001", "TV-55", "L2-01", "BLUE"}, {"TV55-A10002", "TV-55", "L2-02", "BLUE"},
        {"FAN16-77001", "FAN-16", "L2-05", "WHITE"}};
    for (const QVariantList& s : serials)
        ctx.insert(QStringLiteral("pm_project_serial"),
                   {{"client", "ACME"}, {"project_no", "PJ000001"}, {"serial_no", s.value(0)}, {"item_no", s.value(1)},
                    {"qty", 1}, {"color", s.value(3)}, {"warranty_till", till}, {"unit_no", s.value(2)},
                    {"maker", "SYSTEM"}, {"last_update", now}});
}

void registerProjectWarranties()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("pm_project_open_get"), pm_project_open_get, read, signedOn());
    registerProcedure(QStringLiteral("pm_project_master_get"), pm_project_master_get, read, signedOn());
    registerProcedure(QStringLiteral("pm_project_item_get"), pm_project_item_get, read, signedOn());
    registerProcedure(QStringLiteral("pm_project_item_serial_get"), pm_project_item_serial_get, read, signedOn());
    registerProcedure(QStringLiteral("pm_project_master_update"), pm_project_master_update, Access::Write, actor(19));
    registerProcedure(QStringLiteral("pm_project_delete"), pm_project_delete, Access::Write, actor(3));
    registerProcedure(QStringLiteral("pm_project_serial_update"), pm_project_serial_update, Access::Write, actor(11));
    registerProcedure(QStringLiteral("pm_project_serial_delete"), pm_project_serial_delete, Access::Write, actor(5));
}

} // namespace server::procedures
