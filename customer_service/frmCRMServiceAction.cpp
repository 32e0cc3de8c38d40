/*
 * Builds and runs the screen on which a client's service job is looked up, updated, given parts
 * lines and closed. The constructor declares the controls and connects them, loadScreen fills the
 * lists, and activation shows the page of the selected tab. tabOption_Click keeps that tab's key
 * in m_sPageKey, and the tool bar's Clear and Save act on the job or on a parts line according to
 * it. Load_Service_Job fills the pages from the job record and notes the job in m_sLoadedJob,
 * which Save_Service_Action compares with the boxes before it sends anything. Sending, closing and
 * the parts work are handed to crm functions that get this screen.
 */
#include "customer_service/frmCRMServiceAction.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "customer_service/CRMShared.h"
#include "customer_service/ProcedureCRM.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/Lookup.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportTemplates.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"

using namespace controls;
using crm::C;
using crm::say;
using crm::setTextOf;

namespace {

// These keys name the tabs of tabOption and are what m_sPageKey is compared with. The captions
// beside them in declareClient can change freely, the keys cannot.
const QString kJob = QStringLiteral("JOB");
const QString kService = QStringLiteral("SERVICE");
const QString kParts = QStringLiteral("PARTS");

// One row ties a control to a field of the job record and to its label. boxGrid places the
// controls in the order of the rows, so moving a row moves its box on the screen.
struct BoxColumn {
    // The first three letters carry meaning: boxGrid makes a list of a name starting with "cbo",
    // and the loops over kConsumerBoxes fill or clear only names starting with "t". The rest of
    // the name is reused for the label.
    const char* box;
    // The field read from the record that crm_job_get returns.
    const char* column;
    const char* caption;
};

// The warranty's boxes, their columns of the job record and captions; dates in words.
constexpr BoxColumn kWarrantyBoxes[] = {
    {"txtWarranty", "warranty_no", "Warranty #"},
    {"txtApplication", "application_no", "Application #"},
    {"txtProductGroup", "Brand", "Brand"},
    {"txtItem", "item_no", "Item No"},
    {"txtItemDescription", "Description", "Item Description"},
    {"txtPurchaseDate", "purchase_date", "Purchase Date"},
    {"txtColor", "color", "Color"},
    {"txtSerial", "Serial_No", "Serial #"},
    {"txtIMEI", "imei_no", "IMEI #"},
    {"txtBatch", "Batch_No", "Batch #"},
    {"txtDealer", "Dealer", "Dealer"},
    {"txtInstaller", "installer", "Installer"},
    {"txtExpiryService", "service_expiry", "Service Warranty"},
    {"txtExpiryParts", "parts_expiry", "Parts Warranty"},
    {"txtExpiryKeyComp", "key_expiry", "Key Component"},
};
// Compared letter by letter, case included, with the column names in kWarrantyBoxes. A date column
// spelt differently here would be shown as the record's plain text.
const QStringList kWordDates = {"purchase_date", "service_expiry", "parts_expiry", "key_expiry"};

// The consumer's boxes (the street is a list, cboStreet).
constexpr BoxColumn kConsumerBoxes[] = {
    {"txtNRIC", "nric", "NRIC / Passport No"},
    {"txtName", "cust_name", "Name"},
    {"txtBlock", "block_no", "Block #"},
    {"cboStreet", "Street", "Street"},
    {"txtUnit", "unit_no", "Unit #"},
    {"txtBuilding", "Building", "Building"},
    {"txtCity", "city", "Town / City"},
    {"txtPostCode", "post_code", "Post Code"},
    {"txtCountry", "Country", "Country"},
    {"txtPhone", "home_phone", "Phone (Home)"},
    {"txtOffice", "office_phone", "Phone (Office)"},
    {"txtMobile", "mobile_phone", "Mobile"},
    {"txtPager", "pager", "Pager"},
    {"txtEmail", "email", "Email"},
};

// Read-only boxes in a frame, three columns of five rows. A box takes a whole item
// description, passport number, telephone number or e-mail address of the demo's records.
constexpr double kBoxWidth = 2160;
// Label offset, box and gap: 1680 + 2160 + 120 = 3960 from one column to the next.
constexpr double kBoxColumn = 1680 + kBoxWidth + 120;
// A left margin and three columns: 120 + 3 * 3960 = 12000.
constexpr double kBoxFrameWidth = 120 + 3 * kBoxColumn;
// The job page's left column: its boxes take a creation date with its time.
constexpr double kJobColumnWidth = 1860 + 2400;
// The left column and a gap, 4260 + 120 = 4380, which makes kPageWidth 4380 + 12000 + 120 = 16500.
constexpr double kBoxFrameLeft = kJobColumnWidth + 120;
// Every page's frame, as wide as the job page's two parts.
constexpr double kPageWidth = kBoxFrameLeft + kBoxFrameWidth + 120;
// Lines the button's right edge up with that of the page frames: 120 + 16500 - 1440 = 15180, and
// 15180 + 1440 = 16620 is where the frames end.
constexpr double kCloseJobLeft = 120 + kPageWidth - 1440;

// Returns a label and a locked box for each row of the table, filling a column from top to bottom
// before starting the next. Fifteen rows fill the frame; a sixteenth would start a fourth column
// at 120 + 3 * 3960 = 12000, which is already the frame's right edge.
QList<ControlDecl> boxGrid(const QString& frame, const BoxColumn* boxes, int count)
{
    QList<ControlDecl> decls;
    for (int i = 0; i < count; ++i) {
        // The division is between integers and drops the remainder. For i = 7 it gives column 1
        // and i % 5 gives row 2, so left is 4080 and top is 990.
        const double left = 120 + (i / 5) * kBoxColumn;
        const double top = 270 + (i % 5) * 360;
        const QString name = QString::fromLatin1(boxes[i].box);
        const bool list = name.startsWith(u"cbo");
        // The three-letter prefix is swapped for "lbl", so "txtCity" gets the label "lblCity". Two
        // boxes differing only in their prefix would therefore share a label name.
        decls.append({Kind::Label, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(boxes[i].caption), left,
                      top + 30, 1660, 255, frame});
        decls.append({list ? Kind::ComboBox : Kind::TextBox, name, "", left + 1680, top, kBoxWidth, 315, frame, -1,
                      controls::Locked, list ? 2 : 0});
    }
    return decls;
}

} // namespace

