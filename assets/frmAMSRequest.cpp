/*
 * Lets a user enter, look up, save and submit asset maintenance requests, and browse them by
 * status. The request number box is the key shared by the parts: the list, the popup search and
 * the server's answer to a save put a number there, and Get_Request turns it into filled boxes,
 * status rows, a picture and enabled buttons. The option strip leaves its key in m_sOptionKey, and
 * Clear, Get and Save act by that key. Loading must therefore run the strip's handlers before the
 * first Clear, and the asset tree waits for the first activation.
 */
#include "assets/frmAMSRequest.h"

#include "assets/ProcedureAMS.h"
#include "controls/Colors.h"
#include "controls/Controls.h"
#include "controls/Declare.h"
#include "controls/TextFit.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <climits>

using namespace controls;

namespace {

const QString kRequestListPage = QStringLiteral("LIST");
// Serves as a key on two strips: the Request page of tabPage and the Request option of tabOption.
// Changing it moves both, along with the tests in cmdClear, cmdGet and cmdSave.
const QString kRequestPage = QStringLiteral("REQUEST");
const QString kOthersOption = QStringLiteral("OTHERS");
// Compared exactly, case included, with the status the server answers; Submit is enabled on this
// value alone.
const QString kRequestDataEntry = QStringLiteral("DATA ENTRY");

// The boxes the request record fills, with their columns.
const std::pair<const char*, const char*> kRequestBoxes[] = {
    {"txtRequestBy", "request_by"}, {"txtRefNo", "ref_no"},   {"txtRequestDesc", "request_desc"},
    {"txtResponse", "Response"},    {"txtRemark", "Remark"}, {"txtWorksOrder", "works_order"}};

} // namespace

// The order matters: declareRequest makes the frame that declareFaultsAndOthers names as parent,
// and connectEvents comes last because it uses the control pointers the declare methods fill in.
frmAMSRequest::frmAMSRequest() : Screen(QStringLiteral("frmAMSRequest"), 12960, 8640)
{
    setCaption(QStringLiteral("AMS Requests"));
    declareControls(this, {
        {Kind::Label, "lblCompany", "Company", 120, 150, 1000, 255},
        {Kind::ComboBox, "cboCompany", "", 1140, 120, 2580, 315},
        {Kind::TabStrip, "tabPage", "", 120, 480, 12720, 8100},
    });
    cboCompany = ctl<ComboBox>(this, "cboCompany");
    tabPage = ctl<TabStrip>(this, "tabPage");
    tabPage->Tabs().Add(0, kRequestListPage, QStringLiteral("List"));
    tabPage->Tabs().Add(0, kRequestPage, QStringLiteral("Request"));
    declareRequest();
    declareFaultsAndOthers();
    declareList();
    // The tree slides in over the left side of the screen, so it is made last.
    ams::declareAssetTree(this, 120, 900, ams::kTreeWidth, 7620);
    tvwAssets = ctl<TreeView>(this, "tvwAssets");
    tvwAssets->setToolTipText(QStringLiteral("Select to close listing"));
    // The tree slides open over the list and closed again.
    controls::markSlidingPanel(tvwAssets);
    connectEvents();
}

frmAMSRequest::~frmAMSRequest() = default;

// ---- the controls ----------------------------------------------------------------------

