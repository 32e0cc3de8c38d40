// Operator productivity: layout, panels, the refresh of chart and grid, the zone panel
// and the report.

#include "kpi/frmKPIOperator.h"

#include "kpi/KpiCommon.h"

#include "controls/CheckBox.h"
#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/MSChart.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

#include <QPointer>
#include <QTimer>

namespace kpi {

using namespace controls;

namespace {
// Both the most operators read for the chart and its fixed row count; Load_Operator_Chart and
// Format_Operator_Chart must use the same number.
constexpr int kOperatorRows = 25;

} // namespace

// Builds controls, tabs and connections only; the lists and dates are filled in loadScreen. Grid,
// fraChart and fraZone cover nearly the same area, and the two frames start hidden until
// tabPage_Click shows the panel of the chosen tab.
frmKPIOperator::frmKPIOperator() : Screen(QStringLiteral("frmKPIOperator"), 11880, 7560)
{
    setCaption(QStringLiteral("Inquiry - Operators Activities Query"));
    setupPosition_ = QStringLiteral("CENTRE");
    declareControls(this, {
        {Kind::Frame, "Frame1", "", 120, 60, 8880, 840, QString(), 0},
        {Kind::Label, "lblWhse", "Warehouse", 120, 180, 1300, 255, "Frame1(0)"},
        {Kind::ComboBox, "cboWhse", "", 120, 420, 1400, 315, "Frame1(0)"},
        {Kind::Label, "lblStartDate", "Start Date", 1620, 180, 1400, 255, "Frame1(0)"},
        {Kind::DTPicker, "txtStartDate", "", 1620, 420, 1560, 315, "Frame1(0)"},
        {Kind::Label, "lblEndDate", "End Date", 3300, 180, 1400, 255, "Frame1(0)"},
        {Kind::DTPicker, "txtEndDate", "", 3300, 420, 1560, 315, "Frame1(0)"},
        {Kind::Label, "lblAuto", "Auto Refresh Approx. Every Minute", 4980, 180, 2760, 255, "Frame1(0)", -1, 0, 0, 7},
        {Kind::TextBox, "txtTime", "", 4980, 420, 2700, 315, "Frame1(0)", -1, Locked | NoTabStop},
        {Kind::CheckBox, "chkLegend", "Legend", 7800, 180, 1050, 255, "Frame1(0)", -1, 0, 1},
        {Kind::CommandButton, "cmdRefresh", "Refresh", 7800, 450, 1000, 330, "Frame1(0)"},
        {Kind::CheckBox, "chkStacked", "Stacked", 7800, 180, 1050, 255, "Frame1(0)", -1, Hidden, 1},
        {Kind::TabStrip, "tabPage", "", 9120, 480, 2640, 420},
        {Kind::FlexGrid, "Grid", "", 120, 1020, 11640, 6420},
        {Kind::Frame, "fraChart", "", 120, 960, 11640, 6480, QString(), -1, Hidden},
        {Kind::TabStrip, "tabMovement", "", 120, 240, 11400, 420, "fraChart"},
        {Kind::MSChart, "msChart", "", 120, 720, 11400, 5640, "fraChart"},
        {Kind::Frame, "fraZone", "Outstanding Tasks Summary by Zones", 120, 960, 11640, 6480, QString(), -1, Hidden},
        {Kind::TabStrip, "tabMove", "", 120, 300, 4560, 420, "fraZone"},
        {Kind::FlexGrid, "grdZone", "", 120, 720, 4560, 5640, "fraZone"},
        {Kind::Label, "lblTasks", "Tasks / Activities Details", 4800, 420, 4000, 255, "fraZone"},
        {Kind::FlexGrid, "grdTasks", "", 4800, 720, 6720, 5640, "fraZone"},
    });
    // The lookups go by name, so each name here must match one declared above.
    cboWhse_ = ctl<ComboBox>(this, QStringLiteral("cboWhse"));
    txtStartDate_ = ctl<DTPicker>(this, QStringLiteral("txtStartDate"));
    txtEndDate_ = ctl<DTPicker>(this, QStringLiteral("txtEndDate"));
    txtTime_ = ctl<TextBox>(this, QStringLiteral("txtTime"));
    txtTime_->setBackColor(vbInfoBackground);
    chkStacked_ = ctl<CheckBox>(this, QStringLiteral("chkStacked"));
    chkLegend_ = ctl<CheckBox>(this, QStringLiteral("chkLegend"));
    // chkStacked is declared hidden in the same place as chkLegend, so the value set here is the
    // one Format_Operator_Chart reads for stacking.
    chkStacked_->setValue(1);
    chkLegend_->setValue(1);
    cmdRefresh_ = ctl<CommandButton>(this, QStringLiteral("cmdRefresh"));
    cmdRefresh_->setAutoDefault(false);
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    tabMovement_ = ctl<TabStrip>(this, QStringLiteral("tabMovement"));
    tabMove_ = ctl<TabStrip>(this, QStringLiteral("tabMove"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    grdZone_ = ctl<FlexGrid>(this, QStringLiteral("grdZone"));
    grdTasks_ = ctl<FlexGrid>(this, QStringLiteral("grdTasks"));
    fraChart_ = ctl<Frame>(this, QStringLiteral("fraChart"));
    fraZone_ = ctl<Frame>(this, QStringLiteral("fraZone"));
    msChart_ = ctl<MSChart>(this, QStringLiteral("msChart"));

    struct TabDef {
        const char* key;
        const char* caption;
        const char* tip;
    };
    // The key is what the code compares or sends to the procedures, the caption only what is
    // shown: "Replenish" appears as "Replenishment", and "S" stands behind "Putaway" on tabMove_.
    // The first tab is selected so that tabKey has a key to answer from the start.
    auto addTabs = [](TabStrip* strip, std::initializer_list<TabDef> tabs) {
        for (const TabDef& t : tabs) {
            Tab* tab = strip->Tabs().Add(0, QString::fromLatin1(t.key), QString::fromLatin1(t.caption));
            if (t.tip)
                tab->setToolTipText(QString::fromLatin1(t.tip));
        }
        strip->setSelectedItem(strip->Tabs().Item(1));
    };
    addTabs(tabPage_, {{"GRID", "Grid", "List of Tasks by Operators in grid"},
                       {"BARCHART", "Bar Chart", "Display Tasks by Operator in Bar Charts"},
                       {"ZONES", "Zones", "List Tasks by Zone"}});
    addTabs(tabMovement_, {{"Check In", "Check In", nullptr},
                           {"Putaway", "Putaway", nullptr},
                           {"Replenish", "Replenishment", nullptr},
                           {"Relocation", "Relocation", nullptr},
                           {"Picking", "Picking", nullptr},
                           {"Others", "Others", nullptr}});
    addTabs(tabMove_, {{"P", "Picking", nullptr}, {"S", "Putaway", nullptr}, {"R", "Replenish", nullptr}});

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // 64 seconds, a little over the minute that the label gives as approximate.
    Timer1_->setInterval(64000);
    // The connections come after the tabs are filled, so selecting the first tabs above runs no
    // handler on a half-built screen.
    connect(cmdRefresh_, &CommandButton::Click, this, &frmKPIOperator::Refresh_Operator_Activity);
    // Focus arriving on the button refreshes just as pressing it does.
    connect(cmdRefresh_, &CommandButton::GotFocus, this, &frmKPIOperator::Refresh_Operator_Activity);
    connect(tabMovement_, &TabStrip::Click, this, &frmKPIOperator::Refresh_Operator_Activity);
    connect(tabPage_, &TabStrip::Click, this, &frmKPIOperator::tabPage_Click);
    connect(tabMove_, &TabStrip::Click, this, &frmKPIOperator::Load_Zone_Summary);
    connect(grdZone_, &FlexGrid::Click, this, &frmKPIOperator::grdZone_Click);
    connect(Timer1_, &QTimer::timeout, this, &frmKPIOperator::Timer1_Timer);
}

// The order matters: the warehouse list is filled before the user's own warehouse is looked up in
// it, and the dates are set before any query reads them. The timer starts last, so a tick finds
// the filters ready. Chart and grid get their first data from Form_Activate, not from here.
void frmKPIOperator::loadScreen()
{
    Format_Operator_Chart();
    Load_Facility_Combo(cboWhse_, QString());
    Find_In_List(g_sClientWarehouse, cboWhse_);
    const QDate today = platform::today();
    txtStartDate_->setValue(today);
    txtEndDate_->setValue(today);
    // Called directly to bring the panels in line with the tab selected in the constructor.
    tabPage_Click();
    grdZone_->setToolTipText(Translate(QStringLiteral("Operators Count appropriate only where operator is assigned to single zone.")));
    Timer1_->start();
}

void frmKPIOperator::Form_Activate()
{
    Screen::Form_Activate();
    Refresh_Operator_Activity();
}

// The timer stops before the base class handles the unload. When the unload is cancelled the
// screen stays open, so the timer must run again or the automatic refresh would end unnoticed.
void frmKPIOperator::Form_Unload(bool& Cancel)
{
    Timer1_->stop();
    Screen::Form_Unload(Cancel);
    if (Cancel)
        Timer1_->start();
}

void frmKPIOperator::cmdHelp()
{
    Show_Online_Help(Name());
}

void frmKPIOperator::cmdPrint()
{
    Print_Report(false);
}

void frmKPIOperator::cmdPreview()
{
    Print_Report(true);
}

// With no tab selected the key is empty and is passed on as an empty text argument.
QString frmKPIOperator::tabKey(TabStrip* strip) const
{
    return strip->SelectedItem() ? strip->SelectedItem()->Key() : QString();
}

// The picker's value becomes text in g_sDateFormat first, and Sql_Value then makes it a "DATE"
// argument. Print_Report does not use this path; it has a fixed format of its own.
QString frmKPIOperator::D(const QVariant& date) const
{
    return Sql_Value(vb::Format(date, g_sDateFormat), QStringLiteral("DATE"));
}

// Shows at most one panel, by the key of the selected tab. Zones are queried each time their tab
// is clicked, as the timed refresh leaves them alone; chart and grid are refreshed together even
// while hidden, so changing to them needs no query.
void frmKPIOperator::tabPage_Click()
{
    const QString key = tabKey(tabPage_);
    fraChart_->setVisible(key == u"BARCHART");
    Grid_->setVisible(key == u"GRID");
    fraZone_->setVisible(key == u"ZONES");
    if (key == u"ZONES")
        Load_Zone_Summary();
}

void frmKPIOperator::Timer1_Timer()
{
    // A tick can arrive while events are being processed inside another call, so one that meets a
    // running refresh or a closing screen is dropped; the next tick tries again.
    if (busy_ || Unloaded() || unloading())
        return;
    Refresh_Operator_Activity();
}

// The button, its focus, the movement tabs, activation and the timer all end here. The guard sets
// busy_ for the length of the call, and a call arriving meanwhile returns without a query and is
// not made up for later.
void frmKPIOperator::Refresh_Operator_Activity()
{
    RefreshGuard guard(busy_);
    if (!guard.owns())
        return;
    QPointer<frmKPIOperator> self(this);
    framework::WaitCursor wait;
    // Stamped before the queries, so it tells when the refresh began, not whether it brought data.
    txtTime_->setText(vb::Format(platform::now(), QStringLiteral(" dd mmm yyyy hh:mm:ss")));
    Load_Operator_Chart();
    if (!self)
        return;
    Load_Operator_Grid();
}

// Asks for one movement kind, that of the selected tabMovement_ tab. Operators past the 25th are
// not read, so the procedure's row order decides who appears.
void frmKPIOperator::Load_Operator_Chart()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(Procedure_Call(
        QStringLiteral("rpt_whse_operator_activity_chart"),
        {C(cboWhse_->Text()), C(tabKey(tabMovement_)), D(txtStartDate_->Value()), D(txtEndDate_->Value())}));
    QList<QStringList> rows;
    if (rs) {
        for (; !rs->Eof() && rows.size() < kOperatorRows; rs->MoveNext())
            rows << QStringList{rs->Text(QStringLiteral("operator")), rs->Text(QStringLiteral("assigned")),
                                rs->Text(QStringLiteral("completed"))};
        rs->Close();
    }
    // With 4 operators, rows 5 to 25 show "--" and zeros. With no recordset or no rows, all 25
    // stay blank, without the filler.
    msChart_->setChartData(fixedChartTable(rows, kOperatorRows, 2, QStringLiteral("--")));
    // Reads the check boxes again, so a changed Legend box takes effect at the next refresh.
    Format_Operator_Chart();
}

void frmKPIOperator::Format_Operator_Chart()
{
    // The counts must equal those given to fixedChartTable, 2 series and kOperatorRows rows.
    // Labels and colours follow the order of its value columns: assigned, then completed.
    formatChart(*msChart_, {2, kOperatorRows, chkStacked_->Value() == 1, chkLegend_->Value() == 1,
                            {QStringLiteral("Assigned"), QStringLiteral("Completed")},
                            {QColor(255, 0, 0), QColor(0, 255, 0)}});
}

// Unlike the chart, the grid covers all movement kinds: the selected movement tab is not passed,
// and each row names its movement instead.
void frmKPIOperator::Load_Operator_Grid()
{
    Load_Grid_Title(QStringLiteral("KPIOPERATOR"), 0, *Grid_, nullptr, QString());
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        Procedure_Call(QStringLiteral("rpt_whse_operator_activity"),
                       {C(cboWhse_->Text()), D(txtStartDate_->Value()), D(txtEndDate_->Value())}));
    QList<QStringList> rows;
    if (rs) {
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString assigned = rs->Text(QStringLiteral("assigned"));
            const QString completed = rs->Text(QStringLiteral("completed"));
            // The last cell is the total worked out here: "3" assigned and "4" completed give 7,
            // and a blank counts as 0.
            rows << QStringList{rs->Text(QStringLiteral("operator")), rs->Text(QStringLiteral("Movement")), assigned,
                                completed, vb::CStr(chartValue(assigned) + chartValue(completed))};
        }
        rs->Close();
    }
    Grid_->loadRows(rows);
    // The heading row is fixed only when at least one row lies below it.
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
}

