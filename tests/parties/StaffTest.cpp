// The employee screen against the recording database (the list, the record's load, Clear
// by tab, the two-step save and its messages) and the staff procedures on both engines
// (an employee with job data reads back; the user administration's save keeps it).

#include "controls/TabStrip.h"
#include "framework/DatabaseAccess.h"
#include "parties/staff/frmStaff.h"
#include "tests/parties/CustomerFixture.h"
#include "tests/support/ServerFixture.h"

using namespace customertest;
using testsupport::scriptedUi;

namespace {

// Drives the employee screen and its stored procedures in two halves. StaffScreen gives each test
// a shown screen over a recording database: SetUp sets the globals the screen reads, registers
// canned answers and opens it, and TearDown unloads it. The screen tests act through grid clicks,
// tab selection and the cmd methods, then compare the recorded call texts, control values and
// prompts. StaffServer sends literal calls to a real engine and compares what reads back. These
// columns pair by position with the record row in SetUp, so both must change together.
const QStringList kStaffColumns{"employee_code", "nric", "employee_name", "Status", "Street", "Building", "Street3",
                                "Town", "State", "Country", "post_code", "phone_home", "phone_office", "phone_mobile",
                                "fax", "birth_date", "Remark", "email", "job_title", "job_type", "department",
                                "pay_rate", "pay_period", "pay_term", "commence_date", "exempt", "tax_withholding",
                                "benefits", "payroll_deduction"};

class StaffScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        // The user and company come back in the expected call texts below, so a change here must
        // be carried into them.
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_sCurrentCompany = QStringLiteral("TORVEKA");
        scriptedUi().clear();
        db.on(QStringLiteral("system_gridtitle_get"), layout(3));
        // The key is the start of a call's text and must match its spacing: a quoted value follows
        // two spaces, a NULL one.
        db.on(QStringLiteral("employee_master_field_get  N'TORVEKA'"),
              Response::rows({"employee_code", "nric", "employee_name"},
                             {{"E001", "800101-14-5555", "Aminah Yusof"}, {"E002", "", "Ravi Kumar"}}));
        // The list's key above is also the beginning of this call, so this longer key is what
        // gives the click on E001 its full record instead of the two list rows.
        db.on(QStringLiteral("employee_master_field_get  N'TORVEKA',  N'E001'"),
              Response::row(kStaffColumns,
                            {"E001", "800101-14-5555", "Aminah Yusof", "ACTIVE", "3 Jalan Pasar", "Blok B", "",
                             "Kuala Lumpur", "KUL", "MY", "50100", "+60 3 111", "+60 3 222", "+60 12 333", "",
                             QDate(1980, 1, 1), "Forklift licence", "aminah@example.com", "SUPERVISOR", "FULL",
                             "WAREHOUSE", "4500", "MONTHLY", "BANK", QDate(2020, 3, 2), "N", "Y", "MEDICAL", "EPF"}));
        // The answers must be registered before this point, because showing the screen already
        // fetches the employee list.
        screen = new parties::frmStaff;
        screen->Show();
        flushEvents();
    }
    void TearDown() override
    {
        // The QPointer turns null if the screen has been destroyed during the test, so Unload is
        // called only on a living one.
        if (screen)
            screen->Unload();
        // Events queued by the unload run before the form registry is reset. The database double
        // is a member, so it still exists while they do.
        flushEvents();
        forms::resetRegistry();
    }
    QString value(const char* name) const { return controls::text(controls::findControl(screen, QLatin1String(name))); }
    // Sets the current row first, since the Click signal carries no row and the screen has to read
    // it from the grid. Row 0 is the heading, so row 1 is E001 and row 2 is E002.
    void clickEmployee(int row) const
    {
        auto* g = testsupport::child<controls::FlexGrid>(screen, "Grid");
        g->setRow(row);
        emit g->Click();
    }
    // Selects a tab by key. cmdClear decides by the selected tab what it empties, so this has to
    // come before it.
    void showTab(const char* key) const
    {
        testsupport::child<controls::TabStrip>(screen, "tabOption")->Tabs().Item(QLatin1String(key))->setSelected(true);
    }

    testsupport::RecordingDatabase db;
    QPointer<parties::frmStaff> screen;
};

} // namespace

