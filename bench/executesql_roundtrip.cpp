// One stored-procedure round trip through ExecuteSQL, as every screen makes it: the
// pause (scaled to zero), the time-out, the hourglass, the call on the embedded server
// and the one-row snapshot read back. Goal: under 50 µs median. The second benchmark
// measures what ExecuteSQL itself adds, against the recording database.

#include "bench/BenchInstallation.h"
#include "framework/DatabaseAccess.h"
#include "framework/GlobalsStartUp.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString embeddedConnectString()
{
    static QTemporaryDir dir;
    static const QString connect = [] {
        const QString path = dir.filePath(QStringLiteral("bench.db"));
        benchsupport::makeInstallation(path);
        return benchsupport::connectString(path);
    }();
    return connect;
}

void BM_ExecuteSqlEmbedded(benchmark::State& state)
{
    g_sConnectString = embeddedConnectString();
    g_oDatabase.reset(); // the first call opens it, as after sign-on
    const QString text = QStringLiteral("msg_center_count_get  N'BENCH'");
    if (!ExecuteSQL(text)) {
        state.SkipWithError("the embedded server did not answer");
        return;
    }
    for (auto _ : state) {
        auto rs = ExecuteSQL(text);
        if (!rs || rs->RecordCount() != 1) {
            state.SkipWithError("the call failed");
            break;
        }
        benchmark::DoNotOptimize(StatusRow::read(*rs).sqlstatus);
    }
    g_oDatabase.reset();
}
BENCHMARK(BM_ExecuteSqlEmbedded)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_ExecuteSqlOverhead(benchmark::State& state)
{
    testsupport::RecordingDatabase db;
    db.setDefault(testsupport::Response::status(0));
    const QString text = QStringLiteral("msg_center_count_get  N'BENCH'");
    for (auto _ : state) {
        auto rs = ExecuteSQL(text);
        benchmark::DoNotOptimize(rs.get());
        if (db.calls().size() > 100000)
            db.clearCalls();
    }
    g_oDatabase.reset();
}
BENCHMARK(BM_ExecuteSqlOverhead)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setPauseScale(0);
    // A failure must not wait on a person.
    platform::setUi(&testsupport::scriptedUi());
    server::registerEmbeddedBackend();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
