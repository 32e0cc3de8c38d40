// Procedures of the configuration screen's remaining options and of the control-parameter
// pop-up: client, customer and company control parameters, order types, the work-day
// calendar (with the month insert the screen sends as a plain statement), task
// priorities, units of measure, the device registry, report procedures, captions and
// languages; with the demo installation's rows for them.
//
// Every updating procedure checks what it is sent and refuses a bad value with a status
// row that says why; nothing is written then.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

namespace server::procedures {

namespace {

using platform::ResultTable;

bool refuse(Context& ctx, const QString& message, const QString& detail = QString())
{
    ctx.answerStatus(-1, message, detail);
    return false;
}

bool isCode(const QString& value)
{
    static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9_()\\-/&. ]+$"));
    return code.match(value).hasMatch();
}

// A whole number argument within [low, high]; empty when it is not one.
std::optional<qint64> wholeIn(const Args& args, int i, qint64 low, qint64 high)
{
    bool ok = false;
    const double value = key(args, i).toDouble(&ok);
    if (!ok || std::floor(value) != value || value < low || value > high)
        return std::nullopt;
    return qint64(value);
}

QString yn(const Args& args, int i)
{
    return key(args, i) == u"Y" ? QStringLiteral("Y") : QStringLiteral("N");
}

bool isParameterCode(Context& ctx, const QString& group, const QString& code)
{
    return anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = ?1 AND param_code = ?2", {group, code});
}

// ---- client control parameters --------------------------------------------------------

// client_parameter_list_get (client, customer, group): the parameters a client (or one
// of its customers) has in a group: every code the installation offers for the group
// (the parameter codes of that group, in their order, with the value type their values
// take) and every code the client holds in it, with the client's description, value,
// flag and value type where it has set them (no value or flag where it has not).
void client_parameter_list_get(Context& ctx, const Args& args)
{
    const QVariantList binds{key(args, 0), key(args, 1), key(args, 2)};
    ctx.answerQuery(
        "SELECT x.default_flag AS default_flag, x.param_value AS param_value, x.Param_Code AS Param_Code,"
        " x.Param_desc AS Param_desc, x.value_type AS value_type FROM ("
        " SELECT c.default_flag AS default_flag, c.param_value AS param_value, p.param_code AS Param_Code,"
        "  COALESCE(c.param_desc, p.param_desc) AS Param_desc, COALESCE(c.value_type, p.value_type) AS value_type,"
        "  p.sort_seq AS seq"
        " FROM parameter p LEFT JOIN client_parameter c ON c.client = ?1 AND c.customer = ?2"
        "  AND c.param_group = p.param_group AND c.param_code = p.param_code"
        " WHERE p.param_group = ?3"
        " UNION ALL"
        " SELECT c.default_flag, c.param_value, c.param_code, c.param_desc, c.value_type, 100000"
        " FROM client_parameter c WHERE c.client = ?1 AND c.customer = ?2 AND c.param_group = ?3"
        "  AND NOT EXISTS (SELECT 1 FROM parameter p WHERE p.param_group = c.param_group"
        "   AND p.param_code = c.param_code)) x"
        " ORDER BY x.seq, x.Param_Code",
        binds);
}

// The client (or company) and customer an update names; false (and the status row) when
// they do not exist.
bool parameterOwner(Context& ctx, const QString& client, const QString& customer)
{
    if (client.isEmpty())
        return refuse(ctx, QStringLiteral("Invalid Client Code."));
    if (!anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client})
        && !anyRow(ctx, "SELECT 1 FROM company WHERE company = ?1", {client}))
        return refuse(ctx, QStringLiteral("Client %1 does not exist.").arg(client));
    if (!customer.isEmpty() && !anyRow(ctx, "SELECT 1 FROM customer WHERE client = ?1 AND customer = ?2",
                                       {client, customer}))
        return refuse(ctx, QStringLiteral("Customer %1 of client %2 does not exist.").arg(customer, client));
    return true;
}

