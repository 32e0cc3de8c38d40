/*
 * Runs the complaint screen of one client: a history list, an entry page for a single complaint
 * and its resolution, and a page that maintains the codes both use. The tool bar handlers act on
 * the page held in m_sPage, which tabPage_Click sets, and on the client in cboClient, which goes
 * into the server calls for complaints and codes. A complaint goes from DATA ENTRY to WAITING to
 * CLOSED through moveTo, and the text in txtStatus decides which half of the entry page accepts
 * input. After a save the lists are read again from the server, not patched locally.
 */
#include "customer_service/frmEventLog.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "customer_service/CRMShared.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/OnlineHelp.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"

#include <QApplication>

using namespace controls;
using crm::C;
using crm::say;
using crm::setTextOf;
using crm::textOf;

namespace {

// The three page keys must match the tab keys given in the constructor, because tabPage_Click
// copies the selected tab's key into m_sPage and the tool bar handlers compare it with these.
const QString kHistory = QStringLiteral("HISTORY");
const QString kEntry = QStringLiteral("ENTRY");
const QString kCode = QStringLiteral("CODE");
// These two serve twice: as keys of the tabs in tabCodeType and as the type argument of the
// complaint code calls. Changing one changes what is asked of the server.
const QString kComplaintType = QStringLiteral("COMPLAINT");
const QString kResolutionType = QStringLiteral("RESOLUTION");
// The statuses are compared with the text the server returns, and QString equality respects case,
// so a different spelling there would leave both halves of the entry page disabled.
const QString kDataEntry = QStringLiteral("DATA ENTRY");
const QString kWaiting = QStringLiteral("WAITING");
const QString kClosed = QStringLiteral("CLOSED");

// The complaint's columns in the order of the history grid's cells; dates are cells 0 and 9.
const char* const kComplaintColumns[] = {"complaint_date",  "Reference",         "Status",         "complaint_code",
                                         "complaint_detail", "resolution_code",   "resolution_detail",
                                         "complaint_name",  "doc_type",          "Last_Update",    "maker"};
// Same principle for the code grid: grdCode_Click reads cells 0 to 4 by position and
// Load_Code_Grid treats cell 5 as the date, so a column moved here must be moved there too.
const char* const kCodeColumns[] = {"Code", "Description", "category_1", "category_2", "category_3", "Last_Update",
                                    "maker"};

// Turns one field into grid text. A null date gives an empty cell and other dates follow
// g_sDateFormat; columns not flagged as dates are taken as plain text.
QString cellText(const platform::Recordset& rs, const char* column, bool date)
{
    const QString name = QString::fromLatin1(column);
    if (date) {
        const QVariant value = rs.Fields(name);
        return value.isNull() ? QString() : vb::Format(value, g_sDateFormat);
    }
    return rs.Text(name);
}

// The three page frames share this top and height, so they lie on the same spot inside the tab
// strip: 1320 + 6600 = 7920, just above the strip's lower edge at 840 + 7200 = 8040.
constexpr double kPageTop = 1320;
constexpr double kPageHeight = 6600;

} // namespace

