// The bank voucher screen against the recording database: the mode and layout each menu
// Tag gives, the save's checks and call text, Post Payment, the outstanding list and its
// click, and where the screen does better than the plain reading: a refused save or
// posting carries the error icon and keeps the voucher, a refused delete keeps it, an
// unknown number clears every voucher field.

#include "NoteFixture.h"

#include "accounting/frmKVTBankTrx.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"

namespace accountingtest {
namespace {

using accounting::frmKVTBankTrx;
using platform::vbCritical;
using platform::vbInformation;

// Fixture for the voucher screen. It opens instances by menu Tag, keeps track of them, and can
// hand out a voucher already filled in, so that a test has to change just the field it is about.
class BankVoucherTest : public NoteTest {
protected:
    void SetUp() override
    {
        NoteTest::SetUp();
        // The screen type is registered before a test creates its first instance.
        accounting::registerBankTrxScreen();
        // Ten headings of equal width. They include the total and received columns, whose
        // difference the click on a row offers as the amount.
        QList<QVariantList> titles;
        for (const char* title : {"Debit Note", "Date", "Client", "Document Ref", "Remark", "Status", "Total", "Received",
                                  "Trx Code", "Description"})
            titles.append({title, 9, "L", 0});
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"}, titles));
        // With a single account on file, the bank, account number and balance filled in on leaving
        // the company box are known in advance.
        db.on(QStringLiteral("acc_bank_account_get"),
              Response::rows({"bank_code", "acct_no", "acct_name", "currency", "amount"},
                             {{"MBB", "514011223344", "Collections", "MYR", 250000}}));
    }

    // The instance a menu Tag opens: the Tag is set before the first activation.
    frmKVTBankTrx* opened(const char* tag)
    {
        // Created by hand, since the Tag must be in place before Show and activate settle the mode
        // and layout.
        auto* s = new frmKVTBankTrx;
        s->setTag(QString::fromLatin1(tag));
        s->Show();
        s->activate();
        // Remembered here so that TearDown can unload it, even when a failed ASSERT ends the test
        // early.
        owned_ << s;
        return s;
    }

    // The screens are unloaded before the base fixture is taken down, while the database and
    // message recorders they may use still exist.
    void TearDown() override
    {
        for (const QPointer<frmKVTBankTrx>& s : owned_)
            if (s)
                s->Unload();
        NoteTest::TearDown();
    }

    // A deposit voucher typed in full, the account chosen.
    frmKVTBankTrx* typed(const char* tag = "g_fBankReceipt")
    {
        frmKVTBankTrx* s = opened(tag);
        // This comes before the typing: it fills in the bank and account, and a change of company
        // clears the voucher fields.
        s->cboCompany_LostFocus();
        s->cboCheckNumber->setText(QStringLiteral("CHQ1"));
        s->cboPayCode->setText(QStringLiteral("DEMO"));
        s->txtPayName->setText(QStringLiteral("Demo Trading Co"));
        s->cboCheckCurrency->setText(QStringLiteral("MYR"));
        s->txtCheckAmount->setText(QStringLiteral("159"));
        s->txtRemark->setText(QStringLiteral("March"));
        // The calls and messages made while filling in are dropped, so a test sees just what it
        // sets off itself.
        db.clearCalls();
        ui().clear();
        return s;
    }

