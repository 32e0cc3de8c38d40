/*
 * Runs a consumer service job across five tabs that build on one another: a consumer is read, a
 * warranty row fills the warranty boxes and sets the department, and the job is entered or picked
 * from the history. The customer number lives in the Tag of txtNRIC, the warranty in txtWarranty
 * and the job in txtJobNo, where later steps read them. tabOption_Click keeps m_sTabKey, which
 * steers Clear and Save, and sends the user back while a warranty or job number is missing.
 * Sending, closing and pricing go through crm helpers that get the form itself.
 */
#include "customer_service/frmCRMServiceRequest.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "customer_service/CRMShared.h"
#include "customer_service/ProcedureCRM.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/Globals.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Lookup.h"
#include "framework/MasterLookups.h"
#include "framework/OnlineHelp.h"
#include "framework/Products.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"

#include <span>

using namespace controls;
using crm::C;
using crm::say;
using crm::setTextOf;
using crm::textOf;

namespace {

namespace lists = framework::lists;

// The tab keys are in capitals because tabOption_Click turns the selected key into capitals before
// it compares; a key with small letters would never match.
const QString kConsumer = QStringLiteral("CONSUMER");
const QString kHistory = QStringLiteral("HISTORY");
const QString kJob = QStringLiteral("JOB");
const QString kService = QStringLiteral("SERVICE");
const QString kParts = QStringLiteral("PARTS");

const QString kSelectWarranty = QStringLiteral("Please select Warranty to process");
const QString kSelectJob = QStringLiteral("Please select Job  to process");

// The consumer's boxes and the columns they are loaded from.
struct BoxColumn {
    // Name of the control, by which setTextOf finds the box on the form.
    const char* box;
    // Name of the field in the consumer record.
    const char* column;
};
// One table serves both ways: Load_Consumer fills these boxes from it and Clear_Consumer empties
// them, so a box added here is covered by both. Country, street and district are handled apart, as
// they need trimming or a list.
constexpr BoxColumn kConsumerBoxes[] = {
    {"txtNRIC", "nric"},     {"txtName", "cust_name"},   {"txtBlock", "block_no"},    {"txtUnit", "unit_no"},
    {"txtBuilding", "Building"}, {"txtCity", "city"},    {"txtPostCode", "post_code"}, {"txtPhone", "home_phone"},
    {"txtOffice", "office_phone"}, {"txtMobile", "mobile_phone"}, {"txtPager", "pager"}, {"txtEmail", "email"}};

// The warranty's boxes, filled from a row of the warranty list.
constexpr const char* kWarrantyBoxes[] = {
    "txtWarranty", "txtApplication", "txtProductGroup", "txtItem",   "txtItemDescription",
    "txtPurchaseDate", "txtExpiryService", "txtExpiryParts", "txtExpiryKeyComp", "txtColor",
    "txtSerial",   "txtIMEI",        "txtBatch",        "txtDealer", "txtInstaller"};

// The columns of the warranty list and of the service history, with those shown as dates
// (the short date format) or times ("HH:MM").
constexpr const char* kWarrantyColumns[] = {
    "warranty_no", "application_no", "Brand",     "item_no", "purchase_date", "service_expiry", "parts_expiry",
    "key_expiry",  "color",          "Serial_No", "imei_no", "Batch_No",      "Dealer",         "installer",
    "purpose"};
// The job number must stay first, because grdService_Click takes it from cell 0 to read the full
// job.
constexpr const char* kHistoryColumns[] = {
    "job_no",        "job_status",    "appt_date",     "appt_time_slot", "service_date", "service_from",
    "service_to",    "symptom",       "add_instruction", "defect_code",  "repair_code",  "tech_assign_1",
    "tech_assign_2", "tech_repair_1", "tech_repair_2", "repeat_job",     "bill_status",  "date_billed",
    "cancel_remark", "job_closing_code", "department", "create_by",      "create_date",  "maker",
    "Last_Update"};
// Holds the names for both grids, and gridRow looks each column up by name. A new date column must
// be added here too, or it appears as raw text.
const QStringList kDateColumns = {"purchase_date", "service_expiry", "parts_expiry", "key_expiry", "appt_date",
                                  "service_date",  "date_billed",    "create_date",  "Last_Update"};
const QStringList kTimeColumns = {"service_from", "service_to"};

// One grid row from the named columns of the current record. A cell holds no TAB: the
// technicians' item texts end with one, which would split the row.
QStringList gridRow(const platform::Recordset& rs, std::span<const char* const> columns)
{
    // Builds the cells in the order of the given names, so the order of those tables fixes the
    // cell numbers that the click handlers use.
    QStringList cells;
    for (const char* name : columns) {
        const QString column = QString::fromLatin1(name);
        QString cell;
        // A time that was not recorded gives an empty cell and is not passed on to hourMinutes. A
        // date column whose value is no date falls through to its plain text.
        if (kTimeColumns.contains(column))
            cell = rs.Fields(column).isNull() ? QString() : crm::hourMinutes(rs.Fields(column));
        else if (kDateColumns.contains(column) && vb::IsDate(rs.Fields(column)))
            cell = vb::Format(rs.Fields(column), g_sDateFormat);
        else
            cell = rs.Text(column);
        // A stored "T01" followed by a TAB becomes just "T01". Left in, the TAB would push the
        // cells after it one column to the right.
        cells << cell.remove(u'\t');
    }
    return cells;
}

} // namespace

// The client box and tab strip are declared first, then the frames, and events are connected last
// because that step uses the pointers the declare methods set.
frmCRMServiceRequest::frmCRMServiceRequest() : Screen(QStringLiteral("frmCRMServiceRequest"), 11520, 8400)
{
    setCaption(QStringLiteral("Consumer Service Requirement"));
    declareTop();
    declareConsumerTab();
    declareJobTabs();
    declarePartsTab();
    connectEvents();
    // Until the first activation's tab click, the consumer's frame stands alone.
    for (const char* frame : {"fraHistory", "fraJob", "fraService", "fraParts"})
        findControl(this, QString::fromLatin1(frame))->setVisible(false);
}

frmCRMServiceRequest::~frmCRMServiceRequest() = default;

// ---- the controls ----------------------------------------------------------------------

void frmCRMServiceRequest::declareTop()
{
    // Creates what stays visible on all tabs: the client, the close button and the strip itself.
    // The frames are laid out separately over the strip's area.
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 150, 700, 255},
        {Kind::ComboBox, "cboClient", "", 900, 120, 1800, 315},
        {Kind::CommandButton, "cmdCloseJob", "Close Job", 9960, 90, 1440, 375},
        {Kind::TabStrip, "tabOption", "", 120, 540, 11280, 7740},
    });
    cboClient = ctl<ComboBox>(this, "cboClient");
    cboClient->setToolTipText(QStringLiteral("Client Reference (MAX : 9 characters)"));
    cmdCloseJob = ctl<CommandButton>(this, "cmdCloseJob");
    // In a Qt dialog an auto-default button can be pressed by Enter while another field has the
    // focus. Turning that off keeps Enter from closing a job by accident.
    cmdCloseJob->setAutoDefault(false);
    tabOption = ctl<TabStrip>(this, "tabOption");
    // Holds the key by reference, which is sound because the keys are constants of this file that
    // outlive the loop.
    struct TabRow { const QString& key; const char* caption; const char* tip; };
    for (const TabRow& t : {TabRow{kConsumer, "Consumer", "Consumer Warranty"},
                            TabRow{kHistory, "History", "Appliance Service History"},
                            TabRow{kJob, "Complaint", "Consumer Compliant"},
                            TabRow{kService, "Service", "Service Actions Update"},
                            TabRow{kParts, "Parts Used", "Service and Parts Used"}})
        tabOption->Tabs().Add(0, t.key, QString::fromLatin1(t.caption))->setToolTipText(QString::fromLatin1(t.tip));
}

