// Procedures of the grid column layouts and tab strips: the layouts by grid key, the
// warehouse map's layout, the size and grade matrix header, code prefixes, parameter
// code lists and the tabs each screen shows; and the demo installation's layouts and
// tabs.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

#include <initializer_list>

namespace server::procedures {

namespace {

const QStringList kLayoutColumns = {"col_title", "col_width", "col_align", "form_width"};

// ---- layouts --------------------------------------------------------------------

// One row per column of the key's layout, in column order.
void system_gridtitle_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT col_title, col_width, col_align, form_width, col_name "
                    "FROM grid_layout WHERE grid_key = ?1 ORDER BY col_no",
                    {args.text(0).trimmed()});
}

// The warehouse map: three position columns (bay, level, slot) and one column per aisle
// of the warehouse's locations that have a slot (those a map cell stands for), titled
// with the aisle code. No rows for a warehouse that does not exist.
void system_gridtitle_whse_aisle(Context& ctx, const Args& args)
{
    const QString warehouse = args.text(0).trimmed();
    platform::ResultTable table;
    table.columns = kLayoutColumns;
    if (ctx.scalar("SELECT COUNT(*) FROM warehouse WHERE warehouse = ?1", {warehouse}).toInt() == 0) {
        ctx.answer(table);
        return;
    }
    for (const char* title : {"Bay", "Level", "Slot"})
        table.rows.append({QString::fromLatin1(title), 5, QStringLiteral("C"), 0});
    const platform::ResultTable aisles =
        ctx.query("SELECT DISTINCT aisle FROM location WHERE warehouse = ?1 AND coalesce(aisle, '') <> '' "
                  "AND coalesce(slot, '') <> '' ORDER BY aisle",
                  {warehouse});
    for (const QVariantList& aisle : aisles.rows)
        table.rows.append({aisle.value(0), 6, QStringLiteral("C"), 0});
    ctx.answer(table);
}

// The header of a size or grade matrix: the fixed columns of the kind, then one column
// per grade ("GRADE") or size ("SIZE") code. No rows for another kind. The grade matrix
// is the item enquiry's stock status: its three fixed columns hold each row's stock
// category, the item's base unit and the row's total over the grades
// (item_grade_stock_get answers them in that order), so every grade is a figure to click.
void gridbox_grade_matrix_generate(Context& ctx, const Args& args)
{
    const QString kind = args.text(0).trimmed().toUpper();
    platform::ResultTable table;
    table.columns = {"col_title", "col_width", "col_align"};
    QStringList fixed;
    QString group;
    if (kind == QLatin1String("GRADE")) {
        table.rows.append({QStringLiteral("Stock Status"), 16, QStringLiteral("L")});
        table.rows.append({QStringLiteral("UOM"), 6, QStringLiteral("C")});
        table.rows.append({QStringLiteral("Total"), 8, QStringLiteral("R")});
        group = QStringLiteral("GRADE");
    } else if (kind == QLatin1String("SIZE")) {
        fixed = {"Grade", "Colour", "Class", "UOM"};
        group = QStringLiteral("SIZE");
    } else {
        ctx.answer(table);
        return;
    }
    for (const QString& title : fixed)
        table.rows.append({title, 7, QStringLiteral("L")});
    const platform::ResultTable codes =
        ctx.query("SELECT param_code FROM parameter WHERE param_group = ?1 AND status = 'ACTIVE' "
                  "ORDER BY sort_seq, param_code",
                  {group});
    for (const QVariantList& code : codes.rows)
        table.rows.append({code.value(0), 7, QStringLiteral("R")});
    ctx.answer(table);
}

// ---- code prefixes -------------------------------------------------------------

// The first characters of the codes of one kind, each once, in order: clients,
// the company directory's entities ("ENTITY"), or a client's customers (after "ALL") or suppliers.
void prefix_listing_get(Context& ctx, const Args& args)
{
    const QString kind = args.text(0).trimmed().toUpper();
    const QString client = args.text(1).trimmed();
    QByteArray sql;
    QVariantList binds;
    if (kind == QLatin1String("CLIENT")) {
        sql = "SELECT DISTINCT UPPER(SUBSTR(client, 1, 1)) AS prefix FROM client ORDER BY 1";
    } else if (kind == QLatin1String("ENTITY")) {
        sql = "SELECT DISTINCT UPPER(SUBSTR(entity_code, 1, 1)) AS prefix FROM entity ORDER BY 1";
    } else if (kind == QLatin1String("CUSTOMER")) {
        // "ALL" first: the customer screen lists every customer for it.
        sql = "SELECT prefix FROM (SELECT 'ALL' AS prefix, 0 AS seq UNION"
              " SELECT DISTINCT UPPER(SUBSTR(customer, 1, 1)), 1 FROM customer WHERE client = ?1) x"
              " ORDER BY seq, prefix";
        binds = {client};
    } else if (kind == QLatin1String("SUPPLIER")) {
        sql = "SELECT DISTINCT UPPER(SUBSTR(supplier, 1, 1)) AS prefix FROM supplier WHERE client = ?1 ORDER BY 1";
        binds = {client};
    } else {
        ctx.answer({{"prefix"}, {}});
        return;
    }
    ctx.answerQuery(sql, binds);
}

