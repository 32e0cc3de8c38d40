/*
 * Runs one screen with two tabs over a shared grid: mail schedules that can be edited and saved,
 * and queued mail jobs that can be listed and deleted. m_sTabKey, set by tabOption_Click, decides
 * which stored procedure fills the grid and what a click, a save or a delete does. A grid click
 * records the chosen row and copies it to the edit boxes or keeps its queue number, and cmdDelete
 * needs that choice. Refresh_Schedule_Grid rebuilds the list and drops the choice, so a row must
 * be picked again after a refresh.
 */
#include "reports/frmEmailReportSchedule.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

using namespace controls;

namespace {

// The tab keys are also part of the layout codes: "EMAILSCH" joined with "JOB" names the Jobs
// grid. Changing a key changes which layout is asked for.
const QString kReport = QStringLiteral("REPORT");
const QString kJob = QStringLiteral("JOB");
const QString kWaiting = QStringLiteral("WAITING");
const QString kFirstTime = QStringLiteral("00:01");

// Writes a text as a character argument for the procedure calls that are put together by hand
// here. Calls made through framework::callText pass their texts unwrapped.
QString C(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

// A date box's text as a date argument: NULL for an empty box or text that is no date.
QString D(const QString& text)
{
    return Sql_Value(vb::IsDate(text) ? QVariant(vb::CDate(text).date()) : QVariant(), QStringLiteral("DATE"));
}

} // namespace

// Declares the controls, fetches pointers to them by name and connects the events. The lists are
// filled later, in loadScreen.
frmEmailReportSchedule::frmEmailReportSchedule() : Screen(QStringLiteral("frmEmailReportSchedule"), 11400, 7200)
{
    setCaption(QStringLiteral("Email Reporting Schedule"));
    setupTakeCaption_ = false;
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 150, 900, 255},
        {Kind::ComboBox, "cboClient", "", 1080, 120, 1800, 315},
        {Kind::Frame, "fraCustom", "", 3120, 0, 8160, 480, QString(), -1, controls::NoBorder},
        {Kind::Label, "lblStatus", "Status", 0, 150, 700, 255, "fraCustom"},
        {Kind::ComboBox, "cboStatus", "", 720, 120, 1800, 315, "fraCustom", -1, 0, 2},
        {Kind::Label, "lblDate", "Date", 2760, 150, 600, 255, "fraCustom"},
        {Kind::ComboBox, "cboDate", "", 3420, 120, 1800, 315, "fraCustom", -1, 0, 2},
        {Kind::TabStrip, "tabOption", "", 120, 540, 11160, 6540},
        {Kind::FlexGrid, "Grid", "", 120, 420, 10920, 3420, "tabOption"},
        {Kind::Frame, "fraReport", "", 120, 3900, 10920, 2520, "tabOption"},
        {Kind::Label, "lblEmailCode", "Email Report Code", 120, 330, 1700, 255, "fraReport"},
        {Kind::ComboBox, "cboEmailCode", "", 1900, 300, 3000, 315, "fraReport", -1, 0, 2},
        {Kind::Label, "lblPeriodType", "Interval", 5100, 330, 1300, 255, "fraReport"},
        {Kind::ComboBox, "cboPeriodType", "", 6480, 300, 1400, 315, "fraReport", -1, 0, 2},
        {Kind::Label, "lblTime", "Time to Send", 120, 720, 1700, 255, "fraReport"},
        {Kind::ComboBox, "cboTime", "", 1900, 690, 1400, 315, "fraReport", -1, 0, 2},
        {Kind::Label, "lblNextDue", "Next Due Date", 5100, 720, 1300, 255, "fraReport"},
        {Kind::DTPicker, "dtpNextDue", "", 6480, 690, 1800, 315, "fraReport"},
        {Kind::Label, "lblEmailSubject", "Email Subject ", 120, 1110, 1700, 255, "fraReport"},
        {Kind::TextBox, "txtEmailSubject", "", 1900, 1080, 8880, 315, "fraReport"},
        {Kind::Label, "lblEmailMessage", "Email Message", 120, 1500, 1700, 255, "fraReport"},
        {Kind::TextBox, "txtEmailMessage", "", 1900, 1470, 8880, 900, "fraReport", -1,
         controls::MultiLine | controls::ScrollVertical},
    });
    // Each name must match one declared above, and the pointers must be set before the connect
    // calls below use them.
    cboClient = ctl<ComboBox>(this, "cboClient");
    fraCustom = ctl<Frame>(this, "fraCustom");
    cboStatus = ctl<ComboBox>(this, "cboStatus");
    cboDate = ctl<ComboBox>(this, "cboDate");
    tabOption = ctl<TabStrip>(this, "tabOption");
    // tabOption_Click compares the key given here, not the caption, so the captions can change
    // freely.
    tabOption->Tabs().Add(0, kReport, QStringLiteral("Reports"))->setToolTipText(QStringLiteral("Scheduled Reports Maintenance"));
    tabOption->Tabs().Add(0, kJob, QStringLiteral("Jobs"))->setToolTipText(QStringLiteral("Email Jobs Maintenance"));
    Grid = ctl<FlexGrid>(this, "Grid");
    fraReport = ctl<Frame>(this, "fraReport");
    cboEmailCode = ctl<ComboBox>(this, "cboEmailCode");
    cboEmailCode->setToolTipText(QStringLiteral("Email Report Options"));
    cboPeriodType = ctl<ComboBox>(this, "cboPeriodType");
    cboTime = ctl<ComboBox>(this, "cboTime");
    dtpNextDue = ctl<DTPicker>(this, "dtpNextDue");
    txtEmailSubject = ctl<TextBox>(this, "txtEmailSubject");
    txtEmailSubject->setMaxLength(100);
    txtEmailMessage = ctl<TextBox>(this, "txtEmailMessage");
    txtEmailMessage->setMaxLength(512);
    txtEmailMessage->setToolTipText(QStringLiteral("Email Message - max length 500 characters"));

    connect(tabOption, &TabStrip::Click, this, &frmEmailReportSchedule::tabOption_Click);
    connect(Grid, &FlexGrid::Click, this, &frmEmailReportSchedule::Grid_Click);
    // Return on the grid does the same as a click, so a row can be chosen from the keyboard.
    connect(Grid, &FlexGrid::KeyPress, this, [this](int& key) {
        if (key == controls::vbKeyReturn)
            Grid_Click();
    });
    connect(cboClient, &ComboBox::Change, this, &frmEmailReportSchedule::cboClient_Change);
    connect(cboClient, &ComboBox::DropDown, this, &frmEmailReportSchedule::cboClient_DropDown);
    connect(cboTime, &ComboBox::DropDown, this, &frmEmailReportSchedule::cboTime_DropDown);
    connect(cboStatus, &ComboBox::Click, this, &frmEmailReportSchedule::cboStatus_Click);
    connect(cboDate, &ComboBox::DropDown, this, &frmEmailReportSchedule::cboDate_DropDown);
}