// Lists the zones for the warehouse and the movement key of tabMove_; the dates on the screen play
// no part. Both grids get their titles again before the query, and a failed or empty answer
// returns at that point.
void frmKPIOperator::Load_Zone_Summary()
{
    Load_Grid_Title(QStringLiteral("KPIOPERATORZONE"), 0, *grdZone_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("KPIOPERATORTASKS"), 0, *grdTasks_, nullptr, QString());
    // The remembered row belongs to the list being replaced, so it is forgotten before a new row
    // is selected.
    zoneRow_ = 0;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        Procedure_Call(QStringLiteral("movements_zone_get"), {C(cboWhse_->Text()), C(tabKey(tabMove_))}));
    if (!rs)
        return;
    if (rs->Eof()) {
        rs->Close();
        return;
    }
    QList<QStringList> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows << QStringList{rs->Text(QStringLiteral("Zone")), rs->Text(QStringLiteral("task_count")),
                            rs->Text(QStringLiteral("move_count")), rs->Text(QStringLiteral("operator_count")),
                            rs->Text(QStringLiteral("average_operator"))};
    rs->Close();
    grdZone_->loadRows(rows);
    grdZone_->setFixedRows(grdZone_->Rows() > 1 ? 1 : 0);
    if (grdZone_->Rows() > 1) {
        // Selects the first zone and runs the click handler by hand, so its tasks appear without a
        // click by the user.
        grdZone_->setRow(1);
        grdZone_Click();
    }
}

