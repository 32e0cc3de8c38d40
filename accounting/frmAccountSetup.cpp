// The accounts set-up: layout, the tab switch, the grid by tab, the row click, and Clear,
// Save and Delete of the transaction-code and ledger-code tabs.

#include "accounting/frmAccountSetup.h"

#include "accounting/ProcedureKVT.h"
#include "billing/BillingShared.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ToolBar.h"
#include "framework/UserQueries.h"
#include "parties/ScreenSupport.h"
#include "platform/UiServices.h"

namespace accounting {

namespace {

using namespace controls;
using billing::C;
using billing::call;
using billing::lookUpOnDropDown;
using billing::message;
using billing::N;

const QString kTrxCodes = QStringLiteral("ACC_CODE");
const QString kGlCodes = QStringLiteral("GL_CODE");
const QString kBankAccounts = QStringLiteral("BANK_ACCTS");

// Selects `code` in the list; a code the list lacks goes in first, selected.
void selectOrInsert(ComboBox* list, const QString& code)
{
    if (code.trimmed().isEmpty() || Find_In_List(code, list))
        return;
    list->AddItem(code, 0);
    list->setListIndex(0);
}

} // namespace

frmAccountSetup::frmAccountSetup() : Screen(QStringLiteral("frmAccountSetup"), 11160, 9360)
{
    setCaption(QStringLiteral("Accounts Setup and Maintenance"));
    declareTabs();
    connectEvents();
}

void frmAccountSetup::declareTabs()
{
    const QString t = QStringLiteral("fraTrxCode");
    const QString g = QStringLiteral("fraGLcode");
    const QString b = QStringLiteral("fraBankAccts");
    declareControls(this, QList<ControlDecl>{
        {Kind::TabStrip, "tabOption", "", 120, 60, 10920, 9180},
        {Kind::Frame, "fraCompany", "", 240, 480, 10680, 600},
        {Kind::Label, "lblCompany", "Company ID", 150, 255, 1500, 255, "fraCompany"},
        {Kind::ComboBox, "cboCompany", "", 1710, 210, 2160, 315, "fraCompany"},
        {Kind::FlexGrid, "Grid", "", 240, 1140, 10680, 4740},
        {Kind::Frame, t, "Transaction Codes Maintenance", 240, 5940, 10680, 3180},
        {Kind::TabStrip, "tabLedgerType", "", 150, 270, 2400, 420, t},
        {Kind::Label, "lblTrxCode", "Transaction Code", 150, 855, 2100, 255, t},
        {Kind::TextBox, "txtTrxCode", "", 2340, 810, 2400, 315, t},
        {Kind::Label, "lblDescription", "Transaction Description", 150, 1215, 2100, 255, t},
        {Kind::TextBox, "txtDescription", "", 2340, 1170, 8100, 315, t},
        {Kind::Label, "lblDebitCode", "Debit GL Code", 150, 1575, 2100, 255, t},
        {Kind::ComboBox, "cboDebitCode", "", 2340, 1530, 2400, 315, t, -1, 0, 2},
        {Kind::Label, "lblCreditCode", "Credit GL Code", 5040, 1575, 1800, 255, t},
        {Kind::ComboBox, "cboCreditCode", "", 6900, 1530, 2400, 315, t, -1, 0, 2},
        {Kind::Label, "lblTaxType", "Tax Type", 150, 1935, 2100, 255, t},
        {Kind::ComboBox, "cboTaxType", "", 2340, 1890, 2400, 315, t},
        {Kind::Frame, g, "General Ledger Code Maintenance", 240, 5940, 10680, 3180, QString(), -1, Hidden},
        {Kind::Label, "lblGLcode", "GL Account Code", 150, 375, 2100, 255, g},
        {Kind::TextBox, "txtGLcode", "", 2340, 330, 2400, 315, g},
        {Kind::Label, "lblGLcodeDescr", "Description", 150, 735, 2100, 255, g},
        {Kind::TextBox, "txtGLcodeDescr", "", 2340, 690, 8100, 315, g},
        {Kind::Label, "lblAccountType", "Account Type", 150, 1095, 2100, 255, g},
        {Kind::ComboBox, "cboAccountType", "", 2340, 1050, 2400, 315, g, -1, 0, 2},
        {Kind::Frame, b, "Bank Accounts Setup", 240, 5940, 10680, 3180, QString(), -1, Hidden},
        {Kind::Label, "lblBank", "Bank Code", 150, 375, 2100, 255, b},
        {Kind::ComboBox, "cboBank", "", 2340, 330, 2400, 315, b},
        {Kind::Label, "lblBankAccount", "Account Number", 150, 735, 2100, 255, b},
        {Kind::TextBox, "txtBankAccount", "", 2340, 690, 3000, 315, b},
        {Kind::Label, "lblBankAccType", "Bank Account Type", 150, 1095, 2100, 255, b},
        {Kind::ComboBox, "cboBankAccType", "", 2340, 1050, 2400, 315, b},
        {Kind::Label, "lblAccBalance", "Account Balance", 150, 1455, 2100, 255, b},
        {Kind::TextBox, "txtAccBalance", "", 2340, 1410, 2400, 315, b, -1, AlignRight},
        {Kind::CheckBox, "chkDefault", "Default Account", 2340, 1800, 2400, 315, b},
    });
    tabOption = ctl<TabStrip>(this, "tabOption");
    fraCompany = ctl<Frame>(this, "fraCompany");
    lblCompany = ctl<Label>(this, "lblCompany");
    cboCompany = ctl<ComboBox>(this, "cboCompany");
    Grid = ctl<FlexGrid>(this, "Grid");
    fraTrxCode = ctl<Frame>(this, t);
    tabLedgerType = ctl<TabStrip>(this, "tabLedgerType");
    txtTrxCode = ctl<TextBox>(this, "txtTrxCode");
    txtDescription = ctl<TextBox>(this, "txtDescription");
    cboDebitCode = ctl<ComboBox>(this, "cboDebitCode");
    cboCreditCode = ctl<ComboBox>(this, "cboCreditCode");
    cboTaxType = ctl<ComboBox>(this, "cboTaxType");
    fraGLcode = ctl<Frame>(this, g);
    txtGLcode = ctl<TextBox>(this, "txtGLcode");
    txtGLcodeDescr = ctl<TextBox>(this, "txtGLcodeDescr");
    cboAccountType = ctl<ComboBox>(this, "cboAccountType");
    fraBankAccts = ctl<Frame>(this, b);
    cboBank = ctl<ComboBox>(this, "cboBank");
    txtBankAccount = ctl<TextBox>(this, "txtBankAccount");
    cboBankAccType = ctl<ComboBox>(this, "cboBankAccType");
    txtAccBalance = ctl<TextBox>(this, "txtAccBalance");
    chkDefault = ctl<CheckBox>(this, "chkDefault");
    txtBankAccount->setMaxLength(50);
    Tab* trx = tabOption->Tabs().Add(1, kTrxCodes, QStringLiteral("Transaction Code"));
    trx->setToolTipText(QStringLiteral("Transaction code"));
    Tab* gl = tabOption->Tabs().Add(2, kGlCodes, QStringLiteral("General Ledger"));
    gl->setToolTipText(QStringLiteral("General Ledger Code"));
    tabOption->Tabs()
        .Add(3, kBankAccounts, QStringLiteral("Bank Accounts"))
        ->setToolTipText(QStringLiteral("Bank Accounts Number"));
    tabLedgerType->Tabs().Add(1, QStringLiteral("AP"), QStringLiteral("AP"))
        ->setToolTipText(QStringLiteral("Accounts Payable Type"));
    tabLedgerType->Tabs().Add(2, QStringLiteral("AR"), QStringLiteral("AR"))
        ->setToolTipText(QStringLiteral("Accounts Receivable Type"));
    txtDescription->setMaxLength(100);
    txtGLcodeDescr->setMaxLength(100);
}

void frmAccountSetup::connectEvents()
{
    connect(tabOption, &TabStrip::Click, this, &frmAccountSetup::tabOption_Click);
    connect(tabLedgerType, &TabStrip::Click, this, &frmAccountSetup::tabLedgerType_Click);
    connect(Grid, &FlexGrid::Click, this, &frmAccountSetup::Grid_Click);
    for (TextBox* key : {txtTrxCode, txtGLcode}) {
        parties::upperCaseTyping(key);
        connect(key, &TextBox::Change, this, [key] { Validate_Key_Field(key, 50); });
    }
    lookUpOnDropDown(cboTaxType, [this] { Parameter_Help(QStringLiteral("TAX_TYPE"), cboTaxType); });
    lookUpOnDropDown(cboCompany, [this] { cboCompany_DropDown(); });
    lookUpOnDropDown(cboBank, [this] { cboBank_DropDown(); });
    lookUpOnDropDown(cboBankAccType, [this] { Parameter_Help(QStringLiteral("BANK AC TYPE"), cboBankAccType); });
}

void frmAccountSetup::loadScreen()
{
    tabOption_Click();
    Load_AccountType(cboAccountType);
    Show_Current_Company(cboCompany, nullptr);
    // Only level 50 and up types a balance; the server keeps the stored one for the others.
    Set_Control_Locked(txtAccBalance, g_oLogin->AccessLvl() < 50, 0);
}

void frmAccountSetup::cmdHelp()
{
    Show_Online_Help(QStringLiteral("3PL SERVICE BILLING"));
}

// ---- tabs, grid ----------------------------------------------------------------------------------

void frmAccountSetup::tabOption_Click()
{
    Tab* selected = tabOption->SelectedItem();
    m_sMode = selected ? selected->Key() : kTrxCodes;
    fraTrxCode->setVisible(m_sMode == kTrxCodes);
    fraGLcode->setVisible(m_sMode == kGlCodes);
    fraBankAccts->setVisible(m_sMode == kBankAccounts);
    fraCompany->setVisible(m_sMode != kGlCodes);
    lblCompany->setCaption(Translate(QStringLiteral("Company ID")));
    cboCompany->setText(g_sCurrentCompany);
    Set_Control_Enabled(cboCompany, m_sMode != kGlCodes, 0);
    for (ComboBox* list : {cboDebitCode, cboCreditCode})
        list->Clear();
    m_sLetters = QStringLiteral("CGSD");
    Set_Tool_Bar(Name(), Caption(), m_sLetters);
    Load_Grid_Title(m_sMode, 0, *Grid, nullptr, QString());
    if (m_sMode == kTrxCodes) {
        Load_GL_Code_List(cboDebitCode);
        Load_GL_Code_List(cboCreditCode);
    }
    Load_Setup_Grid();
}

void frmAccountSetup::tabLedgerType_Click()
{
    Tab* selected = tabLedgerType->SelectedItem();
    m_sLedgerType = selected ? selected->Key() : QStringLiteral("AP");
    Load_Setup_Grid();
}

void frmAccountSetup::Load_Setup_Grid()
{
    Grid->setRows(1);
    m_nLastRow = 0;
    // The financial-year field is not on this version's screen: its place goes empty.
    Load_Grid(*Grid, call(QStringLiteral("frmAccountSetup_grid_get"),
                          {C(m_sMode), C(cboCompany->Text()), C(m_sLedgerType), C(QString())}));
}

void frmAccountSetup::Load_GL_Code_List(ComboBox* combo)
{
    combo->Clear();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("acc_gl_code_get "));
    for (; rs && !rs->Eof(); rs->MoveNext())
        combo->AddItem(rs->Text(QStringLiteral("gl_code")));
    combo->setListIndex(-1);
}

