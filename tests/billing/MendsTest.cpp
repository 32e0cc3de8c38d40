// The billing screens' guards, and what they do where the plain reading would lose or
// misreport work: a refused header save keeps the reference; the client master copied only
// for another client; the surcharge of each line; a saved line the grid no longer holds; a
// negative unit rate refused on save; every type's failed computation reported; the client,
// reference and period taken once per computation; ticks counted from the grid; refused
// ticked deletions shown; a deleted line's fields cleared; answers without a row.

#include "BillingFixture.h"

#include "framework/Globals.h"
#include "framework/MainWindowRef.h"
#include "tests/support/RecordingReportRunner.h"

#include <QTimer>

namespace billingtest {
namespace {

using platform::vbCritical;
using platform::vbInformation;
using platform::vbNo;
using platform::vbYes;

using RecordingRunner = testsupport::RecordingReportRunner;

// ---- the quotation screen --------------------------------------------------------------------

TEST_F(BillingTest, TheQuotationScreenOpensOnANewQuotationOfTheCurrentCompany)
{
    auto* s = open<billing::frmKVTBillingSetup>();
    EXPECT_EQ(s->tabKey(), "HEADER");
    EXPECT_TRUE(s->fraHeader->isVisibleTo(s));
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");
    EXPECT_EQ(s->cboCompany->Text(), "TORVEKA");
    EXPECT_EQ(s->cboClient->Text(), "");
    // The expected day is fixed at 2 March 2026, so this holds only while the screen takes its
    // current day from a source the tests control and not from the real calendar.
    for (controls::DTPicker* picker : {s->dtpDate, s->dtpValidFrom, s->dtpValidTill})
        EXPECT_EQ(picker->date(), QDate(2026, 3, 2));
    EXPECT_EQ(items(s->cboFreeMethod), (QStringList{"NA", "FIRST DAYS"}));
    EXPECT_EQ(items(s->cboMinChargeOption), (QStringList{"", "MINIMUM", "STEP"}));
    // Eight characters are just enough for 99999999, the end that an open tier shows in the tier
    // test further down.
    EXPECT_EQ(s->txtTierTo->MaxLength(), 8);
}

TEST_F(BillingTest, TabsNeedAQuotationAndTheRatesALine)
{
    auto* s = open<billing::frmKVTBillingSetup>();
    selectTab(s->tabPage, "TERMS");
    EXPECT_EQ(ui().prompts().last(), "Please select / create quotation.");
    EXPECT_EQ(s->tabKey(), "HEADER");

    // The text in the box alone satisfies the guard: nothing is loaded here, yet TERMS opens on
    // the next switch.
    s->cboQuotation->setText(QStringLiteral("QT1"));
    selectTab(s->tabPage, "TERMS");
    EXPECT_EQ(s->lastTabKey(), "TERMS");
    // RATE needs a detail line as well as a quotation, and none has been chosen. The refused
    // switch must put the screen back on TERMS, the last tab that was accepted, and not on HEADER
    // where it started.
    selectTab(s->tabPage, "RATE");
    EXPECT_TRUE(ui().prompts().last().startsWith("Please specify billing detail line."));
    EXPECT_EQ(s->tabKey(), "TERMS");

    s->txtStatus->setText(QStringLiteral("DELETED"));
    selectTab(s->tabPage, "DETAIL");
    EXPECT_EQ(ui().prompts().last(), "Quotation have been deleted.");
    EXPECT_EQ(s->tabKey(), "TERMS");
}

TEST_F(BillingTest, BelowLevelFiftyAConfirmedQuotationIsNotAmendedOnAnyTab)
{
    auto* s = openQuotation(QStringLiteral("ACTIVE"));
    // The level is lowered only after the quotation is open, so the refusal comes from the save
    // and not from loading. 40 is refused here, and 50 passes further down with the same
    // quotation.
    g_oLogin->setAccessLvl(40);
    // HEADER comes last on purpose: the save at level 50 after the loop runs on whichever tab the
    // loop left open, and it is expected to call the master update.
    for (const char* tab : {"TERMS", "HEADER"}) {
        selectTab(s->tabPage, tab);
        // Choosing a tab may itself ask the server for data. Clearing the record here leaves only
        // what the save sends, so an empty list proves the save stopped before any call.
        db.clearCalls();
        s->cmdSave();
        EXPECT_EQ(ui().prompts().last(), "Quotation have been confirmed or deleted.\r\rAmendment not allowed.") << tab;
        EXPECT_TRUE(db.textsTo(QStringLiteral("acc_service_quotation")).isEmpty()) << tab;
    }
    g_oLogin->setAccessLvl(50);
    db.on(QStringLiteral("acc_service_quotation_master_update"),
          statusRow(0, "Saved.", "", {"quotation_no"}, {"QT1"}));
    s->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("acc_service_quotation_master_update")), 1);
}

