// The bill-of-materials procedures on the demo installation: the demo set's lines
// and their cost, a line saved and read back, refusals that write nothing, a delete that
// names no component refused, and the set look-up.

#include "framework/DatabaseAccess.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CallAnswer;
using testsupport::statusOf;

// Runs the bill-of-materials procedures against the installation behind the ServerTest fixture,
// reading result sets through CallAnswer and a procedure's verdict through statusOf. The first
// test leaves TV-43 in the set, while the second counts two lines and expects TV-43 to be absent.
// Both therefore need the demo data unchanged at their start and must not build on each other.
class BomServer : public testsupport::ServerTest {};

// The arguments go into the call as raw SQL text, so the caller supplies the quotes: "N'EA'" for a
// string, "2" for a number, "NULL" for a missing value. That is what lets the refusal cases send a
// real NULL through the same helper.
QString line(const QString& component, const QString& uom, const QString& qty, const QString& cost = "1.5")
{
    return QStringLiteral("update_product_bom N'ACME', N'TV-55', N'V1', %1, %2, %3, %4, N'ADMIN'")
        .arg(component, uom, qty, cost);
}

} // namespace

TEST_P(BomServer, TheSetsLinesReadBackWithTheirCost)
{
    EXPECT_EQ(CallAnswer("get_product_bom N'PRODUCTBOM', N'ACME', N'TV-55'").column("item_no"),
              (QStringList{"CABLE-HDMI", "FAN-16"}));
    // The cost is read by position, so a change in the order of the result's columns fails here
    // even if the values are right.
    EXPECT_EQ(CallAnswer("get_product_bom N'PRODUCTBOM', N'ACME', N'TV-55'").column(4), (QStringList{"39.8", "129"}));

    ASSERT_EQ(statusOf(line("N'TV-43'", "N'CTN'", "2")).status, 0);
    CallAnswer one("get_product_bom NULL, N'ACME', N'TV-55', N'TV-43'");
    EXPECT_EQ(one["item_no"], "TV-43");
    EXPECT_EQ(one["UOM"], "CTN");
    EXPECT_EQ(one["Qty"], "2");
    EXPECT_EQ(one["unit_cost"], "1.5");
    // The same component is saved again with another unit and quantity. The procedure amends the
    // existing line, so the quantity reads 3 and not 2 or 5.
    ASSERT_EQ(statusOf(line("N'TV-43'", "N'EA'", "3")).status, 0);
    EXPECT_EQ(CallAnswer("get_product_bom NULL, N'ACME', N'TV-55', N'TV-43'")["Qty"], "3") << "amended";

    EXPECT_EQ(CallAnswer("item_code_help N'SET', N'ACME', NULL, N'ALL', NULL, N'ADMIN'").column("item_no"),
              QStringList{"TV-55"})
        << "the set look-up lists products with a bill of materials";
}

TEST_P(BomServer, BadLinesAndBlindDeletesAreRefused)
{
    struct Case {
        QString call;
        const char* message;
    };
    // Each call breaks one rule and keeps its other arguments valid, so the message can come from
    // that rule only. The lower-case tv-55 shows that the self check ignores letter case, and a
    // NULL quantity gets the same answer as 0.
    const Case cases[] = {
        {line("NULL", "N'EA'", "1"), "Please specify the component."},
        {line("N'tv-55'", "N'EA'", "1"), "Setcode cannot be Parts to itself!"},
        {line("N'NOSUCH'", "N'EA'", "1"), "Product NOSUCH of client ACME does not exist."},
        {line("N'TV-43'", "N'DRUM'", "1"), "DRUM is not a unit of component TV-43."},
        {line("N'TV-43'", "N'EA'", "0"), "The quantity of TV-43 must be above 0."},
        {line("N'TV-43'", "N'EA'", "NULL"), "The quantity of TV-43 must be above 0."},
        {line("N'TV-43'", "N'EA'", "1", "-1"), "Unit Cost cannot be below 0."},
        {"delete_product_bom N'ACME', N'TV-55', NULL, N'ADMIN'", "Please choose the component to delete."},
        {"delete_product_bom N'ACME', N'TV-55', N'TV-43', N'ADMIN'", "TV-43 is not a component of TV-55."},
    };
    for (const Case& k : cases) {
        const testsupport::StatusAnswer answer = statusOf(k.call);
        EXPECT_EQ(answer.status, -1) << k.message;
        EXPECT_EQ(answer.message, QString::fromLatin1(k.message));
    }
    // A status of -1 does not prove that the data stayed as it was, so the lines are counted
    // again.
    EXPECT_EQ(CallAnswer("get_product_bom N'PRODUCTBOM', N'ACME', N'TV-55'").column("item_no").size(), 2)
        << "nothing written, nothing deleted";
    // The counterpart to the refused deletes: with a component of the set named, the same
    // procedure removes that line and leaves the other.
    EXPECT_EQ(statusOf("delete_product_bom N'ACME', N'TV-55', N'FAN-16', N'ADMIN'").status, 0);
    EXPECT_EQ(CallAnswer("get_product_bom N'PRODUCTBOM', N'ACME', N'TV-55'").column("item_no"),
              QStringList{"CABLE-HDMI"});
}

TORVEKA_ON_BOTH_ENGINES(BomServer);
