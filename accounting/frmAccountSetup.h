#pragma once
// The accounts set-up "Accounts Setup and Maintenance" ("mnuAccountCodeSetup"): a billing
// company's transaction codes (by ledger type AP or AR, with the ledger codes they post
// to and their tax type), the general-ledger codes and the company's bank accounts. Each tab shows the server's rows
// in one grid; a row is edited in the tab's fields and sent by Save or Delete, after which
// the grid is read again. The tab is the screen's mode: the commands, the grid, its titles
// and the tool-bar letters follow it.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

namespace accounting {

class frmAccountSetup : public framework::Screen {
    Q_OBJECT
public:
    frmAccountSetup();

    // The letters the tab declared: activation declares them again, so that coming back
    // from another screen shows this tab's commands.
    QString toolBarLetters() const override { return m_sLetters; }
    void cmdClear() override;
    void cmdGet() override { Load_Setup_Grid(); }
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override { Print_Setup_Report(false); }
    void cmdPreview() override { Print_Setup_Report(true); }
    void cmdHelp() override;

    QString mode() const { return m_sMode; }
    QString ledgerType() const { return m_sLedgerType; }

    void tabOption_Click();
    void tabLedgerType_Click();
    void Load_Setup_Grid();
    void Load_GL_Code_List(controls::ComboBox* combo);
    void Grid_Click();
    void cboCompany_DropDown();
    void cboBank_DropDown();
    // "PROCESS" (FYR Processing) or "CLOSE" (FYR Closing) of the year in the code box.
    void Run_FYR_Action(const QString& action);
    void cboFyr_DropDown();
    void Print_Setup_Report(bool preview);

    controls::TabStrip* tabOption = nullptr;
    controls::Frame* fraCompany = nullptr;
    controls::Label* lblCompany = nullptr;
    controls::ComboBox* cboCompany = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::Frame* fraTrxCode = nullptr;
    controls::TabStrip* tabLedgerType = nullptr;
    controls::TextBox* txtTrxCode = nullptr;
    controls::TextBox* txtDescription = nullptr;
    controls::ComboBox* cboDebitCode = nullptr;
    controls::ComboBox* cboCreditCode = nullptr;
    controls::ComboBox* cboTaxType = nullptr;
    controls::Frame* fraGLcode = nullptr;
    controls::TextBox* txtGLcode = nullptr;
    controls::TextBox* txtGLcodeDescr = nullptr;
    controls::ComboBox* cboAccountType = nullptr;
    controls::Frame* fraBankAccts = nullptr;
    controls::ComboBox* cboBank = nullptr;
    controls::TextBox* txtBankAccount = nullptr;
    controls::ComboBox* cboBankAccType = nullptr;
    controls::TextBox* txtAccBalance = nullptr;
    controls::CheckBox* chkDefault = nullptr;
    controls::Frame* fraFYR = nullptr;
    controls::TextBox* txtFYRcode = nullptr;
    controls::DTPicker* dtpStartDate = nullptr;
    controls::DTPicker* dtpEndDate = nullptr;
    controls::Label* lblFYR = nullptr;
    controls::CommandButton* cmdFYRprocessing = nullptr;
    controls::CommandButton* cmdFYRclosing = nullptr;
    controls::Frame* fraGLOpenBal = nullptr;
    controls::ComboBox* cboFyr = nullptr;
    controls::TextBox* txtGLOBcode = nullptr;
    controls::TextBox* txtGLOBDescription = nullptr;
    controls::TextBox* txtGLOBamount = nullptr;
    controls::Frame* fraExchange = nullptr;
    controls::ComboBox* cboForeignCurrency = nullptr;
    controls::TextBox* txtBaseUnit = nullptr;
    controls::ComboBox* cboLocalCurrency = nullptr;
    controls::TextBox* txtExchangeRate = nullptr;
    controls::TextBox* txtRemark = nullptr;

protected:
    void loadScreen() override;

private:
    void declareTabs();
    void connectEvents();
    void loadOpeningBalances();

    QString m_sMode;
    QString m_sLedgerType = QStringLiteral("AP");
    QString m_sLetters = QStringLiteral("CGSD");
    long m_nLastRow = 0;
};

void registerAccountSetupScreen();

} // namespace accounting