// client_parameter_tbl_update (client, customer, group, code, description, value, flag,
// value type, user): sets one parameter of a client or customer. A BOOLEAN value is Y or
// N, a NUMERIC one a number. In the group BILL GROUP the flag is the state: "Y" the
// default group, "N" enabled, none "not in use" (the client's row goes).
void client_parameter_tbl_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0).toUpper();
    const QString customer = key(args, 1).toUpper();
    const QString group = key(args, 2);
    const QString code = key(args, 3);
    if (!parameterOwner(ctx, client, customer))
        return;
    if (group.isEmpty() || code.isEmpty()) {
        refuse(ctx, QStringLiteral("Please specify parameter group and code."));
        return;
    }
    if (!isCode(code)) {
        refuse(ctx, QStringLiteral("Parameter code \"%1\" may hold letters, digits, blanks and _()-/&. only.").arg(code));
        return;
    }
    const QString type = key(args, 7).toUpper();
    const QString value = args.text(5).trimmed();
    if (type == u"BOOLEAN" && !value.isEmpty() && value != u"Y" && value != u"N") {
        refuse(ctx, QStringLiteral("%1 takes Y or N.").arg(code), QStringLiteral("\"%1\" is not saved.").arg(value));
        return;
    }
    bool isNumber = false;
    value.toDouble(&isNumber);
    if (type == u"NUMERIC" && !value.isEmpty() && !isNumber) {
        refuse(ctx, QStringLiteral("%1 must be a number.").arg(code), QStringLiteral("\"%1\" is not saved.").arg(value));
        return;
    }
    const QString flag = key(args, 6).toUpper();
    const QVariantList keys{client, customer, group, code};
    if (group == u"BILL GROUP" && flag.isEmpty()) {
        ctx.exec("DELETE FROM client_parameter WHERE client = ?1 AND customer = ?2 AND param_group = ?3"
                 " AND param_code = ?4",
                 keys);
        ctx.answerStatus(0, QStringLiteral("Billing group %1 is not in use.").arg(code));
        return;
    }
    if (!flag.isEmpty() && flag != u"Y" && flag != u"N") {
        refuse(ctx, QStringLiteral("The flag of %1 is Y or N.").arg(code));
        return;
    }
    QString description = args.text(4).trimmed();
    if (description.isEmpty())
        description = ctx.scalar("SELECT param_desc FROM parameter WHERE param_group = ?1 AND param_code = ?2",
                                 {group, code})
                          .toString();
    ctx.upsert(QStringLiteral("client_parameter"),
               {QStringLiteral("client"), QStringLiteral("customer"), QStringLiteral("param_group"),
                QStringLiteral("param_code")},
               {{"client", client},
                {"customer", customer},
                {"param_group", group},
                {"param_code", code},
                {"param_desc", description.isEmpty() ? QVariant() : QVariant(description)},
                {"param_value", value.isEmpty() ? QVariant() : QVariant(value)},
                {"default_flag", flag.isEmpty() ? QStringLiteral("N") : flag},
                {"value_type", type.isEmpty() ? QVariant() : QVariant(type)},
                {"maker", makerOf(ctx, args, 8)},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Parameter %1 saved.").arg(code),
                     customer.isEmpty() ? QStringLiteral("Client %1").arg(client)
                                        : QStringLiteral("Customer %1 of client %2").arg(customer, client));
}

// client_parameter_tbl_delete (client, customer, group, code, user): removes what the
// client set for one parameter, so that the default applies again. A blank code is
// refused: a delete names what it removes.
void client_parameter_tbl_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    const QString group = key(args, 2);
    const QString code = key(args, 3);
    if (client.isEmpty()) {
        refuse(ctx, QStringLiteral("Invalid Client Code."));
        return;
    }
    if (group.isEmpty() || code.isEmpty()) {
        refuse(ctx, QStringLiteral("Please choose the parameter to delete."),
               QStringLiteral("Click its row in the list first."));
        return;
    }
    const qint64 gone = ctx.exec("DELETE FROM client_parameter WHERE client = ?1 AND customer = ?2"
                                 " AND param_group = ?3 AND param_code = ?4",
                                 {client, customer, group, code});
    if (gone == 0) {
        refuse(ctx, QStringLiteral("Parameter %1 has no value of its own to delete.").arg(code));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Parameter %1 deleted: the default applies.").arg(code));
}

// ---- order types --------------------------------------------------------------------------

const char* const kOrderFlags[] = {"regular", "day_1",   "day_2",   "day_3",   "day_4",    "day_5",
                                   "day_6",   "day_7",   "week_1",  "week_2",  "week_3",   "week_4",
                                   "month_1", "month_2", "month_3", "month_4", "month_5",  "month_6",
                                   "month_7", "month_8", "month_9", "month_10", "month_11", "month_12"};

// lookup_ordertype (group, order type): one order type with its recurrence.
void lookup_ordertype(Context& ctx, const Args& args)
{
    QByteArray columns = "description AS order_desc, order_class";
    for (const char* flag : kOrderFlags)
        columns += QByteArray(", ") + flag;
    ctx.answerQuery("SELECT " + columns + ", allocation_seq FROM order_type WHERE category = ?1 AND order_type = ?2",
                    {key(args, 0), key(args, 1)});
}

