// The work-day calendar of the system configuration screen: the years, a year's months
// with their work days (a year without months is created with twelve months of 20 days
// the moment it is chosen) and the save of one month.

#include "config/CallText.h"
#include "config/frmSystemConfig.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/VbRuntime.h"
#include "framework/WorkCalendar.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

using namespace controls;

void frmSystemConfig::declareWorkDayFrame()
{
    const QString f = QStringLiteral("fraWorkDay");
    declareControls(this, {
        {Kind::Frame, "fraWorkDay", "Calendar Workdays Maintenance", 3240, 60, 11040, 7920, QString(), -1, Hidden},
        {Kind::Label, "lblYear", "Year", 240, 390, 900, 255, f},
        {Kind::ComboBox, "cboYear", "", 1200, 360, 1500, 315, f},
        {Kind::FlexGrid, "grdWorkDay", "", 240, 840, 4200, 4200, f},
        {Kind::Label, "lblMonth", "Month", 4800, 870, 1200, 255, f},
        {Kind::TextBox, "txtMonth", "", 6060, 840, 2400, 315, f, -1, Locked},
        {Kind::Label, "lblWorkDay", "Work Days", 4800, 1245, 1200, 255, f},
        {Kind::TextBox, "txtWorkDay", "", 6060, 1215, 1200, 315, f, -1, AlignRight},
    });
    // The month box is locked and gets its text from a click on a grid row, so a save names a
    // month exactly as the grid spelled it.
    controls::setBackColor(findControl(this, QStringLiteral("txtMonth")), vbInfoBackground);
}

// Both controls are looked up by name, so declareWorkDayFrame has to have created them before this
// runs.
void frmSystemConfig::connectWorkDayEvents()
{
    connect(ctl<ComboBox>(this, QStringLiteral("cboYear")), &ComboBox::Click, this, &frmSystemConfig::cboYear_Click);
    connect(ctl<FlexGrid>(this, QStringLiteral("grdWorkDay")), &FlexGrid::Click, this,
            &frmSystemConfig::grdWorkDay_Click);
}

void frmSystemConfig::setUpWorkDays()
{
    // The frame is declared hidden and shows only once this part of the screen is set up.
    controls::setVisible(findControl(this, QStringLiteral("fraWorkDay")), true);
    Load_Year_List();
}

// Refills the year box from the server, then makes sure that this year and the next can be chosen
// even when the calendar holds neither. With today in 2025 the two texts are "2025" and "2026".
void frmSystemConfig::Load_Year_List()
{
    const int year = platform::today().year();
    const QString thisYear = vb::Format(year, QStringLiteral("0000"));
    const QString nextYear = vb::Format(year + 1, QStringLiteral("0000"));
    auto* years = ctl<ComboBox>(this, QStringLiteral("cboYear"));
    years->Clear();
    // Without a recordset the loop is skipped, and the two years are still added below.
    if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("calendar_workday_cyear_get"))) {
        for (; !rs->Eof(); rs->MoveNext())
            years->AddItem(rs->Text(QStringLiteral("cyear")));
        rs->Close();
    }
    // Next year goes in first, at the top. This gives this year a valid place at index 1 even when
    // the server returned no years: the list is then "2026", "2025" with "2025" selected.
    if (!Find_In_List(nextYear, years))
        years->AddItem(nextYear, 0);
    if (!Find_In_List(thisYear, years)) {
        years->AddItem(thisYear, 1);
        years->setListIndex(1);
    }
}

// Loads the chosen year and, when it has no month rows, creates them and loads again. The heading
// counts as a row, so more than 1 row means at least one month is there.
void frmSystemConfig::cboYear_Click()
{
    Load_Work_Days();
    if (ctl<FlexGrid>(this, QStringLiteral("grdWorkDay"))->Rows() > 1)
        return;
    Create_Work_Year(config::field(this, QStringLiteral("cboYear")));
    // Create_Work_Year writes to the database only, so the grid needs this second load to show the
    // new months.
    Load_Work_Days();
}

void frmSystemConfig::Load_Work_Days()
{
    auto* grid = ctl<FlexGrid>(this, QStringLiteral("grdWorkDay"));
    // One row is kept for the heading; the months of the year shown before are dropped.
    grid->setRows(1);
    // A layout kept from an older installation may have the month column alone.
    if (grid->Cols() < 2)
        grid->setCols(2);
    const QString year = config::field(this, QStringLiteral("cboYear"));
    if (std::unique_ptr<platform::Recordset> rs =
            ExecuteSQL(config::callText(QStringLiteral("calendar_workday_get "), {config::C(year)}))) {
        for (; !rs->Eof(); rs->MoveNext()) {
            grid->AddItem(QString());
            grid->setTextMatrix(grid->Rows() - 1, 0, rs->Text(QStringLiteral("cmonth")));
            grid->setTextMatrix(grid->Rows() - 1, 1, rs->Text(QStringLiteral("work_day")));
        }
        rs->Close();
    }
    // The heading is fixed only while a month stands below it; an empty list has no fixed row.
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
    // Records which year the rows belong to. Save_Work_Day compares it with the year box, so it
    // has to be set on each load, even one that found no months.
    shownYear_ = year;
}

void frmSystemConfig::Create_Work_Year(const QString& year)
{
    // A blank year would create twelve months belonging to no year.
    if (vb::Trim(year).isEmpty())
        return;
    // The month names are the same fixed list on every workstation.
    for (int month = 1; month <= 12; ++month)
        Execute_Command(QStringLiteral("insert into calendar_workday (cyear, nmonth, cmonth, work_day, maker) ")
                        + QStringLiteral("values (")
                        + QStringList{config::C(year), config::N(month), config::C(Work_Month_Name(month)),
                                      config::N(20), config::C(QStringLiteral("{SYSTEM}"))}
                              .join(QStringLiteral(", "))
                        + u')');
}

void frmSystemConfig::grdWorkDay_Click()
{
    auto* grid = ctl<FlexGrid>(this, QStringLiteral("grdWorkDay"));
    const int row = grid->Row();
    // Row 0 is the heading, so a click there leaves the month and its days as they are.
    if (row <= 0)
        return;
    config::setField(this, QStringLiteral("txtMonth"), grid->TextMatrix(row, 0));
    config::setField(this, QStringLiteral("txtWorkDay"), grid->TextMatrix(row, 1));
}

void frmSystemConfig::Save_Work_Day()
{
    const QString year = config::field(this, QStringLiteral("cboYear"));
    // A year typed over the list is not the one whose months are shown: its month would be
    // another year's.
    if (year != shownYear_) {
        Show_Message(QStringLiteral("Please choose the year from the list."),
                     QStringLiteral("The months shown are those of %1.").arg(shownYear_), platform::vbCritical);
        return;
    }
    // The update addresses the month by year and month name, the same two values the grid was
    // loaded by; the user's ID goes along last.
    Execute_Update(config::callText(QStringLiteral("calendar_workday_update "),
                                    {config::C(year), config::C(config::field(this, QStringLiteral("txtMonth"))),
                                     config::N(config::field(this, QStringLiteral("txtWorkDay"))),
                                     config::C(g_oLogin->User_ID())}),
                   true);
    // The months are read again whatever the update gave, so the grid shows what is stored and not
    // what was typed.
    Load_Work_Days();
}
