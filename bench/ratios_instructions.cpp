// The instructions of the round trip and of a grid load beside raw SQLite's, run by
// bench_ratios under callgrind: each loop's instructions are dumped under its name.
// The grid's column fit is counted apart: the same reload into a grid that fits its
// columns as it paints (as every screen's grid does), and the fit of a load's first rows
// alone, so that a load without any fit is the plain reload less that fit.
//
//   valgrind --tool=callgrind bench_ratios_instructions <installation file>
//
// prints one line per loop: its name and the calls it counted (bench_ratios divides by
// them).

#include "bench/GridWindow.h"
#include "bench/RatiosCommon.h"
#include "framework/Grid.h"
#include "platform/Clock.h"
#include "server/EmbeddedBackend.h"

#include <QApplication>
#include <cstdio>
#include <memory>
#include <utility>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

// The calls counted a loop of the round trip.
constexpr int kCountedCalls = 2000;
// The loads counted a loop of the grid, and their rows: the size the grid's goals are
// set for, where a load's fixed costs (one paint of the visible cells above all) weigh
// what they weigh in a real large load.
constexpr int kCountedLoads = 2;
constexpr int kLoadRows = ratios::kGridRows;
// The rows Load_Grid fits its columns to (a few screens of them), and the fits counted.
constexpr int kFittedRows = 500;
constexpr int kCountedFits = 20;

// Runs `step` without counting its instructions (what a loop needs but does not measure).
template <class F>
void uncounted(F&& step)
{
    CALLGRIND_TOGGLE_COLLECT;
    step();
    CALLGRIND_TOGGLE_COLLECT;
}

// The grid's rows answered as values, which the server then writes as text: what the
// engines' text answer saves.
void bench_order_rows_values(server::Context& ctx, const server::Args& args)
{
    ctx.answer(ctx.query(ratios::kOrderRows, {args.integer(0, ratios::kGridRows)}));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <installation file>\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    platform::setPauseScale(0);
    server::registerEmbeddedBackend();
    ratios::registerBenchProcedures();
    server::registerProcedure(QStringLiteral("bench_order_rows_values"), bench_order_rows_values, server::Access::Read);
    platform::DbError error;
    auto connection = platform::OpenDatabase(ratios::mainConnectString(path), &error);
    if (!connection || !ratios::installAsSharedDatabase(ratios::mainConnectString(path))) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description));
        return 1;
    }
    ratios::RawSqlite raw(path);
    GridWindow window(ratios::kCols);
    QCoreApplication::processEvents();
    ratios::RawTable table;
    auto loadInto = [&](controls::FlexGrid& grid, const char* procedure) {
        Load_Grid(grid, QStringLiteral("%1 %2").arg(QLatin1String(procedure)).arg(kLoadRows));
        if (grid.Rows() != kLoadRows + 1)
            qFatal("Load_Grid lost rows");
    };
    auto load = [&](const char* procedure) { loadInto(*window.grid, procedure); };
    // A reload into a grid that also fits its columns as it paints; the grid goes back to
    // fitting only at the load outside the count.
    auto loadFitting = [&] {
        uncounted([&] { window.grid->setFitsColumnsToText(true); });
        load("bench_order_rows");
        uncounted([&] { window.grid->setFitsColumnsToText(false); });
    };
    // The fit Load_Grid makes after a reload, alone, on the rows the reload left.
    auto fitLoaded = [&] {
        uncounted([&] {
            if (window.grid->Rows() != kLoadRows + 1)
                load("bench_order_rows");
        });
        window.grid->fitColumnsToText(1, kFittedRows);
    };
    // A first load: into a grid laid out and shown that has held nothing, made and freed
    // outside the count; the raw side reads into an empty table, freed outside it too.
    auto firstLoad = [&] {
        std::unique_ptr<GridWindow> fresh;
        uncounted([&] {
            fresh = std::make_unique<GridWindow>(ratios::kCols);
            QCoreApplication::processEvents();
        });
        loadInto(*fresh->grid, "bench_order_rows");
        uncounted([&] { fresh.reset(); });
    };
    auto rawFirstRead = [&] {
        ratios::RawTable fresh;
        raw.readRowsInto(fresh, kLoadRows);
        uncounted([&] { fresh = ratios::RawTable(); });
    };
    struct Loop {
        const char* name;
        int calls;
        std::function<void()> run;
        int warmUps = 200; // at most; never more than the counted calls
    };
    const Loop loops[] = {
        {"round_trip", kCountedCalls, [&] { ratios::roundTrip(*connection); }},
        {"raw_prepared", kCountedCalls, [&] { raw.prepared(); }},
        {"raw_unprepared", kCountedCalls, [&] { raw.unprepared(); }},
        // Reloads: each frees what the last left, on both sides.
        // One load ahead of the count fills the caches a session keeps (fonts, glyphs,
        // the procedure): a reload runs on a grid that held the same rows.
        {"grid_reload", kCountedLoads, [&] { load("bench_order_rows"); }, 1},
        {"grid_reload_values", kCountedLoads, [&] { load("bench_order_rows_values"); }, 1},
        {"raw_grid_reload", kCountedLoads, [&] { raw.readRowsInto(table, kLoadRows); }, 1},
        {"grid_reload_fitting", kCountedLoads, loadFitting, 1},
        {"grid_fit", kCountedFits, fitLoaded, 1},
        // Last: each makes a main window of its own.
        {"grid_first_load", kCountedLoads, firstLoad, 1},
        {"raw_grid_first_load", kCountedLoads, rawFirstRead, 1},
    };
    for (const Loop& loop : loops) {
        for (int i = 0; i < std::min(loop.calls, loop.warmUps); ++i)
            loop.run();
        CALLGRIND_ZERO_STATS;
        for (int i = 0; i < loop.calls; ++i)
            loop.run();
        CALLGRIND_DUMP_STATS_AT(loop.name);
        std::printf("%s %d\n", loop.name, loop.calls);
    }
    g_oDatabase.reset();
    return 0;
}
