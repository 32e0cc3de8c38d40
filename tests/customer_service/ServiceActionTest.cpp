// The service action screen over the recording database: the page guard, the job
// look-up and load, the service record's 27 values, Close Job's checks and statuses,
// Clear, and the mends (a refusal keeps the status, Close Job's status comes back, a job
// number that was not loaded is not saved).

#include "customer_service/frmCRMServiceAction.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "platform/report/ReportWindow.h"
#include "tests/customer_service/CrmScreenFixture.h"
#include "tests/support/RecordingReportRunner.h"

namespace {

using namespace crmtest;
using controls::ComboBox;
using controls::DTPicker;

// Compared with the whole list of prompts, so the wording must match the screen's text exactly,
// and a second prompt beside it fails the test too.
const QString kNoJob = QStringLiteral("Please selected required service job");

// The job J000301 of DEMO as "crm_job_get" answers it.
Response job(const QString& department = QString(), const QString& jobType = QStringLiteral("INDOOR"))
{
    // Names and values pair up by position, so a new column needs its value at the same place in
    // the second list. The blanks around " Lebuh Pantai " and " MY " are there to be trimmed by
    // the load, while the tab at the end of "T011\t" has to survive it.
    return Response::row(
        {"job_no", "cust_no", "job_status", "cust_name", "warranty_no", "item_no", "Description", "job_type",
         "create_date", "create_by", "appt_date", "appt_time_slot", "repeat_job", "department", "tech_assign_1",
         "tech_assign_2", "tech_repair_1", "tech_repair_2", "job_closing_code", "symptom", "add_instruction",
         "defect_code", "defect_remark", "repair_code", "repair_remark", "service_date", "service_from", "service_to",
         "district", "nric", "block_no", "Street", "unit_no", "Building", "city", "post_code", "Country", "home_phone",
         "office_phone", "mobile_phone", "pager", "email", "application_no", "Brand", "purchase_date",
         "service_expiry", "parts_expiry", "key_expiry", "color", "Serial_No", "imei_no", "Batch_No", "Dealer",
         "installer"},
        {"J000301", "C0003", "OPEN", "Lim Boon Keng", "W-06-0001", "ITEM006", "Electric kettle", jobType,
         QDateTime(QDate(2026, 3, 1), QTime(14, 5)), "SYSTEM", QDate(2026, 3, 3), "09:00 - 12:00", "Y",
         department.isEmpty() ? QVariant() : QVariant(department), "T011\t", QVariant(), QVariant(), QVariant(),
         QVariant(), "Does not heat", "Brings it in", "MOTOR", "Worn", QVariant(), QVariant(), QVariant(), QVariant(),
         QVariant(), "CENTRAL", "900909-07-4321", "21", " Lebuh Pantai ", "5A", "Wisma Pantai", "George Town",
         "10300", " MY ", "04-2610000", QVariant(), "016-4445555", QVariant(), "lim@example.com", "APP-2001",
         "Demo Living", QDate(2025, 3, 15), QDate(2026, 3, 15), QDate(2026, 3, 15), QDate(2026, 9, 1), "RED",
         "KT-17-5566", QVariant(), QVariant(), "Harvey Electric", QVariant()});
}

// Each test starts with a freshly opened screen and scripted server answers. A test replaces an
// answer with db.on, drives the screen through its controls or handlers, and then reads the boxes,
// the prompts in ui() and the statements recorded in db.
class ServiceAction : public CrmScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the answers are registered before the screen opens, so
        // that anything it asks for while opening already has its reply.
        CrmScreenTest::SetUp();
        db.on("parameter_get  N'SERVICE DISTRICT'", Response::rows({"Param_Code"}, {{"CENTRAL"}, {"EAST"}}));
        // Two of the codes differ only in case. The closing test needs both, because "C/C" cancels
        // a job while "c/c" closes it.
        db.on("parameter_get  N'JOB_CLOSE_CODE'", Response::rows({"Param_Code"}, {{"RPR"}, {"C/C"}, {"c/c"}}));
        db.on("user_group_access_control_get", Response::rows({"Param_Code"}, {{"AUDIOVISUAL"}, {"APPLIANCE"}}));
        db.on("generic_sp_get", Response::rows({"street_name"}, {{"Jalan Ampang"}}));
        // Two column titles are enough for tests that only count grid rows. The test that reads
        // all twelve values of a parts line replaces this answer and opens the screen again.
        db.on("system_gridtitle_get  N'CRMSERVICEUPD'", Response::rows({"col_title", "col_width", "col_align"},
                                                                        {{"Line", 6, "R"}, {"Code", 10, "L"}}));
        db.on("employee_master_dept_get", Response::rows({"employee_code"}, {{"T011"}, {"T012"}}));
        db.on("crm_appointment_slot_get", Response::rows({"appt_time"}, {{"09:00 - 12:00"}, {"13:00 - 17:00"}}));
        db.on("crm_service_code_get  N'DEFECT'", Response::rows({"service_code"}, {{"MOTOR"}, {"SWITCH"}}));
        db.on("crm_service_code_get  N'REPAIR'", Response::rows({"service_code"}, {{"RMOTOR"}}));
        // The fallback department, used when the job's own is empty or is not in the department
        // list.
        db.on("crm_product_attribute_get", Response::row({"department"}, {"APPLIANCE"}));
        screen = open<frmCRMServiceAction>();
        tabs = c<controls::TabStrip>(screen, "tabOption");
        // Drops what opening the screen recorded, so a test counts only the calls and prompts it
        // causes itself.
        db.clearCalls();
        ui().clear();
    }

    // J000301 chosen in the job look-up and loaded.
    void loadJob(const Response& record = job())
    {
        // The client has to be set before the drop-down: without one no look-up opens, the queued
        // row is not taken and the job is asked for with a NULL client.
        combo("cboClient")->setText("DEMO");
        testsupport::scriptedLookups().queueRow({"J000301", "C0003"});
        db.on("crm_job_get", record);
        screen->cboJobNo_DropDown();
        // Tests that expect no "crm_job_get" or no save after this point rely on the load's own
        // calls being forgotten here.
        db.clearCalls();
        ui().clear();
    }

    // A loaded job with everything Close Job asks for.
    void readyToClose()
    {
        // Loading again puts back whatever an earlier pass changed, such as a CLOSED status, so
        // this can be called repeatedly in a loop. The record supplies the defect code MOTOR;
        // closing code, repair code, service date and repair technician are empty in it and are
        // filled below.
        loadJob();
        Find_In_List("RPR", combo("cboJobClosingCode"));
        Find_In_List("RMOTOR", combo("cboRepairCode"));
        c<DTPicker>(screen, "txtServiceDate")->setValue(QDate(2026, 3, 3));
        // Technician entries carry a tab after the code, although the server's answer lists plain
        // "T012", so the search text needs the tab as well.
        Find_In_List("T012\t", combo("cboTechRepair1"));
        selectTab(tabs, "SERVICE");
        db.clearCalls();
        ui().clear();
    }

