// The employee screen: the company choice and its employee list, the employee record
// on three tabs, Clear by tab and the two-step Save (staff, then job data).

#include "parties/staff/frmStaff.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "parties/ScreenSupport.h"
#include "platform/UiServices.h"

namespace parties {

namespace {

enum class Entry { Text, Combo, Loaded };

// One field of the record: its control, the column it is read from, and where it goes
// in the save ('U' employee_master_update, 'J' employee_master_job_update; 0: not there).
struct Field {
    // Both lookups go by this name: Grid_Click finds the control to fill, saveArguments the
    // control to read. A renamed control must therefore be renamed here and in declareForm
    // together.
    const char* control;
    Entry entry;
    const char* column;
    char save;
    // Counted from 1, as the procedure's parameters are; saveArguments subtracts 1 to index its
    // list. Position 4 with 'U' lands in args[3].
    int position;
    // Holds a small number, not a letter: 3 puts the value third among the job arguments, and 0
    // leaves the field out of them.
    char jobPosition;   // also sent with the job data (NRIC)
};

// One table drives both directions: Grid_Click reads the columns through it and saveArguments
// places the values through it. The positions must stay unique within a procedure and clear of
// those saveArguments fills itself: 1 to 3 for 'U', and 1, 2 and 15 for 'J'. As it stands, 'U'
// covers 4 to 20 and 'J' covers 4 to 14, with the NRIC at 3, so no argument is left at its NULL
// default.
constexpr Field kFields[] = {
    {"txtNRIC", Entry::Text, "nric", 'U', 4, 3},
    {"txtEmployeeName", Entry::Text, "employee_name", 'U', 5, 0},
    {"cboStatus", Entry::Combo, "Status", 'U', 19, 0},
    {"txtStreet", Entry::Text, "Street", 'U', 6, 0},
    {"txtBuilding", Entry::Text, "Building", 'U', 7, 0},
    {"txtStreet3", Entry::Text, "Street3", 'U', 8, 0},
    {"txtTown", Entry::Text, "Town", 'U', 9, 0},
    {"cboState", Entry::Combo, "State", 'U', 10, 0},
    {"cboCountry", Entry::Combo, "Country", 'U', 11, 0},
    {"txtPostCode", Entry::Text, "post_code", 'U', 12, 0},
    {"txtPhone", Entry::Text, "phone_home", 'U', 13, 0},
    {"txtPhoneOff", Entry::Text, "phone_office", 'U', 14, 0},
    {"txtMobile", Entry::Text, "phone_mobile", 'U', 15, 0},
    {"txtFax", Entry::Text, "fax", 'U', 16, 0},
    {"txtBirthdate", Entry::Text, "birth_date", 'U', 17, 0},
    {"txtRemark", Entry::Text, "Remark", 'U', 18, 0},
    {"txtEmail", Entry::Text, "email", 'U', 20, 0},
    {"cboJobTitle", Entry::Combo, "job_title", 'J', 4, 0},
    {"cboJobType", Entry::Combo, "job_type", 'J', 5, 0},
    {"cboDepartment", Entry::Loaded, "department", 'J', 6, 0},
    {"txtPayRate", Entry::Text, "pay_rate", 'J', 7, 0},
    {"cboPayPeriod", Entry::Combo, "pay_period", 'J', 8, 0},
    {"cboPayTerm", Entry::Combo, "pay_term", 'J', 9, 0},
    {"txtCommenceDate", Entry::Text, "commence_date", 'J', 10, 0},
    {"cboExempt", Entry::Loaded, "exempt", 'J', 11, 0},
    {"cboTaxWithholding", Entry::Loaded, "tax_withholding", 'J', 12, 0},
    {"cboBenefit", Entry::Loaded, "benefits", 'J', 13, 0},
    {"cboPayrollDeduction", Entry::Loaded, "payroll_deduction", 'J', 14, 0},
};

// Grid_Click uses this to format a date for display, and saveArguments to pass it to Sql_Value as
// DATE rather than C.
bool isDateField(const Field& f)
{
    // The dates are recognised by procedure and position, not by name: 17 is birth_date in the
    // staff update, 10 is commence_date in the job update. Moving either one in the table means
    // changing the number here too, or another field would be treated as a date.
    return (f.save == 'U' && f.position == 17) || (f.save == 'J' && f.position == 10);
}

} // namespace

// The controls must be declared first, since connectEvents uses the member pointers that
// declareForm fills in.
frmStaff::frmStaff() : Screen(QStringLiteral("frmStaff"), 11520, 7860)
{
    declareForm();
    connectEvents();
}

// Builds the controls from one table and then looks up those the screen keeps as members; the rest
// are found by name whenever they are needed. A child's position is relative to the frame it
// names, which is why cmdDate_Click adds the two together.
void frmStaff::declareForm()
{
    using namespace controls;
    constexpr unsigned listOnly = 2;
    // The three tab pages share one rectangle inside the tab strip, so they lie on top of each
    // other and tabOption_Click shows one at a time. Across, they run from 4260 to 11280 within
    // the strip's 4140 to 11400; down, from 2430 to 7620 within its 2010 to 7740.
    constexpr double frameLeft = 4260, frameTop = 2430, frameWidth = 7020, frameHeight = 5190;
    declareControls(this, {
        {Kind::Frame, "fraCompany", "Company", 120, 60, 6000, 615},
        {Kind::ComboBox, "cboCompany", "", 120, 240, 1700, 315, "fraCompany"},
        {Kind::TextBox, "txtCompanyName", "", 1900, 240, 3980, 315, "fraCompany", -1, Locked | NoTabStop},
        {Kind::FlexGrid, "Grid", "", 120, 780, 3960, 6960},

        {Kind::Frame, "fraStaff", "Staff Information", 4140, 720, 7260, 1200},
        {Kind::Label, "lblEmployeeID", "Staff ID", 120, 300, 1100, 255, "fraStaff"},
        {Kind::TextBox, "txtEmployeeID", "", 1250, 270, 1800, 315, "fraStaff"},
        {Kind::Label, "lblStatus", "Status", 3150, 300, 1900, 255, "fraStaff"},
        {Kind::ComboBox, "cboStatus", "", 5100, 270, 1980, 315, "fraStaff", -1, 0, listOnly},
        {Kind::Label, "lblEmployeeName", "Name", 120, 690, 1100, 255, "fraStaff"},
        {Kind::TextBox, "txtEmployeeName", "", 1250, 660, 1800, 315, "fraStaff"},
        {Kind::Label, "lblNRIC", "NRIC / Passport No", 3150, 690, 1900, 255, "fraStaff"},
        {Kind::TextBox, "txtNRIC", "", 5100, 660, 1980, 315, "fraStaff"},

        {Kind::TabStrip, "tabOption", "", 4140, 2010, 7260, 5730},

        {Kind::Frame, "fraAddress", "Address", frameLeft, frameTop, frameWidth, frameHeight},
        {Kind::Label, "lblStreet", "Street", 120, 300, 1550, 255, "fraAddress"},
        {Kind::TextBox, "txtStreet", "", 1700, 270, 5180, 315, "fraAddress"},
        {Kind::TextBox, "txtBuilding", "", 1700, 630, 5180, 315, "fraAddress"},
        {Kind::TextBox, "txtStreet3", "", 1700, 990, 5180, 315, "fraAddress"},
        {Kind::TextBox, "txtTown", "", 1700, 1350, 5180, 315, "fraAddress"},
        {Kind::Label, "lblState", "State", 120, 1770, 1550, 255, "fraAddress"},
        {Kind::ComboBox, "cboState", "", 1700, 1740, 1600, 315, "fraAddress"},
        {Kind::Label, "lblCountry", "Country", 3500, 1770, 1550, 255, "fraAddress"},
        {Kind::ComboBox, "cboCountry", "", 5100, 1740, 1780, 315, "fraAddress"},
        {Kind::Label, "lblPostCode", "Postal Code", 120, 2160, 1550, 255, "fraAddress"},
        {Kind::TextBox, "txtPostCode", "", 1700, 2130, 1600, 315, "fraAddress"},
        {Kind::Label, "lblBirthdate", "Date of Birth", 3500, 2160, 1550, 255, "fraAddress"},
        {Kind::TextBox, "txtBirthdate", "", 5100, 2130, 1450, 315, "fraAddress", -1, Locked},
        {Kind::CommandButton, "cmdDate", "...", 6570, 2130, 315, 315, "fraAddress", 0},
        {Kind::Label, "lblPhone", "Telephone - Res", 120, 2550, 1550, 255, "fraAddress"},
        {Kind::TextBox, "txtPhone", "", 1700, 2520, 1600, 315, "fraAddress"},
        {Kind::Label, "lblPhoneOff", "Telephone Office", 3500, 2550, 1550, 255, "fraAddress"},
        {Kind::TextBox, "txtPhoneOff", "", 5100, 2520, 1780, 315, "fraAddress"},
        {Kind::Label, "lblMobile", "Mobile", 120, 2940, 1550, 255, "fraAddress"},
        {Kind::TextBox, "txtMobile", "", 1700, 2910, 1600, 315, "fraAddress"},
        {Kind::Label, "lblFax", "Fax Number", 3500, 2940, 1550, 255, "fraAddress"},
        {Kind::TextBox, "txtFax", "", 5100, 2910, 1780, 315, "fraAddress"},
        {Kind::Label, "lblEmail", "Email Address", 120, 3330, 1550, 255, "fraAddress"},
        {Kind::TextBox, "txtEmail", "", 1700, 3300, 5180, 315, "fraAddress"},
        {Kind::Label, "lblCommenceDate", "Commence Date", 120, 3720, 1550, 255, "fraAddress"},
        {Kind::TextBox, "txtCommenceDate", "", 1700, 3690, 1350, 315, "fraAddress", -1, Locked},
        {Kind::CommandButton, "cmdDate", "...", 3070, 3690, 315, 315, "fraAddress", 1},

        {Kind::Frame, "fraStaffJob", "Staff Deployment", frameLeft, frameTop, frameWidth, frameHeight, QString(), -1,
         Hidden},
        {Kind::Label, "lblJobTitle", "Job Title", 120, 300, 1450, 255, "fraStaffJob"},
        {Kind::ComboBox, "cboJobTitle", "", 1600, 270, 1800, 315, "fraStaffJob", -1, 0, listOnly},
        {Kind::Label, "lblJobType", "Job Type", 3450, 300, 1620, 255, "fraStaffJob"},
        {Kind::ComboBox, "cboJobType", "", 5100, 270, 1780, 315, "fraStaffJob", -1, 0, listOnly},
        {Kind::Label, "lblDepartment", "Department", 120, 690, 1450, 255, "fraStaffJob"},
        {Kind::ComboBox, "cboDepartment", "", 1600, 660, 1800, 315, "fraStaffJob", -1, 0, listOnly},
        {Kind::Label, "lblPayRate", "Pay Rate", 3450, 690, 1620, 255, "fraStaffJob"},
        {Kind::TextBox, "txtPayRate", "", 5100, 660, 1780, 315, "fraStaffJob", -1, AlignRight},
        {Kind::Label, "lblPayPeriod", "Pay Period", 120, 1080, 1450, 255, "fraStaffJob"},
        {Kind::ComboBox, "cboPayPeriod", "", 1600, 1050, 1800, 315, "fraStaffJob", -1, 0, listOnly},
        {Kind::Label, "lblPayTerm", "Pay Term", 3450, 1080, 1620, 255, "fraStaffJob"},
        {Kind::ComboBox, "cboPayTerm", "", 5100, 1050, 1780, 315, "fraStaffJob", -1, 0, listOnly},
        {Kind::Label, "lblExempt", "Exempt", 120, 1470, 1450, 255, "fraStaffJob"},
        {Kind::ComboBox, "cboExempt", "", 1600, 1440, 1800, 315, "fraStaffJob", -1, 0, listOnly},
        {Kind::Label, "lblTaxWithholding", "Tax WithHolding", 3450, 1470, 1620, 255, "fraStaffJob"},
        {Kind::ComboBox, "cboTaxWithholding", "", 5100, 1440, 1780, 315, "fraStaffJob", -1, 0, listOnly},
        {Kind::Label, "lblBenefit", "Benefit", 120, 1860, 1450, 255, "fraStaffJob"},
        {Kind::ComboBox, "cboBenefit", "", 1600, 1830, 1800, 315, "fraStaffJob", -1, 0, listOnly},
        {Kind::Label, "lblPayrollDeduction", "Payroll Deduction", 3450, 1860, 1620, 255, "fraStaffJob"},
        {Kind::ComboBox, "cboPayrollDeduction", "", 5100, 1830, 1780, 315, "fraStaffJob", -1, 0, listOnly},

        {Kind::Frame, "fraStaffMisc", "Miscellaneous", frameLeft, frameTop, frameWidth, frameHeight, QString(), -1,
         Hidden},
        {Kind::Label, "lblRemark", "Remarks", 120, 300, 1450, 255, "fraStaffMisc"},
        {Kind::TextBox, "txtRemark", "", 120, 600, 6780, 3000, "fraStaffMisc", -1, MultiLine | ScrollVertical},
    });
    // These lookups have to follow declareControls, which creates the controls they search for.
    cboCompany_ = ctl<ComboBox>(this, QStringLiteral("cboCompany"));
    txtCompanyName_ = ctl<TextBox>(this, QStringLiteral("txtCompanyName"));
    tabOption_ = ctl<TabStrip>(this, QStringLiteral("tabOption"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    fraStaff_ = ctl<Frame>(this, QStringLiteral("fraStaff"));
    fraAddress_ = ctl<Frame>(this, QStringLiteral("fraAddress"));
    fraStaffJob_ = ctl<Frame>(this, QStringLiteral("fraStaffJob"));
    fraStaffMisc_ = ctl<Frame>(this, QStringLiteral("fraStaffMisc"));
    // The keys, not the captions, are what tabOption_Click and cmdClear compare against, so a
    // caption can change freely but a key cannot.
    tabOption_->Tabs().Add(1, QStringLiteral("STAFFINFO"), QStringLiteral("Header"));
    tabOption_->Tabs().Add(2, QStringLiteral("JOB"), QStringLiteral("Job Data"));
    tabOption_->Tabs().Add(3, QStringLiteral("MISC"), QStringLiteral("Miscellaenous"));
    for (const char* name : {"txtPostCode", "txtPhone", "txtPhoneOff", "txtMobile", "txtFax"})
        ctl<TextBox>(this, QString::fromLatin1(name))->setMaxLength(20);
    ctl<TextBox>(this, QStringLiteral("txtRemark"))->setMaxLength(255);
}

// Ties the tab strip, the grid, the drop-down lookups and the two date buttons to their handlers.
// The lambdas read the controls when the event fires, so each lookup works with what the screen
// shows at that moment.
void frmStaff::connectEvents()
{
    using namespace controls;
    connect(tabOption_, &TabStrip::Click, this, &frmStaff::tabOption_Click);
    connect(Grid_, &FlexGrid::Click, this, &frmStaff::Grid_Click);
    // The list is reloaded right after the company lookup, so that the grid follows the company
    // now in the box.
    lookUpOnDropDown(cboCompany_, [this] {
        QString company = cboCompany_->Text();
        Company_Help(cboCompany_, company, txtCompanyName_);
        Load_Staff_List();
    });
    const std::pair<const char*, const char*> parameterBoxes[] = {
        {"cboStatus", "STAFF_STATUS"}, {"cboCountry", "COUNTRY"},       {"cboJobTitle", "JOB_TITLE"},
        {"cboJobType", "JOB_TYPE"},    {"cboPayTerm", "SALARY_TERM"}, {"cboPayPeriod", "SALARY_PERIOD"}};
    for (const auto& [name, group] : parameterBoxes) {
        auto* box = ctl<ComboBox>(this, QString::fromLatin1(name));
        // The box and the group are captured by value because the loop variables and the table are
        // gone by the time a list drops down. The copied group pointer stays valid, as it points
        // to a string literal.
        lookUpOnDropDown(box, [box, group] { Parameter_Help(QString::fromLatin1(group), box); });
    }
    auto* state = ctl<ComboBox>(this, QStringLiteral("cboState"));
    // The country is passed ahead of the state text, so the states offered depend on the country
    // currently in cboCountry.
    lookUpOnDropDown(state, [this, state] {
        Popup_Help_Ex(QStringLiteral("COUNTRY_STATE"), state,
                      {ctl<ComboBox>(this, QStringLiteral("cboCountry"))->Text(), state->Text()});
    });
    // The two buttons share one name and differ by index: 0 stands beside the birth date and 1
    // beside the commence date, the same numbers cmdDate_Click tests.
    for (int index : {0, 1})
        connect(ctl<CommandButton>(this, QStringLiteral("cmdDate(%1)").arg(index)), &CommandButton::Click, this,
                [this, index] { cmdDate_Click(index); });
}

// The order matters at the end: Load_Staff_List takes its company from cboCompany, so
// Show_Current_Company has to come before it.
void frmStaff::loadScreen()
{
    No_Operation();
    Load_Grid_Title(QStringLiteral("STAFF"), 0, *Grid_, nullptr, QString());
    // Called directly to set tabKey_ and the visible page for the starting tab, without waiting
    // for a click.
    tabOption_Click();
    Show_Current_Company(cboCompany_, txtCompanyName_);
    Load_Staff_List();
}

// Keeps tabKey_ in step with the strip, and cmdClear later relies on it to know what to clear.
// Hidden pages keep their contents, and the save still reads them.
void frmStaff::tabOption_Click()
{
    controls::Tab* selected = tabOption_->SelectedItem();
    // With no tab selected the first page is assumed, so tabKey_ always names a page.
    tabKey_ = selected ? selected->Key() : QStringLiteral("STAFFINFO");
    // Staff ID, name, status and NRIC stay in view on every tab but can be edited on the first one
    // only.
    fraStaff_->setEnabled(tabKey_ == QLatin1String("STAFFINFO"));
    fraAddress_->setVisible(tabKey_ == QLatin1String("STAFFINFO"));
    fraStaffJob_->setVisible(tabKey_ == QLatin1String("JOB"));
    fraStaffMisc_->setVisible(tabKey_ == QLatin1String("MISC"));
}

// Refills the grid with the chosen company's employees. It runs at start, after a company lookup,
// on Get and after each staff save.
void frmStaff::Load_Staff_List()
{
    const QString company = vb::Trim(cboCompany_->Text());
    // With no company there is nothing to ask for, and the grid is left as it was.
    if (company.isEmpty())
        return;
    // Cutting back to one row drops the old list but keeps the title row, so the new rows are
    // added below it.
    Grid_->setRows(1);
    auto rs = ExecuteSQL(QStringLiteral("employee_master_field_get ") + Sql_Value(company, QStringLiteral("C")));
    if (rs) {
        // A tab character separates the columns. The employee code has to stay in column 0,
        // because Grid_Click reads the staff ID from there.
        for (; !rs->Eof(); rs->MoveNext())
            Grid_->AddItem(rs->Text(QStringLiteral("employee_code")) + u'\t' + rs->Text(QStringLiteral("nric")) + u'\t'
                           + rs->Text(QStringLiteral("employee_name")));
        rs->Close();
    }
    // The title row stays a title row, listed or not.
    Grid_->setFixedRows(1);
}

// Shows the clicked employee's record on all three tabs at once, by walking the field table and
// filling each control from its column.
void frmStaff::Grid_Click()
{
    // Row 0 holds the titles, so a list with no employees or a click on the title row loads
    // nothing.
    if (Grid_->Rows() < 2 || Grid_->Row() < 1)
        return;
    auto* id = controls::ctl<controls::TextBox>(this, QStringLiteral("txtEmployeeID"));
    id->setText(Grid_->TextMatrix(Grid_->Row(), 0));
    // The same procedure that lists a company takes the staff ID as a second argument here to
    // fetch one employee.
    auto rs = ExecuteSQL(QStringLiteral("employee_master_field_get ") + Sql_Value(cboCompany_->Text(), "C")
                         + QStringLiteral(", ") + Sql_Value(id->Text(), "C"));
    if (!rs)
        return;
    if (!rs->Eof()) {
        for (const Field& f : kFields) {
            // A column the result does not have counts as empty text, which blanks the control
            // instead of leaving the previous employee's value in it.
            const QString value = rs->HasField(QLatin1String(f.column)) ? rs->Text(QLatin1String(f.column)) : QString();
            QWidget* control = controls::findControl(this, QLatin1String(f.control));
            if (auto* combo = qobject_cast<controls::ComboBox*>(control)) {
                // Emptied before the value is shown, so that an empty column leaves the box blank
                // rather than on the last employee's choice.
                combo->Clear();
                if (!value.isEmpty())
                    Combo_Show_Value(combo, value);
            } else if (isDateField(f) && !value.isEmpty()) {
                // Shown as the workstation writes a date, so that the save reads it back.
                controls::setText(control, vb::Format(rs->Fields(QLatin1String(f.column)), QStringLiteral("Short Date")));
            } else {
                controls::setText(control, value);
            }
        }
    }
    rs->Close();
}

// Clears the staff ID along with the header and address fields. The commence date is cleared here
// too: it is saved with the job data but stands on the address page.
void frmStaff::Clear_Staff_Info()
{
    for (const char* name : {"txtEmployeeID", "txtNRIC", "txtEmployeeName", "txtStreet", "txtBuilding", "txtStreet3",
                             "txtTown", "txtPostCode", "txtBirthdate", "txtCommenceDate", "txtPhone", "txtPhoneOff",
                             "txtMobile", "txtFax", "txtEmail"})
        controls::ctl<controls::TextBox>(this, QString::fromLatin1(name))->setText(QString());
    controls::ctl<controls::ComboBox>(this, QStringLiteral("cboStatus"))->setListIndex(-1);
    controls::ctl<controls::ComboBox>(this, QStringLiteral("cboState"))->Clear();
    controls::ctl<controls::ComboBox>(this, QStringLiteral("cboCountry"))->Clear();
}

// Clears what the job page shows. The boxes only lose their selection, and the commence date is
// untouched because it belongs to the address page.
void frmStaff::Clear_Staff_Job()
{
    for (const char* name : {"cboJobTitle", "cboJobType", "cboDepartment", "cboPayTerm", "cboPayPeriod", "cboExempt",
                             "cboTaxWithholding", "cboBenefit", "cboPayrollDeduction"})
        controls::ctl<controls::ComboBox>(this, QString::fromLatin1(name))->setListIndex(-1);
    controls::ctl<controls::TextBox>(this, QStringLiteral("txtPayRate"))->setText(QString());
}

// What is cleared depends on the tab. The first tab empties the whole record, staff ID included,
// while the other two empty just their own page and keep the employee, so a following save still
// goes to the same staff ID.
void frmStaff::cmdClear()
{
    auto* remark = controls::ctl<controls::TextBox>(this, QStringLiteral("txtRemark"));
    if (tabKey_ == QLatin1String("STAFFINFO")) {
        Clear_Staff_Info();
        Clear_Staff_Job();
        remark->setText(QString());
    } else if (tabKey_ == QLatin1String("JOB")) {
        Clear_Staff_Job();
    } else if (tabKey_ == QLatin1String("MISC")) {
        remark->setText(QString());
    }
}

void frmStaff::cmdGet()
{
    Load_Staff_List();
}

namespace {

// The save's arguments of one procedure, by the positions of the field table.
QStringList saveArguments(QWidget* form, char procedure, int count)
{
    // Every place starts as the word NULL, so a position that no field claims still sends an
    // argument and the later ones do not shift. The count must reach the highest position used: 20
    // for 'U', 15 for 'J'.
    QStringList args(count, QStringLiteral("NULL"));
    // Controls are read by name from the form, whichever tab is showing, so a save takes in all
    // three pages.
    auto text = [form](const char* name) { return controls::text(controls::findControl(form, QLatin1String(name))); };
    const QString company = text("cboCompany");
    const QString staff = text("txtEmployeeID");
    // The two procedures order their keys differently: the staff update begins with user, company
    // and staff ID, the job update begins with company and staff ID and has the user last, at
    // position 15.
    if (procedure == 'U') {
        args[0] = Sql_Value(g_oLogin->User_ID(), "C");
        args[1] = Sql_Value(company, "C");
        args[2] = Sql_Value(staff, "C");
    } else {
        args[0] = Sql_Value(company, "C");
        args[1] = Sql_Value(staff, "C");
        args[14] = Sql_Value(g_oLogin->User_ID(), "C");
    }
    // A field goes into the list of its own procedure. The second branch adds fields that the job
    // update also wants: txtNRIC is 'U' at position 4, and for 'J' its jobPosition of 3 puts it in
    // args[2].
    for (const Field& f : kFields) {
        const QString type = isDateField(f) ? QStringLiteral("DATE") : QStringLiteral("C");
        if (f.save == procedure)
            args[f.position - 1] = Sql_Value(text(f.control), type);
        else if (procedure == 'J' && f.jobPosition > 0)
            args[f.jobPosition - 1] = Sql_Value(text(f.control), type);
    }
    return args;
}

} // namespace

// Succeeds only if the procedure returns a row whose sqlstatus is 0; no result or an empty one
// counts as a failure.
bool frmStaff::Save_Staff()
{
    auto rs = ExecuteSQL(QStringLiteral("employee_master_update ") + saveArguments(this, 'U', 20).join(", "));
    bool saved = false;
    if (rs) {
        // Eof is tested first so that a status is read only when there is a row, and it is read
        // before the record set is closed.
        saved = !rs->Eof() && StatusRow::read(*rs).sqlstatus == 0;
        rs->Close();
    }
    // The list is reloaded whether or not the save succeeded, so the grid shows what the database
    // now holds, including a new or renamed employee.
    Load_Staff_List();
    return saved;
}

// Sends the job arguments and, unlike Save_Staff, reports its own failure. cmdSave therefore adds
// no message when this returns false.
bool frmStaff::Save_Staff_Job()
{
    auto rs = ExecuteSQL(QStringLiteral("employee_master_job_update ") + saveArguments(this, 'J', 15).join(", "));
    StatusRow status;
    // Starting from -1 makes a missing result or an empty one count as a refusal; only a row that
    // says 0 replaces it with success.
    status.sqlstatus = -1;
    if (rs && !rs->Eof())
        status = StatusRow::read(*rs);
    if (rs)
        rs->Close();
    if (status.sqlstatus == 0)
        return true;
    // The staff data is saved; the job data was refused, and the user is told so rather
    // than that all was saved.
    plainMessage(status.sqlmsg.isEmpty() ? QStringLiteral("The job data was not saved.") : status.sqlmsg,
                 platform::vbCritical);
    return false;
}

// The staff update goes first, and the job update is tried only once it has succeeded. The success
// message needs both; if the second is refused, the first stays saved.
void frmStaff::cmdSave()
{
    if (!Save_Staff())
        return;
    if (Save_Staff_Job())
        plainMessage(QStringLiteral("Staff data updated"), platform::vbInformation);
}

// Opens the date picker on the box that belongs to the button. Both boxes are locked against
// typing, so this is how the user enters a date.
void frmStaff::cmdDate_Click(int index)
{
    auto* box = controls::ctl<controls::TextBox>(this, index == 0 ? QStringLiteral("txtBirthdate")
                                                                  : QStringLiteral("txtCommenceDate"));
    auto* button = controls::ctl<controls::CommandButton>(this, QStringLiteral("cmdDate(%1)").arg(index));
    // The button's position is relative to fraAddress, so the frame's own is added to place the
    // picker on the form. By the declared figures, button 0 gives 4260 + 6570 = 10830 across and
    // 2430 + 2130 = 4560 down.
    Popup_Date(box->Text(), box,
               {controls::left(fraAddress_) + controls::left(button), controls::top(fraAddress_) + controls::top(button)});
}

void frmStaff::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmStaff"));
}

// Registers a factory under the form's name; each call of it makes a new screen, and none is built
// at registration.
void registerStaffScreen()
{
    forms::registerForm(QStringLiteral("frmStaff"), [] { return new frmStaff; });
}

} // namespace parties
