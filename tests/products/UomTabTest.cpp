// The UOM tab and the zones beside it against the recording database: the entry
// line's checks in their order, where a level goes, the check against the level that
// holds it, the pallet's fit in the product's zones, Remove with the server's refusal,
// the save of the whole hierarchy with a refused level, and the mended behaviours.

#include "tests/products/ProductFixture.h"

#include "controls/CommandButton.h"
#include "framework/DatabaseAccess.h"
#include "framework/MainWindowRef.h"
#include "lookups/frmProductUomHelp.h"
#include "platform/UiServices.h"

using namespace producttest;

namespace lookups {
// Declared by hand, so the signature must stay the same as that of the definition. The set-up help
// test calls it to make the dialog available.
void registerSharedPopups();
}

namespace {

// The bullet that stands before the second part of a message, as in "first part\r\r • second
// part".
const QString kBullet = QString(QChar(0x2022));

class UomTabTest : public ProductScreenTest {
protected:
    // The base set-up must come first, because open() needs the screen's surroundings. Prompts and
    // calls are cleared last, so that each test counts from a loaded product on the UOM tab with
    // nothing recorded yet.
    void SetUp() override
    {
        ProductScreenTest::SetUp();
        open();
        loadItem001();
        showTab(QStringLiteral("UOM"));
        ui().clear();
        db.clearCalls();
    }

    // Fills the entry line without pressing Update. The sizes go height, width, depth, which is
    // also the grid's order but not that of check_location_avail, where width and depth come
    // before height.
    void enter(const QString& packing, const QString& qty, const QString& unit, const QString& height,
               const QString& width, const QString& depth, const QString& weight)
    {
        combo("cboPacking")->setText(packing);
        setText("txtQty", qty);
        combo("cboUnit")->setText(unit);
        setText("txtHeight", height);
        setText("txtWidth", width);
        setText("txtDepth", depth);
        setText("txtWeight", weight);
    }

    // The grid's levels as "PACKING qty UNIT".
    QStringList levels() const
    {
        QStringList out;
        controls::FlexGrid* g = grid("grdUOM");
        // Row 0 is the header. A grid with nothing but its header gives an empty list.
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 0) + u' ' + g->TextMatrix(r, 1) + u' ' + g->TextMatrix(r, 2);
        return out;
    }

    // Replaces the grid's levels with rows "PACKING qty UNIT height width depth weight".
    void setLevels(const QList<QStringList>& rows)
    {
        // Writes the grid directly and so passes by the checks of the Update button. It does not
        // set m_bUomChanged either; a test that goes on to save sets the flag itself.
        controls::FlexGrid* g = grid("grdUOM");
        g->setRows(1);
        for (const QStringList& row : rows) {
            g->AddItem(QString());
            const int r = g->Rows() - 1;
            // Entry i of a row goes to column cols[i]. The weight, entry 6, skips to column 7
            // because column 6 holds the volume worked out below.
            const int cols[] = {0, 1, 2, 3, 4, 5, 7};
            for (int i = 0; i < row.size(); ++i)
                g->setTextMatrix(r, cols[i], row.at(i));
            // Cubic millimetres to cubic metres: 250 x 300 x 400 / 1e9 = 0.03. A row therefore
            // needs at least its first six entries.
            g->setTextMatrix(r, 6, QString::number(row.at(3).toDouble() * row.at(4).toDouble() * row.at(5).toDouble() / 1e9));
        }
        // The header is fixed only while there is a level under it; with no levels, both the fixed
        // rows and the current row are 0.
        g->setFixedRows(g->Rows() > 1 ? 1 : 0);
        g->setRow(g->Rows() > 1 ? 1 : 0);
    }

    void press(const char* button) { emit c<controls::CommandButton>(button)->Click(); }
};

} // namespace

