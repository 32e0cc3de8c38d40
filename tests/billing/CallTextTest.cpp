// What the billing screens send, as the server receives it: the quotation's header save,
// its three deletions, activation, a service line of each service type and a rate tier;
// the computation's checks and every per-type call; the activity pages and lines, the
// maintenance save and deletions, and the billing reference's generation, close and
// reopen.

#include "BillingFixture.h"

namespace billingtest {
namespace {

using platform::vbNo;
using platform::vbYes;

// Saves a quotation that has no number yet. The expected text fixes the position of all 23
// arguments, and the number the server answers must end up in the quotation box.
TEST_F(BillingTest, TheHeaderSaveSendsTheTwentyThreeValuesAndShowsTheNewNumber)
{
    auto* s = open<billing::frmKVTBillingSetup>();
    s->cboClient->setText(QStringLiteral("DEMO"));
    // A date with an empty time counts as midnight, and the expected texts carry the date part
    // alone.
    s->dtpDate->setValue(QDateTime(QDate(2026, 3, 2), QTime()));
    s->dtpValidFrom->setValue(QDateTime(QDate(2026, 3, 1), QTime()));
    s->dtpValidTill->setValue(QDateTime(QDate(2026, 12, 31), QTime()));
    // Currency and payment term are picked from the lists the fixture answers, so the values used
    // here have to be among those codes.
    Find_In_List(QStringLiteral("MYR"), s->cboCurrency);
    Find_In_List(QStringLiteral("30 DAYS"), s->cboPayment);
    s->txtStreet->setText(QStringLiteral("12 Jalan Demo"));
    // The apostrophe checks the quoting: O'Neil has to go out as O''Neil, or the literal would end
    // after the O.
    s->txtBuilding->setText(QStringLiteral("Menara O'Neil"));
    s->txtCity->setText(QStringLiteral("Kuala Lumpur"));
    s->cboCountry->setText(QStringLiteral("MY"));
    s->cboState->setText(QStringLiteral("WP"));
    s->txtPostCode->setText(QStringLiteral("50450"));
    s->txtContact->setText(QStringLiteral("Aminah"));
    // The amount is typed with a thousands separator and must be sent as the plain number 1500.50,
    // without quotes.
    s->txtMinTotal->setText(QStringLiteral("1,500.50"));
    s->txtRemark2->setText(QStringLiteral("Second"));
    db.on(QStringLiteral("acc_service_quotation_master_update"),
          statusRow(0, "Quotation QT00000007 created.", "", {"quotation_no"}, {"QT00000007"}));
    // Opening the screen and filling the boxes may send statements of their own, so the record is
    // emptied just before the save.
    db.clearCalls();
    s->cmdSave();
    // The blank quotation number goes as NULL in third place, and the boxes left empty go as NULL
    // too. The start of validity is not beside its end: it is the last but one argument, before
    // the second remark.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_service_quotation_master_update")),
              QStringList{"acc_service_quotation_master_update  N'TORVEKA',  N'DEMO', NULL,  {d'2026-03-02'},  "
                          "{d'2026-12-31'},  N'DATA ENTRY',  N'MYR',  N'30 DAYS',  N'12 Jalan Demo',  N'Menara O''Neil',  "
                          "N'Kuala Lumpur',  N'MY',  N'50450', NULL, NULL,  N'Aminah', NULL,  N'ADMIN', NULL,  N'WP', 1500.50,  "
                          "{d'2026-03-01'},  N'Second'"});
    // The number is taken from the quotation_no column of the answer, and status 0 makes the
    // message an information box.
    EXPECT_EQ(s->cboQuotation->Text(), "QT00000007");
    EXPECT_EQ(ui().messages().last().style, platform::vbInformation);
}

// One delete command does three things, and the selected tab decides which. The procedure is the
// same throughout; the word HEADER, DETAIL or RATE and the arguments after it say what goes.
TEST_F(BillingTest, DeleteClosesTheQuotationOrDeletesTheLineOrTheTierByTab)
{
    auto* s = openQuotation();
    // One answer serves all three deletions, since it is registered under the procedure name
    // alone.
    db.on(QStringLiteral("acc_service_quotation_delete2"), Response::status(0, "Done."));
    db.on(QStringLiteral("acc_service_quotation_detail_get"),
          Response::rows({"Line", "Service_Type"}, {{3, "STORAGE"}, {4, "FIXED"}}));

    // Header: closing asks first; No sends nothing.
    ui().queueAnswer(vbNo);
    // The queued No is used up by this call, so the second call below needs an answer of its own.
    s->cmdDelete();
    EXPECT_EQ(db.count(QStringLiteral("acc_service_quotation_delete2")), 0);
    ui().queueAnswer(vbYes);
    s->cmdDelete();
    // A header deletion names the quotation and nothing after it; the line number comes in with
    // DETAIL and the tier with RATE.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_service_quotation_delete2")),
              QStringList{"acc_service_quotation_delete2  N'ADMIN',  N'HEADER',  N'TORVEKA',  N'QT1'"});
    // After closing, the screen is back to a blank entry: no number, and the status of a new
    // quotation.
    EXPECT_EQ(s->cboQuotation->Text(), "");
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");

