// Stock counts on the embedded server over 50,000 stock lines of one client: a
// stocktake opened by "create_stocktake2" (every line copied into the count), and the
// same count, every line counted one more than it held, closed and posted by
// "update_stock_variance" (every variance written into the stock table). Goal: under
// 3 s each.

#include "bench/BenchInstallation.h"
#include "platform/Database.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "server/Sqlite.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The number of seeded stock rows; the insert in installation() takes it as the bound of its
// counter, and the create call copies that many rows.
constexpr int kStockLines = 50000;

struct Installation {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<platform::Connection> connection;
};

// Opens a second handle on the database file for direct SQL, beside the connection the stored
// calls use. A failed open ends the process through qFatal, so callers use the result without a
// null test.
std::unique_ptr<server::SqliteDb> openFile(const QString& path)
{
    QString error;
    auto db = server::SqliteDb::open(path, false, &error);
    if (!db)
        qFatal("%s", qPrintable(error));
    db->configure(5000);
    return db;
}

// Builds the seeded file on the first call and hands the same one to both benchmarks, which call
// it before their loops so that the seeding is not timed. Integer division spreads the rows: i =
// 10 becomes item ITEM001, location BENCH-1 and pallet PB100.
Installation* installation()
{
    static Installation* it = [] {
        auto* inst = new Installation;
        inst->path = inst->dir.filePath(QStringLiteral("bench.db"));
        benchsupport::makeInstallation(inst->path);
        // 50,000 pallets of the demo client's five items, ten to a location.
        openFile(inst->path)->exec(
            QByteArray("INSERT INTO stock (client, item, warehouse, location, pallet, qty, uom, grade)"
                       " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ")
            + QByteArray::number(kStockLines)
            + ") SELECT 'DEMO', 'ITEM00' || (i % 5 + 1), 'WH01', 'BENCH-' || (i / 10), 'PB' || i || '0', 10, 'EA',"
              " 'A' FROM n");
        inst->connection = benchsupport::connect(inst->path);
        return inst;
    }();
    return it;
}

// The name BENCH here is the one reset() deletes by and the posting benchmark updates by; change
// all of them together.
const QString kCreate = QStringLiteral("create_stocktake2  N'DEMO',  N'BENCH', NULL, NULL, NULL, NULL, NULL,  N'WH01', "
                                       "NULL, NULL,  N'ADMIN', NULL,  N'N'");

// Sends one call and answers whether it went through. No recordset gives the connection's error
// text, a status other than 0 gives the server's message; after false the caller must leave its
// loop.
bool run(Installation* inst, const QString& text, benchmark::State& state)
{
    platform::DbError error;
    auto rs = inst->connection->OpenRecordset(text, &error);
    if (!rs || rs->Fields(QStringLiteral("sqlstatus")).toInt() != 0) {
        state.SkipWithError(rs ? qPrintable(rs->Text(QStringLiteral("sqlmsg"))) : qPrintable(error.description));
        return false;
    }
    benchmark::DoNotOptimize(rs->Fields(QStringLiteral("sqlmsg")));
    return true;
}

// No count of the benchmark left, and the stock as it was.
void reset(const QString& path)
{
    // The lines go before their header. The LIKE pattern limits the quantity reset to the seeded
    // rows and leaves the demo's own stock alone.
    auto db = openFile(path);
    db->exec("DELETE FROM stock_count_line WHERE stocktake_ref = 'BENCH'");
    db->exec("DELETE FROM stock_count WHERE stocktake_ref = 'BENCH'");
    db->exec("UPDATE stock SET qty = 10 WHERE location LIKE 'BENCH-%'");
}

void BM_CreateStocktakeOverFiftyThousandLines(benchmark::State& state)
{
    Installation* inst = installation();
    for (auto _ : state) {
        state.PauseTiming();
        // Without this the second create would meet the BENCH count left by the first.
        reset(inst->path);
        state.ResumeTiming();
        if (!run(inst, kCreate, state))
            break;
    }
}
BENCHMARK(BM_CreateStocktakeOverFiftyThousandLines)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_PostStocktakeOfFiftyThousandVariances(benchmark::State& state)
{
    Installation* inst = installation();
    for (auto _ : state) {
        state.PauseTiming();
        reset(inst->path);
        if (!run(inst, kCreate, state))
            break;
        // Ten in the system becomes eleven counted, so each line has a variance to post. The
        // handle is a temporary, gone before the timing resumes.
        openFile(inst->path)->exec("UPDATE stock_count_line SET count_qty = system_qty + 1, count_no = 1"
                                   " WHERE stocktake_ref = 'BENCH'");
        state.ResumeTiming();
        if (!run(inst, QStringLiteral("update_stock_variance  N'DEMO',  N'BENCH',  N'ADMIN'"), state))
            break;
    }
}
BENCHMARK(BM_PostStocktakeOfFiftyThousandVariances)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The backend must be registered before a benchmark opens its connection.
    server::registerEmbeddedBackend();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
