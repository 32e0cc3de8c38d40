// The credit-note screen against the recording database: the call texts of the look-ups,
// loads, saves, deletes, posting and reversal; the line's amounts and its limits; the
// guards; and where the screen does better than the plain reading: a refused header save
// keeps the boxes, a credit note without lines shows empty totals, only a print that ran
// posts, a blank number reverses nothing and a reversal reloads the status.

#include "NoteFixture.h"

#include "accounting/frmKVTNoteCredit.h"
#include "controls/FlexGrid.h"
#include "tests/support/RecordingReportRunner.h"

namespace accountingtest {
namespace {

using accounting::frmKVTNoteCredit;
using platform::vbCritical;
using platform::vbInformation;

// Fixture around one credit note, CN1, written against debit note DN2. SetUp scripts both notes
// with figures that agree with each other, `opened` brings the screen to the loaded note, and a
// test overrides single answers with a later `db.on`. The amounts, limits and totals expected
// below are all worked out from these rows.
class CreditNoteTest : public NoteTest {
protected:
    void SetUp() override
    {
        NoteTest::SetUp();
        accounting::registerCreditNoteScreen();
        // The figures fit together: 6% of the net 50 is 3, which makes 53. The DN2 named here is
        // what sends the screen on to read the debit note as well.
        db.on(QStringLiteral("acc_credit_note_master_get"),
              Response::row({"document_ref", "cn_date", "Status", "billto_code", "billto_name", "Street", "Building",
                             "Street3", "Town", "State", "post_code", "contact_person", "Remark", "Country",
                             "Currency", "payment_term", "gst_rate", "gst_amount", "cn_net", "cn_total", "Client",
                             "debit_note", "dn_date"},
                            {"BR0001", QDate(2026, 3, 1), "DATA ENTRY", "DEMO", "Demo Trading Co", "12 Jalan Demo",
                             "Menara Demo", "Level 3", "Kuala Lumpur", "WP", "50450", "Aminah", "Short delivery", "MY",
                             "MYR", "30 DAYS", "6", "3", "50", "53", "DEMO", "DN2", QDate(2026, 2, 20)}));
        db.on(QStringLiteral("acc_debit_note_master_get"), header(QStringLiteral("CLOSED")));
        db.on(QStringLiteral("acc_debit_note_detail_get"),
              Response::rows({"line_no", "billing_group", "bill_code", "bill_detail", "bill_ref", "bill_uom",
                              "line_gst_rate", "line_gst_amount", "unit_price", "Qty"},
                             {{1, "HANDLING", "ADH001", "Relabelling", "BR0001", "EA", "6", "9", "0.5", "300"},
                              {2, "HANDLING", "HDL001", "Wrapping", "BR0001", "EA", "6", "30", "12.5", "40"}}));
        db.on(QStringLiteral("acc_credit_note_detail_get"),
              Response::rows({"dn_line", "bill_code", "Qty", "unit_price", "amount", "billing_group", "bill_detail",
                              "bill_reference", "bill_uom", "line_gst_rate", "line_gst_amount", "line_total",
                              "cn_amount", "gst_amount", "cn_total"},
                             {{1, "ADH001", "100", "0.5", "50", "HANDLING", "Relabelling", "BR0001", "EA", "6", "3",
                               "53", 50, 3, 53}}));
    }

    // The screen with credit note CN1 opened through its look-up.
    frmKVTNoteCredit* opened()
    {
        auto* s = open<frmKVTNoteCredit>();
        // The choice is queued before the list is dropped, because the look-up takes its scripted
        // row at once and the loading follows within the same call.
        testsupport::scriptedLookups().queueRow({"CN1"});
        s->cboCreditNote_DropDown();
        // The loading has sent several reads by now. They are forgotten, so a test sees only its
        // own calls and messages.
        db.clearCalls();
        ui().clear();
        return s;
    }

