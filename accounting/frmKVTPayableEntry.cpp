// The account payable screen: layout, tabs, look-ups, Get, Clear, the header and line
// saves and deletes, the line's amounts, release and its reversal, and the payment through
// the bank payment pop-up.

#include "accounting/frmKVTPayableEntry.h"

#include "accounting/AccountingShared.h"
#include "accounting/frmPayment.h"
#include "billing/BillingShared.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

namespace accounting {

namespace {

using namespace controls;
using billing::C;
using billing::call;
using billing::D;
using billing::firstRow;
using billing::message;
using billing::N;

// Takes a creditor's bill from entry through release to payment. The tab key in m_sTabKey decides
// whether Clear, Save and Delete work on the header or on a line. The server owns the data: an
// action is sent as a procedure call, and Load_Payable or Load_Payable_Lines then reads the result
// back into the boxes. The status read back, together with the grid's rows and the reference,
// drives Set_Payable_Buttons. Company and reference identify the payable in these calls, so a
// header must be saved or loaded before the Details tab opens.
const QString kProcessed = QStringLiteral("Order already processed. Amendment not allowed.");

// A server's answer in a plain box: a refusal with the error icon.
void answerMessage(const StatusRow& status)
{
    // Only a negative status gets the error icon: -1 shows as an error, while 0 and 1 show as
    // information.
    message(status.sqlmsg, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

// Makes the item the list's single entry and selects it. Emptying the list first is what
// guarantees that index 0 is this item.
void showOnly(ComboBox* list, const QString& item)
{
    list->Clear();
    list->AddItem(item);
    list->setListIndex(0);
}

} // namespace

// The order matters. declareTotals places its controls in the frame that declareHeader creates,
// and connectEvents needs the control pointers that the three declare methods fill.
frmKVTPayableEntry::frmKVTPayableEntry() : Screen(QStringLiteral("frmKVTPayableEntry"), 12600, 9060)
{
    setCaption(QStringLiteral("Account Payable Entry"));
    declareHeader();
    declareTotals();
    declareDetail();
    connectEvents();
}

// ---- layout ----------------------------------------------------------------------------------

void frmKVTPayableEntry::declareHeader()
{
    const QString c = QStringLiteral("fraCompany");
    const QString h = QStringLiteral("fraHeader");
    // The last name in an entry is the frame that holds the control, so each frame is listed ahead
    // of its contents. The coordinates of a contained control count from its frame, which is why
    // they start again at small values.
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, c, "Company", 120, 60, 12360, 1020},
        {Kind::Label, "lblCompany", "Company", 150, 285, 1380, 255, c},
        {Kind::ComboBox, "cboCompany", "", 1560, 240, 2160, 315, c},
        {Kind::Label, "lblAPreference", "AP Reference", 3900, 285, 1380, 255, c},
        {Kind::ComboBox, "cboAPreference", "", 5340, 240, 2400, 315, c},
        {Kind::Label, "lblAPdate", "Date", 7920, 285, 1560, 255, c},
        {Kind::DTPicker, "dtpAPdate", "", 9540, 240, 1800, 315, c, -1, 0, dtpShortDate},
        {Kind::Label, "lblDocRef", "Document Ref", 150, 645, 1380, 255, c},
        {Kind::TextBox, "txtDocRef", "", 1560, 600, 6180, 315, c},
        {Kind::Label, "lblStatus", "Status", 7920, 645, 1560, 255, c},
        {Kind::TextBox, "txtStatus", "", 9540, 600, 1800, 315, c, -1, NoTabStop},
        {Kind::TabStrip, "tabOption", "", 120, 1140, 12360, 7800},
        {Kind::Frame, h, "Account Payable Header", 240, 1560, 12120, 7260},
        {Kind::Label, "lblCreditor", "Creditor", 150, 315, 1500, 255, h},
        {Kind::ComboBox, "cboCreditor", "", 1710, 270, 1800, 315, h},
        {Kind::TextBox, "txtCreditorName", "", 3570, 270, 8220, 315, h},
        {Kind::Label, "lblStreet", "Address", 150, 675, 1500, 255, h},
        {Kind::TextBox, "txtStreet", "", 1710, 630, 5040, 315, h},
        {Kind::TextBox, "txtBuilding", "", 6810, 630, 4980, 315, h},
        {Kind::TextBox, "txtStreet3", "", 1710, 990, 5040, 315, h},
        {Kind::TextBox, "txtTown", "", 6810, 990, 4980, 315, h},
        {Kind::Label, "lblState", "State", 150, 1395, 1500, 255, h},
        {Kind::ComboBox, "cboState", "", 1710, 1350, 2400, 315, h},
        {Kind::Label, "lblCountry", "Country", 4320, 1395, 1020, 255, h},
        {Kind::ComboBox, "cboCountry", "", 5400, 1350, 1380, 315, h},
        {Kind::Label, "lblPostCode", "Postal code", 6960, 1395, 1260, 255, h},
        {Kind::TextBox, "txtPostCode", "", 8280, 1350, 1500, 315, h},
        {Kind::Label, "lblPhone", "Telephone", 150, 1755, 1500, 255, h},
        {Kind::TextBox, "txtPhone", "", 1710, 1710, 2400, 315, h},
        {Kind::Label, "lblFax", "Fax", 4320, 1755, 1020, 255, h},
        {Kind::TextBox, "txtFax", "", 5400, 1710, 2400, 315, h},
        {Kind::Label, "lblContact", "Contact Person", 150, 2115, 1500, 255, h},
        {Kind::TextBox, "txtContact", "", 1710, 2070, 5040, 315, h},
        {Kind::Label, "lblCurrency", "Currency", 150, 2475, 1500, 255, h},
        {Kind::ComboBox, "cboCurrency", "", 1710, 2430, 1500, 315, h},
        {Kind::Label, "lblPaymentTerm", "Payment Term", 3900, 2475, 1500, 255, h},
        {Kind::ComboBox, "cboPaymentTerm", "", 5460, 2430, 1800, 315, h},
        {Kind::Label, "lblPaymentType", "Payment Type", 7680, 2475, 1740, 255, h},
        {Kind::TextBox, "txtPaymentType", "", 9480, 2430, 1800, 315, h, -1, NoTabStop},
        {Kind::Frame, "fraRemarks", "Remarks", 150, 2850, 11640, 1080, h},
        {Kind::TextBox, "txtRemark", "", 120, 240, 11400, 720, QStringLiteral("fraRemarks"), -1,
         MultiLine | ScrollVertical},
    });
    // The pointers are looked up by the names used in the list above. A renamed control has to be
    // changed in both places.
    tabOption = ctl<TabStrip>(this, "tabOption");
    fraCompany = ctl<Frame>(this, c);
    fraHeader = ctl<Frame>(this, h);
    cboCompany = ctl<ComboBox>(this, "cboCompany");
    cboAPreference = ctl<ComboBox>(this, "cboAPreference");
    dtpAPdate = ctl<DTPicker>(this, "dtpAPdate");
    txtDocRef = ctl<TextBox>(this, "txtDocRef");
    txtStatus = ctl<TextBox>(this, "txtStatus");
    cboCreditor = ctl<ComboBox>(this, "cboCreditor");
    txtCreditorName = ctl<TextBox>(this, "txtCreditorName");
    txtStreet = ctl<TextBox>(this, "txtStreet");
    txtBuilding = ctl<TextBox>(this, "txtBuilding");
    txtStreet3 = ctl<TextBox>(this, "txtStreet3");
    txtTown = ctl<TextBox>(this, "txtTown");
    cboState = ctl<ComboBox>(this, "cboState");
    cboCountry = ctl<ComboBox>(this, "cboCountry");
    txtPostCode = ctl<TextBox>(this, "txtPostCode");
    txtPhone = ctl<TextBox>(this, "txtPhone");
    txtFax = ctl<TextBox>(this, "txtFax");
    txtContact = ctl<TextBox>(this, "txtContact");
    cboCurrency = ctl<ComboBox>(this, "cboCurrency");
    cboPaymentTerm = ctl<ComboBox>(this, "cboPaymentTerm");
    txtPaymentType = ctl<TextBox>(this, "txtPaymentType");
    txtRemark = ctl<TextBox>(this, "txtRemark");
    // The tabs are told apart by key and not by position: tabOption_Click stores the selected key,
    // and the other methods compare against it.
    tabOption->Tabs().Add(1, kHeaderTab, QStringLiteral("Header"));
    tabOption->Tabs().Add(2, kDetailTab, QStringLiteral("Details"));
    cboAPreference->setToolTipText(QStringLiteral("Leave BLANK for system generated"));
    dtpAPdate->setToolTipText(QStringLiteral("Date Account Payable Document Reference"));
    txtDocRef->setMaxLength(50);
    for (TextBox* box : {txtCreditorName, txtStreet, txtBuilding, txtStreet3, txtTown, txtContact})
        box->setMaxLength(50);
    txtRemark->setMaxLength(255);
    // Both boxes show what the server or the code decided. The status in particular steers the
    // buttons and the save checks, so it must not be typed over.
    for (TextBox* box : {txtStatus, txtPaymentType})
        Set_Control_Locked(box, true, 0);
}

