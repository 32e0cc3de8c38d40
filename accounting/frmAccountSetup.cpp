// The accounts set-up: layout, the tab switch, the grid by tab, the row click, and Clear,
// Save and Delete of every tab; the year-end runs, the opening balances' grid and the
// exchange-rate list's print.

#include "accounting/frmAccountSetup.h"

#include "accounting/ProcedureKVT.h"
#include "billing/BillingShared.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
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
#include "framework/ListFillers.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "framework/ToolBar.h"
#include "framework/UserQueries.h"
#include "parties/ScreenSupport.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

namespace accounting {

namespace {

using namespace controls;
using billing::C;
using billing::call;
using billing::lookUpOnDropDown;
using billing::D;
using billing::message;
using billing::N;

// Each key has several uses: it is the tab's key, the value of m_sMode that the handlers branch
// on, and the layout key for the grid's titles. For the tabs other than the opening balances it is
// also the first argument of frmAccountSetup_grid_get, so changing a value here changes what the
// server is asked.
const QString kTrxCodes = QStringLiteral("ACC_CODE");
const QString kGlCodes = QStringLiteral("GL_CODE");
const QString kBankAccounts = QStringLiteral("BANK_ACCTS");
const QString kYears = QStringLiteral("FYR");
const QString kOpening = QStringLiteral("GL_INIT");
const QString kExchange = QStringLiteral("EXCHANGE");

// A call whose name is followed directly by its first argument (whose text form begins
// with a blank).
QString callJoined(const QString& name, const QStringList& literals)
{
    // No blank is added between the name and the first argument. With the literals " 'A'" and "
    // 'B'" the name acc_gl_opening_get gives "acc_gl_opening_get 'A',  'B'"; a first literal
    // without its leading blank would run into the name.
    return name + literals.join(QStringLiteral(", "));
}

// Selects `code` in the list; a code the list lacks goes in first, selected.
void selectOrInsert(ComboBox* list, const QString& code)
{
    // Find_In_List does the selecting when the code is there, so nothing is left to do. A blank
    // code is not worth an entry and leaves the list unchanged.
    if (code.trimmed().isEmpty() || Find_In_List(code, list))
        return;
    // Inserting at 0 fixes the new entry's place, so it can be selected without a search: 3000
    // into 1000, 2000 gives 3000, 1000, 2000 with index 0. The entry stays until the list is next
    // cleared.
    list->AddItem(code, 0);
    list->setListIndex(0);
}

} // namespace

// The order matters: declareTabs creates the controls and fills the member pointers that
// connectEvents then uses. Tabs added while the strips are being built also reach no handler yet.
// The data is left to loadScreen.
frmAccountSetup::frmAccountSetup() : Screen(QStringLiteral("frmAccountSetup"), 11160, 9360)
{
    setCaption(QStringLiteral("Accounts Setup and Maintenance"));
    declareTabs();
    connectEvents();
}

void frmAccountSetup::declareTabs()
{
    // Each frame's name is used several times: to declare the frame, as the parent of the controls
    // inside it, and to fetch its pointer below. One constant keeps the three in step.
    const QString t = QStringLiteral("fraTrxCode");
    const QString g = QStringLiteral("fraGLcode");
    const QString b = QStringLiteral("fraBankAccts");
    const QString f = QStringLiteral("fraFYR");
    const QString o = QStringLiteral("fraGLOpenBal");
    const QString x = QStringLiteral("fraExchange");
    // The six tab frames share one rectangle (240, 5940, 10680 by 3180) under the grid. The
    // transaction code frame starts visible and the other five hidden, and tabOption_Click later
    // shows the one that belongs to the selected tab. A new tab's frame should take the same place
    // and start hidden. Each frame is listed ahead of the controls that name it as parent.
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
        {Kind::Frame, f, "Financial Year Maintenance", 240, 5940, 10680, 3180, QString(), -1, Hidden},
        {Kind::Label, "lblFYRcode", "Financial Year Code", 150, 375, 2100, 255, f},
        {Kind::TextBox, "txtFYRcode", "", 2340, 330, 2400, 315, f},
        {Kind::Label, "lblStartDate", "Start Date", 150, 735, 2100, 255, f},
        {Kind::DTPicker, "dtpStartDate", "", 2340, 690, 1800, 315, f, -1, 0, dtpShortDate},
        {Kind::Label, "lblEndDate", "End Date", 150, 1095, 2100, 255, f},
        {Kind::DTPicker, "dtpEndDate", "", 2340, 1050, 1800, 315, f, -1, 0, dtpShortDate},
        {Kind::Label, "lblNotes", "Notes", 5040, 375, 900, 255, f},
        {Kind::Label, "lblFYR", "", 5940, 375, 4560, 735, f, -1, WordWrap},
        {Kind::CommandButton, "cmdFYRprocessing", "FYR Processing", 2340, 1620, 1800, 375, f},
        {Kind::CommandButton, "cmdFYRclosing", "FYR Closing", 4260, 1620, 1800, 375, f},
        {Kind::Frame, o, "Initial Opening Balance Maintenance", 240, 5940, 10680, 3180, QString(), -1, Hidden},
        {Kind::Label, "lblFyr", "Financial Year", 150, 375, 2100, 255, o},
        {Kind::ComboBox, "cboFyr", "", 2340, 330, 2400, 315, o},
        {Kind::Label, "lblGLOBcode", "Transaction Code", 150, 735, 2100, 255, o},
        {Kind::TextBox, "txtGLOBcode", "", 2340, 690, 2400, 315, o},
        {Kind::Label, "lblGLOBDescription", "Transaction Description", 150, 1095, 2100, 255, o},
        {Kind::TextBox, "txtGLOBDescription", "", 2340, 1050, 8100, 315, o},
        {Kind::Label, "lblGLOBamount", "Amount", 150, 1455, 2100, 255, o},
        {Kind::TextBox, "txtGLOBamount", "", 2340, 1410, 2400, 315, o, -1, AlignRight},
        {Kind::Frame, x, "Exchange Rate", 240, 5940, 10680, 3180, QString(), -1, Hidden},
        {Kind::Label, "lblForeignCurrency", "Foreign Currency", 150, 375, 2400, 255, x},
        {Kind::Label, "lblLocalCurrency", "Local Currency", 3630, 375, 1500, 255, x},
        {Kind::Label, "lblRemark", "Remark", 7110, 375, 1500, 255, x},
        {Kind::ComboBox, "cboForeignCurrency", "", 150, 690, 1500, 315, x, -1, 0, 2},
        {Kind::TextBox, "txtBaseUnit", "", 1710, 690, 1000, 315, x, -1, AlignRight},
        {Kind::ComboBox, "cboLocalCurrency", "", 3630, 690, 1500, 315, x, -1, 0, 2},
        {Kind::TextBox, "txtExchangeRate", "", 5190, 690, 1200, 315, x, -1, AlignRight},
        {Kind::TextBox, "txtRemark", "", 7110, 690, 3400, 315, x},
    });
    // The pointers are fetched by the names declared above, so a renamed control must be renamed
    // in both places. The rest of the class works through these members.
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
    fraFYR = ctl<Frame>(this, f);
    txtFYRcode = ctl<TextBox>(this, "txtFYRcode");
    dtpStartDate = ctl<DTPicker>(this, "dtpStartDate");
    dtpEndDate = ctl<DTPicker>(this, "dtpEndDate");
    lblFYR = ctl<Label>(this, "lblFYR");
    cmdFYRprocessing = ctl<CommandButton>(this, "cmdFYRprocessing");
    cmdFYRclosing = ctl<CommandButton>(this, "cmdFYRclosing");
    fraGLOpenBal = ctl<Frame>(this, o);
    cboFyr = ctl<ComboBox>(this, "cboFyr");
    txtGLOBcode = ctl<TextBox>(this, "txtGLOBcode");
    txtGLOBDescription = ctl<TextBox>(this, "txtGLOBDescription");
    txtGLOBamount = ctl<TextBox>(this, "txtGLOBamount");
    fraExchange = ctl<Frame>(this, x);
    cboForeignCurrency = ctl<ComboBox>(this, "cboForeignCurrency");
    txtBaseUnit = ctl<TextBox>(this, "txtBaseUnit");
    cboLocalCurrency = ctl<ComboBox>(this, "cboLocalCurrency");
    txtExchangeRate = ctl<TextBox>(this, "txtExchangeRate");
    txtRemark = ctl<TextBox>(this, "txtRemark");
    txtBaseUnit->setToolTipText(QStringLiteral("Base Unit"));
    txtExchangeRate->setToolTipText(QStringLiteral("Exchange Rate"));
    txtFYRcode->setMaxLength(50);
    txtRemark->setMaxLength(100);
    txtBankAccount->setMaxLength(50);
    // The handlers look at a tab's key and not at its position, so the order of the tabs can
    // change without touching them.
    Tab* trx = tabOption->Tabs().Add(1, kTrxCodes, QStringLiteral("Transaction Code"));
    trx->setToolTipText(QStringLiteral("Transaction code"));
    Tab* gl = tabOption->Tabs().Add(2, kGlCodes, QStringLiteral("General Ledger"));
    gl->setToolTipText(QStringLiteral("General Ledger Code"));
    tabOption->Tabs().Add(3, kYears, QStringLiteral("Financial Year"))
        ->setToolTipText(QStringLiteral("Financial Year Code"));
    tabOption->Tabs().Add(4, kOpening, QStringLiteral("GL Open Balance"))
        ->setToolTipText(QStringLiteral("General Ledger Opening Balance"));
    tabOption->Tabs()
        .Add(5, kBankAccounts, QStringLiteral("Bank Accounts"))
        ->setToolTipText(QStringLiteral("Bank Accounts Number"));
    tabOption->Tabs().Add(6, kExchange, QStringLiteral("Exchange Rate"))
        ->setToolTipText(QStringLiteral("Exchange Rate Maintenance"));
    // These keys become m_sLedgerType and go to the server as they stand, in the grid query and in
    // the save and delete of a transaction code.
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
    // Both code boxes get the same treatment: capitals while typing and a key check limited to 50
    // on each change. The lambda copies the pointer, because the loop variable is gone by the time
    // a change arrives.
    for (TextBox* key : {txtTrxCode, txtGLcode}) {
        parties::upperCaseTyping(key);
        connect(key, &TextBox::Change, this, [key] { Validate_Key_Field(key, 50); });
    }
    // The lists of these boxes are looked up when they are opened. Until then they may lack the
    // value of a clicked row, which is why Grid_Click puts their text in directly.
    lookUpOnDropDown(cboTaxType, [this] { Parameter_Help(QStringLiteral("TAX_TYPE"), cboTaxType); });
    lookUpOnDropDown(cboCompany, [this] { cboCompany_DropDown(); });
    lookUpOnDropDown(cboBank, [this] { cboBank_DropDown(); });
    lookUpOnDropDown(cboBankAccType, [this] { Parameter_Help(QStringLiteral("BANK AC TYPE"), cboBankAccType); });
    lookUpOnDropDown(cboFyr, [this] { cboFyr_DropDown(); });
    // Both buttons share one method and differ in the word passed, so the question, the wait
    // cursor and the handling of the answer are the same for the two runs.
    connect(cmdFYRprocessing, &CommandButton::Click, this, [this] { Run_FYR_Action(QStringLiteral("PROCESS")); });
    connect(cmdFYRclosing, &CommandButton::Click, this, [this] { Run_FYR_Action(QStringLiteral("CLOSE")); });
    // A number box shows the number it will send once it is left.
    for (TextBox* number : {txtBaseUnit, txtExchangeRate})
        connect(number, &TextBox::LostFocus, this, [number] {
            // The text is turned into a number and back, so what stands in the box after leaving
            // it is the number as understood, not as typed. The save reads the box's text.
            QString text = number->Text();
            number->setText(billing::plainNumberText(To_Double(text)));
        });
}

