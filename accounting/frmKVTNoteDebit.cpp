// The debit-note screen: layout, tabs, the header's look-ups, Get, Clear, the header
// save, the whole-note delete, posting and its reversal, the payment pop-up and the two
// prints.

#include "accounting/frmKVTNoteDebit.h"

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
#include "framework/Authoriser.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QStyle>

namespace accounting {

namespace {

using namespace controls;
using billing::C;
using billing::call;
using billing::D;
using billing::firstRow;
using billing::message;
using billing::N;

// Both places that fill the GST rate box, ClearNoteHeader and SaveNoteHeader, format the number
// here, so a default rate reads the same whether it is shown on a blank screen or about to be
// saved.
QString gstText(double rate)
{
    return billing::plainNumberText(rate);
}

} // namespace

// The order matters. The declare methods create the controls and fetch the member pointers, and
// the connect methods then use those pointers. declareHeader comes first because declareBillTo and
// declareAmounts hang their controls on fraHeader by name.
frmKVTNoteDebit::frmKVTNoteDebit() : Screen(QStringLiteral("frmKVTNoteDebit"), 12600, 9060)
{
    setCaption(QStringLiteral("AR - Debit Notes"));
    declareHeader();
    declareBillTo();
    declareAmounts();
    declareLine();
    connectEvents();
    connectLineEvents();
}

// ---- layout ----------------------------------------------------------------------------------

void frmKVTNoteDebit::declareHeader()
{
    // Each row gives kind, name, caption, left, top, width and height, then the name of the parent
    // frame. Positions count from the parent's corner, and a frame is listed before the controls
    // placed in it. The header frame lies inside the tab strip: its right edge is 240 + 12120 =
    // 12360, the strip's 120 + 12360 = 12480.
    declareControls(this, {
        {Kind::Frame, "fraCompany", "Company", 120, 60, 12360, 660},
        {Kind::Label, "lblCompany", "Company", 150, 285, 1500, 255, "fraCompany"},
        {Kind::ComboBox, "cboCompany", "", 1710, 240, 2160, 315, "fraCompany"},
        {Kind::TabStrip, "tabOption", "", 120, 780, 12360, 8160},
        {Kind::Frame, "fraHeader", "Debit Note Information", 240, 1200, 12120, 7620},
        {Kind::Label, "lblDebitNote", "Debit Note #", 150, 315, 1500, 255, "fraHeader"},
        {Kind::ComboBox, "cboDebitNote", "", 1710, 270, 2400, 315, "fraHeader"},
        {Kind::Label, "lblDNdate", "Debit Note  Date", 4320, 315, 1500, 255, "fraHeader"},
        {Kind::DTPicker, "dtpDNdate", "", 5880, 270, 1800, 315, "fraHeader", -1, 0, dtpShortDate},
        {Kind::Label, "lblStatus", "Status", 7920, 315, 900, 255, "fraHeader"},
        {Kind::TextBox, "txtStatus", "", 8880, 270, 2160, 315, "fraHeader", -1, NoTabStop},
        {Kind::Label, "lblDocRef", "Document Ref", 150, 675, 1500, 255, "fraHeader"},
        {Kind::TextBox, "txtDocRef", "", 1710, 630, 2400, 315, "fraHeader"},
        {Kind::CommandButton, "cmdPrintBillable", "", 4170, 600, 480, 375, "fraHeader"},
        {Kind::Label, "lblClient", "Client", 4920, 675, 900, 255, "fraHeader"},
        {Kind::ComboBox, "cboClient", "", 5880, 630, 1800, 315, "fraHeader"},
        {Kind::TextBox, "txtClientName", "", 7740, 630, 4200, 315, "fraHeader", -1, NoTabStop},
    });
    // The members are fetched by name from the controls just made, so these lines must stay after
    // declareControls, and a name changed in the table must be changed here too.
    tabOption = ctl<TabStrip>(this, "tabOption");
    fraCompany = ctl<Frame>(this, "fraCompany");
    fraHeader = ctl<Frame>(this, "fraHeader");
    cboCompany = ctl<ComboBox>(this, "cboCompany");
    cboDebitNote = ctl<ComboBox>(this, "cboDebitNote");
    dtpDNdate = ctl<DTPicker>(this, "dtpDNdate");
    txtStatus = ctl<TextBox>(this, "txtStatus");
    txtDocRef = ctl<TextBox>(this, "txtDocRef");
    cmdPrintBillable = ctl<CommandButton>(this, "cmdPrintBillable");
    cboClient = ctl<ComboBox>(this, "cboClient");
    txtClientName = ctl<TextBox>(this, "txtClientName");
    // Code elsewhere tells the tabs apart by key, but tabOption_Click goes back to the Header tab
    // by its index, so Header must stay number 1.
    tabOption->Tabs().Add(1, kHeaderTab, QStringLiteral("Header"));
    tabOption->Tabs().Add(2, kDetailTab, QStringLiteral("Details"));
    cmdPrintBillable->setToolTipText(QStringLiteral("Print Billable Activity Report"));
    cmdPrintBillable->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // An auto-default button in a Qt dialog can be pressed by Enter from another field. With this
    // off, Enter does not start the report.
    cmdPrintBillable->setAutoDefault(false);
    txtDocRef->setMaxLength(50);
}

void frmKVTNoteDebit::declareBillTo()
{
    const QString f = QStringLiteral("fraBillTo");
    // The frame name f serves both as the frame's own name and as the parent of the rows after it.
    // The frame sits inside fraHeader, so it is shown and hidden with the Header tab. It ends at
    // 1050 + 2280 = 3330, just above the currency row that declareAmounts places at 3480.
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, f, "Bill To Information", 150, 1050, 11820, 2280, QStringLiteral("fraHeader")},
        {Kind::Label, "lblBillTo", "Bill To", 150, 315, 1380, 255, f},
        {Kind::ComboBox, "cboBillTo", "", 1560, 270, 1800, 315, f},
        {Kind::TextBox, "txtBillTo", "", 3420, 270, 8220, 315, f},
        {Kind::Label, "lblBill_Street", "Address", 150, 675, 1380, 255, f},
        {Kind::TextBox, "txtBill_Street", "", 1560, 630, 5040, 315, f},
        {Kind::TextBox, "txtBill_Bldg", "", 6660, 630, 4980, 315, f},
        {Kind::TextBox, "txtBill_Street3", "", 1560, 990, 5040, 315, f},
        {Kind::TextBox, "txtBill_Town", "", 6660, 990, 4980, 315, f},
        {Kind::Label, "lblBill_State", "State", 150, 1395, 1380, 255, f},
        {Kind::ComboBox, "cboBill_State", "", 1560, 1350, 2400, 315, f},
        {Kind::Label, "lblBill_Country", "Country", 4140, 1395, 1020, 255, f},
        {Kind::ComboBox, "cboBill_Country", "", 5220, 1350, 1380, 315, f},
        {Kind::Label, "lblBill_PostCode", "Postal code", 6780, 1395, 1200, 255, f},
        {Kind::TextBox, "txtBill_PostCode", "", 8040, 1350, 1500, 315, f},
        {Kind::Label, "lblBill_Contact", "Attention", 150, 1755, 1380, 255, f},
        {Kind::TextBox, "txtBill_Contact", "", 1560, 1710, 5040, 315, f},
    });
    fraBillTo = ctl<Frame>(this, f);
    cboBillTo = ctl<ComboBox>(this, "cboBillTo");
    txtBillTo = ctl<TextBox>(this, "txtBillTo");
    txtBill_Street = ctl<TextBox>(this, "txtBill_Street");
    txtBill_Bldg = ctl<TextBox>(this, "txtBill_Bldg");
    txtBill_Street3 = ctl<TextBox>(this, "txtBill_Street3");
    txtBill_Town = ctl<TextBox>(this, "txtBill_Town");
    cboBill_State = ctl<ComboBox>(this, "cboBill_State");
    cboBill_Country = ctl<ComboBox>(this, "cboBill_Country");
    txtBill_PostCode = ctl<TextBox>(this, "txtBill_PostCode");
    txtBill_Contact = ctl<TextBox>(this, "txtBill_Contact");
    txtBill_Street->setToolTipText(QStringLiteral("Street 1 - House # / Block # / Street "));
    txtBill_Bldg->setToolTipText(QStringLiteral("Street 2 - Building / Unit #"));
    txtBill_Street3->setToolTipText(QStringLiteral("Street 3"));
    txtBill_Town->setToolTipText(QStringLiteral("Street 4 - Town / City"));
    txtBill_PostCode->setToolTipText(QStringLiteral("Postal / Zip Code"));
    txtBill_Contact->setToolTipText(QStringLiteral("Contact Person"));
    // These limits cap what can be typed: 50 characters for the address lines and the contact, 20
    // for the postal code. The bill-to name box is given no limit here.
    for (TextBox* box : {txtBill_Street, txtBill_Bldg, txtBill_Street3, txtBill_Town, txtBill_Contact})
        box->setMaxLength(50);
    txtBill_PostCode->setMaxLength(20);
}

