// The monitor on the recording database: what its load sends and shows, the tick as a
// table over clock times, one refresh at a time, the blinking headings and the sound, the
// count drill-down, and the drill-downs into the order query and sales-order entry.

#include "MonitorFixture.h"

#include <QTest>
#include <utility>

namespace kpitest {
namespace {

TEST_F(MonitorTest, LoadRefreshesForAllWithoutPrintingMailingOrSounding)
{
    openMonitor();
    // The group's clients with DEMO current, then "ALL" with the user's warehouses and
    // his own chosen: each choice refreshes; the settings are read after.
    EXPECT_EQ(db.texts().mid(0, 16),
              (QStringList{"system_gridtitle_get  N'REALTIMEALERT'", "system_gridtitle_get  N'REALTIMEALERT'",
                           "exec get_group_clients  N'SYSADMIN'", "get_client_warehouse  N'DEMO', NULL,  N'SYSADMIN'",
                           "realtime_order_check  N'WH01',  N'DEMO'", "realtime_order_get  N'WH01',  N'DEMO'",
                           "get_user_warehouse  N'ADMIN'", "realtime_order_check  N'WH02',  N'ALL'",
                           "realtime_order_get  N'WH02',  N'ALL'", "realtime_order_check  N'WH01',  N'ALL'",
                           "realtime_order_get  N'WH01',  N'ALL'", "get_system_config  N'REALTIME_ORDER_MONITOR'",
                           "order_alert_email_address_get", "get_system_config  N'REALTIME_ORDER_AUDIO'",
                           "client_parameter_tbl_get  N'ALL', NULL,  N'CLT_REPORT_FLAG',  N'DEFAULT_COPY_DO'",
                           "user_login_history_update  N'ADMIN', NULL,  N'2026-03-02 10:00:00', NULL, NULL"}));
    EXPECT_EQ(c<controls::ComboBox>(screen, "cboClient")->Text(), "ALL");
    EXPECT_EQ(c<controls::ComboBox>(screen, "cboWhse")->Text(), "WH01");
    EXPECT_EQ(c<controls::TextBox>(screen, "txtInterval")->Text(), "1");
    EXPECT_TRUE(screen->emailAlertSwitch());
    EXPECT_EQ(screen->copyCount(), 2);
    EXPECT_EQ(screen->soundFile(), ".\\Wav\\RealTimeAlert.wav");
    EXPECT_EQ(panel(1), "Database: torvekawms");
    EXPECT_EQ(panel(2), "E-mail alerts on");
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(count(k)->Caption(), QStringList({"2", "1", "1", "3", "1", "0", "3", "1", "2"}).at(k)) << k;
    // New orders above, due orders below with "S" for the "D" the server sends.
    EXPECT_EQ(grid("grdNew")->Rows(), 3);
    EXPECT_EQ(grid("grdNew")->FixedRows(), 1);
    EXPECT_EQ(cell("grdNew", 2, 0) + cell("grdNew", 2, 1) + cell("grdNew", 2, 2), "RACMERC1");
    EXPECT_EQ(cell("grdDue", 1, 0) + cell("grdDue", 1, 1) + cell("grdDue", 1, 2), "SDEMOSO3");
    EXPECT_TRUE(runner.runs.isEmpty());
    EXPECT_TRUE(mail.sent().isEmpty());
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_EQ(db.count(QStringLiteral("realtime_picked_so_select")), 0);
}

TEST_F(MonitorTest, ConfiguredIntervalBelowOneShowsOne)
{
    for (const char* configured : {"0.5", "0", "abc", "-2"}) {
        SCOPED_TRACE(configured);
        setConfig("REALTIME_ORDER_MONITOR", QString::fromLatin1(configured));
        openMonitor();
        EXPECT_EQ(c<controls::TextBox>(screen, "txtInterval")->Text(), "1");
    }
    setConfig("REALTIME_ORDER_MONITOR", QStringLiteral("3"));
    openMonitor();
    EXPECT_EQ(c<controls::TextBox>(screen, "txtInterval")->Text(), "3");
}

TEST_F(MonitorTest, TickOverClockTimes)
{
    openMonitor(); // last refresh 10:00:00 on 2 March
    struct Case {
        int day;
        const char* time;
        const char* interval;
        bool refreshes;
    };
    const Case cases[] = {
        {2, "10:00:59", "1", false},
        {2, "10:01:00", "1", true},
        {2, "10:01:30", "1", false},
        {2, "10:01:31", "", true},    // blank: every tick
        {2, "10:01:32", "0", true},
        {2, "10:02:59", "2", false},  // last 10:01:32: one boundary
        {2, "10:03:00", "2", true},
        {2, "23:59:30", "1", true},
        {3, "00:00:10", "1", true},   // after midnight too
        {3, "00:00:50", "1", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.time) + " interval '" + k.interval + "'");
        c<controls::TextBox>(screen, "txtInterval")->setText(QString::fromLatin1(k.interval));
        db.clearCalls();
        tickAt(QTime::fromString(QString::fromLatin1(k.time), QStringLiteral("HH:mm:ss")), k.day);
        EXPECT_EQ(db.count(QStringLiteral("realtime_order_check")), k.refreshes ? 1 : 0);
        EXPECT_EQ(c<controls::Label>(screen, "lblTime")->Caption(), QString::fromLatin1(k.time));
        if (k.refreshes)
            EXPECT_EQ(screen->lastRefresh().time().toString(QStringLiteral("HH:mm:ss")), QString::fromLatin1(k.time));
    }
    EXPECT_EQ(c<controls::Label>(screen, "lblToday")->Caption(), "03 March 2026");
}

TEST_F(MonitorTest, HandsFollowTheClockFromTheCentre)
{
    openMonitor();
    tickAt(QTime(3, 0, 15));
    const QPointF centre = screen->clockCentre();
    EXPECT_EQ(centre, QPointF(1545, 1545)); // scale 1
    const kpi::ClockHand& hour = screen->hand(0);
    const kpi::ClockHand& minute = screen->hand(1);
    const kpi::ClockHand& second = screen->hand(2);
    EXPECT_EQ(QPointF(hour.X2, hour.Y2), centre);
    EXPECT_NEAR(hour.X1, 1545 + 700, 0.01); // three o'clock
    EXPECT_NEAR(hour.Y1, 1545, 0.01);
    EXPECT_NEAR(minute.Y1, 1545 - 1000, 0.01); // on the hour: up
    EXPECT_NEAR(second.X1, 1545 + 1200, 0.01); // 15 seconds: right
}

TEST_F(MonitorTest, HeadingsBlinkOverOrdersAndRestOverEmptyLists)
{
    openMonitor();
    auto colour = [this](const char* heading) { return c<controls::TextBox>(screen, heading)->BackColor(); };
    const controls::OleColor red = controls::QBColor(kpi::kHeadingAlert);
    const controls::OleColor cyan = controls::QBColor(kpi::kHeadingRest);
    tickAt(QTime(10, 0, 10));
    EXPECT_EQ(colour("lblNew"), red);
    EXPECT_EQ(colour("lblDue"), red);
    tickAt(QTime(10, 0, 11));
    EXPECT_EQ(colour("lblNew"), cyan);
    tickAt(QTime(10, 0, 12));
    EXPECT_EQ(colour("lblNew"), red);

    // A refresh without due orders: the DUE heading rests, the NEW one blinks on.
    db.on(QStringLiteral("realtime_order_get"), ordersRows({{"S", "DEMO", "SO1", QDate(2026, 3, 2)}}));
    sounds.played.clear();
    tickAt(QTime(10, 1, 0));
    EXPECT_EQ(grid("grdDue")->Rows(), 1);
    EXPECT_EQ(grid("grdDue")->FixedRows(), 0);
    EXPECT_EQ(colour("lblDue"), cyan);
    tickAt(QTime(10, 1, 1));
    EXPECT_EQ(colour("lblDue"), cyan);
    // The sound once per refresh that finds orders, not per tick; none for empty lists.
    EXPECT_EQ(sounds.played, QStringList{".\\Wav\\RealTimeAlert.wav"});
    db.on(QStringLiteral("realtime_order_get"), Response::empty());
    sounds.played.clear();
    tickAt(QTime(10, 2, 0));
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_EQ(grid("grdNew")->Rows(), 1);
    tickAt(QTime(10, 2, 1));
    EXPECT_EQ(colour("lblNew"), cyan);
    // The headings keep their texts when a refresh finds nothing.
    EXPECT_EQ(c<controls::TextBox>(screen, "lblNew")->Text(), "Incoming NEW orders");
}

TEST_F(MonitorTest, OneRefreshAtATimeWhileTicksGoOn)
{
    openMonitor();
    c<controls::TextBox>(screen, "txtInterval")->setText(QStringLiteral("0"));
    // Ticks and a Get arrive while the refresh yields to events.
    int ticksInside = 0;
    bool sawBusy = false;
    db.clearCalls();
    platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 30)));
    screen->tmrActive_Timer();
    QTimer::singleShot(0, screen, [&] {
        sawBusy = screen->refreshing();
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 31)));
        screen->tmrActive_Timer();
        screen->tmrActive_Timer();
        ++ticksInside;
        screen->cmdGet();
    });
    testsupport::flushEvents();
    EXPECT_TRUE(sawBusy);
    EXPECT_EQ(ticksInside, 1);
    // The timed refresh, then the one Get asked for meanwhile; the ticks moved the clock only.
    EXPECT_EQ(db.count(QStringLiteral("realtime_order_check")), 2);
    EXPECT_EQ(c<controls::Label>(screen, "lblTime")->Caption(), "10:00:31");
    EXPECT_FALSE(screen->refreshing());
}