// The controls have to be declared before connectEvents runs, since it uses the pointers set by
// the declare methods and finds further boxes by name. The extra 240 of width leaves 120 on each
// side of the page frames.
frmCRMServiceAction::frmCRMServiceAction() : Screen(QStringLiteral("frmCRMServiceAction"), kPageWidth + 240, 8760)
{
    setCaption(QStringLiteral("Service Action Update"));
    declareClient();
    declareJobPage();
    declareServicePage();
    declarePartsPage();
    connectEvents();
    // No page is current until the first activation.
    for (const char* frame : {"fraJob", "fraService", "fraParts"})
        findControl(this, QString::fromLatin1(frame))->setVisible(false);
}

frmCRMServiceAction::~frmCRMServiceAction() = default;

// ---- the controls ----------------------------------------------------------------------

void frmCRMServiceAction::declareClient()
{
    const QString client = QStringLiteral("fraClient");
    // The tab strip reaches down to 900 + 7740 = 8640, the same bottom edge as the page frames at
    // 1320 + 7320. Its width stops it 360 short of the Close Job button.
    declareControls(this, {
        {Kind::Frame, client, "Client", 120, 60, kPageWidth, 780},
        {Kind::Label, "lblClient", "Client", 120, 330, 700, 255, client},
        {Kind::ComboBox, "cboClient", "", 840, 300, 1800, 315, client},
        {Kind::Label, "lblJobNo", "Job Number", 2880, 330, 1100, 255, client},
        {Kind::ComboBox, "cboJobNo", "", 4000, 300, 1800, 315, client},
        {Kind::Label, "lblJobStatus", "Job Status", 6060, 330, 1000, 255, client},
        {Kind::TextBox, "txtJobStatus", "", 7080, 300, 1800, 315, client},
        {Kind::Label, "lblJobType", "Job Type", 9120, 330, 900, 255, client},
        {Kind::TabStrip, "tabJobType", "", 10020, 240, 2700, 390, client},
        {Kind::TabStrip, "tabOption", "", 120, 900, kCloseJobLeft - 480, 7740},
        {Kind::CommandButton, "cmdCloseJob", "Close Job", kCloseJobLeft, 930, 1440, 375},
    });
    cboClient = ctl<ComboBox>(this, "cboClient");
    cboClient->setToolTipText(QStringLiteral("Client Reference (MAX : 9 characters)"));
    cboJobNo = ctl<ComboBox>(this, "cboJobNo");
    cboJobNo->setToolTipText(QStringLiteral("Open the list to find the client's service jobs"));
    txtJobStatus = ctl<TextBox>(this, "txtJobStatus");
    tabJobType = ctl<TabStrip>(this, "tabJobType");
    tabJobType->Tabs().Add(0, QStringLiteral("OUTDOOR"), QStringLiteral("On Site"));
    tabJobType->Tabs().Add(0, QStringLiteral("INDOOR"), QStringLiteral("Carry In"));
    tabOption = ctl<TabStrip>(this, "tabOption");
    // The second value is the key by which selectPage finds the tab and which tabOption_Click
    // reads back; the third is only the caption.
    tabOption->Tabs().Add(0, kJob, QStringLiteral("Job"));
    tabOption->Tabs().Add(0, kService, QStringLiteral("Service"));
    tabOption->Tabs().Add(0, kParts, QStringLiteral("Parts Used"));
    cmdCloseJob = ctl<CommandButton>(this, "cmdCloseJob");
    // In a Qt dialog an auto-default button can be pressed by Enter typed in another field.
    // Switching this off keeps Enter from closing a job by accident.
    cmdCloseJob->setAutoDefault(false);
}