TEST_F(UomTabTest, UpdateChecksTheEntryLineInItsOrder)
{
    struct Case {
        QStringList entry; // packing, qty, unit, height, width, depth, weight
        QString message;
    };
    // Each entry is wrong in one respect, so exactly one message is expected for it. In the third,
    // packing and unit are both EA, which makes it the lowest level, and there a quantity of 2 is
    // refused.
    const Case cases[] = {
        {{"CTN", "24", "", "250", "300", "400", "12"}, "UOM was not specified!"},
        {{" ", "24", "EA", "250", "300", "400", "12"}, "Packing type was not specified!"},
        {{"EA", "2", "EA", "80", "100", "150", "0.5"}, "Pack Qty MUST be 1 for lowest UOM level."},
        {{"CTN", "", "EA", "250", "300", "400", "12"}, "Qty must be a number!"},
        {{"CTN", "two", "EA", "250", "300", "400", "12"}, "Qty must be a number!"},
        {{"CTN", "0", "EA", "250", "300", "400", "12"}, "Qty must be a positive value."},
        {{"CTN", "24", "EA", "250", "300", "400", ""}, "Weight must be numeric!"},
        {{"CTN", "24", "EA", "x", "300", "400", "12"}, "Height must be numeric!"},
        {{"CTN", "24", "EA", "250", "", "400", "12"}, "Width must be numeric!"},
        {{"CTN", "24", "EA", "250", "300", "", "12"}, "Depth must be numeric!"},
        {{"CTN", "24", "EA", "100000", "300", "400", "12"}, "Maximum Height must not be greater than 99999"},
        {{"CTN", "24", "EA", "250", "100000", "400", "12"}, "Maximum Width must not be greater than 99999"},
        {{"CTN", "24", "EA", "250", "300", "100000", "12"}, "Maximum Depth must not be greater than 99999"},
    };
    const QStringList before = levels();
    for (const Case& k : cases) {
        ui().clear();
        // Reset for each case, so that the check at the end of the loop tells whether this entry
        // set it.
        screen->m_bUomChanged = false;
        grid("grdUOM")->setRow(2);
        enter(k.entry[0], k.entry[1], k.entry[2], k.entry[3], k.entry[4], k.entry[5], k.entry[6]);
        press("cmdAddUnit");
        EXPECT_EQ(prompts(), QStringList{k.message}) << k.entry.join(u' ').toStdString();
        // A refused entry must leave both the grid and the changed flag as they were.
        EXPECT_EQ(levels(), before) << k.message.toStdString();
        EXPECT_FALSE(screen->m_bUomChanged) << k.message.toStdString();
    }
    // 99999.9 and a loose quantity written 1.0 pass (with the first row current nothing
    // is compared with a holder).
    ui().clear();
    grid("grdUOM")->setRow(1);
    // 99999.9 is over 99999 and yet passes, while 100000 above is refused, so the limit does not
    // bite on the fraction. The quantity 1.0 equals 1 as a number, and the grid keeps it as typed.
    enter("BOX", "1.0", "BOX", "99999.9", "10", "10", "1");
    press("cmdAddUnit");
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    // The product has three levels, so index 3 is the new one, added at the end.
    EXPECT_EQ(levels().value(3), "BOX 1.0 BOX");
    EXPECT_TRUE(screen->m_bUomChanged);
}

