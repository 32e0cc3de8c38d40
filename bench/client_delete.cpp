// Deleting a client on the embedded server: a client of 20,000 products, 20,000 stock
// lines and 200,000 stock movements goes with every other table's rows of it through
// "client_data_redundant_delete" (the tables found in the catalogue). Goal: under 10 s.

#include "bench/BenchInstallation.h"
#include "platform/Database.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "server/Sqlite.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times one procedure call that removes a large client, and rebuilds that client before each call
// because the deletion uses it up. populate() writes the rows through a short-lived handle of its
// own with the clock stopped, while the deletion goes through the connection that installation()
// keeps open. main() must register the embedded backend before the benchmarks run, since
// installation() connects on its first call.
constexpr int kProducts = 20000;
constexpr int kMovements = 200000;

// The path is kept beside the connection because populate() opens the file anew for each
// iteration.
struct Installation {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<platform::Connection> connection;
};

// Ends the program when the file cannot be opened, so callers may use the result without a test.
std::unique_ptr<server::SqliteDb> openFile(const QString& path)
{
    QString error;
    auto db = server::SqliteDb::open(path, false, &error);
    if (!db)
        qFatal("%s", qPrintable(error));
    db->configure(5000);
    return db;
}

// The opening of a statement that offers the numbers 1 to `count` as n(i); the caller adds a
// SELECT from n. A count of 3 gives 1, 2 and 3. The first row comes without a test, so the count
// must be at least 1.
QByteArray numbers(int count)
{
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QByteArray::number(count)
        + ") ";
}

// The client BIG with its products, stock and movements.
void populate(const QString& path)
{
    auto db = openFile(path);
    db->begin(server::Access::Write);
    // A plain insert, which counts on the previous deletion having removed BIG.
    db->exec("INSERT INTO client (client, client_name, warehouse) VALUES ('BIG', 'Bench client', 'WH01')");
    db->exec("INSERT INTO client_warehouse (client, warehouse) VALUES ('BIG', 'WH01')");
    db->exec("INSERT INTO product (client, item, description, base_uom) " + numbers(kProducts)
             + "SELECT 'BIG', 'P' || i, 'Product ' || i, 'EA' FROM n");
    // Integer division puts 20 lines on a location: products 20 to 39 all lie on BENCH-1.
    db->exec("INSERT INTO stock (client, item, warehouse, location, pallet, qty, uom) " + numbers(kProducts)
             + "SELECT 'BIG', 'P' || i, 'WH01', 'BENCH-' || (i / 20), 'PB' || i, 10, 'EA' FROM n");
    // The remainder spreads the movements evenly, 200,000 / 20,000 = 10 for each product: movement
    // 1 goes to P2 and movement 20,000 to P1. The 20000 in the text must follow kProducts, or
    // movements would name products that were not inserted.
    db->exec("INSERT INTO stock_movement (moved_at, seq, movement_type, client, item, qty_moved) "
             + numbers(kMovements)
             + "SELECT '2026-01-01 08:00:00', i, 'ADJUSTMENT', 'BIG', 'P' || (i % 20000 + 1), 1 FROM n");
    db->commit();
}

Installation* installation()
{
    static Installation* it = [] {
        auto* inst = new Installation;
        inst->path = inst->dir.filePath(QStringLiteral("bench.db"));
        benchsupport::makeInstallation(inst->path);
        inst->connection = benchsupport::connect(inst->path);
        return inst;
    }();
    return it;
}

void BM_DeleteClientOfTwentyThousandProducts(benchmark::State& state)
{
    Installation* inst = installation();
    for (auto _ : state) {
        // Building the rows is kept out of the measured time.
        state.PauseTiming();
        populate(inst->path);
        state.ResumeTiming();
        platform::DbError error;
        auto rs = inst->connection->OpenRecordset(QStringLiteral("client_data_redundant_delete N'BIG',  N'ADMIN'"),
                                                  &error);
        if (!rs || rs->Fields(QStringLiteral("sqlstatus")).toInt() != 0) {
            state.SkipWithError(rs ? qPrintable(rs->Text(QStringLiteral("sqlmsg"))) : qPrintable(error.description));
            break;
        }
    }
}
// A single iteration for each repetition, so every deletion is reported with its own time.
BENCHMARK(BM_DeleteClientOfTwentyThousandProducts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    server::registerEmbeddedBackend();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