void frmAMSRequest::declareRequest()
{
    // Parent of every control declared here, so tabPage_Click shows or hides the whole page
    // through one frame.
    const QString rq = QStringLiteral("fraRequest");
    declareControls(this, {
        {Kind::Frame, rq, "", 180, 900, 12600, 7620, QString(), -1, NoBorder},
        {Kind::Label, "lblRequestNo", "Request No", 120, 270, 1380, 255, rq},
        {Kind::ComboBox, "cboRequestNo", "", 1560, 240, 1380, 315, rq},
        {Kind::Label, "lblStatus", "Status", 3060, 270, 1380, 255, rq},
        {Kind::TextBox, "txtStatus", "", 4500, 240, 1320, 315, rq},
        {Kind::Label, "lblRequestDate", "Request Date", 5940, 270, 1560, 255, rq},
        {Kind::TextBox, "txtRequestDate", "", 7560, 240, 1260, 315, rq},
        {Kind::Label, "lblAssetID", "Asset ID", 120, 630, 1380, 255, rq},
        {Kind::ComboBox, "cboAssetID", "", 1560, 600, 1380, 315, rq, -1, 0, 2},
        {Kind::Label, "lblSerialNo", "Serial Number", 3060, 630, 1380, 255, rq},
        {Kind::TextBox, "txtSerialNo", "", 4500, 600, 1320, 315, rq},
        {Kind::Label, "lblPriority", "Priority", 5940, 630, 1560, 255, rq},
        {Kind::ComboBox, "cboPriority", "", 7560, 600, 1260, 315, rq, -1, 0, 2},
        {Kind::Label, "lblAssetDescr", "Asset Name", 120, 990, 1380, 255, rq},
        {Kind::TextBox, "txtAssetDescr", "", 1560, 960, 4260, 315, rq},
        {Kind::Label, "lblRequestBy", "Request By", 5940, 990, 1560, 255, rq},
        {Kind::TextBox, "txtRequestBy", "", 7560, 960, 1260, 315, rq},
        {Kind::Label, "lblWarrantyFrom", "Warranty From", 120, 1350, 1380, 255, rq},
        {Kind::TextBox, "txtWarrantyFrom", "", 1560, 1320, 1380, 315, rq},
        {Kind::Label, "lblWarrantyTo", "Warranty To", 3060, 1350, 1380, 255, rq},
        {Kind::TextBox, "txtWarrantyTo", "", 4500, 1320, 1320, 315, rq},
        {Kind::Label, "lblAction", "Action", 5940, 1350, 1560, 255, rq},
        {Kind::ComboBox, "cboAction", "", 7560, 1320, 1260, 315, rq, -1, 0, 2},
        {Kind::Label, "lblRefNo", "Reference No", 120, 1710, 1380, 255, rq},
        {Kind::TextBox, "txtRefNo", "", 1560, 1680, 1380, 315, rq},
        {Kind::CommandButton, "cmdSubmit", "Submit", 7560, 1650, 1260, 375, rq},
        {Kind::Label, "lblRemark", "Reason for Cancellation / Rejection", 120, 2070, 3240, 255, rq},
        {Kind::TextBox, "txtRemark", "", 3420, 2040, 5400, 315, rq},
        {Kind::Image, "imgPhoto", "", 9000, 240, 3240, 2115, rq},
        {Kind::TabStrip, "tabOption", "", 11580, 2520, 900, 4920, rq},
    });
    cboRequestNo = ctl<ComboBox>(this, "cboRequestNo");
    cboAssetID = ctl<ComboBox>(this, "cboAssetID");
    cboAssetID->setToolTipText(QStringLiteral("Click dropdown button to open help list"));
    cboPriority = ctl<ComboBox>(this, "cboPriority");
    cboAction = ctl<ComboBox>(this, "cboAction");
    txtStatus = ctl<TextBox>(this, "txtStatus");
    cmdSubmit = ctl<CommandButton>(this, "cmdSubmit");
    imgPhoto = ctl<Image>(this, "imgPhoto");
    imgPhoto->setStretch(true);
    imgPhoto->setBorderStyle(1);
    tabOption = ctl<TabStrip>(this, "tabOption");
    // Puts the tabs on the right-hand side, one below the other, which suits a strip 900 wide and
    // 4920 high.
    tabOption->setShape(QTabBar::RoundedEast);
    tabOption->Tabs().Add(0, kRequestPage, QStringLiteral("Request"))->setToolTipText(QStringLiteral("Request Creation"));
    tabOption->Tabs().Add(0, kOthersOption, QStringLiteral("Others Info"))
        ->setToolTipText(QStringLiteral("Progress status and other information"));
}