// Builds the controls of all three pages once, and only then connects the events, so signals
// raised while tabs are being added do not reach handlers whose control pointers are still unset.
// Data is first read in loadScreen.
frmEventLog::frmEventLog() : Screen(QStringLiteral("frmEventLog"), 14400, 8160)
{
    setCaption(QStringLiteral("Manage - Complaints Maintenance"));
    setupPosition_ = QStringLiteral("CENTRE");
    declareControls(this, {
        {Kind::Frame, "fraClient", "Client", 120, 60, 14160, 720},
        {Kind::Label, "lblClient", "Client", 240, 330, 700, 255, "fraClient"},
        {Kind::ComboBox, "cboClient", "", 1000, 300, 2100, 315, "fraClient"},
        {Kind::TabStrip, "tabPage", "", 120, 840, 14160, 7200},
        {Kind::Frame, "fraHistory", "Events History", 240, kPageTop, 13920, kPageHeight},
        {Kind::Label, "lblRequiredStatus", "Select Required Status", 240, 330, 2200, 255, "fraHistory"},
        {Kind::ComboBox, "cboRequiredStatus", "", 2520, 300, 2100, 315, "fraHistory", -1, 0, 2},
        {Kind::FlexGrid, "grdHistory", "", 240, 780, 13440, 5640, "fraHistory"},
    });
    cboClient = ctl<ComboBox>(this, "cboClient");
    cboClient->setToolTipText(QStringLiteral("Client Code"));
    tabPage = ctl<TabStrip>(this, "tabPage");
    const std::array<std::array<const char*, 3>, 3> pages = {{
        {"HISTORY", "Events", "Events History"},
        {"ENTRY", "Details Entry", "Event Details Entry and Resolution"},
        {"CODE", "Code Setup", "Maintenance of Complaint and Resolution codes"},
    }};
    // The key added here is what tabPage_Click later reads back; the caption is only for display.
    for (const auto& [key, caption, tip] : pages)
        tabPage->Tabs().Add(0, QString::fromLatin1(key), QString::fromLatin1(caption))
            ->setToolTipText(QString::fromLatin1(tip));
    cboRequiredStatus = ctl<ComboBox>(this, "cboRequiredStatus");
    grdHistory = ctl<FlexGrid>(this, "grdHistory");
    declareEntryPage();
    declareCodePage();
    connectEvents();
}

frmEventLog::~frmEventLog() = default;

// Declares the entry page as two frames nested in fraEntry. Disabling a nested frame disables its
// boxes and its button together, which is how applyFrameRule closes a whole step. Contact,
// document reference and the Amend button stand directly in fraEntry, so they stay usable when
// both halves are closed.
void frmEventLog::declareEntryPage()
{
    const QString entry = QStringLiteral("fraEntry");
    const QString complaint = QStringLiteral("fraComplaint");
    const QString resolution = QStringLiteral("fraResolution");
    const unsigned lines = MultiLine | ScrollVertical;
    // Positions count from the parent frame, not from the screen: cmdRelease at 11880 with width
    // 1440 ends at 13320, inside the 13440 of fraComplaint.
    declareControls(this, {
        {Kind::Frame, entry, "Events and Resolutions Entry", 240, kPageTop, 13920, kPageHeight},
        {Kind::Label, "lblReference", "Event Reference", 240, 330, 1600, 255, entry},
        {Kind::TextBox, "txtReference", "", 1900, 300, 1800, 315, entry},
        {Kind::Label, "lblDate", "Date", 3960, 330, 900, 255, entry},
        {Kind::DTPicker, "txtDate", "", 4920, 300, 1700, 315, entry},
        {Kind::Label, "lblStatus", "Status", 6900, 330, 900, 255, entry},
        {Kind::TextBox, "txtStatus", "", 7860, 300, 1800, 315, entry, -1, Locked},
        {Kind::CommandButton, "cmdAmend", "Amend", 12240, 270, 1440, 375, entry},
        {Kind::Label, "lblComplaintPerson", "Contact Name", 240, 730, 1600, 255, entry},
        {Kind::TextBox, "txtComplaintPerson", "", 1900, 700, 4720, 315, entry},
        {Kind::Label, "lblDocRef", "Document Ref", 6900, 730, 1300, 255, entry},
        {Kind::TextBox, "txtDocRef", "", 8220, 700, 3000, 315, entry},
        {Kind::Frame, complaint, "Event Information", 240, 1140, 13440, 2580, entry},
        {Kind::Label, "lblComplaint", "Event Code", 240, 330, 1700, 255, complaint},
        {Kind::ComboBox, "cboComplaint", "", 2000, 300, 2100, 315, complaint, -1, 0, 2},
        {Kind::TextBox, "txtComplaint", "", 4200, 300, 7500, 315, complaint, -1, Locked},
        {Kind::Label, "lblComplaintDetail", "Details", 240, 730, 1700, 255, complaint},
        {Kind::TextBox, "txtComplaintDetail", "", 2000, 700, 9700, 1680, complaint, -1, lines},
        {Kind::CommandButton, "cmdRelease", "Release", 11880, 2010, 1440, 375, complaint},
        {Kind::Frame, resolution, "Resolution Information", 240, 3840, 13440, 2580, entry},
        {Kind::Label, "lblResolution", "Resolution Code", 240, 330, 1700, 255, resolution},
        {Kind::ComboBox, "cboResolution", "", 2000, 300, 2100, 315, resolution, -1, 0, 2},
        {Kind::TextBox, "txtResolution", "", 4200, 300, 7500, 315, resolution, -1, Locked},
        {Kind::Label, "lblResolutionDetail", "Details", 240, 730, 1700, 255, resolution},
        {Kind::TextBox, "txtResolutionDetail", "", 2000, 700, 9700, 1680, resolution, -1, lines},
        {Kind::CommandButton, "cmdActioned", "Actioned", 11880, 2010, 1440, 375, resolution},
    });
    txtReference = ctl<TextBox>(this, "txtReference");
    // A blank reference is a valid input: Save_Complaint sends it as it is and writes the
    // reference the server returns into this box.
    txtReference->setToolTipText(QStringLiteral("BLANK for system-generated."));
    txtReference->setMaxLength(20);
    txtDate = ctl<DTPicker>(this, "txtDate");
    txtStatus = ctl<TextBox>(this, "txtStatus");
    fraComplaint = ctl<Frame>(this, "fraComplaint");
    fraResolution = ctl<Frame>(this, "fraResolution");
    cboComplaint = ctl<ComboBox>(this, "cboComplaint");
    cboResolution = ctl<ComboBox>(this, "cboResolution");
    ctl<TextBox>(this, "txtComplaintDetail")->setToolTipText(QStringLiteral("Complaint Details"));
    ctl<TextBox>(this, "txtResolutionDetail")->setToolTipText(QStringLiteral("Resolution Details"));
}

