// The barcode procedures on the demo installation: a barcode saved for a product is
// listed, read back whole and then stands for its product when typed as a product code;
// one primary barcode per product; refusals write nothing; the delete and the product
// delete remove it.

#include "framework/DatabaseAccess.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CallAnswer;
using testsupport::statusOf;

// The save as the screen sends it, with the entry's values.
QString saveCall(const QString& barcode, const QString& packUom, const QString& equivalent,
                 const QString& primary = QStringLiteral("N"), const QString& item = QStringLiteral("ITEM001"))
{
    // A null QString is sent as NULL, while an empty one would be sent as N''. Quotes are not
    // doubled, so a test value must not contain one.
    auto text = [](const QString& v) { return v.isNull() ? QStringLiteral("NULL") : QStringLiteral("N'%1'").arg(v); };
    // The arguments go by position, so their order has to follow the procedure's. The remark,
    // size, colour and country are fixed and the class is NULL; the read-back test expects exactly
    // these. One arg() call fills all five places in a single pass, so a % within a value is not
    // replaced again.
    return QStringLiteral("product_barcode_update N'ADMIN', N'Y', NULL, N'DEMO', %1, %2, %3, %4, N'Inner pack', %5,"
                          " N'L', N'RED', NULL, N'MY'")
        .arg(text(barcode), text(item), text(packUom), text(equivalent), text(primary));
}

class BarcodeServer : public testsupport::ServerTest {};

} // namespace

TEST_P(BarcodeServer, ASavedBarcodeReadsBackAndFindsItsProduct)
{
    // Saving this barcode as primary must also take the flag from the demo's own 9555000000017,
    // which is checked further down.
    ASSERT_EQ(statusOf(saveCall("9555000000031", "CTN", "12", "Y")).status, 0);
    CallAnswer record("get_product_barcode N'DEMO', N'ITEM001', N'9555000000031'");
    ASSERT_TRUE(record.any());
    // Values are compared as text under the procedure's own column names. The class was sent as
    // NULL and reads as an empty text.
    const std::pair<const char*, const char*> expected[] = {
        {"barcode_no", "9555000000031"}, {"pack_uom", "CTN"}, {"convert_qty", "12"}, {"Item_Size", "L"},
        {"Item_Color", "RED"},           {"Item_Class", ""},  {"item_country", "MY"}, {"primary_flag", "Y"},
        {"Remark", "Inner pack"}};
    for (const auto& [column, value] : expected)
        EXPECT_EQ(record[column], QString::fromLatin1(value)) << column;

    EXPECT_EQ(CallAnswer("exec get_product_barcode N'DEMO', N'ITEM001'").column("Barcode"),
              (QStringList{"9555000000031", "19555000000014", "9555000000017"}))
        << "the primary barcode first; the demo's EA barcode is no longer primary";
    EXPECT_EQ(CallAnswer("get_product_barcode N'DEMO', N'ITEM001', N'9555000000017'")["primary_flag"], "N");
    // With NULL for the product, the barcode alone has to find the record within the client.
    EXPECT_EQ(CallAnswer("get_product_barcode N'DEMO', NULL, N'9555000000031'")["item_no"], "ITEM001")
        << "typed as a product code, the barcode finds its product";

    // Saving again amends the same barcode.
    ASSERT_EQ(statusOf(saveCall("9555000000031", "EA", "1")).status, 0);
    EXPECT_EQ(CallAnswer("get_product_barcode N'DEMO', N'ITEM001', N'9555000000031'")["pack_uom"], "EA");
    // The count is still three, the demo's two and this one: the second save changed the row and
    // did not add another.
    EXPECT_EQ(CallAnswer("exec get_product_barcode N'DEMO', N'ITEM001'").column("Barcode").size(), 3);
}

TEST_P(BarcodeServer, BadBarcodesAreRefusedAndWriteNothing)
{
    struct Case {
        QString call;
        const char* message;
    };
    // Each call breaks one rule. Fifty-one nines are one character over the limit. Zero, a
    // negative number and a word share one message, so text that is no number must come back as a
    // refusal and not as a conversion error. The last two are clashes: a barcode equal to another
    // product's code, and one that already belongs to another product.
    const Case cases[] = {
        {saveCall("9555000000031", "CTN", "12", "N", "NOSUCH"), "Product NOSUCH of client DEMO does not exist."},
        {saveCall("   ", "CTN", "12"), "Please specify the barcode."},
        {saveCall(QString(51, u'9'), "CTN", "12"), "A barcode cannot be longer than 50 characters."},
        {saveCall("9555000000031", QString(), "12"), "Please specify the Pack UOM."},
        {saveCall("9555000000031", "DRUM", "12"), "DRUM is not a unit of product ITEM001."},
        {saveCall("9555000000031", "CTN", "0"), "Unit Equiv must be a number above 0."},
        {saveCall("9555000000031", "CTN", "-2"), "Unit Equiv must be a number above 0."},
        {saveCall("9555000000031", "CTN", "twelve"), "Unit Equiv must be a number above 0."},
        {saveCall("ITEM002", "CTN", "12"), "Barcode ITEM002 is the code of another product."},
        {saveCall("9555000000017", "EA", "1", "N", "ITEM002"), "Barcode 9555000000017 already stands for product ITEM001."},
    };
    for (const Case& k : cases) {
        const testsupport::StatusAnswer answer = statusOf(k.call);
        EXPECT_EQ(answer.status, -1) << k.message;
        EXPECT_EQ(answer.message, QString::fromLatin1(k.message));
    }
    // Checked once after all the refusals, so a write by one of them would show here. The demo's
    // EA barcode still comes first, as it is still the primary one.
    EXPECT_EQ(CallAnswer("exec get_product_barcode N'DEMO', N'ITEM001'").column("Barcode"),
              (QStringList{"9555000000017", "19555000000014"}));
    // The last refused call was for ITEM002, which must not have gained the barcode.
    EXPECT_FALSE(CallAnswer("exec get_product_barcode N'DEMO', N'ITEM002'").any());
}

TEST_P(BarcodeServer, DeletesRemoveTheBarcode)
{
    ASSERT_EQ(statusOf(saveCall("9555000000031", "CTN", "12")).status, 0);
    const testsupport::StatusAnswer deleted = statusOf("delete_product_barcode N'DEMO', N'9555000000031', N'ADMIN'");
    EXPECT_EQ(deleted.status, 0);
    EXPECT_EQ(deleted.message, "Barcode 9555000000031 deleted.");
    EXPECT_FALSE(CallAnswer("get_product_barcode N'DEMO', NULL, N'9555000000031'").any());
    // Deleting a second time is answered with a message naming the barcode, not passed over as a
    // success.
    EXPECT_EQ(statusOf("delete_product_barcode N'DEMO', N'9555000000031', N'ADMIN'").message,
              "Barcode 9555000000031 does not exist.");
    // The barcode exists, but under DEMO. The delete has to match the client as well, and the read
    // below confirms that the row is still there.
    EXPECT_EQ(statusOf("delete_product_barcode N'ACME', N'9555000000017', N'ADMIN'").status, -1)
        << "another client's barcode stays";
    EXPECT_TRUE(CallAnswer("get_product_barcode N'DEMO', NULL, N'9555000000017'").any());
}

// A TEST_P body runs only once its fixture is instantiated with parameters, which this line does
// for the tests above.
TORVEKA_ON_BOTH_ENGINES(BarcodeServer);
