// The appointment slot board and its job detail window over the recording database: the
// board's three reads, its layout, where jobs land (a table of cases), the day moving
// across month and year ends, and the detail window opened, reloaded and closed by
// clicks on the board.

#include "customer_service/frmCRMJobQuery.h"
#include "customer_service/frmCRMSlotQuery.h"
#include "framework/FormRegistry.h"
#include "tests/customer_service/CrmScreenFixture.h"

namespace {

using namespace crmtest;
using controls::ComboBox;
using controls::DTPicker;
using controls::FlexGrid;

// Tests the placing by itself, without a window. Two heading rows and three leading columns come
// first, so a job's row is its time's index plus 2 and its column the technician's index plus 3:
// T003 at 14:00, both index 2, lands in row 4, column 5.
TEST(SlotBoardPlacing, AJobLandsInTheCellOfItsTechnicianAndExactTime)
{
    // The headings hold bare codes, while a job's technician ends in one more character. That
    // character is cut before comparing, so a bare "T001" becomes "T00" and finds no column.
    const QStringList technicians = {"T001", "T002", "T003"};
    const QStringList times = {"09:00 - 11:00", "11:00 - 13:00", "14:00 - 16:00"};
    struct Case {
        const char* what;
        const char* time;
        const char* technician;
        int row;
        int col;
    } cases[] = {
        {"first technician, first slot", "09:00 - 11:00", "T001\t", 2, 3},
        {"last technician, last slot", "14:00 - 16:00", "T003\t", 4, 5},
        {"letter case ignored", "11:00 - 13:00", "t002\t", 3, 4},
        {"nobody assigned", "11:00 - 13:00", "", 3, 2},
        {"a technician without a column", "09:00 - 11:00", "T009\t", -1, -1},
        {"the last character is cut, whatever it is", "09:00 - 11:00", "T001", -1, -1},
        {"a time differing in one character", "09:00-11:00", "T001\t", -1, -1},
        {"a time without a row, nobody assigned", "18:00 - 20:00", "", -1, -1},
    };
    for (const Case& c : cases) {
        // A job without a cell gets -1 for both row and column, even when one of the two could be
        // found.
        const slotboard::Cell cell = slotboard::place(technicians, times, {c.time, c.technician, "ACME | J1"});
        EXPECT_EQ(cell.row, c.row) << c.what;
        EXPECT_EQ(cell.col, c.col) << c.what;
    }
}

// Builds hourly slots numbered from 1, with hours padded to two digits: i = 0 gives "09:00 -
// 10:00" and i = 7 gives "16:00 - 17:00".
QList<QVariantList> eightSlots()
{
    QList<QVariantList> rows;
    for (int i = 0; i < 8; ++i)
        rows.append({i + 1, QStringLiteral("%1:00 - %2:00").arg(9 + i, 2, 10, QChar('0')).arg(10 + i, 2, 10, QChar('0'))});
    return rows;
}

// The detail of job J000101 as "crm_job_get" answers it (a prefix match: J0001011 too).
Response jobRecord()
{
    const QStringList columns = {"job_no", "appt_date", "appt_time_slot", "Brand", "item_no", "tech_assign_1",
                                 "cust_name", "block_no", "Street", "unit_no", "Building", "Country", "post_code",
                                 "district", "home_phone", "office_phone", "mobile_phone", "symptom"};
    // The longer number is put first on purpose: code that took the first row would show the wrong
    // consumer.
    return Response::rows(columns,
                          {{"J0001011", QDate(2026, 3, 9), "13:00 - 14:00", "Other", "TV-43", "T002\t", "Someone else",
                            "1", "Jalan Lain", "", "", "MY", "1", "WEST", "", "", "", "Other"},
                           {"J000101", QDate(2026, 3, 3), "09:00 - 10:00", "Acme Vision", "TV-55", "T001\t",
                            "Tan Ah Kow", "12", "Jalan Ampang", "03-01", "Ampang Park", "MY", "50450", "EAST",
                            "03-2161", QVariant(), "012-345", "No picture"}});
}

// Opens the board over replies for three technicians, eight slots and seven jobs, chosen so that
// some jobs share a cell or have none.
class SlotBoard : public CrmScreenTest {
protected:
    void SetUp() override
    {
        CrmScreenTest::SetUp();
        // The detail window is looked up in the registry by this name, so it is registered before
        // a click can ask for it.
        forms::registerForm(QStringLiteral("frmCRMJobQuery"), [] { return new frmCRMJobQuery; });
        db.on("user_group_access_control_get", Response::rows({"Param_Code"}, {{"AUDIOVISUAL"}, {"APPLIANCE"}}));
        db.on("employee_master_field_get", Response::rows({"district", "personnel_code"},
                                                          {{"EAST", "T001"}, {"WEST", "T002"}, {"CENTRAL", "T003"}}));
        db.on("crm_appointment_slot_get", Response::rows({"appt_time_seq", "appt_time"}, eightSlots()));
        // Two jobs compete for T002 at 12:00, T004 has no column and 20:00 has no row; the null
        // technician belongs in the unassigned column.
        db.on("crm_job_slot_get",
              Response::rows({"appt_time_slot", "tech_assign_1", "clt_job"},
                             {{"09:00 - 10:00", "T001\t", "ACME | J000101"},
                              {"10:00 - 11:00", "t003\t", "ACME | J000103"},
                              {"12:00 - 13:00", QVariant(), "ACME | J000104"},
                              {"12:00 - 13:00", "T002\t", "ACME | J000105"},
                              {"12:00 - 13:00", "T002\t", "DEMO | J000301"},
                              {"12:00 - 13:00", "T004\t", "ACME | J000106"},
                              {"20:00 - 21:00", "T001\t", "ACME | J000107"}}));
        db.on("crm_job_get", jobRecord());
        // Opened after the replies are set, because opening already reads. The calls are not
        // cleared here, since the first test inspects them.
        board = open<frmCRMSlotQuery>();
        grid = c<FlexGrid>(board, "grdSlot");
    }