// Declares the code page, where one grid and one set of boxes serve both event and resolution
// codes. The tab selected in tabCodeType decides which type they show.
void frmEventLog::declareCodePage()
{
    const QString code = QStringLiteral("fraCode");
    declareControls(this, {
        {Kind::Frame, code, "Code Maintenance", 240, kPageTop, 13920, kPageHeight},
        {Kind::TabStrip, "tabCodeType", "", 240, 270, 5400, 390, code},
        {Kind::FlexGrid, "grdCode", "", 240, 720, 13440, 3900, code},
        {Kind::Label, "lblCode", "Code", 240, 4800, 1400, 255, code},
        {Kind::ComboBox, "cboCode", "", 1700, 4770, 2700, 315, code},
        {Kind::Label, "lblCodeDescription", "Description", 4620, 4800, 1300, 255, code},
        {Kind::TextBox, "txtCode", "", 5940, 4770, 7740, 315, code},
        {Kind::Label, "lblCategory1", "Category 1", 240, 5250, 1400, 255, code},
        {Kind::ComboBox, "cboCategory1", "", 1700, 5220, 2700, 315, code},
        {Kind::Label, "lblCategory2", "Category 2", 4620, 5250, 1300, 255, code},
        {Kind::ComboBox, "cboCategory2", "", 5940, 5220, 2700, 315, code},
        {Kind::Label, "lblCategory3", "Category 3", 8880, 5250, 1300, 255, code},
        {Kind::ComboBox, "cboCategory3", "", 10200, 5220, 2700, 315, code},
    });
    tabCodeType = ctl<TabStrip>(this, "tabCodeType");
    // The keys are the type values themselves, so tabCodeType_Click can use the selected key as
    // m_sCodeType without translating it.
    tabCodeType->Tabs().Add(0, kComplaintType, QStringLiteral("Event Codes"));
    tabCodeType->Tabs().Add(0, kResolutionType, QStringLiteral("Resolution Codes"));
    grdCode = ctl<FlexGrid>(this, "grdCode");
    cboCode = ctl<ComboBox>(this, "cboCode");
    cboCategory1 = ctl<ComboBox>(this, "cboCategory1");
    cboCategory2 = ctl<ComboBox>(this, "cboCategory2");
    cboCategory3 = ctl<ComboBox>(this, "cboCategory3");
}

