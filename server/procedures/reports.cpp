// Procedures of the reports: the runner's (the report's printer and template, the run
// history), the report catalogue with its parameters and the user groups that may run
// each report, the report e-mail schedules and the server's e-mail queue as the
// schedule screen shows it, and the data sources of the report files in
// resources/Reports.
//
// Who may change the catalogue: site reports ("SITE REPORTS") every active user; the
// other types a maker of access level 50 or above. Parameters of a report other than a
// site report only a maker whose group reaches every level (the support staff's). A group may run the reports it holds an
// access row for (user_group_access_control, parameter group "REPORT", the code the
// report's name); the web edition's reports ("HALVEN REPORTS") have rows of their own
// (group "HALVEN") and are not run from the reports menu.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Accounts.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/Procedures.h"

#include <QTime>
#include <optional>

namespace server::procedures {

namespace {

using platform::ResultTable;

const QString kSiteReports = QStringLiteral("SITE REPORTS");
const QString kHalvenReports = QStringLiteral("HALVEN REPORTS");
const QStringList kReportTypes = {kSiteReports, QStringLiteral("TORVEKA REPORTS"), kHalvenReports,
                                  QStringLiteral("SYSTEM REPORTS")};
// The level from which a maker may change the catalogue's other types.
constexpr int kCatalogueLevel = 50;
// The reports menu shows at most this many parameter rows.
constexpr int kMaxParameters = 15;
constexpr int kMaxReportName = 50;
const QStringList kFlags = {QStringLiteral("O"), QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("D")};
// A code the catalogue screen offers beside the parameter codes: the user's group.
const QString kUserGroupCode = QStringLiteral("USERGROUP");

// The access kind of a report type: the web edition's reports have their own.
QString accessKind(const QString& reportType)
{
    return reportType.compare(kHalvenReports, Qt::CaseInsensitive) == 0 ? QStringLiteral("HALVEN")
                                                                         : QStringLiteral("REPORT");
}

QString reportTypeOf(const QString& text)
{
    for (const QString& type : kReportTypes)
        if (type.compare(text, Qt::CaseInsensitive) == 0)
            return type;
    return QString();
}

// Whether `maker` may add, amend and delete reports of `reportType`.
bool mayChangeType(Context& ctx, const QString& maker, const QString& reportType)
{
    const int level = makerLevel(ctx, maker.toUpper());
    if (level <= 0)
        return false;
    return reportType == kSiteReports || level >= kCatalogueLevel;
}

// Whether `maker` may change the parameters of a report of `reportType`.
bool mayChangeParameters(Context& ctx, const QString& maker, const QString& reportType)
{
    const int level = makerLevel(ctx, maker.toUpper());
    if (level <= 0)
        return false;
    return reportType.compare(kSiteReports, Qt::CaseInsensitive) == 0 || level >= kEveryLevel;
}

QString refusalFor(const QString& maker, const QString& reportType)
{
    return QStringLiteral("User %1 may not change %2.").arg(maker, reportType);
}

// The reports a user group may run from the reports menu: `r` the report, ?1 the group.
const QByteArray kMayRun = " r.status = 'ACTIVE' AND r.report_type <> 'HALVEN REPORTS'"
                           " AND EXISTS (SELECT 1 FROM user_group_access_control a"
                           "   WHERE a.user_group = ?1 AND a.param_group = 'REPORT' AND a.param_code = r.report_name)";

// The group of an active user ('' for anybody else).
QString activeUserGroup(Context& ctx, const QString& user)
{
    return ctx.scalar("SELECT user_group FROM app_user WHERE user_id = ?1 AND status = 'ACTIVE'", {user})
        .toString();
}

struct CatalogueReport {
    qint64 id = 0;
    QString name;
    QString type;
    bool found() const { return id > 0; }
};

// A report of the catalogue by its number, else by its name.
CatalogueReport findReport(Context& ctx, const QVariant& id, const QString& name)
{
    const ResultTable rows =
        id.isNull() ? ctx.query("SELECT report_id, report_name, report_type FROM system_report WHERE report_name = ?1",
                                {name})
                    : ctx.query("SELECT report_id, report_name, report_type FROM system_report WHERE report_id = ?1",
                                {id});
    CatalogueReport report;
    if (!rows.rows.isEmpty()) {
        report.id = rows.rows.first().value(0).toLongLong();
        report.name = rows.rows.first().value(1).toString();
        report.type = rows.rows.first().value(2).toString();
    }
    return report;
}

// A report number as sent: NULL for none (a blank text too); a text that is no number
// fails the call as a server converting it would.
QVariant reportNumber(const Args& args, int i)
{
    if (key(args, i).isEmpty())
        return QVariant();
    return qint64(args.number(i));
}

// report_output_printer_get (report): the report's printer text and its template file,
// by report name or by template file name; no row for a report the catalogue lacks.
void report_output_printer_get(Context& ctx, const Args& args)
{
    const QString report = args.text(0).trimmed();
    ctx.answerQuery("SELECT dest_printer, template_name FROM system_report"
                    " WHERE status = 'ACTIVE' AND (report_name = ?1 OR template_name = ?1)"
                    " ORDER BY CASE WHEN report_name = ?1 THEN 0 ELSE 1 END, report_id LIMIT 1",
                    {report});
}

// report_history_insert (report, printer text, selected printer, user): one row of the
// report history.
void report_history_insert(Context& ctx, const Args& args)
{
    ctx.insert(QStringLiteral("report_history"),
               {{QStringLiteral("report_name"), args.value(0)},
                {QStringLiteral("dest_printer"), args.value(1)},
                {QStringLiteral("selected_printer"), args.value(2)},
                {QStringLiteral("user_id"), args.value(3)},
                {QStringLiteral("run_at"), ctx.now()},
                {QStringLiteral("login"), ctx.login()}});
    ctx.answerStatus(0);
}

// ---- the catalogue -------------------------------------------------------------------

// system_report_group_get (user group): the report groups holding reports the group may
// run, with the group's description.
void system_report_group_get(Context& ctx, const Args& args)
{
    ctx.answerQuery(QByteArray("SELECT DISTINCT r.report_group AS report_group,"
                               " COALESCE(p.param_desc, r.report_group) AS Description FROM system_report r"
                               " LEFT JOIN parameter p ON p.param_group = 'REPORT GROUP'"
                               "   AND p.param_code = r.report_group"
                               " WHERE r.report_group IS NOT NULL AND r.report_group <> '' AND")
                        + kMayRun + " ORDER BY report_group",
                    {key(args, 0)});
}

// The columns of a report list (the grid layout "REPORTMENU"; the screens number the
// rows in the first).
const QByteArray kListColumns = "SELECT r.report_id, r.report_name, r.report_group, r.template_name,"
                                " r.report_description, r.dest_printer FROM system_report r";

// system_report_get in its six shapes (user, report type, report name, parameter
// number, list key, report group):
// - list key "REPORTMENU" without a type: the reports menu's list, the reports the
//   user's group may run, of the report group unless it is blank or "All Reports";
// - "REPORTMENU" with a type: the catalogue's reports of that type;
// - "REPORTPARAM" without a number: the report's parameters; with one: that parameter;
// - no list key, no type: the report as the reports menu runs it, one row per
//   parameter (one row with empty parameter columns for a report without any), only
//   for a user whose group may run it;
// - no list key, a type: the catalogue's report of that type and name.
void system_report_get(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    const QString reportType = key(args, 1);
    const QString name = key(args, 2);
    const QString listKey = key(args, 4).toUpper();
    if (listKey == QLatin1String("REPORTMENU") && reportType.isEmpty()) {
        const QString group = key(args, 5);
        const bool everyGroup = group.isEmpty() || group.compare(QLatin1String("All Reports"), Qt::CaseInsensitive) == 0;
        ctx.answerQuery(kListColumns + " WHERE" + kMayRun
                            + " AND (?2 IS NULL OR r.report_group = ?2) ORDER BY r.report_group, r.report_name",
                        {activeUserGroup(ctx, user), everyGroup ? QVariant() : QVariant(group)});
    } else if (listKey == QLatin1String("REPORTMENU")) {
        ctx.answerQuery(kListColumns + " WHERE r.report_type = ?1 ORDER BY r.report_group, r.report_name",
                        {reportType});
    } else if (listKey == QLatin1String("REPORTPARAM")) {
        ctx.answerQuery("SELECT d.param_seq, d.param_code AS Param_Code, p.param_desc AS Param_desc,"
                        " d.param_flag, d.fixed_value, p.param_type, p.param_tooltip"
                        " FROM system_report r JOIN system_report_detail d ON d.report_id = r.report_id"
                        " LEFT JOIN system_report_parameter p ON p.param_code = d.param_code"
                        " WHERE r.report_type = ?1 AND r.report_name = ?2"
                        " AND (?3 IS NULL OR d.param_seq = ?3) ORDER BY d.param_seq",
                        {reportType, name, reportNumber(args, 3)});
    } else if (reportType.isEmpty()) {
        ctx.answerQuery(QByteArray("SELECT r.report_name, r.template_name, r.report_description,"
                                   " r.dest_printer, d.param_seq, d.param_code AS Param_Code, d.param_flag,"
                                   " p.param_desc AS Param_desc, p.param_type, p.param_tooltip, d.fixed_value"
                                   " FROM system_report r"
                                   " LEFT JOIN system_report_detail d ON d.report_id = r.report_id"
                                   " LEFT JOIN system_report_parameter p ON p.param_code = d.param_code"
                                   " WHERE r.report_name = ?2 AND")
                            + kMayRun + " ORDER BY d.param_seq",
                        {activeUserGroup(ctx, user), name});
    } else {
        ctx.answerQuery("SELECT report_id, report_name, report_type, template_name, report_group,"
                        " report_description, dest_printer FROM system_report"
                        " WHERE report_type = ?1 AND report_name = ?2",
                        {reportType, name});
    }
}

// system_report_master_update (user, report number, type, name, group, template,
// printer, description): adds a report (no number) or amends the numbered one; answers
// `report_id`. Names are unique and at most 50 characters; templates are report files.
void system_report_master_update(Context& ctx, const Args& args)
{
    const QString maker = key(args, 0);
    const QVariant id = reportNumber(args, 1);
    const QString reportType = reportTypeOf(key(args, 2));
    const QString name = key(args, 3);
    const QString templateName = key(args, 5);
    const Columns noId{{QStringLiteral("report_id"), id}};
    if (reportType.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Choose the report type."), key(args, 2), noId);
        return;
    }
    if (name.isEmpty() || name.size() > kMaxReportName) {
        ctx.answerStatus(-1, QStringLiteral("The report name must have 1 to %1 characters.").arg(kMaxReportName),
                         name, noId);
        return;
    }
    if (!templateName.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive)) {
        ctx.answerStatus(-1, QStringLiteral("Report Template invalid."), templateName, noId);
        return;
    }
    if (!mayChangeType(ctx, maker, reportType)) {
        ctx.answerStatus(-1, refusalFor(maker, reportType), QString(), noId);
        return;
    }
    const CatalogueReport byName = findReport(ctx, QVariant(), name);
    const Columns values{{QStringLiteral("report_name"), name},
                         {QStringLiteral("report_type"), reportType},
                         {QStringLiteral("report_group"), keyOrNull(args, 4)},
                         {QStringLiteral("template_name"), templateName},
                         {QStringLiteral("report_description"), args.value(7)},
                         {QStringLiteral("dest_printer"), keyOrNull(args, 6)},
                         {QStringLiteral("changed_by"), maker},
                         {QStringLiteral("changed_at"), ctx.now()}};
    if (id.isNull()) {
        if (byName.found()) {
            ctx.answerStatus(-1, QStringLiteral("Report %1 exists already.").arg(byName.name),
                             QStringLiteral("Choose it in the list to amend it."), noId);
            return;
        }
        const ResultTable added = ctx.query(
            "INSERT INTO system_report (report_name, report_type, report_group, template_name, report_description,"
            " dest_printer, status, changed_by, changed_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 'ACTIVE', ?7, ?8)"
            " RETURNING report_id",
            {values[0].second, values[1].second, values[2].second, values[3].second, values[4].second,
             values[5].second, values[6].second, values[7].second});
        const QVariant newId = added.rows.isEmpty() ? QVariant() : added.rows.first().value(0);
        ctx.answerStatus(0, QStringLiteral("Report %1 added.").arg(name), QString(),
                         {{QStringLiteral("report_id"), newId}});
        return;
    }
    const CatalogueReport stored = findReport(ctx, id, QString());
    if (!stored.found()) {
        ctx.answerStatus(-1, QStringLiteral("There is no report number %1.").arg(id.toString()), QString(), noId);
        return;
    }
    if (!mayChangeType(ctx, maker, stored.type)) {
        ctx.answerStatus(-1, refusalFor(maker, stored.type), QString(), noId);
        return;
    }
    if (byName.found() && byName.id != stored.id) {
        ctx.answerStatus(-1, QStringLiteral("Report %1 exists already.").arg(byName.name), QString(), noId);
        return;
    }
    ctx.upsert(QStringLiteral("system_report"), {QStringLiteral("report_id")},
               Columns{{QStringLiteral("report_id"), stored.id}} + values);
    // The groups that may run it keep their rights under its new name.
    if (stored.name != name)
        ctx.exec("UPDATE user_group_access_control SET param_code = ?2"
                 " WHERE param_group IN ('REPORT', 'HALVEN') AND param_code = ?1",
                 {stored.name, name});
    ctx.answerStatus(0, QStringLiteral("Report %1 saved.").arg(name), QString(),
                     {{QStringLiteral("report_id"), stored.id}});
}

// system_report_master_delete (user, report number, type, name): the report with its
// parameters and the rights to run it.
void system_report_master_delete(Context& ctx, const Args& args)
{
    const QString maker = key(args, 0);
    const CatalogueReport report = findReport(ctx, reportNumber(args, 1), key(args, 3));
    if (!report.found()) {
        ctx.answerStatus(-1, QStringLiteral("There is no report %1.").arg(key(args, 3)));
        return;
    }
    if (!mayChangeType(ctx, maker, report.type)) {
        ctx.answerStatus(-1, refusalFor(maker, report.type));
        return;
    }
    ctx.remove(QStringLiteral("system_report_detail"), {QStringLiteral("report_id")}, {report.id});
    ctx.exec("DELETE FROM user_group_access_control WHERE param_group IN ('REPORT', 'HALVEN') AND param_code = ?1",
             {report.name});
    ctx.remove(QStringLiteral("system_report"), {QStringLiteral("report_id")}, {report.id});
    ctx.answerStatus(0, QStringLiteral("Report %1 deleted.").arg(report.name));
}

// system_report_parameter_get: the parameter codes a report may ask for.
void system_report_parameter_get(Context& ctx, const Args&)
{
    ctx.answerQuery("SELECT param_code AS Param_Code, param_desc AS Param_desc, param_type, param_tooltip"
                    " FROM system_report_parameter WHERE status = 'ACTIVE' ORDER BY param_code");
}

// The report a parameter call names, checked for the maker; nullopt (answered) when the
// call may not go on.
std::optional<CatalogueReport> parameterReport(Context& ctx, const Args& args)
{
    const QString maker = key(args, 0);
    const CatalogueReport report = findReport(ctx, reportNumber(args, 1), QString());
    // The report's row stays locked until the call ends: its parameters are renumbered
    // by one workstation at a time.
    if (report.found())
        ctx.query("SELECT report_id FROM system_report WHERE report_id = ?1" + ctx.forUpdate(), {report.id});
    if (!report.found()) {
        ctx.answerStatus(-1, QStringLiteral("Save the report before its parameters."));
        return std::nullopt;
    }
    if (!mayChangeParameters(ctx, maker, report.type)) {
        ctx.answerStatus(-1, QStringLiteral("Only the support user changes the parameters of %1.").arg(report.type));
        return std::nullopt;
    }
    return report;
}

// system_report_detail_update (user, report number, code, number, fixed value, flag):
// amends the numbered parameter, or adds one after the last (a missing number, or one
// beyond the last: parameters are numbered without gaps, so nothing is inserted between
// two others). A fixed value is kept only with the flag F.
void system_report_detail_update(Context& ctx, const Args& args)
{
    const std::optional<CatalogueReport> report = parameterReport(ctx, args);
    if (!report)
        return;
    const QString code = key(args, 2).toUpper();
    const QString flag = key(args, 5).toUpper();
    const bool known = code == kUserGroupCode
                       || ctx.scalar("SELECT count(*) FROM system_report_parameter WHERE param_code = ?1", {code})
                                  .toInt() > 0;
    if (!known) {
        ctx.answerStatus(-1, QStringLiteral("Choose a parameter from the list."), code);
        return;
    }
    if (!kFlags.contains(flag)) {
        ctx.answerStatus(-1, QStringLiteral("Choose the flag O, M, F or D."), flag);
        return;
    }
    const qint64 last =
        ctx.scalar("SELECT COALESCE(max(param_seq), 0) FROM system_report_detail WHERE report_id = ?1", {report->id})
            .toLongLong();
    const qint64 asked = key(args, 3).isEmpty() ? 0 : qint64(args.number(3));
    if (!key(args, 3).isEmpty() && asked < 1) {
        ctx.answerStatus(-1, QStringLiteral("A parameter number is 1 or more."), key(args, 3));
        return;
    }
    const qint64 seq = asked >= 1 && asked <= last ? asked : last + 1;
    if (seq > kMaxParameters) {
        ctx.answerStatus(-1, QStringLiteral("A report takes at most %1 parameters.").arg(kMaxParameters));
        return;
    }
    ctx.upsert(QStringLiteral("system_report_detail"), {QStringLiteral("report_id"), QStringLiteral("param_seq")},
               {{QStringLiteral("report_id"), report->id},
                {QStringLiteral("param_seq"), seq},
                {QStringLiteral("param_code"), code},
                {QStringLiteral("param_flag"), flag},
                {QStringLiteral("fixed_value"), flag == QLatin1String("F") ? args.value(4) : QVariant()},
                {QStringLiteral("changed_by"), key(args, 0)},
                {QStringLiteral("changed_at"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Parameter %1 (%2) saved.").arg(seq).arg(code));
}

// system_report_detail_delete (user, report number, code, number): the parameter and
// every one after it, when the number still holds that code.
void system_report_detail_delete(Context& ctx, const Args& args)
{
    const std::optional<CatalogueReport> report = parameterReport(ctx, args);
    if (!report)
        return;
    const QString code = key(args, 2);
    const qint64 seq = key(args, 3).isEmpty() ? 0 : qint64(args.number(3));
    const QString held =
        ctx.scalar("SELECT param_code FROM system_report_detail WHERE report_id = ?1 AND param_seq = ?2",
                   {report->id, seq})
            .toString();
    if (held.isEmpty() || (!code.isEmpty() && held.compare(code, Qt::CaseInsensitive) != 0)) {
        ctx.answerStatus(-1, QStringLiteral("Choose the parameter to delete in the list."));
        return;
    }
    const qint64 gone = ctx.exec("DELETE FROM system_report_detail WHERE report_id = ?1 AND param_seq >= ?2",
                                 {report->id, seq});
    ctx.answerStatus(0, gone == 1 ? QStringLiteral("Parameter %1 deleted.").arg(seq)
                                  : QStringLiteral("Parameters %1 to %2 deleted.").arg(seq).arg(seq + gone - 1));
}

// ---- who may run a report ---------------------------------------------------------------

// get_report_access (report type, report name): the user groups that may run it.
void get_report_access(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT user_group AS User_Group FROM user_group_access_control"
                    " WHERE param_group = ?1 AND param_code = ?2 ORDER BY user_group",
                    {accessKind(key(args, 0)), key(args, 1)});
}

// delete_report_access (report name, report type): before the screen writes the rights
// of the groups it shows, the rights no such row will decide: those of the report's
// other access kind (its type changed) and those of groups that no longer exist. The
// rights of groups the writer cannot see stay as they are.
void delete_report_access(Context& ctx, const Args& args)
{
    const QString report = key(args, 0);
    const QString kind = accessKind(key(args, 1));
    // The report's rows of the other kind, and of groups that are gone. A group's rows go
    // only where its rights may be changed by the writer (grantRefusal); the others stay,
    // and the answer names their groups.
    const platform::ResultTable rows =
        ctx.query("SELECT a.user_group, a.param_group, g.user_group FROM user_group_access_control a"
                  " LEFT JOIN user_group g ON g.user_group = a.user_group WHERE a.param_code = ?1"
                  " AND ((a.param_group IN ('REPORT', 'HALVEN') AND a.param_group <> ?2)"
                  "   OR (a.param_group = ?2 AND g.user_group IS NULL))",
                  {report, kind});
    QStringList kept;
    for (const QVariantList& row : rows.rows) {
        const QString group = row.value(0).toString();
        const bool gone = row.value(2).isNull();
        if (!gone && !grantRefusal(ctx, group).isEmpty()) {
            kept << group;
            continue;
        }
        ctx.remove(QStringLiteral("user_group_access_control"),
                   {QStringLiteral("user_group"), QStringLiteral("param_group"), QStringLiteral("param_code")},
                   {group, row.value(1), report});
    }
    if (kept.isEmpty())
        ctx.answerStatus(0);
    else
        ctx.answerStatus(0, QStringLiteral("The access of user group(s) %1 to %2 is kept: you may not change their "
                                           "rights.")
                                .arg(kept.join(QStringLiteral(", ")), report));
}

// user_group_access_control_update (user group, access kind, code, "Y" or "N", user):
// grants the group the code of the kind ("Y") or takes it away; for the reports' kinds
// the code is a report's name, for the miscellaneous tools a tool's code. Grants come
// only from above (grantRefusal).
void user_group_access_control_update(Context& ctx, const Args& args)
{
    const QString group = key(args, 0);
    const QString kind = key(args, 1).toUpper();
    const QString code = key(args, 2);
    if (group.isEmpty() || kind.isEmpty() || code.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("User group, access kind and code are required."));
        return;
    }
    if (const QString refusal = grantRefusal(ctx, group); !refusal.isEmpty()) {
        ctx.answerStatus(-1, refusal);
        return;
    }
    // The group's row stays locked until the call ends, as for its other grants.
    ctx.query("SELECT user_group FROM user_group WHERE user_group = ?1" + ctx.forUpdate(), {group});
    // The clients a group works for are the rows the client look-ups and client checks
    // read.
    if (kind == u"CLIENT") {
        if (!anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {code})) {
            ctx.answerStatus(-1, QStringLiteral("Client %1 does not exist.").arg(code));
            return;
        }
        if (args.flag(3))
            ctx.exec("INSERT INTO user_group_client (user_group, client) VALUES (?1, ?2) ON CONFLICT DO NOTHING",
                     {group, code});
        else
            ctx.remove(QStringLiteral("user_group_client"), {QStringLiteral("user_group"), QStringLiteral("client")},
                       {group, code});
        ctx.answerStatus(0);
        return;
    }
    if (args.flag(3)) {
        ctx.exec("INSERT INTO user_group_access_control (user_group, param_group, param_code) VALUES (?1, ?2, ?3)"
                 " ON CONFLICT (user_group, param_group, param_code) DO NOTHING",
                 {group, kind, code});
    } else {
        ctx.remove(QStringLiteral("user_group_access_control"),
                   {QStringLiteral("user_group"), QStringLiteral("param_group"), QStringLiteral("param_code")},
                   {group, kind, code});
    }
    ctx.answerStatus(0);
}

// ---- report e-mail schedules and the e-mail queue -------------------------------------

const QStringList kPeriods = {QStringLiteral("DAY"), QStringLiteral("WEEK"), QStringLiteral("MONTH")};
constexpr int kMaxSubject = 100;
constexpr int kMaxMessage = 512;

// email_schedule_get (client, e-mail report code, list key): the schedules, of one client
// or code when given. Columns by position: client, code, interval, time to send, next
// due date, last sent, subject, message.
void email_schedule_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT client AS Client, email_code, period_type, send_time, next_due, last_sent,"
                    " subject, message FROM email_schedule"
                    " WHERE (?1 IS NULL OR client = ?1) AND (?2 IS NULL OR email_code = ?2)"
                    " ORDER BY client, email_code",
                    {keyOrNull(args, 0), keyOrNull(args, 1)});
}

