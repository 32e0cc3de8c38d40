/*
 * Turns a look-up request into one database call and puts the result into a grid. A static table
 * holds one rule per group of kinds: how the call is built, which result columns are shown and how
 * the rows are loaded. A hash index finds the rule by exact kind, and a kind without a rule falls
 * back to a generic call. Layout, filler name, call text and filling all read the same rule, so
 * they stay in step. Filling sends the call and then either copies named columns itself or hands
 * the text to Load_Grid. The time-of-day list is computed without any call.
 */
#include "lookups/PopupHelpKinds.h"

#include "controls/FlexGrid.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"

#include <QCoreApplication>
#include <QHash>
#include <functional>
#include <optional>

namespace lookups {

namespace {

// How a filler puts its rows into the grid.
enum class Fill {
    // Only this mode uses the columns list and the NeedsRecords, Hourglass, AllClientsRow and
    // DateColumn3 flags. The two grid-loading modes pass the call text on and ignore them.
    Rows,              // one grid row per record, the named columns in order
    LoadGrid,          // every result column in order (Load_Grid)
    LoadGridHideEmpty, // the same, then columns without any value are hidden
    Times,             // the times of day, without a call
};

// Bits combined with | in a rule's flags. fillRows acts on the bits about reading and rows, while
// TitleRule and ParameterRule are only copied into the HelpLayout by helpLayoutOf.
enum Flag : unsigned {
    NeedsRecords = 1u << 0,  // a result without records ends the filler at once
    Hourglass = 1u << 1,     // the busy pointer while the filler reads
    AllClientsRow = 1u << 2, // "All Clients" above the clients when asked for
    TitleRule = 1u << 3,
    ParameterRule = 1u << 4,
    DateColumn3 = 1u << 5,   // the third column is a date shown as a short date
};

// A call: the procedure text (with its "exec" where the filler sends one) and the
// argument values, each sent as a text literal.
struct Call {
    // Goes into the call text unchanged, so it must be a fixed name from this code and never a
    // search value. Values belong in args, which textOf turns into literals.
    QString procedure;
    QStringList args;
};

using CallBuilder = std::function<std::optional<Call>(const HelpRequest&)>;

// One table row, filled by position: a new field must go at the end or every entry in kindTable
// shifts. The trailing flags and ownLayout may be left out and then mean no flags and no second
// layout.
struct KindRule {
    QStringList kinds;
    // Only a name reported by helpFillerOf. What actually runs is decided by the fill field, so
    // changing this text changes no behaviour.
    const char* filler;
    const char* layoutKey; // nullptr: the kind itself
    Fill fill;
    CallBuilder call;
    QStringList columns;   // Fill::Rows
    unsigned flags = 0;
    const char* ownLayout = nullptr; // a layout the filler applies again itself
};

// Without a login object the result is the empty text, which is still sent as an argument and so
// keeps the later ones in position.
QString userId()
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

QString userGroup()
{
    return g_oLogin ? g_oLogin->User_Group() : QString();
}

// A text of spaces counts as blank too. The call builders use this to decide whether an optional
// argument is sent at all, as opposed to being sent empty.
bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Search values first to last, in order.
QStringList values(const HelpRequest& r, int first, int last)
{
    // Both ends are included: values(r, 1, 4) gives four texts. Elements the opener left out come
    // back empty, so the count is always last - first + 1 and the arguments after a gap keep their
    // places.
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << r.value(i);
    return out;
}

// A pallet text wrapped in "%": "%" appended unless it ends with one, then put in
// front unless it begins with one.
QString wrapInPercent(QString text)
{
    // The suffix is tested first, so an empty text becomes a single "%" which then also passes the
    // prefix test. "A1" becomes "%A1%", and "%A1" becomes "%A1%" without a doubled sign.
    if (!text.endsWith(u'%'))
        text += u'%';
    if (!text.startsWith(u'%'))
        text.prepend(u'%');
    return text;
}

// Names of result columns, in the order of the grid's columns. Reordering them moves the data
// under other titles, because the layout is applied separately.
const QStringList kLocationColumns = {"Location", "Zone", "Bonded", "Status",
                                      "multi_sku", "sku_count", "pallet_unit", "pallet_count"};
// create_date has to stay third: DateColumn3 formats by position, not by name.
const QStringList kPurchaseColumns = {"Order_No", "reference_no", "create_date",
                                      "supplier_name", "letter_of_credit", "Status"};

std::optional<Call> callOf(QString procedure, QStringList args)
{
    // Returning an optional gives the builders the type CallBuilder expects. A builder that has
    // nothing to send returns nullopt instead of a Call.
    return Call{std::move(procedure), std::move(args)};
}

// The kinds with a filler of their own: the first family (application statuses,
// billing, clients, customer service, debtors and creditors, warehouses, items and their
// units and attributes), then the second (load references, locations, pallets, purchase
// orders, stock owners, substitutes, transaction codes, load points, stock counts,
// reports, times of day, user groups, task movements).
const QList<KindRule>& kindTable()
{
    // Built once on first use and const afterwards. kindIndex keeps pointers to these elements, so
    // the list must never be changed at run time.
    static const QList<KindRule> table = {
        // ---- first family ----
        {{"APP_STATUS"}, "List_App_Status_Help", "APP_STATUS", Fill::LoadGrid,
         [](const HelpRequest& r) {
             return callOf("application_status_get", {r.value(1).toUpper(), r.value(2)});
         },
         {}},
        {{"BILL_CALCULATION"}, "List_Bill_Calculation_Help", "POPUPHELPPARAMETER", Fill::Rows,
         [](const HelpRequest& r) {
             // The values are passed in the order the procedure takes them, which in several
             // entries below differs from the order of the search values.
             return callOf("acc_billing_calculation_method_get",
                           {r.value(1).toUpper(), r.value(2), r.value(3)});
         },
         {"Param_Code", "Param_desc", "ref_name"}, NeedsRecords | TitleRule | ParameterRule},
        {{"CLIENT", "DESPATCH_CLIENT"}, "List_Client_Help", nullptr, Fill::Rows,
         [](const HelpRequest& r) {
             // Search value 4 goes first and value 5 is not sent: fillRows reads that one to
             // decide on the "All Clients" row.
             return callOf("EXEC client_help_get", {r.value(4), userGroup(), r.value(1), r.value(2)});
         },
         {"Client", "client_name"}, AllClientsRow},
        {{"CRM JOB"}, "List_CRM_Job_Help", nullptr, Fill::Rows,
         [](const HelpRequest& r) {
             // A typed job number narrows the list as a second argument the server
             // matches as a pattern; it is never written into the call's text.
             QStringList args{r.value(1)};
             // The value is trimmed before it is wrapped, so " 12 " is sent as "%12%". A blank one
             // leaves the call with a single argument.
             if (!blank(r.value(2)))
                 args << u'%' + r.value(2).trimmed() + u'%';
             return callOf("crm_job_get", args);
         },
         {"job_no", "cust_no", "job_status", "cust_name", "warranty_no", "item_no", "Description"},
         Hourglass},
        {{"CRM CUSTOMER"}, "List_CRM_Customer_Help", nullptr, Fill::Rows,
         [](const HelpRequest& r) { return callOf("crm_customer_master_list", values(r, 1, 13)); },
         {"cust_no", "nric", "cust_name", "block_no", "unit_no", "Street", "Building", "Country",
          "post_code"},
         Hourglass},
        {{"DEBTOR", "CREDITOR"}, "List_Debtor_Creditor_Help", nullptr, Fill::Rows,
         [](const HelpRequest& r) {
             QStringList args{r.value(1)};
             if (!blank(r.value(2)))
                 args << r.value(2);
             return callOf(r.kind() == QLatin1String("DEBTOR") ? "acc_debtor_get" : "acc_creditor_get",
                           args);
         },
         {"Company", "company_name"}, Hourglass},
        {{"WAREHOUSE", "WHSE_CLT", "WHSE_USER"}, "List_Warehouse_Help", nullptr, Fill::Rows,
         [](const HelpRequest& r) -> std::optional<Call> {
             if (r.kind() == QLatin1String("WHSE_CLT"))
                 return callOf("get_client_warehouse", {r.value(1), r.value(2), userGroup()});
             if (r.kind() == QLatin1String("WHSE_USER"))
                 return callOf("get_facility_type", {"WAREHOUSE", userId()});
             // Value 0 is the kind itself, so the third argument is always "WAREHOUSE" here. The
             // first is deliberately the empty text and holds its position.
             return callOf("get_warehouse", {QString(), userGroup(), r.value(0), "ACTIVE"});
         },
         {"Warehouse", "Description"}, Hourglass},
        {{"GROUP_ITEM"}, "List_Group_Item_Help", "POPUPHELPITEM", Fill::Rows,
         [](const HelpRequest& r) { return callOf("get_item_image", values(r, 1, 11)); },
         {"item_no", "Description"}, NeedsRecords | Hourglass},
        {{"ITEM"}, "List_Item_Help", "POPUPHELPITEM", Fill::LoadGridHideEmpty,
         [](const HelpRequest& r) {
             return callOf("item_code_help",
                           {r.value(3), r.value(1), r.value(2), r.value(4), r.value(5), userId()});
         },
         {}},
        {{"SIZECOLORCLASS"}, "List_Item_Attribute_Help", "POPUPHELPSIZECOLORCLASS", Fill::Rows,
         [](const HelpRequest& r) {
             return callOf("item_attribute_get", {r.value(2), r.value(3), r.value(1)});
         },
         {"attribute_value"}, NeedsRecords | TitleRule},
        {{"ITEM_UOM"}, "List_Item_UOM_Help", "POPUPHELPITEM_UOM", Fill::Rows,
         [](const HelpRequest& r) {
             QStringList args{r.value(1)};
             // Only a lone "%", with or without spaces around it, drops the second argument. An
             // empty value is still sent, unlike in the entries that test with blank().
             if (r.value(2).trimmed() != QLatin1String("%"))
                 args << r.value(2);
             return callOf("get_product_uom", args);
         },
         {"UOM"}, NeedsRecords},
        {{"BILL_UOM"}, "List_Bill_UOM_Help", "POPUPHELPBILL_UOM", Fill::Rows,
         [](const HelpRequest& r) { return callOf("acc_service_bill_uom_get", {r.value(1), r.value(2)}); },
         {"bill_uom"}, NeedsRecords},

        // ---- second family ----
        {{"LOAD REFERENCE"}, "List_Load_Reference_Help", nullptr, Fill::Rows,
         [](const HelpRequest& r) {
             return callOf("load_reference_get", {r.value(3), r.value(1), r.value(2)});
         },
         {"load_summary", "Client", "Route", "Carrier", "Vehicle", "Driver", "Container"},
         NeedsRecords | Hourglass},
        {{"SHIP PACK"}, "List_Ship_Pack_Help", nullptr, Fill::Rows,
         [](const HelpRequest& r) { return callOf("shipment_packing_list_get", {r.value(1), r.value(2)}); },
         {"shipment_no", "Customer", "Status", "ship_date", "Carrier", "Container"}, NeedsRecords},
        {{"LOCATION", "RECEIPT LOCATION", "PICKFACE", "CLT_LOCATION", "ZONE_LOCATION"},
         "List_Location_Help", "POPUPHELPLOCATION", Fill::Rows,
         [](const HelpRequest& r) -> std::optional<Call> {
             // Five kinds share the columns and the layout but call different procedures.
             // ZONE_LOCATION has no test of its own and takes the last return, so a kind added to
             // this entry would end up there unless it gets its own branch.
             const QString kind = r.kind();
             if (kind == QLatin1String("LOCATION")) {
                 QStringList args{r.value(1)};
                 // A blank second value is left out, so the procedure is called with one argument
                 // instead of an empty second one.
                 if (!blank(r.value(2)))
                     args << r.value(2);
                 return callOf("get_matching_location", args);
             }
             if (kind == QLatin1String("RECEIPT LOCATION"))
                 return callOf("exec get_item_putaway_location",
                               {r.value(1), r.value(3), r.value(4), r.value(2), r.value(5)});
             if (kind == QLatin1String("PICKFACE")) {
                 // The opener appends "%" to the item; the procedure wants the item alone.
                 const QString item = r.value(2).left(std::max<qsizetype>(0, r.value(2).size() - 1));
                 // For a search value "AB%" the item sent is "AB". The last character is cut
                 // whatever it is, and an empty value stays empty because the length is held at 0
                 // or more.
                 return callOf("EXEC get_available_pickface", {r.value(1), item, userGroup(), r.value(3)});
             }
             if (kind == QLatin1String("CLT_LOCATION"))
                 return callOf("exec client_location_get", {r.value(1), r.value(2), r.value(3)});
             return callOf("location_zone_type_get", {r.value(1), r.value(2), r.value(3)});
         },
         kLocationColumns, NeedsRecords | Hourglass},
        {{"LOCATION NO", "LOCATION FR", "LOCATION TO"}, "List_Location_Help", nullptr, Fill::Rows,
         [](const HelpRequest& r) {
             // The same call as ZONE_LOCATION, but with no layout key in the rule, so each of
             // these three kinds is laid out under its own name.
             return callOf("location_zone_type_get", {r.value(1), r.value(2), r.value(3)});
         },
         kLocationColumns, NeedsRecords | Hourglass},
        {{"PALLET_QUERY"}, "List_Pallet_Query_Help", nullptr, Fill::Rows,
         [](const HelpRequest& r) -> std::optional<Call> {
             const QString pallet = wrapInPercent(r.value(2));
             if (r.value(3) == QLatin1String("HISTORY"))
                 return callOf("get_history_pallet", {r.value(1), pallet});
             if (r.value(3) == QLatin1String("STATUS"))
                 return callOf("exec get_matching_pallet", {r.value(1), pallet});
             // With neither word in search value 3 there is no call: fillHelpList leaves the grid
             // untouched and helpCallText returns an empty text.
             return std::nullopt;
         },
         {"Pallet"}, NeedsRecords},
        {{"PALLET_SCAN"}, "List_Pallet_Scan_Help", nullptr, Fill::Rows,
         [](const HelpRequest& r) { return callOf("receipt_scan_pallet_get", {r.value(1), r.value(2)}); },
         {"pallet_no"}, NeedsRecords},
        {{"PURCHASE", "PO_LC", "PURCHASE ORDER"}, "List_Purchase_Help", "POPUPHELPPURCHASE", Fill::Rows,
         [](const HelpRequest& r) {
             // The letter-of-credit kind sends no status. Both calls append "%" to the order
             // number, so "PO1" is sent as "PO1%" and an empty number as "%".
             if (r.kind() == QLatin1String("PO_LC"))
                 return callOf("po_info_by_lc_get", {r.value(1), r.orderNo + u'%'});
             return callOf("get_po_info", {r.value(1), r.orderNo + u'%', r.status});
         },
         kPurchaseColumns, NeedsRecords | DateColumn3},
        {{"REPORT"}, "List_Report_Help", nullptr, Fill::Rows,
         [](const HelpRequest& r) { return callOf("get_user_report", {userId(), r.value(1), "ALPHA"}); },
         {"report_name", "template_name", "report_group"}, NeedsRecords},
        {{"STOCKTAKE", "CYCLECOUNT", "CARTONRECORDING"}, "List_Stock_Count_Help", "POPUPHELPSTOCKCOUNT",
         Fill::LoadGrid,
         [](const HelpRequest& r) {
             // The first argument is a fixed text and not the kind, so the three kinds send
             // identical calls for the same search values.
             return callOf("stock_count_ref_get", {"POPUPHELPSTOCKCOUNT", r.value(1), r.value(2)});
         },
         {}},
        {{"STOCK_OWNER"}, "List_Stock_Owner_Help", nullptr, Fill::Rows,
         [](const HelpRequest& r) { return callOf("client_stockowner_get", values(r, 1, 4)); },
         {"stock_owner", "Name"}, NeedsRecords | Hourglass},
        {{"SUBSTITUTE"}, "List_Substitute_Help", nullptr, Fill::Rows,
         [](const HelpRequest& r) { return callOf("item_substitute_get", {r.value(1), r.value(2)}); },
         {"item_no", "Description", "UOM", "qty_avail"}, NeedsRecords | Hourglass},
        {{"TIME_INTERVAL"}, "List_Time_Interval_Help", nullptr, Fill::Times,
         [](const HelpRequest&) { return std::optional<Call>(); }, {}},
        {{"TRX_CODE"}, "List_Trx_Code_Help", nullptr, Fill::Rows,
         [](const HelpRequest& r) {
             // The "%" goes on whatever the typed code already ends with.
             return callOf("acc_trx_code_get", {r.value(1), r.value(2), r.value(3) + u'%', r.value(4),
                                                r.value(5), r.value(6)});
         },
         {"trx_code", "trx_descr", "quoted", "tax_type"}, NeedsRecords | Hourglass},
        {{"LOAD_UNLOAD"}, "List_Load_Unload_Help", "POPUPHELPLOAD_UNLOAD", Fill::Rows,
         [](const HelpRequest& r) {
             return callOf("tms_load_unload_point_get", {r.value(1), r.value(2)});
         },
         {"Point", "point_name", "address1", "address2", "Country", "post_code"}, NeedsRecords | Hourglass},
        {{"USERGROUPHELP"}, "List_User_Group_Help", nullptr, Fill::LoadGrid,
         [](const HelpRequest&) { return callOf("user_group_authorised_get", {userId()}); },
         {}, 0, "USERGROUPHELP"},
        {{"WHSETASKOS"}, "List_Task_Movement_Help", nullptr, Fill::LoadGrid,
         [](const HelpRequest& r) { return callOf("get_wo_stock_movements", values(r, 1, 4)); },
         {}, 0, "WHSE_TASK"},
    };
    return table;
}

const QHash<QString, const KindRule*>& kindIndex()
{
    // Maps each kind to its rule by address. The table's kinds must be distinct, since a repeated
    // one would replace the earlier entry here and silently redirect that kind. QString keys make
    // the match case-sensitive.
    static const QHash<QString, const KindRule*> index = [] {
        QHash<QString, const KindRule*> out;
        for (const KindRule& rule : kindTable())
            for (const QString& kind : rule.kinds)
                out.insert(kind, &rule);
        return out;
    }();
    return index;
}

const KindRule* ruleOf(const QString& kind)
{
    // Returns nullptr for an unknown kind, which the callers take as the generic list, not as an
    // error.
    return kindIndex().value(kind, nullptr);
}

QString textOf(const Call& call)
{
    // Each argument passes through Sql_Value with type "C", so builders must hand over raw values
    // without quotes of their own. Empty arguments are converted too and keep their position in
    // the comma-separated list.
    QStringList literals;
    for (const QString& arg : call.args)
        literals << Sql_Value(arg, QStringLiteral("C"));
    return call.procedure + u' ' + literals.join(QStringLiteral(", "));
}

// The generic list: the kind and the fifteen search values.
Call genericCall(const HelpRequest& r)
{
    // The kind comes first, then values 1 to 15, so there are always sixteen arguments however few
    // elements the opener filled.
    QStringList args{r.kind()};
    args << values(r, 1, 15);
    return Call{QStringLiteral("frmPopupHelp_grid_get"), args};
}

void processEvents()
{
    // Lets waiting events, such as repaints, be handled before the query holds up the thread.
    // Their handlers can therefore run in the middle of a fill.
    vb::DoEvents();
}

void setFixedRows(controls::FlexGrid& grid)
{
    // Counts the rows present now, so it has to run after loading. One row becomes fixed only when
    // there is at least one more below it; otherwise none is.
    grid.setFixedRows(grid.Rows() > 1 ? 1 : 0);
}

// Reads the whole result into memory, closes the record set and only then touches the grid. A
// failed call, or an empty result for a NeedsRecords kind, returns before the grid is changed.
void fillRows(const KindRule& rule, const HelpRequest& request, const Call& call,
              controls::FlexGrid& grid)
{
    // A local of the function, so the busy pointer lasts until whichever return is taken, and is
    // created only for the kinds that ask for it.
    std::optional<framework::WaitCursor> wait;
    if (rule.flags & Hourglass)
        wait.emplace();
    processEvents();
    const std::unique_ptr<platform::Recordset> rs = ExecuteSQL(textOf(call));
    // A failed call reads nothing, and a list without records has nothing to add.
    if (!rs)
        return;
    // Kinds without this flag carry on with zero records. The client list depends on that: its
    // "All Clients" row can still be added to an empty result.
    if ((rule.flags & NeedsRecords) && rs->RecordCount() < 1) {
        rs->Close();
        return;
    }
    QList<QStringList> rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList cells;
        for (int c = 0; c < rule.columns.size(); ++c) {
            const QString& column = rule.columns.at(c);
            // c counts from 0, so 2 is the third column. A null date gives an empty cell and never
            // reaches Format; other columns are read as plain text.
            if ((rule.flags & DateColumn3) && c == 2) {
                const QVariant value = rs->Fields(column);
                cells << (value.isNull() ? QString() : vb::Format(value, g_sDateFormat));
            } else {
                cells << rs->Text(column);
            }
        }
        // The third value of a pick face is followed by its hold flag.
        if (request.kind() == QLatin1String("PICKFACE"))
            cells << rs->Text(QStringLiteral("pick_hold"));
        rows << cells;
    }
    rs->Close();
    grid.loadRows(rows);
    // Compared exactly, so "true" adds nothing. The row goes in at index 1, below row 0 and above
    // the loaded clients, with a tab between its two cells. It must precede setFixedRows, which
    // counts it.
    if ((rule.flags & AllClientsRow) && request.value(5) == QLatin1String("True"))
        grid.AddItem(QStringLiteral("All Clients\tAll Clients"), 1);
    setFixedRows(grid);
}

void fillTimes(controls::FlexGrid& grid)
{
    QList<QStringList> rows;
    for (const QString& time : timesOfDay(configuredMinuteInterval()))
        rows << QStringList{time};
    // Loaded as one-column rows. An interval that yields no times gives an empty list here, and
    // setFixedRows then decides from the rows the grid already has.
    grid.loadRows(rows);
    setFixedRows(grid);
}

} // namespace