// ---- parameter codes -----------------------------------------------------------

// The codes of a parameter group. Selection flags: "Y" active codes only; "DESC" in
// order of description; anything else ("DS", "N", NULL) every code in the group's
// own order. `code`, when given, narrows the list to that code.
platform::ResultTable parameterCodes(Context& ctx, const QString& group, const QString& code,
                                     const QString& flag, const QByteArray& columns)
{
    QByteArray sql = "SELECT " + columns + " FROM parameter WHERE param_group = ?1"
                     " AND (?2 IS NULL OR param_code = ?2)";
    if (flag == QLatin1String("Y"))
        sql += " AND status = 'ACTIVE'";
    sql += flag == QLatin1String("DESC") ? " ORDER BY param_desc, param_code"
                                         : " ORDER BY sort_seq, param_code";
    return ctx.query(sql, {group, code.isEmpty() ? QVariant() : QVariant(code)});
}

// The administration tools a user group may run: the codes of this parameter group that
// the group is granted on the user group screen (an access list of the same name).
const QString kToolListGroup = QStringLiteral("MISCELL_UTILITY_ZEV");

// The tool list of the miscellaneous tools screen: the row number first, the tool's code
// second and its description third, as the screen reads them by position. Only the
// tools granted to the group of the signed-on user: the list is the tools' only gate, so
// the group the workstation names counts only where no session tells.
void toolList(Context& ctx, const Args& args)
{
    QString group = args.text(3).trimmed();
    const QString code = args.text(1).trimmed();
    if (ctx.session())
        group = ctx.scalar("SELECT user_group FROM app_user WHERE user_id = ?1", {ctx.actingUser()}).toString();
    platform::ResultTable table =
        ctx.query("SELECT 0 AS Seq, p.param_code AS Param_Code, p.param_desc AS Param_desc, p.param_value"
                  " FROM parameter p WHERE p.param_group = ?1 AND p.status = 'ACTIVE'"
                  "   AND (?2 IS NULL OR p.param_code = ?2)"
                  "   AND EXISTS (SELECT 1 FROM user_group_access_control a WHERE a.user_group = ?3"
                  "               AND a.param_group = ?1 AND a.param_code = p.param_code)"
                  " ORDER BY p.param_desc, p.param_code",
                  {kToolListGroup, code.isEmpty() ? QVariant() : QVariant(code), group});
    for (int i = 0; i < table.rows.size(); ++i)
        table.rows[i][0] = i + 1;
    ctx.answer(std::move(table));
}

// Two shapes share the name: (group, code, flag, user group) lists a group's codes;
// (code, user) reads one of a user's own parameters (the last client chosen ...).
void parameter_get(Context& ctx, const Args& args)
{
    if (args.count() == 2) {
        ctx.answerQuery("SELECT param_code AS Param_Code, param_value "
                        "FROM user_parameter WHERE param_code = ?1 AND user_id = ?2",
                        {args.text(0).trimmed(), args.text(1).trimmed()});
        return;
    }
    if (args.text(0).trimmed() == kToolListGroup) {
        toolList(ctx, args);
        return;
    }
    ctx.answer(parameterCodes(ctx, args.text(0).trimmed(), args.text(1).trimmed(),
                              args.text(2).trimmed().toUpper(),
                              "param_code AS Param_Code, param_desc AS Param_desc, param_value, "
                              "default_flag, status"));
}

// The grid form of a group's codes (rows read by position): the configuration screen's
// kind list ("SYSCONFIGPARAMGRP") shows the description first, the code second and the
// value (a kind's longest code) third; its code list ("SYSCONFIGPARAM") the code,
// description, value, maker and time of change; every other list ("PARAMETER") the code,
// description and value.
void parameter_get2(Context& ctx, const Args& args)
{
    const QString kind = args.text(0).trimmed().toUpper();
    const QByteArray columns =
        kind == QLatin1String("SYSCONFIGPARAMGRP")
            ? QByteArray("param_desc AS Param_desc, param_code AS Param_Code, param_value")
        : kind == QLatin1String("SYSCONFIGPARAM")
            ? QByteArray("param_code AS Param_Code, param_desc AS Param_desc, param_value, maker,"
                         " last_update AS Last_Update")
            : QByteArray("param_code AS Param_Code, param_desc AS Param_desc, param_value");
    ctx.answer(parameterCodes(ctx, args.text(1).trimmed(), args.text(2).trimmed(),
                              args.text(3).trimmed().toUpper(), columns));
}

