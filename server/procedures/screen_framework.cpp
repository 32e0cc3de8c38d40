// Procedures of the screen framework: configuration entries, field access, screen log,
// menu options.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

#include <QRegularExpression>
#include <array>

namespace server::procedures {

namespace {

// One configuration entry: its value with a status row's columns; no row when the code
// does not exist. Without a code (the call's name alone): every entry, `Cfg_Code` and
// `cfg_value`, which a screen walks once for all its options.
void get_system_config(Context& ctx, const Args& args)
{
    // A password (the SMTP login's ...) never leaves the server: the server's own senders
    // read it where they use it.
    if (args.isMissing(0)) {
        platform::ResultTable rows = ctx.query(
            "SELECT cfg_code AS Cfg_Code, cfg_value, cfg_description FROM system_config ORDER BY cfg_code");
        for (QVariantList& row : rows.rows)
            row[1] = shownConfigValue(row.value(0).toString(), row.value(1));
        ctx.answer(rows);
        return;
    }
    const QString code = args.text(0).trimmed();
    const platform::ResultTable rows = ctx.query("SELECT cfg_value FROM system_config WHERE cfg_code = ?1", {code});
    if (rows.rows.isEmpty()) {
        ctx.answer({{"cfg_value", "sqlstatus", "sqlmsg", "sqlmsg2"}, {}});
        return;
    }
    ctx.answerRow({{"cfg_value", shownConfigValue(code, rows.rows.first().value(0))}, {"sqlstatus", 0},
                   {"sqlmsg", QString()}, {"sqlmsg2", QString()}});
}

// Entries that decide who may do what, how passwords and keys look, where mail goes and
// with which login, which folders, files and commands the program uses: the site's
// security, changed only at the administrator level. The others are the configuration
// screen's, for whoever may open it.
bool isGuardedConfigCode(Context& ctx, const QString& code)
{
    static const QStringList exact = {
        QStringLiteral("AUTHORISATION"),   QStringLiteral("PASSWORD LENGTH"), QStringLiteral("STRICT PASSWORD"),
        QStringLiteral("KEY FIELD"),       QStringLiteral("PRODUCT CFG"),     QStringLiteral("MINUTE INACTIVE"),
        QStringLiteral("USERSORELEASE"),   QStringLiteral("PASSWORD RESET"),  QStringLiteral("LOCKSET RESET"),
        QStringLiteral("USER ENABLE"),     QStringLiteral("USER DELETE"),     QStringLiteral("CLEAR LOGS"),
        QStringLiteral("PRINTFILE_COMMAND"), QStringLiteral("CUSTOMISATION DATABASE"), QStringLiteral("DEBUG_MODE"),
        QStringLiteral("SQL_QUERYTIMEOUT"), QStringLiteral("1000BITMAP")};
    const QString upper = code.toUpper();
    if (exact.contains(upper) || isPasswordCode(upper) || upper.startsWith(QLatin1String("EMAIL_"))
        || upper.startsWith(QLatin1String("SMTP")) || upper.endsWith(QLatin1String("PATH"))
        || upper.contains(QLatin1String("PASSWORD")) || upper.contains(QLatin1String("AUTHORIS")))
        return true;
    // An entry the installation files among the security settings (supervisor approvals
    // of further actions among them).
    return ctx.scalar("SELECT cfg_group FROM system_config WHERE cfg_code = ?1", {code}).toString()
           == u"SECURITY";
}

void upd_config(Context& ctx, const Args& args)
{
    const QString code = args.text(0).trimmed();
    if (code.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Configuration code is required."));
        return;
    }
    // A code is a key: the key-field characters, nothing that could name a file or a path.
    static const QRegularExpression keyField(QStringLiteral("^[A-Za-z0-9_()\\-/ &]+$"));
    if (!keyField.match(code).hasMatch()) {
        ctx.answerStatus(-1,
                         QStringLiteral("A configuration code holds letters, digits, blanks and _ ( ) - / & only: "
                                        "\"%1\" is none.")
                             .arg(code),
                         QStringLiteral("Nothing was changed."));
        return;
    }
    if (isGuardedConfigCode(ctx, code) && !(ctx.session() && ctx.session()->reaches(kAdministratorLevel))) {
        ctx.answerStatus(-1,
                         QStringLiteral("You are not allowed to change %1: it takes the access level of a system "
                                        "administrator (%2).")
                             .arg(code)
                             .arg(kAdministratorLevel),
                         QStringLiteral("Nothing was changed."));
        return;
    }
    // An entry that holds a number takes nothing else: every later start reads it.
    const QString value = args.text(2).trimmed();
    bool isNumber = false;
    value.toDouble(&isNumber);
    if (!value.isEmpty() && !isNumber
        && ctx.scalar("SELECT value_type FROM system_config WHERE cfg_code = ?1", {code}).toString() == u"NUMERIC") {
        ctx.answerStatus(-1, QStringLiteral("%1 must be a number.").arg(code),
                         QStringLiteral("\"%1\" is not saved.").arg(value));
        return;
    }
    // A password is written, never read back: the mask an answer showed in its place
    // keeps the stored one.
    if (isPasswordCode(code) && value == kPasswordMask) {
        ctx.upsert("system_config", {"cfg_code"},
                   {{"cfg_code", code}, {"cfg_description", args.value(1)}, {"changed_by", ctx.actingUser()},
                    {"changed_at", ctx.now()}});
        ctx.answerStatus(0, QStringLiteral("Configuration saved."));
        return;
    }
    ctx.upsert("system_config", {"cfg_code"},
               {{"cfg_code", code}, {"cfg_description", args.value(1)}, {"cfg_value", args.value(2)},
                {"changed_by", ctx.actingUser()}, {"changed_at", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Configuration saved."));
}

// menu_option_get (module code, menu key): the option's caption as `Description`; no row
// for a key the module does not have.
void menu_option_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT description AS Description FROM menu_option"
                    " WHERE module_code = ?1 AND menu_key = ?2",
                    {args.text(0).trimmed(), args.text(1).trimmed()});
}

// user_group_field_access_control_get (user group, form name): `enable`, `vb_control`
// and `vb_caption` of every field of the form the user group screen controls ("Y" unless
// the group's rule says otherwise), then the group's rules for other controls of the
// form, in the order they were made.
void user_group_field_access_control_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT COALESCE(a.enable, 'Y') AS enable, f.vb_control, f.vb_caption, 0 AS seq, 0 AS rule_id"
                    " FROM field_control f LEFT JOIN user_group_field_access a ON a.user_group = ?1"
                    "   AND a.form_name = f.form_name AND a.vb_control = f.vb_control"
                    " WHERE f.form_name = ?2"
                    " UNION ALL SELECT a.enable, a.vb_control, a.vb_control, 1, a.rule_id FROM user_group_field_access a"
                    " WHERE a.user_group = ?1 AND a.form_name = ?2 AND NOT EXISTS (SELECT 1 FROM field_control f"
                    "   WHERE f.form_name = a.form_name AND f.vb_control = a.vb_control)"
                    " ORDER BY 4, 5, 2",
                    {args.text(0).trimmed(), args.text(1)});
}

// user_login_history_update (user, module code, open time, close time, caption): a
// screen's activation (no close time) records its opening once; its close completes
// that record, or records the whole visit when the opening was never recorded.
void user_login_history_update(Context& ctx, const Args& args)
{
    const QString user = args.text(0).trimmed();
    const QString module = args.text(1).trimmed();
    const QVariant openTime = args.value(2);
    const QString closeTime = args.text(3);
    const QVariant caption = args.value(4);
    const QDateTime now = ctx.now();

    const QVariant open = ctx.scalar(
        "SELECT history_id FROM user_login_history WHERE user_id = ?1 AND module_code = ?2"
        " AND open_time IS NOT DISTINCT FROM ?3 AND caption IS NOT DISTINCT FROM ?4 AND close_time IS NULL"
        " ORDER BY history_id DESC LIMIT 1",
        {user, module, openTime, caption});

    if (closeTime.isEmpty()) {
        if (!open.isValid() || open.isNull())
            ctx.insert(QStringLiteral("user_login_history"),
                       {{QStringLiteral("user_id"), user},
                        {QStringLiteral("module_code"), module},
                        {QStringLiteral("open_time"), openTime},
                        {QStringLiteral("caption"), caption},
                        {QStringLiteral("logged_at"), now}});
    } else if (open.isValid() && !open.isNull()) {
        ctx.exec("UPDATE user_login_history SET close_time = ?1, closed_at = ?2 WHERE history_id = ?3",
                 {closeTime, now, open});
    } else {
        ctx.insert(QStringLiteral("user_login_history"),
                   {{QStringLiteral("user_id"), user},
                    {QStringLiteral("module_code"), module},
                    {QStringLiteral("open_time"), openTime},
                    {QStringLiteral("close_time"), closeTime},
                    {QStringLiteral("caption"), caption},
                    {QStringLiteral("logged_at"), now},
                    {QStringLiteral("closed_at"), now}});
    }
    ctx.answerStatus(0);
}

// The demo installation's menu option captions and a few field-access rules.
void demoScreenFramework(Context& ctx, const InstallationOptions&)
{
    const QList<std::pair<const char*, const char*>> options{
        {"mnuAdminConfig", "System Configuration"},
        {"mnuAdminGroup", "User Group Maintenance"},
        {"mnuAdminUsers", "User Profile Maintenance"},
        {"mnuGridTitle", "Grid Column Layouts"},
        {"mnuClients", "Client Maintenance"},
        {"mnuCustomers", "Customer Maintenance"},
        {"mnuSupplier", "Supplier Maintenance"},
        {"mnuEntity", "Entity Maintenance"},
        {"mnuRoutes", "Route Maintenance"},
        {"mnuStaff", "Staff Maintenance"},
        {"mnuProductPrice", "Product Price Maintenance"},
        {"mnuIncoming", "Goods Receipt"},
        {"mnuEditPO", "Purchase Order Entry"},
        {"mnuEditSO", "Sales Order Entry"},
        {"mnuOutgoing", "Delivery Order"},
        {"mnuDeliveryManage", "Delivery Management"},
        {"mnuPacking", "Packing and Despatch"},
        {"mnuJobs", "Warehouse Tasks"},
        {"mnuQryItems", "Item Query"},
        {"mnuQuerySO", "Sales Order Query"},
        {"mnuStockCountEntry", "Stock / Cycle Count Entry"},
        {"mnuInterWhseTransfer", "Inter-Warehouse Transfer"},
        {"mnuRpt", "Reports"},
        {"mnuAirWaybill", "Air Waybill"},
        {"mnuPswd", "Change Password"},
        {"mnuLogout", "Log Out"},
        {"mnuExit", "Exit"},
        {"mnuAbout", "About"},
    };
    for (const auto& [key, description] : options)
        ctx.insert(QStringLiteral("menu_option"), {{QStringLiteral("module_code"), QStringLiteral("ZEV")},
                                                   {QStringLiteral("menu_key"), QString::fromLatin1(key)},
                                                   {QStringLiteral("description"), QString::fromLatin1(description)}});

    // Clerks may look at clients and prices but not delete clients or change prices.
    const QList<std::array<const char*, 4>> rules{
        {"CLERK", "frmClient", "cmdDelete", "N"},
        {"CLERK", "frmProductPrice", "txtPrice", "N"},
        {"CLERK", "frmProductPrice", "cmdSave", "N"},
    };
    for (const auto& rule : rules)
        ctx.insert(QStringLiteral("user_group_field_access"),
                   {{QStringLiteral("user_group"), QString::fromLatin1(rule[0])},
                    {QStringLiteral("form_name"), QString::fromLatin1(rule[1])},
                    {QStringLiteral("vb_control"), QString::fromLatin1(rule[2])},
                    {QStringLiteral("enable"), QString::fromLatin1(rule[3])},
                    {QStringLiteral("changed_by"), QStringLiteral("SYSTEM")},
                    {QStringLiteral("changed_at"), ctx.now()}});
}

} // namespace

void registerScreenFramework()
{
    registerProcedure(QStringLiteral("get_system_config"), get_system_config, Access::Read, signedOn());
    registerProcedure(QStringLiteral("upd_config"), upd_config, Access::Write, signedOn().menu("mnuAdminConfig"));
    registerProcedure(QStringLiteral("menu_option_get"), menu_option_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("user_group_field_access_control_get"), user_group_field_access_control_get, Access::Read, signedOn());
    // The password dialog records its opening like every screen, before the new password.
    registerProcedure(QStringLiteral("user_login_history_update"), user_login_history_update, Access::Write,
                      actor(1).duringPasswordChange());
    registerInitStep(QStringLiteral("screen framework"), demoScreenFramework);
}

} // namespace server::procedures
