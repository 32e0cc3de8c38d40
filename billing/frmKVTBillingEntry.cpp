// The billable-activity screen's frame: its layout, the tab strip with each tab's
// tool-bar letters, the header with the client and the billing reference, Clear, and the
// Compute tab: the definitions of the ticked service types, the server's checks and one
// computation call per ticked type.

#include "billing/frmKVTBillingEntry.h"

#include "billing/BillingShared.h"
#include "billing/ProcedureKVT.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/OnlineHelp.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QStyle>
#include <optional>

namespace billing {

namespace {

using namespace controls;

// The keys identify the tabs in m_sTabKey. WAITING is the status in which a billing reference may
// still be computed or closed; the text box txtStatus is compared with it directly.
const QString kComputeTab = QStringLiteral("COMPUTE");
const QString kMaintainTab = QStringLiteral("MAINTAIN");
const QString kDebitTab = QStringLiteral("DEBIT");
const QString kWaitingStatus = QStringLiteral("WAITING");

// One service type box: the caption shown, the type sent to the server and an optional tool tip.
// Caption and type can differ, as with "Service" and SYSTEM.
struct ServiceTypeBox {
    const char* caption;
    const char* type;
    const char* tip;
};

// The boxes in the order the computation takes them.
const ServiceTypeBox kServiceTypeBoxes[] = {
    {"Adhoc", "ADHOC", "Compute adhoc service for period"},
    {"Service", "SYSTEM", "Compute System-derivable services for period"},
    {"Storage", "STORAGE", "Compute Storage for period"},
    {"Fixed", "FIXED", "Fixed Fee for period"},
    {"Transport", "TRANSPORT", ""},
};

// One type's answer to its computation call.
struct TypeAnswer {
    // The answers are collected during the run and reported together at its end, so each status is
    // kept with the type it belongs to.
    QString type;
    StatusRow status;
};

} // namespace

// The controls are declared before the events are connected, because the connect methods use the
// member pointers that the declare methods fill.
frmKVTBillingEntry::frmKVTBillingEntry() : Screen(QStringLiteral("frmKVTBillingEntry"), 15120, 8760)
{
    setCaption(QStringLiteral("Billing - Billable ActivityMaintenance"));
    declareHeader();
    declareCompute();
    declareMaintain();
    declareDebit();
    declareGrid();
    connectEvents();
    connectMaintainEvents();
    connectDebitEvents();
}

// Gives the letters for the tab in m_sTabKey, so that field must be set before the tool bar is
// refreshed. Any key other than the two tested gets the Compute letters.
QString frmKVTBillingEntry::toolBarLetters() const
{
    if (m_sTabKey == kMaintainTab)
        return QStringLiteral("CDGPVS");
    if (m_sTabKey == kDebitTab)
        return QStringLiteral("DGPV");
    return QStringLiteral("CGPV");
}

// ---- layout ----------------------------------------------------------------------------------

void frmKVTBillingEntry::declareHeader()
{
    // The tab strip covers 1260 to 4320 from the top. The three tab frames are siblings laid over
    // it, from 1680 to 4200, and the grid starts below at 4440. Moving one of them means checking
    // the others.
    declareControls(this, {
        {Kind::Label, "lblCompany", "Company", 150, 165, 1800, 255},
        {Kind::ComboBox, "cboCompany", "", 2010, 120, 2160, 315},
        {Kind::Label, "lblClient", "Client", 4470, 165, 1800, 255},
        {Kind::ComboBox, "cboClient", "", 6330, 120, 2160, 315},
        {Kind::Label, "lblCurrency", "Currency", 8790, 165, 1440, 255},
        {Kind::ComboBox, "cboCurrency", "", 10290, 120, 1800, 315, QString(), -1, 0, 2},
        {Kind::Label, "lblBillRef", "Billing Reference", 150, 525, 1800, 255},
        {Kind::ComboBox, "cboBillRef", "", 2010, 480, 2160, 315},
        {Kind::Label, "lblStatus", "Status", 4470, 525, 1800, 255},
        {Kind::TextBox, "txtStatus", "WAITING", 6330, 480, 2160, 315, QString(), -1, NoTabStop},
        {Kind::Label, "lblBillDateFrom", "Billing Date From", 150, 885, 1800, 255},
        {Kind::DTPicker, "dtpBillDateFrom", "", 2010, 840, 2160, 315, QString(), -1, 0, dtpShortDate},
        {Kind::Label, "lblBillDateTo", "Billing Date To", 4470, 885, 1800, 255},
        {Kind::DTPicker, "dtpBillDateTo", "", 6330, 840, 2160, 315, QString(), -1, 0, dtpShortDate},
        {Kind::TabStrip, "tabPage", "", 150, 1260, 14835, 3060},
    });
    cboCompany = ctl<ComboBox>(this, "cboCompany");
    cboClient = ctl<ComboBox>(this, "cboClient");
    cboCurrency = ctl<ComboBox>(this, "cboCurrency");
    cboBillRef = ctl<ComboBox>(this, "cboBillRef");
    txtStatus = ctl<TextBox>(this, "txtStatus");
    dtpBillDateFrom = ctl<DTPicker>(this, "dtpBillDateFrom");
    dtpBillDateTo = ctl<DTPicker>(this, "dtpBillDateTo");
    tabPage = ctl<TabStrip>(this, "tabPage");
    // The status is locked against typing because the code decides by its text whether a reference
    // may be computed, closed or reopened.
    Set_Control_Locked(txtStatus, true, 0);
    cboClient->setToolTipText(QStringLiteral("Only clients with active quotation"));
    // Compute has to stay the first tab: tabPage_Click goes back to item 1 when the Debit Note tab
    // is refused.
    tabPage->Tabs().Add(1, kComputeTab, QStringLiteral("Compute"))->setToolTipText(QStringLiteral("Compute Billable Services"));
    tabPage->Tabs().Add(2, kMaintainTab, QStringLiteral("Maintenance"))
        ->setToolTipText(QStringLiteral("Billable Services Maintenance"));
    tabPage->Tabs().Add(3, kDebitTab, QStringLiteral("Debit Note"))
        ->setToolTipText(QStringLiteral("Debit Note Generation and Data Deletion"));
}

// Builds the Compute frame. The service type boxes form a control array, one name with an index,
// generated from kServiceTypeBoxes, so a new type is added in that table and not here.
void frmKVTBillingEntry::declareCompute()
{
    const QString f = QStringLiteral("fraCompute");
    QList<ControlDecl> decls{
        {Kind::Frame, f, "Compute Billable Services", 285, 1680, 14550, 2520},
        {Kind::Label, "lblServiceTypes", "Services Type", 150, 315, 1515, 255, f},
    };
    int index = 0;
    for (const ServiceTypeBox& box : kServiceTypeBoxes) {
        // Each box stands 1650 to the right of the one before and is 1500 wide, which leaves a gap
        // of 150. The fifth starts at 1740 + 4 * 1650 = 8340 and ends at 9840, inside the frame's
        // 14550.
        decls.append({Kind::CheckBox, QStringLiteral("chkServiceType"), QString::fromLatin1(box.caption),
                      1740.0 + index * 1650.0, 270, 1500, 315, f, index});
        ++index;
    }
    decls.append({Kind::FlexGrid, QStringLiteral("grdCalculation"), QString(), 150, 690, 11955, 1710, f});
    decls.append({Kind::CommandButton, QStringLiteral("cmdComputeBillable"), QStringLiteral("Process"), 12390, 690,
                  1875, 600, f});
    declareControls(this, decls);
    fraCompute = ctl<Frame>(this, f);
    fraCompute->setToolTipText(QStringLiteral("Click Service Types to Select"));
    index = 0;
    for (const ServiceTypeBox& box : kServiceTypeBoxes) {
        CheckBox* check = ctl<CheckBox>(this, QStringLiteral("chkServiceType"), index++);
        // The tag holds the type as the server knows it. The definitions, the checks and the
        // computation all read it from here, never from the caption.
        check->setTag(QString::fromLatin1(box.type));
        if (*box.tip)
            check->setToolTipText(QString::fromLatin1(box.tip));
        // Appending in index order keeps the list position equal to the control index, and keeps
        // the order in which the ticked types are computed.
        chkServiceType.append(check);
    }
    grdCalculation = ctl<FlexGrid>(this, "grdCalculation");
    cmdComputeBillable = ctl<CommandButton>(this, "cmdComputeBillable");
    cmdComputeBillable->setToolTipText(QStringLiteral("Process Billable Service"));
    cmdComputeBillable->setAutoDefault(false);
}

// Builds the Maintenance frame. It has the same rectangle as the Compute and Debit Note frames and
// starts hidden; tabPage_Click shows one of the three at a time.
void frmKVTBillingEntry::declareMaintain()
{
    const QString f = QStringLiteral("fraMaintain");
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, f, "Billable Activity Maintenance", 285, 1680, 14550, 2520, QString(), -1, Hidden},
        {Kind::Label, "lblRef", "Source Ref", 150, 285, 1935, 255, f},
        {Kind::ComboBox, "cboRef", "", 2100, 240, 2100, 315, f},
        {Kind::Label, "lblLine", "Line #", 4320, 285, 1080, 255, f},
        {Kind::TextBox, "txtLine", "", 5475, 240, 1080, 315, f, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblBillingGroup", "Billing Group", 6765, 285, 1725, 255, f},
        {Kind::ComboBox, "cboBillingGroup", "", 8565, 240, 2160, 315, f, -1, 0, 2},
        {Kind::Label, "lblBillCode", "Billable Service Code", 150, 645, 1935, 255, f},
        {Kind::ComboBox, "cboBillCode", "", 2100, 600, 2100, 315, f},
        {Kind::Label, "lblDescription", "Billable Service Description", 4320, 645, 2805, 255, f},
        {Kind::TextBox, "txtDescription", "", 7125, 600, 7200, 315, f},
        {Kind::Label, "lblBillUOM", "Billing UOM", 150, 1005, 1935, 255, f},
        {Kind::ComboBox, "cboBillUOM", "", 2100, 960, 2100, 315, f, -1, 0, 2},
        {Kind::Label, "lblBillQuantity", "Quantity", 4320, 1005, 1080, 255, f},
        {Kind::TextBox, "txtBillQuantity", "", 5475, 960, 1515, 315, f, -1, AlignRight},
        {Kind::Label, "lblUnitRate", "Unit Rate", 7125, 1005, 1365, 255, f},
        {Kind::TextBox, "txtUnitRate", "", 8565, 960, 1515, 315, f, -1, AlignRight},
        {Kind::Label, "lblAmount", "Amount", 10290, 1005, 1080, 255, f},
        {Kind::TextBox, "txtAmount", "", 11445, 960, 1875, 315, f, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblItem", "Item Code", 150, 1365, 1935, 255, f},
        {Kind::TextBox, "txtItem", "", 2100, 1320, 1575, 315, f},
        {Kind::CommandButton, "cmdItemHelp", "...", 3705, 1320, 390, 315, f},
        {Kind::Label, "lblItemDescription", "Item Description", 4320, 1365, 1725, 255, f},
        {Kind::TextBox, "txtItemDescription", "", 6120, 1320, 8205, 315, f, -1, NoTabStop},
        {Kind::Label, "lblItemUOM", "Item UOM", 150, 1725, 1725, 255, f},
        {Kind::ComboBox, "cboItemUOM", "", 1950, 1680, 2160, 315, f, -1, 0, 2},
        {Kind::Label, "lblItemQty", "Item Quantity", 4320, 1725, 1725, 255, f},
        {Kind::TextBox, "txtItemQty", "", 6120, 1680, 1515, 315, f, -1, AlignRight},
    });
    fraMaintain = ctl<Frame>(this, f);
    cboRef = ctl<ComboBox>(this, "cboRef");
    txtLine = ctl<TextBox>(this, "txtLine");
    cboBillingGroup = ctl<ComboBox>(this, "cboBillingGroup");
    cboBillCode = ctl<ComboBox>(this, "cboBillCode");
    txtDescription = ctl<TextBox>(this, "txtDescription");
    cboBillUOM = ctl<ComboBox>(this, "cboBillUOM");
    txtBillQuantity = ctl<TextBox>(this, "txtBillQuantity");
    txtUnitRate = ctl<TextBox>(this, "txtUnitRate");
    txtAmount = ctl<TextBox>(this, "txtAmount");
    txtItem = ctl<TextBox>(this, "txtItem");
    cmdItemHelp = ctl<CommandButton>(this, "cmdItemHelp");
    txtItemDescription = ctl<TextBox>(this, "txtItemDescription");
    cboItemUOM = ctl<ComboBox>(this, "cboItemUOM");
    txtItemQty = ctl<TextBox>(this, "txtItemQty");
    // The line number, the amount and the item description are filled by code, so they are locked
    // against typing.
    for (TextBox* box : {txtLine, txtAmount, txtItemDescription})
        Set_Control_Locked(box, true, 0);
    cmdItemHelp->setAutoDefault(false);
    txtDescription->setMaxLength(255);
}