// ---- tabs ----------------------------------------------------------------------

// The tabs of one screen for one user: the active rows of the form key whose minimum
// access level the user's group reaches, in their order.
void app_form_control_get(Context& ctx, const Args& args)
{
    const QVariant level = ctx.scalar("SELECT g.access_level FROM app_user u "
                                      "JOIN user_group g ON g.user_group = u.user_group "
                                      "WHERE u.user_id = ?1",
                                      {args.text(0).trimmed()});
    ctx.answerQuery("SELECT key_code, key_desc, tool_tip, tag AS Tag FROM app_form_control "
                    "WHERE form_key = ?1 AND status = 'ACTIVE' AND min_access_level <= ?2 "
                    "ORDER BY seq, key_code",
                    {args.text(1).trimmed(), level.isNull() ? 0 : level.toInt()});
}

// ---- demo installation -----------------------------------------------------------

struct Col {
    const char* title;
    int width;
    const char* align;
};

struct Layout {
    const char* key;
    int formWidth;
    std::initializer_list<Col> columns;
};

// The layouts of the grids built so far: screens and the look-up window's kinds.
const Layout kLayouts[] = {
    // look-up window kinds
    {"CLIENT", 6600, {{"Client", 12, "L"}, {"Client Name", 40, "L"}}},
    {"DESPATCH_CLIENT", 6600, {{"Client", 12, "L"}, {"Client Name", 40, "L"}}},
    // Also the company profiles' list (acc_company_get's columns): the look-up shows the first two.
    {"COMPANY", 6600, {{"Company", 12, "L"}, {"Company Name", 40, "L"}, {"Address", 24, "L"}, {"-", 0, "L"},
                       {"-", 0, "L"}, {"Town", 14, "L"}, {"State", 18, "L"}, {"Country", 8, "C"},
                       {"Post Code", 9, "L"}, {"Telephone", 12, "L"}, {"Fax", 12, "L"}, {"-", 0, "L"},
                       {"-", 0, "L"}, {"Business Number", 17, "L"}, {"GST Number", 14, "L"}, {"GST %", 6, "R"},
                       {"Currency", 8, "C"}, {"-", 0, "L"}, {"Status", 8, "L"}}},
    {"COMPANY CLIENT", 6600, {{"Client", 12, "L"}, {"Client Name", 40, "L"}}},
    {"CUSTOMER", 8400, {{"Customer", 12, "L"}, {"Customer Name", 35, "L"}, {"City", 15, "L"},
                        {"Country", 8, "C"}}},
    {"SUPPLIER", 7200, {{"Supplier", 12, "L"}, {"Supplier Name", 35, "L"}, {"Country", 8, "C"}}},
    {"ENTITY", 7800, {{"Entity", 12, "L"}, {"Name", 40, "L"}, {"Country", 8, "C"}}},
    {"PARAMETER", 6600, {{"Code", 12, "L"}, {"Description", 40, "L"}, {"-", 35, "L"}}},
    {"POPUPHELPPARAMETER", 6600, {{"Code", 12, "L"}, {"Description", 40, "L"}, {"Value", 35, "L"}}},
    {"ITEM", 9000, {{"Item", 15, "L"}, {"Description", 40, "L"}, {"UOM", 6, "C"}, {"Status", 8, "C"},
                    {"Supplier", 10, "L"}}},
    {"POPUPHELPITEM", 9000, {{"Item", 15, "L"}, {"Description", 40, "L"}, {"UOM", 6, "C"},
                             {"Status", 8, "C"}, {"Supplier", 10, "L"}}},
    {"POPUPHELPITEM_UOM", 4000, {{"UOM", 10, "C"}}},
    {"POPUPHELPSIZECOLORCLASS", 4000, {{"Attribute", 20, "L"}}},
    {"POPUPHELPBILL_UOM", 4000, {{"Bill UOM", 15, "L"}}},
    {"WAREHOUSE", 6600, {{"Warehouse", 12, "L"}, {"Description", 40, "L"}}},
    {"WHSE_CLT", 6600, {{"Warehouse", 12, "L"}, {"Description", 40, "L"}}},
    {"WHSE_USER", 6600, {{"Warehouse", 12, "L"}, {"Description", 40, "L"}}},
    {"LOCATION", 9600, {{"Location", 14, "L"}, {"Zone", 6, "C"}, {"Bonded", 6, "C"}, {"Status", 9, "C"},
                        {"Multi SKU", 7, "C"}, {"SKU Count", 7, "R"}, {"Pallet Unit", 8, "R"},
                        {"Pallet Count", 8, "R"}, {"Pick Hold", 7, "C"}}},
    {"POPUPHELPLOCATION", 9600, {{"Location", 14, "L"}, {"Zone", 6, "C"}, {"Bonded", 6, "C"},
                                 {"Status", 9, "C"}, {"Multi SKU", 7, "C"}, {"SKU Count", 7, "R"},
                                 {"Pallet Unit", 8, "R"}, {"Pallet Count", 8, "R"}, {"Pick Hold", 7, "C"}}},
    {"LOCATION NO", 9600, {{"Location", 14, "L"}, {"Zone", 6, "C"}, {"Bonded", 6, "C"}, {"Status", 9, "C"},
                           {"Multi SKU", 7, "C"}, {"SKU Count", 7, "R"}, {"Pallet Unit", 8, "R"},
                           {"Pallet Count", 8, "R"}}},
    {"LOCATION FR", 9600, {{"Location", 14, "L"}, {"Zone", 6, "C"}, {"Bonded", 6, "C"}, {"Status", 9, "C"},
                           {"Multi SKU", 7, "C"}, {"SKU Count", 7, "R"}, {"Pallet Unit", 8, "R"},
                           {"Pallet Count", 8, "R"}}},
    {"LOCATION TO", 9600, {{"Location", 14, "L"}, {"Zone", 6, "C"}, {"Bonded", 6, "C"}, {"Status", 9, "C"},
                           {"Multi SKU", 7, "C"}, {"SKU Count", 7, "R"}, {"Pallet Unit", 8, "R"},
                           {"Pallet Count", 8, "R"}}},
    {"APP_STATUS", 5400, {{"Status", 12, "L"}, {"Description", 30, "L"}}},
    {"DEBTOR", 6600, {{"Company", 12, "L"}, {"Company Name", 40, "L"}}},
    {"CREDITOR", 6600, {{"Company", 12, "L"}, {"Company Name", 40, "L"}}},
    {"CRM JOB", 10800, {{"Job No", 10, "L"}, {"Customer", 10, "L"}, {"Status", 8, "C"},
                        {"Customer Name", 25, "L"}, {"Warranty", 10, "L"}, {"Item", 12, "L"},
                        {"Description", 25, "L"}}},
    {"CRM CUSTOMER", 10800, {{"Customer", 10, "L"}, {"ID No", 10, "L"}, {"Name", 25, "L"},
                             {"Block", 6, "L"}, {"Unit", 6, "L"}, {"Street", 20, "L"},
                             {"Building", 15, "L"}, {"Country", 8, "C"}, {"Post Code", 8, "L"}}},
    {"LOAD REFERENCE", 10800, {{"Load", 25, "L"}, {"Client", 10, "L"}, {"Route", 8, "L"},
                               {"Carrier", 10, "L"}, {"Vehicle", 10, "L"}, {"Driver", 12, "L"},
                               {"Container", 12, "L"}}},
    {"SHIP PACK", 9600, {{"Shipment", 14, "L"}, {"Customer", 10, "L"}, {"Status", 12, "C"}, {"Date", 12, "C"},
                         {"Carrier", 10, "L"}, {"Container", 12, "L"}}},
    {"PALLET_QUERY", 4000, {{"Pallet", 20, "L"}}},
    {"PALLET_SCAN", 4000, {{"Pallet", 20, "L"}}},
    {"POPUPHELPPURCHASE", 10200, {{"Order No", 14, "L"}, {"Reference", 14, "L"}, {"Created", 12, "C"},
                                  {"Supplier", 25, "L"}, {"L/C", 12, "L"}, {"Status", 12, "C"}}},
    {"POPUPHELPSTOCKCOUNT", 8400, {{"Count Ref", 14, "L"}, {"Description", 30, "L"}, {"Status", 12, "C"},
                                   {"Date", 12, "C"}}},
    {"REPORT", 9000, {{"Report", 30, "L"}, {"Template", 25, "L"}, {"Group", 12, "L"}}},
    {"TIME_INTERVAL", 3000, {{"Time", 8, "C"}}},
    {"TRX_CODE", 8400, {{"Code", 10, "L"}, {"Description", 30, "L"}, {"Quoted", 6, "C"}, {"Tax", 6, "C"}}},
    {"POPUPHELPLOAD_UNLOAD", 10800, {{"Point", 10, "L"}, {"Name", 25, "L"}, {"Address", 25, "L"},
                                     {"Address 2", 20, "L"}, {"Country", 8, "C"}, {"Post Code", 8, "L"}}},
    {"STOCK_OWNER", 6600, {{"Stock Owner", 12, "L"}, {"Name", 40, "L"}}},
    {"QRYINTERFACE", 6000, {{"Reference", 20, "L"}, {"Queued", 16, "C"}}},
    {"QRYIFARCHIVE", 6000, {{"Reference", 20, "L"}, {"Queued", 16, "C"}}},
    {"SYSOBJECT_FIELD", 5400, {{"Activity", 30, "L"}}},
    {"ATTRIBUTE", 4800, {{"Value", 20, "L"}, {"Available", 10, "R"}}},
    {"SERIALHELP", 9600, {{"Serial No", 18, "L"}, {"Item", 12, "L"}, {"Grade", 5, "C"}, {"Pallet", 12, "L"},
                          {"Location", 12, "L"}, {"Received", 10, "C"}}},
    {"SUBSTITUTE", 8400, {{"Item", 15, "L"}, {"Description", 30, "L"}, {"UOM", 6, "C"},
                          {"Available", 10, "R"}}},
    {"USERGROUPHELP", 6600, {{"User Group", 15, "L"}, {"Description", 35, "L"}, {"Access Level", 8, "R"}}},
    {"WHSE_TASK", 9600, {{"Task", 10, "L"}, {"Item", 15, "L"}, {"Description", 30, "L"}, {"Qty", 8, "R"},
                         {"From", 12, "L"}, {"To", 12, "L"}}},
    // shared framework and neighbouring screens
    {"GRIDPREFIX", 0, {{"Prefix", 6, "C"}}},
    {"SYSCONFIGPARAMGRP", 0, {{"Description", 25, "L"}, {"Code", 12, "L"}, {"-", 0, "R"}}},
    {"POSTIT", 0, {{"Date", 14, "L"}, {"Reason", 12, "L"}, {"Remark", 45, "L"}, {"By", 10, "L"}}},
    {"frmABOUT", 0, {{"Item", 18, "L"}, {"Value", 45, "L"}}},
    {"Grid Key", 0, {{"Grid Key", 33, "L"}, {"Description", 35, "L"}}},
    {"GRIDCOL", 0, {{"Col #", 6, "R"}, {"Column Name", 22, "L"}, {"Fixed", 5, "C"}, {"-", 0, "L"},
                    {"Width", 6, "R"}}},
    {"ATTRIBUTES", 0, {{"Attribute", 14, "L"}, {"Description", 30, "L"}}},
    {"SERIALUPDATE", 0, {{"#", 5, "R"}, {"Serial No", 22, "L"}, {"Warranty No", 18, "L"}}},
    {"SERIALMAINTAIN", 0, {{"#", 5, "R"}, {"Item", 14, "L"}, {"Serial No", 20, "L"}, {"Supplier", 10, "L"},
                           {"Receipt", 12, "L"}, {"Receipt Date", 12, "C"}, {"Customer", 10, "L"},
                           {"Sales Order", 12, "L"}, {"Delivery Order", 14, "L"}}},
    {"FILEATTACH", 0, {{"File", 40, "L"}, {"Remark", 30, "L"}, {"Added By", 10, "L"}, {"Date", 12, "C"}}},
    {"LOCSTKHELPZONE", 0, {{"Zone", 8, "C"}}},
    {"LOCATIONSAISLE", 0, {{"Aisle", 8, "C"}}},
    {"LOCSTKHELPLOC", 0, {{"Location", 14, "L"}, {"% Used", 10, "R"}, {"% Weight", 12, "R"},
                          {"Status", 9, "C"}}},
    {"LOCSTKHELP", 0, {{"Client", 10, "L"}, {"Item", 15, "L"}, {"Available", 10, "R"}, {"Grade", 6, "C"}}},
    {"PRODUCTZONE", 0, {{"Zone", 10, "C"}}},
    {"PRODUCTUOM", 0, {{"UOM", 8, "C"}, {"Qty", 8, "R"}, {"Holds", 8, "C"}, {"Height", 7, "R"},
                       {"Width", 7, "R"}, {"Depth", 7, "R"}, {"Volume", 8, "R"}, {"Weight", 8, "R"},
                       {"-", 0, "L"}, {"Type", 8, "C"}}},
    // The stock picker's lists share their first eighteen columns (counts.cpp).
    {"STKQRY1", 0, {{"Grade", 5, "C"}, {"Qty Avail", 8, "R"}, {"Reference", 10, "L"}, {"Received", 12, "C"},
                    {"UOM", 5, "C"}, {"Lot", 10, "L"}, {"Batch", 10, "L"}, {"Expiry", 12, "C"},
                    {"Production", 12, "C"}, {"Color", 7, "L"}, {"Size", 5, "L"}, {"Class", 6, "L"},
                    {"Customs Lot", 10, "L"}, {"Owner", 8, "L"}, {"Packing", 7, "L"}, {"PPQ", 5, "R"},
                    {"Supplier", 8, "L"}, {"Item", 12, "L"}, {"Warehouse", 11, "L"}}},
    {"STKQRYPLT", 0, {{"Grade", 5, "C"}, {"Qty Avail", 8, "R"}, {"Reference", 10, "L"}, {"Received", 12, "C"},
                      {"UOM", 5, "C"}, {"Lot", 10, "L"}, {"Batch", 10, "L"}, {"Expiry", 12, "C"},
                      {"Production", 12, "C"}, {"Color", 7, "L"}, {"Size", 5, "L"}, {"Class", 6, "L"},
                      {"Customs Lot", 10, "L"}, {"Owner", 8, "L"}, {"Packing", 7, "L"}, {"PPQ", 5, "R"},
                      {"Supplier", 8, "L"}, {"Pallet", 12, "L"}, {"Warehouse", 11, "L"}, {"Location", 12, "L"}}},
    {"STKQRYLOC", 0, {{"Grade", 5, "C"}, {"Qty Avail", 8, "R"}, {"Reference", 10, "L"}, {"Received", 12, "C"},
                      {"UOM", 5, "C"}, {"Lot", 10, "L"}, {"Batch", 10, "L"}, {"Expiry", 12, "C"},
                      {"Production", 12, "C"}, {"Color", 7, "L"}, {"Size", 5, "L"}, {"Class", 6, "L"},
                      {"Customs Lot", 10, "L"}, {"Owner", 8, "L"}, {"Packing", 7, "L"}, {"PPQ", 5, "R"},
                      {"Supplier", 8, "L"}, {"Location", 12, "L"}, {"Warehouse", 11, "L"}, {"Pallets", 6, "R"}}},
    // reports: the menu, the catalogue, the e-mail schedules and queue
    {"REPORTGROUP", 0, {{"Report Group", 14, "L"}, {"Description", 18, "L"}}},
    {"REPORTMENU", 0, {{"#", 4, "R"}, {"Report Name", 32, "L"}, {"Group", 10, "L"}, {"Template", 20, "L"},
                       {"Notes", 45, "L"}, {"Printer", 14, "L"}}},
    {"REPORTPARAM", 0, {{"Seq", 4, "R"}, {"Parameter", 16, "L"}, {"Description", 18, "L"}, {"Flag", 4, "C"},
                        {"Fixed Value", 14, "L"}, {"Type", 10, "L"}, {"-", 0, "L"}}},
    {"EMAILSCHREPORT", 0, {{"Client", 10, "L"}, {"Email Report Code", 20, "L"}, {"Interval", 7, "C"},
                           {"Time", 6, "C"}, {"Next Due", 12, "C"}, {"Last Sent", 15, "C"},
                           {"Subject", 30, "L"}, {"Message", 50, "L"}}},
    {"EMAILSCHJOB", 0, {{"#", 5, "R"}, {"Client", 10, "L"}, {"Procedure", 22, "L"}, {"Key 1", 14, "L"},
                        {"Key 2", 10, "L"}, {"Key 3", 10, "L"}, {"Status", 9, "C"}, {"Queued", 14, "C"},
                        {"Processed", 14, "C"}, {"User", 10, "L"}, {"Error", 30, "L"}}},
    // look-up kinds of report parameters
    {"MOVEMENT", 6600, {{"Movement", 12, "L"}, {"Description", 40, "L"}}},
    {"WORK ORDER", 8400, {{"Works Order", 14, "L"}, {"Client", 10, "L"}, {"Description", 30, "L"},
                          {"Status", 12, "C"}}},
    {"OPERATOR", 7200, {{"Operator", 12, "L"}, {"Name", 30, "L"}, {"User Group", 12, "L"}}},
    {"ACTIVITY", 6600, {{"Activity", 12, "L"}, {"Description", 40, "L"}}},
    {"PALLET FROM", 7800, {{"Pallet", 16, "L"}, {"Location", 12, "L"}, {"Warehouse", 10, "L"}, {"Lines", 6, "R"},
                           {"Qty", 8, "R"}}},
    {"PALLET TO", 7800, {{"Pallet", 16, "L"}, {"Location", 12, "L"}, {"Warehouse", 10, "L"}, {"Lines", 6, "R"},
                         {"Qty", 8, "R"}}},
    {"PALLET NO", 7800, {{"Pallet", 16, "L"}, {"Location", 12, "L"}, {"Warehouse", 10, "L"}, {"Lines", 6, "R"},
                         {"Qty", 8, "R"}}},
    {"RECEIPT", 7200, {{"Receipt", 14, "L"}, {"Date", 12, "C"}, {"Reference", 16, "L"}, {"Status", 12, "C"}}},
    // the reversal tool's invoice and stock adjustment references
    {"INVOICE", 6600, {{"Invoice No", 14, "L"}, {"Delivery Order", 14, "L"}, {"Sales Order", 14, "L"}}},
    {"ADJUSTMENT", 6600, {{"Reference", 16, "L"}, {"Adjusted At", 18, "C"}, {"Lines", 6, "R"}}},
    // also the accounts set-up's year grid: code, start and end first (its row click reads them)
    {"FYR", 6600, {{"Fin Year", 10, "C"}, {"Start", 13, "C"}, {"End", 13, "C"}, {"Status", 11, "C"}, {"Company", 10, "L"}}},
    {"BILLREF", 7200, {{"Bill Ref", 14, "L"}, {"Description", 25, "L"}, {"Date", 12, "C"}, {"Status", 12, "C"}}},
};