// Declares the job's own fields on the left and two nested frames on the right for the warranty
// and the consumer. The nested frames belong to fraJob, so hiding that one frame hides the whole
// page.
void frmCRMServiceAction::declareJobPage()
{
    const QString job = QStringLiteral("fraJob");
    const unsigned readOnly = controls::Locked;
    const unsigned lines = controls::MultiLine | controls::ScrollVertical;
    QList<ControlDecl> decls = {
        {Kind::Frame, job, "Service Job Information", 120, 1320, kPageWidth, 7320},
        {Kind::Label, "lblDepartment", "Department", 120, 330, 1700, 255, job},
        {Kind::ComboBox, "cboDepartment", "", 1860, 300, 1800, 315, job, -1, 0, 2},
        {Kind::Label, "lblDistrict", "District", 120, 690, 1700, 255, job},
        {Kind::ComboBox, "cboDistrict", "", 1860, 660, 1800, 315, job, -1, 0, 2},
        {Kind::Label, "lblApptDate", "Appointment Date", 120, 1050, 1700, 255, job},
        {Kind::DTPicker, "txtApptDate", "", 1860, 1020, 1800, 315, job},
        {Kind::Label, "lblApptTime", "Time Slot", 120, 1410, 1700, 255, job},
        {Kind::ComboBox, "cboApptTime", "", 1860, 1380, 1800, 315, job},
        {Kind::Label, "lblTechAssign1", "Technician 1", 120, 1770, 1700, 255, job},
        {Kind::ComboBox, "cboTechAssign1", "", 1860, 1740, 1800, 315, job, -1, 0, 2},
        {Kind::Label, "lblTechAssign2", "Technician 2", 120, 2130, 1700, 255, job},
        {Kind::ComboBox, "cboTechAssign2", "", 1860, 2100, 1800, 315, job, -1, 0, 2},
        {Kind::CheckBox, "chkRepeatJob", "Repeat Job", 1860, 2490, 1800, 255, job},
        {Kind::Label, "lblSymptom", "Reported Symptoms", 120, 2850, 3440, 255, job},
        {Kind::TextBox, "txtSymptom", "", 120, 3120, kJobColumnWidth - 120, 1020, job, -1, readOnly | lines},
        {Kind::Label, "lblAddInstruction", "Special Instruction", 120, 4260, 3440, 255, job},
        {Kind::TextBox, "txtAddInstruction", "", 120, 4530, kJobColumnWidth - 120, 1020, job, -1, readOnly | lines},
        {Kind::Label, "lblCreateDate", "Create Date / Time", 120, 5730, 1700, 255, job},
        {Kind::TextBox, "txtCreateDate", "", 1860, 5700, kJobColumnWidth - 1860, 315, job, -1, readOnly},
        {Kind::Label, "lblCreateBy", "Created by", 120, 6090, 1700, 255, job},
        {Kind::TextBox, "txtCreateBy", "", 1860, 6060, kJobColumnWidth - 1860, 315, job, -1, readOnly},
        {Kind::Frame, "fraWarranty", "Warranty Information", kBoxFrameLeft, 180, kBoxFrameWidth, 2160, job},
        {Kind::Frame, "fraConsumer", "Consumer Information", kBoxFrameLeft, 2460, kBoxFrameWidth, 2160, job},
    };
    // The count comes from the table itself, so a row added there gets its box without a change
    // here. The boxes are appended after the frames they name as parent.
    decls += boxGrid(QStringLiteral("fraWarranty"), kWarrantyBoxes, int(std::size(kWarrantyBoxes)));
    decls += boxGrid(QStringLiteral("fraConsumer"), kConsumerBoxes, int(std::size(kConsumerBoxes)));
    declareControls(this, decls);
    cboDepartment = ctl<ComboBox>(this, "cboDepartment");
    cboDistrict = ctl<ComboBox>(this, "cboDistrict");
    cboStreet = ctl<ComboBox>(this, "cboStreet");
    txtApptDate = ctl<DTPicker>(this, "txtApptDate");
    txtNRIC = ctl<TextBox>(this, "txtNRIC");
}