// Both frames take the same place inside fraRequest, and tabOption_Click shows one at a time. They
// end at 120 + 11400 = 11520, just short of the option strip at 11580; a wider frame would run
// under the strip.
void frmAMSRequest::declareFaultsAndOthers()
{
    const QString faults = QStringLiteral("fraFaults");
    const QString others = QStringLiteral("fraOthers");
    const QString rq = QStringLiteral("fraRequest");
    const unsigned lines = MultiLine | ScrollVertical;
    declareControls(this, {
        {Kind::Frame, faults, "Faults Details", 120, 2520, 11400, 4920, rq},
        {Kind::TextBox, "txtRequestDesc", "", 120, 300, 11160, 2100, faults, -1, lines},
        {Kind::Label, "lblResponse", "Response", 120, 2520, 1500, 255, faults},
        {Kind::TextBox, "txtResponse", "", 120, 2790, 11160, 1980, faults, -1, lines},
        {Kind::Frame, others, "Progress Status and Other information", 120, 2520, 11400, 4920, rq},
        {Kind::Label, "lblSafetyNote", "Safe Handling Notes", 120, 330, 2000, 255, others},
        {Kind::TextBox, "txtSafetyNote", "", 120, 600, 5400, 1620, others, -1, lines},
        {Kind::Label, "lblWorksOrder", "Works Order No", 120, 2370, 1700, 255, others},
        {Kind::TextBox, "txtWorksOrder", "", 1860, 2340, 1500, 315, others},
        {Kind::Label, "lblWOdate", "Works Order Date", 120, 2730, 1700, 255, others},
        {Kind::TextBox, "txtWOdate", "", 1860, 2700, 1500, 315, others},
        {Kind::Label, "lblTechnician1", "Technician 1", 120, 3090, 1700, 255, others},
        {Kind::ComboBox, "cboTechnician1", "", 1860, 3060, 2400, 315, others},
        {Kind::Label, "lblTechnician2", "Technician 2", 120, 3450, 1700, 255, others},
        {Kind::ComboBox, "cboTechnician2", "", 1860, 3420, 2400, 315, others},
        {Kind::FlexGrid, "grdStatus", "", 5640, 330, 5640, 4440, others},
    });
    // These three boxes take at most 512 characters each; no other box on the screen is given a
    // limit here.
    for (const char* name : {"txtRequestDesc", "txtResponse", "txtSafetyNote"})
        ctl<TextBox>(this, QString::fromLatin1(name))->setMaxLength(512);
    grdStatus = ctl<FlexGrid>(this, "grdStatus");
}

// The grid ends at 120 + 6960 = 7080 and the status strip runs from 7140 to 7530, inside the
// frame's height of 7620. Making the grid taller means moving the strip as well.
void frmAMSRequest::declareList()
{
    const QString list = QStringLiteral("fraList");
    declareControls(this, {
        {Kind::Frame, list, "", 180, 900, 12600, 7620, QString(), -1, NoBorder},
        {Kind::FlexGrid, "grdRequest", "", 120, 120, 12360, 6960, list},
        // The strip takes the list's whole width at load: it starts at the list's edge.
        {Kind::TabStrip, "tabStatus", "", 0, 7140, 12600, 390, list},
    });
    tabStatus = ctl<TabStrip>(this, "tabStatus");
    tabStatus->setToolTipText(QStringLiteral("Maintenance Request Status"));
    struct StatusTab {
        const char* caption;
        const char* key;
    };
    // The key, not the caption, is what tabStatus_Click sends to the server: the tab shown as
    // "Completed" asks for "CLOSSED", and "All" asks for "%". Captions can be reworded freely,
    // keys cannot. The order counts too, since cboRequestNo_DropDown picks a tab by position.
    for (const StatusTab& t : {StatusTab{"Data Entry", "DATA ENTRY"}, StatusTab{"Waiting", "WAITING"},
                               StatusTab{"Works Order", "WORKSORDER"}, StatusTab{"Assigned", "ASSIGNED"},
                               StatusTab{"In Process", "INPROCESS"}, StatusTab{"Completed", "CLOSSED"},
                               StatusTab{"Cancelled", "CANCELLED"}, StatusTab{"All", "%"}})
        tabStatus->Tabs().Add(0, QString::fromLatin1(t.key), QString::fromLatin1(t.caption));
    tabStatus->Tabs().Item(QStringLiteral("CANCELLED"))->setToolTipText(QStringLiteral("Cancelled and Rejected"));
    grdRequest = ctl<FlexGrid>(this, "grdRequest");
}

