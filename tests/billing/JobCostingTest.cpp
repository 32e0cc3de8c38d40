// Job costing against the recording database: the two modes by Tag, the list's call texts,
// the quantity proposed from the job's order by unit, the rate from the job rates, the
// amount-tax-total cascade, saves and deletes by mode with their refusals, the job-type
// guards, and an opener's new job reloading a screen already open.

#include "billing/frmJobCosting.h"
#include "controls/MaskEdBox.h"
#include "tests/billing/BillingFixture.h"

namespace billingtest {
namespace {

using platform::vbCritical;

// Fixture for the job costing tests. It seeds the recording database with a reply for each call
// the screen makes on opening, keyed by the leading text of that call. A test then replaces single
// replies and compares the exact call texts the screen sent.
class JobCostingTest : public BillingTest {
protected:
    // The client and the replies must be in place before a screen opens, because the first
    // activation already lists the lines for that client.
    void SetUp() override
    {
        BillingTest::SetUp();
        g_sCurrentClient = QStringLiteral("DEMO");
        db.on(QStringLiteral("get_uom"), codes({"EA", "M3", "KG", "MTON"}, "UOM"));
        // The column counts match the replies below: thirteen fields for a cost line, seven for a
        // rate line.
        db.on(QStringLiteral("system_gridtitle_get  N'JOBCOST'"), layout(13));
        db.on(QStringLiteral("system_gridtitle_get  N'JOBRATE'"), layout(7));
        // The row is consistent in itself: 12.5 x 35 = 437.5, 6 percent of that is 26.25, and the
        // two add up to 463.75.
        db.on(QStringLiteral("job_cost_detail_get"),
              Response::rows({"line_no", "service_code", "service_provider", "provider_name", "uom", "qty", "unit_rate",
                              "amount", "tax_rate", "tax", "total", "invoice_no", "invoice_date"},
                             {{1, "HDL001", "HAULCO", "Haulage Co", "M3", 12.5, 35, 437.5, 6, 26.25, 463.75, "INV-9",
                               QDate(2026, 3, 1)}}));
        db.on(QStringLiteral("job_rate_detail_get"),
              Response::rows({"line_no", "service_code", "service_provider", "provider_name", "uom", "unit_rate",
                              "valid_till"},
                             {{1, "HDL001", "HAULCO", "Haulage Co", "M3", 35, QDate(2027, 3, 1)}}));
    }

    // Gives a cost screen with one job's lines listed. The recorded calls are dropped at the end,
    // so a test counts only what it causes itself; the replies stay in force.
    billing::frmJobCosting* jobCost(const char* job = "RC1")
    {
        auto* s = open<billing::frmJobCosting>();
        s->cboJobNo->setText(QString::fromLatin1(job));
        s->LoadLines();
        db.clearCalls();
        return s;
    }
};

TEST_F(JobCostingTest, TheModeComesFromTheTagAtTheFirstActivation)
{
    auto* cost = open<billing::frmJobCosting>();
    EXPECT_EQ(cost->mode(), "JOBCOST");
    EXPECT_EQ(cost->lblDate->Caption(), "Job Date");
    EXPECT_TRUE(cost->fraJob->isVisibleTo(cost));
    EXPECT_EQ(cost->cboClient->Text(), "DEMO");
    EXPECT_EQ(cost->cboJobType->Text(), "INBOUND");
    EXPECT_TRUE(cost->dtpInvoiceDate->isNull());
    // No job number has been entered yet, so the job goes out as NULL while the client and job
    // type are already filled in.
    EXPECT_EQ(db.textsTo(QStringLiteral("job_cost_detail_get")),
              QStringList{"job_cost_detail_get  N'DEMO', NULL,  N'INBOUND'"});

    // Built by hand, not through the fixture's open, because the Tag has to be set before the
    // first activation reads it.
    auto* rates = new billing::frmJobCosting;
    rates->setTag(QStringLiteral("g_fJobRate"));
    rates->Show();
    rates->activate();
    EXPECT_EQ(rates->mode(), "JOBRATE");
    EXPECT_EQ(rates->lblDate->Caption(), "Valid Till");
    EXPECT_FALSE(rates->fraJob->isVisibleTo(rates));
    EXPECT_FALSE(rates->mskQty->isVisibleTo(rates));
    EXPECT_EQ(db.textsTo(QStringLiteral("job_rate_detail_get")), QStringList{"job_rate_detail_get  N'DEMO'"});
    // A later Tag changes nothing.
    rates->setTag(QStringLiteral("g_fJobCost"));
    reactivate(rates);
    EXPECT_EQ(rates->mode(), "JOBRATE");
    // Row 0 holds the headings, so row 1 is the first line of the list. The click copies it into
    // the entry boxes.
    rates->Grid->setRow(1);
    rates->Grid_Click();
    EXPECT_EQ(rates->mskUnitRate->Text(), "35");
    EXPECT_EQ(rates->dtpDate->date(), QDate(2027, 3, 1));

    // A rate saved: the valid-till date twice.
    db.on(QStringLiteral("job_rate_detail_update"), Response::status(0, QStringLiteral("Saved.")));
    rates->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("job_rate_detail_update")),
              QStringList{"job_rate_detail_update  N'DEMO',  {d'2027-03-01'}, 1,  N'HDL001',  N'HAULCO',  N'M3', 35,  "
                          "{d'2027-03-01'},  N'ADMIN'"});
    // An accepted save empties the line number, so the boxes no longer point at the saved line.
    EXPECT_EQ(rates->txtLineNo->Text(), "");
    rates->Unload();
}

