// The accounts set-up screen against the recording database: the grid request and letters
// by tab, the transaction-code and ledger-code saves and deletes, the row click's rule for
// a code missing from its list, key-field typing, and the delete asked first.

#include "accounting/frmAccountSetup.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Label.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Clock.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ScreenFixture.h"

#include <QTest>

namespace accountingtest {
namespace {

using accounting::frmAccountSetup;
using testsupport::Response;

// Base fixture for the set-up screen. It scripts what the recording database answers, so that a
// test can compare the exact call text the screen sends. The scripts must be in place before open,
// because opening the screen already fills the code lists and requests the grid.
class AccountSetupTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that the globals and scripts below are laid over what it
        // prepares.
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("TORVEKA 3PL Services Billing");
        g_sCurrentCompany = QStringLiteral("TORVEKA");
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Code", 10, "L", 0}, {"Description", 30, "L", 0}, {"Debit", 10, "L", 0},
                              {"Credit", 10, "L", 0}, {"Tax", 8, "L", 0}, {"Default", 6, "L", 0}}));
        // Three ledger codes, which is why the debit and credit lists are expected to hold three
        // entries after opening.
        db.on(QStringLiteral("acc_gl_code_get"), Response::rows({"gl_code"}, {{"1100"}, {"2100"}, {"5100"}}));
        // Grid row 0 is the heading, so FRT001 is row 1 and OLD01 is row 2. FRT001's codes are
        // both in the ledger list, while OLD01's debit code 9999 is left out of it on purpose.
        db.on(QStringLiteral("frmAccountSetup_grid_get"),
              Response::rows({"trx_code", "trx_descr", "debit_gl_code", "credit_gl_code", "tax_type"},
                             {{"FRT001", "Freight", "5100", "2100", "TX"}, {"OLD01", "Old", "9999", "2100", ""}}));
        // Calls without a script of their own succeed with this message, which is where the
        // "Done." expected after deletes and runs comes from.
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
    // The first grid request is made by opening alone. Text arguments go as N'...' and the blank
    // year goes as NULL. Using value(0) gives an empty string, and so a plain mismatch, if no
    // request was made.
    EXPECT_EQ(db.textsTo(QStringLiteral("frmAccountSetup_grid_get")).value(0),
              "frmAccountSetup_grid_get  N'ACC_CODE',  N'TORVEKA',  N'AP', NULL");
    EXPECT_EQ(s->cboDebitCode->ListCount(), 3);
    // The list is filled but nothing is chosen, so a new code starts without a debit account.
    EXPECT_EQ(s->cboDebitCode->ListIndex(), -1);

    // Dropping the opening calls lets the next check compare the whole list, which proves that one
    // tab switch makes exactly one grid request.
    db.clearCalls();
    selectTab(s->tabLedgerType, "AR");
    EXPECT_EQ(db.textsTo(QStringLiteral("frmAccountSetup_grid_get")),
              QStringList{"frmAccountSetup_grid_get  N'ACC_CODE',  N'TORVEKA',  N'AR', NULL"});

    selectTab(s->tabOption, "GL_CODE");
    EXPECT_FALSE(s->fraCompany->isVisible());
    EXPECT_TRUE(s->fraGLcode->isVisible());
    EXPECT_FALSE(s->fraTrxCode->isVisible());
    // The AR request is still recorded, so the newest one is taken. It shows that the ledger type
    // chosen earlier stays in the request even when the option tab changes.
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
    // The click copies the row set just before into the entry boxes. Setting the row is not enough
    // by itself.
    s->Grid->Click();
    EXPECT_EQ(s->txtTrxCode->Text(), "OLD01");
    EXPECT_EQ(s->cboDebitCode->List(0), "9999");
    EXPECT_EQ(s->cboDebitCode->Text(), "9999");
    EXPECT_EQ(s->cboCreditCode->Text(), "2100");
    // Code 2100 is already in the credit list, so the click selects it there and adds no second
    // entry.
    EXPECT_EQ(s->cboCreditCode->ListCount(), 3);
    s->Grid->setRow(1);
    s->Grid->Click();
    EXPECT_EQ(s->cboTaxType->Text(), "TX");

    db.clearCalls();
    s->cmdSave();
    // The user goes before the tax type, and the ledger type comes from the tab, not from the row.
    // The values are those the click on row 1 put in the boxes.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_trx_code_update")),
              QStringList{"acc_trx_code_update  N'TORVEKA',  N'AP',  N'FRT001',  N'Freight',  N'5100',  N'2100',"
                          "  N'ADMIN',  N'TX'"});
    EXPECT_EQ(db.count(QStringLiteral("frmAccountSetup_grid_get")), 1);
    // A refusal shows as an error; the grid is read again all the same.
    db.queue(Response::status(-1, QStringLiteral("GL code 9999 does not exist.")));
    // Clearing the recorded calls leaves the queued refusal waiting. The save's update call takes
    // it, and the grid request that follows gets its usual rows.
    db.clearCalls();
    s->cmdSave();
    EXPECT_EQ(ui().prompts().last(), "GL code 9999 does not exist.");
    EXPECT_EQ(db.count(QStringLiteral("frmAccountSetup_grid_get")), 1);

    // Delete asks first, No the default; blank fields still go on Yes.
    ui().clear();
    db.clearCalls();
    // Clear runs after the recorded calls are dropped, so the later check for no calls covers it
    // as well as the refused delete.
    s->cmdClear();
    EXPECT_EQ(s->txtTrxCode->Text(), "");
    EXPECT_EQ(s->cboDebitCode->ListIndex(), -1);
    // The answer has to be queued before the delete, because the question is put and answered
    // inside that call.
    ui().queueAnswer(platform::vbNo);
    s->cmdDelete();
    EXPECT_EQ(ui().prompts(), QStringList{"Confirm deletion?"});
    // The style adds up buttons, icon and default button, so the one flag is masked out before it
    // is compared.
    EXPECT_EQ(ui().messages()[0].style & platform::vbDefaultButton2, platform::vbDefaultButton2);
    EXPECT_TRUE(db.calls().isEmpty());
    ui().queueAnswer(platform::vbYes);
    s->cmdDelete();
    // The blanked code goes as NULL, while company and ledger type still come from the box and the
    // tab.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_trx_code_delete")),
              QStringList{"acc_trx_code_delete  N'TORVEKA',  N'AP', NULL,  N'ADMIN'"});
    EXPECT_EQ(ui().prompts().last(), "Done.");

    // The ledger-code tab: its save, its delete; a blank company stops a code's save.
    selectTab(s->tabOption, "GL_CODE");
    s->txtGLcode->setText(QStringLiteral("5300"));
    s->txtGLcodeDescr->setText(QStringLiteral("Tolls"));
    // Index 4 is the fifth account type, which the update call below sends as EXPENSES.
    s->cboAccountType->setListIndex(4);
    db.clearCalls();
    s->cmdSave();
    // The delete after the save still carries 5300, so a successful save has to leave the code in
    // its box.
    ui().queueAnswer(platform::vbYes);
    s->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_gl_code_update")),
              QStringList{"acc_gl_code_update  N'5300',  N'Tolls',  N'EXPENSES',  N'ADMIN'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_gl_code_delete")), QStringList{"acc_gl_code_delete  N'5300',  N'ADMIN'"});
    selectTab(s->tabOption, "ACC_CODE");
    // A single space counts as blank, so the check on the company must trim before it tests. The
    // code X1 is filled in to leave the company as the reason for stopping.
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
    // Typing goes through the inner editor, so that real key events reach the box and its change
    // to upper case is what gets tested.
    QTest::keyClicks(s->txtTrxCode->editor(), "ab1");
    EXPECT_EQ(s->txtTrxCode->Text(), "AB1");
    ui().clear();
    // One character over the limit. The cut to 50 and the message apply to text set by code as
    // well as to typed text.
    s->txtTrxCode->setText(QString(51, u'A'));
    EXPECT_EQ(s->txtTrxCode->Text(), QString(50, u'A'));
    EXPECT_EQ(ui().prompts().value(0), "Error! String length limited to 50 characters max.");
}