// Builds the Debit Note frame. Two of its buttons have names that differ by one letter,
// cmdDebitNote with a caption and cndDebitNote with an icon, so take care which one is meant.
void frmKVTBillingEntry::declareDebit()
{
    const QString f = QStringLiteral("fraDebit");
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, f, "Generate Debit Note", 285, 1680, 14550, 2520, QString(), -1, Hidden},
        {Kind::CommandButton, "cmdDebitNote", "Generate DN", 150, 300, 2160, 450, f},
        {Kind::Label, "lblInvoice", "Debit Note Number", 2595, 390, 2085, 255, f},
        {Kind::TextBox, "txtInvoice", "", 4755, 360, 2160, 315, f, -1, NoTabStop},
        {Kind::CommandButton, "cndDebitNote", "", 6990, 300, 540, 435, f},
        {Kind::CommandButton, "cmdBillRefClose", "Close Bill Reference", 7920, 300, 2880, 450, f},
        {Kind::CommandButton, "cmdBillRefReopen", "Reopen Bill Reference", 10950, 300, 2880, 450, f},
        {Kind::CommandButton, "cmdDeSelectAll", "DeSelect All", 150, 960, 2160, 450, f},
    });
    fraDebit = ctl<Frame>(this, f);
    cmdDebitNote = ctl<CommandButton>(this, "cmdDebitNote");
    txtInvoice = ctl<TextBox>(this, "txtInvoice");
    cndDebitNote = ctl<CommandButton>(this, "cndDebitNote");
    cmdBillRefClose = ctl<CommandButton>(this, "cmdBillRefClose");
    cmdBillRefReopen = ctl<CommandButton>(this, "cmdBillRefReopen");
    cmdDeSelectAll = ctl<CommandButton>(this, "cmdDeSelectAll");
    Set_Control_Locked(txtInvoice, true, 0);
    cmdDebitNote->setToolTipText(QStringLiteral("Process and Generate Debit Note"));
    cndDebitNote->setToolTipText(QStringLiteral("Process Debit Note"));
    cndDebitNote->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdBillRefClose->setToolTipText(QStringLiteral("Close Billable Activities"));
    cmdBillRefReopen->setToolTipText(QStringLiteral("Reactivate CLOSED billable activities"));
    for (CommandButton* b : {cmdDebitNote, cndDebitNote, cmdBillRefClose, cmdBillRefReopen, cmdDeSelectAll})
        b->setAutoDefault(false);
}