struct TabRow {
    const char* key;
    const char* caption;
    const char* toolTip;
    const char* tag;
};

struct FormTabs {
    const char* formKey;
    std::initializer_list<TabRow> tabs;
};

const FormTabs kFormTabs[] = {
    {"mnuItem", {{"BASIC", "Basic", "Basic product details", ""},
                 {"UOM", "UOM", "Units of measure", ""},
                 {"GROUP", "Grouping", "Product grouping", ""},
                 {"NOTE", "Notes", "Product notes", ""},
                 {"BARCODE", "Barcode", "Product barcodes", ""},
                 {"PRICE", "Price", "Product prices", ""},
                 {"PICKFACE", "Pick Face", "Pick face locations", ""},
                 {"OWNER", "Stock Owner", "Stock owner item codes", ""},
                 {"SUPPLIER", "Supplier", "Supplier item codes", ""},
                 {"UDF", "User Defined", "User defined fields", ""},
                 {"BOM", "BOM", "Bill of materials", ""},
                 {"WARRANTY", "Warranty", "Warranty terms", ""}}},
    {"mnuItemLite", {{"BASIC", "Basic", "Basic product details", ""},
                     {"UOM", "UOM", "Units of measure", ""},
                     {"BARCODE", "Barcode", "Product barcodes", ""}}},
    {"frmMiscToolINTERFACE", {{"RECEIPT", "Receipt", "Export a receipt", "RECEIPT"},
                              {"SALESORDER", "Sales Order", "Export a sales order", "SALESORDER"},
                              {"WORKSORDER", "Works Order", "Export a works order", "WORKSORDER"},
                              {"ADJUSTMENT", "Adjustment", "Export a stock adjustment", "ADJUSTMENT"},
                              {"RELABEL", "Relabel", "Export an item relabel", "RELABEL"},
                              {"SERIAL", "Serial", "Export serial numbers by receipt date", "SERIAL"},
                              {"STOCK", "Stock", "Export the stock balance", "STOCK"}}},
    {"frmMiscToolDATE", {{"RECEIPT", "Receipt", "Change a receipt date", "RECEIPT"},
                         {"SALESORDER", "Sales Order", "Change a delivery date", "SALESORDER"}}},
};