TEST_F(AccountSetupTest, BankAccountsTabSendsTheRowAndLocksTheBalanceBelowLevel50)
{
    // The key includes the first argument, so these rows answer the bank tab's request and the
    // shared script still answers the transaction-code tab.
    db.on(QStringLiteral("frmAccountSetup_grid_get  N'BANK_ACCTS'"),
          Response::rows({"bank_code", "acct_name", "acct_no", "acct_type", "balance", "default_flag"},
                         {{"MBB", "Collections", "514011223344", "CURRENT", 250000, "Y"},
                          {"CIMB", "Operations", "8001234567", "CURRENT", 120000, "y"}}));
    struct Case {
        long level;
        bool locked;
    };
    // The two levels sit on either side of the rule: 40 locks the balance, and 50 itself already
    // leaves it open.
    for (const Case& c : {Case{40, true}, Case{50, false}}) {
        // The level is set before the screen opens, since the lock is checked straight after
        // opening, before the bank tab is chosen.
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
        // The default flag is rebuilt from the tick box, so the row's "y" goes back as N. The
        // balance goes as a bare number, and it is sent at level 40 too, although the box is
        // locked there.
        EXPECT_EQ(db.textsTo(QStringLiteral("acc_bank_account_update")),
                  QStringList{"acc_bank_account_update  N'ADMIN',  N'TORVEKA',  N'CIMB',  N'8001234567',  N'CURRENT',"
                              "  N'N', 120000"});
        // Unloading lets the next case open a fresh screen that takes up its own access level.
        s->Unload();
    }
    // The bank drop-down clears the row before the look-up.
    auto* s = open<frmAccountSetup>();
    selectTab(s->tabOption, "BANK_ACCTS");
    s->Grid->setRow(1);
    s->Grid->Click();
    // The row the look-up will hand back must be queued before the drop-down, which runs the
    // look-up at once.
    testsupport::scriptedLookups().queueRow({"PBB", "Public Bank Berhad"});
    s->cboBank->DropDown();
    EXPECT_EQ(s->cboBank->Text(), "PBB");
    // If the clicked row's values stayed, account 514011223344 of MBB would be saved or deleted
    // under PBB.
    EXPECT_EQ(s->txtBankAccount->Text(), "");
    EXPECT_EQ(s->txtAccBalance->Text(), "");
    EXPECT_EQ(s->chkDefault->Value(), 0);
    ui().queueAnswer(platform::vbYes);
    db.clearCalls();
    s->cmdDelete();
    // The account number was cleared with the row, so it goes as NULL and just the newly picked
    // bank code is sent.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_bank_account_delete")),
              QStringList{"acc_bank_account_delete  N'ADMIN',  N'TORVEKA',  N'PBB', NULL"});
}


