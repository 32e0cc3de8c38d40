// Procedures of the user administration: user groups with their record and menu rights,
// user profiles with their account rules, passwords and account actions, the staff
// contact data kept with a profile (the `employee` record, read by
// employee_master_field_get), and the supervisor approval. The sign-on, the menu
// tree and the list fillers read what these write.
//
// Who may change what: a maker may create and amend groups, and the users of groups, up
// to the access level of his own group; the account actions (password, lock-out, enable,
// delete) need a level above 20. A group of the Developer level (60) reaches every level;
// no user ID reaches more than his group.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/Sessions.h"
#include "server/procedures/Accounts.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/SignOn.h"
#include "server/procedures/SignOnFailures.h"
#include "server/procedures/Staff.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <limits>

namespace server::procedures {

namespace {

// The account actions need more than "Personal (Inquiry and Print)".
constexpr int kAccountActionLevel = 20;
// An approval needs an "Operation Administrator" or above.
constexpr int kApprovalLevel = 40;
constexpr int kMaxGroupIdLength = 50;
// The sign-on takes user IDs and passwords of at most 16 characters.
constexpr int kMaxUserIdLength = 16;
constexpr int kMaxUserNameLength = 40;
constexpr int kMaxDays = 999;

// The menu rights of the two screens: what changes groups and users needs the right to
// open the screen that changes them.
constexpr char kGroupsMenu[] = "mnuAdminGroup";
constexpr char kUsersMenu[] = "mnuAdminUsers";

const QString kHigherGroup = QStringLiteral("You are not allowed to create or amend group of higher access level");
const QString kGroupNotSpecified = QStringLiteral("User Group not specified.");

// ---- levels ------------------------------------------------------------------------

// The group's level; -1 when there is no such group.
int groupLevel(Context& ctx, const QString& group)
{
    const platform::ResultTable rows =
        ctx.query("SELECT user_group, access_level FROM user_group WHERE user_group = ?1", {group});
    if (rows.rows.isEmpty())
        return -1;
    return server::groupLevel(rows.rows.first().value(0).toString(), rows.rows.first().value(1));
}

} // namespace

// The highest level `maker` may create and amend: the level of his own group; 0 for a
// maker who is not an active user of an active group.
int makerLevel(Context& ctx, const QString& maker)
{
    const platform::ResultTable rows =
        ctx.query("SELECT g.user_group, g.access_level FROM app_user u"
                  " JOIN user_group g ON g.user_group = u.user_group"
                  " WHERE u.user_id = ?1 AND u.status = 'ACTIVE' AND g.status = 'ACTIVE'",
                  {maker});
    if (rows.rows.isEmpty())
        return 0;
    return server::groupLevel(rows.rows.first().value(0).toString(), rows.rows.first().value(1));
}

namespace {

// The level of the user's group; -1 for an unknown user.
int userLevel(Context& ctx, const QString& user)
{
    const platform::ResultTable rows =
        ctx.query("SELECT u.user_group, g.access_level FROM app_user u"
                  " LEFT JOIN user_group g ON g.user_group = u.user_group WHERE u.user_id = ?1",
                  {user});
    if (rows.rows.isEmpty())
        return -1;
    return server::groupLevel(rows.rows.first().value(0).toString(), rows.rows.first().value(1));
}

bool userExists(Context& ctx, const QString& user)
{
    return !user.isEmpty() && ctx.scalar("SELECT count(*) FROM app_user WHERE user_id = ?1", {user}).toLongLong() > 0;
}

bool groupExists(Context& ctx, const QString& group)
{
    return groupLevel(ctx, group) >= 0;
}

// The refusal of an account action on `user` by `maker`; empty when it may go on.
QString accountActionRefusal(Context& ctx, const QString& user, const QString& maker)
{
    if (!userExists(ctx, user))
        return QStringLiteral("User ID %1 does not exist.").arg(user);
    const int level = makerLevel(ctx, maker);
    if (level <= kAccountActionLevel)
        return QStringLiteral("You are not allowed to change user accounts.");
    if (userLevel(ctx, user) > level)
        return QStringLiteral("You are not allowed to change the account of a user of higher access level.");
    return QString();
}

// Answers the refusal, when there is one, and says whether there was.
bool refused(Context& ctx, const QString& refusal)
{
    if (refusal.isEmpty())
        return false;
    ctx.answerStatus(-1, refusal);
    return true;
}

// ---- values ------------------------------------------------------------------------

QString flagText(const Args& args, int i)
{
    return args.flag(i) ? QStringLiteral("Y") : QStringLiteral("N");
}

// A day rule: NULL for no rule (empty, 0 or less); false when it is no whole number of
// days the screens can show.
bool dayRule(const Args& args, int i, QVariant* out)
{
    const double days = args.number(i, 0);
    if (days <= 0) {
        *out = QVariant();
        return true;
    }
    if (days != std::floor(days) || days > kMaxDays)
        return false;
    *out = int(days);
    return true;
}

// A password cipher as the screens make it: 32 hexadecimal digits.
bool isCipher(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return form.match(text).hasMatch();
}

// A colour number as the colour dialog gives it (a 32-bit value) in decimal text.
bool colourNumber(const QString& text, QString* out)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > qint64(std::numeric_limits<quint32>::max()))
        return false;
    *out = QString::number(value);
    return true;
}

// Dates and times of a profile as the screens show them.
QVariant shownTime(const QVariant& value)
{
    if (value.isNull() || value.toString().isEmpty())
        return QVariant();
    const QDateTime time = value.toDateTime();
    if (!time.isValid())
        return value;
    return QLocale::c().toString(time, QStringLiteral("dd MMM yyyy HH:mm"));
}

// ---- user groups -------------------------------------------------------------------

// user_group_get (group): the group record; no row for an unknown group.
void user_group_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT user_group AS User_Group, description AS Group_Name, access_level, status,"
                    " warehouse AS Warehouse, max_task, max_task_load, date_format, printer_group"
                    " FROM user_group WHERE user_group = ?1",
                    {key(args, 0)});
}

// user_group_check (group): 1 when the group exists, 0 for a new one.
void user_group_check(Context& ctx, const Args& args)
{
    const QString group = key(args, 0);
    if (group.isEmpty()) {
        ctx.answerStatus(-1, kGroupNotSpecified);
        return;
    }
    if (groupExists(ctx, group))
        ctx.answerStatus(1, QStringLiteral("User group %1 exists.").arg(group));
    else
        ctx.answerStatus(0, QStringLiteral("User group %1 is new.").arg(group));
}

// Every menu key of the menu tree, in tree order, each once.
QStringList menuKeys(Context& ctx)
{
    const platform::ResultTable rows =
        ctx.query("SELECT t.menu_key FROM menu_tree t JOIN menu_group g ON g.menu_group_code = t.menu_group_code"
                  " ORDER BY g.sort_seq, t.group_seq, t.type_seq, t.option_seq, t.menu_key");
    QStringList keys;
    QSet<QString> seen;
    for (const QVariantList& row : rows.rows) {
        const QString key = row.value(0).toString();
        if (!key.isEmpty() && !seen.contains(key)) {
            seen.insert(key);
            keys << key;
        }
    }
    return keys;
}

