// De-kitting on the demo installation: the set's components for the screen's list, sets
// broken into their components where they stand (order numbered, lines recorded,
// movement rows), the order read back and looked up, and the refusals that move nothing.

#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

namespace {

using testsupport::statusOf;

// Breaks TV-55 sets down through dekit_insitu_process and watches one pallet position before and
// after. atTheSetsPlace takes its figures from the rpt_stock_status report instead of reading the
// stock table. The cases set what the call answers against what lies there: sets gone, components
// in their place, lines kept under the order's number, and no change after a refusal.
class Dekitting : public testsupport::ServerTest {
protected:
    // ACME's item at the television pallet's place (stored pallet id).
    double atTheSetsPlace(const QString& item)
    {
        // The call takes client and warehouse, so the rest is filtered here: item, location,
        // pallet and the status AVAILABLE must match together. Without a recordset or a matching
        // row the result is 0.
        double total = 0;
        auto rs = ExecuteSQL(QStringLiteral("rpt_stock_status N'ACME', N'WH01', NULL"));
        for (; rs && !rs->Eof(); rs->MoveNext())
            if (rs->Text(QStringLiteral("item")) == item && rs->Text(QStringLiteral("location")) == u"B-02-01-1"
                && rs->Text(QStringLiteral("pallet")) == u"P00000007"
                && rs->Text(QStringLiteral("stock_status")) == u"AVAILABLE")
                total += rs->Fields(QStringLiteral("qty")).toDouble();
        return total;
    }
};

TEST_P(Dekitting, TheSetsComponentsByPosition)
{
    auto rs = ExecuteSQL(QStringLiteral("get_product_bom N'DEKITPARTS', N'ACME', N'TV-55'"));
    ASSERT_TRUE(rs);
    // The first two columns are pinned by position as well as by name.
    EXPECT_EQ(rs->FieldName(0), "line_no");
    EXPECT_EQ(rs->FieldName(1), "item_no");
    EXPECT_EQ(columnValues("get_product_bom N'DEKITPARTS', N'ACME', N'TV-55'", "item_no"),
              (QStringList{"CABLE-HDMI", "FAN-16"}));
    EXPECT_EQ(columnValues("get_product_bom N'DEKITPARTS', N'ACME', N'TV-55'", "Qty"), (QStringList{"2", "1"}));
}

TEST_P(Dekitting, SetsAreBrokenIntoTheirComponentsInPlace)
{
    const double sets = atTheSetsPlace("TV-55");
    // Two sets are broken below, so with fewer in place the case could show nothing; ASSERT stops
    // it here.
    ASSERT_GE(sets, 2);
    // NULL as the order number draws a new one, and the same call leaves the order CLOSED, with no
    // separate posting.
    const QVariantMap done = firstRow("dekit_insitu_process N'ACME', NULL, {d'2026-03-02'}, N'TV-55', 2, N'ADMIN'");
    EXPECT_EQ(done.value("sqlstatus").toInt(), 0) << done.value("sqlmsg").toString().toStdString();
    const QString order = done.value("Order_No").toString();
    EXPECT_TRUE(order.startsWith("DK")) << order.toStdString();
    EXPECT_EQ(done.value("Order_Status").toString(), "CLOSED");
    EXPECT_EQ(atTheSetsPlace("TV-55"), sets - 2);
    // Plain figures, not differences, as no components lie at this place beforehand: two sets give
    // 2 x 2 = 4 cables and 2 x 1 = 2 fans.
    EXPECT_EQ(atTheSetsPlace("CABLE-HDMI"), 4);
    EXPECT_EQ(atTheSetsPlace("FAN-16"), 2);

    const QString detail = QStringLiteral("get_kit_detail N'ACME', N'%1', N'DEKITTING'").arg(order);
    EXPECT_EQ(columnValues(detail, "item_no"), (QStringList{"CABLE-HDMI", "FAN-16"}));
    EXPECT_EQ(columnValues(detail, "qty"), (QStringList{"4", "2"}));
    EXPECT_EQ(firstRow(detail).value("setcode").toString(), "TV-55");
    EXPECT_EQ(firstRow(detail).value("set_qty").toDouble(), 2);
    // The lookup is given DATA ENTRY and still lists the closed order.
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'DEKIT', N'ACME', N'DK%', N'DATA ENTRY', N'DEKIT'", "Order_No"),
              QStringList{order});
    // A second order draws the next number.
    const QString next = firstRow("dekit_insitu_process N'ACME', NULL, NULL, N'TV-55', 1, N'ADMIN'")
                             .value("Order_No")
                             .toString();
    EXPECT_FALSE(next.isEmpty());
    EXPECT_NE(next, order);
}

TEST_P(Dekitting, RefusalsMoveNothing)
{
    const double sets = atTheSetsPlace("TV-55");
    // In turn: zero, negative, a fraction, no quantity, more than the stock holds, an item that is
    // not a set, and an order number nobody drew.
    const char* refused[] = {
        "dekit_insitu_process N'ACME', NULL, NULL, N'TV-55', 0, N'ADMIN'",
        "dekit_insitu_process N'ACME', NULL, NULL, N'TV-55', -1, N'ADMIN'",
        "dekit_insitu_process N'ACME', NULL, NULL, N'TV-55', 1.5, N'ADMIN'",
        "dekit_insitu_process N'ACME', NULL, NULL, N'TV-55', NULL, N'ADMIN'",
        "dekit_insitu_process N'ACME', NULL, NULL, N'TV-55', 100000, N'ADMIN'",
        "dekit_insitu_process N'ACME', NULL, NULL, N'FAN-16', 1, N'ADMIN'",
        "dekit_insitu_process N'ACME', N'DK99999999', NULL, N'TV-55', 1, N'ADMIN'",
    };
    for (const char* call : refused)
        EXPECT_EQ(statusOf(QString::fromLatin1(call)).status, -1) << call;
    EXPECT_EQ(atTheSetsPlace("TV-55"), sets);
    EXPECT_EQ(atTheSetsPlace("CABLE-HDMI"), 0);
    // A processed order is not processed again.
    const QString order =
        firstRow("dekit_insitu_process N'ACME', NULL, NULL, N'TV-55', 1, N'ADMIN'").value("Order_No").toString();
    EXPECT_EQ(statusOf(QStringLiteral("dekit_insitu_process N'ACME', N'%1', NULL, N'TV-55', 1, N'ADMIN'").arg(order))
                  .status,
              -1);
    // One set less, not two: the repeated call moved nothing.
    EXPECT_EQ(atTheSetsPlace("TV-55"), sets - 1);
}

TORVEKA_ON_BOTH_ENGINES(Dekitting);

} // namespace