// The frame takes the same rectangle as those of the other two pages, so they lie on top of each
// other and only their visibility decides which is seen.
void frmCRMServiceAction::declareServicePage()
{
    const QString service = QStringLiteral("fraService");
    const unsigned lines = controls::MultiLine | controls::ScrollVertical;
    // The three pickers for service date and times have a check box, so they can stand for "no
    // value", and loadScreen starts them that way. The appointment date on the job page has none
    // and starts at today.
    declareControls(this, {
        {Kind::Frame, service, "Service Actions Update", 120, 1320, kPageWidth, 7320},
        {Kind::Label, "lblDefectCode", "Pre-repair Observation Code and Details", 120, 330, 5000, 255, service},
        {Kind::ComboBox, "cboDefectCode", "", 120, 600, 1800, 315, service},
        {Kind::TextBox, "txtDefectDescription", "", 2040, 600, 6000, 315, service, -1, controls::Locked},
        {Kind::TextBox, "txtDefectRemark", "", 120, 990, 13200, 900, service, -1, lines},
        {Kind::Label, "lblRepairCode", "Repair Action Code and Details", 120, 2040, 5000, 255, service},
        {Kind::ComboBox, "cboRepairCode", "", 120, 2310, 1800, 315, service},
        {Kind::TextBox, "txtRepairDescription", "", 2040, 2310, 6000, 315, service, -1, controls::Locked},
        {Kind::TextBox, "txtRepairRemark", "", 120, 2700, 13200, 900, service, -1, lines},
        {Kind::Label, "lblTechRepair1", "Technician Repair 1", 120, 3780, 1900, 255, service},
        {Kind::ComboBox, "cboTechRepair1", "", 2100, 3750, 1800, 315, service, -1, 0, 2},
        {Kind::Label, "lblTechRepair2", "Technician Repair 2", 4200, 3780, 1900, 255, service},
        {Kind::ComboBox, "cboTechRepair2", "", 6150, 3750, 1800, 315, service, -1, 0, 2},
        {Kind::Label, "lblJobClosingCode", "Job Closing Code", 120, 4170, 1900, 255, service},
        {Kind::ComboBox, "cboJobClosingCode", "", 2100, 4140, 1800, 315, service, -1, 0, 2},
        {Kind::Label, "lblServiceDate", "Service Date", 120, 4560, 1900, 255, service},
        {Kind::DTPicker, "txtServiceDate", "", 2100, 4530, 1800, 315, service, -1, controls::CheckBoxStyle},
        {Kind::Label, "lblServiceFrom", "Time From", 4200, 4560, 1900, 255, service},
        {Kind::DTPicker, "txtServiceFrom", "", 6150, 4530, 1300, 315, service, -1, controls::CheckBoxStyle},
        {Kind::Label, "lblServiceTo", "Time To", 7650, 4560, 900, 255, service},
        {Kind::DTPicker, "txtServiceTo", "", 8550, 4530, 1300, 315, service, -1, controls::CheckBoxStyle},
    });
    cboDefectCode = ctl<ComboBox>(this, "cboDefectCode");
    cboRepairCode = ctl<ComboBox>(this, "cboRepairCode");
    // Limits what can be typed into either remark to 255 characters.
    for (const char* remark : {"txtDefectRemark", "txtRepairRemark"})
        ctl<TextBox>(this, QString::fromLatin1(remark))->setMaxLength(255);
}

