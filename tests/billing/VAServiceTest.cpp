// The value-added service pop-up against the recording database, opened as every screen
// opens it (Show_VA_Service): the document's services listed, row edits, the completeness
// check, the "no service" code, the delete and the updates sent on Done, and the pop-up
// staying open with its list when a statement did not run.

#include "billing/frmVAService.h"
#include "framework/DialogDrivers.h"
#include "tests/billing/BillingFixture.h"

namespace billingtest {
namespace {

using platform::vbCritical;

class VAServiceTest : public BillingTest {
protected:
    // Each test starts with an empty no-service code and the update flag at N. A test that needs
    // other settings calls config again before it opens the pop-up, and the later answers replace
    // these.
    void SetUp() override
    {
        BillingTest::SetUp();
        billing::registerVAServicePopup();
        db.on(QStringLiteral("system_gridtitle_get  N'VASERVICE'"), layout(6));
        // ADH001 comes back with a null quantity and ADH002 with 4. The null makes row 1 hold up
        // Done until something is entered there, while row 2 could be sent as loaded.
        db.on(QStringLiteral("value_add_activity_get"),
              Response::rows({"billing_group", "bill_code", "Description", "UOM", "Qty"},
                             {{"HANDLING", "ADH001", "Ad-hoc labelling", "EA", QVariant()},
                              {"HANDLING", "ADH002", "Shrink wrapping", "EA", 4}}));
        config(QStringLiteral(""), QStringLiteral("N"));
    }

    void config(const QString& noServiceCode, const QString& updateFlag)
    {
        db.on(QStringLiteral("get_system_config  N'NO ADHOC SERVICE'"), Response::row({"cfg_value"}, {noServiceCode}));
        db.on(QStringLiteral("get_system_config  N'VAS_UPDATE_FLAG'"), Response::row({"cfg_value"}, {updateFlag}));
    }

    // Opens the pop-up for receipt RC1 of DEMO and runs `act` on it while it is up;
    // answers whether the opener was told the services were recorded.
    bool openWith(const std::function<void(billing::frmVAService&)>& act)
    {
        // The handler is queued first because Show_VA_Service does not return until the pop-up is
        // done with, so nothing after that call could still act on it. The cast is unchecked: the
        // next modal to open has to be this pop-up.
        ui().queueModal([act](QWidget* w) {
            act(*static_cast<billing::frmVAService*>(w));
            return 0;
        });
        return Show_VA_Service({"DEMO", "GRN-7", "RC1", "C", ""});
    }