// Joins the controls to their handlers. It needs the pointers set by the constructor and by both
// declare methods, so it must run after them.
void frmEventLog::connectEvents()
{
    connect(tabPage, &TabStrip::Click, this, &frmEventLog::tabPage_Click);
    connect(tabCodeType, &TabStrip::Click, this, &frmEventLog::tabCodeType_Click);
    connect(cboClient, &ComboBox::Click, this, &frmEventLog::cboClient_Click);
    connect(cboClient, &ComboBox::DropDown, this, &frmEventLog::cboClient_DropDown);
    connect(cboRequiredStatus, &ComboBox::Click, this, &frmEventLog::cboRequiredStatus_Click);
    connect(grdHistory, &FlexGrid::Click, this, &frmEventLog::grdHistory_Click);
    connect(grdCode, &FlexGrid::Click, this, &frmEventLog::grdCode_Click);
    connect(ctl<CommandButton>(this, "cmdRelease"), &CommandButton::Click, this, &frmEventLog::cmdRelease_Click);
    connect(ctl<CommandButton>(this, "cmdActioned"), &CommandButton::Click, this, &frmEventLog::cmdActioned_Click);
    connect(ctl<CommandButton>(this, "cmdAmend"), &CommandButton::Click, this, &frmEventLog::cmdAmend_Click);
    connect(cboCode, &ComboBox::Change, this, [this] { Validate_Key_Field(cboCode, 50); });
    // The key code arrives by reference, so assigning to it replaces the typed character with its
    // upper-case form before the box takes it.
    for (ComboBox* box : {cboCode, cboCategory1, cboCategory2, cboCategory3})
        connect(box, &ComboBox::KeyPress, this, [](int& keyAscii) { keyAscii = framework::upperCaseKey(keyAscii); });
    // In a Qt dialog, Enter can press an auto-default button. Switching that off keeps Enter in a
    // text box from moving a complaint to its next status.
    for (const char* button : {"cmdRelease", "cmdActioned", "cmdAmend"})
        ctl<CommandButton>(this, QString::fromLatin1(button))->setAutoDefault(false);
}

// ---- opening ------------------------------------------------------------------------------

void frmEventLog::loadScreen()
{
    Load_Grid_Title(QStringLiteral("EVENTLOG1"), 3, *grdHistory, nullptr, QString());
    Load_Grid_Title(QStringLiteral("EVENTLOG2"), 2, *grdCode, nullptr, QString());
    // Set before the client is shown, because cboClient_Click passes m_sCodeType to the server and
    // a Click raised by that step would otherwise send an empty type.
    m_sCodeType = kComplaintType;
    Show_Current_Client(cboClient);
    txtDate->setValue(platform::now().date());
    txtStatus->setText(kDataEntry);
    Load_Parameter_Combo(cboRequiredStatus, QStringLiteral("COMPLAINT STATUS"), true);
    // ALL is added by hand after the parameter values are loaded, and it has to be in the list
    // before the next line can look it up.
    cboRequiredStatus->AddItem(QStringLiteral("ALL"));
    Find_In_List(QStringLiteral("ALL"), cboRequiredStatus);
    tabPage_Click();
    tabCodeType_Click();
}

void frmEventLog::cmdHelp()
{
    Show_Online_Help(Name());
}

// ---- pages --------------------------------------------------------------------------------

void frmEventLog::tabPage_Click()
{
    const Tab* tab = tabPage->SelectedItem();
    m_sPage = tab ? tab->Key() : kHistory;
    // A complaint picked in the history changes txtStatus while the entry page is hidden; applying
    // the rule on entry makes the open half fit that complaint.
    if (m_sPage == kEntry)
        applyFrameRule();
    else if (m_sPage == kCode)
        tabCodeType_Click();
    findControl(this, QStringLiteral("fraHistory"))->setVisible(m_sPage == kHistory);
    findControl(this, QStringLiteral("fraEntry"))->setVisible(m_sPage == kEntry);
    findControl(this, QStringLiteral("fraCode"))->setVisible(m_sPage == kCode);
}