void frmAccountSetup::loadScreen()
{
    // The tab handler is called directly to set m_sMode, the tool bar and the grid titles before
    // anything depends on them. The account types are loaded once here, since unlike the GL code
    // lists they are not cleared on a tab switch.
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
    // With no tab selected the screen falls back to the transaction codes. m_sMode is set first
    // because everything below, and later Clear, Save, Delete and the row click, branches on it.
    Tab* selected = tabOption->SelectedItem();
    m_sMode = selected ? selected->Key() : kTrxCodes;
    fraTrxCode->setVisible(m_sMode == kTrxCodes);
    fraGLcode->setVisible(m_sMode == kGlCodes);
    fraBankAccts->setVisible(m_sMode == kBankAccounts);
    fraFYR->setVisible(m_sMode == kYears);
    fraGLOpenBal->setVisible(m_sMode == kOpening);
    fraExchange->setVisible(m_sMode == kExchange);
    // GL codes are kept without a company: their save and delete send none. The company frame is
    // therefore hidden on that tab, and the box in it disabled as well.
    fraCompany->setVisible(m_sMode != kGlCodes);
    lblCompany->setCaption(Translate(QStringLiteral("Company ID")));
    // A tab switch puts the current company back, so a company picked on another tab is not
    // carried over. This also removes the client that the exchange-rate tab leaves in the same
    // box.
    cboCompany->setText(g_sCurrentCompany);
    Set_Control_Enabled(cboCompany, m_sMode != kGlCodes, 0);
    // Both lists are emptied on each switch and filled again only for the transaction codes, so
    // returning to that tab reads the GL codes afresh.
    for (ComboBox* list : {cboDebitCode, cboCreditCode})
        list->Clear();
    // This is the common set of tool bar letters; two of the branches below replace it and set the
    // tool bar a second time.
    m_sLetters = QStringLiteral("CGSD");
    Set_Tool_Bar(Name(), Caption(), m_sLetters);
    Load_Grid_Title(m_sMode, 0, *Grid, nullptr, QString());
    if (m_sMode == kTrxCodes) {
        Load_GL_Code_List(cboDebitCode);
        Load_GL_Code_List(cboCreditCode);
    } else if (m_sMode == kYears) {
        // A year from today to the day before the same date next year (28 February for
        // a start on 29 February).
        const QDate today = platform::now().date();
        dtpStartDate->setValue(today);
        // A start on 15 March 2025 ends on 14 March 2026, and one on 1 March 2023 ends on 29
        // February 2024. The leap day needs its own case: addYears(1) from 29 February 2024
        // already falls back to 28 February 2025, and taking a day off would give the 27th.
        const QDate end = today.month() == 2 && today.day() == 29 ? QDate(today.year() + 1, 2, 28)
                                                                   : today.addYears(1).addDays(-1);
        dtpEndDate->setValue(end);
        lblFYR->setCaption(Translate(QStringLiteral("To add, click 'Clear' and then 'Save'")) + u'\n'
                           + Translate(QStringLiteral("(Specify End Date if there is no prior financial year code)")));
    } else if (m_sMode == kOpening) {
        // The set lacks the D of the common one, matching cmdDelete, which does nothing for this
        // tab.
        m_sLetters = QStringLiteral("CGS");
        Set_Tool_Bar(Name(), Caption(), m_sLetters);
    } else if (m_sMode == kExchange) {
        m_sLetters = QStringLiteral("CGPVSD");
        Set_Tool_Bar(Name(), Caption(), m_sLetters);
        // On this tab the company box holds a client instead: the label changes, the current
        // client is filled in, and the drop-down looks up clients. The grid query, the save, the
        // delete and the report all read the client from this box.
        lblCompany->setCaption(Translate(QStringLiteral("Client ID")));
        cboCompany->setText(g_sCurrentClient);
        Load_Parameter_Combo(cboLocalCurrency, QStringLiteral("CURRENCY"), true);
        Load_Parameter_Combo(cboForeignCurrency, QStringLiteral("CURRENCY"), true);
        // Both currencies start unselected, so that a rate is not saved for whichever currency
        // happens to come first in the list.
        cboLocalCurrency->setListIndex(-1);
        cboForeignCurrency->setListIndex(-1);
    }
    // The grid is loaded last because its query reads m_sMode and the company box, which the lines
    // above have just set.
    Load_Setup_Grid();
}

