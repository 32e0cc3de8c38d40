/*
 * Maintains customer-service parameters through one list grid and one entry frame at a time.
 * loadScreen fills the option grid and runs grdOption_Click, which stores the option text in
 * m_sOption; that string then decides which frame shows, which title the list takes and what
 * cmdClear, cmdSave, cmdDelete and Grid_Click do. A department chosen in the slot, time or code
 * frame loads that list, while the staff list loads with its option. A click on a list row fills
 * the entry boxes, and a save sends those boxes to a database procedure before the list is read
 * again.
 */
#include "customer_service/frmCRMServiceParameters.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "customer_service/CRMShared.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/OnlineHelp.h"
#include "framework/Screen.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"

using namespace controls;
using crm::C;
using crm::say;
using crm::setTextOf;
using crm::textOf;

namespace {

// These texts do several jobs at once: they are rows of the option grid, the values m_sOption is
// compared with, the start of the frame's caption and the end of the list's title key. Changing
// one also changes the key under which the list's layout is looked up.
const QString kSlot = QStringLiteral("APPOINTMENT SLOT");
const QString kTime = QStringLiteral("APPOINTMENT TIME");
const QString kStaff = QStringLiteral("SERVICE STAFF");
// No option equals this text. It is the part the three code options have in common, and
// isCodeOption searches for it.
const QString kCode = QStringLiteral("SERVICE CODE");

// The option grid's rows, in order.
const QStringList kOptions = {kSlot, kTime, QStringLiteral("SERVICE CODE - SYMPTOM"),
                              QStringLiteral("SERVICE CODE - DEFECT"), QStringLiteral("SERVICE CODE - REPAIR"), kStaff};

// The frames share the bottom of fraParam; each is placed so that it ends there.
constexpr double kParamHeight = 8160;
// Left edge and width match those of the list grid in fraParam (120 and 10680), so the list and
// the entry frame line up.
constexpr double kFrameLeft = 120;
constexpr double kFrameWidth = 10680;

// Places a frame by its height so that 60 twips stay free below it. A height of 1500 gives 8160 -
// 60 - 1500 = 6600, and the staff frame's 2580 gives 5520.
double frameTop(double height)
{
    return kParamHeight - 60 - height;
}

// A label and its box in a frame: three columns, rows of 360 twips.
constexpr double kLabelLeft[] = {120, 4080, 7320};
// The gap between a column's label and its box sets the label's width: column 0 gives 1920 - 120 -
// 60 = 1740, column 1 gives 1320 and column 2 gives 1380.
constexpr double kBoxLeft[] = {1920, 5460, 8760};

// Column must be 0 to 2, as it indexes both edge tables. Labels start 30 twips lower than the box
// of the same row, which sets their text level with it: row 1 puts the label at 690 and the box at
// 660.
ControlDecl labelAt(const QString& frame, const char* name, const char* caption, int column, int row)
{
    return {Kind::Label, name, caption, kLabelLeft[column], 330.0 + row * 360, kBoxLeft[column] - kLabelLeft[column] - 60,
            255, frame};
}

// Uses the same columns and rows as labelAt. With the default width a box in column 2 ends at 8760
// + 1800 = 10560, which leaves 120 twips to the frame's edge; a wider box must start further left.
ControlDecl boxAt(const QString& frame, Kind kind, const char* name, int column, int row, double width = 1800,
                  unsigned flags = 0, int style = 0)
{
    return {kind, name, "", kBoxLeft[column], 300.0 + row * 360, width, 315, frame, -1, flags, style};
}

// A long label in the second column, its box after it up to the frame's right edge.
QList<ControlDecl> wideAt(const QString& frame, const char* label, const char* caption, const char* box, int row,
                          unsigned flags)
{
    // The label ends at 4080 + 2400 = 6480 and the box runs from 6540 to 10560, the same right
    // edge as a default box in the third column. The pair takes up columns 1 and 2 of its row.
    return {{Kind::Label, label, caption, kLabelLeft[1], 330.0 + row * 360, 2400, 255, frame},
            {Kind::TextBox, box, "", 6540, 300.0 + row * 360, 4020, 315, frame, -1, flags}};
}

// The staff record's text boxes and their fields.
const std::pair<const char*, const char*> kStaffBoxes[] = {
    {"txtPersonnelCode", "employee_code"}, {"txtPersonnelName", "employee_name"}, {"txtBlock", "block_no"},
    {"txtUnit", "unit_no"},                {"txtBuilding", "Building"},          {"txtTown", "Town"},
    {"txtPostCode", "post_code"},          {"txtPhone", "phone_home"},           {"txtMobile", "phone_mobile"},
    {"txtEmail", "email"}};

} // namespace