bool holdsEveryOption(Context& ctx, const QString& group)
{
    return ctx.scalar("SELECT count(*) FROM user_group_menu WHERE user_group = ?1 AND menu_key = '*'", {group})
               .toLongLong()
           > 0;
}

// get_group_access (group, user): every menu option with the group's grant ("Y"/"N"),
// its key, name, top-level menu and tree group. A blank group grants nothing.
void get_group_access(Context& ctx, const Args& args)
{
    const QString group = key(args, 0);
    const bool everyOption = !group.isEmpty() && holdsEveryOption(ctx, group);
    QSet<QString> granted;
    if (!group.isEmpty() && !everyOption) {
        for (const QVariantList& row :
             ctx.query("SELECT menu_key FROM user_group_menu WHERE user_group = ?1", {group}).rows)
            granted.insert(row.value(0).toString());
    }
    const platform::ResultTable options =
        ctx.query("SELECT t.menu_key, t.name, g.caption, t.tree_group FROM menu_tree t"
                  " JOIN menu_group g ON g.menu_group_code = t.menu_group_code"
                  " ORDER BY g.sort_seq, t.group_seq, t.type_seq, t.option_seq, t.menu_key");
    platform::ResultTable table{{QStringLiteral("grant_flag"), QStringLiteral("menu_key"), QStringLiteral("Name"),
                                 QStringLiteral("menu_caption"), QStringLiteral("tree_group")},
                                {}};
    QSet<QString> seen;
    for (const QVariantList& option : options.rows) {
        const QString menuKey = option.value(0).toString();
        if (menuKey.isEmpty() || seen.contains(menuKey))
            continue;
        seen.insert(menuKey);
        const bool grant = everyOption || granted.contains(menuKey);
        table.rows.append({grant ? QStringLiteral("Y") : QStringLiteral("N"), menuKey, option.value(1),
                           option.value(2), option.value(3)});
    }
    ctx.answer(table);
}

} // namespace

// Refuses work on a group the maker may not amend; empty when he may.
QString groupChangeRefusal(Context& ctx, const QString& group, const QString& maker)
{
    if (group.isEmpty())
        return kGroupNotSpecified;
    const int level = groupLevel(ctx, group);
    if (level < 0)
        return QStringLiteral("User group %1 does not exist.").arg(group);
    if (level > makerLevel(ctx, maker))
        return kHigherGroup;
    return QString();
}

QString grantRefusal(Context& ctx, const QString& group)
{
    if (group.isEmpty())
        return kGroupNotSpecified;
    const int level = groupLevel(ctx, group);
    if (level < 0)
        return QStringLiteral("User group %1 does not exist.").arg(group);
    // The installation's own steps act for nobody.
    const Session* session = ctx.session();
    if (!session)
        return QString();
    if (ctx.scalar("SELECT count(*) FROM user_group_menu WHERE user_group = ?1 AND menu_key IN ('*', ?2)",
                   {session->group, QString::fromLatin1(kGroupsMenu)})
            .toLongLong()
        == 0)
        return QStringLiteral("You are not allowed to change the rights of user groups: it takes the right to open "
                              "the user groups (%1).")
            .arg(QString::fromLatin1(kGroupsMenu));
    if (group.compare(session->group, Qt::CaseInsensitive) == 0)
        return QStringLiteral("You are not allowed to change the rights of your own user group.");
    if (level > session->level)
        return kHigherGroup;
    if (level == session->level && !session->isSupportUser())
        return QStringLiteral("You are not allowed to change the rights of a group of your own access level.");
    return QString();
}

namespace {

// update_group_access (group, menu key, grant flag, maker): grants ("Y") or revokes ("N")
// one menu option. A group holding every option gets one row per option before one of
// them is revoked, so that the others stay granted.
void update_group_access(Context& ctx, const Args& args)
{
    const QString group = key(args, 0);
    const QString menuKey = key(args, 1);
    const QString flag = key(args, 2).toUpper();
    if (refused(ctx, grantRefusal(ctx, group)))
        return;
    if (menuKey.isEmpty() || !menuKeys(ctx).contains(menuKey)) {
        ctx.answerStatus(-1, QStringLiteral("Menu option %1 does not exist.").arg(menuKey));
        return;
    }
    if (flag != u"Y" && flag != u"N") {
        ctx.answerStatus(-1, QStringLiteral("The grant flag must be Y or N."));
        return;
    }
    // The group's row stays locked until the call ends: a grant or revoke of another
    // workstation waits, so that neither works from grants the other is changing.
    ctx.query("SELECT user_group FROM user_group WHERE user_group = ?1" + ctx.forUpdate(), {group});
    const bool everyOption = holdsEveryOption(ctx, group);
    if (flag == u"Y") {
        if (!everyOption)
            ctx.exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES (?1, ?2)"
                     " ON CONFLICT (user_group, menu_key) DO NOTHING",
                     {group, menuKey});
        ctx.answerStatus(0, QStringLiteral("Access to %1 granted to user group %2.").arg(menuKey, group));
        return;
    }
    if (everyOption) {
        for (const QString& each : menuKeys(ctx))
            ctx.exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES (?1, ?2)"
                     " ON CONFLICT (user_group, menu_key) DO NOTHING",
                     {group, each});
        ctx.exec("DELETE FROM user_group_menu WHERE user_group = ?1 AND menu_key = '*'", {group});
    }
    ctx.exec("DELETE FROM user_group_menu WHERE user_group = ?1 AND menu_key = ?2", {group, menuKey});
    ctx.answerStatus(0, QStringLiteral("Access to %1 revoked from user group %2.").arg(menuKey, group));
}