void frmAccountSetup::tabLedgerType_Click()
{
    // Without a selected tab the ledger type is AP. The type is stored before the reload, since
    // the grid query sends it.
    Tab* selected = tabLedgerType->SelectedItem();
    m_sLedgerType = selected ? selected->Key() : QStringLiteral("AP");
    Load_Setup_Grid();
}

void frmAccountSetup::Load_Setup_Grid()
{
    // The scroll position must be read before the rows are cut to the title row, which loses it.
    // It is put back for the opening balances, where a save would otherwise throw the user back to
    // the top of a long list.
    const double top = Grid->TopRow();
    Grid->setRows(1);
    // The remembered row belonged to the rows just removed, so it must not be handed to
    // Grid_Select_Row at the next click.
    m_nLastRow = 0;
    // The opening balances have their own procedure and number format, so they do not go through
    // the general grid query below.
    if (m_sMode == kOpening) {
        loadOpeningBalances();
        Grid_Set_Top_Row(*Grid, top);
        return;
    }
    QStringList args{C(m_sMode), C(cboCompany->Text())};
    // The exchange rates send two arguments, the mode and the client. The other tabs send four:
    // for the financial years these are FYR, the company, the ledger type and the year chosen in
    // cboFyr.
    if (m_sMode != kExchange)
        args << C(m_sLedgerType) << C(cboFyr->Text());
    Load_Grid(*Grid, call(QStringLiteral("frmAccountSetup_grid_get"), args));
}