    QList<QPointer<frmKVTBankTrx>> owned_;
};

TEST_F(BankVoucherTest, EachTagGivesItsModeAndLayout)
{
    struct Case {
        const char* tag;
        const char* mode;
        const char* reference;
        const char* payer;
        const char* frame;
    };
    const Case cases[] = {
        {"g_fBankReceipt", "DEPOSIT", "Receipt Reference", "Received From", "Accounts Receivable - Manual Posting"},
        {"g_fBankPayment", "WITHDRAWAL", "Payment Voucher", "Paid To", "Accounts Payable - Manual Posting"},
    };
    // The Tag decides mode and captions together: g_fBankReceipt gives DEPOSIT with "Received
    // From", g_fBankPayment gives WITHDRAWAL with "Paid To".
    for (const Case& c : cases) {
        frmKVTBankTrx* s = opened(c.tag);
        EXPECT_EQ(s->mode(), c.mode);
        EXPECT_EQ(s->lblReference->Caption(), c.reference);
        EXPECT_EQ(s->lblPayCode->Caption(), c.payer);
        EXPECT_EQ(s->fraDetail->Caption(), c.frame);
        EXPECT_EQ(s->cboCompany->Text(), "TORVEKA");
    }
    // Leaving the company box fills the bank, its first account and that balance.
    frmKVTBankTrx* s = typed();
    EXPECT_EQ(s->cboBank->Text(), "MBB");
    EXPECT_EQ(s->cboBankAccount->Text(), "514011223344");
    EXPECT_FALSE(s->txtAccBalance->Text().isEmpty());
    // Left again unchanged (a look-up hands the focus back to it), the box keeps the voucher;
    // another company clears it.
    s->cboCompany_LostFocus();
    EXPECT_EQ(s->cboPayCode->Text(), "DEMO");
    EXPECT_EQ(s->cboCheckNumber->Text(), "CHQ1");
    s->cboCompany->setText(QStringLiteral("ACME"));
    s->cboCompany_LostFocus();
    EXPECT_EQ(s->cboPayCode->Text(), "");
}

TEST_F(BankVoucherTest, SaveChecksThenSendsTheVoucher)
{
    struct Check {
        const char* control;
        const char* message;
    };
    const Check checks[] = {{"cboCompany", "Please specify Company"},
                            {"cboBankAccount", "Please specify Bank / Account Number"},
                            {"cboCheckNumber", "Please specify Check Number"},
                            {"cboPayCode", "Please specify Pay Code"}};
    for (const Check& check : checks) {
        // A fresh, complete voucher for each check, so that the emptied box is the one reason the
        // save can stop.
        frmKVTBankTrx* s = typed();
        auto* box = c<controls::ComboBox>(s, check.control);
        box->Clear();
        box->setText(QString());
        s->cmdSave();
        EXPECT_TRUE(db.textsTo(QStringLiteral("acc_bank_master_update")).isEmpty()) << check.control;
        // Taking last() of an empty list is not allowed in Qt, so the test stops here if no
        // message was shown.
        ASSERT_FALSE(ui().prompts().isEmpty());
        EXPECT_EQ(ui().prompts().last(), check.message);
    }

    frmKVTBankTrx* s = typed();
    // The answer carries the number the server gave the new voucher as well as the status, and the
    // screen has to pick it up from there.
    db.on(QStringLiteral("acc_bank_master_update"),
          Response::row({"sqlstatus", "sqlmsg", "payment_ref", "amount", "bal2post"},
                        {0, "Payment RV00000007 saved.", "RV00000007", 159, 159}));
    s->cmdSave();
    // The second argument is the voucher number, NULL because this voucher has not been saved
    // before. The amount typed as 159 goes as a bare number.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_bank_master_update")),
              QStringList{"acc_bank_master_update  N'TORVEKA', NULL,  N'MBB',  N'514011223344',  N'DEPOSIT',  N'CHQ1',  "
                          "{d'2026-03-02'}, 0,  N'DEMO', NULL,  N'Demo Trading Co',  N'ADMIN',  N'MYR', 159,  N'March'"});
    // With the number now in its box, another save refers to this same voucher and does not ask
    // for a new one.
    EXPECT_EQ(s->cboPaymentRef->Text(), "RV00000007");
    EXPECT_EQ(ui().prompts().last(), "Payment RV00000007 saved.");
    EXPECT_EQ(ui().messages().last().style & vbInformation, vbInformation);