    // The closing above emptied the screen, so QT1 has to be put back before a line of it can be
    // deleted.
    s = openQuotation();
    selectTab(s->tabPage, "DETAIL");
    s->txtLineNo->setText(QStringLiteral("3"));
    db.clearCalls();
    s->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_service_quotation_delete2")),
              QStringList{"acc_service_quotation_delete2  N'ADMIN',  N'DETAIL',  N'TORVEKA',  N'QT1', 3"});

    // The deletion above may have changed the line's boxes, so the code, group and line number are
    // filled in again before the RATE tab is chosen.
    Combo_Show_Value(s->cboBillCode, QStringLiteral("STO001"));
    Combo_Show_Value(s->cboBillingGroup, QStringLiteral("STORAGE"));
    s->txtLineNo->setText(QStringLiteral("3"));
    selectTab(s->tabPage, "RATE");
    // Stops the test if the tab was not entered, because the delete below would then act on
    // something other than a tier.
    ASSERT_EQ(s->tabKey(), "RATE");
    Find_In_List(QStringLiteral("BONDED"), s->cboGrade);
    // A start of 100 is added to the list first, since the line after it can choose only from
    // entries the list has.
    s->cboTierFr->AddItem(QStringLiteral("100"));
    Find_In_List(QStringLiteral("100"), s->cboTierFr);
    db.clearCalls();
    s->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_service_quotation_delete2")),
              QStringList{"acc_service_quotation_delete2  N'ADMIN',  N'RATE',  N'TORVEKA',  N'QT1', 3,  N'BONDED', NULL, 100"});
    // The tiers and the rate grid are read again.
    EXPECT_EQ(db.count(QStringLiteral("acc_service_quotation_rate_range_to_get")), 1);
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_service_quotation_rate_get")).last(),
              "acc_service_quotation_rate_get  N'TORVEKA',  N'QT1', NULL, NULL, 3");
}