frmEmailReportSchedule::~frmEmailReportSchedule() = default;

void frmEmailReportSchedule::loadScreen()
{
    // While this is set, cboStatus_Click adjusts the date box but does not load the grid. The flag
    // stays on until Form_Activate, and the first load comes from the tabOption_Click call at the
    // end.
    m_bLoading = true;
    Load_Email_Report_Codes();
    for (const char* period : {"DAY", "WEEK", "MONTH"})
        cboPeriodType->AddItem(QString::fromLatin1(period));
    cboPeriodType->setListIndex(0);
    Show_Current_Client(cboClient);
    // Reset after the current client has been shown, so that a client put in by the program does
    // not count as typed and narrow the first look-up.
    m_bTyped = false;
    cboStatus->AddItem(kWaiting);
    cboStatus->AddItem(QStringLiteral("PROCESSED"));
    cboStatus->setListIndex(0);
    // Called directly to set the tab key, the visible frames and the grid's layout before the
    // first list is loaded. The lists above must be filled by then, as the refresh can read the
    // status box.
    tabOption_Click();
}

void frmEmailReportSchedule::Form_Activate()
{
    Screen::Form_Activate();
    // From here on, a change of status reloads the grid.
    m_bLoading = false;
}

void frmEmailReportSchedule::Form_Unload(bool& Cancel)
{
}

void frmEmailReportSchedule::Load_Email_Report_Codes()
{
    cboEmailCode->Clear();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("get_report_procedure 'PROCEDURE', 'EMAIL%'"));
    // A call that returns no recordset leaves the list empty instead of failing.
    for (; rs && !rs->Eof(); rs->MoveNext())
        cboEmailCode->AddItem(rs->Text(QStringLiteral("Ref_Code")));
    // Index 0 exists only if something was added, hence the test.
    if (cboEmailCode->ListCount() > 0)
        cboEmailCode->setListIndex(0);
}

void frmEmailReportSchedule::cmdCancel()
{
    // Leaves the client, report code, interval, subject and message as they are. Changing tabs and
    // opening the client list run this too, so a date and time picked earlier are lost then.
    dtpNextDue->setValue(platform::now());
    Combo_Show_Value(cboTime, kFirstTime);
}

