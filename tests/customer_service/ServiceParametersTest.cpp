// The customer-service parameters screen over the recording database: the option change
// (frames, caption, list height, lists), the slots, times, staff and codes with their
// call texts and checks in order, on the clock of Monday 2 March 2026, and the mends
// (refusals said with the error icon, stored values kept in their lists, the first
// option current at opening).

#include "customer_service/frmCRMServiceParameters.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "tests/customer_service/CrmScreenFixture.h"

namespace {

using namespace crmtest;
using controls::ComboBox;
using controls::DTPicker;
using controls::FlexGrid;

// The staff record of T001 as "employee_master_field_get '', ..." answers it.
Response staffRecord()
{
    // The record is built to differ from the lists: KLANG, FOREMAN and Jalan Baru are not among
    // the districts, job titles and streets that SetUp offers. The null unit_no has to show as an
    // empty box and go back as NULL, and " MY " carries blanks that the screen must trim to "MY".
    return Response::row({"employee_code", "employee_name", "department", "district", "block_no", "Street", "unit_no",
                          "Building", "Town", "Country", "post_code", "phone_home", "phone_mobile", "email",
                          "job_title", "status"},
                         {"T001", "Ahmad Faizal", "AUDIOVISUAL", "KLANG", "12", "Jalan Baru", QVariant(), "Menara 1",
                          "Kuala Lumpur", " MY ", "50450", "03-2000", "012-3301001", "ahmad@example.com",
                          "FOREMAN", "ACTIVE"});
}

// Opens the screen afresh for each test over canned database answers. Helpers work the controls by
// name, and tests then compare the recorded call texts and prompts. Those recordings add up until
// cleared, so a test clears them just before the step it wants to measure.
class ServiceParameters : public CrmScreenTest {
protected:
    void SetUp() override
    {
        CrmScreenTest::SetUp();
        // These two departments are the whole content of the department boxes, so a test that
        // picks one must use AUDIOVISUAL or APPLIANCE.
        db.on("user_group_access_control_get", Response::rows({"Param_Code"}, {{"AUDIOVISUAL"}, {"APPLIANCE"}}));
        db.on("parameter_get  N'DEPARTMENT'", Response::row({"Param_desc"}, {"Home appliance service"}));
        db.on("parameter_get  N'JOB TITLE'", Response::rows({"Param_Code"}, {{"TECHNICIAN"}, {"SENIOR TECHNICIAN"}}));
        db.on("parameter_get  N'STAFF STATUS'", Response::rows({"Param_Code"}, {{"ACTIVE"}, {"RESIGNED"}}));
        db.on("parameter_get  N'SERVICE DISTRICT'", Response::rows({"Param_Code"}, {{"EAST"}, {"WEST"}}));
        db.on("parameter_get  N'SERVICE CATEGORY'", Response::rows({"Param_Code"}, {{"PARTS"}, {"LABOUR"}}));
        db.on("generic_sp_get", Response::rows({"street_name"}, {{"Jalan Ampang"}}));
        // Six columns for every list, as many as the widest (the staff list) fills.
        QList<QVariantList> columns;
        for (int i = 0; i < 6; ++i)
            columns.append({QStringLiteral("Column %1").arg(i), 10, "L"});
        db.on("system_gridtitle_get", Response::rows({"col_title", "col_width", "col_align"}, columns));
        // The three days cover the cases for the available column: 4 - 1 = 3 left, 2 - 3 = -1
        // overbooked, and a day whose maximum is 0, which must not be taken for an empty value.
        db.on("crm_appt_slot_get",
              Response::rows({"Today", "daily_max", "allocated"},
                             {{QDate(2026, 3, 2), 4, 1}, {QDate(2026, 3, 3), 2, 3}, {QDate(2026, 3, 8), 0, 0}}));
        // The second timing has a null Last_Update, so filling the list also has to cope with a
        // missing date.
        db.on("crm_appt_time_get", Response::rows({"appt_time_seq", "appt_time", "maker", "Last_Update"},
                                                  {{1, "09:00 - 12:00", "SYSTEM", QDateTime(QDate(2026, 3, 1), QTime(8, 0))},
                                                   {2, "13:00 - 17:00", "SYSTEM", QVariant()}}));
        // The list call is sent with nothing after the name but a blank, while the call for one
        // record goes on with '' and the staff code. The two answers are therefore registered
        // under different beginnings of the text.
        db.on("employee_master_field_get ",
              Response::rows({"employee_code", "employee_name", "job_title", "department", "district", "Status"},
                             {{"T001", "Ahmad Faizal", "FOREMAN", "AUDIOVISUAL", "KLANG", "ACTIVE"},
                              {"T011", "Nurul Huda", "TECHNICIAN", "APPLIANCE", "EAST", "ACTIVE"}}));
        db.on("employee_master_field_get '',", staffRecord());
        db.on("crm_service_code_get", Response::rows({"service_code", "Description", "Category"},
                                                     {{"RMOTOR", "Replaced motor", "PARTS"}}));
        // The answers above must be in place first, because opening the screen already fills lists
        // from the database. What the opening sent is then wiped, so tests count from zero.
        screen = open<frmCRMspecificParameter>();
        db.clearCalls();
        ui().clear();
    }