// Covers the three outcomes in turn: activated, approval refused, and refused by the server. The
// answers of the two group counts stay registered, so the same question comes up in all three.
TEST_F(BillingTest, ActivationCountsTheBillingGroupsThenAsksApproval)
{
    auto* s = openQuotation(QStringLiteral("DATA ENTRY"));
    // The client has 3 billing groups and the quotation covers 2, and this difference is what
    // raises the question about groups not quoted.
    db.on(QStringLiteral("billing_group_client_count"), Response::row({"cltbg_count"}, {3}));
    db.on(QStringLiteral("billing_group_count"), Response::row({"bg_count"}, {2}));
    db.on(QStringLiteral("acc_service_quotation_activate"),
          statusRow(0, "Quotation QT1 activated.", "", {"Status"}, {"ACTIVE"}));
    // Both replies are queued before the click, because the handler does not return until the
    // question and the approval dialog have been answered.
    ui().queueAnswer(vbYes);
    approveNext();
    db.clearCalls();
    s->cmdQuotationActivate_Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("billing_group_client_count")),
              QStringList{"billing_group_client_count  N'BILL GROUP',  N'DEMO'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("billing_group_count")), QStringList{"billing_group_count  N'DEMO',  N'QT1'"});
    // The activation goes out once, after the question and the approval, with company, quotation
    // and user.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_service_quotation_activate")),
              QStringList{"acc_service_quotation_activate  N'TORVEKA',  N'QT1',  N'ADMIN'"});
    EXPECT_TRUE(ui().prompts().contains("Not all client's billing groups have been quoted. Continue?"));
    EXPECT_EQ(s->txtStatus->Text(), "ACTIVE");

    // Refused approval sends nothing; a refusal keeps the status.
    s->txtStatus->setText(QStringLiteral("DATA ENTRY"));
    // The question comes before the approval, so a Yes is still needed to reach the dialog that
    // refuses.
    ui().queueAnswer(vbYes);
    approveNext(false);
    db.clearCalls();
    s->cmdQuotationActivate_Click();
    // The refusal has to stop the handler before the server is called; the message alone would not
    // prove that.
    EXPECT_EQ(db.count(QStringLiteral("acc_service_quotation_activate")), 0);
    EXPECT_EQ(ui().prompts().last(), "Activation of Quotation NOT Authorised!");
    // Approval is now given, but the server answers status -1 with the unchanged quotation status,
    // which tells a server refusal from a refused approval.
    db.on(QStringLiteral("acc_service_quotation_activate"),
          statusRow(-1, "Every service line needs a rate tier.", "Lines without a tier: 2", {"Status"}, {"DATA ENTRY"}));
    ui().queueAnswer(vbYes);
    approveNext();
    s->cmdQuotationActivate_Click();
    // The status box follows the Status column of the answer, and the negative status turns the
    // message into a critical one.
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");
    EXPECT_EQ(ui().messages().last().style, platform::vbCritical);
}

// Holds the part of the statement that differs by service type. It sits between the common head
// and tail, and begins with the period, method and unit.
struct LineCase {
    const char* type;
    const char* text;
};