void frmCRMServiceAction::declarePartsPage()
{
    const QString parts = QStringLiteral("fraParts");
    const unsigned right = controls::AlignRight;
    // For results the user reads but does not type: amount, net amount and the two totals.
    const unsigned shown = right | controls::Locked;
    // Four columns of a label and its box; the description takes the last two.
    auto label = [&](const char* name, const char* caption, int column, int row) {
        // Column and row count from 0. Column 2, row 1 puts a label at left 120 + 2 * 3440 = 7000
        // and top 330 + 360 = 690.
        return ControlDecl{Kind::Label, name, caption, 120.0 + column * 3440, 330.0 + row * 360, 1880, 255, parts};
    };
    // Places a box 1920 to the right of its label and 30 higher, which centres the text beside it:
    // column 2, row 1 gives left 8920 and top 660.
    auto at = [&](Kind kind, const char* name, int column, int row, unsigned style = 0, double width = 1500) {
        return ControlDecl{kind, name, "", 2040.0 + column * 3440, 300.0 + row * 360, width, 315, parts, -1, style};
    };
    // The description's width of 4940 is one column step and one box, 3440 + 1500, so it ends at
    // 13860 like the boxes of the last column. The warehouse list is written out because it needs
    // a value after the style that the helper does not pass; its position is that of column 3, row
    // 1.
    declareControls(this, {
        {Kind::Frame, parts, "Parts and Services Update", 120, 1320, kPageWidth, 7320},
        label("lblLineNo", "Line #", 0, 0),
        at(Kind::TextBox, "txtLineNo", 0, 0, right),
        label("lblPartsCode", "Service / Parts Code", 1, 0),
        at(Kind::ComboBox, "cboPartsCode", 1, 0),
        label("lblPartsName", "Description", 2, 0),
        at(Kind::TextBox, "txtPartsName", 2, 0, 0, 4940),
        label("lblQty", "Quantity", 0, 1),
        at(Kind::TextBox, "txtQty", 0, 1, right),
        label("lblUnitPrice", "Unit Price", 1, 1),
        at(Kind::TextBox, "txtUnitPrice", 1, 1, right),
        label("lblLineAmount", "Amount", 2, 1),
        at(Kind::TextBox, "txtLineAmount", 2, 1, shown),
        label("lblWarehouse", "Warehouse", 3, 1),
        {Kind::ComboBox, "cboWarehouse", "", 2040 + 3 * 3440, 660, 1500, 315, parts, -1, 0, 2},
        label("lblDiscountRate", "Discount Rate (%)", 0, 2),
        at(Kind::TextBox, "txtDiscountRate", 0, 2, right),
        label("lblDiscountAmount", "Discount", 1, 2),
        at(Kind::TextBox, "txtDiscountAmount", 1, 2, right),
        label("lblNetAmount", "Net Amount", 2, 2),
        at(Kind::TextBox, "txtNetAmount", 2, 2, shown),
        label("lblLocation", "Location", 3, 2),
        at(Kind::ComboBox, "cboLocation", 3, 2),
        label("lblGSTrate", "GST Rate (%)", 0, 3),
        at(Kind::TextBox, "txtGSTrate", 0, 3, right),
        label("lblGSTamount", "GST Amount", 1, 3),
        at(Kind::TextBox, "txtGSTamount", 1, 3, right),
        {Kind::FlexGrid, "grdParts", "", 120, 1860, 13920, 4740, parts},
        {Kind::Label, "lblTotalAmount", "Total Amount", 7020, 6780, 1300, 255, parts},
        {Kind::TextBox, "txtTotalAmount", "", 8340, 6750, 1500, 315, parts, -1, shown},
        {Kind::Label, "lblGSTtotal", "GST Total", 10080, 6780, 1200, 255, parts},
        {Kind::TextBox, "txtGSTtotal", "", 11340, 6750, 1500, 315, parts, -1, shown},
    });
    cboWarehouse = ctl<ComboBox>(this, "cboWarehouse");
    cboLocation = ctl<ComboBox>(this, "cboLocation");
    grdParts = ctl<FlexGrid>(this, "grdParts");
}

void frmCRMServiceAction::connectEvents()
{
    connect(tabOption, &TabStrip::Click, this, &frmCRMServiceAction::tabOption_Click);
    connect(cboClient, &ComboBox::DropDown, this, &frmCRMServiceAction::cboClient_DropDown);
    // Once left, the client box is passed over by Tab.
    connect(cboClient, &ComboBox::LostFocus, this, [this] { cboClient->setFocusPolicy(Qt::ClickFocus); });
    connect(cboJobNo, &ComboBox::DropDown, this, &frmCRMServiceAction::cboJobNo_DropDown);
    connect(cboDepartment, &ComboBox::Click, this, &frmCRMServiceAction::cboDepartment_Click);
    connect(cmdCloseJob, &CommandButton::Click, this, &frmCRMServiceAction::cmdCloseJob_Click);
    // A change in quantity, unit price or discount rate recomputes the line at once. The discount
    // amount can be typed as well and has its own handler.
    for (const char* box : {"txtQty", "txtUnitPrice", "txtDiscountRate"})
        connect(ctl<TextBox>(this, QString::fromLatin1(box)), &TextBox::Change, this,
                &frmCRMServiceAction::Compute_Parts_Amounts);
    connect(ctl<TextBox>(this, QStringLiteral("txtDiscountAmount")), &TextBox::Change, this,
            &frmCRMServiceAction::txtDiscountAmount_Change);
    connect(cboLocation, &ComboBox::DropDown, this, &frmCRMServiceAction::cboLocation_DropDown);
    // Pairs each code list with its code type, so that one loop connects both.
    const std::pair<ComboBox*, const char*> codes[] = {{cboDefectCode, "DEFECT"}, {cboRepairCode, "REPAIR"}};
    for (const auto& [list, type] : codes) {
        const QString codeType = QString::fromLatin1(type);
        const char* description = list == cboDefectCode ? "txtDefectDescription" : "txtRepairDescription";
        // The handler keeps copies of the list pointer, the type and the description box's name,
        // because the loop's variables are gone when a click comes. The department is read at the
        // click, so the description follows the one chosen then.
        connect(list, &ComboBox::Click, this, [this, list, codeType, description] {
            setTextOf(this, description, Get_ServiceCode_Descr(codeType, list->Text(), cboDepartment->Text()));
        });
    }
}