HelpLayout helpLayoutOf(const QString& kind)
{
    HelpLayout layout;
    // PARAMETER is not in the kind table, so it is settled before the search. It borrows the
    // layout key and both title rules of BILL_CALCULATION, yet its rows still come from the
    // generic call.
    if (kind == QLatin1String("PARAMETER")) {
        layout.key = QStringLiteral("POPUPHELPPARAMETER");
        layout.titleRule = true;
        layout.parameterRule = true;
        return layout;
    }
    const KindRule* rule = ruleOf(kind);
    // A rule's key lets several kinds share a layout, as STOCKTAKE and CYCLECOUNT do. Without a
    // rule, or with a null key, the kind's own name is the key.
    layout.key = rule && rule->layoutKey ? QString::fromLatin1(rule->layoutKey) : kind;
    if (rule) {
        layout.titleRule = rule->flags & TitleRule;
        layout.parameterRule = rule->flags & ParameterRule;
    }
    return layout;
}

QString helpFillerOf(const QString& kind)
{
    const KindRule* rule = ruleOf(kind);
    return rule ? QString::fromLatin1(rule->filler) : QStringLiteral("List_Generic_Help");
}

bool isOwnHelpKind(const QString& kind)
{
    return ruleOf(kind) != nullptr;
}

QStringList ownHelpKinds()
{
    // Follows the table's order, and within an entry the order of its kinds. PARAMETER is absent
    // because it has no rule.
    QStringList out;
    for (const KindRule& rule : kindTable())
        out << rule.kinds;
    return out;
}