// Opens the half of the entry page that fits the status: event information for DATA ENTRY,
// resolution for WAITING. With CLOSED, or any other text, both are disabled. Code that changes
// txtStatus has to call this afterwards, as moveTo and cmdClear do.
void frmEventLog::applyFrameRule()
{
    fraComplaint->setEnabled(txtStatus->Text() == kDataEntry);
    fraResolution->setEnabled(txtStatus->Text() == kWaiting);
}

// Codes belong to a client, so a new client means new lists, and the code grid too if it is on
// view. On another page the grid can wait, since tabPage_Click reloads it when the code page is
// opened. The history keeps its rows until it is asked for again.
void frmEventLog::cboClient_Click()
{
    reloadCodeLists();
    if (m_sPage == kCode)
        Load_Code_Grid();
}

// Refills the two code boxes of the entry page with their fixed types, and the box of the code
// page with the type selected there.
void frmEventLog::reloadCodeLists()
{
    Load_ComplaintList(cboComplaint, cboClient->Text(), kComplaintType);
    Load_ComplaintList(cboResolution, cboClient->Text(), kResolutionType);
    Load_ComplaintList(cboCode, cboClient->Text(), m_sCodeType);
}

// Replaces the plain drop-down with the client lookup, then calls the Click handler itself so the
// code lists follow whatever client the box now holds.
void frmEventLog::cboClient_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboClient);
    QString client = cboClient->Text();
    Client_Help(cboClient, client, QStringLiteral("CODE"), nullptr, false);
    cboClient_Click();
}

// Refills a box with the codes of one client and type. The list is emptied before the query, so a
// call that answers nothing leaves it empty rather than showing another client's codes. A widget
// that is not a ComboBox is left untouched.
void frmEventLog::Load_ComplaintList(QWidget* cboBox, const QString& sClient, const QString& sType)
{
    auto* list = qobject_cast<ComboBox*>(cboBox);
    if (!list)
        return;
    list->Clear();
    auto rs = ExecuteSQL(QStringLiteral("get_complaint_code ") + C(sClient) + QStringLiteral(", ") + C(sType));
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext())
        list->AddItem(rs->Text(QStringLiteral("Code")));
}

// ---- the history list and the entry page ---------------------------------------------------

void frmEventLog::Load_Complaints(const QString& client, const QString& reference, const QString& status)
{
    auto rs = ExecuteSQL(QStringLiteral("get_complaint ") + C(client) + QStringLiteral(", ") + C(reference)
                         + QStringLiteral(", ") + C(status));
    if (!rs)
        return;
    if (vb::Trim(reference).isEmpty()) {
        Load_Grid_Title(QStringLiteral("EVENTLOG1"), 3, *grdHistory, nullptr, QString());
        // Cuts the grid back to its heading row, so rows of the earlier query do not stay below
        // the new ones.
        grdHistory->setRows(1);
        QList<QStringList> rows;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            // Cells 0 and 9 are complaint_date and Last_Update, the two columns that need date
            // formatting.
            for (int i = 0; i < int(std::size(kComplaintColumns)); ++i)
                row << cellText(*rs, kComplaintColumns[i], i == 0 || i == 9);
            rows << row;
        }
        grdHistory->loadRows(rows);
        // The heading is fixed only when there is a record under it; with no records Rows is 1 and
        // the fixed count becomes 0.
        grdHistory->setFixedRows(grdHistory->Rows() > 1 ? 1 : 0);
        // The remembered row belonged to the old contents, so the next click must start without
        // one.
        m_nHistoryRow = 0;
        return;
    }
    if (rs->Eof())
        return;
    const QVariant date = rs->Fields(QStringLiteral("complaint_date"));
    // A complaint without a date leaves the picker as it was.
    if (!date.isNull())
        txtDate->setValue(date);
    txtStatus->setText(rs->Text(QStringLiteral("Status")));
    setTextOf(this, "txtComplaintPerson", rs->Text(QStringLiteral("complaint_name")));
    setTextOf(this, "txtDocRef", rs->Text(QStringLiteral("doc_type")));
    Find_In_List(rs->Text(QStringLiteral("complaint_code")), cboComplaint);
    setTextOf(this, "txtComplaintDetail", rs->Text(QStringLiteral("complaint_detail")));
    Find_In_List(rs->Text(QStringLiteral("resolution_code")), cboResolution);
    setTextOf(this, "txtResolutionDetail", rs->Text(QStringLiteral("resolution_detail")));
}

