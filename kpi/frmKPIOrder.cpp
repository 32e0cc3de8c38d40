// Order status: layout, the refresh of chart and grid, the tick.

#include "kpi/frmKPIOrder.h"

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
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

#include <QPointer>
#include <QTimer>

namespace kpi {

using namespace controls;

// Declares the controls, keeps pointers to those used later and connects the signals. It reads no
// data and leaves the timer stopped; loadScreen fills the lists and dates first and then starts
// the ticks.
frmKPIOrder::frmKPIOrder() : Screen(QStringLiteral("frmKPIOrder"), 11880, 7560)
{
    setCaption(QStringLiteral("Inquiry - Orders Summary"));
    setupPosition_ = QStringLiteral("CENTRE");
    declareControls(this, {
        {Kind::Frame, "Frame1", "", 120, 60, 11640, 840, QString(), 0},
        {Kind::Label, "lblWhse", "Warehouse", 120, 180, 1300, 255, "Frame1(0)"},
        {Kind::ComboBox, "cboWhse", "", 120, 420, 1400, 315, "Frame1(0)"},
        {Kind::Label, "lblClient", "Client", 1620, 180, 1300, 255, "Frame1(0)"},
        {Kind::ComboBox, "cboClient", "", 1620, 420, 1500, 315, "Frame1(0)"},
        {Kind::Label, "lblStartDate", "Start Date", 3240, 180, 1400, 255, "Frame1(0)"},
        {Kind::DTPicker, "txtStartDate", "dd MMM yyyy", 3240, 420, 1560, 315, "Frame1(0)", -1, 0, 3},
        {Kind::Label, "lblEndDate", "End Date", 4920, 180, 1400, 255, "Frame1(0)"},
        {Kind::DTPicker, "txtEndDate", "dd MMM yyyy", 4920, 420, 1560, 315, "Frame1(0)", -1, 0, 3},
        {Kind::Label, "lblAuto", "Auto Refresh Approx. Every Minute", 6600, 180, 2460, 255, "Frame1(0)", -1, 0, 0, 7},
        {Kind::TextBox, "txtTime", "", 6600, 420, 2400, 315, "Frame1(0)", -1, Locked | NoTabStop},
        {Kind::CheckBox, "chkStacked", "Stacked", 9120, 180, 1000, 255, "Frame1(0)", -1, Hidden, 1},
        {Kind::CheckBox, "chkLegend", "Legend", 9120, 480, 1000, 255, "Frame1(0)", -1, Hidden, 1},
        {Kind::CommandButton, "cmdBarChart", "Bar Chart", 9120, 240, 1000, 480, "Frame1(0)", -1, Hidden},
        {Kind::CommandButton, "cmdRefresh", "Refresh", 10500, 240, 1020, 480, "Frame1(0)"},
        {Kind::Frame, "fraGrid", "Order Summary", 120, 960, 4200, 6480},
        {Kind::FlexGrid, "Grid", "", 120, 300, 3960, 6060, "fraGrid"},
        {Kind::Frame, "fraChart", "", 4440, 960, 7320, 6480},
        {Kind::MSChart, "msChart", "", 120, 300, 7080, 6060, "fraChart"},
    });
    cboWhse_ = ctl<ComboBox>(this, QStringLiteral("cboWhse"));
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    txtStartDate_ = ctl<DTPicker>(this, QStringLiteral("txtStartDate"));
    txtEndDate_ = ctl<DTPicker>(this, QStringLiteral("txtEndDate"));
    txtTime_ = ctl<TextBox>(this, QStringLiteral("txtTime"));
    txtTime_->setBackColor(vbInfoBackground);
    chkStacked_ = ctl<CheckBox>(this, QStringLiteral("chkStacked"));
    chkLegend_ = ctl<CheckBox>(this, QStringLiteral("chkLegend"));
    // Both check boxes are declared hidden, so the values set here decide the look of the chart:
    // Format_Order_Chart reads 1 and 1 as stacked and with a legend.
    chkStacked_->setValue(1);
    chkLegend_->setValue(1);
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    msChart_ = ctl<MSChart>(this, QStringLiteral("msChart"));
    auto* refresh = ctl<CommandButton>(this, QStringLiteral("cmdRefresh"));
    refresh->setToolTipText(QStringLiteral("Reload Data"));
    refresh->setAutoDefault(false);

    // The screen is the timer's Qt parent and deletes it with itself. The interval is in
    // milliseconds, so a tick comes every 64 seconds.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(64000);
    connect(refresh, &CommandButton::Click, this, &frmKPIOrder::Refresh_Order_Summary);
    // Of the four selections only the client refreshes at once. A change of warehouse or date is
    // picked up by the next refresh, because call() reads the controls anew.
    connect(cboClient_, &ComboBox::Click, this, &frmKPIOrder::Refresh_Order_Summary);
    connect(Timer1_, &QTimer::timeout, this, &frmKPIOrder::Timer1_Timer);
}

void frmKPIOrder::loadScreen()
{
    Load_Grid_Title(QStringLiteral("KPIORDER"), 0, *Grid_, nullptr, QString());
    Format_Order_Chart();
    Load_Facility_Combo(cboWhse_, QString());
    Find_In_List(g_sClientWarehouse, cboWhse_);
    // Read once, so that both pickers get the same day even when midnight passes between the two
    // assignments.
    const QDate today = platform::today();
    txtStartDate_->setValue(today);
    txtEndDate_->setValue(today);
    Load_Client_Combo(cboClient_, g_oLogin->User_Group());
    // Put in at index 0 after the client list is loaded, so the next line selects it. The text
    // "ALL" then goes to the procedure as the client argument.
    cboClient_->AddItem(QStringLiteral("ALL"), 0);
    cboClient_->setListIndex(0);
    Timer1_->start();
}

void frmKPIOrder::Form_Activate()
{
    Screen::Form_Activate();
    Refresh_Order_Summary();
}

// The timer stops before the base class handles the unload, so no tick can start a refresh
// meanwhile. If the unload is cancelled the screen stays open and the timer starts again with a
// full interval.
void frmKPIOrder::Form_Unload(bool& Cancel)
{
    Timer1_->stop();
    Screen::Form_Unload(Cancel);
    if (Cancel)
        Timer1_->start();
}

void frmKPIOrder::cmdHelp()
{
    Show_Online_Help(Name());
}

// Drops the tick when a refresh is running or the screen is closed or closing. A dropped tick is
// not made up for; the next one comes 64 seconds later.
void frmKPIOrder::Timer1_Timer()
{
    if (busy_ || Unloaded() || unloading())
        return;
    Refresh_Order_Summary();
}

// Builds the call from its arguments alone, without a screen. The values are passed by position:
// warehouse, client, start, end. The first two are written as type "C", the dates as "DATE".
QString frmKPIOrder::callText(const QString& warehouse, const QString& client, const QString& start,
                              const QString& end)
{
    return Procedure_Call(QStringLiteral("kpi_whse_order_status_get"),
                          {Sql_Value(warehouse, QStringLiteral("C")), Sql_Value(client, QStringLiteral("C")),
                           Sql_Value(start, QStringLiteral("DATE")), Sql_Value(end, QStringLiteral("DATE"))});
}

// Reads the controls at each call, and Load_Order_Chart and Load_Order_Grid each call it for
// themselves. The dates become text in g_sDateFormat before callText turns them into SQL values.
QString frmKPIOrder::call() const
{
    return callText(cboWhse_->Text(), cboClient_->Text(), vb::Format(txtStartDate_->Value(), g_sDateFormat),
                    vb::Format(txtEndDate_->Value(), g_sDateFormat));
}

void frmKPIOrder::Refresh_Order_Summary()
{
    // The guard takes busy_ for the length of this method. A second call that arrives meanwhile
    // does not own it and returns without touching the screen.
    RefreshGuard guard(busy_);
    if (!guard.owns())
        return;
    // Becomes null if the screen is deleted while the chart loads; it is tested below before
    // another member is used.
    QPointer<frmKPIOrder> self(this);
    framework::WaitCursor wait;
    // Set before the queries run, so the box shows when the refresh began, not when it ended.
    txtTime_->setText(vb::Format(platform::now(), QStringLiteral(" dd mmm yyyy hh:mm:ss")));
    Load_Order_Chart();
    if (!self)
        return;
    Load_Order_Grid();
}

// Collects the rows first and hands them to the chart in one piece. Without a recordset the list
// stays empty, and the chart is still set, from no rows.
void frmKPIOrder::Load_Order_Chart()
{
    QList<OrderRow> rows;
    if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call())) {
        for (; !rs->Eof(); rs->MoveNext())
            rows << OrderRow{rs->Text(QStringLiteral("document_type")), rs->Text(QStringLiteral("Order_Status")),
                             rs->Text(QStringLiteral("Qty"))};
        rs->Close();
    }
    msChart_->setChartData(orderChartTable(rows));
    Format_Order_Chart();
}