// ins_user_group (group, name, level, maker, maximum tasks, warehouse, printer group,
// maximum load, web date format): creates or amends the group record.
void ins_user_group(Context& ctx, const Args& args)
{
    const QString group = key(args, 0);
    const QString maker = key(args, 3);
    if (group.isEmpty()) {
        ctx.answerStatus(-1, kGroupNotSpecified);
        return;
    }
    if (group.size() > kMaxGroupIdLength) {
        ctx.answerStatus(-1, QStringLiteral("A user group ID may have at most %1 characters.").arg(kMaxGroupIdLength));
        return;
    }
    const double level = args.number(2, 0);
    if (level < 10 || level > 60 || level != std::floor(level) || int(level) % 10 != 0) {
        ctx.answerStatus(-1, QStringLiteral("The access level must be 10, 20, 30, 40, 50 or 60."));
        return;
    }
    const int reach = makerLevel(ctx, maker);
    if (int(level) > reach || groupLevel(ctx, group) > reach) {
        ctx.answerStatus(-1, kHigherGroup);
        return;
    }
    const QString warehouse = key(args, 5);
    if (warehouse.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please select a valid warehouse"));
        return;
    }
    if (ctx.scalar("SELECT count(*) FROM warehouse WHERE warehouse = ?1", {warehouse}).toLongLong() == 0) {
        ctx.answerStatus(-1, QStringLiteral("Warehouse %1 does not exist.").arg(warehouse),
                         QStringLiteral("Please select a valid warehouse"));
        return;
    }
    const double maxTask = args.number(4, 20);
    const double maxLoad = args.number(7, 1000);
    if (maxTask < 0 || maxTask != std::floor(maxTask) || maxLoad < 0) {
        ctx.answerStatus(-1, QStringLiteral("Task limits cannot be negative, and the number of tasks is a whole number."));
        return;
    }
    const QString dateFormat = key(args, 8);
    ctx.upsert("user_group", {QStringLiteral("user_group")},
               {{QStringLiteral("user_group"), group},
                {QStringLiteral("description"), args.value(1)},
                {QStringLiteral("access_level"), int(level)},
                {QStringLiteral("warehouse"), warehouse},
                {QStringLiteral("printer_group"), keyOrNull(args, 6)},
                {QStringLiteral("max_task"), int(maxTask)},
                {QStringLiteral("max_task_load"), maxLoad},
                {QStringLiteral("date_format"), dateFormat.isEmpty() ? QStringLiteral("yyyy-MM-dd") : dateFormat},
                {QStringLiteral("changed_by"), maker},
                {QStringLiteral("changed_at"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("User group %1 saved.").arg(group));
}

// The grants of a group, table by table, for copies and deletes.
struct GrantTable {
    const char* table;
    QStringList columns; // besides user_group
};

const QList<GrantTable>& grantTables()
{
    static const QList<GrantTable> tables = {
        {"user_group_menu", {QStringLiteral("menu_key")}},
        {"user_group_client", {QStringLiteral("client")}},
        {"user_group_access_control", {QStringLiteral("param_group"), QStringLiteral("param_code")}},
        {"user_group_field_access", {QStringLiteral("form_name"), QStringLiteral("vb_control"), QStringLiteral("enable")}},
        {"user_group_zone", {QStringLiteral("warehouse"), QStringLiteral("zone"), QStringLiteral("access_kind")}},
        {"user_group_task_priority", {QStringLiteral("task_code"), QStringLiteral("task_name"), QStringLiteral("priority")}},
    };
    return tables;
}

// user_group_access_control_copy (source group, new group, name, maker): creates the new
// group with the source's record and every grant of it; without a source, a group of
// level 10 that may open nothing.
void user_group_access_control_copy(Context& ctx, const Args& args)
{
    const QString source = key(args, 0);
    const QString group = key(args, 1);
    const QString maker = key(args, 3);
    if (group.isEmpty()) {
        ctx.answerStatus(-1, kGroupNotSpecified);
        return;
    }
    if (group.size() > kMaxGroupIdLength) {
        ctx.answerStatus(-1, QStringLiteral("A user group ID may have at most %1 characters.").arg(kMaxGroupIdLength));
        return;
    }
    if (groupExists(ctx, group)) {
        ctx.answerStatus(-1, QStringLiteral("User group %1 exists already.").arg(group));
        return;
    }
    const int reach = makerLevel(ctx, maker);
    if (reach <= 0) {
        ctx.answerStatus(-1, QStringLiteral("User %1 is not an active user.").arg(maker));
        return;
    }
    const QVariant name = key(args, 2).isEmpty() ? QVariant() : args.value(2);
    if (source.isEmpty()) {
        ctx.insert("user_group", {{QStringLiteral("user_group"), group},
                                  {QStringLiteral("description"), name},
                                  {QStringLiteral("access_level"), 10},
                                  {QStringLiteral("changed_by"), maker},
                                  {QStringLiteral("changed_at"), ctx.now()}});
        ctx.answerStatus(0, QStringLiteral("User group %1 created.").arg(group));
        return;
    }
    const platform::ResultTable record =
        ctx.query("SELECT user_group, description, access_level, warehouse, printer_group, max_task, max_task_load,"
                  " date_format FROM user_group WHERE user_group = ?1",
                  {source});
    if (record.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("User group %1 does not exist.").arg(source));
        return;
    }
    const QVariantList& from = record.rows.first();
    const int level = server::groupLevel(from.value(0).toString(), from.value(2));
    if (level > reach) {
        ctx.answerStatus(-1, kHigherGroup);
        return;
    }
    // The copy grants the new group all the source holds: grants come only from above.
    if (level == reach && reach < kEveryLevel) {
        ctx.answerStatus(-1, QStringLiteral("You are not allowed to change the rights of a group of your own access "
                                            "level."));
        return;
    }
    ctx.insert("user_group", {{QStringLiteral("user_group"), group},
                              {QStringLiteral("description"), name.isNull() ? from.value(1) : name},
                              {QStringLiteral("access_level"), level},
                              {QStringLiteral("warehouse"), from.value(3)},
                              {QStringLiteral("printer_group"), from.value(4)},
                              {QStringLiteral("max_task"), from.value(5)},
                              {QStringLiteral("max_task_load"), from.value(6)},
                              {QStringLiteral("date_format"), from.value(7)},
                              {QStringLiteral("changed_by"), maker},
                              {QStringLiteral("changed_at"), ctx.now()}});
    for (const GrantTable& grants : grantTables()) {
        const QString table = QString::fromLatin1(grants.table);
        const platform::ResultTable rows =
            ctx.readByKey(table, {QStringLiteral("user_group")}, {source}, grants.columns);
        for (const QVariantList& row : rows.rows) {
            Columns values{{QStringLiteral("user_group"), group}};
            for (int c = 0; c < grants.columns.size(); ++c)
                values.append({grants.columns[c], row.value(c)});
            ctx.insert(table, values);
        }
    }
    ctx.answerStatus(0, QStringLiteral("User group %1 created from %2.").arg(group, source));
}

// delete_access_group (group, maker): deletes a group that no user belongs to, with its
// grants.
void delete_access_group(Context& ctx, const Args& args)
{
    const QString group = key(args, 0);
    const QString maker = key(args, 1);
    if (group.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify User Group."));
        return;
    }
    if (refused(ctx, groupChangeRefusal(ctx, group, maker)))
        return;
    const qint64 members = ctx.scalar("SELECT count(*) FROM app_user WHERE user_group = ?1", {group}).toLongLong();
    if (members > 0) {
        ctx.answerStatus(-1, QStringLiteral("User group %1 still has %2 user(s).").arg(group).arg(members),
                         QStringLiteral("Move them to another group before deleting it."));
        return;
    }
    for (const GrantTable& grants : grantTables())
        ctx.remove(QString::fromLatin1(grants.table), {QStringLiteral("user_group")}, {group});
    ctx.remove(QStringLiteral("user_group"), {QStringLiteral("user_group")}, {group});
    ctx.answerStatus(0, QStringLiteral("User group %1 deleted.").arg(group));
}

// Gives the users of `group` (one user when `user` is given) the group's warehouse and
// printer group; answers how many users changed.
qint64 applyGroupDefaults(Context& ctx, const QString& group, const QString& user = QString())
{
    const platform::ResultTable record =
        ctx.query("SELECT warehouse, printer_group FROM user_group WHERE user_group = ?1", {group});
    if (record.rows.isEmpty())
        return 0;
    const QVariant warehouse = record.rows.first().value(0);
    const QVariant printerGroup = record.rows.first().value(1);
    const QVariant onlyUser = user.isEmpty() ? QVariant() : QVariant(user);
    // A group without a warehouse leaves its users' warehouses alone.
    const qint64 changed =
        ctx.exec("UPDATE app_user SET warehouse = COALESCE(?2, warehouse), printer_group = ?3"
                 " WHERE user_group = ?1 AND (?4 IS NULL OR user_id = ?4)",
                 {group, warehouse, printerGroup, onlyUser});
    if (!warehouse.isNull()) {
        const platform::ResultTable users = ctx.query(
            "SELECT user_id FROM app_user WHERE user_group = ?1 AND (?2 IS NULL OR user_id = ?2)", {group, onlyUser});
        for (const QVariantList& row : users.rows)
            ctx.exec("INSERT INTO user_warehouse (user_id, warehouse) VALUES (?1, ?2)"
                     " ON CONFLICT (user_id, warehouse) DO NOTHING",
                     {row.value(0), warehouse});
    }
    return changed;
}

// user_group_members_update (group, maker): brings the group's users up to date with
// the group record (warehouse, printer group).
void user_group_members_update(Context& ctx, const Args& args)
{
    const QString group = key(args, 0);
    if (refused(ctx, groupChangeRefusal(ctx, group, key(args, 1))))
        return;
    const qint64 changed = applyGroupDefaults(ctx, group);
    ctx.answerStatus(0, QStringLiteral("%1 member(s) of user group %2 brought up to date.").arg(changed).arg(group));
}

// ---- user profiles -----------------------------------------------------------------

const QStringList kProfileColumns = {
    QStringLiteral("User_ID"),      QStringLiteral("UserName"),      QStringLiteral("User_Group"),
    QStringLiteral("Group_Name"),   QStringLiteral("access_lvl"),    QStringLiteral("Language"),
    QStringLiteral("Warehouse"),    QStringLiteral("printer_group"), QStringLiteral("email"),
    QStringLiteral("User_Type"),    QStringLiteral("user_active"),   QStringLiteral("disable_flag"),
    QStringLiteral("lockout_flag"), QStringLiteral("allow_concurrency"), QStringLiteral("Resize_Form"),
    QStringLiteral("Resize_Grid"),  QStringLiteral("Resize_Menu"),   QStringLiteral("Acct_Expiry"),
    QStringLiteral("acct_validity"), QStringLiteral("pwd_expiry"),   QStringLiteral("disable_date"),
    QStringLiteral("enable_date"),  QStringLiteral("last_change"),   QStringLiteral("Last_Update"),
    QStringLiteral("Last_Login"),   QStringLiteral("Last_Attempt"),  QStringLiteral("web_client"),
    QStringLiteral("web_customer"), QStringLiteral("back_color"),    QStringLiteral("status"),
};

// get_user_profile (user): the user's profile; never the password's hash. lockout_flag is
// "L" while failed sign-ons hold the user ID back, else "C" while the user is signed on.
void get_user_profile(Context& ctx, const Args& args)
{
    // A profile is its owner's and the user administrators' to read: it holds his group,
    // address, rules and the state of his account.
    const Session* session = ctx.session();
    if (session && key(args, 0).compare(session->user, Qt::CaseInsensitive) != 0
        && ctx.scalar("SELECT count(*) FROM user_group_menu WHERE user_group = ?1 AND menu_key IN ('*', ?2)",
                      {session->group, QString::fromLatin1(kUsersMenu)})
                   .toLongLong()
               == 0)
        ctx.raise(QStringLiteral("You may read only your own user profile: the profiles of others take the right to "
                                 "open the user profiles (%1).")
                      .arg(QString::fromLatin1(kUsersMenu)),
                  platform::kErrPermissionDenied);
    const platform::ResultTable rows = ctx.query(
        "SELECT u.user_id, u.user_name, u.user_group, g.description, COALESCE(u.access_lvl, g.access_level),"
        " u.language, u.warehouse, u.printer_group, u.email, u.user_type, u.user_active,"
        " CASE WHEN u.status = 'DISABLED' THEN 'Y' ELSE 'N' END, u.failed_attempts,"
        " u.allow_concurrency, u.resize_form, u.resize_grid, u.resize_menu, u.acct_expiry, u.acct_validity,"
        " u.pwd_expiry, u.disabled_at, u.enabled_at, u.password_changed_at, u.changed_at, u.last_login_at,"
        " u.last_failed_at, u.web_client, u.web_customer, u.back_color, u.status,"
        " (SELECT count(*) FROM user_session s WHERE s.user_id = u.user_id AND s.status = 'IN')"
        " FROM app_user u LEFT JOIN user_group g ON g.user_group = u.user_group WHERE u.user_id = ?1",
        {key(args, 0)});
    platform::ResultTable table{kProfileColumns, {}};
    for (const QVariantList& row : rows.rows) {
        QVariantList profile = row.mid(0, 12);
        const bool heldBack = row.value(12).toLongLong() >= kFreeSignOnFailures;
        const bool signedOn = row.value(30).toLongLong() > 0;
        profile << (heldBack ? QStringLiteral("L") : signedOn ? QStringLiteral("C") : QString());
        profile << row.mid(13, 7);
        for (int c = 20; c <= 25; ++c)
            profile << shownTime(row.value(c));
        profile << row.mid(26, 4);
        table.rows.append(profile);
    }
    ctx.answer(table);
}

// get_user_list (user, user type): the users of one type ("FULL", "RF", "WEB", "SCAN";
// "ALL" or blank for every user).
void get_user_list(Context& ctx, const Args& args)
{
    QString type = key(args, 1).toUpper();
    if (type == u"ALL")
        type.clear();
    ctx.answerQuery("SELECT u.user_id AS User_ID, u.user_name AS UserName, u.user_group AS User_Group,"
                    " u.user_type AS User_Type, u.status AS Status FROM app_user u"
                    " WHERE (?1 IS NULL OR u.user_type = ?1) ORDER BY u.user_id",
                    {type.isEmpty() ? QVariant() : QVariant(type)});
}

// What is wrong with a new user ID; empty when it may be used.
QString userIdProblem(const QString& user)
{
    if (user.isEmpty())
        return QStringLiteral("Invalid User ID!");
    if (user.size() > kMaxUserIdLength)
        return QStringLiteral("A User ID may have at most %1 characters.").arg(kMaxUserIdLength);
    for (const QChar c : user) {
        if (c.unicode() > 255 || c.unicode() < 32)
            return QStringLiteral("User ID %1 holds a character that cannot be used.").arg(user);
    }
    return QString();
}

// update_user (user, name, first cipher, second cipher, group, language, concurrent,
// operator active, temporary access days, password expiry days, inactivity days, group
// level, maker, user type, resize form, resize grid, resize menu, web client, web
// customer, back colour): creates a user with the first cipher as password (status 1,
// the screen shows the password), or amends an existing user's profile (status 0; the
// password is kept). The second cipher is never stored.
void update_user(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    const QString cipher = args.text(2);
    const QString group = key(args, 4);
    const QString maker = key(args, 12);
    const bool exists = userExists(ctx, user);
    if (!exists) {
        const QString problem = userIdProblem(user);
        if (!problem.isEmpty()) {
            ctx.answerStatus(-1, problem);
            return;
        }
    }
    if (args.text(1).trimmed().size() > kMaxUserNameLength) {
        ctx.answerStatus(-1, QStringLiteral("A user name may have at most %1 characters.").arg(kMaxUserNameLength));
        return;
    }
    if (group.isEmpty()) {
        ctx.answerStatus(-1, kGroupNotSpecified);
        return;
    }
    const int level = groupLevel(ctx, group);
    if (level < 0) {
        ctx.answerStatus(-1, QStringLiteral("User group %1 does not exist.").arg(group));
        return;
    }
    const int reach = makerLevel(ctx, maker);
    if (level > reach || (exists && userLevel(ctx, user) > reach)) {
        ctx.answerStatus(-1, QStringLiteral("You are not allowed to give a user a group of higher access level."),
                         QStringLiteral("Neither can you amend a user of a higher level than your own."));
        return;
    }
    const QString language = key(args, 5);
    if (!language.isEmpty()
        && ctx.scalar("SELECT count(*) FROM language WHERE language = ?1", {language}).toLongLong() == 0) {
        ctx.answerStatus(-1, QStringLiteral("Language %1 does not exist.").arg(language));
        return;
    }
    QVariant tempAccess, passwordExpiry, inactivity;
    if (!dayRule(args, 8, &tempAccess) || !dayRule(args, 9, &passwordExpiry) || !dayRule(args, 10, &inactivity)) {
        ctx.answerStatus(-1, QStringLiteral("Days must be whole numbers from 1 to %1.").arg(kMaxDays));
        return;
    }
    const QString webClient = key(args, 17);
    const QString webCustomer = key(args, 18);
    if (!webClient.isEmpty()
        && ctx.scalar("SELECT count(*) FROM client WHERE client = ?1", {webClient}).toLongLong() == 0) {
        ctx.answerStatus(-1, QStringLiteral("Client %1 does not exist.").arg(webClient));
        return;
    }
    if (!webCustomer.isEmpty()
        && ctx.scalar("SELECT count(*) FROM customer WHERE client = ?1 AND customer = ?2", {webClient, webCustomer})
                   .toLongLong()
               == 0) {
        ctx.answerStatus(-1, QStringLiteral("Customer %1 is no customer of client %2.").arg(webCustomer, webClient));
        return;
    }
    QString backColour;
    if (!key(args, 19).isEmpty() && !colourNumber(key(args, 19), &backColour)) {
        ctx.answerStatus(-1, QStringLiteral("The back colour must be a colour number."));
        return;
    }
    const QString userType = key(args, 13).toUpper();

    Columns profile{
        {QStringLiteral("user_name"), key(args, 1).isEmpty() ? QVariant() : QVariant(key(args, 1))},
        {QStringLiteral("user_group"), group},
        {QStringLiteral("language"), language.isEmpty() ? QVariant() : QVariant(language)},
        {QStringLiteral("allow_concurrency"), flagText(args, 6)},
        {QStringLiteral("user_active"), flagText(args, 7)},
        {QStringLiteral("acct_validity"), tempAccess},
        {QStringLiteral("pwd_expiry"), passwordExpiry},
        {QStringLiteral("acct_expiry"), inactivity},
        {QStringLiteral("access_lvl"), level},
        {QStringLiteral("user_type"), userType.isEmpty() ? QStringLiteral("FULL") : userType},
        {QStringLiteral("resize_form"), flagText(args, 14)},
        {QStringLiteral("resize_grid"), flagText(args, 15)},
        {QStringLiteral("resize_menu"), flagText(args, 16)},
        {QStringLiteral("web_client"), webClient.isEmpty() ? QVariant() : QVariant(webClient)},
        {QStringLiteral("web_customer"), webCustomer.isEmpty() ? QVariant() : QVariant(webCustomer)},
        {QStringLiteral("back_color"), backColour.isEmpty() ? QVariant() : QVariant(backColour)},
        {QStringLiteral("changed_by"), maker},
        {QStringLiteral("changed_at"), ctx.now()},
    };
    if (exists) {
        ctx.upsert("app_user", {QStringLiteral("user_id")}, Columns{{QStringLiteral("user_id"), user}} + profile);
        ctx.answerStatus(0, QStringLiteral("User profile %1 updated.").arg(user));
        return;
    }
    if (!isCipher(cipher)) {
        ctx.answerStatus(-1, QStringLiteral("The password of the new user could not be read."));
        return;
    }
    // A new user takes the group's warehouse and printer group, and changes the password
    // the administrator gave at the first sign-on.
    ctx.insert("app_user", Columns{{QStringLiteral("user_id"), user},
                                   {QStringLiteral("password_hash"), hashPassword(cipher, storedPasswordRounds(ctx))},
                                   {QStringLiteral("password_changed_at"), ctx.now()},
                                   {QStringLiteral("change_password"), QStringLiteral("Y")},
                                   {QStringLiteral("created_by"), maker},
                                   {QStringLiteral("created_at"), ctx.now()}}
                               + profile);
    applyGroupDefaults(ctx, group, user);
    ctx.answerStatus(1, QStringLiteral("User ID %1 created.").arg(user));
}

// user_access_fr_group_update (user, group, maker): gives the user the accesses of the
// group: its warehouse and printer group.
void user_access_fr_group_update(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    const QString group = key(args, 1);
    if (!userExists(ctx, user)) {
        ctx.answerStatus(-1, QStringLiteral("User ID %1 does not exist.").arg(user));
        return;
    }
    if (refused(ctx, groupChangeRefusal(ctx, group, key(args, 2))))
        return;
    applyGroupDefaults(ctx, group, user);
    ctx.answerStatus(0, QStringLiteral("User ID %1 has the accesses of user group %2.").arg(user, group));
}

// ---- staff contact data --------------------------------------------------------------

QVariant textOrNull(const Args& args, int i)
{
    return key(args, i).isEmpty() ? QVariant() : QVariant(key(args, i));
}

} // namespace

// Writes the staff record linked to `staff` (a user ID, or an employee code), made when
// there is none: the `owned` columns as sent (NULL clears them), the `others` only when
// a value is sent, so that a caller keeping a part of the record never wipes the rest.
void saveStaff(Context& ctx, const QString& staff, const Columns& owned, const Columns& others)
{
    QVariant code = ctx.scalar("SELECT employee_code FROM employee WHERE user_id = ?1 OR employee_code = ?1"
                               " ORDER BY CASE WHEN user_id = ?1 THEN 0 ELSE 1 END LIMIT 1",
                               {staff});
    if (code.isNull()) {
        code = staff;
        ctx.insert("employee", {{QStringLiteral("employee_code"), staff},
                                {QStringLiteral("user_id"), userExists(ctx, staff) ? QVariant(staff) : QVariant()}});
    }
    Columns values{{QStringLiteral("employee_code"), code}};
    values += owned;
    for (const auto& [column, value] : others) {
        if (!value.isNull())
            values.append({column, value});
    }
    ctx.upsert("employee", {QStringLiteral("employee_code")}, values);
}

namespace {

// A date argument, NULL when blank.
QVariant dateOrNull(const Args& args, int i)
{
    return key(args, i).isEmpty() ? QVariant() : QVariant(args.date(i));
}

// employee_master_update (maker, company, staff, identity number, name, address 1 to 3,
// town, state, country, post code, phone, office phone, mobile, fax, birth date, remark,
// status, e-mail): the staff record's name, office phone, mobile, fax and e-mail as sent.
// With a company (the employee screen) the whole record is as sent; without one (the
// user administration, which keeps the contact fields only) the rest is kept, and the
// status only changes when sent. A user's e-mail address follows the record.
void employee_master_update(Context& ctx, const Args& args)
{
    const QString staff = key(args, 2);
    if (staff.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Staff ID not specified."));
        return;
    }
    Columns owned{{QStringLiteral("employee_name"), textOrNull(args, 4)},
                  {QStringLiteral("phone_office"), textOrNull(args, 13)},
                  {QStringLiteral("phone_mobile"), textOrNull(args, 14)},
                  {QStringLiteral("fax"), textOrNull(args, 15)},
                  {QStringLiteral("email"), textOrNull(args, 19)}};
    Columns record{{QStringLiteral("nric"), textOrNull(args, 3)},    {QStringLiteral("street"), textOrNull(args, 5)},
                   {QStringLiteral("building"), textOrNull(args, 6)}, {QStringLiteral("street3"), textOrNull(args, 7)},
                   {QStringLiteral("town"), textOrNull(args, 8)},     {QStringLiteral("state"), textOrNull(args, 9)},
                   {QStringLiteral("country"), textOrNull(args, 10)}, {QStringLiteral("post_code"), textOrNull(args, 11)},
                   {QStringLiteral("phone_home"), textOrNull(args, 12)},
                   {QStringLiteral("birth_date"), dateOrNull(args, 16)},
                   {QStringLiteral("remark"), textOrNull(args, 17)}};
    Columns others{{QStringLiteral("company"), textOrNull(args, 1)}, {QStringLiteral("status"), textOrNull(args, 18)}};
    if (key(args, 1).isEmpty())
        others += record;
    else
        owned += record;
    saveStaff(ctx, staff, owned, others);
    ctx.exec("UPDATE app_user SET email = ?2 WHERE user_id = ?1", {staff, textOrNull(args, 19)});
    ctx.answerStatus(0, QStringLiteral("Staff %1 saved.").arg(staff));
}

// employee_master_job_update (company, staff, identity number, job title, job type,
// department, pay rate, pay period, pay term, commencement date, exemption, tax
// withholding, benefit, payroll deduction, maker): the job title and the department as
// sent, the company only when sent; with a company (the employee screen) the rest of
// the job data as sent too, else kept.
void employee_master_job_update(Context& ctx, const Args& args)
{
    const QString staff = key(args, 1);
    if (staff.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Staff ID not specified."));
        return;
    }
    if (!key(args, 0).isEmpty()
        && ctx.query("SELECT employee_code FROM employee WHERE employee_code = ?1 AND company = ?2", {staff, key(args, 0)})
               .rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Staff %1 of company %2 does not exist.").arg(staff, key(args, 0)),
                         QStringLiteral("Save the staff information first."));
        return;
    }
    Columns owned{{QStringLiteral("job_title"), textOrNull(args, 3)}, {QStringLiteral("department"), textOrNull(args, 5)}};
    Columns others{{QStringLiteral("company"), textOrNull(args, 0)}};
    const Columns job{{QStringLiteral("job_type"), textOrNull(args, 4)},
                      {QStringLiteral("pay_rate"), textOrNull(args, 6)},
                      {QStringLiteral("pay_period"), textOrNull(args, 7)},
                      {QStringLiteral("pay_term"), textOrNull(args, 8)},
                      {QStringLiteral("commence_date"), dateOrNull(args, 9)},
                      {QStringLiteral("exempt"), textOrNull(args, 10)},
                      {QStringLiteral("tax_withholding"), textOrNull(args, 11)},
                      {QStringLiteral("benefits"), textOrNull(args, 12)},
                      {QStringLiteral("payroll_deduction"), textOrNull(args, 13)}};
    if (key(args, 0).isEmpty())
        others += job;
    else
        owned += job;
    saveStaff(ctx, staff, owned, others);
    ctx.answerStatus(0, QStringLiteral("Staff %1 saved.").arg(staff));
}

// ---- passwords and account actions -------------------------------------------------

// reset_lockout (user, maker): clears the failed sign-ons that hold the user ID back and
// ends the user's sessions left signed on.
void reset_lockout(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    const QString maker = key(args, 1);
    if (refused(ctx, accountActionRefusal(ctx, user, maker)))
        return;
    clearAllSignOnFailures(ctx, user);
    ctx.exec("UPDATE app_user SET changed_by = ?2, changed_at = ?3 WHERE user_id = ?1", {user, maker, ctx.now()});
    ctx.exec("UPDATE user_session SET status = 'OUT', logout_time = ?2 WHERE user_id = ?1 AND status = 'IN'",
             {user, ctx.now()});
    endSessionsOfUser(ctx.db(), user);
    ctx.answerStatus(0, QStringLiteral("Lockout / in-use condition of User ID %1 reset.").arg(user));
}

// reset_user (user, maker): disables an enabled user ID (ending its sessions) and enables
// a disabled one.
void reset_user(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    const QString maker = key(args, 1);
    if (refused(ctx, accountActionRefusal(ctx, user, maker)))
        return;
    const bool disabled =
        ctx.scalar("SELECT status FROM app_user WHERE user_id = ?1", {user}).toString() == u"DISABLED";
    if (disabled) {
        ctx.exec("UPDATE app_user SET status = 'ACTIVE', enabled_at = ?2, changed_by = ?3, changed_at = ?2"
                 " WHERE user_id = ?1",
                 {user, ctx.now(), maker});
        ctx.answerStatus(0, QStringLiteral("User ID %1 enabled.").arg(user));
        return;
    }
    if (user.compare(maker, Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("You cannot disable your own User ID."));
        return;
    }
    ctx.exec("UPDATE app_user SET status = 'DISABLED', disabled_at = ?2, changed_by = ?3, changed_at = ?2"
             " WHERE user_id = ?1",
             {user, ctx.now(), maker});
    // A disabled user acts no more, also where he is signed on now.
    endSessionsOfUser(ctx.db(), user);
    ctx.answerStatus(0, QStringLiteral("User ID %1 disabled.").arg(user));
}

// delete_user (user, maker): deletes the user, the user's own settings and sessions; the
// staff record and the history stay.
void delete_user(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    const QString maker = key(args, 1);
    if (refused(ctx, accountActionRefusal(ctx, user, maker)))
        return;
    if (user.compare(maker, Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("You cannot delete your own User ID."));
        return;
    }
    for (const char* table : {"user_parameter", "user_favorite", "user_warehouse", "user_session", "app_user"})
        ctx.remove(QString::fromLatin1(table), {QStringLiteral("user_id")}, {user});
    endSessionsOfUser(ctx.db(), user);
    ctx.answerStatus(0, QStringLiteral("User ID %1 deleted.").arg(user));
}

// ---- demo installation ---------------------------------------------------------------

struct LayoutColumn {
    const char* title;
    int width;
    const char* align;
};

void demoLayout(Context& ctx, const char* gridKey, std::initializer_list<LayoutColumn> columns)
{
    int colNo = 0;
    for (const LayoutColumn& column : columns) {
        ctx.exec("INSERT INTO grid_layout (grid_key, col_no, col_name, col_title, col_width, col_align, form_width,"
                 " changed_by, changed_at) VALUES (?1, ?2, ?3, ?3, ?4, ?5, 0, 'SYSTEM', ?6)"
                 " ON CONFLICT (grid_key, col_no) DO NOTHING",
                 {QString::fromLatin1(gridKey), ++colNo, QString::fromLatin1(column.title), column.width,
                  QString::fromLatin1(column.align), ctx.now()});
    }
    ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc) VALUES ('GRIDCOL', ?1, ?1)"
             " ON CONFLICT (param_group, param_code) DO NOTHING",
             {QString::fromLatin1(gridKey)});
}