// Several of these handlers are also called directly: loadScreen runs the page and option
// handlers, and tabPage_Click runs tabStatus_Click. They must work without a real click behind
// them.
void frmAMSRequest::connectEvents()
{
    connect(tabPage, &TabStrip::Click, this, &frmAMSRequest::tabPage_Click);
    connect(tabStatus, &TabStrip::Click, this, &frmAMSRequest::tabStatus_Click);
    connect(tabOption, &TabStrip::Click, this, &frmAMSRequest::tabOption_Click);
    connect(grdRequest, &FlexGrid::Click, this, &frmAMSRequest::grdRequest_Click);
    connect(cmdSubmit, &CommandButton::Click, this, &frmAMSRequest::cmdSubmit_Click);
    connect(cboRequestNo, &ComboBox::DropDown, this, &frmAMSRequest::cboRequestNo_DropDown);
    connect(cboAssetID, &ComboBox::DropDown, this, &frmAMSRequest::cboAssetID_DropDown);
    connect(cboCompany, &ComboBox::DropDown, this, &frmAMSRequest::cboCompany_DropDown);
    connect(tvwAssets, &TreeView::NodeClick, this, &frmAMSRequest::tvwAssets_NodeClick);
}

// ---- load, activation, tool bar -----------------------------------------------------------

void frmAMSRequest::loadScreen()
{
    // The grids get their titles before any rows: tabPage_Click below fills the request list, and
    // Get_Request later fills the status grid.
    Load_Grid_Title(QStringLiteral("AMS_REQUEST"), 1, *grdRequest, nullptr, QString());
    Load_Grid_Title(QStringLiteral("REQ_STATUS"), 0, *grdStatus, nullptr, QString());
    // Must come before tabPage_Click, because the list call sends the company this box shows.
    Show_Current_Company(cboCompany);
    // With a company already shown, the Tab key passes over the box, though a mouse click still
    // reaches it. An empty box keeps its normal place so that the user is led to fill it.
    if (!vb::Trim(cboCompany->Text()).isEmpty())
        cboCompany->setFocusPolicy(Qt::ClickFocus);
    // What the user only reads, on the information background; the works order's date
    // and technicians are the works-order screen's.
    for (const char* name : {"txtStatus", "txtRequestDate", "txtSerialNo", "txtAssetDescr", "txtWarrantyFrom",
                             "txtWarrantyTo", "txtSafetyNote", "txtWOdate"})
        Set_Control_Locked(findControl(this, QString::fromLatin1(name)), true, 1);
    for (const char* name : {"cboTechnician1", "cboTechnician2"})
        Set_Control_Enabled(findControl(this, QString::fromLatin1(name)), false, 1);
    // Coloured like the read-only boxes but left enabled, because its drop-down button opens the
    // asset tree.
    cboAssetID->setBackColor(vbInfoBackground);
    // The blank first entry lets the user take a chosen priority back; the action list below
    // begins the same way.
    for (const QString& item : {QString(), QStringLiteral("NORMAL"), QStringLiteral("URGENT"), QStringLiteral("CRITICAL")})
        cboPriority->AddItem(item);
    for (const QString& item :
         {QString(), QStringLiteral("APPROVED"), QStringLiteral("REJECTED"), QStringLiteral("CANCELLED")})
        cboAction->AddItem(item);
    tabPage_Click();
    // The screen starts with the Request option's Clear: today's date, no action.
    tabOption_Click();
    // Works only after tabOption_Click has stored the Request key in m_sOptionKey; called earlier,
    // cmdClear would return without setting anything.
    cmdClear();
}

// The tree is loaded and the status tabs are fitted on the first activation only; later ones stop
// after the base class. The width returned here is kept because toggleTree and Get_Asset_Data both
// need it.
void frmAMSRequest::Form_Activate()
{
    Screen::Form_Activate();
    if (!firstActivation_)
        return;
    m_dTreeWidth = ams::loadAndCloseTree(this);
    ams::fitStatusTabs(tabStatus, asControl(findControl(this, QStringLiteral("fraList")))->Width());
    firstActivation_ = false;
}

