// The debit-note screen and the bank payment pop-up against the recording database: the
// call texts of Get, the header saves, the whole-note delete, posting, reversal, the
// pop-up's save, post and balance and the two bank list fillers; the three note buttons by
// status and payment reference; the Details guard; the pop-up filled by its opener; and
// where the screen does better than the plain reading: the rate a loaded note keeps, a
// refused delete or payment save shown as an error, posting asked only after a print that
// ran for an open note, the support user reversing without approval.

#include "NoteFixture.h"

#include "accounting/ProcedureKVT.h"
#include "framework/Globals.h"
#include "tests/support/RecordingReportRunner.h"

namespace accountingtest {
namespace {

using platform::vbCritical;
using platform::vbInformation;
using platform::vbNo;
using platform::vbYes;

// Works the note screen and its payment pop-up through their boxes and buttons, then compares the
// call texts, prompts, icons and button states left behind. loaded() supplies the starting note
// and empties the log, so a count covers only the steps after it. Modal windows are scripted
// before the click that opens them, because the script runs inside that click. PaymentTest adds
// the bank answers the pop-up asks for. items() copies a list in order and with its duplicates,
// which the list checks depend on.
QStringList items(const controls::ComboBox* list)
{
    QStringList all;
    for (int i = 0; i < list->ListCount(); ++i)
        all << list->List(i);
    return all;
}

// A new note takes its rate from the global GST of 6 and its company from the current one. Reverse
// and Payment start enabled here, although a loaded note in DATA ENTRY has them off: the buttons
// follow status and payment only after a Get.
TEST_F(NoteTest, TheScreenOpensOnANewNoteOfTheCurrentCompany)
{
    auto* s = open<accounting::frmKVTNoteDebit>();
    EXPECT_EQ(s->cboCompany->Text(), "TORVEKA");
    EXPECT_EQ(s->cboDebitNote->Text(), "");
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");
    EXPECT_EQ(s->dtpDNdate->date(), QDate(2026, 3, 2));
    EXPECT_EQ(s->txtGSTrate->Text(), "6");
    EXPECT_EQ(s->tabKey(), "HEADER");
    EXPECT_TRUE(s->cmdPost->isEnabled());
    EXPECT_TRUE(s->cmdReverse->isEnabled());
    EXPECT_TRUE(s->cmdPayment->isEnabled());

    // Details needs a number.
    selectTab(s->tabOption, "DETAIL");
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify Invoice Number to update."});
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
    EXPECT_EQ(s->tabKey(), "HEADER");
    EXPECT_TRUE(s->fraHeader->isVisible());
    s->cboDebitNote->setText(QStringLiteral("DN1"));
    selectTab(s->tabOption, "DETAIL");
    EXPECT_EQ(s->tabKey(), "DETAIL");
    EXPECT_TRUE(s->fraDetail->isVisible());
    EXPECT_FALSE(s->cmdPost->isEnabled());
    EXPECT_FALSE(s->fraCompany->isEnabled());
}

// The header's answers differ from a new note's defaults, 28 February against 2 March and a rate
// of 8 against 6, so the checks show that the values were really loaded.
TEST_F(NoteTest, GetFillsTheHeaderAndSetsTheButtonsByStatusAndPayment)
{
    struct Case {
        const char* status;
        const char* paymentRef;
        bool post;
        bool reverseAndPay;
    };
    // Post needs DATA ENTRY; Reverse and Payment go together and need CLOSED without a payment
    // reference. A paid note and a BILLED one offer none of the three.
    const Case cases[] = {
        {"DATA ENTRY", "", true, false},
        {"CLOSED", "", false, true},
        {"CLOSED", "RV00000001", false, false},
        {"BILLED", "", false, false},
    };
    for (const Case& c : cases) {
        auto* s = loaded(QString::fromLatin1(c.status), QString::fromLatin1(c.paymentRef));
        EXPECT_EQ(s->cmdPost->isEnabled(), c.post) << c.status << ' ' << c.paymentRef;
        EXPECT_EQ(s->cmdReverse->isEnabled(), c.reverseAndPay) << c.status << ' ' << c.paymentRef;
        EXPECT_EQ(s->cmdPayment->isEnabled(), c.reverseAndPay) << c.status << ' ' << c.paymentRef;
    }
    auto* s = loaded(QStringLiteral("CLOSED"));
    EXPECT_EQ(s->txtDocRef->Text(), "BR0001");
    EXPECT_EQ(s->dtpDNdate->date(), QDate(2026, 2, 28));
    EXPECT_EQ(s->txtBillTo->Text(), "Demo Trading Co");
    EXPECT_EQ(s->cboBillTo->Text(), "DEMO");
    EXPECT_EQ(s->txtGSTrate->Text(), "8");
    // Amounts with their currency's decimals, whole ones too.
    EXPECT_EQ(s->txtDebitNoteTotal->Text(), "689.00");
    EXPECT_EQ(s->txtDebitNoteAmount->Text(), "650.00");
    EXPECT_EQ(s->txtGSTamount->Text(), "39.00");
    EXPECT_EQ(s->txtClientName->Text(), "Demo Trading Co");
    EXPECT_EQ(s->cboClient->Text(), "DEMO");
    EXPECT_FALSE(s->cboClient->isEnabled());
    // Details and back: Post is offered again whatever the status.
    selectTab(s->tabOption, "DETAIL");
    selectTab(s->tabOption, "HEADER");
    EXPECT_TRUE(s->cmdPost->isEnabled());

    // A second Get puts the client and the term on top again; an unknown number changes
    // nothing.
    s->cmdGet();
    // loaded() made the first Get and this test the second; each adds its entry without looking
    // for an equal one, hence two.
    EXPECT_EQ(items(s->cboClient), (QStringList{"DEMO", "DEMO"}));
    EXPECT_EQ(items(s->cboPaymentTerm), (QStringList{"30 DAYS", "30 DAYS"}));
    db.on(QStringLiteral("acc_debit_note_master_get"), Response::empty());
    s->cboDebitNote->setText(QStringLiteral("DN9"));
    s->cmdGet();
    EXPECT_EQ(s->txtDocRef->Text(), "BR0001");
    // The tab change had switched Post on; the second Get switched it off again for CLOSED, and
    // the empty reply leaves that as it is.
    EXPECT_FALSE(s->cmdPost->isEnabled());
    EXPECT_TRUE(s->cmdReverse->isEnabled());

    // A blank company is said; a blank number is passed over.
    s->cboCompany->setText(QString());
    db.clearCalls();
    s->cmdGet();
    EXPECT_EQ(ui().prompts().last(), "Please specify company.");
    EXPECT_EQ(db.count(QStringLiteral("acc_debit_note_master_get")), 0);
}

// Each look-up takes its row from the scripted window. Choosing a client also makes it the bill-to
// party and fetches the address, term and currency from the directory.
TEST_F(NoteTest, TheLookUpsOfTheNoteTheClientAndTheBillToParty)
{
    auto* s = open<accounting::frmKVTNoteDebit>();
    db.on(QStringLiteral("entity_master_get"),
          Response::row({"entity_name", "Street", "Building", "Street3", "Town", "State", "Country", "post_code",
                         "contact_person", "payment_term", "Currency"},
                        {"Demo Trading Co", "12 Jalan Demo", "Menara Demo", "", "Kuala Lumpur", "WP", "MY", "50450",
                         "Aminah", "30 DAYS", "MYR"}));
    // The client: billed to itself, its address from the company directory.
    testsupport::scriptedLookups().queueRow({"DEMO", "Demo Trading Co"});
    s->cboClient->setText(QStringLiteral("DE"));
    s->cboClient_DropDown();
    EXPECT_EQ(s->cboClient->Text(), "DEMO");
    EXPECT_EQ(s->txtClientName->Text(), "Demo Trading Co");
    EXPECT_EQ(s->cboBillTo->Text(), "DEMO");
    EXPECT_EQ(s->txtBillTo->Text(), "Demo Trading Co");
    EXPECT_EQ(s->txtBill_Town->Text(), "Kuala Lumpur");
    EXPECT_EQ(s->txtBill_Contact->Text(), "Aminah");
    EXPECT_EQ(s->cboPaymentTerm->Text(), "30 DAYS");
    EXPECT_EQ(s->cboCurrency->Text(), "MYR");
    // value(0) gives an empty text when no call was made, so the check fails instead of reading
    // past the end of the list.
    EXPECT_EQ(db.textsTo(QStringLiteral("entity_master_get")).value(0), "entity_master_get  N'DEMO'");

    // Another party: the company's debtors.
    testsupport::scriptedLookups().queueRow({"ACME", "Acme Consumer Goods"});
    s->cboBillTo_DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.mid(0, 4),
              (QStringList{"COMPANYTRADE", "TORVEKA", "DEMO", "AR"}));
    EXPECT_EQ(s->cboBillTo->Text(), "ACME");