// upd_order_type (group, order type, class, description, recurring, days 1 to 7, weeks 1
// to 4, months 1 to 12, user, allocation priority N): creates or amends an order type of
// a group of ORDER_TYPE. A recurring type names at least one day; the allocation priority
// is 1 to 99 or none.
void upd_order_type(Context& ctx, const Args& args)
{
    const QString group = key(args, 0).toUpper();
    const QString type = key(args, 1).toUpper();
    if (group.isEmpty() || !isParameterCode(ctx, QStringLiteral("ORDER_TYPE"), group)) {
        refuse(ctx, group.isEmpty() ? QStringLiteral("Please choose the order-type group.")
                                    : QStringLiteral("%1 is not an order-type group.").arg(group));
        return;
    }
    if (type.isEmpty() || !isCode(type) || type.size() > 20) {
        refuse(ctx, QStringLiteral("Order type \"%1\" must be 1 to 20 letters, digits, blanks or _()-/&.").arg(type));
        return;
    }
    const QString orderClass = key(args, 2).toUpper();
    if (!orderClass.isEmpty() && !isParameterCode(ctx, QStringLiteral("ORDER CLASS"), orderClass)) {
        refuse(ctx, QStringLiteral("%1 is not an order class.").arg(orderClass));
        return;
    }
    const bool recurring = yn(args, 4) == u"Y";
    bool anyDay = false;
    for (int d = 5; d <= 11; ++d)
        anyDay = anyDay || yn(args, d) == u"Y";
    if (recurring && !anyDay) {
        refuse(ctx, QStringLiteral("At least 1 day must be specified"));
        return;
    }
    QVariant allocation;
    if (!key(args, 29).isEmpty()) {
        const auto seq = wholeIn(args, 29, 1, 99);
        if (!seq) {
            refuse(ctx, QStringLiteral("Only value from 1 to 99 is accepted."), QStringLiteral("Allocation Priority"));
            return;
        }
        allocation = *seq;
    }
    Columns values{{"category", group}, {"order_type", type}, {"order_class", orderClass.isEmpty() ? QVariant() : QVariant(orderClass)},
                   {"description", args.value(3)}};
    for (int k = 0; k < int(std::size(kOrderFlags)); ++k) {
        // An order type that does not recur keeps no days, weeks or months.
        const QString flag = k == 0 || recurring ? yn(args, 4 + k) : QStringLiteral("N");
        values.append({QString::fromLatin1(kOrderFlags[k]), flag});
    }
    values.append({"maker", makerOf(ctx, args, 28)});
    values.append({"last_update", ctx.now()});
    values.append({"allocation_seq", allocation});
    const bool created = ctx.upsert(QStringLiteral("order_type"), {QStringLiteral("category"), QStringLiteral("order_type")},
                                    values);
    ctx.answerStatus(0, created ? QStringLiteral("Order type %1 created.").arg(type)
                                : QStringLiteral("Order type %1 saved.").arg(type));
}

// Where each group's order types are used: table and column.
struct OrderTypeUse {
    const char* group;
    const char* table;
    const char* column;
};
const OrderTypeUse kOrderTypeUses[] = {
    {"SALES", "sales_order", "order_type"},      {"PURCHASE", "purchase_order", "order_type"},
    {"RECEIPT", "receipt_header", "receipt_type"}, {"TRANSPORT", "tms_transport_order", "order_type"},
};

// del_order_type (group, order type, user): refused while documents of the group use
// the type, or a configuration entry names it as the default.
void del_order_type(Context& ctx, const Args& args)
{
    const QString group = key(args, 0).toUpper();
    const QString type = key(args, 1).toUpper();
    if (!anyRow(ctx, "SELECT 1 FROM order_type WHERE category = ?1 AND order_type = ?2", {group, type})) {
        refuse(ctx, QStringLiteral("Order type %1 does not exist in group %2.").arg(type, group));
        return;
    }
    for (const OrderTypeUse& use : kOrderTypeUses) {
        if (group != QLatin1String(use.group))
            continue;
        const qint64 count = ctx.scalar(QByteArray("SELECT COUNT(*) FROM ") + use.table + " WHERE " + use.column
                                            + " = ?1",
                                        {type})
                                 .toLongLong();
        if (count > 0) {
            refuse(ctx, QStringLiteral("Order type %1 is in use.").arg(type),
                   QStringLiteral("%1 documents of group %2 have it.").arg(count).arg(group));
            return;
        }
    }
    const QString entry = ctx.scalar("SELECT cfg_code FROM system_config WHERE cfg_code IN"
                                     " ('DEFAULT SOTYPE', 'DEFAULT POTYPE', 'DEFAULT RCPTTYPE') AND cfg_value = ?1"
                                     " ORDER BY cfg_code LIMIT 1",
                                     {type})
                              .toString();
    if (!entry.isEmpty()) {
        refuse(ctx, QStringLiteral("Order type %1 is in use.").arg(type),
               QStringLiteral("Configuration entry %1 names it.").arg(entry));
        return;
    }
    ctx.exec("DELETE FROM order_type WHERE category = ?1 AND order_type = ?2", {group, type});
    ctx.answerStatus(0, QStringLiteral("Order type %1 deleted.").arg(type));
}