// A time of day as "HH:MM"; "" when the text is none.
QString timeOfDay(const QString& text)
{
    const QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

// email_schedule_update (client, e-mail report code, interval, time to send, next due
// date, subject, message, user): adds or amends the client's schedule of the code.
void email_schedule_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString code = key(args, 1);
    const QString period = key(args, 2).toUpper();
    const QString sendTime = timeOfDay(key(args, 3));
    const QDate due = args.date(4);
    QString refusal;
    if (client.isEmpty() || ctx.scalar("SELECT count(*) FROM client WHERE client = ?1", {client}).toInt() == 0)
        refusal = QStringLiteral("Choose a client.");
    else if (ctx.scalar("SELECT count(*) FROM report_procedure WHERE ref_group = 'PROCEDURE' AND ref_code = ?1"
                        " AND ref_code LIKE 'EMAIL%'",
                        {code})
                 .toInt()
             == 0)
        refusal = QStringLiteral("Choose an e-mail report code.");
    else if (!kPeriods.contains(period))
        refusal = QStringLiteral("Choose the interval: DAY, WEEK or MONTH.");
    else if (sendTime.isEmpty())
        refusal = QStringLiteral("Choose the time to send.");
    else if (!due.isValid())
        refusal = QStringLiteral("Choose the next due date.");
    else if (args.text(5).size() > kMaxSubject || args.text(6).size() > kMaxMessage)
        refusal = QStringLiteral("The subject takes %1 characters, the message %2.").arg(kMaxSubject).arg(kMaxMessage);
    if (!refusal.isEmpty()) {
        ctx.answerStatus(-1, refusal, QStringLiteral("Schedule not saved."));
        return;
    }
    const bool added = ctx.upsert(QStringLiteral("email_schedule"), {QStringLiteral("client"), QStringLiteral("email_code")},
                                  {{QStringLiteral("client"), client},
                                   {QStringLiteral("email_code"), code},
                                   {QStringLiteral("period_type"), period},
                                   {QStringLiteral("send_time"), sendTime},
                                   {QStringLiteral("next_due"), due},
                                   {QStringLiteral("subject"), args.value(5)},
                                   {QStringLiteral("message"), args.value(6)},
                                   {QStringLiteral("changed_by"), keyOrNull(args, 7)},
                                   {QStringLiteral("changed_at"), ctx.now()}});
    ctx.answerStatus(0, added ? QStringLiteral("Schedule added.") : QStringLiteral("Schedule saved."));
}