public:
    // These helpers are public because the checks of the Close Job test reach them through a
    // ServiceAction reference inside lambdas. A test class derived from the fixture may not use
    // protected members through a reference to its base.
    QString text(const char* name) const { return controls::text(c(screen, name)); }
    void type(const char* name, const QString& value) { controls::setText(c(screen, name), value); }
    ComboBox* combo(const char* name) const { return c<ComboBox>(screen, name); }
    // Asks for the frame's own hidden flag. Qt's isVisible would also depend on the windows around
    // the frame being shown.
    bool shown(const char* frame) const { return !c(screen, frame)->isHidden(); }
    QString status() const { return text("txtJobStatus"); }
    DTPicker* picker(const char* name) const { return c<DTPicker>(screen, name); }

    // Not valid after Unload: a test that unloads the screen sets this to null or to a newly
    // opened one.
    frmCRMServiceAction* screen = nullptr;
    // Belongs to the current screen, so it has to be fetched again whenever the screen is
    // reopened.
    controls::TabStrip* tabs = nullptr;
};

// A preview the screen's user left open (the report runner's last window) closes with the
// screen.
TEST_F(ServiceAction, APreviewLeftOpenClosesWithTheScreen)
{
    // Reports a window of the test's choosing as the last preview. It answers 0 until the preview
    // below is registered.
    struct Runner : testsupport::RecordingReportRunner {
        long window = 0;
        long Report_Window() const override { return window; }
    } runner;
    // The preview has no parent widget, so Qt's object tree would not remove it together with the
    // screen; the closing has to come from the unload itself.
    auto* preview = new QWidget;
    runner.window = platform::report::registerReportWindow(preview);
    ASSERT_TRUE(platform::report::isReportWindow(runner.window));
    screen->Unload();
    // The pointer is dropped before the pending events run, since the screen is not to be touched
    // after its unload. The handle is checked only once those events are done.
    screen = nullptr;
    testsupport::flushEvents();
    EXPECT_FALSE(platform::report::isReportWindow(runner.window));
}

