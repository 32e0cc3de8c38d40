// The BOM tab: the total summed from the grid's cost column whatever the workstation's
// decimals, the component's units without the pallet, the self check, the line read by a
// click, and the save and delete as sent.

#include "tests/products/ProductFixture.h"

#include "products/BomRules.h"
#include "platform/UiServices.h"

using namespace producttest;

// Pins down how a number is read from the start of a text: leading blanks are skipped, reading
// stops at the first character that cannot continue the number, and a text with no number at its
// start counts as 0.
TEST(BomTotal, TheLeadingNumberOfEachCost)
{
    struct Case {
        const char* text;
        double value;
    };
    // "3.2.1" gives 3.2 because the second point ends the number, and "1,5" gives 1 because a
    // comma is never a decimal sign here. A lone "-" has no digits and gives 0.
    const Case cases[] = {
        {"4.5", 4.5}, {"12", 12}, {"12.5 MYR", 12.5}, {"", 0}, {"abc", 0}, {"-3", -3}, {"  7.25", 7.25},
        {"1,5", 1}, {".5", 0.5}, {"-", 0}, {"3.2.1", 3.2},
    };
    for (const Case& k : cases)
        EXPECT_DOUBLE_EQ(products::leadingNumber(QString::fromLatin1(k.text)), k.value) << k.text;

    // The point is the decimal point on any workstation.
    vb::setLocale(QLocale(QLocale::German, QLocale::Germany));
    // German writes the decimal sign as a comma and groups digits with the point, so a read that
    // followed the locale would not return 4.5 here.
    EXPECT_DOUBLE_EQ(products::leadingNumber(QStringLiteral("4.5")), 4.5);
    // The locale outlives this test, so it is set back for those that follow. The checks above are
    // EXPECT and not ASSERT, which means this line is reached even when one of them fails.
    vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

namespace {

// The scripted list for the grid. The costs are texts, as the total must cope with them: "4.5" is
// 5 times 0.9, and "n/a" stands beside a null unit cost to give the sum a line without a number.
Response bomLines()
{
    return Response::rows({"item_no", "Description", "UOM", "Qty", "Cost", "unit_cost"},
                          {{"ITEM001", "Instant Noodles", "EA", 5, "4.5", 0.9},
                           {"ITEM002", "Cooking Oil", "EA", 1, "12.9", 12.9},
                           {"ITEM003", "Rice", "EA", 1, "n/a", QVariant()}});
}

class BomTab : public ProductScreenTest {
protected:
    // The product is loaded first because the list is asked for by its code, and the answer is
    // registered before the tab is shown so that the grid has rows when the helper returns.
    void openOnBom()
    {
        open();
        loadItem001();
        db.on(QStringLiteral("get_product_bom"), bomLines());
        showTab(QStringLiteral("BOM"));
    }
};

} // namespace

TEST_F(BomTab, TheListTotalsItsCostsAndALineFillsTheEntry)
{
    openOnBom();
    EXPECT_EQ(db.textsTo(QStringLiteral("get_product_bom")),
              QStringList{"get_product_bom  N'PRODUCTBOM',  N'DEMO',  N'ITEM001'"});
    EXPECT_EQ(column("grdBOM", 0), (QStringList{"ITEM001", "ITEM002", "ITEM003"}));
    // 4.5 + 12.9 + 0 for "n/a" makes 17.4.
    EXPECT_EQ(text("txtStandardCost"), "17.4") << "a cost that is no number adds nothing";

    // The longer text separates the read of one line from the read of the list, which openOnBom
    // already answers under the shorter text. Without it the click would receive the three list
    // rows.
    db.on(QStringLiteral("get_product_bom NULL"),
          Response::row({"item_no", "UOM", "Qty", "unit_cost"}, {"ITEM002", "EA", 1, 12.9}));
    // Grid rows count from 1 below the heading, so row 2 is ITEM002, although it is the second
    // entry at index 1 in the column read above.
    clickRow("grdBOM", 2);
    EXPECT_EQ(db.lastText(), "get_product_bom NULL,  N'DEMO',  N'ITEM001',  N'ITEM002'");
    EXPECT_EQ(combo("cboPartsNo")->Text(), "ITEM002");
    EXPECT_EQ(combo("cboPartsUOM")->Text(), "EA");
    EXPECT_EQ(text("txtPartsQty"), "1");
    EXPECT_EQ(text("txtUnitCost"), "12.9");
}

TEST_F(BomTab, AComponentOffersItsUnitsButThePalletAndNeverItself)
{
    openOnBom();
    db.on(QStringLiteral("get_product_uom  N'DEMO',  N'ITEM002'"),
          Response::rows({"UOM"}, {{"PALLET"}, {"CTN"}, {"EA"}}));
    // The loose unit comes from this second call. EA is chosen because item_uom names it, not
    // because of its place in the list, where CTN comes first.
    db.on(QStringLiteral("product_uom_whole_loose_get  N'DEMO',  N'ITEM002'"),
          Response::row({"item_uom", "item_packing"}, {"EA", "CTN"}));
    setText("cboPartsNo", QStringLiteral("ITEM002"));
    // Setting the text does not leave the field, so the signal is emitted by hand; the units are
    // loaded and the self check is made in response to it.
    emit combo("cboPartsNo")->LostFocus();
    QStringList units;
    for (int i = 0; i < combo("cboPartsUOM")->ListCount(); ++i)
        units << combo("cboPartsUOM")->List(i);
    EXPECT_EQ(units, (QStringList{"CTN", "EA"}));
    EXPECT_EQ(combo("cboPartsUOM")->Text(), "EA") << "the loose unit is chosen";

    ui().clear();
    setText("cboPartsNo", QStringLiteral("ITEM001"));
    emit combo("cboPartsNo")->LostFocus();
    EXPECT_EQ(prompts(), QStringList{"Setcode cannot be Parts to itself!"});
    // The two units are those left from ITEM002. The self check stops before any load, so the
    // earlier list is neither replaced nor emptied.
    EXPECT_EQ(combo("cboPartsUOM")->ListCount(), 2) << "nothing loaded for the product itself";
}

TEST_F(BomTab, SaveAndDeleteSendTheLineAsItStands)
{
    openOnBom();
    setText("txtItemVersion", QStringLiteral("V2"));
    struct Case {
        const char* component;
        const char* unit;
        const char* qty;
        const char* cost;
        const char* sent;
    };
    // Blank quantity and cost go out as NULL without quotes, leaving the refusal to the server.
    // The unit "12" must still be sent as the string N'12', although it looks like a number.
    const Case cases[] = {
        {"ITEM002", "EA", "2", "12.9",
         "update_product_bom  N'DEMO',  N'ITEM001',  N'V2',  N'ITEM002',  N'EA', 2, 12.9,  N'JOHN'"},
        {"ITEM002", "12", "", "",
         "update_product_bom  N'DEMO',  N'ITEM001',  N'V2',  N'ITEM002',  N'12', NULL, NULL,  N'JOHN'"},
    };
    for (const Case& k : cases) {
        setText("cboPartsNo", QString::fromLatin1(k.component));
        setText("cboPartsUOM", QString::fromLatin1(k.unit));
        setText("txtPartsQty", QString::fromLatin1(k.qty));
        setText("txtUnitCost", QString::fromLatin1(k.cost));
        db.queue(Response::status(-1, "The quantity of ITEM002 must be above 0."));
        // Calls made while the boxes were filled are dropped here, so the first recorded text is
        // the save itself. The queued answer is not affected.
        db.clearCalls();
        screen->cmdSave();
        EXPECT_EQ(db.texts().value(0), QLatin1String(k.sent)) << "a unit made of digits goes unchanged";
        EXPECT_EQ(combo("cboPartsNo")->Text(), QLatin1String(k.component)) << "a refused line stays";
    }
    db.queue(Response::status(0, "Component ITEM002 saved."));
    db.clearCalls();
    ui().clear();
    // The boxes still hold the second case, since its refusal kept them. This time the answer is
    // 0, so the save clears the entry and reads the list again without a prompt.
    screen->cmdSave();
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(combo("cboPartsNo")->Text(), "");
    EXPECT_EQ(db.count(QStringLiteral("get_product_bom")), 1) << "the list is read again";

    // Delete: no question; the answer is shown; a blank component still asks the server.
    db.queue(Response::status(-1, "Please choose the component to delete."));
    db.clearCalls();
    // The successful save left the component blank, which is why the call carries NULL in its
    // place.
    screen->cmdDelete();
    EXPECT_EQ(db.texts().value(0), "delete_product_bom  N'DEMO',  N'ITEM001', NULL,  N'JOHN'");
    EXPECT_TRUE(prompts().value(0).startsWith("Please choose the component to delete.")) << prompts().value(0).toStdString();
    // A refused delete changed nothing, so the list is not read again.
    EXPECT_EQ(db.count(QStringLiteral("get_product_bom")), 0);
}
