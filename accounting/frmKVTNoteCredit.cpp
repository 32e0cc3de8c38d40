// The credit-note screen: layout, tabs, the look-ups of the credit note, the debit note
// and the client, the header and line loads, the line's amounts and limits, saves,
// deletes, posting, reversal and the print.

#include "accounting/frmKVTNoteCredit.h"

#include "accounting/AccountingShared.h"
#include "billing/BillingShared.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Authoriser.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/Limits.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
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

// Turns a database date into the text for a read-only date box. A value that converts to a valid
// date is formatted with g_sDateFormat; anything else, such as a null or unparsable text, falls
// back to its plain string form instead of a made-up date.
QString shownDate(const QVariant& value)
{
    const QDate date = value.toDate();
    return date.isValid() ? vb::Format(QVariant(date), g_sDateFormat) : value.toString();
}

} // namespace

// The order of these calls matters. declareHeader creates fraHeader, which declareAmounts names as
// the parent of its controls, and connectEvents uses the member pointers that the three declare
// methods fill, so it has to come last.
frmKVTNoteCredit::frmKVTNoteCredit() : Screen(QStringLiteral("frmKVTNoteCredit"), 12600, 9060)
{
    setCaption(QStringLiteral("Credit Note Entry"));
    declareHeader();
    declareAmounts();
    declareDetail();
    connectEvents();
}

// ---- layout ----------------------------------------------------------------------------------

void frmKVTNoteCredit::declareHeader()
{
    const QString c = QStringLiteral("fraCompany");
    const QString h = QStringLiteral("fraHeader");
    // Within this list a frame stands before the controls that name it as their parent: fraCompany
    // and fraHeader before their fields, fraRemarks before txtRemark. Keep that order when adding
    // rows. Positions inside a frame start again from the frame's own corner, which is why the
    // small offsets repeat.
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, c, "", 120, 60, 12360, 1020},
        {Kind::Label, "lblCompany", "Company", 150, 285, 1380, 255, c},
        {Kind::ComboBox, "cboCompany", "", 1560, 240, 2160, 315, c},
        {Kind::Label, "lblCreditNote", "Credit Note #", 3900, 285, 1380, 255, c},
        {Kind::ComboBox, "cboCreditNote", "", 5340, 240, 2400, 315, c},
        {Kind::Label, "lblCNdate", "Credit Note Date", 7920, 285, 1560, 255, c},
        {Kind::DTPicker, "dtpCNdate", "", 9540, 240, 1800, 315, c, -1, 0, dtpShortDate},
        {Kind::Label, "lblDocRef", "Document Ref", 150, 645, 1380, 255, c},
        {Kind::TextBox, "txtDocRef", "", 1560, 600, 6180, 315, c},
        {Kind::Label, "lblStatus", "Status", 7920, 645, 1560, 255, c},
        {Kind::TextBox, "txtStatus", "", 9540, 600, 1800, 315, c, -1, NoTabStop},
        {Kind::TabStrip, "tabOption", "", 120, 1140, 12360, 7800},
        {Kind::Frame, h, "Credit Note Header", 240, 1560, 12120, 7260},
        {Kind::Label, "lblClient", "Client", 150, 315, 1500, 255, h},
        {Kind::ComboBox, "cboClient", "", 1710, 270, 1800, 315, h},
        {Kind::TextBox, "txtClientName", "", 3570, 270, 5400, 315, h, -1, NoTabStop},
        {Kind::Label, "lblDebitNote", "Debit Note #", 150, 675, 1500, 255, h},
        {Kind::ComboBox, "cboDebitNote", "", 1710, 630, 2400, 315, h},
        {Kind::Label, "lblDNdate", "Debit Note Date", 4320, 675, 1500, 255, h},
        {Kind::TextBox, "txtDNdate", "", 5880, 630, 1800, 315, h, -1, NoTabStop},
        {Kind::Label, "lblBillToCode", "Bill To  Name", 150, 1035, 1500, 255, h},
        {Kind::TextBox, "txtBillToCode", "", 1710, 990, 1800, 315, h, -1, NoTabStop},
        {Kind::TextBox, "txtBillToName", "", 3570, 990, 8220, 315, h, -1, NoTabStop},
        {Kind::Label, "lblStreet", "Address", 150, 1395, 1500, 255, h},
        {Kind::TextBox, "txtStreet", "", 1710, 1350, 5040, 315, h, -1, NoTabStop},
        {Kind::TextBox, "txtBuilding", "", 6810, 1350, 4980, 315, h, -1, NoTabStop},
        {Kind::TextBox, "txtStreet3", "", 1710, 1710, 5040, 315, h, -1, NoTabStop},
        {Kind::TextBox, "txtCity", "", 6810, 1710, 4980, 315, h, -1, NoTabStop},
        {Kind::Label, "lblState", "State", 150, 2115, 1500, 255, h},
        {Kind::TextBox, "txtState", "", 1710, 2070, 2400, 315, h, -1, NoTabStop},
        {Kind::Label, "lblCountry", "Country", 4320, 2115, 1020, 255, h},
        {Kind::TextBox, "txtCountry", "", 5400, 2070, 1380, 315, h, -1, NoTabStop},
        {Kind::Label, "lblPostCode", "Postal code", 6960, 2115, 1260, 255, h},
        {Kind::TextBox, "txtPostCode", "", 8280, 2070, 1500, 315, h, -1, NoTabStop},
        {Kind::Label, "lblContact", "Attention", 150, 2475, 1500, 255, h},
        {Kind::TextBox, "txtContact", "", 1710, 2430, 5040, 315, h},
        {Kind::Label, "lblPaymentTerm", "Payment Term", 150, 2835, 1500, 255, h},
        {Kind::TextBox, "txtPaymentTerm", "", 1710, 2790, 1800, 315, h, -1, NoTabStop},
        {Kind::Label, "lblCurrency", "Currency", 4320, 2835, 1500, 255, h},
        {Kind::TextBox, "txtCurrency", "", 5880, 2790, 1500, 315, h, -1, NoTabStop},
        {Kind::Frame, "fraRemarks", "Remarks", 150, 3210, 11640, 1080, h},
        {Kind::TextBox, "txtRemark", "", 120, 240, 11400, 720, QStringLiteral("fraRemarks"), -1,
         MultiLine | ScrollVertical},
    });
    // The members are bound by control name, so a control renamed in the list above must be
    // renamed here too. The rest of the class works through these pointers and does not look the
    // controls up again.
    tabOption = ctl<TabStrip>(this, "tabOption");
    fraCompany = ctl<Frame>(this, c);
    fraHeader = ctl<Frame>(this, h);
    cboCompany = ctl<ComboBox>(this, "cboCompany");
    cboCreditNote = ctl<ComboBox>(this, "cboCreditNote");
    dtpCNdate = ctl<DTPicker>(this, "dtpCNdate");
    txtDocRef = ctl<TextBox>(this, "txtDocRef");
    txtStatus = ctl<TextBox>(this, "txtStatus");
    cboClient = ctl<ComboBox>(this, "cboClient");
    txtClientName = ctl<TextBox>(this, "txtClientName");
    cboDebitNote = ctl<ComboBox>(this, "cboDebitNote");
    txtDNdate = ctl<TextBox>(this, "txtDNdate");
    txtBillToCode = ctl<TextBox>(this, "txtBillToCode");
    txtBillToName = ctl<TextBox>(this, "txtBillToName");
    txtStreet = ctl<TextBox>(this, "txtStreet");
    txtBuilding = ctl<TextBox>(this, "txtBuilding");
    txtStreet3 = ctl<TextBox>(this, "txtStreet3");
    txtCity = ctl<TextBox>(this, "txtCity");
    txtState = ctl<TextBox>(this, "txtState");
    txtCountry = ctl<TextBox>(this, "txtCountry");
    txtPostCode = ctl<TextBox>(this, "txtPostCode");
    txtContact = ctl<TextBox>(this, "txtContact");
    txtPaymentTerm = ctl<TextBox>(this, "txtPaymentTerm");
    txtCurrency = ctl<TextBox>(this, "txtCurrency");
    txtRemark = ctl<TextBox>(this, "txtRemark");
    // The keys given here are what tabOption_Click compares against to choose the visible frame,
    // and what cmdSave, cmdDelete and cmdClear later branch on through m_sTabKey. The captions can
    // change freely; the keys cannot.
    tabOption->Tabs().Add(1, kHeaderTab, QStringLiteral("Header"));
    tabOption->Tabs().Add(2, kDetailTab, QStringLiteral("Details"));
    cboCreditNote->setToolTipText(QStringLiteral("Leave BLANK for System Generated"));
    cboDebitNote->setToolTipText(QStringLiteral("Debit Note to credit against"));
    txtDNdate->setToolTipText(QStringLiteral("DN Date"));
    txtBillToCode->setToolTipText(QStringLiteral("Bill To Code"));
    txtBillToName->setToolTipText(QStringLiteral("Bill to Name"));
    txtStreet->setToolTipText(QStringLiteral("Street 1 - House # / Block # / Street "));
    txtBuilding->setToolTipText(QStringLiteral("Street 2 - Building / Unit #"));
    txtStreet3->setToolTipText(QStringLiteral("Street 3"));
    txtCity->setToolTipText(QStringLiteral("Street 4 - Town / City"));
    txtPostCode->setToolTipText(QStringLiteral("Postal / Zip Code"));
    txtContact->setToolTipText(QStringLiteral("Contact Person"));
    txtDocRef->setMaxLength(50);
    txtContact->setMaxLength(50);
    txtRemark->setMaxLength(200);
    // These boxes show what the client, debit note or credit note look-ups bring back, so the user
    // cannot type in them. Document reference, attention and remarks are left out of the list
    // because they are entered by hand and saved with the header.
    for (TextBox* box : {txtStatus, txtClientName, txtDNdate, txtBillToCode, txtBillToName, txtStreet, txtBuilding,
                         txtStreet3, txtCity, txtState, txtCountry, txtPostCode, txtPaymentTerm, txtCurrency})
        Set_Control_Locked(box, true, 0);
}