// ---- load, activation, tool bar -----------------------------------------------------------

void frmCRMServiceAction::loadScreen()
{
    Show_Current_Client(cboClient);
    Load_Generic_List(cboStreet, QStringLiteral("street_name"), QStringLiteral("tbl_street"));
    Load_Parameter_Combo(cboDistrict, QStringLiteral("SERVICE DISTRICT"), true);
    Load_Parameter_Combo(findControl(this, QStringLiteral("cboJobClosingCode")), QStringLiteral("JOB_CLOSE_CODE"), true);
    Load_Department_Combo(cboDepartment);
    Load_Grid_Title(QStringLiteral("CRMSERVICEUPD"), 1, *grdParts, nullptr, QString());
    // Only hours and minutes are shown, and both times start empty so that no service time is
    // suggested before one is entered.
    for (const char* name : {"txtServiceFrom", "txtServiceTo"}) {
        auto* time = ctl<DTPicker>(this, QString::fromLatin1(name));
        time->setFormat(dtpCustom);
        time->setCustomFormat(QStringLiteral("HH:mm"));
        time->setValue(QVariant());
    }
    ctl<DTPicker>(this, "txtServiceDate")->setValue(QVariant());
    // The appointment date is the only picker that starts with a value, today's date.
    txtApptDate->setValue(platform::now().date());
}

// A preview the screen left open goes with it.
void frmCRMServiceAction::Form_Unload(bool& Cancel)
{
    Close_Report_Window();
    Screen::Form_Unload(Cancel);
}

// The constructor hides every page, so the tab's click is run by hand to show the selected one.
// This happens at each activation and also refreshes m_sPageKey.
void frmCRMServiceAction::Form_Activate()
{
    Screen::Form_Activate();
    tabOption_Click();
}

// The Job and Service pages show two parts of one record and are cleared together, while on the
// Parts page the job stays loaded. Before a page is current the key is empty and nothing happens.
void frmCRMServiceAction::cmdClear()
{
    if (m_sPageKey == kJob || m_sPageKey == kService)
        Clear_Service_Job();
    else if (m_sPageKey == kParts)
        Clear_Parts_Line();
}

// Saving from either the Job or the Service page sends the same job. The result is not needed
// here; cmdCloseJob_Click is where it counts.
void frmCRMServiceAction::cmdSave()
{
    if (m_sPageKey == kJob || m_sPageKey == kService)
        Save_Service_Action();
    else if (m_sPageKey == kParts)
        Save_Parts_Line();
}

void frmCRMServiceAction::cmdHelp()
{
    Show_Online_Help(Name());
}

// ---- pages -------------------------------------------------------------------------------

void frmCRMServiceAction::selectPage(const QString& key)
{
    tabOption->Tabs().Item(int(Get_Tab_Index(key, *tabOption)))->setSelected(true);
}

// Makes the selected tab's page the visible one. The Service and Parts pages need a job number, so
// without one the user is told so and sent back to Job. No selected tab gives an empty key, which
// is treated the same way.
void frmCRMServiceAction::tabOption_Click()
{
    Tab* selected = tabOption->SelectedItem();
    m_sPageKey = selected ? selected->Key() : QString();
    if (m_sPageKey != kJob && vb::Trim(cboJobNo->Text()).isEmpty()) {
        say(QStringLiteral("Please selected required service job"));
        // Selecting the Job tab runs this click again for it.
        selectPage(kJob);
        return;
    }
    // Exactly one of the three frames stays visible for a known key. They overlap, so a new page
    // needs its line here too.
    findControl(this, QStringLiteral("fraJob"))->setVisible(m_sPageKey == kJob);
    findControl(this, QStringLiteral("fraService"))->setVisible(m_sPageKey == kService);
    findControl(this, QStringLiteral("fraParts"))->setVisible(m_sPageKey == kParts);
    // A job can be closed from the Service page only, where its repair and closing codes are
    // entered.
    cmdCloseJob->setEnabled(m_sPageKey == kService);
}

// ---- the job -----------------------------------------------------------------------------