    // The note look-up lists the company's open notes of the client, and a cancelled
    // look-up still gets the number the box shows.
    db.on(QStringLiteral("acc_debit_note_master_get"), header(QStringLiteral("DATA ENTRY")));
    s->cboDebitNote->setText(QStringLiteral("DN1"));
    // From here the log holds only what the drop-down sends, so the single Get counted below is
    // the one that follows the cancel.
    db.clearCalls();
    testsupport::scriptedLookups().queueCancel();
    s->cboDebitNote_DropDown();
    // The bill-to party is ACME by now, so DEMO in the fifth place shows that the search goes by
    // the client.
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.mid(0, 5),
              (QStringList{"DEBIT", "TORVEKA", "DN1", "OPEN", "DEMO"}));
    EXPECT_EQ(db.count(QStringLiteral("acc_debit_note_master_get")), 1);
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");
}

// Notes are saved, created, posted, deleted and reversed in turn. The texts are compared
// literally, so a changed argument order, NULL or quote fails here.
TEST_F(NoteTest, TheCallTextsOfGetSaveDeletePostingAndReversal)
{
    auto* s = loaded(QStringLiteral("DATA ENTRY"));
    s->cmdGet();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_debit_note_master_get")),
              QStringList{"acc_debit_note_master_get  N'TORVEKA', NULL,  N'DN1'"});

    db.on(QStringLiteral("acc_debit_note_master_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "debit_note", "Status"},
                        {0, "Debit note DN1 saved.", "", "DN1", "DATA ENTRY"}));
    // The apostrophes test the quoting: each is doubled in the call text, so the remark stays one
    // literal.
    s->txtRemarks->setText(QStringLiteral("O'Brien's bill"));
    s->txtBill_Street3->setText(QStringLiteral("Jalan 3"));
    s->cmdSave();
    // Amounts go unformatted, 650 for the shown 650.00, and the date as an ODBC literal. The third
    // street line and the state come after the user, apart from the other address fields.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_debit_note_master_update")),
              QStringList{"acc_debit_note_master_update  N'TORVEKA',  N'DN1',  N'BR0001',  {d'2026-02-28'},  "
                          "N'DATA ENTRY',  N'DEMO',  N'DEMO',  N'Demo Trading Co',  N'12 Jalan Demo',  N'Menara Demo',  "
                          "N'Kuala Lumpur',  N'MY',  N'50450',  N'Aminah', 0,  N'MYR',  N'30 DAYS', 650, 8, 39, 650, 689,  "
                          "N'O''Brien''s bill',  N'ADMIN',  N'Jalan 3',  N'WP'"});
    EXPECT_EQ(ui().messages().last().style & vbInformation, vbInformation);

    // A new note: asked first, sent without a number, its number the only item.
    s->cmdClear();
    s->cboClient->setText(QStringLiteral("DEMO"));
    db.clearCalls();
    // No ends the save before any call, so the one text found after the Yes belongs to the second
    // attempt.
    ui().queueAnswer(vbNo);
    s->cmdSave();
    EXPECT_EQ(ui().prompts().last(), "New debit note?");
    EXPECT_EQ(db.count(QStringLiteral("acc_debit_note_master_update")), 0);
    // The reply carries the number the server gave out; the save itself was sent with NULL in that
    // place.
    db.on(QStringLiteral("acc_debit_note_master_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "debit_note", "Status"},
                        {0, "Debit note DN7 created.", "", "DN7", "DATA ENTRY"}));
    ui().queueAnswer(vbYes);
    s->cmdSave();
    const QStringList sent = db.textsTo(QStringLiteral("acc_debit_note_master_update"));
    // ASSERT rather than EXPECT, because first() must not be called on an empty list.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().startsWith("acc_debit_note_master_update  N'TORVEKA', NULL, NULL,  {d'2026-03-02'},  "
                                        "N'DATA ENTRY',  N'DEMO', "))
        << sent.first().toStdString();
    // Amount 0, rate 6, then tax, net and total 0: a note without lines already carries the
    // current GST rate.
    EXPECT_TRUE(sent.first().contains(", 0, 6, 0, 0, 0, ")) << sent.first().toStdString();
    EXPECT_EQ(items(s->cboDebitNote), QStringList{"DN7"});
    EXPECT_EQ(s->cboDebitNote->Text(), "DN7");

    // Posting, the whole-note delete and the reversal.
    s = loaded(QStringLiteral("DATA ENTRY"));
    db.on(QStringLiteral("acc_debit_note_close"),
          Response::row({"sqlstatus", "sqlmsg", "Status"}, {0, "Debit note DN1 posted.", "CLOSED"}));
    ui().queueAnswer(vbYes);
    s->cmdPost->Click();
    // The exact list also shows that a successful posting adds no message of its own.
    EXPECT_EQ(ui().prompts(), QStringList{"Post Account Receivable?"});
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_debit_note_close")),
              QStringList{"acc_debit_note_close  N'TORVEKA',  N'DN1',  N'ADMIN'"});
    // On the Header tab the delete sends NULL in place of a line number, which means the whole
    // note, and asks only once.
    db.on(QStringLiteral("acc_debit_note_delete"), Response::status(0, "Debit note DN1 deleted."));
    ui().queueAnswer(vbYes);
    s->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_debit_note_delete")),
              QStringList{"acc_debit_note_delete  N'TORVEKA',  N'DN1', NULL,  N'ADMIN'"});
    s = loaded(QStringLiteral("CLOSED"));
    db.on(QStringLiteral("reverse_debit_note_posting"), Response::status(0, "Posting of debit note DN1 reversed."));
    // The reversal opens the approval dialog inside the click, so its answer has to be queued
    // first.
    approveNext(true);
    s->cmdReverse->Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("reverse_debit_note_posting")),
              QStringList{"reverse_debit_note_posting  N'TORVEKA',  N'DN1',  N'ADMIN'"});
    EXPECT_EQ(db.count(QStringLiteral("acc_debit_note_master_get")), 1); // the reload after the reversal
}

