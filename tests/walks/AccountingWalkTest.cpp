// Walks in real windows over the accounts: every accounting screen opened from its menu
// with the demo's data (the company profile and a debit note saved once, every tab of
// the set-up screen, the debit note and the payable with their tabs, the credit note's
// header, both bank voucher instances and the five query instances), and the payables
// query listing HAULCO's payables with a clicked row's lines (the keyboard focus still on
// the screen after the lines have loaded) and the demo cheque reconciled, the summary
// showing its encashment; each kept as a screenshot.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"

#include <QApplication>

namespace {

using walks::control;
using walks::rowsOf;
using walks::textOf;
using walks::Walker;

class AccountingWalk : public walks::ProgramWalk {};

bool noAccountsBox()
{
    return QApplication::activeModalWidget() == nullptr;
}

TEST_F(AccountingWalk, EveryAccountingScreenOpensFromItsMenuWithItsData)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);

        QString form = QStringLiteral("frmKVTCompany");
        ASSERT_TRUE(openOption(w, "mnuAccounts", "mnuCompanyProfile", form));
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdCompany") >= 2; }, "the companies"));
        w.clickRow([&] { return control<controls::FlexGrid>(form, "grdCompany"); }, 1);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtCompanyCode") == "TORVEKA"; }, "the company"));
        for (const char* tab : {"ADDRESS", "CONTACT", "TAX", "OTHER", "TRADE"}) {
            clickTab(w, form, "tabOption", tab);
            EXPECT_TRUE(w.gui(noAccountsBox)) << tab << ": " << w.messageText().toStdString();
            w.screenshot(QStringLiteral("accounting_company_") + QString::fromLatin1(tab).toLower());
        }
        // The attributes tab opens the company's configuration window in front of it and
        // goes back to the tab shown before.
        clickTab(w, form, "tabOption", "UDF");
        ASSERT_TRUE(w.waitFor([] { return frontScreen() == "frmUDFparameter"; }, "the configuration window"));
        w.screenshot(QStringLiteral("accounting_company_udf"));
        closeScreen(w, QStringLiteral("frmUDFparameter"));
        clickTab(w, form, "tabOption", "ADDRESS");
        w.key("F8");
        EXPECT_EQ(acknowledge(w), QStringList{"Company TORVEKA updated."});
        // The save reloads the list through Load_Grid, which leaves no control with the
        // keyboard focus; the screen itself stays active and in front.
        EXPECT_TRUE(w.waitFor([&] { return activeScreen() == form && frontScreen() == form; }, "the company in front"));
        closeScreen(w, form);

        form = QStringLiteral("frmAccountSetup");
        ASSERT_TRUE(openOption(w, "mnuAccounts", "mnuAccountCodeSetup", form));
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") >= 2; }, "the transaction codes"));
        walkTabs(w, form, "tabOption", QStringLiteral("accounting_setup"));
        closeScreen(w, form);

        // The notes and the payable found by their look-ups from the typed number.
        struct Document {
            const char* key;
            const char* form;
            const char* box;
            const char* number;
            const char* shown; // a box that fills once it is loaded
        } documents[] = {
            {"mnuDebitNote", "frmKVTNoteDebit", "cboDebitNote", "DN00000001", "txtDebitNoteTotal"},
            // A credit note's lines wait for the credit note itself: its header alone here.
            {"mnuCreditNote", "frmKVTNoteCredit", "cboDebitNote", "DN00000002", "txtDebitNoteTotal"},
            {"mnuAccountPayable", "frmKVTPayableEntry", "cboAPreference", "AP00000001", "cboCreditor"},
        };
        for (const Document& d : documents) {
            SCOPED_TRACE(d.form);
            form = QString::fromLatin1(d.form);
            ASSERT_TRUE(openOption(w, "mnuAccounts", d.key, form));
            typeOver(w, form, d.box, QString::fromLatin1(d.number));
            lookUp(w, form, d.box);
            ASSERT_TRUE(w.waitFor([&] { return !textOf(form, d.shown).isEmpty() || !noAccountsBox(); }, "the document"));
            EXPECT_TRUE(w.gui(noAccountsBox)) << w.messageText().toStdString();
            const QString shot = QStringLiteral("accounting_") + form.mid(3).toLower();
            if (form == u"frmKVTNoteCredit") {
                EXPECT_TRUE(screenInFront(w, form));
                w.screenshot(shot);
            } else {
                walkTabs(w, form, "tabOption", shot);
            }
            if (form == u"frmKVTNoteDebit") {
                clickTab(w, form, "tabOption", "HEADER");
                w.key("F8");
                EXPECT_EQ(acknowledge(w), QStringList{"Debit note DN00000001 saved."});
            }
            closeScreen(w, form);
        }

        for (const char* key : {"mnuBankUpdateReceipt", "mnuBankUpdatePayment"}) {
            form = QStringLiteral("frmKVTBankTrx");
            ASSERT_TRUE(openOption(w, "mnuAccounts", key, form)) << key;
            EXPECT_TRUE(screenInFront(w, form)) << key;
            w.screenshot(QStringLiteral("accounting_bank_") + QString::fromLatin1(key).mid(13).toLower());
            closeScreen(w, form);
        }

        form = QStringLiteral("frmKVTQueryAccount");
        for (const char* key : {"mnuQueryPayable", "mnuQueryDebit", "mnuQueryCredit", "mnuQueryBank", "mnuBankReconcile"}) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(openOption(w, "mnuAccounts", key, form));
            EXPECT_TRUE(w.waitFor([&] { return rowsOf(form, "grdQuery") >= 2; }, "the documents"));
            EXPECT_TRUE(screenInFront(w, form));
            w.screenshot(QStringLiteral("accounting_query_") + QString::fromLatin1(key).mid(3).toLower());
            closeScreen(w, form);
        }
    });
}