// email_schedule_delete (client, e-mail report code, user).
void email_schedule_delete(Context& ctx, const Args& args)
{
    if (ctx.remove(QStringLiteral("email_schedule"), {QStringLiteral("client"), QStringLiteral("email_code")},
                   {key(args, 0), key(args, 1)})
        == 0) {
        ctx.answerStatus(-1, QStringLiteral("There is no schedule of %1 for client %2.").arg(key(args, 1), key(args, 0)));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Schedule deleted."));
}

// email_queue_list_get (status, date, list key): the queued mails. "WAITING": those not
// sent yet, "PROCESSED": those the sender has dealt with (sent or failed); a date keeps
// the mails queued (waiting) or dealt with (processed) on that day.
void email_queue_list_get(Context& ctx, const Args& args)
{
    const bool waiting = !isWord(args, 0, "PROCESSED");
    const QDate day = args.date(1);
    const QVariant from = day.isValid() ? QVariant(day.startOfDay()) : QVariant();
    const QVariant to = day.isValid() ? QVariant(day.addDays(1).startOfDay()) : QVariant();
    ctx.answerQuery("SELECT queue_no, client AS Client, procedure_name, first_key, second_key, third_key,"
                    " status AS Status, queued_at, sent_at, user_id AS User_ID, error_text FROM email_queue"
                    " WHERE (CASE WHEN status = 'PENDING' THEN 1 ELSE 0 END) = ?1"
                    " AND (?2 IS NULL OR (COALESCE(sent_at, queued_at) >= ?2 AND COALESCE(sent_at, queued_at) < ?3))"
                    " ORDER BY queue_no",
                    {waiting ? 1 : 0, from, to});
}

// email_queue_delete (user, queue number).
void email_queue_delete(Context& ctx, const Args& args)
{
    const QVariant number = key(args, 1).isEmpty() ? QVariant() : QVariant(qint64(args.number(1)));
    if (number.isNull() || ctx.remove(QStringLiteral("email_queue"), {QStringLiteral("queue_no")}, {number}) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Choose the e-mail to delete in the list."));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("E-mail %1 deleted from the queue.").arg(number.toString()));
}

// rpt_stock_on_hand (client, warehouse): the stock of a client in a warehouse by zone
// and location; a NULL client or warehouse means all.
void rpt_stock_on_hand(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT s.client, c.client_name, s.warehouse, w.description AS warehouse_name,"
        " COALESCE(l.zone, '') AS zone, COALESCE(z.description, '') AS zone_name,"
        " s.location, " + shownPalletColumn("s.pallet", "pallet") + ", s.item, p.description, s.lot_no, s.expiry_date,"
        " s.qty, s.uom, s.qty * p.unit_price AS stock_value"
        " FROM stock s"
        " JOIN product p ON p.client = s.client AND p.item = s.item"
        " LEFT JOIN client c ON c.client = s.client"
        " LEFT JOIN warehouse w ON w.warehouse = s.warehouse"
        " LEFT JOIN location l ON l.warehouse = s.warehouse AND l.location = s.location"
        " LEFT JOIN zone z ON z.warehouse = l.warehouse AND z.zone = l.zone"
        " WHERE (?1 IS NULL OR s.client = ?1) AND (?2 IS NULL OR s.warehouse = ?2) AND s.qty <> 0"
        " ORDER BY s.client, s.warehouse, zone, s.location, s.item, s.pallet",
        {args.isNull(0) ? QVariant() : QVariant(args.text(0).trimmed()),
    args.isNull(1) ? QVariant() : QVariant(args.text(1).trimmed())});
}

// rpt_stock_status (client, warehouse, as at date): the client's stock in a warehouse
// received on or before the day (all of it without a day), by zone and location; a NULL
// client or warehouse means all.
void rpt_stock_status(Context& ctx, const Args& args)
{
    const QDate day = args.date(2);
    ctx.answerQuery(
        "SELECT s.client, c.client_name, s.warehouse, w.description AS warehouse_name,"
        " COALESCE(l.zone, '') AS zone, COALESCE(z.description, '') AS zone_name,"
        " s.location, " + shownPalletColumn("s.pallet", "pallet") + ", s.item, p.description, s.stock_status, s.expiry_date, s.received_at,"
        " s.qty, s.qty_reserved, s.qty - s.qty_reserved AS qty_available, s.uom"
        " FROM stock s"
        " JOIN product p ON p.client = s.client AND p.item = s.item"
        " LEFT JOIN client c ON c.client = s.client"
        " LEFT JOIN warehouse w ON w.warehouse = s.warehouse"
        " LEFT JOIN location l ON l.warehouse = s.warehouse AND l.location = s.location"
        " LEFT JOIN zone z ON z.warehouse = l.warehouse AND z.zone = l.zone"
        " WHERE (?1 IS NULL OR s.client = ?1) AND (?2 IS NULL OR s.warehouse = ?2) AND s.qty <> 0"
        " AND (?3 IS NULL OR s.received_at IS NULL OR s.received_at < ?3)"
        " ORDER BY s.client, s.warehouse, zone, s.location, s.item, s.pallet",
        {keyOrNull(args, 0), keyOrNull(args, 1), day.isValid() ? QVariant(day.addDays(1).startOfDay()) : QVariant()});
}

// rpt_client_details (client): the client's name and address for a report's heading.
void rpt_client_details(Context& ctx, const Args& args)
{
    ctx.answer(ctx.readByKey(QStringLiteral("client"), {QStringLiteral("client")}, {args.text(0).trimmed()},
                             {QStringLiteral("client"), QStringLiteral("client_name"), QStringLiteral("address1"),
                              QStringLiteral("city"), QStringLiteral("country"), QStringLiteral("contact"),
                              QStringLiteral("phone"), QStringLiteral("email")}));
}

// rpt_sale_order_serial_list (client, sales order, spare): the serials of a sales order
// as the serial maintenance screen lists them ("product_serial_get" with "S"). Until
// the sales orders' procedures are installed it answers their columns without rows.
void rpt_sale_order_serial_list(Context& ctx, const Args& args)
{
    platform::ResultTable serials;
    if (callProcedure(ctx, QStringLiteral("product_serial_get"),
                      {args.text(0).trimmed(), QStringLiteral("S"), args.text(1).trimmed()}, &serials)) {
        ctx.answer(serials);
        return;
    }
    platform::ResultTable empty;
    empty.columns = QStringList{QStringLiteral("item_no"), QStringLiteral("Serial_No"), QStringLiteral("Supplier"),
                                QStringLiteral("receipt_no"), QStringLiteral("receipt_date"), QStringLiteral("Customer"),
                                QStringLiteral("sales_order"), QStringLiteral("delivery_order"),
                                QStringLiteral("delivery_date"), QStringLiteral("works_order"), QStringLiteral("Pallet"),
                                QStringLiteral("Last_Update"), QStringLiteral("maker"), QStringLiteral("serial_required")};
    ctx.answer(empty);
}

// The demo catalogue: the report groups, the parameter codes, the reports with their
// parameters, who may run them, the e-mail report codes and one schedule.
void demoCatalogue(Context& ctx)
{
    const QDateTime now = ctx.now();
    // The report groups, and the movement types the "MOVEMENT" look-up lists.
    const char* groupCodes[][3] = {
        {"REPORT GROUP", "STOCK", "Stock reports"},  {"REPORT GROUP", "SALES", "Sales reports"},
        {"REPORT GROUP", "ALERTS", "System alerts"}, {"MOVEMENT", "RECEIPT", "Goods received"},
        {"MOVEMENT", "PUTAWAY", "Put away"},         {"MOVEMENT", "PICK", "Picked for orders"},
        {"MOVEMENT", "ADJUST", "Stock adjustment"},  {"MOVEMENT", "TRANSFER", "Transfer between locations"},
    };
    int seq = 0;
    for (const auto& c : groupCodes)
        ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq) VALUES (?1, ?2, ?3, ?4)"
                 " ON CONFLICT (param_group, param_code) DO NOTHING",
                 {QString::fromLatin1(c[0]), QString::fromLatin1(c[1]), QString::fromLatin1(c[2]), ++seq});

    struct Code { const char* code; const char* description; const char* type; const char* tip; };
    const Code codes[] = {
        {"CLIENT", "Client", "LOOKUP", "The client (depositor)"},
        {"CLIENTS", "Clients", "LOOKUP", "One client, or ALL CLIENTS"},
        {"COMPANY", "Company", "LOOKUP", ""},
        {"WAREHOUSE", "Warehouse", "LOOKUP", ""},
        {"WHSE_ZONE", "Zone", "LOOKUP", "A zone of the warehouse chosen above"},
        {"CUSTOMER", "Customer", "LOOKUP", "A customer of the client"},
        {"ITEM", "Item", "LOOKUP", "An item of the client"},
        {"LOCATION", "Location", "LOOKUP", ""},
        {"LOCATION FR", "From Location", "LOOKUP", ""},
        {"LOCATION TO", "To Location", "LOOKUP", ""},
        {"PALLET NO", "Pallet", "LOOKUP", ""},
        {"PALLET FROM", "From Pallet", "LOOKUP", ""},
        {"PALLET TO", "To Pallet", "LOOKUP", ""},
        {"RECEIPT", "Receipt", "LOOKUP", ""},
        {"PURCHASE ORDER", "Purchase Order", "LOOKUP", ""},
        {"SALESORDER", "Sales Order", "LOOKUP", ""},
        {"DELIVERY ORDER", "Delivery Order", "LOOKUP", ""},
        {"STOCKTAKE", "Stock Take", "LOOKUP", ""},
        {"CARTONRECORDING", "Carton Recording", "LOOKUP", ""},
        {"MOVEMENT", "Movement Type", "LOOKUP", ""},
        {"WORK ORDER", "Works Order", "LOOKUP", ""},
        {"OPERATOR", "Operator", "LOOKUP", ""},
        {"ACTIVITY", "Activity", "LOOKUP", ""},
        {"FYR", "Financial Year", "LOOKUP", ""},
        {"BILLREF", "Billing Reference", "LOOKUP", ""},
        {"FROM DATE", "From Date", "DATE", ""},
        {"TO DATE", "To Date", "DATE", ""},
        {"AS AT DATE", "As At Date", "DATE", "Stock received up to this day"},
        {"EXPIRY DATE", "Expiry Before", "STRING", "Stock expiring before this day"},
        {"DAYS", "Days", "NUMBER", ""},
        {"QUANTITY", "Quantity", "NUMBER", ""},
        {"STOCK STATUS", "Stock Status", "PARAMETER", ""},
        {"REMARK", "Remark", "STRING", ""},
        {"USER", "User", "STRING", ""},
        // Hidden: the signed-on user, for reports that record who asked.
        {"USER ID", "", "STRING", ""},
    };
    for (const Code& c : codes)
        ctx.insert(QStringLiteral("system_report_parameter"),
                   {{QStringLiteral("param_code"), QString::fromLatin1(c.code)},
                    {QStringLiteral("param_desc"), QString::fromLatin1(c.description)},
                    {QStringLiteral("param_type"), QString::fromLatin1(c.type)},
                    {QStringLiteral("param_tooltip"), QString::fromLatin1(c.tip)},
                    {QStringLiteral("changed_by"), QStringLiteral("SYSTEM")},
                    {QStringLiteral("changed_at"), now}});

    ctx.insert(QStringLiteral("system_report"),
               {{QStringLiteral("report_name"), QStringLiteral("Stock Status")},
                {QStringLiteral("report_type"), kSiteReports},
                {QStringLiteral("report_group"), QStringLiteral("STOCK")},
                {QStringLiteral("template_name"), QStringLiteral("StockStatus.rpt")},
                {QStringLiteral("report_description"),
                 QStringLiteral("A client's stock in a warehouse as at a day, with what is reserved and available.")},
                {QStringLiteral("dest_printer"), QStringLiteral("SYSTEM")},
                {QStringLiteral("changed_by"), QStringLiteral("SYSTEM")},
                {QStringLiteral("changed_at"), now}});
    struct Parameter { const char* report; int seq; const char* code; const char* flag; };
    const Parameter parameters[] = {
        {"Stock Status", 1, "CLIENT", "M"},     {"Stock Status", 2, "WAREHOUSE", "O"},
        {"Stock Status", 3, "USER ID", "D"},    {"Stock Status", 4, "AS AT DATE", "O"},
        {"Stock On Hand", 1, "CLIENT", "M"},    {"Stock On Hand", 2, "WAREHOUSE", "O"},
        {"Sales Order Serial List", 1, "CLIENT", "M"}, {"Sales Order Serial List", 2, "SALESORDER", "M"},
    };
    for (const Parameter& p : parameters)
        // Values rather than a select list: bound values there would reach PostgreSQL as text.
        ctx.exec("INSERT INTO system_report_detail (report_id, param_seq, param_code, param_flag, changed_by, changed_at)"
                 " VALUES ((SELECT report_id FROM system_report WHERE report_name = ?1), ?2, ?3, ?4, 'SYSTEM', ?5)",
                 {QString::fromLatin1(p.report), p.seq, QString::fromLatin1(p.code), QString::fromLatin1(p.flag), now});

    const char* access[][2] = {{"SYSADMIN", "Stock Status"},      {"SUPERVISOR", "Stock Status"},
                               {"CLERK", "Stock Status"},         {"SYSADMIN", "Stock On Hand"},
                               {"SUPERVISOR", "Stock On Hand"},   {"SYSADMIN", "Sales Order Serial List"}};
    for (const auto& a : access)
        ctx.exec("INSERT INTO user_group_access_control (user_group, param_group, param_code) VALUES (?1, 'REPORT', ?2)"
                 " ON CONFLICT (user_group, param_group, param_code) DO NOTHING",
                 {QString::fromLatin1(a[0]), QString::fromLatin1(a[1])});

    addRowsIfMissing(ctx, QStringLiteral("report_procedure"), {QStringLiteral("ref_group"), QStringLiteral("ref_code")},
                     {QStringLiteral("ref_group"), QStringLiteral("ref_code"), QStringLiteral("ref_name"),
                      QStringLiteral("description"), QStringLiteral("changed_by"), QStringLiteral("changed_at")},
                     {{"PROCEDURE", "EMAIL_STOCK_STATUS", "rpt_stock_status", "Stock status report e-mail", "SYSTEM", now}});
    // Every Monday at seven, from the coming one.
    const QDate monday = now.date().addDays(8 - now.date().dayOfWeek());
    ctx.insert(QStringLiteral("email_schedule"),
               {{QStringLiteral("client"), QStringLiteral("DEMO")},
                {QStringLiteral("email_code"), QStringLiteral("EMAIL_STOCK_STATUS")},
                {QStringLiteral("period_type"), QStringLiteral("WEEK")},
                {QStringLiteral("send_time"), QStringLiteral("07:00")},
                {QStringLiteral("next_due"), monday},
                {QStringLiteral("subject"), QStringLiteral("Weekly stock status")},
                {QStringLiteral("message"), QStringLiteral("Your stock with us as at this morning is attached.")},
                {QStringLiteral("changed_by"), QStringLiteral("SYSTEM")},
                {QStringLiteral("changed_at"), now}});
}

