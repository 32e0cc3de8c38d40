// Procedures of a user group's work areas: the storage zones its members work in and the
// warehouse tasks they take, with their priorities. The user group screen deletes a
// group's zones and tasks by two plain statements and sends the granted ones again on
// Save; the work pool reads the tasks of an operator's group when he has none of his own
// (get_tasks_priorities, tasks.cpp).

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Accounts.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

#include <QSet>

namespace server::procedures {

namespace {

// The task kinds a group may take: put-away, picking, replenishment, counting,
// transfers, despatch.
const QSet<QString>& taskCodes()
{
    static const QSet<QString> codes = {QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("R"),
                                        QStringLiteral("I"), QStringLiteral("T"), QStringLiteral("D")};
    return codes;
}

// A plain statement answers no status row: a refusal is raised, so the sender's error
// box names it.
void raiseRefusal(Context& ctx, const QString& group)
{
    const QString refusal = grantRefusal(ctx, group);
    if (!refusal.isEmpty())
        ctx.raise(refusal);
}

// user_group_zone_access_get (group): every active zone of every warehouse with the
// group's grant ("Y"/"N"), its warehouse, the zone, its description and an empty change
// mark.
void user_group_zone_access_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT CASE WHEN EXISTS (SELECT 1 FROM user_group_zone g WHERE g.user_group = ?1"
                    "   AND g.warehouse = z.warehouse AND g.zone = z.zone AND g.access_kind = 'S')"
                    " THEN 'Y' ELSE 'N' END AS Access, z.warehouse AS Warehouse, z.zone AS Zone,"
                    " z.description AS Description, '' AS Mark"
                    " FROM zone z WHERE z.status = 'ACTIVE' ORDER BY z.warehouse, z.zone",
                    {key(args, 0)});
}

// user_group_access_update (group, warehouse, zone, access kind, maker): grants the zone
// to the group.
void user_group_access_update(Context& ctx, const Args& args)
{
    const QString group = key(args, 0);
    const QString warehouse = key(args, 1);
    const QString zone = key(args, 2);
    const QString kind = key(args, 3).toUpper();
    if (const QString refusal = grantRefusal(ctx, group); !refusal.isEmpty()) {
        ctx.answerStatus(-1, refusal);
        return;
    }
    if (kind != u"S") {
        ctx.answerStatus(-1, QStringLiteral("Access kind %1 is not known.").arg(kind));
        return;
    }
    if (ctx.scalar("SELECT count(*) FROM zone WHERE warehouse = ?1 AND zone = ?2 AND status = 'ACTIVE'",
                   {warehouse, zone})
            .toLongLong()
        == 0) {
        ctx.answerStatus(-1, QStringLiteral("Zone %1 of warehouse %2 does not exist.").arg(zone, warehouse));
        return;
    }
    ctx.exec("INSERT INTO user_group_zone (user_group, warehouse, zone, access_kind, maker) VALUES (?1, ?2, ?3, ?4, ?5)"
             " ON CONFLICT (user_group, warehouse, zone, access_kind) DO UPDATE SET maker = ?5",
             {group, warehouse, zone, kind, ctx.actingUser()});
    ctx.answerStatus(0, QStringLiteral("Zone %1 (%2) granted to user group %3.").arg(zone, warehouse, group));
}

// "delete user_group_access where groupid = <group>": the group's zones go.
void delete_user_group_zones(Context& ctx, const Args& args)
{
    const QString group = key(args, 0);
    raiseRefusal(ctx, group);
    ctx.exec("DELETE FROM user_group_zone WHERE user_group = ?1", {group});
}

// user_group_tasks_priority_get (group): `Task` (the name saved), `Code` (its kind
// letter) and `Priority`, first priority first.
void user_group_tasks_priority_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT task_name AS Task, task_code AS Code, priority AS Priority"
                    " FROM user_group_task_priority WHERE user_group = ?1 ORDER BY priority, task_code",
                    {key(args, 0)});
}