// The 30 arguments are 8 in the head, 12 in the text of the case and 10 in the tail. An argument
// added to the statement has to go into the right one of these three parts.
TEST_F(BillingTest, ALineOfEachServiceTypeSendsItsThirtyValues)
{
    // The NULL after QT1 is the line number: a new line has none yet.
    const char* head = "acc_service_quotation_detail_update2  N'ADMIN',  N'TORVEKA',  N'DEMO',  N'QT1', NULL,  N'HANDLING',  "
                       "N'X01',  N'A service'";
    const char* tail = ",  N'NA',  N'TIER', NULL, NULL, NULL, NULL, NULL, 1, NULL,  N'N'";
    // The first three values of a case are period, method and unit. STORAGE and SYSTEM send all
    // three, FIXED and FLAT only the period, ADHOC and TRANSPORT only the method and unit. The
    // type itself comes eighth.
    const LineCase cases[] = {
        {"STORAGE", ",  N'DAILY',  N'PALLET',  N'PALLET-DAY', NULL,  N'NA', NULL, 1,  N'STORAGE', NULL, NULL,  N'ACTUAL', NULL"},
        {"FIXED", ",  N'DAILY', NULL, NULL, NULL,  N'NA', NULL, 1,  N'FIXED', NULL, NULL,  N'ACTUAL', NULL"},
        {"FLAT", ",  N'DAILY', NULL, NULL, NULL,  N'NA', NULL, 1,  N'FLAT', NULL, NULL,  N'ACTUAL', NULL"},
        {"ADHOC", ", NULL,  N'UNIT',  N'EA', NULL,  N'NA', NULL, 1,  N'ADHOC', NULL, NULL,  N'ACTUAL', NULL"},
        {"SYSTEM", ",  N'DAILY',  N'ORDERLINE',  N'LINE', NULL,  N'NA', NULL, 1,  N'SYSTEM', NULL, NULL,  N'ACTUAL', NULL"},
        {"TRANSPORT", ", NULL,  N'TRIP',  N'TRIP', NULL,  N'NA', NULL, 1,  N'TRANSPORT', NULL, NULL,  N'ACTUAL', NULL"},
    };
    auto* s = openQuotation();
    // Answering with a refusal keeps the loop simple: no line is stored, so each case starts again
    // without a line number. The status is positive to check that anything but 0 counts as
    // refused.
    db.on(QStringLiteral("acc_service_quotation_detail_update2"), statusRow(1, "Refused.", "", {"Line_No"}, {0}));
    for (const LineCase& c : cases) {
        // The same screen goes through all six types, so a value left over from the type before
        // would show in the next text. ADHOC follows FLAT, for instance, and has to drop its DAILY
        // period.
        Combo_Show_Value(s->cboServiceType, QString::fromLatin1(c.type));
        // The layout is applied before the remaining boxes are filled, and it is what sets up
        // period, method and unit for the type; the test does not choose them itself.
        s->ApplyServiceTypeLayout();
        Combo_Show_Value(s->cboBillingGroup, QStringLiteral("HANDLING"));
        Combo_Show_Value(s->cboBillCode, QStringLiteral("X01"));
        s->txtDescription->setText(QStringLiteral("A service"));
        // Showing the type's layout may read lists from the server, and the count below would
        // include those reads.
        db.clearCalls();
        s->SaveServiceLine();
        EXPECT_EQ(db.textsTo(QStringLiteral("acc_service_quotation_detail_update2")),
                  QStringList{QLatin1String(head) + QLatin1String(c.text) + QLatin1String(tail)})
            << c.type;
        // A refusal, even a positive status, reloads nothing.
        EXPECT_EQ(db.texts().size(), 1) << c.type;
    }
}

// Saves the first tier of a storage line, from 0 to 500 at a rate of 1.2, and then checks what the
// screen offers for the next entry.
TEST_F(BillingTest, ATierSendsItsFourteenValues)
{
    auto* s = openQuotation();
    Combo_Show_Value(s->cboServiceType, QStringLiteral("STORAGE"));
    s->ApplyServiceTypeLayout();
    // The line number is what ties the tier to its service line, and it is sent as the sixth
    // argument.
    s->txtLineNo->setText(QStringLiteral("1"));
    Combo_Show_Value(s->cboBillCode, QStringLiteral("STO001"));
    Find_In_List(QStringLiteral("0"), s->cboTierFr);
    s->txtTierTo->setText(QStringLiteral("500"));
    s->txtUnitRate->setText(QStringLiteral("1.2"));
    // A price type is chosen on purpose although no percentage is entered, to show that it is left
    // out of the statement.
    Find_In_List(QStringLiteral("SELLING"), s->cboPriceType);
    db.on(QStringLiteral("acc_service_quotation_rate_update"), Response::status(0));
    // The ends of the saved tiers are the possible starts of further ones, so after the save the
    // list holds 0 and 500.
    db.on(QStringLiteral("acc_service_quotation_rate_range_to_get"), codes({"0", "500"}, "range_to"));
    db.clearCalls();
    s->SaveRateTier();
    // Without a percentage no price type goes.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_service_quotation_rate_update")),
              QStringList{"acc_service_quotation_rate_update  N'ADMIN',  N'TORVEKA',  N'DEMO',  N'QT1',  N'NON-BONDED', 1,  "
                          "N'STO001', 0, 500, NULL, 1.2, NULL, NULL, NULL"});
    // The starts are read for this grade and line alone, since each grade has its own tiers.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_service_quotation_rate_range_to_get")),
              QStringList{"acc_service_quotation_rate_range_to_get  N'TORVEKA',  N'QT1',  N'NON-BONDED', 1"});
    // The saved start is offered again.
    EXPECT_EQ(s->cboTierFr->Text(), "0");
    // The rate is emptied after the save, while the start stays at the value just used.
    EXPECT_EQ(s->txtUnitRate->Text(), "");
}

