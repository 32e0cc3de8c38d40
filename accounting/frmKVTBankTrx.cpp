// The bank voucher screen: layout, the mode fixed at the first activation, the company,
// bank and account cascade, the look-ups, the voucher's load, save, posting, deletion and
// print.

#include "accounting/frmKVTBankTrx.h"

#include "accounting/ProcedureKVT.h"
#include "billing/BillingShared.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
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
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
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

namespace {

// Midnight of the current day by platform::now(). The cheque date carries no time of day:
// Load_Voucher cuts a stored date to midnight in the same way, so the picker holds the same kind
// of value whether the voucher is fresh or loaded.
QDateTime voucherToday()
{
    return QDateTime(platform::now().date(), QTime(0, 0));
}

QString voucherAmountText(const QVariant& value)
{
    // The formatter gets a local copy of the global currency format, so nothing it does with its
    // argument can change the format the rest of the program uses.
    QString format = g_sCurrencyFormat;
    return Format_Number_Text(value, format);
}

// A combo box holding `value` as its only item, selected.
void voucherShowOnly(ComboBox* combo, const QString& value)
{
    // An empty value still becomes an item, a blank one, and is selected. The box therefore ends
    // with exactly one entry whatever it held before.
    combo->Clear();
    combo->AddItem(value);
    combo->setListIndex(0);
}

} // namespace