// Declares the consumer frame and the history frame on the same rectangle; one of them is visible
// at a time. The warranty boxes are generated, so their names and captions come from two arrays
// that must keep the same order.
void frmCRMServiceRequest::declareConsumerTab()
{
    const QString frame = QStringLiteral("fraCustomer");
    QList<ControlDecl> decls = {
        {Kind::Frame, frame, "Consumer Information", 240, 960, 11040, 7200},
        {Kind::Label, "lblNRIC", "NRIC / Passport No", 180, 330, 1700, 255, frame},
        {Kind::TextBox, "txtNRIC", "", 1900, 300, 2200, 315, frame},
        {Kind::Label, "lblName", "Name", 180, 690, 1700, 255, frame},
        {Kind::TextBox, "txtName", "", 1900, 660, 4100, 315, frame},
        {Kind::Label, "lblBlock", "Block #", 180, 1050, 1700, 255, frame},
        {Kind::TextBox, "txtBlock", "", 1900, 1020, 1000, 315, frame},
        {Kind::Label, "lblUnit", "Unit #", 3100, 1050, 800, 255, frame},
        {Kind::TextBox, "txtUnit", "", 3900, 1020, 2100, 315, frame},
        {Kind::Label, "lblStreet", "Street", 180, 1410, 1700, 255, frame},
        {Kind::ComboBox, "cboStreet", "", 1900, 1380, 4100, 315, frame},
        {Kind::Label, "lblBuilding", "Building", 180, 1770, 1700, 255, frame},
        {Kind::TextBox, "txtBuilding", "", 1900, 1740, 4100, 315, frame},
        {Kind::Label, "lblCity", "Town / City", 180, 2130, 1700, 255, frame},
        {Kind::TextBox, "txtCity", "", 1900, 2100, 4100, 315, frame},
        {Kind::Label, "lblPostCode", "Post Code", 180, 2490, 1700, 255, frame},
        {Kind::TextBox, "txtPostCode", "", 1900, 2460, 1200, 315, frame},
        {Kind::Label, "lblCountry", "Country", 3300, 2490, 800, 255, frame},
        {Kind::TextBox, "txtCountry", "", 4100, 2460, 1900, 315, frame},
        {Kind::Label, "lblPhone", "Phone (Home)", 6600, 330, 1500, 255, frame},
        {Kind::TextBox, "txtPhone", "", 8100, 300, 2700, 315, frame},
        {Kind::Label, "lblOffice", "Phone (Office)", 6600, 690, 1500, 255, frame},
        {Kind::TextBox, "txtOffice", "", 8100, 660, 2700, 315, frame},
        {Kind::Label, "lblMobile", "Mobile", 6600, 1050, 1500, 255, frame},
        {Kind::TextBox, "txtMobile", "", 8100, 1020, 2700, 315, frame},
        {Kind::Label, "lblPager", "Pager", 6600, 1410, 1500, 255, frame},
        {Kind::TextBox, "txtPager", "", 8100, 1380, 2700, 315, frame},
        {Kind::Label, "lblEmail", "Email", 6600, 1770, 1500, 255, frame},
        {Kind::TextBox, "txtEmail", "", 8100, 1740, 2700, 315, frame},
        {Kind::Label, "lblWarrantyList", "Consumer Warranty List", 180, 2880, 4000, 255, frame, -1, controls::Bold},
        {Kind::FlexGrid, "grdWarranty", "", 120, 3150, 10800, 1800, frame},
        {Kind::Frame, "fraWarranty", "Warranty Information", 120, 5040, 10800, 2040, frame},
        {Kind::Frame, "fraHistory", "Service History", 240, 960, 11040, 7200},
        {Kind::FlexGrid, "grdService", "", 120, 300, 10800, 6720, "fraHistory"},
    };
    // The warranty's fifteen boxes, read-only, in three columns of five, inside the frame.
    static const char* const captions[] = {
        "Warranty #",    "Application #",    "Brand",          "Item No",       "Item Description",
        "Purchase Date", "Service Warranty", "Parts Warranty", "Key Component", "Color",
        "Serial #",      "IMEI #",           "Batch #",        "Dealer",        "Installer"};
    // The index runs down a column and then to the next. Box 7 falls in column 7 / 5 = 1 and row 7
    // % 5 = 2, so left is 120 + 3540 = 3660 and top is 270 + 700 = 970; it is txtExpiryParts with
    // the caption "Parts Warranty".
    for (int i = 0; i < 15; ++i) {
        const double left = 120 + (i / 5) * 3540;
        const double top = 270 + (i % 5) * 350;
        const QString name = QString::fromLatin1(kWarrantyBoxes[i]);
        // Makes the label's name from the box's by changing the prefix: "txtDealer" gives
        // "lblDealer".
        decls.append({Kind::Label, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(captions[i]), left,
                      top + 30, 1620, 255, QStringLiteral("fraWarranty")});
        // Locked because these values come from the clicked warranty row and are not typed. In the
        // last column a box ends at 7200 + 1680 + 1850 = 10730, just inside the frame's 10800.
        decls.append({Kind::TextBox, name, "", left + 1680, top, 1850, 315, QStringLiteral("fraWarranty"), -1,
                      controls::Locked});
    }
    declareControls(this, decls);
    txtNRIC = ctl<TextBox>(this, "txtNRIC");
    cboStreet = ctl<ComboBox>(this, "cboStreet");
    grdWarranty = ctl<FlexGrid>(this, "grdWarranty");
    txtWarranty = ctl<TextBox>(this, "txtWarranty");
    grdService = ctl<FlexGrid>(this, "grdService");
}