TEST_F(BillingTest, ARefusedHeaderSaveShowsAnErrorAndKeepsTheReference)
{
    auto* s = openQuotation(QStringLiteral("DATA ENTRY"));
    // The refusal comes with a row whose quotation_no is blank. Copying that column into the box
    // without looking at the status would wipe QT1 and leave the user with no reference to correct
    // and save again.
    db.on(QStringLiteral("acc_service_quotation_master_update"),
          statusRow(-1, "The quotation's validity ends before it starts.", "", {"quotation_no"}, {""}));
    s->cmdSave();
    EXPECT_EQ(ui().messages().last().style, vbCritical);
    EXPECT_EQ(s->cboQuotation->Text(), "QT1");
    // An answer without its row ends the save without a word.
    db.on(QStringLiteral("acc_service_quotation_master_update"), Response::empty());
    // The earlier error is still the last message, so looking at the last message could not show
    // that nothing new appeared. The number of messages before and after can.
    const int shown = ui().messages().size();
    s->cmdSave();
    EXPECT_EQ(ui().messages().size(), shown);
    EXPECT_EQ(s->cboQuotation->Text(), "QT1");
}

TEST_F(BillingTest, LeavingTheClientBoxCopiesTheClientMasterOnlyForAnotherClient)
{
    auto* s = open<billing::frmKVTBillingSetup>();
    db.on(QStringLiteral("acc_service_quotation_get"),
          Response::row({"Client", "Status", "Currency", "payment_term", "Street", "contact_person"},
                        {"DEMO", "ACTIVE", "SGD", "COD", "Quoted Street", "Quoted Contact"}));
    // Every address and payment value differs from the quotation's own, so each box shows which of
    // the two answers filled it.
    db.on(QStringLiteral("get_client"),
          Response::row({"client_name", "contact_person", "Street", "payment_term", "Currency"},
                        {"Acme Consumer Goods", "Lee Wei", "88 Industrial Park", "30 DAYS", "MYR"}));
    s->cboQuotation->setText(QStringLiteral("QT1"));
    s->GetQuotation();
    EXPECT_EQ(s->txtStreet->Text(), "Quoted Street");
    // The client is still DEMO, the one the quotation was loaded with. Fetching the master again
    // here would replace the street, contact, payment term and currency agreed in the quotation
    // with the client's general ones.
    s->GetClientDetails();
    EXPECT_EQ(db.count(QStringLiteral("get_client ")), 0);
    EXPECT_EQ(s->txtStreet->Text(), "Quoted Street");
    EXPECT_EQ(s->cboCurrency->Text(), "SGD");

    // Now the box names a client other than the loaded one, so the master is fetched once and its
    // values take the place of the quoted ones.
    s->cboClient->setText(QStringLiteral("ACME"));
    s->GetClientDetails();
    EXPECT_EQ(db.textsTo(QStringLiteral("get_client")), QStringList{"get_client  N'ACME'"});
    EXPECT_EQ(s->txtStreet->Text(), "88 Industrial Park");
    EXPECT_EQ(s->txtContact->Text(), "Lee Wei");
    EXPECT_EQ(s->cboPayment->Text(), "30 DAYS");
    EXPECT_EQ(s->cboCurrency->Text(), "MYR");
}

TEST_F(BillingTest, EachLineShowsItsOwnSurchargeAndTheClearUnticksIt)
{
    auto* s = openQuotation();
    db.on(QStringLiteral("acc_service_quotation_detail_get"), Response::rows({"Line"}, {{1}, {2}}));
    db.on(QStringLiteral("acc_service_quotation_detail_line_get  N'TORVEKA',  N'DEMO',  N'QT1', 1"),
          lineRow("STORAGE", "PALLET", "MONTHLY", "Y"));
    db.on(QStringLiteral("acc_service_quotation_detail_line_get  N'TORVEKA',  N'DEMO',  N'QT1', 2"),
          lineRow("STORAGE", "PALLET", "MONTHLY", "N"));
    selectTab(s->tabPage, "DETAIL");
    s->grdService->setRow(1);
    s->grdService_Click();
    EXPECT_EQ(s->txtLineNo->Text(), "1");
    EXPECT_EQ(s->chkSurcharge->Value(), 1);
    // A saved line keeps its service type, so the box is locked while the line is shown. Clearing
    // the fields starts a new line and unlocks it again.
    EXPECT_FALSE(s->cboServiceType->isEnabled());
    EXPECT_EQ(s->cboBillingPeriod->Text(), "MONTHLY");
    EXPECT_TRUE(s->cboProRate->isEnabled());
    EXPECT_EQ(s->cboTaxType->Text(), "SR");
    s->grdService->setRow(2);
    s->grdService_Click();
    EXPECT_EQ(s->chkSurcharge->Value(), 0);
    s->chkSurcharge->setValue(1);
    s->cmdClear();
    EXPECT_EQ(s->chkSurcharge->Value(), 0);
    EXPECT_EQ(s->txtLineNo->Text(), "");
    EXPECT_TRUE(s->cboServiceType->isEnabled());
    EXPECT_EQ(s->serviceType(), "STORAGE");
}

