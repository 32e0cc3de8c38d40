// Load_Grid end to end: a 100,000-row × 10-column result from the embedded server (a
// demo installation in a temporary folder, the shared database) into a laid-out grid
// on a main window with its status bar, pauses off. The goal is under 1 s.
//
// Also the same rows answered as values rather than text (what the text answer saves), and
// the server's share alone (the same call through ExecuteSQL), so that a slower figure
// shows which side moved.

#include "controls/FlexGrid.h"
#include "controls/StatusBar.h"
#include "framework/DatabaseAccess.h"
#include "framework/GlobalsStartUp.h"
#include "framework/Grid.h"
#include "framework/MainWindowRef.h"
#include "platform/Clock.h"
#include "server/Procedure.h"
#include "tests/support/ServerFixture.h"
#include "bench/GridWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCols = 10;

// Rows of a typical order list, made by the server itself: texts, whole numbers,
// decimals and dates, one null column.
const QByteArray kGridRowsSql =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
    "SELECT printf('ORD%08d', i) AS order_no, 'CLIENT' || (i % 97) AS client, "
    "date('2024-01-01', '+' || (i % 300) || ' days') AS order_date, i * 3 % 1000 AS qty, "
    "'EA' AS uom, 'Item description ' || (i % 5000) AS description, 'WAITING' AS status, "
    "(i % 17) * 1.25 AS weight, 'Z' || (i % 40) AS zone, NULL AS remark FROM n";

// As a list procedure answers: the engine writes a grid load's cells as text.
void bench_grid_rows(server::Context& ctx, const server::Args& args)
{
    ctx.answerQuery(kGridRowsSql, {args.integer(0, 100000)});
}

// The same rows answered as values, which the server then writes as text: what the text
// answer saves.
void bench_grid_rows_values(server::Context& ctx, const server::Args& args)
{
    ctx.answer(ctx.query(kGridRowsSql, {args.integer(0, 100000)}));
}

struct Fixture {
    testsupport::ServerInstallation installation;
    GridWindow view{kCols};
    controls::FlexGrid* grid = view.grid;

    Fixture()
    {
        server::registerProcedure(QStringLiteral("bench_grid_rows"), bench_grid_rows, server::Access::Read);
        server::registerProcedure(QStringLiteral("bench_grid_rows_values"), bench_grid_rows_values,
                                  server::Access::Read);
        installation.installAsSharedDatabase();
    }
};

std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void BM_LoadGridFromServer(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.installation.ok()) {
        state.SkipWithError(f.installation.error().toStdString().c_str());
        return;
    }
    const int rows = int(state.range(0));
    const QString call = QStringLiteral("bench_grid_rows %1").arg(rows);
    for (auto _ : state) {
        Load_Grid(*f.grid, call);
        state.PauseTiming();
        if (f.grid->Rows() != rows + 1)
            state.SkipWithError("rows lost");
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
}

void BM_LoadGridValuesAnswer(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.installation.ok()) {
        state.SkipWithError(f.installation.error().toStdString().c_str());
        return;
    }
    const int rows = int(state.range(0));
    const QString call = QStringLiteral("bench_grid_rows_values %1").arg(rows);
    for (auto _ : state) {
        Load_Grid(*f.grid, call);
        state.PauseTiming();
        if (f.grid->Rows() != rows + 1)
            state.SkipWithError("rows lost");
        state.ResumeTiming();
    }
}

void BM_ServerShareOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    const int rows = int(state.range(0));
    const QString call = QStringLiteral("bench_grid_rows %1").arg(rows);
    for (auto _ : state) {
        auto rs = ExecuteSQL(call);
        if (!rs || rs->table().rows.size() != rows)
            state.SkipWithError("no result");
        benchmark::DoNotOptimize(rs);
    }
    (void)f;
}

} // namespace

BENCHMARK(BM_LoadGridFromServer)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadGridValuesAnswer)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ServerShareOnly)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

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
    g_oDatabase.reset();
    setMainWindowWidget(nullptr);
    g_fixture.reset();
    return 0;
}
