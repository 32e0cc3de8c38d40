// The report e-mail schedules over the recording database: the lists of both tabs and
// the status filter, a schedule row into the fields, Save and Delete with the mends
// (Save on "Reports" only, a missing status row is a failure, nothing deleted before a
// row is chosen), and what the tabs and the client list reset.

#include "controls/DTPicker.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "reports/frmEmailReportSchedule.h"
#include "tests/reports/ReportScreenFixture.h"

namespace {

using namespace reporttest;

// The rows scripted for email_schedule_get are positional, so each value must stand in this order;
// the eight names also match the eight grid titles that SetUp scripts.
const QStringList kScheduleColumns = {"Client", "email_code", "period_type", "send_time", "next_due", "last_sent",
                                      "subject", "message"};

// Each test calls open() itself, after SetUp has scripted the replies: the screen asks for its
// codes and schedules while it loads, so a reply added later would miss that first request.
class EmailScheduleTest : public ReportScreenTest {
protected:
    void SetUp() override
    {
        ReportScreenTest::SetUp();
        // The date box shows its text in this locale: 2 March 2026 reads 02/03/2026. TearDown goes
        // back to the system's locale because the setting outlives the test.
        vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // A fixed clock makes "today" comparable, both in the queue's date filter and in the due
        // date after a reset: each comes out as 2 March 2026.
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
        g_sCurrentClient = QStringLiteral("DEMO");
        db.on("system_gridtitle_get", Response::rows({"col_title", "col_width", "col_align", "form_width"},
                                                     {{"A", 8, "L", 0}, {"B", 8, "L", 0}, {"C", 8, "L", 0},
                                                      {"D", 8, "L", 0}, {"E", 8, "L", 0}, {"F", 8, "L", 0},
                                                      {"G", 8, "L", 0}, {"H", 8, "L", 0}}));
        // The second schedule's EMAIL_OLD_CODE is not among these codes, which lets a test click a
        // row whose code the list cannot show.
        db.on("get_report_procedure", Response::rows({"Ref_Code"}, {{"EMAIL_RECEIPT_ADVICE"}, {"EMAIL_STOCK_STATUS"}}));
        db.on("email_schedule_get",
              Response::rows(kScheduleColumns,
                             {{"DEMO", "EMAIL_STOCK_STATUS", "WEEK", "07:00", "09 Mar 2026", "", "Weekly", "Attached"},
                              {"ACME", "EMAIL_OLD_CODE", "MONTH", "06:00", "01 Apr 2026", "", "Monthly", "Hi"}}));
        // The numbers differ row by row, so a test can tell which queue row was chosen, removed or
        // moved up.
        db.on("email_queue_list_get", Response::rows({"queue_no", "Client"}, {{41, "DEMO"}, {42, "ACME"}, {43, "DEMO"}}));
    }
    void TearDown() override
    {
        vb::setLocale(QLocale::system());
        ReportScreenTest::TearDown();
    }

    frmEmailReportSchedule* open()
    {
        screen = new frmEmailReportSchedule;
        screen->Show();
        flushEvents();
        return screen;
    }
    controls::FlexGrid* grid() const { return child<controls::FlexGrid>(screen, "Grid"); }
    controls::ComboBox* combo(const char* name) const { return child<controls::ComboBox>(screen, name); }
    void clickTab(const char* key)
    {
        child<controls::TabStrip>(screen, "tabOption")->Tabs().Item(QLatin1String(key))->setSelected(true);
    }
    // Row 0 holds the headings, so data rows count from 1: row 2 of the queue is number 42. The
    // row is set first because Grid_Click takes no row and works on the grid's current one.
    void clickRow(int row)
    {
        grid()->setRow(row);
        screen->Grid_Click();
    }