    // Clicks the option's row of the option grid.
    void choose(const QString& option)
    {
        // Row 0 is the heading, so the search starts at 1. An option that is not found leaves the
        // current row as it was, and the click then acts on that row, so the name must match
        // exactly. The calls of the change are cleared at the end; a test that wants to see them
        // has to click by itself.
        auto* options = c<FlexGrid>(screen, "grdOption");
        for (int row = 1; row < options->Rows(); ++row)
            if (options->TextMatrix(row, 0) == option)
                options->setRow(row);
        screen->grdOption_Click();
        db.clearCalls();
        ui().clear();
    }
    // Picks the department in a department box (choosing an item clicks it).
    void pick(const char* box, const QString& department) { Find_In_List(department, combo(box)); }
    // Clicks a row of the list grid.
    void clickRow(int row)
    {
        // Row and RowSel are set alike so that the selection is this single row before the click
        // handler reads it.
        list()->setRow(row);
        list()->setRowSel(row);
        screen->Grid_Click();
    }

    QString text(const char* name) const { return controls::text(c(screen, name)); }
    void type(const char* name, const QString& value) { controls::setText(c(screen, name), value); }
    ComboBox* combo(const char* name) const { return c<ComboBox>(screen, name); }
    FlexGrid* list() const { return c<FlexGrid>(screen, "Grid"); }
    // isHidden tells whether the frame itself was hidden, whatever the state of its parents;
    // isVisible would also depend on the window being on show.
    bool shown(const char* frame) const { return !c(screen, frame)->isHidden(); }