// Builds in a fixed order: the outer frame, the four option frames that name it as their parent,
// then the control pointers, then the event connections that use those pointers.
frmCRMspecificParameter::frmCRMspecificParameter()
    : Screen(QStringLiteral("frmCRMspecificParameter"), 14400, 8400)
{
    setCaption(QStringLiteral("CRM Specific Parameters Maintenance"));
    setupPosition_ = QStringLiteral("CENTRE");
    const QString param = QStringLiteral("fraParam");
    declareControls(this, {
        {Kind::Label, "lblOption", "CRM Parameters", 120, 120, 3000, 255},
        {Kind::FlexGrid, "grdOption", "", 120, 420, 3120, 7800},
        {Kind::Frame, param, "Parameter Values", 3360, 60, 10920, kParamHeight},
        {Kind::FlexGrid, "Grid", "", 120, 300, 10680, 4500, param},
    });
    // All four frames are created at once and overlap at the bottom of fraParam; grdOption_Click
    // shows the one that belongs to the option.
    declareSlotFrame();
    declareTimeFrame();
    declareCodeFrame();
    declareStaffFrame();
    grdOption = ctl<FlexGrid>(this, "grdOption");
    Grid = ctl<FlexGrid>(this, "Grid");
    fraParam = ctl<Frame>(this, "fraParam");
    // Must follow the declare calls, because it connects through pointers that they and the lines
    // above fill in.
    connectEvents();
}

frmCRMspecificParameter::~frmCRMspecificParameter() = default;

// ---- the controls ------------------------------------------------------------------------

void frmCRMspecificParameter::declareSlotFrame()
{
    // Three rows fit the height of 1500: the last box starts at 300 + 2 * 360 = 1020 and ends at
    // 1335. The day name is locked because txtServiceDate_Change derives it from the date.
    const QString f = QStringLiteral("fraApptSlot");
    declareControls(this, {
        {Kind::Frame, f, "Appointment Slots", kFrameLeft, frameTop(1500), kFrameWidth, 1500, "fraParam"},
        labelAt(f, "lblDepartment", "Department", 0, 0),
        boxAt(f, Kind::ComboBox, "cboDepartment", 0, 0, 1800, 0, 2),
        labelAt(f, "lblServiceDate", "Appointment Date", 0, 1),
        boxAt(f, Kind::DTPicker, "txtServiceDate", 0, 1),
        labelAt(f, "lblDay", "Day", 1, 1),
        boxAt(f, Kind::TextBox, "txtDay", 1, 1, 1800, Locked),
        labelAt(f, "lblApptSlotMax", "Available Slots", 0, 2),
        boxAt(f, Kind::TextBox, "txtApptSlotMax", 0, 2, 1200, AlignRight),
    });
    // Shares row 0 with the department list: that list ends at 3720 and this label starts at 4080.
    declareControls(this, wideAt(f, "lblDepartmentName", "Department Description", "txtDepartmentName", 0, Locked));
    cboDepartment = ctl<ComboBox>(this, "cboDepartment");
    txtServiceDate = ctl<DTPicker>(this, "txtServiceDate");
    ctl<TextBox>(this, "txtApptSlotMax")->setToolTipText(QStringLiteral("Maximum Appointment Slot Available"));
}

// Lays out two rows in a height of 1140. The sequence box is locked, so its number comes from a
// click on the list and goes with Clear; the user edits just the timing text.
void frmCRMspecificParameter::declareTimeFrame()
{
    const QString f = QStringLiteral("fraApptTime");
    declareControls(this, {
        {Kind::Frame, f, "Appointment Timing", kFrameLeft, frameTop(1140), kFrameWidth, 1140, "fraParam"},
        labelAt(f, "lblTimeDepartment", "Department", 0, 0),
        boxAt(f, Kind::ComboBox, "cboTimeDepartment", 0, 0, 1800, 0, 2),
        labelAt(f, "lblApptSeq", "Sequence #", 0, 1),
        boxAt(f, Kind::TextBox, "txtApptSeq", 0, 1, 900, Locked | AlignRight),
    });
    declareControls(this, wideAt(f, "lblTimeDepartmentName", "Department Description", "txtTimeDepartmentName", 0, Locked)
                              + wideAt(f, "lblApptTime", "Appointment Timing", "txtApptTime", 1, 0));
    cboTimeDepartment = ctl<ComboBox>(this, "cboTimeDepartment");
}

