// Warehouse operations costing against the recording database: the pages, the loads with
// the warehouse facts (typed years, the zone look-up, errors that leave the calculator's
// inputs alone), saves and deletes by page, the copy of a year, the report, the amount
// boxes, and the storage and handling calculator in its four periods.

#include "billing/frmWhseCosts.h"
#include "lookups/frmSingleInput.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/RecordingReportRunner.h"

#include <QLineEdit>

namespace billingtest {
namespace {

using platform::vbCritical;
using platform::vbInformation;

// Each row repeats the status, the messages and the warehouse facts ahead of its own cost line.
// Values are matched by position, so a column added here needs a value at the same place in the
// canned rows below.
const QStringList kCostColumns{"sqlstatus",     "sqlmsg",          "sqlmsg2",         "warehouse_area",
                               "num_pallet",    "usage_percent",   "pallet_height",   "pallet_depth",
                               "pallet_width",  "whse_cost_code",  "whse_cost_descr", "whse_cost_group",
                               "year_zone",     "amount",          "simulation"};

class WhseCostsTest : public BillingTest {
protected:
    void SetUp() override
    {
        BillingTest::SetUp();
        g_sClientWarehouse = QStringLiteral("WH01");
        for (const char* key : {"WHSE_COST1", "WHSE_COST3"})
            db.on(QStringLiteral("system_gridtitle_get  N'%1'").arg(QLatin1String(key)), layout(6));
        db.on(QStringLiteral("system_gridtitle_get  N'WHSE_COST2'"), layout(4));
        // The key has no arguments, so whatever page, year or zone is asked for gets these same
        // three lines, even when the year is not 2025. The null amount of STAFF is there for the
        // total: 10 and 2.5 must still give 12.5.
        db.on(QStringLiteral("warehouse_costs_get"),
              Response::rows(kCostColumns,
                             {{0, "", "", 500, 100, 60, 500, 600, 800, "RENT", "Rent", "STORAGE", "2025", 10, 8},
                              {0, "", "", 500, 100, 60, 500, 600, 800, "STAFF", "Staff", "LABOUR", "2025", QVariant(),
                               QVariant()},
                              {0, "", "", 500, 100, 60, 500, 600, 800, "FORKLIFT", "Forklift", "EQUIPMENT", "2025",
                               2.5, QVariant()}}));
        for (const char* proc : {"warehouse_costs_update", "warehouse_costs_delete", "warehouse_costs_copy",
                                 "warehouse_costs_simulation_clear"})
            db.on(QString::fromLatin1(proc), Response::status(0, QStringLiteral("Done.")));
        db.on(QStringLiteral("warehouse_costs_handling_get"),
              Response::rows({"bill_code", "bill_description", "work_unit", "service_cost"},
                             {{"ADH001", "Ad-hoc labelling", 4, 0.25}}));
    }

    // Gives a page already on COSTING with one zone picked. The calls made on the way are
    // forgotten, so a test counts only what it causes itself.
    billing::frmWhseCosts* costingPage(const char* zone = "A")
    {
        auto* s = open<billing::frmWhseCosts>();
        selectTab(s->tabPage, "COSTING");
        s->cboYearZone->AddItem(QString::fromLatin1(zone));
        s->cboYearZone->setListIndex(0);
        db.clearCalls();
        return s;
    }

    // The calculator's case: STORAGE lines of 600 and 300, one other of 480, area 500 at
    // 60 %, 100 pallets of 500 x 600 x 800 mm, 2 staff, 240 workdays.
    static void fillCalculator(billing::frmWhseCosts* s, const char* storageGroup = "STORAGE")
    {
        s->grdCosts->setRows(1);
        // The fields are tab-separated in grid column order, with the amount fifth. The group is a
        // parameter so that a test can change the spelling on this 600 line and see which total it
        // joins.
        s->grdCosts->AddItem(QStringLiteral("SPACE\tSpace\t%1\tA\t600\t").arg(QLatin1String(storageGroup)));
        s->grdCosts->AddItem(QStringLiteral("RACKING\tRacking\tSTORAGE\tA\t300\t"));
        s->grdCosts->AddItem(QStringLiteral("OPERATORS\tOperators\tLABOUR\tA\t480\t"));
        const std::pair<controls::TextBox*, const char*> inputs[] = {
            {s->txtWhseArea, "500"}, {s->txtUsagePercent, "60"}, {s->txtPalletNum, "100"}, {s->txtHeight, "500"},
            {s->txtDepth, "600"},    {s->txtWidth, "800"},        {s->txtOperatorNum, "2"}, {s->txtWorkDay, "240"}};
        for (const auto& [box, text] : inputs)
            box->setText(QString::fromLatin1(text));
    }