    // Set by SetUp before each test body runs; the helpers above use it without a null check.
    frmCRMspecificParameter* screen = nullptr;
};

TEST_F(ServiceParameters, TheScreenOpensOnTheFirstOptionAndEachOptionShowsItsFrameCaptionAndLists)
{
    auto* options = c<FlexGrid>(screen, "grdOption");
    // One heading row and six options: slot, time, the three service code types and staff, which
    // comes last in row 6.
    ASSERT_EQ(options->Rows(), 7);
    EXPECT_EQ(options->FixedRows(), 1);
    EXPECT_EQ(options->TextMatrix(6, 0), "SERVICE STAFF");
    EXPECT_EQ(screen->option(), "APPOINTMENT SLOT");
    EXPECT_TRUE(shown("fraApptSlot"));
    EXPECT_EQ(combo("cboDepartment")->ListCount(), 2);
    EXPECT_EQ(c<DTPicker>(screen, "txtServiceDate")->date(), QDate(2026, 3, 2));
    // The date is already today's, but the day name stays empty until a row of the list is
    // clicked.
    EXPECT_EQ(text("txtDay"), "");

    struct Case {
        const char* option;
        const char* frame;
        QStringList filled; // the list calls the change sends, in order
        const char* tools;  // the tool bar offered: Delete only where it deletes
    };
    // The slot option comes last on purpose of the sequence: its frame was showing at opening, and
    // here it has to come back after the others have hidden it.
    const Case cases[] = {
        {"APPOINTMENT TIME", "fraApptTime", {"user_group_access_control_get"}, "CDS"},
        {"SERVICE CODE - DEFECT", "fraServiceCode", {"user_group_access_control_get", "parameter_get"}, "CS"},
        {"SERVICE STAFF", "fraEmployee",
         {"user_group_access_control_get", "parameter_get", "parameter_get", "parameter_get", "generic_sp_get",
          "employee_master_field_get"},
         "CS"},
        {"APPOINTMENT SLOT", "fraApptSlot", {"user_group_access_control_get"}, "CS"},
    };
    auto* param = c<controls::Frame>(screen, "fraParam");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.option);
        auto* options = c<FlexGrid>(screen, "grdOption");
        for (int row = 1; row < options->Rows(); ++row)
            if (options->TextMatrix(row, 0) == k.option)
                options->setRow(row);
        // Cleared before the click and not after it, as choose() would do, because the calls of
        // the option change are what is compared below.
        db.clearCalls();
        screen->grdOption_Click();
        // Checks both sides: the option's own frame is shown and the other three are hidden.
        for (const char* frame : {"fraApptSlot", "fraApptTime", "fraServiceCode", "fraEmployee"})
            EXPECT_EQ(shown(frame), QString::fromLatin1(frame) == k.frame) << frame;
        EXPECT_EQ(param->Caption(), QString::fromLatin1(k.option) + " Parameter Values");
        // The column titles are asked for once per change, under CRMPARAM joined directly to the
        // option name, as in N'CRMPARAMSERVICE STAFF'.
        EXPECT_EQ(db.textsTo("system_gridtitle_get"),
                  QStringList{"system_gridtitle_get  N'CRMPARAM" + QString::fromLatin1(k.option) + "'"});
        // The list takes the height that the option's frame leaves over. With a parameter frame of
        // 6000 and an option frame of 2000 it would be 6000 - 360 - 2000 = 3640, give or take 15.
        const double frameHeight = controls::asControl(c(screen, k.frame))->Height();
        EXPECT_NEAR(list()->Height(), param->Height() - 360 - frameHeight, 15);
        QStringList sent;
        // Keeps just the procedure name, so "parameter_get  N'JOB TITLE'" becomes "parameter_get".
        // The title call is left out as it was checked above; the rest stay in sending order, so a
        // changed order of filling fails the comparison.
        for (const QString& t : db.texts())
            if (!t.startsWith("system_gridtitle_get"))
                sent << t.section(u' ', 0, 0);
        EXPECT_EQ(sent, k.filled);
        EXPECT_EQ(screen->toolBarLetters(), k.tools);
    }
    // The staff list shows at once; the other options wait for a department.
    choose("SERVICE STAFF");
    // The heading and the two staff members, without any department having been picked.
    EXPECT_EQ(list()->Rows(), 3);
    choose("SERVICE CODE - SYMPTOM");
    // Only the heading is left, which shows that the change of option also removes the staff rows.
    EXPECT_EQ(list()->Rows(), 1);
}