// Adds the money part of the header tab. The upper rows show the debit note being credited, filled
// by Load_Debit_Header or Load_Debit_Totals; the lower row shows the credit note's own totals,
// filled by Load_Credit_Header and then Load_Credit_Lines.
void frmKVTNoteCredit::declareAmounts()
{
    const QString h = QStringLiteral("fraHeader");
    declareControls(this, QList<ControlDecl>{
        {Kind::Label, "lblDebitNoteNet", "Debit NET", 150, 4485, 1740, 255, h},
        {Kind::TextBox, "txtDebitNoteNet", "", 1950, 4440, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblGSTrate", "GST Rate (%)", 3900, 4485, 1740, 255, h},
        {Kind::TextBox, "txtGSTrate", "", 5700, 4440, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblGSTamount", "GST Amount", 7680, 4485, 1740, 255, h},
        {Kind::TextBox, "txtGSTamount", "", 9480, 4440, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblDebitNoteTotal", "Debit Note Total", 7680, 4845, 1740, 255, h},
        {Kind::TextBox, "txtDebitNoteTotal", "", 9480, 4800, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblCreditAmount", "Credit NET", 150, 5325, 1740, 255, h},
        {Kind::TextBox, "txtCreditAmount", "", 1950, 5280, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblCreditGSTamount", "Credited GST Amount", 3840, 5325, 2040, 255, h},
        {Kind::TextBox, "txtCreditGSTamount", "", 5940, 5280, 1560, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblCreditNoteTotal", "Credit Note Total", 7680, 5325, 1740, 255, h},
        {Kind::TextBox, "txtCreditNoteTotal", "", 9480, 5280, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::CommandButton, "cmdPost", "Update  Receivable", 1950, 5880, 2400, 495, h},
        {Kind::CommandButton, "cmdReverse", "Reverse AR Update", 4560, 5880, 2400, 495, h},
    });
    txtDebitNoteNet = ctl<TextBox>(this, "txtDebitNoteNet");
    txtGSTrate = ctl<TextBox>(this, "txtGSTrate");
    txtGSTamount = ctl<TextBox>(this, "txtGSTamount");
    txtDebitNoteTotal = ctl<TextBox>(this, "txtDebitNoteTotal");
    txtCreditAmount = ctl<TextBox>(this, "txtCreditAmount");
    txtCreditGSTamount = ctl<TextBox>(this, "txtCreditGSTamount");
    txtCreditNoteTotal = ctl<TextBox>(this, "txtCreditNoteTotal");
    cmdPost = ctl<CommandButton>(this, "cmdPost");
    cmdReverse = ctl<CommandButton>(this, "cmdReverse");
    // No total on the header tab is typed. The debit figures come from the debit note and the
    // credit figures from the stored credit note, yet Save_Credit_Header reads the credit boxes
    // back and sends them, so they must hold text that Text_To_Number can read.
    for (TextBox* box : {txtDebitNoteNet, txtGSTrate, txtGSTamount, txtDebitNoteTotal, txtCreditAmount,
                         txtCreditGSTamount, txtCreditNoteTotal})
        Set_Control_Locked(box, true, 0);
    // Both buttons change the receivables, so they give up the automatic default role. In a
    // dialog, Enter pressed in a field would otherwise be able to press one of them.
    for (CommandButton* b : {cmdPost, cmdReverse})
        b->setAutoDefault(false);
}

// Builds the line tab. Its frame has the same position and size as fraHeader and starts hidden;
// tabOption_Click shows one of the two at a time, so a change to one rectangle needs the same
// change to the other.
void frmKVTNoteCredit::declareDetail()
{
    const QString f = QStringLiteral("fraDetail");
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, f, "Credit Note Details", 240, 1560, 12120, 7260, QString(), -1, Hidden},
        {Kind::Label, "lblLineNo", "DN Line", 150, 315, 1440, 255, f},
        {Kind::ComboBox, "cboLineNo", "", 1680, 270, 1200, 315, f},
        {Kind::Label, "lblBillReference", "Reference", 3060, 315, 1020, 255, f},
        {Kind::TextBox, "txtBillReference", "", 4140, 270, 1800, 315, f, -1, NoTabStop},
        {Kind::Label, "lblBillCode", "Bill Code", 6120, 315, 960, 255, f},
        {Kind::TextBox, "txtBillCode", "", 7140, 270, 1800, 315, f, -1, NoTabStop},
        {Kind::Label, "lblBillDetail", "Description", 150, 675, 1440, 255, f},
        {Kind::TextBox, "txtBillDetail", "", 1680, 630, 10260, 600, f, -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblBillUOM", "Unit of Measure", 150, 1395, 1500, 255, f},
        {Kind::TextBox, "txtBillUOM", "", 1680, 1350, 1200, 315, f, -1, NoTabStop},
        {Kind::Label, "lblBillingGroup", "Billing Group", 3060, 1395, 1260, 255, f},
        {Kind::TextBox, "txtBillingGroup", "", 4380, 1350, 1800, 315, f, -1, NoTabStop},
        {Kind::Label, "lblQty", "Quantity", 150, 1755, 1440, 255, f},
        {Kind::TextBox, "txtQty", "", 1680, 1710, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblUnitPrice", "Unit Price", 3060, 1755, 1260, 255, f},
        {Kind::TextBox, "txtUnitPrice", "", 4380, 1710, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblLineAmount", "Line Total", 6360, 1755, 1140, 255, f},
        {Kind::TextBox, "txtLineAmount", "", 7560, 1710, 1500, 315, f, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblLineGSTrate", "GST Rate (%)", 150, 2115, 1500, 255, f},
        {Kind::TextBox, "txtLineGSTrate", "", 1680, 2070, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblLineGSTAmount", "GST Amount", 3060, 2115, 1260, 255, f},
        {Kind::TextBox, "txtLineGSTAmount", "", 4380, 2070, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblLineTotal", "Line Total", 6360, 2115, 1140, 255, f},
        {Kind::TextBox, "txtLineTotal", "", 7560, 2070, 1500, 315, f, -1, NoTabStop | AlignRight},
        {Kind::FlexGrid, "Grid", "", 150, 2520, 11820, 4560, f},
    });
    fraDetail = ctl<Frame>(this, f);
    cboLineNo = ctl<ComboBox>(this, "cboLineNo");
    txtBillReference = ctl<TextBox>(this, "txtBillReference");
    txtBillCode = ctl<TextBox>(this, "txtBillCode");
    txtBillDetail = ctl<TextBox>(this, "txtBillDetail");
    txtBillUOM = ctl<TextBox>(this, "txtBillUOM");
    txtBillingGroup = ctl<TextBox>(this, "txtBillingGroup");
    txtQty = ctl<TextBox>(this, "txtQty");
    txtUnitPrice = ctl<TextBox>(this, "txtUnitPrice");
    txtLineAmount = ctl<TextBox>(this, "txtLineAmount");
    txtLineGSTrate = ctl<TextBox>(this, "txtLineGSTrate");
    txtLineGSTAmount = ctl<TextBox>(this, "txtLineGSTAmount");
    txtLineTotal = ctl<TextBox>(this, "txtLineTotal");
    Grid = ctl<FlexGrid>(this, "Grid");
    txtBillDetail->setMaxLength(255);
    // The description, quantity, unit price and GST fields stay open for entry. The boxes locked
    // here either identify the debit note line or are worked out by Compute_Credit_Line, so typing
    // in them would contradict the source.
    for (TextBox* box : {txtBillReference, txtBillCode, txtBillUOM, txtBillingGroup, txtLineAmount, txtLineTotal})
        Set_Control_Locked(box, true, 0);
}

void frmKVTNoteCredit::connectEvents()
{
    using billing::lookUpOnDropDown;
    using billing::upperCaseTyping;
    connect(tabOption, &TabStrip::Click, this, &frmKVTNoteCredit::tabOption_Click);
    upperCaseTyping(cboCompany);
    upperCaseTyping(cboCreditNote);
    lookUpOnDropDown(cboCompany, [this] {
        QString company = cboCompany->Text();
        Company_Help(cboCompany, company, nullptr);
    });
    // The number is checked on each change, typed or set by code, with 50 as the limit passed to
    // the check.
    connect(cboCreditNote, &ComboBox::Change, this, [this] { Validate_Key_Field(cboCreditNote, 50); });
    lookUpOnDropDown(cboCreditNote, [this] { cboCreditNote_DropDown(); });
    lookUpOnDropDown(cboDebitNote, [this] { cboDebitNote_DropDown(); });
    lookUpOnDropDown(cboClient, [this] { cboClient_DropDown(); });
    // Leaving the client box is what pulls in the bill-to details. A client put there by a load
    // through setText does not pass through this handler until the box itself loses focus.
    connect(cboClient, &ComboBox::LostFocus, this, &frmKVTNoteCredit::cboClient_LostFocus);
    connect(cboLineNo, &ComboBox::Click, this, &frmKVTNoteCredit::cboLineNo_Click);
    connect(Grid, &FlexGrid::Click, this, &frmKVTNoteCredit::Grid_Click);
    // The rate recomputes the line on each change, including changes made by code. Quantity and
    // price have no such connection: they wait for the loss of focus, since CheckCreditLimit must
    // see the finished entry and not each digit on the way to it.
    connect(txtLineGSTrate, &TextBox::Change, this, &frmKVTNoteCredit::Compute_Credit_Line);
    connect(txtQty, &TextBox::LostFocus, this, [this] { CheckCreditLimit(txtQty); });
    connect(txtUnitPrice, &TextBox::LostFocus, this, [this] { CheckCreditLimit(txtUnitPrice); });
    connect(cmdPost, &CommandButton::Click, this, &frmKVTNoteCredit::cmdPost_Click);
    connect(cmdReverse, &CommandButton::Click, this, &frmKVTNoteCredit::cmdReverse_Click);
}

// ---- load, tabs, Clear ----------------------------------------------------------------------------

void frmKVTNoteCredit::loadScreen()
{
    // The column titles are set once, before any data. Load_Credit_Lines later cuts the grid back
    // to its fixed rows, which leaves these titles standing.
    Load_Grid_Title(QStringLiteral("CREDITNOTE"), 1, *Grid, nullptr, QString());
    // Runs before cmdClear because it sets m_sTabKey, and cmdClear empties the header fields just
    // when that key is the header tab. The company is filled in last and is not touched by
    // cmdClear.
    tabOption_Click();
    cmdClear();
    Show_Current_Company(cboCompany, nullptr);
}

// Switches between the header and line frames and records the current tab in m_sTabKey, which
// decides what Save, Delete and Clear act on. With no tab selected the header is assumed.
void frmKVTNoteCredit::tabOption_Click()
{
    Tab* selected = tabOption->SelectedItem();
    m_sTabKey = selected ? selected->Key() : kHeaderTab;
    // Lines are stored under a credit note number, so the line tab is refused until there is one.
    // A new note therefore has its header saved first, which brings back a number. This path
    // selects the header tab again and returns before the frames are switched.
    if (m_sTabKey == kDetailTab && cboCreditNote->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please specify Credit Note number"), platform::vbInformation);
        tabOption->Tabs().Item(Get_Tab_Index(kHeaderTab, *tabOption))->setSelected(true);
        return;
    }
    fraHeader->setVisible(m_sTabKey == kHeaderTab);
    fraDetail->setVisible(m_sTabKey == kDetailTab);
    // The company and credit note number are the key under which lines are loaded and saved.
    // Disabling their frame on the line tab keeps that key from changing while a line is being
    // edited.
    fraCompany->setEnabled(m_sTabKey == kHeaderTab);
}

void frmKVTNoteCredit::cmdHelp()
{
    Show_Online_Help(QStringLiteral("3PL SERVICE BILLING"));
}

// Clears according to the tab. On the header tab the whole note goes, apart from the company; on
// the line tab just the line fields go, so the note being worked on stays open. Grid_Click relies
// on that second behaviour.
void frmKVTNoteCredit::cmdClear()
{
    if (m_sTabKey == kHeaderTab) {
        cboCreditNote->Clear();
        cboCreditNote->setText(QString());
        txtDocRef->setText(QString());
        // A cleared screen counts as a new note in data entry. The value matters beyond display:
        // cmdDelete accepts no other status, and Save_Credit_Header sends it to the server.
        txtStatus->setText(kDataEntry);
        dtpCNdate->setValue(QDateTime(platform::now().date(), QTime(0, 0)));
        cboDebitNote->Clear();
        cboDebitNote->setText(QString());
        for (TextBox* box : {txtDNdate, txtBillToCode, txtBillToName, txtStreet, txtBuilding, txtStreet3, txtCity,
                             txtState, txtPostCode, txtContact, txtRemark, txtCountry, txtCurrency, txtPaymentTerm,
                             txtGSTamount, txtDebitNoteNet, txtDebitNoteTotal, txtClientName, txtCreditAmount,
                             txtCreditGSTamount, txtCreditNoteTotal})
            box->setText(QString());
        // The tag holds the debit total as the database returned it, while the text holds the
        // formatted figure. Both are cleared so that no total of the former debit note is left
        // behind.
        txtDebitNoteTotal->setTag(QString());
        // A new note starts with the general GST percentage. Loading a credit note or picking a
        // debit note replaces it with the rate stored there.
        txtGSTrate->setText(billing::plainNumberText(g_dGSTPercent));
        cboClient->Clear();
        cboClient->setText(QString());
    }
    Clear_Line_Fields();
}

void frmKVTNoteCredit::Clear_Line_Fields()
{
    // Drops the selection but keeps the entries, so another line of the same debit note can be
    // chosen without loading the list again.
    cboLineNo->setListIndex(-1);
    for (TextBox* box : {txtBillingGroup, txtBillCode, txtBillReference, txtBillDetail, txtBillUOM, txtUnitPrice,
                         txtQty, txtLineAmount, txtLineGSTrate, txtLineGSTAmount, txtLineTotal})
        box->setText(QString());
    // The tags are the upper limits that CheckCreditLimit compares against. They belong to the
    // line just cleared and must go with it, or the next entry would be measured against the wrong
    // line.
    txtUnitPrice->setTag(QString());
    txtQty->setTag(QString());
}

// ---- look-ups ---------------------------------------------------------------------------------------

void frmKVTNoteCredit::cboCreditNote_DropDown()
{
    // The search is narrowed by the company, by what has been typed so far and by the data-entry
    // status. The loads that follow run on whatever number the box holds afterwards; a blank one
    // makes both return at once.
    Popup_Help_Ex(QStringLiteral("CREDIT"), cboCreditNote,
                  {cboCompany->Text(), cboCreditNote->Text(), kDataEntry, QString()});
    // The header goes first and the lines second. Both write the credit totals, so the figures
    // returned with the lines are the ones left showing.
    Load_Credit_Header();
    Load_Credit_Lines();
}

void frmKVTNoteCredit::cboDebitNote_DropDown()
{
    // Debit notes are searched with the closed status, unlike credit notes, which are searched
    // with the data-entry status. The client narrows the search as well, so choosing the client
    // first shortens the list.
    Popup_Help_Ex(QStringLiteral("DEBIT"), cboDebitNote,
                  {cboCompany->Text(), cboDebitNote->Text(), kClosed, cboClient->Text()});
    Load_Debit_Header();
    // With no line selected this fills the list of debit note lines; with one selected it loads
    // that line's fields. See Load_Debit_Lines for the two modes.
    Load_Debit_Lines(cboCompany->Text(), cboDebitNote->Text(), cboLineNo->Text());
}

void frmKVTNoteCredit::cboClient_DropDown()
{
    // The name is emptied before the search so that an old name does not stand beside a different
    // code. Client_Help is given the box to fill in again.
    txtClientName->setText(QString());
    QString client = cboClient->Text();
    Client_Help(cboClient, client, QStringLiteral("CODE"), txtClientName, false);
}

// Makes the client the bill-to party and fetches the address, contact, payment term and currency
// that go with it. A blank client leaves the bill-to fields alone. It runs on each loss of focus
// with a client present, even when the code was not changed, and so replaces bill-to values loaded
// from a note.
void frmKVTNoteCredit::cboClient_LostFocus()
{
    const QString client = cboClient->Text().trimmed();
    if (client.isEmpty())
        return;
    txtBillToCode->setText(client);
    Show_Entity_Details(client, txtBillToName, txtStreet, txtBuilding, txtStreet3, txtCity, txtState, txtCountry,
                        txtPostCode, nullptr, nullptr, txtContact, txtPaymentTerm, txtCurrency);
}

// ---- loads --------------------------------------------------------------------------------------------

void frmKVTNoteCredit::Load_Credit_Header()
{
    if (cboCreditNote->Text().trimmed().isEmpty())
        return;
    {
        // The inner block releases this recordset before the client name and debit note queries
        // further down are sent. Keep those calls outside it.
        std::unique_ptr<platform::Recordset> rs =
            firstRow(QStringLiteral("acc_credit_note_master_get ") + C(cboCompany->Text()) + QStringLiteral(", '', ")
                     + C(cboCreditNote->Text()));
        // When the note is not found the fields keep what they held, and the method still goes on
        // to refresh the client name and debit totals from the codes on screen.
        if (rs) {
            auto text = [&rs](const char* column) { return rs->Text(QLatin1String(column)); };
            txtDocRef->setText(text("document_ref"));
            const QDate date = rs->Fields(QStringLiteral("cn_date")).toDate();
            // A missing or unreadable date leaves the picker as it was, since the control needs a
            // real date.
            if (date.isValid())
                dtpCNdate->setValue(QDateTime(date, QTime(0, 0)));
            txtStatus->setText(text("Status"));
            txtBillToCode->setText(text("billto_code"));
            txtBillToName->setText(text("billto_name"));
            txtStreet->setText(text("Street"));
            txtBuilding->setText(text("Building"));
            txtStreet3->setText(text("Street3"));
            txtCity->setText(text("Town"));
            txtState->setText(text("State"));
            txtPostCode->setText(text("post_code"));
            txtContact->setText(text("contact_person"));
            txtRemark->setText(text("Remark"));
            txtCountry->setText(text("Country"));
            txtCurrency->setText(text("Currency"));
            txtPaymentTerm->setText(text("payment_term"));
            txtGSTrate->setText(text("gst_rate"));
            // The three credit amounts are formatted for the note's own currency, read from the
            // same row, so they do not depend on the order in which the boxes are filled.
            txtCreditGSTamount->setText(Money_Text(rs->Fields(QStringLiteral("gst_amount")), text("Currency")));
            txtCreditAmount->setText(Money_Text(rs->Fields(QStringLiteral("cn_net")), text("Currency")));
            txtCreditNoteTotal->setText(Money_Text(rs->Fields(QStringLiteral("cn_total")), text("Currency")));
            cboClient->setText(text("Client"));
            cboDebitNote->setText(text("debit_note"));
            txtDNdate->setText(shownDate(rs->Fields(QStringLiteral("dn_date"))));
        }
    }
    txtClientName->setText(Get_Client_Field(cboClient->Text(), QStringLiteral("client_name")));
    // Load_Debit_Totals also empties this list, but it returns early when the debit note is blank
    // or not found. Clearing here covers those cases, so lines of an earlier debit note cannot be
    // chosen for this credit note.
    cboLineNo->Clear();
    Load_Debit_Totals(cboCompany->Text(), cboDebitNote->Text());
}

void frmKVTNoteCredit::Load_Credit_Lines()
{
    if (cboCompany->Text().trimmed().isEmpty() || cboCreditNote->Text().trimmed().isEmpty())
        return;
    // The scroll position is remembered because this method runs after each line save and delete;
    // without it the grid would jump back to the top each time.
    const int top = Grid->TopRow();
    // Old rows are removed before the query. If the note has no lines, the method returns before
    // Load_Grid, and the grid must already be empty by then.
    Grid->setRows(Grid->FixedRows());
    // The same call is run twice: once to take the note's totals from its first row, then by
    // Load_Grid to fill the rows. The first recordset is released in between by the inner block.
    const QString text =
        call(QStringLiteral("acc_credit_note_detail_get"), {C(cboCompany->Text()), C(cboCreditNote->Text())});
    {
        // A credit note without lines shows empty totals.
        std::unique_ptr<platform::Recordset> rs = firstRow(text);
        // The totals are read from the first detail row, which carries the figures of the whole
        // note beside those of the line. They replace what Load_Credit_Header put in these boxes.
        txtCreditAmount->setText(rs ? currencyText(rs->Fields(QStringLiteral("cn_amount"))) : QString());
        txtCreditGSTamount->setText(rs ? currencyText(rs->Fields(QStringLiteral("gst_amount"))) : QString());
        txtCreditNoteTotal->setText(rs ? currencyText(rs->Fields(QStringLiteral("cn_total"))) : QString());
        if (!rs)
            return;
    }
    Load_Grid(*Grid, text);
    // The old position is used just if that row still exists. With 13 rows and a top row of 12,
    // deleting one leaves rows 0 to 11; 12 < 12 is false, so the grid is left where the load put
    // it.
    if (top < Grid->Rows())
        Grid_Set_Top_Row(*Grid, top);
}

// Starts a credit note from a debit note: the bill-to party, reference, terms, currency and GST
// rate are copied as a proposal, and the debit totals are shown. Load_Credit_Header uses
// Load_Debit_Totals instead, so that values stored on an existing credit note are not overwritten.
void frmKVTNoteCredit::Load_Debit_Header()
{
    if (cboCompany->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please specify company."), platform::vbInformation);
        return;
    }
    if (cboDebitNote->Text().trimmed().isEmpty())
        return;
    {
        std::unique_ptr<platform::Recordset> rs =
            firstRow(QStringLiteral("acc_debit_note_master_get ") + C(cboCompany->Text()) + QStringLiteral(", null, ")
                     + C(cboDebitNote->Text()));
        // An unknown debit note changes nothing on the screen, the client name included.
        if (!rs)
            return;
        auto text = [&rs](const char* column) { return rs->Text(QLatin1String(column)); };
        txtDocRef->setText(text("document_ref"));
        txtDNdate->setText(shownDate(rs->Fields(QStringLiteral("dn_date"))));
        txtBillToCode->setText(text("billto_code"));
        // Here the bill-to name comes from the company_name column, whereas the credit note's own
        // row calls it billto_name. The two queries do not share all their column names, so the
        // loads cannot simply be merged.
        txtBillToName->setText(text("company_name"));
        txtStreet->setText(text("Street"));
        txtBuilding->setText(text("Building"));
        txtCity->setText(text("Town"));
        txtPostCode->setText(text("post_code"));
        txtContact->setText(text("contact_person"));
        txtCountry->setText(text("Country"));
        txtCurrency->setText(text("Currency"));
        txtPaymentTerm->setText(text("payment_term"));
        txtGSTrate->setText(text("gst_rate"));
        cboClient->setText(text("Client"));
        txtDebitNoteNet->setText(currencyText(rs->Fields(QStringLiteral("dn_net"))));
        txtGSTamount->setText(currencyText(rs->Fields(QStringLiteral("gst_amount"))));
        txtDebitNoteTotal->setTag(text("dn_total"));
        txtDebitNoteTotal->setText(currencyText(rs->Fields(QStringLiteral("dn_total"))));
    }
    txtClientName->setText(Get_Client_Field(cboClient->Text(), QStringLiteral("client_name")));
}

// Refreshes just the debit note's amounts and its line list, leaving party, reference and rate as
// the credit note has them. The blank line passed at the end asks Load_Debit_Lines for the list
// and not for one line's fields.
void frmKVTNoteCredit::Load_Debit_Totals(const QString& company, const QString& debitNote)
{
    if (company.trimmed().isEmpty()) {
        message(QStringLiteral("Please specify company."), platform::vbInformation);
        return;
    }
    if (debitNote.trimmed().isEmpty())
        return;
    {
        std::unique_ptr<platform::Recordset> rs =
            firstRow(call(QStringLiteral("acc_debit_note_master_get"), {C(company), C(QString()), C(debitNote)}));
        if (!rs)
            return;
        txtDebitNoteNet->setText(currencyText(rs->Fields(QStringLiteral("dn_net"))));
        txtGSTamount->setText(currencyText(rs->Fields(QStringLiteral("gst_amount"))));
        txtDebitNoteTotal->setTag(rs->Text(QStringLiteral("dn_total")));
        txtDebitNoteTotal->setText(currencyText(rs->Fields(QStringLiteral("dn_total"))));
    }
    cboLineNo->Clear();
    Load_Debit_Lines(company, debitNote, QString());
}

// Works in two modes. With a blank line it fills cboLineNo with the line numbers of the debit
// note; with a line number it copies that line into the entry fields as the starting values for
// the credit.
void frmKVTNoteCredit::Load_Debit_Lines(const QString& company, const QString& debitNote, const QString& line)
{
    if (company.trimmed().isEmpty()) {
        message(QStringLiteral("Please specify company."), platform::vbInformation);
        return;
    }
    if (debitNote.trimmed().isEmpty())
        return;
    QStringList args{C(company), C(debitNote)};
    // The line number is added as a third argument just when there is one. Leaving it off makes
    // the query return the lines of the whole debit note.
    if (!line.isEmpty())
        args << C(line);
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call(QStringLiteral("acc_debit_note_detail_get"), args));
    // The list and fields are touched after this test, so a query without rows leaves both as they
    // were.
    if (!rs || rs->Eof())
        return;
    if (line.isEmpty()) {
        cboLineNo->Clear();
        for (; !rs->Eof(); rs->MoveNext())
            cboLineNo->AddItem(rs->Text(QStringLiteral("Line_No")));
        return;
    }
    txtBillingGroup->setText(rs->Text(QStringLiteral("billing_group")));
    txtBillCode->setText(rs->Text(QStringLiteral("bill_code")));
    txtBillDetail->setText(rs->Text(QStringLiteral("bill_detail")));
    txtBillReference->setText(rs->Text(QStringLiteral("bill_ref")));
    txtBillUOM->setText(rs->Text(QStringLiteral("bill_uom")));
    // Setting the rate fires Compute_Credit_Line while quantity and price may still belong to
    // another line. That result is passing: cboLineNo_Click computes again once the remaining
    // fields are filled.
    txtLineGSTrate->setText(rs->Text(QStringLiteral("line_gst_rate")));
    txtLineGSTAmount->setText(rs->Text(QStringLiteral("line_gst_amount")));
    txtUnitPrice->setText(rs->Text(QStringLiteral("unit_price")));
    // The debited price and, below, the debited quantity are kept in the tags as the most that may
    // be credited. CheckCreditLimit reads them both as the limit and as the value to put back.
    txtUnitPrice->setTag(txtUnitPrice->Text());
    txtQty->setText(rs->Text(QStringLiteral("Qty")));
    txtQty->setTag(txtQty->Text());
}

// ---- the line ---------------------------------------------------------------------------------------

void frmKVTNoteCredit::cboLineNo_Click()
{
    Load_Debit_Lines(cboCompany->Text(), cboDebitNote->Text(), cboLineNo->Text());
    // Needed after the load because price and quantity do not recompute when code sets them.
    // Without it the amounts could still reflect the former line's figures.
    Compute_Credit_Line();
}

// Brings the clicked credit note line into the entry fields. Unlike a choice in cboLineNo, which
// starts from the debit note, this shows the line as it was saved on the credit note, amounts
// included.
void frmKVTNoteCredit::Grid_Click()
{
    // The clicked row is noted before anything else on the screen is cleared or highlighted, since
    // the calls that follow could disturb the grid's current row.
    const int row = Grid->Row();
    cmdClear();
    // With fewer than two rows there is no line below the titles, so there is nothing to open.
    if (Grid->Rows() < 2)
        return;
    m_nSelectedRow = Grid_Select_Row(m_nSelectedRow, *Grid);
    const QString line = Grid->TextMatrix(row, 0);
    // The line is selected in the list first and the fields are written afterwards. Should the
    // selection load values from the debit note, the credit note's stored values still end up on
    // top. Save and delete take the line number from this list.
    Find_In_List(line, cboLineNo);
    std::unique_ptr<platform::Recordset> rs = firstRow(call(
        QStringLiteral("acc_credit_note_detail_get"), {C(cboCompany->Text()), C(cboCreditNote->Text()), C(line)}));
    if (!rs)
        return;
    txtBillingGroup->setText(rs->Text(QStringLiteral("billing_group")));
    txtBillCode->setText(rs->Text(QStringLiteral("bill_code")));
    txtBillDetail->setText(rs->Text(QStringLiteral("bill_detail")));
    txtBillReference->setText(rs->Text(QStringLiteral("bill_reference")));
    txtBillUOM->setText(rs->Text(QStringLiteral("bill_uom")));
    txtUnitPrice->setText(rs->Text(QStringLiteral("unit_price")));
    txtUnitPrice->setTag(txtUnitPrice->Text());
    txtQty->setText(rs->Text(QStringLiteral("Qty")));
    txtQty->setTag(txtQty->Text());
    txtLineAmount->setText(rs->Text(QStringLiteral("amount")));
    // The rate's change would recompute; the stored amounts are shown as they are.
    QSignalBlocker quiet(txtLineGSTrate);
    txtLineGSTrate->setText(rs->Text(QStringLiteral("line_gst_rate")));
    txtLineGSTAmount->setText(rs->Text(QStringLiteral("line_gst_amount")));
    txtLineTotal->setText(rs->Text(QStringLiteral("line_total")));
}

// Works out the line from quantity, price and rate. Quantity 3 at 25 gives an amount of 75; a rate
// of 9 gives 9 / 100 * 75 = 6.75 GST; the total is 81.75. Each step reads back the box written by
// the one before it, so the three statements must stay in this order.
void frmKVTNoteCredit::Compute_Credit_Line()
{
    txtLineAmount->setText(billing::plainNumberText(Text_To_Number(txtQty->Text()) * Text_To_Number(txtUnitPrice->Text())));
    txtLineGSTAmount->setText(
        billing::plainNumberText(Text_To_Number(txtLineGSTrate->Text()) / 100.0 * Text_To_Number(txtLineAmount->Text())));
    txtLineTotal->setText(
        billing::plainNumberText(Text_To_Number(txtLineAmount->Text()) + Text_To_Number(txtLineGSTAmount->Text())));
}

// Keeps a credit from going over the debited figure. The box's tag is the limit: with a tag of 10,
// an entry of 12 brings the message and the box goes back to 10, while 8 is accepted. Quantity and
// price are each tested alone, not their product.
void frmKVTNoteCredit::CheckCreditLimit(TextBox* box)
{
    QString limitText = box->Tag();
    QString valueText = box->Text();
    if (framework::Exceeds(To_Double(valueText), To_Double(limitText))) {
        message(QStringLiteral("Crediting greater than debited not allowed."), platform::vbInformation);
        box->setText(box->Tag());
    }
    // Runs for accepted and refused entries alike, so the amounts match whatever value the box
    // ended up with.
    Compute_Credit_Line();
}

// ---- Save, Delete -------------------------------------------------------------------------------------

void frmKVTNoteCredit::cmdSave()
{
    // A closed note is refused before any other check, as its figures have been posted. It must be
    // reversed before it can be changed.
    if (txtStatus->Text() == kClosed) {
        message(QStringLiteral("Credit Note already closed, amendment not allowed."), platform::vbInformation);
        return;
    }
    if (cboCompany->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please specify company."), platform::vbInformation);
        return;
    }
    if (cboDebitNote->Text().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please specify debit note being credit against"), QString(), platform::vbCritical);
        return;
    }
    // The tab decides what is saved: the header tab writes the note itself, the line tab just the
    // selected line. One Save does not write both.
    if (m_sTabKey == kHeaderTab)
        Save_Credit_Header();
    else
        Save_Credit_Line();
}

// Sends the header and shows the server's answer. A blank credit note number is allowed here: the
// number to show is taken from the returned row. The arguments are matched by position, which is
// why street 3 and state stand after the user and not beside the address.
void frmKVTNoteCredit::Save_Credit_Header()
{
    // The amount boxes hold display text, so it is turned into a number before it goes into the
    // call. The figures sent are those on screen, rounded as they are shown.
    auto number = [](TextBox* box) { return N(Text_To_Number(box->Text())); };
    std::unique_ptr<platform::Recordset> rs = firstRow(call(
        QStringLiteral("acc_credit_note_update"),
        {C(cboCompany->Text()), C(cboCreditNote->Text()), C(txtDocRef->Text()), D(dtpCNdate->Value()),
         C(txtStatus->Text()), C(cboClient->Text()), C(txtBillToCode->Text()), C(txtBillToName->Text()),
         C(txtStreet->Text()), C(txtBuilding->Text()), C(txtCity->Text()), C(txtCountry->Text()),
         C(txtPostCode->Text()), C(txtContact->Text()), C(txtCurrency->Text()), C(txtPaymentTerm->Text()),
         number(txtCreditAmount), number(txtGSTrate), number(txtCreditGSTamount), number(txtCreditNoteTotal),
         C(txtRemark->Text()), C(cboDebitNote->Text()), C(g_oLogin->User_ID()), C(txtStreet3->Text()),
         C(txtState->Text())}));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    // A refused save keeps the number and status as they were.
    if (status.sqlstatus >= 0) {
        // Putting the returned number at the head of the list and selecting it makes a newly
        // numbered note the current one. The line tab opens after that, and a second save updates
        // the same note instead of asking for another number.
        cboCreditNote->AddItem(rs->Text(QStringLiteral("credit_note")), 0);
        cboCreditNote->setListIndex(0);
        txtStatus->setText(rs->Text(QStringLiteral("Status")));
    }
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

void frmKVTNoteCredit::Save_Credit_Line()
{
    if (cboLineNo->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please specify line being credited."), platform::vbInformation);
        return;
    }
    // Price, quantity and rate are sent as the text in their boxes. The computed amount, GST and
    // total are not sent; reloading afterwards brings them back from the server along with the
    // note's totals.
    Execute_Update(call(QStringLiteral("acc_credit_note_detail_update"),
                        {C(cboCompany->Text()), C(cboCreditNote->Text()), C(cboLineNo->Text()),
                         C(txtBillingGroup->Text()), C(txtBillCode->Text()), C(txtBillDetail->Text()),
                         C(txtBillReference->Text()), C(txtBillUOM->Text()), C(txtUnitPrice->Text()),
                         C(txtQty->Text()), C(txtLineGSTrate->Text()), C(g_oLogin->User_ID())}),
                   true);
    Load_Credit_Lines();
}

void frmKVTNoteCredit::cmdDelete()
{
    // Stricter than cmdSave: deletion needs the data-entry status exactly, where saving refuses
    // just the closed status.
    if (txtStatus->Text() != kDataEntry) {
        message(QStringLiteral("Credit Note already closed, amendment not allowed."), platform::vbInformation);
        return;
    }
    if (cboCompany->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please specify company."), platform::vbInformation);
        return;
    }
    if (cboDebitNote->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please specify debit note being credited."), platform::vbInformation);
        return;
    }
    // Deleting applies to lines. On the header tab the checks above still give their messages, but
    // the note itself is not removed.
    if (m_sTabKey == kDetailTab)
        Delete_Credit_Line();
}

void frmKVTNoteCredit::Delete_Credit_Line()
{
    if (cboCreditNote->Text().trimmed().isEmpty())
        return;
    if (cboLineNo->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please specify line to delete"), platform::vbInformation);
        return;
    }
    {
        // The block releases the recordset before Load_Credit_Lines sends its own queries.
        std::unique_ptr<platform::Recordset> rs =
            firstRow(call(QStringLiteral("acc_credit_note_detail_delete"),
                          {C(cboCompany->Text()), C(cboCreditNote->Text()), C(cboLineNo->Text()), C(g_oLogin->User_ID())}));
        if (rs) {
            const StatusRow status = StatusRow::read(*rs);
            message(status.sqlmsg, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
        }
    }
    // The grid is read again whatever the answer was, so it shows what the server holds even after
    // a refused delete.
    Load_Credit_Lines();
}

// ---- posting, reversal ----------------------------------------------------------------------------

void frmKVTNoteCredit::cmdPost_Click()
{
    // Returns without a message because cmdPrint calls this after each finished print. Printing a
    // closed note again must not post it a second time, nor trouble the user about it.
    if (cboCreditNote->Text().trimmed().isEmpty() || txtStatus->Text() == kClosed)
        return;
    std::unique_ptr<platform::Recordset> rs = firstRow(call(
        QStringLiteral("acc_credit_note_close"), {C(cboCompany->Text()), C(cboCreditNote->Text()), C(g_oLogin->User_ID())}));
    if (!rs)
        return;
    // A note the server does not know answers no status: the box keeps its own.
    if (const QString answered = rs->Text(QStringLiteral("Status")); !answered.trimmed().isEmpty())
        txtStatus->setText(answered);
    // A refused posting is said, so that an unchanged status is not taken for success.
    const StatusRow status = StatusRow::read(*rs);
    // A successful posting gives no message; the changed status box is the sign of it.
    if (status.sqlstatus < 0)
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
}

void frmKVTNoteCredit::cmdReverse_Click()
{
    // A blank number has nothing to reverse.
    if (cboCreditNote->Text().trimmed().isEmpty())
        return;
    // Reversal takes back a posting, so it needs the approval of an authoriser. The support user
    // is the one exception; for anyone else a refused or abandoned approval ends the method before
    // the server is called.
    if (g_oLogin->User_ID() != kSupportUser) {
        AuthoriserClass authoriser;
        if (!authoriser.Authorised(Translate(QStringLiteral("Reverse Posted Credit Note.")), QStringLiteral("Y"),
                                   QString()))
            return;
    }
    // Declared outside the block so that the answer outlives the recordset. The header is then
    // reloaded on its own, and the message comes last, over a screen that already shows the new
    // status.
    StatusRow status;
    {
        std::unique_ptr<platform::Recordset> rs =
            firstRow(call(QStringLiteral("reverse_credit_note_posting"),
                          {C(cboCompany->Text()), C(cboCreditNote->Text()), C(g_oLogin->User_ID())}));
        if (!rs)
            return;
        status = StatusRow::read(*rs);
    }
    // The status shown follows the reversal.
    Load_Credit_Header();
    // Just zero counts as success here. A positive status such as 1 is shown as critical, whereas
    // cmdSave, Delete_Credit_Line and cmdPost_Click treat negative values alone as failures.
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
}

// ---- printing -------------------------------------------------------------------------------------

bool frmKVTNoteCredit::Print_Credit_Note(bool preview)
{
    // The debit note number goes before the credit note number in this call. Both are plain text,
    // so swapping them would compile without complaint.
    return printNote(kCreditNoteReport, cboCompany->Text(), cboDebitNote->Text(), cboCreditNote->Text(), preview);
}

void frmKVTNoteCredit::cmdPreview()
{
    // The result is dropped on purpose: looking at the note on screen does not post it, unlike
    // cmdPrint.
    Print_Credit_Note(true);
}

void frmKVTNoteCredit::cmdPrint()
{
    // Only a print that ran posts the credit note.
    if (Print_Credit_Note(false))
        cmdPost_Click();
}

void registerCreditNoteScreen()
{
    // What is registered is a factory, not a screen. Each call of it builds a fresh form, and the
    // name must match the one the constructor gives to Screen.
    forms::registerForm(QStringLiteral("frmKVTNoteCredit"), [] { return new frmKVTNoteCredit; });
}

} // namespace accounting
