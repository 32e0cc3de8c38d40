// The packing rules apart from the screen: the entry check of a level against the level
// that holds it and the save's check of the whole hierarchy, side by side, with their
// different tolerances, and the divisors that may be 0.

#include "framework/VbRuntime.h"
#include "products/PackingRules.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using products::PackLevel;

namespace {

PackLevel level(const char* packing, double qty, const char* unit, double height, double width, double depth,
                double weight)
{
    return {QString::fromLatin1(packing), qty, QString::fromLatin1(unit), height, width, depth,
            width * height * depth / 1e9, weight};
}

class PackingRules : public ::testing::Test {
protected:
    void SetUp() override { vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
};

} // namespace

TEST_F(PackingRules, EntryAndSaveJudgeTheSameLevelWithTheirOwnTolerances)
{
    const PackLevel pallet = level("PALLET", 40, "CTN", 1400, 1000, 1200, 500);
    struct Case {
        const char* what;
        PackLevel carton;
        double nesting;
        QString entry; // the entry check's list
        QString save;  // the save's list for the same two levels
    };
    const Case cases[] = {
        {"fits both", level("CTN", 24, "EA", 250, 300, 400, 12.5), 1, "", ""},
        {"as large as the holder", level("CTN", 24, "EA", 1400, 1000, 1200, 12.5), 1,
         "Volume: derived = 0.042", "volume"},
        {"a tenth heavier than a share passes the save only", level("CTN", 24, "EA", 250, 300, 400, 13.8), 1,
         "WeightL: derived = 12.5", ""},
        {"heavier still fails both", level("CTN", 24, "EA", 250, 300, 400, 14), 1, "WeightL: derived = 12.5",
         "weight"},
        {"1 mm higher, wider and deeper", level("CTN", 24, "EA", 1401, 1001, 1201, 1), 1,
         "Height, Width, Depth, Volume: derived = 0.042", "height, width, depth, volume"},
        {"nested in halves: the entry doubles the holder's share, the save halves the level",
         level("CTN", 24, "EA", 250, 600, 400, 12.5), 0.5, "", ""},
        {"nested in halves, too large", level("CTN", 24, "EA", 800, 600, 400, 12.5), 0.5,
         "Volume: derived = 0.084", "volume"},
    };
    for (const Case& k : cases) {
        const products::EntryCheck entry = products::checkEntry(k.carton, &pallet, k.nesting);
        EXPECT_EQ(entry.failures, k.entry) << k.what;
        EXPECT_FALSE(entry.notSequential) << k.what;
        const products::Misfit misfit = products::firstMisfit({pallet, k.carton}, k.nesting);
        EXPECT_EQ(misfit.failures, k.save) << k.what;
        EXPECT_EQ(misfit.level, k.save.isEmpty() ? -1 : 1) << k.what;
    }
}

TEST_F(PackingRules, DivisorsOfZeroBecomeItemsOfTheList)
{
    // A holder of quantity 0: the entry says the levels are not sequential and compares
    // no share; the save lists it.
    const PackLevel emptyPallet = level("PALLET", 0, "CTN", 1400, 1000, 1200, 500);
    const PackLevel carton = level("CTN", 24, "EA", 250, 300, 400, 12.5);
    const products::EntryCheck entry = products::checkEntry(carton, &emptyPallet, 1);
    EXPECT_TRUE(entry.notSequential);
    EXPECT_EQ(entry.failures, "");
    EXPECT_EQ(products::firstMisfit({emptyPallet, carton}, 1).failures, "quantity 0 of PALLET");

    // A nesting factor of 0 at entry.
    const PackLevel pallet = level("PALLET", 40, "CTN", 1400, 1000, 1200, 500);
    EXPECT_EQ(products::checkEntry(carton, &pallet, 0).failures, "Nesting factor cannot be zero or negative");

    // No holder at all: every figure is 0.
    const products::EntryCheck orphan = products::checkEntry(carton, nullptr, 1);
    EXPECT_TRUE(orphan.notSequential);
    EXPECT_EQ(orphan.failures, "Height, Width, Depth");
}

TEST_F(PackingRules, TheSaveReportsOnlyTheFirstLevelThatDoesNotFit)
{
    const QList<PackLevel> levels = {level("PALLET", 40, "CTN", 1400, 1000, 1200, 525),
                                     level("CTN", 24, "EA", 250, 300, 400, 12.5),
                                     level("EA", 1, "EA", 300, 100, 150, 0.6),
                                     level("XX", 1, "XX", 900, 900, 900, 99)};
    const products::Misfit misfit = products::firstMisfit(levels, 1);
    EXPECT_EQ(misfit.level, 2);
    EXPECT_EQ(misfit.failures, "height, volume, weight");
    // From the third level on the holder's volume is its plain volume.
    EXPECT_EQ(products::firstMisfit({levels[0], levels[1], level("EA", 1, "EA", 80, 100, 150, 0.5)}, 0.9).level, -1);
    EXPECT_EQ(products::firstMisfit({levels[0]}, 1).level, -1) << "one level has nothing to fit into";
}

TEST_F(PackingRules, TheChainComparesTrimmedUnitsWithTheirLetterCase)
{
    QList<PackLevel> levels = {level("PALLET", 40, "CTN ", 1, 1, 1, 1), level(" CTN", 24, "EA", 1, 1, 1, 1),
                               level("EA", 1, "EA", 1, 1, 1, 1)};
    EXPECT_EQ(products::brokenChainAt(levels), -1);
    levels[1].packing = QStringLiteral("ctn");
    EXPECT_EQ(products::brokenChainAt(levels), 0);
    EXPECT_EQ(products::brokenChainAt({}), -1);
}

// A level whose contents make up its weight exactly is no misfit, though the binary
// quotient falls below the decimal one: twelve pieces of 0.1 kg in a 1.2 kg carton, seven
// of 0.1 kg in 0.7 kg.
TEST_F(PackingRules, ContentsThatMakeUpTheirLevelFitIt)
{
    const struct {
        double holderWeight;
        double pieces;
        double pieceWeight;
        const char* entry;
    } cases[] = {{1.2, 12, 0.1, ""}, {0.7, 7, 0.1, ""}, {0.3, 3, 0.1, ""}, {1.2, 12, 0.11, "WeightL: derived = 0.1"}};
    for (const auto& c : cases) {
        const PackLevel carton = level("CTN", c.pieces, "EA", 100, 100, 100, c.holderWeight);
        const PackLevel piece = level("EA", 1, "EA", 10, 10, 10, c.pieceWeight);
        EXPECT_EQ(products::checkEntry(piece, &carton, 1).failures, c.entry) << c.pieces << " x " << c.pieceWeight;
        EXPECT_EQ(products::firstMisfit({carton, piece}, 1).failures, "") << c.pieces << " x " << c.pieceWeight;
    }
}