// Passing a blank reference selects the list form of Load_Complaints, filtered by the status
// chosen above the grid.
void frmEventLog::reloadHistory()
{
    Load_Complaints(cboClient->Text(), QString(), cboRequiredStatus->Text());
}

void frmEventLog::cboRequiredStatus_Click()
{
    reloadHistory();
}

// Loads the clicked complaint into the entry page without changing the page. With fewer than two
// rows there is only the heading, so the click is ignored.
void frmEventLog::grdHistory_Click()
{
    if (grdHistory->Rows() < 2)
        return;
    // The previous row goes in and the new one is kept, so the next click knows which row was
    // selected before.
    m_nHistoryRow = Grid_Select_Row(m_nHistoryRow, *grdHistory);
    // Cell 1 is Reference in kComplaintColumns.
    const QString reference = grdHistory->TextMatrix(grdHistory->Row(), 1);
    txtReference->setText(reference);
    Load_Complaints(cboClient->Text(), reference, QString());
}

// Sends the whole entry page to the server and returns true only if it answers with sqlstatus 0. A
// blank client stops it before any call. Otherwise the history is read again, whether the
// complaint was taken or refused.
bool frmEventLog::Save_Complaint()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        say(QStringLiteral("Invalid Client."), platform::vbCritical);
        return false;
    }
    const QString date = txtDate->isNull() ? QString() : vb::Format(txtDate->date(), g_sDateFormat);
    // The arguments are passed by position, so their order is part of the call. The status is read
    // from txtStatus, which is why moveTo changes that box before saving.
    const QStringList args = {C(cboClient->Text()),
                              C(txtReference->Text()),
                              C(txtStatus->Text()),
                              crm::D(date),
                              C(textOf(this, "txtComplaintPerson")),
                              C(cboComplaint->Text()),
                              C(textOf(this, "txtComplaintDetail")),
                              C(cboResolution->Text()),
                              C(textOf(this, "txtResolutionDetail")),
                              C(textOf(this, "txtDocRef")),
                              C(g_oLogin->User_ID())};
    bool accepted = false;
    // A call that answers nothing has been logged by the call routine; the boxes stay.
    if (auto rs = ExecuteSQL(QStringLiteral("update_complaint ") + args.join(QStringLiteral(", "))); rs && !rs->Eof()) {
        if (rs->Fields(QStringLiteral("sqlstatus")).toInt() != 0) {
            say(rs->Text(QStringLiteral("sqlmsg")), platform::vbCritical);
        } else {
            // The server's values replace the local ones: a blank reference becomes the one it
            // assigned, and the status is the one it stored, even if another was sent.
            txtReference->setText(rs->Text(QStringLiteral("Reference")));
            txtStatus->setText(rs->Text(QStringLiteral("Status")));
            accepted = true;
        }
    }
    reloadHistory();
    return accepted;
}

// Saves the complaint under a new status and puts the old one back if the save fails. Release, for
// example, sets WAITING; if the server confirms it, the event half closes, the resolution half
// opens and the focus lands on cboResolution. If it is refused, the box returns to DATA ENTRY and
// the event half stays open.
void frmEventLog::moveTo(const QString& status)
{
    const QString before = txtStatus->Text();
    txtStatus->setText(status);
    if (!Save_Complaint())
        txtStatus->setText(before);
    applyFrameRule();
    reloadHistory();
    // The button pressed may stand in a part the rule has just closed: the focus goes on
    // to the part now open, else to the contact.
    if (QWidget* focus = QApplication::focusWidget(); !focus || !focus->isEnabled() || !isAncestorOf(focus)) {
        if (fraResolution->isEnabled())
            cboResolution->setFocus();
        else if (fraComplaint->isEnabled())
            cboComplaint->setFocus();
        else
            ctl<TextBox>(this, "txtComplaintPerson")->setFocus();
    }
}