struct ParameterRow {
    const char* group;
    const char* code;
    const char* description;
    const char* value;
};

// Parameter groups the tab strips and parameter grids read; rows another step already
// made are left as they are.
const ParameterRow kParameters[] = {
    {"PRODUCTDEFN", "BASIC", "Basic", "Basic product details"},
    {"PRODUCTDEFN", "UOM", "UOM", "Units of measure"},
    {"PRODUCTDEFN", "GROUP", "Grouping", "Product grouping"},
    {"PRODUCTDEFN", "NOTE", "Notes", "Product notes"},
    {"PRODUCTDEFN", "BARCODE", "Barcode", "Product barcodes"},
    {"PRODUCTDEFN", "PRICE", "Price", "Product prices"},
    {"GROUP_ACCESS", "MENU", "Menu", "Menu rights"},
    {"GROUP_ACCESS", "TASK", "Task", "Task priorities"},
    {"GROUP_ACCESS", "CUSTOMER", "Customer", "Customers per client"},
    {"GROUP_ACCESS", "FIELD ACCESS", "Field Access", "Field access per screen"},
    {"GROUP_ACCESS", "REPORT", "Report", "Report access"},
    {"MSG_TYPE", "ALERT", "Alerts", "System alerts"},
    {"MSG_TYPE", "INTERFACE", "Interface", "Interface messages"},
    {"MSG_TYPE", "APP_LOG", "Application Log", "Application log"},
    {"IPICK_QRY", "PENDING", "Pending", "Picks waiting"},
    {"IPICK_QRY", "PICKING", "Picking", "Picks in progress"},
    {"IPICK_QRY", "PICKED", "Picked", "Picks completed"},
    {"SERVICE_QRY", "OPEN", "Open", "Open service requests"},
    {"SERVICE_QRY", "CLOSED", "Closed", "Closed service requests"},
    {"CONTAINER STATUS", "EMPTY", "Empty", ""},
    {"CONTAINER STATUS", "LOADING", "Loading", ""},
    {"CONTAINER STATUS", "SEALED", "Sealed", ""},
    {"SHIP TYPE", "FCL", "Full container load", ""},
    {"SHIP TYPE", "LCL", "Less than container load", ""},
    {"SHIP TYPE", "AIR", "Air freight", ""},
    {"SERIES ATTRIBUTE", "LOT", "Lot number", ""},
    {"SERIES ATTRIBUTE", "BATCH", "Batch number", ""},
    {"SERIES ATTRIBUTE", "SERIAL", "Serial number", ""},
    {"SIZE", "S", "Small", ""},
    {"SIZE", "M", "Medium", ""},
    {"SIZE", "L", "Large", ""},
    {"SIZE", "XL", "Extra large", ""},
};