TEST_F(ServiceAction, TheServiceAndPartsPagesOpenOnlyWithAJobNumberAndCloseJobOnlyOnService)
{
    EXPECT_EQ(screen->pageKey(), "JOB");
    EXPECT_TRUE(shown("fraJob"));
    EXPECT_FALSE(c(screen, "cmdCloseJob")->isEnabled());
    // Each refusal must leave the tab key and the visible frame on JOB, so the second page is
    // tried from the same starting point as the first. The prompts are cleared per page because
    // the whole list is compared.
    for (const char* page : {"SERVICE", "PARTS"}) {
        ui().clear();
        selectTab(tabs, page);
        EXPECT_EQ(ui().prompts(), QStringList{kNoJob}) << page;
        EXPECT_EQ(screen->pageKey(), "JOB");
        EXPECT_TRUE(shown("fraJob"));
        EXPECT_FALSE(shown("fraService"));
        EXPECT_FALSE(shown("fraParts"));
    }
    // Typing the number is enough for the page guard. It asks for a job number, not for a loaded
    // job; the check against the loaded job comes with the save.
    combo("cboJobNo")->setText("J000301");
    ui().clear();
    selectTab(tabs, "SERVICE");
    EXPECT_TRUE(ui().prompts().isEmpty());
    EXPECT_TRUE(shown("fraService"));
    EXPECT_TRUE(c(screen, "cmdCloseJob")->isEnabled());
    selectTab(tabs, "PARTS");
    EXPECT_TRUE(shown("fraParts"));
    EXPECT_FALSE(c(screen, "cmdCloseJob")->isEnabled());

    // Coming back to the screen on a page whose job number was emptied meanwhile.
    combo("cboJobNo")->setText(QString());
    // Emptying the box does not move the page by itself. The guard runs again on activation,
    // prompts and falls back to JOB.
    reactivate(screen);
    EXPECT_EQ(ui().prompts(), QStringList{kNoJob});
    EXPECT_EQ(screen->pageKey(), "JOB");
}

TEST_F(ServiceAction, TheJobLookUpHandsOnTheConsumerAndTheLoadFillsEveryBox)
{
    // A leftover consumer from elsewhere, so the test shows that the look-up overwrites it with
    // C0003 and does not merely fill an empty value.
    g_sCRMCustNo = "C9999";
    loadJob();
    const auto request = testsupport::scriptedLookups().lastRequest();
    EXPECT_EQ(request.kind(), "CRM JOB");
    EXPECT_EQ(request.value(1), "DEMO");
    EXPECT_EQ(g_sCRMCustNo, "C0003");
    EXPECT_EQ(c<controls::TextBox>(screen, "txtNRIC")->Tag(), "C0003");

    const std::pair<const char*, const char*> boxes[] = {
        {"txtJobStatus", "OPEN"},        {"cboDistrict", "CENTRAL"},        {"cboStreet", "Lebuh Pantai"},
        {"txtCountry", "MY"},            {"txtNRIC", "900909-07-4321"},     {"txtName", "Lim Boon Keng"},
        {"txtItem", "ITEM006"},          {"txtItemDescription", "Electric kettle"},
        {"txtPurchaseDate", "15 March 2025"}, {"txtExpiryKeyComp", "01 September 2026"},
        {"txtSymptom", "Does not heat"}, {"txtDefectRemark", "Worn"},       {"txtCreateBy", "SYSTEM"},
        // The department the product gives, the job's own being empty; then the job's
        // stored technician and time slot in that department's lists.
        {"cboDepartment", "APPLIANCE"},  {"cboTechAssign1", "T011\t"},      {"cboApptTime", "09:00 - 12:00"},
        {"cboDefectCode", "MOTOR"},      {"cboRepairCode", ""}};
    // The box name is printed on failure, as the loop would otherwise not tell which box differs.
    for (const auto& [box, value] : boxes)
        EXPECT_EQ(text(box), QString::fromLatin1(value)) << box;
    // The job's own street heads the list, not the "Jalan Ampang" the street answer gives.
    EXPECT_EQ(combo("cboStreet")->List(0), "Lebuh Pantai");
    EXPECT_EQ(c<DTPicker>(screen, "txtApptDate")->date(), QDate(2026, 3, 3));
    EXPECT_TRUE(c<DTPicker>(screen, "txtServiceDate")->isNull());
    EXPECT_EQ(c<controls::CheckBox>(screen, "chkRepeatJob")->Value(), 1);
    EXPECT_EQ(c<controls::TabStrip>(screen, "tabJobType")->SelectedItem()->Key(), "INDOOR");
    EXPECT_EQ(c<controls::FlexGrid>(screen, "grdParts")->Rows(), 1);
}

