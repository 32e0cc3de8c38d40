// The stock boxes of a screen filled from the server (free quantity and its colours),
// unit conversion and rounding, whole and loose units, costs and prices.

#include "controls/Declare.h"
#include "controls/TextBox.h"
#include "framework/StockQuantities.h"
#include "platform/UiServices.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using controls::TextBox;
using testsupport::RecordingDatabase;
using testsupport::Response;
using testsupport::scriptedUi;

namespace {

// A screen with the eleven stock boxes, each showing "old".
std::unique_ptr<QWidget> stockScreen()
{
    // The boxes are stacked 330 apart and are 300 high, so none covers another. The unique_ptr
    // owns the form, and each test gets a fresh set of "old" texts.
    auto form = std::make_unique<QWidget>();
    controls::markForm(form.get());
    QList<controls::ControlDecl> decls;
    int top = 100;
    for (const QString& name : framework::stockQuantityBoxes()) {
        decls.append({controls::Kind::TextBox, name, "old", 100, double(top), 1200, 300});
        top += 330;
    }
    controls::declareControls(form.get(), decls);
    return form;
}

TextBox* box(const QWidget* form, const char* name)
{
    // Looks the box up by name on each call, so a test that deletes a box must not ask for that
    // one afterwards.
    return controls::ctl<TextBox>(form, name);
}

QStringList boxTexts(const QWidget* form)
{
    // The texts follow the order of stockQuantityBoxes(), so the expected lists below are
    // positional: on hand, available, free, then the remaining columns in the order of
    // kStockColumns.
    QStringList texts;
    for (const QString& name : framework::stockQuantityBoxes())
        texts << controls::ctl<TextBox>(form, name)->Text();
    return texts;
}

// Ten columns feed eleven boxes: the free quantity is not among them, because Compute_Item_Stock
// works it out from qty_avail, qty_sales and qty_reserved. The order here must match the values in
// stockRow.
const QStringList kStockColumns = {"qoh", "qty_avail", "qoo", "qty_picking", "qty_picked", "qty_rcvg",
                                   "qty_sales", "qty_reserved", "qty_non_pick", "qty_replenish"};

Response stockRow(const QVariant& avail, const QVariant& sales, const QVariant& reserved)
{
    // The fixed values 20 and 1 to 6 all differ from each other, so two columns written to each
    // other's boxes would show up in the text comparison.
    return Response::row(kStockColumns, {20, avail, 1, 2, 3, 4, sales, reserved, 5, 6});
}

bool compute(QWidget* form, const QString& client = "DEMO", const QString& item = "ITEM001")
{
    // The empty arguments are there on purpose: they must reach the server as NULL and not as
    // empty strings, which FillsEveryBoxAndColoursTheFreeQuantity checks in the command text.
    return Compute_Item_Stock(form, client, item, "A", "LOT1", "", "", "", "", "CUST01", "", "CTN", "WH01");
}

} // namespace

TEST(StockQuantities, FillsEveryBoxAndColoursTheFreeQuantity)
{
    struct Case {
        QVariant avail, sales, reserved;
        const char* free;
        controls::OleColor back, fore;
    };
    // Free is available less sales less reserved: 10 - 4 - 6 = 0, 10 - 7.5 - 3 = -0.5, and 12.75
    // with both deductions null stays 12.75. The first case sits on the border: exactly 0 is still
    // green, and red with the light text starts below 0.
    const Case cases[] = {
        {10, 4, 6, "0", controls::RGB(0, 255, 0), controls::vbWindowText},
        {10, 7.5, 3, "-0.5", controls::RGB(255, 0, 0), controls::vbWindowBackground},
        {12.75, QVariant(), QVariant(), "12.75", controls::RGB(0, 255, 0), controls::vbWindowText},
    };
    RecordingDatabase db;
    for (const Case& c : cases) {
        auto form = stockScreen();
        // Answers the same command anew on each pass, with the row of the current case replacing
        // that of the case before.
        db.on("compute_item_stock2", stockRow(c.avail, c.sales, c.reserved));
        ASSERT_TRUE(compute(form.get()));
        TextBox* free = box(form.get(), "txtQtyFree");
        EXPECT_EQ(free->Text(), c.free);
        // The Tag holds the same text as the box. It is checked on its own because it outlives the
        // text when the boxes are cleared.
        EXPECT_EQ(free->Tag(), c.free);
        EXPECT_EQ(free->BackColor(), c.back);
        EXPECT_EQ(free->ForeColor(), c.fore);
    }
    // The last case: null sales and reservations count as 0 but show as empty text.
    EXPECT_EQ(db.lastText(), "exec compute_item_stock2  N'DEMO',  N'ITEM001',  N'A',  N'LOT1', NULL, NULL, "
                             "NULL, NULL,  N'CUST01', NULL,  N'CTN',  N'WH01'");
}

