// The unit-of-measure set-up pop-up: the cascade from the pallet down as tables of
// quantities, sizes and weights against the computed values, the levels in use and the
// rows Generate writes into the opener's unit grid.

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Frame.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/VbRuntime.h"
#include "lookups/frmProductUomHelp.h"
#include "platform/Station.h"
#include "tests/lookups/TestOpener.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

// Named, so that test programs built in unity batches keep each file's helpers apart.
namespace uomtest {

using lookups::frmProductUomHelp;
using testsupport::Response;

using lookuptest::flushEvents;
using lookuptest::ui;

// Runs the pop-up against an opener that has one zone and one old unit row. Tests act inside
// open(): they type into level 0, let the quantities carry values to the levels below, and
// afterwards read the opener's grid to see what Generate or Cancel did.
class UomHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        g_oLogin->setUser_Group(QStringLiteral("SYSADMIN"));
        // The order matters to tests that choose by position: entry 2 of the units is BOX. The
        // type list gets an empty entry in front, so there entry 2 is PACK.
        db.on(QStringLiteral("get_uom"), Response::rows({"UOM"}, {{"PALLET"}, {"CTN"}, {"BOX"}, {"PACK"}, {"EA"}}));
        db.on(QStringLiteral("parameter_get"), Response::rows({"Param_Code"}, {{"BASE"}, {"PACK"}, {"INNER"}}));
        // These two replies are registered with their argument as part of the text, so one
        // procedure can answer 48 for the quantity and CTN for the unit. They preset level 0's
        // quantity and level 1's unit.
        db.on(QStringLiteral("get_system_config  N'PALLET QTY'"), Response::row({"cfg_value"}, {"48"}));
        db.on(QStringLiteral("get_system_config  N'PALLET UOM'"), Response::row({"cfg_value"}, {"CTN"}));
        opener = new lookuptest::TestOpener;
        opener->setZones({QStringLiteral("B")});
        // A row that was there before, used to tell whether Generate replaced the grid or Cancel
        // left it alone. The tab separates the columns.
        opener->grid("grdUOM")->AddItem(QStringLiteral("OLD\t1"));
    }
    void TearDown() override
    {
        delete opener;
        flushEvents();
        platform::resetWorkstationLocale();
    }

    // Opens the pop-up for the test opener with `user` acting in it.
    void open(const std::function<void(frmProductUomHelp&)>& user)
    {
        QPointer<frmProductUomHelp> popup = new frmProductUomHelp;
        popup->frmCaller = opener;
        // Queued before ShowModal, which runs it with the pop-up open. The opener has to be set
        // earlier still, as the pop-up reads its zones on opening.
        ui().queueModal([&](QWidget* w) {
            user(*static_cast<frmProductUomHelp*>(w));
            return 0;
        });
        popup->ShowModal();
        if (popup)
            popup->Unload();
        flushEvents();
    }

    // Types a quantity into level i and leaves the box.
    static void quantity(frmProductUomHelp& p, int i, const QString& qty)
    {
        p.txtQty(i)->setText(qty);
        // Setting the text does not count as leaving the box, so the handler is called by hand;
        // leaving is what shares the values out and decides which levels are in use.
        p.txtQty_LostFocus(i);
    }

    // Sets the sides in the order height, width, depth. For level 0 this comes before quantity(),
    // which shares out the sizes present at that time.
    static void dimensions(frmProductUomHelp& p, int i, const QString& h, const QString& w, const QString& d)
    {
        p.txtHeight(i)->setText(h);
        p.txtWidth(i)->setText(w);
        p.txtDepth(i)->setText(d);
    }

    testsupport::RecordingDatabase db;
    lookuptest::TestOpener* opener = nullptr;
};