void insertParameter(Context& ctx, const QString& group, const QString& code, const QString& description,
                     const QString& value, int seq)
{
    ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, param_value, sort_seq) "
             "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT DO NOTHING",
             {group, code, description, value, seq});
}

void demoGrids(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    int layoutSeq = 0;
    for (const Layout& layout : kLayouts) {
        int colNo = 0;
        for (const Col& col : layout.columns) {
            ++colNo;
            ctx.insert("grid_layout", {{"grid_key", QString::fromLatin1(layout.key)}, {"col_no", colNo},
                                       {"col_name", QString::fromLatin1(col.title)},
                                       {"col_title", QString::fromLatin1(col.title)}, {"col_width", col.width},
                                       {"col_align", QString::fromLatin1(col.align)},
                                       {"form_width", layout.formWidth}, {"changed_by", "SYSTEM"},
                                       {"changed_at", now}});
        }
        // The grid-key list of the column re-sequencing screen.
        insertParameter(ctx, QStringLiteral("GRIDCOL"), QString::fromLatin1(layout.key),
                        QString::fromLatin1(layout.key), QString(), ++layoutSeq);
    }
    for (const FormTabs& form : kFormTabs) {
        int seq = 0;
        for (const TabRow& tab : form.tabs)
            ctx.insert("app_form_control", {{"form_key", QString::fromLatin1(form.formKey)},
                                            {"key_code", QString::fromLatin1(tab.key)},
                                            {"key_desc", QString::fromLatin1(tab.caption)},
                                            {"tool_tip", QString::fromLatin1(tab.toolTip)},
                                            {"tag", QString::fromLatin1(tab.tag)}, {"seq", ++seq}});
    }
    QHash<QString, int> seqs;
    for (const ParameterRow& row : kParameters) {
        const QString group = QString::fromLatin1(row.group);
        insertParameter(ctx, group, QString::fromLatin1(row.code), QString::fromLatin1(row.description),
                        QString::fromLatin1(row.value), ++seqs[group]);
    }
}

} // namespace

void registerGrids()
{
    registerProcedure(QStringLiteral("system_gridtitle_get"), system_gridtitle_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("system_gridtitle_whse_aisle"), system_gridtitle_whse_aisle, Access::Read, signedOn());
    registerProcedure(QStringLiteral("gridbox_grade_matrix_generate"), gridbox_grade_matrix_generate, Access::Read, signedOn());
    registerProcedure(QStringLiteral("prefix_listing_get"), prefix_listing_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("parameter_get"), parameter_get, Access::Read, actorIn(2, 2));
    registerProcedure(QStringLiteral("parameter_get2"), parameter_get2, Access::Read, signedOn());
    registerProcedure(QStringLiteral("app_form_control_get"), app_form_control_get, Access::Read, actor(1));
    registerInitStep(QStringLiteral("grid layouts and tabs"), demoGrids);
}

} // namespace server::procedures