    static void toDetails(frmKVTNoteCredit* s) { selectTab(s->tabOption, "DETAIL"); }
};

TEST_F(CreditNoteTest, OpeningACreditNoteLoadsItsHeaderDebitNoteAndLines)
{
    auto* s = open<frmKVTNoteCredit>();
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");
    EXPECT_EQ(s->toolBarLetters(), "CDGVPS") << "Get is offered though it does nothing";
    EXPECT_EQ(s->txtGSTrate->Text(), "6");
    EXPECT_EQ(s->cboCompany->Text(), "TORVEKA");
    db.clearCalls();
    testsupport::scriptedLookups().queueRow({"CN1"});
    // Typed in small letters on purpose: the box turns the number into capitals, and the look-up
    // is then asked with CN.
    s->cboCreditNote->setText(QStringLiteral("cn"));
    EXPECT_EQ(s->cboCreditNote->Text(), "CN");
    s->cboCreditNote_DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.mid(0, 4),
              (QStringList{"CREDIT", "TORVEKA", "CN", "DATA ENTRY"}));
    // Texts are compared letter for letter, including what stands in for the unused argument: ''
    // here, NULL for the debit note read next, and a small null when the debit note is chosen by
    // hand further down.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_credit_note_master_get")),
              QStringList{"acc_credit_note_master_get  N'TORVEKA', '',  N'CN1'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_debit_note_master_get")),
              QStringList{"acc_debit_note_master_get  N'TORVEKA', NULL,  N'DN2'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_debit_note_detail_get")),
              QStringList{"acc_debit_note_detail_get  N'TORVEKA',  N'DN2'"});
    // Read once for the totals, once more for the grid.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_credit_note_detail_get")),
              QStringList(2, "acc_credit_note_detail_get  N'TORVEKA',  N'CN1'"));
    EXPECT_EQ(s->cboDebitNote->Text(), "DN2");
    EXPECT_EQ(s->txtStreet3->Text(), "Level 3");
    // The tag keeps the plain number, while the credit note's total below is checked in its
    // display format, 53.00.
    EXPECT_EQ(s->txtDebitNoteTotal->Tag(), "689");
    EXPECT_EQ(s->cboLineNo->ListCount(), 2);
    EXPECT_EQ(s->txtCreditNoteTotal->Text(), "53.00") << "in the currency format";
    // The heading counts as a row, so one credited line makes two.
    EXPECT_EQ(s->Grid->Rows(), 2);

    // The debit-note look-up asks for the client's posted notes; choosing one keeps
    // address line 3, the state and the remark.
    testsupport::scriptedLookups().queueRow({"DN2"});
    db.clearCalls();
    s->cboDebitNote_DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.mid(0, 5),
              (QStringList{"DEBIT", "TORVEKA", "DN2", "CLOSED", "DEMO"}));
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_debit_note_master_get")),
              QStringList{"acc_debit_note_master_get  N'TORVEKA', null,  N'DN2'"});
    EXPECT_EQ(s->txtStreet3->Text(), "Level 3");
    EXPECT_EQ(s->txtRemark->Text(), "Short delivery");
    EXPECT_EQ(s->txtGSTrate->Text(), "8");
}

