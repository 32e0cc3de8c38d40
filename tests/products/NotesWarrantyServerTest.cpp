// Notes, user-defined attributes, the warranty and the customs duty on the demo
// installation: each saved value reads back, customer service reads the warranty's
// department, bad values are refused and write nothing, and the product delete removes
// them all.

#include "framework/DatabaseAccess.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CallAnswer;
using testsupport::statusOf;

// Covers four kinds of data kept beside a product, each with its own procedures. Most answer with
// a status and message read by statusOf, but the note update is run through Execute_Command and
// fails as a database error. The tests change ITEM001, ITEM002, ITEM006 and TV-55, and state what
// they expect to find first, so they depend on the demo data being unchanged when they begin.
class NotesWarrantyServer : public testsupport::ServerTest {};

} // namespace

TEST_P(NotesWarrantyServer, NotesReadBackAndABlankNoteRemovesIt)
{
    CallAnswer list("product_data_get N'DEMO', N'ITEM001'");
    // Each row is its columns joined by blanks, so a type without a note ends in a blank. Without
    // a type in the call, all note types are listed, whether or not the product has a note.
    EXPECT_EQ(list.rows(), (QStringList{"HANDLING Handling instructions Keep cartons upright; at most 6 high.",
                                        "STORAGE Storage conditions ", "QA Quality notes "}));

    ASSERT_TRUE(Execute_Command("product_data_update N'ADMIN', N'DEMO', N'ITEM001', N'STORAGE', N'Dry, below 30 C.'"));
    EXPECT_EQ(CallAnswer("product_data_get N'DEMO', N'ITEM001', N'STORAGE'")["data_string"], "Dry, below 30 C.");
    ASSERT_TRUE(Execute_Command("product_data_update N'ADMIN', N'DEMO', N'ITEM001', N'STORAGE', NULL"));
    // With the type named, a removed note gives no row at all, unlike the full list above, which
    // shows the type with an empty text.
    EXPECT_FALSE(CallAnswer("product_data_get N'DEMO', N'ITEM001', N'STORAGE'").any());

    // A type that is no note type, a product that does not exist, a note too long.
    long error = 0;
    for (const QString& call : {QStringLiteral("product_data_update N'ADMIN', N'DEMO', N'ITEM001', N'NOPE', N'x'"),
                                QStringLiteral("product_data_update N'ADMIN', N'DEMO', N'NOSUCH', N'QA', N'x'"),
                                QStringLiteral("product_data_update N'ADMIN', N'DEMO', N'ITEM001', N'QA', N'%1'")
                                    .arg(QString(2001, u'x'))}) {
        // The text shown on failure is cut to 80 characters because the last call carries a note
        // of 2001.
        EXPECT_FALSE(Execute_Command(call, &error)) << call.left(80).toStdString();
        EXPECT_NE(error, 0);
    }
    EXPECT_FALSE(CallAnswer("product_data_get N'DEMO', N'ITEM001', N'QA'").any());
    // An unknown product gives no rows, not even the note types that an existing product without
    // notes would show.
    EXPECT_FALSE(CallAnswer("product_data_get N'DEMO', N'NOSUCH'").any());
}

