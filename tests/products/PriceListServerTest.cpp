// Price lists on the demo installation: lines saved under a number drawn from "PRICE_REF"
// read back in the list, the look-up and the report's data; the list's validity is every
// line's; bad lines and deletes that name no line are refused and write nothing; the
// product delete removes its prices. And the unit-history correction: stock lines and
// receipt lines take the units' new dimensions and weights.

#include "framework/DatabaseAccess.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CallAnswer;
using testsupport::statusOf;

// The suite is parameterised and the macro at the end of the file instantiates it, so each
// expectation below has to hold for every parameter, down to the way a number or a date turns into
// text.
class PriceListServer : public testsupport::ServerTest {};

// Builds the call text for one price line of client DEMO. Only the dates are quoted here. The
// other arguments go in exactly as given, so the caller brings its own N'...' around them, and
// that is what lets a case pass a bare NULL for the reference, the item or the price.
QString save(const QString& reference, const char* from, const char* to, const char* item, const char* type,
             const char* uom, const char* currency, const char* price)
{
    // All eight values go in through one arg call, which substitutes in a single pass, so a
    // percent sign inside a value would not be taken for another placeholder.
    return QStringLiteral("product_price_update N'ADMIN', N'DEMO', %1, {d'%2'}, {d'%3'}, %4, %5, %6, %7, %8")
        .arg(reference, QLatin1String(from), QLatin1String(to), QLatin1String(item), QLatin1String(type),
             QLatin1String(uom), QLatin1String(currency), QLatin1String(price));
}

} // namespace

TEST_P(PriceListServer, LinesUnderADrawnReferenceReadBackEverywhere)
{
    // The number depends on the sequence's state, so the expectations are built from the answer
    // instead of a fixed text.
    const QString reference = CallAnswer("get_next_seq N'WH01', N'PRICE_REF', N'ADMIN', NULL")["next_seq"];
    // Without a number the later calls would run under an empty reference, so the test stops here.
    ASSERT_FALSE(reference.isEmpty());
    // The quoted form goes into the calls and the bare one into the expected messages and rows.
    const QString ref = QStringLiteral("N'%1'").arg(reference);
    // Type and unit are sent in lower case on purpose. The message and the later rows show
    // WHOLESALE and EA, and the upper-case save further down amends this same line instead of
    // adding one beside it.
    const testsupport::StatusAnswer first =
        statusOf(save(ref, "2027-01-01", "2027-06-30", "N'ITEM001'", "N'wholesale'", "N'ea'", "N'MYR'", "4.1"));
    ASSERT_EQ(first.status, 0) << first.message.toStdString();
    EXPECT_EQ(first.message, QStringLiteral("Price of ITEM001 WHOLESALE EA added in %1.").arg(reference));
    // Currency belongs to the line, not to the list: this one is in SGD while its neighbour under
    // the same reference is in MYR.
    ASSERT_EQ(statusOf(save(ref, "2027-01-01", "2027-12-31", "N'ITEM002'", "N'WHOLESALE'", "N'EA'", "N'SGD'", "3.75"))
                  .status,
              0);
    // The same line again amends it.
    EXPECT_EQ(statusOf(save(ref, "2027-01-01", "2027-12-31", "N'ITEM001'", "N'WHOLESALE'", "N'EA'", "N'MYR'", "4.2"))
                  .message,
              QStringLiteral("Price of ITEM001 WHOLESALE EA updated in %1.").arg(reference));

    // ITEM001 must come back once, at 4.2. A second row, or 4.1, would mean that the repeated save
    // had not amended the stored line.
    CallAnswer list(QStringLiteral("product_price_list N'DEMO', %1, N'WHOLESALE'").arg(ref));
    EXPECT_EQ(list.rows(), (QStringList{"WHOLESALE 2027-01-01 2027-12-31 ITEM001 Instant Noodles Chicken 5x80g EA MYR 4.2 "
                                        + reference,
                                        "WHOLESALE 2027-01-01 2027-12-31 ITEM002 Cooking Oil 2L EA SGD 3.75 "
                                            + reference}))
        << "the validity saved last is every line's";
    // Both saved lines are WHOLESALE, so another price type has to leave the list empty.
    EXPECT_FALSE(CallAnswer(QStringLiteral("product_price_list N'DEMO', %1, N'RETAIL'").arg(ref)).any());
    EXPECT_EQ(CallAnswer("product_price_list N'DEMO', NULL, NULL").column("price_ref").size(), 5)
        << "no reference: every list of the client (the demo's three lines too)";

    // Each look-up row is the reference, its validity and its number of lines: 2 for the lines
    // saved here, 3 for the demo's own list.
    EXPECT_EQ(CallAnswer("frmPopupHelp_grid_get N'PRICE_REF', N'DEMO', NULL").rows(),
              (QStringList{reference + " 2027-01-01 2027-12-31 2", "STD2026 2026-01-01 2026-12-31 3"}));
    // The last argument narrows the look-up by the start of the reference, which leaves the drawn
    // number out.
    EXPECT_EQ(CallAnswer("frmPopupHelp_grid_get N'PRICE_REF', N'DEMO', N'STD'").column(0), QStringList{"STD2026"});
    // The other client's look-up lists its own list of the year alone.
    const QStringList acmeLists = CallAnswer("frmPopupHelp_grid_get N'PRICE_REF', N'ACME', NULL").column(0);
    // value(0) gives an empty string when the list is empty, so the prefix check after a failed
    // count fails too instead of reading out of range.
    EXPECT_EQ(acmeLists.size(), 1);
    EXPECT_TRUE(acmeLists.value(0).startsWith(QStringLiteral("ACME"))) << acmeLists.value(0).toStdString();

    // A NULL price type means all types, as in the list call.
    CallAnswer printed(QStringLiteral("rpt_product_price_list N'DEMO', %1, NULL").arg(ref));
    EXPECT_EQ(printed["client_name"], "Demo Trading Co");
    EXPECT_EQ(printed.column("price"), (QStringList{"4.2", "3.75"}));

    // Delete one line; the product delete takes the product's other prices with it.
    EXPECT_EQ(statusOf(QStringLiteral("product_price_delete N'ADMIN', N'DEMO', %1, N'ITEM002', N'WHOLESALE', N'EA'")
                           .arg(ref))
                  .message,
              QStringLiteral("Price of ITEM002 WHOLESALE EA deleted from %1.").arg(reference));
    EXPECT_EQ(CallAnswer(QStringLiteral("product_price_list N'DEMO', %1, NULL").arg(ref)).column("item_no"),
              QStringList{"ITEM001"});
    // Gives ITEM006 a price of its own, so that the product delete has something to take away
    // while ITEM001's line must survive it.
    ASSERT_EQ(statusOf(save(ref, "2027-01-01", "2027-12-31", "N'ITEM006'", "N'RETAIL'", "N'EA'", "N'MYR'", "89")).status,
              0);
    // The argument order differs from the price calls: client and item come first and the user
    // last.
    ASSERT_EQ(statusOf("delete_product N'DEMO', N'ITEM006', N'ADMIN'").status, 0);
    EXPECT_EQ(CallAnswer(QStringLiteral("product_price_list N'DEMO', %1, NULL").arg(ref)).column("item_no"),
              QStringList{"ITEM001"});
}