TEST_F(BillingTest, ASavedLineTheGridNoLongerHoldsLeavesTheFieldsClear)
{
    auto* s = openQuotation();
    selectTab(s->tabPage, "DETAIL");
    // This is registered after the tab was opened, so the two lines can reach the grid only
    // through the reload that the save makes.
    db.on(QStringLiteral("acc_service_quotation_detail_get"), Response::rows({"Line"}, {{1}, {2}}));
    db.on(QStringLiteral("acc_service_quotation_detail_update2"), statusRow(0, "", "", {"Line_No"}, {9}));
    Combo_Show_Value(s->cboBillCode, QStringLiteral("STO001"));
    s->txtDescription->setText(QStringLiteral("Typed"));
    db.clearCalls();
    s->SaveServiceLine();
    EXPECT_EQ(db.count(QStringLiteral("acc_service_quotation_detail_line_get")), 0);
    EXPECT_EQ(s->txtLineNo->Text(), "");
    EXPECT_EQ(s->txtDescription->Text(), "");
    // Two lines and the heading row make three, which also shows that the grid was reloaded after
    // the save.
    EXPECT_EQ(s->grdService->Rows(), 3);
}

TEST_F(BillingTest, ANegativeUnitRateIsWarnedOnLeavingAndRefusedOnSave)
{
    auto* s = openQuotation();
    Combo_Show_Value(s->cboServiceType, QStringLiteral("STORAGE"));
    s->ApplyServiceTypeLayout();
    s->txtLineNo->setText(QStringLiteral("1"));
    s->txtUnitRate->setText(QStringLiteral("-2"));
    // Leaving the box only warns and keeps the -2 for the user to correct. The value can therefore
    // still be there when the save runs, which is why the save has to check it again.
    emit s->txtUnitRate->LostFocus();
    EXPECT_EQ(ui().prompts().last(), "Unit Rate cannot be negative.");
    EXPECT_EQ(s->txtUnitRate->Text(), "-2");
    db.clearCalls();
    s->SaveRateTier();
    EXPECT_EQ(ui().prompts().last(), "Unit Rate cannot be negative.");
    // The same words were already the last prompt after leaving the box, so the absence of an
    // update call is what shows that the save was stopped.
    EXPECT_EQ(db.count(QStringLiteral("acc_service_quotation_rate_update")), 0);
}

TEST_F(BillingTest, TheUnitRateAndTheFixedAmountExcludeEachOtherAndTheTierEndFollowsTheStart)
{
    auto* s = openQuotation();
    Combo_Show_Value(s->cboServiceType, QStringLiteral("STORAGE"));
    s->ApplyServiceTypeLayout();
    // The fixed amount and the percentage are filled first so that the unit rate has something to
    // clear. A rate of 1.5 empties both and locks the fixed amount; a rate of 0 counts as no rate
    // and unlocks it.
    s->txtFixedAmount->setText(QStringLiteral("9"));
    s->txtPercent->setText(QStringLiteral("5"));
    s->txtUnitRate->setText(QStringLiteral("1.5"));
    EXPECT_EQ(s->txtFixedAmount->Text(), "");
    EXPECT_EQ(s->txtPercent->Text(), "");
    EXPECT_FALSE(s->txtFixedAmount->isEnabled());
    s->txtUnitRate->setText(QStringLiteral("0"));
    EXPECT_TRUE(s->txtFixedAmount->isEnabled());

    s->cboTierFr->Clear();
    for (const char* start : {"0", "100", "500"})
        s->cboTierFr->AddItem(QString::fromLatin1(start));
    // A tier ends where the next one starts: index 1 (100) gives 500. Index 2 (500) is the last
    // start, so its end is open, 99999999. With nothing chosen, index -1, the entry after it is
    // index 0, which gives 0.
    for (auto [start, end] : {std::pair{1, "500"}, std::pair{2, "99999999"}, std::pair{-1, "0"}}) {
        s->cboTierFr->setListIndex(start);
        emit s->cboTierFr->LostFocus();
        EXPECT_EQ(s->txtTierTo->Text(), QLatin1String(end)) << start;
        // Looking up the next start must not move the selection, or the user would save the tier
        // under a different start from the one chosen.
        EXPECT_EQ(s->cboTierFr->ListIndex(), start);
    }
    // Entering an amount with no end opens the tier.
    s->txtTierTo->setText(QString());
    emit s->txtUnitRate->GotFocus();
    EXPECT_EQ(s->txtTierTo->Text(), "99999999");
}

TEST_F(BillingTest, DeletingTheLastLineShowsTheQuotationDeleted)
{
    auto* s = openQuotation();
    selectTab(s->tabPage, "DETAIL");
    s->txtLineNo->setText(QStringLiteral("1"));
    db.on(QStringLiteral("acc_service_quotation_delete2"), Response::status(0, "Line 1 deleted."));
    s->cmdDelete();
    // The screen has to leave DETAIL as well as change the status, because that tab is refused for
    // a quotation whose status is DELETED.
    EXPECT_EQ(s->tabKey(), "HEADER");
    EXPECT_EQ(s->txtStatus->Text(), "DELETED");
}