TEST_P(NotesWarrantyServer, AttributesKeepTheirTypes)
{
    // A missing value shows as two blanks in a row, between the description and the type. The list
    // is read again at the end to compare the whole set after the changes.
    auto list = [] { return CallAnswer("product_attribute_udf_get N'DEMO', N'ITEM001', N'ITEM_UDF_ATTRIBUTE',"
                                       " N'PRODUCTUDF'").rows(); };
    EXPECT_EQ(list(), (QStringList{"DEPT_CODE Department  TEXT", "PRIMARY_SUPPLIER Primary supplier  TEXT",
                                   "PICK_METHOD Pick method FEFO TEXT", "FRAGILE Fragile goods N BOOLEAN",
                                   "CASE_LAYERS Layers per pallet 8 NUMERIC"}));

    struct Case {
        const char* call;
        int status;
        const char* message;
    };
    // The accepted values come first on purpose. The later refusals aim at FRAGILE and CASE_LAYERS
    // again, so the closing list, with Y and 12.5, shows that "yes" and "many" did not overwrite
    // them. The last case names a code of another code type, which must not pass as an attribute.
    const Case cases[] = {
        {"N'FRAGILE', N'ITEM_UDF_ATTRIBUTE', N'Y'", 0, "Attribute FRAGILE saved."},
        {"N'CASE_LAYERS', N'ITEM_UDF_ATTRIBUTE', 12.5", 0, "Attribute CASE_LAYERS saved."},
        {"N'DEPT_CODE', N'ITEM_UDF_ATTRIBUTE', N'WAREHOUSE'", 0, "Attribute DEPT_CODE saved."},
        {"N'FRAGILE', N'ITEM_UDF_ATTRIBUTE', N'yes'", -1, "The value of FRAGILE must be Y or N."},
        {"N'CASE_LAYERS', N'ITEM_UDF_ATTRIBUTE', N'many'", -1, "The value of CASE_LAYERS must be a number."},
        {"N'COLOUR', N'ITEM_UDF_ATTRIBUTE', N'RED'", -1, "COLOUR is not a user-defined attribute."},
        {"N'HANDLING', N'PRODUCT NOTE TYPE', N'x'", -1, "HANDLING is not a user-defined attribute."},
    };
    for (const Case& k : cases) {
        const auto answer =
            statusOf(QStringLiteral("product_attribute_udf_update N'DEMO', N'ITEM001', %1, N'ADMIN'").arg(k.call));
        EXPECT_EQ(answer.status, k.status) << k.call;
        EXPECT_EQ(answer.message, QString::fromLatin1(k.message));
    }
    // Sent outside the loop because the loop's call is fixed to ITEM001.
    EXPECT_EQ(statusOf("product_attribute_udf_update N'DEMO', N'NOSUCH', N'FRAGILE', N'ITEM_UDF_ATTRIBUTE', N'Y',"
                       " N'ADMIN'")
                  .message,
              "Product NOSUCH of client DEMO does not exist.");

    EXPECT_EQ(statusOf("product_attribute_udf_delete N'DEMO', N'ITEM001', N'PICK_METHOD', N'ADMIN'").status, 0);
    EXPECT_EQ(statusOf("product_attribute_udf_delete N'DEMO', N'ITEM001', N'PICK_METHOD', N'ADMIN'").message,
              "Product ITEM001 has no value of attribute PICK_METHOD.");
    // PICK_METHOD is still listed, now without FEFO: the delete removes the product's value and
    // not the attribute itself.
    EXPECT_EQ(list(), (QStringList{"DEPT_CODE Department WAREHOUSE TEXT", "PRIMARY_SUPPLIER Primary supplier  TEXT",
                                   "PICK_METHOD Pick method  TEXT", "FRAGILE Fragile goods Y BOOLEAN",
                                   "CASE_LAYERS Layers per pallet 12.5 NUMERIC"}));
}