TEST_F(ServiceParameters, SlotsAreListedFromTodayChosenAndSavedAfterTheirChecks)
{
    // Choosing the item runs the box's click, which looks up the department's description and
    // loads its slots from today's date on.
    pick("cboDepartment", "APPLIANCE");
    EXPECT_EQ(text("txtDepartmentName"), "Home appliance service");
    EXPECT_EQ(db.textsTo("crm_appt_slot_get"), QStringList{"crm_appt_slot_get  N'APPLIANCE' ,  {d'2026-03-02'}"});
    ASSERT_EQ(list()->Rows(), 4);
    // Maximum 2 less 3 allocated gives -1; the overbooking is shown as a negative number and not
    // raised to 0.
    const QStringList overbooked = {"03/03/2026", "Tuesday", "2", "3", "-1"};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(list()->TextMatrix(2, col), overbooked[col]) << col;

    // Row 3 is 8 March, the day with a maximum of 0, so the box must read "0" and not be blank.
    clickRow(3);
    EXPECT_EQ(c<DTPicker>(screen, "txtServiceDate")->date(), QDate(2026, 3, 8));
    EXPECT_EQ(text("txtApptSlotMax"), "0");
    EXPECT_EQ(text("txtDay"), "Sunday");

    // The checks in order; the list comes back after every Save, a stopped one too.
    struct Check {
        const char* department;
        const char* available;
        QDate day;
        const char* message;
    };
    // Each row mends the fault that stopped the row before. The first has no department, no number
    // and a past day, yet gives the department message alone; the last is wrong only in its day, 1
    // March against a clock of 2 March.
    const Check checks[] = {
        {"", "", QDate(2026, 3, 1), "Please specify department"},
        {"APPLIANCE", "", QDate(2026, 3, 1), "Please specify available slot"},
        {"APPLIANCE", "5", QDate(2026, 3, 1), "Past date's number of available slots cannot be changed."},
    };
    for (const Check& k : checks) {
        SCOPED_TRACE(k.message);
        // Picking a department loads the list by itself. The recordings are therefore cleared
        // after the fields are set, or the count of one reload below would include that call.
        if (*k.department)
            Find_In_List(QString::fromLatin1(k.department), combo("cboDepartment"));
        else
            combo("cboDepartment")->setListIndex(-1);
        type("txtApptSlotMax", QString::fromLatin1(k.available));
        c<DTPicker>(screen, "txtServiceDate")->setValue(k.day);
        db.clearCalls();
        ui().clear();
        screen->cmdSave();
        EXPECT_EQ(ui().prompts(), QStringList{k.message});
        EXPECT_TRUE(db.textsTo("crm_appt_slot_update").isEmpty());
        EXPECT_EQ(db.textsTo("crm_appt_slot_get").size(), 1);
    }

    // Today passes; a number written in letters goes as 0; success says nothing.
    c<DTPicker>(screen, "txtServiceDate")->setValue(QDate(2026, 3, 2));
    type("txtApptSlotMax", "six");
    db.on("crm_appt_slot_update", Response::status(0, "Slots of APPLIANCE on 2026-03-02 saved."));
    db.clearCalls();
    ui().clear();
    screen->cmdSave();
    EXPECT_EQ(db.textsTo("crm_appt_slot_update"),
              QStringList{"crm_appt_slot_update  N'APPLIANCE',  {d'2026-03-02'}, 0,  N'ADMIN'"});
    EXPECT_TRUE(ui().prompts().isEmpty());
    EXPECT_EQ(text("txtApptSlotMax"), "six") << "a save keeps the fields";

    // A refusal is said, with the error icon.
    db.on("crm_appt_slot_update", Response::status(-1, "1 jobs are booked on 2026-03-02; the available slots cannot be fewer."));
    screen->cmdSave();
    ASSERT_EQ(ui().messages().size(), 1);
    // The mask 0x70 keeps the icon part of a message box style and drops the button part, so the
    // comparison with vbCritical does not depend on which buttons are shown.
    EXPECT_EQ(ui().messages()[0].style & 0x70, platform::vbCritical);

    // Clear: today, no slots, no day; the department and the list stay.
    screen->cmdClear();
    EXPECT_EQ(c<DTPicker>(screen, "txtServiceDate")->date(), QDate(2026, 3, 2));
    EXPECT_EQ(text("txtApptSlotMax"), "");
    EXPECT_EQ(text("txtDay"), "");
    EXPECT_EQ(text("cboDepartment"), "APPLIANCE");
    EXPECT_EQ(list()->Rows(), 4);
    // Delete does nothing here.
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_TRUE(db.texts().isEmpty());
}

TEST_F(ServiceParameters, TimesAreListedSavedAndDeletedWithTheirSeparatorsAndChecks)
{
    choose("APPOINTMENT TIME");
    ui().clear();
    // No department has been picked since the option change, and both actions stop at that check
    // before they look at the timing or the sequence.
    screen->cmdDelete();
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), (QStringList{"Please specify department", "Please specify department"}));

    pick("cboTimeDepartment", "APPLIANCE");
    EXPECT_EQ(db.textsTo("crm_appt_time_get"), QStringList{"crm_appt_time_get N'APPLIANCE'"});
    ASSERT_EQ(list()->Rows(), 3);
    // The date of the last update is shown day first and without its time: 1 March 2026, 08:00
    // becomes 01/03/2026.
    EXPECT_EQ(list()->TextMatrix(1, 3), "01/03/2026");
    ui().clear();
    db.clearCalls();
    // With a department chosen the two actions part ways: Save asks for the timing, Delete for the
    // sequence. The prompts are compared in the order of these two calls.
    screen->cmdSave();
    screen->cmdDelete();
    EXPECT_EQ(ui().prompts(), (QStringList{"Please specify Apointment Timing", "Please select Apointment Sequence"}));
    EXPECT_TRUE(db.texts().isEmpty()) << "a stopped save or delete reloads nothing";

    // A new time goes without a sequence.
    type("txtApptTime", "17:00 - 19:00");
    db.on("crm_appt_time_update", Response::status(0, "Appointment sequence 3 added."));
    screen->cmdSave();
    // No row was clicked, so the sequence box is empty and goes as NULL, and the database gives
    // the number. The calls were last cleared before the stopped save and delete, which sent
    // nothing, so the single reload counted below belongs to this save.
    EXPECT_EQ(db.textsTo("crm_appt_time_update"),
              QStringList{"crm_appt_time_update  N'APPLIANCE', NULL,  N'17:00 - 19:00',  N'ADMIN'"});
    EXPECT_EQ(db.textsTo("crm_appt_time_get").size(), 1);

    // Clicking the row fills the sequence, which Delete requires; without it the call below would
    // never be sent.
    clickRow(1);
    EXPECT_EQ(text("txtApptSeq"), "1");
    EXPECT_EQ(text("txtApptTime"), "09:00 - 12:00");
    db.on("crm_appt_time_delete", Response::status(-1, "Job J000301 is booked at 09:00 - 12:00; the timing cannot be deleted."));
    db.clearCalls();
    ui().clear();
    screen->cmdDelete();
    // The sequence goes as a bare number and the timing as quoted text, both taken from the
    // clicked row.
    EXPECT_EQ(db.textsTo("crm_appt_time_delete"),
              QStringList{"crm_appt_time_delete  N'APPLIANCE', 1,  N'09:00 - 12:00',  N'ADMIN'"});
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, "Job J000301 is booked at 09:00 - 12:00; the timing cannot be deleted.");
    EXPECT_EQ(ui().messages()[0].style & 0x70, platform::vbCritical);
    // A delete that the database refuses still reloads the list, unlike one stopped by the
    // screen's own checks.
    EXPECT_EQ(db.textsTo("crm_appt_time_get").size(), 1);

    screen->cmdClear();
    EXPECT_EQ(text("txtApptSeq"), "");
    EXPECT_EQ(text("txtApptTime"), "");
}