// ---- financial years, opening balances, exchange rates ---------------------------------

class AccountSetupYearsTest : public AccountSetupTest {
protected:
    // Adds the answers for the year, opening-balance and exchange tabs to the base fixture's. The
    // grid scripts are told apart by their first argument, the tab's key.
    void SetUp() override
    {
        AccountSetupTest::SetUp();
        db.on(QStringLiteral("frmAccountSetup_grid_get  N'FYR'"),
              Response::rows({"fy_code", "start_date", "end_date", "status"},
                             {{"FY2026", QDate(2026, 1, 1), QDate(2026, 12, 31), "OPEN"}}));
        // One amount has a fraction and the other is whole and negative, because the grid is
        // expected to show the two differently.
        db.on(QStringLiteral("acc_gl_opening_get"),
              Response::rows({"fy_code", "gl_code", "descr", "account_type", "amount"},
                             {{"FY2026", "1100", "Trade debtors", "ASSETS_CURRENT", 42500.5},
                              {"FY2026", "2100", "Trade creditors", "LIABILITY", -18500}}));
        db.on(QStringLiteral("frmAccountSetup_grid_get  N'EXCHANGE'"),
              Response::rows({"from_currency", "base_unit", "to_currency", "exchange_rate", "remark"},
                             {{"JPY", 100, "MYR", 3.05, "Per 100 yen"}}));
        db.on(QStringLiteral("parameter_get"), Response::rows({"Param_Code", "Param_Desc"},
                                                                    {{"MYR", "Ringgit"}, {"JPY", "Yen"}}));
        // The exchange tab starts from this client where the other tabs use the company, so the
        // two names must differ for the tests to tell them apart.
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sNumericFormat = QStringLiteral("#,##0.00");
    }
    void TearDown() override
    {
        // The fixed date lives outside the fixture, so without this reset it would carry over into
        // tests that run later.
        platform::setTestNow(std::nullopt);
        AccountSetupTest::TearDown();
    }
};

