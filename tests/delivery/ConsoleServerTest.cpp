// The console's procedures on the demo installation, on both engines: every list key
// answers, the selected orders' item count takes its keys out of one text, jobs start
// and close by mode, and a batch pick gathers and releases its orders.

#include "framework/DatabaseAccess.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

class ConsoleServerTest : public testsupport::ServerTest {};

TEST_P(ConsoleServerTest, EveryListKeyAnswers)
{
    const char* const calls[] = {
        "frmManage2_grid_get N'MNGSOH', N'DEMO', N'ALL', NULL, NULL, N'PRIORITY', N'ADMIN'",
        "frmManage2_grid_get N'MNGSOH', N'DEMO', N'TODAY', N'NORTH', N'DHL', N'no such; sort', N'ADMIN'",
        "frmManage2_grid_get N'MNGINVGH', N'DEMO', NULL, NULL, NULL, NULL, N'ADMIN'",
        "frmManage2_grid_get N'MNGINVPH', N'DEMO'",
        "frmManage2_grid_get N'MNGPOH', N'DEMO'",
        "frmManage2_grid_get N'MNGRCH', N'DEMO'",
        "frmManage2_grid_get N'MNGRPLH', N'DEMO'",
        "frmManage2_grid_get N'MNGWOH', N'WH01', N'PICKS'",
        "frmManage2_grid_get N'QRYCOMPCLTH', N'DEMOCO'",
        "frmManage2_grid_get N'QRYINTERFACEH', N'DEMO', N'REF', N'SO1', NULL",
        "frmManage2_grid_get N'H', N'DEMO'",
        "msg_center_get N'ADMIN', NULL",
        "application_log_service_msg_get N'ERROR', {d'2026-03-02'}",
        "application_log_get NULL, NULL, NULL, N'sign', N'ADMIN'",
        "ipicks_query_get N'ORDER'",
    };
    for (const char* call : calls)
        EXPECT_GE(rowCount(QString::fromLatin1(call)), 0) << call;
    EXPECT_TRUE(columnValues("frmManage2_grid_get N'MNGSOH', N'DEMO', N'ALL', NULL, NULL, N'ORDER NO', N'ADMIN'",
                             "Sales Order")
                    .contains("SO00000103"));
}

TEST_P(ConsoleServerTest, TheSelectedOrdersAreKeysNeverSql)
{
    EXPECT_EQ(firstRow("selected_so_items_count N'DEMO', N'\"SO00000101\", \"SO00000107\"'").value("item_count").toInt(),
              2);
    EXPECT_EQ(firstRow("selected_so_items_count N'DEMO', N'\"x'') OR 1=1 --\"'").value("item_count").toInt(), 0);
    EXPECT_EQ(firstRow("selected_so_items_count N'DEMO', NULL").value("item_count").toInt(), 0);
}

TEST_P(ConsoleServerTest, JobsStartAndCloseByMode)
{
    const QVariantMap refused = firstRow("frmManage2_start_job N'ADMIN', N'MNGRC', N'DEMO', N'R1'");
    EXPECT_EQ(refused.value("sqlstatus").toInt(), -1);
    EXPECT_FALSE(refused.value("sqlmsg").toString().isEmpty());

    EXPECT_EQ(firstRow("frmManage2_close_job N'ADMIN', N'MNGSO', N'DEMO', N'SO00000101', N'CUST01'")
                  .value("sqlstatus")
                  .toInt(),
              0);
    EXPECT_EQ(installation_->scalar("SELECT status FROM sales_order WHERE sales_order = 'SO00000101'").toString(),
              "CLOSED");
    EXPECT_EQ(firstRow("frmManage2_close_job N'ADMIN', N'MNGSO', N'DEMO', N'SO00000101', N'CUST01'")
                  .value("sqlstatus")
                  .toInt(),
              -1)
        << "closed once";
    EXPECT_EQ(firstRow("frmManage2_start_job N'ADMIN', N'MNGSO', N'DEMO', N'SO00000101', N'CUST01', N'50', NULL")
                  .value("sqlstatus")
                  .toInt(),
              -1)
        << "a closed order starts no picks";
}

TEST_P(ConsoleServerTest, ABatchPickGathersAndReleasesItsOrders)
{
    EXPECT_EQ(firstRow("update_selected_so N'DEMO', N'CUST01', N'SO00000103', N'BP1', NULL, NULL, NULL, NULL, NULL,"
                       " NULL, N'ADMIN'")
                  .value("sqlstatus")
                  .toInt(),
              0);
    EXPECT_EQ(firstRow("update_selected_so N'DEMO', N'CUST01', N'SO00000107', N'BP1', NULL, NULL, NULL, NULL, NULL,"
                       " NULL, N'ADMIN'")
                  .value("sqlstatus")
                  .toInt(),
              -1)
        << "a picked order joins no batch";
    const QVariantMap release = firstRow("release_consol_pick N'DEMO', N'BP1', N'ADMIN'");
    EXPECT_FALSE(release.value("sqlmsg").toString().isEmpty());
    EXPECT_EQ(firstRow("release_consol_pick N'DEMO', N'BP-NONE', N'ADMIN'").value("sqlstatus").toInt(), -1);
}

TORVEKA_ON_BOTH_ENGINES(ConsoleServerTest);

} // namespace
