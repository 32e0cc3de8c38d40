// The count entry screen: the count in progress found when the screen shows, the
// reference picked in the look-up kept, the count flag from the menu option's own
// description, a chosen line and its variance, the new-line and existing-line states,
// and what Save refuses before it sends.

#include "tests/queries/QueriesFixture.h"

namespace {

using namespace queriestest;
using queries::frmStockCount;

const QStringList kLine{"Pallet", "item_no", "Description", "UOM", "system_qty", "count_qty", "variance", "count_no",
                        "Grade", "lot", "batch", "Expiry", "Production_Date", "Item_Size", "Item_Color", "Item_Class",
                        "Owner", "Remark", "Location", "Client", "Rec_Num"};

QVariantList line(const QVariant& system, const QVariant& counted, const QVariant& variance)
{
    return {"P000000010", "ITEM001", "Instant Noodles", "EA", system, counted, variance, 0, "A", "LOT2601",
            QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
            "A-01-01-1", "DEMO", 17};
}

class CountEntryTest : public QueriesScreenTest {
protected:
    void SetUp() override
    {
        QueriesScreenTest::SetUp();
        db.on(QStringLiteral("stocktake_ref_get"),
              Response::rows({"stocktake_ref", "count_type", "Warehouse"},
                             {{"ST1", "STOCKTAKE", "WH01"}, {"CC2", "CYCLECOUNT", "WH02"}}));
        db.on(QStringLiteral("stock_count_whse_location_get"),
              Response::rows({"Aisle", "lines", "counted", "variances"}, {{"A01", 1, 0, 0}, {"B01", 1, 0, 0}}));
        db.on(QStringLiteral("get_stock_count"), Response::rows(kLine, {line(7, QVariant(), QVariant())}));
        db.on(QStringLiteral("update_stock_count"), Response::status(0, "Saved."));
    }

    // The screen opened from a menu option described as `description`.
    frmStockCount* open(const QString& description = QStringLiteral("Stock / Cycle Count Entry"))
    {
        MainWindow main(description);
        return openTagged<frmStockCount>();
    }

    // A location chosen in its grid, then the first line in the line grid.
    void chooseLine(frmStockCount* screen)
    {
        c<ComboBox>(screen, "cboLocation")->setText(QStringLiteral("A-01-01-1"));
        screen->cmdGet();
        c<FlexGrid>(screen, "Grid")->setRow(1);
        screen->Grid_Click();
    }
};

TEST_F(CountEntryTest, TheCountInProgressLoadsOnceTheScreenShowsAndAPickedOneIsKept)
{
    frmStockCount* screen = open();
    EXPECT_EQ(sent("stocktake_ref_get").size(), 1) << "the client box was left once";
    EXPECT_EQ(c<ComboBox>(screen, "cboStockTake")->Text(), "ST1");
    EXPECT_EQ(screen->countType(), "STOCKTAKE");
    EXPECT_EQ(c<ComboBox>(screen, "cboWarehouse")->Text(), "WH01");
    // The first aisle was clicked: its locations are listed, the first aisle bold.
    EXPECT_TRUE(sent("stock_count_whse_location_get").last().contains(QLatin1String("N'STOCK_COUNT_LOC'")));
    EXPECT_TRUE(sent("stock_count_whse_location_get").last().contains(QLatin1String("N'A01'")));

    // The second count picked in the look-up stays, with its own type and warehouse.
    testsupport::scriptedLookups().queueRow({"CC2"});
    dropDown(c<ComboBox>(screen, "cboStockTake"));
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), "STOCKTAKE");
    EXPECT_EQ(c<ComboBox>(screen, "cboStockTake")->Text(), "CC2");
    EXPECT_EQ(screen->countType(), "CYCLECOUNT");
    EXPECT_EQ(c<ComboBox>(screen, "cboWarehouse")->Text(), "WH02");
    EXPECT_TRUE(sent("stock_count_whse_location_get").last().contains(QLatin1String("N'CC2'")));

    // A cancelled look-up falls back on the first count.
    testsupport::scriptedLookups().queueCancel();
    dropDown(c<ComboBox>(screen, "cboStockTake"));
    EXPECT_EQ(c<ComboBox>(screen, "cboStockTake")->Text(), "ST1");
}