TEST_F(UomTabTest, ALevelGoesOverItsPackingBelowItsHolderOnTopOrAtTheEnd)
{
    struct Case {
        const char* what;
        QList<QStringList> grid;
        int currentRow;
        QStringList entry;
        QStringList after;
    };
    // A whole chain, each unit being the packing of the next level. The cases take single rows
    // from it to build shorter grids.
    const QList<QStringList> three = {{"PALLET", "40", "CTN", "1400", "1000", "1200", "525"},
                                      {"CTN", "24", "EA", "250", "300", "400", "12.5"},
                                      {"EA", "1", "EA", "80", "100", "150", "0.5"}};
    // The place depends on what the grid already holds. CTN 20 EA finds a CTN row and replaces it.
    // BOX 6 EA has no row but is the unit of CTN 4 BOX, so it goes right under that one, ahead of
    // EA. A PALLET with no row goes to row 1, and BOX 1 BOX, which no level holds, goes last.
    const Case cases[] = {
        {"over its own packing", three, 2, {"CTN", "20", "EA", "250", "300", "400", "10"},
         {"PALLET 40 CTN", "CTN 20 EA", "EA 1 EA"}},
        {"below its holder in the middle",
         {{"PALLET", "40", "CTN", "1400", "1000", "1200", "525"},
          {"CTN", "4", "BOX", "250", "300", "400", "12.5"},
          {"EA", "1", "EA", "80", "100", "150", "0.5"}},
         2, {"BOX", "6", "EA", "100", "150", "200", "3"},
         {"PALLET 40 CTN", "CTN 4 BOX", "BOX 6 EA", "EA 1 EA"}},
        {"after its holder at the end", {three[0], three[1]}, 2, {"EA", "1", "EA", "80", "100", "150", "0.5"},
         {"PALLET 40 CTN", "CTN 24 EA", "EA 1 EA"}},
        {"a pallet on top", {three[1], three[2]}, 1, {"PALLET", "40", "CTN", "1400", "1000", "1200", "525"},
         {"PALLET 40 CTN", "CTN 24 EA", "EA 1 EA"}},
        {"any other at the end", {three[0], three[1]}, 1, {"BOX", "1", "BOX", "10", "10", "10", "1"},
         {"PALLET 40 CTN", "CTN 24 EA", "BOX 1 BOX"}},
    };
    // Pallet entries ask the server whether a zone can take them; a status of 0 lets them through
    // without a prompt.
    db.on(QStringLiteral("check_location_avail"), Response::status(0));
    for (const Case& k : cases) {
        setLevels(k.grid);
        // The current row matters: the entry is compared with the level above it, and row 1 has
        // none. The last two cases use row 1 for that reason.
        grid("grdUOM")->setRow(k.currentRow);
        ui().clear();
        enter(k.entry[0], k.entry[1], k.entry[2], k.entry[3], k.entry[4], k.entry[5], k.entry[6]);
        press("cmdAddUnit");
        EXPECT_TRUE(prompts().isEmpty()) << k.what << ": " << prompts().join(u'|').toStdString();
        EXPECT_EQ(levels(), k.after) << k.what;
        EXPECT_EQ(text("txtQty"), "") << k.what << ": the entry line is cleared";
        // After CTN 20 EA the packing box reads EA, ready for the level that describes the unit
        // just used.
        EXPECT_EQ(combo("cboPacking")->Text(), k.entry[2]) << k.what << ": the next line starts with the unit held";
    }
    // The UOM type of a row that moves down goes with it.
    setLevels({three[0], three[1]});
    // Column 9 holds the UOM type, which setLevels does not fill.
    grid("grdUOM")->setTextMatrix(2, 9, QStringLiteral("PACK"));
    grid("grdUOM")->setRow(1);
    enter("PALLET", "40", "CTN", "1400", "1000", "1200", "525");
    press("cmdAddUnit");
    EXPECT_EQ(grid("grdUOM")->TextMatrix(2, 9), "PACK");
}

TEST_F(UomTabTest, AnEmptyListTakesOnlyAPalletFirst)
{
    // Leaves the header alone, with no fixed row, so the test also covers the grid becoming fixed
    // again.
    setLevels({});
    enter("CTN", "24", "EA", "250", "300", "400", "12.5");
    press("cmdAddUnit");
    EXPECT_EQ(prompts(), QStringList{"'PALLET' must be first Packing UOM!"});
    EXPECT_TRUE(levels().isEmpty());
    // The flag goes up before the rule about the first level is applied, so it is true here
    // although no row was added. Compare the field checks, which leave it false.
    EXPECT_TRUE(screen->m_bUomChanged) << "set once the checks passed";

    db.on(QStringLiteral("check_location_avail"), Response::status(0));
    ui().clear();
    enter("PALLET", "40", "CTN", "1400", "1000", "1200", "525");
    press("cmdAddUnit");
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    EXPECT_EQ(levels(), QStringList{"PALLET 40 CTN"});
    EXPECT_EQ(grid("grdUOM")->FixedRows(), 1);
    // The arguments are zone, width, depth, height and weight, so the entry's 1400, 1000, 1200 is
    // sent as 1000, 1200, 1400. Zone A accepts, and zone B is then not asked.
    EXPECT_EQ(db.textsTo(QStringLiteral("check_location_avail")),
              QStringList{"check_location_avail  N'A', 1000, 1200, 1400, 525"}) << "the first zone takes it";
}