TEST_F(AccountSetupYearsTest, TheYearTabSetsItsDefaultsOnEverySwitch)
{
    struct Case {
        QDate today;
        QDate end;
    };
    // A start on 29 February ends on 28 February a year on.
    for (const Case& c : {Case{QDate(2024, 3, 15), QDate(2025, 3, 14)}, Case{QDate(2024, 2, 29), QDate(2025, 2, 28)},
                          Case{QDate(2026, 1, 1), QDate(2026, 12, 31)}}) {
        // The date is fixed before the screen opens and the tab is chosen, because the start date
        // defaults to today.
        platform::setTestNow(QDateTime(c.today, QTime(10, 0)));
        auto* s = open<frmAccountSetup>();
        selectTab(s->tabOption, "FYR");
        EXPECT_TRUE(s->fraFYR->isVisible());
        EXPECT_EQ(s->toolBarLetters(), "CGSD");
        EXPECT_EQ(s->dtpStartDate->date(), c.today);
        // The end is a year on less a day: 15 March 2024 gives 14 March 2025. For 29 February
        // 2024, QDate's addYears already falls back to 28 February 2025, so taking a further day
        // off would wrongly give the 27th.
        EXPECT_EQ(s->dtpEndDate->date(), c.end) << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(s->lblFYR->Caption(),
                  "To add, click 'Clear' and then 'Save'\n(Specify End Date if there is no prior financial year code)");
        EXPECT_EQ(db.textsTo(QStringLiteral("frmAccountSetup_grid_get")).last(),
                  "frmAccountSetup_grid_get  N'FYR',  N'TORVEKA',  N'AP', NULL");
        s->Unload();
    }
}