void frmCRMspecificParameter::declareCodeFrame()
{
    // The description box is 8640 wide so that it ends at 1920 + 8640 = 10560, in line with the
    // right edge of the other frames' boxes.
    const QString f = QStringLiteral("fraServiceCode");
    declareControls(this, {
        {Kind::Frame, f, "Service Codes", kFrameLeft, frameTop(1500), kFrameWidth, 1500, "fraParam"},
        labelAt(f, "lblServiceDepartment", "Department", 0, 0),
        boxAt(f, Kind::ComboBox, "cboServiceDepartment", 0, 0, 1800, 0, 2),
        labelAt(f, "lblCategory", "Category", 1, 0),
        boxAt(f, Kind::ComboBox, "cboCategory", 1, 0, 1800, 0, 2),
        labelAt(f, "lblServiceCode", "Service Code", 0, 1),
        boxAt(f, Kind::TextBox, "txtServiceCode", 0, 1),
        labelAt(f, "lblServiceDescription", "Description", 0, 2),
        boxAt(f, Kind::TextBox, "txtServiceDescription", 0, 2, 8640),
    });
    cboServiceDepartment = ctl<ComboBox>(this, "cboServiceDepartment");
    cboCategory = ctl<ComboBox>(this, "cboCategory");
}

// Six rows in three columns; the last box ends at 300 + 5 * 360 + 315 = 2415, inside the height of
// 2580. The control names matter beyond this method: kStaffBoxes and Save_Service_Staff find the
// boxes by them.
void frmCRMspecificParameter::declareStaffFrame()
{
    const QString f = QStringLiteral("fraEmployee");
    declareControls(this, {
        {Kind::Frame, f, "Service Personnels", kFrameLeft, frameTop(2580), kFrameWidth, 2580, "fraParam"},
        labelAt(f, "lblPersonnelCode", "Employee Number", 0, 0),
        boxAt(f, Kind::TextBox, "txtPersonnelCode", 0, 0, 2040),
        labelAt(f, "lblPersonnelName", "Name", 0, 1),
        boxAt(f, Kind::TextBox, "txtPersonnelName", 0, 1, 2040),
        labelAt(f, "lblStaffDepartment", "Department", 0, 2),
        boxAt(f, Kind::ComboBox, "cboStaffDepartment", 0, 2, 2040, 0, 2),
        labelAt(f, "lblJobTitle", "Job Title", 0, 3),
        boxAt(f, Kind::ComboBox, "cboJobTitle", 0, 3, 2040, 0, 2),
        labelAt(f, "lblStaffStatus", "Status", 0, 4),
        boxAt(f, Kind::ComboBox, "cboStaffStatus", 0, 4, 2040),
        labelAt(f, "lblDistrict", "Service District", 0, 5),
        boxAt(f, Kind::ComboBox, "cboDistrict", 0, 5, 2040, 0, 2),
        labelAt(f, "lblBlock", "Block #", 1, 0),
        boxAt(f, Kind::TextBox, "txtBlock", 1, 0),
        labelAt(f, "lblStreet", "Street", 1, 1),
        boxAt(f, Kind::ComboBox, "cboStreet", 1, 1),
        labelAt(f, "lblUnit", "Unit #", 1, 2),
        boxAt(f, Kind::TextBox, "txtUnit", 1, 2),
        labelAt(f, "lblBuilding", "Building", 1, 3),
        boxAt(f, Kind::TextBox, "txtBuilding", 1, 3),
        labelAt(f, "lblTown", "Town / City", 1, 4),
        boxAt(f, Kind::TextBox, "txtTown", 1, 4),
        labelAt(f, "lblCountry", "Country", 1, 5),
        boxAt(f, Kind::ComboBox, "cboCountry", 1, 5),
        labelAt(f, "lblPostCode", "Post Code", 2, 0),
        boxAt(f, Kind::TextBox, "txtPostCode", 2, 0),
        labelAt(f, "lblPhone", "Phone (Home)", 2, 1),
        boxAt(f, Kind::TextBox, "txtPhone", 2, 1),
        labelAt(f, "lblMobile", "Mobile", 2, 2),
        boxAt(f, Kind::TextBox, "txtMobile", 2, 2),
        labelAt(f, "lblEmail", "Email Address", 2, 3),
        boxAt(f, Kind::TextBox, "txtEmail", 2, 3),
    });
    const std::pair<const char*, const char*> tips[] = {
        {"txtBlock", "Block No / House No"}, {"txtUnit", "Unit No."},        {"txtBuilding", "Building Name"},
        {"txtTown", "City / Town"},          {"txtPostCode", "Postal Code / Zip Code"},
        {"txtPhone", "Contact Number"},      {"txtMobile", "Mobile / Handphone"}};
    for (const auto& [name, tip] : tips)
        ctl<TextBox>(this, QString::fromLatin1(name))->setToolTipText(QString::fromLatin1(tip));
    // Limits what can be typed in these boxes to 20 characters; the names, building and town get
    // no limit here.
    for (const char* name : {"txtBlock", "txtUnit", "txtPostCode", "txtPhone", "txtMobile", "txtEmail"})
        ctl<TextBox>(this, QString::fromLatin1(name))->setMaxLength(20);
    cboStaffDepartment = ctl<ComboBox>(this, "cboStaffDepartment");
    cboStreet = ctl<ComboBox>(this, "cboStreet");
    cboCountry = ctl<ComboBox>(this, "cboCountry");
    cboJobTitle = ctl<ComboBox>(this, "cboJobTitle");
    cboStaffStatus = ctl<ComboBox>(this, "cboStaffStatus");
    cboDistrict = ctl<ComboBox>(this, "cboDistrict");
}