TEST_F(BillingTest, PrintingNamesTheQuotationsTemplateAndAllClientsWhenBlank)
{
    // The runner is handed to nobody, so it must exist before the first preview and live until the
    // last check. It notes each run as text instead of printing.
    RecordingRunner runner;
    auto* s = openQuotation();
    db.on(QStringLiteral("get_menu_report"), Response::row({"template_name"}, {"ServiceQuotation.rpt"}));
    s->cmdPreview();
    // A blank client is passed to the report as ALL. The company, the quotation and the user stay
    // as they were in the preview.
    s->cboClient->setText(QString());
    s->cmdPrint();
    EXPECT_EQ(runner.runs, (QStringList{"preview ServiceQuotation.rpt|TORVEKA|DEMO|QT1|ADMIN",
                                         "print ServiceQuotation.rpt|TORVEKA|ALL|QT1|ADMIN"}));
    EXPECT_TRUE(db.textsTo(QStringLiteral("get_menu_report")).first().contains("N'SYSRPT - Services Quotation'"));
}

TEST_F(BillingTest, TheAttachmentsSayWhenTheDialogIsMissing)
{
    auto* s = open<billing::frmKVTBillingSetup>();
    s->cmdFileAttachment_Click();
    EXPECT_EQ(ui().prompts().last(), "Please specify company / client and document ID.");
    s->cboQuotation->setText(QStringLiteral("QT1"));
    s->cmdFileAttachment_Click();
    EXPECT_TRUE(ui().prompts().last().startsWith("This dialog is not available."));
}

// ---- the billable-activity screen -----------------------------------------------------------------

class EntryMendsTest : public BillingTest {
protected:
    // Opens the screen with everything a computation needs in order to pass: a reference, February
    // 2026 as the period, checks that answer 0 and a quotation with 200 days left. A test ticks
    // its service types itself and makes one step fail by registering that procedure again, since
    // the later answer replaces the earlier one.
    billing::frmKVTBillingEntry* computing()
    {
        auto* e = openEntry();
        e->cboBillRef->setText(QStringLiteral("BR0001"));
        // An invalid QTime beside a valid date makes Qt use midnight, so the pickers hold whole
        // days.
        e->dtpBillDateFrom->setValue(QDateTime(QDate(2026, 2, 1), QTime()));
        e->dtpBillDateTo->setValue(QDateTime(QDate(2026, 2, 28), QTime()));
        db.on(QStringLiteral("acc_service_charge_info_get"),
              Response::row({"billing_group"}, {"STORAGE"}));
        db.on(QStringLiteral("client_quotation_validity_check"), statusRow(0, "", "", {"day_to_expiry"}, {200}));
        db.on(QStringLiteral("acc_billing_group_check"), Response::status(0));
        db.on(QStringLiteral("open_order_check"), Response::status(0));
        db.on(QStringLiteral("billable_activity_computed_check"), Response::status(0));
        db.on(QStringLiteral("acc_billable_activity_get"), activities({activity(1, 7)}));
        return e;
    }
};

TEST_F(EntryMendsTest, EveryTypeThatFailedIsReportedAndNoTypeTickedDrawsNoNumber)
{
    auto* e = computing();
    // With a reference present no number would be needed at all. Blanking it makes the check
    // meaningful: the missing tick must be noticed before a new number is drawn from the sequence,
    // or the number would be used up for nothing.
    e->cboBillRef->setText(QString());
    db.clearCalls();
    e->cmdComputeBillable_Click();
    EXPECT_EQ(ui().prompts().last(), "Please tick the service types to compute.");
    EXPECT_EQ(db.count(QStringLiteral("get_next_seq")), 0);
    EXPECT_EQ(e->cboBillRef->Text(), "");

    e->cboBillRef->setText(QStringLiteral("BR0001"));
    // In this array index 0 is ADHOC, 2 is STORAGE and 3 is FIXED, as the messages name them.
    e->chkServiceType[0]->setValue(1);
    e->chkServiceType[2]->setValue(1);
    e->chkServiceType[3]->setValue(1);
    db.on(QStringLiteral("acc_service_adhoc_update"), Response::status(-5, "No recorded services.", "Period"));
    // The type between the two failing ones succeeds. Its success must not hide the ADHOC failure
    // before it, and that first failure must not keep FIXED from being tried.
    db.on(QStringLiteral("acc_billable_service_calculate"), Response::status(0, "Computed."));
    db.on(QStringLiteral("acc_service_flat_charge_update"), Response::status(-1, "No fixed fee."));
    ui().queueAnswer(vbYes);
    e->cmdComputeBillable_Click();
    // The failures are joined in the order of the types, each behind its name in brackets and
    // parted by a semicolon. The extra text of the ADHOC answer, Period, comes after them at the
    // end.
    EXPECT_TRUE(ui().messages().last().prompt.startsWith("Please check: (ADHOC) No recorded services.; (FIXED) No fixed fee."))
        << ui().messages().last().prompt.toStdString();
    EXPECT_TRUE(ui().messages().last().prompt.endsWith("Period"));
    EXPECT_EQ(ui().messages().last().style, vbCritical);
}