// The constructor builds and wires the controls for both kinds of voucher, because the mode is not
// known yet. The captions given here to the reference, the payer and the detail frame are
// provisional; Set_Mode_Layout replaces them once the tag can be read.
frmKVTBankTrx::frmKVTBankTrx() : Screen(QStringLiteral("frmKVTBankTrx"), 11400, 8280)
{
    setCaption(QStringLiteral("Bank Account Maintenance"));
    setupPosition_ = QStringLiteral("CENTRE");
    const QString v = QStringLiteral("fraVoucher");
    const QString d = QStringLiteral("fraDetail");
    // A control that names a frame is placed relative to it: the grid's top of 300 inside
    // fraDetail is 4080 + 300 = 4380 on the form. The frames are stacked, fraVoucher ending at 60
    // + 3960 = 4020 and fraDetail at 4080 + 4080 = 8160, just inside the form's 8280, so making
    // one taller means moving the rest.
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, v, "", 120, 60, 11160, 3960},
        {Kind::Label, "lblCompany", "Company", 120, 255, 1620, 255, v},
        {Kind::ComboBox, "cboCompany", "", 1800, 210, 1800, 315, v},
        {Kind::Label, "lblReference", "Payment Voucher", 3840, 255, 1800, 255, v},
        {Kind::ComboBox, "cboPaymentRef", "", 5700, 210, 1980, 315, v},
        {Kind::Label, "lblBank", "Bank Code", 120, 615, 1620, 255, v},
        {Kind::ComboBox, "cboBank", "", 1800, 570, 1800, 315, v, -1, 0, 2},
        {Kind::Label, "lblBankAccount", "Account Number", 3840, 615, 1800, 255, v},
        {Kind::ComboBox, "cboBankAccount", "", 5700, 570, 1980, 315, v, -1, 0, 2},
        {Kind::Label, "lblAccBalance", "Account Balance", 7740, 615, 1600, 255, v},
        {Kind::TextBox, "txtAccBalance", "", 9360, 570, 1680, 315, v, -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblPayCode", "Payer Code", 120, 975, 1620, 255, v},
        {Kind::ComboBox, "cboPayCode", "", 1800, 930, 1800, 315, v},
        {Kind::Label, "lblPay", "Name", 3840, 975, 1800, 255, v},
        {Kind::TextBox, "txtPayName", "", 5700, 930, 5340, 315, v, -1, Locked | NoTabStop},
        {Kind::Label, "lblCheckNumber", "Cheque Number", 120, 1335, 1620, 255, v},
        {Kind::ComboBox, "cboCheckNumber", "", 1800, 1290, 1800, 315, v},
        {Kind::Label, "lblCheckDate", "Cheque Date", 3840, 1335, 1800, 255, v},
        {Kind::DTPicker, "dtpCheckDate", "", 5700, 1290, 1980, 315, v, -1, 0, dtpShortDate},
        {Kind::Label, "lblCheckCurrency", "Cheque Currency", 120, 1695, 1620, 255, v},
        {Kind::ComboBox, "cboCheckCurrency", "", 1800, 1650, 1800, 315, v},
        {Kind::Label, "lblCheckAmount", "Cheque Amount", 3840, 1695, 1800, 255, v},
        {Kind::TextBox, "txtCheckAmount", "", 5700, 1650, 1980, 315, v, -1, AlignRight},
        {Kind::Label, "lblLocalAmount", "Local Amount", 120, 2055, 1620, 255, v},
        {Kind::TextBox, "txtLocalAmount", "", 1800, 2010, 1800, 315, v, -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblAmountToPost", "Balance to Post", 3840, 2055, 1800, 255, v},
        {Kind::TextBox, "txtAmountToPost", "", 5700, 2010, 1980, 315, v, -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblPayBank", "Payment Bank", 120, 2415, 1620, 255, v},
        {Kind::ComboBox, "cboPayBank", "", 1800, 2370, 1800, 315, v},
        {Kind::Label, "lblPayBankName", "Bank Name", 3840, 2415, 1800, 255, v},
        {Kind::TextBox, "txtPayBankName", "", 5700, 2370, 5340, 315, v, -1, Locked | NoTabStop},
        {Kind::Label, "lblRemark", "Remarks", 120, 2775, 1620, 255, v},
        {Kind::TextBox, "txtRemark", "", 1800, 2730, 9240, 315, v},
        {Kind::CommandButton, "cmdAutoPosting", "Post Payment", 9360, 3240, 1680, 480, v},
        {Kind::Frame, d, "Accounts Outstanding", 120, 4080, 11160, 4080},
        {Kind::FlexGrid, "Grid", "", 120, 300, 10920, 2640, d},
        {Kind::Label, "lblRef", "Reference Number", 60, 3075, 1740, 255, d},
        {Kind::TextBox, "txtRef", "", 1800, 3030, 1800, 315, d, -1, Locked | NoTabStop},
        {Kind::Label, "lblAmount", "Amount Due", 3840, 3075, 1800, 255, d},
        {Kind::TextBox, "txtAmount", "", 5700, 3030, 1980, 315, d, -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblTrxCode", "Transaction Code", 120, 3435, 1620, 255, d},
        {Kind::ComboBox, "cboTrxCode", "", 1800, 3390, 1800, 315, d},
        {Kind::Label, "lblTrxDetail", "Description", 3840, 3435, 1800, 255, d},
        {Kind::TextBox, "txtTrxDetail", "", 5700, 3390, 5340, 315, d, -1, Locked | NoTabStop},
    });
    // The members are bound by control name, so a name changed in the list above must be changed
    // here as well. The handlers below use these pointers without testing them.
    cboCompany = ctl<ComboBox>(this, "cboCompany");
    lblReference = ctl<Label>(this, "lblReference");
    cboPaymentRef = ctl<ComboBox>(this, "cboPaymentRef");
    cboBank = ctl<ComboBox>(this, "cboBank");
    cboBankAccount = ctl<ComboBox>(this, "cboBankAccount");
    txtAccBalance = ctl<TextBox>(this, "txtAccBalance");
    lblPayCode = ctl<Label>(this, "lblPayCode");
    cboPayCode = ctl<ComboBox>(this, "cboPayCode");
    txtPayName = ctl<TextBox>(this, "txtPayName");
    cboCheckNumber = ctl<ComboBox>(this, "cboCheckNumber");
    dtpCheckDate = ctl<DTPicker>(this, "dtpCheckDate");
    cboCheckCurrency = ctl<ComboBox>(this, "cboCheckCurrency");
    txtCheckAmount = ctl<TextBox>(this, "txtCheckAmount");
    txtLocalAmount = ctl<TextBox>(this, "txtLocalAmount");
    txtAmountToPost = ctl<TextBox>(this, "txtAmountToPost");
    cboPayBank = ctl<ComboBox>(this, "cboPayBank");
    txtPayBankName = ctl<TextBox>(this, "txtPayBankName");
    txtRemark = ctl<TextBox>(this, "txtRemark");
    fraDetail = ctl<Frame>(this, d);
    Grid = ctl<FlexGrid>(this, "Grid");
    txtRef = ctl<TextBox>(this, "txtRef");
    txtAmount = ctl<TextBox>(this, "txtAmount");
    cboTrxCode = ctl<ComboBox>(this, "cboTrxCode");
    txtTrxDetail = ctl<TextBox>(this, "txtTrxDetail");
    cmdAutoPosting = ctl<CommandButton>(this, "cmdAutoPosting");
    // These eight boxes show what the server or a look-up supplies, and the user does not type in
    // them. They are locked here as well as in their declarations.
    for (TextBox* box : {txtAccBalance, txtPayName, txtLocalAmount, txtAmountToPost, txtPayBankName, txtRef, txtAmount,
                         txtTrxDetail})
        Set_Control_Locked(box, true, 0);
    // Enter pressed in a field must not set off this button, because a click on it posts the
    // payment.
    cmdAutoPosting->setAutoDefault(false);

    billing::upperCaseTyping(cboCompany);
    billing::lookUpOnDropDown(cboCompany, [this] { cboCompany_DropDown(); });
    // Start of the cascade: leaving the company loads its banks, choosing a bank loads its
    // accounts, and choosing an account shows that account's balance.
    connect(cboCompany, &ComboBox::LostFocus, this, &frmKVTBankTrx::cboCompany_LostFocus);
    connect(cboBank, &ComboBox::Click, this, &frmKVTBankTrx::cboBank_Click);
    connect(cboBankAccount, &ComboBox::Click, this, &frmKVTBankTrx::Show_Account_Balance);
    billing::lookUpOnDropDown(cboPaymentRef, [this] { cboPaymentRef_DropDown(); });
    billing::lookUpOnDropDown(cboPayCode, [this] { cboPayCode_DropDown(); });
    billing::lookUpOnDropDown(cboCheckNumber, [this] { cboCheckNumber_DropDown(); });
    billing::lookUpOnDropDown(cboPayBank,
                              [this] { Parameter_Help(QStringLiteral("BANK"), cboPayBank, txtPayBankName); });
    billing::lookUpOnDropDown(cboCheckCurrency, [this] { Parameter_Help(QStringLiteral("CURRENCY"), cboCheckCurrency); });
    billing::lookUpOnDropDown(cboTrxCode, [this] { cboTrxCode_DropDown(); });
    connect(Grid, &FlexGrid::Click, this, &frmKVTBankTrx::Grid_Click);
    connect(cmdAutoPosting, &CommandButton::Click, this, &frmKVTBankTrx::cmdAutoPosting_Click);
}

// Runs before the menu has tagged the instance, so nothing here may depend on the mode. It can
// fill in what deposits and withdrawals share: today's date and the current company.
void frmKVTBankTrx::loadScreen()
{
    dtpCheckDate->setValue(voucherToday());
    Show_Current_Company(cboCompany, nullptr);
}

void frmKVTBankTrx::Form_Activate()
{
    if (m_bFirstActivate) {
        // The menu gives the instance its Tag after the load, so the mode is read here.
        m_bFirstActivate = false;
        // The comparison is exact and case-sensitive, and a tag other than "g_fBankPayment" gives
        // DEPOSIT. The resulting word is also sent to the server and forms part of the grid
        // title's key, so it is more than a display value.
        m_sMode = Tag() == QLatin1String("g_fBankPayment") ? QStringLiteral("WITHDRAWAL") : QStringLiteral("DEPOSIT");
        Set_Mode_Layout();
    }
    // The base class is called on each activation, and on the first one after the mode and layout
    // are settled.
    Screen::Form_Activate();
}

// Applies the mode to the captions and the grid titles, and empties the voucher on the way through
// cmdClear. A caller that wants to keep what is on screen must not use it merely to refresh
// captions.
void frmKVTBankTrx::Set_Mode_Layout()
{
    lblReference->setCaption(Translate(deposits() ? QStringLiteral("Receipt Reference") : QStringLiteral("Payment Voucher")));
    lblPayCode->setCaption(Translate(deposits() ? QStringLiteral("Received From") : QStringLiteral("Paid To")));
    fraDetail->setCaption(Translate(deposits() ? QStringLiteral("Accounts Receivable - Manual Posting")
                                               : QStringLiteral("Accounts Payable - Manual Posting")));
    cmdClear();
    // The title set is chosen by a joined key, for example "BANKTRX" + "DEPOSIT" =
    // "BANKTRXDEPOSIT", so each mode has its own column headings.
    Load_Grid_Title(QStringLiteral("BANKTRX") + m_sMode, 2, *Grid, nullptr, QString());
}

// Empties what belongs to a single voucher. Company, bank, account, account balance, cheque
// currency and payment bank are left alone, so the next voucher can be entered for the same
// account without choosing them again.
void frmKVTBankTrx::clearVoucherFields()
{
    for (ComboBox* combo : {cboPaymentRef, cboCheckNumber, cboPayCode, cboTrxCode}) {
        combo->Clear();
        combo->setText(QString());
    }
    for (TextBox* box : {txtPayName, txtCheckAmount, txtAmountToPost, txtRef, txtTrxDetail, txtAmount, txtLocalAmount,
                         txtRemark})
        box->setText(QString());
    dtpCheckDate->setValue(voucherToday());
}

void frmKVTBankTrx::cmdClear()
{
    clearVoucherFields();
    // The remembered row goes together with the rows. Otherwise the next Grid_Select_Row would be
    // handed the number of a row that has been removed.
    m_nSelectedRow = 0;
    Grid->setRows(Grid->FixedRows());
}

void frmKVTBankTrx::cboCompany_DropDown()
{
    QString company = cboCompany->Text();
    Company_Help(cboCompany, company, nullptr);
}

void frmKVTBankTrx::cboCompany_LostFocus()
{
    // Leaving the box without changing the company (a look-up hands the focus back to it)
    // would empty the payer and outstanding list the user just chose.
    const QString company = cboCompany->Text().trimmed();
    // A null banksOf_ means no company has been handled yet, so the first departure from the box
    // goes on to load the banks even though loadScreen has already filled in a company. After that
    // "abc " and "ABC" count as the same company, because the text is trimmed and compared without
    // regard to case.
    if (!banksOf_.isNull() && company.compare(banksOf_, Qt::CaseInsensitive) == 0)
        return;
    // Noted before the banks are loaded, so if the box loses focus again during the work below,
    // the test above ends that second call at once.
    banksOf_ = company;
    Load_BankCode(cboBank, cboCompany->Text(), QString());
    // The voucher, payer and outstanding list belong to the former company. The layout call
    // empties them through cmdClear; the mode itself does not change.
    Set_Mode_Layout();
}

// Accounts are listed per company and bank, so a new bank needs a new account list. The balance
// follows when an account is clicked.
void frmKVTBankTrx::cboBank_Click()
{
    Load_BankAccount(cboBankAccount, cboCompany->Text(), cboBank->Text());
}

// Also called after a save and after a posting, since both can change the balance held by the
// server. Without a company or an account there is nothing to ask for, and the box is left as it
// is.
void frmKVTBankTrx::Show_Account_Balance()
{
    if (cboBankAccount->Text().trimmed().isEmpty() || cboCompany->Text().trimmed().isEmpty())
        return;
    auto rs = firstRow(call(QStringLiteral("acc_bank_account_get"),
                            {C(cboCompany->Text()), C(cboBank->Text()), C(cboBankAccount->Text())}));
    if (rs)
        txtAccBalance->setText(voucherAmountText(rs->Fields(QStringLiteral("amount"))));
}

// Offers the open vouchers of this mode and company. Load_Voucher then works from whatever the box
// holds, so a number typed by hand is loaded in the same way as one picked from the list.
void frmKVTBankTrx::cboPaymentRef_DropDown()
{
    Popup_Help_Ex(deposits() ? QStringLiteral("DEPOSIT VOUCHER") : QStringLiteral("PAYMENT VOUCHER"), cboPaymentRef,
                  {cboCompany->Text(), cboPaymentRef->Text(), QStringLiteral("OPEN")});
    Load_Voucher();
}

// Money comes in from debtors and goes out to creditors, hence the two lists. The outstanding
// documents hang on the payer code, so they are read again straight after the look-up.
void frmKVTBankTrx::cboPayCode_DropDown()
{
    Popup_Help_List(deposits() ? QStringLiteral("DEBTOR") : QStringLiteral("CREDITOR"), cboPayCode, cboCompany->Text(),
                    cboPayCode->Text(), QString(), txtPayName);
    Load_Outstanding();
}

// The payer code goes along as the third argument, so the look-up knows whose cheques are wanted.
void frmKVTBankTrx::cboCheckNumber_DropDown()
{
    Popup_Help_Ex(QStringLiteral("CHEQUE"), cboCheckNumber,
                  {cboCompany->Text(), cboCheckNumber->Text(), cboPayCode->Text()});
}

void frmKVTBankTrx::cboTrxCode_DropDown()
{
    // Cleared first, so that a look-up left without a choice does not keep the description of an
    // earlier code.
    txtTrxDetail->setText(QString());
    Popup_Help_List(QStringLiteral("TRX_CODE"), cboTrxCode, cboCompany->Text(), QString(), cboTrxCode->Text(),
                    txtTrxDetail);
}

// Fills the screen from an open voucher of the current mode. The reference is sent together with
// the mode, so a deposit screen asks for deposits and a withdrawal screen for withdrawals.
void frmKVTBankTrx::Load_Voucher()
{
    if (!cboPaymentRef->Text().trimmed().isEmpty()) {
        auto rs = firstRow(call(QStringLiteral("acc_bank_master_voucher_get"),
                                {C(cboCompany->Text()), C(m_sMode), C(cboPaymentRef->Text()), C(QStringLiteral("OPEN"))}));
        QString bank, account, payCode, payBank;
        if (rs) {
            cboPaymentRef->setText(rs->Text(QStringLiteral("payment_ref")));
            Combo_Show_Value(cboCheckNumber, rs->Text(QStringLiteral("check_no")));
            txtPayName->setText(rs->Text(QStringLiteral("pay_name")));
            const QVariant date = rs->Fields(QStringLiteral("check_date"));
            // A null or unreadable date leaves the picker as it stands instead of handing it an
            // invalid value.
            if (!date.isNull() && vb::IsDate(date))
                dtpCheckDate->setValue(QDateTime(vb::CDate(date).date(), QTime(0, 0)));
            cboCheckCurrency->setText(rs->Text(QStringLiteral("check_currency")));
            txtCheckAmount->setText(rs->Text(QStringLiteral("check_amount")));
            txtLocalAmount->setText(rs->Text(QStringLiteral("amount")));
            QString amount = rs->Text(QStringLiteral("amount"));
            QString posted = rs->Text(QStringLiteral("post_amount"));
            // What is left to post is the voucher's local amount less what has been posted
            // already: an amount of 1000 with a post_amount of 400 shows 600.
            txtAmountToPost->setText(voucherAmountText(To_Double(amount) - To_Double(posted)));
            txtRemark->setText(rs->Text(QStringLiteral("Remark")));
            bank = rs->Text(QStringLiteral("bank_code"));
            account = rs->Text(QStringLiteral("acct_no"));
            payCode = rs->Text(QStringLiteral("pay_code"));
            payBank = rs->Text(QStringLiteral("pay_bank"));
            // Bank before account: cboBank_Click refills the account list for the chosen bank, so
            // an account selected earlier would be lost with the old list.
            Find_In_List(bank, cboBank);
            Find_In_List(account, cboBankAccount);
            // Payer and payment bank have no standing list, as their look-ups fetch on demand. The
            // stored code is therefore put in as the single item.
            voucherShowOnly(cboPayCode, payCode);
            voucherShowOnly(cboPayBank, payBank);
            txtPayBankName->setText(Get_Parameter_Desc(QStringLiteral("BANK"), payBank));
        } else {
            // A number the server does not know leaves no half of another voucher behind.
            const QString typed = cboPaymentRef->Text();
            // cmdClear empties the reference box too, so the typed number is kept aside and put
            // back for the user to correct.
            cmdClear();
            cboPaymentRef->setText(typed);
            // The payment bank is not among the fields cmdClear empties, so it is cleared here
            // separately.
            cboPayBank->Clear();
            cboPayBank->setText(QString());
            txtPayBankName->setText(QString());
        }
    }
    // Stands outside the reference test: with no reference but a payer chosen, the payer's list is
    // still refreshed. After an unknown number the payer is blank and the list stays empty.
    if (!cboPayCode->Text().trimmed().isEmpty())
        Load_Outstanding();
}

// Reads the payer's unsettled documents into the grid. The old rows, the row marker and the
// clicked document are dropped first, so a blank payer or an empty answer leaves nothing that
// could be posted by mistake.
void frmKVTBankTrx::Load_Outstanding()
{
    Grid->setRows(Grid->FixedRows());
    m_nSelectedRow = 0;
    // The document clicked in the list before goes with it: after a posting it is settled
    // and no longer listed, and a second Post Payment must not name it again.
    for (TextBox* box : {txtRef, txtAmount, txtTrxDetail})
        box->setText(QString());
    cboTrxCode->setListIndex(-1);
    cboTrxCode->setText(QString());
    if (cboPayCode->Text().trimmed().isEmpty())
        return;
    // Receivables for deposits, payables for withdrawals, both called with the same three
    // arguments. Grid_Click reads the columns of either answer by position.
    Load_Grid(*Grid, call(deposits() ? QStringLiteral("acc_account_receivable_get")
                                     : QStringLiteral("acc_account_payable_get"),
                          {C(cboCompany->Text()), C(cboPayCode->Text()), C(QStringLiteral("OUTSTANDING"))}));
}

void frmKVTBankTrx::Grid_Click()
{
    // With title rows alone there is no document to choose.
    if (Grid->Rows() <= Grid->FixedRows())
        return;
    m_nSelectedRow = Grid_Select_Row(m_nSelectedRow, *Grid);
    const int row = Grid->Row();
    if (row < Grid->FixedRows())
        return;
    // The columns are read by position: 0 is the document's reference, 6 and 7 give the amount
    // due, and for payables 8 and 9 are the transaction code and its description. A change in the
    // procedures' column order has to be followed here.
    txtRef->setText(Grid->TextMatrix(row, 0).trimmed());
    // The amount due is column 6 less column 7, for example 500 less 120 shows 380. The cells are
    // turned into numbers first, because they hold display text.
    txtAmount->setText(billing::plainNumberText(Text_To_Number(Grid->TextMatrix(row, 6)) -
                                                Text_To_Number(Grid->TextMatrix(row, 7))));
    if (deposits()) {
        Find_In_List(QStringLiteral("SALES INCOME"), cboTrxCode);
    } else {
        // A payable row brings its own transaction code and description, so no look-up is needed.
        cboTrxCode->setText(Grid->TextMatrix(row, 8).trimmed());
        txtTrxDetail->setText(Grid->TextMatrix(row, 9).trimmed());
    }
}

void frmKVTBankTrx::cmdSave()
{
    Save_Voucher();
}

// Checks the required fields, sends the whole voucher in one call and takes over what the server
// answers. New and existing vouchers share this path; what differs is whether the reference box is
// filled.
void frmKVTBankTrx::Save_Voucher()
{
    // The checks run from top to bottom, and the first blank one gives its message and stops the
    // save. Bank and account share an entry: a blank bank makes the text empty, so the test fails
    // even when an account is still shown.
    const struct {
        QString text;
        const char* message;
    } checks[] = {{cboCompany->Text(), "Please specify Company"},
                  {cboBank->Text().trimmed().isEmpty() ? QString() : cboBankAccount->Text(),
                   "Please specify Bank / Account Number"},
                  {cboCheckNumber->Text(), "Please specify Check Number"},
                  {cboPayCode->Text(), "Please specify Pay Code"}};
    for (const auto& check : checks) {
        if (check.text.trimmed().isEmpty()) {
            Show_Message(QString::fromLatin1(check.message), QString(), platform::vbCritical);
            return;
        }
    }
    // The arguments go by position in the order the procedure expects, which is not the order on
    // the screen. A new field must be placed where the procedure has it.
    auto rs = firstRow(call(QStringLiteral("acc_bank_master_update"),
                            {C(cboCompany->Text()), C(cboPaymentRef->Text()), C(cboBank->Text()),
                             C(cboBankAccount->Text()), C(m_sMode), C(cboCheckNumber->Text()),
                             D(dtpCheckDate->Value()), N(Text_To_Number(txtAmount->Text())), C(cboPayCode->Text()),
                             C(cboPayBank->Text()), C(txtPayName->Text()), C(g_oLogin->User_ID()),
                             C(cboCheckCurrency->Text()), N(Text_To_Number(txtCheckAmount->Text())),
                             C(txtRemark->Text())}));
    if (rs) {
        const StatusRow status = StatusRow::read(*rs);
        // A refusal keeps the voucher as it stood and says so with the error icon.
        if (status.sqlstatus < 0) {
            Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        } else {
            // The reference comes back from the server, which numbers a new voucher. Putting it in
            // the box makes a later Save, Post Payment or Delete name this voucher.
            voucherShowOnly(cboPaymentRef, rs->Text(QStringLiteral("payment_ref")));
            txtLocalAmount->setText(voucherAmountText(rs->Fields(QStringLiteral("amount"))));
            txtAmountToPost->setText(voucherAmountText(rs->Fields(QStringLiteral("bal2post"))));
            // The server's own text comes first; the fixed wording stands in when it sends none.
            billing::message(status.sqlmsg.isEmpty() ? Translate(QStringLiteral("Voucher saved.")) : status.sqlmsg,
                             platform::vbInformation);
        }
    }
    // Read again after a refusal as well, so the balance shown is the server's in either case.
    Show_Account_Balance();
}

// Posts the voucher against the payer's documents. The call names the voucher by its reference and
// passes no amount, so what is posted rests on what the server has stored, not on figures changed
// on screen since the last save.
void frmKVTBankTrx::cmdAutoPosting_Click()
{
    QString amount = txtCheckAmount->Text();
    // A blank or zero cheque amount means there is nothing to post, and the button does nothing.
    if (To_Double(amount) == 0)
        return;
    auto rs = firstRow(call(QStringLiteral("acc_payment_receipt_post"),
                            {C(cboCompany->Text()), C(cboPaymentRef->Text()), C(cboPayCode->Text()),
                             C(cboBank->Text()), C(cboCheckNumber->Text()), C(g_oLogin->User_ID()),
                             C(txtRef->Text())}));
    if (rs) {
        const StatusRow status = StatusRow::read(*rs);
        if (status.sqlstatus < 0) {
            Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        } else {
            txtAmountToPost->setText(rs->Text(QStringLiteral("bal2post")));
            billing::message(status.sqlmsg.isEmpty() ? Translate(QStringLiteral("Voucher posted.")) : status.sqlmsg,
                             platform::vbInformation);
        }
    }
    // Done whether or not the posting went through. The list then matches the server, and the
    // clicked document is cleared along with it.
    Load_Outstanding();
    Show_Account_Balance();
}

// The voucher is named by company and reference, with the user's ID alongside; the other fields
// play no part. When no row comes back the method ends with neither a message nor a change on
// screen.
void frmKVTBankTrx::cmdDelete()
{
    auto rs = firstRow(call(QStringLiteral("acc_bank_master_delete"),
                            {C(cboCompany->Text()), C(cboPaymentRef->Text()), C(g_oLogin->User_ID())}));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus != 0 ? platform::vbCritical : platform::vbInformation);
    // A refused delete keeps the voucher on screen.
    if (status.sqlstatus >= 0)
        cmdClear();
}