TEST_F(ServiceAction, TheLoadSendsTheClientAndJobAndFallsBackToTheProductsDepartment)
{
    combo("cboClient")->setText("DEMO");
    combo("cboJobNo")->setText("J000301");
    // Neither value is in the screen's lists: "NOT MINE" is no department of the user, and
    // "ELSEWHERE" is no tab key. Both therefore take their fallback path.
    db.on("crm_job_get", job(QStringLiteral("NOT MINE"), QStringLiteral("ELSEWHERE")));
    screen->Load_Service_Job();
    QStringList sent;
    // Only the first two "crm_" statements are compared, in order: the job is read first because
    // the product query needs its item number, ITEM006.
    for (const QString& t : db.texts())
        if (t.startsWith("crm_"))
            sent << t;
    EXPECT_EQ(sent.mid(0, 2), (QStringList{"crm_job_get  N'DEMO',  N'J000301'",
                                           "crm_product_attribute_get  N'DEMO',  N'ITEM006',  N'department'"}));
    EXPECT_EQ(text("cboDepartment"), "APPLIANCE");
    // A job type neither tab has shows On Site.
    EXPECT_EQ(c<controls::TabStrip>(screen, "tabJobType")->SelectedItem()->Key(), "OUTDOOR");

    // A job the server does not know changes nothing.
    db.on("crm_job_get", Response::empty());
    // The name box still shows the earlier job afterwards, so an unknown number does not blank the
    // boxes.
    combo("cboJobNo")->setText("J999999");
    screen->Load_Service_Job();
    EXPECT_EQ(text("txtName"), "Lim Boon Keng");
}

TEST_F(ServiceAction, ACancelledLookUpEmptiesTheNumberAndTheHandedOnConsumerAndKeepsTheBoxes)
{
    loadJob();
    // The cancel is queued along with a row that could have been chosen, so the emptied number
    // comes from the cancel and not from an empty list.
    testsupport::scriptedLookups().queueCancel({{"J000301", "C0003"}});
    screen->cboJobNo_DropDown();
    EXPECT_EQ(text("cboJobNo"), "");
    EXPECT_EQ(g_sCRMCustNo, "");
    EXPECT_EQ(c<controls::TextBox>(screen, "txtNRIC")->Tag(), "");
    EXPECT_EQ(text("txtName"), "Lim Boon Keng");
    EXPECT_EQ(db.count("crm_job_get"), 0);

    // Without a client no look-up opens: the typed number is loaded for no client.
    combo("cboClient")->setText(QString());
    combo("cboJobNo")->setText("J000301");
    // The request made by loadJob is still in the list, so the count is taken first and compared,
    // not expected to be zero.
    const int lookUps = testsupport::scriptedLookups().requests().size();
    screen->cboJobNo_DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().requests().size(), lookUps);
    EXPECT_EQ(db.textsTo("crm_job_get"), QStringList{"crm_job_get NULL,  N'J000301'"});
}

TEST_F(ServiceAction, SaveSendsTheServiceRecordsTwentySevenValues)
{
    loadJob();
    Find_In_List("T012\t", combo("cboTechRepair1"));
    Find_In_List("RMOTOR", combo("cboRepairCode"));
    c<DTPicker>(screen, "txtServiceDate")->setValue(QDate(2026, 3, 3));
    // Only the time part of this value is sent, as N'09:05'; the day goes out separately from the
    // service date box.
    c<DTPicker>(screen, "txtServiceFrom")->setValue(QDateTime(QDate(2026, 3, 3), QTime(9, 5)));
    db.on("crm_service_history_update",
          Response::row({"sqlstatus", "sqlmsg", "job_no", "job_status"}, {0, "Job J000301 updated.", "J000301", "OPEN"}));
    screen->cmdSave();
    // Values go by position, and empty boxes are sent as NULL. The department is the product's
    // APPLIANCE, although the job record had none. The NULL before N'OPEN' is the closing code,
    // which a plain save leaves empty.
    EXPECT_EQ(db.textsTo("crm_service_history_update"), QStringList{
        "crm_service_history_update  N'DEMO',  N'C0003',  N'W-06-0001',  N'J000301',  N'INDOOR',  N'Y',"
        "  N'Does not heat',  N'Brings it in',  N'MOTOR',  N'Worn',  N'RMOTOR', NULL,  N'APPLIANCE',"
        "  {d'2026-03-03'},  N'09:00 - 12:00',  {d'2026-03-03'},  N'09:05', NULL, NULL,  N'OPEN',  N'T011\t', NULL,"
        "  N'T012\t', NULL,  N'CENTRAL', NULL,  N'ADMIN'"});
    EXPECT_EQ(ui().messages().value(0).prompt, "Job J000301 updated.");
    EXPECT_EQ(ui().messages().value(0).style, platform::vbInformation);
}

