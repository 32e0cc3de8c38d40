// Alternate picks and item labels on the demo installation: the line check, the lines
// kept with the task until its close books them from the alternate pallets onto the
// task's destination, the close retried (nothing booked twice), the refusals (nothing
// booked), and the item labels' rows.

#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"
#include "tests/tasks/AlternateStock.h"

namespace {

using testsupport::columnOf;
using testsupport::statusOf;

const QString kLine = QStringLiteral(
    "movements_pick_alternate_update N'ADMIN', N'WO00000001', N'1', N'1', N'%1', N'LOT2602', N'', N'2027-08-31', N''");
const QString kClose = QStringLiteral("close_picks_alternate N'ADMIN', N'WO00000001', N'1', N'1'");

class AlternatePicks : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(placeAlternateStock(*installation_));
    }

    // DEMO's ITEM001 at a place in a status (the pallet as the report shows it).
    double qtyAt(const QString& location, const QString& pallet, const QString& status = QStringLiteral("AVAILABLE"))
    {
        double total = 0;
        auto rs = ExecuteSQL(QStringLiteral("rpt_stock_status N'DEMO', N'WH01', NULL"));
        for (; rs && !rs->Eof(); rs->MoveNext())
            if (rs->Text(QStringLiteral("item")) == u"ITEM001" && rs->Text(QStringLiteral("location")) == location
                && rs->Text(QStringLiteral("pallet")) == pallet && rs->Text(QStringLiteral("stock_status")) == status)
                total += rs->Fields(QStringLiteral("qty")).toDouble();
        return total;
    }
    bool taskOpen()
    {
        return firstRow(QStringLiteral("task_already_confirmed_check N'WO00000001', N'1', N'1'"))
                   .value(QStringLiteral("RecCount"))
                   .toInt()
               > 0;
    }
};

TEST_P(AlternatePicks, TheLineCheckAsksForStockWithTheAttributes)
{
    struct Case {
        const char* arguments;
        int status;
    };
    const Case cases[] = {
        {"N'6', N'LOT2602', N'', N'2027-08-31', N''", 0},
        {"N'16', N'LOT2602', NULL, NULL, NULL", 0},        // both alternate pallets
        {"N'17', N'LOT2602', NULL, NULL, NULL", -1},       // one more than they hold
        {"N'6', N'LOT9999', NULL, NULL, NULL", -1},
        {"N'6', N'LOT2602', NULL, N'2030-01-01', NULL", -1},
        {"N'6', N'LOT2602', NULL, N'not a date', NULL", -1},
        {"N'abc', N'LOT2602', NULL, NULL, NULL", -1},
        {"NULL, N'LOT2602', NULL, NULL, NULL", -1},
        {"N'-1', N'LOT2602', NULL, NULL, NULL", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statusOf(QStringLiteral("stock_attribute_check N'DEMO', N'ITEM001', N'WH01', N'P-01-01', ")
                           + QLatin1String(c.arguments))
                      .status,
                  c.status)
            << c.arguments;
    EXPECT_EQ(statusOf("stock_attribute_check N'DEMO', N'NOSUCH', N'WH01', N'P-01-01', N'1', NULL, NULL, NULL, NULL")
                  .status,
              -1);
}

TEST_P(AlternatePicks, TheCloseBooksTheLinesFromTheAlternatePalletsOnce)
{
    EXPECT_EQ(statusOf(kLine.arg(6)).status, 0);
    EXPECT_EQ(statusOf(kLine.arg(6)).status, 0);
    // A line sent once more would pass the task's 12: refused, so nothing books twice.
    EXPECT_EQ(statusOf(kLine.arg(1)).status, -1);
    EXPECT_TRUE(taskOpen());
    EXPECT_EQ(qtyAt("P-01-02", "P00000044"), 6); // nothing booked before the close

    const auto closed = statusOf(kClose);
    EXPECT_EQ(closed.status, 0) << closed.message.toStdString();
    EXPECT_FALSE(taskOpen());
    EXPECT_EQ(qtyAt("P-01-02", "P00000044"), 0);
    EXPECT_EQ(qtyAt("P-01-02", "P00000045"), 4);
    EXPECT_EQ(qtyAt("P-01-01", "P00000002"), 96); // the proposed stock stays
    EXPECT_EQ(qtyAt("DESP-01", "P00000095", "PICKED"), 12);

    // Retried, the close books nothing more.
    EXPECT_EQ(statusOf(kClose).status, -1);
    EXPECT_EQ(statusOf(kLine.arg(1)).status, -1);
    EXPECT_EQ(qtyAt("P-01-02", "P00000045"), 4);
    EXPECT_EQ(qtyAt("DESP-01", "P00000095", "PICKED"), 12);
    EXPECT_EQ(firstRow("get_wo2 N'WO00000001'").value("Status").toString(), "UNASSIGNED");
}

TEST_P(AlternatePicks, ARefusedCloseBooksNothing)
{
    // No lines, or lines short of the task's quantity.
    EXPECT_EQ(statusOf(kClose).status, -1);
    EXPECT_EQ(statusOf(kLine.arg(6)).status, 0);
    EXPECT_EQ(statusOf(kClose).status, -1);
    // A line no stock can fill refuses the whole close.
    EXPECT_EQ(statusOf("movements_pick_alternate_update N'ADMIN', N'WO00000001', N'1', N'1', N'6', N'LOT2602', NULL,"
                       " N'2030-01-01', NULL")
                  .status,
              0);
    const auto refused = statusOf(kClose);
    EXPECT_EQ(refused.status, -1);
    EXPECT_TRUE(taskOpen());
    EXPECT_EQ(qtyAt("P-01-02", "P00000044"), 6);
    EXPECT_EQ(qtyAt("P-01-02", "P00000045"), 10);
    EXPECT_EQ(qtyAt("DESP-01", "P00000095", "PICKED"), 0);

    // Not a pick, not numbers, not a quantity.
    EXPECT_EQ(statusOf("close_picks_alternate N'ADMIN', N'WO00000002', N'1', N'1'").status, -1);
    EXPECT_EQ(statusOf("close_picks_alternate N'ADMIN', N'WO00000001', N'x', N'1'").status, -1);
    EXPECT_EQ(statusOf(kLine.arg("none")).status, -1);
}

TEST_P(AlternatePicks, ItemLabelsOfATaskLine)
{
    const QString call = QStringLiteral(
        "rpt_item_label N'ITEM_LABEL', N'DEMO', N'WORKORDER', N'WO00000001', N'1~1', N'LB', N'%1', N'%2'");
    EXPECT_EQ(columnOf(call.arg("7").arg("3"), "label_no"), (QStringList{"LB7", "LB8", "LB9"}));
    EXPECT_EQ(columnOf(call.arg("7").arg("3"), "item_no"), (QStringList{"ITEM001", "ITEM001", "ITEM001"}));
    EXPECT_EQ(columnOf(call.arg("").arg("2"), "label_no"), (QStringList{"LB1", "LB2"}));
    EXPECT_EQ(rowCount(call.arg("1").arg("0")), 0);
    EXPECT_EQ(columnValues("client_parameter_list_get N'DEMO', NULL, N'CLIENT_LABEL'", "param_value").count("Item Label.rpt"),
              1);
}

TORVEKA_ON_BOTH_ENGINES(AlternatePicks);

} // namespace
