// The yard gate's "IN YARD" list over 100,000 gate entries on the embedded server: the
// demo installation with 20,000 advices more of many clients, five containers each, in
// two warehouses, nearly all departed long ago and some hundreds in the yard. The goal is
// under 300 ms, so that the gate keeper's list follows each click.

#include "bench/ScreenBenchMain.h"
#include "bench/SeededInstallation.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kEntries[] = {
    "INSERT INTO shipment (shipment_no, client, direction, status, warehouse, created_at)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
    " SELECT printf('BSH%08d', i), CASE i % 3 WHEN 0 THEN 'DEMO' WHEN 1 THEN 'ACME' ELSE 'CL' || (i % 50) END,"
    " CASE WHEN i % 2 = 0 THEN 'IMPORT' ELSE 'EXPORT' END, 'ARRIVED',"
    " CASE WHEN i % 4 = 0 THEN 'WH02' ELSE 'WH01' END, datetime('now', 'localtime') FROM n",
    "INSERT INTO shipment_container (shipment_no, container_no, container_type, warehouse, status, station,"
    " arrival_date, depart_date, carrier, entry_no)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
    " SELECT printf('BSH%08d', (i - 1) / 5 + 1), printf('BCTU%07d', i), '40HC',"
    " CASE WHEN ((i - 1) / 5 + 1) % 4 = 0 THEN 'WH02' ELSE 'WH01' END,"
    " CASE WHEN i % 251 = 0 THEN 'WAITING' WHEN i % 251 = 1 THEN 'PENDING' ELSE 'COMPLETED' END,"
    " printf('Y%04d', i % 800), datetime('now', 'localtime', '-' || (i % 900) || ' hours'),"
    " CASE WHEN i % 251 IN (0, 1) THEN NULL ELSE datetime('now', 'localtime', '-' || (i % 800) || ' hours') END,"
    " 'HAULCO', 100000 + i FROM n",
};

benchsupport::SeededInstallation g_installation(kEntries);

void BM_InYardList(benchmark::State& state)
{
    if (!g_installation.ready(state))
        return;
    const QString type = state.range(0) == 0 ? QStringLiteral("IMPORT") : QStringLiteral("EXPORT");
    qsizetype listed = 0;
    for (auto _ : state) {
        auto list = ExecuteSQL(QStringLiteral("tms_station_history_get N'WH01', N'IN YARD', N'%1'").arg(type));
        if (!list)
            state.SkipWithError("no answer");
        listed = list ? list->table().rows.size() : 0;
    }
    state.counters["containers listed"] = double(listed);
}

} // namespace

BENCHMARK(BM_InYardList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    return benchsupport::runScreenBenchmarks(argc, argv, [] {}, [] {
        g_installation.reset();
        g_oDatabase.reset();
    });
}