TEST_F(ServiceAction, ASaveIsRefusedWithoutAJobTheLoadedJobOrATimeSlotAndARefusalKeepsTheStatus)
{
    // Nothing is loaded yet and the number is empty, so this check speaks before the one comparing
    // with the job shown.
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify Service Job"});

    // A number typed without the look-up loaded nothing: it is not saved with the boxes
    // of the job shown.
    loadJob();
    combo("cboJobNo")->setText("J000102");
    screen->cmdSave();
    EXPECT_TRUE(ui().prompts().value(0).startsWith("Job J000102 of client DEMO is not the job shown."));
    combo("cboJobNo")->setText("J000301");
    // The loaded job is identified by client and number together: J000301 is right here, but the
    // other client alone is enough to refuse the save.
    combo("cboClient")->setText("ACME");
    ui().clear();
    screen->cmdSave();
    EXPECT_TRUE(ui().prompts().value(0).startsWith("Job J000301 of client ACME is not the job shown."));
    combo("cboClient")->setText("DEMO");

    ui().clear();
    combo("cboApptTime")->setText(QString());
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify appointment time slot"});
    // Covers the three refused saves since loadJob, which had cleared the calls recorded before
    // it.
    EXPECT_EQ(db.count("crm_service_history_update"), 0);

    ui().clear();
    Find_In_List("09:00 - 12:00", combo("cboApptTime"));
    db.on("crm_service_history_update", Response::row({"sqlstatus", "sqlmsg", "job_no", "job_status"},
                                                      {-1, "Technician T099 is not in the employee master.",
                                                       "J000301", "OPEN"}));
    // The refusing answer carries job_status OPEN. With a different status in the box beforehand,
    // a save that copied the status from a refused answer would show.
    type("txtJobStatus", "WAITING PARTS");
    EXPECT_FALSE(screen->Save_Service_Action());
    EXPECT_EQ(status(), "WAITING PARTS");
    EXPECT_EQ(ui().messages().value(0).style, platform::vbCritical);
}

TEST_F(ServiceAction, CloseJobRunsItsSevenChecksInOrder)
{
    // One entry undoes a single condition that readyToClose has met and names the prompt that must
    // follow. The order of the array is the order of the checks.
    struct Check {
        std::function<void(ServiceAction&)> breakIt;
        const char* message;
    };
    const Check checks[] = {
        {[](ServiceAction& t) { t.type("txtJobStatus", "CLOSED"); }, "Job is already Closed"},
        {[](ServiceAction& t) { t.combo("cboJobNo")->setText("  "); }, "Please select Job  to process"},
        {[](ServiceAction& t) { t.combo("cboJobClosingCode")->setListIndex(-1); }, "Please assign Job Closing Code"},
        {[](ServiceAction& t) { t.combo("cboDefectCode")->setText(""); }, "Please specify Pre-Repair Observation Code"},
        {[](ServiceAction& t) { t.combo("cboRepairCode")->setText(""); }, "Please specify Repair Action Code"},
        {[](ServiceAction& t) { t.picker("txtServiceDate")->setValue(QVariant()); },
         "Please specify service date"},
        {[](ServiceAction& t) { t.combo("cboTechRepair1")->setListIndex(-1); }, "Please specify Repair Technician"},
    };
    // Each check fails alone, and when all fail together the first one speaks.
    for (const Check& check : checks) {
        // Rebuilt on every pass, so only one condition is missing at a time. No answer is queued
        // because no pass should get as far as the confirmation question.
        readyToClose();
        check.breakIt(*this);
        screen->cmdCloseJob_Click();
        EXPECT_EQ(ui().prompts(), QStringList{QString::fromLatin1(check.message)});
        EXPECT_EQ(db.count("crm_service_history_update"), 0);
    }
    readyToClose();
    // Applied from last to first, so the CLOSED status is set at the end and none of the other
    // steps can change it again.
    for (auto it = std::rbegin(checks); it != std::rend(checks); ++it)
        it->breakIt(*this);
    screen->cmdCloseJob_Click();
    EXPECT_EQ(ui().prompts(), QStringList{"Job is already Closed"});
}