TEST(StockQuantities, BoxesGetTheColumnsAsText)
{
    RecordingDatabase db;
    auto form = stockScreen();
    // With sales null the free quantity is 10 - 0 - 2.5 = 7.5, the third text below, while the
    // sales box itself shows an empty text instead of "0".
    db.on("compute_item_stock2", stockRow(10, QVariant(), 2.5));
    ASSERT_TRUE(compute(form.get()));
    EXPECT_EQ(boxTexts(form.get()), (QStringList{"20", "10", "7.5", "1", "2", "3", "4", "", "2.5", "5", "6"}));
}

TEST(StockQuantities, NothingChangesWithoutClientItemOrRow)
{
    RecordingDatabase db;
    auto form = stockScreen();
    const QStringList before = boxTexts(form.get());
    // A client of one blank counts as missing, just like the empty item on the next line. Both
    // calls succeed without sending a command, so true does not mean that the boxes were filled.
    EXPECT_TRUE(compute(form.get(), " ", "ITEM001"));
    EXPECT_TRUE(compute(form.get(), "DEMO", ""));
    EXPECT_TRUE(db.texts().isEmpty());

    // An empty result set is a success too. The texts, the Tag and the colour are compared
    // separately because a filled row would change all three.
    db.on("compute_item_stock2", Response::empty());
    box(form.get(), "txtQtyFree")->setTag("kept");
    const controls::OleColor back = box(form.get(), "txtQtyFree")->BackColor();
    EXPECT_TRUE(compute(form.get()));
    EXPECT_EQ(boxTexts(form.get()), before);
    EXPECT_EQ(box(form.get(), "txtQtyFree")->Tag(), "kept");
    EXPECT_EQ(box(form.get(), "txtQtyFree")->BackColor(), back);

    // A screen that lacks one of the boxes is the caller's failure and stays untouched.
    db.on("compute_item_stock2", stockRow(1, 0, 0));
    // The deleted box comes last in the filling order. That txtQOH, the first, still shows "old"
    // proves that the boxes are looked up before the first one is written.
    delete box(form.get(), "txtQtyReplenish");
    EXPECT_FALSE(compute(form.get()));
    EXPECT_EQ(box(form.get(), "txtQOH")->Text(), "old");
}

TEST(StockQuantities, ClearEmptiesNineBoxesAndKeepsTheColours)
{
    RecordingDatabase db;
    auto form = stockScreen();
    // Free becomes 1 - 5 - 0 = -4, so the box is red and its Tag is "-4" before the clearing
    // starts.
    db.on("compute_item_stock2", stockRow(1, 5, 0));
    ASSERT_TRUE(compute(form.get()));
    // Clearing empties the texts of the first nine boxes only. The last two, for qty_non_pick and
    // qty_replenish, keep their 5 and 6, and the free box keeps both its red colour and its Tag,
    // so the Tag may hold a number while the text is empty.
    ASSERT_TRUE(Clear_Stock_Qty_Fields(form.get()));
    EXPECT_EQ(boxTexts(form.get()), (QStringList{"", "", "", "", "", "", "", "", "", "5", "6"}));
    EXPECT_EQ(box(form.get(), "txtQtyFree")->BackColor(), controls::RGB(255, 0, 0));
    EXPECT_EQ(box(form.get(), "txtQtyFree")->Tag(), "-4");
    // A widget without the stock boxes makes the clearing report failure, as the filling does.
    QWidget empty;
    EXPECT_FALSE(Clear_Stock_Qty_Fields(&empty));
}