TEST_F(EntryMendsTest, LaterTypesAreComputedForTheClientReferenceAndPeriodTakenAtTheStart)
{
    auto* e = computing();
    e->chkServiceType[0]->setValue(1);
    e->chkServiceType[2]->setValue(1);
    db.on(QStringLiteral("acc_service_adhoc_update"), Response::status(0));
    db.on(QStringLiteral("acc_billable_service_calculate"), Response::status(0));
    // Starts as true so that the test also fails if the timer's function never runs during the
    // computation.
    bool headerOpen = true;
    // Runs with the events after the first type: the header as the user could reach it.
    QTimer::singleShot(0, e, [e, &headerOpen] {
        headerOpen = e->cboClient->isEnabled() || e->cboBillRef->isEnabled() || e->dtpBillDateTo->isEnabled();
        // A disabled control still accepts a value set by code, so these lines change the header
        // even while it is locked. A type computed afterwards from the boxes would be charged to
        // ACME and OTHER up to 15 February.
        e->cboClient->setText(QStringLiteral("ACME"));
        e->cboBillRef->setText(QStringLiteral("OTHER"));
        e->dtpBillDateTo->setValue(QDateTime(QDate(2026, 2, 15), QTime()));
    });
    ui().queueAnswer(vbYes);
    db.clearCalls();
    e->cmdComputeBillable_Click();
    EXPECT_FALSE(headerOpen);
    // STORAGE runs after the change and still carries DEMO, BR0001 and 28 February, the values
    // taken at the start.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_billable_service_calculate")),
              QStringList{"acc_billable_service_calculate  N'DEMO',  N'BR0001',  N'STORAGE',  {d'2026-02-01'},  "
                          "{d'2026-02-28'},  N'ADMIN'"});
    EXPECT_TRUE(e->cboClient->isEnabled());
    EXPECT_TRUE(e->cmdComputeBillable->isEnabled());
}

TEST_F(EntryMendsTest, TheChecksStopTheComputationAsTheServerSays)
{
    auto* e = computing();
    e->chkServiceType[2]->setValue(1);
    // An expired quotation warns and stops; a closed reference is not computed.
    db.on(QStringLiteral("client_quotation_validity_check"),
          statusRow(-1, "No active quotation.", "", {"day_to_expiry"}, {0}));
    db.clearCalls();
    e->cmdComputeBillable_Click();
    EXPECT_EQ(ui().prompts().last().left(20), QStringLiteral("No active quotation."));
    EXPECT_EQ(db.count(QStringLiteral("acc_billable_service_calculate")), 0);
    e->txtStatus->setText(QStringLiteral("CLOSED"));
    e->cmdComputeBillable_Click();
    EXPECT_EQ(ui().prompts().last(), "Bill Reference have been processed.");

    // The -80000 warning may be overridden; any other refusal may not.
    e->txtStatus->setText(QStringLiteral("WAITING"));
    db.on(QStringLiteral("client_quotation_validity_check"), statusRow(0, "", "", {"day_to_expiry"}, {200}));
    db.on(QStringLiteral("billable_activity_computed_check"), Response::status(-80000, "Computed before.", "BR0001"));
    // Two answers are queued because two questions are expected: yes starts the computation, and
    // no declines to compute again what was computed before.
    ui().queueAnswer(vbYes);
    ui().queueAnswer(vbNo);
    e->cmdComputeBillable_Click();
    EXPECT_EQ(ui().prompts().last(), "Computed before. (STORAGE) BR0001");
    EXPECT_EQ(db.count(QStringLiteral("acc_billable_service_calculate")), 0);
    // With -1 there is no second question, so one answer is enough. The count of calculations has
    // run since the record was cleared near the top, so 0 here covers every attempt in this test.
    db.on(QStringLiteral("billable_activity_computed_check"), Response::status(-1, "Billed already."));
    ui().queueAnswer(vbYes);
    e->cmdComputeBillable_Click();
    EXPECT_EQ(db.count(QStringLiteral("acc_billable_service_calculate")), 0);
    EXPECT_TRUE(e->cmdComputeBillable->isEnabled());
}