TEST_F(MonitorTest, TheBoardsOwnTimerMovesTheClockWhileATimedRefreshWaits)
{
    openMonitor();
    c<controls::TextBox>(screen, "txtInterval")->setText(QStringLiteral("0")); // every tick would refresh
    db.on(QStringLiteral("realtime_order_check"), countsRow({"0", "0", "0", "0", "0", "1", "0", "0", "0"}));
    db.on(QStringLiteral("realtime_picked_so_select"), Response::row({"load_summary"}, {"LS1"}));
    db.on(QStringLiteral("delivery_load_summary_get"),
          Response::rows({"Client", "Customer", "delivery"}, {{"DEMO", "CUST01", "DO1"}}));
    // The print-out holds the refresh (as a printer dialog or a message box would) for
    // more than a second of the real timer.
    QString shownWhilePrinting;
    int refreshesWhilePrinting = -1;
    bool held = false;
    runner.whilePrinting = [&] {
        if (std::exchange(held, true))
            return;
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 45)));
        QTest::qWait(1500);
        shownWhilePrinting = c<controls::Label>(screen, "lblTime")->Caption();
        refreshesWhilePrinting = db.count(QStringLiteral("realtime_order_check"));
    };
    db.clearCalls();
    platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 30)));
    screen->timer()->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return held && !screen->refreshing(); }, 10000));
    screen->timer()->stop();
    EXPECT_EQ(shownWhilePrinting, "10:00:45");
    EXPECT_EQ(refreshesWhilePrinting, 1);
    EXPECT_FALSE(screen->refreshing());
}