TEST_P(PriceListServer, BadLinesAndVagueDeletesAreRefused)
{
    // The call is kept as whole text, so saves and deletes can share one table and one loop.
    struct Case {
        QString call;
        const char* message;
    };
    // A fixed reference will do because no save below may succeed, which the check after the loop
    // relies on.
    const QString ref = QStringLiteral("N'PLX'");
    // Each save spoils a single argument of an otherwise good line, so the message shows which
    // rule refused it. The NULL item leaves two spaces in its message, since it is printed as
    // empty text. The deletes aim at STD2026, which has lines, so one that ran too wide would show
    // up in the count at the end. The NOBODY call is written out because the helper fixes the
    // client as DEMO.
    const Case cases[] = {
        {save(ref, "2027-01-01", "2027-12-31", "N'ITEM001'", "N'RETAIL'", "N'EA'", "N'MYR'", "NULL"),
         "Please specify the price."},
        {save(ref, "2027-01-01", "2027-12-31", "N'ITEM001'", "N'RETAIL'", "N'EA'", "N'MYR'", "-1"),
         "Price cannot be below 0."},
        {save(ref, "2027-12-31", "2027-01-01", "N'ITEM001'", "N'RETAIL'", "N'EA'", "N'MYR'", "1"),
         "Valid To cannot be before Valid From."},
        {save("NULL", "2027-01-01", "2027-12-31", "N'ITEM001'", "N'RETAIL'", "N'EA'", "N'MYR'", "1"),
         "Please specify the price list's reference."},
        {save(ref, "2027-01-01", "2027-12-31", "N'NOSUCH'", "N'RETAIL'", "N'EA'", "N'MYR'", "1"),
         "Product NOSUCH of client DEMO does not exist."},
        {save(ref, "2027-01-01", "2027-12-31", "NULL", "N'RETAIL'", "N'EA'", "N'MYR'", "1"),
         "Product  of client DEMO does not exist."},
        {save(ref, "2027-01-01", "2027-12-31", "N'ITEM001'", "N'CHEAP'", "N'EA'", "N'MYR'", "1"),
         "Price type CHEAP does not exist."},
        {save(ref, "2027-01-01", "2027-12-31", "N'ITEM001'", "N'RETAIL'", "N'DRUM'", "N'MYR'", "1"),
         "DRUM is not a unit of ITEM001."},
        {save(ref, "2027-01-01", "2027-12-31", "N'ITEM001'", "N'RETAIL'", "N'EA'", "N'XYZ'", "1"),
         "Currency XYZ does not exist."},
        {QStringLiteral("product_price_update N'ADMIN', N'NOBODY', N'PLX', {d'2027-01-01'}, {d'2027-12-31'},"
                        " N'ITEM001', N'RETAIL', N'EA', N'MYR', 1"),
         "Client NOBODY does not exist."},
        {QStringLiteral("product_price_delete N'ADMIN', N'DEMO', N'STD2026', N'ITEM001', N'RETAIL', NULL"),
         "Please choose the price line to delete: client, reference, item, price type and UOM."},
        {QStringLiteral("product_price_delete N'ADMIN', N'DEMO', N'STD2026', NULL, NULL, NULL"),
         "Please choose the price line to delete: client, reference, item, price type and UOM."},
        {QStringLiteral("product_price_delete N'ADMIN', N'DEMO', N'STD2026', N'ITEM003', N'RETAIL', N'EA'"),
         "Price list STD2026 has no price of ITEM003 RETAIL EA."},
    };
    for (const Case& k : cases) {
        const testsupport::StatusAnswer answer = statusOf(k.call);
        EXPECT_EQ(answer.status, -1) << k.call.toStdString();
        EXPECT_EQ(answer.message, QString::fromLatin1(k.message)) << k.call.toStdString();
    }
    // Looks for partial writes: a refusal that came after the insert would leave a line under PLX.
    EXPECT_FALSE(CallAnswer("product_price_list N'DEMO', N'PLX', NULL").any());
    EXPECT_EQ(CallAnswer("product_price_list N'DEMO', N'STD2026', NULL").column("item_no").size(), 3)
        << "no refused delete took a line";
}