TEST_F(UomTabTest, TheEntryMustFitTheLevelThatHoldsIt)
{
    struct Case {
        const char* what;
        int currentRow;
        QStringList entry;
        QString nesting;
        QStringList messages;
    };
    // With row 2 current the holder is PALLET 40 CTN: 1400 high, 525 kg and 1.68 cubic metres. A
    // carton's share is 525 / 40 = 13.125 kg and 1.68 / 40 = 0.042 cubic metres. So 13.2 kg is too
    // heavy, and 500 x 300 x 400, or 0.06, is too big. The height cases use 100 x 290 to stay near
    // 0.0406, under the share, so that height is the one thing tested.
    const Case cases[] = {
        {"1 mm higher", 2, {"CTN", "24", "EA", "1401", "100", "290", "12.5"}, "1",
         {"Error in following: Height"}},
        {"as high as the holder", 2, {"CTN", "24", "EA", "1400", "100", "290", "12.5"}, "1", {}},
        {"heavier than a share", 2, {"CTN", "24", "EA", "250", "300", "400", "13.2"}, "1",
         {"Error in following: WeightL: derived = 13.125"}},
        {"more volume than a share", 2, {"CTN", "24", "EA", "500", "300", "400", "12.5"}, "1",
         {"Error in following: Volume: derived = 0.042"}},
        {"no holder", 3, {"BOX", "2", "EA", "10", "10", "10", "1"}, "1",
         {"Defined UOM not sequential. Change aborted.", "Error in following: Height, Width, Depth"}},
        {"a nesting factor of 0 divides nothing", 2, {"CTN", "24", "EA", "250", "300", "400", "12.5"}, "0",
         {"Error in following: Nesting factor cannot be zero or negative"}},
        {"the first row checks nothing", 1, {"CTN", "24", "EA", "5000", "300", "400", "99"}, "1", {}},
    };
    for (const Case& k : cases) {
        // Reads the product again, so that a level accepted in one case is not the starting point
        // of the next. The nesting factor is set after this read, not before it.
        screen->cmdGet();
        setText("txtNestingFactor", k.nesting);
        grid("grdUOM")->setRow(k.currentRow);
        ui().clear();
        enter(k.entry[0], k.entry[1], k.entry[2], k.entry[3], k.entry[4], k.entry[5], k.entry[6]);
        press("cmdAddUnit");
        EXPECT_EQ(prompts(), k.messages) << k.what;
        // Accepted entries keep the count at three too, because CTN replaces its own row.
        EXPECT_EQ(levels().size(), 3) << k.what;
        if (!k.messages.isEmpty())
            EXPECT_EQ(levels(), (QStringList{"PALLET 40 CTN", "CTN 24 EA", "EA 1 EA"})) << k.what;
    }
}

TEST_F(UomTabTest, APalletThatFitsNoZoneIsKeptOnlyOnYes)
{
    // The key names no zone, so the same refusal answers for zone A and for zone B.
    db.on(QStringLiteral("check_location_avail"),
          Response::status(-1, "No location of zone takes a pallet of 1000 x 1200 x 2000 mm and 525 kg."));
    grid("grdUOM")->setRow(1);
    enter("PALLET", "40", "CTN", "2000", "1000", "1200", "525");
    // Answers are used in the order they are queued: one OK for each zone's refusal, then No to
    // the question whether to update anyway.
    ui().queueAnswer(platform::vbOK);
    ui().queueAnswer(platform::vbOK);
    ui().queueAnswer(platform::vbNo);
    press("cmdAddUnit");
    // A refusal moves the check on to the next zone; the question comes after both have refused.
    EXPECT_EQ(db.textsTo(QStringLiteral("check_location_avail")),
              (QStringList{"check_location_avail  N'A', 1000, 1200, 2000, 525",
                           "check_location_avail  N'B', 1000, 1200, 2000, 525"}));
    EXPECT_EQ(prompts().size(), 3) << "one message per zone, then the question";
    EXPECT_EQ(prompts().value(2), "Update PALLET configuration anyway?");
    // Column 3 is the height: No keeps the old 1400 and leaves the product unchanged.
    EXPECT_EQ(grid("grdUOM")->TextMatrix(1, 3), "1400");
    EXPECT_FALSE(screen->m_bUomChanged);

    ui().clear();
    ui().queueAnswer(platform::vbOK);
    ui().queueAnswer(platform::vbOK);
    ui().queueAnswer(platform::vbYes);
    // The same entry again, this time answered with Yes, must replace the height and raise the
    // flag.
    grid("grdUOM")->setRow(1);
    enter("PALLET", "40", "CTN", "2000", "1000", "1200", "525");
    press("cmdAddUnit");
    // Yes brings a fourth prompt after the two refusals and the question. The row is written all
    // the same, as the height of 2000 below shows.
    EXPECT_EQ(prompts().value(3), QStringLiteral("Ensure Locations with required dimension/weight are defined. \r"
                                                 "Otherwise this item will not be putaway!"));
    EXPECT_EQ(grid("grdUOM")->TextMatrix(1, 3), "2000");
    EXPECT_TRUE(screen->m_bUomChanged);
}