// Declares the JOB and SERVICE frames together, since both show parts of the same job: Clear_Job
// empties them together and Save_Service_Job saves from either. They share the rectangle of the
// other tab frames.
void frmCRMServiceRequest::declareJobTabs()
{
    const QString job = QStringLiteral("fraJob");
    const QString service = QStringLiteral("fraService");
    const unsigned locked = controls::Locked;
    const unsigned lines = controls::MultiLine | controls::ScrollVertical;
    declareControls(this, {
        {Kind::Frame, job, "Complaint and Repair Information", 240, 960, 11040, 7200},
        {Kind::Label, "lblJobNo", "Job #", 180, 330, 1800, 255, job},
        {Kind::TextBox, "txtJobNo", "", 1950, 300, 1450, 315, job, -1, locked},
        {Kind::Label, "lblJobStatus", "Status", 3550, 330, 700, 255, job},
        {Kind::TextBox, "txtJobStatus", "", 4250, 300, 1300, 315, job, -1, locked},
        {Kind::Label, "lblCreateDate", "Created", 180, 690, 1800, 255, job},
        {Kind::TextBox, "txtCreateDate", "", 1950, 660, 2150, 315, job, -1, locked},
        {Kind::Label, "lblCreateBy", "By", 4150, 690, 300, 255, job},
        {Kind::TextBox, "txtCreateBy", "", 4450, 660, 1100, 315, job, -1, locked},
        {Kind::TabStrip, "tabJobType", "", 1950, 1020, 2200, 360, job},
        {Kind::CheckBox, "chkRepeatJob", "Repeat Job", 4200, 1050, 1500, 255, job},
        {Kind::Label, "lblDepartment", "Department", 180, 1500, 1800, 255, job},
        {Kind::ComboBox, "cboDepartment", "", 1950, 1470, 2400, 315, job, -1, 0, 2},
        {Kind::Label, "lblDistrict", "District", 180, 1860, 1800, 255, job},
        {Kind::ComboBox, "cboDistrict", "", 1950, 1830, 2400, 315, job, -1, 0, 2},
        {Kind::Label, "lblApptDate", "Appointment Date", 180, 2220, 1800, 255, job},
        {Kind::DTPicker, "txtApptDate", "", 1950, 2190, 1800, 315, job},
        {Kind::Label, "lblApptTime", "Time Slot", 180, 2580, 1800, 255, job},
        {Kind::ComboBox, "cboApptTime", "", 1950, 2550, 2400, 315, job, -1, 0, 2},
        {Kind::Label, "lblTechAssign1", "Technician 1", 180, 2940, 1800, 255, job},
        {Kind::ComboBox, "cboTechAssign1", "", 1950, 2910, 1800, 315, job, -1, 0, 2},
        {Kind::Label, "lblTechAssign2", "Technician 2", 180, 3300, 1800, 255, job},
        {Kind::ComboBox, "cboTechAssign2", "", 1950, 3270, 1800, 315, job, -1, 0, 2},
        {Kind::Label, "lblSymptomCode", "Symptom Code", 180, 3660, 1800, 255, job},
        {Kind::ComboBox, "cboSymptomCode", "", 1950, 3630, 1200, 315, job, -1, 0, 2},
        {Kind::TextBox, "txtSymptomDescription", "", 3250, 3630, 2300, 315, job, -1, locked},
        {Kind::Label, "lblSymptom", "Reported Symptoms", 180, 4020, 1700, 510, job, -1, controls::WordWrap},
        {Kind::TextBox, "txtSymptom", "", 1950, 3990, 3600, 1000, job, -1, lines},
        {Kind::Label, "lblAddInstruction", "Add. Instructions", 180, 5100, 1800, 255, job},
        {Kind::TextBox, "txtAddInstruction", "", 1950, 5070, 3600, 1000, job, -1, lines},
        {Kind::Label, "lblApptSlot", "Appointment Slots Status", 5760, 330, 5100, 255, job, -1, controls::Bold},
        {Kind::FlexGrid, "grdApptSlot", "", 5760, 630, 5160, 5440, job},

        {Kind::Frame, service, "Service Actions Update", 240, 960, 11040, 7200},
        {Kind::Label, "lblDefectCode", "Pre-repair Observation Code and Details", 180, 330, 4000, 255, service},
        {Kind::ComboBox, "cboDefectCode", "", 180, 600, 1600, 315, service, -1, 0, 2},
        {Kind::TextBox, "txtDefectDescription", "", 1900, 600, 5000, 315, service, -1, locked},
        {Kind::TextBox, "txtDefectRemark", "", 180, 990, 10680, 900, service, -1, lines},
        {Kind::Label, "lblRepairCode", "Repair Action Code and Details", 180, 2040, 4000, 255, service},
        {Kind::ComboBox, "cboRepairCode", "", 180, 2310, 1600, 315, service, -1, 0, 2},
        {Kind::TextBox, "txtRepairDescription", "", 1900, 2310, 5000, 315, service, -1, locked},
        {Kind::TextBox, "txtRepairRemark", "", 180, 2700, 10680, 900, service, -1, lines},
        {Kind::Label, "lblTechRepair1", "Technician Repair 1", 180, 3780, 1900, 255, service},
        {Kind::ComboBox, "cboTechRepair1", "", 2100, 3750, 1800, 315, service, -1, 0, 2},
        {Kind::Label, "lblTechRepair2", "Technician Repair 2", 4200, 3780, 1900, 255, service},
        {Kind::ComboBox, "cboTechRepair2", "", 6150, 3750, 1800, 315, service, -1, 0, 2},
        {Kind::Label, "lblServiceDate", "Service Date", 180, 4170, 1900, 255, service},
        {Kind::DTPicker, "txtServiceDate", "", 2100, 4140, 1800, 315, service, -1, controls::CheckBoxStyle},
        {Kind::Label, "lblServiceFrom", "Time From", 4200, 4170, 1900, 255, service},
        {Kind::DTPicker, "txtServiceFrom", "", 6150, 4140, 1300, 315, service, -1, controls::CheckBoxStyle},
        {Kind::Label, "lblServiceTo", "Time To", 7650, 4170, 900, 255, service},
        {Kind::DTPicker, "txtServiceTo", "", 8550, 4140, 1300, 315, service, -1, controls::CheckBoxStyle},
        {Kind::Label, "lblJobClosingCode", "Job Closing Code", 180, 4560, 1900, 255, service},
        {Kind::ComboBox, "cboJobClosingCode", "", 2100, 4530, 1800, 315, service, -1, 0, 2},
    });
    // The number is locked: it is filled by a history row or by the answer to a save, and emptied
    // by Clear_Job. An empty box means a new job, and SERVICE and PARTS stay closed to the user
    // until it is filled.
    txtJobNo = ctl<TextBox>(this, "txtJobNo");
    txtJobNo->setToolTipText(QStringLiteral("Leave BLANK for new job"));
    txtJobStatus = ctl<TextBox>(this, "txtJobStatus");
    // The two entries carry a code as their key and a different wording as the caption, so the key
    // does not depend on what the user reads.
    tabJobType = ctl<TabStrip>(this, "tabJobType");
    tabJobType->Tabs().Add(0, QStringLiteral("OUTDOOR"), QStringLiteral("On Site"));
    tabJobType->Tabs().Add(0, QStringLiteral("INDOOR"), QStringLiteral("Carry In"));
    chkRepeatJob = ctl<CheckBox>(this, "chkRepeatJob");
    cboDepartment = ctl<ComboBox>(this, "cboDepartment");
    cboDistrict = ctl<ComboBox>(this, "cboDistrict");
    txtApptDate = ctl<DTPicker>(this, "txtApptDate");
    cboApptTime = ctl<ComboBox>(this, "cboApptTime");
    // The assigned technicians stand on the JOB tab and the repairing ones on SERVICE, but the two
    // pairs work together: choosing the first assigned technician can fill in the first repairer.
    cboTechAssign1 = ctl<ComboBox>(this, "cboTechAssign1");
    cboTechAssign2 = ctl<ComboBox>(this, "cboTechAssign2");
    cboTechRepair1 = ctl<ComboBox>(this, "cboTechRepair1");
    cboTechRepair2 = ctl<ComboBox>(this, "cboTechRepair2");
    cboSymptomCode = ctl<ComboBox>(this, "cboSymptomCode");
    cboDefectCode = ctl<ComboBox>(this, "cboDefectCode");
    cboRepairCode = ctl<ComboBox>(this, "cboRepairCode");
    cboJobClosingCode = ctl<ComboBox>(this, "cboJobClosingCode");
    txtServiceDate = ctl<DTPicker>(this, "txtServiceDate");
    txtServiceFrom = ctl<DTPicker>(this, "txtServiceFrom");
    txtServiceTo = ctl<DTPicker>(this, "txtServiceTo");
    lblApptSlot = ctl<Label>(this, "lblApptSlot");
    grdApptSlot = ctl<FlexGrid>(this, "grdApptSlot");
}