void frmAccountSetup::Grid_Click()
{
    if (!parties::onDataRow(*Grid))
        return;
    const int row = Grid->Row();
    m_nLastRow = Grid_Select_Row(m_nLastRow, *Grid);
    auto cell = [this, row](int col) { return Grid->TextMatrix(row, col); };
    if (m_sMode == kTrxCodes) {
        txtTrxCode->setText(cell(0));
        txtDescription->setText(cell(1));
        selectOrInsert(cboDebitCode, cell(2));
        selectOrInsert(cboCreditCode, cell(3));
        cboTaxType->setText(cell(4));
    } else if (m_sMode == kGlCodes) {
        txtGLcode->setText(cell(0));
        txtGLcodeDescr->setText(cell(1));
        selectOrInsert(cboAccountType, cell(2));
    } else if (m_sMode == kBankAccounts) {
        cboBank->setText(cell(0));
        txtBankAccount->setText(cell(2));
        cboBankAccType->setText(cell(3));
        txtAccBalance->setText(cell(4));
        chkDefault->setValue(Is_Y(cell(5)));
    }
}

void frmAccountSetup::cboBank_DropDown()
{
    cmdClear();
    Parameter_Help(QStringLiteral("BANK"), cboBank);
}

void frmAccountSetup::cboCompany_DropDown()
{
    QString company = cboCompany->Text();
    Company_Help(cboCompany, company, nullptr);
    tabLedgerType_Click();
    cmdClear();
}