void frmKVTBankTrx::Print_Voucher(bool preview)
{
    if (cboCompany->Text().trimmed().isEmpty()) {
        billing::message(QStringLiteral("Please specify company code."), platform::vbCritical);
        return;
    }
    if (cboCheckNumber->Text().trimmed().isEmpty()) {
        billing::message(QStringLiteral("Please specify check number."), platform::vbCritical);
        return;
    }
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    // The two modes print from different templates, but both take the same parameters: 1 is the
    // company and 2 the voucher reference. The report therefore shows the voucher as stored, not
    // unsaved changes.
    runner->setReportName(Get_System_Report_Template(deposits() ? QStringLiteral("SYSRPT - RECEIPT VOUCHER")
                                                                : QStringLiteral("SYSRPT - PAYMENT VOUCHER")));
    runner->Parm_List(1, cboCompany->Text());
    runner->Parm_List(2, cboPaymentRef->Text());
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

void frmKVTBankTrx::cmdPrint()
{
    Print_Voucher(false);
}

void frmKVTBankTrx::cmdPreview()
{
    Print_Voucher(true);
}

// One registration serves both menu options. Each opening gets a new instance, and the tag it
// receives afterwards makes it a receipt or a payment screen.
void registerBankTrxScreen()
{
    forms::registerForm(QStringLiteral("frmKVTBankTrx"), [] { return new frmKVTBankTrx; });
}

} // namespace accounting