// Holds the entry of one parts line above the grid of lines, with the totals below it. The crm
// part helpers are given just the form, so the control names used here are what ties these boxes
// to them.
void frmCRMServiceRequest::declarePartsTab()
{
    const QString parts = QStringLiteral("fraParts");
    const unsigned right = controls::AlignRight;
    declareControls(this, {
        {Kind::Frame, parts, "Parts and Services Update", 240, 960, 11040, 7200},
        {Kind::Label, "lblLineNo", "Line #", 180, 330, 1300, 255, parts},
        {Kind::TextBox, "txtLineNo", "", 1500, 300, 800, 315, parts, -1, right},
        {Kind::Label, "lblPartsCode", "Code", 2700, 330, 1250, 255, parts},
        {Kind::ComboBox, "cboPartsCode", "", 3950, 300, 1600, 315, parts},
        {Kind::Label, "lblPartsName", "Description", 5700, 330, 1250, 255, parts},
        {Kind::TextBox, "txtPartsName", "", 6950, 300, 3850, 315, parts},
        {Kind::Label, "lblQty", "Quantity", 180, 690, 1300, 255, parts},
        {Kind::TextBox, "txtQty", "", 1500, 660, 1000, 315, parts, -1, right},
        {Kind::Label, "lblUnitPrice", "Unit Price", 2700, 690, 1250, 255, parts},
        {Kind::TextBox, "txtUnitPrice", "", 3950, 660, 1300, 315, parts, -1, right},
        {Kind::Label, "lblLineAmount", "Amount", 5700, 690, 1250, 255, parts},
        {Kind::TextBox, "txtLineAmount", "", 6950, 660, 1400, 315, parts, -1, right},
        {Kind::Label, "lblDiscountRate", "Discount %", 180, 1050, 1300, 255, parts},
        {Kind::TextBox, "txtDiscountRate", "", 1500, 1020, 1000, 315, parts, -1, right},
        {Kind::Label, "lblDiscountAmount", "Discount", 2700, 1050, 1250, 255, parts},
        {Kind::TextBox, "txtDiscountAmount", "", 3950, 1020, 1300, 315, parts, -1, right},
        {Kind::Label, "lblNetAmount", "Net Amount", 5700, 1050, 1250, 255, parts},
        {Kind::TextBox, "txtNetAmount", "", 6950, 1020, 1400, 315, parts, -1, right},
        {Kind::Label, "lblGSTrate", "GST %", 180, 1410, 1300, 255, parts},
        {Kind::TextBox, "txtGSTrate", "", 1500, 1380, 1000, 315, parts, -1, right},
        {Kind::Label, "lblGSTamount", "GST Amount", 2700, 1410, 1250, 255, parts},
        {Kind::TextBox, "txtGSTamount", "", 3950, 1380, 1300, 315, parts, -1, right},
        {Kind::Label, "lblWarehouse", "Warehouse", 180, 1770, 1300, 255, parts},
        {Kind::ComboBox, "cboWarehouse", "", 1500, 1740, 1000, 315, parts, -1, 0, 2},
        {Kind::Label, "lblLocation", "Location", 2700, 1770, 1250, 255, parts},
        {Kind::ComboBox, "cboLocation", "", 3950, 1740, 1300, 315, parts},
        {Kind::CommandButton, "cmdPartsAdd", "Add / Update", 8100, 1710, 1400, 375, parts},
        {Kind::CommandButton, "cmdPartsRemove", "Remove", 9600, 1710, 1200, 375, parts},
        {Kind::FlexGrid, "grdParts", "", 120, 2220, 10800, 4200, parts},
        {Kind::Label, "lblTotalAmount", "Total Amount", 5200, 6570, 1300, 255, parts},
        {Kind::TextBox, "txtTotalAmount", "", 6550, 6540, 1400, 315, parts, -1, right},
        {Kind::Label, "lblGSTtotal", "GST Total", 8150, 6570, 1000, 255, parts},
        {Kind::TextBox, "txtGSTtotal", "", 9200, 6540, 1400, 315, parts, -1, right},
    });
    cboPartsCode = ctl<ComboBox>(this, "cboPartsCode");
    cboWarehouse = ctl<ComboBox>(this, "cboWarehouse");
    cboLocation = ctl<ComboBox>(this, "cboLocation");
    grdParts = ctl<FlexGrid>(this, "grdParts");
    // As with the close button, Enter in an amount box should not press either of these.
    for (const char* button : {"cmdPartsAdd", "cmdPartsRemove"})
        ctl<CommandButton>(this, QString::fromLatin1(button))->setAutoDefault(false);
}

// Runs after all controls exist. Handlers shared by two or three lists get a number or the list
// itself through a small function, so they can tell which one was clicked.
void frmCRMServiceRequest::connectEvents()
{
    connect(tabOption, &TabStrip::Click, this, &frmCRMServiceRequest::tabOption_Click);
    connect(cboClient, &ComboBox::DropDown, this, &frmCRMServiceRequest::cboClient_DropDown);
    connect(grdWarranty, &FlexGrid::Click, this, &frmCRMServiceRequest::grdWarranty_Click);
    connect(grdApptSlot, &FlexGrid::Click, this, &frmCRMServiceRequest::grdApptSlot_Click);
    connect(grdService, &FlexGrid::Click, this, &frmCRMServiceRequest::grdService_Click);
    connect(cboDepartment, &ComboBox::Click, this, &frmCRMServiceRequest::cboDepartment_Click);
    connect(txtApptDate, &DTPicker::Change, this, &frmCRMServiceRequest::txtApptDate_Change);
    // Passes 1 or 2 so that the handler can empty the list the user just changed and leave the
    // other alone.
    connect(cboTechAssign1, &ComboBox::Click, this, [this] { cboTechAssign_Click(1); });
    connect(cboTechAssign2, &ComboBox::Click, this, [this] { cboTechAssign_Click(2); });
    connect(cboTechRepair1, &ComboBox::Click, this, [this] { cboTechRepair_Click(1); });
    connect(cboTechRepair2, &ComboBox::Click, this, [this] { cboTechRepair_Click(2); });
    // The loop's pointer is captured by value, so each of the three connections keeps its own list
    // after the loop has moved on.
    for (ComboBox* codes : {cboSymptomCode, cboDefectCode, cboRepairCode})
        connect(codes, &ComboBox::Click, this, [this, codes] { cboServiceCode_Click(codes); });
    connect(cboJobClosingCode, &ComboBox::Click, this, &frmCRMServiceRequest::cboJobClosingCode_Click);
    connect(cmdCloseJob, &CommandButton::Click, this, &frmCRMServiceRequest::cmdCloseJob_Click);
    // Quantity, price and discount rate lead to the same recalculation, on each change and not
    // just when the box is left.
    for (const char* box : {"txtQty", "txtUnitPrice", "txtDiscountRate"})
        connect(ctl<TextBox>(this, QString::fromLatin1(box)), &TextBox::Change, this,
                &frmCRMServiceRequest::Compute_Part_Amounts);
    // The discount amount has a handler of its own, because here the user gives the amount and not
    // the rate.
    connect(ctl<TextBox>(this, QStringLiteral("txtDiscountAmount")), &TextBox::Change, this,
            &frmCRMServiceRequest::txtDiscountAmount_Change);
    connect(cboLocation, &ComboBox::DropDown, this, &frmCRMServiceRequest::cboLocation_DropDown);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdPartsAdd")), &CommandButton::Click, this,
            &frmCRMServiceRequest::cmdPartsAdd_Click);
}

