// The indicator screens' procedures on the demo installation, on both engines: what each
// count takes from the documents and tasks the demo keeps, and every shape of the
// location part list and the location fill the usage maps read.

#include "framework/DatabaseAccess.h"
#include "platform/Clock.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using Answer = testsupport::CallAnswer;

class IndicatorServerTest : public testsupport::ServerTest {
protected:
    QStringList rowsOf(const QString& call)
    {
        Answer a(call);
        return a.rows();
    }
};

// The demo's relocations are OPER03's two closed tasks, made today: they count in
// today's range and not in another, by kind, state and operator.
TEST_P(IndicatorServerTest, TasksCountByKindStateOperatorAndDate)
{
    const QString today = QStringLiteral("{d '%1'}").arg(platform::today().toString(Qt::ISODate));
    Answer summary(QStringLiteral("rpt_whse_activity_summary N'WH01', %1, %1").arg(today));
    EXPECT_EQ(summary["swola"] + summary["swoli"] + summary["swolc"] + summary["swolt"], QStringLiteral("0022"));
    Answer old("rpt_whse_activity_summary N'WH01', {d '2020-01-01'}, {d '2020-01-31'}");
    for (const char* column : {"swost", "swopt", "swort", "swolt", "spot", "ssot", "sdu"})
        EXPECT_EQ(old[column], QStringLiteral("0")) << column;
    // Nothing in another warehouse's tasks.
    EXPECT_EQ(Answer("rpt_whse_activity_summary N'WH02', NULL, NULL")["swolt"], QStringLiteral("0"));

    EXPECT_EQ(rowsOf(QStringLiteral("rpt_whse_operator_activity_chart N'WH01', N'Relocation', %1, %1").arg(today)),
              QStringList{"OPER03 0 2"});
    EXPECT_TRUE(rowsOf(QStringLiteral("rpt_whse_operator_activity_chart N'WH01', N'Check In', NULL, NULL")).isEmpty());
    EXPECT_TRUE(rowsOf(QStringLiteral("rpt_whse_operator_activity N'WH01', NULL, NULL")).contains("OPER03 Relocation 0 2"));
    // The chart's movements and the grid's carry the same counts in their own orders.
    const QStringList chart = rowsOf(QStringLiteral("rpt_whse_activity_barchart N'WH01', NULL, NULL"));
    const QStringList grid = rowsOf(QStringLiteral("rpt_whse_activity N'WH01', NULL, NULL"));
    ASSERT_EQ(chart.size(), grid.size());
    EXPECT_TRUE(chart.contains("Relocation 2 0 0"));
    EXPECT_TRUE(grid.contains("Relocation 0 0 2"));
}

TEST_P(IndicatorServerTest, OrderStatusByKindInTheirOrderForAllOrOneClient)
{
    Answer all("kpi_whse_order_status_get N'WH01', N'ALL', NULL, NULL");
    QStringList kinds = all.column("document_type");
    kinds.removeDuplicates();
    EXPECT_EQ(kinds, (QStringList{"PO", "RC", "SO", "DO"}));
    // ACME's documents alone; a warehouse without documents answers nothing.
    const QStringList acme = rowsOf(QStringLiteral("kpi_whse_order_status_get N'WH01', N'ACME', NULL, NULL"));
    EXPECT_TRUE(acme.contains("SO BACK ORDER 1"));
    EXPECT_TRUE(acme.contains("RC CHECK IN 1"));
    EXPECT_FALSE(acme.contains("RC ASN ENTRY 3"));
    EXPECT_TRUE(rowsOf(QStringLiteral("kpi_whse_order_status_get N'WH09', N'ALL', NULL, NULL")).isEmpty());
}

TEST_P(IndicatorServerTest, OpenTasksByZone)
{
    // Replenishments: OPER02's from C01 (zone C); in zone A OPER03's and CLERK01's (the
    // item enquiry's): two tasks, two operators.
    EXPECT_EQ(rowsOf(QStringLiteral("movements_zone_get N'WH01', N'R'")), (QStringList{"A 2 2 2 1", "C 1 1 1 1"}));
    EXPECT_EQ(Answer("stock_movements_zone_get N'WH01', N'R', N'C'").column("works_order"),
              QStringList{"WO00000975"});
    EXPECT_TRUE(rowsOf(QStringLiteral("stock_movements_zone_get N'WH01', N'R', N'Q'")).isEmpty());
}