TEST(StockQuantities, RoundByUnit)
{
    struct Case {
        QVariant decimals; // invalid: no row
        double qty, expected;
    };
    // "Y" rounds to three decimals, anything else to a whole number, and a tie goes to the even
    // neighbour: 2.5 gives 2, 3.5 gives 4 and 0.0625 gives 0.062. The letter is case-sensitive, so
    // "y" turns 1.6 into 2, and a unit without a row is rounded to whole numbers as well.
    const Case cases[] = {
        {"N", 2.5, 2}, {"N", 3.5, 4}, {"Y", 1.23456, 1.235}, {"Y", 0.0625, 0.062},
        {"y", 1.6, 2}, {QVariant(), 2.5, 2}, {QVariant(), 7.4, 7},
    };
    RecordingDatabase db;
    for (const Case& c : cases) {
        // An invalid QVariant in the table stands for a unit the server does not know, answered
        // with an empty result set.
        db.on("get_uom", c.decimals.isValid() ? Response::row({"decimals"}, {c.decimals}) : Response::empty());
        EXPECT_DOUBLE_EQ(Round_By_UOM("KG", c.qty), c.expected) << c.qty;
    }
    // Only the unit is sent, not the quantity: the rounding itself is done in the program.
    EXPECT_EQ(db.lastText(), "get_uom  N'KG'");
}

TEST(StockQuantities, UnitQuantityStatus)
{
    RecordingDatabase db;
    // A sqlstatus of 0 lets the unit_qty column through as the result. The 53 is simply the
    // recorded answer here; UnitsAndPrices gets the same figure from real data.
    db.on("get_unit_qty2", Response::row({"sqlstatus", "sqlmsg", "unit_qty"}, {0, "", 53}));
    EXPECT_DOUBLE_EQ(Get_Unit_Qty("DEMO", "ITEM001", "CTN", 2, "EA", 5), 53);
    // Quantities go out as bare numbers and units as quoted text.
    EXPECT_EQ(db.lastText(), "get_unit_qty2  N'DEMO',  N'ITEM001',  N'CTN', 2,  N'EA', 5");
    EXPECT_TRUE(scriptedUi().messages().isEmpty());

    // On a negative status the user sees sqlmsg and the caller gets -1, not the 0 in the unit_qty
    // column. Callers must therefore test for -1 before calculating with the result.
    db.on("get_unit_qty2", Response::row({"sqlstatus", "sqlmsg", "unit_qty"}, {-1, "Unit BAG unknown.", 0}));
    EXPECT_DOUBLE_EQ(Get_Unit_Qty("DEMO", "ITEM001", "BAG", 1, "", 0), -1);
    // Must stop the test on a wrong count, because first() on an empty list is not allowed.
    ASSERT_EQ(scriptedUi().prompts().size(), 1);
    EXPECT_TRUE(scriptedUi().prompts().first().contains("Unit BAG unknown."));

    // Drops the prompt of the failed call, so that the check for no messages concerns the next
    // call alone.
    scriptedUi().clear();
    db.on("get_unit_qty2", Response::empty());
    // No row at all gives 0 without a message, unlike the -1 of a reported error.
    EXPECT_DOUBLE_EQ(Get_Unit_Qty("DEMO", "ITEM001", "CTN", 1, "", 0), 0);
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
}