QString helpCallText(const HelpRequest& request)
{
    const KindRule* rule = ruleOf(request.kind());
    if (!rule)
        return textOf(genericCall(request));
    // Uses the same builder and textOf as fillHelpList, so the text matches what would be sent.
    // Nothing is executed here.
    const std::optional<Call> call = rule->call(request);
    return call ? textOf(*call) : QString();
}

void fillHelpList(const HelpRequest& request, controls::FlexGrid& grid, QWidget* popup)
{
    const KindRule* rule = ruleOf(request.kind());
    if (!rule) {
        // The generic list applies its layout here, before the data is loaded. Most kinds with a
        // rule rely on the layout the window has already applied.
        Load_Grid_Title(request.kind(), 0, grid, popup, QString());
        processEvents();
        Load_Grid(grid, textOf(genericCall(request)));
        Hide_Empty_Grid_Columns(grid);
        return;
    }
    // Must come before the call is built: the builder for the times returns nullopt, and the test
    // below would end the fill with an empty list.
    if (rule->fill == Fill::Times) {
        fillTimes(grid);
        return;
    }
    const std::optional<Call> call = rule->call(request);
    if (!call)
        return;
    switch (rule->fill) {
    case Fill::Rows:
        fillRows(*rule, request, *call, grid);
        break;
    case Fill::LoadGrid:
    case Fill::LoadGridHideEmpty:
        // Applies a second layout in place of the window's. WHSETASKOS, for example, is first laid
        // out under its own name and then under "WHSE_TASK", which must happen before Load_Grid
        // brings in the rows.
        if (rule->ownLayout)
            Load_Grid_Title(QString::fromLatin1(rule->ownLayout), 0, grid, popup, QString());
        processEvents();
        Load_Grid(grid, textOf(*call));
        // Hiding has to follow the load, since it depends on which columns received values.
        if (rule->fill == Fill::LoadGridHideEmpty)
            Hide_Empty_Grid_Columns(grid);
        break;
    case Fill::Times:
        break;
    }
}

