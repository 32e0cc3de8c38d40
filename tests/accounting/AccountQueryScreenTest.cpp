// The account query against the recording database: each menu Tag's mode, labels, frame
// and letters; the summary and details calls per mode; the Details guard and the summary's
// scroll position; a partner chosen disabling the tab strip until a row click; Clear by
// mode; the reconciliation's fields, its call and the blank reference sending nothing.

#include "NoteFixture.h"

#include "accounting/frmKVTQueryAccount.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "tests/support/ScriptedLookupWindow.h"

namespace accountingtest {
namespace {

using accounting::frmKVTQueryAccount;

// One menu Tag and the mode the parameter table gives for it. SetUp scripts its answers from this
// table and the first test loops over it, so a new row is both answered and checked.
struct TagMode {
    const char* tag;
    const char* mode;
};
const TagMode kTags[] = {{"g_fPayable", "AP"},
                         {"g_fDebit", "DN"},
                         {"g_fCredit", "CN"},
                         {"g_fBank", "BANK"},
                         {"g_fBankReconcile", "BRC"}};

QStringList collapsed(const QStringList& texts)
{
    // Trims each text and reduces every run of white space to one space, so the expected calls do
    // not depend on how the screen spaces its arguments.
    QStringList out;
    for (const QString& t : texts)
        out.append(t.simplified());
    return out;
}

// Scripts the answers every test starts from and keeps track of the screens opened. A test may
// script a procedure again later to change what the next call receives.
class AccountQueryTest : public NoteTest {
protected:
    void SetUp() override
    {
        NoteTest::SetUp();
        accounting::registerQueryAccountScreen();
        // The screen gets its mode from this answer and not from the Tag's own text, so the
        // parameter look-up is part of what the tests cover.
        for (const TagMode& t : kTags)
            db.on(QStringLiteral("get_parameters  N'OPTION_TYPE',  N'%1'").arg(QLatin1String(t.tag)),
                  Response::row({"param_value"}, {t.mode}));
        QList<QVariantList> rows;
        // Thirty documents, DOC01 to DOC30, padded to two digits. The number is large so that the
        // grid has something to scroll. The last column is null: no cheque is encashed yet.
        for (int i = 1; i <= 30; ++i)
            rows.append({QStringLiteral("DOC%1").arg(i, 2, 10, QChar(u'0')), "PBB900100", "004512",
                         QDate(2026, 2, 10), QVariant()});
        db.on(QStringLiteral("frmQueryAccount2_header_get"),
              Response::rows({"payment_ref", "x", "check_no", "check_date", "encash_date"}, rows));
        db.on(QStringLiteral("frmQueryAccount2_detail_get"), Response::rows({"line_no", "code"}, {{"1", "FRT001"}}));
    }

    void TearDown() override
    {
        // The screens go before the base fixture is torn down, so none of them outlives what it
        // was opened on. A screen already destroyed reads as null here and is skipped.
        for (const auto& s : opened_)
            if (s)
                s->Unload();
        NoteTest::TearDown();
    }

    // An instance opened as the menu opens it: loaded, then tagged, then shown.
    frmKVTQueryAccount* openTagged(const char* tag)
    {
        // Created without a parent; opened_ only watches it, and TearDown unloads it.
        auto* s = new frmKVTQueryAccount;
        opened_ << s;
        s->Load();
        s->setTag(QString::fromLatin1(tag));
        s->Show();
        s->activate();
        return s;
    }

    // Returns the calls to one procedure in the form the tests compare. Comparing the whole list
    // with a single text also proves that there was exactly one call since the last clearCalls.
    QStringList sent(const char* procedure) const { return collapsed(db.textsTo(QString::fromLatin1(procedure))); }

    // Sets the row and the selection's end together, then calls the handler directly, so no mouse
    // event or visible cell is needed.
    static void clickRow(frmKVTQueryAccount* s, int row)
    {
        s->grdQuery->setRow(row);
        s->grdQuery->setRowSel(row);
        s->grdQuery_Click();
    }