TEST_F(AccountSetupYearsTest, YearRowsAreSavedDeletedAndRunAfterAYes)
{
    // With this date the tab would default to a start of 1 June 2026, so the January and December
    // dates expected below can only come from the clicked row.
    platform::setTestNow(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    auto* s = open<frmAccountSetup>();
    selectTab(s->tabOption, "FYR");
    s->Grid->setRow(1);
    s->Grid->Click();
    EXPECT_EQ(s->txtFYRcode->Text(), "FY2026");
    EXPECT_EQ(s->dtpStartDate->date(), QDate(2026, 1, 1));
    EXPECT_EQ(s->dtpEndDate->date(), QDate(2026, 12, 31));
    db.clearCalls();
    s->cmdSave();
    // Dates go as ODBC date escapes in year-month-day order, which do not depend on the server's
    // regional settings.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_financial_year_update")),
              QStringList{"acc_financial_year_update N'TORVEKA',  N'FY2026',  {d'2026-01-01'},  {d'2026-12-31'},"
                          "  N'ADMIN'"});
    EXPECT_EQ(db.count(QStringLiteral("frmAccountSetup_grid_get")), 1);
    ui().queueAnswer(platform::vbYes);
    s->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_financial_year_delete")),
              QStringList{"acc_financial_year_delete  N'TORVEKA',  N'FY2026',  N'ADMIN'"});

    // The runs are asked first (No the default); the answer shows, a refusal as an error.
    struct Run {
        controls::CommandButton* button;
        const char* call;
        const char* question;
    };
    // Both buttons follow one path: question, call, answer shown, grid read again. They differ in
    // the procedure called and in the wording.
    for (const Run& r : {Run{s->cmdFYRprocessing, "acc_gl_batch_update", "Run FYR Processing for financial year FY2026 of TORVEKA?"},
                         Run{s->cmdFYRclosing, "acc_financial_year_close", "Run FYR Closing for financial year FY2026 of TORVEKA?"}}) {
        ui().clear();
        db.clearCalls();
        ui().queueAnswer(platform::vbNo);
        r.button->Click();
        EXPECT_EQ(ui().prompts(), QStringList{QString::fromLatin1(r.question)});
        EXPECT_EQ(ui().messages()[0].style & platform::vbDefaultButton2, platform::vbDefaultButton2);
        EXPECT_TRUE(db.calls().isEmpty());
        ui().queueAnswer(platform::vbYes);
        // Queued after the No, so that the run itself takes the refusal.
        db.queue(Response::status(-1, QStringLiteral("Financial year FY2026 has not been processed.")));
        r.button->Click();
        EXPECT_EQ(db.textsTo(QString::fromLatin1(r.call)),
                  QStringList{QString::fromLatin1(r.call) + "  N'TORVEKA',  N'FY2026',  N'ADMIN'"});
        EXPECT_EQ(ui().prompts().last(), "Financial year FY2026 has not been processed.");
        EXPECT_EQ(ui().messages().last().style & platform::vbCritical, platform::vbCritical);
        // The count covers both clicks, so the No read nothing and the refused run read the grid
        // once.
        EXPECT_EQ(db.count(QStringLiteral("frmAccountSetup_grid_get")), 1);
    }
    ui().queueAnswer(platform::vbYes);
    s->cmdFYRprocessing->Click();
    EXPECT_EQ(ui().prompts().last(), "Done.");
    // The refusals carried the critical icon. A run that succeeds must not, so the masked style
    // has to be zero.
    EXPECT_EQ(ui().messages().last().style & platform::vbCritical, 0);

    // Clear blanks the code only; a blank code still goes to the server, which refuses it.
    s->cmdClear();
    EXPECT_EQ(s->txtFYRcode->Text(), "");
    EXPECT_EQ(s->dtpStartDate->date(), QDate(2026, 1, 1));
    ui().clear();
    db.clearCalls();
    ui().queueAnswer(platform::vbYes);
    s->cmdFYRclosing->Click();
    // With no code to name, the question changes its wording instead of showing a gap, and a Yes
    // still sends the call with NULL.
    EXPECT_EQ(ui().prompts().value(0), "Run FYR Closing with no financial year code?");
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_financial_year_close")),
              QStringList{"acc_financial_year_close  N'TORVEKA', NULL,  N'ADMIN'"});
    // A blank company saves nothing.
    s->cboCompany->setText(QStringLiteral(" "));
    db.clearCalls();
    s->cmdSave();
    EXPECT_TRUE(db.calls().isEmpty());
}