// user_group_tasks_priority_update (group, task name, task code, priority, maker).
void user_group_tasks_priority_update(Context& ctx, const Args& args)
{
    const QString group = key(args, 0);
    const QString code = key(args, 2).toUpper();
    if (const QString refusal = grantRefusal(ctx, group); !refusal.isEmpty()) {
        ctx.answerStatus(-1, refusal);
        return;
    }
    if (!taskCodes().contains(code)) {
        ctx.answerStatus(-1, QStringLiteral("Task %1 is not known.").arg(code));
        return;
    }
    bool whole = false;
    const double value = args.text(3).trimmed().toDouble(&whole);
    const int priority = int(value);
    if (!whole || value != priority || priority < 1 || priority > 99) {
        ctx.answerStatus(-1, QStringLiteral("Priority of task %1 must be a whole number from 1 to 99.")
                                 .arg(key(args, 1)));
        return;
    }
    ctx.upsert(QStringLiteral("user_group_task_priority"), {QStringLiteral("user_group"), QStringLiteral("task_code")},
               {{QStringLiteral("user_group"), group},
                {QStringLiteral("task_code"), code},
                {QStringLiteral("task_name"), key(args, 1)},
                {QStringLiteral("priority"), priority},
                {QStringLiteral("maker"), ctx.actingUser()}});
    ctx.answerStatus(0);
}

// "delete user_group_tasks_priority where groupid = <group>": the group's tasks go.
void delete_user_group_tasks(Context& ctx, const Args& args)
{
    const QString group = key(args, 0);
    raiseRefusal(ctx, group);
    ctx.exec("DELETE FROM user_group_task_priority WHERE user_group = ?1", {group});
}

// ---- field access ----------------------------------------------------------------------

// user_group_field_control_get: the screens whose fields a group may be refused.
void user_group_field_control_get(Context& ctx, const Args&)
{
    ctx.answerQuery("SELECT DISTINCT form_name AS vb_form FROM field_control ORDER BY form_name");
}

// user_group_field_access_control_update (maker, group, screen, control, enable flag):
// the group's rule for one field; "Y" leaves it enabled, anything else disables it.
void user_group_field_access_control_update(Context& ctx, const Args& args)
{
    const QString group = key(args, 1);
    const QString form = key(args, 2);
    const QString control = key(args, 3);
    if (const QString refusal = grantRefusal(ctx, group); !refusal.isEmpty()) {
        ctx.answerStatus(-1, refusal);
        return;
    }
    if (form.isEmpty() || control.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please choose a screen and a field."));
        return;
    }
    const QString flag = key(args, 4).toUpper() == u"Y" ? QStringLiteral("Y") : QStringLiteral("N");
    ctx.upsert(QStringLiteral("user_group_field_access"),
               {QStringLiteral("user_group"), QStringLiteral("form_name"), QStringLiteral("vb_control")},
               {{QStringLiteral("user_group"), group},
                {QStringLiteral("form_name"), form},
                {QStringLiteral("vb_control"), control},
                {QStringLiteral("enable"), flag},
                {QStringLiteral("changed_by"), ctx.actingUser()},
                {QStringLiteral("changed_at"), ctx.now()}});
    ctx.answerStatus(0);
}

// ---- customers ---------------------------------------------------------------------------

// client_customer_access_count_get (group): every client with the number of its
// customers granted to the group.
void client_customer_access_count_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT c.client AS Client, (SELECT count(*) FROM user_group_customer g"
                    "   WHERE g.user_group = ?1 AND g.client = c.client) AS cust_count"
                    " FROM client c ORDER BY c.client",
                    {key(args, 0)});
}

// user_group_client_customer_get (group, client): the client's customers with the
// group's grant, the client and the customer (what the update sends back), the name and
// an empty change mark.
void user_group_client_customer_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT CASE WHEN g.customer IS NULL THEN 'N' ELSE 'Y' END AS Access, c.client AS Client,"
                    " c.customer AS Customer, c.customer_name AS Customer_Name, '' AS Mark"
                    " FROM customer c LEFT JOIN user_group_customer g ON g.user_group = ?1"
                    "   AND g.client = c.client AND g.customer = c.customer"
                    " WHERE c.client = ?2 ORDER BY c.customer",
                    {key(args, 0), key(args, 1)});
}