TEST_F(EntryMendsTest, TicksAreCountedFromTheGridAndRefusedDeletionsAreShown)
{
    auto* e = openEntry();
    e->cboBillRef->setText(QStringLiteral("BR0001"));
    db.on(QStringLiteral("acc_billable_activity_get"), activities({activity(1, 7), activity(2, 8), activity(3, 9)}));
    e->cmdGet();
    selectTab(e->tabPage, "DEBIT");
    // Rows 1 and 3 hold the activities with the ids 7 and 9, which are the numbers the row
    // deletions below are registered for.
    for (int row : {1, 3}) {
        e->Grid->setRow(row);
        e->Grid_Click();
    }
    EXPECT_EQ(e->tickedCount(), 2);
    EXPECT_TRUE(e->cmdBillRefClose->isEnabled());
    // Going to another tab and back sets the count to 0 while the rows stay ticked.
    selectTab(e->tabPage, "MAINTAIN");
    selectTab(e->tabPage, "DEBIT");
    EXPECT_EQ(e->tickedCount(), 0);
    db.on(QStringLiteral("acc_billable_activity_row_delete 9"), Response::status(0));
    db.on(QStringLiteral("acc_billable_activity_row_delete 7"), Response::status(-1, "Billing reference is CLOSED."));
    ui().queueAnswer(vbYes);
    db.clearCalls();
    // The count is 0 at this point, yet two rows are still ticked. Delete must look at the grid
    // itself: relying on the count would take it to the deletion of a single line, whose procedure
    // is checked below for no calls.
    e->cmdDelete();
    EXPECT_EQ(ui().messages().last().prompt.left(35), QStringLiteral("Some ticked lines were not deleted."));
    EXPECT_EQ(db.count(QStringLiteral("acc_billable_activity_delete")), 0);
    EXPECT_EQ(db.count(QStringLiteral("acc_billable_activity_row_delete")), 2);
    // Id 9 is gone and the refused id 7 stays, so two lines and the heading are left. The
    // registered answer would still return three lines, so the row was taken out of the grid
    // without a reload. Id 7 keeps its tick, hence the count of 1.
    EXPECT_EQ(e->Grid->Rows(), 3);
    EXPECT_EQ(e->tickedCount(), 1);
    // DeSelect All, then a row that is neither ticked nor unticked changes nothing.
    e->cmdDeSelectAll_Click();
    EXPECT_EQ(e->tickedCount(), 0);
    e->Grid->setTextMatrix(2, 0, QStringLiteral("?"));
    e->Grid->setRow(2);
    e->Grid_Click();
    EXPECT_EQ(e->Grid->TextMatrix(2, 0), "?");
    EXPECT_FALSE(e->cmdBillRefClose->isEnabled());
}

TEST_F(EntryMendsTest, ADeletedLineLeavesNoFieldsBehindAndAClosedReferenceIsNotSaved)
{
    auto* e = openEntry();
    e->cboBillRef->setText(QStringLiteral("BR0001"));
    db.on(QStringLiteral("acc_billable_activity_get"), activities({activity(1, 7), activity(2, 8)}));
    db.on(QStringLiteral("acc_billable_activity_line_get"),
          Response::row({"bill_code", "bill_qty", "unit_rate", "bill_description"}, {"STO001", 2, 1.5, ""}));
    db.on(QStringLiteral("parameter_get  N'ACTIVITY'"),
          Response::row({"Param_Code", "Param_desc"}, {"STO001", "Storage per pallet"}));
    e->cmdGet();
    selectTab(e->tabPage, "MAINTAIN");
    e->Grid->setRow(1);
    e->Grid_Click();
    // The amount is worked out from the line, 2 times 1.5. The line's own description is blank, so
    // the text comes from the ACTIVITY parameter for STO001.
    EXPECT_EQ(e->txtAmount->Text(), "3");
    EXPECT_EQ(e->txtDescription->Text(), "Storage per pallet");
    db.on(QStringLiteral("acc_billable_activity_delete"), Response::status(0, "Line 1 deleted."));
    ui().queueAnswer(vbYes);
    e->cmdDelete();
    EXPECT_EQ(e->Grid->Rows(), 2);
    // One line is still in the grid, but the screen must not move on to it. With the id empty, a
    // second Delete has nothing to act on and a save cannot write to the deleted line.
    EXPECT_EQ(e->lineId(), "");
    EXPECT_EQ(e->txtLine->Text(), "");
    EXPECT_EQ(e->txtBillQuantity->Text(), "");
    // Nothing left to delete: Delete asks nothing.
    const int asked = ui().messages().size();
    e->cmdDelete();
    EXPECT_EQ(ui().messages().size(), asked);

    e->txtStatus->setText(QStringLiteral("CLOSED"));
    db.clearCalls();
    e->cmdSave();
    EXPECT_EQ(ui().prompts().last().left(25), QStringLiteral("Bill Reference is CLOSED."));
    EXPECT_EQ(db.count(QStringLiteral("acc_billable_activity_update")), 0);
}

TEST_F(EntryMendsTest, PagingStaysWithinTheServersPages)
{
    auto* e = openEntry();
    e->cboBillRef->setText(QStringLiteral("BR0001"));
    db.on(QStringLiteral("acc_billable_activity_get"), activities({activity(1, 7, "WAITING", 3)}));
    e->cmdGet();
    // Reads the page from the last call sent: the last argument but one, counted from the right so
    // that the arguments before it do not matter.
    auto page = [&] { return db.lastText().section(u',', -2, -2).trimmed(); };
    // The activity's last value gives three pages. cmdLast on page 1 stays there, cmdPageLast
    // jumps to page 3, and cmdNext from page 3 asks for page 3 again and not for a fourth.
    e->cmdLast->click();
    EXPECT_EQ(page(), "1");
    e->cmdPageLast->click();
    EXPECT_EQ(page(), "3");
    e->cmdNext->click();
    EXPECT_EQ(page(), "3");
    // Each case is the page typed, the page asked for and the text left in the box. 0 is raised to
    // 1 and 7 is lowered to 3, while -2 loads nothing and stays as typed. An empty second value
    // stands for no load, which is what the test of its first character below relies on.
    for (auto [typed, loads, shown] : {std::tuple{"0", "1", "1"}, std::tuple{"7", "3", "3"}, std::tuple{"-2", "", "-2"}}) {
        e->txtPage->setText(QString::fromLatin1(typed));
        db.clearCalls();
        int enter = 13;
        emit e->txtPage->KeyPress(enter);
        EXPECT_EQ(db.count(QStringLiteral("acc_billable_activity_get")), *loads ? 1 : 0) << typed;
        if (*loads)
            EXPECT_EQ(page(), QLatin1String(loads)) << typed;
        EXPECT_EQ(e->txtPage->Text(), QLatin1String(shown)) << typed;
    }
    // A page without rows empties the reference and opens the period.
    db.on(QStringLiteral("acc_billable_activity_get"), activities({}));
    e->cmdGet();
    EXPECT_EQ(e->cboBillRef->Text(), "");
    EXPECT_TRUE(e->dtpBillDateFrom->isEnabled());
}