TEST_P(PriceListServer, StoredLinesTakeTheUnitsNewDimensions)
{
    // Changes the unit's row directly, so stock and receipt lines still hold the old figures until
    // the correction is called.
    ASSERT_TRUE(installation_->exec("UPDATE product_uom SET height = 90, width = 110, depth = 160, weight = 0.55"
                                    " WHERE client = 'DEMO' AND item = 'ITEM001' AND uom = 'EA'"));
    const testsupport::StatusAnswer answer = statusOf("product_uom_transactions_correction N'ADMIN', N'DEMO', N'ITEM001'");
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.message, "3 stock line(s) and 2 receipt line(s) of ITEM001 take the units' dimensions.")
        << "the rack's, the pick face's and the goods picked at the despatch bay";
    // The text is width, depth, height, so the 90, 110 and 160 set above read back as 110 160 90.
    EXPECT_EQ(installation_->scalar("SELECT item_width || ' ' || item_depth || ' ' || item_height FROM stock"
                                    " WHERE client = 'DEMO' AND pallet = 'P000000010'")
                  .toString(),
              "110 160 90");
    // The pallet holds 480, so its line must weigh 0.55 * 480 = 264.
    EXPECT_DOUBLE_EQ(installation_->scalar("SELECT item_weight FROM stock WHERE client = 'DEMO' AND pallet = 'P000000010'")
                         .toDouble(),
                     0.55 * 480)
        << "a stock line's weight is its whole quantity's";
    // A receipt line keeps the weight of one unit, so 0.55 is expected here without the quantity.
    EXPECT_EQ(installation_->scalar("SELECT width || ' ' || depth || ' ' || height || ' ' || weight FROM receipt_detail"
                                    " WHERE client = 'DEMO' AND receipt_no = 'RC00000201' AND line_no = 1")
                  .toString(),
              "110 160 90 0.55");
    EXPECT_EQ(installation_->scalar("SELECT width FROM receipt_detail WHERE client = 'DEMO' AND receipt_no ="
                                    " 'RC00000201' AND line_no = 2")
                  .toString(),
              "300")
        << "another product's line stays";
    EXPECT_EQ(statusOf("product_uom_transactions_correction N'ADMIN', N'DEMO', N'NOSUCH'").message,
              "Product NOSUCH of client DEMO does not exist.");
}

TORVEKA_ON_BOTH_ENGINES(PriceListServer);
