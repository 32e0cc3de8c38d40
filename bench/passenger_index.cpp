// The passenger registry's index and the trip screens' read of one passenger on the
// embedded server: the demo installation with 50,000 passengers more of DEMO (names of
// every initial) and 20,000 of other clients. The goal is under 300 ms for a letter's
// list and for "All" (every passenger of the client), and under 10 ms for one passenger
// read by number, as the line-number box reads it at each Enter.

#include "bench/ScreenBenchMain.h"
#include "bench/SeededInstallation.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kPassengers[] = {
    "INSERT INTO passenger (passenger_no, client, passenger_name, status, valid_till)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000)"
    " SELECT CASE WHEN i <= 50000 THEN printf('DEMO%06d', i) ELSE printf('CL%d%06d', i % 20, i) END,"
    " CASE WHEN i <= 50000 THEN 'DEMO' ELSE 'CL' || (i % 20) END,"
    " char(65 + i % 26) || printf('name %06d', i), 'ACTIVE', date('now', '+6 months') FROM n",
};

benchsupport::SeededInstallation g_installation(kPassengers);

void BM_PassengerIndex(benchmark::State& state)
{
    if (!g_installation.ready(state))
        return;
    const QString index = state.range(0) == 0 ? QStringLiteral("All") : QStringLiteral("S");
    qsizetype listed = 0;
    for (auto _ : state) {
        auto list = ExecuteSQL(QStringLiteral("passenger_master_get N'DEMO', NULL, N'%1'").arg(index));
        if (!list)
            state.SkipWithError("no answer");
        listed = list ? list->table().rows.size() : 0;
    }
    state.counters["passengers listed"] = double(listed);
}

void BM_PassengerByNumber(benchmark::State& state)
{
    if (!g_installation.ready(state))
        return;
    int i = 0;
    for (auto _ : state) {
        auto one = ExecuteSQL(QStringLiteral("passenger_data_get N'DEMO%1'").arg(1 + (i++ * 7919) % 50000, 6, 10, QChar(u'0')));
        if (!one || one->Eof())
            state.SkipWithError("no passenger");
    }
}

} // namespace

BENCHMARK(BM_PassengerIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PassengerByNumber)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv)
{
    return benchsupport::runScreenBenchmarks(argc, argv, [] {}, [] {
        g_installation.reset();
        g_oDatabase.reset();
    });
}