// ---- the billable activities -----------------------------------------------------------------

class ComputeTest : public BillingTest {
protected:
    // Makes a run in which nothing stands in the way: the period is February 2026 and all checks
    // answer status 0. A test then replaces the answer of the one step it wants to go differently.
    billing::frmKVTBillingEntry* prepared()
    {
        auto* e = openEntry();
        e->dtpBillDateFrom->setValue(QDateTime(QDate(2026, 2, 1), QTime()));
        e->dtpBillDateTo->setValue(QDateTime(QDate(2026, 2, 28), QTime()));
        // A single charge line answers for any service type, so every box ticked later finds
        // something to compute.
        db.on(QStringLiteral("acc_service_charge_info_get"),
              Response::row({"billing_group", "bill_code", "calculate_method", "trx_date_type", "billing_period",
                             "billing_method"},
                            {"STORAGE", "STO001", "DAILY", "ACTUAL", "MONTHLY", "PALLET"}));
        // 200 days to the quotation's expiry let the validity check pass without a further
        // question.
        db.on(QStringLiteral("client_quotation_validity_check"),
              statusRow(0, "", "", {"day_to_expiry"}, {200}));
        db.on(QStringLiteral("acc_billing_group_check"), Response::status(0));
        db.on(QStringLiteral("open_bill_ref_check"), Response::status(0));
        db.on(QStringLiteral("get_client_warehouse"), Response::row({"Warehouse"}, {"WH01"}));
        // Gives the run the new billing reference BR0001, which the later calls have to carry.
        db.on(QStringLiteral("get_next_seq"), Response::row({"next_seq"}, {"BR0001"}));
        db.on(QStringLiteral("open_order_check"), Response::status(0));
        db.on(QStringLiteral("billable_activity_computed_check"), Response::status(0));
        // One status serves the four computing procedures. A longer text registered by a test can
        // still give a single call its own answer.
        for (const char* p : {"acc_service_adhoc_update", "acc_billable_service_calculate",
                              "acc_service_flat_charge_update", "acc_billable_transport_calculate"})
            db.on(QString::fromLatin1(p), Response::status(0, "Computed."));
        return e;
    }
};