TEST_F(CountEntryTest, TheCountFlagFollowsTheUntranslatedDescription)
{
    frmStockCount* counting = open(QStringLiteral("Stock / Cycle Count Entry"));
    counting->setCaption(QStringLiteral("Entrada de recuento"));
    reactivate(counting);
    EXPECT_TRUE(counting->countFlag()) << "a translated caption changes nothing";
    frmStockCount* review = open(QStringLiteral("Stock Count Review"));
    EXPECT_FALSE(review->countFlag());

    // Without the flag a save needs no location and reloads nothing.
    c<ComboBox>(review, "cboLocation")->setText(QString());
    review->cmdClear();
    c<ComboBox>(review, "cboItem")->setText(QStringLiteral("ITEM001"));
    c<TextBox>(review, "txtCountQty")->setText(QStringLiteral("5"));
    db.clearCalls();
    review->cmdSave();
    ASSERT_EQ(sent("update_stock_count").size(), 1);
    EXPECT_EQ(sent("update_stock_count").first().section(QStringLiteral(", "), 4, 4), "NULL");
    EXPECT_TRUE(sent("get_stock_count").isEmpty());
    // With it a blank location is refused in a plain box.
    c<ComboBox>(counting, "cboLocation")->setText(QString());
    db.clearCalls();
    ui().clear();
    counting->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Adding of count not permited in Review or Location not specified."});
    EXPECT_TRUE(db.texts().isEmpty());
}

// Get reads the location's lines again: the chosen line's boxes show the line as it is
// stored now (another counter's count), what Save then sends; a line gone empties them.
TEST_F(CountEntryTest, GetShowsTheChosenLineAsStoredNow)
{
    frmStockCount* screen = open();
    chooseLine(screen);
    EXPECT_EQ(c<TextBox>(screen, "txtLineNo")->Text(), "17");
    EXPECT_EQ(c<TextBox>(screen, "txtSystemQty")->Text(), "7");
    db.on(QStringLiteral("get_stock_count"), Response::rows(kLine, {line(8, 9, 1)}));
    screen->cmdGet();
    EXPECT_EQ(c<TextBox>(screen, "txtSystemQty")->Text(), "8");
    EXPECT_EQ(c<TextBox>(screen, "txtCountQty")->Text(), "9");
    db.on(QStringLiteral("get_stock_count"), Response::empty());
    screen->cmdGet();
    EXPECT_EQ(c<TextBox>(screen, "txtLineNo")->Text(), "");
    EXPECT_EQ(c<TextBox>(screen, "txtCountQty")->Text(), "");
}

TEST_F(CountEntryTest, AChosenLineShowsItsQuantitiesAndTheVarianceFollowsTheCount)
{
    struct Case {
        const char* description;
        QVariant system;
        const char* shown;
    };
    // An uncounted line: its count shows 0; the variance is the server's, else the plain
    // difference with the flag on, and the formatted difference without it.
    const Case cases[] = {
        {"Stock / Cycle Count Entry", 7.5, "-7.5"},
        {"Stock Count Review", 7.5, "-7.50"},
        {"Stock / Cycle Count Entry", 7, "-7"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.description);
        db.on(QStringLiteral("get_stock_count"), Response::rows(kLine, {line(tc.system, QVariant(), QVariant())}));
        frmStockCount* screen = open(QString::fromLatin1(tc.description));
        chooseLine(screen);
        EXPECT_EQ(c<TextBox>(screen, "txtCountQty")->Text(), "0");
        EXPECT_EQ(c<TextBox>(screen, "txtVariance")->Text(), tc.shown);
        EXPECT_EQ(c<TextBox>(screen, "txtLineNo")->Text(), "17");
        EXPECT_TRUE(screen->existingLine());
        EXPECT_FALSE(c<ComboBox>(screen, "cboItem")->isEnabled());
        EXPECT_FALSE(c<TextBox>(screen, "txtLot")->isEnabled());
        EXPECT_TRUE(c<TextBox>(screen, "txtCountQty")->isEnabled());
    }

    db.on(QStringLiteral("get_stock_count"), Response::rows(kLine, {line(7, QVariant(), QVariant())}));
    frmStockCount* screen = open();
    chooseLine(screen);
    const std::pair<const char*, const char*> typed[] = {{"10", "3"}, {"7.5", "0.50"}, {"4", "-3"}, {"", "-7"}};
    for (const auto& [count, variance] : typed) {
        c<TextBox>(screen, "txtCountQty")->setText(QString::fromLatin1(count));
        EXPECT_EQ(c<TextBox>(screen, "txtVariance")->Text(), variance) << count;
    }
    // Clear returns to a new line: the keys editable again.
    screen->cmdClear();
    EXPECT_FALSE(screen->existingLine());
    EXPECT_TRUE(c<ComboBox>(screen, "cboItem")->isEnabled());
    EXPECT_EQ(c<ComboBox>(screen, "cboGrade")->Text(), "01");
}