TEST_F(ServiceAction, TheClosingCodeDecidesTheStatusAndAStoppedOrRefusedCloseGivesItBack)
{
    const std::pair<const char*, const char*> codes[] = {{"RPR", "CLOSED"}, {"C/C", "CANCELLED"}, {"c/c", "CLOSED"}};
    for (const auto& [code, sent] : codes) {
        // The previous pass leaves the job CLOSED or CANCELLED; the reload brings it back to OPEN,
        // without which the first check would stop the next code.
        readyToClose();
        Find_In_List(QString::fromLatin1(code), combo("cboJobClosingCode"));
        db.on("crm_service_history_update", Response::row({"sqlstatus", "sqlmsg", "job_no", "job_status"},
                                                          {0, "Job J000301 closed.", "J000301", sent}));
        ui().queueAnswer(platform::vbYes);
        screen->cmdCloseJob_Click();
        EXPECT_EQ(ui().messages().value(0).prompt, "Confirm close job?");
        EXPECT_EQ(ui().messages().value(0).style, platform::vbYesNo);
        // Closing code, status and first technician stand next to each other in the statement, so
        // for "C/C" the text must hold N'C/C',  N'CANCELLED',  N'T011. Looking at the last text
        // also requires the save to be the last statement sent.
        EXPECT_TRUE(db.lastText().contains(QStringLiteral("N'%1',  N'%2',  N'T011").arg(code, sent)))
            << db.lastText().toStdString();
        EXPECT_EQ(status(), QString::fromLatin1(sent));
    }

    // No: nothing changes.
    readyToClose();
    ui().queueAnswer(platform::vbNo);
    screen->cmdCloseJob_Click();
    EXPECT_EQ(status(), "OPEN");
    EXPECT_EQ(db.count("crm_service_history_update"), 0);

    // The save stops at its own check, or the server refuses: the status comes back, and
    // Close Job can be tried again.
    combo("cboApptTime")->setText(QString());
    // The time slot is not among Close Job's own checks, so the question is still asked and
    // answered Yes. The save then stops at its own slot check, after the status had been changed
    // for closing.
    ui().queueAnswer(platform::vbYes);
    screen->cmdCloseJob_Click();
    EXPECT_EQ(ui().prompts().last(), "Please specify appointment time slot");
    EXPECT_EQ(status(), "OPEN");
    Find_In_List("09:00 - 12:00", combo("cboApptTime"));
    db.on("crm_service_history_update", Response::row({"sqlstatus", "sqlmsg", "job_no", "job_status"},
                                                      {-1, "Please specify Pre-Repair Observation Code", "J000301",
                                                       "OPEN"}));
    ui().queueAnswer(platform::vbYes);
    screen->cmdCloseJob_Click();
    EXPECT_EQ(status(), "OPEN");
    ui().clear();
    ui().queueAnswer(platform::vbNo);
    screen->cmdCloseJob_Click();
    // Had the refused close left the status at CLOSED, the first check would answer "Job is
    // already Closed" here instead of the question.
    EXPECT_EQ(ui().prompts(), QStringList{"Confirm close job?"});
}

TEST_F(ServiceAction, ClearEmptiesTheJobAndKeepsTheClientJobTypeAndHandedOnConsumer)
{
    loadJob();
    // Moves off the INDOOR tab that the load selected, so the OUTDOOR key expected after Clear can
    // only be the user's choice left alone.
    c<controls::TabStrip>(screen, "tabJobType")->Tabs().Item(1)->setSelected(true);
    selectTab(tabs, "SERVICE");
    screen->cmdClear();
    EXPECT_EQ(screen->pageKey(), "JOB");
    for (const char* box : {"cboJobNo", "txtCreateBy", "txtName", "txtWarranty", "txtExpiryKeyComp", "txtSymptom",
                            "cboDepartment", "cboStreet", "cboDistrict", "cboTechAssign1", "cboDefectCode"})
        EXPECT_EQ(text(box), "") << box;
    // Some boxes go back to a starting value instead of becoming empty: the status to DATA ENTRY,
    // the GST rate to 7, and the appointment date to 2 March, which is not the job's 3 March.
    EXPECT_EQ(status(), "DATA ENTRY");
    EXPECT_EQ(c<controls::TextBox>(screen, "txtNRIC")->Tag(), "");
    EXPECT_EQ(text("txtGSTrate"), "7");
    EXPECT_EQ(c<DTPicker>(screen, "txtApptDate")->date(), QDate(2026, 3, 2));
    EXPECT_TRUE(c<DTPicker>(screen, "txtServiceDate")->isNull());
    EXPECT_EQ(text("cboClient"), "DEMO");
    EXPECT_EQ(c<controls::TabStrip>(screen, "tabJobType")->SelectedItem()->Key(), "OUTDOOR");
    EXPECT_EQ(g_sCRMCustNo, "C0003");
    // Without a loaded job, a number typed after Clear does not count as the job shown.
    EXPECT_EQ(screen->loadedJob(), "");
}

} // namespace

// ---- the parts page ----------------------------------------------------------------------