// The opening-balance grid, built here: code, description, type and the amount in the
// numeric format.
void frmAccountSetup::loadOpeningBalances()
{
    const QString company = cboCompany->Text().trimmed();
    const QString year = cboFyr->Text().trimmed();
    // Without both a company and a year nothing is asked. The caller has already emptied the grid,
    // so it shows no balances instead of those of an earlier choice.
    if (company.isEmpty() || year.isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        callJoined(QStringLiteral("acc_gl_opening_get"), {C(cboCompany->Text()), C(cboFyr->Text())}));
    if (!rs || rs->Eof())
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        // The result is ignored; the call is made to select the row's year in the box.
        Find_In_List(rs->Text(QStringLiteral("fy_code")), cboFyr);
        // The tabs between the four texts split them into columns 0 to 3. Grid_Click relies on
        // this order: it takes the code from 0, the description from 1 and the amount from 3.
        Grid->AddItem(QStringList{rs->Text(QStringLiteral("gl_code")), rs->Text(QStringLiteral("descr")),
                                  rs->Text(QStringLiteral("account_type")),
                                  Format_Number_Text(rs->Fields(QStringLiteral("amount")), g_sNumericFormat)}
                          .join(u'\t'));
    }
    rs->Close();
    // The title row is fixed only when a data row follows it: three balances give four rows and
    // one fixed row. A grid of the title row alone gets no fixed row, as the fixed rows must stay
    // fewer than the rows.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

