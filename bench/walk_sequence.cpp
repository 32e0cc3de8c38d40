// The walk sequence tool on the embedded server: a warehouse of 20,000 locations (40
// aisles of 50 bays, 5 levels, 2 slots) re-sequenced by level, one call per aisle as the
// tools screen sends them; goal under 2 s.

#include "platform/Database.h"
#include "server/EmbeddedBackend.h"
#include "tests/support/ServerFixture.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// The four counters are cross joined: 40 x 50 x 5 x 2 gives 20,000 rows. Aisle 3, bay 7, level 2,
// slot 1 becomes location W03-07-2-01.
const char* const kLocations =
    "INSERT INTO location (warehouse, location, zone, aisle, bay, level, slot, location_type, max_pallets, status)"
    " WITH RECURSIVE a(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM a WHERE i < 40),"
    " b(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM b WHERE j < 50),"
    " l(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM l WHERE k < 5),"
    " s(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM s WHERE m < 2)"
    " SELECT 'WKB', printf('W%02d-%02d-%d-%02d', i, j, k, m), 'A', printf('W%02d', i), printf('%02d', j),"
    " CAST(k AS TEXT), printf('%02d', m), 'RACKS', 1, 'AVAIL' FROM a, b, l, s";

// Builds the 40 calls before the loop, so only sending them is timed. Odd aisles ask for A and
// even ones for D: aisle 7 sends W07 with A, aisle 8 sends W08 with D.
void BM_ResequenceByLevel(benchmark::State& state)
{
    testsupport::ServerInstallation installation(server::Engine::Sqlite);
    if (!installation.ok() || !installation.exec(kLocations)) {
        state.SkipWithError("no installation");
        return;
    }
    auto db = installation.open();
    QStringList calls;
    for (int aisle = 1; aisle <= 40; ++aisle)
        calls << QStringLiteral("walkorder_resequence  N'WKB',  N'LEVEL',  N'ADMIN',  N'W%1',  N'%2'")
                     .arg(aisle, 2, 10, QLatin1Char('0'))
                     .arg(aisle % 2 ? QStringLiteral("A") : QStringLiteral("D"));
    // One iteration is the whole warehouse. Nothing is reset between iterations, so the later ones
    // run over locations already sequenced.
    for (auto _ : state) {
        for (const QString& call : calls) {
            platform::DbError error;
            auto rs = db->OpenRecordset(call, &error);
            if (!rs || rs->Fields(QStringLiteral("sqlstatus")).toInt() != 0) {
                state.SkipWithError(qPrintable(call + u' ' + error.description));
                return;
            }
        }
    }
    // Checked after the loop and so untimed. DISTINCT drops duplicates and count() skips NULL, so
    // a shared position or a location left without one brings the figure below 20,000.
    if (installation.scalar("SELECT count(DISTINCT walk_seq) FROM location WHERE warehouse = 'WKB'").toInt() != 20000)
        state.SkipWithError("the walk order is not one position per location");
}
BENCHMARK(BM_ResequenceByLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Has to come before the benchmark opens its installation on the embedded server.
    server::registerEmbeddedBackend();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
