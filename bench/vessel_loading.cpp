// The vessel loading scan on the embedded server: the demo installation with 5,000
// processed scheduled trips of ten pallets each (50,000 pallet lines) and 20,000 pallets
// more of DEMO in stock. One iteration loads a pallet onto the demo's open trip and
// unloads it again, the two scans a clerk makes; the goal is under 20 ms for each scan,
// whatever the trips behind it. The pallet list of the trip is read after every scan:
// under 10 ms.

#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "bench/ScreenBenchMain.h"
#include "bench/SeededInstallation.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kGrowth[] = {
    "INSERT INTO trip_master (trip_no, create_date, trip_date, vessel, movement_type, status, maker)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
    " SELECT printf('TB%06d', i), date('now'), date('now'), 'MV-SENTOSA', 'SCHEDULED', 'CLOSED', 'BENCH' FROM n",
    "INSERT INTO trip_detail (trip_no, line_type, line_no, client, line_status, maker)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)"
    " SELECT printf('TB%06d', 1 + (i - 1) / 10), 'SCHEDULED', printf('B%09d0', i), 'DEMO', 'DESPATCHED', 'BENCH' FROM n",
    "INSERT INTO stock (client, item, warehouse, location, pallet, qty, grade, uom)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
    " SELECT 'DEMO', 'ITEM001', 'WH01', 'A-01-01-1', printf('S%09d0', i), 10, 'A', 'EA' FROM n",
};

benchsupport::SeededInstallation g_installation(kGrowth);

bool scan(const QString& pallet, const char* direction)
{
    auto rs = ExecuteSQL(QStringLiteral("trip_detail_scheduled_update N'ADMIN', N'TR000002', N'%1', N'%2'")
                             .arg(pallet, QLatin1String(direction)));
    return rs && !rs->Eof() && StatusRow::read(*rs).sqlstatus == 0;
}

void BM_PalletLoadAndUnload(benchmark::State& state)
{
    if (!g_installation.ready(state))
        return;
    int i = 0;
    for (auto _ : state) {
        const QString pallet = QStringLiteral("S%1").arg(1 + (i++ * 7919) % 20000, 9, 10, QChar(u'0')) + u'0';
        if (!scan(pallet, ">") || !scan(pallet, "<"))
            state.SkipWithError("scan refused");
    }
    state.counters["scans"] = benchmark::Counter(2.0 * state.iterations());
}

void BM_TripPallets(benchmark::State& state)
{
    if (!g_installation.ready(state))
        return;
    for (const char* pallet : {"P000000130", "P000000140"})
        scan(QString::fromLatin1(pallet), ">");
    for (auto _ : state) {
        auto list = ExecuteSQL(QStringLiteral("trip_detail_get N'TR000002', NULL, N'SCHEDULED'"));
        if (!list || list->Eof())
            state.SkipWithError("no pallets");
    }
}

} // namespace

BENCHMARK(BM_PalletLoadAndUnload)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_TripPallets)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv)
{
    return benchsupport::runScreenBenchmarks(argc, argv, [] {}, [] {
        g_installation.reset();
        g_oDatabase.reset();
    });
}