TEST_F(StaffScreen, TheCompanysEmployeesAreListedAndAClickLoadsTheRecord)
{
    EXPECT_EQ(value("cboCompany"), "TORVEKA");
    auto* g = testsupport::child<controls::FlexGrid>(screen, "Grid");
    // One heading row and two employees make three rows.
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, 2), "Ravi Kumar");
    clickEmployee(1);
    // Looks at the last call only, because opening the screen has already sent the list call under
    // the same procedure name.
    EXPECT_EQ(db.textsTo(QStringLiteral("employee_master_field_get")).last(),
              "employee_master_field_get  N'TORVEKA',  N'E001'");
    const std::pair<const char*, const char*> shown[] = {
        {"txtEmployeeID", "E001"}, {"txtEmployeeName", "Aminah Yusof"}, {"cboStatus", "ACTIVE"},
        {"txtBuilding", "Blok B"}, {"cboState", "KUL"}, {"txtPhone", "+60 3 111"}, {"txtRemark", "Forklift licence"},
        {"cboDepartment", "WAREHOUSE"}, {"cboPayrollDeduction", "EPF"}, {"txtPayRate", "4500"}};
    for (const auto& [name, expected] : shown)
        EXPECT_EQ(value(name), expected) << name;
    // Only checked for being filled, which keeps the display format of dates out of this test.
    EXPECT_FALSE(value("txtBirthdate").isEmpty());
}

TEST_F(StaffScreen, ClearEmptiesWhatTheTabOwns)
{
    // Each flag says whether that group must be empty after Clear. JOB empties the job title and
    // pay rate but leaves the name and remark, while STAFFINFO empties all three groups.
    const struct {
        const char* tab;
        bool info, job, remark;
    } cases[] = {{"JOB", false, true, false}, {"MISC", false, false, true}, {"STAFFINFO", true, true, true}};
    for (const auto& c : cases) {
        // The record is loaded again in every round, as the round before has emptied part of it
        // and a field left empty would pass for one just cleared.
        clickEmployee(1);
        showTab(c.tab);
        screen->cmdClear();
        EXPECT_EQ(value("txtEmployeeName").isEmpty(), c.info) << c.tab;
        EXPECT_EQ(value("cboStatus").isEmpty(), c.info) << c.tab;
        EXPECT_EQ(value("cboJobTitle").isEmpty(), c.job) << c.tab;
        EXPECT_EQ(value("txtPayRate").isEmpty(), c.job) << c.tab;
        EXPECT_EQ(value("txtRemark").isEmpty(), c.remark) << c.tab;
        EXPECT_EQ(value("cboCompany"), "TORVEKA") << c.tab;
    }
    // A loaded-value-only box still offers the last employee's value.
    EXPECT_EQ(testsupport::child<controls::ComboBox>(screen, "cboDepartment")->ListCount(), 1);
}

TEST_F(StaffScreen, SaveSendsStaffThenJobDataAndTellsWhatWasRefused)
{
    clickEmployee(1);
    // These answers carry a different text from the prompt expected below, which shows that the
    // success message is the screen's own and not the server's.
    db.on(QStringLiteral("employee_master_update"), Response::status(0, "Staff E001 saved."));
    db.on(QStringLiteral("employee_master_job_update"), Response::status(0, "Staff E001 saved."));
    // Drops the calls made by opening and loading, so the counts below belong to the save alone.
    db.clearCalls();
    screen->cmdSave();
    const QStringList staff = db.textsTo(QStringLiteral("employee_master_update"));
    ASSERT_EQ(staff.size(), 1);
    // The empty Street3 and fax go out as NULL, not as empty strings. The comparison stops at the
    // opening of the birth date literal and resumes after its close.
    EXPECT_TRUE(staff[0].startsWith("employee_master_update  N'JOHN',  N'TORVEKA',  N'E001',  N'800101-14-5555', "
                                    " N'Aminah Yusof',  N'3 Jalan Pasar',  N'Blok B', NULL,  N'Kuala Lumpur', "
                                    " N'KUL',  N'MY',  N'50100',  N'+60 3 111',  N'+60 3 222',  N'+60 12 333', NULL,  {d"))
        << staff[0].toStdString();
    EXPECT_TRUE(staff[0].endsWith("'},  N'Forklift licence',  N'ACTIVE',  N'aminah@example.com'")) << staff[0].toStdString();
    const QStringList job = db.textsTo(QStringLiteral("employee_master_job_update"));
    ASSERT_EQ(job.size(), 1);
    // The job call has no leading user: the company comes first and the user is its last argument.
    EXPECT_TRUE(job[0].startsWith("employee_master_job_update  N'TORVEKA',  N'E001',  N'800101-14-5555', "
                                  " N'SUPERVISOR',  N'FULL',  N'WAREHOUSE',  N'4500',  N'MONTHLY',  N'BANK',  {d"))
        << job[0].toStdString();
    EXPECT_TRUE(job[0].endsWith("'},  N'N',  N'Y',  N'MEDICAL',  N'EPF',  N'JOHN'")) << job[0].toStdString();
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Staff data updated"});

    // A refused job save is shown, not reported as saved.
    scriptedUi().clear();
    // Replaces only the job answer. The staff save still succeeds, so the prompt can come only
    // from the second step.
    db.on(QStringLiteral("employee_master_job_update"), Response::status(-1, "Staff E001 of company TORVEKA does not exist."));
    screen->cmdSave();
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Staff E001 of company TORVEKA does not exist."});

    // A refused staff save sends no job data and shows nothing; the list reloads.
    scriptedUi().clear();
    db.on(QStringLiteral("employee_master_update"), Response::status(-1, "Staff ID not specified."));
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("employee_master_job_update")), 0);
    // Exactly one read follows the refusal, and the job count of zero above shows that the second
    // step was not tried.
    EXPECT_EQ(db.count(QStringLiteral("employee_master_field_get")), 1);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty());
}

