/*
 * Takes one cheque payment for a document and sends it to the database in two steps: a save, which
 * answers with a payment reference, and a posting under that reference. payDocument creates the
 * dialog, fills its controls from the request, shows it modally and unloads it. At activation the
 * dialog keeps the company and the transaction kind, which the bank lists, the balance look-up and
 * the save then use, so both must be in the controls before it is shown. cmdUpdate_Click saves
 * first and posts only after an accepted save that left a reference.
 */
#include "accounting/frmPayment.h"

#include "accounting/ProcedureKVT.h"
#include "billing/BillingShared.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/Frame.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

namespace accounting {

using namespace controls;
using billing::C;
using billing::call;
using billing::D;
using billing::firstRow;
using billing::N;

// Builds the controls from a table and then finds them again by name, so a name changed in the
// table must be changed in its ctl call too. The company is not known yet at this point, so the
// bank list is left to Form_Activate.
frmPayment::frmPayment(QWidget* parent) : framework::Dialog(QStringLiteral("frmPayment"), 7800, 6120, parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("Bank Payment Update"));
    activateOnShow_ = true;
    declareControls(this, {
        {Kind::Frame, "fraPayee", "", 120, 60, 7560, 1860},
        {Kind::Label, "lblCompany", "Company", 120, 255, 1800, 255, "fraPayee"},
        {Kind::TextBox, "txtCompany", "", 1980, 210, 1800, 315, "fraPayee", -1, Locked | NoTabStop},
        {Kind::Label, "lblPaymentRef", "Payment Ref", 3960, 255, 1320, 255, "fraPayee"},
        {Kind::TextBox, "txtPaymentRef", "", 5400, 210, 1980, 315, "fraPayee", -1, Locked | NoTabStop},
        {Kind::Label, "lblPayCode", "Payee Code", 120, 615, 1800, 255, "fraPayee"},
        {Kind::TextBox, "txtPayCode", "", 1980, 570, 1800, 315, "fraPayee", -1, Locked | NoTabStop},
        {Kind::Label, "lblPayName", "Company", 120, 975, 1800, 255, "fraPayee"},
        {Kind::TextBox, "txtPayName", "", 1980, 930, 5400, 315, "fraPayee", -1, Locked | NoTabStop},
        {Kind::Label, "lblRef", "Reference Number", 120, 1335, 1800, 255, "fraPayee"},
        {Kind::TextBox, "txtRef", "", 1980, 1290, 1980, 315, "fraPayee", -1, Locked | NoTabStop},
        {Kind::Frame, "fraBank", "Bank Account", 120, 2000, 7560, 1500},
        {Kind::Label, "lblBank", "Bank Code", 120, 345, 1800, 255, "fraBank"},
        {Kind::ComboBox, "cboBank", "", 1980, 300, 1800, 315, "fraBank", -1, 0, 2},
        {Kind::Label, "lblBankAccount", "Account Number", 120, 705, 1800, 255, "fraBank"},
        {Kind::ComboBox, "cboBankAccount", "", 1980, 660, 2400, 315, "fraBank", -1, 0, 2},
        {Kind::Label, "lblAccBalance", "Account Balance", 120, 1065, 1800, 255, "fraBank"},
        {Kind::TextBox, "txtAccBalance", "", 1980, 1020, 2400, 315, "fraBank", -1, Locked | NoTabStop | AlignRight},
        {Kind::Frame, "fraCheque", "Cheque Detail", 120, 3580, 7560, 1860},
        {Kind::Label, "lblPayBank", "Payment Bank", 120, 345, 1800, 255, "fraCheque"},
        {Kind::ComboBox, "cboPayBank", "", 1980, 300, 1800, 315, "fraCheque"},
        {Kind::TextBox, "txtPayBankName", "", 3900, 300, 3480, 315, "fraCheque", -1, Locked | NoTabStop},
        {Kind::Label, "lblCheckAmount", "Cheque Amount", 120, 705, 1800, 255, "fraCheque"},
        {Kind::TextBox, "txtCheckAmount", "", 1980, 660, 1800, 315, "fraCheque", -1, AlignRight},
        {Kind::Label, "lblCheckCurrency", "Cheque Currency", 3960, 705, 1560, 255, "fraCheque"},
        {Kind::ComboBox, "cboCheckCurrency", "", 5580, 660, 1800, 315, "fraCheque"},
        {Kind::Label, "lblCheckDate", "Cheque Date", 120, 1065, 1800, 255, "fraCheque"},
        {Kind::DTPicker, "dtpCheckDate", "", 1980, 1020, 1800, 315, "fraCheque", -1, 0, dtpShortDate},
        {Kind::Label, "lblCheckNumber", "Cheque Number", 3960, 1065, 1560, 255, "fraCheque"},
        {Kind::TextBox, "txtCheckNumber", "", 5580, 1020, 1800, 315, "fraCheque"},
        {Kind::CommandButton, "cmdUpdate", "Update", 6000, 5550, 1680, 420},
    });
    txtCompany = ctl<TextBox>(this, "txtCompany");
    txtPaymentRef = ctl<TextBox>(this, "txtPaymentRef");
    txtPayCode = ctl<TextBox>(this, "txtPayCode");
    txtPayName = ctl<TextBox>(this, "txtPayName");
    txtRef = ctl<TextBox>(this, "txtRef");
    cboBank = ctl<ComboBox>(this, "cboBank");
    cboBankAccount = ctl<ComboBox>(this, "cboBankAccount");
    txtAccBalance = ctl<TextBox>(this, "txtAccBalance");
    cboPayBank = ctl<ComboBox>(this, "cboPayBank");
    txtPayBankName = ctl<TextBox>(this, "txtPayBankName");
    txtCheckAmount = ctl<TextBox>(this, "txtCheckAmount");
    cboCheckCurrency = ctl<ComboBox>(this, "cboCheckCurrency");
    dtpCheckDate = ctl<DTPicker>(this, "dtpCheckDate");
    txtCheckNumber = ctl<TextBox>(this, "txtCheckNumber");
    cmdUpdate = ctl<CommandButton>(this, "cmdUpdate");
    // These boxes show what the opener or a look-up supplies. They are locked against typing,
    // while the code goes on filling them with setText.
    for (TextBox* box : {txtCompany, txtPaymentRef, txtPayCode, txtPayName, txtRef, txtAccBalance, txtPayBankName})
        Set_Control_Locked(box, true, 0);
    txtCheckNumber->setMaxLength(50);
    // In a Qt dialog Enter presses an auto-default button. Turning that off keeps Enter in one of
    // the fields from saving and posting a half-filled cheque.
    cmdUpdate->setAutoDefault(false);

