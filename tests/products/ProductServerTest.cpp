// The product procedures on the demo installation: a product written by the screen's
// calls reads back through them and through the getters other screens use (tracking
// flags, units and their conversions, the item look-up); the hierarchy save replaces
// levels, the zone list starts over at sequence 1, the pallet fit reads the locations'
// usable size; bad values are refused with a message and write nothing.

#include "framework/DatabaseAccess.h"
#include "framework/GlobalsStartUp.h"
#include "framework/Products.h"
#include "framework/StockQuantities.h"
#include "framework/VbRuntime.h"
#include "server/Installation.h"
#include "server/Storage.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using testsupport::StatusAnswer;

// A status of 0 means the procedure accepted the call and -1 that it refused it; the message
// travels in the same answer, so one call gives a test both to compare.
StatusAnswer call(const QString& text)
{
    return testsupport::statusOf(text);
}

// The record's 64 values with ITEM100's, one of them replaced.
QString masterCall(int replacedPosition = 0, const QString& replacement = QString())
{
    // The order is the procedure's parameter order, so a value added or dropped shifts every
    // position after it. Positions the tests rely on count from 1: 2 client, 3 item, 5
    // description, 16 tolerance, 36 serial flag, 42 substitute, 45 density sequence, 62 over-pick
    // and 64 nesting factor.
    QStringList values = {"N'ADMIN'", "N'DEMO'", "N'ITEM100'", "N'SETCODE'", "N'Cup Noodles Beef'", "N'40x24'",
                          "N'MAGGI'", "N'GENERAL'", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "5",
                          "100", "1000", "2", "30", "NULL", "365", "N'N'", "1", "N'N'", "N'N'", "N'Y'", "N'Y'", "N'Y'",
                          "N'N'", "N'N'", "N'N'", "N'N'", "N'N'", "N'N'", "N'N'", "N'N'", "N'N'", "N'N'", "N'N'",
                          "N'CUP-B'", "NULL", "N'STORAGE'", "N'A'", "N'10'", "N'ACTIVE'", "N'MYR'", "1.1", "1.5",
                          "NULL", "2.5", "2.2", "2", "N'A'", "N'B'", "4", "NULL", "N'N'", "NULL", "NULL", "NULL",
                          "N'2'", "NULL", "1"};
    // Position 0 leaves the valid record as it is. The replacement goes into the call text
    // unchanged, so it must bring its own quoting: N'ten' for text, a bare 101 or NULL otherwise.
    // There is no range check; a position must lie from 1 to 64.
    if (replacedPosition > 0)
        values[replacedPosition - 1] = replacement;
    return QStringLiteral("product_master_update ") + values.join(QStringLiteral(", "));
}

// Builds the call for one level of ITEM100's hierarchy. The quantity counts how many of the unit
// make one packing, so PALLET, 40, CTN means 40 cartons to a pallet. Position 1 is the largest
// packing, and the lowest level names itself as its unit with quantity 1.
QString levelCall(const QString& packing, int qty, const QString& unit, int height, int width, int depth,
              double weight, int position)
{
    // The plain %n markers format the weight in the C locale, so 12.5 keeps its decimal point in
    // the call text whatever locale the fixture has set.
    return QStringLiteral("insert_product_uom2 N'ADMIN',N'DEMO',N'ITEM100',N'%1',%2,N'%3',%4,%5,%6,%7,%8,NULL")
        .arg(packing)
        .arg(qty)
        .arg(unit)
        .arg(height)
        .arg(width)
        .arg(depth)
        .arg(weight)
        .arg(position);
}