// The customer number under which the consumer is stored, not the identity number shown in the
// box. It sits in the box's Tag, so typing in the box does not change it; Load_Consumer and cmdGet
// set it and Clear_Consumer empties it.
QString frmCRMServiceRequest::consumerKey() const
{
    return txtNRIC->Tag();
}


// ---- load, activation, tool bar -----------------------------------------------------------

void frmCRMServiceRequest::loadScreen()
{
    // Fills the lists that depend on neither consumer nor department. Technicians, time slots and
    // service codes wait until a department is known.
    Show_Current_Client(cboClient);
    Load_Generic_List(cboStreet, QStringLiteral("street_name"), QStringLiteral("tbl_street"));
    Load_Parameter_Combo(cboDistrict, QStringLiteral("SERVICE DISTRICT"), true);
    Load_Parameter_Combo(cboJobClosingCode, QStringLiteral("JOB_CLOSE_CODE"), true);
    Load_Department_Combo(cboDepartment);
    Set_Grid_Titles();
    // Both pickers show hours and minutes on the 24-hour clock, without a date; the day stands in
    // txtServiceDate.
    for (DTPicker* time : {txtServiceFrom, txtServiceTo}) {
        time->setFormat(dtpCustom);
        time->setCustomFormat(QStringLiteral("HH:mm"));
    }
}

// Also runs each time the user returns to this screen, so it has to tell a first opening or a
// newly handed consumer from a plain return.
void frmCRMServiceRequest::Form_Activate()
{
    Screen::Form_Activate();
    // Comes first because it sets m_sTabKey, and cmdClear below does nothing until that key is
    // known.
    tabOption_Click();
    // The entry is emptied and the consumer read again only when the screen first opens
    // or another screen has chosen another consumer: coming back from a look at another
    // window keeps what was typed.
    const QString handed = vb::Trim(g_sCRMCustNo);
    // A blank number in the global means nothing was handed over. Blanks and letter case do not
    // count, so "c001 " handed over while "C001" is loaded is the same consumer and the entry
    // stays.
    const bool another = !handed.isEmpty() && handed.compare(vb::Trim(consumerKey()), Qt::CaseInsensitive) != 0;
    if (activatedBefore_ && !another)
        return;
    activatedBefore_ = true;
    // Clears before loading: on the consumer tab this empties the Tag and the boxes, which
    // Load_Consumer then fills.
    cmdClear();
    if (!handed.isEmpty())
        Load_Consumer(g_sCRMCustNo);
}

// What is emptied depends on the tab: the consumer tab clears the whole screen's data, JOB and
// SERVICE the job, and PARTS just the line being entered. HISTORY has nothing to enter, so nothing
// happens there.
void frmCRMServiceRequest::cmdClear()
{
    if (m_sTabKey == kConsumer)
        Clear_Consumer();
    else if (m_sTabKey == kJob || m_sTabKey == kService)
        Clear_Job();
    else if (m_sTabKey == kParts)
        Clear_Part_Line();
}

// Without a consumer it opens the look-up with whatever was typed as search values; with one it
// skips the look-up and reads that consumer and the warranties again. To search for someone else,
// the consumer must be cleared first.
void frmCRMServiceRequest::cmdGet()
{
    if (vb::Trim(consumerKey()).isEmpty()) {
        QString chosen;
        // The values are matched to their fields by position, so the order must stay as it is. A
        // look-up that ends without a choice returns here and leaves the entry as typed.
        if (!crm::lookUpConsumer({consumerKey(), txtNRIC->Text(), textOf(this, "txtName"), cboStreet->Text(),
                                  textOf(this, "txtPostCode"), textOf(this, "txtPhone"), textOf(this, "txtOffice"),
                                  textOf(this, "txtMobile"), textOf(this, "txtPager"), textOf(this, "txtEmail"),
                                  txtWarranty->Text(), textOf(this, "txtApplication"), cboClient->Text()},
                                 chosen))
            return;
        // The choice goes into the Tag and into the shared global. The history load reads the
        // global, so both must name the same consumer.
        txtNRIC->setTag(chosen);
        g_sCRMCustNo = chosen;
        txtNRIC->setText(QString());
    }
    // The consumer comes first, as it takes the Tag from the record itself and the warranty list
    // is then asked for by that key.
    Load_Consumer(consumerKey());
    Load_Warranty_List();
}

// Saves the whole job from either tab. On the others it does nothing, which is why
// toolBarIdleLetters takes the Save letter away there.
void frmCRMServiceRequest::cmdSave()
{
    if (m_sTabKey == kJob || m_sTabKey == kService)
        Save_Service_Job();
}

void frmCRMServiceRequest::cmdHelp()
{
    Show_Online_Help(Name());
}

// Selecting the tab in code raises its Click, so tabOption_Click has run to its end, and m_sTabKey
// may have changed, by the time this returns.
void frmCRMServiceRequest::selectTab(const QString& key)
{
    tabOption->Tabs().Item(int(Get_Tab_Index(key, *tabOption)))->setSelected(true);
}

// Each gate sends the user to the tab that opens it; selecting that tab runs this click
// again inside this one, and the frame shown at the end is the innermost choice's.
void frmCRMServiceRequest::tabOption_Click()
{
    // Without a selected tab the key is empty, and then no frame is shown and neither Clear nor
    // Save does anything.
    Tab* selected = tabOption->SelectedItem();
    m_sTabKey = selected ? selected->Key().toUpper() : QString();
    if (m_sTabKey == kJob || m_sTabKey == kHistory) {
        // Copied because selectTab changes m_sTabKey in the nested click. If JOB is clicked
        // without a warranty, m_sTabKey is CONSUMER after the gate while this copy is still JOB,
        // so the load below remains the one for the tab that was clicked.
        const QString key = m_sTabKey;
        if (vb::Trim(txtWarranty->Text()).isEmpty()) {
            say(kSelectWarranty);
            selectTab(kConsumer);
        }
        if (key == kJob)
            Load_Appt_Slots(QString());
        else
            Load_Service_History(cboClient->Text(), g_sCRMCustNo, txtWarranty->Text(), *grdService);
    } else if (m_sTabKey == kService || m_sTabKey == kParts) {
        const QString key = m_sTabKey;
        // With neither job nor warranty, a click on SERVICE goes to JOB, whose own gate goes on to
        // CONSUMER. Both messages appear, and when the nested clicks have returned m_sTabKey is
        // CONSUMER at each level.
        if (vb::Trim(txtJobNo->Text()).isEmpty()) {
            say(kSelectJob);
            selectTab(kJob);
        }
        if (key == kParts)
            Load_Parts_Grid();
    }
    // Compares with m_sTabKey and not with the copied key, so after a gate the outer click shows
    // the same frame as the inner one and does not undo it.
    const struct { const char* frame; const QString& key; } frames[] = {
        {"fraCustomer", kConsumer}, {"fraHistory", kHistory}, {"fraJob", kJob}, {"fraService", kService},
        {"fraParts", kParts}};
    for (const auto& f : frames)
        findControl(this, QString::fromLatin1(f.frame))->setVisible(m_sTabKey == f.key);
    // The tool bar follows the tab while the screen is the one the user works in.
    if (framework::activeForm() == this) {
        // Starts from the screen's full set of letters and takes out those idle on this tab, so
        // the Save letter comes back when the user returns to JOB or SERVICE.
        QString letters = toolBarLetters();
        for (const QChar idle : toolBarIdleLetters())
            letters.remove(idle);
        Set_Tool_Bar(Name(), Caption(), letters);
    }
}