TEST_F(CreditNoteTest, TheCallTextsOfSavesDeletePostingAndReversal)
{
    auto* s = opened();
    db.on(QStringLiteral("acc_credit_note_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "credit_note", "Status"},
                        {0, "Credit note CN1 saved.", "", "CN1", "DATA ENTRY"}));
    // The quote in the remark must be doubled in the call text, or it would end the literal early.
    s->txtRemark->setText(QStringLiteral("O'Brien"));
    s->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_credit_note_update")),
              QStringList{"acc_credit_note_update  N'TORVEKA',  N'CN1',  N'BR0001',  {d'2026-03-01'},  N'DATA ENTRY',  "
                          "N'DEMO',  N'DEMO',  N'Demo Trading Co',  N'12 Jalan Demo',  N'Menara Demo',  "
                          "N'Kuala Lumpur',  N'MY',  N'50450',  N'Aminah',  N'MYR',  N'30 DAYS', 50, 6, 3, 53,  "
                          "N'O''Brien',  N'DN2',  N'ADMIN',  N'Level 3',  N'WP'"});
    EXPECT_EQ(ui().messages().last().style & vbInformation, vbInformation);

    // A new one goes without a number; the answered number tops the list.
    s->cmdClear();
    s->cboClient->setText(QStringLiteral("DEMO"));
    s->cboDebitNote->setText(QStringLiteral("DN2"));
    db.clearCalls();
    db.on(QStringLiteral("acc_credit_note_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "credit_note", "Status"},
                        {0, "Credit note CN7 created.", "", "CN7", "DATA ENTRY"}));
    s->cmdSave();
    // Without a number the second argument is NULL, which asks the server to create one. The date
    // is the screen's own 2 March 2026, because Clear has removed the loaded one.
    EXPECT_TRUE(db.textsTo(QStringLiteral("acc_credit_note_update")).value(0).startsWith(
        "acc_credit_note_update  N'TORVEKA', NULL, NULL,  {d'2026-03-02'},  N'DATA ENTRY',  N'DEMO', "));
    EXPECT_EQ(s->cboCreditNote->Text(), "CN7");

    // The line: every value as text.
    s = opened();
    toDetails(s);
    s->cboLineNo->setListIndex(0);
    s->cboLineNo_Click();
    // Choosing the debit line offers its full quantity of 300. This makes it a part credit, and
    // 100 is what the call must carry.
    s->txtQty->setText(QStringLiteral("100"));
    db.on(QStringLiteral("acc_credit_note_detail_update"), Response::status(0, "Line 1 saved."));
    db.clearCalls();
    s->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_credit_note_detail_update")),
              QStringList{"acc_credit_note_detail_update  N'TORVEKA',  N'CN1',  N'1',  N'HANDLING',  N'ADH001',  "
                          "N'Relabelling',  N'BR0001',  N'EA',  N'0.5',  N'100',  N'6',  N'ADMIN'"});
    EXPECT_EQ(db.count(QStringLiteral("acc_credit_note_detail_get")), 2); // the lines reloaded
    db.on(QStringLiteral("acc_credit_note_detail_delete"), Response::status(0, "Line 1 of credit note CN1 deleted."));
    // The line is chosen anew after the save, as a deletion on this tab needs one and otherwise
    // only shows a message.
    s->cboLineNo->setListIndex(0);
    s->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_credit_note_detail_delete")),
              QStringList{"acc_credit_note_detail_delete  N'TORVEKA',  N'CN1',  N'1',  N'ADMIN'"});
    EXPECT_EQ(ui().prompts().last(), "Line 1 of credit note CN1 deleted.");

    // A posting refused for a note the server does not know answers no status: the box
    // keeps its own. Posting shows the answered status; the reversal reloads it.
    selectTab(s->tabOption, "HEADER");
    db.on(QStringLiteral("acc_credit_note_close"),
          Response::row({"sqlstatus", "sqlmsg", "Status"}, {-1, "Credit note CN1 does not exist.", ""}));
    s->cmdPost->Click();
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");
    EXPECT_EQ(ui().prompts().last(), "Credit note CN1 does not exist.");
    // The refused posting was recorded too. Without clearing it, the list of one expected below
    // would find two calls.
    db.clearCalls();
    db.on(QStringLiteral("acc_credit_note_close"),
          Response::row({"sqlstatus", "sqlmsg", "Status"}, {0, "Credit note CN1 posted.", "CLOSED"}));
    s->cmdPost->Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_credit_note_close")),
              QStringList{"acc_credit_note_close  N'TORVEKA',  N'CN1',  N'ADMIN'"});
    EXPECT_EQ(s->txtStatus->Text(), "CLOSED");
    // This answer carries no status column, so the DATA ENTRY expected afterwards can only come
    // from reading the header again.
    db.on(QStringLiteral("reverse_credit_note_posting"), Response::status(0, "Posting of credit note CN1 reversed."));
    db.clearCalls();
    // The approval must be prepared before the click, since the reversal asks for it on the way.
    approveNext(true);
    s->cmdReverse->Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("reverse_credit_note_posting")),
              QStringList{"reverse_credit_note_posting  N'TORVEKA',  N'CN1',  N'ADMIN'"});
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");
    EXPECT_EQ(ui().messages().last().style & vbInformation, vbInformation);
}

