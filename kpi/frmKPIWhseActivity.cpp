// Warehouse activity: layout, the tick, the refresh of the status boxes, chart and grid,
// and the chart toggle.

#include "kpi/frmKPIWhseActivity.h"

#include "kpi/KpiCommon.h"

#include "controls/CheckBox.h"
#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Keys.h"
#include "controls/Label.h"
#include "controls/MSChart.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QPointer>
#include <QTimer>

namespace kpi {

using namespace controls;

namespace {

// The status boxes: box name, result column, frame, caption.
struct StatusBox {
    // Must begin with three letters such as "txt": the constructor cuts them off to name the
    // label, so "txtPOd" gets the label "lblPOd".
    const char* box;
    // Written in lower case as in kFillOrder; boxOfColumn compares the two exactly, so a
    // difference in case would find no box.
    const char* column;
    // Name of a frame the constructor has already declared when it places the boxes.
    const char* frame;
    const char* caption;
};
// Within a frame the order of the entries is the order of the lines on the screen. A new box also
// needs its column in kFillOrder, or the refresh does not fill it; both lists hold 14 entries now.
const StatusBox kStatusBoxes[] = {
    {"txtPOd", "spod", "fraPOStatus", "Data Entry"},   {"txtPOw", "spow", "fraPOStatus", "Waiting"},
    {"txtPOr", "spor", "fraPOStatus", "Receiving"},    {"txtPOc", "spoc", "fraPOStatus", "Closed"},
    {"txtPOT", "spot", "fraPOStatus", "TOTAL"},        {"txtSOd", "ssod", "fraSOStatus", "Data Entry"},
    {"txtSOw", "ssow", "fraSOStatus", "Waiting"},      {"txtSOB", "ssob", "fraSOStatus", "Back Order"},
    {"txtSOc", "ssoc", "fraSOStatus", "Closed"},       {"txtSOT", "ssot", "fraSOStatus", "TOTAL"},
    {"txtDU", "sdu", "fraDOStatus", "Plts Pending"},   {"txtDA", "sda", "fraDOStatus", "Plts Delivering"},
    {"txtDC", "sdc", "fraDOStatus", "Plts Delivered"}, {"txtDM", "sdm", "fraDOStatus", "DO Delivered"},
};
// The order the refresh fills them in (the delivery orders first).
const char* const kFillOrder[] = {"sdm", "sda", "sdu", "sdc", "ssod", "ssob", "ssow", "ssoc", "ssot",
                                  "spod", "spow", "spor", "spoc", "spot"};
// These letters build both the box names and the result columns of the task matrix. Row 'p' with
// status 'i' is box "txtwopi" and column "swopi". Each caption list must keep the order of its
// letters, since both are read by the same index.
const char kTaskRows[] = {'s', 'p', 'r', 'l'};
const char* const kTaskRowCaptions[] = {"Putaway", "Picking", "Replenishment", "Relocation"};
// The last letter stands for the total and differs in case between the two names: the box is
// "txtwopT", the column "swopt". Both places that build a box name treat column 3 separately for
// this reason.
const char kTaskCols[] = {'a', 'i', 'c', 't'};
const char* const kTaskColCaptions[] = {"Pending", "In Progress", "Closed", "TOTAL"};

// Searches the table from the start and returns an empty string for an unknown column. Each column
// in kFillOrder has an entry, so the refresh finds a box for all of them.
QString boxOfColumn(const QString& column)
{
    for (const StatusBox& b : kStatusBoxes)
        if (column == QLatin1String(b.column))
            return QString::fromLatin1(b.box);
    return QString();
}

} // namespace

// Declares the fixed controls first, then creates the status boxes and the task matrix from the
// tables above, and last connects the signals. The frames come first because the generated
// controls name them as parents. No figures are fetched here and the timer is not started.
frmKPIWhseActivity::frmKPIWhseActivity() : Screen(QStringLiteral("frmKPIWhseActivity"), 11880, 7560)
{
    setCaption(QStringLiteral("Inquiry - Warehouse Operations Status"));
    setupPosition_ = QStringLiteral("CENTRE");
    declareControls(this, {
        {Kind::Frame, "fraWhse", "", 120, 60, 11640, 840},
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 180, 1200, 255, "fraWhse"},
        {Kind::ComboBox, "cboWarehouse", "", 120, 420, 1500, 315, "fraWhse"},
        {Kind::Label, "lblStartDate", "Start Date", 1800, 180, 1400, 255, "fraWhse"},
        {Kind::DTPicker, "txtStartDate", "", 1800, 420, 1560, 315, "fraWhse"},
        {Kind::Label, "lblEndDate", "End Date", 3480, 180, 1400, 255, "fraWhse"},
        {Kind::DTPicker, "txtEndDate", "", 3480, 420, 1560, 315, "fraWhse"},
        {Kind::Label, "lblAuto", "Auto Refresh Approx. Every Minute", 5160, 180, 2460, 255, "fraWhse", -1, 0, 0, 7},
        {Kind::TextBox, "txtTime", "", 5160, 420, 2400, 315, "fraWhse", -1, Locked | NoTabStop},
        {Kind::CheckBox, "chkStacked", "Stacked Bar", 7680, 180, 1500, 255, "fraWhse", -1, 0, 1},
        {Kind::CheckBox, "chkLegend", "Legend", 7680, 480, 1500, 255, "fraWhse", -1, 0, 1},
        {Kind::CommandButton, "cmdBarChart", "Bar Chart", 9300, 240, 1140, 480, "fraWhse"},
        {Kind::CommandButton, "cmdRefresh", "Refresh", 10500, 240, 1020, 480, "fraWhse"},
        {Kind::Frame, "fraData", "Warehouse Tasks Summary", 120, 960, 11640, 6480},
        {Kind::FlexGrid, "Grid", "", 120, 300, 6840, 3240, "fraData"},
        {Kind::Frame, "fraPOStatus", "Purchase Orders", 7080, 240, 4440, 1980, "fraData"},
        {Kind::Frame, "fraSOStatus", "Sales Orders", 7080, 2280, 4440, 1980, "fraData"},
        {Kind::Frame, "fraDOStatus", "Delivery Orders", 7080, 4320, 4440, 1980, "fraData"},
        {Kind::Frame, "fraWOSummary", "Work Orders Summary", 120, 3660, 6840, 2640, "fraData"},
        {Kind::Frame, "fraBarChart", "Warehouse Activities", 120, 960, 11640, 6480, QString(), -1, Hidden},
        {Kind::MSChart, "msChart", "", 120, 300, 11400, 6060, "fraBarChart"},
    });
    // The status boxes, one caption and box a line in their frame.
    QHash<QString, int> lines;
    // Each frame counts its own lines. "txtPOr" is the third entry of its frame, so line is 2 and
    // the box sits at 240 + 330 * 2 = 900, its label 30 lower. Five lines end at 240 + 1320 + 300
    // = 1860, inside the frame height of 1980; a sixth would end at 2190 and not fit.
    for (const StatusBox& b : kStatusBoxes) {
        const QString frame = QString::fromLatin1(b.frame);
        const int line = lines[frame]++;
        declareControls(this, {
            {Kind::Label, QStringLiteral("lbl") + QString::fromLatin1(b.box).mid(3), QString::fromLatin1(b.caption),
             180, 270 + 330.0 * line, 2300, 255, frame},
            {Kind::TextBox, QString::fromLatin1(b.box), "", 2580, 240 + 330.0 * line, 1680, 300, frame, -1,
             Locked | NoTabStop | AlignRight},
        });
        ctl<TextBox>(this, QString::fromLatin1(b.box))->setBackColor(vbInfoBackground);
    }
    // The task matrix: rows by kind, columns by status.
    for (int c = 0; c < 4; ++c)
        declareControls(this, {{Kind::Label, QStringLiteral("lblWOCol(%1)").arg(c),
                                QString::fromLatin1(kTaskColCaptions[c]), 1800 + 1200.0 * c, 300, 1140, 255,
                                "fraWOSummary", -1, AlignCenter}});
    // Boxes are 1200 apart across and 480 down. Row 2 with column 3 gives "txtworT" at left 1800 +
    // 3600 = 5400 and top 600 + 960 = 1560.
    for (int r = 0; r < 4; ++r) {
        declareControls(this, {{Kind::Label, QStringLiteral("lblWORow(%1)").arg(r),
                                QString::fromLatin1(kTaskRowCaptions[r]), 180, 640 + 480.0 * r, 1560, 255,
                                "fraWOSummary"}});
        for (int c = 0; c < 4; ++c) {
            // Refresh_Activity_Summary builds the same name again to find the box, so a change
            // here must be made there too.
            const QString name = QStringLiteral("txtwo") + QLatin1Char(kTaskRows[r])
                                 + (c == 3 ? QStringLiteral("T") : QString(QLatin1Char(kTaskCols[c])));
            declareControls(this, {{Kind::TextBox, name, "", 1800 + 1200.0 * c, 600 + 480.0 * r, 1140, 300,
                                    "fraWOSummary", -1, Locked | NoTabStop | AlignRight}});
            ctl<TextBox>(this, name)->setBackColor(vbInfoBackground);
        }
    }
    cboWarehouse_ = ctl<ComboBox>(this, QStringLiteral("cboWarehouse"));
    txtStartDate_ = ctl<DTPicker>(this, QStringLiteral("txtStartDate"));
    txtEndDate_ = ctl<DTPicker>(this, QStringLiteral("txtEndDate"));
    txtTime_ = ctl<TextBox>(this, QStringLiteral("txtTime"));
    txtTime_->setBackColor(vbInfoBackground);
    chkStacked_ = ctl<CheckBox>(this, QStringLiteral("chkStacked"));
    chkLegend_ = ctl<CheckBox>(this, QStringLiteral("chkLegend"));
    cmdBarChart_ = ctl<CommandButton>(this, QStringLiteral("cmdBarChart"));
    cmdRefresh_ = ctl<CommandButton>(this, QStringLiteral("cmdRefresh"));
    fraData_ = ctl<Frame>(this, QStringLiteral("fraData"));
    fraBarChart_ = ctl<Frame>(this, QStringLiteral("fraBarChart"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    msChart_ = ctl<MSChart>(this, QStringLiteral("msChart"));
    // Set before loadScreen, which formats the chart for the first time. Neither check box has a
    // handler connected here; a change by the user is read when the chart is next formatted.
    chkStacked_->setValue(1);
    chkLegend_->setValue(1);
    for (CommandButton* b : {cmdBarChart_, cmdRefresh_})
        b->setAutoDefault(false);

    // Owned by the screen through the Qt parent. The interval is 64 seconds, and loadScreen starts
    // the timer once the selections are filled.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(64000);

    // The refresh button and leaving the warehouse box both pass false, so a blank warehouse
    // brings up the message.
    connect(cmdRefresh_, &CommandButton::Click, this, [this] { Refresh_Activity_Summary(false); });
    // Refreshes when the box is left and not at each key, so a half typed warehouse is not
    // queried.
    connect(cboWarehouse_, &ComboBox::LostFocus, this, [this] { Refresh_Activity_Summary(false); });
    // The key is passed by reference; replacing it here turns the typed letters into upper case
    // before the box takes them.
    connect(cboWarehouse_, &ComboBox::KeyPress, this, [](int& key) { key = framework::upperCaseKey(key); });
    connect(cmdBarChart_, &CommandButton::Click, this, [this] { cmdBarChart_Click(); });
    connect(Timer1_, &QTimer::timeout, this, &frmKPIWhseActivity::Timer1_Timer);
}

// Prepares the grid titles, the empty chart and the selections. It calls no refresh itself:
// figures come with the button, on leaving the warehouse box or at the first tick.
void frmKPIWhseActivity::loadScreen()
{
    Load_Grid_Title(QStringLiteral("KPIWHSEACTIVITY"), 0, *Grid_, nullptr, QString());
    Format_Activity_Chart();
    Load_Facility_Combo(cboWarehouse_, QString());
    Find_In_List(g_sClientWarehouse, cboWarehouse_);
    // One reading of the clock for both pickers, so they cannot fall on different days around
    // midnight.
    const QDate today = platform::today();
    txtStartDate_->setValue(today);
    txtEndDate_->setValue(today);
    // Opens with the chart hidden and the button offering it.
    fraBarChart_->setVisible(true);
    // The frame is declared hidden and was just shown, so the toggle takes its hiding branch and
    // sets the caption "Chart On". Without that step this call would open the chart instead.
    cmdBarChart_Click();
    Timer1_->start();
}

// Stops the ticks before the base class decides on the unload, and starts them again if the unload
// is cancelled, as the screen then stays in use.
void frmKPIWhseActivity::Form_Unload(bool& Cancel)
{
    Timer1_->stop();
    Screen::Form_Unload(Cancel);
    if (Cancel)
        Timer1_->start();
}

void frmKPIWhseActivity::cmdHelp()
{
    Show_Online_Help(Name());
}

void frmKPIWhseActivity::cmdBarChart_Click()
{
    // isHidden() looks at the frame's own state. isVisible() would be false as long as the screen
    // itself is not shown, which can be the case during loadScreen, and the toggle would then go
    // the wrong way.
    if (!fraBarChart_->isHidden()) {
        fraBarChart_->setVisible(false);
        cmdBarChart_->setCaption(Translate(QStringLiteral("Chart On")));
    } else {
        fraBarChart_->setVisible(true);
        // The chart frame has the same position and size as fraData, so it must be brought to the
        // front to cover it. The caption names what the next click does.
        fraBarChart_->raise();
        cmdBarChart_->setCaption(Translate(QStringLiteral("Chart Off")));
    }
}

void frmKPIWhseActivity::Timer1_Timer()
{
    // A tick while a refresh runs (or waits on its message box) is dropped.
    if (busy_ || Unloaded() || unloading())
        return;
    // True marks the refresh as timed, so it ends silently when no warehouse is chosen.
    Refresh_Activity_Summary(true);
}

// The three procedures of this screen take the same arguments in the same order: warehouse, start,
// end. Only the name differs, and the text depends on no control.
QString frmKPIWhseActivity::callText(const QString& procedure, const QString& warehouse, const QString& start,
                                     const QString& end)
{
    return Procedure_Call(procedure, {Sql_Value(warehouse, QStringLiteral("C")),
                                      Sql_Value(start, QStringLiteral("DATE")), Sql_Value(end, QStringLiteral("DATE"))});
}

// Takes the selection from the controls at the moment of the call. One refresh uses it three
// times, for the boxes, the chart and the grid.
QString frmKPIWhseActivity::args(const QString& procedure) const
{
    return callText(procedure, cboWarehouse_->Text(), vb::Format(txtStartDate_->Value(), g_sDateFormat),
                    vb::Format(txtEndDate_->Value(), g_sDateFormat));
}

// Fills the status boxes and the task matrix from one result row, then loads the chart and the
// grid with queries of their own. The guard keeps busy_ set throughout, also while the message box
// is open, and a call that does not get it returns at once.
void frmKPIWhseActivity::Refresh_Activity_Summary(bool timed)
{
    RefreshGuard guard(busy_);
    if (!guard.owns())
        return;
    // Turns null if the screen is deleted during the message box or a query. It is tested after
    // such steps before the members are used again.
    QPointer<frmKPIWhseActivity> self(this);
    // Blanks alone count as no warehouse.
    if (vb::Trim(cboWarehouse_->Text()).isEmpty()) {
        // A timed refresh without a warehouse would open the box again every minute.
        if (timed)
            return;
        platform::ui().msgBox(QStringLiteral("Please Selected Warehouse."), platform::vbCritical | platform::vbOKOnly,
                              g_sAppTitle);
        if (self)
            Set_Focus(cboWarehouse_);
        return;
    }
    // Begins only after the warehouse test, so the message box does not appear under a wait
    // cursor.
    framework::WaitCursor wait;
    txtTime_->setText(vb::Format(platform::now(), QStringLiteral(" dd mmm yyyy hh:mm:ss")));
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(args(QStringLiteral("rpt_whse_activity_summary")));
    if (!self)
        return;
    // Only the first row is read. Without a recordset or a row the boxes keep the figures they
    // had, although the time above is already the new one.
    if (rs && !rs->Eof()) {
        auto fill = [&](const QString& box, const QString& column) {
            // A column the result lacks leaves its box as it is.
            if (rs->HasField(column))
                ctl<TextBox>(this, box)->setText(rs->Text(column));
        };
        for (const char* column : kFillOrder)
            fill(boxOfColumn(QString::fromLatin1(column)), QString::fromLatin1(column));
        // Goes through the same 4 by 4 names as the constructor. For row 'l' and column 3 the
        // value of "swolt" goes into "txtwolT".
        for (char r : kTaskRows)
            for (int c = 0; c < 4; ++c)
                fill(QStringLiteral("txtwo") + QLatin1Char(r)
                         + (c == 3 ? QStringLiteral("T") : QString(QLatin1Char(kTaskCols[c]))),
                     QStringLiteral("swo") + QLatin1Char(r) + QLatin1Char(kTaskCols[c]));
    }
    if (rs)
        rs->Close();
    Load_Activity_Chart();
    if (!self)
        return;
    Load_Activity_Grid();
}

// Returns early when there is no recordset, so the chart keeps its last picture; the grid, in
// contrast, is emptied first.
void frmKPIWhseActivity::Load_Activity_Chart()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(args(QStringLiteral("rpt_whse_activity_barchart")));
    if (!rs)
        return;
    QList<QStringList> rows;
    // Takes six movements at most, the number of rows given to both fixedChartTable and
    // formatChart; further rows are not charted. The values follow the movement name as completed,
    // assigned, unassigned.
    for (; !rs->Eof() && rows.size() < 6; rs->MoveNext())
        rows << QStringList{rs->Text(QStringLiteral("Movement")), rs->Text(QStringLiteral("completed")),
                            rs->Text(QStringLiteral("assigned")), rs->Text(QStringLiteral("unassigned"))};
    rs->Close();
    msChart_->setChartData(fixedChartTable(rows, 6, 3, QString()));
    Format_Activity_Chart();
}

void frmKPIWhseActivity::Format_Activity_Chart()
{
    // Three series over six rows. Labels and colours must keep the order in which
    // Load_Activity_Chart puts the values into a row: completed green, assigned blue, unassigned
    // red.
    formatChart(*msChart_, {3, 6, chkStacked_->Value() == 1, chkLegend_->Value() == 1,
                            {QStringLiteral("Completed"), QStringLiteral("Assigned"), QStringLiteral("Unassigned")},
                            {QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 0, 0)}});
}