// Must agree with cmdSave: the tabs that return nothing here are the two on which Save acts.
QString frmCRMServiceRequest::toolBarIdleLetters() const
{
    return m_sTabKey == kJob || m_sTabKey == kService ? QString() : QStringLiteral("S");
}

// ---- consumer, warranty, history ----------------------------------------------------------

void frmCRMServiceRequest::Clear_Consumer()
{
    // Emptying the Tag is what makes the screen count as having no consumer: cmdGet then opens the
    // look-up again and Check_Job_Keys stops a save.
    txtNRIC->setTag(QString());
    for (const BoxColumn& b : kConsumerBoxes)
        setTextOf(this, b.box, QString());
    setTextOf(this, "txtCountry", QString());
    // Both the index and the text are reset, because the street can be a typed value that matches
    // no row.
    cboStreet->setListIndex(-1);
    cboStreet->setText(QString());
    cboDistrict->setListIndex(-1);
    // One row is the heading, so the grids keep their titles and lose their data.
    for (FlexGrid* grid : {grdWarranty, grdParts, grdService})
        grid->setRows(1);
    // Warranty, job and parts line belong to the consumer and go with it; left behind, they could
    // be saved under the next one.
    Clear_Warranty();
    Clear_Job();
    Clear_Part_Line();
    // Comes last because it raises the tab's click. With the warranty emptied, the user has to
    // begin on this tab again anyway.
    selectTab(kConsumer);
}

// Empties the warranty number with the other boxes, and with it the user is held back from HISTORY
// and JOB. The same table names the boxes at their creation.
void frmCRMServiceRequest::Clear_Warranty()
{
    for (const char* box : kWarrantyBoxes)
        setTextOf(this, box, QString());
    // The department is derived from the item under warranty, so it has no meaning once the
    // warranty is gone.
    cboDepartment->setListIndex(-1);
}

// Leaves consumer and warranty in place, so a new job for the same appliance can be entered right
// away.
void frmCRMServiceRequest::Clear_Job()
{
    // Emptied before the other boxes: the technician handlers return at once without a job number,
    // so clearing the lists sets off none of their messages or copies.
    txtJobNo->setText(QString());
    crm::clearJobBoxes(this);
    cboSymptomCode->setListIndex(-1);
    // The descriptions are derived from the codes by cboServiceCode_Click, so they are emptied
    // here without waiting for a click on a code list.
    for (const char* box : {"txtSymptomDescription", "txtDefectDescription", "txtRepairDescription"})
        setTextOf(this, box, QString());
}

// Empties just the entry boxes of the parts line; grdParts is cut back by Clear_Consumer or loaded
// again by Load_Parts_Grid.
void frmCRMServiceRequest::Clear_Part_Line()
{
    crm::clearPartLine(this);
}

// Replaces the consumer's data on screen. When nothing is read it returns before touching a box,
// so the former content stays.
void frmCRMServiceRequest::Load_Consumer(const QString& custNo)
{
    auto rs = crm::readConsumer(custNo);
    if (!rs)
        return;
    // Takes the number from the record and not from the argument, so that the key has the form in
    // which it is stored.
    txtNRIC->setTag(rs->Text(QStringLiteral("cust_no")));
    for (const BoxColumn& b : kConsumerBoxes)
        setTextOf(this, b.box, rs->Text(QString::fromLatin1(b.column)));
    setTextOf(this, "txtCountry", vb::Trim(rs->Text(QStringLiteral("Country"))));
    Find_In_List(rs->Text(QStringLiteral("district")), cboDistrict);
    // Uses showInList where the district uses Find_In_List, so that a stored street missing from
    // the list can still be shown.
    crm::showInList(cboStreet, rs->Text(QStringLiteral("Street")));
    rs->Close();
}

// Fills the list for the client and consumer now on screen. When the call returns no record set,
// the grid stays with its heading and is still finished like a full one.
void frmCRMServiceRequest::Load_Warranty_List()
{
    // Read before the grid is cut to its heading, which leaves nothing to scroll; finishGrid
    // receives it after the new rows are in.
    const int top = grdWarranty->TopRow();
    grdWarranty->setRows(1);
    auto rs = ExecuteSQL(crm::callOf(QStringLiteral("crm_warranty_customer_get "),
                                     {C(QStringLiteral("CRMWARRANTY")), C(cboClient->Text()), C(consumerKey())}));
    if (rs) {
        QList<QStringList> rows;
        for (; !rs->Eof(); rs->MoveNext())
            rows << gridRow(*rs, kWarrantyColumns);
        rs->Close();
        grdWarranty->loadRows(rows);
    }
    crm::finishGrid(*grdWarranty, top);
}

// Takes its keys and the grid as arguments and does not read them from the screen. Three keys ask
// for the jobs of a warranty; with a job number as a fourth, as in Show_Saved_Job, the same
// procedure is asked for one job.
void frmCRMServiceRequest::Load_Service_History(const QString& client, const QString& custNo,
                                                const QString& warrantyNo, FlexGrid& grid)
{
    const int top = grid.TopRow();
    grid.setRows(1);
    auto rs = ExecuteSQL(crm::callOf(QStringLiteral("crm_service_history_warranty_get "),
                                     {C(client), C(custNo), C(warrantyNo)}));
    if (rs) {
        QList<QStringList> rows;
        for (; !rs->Eof(); rs->MoveNext())
            rows << gridRow(*rs, kHistoryColumns);
        // Closed as soon as the rows are copied, since filling the grid works on the copy.
        rs->Close();
        grid.loadRows(rows);
    }
    crm::finishGrid(grid, top);
}

void frmCRMServiceRequest::Set_Grid_Titles()
{
    // The slot grid and the history grid take each other's key, as the installations'
    // layouts have them.
    Load_Grid_Title(QStringLiteral("CRMWARRANTY"), 1, *grdWarranty, nullptr, QString());
    // The key names the layout to load, and the grid beside it is the one that receives it. The
    // keys here and the order of kHistoryColumns must be read together when a column is changed.
    Load_Grid_Title(QStringLiteral("CRMHISTORY"), 1, *grdApptSlot, nullptr, QString());
    Load_Grid_Title(QStringLiteral("CRMPARTS"), 1, *grdParts, nullptr, QString());
    Load_Grid_Title(QStringLiteral("CRMAPPTSLOT"), 1, *grdService, nullptr, QString());
}