// Runs one computation with all service types ticked and compares the full sequence of statements,
// so a call that is missing, doubled or out of place fails the test.
TEST_F(ComputeTest, TheChecksAndEachTickedTypesCallsInTheirOrder)
{
    auto* e = prepared();
    // Ticking a box reads its charge information at once, so the answers of the prepared screen
    // have to be registered before this.
    for (controls::CheckBox* box : e->chkServiceType)
        box->setValue(1);
    // The first box is ADHOC, and the charges are looked up as they stand at the start of the
    // period.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_service_charge_info_get")).first(),
              "acc_service_charge_info_get  N'TORVEKA',  N'DEMO', NULL,  N'ACTIVE',  N'ADHOC',  {d'2026-02-01'}");
    // ADHOC asks about services without a rate first, and is sent again with "N".
    db.on(QStringLiteral("acc_service_adhoc_update  N'DEMO',  N'BR0001',  N'ADHOC',  {d'2026-02-01'},  {d'2026-02-28'},  "
                         "N'ADMIN',  N'Y'"),
          Response::status(-100, "Recorded services without a rate"));
    db.on(QStringLiteral("acc_billable_activity_get"), activities({activity(1, 7)}));
    // The answers are used in the order of the questions, so these two lines must not be swapped
    // with any question added between them.
    ui().queueAnswer(vbYes); // proceed
    ui().queueAnswer(vbYes); // continue past the services without a rate
    db.clearCalls();
    e->cmdComputeBillable_Click();

    // The reads of charge information, warehouse and reference number are left out of the
    // comparison, which is about the checks and the computing calls.
    QStringList sent;
    for (const QString& text : db.texts())
        if (!text.startsWith(QLatin1String("acc_service_charge_info_get")) && !text.startsWith(QLatin1String("get_client"))
            && !text.startsWith(QLatin1String("get_next_seq")))
            sent << text;
    // The same two dates appear in most of the texts, with the double space the statements have
    // after a comma.
    const QString period = QStringLiteral("{d'2026-02-01'},  {d'2026-02-28'}");
    // Four checks of the client come first, then one check per ticked type, and only then the
    // first computing call, so nothing is computed if a later type fails its check. The closing
    // quantities are brought up to date after ADHOC and before SYSTEM and STORAGE. FIXED and
    // TRANSPORT have procedures of their own. The last statement shows the first page of the
    // result.
    const QStringList expected{
        "client_quotation_validity_check  N'ADMIN',  N'DEMO',  {d'2026-02-01'}",
        "acc_billing_group_check  N'DEMO'",
        "open_bill_ref_check  N'DEMO'",
        "open_order_check  N'DEMO',  {d'2026-02-28'}",
        "billable_activity_computed_check  N'ADMIN',  N'DEMO',  N'ADHOC',  " + period,
        "billable_activity_computed_check  N'ADMIN',  N'DEMO',  N'SYSTEM',  " + period,
        "billable_activity_computed_check  N'ADMIN',  N'DEMO',  N'STORAGE',  " + period,
        "billable_activity_computed_check  N'ADMIN',  N'DEMO',  N'FIXED',  " + period,
        "billable_activity_computed_check  N'ADMIN',  N'DEMO',  N'TRANSPORT',  " + period,
        "acc_service_adhoc_update  N'DEMO',  N'BR0001',  N'ADHOC',  " + period + ",  N'ADMIN',  N'Y',  N'Y'",
        "acc_service_adhoc_update  N'DEMO',  N'BR0001',  N'ADHOC',  " + period + ",  N'ADMIN',  N'N',  N'Y'",
        "util_movements_history_closing_qty_update  N'DEMO',  {d'2026-02-01'}",
        "acc_billable_service_calculate  N'DEMO',  N'BR0001',  N'SYSTEM',  " + period + ",  N'ADMIN'",
        "acc_billable_service_calculate  N'DEMO',  N'BR0001',  N'STORAGE',  " + period + ",  N'ADMIN'",
        "acc_service_flat_charge_update  N'DEMO',  N'BR0001',  N'FIXED',  " + period + ",  N'ADMIN',  N'Y',  N'Y'",
        "acc_billable_transport_calculate  N'DEMO',  N'BR0001',  N'TRANSPORT',  " + period + ",  N'ADMIN',  N'Y',  N'Y'",
        "acc_billable_activity_get  N'DEMO',  N'WAITING',  N'BR0001', NULL, 1, 12",
    };
    EXPECT_EQ(sent, expected);
    // One reference number is drawn for the whole run, not one per service type.
    EXPECT_EQ(db.count(QStringLiteral("get_next_seq")), 1);
    // The new reference is left selected, so the activities shown are those just computed.
    EXPECT_EQ(e->cboBillRef->Text(), "BR0001");
    EXPECT_EQ(ui().prompts().last(), "Billing Computation Complated.");
    // The button must be usable again once the run is over, ready for another period or client.
    EXPECT_TRUE(e->cmdComputeBillable->isEnabled());
}

// ---- pages, lines, maintenance, the billing reference ----------------------------------------------