TEST_F(ServiceParameters, AStaffMemberIsShownWithHisStoredValuesAndSavedAfterFiveChecks)
{
    choose("SERVICE STAFF");
    clickRow(1);
    // The click reads the full record by staff code, because the list's six columns lack the
    // address, the phones and the e-mail.
    EXPECT_EQ(db.textsTo("employee_master_field_get"), QStringList{"employee_master_field_get '',  N'T001'"});
    // Values the lists lack are shown all the same (and so saved again as they were).
    const std::pair<const char*, const char*> boxes[] = {
        {"txtPersonnelCode", "T001"}, {"txtPersonnelName", "Ahmad Faizal"}, {"cboStaffDepartment", "AUDIOVISUAL"},
        {"cboDistrict", "KLANG"},     {"cboStreet", "Jalan Baru"},          {"cboJobTitle", "FOREMAN"},
        {"cboStaffStatus", "ACTIVE"}, {"cboCountry", "MY"},                 {"txtUnit", ""},
        {"txtTown", "Kuala Lumpur"},  {"txtEmail", "ahmad@example.com"}};
    for (const auto& [box, value] : boxes)
        EXPECT_EQ(text(box), QString::fromLatin1(value)) << box;

    db.on("hrm_personnel_profile_update", Response::status(0, "Staff T001 updated."));
    db.clearCalls();
    screen->cmdSave();
    // Nothing was edited between showing and saving, so the stored values must come back whole:
    // KLANG and FOREMAN survive although their lists lack them, the country goes trimmed, and the
    // empty unit goes as NULL between the block and the street.
    EXPECT_EQ(db.textsTo("hrm_personnel_profile_update"),
              QStringList{"hrm_personnel_profile_update N'T001',  N'Ahmad Faizal',  N'AUDIOVISUAL',  N'FOREMAN',"
                          "  N'KLANG',  N'ACTIVE',  N'12', NULL,  N'Jalan Baru',  N'Menara 1',  N'Kuala Lumpur',"
                          "  N'MY',  N'50450',  N'03-2000',  N'012-3301001',  N'ahmad@example.com',  N'ADMIN'"});
    // Unlike a saved slot, a saved staff member is confirmed with the database's message.
    EXPECT_EQ(ui().prompts(), QStringList{"Staff T001 updated."});
    // The text searched for also begins the call for one record, so this equality shows that the
    // list alone is read again, and not the record of T001.
    EXPECT_EQ(db.textsTo("employee_master_field_get "), QStringList{"employee_master_field_get "});

    // The checks in order, each stopping the save; the list is reloaded all the same.
    struct Check {
        const char* box;
        const char* value;
        const char* message;
    };
    // No row mends the one before, so the faults pile up and the newest one must win. The screen
    // therefore checks in the reverse of this table: code, name, status, job title, department. ON
    // LEAVE is not blank but is missing from the status list, and a name of one blank counts as
    // empty.
    const Check checks[] = {
        {"cboStaffDepartment", "", "Please specify Department"},
        {"cboJobTitle", "", "Please specify Job Title"},
        {"cboStaffStatus", "ON LEAVE", "Please specify status"},
        {"txtPersonnelName", " ", "Please input staff name"},
        {"txtPersonnelCode", "", "Please input staff code / NRIC"},
    };
    for (const Check& k : checks) {
        SCOPED_TRACE(k.message);
        // A combo box is emptied by taking away its selection. ON LEAVE has a value, so it goes in
        // as text, like the plain text boxes.
        if (QByteArray(k.box).startsWith("cbo") && !*k.value)
            combo(k.box)->setListIndex(-1);
        else
            type(k.box, QString::fromLatin1(k.value));
        db.clearCalls();
        ui().clear();
        screen->cmdSave();
        EXPECT_EQ(ui().prompts(), QStringList{k.message});
        EXPECT_TRUE(db.textsTo("hrm_personnel_profile_update").isEmpty());
        EXPECT_EQ(db.textsTo("employee_master_field_get ").size(), 1);
    }

    // Clear keeps the district.
    screen->cmdClear();
    // The district is checked against KLANG, the stored value that its list lacks, so Clear must
    // leave even such a value alone.
    EXPECT_EQ(text("txtPersonnelName"), "");
    EXPECT_EQ(text("cboStreet"), "");
    EXPECT_EQ(text("cboDistrict"), "KLANG");

    // Typed letters are upper-cased in the two code boxes.
    for (const char* box : {"txtPersonnelCode", "txtServiceCode"}) {
        // KeyPress hands the key over by reference and the screen's handler changes it in place,
        // so the result is read from the same variable after the emit. A digit has no upper case
        // and must come through as it was.
        int key = 'k';
        emit c<controls::TextBox>(screen, box)->KeyPress(key);
        EXPECT_EQ(key, 'K') << box;
        key = '7';
        emit c<controls::TextBox>(screen, box)->KeyPress(key);
        EXPECT_EQ(key, '7') << box;
    }
}