TEST_F(EntryMendsTest, TheDebitNoteTabAndItsDrillDown)
{
    auto* e = openEntry();
    selectTab(e->tabPage, "DEBIT");
    EXPECT_EQ(ui().prompts().last(), "There is no activity to generate debit note.");
    // Without activities the tab is refused and the screen goes back to COMPUTE.
    EXPECT_EQ(e->tabKey(), "COMPUTE");
    // Nothing to generate: not even the question.
    const int asked = ui().messages().size();
    e->cmdDebitNote_Click();
    EXPECT_EQ(ui().messages().size(), asked);

    e->cboBillRef->setText(QStringLiteral("BR0001"));
    db.on(QStringLiteral("acc_billable_activity_get"), activities({activity(1, 7, "CLOSED")}));
    e->cmdGet();
    selectTab(e->tabPage, "DEBIT");
    EXPECT_FALSE(e->cmdBillRefClose->isEnabled());
    EXPECT_TRUE(e->cmdBillRefReopen->isEnabled());
    // The authorisation is refused, so the reopening must end before the server is asked. The
    // count of 0 below shows that it did.
    approveNext(false);
    db.clearCalls();
    e->cmdBillRefReopen_Click();
    EXPECT_EQ(ui().prompts().last(), "Invalid Authorisation. Unable to reopen billable activities");
    EXPECT_EQ(db.count(QStringLiteral("acc_billable_activity_bill_ref_reopen")), 0);

    // The picture button: nothing without a number; the registry's word while the
    // debit-note screen is not in the program.
    e->txtInvoice->setText(QString());
    e->cndDebitNote_Click();
    e->txtInvoice->setText(QStringLiteral("DN00000001"));
    e->cndDebitNote_Click();
    EXPECT_TRUE(ui().messages().last().prompt.startsWith("This menu option is not available in this version."));
    EXPECT_TRUE(ui().messages().last().prompt.endsWith("Debit Note Entry (mnuDebitNote)"));
}

// The frame's caption and the status panel say "Please wait" only while the work runs: the
// closing box stands over the restored texts.
TEST_F(EntryMendsTest, TheClosingBoxOfAComputationStandsOverTheRestoredCaption)
{
    auto* e = computing();
    // Taken before the run, so that the caption can be compared with what the screen showed before
    // and not with a fixed wording.
    const QString caption = e->fraCompute->Caption();
    e->chkServiceType[2]->setValue(1);
    db.on(QStringLiteral("acc_billable_service_calculate"), Response::status(0));
    QString captionBehind;
    QString panelBehind;
    // The texts are read at the moment the box is shown. Reading them after the click has returned
    // would miss a caption that is restored only once the box is closed.
    ui().watchMessages([&](const QString& prompt) {
        // The prompt is compared letter for letter. If its wording changes on the screen, the two
        // texts stay empty and the caption check fails.
        if (prompt == u"Billing Computation Complated.") {
            captionBehind = e->fraCompute->Caption();
            panelBehind = mainPanelText(2);
        }
    });
    ui().queueAnswer(vbYes);
    e->cmdComputeBillable_Click();
    ASSERT_EQ(ui().prompts().last(), "Billing Computation Complated.");
    EXPECT_EQ(captionBehind, caption);
    EXPECT_FALSE(panelBehind.contains(QStringLiteral("Please wait"))) << panelBehind.toStdString();
    EXPECT_EQ(e->fraCompute->Caption(), caption);
}

// Amounts in the currency's decimals, quantities without a double's rest, whatever number
// type the server answers.
TEST_F(EntryMendsTest, TheGridShowsAmountsInTheCurrencysDecimalsAndQuantitiesWithoutARest)
{
    auto* e = openEntry();
    QVariantList whole = activity(1, 7);
    // Column 9 is the quantity, 10 the unit rate and 11 the amount. The values come as whole
    // number, double and text on purpose: a whole 3 must read 3 as a quantity but 3.00 as a rate,
    // and the text 1234.5 must still become 1,234.50.
    whole[9] = 3;
    whole[10] = 2.4;
    whole[11] = 362.4;
    QVariantList noisy = activity(2, 8);
    noisy[9] = 1.1 * 1.26; // 1.3860000000000001 as a double writes it
    noisy[10] = 3;
    noisy[11] = QStringLiteral("1234.5");
    db.on(QStringLiteral("acc_billable_activity_get"), activities({whole, noisy}));
    e->cmdGet();
    ASSERT_EQ(e->Grid->Rows(), 3);
    const struct {
        int row;
        int col;
        const char* shown;
    } cases[] = {{1, 9, "3"}, {1, 10, "2.40"}, {1, 11, "362.40"}, {2, 9, "1.386"}, {2, 10, "3.00"}, {2, 11, "1,234.50"}};
    for (const auto& c : cases)
        EXPECT_EQ(e->Grid->TextMatrix(c.row, c.col), QString::fromLatin1(c.shown)) << c.row << "," << c.col;
}