void frmEmailReportSchedule::tabOption_Click()
{
    const controls::Tab* tab = tabOption->SelectedItem();
    // Without a selected tab the screen falls back to "Reports". The key has to be set before the
    // refresh at the end, which picks its procedure by it.
    m_sTabKey = tab ? tab->Key() : kReport;
    cmdCancel();
    const bool report = m_sTabKey == kReport;
    fraReport->setVisible(report);
    fraCustom->setVisible(!report);
    // Titles and heights are left alone while the window is minimized, but the rows are still
    // reloaded below.
    if (WindowState() != framework::vbMinimized) {
        if (report) {
            Load_Grid_Title(QStringLiteral("EMAILSCHREPORT"), 0, *Grid, nullptr, QString());
            // Ends the grid 60 units above the edit frame: with the declared sizes, 3900 - 420 -
            // 60 = 3420. On "Jobs" the frame is hidden and the grid takes its room, 6540 - 420 -
            // 120 = 6000.
            Grid->setHeight(fraReport->Top() - Grid->Top() - 60);
        } else {
            Load_Grid_Title(QStringLiteral("EMAILSCH") + kJob, 1, *Grid, nullptr, QString());
            Grid->setHeight(tabOption->Height() - Grid->Top() - 120);
        }
    }
    Refresh_Schedule_Grid();
}

void frmEmailReportSchedule::Refresh_Schedule_Grid()
{
    // The scroll position is read before the rows go and put back after loading, so a refresh does
    // not throw the user to the top. With just the title row there is nothing to keep.
    const int top = Grid->Rows() > 1 ? Grid->TopRow() : 0;
    // Keeps the title row and drops the old data rows before the new ones are loaded.
    Grid->setRows(1);
    // Both calls name the layout code that tabOption_Click used for the titles, so the two places
    // must change together. The Jobs call also sends status and date; for "WAITING" the date box
    // has been cleared, and an empty date goes out as NULL.
    if (m_sTabKey == kReport)
        Load_Grid(*Grid, framework::callText(QStringLiteral("email_schedule_get "),
                                             {QString(), QString(), QStringLiteral("EMAILSCHREPORT")}));
    else
        Load_Grid(*Grid, QStringLiteral("email_queue_list_get ") + C(cboStatus->Text()) + QStringLiteral(", ")
                             + D(cboDate->Text()) + QStringLiteral(", ") + C(QStringLiteral("EMAILSCH") + kJob));
    Grid_Set_Top_Row(*Grid, top);
    // A new list: no row of it is chosen yet.
    m_nGridRow = 0;
    m_nQueueNo = 0;
}

void frmEmailReportSchedule::cmdGet()
{
    Refresh_Schedule_Grid();
}

void frmEmailReportSchedule::Grid_Click()
{
    // One row means titles alone, so there is nothing to choose.
    if (Grid->Rows() < 2)
        return;
    // The earlier row goes in and the newly selected one comes back. A result below 1 is no data
    // row and ends the click.
    m_nGridRow = Grid_Select_Row(m_nGridRow, *Grid);
    if (m_nGridRow < 1)
        return;
    const int row = int(m_nGridRow);
    // Columns 0 to 4, 6 and 7 go to the edit boxes; column 5 has no box. cmdSave and cmdDelete
    // send what stands in these boxes, not the grid's cells.
    if (m_sTabKey == kReport) {
        cboClient->setText(Grid->TextMatrix(row, 0));
        Find_In_List(Grid->TextMatrix(row, 1), cboEmailCode);
        Find_In_List(Grid->TextMatrix(row, 2), cboPeriodType);
        Combo_Show_Value(cboTime, Grid->TextMatrix(row, 3));
        dtpNextDue->setValue(vb::CDate(Grid->TextMatrix(row, 4)));
        txtEmailSubject->setText(Grid->TextMatrix(row, 6));
        txtEmailMessage->setText(Grid->TextMatrix(row, 7));
    } else {
        // Kept for cmdDelete, which names a queue entry by this number.
        m_nQueueNo = vb::CLng(Grid->TextMatrix(row, 0));
    }
}

void frmEmailReportSchedule::cboClient_Change()
{
    // Tells cboClient_DropDown that the box holds a search text and not merely the client shown
    // before.
    m_bTyped = true;
}

void frmEmailReportSchedule::cboClient_DropDown()
{
    cmdCancel();
    // A typed text such as "AB" is handed to the look-up as its search value. An untouched box
    // gives an empty one, so the client already shown does not narrow the choice.
    QString client = m_bTyped ? cboClient->Text() : QString();
    Client_Help(cboClient, client, QStringLiteral("CODE"), nullptr, false);
    // Cleared after the look-up, because a client it writes to the box is not typing.
    m_bTyped = false;
    framework::lookup::closeListAfterLookUp(cboClient);
}