// Needs the control pointers, so the constructor calls it last. Grid has a single Click handler
// for all options, and Grid_Click sorts out by m_sOption what a row means.
void frmCRMspecificParameter::connectEvents()
{
    connect(grdOption, &FlexGrid::Click, this, &frmCRMspecificParameter::grdOption_Click);
    connect(Grid, &FlexGrid::Click, this, &frmCRMspecificParameter::Grid_Click);
    connect(cboDepartment, &ComboBox::Click, this, &frmCRMspecificParameter::cboDepartment_Click);
    connect(cboTimeDepartment, &ComboBox::Click, this, &frmCRMspecificParameter::cboTimeDepartment_Click);
    connect(cboServiceDepartment, &ComboBox::Click, this, &frmCRMspecificParameter::cboServiceDepartment_Click);
    connect(txtServiceDate, &DTPicker::Change, this, &frmCRMspecificParameter::txtServiceDate_Change);
    // The handler gets the key code by reference, so assigning to it replaces the typed character
    // before it is used. Employee and service codes are thus typed in upper case.
    for (const char* code : {"txtPersonnelCode", "txtServiceCode"})
        connect(ctl<TextBox>(this, QString::fromLatin1(code)), &TextBox::KeyPress, this,
                [](int& keyAscii) { keyAscii = framework::upperCaseKey(keyAscii); });
}

// ---- load and tool bar ---------------------------------------------------------------------

void frmCRMspecificParameter::loadScreen()
{
    // The option rows must exist before a row can be made current, and the click handler reads the
    // current row.
    Load_Option_Grid();
    // The first option is current once the grid is filled, as in every grid.
    if (grdOption->Rows() > 1)
        grdOption->setRow(1);
    // Called directly so that the first option's frame, list and tool bar letters are set up
    // without waiting for the user to click.
    grdOption_Click();
}

// Depends on m_sOption, so grdOption_Click sets the option before it asks for the letters. The
// letter D appears for the one option that cmdDelete acts on.
QString frmCRMspecificParameter::toolBarLetters() const
{
    return m_sOption == kTime ? QStringLiteral("CDS") : QStringLiteral("CS");
}

void frmCRMspecificParameter::cmdHelp()
{
    Show_Online_Help(Name());
}

// Empties the entry of the current option and leaves its department chosen, because the list on
// screen belongs to that department. The department handlers rely on this when they call it after
// loading a list.
void frmCRMspecificParameter::cmdClear()
{
    if (m_sOption == kSlot) {
        txtServiceDate->setValue(platform::now().date());
        setTextOf(this, "txtApptSlotMax", QString());
        // Emptied after the date is set, since a Change raised by setting the date would write the
        // day name back into the box.
        setTextOf(this, "txtDay", QString());
    } else if (m_sOption == kTime) {
        setTextOf(this, "txtApptSeq", QString());
        setTextOf(this, "txtApptTime", QString());
    } else if (m_sOption == kStaff) {
        for (const auto& [name, field] : kStaffBoxes)
            setTextOf(this, name, QString());
        // The index is reset as well as the text, so that neither a chosen row nor a typed value
        // of the previous person stays behind.
        for (ComboBox* list : {cboStaffDepartment, cboStreet, cboCountry, cboJobTitle, cboStaffStatus}) {
            list->setListIndex(-1);
            list->setText(QString());
        }
    } else if (isCodeOption()) {
        setTextOf(this, "txtServiceCode", QString());
        setTextOf(this, "txtServiceDescription", QString());
        cboCategory->setListIndex(-1);
    }
}