TEST_F(UomTabTest, TheTypeBoxRefusesTypesForThePalletAndTheLooseUnit)
{
    auto* type = combo("cboUOMtype");
    clickRow("grdUOM", 1);
    ui().clear();
    // Setting the index acts as the user's choice. For the pallet the box must go back to -1, no
    // type, after the message.
    type->setListIndex(1);
    EXPECT_EQ(prompts(), QStringList{"PALLET is a Storage Unit"});
    EXPECT_EQ(type->ListIndex(), -1);

    // Row 3 is EA in EA, a level that is its own unit, and it is refused like the pallet but with
    // a message of its own.
    clickRow("grdUOM", 3);
    ui().clear();
    type->setListIndex(1);
    EXPECT_EQ(prompts(), QStringList{"EA is a LOOSE Unit"});
    EXPECT_EQ(type->ListIndex(), -1);

    // CTN lies between the pallet and the loose unit, so its type is accepted and stays in the
    // box.
    clickRow("grdUOM", 2);
    ui().clear();
    type->setListIndex(1);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(type->Text(), "PACK");
    // A click shows the row in the entry line.
    EXPECT_EQ(combo("cboPacking")->Text(), "CTN");
    EXPECT_EQ(text("txtQty"), "24");
    EXPECT_EQ(text("txtVolume"), "0.03");
}

TEST_F(UomTabTest, RemoveTakesTheShownRowUnlessTheServerHoldsIt)
{
    clickRow("grdUOM", 2);
    // The entry line now reads CTN in BOX, while the clicked row is CTN in EA. Remove goes by what
    // the entry line shows, so it finds no row to take.
    combo("cboUnit")->setText(QStringLiteral("BOX"));
    press("cmdRemoveUnit");
    EXPECT_EQ(prompts(), QStringList{"Please select a row from the grid!"});
    // Raised by now although no row has been removed.
    EXPECT_TRUE(screen->m_bUomChanged);

    ui().clear();
    // Clicking the row again puts EA back in the unit box, so the entry line matches a row once
    // more.
    clickRow("grdUOM", 2);
    // Remove asks the server first whether the packing is in use. A status of -1 keeps the row,
    // and the second text of the answer is shown under the first, after a bullet.
    db.on(QStringLiteral("product_uom_active"), Response::status(-1, "UOM CTN of ITEM001 is in use.", "2 stock line(s)"));
    press("cmdRemoveUnit");
    EXPECT_EQ(db.textsTo(QStringLiteral("product_uom_active")),
              QStringList{"product_uom_active  N'DEMO',  N'ITEM001',  N'CTN'"});
    EXPECT_EQ(prompts(), QStringList{"UOM CTN of ITEM001 is in use.\r\r " + kBullet + " 2 stock line(s)"});
    EXPECT_EQ(levels().size(), 3);

    ui().clear();
    db.on(QStringLiteral("product_uom_active"), Response::status(0));
    // Taking the pallet away is warned about but not prevented: the two levels below it remain,
    // without a pallet on top.
    clickRow("grdUOM", 1);
    press("cmdRemoveUnit");
    EXPECT_EQ(prompts(), QStringList{"Warning! 'PALLET' must be the first Packing UOM!"});
    EXPECT_EQ(levels(), (QStringList{"CTN 24 EA", "EA 1 EA"}));
    // Down to a single level, to show that the last row can go as well and leaves the header
    // alone.
    setLevels({{"EA", "1", "EA", "80", "100", "150", "0.5"}});
    clickRow("grdUOM", 1);
    press("cmdRemoveUnit");
    EXPECT_EQ(grid("grdUOM")->Rows(), 1);
    ui().clear();
    // With no level left, Remove stops with a message of its own rather than the request to select
    // a row.
    press("cmdRemoveUnit");
    EXPECT_EQ(prompts(), QStringList{"There is no UOM line to remove."});
}

TEST_F(UomTabTest, TheSetUpHelpShowsItIsNotAvailableUntilItsDialogIsInstalled)
{
    press("cmdUOMSetupHelp");
    // Pressing the button raises the flag even though the dialog did not open and the levels are
    // as before.
    EXPECT_TRUE(screen->m_bUomChanged);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts().first().startsWith("This dialog is not available.")) << prompts().first().toStdString();
    EXPECT_EQ(levels().size(), 3);
}