// Builds the activity grid shared by all three tabs, and the paging bar under it. The paging
// buttons are children of picPaging, so their positions are relative to it.
void frmKVTBillingEntry::declareGrid()
{
    declareControls(this, {
        {Kind::FlexGrid, "Grid", "", 150, 4440, 14835, 3780},
        {Kind::PictureBox, "picPaging", "", 150, 8280, 4320, 405, QString(), -1, NoBorder},
        {Kind::CommandButton, "cmdPage1", "", 0, 0, 540, 390, "picPaging"},
        {Kind::CommandButton, "cmdLast", "", 570, 0, 540, 390, "picPaging"},
        {Kind::Label, "lblPage", "Page", 1230, 75, 645, 255, "picPaging"},
        {Kind::TextBox, "txtPage", "1", 1875, 30, 870, 330, "picPaging", -1, AlignCenter},
        {Kind::CommandButton, "cmdNext", "", 2805, 0, 540, 390, "picPaging"},
        {Kind::CommandButton, "cmdPageLast", "", 3390, 0, 540, 390, "picPaging"},
    });
    Grid = ctl<FlexGrid>(this, "Grid");
    picPaging = ctl<PictureBox>(this, "picPaging");
    txtPage = ctl<TextBox>(this, "txtPage");
    cmdPage1 = ctl<CommandButton>(this, "cmdPage1");
    cmdLast = ctl<CommandButton>(this, "cmdLast");
    cmdNext = ctl<CommandButton>(this, "cmdNext");
    cmdPageLast = ctl<CommandButton>(this, "cmdPageLast");
    const std::pair<CommandButton*, QStyle::StandardPixmap> pictures[] = {
        {cmdPage1, QStyle::SP_MediaSkipBackward}, {cmdLast, QStyle::SP_MediaSeekBackward},
        {cmdNext, QStyle::SP_MediaSeekForward}, {cmdPageLast, QStyle::SP_MediaSkipForward}};
    // The tips are matched to the pictures by position, so both arrays must be changed together.
    const char* const tips[] = {"First page", "Previous page", "Next page", "Last page"};
    int i = 0;
    for (const auto& [button, picture] : pictures) {
        button->setIcon(QApplication::style()->standardIcon(picture));
        button->setToolTipText(QString::fromLatin1(tips[i++]));
        button->setAutoDefault(false);
    }
    // The tag holds a page number as text. It starts at 1 like txtPage, and cmdClear puts both
    // back to 1.
    cmdPageLast->setTag(QStringLiteral("1"));
}