    // A click on a cell of the board, the board being the window clicked in.
    void click(int row, int col)
    {
        board->activate();
        grid->setRow(row);
        grid->setCol(col);
        board->grdSlot_Click();
        // Lets pending events run, so that a detail window opened or closed by the click has
        // settled before it is checked.
        flushEvents();
    }

    // Searches the open forms afresh each time and answers null when the window is closed, so
    // tests need not hold a pointer that may have gone stale.
    frmCRMJobQuery* detail() const
    {
        return dynamic_cast<frmCRMJobQuery*>(forms::findOpenForm(QStringLiteral("frmCRMJobQuery")));
    }

    frmCRMSlotQuery* board = nullptr;
    FlexGrid* grid = nullptr;
};

TEST_F(SlotBoard, OpensOnTheFirstDepartmentAndTodayWithItsThreeReads)
{
    EXPECT_EQ(c<ComboBox>(board, "cboDepartment")->Text(), "AUDIOVISUAL");
    // The expected day is fixed, and the job read below carries it too, so the date must be pinned
    // before the board opens.
    EXPECT_EQ(c<DTPicker>(board, "dtpApptDate")->date(), QDate(2026, 3, 2));
    EXPECT_EQ(db.textsTo("employee_master_field_get").last(),
              "employee_master_field_get '',  N'AUDIOVISUAL',  N'ACTIVE'");
    EXPECT_EQ(db.textsTo("crm_appointment_slot_get").last(), "crm_appointment_slot_get  N'AUDIOVISUAL'");
    EXPECT_EQ(db.textsTo("crm_job_slot_get").last(), "crm_job_slot_get N'AUDIOVISUAL',  {d'2026-03-02'}");
}

TEST_F(SlotBoard, IsLaidOutAsTechniciansBySlots)
{
    // Six columns are number, time, unassigned and three technicians; ten rows are two headings
    // and eight slots.
    ASSERT_EQ(grid->Cols(), 6);
    ASSERT_EQ(grid->Rows(), 10);
    EXPECT_EQ(grid->FixedRows(), 2);
    EXPECT_EQ(grid->FixedCols(), 2);
    const QStringList row0 = {"Slot", "DISTRICT", "JOB", "EAST", "WEST", "CENTRAL"};
    const QStringList row1 = {"No", "Appointment Time", "UNASSIGNED", "T001", "T002", "T003"};
    for (int col = 0; col < 6; ++col) {
        EXPECT_EQ(grid->TextMatrix(0, col), row0[col]);
        EXPECT_EQ(grid->TextMatrix(1, col), row1[col]);
        // The slot number's column has width 0: it is filled but not visible.
        EXPECT_EQ(grid->ColWidth(col), col == 0 ? 0 : 1800) << col;
        if (col > 0) {
            EXPECT_EQ(grid->ColAlignment(col), controls::flexAlignCenterCenter) << col;
            EXPECT_EQ(grid->ColAlignmentFixed(col), controls::flexAlignCenterCenter) << col;
        }
    }
    EXPECT_EQ(grid->TextMatrix(2, 0), "1");
    EXPECT_EQ(grid->TextMatrix(9, 1), "16:00 - 17:00");
    EXPECT_GE(grid->RowHeight(0), 420);
}

TEST_F(SlotBoard, ShowsEachJobUnderItsTechnicianAndLeavesOutWhatHasNoCell)
{
    EXPECT_EQ(grid->TextMatrix(2, 3), "ACME | J000101");
    EXPECT_EQ(grid->TextMatrix(3, 5), "ACME | J000103");      // "t003" finds T003
    EXPECT_EQ(grid->TextMatrix(5, 2), "ACME | J000104");      // nobody assigned
    EXPECT_EQ(grid->TextMatrix(5, 4), "DEMO | J000301");      // the later job of T002 at 12:00
    // Collecting each filled cell shows that the jobs without a place did not land elsewhere. Of
    // seven jobs, two have no cell and one is overwritten, which leaves four.
    QStringList shown;
    for (int row = 2; row < grid->Rows(); ++row)
        for (int col = 2; col < grid->Cols(); ++col)
            if (!grid->TextMatrix(row, col).isEmpty())
                shown << grid->TextMatrix(row, col);
    EXPECT_EQ(shown.size(), 4) << shown.join(", ").toStdString(); // T004 and 20:00 are left off
}

// The board was filled on opening, so this also checks that a refresh shrinks the grid and does
// not leave old columns and rows behind.
TEST_F(SlotBoard, ADepartmentWithoutStaffOrSlotsKeepsTheHeaderRows)
{
    db.on("employee_master_field_get", Response::empty());
    db.on("crm_appointment_slot_get", Response::empty());
    board->cmdGet();
    EXPECT_EQ(grid->Cols(), 3);
    EXPECT_EQ(grid->Rows(), 2);
    // A FlexGrid needs at least one row that is not fixed. With just the two heading rows left,
    // one of them has to be unfixed.
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->TextMatrix(1, 2), "UNASSIGNED");
}