// user_group_client_customer_update (group, flag, client, customer, maker): grants ("Y")
// or withdraws ("N") the customer; answers the client's number of granted customers.
void user_group_client_customer_update(Context& ctx, const Args& args)
{
    const QString group = key(args, 0);
    const QString flag = key(args, 1).toUpper();
    const QString client = key(args, 2);
    const QString customer = key(args, 3);
    auto count = [&] {
        return ctx.scalar("SELECT count(*) FROM user_group_customer WHERE user_group = ?1 AND client = ?2",
                          {group, client})
            .toLongLong();
    };
    if (const QString refusal = grantRefusal(ctx, group); !refusal.isEmpty()) {
        ctx.answerStatus(-1, refusal, QString(), {{QStringLiteral("cust_count"), count()}});
        return;
    }
    if (ctx.scalar("SELECT count(*) FROM customer WHERE client = ?1 AND customer = ?2", {client, customer})
            .toLongLong()
        == 0) {
        ctx.answerStatus(-1, QStringLiteral("Customer %1 of client %2 does not exist.").arg(customer, client),
                         QString(), {{QStringLiteral("cust_count"), count()}});
        return;
    }
    if (flag == u"Y")
        ctx.exec("INSERT INTO user_group_customer (user_group, client, customer, maker) VALUES (?1, ?2, ?3, ?4)"
                 " ON CONFLICT (user_group, client, customer) DO NOTHING",
                 {group, client, customer, ctx.actingUser()});
    else if (flag == u"N")
        ctx.remove(QStringLiteral("user_group_customer"),
                   {QStringLiteral("user_group"), QStringLiteral("client"), QStringLiteral("customer")},
                   {group, client, customer});
    else {
        ctx.answerStatus(-1, QStringLiteral("The grant flag must be Y or N."), QString(),
                         {{QStringLiteral("cust_count"), count()}});
        return;
    }
    ctx.answerStatus(0, QString(), QString(), {{QStringLiteral("cust_count"), count()}});
}

// The screens whose fields the demo's groups may be refused.
void demoFieldControls(Context& ctx, const InstallationOptions&)
{
    const struct {
        const char* form;
        const char* control;
        const char* caption;
    } fields[] = {
        {"frmUserProfile", "txtUser", "User Name"},
        {"frmUserProfile", "cboGroup", "User Group"},
        {"frmUserProfile", "cboLanguage", "Language"},
        {"frmUserGroup", "txtGroupName", "Group Name"},
        {"frmUserGroup", "txtMaxTask", "Maximum Tasks"},
    };
    // Names the profile screen does not have switch nothing off: they go.
    ctx.exec("DELETE FROM field_control WHERE form_name = 'frmUserProfile' AND vb_control IN ('txtUserName',"
             " 'cboUserGroup')");
    for (const auto& f : fields)
        ctx.exec("INSERT INTO field_control (form_name, vb_control, vb_caption) VALUES (?1, ?2, ?3)"
                 " ON CONFLICT (form_name, vb_control) DO NOTHING",
                 {QString::fromLatin1(f.form), QString::fromLatin1(f.control), QString::fromLatin1(f.caption)});
}

} // namespace

void registerGroupRights()
{
    const Access read = Access::Read;
    // A group's grants change for whoever may open the user group screen.
    constexpr char kGroupsMenu[] = "mnuAdminGroup";
    registerProcedure(QStringLiteral("user_group_zone_access_get"), user_group_zone_access_get, read, signedOn());
    registerProcedure(QStringLiteral("user_group_access_update"), user_group_access_update, Access::Write,
                      actor(5).menu(kGroupsMenu));
    registerProcedure(QStringLiteral("user_group_tasks_priority_get"), user_group_tasks_priority_get, read,
                      signedOn());
    registerProcedure(QStringLiteral("user_group_tasks_priority_update"), user_group_tasks_priority_update,
                      Access::Write, actor(5).menu(kGroupsMenu));
    registerStatement(QStringLiteral("delete user_group_access where groupid = ?"), delete_user_group_zones,
                      Access::Write, signedOn().menu(kGroupsMenu));
    registerStatement(QStringLiteral("delete user_group_tasks_priority where groupid = ?"), delete_user_group_tasks,
                      Access::Write, signedOn().menu(kGroupsMenu));
    registerProcedure(QStringLiteral("user_group_field_control_get"), user_group_field_control_get, read, signedOn());
    registerProcedure(QStringLiteral("user_group_field_access_control_update"), user_group_field_access_control_update,
                      Access::Write, actor(1).menu(kGroupsMenu));
    registerProcedure(QStringLiteral("client_customer_access_count_get"), client_customer_access_count_get, read,
                      signedOn());
    registerProcedure(QStringLiteral("user_group_client_customer_get"), user_group_client_customer_get, read,
                      signedOn());
    registerProcedure(QStringLiteral("user_group_client_customer_update"), user_group_client_customer_update,
                      Access::Write, actor(5).menu(kGroupsMenu));
    registerInitStep(QStringLiteral("field controls"), demoFieldControls);
}

} // namespace server::procedures
