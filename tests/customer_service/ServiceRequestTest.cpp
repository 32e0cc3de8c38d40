// The service request screen over the recording database: how its tabs guard each
// other, the job's save and load, the slot grid, the technician rules, Close Job's
// checks, the parts' amounts and lines, and the mended activation and saves.

#include "customer_service/frmCRMServiceRequest.h"
#include "controls/CommandButton.h"
#include "controls/Tag.h"
#include "framework/Globals.h"
#include "framework/MainWindowRef.h"
#include "framework/ListSearch.h"
#include "platform/Station.h"
#include "tests/customer_service/CrmScreenFixture.h"

#include <QTest>

namespace {

using namespace crmtest;
using controls::ComboBox;
using controls::DTPicker;
using controls::FlexGrid;

// The prompt tests compare whole strings, so this text has to match the screen's wording letter
// for letter.
const QString kNoWarranty = QStringLiteral("Please select Warranty to process");
// The two blanks before "to" belong to the expected text; closing them up would break every
// comparison that uses this constant.
const QString kNoJob = QStringLiteral("Please select Job  to process");

// A grid layout of `n` columns.
Response layout(int n)
{
    // Each reply row describes one grid column, so layout(3) answers three rows titled C0, C1 and
    // C2, each with width 8 and alignment L.
    QList<QVariantList> rows;
    for (int i = 0; i < n; ++i)
        rows.append({QStringLiteral("C%1").arg(i), 8, "L"});
    return Response::rows({"col_title", "col_width", "col_align"}, rows);
}

// Gives each test a newly opened screen over scripted replies. The two helpers, pickWarranty and
// readyToClose, bring it to a known state and then clear the recorded calls and prompts, so a test
// sees just what it caused itself.
class ServiceRequest : public CrmScreenTest {
protected:
    // The replies are registered before the screen is opened, because opening and the later list
    // loads read from them; the recorders are emptied last.
    void SetUp() override
    {
        CrmScreenTest::SetUp();
        db.on("parameter_get  N'SERVICE DISTRICT'", Response::rows({"Param_Code"}, {{"EAST"}, {"WEST"}}));
        // "C/C" and "c/c" differ in letter case alone. Both are offered so that the closing test
        // can show they lead to different statuses.
        db.on("parameter_get  N'JOB_CLOSE_CODE'", Response::rows({"Param_Code"}, {{"RPR"}, {"C/C"}, {"c/c"}}));
        db.on("user_group_access_control_get", Response::rows({"Param_Code"}, {{"AUDIOVISUAL"}, {"APPLIANCE"}}));
        db.on("generic_sp_get", Response::rows({"street_name"}, {{"Jalan Ampang"}}));
        db.on("system_gridtitle_get  N'CRMWARRANTY'", layout(15));
        db.on("system_gridtitle_get  N'CRMHISTORY'", layout(5));
        db.on("system_gridtitle_get  N'CRMAPPTSLOT'", layout(25));
        // Twelve columns match the twelve values the part line test expects in its grid row.
        db.on("system_gridtitle_get  N'CRMPARTS'", layout(12));
        // The server answers bare codes, while the combo boxes hold them with a tab behind, as in
        // "T001\t". Searches in the technician lists must include that tab.
        db.on("employee_master_dept_get", Response::rows({"employee_code"}, {{"T001"}, {"T002"}, {"T003"}}));
        db.on("crm_appointment_slot_get",
              Response::rows({"appt_time"}, {{"09:00 - 11:00"}, {"11:00 - 13:00"}}));
        db.on("crm_service_code_get  N'SYMPTOM'", Response::rows({"service_code"}, {{"NOPIC"}}));
        db.on("crm_service_code_get  N'DEFECT'", Response::rows({"service_code"}, {{"PSU"}, {"PANEL"}}));
        db.on("crm_service_code_get  N'REPAIR'", Response::rows({"service_code"}, {{"RPSU"}}));
        db.on("crm_product_attribute_get", Response::row({"department"}, {"AUDIOVISUAL"}));
        screen = open<frmCRMServiceRequest>();
        tabs = c<controls::TabStrip>(screen, "tabOption");
        // What the opening itself sent is dropped here, so counts and first calls in the tests
        // start from zero.
        db.clearCalls();
        ui().clear();
    }

    QString text(const char* name) const { return controls::text(c(screen, name)); }
    // Setting a box this way also runs the screen's change handling: the part amounts, for
    // instance, are recomputed from nothing more than these calls.
    void type(const char* name, const QString& value) { controls::setText(c(screen, name), value); }
    ComboBox* combo(const char* name) const { return c<ComboBox>(screen, name); }
    // isHidden() reports the frame's own hidden state, so the answer does not depend on whether
    // the window around it is on screen, as isVisible() would.
    bool shown(const char* frame) const { return !c(screen, frame)->isHidden(); }