    // The two clicks form a chain: a bank fills the list of accounts, and an account brings its
    // balance.
    connect(cboBank, &ComboBox::Click, this, &frmPayment::cboBank_Click);
    connect(cboBankAccount, &ComboBox::Click, this, &frmPayment::Show_Account_Balance);
    billing::lookUpOnDropDown(cboPayBank,
                              [this] { Parameter_Help(QStringLiteral("BANK"), cboPayBank, txtPayBankName); });
    billing::lookUpOnDropDown(cboCheckCurrency, [this] { Parameter_Help(QStringLiteral("CURRENCY"), cboCheckCurrency); });
    connect(cmdUpdate, &CommandButton::Click, this, &frmPayment::cmdUpdate_Click);
}

void frmPayment::loadScreen()
{
    // Midnight of today, so the cheque date carries no time of day. payDocument may replace it
    // afterwards with the date of the request.
    dtpCheckDate->setValue(QDateTime(platform::now().date(), QTime(0, 0)));
}

// Copies the company and the kind out of the controls the opener filled and loads the banks of
// that company. A company put into txtCompany later would reach the save, which reads the box, but
// not the bank look-ups, which read m_sCompany.
void frmPayment::Form_Activate()
{
    m_sCompany = txtCompany->Text();
    m_sTrxType = cmdUpdate->Tag();
    Load_BankCode(cboBank, m_sCompany, QString());
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
}

void frmPayment::Form_Unload(bool& /*Cancel*/)
{
    // The same log call as at activation, now with the current time as its third argument, where
    // activation passed an empty text.
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
    Close_Screen(this);
}

// Reloads the accounts for the chosen bank of the company. The paying bank is copied only under
// the exact caption "Payment Update", which payDocument sets; the constructor's "Bank Payment
// Update" does not match, so changing either caption changes this behaviour.
void frmPayment::cboBank_Click()
{
    Load_BankAccount(cboBankAccount, m_sCompany, cboBank->Text());
    // A deposit's paying bank is most often the bank it is paid into.
    if (Caption() == QLatin1String("Payment Update"))
        cboPayBank->setText(cboBank->Text());
}