// Runs the save of the current option and reads its list again, also when a check stopped the save
// or the server refused it. Appointment times do their own reload inside Save_Appointment_Time.
void frmCRMspecificParameter::cmdSave()
{
    if (m_sOption == kSlot) {
        Save_Appointment_Slot();
        Load_Slot_List(QString());
    } else if (m_sOption == kTime) {
        Save_Appointment_Time();
    } else if (m_sOption == kStaff) {
        Save_Service_Staff();
        Load_Staff_List();
    } else if (isCodeOption()) {
        // One option gives the type for both calls, so the list read back is the one the code was
        // saved to.
        const QString type = codeType();
        Save_Service_Code(type);
        Load_Service_Code_List(type);
    }
}

// Does nothing for the other options, in step with toolBarLetters, which offers Delete for
// appointment times alone.
void frmCRMspecificParameter::cmdDelete()
{
    if (m_sOption == kTime)
        Delete_Appointment_Time();
}

// ---- options -----------------------------------------------------------------------------

QString frmCRMspecificParameter::codeType() const
{
    // "SERVICE CODE - " is 15 characters long, so "SERVICE CODE - DEFECT" gives "DEFECT". The
    // result means something for a code option alone: "APPOINTMENT SLOT" would give "T". Callers
    // therefore belong to the code frame or test isCodeOption first.
    return m_sOption.mid(15);
}

// A search rather than a comparison, since the option text goes on with the code type. "SERVICE
// STAFF" shares the first word but does not match.
bool frmCRMspecificParameter::isCodeOption() const
{
    return m_sOption.contains(kCode);
}

// Row 0 is the heading, so the grid is cut back to one row before the options are loaded below it.
// The heading is fixed after loading, and just when there are rows under it.
void frmCRMspecificParameter::Load_Option_Grid()
{
    Load_Grid_Title(QStringLiteral("CRMPARAMOPTION"), 1, *grdOption, nullptr, QString());
    grdOption->setRows(1);
    QList<QStringList> rows;
    for (const QString& option : kOptions)
        rows << QStringList{option};
    grdOption->loadRows(rows);
    grdOption->setFixedRows(grdOption->Rows() > 1 ? 1 : 0);
}

// Switches the whole screen to the clicked option. m_sOption is set first because the frame
// choice, the tool bar letters, the list's title key and cmdClear all read it.
void frmCRMspecificParameter::grdOption_Click()
{
    if (grdOption->Rows() < 2)
        return;
    m_sOption = grdOption->TextMatrix(grdOption->Row(), 0);
    // Takes the row remembered from the last click and returns the one to remember for the next.
    m_nOptionRow = Grid_Select_Row(m_nOptionRow, *grdOption);
    QWidget* shown = nullptr;
    const std::pair<const char*, bool> frames[] = {{"fraApptSlot", m_sOption == kSlot},
                                                   {"fraApptTime", m_sOption == kTime},
                                                   {"fraEmployee", m_sOption == kStaff},
                                                   {"fraServiceCode", isCodeOption()}};
    // Each option text makes one of the four flags true, so one frame is shown and the other three
    // are hidden. The shown one is kept because its height decides how much room the list gets.
    for (const auto& [name, visible] : frames) {
        QWidget* frame = findControl(this, QString::fromLatin1(name));
        frame->setVisible(visible);
        if (visible)
            shown = frame;
    }
    fraParam->setCaption(m_sOption + QStringLiteral(" Parameter Values"));
    // The tool bar is set just while this is the active form, so that a change here does not
    // replace the letters of another screen.
    if (framework::activeForm() == this)
        Set_Tool_Bar(Name(), Caption(), toolBarLetters());
    // Each option has a layout of its own, found by joining the texts: "CRMPARAM" and "SERVICE
    // STAFF" give "CRMPARAMSERVICE STAFF".
    Load_Grid_Title(QStringLiteral("CRMPARAM") + m_sOption, 1, *Grid, nullptr, QString());
    // The rows of the previous option go at once, as their columns mean something else. The
    // remembered list row goes with them, since it pointed into that list.
    Grid->setRows(1);
    Grid->setFixedRows(0);
    m_nListRow = 0;
    cmdClear();
    // The list fills the space above the option's frame.
    const double frameHeight = shown ? asControl(shown)->Height() : 0;
    // With a frame of 1500 the height is 8160 - 360 - 1500 = 6300; as the list starts at 300, it
    // ends at 6600, where the frame begins. The staff frame leaves 5220. The lower bound of 0
    // prevents a negative height.
    Grid->setHeight(std::max(0.0, fraParam->Height() - 360 - frameHeight));

    // Fills the choices the option's frame needs. Staff are not listed by department, so their
    // list is loaded here too; the other lists are loaded by the click on their own department
    // box.
    if (m_sOption == kSlot) {
        Load_Department_Combo(cboDepartment);
    } else if (m_sOption == kTime) {
        Load_Department_Combo(cboTimeDepartment);
    } else if (m_sOption == kStaff) {
        Load_Department_Combo(cboStaffDepartment);
        Load_Parameter_Combo(cboJobTitle, QStringLiteral("JOB TITLE"), true);
        Load_Parameter_Combo(cboStaffStatus, QStringLiteral("STAFF STATUS"), true);
        Load_Parameter_Combo(cboDistrict, QStringLiteral("SERVICE DISTRICT"), true);
        Load_Generic_List(cboStreet, QStringLiteral("street_name"), QStringLiteral("tbl_street"));
        Load_Staff_List();
    } else if (isCodeOption()) {
        Load_Department_Combo(cboServiceDepartment);
        Load_Parameter_Combo(cboCategory, QStringLiteral("SERVICE CATEGORY"), true);
    }
}