TEST_F(MonitorTest, CountClickListsItsDocumentsClientFirst)
{
    openMonitor();
    db.on(QStringLiteral("realtime_order_query_get"),
          ordersRows({{"S", "DEMO", "SO7", QDate(2026, 3, 1)}, {"S", "DEMO", "SO8", QDate(2026, 3, 1)}}));
    db.clearCalls();
    sounds.played.clear();
    QTest::mouseClick(count(5), Qt::LeftButton);
    testsupport::flushEvents();
    EXPECT_EQ(db.texts(), QStringList{"realtime_order_query_get  N'ALL',  N'WH01', 5"});
    EXPECT_EQ(c<controls::TextBox>(screen, "lblNew")->Text(), "Sales Orders - Picked");
    EXPECT_EQ(grid("grdNew")->Rows(), 3);
    EXPECT_EQ(cell("grdNew", 2, 2), "SO8");
    EXPECT_EQ(grid("grdDue")->Rows(), 2); // the due list stays
    EXPECT_TRUE(sounds.played.isEmpty());

    // A count whose documents the server does not list changes nothing.
    db.on(QStringLiteral("realtime_order_query_get"), Response::empty());
    QTest::mouseClick(count(0), Qt::LeftButton);
    testsupport::flushEvents();
    EXPECT_EQ(c<controls::TextBox>(screen, "lblNew")->Text(), "Sales Orders - Picked");
    EXPECT_EQ(grid("grdNew")->Rows(), 3);
}