// Fixture for the product tests. They are declared with TEST_P, so each body runs once for every
// parameter the instantiation at the end supplies, and its expectations must hold for all of them.
class ProductServer : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the locale is fixed, so expected texts such as
        // 0.4 and 2.5 do not depend on the regional settings of the machine running the tests.
        ServerTest::SetUp();
        vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    // Gives one column of the answer as text, in row order. Comparing the whole list therefore
    // checks the sorting and the number of rows as well as the values.
    QStringList rows(const QString& text, const char* column)
    {
        return testsupport::columnOf(text, QString::fromLatin1(column));
    }
    // With no rows this gives an empty string instead of failing on an index, so a missing row
    // shows up as a failed comparison. It cannot tell a missing row from an empty value; tests for
    // absence use rows() and isEmpty().
    QString first(const QString& text, const char* column) { return rows(text, column).value(0); }

    // Follows the order of a save: the master record, its zone, the levels from largest to
    // smallest, then the call that completes the hierarchy. A failed ASSERT here leaves only this
    // helper, not the test that called it, so later failures in that test may be mere
    // consequences.
    void createItem100()
    {
        // The record has to come first, because a level for a product that does not exist is
        // refused.
        ASSERT_EQ(call(masterCall()).status, 0);
        ASSERT_TRUE(Execute_Command("ins_product_zoning N'DEMO', N'ITEM100', N'A', 1"));
        // Three levels: a pallet of 40 cartons, a carton of 24 EA, and EA as the lowest. In base
        // units that makes 40 x 24 = 960 for the pallet, 24 for the carton and 1 for EA.
        for (const QString& text : {levelCall("PALLET", 40, "CTN", 1400, 1000, 1200, 525, 1),
                                    levelCall("CTN", 24, "EA", 250, 300, 400, 12.5, 2),
                                    levelCall("EA", 1, "EA", 80, 100, 150, 0.5, 3)})
            ASSERT_EQ(call(text).status, 0) << text.toStdString();
        // Until this call the levels just sent do not take the place of the stored ones; without
        // it the product would not show the new hierarchy.
        ASSERT_TRUE(Execute_Command("update_product_uom_lowest_uom N'DEMO', N'ITEM100', 1"));
    }

    // Reads the tables directly instead of through a procedure, so a test can see rows that a
    // procedure might not list, such as those left behind by a delete.
    QList<QVariantList> storedRows(const QByteArray& sql) { return installation_->query(sql).rows; }
};

} // namespace