// ---- the work-day calendar ------------------------------------------------------------------

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// The number of a month named in English (any letter case); 0 for another name.
int englishMonth(const QString& name)
{
    for (int m = 0; m < 12; ++m)
        if (name.compare(QLatin1String(kMonthNames[m]), Qt::CaseInsensitive) == 0)
            return m + 1;
    return 0;
}

bool isYear(const QString& year)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{4}$"));
    return digits.match(year).hasMatch();
}

// calendar_workday_cyear_get: the years that have months.
void calendar_workday_cyear_get(Context& ctx, const Args&)
{
    ctx.answerQuery("SELECT DISTINCT cyear FROM calendar_workday ORDER BY cyear");
}

// calendar_workday_update (year, month name, work days N, user): one month's work days.
// The month is found by its name as stored, else by the number of its English name.
void calendar_workday_update(Context& ctx, const Args& args)
{
    const QString year = key(args, 0);
    const QString month = key(args, 1);
    if (!isYear(year) || month.isEmpty()) {
        refuse(ctx, QStringLiteral("Please choose a year and a month."));
        return;
    }
    const auto days = wholeIn(args, 2, 0, 31);
    if (!days) {
        refuse(ctx, QStringLiteral("Work days are a whole number from 0 to 31."),
               QStringLiteral("\"%1\" is not saved.").arg(key(args, 2)));
        return;
    }
    qint64 changed = ctx.exec("UPDATE calendar_workday SET work_day = ?3, maker = ?4 WHERE cyear = ?1 AND cmonth = ?2",
                              {year, month, *days, makerOf(ctx, args, 3)});
    if (changed == 0 && englishMonth(month) > 0)
        changed = ctx.exec("UPDATE calendar_workday SET work_day = ?3, maker = ?4 WHERE cyear = ?1 AND nmonth = ?2",
                           {year, englishMonth(month), *days, makerOf(ctx, args, 3)});
    if (changed == 0) {
        refuse(ctx, QStringLiteral("%1 %2 is not in the calendar.").arg(month, year));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("%1 %2: %3 work days.").arg(month, year).arg(*days));
}

// The screen's month insert, sent as a plain statement: "insert into calendar_workday
// (cyear, nmonth, cmonth, work_day, maker) values (year, number, name, days, maker)".
// Its values are checked and bound; a month the year has already fails.
void insertCalendarMonth(Context& ctx, const Args& args)
{
    const QString year = key(args, 0);
    const auto month = wholeIn(args, 1, 1, 12);
    const QString name = key(args, 2);
    const auto days = wholeIn(args, 3, 0, 31);
    if (!isYear(year) || !month || name.isEmpty() || !days)
        ctx.raise(QStringLiteral("A calendar month needs a year of four digits, a month from 1 to 12, its name"
                                 " and 0 to 31 work days."));
    if (anyRow(ctx, "SELECT 1 FROM calendar_workday WHERE cyear = ?1 AND (nmonth = ?2 OR cmonth = ?3)",
               {year, *month, name}))
        ctx.raise(QStringLiteral("Month %1 of %2 is in the calendar already.").arg(name, year));
    ctx.exec("INSERT INTO calendar_workday (cyear, nmonth, cmonth, work_day, maker) VALUES (?1, ?2, ?3, ?4, ?5)",
             {year, *month, name, *days, key(args, 4)});
}

// ---- task priorities, units, devices ----------------------------------------------------------

// task_priority_get: row key, task type, description, priority.
void task_priority_get(Context& ctx, const Args&)
{
    ctx.answerQuery("SELECT task_type AS row_key, task_type AS Task_Type, description AS Description,"
                    " priority AS Priority FROM task_priority ORDER BY priority, task_type");
}