void frmAccountSetup::Load_GL_Code_List(ComboBox* combo)
{
    combo->Clear();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("acc_gl_code_get "));
    // The null test sits in the loop condition, so a failed read leaves the list empty, since it
    // was cleared first.
    for (; rs && !rs->Eof(); rs->MoveNext())
        combo->AddItem(rs->Text(QStringLiteral("gl_code")));
    combo->setListIndex(-1);
}

void frmAccountSetup::Grid_Click()
{
    // Clicks off the data rows end here, before any entry box is overwritten.
    if (!parties::onDataRow(*Grid))
        return;
    const int row = Grid->Row();
    // Grid_Select_Row gets the row selected before and its answer is kept for the next click, so
    // the selection can move from one row to the other. Load_Setup_Grid sets the value back to 0.
    m_nLastRow = Grid_Select_Row(m_nLastRow, *Grid);
    auto cell = [this, row](int col) { return Grid->TextMatrix(row, col); };
    if (m_sMode == kTrxCodes) {
        txtTrxCode->setText(cell(0));
        txtDescription->setText(cell(1));
        // The GL lists were read when the tab was opened and may lack a code this row still uses.
        // selectOrInsert adds such a code, so saving the row again does not lose it.
        selectOrInsert(cboDebitCode, cell(2));
        selectOrInsert(cboCreditCode, cell(3));
        cboTaxType->setText(cell(4));
    } else if (m_sMode == kGlCodes) {
        txtGLcode->setText(cell(0));
        txtGLcodeDescr->setText(cell(1));
        selectOrInsert(cboAccountType, cell(2));
    } else if (m_sMode == kBankAccounts) {
        // Column 1 is passed over, as no entry box on this tab shows it. The column numbers must
        // follow the grid layout for this mode.
        cboBank->setText(cell(0));
        txtBankAccount->setText(cell(2));
        cboBankAccType->setText(cell(3));
        txtAccBalance->setText(cell(4));
        // The grid holds the default flag as text. Is_Y turns it into a tick here, and Check_To_YN
        // turns the tick back into text when it is saved.
        chkDefault->setValue(Is_Y(cell(5)));
    } else if (m_sMode == kYears) {
        txtFYRcode->setText(cell(0));
        dtpStartDate->setValue(vb::CDate(cell(1)));
        dtpEndDate->setValue(vb::CDate(cell(2)));
    } else if (m_sMode == kOpening) {
        txtGLOBcode->setText(cell(0));
        txtGLOBDescription->setText(cell(1));
        // The amount arrives as the grid shows it, in the numeric format. cmdSave therefore
        // converts it to a number before sending it.
        txtGLOBamount->setText(cell(3));
    } else if (m_sMode == kExchange) {
        cboForeignCurrency->setText(cell(0));
        txtBaseUnit->setText(cell(1));
        cboLocalCurrency->setText(cell(2));
        txtExchangeRate->setText(cell(3));
        txtRemark->setText(cell(4));
    }
}