TEST_P(ProductServer, AProductSavedByTheScreenReadsBackEverywhere)
{
    createItem100();
    // The second half of the save only extends a record that exists, so it must follow
    // product_master_update. Its last three values are the preserve code, interval and interval
    // unit, which other calls leave out.
    EXPECT_EQ(call("product_master_update3 N'DEMO', N'ITEM100', N'1902.30', NULL, 0.4, 5, 25, N'ADMIN', N'60',"
                   " N'CARTON', N'V2', N'Y', N'N', N'09555000001007', N'REPACK', 30, N'WEEKS'")
                  .status,
              0);
    Execute_Command("update_ml_description N'DEMO', N'ITEM100', N'MALAY', N'Mi Cawan Daging', N'ADMIN'");

    auto rs = ExecuteSQL(QStringLiteral("get_product_info N'DEMO', N'ITEM100'"));
    ASSERT_TRUE(rs && !rs->Eof());
    // The expected values come from several calls: most from the 64-value record, hs_code,
    // humidity and the preserve fields from product_master_update3, and UOM from the lowest level
    // of the hierarchy.
    const std::pair<const char*, const char*> expected[] = {
        {"Description", "Cup Noodles Beef"}, {"product_class", "SETCODE"}, {"Brand", "MAGGI"}, {"Tolerance", "5"},
        {"Batch_No", "Y"},   {"Lot_No", "Y"},          {"expiry_dt", "Y"},      {"Serial_No", "N"},
        {"alternate_code", "CUP-B"}, {"billing_group", "STORAGE"}, {"Pick_Seq", "10"}, {"retail_price", "2.5"},
        {"landed_price", "1.5"}, {"export_price", "2"}, {"pick_tolerance", "2"}, {"nesting_factor", "1"},
        {"hs_code", "1902.30"}, {"net_weight", "0.4"}, {"degree_fr", "5"}, {"humidity", "60"},
        {"catch_weight_flag", "Y"}, {"gs1_item_no", "09555000001007"}, {"UOM", "EA"}, {"create_by", "ADMIN"},
        {"maker", "ADMIN"}, {"preserve_id", "REPACK"}, {"preserve_no", "30"}, {"preserve_period", "WEEKS"},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(vb::CStr(rs->Fields(QString::fromLatin1(column))), QString::fromLatin1(value)) << column;
    rs->Close();
    EXPECT_EQ(first("get_ml_description N'DEMO', N'ITEM100', N'MALAY'", "Description"), "Mi Cawan Daging");

    // What the other screens read of it.
    const ProductConfig config = Get_Product_Config(QStringLiteral("DEMO"), QStringLiteral("ITEM100"));
    // Lot, batch and expiry come from the Y flags of the master record, catch weight from the Y in
    // product_master_update3.
    EXPECT_TRUE(config.bLot && config.bBatch && config.bExpiry && config.bCatchWeight);
    EXPECT_FALSE(config.bSerial);
    EXPECT_EQ(config.sDescription, "Cup Noodles Beef");
    EXPECT_EQ(Get_Whole_Loose_UOM(QStringLiteral("DEMO"), QStringLiteral("ITEM100")), "EA");
    EXPECT_EQ(Get_Whole_Loose_Packing(QStringLiteral("DEMO"), QStringLiteral("ITEM100")), "CTN");
    // One pallet and two cartons in base units: 1 x 960 + 2 x 24 = 1008.
    EXPECT_EQ(Get_Unit_Qty(QStringLiteral("DEMO"), QStringLiteral("ITEM100"), QStringLiteral("PALLET"), 1,
                           QStringLiteral("CTN"), 2),
              1008);
    // The pattern ITEM1% fits ITEM100 but not the installation's own ITEM001, so exactly one row
    // is expected.
    EXPECT_EQ(rows("item_code_help N'ALL', N'DEMO', N'ITEM1%', N'ACTIVE', NULL, N'ADMIN'", "item_no"),
              QStringList{"ITEM100"});
    // CUP% does not fit the item number; it fits the alternate code CUP-B stored by the master
    // record.
    EXPECT_EQ(rows("item_code_help N'A', N'DEMO', N'CUP%', N'ALL', NULL, N'ADMIN'", "item_no"), QStringList{"ITEM100"});
    EXPECT_EQ(rows("product_uom_config_get N'DEMO', N'ITEM100'", "UOM"), (QStringList{"PALLET", "CTN", "EA"}));
    // Base_Qty is not sent by the screen but multiplied up from the lowest level: 1, then 24 x 1,
    // then 40 x 24 = 960.
    EXPECT_EQ(rows("product_uom_config_get N'DEMO', N'ITEM100'", "Base_Qty"), (QStringList{"960", "24", "1"}));
    // Only asks that 10 is in the list, since other products of the client may bring sequences of
    // their own.
    EXPECT_EQ(rows("product_density_sequence_get N'DEMO'", "Pick_Seq").contains("10"), true);
}

TEST_P(ProductServer, BadRecordsAreRefusedAndWriteNothing)
{
    struct Case {
        int position;
        const char* value;
        const char* message;
    };
    // The values sit at or just past the edge of a rule: 101 for a limit of 100, 0 and 1.5 for a
    // factor that must be above 0 and at most 1. A description of blanks counts as empty, and
    // ITEM100 in position 42 names the product itself.
    const Case cases[] = {
        {2, "N'NOBODY'", "Client NOBODY does not exist."},
        {3, "NULL", "Please specify the product code."},
        {5, "N'  '", "Please enter the product description."},
        {16, "101", "Tolerance (%) must be from 0 to 100."},
        {17, "-1", "Reorder level cannot be below 0."},
        {36, "N'X'", "Serial number flag X is not N, R or T."},
        {42, "N'ITEM100'", "Item Code cannot be substitute to itself"},
        {42, "N'NOSUCH'", "Substitute item NOSUCH does not exist."},
        {45, "N'ten'", "Density sequence ten is not a number."},
        {62, "N'many'", "OverPick Qty must be a number not below 0."},
        {64, "0", "Nesting factor must be above 0 and at most 1."},
        {64, "1.5", "Nesting factor must be above 0 and at most 1."},
    };
    // Every call starts from the valid record and changes a single value, so the refusal can only
    // be due to that value. ITEM100 does not exist yet at this point, which lets the look-up after
    // the loop show that none of the calls created it.
    for (const Case& k : cases) {
        const StatusAnswer answer = call(masterCall(k.position, QString::fromLatin1(k.value)));
        EXPECT_EQ(answer.status, -1) << k.message;
        EXPECT_EQ(answer.message, QString::fromLatin1(k.message));
    }
    EXPECT_TRUE(rows("get_product_info N'DEMO', N'ITEM100'", "Item").isEmpty());
    // The second half of the save does not create a product: without the master record it is
    // refused.
    EXPECT_EQ(call("product_master_update3 N'DEMO', N'ITEM100', NULL, NULL, NULL, NULL, NULL, N'ADMIN', NULL, NULL,"
                   " NULL, N'N', N'N', NULL")
                  .message,
              "Product ITEM100 of client DEMO does not exist.");
    // From here on the product exists, so the following calls get past the existence check and
    // reach the checks on the values themselves.
    createItem100();
    // FROM is 20 and TO is 5, so the range runs backwards.
    EXPECT_EQ(call("product_master_update3 N'DEMO', N'ITEM100', NULL, NULL, NULL, 20, 5, N'ADMIN', NULL, NULL, NULL,"
                   " N'N', N'N', NULL")
                  .message,
              "TO temperature cannot be lower than FROM temperature.");
    EXPECT_EQ(call("product_master_update3 N'DEMO', N'ITEM100', NULL, NULL, NULL, NULL, NULL, N'ADMIN', N'wet', NULL,"
                   " NULL, N'N', N'N', NULL")
                  .message,
              "Humidity (%) must be a number from 0 to 100.");
    // The three preserve values are given here; a negative interval is refused even though its
    // unit, DAYS, is a valid one.
    EXPECT_EQ(call("product_master_update3 N'DEMO', N'ITEM100', NULL, NULL, NULL, NULL, NULL, N'ADMIN', NULL, NULL,"
                   " NULL, N'N', N'N', NULL, N'REPACK', -1, N'DAYS'")
                  .message,
              "Interval cannot be below 0.");
    EXPECT_EQ(call("product_master_update3 N'DEMO', N'ITEM100', NULL, NULL, NULL, NULL, NULL, N'ADMIN', NULL, NULL,"
                   " NULL, N'N', N'N', NULL, N'REPACK', 2, N'YEARS'")
                  .message,
              "Interval unit must be DAYS, WEEKS or MONTHS.");
}

TEST_P(ProductServer, ACodeIsTheProductsOwnOrOneOfItsBarcodes)
{
    EXPECT_EQ(first("get_product_barcode N'DEMO', NULL, N'ITEM001'", "item_no"), "ITEM001");
    // The second argument that identifies a product may be a barcode; the answer still carries the
    // item number, not the code that was asked for.
    EXPECT_EQ(first("get_product_barcode N'DEMO', NULL, N'9555000000017'", "item_no"), "ITEM001");
    EXPECT_TRUE(rows("get_product_barcode N'DEMO', NULL, N'NOPE'", "item_no").isEmpty());
    EXPECT_TRUE(rows("get_product_barcode N'ACME', NULL, N'9555000000017'", "item_no").isEmpty())
        << "another client's barcode";
}

TEST_P(ProductServer, AHierarchySaveReplacesTheLevelsOnlyOnceItIsComplete)
{
    createItem100();
    // A new save without the carton: complete, it drops the carton.
    ASSERT_EQ(call(levelCall("PALLET", 960, "EA", 1400, 1000, 1200, 525, 1)).status, 0);
    // EA now sits at position 2, directly below the pallet, whose quantity is therefore given as
    // 960 EA instead of 40 cartons.
    ASSERT_EQ(call(levelCall("EA", 1, "EA", 80, 100, 150, 0.5, 2)).status, 0);
    EXPECT_EQ(rows("product_uom_config_get N'DEMO', N'ITEM100'", "UOM"), (QStringList{"PALLET", "CTN", "EA"}))
        << "not complete yet: the carton stays";
    ASSERT_TRUE(Execute_Command("update_product_uom_lowest_uom N'DEMO', N'ITEM100', 1"));
    EXPECT_EQ(rows("product_uom_config_get N'DEMO', N'ITEM100'", "UOM"), (QStringList{"PALLET", "EA"}));
    EXPECT_EQ(rows("product_uom_config_get N'DEMO', N'ITEM100'", "Base_Qty"), (QStringList{"960", "1"}));
    // With the carton gone the packing moves from CTN to EA, so the getter follows the stored
    // levels and keeps no earlier answer.
    EXPECT_EQ(Get_Whole_Loose_Packing(QStringLiteral("DEMO"), QStringLiteral("ITEM100")), "EA");

    // Refusals: nothing is written.
    struct Case {
        QString call;
        const char* message;
    };
    // Each call breaks one rule: an unknown unit, a quantity of 0, a lowest level that holds 2 of
    // itself, a height at the first value no longer allowed, and a product that does not exist.
    const Case cases[] = {
        {levelCall("BAG", 2, "EA", 1, 1, 1, 1, 1), "UOM BAG is not defined."},
        {levelCall("CTN", 0, "EA", 1, 1, 1, 1, 2), "Pack Qty of CTN must be above 0."},
        {levelCall("EA", 2, "EA", 1, 1, 1, 1, 3), "Pack Qty MUST be 1 for lowest UOM level."},
        {levelCall("CTN", 24, "EA", 100000, 1, 1, 1, 2), "Height of CTN must be below 100000 mm."},
        {QStringLiteral("insert_product_uom2 N'ADMIN',N'DEMO',N'NOPE',N'EA',1,N'EA',1,1,1,1,1,NULL"),
         "Product NOPE of client DEMO does not exist."},
    };
    for (const Case& k : cases) {
        const StatusAnswer answer = call(k.call);
        EXPECT_EQ(answer.status, -1) << k.message;
        EXPECT_EQ(answer.message, QString::fromLatin1(k.message));
    }
    EXPECT_EQ(rows("product_uom_config_get N'DEMO', N'ITEM100'", "UOM"), (QStringList{"PALLET", "EA"}));
}

TEST_P(ProductServer, TheZoneListStartsOverAtSequenceOne)
{
    createItem100();
    // The product already has zone A from createItem100. Sequence 1 clears that list and puts B in
    // it, and sequences 2 and 3 add to it, so a caller has to send the zones in ascending order
    // starting at 1.
    for (const char* text : {"ins_product_zoning N'DEMO', N'ITEM100', N'B', 1", "ins_product_zoning N'DEMO', N'ITEM100', N'A', 2",
                             "ins_product_zoning N'DEMO', N'ITEM100', N'P', 3"})
        ASSERT_TRUE(Execute_Command(QString::fromLatin1(text)));
    EXPECT_EQ(rows("product_zoning_get N'DEMO', N'ITEM100'", "Zone"), (QStringList{"B", "A", "P"}));
    ASSERT_TRUE(Execute_Command("ins_product_zoning N'DEMO', N'ITEM100', N'P', 1"));
    EXPECT_EQ(rows("product_zoning_get N'DEMO', N'ITEM100'", "Zone"), QStringList{"P"}) << "zones removed on the screen go";

    platform::DbError error;
    // Calls the database object directly because the refusal arrives here as an error description,
    // not as a status row that call() could read.
    EXPECT_FALSE(g_oDatabase->Execute(QStringLiteral("ins_product_zoning N'DEMO', N'ITEM100', N'Q', 2"), &error));
    EXPECT_EQ(error.description, "Zone Q is not a zone of any warehouse.");
}

TEST_P(ProductServer, APalletFitsByTheLocationsUsableSizeAndWeight)
{
    struct Case {
        const char* call;
        int status;
        const char* message;
    };
    // The sizes run depth, width, height, the reverse of levelCall: ITEM100's pallet of 1400 x
    // 1000 x 1200 is asked for as 1200, 1000, 1400. A height of 1500 fits and 1700 does not; 1000
    // kg is carried and 1200 kg is not. Swapping the first two sizes is refused, so the pallet is
    // not turned to make it fit. A zone without a fitting location and an unknown zone give
    // different messages.
    const Case cases[] = {
        {"check_location_avail N'A', 1200, 1000, 1400, 525", 0, "Location A-01-01-1 of WH01 takes the pallet."},
        {"check_location_avail N'A', 1200, 1000, 1500, 1000", 0, "Location A-01-01-1 of WH01 takes the pallet."},
        {"check_location_avail N'A', 1200, 1000, 1700, 525", -1,
         "No location of zone A takes a pallet of 1200 x 1000 x 1700 mm and 525 kg."},
        {"check_location_avail N'A', 1000, 1200, 1400, 525", -1,
         "No location of zone A takes a pallet of 1000 x 1200 x 1400 mm and 525 kg."},
        {"check_location_avail N'A', 1200, 1000, 1400, 1200", -1,
         "No location of zone A takes a pallet of 1200 x 1000 x 1400 mm and 1200 kg."},
        {"check_location_avail N'P', 1, 1, 1, 1", -1, "No location of zone P takes a pallet of 1 x 1 x 1 mm and 1 kg."},
        {"check_location_avail N'Z', 1, 1, 1, 1", -1, "Zone Z is not a zone of any warehouse."},
    };
    for (const Case& k : cases) {
        const StatusAnswer answer = call(QString::fromLatin1(k.call));
        EXPECT_EQ(answer.status, k.status) << k.call;
        EXPECT_EQ(answer.message, QString::fromLatin1(k.message)) << k.call;
    }
}

TEST_P(ProductServer, PickFacesOneLocationPerProductOnePreferredPerProduct)
{
    EXPECT_EQ(rows("exec get_item_pickarea N'DEMO', N'ITEM001', N'PRODUCTPICKFACE'", "Location"),
              (QStringList{"P-01-01", "A-01-01-1"}));
    // Adds a third pick face and marks it as preferred. The list read next has Y on this one
    // alone, so at most one face of a product is preferred after a save.
    EXPECT_EQ(call("EXEC product_pickface_update2 N'Y', N'ADMIN', N'DEMO', N'ITEM001', N'WH01', N'P-01-03', N'A',"
                   " N'CTN', 10, 2, N'Y'")
                  .status,
              0);
    EXPECT_EQ(rows("exec get_item_pickarea N'DEMO', N'ITEM001', N'PRODUCTPICKFACE'", "Preferred"),
              (QStringList{"N", "N", "Y"}));
    // The first two calls fail on the location: P-01-02 belongs to another product and NOWHERE
    // does not exist. The other three use P-01-04, so that their unit, grade or quantity is what
    // gets refused.
    const std::pair<const char*, const char*> refused[] = {
        {"EXEC product_pickface_update2 N'Y', N'ADMIN', N'DEMO', N'ITEM001', N'WH01', N'P-01-02', NULL, NULL, NULL,"
         " NULL, N'N'",
         "Location P-01-02 is the pick face of ITEM002 (client DEMO)."},
        {"EXEC product_pickface_update2 N'Y', N'ADMIN', N'DEMO', N'ITEM001', N'WH01', N'NOWHERE', NULL, NULL, NULL,"
         " NULL, N'N'",
         "Location NOWHERE is not an active location of warehouse WH01."},
        {"EXEC product_pickface_update2 N'Y', N'ADMIN', N'DEMO', N'ITEM001', N'WH01', N'P-01-04', NULL, N'BAG', NULL,"
         " NULL, N'N'",
         "BAG is not a UOM of ITEM001."},
        {"EXEC product_pickface_update2 N'Y', N'ADMIN', N'DEMO', N'ITEM001', N'WH01', N'P-01-04', N'Z', NULL, NULL,"
         " NULL, N'N'",
         "Grade Z is not defined."},
        {"EXEC product_pickface_update2 N'Y', N'ADMIN', N'DEMO', N'ITEM001', N'WH01', N'P-01-04', NULL, NULL, -5,"
         " NULL, N'N'",
         "Replenish Quantity cannot be below 0."},
    };
    for (const auto& [text, message] : refused)
        EXPECT_EQ(call(QString::fromLatin1(text)).message, QString::fromLatin1(message));
    EXPECT_EQ(call("product_pickface_delete N'DEMO', N'ITEM001', N'WH01', N'P-01-03', N'Y'").status, 0);
    // The first delete removed the row, so repeating it finds nothing and is refused instead of
    // passing silently.
    EXPECT_EQ(call("product_pickface_delete N'DEMO', N'ITEM001', N'WH01', N'P-01-03', N'Y'").status, -1);
}

TEST_P(ProductServer, AProductWithStockStaysAndOneWithoutGoesWithAllItsRows)
{
    // Whether a unit can be switched depends on the stock: EA is refused while CTN of the same
    // product is accepted.
    EXPECT_EQ(call("product_uom_active N'DEMO', N'ITEM001', N'EA'").status, -1) << "its stock is held in EA";
    EXPECT_EQ(call("product_uom_active N'DEMO', N'ITEM001', N'CTN'").status, 0);
    const StatusAnswer refused = call("delete_product N'DEMO', N'ITEM001', N'ADMIN'");
    EXPECT_EQ(refused.status, -1);
    EXPECT_EQ(refused.message, "Product ITEM001 has stock and cannot be deleted.");

    // ITEM100 is newly created and has no stock, so its delete goes through where that of ITEM001
    // was refused.
    createItem100();
    EXPECT_EQ(call("delete_product N'DEMO', N'ITEM100', N'ADMIN'").status, 0);
    EXPECT_TRUE(rows("get_product_info N'DEMO', N'ITEM100'", "Item").isEmpty());
    // The product's units and zones are looked up in the tables themselves, because an empty
    // answer from get_product_info would not show rows left behind there. The second delete then
    // fails, as the product is gone.
    EXPECT_TRUE(storedRows("SELECT * FROM product_uom WHERE item = 'ITEM100'").isEmpty());
    EXPECT_TRUE(storedRows("SELECT * FROM product_zoning WHERE item = 'ITEM100'").isEmpty());
    EXPECT_EQ(call("delete_product N'DEMO', N'ITEM100', N'ADMIN'").status, -1);
}

TEST_P(ProductServer, TheZoneLookUpOfTheProductScreenFiltersByAmbiance)
{
    // Gives one zone a known temperature range of 2 to 8, written straight to the table, for the
    // filtered look-ups below.
    ASSERT_TRUE(installation_->exec("UPDATE zone SET degree_from = 2, degree_to = 8 WHERE zone = 'B' AND warehouse = 'WH01'"));
    EXPECT_EQ(rows("frmPopupHelp_grid_get N'WHSE_ZONE', N'', N'N', N'0', N'0', N'Default Admin'", "Zone"),
              (QStringList{"A", "B", "C", "K", "P", "R"})) << "each zone code once";
    // The zone's range must lie wholly within the one asked for: 2 to 8 is inside 0 to 10. For 4
    // to 10 it is not, since the zone starts at 2, and the next call returns nothing although the
    // ranges overlap.
    EXPECT_EQ(rows("frmPopupHelp_grid_get N'WHSE_ZONE', N'', N'Y', N'0', N'10', N'Default Admin'", "Zone"),
              QStringList{"B"});
    EXPECT_TRUE(rows("frmPopupHelp_grid_get N'WHSE_ZONE', N'', N'Y', N'4', N'10', N'Default Admin'", "Zone").isEmpty());
    EXPECT_EQ(rows("frmPopupHelp_grid_get N'WHSE_ZONE', N'WH02'", "Zone"), (QStringList{"A", "B"})) << "the set-up's shape";
}

TEST_P(ProductServer, UnitRowsOfAnOlderInstallationBecomeAHierarchy)
{
    const QString target = installation_->freshTarget(QStringLiteral("older"));
    QString error;
    auto db = server::openStorage(target, true, 5000, &error);
    ASSERT_TRUE(db) << error.toStdString();
    // Stops the migration at step 169 so that rows can be inserted in the columns of that stage.
    // The later migrate call without a number takes the same storage the rest of the way and
    // converts them.
    server::migrate(*db, 169);
    db->exec("INSERT INTO product (client, item, description) VALUES ('C1', 'I1', 'Item')");
    // In these rows each quantity counts base units and seq runs from the smallest unit up.
    db->exec("INSERT INTO product_uom (client, item, uom, qty_per_uom, seq) VALUES"
             " ('C1', 'I1', 'EA', 1, 1), ('C1', 'I1', 'CTN', 12, 2), ('C1', 'I1', 'PALLET', 480, 3)");
    server::migrate(*db);
    QStringList levels;
    // Quantities are read as numbers before they are printed, so the text is 40 however the engine
    // returns the column.
    for (const QVariantList& row :
         db->query("SELECT uom, level_no, pack_qty, unit_held FROM product_uom ORDER BY level_no").rows)
        levels << QStringLiteral("%1 %2: %3 %4").arg(row[1].toString(), row[0].toString()).arg(row[2].toDouble()).arg(row[3].toString());
    // Conversion turns the numbering round, with the largest unit as level 1, and divides each
    // quantity by that of the next smaller unit: 480 / 12 = 40 CTN, 12 / 1 = 12 EA. EA keeps 1 of
    // itself.
    EXPECT_EQ(levels, (QStringList{"1 PALLET: 40 CTN", "2 CTN: 12 EA", "3 EA: 1 EA"}));
}

// A warehouse set up through the screens serves no client until a client's product is
// zoned into one of its zones: from then on it is among that client's warehouses (the
// receipt's and relocation's lists), and only that client's.
TEST_P(ProductServer, ZoningAProductIntoANewWarehouseMakesItTheClients)
{
    const QString clientWarehouses = "get_client_warehouse N'DEMO', N'', N'SYSADMIN'";
    ASSERT_EQ(call("warehouses_update N'ADMIN', N'WH09', N'WAREHOUSE', N'New Warehouse', NULL, NULL, NULL, NULL, NULL,"
                   " NULL, NULL, N'NNN', N'ACTIVE', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL")
                  .status,
              0);
    ASSERT_EQ(call("zones_update N'ADMIN', N'WH09', N'W9S', N'Storage', N'STORAGE', NULL, NULL, N'N', NULL, NULL,"
                   " NULL, NULL")
                  .status,
              0);
    // Read before the zoning, so that the later appearance of WH09 can be put down to the zoning
    // and not to the set-up of the warehouse or its zone.
    EXPECT_FALSE(rows(clientWarehouses, "Warehouse").contains("WH09"));
    createItem100();
    // Sequence 2 adds W9S behind zone A. Sequence 1 would start the list over and drop A.
    ASSERT_TRUE(Execute_Command("ins_product_zoning N'DEMO', N'ITEM100', N'W9S', 2"));
    EXPECT_TRUE(rows(clientWarehouses, "Warehouse").contains("WH09"));
    EXPECT_EQ(rows(clientWarehouses, "Warehouse"), (QStringList{"WH01", "WH02", "WH09"}));
    EXPECT_EQ(rows("get_client_warehouse N'ACME', N'', N'SYSADMIN'", "Warehouse"), QStringList{"WH01"})
        << "the new warehouse is the zoned product's client's alone";
}

// A client's product zoned into a zone only one warehouse has makes that warehouse the
// client's, also when it serves other clients already; a zone code several warehouses
// share spreads a client that has warehouses to none of those that serve others. (A client
// without any takes every warehouse of the shared code: the new client's walk.)
TEST_P(ProductServer, ZoningAProductIntoAZoneOfAServedWarehouseMakesItTheClientsWhenTheZoneIsItsAlone)
{
    const QString acmeWarehouses = "get_client_warehouse N'ACME', N'', N'SYSADMIN'";
    ASSERT_EQ(call("zones_update N'ADMIN', N'WH02', N'W2S', N'Overflow storage', N'STORAGE', NULL, NULL, N'N', NULL,"
                   " NULL, NULL, NULL")
                  .status,
              0);
    const QString item = QStringLiteral("CABLE-HDMI");
    // The order of the cases matters, as the expected lists describe the state after each step in
    // turn. Both calls use sequence 1, so W2S replaces B in the product's zone list.
    const struct {
        const char* zone;
        QStringList warehouses;
    } cases[] = {
        {"B", {"WH01"}},           // WH01's and WH02's: WH02 serves DEMO, so not ACME's by it
        {"W2S", {"WH01", "WH02"}}, // WH02's alone
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Execute_Command(QStringLiteral("ins_product_zoning N'ACME', N'%1', N'%2', 1").arg(item, c.zone)))
            << c.zone;
        EXPECT_EQ(rows(acmeWarehouses, "Warehouse"), c.warehouses) << c.zone;
    }
    // WH02 is now ACME's as well, but DEMO keeps it: gaining a client takes the warehouse from
    // nobody.
    EXPECT_EQ(rows("get_client_warehouse N'DEMO', N'', N'SYSADMIN'", "Warehouse"), (QStringList{"WH01", "WH02"}));
}

// Supplies the engine parameter for the suite. TEST_P bodies do not run without an instantiation;
// a new TEST_P of this fixture is covered by this line without an entry of its own.
TORVEKA_ON_BOTH_ENGINES(ProductServer);
