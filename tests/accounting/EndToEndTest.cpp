// Debit notes end to end on the demo installation, driven as a user drives them in the
// billing program: the note screen opened from the Accounts menu, the open note found with
// the note look-up, its remark changed and saved (F8), printed (F10, a PDF here) and posted
// at the question; paid through the bank payment pop-up; and another posted note reversed
// with a supervisor's approval. Then a credit note against a posted note, credited,
// posted, printed and reversed; and a payable keyed, released and paid by a withdrawal. A
// payment against nothing is refused; a bank receipt settles a note once and never more
// than its due.
// Boxes and dialogs are answered by script.

#include "accounting/frmAccountSetup.h"
#include "accounting/frmKVTBankTrx.h"
#include "accounting/frmKVTCompany.h"
#include "accounting/frmKVTNoteCredit.h"
#include "accounting/frmKVTNoteDebit.h"
#include "accounting/frmKVTPayableEntry.h"
#include "accounting/frmKVTQueryAccount.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "framework/ListSearch.h"
#include "accounting/frmPayment.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "reports/ReportClass.h"
#include "tests/support/DemoWalk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <iostream>

// Declared at global scope, outside the namespace below. Inside it, the same lines would declare
// two different functions and the program would not link.
void torveka_register_accounting();
void torveka_register_billing();

namespace accountingwalk {

using namespace controls;
using testsupport::settle;

// The fixture of all the walks below. Each test gets a new fixture object, with its own started
// program, main window and work folder, so the tests do not build on one another's bookings.
class DebitNoteE2E : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        // The forms are registered and the company and authorisation level set before the main
        // window is shown, so that the screens opened from its menus find them in place.
        startProgram(QStringLiteral("KVT"), QStringLiteral("TORVEKA 3PL Services Billing"));
        torveka_register_billing();
        torveka_register_accounting();
        g_sCurrentCompany = QStringLiteral("TORVEKA");
        g_oLogin->m_authorisationLevel = 1;
        // The printouts go into this folder, so there is no point in going on without it. A fatal
        // failure in SetUp makes gtest skip the test body.
        ASSERT_TRUE(work.isValid());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        addSupervisor(work.path());
        showMainWindow();
    }
    void TearDown() override
    {
        DemoWalkTest::TearDown();
        // The level is reached through a global pointer and not through the fixture, so it is put
        // back by hand; otherwise the 1 set above would stay in force after the test.
        g_oLogin->m_authorisationLevel = 0;
    }

    // Saves a picture of the main window to the artifacts folder. Only that window is grabbed, so
    // a pop-up with a window of its own is not in the picture.
    void shot(const char* name) const
    {
        const QString folder = QStringLiteral(TORVEKA_ACCOUNTING_ARTIFACTS);
        // mkpath also succeeds when the folder is already there. A failure here leaves only this
        // function, and the calling test runs on.
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(main->grab().toImage().save(file));
        std::cout << "Screenshot: " << file.toStdString() << std::endl;
    }

    // Reads from the folder that SetUp gave to printToPdf; the two must stay the same.
    QString printedText() const { return lastPrintout(work.path()); }

    // The folder and all in it, such as the printed PDFs and the logo files, are removed when the
    // fixture is destroyed.
    QTemporaryDir work;
};