    // Consumer C0001 of ACME with warranty W-55-0001 chosen in the list.
    void pickWarranty()
    {
        // The client is set first because it is one of the keys that the later reads and saves
        // carry.
        combo("cboClient")->setText("ACME");
        // A queued reply has to be in place before the call that consumes it, so each of the two
        // replies is queued directly ahead of its load.
        db.queue(Response::row({"cust_no", "cust_name"}, {"C0001", "Tan Ah Kow"}));
        screen->Load_Consumer("C0001");
        db.queue(Response::row({"warranty_no", "application_no", "Brand", "item_no", "purchase_date"},
                               {"W-55-0001", "APP-1001", "Acme Vision", "TV-55", QDate(2025, 3, 15)}));
        screen->Load_Warranty_List();
        auto* grid = c<FlexGrid>(screen, "grdWarranty");
        // Row 0 holds the headings, so row 1 is the one warranty answered. Row and RowSel are set
        // alike to make the selection exactly that row.
        grid->setRow(1);
        grid->setRowSel(1);
        // The click handler copies the warranty to its boxes, looks up the department and fills
        // the code and technician lists that Find_In_List searches later.
        screen->grdWarranty_Click();
        db.clearCalls();
        ui().clear();
    }

    // A job of that warranty on screen with everything Close Job asks for.
    void readyToClose()
    {
        // Comes first because the choices below are searched in lists that choosing the warranty
        // fills. Calling this helper again in a loop also restores whatever the previous round
        // emptied.
        pickWarranty();
        // Number and status are put straight into the boxes, without loading a job. That is enough
        // for the tab guards and for Close Job, which look at the boxes.
        type("txtJobNo", "J000101");
        type("txtJobStatus", "DATA ENTRY");
        Find_In_List("09:00 - 11:00", combo("cboApptTime"));
        Find_In_List("RPR", combo("cboJobClosingCode"));
        Find_In_List("PSU", combo("cboDefectCode"));
        Find_In_List("RPSU", combo("cboRepairCode"));
        c<DTPicker>(screen, "txtServiceDate")->setValue(QDate(2026, 3, 2));
        Find_In_List("T001\t", combo("cboTechRepair1"));
        db.clearCalls();
        ui().clear();
    }