    // Guarded pointers, because a screen may be gone before TearDown reaches it.
    QList<QPointer<frmKVTQueryAccount>> opened_;
};

TEST_F(AccountQueryTest, EachTagTakesItsModeLabelsFrameAndLetters)
{
    for (const TagMode& t : kTags) {
        // Drops the previous instance's calls, so the summary checked below can only come from the
        // screen opened next.
        db.clearCalls();
        auto* s = openTagged(t.tag);
        // BRC is the one mode that shows the reconciliation frame and adds the letter S to the
        // toolbar.
        const bool reconcile = QLatin1String(t.mode) == QLatin1String("BRC");
        EXPECT_EQ(s->mode(), QLatin1String(t.mode)) << t.tag;
        EXPECT_EQ(s->lblClient->Caption(), QLatin1String(t.mode) == QLatin1String("AP") ? "Creditor" : "Client")
            << t.tag;
        EXPECT_EQ(s->fraReconciliation->isVisibleTo(s), reconcile) << t.tag;
        EXPECT_EQ(s->toolBarLetters(), reconcile ? "CGS" : "CG") << t.tag;
        // The first summary goes before any status is chosen: NULL, every status.
        EXPECT_EQ(sent("frmQueryAccount2_header_get"),
                  QStringList{QStringLiteral("frmQueryAccount2_header_get N'%1H', N'TORVEKA', NULL, NULL, NULL, "
                                             "{d'2026-01-01'}")
                                  .arg(QLatin1String(t.mode))})
            << t.tag;
        // Three choices are listed but none is selected, which agrees with the NULL sent as status
        // in the first summary.
        EXPECT_EQ(s->cboStatus->ListCount(), 3);
        EXPECT_EQ(s->cboStatus->ListIndex(), -1);
    }
}

TEST_F(AccountQueryTest, RowClickDetailsAndBackToTheSummaryWhereItWas)
{
    auto* s = openTagged("g_fPayable");
    // Clear puts the status at ALL, so the summary expected below carries N'ALL' where the opening
    // one carried NULL.
    s->cmdClear();
    db.clearCalls();
    // Details before a row: the screen's message, and the summary read again.
    selectTab(s->tabOption, "DETAILS");
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith(QStringLiteral("Please select document.")));
    // The mask keeps only the icon part of the message style, so the buttons chosen do not affect
    // the check.
    EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbCritical);
    // The refused change must put the strip back on the summary, or the tab and the list shown
    // would disagree.
    EXPECT_EQ(s->tabOption->SelectedItem()->Key(), "SUMMARY");
    EXPECT_EQ(sent("frmQueryAccount2_header_get"),
              QStringList{"frmQueryAccount2_header_get N'APH', N'TORVEKA', NULL, NULL, N'ALL', {d'2026-01-01'}"});
    s->grdQuery->setTopRow(5);
    // The grid may limit the requested top row, so the actual value is read back. The assertion
    // after it makes sure the list really scrolled; at the first row, the final comparison would
    // pass without anything being restored.
    const int top = s->grdQuery->TopRow();
    ASSERT_GT(top, 1);
    // Row 14 holds DOC14, because the list starts right below a single heading row.
    clickRow(s, 14);
    EXPECT_EQ(s->selectedDocument(), "DOC14");
    db.clearCalls();
    selectTab(s->tabOption, "DETAILS");
    // Details use the mode with a D, as the summary uses it with an H: APD and APH for payables.
    EXPECT_EQ(sent("frmQueryAccount2_detail_get"),
              QStringList{"frmQueryAccount2_detail_get N'APD', N'TORVEKA', N'DOC14'"});
    selectTab(s->tabOption, "SUMMARY");
    // Going back drops the chosen document but keeps the scroll position, so Details needs a new
    // row click.
    EXPECT_EQ(s->selectedDocument(), QString());
    EXPECT_EQ(s->grdQuery->TopRow(), top);
}

TEST_F(AccountQueryTest, APartnerChosenReloadsAndLocksDetailsUntilARowClick)
{
    struct Case {
        const char* tag;
        const char* kind;
    };
    // The kind of look-up depends on the mode: payables ask for COMPANYTRADE, debit notes for
    // COMPANY CLIENT.
    for (const Case& c : {Case{"g_fPayable", "COMPANYTRADE"}, Case{"g_fDebit", "COMPANY CLIENT"}}) {
        auto* s = openTagged(c.tag);
        // The answer is queued before the drop-down opens, since the look-up takes it during that
        // call.
        testsupport::scriptedLookups().queueRow({"HAULCO", "Haulage Co"});
        db.clearCalls();
        s->cboClient_DropDown();
        EXPECT_EQ(s->cboClient->Text(), "HAULCO") << c.tag;
        EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), QLatin1String(c.kind)) << c.tag;
        // The reload leaves no row chosen, so the strip stays disabled until the row click further
        // down enables it.
        EXPECT_FALSE(s->tabOption->isEnabled()) << c.tag;
        ASSERT_EQ(sent("frmQueryAccount2_header_get").size(), 1) << c.tag;
        EXPECT_TRUE(sent("frmQueryAccount2_header_get").first().contains(QStringLiteral("N'HAULCO'"))) << c.tag;
        clickRow(s, 2);
        EXPECT_TRUE(s->tabOption->isEnabled()) << c.tag;
    }
    // Without a company nothing is looked up or sent.
    auto* s = openTagged("g_fCredit");
    s->cboCompany->setText(QString());
    // Opening the screen sends a summary of its own. Clearing here leaves only what the drop-down
    // and Get would send, and the count of 0 covers both.
    db.clearCalls();
    s->cboClient_DropDown();
    s->cmdGet();
    EXPECT_EQ(db.count(QStringLiteral("frmQueryAccount2_header_get")), 0);
}