TEST_P(DebitNoteE2E, AnOpenNoteIsSavedPrintedPostedAndPaidAndAnotherReversed)
{
    // The cast gives null when the menu opened nothing or a form of another class, and the
    // assertion below then stops the test before the pointer is used.
    auto* s = qobject_cast<accounting::frmKVTNoteDebit*>(
        openOption(QStringLiteral("mnuAccounts"), QStringLiteral("mnuDebitNote"), QStringLiteral("frmKVTNoteDebit")));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cboCompany->Text(), "TORVEKA");
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");

    // ---- the open note found with the look-up, its remark changed and saved ----
    answerLookUp(QStringLiteral("DN00000001"));
    // The look-up opens while the box is being dropped down, which is why its answer is queued
    // beforehand.
    dropDown(s, "cboDebitNote");
    ASSERT_EQ(s->cboDebitNote->Text(), "DN00000001");
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");
    EXPECT_EQ(s->cboClient->Text(), "DEMO");
    EXPECT_EQ(s->txtClientName->Text(), "Demo Trading Co");
    EXPECT_EQ(s->txtDebitNoteTotal->Text(), "689.00");
    // An open note can be posted but not yet paid; posting turns both of these round.
    EXPECT_TRUE(s->cmdPost->isEnabled());
    EXPECT_FALSE(s->cmdPayment->isEnabled());
    // The box is emptied first, so that the typed text is the whole remark, as the comparison with
    // the stored row requires.
    s->txtRemarks->setText(QString());
    typeInto(s, "txtRemarks", QStringLiteral("Pallet wrapping, as agreed with Aminah"));
    // Drops the boxes recorded so far, so that the prompts compared next are only those of the
    // step that follows. The same call precedes most of the checks on prompts below.
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Debit note DN00000001 saved."});
    // Asks the server again instead of trusting the screen, which would show the typed remark even
    // if nothing had been stored.
    EXPECT_EQ(server(QStringLiteral("acc_debit_note_master_get N'TORVEKA', NULL, N'DN00000001'"), "Remark"),
              "Pallet wrapping, as agreed with Aminah");
    shot("debit_note_saved.png");

    // ---- printed, then posted at the question ----
    ui().clear();
    // The question comes up while the key press is being handled, so the Yes has to be waiting
    // before F10 is sent.
    ui().queueAnswer(platform::vbYes);
    press(s, Qt::Key_F10);
    EXPECT_EQ(ui().prompts(), QStringList{"Post Account Receivable?"});
    const QString printed = printedText();
    EXPECT_TRUE(printed.contains(QStringLiteral("Debit Note DN00000001"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Pallet wrapping"))) << printed.toStdString();
    EXPECT_EQ(s->txtStatus->Text(), "CLOSED");
    // Once posted, the note can no longer be posted but can be reversed or paid.
    EXPECT_FALSE(s->cmdPost->isEnabled());
    EXPECT_TRUE(s->cmdReverse->isEnabled());
    EXPECT_TRUE(s->cmdPayment->isEnabled());

    // ---- paid into the company's first bank account ----
    ui().clear();
    QString balance;
    // The pop-up is modal and holds up the click that opens it, so its whole script is queued
    // first and runs within that click. The balance is captured by reference because it is
    // compared only after the pop-up has gone.
    ui().queueModal([&balance](QWidget* window) {
        auto* p = qobject_cast<accounting::frmPayment*>(window);
        // The script returns a value, which rules out gtest's ASSERT macros; a failed expectation
        // followed by an early return takes their place.
        EXPECT_NE(p, nullptr);
        if (!p)
            return 0;
        settle();
        EXPECT_EQ(p->cboBank->Text(), "CIMB");
        // The Maybank collections account, chosen with the arrow keys.
        p->cboBank->setFocus();
        QTest::keyClick(p->cboBank, Qt::Key_Down);
        settle();
        EXPECT_EQ(p->cboBank->Text(), "MBB");
        EXPECT_EQ(p->cboBankAccount->Text(), "514011223344");
        // Read before Update is pressed, so it is the balance without this payment.
        balance = p->txtAccBalance->Text();
        QTest::mouseClick(p->txtCheckNumber->editor(), Qt::LeftButton);
        QTest::keyClicks(p->txtCheckNumber->editor(), QStringLiteral("CHQ 300417"));
        QTest::mouseClick(p->cmdUpdate, Qt::LeftButton);
        settle();
        EXPECT_EQ(p->txtPaymentRef->Text(), "RV00000001");
        // With the payment recorded the button goes dead, so a second click cannot record it
        // again.
        EXPECT_FALSE(p->cmdUpdate->isEnabled());
        return 0;
    });
    // By the time this click returns, the script queued above has run and the pop-up is closed.
    QTest::mouseClick(s->cmdPayment, Qt::LeftButton);
    settle();
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(balance, "250000");
    EXPECT_EQ(s->txtPaymentRef->Text(), "RV00000001");
    EXPECT_EQ(s->txtPaymentType->Text(), "CHEQUE");
    EXPECT_EQ(s->txtAmountPaid->Text(), "689.00");
    // A paid note can be neither paid again nor reversed.
    EXPECT_FALSE(s->cmdPayment->isEnabled());
    EXPECT_FALSE(s->cmdReverse->isEnabled());
    // 250000 before the payment plus the note's 689 makes 250689.
    EXPECT_EQ(server(QStringLiteral("acc_bank_account_get N'TORVEKA', N'MBB', N'514011223344'"), "amount"), "250689");
    shot("debit_note_paid.png");

    // ---- another posted note reversed with a supervisor's approval ----
    // The keys go to the main window again once the pop-up has closed.
    QApplication::setActiveWindow(main.get());
    // Key presses need an active window to reach the form, so the test stops here if the main
    // window does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    press(s, Qt::Key_F6);
    typeInto(s, "cboDebitNote", QStringLiteral("DN00000003"));
    press(s, Qt::Key_Tab);
    // The typed number is looked up when Tab leaves the box. The note must be a posted one, or
    // there would be nothing to reverse.
    ASSERT_EQ(s->txtStatus->Text(), "CLOSED");
    EXPECT_TRUE(s->cmdReverse->isEnabled());
    ui().clear();
    // The approval is prepared before the click, because it is asked for while the reversal is
    // being handled.
    approveBySupervisor();
    QTest::mouseClick(s->cmdReverse, Qt::LeftButton);
    settle();
    EXPECT_EQ(ui().prompts(), QStringList{"Posting of debit note DN00000003 reversed."});
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");
    // After the reversal the buttons are those of an open note again: it can be posted and not
    // reversed.
    EXPECT_TRUE(s->cmdPost->isEnabled());
    EXPECT_FALSE(s->cmdReverse->isEnabled());
}

TEST_P(DebitNoteE2E, ALineIsKeyedSavedAndDeletedAndTheTotalsFollow)
{
    auto* s = qobject_cast<accounting::frmKVTNoteDebit*>(
        openOption(QStringLiteral("mnuAccounts"), QStringLiteral("mnuDebitNote"), QStringLiteral("frmKVTNoteDebit")));
    ASSERT_NE(s, nullptr);
    typeInto(s, "cboDebitNote", QStringLiteral("DN00000001"));
    press(s, Qt::Key_Tab);
    ASSERT_EQ(s->txtStatus->Text(), "DATA ENTRY");
    clickTab(s, "tabOption", "DETAIL");
    ASSERT_TRUE(s->fraDetail->isVisible());
    // The grid counts its heading row, so 3 rows are the note's two lines. The row counts in the
    // tests below include the heading in the same way.
    EXPECT_EQ(s->Grid->Rows(), 3);
    EXPECT_EQ(s->cboBillingGroup->Text(), "HANDLING");

    // A new line: quantity first, then the bill code's look-up prices it from the quotation.
    typeInto(s, "txtQty", QStringLiteral("3"));
    answerLookUp(QStringLiteral("ADH001"));
    dropDown(s, "cboBillCode");
    EXPECT_EQ(s->cboBillCode->Text(), "ADH001");
    EXPECT_EQ(s->txtUnitPrice->Text(), "2.50");
    EXPECT_EQ(s->cboBillUOM->Text(), "EA");
    // 3 at the quoted 2.50 makes 7.50, before tax.
    EXPECT_EQ(s->txtLineAmount->Text(), "7.50");
    ui().clear();
    press(s, Qt::Key_F8);
    // Saving a line raises no message, unlike saving the header, so any prompt here is an error
    // and is printed.
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    ASSERT_EQ(s->Grid->Rows(), 4);
    EXPECT_EQ(s->Grid->TextMatrix(3, 0), "3");
    // The entry boxes are cleared after the save, ready for the next line.
    EXPECT_EQ(s->txtQty->Text(), "");
    const QString total = server(QStringLiteral("acc_debit_note_master_get N'TORVEKA', NULL, N'DN00000001'"), "dn_total");
    // 7.50 and its standard-rated tax (ADH001's tax type SR, 6%).
    EXPECT_EQ(total.toDouble(), 696.95);
    // The note's 689.00 plus 7.50 and 0.45 tax makes 696.95, and the screen must agree with the
    // server.
    EXPECT_EQ(s->txtDebitNoteTotal->Text(), "696.95");
    shot("debit_note_line_added.png");

    // The line picked and deleted: asked twice, the totals back to the note's two lines.
    clickRow(s->Grid, 3);
    // Clicking the row loads the line into the boxes, and this number tells F9 which line to
    // delete.
    EXPECT_EQ(s->txtLineNo->Text(), "3");
    ui().clear();
    // Two answers are queued because the deletion asks twice: first in general, then naming the
    // line.
    ui().queueAnswer(platform::vbYes);
    ui().queueAnswer(platform::vbYes);
    press(s, Qt::Key_F9);
    EXPECT_EQ(ui().prompts(),
              (QStringList{"Delete selected?", "Delete Line 3", "Line 3 of debit note DN00000001 deleted."}));
    EXPECT_EQ(s->Grid->Rows(), 3);
    EXPECT_EQ(s->txtLineNo->Text(), "");
    EXPECT_EQ(s->txtDebitNoteTotal->Text(), "689.00");
}

TEST_P(DebitNoteE2E, ACreditNoteIsCreditedPostedPrintedAndReversed)
{
    auto* s = qobject_cast<accounting::frmKVTNoteCredit*>(
        openOption(QStringLiteral("mnuAccounts"), QStringLiteral("mnuCreditNote"), QStringLiteral("frmKVTNoteCredit")));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cboCompany->Text(), "TORVEKA");

    // The posted note found with its look-up; the header comes from it.
    answerLookUp(QStringLiteral("DN00000002"));
    dropDown(s, "cboDebitNote");
    ASSERT_EQ(s->cboDebitNote->Text(), "DN00000002");
    EXPECT_EQ(s->cboClient->Text(), "DEMO");
    // 300 at 0.50 is 150.00, and 6% tax of 9.00 brings it to 159.00.
    EXPECT_EQ(s->txtDebitNoteTotal->Text(), "159.00");
    ui().clear();
    press(s, Qt::Key_F8);
    // With no credit note number in its box, F8 creates a note, and the number given comes back to
    // the screen.
    EXPECT_EQ(ui().prompts(), QStringList{"Credit note CN00000002 created."});
    EXPECT_EQ(s->cboCreditNote->Text(), "CN00000002");

    // Line 1 (300 relabelled at 0.50): 301 is more than was debited, 100 is credited. The
    // keys go to the main window again once the look-up and the message have closed.
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    clickTab(s, "tabOption", "DETAIL");
    ASSERT_TRUE(s->fraDetail->isVisible());
    arrowDown(s, "cboLineNo");
    ASSERT_EQ(s->cboLineNo->Text(), "1");
    // Picking the debit line offers its full quantity, so the user only has to lower it.
    EXPECT_EQ(s->txtQty->Text(), "300");
    ui().clear();
    typeOver(s, "txtQty", QStringLiteral("301"));
    // The quantity is checked when Tab leaves the box, before anything is saved.
    press(s, Qt::Key_Tab);
    EXPECT_EQ(ui().prompts(), QStringList{"Crediting greater than debited not allowed."});
    // The refused 301 does not stay in the box: it goes back to the 300 that may be credited.
    EXPECT_EQ(s->txtQty->Text(), "300");
    typeOver(s, "txtQty", QStringLiteral("100"));
    press(s, Qt::Key_Tab);
    EXPECT_EQ(s->txtLineAmount->Text(), "50");
    // 100 at 0.50 is 50, and 6% tax adds 3.
    EXPECT_EQ(s->txtLineTotal->Text(), "53");
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // The heading and the one credited line.
    EXPECT_EQ(s->Grid->Rows(), 2);
    EXPECT_EQ(s->txtCreditNoteTotal->Text(), "53.00");
    shot("credit_note_line.png");

    // Update Receivable, then the print.
    clickTab(s, "tabOption", "HEADER");
    // The button is clicked on the HEADER tab, which is why the test leaves the DETAIL tab first.
    QTest::mouseClick(s->cmdPost, Qt::LeftButton);
    settle();
    EXPECT_EQ(s->txtStatus->Text(), "CLOSED");
    press(s, Qt::Key_F10);
    const QString printed = printedText();
    EXPECT_TRUE(printed.contains(QStringLiteral("Credit Note CN00000002"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Relabelling"))) << printed.toStdString();

    // Reversed with a supervisor's approval.
    ui().clear();
    // Prepared before the click, as with the debit note; the reversal asks for the approval while
    // it runs.
    approveBySupervisor();
    QTest::mouseClick(s->cmdReverse, Qt::LeftButton);
    settle();
    EXPECT_EQ(ui().prompts(), QStringList{"Posting of credit note CN00000002 reversed."});
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");
    shot("credit_note_reversed.png");
}

TEST_P(DebitNoteE2E, APayableIsKeyedReleasedAndPaidByAWithdrawal)
{
    auto* s = qobject_cast<accounting::frmKVTPayableEntry*>(openOption(
        QStringLiteral("mnuAccounts"), QStringLiteral("mnuAccountPayable"), QStringLiteral("frmKVTPayableEntry")));
    ASSERT_NE(s, nullptr);
    answerLookUp(QStringLiteral("HAULCO"));
    dropDown(s, "cboCreditor");
    ASSERT_EQ(s->cboCreditor->Text(), "HAULCO");
    // The supplier's own reference. The payment pop-up offers it as the cheque number further
    // down.
    typeInto(s, "txtDocRef", QStringLiteral("HC-INV-4100"));
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // The box was not filled by the test: the number is given by the save, and the lines below are
    // saved under it.
    ASSERT_EQ(s->cboAPreference->Text(), "AP00000004");

    // Two lines: haulage and a fuel surcharge with their tax.
    clickTab(s, "tabOption", "DETAIL");
    // The values are kept as text because they are typed into the boxes as a user would type them.
    struct Line {
        const char* code;
        const char* qty;
        const char* price;
        const char* gst;
    };
    // 2 at 450 is 900 and 54 tax makes 954.00; 120 and 7.20 tax makes 127.20. Together they are
    // the 1,081.20 expected as the grand total.
    const Line lines[] = {{"FRT001", "2", "450", "54"}, {"FUEL01", "1", "120", "7.20"}};
    for (const Line& l : lines) {
        // The charge code is chosen first and the amounts are typed over what the boxes then hold,
        // with the tax last.
        answerLookUp(QString::fromLatin1(l.code));
        dropDown(s, "cboChargeCode");
        ASSERT_EQ(s->cboChargeCode->Text(), l.code);
        typeOver(s, "txtQty", QString::fromLatin1(l.qty));
        typeOver(s, "txtUnitPrice", QString::fromLatin1(l.price));
        typeOver(s, "txtLineGSTAmount", QString::fromLatin1(l.gst));
        ui().clear();
        press(s, Qt::Key_F8);
        // Here each saved line does raise one message; its wording is not compared.
        EXPECT_EQ(ui().prompts().size(), 1);
    }
    EXPECT_EQ(s->grdDetail->Rows(), 3);
    EXPECT_EQ(s->txtGrandTotal->Text(), "1,081.20");

    // Released, then paid from the collections account.
    clickTab(s, "tabOption", "HEADER");
    ASSERT_TRUE(s->cmdPost->isEnabled());
    QTest::mouseClick(s->cmdPost, Qt::LeftButton);
    settle();
    // Posting a payable only releases it: the status is WAITING, and it becomes CLOSED when the
    // payment is recorded.
    ASSERT_EQ(s->txtStatus->Text(), "WAITING");
    ASSERT_TRUE(s->cmdPayment->isEnabled());
    ui().clear();
    // As with the debit note, the pop-up's script is queued before the click that opens it.
    ui().queueModal([](QWidget* window) {
        auto* p = qobject_cast<accounting::frmPayment*>(window);
        EXPECT_NE(p, nullptr);
        if (!p)
            return 0;
        settle();
        p->cboBank->setFocus();
        // One step down the bank list leads to MBB, and its account follows without being chosen.
        QTest::keyClick(p->cboBank, Qt::Key_Down);
        settle();
        EXPECT_EQ(p->cboBank->Text(), "MBB");
        EXPECT_EQ(p->cboBankAccount->Text(), "514011223344");
        EXPECT_EQ(p->txtCheckNumber->Text(), "HC-INV-4100");
        QTest::mouseClick(p->cmdUpdate, Qt::LeftButton);
        settle();
        // A payment made gets a PV number, whereas the receipt for a debit note got an RV number.
        EXPECT_EQ(p->txtPaymentRef->Text(), "PV00000001");
        return 0;
    });
    QTest::mouseClick(s->cmdPayment, Qt::LeftButton);
    settle();
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(s->txtStatus->Text(), "CLOSED");
    EXPECT_EQ(s->txtPaymentReference->Text(), "PV00000001");
    EXPECT_EQ(s->txtAmountPaid->Text(), "1,081.20");
    // 250000 less 1,081.20 leaves 248918.80. The comparison is by number, so the way the server
    // writes its decimals does not matter.
    EXPECT_EQ(server(QStringLiteral("acc_bank_account_get N'TORVEKA', N'MBB', N'514011223344'"), "amount").toDouble(),
              248918.8);
    shot("payable_paid.png");
}

// The company profile: TORVEKA's address changed, a contact, a tax rate and a creditor
// added (the payables' creditor look-up then lists it), a logo uploaded and shown again
// after the company is loaded anew.
TEST_P(DebitNoteE2E, ACompanyProfileIsKeptWithContactTaxRatePartnerAndLogo)
{
    auto* s = qobject_cast<accounting::frmKVTCompany*>(openOption(
        QStringLiteral("mnuAccounts"), QStringLiteral("mnuCompanyProfile"), QStringLiteral("frmKVTCompany")));
    ASSERT_NE(s, nullptr);
    ASSERT_GE(s->grdCompany->Rows(), 2);
    EXPECT_EQ(s->grdCompany->TextMatrix(1, 0), "TORVEKA");
    // Row 0 is the heading, so row 1 is the first company. Clicking it loads the profile into the
    // boxes.
    clickRow(s->grdCompany, 1);
    EXPECT_EQ(s->txtCompanyCode->Text(), "TORVEKA");
    EXPECT_EQ(s->txtCity->Text(), "Kuala Lumpur");
    typeOver(s, "txtCity", QStringLiteral("Petaling Jaya"));
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Company TORVEKA updated."});
    // The server returns the city under the column name Town.
    EXPECT_EQ(server(QStringLiteral("acc_company_get N'TORVEKA'"), "Town"), "Petaling Jaya");
    shot("company_profile_saved.png");

    // F8 saves what belongs to the tab in front, so the same key stores the company, a contact, a
    // tax rate and a trade partner in turn.
    clickTab(s, "tabOption", "CONTACT");
    typeInto(s, "txtContact", QStringLiteral("LIM WEI"));
    typeInto(s, "txtJobTitle", QStringLiteral("Accountant"));
    typeInto(s, "txtBirthday", QStringLiteral("31/12/1980"));
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Contact LIM WEI added."});
    // The heading, a contact that was there already and the new one.
    EXPECT_EQ(s->grdContact->Rows(), 3);

    clickTab(s, "tabOption", "TAX");
    answerLookUp(QStringLiteral("ZR"));
    dropDown(s, "cboTaxType");
    EXPECT_EQ(s->cboTaxType->Text(), "ZR");
    typeInto(s, "txtTaxRate", QStringLiteral("0"));
    ui().clear();
    press(s, Qt::Key_F8);
    // The test types no start date; the one in the message is the date the screen itself offers.
    EXPECT_EQ(ui().prompts(), QStringList{"Tax rate of ZR from 2026-03-02 saved."});
    EXPECT_EQ(s->grdTax->Rows(), 4);

    clickTab(s, "tabOption", "TRADE");
    // Only the first letters are typed. The button's look-up supplies the full code and fills in
    // the partner's name.
    typeInto(s, "txtPartnerID", QStringLiteral("AC"));
    answerLookUp(QStringLiteral("ACME"));
    clickButton(s, "cmdEntity");
    EXPECT_EQ(s->txtPartnerName->Text(), "Acme Consumer Goods");
    answerLookUp(QStringLiteral("CREDITOR"));
    dropDown(s, "cboPartnerType");
    answerLookUp(QStringLiteral("60 DAYS"));
    dropDown(s, "cboPaymentTerm");
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // The emptied box shows that the save went through and the tab is ready for another partner.
    EXPECT_EQ(s->txtPartnerID->Text(), "");
    // Asks for the AP partners of TORVEKA, the list in which a creditor must now appear.
    EXPECT_EQ(server(QStringLiteral("frmPopupHelp_grid_get N'COMPANYTRADE', N'TORVEKA', NULL, N'AP'"), "Company"),
              "ACME");
    shot("company_trade_partner.png");

    // The logo: chosen, uploaded, and shown again from the stored row.
    const QString logo = QDir(work.path()).filePath(QStringLiteral("logo.png"));
    // The picture is drawn here, so the test needs no image file of its own.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(logo));
    clickTab(s, "tabOption", "OTHER");
    // The file dialog opens from the drop-down, so the chosen name is queued first.
    ui().queueFileName(logo);
    dropDown(s, "cboLogoFile");
    EXPECT_EQ(s->cboLogoFile->Text(), logo);
    ui().clear();
    clickButton(s, "cmdUpload");
    EXPECT_EQ(ui().prompts(), QStringList{"Logo sucessfully uploaded"});
    clickTab(s, "tabOption", "ADDRESS");
    // The picture on the screen is emptied before the company is loaded again, so one found
    // afterwards can only have come from that load.
    s->imgLogo->setPicture(QPixmap());
    clickRow(s->grdCompany, 1);
    EXPECT_FALSE(s->imgLogo->Picture().isNull());
    shot("company_logo.png");

    // A file that is no picture: one box says why, and the stored logo stays.
    const QString notes = QDir(work.path()).filePath(QStringLiteral("notes.gif"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    // Closing writes the text to disk, so that the upload reads the whole file.
    file.close();
    clickTab(s, "tabOption", "OTHER");
    // The name is set directly, with no file dialog. The file ends like a picture but holds plain
    // text, so the refusal must come from reading its content.
    s->cboLogoFile->setText(notes);
    ui().clear();
    clickButton(s, "cmdUpload");
    EXPECT_EQ(ui().prompts(), QStringList{"Invalid Picture File!"});
    // Emptied once more, so that the picture seen after the click shows the earlier logo is still
    // stored.
    s->imgLogo->setPicture(QPixmap());
    clickRow(s->grdCompany, 1);
    EXPECT_FALSE(s->imgLogo->Picture().isNull());
}

// The accounts set-up: a ledger code added on the General Ledger tab, then an AP
// transaction code posting to it; the payables' code look-up then offers it.
TEST_P(DebitNoteE2E, ALedgerCodeAndAPayableCodeUsingItAreSetUp)
{
    auto* s = qobject_cast<accounting::frmAccountSetup*>(openOption(
        QStringLiteral("mnuAccounts"), QStringLiteral("mnuAccountCodeSetup"), QStringLiteral("frmAccountSetup")));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cboCompany->Text(), "TORVEKA");
    // The heading and the two transaction codes of the demo.
    ASSERT_EQ(s->Grid->Rows(), 3);
    EXPECT_EQ(s->Grid->TextMatrix(1, 0), "FRT001");

    clickTab(s, "tabOption", "GL_CODE");
    // The frame for the company is hidden on this tab, and the procedure that lists the ledger
    // codes below is called without a company.
    EXPECT_FALSE(s->fraCompany->isVisible());
    typeInto(s, "txtGLcode", QStringLiteral("5300"));
    typeInto(s, "txtGLcodeDescr", QStringLiteral("Toll charges"));
    arrowDown(s, "cboAccountType", 4);
    EXPECT_EQ(s->cboAccountType->Text(), "EXPENSES");
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // Only the first ledger code is read here, and it is not the new one; the new one shows in the
    // grid's row count on the next check.
    EXPECT_EQ(server(QStringLiteral("acc_gl_code_get"), "gl_code"), "1100");
    EXPECT_EQ(s->Grid->Rows(), 14);

    clickTab(s, "tabOption", "ACC_CODE");
    typeInto(s, "txtTrxCode", QStringLiteral("toll01"));
    // Typed in small letters and turned into capitals by the box, so the code is stored and listed
    // as TOLL01.
    EXPECT_EQ(s->txtTrxCode->Text(), "TOLL01");
    typeInto(s, "txtDescription", QStringLiteral("Highway tolls"));
    // Selects the entry as well as looking for it. That 5300 is found shows the list took up the
    // ledger code saved a moment ago on the other tab.
    ASSERT_TRUE(Find_In_List(QStringLiteral("5300"), s->cboDebitCode));
    ASSERT_TRUE(Find_In_List(QStringLiteral("2100"), s->cboCreditCode));
    answerLookUp(QStringLiteral("TX"));
    dropDown(s, "cboTaxType");
    press(s, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    ASSERT_EQ(s->Grid->Rows(), 4);
    EXPECT_EQ(s->Grid->TextMatrix(3, 0), "TOLL01");
    // Column 2 holds the debit ledger code chosen from the list.
    EXPECT_EQ(s->Grid->TextMatrix(3, 2), "5300");
    EXPECT_EQ(server(QStringLiteral("acc_trx_code_get N'TORVEKA', N'AP%', N'TOLL%', NULL, NULL, NULL"), "trx_descr"),
              "Highway tolls");
    shot("account_setup_codes.png");

    // The ledger code in use is refused on delete, after the question.
    clickTab(s, "tabOption", "GL_CODE");
    // The box still names 5300 on return to this tab, and that is the code F9 will try to delete.
    EXPECT_EQ(s->txtGLcode->Text(), "5300");
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    press(s, Qt::Key_F9);
    // Two boxes in this order: the question, answered with Yes, then the refusal. The checks below
    // index both, so the test stops if either is absent.
    ASSERT_EQ(ui().prompts().size(), 2);
    EXPECT_EQ(ui().prompts()[0], "Confirm deletion?");
    EXPECT_TRUE(ui().prompts()[1].startsWith("GL code 5300 is in use. Deletion not permitted."))
        << ui().prompts()[1].toStdString();
    // The style combines several flags, so the icon's bit is masked out before it is compared.
    EXPECT_EQ(ui().messages()[1].style & platform::vbCritical, platform::vbCritical);

    // A bank account: the payment pop-up's bank list then offers it.
    clickTab(s, "tabOption", "BANK_ACCTS");
    ASSERT_EQ(s->Grid->Rows(), 4);
    answerLookUp(QStringLiteral("PBB"));
    dropDown(s, "cboBank");
    EXPECT_EQ(s->cboBank->Text(), "PBB");
    typeInto(s, "txtBankAccount", QStringLiteral("3123456789"));
    answerLookUp(QStringLiteral("SAVINGS"));
    dropDown(s, "cboBankAccType");
    typeInto(s, "txtAccBalance", QStringLiteral("1500"));
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(s->Grid->Rows(), 5);
    EXPECT_EQ(server(QStringLiteral("acc_bank_account_get N'TORVEKA', N'PBB', NULL"), "acct_no"), "3123456789");
    // The opening balance typed for the account is kept as its amount.
    EXPECT_EQ(server(QStringLiteral("acc_bank_account_get N'TORVEKA', N'PBB', NULL"), "amount").toDouble(), 1500);
    shot("account_setup_bank.png");
}

TEST_P(DebitNoteE2E, TheDemoYearIsProcessedAndClosedAndAnExchangeRateListed)
{
    // Set before the screen is opened, because the EXCHANGE tab further down shows this client in
    // the company box.
    g_sCurrentClient = QStringLiteral("DEMO");
    auto* s = qobject_cast<accounting::frmAccountSetup*>(openOption(
        QStringLiteral("mnuAccounts"), QStringLiteral("mnuAccountCodeSetup"), QStringLiteral("frmAccountSetup")));
    ASSERT_NE(s, nullptr);

    // The year: processed, then closed, each after its question.
    clickTab(s, "tabOption", "FYR");
    // The heading and a single year, FY2026.
    ASSERT_EQ(s->Grid->Rows(), 2);
    EXPECT_EQ(s->Grid->TextMatrix(1, 0), "FY2026");
    clickRow(s->Grid, 1);
    EXPECT_EQ(s->txtFYRcode->Text(), "FY2026");
    EXPECT_EQ(s->dtpStartDate->date(), QDate(2026, 1, 1));
    ui().clear();
    // The question is answered with Yes in advance, and the outcome follows as a second box.
    ui().queueAnswer(platform::vbYes);
    clickButton(s, "cmdFYRprocessing");
    ASSERT_EQ(ui().prompts().size(), 2);
    EXPECT_EQ(ui().prompts()[0], "Run FYR Processing for financial year FY2026 of TORVEKA?");
    EXPECT_TRUE(ui().prompts()[1].startsWith("Financial year FY2026 processed:")) << ui().prompts()[1].toStdString();
    // Processing FY2026 adds a row for the next year, FY2027, whose opening balances are listed
    // further down.
    ASSERT_EQ(s->Grid->Rows(), 3);
    EXPECT_EQ(s->Grid->TextMatrix(2, 0), "FY2027");
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    clickButton(s, "cmdFYRclosing");
    // value(1) gives an empty string when there is no second box, so a missing message fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(ui().prompts().value(1), "Financial year FY2026 closed.");
    EXPECT_EQ(s->Grid->TextMatrix(1, 3), "CLOSED");
    shot("account_setup_years.png");

    // The next year's opening balances list.
    clickTab(s, "tabOption", "GL_INIT");
    answerLookUp(QStringLiteral("FY2027"));
    dropDown(s, "cboFyr");
    EXPECT_EQ(s->cboFyr->Text(), "FY2027");
    ASSERT_EQ(s->Grid->Rows(), 13);
    // Kept by ledger code from column 0, so the checks do not depend on the order of the rows.
    QMap<QString, QString> balances;
    // Starts at 1 to pass over the heading row.
    for (int row = 1; row < s->Grid->Rows(); ++row)
        balances.insert(s->Grid->TextMatrix(row, 0), s->Grid->TextMatrix(row, 3));
    // Account 1500 opens the new year with a balance of 185000, while 4100 starts again from 0.
    EXPECT_EQ(balances.value("1500"), "185000");
    EXPECT_EQ(balances.value("4100"), "0");
    // Only the presence of a figure is checked for 3900. A missing row would give an empty string
    // and fail as well.
    EXPECT_FALSE(balances.value("3900").isEmpty());
    shot("account_setup_opening.png");

    // An exchange rate for the client, then its printed list.
    clickTab(s, "tabOption", "EXCHANGE");
    EXPECT_EQ(s->cboCompany->Text(), "DEMO");
    // Counted before the save, so the check afterwards needs one more row and not a fixed number
    // of rates.
    const int before = s->Grid->Rows();
    // Three steps down the list reach USD; the next line confirms it, so a changed list shows up
    // here and not in the saved rate.
    arrowDown(s, "cboForeignCurrency", 3);
    EXPECT_EQ(s->cboForeignCurrency->Text(), "USD");
    typeInto(s, "txtBaseUnit", QStringLiteral("1"));
    arrowDown(s, "cboLocalCurrency", 1);
    EXPECT_EQ(s->cboLocalCurrency->Text(), "MYR");
    typeInto(s, "txtExchangeRate", QStringLiteral("4.42"));
    typeInto(s, "txtRemark", QStringLiteral("Contract rate"));
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(s->Grid->Rows(), before + 1);
    EXPECT_EQ(server(QStringLiteral("get_exchange_rate N'DEMO', N'USD', N'MYR'"), "exchange_rate").toDouble(), 4.42);
    press(s, Qt::Key_F10);
    const QString printed = printedText();
    EXPECT_TRUE(printed.contains("Exchange Rate")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Contract rate")) << printed.toStdString();
    // The printed list shows the rate with four decimals, so 4.42 appears as 4.4200.
    EXPECT_TRUE(printed.contains("4.4200")) << printed.toStdString();
    shot("account_setup_exchange.png");
}

// The account queries: the payables instance lists HAULCO's payables and a row's lines; the
// reconciliation instance records the demo cheque's encashment, which its list then shows.
TEST_P(DebitNoteE2E, ThePayablesQueryListsAPayablesLinesAndACheckIsReconciled)
{
    auto* q = qobject_cast<accounting::frmKVTQueryAccount*>(openOption(
        QStringLiteral("mnuAccounts"), QStringLiteral("mnuQueryPayable"), QStringLiteral("frmKVTQueryAccount")));
    ASSERT_NE(q, nullptr);
    // One form class serves several queries, and the tag tells which of them this instance is.
    EXPECT_EQ(q->Tag(), "g_fPayable");
    EXPECT_EQ(q->lblClient->Caption(), "Creditor");
    answerLookUp(QStringLiteral("HAULCO"));
    dropDown(q, "cboClient");
    ASSERT_EQ(q->cboClient->Text(), "HAULCO");
    ASSERT_EQ(q->grdQuery->Rows(), 4);
    EXPECT_EQ(q->grdQuery->TextMatrix(1, 0), "AP00000001");
    // The tabs stay disabled until a payable is picked, since there are no lines to show before
    // that.
    EXPECT_FALSE(q->tabOption->isEnabled());
    clickRow(q->grdQuery, 1);
    EXPECT_TRUE(q->tabOption->isEnabled());
    clickTab(q, "tabOption", "DETAILS");
    // The DETAILS tab fills the same grid again, now with the heading and the one line of the
    // chosen payable.
    ASSERT_EQ(q->grdQuery->Rows(), 2);
    EXPECT_EQ(q->grdQuery->TextMatrix(1, 1), "FRT001");
    shot("payables_query_lines.png");

    QWidget* opened = openOption(QStringLiteral("mnuAccounts"), QStringLiteral("mnuBankReconcile"),
                                 QStringLiteral("frmKVTQueryAccount"));
    ASSERT_NE(opened, nullptr);
    // Both queries share the class name, so the instance is found by its tag; the widget returned
    // by the menu is only checked for being there.
    auto* r = qobject_cast<accounting::frmKVTQueryAccount*>(
        forms::findOpenForm(QStringLiteral("frmKVTQueryAccount"), QStringLiteral("g_fBankReconcile"), true));
    ASSERT_NE(r, nullptr);
    // It must be a second window and not the payables query turned to another use.
    ASSERT_NE(r, q);
    EXPECT_TRUE(r->fraReconciliation->isVisible());
    ASSERT_GE(r->grdQuery->Rows(), 2);
    // The cheque is searched for by its reference, so the test does not depend on its place in the
    // list. The bound in the loop ends the search when it is absent, and the assertion after it
    // stops the test.
    int row = 1;
    while (row < r->grdQuery->Rows() && r->grdQuery->TextMatrix(row, 0) != u"PBB900100")
        ++row;
    ASSERT_LT(row, r->grdQuery->Rows());
    clickRow(r->grdQuery, row);
    EXPECT_EQ(r->txtReference->Text(), "PBB900100");
    EXPECT_EQ(r->txtCheckNo->Text(), "004512");
    ui().clear();
    // No date is typed: F8 records the one the screen offers, which the list must then show.
    press(r, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // The summary shows the date recorded (column 8, "Encashed").
    row = 1;
    // The saved row is searched for again, because its place in the list may have changed.
    while (row < r->grdQuery->Rows() && r->grdQuery->TextMatrix(row, 0) != u"PBB900100")
        ++row;
    ASSERT_LT(row, r->grdQuery->Rows());
    EXPECT_EQ(r->grdQuery->TextMatrix(row, 8), "02/03/2026");
    shot("bank_reconciliation.png");
}

// Each query option opens its own instance from its menu key, tagged and captioned by it,
// and lists the demo's documents of its mode; opened again, it comes to the front.
TEST_P(DebitNoteE2E, EveryQueryOptionOpensItsOwnInstanceWithItsDocuments)
{
    // One menu entry with the tag and caption its window must carry, and the least number of
    // documents it must list.
    struct Option {
        const char* key;
        const char* tag;
        const char* caption;
        int rows;
    };
    const Option options[] = {{"mnuQueryPayable", "g_fPayable", "Payable Query", 3},
                              {"mnuQueryDebit", "g_fDebit", "Debit Note Query", 3},
                              {"mnuQueryCredit", "g_fCredit", "Credit Note Query", 1},
                              {"mnuQueryBank", "g_fBank", "Bank Transaction Query", 1},
                              {"mnuBankReconcile", "g_fBankReconcile", "Bank Reconciliation", 1}};
    for (const Option& o : options) {
        openOption(QStringLiteral("mnuAccounts"), QString::fromLatin1(o.key), QStringLiteral("frmKVTQueryAccount"));
        // The five windows share one class name, so each is found by its tag.
        auto* q = qobject_cast<accounting::frmKVTQueryAccount*>(
            forms::findOpenForm(QStringLiteral("frmKVTQueryAccount"), QString::fromLatin1(o.tag), true));
        ASSERT_NE(q, nullptr) << o.key;
        EXPECT_EQ(q->Caption(), QLatin1String(o.caption));
        // One is taken off for the heading row. The comparison allows more rows, so further demo
        // documents do not break it.
        EXPECT_GE(q->grdQuery->Rows() - 1, o.rows) << o.key;
        shot((QString::fromLatin1(o.tag) + QStringLiteral(".png")).toLatin1().constData());
    }
    int instances = 0;
    // Each comparison adds 1 when it holds, so the sum is the number of query windows among the
    // open forms.
    for (QWidget* form : forms::openForms())
        instances += form->objectName() == u"frmKVTQueryAccount";
    EXPECT_EQ(instances, 5);
    openOption(QStringLiteral("mnuAccounts"), QStringLiteral("mnuQueryPayable"), QStringLiteral("frmKVTQueryAccount"));
    instances = 0;
    for (QWidget* form : forms::openForms())
        instances += form->objectName() == u"frmKVTQueryAccount";
    // Still five: choosing the payables query again brought back its window and did not open a
    // sixth.
    EXPECT_EQ(instances, 5);
}

// Post Payment of a fresh debit-note screen, with no note: a cheque of 100 for nobody,
// in no currency, against no document. The server refuses it before writing anything.
TEST_P(DebitNoteE2E, APaymentAgainstNoDocumentIsRefusedAndChangesNothing)
{
    auto* s = qobject_cast<accounting::frmKVTNoteDebit*>(
        openOption(QStringLiteral("mnuAccounts"), QStringLiteral("mnuDebitNote"), QStringLiteral("frmKVTNoteDebit")));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->cboDebitNote->Text().isEmpty());
    // The balances of all accounts and the number of vouchers are noted first, so a change
    // anywhere in either is noticed at the end.
    const double balances = installation_->scalar("SELECT SUM(balance) FROM acc_bank_account").toDouble();
    const int vouchers = installation_->scalar("SELECT COUNT(*) FROM acc_bank_transaction").toInt();
    ui().clear();
    // The text stands until the script reads the voucher box. If the pop-up never opens, it fails
    // the check for an empty reference, which would otherwise pass unnoticed.
    QString reference = QStringLiteral("<no dialog>");
    ui().queueModal([&reference](QWidget* window) {
        auto* p = qobject_cast<accounting::frmPayment*>(window);
        if (!p)
            return 0;
        settle();
        QTest::mouseClick(p->txtCheckAmount->editor(), Qt::LeftButton);
        p->txtCheckAmount->setText(QString());
        QTest::keyClicks(p->txtCheckAmount->editor(), QStringLiteral("100"));
        QTest::mouseClick(p->cmdUpdate, Qt::LeftButton);
        settle();
        reference = p->txtPaymentRef->Text();
        return 0;
    });
    // The button is enabled on a fresh screen with no note, and that is how a payment without a
    // document can be asked for at all.
    ASSERT_TRUE(s->cmdPayment->isEnabled());
    QTest::mouseClick(s->cmdPayment, Qt::LeftButton);
    settle();
    // Empty means that the pop-up did open and no voucher number was given.
    EXPECT_EQ(reference, "");
    ASSERT_EQ(ui().messages().size(), 1) << ui().prompts().join(u'|').toStdString();
    // The mask 0xF0 keeps only the bits for the icon. A test of the critical bit alone (16) would
    // also accept vbExclamation, which is 48 and contains it.
    EXPECT_EQ(ui().messages().first().style & 0xF0, platform::vbCritical);
    EXPECT_TRUE(ui().prompts().first().startsWith(QLatin1String("Please specify Pay Code")))
        << ui().prompts().first().toStdString();
    // Neither a voucher nor a balance has changed, so the refusal came before anything was
    // written.
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM acc_bank_transaction").toInt(), vouchers);
    EXPECT_EQ(installation_->scalar("SELECT SUM(balance) FROM acc_bank_account").toDouble(), balances);
}

// Bank Receipts: DEMO's posted note DN00000002 settled by a cheque of 159; the list read
// again shows it no more and the boxes of the clicked document are empty, so a second Post
// Payment names nothing. A cheque for more than a note's due is refused, nothing moved.
TEST_P(DebitNoteE2E, ABankReceiptSettlesANoteOnceAndNeverMoreThanItsDue)
{
    auto* s = qobject_cast<accounting::frmKVTBankTrx*>(openOption(
        QStringLiteral("mnuAccounts"), QStringLiteral("mnuBankUpdateReceipt"), QStringLiteral("frmKVTBankTrx")));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->cboCompany->Text(), "TORVEKA");
    // The company is typed again and left with Tab, after which a bank account must be filled in.
    typeOver(s, "cboCompany", QStringLiteral("TORVEKA"));
    press(s, Qt::Key_Tab);
    ASSERT_FALSE(s->cboBankAccount->Text().isEmpty());
    const QString account = s->cboBankAccount->Text();
    // Reads the balance from the table each time it is called, so it can be compared before and
    // after each posting.
    const auto balance = [&] {
        return installation_->scalar("SELECT balance FROM acc_bank_account WHERE company = 'TORVEKA' AND acct_no = ?1",
                                     {account})
            .toDouble();
    };
    const double before = balance();
    // Enters a cheque for one document and saves it with F8, which gives the voucher its number;
    // posting is a separate step. A failed assertion in here leaves only this lambda and not the
    // test.
    const auto enterVoucher = [&](const char* document, const char* cheque, const char* amount) {
        answerLookUp(QStringLiteral("DEMO"));
        dropDown(s, "cboPayCode");
        // Looks for the document in column 0. The row must be above 0, because 0 is the heading
        // and -1 means it is not listed.
        const int row = testsupport::rowOf(s->Grid, 0, QString::fromLatin1(document));
        ASSERT_GT(row, 0) << document;
        clickRow(s->Grid, row);
        ASSERT_EQ(s->txtRef->Text(), document);
        typeOver(s, "cboCheckNumber", QString::fromLatin1(cheque));
        typeOver(s, "cboCheckCurrency", QStringLiteral("MYR"));
        typeOver(s, "txtCheckAmount", QString::fromLatin1(amount));
        ui().clear();
        press(s, Qt::Key_F8);
        ASSERT_FALSE(s->cboPaymentRef->Text().isEmpty()) << ui().prompts().join(u'|').toStdString();
    };

    // The amount is exactly the 159 due on the note, so the posting settles it in full.
    enterVoucher("DN00000002", "CHQ 500", "159");
    EXPECT_EQ(s->txtAmount->Text(), "159");
    ui().clear();
    clickButton(s, "cmdAutoPosting");
    EXPECT_EQ(ui().prompts().value(0), QStringLiteral("Payment %1 posted.").arg(s->cboPaymentRef->Text()));
    // The balance rises by the cheque's amount.
    EXPECT_EQ(balance(), before + 159);
    // The settled note is gone from the list and from the boxes, so there is no document left on
    // the screen to pay a second time.
    EXPECT_EQ(testsupport::rowOf(s->Grid, 0, QStringLiteral("DN00000002")), -1);
    EXPECT_EQ(s->txtRef->Text(), "");
    EXPECT_EQ(s->txtAmount->Text(), "");

    // A new cheque of more than DN00000003 is due: refused, the note still outstanding.
    press(s, Qt::Key_F6);
    enterVoucher("DN00000003", "CHQ 501", "99999");
    // The new voucher's number is kept for the message and the status check below.
    const QString over = s->cboPaymentRef->Text();
    ui().clear();
    clickButton(s, "cmdAutoPosting");
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().first().style & 0xF0, platform::vbCritical);
    EXPECT_TRUE(ui().prompts().first().startsWith(QStringLiteral("Payment %1 of 99999.00 is more than the").arg(over)))
        << ui().prompts().first().toStdString();
    // Still only the first cheque's 159: the refused one moved no money.
    EXPECT_EQ(balance(), before + 159);
    EXPECT_GT(testsupport::rowOf(s->Grid, 0, QStringLiteral("DN00000003")), 0);
    // The refused voucher stays as it was entered, not posted.
    EXPECT_EQ(installation_->scalar("SELECT status FROM acc_bank_transaction WHERE payment_ref = ?1", {over}).toString(),
              "DATA ENTRY");
}

// As with any TEST_P suite, the walks above run only because they are instantiated here.
TORVEKA_ON_BOTH_ENGINES(DebitNoteE2E);

} // namespace accountingwalk