    frmCRMServiceRequest* screen = nullptr;
    controls::TabStrip* tabs = nullptr;
};

// Follows the chain of guards from a screen with nothing chosen, then with a consumer, a warranty
// and finally a job number, and checks at which tab each attempt comes to rest.
TEST_F(ServiceRequest, EachTabSendsTheUserBackToTheTabThatOpensItInnermostFirst)
{
    selectTab(tabs, "PARTS");
    // Parts misses its job and goes to the Complaint tab, whose own guard misses the warranty and
    // goes on to the consumer tab. Hence two prompts, the job first, and the rest at CONSUMER.
    EXPECT_EQ(ui().prompts(), (QStringList{kNoJob, kNoWarranty}));
    EXPECT_EQ(screen->tabKey(), "CONSUMER");
    EXPECT_TRUE(shown("fraCustomer"));
    for (const char* frame : {"fraHistory", "fraJob", "fraService", "fraParts"})
        EXPECT_FALSE(shown(frame)) << frame;
    // The Complaint tab's slots load inside the Parts tab's click, before its parts.
    QStringList procedures;
    // The first word of each command is the procedure name; the filter then leaves out reads that
    // do not concern the crm_ procedures, so the order of the two loads can be compared as one
    // string.
    for (const QString& t : db.texts())
        procedures << t.section(u' ', 0, 0);
    EXPECT_EQ(procedures.filter("crm_").join(u' '), "crm_appt_slot_get crm_service_parts_get");

    ui().clear();
    db.clearCalls();
    // The consumer comes from the shared global here, not from a loaded record, so client and
    // warranty are still empty and travel as NULL in the history read below.
    g_sCRMCustNo = "C0001";
    selectTab(tabs, "HISTORY");
    EXPECT_EQ(ui().prompts(), QStringList{kNoWarranty});
    EXPECT_EQ(screen->tabKey(), "CONSUMER");
    // The history read goes out once even though the guard turns the user back to the consumer
    // tab.
    EXPECT_EQ(db.textsTo("crm_service_history_warranty_get"),
              QStringList{"crm_service_history_warranty_get NULL,  N'C0001', NULL"});

    // With a warranty present the chain is one step shorter: Service asks for the job and the
    // Complaint tab, now satisfied, keeps the user.
    pickWarranty();
    selectTab(tabs, "SERVICE");
    EXPECT_EQ(ui().prompts(), QStringList{kNoJob});
    EXPECT_EQ(screen->tabKey(), "JOB");
    EXPECT_TRUE(shown("fraJob"));
    EXPECT_FALSE(shown("fraService"));

    ui().clear();
    // A number in the box opens the Service tab; no read of the job is needed for the guard to
    // pass.
    type("txtJobNo", "J000101");
    selectTab(tabs, "SERVICE");
    EXPECT_TRUE(ui().prompts().isEmpty());
    EXPECT_TRUE(shown("fraService"));
}

// A consumer is made on the consumer profiles: the tool bar offers Save only on the tabs
// whose Save does something (the Complaint and Service tabs), and follows the tab.
TEST_F(ServiceRequest, SaveIsOfferedOnlyOnTheTabsWhereItSavesAJob)
{
    // The screen in the main window's MDI area, with the tool bar's lettered buttons.
    testsupport::MdiMainWindow main;
    // The buttons are found by object name below the main window, so pane and buttons must exist
    // under these names before the screen is opened.
    auto* pane = new QWidget(mainWindowWidget());
    pane->setObjectName(QStringLiteral("tbrOptions"));
    for (const char* name : {"cmdClear", "cmdGet", "cmdSave", "cmdDelete", "cmdPrint", "cmdPreview"})
        (new controls::CommandButton(pane))->setObjectName(QString::fromLatin1(name));
    // A button's tag carries the offer: "NO" while it is withheld and empty while it is available.
    const auto mark = [](const char* button) { return controls::tag(mainWindowChild(QString::fromLatin1(button))); };
    // The screen from SetUp was opened before this tool bar existed, so another one is opened.
    // Both members are replaced, since pickWarranty works through screen and the tab strip belongs
    // to the new window.
    screen = open<frmCRMServiceRequest>();
    tabs = c<controls::TabStrip>(screen, "tabOption");
    EXPECT_EQ(mark("cmdSave"), "NO") << "the consumer tab";
    EXPECT_EQ(mark("cmdGet"), "");
    EXPECT_EQ(mark("cmdClear"), "");

    pickWarranty();
    selectTab(tabs, "JOB");
    EXPECT_EQ(mark("cmdSave"), "") << "the complaint tab";
    selectTab(tabs, "HISTORY");
    EXPECT_EQ(mark("cmdSave"), "NO") << "the history tab";

    // F8 on the consumer tab sends nothing.
    selectTab(tabs, "CONSUMER");
    db.clearCalls();
    int key = controls::vbKeyF8;
    screen->Form_KeyUp(key, 0);
    EXPECT_TRUE(db.texts().filter(QStringLiteral("crm_job")).isEmpty()) << db.texts().join(u'\n').toStdString();
    // The screen is unloaded and pending events are run while the main window still exists,
    // because that local object is destroyed at the end of the test.
    screen->Unload();
    flushEvents();
}

// One click on a warranty row sets off several reads. The checks cover each result: the copied
// boxes, the department looked up for the product, and the lists that depend on it.
TEST_F(ServiceRequest, AChosenWarrantyFillsItsBoxesDepartmentAndCodeLists)
{
    pickWarranty();
    EXPECT_EQ(text("txtWarranty"), "W-55-0001");
    EXPECT_EQ(text("txtItem"), "TV-55");
    // The date arrives as a QDate and is shown written out, with the month's name.
    EXPECT_EQ(text("txtPurchaseDate"), "15 March 2025");
    // The warranty row has no department column; this value comes from the product attribute reply
    // registered in SetUp.
    EXPECT_EQ(text("cboDepartment"), "AUDIOVISUAL");
    EXPECT_EQ(combo("cboTechAssign1")->ListCount(), 3);
    // The reply held "T001"; the tab is added on the way into the list.
    EXPECT_EQ(combo("cboTechAssign1")->List(0), "T001\t");
    EXPECT_EQ(combo("cboDefectCode")->ListCount(), 2);
    EXPECT_EQ(combo("cboApptTime")->ListCount(), 2);
}

// Compares the complete command, because the values are recognised by position alone: one value
// left out or swapped would shift the rest without any error on the client.
TEST_F(ServiceRequest, ANewJobIsSavedWithItsTwentySevenValuesAndTakesTheAnsweredNumber)
{
    pickWarranty();
    Find_In_List("EAST", combo("cboDistrict"));
    Find_In_List("09:00 - 11:00", combo("cboApptTime"));
    Find_In_List("T001\t", combo("cboTechAssign1"));
    Find_In_List("T002\t", combo("cboTechAssign2"));
    type("txtSymptom", "No picture");
    c<controls::CheckBox>(screen, "chkRepeatJob")->setValue(1);
    c<DTPicker>(screen, "txtApptDate")->setValue(QDate(2026, 3, 3));
    db.on("crm_service_history_update",
          Response::row({"sqlstatus", "sqlmsg", "job_no", "job_status"}, {0, "Job J000001 created.", "J000001", "DATA ENTRY"}));
    // Cleared after the choices, since setting the appointment date already reads slots.
    db.clearCalls();
    selectTab(tabs, "JOB");
    screen->cmdSave();
    // Empty boxes go as NULL. The fourth value is the job number, NULL for a new job, and the two
    // after the assigned technicians are the repair technicians, which stay NULL because a job
    // without a number does not copy the assigned one over.
    EXPECT_EQ(db.textsTo("crm_service_history_update"), QStringList{
        "crm_service_history_update  N'ACME',  N'C0001',  N'W-55-0001', NULL,  N'OUTDOOR',  N'Y',  N'No picture',"
        " NULL, NULL, NULL, NULL, NULL,  N'AUDIOVISUAL',  {d'2026-03-03'},  N'09:00 - 11:00', NULL, NULL, NULL,"
        " NULL,  N'DATA ENTRY',  N'T001\t',  N'T002\t', NULL, NULL,  N'EAST', NULL,  N'ADMIN'"});
    EXPECT_EQ(text("txtJobNo"), "J000001");
    // value(0) answers an empty message when none was shown, so a missing message fails the check
    // instead of reading past the list.
    EXPECT_EQ(ui().messages().value(0).prompt, "Job J000001 created.");
    EXPECT_EQ(ui().messages().value(0).style, platform::vbInformation);

    // Saved again: the job's number, its service date and times as "HH:MM".
    c<DTPicker>(screen, "txtServiceDate")->setValue(QDate(2026, 3, 3));
    c<DTPicker>(screen, "txtServiceFrom")->setValue(QDateTime(QDate(2026, 3, 3), QTime(9, 5)));
    screen->cmdSave();
    // Both saves are still recorded, so the last one is the repeat. It carries J000001 where the
    // first sent NULL, and five past nine keeps its leading zeros as 09:05.
    const QString again = db.textsTo("crm_service_history_update").last();
    EXPECT_TRUE(again.contains("N'W-55-0001',  N'J000001',  N'OUTDOOR'")) << again.toStdString();
    EXPECT_TRUE(again.contains("{d'2026-03-03'},  N'09:05', NULL, NULL")) << again.toStdString();
}

// A booked job takes its slot and is stamped by the server: the slot grid and Created/By
// show both once the save is answered.
TEST_F(ServiceRequest, ASavedJobShowsItsSlotTakenAndWhoCreatedIt)
{
    pickWarranty();
    Find_In_List("09:00 - 11:00", combo("cboApptTime"));
    // Before the save the server reports four of six places taken. This starting figure is
    // asserted below, so that the five seen later can only come from a fresh read.
    db.on("crm_appt_slot_get", Response::rows({"Today", "daily_max", "allocated"}, {{QDate(2026, 3, 3), 6, 4}}));
    selectTab(tabs, "JOB");
    c<DTPicker>(screen, "txtApptDate")->setValue(QDate(2026, 3, 3));
    auto* grid = c<FlexGrid>(screen, "grdApptSlot");
    ASSERT_EQ(grid->TextMatrix(1, 3), "4");

    db.on("crm_service_history_update",
          Response::row({"sqlstatus", "sqlmsg", "job_no", "job_status"}, {0, "Job J000001 created.", "J000001", "DATA ENTRY"}));
    // Replaces the earlier slot reply: from here on the same command answers five allocated.
    db.on("crm_appt_slot_get", Response::rows({"Today", "daily_max", "allocated"}, {{QDate(2026, 3, 3), 6, 5}}));
    db.on("crm_service_history_warranty_get",
          Response::row({"job_no", "job_status", "create_date", "create_by"},
                        {"J000001", "DATA ENTRY", "02/03/2026", "ADMIN"}));
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(text("txtJobNo"), "J000001");
    // The job is read back by its four keys, the last being the number the save has just answered.
    // The creation date and user come from this read, as the save's reply does not hold them.
    EXPECT_EQ(db.textsTo("crm_service_history_warranty_get").value(0),
              "crm_service_history_warranty_get  N'ACME',  N'C0001',  N'W-55-0001',  N'J000001'");
    EXPECT_EQ(db.textsTo("crm_appt_slot_get").value(0), "crm_appt_slot_get  N'AUDIOVISUAL' ,  {d'2026-03-03'}");
    EXPECT_EQ(grid->TextMatrix(1, 3), "5");
    // Free places are 6 less 5, so 1.
    EXPECT_EQ(grid->TextMatrix(1, 4), "1");
    EXPECT_EQ(text("txtCreateDate"), "02/03/2026");
    EXPECT_EQ(text("txtCreateBy"), "ADMIN");
}

// Walks through the save's own checks: the client first, then the time slot, with nothing sent
// while either is missing, and last a save that the server turns down.
TEST_F(ServiceRequest, AJobSaveNeedsItsKeysAndTimeSlotAndARefusalKeepsTheBoxes)
{
    screen->Save_Service_Job();
    EXPECT_EQ(ui().prompts(), QStringList{"Please select client code"});
    pickWarranty();
    screen->Save_Service_Job();
    // pickWarranty has emptied the prompts, so the list holds this one message and not the earlier
    // one about the client.
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify appointment time slot"});
    EXPECT_EQ(db.count("crm_service_history_update"), 0);

    ui().clear();
    Find_In_List("09:00 - 11:00", combo("cboApptTime"));
    type("txtJobNo", "J000101");
    // A negative sqlstatus is a refusal. The reply also carries an empty number and the status
    // CLOSED, so the checks below would show it if either were copied to the boxes.
    db.on("crm_service_history_update", Response::row({"sqlstatus", "sqlmsg", "job_no", "job_status"},
                                                      {-1, "Job J000101 is closed and cannot be changed.", "", "CLOSED"}));
    EXPECT_FALSE(screen->Save_Service_Job());
    EXPECT_EQ(text("txtJobNo"), "J000101");
    EXPECT_EQ(text("txtJobStatus"), "DATA ENTRY");
    EXPECT_EQ(ui().messages().value(0).style, platform::vbCritical);
}

TEST_F(ServiceRequest, CloseJobRunsItsSevenChecksInOrderBeforeItAsks)
{
    // Case i breaks check i and every later one: the first broken check speaks.
    const QStringList messages = {"Job is already Closed", kNoJob, "Please assign Job Closing Code",
                                  "Please specify Pre-Repair Observation Code", "Please specify Repair Action Code",
                                  "Please specify service date", "Please specify Repair Technician"};
    // Entry i breaks what messages[i] complains about, so the two lists must keep the same order
    // and length. The blank in the job number shows that spaces count as no number.
    const std::function<void(frmCRMServiceRequest*)> breaks[] = {
        [](auto* s) { controls::setText(c(s, "txtJobStatus"), "CLOSED"); },
        [](auto* s) { controls::setText(c(s, "txtJobNo"), " "); },
        [](auto* s) { c<ComboBox>(s, "cboJobClosingCode")->setListIndex(-1); },
        [](auto* s) { c<ComboBox>(s, "cboDefectCode")->setListIndex(-1); },
        [](auto* s) { c<ComboBox>(s, "cboRepairCode")->setListIndex(-1); },
        [](auto* s) { c<DTPicker>(s, "txtServiceDate")->setValue(QVariant()); },
        [](auto* s) { c<ComboBox>(s, "cboTechRepair1")->setListIndex(-1); },
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(messages[i].toStdString());
        // Repairs what the previous round broke and empties its prompts, so each round starts from
        // a job that could be closed.
        readyToClose();
        // A service time does not stand in for the date.
        c<DTPicker>(screen, "txtServiceFrom")->setValue(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        // Counts down from the last check to check i. With i = 5 the technician and then the
        // service date are emptied, and the date must be the one reported; with i = 0 all seven
        // are broken.
        for (int j = 6; j >= i; --j)
            breaks[j](screen);
        screen->cmdCloseJob_Click();
        // Comparing the whole list also proves that later checks stay silent and that the
        // confirmation is not reached.
        EXPECT_EQ(ui().prompts(), QStringList{messages[i]});
        EXPECT_EQ(db.count("crm_service_history_update"), 0);
    }

    readyToClose();
    // The answer is queued before the click, since the question is asked and answered inside it.
    ui().queueAnswer(platform::vbNo);
    screen->cmdCloseJob_Click();
    EXPECT_EQ(ui().prompts(), QStringList{"Confirm close job?"});
    EXPECT_EQ(ui().messages()[0].style, platform::vbYesNo);
    EXPECT_EQ(db.count("crm_service_history_update"), 0);
    // Declining must leave the status alone, or the next attempt would be rejected as already
    // closed.
    EXPECT_EQ(text("txtJobStatus"), "DATA ENTRY");
}

// The status is changed for the save and has to be undone when the save does not go through. The
// first half checks what is sent for each code, the second half the two ways a save can stop.
TEST_F(ServiceRequest, TheClosingCodeDecidesTheStatusSentAndAStoppedSaveBringsTheEarlierOneBack)
{
    struct Case {
        const char* code;
        const char* sent;
    };
    // The comparison is exact in letter case: "C/C" sends CANCELLED, while "c/c" is treated like
    // an ordinary code such as RPR and sends CLOSED.
    for (const Case& k : {Case{"RPR", "CLOSED"}, Case{"C/C", "CANCELLED"}, Case{"c/c", "CLOSED"}}) {
        SCOPED_TRACE(k.code);
        readyToClose();
        Find_In_List(QString::fromLatin1(k.code), combo("cboJobClosingCode"));
        db.queue(Response::row({"sqlstatus", "sqlmsg", "job_no", "job_status"}, {0, "Done.", "J000101", k.sent}));
        ui().queueAnswer(platform::vbYes);
        screen->cmdCloseJob_Click();
        const QString saved = db.textsTo("crm_service_history_update").value(0);
        // Status, two empty assigned technicians and the repair technician stand side by side in
        // the command. Matching them together ties the status to its position.
        EXPECT_TRUE(saved.contains(QStringLiteral("N'%1', NULL, NULL,  N'T001\t'").arg(k.sent))) << saved.toStdString();
        EXPECT_EQ(text("txtJobStatus"), QString::fromLatin1(k.sent));
    }

    // Refused by the server, or stopped by the save's own check: the status it had.
    readyToClose();
    db.queue(Response::row({"sqlstatus", "sqlmsg", "job_no", "job_status"}, {-1, "Not now.", "", ""}));
    ui().queueAnswer(platform::vbYes);
    screen->cmdCloseJob_Click();
    EXPECT_EQ(text("txtJobStatus"), "DATA ENTRY");

    readyToClose();
    // The time slot is not among Close Job's seven checks, so the question is still asked and
    // answered Yes; it is the save that then stops.
    combo("cboApptTime")->setListIndex(-1);
    ui().queueAnswer(platform::vbYes);
    screen->cmdCloseJob_Click();
    EXPECT_EQ(ui().prompts().last(), "Please specify appointment time slot");
    EXPECT_EQ(text("txtJobStatus"), "DATA ENTRY");
    ui().clear();
    ui().queueAnswer(platform::vbNo);
    // Had the status stayed at CLOSED, this click would answer "Job is already Closed" instead of
    // asking again.
    screen->cmdCloseJob_Click();
    EXPECT_EQ(ui().prompts(), QStringList{"Confirm close job?"}) << "a retry is not blocked";
}

TEST_F(ServiceRequest, SlotRowsShowTheWeekdayAndTheFreeCountAsMaximumLessAllocated)
{
    pickWarranty();
    // Three cases for the free count: nothing on offer, more taken than allowed, and a maximum
    // given as text with no allocation at all.
    db.on("crm_appt_slot_get", Response::rows({"Today", "daily_max", "allocated"},
                                              {{QDate(2026, 3, 1), 0, 0}, {QDate(2026, 3, 2), 10, 12},
                                               {QDate(2026, 3, 3), "6", QVariant()}}));
    screen->Load_Appt_Slots("2026-03-01");
    EXPECT_EQ(db.lastText(), "crm_appt_slot_get  N'AUDIOVISUAL' ,  {d'2026-03-01'}");
    EXPECT_EQ(controls::caption(c(screen, "lblApptSlot")), "AUDIOVISUAL Appointment Slots Status");
    auto* grid = c<FlexGrid>(screen, "grdApptSlot");
    ASSERT_EQ(grid->Rows(), 4);
    const QStringList sunday = {"01/03/2026", "Sunday", "0", "0", "0"};
    // 10 less 12 is shown as -2; an overbooked day is not cut off at zero.
    const QStringList full = {"02/03/2026", "Monday", "10", "12", "-2"};
    // A null allocation leaves its cell empty but counts as zero, so 6 less nothing gives 6.
    const QStringList open = {"03/03/2026", "Tuesday", "6", "", "6"};
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(grid->TextMatrix(1, col), sunday[col]);
        EXPECT_EQ(grid->TextMatrix(2, col), full[col]);
        EXPECT_EQ(grid->TextMatrix(3, col), open[col]);
    }
    // A slot row gives the appointment date and leaves the slots where they are.
    db.clearCalls();
    grid->setRow(3);
    grid->setRowSel(3);
    // The click and a choice by hand both change the same date picker, yet only the latter may
    // reload. A reload here would start the grid at the clicked day and move the rows under the
    // user.
    screen->grdApptSlot_Click();
    EXPECT_EQ(c<DTPicker>(screen, "txtApptDate")->date(), QDate(2026, 3, 3));
    EXPECT_EQ(db.count("crm_appt_slot_get"), 0);
    // Choosing the date itself shows the slots from that day.
    c<DTPicker>(screen, "txtApptDate")->setValue(QDate(2026, 3, 9));
    EXPECT_EQ(db.lastText(), "crm_appt_slot_get  N'AUDIOVISUAL' ,  {d'2026-03-09'}");
}

// The reply names values that must be found in the department's lists, so those lists have to be
// filled before technicians, slot and codes are set.
TEST_F(ServiceRequest, AHistoryRowLoadsTheJobWithItsTechniciansAfterTheDepartmentsLists)
{
    pickWarranty();
    auto* history = c<FlexGrid>(screen, "grdService");
    // The history row is written by hand; the click needs no more than the job number in column 0.
    history->setRows(2);
    history->setTextMatrix(1, 0, "J000101");
    history->setRow(1);
    history->setRowSel(1);
    db.on("crm_service_history_warranty_get",
          Response::row({"job_no", "job_status", "appt_date", "department", "appt_time_slot", "tech_assign_1",
                         "tech_assign_2", "tech_repair_1", "repeat_job", "defect_code", "service_from", "service_to",
                         "job_type", "symptom"},
                        {"J000101", "DATA ENTRY", QDate(2026, 3, 4), "AUDIOVISUAL", "11:00 - 13:00", "T002\t",
                         QVariant(), "T003\t", "Y", "PSU", "09:30", QVariant(), "INDOOR", "Lines"}));
    // This longer command asks for a single defect code and answers its description, whereas the
    // shorter one from SetUp fills the list.
    db.on("crm_service_code_get  N'DEFECT',  N'AUDIOVISUAL',  N'PSU'",
          Response::row({"Description"}, {"Power supply board faulty"}));
    screen->grdService_Click();
    EXPECT_EQ(db.textsTo("crm_service_history_warranty_get").value(0),
              "crm_service_history_warranty_get  N'ACME',  N'C0001',  N'W-55-0001',  N'J000101'");
    EXPECT_EQ(text("txtJobNo"), "J000101");
    EXPECT_EQ(c<DTPicker>(screen, "txtApptDate")->date(), QDate(2026, 3, 4));
    EXPECT_EQ(text("cboApptTime"), "11:00 - 13:00");
    EXPECT_EQ(text("cboTechAssign1"), "T002\t");
    EXPECT_EQ(text("cboTechAssign2"), "");
    EXPECT_EQ(text("cboTechRepair1"), "T003\t");
    EXPECT_EQ(c<controls::CheckBox>(screen, "chkRepeatJob")->Value(), 1);
    EXPECT_EQ(text("txtDefectDescription"), "Power supply board faulty");
    // The server sends the time as the text "09:30", and the picker must hold it as a time.
    EXPECT_EQ(c<DTPicker>(screen, "txtServiceFrom")->Value().toDateTime().time(), QTime(9, 30));
    // A null end time stays empty and does not become midnight.
    EXPECT_TRUE(c<DTPicker>(screen, "txtServiceTo")->isNull());
    EXPECT_EQ(c<controls::TabStrip>(screen, "tabJobType")->SelectedItem()->Key(), "INDOOR");
    EXPECT_EQ(text("txtSymptom"), "Lines");
}

// Changes the four technician boxes step by step on one screen, so each expectation rests on the
// choices made before it.
TEST_F(ServiceRequest, TechnicianPairsAreCheckedOnlyOnAJobWithANumber)
{
    pickWarranty();
    Find_In_List("T001\t", combo("cboTechAssign1"));
    Find_In_List("T001\t", combo("cboTechAssign2"));
    EXPECT_TRUE(ui().prompts().isEmpty()) << "a new job takes any choice";
    EXPECT_EQ(text("cboTechRepair1"), "");

    type("txtJobNo", "J000101");
    // Repair technician 1 is still empty, so it takes over T002 from the assignment.
    Find_In_List("T002\t", combo("cboTechAssign1"));
    EXPECT_EQ(text("cboTechRepair1"), "T002\t") << "the assigned technician repairs";
    Find_In_List("T003\t", combo("cboTechAssign1"));
    EXPECT_EQ(text("cboTechRepair1"), "T002\t") << "a chosen repair technician stays";
    // Technician 1 is T003 by now, so the same code is refused and the second box emptied.
    Find_In_List("T003\t", combo("cboTechAssign2"));
    EXPECT_EQ(ui().prompts(), QStringList{"Assigned Technician 1 and 2 cannot be the same"});
    EXPECT_EQ(text("cboTechAssign2"), "");

    ui().clear();
    // Clashes with the T002 that was copied to repair technician 1 earlier, although T002 is no
    // longer assigned.
    Find_In_List("T002\t", combo("cboTechRepair2"));
    EXPECT_EQ(ui().prompts(), QStringList{"Repair Technician 1 and 2 cannot be the same"});
    EXPECT_EQ(text("cboTechRepair2"), "");
}

// Activation compares the shared consumer number with the one on screen: the same number leaves
// the entry alone, a different one empties it and loads the new consumer.
TEST_F(ServiceRequest, ReturningToTheScreenKeepsTheEntryUnlessAnotherConsumerWasChosen)
{
    // The first activation empties the entry and shows the consumer handed over.
    g_sCRMCustNo = "C0001";
    db.on("crm_customer_master_get", Response::row({"cust_no", "cust_name"}, {"C0001", "Tan Ah Kow"}));
    auto* second = open<frmCRMServiceRequest>();
    EXPECT_EQ(second->consumerKey(), "C0001");

    pickWarranty();
    selectTab(tabs, "JOB");
    type("txtSymptom", "Typed before looking elsewhere");
    db.clearCalls();
    // The shared number is still C0001, the consumer already shown, so no customer read may
    // follow.
    reactivate(screen);
    EXPECT_EQ(text("txtSymptom"), "Typed before looking elsewhere");
    EXPECT_EQ(db.count("crm_customer_master_get"), 0);

    g_sCRMCustNo = "C0002";
    db.on("crm_customer_master_get", Response::row({"cust_no", "cust_name"}, {"C0002", "Siti Aminah"}));
    reactivate(screen);
    EXPECT_EQ(text("txtSymptom"), "");
    EXPECT_EQ(text("txtName"), "Siti Aminah");
    // The entry is emptied, but the user stays on the tab that was open.
    EXPECT_EQ(screen->tabKey(), "JOB");
}

TEST_F(ServiceRequest, PartAmountsFollowEachShownValueAndATypedDiscountAmount)
{
    struct Case {
        const char* qty;
        const char* price;
        const char* rate;
        const char* amount;
        const char* discount;
        const char* net;
        const char* gst;
    };
    // First case: 3 x 19.99 = 59.97, 10% of it is 5.997 and shown as 6.00, leaving 53.97; 7% of
    // that is 3.7779, shown as 3.78. An empty discount rate counts as zero.
    const Case cases[] = {
        {"3", "19.99", "10", "59.97", "6.00", "53.97", "3.78"},
        {"3", "20", "10", "60", "6", "54", "3.78"},
        {"3", "20", "", "60", "0", "60", "4.20"},
        // A whole value is shown without the format.
        {"1,234", "1", "", "1234", "0", "1234", "86.38"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.qty) + " x " + k.price);
        screen->Clear_Part_Line();
        // The rates are entered before quantity and price, because a later change of the GST rate
        // does not recompute the amounts. Both are set each round, since clearing a line keeps the
        // rates.
        type("txtGSTrate", "7");
        type("txtDiscountRate", QString::fromLatin1(k.rate));
        type("txtQty", QString::fromLatin1(k.qty));
        type("txtUnitPrice", QString::fromLatin1(k.price));
        EXPECT_EQ(text("txtLineAmount"), k.amount);
        EXPECT_EQ(text("txtDiscountAmount"), k.discount);
        EXPECT_EQ(text("txtNetAmount"), k.net);
        EXPECT_EQ(text("txtGSTamount"), k.gst);
    }

