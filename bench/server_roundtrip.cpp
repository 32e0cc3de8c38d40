// One call round trip on the embedded server: call text in, one-row snapshot out,
// through the program's database interface. Goal: under 50 µs median.

#include "bench/BenchInstallation.h"
#include "platform/Database.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/Sqlite.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A table of 10,000 items is built in a temporary installation, a small read procedure is
// registered over it, and one connection is kept for all measurements. Both benchmarks send a
// fixed call text through that connection and read one field of the answer. One calls the
// procedure registered here, the other a procedure the server brings itself. The backend must be
// registered in main before the first benchmark asks for the connection.
struct Installation {
    QTemporaryDir dir;
    std::unique_ptr<platform::Connection> connection;
};

Installation* installation()
{
    // The initialiser of a local static runs once, so the second benchmark gets the same table and
    // connection without building them again.
    static Installation* it = [] {
        auto* inst = new Installation;
        const QString path = inst->dir.filePath(QStringLiteral("bench.db"));
        QString error;
        benchsupport::makeInstallation(path);
        {
            auto db = server::SqliteDb::open(path, false, &error);
            db->configure(5000);
            db->execScript("CREATE TABLE bench_item (item_code TEXT PRIMARY KEY,"
                           " description TEXT, qty_on_hand NUMERIC, expiry DATE)");
            // One transaction around all the inserts; without it SQLite would commit each of the
            // 10,000 rows separately.
            db->exec("BEGIN");
            for (int i = 0; i < 10000; ++i)
                db->exec("INSERT INTO bench_item VALUES (?1, ?2, ?3, '2014-06-01')",
                         {QStringLiteral("ITEM-%1").arg(i), QStringLiteral("Item number %1").arg(i),
                          i * 3});
            db->exec("COMMIT");
        }
        server::registerProcedure(
            QStringLiteral("bench_item_get"),
            [](server::Context& ctx, const server::Args& args) {
                // The first argument of the call is looked up in the primary key, so a call
                // answers with one row at most.
                ctx.answer(ctx.readByKey(QStringLiteral("bench_item"), {QStringLiteral("item_code")},
                                         {args.text(0)}));
            },
            server::Access::Read);
        // Connected after the block above, when the handle used for filling has gone out of scope.
        inst->connection = benchsupport::connect(path);
        return inst;
    }();
    return it;
}

void BM_OneRowProcedure(benchmark::State& state)
{
    platform::Connection& db = *installation()->connection;
    // Item 4242 exists, as the codes run from 0 to 9999; its quantity is 4242 times 3, or 12726.
    const QString text = QStringLiteral("exec bench_item_get  N'ITEM-4242'");
    for (auto _ : state) {
        platform::DbError error;
        auto rs = db.OpenRecordset(text, &error);
        if (!rs || rs->RecordCount() != 1) {
            state.SkipWithError("the call failed");
            break;
        }
        // Keeps the compiler from dropping the field read as unused.
        benchmark::DoNotOptimize(rs->Fields(QStringLiteral("qty_on_hand")));
    }
}
// Seven repetitions, of which only the aggregates are printed, the median among them.
BENCHMARK(BM_OneRowProcedure)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_StatusRowUpdate(benchmark::State& state)
{
    platform::Connection& db = *installation()->connection;
    const QString text = QStringLiteral("update_missing_label  N'TORVEKA',  N'&Save'");
    for (auto _ : state) {
        platform::DbError error;
        auto rs = db.OpenRecordset(text, &error);
        // Only a missing answer counts as failure here; the status itself is read but not
        // compared.
        if (!rs) {
            state.SkipWithError("the call failed");
            break;
        }
        benchmark::DoNotOptimize(rs->Fields(QStringLiteral("sqlstatus")));
    }
}
BENCHMARK(BM_StatusRowUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    // No widgets are used, so the core application is enough and no display platform has to be
    // chosen.
    QCoreApplication app(argc, argv);
    server::registerEmbeddedBackend();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