// Adds the lower half of the header tab. It can only run after declareHeader, which creates the
// fraHeader frame these controls belong to.
void frmKVTPayableEntry::declareTotals()
{
    const QString h = QStringLiteral("fraHeader");
    declareControls(this, QList<ControlDecl>{
        {Kind::Label, "lblAmountPayable", "Amount Payable", 150, 4125, 1740, 255, h},
        {Kind::TextBox, "txtAmountPayable", "", 1950, 4080, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblGSTamount", "GST Total", 3900, 4125, 1740, 255, h},
        {Kind::TextBox, "txtGSTamount", "", 5700, 4080, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblPayableTotal", "Total Payable", 7680, 4125, 1740, 255, h},
        {Kind::TextBox, "txtPayableTotal", "", 9480, 4080, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblPaymentReference", "Payment Reference", 150, 4485, 1740, 255, h},
        {Kind::TextBox, "txtPaymentReference", "", 1950, 4440, 1800, 315, h, -1, NoTabStop},
        {Kind::Label, "lblAmountPaid", "Amount Paid", 3900, 4485, 1740, 255, h},
        {Kind::TextBox, "txtAmountPaid", "", 5700, 4440, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::CommandButton, "cmdPost", "Post Payable", 1950, 5040, 2400, 495, h},
        {Kind::CommandButton, "cmdReverse", "Reverse Release", 4560, 5040, 2400, 495, h},
        {Kind::CommandButton, "cmdPayment", "Post Payment", 7170, 5040, 2400, 495, h},
    });
    txtAmountPayable = ctl<TextBox>(this, "txtAmountPayable");
    txtGSTamount = ctl<TextBox>(this, "txtGSTamount");
    txtPayableTotal = ctl<TextBox>(this, "txtPayableTotal");
    txtPaymentReference = ctl<TextBox>(this, "txtPaymentReference");
    txtAmountPaid = ctl<TextBox>(this, "txtAmountPaid");
    cmdPost = ctl<CommandButton>(this, "cmdPost");
    cmdReverse = ctl<CommandButton>(this, "cmdReverse");
    cmdPayment = ctl<CommandButton>(this, "cmdPayment");
    txtAmountPayable->setToolTipText(QStringLiteral("Inclusive of GST Amount"));
    txtPayableTotal->setToolTipText(QStringLiteral("Inclusive of GST Amount"));
    // These figures come from the server with the payable's lines and are not sent back by the
    // header save, so they are for display only.
    for (TextBox* box : {txtAmountPayable, txtGSTamount, txtPayableTotal, txtPaymentReference, txtAmountPaid})
        Set_Control_Locked(box, true, 0);
    // Keeps the Enter key from pressing one of these buttons while the user moves through the
    // fields, as each of them starts a posting step.
    for (CommandButton* b : {cmdPost, cmdReverse, cmdPayment})
        b->setAutoDefault(false);
}

// The detail frame has the same place and size as the header frame and starts hidden;
// tabOption_Click shows one and hides the other.
void frmKVTPayableEntry::declareDetail()
{
    const QString f = QStringLiteral("fraDetail");
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, f, "Account Payable Detail", 240, 1560, 12120, 7260, QString(), -1, Hidden},
        {Kind::Label, "lblLineNo", "Line #", 150, 315, 1440, 255, f},
        {Kind::TextBox, "txtLineNo", "", 1680, 270, 900, 315, f, -1, AlignCenter},
        {Kind::Label, "lblChargeCode", "Bill Code", 2760, 315, 1020, 255, f},
        {Kind::ComboBox, "cboChargeCode", "", 3840, 270, 1920, 315, f},
        {Kind::Label, "lblBillUOM", "Unit of Measure", 6000, 315, 1500, 255, f},
        {Kind::ComboBox, "cboBillUOM", "", 7560, 270, 1500, 315, f, -1, 0, 2},
        {Kind::Label, "lblChargeDesc", "Description", 150, 675, 1440, 255, f},
        {Kind::TextBox, "txtChargeDesc", "", 1680, 630, 10260, 315, f},
        {Kind::Label, "lblQty", "Quantity", 150, 1035, 1440, 255, f},
        {Kind::TextBox, "txtQty", "", 1680, 990, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblUnitPrice", "Unit Price", 3060, 1035, 1260, 255, f},
        {Kind::TextBox, "txtUnitPrice", "", 4380, 990, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblLineAmount", "Line Amount", 5760, 1035, 1260, 255, f},
        {Kind::TextBox, "txtLineAmount", "", 7080, 990, 1500, 315, f, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblLineGSTAmount", "GST Amount", 150, 1395, 1440, 255, f},
        {Kind::TextBox, "txtLineGSTAmount", "", 1680, 1350, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblLineTotal", "Line Total", 3060, 1395, 1260, 255, f},
        {Kind::TextBox, "txtLineTotal", "", 4380, 1350, 1500, 315, f, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblGrandTotal", "Grand Total", 8700, 1395, 1260, 255, f},
        {Kind::TextBox, "txtGrandTotal", "", 10020, 1350, 1800, 315, f, -1, NoTabStop | AlignRight},
        {Kind::FlexGrid, "grdDetail", "", 150, 1800, 11820, 5280, f},
    });
    fraDetail = ctl<Frame>(this, f);
    txtLineNo = ctl<TextBox>(this, "txtLineNo");
    cboChargeCode = ctl<ComboBox>(this, "cboChargeCode");
    cboBillUOM = ctl<ComboBox>(this, "cboBillUOM");
    txtChargeDesc = ctl<TextBox>(this, "txtChargeDesc");
    txtQty = ctl<TextBox>(this, "txtQty");
    txtUnitPrice = ctl<TextBox>(this, "txtUnitPrice");
    txtLineAmount = ctl<TextBox>(this, "txtLineAmount");
    txtLineGSTAmount = ctl<TextBox>(this, "txtLineGSTAmount");
    txtLineTotal = ctl<TextBox>(this, "txtLineTotal");
    txtGrandTotal = ctl<TextBox>(this, "txtGrandTotal");
    grdDetail = ctl<FlexGrid>(this, "grdDetail");
    txtChargeDesc->setMaxLength(255);
    // The line number is locked because it comes from a click in the grid, and a blank one stands
    // for a line not stored yet. The GST box stays open: this screen has no tax rate, so the tax
    // is entered as an amount.
    for (TextBox* box : {txtLineNo, txtLineAmount, txtLineTotal, txtGrandTotal})
        Set_Control_Locked(box, true, 0);
}

void frmKVTPayableEntry::connectEvents()
{
    using billing::lookUpOnDropDown;
    connect(tabOption, &TabStrip::Click, this, &frmKVTPayableEntry::tabOption_Click);
    billing::upperCaseTyping(cboCompany);
    billing::upperCaseTyping(cboAPreference);
    billing::upperCaseTyping(cboCreditor);
    // The look-ups read the boxes when a list is opened, not when the events are connected, so
    // they work with the values shown at that time.
    lookUpOnDropDown(cboCompany, [this] {
        QString company = cboCompany->Text();
        Company_Help(cboCompany, company, nullptr);
    });
    lookUpOnDropDown(cboAPreference, [this] { cboAPreference_DropDown(); });
    lookUpOnDropDown(cboCreditor, [this] { cboCreditor_DropDown(); });
    lookUpOnDropDown(cboChargeCode, [this] { cboChargeCode_DropDown(); });
    // The country shown is passed along with the state, so the country should be chosen first.
    lookUpOnDropDown(cboState, [this] {
        Popup_Help_Ex(QStringLiteral("COUNTRY_STATE"), cboState, {cboCountry->Text(), cboState->Text()});
    });
    lookUpOnDropDown(cboCountry, [this] { Parameter_Help(QStringLiteral("COUNTRY"), cboCountry); });
    lookUpOnDropDown(cboPaymentTerm, [this] { Parameter_Help(QStringLiteral("PAY-TERM"), cboPaymentTerm); });
    lookUpOnDropDown(cboCurrency, [this] { Parameter_Help(QStringLiteral("CURRENCY"), cboCurrency); });
    // Compute_Payable_Line writes only the amount and total boxes, which are not connected here,
    // so it cannot set itself off again.
    for (TextBox* box : {txtQty, txtUnitPrice, txtLineGSTAmount})
        connect(box, &TextBox::Change, this, [this, box] {
            // An emptied box does not recompute. This lets Clear_Payable_Line blank the price and
            // the tax without zeros being written into the computed boxes.
            if (!box->Text().trimmed().isEmpty())
                Compute_Payable_Line();
        });
    connect(grdDetail, &FlexGrid::Click, this, &frmKVTPayableEntry::grdDetail_Click);
    connect(cmdPost, &CommandButton::Click, this, &frmKVTPayableEntry::cmdPost_Click);
    connect(cmdReverse, &CommandButton::Click, this, &frmKVTPayableEntry::cmdReverse_Click);
    connect(cmdPayment, &CommandButton::Click, this, &frmKVTPayableEntry::cmdPayment_Click);
}

// ---- load, tabs, Clear ----------------------------------------------------------------------------

void frmKVTPayableEntry::loadScreen()
{
    // The grid's title row and columns are set up before anything else, since clearing and loading
    // cut the grid back to its fixed rows and fill it below them.
    Load_Grid_Title(QStringLiteral("ACCPAYABLEENTRY"), 2, *grdDetail, nullptr, QString());
    Load_UOM_Combo(cboBillUOM);
    // Reversing a release is offered from level 40 upwards; for others the button is not shown at
    // all, whatever the status.
    cmdReverse->setVisible(g_oLogin->AccessLvl() >= 40);
    // This sets m_sTabKey, and cmdClear clears the header only when that key is the header's, so
    // it has to come first. The Get it sets off does nothing yet, as the reference is still blank.
    tabOption_Click();
    cmdClear();
    // The company is filled in last; clearHeader leaves that box alone, so it also survives each
    // later Clear.
    Show_Current_Company(cboCompany, nullptr);
}

// Switches the two frames and remembers the key. Choosing the Header tab also reloads the payable,
// so totals changed by line entry are current, and header fields typed but not saved are replaced
// by the stored ones.
void frmKVTPayableEntry::tabOption_Click()
{
    Tab* selected = tabOption->SelectedItem();
    m_sTabKey = selected ? selected->Key() : kHeaderTab;
    if (m_sTabKey == kHeaderTab)
        cmdGet();
    // Lines are stored under a reference, so without one the user is sent back to the header, and
    // the method returns before it switches the frames.
    if (m_sTabKey == kDetailTab && cboAPreference->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please specify valid Account Payable Reference"), platform::vbInformation);
        tabOption->Tabs().Item(Get_Tab_Index(kHeaderTab, *tabOption))->setSelected(true);
        return;
    }
    // Company and reference sit in this frame. Locking it on the Details tab keeps the lines on
    // screen tied to the payable they were loaded for.
    fraCompany->setEnabled(m_sTabKey == kHeaderTab);
    fraHeader->setVisible(m_sTabKey == kHeaderTab);
    fraDetail->setVisible(m_sTabKey == kDetailTab);
    Set_Payable_Buttons();
}

void frmKVTPayableEntry::cmdHelp()
{
    Show_Online_Help(QStringLiteral("3PL SERVICE BILLING"));
}

void frmKVTPayableEntry::cmdClear()
{
    // On the Details tab only the line fields are cleared and the payable stays loaded; on the
    // Header tab both are cleared.
    if (m_sTabKey == kHeaderTab)
        clearHeader();
    Clear_Payable_Line();
}

// Prepares the header for a new payable. Company, country, payment term and currency are not
// touched and carry over from the payable shown before.
void frmKVTPayableEntry::clearHeader()
{
    // The starting status is set by hand because a new payable has none from the server yet, and
    // the checks on saving and on the buttons read this box.
    txtStatus->setText(kDataEntry);
    dtpAPdate->setValue(QDateTime(platform::now().date(), QTime(0, 0)));
    // The entries are removed as well as the text, since showOnly leaves the last loaded reference
    // and creditor in their lists.
    for (ComboBox* list : {cboAPreference, cboState, cboCreditor}) {
        list->Clear();
        list->setText(QString());
    }
    for (TextBox* box : {txtDocRef, txtCreditorName, txtStreet, txtBuilding, txtStreet3, txtTown, txtPostCode, txtPhone,
                         txtFax, txtContact, txtRemark, txtGSTamount, txtAmountPayable, txtPayableTotal, txtGrandTotal,
                         txtAmountPaid, txtPaymentReference, txtPaymentType})
        box->setText(QString());
    // The grid is emptied before the buttons are set: Post depends on the number of rows and would
    // otherwise stay enabled for the lines of the previous payable.
    grdDetail->setRows(grdDetail->FixedRows());
    Set_Payable_Buttons();
}

void frmKVTPayableEntry::Clear_Payable_Line()
{
    txtLineNo->setText(QString());
    cboChargeCode->Clear();
    cboChargeCode->setText(QString());
    txtChargeDesc->setText(QString());
    // EA is the unit offered for a new line. If the unit list does not have it, no unit is
    // selected and Save_Payable_Line asks for one.
    if (!Find_In_List(QStringLiteral("EA"), cboBillUOM))
        cboBillUOM->setListIndex(-1);
    txtUnitPrice->setText(QString());
    // Setting the quantity to 1 can set off Compute_Payable_Line, which writes a zero amount and a
    // total that still holds the old tax. The loop below must come after it to leave these boxes
    // blank.
    txtQty->setText(QStringLiteral("1"));
    for (TextBox* box : {txtLineAmount, txtLineGSTAmount, txtLineTotal})
        box->setText(QString());
}

// ---- look-ups ----------------------------------------------------------------------------------------

void frmKVTPayableEntry::cboAPreference_DropDown()
{
    Popup_Help_Ex(QStringLiteral("ACCOUNT PAYABLE"), cboAPreference,
                  {cboCompany->Text(), cboAPreference->Text(), cboCreditor->Text(), kDataEntry});
    // The look-up only puts a reference into the box; this call then loads the payable that
    // belongs to it.
    cmdGet();
}

void frmKVTPayableEntry::cboCreditor_DropDown()
{
    Popup_Help_Ex(QStringLiteral("COMPANYTRADE"), cboCreditor,
                  {cboCompany->Text(), cboCreditor->Text(), QStringLiteral("AP")});
    // The creditor's own details replace the name, address, contact, payment term and currency on
    // screen. They are a starting point: the header save sends what the boxes then show, so
    // changes made here go with this payable.
    Show_Entity_Details(cboCreditor->Text(), txtCreditorName, txtStreet, txtBuilding, txtStreet3, txtTown, cboState,
                        cboCountry, txtPostCode, txtPhone, txtFax, txtContact, cboPaymentTerm, cboCurrency);
}

void frmKVTPayableEntry::cboChargeCode_DropDown()
{
    Popup_Help_List(QStringLiteral("TRX_CODE"), cboChargeCode, cboCompany->Text(), QStringLiteral("AP"),
                    cboChargeCode->Text(), txtChargeDesc);
    // With no code left after the look-up, the list is emptied too, so that no old entry remains
    // in it.
    if (cboChargeCode->Text().trimmed().isEmpty()) {
        cboChargeCode->Clear();
        cboChargeCode->setText(QString());
    }
}

// ---- Get --------------------------------------------------------------------------------------------

void frmKVTPayableEntry::cmdGet()
{
    Load_Payable();
}

// Reads the header first and the lines and totals after it. A blank reference returns at once and
// changes nothing, which lets the tab switch and the start of the screen call this freely.
void frmKVTPayableEntry::Load_Payable()
{
    if (cboAPreference->Text().trimmed().isEmpty())
        return;
    {
        std::unique_ptr<platform::Recordset> rs = firstRow(
            call(QStringLiteral("acc_ap_master_get"), {C(cboCompany->Text()), C(cboAPreference->Text())}));
        // When no row comes back, the reference is removed from the box, so that later actions are
        // not sent under a number that could not be loaded.
        if (!rs) {
            cboAPreference->Clear();
            cboAPreference->setText(QString());
            return;
        }
        // The helper holds a reference to rs and is valid only inside this block, where the row is
        // still open.
        auto text = [&rs](const char* column) { return rs->Text(QLatin1String(column)); };
        const QDate date = rs->Fields(QStringLiteral("ap_date")).toDate();
        // A payable without a usable date leaves the picker as it was. The time is set to
        // midnight, as in clearHeader, so the value is a plain day.
        if (date.isValid())
            dtpAPdate->setValue(QDateTime(date, QTime(0, 0)));
        showOnly(cboCreditor, text("creditor"));
        txtDocRef->setText(text("document_ref"));
        txtStatus->setText(text("Status"));
        txtCreditorName->setText(text("creditor_name"));
        txtStreet->setText(text("Street"));
        txtBuilding->setText(text("Building"));
        txtStreet3->setText(text("Street3"));
        txtTown->setText(text("Town"));
        cboState->setText(text("State"));
        cboCountry->setText(text("Country"));
        txtPostCode->setText(text("post_code"));
        txtPhone->setText(text("Phone"));
        txtFax->setText(text("fax"));
        txtContact->setText(text("contact_person"));
        cboPaymentTerm->setText(text("payment_term"));
        cboCurrency->setText(text("Currency"));
        txtPaymentType->setText(text("payment_type"));
        txtRemark->setText(text("Remark"));
    }
    Load_Payable_Lines();
    // Load_Payable_Lines returns early for a payable that has no lines, so the buttons are set
    // here once more to cover that case.
    Set_Payable_Buttons();
}

// Runs one query text twice: the first row supplies the payment reference and the totals, which
// come along with the lines, and Load_Grid then fills the grid.
void frmKVTPayableEntry::Load_Payable_Lines()
{
    // The scroll position has to be taken before the grid is cut down, or there is nothing left to
    // restore.
    const int top = grdDetail->TopRow();
    grdDetail->setRows(grdDetail->FixedRows());
    const QString text = call(QStringLiteral("acc_ap_detail_get"), {C(cboCompany->Text()), C(cboAPreference->Text())});
    {
        std::unique_ptr<platform::Recordset> rs = firstRow(text);
        if (!rs)
            return;
        txtPaymentReference->setText(rs->Text(QStringLiteral("payment_reference")));
        txtGSTamount->setText(currencyText(rs->Fields(QStringLiteral("gst_total"))));
        txtAmountPayable->setText(currencyText(rs->Fields(QStringLiteral("net_payable"))));
        txtAmountPaid->setText(currencyText(rs->Fields(QStringLiteral("amount_paid"))));
        txtPayableTotal->setText(currencyText(rs->Fields(QStringLiteral("total_payable"))));
        // The Details tab shows the same total in its own box, so that it can be watched while
        // lines are entered.
        txtGrandTotal->setText(txtPayableTotal->Text());
    }
    Load_Grid(*grdDetail, text);
    // The position is restored only if the row still exists. If row 8 was at the top and 8 rows
    // remain, numbered 0 to 7, the grid stays where the load left it.
    if (top < grdDetail->Rows())
        Grid_Set_Top_Row(*grdDetail, top);
    Set_Payable_Buttons();
    // The line fields are emptied after a reload, so the number of a line shown earlier is not
    // sent again with the next save.
    Clear_Payable_Line();
}

// Depends on the status, the grid and the reference, so it has to be called after a change to one
// of them. Posting needs the data entry status, while reversal and payment need the waiting
// status, so Post is never enabled together with the other two.
void frmKVTPayableEntry::Set_Payable_Buttons()
{
    const QString status = txtStatus->Text();
    // The title row counts as a row, so more than one row means that there is at least one line to
    // post.
    cmdPost->setEnabled(grdDetail->Rows() > 1 && status == kDataEntry);
    cmdReverse->setEnabled(status == kWaiting);
    cmdPayment->setEnabled(status == kWaiting && !cboAPreference->Text().trimmed().isEmpty());
}

// ---- Save, Delete -----------------------------------------------------------------------------------

void frmKVTPayableEntry::cmdSave()
{
    if (m_sTabKey == kHeaderTab)
        Save_Payable_Header();
    else
        Save_Payable_Line();
}

void frmKVTPayableEntry::Save_Payable_Header()
{
    // Below level 50 a closed payable cannot be changed. From level 50 the save goes to the
    // server, which can still refuse it.
    if (g_oLogin->AccessLvl() < 50 && txtStatus->Text() == kClosed) {
        message(kProcessed, platform::vbInformation);
        return;
    }
    bool saved = false;
    {
        // The values have to keep this order. The third address line, the state and the currency
        // follow the user ID at the end, apart from the other address fields, and a new field must
        // not be slipped in between.
        std::unique_ptr<platform::Recordset> rs = firstRow(call(
            QStringLiteral("acc_ap_master_update"),
            {C(cboCompany->Text()), C(cboAPreference->Text()), C(txtDocRef->Text()), C(QStringLiteral("AP TYPE")),
             D(dtpAPdate->Value()), C(cboCreditor->Text()), C(txtCreditorName->Text()), C(txtStreet->Text()),
             C(txtBuilding->Text()), C(txtTown->Text()), C(cboCountry->Text()), C(txtPostCode->Text()),
             C(txtPhone->Text()), C(txtFax->Text()), C(txtContact->Text()), C(cboPaymentTerm->Text()),
             C(txtRemark->Text()), C(g_oLogin->User_ID()), C(txtStreet3->Text()), C(cboState->Text()),
             C(cboCurrency->Text())}));
        if (!rs)
            return;
        const StatusRow status = StatusRow::read(*rs);
        // Only zero counts as saved here. A positive status shows its message as information and
        // leaves the typed header as it is.
        if (status.sqlstatus == 0) {
            // A payable saved with a blank reference gets its number from this answer. It must be
            // in the box before the cmdGet below, which loads by it.
            showOnly(cboAPreference, rs->Text(QStringLiteral("ap_reference")));
            txtStatus->setText(rs->Text(QStringLiteral("Status")));
            saved = true;
        } else {
            answerMessage(status);
        }
    }
    // A refused save keeps what was typed: only an accepted one is read back.
    if (saved) {
        cmdGet();
        // Load_Payable stops early when the payable cannot be read back. The status has already
        // changed by then, so the buttons are brought in line here.
        Set_Payable_Buttons();
    }
}

// Checks the line, sends it and reloads the lines with the new totals. A blank bill code is taken
// as no line entered and ends the save without a message; a missing unit, quantity or price is
// named to the user.
void frmKVTPayableEntry::Save_Payable_Line()
{
    if (cboChargeCode->Text().trimmed().isEmpty())
        return;
    if (g_oLogin->AccessLvl() < 50 && txtStatus->Text() == kClosed) {
        message(kProcessed, platform::vbInformation);
        return;
    }
    if (cboBillUOM->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please specify UOM"), platform::vbInformation);
        return;
    }
    if (txtQty->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Quantity cannot be zero"), platform::vbInformation);
        return;
    }
    if (txtUnitPrice->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please specify unit price"), platform::vbInformation);
        return;
    }
    // The boxes hold formatted text, so it is turned back into a number before it goes into the
    // call.
    auto number = [](TextBox* box) { return N(Text_To_Number(box->Text())); };
    {
        // The amount, tax and total are sent as shown, with the display's rounding, so the stored
        // line matches what the user saw.
        std::unique_ptr<platform::Recordset> rs = firstRow(call(
            QStringLiteral("acc_ap_detail_update"),
            {C(cboCompany->Text()), C(cboAPreference->Text()), C(txtLineNo->Text()), C(cboChargeCode->Text()),
             C(txtChargeDesc->Text()), C(cboBillUOM->Text()), number(txtUnitPrice), number(txtQty),
             number(txtLineAmount), number(txtLineGSTAmount), number(txtLineTotal), C(g_oLogin->User_ID())}));
        if (rs)
            answerMessage(StatusRow::read(*rs));
    }
    Load_Payable_Lines();
}

void frmKVTPayableEntry::cmdDelete()
{
    if (m_sTabKey == kHeaderTab)
        Delete_Payable();
    else
        Delete_Payable_Line();
}

// Stricter than saving: a closed payable cannot be deleted from here at any user level.
void frmKVTPayableEntry::Delete_Payable()
{
    if (txtStatus->Text() == kClosed) {
        message(kProcessed, platform::vbInformation);
        return;
    }
    if (cboAPreference->Text().trimmed().isEmpty())
        return;
    // The whole payable goes only when the user says so, and leaves the screen only when
    // the server took it.
    if (message(QStringLiteral("Confirm deletion?"), platform::vbYesNo | platform::vbDefaultButton2) != platform::vbYes)
        return;
    StatusRow status;
    {
        std::unique_ptr<platform::Recordset> rs = firstRow(call(
            QStringLiteral("acc_ap_master_delete"),
            {C(cboCompany->Text()), C(cboAPreference->Text()), C(g_oLogin->User_ID())}));
        if (!rs)
            return;
        // The answer is copied out so that the row is released before the message box opens and
        // the screen is cleared.
        status = StatusRow::read(*rs);
    }
    answerMessage(status);
    // This is reached from the Header tab, so cmdClear empties the header and the line together.
    if (status.sqlstatus >= 0)
        cmdClear();
}

void frmKVTPayableEntry::Delete_Payable_Line()
{
    {
        std::unique_ptr<platform::Recordset> rs =
            firstRow(call(QStringLiteral("acc_ap_detail_delete"), {C(cboCompany->Text()), C(cboAPreference->Text()),
                                                                   C(txtLineNo->Text()), C(g_oLogin->User_ID())}));
        if (rs)
            answerMessage(StatusRow::read(*rs));
    }
    // The totals belong to the payable as a whole and come with its lines, so they are read again
    // after the server has handled the line.
    Load_Payable_Lines();
}

// ---- the line ------------------------------------------------------------------------------------------

void frmKVTPayableEntry::grdDetail_Click()
{
    // One row is the title alone, so there is no line to pick.
    if (grdDetail->Rows() < 2)
        return;
    const int row = grdDetail->Row();
    m_nSelectedRow = Grid_Select_Row(m_nSelectedRow, *grdDetail);
    // The cell numbers follow the grid's column layout: 0 line number, 1 bill code, 2 description,
    // 3 unit, 4 price, 5 quantity and 7 GST. A change to that layout has to be made here too.
    // Column 6 is not read, since the amount is computed again from price and quantity.
    txtLineNo->setText(grdDetail->TextMatrix(row, 0));
    // The code is put at the front of the list so that index 0 selects it, whatever the list held
    // before.
    cboChargeCode->AddItem(grdDetail->TextMatrix(row, 1), 0);
    cboChargeCode->setListIndex(0);
    txtChargeDesc->setText(grdDetail->TextMatrix(row, 2));
    Find_In_List(grdDetail->TextMatrix(row, 3), cboBillUOM);
    txtUnitPrice->setText(grdDetail->TextMatrix(row, 4));
    txtQty->setText(grdDetail->TextMatrix(row, 5));
    // Price and quantity have already set off a computation with the tax of the line shown before.
    // Setting this line's tax computes the total once more with the right figure.
    txtLineGSTAmount->setText(grdDetail->TextMatrix(row, 7));
}

// The total adds the tax to the amount as shown, so the display's rounding carries on.
void frmKVTPayableEntry::Compute_Payable_Line()
{
    // A quantity of 4 at 12.50 gives an amount of 50; with a tax of 3.50 the total is 53.50. The
    // tax is taken as typed and is not derived from the amount.
    txtLineAmount->setText(shownNumber(Text_To_Number(txtQty->Text()) * Text_To_Number(txtUnitPrice->Text())));
    txtLineTotal->setText(shownNumber(Text_To_Number(txtLineAmount->Text()) + Text_To_Number(txtLineGSTAmount->Text())));
}

// ---- release, reversal, payment -------------------------------------------------------------------

void frmKVTPayableEntry::cmdPost_Click()
{
    QString answered;
    {
        std::unique_ptr<platform::Recordset> rs = firstRow(call(
            QStringLiteral("acc_account_payable_release"),
            {C(cboCompany->Text()), C(cboAPreference->Text()), C(g_oLogin->User_ID())}));
        if (rs) {
            const StatusRow status = StatusRow::read(*rs);
            // Any status other than zero is shown as an error here, a positive one included,
            // unlike in answerMessage.
            if (status.sqlstatus != 0)
                Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
            answered = rs->Text(QStringLiteral("Status"));
        }
    }
    // The answered status is only provisional: the reload that follows replaces it with the stored
    // one and sets the buttons by it.
    txtStatus->setText(answered);
    Load_Payable();
}

void frmKVTPayableEntry::cmdReverse_Click()
{
    StatusRow status;
    {
        std::unique_ptr<platform::Recordset> rs = firstRow(call(
            QStringLiteral("acc_account_payable_release_reverse"),
            {C(cboCompany->Text()), C(cboAPreference->Text()), C(g_oLogin->User_ID())}));
        if (rs) {
            status = StatusRow::read(*rs);
            // The status on screen changes only when the reversal succeeded and the server named a
            // new one; otherwise the old text stays until the reload.
            if (status.sqlstatus == 0 && !vb::Trim(rs->Text(QStringLiteral("Status"))).isEmpty())
                txtStatus->setText(rs->Text(QStringLiteral("Status")));
        }
    }
    // The reload comes before the message, so the payable behind the box already shows its state
    // after the reversal.
    Load_Payable();
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

void frmKVTPayableEntry::cmdPayment_Click()
{
    // The values are handed over by position and as the screen shows them, so the pop-up gets the
    // total as text. The payment reference goes along too and is blank until the server has
    // supplied one.
    payDocument({cboCompany->Text(), txtPaymentReference->Text(), cboCreditor->Text(), txtCreditorName->Text(),
                 QStringLiteral("WITHDRAWAL"), txtPayableTotal->Text(), cboCurrency->Text(), cboAPreference->Text(),
                 txtDocRef->Text(), dtpAPdate->Value()});
    // The payment is recorded outside this screen, so the status, payment reference and amount
    // paid are read again whatever the outcome was.
    Load_Payable();
}

void registerPayableScreen()
{
    // Registers a function and not a finished screen: a new form is built each time the function
    // is called, and nothing is created at registration.
    forms::registerForm(QStringLiteral("frmKVTPayableEntry"), [] { return new frmKVTPayableEntry; });
}

} // namespace accounting