TEST(StockQuantities, CostAndPriceKeepWhatTheyHaveWithoutValues)
{
    RecordingDatabase db;
    TextBox currency;
    TextBox price;
    currency.setText("MYR");
    // A blank currency leaves the "MYR" already in the box, while the price from the same row is
    // written: each value is judged on its own.
    db.on("item_cost_get", Response::row({"Currency", "unit_price"}, {" ", 1.05}));
    EXPECT_TRUE(Get_Item_Cost("DEMO", "SUP01", "ITEM001", &currency, &price));
    EXPECT_EQ(currency.Text(), "MYR");
    EXPECT_EQ(price.Text(), "1.05");
    EXPECT_EQ(db.lastText(), "item_cost_get  N'DEMO',  N'SUP01',  N'ITEM001'");

    QString cur = "X";
    QString unit = "9";
    // Without a row the two strings keep what they held, and the call still succeeds. A caller
    // that reuses its strings would go on with the earlier price.
    db.on("get_selling_price", Response::empty());
    EXPECT_TRUE(Get_Selling_Price("DEMO", "CUST01", "ITEM001", cur, unit));
    EXPECT_EQ(cur, "X");
    EXPECT_EQ(unit, "9");
    // Once there is a row both strings are overwritten: a null currency turns "X" into an empty
    // text.
    db.on("get_selling_price", Response::row({"Currency", "unit_price"}, {QVariant(), 4.2}));
    EXPECT_TRUE(Get_Selling_Price("DEMO", "CUST01", "ITEM001", cur, unit));
    EXPECT_EQ(cur, "");
    EXPECT_EQ(unit, "4.2");
    EXPECT_EQ(db.lastText(), "get_selling_price  N'DEMO',  N'CUST01',  N'ITEM001'");
}

TEST(StockQuantities, EquivalentQuantityAndUnits)
{
    RecordingDatabase db;
    // Only the leading number counts: the blank before 1.5 is skipped and the word after it
    // ignored.
    db.on("get_equivalent_qty", Response::row({"equivalent_qty"}, {" 1.5 pallets"}));
    // The quantities are passed as text but sent as numbers without quotes; an empty one becomes
    // NULL.
    EXPECT_DOUBLE_EQ(Get_Equivalent_Qty("DEMO", "ITEM001", "CTN", "1440", "EA", "", "PALLET"), 1.5);
    EXPECT_EQ(db.lastText(),
              "get_equivalent_qty  N'DEMO',  N'ITEM001',  N'CTN', 1440,  N'EA', NULL,  N'PALLET'");
    db.on("get_equivalent_qty", Response::empty());
    EXPECT_DOUBLE_EQ(Get_Equivalent_Qty("DEMO", "ITEM001", "CTN", "1", "EA", "0", "PALLET"), 0);

    // The two readers treat blanks differently: the unit comes back trimmed, the packing exactly
    // as stored. Code that compares the packing has to allow for that.
    db.on("product_uom_whole_loose_get", Response::row({"item_uom", "item_packing"}, {" EA ", " CTN "}));
    EXPECT_EQ(Get_Whole_Loose_UOM("DEMO", "ITEM001"), "EA");
    EXPECT_EQ(Get_Whole_Loose_Packing("DEMO", "ITEM001"), " CTN ");
}

// ---- end to end ------------------------------------------------------------------------

class StockOnServer : public testsupport::ServerTest {};