    // The order here is the order of the texts in the calculator test's cases; a box moved in one
    // list must move in the other.
    static QStringList outputs(const billing::frmWhseCosts* s)
    {
        QStringList texts;
        for (const controls::TextBox* box : {s->txtStorageTotal, s->txtHandlingTotal, s->txtStorageSqM,
                                             s->txtStorageSqFt, s->txtStoragePallet, s->txtStorageCbM, s->txtCostFTE,
                                             s->txtCostFTEhr})
            texts << box->Text();
        return texts;
    }
};

TEST_F(WhseCostsTest, TypingAYearLoadsAtEveryKeystrokeWithTheTotalAndTheFacts)
{
    auto* s = open<billing::frmWhseCosts>();
    EXPECT_EQ(s->pageKey(), "WAREHOUSE");
    EXPECT_EQ(s->cboWarehouse->Text(), "WH01");
    EXPECT_TRUE(s->fraWarehouse->isVisibleTo(s));
    EXPECT_FALSE(s->fraCalculator->isVisibleTo(s));
    EXPECT_EQ(db.count(QStringLiteral("warehouse_costs_get")), 0);
    // Each text change sends its own statement, even for an unfinished year. The whole list is
    // compared, so a skipped or doubled load fails too.
    for (const QString& typed : {QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("201"), QStringLiteral("2014")})
        s->cboYearZone->setText(typed);
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_costs_get")),
              (QStringList{"warehouse_costs_get  N'WH01',  N'WAREHOUSE',  N'2'",
                           "warehouse_costs_get  N'WH01',  N'WAREHOUSE',  N'20'",
                           "warehouse_costs_get  N'WH01',  N'WAREHOUSE',  N'201'",
                           "warehouse_costs_get  N'WH01',  N'WAREHOUSE',  N'2014'"}));
    ASSERT_EQ(s->Grid->Rows(), 4);
    EXPECT_EQ(s->Grid->FixedRows(), 1);
    EXPECT_EQ(s->txtTotal->Text(), "12.5"); // 10, null and 2.5
    EXPECT_EQ(s->txtWhseArea->Text(), "500");
    EXPECT_EQ(s->txtWidth->Text(), "800");

    // A pick copies the line into the edit fields.
    s->Grid->setRow(1);
    s->Grid_Click();
    EXPECT_EQ(s->txtWhseCostCode->Text(), "RENT");
    EXPECT_EQ(s->txtWhseCostName->Text(), "Rent");
    EXPECT_EQ(s->cboWhseCostGroup0->Text(), "STORAGE");
    EXPECT_EQ(s->txtAmount->Text(), "10");
    EXPECT_EQ(s->txtSimulation->Text(), "8");