// An open reference is named before any question; closing and reopening leave the two
// reference buttons as the new status allows.
TEST_F(EntryMendsTest, TheDebitNoteIsAskedOnlyForAClosedReferenceAndTheButtonsFollowTheStatus)
{
    auto* e = openEntry();
    e->cboBillRef->setText(QStringLiteral("BR0001"));
    db.on(QStringLiteral("acc_billable_activity_get"), activities({activity(1, 7)}));
    e->cmdGet();
    selectTab(e->tabPage, "DEBIT");
    ASSERT_TRUE(e->cmdBillRefClose->isEnabled());
    db.clearCalls();
    const int before = ui().messages().size();
    e->cmdDebitNote_Click();
    // Exactly one more message means the open reference was named and no question came before it.
    ASSERT_EQ(ui().messages().size(), before + 1);
    EXPECT_EQ(ui().prompts().last(), "Please close billing reference BR0001 before generating its debit note.");
    EXPECT_EQ(db.count(QStringLiteral("acc_dn_service_create")), 0);

    db.on(QStringLiteral("acc_billable_activity_bill_ref_close"),
          Response::row({"sqlstatus", "sqlmsg", "SQLmsgs", "Status"}, {0, "Billing reference BR0001 closed.", "", "CLOSED"}));
    ui().queueAnswer(vbYes);
    e->cmdBillRefClose_Click();
    EXPECT_EQ(e->txtStatus->Text(), "CLOSED");
    EXPECT_FALSE(e->cmdBillRefClose->isEnabled());
    EXPECT_TRUE(e->cmdBillRefReopen->isEnabled());

    // The reference is closed now, so the question is reached. Answering no shows that nothing is
    // created until the user agrees.
    ui().queueAnswer(vbNo);
    e->cmdDebitNote_Click();
    EXPECT_EQ(ui().prompts().last(), "Generate debit note?");
    EXPECT_EQ(db.count(QStringLiteral("acc_dn_service_create")), 0);

    db.on(QStringLiteral("acc_billable_activity_bill_ref_reopen"),
          statusRow(0, "Billing reference BR0001 reopened.", "", {"Status"}, {"WAITING"}));
    approveNext(true);
    e->cmdBillRefReopen_Click();
    ASSERT_EQ(db.count(QStringLiteral("acc_billable_activity_bill_ref_reopen")), 1) << ui().prompts().join('|').toStdString();
    EXPECT_EQ(e->txtStatus->Text(), "WAITING");
    EXPECT_TRUE(e->cmdBillRefClose->isEnabled());
    EXPECT_FALSE(e->cmdBillRefReopen->isEnabled());
}

// After the debit note the cleared screen shows a reference WAITING: Reopen is not offered
// for it, Close follows the status as on entering the tab.
TEST_F(EntryMendsTest, TheScreenClearedAfterTheDebitNoteOffersNoReopen)
{
    auto* e = openEntry();
    e->cboBillRef->setText(QStringLiteral("BR0001"));
    db.on(QStringLiteral("acc_billable_activity_get"), activities({activity(1, 7, QStringLiteral("CLOSED"))}));
    e->cmdGet();
    selectTab(e->tabPage, "DEBIT");
    ASSERT_EQ(e->txtStatus->Text(), "CLOSED");
    ASSERT_TRUE(e->cmdBillRefReopen->isEnabled());
    ASSERT_FALSE(e->cmdBillRefClose->isEnabled());

    // The answer reports BILLED, but that status belongs to the reference just finished. The
    // cleared screen must show WAITING and keep only the new debit note number.
    db.on(QStringLiteral("acc_dn_service_create"),
          statusRow(0, "Debit note DN00000009 generated.", "", {"debit_note", "Status"}, {"DN00000009", "BILLED"}));
    // The reference's activities are billed: the reload of the open ones finds none.
    db.on(QStringLiteral("acc_billable_activity_get"), activities({}));
    ui().queueAnswer(vbYes);
    e->cmdDebitNote_Click();
    ASSERT_EQ(db.count(QStringLiteral("acc_dn_service_create")), 1);
    EXPECT_EQ(e->txtStatus->Text(), "WAITING");
    EXPECT_EQ(e->txtInvoice->Text(), "DN00000009") << "ready for the picture button";
    // Before the debit note Reopen was enabled for the closed reference. If the buttons were not
    // set again after the clear, it would still be offered with no closed reference behind it.
    EXPECT_FALSE(e->cmdBillRefReopen->isEnabled());
    EXPECT_TRUE(e->cmdBillRefClose->isEnabled());
}

} // namespace
} // namespace billingtest