TEST_F(CreditNoteTest, TheLineIsComputedAndHeldWithinItsLimits)
{
    auto* s = opened();
    toDetails(s);
    struct Case {
        const char* how; // "dn" a DN line chosen, "grid" a grid line clicked, "none" neither
        const char* box; // "qty" or "price"
        const char* typed;
        const char* kept;
        bool refused;
        const char* amount;
        const char* gst;
        const char* total;
    };
    const Case cases[] = {
        {"dn", "qty", "300", "300", false, "150", "9", "159"},   // equal to the debited quantity
        {"dn", "qty", "301", "300", true, "150", "9", "159"},    // above: back to the limit
        {"dn", "qty", "-5", "-5", false, "-2.5", "-0.15", "-2.65"},
        {"dn", "price", "0.6", "0.5", true, "150", "9", "159"},
        {"grid", "qty", "101", "100", true, "50", "3", "53"},    // the credited line is the limit
        {"none", "qty", "1", "", true, "0", "0", "0"},          // an empty limit is 0
    };
    for (const Case& c : cases) {
        // Clears the limits along with the boxes. Otherwise the "none" case would still be held to
        // the line of the case before it.
        s->Clear_Line_Fields();
        const QString how = QLatin1String(c.how);
        if (how == "dn") {
            s->cboLineNo->setListIndex(0);
            s->cboLineNo_Click();
        } else if (how == "grid") {
            s->Grid->setRow(1);
            s->Grid_Click();
        }
        controls::TextBox* box = QLatin1String(c.box) == "qty" ? s->txtQty : s->txtUnitPrice;
        ui().clear();
        box->setText(QLatin1String(c.typed));
        // The check is called directly, after the text is set. It puts the box back to its limit
        // if need be, so the amounts below are those of the kept value and not of the typed one.
        s->CheckCreditLimit(box);
        EXPECT_EQ(box->Text(), c.kept) << c.how << ' ' << c.typed;
        EXPECT_EQ(ui().prompts().contains("Crediting greater than debited not allowed."), c.refused) << c.typed;
        EXPECT_EQ(s->txtLineAmount->Text(), c.amount) << c.how << ' ' << c.typed;
        EXPECT_EQ(s->txtLineGSTAmount->Text(), c.gst) << c.how << ' ' << c.typed;
        EXPECT_EQ(s->txtLineTotal->Text(), c.total) << c.how << ' ' << c.typed;
    }
    // Quantity 3 at 10 and 7%: plain numbers, no rounding.
    s->txtQty->setText(QStringLiteral("3"));
    // `CheckCreditLimit` is not called here, so the empty limits left by the last case do not
    // interfere. 3 times 10 is 30, 7% of it is 2.1, and together they make 32.1.
    s->txtUnitPrice->setText(QStringLiteral("10"));
    s->txtLineGSTrate->setText(QStringLiteral("7"));
    EXPECT_EQ(s->txtLineAmount->Text(), "30");
    EXPECT_EQ(s->txtLineGSTAmount->Text(), "2.1");
    EXPECT_EQ(s->txtLineTotal->Text(), "32.1");
}

TEST_F(CreditNoteTest, GuardsAndChecksComeBeforeAnyCall)
{
    auto* s = open<frmKVTNoteCredit>();
    selectTab(s->tabOption, "DETAIL");
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify Credit Note number"});
    // Refused without a number, the DETAIL tab gives way to HEADER again, and the key and the
    // visible frame must agree on that.
    EXPECT_EQ(s->tabKey(), "HEADER");
    EXPECT_TRUE(s->fraHeader->isVisible());

    struct Case {
        const char* status;
        const char* company;
        const char* debitNote;
        const char* tab;
        const char* command; // "save" or "delete"
        const char* said;    // "" nothing said
        int icon;
    };
    // Each row breaks one condition, except the HEADER deletion with everything in place, which
    // neither says nor sends anything. WAITING shows that CLOSED is not the only status to stop a
    // change.
    const Case cases[] = {
        {"CLOSED", "TORVEKA", "DN2", "HEADER", "save", "Credit Note already closed, amendment not allowed.", vbInformation},
        {"DATA ENTRY", "", "DN2", "HEADER", "save", "Please specify company.", vbInformation},
        {"DATA ENTRY", "TORVEKA", "", "HEADER", "save", "Please specify debit note being credit against", vbCritical},
        {"DATA ENTRY", "TORVEKA", "DN2", "DETAIL", "save", "Please specify line being credited.", vbInformation},
        {"WAITING", "TORVEKA", "DN2", "HEADER", "delete", "Credit Note already closed, amendment not allowed.",
         vbInformation},
        {"DATA ENTRY", "TORVEKA", "", "HEADER", "delete", "Please specify debit note being credited.", vbInformation},
        {"DATA ENTRY", "TORVEKA", "DN2", "HEADER", "delete", "", 0},
        {"DATA ENTRY", "TORVEKA", "DN2", "DETAIL", "delete", "Please specify line to delete", vbInformation},
    };
    for (const Case& c : cases) {
        s = opened();
        selectTab(s->tabOption, c.tab);
        // Leaves no line chosen, which the two DETAIL cases need in order to reach their messages.
        s->Clear_Line_Fields();
        // Status, company and debit note are set after opening, because loading the note fills the
        // same boxes and would overwrite them.
        s->txtStatus->setText(QLatin1String(c.status));
        s->cboCompany->setText(QLatin1String(c.company));
        s->cboDebitNote->setText(QLatin1String(c.debitNote));
        ui().clear();
        db.clearCalls();
        if (QLatin1String(c.command) == "save")
            s->cmdSave();
        else
            s->cmdDelete();
        EXPECT_EQ(ui().prompts(), QLatin1String(c.said).isEmpty() ? QStringList() : QStringList{c.said}) << c.said;
        // A case that expects no message has icon 0 and skips this check, since there is no last
        // message to look at.
        if (c.icon)
            EXPECT_EQ(ui().messages().last().style & c.icon, c.icon) << c.said;
        // Counts calls of every kind, so a guard that came only after a read would fail too.
        EXPECT_EQ(db.calls().size(), 0) << c.said;
    }
}