TEST_F(BillingTest, PagesLinesSaveAndDeletionsSendTheirValues)
{
    // One screen goes through paging, amending and both ways of deleting, so each part starts from
    // the state the part before left behind.
    auto* e = openEntry();
    e->cboBillRef->setText(QStringLiteral("BR0001"));
    // Both rows say that 3 is the last page, and their row ids 7 and 8 differ from their line
    // numbers 1 and 2, so a mix-up of the two would show.
    db.on(QStringLiteral("acc_billable_activity_get"), activities({activity(1, 7, "WAITING", 3), activity(2, 8, "WAITING", 3)}));
    db.clearCalls();
    e->cmdGet();
    // The last two arguments are the page and a fixed 12; moving on changes the page alone.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_billable_activity_get")),
              QStringList{"acc_billable_activity_get  N'DEMO',  N'WAITING',  N'BR0001', NULL, 1, 12"});
    // The last page number travels with the rows and is kept in the button's tag.
    EXPECT_EQ(e->cmdPageLast->Tag(), "3");
    // Uses the button's own click, so the connection to its handler is tested along with the page
    // number 2.
    e->cmdNext->click();
    EXPECT_EQ(db.lastText(), "acc_billable_activity_get  N'DEMO',  N'WAITING',  N'BR0001', NULL, 2, 12");

    // The tab has to be chosen before the row is clicked: here a click loads the line for editing,
    // while on the Debit Note tab it ticks the row.
    selectTab(e->tabPage, "MAINTAIN");
    db.on(QStringLiteral("acc_billable_activity_line_get"),
          Response::row({"billing_group", "bill_code", "bill_uom", "bill_description", "Currency", "bill_qty",
                         "unit_rate", "item_no", "unit_uom", "unit_qty"},
                        {"STORAGE", "STO001", "PALLET-DAY", "Storage", "MYR", 10, 1.2, QVariant(), "EA", QVariant()}));
    // Row 0 is the heading, so row 1 is the first activity. The click handler takes the current
    // row, which is why it is set first.
    e->Grid->setRow(1);
    db.clearCalls();
    e->Grid_Click();
    // The line is asked for by client, warehouse, line number and row id; the row id goes as
    // quoted text.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_billable_activity_line_get")),
              QStringList{"acc_billable_activity_line_get  N'DEMO',  N'WH01', 1,  N'7'"});
    // The answer holds no amount, so 12 is worked out on the screen from quantity 10 and rate 1.2.
    EXPECT_EQ(e->txtAmount->Text(), "12");

    db.on(QStringLiteral("acc_billable_activity_update"),
          statusRow(0, "", "", {"bill_ref", "Line_No"}, {"BR0001", 1}));
    db.clearCalls();
    e->cmdSave();
    // The values come from the boxes the click has just filled; the missing item number and unit
    // quantity go as NULL. The row id comes last, after the user.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_billable_activity_update")),
              QStringList{"acc_billable_activity_update  N'DEMO',  N'BR0001',  N'WH01', 1,  N'STORAGE',  N'STO001',  "
                          "N'Storage',  N'PALLET-DAY', 10,  N'MYR', 1.2, NULL,  N'EA', NULL,  N'WAITING',  N'ADMIN', NULL,  N'7'"});
    // A save reads back the one line and not the page, so this call stops after the line number
    // and has no page arguments.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_billable_activity_get")),
              QStringList{"acc_billable_activity_get  N'DEMO',  N'WAITING',  N'BR0001', 1"});
    // The screen lets go of the line once it is saved, so a second save cannot write to it by
    // mistake.
    EXPECT_EQ(e->lineId(), "");

    e->Grid->setRow(2);
    e->Grid_Click();
    db.on(QStringLiteral("acc_billable_activity_delete"), Response::status(0, "Line deleted."));
    ui().queueAnswer(vbYes);
    db.clearCalls();
    e->cmdDelete();
    // A single line is deleted by reference, line number and row id together.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_billable_activity_delete")),
              QStringList{"acc_billable_activity_delete  N'DEMO',  N'BR0001', 2,  N'ADMIN',  N'8'"});

    // The Debit Note tab: the ticked rows one by one, or the whole reference.
    e->cmdGet();
    // From here the delete command works on ticked rows instead of the line being edited.
    selectTab(e->tabPage, "DEBIT");
    e->Grid->setRow(2);
    e->Grid_Click();
    db.on(QStringLiteral("acc_billable_activity_row_delete"), Response::status(0));
    ui().queueAnswer(vbYes);
    db.clearCalls();
    e->cmdDelete();
    // Ticked rows go through another procedure, which takes the row id as a plain number and needs
    // no client or reference.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_billable_activity_row_delete")),
              QStringList{"acc_billable_activity_row_delete 8,  N'ADMIN'"});
    // Nothing is ticked for this second deletion, so it covers the whole reference and needs a
    // confirmation of its own.
    ui().queueAnswer(vbYes);
    db.clearCalls();
    e->cmdDelete();
    // It is the same procedure as for one line, but with NULL for the line number and no row id,
    // which makes it apply to all of BR0001.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_billable_activity_delete")),
              QStringList{"acc_billable_activity_delete  N'DEMO',  N'BR0001', NULL,  N'ADMIN'"});
}