// Does nothing under the Others option, so boxes out of the user's sight are not emptied from
// there.
void frmAMSRequest::cmdClear()
{
    if (m_sOptionKey != kRequestPage)
        return;
    cboRequestNo->Clear();
    txtStatus->setText(QString());
    // Shown for information: the box is locked, and Save_Request does not send the date.
    setBox("txtRequestDate", vb::Format(platform::today(), g_sDateFormat));
    for (const auto& [name, column] : kRequestBoxes)
        setBox(name, QString());
    cboAssetID->Clear();
    cboPriority->setListIndex(-1);
    cboAction->setListIndex(-1);
    Load_Asset_Picture(imgPhoto, QString());
    // An action can be chosen only for a request that is WAITING; Get_Request enables the box
    // again when it reads one.
    Set_Control_Enabled(cboAction, false, 1);
    // Submit needs a request read in data entry; a blank number would submit nothing.
    cmdSubmit->setEnabled(false);
}

// Tests the option and not the page, so a number picked in the list can be read while the List
// page is still showing.
void frmAMSRequest::cmdGet()
{
    if (m_sOptionKey == kRequestPage)
        Get_Request();
}

// Saving is refused under Others, yet the Works Order No typed there is not lost: changing the
// option reads nothing from the server, and Save_Request sends that box along with the rest once
// the user is back on Request.
void frmAMSRequest::cmdSave()
{
    if (m_sOptionKey == kOthersOption) {
        Show_Message(QStringLiteral("Please switch to Request page before Save."), QString(), platform::vbCritical);
        return;
    }
    if (m_sOptionKey == kRequestPage)
        Save_Request();
}

// ---- pages -------------------------------------------------------------------------------

QString frmAMSRequest::company() const
{
    // Read from the box at each call and not kept, so every server call uses the company shown at
    // that moment.
    return cboCompany->Text();
}

QString frmAMSRequest::box(const char* name) const
{
    return controls::text(findControl(this, QString::fromLatin1(name)));
}

void frmAMSRequest::setBox(const char* name, const QString& value)
{
    controls::setText(findControl(this, QString::fromLatin1(name)), value);
}

// The page's data is read before its frame is shown. Opening the Request page reads the request
// again whenever a number is present, so the stored record replaces whatever was typed in its
// boxes.
void frmAMSRequest::tabPage_Click()
{
    Tab* tab = tabPage->SelectedItem();
    // With no tab selected the key is empty, nothing is read and both frames are hidden.
    const QString key = tab ? tab->Key() : QString();
    if (key == kRequestListPage)
        tabStatus_Click();
    else if (key == kRequestPage)
        Get_Request();
    findControl(this, QStringLiteral("fraList"))->setVisible(key == kRequestListPage);
    findControl(this, QStringLiteral("fraRequest"))->setVisible(key == kRequestPage);
}

// Asks the server for the rows of the company and status shown. Without a selected tab, the status
// goes out as an empty text.
void frmAMSRequest::tabStatus_Click()
{
    Tab* tab = tabStatus->SelectedItem();
    Load_Grid(*grdRequest, framework::callText(QStringLiteral("frmPopupHelp_grid_get "),
                                               {QStringLiteral("AMS_REQUEST"), company(), QString(),
                                                tab ? tab->Key() : QString()}));
    // The remembered row belonged to the rows just replaced; keeping it would hand Grid_Select_Row
    // a position from the old list at the next click.
    m_nListRow = 0;
}

// Sets the key that Clear, Get and Save test, then swaps the two frames. Screen and strip stay
// disabled until DoEvents returns, because it handles waiting events, and a second click let in
// there would start another switch inside this one.
void frmAMSRequest::tabOption_Click()
{
    setEnabled(false);
    tabOption->setEnabled(false);
    Tab* tab = tabOption->SelectedItem();
    m_sOptionKey = tab ? tab->Key() : QString();
    findControl(this, QStringLiteral("fraFaults"))->setVisible(m_sOptionKey == kRequestPage);
    findControl(this, QStringLiteral("fraOthers"))->setVisible(m_sOptionKey == kOthersOption);
    vb::DoEvents();
    tabOption->setEnabled(true);
    setEnabled(true);
}

// ---- the list and the request -------------------------------------------------------------

