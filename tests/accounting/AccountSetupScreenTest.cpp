// The accounts set-up screen against the recording database: the grid request and letters
// by tab, the transaction-code and ledger-code saves and deletes, the row click's rule for
// a code missing from its list, key-field typing, and the delete asked first.

#include "accounting/frmAccountSetup.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "tests/support/ScreenFixture.h"

#include <QTest>

namespace accountingtest {
namespace {

using accounting::frmAccountSetup;
using testsupport::Response;

class AccountSetupTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("TORVEKA 3PL Services Billing");
        g_sCurrentCompany = QStringLiteral("TORVEKA");
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Code", 10, "L", 0}, {"Description", 30, "L", 0}, {"Debit", 10, "L", 0},
                              {"Credit", 10, "L", 0}, {"Tax", 8, "L", 0}, {"Default", 6, "L", 0}}));
        db.on(QStringLiteral("acc_gl_code_get"), Response::rows({"gl_code"}, {{"1100"}, {"2100"}, {"5100"}}));
        db.on(QStringLiteral("frmAccountSetup_grid_get"),
              Response::rows({"trx_code", "trx_descr", "debit_gl_code", "credit_gl_code", "tax_type"},
                             {{"FRT001", "Freight", "5100", "2100", "TX"}, {"OLD01", "Old", "9999", "2100", ""}}));
        db.setDefault(Response::status(0, QStringLiteral("Done.")));
    }
};

TEST_F(AccountSetupTest, OpensOnTheCompanysPayableCodesAndFollowsTheTab)
{
    auto* s = open<frmAccountSetup>();
    EXPECT_EQ(s->mode(), "ACC_CODE");
    EXPECT_EQ(s->ledgerType(), "AP");
    EXPECT_EQ(s->toolBarLetters(), "CGSD");
    EXPECT_EQ(s->cboCompany->Text(), "TORVEKA");
    EXPECT_TRUE(s->fraCompany->isVisible());
    EXPECT_EQ(db.textsTo(QStringLiteral("frmAccountSetup_grid_get")).value(0),
              "frmAccountSetup_grid_get  N'ACC_CODE',  N'TORVEKA',  N'AP', NULL");
    EXPECT_EQ(s->cboDebitCode->ListCount(), 3);
    EXPECT_EQ(s->cboDebitCode->ListIndex(), -1);

    db.clearCalls();
    selectTab(s->tabLedgerType, "AR");
    EXPECT_EQ(db.textsTo(QStringLiteral("frmAccountSetup_grid_get")),
              QStringList{"frmAccountSetup_grid_get  N'ACC_CODE',  N'TORVEKA',  N'AR', NULL"});

    selectTab(s->tabOption, "GL_CODE");
    EXPECT_FALSE(s->fraCompany->isVisible());
    EXPECT_TRUE(s->fraGLcode->isVisible());
    EXPECT_FALSE(s->fraTrxCode->isVisible());
    EXPECT_EQ(db.textsTo(QStringLiteral("frmAccountSetup_grid_get")).last(),
              "frmAccountSetup_grid_get  N'GL_CODE',  N'TORVEKA',  N'AR', NULL");
    // A blank code on Save sends nothing and says nothing.
    db.clearCalls();
    s->cmdSave();
    EXPECT_TRUE(db.calls().isEmpty());
    EXPECT_TRUE(ui().messages().isEmpty());
}