TEST_F(CreditNoteTest, WhereTheScreenDoesBetterThanThePlainReading)
{
    // A refused header save keeps the number and status, with the error icon.
    auto* s = opened();
    // The refusal leaves the number and the status blank in its answer. Copying those over would
    // lose the note on screen, so both must be ignored when the status is -1.
    db.on(QStringLiteral("acc_credit_note_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "credit_note", "Status"},
                        {-1, "Debit note DN2 bills client DEMO.", "", "", ""}));
    s->cmdSave();
    EXPECT_EQ(s->cboCreditNote->Text(), "CN1");
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);

    // A credit note without lines shows empty totals.
    db.on(QStringLiteral("acc_credit_note_detail_get"), Response::empty());
    s->Load_Credit_Lines();
    // Empty and not 0.00, so that a total left over from the former lines cannot pass for this
    // note's.
    EXPECT_EQ(s->txtCreditNoteTotal->Text(), "");
    EXPECT_EQ(s->Grid->Rows(), 1);

    // Only a print that ran posts: not after a check stopped it, nor without a template.
    testsupport::RecordingReportRunner runner;
    db.on(QStringLiteral("acc_credit_note_close"),
          Response::row({"sqlstatus", "sqlmsg", "Status"}, {0, "Posted.", "CLOSED"}));
    s->cboDebitNote->setText(QString());
    s->cmdPrint();
    EXPECT_EQ(ui().prompts().last(), "Please specify debit note number.");
    s->cboDebitNote->setText(QStringLiteral("DN2"));
    db.on(QStringLiteral("get_menu_report"), Response::empty());
    s->cmdPrint();
    // Two prints have been tried, one stopped by the blank debit note and one by the missing
    // template, and neither may have posted.
    EXPECT_EQ(db.count(QStringLiteral("acc_credit_note_close")), 0);
    db.on(QStringLiteral("get_menu_report"), Response::row({"template_name"}, {"CreditNote.rpt"}));
    s->cmdPrint();
    // The list holds one entry after three attempts, so the first two never reached the runner.
    // The status below shows that the third went on to post.
    EXPECT_EQ(runner.runs, QStringList{"print CreditNote.rpt|TORVEKA|CN1"});
    EXPECT_EQ(s->txtStatus->Text(), "CLOSED");

    // A blank number reverses nothing and asks for no approval; TORVEKA1 reverses without it.
    s->cmdClear();
    db.clearCalls();
    s->cmdReverse->Click();
    EXPECT_EQ(db.count(QStringLiteral("reverse_credit_note_posting")), 0);
    s = opened();
    // The user changes after the note is opened, and no approval is prepared, yet the call goes
    // out under this user's name.
    g_oLogin->setUser_ID(QStringLiteral("TORVEKA1"));
    db.on(QStringLiteral("reverse_credit_note_posting"), Response::status(-1, "Credit note CN1 is DATA ENTRY."));
    s->cmdReverse->Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("reverse_credit_note_posting")),
              QStringList{"reverse_credit_note_posting  N'TORVEKA',  N'CN1',  N'TORVEKA1'"});
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
}

} // namespace
} // namespace accountingtest