void frmAMSRequest::grdRequest_Click()
{
    // With fewer than two rows there is no request below the heading to pick.
    if (grdRequest->Rows() < 2)
        return;
    m_nListRow = Grid_Select_Row(m_nListRow, *grdRequest);
    // Column 0 holds the request number. It is only placed in the box here; the record is read
    // when the Request page is opened or Get is pressed.
    Combo_Show_Value(cboRequestNo, grdRequest->TextMatrix(grdRequest->Row(), 0));
}

// The drop-down button starts a search instead of opening a list. With an empty box the user is
// sent to the list of requests; with a typed text, that text goes to the popup together with the
// company and the status shown.
void frmAMSRequest::cboRequestNo_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboRequestNo);
    const QString typed = vb::Trim(cboRequestNo->Text());
    if (typed.isEmpty()) {
        // Both tabs are chosen by position, so adding or reordering tabs in the constructor or in
        // declareList changes where this leads.
        tabPage->Tabs().Item(1)->setSelected(true);
        tabStatus->Tabs().Item(1)->setSelected(true);
        return;
    }
    // Emptied only after the typed text has been kept. If the popup leaves the box blank,
    // Get_Request returns at once and the other boxes stay as they are.
    cboRequestNo->setText(QString());
    Popup_Help_Ex(QStringLiteral("AMS_REQUEST"), cboRequestNo, {company(), typed, txtStatus->Text()});
    Get_Request();
}

// The one reader of a request, used by Get, the Request page, the popup, Save and Submit. A blank
// number, a failed call or an empty answer leaves the screen unchanged.
void frmAMSRequest::Get_Request()
{
    if (vb::Trim(cboRequestNo->Text()).isEmpty())
        return;
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("ams_maintain_request_get "),
                                             {QStringLiteral("AMS_REQUEST"), company(), cboRequestNo->Text()}));
    if (!rs || rs->Eof())
        return;
    // The server's form of the number replaces the typed one, and the status rows and any later
    // save use it.
    cboRequestNo->setText(rs->Text(QStringLiteral("request_no")));
    txtStatus->setText(rs->Text(QStringLiteral("Status")));
    const QVariant date = rs->Fields(QStringLiteral("request_date"));
    // A null date gives an empty box and is never passed to Format.
    setBox("txtRequestDate", date.isNull() ? QString() : vb::Format(date, g_sDateFormat));
    for (const auto& [name, column] : kRequestBoxes)
        setBox(name, rs->Text(QString::fromLatin1(column)));
    Combo_Show_Value(cboAssetID, rs->Text(QStringLiteral("asset_id")));
    Find_In_List(rs->Text(QStringLiteral("Priority")), cboPriority);
    Find_In_List(rs->Text(QStringLiteral("Action")), cboAction);
    rs->Close();
    // Must run before the picture is loaded: it fills txtSerialNo, and the next line finds the
    // picture by that serial number.
    Get_Asset_Data(cboAssetID->Text());
    Load_Asset_Picture(imgPhoto, box("txtSerialNo"));
    Load_Request_Status();
    const QString status = txtStatus->Text();
    // The status decides what the user may do next. WAITING opens the action list and disables
    // Submit, DATA ENTRY does the reverse, and with any other status both are off.
    Set_Control_Enabled(cboAction, status == u"WAITING", 1);
    cmdSubmit->setEnabled(status == kRequestDataEntry);
}

// Uses the number in the box, so Get_Request calls it only after putting the server's number
// there.
void frmAMSRequest::Load_Request_Status()
{
    // The call text has no blank after the name: the first argument's own leading blank
    // separates them.
    Load_Grid(*grdStatus, QStringLiteral(" ams_maintain_request_status_get")
                              + QStringList{Sql_Value(QStringLiteral("REQ_STATUS"), QStringLiteral("C")),
                                            Sql_Value(company(), QStringLiteral("C")),
                                            Sql_Value(cboRequestNo->Text(), QStringLiteral("C"))}
                                    .join(QStringLiteral(", ")));
}

