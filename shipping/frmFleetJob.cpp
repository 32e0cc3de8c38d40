// The fleet job board: its layout, the list by option, the job read with its lines, the
// look-up buttons, the assignment (manage mode only), Clear and the transport order's
// print.

#include "shipping/frmFleetJob.h"

#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "shipping/ScreenHelpers.h"
#include "shipping/SqlArgs.h"

namespace shipping {

namespace {

// Shows transport jobs by tab, reads the clicked one into the detail boxes and, in manage mode,
// sends its fleet, driver and times as an assignment. A tab click sets option_, which decides the
// call text that fills the list; a row click takes client and order number from the list's cells,
// reads the job, and the line grid is then read by what the boxes show. Saving and printing also
// take the job from those boxes, not from the selected row. The mode is settled once, at the first
// activation, and boldRow_ must go back to 0 whenever the list is emptied.
const QString kManageTag = QStringLiteral("g_fFleetJobManage");

// The list's cells by result column, in grid order.
const char* const kListColumns[] = {"Order_No",  "Order_Status", "Vehicle_no", "etd_date",  "eta_date",
                                    "Client",    "src_name",     "dest_name",  "no_line",   "no_package",
                                    "Volume_ttl", "weight_ttl",  "Carrier",    "trip_ref",  "ship_instruction"};

// The detail boxes by result column of the job read.
const std::pair<const char*, const char*> kDetail[] = {
    {"Order_No", "txtJobNo"},      {"order_date", "txtJobDate"}, {"Order_Status", "txtStatus"},
    {"Client", "txtClient"},       {"pick_UP", "txtPickUp"},     {"DELIVER_TO", "txtDeliverTo"},
    {"Vehicle_no", "txtFleetCode"}, {"eq_driver", "txtDriver"},  {"etd_date", "txtDate(2)"},
    {"eta_date", "txtDate(3)"},    {"etd_time", "txtTime(0)"},   {"eta_time", "txtTime(1)"},
    {"Volume_ttl", "txtVolume"},   {"weight_ttl", "txtWeight"}};

// Gives an empty text for a null or unreadable value. Otherwise the date follows g_sDateFormat and
// the time is cut to minutes, so 14:05:30 shows as 14:05 and a moment at midnight shows 00:00.
QString shownMoment(const QVariant& value)
{
    const QDateTime moment = value.toDateTime();
    if (value.isNull() || !moment.isValid())
        return QString();
    return vb::Format(QVariant(moment.date()), g_sDateFormat) + u' ' + moment.time().toString(QStringLiteral("HH:mm"));
}

} // namespace

frmFleetJob::frmFleetJob() : Screen(QStringLiteral("frmFleetJob"), 12000, 8520)
{
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = false;
    setCaption(QStringLiteral("Transports Manage"));
    // The selection part has to be declared first, because declareDetail also locks its query code
    // and date boxes; connectEvents comes last since it needs the controls of both.
    declareSelection();
    declareDetail();
    connectEvents();
}

// The index picks one box of an indexed set, such as txtDate 0 to 3. Names in kDetail carry the
// index in the text instead, as in txtDate(2), and are passed without one.
controls::TextBox* frmFleetJob::box(const char* name, int index) const
{
    return controls::ctl<controls::TextBox>(this, QString::fromLatin1(name), index);
}

QString frmFleetJob::toolBarLetters() const
{
    // The S for Save is offered in manage mode only; cmdSave tests the mode again for itself.
    return manage_ ? QStringLiteral("CPSV") : QStringLiteral("CPV");
}

// ---- layout ---------------------------------------------------------------------------

void frmFleetJob::declareSelection()
{
    using namespace controls;
    // txtDate and cmdDate are one indexed set split over two frames: 0 and 1 filter the list here,
    // 2 and 3 belong to the job in fraDetail. cmdDate_Click relies on that split to find the
    // frame.
    declareControls(this, {
        {Kind::Frame, "fraDate", "", 120, 60, 11760, 1020},
        {Kind::TabStrip, "tabOption", "", 120, 300, 6480, 420, "fraDate"},
        {Kind::Label, "lblQueryCode", "Query Fleet Code", 6720, 285, 1680, 255, "fraDate"},
        {Kind::TextBox, "txtQueryCode", "", 8460, 240, 1500, 315, "fraDate", -1, NoTabStop},
        {Kind::CommandButton, "cmdQueryCode", "...", 9990, 240, 330, 315, "fraDate"},
        {Kind::Label, "lblDate", "Date From", 6720, 675, 1000, 255, "fraDate", 0},
        {Kind::TextBox, "txtDate", "", 7740, 630, 1200, 315, "fraDate", 0, NoTabStop},
        {Kind::CommandButton, "cmdDate", "...", 8970, 630, 330, 315, "fraDate", 0},
        {Kind::Label, "lblDate", "Date To", 9420, 675, 720, 255, "fraDate", 1},
        {Kind::TextBox, "txtDate", "", 10140, 630, 1200, 315, "fraDate", 1, NoTabStop},
        {Kind::CommandButton, "cmdDate", "...", 11370, 630, 330, 315, "fraDate", 1},
        {Kind::FlexGrid, "Grid", "", 120, 1140, 11760, 3000},
    });
    fraDate_ = ctl<Frame>(this, QStringLiteral("fraDate"));
    tabOption_ = ctl<TabStrip>(this, QStringLiteral("tabOption"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    const char* const tabs[][3] = {{"Fleet Current", "FLEET", "Current Job of Fleet"},
                                   {"Fleet Jobs", "JOBS", ""},
                                   {"Open", "OPEN", "Open Jobs"},
                                   {"NEW", "ENTRY", "New / Unassigned Jobs"},
                                   {"Close", "CLOSED", "Completed Job"},
                                   {"All", "ALL", "All EXCEPT Closed Jobs"}};
    int index = 0;
    for (const auto& t : tabs) {
        // Indexes start at 1. The key, not the caption, becomes option_: the tab shown as NEW
        // sends ENTRY, and FLEET and JOBS are tested by name in the list code, so a key cannot be
        // changed here alone.
        Tab* tab = tabOption_->Tabs().Add(++index, QString::fromLatin1(t[1]), QString::fromLatin1(t[0]));
        if (*t[2])
            tab->setToolTipText(QString::fromLatin1(t[2]));
    }
}

void frmFleetJob::declareDetail()
{
    using namespace controls;
    declareControls(this, {
        {Kind::Frame, "fraDetail", "", 120, 4200, 11760, 4200},
        {Kind::Label, "lblJobNo", "Job Number", 120, 345, 1200, 255, "fraDetail"},
        {Kind::TextBox, "txtJobNo", "", 1380, 300, 1500, 315, "fraDetail", -1, NoTabStop},
        {Kind::Label, "lblJobDate", "Job Date", 3000, 345, 900, 255, "fraDetail"},
        {Kind::TextBox, "txtJobDate", "", 3900, 300, 1300, 315, "fraDetail", -1, NoTabStop},
        {Kind::Label, "lblStatus", "Status", 5340, 345, 660, 255, "fraDetail"},
        {Kind::TextBox, "txtStatus", "", 6000, 300, 1500, 315, "fraDetail", -1, NoTabStop},
        {Kind::Label, "lblClient", "Client", 7620, 345, 660, 255, "fraDetail"},
        {Kind::TextBox, "txtClient", "", 8280, 300, 1300, 315, "fraDetail", -1, NoTabStop},
        {Kind::Label, "lblPickUp", "Pick Up", 120, 735, 1200, 255, "fraDetail"},
        {Kind::TextBox, "txtPickUp", "", 1380, 690, 4000, 660, "fraDetail", -1, MultiLine | NoTabStop},
        {Kind::Label, "lblDeliverTo", "Deliver To", 5520, 735, 1080, 255, "fraDetail"},
        {Kind::TextBox, "txtDeliverTo", "", 6600, 690, 5040, 660, "fraDetail", -1, MultiLine | NoTabStop},
        {Kind::Label, "lblFleetCode", "Fleet Code", 120, 1485, 1200, 255, "fraDetail"},
        {Kind::TextBox, "txtFleetCode", "", 1380, 1440, 1500, 315, "fraDetail"},
        {Kind::CommandButton, "cmdFleetCode", "...", 2910, 1440, 330, 315, "fraDetail"},
        {Kind::Label, "lblDriver", "Driver / Captain", 3420, 1485, 1440, 255, "fraDetail"},
        {Kind::TextBox, "txtDriver", "", 4900, 1440, 1500, 315, "fraDetail"},
        {Kind::CommandButton, "cmdDriver", "...", 6430, 1440, 330, 315, "fraDetail"},
        {Kind::Label, "lblDateFrom", "Date/Time From", 120, 1875, 1560, 255, "fraDetail"},
        {Kind::TextBox, "txtDate", "", 1680, 1830, 1200, 315, "fraDetail", 2},
        {Kind::CommandButton, "cmdDate", "...", 2910, 1830, 330, 315, "fraDetail", 2},
        {Kind::TextBox, "txtTime", "", 3300, 1830, 800, 315, "fraDetail", 0},
        {Kind::CommandButton, "cmdTime", "...", 4130, 1830, 330, 315, "fraDetail", 0},
        {Kind::Label, "lblDateTo", "Date/Time To", 4620, 1875, 1380, 255, "fraDetail"},
        {Kind::TextBox, "txtDate", "", 6000, 1830, 1200, 315, "fraDetail", 3},
        {Kind::CommandButton, "cmdDate", "...", 7230, 1830, 330, 315, "fraDetail", 3},
        {Kind::TextBox, "txtTime", "", 7620, 1830, 800, 315, "fraDetail", 1},
        {Kind::CommandButton, "cmdTime", "...", 8450, 1830, 330, 315, "fraDetail", 1},
        {Kind::Label, "lblVolume", "Volume (M3)", 120, 2265, 1200, 255, "fraDetail"},
        {Kind::TextBox, "txtVolume", "", 1380, 2220, 1200, 315, "fraDetail", -1, AlignRight | NoTabStop},
        {Kind::Label, "lblWeight", "Weight (kg)", 2760, 2265, 1080, 255, "fraDetail"},
        {Kind::TextBox, "txtWeight", "", 3840, 2220, 1200, 315, "fraDetail", -1, AlignRight | NoTabStop},
        {Kind::FlexGrid, "grdDetail", "", 120, 2640, 11520, 1440, "fraDetail"},
    });
    fraDetail_ = ctl<Frame>(this, QStringLiteral("fraDetail"));
    grdDetail_ = ctl<FlexGrid>(this, QStringLiteral("grdDetail"));
    // Values come from the list, the job read and the look-ups; the driver may be typed.
    for (const auto& [column, name] : kDetail) {
        Q_UNUSED(column)
        if (qstrcmp(name, "txtDriver") != 0)
            box(name)->setLocked(true);
    }
    // These three are filled by their look-up buttons only, so the list call gets no hand-typed
    // code or date.
    box("txtQueryCode")->setLocked(true);
    box("txtDate", 0)->setLocked(true);
    box("txtDate", 1)->setLocked(true);
}

// ---- load, activation, list -------------------------------------------------------------

void frmFleetJob::loadScreen()
{
    // Titles come first, because the list load keeps row 0 and adds its rows below it.
    Set_Fleet_Grid_Titles();
    // The tab handler is called directly to set option_ and load the first list without waiting
    // for a click.
    tabOption_Click();
    // The detail frame stays disabled until Form_Activate knows the mode and enables it for
    // manage.
    fraDetail_->setEnabled(false);
}

// The mode is the menu option's, known by the Tag the menu gave the instance before it
// was first shown.
void frmFleetJob::Form_Activate()
{
    // Later activations skip this, so changing the Tag of an open instance does not change its
    // mode.
    if (!modeKnown_) {
        modeKnown_ = true;
        manage_ = Tag().compare(kManageTag, Qt::CaseInsensitive) == 0;
        fraDetail_->setEnabled(manage_);
    }
    // Runs after the mode is set, so that anything the base activation asks of this screen, such
    // as its tool bar letters, is answered for the right mode.
    Screen::Form_Activate();
}

void frmFleetJob::Form_KeyUp(int& KeyCode, int Shift)
{
    Q_UNUSED(KeyCode)
    Q_UNUSED(Shift)
}

void frmFleetJob::Set_Fleet_Grid_Titles()
{
    Load_Grid_Title(QStringLiteral("FLEETJOB1"), 3, *Grid_, nullptr, QString());
    // Load_Job_Details sends this same layout name as an argument of its call, so the two must be
    // changed together.
    Load_Grid_Title(QStringLiteral("FLEETJOB2"), 1, *grdDetail_, nullptr, QString());
}

void frmFleetJob::tabOption_Click()
{
    // Every tab starts without a fleet code, while the dates stay. On the JOBS tab this means the
    // list load first asks for a code and shows no rows until one is looked up.
    box("txtQueryCode")->setText(QString());
    controls::Tab* selected = tabOption_->SelectedItem();
    // With no tab selected the board falls back to the current jobs of the fleet.
    option_ = selected ? selected->Key().toUpper() : QStringLiteral("FLEET");
    Load_Fleet_Jobs();
}

QString frmFleetJob::listText() const
{
    // This call takes no arguments, so the query code and the dates have no effect on the FLEET
    // tab.
    if (option_ == u"FLEET")
        return QStringLiteral("fleet_current_job_get ");
    // The first two places are the client and order number, which Grid_Click fills to read one
    // job. Here they are left empty, and the option, fleet code and two dates after them choose
    // the list.
    return QStringLiteral("transport_orders_get ")
           + QStringList{C(QString()), C(QString()), C(option_), C(box("txtQueryCode")->Text()),
                         Sql_Value(box("txtDate", 0)->Text(), QStringLiteral("DATE")),
                         Sql_Value(box("txtDate", 1)->Text(), QStringLiteral("DATE"))}
                 .join(QStringLiteral(", "));
}

void frmFleetJob::Load_Fleet_Jobs()
{
    // Done before the checks below, so a missing code or a failed read leaves an empty list
    // instead of the previous tab's rows.
    Grid_->setRows(1);
    // The row marked earlier no longer exists, and the next click must not start from its number.
    boldRow_ = 0;
    // Only JOBS demands a fleet code, and blanks alone do not count as one; the other tabs load
    // without it.
    if (option_ == u"JOBS" && vb::Trim(box("txtQueryCode")->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Query Fleet Code"), QString(), platform::vbInformation);
        return;
    }
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(listText());
    if (!rs || rs->Eof())
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        // The row count is the index of the row about to be added: with only the titles it is 1,
        // so the first job goes to row 1 and the count becomes 2.
        const int row = Grid_->Rows();
        Grid_->setRows(row + 1);
        // The limit is the number of entries in kListColumns and must grow with it. Columns 3 and
        // 4 below are etd_date and eta_date, so moving them in that list means changing the test
        // too.
        for (int col = 0; col < 15; ++col) {
            const QString name = QString::fromLatin1(kListColumns[col]);
            // Pick-up and delivery in the workstation's date format, with their times.
            const QString value = col == 3 || col == 4 ? shownMoment(rs->Fields(name)) : rs->Text(name);
            Grid_->setTextMatrix(row, col, value);
        }
    }
    // Row 0 is fixed as the title row once jobs stand below it.
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
}

void frmFleetJob::Grid_Click()
{
    // An empty list or a click on the title row reads nothing.
    if (Grid_->Rows() < 2 || Grid_->Row() < 1)
        return;
    const int row = Grid_->Row();
    // The row marked before goes in and the result is kept for the next click; 0 stands for no
    // marked row.
    boldRow_ = Grid_Select_Row(boldRow_, *Grid_);
    // Cells 5 and 0 are Client and Order_No in kListColumns, so a new column order there must be
    // followed here.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        QStringLiteral("transport_orders_get ") + C(Grid_->TextMatrix(row, 5)) + QStringLiteral(", ")
        + C(Grid_->TextMatrix(row, 0)));
    if (!rs || rs->Eof())
        return;
    for (const auto& [column, name] : kDetail)
        controls::setText(controls::findControl(this, QString::fromLatin1(name)), rs->Text(QLatin1String(column)));
    // The job's recordset is released before the lines are read with a call of their own.
    rs.reset();
    // Must follow the loop above, because the lines are looked up by the client and job number now
    // in the boxes.
    Load_Job_Details();
}

void frmFleetJob::Load_Job_Details()
{
    grdDetail_->setRows(1);
    Load_Grid(*grdDetail_, QStringLiteral("tms_transport_detail_get ")
                               + QStringList{C(box("txtClient")->Text()), C(box("txtJobNo")->Text()), C(QString()),
                                             C(QStringLiteral("FLEETJOB2"))}
                                     .join(QStringLiteral(", ")));
}

// ---- commands -------------------------------------------------------------------------

QString frmFleetJob::assignText() const
{
    // The arguments are positional: user, client, job number, fleet code, driver, then date and
    // time from, date and time to. Client and job number come from locked boxes, so they name the
    // job last read, not one typed in.
    return QStringLiteral("transport_order_assign ")
           + QStringList{C(g_oLogin->User_ID()), C(box("txtClient")->Text()), C(box("txtJobNo")->Text()),
                         C(box("txtFleetCode")->Text()), C(box("txtDriver")->Text()), C(box("txtDate", 2)->Text()),
                         C(box("txtTime", 0)->Text()), C(box("txtDate", 3)->Text()), C(box("txtTime", 1)->Text())}
                 .join(QStringLiteral(", "));
}

// The board's query instance looks only: it sends no assignment.
void frmFleetJob::cmdSave()
{
    if (!manage_)
        return;
    Execute_Update(assignText(), true);
    // Reading the list again lets it show the new assignment under the current tab; the detail
    // boxes keep the job just sent.
    Load_Fleet_Jobs();
}

void frmFleetJob::cmdClear()
{
    for (const char* name : {"txtQueryCode", "txtJobNo", "txtJobDate", "txtStatus", "txtClient", "txtVolume",
                             "txtWeight", "txtFleetCode", "txtDriver", "txtPickUp", "txtDeliverTo"})
        box(name)->setText(QString());
    // Indexes 0 and 1 are the list's date filter and 2 and 3 the job's dates, so Clear drops the
    // filter as well.
    for (int i = 0; i < 4; ++i)
        box("txtDate", i)->setText(QString());
    for (int i = 0; i < 2; ++i)
        box("txtTime", i)->setText(QString());
    // The list is emptied, not read again: option_ is unchanged, and rows come back with the next
    // tab click or query code look-up.
    Grid_->setRows(1);
    grdDetail_->setRows(1);
    boldRow_ = 0;
}

void frmFleetJob::cmdPrint()
{
    Print_Transport_Order(false);
}

void frmFleetJob::cmdPreview()
{
    Print_Transport_Order(true);
}

void frmFleetJob::Print_Transport_Order(bool preview)
{
    // The template is chosen by the client of the job in the detail boxes; a blank result ends the
    // print without running a report.
    const QString report =
        Get_Report_Template(box("txtClient")->Text(), QStringLiteral("REPORT_TEMPLATE_TO"), QString(), true);
    if (vb::Trim(report).isEmpty())
        return;
    runReport(report, {box("txtClient")->Text(), QString(), box("txtJobNo")->Text(), QStringLiteral("N")}, preview);
}

void frmFleetJob::cmdQueryCode_Click()
{
    box("txtQueryCode")->setText(QString());
    Popup_Help_Ex(QStringLiteral("EQUIPMENT"), box("txtQueryCode"), {QStringLiteral("TRUCK"), QString()});
    // Follows the look-up at once and uses what the box holds by then. If it is still blank, JOBS
    // asks for a code and the other tabs load without that filter.
    Load_Fleet_Jobs();
}

// The date pop-up opens at its box, from today.
void frmFleetJob::cmdDate_Click(int index)
{
    controls::TextBox* target = box("txtDate", index);
    // The old date is dropped before the pop-up opens. A new filter date does not reload the list
    // by itself; it counts from the next load.
    target->setText(QString());
    const controls::Frame* frame = index < 2 ? fraDate_ : fraDetail_;
    // A box's position is relative to its frame, so the two are added to get the place on the
    // screen form. For index 2 that is 120 + 1680 = 1800 across and 4200 + 1830 = 6030 down.
    const double left = frame->Left() + target->Left();
    const double top = frame->Top() + target->Top();
    Popup_Date(QString(), target, {left, top});
}

void frmFleetJob::connectEvents()
{
    using controls::CommandButton;
    auto button = [this](const char* name, int index = -1) {
        return controls::ctl<CommandButton>(this, QString::fromLatin1(name), index);
    };
    connect(tabOption_, &controls::TabStrip::Click, this, &frmFleetJob::tabOption_Click);
    connect(Grid_, &controls::FlexGrid::Click, this, &frmFleetJob::Grid_Click);
    connect(button("cmdQueryCode"), &CommandButton::Click, this, &frmFleetJob::cmdQueryCode_Click);
    connect(button("cmdFleetCode"), &CommandButton::Click, this, [this] {
        // Unlike the query look-up, this one passes the code already in the box and does not clear
        // it first.
        Popup_Help_Ex(QStringLiteral("EQUIPMENT"), box("txtFleetCode"), {QStringLiteral("TRUCK"), box("txtFleetCode")->Text()});
    });
    connect(button("cmdDriver"), &CommandButton::Click, this,
            [this] { Parameter_Help(QStringLiteral("DRIVER"), box("txtDriver")); });
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended; a reference would outlive the variable.
    for (int i = 0; i < 4; ++i)
        connect(button("cmdDate", i), &CommandButton::Click, this, [this, i] { cmdDate_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(button("cmdTime", i), &CommandButton::Click, this, [this, i] {
            Popup_Help_List(QStringLiteral("TIME_INTERVAL"), box("txtTime", i), box("txtTime", i)->Text(), QString(),
                            QString());
        });
    // In a Qt dialog an auto-default button can be pressed by the Enter key; with this off, Enter
    // in a box does not open one of these look-ups.
    for (const char* name : {"cmdQueryCode", "cmdFleetCode", "cmdDriver"})
        button(name)->setAutoDefault(false);
}

void registerFleetJobScreen()
{
    // The factory makes the same form for both modes; only the Tag set before the first activation
    // tells them apart.
    forms::registerForm(QStringLiteral("frmFleetJob"), [] { return new frmFleetJob; });
}

} // namespace shipping