// The top row is read before the grid is cut to its heading, because afterwards there is nothing
// left to be scrolled; finishGrid gets it once the new rows are in. The remembered row is reset,
// as it belonged to the old rows.
void frmCRMspecificParameter::fillList(const QList<QStringList>& rows)
{
    const int top = Grid->TopRow();
    Grid->setRows(1);
    Grid->loadRows(rows);
    m_nListRow = 0;
    crm::finishGrid(*Grid, top);
}

// Copies the clicked row into the entry. The cell numbers are the column order in which the load
// methods build their rows, so both must change together. With just the heading left there is
// nothing to copy.
void frmCRMspecificParameter::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    m_nListRow = Grid_Select_Row(m_nListRow, *Grid);
    const int row = Grid->Row();
    auto cell = [&](int col) { return Grid->TextMatrix(row, col); };
    if (m_sOption == kSlot) {
        // The cell holds text, so it is tested before it is converted; a cell that is no date
        // leaves the picker as it was.
        const QDateTime day = vb::IsDate(cell(0)) ? vb::CDate(cell(0)) : QDateTime();
        if (day.isValid())
            txtServiceDate->setValue(day.date());
        setTextOf(this, "txtApptSlotMax", cell(2));
        // Called directly so that the day name fits the row even if setting the picker raised no
        // Change, for example because the date was already the same.
        txtServiceDate_Change();
    } else if (m_sOption == kTime) {
        setTextOf(this, "txtApptSeq", cell(0));
        setTextOf(this, "txtApptTime", cell(1));
    } else if (m_sOption == kStaff) {
        // The list carries six columns and the entry many more, so the full record is read by the
        // employee code in the first one.
        showStaff(cell(0));
    } else if (isCodeOption()) {
        setTextOf(this, "txtServiceCode", cell(0));
        setTextOf(this, "txtServiceDescription", cell(1));
        Find_In_List(cell(2), cboCategory);
    }
}

// ---- appointment slots -------------------------------------------------------------------

void frmCRMspecificParameter::cboDepartment_Click()
{
    // Loads the slots of the new department and then empties the entry, so that a number typed for
    // the previous department is not left standing under the new one.
    setTextOf(this, "txtDepartmentName", Get_Parameter_Desc(QStringLiteral("DEPARTMENT"), cboDepartment->Text()));
    Load_Slot_List(QString());
    cmdClear();
}

// A blank date stands for today. The date travels as yyyy-MM-dd text, which does not depend on the
// display format.
void frmCRMspecificParameter::Load_Slot_List(const QString& startDate)
{
    // Every caller lists from today.
    const QString start = vb::Trim(startDate).isEmpty() ? platform::now().date().toString(QStringLiteral("yyyy-MM-dd"))
                                                        : startDate;
    fillList(crm::appointmentSlotRows(cboDepartment->Text(), start));
}

// Shows the full weekday name, so 5 March 2024 gives "Tuesday". Without a date the box is empty.
void frmCRMspecificParameter::txtServiceDate_Change()
{
    setTextOf(this, "txtDay", txtServiceDate->isNull() ? QString()
                                                       : vb::Format(txtServiceDate->date(), QStringLiteral("dddd")));
}