void frmAccountSetup::cboFyr_DropDown()
{
    // Financial years belong to a company, so the look-up is not opened without one; the company
    // is also passed to it.
    if (cboCompany->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please specify Company"), platform::vbInformation);
        return;
    }
    Popup_Help_Ex(QStringLiteral("FYR"), cboFyr, {cboCompany->Text(), cboFyr->Text()});
    // The chosen year is part of the grid query, so the rows have to be read again.
    Load_Setup_Grid();
}

void frmAccountSetup::Run_FYR_Action(const QString& action)
{
    // Any word other than CLOSE starts the processing run. The two buttons pass CLOSE and PROCESS.
    const bool closing = action == u"CLOSE";
    // Both runs change every balance of the year: asked first, naming the run and the year.
    const QString run = closing ? QStringLiteral("FYR Closing") : QStringLiteral("FYR Processing");
    const QString year = txtFYRcode->Text().trimmed();
    const QString question =
        year.isEmpty() ? QStringLiteral("Run %1 with no financial year code?").arg(run)
                       : QStringLiteral("Run %1 for financial year %2 of %3?").arg(run, year, cboCompany->Text().trimmed());
    // No is the default button, so pressing Enter by habit does not start a run. A blank year is
    // pointed out in the question but does not stop the run.
    if (message(question, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) != platform::vbYes)
        return;
    const QString text =
        call(closing ? QStringLiteral("acc_financial_year_close") : QStringLiteral("acc_gl_batch_update"),
             {C(cboCompany->Text()), C(txtFYRcode->Text()), C(g_oLogin->User_ID())});
    std::unique_ptr<platform::Recordset> rs;
    {
        // The inner block ends the wait cursor as soon as the server has answered, before the
        // message box opens. The recordset is declared outside it so that the answer outlives the
        // block.
        framework::WaitCursor busy;
        rs = ExecuteSQL(text);
    }
    if (rs && !rs->Eof()) {
        // A refused run is said with the error icon.
        const bool refused = rs->Fields(QStringLiteral("sqlstatus")).toInt() < 0;
        Show_Message(rs->Text(QStringLiteral("sqlmsg")), QString(), refused ? platform::vbCritical : platform::vbInformation);
    }
    if (rs)
        rs->Close();
    // The grid is read again whatever the outcome, so it shows what the server now holds, also
    // after a refused run.
    Load_Setup_Grid();
}