// ---- the procedures on both engines ---------------------------------------------------------

namespace {
class StaffServer : public testsupport::ServerTest {};
} // namespace

TEST_P(StaffServer, AnEmployeeWithJobDataReadsBackAndTheUserAdministrationKeepsIt)
{
    // Gives -99 when there is no result set or no row, a value that cannot be mistaken for success
    // (0) or a refusal (-1).
    auto status = [](const QString& call) {
        auto rs = ExecuteSQL(call);
        return rs && !rs->Eof() ? StatusRow::read(*rs).sqlstatus : -99;
    };
    EXPECT_EQ(status("employee_master_update N'ADMIN', N'TORVEKA', N'E900', N'900101-01-0001', N'Siti Aminah',"
                     " N'1 Jalan Satu', NULL, NULL, N'Ipoh', N'PRK', N'MY', N'30000', N'+60 5 1', N'+60 5 2',"
                     " N'+60 12 3', NULL, {d '1990-01-01'}, N'Night shift', N'ACTIVE', N'siti@example.com'"),
              0);
    // Has to follow the staff save, because job data for an unknown staff ID is refused, as the
    // last call of this test shows.
    EXPECT_EQ(status("employee_master_job_update N'TORVEKA', N'E900', N'900101-01-0001', N'PICKER', N'FULL',"
                     " N'WAREHOUSE', N'2500', N'MONTHLY', N'BANK', {d '2024-05-02'}, N'N', N'Y', N'MEDICAL', N'EPF',"
                     " N'ADMIN'"),
              0);
    EXPECT_TRUE(columnValues(QStringLiteral("employee_master_field_get N'TORVEKA'"), "employee_code").contains("E900"));
    // Joins the chosen columns and both dates into one string, so one comparison covers the
    // record. phone_office is not among them: the later call sends a new value for it, and the
    // same expected string serves before and after.
    auto read = [this] {
        const QVariantMap r = firstRow(QStringLiteral("employee_master_field_get N'TORVEKA', N'E900'"));
        QStringList got;
        for (const char* c : {"employee_name", "nric", "Town", "post_code", "phone_home", "Remark", "job_title",
                              "job_type", "pay_rate", "pay_term", "payroll_deduction"})
            got << r.value(QLatin1String(c)).toString();
        return got.join(u'|') + u'|' + r.value("birth_date").toDate().toString(Qt::ISODate) + u'|'
               + r.value("commence_date").toDate().toString(Qt::ISODate);
    };
    const QString expected = "Siti Aminah|900101-01-0001|Ipoh|30000|+60 5 1|Night shift|PICKER|FULL|2500|BANK|EPF|"
                             "1990-01-01|2024-05-02";
    EXPECT_EQ(read(), expected);
    // The user administration sends only the contact fields, no company: the rest stays.
    EXPECT_EQ(status("employee_master_update N'ADMIN', NULL, N'E900', NULL, N'Siti Aminah', NULL, NULL, NULL, NULL,"
                     " NULL, NULL, NULL, NULL, N'+60 5 9', NULL, NULL, NULL, NULL, NULL, N'siti@example.com'"),
              0);
    EXPECT_EQ(read(), expected);
    // Job data for a staff ID the company does not have is refused.
    EXPECT_EQ(status("employee_master_job_update N'TORVEKA', N'NOSUCH', NULL, N'PICKER', NULL, NULL, NULL, NULL,"
                     " NULL, NULL, NULL, NULL, NULL, NULL, N'ADMIN'"),
              -1);
}

// Tests written with TEST_P run only once their suite is instantiated, so this line must stay
// after the class.
TORVEKA_ON_BOTH_ENGINES(StaffServer);