// The demo installation: groups of levels 20 and 40 beside the administrators (each with
// a user, who gets a password through the user profile screen), the code lists and the
// grid layouts of the two screens, and the approval switches of the account actions.
void demoUserAdministration(Context& ctx, const InstallationOptions&)
{
    ctx.exec("UPDATE user_group SET warehouse = 'WH01' WHERE user_group = 'SYSADMIN' AND warehouse IS NULL");
    struct Group {
        const char* id;
        const char* name;
        int level;
        QStringList menuKeys;
    };
    const QStringList session = {"mnuLogin", "mnuPswd", "mnuLogout", "mnuExit", "mnuHelpManual", "mnuAbout"};
    const QStringList inquiry = {"mnuQryItems", "mnuQuerySO", "mnuRpt"};
    // A clerk's day: receiving, warehouse tasks, stock moves, count entry, sales orders.
    const QStringList floor = {"mnuIncoming", "mnuJobs",   "mnuTransfer", "mnuItemXfr",
                               "mnuStockCountEntry", "mnuEditSO"};
    // A supervisor's besides: purchase orders and their approval and release, advance
    // notices, adjustments and relabels, packing, truck loading, despatch, the users.
    const QStringList supervision = {"mnuEditPO",          "mnuASN",          "mnuNBPutaway",  "mnuAdjustments",
                                     "mnuReLabel",         "mnuQaOnhold",     "mnuQaRelease",  "mnuCartonItemPack",
                                     "mnuTruckLoading",    "mnuOutgoing",     "mnuDlvyConfirmation",
                                     "mnuStockTakeInit",   "mnuAdminUsers"};
    // The support staff's group: the Developer level reaches every level and only its own
    // members can put a user in it, so the demo's support user has no password unless the
    // demo was made with one (server/tool/Demo.cpp).
    const Group groups[] = {
        {"CLERK", "Warehouse Clerks", 20, session + inquiry + floor},
        {"SUPERVISOR", "Warehouse Supervisors", 40, session + inquiry + floor + supervision},
        {"DEVELOPER", "Support Developers", kEveryLevel, {QStringLiteral("*")}},
    };
    for (const Group& group : groups) {
        ctx.exec("INSERT INTO user_group (user_group, description, access_level, warehouse, printer_group,"
                 " changed_by, changed_at) VALUES (?1, ?2, ?3, 'WH01', 'OFFICE', 'SYSTEM', ?4)"
                 " ON CONFLICT (user_group) DO NOTHING",
                 {QString::fromLatin1(group.id), QString::fromLatin1(group.name), group.level, ctx.now()});
        for (const QString& menuKey : group.menuKeys)
            ctx.exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES (?1, ?2)"
                     " ON CONFLICT (user_group, menu_key) DO NOTHING",
                     {QString::fromLatin1(group.id), menuKey});
    }
    const char* users[][4] = {
        {"CLERK01", "Warehouse Clerk", "CLERK", "RF"},
        {"SUPER01", "Shift Supervisor", "SUPERVISOR", "FULL"},
        {"TORVEKA1", "TORVEKA Support", "DEVELOPER", "FULL"},
    };
    // The administrator works at several workstations at once; the clerk and the
    // supervisor hold one session each.
    ctx.exec("UPDATE app_user SET allow_concurrency = 'Y' WHERE user_id = 'ADMIN'");
    for (const auto& user : users) {
        ctx.exec("INSERT INTO app_user (user_id, user_name, user_group, language, warehouse, printer_group, user_type,"
                 " access_lvl, created_at, created_by) VALUES (?1, ?2, ?3, 'TORVEKA', 'WH01', 'OFFICE', ?4,"
                 " (SELECT access_level FROM user_group WHERE user_group = ?3), ?5, 'SYSTEM')"
                 " ON CONFLICT (user_id) DO NOTHING",
                 {QString::fromLatin1(user[0]), QString::fromLatin1(user[1]), QString::fromLatin1(user[2]),
                  QString::fromLatin1(user[3]), ctx.now()});
    }

    const char* parameters[][3] = {
        {"USER_TYPE", "FULL", "Full User"},       {"USER_TYPE", "RF", "RF User"},
        {"USER_TYPE", "WEB", "Web User"},         {"USER_TYPE", "SCAN", "Scan User"},
        {"PRINTGRP", "OFFICE", "Office printers"}, {"PRINTGRP", "DOCK", "Loading dock printers"},
        {"DATE_FORMAT", "yyyy-MM-dd", "Year, month, day"}, {"DATE_FORMAT", "dd/MM/yyyy", "Day, month, year"},
        {"DATE_FORMAT", "MM/dd/yyyy", "Month, day, year"},
    };
    int seq = 0;
    for (const auto& p : parameters)
        ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq) VALUES (?1, ?2, ?3, ?4)"
                 " ON CONFLICT (param_group, param_code) DO NOTHING",
                 {QString::fromLatin1(p[0]), QString::fromLatin1(p[1]), QString::fromLatin1(p[2]), ++seq});

    demoLayout(ctx, "USERGROUPGROUP", {{"User Group", 13, "L"}, {"Description", 24, "L"}, {"Level", 5, "R"}});
    demoLayout(ctx, "USERGROUPMENU",
               {{"Grant", 5, "C"}, {"Menu Key", 18, "L"}, {"Menu Option", 26, "L"}, {"Menu", 12, "L"},
                {"Group", 11, "L"}, {"-", 0, "L"}});
    demoLayout(ctx, "USERGROUPCLIENT", {{"Client", 10, "L"}, {"Customers", 10, "R"}});
    demoLayout(ctx, "USERGROUPCUST",
               {{"Access", 7, "C"}, {"Client", 0, "L"}, {"Customer", 12, "L"}, {"Customer Name", 25, "L"}, {"Mark", 0, "L"}});
    demoLayout(ctx, "USERGROUPSTORE",
               {{"Access", 7, "C"}, {"Warehouse", 10, "L"}, {"Zone", 10, "L"}, {"Description", 25, "L"}, {"Mark", 0, "L"}});
    demoLayout(ctx, "USERGROUPCOMMON", {{"Access", 7, "C"}, {"Code", 20, "L"}, {"Description", 30, "L"}});
    demoLayout(ctx, "USERPROFILE",
               {{"User ID", 12, "L"}, {"User Name", 19, "L"}, {"Group", 13, "L"}, {"Type", 5, "C"},
                {"Status", 7, "C"}});

    const char* approvals[][2] = {
        {"PASSWORD RESET", "Supervisor approval of a password reset (Y/N)"},
        {"LOCKSET RESET", "Supervisor approval of a lock-out reset (Y/N)"},
        {"USER ENABLE", "Supervisor approval of enabling or disabling a user ID (Y/N)"},
        {"USER DELETE", "Supervisor approval of deleting a user (Y/N)"},
    };
    for (const auto& entry : approvals)
        ctx.exec("INSERT INTO system_config (cfg_code, cfg_description, cfg_value, changed_by, changed_at)"
                 " VALUES (?1, ?2, 'N', 'SYSTEM', ?3) ON CONFLICT (cfg_code) DO NOTHING",
                 {QString::fromLatin1(entry[0]), QString::fromLatin1(entry[1]), ctx.now()});
}