void frmKPIOrder::Format_Order_Chart()
{
    // The two empty lists at the end are filled by the loop below. Label and colour belong
    // together by position, so both constant tables need an entry for each of the kOrderBuckets
    // buckets.
    ChartFormat format{kOrderBuckets, kOrderChartRows, chkStacked_->Value() == 1, chkLegend_->Value() == 1, {}, {}};
    for (int b = 0; b < kOrderBuckets; ++b) {
        format.labels << QString::fromLatin1(kOrderBucketLabels[std::size_t(b)]);
        format.colours << kOrderBucketColours[std::size_t(b)];
    }
    formatChart(*msChart_, format);
}

// Runs the same call as the chart a second time, but lists the rows as they come instead of
// summing them up in buckets.
void frmKPIOrder::Load_Order_Grid()
{
    // Cuts the grid down to its title row before the query, so that rows of an earlier selection
    // do not remain if the query gives nothing.
    Grid_->setRows(1);
    QList<QStringList> rows;
    if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call())) {
        for (; !rs->Eof(); rs->MoveNext())
            rows << QStringList{rs->Text(QStringLiteral("document_type")), rs->Text(QStringLiteral("Order_Status")),
                                rs->Text(QStringLiteral("Qty"))};
        rs->Close();
    }
    Grid_->loadRows(rows);
    // The title row is fixed only when other rows follow it; with the title alone the count of
    // fixed rows goes to 0.
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
}

// The name is the one the constructor passes to Screen. The function makes a new screen each time
// it is called.
void registerKPIOrderScreen()
{
    forms::registerForm(QStringLiteral("frmKPIOrder"), [] { return new frmKPIOrder; });
}

} // namespace kpi