TEST_P(NotesWarrantyServer, TheWarrantyReadsBackAndServesCustomerService)
{
    // The six periods are key, parts and service, followed by the extensions in the same order:
    // 36, 24, 12, then 12, 0, 6. The result names its columns, so a swapped pair such as key and
    // parts is caught by the table below.
    const QString save = QStringLiteral(
        "crm_product_attribute_update N'ACME', N'TV-55', N'SUP01', N'CE', 36, 24, 12, 12, 0, 6, N'Panel and board',"
        " N'PCT', N'AUDIOVISUAL', N'ADMIN'");
    const auto saved = statusOf(save);
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(saved.message, "Warranty of TV-55 saved.");
    CallAnswer warranty("crm_product_attribute_get N'ACME', N'TV-55'");
    const std::pair<const char*, const char*> expected[] = {
        {"manufacturer", "SUP01"},         {"certificate_type", "CE"},         {"service_warranty", "12"},
        {"parts_warranty", "24"},          {"key_warranty", "36"},             {"service_warranty_ext", "6"},
        {"parts_warranty_ext", "0"},       {"key_warranty_ext", "12"},         {"key_component", "Panel and board"},
        {"commission_type", "PCT"},        {"department", "AUDIOVISUAL"}};
    for (const auto& [column, value] : expected)
        EXPECT_EQ(warranty[column], QString::fromLatin1(value)) << column;
    // A third argument narrows the read to one attribute, returned in a column of that name. This
    // is the form in which the department is read for customer service.
    EXPECT_EQ(CallAnswer("crm_product_attribute_get N'ACME', N'TV-55', N'department'")["department"], "AUDIOVISUAL");
    // The brand is not among the saved values, so the save must leave it as it was and not replace
    // all attributes of the product.
    EXPECT_EQ(CallAnswer("crm_product_attribute_get N'ACME', N'TV-55', N'brand'")["brand"], "Acme Vision")
        << "the attributes beside the warranty stay";

    // Each row fills the eleven values between product and user and has one bad entry. The periods
    // are tried at -1, just below the range, and at 1.5, which lies inside it but is not a whole
    // month.
    const std::pair<const char*, const char*> refused[] = {
        {"N'SUP02', N'CE', 0, 0, 0, 0, 0, 0, NULL, NULL, NULL", "Manufacturer SUP02 is not a supplier of client ACME."},
        {"NULL, N'ISO', 0, 0, 0, 0, 0, 0, NULL, NULL, NULL", "ISO is not a code of CERTIFICATE_TYPE."},
        {"NULL, NULL, 0, 0, -1, 0, 0, 0, NULL, NULL, NULL", "A warranty period is whole months from 0 to 999."},
        {"NULL, NULL, 0, 0, 1.5, 0, 0, 0, NULL, NULL, NULL", "A warranty period is whole months from 0 to 999."},
        {"NULL, NULL, 0, 0, 0, 0, 0, 0, NULL, NULL, N'NOWHERE'", "NOWHERE is not a code of DEPARTMENT."},
    };
    for (const auto& [values, message] : refused) {
        const auto answer =
            statusOf(QStringLiteral("crm_product_attribute_update N'ACME', N'TV-55', %1, N'ADMIN'").arg(values));
        EXPECT_EQ(answer.status, -1) << values;
        EXPECT_EQ(answer.message, QString::fromLatin1(message));
    }
    // Four of the refused calls carry NULL as the manufacturer and the first carries SUP02, so any
    // of them being written would have replaced SUP01.
    EXPECT_EQ(CallAnswer("crm_product_attribute_get N'ACME', N'TV-55'")["manufacturer"], "SUP01");

    // Blank codes remove their attributes; blank periods are the screen's zeros.
    ASSERT_EQ(statusOf("crm_product_attribute_update N'ACME', N'TV-55', NULL, NULL, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL,"
                       " N'ADMIN'")
                  .status,
              0);
    CallAnswer cleared("crm_product_attribute_get N'ACME', N'TV-55'");
    EXPECT_EQ(cleared["manufacturer"], "");
    // The full read still returns a row after the blank save, with the periods at 0. Only a
    // product whose warranty was never saved, like ITEM002 below, gives no row.
    EXPECT_EQ(cleared["key_warranty"], "0");
    EXPECT_FALSE(CallAnswer("crm_product_attribute_get N'ACME', N'TV-55', N'department'").any());
    EXPECT_FALSE(CallAnswer("crm_product_attribute_get N'DEMO', N'ITEM002'").any()) << "no warranty, no row";
}