TEST_F(AccountingWalk, ThePayablesQueryListsHaulcosPayablesAndTheReconciliationRecordsAnEncashment)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmKVTQueryAccount");
        ASSERT_TRUE(openOption(w, "mnuAccounts", "mnuQueryPayable", form));
        EXPECT_EQ(w.gui([&] { return control<controls::Label>(form, "lblClient")->Caption(); }), "Creditor");
        typeOver(w, form, "cboClient", QStringLiteral("HAULCO"));
        lookUp(w, form, "cboClient");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboClient") == "HAULCO" && rowsOf(form, "grdQuery") == 4; },
                              "HAULCO's payables"));
        const auto grid = [&] { return control<controls::FlexGrid>(form, "grdQuery"); };
        // The second payable clicked: its number goes to the box, the tabs come back.
        const QString second = w.gui([&] { return grid()->TextMatrix(2, 0); });
        w.clickRow(grid, 2, 0);
        ASSERT_TRUE(w.waitFor([&] { return control(form, "tabOption")->isEnabled(); }, "the tabs"));
        clickTab(w, form, "tabOption", "DETAILS");
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdQuery") >= 2; }, "the lines of " + second));
        EXPECT_TRUE(w.gui(noAccountsBox)) << w.messageText().toStdString();
        w.screenshot(QStringLiteral("accounting_payable_lines"));
        EXPECT_TRUE(screenInFront(w, form));
        closeScreen(w, form);

        // The demo's cheque deposit clicked on the reconciliation and saved with the date
        // the picker shows: the summary shows it encashed.
        ASSERT_TRUE(openOption(w, "mnuAccounts", "mnuBankReconcile", form));
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdQuery") >= 2; }, "the bank documents"));
        const int row = w.gui([&] {
            auto* g = grid();
            for (int r = 1; r < g->Rows(); ++r)
                if (g->TextMatrix(r, 0) == u"PBB900100")
                    return r;
            return -1;
        });
        ASSERT_GT(row, 0);
        EXPECT_EQ(w.gui([&] { return grid()->TextMatrix(row, 8); }), "");
        w.clickRow(grid, row, 0);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtReference") == "PBB900100"; }, "the cheque's reference"));
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtCheckNo"); }), "004512");
        w.key("F8");
        ASSERT_TRUE(w.waitFor([&] { return grid()->TextMatrix(row, 8) != "" || !noAccountsBox(); }, "the encashment"));
        EXPECT_TRUE(w.gui(noAccountsBox)) << w.messageText().toStdString();
        w.screenshot(QStringLiteral("accounting_reconciled"));
        EXPECT_TRUE(screenInFront(w, form));
    });
}

} // namespace