// Goes through the life of one reference: closed, opened again, then billed. All three procedures
// take the same four arguments in the same order.
TEST_F(BillingTest, GenerateCloseAndReopenSendCompanyClientReferenceAndUser)
{
    auto* e = openEntry();
    e->cboBillRef->setText(QStringLiteral("BR0001"));
    db.on(QStringLiteral("acc_billable_activity_get"), activities({activity(1, 7)}));
    e->cmdGet();
    selectTab(e->tabPage, "DEBIT");
    // Kept in one place because the three calls differ in the procedure name alone.
    const QString args = QStringLiteral("  N'TORVEKA',  N'DEMO',  N'BR0001',  N'ADMIN'");

    // This answer names its second message SQLmsgs and not sqlmsg2, so the row is written out in
    // full and not built with the shared helper.
    db.on(QStringLiteral("acc_billable_activity_bill_ref_close"),
          Response::row({"sqlstatus", "sqlmsg", "SQLmsgs", "Status"}, {0, "Closed.", "1 activity lines", "CLOSED"}));
    ui().queueAnswer(vbYes);
    db.clearCalls();
    e->cmdBillRefClose_Click();
    // Compares everything sent and not just this procedure, so closing may send no other
    // statement.
    EXPECT_EQ(db.texts(), QStringList{"acc_billable_activity_bill_ref_close" + args});
    EXPECT_EQ(e->txtStatus->Text(), "CLOSED");
    EXPECT_TRUE(ui().messages().last().prompt.startsWith("Closed.")) << ui().prompts().join('|').toStdString();

    db.on(QStringLiteral("acc_billable_activity_bill_ref_reopen"),
          statusRow(0, "Reopened.", "", {"Status"}, {"WAITING"}));
    // Reopening asks for an approval where closing asks a yes or no question, so a dialog is
    // queued here and no answer.
    approveNext();
    db.clearCalls();
    e->cmdBillRefReopen_Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_billable_activity_bill_ref_reopen")),
              QStringList{"acc_billable_activity_bill_ref_reopen" + args});
    // The status is taken over from the answer, which puts the reference back where it was before
    // closing.
    EXPECT_EQ(e->txtStatus->Text(), "WAITING");

    db.on(QStringLiteral("acc_dn_service_create"),
          statusRow(0, "Debit note DN00000001 generated.", "", {"debit_note", "Status"}, {"DN00000001", "BILLED"}));
    // The activities are billed now, so the list of waiting ones comes back empty when the screen
    // reads it again.
    db.on(QStringLiteral("acc_billable_activity_get"), activities({}));
    // The reopening above left the status at WAITING, so it is set by hand to get past the check.
    e->txtStatus->setText(QStringLiteral("CLOSED")); // only a closed reference is billed
    ui().queueAnswer(vbYes);
    db.clearCalls();
    e->cmdDebitNote_Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_dn_service_create")), QStringList{"acc_dn_service_create" + args});
    // The number of the new note stays visible while the reference is emptied. The status goes
    // back to WAITING, the screen's starting value, although the answer said BILLED.
    EXPECT_EQ(e->txtInvoice->Text(), "DN00000001");
    EXPECT_EQ(e->cboBillRef->Text(), "");
    EXPECT_EQ(e->txtStatus->Text(), "WAITING");
}

} // namespace
} // namespace billingtest