namespace {

// The job's lines as "crm_service_parts_get" answers them.
Response partLines(const QList<QVariantList>& lines)
{
    // The twelve values of a line follow this column order. An empty list gives an answer with
    // columns but no rows, which is a job without parts.
    return Response::rows({"Line_No", "item_no", "Qty", "unit_price", "line_amount", "discount_rate", "discount_amount",
                           "gst_rate", "gst_amount", "net_amount", "maker", "Last_Update"},
                          lines);
}

// Consistent figures: 2 x 100 = 200, less 10% (20) gives 180 net, and 7% of that is 12.60 GST. The
// net amount does not include the GST.
const QVariantList kMotorLine = {1, "MOTOR-K", 2, 100.0, 200.0, 10, 20.0, 7, 12.6, 180.0, "ADMIN",
                                 QDateTime(QDate(2026, 3, 2), QTime(9, 30))};
// No discount and no update time: the net stays 30, 7% GST is 2.10, and the last grid column has
// to show as blank.
const QVariantList kLabourLine = {2, "LABOUR", 1, 30.0, 30.0, 0, 0, 7, 2.1, 30.0, "ADMIN", QVariant()};

} // namespace

TEST_F(ServiceAction, LoadingAJobListsItsPartsLinesWithTheirTotals)
{
    QList<QVariantList> columns;
    // The fixture's two titles do not cover a full line, so twelve are answered here. The screen
    // is then reopened, so that it builds its grid from them.
    for (int i = 0; i < 12; ++i)
        columns.append({QStringLiteral("Column %1").arg(i), 6, "R"});
    db.on("system_gridtitle_get  N'CRMSERVICEUPD'", Response::rows({"col_title", "col_width", "col_align"}, columns));
    screen->Unload();
    testsupport::flushEvents();
    screen = open<frmCRMServiceAction>();
    tabs = c<controls::TabStrip>(screen, "tabOption");
    db.on("crm_service_parts_get", partLines({kMotorLine, kLabourLine}));
    loadJob();
    selectTab(tabs, "PARTS");
    auto* parts = c<controls::FlexGrid>(screen, "grdParts");
    ASSERT_EQ(parts->Rows(), 3);
    EXPECT_EQ(parts->FixedRows(), 1);
    // Whole amounts show without decimals and others with two, so 180 stays "180" and 12.6 becomes
    // "12.60". The update time is cut to its date, day first.
    const QStringList first = {"1", "MOTOR-K", "2", "100", "200", "10", "20", "7", "12.60", "180", "ADMIN", "02/03/2026"};
    for (int col = 0; col < 12; ++col)
        EXPECT_EQ(parts->TextMatrix(1, col), first[col]) << col;
    EXPECT_EQ(parts->TextMatrix(2, 11), "");
    // The total adds up the net amounts, 180 + 30, and leaves the GST out; the GST total is 12.60
    // + 2.10 = 14.70.
    EXPECT_EQ(text("txtTotalAmount"), "210");
    EXPECT_EQ(text("txtGSTtotal"), "14.70");

    // A job without lines: the title row alone, no totals.
    db.on("crm_service_parts_get", partLines({}));
    loadJob();
    EXPECT_EQ(parts->Rows(), 1);
    // The title row counts as fixed only while lines stand below it.
    EXPECT_EQ(parts->FixedRows(), 0);
    EXPECT_EQ(text("txtTotalAmount"), "");
    EXPECT_EQ(text("txtGSTtotal"), "");
}

TEST_F(ServiceAction, PartAmountsFollowQuantityPriceAndRatesAsShown)
{
    loadJob();
    selectTab(tabs, "PARTS");
    // One typed entry and the four amounts expected after it. Steps build on each other, so moving
    // or dropping one changes the figures of those after it.
    struct Step {
        const char* box;
        const char* typed;
        const char* amount;
        const char* discount;
        const char* net;
        const char* gst;
    };
    // One line typed step by step; each row is what the boxes show after the step.
    const Step steps[] = {
        {"txtGSTrate", "7", "", "", "", ""},
        {"txtDiscountRate", "10", "0", "0", "0", "0"},
        {"txtQty", "2", "0", "0", "0", "0"},
        {"txtUnitPrice", "100", "200", "20", "180", "12.60"},
        // A typed discount amount stands; the rate box is left alone.
        {"txtDiscountAmount", "30", "200", "30", "170", "11.90"},
        // A later quantity change takes the discount from the rate again.
        {"txtQty", "3", "300", "30", "270", "18.90"},
        // The GST rate alone recomputes nothing.
        {"txtGSTrate", "9", "300", "30", "270", "18.90"},
        {"txtQty", "", "0", "0", "0", "0"},
    };
    screen->Clear_Parts_Line();
    // With 2 x 100 at 10% the discount is 20, the net 180 and the GST 12.60. Typing a discount of
    // 30 gives 170 and 7% of it, 11.90. Three pieces give 300, 30, 270 and 18.90; GST at 9% would
    // be 24.30, yet 18.90 stays. An empty quantity counts as 0.
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.box) + " = " + s.typed);
        type(s.box, QString::fromLatin1(s.typed));
        EXPECT_EQ(text("txtLineAmount"), s.amount);
        EXPECT_EQ(text("txtDiscountAmount"), s.discount);
        EXPECT_EQ(text("txtNetAmount"), s.net);
        EXPECT_EQ(text("txtGSTamount"), s.gst);
    }
    // The typed discount of 30 on 200 would be 15%, but the rate is not worked back from it.
    EXPECT_EQ(text("txtDiscountRate"), "10");
}