TEST_P(StockOnServer, ComputeItemStockFillsTheScreen)
{
    auto form = stockScreen();
    ASSERT_TRUE(Compute_Item_Stock(form.get(), "DEMO", "ITEM001", "", "", "", "", "", "", "", "", "", "WH01"));
    // 9 reserved by the two demo orders waiting to be merged; SO00000108's 24 picked at the
    // despatch bay are on hand, not available.
    EXPECT_EQ(boxTexts(form.get()), (QStringList{"600", "576", "491", "0", "0", "24", "0", "9", "76", "0", "0"}));
    // Green because 491 is above 0: 576 available less 9 in the sales box and 76 in the reserved
    // one. The 576 is in turn the 600 on hand less the 24 picked.
    EXPECT_EQ(box(form.get(), "txtQtyFree")->BackColor(), controls::RGB(0, 255, 0));

    // All of the available stock held for picks: reserved counts that, not what a line
    // being received carries, and the waiting sales leave the free quantity below 0.
    ASSERT_TRUE(Compute_Item_Stock(form.get(), "DEMO", "ITEM002", "", "", "", "", "", "", "", "", "", ""));
    // The 372 on hand is made up of 240 available, 120 being received and 12 picked.
    EXPECT_EQ(box(form.get(), "txtQOH")->Text(), "372") << "SO00000108's 12 picked among them";
    EXPECT_EQ(box(form.get(), "txtQtyRecvg")->Text(), "120");
    EXPECT_EQ(box(form.get(), "txtQtyAvail")->Text(), "240");
    EXPECT_EQ(box(form.get(), "txtQtyReserved")->Text(), "240");
    // With 240 available and 240 reserved, the -5 comes wholly from the sales, which must be 5.
    EXPECT_EQ(box(form.get(), "txtQtyFree")->Text(), "-5");
    EXPECT_EQ(box(form.get(), "txtQtyFree")->BackColor(), controls::RGB(255, 0, 0));
    EXPECT_EQ(box(form.get(), "txtQtyFree")->ForeColor(), controls::vbWindowBackground);

    // Filters: stock on hold is not pickable; a lot that is not in stock gives zeros.
    ASSERT_TRUE(Compute_Item_Stock(form.get(), "DEMO", "ITEM004", "Q", "", "", "", "", "", "", "", "", ""));
    EXPECT_EQ(box(form.get(), "txtQOH")->Text(), "48");
    // The whole 48 on hand is counted as not pickable, which leaves 0 available.
    EXPECT_EQ(box(form.get(), "txtQtyNonPick")->Text(), "48");
    EXPECT_EQ(box(form.get(), "txtQtyAvail")->Text(), "0");
}

TEST_P(StockOnServer, UnitsAndPrices)
{
    // Two cartons and 5 loose units make 53, so a carton of this item holds 24.
    EXPECT_DOUBLE_EQ(Get_Unit_Qty("DEMO", "ITEM001", "CTN", 2, "EA", 5), 53);
    // KG is a unit the server can round by, as shown below, but not one this item is packed in,
    // hence -1 and one prompt.
    EXPECT_DOUBLE_EQ(Get_Unit_Qty("DEMO", "ITEM001", "KG", 1, "", 0), -1);
    EXPECT_EQ(scriptedUi().prompts().size(), 1);
    // 30 cartons of 24 are 720 units, and 240 loose ones bring them to 960, which is one pallet.
    EXPECT_DOUBLE_EQ(Get_Equivalent_Qty("DEMO", "ITEM001", "CTN", "30", "EA", "240", "PALLET"), 1);
    EXPECT_DOUBLE_EQ(Round_By_UOM("KG", 1.23456), 1.235);
    EXPECT_DOUBLE_EQ(Round_By_UOM("EA", 2.5), 2);
    EXPECT_EQ(Get_Whole_Loose_UOM("DEMO", "ITEM001"), "EA");
    EXPECT_EQ(Get_Whole_Loose_Packing("DEMO", "ITEM001"), "CTN");

    QString currency;
    QString price;
    // The same item costs 4.2 for this customer and 4.8 for the next one. The strings are reused,
    // so the second call must replace both.
    ASSERT_TRUE(Get_Selling_Price("DEMO", "CUST03", "ITEM001", currency, price));
    EXPECT_EQ(currency + " " + price, "MYR 4.2");
    ASSERT_TRUE(Get_Selling_Price("DEMO", "CUST01", "ITEM001", currency, price));
    EXPECT_EQ(currency + " " + price, "MYR 4.8");
    TextBox currencyBox;
    TextBox priceBox;
    ASSERT_TRUE(Get_Item_Cost("DEMO", "SUP01", "ITEM004", &currencyBox, &priceBox));
    EXPECT_EQ(currencyBox.Text() + " " + priceBox.Text(), "SGD 1.4");
}

// A TEST_P case runs only for the parameters it is instantiated with; this line supplies them for
// StockOnServer.
TORVEKA_ON_BOTH_ENGINES(StockOnServer);
