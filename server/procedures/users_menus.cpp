// Procedures of the users, sign-on queries, menu tree and favourites.

#include "platform/VersionInfo.h"
#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/ClientGroups.h"
#include "server/procedures/Procedures.h"

#include <algorithm>
#include <cmath>

namespace server::procedures {

namespace {

const QString kFavoritesMenu = QStringLiteral("mnuFavorites");
const QString kSystemMenu = QStringLiteral("mnuSystem");
constexpr int kMaxFavorites = 20;
constexpr double kDefaultDiskMinimumMb = 100;

// The condition that the user group ?2 may open the option `t`.
#define MENU_ALLOWED                                                                        \
    " EXISTS (SELECT 1 FROM user_group_menu r WHERE r.user_group = ?2"                      \
    " AND (r.menu_key = '*' OR r.menu_key = t.menu_key))"

const QStringList kMenuTreeColumns = {QStringLiteral("tree_group"), QStringLiteral("tree_type"),
                                      QStringLiteral("Name"), QStringLiteral("key_id"),
                                      QStringLiteral("vb_image_index")};

// The group of an active user; empty for an unknown or inactive one.
QString activeUserGroup(Context& ctx, const QString& user)
{
    if (user.isEmpty())
        return QString();
    return ctx.scalar("SELECT user_group FROM app_user WHERE user_id = ?1 AND status = 'ACTIVE'", {user})
        .toString();
}

// The options most chosen by the user that the user's group may still open, as rows of
// one tree group. The System menu's commands (sign-on, log-out, exit) are no favourites.
platform::ResultTable favoriteRows(Context& ctx, const QString& user, const QString& group)
{
    platform::ResultTable table{kMenuTreeColumns, {}};
    const platform::ResultTable favorites =
        ctx.query("SELECT menu_key FROM user_favorite WHERE user_id = ?1"
                  " ORDER BY use_count DESC, last_used DESC, menu_key",
                  {user});
    for (const QVariantList& favorite : favorites.rows) {
        if (table.rows.size() >= kMaxFavorites)
            break;
        const QString menuKey = favorite.value(0).toString();
        const platform::ResultTable option = ctx.query(
            "SELECT t.name, t.vb_image_index FROM menu_tree t"
            " JOIN menu_group g ON g.menu_group_code = t.menu_group_code"
            " WHERE t.menu_key = ?1 AND t.menu_group_code NOT IN (?3, ?4) AND" MENU_ALLOWED
            " ORDER BY g.sort_seq, t.group_seq, t.type_seq, t.option_seq LIMIT 1",
            {menuKey, group, kSystemMenu, kFavoritesMenu});
        if (option.rows.isEmpty())
            continue;
        table.rows.append({QStringLiteral("FAVORITES"), QStringLiteral("MOST USED"), option.rows.first().value(0),
                           QStringLiteral("FAV~") + menuKey, option.rows.first().value(1)});
    }
    return table;
}

// menu_tree_user_get (user, unused, top-level menu): the options of the menu the user's
// group may open, in tree order; for "mnuFavorites" the user's favourite options.
void menu_tree_user_get(Context& ctx, const Args& args)
{
    const QString user = args.text(0).trimmed();
    const QString menu = args.text(2).trimmed();
    const QString group = activeUserGroup(ctx, user);
    if (group.isEmpty() || menu.isEmpty()) {
        ctx.answer({kMenuTreeColumns, {}});
        return;
    }
    if (menu == kFavoritesMenu) {
        ctx.answer(favoriteRows(ctx, user, group));
        return;
    }
    platform::ResultTable rows = ctx.query(
        "SELECT t.tree_group, t.tree_type, t.name, t.key_id, t.vb_image_index FROM menu_tree t"
        " WHERE t.menu_group_code = ?1 AND" MENU_ALLOWED
        " ORDER BY t.group_seq, t.tree_group, t.type_seq, t.tree_type, t.option_seq, t.tree_id",
        {menu, group});
    rows.columns = kMenuTreeColumns;
    ctx.answer(std::move(rows));
}

// menu_group_user_get (user): the top-level menus the user sees: those holding an option
// the user's group may open, and the favourites.
void menu_group_user_get(Context& ctx, const Args& args)
{
    const QString user = args.text(0).trimmed();
    const QString group = activeUserGroup(ctx, user);
    if (group.isEmpty()) {
        ctx.answer({{QStringLiteral("menu_group_code")}, {}});
        return;
    }
    ctx.answerQuery("SELECT g.menu_group_code FROM menu_group g"
                    " WHERE g.menu_group_code = ?1 OR EXISTS (SELECT 1 FROM menu_tree t"
                    " WHERE t.menu_group_code = g.menu_group_code AND" MENU_ALLOWED ")"
                    " ORDER BY g.sort_seq, g.menu_group_code",
                    {kFavoritesMenu, group});
}

// user_login_favorites_update (user, menu key): counts the user's choice of the option.
// After a log-out the user is NULL and nothing is recorded.
void user_login_favorites_update(Context& ctx, const Args& args)
{
    const QString user = args.text(0).trimmed();
    const QString menuKey = args.text(1).trimmed();
    if (user.isEmpty() || menuKey.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("User ID and menu key are required."));
        return;
    }
    ctx.exec("INSERT INTO user_favorite (user_id, menu_key, use_count, first_used, last_used)"
             " VALUES (?1, ?2, 1, ?3, ?3)"
             " ON CONFLICT (user_id, menu_key) DO UPDATE SET"
             " use_count = user_favorite.use_count + 1, last_used = excluded.last_used",
             {user, menuKey, ctx.now()});
    ctx.answerStatus(0);
}

// get_language (language): the language's description and font.
void get_language(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT language AS Language, description AS Description, font_name AS font_type,"
                    " font_size, font_height, dbcs_flag, char_set AS charSet"
                    " FROM language WHERE language = ?1",
                    {args.text(0).trimmed()});
}

