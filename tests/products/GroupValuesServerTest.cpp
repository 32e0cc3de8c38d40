// A product group's allowed size, colour and class values on the demo installation:
// listed, added in upper case and removed; bad keys refused; and the values a group
// allows are what the size look-up offers and the stock line check accepts for the
// group's items.

#include "framework/DatabaseAccess.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CallAnswer;
using testsupport::statusOf;

// Completes the procedure name with "update" or "delete" and puts the user and client in front.
// The values are raw SQL text with their own quotes, in the order group, sub-category, attribute
// type and value.
QString change(const char* procedure, const QString& values)
{
    return QStringLiteral("product_size_color_class_%1 N'ADMIN', N'DEMO', %2").arg(QLatin1String(procedure), values);
}

// The stock line check of ITEM001 with a size.
QString sizeCheck(const char* size)
{
    // The size is the eleventh argument and is matched by position alone, so adding or dropping a
    // NULL before it would check another attribute. The braces around the date are the ODBC escape
    // for a date literal.
    return QStringLiteral("validate_item_attributes NULL, N'DEMO', N'ITEM001', N'A', N'LOT1', NULL, {d'2030-01-01'},"
                          " NULL, NULL, NULL, N'%1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                          " NULL, N'Y'")
        .arg(QLatin1String(size));
}

class GroupValuesServer : public testsupport::ServerTest {};

} // namespace

TEST_P(GroupValuesServer, ValuesAreListedAddedAndRemoved)
{
    // Asks the server afresh at each call, so the same helper shows the list before and after a
    // change. The expected order is alphabetical, not from small to large.
    auto sizes = [] {
        return CallAnswer("product_size_color_class_get N'DEMO', N'GENERAL', NULL, N'SIZE'").column("attribute_value");
    };
    EXPECT_EQ(sizes(), (QStringList{"L", "M", "S"}));
    const auto added = statusOf(change("update", "N'GENERAL', NULL, N'SIZE', N'xl'"));
    EXPECT_EQ(added.status, 0);
    EXPECT_EQ(added.message, "SIZE XL added.");
    EXPECT_EQ(sizes(), (QStringList{"L", "M", "S", "XL"}));

    // Each row spoils one key and leaves the rest valid. XS is not yet a value of the group, so a
    // refused call that wrote it all the same would show in the last list of this test.
    const std::pair<const char*, const char*> refused[] = {
        {"N'NOPE', NULL, N'SIZE', N'XS'", "NOPE is not a product group."},
        {"N'GENERAL', N'NOPE', N'SIZE', N'XS'", "NOPE is not a sub-category."},
        {"N'GENERAL', NULL, N'SHAPE', N'XS'", "The attribute type is SIZE, COLOR or CLASS."},
        {"N'GENERAL', NULL, N'SIZE', NULL", "Please specify the value."},
    };
    for (const auto& [values, message] : refused) {
        const auto answer = statusOf(change("update", QString::fromLatin1(values)));
        EXPECT_EQ(answer.status, -1) << values;
        EXPECT_EQ(answer.message, QString::fromLatin1(message));
    }
    // 31 characters is one more than the limit, the shortest value that must be refused.
    EXPECT_EQ(statusOf(change("update", QStringLiteral("N'GENERAL', NULL, N'SIZE', N'%1'").arg(QString(31, u'X')))).message,
              "A value cannot be longer than 30 characters.");

    EXPECT_EQ(statusOf(change("delete", "N'GENERAL', NULL, N'SIZE', N'XL'")).status, 0);
    // The same delete a second time finds nothing to remove and must say so, not report success
    // again.
    EXPECT_EQ(statusOf(change("delete", "N'GENERAL', NULL, N'SIZE', N'XL'")).message,
              "SIZE XL is not a value of product group GENERAL.");
    EXPECT_EQ(sizes(), (QStringList{"L", "M", "S"}));
}

TEST_P(GroupValuesServer, TheGroupsValuesServeTheLookupAndTheStockCheck)
{
    // The look-up takes the item, not the group, and names the attribute ITEM_SIZE where the
    // group's own list uses SIZE. Equal results show that the item's group was resolved on the
    // server.
    EXPECT_EQ(CallAnswer("item_attribute_get N'DEMO', N'ITEM001', N'ITEM_SIZE'").column("attribute_value"),
              (QStringList{"L", "M", "S"}));
    // M is on the group's list and passes. XXL differs only in the size, so its refusal below can
    // come from the size check alone.
    EXPECT_EQ(statusOf(sizeCheck("M")).status, 0);
    const auto refused = statusOf(sizeCheck("XXL"));
    EXPECT_EQ(refused.status, -1);
    EXPECT_EQ(refused.message, "XXL is not an item size of ITEM001.");
    EXPECT_FALSE(CallAnswer("item_attribute_get N'ACME', N'TV-55', N'ITEM_SIZE'").any())
        << "another client's products take none of DEMO's values";
}

TORVEKA_ON_BOTH_ENGINES(GroupValuesServer);