TEST_F(UomHelpTest, OpensWithThePalletAndTheZonesStorageSize)
{
    // The reply lists depth before width, so it must be read by column name. The volume is 1500 x
    // 1200 x 1000 divided by 1,000,000,000, which gives 1.8.
    db.on(QStringLiteral("zone_location_dimension_get"),
          Response::row({"Height", "Depth", "Width", "weight"}, {1500, 1000, 1200, 500}));
    open([](frmProductUomHelp& p) {
        EXPECT_EQ(p.cboUOM(0)->Text(), QStringLiteral("PALLET"));
        EXPECT_EQ(p.txtQty(0)->Text(), QStringLiteral("48"));
        // The configured 48 is more than one, so the pallet has contents and level 1 opens in use;
        // level 2 waits for a quantity on level 1.
        EXPECT_TRUE(p.inUse(1));
        EXPECT_FALSE(p.inUse(2));
        EXPECT_EQ(p.cboUOM(1)->Text(), QStringLiteral("CTN"));
        EXPECT_EQ(p.txtHeight(0)->Text(), QStringLiteral("1500"));
        EXPECT_EQ(p.txtVolume(0)->Text(), QStringLiteral("1.8"));
        EXPECT_EQ(p.cboUOMtype(1)->List(0), QString()) << "the type list starts with an empty entry";
        EXPECT_EQ(p.txtQty(4)->Text(), QStringLiteral("1"));
        EXPECT_FALSE(p.txtQty(4)->isEnabled()) << "the last level's quantity is never edited";
    });
    // A single request, for the one zone of the opener.
    EXPECT_EQ(db.textsTo(QStringLiteral("zone_location_dimension_get")),
              QStringList{QStringLiteral("zone_location_dimension_get  N'B'")});
}

// The cascade: the pallet's size and weight shared among its contents.
TEST_F(UomHelpTest, ThePalletsSizeAndWeightFlowDown)
{
    struct Case {
        QString height, width, depth, weight, qty;
        QString h1, w1, d1, weight1, volume1;
    };
    // Each side is about the pallet's divided by the cube root of the quantity, cut to a whole
    // number: for 40 the root is about 3.42 and 1500 gives 438. Where the division is even the
    // result is one lower, so half of 1500 is expected as 749. Weight is divided by the quantity
    // itself: 500 / 27 is 18.5185185185.
    const Case cases[] = {
        {"1500", "1200", "1000", "500", "8", "749", "599", "499", "62.5", "0.223877"},
        {"1500", "1200", "1000", "500", "27", "499", "399", "333", "18.5185185185", "0.066301"},
        {"1500", "1200", "1000", "500", "40", "438", "350", "292", "12.5", "0.044764"},
        {"900", "900", "900", "10", "3", "624", "624", "624", "3.3333333333", "0.242971"},
    };
    for (const Case& c : cases) {
        open([&](frmProductUomHelp& p) {
            // Size and weight go in first, because leaving the quantity box is what divides them.
            dimensions(p, 0, c.height, c.width, c.depth);
            p.txtWeight(0)->setText(c.weight);
            quantity(p, 0, c.qty);
            EXPECT_EQ(p.txtHeight(1)->Text(), c.h1) << c.qty.toStdString();
            EXPECT_EQ(p.txtWidth(1)->Text(), c.w1) << c.qty.toStdString();
            EXPECT_EQ(p.txtDepth(1)->Text(), c.d1) << c.qty.toStdString();
            EXPECT_EQ(p.txtWeight(1)->Text(), c.weight1) << c.qty.toStdString();
            EXPECT_EQ(p.txtVolume(1)->Text(), c.volume1) << c.qty.toStdString();
        });
    }
    // Cutting the sides down keeps the contents below the whole: 8 x 0.223877 is about 1.791,
    // under the pallet's 1.8.
    EXPECT_TRUE(ui().prompts().isEmpty()) << "shares never exceed the pallet";
}