// The rate belongs to the note: it was loaded with 8 and is saved with 8, whatever the global says
// by then. A closed note can be saved at level 50 but is stopped on the screen at 40.
TEST_F(NoteTest, ALoadedNoteKeepsItsRateAndAClosedOneNeedsLevelFifty)
{
    db.on(QStringLiteral("acc_debit_note_master_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "debit_note", "Status"}, {0, "Saved.", "", "DN1", "CLOSED"}));
    auto* s = loaded(QStringLiteral("CLOSED"));
    // 10 differs from both the note's 8 and the 6 of SetUp(), which sets the global again for the
    // next test.
    g_dGSTPercent = 10; // changed since the screen was opened
    s->cmdSave();
    EXPECT_TRUE(db.textsTo(QStringLiteral("acc_debit_note_master_update")).value(0).contains(", 650, 8, 39, "));
    EXPECT_EQ(s->txtGSTrate->Text(), "8");

    g_oLogin->setAccessLvl(40);
    db.clearCalls();
    s->cmdSave();
    EXPECT_EQ(ui().prompts().last(), "Debit Note already closed.");
    EXPECT_EQ(db.count(QStringLiteral("acc_debit_note_master_update")), 0);

    // A refused save: the error icon, the number box as it was.
    g_oLogin->setAccessLvl(50);
    // The refusal comes with a blank number and status; copying them would empty the boxes checked
    // below.
    db.on(QStringLiteral("acc_debit_note_master_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "debit_note", "Status"},
                        {-1, "Please specify a valid client.", "", "", ""}));
    s->cmdSave();
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
    EXPECT_EQ(s->cboDebitNote->Text(), "DN1");
    EXPECT_EQ(s->txtStatus->Text(), "CLOSED");
}

// Unlike the delete of a line, the delete of a whole closed note is sent and the server decides. A
// refusal leaves the screen as it was; an accepted delete returns it to a new note with the client
// open for entry again.
TEST_F(NoteTest, ARefusedDeleteIsAnErrorAndKeepsTheNote)
{
    auto* s = loaded(QStringLiteral("CLOSED"));
    db.on(QStringLiteral("acc_debit_note_delete"),
          Response::status(-1, "Debit Note already processed. Deletion not permitted."));
    ui().queueAnswer(vbYes);
    s->cmdDelete();
    EXPECT_EQ(ui().prompts(), (QStringList{"Delete selected?", "Debit Note already processed. Deletion not permitted."}));
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
    EXPECT_EQ(s->cboDebitNote->Text(), "DN1");
    EXPECT_EQ(s->txtStatus->Text(), "CLOSED");

    // The same CLOSED note now goes through, which shows that the refusal above came from the
    // reply and not from a check on the screen.
    db.on(QStringLiteral("acc_debit_note_delete"), Response::status(0, "Debit note DN1 deleted."));
    ui().queueAnswer(vbYes);
    s->cmdDelete();
    EXPECT_EQ(ui().messages().last().style & vbInformation, vbInformation);
    EXPECT_EQ(s->cboDebitNote->Text(), "");
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");
    EXPECT_TRUE(s->cboClient->isEnabled());
}

// Two conditions lead to the question: the print ran and the note is in DATA ENTRY. A closed note
// is printed without the question, and a blank company stops the print itself, so three cases
// leave two runs.
TEST_F(NoteTest, PostingIsAskedOnlyAfterAPrintThatRanForAnOpenNote)
{
    testsupport::RecordingReportRunner runner;
    db.on(QStringLiteral("get_menu_report"), Response::row({"template_name"}, {"DebitNote.rpt"}));
    struct Case {
        const char* company;
        const char* status;
        bool asked;
    };
    const Case cases[] = {{"TORVEKA", "DATA ENTRY", true}, {"TORVEKA", "CLOSED", false}, {"", "DATA ENTRY", false}};
    for (const Case& c : cases) {
        auto* s = loaded(QString::fromLatin1(c.status));
        s->cboCompany->setText(QString::fromLatin1(c.company));
        ui().queueAnswer(vbNo);
        s->cmdPrint();
        EXPECT_EQ(ui().prompts().contains("Post Account Receivable?"), c.asked) << c.company << ' ' << c.status;
    }
    EXPECT_EQ(runner.runs, (QStringList{"print DebitNote.rpt|TORVEKA|DN1", "print DebitNote.rpt|TORVEKA|DN1"}));
    EXPECT_EQ(ui().prompts().last(), "Please specify company code.");

    // Preview never asks; the billable activities are previewed with the summary flag.
    auto* s = loaded(QStringLiteral("DATA ENTRY"));
    runner.runs.clear();
    s->cmdPreview();
    db.on(QStringLiteral("report_template_get"), Response::row({"template_name"}, {"BillableActivity.rpt"}));
    ui().queueAnswer(vbYes);
    s->cmdPrintBillable->Click();
    // An exact list: had the preview asked about posting, its question would stand here too.
    EXPECT_EQ(ui().prompts(), QStringList{"Summary Report?"});
    // BR0001 is the document reference of the note, and the last Y is the Yes given to the summary
    // question.
    EXPECT_EQ(runner.runs, (QStringList{"preview DebitNote.rpt|TORVEKA|DN1",
                                         "preview BillableActivity.rpt|DEMO|BR0001|ADMIN|Y"}));
    s->txtDocRef->setText(QString());
    s->cmdPrintBillable->Click();
    EXPECT_EQ(ui().prompts().last(), "There is no billable activity reference.");
}

// A refused approval ends the reversal without a call or a message; a refusal by the server is
// shown with the error icon.
TEST_F(NoteTest, ReversalNeedsApprovalExceptForTheSupportUser)
{
    db.on(QStringLiteral("reverse_debit_note_posting"), Response::status(0, "Posting of debit note DN1 reversed."));
    auto* s = loaded(QStringLiteral("CLOSED"));
    approveNext(false);
    s->cmdReverse->Click();
    EXPECT_EQ(db.count(QStringLiteral("reverse_debit_note_posting")), 0);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();

    // No approval is queued from here on, since this user ID gets no dialog.
    g_oLogin->setUser_ID(QStringLiteral("TORVEKA1"));
    s->cmdReverse->Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("reverse_debit_note_posting")),
              QStringList{"reverse_debit_note_posting  N'TORVEKA',  N'DN1',  N'TORVEKA1'"});
    EXPECT_EQ(ui().prompts().last(), "Posting of debit note DN1 reversed.");

    db.on(QStringLiteral("reverse_debit_note_posting"), Response::status(-1, "Debit note DN1 has been paid."));
    // After the successful reversal the note was reloaded and answered as CLOSED and unpaid again,
    // so the button can still be clicked.
    s->cmdReverse->Click();
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
}