// Connects the header, the tab strip and the Compute tab. The Maintenance and Debit Note tabs have
// connect methods of their own, called after this one.
void frmKVTBillingEntry::connectEvents()
{
    connect(tabPage, &TabStrip::Click, this, &frmKVTBillingEntry::tabPage_Click);
    upperCaseTyping(cboCompany);
    upperCaseTyping(cboClient);
    lookUpOnDropDown(cboCompany, [this] {
        QString company = cboCompany->Text();
        Company_Help(cboCompany, company, nullptr);
    });
    lookUpOnDropDown(cboClient, [this] {
        // Set before the look-up opens, because opening it can take the focus from the box.
        // cboClient_LostFocus uses the flag up and skips its work once.
        m_bClientLookUp = true;
        QString client = cboClient->Text();
        Company_Client_Help(cboClient, cboCompany->Text(), client, nullptr);
        // Called for its message alone: the user is told at once about a quotation that is running
        // out as of today. The answer that can stop a computation is asked for again later, with
        // the start of the period.
        ClientQuotationValidity(platform::now().date());
    });
    connect(cboClient, &ComboBox::LostFocus, this, &frmKVTBillingEntry::cboClient_LostFocus);
    lookUpOnDropDown(cboBillRef, [this] { cboBillRef_DropDown(); });
    // The source references offered are limited to the client in the header and to activities
    // still WAITING.
    lookUpOnDropDown(cboRef, [this] {
        Popup_Help_Ex(QStringLiteral("BILLABLE"), cboRef, {cboClient->Text(), cboRef->Text(), kWaitingStatus});
    });
    // Ticking or unticking any box runs the same handler, which rebuilds the definitions for all
    // the ticked boxes.
    for (CheckBox* box : chkServiceType)
        connect(box, &CheckBox::Click, this, &frmKVTBillingEntry::chkServiceType_Click);
    connect(cmdComputeBillable, &CommandButton::Click, this, &frmKVTBillingEntry::cmdComputeBillable_Click);
}

// ---- load, tabs, header ---------------------------------------------------------------------------

