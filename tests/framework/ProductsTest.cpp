// Product configuration and the product getters: the flag families and their exact
// comparisons, the serial-number modes, the quiet and passing failures, end to end
// against the demo installation.

#include "framework/Products.h"
#include "platform/LogFolder.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/UiServices.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::RecordingDatabase;
using testsupport::Response;
using testsupport::scriptedUi;

namespace {

// The flags test pairs these names with its values by position, so a column added or moved here
// needs the same change in that row.
const QStringList kConfigColumns = {
    "Lot_No", "Batch_No", "expiry_dt", "production_dt", "Item_Size", "Item_Color", "Item_Class",
    "weight_required", "Dimensions", "Serial_No", "Supplier", "Owner", "Dual_Uom", "Bonded_Flag",
    "Auto_Zoning", "default_grade", "country_origin", "nonstandard_pack", "catch_weight_flag", "Description"};

} // namespace

// Fills a whole row with near misses to show which texts switch a flag on. Lot_No,
// weight_required, Supplier and catch_weight_flag accept "1" as well as "Y"; Bonded_Flag and
// nonstandard_pack accept "Y" but not "1". Nothing is trimmed or folded to capitals, so "y", " Y"
// and "Y " leave their flags off.
TEST(ProductConfig, FlagFamiliesCompareTheWholeTextExactly)
{
    RecordingDatabase db;
    // "1" counts only for the "Y or 1" family; a lower-case y, a padded "Y" and null never.
    db.on("get_product_config",
          Response::row(kConfigColumns,
                        {"1", "y", "Y", " Y", "Y ", QVariant(), "N", "1", "Y", "R", "1", "Y",
                         "Y", "1", "Y", "B", "Y", "1", "1", "Cooking Oil 2L"}));
    const ProductConfig config = Get_Product_Config("DEMO", "ITEM002");
    EXPECT_EQ(db.lastText(), "exec get_product_config  N'DEMO',  N'ITEM002'");

    // Starts from the defaults and sets only what the row should switch on. Comparing whole
    // objects then also catches a flag that came on by mistake, such as bBatch from "y" or
    // bProduction from " Y".
    ProductConfig expected;
    expected.bLot = true;
    expected.bExpiry = true;
    expected.bWeight = true;
    expected.bDimensions = true;
    expected.bSerial = true;
    expected.bSupplier = true;
    expected.bOwner = true;
    expected.bDualUOM = true;
    expected.bAutoZoning = true;        // Bonded_Flag "1" stays false
    expected.sDefaultGrade = "B";
    expected.bCountryOrigin = true;     // nonstandard_pack "1" stays false
    expected.bCatchWeight = true;
    expected.sDescription = "Cooking Oil 2L";
    EXPECT_EQ(config, expected);
    EXPECT_TRUE(config.sReserved.isEmpty());
}

// Serial_No has modes rather than a plain yes: "T" here and "R" in the test above switch bSerial
// on, while "N", an empty text and an unknown letter leave it off. Missing columns leave their
// fields at the default.
TEST(ProductConfig, SerialModesAndMissingRowsOrColumns)
{
    RecordingDatabase db;
    for (const char* serial : {"N", "", "x"}) {
        db.on("get_product_config", Response::row({"Serial_No"}, {serial}));
        EXPECT_FALSE(Get_Product_Config("C", "I").bSerial) << serial;
    }
    db.on("get_product_config", Response::row({"Serial_No"}, {"T"}));
    EXPECT_TRUE(Get_Product_Config("C", "I").bSerial);

    // A row lacking most columns still gives the ones it has.
    db.on("get_product_config", Response::row({"Lot_No", "Description"}, {"Y", "Kettle"}));
    ProductConfig partial = Get_Product_Config("C", "I");
    EXPECT_TRUE(partial.bLot);
    EXPECT_EQ(partial.sDescription, "Kettle");
    EXPECT_FALSE(partial.bBatch);

    // An unknown product gives the default configuration, which a caller cannot tell from a
    // product with every flag off.
    db.on("get_product_config", Response::empty());
    EXPECT_EQ(Get_Product_Config("C", "I"), ProductConfig{});
    // A failed call ends in the same default configuration, but the error log asks a question on
    // the way. The answer must be queued and the user files folder redirected before the call.
    db.on("get_product_config", Response::failure(2812, "Could not find stored procedure."));
    QTemporaryDir temp;
    platform::setUserFilesFolder(temp.path());
    scriptedUi().queueAnswer(platform::vbNo);
    EXPECT_EQ(Get_Product_Config("C", "I"), ProductConfig{});
}