// Makes the clicked warranty the current one. It copies the cells by number, in the order of
// kWarrantyColumns: 0 to 3 are the keys and the item, 4 to 7 the dates and 8 to 13 the rest; the
// last column, 14, has no box.
void frmCRMServiceRequest::grdWarranty_Click()
{
    if (grdWarranty->Rows() < 2)
        return;
    m_nWarrantyRow = Grid_Select_Row(m_nWarrantyRow, *grdWarranty);
    const int row = grdWarranty->Row();
    auto cell = [&](int col) { return grdWarranty->TextMatrix(row, col); };
    // From here on the warranty counts as chosen: the gate in tabOption_Click and Check_Job_Keys
    // both test this box.
    txtWarranty->setText(cell(0));
    setTextOf(this, "txtApplication", cell(1));
    setTextOf(this, "txtProductGroup", cell(2));
    setTextOf(this, "txtItem", cell(3));
    const QString client = cboClient->Text();
    // The list carries just the item number, so the description is looked up for the client and
    // the item.
    setTextOf(this, "txtItemDescription", Get_Product_Description(client, cell(3)));
    // Sets the department from the item, so that slots, staff and codes suit the appliance. It
    // must come before the code lists below, which are loaded for the department then shown.
    Find_In_List(GetProd_Dept(client, cell(3)), cboDepartment);
    const char* const dates[] = {"txtPurchaseDate", "txtExpiryService", "txtExpiryParts", "txtExpiryKeyComp"};
    for (int i = 0; i < 4; ++i) {
        // The third date, i = 2, comes from cell 6, parts_expiry, and goes into txtExpiryParts.
        // The cell holds display text, so it is converted back to a date and written with the
        // month's name; text that is no date leaves the box empty.
        const QString text = cell(4 + i);
        setTextOf(this, dates[i], vb::IsDate(text) ? vb::Format(vb::CDate(text), QStringLiteral("dd mmmm yyyy"))
                                                   : QString());
    }
    const char* const others[] = {"txtColor", "txtSerial", "txtIMEI", "txtBatch", "txtDealer", "txtInstaller"};
    // Six boxes from cells 8 to 13, so i = 4 takes the dealer from cell 12. The names above must
    // follow the column order.
    for (int i = 0; i < 6; ++i)
        setTextOf(this, others[i], cell(8 + i));
    // Read from the box after the search, so the codes belong to the department really selected
    // even if the item's own was not in the list.
    const QString department = cboDepartment->Text();
    Load_ServiceCode(cboSymptomCode, QStringLiteral("SYMPTOM"), department);
    Load_ServiceCode(cboDefectCode, QStringLiteral("DEFECT"), department);
    Load_ServiceCode(cboRepairCode, QStringLiteral("REPAIR"), department);
}

// Replaces the plain drop-down by the client look-up. What depends on the client follows it: the
// warehouse list is loaded for the new one and the entry of the current tab is emptied.
void frmCRMServiceRequest::cboClient_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboClient);
    QString client = cboClient->Text();
    Client_Help(cboClient, client, QStringLiteral("CODE"), nullptr, false);
    // Reads the box again and does not use the local text, so that it takes the client shown after
    // the look-up.
    Load_Client_Warehouse_Combo(cboWarehouse, cboClient->Text(), QString());
    cmdClear();
    // With this Qt setting the box takes the focus by a click but is passed over by the Tab key.
    cboClient->setFocusPolicy(Qt::ClickFocus);
}

// ---- the job ---------------------------------------------------------------------------

QString frmCRMServiceRequest::apptDateText() const
{
    // Gives the date in the form the slot query takes. An empty result is meaningful:
    // Load_Appt_Slots then starts from today.
    return txtApptDate->isNull() ? QString() : txtApptDate->date().toString(QStringLiteral("yyyy-MM-dd"));
}

// Lists the slots of the chosen department from a start date. It is called when the JOB tab opens,
// when department or date changes and after a save, so the counts are read afresh at each of these
// points.
void frmCRMServiceRequest::Load_Appt_Slots(const QString& startDate)
{
    const int top = grdApptSlot->TopRow();
    grdApptSlot->setRows(1);
    // An empty date means from today; on 5 March 2024 that gives "2024-03-05". A given date is
    // passed on unchanged.
    const QString start = vb::Trim(startDate).isEmpty() ? platform::now().date().toString(QStringLiteral("yyyy-MM-dd"))
                                                        : startDate;
    const QString department = cboDepartment->Text();
    lblApptSlot->setCaption(department + QStringLiteral(" Appointment Slots Status"));
    grdApptSlot->loadRows(crm::appointmentSlotRows(department, start));
    crm::finishGrid(*grdApptSlot, top);
}

// Takes the appointment date from the first column of the clicked slot row. With just the heading
// left there is no date to convert.
void frmCRMServiceRequest::grdApptSlot_Click()
{
    if (grdApptSlot->Rows() < 2)
        return;
    m_nSlotRow = Grid_Select_Row(m_nSlotRow, *grdApptSlot);
    // The slots stay where the user chose from: the date's own reload of the slots is
    // left out here.
    dateFromSlot_ = true;
    // Setting the picker can raise its Change, and the flag tells that handler to leave the grid
    // alone. The flag must drop right after, or dates the user picks later would no longer reload
    // the slots.
    txtApptDate->setValue(vb::CDate(grdApptSlot->TextMatrix(grdApptSlot->Row(), 0)));
    dateFromSlot_ = false;
}

// A date picked by hand lists the slots from that day on; with the picker empty they start from
// today.
void frmCRMServiceRequest::txtApptDate_Change()
{
    if (!dateFromSlot_)
        Load_Appt_Slots(apptDateText());
}

// Slots, technicians and time slots all belong to a department and are loaded together here.
// Because this refills the lists, a job's own technicians and time must be selected after the
// department, as grdService_Click does.
void frmCRMServiceRequest::cboDepartment_Click()
{
    const QString department = cboDepartment->Text();
    Load_Appt_Slots(apptDateText());
    // One call fills both lists of a pair, so the same person is offered in each; the click
    // handlers keep one from being chosen twice.
    Load_DeptStaff(department, QStringLiteral("ACTIVE"), cboTechAssign1, cboTechAssign2);
    Load_DeptStaff(department, QStringLiteral("ACTIVE"), cboTechRepair1, cboTechRepair2);
    Load_ApptTime(department, cboApptTime);
}

// Acts on an existing job: while the job number is empty, neither the check for equal technicians
// nor the copy to the repairer takes place.
void frmCRMServiceRequest::cboTechAssign_Click(int which)
{
    if (vb::Trim(txtJobNo->Text()).isEmpty())
        return;
    // The second name must be filled in for the comparison to count, otherwise two empty lists
    // would be taken for the same technician.
    if (!vb::Trim(cboTechAssign2->Text()).isEmpty() && cboTechAssign2->Text() == cboTechAssign1->Text()) {
        // The list just changed is the one emptied, so the earlier choice stands. With T01 in the
        // first list, choosing T01 in the second empties the second.
        say(QStringLiteral("Assigned Technician 1 and 2 cannot be the same"));
        (which == 1 ? cboTechAssign1 : cboTechAssign2)->setListIndex(-1);
        return;
    }
    // Suggests the first assigned technician as the first repairer, but does not overwrite a
    // repairer already chosen. The second has no such step.
    if (which == 1 && vb::Trim(cboTechRepair1->Text()).isEmpty())
        Find_In_List(cboTechAssign1->Text(), cboTechRepair1);
}