// ---- commands ------------------------------------------------------------------------------------

void frmAccountSetup::cmdClear()
{
    if (m_sMode == kTrxCodes) {
        txtTrxCode->setText(QString());
        txtDescription->setText(QString());
        cboDebitCode->setListIndex(-1);
        cboCreditCode->setListIndex(-1);
        cboTaxType->Clear();
        cboTaxType->setText(QString());
    } else if (m_sMode == kGlCodes) {
        txtGLcode->setText(QString());
        txtGLcodeDescr->setText(QString());
    } else if (m_sMode == kBankAccounts) {
        for (ComboBox* box : {cboBank, cboBankAccType}) {
            box->Clear();
            box->setText(QString());
        }
        txtBankAccount->setText(QString());
        txtAccBalance->setText(QString());
        chkDefault->setValue(0);
    }
}

void frmAccountSetup::cmdSave()
{
    if (m_sMode == kTrxCodes) {
        if (cboCompany->Text().trimmed().isEmpty() || txtTrxCode->Text().trimmed().isEmpty())
            return;
        Execute_Update(call(QStringLiteral("acc_trx_code_update"),
                            {C(cboCompany->Text()), C(m_sLedgerType), C(txtTrxCode->Text()), C(txtDescription->Text()),
                             C(cboDebitCode->Text()), C(cboCreditCode->Text()), C(g_oLogin->User_ID()),
                             C(cboTaxType->Text())}),
                       true);
    } else if (m_sMode == kGlCodes) {
        if (txtGLcode->Text().trimmed().isEmpty())
            return;
        Execute_Update(call(QStringLiteral("acc_gl_code_update"),
                            {C(txtGLcode->Text()), C(txtGLcodeDescr->Text()), C(cboAccountType->Text()),
                             C(g_oLogin->User_ID())}),
                       true);
    } else if (m_sMode == kBankAccounts) {
        // The balance goes also from a locked box: the server keeps the stored one below
        // level 50.
        Execute_Update(call(QStringLiteral("acc_bank_account_update"),
                            {C(g_oLogin->User_ID()), C(cboCompany->Text()), C(cboBank->Text()),
                             C(txtBankAccount->Text()), C(cboBankAccType->Text()), C(Check_To_YN(chkDefault->Value())),
                             N(txtAccBalance->Text())}),
                       true);
    } else {
        return;
    }
    Load_Setup_Grid();
}

void frmAccountSetup::cmdDelete()
{
    QString text;
    if (m_sMode == kTrxCodes)
        text = call(QStringLiteral("acc_trx_code_delete"),
                    {C(cboCompany->Text()), C(m_sLedgerType), C(txtTrxCode->Text()), C(g_oLogin->User_ID())});
    else if (m_sMode == kGlCodes)
        text = call(QStringLiteral("acc_gl_code_delete"), {C(txtGLcode->Text()), C(g_oLogin->User_ID())});
    else if (m_sMode == kBankAccounts)
        text = call(QStringLiteral("acc_bank_account_delete"), {C(g_oLogin->User_ID()), C(cboCompany->Text()),
                                                                 C(cboBank->Text()), C(txtBankAccount->Text())});
    else
        return;
    // Asked first (No the default); blank keys still go, for the server to refuse.
    if (message(QStringLiteral("Confirm deletion?"), platform::vbYesNo | platform::vbDefaultButton2) != platform::vbYes)
        return;
    Execute_Update(text);
    Load_Setup_Grid();
}

void registerAccountSetupScreen()
{
    forms::registerForm(QStringLiteral("frmAccountSetup"), [] { return new frmAccountSetup; });
}

} // namespace accounting