TEST_F(SlotBoard, NextAndPreviousMoveADayAcrossYearAndMonthEnds)
{
    auto* date = c<DTPicker>(board, "dtpApptDate");
    date->setValue(QDate(2026, 12, 31));
    // Setting the date may itself read jobs, so the record is cleared to leave just what the
    // button sends.
    db.clearCalls();
    board->cmdNext_Click();
    EXPECT_EQ(date->date(), QDate(2027, 1, 1));
    EXPECT_EQ(db.textsTo("crm_job_slot_get").value(0), "crm_job_slot_get N'AUDIOVISUAL',  {d'2027-01-01'}");
    date->setValue(QDate(2028, 3, 1));
    db.clearCalls();
    board->cmdPrevious_Click();
    // 2028 is a leap year, so the day before 1 March is the 29th.
    EXPECT_EQ(date->date(), QDate(2028, 2, 29));
    // The button changes the date and the board refreshes once; a second read would mean that both
    // had triggered it.
    EXPECT_EQ(db.count("crm_job_slot_get"), 1);
}

// With no department chosen neither a refresh nor a change of day sends anything, and the jobs
// already shown stay in place.
TEST_F(SlotBoard, AnEmptyDepartmentRefreshesNothing)
{
    c<ComboBox>(board, "cboDepartment")->setListIndex(-1);
    db.clearCalls();
    board->cmdGet();
    board->cmdNext_Click();
    EXPECT_EQ(db.calls().size(), 0);
    EXPECT_EQ(grid->TextMatrix(2, 3), "ACME | J000101");
}

