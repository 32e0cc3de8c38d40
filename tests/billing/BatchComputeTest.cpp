// The batch billing computation against the recording database: the tabs' lists and
// titles, the ticks, Compute's call per ticked row and tab (a billing reference drawn per
// client row), and where the screen does better than the plain reading: a computed row
// unticked, a positive status marking the row, the completion message counting the rows.

#include "billing/frmKVTBatchBillCompute.h"
#include "tests/billing/BillingFixture.h"

namespace billingtest {
namespace {

// Opens the batch billing screen over scripted answers and follows a row from list to tick to
// computation. Choosing a tab decides which list is read and which procedure Compute calls; the
// tick in column 0 picks the rows, and the outcome is written back into the grid. Client rows draw
// a billing reference before their call, document rows do not. A tick has to be set after the list
// is loaded, since loading fills the grid anew.
class BatchComputeTest : public BillingTest {
protected:
    // Registers titles and lists before the opening, because the screen asks for them while it
    // opens. Clearing the calls afterwards drops the log but keeps the answers.
    billing::frmKVTBatchBillCompute* openBatch()
    {
        // Five columns for clients and six for documents: the last one, column 4 or column 5,
        // takes the mark of a computed row.
        db.on(QStringLiteral("system_gridtitle_get  N'BILLBATCHSRV'"), layout(5));
        db.on(QStringLiteral("system_gridtitle_get  N'BILLBATCHDOC'"), layout(6));
        db.on(QStringLiteral("get_billable_client"),
              Response::rows({"flag", "client", "client_name", "quotation_no", "bill_ref"},
                             {{"N", "ACME", "Acme", "QT2", ""}, {"N", "DEMO", "Demo", "QT1", ""},
                              {"N", "ZETA", "Zeta", "QT3", ""}}));
        db.on(QStringLiteral("get_billable_document"),
              Response::rows({"flag", "client", "doc_date", "document_no", "status", "computed"},
                             {{"N", "DEMO", QDate(2026, 3, 1), "RC1", "CLOSED", ""},
                              {"N", "DEMO", QDate(2026, 3, 2), "RC2", "CLOSED", ""}}));
        // Becomes the first argument of get_next_seq, seen as N'WH01' in the expected call.
        g_sClientWarehouse = QStringLiteral("WH01");
        auto* s = open<billing::frmKVTBatchBillCompute>();
        db.clearCalls();
        return s;
    }