// The button stands in fraComplaint, so under applyFrameRule it can be pressed only while the
// status is DATA ENTRY.
void frmEventLog::cmdRelease_Click()
{
    moveTo(kWaiting);
}

// Stands in fraResolution, open under WAITING or after Amend. Once CLOSED is confirmed both halves
// are disabled, so moveTo sends the focus to the contact box.
void frmEventLog::cmdActioned_Click()
{
    moveTo(kClosed);
}

// Lets users with access level 50 or higher into the resolution whatever the status, for instance
// on a CLOSED complaint. The status itself does not change, and the opening lasts only until
// applyFrameRule runs again.
void frmEventLog::cmdAmend_Click()
{
    fraResolution->setEnabled(g_oLogin->AccessLvl() >= 50);
}

// ---- the tool bar -------------------------------------------------------------------------

void frmEventLog::cmdGet()
{
    if (m_sPage == kHistory) {
        reloadHistory();
    } else if (m_sPage == kEntry) {
        if (vb::Trim(txtReference->Text()).isEmpty())
            Load_Complaints(cboClient->Text(), QString(), QString());
        else
            Load_Complaints(cboClient->Text(), txtReference->Text(), QString());
    } else if (m_sPage == kCode) {
        Get_Complaint_Code();
    }
}

// On the entry page this stores the complaint under its present status; moving it on is left to
// Release and Actioned. The history page has nothing to save.
void frmEventLog::cmdSave()
{
    if (m_sPage == kEntry)
        Save_Complaint();
    else if (m_sPage == kCode)
        Save_Complaint_Code();
}

void frmEventLog::cmdDelete()
{
    if (m_sPage == kEntry) {
        if (txtStatus->Text() != kDataEntry)
            say(QStringLiteral("Complaint Processed - Deletion not Allowed."), platform::vbCritical);
    } else if (m_sPage == kCode) {
        Delete_Complaint_Code();
    }
}

// Empties the boxes of the current page. On the entry page it also returns to DATA ENTRY with a
// blank reference, so the next save goes out as a new complaint.
void frmEventLog::cmdClear()
{
    if (m_sPage == kEntry) {
        txtStatus->setText(kDataEntry);
        txtReference->setText(QString());
        txtDate->setValue(platform::now().date());
        cboComplaint->setListIndex(-1);
        for (const char* box : {"txtComplaint", "txtComplaintDetail", "txtResolution", "txtResolutionDetail"})
            setTextOf(this, box, QString());
        cboResolution->setListIndex(-1);
        cboResolution->setText(QString());
    } else if (m_sPage == kCode) {
        cboCode->setListIndex(-1);
        setTextOf(this, "txtCode", QString());
        for (ComboBox* box : {cboCategory1, cboCategory2, cboCategory3})
            box->setListIndex(-1);
    }
    // Needed because the status may just have gone back to DATA ENTRY; without it the event half
    // would stay disabled after clearing a WAITING or CLOSED complaint.
    applyFrameRule();
}

// ---- the code page ------------------------------------------------------------------------

void frmEventLog::tabCodeType_Click()
{
    const Tab* tab = tabCodeType->SelectedItem();
    m_sCodeType = tab ? tab->Key() : kComplaintType;
    Load_ComplaintList(cboCode, cboClient->Text(), m_sCodeType);
    Load_Code_Grid();
    const QString group = m_sCodeType == kComplaintType ? QStringLiteral("JOB_CODE") : QStringLiteral("REPAIR_CODE");
    for (ComboBox* box : {cboCategory1, cboCategory2, cboCategory3})
        Load_Parameter_Combo(box, group, true);
}

// Shows the codes of the current client and type. Unlike the history, the grid is cut to its
// heading before the query, so a call that answers nothing leaves no old codes on view.
void frmEventLog::Load_Code_Grid()
{
    Load_Grid_Title(QStringLiteral("EVENTLOG2"), 2, *grdCode, nullptr, QString());
    grdCode->setRows(1);
    auto rs = ExecuteSQL(QStringLiteral("get_complaint_code ") + C(cboClient->Text()) + QStringLiteral(", ")
                         + C(m_sCodeType));
    if (rs) {
        QList<QStringList> rows;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            for (int i = 0; i < int(std::size(kCodeColumns)); ++i)
                row << cellText(*rs, kCodeColumns[i], i == 5);
            rows << row;
        }
        grdCode->loadRows(rows);
    }
    grdCode->setFixedRows(grdCode->Rows() > 1 ? 1 : 0);
}