void frmCRMServiceAction::cboClient_DropDown()
{
    // Opening the list serves as the trigger for the look-up.
    framework::lookup::closeListAfterLookUp(cboClient);
    QString client = cboClient->Text();
    Client_Help(cboClient, client, QStringLiteral("CODE"), nullptr, false);
    // The client is read from the box again, after the look-up, so the warehouses are those of the
    // client now chosen. A job loaded for the previous client no longer matches jobKey, and saving
    // is refused until a job is loaded again.
    Load_Client_Warehouse_Combo(cboWarehouse, cboClient->Text(), QString());
}

void frmCRMServiceAction::cboJobNo_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboJobNo);
    // Without a client there is no look-up, and a job number already typed goes straight to
    // Load_Service_Job.
    if (!vb::Trim(cboClient->Text()).isEmpty()) {
        // Slot 1 narrows the search to the client and slot 2 passes on what was typed as the job
        // number.
        QStringList request = framework::newSearchList(QStringLiteral("CRM JOB"));
        request[1] = cboClient->Text();
        request[2] = cboJobNo->Text();
        QStringList chosenRow = framework::newResultList();
        // A cancelled look-up answers empty values, and they are taken as they are.
        QString client, custNo, jobNo;
        Popup_Help(request, chosenRow, client, custNo, jobNo);
        // The customer number has no box of its own; it travels in the tag of the NRIC box.
        // Load_Service_Job sets the tag again from the record.
        txtNRIC->setTag(custNo);
        g_sCRMCustNo = custNo;
        cboJobNo->setText(jobNo);
    }
    Load_Service_Job();
}

// Identifies a job by client and number, ignoring case and outer blanks, so "abc" with " j12 "
// equals "ABC" with "J12". The tab between them keeps client "A" with job "B1" apart from client
// "AB" with job "1".
QString frmCRMServiceAction::jobKey() const
{
    return vb::Trim(cboClient->Text()).toUpper() + u'\t' + vb::Trim(cboJobNo->Text()).toUpper();
}

// Fills the pages from the job's record. A blank number, a failed query or an unknown job returns
// early and leaves the boxes and m_sLoadedJob as they were, so the key keeps describing the job
// actually shown.
void frmCRMServiceAction::Load_Service_Job()
{
    if (vb::Trim(cboJobNo->Text()).isEmpty())
        return;
    const QString client = cboClient->Text();
    auto rs = ExecuteSQL(crm::callOf(QStringLiteral("crm_job_get "), {C(client), C(cboJobNo->Text())}));
    if (!rs || rs->Eof())
        return;
    auto text = [&](const char* column) { return rs->Text(QString::fromLatin1(column)); };
    crm::showJobRecord(this, *rs);
    txtNRIC->setTag(text("cust_no"));
    // Skips cboStreet, whose name starts with "c"; the street is chosen in its list further down.
    for (const BoxColumn& b : kConsumerBoxes)
        if (b.box[0] == 't')
            setTextOf(this, b.box, text(b.column));
    setTextOf(this, "txtCountry", vb::Trim(text("Country")));
    for (const BoxColumn& b : kWarrantyBoxes) {
        // The raw value is needed for the date test. A date column without a valid date gives an
        // empty box, a valid one is written with the month's full name.
        const QVariant value = rs->Fields(QString::fromLatin1(b.column));
        const bool inWords = kWordDates.contains(QString::fromLatin1(b.column));
        setTextOf(this, b.box,
                  inWords ? (vb::IsDate(value) ? vb::Format(value, QStringLiteral("dd mmmm yyyy")) : QString())
                          : rs->Text(QString::fromLatin1(b.column)));
    }
    Find_In_List(text("district"), cboDistrict);
    crm::showInList(cboStreet, text("Street"));

    // The department's lists are filled before the job's own choices are found in them.
    if (!Find_In_List(text("department"), cboDepartment))
        Find_In_List(GetProd_Dept(client, text("item_no")), cboDepartment);
    crm::findJobChoices(this, *rs);
    // Both codes are copied out before the record set is closed, because they can be looked for
    // only after the code lists have been loaded.
    const QString defect = text("defect_code");
    const QString repair = text("repair_code");
    rs->Close();

    // Read back from the list rather than from the record, since the department may have come from
    // the item when the job's own was not found.
    const QString department = cboDepartment->Text();
    Load_ServiceCode(cboDefectCode, QStringLiteral("DEFECT"), department);
    Load_ServiceCode(cboRepairCode, QStringLiteral("REPAIR"), department);
    // A code the lists lack shows no description, not the one of the job shown before.
    for (const char* description : {"txtDefectDescription", "txtRepairDescription"})
        setTextOf(this, description, QString());
    // Comes after the lists are filled and the descriptions emptied: choosing a code runs the
    // list's Click handler, which writes the description, and emptying later would wipe it.
    Find_In_List(defect, cboDefectCode);
    Find_In_List(repair, cboRepairCode);

    // Set only once a record has been shown. From here on Save_Service_Action accepts this client
    // and job number and no other.
    m_sLoadedJob = jobKey();
    Load_Parts_Grid();
}