void frmKPIOperator::grdZone_Click()
{
    if (grdZone_->Rows() < 2)
        return;
    // zoneRow_ hands the previously selected row to Grid_Select_Row and keeps its answer for the
    // next click; without storing it, the next call would start from an outdated row.
    zoneRow_ = Grid_Select_Row(zoneRow_, *grdZone_);
    Load_Zone_Tasks();
}

void frmKPIOperator::Load_Zone_Tasks()
{
    if (grdZone_->Rows() < 2)
        return;
    // Cuts the task grid to its heading, so the former zone's tasks do not stand beside the new
    // zone while the query runs.
    grdTasks_->setRows(1);
    // Row 0 is the heading, so the smallest row taken is 1. The zone name is copied before
    // DoEvents, and a click handled there cannot change which zone this call asks for.
    const int row = std::max(1, grdZone_->Row());
    const QString zone = grdZone_->TextMatrix(row, 0);
    framework::WaitCursor wait;
    QPointer<frmKPIOperator> self(this);
    // Handles waiting events, such as repainting the emptied grid. One of them may also destroy
    // the screen; the QPointer is then null, and the method must return before it touches a
    // member.
    vb::DoEvents();
    if (!self)
        return;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(Procedure_Call(QStringLiteral("stock_movements_zone_get"),
                                  {C(cboWhse_->Text()), C(tabKey(tabMove_)), C(zone)}));
    QList<QStringList> rows;
    if (rs) {
        // The order here is the order of the grid's cells, so it has to agree with the column
        // titles loaded for "KPIOPERATORTASKS".
        static const char* const columns[] = {"works_order",   "item_no",     "UOM",     "Qty",
                                              "location_from", "location_to", "task_no", "activity"};
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (const char* c : columns)
                cells << rs->Text(QString::fromLatin1(c));
            rows << cells;
        }
        rs->Close();
    }
    grdTasks_->loadRows(rows);
    grdTasks_->setFixedRows(grdTasks_->Rows() > 1 ? 1 : 0);
}

// Serves both cmdPrint and cmdPreview; without a report runner it does nothing. The report takes
// its parameters by number: warehouse, start date, end date and a fixed "ALL". It uses the filters
// as they stand now, which may differ from those of the last refresh.
void frmKPIOperator::Print_Report(bool preview)
{
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(QStringLiteral("Operator Productivity.rpt"));
    runner->Parm_List(1, cboWhse_->Text());
    runner->Parm_List(2, vb::Format(txtStartDate_->Value(), QStringLiteral("yyyy-MM-dd")));
    runner->Parm_List(3, vb::Format(txtEndDate_->Value(), QStringLiteral("yyyy-MM-dd")));
    runner->Parm_List(4, QStringLiteral("ALL"));
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 0;
        runner->Print_Report(copies);
    }
}

void registerKPIOperatorScreen()
{
    // Hands over a factory, not a screen: each call of it makes a new frmKPIOperator. The name is
    // the same one the constructor gives to Screen.
    forms::registerForm(QStringLiteral("frmKPIOperator"), [] { return new frmKPIOperator; });
}

} // namespace kpi