// Days since `since`, or -1 when it is not known.
qint64 daysSince(const QDateTime& since, const QDateTime& now)
{
    return since.isValid() ? since.daysTo(now) : -1;
}

QDateTime latest(std::initializer_list<QVariant> values)
{
    QDateTime result;
    for (const QVariant& value : values) {
        const QDateTime time = value.toDateTime();
        if (time.isValid() && (!result.isValid() || time > result))
            result = time;
    }
    return result;
}

} // namespace

QString refusalOfAccountAction(Context& ctx, const QString& user, const QString& maker)
{
    return accountActionRefusal(ctx, user, maker);
}

bool maySupervise(Context& ctx, const QString& user)
{
    return makerLevel(ctx, user) >= kApprovalLevel;
}

AccountRuling accountSignOnRuling(Context& ctx, const QString& user)
{
    AccountRuling ruling;
    const platform::ResultTable rows =
        ctx.query("SELECT acct_expiry, acct_validity, pwd_expiry, last_login_at, enabled_at, created_at,"
                  " password_changed_at FROM app_user WHERE user_id = ?1",
                  {user});
    if (rows.rows.isEmpty())
        return ruling;
    const QVariantList& row = rows.rows.first();
    const QDateTime now = ctx.now();
    const qint64 inactivity = row.value(0).toLongLong();
    const qint64 validity = row.value(1).toLongLong();
    const qint64 passwordDays = row.value(2).toLongLong();

    QString reason;
    if (inactivity > 0 && daysSince(latest({row.value(3), row.value(4), row.value(5)}), now) > inactivity)
        reason = QStringLiteral("User ID %1 was disabled after %2 days without a sign-on.").arg(user).arg(inactivity);
    else if (validity > 0 && daysSince(latest({row.value(4), row.value(5)}), now) > validity)
        reason = QStringLiteral("The temporary access of User ID %1 has ended.").arg(user);
    if (!reason.isEmpty()) {
        ctx.exec("UPDATE app_user SET status = 'DISABLED', disabled_at = ?2 WHERE user_id = ?1", {user, now});
        ruling.status = -100;
        ruling.message = reason + QStringLiteral(" Please contact the system administrator.");
        return ruling;
    }
    ruling.mustChangePassword =
        passwordDays > 0 && daysSince(row.value(6).toDateTime(), now) > passwordDays;
    return ruling;
}