// user_login_count_get: the number of users signed on now.
void user_login_count_get(Context& ctx, const Args&)
{
    ctx.answerRow({{QStringLiteral("User_Count"),
                    ctx.scalar("SELECT count(DISTINCT user_id) FROM user_session WHERE status = 'IN'")}});
}

// authorise_user_access_entity (kind, user, code, second code): whether the user may work
// on the entity. For clients: the clients of the user's group (user_group_client, the
// same rows the client look-ups list). Other kinds carry no rule.
void authorise_user_access_entity(Context& ctx, const Args& args)
{
    const QString kind = args.text(0).trimmed().toUpper();
    const QString user = args.text(1).trimmed();
    const QString code = args.text(2).trimmed();
    const QString group = activeUserGroup(ctx, user);
    if (group.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("User %1 is not an active user.").arg(user));
        return;
    }
    if (kind == QLatin1String("CLIENT") && !code.isEmpty()
        && ctx.scalar("SELECT count(*) FROM user_group_client WHERE user_group = ?1 AND client = ?2", {group, code})
                   .toLongLong()
               == 0) {
        ctx.answerStatus(-1, clientNotGranted(group, code));
        return;
    }
    ctx.answerStatus(0);
}

// sql_database_vs_diskspace_check: a warning when the disk holding the database has less
// free space than the database's own size, or than the configured minimum
// (DB_DISKSPACE_MIN_MB, 100 MB when not configured).
void sql_database_vs_diskspace_check(Context& ctx, const Args&)
{
    const StorageSpace space = ctx.db().space();
    const double databaseMb = double(std::max<qint64>(0, space.databaseBytes)) / (1024.0 * 1024.0);
    bool configured = false;
    double minimumMb =
        ctx.scalar("SELECT cfg_value FROM system_config WHERE cfg_code = 'DB_DISKSPACE_MIN_MB'").toDouble(&configured);
    if (!configured || minimumMb < 0)
        minimumMb = kDefaultDiskMinimumMb;

    // A database server does not tell its clients how full its disks are.
    if (space.freeBytes < 0) {
        ctx.answerStatus(0, QStringLiteral("The database disk's free space could not be read."),
                         QStringLiteral("Database size: %1 MB.").arg(qint64(std::ceil(databaseMb))));
        return;
    }
    const double freeMb = double(space.freeBytes) / (1024.0 * 1024.0);
    const QString detail = QStringLiteral("Free space: %1 MB; database size: %2 MB.")
                               .arg(qint64(freeMb))
                               .arg(qint64(std::ceil(databaseMb)));
    if (freeMb < std::max(minimumMb, databaseMb)) {
        ctx.answerStatus(-1, QStringLiteral("The database disk is running short of space."), detail);
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Database disk space is sufficient."), detail);
}

// exe_version_check (version, user): whether the program's version is one the database
// was set up for; sqlmsg2 carries the database's latest version. With no version recorded
// every program is accepted.
void exe_version_check(Context& ctx, const Args& args)
{
    const QString version = args.text(0).trimmed();
    const platform::ResultTable versions =
        ctx.query("SELECT version_text FROM program_version WHERE status = 'ACTIVE'"
                  " ORDER BY recorded_at DESC, version_text DESC");
    if (versions.rows.isEmpty()) {
        ctx.answerStatus(0, QStringLiteral("No program version is recorded."), version);
        return;
    }
    const QString latest = versions.rows.first().value(0).toString();
    for (const QVariantList& row : versions.rows) {
        if (row.value(0).toString() == version) {
            ctx.answerStatus(0, QStringLiteral("Program version matches the database."), version);
            return;
        }
    }
    ctx.answerStatus(-1, QStringLiteral("Program version does not match the database."), latest);
}

void insertIfMissing(Context& ctx, const QByteArray& sql, const QList<QVariantList>& rows)
{
    for (const QVariantList& row : rows)
        ctx.exec(sql, row);
}

// The demo installation: the administrators' group and the ADMIN user with his profile
// and last client, the fourteen top-level menus, a menu tree with every right for the
// administrators, and the version of the program that creates the installation.
void demoUsersAndMenus(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();

    ctx.exec("INSERT INTO language (language, description, font_name, char_set, font_size,"
             " font_height, dbcs_flag) VALUES ('TORVEKA', 'Base language', 'Tahoma', 0, 8, 315, 'N') ON CONFLICT DO NOTHING");
    ctx.exec("INSERT INTO user_group (user_group, description, access_level)"
             " VALUES ('SYSADMIN', 'System Administrators', 50) ON CONFLICT DO NOTHING");
    ctx.exec("INSERT INTO app_user (user_id, user_name, user_group, language, warehouse, email,"
             " created_at, created_by) VALUES ('ADMIN', 'System Administrator', 'SYSADMIN', 'TORVEKA',"
             " 'WH01', 'admin@torveka.example', ?1, 'SYSTEM') ON CONFLICT DO NOTHING",
             {now});
    insertIfMissing(ctx, "INSERT INTO user_parameter (user_id, param_code, param_value) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING",
                    {{"ADMIN", "LAST_CLIENT_ACCESSED", "DEMO"}, {"ADMIN", "LAST_COMPANY_ACCESSED", "TORVEKA"}});

    const char* menus[][2] = {
        {"mnuSystem", "System"},           {"mnuFavorites", "Favorites"},
        {"mnuInquiry", "Inquiry"},         {"mnuOperations", "Operations"},
        {"mnuInterfaces", "Import / Export"}, {"mnuStkMgt", "Stock Management"},
        {"mnuBilling", "Services Billing"}, {"mnuReports", "Reports"},
        {"mnuAccounts", "Basic Accounting"}, {"mnuWarranty", "Customer Service"},
        {"mnuExWhse", "Remote Warehouse"}, {"mnuZUD", "Passenger Control"},
        {"mnuAdmin", "Administration"},    {"mnuDevelop", "Development"},
    };
    int seq = 0;
    for (const auto& menu : menus)
        ctx.exec("INSERT INTO menu_group (menu_group_code, caption, sort_seq) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING",
                 {QString::fromLatin1(menu[0]), QString::fromLatin1(menu[1]), seq += 10});

    struct Option {
        const char* menu;
        const char* group;
        int groupSeq;
        const char* type;
        int typeSeq;
        int image;
        const char* name;
        const char* keyId;
    };
    // Within "USERS" the type "USER" follows "USER ACCESS", whose key it begins.
    const Option options[] = {
        {"mnuSystem", "SYSTEM", 10, "SESSION", 10, 2, "Sign On", "SYS~mnuLogin"},
        {"mnuSystem", "SYSTEM", 10, "SESSION", 10, 2, "Change Password", "SYS~mnuPswd"},
        {"mnuSystem", "SYSTEM", 10, "SESSION", 10, 2, "Log Out", "SYS~mnuLogout"},
        {"mnuSystem", "SYSTEM", 10, "SESSION", 10, 2, "Exit", "SYS~mnuExit"},
        {"mnuSystem", "SYSTEM", 10, "HELP", 20, 3, "User Manual", "SYS~mnuHelpManual"},
        {"mnuSystem", "SYSTEM", 10, "HELP", 20, 3, "About", "SYS~mnuAbout"},
        {"mnuInquiry", "INQUIRY", 10, "STOCK", 10, 4, "Item Query", "INQ~mnuQryItems"},
        {"mnuInquiry", "INQUIRY", 10, "ORDERS", 20, 5, "Sales Order Query", "INQ~mnuQuerySO"},
        {"mnuOperations", "INBOUND", 10, "RECEIVING", 10, 6, "Purchase Orders", "OPS~mnuEditPO"},
        {"mnuOperations", "INBOUND", 10, "RECEIVING", 10, 6, "Putaway", "OPS~mnuNBPutaway"},
        {"mnuOperations", "OUTBOUND", 20, "ORDERS", 10, 7, "Sales Orders", "OPS~mnuEditSO"},
        {"mnuOperations", "OUTBOUND", 20, "ORDERS", 10, 7, "Delivery Orders", "OPS~mnuOutgoing"},
        {"mnuReports", "REPORTS", 10, "STANDARD", 10, 8, "Reports", "RPT~mnuRpt"},
        {"mnuReports", "REPORTS", 10, "STANDARD", 10, 8, "Report Setup", "RPT~mnuDefineRpt"},
        {"mnuAdmin", "USERS", 10, "USER ACCESS", 10, 9, "User Groups", "ADM~mnuAdminGroup"},
        {"mnuAdmin", "USERS", 10, "USER", 20, 10, "User Profiles", "ADM~mnuAdminUsers"},
        {"mnuAdmin", "SYSTEM SETUP", 20, "CONFIGURATION", 10, 11, "System Configuration", "ADM~mnuAdminConfig"},
        {"mnuAdmin", "SYSTEM SETUP", 20, "CONFIGURATION", 10, 11, "Grid Titles", "ADM~mnuGridTitle"},
        {"mnuAdmin", "MASTER DATA", 30, "PARTIES", 10, 12, "Clients", "ADM~mnuClients"},
        {"mnuAdmin", "MASTER DATA", 30, "PARTIES", 10, 12, "Customers", "ADM~mnuCustomers"},
        {"mnuAdmin", "MASTER DATA", 30, "PARTIES", 10, 12, "Suppliers", "ADM~mnuSupplier"},
    };
    int optionSeq = 0;
    for (const Option& o : options) {
        const QString keyId = QString::fromLatin1(o.keyId);
        const QString name = QString::fromLatin1(o.name);
        ctx.exec("INSERT INTO menu_tree (menu_group_code, key_id, tree_group, tree_type, name,"
                 " vb_image_index, group_seq, type_seq, option_seq) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT DO NOTHING",
                 {QString::fromLatin1(o.menu), keyId, QString::fromLatin1(o.group), QString::fromLatin1(o.type),
                  name, o.image, o.groupSeq, o.typeSeq, optionSeq += 10});
        ctx.exec("INSERT INTO menu_option (module_code, menu_key, description) VALUES ('ZEV', ?1, ?2) ON CONFLICT DO NOTHING",
                 {keyId.mid(keyId.indexOf(u'~') + 1), name});
    }
    ctx.exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('SYSADMIN', '*') ON CONFLICT DO NOTHING");

    const platform::VersionInfo& v = platform::versionInfo();
    if (v.major != 0 || v.minor != 0 || !v.comments.isEmpty()) {
        ctx.exec("INSERT INTO program_version (version_text, recorded_at, recorded_by)"
                 " VALUES (?1, ?2, 'SYSTEM') ON CONFLICT DO NOTHING",
                 {QString::number(v.major) + u'.' + QString::number(v.minor) + u'.' + v.comments, now});
    }
}

} // namespace

void registerUsersAndMenus()
{
    registerProcedure(QStringLiteral("menu_tree_user_get"), menu_tree_user_get, Access::Read, actor(1));
    registerProcedure(QStringLiteral("user_login_favorites_update"), user_login_favorites_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("user_login_count_get"), user_login_count_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("authorise_user_access_entity"), authorise_user_access_entity, Access::Read, actor(2));
    registerProcedure(QStringLiteral("sql_database_vs_diskspace_check"), sql_database_vs_diskspace_check, Access::Read, signedOn());
    registerProcedure(QStringLiteral("exe_version_check"), exe_version_check, Access::Read, actor(2));
    registerProcedure(QStringLiteral("menu_group_user_get"), menu_group_user_get, Access::Read, actor(1));
    registerProcedure(QStringLiteral("get_language"), get_language, Access::Read, signedOn());
    registerInitStep(QStringLiteral("users and menus"), demoUsersAndMenus);
}

} // namespace server::procedures
