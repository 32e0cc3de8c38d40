// One refresh of the real-time order monitor over 100,000 documents on the embedded
// server: the demo installation with 30,000 receipts, 40,000 sales orders and 30,000
// delivery orders more, of many clients, two warehouses and every status (most of them
// closed long ago, some hundreds new, due, picking or on their way). The goal is under
// 200 ms, so that the board's clock never stalls.
//
// - BM_RefreshCalls: the two calls of a refresh (the nine counts, the new and due
//   orders) through ExecuteSQL, for every client and for one;
// - BM_MonitorRefresh: the board's whole refresh (Get): the stamp, the counts, the look at
//   the picked load, both lists into their grids.

#include "controls/FlexGrid.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "kpi/frmRealTimeAlert.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// The documents, made on the installation file in three statements.
const char* const kDocuments[] = {
    "INSERT INTO receipt_header (client, receipt_no, warehouse, receipt_type, status, supplier, receipt_date, created_at)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000)"
    " SELECT CASE i % 3 WHEN 0 THEN 'DEMO' WHEN 1 THEN 'ACME' ELSE 'CL' || (i % 50) END, printf('BRC%08d', i),"
    " CASE WHEN i % 4 = 0 THEN 'WH02' ELSE 'WH01' END, 'NORMAL',"
    " CASE WHEN i % 100 = 0 THEN 'ASN ENTRY' WHEN i % 100 = 1 THEN 'CHECK IN' WHEN i % 100 = 2 THEN 'PUTAWAY'"
    " ELSE 'CLOSED' END, 'SUP01', date('now', '-' || (i % 365) || ' days'),"
    " datetime('now', 'localtime', '-' || (i % 500) || ' hours') FROM n",
    "INSERT INTO sales_order (client, sales_order, warehouse, order_type, customer, status, order_date,"
    " delivery_date, created_at)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000)"
    " SELECT CASE i % 3 WHEN 0 THEN 'DEMO' WHEN 1 THEN 'ACME' ELSE 'CL' || (i % 50) END, printf('BSO%08d', i),"
    " CASE WHEN i % 4 = 0 THEN 'WH02' ELSE 'WH01' END, 'NORMAL', 'CUST01',"
    " CASE WHEN i % 100 = 0 THEN 'DATA ENTRY' WHEN i % 100 IN (1, 2) THEN 'WAITING' WHEN i % 100 = 3 THEN 'PICKING'"
    " WHEN i % 100 = 4 THEN 'PICKED' WHEN i % 100 = 5 THEN 'BACK ORDER' ELSE 'CLOSED' END,"
    " date('now', '-' || (i % 365) || ' days'), date('now', '-' || (i % 30) || ' days', '+7 days'),"
    " datetime('now', 'localtime', '-' || (i % 500) || ' hours') FROM n",
    "INSERT INTO delivery_order (client, delivery_order, warehouse, customer, sales_order, load_ref, status,"
    " delivery_date, created_at, print_count)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000)"
    " SELECT CASE i % 3 WHEN 0 THEN 'DEMO' WHEN 1 THEN 'ACME' ELSE 'CL' || (i % 50) END, printf('BDO%08d', i),"
    " CASE WHEN i % 4 = 0 THEN 'WH02' ELSE 'WH01' END, 'CUST01', printf('BSO%08d', i), printf('BLS%06d', i / 3),"
    " CASE WHEN i % 100 = 0 THEN 'WAITING' WHEN i % 100 = 1 THEN 'LOADING' WHEN i % 100 = 2 THEN 'DESPATCHED'"
    " ELSE 'CLOSED' END, date('now', '-' || (i % 365) || ' days'),"
    " datetime('now', 'localtime', '-' || (i % 500) || ' hours'), CASE WHEN i % 100 < 3 THEN 0 ELSE 1 END FROM n",
};

struct Fixture {
    testsupport::ServerInstallation installation;
    kpi::frmRealTimeAlert* board = nullptr;
    bool ready = false;

    Fixture()
    {
        for (const char* sql : kDocuments)
            if (!installation.exec(sql))
                return;
        installation.installAsSharedDatabase();
        g_sClientWarehouse = QStringLiteral("WH01");
        board = new kpi::frmRealTimeAlert;
        board->Show();
        board->timer()->stop();
        QCoreApplication::processEvents();
        ready = true;
    }
    ~Fixture() { delete board; }
};

std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void BM_RefreshCalls(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("no installation");
        return;
    }
    const QString client = state.range(0) == 0 ? QStringLiteral("ALL") : QStringLiteral("DEMO");
    qsizetype listed = 0;
    for (auto _ : state) {
        auto counts = ExecuteSQL(kpi::frmRealTimeAlert::countsText(QStringLiteral("WH01"), client));
        auto orders = ExecuteSQL(kpi::frmRealTimeAlert::ordersText(QStringLiteral("WH01"), client));
        if (!counts || counts->Eof() || !orders)
            state.SkipWithError("no answer");
        listed = orders ? orders->table().rows.size() : 0;
    }
    state.counters["orders listed"] = double(listed);
}

void BM_MonitorRefresh(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("no installation");
        return;
    }
    auto* due = controls::ctl<controls::FlexGrid>(f.board, QStringLiteral("grdDue"));
    for (auto _ : state)
        f.board->cmdGet();
    state.counters["due rows"] = double(due->Rows() - 1);
}

} // namespace

BENCHMARK(BM_RefreshCalls)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MonitorRefresh)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setPauseScale(0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_fixture.reset();
    g_oDatabase.reset();
    return 0;
}