TEST_F(AccountSetupYearsTest, OpeningBalancesAreListedByYearAndSentAsNumbers)
{
    auto* s = open<frmAccountSetup>();
    selectTab(s->tabOption, "GL_INIT");
    EXPECT_TRUE(s->fraGLOpenBal->isVisible());
    EXPECT_EQ(s->toolBarLetters(), "CGS");
    // No year yet: nothing asked, an empty grid.
    EXPECT_EQ(db.count(QStringLiteral("acc_gl_opening_get")), 0);
    // The single row is the heading.
    EXPECT_EQ(s->Grid->Rows(), 1);

    // The year's drop-down wants a company first.
    s->cboCompany->setText(QString());
    ui().clear();
    s->cboFyr->DropDown();
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify Company"});
    // The check on the company comes before the look-up, so no request may have been recorded.
    EXPECT_TRUE(testsupport::scriptedLookups().requests().isEmpty());

    s->cboCompany->setText(QStringLiteral("TORVEKA"));
    testsupport::scriptedLookups().queueRow({"FY2026", "01/01/2026"});
    db.clearCalls();
    s->cboFyr->DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), "FYR");
    // The company goes along with the request, so that the years offered belong to it.
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().value(1), "TORVEKA");
    EXPECT_EQ(s->cboFyr->Text(), "FY2026");
    // Picking a year loads its balances straight away, without a tab switch or a further click.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_gl_opening_get")),
              QStringList{"acc_gl_opening_get N'TORVEKA',  N'FY2026'"});
    // Stops the test here if the heading and two rows are not there, since the lines below read
    // those cells.
    ASSERT_EQ(s->Grid->Rows(), 3);
    EXPECT_EQ(s->Grid->TextMatrix(1, 3), "42,500.50");
    // A whole amount stays plain, as the shared number format shows it.
    EXPECT_EQ(s->Grid->TextMatrix(2, 3), "-18500");

    s->Grid->setRow(1);
    s->Grid->Click();
    EXPECT_EQ(s->txtGLOBcode->Text(), "1100");
    EXPECT_EQ(s->txtGLOBDescription->Text(), "Trade debtors");
    struct Case {
        const char* typed;
        const char* sent;
    };
    // The typed amount becomes a plain number before it is sent: blank and letters turn into 0,
    // 1,250.75 loses its comma, and the minus sign stays.
    for (const Case& c : {Case{"", "0"}, Case{"abc", "0"}, Case{"1,250.75", "1250.75"}, Case{"-300", "-300"}}) {
        s->txtGLOBamount->setText(QString::fromLatin1(c.typed));
        db.clearCalls();
        s->cmdSave();
        EXPECT_EQ(db.textsTo(QStringLiteral("acc_gl_opening_update")),
                  QStringList{QStringLiteral("acc_gl_opening_update N'TORVEKA',  N'FY2026',  N'1100', %1,  N'ADMIN'")
                                  .arg(QString::fromLatin1(c.sent))})
            << c.typed;
    }
    // F9 here: no delete is declared, so nothing goes.
    db.clearCalls();
    s->cmdDelete();
    EXPECT_TRUE(db.calls().isEmpty());
    s->cmdClear();
    // Joining the texts is a short way to check three boxes at once, as the result is empty only
    // if they all are.
    EXPECT_EQ(s->txtGLOBcode->Text() + s->txtGLOBDescription->Text() + s->txtGLOBamount->Text(), "");
    // The year goes with the other tabs' grid requests too, but not the exchange rates'.
    selectTab(s->tabOption, "BANK_ACCTS");
    // Clear left the chosen year in place, so it now fills the last argument, which was NULL while
    // no year was picked.
    EXPECT_EQ(db.textsTo(QStringLiteral("frmAccountSetup_grid_get")).last(),
              "frmAccountSetup_grid_get  N'BANK_ACCTS',  N'TORVEKA',  N'AP',  N'FY2026'");
}