void frmKVTNoteDebit::declareAmounts()
{
    const QString h = QStringLiteral("fraHeader");
    // These rows continue the header frame below the bill-to block. The last row is different:
    // fraDetail has no parent frame, takes the same rectangle as fraHeader and starts hidden, so
    // that tabOption_Click can swap the two in place.
    declareControls(this, QList<ControlDecl>{
        {Kind::Label, "lblCurrency", "Currency", 150, 3525, 1740, 255, h},
        {Kind::ComboBox, "cboCurrency", "", 1950, 3480, 1500, 315, h},
        {Kind::Label, "lblPaymentTerm", "Payment Term", 3900, 3525, 1740, 255, h},
        {Kind::ComboBox, "cboPaymentTerm", "", 5700, 3480, 1800, 315, h},
        {Kind::Label, "lblDiscount", "Discount (%)", 7680, 3525, 1740, 255, h},
        {Kind::TextBox, "txtDiscount", "", 9480, 3480, 1200, 315, h, -1, AlignRight},
        {Kind::Label, "lblDebitNoteAmount", "Debit Note Amount", 150, 3945, 1740, 255, h},
        {Kind::TextBox, "txtDebitNoteAmount", "", 1950, 3900, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblDiscountAmt", "Discount Amount", 3900, 3945, 1740, 255, h},
        {Kind::TextBox, "txtDiscountAmt", "", 5700, 3900, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblDebitNoteNet", "Debit Note NET", 7680, 3945, 1740, 255, h},
        {Kind::TextBox, "txtDebitNoteNet", "", 9480, 3900, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblGSTrate", "GST Rate (%)", 150, 4305, 1740, 255, h},
        {Kind::TextBox, "txtGSTrate", "", 1950, 4260, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblGSTamount", "GST Amount", 3900, 4305, 1740, 255, h},
        {Kind::TextBox, "txtGSTamount", "", 5700, 4260, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblDebitNoteTotal", "Debit Note Total", 7680, 4305, 1740, 255, h},
        {Kind::TextBox, "txtDebitNoteTotal", "", 9480, 4260, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblRemarks", "Remark", 150, 4725, 1740, 255, h},
        {Kind::TextBox, "txtRemarks", "", 1950, 4680, 9960, 900, h, -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblPaymentRef", "Payment Reference", 150, 5745, 1740, 255, h},
        {Kind::TextBox, "txtPaymentRef", "", 1950, 5700, 1800, 315, h, -1, NoTabStop},
        {Kind::Label, "lblPaymentType", "Payment Type", 3900, 5745, 1740, 255, h},
        {Kind::TextBox, "txtPaymentType", "", 5700, 5700, 1800, 315, h, -1, NoTabStop},
        {Kind::Label, "lblAmountPaid", "Amount Paid", 7680, 5745, 1740, 255, h},
        {Kind::TextBox, "txtAmountPaid", "", 9480, 5700, 1800, 315, h, -1, NoTabStop | AlignRight},
        {Kind::CommandButton, "cmdPost", "Post  Receivable", 1950, 6300, 2400, 495, h},
        {Kind::CommandButton, "cmdPayment", "Post Payment", 4560, 6300, 2400, 495, h},
        {Kind::CommandButton, "cmdReverse", "Reverse AR Posting", 7170, 6300, 2400, 495, h},
        {Kind::Frame, "fraDetail", "Debit Note Details", 240, 1200, 12120, 7620, QString(), -1, Hidden},
    });
    cboCurrency = ctl<ComboBox>(this, "cboCurrency");
    cboPaymentTerm = ctl<ComboBox>(this, "cboPaymentTerm");
    txtDiscount = ctl<TextBox>(this, "txtDiscount");
    txtDebitNoteAmount = ctl<TextBox>(this, "txtDebitNoteAmount");
    txtDiscountAmt = ctl<TextBox>(this, "txtDiscountAmt");
    txtDebitNoteNet = ctl<TextBox>(this, "txtDebitNoteNet");
    txtGSTrate = ctl<TextBox>(this, "txtGSTrate");
    txtGSTamount = ctl<TextBox>(this, "txtGSTamount");
    txtDebitNoteTotal = ctl<TextBox>(this, "txtDebitNoteTotal");
    txtRemarks = ctl<TextBox>(this, "txtRemarks");
    txtPaymentRef = ctl<TextBox>(this, "txtPaymentRef");
    txtPaymentType = ctl<TextBox>(this, "txtPaymentType");
    txtAmountPaid = ctl<TextBox>(this, "txtAmountPaid");
    cmdPost = ctl<CommandButton>(this, "cmdPost");
    cmdPayment = ctl<CommandButton>(this, "cmdPayment");
    cmdReverse = ctl<CommandButton>(this, "cmdReverse");
    fraDetail = ctl<Frame>(this, "fraDetail");
    cboCurrency->setToolTipText(QStringLiteral("Currency"));
    cboPaymentTerm->setToolTipText(QStringLiteral("Payment Term"));
    txtRemarks->setMaxLength(255);
    txtDiscount->setMaxLength(50);
    // These boxes only display what the server or the look-ups return, so the user cannot type in
    // them. The discount percentage is left out of the list because it is entered by hand. The
    // status is included because setNoteButtons and the closed-note check in SaveNoteHeader rely
    // on its text.
    for (TextBox* box : {txtStatus, txtClientName, txtDebitNoteAmount, txtDiscountAmt, txtDebitNoteNet, txtGSTrate,
                         txtGSTamount, txtDebitNoteTotal, txtPaymentRef, txtPaymentType, txtAmountPaid})
        Set_Control_Locked(box, true, 0);
    for (CommandButton* b : {cmdPost, cmdPayment, cmdReverse})
        b->setAutoDefault(false);
}

void frmKVTNoteDebit::connectEvents()
{
    using billing::lookUpOnDropDown;
    using billing::upperCaseTyping;
    connect(tabOption, &TabStrip::Click, this, &frmKVTNoteDebit::tabOption_Click);
    upperCaseTyping(cboCompany);
    upperCaseTyping(cboDebitNote);
    upperCaseTyping(cboClient);
    // The typed text is copied first and handed over as a separate argument next to the box that
    // receives the choice.
    lookUpOnDropDown(cboCompany, [this] {
        QString company = cboCompany->Text();
        Company_Help(cboCompany, company, nullptr);
    });
    connect(cboDebitNote, &ComboBox::Change, this, [this] { Validate_Key_Field(cboDebitNote, 50); });
    lookUpOnDropDown(cboDebitNote, [this] { cboDebitNote_DropDown(); });
    // Leaving the number box loads the typed note. The m_bInLookup test keeps a focus change
    // during the look-up from loading it as well, since cboDebitNote_DropDown calls cmdGet itself.
    // A blank number is skipped, so tabbing through the box to enter a new note queries nothing.
    connect(cboDebitNote, &ComboBox::LostFocus, this, [this] {
        if (!m_bInLookup && !cboDebitNote->Text().trimmed().isEmpty())
            cmdGet();
    });
    lookUpOnDropDown(cboClient, [this] { cboClient_DropDown(); });
    lookUpOnDropDown(cboBillTo, [this] { cboBillTo_DropDown(); });
    // The state look-up is given the country on screen as well as the typed state, so the country
    // is best chosen first.
    lookUpOnDropDown(cboBill_State, [this] {
        Popup_Help_Ex(QStringLiteral("COUNTRY_STATE"), cboBill_State, {cboBill_Country->Text(), cboBill_State->Text()});
    });
    lookUpOnDropDown(cboBill_Country, [this] { Parameter_Help(QStringLiteral("COUNTRY"), cboBill_Country); });
    lookUpOnDropDown(cboCurrency, [this] { Parameter_Help(QStringLiteral("CURRENCY"), cboCurrency); });
    lookUpOnDropDown(cboPaymentTerm, [this] { Parameter_Help(QStringLiteral("PAY-TERM"), cboPaymentTerm); });
    connect(cmdPost, &CommandButton::Click, this, &frmKVTNoteDebit::cmdPost_Click);
    connect(cmdReverse, &CommandButton::Click, this, &frmKVTNoteDebit::cmdReverse_Click);
    connect(cmdPayment, &CommandButton::Click, this, &frmKVTNoteDebit::cmdPayment_Click);
    connect(cmdPrintBillable, &CommandButton::Click, this, &frmKVTNoteDebit::cmdPrintBillable_Click);
}

// ---- load, tabs ---------------------------------------------------------------------------------

void frmKVTNoteDebit::loadScreen()
{
    Load_Grid_Title(QStringLiteral("DEBITNOTE"), 2, *Grid, nullptr, QString());
    Load_UOM_Combo(cboBillUOM);
    // The rate is copied once, when the screen loads. SaveNoteHeader uses this copy for a new
    // note, so a later change of the global does not alter the rate saved from an open screen.
    m_dDefaultGSTRate = g_dGSTPercent;
    // This must run before cmdClear: it sets m_sTabKey, and cmdClear resets the header and the
    // grid only when that key is the Header tab. The company is shown last and is not touched by
    // the clearing.
    tabOption_Click();
    cmdClear();
    Show_Current_Company(cboCompany, nullptr);
}

// Switches the screen between its two tabs and records the choice in m_sTabKey, which Save, Delete
// and Clear read to decide whether they act on the whole note or on one line. With no tab
// selected, the Header tab is assumed.
void frmKVTNoteDebit::tabOption_Click()
{
    Tab* selected = tabOption->SelectedItem();
    m_sTabKey = selected ? selected->Key() : kHeaderTab;
    // Lines belong to a numbered note, so the Details tab needs a number first. A new note must
    // therefore have its header saved before lines can be entered. Without a number the user is
    // told so and sent back to the first tab.
    if (m_sTabKey == kDetailTab && cboDebitNote->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please specify Invoice Number to update."), platform::vbCritical);
        tabOption->Tabs().Item(1)->setSelected(true);
        return;
    }
    fraHeader->setVisible(m_sTabKey == kHeaderTab);
    fraDetail->setVisible(m_sTabKey == kDetailTab);
    // The company is part of the note's key, so it is fixed while the Details tab is open.
    // Changing it there would point the line entries at another company's note.
    fraCompany->setEnabled(m_sTabKey == kHeaderTab);
    cmdPost->setEnabled(m_sTabKey == kHeaderTab);
}

// Puts the number box in or out of the Tab key sequence. cmdGet takes it out once a note is
// loaded, and ClearNoteHeader puts it back.
void frmKVTNoteDebit::setNumberInTabOrder(bool inOrder)
{
    // A combo box may pass its focus to an inner editor. The policy has to be set on that widget
    // when there is one, or Tab would still stop there. With Qt::ClickFocus the box can still be
    // reached with the mouse.
    QWidget* target = cboDebitNote->focusProxy() ? cboDebitNote->focusProxy() : cboDebitNote;
    target->setFocusPolicy(inOrder ? Qt::StrongFocus : Qt::ClickFocus);
}

void frmKVTNoteDebit::cmdHelp()
{
    Show_Online_Help(QStringLiteral("3PL SERVICE BILLING"));
}

// ---- look-ups -----------------------------------------------------------------------------------

void frmKVTNoteDebit::cboDebitNote_DropDown()
{
    // The flag stays up through both the pop-up and the load, so a LostFocus raised meanwhile does
    // not start a second cmdGet. The company, the typed number and the client on screen are passed
    // to the look-up.
    m_bInLookup = true;
    Popup_Help_Ex(QStringLiteral("DEBIT"), cboDebitNote,
                  {cboCompany->Text(), cboDebitNote->Text(), QStringLiteral("OPEN"), cboClient->Text()});
    cmdGet();
    m_bInLookup = false;
}

// Choosing a client also makes it the bill-to party and fills the address, contact, payment term
// and currency from its record. If the box is still blank after the look-up, the method stops
// there and leaves the bill-to block as it was.
void frmKVTNoteDebit::cboClient_DropDown()
{
    QString client = cboClient->Text();
    Company_Client_Help(cboClient, cboCompany->Text(), client, txtClientName);
    if (cboClient->Text().trimmed().isEmpty())
        return;
    // The bill-to code must be set first because Show_Entity_Details reads it. The two null
    // arguments stand for details that have no box on this screen. The billing groups are reloaded
    // last, for the client now in the box.
    cboBillTo->setText(cboClient->Text());
    Show_Entity_Details(cboBillTo->Text(), txtBillTo, txtBill_Street, txtBill_Bldg, txtBill_Street3, txtBill_Town,
                        cboBill_State, cboBill_Country, txtBill_PostCode, nullptr, nullptr, txtBill_Contact,
                        cboPaymentTerm, cboCurrency);
    LoadBillingGroups();
}

// Bills the note to a party other than the client. The address, payment term and currency are
// replaced by those of the chosen party, while the client and its billing groups stay as they are.
void frmKVTNoteDebit::cboBillTo_DropDown()
{
    Popup_Help_Ex(QStringLiteral("COMPANYTRADE"), cboBillTo,
                  {cboCompany->Text(), cboBillTo->Text(), QStringLiteral("AR")});
    Show_Entity_Details(cboBillTo->Text(), txtBillTo, txtBill_Street, txtBill_Bldg, txtBill_Street3, txtBill_Town,
                        cboBill_State, cboBill_Country, txtBill_PostCode, nullptr, nullptr, txtBill_Contact,
                        cboPaymentTerm, cboCurrency);
}

// ---- Get, Clear -----------------------------------------------------------------------------------

void frmKVTNoteDebit::cmdGet()
{
    // A missing company is reported, but a blank note number just ends the call, because the
    // number look-up calls this method even when nothing was picked.
    if (cboCompany->Text().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please specify company."), QString(), platform::vbInformation);
        return;
    }
    if (cboDebitNote->Text().trimmed().isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(call(QStringLiteral("acc_debit_note_master_get"),
                        {C(cboCompany->Text()), C(QString()), C(cboDebitNote->Text())}));
    // When the server finds no row, the boxes keep what they hold and only the buttons are worked
    // out again.
    if (rs && !rs->Eof()) {
        auto text = [&rs](const char* column) { return rs->Text(QLatin1String(column)); };
        txtDocRef->setText(text("document_ref"));
        // A missing or unreadable date gives an invalid QDate. The picker then keeps its current
        // value.
        const QDate date = rs->Fields(QStringLiteral("dn_date")).toDate();
        if (date.isValid())
            dtpDNdate->setValue(QDateTime(date, QTime(0, 0)));
        txtStatus->setText(text("Status"));
        txtBillTo->setText(text("company_name"));
        txtBill_Street->setText(text("Street"));
        txtBill_Bldg->setText(text("Building"));
        txtBill_Street3->setText(text("Street3"));
        txtBill_Town->setText(text("Town"));
        cboBill_State->setText(text("State"));
        cboBill_Country->setText(text("Country"));
        txtBill_PostCode->setText(text("post_code"));
        txtBill_Contact->setText(text("contact_person"));
        txtRemarks->setText(text("Remark"));
        txtDiscount->setText(text("discount_rate"));
        cboCurrency->setText(text("Currency"));
        // The stored term is inserted as the first entry and selected, so it shows even if the
        // list has not been filled. The client below is set the same way.
        cboPaymentTerm->AddItem(text("payment_term"), 0);
        cboPaymentTerm->setListIndex(0);
        // Amounts are formatted with the note's own currency, taken from the row and not from the
        // currency box.
        txtDebitNoteAmount->setText(Money_Text(rs->Fields(QStringLiteral("dn_amount")), text("Currency")));
        txtGSTrate->setText(text("gst_rate"));
        // The loaded rate is kept as text for SaveNoteHeader, which sends it back unchanged. A
        // note saved at 7 stays at 7 even when the default has since become 9.
        m_sLoadedGstRate = txtGSTrate->Text();
        txtGSTamount->setText(Money_Text(rs->Fields(QStringLiteral("gst_amount")), text("Currency")));
        txtDebitNoteNet->setText(Money_Text(rs->Fields(QStringLiteral("dn_net")), text("Currency")));
        txtDebitNoteTotal->setText(Money_Text(rs->Fields(QStringLiteral("dn_total")), text("Currency")));
        cboBillTo->setText(text("billto_code"));
        txtPaymentRef->setText(text("payment_reference"));
        txtPaymentType->setText(text("payment_type"));
        txtAmountPaid->setText(Money_Text(rs->Fields(QStringLiteral("ar_amount_received")), text("Currency")));
        // A loaded note has its identity fixed: the number leaves the Tab order here and the
        // client is disabled below. Both are undone by ClearNoteHeader.
        setNumberInTabOrder(false);
        const QString client = text("Client");
        txtClientName->setText(Get_Client_Field(client, QStringLiteral("client_name")));
        cboClient->AddItem(client, 0);
        cboClient->setListIndex(0);
        cboClient->setEnabled(false);
        // The lines and the billing groups are loaded last, when the number and the client are
        // already on screen.
        LoadNoteLines();
        LoadBillingGroups();
    }
    setNoteButtons();
}

// Allows only the steps that fit the note's state. A note in data entry can be posted. A closed
// note without a payment reference can be paid or reversed. Once a payment reference exists, none
// of the three is offered. The status is compared exactly, so extra spaces would turn all three
// off.
void frmKVTNoteDebit::setNoteButtons()
{
    const QString status = txtStatus->Text();
    cmdPost->setEnabled(status == kDataEntry);
    const bool open = status == kClosed && txtPaymentRef->Text().isEmpty();
    cmdReverse->setEnabled(open);
    cmdPayment->setEnabled(open);
}

// On the Details tab only the line entry fields are emptied, ready for another line of the same
// note. On the Header tab the header and the grid go too, and the grid is cut back to its fixed
// title rows.
void frmKVTNoteDebit::cmdClear()
{
    if (m_sTabKey == kHeaderTab) {
        ClearNoteHeader();
        Grid->setRows(Grid->FixedRows());
    }
    ClearNoteLine();
}

// Returns the header to a new note: no number, data-entry status, today's date and the current GST
// rate. The company and the currency are not touched, so they carry over to the next note.
void frmKVTNoteDebit::ClearNoteHeader()
{
    cboDebitNote->Clear();
    cboDebitNote->setText(QString());
    txtDocRef->setText(QString());
    txtStatus->setText(kDataEntry);
    dtpDNdate->setValue(QDateTime(platform::now().date(), QTime(0, 0)));
    cboPaymentTerm->Clear();
    cboClient->Clear();
    txtClientName->setText(QString());
    ClearBillTo();
    for (TextBox* box : {txtDebitNoteAmount, txtDiscount, txtDebitNoteNet, txtDebitNoteTotal})
        box->setText(QString());
    txtGSTrate->setText(gstText(g_dGSTPercent));
    // An empty loaded rate marks that no stored note is on screen. SaveNoteHeader then falls back
    // to the default rate.
    m_sLoadedGstRate.clear();
    txtGSTamount->setText(QString());
    txtRemarks->setText(QString());
    cboClient->setEnabled(true);
    setNumberInTabOrder(true);
    for (TextBox* box : {txtDiscountAmt, txtPaymentRef, txtPaymentType, txtAmountPaid})
        box->setText(QString());
}

void frmKVTNoteDebit::ClearBillTo()
{
    for (ComboBox* list : {cboBillTo, cboBill_Country, cboBill_State}) {
        list->Clear();
        list->setText(QString());
    }
    for (TextBox* box : {txtBillTo, txtBill_Street, txtBill_Bldg, txtBill_Street3, txtBill_Town, txtBill_PostCode,
                         txtBill_Contact})
        box->setText(QString());
}

// ---- Save, Delete -----------------------------------------------------------------------------------

void frmKVTNoteDebit::cmdSave()
{
    if (m_sTabKey == kHeaderTab)
        SaveNoteHeader();
    else
        SaveNoteLine();
}

// Saves the header, creating the note when the number box is blank. The server's answer supplies
// the number and the status, which are written back to the screen, so a following save updates the
// same note instead of creating another.
void frmKVTNoteDebit::SaveNoteHeader()
{
    const bool newNote = cboDebitNote->Text().trimmed().isEmpty();
    if (newNote && message(QStringLiteral("New debit note?"), platform::vbYesNo) != platform::vbYes)
        return;
    // A closed note can be changed only by users at access level 50 or above: level 49 is refused,
    // level 50 goes through.
    if (g_oLogin->AccessLvl() < 50 && txtStatus->Text() == kClosed) {
        message(QStringLiteral("Debit Note already closed."), platform::vbCritical);
        return;
    }
    // A loaded note keeps its own rate; only a new one takes the default of the day the
    // screen was opened.
    txtGSTrate->setText(newNote || m_sLoadedGstRate.isEmpty() ? gstText(m_dDefaultGSTRate) : m_sLoadedGstRate);
    // The amount boxes hold formatted text, so each is turned into a number before it is sent.
    auto number = [](TextBox* box) { return N(Text_To_Number(box->Text())); };
    // The values are passed by position, so their order must match the procedure's parameters. The
    // third street line and the state come at the very end, after the user ID, and not with the
    // rest of the address.
    std::unique_ptr<platform::Recordset> rs = firstRow(call(
        QStringLiteral("acc_debit_note_master_update"),
        {C(cboCompany->Text()), C(cboDebitNote->Text()), C(txtDocRef->Text()), D(dtpDNdate->Value()),
         C(txtStatus->Text()), C(cboClient->Text()), C(cboBillTo->Text()), C(txtBillTo->Text()),
         C(txtBill_Street->Text()), C(txtBill_Bldg->Text()), C(txtBill_Town->Text()), C(cboBill_Country->Text()),
         C(txtBill_PostCode->Text()), C(txtBill_Contact->Text()), number(txtDiscount), C(cboCurrency->Text()),
         C(cboPaymentTerm->Text()), number(txtDebitNoteAmount), number(txtGSTrate), number(txtGSTamount),
         number(txtDebitNoteNet), number(txtDebitNoteTotal), C(txtRemarks->Text()), C(g_oLogin->User_ID()),
         C(txtBill_Street3->Text()), C(cboBill_State->Text())}));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    // A refused save keeps the number box as it was.
    const QString note = rs->Text(QStringLiteral("debit_note"));
    // Zero and positive statuses count as success. The rate just sent is remembered with the new
    // number: if a new note was saved at 9, the next save finds a number and a loaded rate and
    // sends 9 again, not the default.
    if (status.sqlstatus >= 0 && !note.isEmpty()) {
        cboDebitNote->Clear();
        cboDebitNote->AddItem(note);
        cboDebitNote->setListIndex(0);
        m_sLoadedGstRate = txtGSTrate->Text();
    }
    // The status is taken whenever the answer carries one, even if the save was refused. A blank
    // answer leaves the box alone.
    const QString noteStatus = rs->Text(QStringLiteral("Status"));
    if (!noteStatus.isEmpty())
        txtStatus->setText(noteStatus);
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

void frmKVTNoteDebit::cmdDelete()
{
    // One question covers both tabs. After a Yes, the Details tab deletes the current line and the
    // Header tab deletes the whole note.
    if (message(QStringLiteral("Delete selected?"), platform::vbYesNo) != platform::vbYes)
        return;
    if (m_sTabKey != kHeaderTab) {
        DeleteNoteLine();
        return;
    }
    std::unique_ptr<platform::Recordset> rs =
        firstRow(call(QStringLiteral("acc_debit_note_delete"), {C(cboCompany->Text()), C(cboDebitNote->Text()),
                                                                N(QVariant()), C(g_oLogin->User_ID())}));
    if (!rs)
        return;
    // A refused delete leaves the note on screen.
    const StatusRow status = StatusRow::read(*rs);
    message(status.sqlmsg, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
    // The Header tab is active at this point, so cmdClear empties the header, the grid and the
    // line fields together.
    if (status.sqlstatus >= 0)
        cmdClear();
}

// ---- posting, reversal, payment --------------------------------------------------------------------

void frmKVTNoteDebit::cmdPost_Click()
{
    // Without a number there is nothing to post. The check also covers the call from cmdPrint,
    // which does not test the number itself.
    if (cboDebitNote->Text().trimmed().isEmpty())
        return;
    if (message(Translate(QStringLiteral("Post Account Receivable?")), platform::vbYesNo) != platform::vbYes)
        return;
    {
        // The inner block releases this recordset before cmdGet below runs its own query.
        std::unique_ptr<platform::Recordset> rs = firstRow(call(
            QStringLiteral("acc_debit_note_close"), {C(cboCompany->Text()), C(cboDebitNote->Text()), C(g_oLogin->User_ID())}));
        if (rs) {
            const StatusRow status = StatusRow::read(*rs);
            // Only a status other than zero is reported. A posting that succeeds shows itself
            // through the new status and the changed buttons.
            if (status.sqlstatus != 0)
                message(status.sqlmsg, platform::vbInformation);
            // A note the server does not know answers no status: the box keeps its own.
            if (const QString answered = rs->Text(QStringLiteral("Status")); !answered.trimmed().isEmpty())
                txtStatus->setText(answered);
        }
    }
    // The reload brings the stored status back, and setNoteButtons then turns Post off and offers
    // payment and reversal if the note is now closed.
    cmdGet();
}

// Takes a posting back. Every user but the support user needs a supervisor's approval first, and a
// refusal ends the method before the server is called.
void frmKVTNoteDebit::cmdReverse_Click()
{
    if (g_oLogin->User_ID() != kSupportUser) {
        AuthoriserClass authoriser;
        if (!authoriser.Authorised(Translate(QStringLiteral("Reverse Posted Debit Note.")), QStringLiteral("Y"),
                                   QString()))
            return;
    }
    // The status is declared outside the block because it must outlive the recordset: the message
    // is shown only after the reload, so the user reads it with the note's current state behind
    // it.
    StatusRow status;
    {
        std::unique_ptr<platform::Recordset> rs =
            firstRow(call(QStringLiteral("reverse_debit_note_posting"),
                          {C(cboCompany->Text()), C(cboDebitNote->Text()), C(g_oLogin->User_ID())}));
        if (rs)
            status = StatusRow::read(*rs);
    }
    cmdGet();
    // Here only zero counts as success. A positive status is shown as critical, whereas
    // SaveNoteHeader treats it as information.
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
}

// Hands the note's total, currency, client and number to the payment pop-up. The reload afterwards
// runs whatever the user did there. If a payment reference was stored, it appears on the header
// and setNoteButtons withdraws both payment and reversal.
void frmKVTNoteDebit::cmdPayment_Click()
{
    payDocument({cboCompany->Text(), txtPaymentRef->Text(), cboClient->Text(), txtClientName->Text(),
                 QStringLiteral("DEPOSIT"), txtDebitNoteTotal->Text(), cboCurrency->Text(), cboDebitNote->Text(),
                 QString(), QVariant()});
    cmdGet();
}

// ---- printing -----------------------------------------------------------------------------------

bool frmKVTNoteDebit::PrintDebitNote(bool preview)
{
    // The result tells whether the print ran. cmdPrint needs it to decide whether to offer
    // posting.
    return printNote(kDebitNoteReport, cboCompany->Text(), cboDebitNote->Text(), cboDebitNote->Text(), preview);
}

// A preview ignores the result, so looking at the note on screen does not lead to the posting
// question.
void frmKVTNoteDebit::cmdPreview()
{
    PrintDebitNote(true);
}

// Printing does not post by itself: cmdPost_Click asks its own question, and a No there leaves the
// note open.
void frmKVTNoteDebit::cmdPrint()
{
    // Posting is offered after a print that ran, for a note still open.
    if (PrintDebitNote(false) && txtStatus->Text() == kDataEntry)
        cmdPost_Click();
}

void frmKVTNoteDebit::cmdPrintBillable_Click()
{
    // The report is selected by the document reference, so a note without one has nothing to show.
    if (txtDocRef->Text().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("There is no billable activity reference."), QString(), platform::vbInformation);
        return;
    }
    const QString summary =
        message(Translate(QStringLiteral("Summary Report?")), platform::vbYesNo) == platform::vbYes ? QStringLiteral("Y")
                                                                                                : QStringLiteral("N");
    framework::ReportRunner* runner = framework::reportRunner();
    // The template is looked up by client, which lets a client have its own layout of the report.
    const QString report =
        Get_Report_Template(cboClient->Text(), QString::fromLatin1(kBillableActivityReport), QString(), true);
    // No report runner may be registered. The method then ends quietly, after the summary question
    // has been answered.
    if (!runner)
        return;
    runner->setReportName(report);
    // Parameters are matched by number, so the sequence client, document reference, user and
    // summary flag must agree with the report template. The report opens as a preview.
    runner->Parm_List(1, cboClient->Text());
    runner->Parm_List(2, txtDocRef->Text());
    runner->Parm_List(3, g_oLogin->User_ID());
    runner->Parm_List(4, summary);
    runner->Preview_Report();
}

// Registers a factory under the same name the constructor gives its Screen base. A screen is built
// each time the factory is called, not at registration.
void registerDebitNoteScreen()
{
    forms::registerForm(QStringLiteral("frmKVTNoteDebit"), [] { return new frmKVTNoteDebit; });
}

} // namespace accounting