// ---- the bank payment pop-up -------------------------------------------------------------------

class PaymentTest : public NoteTest {
protected:
    // One procedure gets three answers, by how far its arguments go: all banks, one bank's
    // accounts, a single account. The base SetUp() runs first because it prepares the globals and
    // the screen's other answers.
    void SetUp() override
    {
        NoteTest::SetUp();
        db.on(QStringLiteral("acc_bank_account_get  N'TORVEKA', NULL"),
              Response::rows({"bank_code", "acct_no"}, {{"MBB", "514"}, {"MBB", "515"}, {"CIMB", "800"}}));
        db.on(QStringLiteral("acc_bank_account_get  N'TORVEKA',  N'MBB'"),
              Response::rows({"bank_code", "acct_no", "amount"}, {{"MBB", "514", 1000}, {"MBB", "515", 50}}));
        // 250000 differs from the 1000 listed for the same account above, so the balance shown
        // tells which call it came from.
        db.on(QStringLiteral("acc_bank_account_get  N'TORVEKA',  N'MBB',  N'514'"),
              Response::row({"bank_code", "acct_no", "amount"}, {"MBB", "514", 250000}));
    }
};

// For a blank company the bank list leaves the box alone and sends nothing, while the account list
// sends NULL and replaces the old entries, even with none. A filled list has its first entry
// selected, an empty one has index -1.
TEST_F(PaymentTest, TheListFillersSendCompanyAndBankAndKeepEachBankOnce)
{
    controls::ComboBox box;
    box.AddItem(QStringLiteral("KEPT"));
    accounting::Load_BankCode(&box, QStringLiteral("  "), QString());
    EXPECT_EQ(items(&box), QStringList{"KEPT"});
    accounting::Load_BankCode(&box, QStringLiteral("TORVEKA"), QString());
    EXPECT_EQ(items(&box), (QStringList{"MBB", "CIMB"}));
    EXPECT_EQ(box.ListIndex(), 0);
    accounting::Load_BankAccount(&box, QStringLiteral("TORVEKA"), QStringLiteral("MBB"));
    EXPECT_EQ(items(&box), (QStringList{"514", "515"}));
    accounting::Load_BankAccount(&box, QString(), QStringLiteral("NONE"));
    EXPECT_TRUE(items(&box).isEmpty());
    EXPECT_EQ(box.ListIndex(), -1);
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_bank_account_get")),
              (QStringList{"acc_bank_account_get  N'TORVEKA', NULL", "acc_bank_account_get  N'TORVEKA',  N'MBB'",
                           "acc_bank_account_get NULL,  N'NONE'"}));
    accounting::Load_AccountType(&box);
    // Filled twice to show that the old entries are replaced: six remain, not twelve.
    accounting::Load_AccountType(&box);
    EXPECT_EQ(items(&box), (QStringList{"ASSETS_CURRENT", "ASSETS_FIXED", "LIABILITY", "CAPITAL", "EXPENSES",
                                        "INCOMES"}));
    EXPECT_EQ(box.ListIndex(), 0);
}