    // A blank year empties the list and the total without a call.
    db.clearCalls();
    s->cboYearZone->setText(QString());
    EXPECT_EQ(db.count(QStringLiteral("warehouse_costs_get")), 0);
    EXPECT_EQ(s->Grid->Rows(), 1);
    EXPECT_EQ(s->txtTotal->Text(), "");
}

TEST_F(WhseCostsTest, AnErrorOrEmptyAnswerLeavesTheCalculatorInputsAsTyped)
{
    auto* s = costingPage();
    s->txtWhseArea->setText(QStringLiteral("750"));
    s->txtPalletNum->setText(QStringLiteral("42"));
    // The pallet count in this failed row is 0 rather than null, so copying the facts without
    // looking at the status would turn the typed 42 into 0.
    db.on(QStringLiteral("warehouse_costs_get"),
          Response::row(kCostColumns, {-1, "Zone Z9 is not a zone of warehouse WH01.", "", QVariant(), 0, QVariant(),
                                       QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                       QVariant(), QVariant()}));
    s->cmdGet();
    ASSERT_FALSE(ui().messages().isEmpty());
    EXPECT_EQ(ui().messages().last().prompt.split(u'\n').first(), "Zone Z9 is not a zone of warehouse WH01.");
    EXPECT_EQ(ui().messages().last().style & 0xF0, vbCritical);
    EXPECT_EQ(s->grdCosts->Rows(), 1);
    db.on(QStringLiteral("warehouse_costs_get"), Response::empty());
    s->cmdGet();
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_costs_get")).last(), "warehouse_costs_get  N'WH01',  N'COSTING',  N'A'");
    EXPECT_EQ(s->txtWhseArea->Text(), "750");
    EXPECT_EQ(s->txtPalletNum->Text(), "42");
}

TEST_F(WhseCostsTest, TheZoneLookUpFeedsTheOperationLinesAndABlankZoneStillAsks)
{
    auto* s = costingPage("");
    EXPECT_EQ(s->lblYear->Caption(), "Zone");
    // The same box holds a typed year on the WAREHOUSE page and a zone here. As a zone it cannot
    // be typed, so its value comes from the look-up.
    EXPECT_TRUE(s->cboYearZone->lineEdit()->isReadOnly());
    EXPECT_TRUE(s->fraOperation->isVisibleTo(s));
    EXPECT_FALSE(s->fraHandling->isVisibleTo(s));
    s->cboYearZone->Clear();
    s->cmdGet();
    // A blank zone still goes out, as an unquoted NULL, whereas a blank year on the WAREHOUSE page
    // sends nothing.
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_costs_get")),
              QStringList{"warehouse_costs_get  N'WH01',  N'COSTING', NULL"});
    // The row must be waiting before the drop-down, which runs the look-up at once. Its first
    // value, B, becomes the zone, and the lines are then loaded without a separate cmdGet.
    testsupport::scriptedLookups().queueRow({"B", "Racking B", "STORAGE"});
    s->cboYearZone_DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.mid(0, 6),
              (QStringList{"WHSE_ZONE", "WH01", "N", "", "", "SYSADMIN"}));
    EXPECT_EQ(s->cboYearZone->Text(), "B");
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_costs_get")).last(), "warehouse_costs_get  N'WH01',  N'COSTING',  N'B'");
    EXPECT_EQ(s->grdCosts->Rows(), 4);
    EXPECT_EQ(s->Grid->Rows(), 1);
    s->grdCosts->setRow(3);
    s->grdCosts_Click();
    // The code of the picked line is kept in the Tag of the description box, whose text shows the
    // description alone.
    EXPECT_EQ(s->txtCostDescription->Tag(), "FORKLIFT");
    EXPECT_EQ(s->txtCostDescription->Text(), "Forklift");
    EXPECT_EQ(s->cboWhseCostGroup1->Text(), "EQUIPMENT");
    EXPECT_EQ(s->txtOpsAmount->Text(), "2.5");
    selectTab(s->tabCosting, "COSTING");
    EXPECT_FALSE(s->fraOperation->isVisibleTo(s));
    EXPECT_TRUE(s->fraHandling->isVisibleTo(s));
}

TEST_F(WhseCostsTest, SaveAndDeleteSendThePageTheYearOrZoneAndReloadItsGrid)
{
    auto* s = open<billing::frmWhseCosts>();
    s->cboYearZone->setText(QStringLiteral("2025"));
    s->Grid->setRow(1);
    s->Grid_Click();
    s->txtAmount->setText(QStringLiteral("12"));
    db.clearCalls();
    s->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_costs_update")),
              QStringList{"warehouse_costs_update  N'ADMIN',  N'WH01',  N'WAREHOUSE',  N'2025',  N'RENT',  N'Rent',  "
                          "N'STORAGE', 12, 8"});
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_costs_get")).size(), 1);
    EXPECT_EQ(s->txtAmount->Text(), "12"); // the edit fields stay
    EXPECT_TRUE(ui().messages().isEmpty()); // a zero status says nothing

    // A refusal shows the server's message.
    db.on(QStringLiteral("warehouse_costs_update"), Response::status(-1, QStringLiteral("A cost may not be negative.")));
    s->cmdSave();
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages().last().prompt.startsWith("A cost may not be negative."));

    // No to the question sends nothing; Yes on the calculator page deletes the zone's lines.
    db.clearCalls();
    ui().queueAnswer(platform::vbNo);
    s->cmdDelete();
    EXPECT_EQ(db.count(QStringLiteral("warehouse_costs_delete")), 0);
    EXPECT_EQ(ui().messages().last().prompt, "Clear year data?");

    auto* c = costingPage();
    // Nothing was picked on this page, so the blank code, name and amounts go out as NULL; the
    // group reads STORAGE without a choice being made.
    c->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_costs_update")),
              QStringList{"warehouse_costs_update  N'ADMIN',  N'WH01',  N'COSTING',  N'A', NULL, NULL,  N'STORAGE', "
                          "NULL, NULL"});
    ui().queueAnswer(platform::vbYes);
    db.clearCalls();
    c->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_costs_delete")),
              QStringList{"warehouse_costs_delete  N'ADMIN',  N'WH01',  N'COSTING',  N'A'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_costs_get")),
              QStringList{"warehouse_costs_get  N'WH01',  N'COSTING',  N'A'"});
    // The canned load still returns its three lines after the delete. The 4 rows show that the
    // answer reached grdCosts, not that anything was removed.
    EXPECT_EQ(c->grdCosts->Rows(), 4);
}