// upd_priority (task type, row key, priority N, description, user): a task type's
// priority, 1 to 99; the task types themselves are fixed.
void upd_priority(Context& ctx, const Args& args)
{
    const QString rowKey = key(args, 1);
    if (!anyRow(ctx, "SELECT 1 FROM task_priority WHERE task_type = ?1", {rowKey})) {
        refuse(ctx, QStringLiteral("Error! Invalid Task Type."));
        return;
    }
    const auto priority = wholeIn(args, 2, 1, 99);
    if (!priority) {
        refuse(ctx, QStringLiteral("The priority is a whole number from 1 to 99."),
               QStringLiteral("\"%1\" is not saved.").arg(key(args, 2)));
        return;
    }
    ctx.exec("UPDATE task_priority SET priority = ?2, maker = ?3, last_update = ?4 WHERE task_type = ?1",
             {rowKey, *priority, makerOf(ctx, args, 4), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Task type %1: priority %2.").arg(rowKey).arg(*priority));
}

// upd_uom (unit, description, decimals "Y"/"N", -, user): creates or amends a unit.
void upd_uom(Context& ctx, const Args& args)
{
    const QString unit = key(args, 0).toUpper();
    if (unit.isEmpty() || !isCode(unit) || unit.size() > 10) {
        refuse(ctx, QStringLiteral("Unit code \"%1\" must be 1 to 10 letters, digits or _()-/&.").arg(unit));
        return;
    }
    const QString description = key(args, 1);
    if (description.isEmpty()) {
        refuse(ctx, QStringLiteral("Please give unit %1 a description.").arg(unit));
        return;
    }
    const bool created = ctx.upsert(QStringLiteral("uom"), {QStringLiteral("uom")},
                                    {{"uom", unit},
                                     {"description", description},
                                     {"decimals", yn(args, 2)},
                                     {"maker", makerOf(ctx, args, 4)},
                                     {"last_update", ctx.now()}});
    ctx.answerStatus(0, created ? QStringLiteral("Unit %1 created.").arg(unit) : QStringLiteral("Unit %1 saved.").arg(unit));
}

// del_uom (unit, user): refused while a product, its packing levels or stock use it.
void del_uom(Context& ctx, const Args& args)
{
    const QString unit = key(args, 0);
    if (!anyRow(ctx, "SELECT 1 FROM uom WHERE uom = ?1", {unit})) {
        refuse(ctx, QStringLiteral("Unit %1 does not exist.").arg(unit));
        return;
    }
    const std::pair<const char*, const char*> uses[] = {
        {"SELECT 1 FROM product WHERE base_uom = ?1", "a product's base unit"},
        {"SELECT 1 FROM product_uom WHERE uom = ?1", "a packing level of a product"},
        {"SELECT 1 FROM stock WHERE uom = ?1 AND qty > 0", "stock in it"}};
    for (const auto& [sql, what] : uses) {
        if (anyRow(ctx, sql, {unit})) {
            refuse(ctx, QStringLiteral("Unit %1 is in use.").arg(unit), QStringLiteral("It is %1.").arg(QLatin1String(what)));
            return;
        }
    }
    ctx.exec("DELETE FROM uom WHERE uom = ?1", {unit});
    ctx.answerStatus(0, QStringLiteral("Unit %1 deleted.").arg(unit));
}

// device_registry_get: device ID, name, type.
void device_registry_get(Context& ctx, const Args&)
{
    ctx.answerQuery("SELECT device_id AS Device_ID, device_name AS Device_Name, device_type AS Device_Type"
                    " FROM device_registry ORDER BY device_id");
}

// device_registry_update (user, device ID, name, type): registers or amends a device.
void device_registry_update(Context& ctx, const Args& args)
{
    const QString id = key(args, 1).toUpper();
    if (id.isEmpty() || !isCode(id) || id.size() > 30) {
        refuse(ctx, QStringLiteral("Device ID \"%1\" must be 1 to 30 letters, digits or _()-/&.").arg(id));
        return;
    }
    const QString type = key(args, 3).isEmpty() ? QStringLiteral("RF_PDA") : key(args, 3).toUpper();
    if (type.size() > 15) {
        refuse(ctx, QStringLiteral("The device type has 15 characters at most."));
        return;
    }
    const bool created = ctx.upsert(QStringLiteral("device_registry"), {QStringLiteral("device_id")},
                                    {{"device_id", id},
                                     {"device_name", args.value(2)},
                                     {"device_type", type},
                                     {"maker", makerOf(ctx, args, 0)},
                                     {"last_update", ctx.now()}});
    ctx.answerStatus(0, created ? QStringLiteral("Device %1 registered.").arg(id) : QStringLiteral("Device %1 saved.").arg(id));
}

// device_registry_delete (user, device ID).
void device_registry_delete(Context& ctx, const Args& args)
{
    if (ctx.exec("DELETE FROM device_registry WHERE device_id = ?1", {key(args, 1)}) == 0) {
        refuse(ctx, QStringLiteral("Device %1 is not registered.").arg(key(args, 1)));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Device %1 deleted.").arg(key(args, 1)));
}

// ---- report procedures --------------------------------------------------------------------

// The procedures a report reference may name: the registered ones, but for the tests'
// own.
QStringList offeredProcedures()
{
    QStringList names;
    for (const QString& name : registeredProcedureNames())
        if (!name.startsWith(u"test_"))
            names << name;
    return names;
}

// stored_procedure_get (type, option): `Name` of every procedure the server offers
// ("P": procedures; the option is accepted for the callers' sake).
void stored_procedure_get(Context& ctx, const Args& args)
{
    ResultTable table;
    table.columns = {QStringLiteral("Name")};
    if (isWord(args, 0, "P") || key(args, 0).isEmpty())
        for (const QString& name : offeredProcedures())
            table.rows.append({name});
    ctx.answer(table);
}

// update_report_procedure (group, reference code, procedure, user): points an existing
// reference code to another registered procedure.
void update_report_procedure(Context& ctx, const Args& args)
{
    const QString group = key(args, 0);
    const QString code = key(args, 1);
    const QString name = key(args, 2);
    if (!anyRow(ctx, "SELECT 1 FROM report_procedure WHERE ref_group = ?1 AND ref_code = ?2", {group, code})) {
        refuse(ctx, QStringLiteral("Reference code %1 does not exist.").arg(code));
        return;
    }
    if (name.isEmpty()) {
        refuse(ctx, QStringLiteral("Please choose the procedure of %1.").arg(code));
        return;
    }
    if (!offeredProcedures().contains(name, Qt::CaseInsensitive)) {
        refuse(ctx, QStringLiteral("%1 is not a procedure of this server.").arg(name),
               QStringLiteral("The reference keeps its procedure."));
        return;
    }
    ctx.exec("UPDATE report_procedure SET ref_name = ?3, changed_by = ?4, changed_at = ?5"
             " WHERE ref_group = ?1 AND ref_code = ?2",
             {group, code, name.toLower(), makerOf(ctx, args, 3), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("%1 now runs %2.").arg(code, name.toLower()));
}

// ---- captions and languages ---------------------------------------------------------------

// update_field_label (language, default caption, site caption, user): amends the site
// caption of an existing entry.
void update_field_label(Context& ctx, const Args& args)
{
    const QString language = key(args, 0);
    const QString caption = args.text(1);
    const QString siteCaption = args.text(2).trimmed();
    if (siteCaption.isEmpty()) {
        refuse(ctx, QStringLiteral("User Defined Field Name CANNOT be BLANK!"));
        return;
    }
    if (ctx.exec("UPDATE field_label SET ud_name = ?3, maker = ?4, last_update = ?5"
                 " WHERE language = ?1 AND org_name = ?2",
                 {language, caption, siteCaption, makerOf(ctx, args, 3), ctx.now()})
        == 0) {
        refuse(ctx, QStringLiteral("Language %1 has no caption \"%2\".").arg(language, caption));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Caption updated."), caption + QStringLiteral(" -> ") + siteCaption);
}

// update_language (language, language, font, font size, font height N, user, double
// byte, character set N): creates or amends a language and its font.
void update_language(Context& ctx, const Args& args)
{
    const QString language = key(args, 0).toUpper();
    if (language.isEmpty() || !isCode(language) || language.size() > 20) {
        refuse(ctx, QStringLiteral("Language code \"%1\" must be 1 to 20 letters, digits or _()-/&.").arg(language));
        return;
    }
    const QString font = key(args, 2).isEmpty() ? QStringLiteral("Tahoma") : key(args, 2);
    QVariant size;
    if (!key(args, 3).isEmpty()) {
        bool ok = false;
        const double points = key(args, 3).toDouble(&ok);
        if (!ok || points <= 0 || points > 72) {
            refuse(ctx, QStringLiteral("The font size is a number of points from 1 to 72."));
            return;
        }
        size = points;
    }
    QVariant charSet;
    if (!key(args, 7).isEmpty()) {
        const auto set = wholeIn(args, 7, 0, 255);
        if (!set) {
            refuse(ctx, QStringLiteral("The character set is a number from 0 to 255."));
            return;
        }
        charSet = *set;
    }
    const bool created = ctx.upsert(QStringLiteral("language"), {QStringLiteral("language")},
                                    {{"language", language},
                                     {"font_name", font},
                                     {"font_size", size},
                                     {"font_height", wholeIn(args, 4, 0, 10000).value_or(315)},
                                     {"dbcs_flag", yn(args, 6)},
                                     {"char_set", charSet},
                                     {"maker", makerOf(ctx, args, 5)},
                                     {"last_update", ctx.now()}});
    ctx.answerStatus(0, created ? QStringLiteral("Language %1 created.").arg(language)
                                : QStringLiteral("Language %1 saved.").arg(language));
}

// update_new_language (language, user): gives the language an entry for every default
// caption it lacks (those any language's dictionary holds and those recorded as
// missing), showing the default caption until the site sets its own.
void update_new_language(Context& ctx, const Args& args)
{
    const QString language = key(args, 0).toUpper();
    if (!anyRow(ctx, "SELECT 1 FROM language WHERE language = ?1", {language})) {
        refuse(ctx, QStringLiteral("Language %1 does not exist.").arg(language));
        return;
    }
    const ResultTable captions = ctx.query(
        "SELECT DISTINCT org_name FROM field_label WHERE language <> ?1"
        " UNION SELECT DISTINCT label_text FROM missing_label",
        {language});
    const QString maker = makerOf(ctx, args, 1);
    const QDateTime now = ctx.now();
    qint64 added = 0;
    for (const QVariantList& row : captions.rows)
        added += ctx.exec("INSERT INTO field_label (language, org_name, ud_name, maker, last_update)"
                          " VALUES (?1, ?2, ?2, ?3, ?4) ON CONFLICT (language, org_name) DO NOTHING",
                          {language, row.value(0), maker, now});
    ctx.answerStatus(0, QStringLiteral("%1 captions added to language %2.").arg(added).arg(language));
}

// ---- demo installation ------------------------------------------------------------------

void demoSystemConfiguration(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    // The control-parameter pop-up's tabs: the client's and the customer's groups.
    addParameters(ctx, QStringLiteral("CLT_UDF_GROUP"),
                  {{"CLIENT_PARAMETER", "Client Parameters", "Behaviour switches and defaults"},
                   {"CLIENT_INTERFACE", "Interface", "Export and import files"},
                   {"CLT_REPORT_FLAG", "Reports", "Report and label templates"},
                   {"BILL GROUP", "Billing Groups", "Billing groups the client uses"}});
    addParameters(ctx, QStringLiteral("CUST_UDF_GROUP"),
                  {{"CUSTOMER_PARAMETER", "Customer Parameters", "Customer switches and defaults"},
                   {"BILL GROUP", "Billing Groups", "Billing groups of the customer"}});
    ctx.exec("UPDATE parameter SET sort_seq = 9 WHERE param_group = 'CUST_UDF_GROUP' AND param_code = 'GENERAL'");
    // The codes each group offers, with the value type their values take.
    struct Code {
        const char* group;
        const char* code;
        const char* description;
        const char* type;
    };
    const Code codes[] = {
        {"CLIENT_PARAMETER", "STK_ADJ_AUTHORISATION", "Stock adjustments need approval", "BOOLEAN"},
        {"CLIENT_PARAMETER", "ALLOW_QA_RELABEL", "QA stock may be relabelled", "BOOLEAN"},
        {"CLIENT_PARAMETER", "GST_PERCENT", "GST percent", "NUMERIC"},
        {"CLIENT_PARAMETER", "DEFAULT RCPTTYPE", "Default receipt type", "TEXT"},
        {"CLIENT_PARAMETER", "DEFAULT_LOCATION_ASSIGN", "Default location assignment", "TEXT"},
        {"CLIENT_PARAMETER", "CLIENT_GROUP", "Client group", "TEXT"},
        {"CLIENT_INTERFACE", "EXPORT_FILE_EXT", "Export file extension", "TEXT"},
        {"CLIENT_INTERFACE", "FTP_IMPORT", "Folder of uploaded order files", "TEXT"},
        {"CLT_REPORT_FLAG", "REPORT_TEMPLATE_DO", "Delivery order template", "TEXT"},
        {"CLT_REPORT_FLAG", "DEFAULT_COPY_DO", "Copies of delivery orders", "NUMERIC"},
        {"CLT_REPORT_FLAG", "PRINTER_APP_DEFAULT", "Default printer", "TEXT"},
        {"CUSTOMER_PARAMETER", "DEFAULT_SO_GRADE", "Default grade of sales orders", "TEXT"},
        {"CUSTOMER_PARAMETER", "PARTIAL_DELIVERY", "Partial deliveries accepted", "BOOLEAN"},
        {"CUSTOMER_PARAMETER", "DELIVERY_LEAD_DAYS", "Days from order to delivery", "NUMERIC"},
    };
    int seq = 0;
    for (const Code& c : codes)
        ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, value_type, sort_seq, maker, last_update)"
                 " VALUES (?1, ?2, ?3, ?4, ?5, 'SYSTEM', ?6) ON CONFLICT (param_group, param_code) DO NOTHING",
                 {QString::fromLatin1(c.group), QString::fromLatin1(c.code), QString::fromLatin1(c.description),
                  QString::fromLatin1(c.type), ++seq, now});

    // Order-type groups and classes; a receipt type that recurs on Mondays and Thursdays.
    addParameters(ctx, QStringLiteral("ORDER_TYPE"),
                  {{"SALES", "Sales orders"}, {"PURCHASE", "Purchase orders"}, {"RECEIPT", "Receipts"},
                   {"TRANSPORT", "Transport orders"}});
    addParameters(ctx, QStringLiteral("ORDER CLASS"), {{"NORMAL", "Normal"}, {"RETAIL", "Retail"}});
    addRowsIfMissing(ctx, QStringLiteral("order_type"), {QStringLiteral("category"), QStringLiteral("order_type")},
                     {"category", "order_type", "description", "regular", "day_1", "day_4", "allocation_seq", "maker",
                      "last_update"},
                     {{"RECEIPT", "WEEKLY", "Weekly supplier delivery", "Y", "Y", "Y", 10, "SYSTEM", now}});

    // Devices and the report procedures the option shows.
    addRowsIfMissing(ctx, QStringLiteral("device_registry"), {QStringLiteral("device_id")},
                     {"device_id", "device_name", "device_type", "maker", "last_update"},
                     {{"RF01", "Receiving dock terminal", "RF_PDA", "SYSTEM", now},
                      {"RF02", "Despatch dock terminal", "RF_PDA", "SYSTEM", now},
                      {"SCAN01", "Packing bench scanner", "SCANNER", "SYSTEM", now}});
    addRowsIfMissing(ctx, QStringLiteral("report_procedure"), {QStringLiteral("ref_group"), QStringLiteral("ref_code")},
                     {"ref_group", "ref_code", "ref_name", "description", "changed_by", "changed_at"},
                     {{"PROCEDURE", "EXPORT STOCK STATUS", "rpt_stock_status", "Stock status export", "SYSTEM", now},
                      {"PROCEDURE", "EXPORT PRODUCT ATTRIBUTES", "get_product_info", "Product attribute export",
                       "SYSTEM", now}});

    // A second language with a few captions of its own.
    ctx.exec("INSERT INTO language (language, description, font_name, char_set, font_size, font_height, dbcs_flag)"
             " VALUES ('MALAY', 'Bahasa Melayu', 'Tahoma', 0, 8, 315, 'N') ON CONFLICT DO NOTHING");
    // The base language keeps no dictionary of its own: its captions are the defaults.
    for (const auto& [caption, malay] : {std::pair{"Warehouse", "Gudang"}, {"Location", "Lokasi"}, {"Zone", "Zon"}})
        ctx.exec("INSERT INTO field_label (language, org_name, ud_name, maker, last_update)"
                 " VALUES ('MALAY', ?1, ?2, 'SYSTEM', ?3) ON CONFLICT (language, org_name) DO NOTHING",
                 {QString::fromLatin1(caption), QString::fromLatin1(malay), now});
}

} // namespace

void registerSystemConfiguration()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("client_parameter_list_get"), client_parameter_list_get, read, signedOn());
    registerProcedure(QStringLiteral("client_parameter_tbl_update"), client_parameter_tbl_update, Access::Write, actor(9));
    registerProcedure(QStringLiteral("client_parameter_tbl_delete"), client_parameter_tbl_delete, Access::Write, actor(5));

    registerProcedure(QStringLiteral("lookup_ordertype"), lookup_ordertype, read, signedOn());
    registerProcedure(QStringLiteral("upd_order_type"), upd_order_type, Access::Write, actor(29));
    registerProcedure(QStringLiteral("del_order_type"), del_order_type, Access::Write, actor(3));

    registerProcedure(QStringLiteral("calendar_workday_cyear_get"), calendar_workday_cyear_get, read, signedOn());
    registerProcedure(QStringLiteral("calendar_workday_update"), calendar_workday_update, Access::Write, actor(4));
    // The configuration screen's work days, sent as a statement, which no call text scan
    // reads.
    registerValuesStatement(QStringLiteral("insert into calendar_workday (cyear, nmonth, cmonth, work_day, maker) values"),
                            5, insertCalendarMonth, Access::Write, actor(5).menu("mnuAdminConfig"));

    registerProcedure(QStringLiteral("task_priority_get"), task_priority_get, read, signedOn());
    registerProcedure(QStringLiteral("upd_priority"), upd_priority, Access::Write, actor(5));
    registerProcedure(QStringLiteral("upd_uom"), upd_uom, Access::Write, actor(5));
    registerProcedure(QStringLiteral("del_uom"), del_uom, Access::Write, actor(2));
    registerProcedure(QStringLiteral("device_registry_get"), device_registry_get, read, signedOn());
    registerProcedure(QStringLiteral("device_registry_update"), device_registry_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("device_registry_delete"), device_registry_delete, Access::Write, actor(1));

    registerProcedure(QStringLiteral("stored_procedure_get"), stored_procedure_get, read, signedOn());
    registerProcedure(QStringLiteral("update_report_procedure"), update_report_procedure, Access::Write, actor(4));

    registerProcedure(QStringLiteral("update_field_label"), update_field_label, Access::Write, actor(4));
    registerProcedure(QStringLiteral("update_language"), update_language, Access::Write, actor(6));
    registerProcedure(QStringLiteral("update_new_language"), update_new_language, Access::Write, actor(2));

    registerInitStep(QStringLiteral("system configuration options"), demoSystemConfiguration);
}

} // namespace server::procedures