TEST_P(IndicatorServerTest, EveryShapeOfTheLocationPartList)
{
    EXPECT_EQ(Answer("location_part_get N'WH01', N'BAY-SLOT', N'C01'").column("location_part"),
              (QStringList{"01-01", "01-02", "02-01", "02-02", "03-01", "03-02"}));
    EXPECT_TRUE(rowsOf(QStringLiteral("location_part_get N'WH01', N'BAY-SLOT', N'Z99'")).isEmpty());
    EXPECT_TRUE(rowsOf(QStringLiteral("location_part_get N'WH01', N'BAY-SLOT', NULL")).isEmpty());
    EXPECT_EQ(Answer("location_part_get N'WH01', N'LEVEL'").column("location_part").mid(0, 2), (QStringList{"1", "2"}));
    EXPECT_TRUE(Answer("location_part_get N'WH01', N'AISLE'").column("location_part").contains("C01"));
    EXPECT_TRUE(rowsOf(QStringLiteral("location_part_get N'WH01', N'ROOF'")).isEmpty());
}

TEST_P(IndicatorServerTest, LocationFillByVolumeAndWeight)
{
    // C01 holds the demo's cartons at 76 % and 20 % of its level-2 racks' volume; the cartons weigh
    // what they fill (10 kg of 1,000 for each 1 % of 1.2 m³).
    const QStringList aisle = rowsOf(QStringLiteral("location_usage_aisle_get N'WH01', N'C01'"));
    ASSERT_EQ(aisle.size(), 12);
    EXPECT_TRUE(aisle.contains("01 2 01 76 76"));
    EXPECT_TRUE(aisle.contains("02 2 02 20 20"));
    EXPECT_TRUE(aisle.contains("01 1 02 0 0"));
    // Levels first, then bay and slot.
    EXPECT_TRUE(aisle.at(5).startsWith(QStringLiteral("03 1 02")));
    EXPECT_TRUE(aisle.at(6).startsWith(QStringLiteral("01 2 01")));
    Answer level("location_usage_level_get N'WH01', N'2'");
    const QStringList fills = level.rows();
    EXPECT_TRUE(fills.filter(QStringLiteral("01 01 2 C01")).value(0).endsWith(QStringLiteral(" 76 76")));
    // The location list the map's cell drills into counts the same figures (volume, weight),
    // not the share of pallet places, which would be 100 for a single pallet.
    const QStringList listed = rowsOf(QStringLiteral("get_whse_location_status N'WH01', NULL, N'C01', N'LOCSTKHELPLOC'"));
    EXPECT_EQ(listed.filter(QRegularExpression(QStringLiteral("^\\S+ 76 76 "))).size(), 1)
        << listed.join(u'\n').toStdString();
    EXPECT_EQ(listed.filter(QRegularExpression(QStringLiteral("^\\S+ 20 20 "))).size(), 1)
        << listed.join(u'\n').toStdString();

    // Every location in one band of the summary; used and free per aisle add up to it.
    int banded = 0;
    for (const QString& n : Answer("rpt_whse_location_usage N'WH01'").column("location_count"))
        banded += n.toInt();
    int perAisle = 0;
    Answer aisles("rpt_whse_aisle_utilisation N'WH01'");
    for (; aisles.any(); aisles.rs->MoveNext())
        perAisle += aisles["Unused"].toInt() + aisles["Used"].toInt();
    int perZone = 0;
    Answer zones("rpt_whse_zone_utilisation N'WH01'");
    for (; zones.any(); zones.rs->MoveNext())
        perZone += zones["Unused"].toInt() + zones["Used"].toInt();
    EXPECT_GT(banded, 36);
    // Locations outside every aisle or zone are left out of those lists.
    EXPECT_LE(perAisle, banded);
    EXPECT_LE(perZone, banded);
    EXPECT_GT(perAisle, 36);
    EXPECT_EQ(Answer("rpt_whse_location_usage N'WH01'").column("percentage"),
              (QStringList{"0", "1 - 50", "51 - 75", "76 - 90", "91 - 100", "> 100"}));
    EXPECT_EQ(rowsOf(QStringLiteral("rpt_whse_location_usage N'WH09'")).size(), 6);
}

TEST_P(IndicatorServerTest, SpaceProjectionRunsFromTodaysFreeSpace)
{
    Answer p("rpt_whse_space_reqn_projection N'WH01'");
    ASSERT_TRUE(p.any());
    const qlonglong free = p["pallet_total"].toLongLong();
    qlonglong left = free;
    for (; p.any(); p.rs->MoveNext()) {
        left += p["pallet_out"].toLongLong() - p["pallet_in"].toLongLong();
        EXPECT_EQ(p["pallet_avail"].toLongLong(), left);
        EXPECT_EQ(p["pallet_total"].toLongLong(), free);
    }
    EXPECT_TRUE(rowsOf(QStringLiteral("rpt_whse_space_reqn_projection N'WH09'")).isEmpty());
}

} // namespace

TORVEKA_ON_BOTH_ENGINES(IndicatorServerTest);