// The whole path of a payment: the note fills the pop-up, Update saves and then posts with the
// reference the save returned, and the note is got again.
TEST_F(PaymentTest, ThePopUpIsFilledByTheNoteSavedPostedAndTheNoteReloaded)
{
    auto* s = loaded(QStringLiteral("CLOSED"));
    db.on(QStringLiteral("acc_bank_master_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "payment_ref"}, {0, "Saved.", "", "RV00000001"}));
    db.on(QStringLiteral("acc_payment_receipt_post"), Response::status(0, "Payment RV00000001 posted."));
    QStringList seen;
    // Runs while the click on cmdPayment is under way; it collects the values in seen, which are
    // compared after the click has returned.
    ui().queueModal([&seen](QWidget* window) {
        auto* p = qobject_cast<accounting::frmPayment*>(window);
        EXPECT_NE(p, nullptr);
        // EXPECT_NE does not end the lambda, so a null pointer has to be caught here before p is
        // used.
        if (!p)
            return 0;
        seen << p->Caption() << p->txtCompany->Text() << p->txtPaymentRef->Text() << p->txtPayCode->Text()
             << p->txtPayName->Text() << p->cmdUpdate->Tag() << p->txtCheckAmount->Text()
             << p->cboCheckCurrency->Text() << p->txtRef->Text() << p->txtRef->Tag() << p->cboBank->Text()
             << p->cboBankAccount->Text() << p->txtAccBalance->Text() << p->cboPayBank->Text();
        p->txtCheckNumber->setText(QStringLiteral("CHQ 77"));
        p->cmdUpdate->Click();
        EXPECT_EQ(p->txtPaymentRef->Text(), "RV00000001");
        // Off after a save and a post that both succeeded; the next test has the cases that leave
        // it on.
        EXPECT_FALSE(p->cmdUpdate->isEnabled());
        return 0;
    });
    s->cmdPayment->Click();
    // In the order of the reads above. The third, the payment reference, is blank because the
    // server gives it on saving; DN1 is followed by its tag, which holds the note's total of
    // 689.00.
    EXPECT_EQ(seen, (QStringList{"Payment Update", "TORVEKA", "", "DEMO", "Demo Trading Co", "DEPOSIT", "689.00", "MYR",
                                 "DN1", "689.00", "MBB", "514", "250000", "MBB"}));
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_bank_master_update")),
              QStringList{"acc_bank_master_update  N'TORVEKA', NULL,  N'MBB',  N'514',  N'DEPOSIT',  N'CHQ 77',  "
                          "{d'2026-03-02'}, 689,  N'DEMO',  N'MBB',  N'Demo Trading Co',  N'ADMIN',  N'MYR', 689, NULL"});
    // Carries the reference from the save's reply, so the post cannot be sent before the save has
    // answered.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_payment_receipt_post")),
              QStringList{"acc_payment_receipt_post  N'TORVEKA',  N'RV00000001',  N'DEMO',  N'MBB',  N'CHQ 77',  N'ADMIN',  "
                          "N'DN1'"});
    EXPECT_EQ(db.count(QStringLiteral("acc_bank_account_get  N'TORVEKA',  N'MBB',  N'514'")), 1);
    EXPECT_EQ(db.count(QStringLiteral("acc_debit_note_master_get")), 1); // the note reloaded
}