void frmKVTBillingEntry::loadScreen()
{
    Load_Grid_Title(QStringLiteral("BILLENTRYDET"), 2, *Grid, nullptr, QString());
    Load_Grid_Title(QStringLiteral("BILLENTRYCAL"), 0, *grdCalculation, nullptr, QString());
    // The page size is the number of 315-high rows that fit the grid: a height of 3780 gives 12.
    // The lower bound of 1 keeps paging from working with an empty page.
    m_nPageSize = std::max(1L, vb::CLng(vb::Round(Grid->Height() / 315.0)));
    Load_Parameter_Combo(cboCurrency, QStringLiteral("CURRENCY"), true);
    const QDate today = platform::now().date();
    // Goes back to the first of the month: on the 17th it adds 1 - 17 = -16 days. The period
    // offered is therefore the current month up to today.
    dtpBillDateFrom->setValue(QDateTime(today.addDays(1 - today.day()), QTime(0, 0)));
    dtpBillDateTo->setValue(QDateTime(today, QTime(0, 0)));
    txtStatus->setText(kWaitingStatus);
    Show_Current_Company(cboCompany, nullptr);
    // Comes last, since it sets m_sTabKey and with it the tool bar and the visible frame.
    tabPage_Click();
}

QDate frmKVTBillingEntry::dateFrom() const
{
    return dtpBillDateFrom->date();
}

QDate frmKVTBillingEntry::dateTo() const
{
    return dtpBillDateTo->date();
}

// Brings the tool bar, the frames and the grid's first column in line with the selected tab. It
// also runs once from loadScreen, where no click has happened.
void frmKVTBillingEntry::tabPage_Click()
{
    Tab* selected = tabPage->SelectedItem();
    m_sTabKey = selected ? selected->Key() : kComputeTab;
    // Column 0 is closed by default and opened for the Debit Note tab alone, where rows are
    // ticked. Its width follows the grid scale: 330 at a scale of 1.5 gives 495.
    Grid->setColWidth(0, 0);
    if (m_sTabKey == kDebitTab) {
        Grid->setColWidth(0, vb::Round(330 * g_dGridColScale));
        // Fewer than two rows means there is nothing below the title. The tab is then refused, and
        // the return keeps this pass from showing the Debit Note frame.
        if (Grid->Rows() < 2) {
            message(QStringLiteral("There is no activity to generate debit note."), platform::vbCritical);
            tabPage->Tabs().Item(1)->setSelected(true);
            return;
        }
        // The count of ticked rows starts from zero each time the Debit Note tab is entered.
        m_nTickedCount = 0;
        // Close and Reopen exclude each other: a WAITING reference can be closed, one with any
        // other status can be reopened.
        cmdBillRefClose->setEnabled(txtStatus->Text() == kWaitingStatus);
        cmdBillRefReopen->setEnabled(txtStatus->Text() != kWaitingStatus);
    }
    // toolBarLetters() reads m_sTabKey, so this call has to come after the assignment above.
    Set_Tool_Bar(Name(), Caption(), toolBarLetters());
    fraMaintain->setVisible(m_sTabKey == kMaintainTab);
    fraDebit->setVisible(m_sTabKey == kDebitTab);
    fraCompute->setVisible(m_sTabKey == kComputeTab);
}

void frmKVTBillingEntry::cboClient_LostFocus()
{
    // Disabling the header for a computation can push the focus out of the client box. Without
    // this test, that would reload the currency and the billing groups in the middle of the run.
    if (m_bComputing)
        return;
    // The flag works for one loss of focus only; the next one reads the client's data as usual.
    if (m_bClientLookUp) {
        m_bClientLookUp = false;
        return;
    }
    // The currency is kept in a member as well as shown, so that cmdClear can put the client's own
    // currency back without asking again.
    m_sClientCurrency = Get_Client_Field(cboClient->Text(), QStringLiteral("currency"));
    Find_In_List(m_sClientCurrency, cboCurrency);
    Load_Bill_Group_Combo(cboBillingGroup, cboClient->Text());
}

// References are looked up within one company and client, so a client is required first. Once the
// look-up returns, cmdGet runs for the reference in the box.
void frmKVTBillingEntry::cboBillRef_DropDown()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify client."), QString(), platform::vbInformation);
        return;
    }
    Popup_Help_Ex(QStringLiteral("BILLREF"), cboBillRef, {cboCompany->Text(), cboClient->Text(), cboBillRef->Text()});
    cmdGet();
}

// Clears in two steps. On every tab the line fields, the lists and the status are reset; the
// reference, the grid, the dates and the paging are reset on the Compute tab only, so that Clear
// on the other tabs keeps the loaded activities.
void frmKVTBillingEntry::cmdClear()
{
    cboRef->Clear();
    cboBillCode->Clear();
    for (ComboBox* list : {cboBillingGroup, cboBillUOM, cboItemUOM})
        list->setListIndex(-1);
    clearLineFields();
    txtStatus->setText(kWaitingStatus);
    Find_In_List(m_sClientCurrency, cboCurrency);
    if (m_sTabKey == kComputeTab) {
        cboBillRef->Clear();
        Grid->setRows(1);
        // endComputation locks the dates while the grid has rows. With the grid emptied, a new
        // period may be chosen.
        dtpBillDateFrom->setEnabled(true);
        dtpBillDateTo->setEnabled(true);
        cmdPageLast->setTag(QStringLiteral("1"));
        txtPage->setText(QStringLiteral("1"));
    }
}

void frmKVTBillingEntry::cmdHelp()
{
    Show_Online_Help(QStringLiteral("3PL SERVICE BILLING"));
}