    // Starts at row 1 to leave out the titles, so a grid without rows gives an empty list.
    static QStringList column(const controls::FlexGrid* grid, int col)
    {
        QStringList cells;
        for (int r = 1; r < grid->Rows(); ++r)
            cells << grid->TextMatrix(r, col);
        return cells;
    }
};

TEST_F(BatchComputeTest, TheTabsListDocumentsOfAClientOrClientsOfAType)
{
    auto* s = openBatch();
    // The first tab: receipts, titled, empty without a client.
    EXPECT_EQ(s->tabKey(), "RECEIPT");
    EXPECT_TRUE(s->fraClient->isVisibleTo(s));
    // Asks for visibility relative to the form, so the answer does not depend on the form being on
    // the display.
    EXPECT_FALSE(s->fraDate->isVisibleTo(s));
    EXPECT_EQ(s->Grid->TextMatrix(0, 3), "Receipt Number");
    EXPECT_EQ(s->Grid->Rows(), 1);
    EXPECT_EQ(s->dtpFrom->date(), QDate(2026, 3, 2));

    s->cboClient->setText(QStringLiteral("DEMO"));
    s->Load_Document_List();
    EXPECT_EQ(db.textsTo(QStringLiteral("get_billable_document")),
              QStringList{"get_billable_document  N'SYSADMIN',  N'TORVEKA',  N'RECEIPT',  N'DEMO'"});
    EXPECT_EQ(column(s->Grid, 3), (QStringList{"RC1", "RC2"}));

    selectTab(s->tabOption, "SALESORDER");
    EXPECT_EQ(s->Grid->TextMatrix(0, 3), "Sales Order Number");
    selectTab(s->tabOption, "STORAGE");
    EXPECT_TRUE(s->fraDate->isVisibleTo(s));
    EXPECT_FALSE(s->fraClient->isVisibleTo(s));
    // The client types need no client typed in: choosing the tab is enough to read the list.
    EXPECT_EQ(db.textsTo(QStringLiteral("get_billable_client")),
              QStringList{"get_billable_client  N'SYSADMIN',  N'TORVEKA',  N'STORAGE'"});
    EXPECT_EQ(column(s->Grid, 1), (QStringList{"ACME", "DEMO", "ZETA"}));

    // Ticks: a click toggles, anything but "Y" counts as unticked.
    s->Grid->setTextMatrix(2, 0, QStringLiteral("y"));
    // Grid_Click works on the current row, so the row is set before the handler is called
    // directly.
    s->Grid->setRow(2);
    s->Grid_Click();
    // The small y counted as unticked, so the click ticked the row instead of clearing it.
    EXPECT_EQ(s->Grid->TextMatrix(2, 0), "Y");
    s->Grid_Click();
    EXPECT_EQ(s->Grid->TextMatrix(2, 0), "N");
    s->cmdSelect->setValue(true);
    EXPECT_EQ(column(s->Grid, 0), (QStringList{"Y", "Y", "Y"}));
    s->cmdUnSelect->setValue(true);
    EXPECT_EQ(column(s->Grid, 0), (QStringList{"N", "N", "N"}));

    // Changing the company empties the list and the client.
    testsupport::scriptedLookups().queueCancel();
    s->cboCompany_DropDown();
    // The list and client go even though the lookup was cancelled.
    EXPECT_EQ(s->Grid->Rows(), 1);
    EXPECT_EQ(s->cboClient->Text(), "");
}

TEST_F(BatchComputeTest, ComputeSendsOneCallPerTickedRowAndUnticksTheComputed)
{
    auto* s = openBatch();
    // Nothing listed: nothing at all.
    s->cmdCompute->setValue(true);
    EXPECT_TRUE(ui().prompts().isEmpty());

    struct Case {
        const char* tab;
        const char* call;
    };
    // STORAGE and SYSTEM share a procedure and differ in its type argument; ADHOC and FIXED have
    // their own, with two more flags. The same day stands as start and end of the period.
    const Case cases[] = {
        {"STORAGE", "acc_billable_service_calculate  N'DEMO',  N'BR00000007',  N'STORAGE',  {d'2026-03-02'},  "
                    "{d'2026-03-02'},  N'ADMIN'"},
        {"SYSTEM", "acc_billable_service_calculate  N'DEMO',  N'BR00000007',  N'SYSTEM',  {d'2026-03-02'},  "
                   "{d'2026-03-02'},  N'ADMIN'"},
        {"ADHOC", "acc_service_adhoc_update  N'DEMO',  N'BR00000007',  N'ADHOC',  {d'2026-03-02'},  "
                  "{d'2026-03-02'},  N'ADMIN',  N'Y',  N'Y'"},
        {"FIXED", "acc_service_flat_charge_update  N'DEMO',  N'BR00000007',  N'FIXED',  {d'2026-03-02'},  "
                  "{d'2026-03-02'},  N'ADMIN',  N'Y',  N'Y'"},
    };
    // A standing answer: each of the four cases draws this same reference.
    db.on(QStringLiteral("get_next_seq"), Response::row({"next_seq"}, {"BR00000007"}));
    for (const Case& c : cases) {
        selectTab(s->tabOption, c.tab);
        // Row 2 is DEMO, the client in the expected calls. Ticked after the tab is chosen, as that
        // loads the list.
        s->Grid->setTextMatrix(2, 0, QStringLiteral("Y"));
        db.clearCalls();
        ui().clear();
        // The common beginning lets one answer serve all three accounting procedures.
        db.on(QStringLiteral("acc_"), Response::status(0, QStringLiteral("Computed.")));
        s->cmdCompute->setValue(true);
        EXPECT_EQ(db.texts().filter(QStringLiteral("acc_")), QStringList{QString::fromLatin1(c.call)}) << c.tab;
        EXPECT_EQ(db.textsTo(QStringLiteral("get_next_seq")),
                  QStringList{"get_next_seq  N'WH01',  N'BILLING REF',  N'ADMIN', NULL"})
            << c.tab;
        EXPECT_EQ(s->Grid->TextMatrix(2, 4), "BR00000007") << c.tab;
        EXPECT_EQ(s->Grid->TextMatrix(2, 0), "N") << c.tab;
    }

    // Three ticked clients: a reference each; a refusal leaves its row ticked and unmarked, a
    // success with a message marks it; the message counts both.
    selectTab(s->tabOption, "STORAGE");
    s->Set_All_Flags(QStringLiteral("Y"));
    db.clearCalls();
    ui().clear();
    // Queued answers are used up in the order of the calls, so they alternate: a reference, then
    // the computation. ACME gets 0, DEMO -1 and ZETA 100.
    db.queue(Response::row({"next_seq"}, {"BR00000011"}));
    db.queue(Response::status(0, QStringLiteral("Computed.")));
    db.queue(Response::row({"next_seq"}, {"BR00000012"}));
    db.queue(Response::status(-1, QStringLiteral("Client DEMO has no active quotation for the period.")));
    db.queue(Response::row({"next_seq"}, {"BR00000013"}));
    db.queue(Response::status(100, QStringLiteral("Computed with a warning.")));
    s->cmdCompute->setValue(true);
    EXPECT_EQ(db.count(QStringLiteral("get_next_seq")), 3);
    // DEMO drew BR00000012 before it was refused; the number is spent but not written to the row.
    EXPECT_EQ(column(s->Grid, 4), (QStringList{"BR00000011", "", "BR00000013"}));
    // The refused row keeps its tick, so another Compute would take up DEMO alone.
    EXPECT_EQ(column(s->Grid, 0), (QStringList{"N", "Y", "N"}));
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith("Batch Computation Completed"));
    // Statuses 0 and 100 count as computed and -1 as failed, which gives 2 and 1.
    EXPECT_TRUE(ui().prompts().first().contains("Computed: 2, failed: 1")) << ui().prompts().first().toStdString();

    // Documents: the receipt's computation with the document number, marked in column 5.
    selectTab(s->tabOption, "RECEIPT");
    s->cboClient->setText(QStringLiteral("DEMO"));
    s->Load_Document_List();
    // Ticks RC1 alone; RC2 stays unticked to show that it is passed over.
    s->Grid->setTextMatrix(1, 0, QStringLiteral("Y"));
    db.clearCalls();
    db.on(QStringLiteral("billable_activity_receipt_compute"), Response::status(0, QStringLiteral("Computed.")));
    s->cmdCompute->setValue(true);
    EXPECT_EQ(db.textsTo(QStringLiteral("billable_activity_receipt_compute")),
              QStringList{"billable_activity_receipt_compute  N'ADMIN',  N'DEMO',  N'RC1'"});
    EXPECT_EQ(db.count(QStringLiteral("get_next_seq")), 0);
    // A document is marked with its own number, as no billing reference was drawn for it.
    EXPECT_EQ(column(s->Grid, 5), (QStringList{"RC1", ""}));
}

} // namespace
} // namespace billingtest