// No post follows a refused save or an amount of 0; in the last case the post is sent once and
// refused. In all three Update stays enabled, so the user can try again.
TEST_F(PaymentTest, ARefusedSaveIsShownAndNothingIsPosted)
{
    auto* s = loaded(QStringLiteral("CLOSED"));
    struct Case {
        Response save;
        const char* amount;
        int posts;
        bool updateStays;
    };
    const Case cases[] = {
        {Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "payment_ref"},
                       {-1, "Please choose one of the company's bank accounts.", "", QVariant()}),
         "689", 0, true},
        {Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "payment_ref"}, {0, "Saved.", "", "RV1"}), "0", 0, true},
        {Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "payment_ref"}, {0, "Saved.", "", "RV1"}), "689", 1, true},
    };
    db.on(QStringLiteral("acc_payment_receipt_post"), Response::status(-1, "Debit note DN1 has been paid."));
    for (const Case& c : cases) {
        db.on(QStringLiteral("acc_bank_master_update"), c.save);
        db.clearCalls();
        ui().clear();
        // Capturing c by reference works because the window runs inside the click below, within
        // the same turn of the loop.
        ui().queueModal([&c](QWidget* window) {
            auto* p = qobject_cast<accounting::frmPayment*>(window);
            // The pop-up opens with the note's total, so the amount of the case is written over it
            // before the click.
            p->txtCheckAmount->setText(QString::fromLatin1(c.amount));
            p->cmdUpdate->Click();
            EXPECT_EQ(p->cmdUpdate->isEnabled(), c.updateStays) << c.amount;
            return 0;
        });
        s->cmdPayment->Click();
        EXPECT_EQ(db.count(QStringLiteral("acc_payment_receipt_post")), c.posts) << c.amount;
    }
    // The refused post of the last case: its message with the error icon.
    EXPECT_EQ(ui().prompts().last(), "Debit note DN1 has been paid.");
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
}

} // namespace
} // namespace accountingtest