TEST_F(JobCostingTest, TheQuantityComesFromTheOrderByUnitAndTheRateFromTheJobRates)
{
    // QuantityFromOrder takes only the unit; client, job type and job number come from the
    // screen's boxes, as the call text further down shows.
    auto* s = jobCost();
    db.on(QStringLiteral("order_volume_weight_get"), Response::row({"order_volume", "order_weight"}, {12.5, 2.5}));
    db.on(QStringLiteral("job_rate_get"), Response::row({"unit_rate"}, {35}));
    s->cboServiceCode->setText(QStringLiteral("HDL001"));
    s->cboServiceProvider->setText(QStringLiteral("HAULCO"));
    // The field asked says whether the unit makes the screen query the order at all.
    struct Case {
        const char* unit;
        const char* qty;
        bool asked;
    };
    // The reply has volume 12.5 and weight 2.5. M3 takes the volume, MTON the weight as it is, and
    // KG the weight times 1000, giving 2500. RTON queries the order yet yields 0, and EA yields 0
    // without a query.
    const Case cases[] = {{"M3", "12.5", true}, {"KG", "2500", true}, {"MTON", "2.5", true}, {"RTON", "0", true},
                          {"EA", "0", false}};
    for (const Case& c : cases) {
        db.clearCalls();
        EXPECT_EQ(vb::CStr(s->QuantityFromOrder(QString::fromLatin1(c.unit))), c.qty) << c.unit;
        EXPECT_EQ(db.count(QStringLiteral("order_volume_weight_get")), c.asked ? 1 : 0) << c.unit;
    }
    // The loop cleared the calls before its last unit, EA, so nothing may be recorded here.
    EXPECT_EQ(db.textsTo(QStringLiteral("order_volume_weight_get")), QStringList{});
    s->QuantityFromOrder(QStringLiteral("CBM"));
    EXPECT_EQ(db.textsTo(QStringLiteral("order_volume_weight_get")),
              QStringList{"order_volume_weight_get  N'DEMO',  N'INBOUND',  N'RC1'"});
    // An order that returns no row counts as quantity zero, not as an error.
    db.on(QStringLiteral("order_volume_weight_get"), Response::empty());
    EXPECT_EQ(s->QuantityFromOrder(QStringLiteral("M3")), 0.0);

    EXPECT_EQ(s->GetJobRate("DEMO", "HAULCO", "HDL001", "M3"), 35.0);
    // The order of the values is client, provider, service code, unit, the same as the method's
    // parameters.
    EXPECT_EQ(db.textsTo(QStringLiteral("job_rate_get")).last(), "job_rate_get  N'DEMO',  N'HAULCO',  N'HDL001',  N'M3'");
    db.on(QStringLiteral("job_rate_get"), Response::empty());
    EXPECT_EQ(s->GetJobRate("DEMO", "HAULCO", "HDL001", "M3"), 0.0);
}

TEST_F(JobCostingTest, AmountTaxAndTotalFollowTheBoxes)
{
    // The tax rate goes in first, so the later quantity and unit rate must carry through to tax
    // and total: 10 x 20 = 200, 7 percent is 14, total 214.
    auto* s = jobCost();
    s->mskTaxRate->setText(QStringLiteral("7"));
    s->mskQty->setText(QStringLiteral("10"));
    s->mskUnitRate->setText(QStringLiteral("20"));
    EXPECT_EQ(s->mskAmount->Text(), "200");
    EXPECT_EQ(s->mskTax->Text(), "14");
    EXPECT_EQ(s->txtTotal->Text(), "214");
    // Typed over: the total follows.
    s->mskTax->setText(QStringLiteral("15.5"));
    // The typed tax is kept and not recalculated from the rate: 200 + 15.5. A whole total shows no
    // decimals, a fractional one shows two.
    EXPECT_EQ(s->txtTotal->Text(), "215.50");
    // Clearing resets the line's figures but keeps the job, so another line can be entered for it.
    s->cmdClear();
    EXPECT_EQ(s->txtTotal->Text(), "0");
    EXPECT_EQ(s->cboJobNo->Text(), "RC1");
}