// Refills both pairs of technician lists and the time slots for the chosen department. Choices in
// those five lists belong to a department, so they have to be made after this has run.
void frmCRMServiceAction::cboDepartment_Click()
{
    const QString department = cboDepartment->Text();
    Load_DeptStaff(department, QStringLiteral("ACTIVE"), findControl(this, QStringLiteral("cboTechAssign1")),
                   findControl(this, QStringLiteral("cboTechAssign2")));
    Load_DeptStaff(department, QStringLiteral("ACTIVE"), findControl(this, QStringLiteral("cboTechRepair1")),
                   findControl(this, QStringLiteral("cboTechRepair2")));
    Load_ApptTime(department, findControl(this, QStringLiteral("cboApptTime")));
}

// Empties the job but keeps the client, so another of the client's jobs can be looked up next.
void frmCRMServiceAction::Clear_Service_Job()
{
    cboJobNo->Clear();
    crm::clearJobBoxes(this);
    // Index -1 takes away the choice and keeps the entries, which loadScreen fills only once. The
    // street is included because the loop over the consumer's boxes passes it over.
    for (ComboBox* list : {cboDepartment, cboStreet, cboDistrict})
        list->setListIndex(-1);
    for (const BoxColumn& b : kWarrantyBoxes)
        setTextOf(this, b.box, QString());
    for (const BoxColumn& b : kConsumerBoxes)
        if (b.box[0] == 't')
            setTextOf(this, b.box, QString());
    txtNRIC->setTag(QString());
    // An empty key can never equal jobKey, which contains at least the tab, so nothing can be
    // saved until a job is loaded.
    m_sLoadedJob.clear();
    // The job number is gone by now, and the other pages cannot be shown without one.
    selectPage(kJob);
}

// Answers true only when the job was really saved. The checks run from the cheapest up, and each
// refusal tells the user why and sends nothing.
bool frmCRMServiceAction::Save_Service_Action()
{
    if (vb::Trim(cboJobNo->Text()).isEmpty()) {
        say(QStringLiteral("Please specify Service Job"));
        return false;
    }
    // A job number typed without the look-up loaded nothing: the boxes would send
    // another job's record under it.
    if (jobKey() != m_sLoadedJob) {
        say(QStringLiteral("Job %1 of client %2 is not the job shown. Please choose it from the Job Number list "
                           "before saving.")
                .arg(vb::Trim(cboJobNo->Text()), vb::Trim(cboClient->Text())),
            platform::vbCritical);
        return false;
    }
    // The slot is on the Job page but is required when saving from the Service page too.
    if (vb::Trim(crm::textOf(this, "cboApptTime")).isEmpty()) {
        say(QStringLiteral("Please specify appointment time slot"));
        return false;
    }
    const crm::JobAnswer answer = crm::sendServiceJob(this, cboJobNo->Text());
    // A refused save leaves the status the job has.
    if (answer.saved)
        txtJobStatus->setText(answer.jobStatus);
    return answer.saved;
}

void frmCRMServiceAction::cmdCloseJob_Click()
{
    // The save is passed as a callable whose answer tells closeJob whether the job was stored.
    crm::closeJob(this, cboJobNo->Text(), [this] { return Save_Service_Action(); });
}

// ---- the parts lines ---------------------------------------------------------------------

void frmCRMServiceAction::Compute_Parts_Amounts()
{
    crm::computePartAmounts(this);
}

void frmCRMServiceAction::txtDiscountAmount_Change()
{
    crm::partDiscountAmountChanged(this);
}

void frmCRMServiceAction::cboLocation_DropDown()
{
    crm::lookUpPartLocation(this);
}

void frmCRMServiceAction::Load_Parts_Grid()
{
    // The number is taken from the box at the time of the call; Load_Service_Job calls this last,
    // when box and loaded job agree.
    crm::loadPartsGrid(this, cboJobNo->Text());
}

void frmCRMServiceAction::Save_Parts_Line()
{
    crm::savePartLine(this, cboJobNo->Text());
}

// Empties the entry boxes and the grid while the job itself stays loaded. Loading the job again
// fills the grid through Load_Parts_Grid.
void frmCRMServiceAction::Clear_Parts_Line()
{
    crm::clearPartLine(this);
    // Cuts the grid back to a single row, which is then no longer a fixed one.
    grdParts->setRows(1);
    grdParts->setFixedRows(0);
    // The totals are the grid's; with the grid cut back they have nothing to sum.
    for (const char* total : {"txtTotalAmount", "txtGSTtotal"})
        setTextOf(this, total, QString());
}