TEST_F(ServiceAction, SaveOnThePartsPageSendsTheLineAndOnlyAnAcceptedLineLeavesTheBoxes)
{
    loadJob();
    selectTab(tabs, "PARTS");
    screen->Clear_Parts_Line();
    // Order matters: a changed GST rate recomputes nothing, so both rates go in before quantity
    // and price, whose entry then works out the amounts that are sent.
    for (const auto& [box, value] : {std::pair{"txtLineNo", "1"}, {"cboPartsCode", "MOTOR-K"}, {"txtPartsName", "Motor"},
                                     {"txtGSTrate", "7"}, {"txtDiscountRate", "10"}, {"txtQty", "2"},
                                     {"txtUnitPrice", "100"}, {"cboLocation", "A-01-01"}})
        type(box, QString::fromLatin1(value));
    db.on("crm_service_parts_update", Response::status(-1, "Job J000301 is closed; its parts cannot be changed."));
    // The lines are read again even after a refusal, as the statement check below expects.
    db.on("crm_service_parts_get", partLines({kLabourLine}));
    db.clearCalls();
    screen->cmdSave();
    // After the part code come quantity, price, line amount, GST rate and amount, discount rate
    // and amount, then net. These go as bare numbers, while the line number is sent as text. The
    // part's name is not sent.
    EXPECT_EQ(db.textsTo("crm_service_parts_update"),
              QStringList{"crm_service_parts_update  N'DEMO',  N'C0003',  N'J000301',  N'1',  N'MOTOR-K', 2, 100, 200,"
                          " 7, 12.60, 10, 20, 180, NULL,  N'A-01-01',  N'ADMIN'"});
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, "Job J000301 is closed; its parts cannot be changed.");
    // The mask keeps only the icon bits of the message box style, so the choice of buttons does
    // not matter here.
    EXPECT_EQ(ui().messages()[0].style & 0x70, platform::vbCritical);
    EXPECT_EQ(ui().messages()[0].title, g_sAppTitle);
    EXPECT_EQ(db.textsTo("crm_service_parts_get"), QStringList{"crm_service_parts_get  N'DEMO',  N'J000301'"});
    EXPECT_EQ(text("cboPartsCode"), "MOTOR-K") << "a refused line stays to be put right";
    EXPECT_EQ(text("txtNetAmount"), "180");

    ui().clear();
    db.on("crm_service_parts_update", Response::status(0, "Line 1 added."));
    db.on("crm_service_parts_get", partLines({kMotorLine, kLabourLine}));
    screen->cmdSave();
    // An accepted line passes without a message, unlike the service record's save, which shows the
    // server's text.
    EXPECT_TRUE(ui().prompts().isEmpty());
    for (const char* box : {"txtLineNo", "cboPartsCode", "txtPartsName", "txtQty", "txtUnitPrice", "txtLineAmount",
                            "txtDiscountAmount", "txtNetAmount", "txtGSTamount"})
        EXPECT_EQ(text(box), "") << box;
    EXPECT_EQ(c<controls::FlexGrid>(screen, "grdParts")->Rows(), 3);
    EXPECT_EQ(text("txtTotalAmount"), "210");

    // Clear on the page: the line and the grid go; rates, warehouse and location stay.
    type("txtQty", "4");
    // On this page Clear works on the parts only. From the SERVICE page the same command empties
    // the job and goes back to JOB, while here the job number stays.
    screen->cmdClear();
    EXPECT_EQ(text("txtQty"), "");
    EXPECT_EQ(c<controls::FlexGrid>(screen, "grdParts")->Rows(), 1);
    EXPECT_EQ(text("txtDiscountRate"), "10");
    EXPECT_EQ(text("txtGSTrate"), "7");
    EXPECT_EQ(text("cboLocation"), "A-01-01");
    EXPECT_EQ(text("cboJobNo"), "J000301");
}