// Logs a call that ran but returned no row, as error 3021, the number ADO uses for a missing
// current record. The command text goes through maskSecrets before it reaches the log, and the
// label tells which call it was.
void frmKVTBillingEntry::logMissingRow(const QString& label, const QString& command)
{
    Log_Error(Name() + label, framework::maskSecrets(command), 3021, QStringLiteral("No current record."), Name());
}

// ---- the definitions of the ticked types --------------------------------------------------------

void frmKVTBillingEntry::chkServiceType_Click()
{
    // The list is rebuilt from nothing at each click, so unticking a box removes its definitions
    // too. The title row is unfixed for the time of loading and fixed again at the end.
    grdCalculation->setRows(1);
    grdCalculation->setFixedRows(0);
    if (vb::Trim(cboClient->Text()).isEmpty())
        return;
    for (CheckBox* box : chkServiceType) {
        if (box->Value() != 1)
            continue;
        // Asks for the ACTIVE definitions of one service type for this company and client, with
        // the start of the billing period as the date.
        const QString text = call(QStringLiteral("acc_service_charge_info_get"),
                                  {C(cboCompany->Text()), C(cboClient->Text()), C(QString()), C(QStringLiteral("ACTIVE")),
                                   C(box->Tag()), D(dateFrom())});
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
        if (!rs)
            break; // logged by ExecuteSQL; the rows read so far stay
        if (rs->Eof()) {
            Show_Message(QStringLiteral("No billing is defined for this service."), QString(), platform::vbCritical);
            box->setValue(0); // its click runs this check again for the remaining boxes
            // Clearing the box has already run this method again from the start. Going on with the
            // loop here would load the remaining boxes a second time.
            return;
        }
        QList<QStringList> rows;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            // The order of these names decides which grid column each value lands in, so it has to
            // follow the layout loaded as BILLENTRYCAL.
            for (const char* column : {"billing_group", "bill_code", "calculate_method", "trx_date_type",
                                       "billing_period", "billing_method"})
                row << rs->Text(QString::fromLatin1(column));
            rows << row;
        }
        grdCalculation->loadRows(rows);
    }
    // The title is fixed only when there is a row below it: with 1 row the count is 0, with 2 or
    // more it is 1. A failed query leaves the loop by break and still gets here.
    grdCalculation->setFixedRows(grdCalculation->Rows() > 1 ? 1 : 0);
}

// ---- the checks -----------------------------------------------------------------------------------

bool frmKVTBillingEntry::ClientQuotationValidity(const QDate& date)
{
    // Answers whether the client's quotation is valid on the date, and warns when 60 days or fewer
    // remain. 61 days pass silently, 45 show the message and pass, 0 shows it and fails. A blank
    // client or a missing row also counts as not valid.
    if (vb::Trim(cboClient->Text()).isEmpty())
        return false;
    auto rs = firstRow(call(QStringLiteral("client_quotation_validity_check"),
                            {C(g_oLogin->User_ID()), C(cboClient->Text()), D(date)}));
    if (!rs)
        return false;
    const long days = vb::CLng(vb::Val(rs->Text(QStringLiteral("day_to_expiry"))));
    if (days <= 60) {
        const StatusRow status = StatusRow::read(*rs);
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    }
    return days > 0;
}

// Here true means stop. A missing row or a status of zero or less lets the computation go on; a
// positive status puts the server's message as a question, and anything but Yes stops the run.
bool frmKVTBillingEntry::OpenBillRef(const QString& client)
{
    auto rs = firstRow(call(QStringLiteral("open_bill_ref_check"), {C(client)}));
    if (!rs)
        return false;
    const StatusRow status = StatusRow::read(*rs);
    if (status.sqlstatus <= 0)
        return false;
    framework::NormalCursor pointer;
    return message(status.sqlmsg + QStringLiteral("\r\r") + status.sqlmsg2, platform::vbYesNo) != platform::vbYes;
}

// True means stop, as in OpenBillRef. A failed call or a missing row does not hold the computation
// back; any status other than 0 is put to the user, and only No stops the run.
bool frmKVTBillingEntry::OpenOrder()
{
    // A period that ends in the future is checked as of its first day. On the 10th, a period from
    // the 1st to the 31st is checked for the 1st, one from the 1st to the 9th for the 9th.
    const QDate day = dateTo() > platform::now().date() ? dateFrom() : dateTo();
    const QString text = call(QStringLiteral("open_order_check"), {C(cboClient->Text()), D(day)});
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
    if (!rs)
        return false;
    if (rs->Eof()) {
        logMissingRow(QStringLiteral(".OpenOrder"), text);
        return false;
    }
    const StatusRow status = StatusRow::read(*rs);
    if (status.sqlstatus == 0)
        return false;
    framework::NormalCursor pointer;
    return message(Translate(status.sqlmsg) + QStringLiteral("\r\n\r\n") + status.sqlmsg2, platform::vbYesNo)
           == platform::vbNo;
}