    // Works a row the way a user does: the click makes it the current one before the fields are
    // filled and the update button writes them back. Rows count from 1 because row 0 is the
    // heading, and grade 1 is the entry that reads BONDED.
    static void setQty(billing::frmVAService& p, int row, const char* qty, int grade = 0)
    {
        p.grdService->setRow(row);
        p.grdService_Click();
        p.txtBillQty->setText(QString::fromLatin1(qty));
        p.cboGradeType->setListIndex(grade);
        p.cmdBillServiceUpdate_Click();
    }
};

TEST_F(VAServiceTest, DoneRewritesTheDocumentsServicesOnceEveryRowHasAQuantity)
{
    const bool recorded = openWith([this](billing::frmVAService& p) {
        EXPECT_EQ(p.txtReference->Text(), "RC1");
        EXPECT_EQ(p.grdService->Rows(), 3);
        EXPECT_EQ(p.grdService->TextMatrix(2, 4), "4");
        EXPECT_FALSE(p.chkCompleted->isVisibleTo(&p));
        // A row without a quantity blocks Done.
        p.cmdAdhocClose_Click();
        EXPECT_TRUE(ui().prompts().last().startsWith("All entries required."));
        EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
        EXPECT_EQ(db.count(QStringLiteral("value_add_activity_update")), 0);
        // A quantity of 0 is no entered service; the grade shows again on the row.
        setQty(p, 1, "0");
        // Row 2 still holds its loaded 4 here, so a loaded quantity does not count as entered
        // either; the answer turns true once row 2 is updated to 6.
        EXPECT_FALSE(p.serviceEntered());
        setQty(p, 2, "6", 1);
        EXPECT_TRUE(p.serviceEntered());
        p.grdService->setRow(2);
        p.grdService_Click();
        EXPECT_EQ(p.cboGradeType->Text(), "BONDED");
        // This Done goes through because the 0 in row 1 satisfies the completeness check, though
        // it records nothing: one delete and a single update, for ADH002 with 6, are expected
        // below.
        p.cmdAdhocClose_Click();
    });
    EXPECT_TRUE(recorded);
    EXPECT_EQ(db.textsTo(QStringLiteral("value_add_activity_get")),
              QStringList{"value_add_activity_get  N'DEMO',  N'RC1'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("value_add_service_delete")),
              QStringList{"value_add_service_delete  N'DEMO',  N'RC1',  N'ADMIN'"});
    // GRN-7 is the second value given to Show_VA_Service, and the closing OK is what goes out
    // while the update flag is N. The grade picked on the row is not part of the statement.
    EXPECT_EQ(db.textsTo(QStringLiteral("value_add_activity_update")),
              QStringList{"value_add_activity_update  N'DEMO',  N'RC1',  N'HANDLING',  N'ADH002',  N'Shrink wrapping',  "
                          "N'EA', 6,  N'WAITING',  N'ADMIN',  N'GRN-7',  N'OK'"});
}

// With a code configured and no service entered, Done opens the code panel although row 1 has no
// quantity; the same state without a code gives the completeness message in the test above.
TEST_F(VAServiceTest, NothingEnteredAsksForTheConfiguredCode)
{
    config(QStringLiteral("NOVAS"), QStringLiteral("Y"));
    const bool recorded = openWith([this](billing::frmVAService& p) {
        EXPECT_TRUE(p.chkCompleted->isVisibleTo(&p));
        EXPECT_EQ(p.lblNoAdhocCode->Caption(), "Please enter 'NOVAS' and click OK.");
        p.cmdAdhocClose_Click();
        EXPECT_TRUE(p.picNoAdhocCode->isVisibleTo(&p));
        p.txtNoAdhocCode->setText(QStringLiteral("novas"));
        p.cmdNoAdhocCode_Click();
        EXPECT_EQ(ui().prompts().last(), "Please enter the above code to confirm no value-added service.");
        EXPECT_EQ(db.count(QStringLiteral("value_add_service_delete")), 0);
        p.cmdAbortAuthorisation_Click();
        EXPECT_FALSE(p.picNoAdhocCode->isVisibleTo(&p));
        p.cmdAdhocClose_Click();
        p.txtNoAdhocCode->setText(QStringLiteral("NOVAS"));
        p.cmdNoAdhocCode_Click();
    });
    EXPECT_TRUE(recorded);
    // The loaded lines are sent again, unticked Completed: PENDING.
    EXPECT_EQ(db.textsTo(QStringLiteral("value_add_activity_update")),
              QStringList{"value_add_activity_update  N'DEMO',  N'RC1',  N'HANDLING',  N'ADH002',  N'Shrink wrapping',  "
                          "N'EA', 4,  N'WAITING',  N'ADMIN',  N'GRN-7',  N'PENDING'"});
}

TEST_F(VAServiceTest, AStatementThatDidNotRunKeepsThePopUpOpenForDoneAgain)
{
    const bool recorded = openWith([this](billing::frmVAService& p) {
        setQty(p, 1, "3");
        db.on(QStringLiteral("value_add_activity_update"), Response::failure(50000, QStringLiteral("Deadlock")));
        p.cmdAdhocClose_Click();
        EXPECT_NE(p.Tag(), "DONE");
        EXPECT_EQ(p.grdService->TextMatrix(1, 4), "3");
        db.on(QStringLiteral("value_add_activity_update"), Response::status(0, QStringLiteral("Recorded.")));
        // Forgets the failed attempt's calls, so the counts below are the retry's alone: one
        // delete and an update for each of the two rows, 3 and 4, which means the whole set is
        // sent again.
        db.clearCalls();
        p.cmdAdhocClose_Click();
        EXPECT_EQ(db.count(QStringLiteral("value_add_service_delete")), 1);
        EXPECT_EQ(db.count(QStringLiteral("value_add_activity_update")), 2);
    });
    EXPECT_TRUE(recorded);
}

TEST_F(VAServiceTest, AbortRecordsNothing)
{
    const bool recorded = openWith([](billing::frmVAService& p) {
        setQty(p, 1, "3");
        p.cmdAbort_Click();
    });
    EXPECT_FALSE(recorded);
    EXPECT_EQ(db.count(QStringLiteral("value_add_service_delete")), 0);
}

} // namespace
} // namespace billingtest