TEST_F(MonitorTest, OrdersOpenInTheQueryAndInSalesOrderEntry)
{
    openMonitor();
    db.on(QStringLiteral("realtime_order_get"),
          ordersRows({{"S", "DEMO", "SO1", QDate(2026, 3, 2)}, {"R", "ACME", "RC1", QDate(2026, 3, 2)},
                      {"X", "DEMO", "XX9", QDate(2026, 3, 2)}, {"D", "DEMO", "SO3", QDate(2026, 3, 1)}}));
    screen->cmdGet();
    struct Case {
        int row;
        const char* get; // caption|tag|client|order|-
    };
    const Case cases[] = {
        {2, "Receipt Orders Query|g_fQueryRC|ACME|RC1|"},
        {1, "Sales Orders Query|g_fQuerySO|DEMO|SO1|"},
        {3, "||DEMO|XX9|"},
    };
    QPointer<StandIn> earlier;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.get);
        grid("grdNew")->setRow(k.row);
        grid("grdNew")->setRowSel(k.row);
        emit grid("grdNew")->Click();
        testsupport::flushEvents();
        // A fresh query screen each time: the earlier one was closed.
        EXPECT_TRUE(earlier.isNull());
        StandIn* query = standIn("frmQuery2");
        ASSERT_NE(query, nullptr);
        EXPECT_EQ(query->gets, QStringList{QString::fromLatin1(k.get)});
        EXPECT_EQ(query->firstTag, query->Tag()); // the Tag was there before it activated
        earlier = query;
    }
    // A due order opens sales-order entry on it and closes the query.
    grid("grdDue")->setRow(1);
    grid("grdDue")->setRowSel(1);
    emit grid("grdDue")->Click();
    testsupport::flushEvents();
    EXPECT_TRUE(earlier.isNull());
    StandIn* entry = standIn("frmSOEntry");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->gets, QStringList{"Sales Orders Entry||DEMO||SO3"});
    EXPECT_TRUE(grid("grdDue")->TextMatrix(1, 2) == "SO3");
    // Sales-order entry already open is used again.
    emit grid("grdDue")->Click();
    testsupport::flushEvents();
    EXPECT_EQ(standIn("frmSOEntry"), entry);
    EXPECT_EQ(entry->gets.size(), 2);

    // An empty list opens nothing.
    db.on(QStringLiteral("realtime_order_get"), Response::empty());
    screen->cmdGet();
    emit grid("grdNew")->Click();
    testsupport::flushEvents();
    EXPECT_EQ(standIn("frmQuery2"), nullptr);
}

TEST_F(MonitorTest, ATargetThisProgramLacksSaysSo)
{
    forms::resetRegistry();
    openMonitor();
    ui().clear();
    grid("grdNew")->setRow(1);
    grid("grdNew")->setRowSel(1);
    emit grid("grdNew")->Click();
    testsupport::flushEvents();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith("This screen is not available in this version."));
    EXPECT_TRUE(messages().first().endsWith("Sales Orders Query")) << "named as the user knows it";
    EXPECT_FALSE(messages().first().contains("frmQuery2")) << "never by its form";
}

} // namespace
} // namespace kpitest