TEST_F(AccountSetupTest, RowClickSavesAndDeletesSendTheTabsCalls)
{
    auto* s = open<frmAccountSetup>();
    // A debit code the list lacks goes in first, selected.
    s->Grid->setRow(2);
    s->Grid->Click();
    EXPECT_EQ(s->txtTrxCode->Text(), "OLD01");
    EXPECT_EQ(s->cboDebitCode->List(0), "9999");
    EXPECT_EQ(s->cboDebitCode->Text(), "9999");
    EXPECT_EQ(s->cboCreditCode->Text(), "2100");
    EXPECT_EQ(s->cboCreditCode->ListCount(), 3);
    s->Grid->setRow(1);
    s->Grid->Click();
    EXPECT_EQ(s->cboTaxType->Text(), "TX");

    db.clearCalls();
    s->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_trx_code_update")),
              QStringList{"acc_trx_code_update  N'TORVEKA',  N'AP',  N'FRT001',  N'Freight',  N'5100',  N'2100',"
                          "  N'ADMIN',  N'TX'"});
    EXPECT_EQ(db.count(QStringLiteral("frmAccountSetup_grid_get")), 1);
    // A refusal shows as an error; the grid is read again all the same.
    db.queue(Response::status(-1, QStringLiteral("GL code 9999 does not exist.")));
    db.clearCalls();
    s->cmdSave();
    EXPECT_EQ(ui().prompts().last(), "GL code 9999 does not exist.");
    EXPECT_EQ(db.count(QStringLiteral("frmAccountSetup_grid_get")), 1);

    // Delete asks first, No the default; blank fields still go on Yes.
    ui().clear();
    db.clearCalls();
    s->cmdClear();
    EXPECT_EQ(s->txtTrxCode->Text(), "");
    EXPECT_EQ(s->cboDebitCode->ListIndex(), -1);
    ui().queueAnswer(platform::vbNo);
    s->cmdDelete();
    EXPECT_EQ(ui().prompts(), QStringList{"Confirm deletion?"});
    EXPECT_EQ(ui().messages()[0].style & platform::vbDefaultButton2, platform::vbDefaultButton2);
    EXPECT_TRUE(db.calls().isEmpty());
    ui().queueAnswer(platform::vbYes);
    s->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_trx_code_delete")),
              QStringList{"acc_trx_code_delete  N'TORVEKA',  N'AP', NULL,  N'ADMIN'"});
    EXPECT_EQ(ui().prompts().last(), "Done.");

    // The ledger-code tab: its save, its delete; a blank company stops a code's save.
    selectTab(s->tabOption, "GL_CODE");
    s->txtGLcode->setText(QStringLiteral("5300"));
    s->txtGLcodeDescr->setText(QStringLiteral("Tolls"));
    s->cboAccountType->setListIndex(4);
    db.clearCalls();
    s->cmdSave();
    ui().queueAnswer(platform::vbYes);
    s->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_gl_code_update")),
              QStringList{"acc_gl_code_update  N'5300',  N'Tolls',  N'EXPENSES',  N'ADMIN'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_gl_code_delete")), QStringList{"acc_gl_code_delete  N'5300',  N'ADMIN'"});
    selectTab(s->tabOption, "ACC_CODE");
    s->cboCompany->setText(QStringLiteral(" "));
    s->txtTrxCode->setText(QStringLiteral("X1"));
    db.clearCalls();
    s->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("acc_trx_code_update")), 0);
}

TEST_F(AccountSetupTest, KeyFieldsAreUpperCaseAndLimitedTo50)
{
    auto* s = open<frmAccountSetup>();
    s->txtTrxCode->setText(QString());
    QTest::keyClicks(s->txtTrxCode->editor(), "ab1");
    EXPECT_EQ(s->txtTrxCode->Text(), "AB1");
    ui().clear();
    s->txtTrxCode->setText(QString(51, u'A'));
    EXPECT_EQ(s->txtTrxCode->Text(), QString(50, u'A'));
    EXPECT_EQ(ui().prompts().value(0), "Error! String length limited to 50 characters max.");
}

TEST_F(AccountSetupTest, BankAccountsTabSendsTheRowAndLocksTheBalanceBelowLevel50)
{
    db.on(QStringLiteral("frmAccountSetup_grid_get  N'BANK_ACCTS'"),
          Response::rows({"bank_code", "acct_name", "acct_no", "acct_type", "balance", "default_flag"},
                         {{"MBB", "Collections", "514011223344", "CURRENT", 250000, "Y"},
                          {"CIMB", "Operations", "8001234567", "CURRENT", 120000, "y"}}));
    struct Case {
        long level;
        bool locked;
    };
    for (const Case& c : {Case{40, true}, Case{50, false}}) {
        g_oLogin->setAccessLvl(c.level);
        auto* s = open<frmAccountSetup>();
        EXPECT_EQ(s->txtAccBalance->Locked(), c.locked) << c.level;
        selectTab(s->tabOption, "BANK_ACCTS");
        EXPECT_TRUE(s->fraBankAccts->isVisible());
        EXPECT_EQ(s->toolBarLetters(), "CGSD");
        s->Grid->setRow(1);
        s->Grid->Click();
        EXPECT_EQ(s->chkDefault->Value(), 1);
        s->Grid->setRow(2);
        s->Grid->Click();
        // Only "Y" ticks the box.
        EXPECT_EQ(s->chkDefault->Value(), 0);
        EXPECT_EQ(s->cboBank->Text(), "CIMB");
        db.clearCalls();
        s->cmdSave();
        EXPECT_EQ(db.textsTo(QStringLiteral("acc_bank_account_update")),
                  QStringList{"acc_bank_account_update  N'ADMIN',  N'TORVEKA',  N'CIMB',  N'8001234567',  N'CURRENT',"
                              "  N'N', 120000"});
        s->Unload();
    }
    // The bank drop-down clears the row before the look-up.
    auto* s = open<frmAccountSetup>();
    selectTab(s->tabOption, "BANK_ACCTS");
    s->Grid->setRow(1);
    s->Grid->Click();
    testsupport::scriptedLookups().queueRow({"PBB", "Public Bank Berhad"});
    s->cboBank->DropDown();
    EXPECT_EQ(s->cboBank->Text(), "PBB");
    EXPECT_EQ(s->txtBankAccount->Text(), "");
    EXPECT_EQ(s->txtAccBalance->Text(), "");
    EXPECT_EQ(s->chkDefault->Value(), 0);
    ui().queueAnswer(platform::vbYes);
    db.clearCalls();
    s->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_bank_account_delete")),
              QStringList{"acc_bank_account_delete  N'ADMIN',  N'TORVEKA',  N'PBB', NULL"});
}

} // namespace
} // namespace accountingtest