TEST_F(WhseCostsTest, ACopyAsksTwiceAndSendsTheYearTyped)
{
    auto* s = open<billing::frmWhseCosts>();
    // No year: nothing asked, nothing copied, the list reloaded (empty).
    s->cboYearZone_DropDown();
    EXPECT_TRUE(ui().messages().isEmpty());
    EXPECT_EQ(db.count(QStringLiteral("warehouse_costs_copy")), 0);

    s->cboYearZone->setText(QStringLiteral("2026"));
    db.clearCalls();
    ui().queueAnswer(platform::vbYes);
    QString caption;
    ui().queueModal([&caption](QWidget* w) {
        auto* input = static_cast<lookups::frmSingleInput*>(w);
        caption = input->Caption();
        input->txtValue()->setText(QStringLiteral("2025"));
        input->cmdOK()->setValue(true);
        return 0;
    });
    s->cboYearZone_DropDown();
    EXPECT_EQ(caption, "Year to copy from");
    EXPECT_EQ(ui().messages().first().prompt, "Copy will override existing data. Proceed?");
    // The year typed into the input box is the source and comes first; the year on the page, 2026,
    // is the one overwritten and the one loaded afterwards.
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_costs_copy")),
              QStringList{"warehouse_costs_copy  N'ADMIN',  N'WH01',  N'2025',  N'2026'"});
    // Every status of the copy is shown, the information icon for 0.
    EXPECT_EQ(ui().messages().last().style & 0xF0, vbInformation);
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_costs_get")),
              QStringList{"warehouse_costs_get  N'WH01',  N'WAREHOUSE',  N'2026'"});

    // The simulated amounts of the year cleared without a question.
    db.clearCalls();
    // Questions are recorded among the messages as well, so exactly one more leaves room for the
    // status message and none for a question.
    const int asked = ui().messages().size();
    s->cmdUndoSimulation_Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_costs_simulation_clear")),
              QStringList{"warehouse_costs_simulation_clear  N'ADMIN',  N'WH01',  N'2026'"});
    EXPECT_EQ(ui().messages().size(), asked + 1);
}

TEST_F(WhseCostsTest, AmountBoxesPrintClearAndHelp)
{
    auto* s = open<billing::frmWhseCosts>();
    struct Case {
        const char* typed;
        const char* left;
    };
    // A typed amount loses its thousands comma and trailing zero; a blank or unreadable one
    // becomes 0 once the box loses the focus.
    for (const Case& c : {Case{"1,234.50", "1234.5"}, Case{"", "0"}, Case{"abc", "0"}}) {
        for (controls::TextBox* box : {s->txtAmount, s->txtSimulation}) {
            box->setText(QString::fromLatin1(c.typed));
            emit box->LostFocus();
            EXPECT_EQ(box->Text(), c.left) << c.typed;
        }
    }
    s->cboYearZone->setText(QStringLiteral("2025"));
    // Clear blanks the year but keeps the loaded lines, unlike a year blanked through the box
    // itself, where the list shrinks to its heading.
    s->cmdClear();
    EXPECT_EQ(s->cboYearZone->Text(), "");
    EXPECT_EQ(s->txtAmount->Text(), "");
    EXPECT_EQ(s->Grid->Rows(), 4); // the list stays

    testsupport::RecordingReportRunner runner;
    s->cboWarehouse->setText(QString());
    s->cmdPrint();
    EXPECT_TRUE(runner.runs.isEmpty());
    auto* c = costingPage();
    c->cmdPreview();
    c->cmdPrint();
    EXPECT_EQ(runner.runs, (QStringList{"preview WarehouseCosting.rpt|WH01|COSTING|A",
                                         "print WarehouseCosting.rpt|WH01|COSTING|A"}));
}

