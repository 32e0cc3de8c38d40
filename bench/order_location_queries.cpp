// The two queries on the embedded server: the order query's list of the demo client's
// 50,000 sales orders ("frmQuery2_orders_get", status "ALL", every row read), and the
// location query's stock over 20,000 locations of one warehouse, each holding a pallet
// ("gridbox_location_attribute_get" with the pattern "%"). Goal: under 1 s each.

#include "bench/BenchInstallation.h"
#include "platform/Database.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "server/Sqlite.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Seeds once, at the first call, and returns the same installation afterwards. The benchmarks call
// it before their loops to keep the inserts out of the time.
benchsupport::SeededInstallation* installation()
{
    static benchsupport::SeededInstallation* it = benchsupport::seededInstallation([](server::SqliteDb& db) {
        // Every third order is CLOSED: 16,666 of them against 33,334 WAITING.
        db.exec("INSERT INTO sales_order (client, sales_order, customer, status, order_date, delivery_date)"
                " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)"
                " SELECT 'DEMO', 'BSO' || (100000 + i), 'CUST01', CASE WHEN i % 3 = 0 THEN 'CLOSED' ELSE 'WAITING' END,"
                " '2026-01-01', '2026-01-02' FROM n");
        db.exec("INSERT INTO location (warehouse, location, zone, aisle, status, max_pallets)"
                " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
                " SELECT 'WH01', 'BL-' || (100000 + i), 'A', 'BL', 'AVAIL', 1 FROM n");
        // Uses the same numbering as the locations above, BL-100001 to BL-120000, so each gets
        // exactly one pallet. The two row counts must change together.
        db.exec("INSERT INTO stock (client, item, warehouse, location, pallet, qty, uom, grade)"
                " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
                " SELECT 'DEMO', 'ITEM00' || (i % 5 + 1), 'WH01', 'BL-' || (100000 + i), 'PL' || i || '0', 10, 'EA', 'A'"
                " FROM n");
    });
    return it;
}

// Steps through the whole answer, so the time covers reaching every row and not just opening the
// recordset. The count is a lower bound because the installation may hold rows of its own besides
// the seeded ones.
void readAll(const QString& text, benchmark::State& state, int least)
{
    platform::DbError error;
    auto rs = installation()->connection->OpenRecordset(text, &error);
    if (!rs) {
        state.SkipWithError(qPrintable(error.description));
        return;
    }
    int rows = 0;
    for (; !rs->Eof(); rs->MoveNext())
        ++rows;
    if (rows < least)
        state.SkipWithError("too few rows");
}

void BM_OrderListOfFiftyThousandSalesOrders(benchmark::State& state)
{
    installation();
    // Asking for 50,000 rows also proves that ALL takes in both statuses; the WAITING orders alone
    // would fall short.
    for (auto _ : state)
        readAll(QStringLiteral("frmQuery2_orders_get  N'SOO',  N'DEMO', NULL,  N'ALL', NULL, NULL, NULL"), state, 50000);
}
BENCHMARK(BM_OrderListOfFiftyThousandSalesOrders)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_LocationStockOverTwentyThousandLocations(benchmark::State& state)
{
    installation();
    // The pattern BL-% covers the 20,000 seeded locations, and with one pallet each they must give
    // at least as many rows.
    for (auto _ : state)
        readAll(QStringLiteral("exec gridbox_location_attribute_get  N'LOCSTK1',  N'WH01',  N'BL-%',  N'ALL', NULL"),
                state, 20000);
}
BENCHMARK(BM_LocationStockOverTwentyThousandLocations)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    // No widget is created here, so the core application is enough and no display platform has to
    // be chosen.
    QCoreApplication app(argc, argv);
    // Has to precede the benchmarks, whose first call to installation() opens the connection.
    server::registerEmbeddedBackend();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