QStringList timesOfDay(long interval)
{
    // Zero has to be replaced before the loop, where a step of 0 would never advance the minutes.
    if (interval == 0)
        interval = 15;
    QStringList out;
    // Minutes run from 0 in steps of the interval up to 60 less the interval; a
    // negative interval counts down and so never reaches that end.
    if (interval < 0 || interval > 60)
        return out;
    // With 15 each hour gives 00, 15, 30 and 45, so 96 times in all. With 25 the limit is 35,
    // which gives 00 and 25 but not 50. With 60 only the full hours remain, 24 times.
    for (int hour = 0; hour < 24; ++hour)
        for (long minute = 0; minute <= 60 - interval; minute += interval)
            out << QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
    return out;
}

long configuredMinuteInterval()
{
    QString text = Get_System_Config_Value(QStringLiteral("MINUTE_INTERVAL"), QString()).toString();
    const double value = To_Double(text);
    // Values beyond any sensible interval give no times either way; keep them finite.
    if (!(value > -100000.0 && value < 100000.0))
        return -1;
    // Rounds half to even, so 0.5 becomes 0, which timesOfDay then treats as 15, while 2.5 becomes
    // 2. The range test before it also catches a value that is not a number, and its -1 makes
    // timesOfDay return an empty list.
    return long(vb::Round(value));
}

} // namespace lookups