TEST_F(SlotBoard, AJobCellOpensTheDetailAnotherReloadsItAnEmptyCellClosesIt)
{
    db.clearCalls();
    click(2, 3);
    EXPECT_EQ(c<controls::TextBox>(board, "txtJobNo")->Text(), "ACME | J000101");
    frmCRMJobQuery* window = detail();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Caption(), "Job Detail");
    EXPECT_EQ(c<controls::Frame>(window, "fraJob")->Caption(), "ACME | J000101");
    // The cell text is split at its separator into client and job number, which become the two
    // parameters.
    EXPECT_EQ(db.textsTo("crm_job_get").value(0), "crm_job_get  N'ACME',  N'J000101'");
    // The row of exactly that job number, not the first the prefix match answers.
    const std::pair<const char*, const char*> boxes[] = {
        {"txtAppointmentDate", "03/03/2026"}, {"txtAppointmentFrom", "09:00 - 10:00"},
        {"txtBrand", "Acme Vision"},          {"txtModel", "TV-55"},
        {"txtTechnician", "T001\t"},           {"txtConsumer", "Tan Ah Kow"},
        {"txtAddress1", "12 Jalan Ampang 03-01"}, {"txtAddress2", "Ampang Park"},
        {"txtCountry", "MY"},                 {"txtPostCode", "50450"},
        {"txtDistrict", "EAST"},              {"txtHomePhone", "03-2161"},
        {"txtOfficePhone", ""},               {"txtMobilePhone", "012-345"},
        {"txtComplaint", "No picture"}};
    for (const auto& [box, text] : boxes)
        EXPECT_EQ(c<controls::TextBox>(window, box)->Text(), text) << box;

    // Another job: the same window, reloaded; a job the server does not answer keeps the
    // boxes as they were.
    db.on("crm_job_get", Response::empty());
    click(5, 4);
    // The same pointer proves that the open window was reused and no second one created.
    EXPECT_EQ(detail(), window);
    EXPECT_EQ(c<controls::Frame>(window, "fraJob")->Caption(), "DEMO | J000301");
    EXPECT_EQ(db.textsTo("crm_job_get").last(), "crm_job_get  N'DEMO',  N'J000301'");
    EXPECT_EQ(c<controls::TextBox>(window, "txtConsumer")->Text(), "Tan Ah Kow");

    // Row 4 is the 11:00 slot, where T001 has no job, so the click empties the job box and closes
    // the window.
    click(4, 3);
    EXPECT_EQ(c<controls::TextBox>(board, "txtJobNo")->Text(), "");
    EXPECT_FALSE(detail());
}

// The detail depends on the board that opened it, so unloading the board must take it along.
TEST_F(SlotBoard, ClosingTheBoardClosesTheDetail)
{
    click(2, 3);
    ASSERT_TRUE(detail());
    board->Unload();
    flushEvents();
    EXPECT_FALSE(detail());
}

TEST_F(SlotBoard, TheDetailStopsSilentlyOnACaptionWithoutAJob)
{
    click(2, 3);
    frmCRMJobQuery* window = detail();
    ASSERT_TRUE(window);
    db.clearCalls();
    // Three ways to lack a job number: no text, nothing after the separator, and no separator.
    // Each ends before a read, so the boxes keep the job loaded earlier.
    for (const char* caption : {"", "ACME | ", "ACME"}) {
        c<controls::Frame>(window, "fraJob")->setCaption(QString::fromLatin1(caption));
        window->Load_Job_Detail();
    }
    EXPECT_EQ(db.count("crm_job_get"), 0);
    EXPECT_EQ(c<controls::TextBox>(window, "txtModel")->Text(), "TV-55");
}

} // namespace