TEST_P(NotesWarrantyServer, TheDutyReadsBackAndBlanksRemoveIt)
{
    // ITEM002 must start without a duty record, or the empty result at the end of the test would
    // not show a return to the first state.
    EXPECT_FALSE(CallAnswer("product_dutiable_get N'DEMO', N'ITEM002'").any());
    ASSERT_EQ(statusOf("product_dutiable_update N'ADMIN', N'DEMO', N'ITEM002', 0.7, 40, NULL").status, 0);
    CallAnswer duty("product_dutiable_get N'DEMO', N'ITEM002'");
    EXPECT_EQ(duty["content"], "0.7");
    EXPECT_EQ(duty["percentage"], "40");
    // The rate was sent as NULL and reads back as an empty text, not as 0, so an unknown rate
    // stays distinct from a rate of zero.
    EXPECT_EQ(duty["duty_rate"], "");

    // Each row sets one figure out of range and leaves the others NULL, which are accepted as
    // blanks. The limits are 0 for all three and 100 for the percentage as well.
    const std::pair<const char*, const char*> refused[] = {
        {"-1, NULL, NULL", "Volume Net cannot be negative."},
        {"NULL, 101, NULL", "Content Percent cannot be above 100."},
        {"NULL, NULL, -0.5", "Duty Rate cannot be negative."},
    };
    for (const auto& [values, message] : refused) {
        const auto answer = statusOf(QStringLiteral("product_dutiable_update N'ADMIN', N'DEMO', N'ITEM002', %1").arg(values));
        EXPECT_EQ(answer.status, -1) << values;
        EXPECT_EQ(answer.message, QString::fromLatin1(message));
    }
    // Two of the refused calls had NULL for the percentage and one had 101, so the 40 proves that
    // none of them was stored.
    EXPECT_EQ(CallAnswer("product_dutiable_get N'DEMO', N'ITEM002'")["percentage"], "40");

    // With all three figures blank the record itself goes, so the read finds no row where a partly
    // blank one would still return its other figures.
    ASSERT_EQ(statusOf("product_dutiable_update N'ADMIN', N'DEMO', N'ITEM002', NULL, NULL, NULL").status, 0);
    EXPECT_FALSE(CallAnswer("product_dutiable_get N'DEMO', N'ITEM002'").any());
}

TEST_P(NotesWarrantyServer, TheProductDeleteRemovesNotesAttributesWarrantyAndDuty)
{
    // One record of each kind is stored first, and each save is an ASSERT: if one failed, its
    // table would be empty anyway and the check after the delete would prove nothing.
    ASSERT_TRUE(Execute_Command("product_data_update N'ADMIN', N'DEMO', N'ITEM006', N'QA', N'Check seals'"));
    ASSERT_EQ(statusOf("product_attribute_udf_update N'DEMO', N'ITEM006', N'FRAGILE', N'ITEM_UDF_ATTRIBUTE', N'Y',"
                       " N'ADMIN'")
                  .status,
              0);
    ASSERT_EQ(statusOf("product_dutiable_update N'ADMIN', N'DEMO', N'ITEM006', 1, 5, 2").status, 0);
    ASSERT_EQ(statusOf("crm_product_attribute_update N'DEMO', N'ITEM006', N'SUP01', NULL, 12, 12, 12, 0, 0, 0, NULL,"
                       " NULL, NULL, N'ADMIN'")
                  .status,
              0);
    const auto deleted = statusOf("delete_product N'DEMO', N'ITEM006', N'ADMIN'");
    ASSERT_EQ(deleted.status, 0) << deleted.message.toStdString();
    // The tables are queried directly because a read procedure may return nothing for a product
    // that is gone, as product_data_get does for NOSUCH, and would then hide a row left behind.
    for (const char* table : {"product_data", "product_udf_attribute", "product_dutiable", "crm_product_attribute"})
        EXPECT_TRUE(installation_->query(QByteArray("SELECT * FROM ") + table + " WHERE item = 'ITEM006'").rows.isEmpty())
            << table;
}

TORVEKA_ON_BOTH_ENGINES(NotesWarrantyServer);