// Which levels are in use after each quantity left, and what Generate writes.
TEST_F(UomHelpTest, LevelsInUseFollowTheQuantitiesAndGenerateWritesOneRowEach)
{
    struct Case {
        const char* name;
        QList<std::pair<int, QString>> quantities; // level, quantity, in the order left
        QList<bool> inUse;                         // levels 0 to 4
    };
    // A level is in use when the one above is in use and holds more than one. So 12 on level 1
    // opens level 2, while a later 1 on level 1 closes levels 2 and 3 again, even though 6 was
    // typed on level 2.
    const Case cases[] = {
        {"fresh", {}, {true, true, false, false, false}},
        {"carton of one", {{1, "1"}}, {true, true, false, false, false}},
        {"three levels", {{1, "12"}, {2, "6"}}, {true, true, true, true, false}},
        {"down to the piece", {{1, "12"}, {2, "6"}, {3, "4"}}, {true, true, true, true, true}},
        {"a level out of use takes those below", {{1, "12"}, {2, "6"}, {1, "1"}}, {true, true, false, false, false}},
        {"nothing below a pallet of one", {{1, "12"}, {0, "0"}}, {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // A new pop-up for each case, so every one begins from the configured 48 and not from the
        // quantities of the case before.
        open([&](frmProductUomHelp& p) {
            for (const auto& [level, qty] : c.quantities)
                quantity(p, level, qty);
            QList<bool> inUse;
            for (int i = 0; i < 5; ++i)
                inUse << p.inUse(i);
            EXPECT_EQ(inUse, c.inUse) << c.name;
            EXPECT_EQ(p.txtQty(4)->Text(), QStringLiteral("1")) << c.name;
        });
    }
    // A pallet of 48 cartons of one piece each: two rows.
    open([&](frmProductUomHelp& p) {
        dimensions(p, 0, QStringLiteral("1500"), QStringLiteral("1200"), QStringLiteral("1000"));
        p.txtWeight(0)->setText(QStringLiteral("480"));
        quantity(p, 0, QStringLiteral("48"));
        quantity(p, 1, QStringLiteral("1"));
        // Holding one piece makes level 1 the lowest level. Its type is not chosen but written as
        // LOOSE.
        EXPECT_FALSE(p.cboUOMtype(1)->isEnabled());
        p.findChild<controls::CommandButton*>(QStringLiteral("cmdUOMGenerate"))->setValue(true);
    });
    const controls::FlexGrid* units = opener->grid("grdUOM");
    // The title row and two levels; the row OLD from SetUp is gone.
    ASSERT_EQ(units->Rows(), 3) << "the opener's rows are replaced";
    QStringList first, second;
    for (int col = 0; col < 10; ++col) {
        first << units->TextMatrix(1, col);
        second << units->TextMatrix(2, col);
    }
    EXPECT_EQ(first, (QStringList{"PALLET", "48", "CTN", "1500", "1200", "1000", "1.8", "480", "", "PALLET"}));
    // The weight is 480 / 48 = 10. Having no level below, the carton names itself as the unit it
    // contains.
    EXPECT_EQ(second, (QStringList{"CTN", "1", "CTN", "412", "330", "275", "0.037389", "10", "", "LOOSE"}));
}

TEST_F(UomHelpTest, ThreeLevelsGenerateWithTheirTypes)
{
    open([&](frmProductUomHelp& p) {
        dimensions(p, 0, QStringLiteral("1200"), QStringLiteral("1000"), QStringLiteral("1000"));
        p.txtWeight(0)->setText(QStringLiteral("640"));
        quantity(p, 0, QStringLiteral("8"));
        // Chosen to show that it has no effect: the pallet's row is still written with the type
        // PALLET.
        p.cboUOMtype(0)->setText(QStringLiteral("BASE"));
        // Must come before the choices below, as a quantity above one on level 1 brings level 2
        // into use.
        quantity(p, 1, QStringLiteral("8"));
        p.cboUOMtype(1)->setListIndex(2);
        p.cboUOM(2)->setListIndex(2);
        p.findChild<controls::CommandButton*>(QStringLiteral("cmdUOMGenerate"))->setValue(true);
    });
    const controls::FlexGrid* units = opener->grid("grdUOM");
    ASSERT_EQ(units->Rows(), 4);
    EXPECT_EQ(units->TextMatrix(1, 9), QStringLiteral("PALLET")) << "level 0 is always the pallet";
    EXPECT_EQ(units->TextMatrix(2, 2), QStringLiteral("BOX")) << "a carton holds the next level's unit";
    EXPECT_EQ(units->TextMatrix(2, 9), QStringLiteral("PACK")) << "the type chosen";
    EXPECT_EQ(units->TextMatrix(3, 0), QStringLiteral("BOX"));
    // Two divisions by a quantity of 8: 1200 becomes 599 and then 299.
    EXPECT_EQ(units->TextMatrix(3, 3), QStringLiteral("299"));
    // The weight goes 640 / 8 = 80, then 80 / 8 = 10.
    EXPECT_EQ(units->TextMatrix(3, 7), QStringLiteral("10"));
    EXPECT_EQ(units->TextMatrix(3, 9), QStringLiteral("LOOSE"));
}

TEST_F(UomHelpTest, WarningsAndRefusals)
{
    open([&](frmProductUomHelp& p) {
        dimensions(p, 0, QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("1000"));
        p.txtWeight(0)->setText(QStringLiteral("100"));
        quantity(p, 0, QStringLiteral("8"));
        ui().clear();
        // Raising the height gives 900 x 499 x 499, and eight of these make about 1.79 against the
        // pallet's volume of 1. Assigning the text is enough to start the check.
        p.txtHeight(1)->setText(QStringLiteral("900"));
        // Eight cartons of 20 are 160, more than the pallet's 100.
        p.txtWeight(1)->setText(QStringLiteral("20"));
        EXPECT_EQ(ui().prompts().size(), 2);
        EXPECT_TRUE(ui().prompts().value(0).startsWith(QLatin1String("Total Volume greater the pervious. Please amend.")));
        EXPECT_TRUE(ui().prompts().value(1).startsWith(QLatin1String("Total weight exceed previous pack weight")));

        // The same unit on levels 0, 1 and 2: twice when leaving level 2's list.
        ui().clear();
        // Puts level 2 in use, so that its unit takes part in the comparison.
        quantity(p, 1, QStringLiteral("2"));
        p.cboUOM(1)->setText(QStringLiteral("PALLET"));
        p.cboUOM(2)->setText(QStringLiteral("PALLET"));
        p.cboUOM_LostFocus(2);
        EXPECT_EQ(ui().prompts().size(), 2);

        // An empty weight blocks Generate; the opener's grid is left as it was.
        ui().clear();
        // The units are made different again, leaving the empty weight as the one reason for
        // refusal; hence the single prompt expected.
        p.cboUOM(1)->setText(QStringLiteral("CTN"));
        p.cboUOM(2)->setText(QStringLiteral("BOX"));
        p.txtWeight(2)->setText(QString());
        p.findChild<controls::CommandButton*>(QStringLiteral("cmdUOMGenerate"))->setValue(true);
        EXPECT_EQ(ui().prompts().size(), 1);
        EXPECT_TRUE(ui().prompts().value(0).startsWith(QLatin1String("Please ensure all fields are specified.")));
        p.findChild<controls::CommandButton*>(QStringLiteral("cmdAbort"))->setValue(true);
    });
    EXPECT_EQ(opener->grid("grdUOM")->TextMatrix(1, 0), QStringLiteral("OLD")) << "Cancel leaves the unit grid";
}

// A pack is checked against the weights as they are shown: twelve pieces of 0.1 kg are
// the 1.2 kg of their carton, though 12 x 0.1 is 1.2000000000000002 in binary.
TEST_F(UomHelpTest, ContentsThatMakeUpTheirPackAreNotRefused)
{
    // Weights are kept as the text a user would type, since the check is about shown decimals and
    // not about the nearest binary values.
    const struct {
        const char* packWeight;
        const char* pieces;
        const char* pieceWeight;
        bool refused;
    } cases[] = {{"1.2", "12", "0.1", false}, {"0.3", "3", "0.1", false}, {"0.7", "7", "0.1", false},
                 {"1.2", "12", "0.11", true}, {"1.2", "12", "0.1000001", true}};
    for (const auto& c : cases) {
        open([&](frmProductUomHelp& p) {
            p.txtWeight(0)->setText(QString::fromLatin1(c.packWeight));
            quantity(p, 0, QString::fromLatin1(c.pieces));
            // Clears anything raised while the pack was set up, so that the weight typed next is
            // the one being judged.
            ui().clear();
            p.txtWeight(1)->setText(QString::fromLatin1(c.pieceWeight));
            // Filtering by text counts the weight warning alone. The last case, 12 x 0.1000001 =
            // 1.2000012, must still be refused, so any allowance for rounding has to be smaller
            // than that excess.
            EXPECT_EQ(ui().prompts().filter(QStringLiteral("Total weight exceed previous pack weight")).size(),
                      c.refused ? 1 : 0)
                << c.pieces << " x " << c.pieceWeight << " in " << c.packWeight;
            p.findChild<controls::CommandButton*>(QStringLiteral("cmdAbort"))->setValue(true);
        });
    }
}

} // namespace uomtest