TEST_F(JobCostingTest, SaveAndDeleteSendTheLineAndARefusalKeepsIt)
{
    auto* s = jobCost();
    s->Grid->setRow(1);
    s->Grid_Click();
    EXPECT_EQ(s->txtLineNo->Text(), "1");
    EXPECT_EQ(s->mskQty->Text(), "12.5");
    EXPECT_EQ(s->mskTax->Text(), "26.25");
    EXPECT_EQ(s->txtTotal->Text(), "463.75");
    EXPECT_EQ(s->dtpInvoiceDate->date(), QDate(2026, 3, 1));

    // A status other than 0, here -1, is a refusal.
    db.on(QStringLiteral("job_cost_detail_update"), Response::status(-1, QStringLiteral("Invalid Job Type."), "X"));
    s->cmdSave();
    // Type precedes job number here, while the list call sends the job first. The total and the
    // provider's name are not sent, although both are in the listed row.
    EXPECT_EQ(db.textsTo(QStringLiteral("job_cost_detail_update")),
              QStringList{"job_cost_detail_update  N'DEMO',  N'INBOUND',  N'RC1', 1,  {d'2026-03-02'},  N'HDL001',  "
                          "N'HAULCO',  N'M3', 12.5, 35, 437.5, 6, 26.25,  N'INV-9',  {d'2026-03-01'},  N'ADMIN'"});
    // The style is a set of bits, so the test masks out the critical icon and ignores buttons or
    // other flags.
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
    EXPECT_EQ(s->txtLineNo->Text(), "1");
    // After a refusal the list is not reloaded and the line stays in the boxes, ready to be
    // corrected and saved again.
    EXPECT_EQ(db.count(QStringLiteral("job_cost_detail_get")), 0);

    db.on(QStringLiteral("job_cost_detail_update"), Response::status(0, QStringLiteral("Saved.")));
    s->cmdSave();
    EXPECT_EQ(s->txtLineNo->Text(), "");
    EXPECT_EQ(db.count(QStringLiteral("job_cost_detail_get")), 1);

    // Delete without a line: NULL, the server decides; the list reloads whatever it says.
    db.clearCalls();
    db.on(QStringLiteral("job_cost_detail_delete"), Response::status(-1, QStringLiteral("Please choose a line to delete.")));
    // The accepted save above blanked the line number, which is why the delete has no line to
    // send.
    s->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("job_cost_detail_delete")),
              QStringList{"job_cost_detail_delete  N'DEMO',  N'INBOUND',  N'RC1', NULL,  N'ADMIN'"});
    EXPECT_EQ(db.count(QStringLiteral("job_cost_detail_get")), 1);
}

TEST_F(JobCostingTest, TheJobLookUpNeedsAKnownTypeAndAnOpenersNewJobReloads)
{
    auto* s = jobCost();
    // A blank type and an unknown one are refused with different messages, and both refusals blank
    // the job number and empty the list.
    for (const char* type : {"", "CROSSDOCK"}) {
        s->cboJobType->setText(QString::fromLatin1(type));
        // Set again on each pass, because the refusal before it blanked the box.
        s->cboJobNo->setText(QStringLiteral("RC1"));
        ui().clear();
        s->cboJobNo_DropDown();
        EXPECT_EQ(ui().prompts(), QStringList{*type ? "Invalid Job Type." : "Please specify Job Type."});
        EXPECT_EQ(s->cboJobNo->Text(), "");
        // Only the heading row is left.
        EXPECT_EQ(s->Grid->Rows(), 1);
    }
    // The screen open on RC1, an opener fills it with RC2: its lines are listed.
    s->cboJobType->setText(QStringLiteral("INBOUND"));
    s->cboJobNo->setText(QStringLiteral("RC1"));
    s->LoadLines();
    db.clearCalls();
    // Coming back with the job unchanged must not query again; only a different job number
    // triggers the reload.
    reactivate(s);
    EXPECT_EQ(db.count(QStringLiteral("job_cost_detail_get")), 0);
    s->cboJobNo->setText(QStringLiteral("RC2"));
    reactivate(s);
    EXPECT_EQ(db.textsTo(QStringLiteral("job_cost_detail_get")),
              QStringList{"job_cost_detail_get  N'DEMO',  N'RC2',  N'INBOUND'"});
}

} // namespace
} // namespace billingtest