void frmPayment::Show_Account_Balance()
{
    // The look-up needs company, bank and account together; without an account or a company there
    // is nothing to ask for.
    if (cboBankAccount->Text().trimmed().isEmpty() || m_sCompany.trimmed().isEmpty())
        return;
    auto rs = firstRow(call(QStringLiteral("acc_bank_account_get"),
                            {C(m_sCompany), C(cboBank->Text()), C(cboBankAccount->Text())}));
    if (!rs)
        return;
    QString format = g_sCurrencyFormat;
    txtAccBalance->setText(Format_Number_Text(rs->Fields(QStringLiteral("amount")), format));
}

// The order matters: the save puts the reference into txtPaymentRef, and the posting reads it from
// there. A refused save stops here, and so does an empty reference.
void frmPayment::cmdUpdate_Click()
{
    if (!Save_Bank_Payment())
        return;
    if (!txtPaymentRef->Text().isEmpty())
        Post_Bank_Payment();
}

// Sends the whole cheque in one call whose arguments go by position, so their order must stay that
// of the procedure. Two amounts travel: the document's total from the Tag of txtRef and the cheque
// amount as it stands in its box. For a total of 500 and a cheque changed to 300, the call carries
// both 500 and 300.
bool frmPayment::Save_Bank_Payment()
{
    auto rs = firstRow(call(QStringLiteral("acc_bank_master_update"),
                            {C(txtCompany->Text()), C(txtPaymentRef->Text()), C(cboBank->Text()),
                             C(cboBankAccount->Text()), C(m_sTrxType), C(txtCheckNumber->Text()),
                             D(dtpCheckDate->Value()), N(Text_To_Number(txtRef->Tag())), C(txtPayCode->Text()),
                             C(cboPayBank->Text()), C(txtPayName->Text()), C(g_oLogin->User_ID()),
                             C(cboCheckCurrency->Text()), N(Text_To_Number(txtCheckAmount->Text())), C(QString())}));
    if (!rs)
        return true;
    // A refused save is shown, and nothing is posted under a reference it did not keep.
    const StatusRow status = StatusRow::read(*rs);
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return false;
    }
    // Kept in the box for the posting that follows, and sent again as the payment reference if
    // Update is pressed once more.
    txtPaymentRef->setText(rs->Text(QStringLiteral("payment_ref")));
    return true;
}

// Posts the saved cheque against the document in txtRef. A cheque amount of zero is saved but not
// posted, and Update stays enabled, so an amount can still be entered and posted.
void frmPayment::Post_Bank_Payment()
{
    QString amount = txtCheckAmount->Text();
    if (To_Double(amount) == 0)
        return;
    auto rs = firstRow(call(QStringLiteral("acc_payment_receipt_post"),
                            {C(txtCompany->Text()), C(txtPaymentRef->Text()), C(txtPayCode->Text()),
                             C(cboBank->Text()), C(txtCheckNumber->Text()), C(g_oLogin->User_ID()),
                             C(txtRef->Text())}));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    // Reached only after a posting that was not refused. Disabling the button keeps the same
    // cheque from being posted twice, while a refusal leaves it enabled for another try.
    cmdUpdate->setEnabled(false);
}

void payDocument(const PaymentRequest& request)
{
    auto* payment = qobject_cast<frmPayment*>(forms::createForm(QStringLiteral("frmPayment")));
    // The cast also gives null when the registry hands back no form or one of another class; then
    // nothing is shown.
    if (!payment)
        return;
    // Load must come before the filling, because loadScreen sets the cheque date to today and
    // would otherwise overwrite the date of the request.
    payment->Load();
    payment->setCaption(QStringLiteral("Payment Update"));
    payment->txtCompany->setText(request.company);
    payment->txtPaymentRef->setText(request.paymentRef);
    payment->txtPayCode->setText(request.payCode);
    payment->txtPayName->setText(request.payName);
    payment->cmdUpdate->setTag(request.kind);
    payment->txtCheckAmount->setText(request.amount);
    payment->cboCheckCurrency->setText(request.currency);
    payment->txtRef->setText(request.document);
    // The document's total starts equal to the cheque amount, but it sits in the Tag, where the
    // user's changes to the amount do not reach it.
    payment->txtRef->setTag(request.amount);
    if (!request.chequeNumber.isEmpty())
        payment->txtCheckNumber->setText(request.chequeNumber);
    // A default QVariant is not valid, so a request without a date keeps today's date from
    // loadScreen.
    if (request.chequeDate.isValid())
        payment->dtpCheckDate->setValue(request.chequeDate);
    payment->ShowModal();
    payment->Unload();
}

void registerPaymentDialog()
{
    // payDocument asks the registry for this same name, so this has to run before the first
    // payment is opened.
    forms::registerForm(QStringLiteral("frmPayment"), [] { return new frmPayment; });
}

} // namespace accounting