// Returns the server's status, where a negative value means refused. INT_MIN for a missing answer
// is negative too, so cmdSubmit_Click needs only one test to stop in either case.
int frmAMSRequest::Save_Request()
{
    auto c = [](const QString& text) { return Sql_Value(text, QStringLiteral("C")); };
    // The arguments go by position, sixteen in all. The empty third and last ones hold their
    // places; leaving one out or swapping two would put values into the wrong parameters.
    const QStringList values = {c(g_oLogin->User_ID()), c(QStringLiteral("Y")),   c(QString()),
                                c(company()),           c(cboRequestNo->Text()),  c(box("txtRequestBy")),
                                c(box("txtRefNo")),     c(cboAssetID->Text()),    c(box("txtRequestDesc")),
                                c(box("txtResponse")),  c(box("txtRemark")),      c(box("txtWorksOrder")),
                                c(txtStatus->Text()),   c(cboPriority->Text()),   c(cboAction->Text()),
                                c(QString())};
    auto rs = ExecuteSQL(QStringLiteral("ams_maintain_request_update ") + values.join(QStringLiteral(", ")));
    // No answer: nothing changes and nothing is said.
    if (!rs || rs->Eof())
        return INT_MIN;
    // The status row is read out before the recordset is closed, since the message is shown only
    // after Get_Request has made its own call.
    const StatusRow status = StatusRow::read(*rs);
    // Get_Request below reads by this number, so the answer's number has to be in the box first.
    cboRequestNo->setText(rs->Text(QStringLiteral("request_no")));
    // A refusal that answers no status leaves the one shown.
    if (const QString answered = rs->Text(QStringLiteral("Status")); !vb::Trim(answered).isEmpty())
        txtStatus->setText(answered);
    rs->Close();
    Get_Request();
    // Comes after the reread, so the user sees the message over the refreshed boxes. A status of
    // -1 shows as critical, 0 or more as information.
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
    return status.sqlstatus;
}

// Saves first, so the server releases the request as the boxes now show it.
void frmAMSRequest::cmdSubmit_Click()
{
    if (vb::Trim(cboRequestNo->Text()).isEmpty())
        return;
    // A request is released only once its save went through.
    if (Save_Request() >= 0)
        Execute_Update(QStringLiteral("ams_maintain_request_release ")
                       + QStringList{Sql_Value(g_oLogin->User_ID(), QStringLiteral("C")),
                                     Sql_Value(company(), QStringLiteral("C")),
                                     Sql_Value(cboRequestNo->Text(), QStringLiteral("C"))}
                             .join(QStringLiteral(", ")));
    // Runs whether or not the release was sent, so the status shown and the Submit button follow
    // what the server now holds.
    Get_Request();
}

// ---- the asset ----------------------------------------------------------------------------

void frmAMSRequest::Get_Asset_Data(const QString& assetId)
{
    // Each pair names a box and the column that fills it. All five boxes are locked in loadScreen,
    // so their values come from the asset and not from typing.
    ams::showAssetData(this, company(), assetId,
                       {{"txtSerialNo", "Serial_No"},
                        {"txtAssetDescr", "asset_descr"},
                        {"txtWarrantyFrom", "warranty_from"},
                        {"txtWarrantyTo", "warranty_to"},
                        {"txtSafetyNote", "safety_note"}},
                       m_dTreeWidth);
}

// The button opens or closes the asset tree in place of the box's own list, using the width kept
// at the first activation.
void frmAMSRequest::cboAssetID_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboAssetID);
    ams::toggleTree(tvwAssets, m_dTreeWidth);
}

void frmAMSRequest::tvwAssets_NodeClick(Node* node)
{
    if (!node)
        return;
    // Input is blocked while the asset is read, so a second click cannot start another read; the
    // two switches are undone in reverse order. A return added in between would leave the screen
    // disabled.
    Enable_Screen(this, false);
    setEnabled(false);
    const QString assetId = ams::assetIdOfNode(node->Key());
    // A node whose key yields no asset id changes nothing.
    if (!assetId.isEmpty())
        Get_Asset_Data(assetId);
    setEnabled(true);
    Enable_Screen(this, true);
}

void frmAMSRequest::cboCompany_DropDown()
{
    // The company is chosen first, because the tree loaded next has to belong to it.
    ams::chooseCompany(cboCompany);
    ams::loadCompanyTree(this);
}