TEST_F(UomTabTest, TheSetUpHelpRewritesTheLevelsOfThisScreen)
{
    lookups::registerSharedPopups();
    // The zone's limits, which become the pallet's sizes: the 1500 is expected later as the height
    // in the first level.
    db.on(QStringLiteral("zone_location_dimension_get"),
          Response::row({"Height", "Depth", "Width", "weight"}, {1500, 1000, 1200, 500}));
    // Plays the user's part inside the dialog. It returns 1 once the levels are generated and 0
    // for a window of another type, which would leave the expectations on the grid to fail.
    ui().queueModal([](QWidget* window) {
        auto* help = qobject_cast<lookups::frmProductUomHelp*>(window);
        if (!help)
            return 0;
        help->txtQty(0)->setText(QStringLiteral("40"));
        // Leaving the field is what makes the dialog take the quantity in. Setting the text does
        // not move the focus, so the handler is called directly, box by box from the top.
        help->txtQty_LostFocus(0);
        help->txtQty(1)->setText(QStringLiteral("1"));
        help->txtQty_LostFocus(1);
        help->cmdUOMGenerate_Click();
        return 1;
    });
    press("cmdUOMSetupHelp");
    EXPECT_EQ(db.textsTo(QStringLiteral("zone_location_dimension_get")),
              QStringList{"zone_location_dimension_get  N'A'"}) << "the dialog sizes the pallet by the first zone";
    // The quantity of 40 gives PALLET 40 CTN. The quantity of 1 ends the chain with CTN as its own
    // unit, and the three old levels are gone.
    EXPECT_EQ(levels(), (QStringList{"PALLET 40 CTN", "CTN 1 CTN"}));
    EXPECT_EQ(grid("grdUOM")->TextMatrix(1, 3), "1500");
    EXPECT_EQ(grid("grdUOM")->FixedRows(), 1);
    EXPECT_TRUE(screen->m_bUomChanged);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

TEST_F(UomTabTest, AHierarchySaveStopsAtTheLevelTheServerRefuses)
{
    // The sizes must pass the check of the whole hierarchy, or no level would be sent. The box
    // allows each EA 0.003 / 6 = 0.0005 cubic metres, and 80 x 50 x 100 is 0.0004; the usual 80 x
    // 100 x 150, at 0.0012, would not fit. By weight, 3 / 6 = 0.5 kg is met exactly.
    setLevels({{"PALLET", "40", "CTN", "1400", "1000", "1200", "525"},
               {"CTN", "4", "BOX", "250", "300", "400", "12.5"},
               {"BOX", "6", "EA", "100", "150", "200", "3"},
               {"EA", "1", "EA", "80", "50", "100", "0.5"}});
    // setLevels does not pass through the Update button, so the change has to be marked by hand
    // for the save to send the levels.
    screen->m_bUomChanged = true;
    db.on(QStringLiteral("product_master_update"), Response::status(0, "Saved."));
    db.on(QStringLiteral("product_master_update3"), Response::status(0));
    db.on(QStringLiteral("insert_product_uom2"), Response::status(0));
    // This key starts the same way as the one above but runs on to the packing, so it answers for
    // BOX alone while PALLET and CTN still get the status of 0.
    db.on(QStringLiteral("insert_product_uom2  N'JOHN', N'DEMO', N'ITEM001', N'BOX'"),
          Response::status(-1, "UOM BOX is not defined.", "Packing level 3."));
    screen->cmdSave();
    // The levels go from the top down, with their number as the last argument but one. BOX is
    // number 3 and is refused, so EA, number 4, is not sent.
    EXPECT_EQ(db.textsTo(QStringLiteral("insert_product_uom2")),
              (QStringList{"insert_product_uom2  N'JOHN', N'DEMO', N'ITEM001', N'PALLET',40, N'CTN',1400,1000,1200,525,1,NULL",
                           "insert_product_uom2  N'JOHN', N'DEMO', N'ITEM001', N'CTN',4, N'BOX',250,300,400,12.5,2,NULL",
                           "insert_product_uom2  N'JOHN', N'DEMO', N'ITEM001', N'BOX',6, N'EA',100,150,200,3,3,NULL"}));
    // The lowest unit is updated after the levels, so a refused level holds that call back too.
    EXPECT_EQ(db.count(QStringLiteral("update_product_uom_lowest_uom")), 0);
    // The record is saved and read back; the refusal is said, then that the levels
    // were not all stored; the transactions are not asked about.
    EXPECT_EQ(prompts(), (QStringList{"Saved.", "UOM BOX is not defined.\r\r " + kBullet + " Packing level 3.",
                                      "The product record is saved, but not all of its storage zones and packing levels."
                                      "\r\r " + kBullet + " Please correct them and save again."}));
    EXPECT_EQ(db.count(QStringLiteral("product_uom_transactions_correction")), 0);
    // SetUp cleared the calls after loading the product, so the one read counted here belongs to
    // the save.
    EXPECT_EQ(db.count(QStringLiteral("get_product_info")), 1) << "the product is read back";
}

TEST_F(UomTabTest, TheSaveChecksTheWholeHierarchyBeforeItSendsALevel)
{
    struct Case {
        const char* what;
        QList<QStringList> levels;
        QString nesting;
        QString message;
    };
    // %1 takes the list of faults, %2 the packing and %3 the unit of the level that does not fit.
    const QString invalid = QStringLiteral("Invalid dimensions (%1)\r\ndetected for Packing '%2' of Unit '%3'!\r\nPlease correct!");
    // In the first case the pallet holds CTN but BOX comes next. In the third, 1500 is over the
    // pallet's 1400, 15 kg is over 525 / 40 = 13.125, and the volume of 0.18 is over 0.042, so all
    // three faults are named in one message. In the fourth, an empty quantity counts as 0, and the
    // message names the holder although the level below it is the one reported.
    const Case cases[] = {
        {"a broken chain",
         {{"PALLET", "40", "CTN", "1400", "1000", "1200", "525"}, {"BOX", "24", "EA", "250", "300", "400", "12.5"}}, "1",
         "Error! UOM hierarchy must not be broken. Please correct and save again!"},
        {"a nesting factor of 0",
         {{"PALLET", "40", "CTN", "1400", "1000", "1200", "525"}, {"CTN", "24", "EA", "250", "300", "400", "12.5"}}, "0",
         "Nesting factor cannot be zero or negative"},
        {"a level higher and heavier",
         {{"PALLET", "40", "CTN", "1400", "1000", "1200", "525"}, {"CTN", "24", "EA", "1500", "300", "400", "15"}}, "1",
         invalid.arg("height, volume, weight", "CTN", "EA")},
        {"a holder of quantity 0",
         {{"PALLET", "", "CTN", "1400", "1000", "1200", "525"}, {"CTN", "24", "EA", "250", "300", "400", "12.5"}}, "1",
         invalid.arg("quantity 0 of PALLET", "CTN", "EA")},
    };
    db.on(QStringLiteral("product_master_update"), Response::status(0, "Saved."));
    db.on(QStringLiteral("product_master_update3"), Response::status(0));
    for (const Case& k : cases) {
        // Each case starts from a fresh read. The levels, the nesting factor and the flag are then
        // set in that order, and the prompts and calls are cleared last so that just the save is
        // recorded.
        screen->cmdGet();
        setLevels(k.levels);
        setText("txtNestingFactor", k.nesting);
        screen->m_bUomChanged = true;
        ui().clear();
        db.clearCalls();
        screen->cmdSave();
        // The prompt at index 0 is the "Saved." of the product record, so the refusal is at index
        // 1.
        EXPECT_EQ(prompts().value(1), k.message) << k.what;
        EXPECT_EQ(db.textsTo(QStringLiteral("product_master_update")).size(), 1) << k.what << ": the record goes first";
        // The check covers the whole list before the first level goes, so even the valid pallet
        // row is not sent.
        EXPECT_EQ(db.count(QStringLiteral("insert_product_uom2")), 0) << k.what;
        EXPECT_EQ(db.count(QStringLiteral("update_product_uom_lowest_uom")), 0) << k.what;
        EXPECT_EQ(db.count(QStringLiteral("product_uom_transactions_correction")), 0) << k.what;
    }
}

TEST_F(UomTabTest, AFailedZoneRowIsSaidAndTheOtherRowsStillGo)
{
    db.on(QStringLiteral("product_master_update"), Response::status(0, "Saved."));
    db.on(QStringLiteral("product_master_update3"), Response::status(0));
    db.on(QStringLiteral("insert_product_uom2"), Response::status(0));
    // The key runs on to the zone, so the call for zone A fails and the one for zone B is answered
    // in the ordinary way.
    db.on(QStringLiteral("ins_product_zoning  N'DEMO',  N'ITEM001',  N'A'"),
          Response::failure(50000, "Zone A is not a zone of any warehouse."));
    screen->m_bUomChanged = true;
    screen->cmdSave();
    // Both zones are tried. The failure does not stop the packing levels either: the call for the
    // lowest unit, which closes them, is still made once.
    EXPECT_EQ(db.count(QStringLiteral("ins_product_zoning")), 2);
    EXPECT_EQ(db.count(QStringLiteral("update_product_uom_lowest_uom")), 1);
    ASSERT_EQ(prompts().size(), 3) << prompts().join(u'|').toStdString();
    // A failed call is shown with its error number in brackets, unlike a refusal by status, which
    // shows the server's text alone.
    EXPECT_TRUE(prompts().at(1).startsWith("Zone A is not a zone of any warehouse. (Msg ID: 50000)"));
    EXPECT_TRUE(prompts().at(2).startsWith("The product record is saved, but not all"));
    // With a zone row missing, the save counts as incomplete, so the step that corrects
    // transactions is left out although the levels were stored.
    EXPECT_EQ(db.count(QStringLiteral("product_uom_transactions_correction")), 0);
}

TEST_F(UomTabTest, AReadOnlyInstanceSavesAndDeletesNothing)
{
    // SetUp has opened an ordinary instance; it has to be unloaded and its events handled before
    // the screen is opened again under the tag that makes it read-only.
    screen->Unload();
    flushEvents();
    open(QStringLiteral("g_fQryProduct"));
    loadItem001();
    db.clearCalls();
    // If the delete were to ask for confirmation, this Yes would let it through and the call would
    // show up below.
    ui().queueAnswer(platform::vbYes);
    screen->cmdSave();
    screen->cmdDelete();
    setText("txtAlternateDescr", QStringLiteral("Baru"));
    // The alternate description has a save button of its own, apart from cmdSave, so it is tried
    // separately.
    emit c<controls::CommandButton>("cmdSaveAltDescr")->Click();
    EXPECT_TRUE(db.texts().isEmpty()) << db.texts().join(u'|').toStdString();
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(UomTabTest, ZonesAreAddedByLookUpAndRemovedOnTheScreenOnly)
{
    showTab(QStringLiteral("BASIC"));
    testsupport::scriptedLookups().clear();
    // The look-up is scripted: this row is what it returns as the chosen zone, code first.
    testsupport::scriptedLookups().queueRow({"C", "Chiller"});
    setText("mskDegreeFr", QStringLiteral("2"));
    setText("mskDegreeTo", QStringLiteral("8"));
    press("cmdZone");
    // The temperatures travel as search options, 2 and 8, after the N that stands there while the
    // ambiance box is unticked. The comparison stops after seven options.
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.mid(0, 7),
              (QStringList{"WHSE_ZONE", "", "N", "2", "8", "Default Admin", ""}));
    EXPECT_EQ(column("grdZones", 0), (QStringList{"A", "B", "C"}));

    // With the ambiance box ticked, the FROM temperature becomes required and is checked before
    // the look-up opens. The count of requests therefore stays at 1.
    check("chkAmbiance")->setValue(1);
    setText("mskDegreeFr", QString());
    ui().clear();
    press("cmdZone");
    EXPECT_EQ(prompts(), QStringList{"Please specify ambiance temperature FROM."});
    EXPECT_EQ(testsupport::scriptedLookups().requests().size(), 1);

    // Leaving an empty TO after a FROM above it fills TO with FROM.
    setText("mskDegreeFr", QStringLiteral("5"));
    setText("mskDegreeTo", QString());
    ui().clear();
    // The check belongs to leaving the field, so the signal is sent by hand; setting the text does
    // not take the focus away.
    emit c<controls::MaskEdBox>("mskDegreeTo")->LostFocus();
    EXPECT_EQ(prompts(), QStringList{"TO temperature cannot be lower than FROM temperature."});
    EXPECT_EQ(text("mskDegreeTo"), "5");

    db.clearCalls();
    // The rows below move up after each removal, so taking row 1 three times removes A, B and C in
    // turn.
    for (int i = 0; i < 3; ++i) {
        grid("grdZones")->setRow(1);
        press("cmdZoneDelete");
    }
    EXPECT_EQ(grid("grdZones")->Rows(), 1);
    EXPECT_EQ(grid("grdZones")->FixedRows(), 0);
    // Without a zone there is nothing to check a pallet against, so removing the last one locks
    // the UOM frame and the label says what is needed first.
    EXPECT_FALSE(c<QWidget>("fraUOM")->isEnabled());
    EXPECT_EQ(c<controls::Label>("lblUOM")->Caption(), "Specify Storage Zones to enable");
    EXPECT_TRUE(db.texts().isEmpty()) << "nothing reaches the server before a save";
}