namespace {

// The answer of an update whose refusal the user must see: a refusal's message with the
// error icon; success stays silent.
void sayRefusal(std::unique_ptr<platform::Recordset> rs)
{
    // No record set or no row means there is nothing to report, so a save that returns no answer
    // passes silently.
    if (!rs || rs->Eof())
        return;
    // The row is copied out before the record set is closed; the message below works on the copy.
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    if (status.sqlstatus < 0)
        say(status.sqlmsg, platform::vbCritical);
}

// The answer of a staff or code save: its message, with the error icon for a refusal.
void sayAnswer(std::unique_ptr<platform::Recordset> rs)
{
    // As in sayRefusal, a missing row gives no message at all. Otherwise the text is shown in both
    // cases and a negative status changes just the icon.
    if (!rs || rs->Eof())
        return;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    say(status.sqlmsg, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

} // namespace

// Sends the number of slots for one department and day. A failed check ends the method before
// anything is sent.
void frmCRMspecificParameter::Save_Appointment_Slot()
{
    const QString maximum = textOf(this, "txtApptSlotMax");
    // The conditions are worked out before checksPass runs, so the date test looks for a missing
    // date before it reads one. Today still passes, as the comparison is strict: on the 10th, the
    // 9th is stopped and the 10th is accepted.
    if (!crm::checksPass({
            {vb::Trim(cboDepartment->Text()).isEmpty(), "Please specify department"},
            {vb::Trim(maximum).isEmpty(), "Please specify available slot"},
            {txtServiceDate->isNull() || txtServiceDate->date() < platform::now().date(),
             "Past date's number of available slots cannot be changed."},
        }))
        return;
    const QString day = txtServiceDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    // The typed maximum is turned into a number and back into text before it is put into the call,
    // so the argument is built from the number and not from the text as typed.
    sayRefusal(ExecuteSQL(crm::callOf(QStringLiteral("crm_appt_slot_update "),
                                      {C(cboDepartment->Text()), crm::D(day), crm::N(vb::CStr(Text_To_Number(maximum))),
                                       C(g_oLogin->User_ID())})));
}

// ---- appointment times -------------------------------------------------------------------

void frmCRMspecificParameter::cboTimeDepartment_Click()
{
    // Follows the pattern of cboDepartment_Click: description, list, then an emptied entry, so
    // that no sequence number of the previous department remains.
    setTextOf(this, "txtTimeDepartmentName",
              Get_Parameter_Desc(QStringLiteral("DEPARTMENT"), cboTimeDepartment->Text()));
    Load_Time_List();
    cmdClear();
}

// Reads the timings of the chosen department. Grid_Click relies on the first two columns, the
// sequence and the timing; the other two are for display.
void frmCRMspecificParameter::Load_Time_List()
{
    QList<QStringList> rows;
    auto rs = ExecuteSQL(Call_Text(QStringLiteral("crm_appt_time_get"), C(cboTimeDepartment->Text())));
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const QVariant updated = rs->Fields(QStringLiteral("Last_Update"));
        // A change date that can be read as a date is shown in the user's format; anything else is
        // shown as the text that was stored.
        rows << QStringList{rs->Text(QStringLiteral("appt_time_seq")), rs->Text(QStringLiteral("appt_time")),
                            rs->Text(QStringLiteral("maker")),
                            vb::IsDate(updated) ? vb::Format(updated, g_sDateFormat) : rs->Text(QStringLiteral("Last_Update"))};
    }
    if (rs)
        rs->Close();
    fillList(rows);
}

namespace {

// Save and delete send the same four values in the same order, so a change here affects both
// procedures. The sequence goes as a number, the rest as text.
QStringList timeArguments(const QWidget* form)
{
    return {C(textOf(form, "cboTimeDepartment")), crm::N(textOf(form, "txtApptSeq")), C(textOf(form, "txtApptTime")),
            C(g_oLogin->User_ID())};
}

} // namespace

// An empty sequence is let through here, unlike in the delete, so a timing can be sent without
// picking a row first. The list is read again even after a refusal and then shows what is really
// stored.
void frmCRMspecificParameter::Save_Appointment_Time()
{
    if (!crm::checksPass({{vb::Trim(cboTimeDepartment->Text()).isEmpty(), "Please specify department"},
                          {vb::Trim(textOf(this, "txtApptTime")).isEmpty(), "Please specify Apointment Timing"}}))
        return;
    sayRefusal(ExecuteSQL(crm::callOf(QStringLiteral("crm_appt_time_update "), timeArguments(this))));
    Load_Time_List();
}

// Needs a sequence number, which the locked box gets from a click on a row. Because Clear empties
// that box, nothing can be deleted right after it.
void frmCRMspecificParameter::Delete_Appointment_Time()
{
    if (!crm::checksPass({{vb::Trim(cboTimeDepartment->Text()).isEmpty(), "Please specify department"},
                          {vb::Trim(textOf(this, "txtApptSeq")).isEmpty(), "Please select Apointment Sequence"}}))
        return;
    sayRefusal(ExecuteSQL(crm::callOf(QStringLiteral("crm_appt_time_delete "), timeArguments(this))));
    Load_Time_List();
}

// ---- service staff -----------------------------------------------------------------------

void frmCRMspecificParameter::Load_Staff_List()
{
    // The employee code must stay the first column: Grid_Click passes that cell to showStaff to
    // find the full record.
    QList<QStringList> rows;
    auto rs = ExecuteSQL(QStringLiteral("employee_master_field_get "));
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        QStringList row;
        for (const char* column : {"employee_code", "employee_name", "job_title", "department", "district", "Status"})
            row << rs->Text(QString::fromLatin1(column));
        rows << row;
    }
    if (rs)
        rs->Close();
    fillList(rows);
}