// True means stop. Status -80000 is a question, with No as the default button, so pressing Enter
// does not compute again by accident. Any other negative status is shown and refused; zero or more
// lets the type through.
bool frmKVTBillingEntry::BillableComputed(const QString& serviceType)
{
    auto rs = firstRow(call(QStringLiteral("billable_activity_computed_check"),
                            {C(g_oLogin->User_ID()), C(cboClient->Text()), C(serviceType), D(dateFrom()), D(dateTo())}));
    if (!rs)
        return false;
    const StatusRow status = StatusRow::read(*rs);
    const QString detail = QStringLiteral("(") + serviceType + QStringLiteral(") ") + status.sqlmsg2;
    if (status.sqlstatus == -80000) {
        framework::NormalCursor pointer;
        return message(status.sqlmsg + u' ' + detail, platform::vbYesNo | platform::vbDefaultButton2) != platform::vbYes;
    }
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, detail, platform::vbCritical);
        return true;
    }
    return false;
}

// ---- the computation --------------------------------------------------------------------------------

void frmKVTBillingEntry::endComputation(const QString& caption)
{
    // Puts the screen back to its state before the run. Every way out of cmdComputeBillable_Click
    // passes here, early refusals included, so whatever that method disables must be enabled again
    // in this one.
    m_bComputing = false;
    setMainPanelText(2, Caption());
    fraCompute->setCaption(caption);
    for (QWidget* header : std::initializer_list<QWidget*>{cboCompany, cboClient, cboBillRef, tabPage})
        header->setEnabled(true);
    // The dates stay locked while activities are listed, because the rows belong to that period. A
    // grid with just its title row, Rows() = 1, frees them.
    const bool empty = Grid->Rows() < 2;
    dtpBillDateFrom->setEnabled(empty);
    dtpBillDateTo->setEnabled(empty);
    cmdComputeBillable->setEnabled(true);
}