void frmEmailReportSchedule::cboTime_DropDown()
{
    Popup_Help_List(QStringLiteral("TIME_INTERVAL"), cboTime, cboTime->Text(), QString(), QString());
    framework::lookup::closeListAfterLookUp(cboTime);
}

void frmEmailReportSchedule::cboStatus_Click()
{
    // Waiting entries are listed without a date, so the box is emptied and locked. Any other
    // status starts with today's date and lets the user change it.
    if (cboStatus->Text() != kWaiting) {
        Combo_Show_Value(cboDate, vb::Format(platform::now(), g_sDateFormat));
        cboDate->setEnabled(true);
    } else {
        cboDate->Clear();
        cboDate->setEnabled(false);
    }
    // During loading the tab key and layout are not set yet, and loadScreen fills the grid itself.
    if (!m_bLoading)
        Refresh_Schedule_Grid();
}

void frmEmailReportSchedule::cboDate_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboDate);
    // The calendar opens on the date in the box, or on today if the box is blank.
    const QString current = vb::Trim(cboDate->Text()).isEmpty() ? vb::Format(platform::now(), g_sDateFormat)
                                                                 : cboDate->Text();
    // The box's position counts from its frame, so the frame's own offset is added: with the
    // declared sizes, 3120 + 3420 = 6540 across and 0 + 120 = 120 down.
    Popup_Date(current, cboDate, {fraCustom->Left() + cboDate->Left(), fraCustom->Top() + cboDate->Top()});
    Refresh_Schedule_Grid();
}

void frmEmailReportSchedule::cmdSave()
{
    // The schedule's fields stand on "Reports" only: on "Jobs" they are hidden.
    if (m_sTabKey != kReport)
        return;
    // The values go by position, so their order is part of the procedure call. The user's ID comes
    // last.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        QStringLiteral("email_schedule_update ") + C(cboClient->Text()) + QStringLiteral(", ") + C(cboEmailCode->Text())
        + QStringLiteral(", ") + C(cboPeriodType->Text()) + QStringLiteral(", ") + C(cboTime->Text())
        + QStringLiteral(", ") + Sql_Value(dtpNextDue->Value(), QStringLiteral("DATE")) + QStringLiteral(", ")
        + C(txtEmailSubject->Text()) + QStringLiteral(", ") + C(txtEmailMessage->Text()) + QStringLiteral(", ")
        + C(g_oLogin->User_ID()));
    // The procedure reports its outcome in a row. No recordset or no row therefore counts as a
    // failed save, and the edit boxes keep their contents for another try.
    if (!rs || rs->table().rows.isEmpty()) {
        Show_Message(QStringLiteral("The schedule was not saved."), QStringLiteral("The server gave no answer."),
                     platform::vbCritical);
        return;
    }
    rs->MoveFirst();
    const StatusRow status = StatusRow::read(*rs);
    // A negative status is an error whose two texts come from the server. Zero and above count as
    // saved.
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    // Shows the saved schedule in the list and drops the chosen row, so a delete right after a
    // save does nothing until a row is clicked.
    Refresh_Schedule_Grid();
}

void frmEmailReportSchedule::cmdDelete()
{
    // Nothing is deleted before a row of the list has been chosen.
    if (Grid->Rows() < 2 || m_nGridRow < 1 || m_nGridRow >= Grid->Rows())
        return;
    // A schedule is named by client and report code, a job by its queue number. The user's ID goes
    // last in the first call but first in the second.
    const QString call =
        m_sTabKey == kReport
            ? framework::callText(QStringLiteral("email_schedule_delete "),
                                  {cboClient->Text(), cboEmailCode->Text(), g_oLogin->User_ID()})
            : QStringLiteral("email_queue_delete ") + C(g_oLogin->User_ID()) + QStringLiteral(", ")
                  + Sql_Value(QString::number(m_nQueueNo), QStringLiteral("N"));
    // If the update fails, the grid and the choice stay as they were.
    if (!Execute_Update(call, true))
        return;
    // Two rows are the titles and one entry. The list is then reloaded instead of removing its
    // last data row.
    if (Grid->Rows() == 2) {
        Refresh_Schedule_Grid();
        return;
    }
    Grid->RemoveItem(int(m_nGridRow));
    // After the removal the rows below move up: with row 3 gone, the former row 4 is row 3.
    // Keeping the number would aim a second delete at an entry the user did not choose.
    m_nGridRow = 0;
    m_nQueueNo = 0;
}

void frmEmailReportSchedule::cmdClear()
{
    // The client, report code, interval and timing stay, so a new text can be written for the same
    // schedule.
    txtEmailSubject->setText(QString());
    txtEmailMessage->setText(QString());
}