void registerAdmin()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("user_group_get"), user_group_get, read, signedOn());
    registerProcedure(QStringLiteral("user_group_check"), user_group_check, read, signedOn());
    registerProcedure(QStringLiteral("get_group_access"), get_group_access, read, actor(2));
    registerProcedure(QStringLiteral("update_group_access"), update_group_access, Access::Write, actor(4).menu(kGroupsMenu));
    registerProcedure(QStringLiteral("ins_user_group"), ins_user_group, Access::Write, actor(4).menu(kGroupsMenu));
    registerProcedure(QStringLiteral("user_group_access_control_copy"), user_group_access_control_copy, Access::Write,
                      actor(4).menu(kGroupsMenu));
    registerProcedure(QStringLiteral("delete_access_group"), delete_access_group, Access::Write, actor(2).menu(kGroupsMenu));
    registerProcedure(QStringLiteral("user_group_members_update"), user_group_members_update, Access::Write,
                      actor(2).menu(kGroupsMenu));
    registerProcedure(QStringLiteral("get_user_profile"), get_user_profile, read, signedOn());
    registerProcedure(QStringLiteral("get_user_list"), get_user_list, read, actor(1).menu(kUsersMenu));
    registerProcedure(QStringLiteral("update_user"), update_user, Access::Write, actor(13).level(20).menu(kUsersMenu));
    registerProcedure(QStringLiteral("user_access_fr_group_update"), user_access_fr_group_update, Access::Write,
                      actor(3).menu(kUsersMenu));
    registerProcedure(QStringLiteral("employee_master_update"), employee_master_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("employee_master_job_update"), employee_master_job_update, Access::Write, actor(15));
    registerProcedure(QStringLiteral("reset_lockout"), reset_lockout, Access::Write, actor(2).level(30).menu(kUsersMenu));
    registerProcedure(QStringLiteral("reset_user"), reset_user, Access::Write, actor(2).level(30).menu(kUsersMenu));
    registerProcedure(QStringLiteral("delete_user"), delete_user, Access::Write, actor(2).level(30).menu(kUsersMenu));
    registerInitStep(QStringLiteral("user administration"), demoUserAdministration);
}

} // namespace server::procedures