    screen->Clear_Part_Line();
    type("txtGSTrate", "7");
    type("txtDiscountRate", "10");
    type("txtQty", "3");
    type("txtUnitPrice", "19.99");
    // A typed discount overrides the computed 6.00: 59.97 less 5 is 54.97, and 7% of that gives
    // 3.85. The rate box keeps its 10 and is not worked back from the amount.
    type("txtDiscountAmount", "5");
    EXPECT_EQ(text("txtNetAmount"), "54.97");
    EXPECT_EQ(text("txtGSTamount"), "3.85");
    EXPECT_EQ(text("txtDiscountRate"), "10");
    // At 8% the tax would be 4.40, so the unchanged 3.85 proves that no computation ran.
    type("txtGSTrate", "8");
    EXPECT_EQ(text("txtGSTamount"), "3.85") << "the rate alone recomputes nothing";
}

// The same line is sent twice, first refused and then accepted, to show what each answer does to
// the boxes and the grid.
TEST_F(ServiceRequest, APartLineIsSentWithItsSixteenValuesAndARefusedOneStaysInTheBoxes)
{
    pickWarranty();
    type("txtJobNo", "J000101");
    selectTab(tabs, "PARTS");
    type("cboPartsCode", "RPSU");
    type("txtGSTrate", "7");
    type("txtQty", "2");
    // The thousands comma is accepted on entry and removed before sending: 2 x 1250.5 = 2501, and
    // 7% of that is 175.07.
    type("txtUnitPrice", "1,250.5");
    db.on("crm_service_parts_update", Response::status(-1, "Job J000101 is closed; its parts cannot be changed."));
    db.clearCalls();
    c<controls::CommandButton>(screen, "cmdPartsAdd")->click();
    // Numbers go without quotes. The empty discount rate is sent as NULL, while its computed
    // amount goes as 0.
    EXPECT_EQ(db.texts().value(0),
              "crm_service_parts_update  N'ACME',  N'C0001',  N'J000101', NULL,  N'RPSU', 2, 1250.5, 2501, 7,"
              " 175.07, NULL, 0, 2501, NULL, NULL,  N'ADMIN'");
    EXPECT_EQ(ui().prompts(), QStringList{"Job J000101 is closed; its parts cannot be changed."});
    // The lines are read again after a refusal too, so the grid shows what the server holds.
    EXPECT_EQ(db.textsTo("crm_service_parts_get"), QStringList{"crm_service_parts_get  N'ACME',  N'J000101'"});
    EXPECT_EQ(text("cboPartsCode"), "RPSU");
    EXPECT_EQ(text("txtQty"), "2");

    ui().clear();
    db.on("crm_service_parts_update", Response::status(0, "Line 1 added."));
    db.on("crm_service_parts_get",
          Response::rows({"Line_No", "item_no", "Qty", "unit_price", "line_amount", "discount_rate", "discount_amount",
                          "gst_rate", "gst_amount", "net_amount", "maker", "Last_Update"},
                         {{1, "RPSU", 2, 1250.5, 2501.0, 0, 0, 7, 175.07, 2501.0, "ADMIN",
                           QDateTime(QDate(2026, 3, 2), QTime(10, 0))}}));
    c<controls::CommandButton>(screen, "cmdPartsAdd")->click();
    EXPECT_TRUE(ui().prompts().isEmpty());
    EXPECT_EQ(text("txtQty"), "");
    EXPECT_EQ(text("cboPartsCode"), "");
    EXPECT_EQ(text("txtGSTrate"), "7") << "the rates stay for the next line";
    auto* parts = c<FlexGrid>(screen, "grdParts");
    ASSERT_EQ(parts->Rows(), 2);
    // The unit price is formatted with comma and two decimals, the amounts are shown as they come,
    // and the time of the last update is dropped.
    const QStringList row = {"1", "RPSU", "2", "1,250.50", "2501", "0", "0", "7", "175.07", "2501", "ADMIN",
                             "02/03/2026"};
    for (int col = 0; col < 12; ++col)
        EXPECT_EQ(parts->TextMatrix(1, col), row[col]) << col;
}

// Goes through the look-up's conditions in turn: without a client it does nothing and says
// nothing, with a client alone it asks for a criterion, and with a location it searches.
TEST_F(ServiceRequest, TheLocationLookUpWantsAClientAndAWarehouseOrLocation)
{
    combo("cboClient")->setText("");
    screen->cboLocation_DropDown();
    EXPECT_TRUE(ui().prompts().isEmpty());
    EXPECT_TRUE(testsupport::scriptedLookups().requests().isEmpty());

    combo("cboClient")->setText("ACME");
    screen->cboLocation_DropDown();
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify at least one search criteria"});

    combo("cboLocation")->setText("B-02");
    testsupport::scriptedLookups().queueRow({"B-02-01-1"});
    screen->cboLocation_DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), "LOCATION");
    // The third value of the request carries what was typed in the location box.
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().value(2), "B-02");
    EXPECT_EQ(text("cboLocation"), "B-02-01-1");
    // Cancelling empties the box; neither the previous choice nor the typed text is kept.
    testsupport::scriptedLookups().queueCancel();
    screen->cboLocation_DropDown();
    EXPECT_EQ(text("cboLocation"), "");
}

} // namespace