TEST_F(WhseCostsTest, TheCalculatorInEachPeriod)
{
    auto* s = costingPage();
    fillCalculator(s);
    struct Case {
        const char* period;
        QStringList shown; // totals, sq m, sq ft, pallet, cubic metre, FTE, hour
    };
    // Take YEAR as the base: storage 600 + 300 = 900 over a used area of 500 x 60 % = 300 gives 3
    // per sq m, 900 / 100 pallets gives 9, and 9 / 0.24 cubic metres (0.5 x 0.6 x 0.8) gives 37.5.
    // MTH divides these by 12, WEEK by 52 and DAY by 365, so 37.5 becomes 3.125, 0.721 and 0.103
    // after rounding to three decimals.
    const Case cases[] = {
        {"MTH", {"900", "480", "0.25", "0.023", "0.75", "3.125", "1", "0.125"}},
        {"WEEK", {"900", "480", "0.058", "0.005", "0.173", "0.721", "1", "0.125"}},
        {"DAY", {"900", "480", "0.008", "0.001", "0.025", "0.103", "1", "0.125"}},
        {"YEAR", {"900", "480", "3", "0.279", "9", "37.5", "1", "0.125"}},
    };
    for (const Case& c : cases) {
        // Choosing the period recalculates at once.
        selectTab(s->tabPeriod, c.period);
        // The last two figures do not move with the period: 480 / 2 staff / 240 workdays = 1 per
        // FTE, and 1 / 8 hours = 0.125.
        EXPECT_EQ(outputs(s), c.shown) << c.period;
    }
    // The 1 sent here equals the FTE cost just shown. The 0.25 in the grid is the service_cost
    // from the canned answer, not a figure worked out by the page.
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_costs_handling_get")).last(),
              "warehouse_costs_handling_get  N'WH01', 1");
    ASSERT_EQ(s->grdHandling->Rows(), 2);
    EXPECT_EQ(s->grdHandling->TextMatrix(1, 3), "0.25");

    // A tie rounds to the even digit: 75 of storage over 100 pallets a month is 0.0625.
    selectTab(s->tabPeriod, "MTH");
    // 75 / 100 / 12 is 0.0625, a value binary floating point holds exactly, so this is a true tie;
    // rounding half up would show 0.063.
    s->grdCosts->setRows(1);
    s->grdCosts->AddItem(QStringLiteral("SPACE\tSpace\tSTORAGE\tA\t75\t"));
    s->Calculate();
    EXPECT_EQ(s->txtStoragePallet->Text(), "0.062");

    // A lower-case group is handling.
    fillCalculator(s, "storage");
    // The group is compared with case, so the 600 line joins the 480 of LABOUR to make 1080, and
    // RACKING's 300 is all that is left as storage.
    selectTab(s->tabPeriod, "YEAR");
    EXPECT_EQ(s->txtStorageTotal->Text(), "300");
    EXPECT_EQ(s->txtHandlingTotal->Text(), "1080");

    // No staff, or no workdays: the FTE boxes and the handling list keep their contents;
    // the other guards leave their outputs too.
    fillCalculator(s);
    s->Calculate();
    const QStringList before = outputs(s);
    for (controls::TextBox* zeroed : {s->txtOperatorNum, s->txtWorkDay}) {
        // Everything is refilled on each pass so that just one of staff and workdays is 0 at a
        // time, and each has to stop the FTE part alone.
        fillCalculator(s);
        zeroed->setText(QStringLiteral("0"));
        // The blank pallet count skips the pallet and cubic metre costs, and 0 % makes the used
        // area 0 and skips both area costs. The earlier figures stay in the boxes instead of
        // turning into 0.
        s->txtPalletNum->setText(QString());
        s->txtUsagePercent->setText(QStringLiteral("0"));
        db.clearCalls();
        s->Calculate();
        EXPECT_EQ(outputs(s), before);
        EXPECT_EQ(db.count(QStringLiteral("warehouse_costs_handling_get")), 0);
        EXPECT_EQ(s->grdHandling->Rows(), 2);
    }

    // An empty list gives totals of 0 and unit costs of 0 where the guards pass.
    fillCalculator(s);
    // Here the divisors are all valid, so zeros are written over the old figures: 0 / 300 = 0. A
    // total of 0 is a result, not a missing input.
    s->grdCosts->setRows(1);
    s->Calculate();
    EXPECT_EQ(outputs(s), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0"}));
}

} // namespace
} // namespace billingtest