TEST_F(AccountQueryTest, ReconciliationShowsTheChequeAndRecordsItsEncashment)
{
    // Opened before the answer is scripted again, so the list still has its thirty rows and row 3
    // is DOC03. Only the read made by the click receives the single cheque row.
    auto* s = openTagged("g_fBankReconcile");
    // The one document's row, as the server answers a summary read for it.
    db.on(QStringLiteral("frmQueryAccount2_header_get"),
          Response::rows({"payment_ref", "x", "check_no", "check_date", "encash_date"},
                         {{"PBB900100", "DEPOSIT", "004512", QDate(2026, 2, 10), QVariant()}}));
    clickRow(s, 3);
    EXPECT_EQ(s->txtReference->Text(), "PBB900100");
    EXPECT_EQ(s->txtCheckNo->Text(), "004512");
    EXPECT_EQ(s->txtCheckDate->Text(), "10/02/2026");
    // The last call is the one made by the click. It names DOC03 as the fourth argument and leaves
    // partner and status NULL.
    EXPECT_EQ(sent("frmQueryAccount2_header_get").last(),
              "frmQueryAccount2_header_get N'BRCH', N'TORVEKA', NULL, N'DOC03', NULL, {d'2026-01-01'}");
    s->dtpEncashDate->setValue(QDateTime(QDate(2026, 2, 20), QTime(0, 0)));
    db.on(QStringLiteral("acc_bank_check_reconcile"), Response::status(0, "Cheque 004512 reconciled."));
    // Cleared right before saving, so the single summary counted below is the refresh that follows
    // a successful save.
    db.clearCalls();
    s->cmdSave();
    EXPECT_EQ(sent("acc_bank_check_reconcile"),
              QStringList{"acc_bank_check_reconcile N'TORVEKA', N'PBB900100', {d'2026-02-20'}, N'ADMIN'"});
    EXPECT_EQ(db.count(QStringLiteral("frmQueryAccount2_header_get")), 1); // Get follows
    EXPECT_TRUE(ui().prompts().isEmpty());                                // errors only

    // Clear keeps the list, blanks the four fields, the encashment today.
    const int rows = s->grdQuery->Rows();
    // The row count taken before is the measure here: in this mode Clear must leave the list
    // alone, unlike in the bank query tested last.
    s->cmdClear();
    EXPECT_EQ(s->grdQuery->Rows(), rows);
    EXPECT_EQ(s->txtReference->Text(), QString());
    EXPECT_EQ(s->dtpEncashDate->date(), QDate(2026, 3, 2));
    EXPECT_EQ(s->cboStatus->Text(), "ALL");

    // A blank reference sends nothing and asks for a document.
    db.clearCalls();
    s->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("acc_bank_check_reconcile")), 0);
    ASSERT_FALSE(ui().prompts().isEmpty());
    EXPECT_TRUE(ui().prompts().last().startsWith(QStringLiteral("Please select document.")));

    // A refusal shows its status row with the error icon.
    s->txtReference->setText(QStringLiteral("PBB900100"));
    db.on(QStringLiteral("acc_bank_check_reconcile"),
          Response::status(-1, "Encashment date is before the cheque date."));
    // Removes the message of the blank reference, so the count of 1 belongs to the refusal alone.
    ui().clear();
    s->cmdSave();
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages().first().prompt.startsWith(QStringLiteral("Encashment date is before")));
    EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbCritical);
}

TEST_F(AccountQueryTest, QueryInstancesClearTheirListAndIgnoreSave)
{
    auto* s = openTagged("g_fBank");
    // Makes sure there are rows to remove; on an empty list the check after Clear would prove
    // nothing.
    ASSERT_GT(s->grdQuery->Rows(), 1);
    db.clearCalls();
    s->cmdSave();
    // Looks at every text sent and not only the reconciliation, so Save must not touch the
    // database at all in this mode.
    EXPECT_TRUE(db.texts().isEmpty());
    s->cmdClear();
    // Only the fixed heading rows may remain.
    EXPECT_EQ(s->grdQuery->Rows(), s->grdQuery->FixedRows());
}

} // namespace
} // namespace accountingtest