// Fills the entry from the full record. When none is found it returns early and the entry keeps
// what it showed.
void frmCRMspecificParameter::showStaff(const QString& employeeCode)
{
    auto rs = ExecuteSQL(QStringLiteral("employee_master_field_get '', ") + C(employeeCode));
    if (!rs || rs->Eof())
        return;
    for (const auto& [name, field] : kStaffBoxes)
        setTextOf(this, name, rs->Text(QString::fromLatin1(field)));
    // A stored value the list lacks is shown (added to the list) so that a save keeps it.
    const std::pair<ComboBox*, const char*> lists[] = {{cboStaffDepartment, "department"}, {cboDistrict, "district"},
                                                       {cboStreet, "Street"},              {cboJobTitle, "job_title"},
                                                       {cboStaffStatus, "Status"}};
    // The index is reset before each value is looked for, so the choice of the person shown before
    // cannot stay when the new record's value is blank.
    for (const auto& [list, field] : lists) {
        const QString value = rs->Text(QString::fromLatin1(field));
        list->setListIndex(-1);
        crm::showInList(list, value);
    }
    // The country is set as plain text, because no method here fills this box with a list.
    cboCountry->setText(vb::Trim(rs->Text(QStringLiteral("Country"))));
    rs->Close();
}

// Status and department must be found in their lists, whereas a job title just has to be filled
// in. Nothing is sent when a check fails.
void frmCRMspecificParameter::Save_Service_Staff()
{
    if (!crm::checksPass({
            {vb::Trim(textOf(this, "txtPersonnelCode")).isEmpty(), "Please input staff code / NRIC"},
            {vb::Trim(textOf(this, "txtPersonnelName")).isEmpty(), "Please input staff name"},
            {!Find_In_List(cboStaffStatus->Text(), cboStaffStatus), "Please specify status"},
            {vb::Trim(cboJobTitle->Text()).isEmpty(), "Please specify Job Title"},
            {!Find_In_List(cboStaffDepartment->Text(), cboStaffDepartment), "Please specify Department"},
        }))
        return;
    QStringList values;
    // The procedure takes its values by position, so this order is part of the call: a name moved
    // or added here shifts what follows it. The user who saves comes last.
    for (const char* name : {"txtPersonnelCode", "txtPersonnelName", "cboStaffDepartment", "cboJobTitle", "cboDistrict",
                             "cboStaffStatus", "txtBlock", "txtUnit", "cboStreet", "txtBuilding", "txtTown",
                             "cboCountry", "txtPostCode", "txtPhone", "txtMobile", "txtEmail"})
        values << C(textOf(this, name));
    values << C(g_oLogin->User_ID());
    // The first value's literal begins with its own blank.
    sayAnswer(ExecuteSQL(crm::callOf(QStringLiteral("hrm_personnel_profile_update"), values)));
}

// ---- service codes -----------------------------------------------------------------------

void frmCRMspecificParameter::cboServiceDepartment_Click()
{
    // Reads the type from the current option, which works because this box stands in the frame
    // shown for code options.
    Load_Service_Code_List(codeType());
    cmdClear();
}

// Lists the codes of one type for the chosen department. The three columns are the ones Grid_Click
// copies back into code, description and category.
void frmCRMspecificParameter::Load_Service_Code_List(const QString& codeType)
{
    QList<QStringList> rows;
    auto rs = ExecuteSQL(crm::callOf(QStringLiteral("crm_service_code_get "), {C(codeType), C(cboServiceDepartment->Text())}));
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << QStringList{rs->Text(QStringLiteral("service_code")), rs->Text(QStringLiteral("Description")),
                            rs->Text(QStringLiteral("Category"))};
    if (rs)
        rs->Close();
    fillList(rows);
}

// A blank code ends the method without a message; cmdSave still reads the list again afterwards.
void frmCRMspecificParameter::Save_Service_Code(const QString& codeType)
{
    if (vb::Trim(textOf(this, "txtServiceCode")).isEmpty())
        return;
    sayAnswer(ExecuteSQL(crm::callOf(QStringLiteral("crm_service_code_update "),
                                     {C(codeType), C(cboServiceDepartment->Text()), C(textOf(this, "txtServiceCode")),
                                      C(textOf(this, "txtServiceDescription")), C(cboCategory->Text()),
                                      C(g_oLogin->User_ID())})));
}