// The two modes treat doubt in opposite ways. "T" is true only for a stored "T", so a missing row
// is false. "R" is false for a stored "N" and true for "R", "T", an empty text and even a missing
// row. A mode of "t" or "N" answers false although "T" is stored.
TEST(ProductGetters, SerialFlagCheckByMode)
{
    struct Case {
        QVariant stored; // invalid: no row
        const char* mode;
        bool expected;
    };
    const Case cases[] = {
        {"T", "T", true},   {"R", "T", false},  {QVariant(), "T", false},
        {"R", "R", true},   {"T", "R", true},   {"N", "R", false},
        {"", "R", true},    {QVariant(), "R", true}, // no row answers true for "R"
        {"T", "t", false},  {"T", "N", false},
    };
    RecordingDatabase db;
    for (const Case& c : cases) {
        // A default QVariant is invalid and stands for no row, which keeps that case apart from a
        // row holding an empty text.
        db.on("serial_flag_check", c.stored.isValid() ? Response::row({"Serial_No"}, {c.stored})
                                                      : Response::empty());
        EXPECT_EQ(Serial_Flag_Check("DEMO", "ITEM006", c.mode), c.expected)
            << c.stored.toString().toStdString() << " " << c.mode;
    }
    // The mode is not part of the call: the server returns the stored flag and the comparison is
    // made in the program.
    EXPECT_EQ(db.lastText(), "serial_flag_check  N'DEMO',  N'ITEM006'");
}