// Copies the clicked row into the edit boxes without asking the server. Row 0 is the heading and a
// negative row means no selection, so both are ignored.
void frmEventLog::grdCode_Click()
{
    const int row = grdCode->Row();
    if (row <= 0)
        return;
    Find_In_List(grdCode->TextMatrix(row, 0), cboCode);
    setTextOf(this, "txtCode", grdCode->TextMatrix(row, 1));
    Find_In_List(grdCode->TextMatrix(row, 2), cboCategory1);
    Find_In_List(grdCode->TextMatrix(row, 3), cboCategory2);
    Find_In_List(grdCode->TextMatrix(row, 4), cboCategory3);
}

// The common check before a code is read, saved or deleted. It stops at the first missing value,
// so the user sees one message at a time, and a value of only spaces counts as missing.
bool frmEventLog::clientAndCodeGiven()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        say(QStringLiteral("Invalid Client."), platform::vbCritical);
        return false;
    }
    if (vb::Trim(cboCode->Text()).isEmpty()) {
        say(QStringLiteral("Invalid Code."), platform::vbCritical);
        return false;
    }
    return true;
}

// Uses the same call as the grid with the code as a third argument, and takes the first record.
// When none is found the boxes keep their contents.
void frmEventLog::Get_Complaint_Code()
{
    if (!clientAndCodeGiven())
        return;
    auto rs = ExecuteSQL(QStringLiteral("get_complaint_code ") + C(cboClient->Text()) + QStringLiteral(", ")
                         + C(m_sCodeType) + QStringLiteral(", ") + C(cboCode->Text()));
    if (!rs || rs->Eof())
        return;
    setTextOf(this, "txtCode", rs->Text(QStringLiteral("Description")));
    cboCategory1->setText(rs->Text(QStringLiteral("category_1")));
    cboCategory2->setText(rs->Text(QStringLiteral("category_2")));
    cboCategory3->setText(rs->Text(QStringLiteral("category_3")));
}

// Sends the code with its description and categories, shows the server's message and refreshes
// what depends on codes: the grid, and the lists on both the entry and code pages. The boxes are
// read into the arguments first, since cmdClear empties them at the end.
void frmEventLog::Save_Complaint_Code()
{
    if (!clientAndCodeGiven())
        return;
    const QStringList args = {C(cboClient->Text()),    C(m_sCodeType),          C(cboCode->Text()),
                              C(textOf(this, "txtCode")), C(cboCategory1->Text()), C(cboCategory2->Text()),
                              C(cboCategory3->Text()), C(g_oLogin->User_ID())};
    if (auto rs = ExecuteSQL(QStringLiteral("update_complaint_code ") + args.join(QStringLiteral(", ")));
        rs && !rs->Eof())
        say(rs->Text(QStringLiteral("sqlmsg")), platform::vbInformation);
    Load_Code_Grid();
    reloadCodeLists();
    cmdClear();
}

// Deletes the code in the box for the current client and type, then reloads the grid and the code
// list, so both show what the server still holds.
void frmEventLog::Delete_Complaint_Code()
{
    if (!clientAndCodeGiven())
        return;
    if (auto rs = ExecuteSQL(QStringLiteral("delete_complaint_code ") + C(cboClient->Text()) + QStringLiteral(", ")
                             + C(m_sCodeType) + QStringLiteral(", ") + C(cboCode->Text()));
        rs && !rs->Eof())
        say(rs->Text(QStringLiteral("sqlmsg")), platform::vbInformation);
    Load_Code_Grid();
    // The list is refilled; the code typed stays in the box, as the other code fields do.
    const QString typed = cboCode->Text();
    // Refilling starts by clearing the list, which is why the typed code is read beforehand and
    // written back afterwards.
    Load_ComplaintList(cboCode, cboClient->Text(), m_sCodeType);
    cboCode->setText(typed);
}