    frmEmailReportSchedule* screen = nullptr;
};

TEST_F(EmailScheduleTest, OpensOnTheSchedulesWithTheCodesOfTheFixedCallAndNoClosingLog)
{
    open();
    EXPECT_EQ(db.texts().filter("get_report_procedure"), QStringList{"get_report_procedure 'PROCEDURE', 'EMAIL%'"});
    // The texts are compared exactly, double spaces included, so a change in how the arguments are
    // joined shows here.
    EXPECT_EQ(db.textsTo("email_schedule_get"), QStringList{"email_schedule_get NULL, NULL,  N'EMAILSCHREPORT'"});
    EXPECT_EQ(db.count("email_queue_list_get"), 0) << "the status chosen at load reloads nothing";
    EXPECT_EQ(combo("cboEmailCode")->Text(), "EMAIL_RECEIPT_ADVICE");
    EXPECT_EQ(combo("cboPeriodType")->Text(), "DAY");
    EXPECT_EQ(combo("cboTime")->Text(), "00:01");
    EXPECT_EQ(combo("cboClient")->Text(), "DEMO");
    // Two schedules and the heading row.
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(screen->toolBarLetters(), "CGSD");
    EXPECT_EQ(db.count("user_login_history_update"), 1) << "the opening";
    screen->Unload();
    flushEvents();
    EXPECT_EQ(db.count("user_login_history_update"), 1) << "closing records nothing";
}

TEST_F(EmailScheduleTest, TheQueueIsListedByStatusWithANullDateForWaiting)
{
    open();
    clickTab("JOB");
    EXPECT_EQ(db.lastText(), "email_queue_list_get  N'WAITING', NULL,  N'EMAILSCHJOB'");
    EXPECT_FALSE(combo("cboDate")->isEnabled());
    // Leaving WAITING enables the date and fills it with the test clock's day, which is sent as
    // {d'2026-03-02'}; going back to index 0 empties it and sends NULL again.
    combo("cboStatus")->setListIndex(1);
    EXPECT_EQ(db.lastText(), "email_queue_list_get  N'PROCESSED',  {d'2026-03-02'},  N'EMAILSCHJOB'");
    EXPECT_TRUE(combo("cboDate")->isEnabled());
    EXPECT_EQ(combo("cboDate")->Text(), "02/03/2026");
    combo("cboStatus")->setListIndex(0);
    EXPECT_TRUE(combo("cboDate")->Text().isEmpty());
    EXPECT_EQ(db.lastText(), "email_queue_list_get  N'WAITING', NULL,  N'EMAILSCHJOB'");
}

TEST_F(EmailScheduleTest, AScheduleRowFillsTheFieldsAndSaveSendsThem)
{
    open();
    // Row 2 comes first so that the code box stands at -1 before row 1 is clicked, which shows
    // that a known code is chosen again after an unknown one.
    clickRow(2);
    EXPECT_EQ(combo("cboClient")->Text(), "ACME");
    EXPECT_EQ(combo("cboEmailCode")->ListIndex(), -1) << "a code the list lacks chooses nothing";
    EXPECT_EQ(combo("cboPeriodType")->Text(), "MONTH");
    clickRow(1);
    EXPECT_EQ(combo("cboEmailCode")->Text(), "EMAIL_STOCK_STATUS");
    EXPECT_EQ(combo("cboTime")->Text(), "07:00");
    EXPECT_EQ(child<controls::DTPicker>(screen, "dtpNextDue")->date(), QDate(2026, 3, 9));
    EXPECT_EQ(child<controls::TextBox>(screen, "txtEmailSubject")->Text(), "Weekly");

    db.on("email_schedule_update", Response::status(0, "Schedule saved."));
    // Forgets the calls made while opening, so that the first text is the save's own and the count
    // of one below is the reload after it.
    db.clearCalls();
    screen->cmdSave();
    ASSERT_FALSE(db.texts().isEmpty());
    EXPECT_EQ(db.texts().first(), "email_schedule_update  N'DEMO',  N'EMAIL_STOCK_STATUS',  N'WEEK',  N'07:00',"
                                  "  {d'2026-03-09'},  N'Weekly',  N'Attached',  N'ADMIN'");
    EXPECT_EQ(db.count("email_schedule_get"), 1) << "the list comes again";
    EXPECT_TRUE(ui().prompts().isEmpty()) << "a good save is silent";

    // A refusal shows the server's texts; no status row at all is a failure too.
    db.queue(Response::status(-1, "Choose the time to send.", "Schedule not saved."));
    screen->cmdSave();
    EXPECT_TRUE(ui().prompts().last().startsWith("Choose the time to send."));
    db.queue(Response::empty());
    screen->cmdSave();
    EXPECT_TRUE(ui().prompts().last().startsWith("The schedule was not saved."));

    // Save on "Jobs" sends nothing: the schedule's fields are hidden there.
    clickTab("JOB");
    // The three saves above were counted too, so the calls are cleared before a count of none can
    // mean anything.
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(db.count("email_schedule_update"), 0);
}

TEST_F(EmailScheduleTest, DeleteNeedsAChosenRowReloadsAnOnlyRowAndOtherwiseRemovesIt)
{
    open();
    db.on("email_schedule_delete", Response::status(0, "Schedule deleted."));
    db.on("email_queue_delete", Response::status(0, "Deleted."));
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_TRUE(db.texts().isEmpty()) << "no row chosen: nothing sent";

    clickRow(1);
    screen->cmdDelete();
    // A schedule is named by its client and code, while a queued e-mail further down is named by
    // its number alone.
    EXPECT_EQ(db.texts().last(), "email_schedule_delete  N'DEMO',  N'EMAIL_STOCK_STATUS',  N'ADMIN'");
    EXPECT_EQ(grid()->Rows(), 2) << "the row goes without asking the server again";
    EXPECT_EQ(db.count("email_schedule_get"), 0);

    clickTab("JOB");
    clickRow(2);
    EXPECT_EQ(screen->queueNumber(), 42);
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_EQ(db.texts(), QStringList{"email_queue_delete  N'ADMIN', 42"});
    // The heading plus 41 and 43: the grid had four rows, and 43 has moved up into row 2.
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(grid()->TextMatrix(2, 0), "43");

    // A refusal leaves the list; the last row reloads it.
    db.queue(Response::status(-1, "Choose the e-mail to delete in the list."));
    clickRow(1);
    screen->cmdDelete();
    EXPECT_EQ(grid()->Rows(), 3);
    // With a single row listed, a successful delete asks for the queue again instead of just
    // taking the row out of the grid. The calls are cleared after cmdGet, so the count of one is
    // the delete's own reload.
    db.on("email_queue_list_get", Response::rows({"queue_no", "Client"}, {{43, "DEMO"}}));
    screen->cmdGet();
    clickRow(1);
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_EQ(db.count("email_queue_list_get"), 1);
}

TEST_F(EmailScheduleTest, TabsAndTheClientListResetTheTimingAndTheTimeLookUpCanEmptyIt)
{
    open();
    auto* due = child<controls::DTPicker>(screen, "dtpNextDue");
    // 1 June and 13:30 differ from the defaults, 2 March and 00:01, so the way to the other tab
    // and back must visibly reset both.
    due->setValue(QDate(2026, 6, 1));
    Combo_Show_Value(combo("cboTime"), QStringLiteral("13:30"));
    clickTab("JOB");
    clickTab("REPORT");
    EXPECT_EQ(due->date(), QDate(2026, 3, 2));
    EXPECT_EQ(combo("cboTime")->Text(), "00:01");

    auto& lookups = testsupport::scriptedLookups();
    lookups.queueCancel({{"07:00"}});
    screen->cboTime_DropDown();
    EXPECT_EQ(lookups.lastRequest().kind(), "TIME_INTERVAL");
    EXPECT_TRUE(combo("cboTime")->Text().isEmpty());
    // The 07:15 also serves the client look-up below: choosing ACME must bring the time back to
    // 00:01, which would prove nothing had it stood there already.
    lookups.queueRow({"07:15"});
    screen->cboTime_DropDown();
    EXPECT_EQ(combo("cboTime")->Text(), "07:15");

    lookups.queueRow({"ACME", "Acme Industries"});
    screen->cboClient_DropDown();
    EXPECT_EQ(lookups.lastRequest().value(1), "%") << "nothing typed: every client";
    EXPECT_EQ(combo("cboClient")->Text(), "ACME");
    EXPECT_EQ(combo("cboTime")->Text(), "00:01");

    screen->cmdClear();
    EXPECT_TRUE(child<controls::TextBox>(screen, "txtEmailSubject")->Text().isEmpty());
}

} // namespace