void demoReports(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    struct Row { const char* name; const char* type; const char* group; const char* templ; const char* description; };
    const Row rows[] = {
        {"Stock On Hand", "SITE REPORTS", "STOCK", "StockOnHand.rpt",
         "Stock of a client in a warehouse by zone and location, with quantities and values."},
        {"Sales Order Serial List", "SYSTEM REPORTS", "SALES", "SaleOrderSerialList.rpt",
         "The serial numbers recorded against a sales order."},
    };
    for (const Row& r : rows) {
        ctx.insert(QStringLiteral("system_report"),
                   {{QStringLiteral("report_name"), r.name}, {QStringLiteral("report_type"), r.type},
                    {QStringLiteral("report_group"), r.group}, {QStringLiteral("template_name"), r.templ},
                    {QStringLiteral("report_description"), r.description},
                    {QStringLiteral("dest_printer"), QStringLiteral("SYSTEM")},
                    {QStringLiteral("changed_by"), QStringLiteral("SYSTEM")}, {QStringLiteral("changed_at"), now}});
    }
    demoCatalogue(ctx);
}

} // namespace

void registerReports()
{
    registerProcedure(QStringLiteral("report_output_printer_get"), report_output_printer_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("report_history_insert"), report_history_insert, Access::Write, actor(4));
    registerProcedure(QStringLiteral("rpt_stock_on_hand"), rpt_stock_on_hand, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_client_details"), rpt_client_details, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_sale_order_serial_list"), rpt_sale_order_serial_list, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_stock_status"), rpt_stock_status, Access::Read, signedOn());

    registerProcedure(QStringLiteral("system_report_group_get"), system_report_group_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("system_report_get"), system_report_get, Access::Read, actor(1));
    registerProcedure(QStringLiteral("system_report_master_update"), system_report_master_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("system_report_master_delete"), system_report_master_delete, Access::Write, actor(1));
    registerProcedure(QStringLiteral("system_report_parameter_get"), system_report_parameter_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("system_report_detail_update"), system_report_detail_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("system_report_detail_delete"), system_report_detail_delete, Access::Write, actor(1));
    registerProcedure(QStringLiteral("get_report_access"), get_report_access, Access::Read, signedOn());
    registerProcedure(QStringLiteral("delete_report_access"), delete_report_access, Access::Write, signedOn());
    registerProcedure(QStringLiteral("user_group_access_control_update"), user_group_access_control_update, Access::Write, actor(5));

    registerProcedure(QStringLiteral("email_schedule_get"), email_schedule_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("email_schedule_update"), email_schedule_update, Access::Write, actor(8));
    registerProcedure(QStringLiteral("email_schedule_delete"), email_schedule_delete, Access::Write, actor(3));
    registerProcedure(QStringLiteral("email_queue_list_get"), email_queue_list_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("email_queue_delete"), email_queue_delete, Access::Write, actor(1));

    registerInitStep(QStringLiteral("reports"), demoReports);
}

} // namespace server::procedures