void frmAccountSetup::Print_Setup_Report(bool preview)
{
    // The exchange rates are the one tab with a report; on the others the call does nothing.
    if (m_sMode != kExchange)
        return;
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(QStringLiteral("Exchange Rate.rpt"));
    // On this tab the company box holds the client, so the report's parameter is the client's ID.
    runner->Parm_List(1, cboCompany->Text().trimmed());
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

void frmAccountSetup::cboBank_DropDown()
{
    // The entry boxes are emptied before the look-up, so that the number, type, balance and
    // default tick of one bank's account do not remain beside another bank's code. This also
    // empties cboBank itself, so the look-up starts from a blank box.
    cmdClear();
    Parameter_Help(QStringLiteral("BANK"), cboBank);
}

void frmAccountSetup::cboCompany_DropDown()
{
    QString company = cboCompany->Text();
    // The same box serves two kinds of party, so the look-up must match what tabOption_Click has
    // put in it: clients for the exchange rates, companies elsewhere.
    if (m_sMode == kExchange)
        Popup_Help_Ex(QStringLiteral("CLIENT"), cboCompany, {company});
    else
        Company_Help(cboCompany, company, nullptr);
    // The ledger strip's handler is used because it takes the ledger type from the strip again and
    // then reloads the grid for the new company. The entry boxes are cleared afterwards, since
    // they may still show a record of the previous company.
    tabLedgerType_Click();
    cmdClear();
}

// ---- commands ------------------------------------------------------------------------------------

void frmAccountSetup::cmdClear()
{
    // Only the entry boxes of the current tab are emptied. The company, the grid and the server's
    // data stay as they are, so a new record can be typed under the same company.
    if (m_sMode == kTrxCodes) {
        txtTrxCode->setText(QString());
        txtDescription->setText(QString());
        cboDebitCode->setListIndex(-1);
        cboCreditCode->setListIndex(-1);
        // This box can hold text that is not in its list, set by a row click, so both the list and
        // the text are emptied. The list comes back at the next drop-down.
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
    } else if (m_sMode == kYears) {
        // The two dates are kept, so a new year can be saved from the dates on show, as the note
        // in lblFYR describes.
        txtFYRcode->setText(QString());
    } else if (m_sMode == kOpening) {
        for (TextBox* box : {txtGLOBcode, txtGLOBDescription, txtGLOBamount})
            box->setText(QString());
    } else if (m_sMode == kExchange) {
        // The local currency stays selected, which suits typing several foreign currencies against
        // the same one.
        cboForeignCurrency->setListIndex(-1);
        cboForeignCurrency->setText(QString());
        for (TextBox* box : {txtBaseUnit, txtExchangeRate, txtRemark})
            box->setText(QString());
    }
}

void frmAccountSetup::cmdSave()
{
    // Each branch sends the current tab's boxes to its own update procedure. A branch that returns
    // early has sent nothing and also leaves the grid alone; the others meet at the reload at the
    // end.
    if (m_sMode == kTrxCodes) {
        if (cboCompany->Text().trimmed().isEmpty() || txtTrxCode->Text().trimmed().isEmpty())
            return;
        // The ledger type is taken from the AP/AR strip and not from an entry box, so the code is
        // saved under the ledger whose rows the grid is showing.
        Execute_Update(call(QStringLiteral("acc_trx_code_update"),
                            {C(cboCompany->Text()), C(m_sLedgerType), C(txtTrxCode->Text()), C(txtDescription->Text()),
                             C(cboDebitCode->Text()), C(cboCreditCode->Text()), C(g_oLogin->User_ID()),
                             C(cboTaxType->Text())}),
                       true);
    } else if (m_sMode == kGlCodes) {
        // The code is the whole key here, as GL codes carry no company, so it is the one box
        // tested.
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
    } else if (m_sMode == kYears) {
        if (cboCompany->Text().trimmed().isEmpty())
            return;
        Execute_Update(callJoined(QStringLiteral("acc_financial_year_update"),
                                  {C(cboCompany->Text()), C(txtFYRcode->Text()), D(dtpStartDate->Value()),
                                   D(dtpEndDate->Value()), C(g_oLogin->User_ID())}),
                       true);
    } else if (m_sMode == kOpening) {
        if (cboCompany->Text().trimmed().isEmpty())
            return;
        // The box may hold formatted text copied from the grid, so it is converted to a number
        // first. The description beside it is not sent; the balance is stored by company, year and
        // code.
        QString amount = txtGLOBamount->Text();
        Execute_Update(callJoined(QStringLiteral("acc_gl_opening_update"),
                                  {C(cboCompany->Text()), C(cboFyr->Text()), C(txtGLOBcode->Text()),
                                   N(To_Double(amount)), C(g_oLogin->User_ID())}),
                       true);
    } else if (m_sMode == kExchange) {
        Execute_Update(call(QStringLiteral("update_exchage_rate"),
                            {C(cboCompany->Text()), C(cboForeignCurrency->Text()), C(cboLocalCurrency->Text()),
                             N(txtBaseUnit->Text()), N(txtExchangeRate->Text()), C(txtRemark->Text()),
                             C(g_oLogin->User_ID())}),
                       true);
    } else {
        // An unknown mode has nothing to save, so the reload is skipped too.
        return;
    }
    // The reload shows the stored values instead of the typed ones, for instance the balance the
    // server kept for a user below level 50.
    Load_Setup_Grid();
}

void frmAccountSetup::cmdDelete()
{
    QString text;
    // The call is built before the question, so what is deleted is what the boxes held when Delete
    // was chosen. Each tab sends only its key and the user: for a transaction code the key is
    // company, ledger type and code, for an exchange rate the client and both currencies.
    if (m_sMode == kTrxCodes)
        text = call(QStringLiteral("acc_trx_code_delete"),
                    {C(cboCompany->Text()), C(m_sLedgerType), C(txtTrxCode->Text()), C(g_oLogin->User_ID())});
    else if (m_sMode == kGlCodes)
        text = call(QStringLiteral("acc_gl_code_delete"), {C(txtGLcode->Text()), C(g_oLogin->User_ID())});
    else if (m_sMode == kBankAccounts)
        text = call(QStringLiteral("acc_bank_account_delete"), {C(g_oLogin->User_ID()), C(cboCompany->Text()),
                                                                 C(cboBank->Text()), C(txtBankAccount->Text())});
    else if (m_sMode == kYears)
        text = call(QStringLiteral("acc_financial_year_delete"),
                    {C(cboCompany->Text()), C(txtFYRcode->Text()), C(g_oLogin->User_ID())});
    else if (m_sMode == kExchange)
        text = call(QStringLiteral("delete_exchange_rate"), {C(cboCompany->Text()), C(cboForeignCurrency->Text()),
                                                             C(cboLocalCurrency->Text()), C(g_oLogin->User_ID())});
    else
        return; // the opening balances have no delete, and their tool bar offers none
    // Asked first (No the default); blank keys still go, for the server to refuse.
    if (message(QStringLiteral("Confirm deletion?"), platform::vbYesNo | platform::vbDefaultButton2) != platform::vbYes)
        return;
    Execute_Update(text);
    // The entry boxes keep the deleted record's values, so it can be saved again at once if the
    // deletion was a mistake.
    Load_Setup_Grid();
}

void registerAccountSetupScreen()
{
    // The factory makes a new screen at each call and hands over a plain pointer, so nothing is
    // built at registration. The name matches the one given to Screen in the constructor, and the
    // two should be changed together.
    forms::registerForm(QStringLiteral("frmAccountSetup"), [] { return new frmAccountSetup; });
}

} // namespace accounting