TEST_F(AccountSetupYearsTest, ExchangeRatesTakeTheClientAndPrintItsList)
{
    // Declared before the screen is used, so that previews and prints land in its list as the
    // action, the report name and the client.
    testsupport::RecordingReportRunner runner;
    auto* s = open<frmAccountSetup>();
    selectTab(s->tabOption, "EXCHANGE");
    EXPECT_TRUE(s->fraExchange->isVisible());
    EXPECT_EQ(s->toolBarLetters(), "CGPVSD");
    EXPECT_EQ(s->lblCompany->Caption(), "Client ID");
    EXPECT_EQ(s->cboCompany->Text(), "DEMO");
    // This request stops after the client: neither the ledger type nor the year is part of it.
    EXPECT_EQ(db.textsTo(QStringLiteral("frmAccountSetup_grid_get")).last(),
              "frmAccountSetup_grid_get  N'EXCHANGE',  N'DEMO'");
    EXPECT_EQ(s->cboForeignCurrency->ListCount(), 2);
    EXPECT_EQ(s->cboLocalCurrency->ListIndex(), -1);

    s->Grid->setRow(1);
    s->Grid->Click();
    EXPECT_EQ(s->cboForeignCurrency->Text(), "JPY");
    EXPECT_EQ(s->txtBaseUnit->Text(), "100");
    EXPECT_EQ(s->cboLocalCurrency->Text(), "MYR");
    // A number box left blank or with letters shows the 0 it sends.
    s->txtExchangeRate->setText(QStringLiteral("abc"));
    // Setting the text does not tidy it; that happens when the focus leaves. The signal is raised
    // by hand here, as the box never had the real focus.
    emit s->txtExchangeRate->LostFocus();
    EXPECT_EQ(s->txtExchangeRate->Text(), "0");
    s->txtExchangeRate->setText(QStringLiteral("3.10"));
    emit s->txtExchangeRate->LostFocus();
    // The box shows the number read back from the text, so the trailing zero of 3.10 goes.
    EXPECT_EQ(s->txtExchangeRate->Text(), "3.1");
    db.clearCalls();
    s->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("update_exchage_rate")),
              QStringList{"update_exchage_rate  N'DEMO',  N'JPY',  N'MYR', 100, 3.1,  N'Per 100 yen',  N'ADMIN'"});
    ui().queueAnswer(platform::vbYes);
    s->cmdDelete();
    // A rate is identified by client and currency pair, so unit, rate and remark are not sent.
    EXPECT_EQ(db.textsTo(QStringLiteral("delete_exchange_rate")),
              QStringList{"delete_exchange_rate  N'DEMO',  N'JPY',  N'MYR',  N'ADMIN'"});
    s->cmdClear();
    EXPECT_EQ(s->cboForeignCurrency->Text() + s->txtBaseUnit->Text() + s->txtRemark->Text(), "");
    // The local currency survives Clear, so several foreign rates can be entered against it in
    // turn.
    EXPECT_EQ(s->cboLocalCurrency->Text(), "MYR");

    // The client's look-up; the program's current client stays, and comes back on return.
    testsupport::scriptedLookups().queueRow({"ACME", "Acme Trading"});
    s->cboCompany->DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), "CLIENT");
    EXPECT_EQ(s->cboCompany->Text(), "ACME");
    EXPECT_EQ(g_sCurrentClient, "DEMO");
    s->cmdPreview();
    s->cmdPrint();
    // The reports take the client from the box, ACME, and not the program's current client, which
    // is still DEMO.
    EXPECT_EQ(runner.runs, (QStringList{"preview Exchange Rate.rpt|ACME", "print Exchange Rate.rpt|ACME"}));
    selectTab(s->tabOption, "BANK_ACCTS");
    EXPECT_EQ(s->lblCompany->Caption(), "Company ID");
    s->cmdPreview();
    // The count stays at two, so a preview on the bank tab runs no report.
    EXPECT_EQ(runner.runs.size(), 2);
    selectTab(s->tabOption, "EXCHANGE");
    EXPECT_EQ(s->cboCompany->Text(), "DEMO");
}

} // namespace
} // namespace accountingtest