// "InActive" and a missing row both answer false with the message, while a null status passes as
// active. A failed call also answers false, but it is reported through the extra argument instead
// of the message.
TEST(ProductGetters, ItemActiveMessagesAndFailures)
{
    RecordingDatabase db;
    db.on("get_product_info", Response::row({"Status"}, {"InActive"}));
    EXPECT_FALSE(Item_Active("DEMO", "X"));
    EXPECT_EQ(scriptedUi().prompts().size(), 1);
    EXPECT_TRUE(scriptedUi().prompts().first().contains("Item Code invalid / inactive."));

    scriptedUi().clear();
    db.on("get_product_info", Response::row({"Status"}, {QVariant()}));
    EXPECT_TRUE(Item_Active("DEMO", "X"));
    db.on("get_product_info", Response::empty());
    EXPECT_FALSE(Item_Active("DEMO", "X"));
    // The list was last cleared before the null status, so this one prompt comes from the missing
    // row and the null status added none.
    EXPECT_EQ(scriptedUi().prompts().size(), 1);

    // No result set: the caller's failure, without the message.
    scriptedUi().clear();
    QTemporaryDir temp;
    platform::setUserFilesFolder(temp.path());
    db.on("get_product_info", Response::failure(50000, "broken"));
    scriptedUi().queueAnswer(platform::vbNo); // the error log's question
    bool ok = true;
    EXPECT_FALSE(Item_Active("DEMO", "X", &ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(scriptedUi().prompts().size(), 1); // only the error log's question
}

// A count that is exactly halfway goes to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
// Text is read as far as it is a number, so " 7 items" gives 7, and null or "abc" gives 0.
TEST(ProductGetters, ClientItemCountRoundsHalfToEven)
{
    RecordingDatabase db;
    // An empty client is answered with 0 without asking the database. A single blank, used in the
    // loop below, does reach it and is sent as NULL.
    EXPECT_EQ(Get_Client_Item_Count(""), 0);
    EXPECT_TRUE(db.texts().isEmpty());

    const std::pair<QVariant, int> cases[] = {{"12.5", 12}, {"13.5", 14}, {QVariant(), 0}, {" 7 items", 7}, {"abc", 0}};
    for (const auto& [stored, expected] : cases) {
        db.on("client_item_count", Response::row({"item_count"}, {stored}));
        EXPECT_EQ(Get_Client_Item_Count(" "), expected) << stored.toString().toStdString();
    }
    EXPECT_EQ(db.lastText(), "client_item_count NULL");

    bool ok = true;
    // The row lacks the item_count column. Since 0 is also a proper count, only the flag tells
    // this failure from a client without items.
    db.on("client_item_count", Response::row({"other"}, {5}));
    EXPECT_EQ(Get_Client_Item_Count("DEMO", &ok), 0);
    EXPECT_FALSE(ok);
}

// Status 0 is the one answer that passes. A refusal such as -1 is a normal result and stays quiet,
// whereas a missing row or a status that is no number is treated as an error and logged.
TEST(ProductGetters, CheckSerialWorksOrderLogsEveryFailure)
{
    QTemporaryDir temp;
    platform::setUserFilesFolder(temp.path());
    platform::setLogFolder(temp.path());
    RecordingDatabase db;
    db.on("check_serial_recording", Response::status(0));
    EXPECT_TRUE(Check_Serial_WO("DEMO", "WO1"));
    EXPECT_EQ(db.lastText(), "check_serial_recording  N'DEMO',  N'WO1'");
    EXPECT_TRUE(scriptedUi().messages().isEmpty());

    // The status may also come as text, so "0" has to count as the number 0.
    db.on("check_serial_recording", Response::status("0"));
    EXPECT_TRUE(Check_Serial_WO("DEMO", "WO1"));
    db.on("check_serial_recording", Response::status(-1, "Serial numbers outstanding."));
    EXPECT_FALSE(Check_Serial_WO("DEMO", "WO1"));
    EXPECT_TRUE(scriptedUi().messages().isEmpty());

    // Neither answer holds a usable status: the first has no row, the second a text that is no
    // number. Each must raise the error log's question exactly once.
    for (const Response& failing : {Response::empty(), Response::row({"sqlstatus"}, {"n/a"})}) {
        scriptedUi().clear();
        scriptedUi().queueAnswer(platform::vbNo);
        db.on("check_serial_recording", failing);
        EXPECT_FALSE(Check_Serial_WO("DEMO", "WO1"));
        ASSERT_EQ(scriptedUi().messages().size(), 1); // the error log's question
    }
    // Read only after the failing calls. The entry has to name the function, so that the log shows
    // where the error arose.
    QFile log(temp.filePath("ZEV_ERROR_LOG.TXT"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLocal8Bit(log.readAll()).contains("Check_Serial_WO"));
}

// The texts are compared as one list, so the order of the calls counts too. A quote inside a value
// is doubled, IT'EM becoming IT''EM, and an empty item is sent as NULL. Two matching rows still
// answer true, as the question is only whether one exists.
TEST(ProductGetters, CallTexts)
{
    RecordingDatabase db;
    db.on("get_matching_product", Response::rows({"Item"}, {{"A"}, {"B"}}));
    EXPECT_TRUE(Matching_Product_Exists("DEMO", "IT'EM"));
    db.on("product_field_get", Response::row({"field_value"}, {"A"}));
    EXPECT_EQ(Get_Product_Field("DEMO", "ITEM001", "default_grade"), "A");
    db.on("product_description_get", Response::empty());
    EXPECT_EQ(Get_Product_Description("DEMO", ""), "");
    EXPECT_EQ(db.texts(), (QStringList{"exec get_matching_product  N'DEMO',  N'IT''EM'",
                                       "product_field_get  N'DEMO',  N'ITEM001',  N'default_grade'",
                                       "product_description_get  N'DEMO', NULL"}));
}

// ---- end to end ------------------------------------------------------------------------

class ProductsOnServer : public testsupport::ServerTest {};

// Reads the demo products through the real procedures, so the expected values change with the demo
// data. It also covers unknown products, fields and clients, which give defaults, an empty text or
// 0.
TEST_P(ProductsOnServer, ConfigurationAndGetters)
{
    const ProductConfig noodles = Get_Product_Config("DEMO", "ITEM001");
    EXPECT_TRUE(noodles.bLot);
    EXPECT_TRUE(noodles.bBatch);
    EXPECT_TRUE(noodles.bExpiry);
    EXPECT_TRUE(noodles.bProduction); // stored as "1"
    EXPECT_TRUE(noodles.bWeight);
    EXPECT_FALSE(noodles.bSerial);
    EXPECT_EQ(noodles.sDefaultGrade, "A");
    EXPECT_EQ(noodles.sDescription, "Instant Noodles Chicken 5x80g");

    const ProductConfig fan = Get_Product_Config("ACME", "FAN-16");
    EXPECT_TRUE(fan.bSize && fan.bColor && fan.bClass && fan.bBonded && fan.bCountryOrigin);
    EXPECT_EQ(Get_Product_Config("DEMO", "NO-SUCH"), ProductConfig{});

    // One product passes mode "R" and fails mode "T", so its stored flag must be neither "N" nor
    // "T".
    EXPECT_TRUE(Serial_Flag_Check("ACME", "TV-55", "R"));
    EXPECT_FALSE(Serial_Flag_Check("ACME", "TV-55", "T"));
    EXPECT_TRUE(Item_Active("DEMO", "ITEM001"));
    EXPECT_FALSE(Item_Active("ACME", "TV-43"));
    // Small letters still match here, unlike the exact comparison of the flags. The item must
    // belong to the client asked for, so ITEM001 is not found under ACME.
    EXPECT_TRUE(Matching_Product_Exists("DEMO", "item001"));
    EXPECT_FALSE(Matching_Product_Exists("ACME", "ITEM001"));
    EXPECT_EQ(Get_Product_Field("DEMO", "ITEM001", "image_filename"), "ITEM001.jpg");
    EXPECT_EQ(Get_Product_Field("DEMO", "ITEM001", "status"), "ACTIVE");
    EXPECT_EQ(Get_Product_Field("DEMO", "ITEM001", "no_such_field"), "");
    EXPECT_EQ(Get_Product_Description("ACME", "TV-55"), "Television 55 inch");
    EXPECT_EQ(Get_Client_Item_Count("DEMO"), 15); // with the knocked-down model, its four parts, the jacket and the bonded spirits
    EXPECT_EQ(Get_Client_Item_Count("NOBODY"), 0);
}

// Instantiates the fixture; GoogleTest does not run a TEST_P case without that.
TORVEKA_ON_BOTH_ENGINES(ProductsOnServer);