    // A refusal keeps the voucher and carries the error icon.
    db.on(QStringLiteral("acc_bank_master_update"), Response::status(-1, "Payment RV00000007 is posted already."));
    s->cmdSave();
    EXPECT_EQ(s->cboPaymentRef->Text(), "RV00000007");
    EXPECT_EQ(ui().prompts().last(), "Payment RV00000007 is posted already.");
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
}

TEST_F(BankVoucherTest, PostingSettlesTheClickedDocumentAndReloadsTheList)
{
    frmKVTBankTrx* s = typed();
    s->cboPaymentRef->setText(QStringLiteral("RV00000007"));
    // A document of 159 with 9 already received, so 150 is still open.
    db.on(QStringLiteral("acc_account_receivable_get"),
          Response::rows({"debit_note", "dn_date", "client", "document_ref", "remark", "status", "dn_total", "received"},
                         {{"DN00000002", QDate(2026, 2, 20), "DEMO", "BR1", "", "CLOSED", 159, 9}}));
    s->Load_Outstanding();
    // The heading plus one document. The click below needs that row to exist.
    ASSERT_EQ(s->Grid->Rows(), 2);
    s->Grid->setRow(1);
    s->Grid_Click();
    EXPECT_EQ(s->txtRef->Text(), "DN00000002");
    // The click offers the open part, 159 - 9 = 150, and not the full total.
    EXPECT_EQ(s->txtAmount->Text(), "150");

    // No amount: nothing is sent.
    s->txtCheckAmount->setText(QString());
    // The amount checked is the cheque's, emptied just before; the 150 offered by the click is
    // still in its own box and does not let the posting through.
    s->cmdAutoPosting_Click();
    EXPECT_TRUE(db.textsTo(QStringLiteral("acc_payment_receipt_post")).isEmpty());

    s->txtCheckAmount->setText(QStringLiteral("159"));
    db.on(QStringLiteral("acc_payment_receipt_post"), Response::status(-1, "Payment RV00000007 is posted already."));
    s->cmdAutoPosting_Click();
    // The call names the voucher and the clicked document but carries no amount, although a
    // missing one stops the posting.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_payment_receipt_post")),
              QStringList{"acc_payment_receipt_post  N'TORVEKA',  N'RV00000007',  N'DEMO',  N'MBB',  N'CHQ1',  "
                          "N'ADMIN',  N'DN00000002'"});
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
    // One request comes from Load_Outstanding above and one from the refused posting, so the list
    // is read again after a refusal too. The click without an amount adds none.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_account_receivable_get")).size(), 2);
}

TEST_F(BankVoucherTest, DeleteAndUnknownNumbers)
{
    frmKVTBankTrx* s = typed();
    s->cboPaymentRef->setText(QStringLiteral("RV00000007"));
    db.on(QStringLiteral("acc_bank_master_delete"),
          Response::status(-1, "Voucher RV00000007 is posted and cannot be deleted."));
    s->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_bank_master_delete")),
              QStringList{"acc_bank_master_delete  N'TORVEKA',  N'RV00000007',  N'ADMIN'"});
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
    EXPECT_EQ(s->cboPaymentRef->Text(), "RV00000007"); // a refused delete keeps the voucher
    EXPECT_EQ(s->cboCheckNumber->Text(), "CHQ1");

    // Scripting the same call again replaces the refusal, so the second delete succeeds and the
    // fields are cleared.
    db.on(QStringLiteral("acc_bank_master_delete"), Response::status(0, "Voucher RV00000007 deleted."));
    s->cmdDelete();
    EXPECT_TRUE(s->cboPaymentRef->Text().isEmpty());
    EXPECT_TRUE(s->cboCheckNumber->Text().isEmpty());
    EXPECT_EQ(ui().messages().last().style & vbInformation, vbInformation);

    // A number the server does not know clears every voucher field, the list included.
    s = typed();
    s->cboPaymentRef->setText(QStringLiteral("RV99"));
    // An answer without rows is how an unknown number shows itself; there is no error status to go
    // by.
    db.on(QStringLiteral("acc_bank_master_voucher_get"), Response::empty());
    s->Load_Voucher();
    // The look-up is narrowed by the screen's mode and by OPEN, so the number alone does not
    // decide whether a voucher is found.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_bank_master_voucher_get")),
              QStringList{"acc_bank_master_voucher_get  N'TORVEKA',  N'DEPOSIT',  N'RV99',  N'OPEN'"});
    for (QString text : {s->cboCheckNumber->Text(), s->cboPayCode->Text(), s->txtPayName->Text(),
                         s->txtCheckAmount->Text(), s->txtRemark->Text()})
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    // When just the fixed heading rows are left, the list is empty.
    EXPECT_EQ(s->Grid->Rows(), s->Grid->FixedRows());
}

} // namespace
} // namespace accountingtest