void frmKPIWhseActivity::Load_Activity_Grid()
{
    // Leaves only the title row before the query, so no rows of an earlier selection remain if it
    // fails.
    Grid_->setRows(1);
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(args(QStringLiteral("rpt_whse_activity")));
    QList<QStringList> rows;
    if (rs) {
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString unassigned = rs->Text(QStringLiteral("unassigned"));
            const QString assigned = rs->Text(QStringLiteral("assigned"));
            const QString completed = rs->Text(QStringLiteral("completed"));
            // The total is worked out here and not read from the result: 7 completed, 2 assigned
            // and 4 unassigned give 13 in the last column. The grid shows unassigned first and
            // completed third, the reverse of the chart, so the two row layouts cannot be
            // exchanged.
            const double sum = chartValue(completed) + chartValue(assigned) + chartValue(unassigned);
            rows << QStringList{rs->Text(QStringLiteral("Movement")), unassigned, assigned, completed,
                                vb::CStr(sum)};
        }
        rs->Close();
    }
    Grid_->loadRows(rows);
    // Fixes the title row only when there are rows below it.
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
}

// Registers under the name the constructor gives to Screen; each call of the function makes a new
// screen.
void registerKPIWhseActivityScreen()
{
    forms::registerForm(QStringLiteral("frmKPIWhseActivity"), [] { return new frmKPIWhseActivity; });
}

} // namespace kpi
