// The indicator screens over a large warehouse on the embedded server: the demo
// installation with 100,000 warehouse tasks and 50,000 sales orders more (two
// warehouses, every kind and state, made over a year, some hundreds today), and a
// warehouse WH09 of 5,000 locations on one level (50 aisles, 50 bays, 2 slots) half of
// them holding stock.
//
// - BM_ActivityRefresh: one whole refresh of the warehouse activity screen (the thirty
//   counts, the chart and the grid) over a month; goal under 500 ms;
// - BM_LevelMap: the level map of WH09 drawn (header, usage call, 5,000 coloured
//   cells); goal under 1 s.

#include "controls/FlexGrid.h"
#include "controls/TabStrip.h"
#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "kpi/frmKPIWhseActivity.h"
#include "kpi/frmKPIWhseUsage.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// The statements run in this order, and the last one depends on it: stock is selected from the
// WH09 locations inserted just before. The kind comes from i % 5 and the state from i % 10, so
// they are tied: each unassigned task has kind P and a blank operator, each assigned one kind S.
// Locations count from 0, so i = 101 gives aisle X01, bay 00, slot 02, that is X01-00-1-02. Only
// slot 01 gets stock, 2,500 rows, with a random quantity from 1 to 120 that differs between runs.
const char* const kRows[] = {
    "INSERT INTO wo_stock_movement (wo_no, client, warehouse, task_type, status, operator, item_no, qty,"
    " created_at)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
    " SELECT printf('BWO%08d', i), 'DEMO', CASE WHEN i % 4 = 0 THEN 'WH02' ELSE 'WH01' END,"
    " CASE i % 5 WHEN 0 THEN 'P' WHEN 1 THEN 'S' WHEN 2 THEN 'R' WHEN 3 THEN 'T' ELSE 'C' END,"
    " CASE WHEN i % 10 = 0 THEN 'UNASSIGNED' WHEN i % 10 = 1 THEN 'ASSIGNED' ELSE 'CLOSED' END,"
    " CASE WHEN i % 10 = 0 THEN '' ELSE 'OP' || (i % 40) END, 'ITEM001', 1,"
    " datetime('now', 'localtime', '-' || (i % 8760) || ' hours') FROM n",
    "INSERT INTO sales_order (client, sales_order, warehouse, order_type, customer, status, order_date,"
    " delivery_date, created_at)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)"
    " SELECT 'DEMO', printf('KSO%08d', i), CASE WHEN i % 4 = 0 THEN 'WH02' ELSE 'WH01' END, 'NORMAL', 'CUST01',"
    " CASE WHEN i % 100 = 0 THEN 'DATA ENTRY' WHEN i % 100 IN (1, 2) THEN 'WAITING' WHEN i % 100 = 5"
    " THEN 'BACK ORDER' ELSE 'CLOSED' END, date('now', '-' || (i % 365) || ' days'),"
    " date('now', '-' || (i % 30) || ' days'), datetime('now', 'localtime', '-' || (i % 500) || ' hours') FROM n",
    "INSERT INTO warehouse (warehouse, description) VALUES ('WH09', 'Bench warehouse')",
    "INSERT INTO user_warehouse (user_id, warehouse) VALUES ('ADMIN', 'WH09')",
    "INSERT INTO location (warehouse, location, zone, aisle, bay, level, slot, height, width, depth, max_weight,"
    " status)"
    " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999)"
    " SELECT 'WH09', printf('X%02d-%02d-1-%02d', i / 100, (i / 2) % 50, i % 2 + 1), 'A', printf('X%02d', i / 100),"
    " printf('%02d', (i / 2) % 50), '1', printf('%02d', i % 2 + 1), 1200, 1000, 1000, 1000, 'AVAIL' FROM n",
    "INSERT INTO stock (client, item, warehouse, location, pallet, qty, item_weight, item_height, item_width,"
    " item_depth)"
    " SELECT 'DEMO', 'ITEM001', 'WH09', location, 'B' || location, 1 + abs(random() % 120), 10, 200, 200, 300"
    " FROM location WHERE warehouse = 'WH09' AND slot = '01'",
};

// Shared by both benchmarks, so the rows are inserted and the screens opened once, outside the
// measured loops. The pointers stay null and ready stays false when an insert fails.
struct Fixture {
    testsupport::ServerInstallation installation;
    kpi::frmKPIWhseActivity* activity = nullptr;
    kpi::frmKPIWhseUsage* usage = nullptr;
    bool ready = false;
    QString error;

    Fixture()
    {
        for (const char* sql : kRows)
            if (!installation.exec(sql)) {
                // The first 60 characters are enough to tell which statement failed; the
                // benchmarks put them in their skip message.
                error = QString::fromLatin1(sql).left(60);
                return;
            }
        installation.installAsSharedDatabase();
        // The global is WH01 while the activity screen is created and shown, and is switched to
        // WH09 before the usage screen is made. It stays WH09 while the benchmarks run.
        g_sClientWarehouse = QStringLiteral("WH01");
        activity = new kpi::frmKPIWhseActivity;
        activity->Show();
        // With the timer stopped, the refreshes measured are the ones the benchmark loop calls
        // itself.
        activity->timer()->stop();
        auto* start = controls::ctl<controls::DTPicker>(activity, QStringLiteral("txtStartDate"));
        start->setValue(platform::today().addDays(-30));
        g_sClientWarehouse = QStringLiteral("WH09");
        usage = new kpi::frmKPIWhseUsage;
        usage->Show();
        // Delivers the events left from showing both screens now, so that they don't fall into the
        // first measured iteration.
        QCoreApplication::processEvents();
        ready = true;
    }
    // The body runs before the members are destroyed, so both screens go while the installation
    // still exists. Deleting the null pointers of a failed setup does nothing.
    ~Fixture()
    {
        delete activity;
        delete usage;
    }
};

std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    // Built on first use, because the screens need the QApplication that main creates. A failed
    // fixture is kept too, so the second benchmark skips with the same error instead of inserting
    // again.
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void BM_ActivityRefresh(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError(("no installation " + f.error.toStdString()).c_str());
        return;
    }
    auto* grid = controls::ctl<controls::FlexGrid>(f.activity, QStringLiteral("Grid"));
    for (auto _ : state)
        f.activity->Refresh_Activity_Summary(false);
    // The title row is not counted.
    state.counters["movements"] = double(grid->Rows() - 1);
}

void BM_LevelMap(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError(("no installation " + f.error.toStdString()).c_str());
        return;
    }
    auto* tabs = controls::ctl<controls::TabStrip>(f.usage, QStringLiteral("tabOption"));
    // The tab is selected before the loop, so its cost is left out and each iteration measures the
    // click handler alone.
    tabs->Tabs().Item(QStringLiteral("LOCATION"))->setSelected(true);
    auto* map = controls::ctl<controls::FlexGrid>(f.usage, QStringLiteral("grdWhseLayout"));
    for (auto _ : state)
        f.usage->grdLocationPart_Click();
    // One row and three columns are taken off as not being map cells: 51 rows by 103 columns would
    // give 50 * 100 = 5,000.
    state.counters["cells"] = double((map->Rows() - 1) * (map->Cols() - 3));
}

} // namespace

// The fixed iteration count keeps the library from choosing its own number of these slow runs.
BENCHMARK(BM_ActivityRefresh)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LevelMap)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment is kept, so the screens can be watched.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setPauseScale(0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixture owns widgets, so it is released here, while app is still alive, and not left to
    // static destruction after main.
    g_fixture.reset();
    g_oDatabase.reset();
    return 0;
}