TEST_F(CountEntryTest, SaveRefusesALineUnderAnotherLocationAndSendsANewLineOnce)
{
    frmStockCount* screen = open();
    chooseLine(screen);
    c<TextBox>(screen, "txtCountQty")->setText(QStringLiteral("6"));
    // Another location chosen through the look-up keeps the line shown.
    testsupport::scriptedLookups().queueRow({"B-01-01-1"});
    dropDown(c<ComboBox>(screen, "cboLocation"));
    ASSERT_EQ(c<TextBox>(screen, "txtLineNo")->Text(), "17");
    db.clearCalls();
    ui().clear();
    screen->cmdSave();
    EXPECT_TRUE(sent("update_stock_count").isEmpty());
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith(QLatin1String("The count line shown is at location A-01-01-1, not B-01-01-1.")));

    // A new line there: saved once, then the frame is ready for the next one.
    screen->cmdClear();
    c<ComboBox>(screen, "cboItem")->setText(QStringLiteral("ITEM002"));
    c<TextBox>(screen, "txtCountQty")->setText(QStringLiteral("12"));
    screen->cmdSave();
    EXPECT_EQ(sent("update_stock_count").size(), 1);
    EXPECT_EQ(c<ComboBox>(screen, "cboItem")->Text(), "");
    EXPECT_EQ(c<TextBox>(screen, "txtCountQty")->Text(), "");

    // A refused new line keeps what was typed, with the server's reason.
    db.on(QStringLiteral("update_stock_count"), Response::status(-1, "Item ITEM9 is not an item of client DEMO."));
    c<ComboBox>(screen, "cboItem")->setText(QStringLiteral("ITEM9"));
    c<TextBox>(screen, "txtCountQty")->setText(QStringLiteral("1"));
    ui().clear();
    screen->cmdSave();
    EXPECT_EQ(c<ComboBox>(screen, "cboItem")->Text(), "ITEM9");
    EXPECT_EQ(lastStyle() & 0x70, platform::vbCritical);

    // An unreadable date is said before anything is sent.
    c<TextBox>(screen, "txtExpiry")->setText(QStringLiteral("31/02/2027"));
    db.clearCalls();
    ui().clear();
    screen->cmdSave();
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QLatin1String("Expiry Date is not a valid date.")));

    // A save the server answers without a status row goes to the error log.
    c<TextBox>(screen, "txtExpiry")->setText(QString());
    db.on(QStringLiteral("update_stock_count"), Response::empty());
    ui().clear();
    screen->cmdSave();
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().first().contains(QLatin1String("Called From      = frmStockCount.CountUpdate")));
    EXPECT_TRUE(ui().prompts().first().endsWith(QLatin1String("Do you want to abort from the ZEV system?")));
}

// The aisle and location summaries count what was saved, the chosen rows still marked.
TEST_F(CountEntryTest, ASavedCountIsCountedInTheAisleAndLocationSummaries)
{
    frmStockCount* screen = open();
    auto* aisles = c<FlexGrid>(screen, "grdAisle");
    auto* locations = c<FlexGrid>(screen, "grdLocation");
    db.on(QStringLiteral("stock_count_whse_location_get  N'STOCK_COUNT_LOC'"),
          Response::rows({"Location", "lines", "counted", "variances"}, {{"B-01-01-1", 1, 0, 0}, {"B-01-02-1", 2, 0, 0}}));
    aisles->setRow(2);
    screen->grdAisle_Click();
    locations->setRow(2);
    screen->grdLocation_Click();
    ASSERT_EQ(c<ComboBox>(screen, "cboLocation")->Text(), "B-01-02-1");

    db.on(QStringLiteral("stock_count_whse_location_get  N'STOCK_COUNT_AISLE'"),
          Response::rows({"Aisle", "lines", "counted", "variances"}, {{"A01", 1, 0, 0}, {"B01", 3, 1, 1}}));
    db.on(QStringLiteral("stock_count_whse_location_get  N'STOCK_COUNT_LOC'"),
          Response::rows({"Location", "lines", "counted", "variances"}, {{"B-01-01-1", 1, 0, 0}, {"B-01-02-1", 2, 1, 1}}));
    c<ComboBox>(screen, "cboItem")->setText(QStringLiteral("ITEM002"));
    c<TextBox>(screen, "txtCountQty")->setText(QStringLiteral("12"));
    screen->cmdSave();
    ASSERT_EQ(sent("update_stock_count").size(), 1);
    EXPECT_EQ(aisles->TextMatrix(2, 2), "1");
    EXPECT_EQ(locations->TextMatrix(2, 2), "1");
    EXPECT_TRUE(aisles->CellFontBold(2, 0));
    EXPECT_FALSE(aisles->CellFontBold(1, 0));
    EXPECT_TRUE(locations->CellFontBold(2, 0));
    EXPECT_EQ(c<ComboBox>(screen, "cboLocation")->Text(), "B-01-02-1");

    // A refused save changes no count: the summaries are not read again.
    db.on(QStringLiteral("update_stock_count"), Response::status(-1, "Refused."));
    db.clearCalls();
    screen->cmdSave();
    EXPECT_TRUE(sent("stock_count_whse_location_get").isEmpty());
}

TEST_F(CountEntryTest, TheLocationBoxKeepsTwentyCharacters)
{
    frmStockCount* screen = open();
    auto* location = c<ComboBox>(screen, "cboLocation");
    location->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(location->Text(), "ABCDEFGHIJKLMNOPQRST");
}

} // namespace