TEST_F(ServiceParameters, ServiceCodesOfTheOptionsTypeAreListedAndSaved)
{
    // The part of the option name after the dash, REPAIR, goes as the code type in both the list
    // call and the update.
    choose("SERVICE CODE - REPAIR");
    pick("cboServiceDepartment", "APPLIANCE");
    EXPECT_EQ(db.textsTo("crm_service_code_get"), QStringList{"crm_service_code_get  N'REPAIR',  N'APPLIANCE'"});
    clickRow(1);
    EXPECT_EQ(text("txtServiceCode"), "RMOTOR");
    EXPECT_EQ(text("txtServiceDescription"), "Replaced motor");
    EXPECT_EQ(text("cboCategory"), "PARTS");

    // A blank department goes as NULL; a refusal is said with the error icon.
    combo("cboServiceDepartment")->setListIndex(-1);
    // The description and category still hold what the clicked row put there, which is why
    // Replaced motor and PARTS appear in the update beside the new code RBELT.
    type("txtServiceCode", "RBELT");
    db.on("crm_service_code_update", Response::status(-1, "SPARES is not a service category."));
    db.clearCalls();
    ui().clear();
    screen->cmdSave();
    EXPECT_EQ(db.textsTo("crm_service_code_update"),
              QStringList{"crm_service_code_update  N'REPAIR', NULL,  N'RBELT',  N'Replaced motor',  N'PARTS',"
                          "  N'ADMIN'"});
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].style & 0x70, platform::vbCritical);
    // The list is read again after a refusal, and even with no department selected.
    EXPECT_EQ(db.textsTo("crm_service_code_get").size(), 1);

    // A blank code sends nothing and says nothing; the list comes back all the same.
    screen->cmdClear();
    EXPECT_EQ(text("txtServiceCode"), "");
    EXPECT_EQ(text("cboCategory"), "");
    db.clearCalls();
    ui().clear();
    screen->cmdSave();
    EXPECT_TRUE(ui().prompts().isEmpty());
    EXPECT_EQ(db.textsTo("crm_service_code_get").size(), 1);
    EXPECT_TRUE(db.textsTo("crm_service_code_update").isEmpty());
    screen->cmdDelete();
    // The one call is still the reload of the save above; Delete has added none for this option.
    EXPECT_EQ(db.texts().size(), 1);
}

} // namespace