// The same rule as for the assigned pair, without a copy to another list: equal names empty the
// list changed last, and two empty lists are accepted.
void frmCRMServiceRequest::cboTechRepair_Click(int which)
{
    if (vb::Trim(txtJobNo->Text()).isEmpty())
        return;
    if (!vb::Trim(cboTechRepair2->Text()).isEmpty() && cboTechRepair2->Text() == cboTechRepair1->Text()) {
        say(QStringLiteral("Repair Technician 1 and 2 cannot be the same"));
        (which == 1 ? cboTechRepair1 : cboTechRepair2)->setListIndex(-1);
    }
}

// One handler for three lists, told apart by their pointers. Whatever is neither the symptom nor
// the defect list is treated as REPAIR, so a fourth list would need a case in both choices.
void frmCRMServiceRequest::cboServiceCode_Click(ComboBox* codes)
{
    const char* type = codes == cboSymptomCode ? "SYMPTOM" : codes == cboDefectCode ? "DEFECT" : "REPAIR";
    const char* box = codes == cboSymptomCode   ? "txtSymptomDescription"
                      : codes == cboDefectCode ? "txtDefectDescription"
                                               : "txtRepairDescription";
    // The department goes into the search along with type and code, because the code lists are
    // loaded per department as well.
    setTextOf(this, box, Get_ServiceCode_Descr(QString::fromLatin1(type), codes->Text(), cboDepartment->Text()));
}

// The list shows just the code, so its description is put into the tool tip.
void frmCRMServiceRequest::cboJobClosingCode_Click()
{
    cboJobClosingCode->setToolTipText(Get_Parameter_Desc(QStringLiteral("JOB_CLOSE_CODE"), cboJobClosingCode->Text()));
}

// Client, consumer and warranty together identify what a job belongs to. The consumer is tested by
// the key in the Tag, so a typed identity number alone is not enough.
bool frmCRMServiceRequest::Check_Job_Keys()
{
    if (vb::Trim(cboClient->Text()).isEmpty() || vb::Trim(consumerKey()).isEmpty()
        || vb::Trim(txtWarranty->Text()).isEmpty()) {
        say(QStringLiteral("Please select client code"));
        return false;
    }
    return true;
}

// Checks, sends the job and shows the server's answer. The result matters to cmdCloseJob_Click,
// which hands this method to crm::closeJob; false means a check failed or the job was refused.
bool frmCRMServiceRequest::Save_Service_Job()
{
    if (!Check_Job_Keys())
        return false;
    if (vb::Trim(cboApptTime->Text()).isEmpty()) {
        say(QStringLiteral("Please specify appointment time slot"));
        return false;
    }
    // The number is passed as shown, and it is empty for a new job. The answer carries the number
    // and status, so a new job has its number on screen from then on and the next save names it.
    const crm::JobAnswer answer = crm::sendServiceJob(this, txtJobNo->Text());
    // A refused job keeps the number and status it showed.
    if (answer.saved) {
        txtJobNo->setText(answer.jobNo);
        txtJobStatus->setText(answer.jobStatus);
        // Must follow the new number, because it reads the job back by what txtJobNo shows.
        Show_Saved_Job();
    }
    return answer.saved;
}

// The save books the slot and the server stamps the job's creation, so both are read again
// as a job loaded from the history shows them; the user sees the slot taken at once.
void frmCRMServiceRequest::Show_Saved_Job()
{
    // Reads the one job by its number, the fourth argument. When no row comes back, the creation
    // boxes keep their content and the slots are loaded all the same.
    auto rs = ExecuteSQL(crm::callOf(QStringLiteral("crm_service_history_warranty_get "),
                                     {C(cboClient->Text()), C(consumerKey()), C(txtWarranty->Text()),
                                      C(txtJobNo->Text())}));
    if (rs && !rs->Eof()) {
        setTextOf(this, "txtCreateDate", vb::CStr(rs->Fields(QStringLiteral("create_date"))));
        setTextOf(this, "txtCreateBy", rs->Text(QStringLiteral("create_by")));
        rs->Close();
    }
    // Starts from the job's own appointment date, so the day just booked heads the list.
    Load_Appt_Slots(apptDateText());
}

// Opens a past job for viewing or change: the number comes from the row and the rest from the full
// record, since the grid holds shortened and formatted texts.
void frmCRMServiceRequest::grdService_Click()
{
    if (grdService->Rows() < 2)
        return;
    m_nHistoryRow = Grid_Select_Row(m_nHistoryRow, *grdService);
    // Set before the query, which uses it as its fourth key. From here on the technician handlers
    // also treat the screen as showing an existing job.
    txtJobNo->setText(grdService->TextMatrix(grdService->Row(), 0));
    auto rs = ExecuteSQL(crm::callOf(QStringLiteral("crm_service_history_warranty_get "),
                                     {C(cboClient->Text()), C(consumerKey()), C(txtWarranty->Text()),
                                      C(txtJobNo->Text())}));
    // Without a record there is nothing to show, so the boxes and lists below are left as they
    // were.
    if (!rs || rs->Eof())
        return;
    crm::showJobRecord(this, *rs);
    // The department's lists are filled before the job's own choices go into them.
    Find_In_List(rs->Text(QStringLiteral("department")), cboDepartment);
    // Follows the department because the technician and time lists are refilled by its click;
    // choices made earlier would be lost with the old rows.
    crm::findJobChoices(this, *rs);
    // These two lists were filled by grdWarranty_Click for the department of the warranty's item,
    // and here the job's codes are picked in them.
    Find_In_List(rs->Text(QStringLiteral("defect_code")), cboDefectCode);
    Find_In_List(rs->Text(QStringLiteral("repair_code")), cboRepairCode);
    // Closed at the very end, since each step above still reads fields from it.
    rs->Close();
}

// ---- closing and parts --------------------------------------------------------------------

void frmCRMServiceRequest::cmdCloseJob_Click()
{
    // The save is handed over as a function, so closeJob can run it and learn from its result
    // whether the job was accepted. It goes through the same checks as the Save button.
    crm::closeJob(this, txtJobNo->Text(), [this] { return Save_Service_Job(); });
}

// Runs on each change of quantity, price or discount rate. The helper is given just the form, so
// it has to take its figures from the boxes there and not from arguments.
void frmCRMServiceRequest::Compute_Part_Amounts()
{
    crm::computePartAmounts(this);
}

// Kept apart from Compute_Part_Amounts, so that an amount the user types can be treated
// differently from one that was worked out.
void frmCRMServiceRequest::txtDiscountAmount_Change()
{
    crm::partDiscountAmountChanged(this);
}

// Looks the location up at the moment the list opens, so it can go by what the form shows then.
void frmCRMServiceRequest::cboLocation_DropDown()
{
    crm::lookUpPartLocation(this);
}

// Passes the job number because a line belongs to a job; the line's own values are on the form.
// The user gets to this tab only once a job number is shown.
void frmCRMServiceRequest::cmdPartsAdd_Click()
{
    crm::savePartLine(this, txtJobNo->Text());
}

// Called by tabOption_Click each time the PARTS tab is chosen, so the lines are those of the job
// then in txtJobNo, also after another job was picked from the history.
void frmCRMServiceRequest::Load_Parts_Grid()
{
    crm::loadPartsGrid(this, txtJobNo->Text());
}