// Runs in three stages: questions and checks that may stop it, one server call per ticked type,
// then a reload and one message for all types. The checks come first so that a refusal leaves
// nothing computed.
void frmKVTBillingEntry::cmdComputeBillable_Click()
{
    // The frame's caption is replaced by progress text during the run, so the original is kept and
    // handed to endComputation.
    const QString caption = fraCompute->Caption();
    // Disabled at once, since the event processing between two types would otherwise let a second
    // click start another run.
    cmdComputeBillable->setEnabled(false);
    // A reversed period is swapped and not refused: from the 31st to the 1st becomes from the 1st
    // to the 31st. This must come before the dates are read below.
    if (dateFrom() > dateTo()) {
        const QVariant from = dtpBillDateFrom->Value();
        dtpBillDateFrom->setValue(dtpBillDateTo->Value());
        dtpBillDateTo->setValue(from);
    }
    // Reloads the definitions for the period as it now stands. Types without a definition lose
    // their tick here, which is why the ticked boxes are collected after this call.
    chkServiceType_Click();
    // The client and the period are taken once: the later types are computed for what
    // the first one was, whatever the header shows meanwhile.
    const QString client = cboClient->Text();
    const QDate from = dateFrom();
    const QDate to = dateTo();
    QList<CheckBox*> ticked;
    for (CheckBox* box : chkServiceType)
        if (box->Value() == 1)
            ticked << box;

    // Further types can be computed into a reference only while it is WAITING.
    if (txtStatus->Text() != kWaitingStatus) {
        Show_Message(QStringLiteral("Bill Reference have been processed."), QString(), platform::vbInformation);
        return endComputation(caption);
    }
    // Checked for the start of the period and not for today, because that is when the charges
    // begin to apply.
    if (!ClientQuotationValidity(from))
        return endComputation(caption);
    if (ticked.isEmpty()) {
        Show_Message(QStringLiteral("Please tick the service types to compute."), QString(), platform::vbInformation);
        return endComputation(caption);
    }
    if (message(QStringLiteral("Proceed with Computation of Billable Services?"),
                platform::vbYesNo | platform::vbDefaultButton2)
        != platform::vbYes)
        return endComputation(caption);
    // A failed billing group check does not block the run; the user may choose to continue.
    if (!BillingGroupCheck(client)
        && message(QStringLiteral("Continue with computation?"), platform::vbYesNo) != platform::vbYes)
        return endComputation(caption);
    // An empty reference means a new one is needed. The user is first asked about a reference
    // still open for the client, and a number is drawn only after that, so answering No uses none
    // up. A reference already entered skips both steps.
    if (vb::Trim(cboBillRef->Text()).isEmpty()) {
        if (OpenBillRef(client))
            return endComputation(caption);
        if (!Fill_Next_Seq(cboBillRef, Get_Client_Warehouse(client), QStringLiteral("BILLING REF"), QString()))
            return endComputation(caption);
    }
    if (OpenOrder())
        return endComputation(caption);
    // All the ticked types are checked before the first is computed, so a refusal for the last one
    // does not leave the others half done.
    for (CheckBox* box : ticked)
        if (BillableComputed(box->Tag()))
            return endComputation(caption);

    // Read only now, because Fill_Next_Seq may just have put a new number in the box.
    const QString ref = cboBillRef->Text();
    // Set before the header is disabled, since cboClient_LostFocus tests it when the focus is
    // pushed out of the client box.
    m_bComputing = true;
    for (QWidget* header : std::initializer_list<QWidget*>{cboCompany, cboClient, cboBillRef, dtpBillDateFrom,
                                                           dtpBillDateTo, tabPage})
        header->setEnabled(false);
    // Held in an optional so that the wait pointer can be dropped while a question is shown and
    // taken up again afterwards.
    std::optional<framework::WaitCursor> hourglass(std::in_place);
    QList<TypeAnswer> answers;
    bool closingKept = false;
    for (CheckBox* box : ticked) {
        const QString type = box->Tag();
        // The position of the box goes into the log label: a missing row for STORAGE, the third
        // box, is logged with 15-2.
        const QString index = QString::number(chkServiceType.indexOf(box));
        const QString working = Translate(QStringLiteral("Computing ") + type + QStringLiteral(". Please wait..."));
        fraCompute->setCaption(working);
        setMainPanelText(2, working);
        // The order is fixed by the procedures: positions 0 to 5 are client, reference, type,
        // from, to and user. The retry below relies on position 6 being the first flag added after
        // them.
        QStringList common{C(client), C(ref), C(type), D(from), D(to), C(g_oLogin->User_ID())};
        QString procedure;
        if (type == u"SYSTEM" || type == u"STORAGE") {
            procedure = QStringLiteral("acc_billable_service_calculate");
            // The closing quantities are updated before the SYSTEM calculation and at most once in
            // a run. STORAGE uses the same calculation but does not ask for the update.
            if (type == u"SYSTEM" && !closingKept) {
                ExecuteSQL(call(QStringLiteral("util_movements_history_closing_qty_update"), {C(client), D(from)}), true);
                closingKept = true;
            }
        } else {
            // TRANSPORT has no test of its own: it is what remains after the other four. A new
            // type in the table would end up here unless it gets a branch.
            procedure = type == u"ADHOC"   ? QStringLiteral("acc_service_adhoc_update")
                        : type == u"FIXED" ? QStringLiteral("acc_service_flat_charge_update")
                                           : QStringLiteral("acc_billable_transport_calculate");
            common << C(QStringLiteral("Y")) << C(QStringLiteral("Y"));
        }
        QString text = call(procedure, common);
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
        // The first call that fails ends the run, and the types after it are not sent.
        if (!rs)
            return endComputation(caption); // logged by ExecuteSQL
        if (rs->Eof()) {
            logMissingRow(QStringLiteral(".cmdComputeBillable_Click : 15-") + index, text);
            return endComputation(caption);
        }
        StatusRow status = StatusRow::read(*rs);
        // Status -100 for ADHOC is a question and not an error. On Yes the same call is sent again
        // with the first flag changed from Y to N; any other answer ends the run.
        if (type == u"ADHOC" && status.sqlstatus == -100) {
            hourglass.reset();
            if (message(Translate(status.sqlmsg) + QStringLiteral(" - Continue?"), platform::vbYesNo)
                != platform::vbYes)
                return endComputation(caption);
            hourglass.emplace();
            common[6] = C(QStringLiteral("N"));
            text = call(procedure, common);
            rs = ExecuteSQL(text);
            if (!rs)
                return endComputation(caption);
            if (rs->Eof()) {
                logMissingRow(QStringLiteral(".cmdComputeBillable_Click : 19-") + index, text);
                return endComputation(caption);
            }
            // The second answer replaces the first, so the closing message judges ADHOC by the
            // call that was confirmed.
            status = StatusRow::read(*rs);
        }
        answers.append({type, status});
        // Lets the new caption and panel text be painted between two calls. Events get through as
        // well, which is why the header and the button are disabled and m_bComputing is set.
        vb::DoEvents();
    }
    hourglass.reset();
    cmdGet();
    // The work is over once the grid is reloaded: the closing box does not stand over
    // a "Please wait" that no longer holds.
    setMainPanelText(2, Caption());
    fraCompute->setCaption(caption);
    // Every type that did not compute is named, not only the last one computed.
    QStringList failed;
    // The second messages are gathered apart from the first ones, as they go into the detail part
    // of the box. Empty ones are left out, so no stray separators appear.
    QStringList details;
    for (const TypeAnswer& a : answers) {
        // Only 0 counts as computed without remark; a positive status is listed as well. If
        // STORAGE and FIXED both answer something else, the box reads "Please check: (STORAGE)
        // ...; (FIXED) ...".
        if (a.status.sqlstatus == 0)
            continue;
        failed << QStringLiteral("(") + a.type + QStringLiteral(") ") + a.status.sqlmsg;
        if (!a.status.sqlmsg2.isEmpty())
            details << a.status.sqlmsg2;
    }
    if (failed.isEmpty())
        Show_Message(QStringLiteral("Billing Computation Complated."), QString(), platform::vbInformation);
    else
        Show_Message(QStringLiteral("Please check: ") + failed.join(QStringLiteral("; ")), details.join(QStringLiteral("; ")),
                     platform::vbCritical);
    // Called after cmdGet, because it decides by the reloaded grid whether the dates may be
    // changed again.
    endComputation(caption);
}

// Registers a factory under the form's name; each call of it makes a new instance.
void registerBillingEntryScreen()
{
    forms::registerForm(QStringLiteral("frmKVTBillingEntry"), [] { return new frmKVTBillingEntry; });
}

} // namespace billing
