// The interface files against the embedded server (a demo installation in a temporary
// folder, the shared database), pauses off:
//   - ExportCommon of 100,000 rows x 10 columns, the query included: goal under 1.5 s;
//   - ExportEXCEL of the same: goal under 6 s;
//   - staging a file of 10,000 lines in the upload workspace: goal under 2 s.

#include "framework/DatabaseAccess.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "server/Procedure.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Confirmation rows as a client's export procedure answers them: texts, whole numbers,
// decimals, dates and a null column.
void bench_export_rows(server::Context& ctx, const server::Args& args)
{
    ctx.answer(ctx.query(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        "SELECT 'SO' AS record_type, 'DEMO' AS client, 'SO' || (100000 + i) AS order_no, i AS line_no, "
        "'ITEM' || (i % 2000) AS item, i % 250 AS qty, (i % 89) * 0.75 AS weight, "
        "date('2026-01-01', '+' || (i % 200) || ' days') AS ship_date, 'LOC-' || (i % 700) AS location, "
        "NULL AS remark FROM n",
        {args.integer(0, 100000)}));
}

// Holds what the three benchmarks share: the installation with the export procedure registered,
// and a temporary folder for the input and output files, which is removed with the fixture.
struct Fixture {
    testsupport::ServerInstallation installation;
    QTemporaryDir folder;

    Fixture()
    {
        server::registerProcedure(QStringLiteral("bench_export_rows"), bench_export_rows, server::Access::Read);
        installation.installAsSharedDatabase();
        QFile lines(folder.filePath(QStringLiteral("PCK.CSV")));
        // Ten lines share an order number, giving SO0 to SO999, and quantities run from 1 to 50:
        // line i = 57 is order SO5, quantity 8. The local QFile closes when the constructor ends,
        // so the lines are flushed to disk before a benchmark reads them.
        if (lines.open(QIODevice::WriteOnly))
            for (int i = 0; i < 10000; ++i)
                lines.write(QStringLiteral("\"SO%1\",\"CUST01\",\"ITEM001\",\"%2\",\"EA\",\"2026-03-05\",\"\"\r\n")
                                .arg(i / 10)
                                .arg(i % 50 + 1)
                                .toLatin1());
    }
};

std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    // Delayed until a benchmark asks for it, so main has already created the application and
    // switched the pauses off.
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void BM_ExportCommon(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString path = f.folder.filePath(QStringLiteral("out.csv"));
    for (auto _ : state) {
        // The query runs inside the loop and is therefore part of the measured time. Each
        // iteration needs its own recordset for the export to read through.
        auto rs = ExecuteSQL(QStringLiteral("bench_export_rows %1").arg(state.range(0)));
        // The null test comes first because the recordset is dereferenced in the call. The return
        // value is compared with the number of rows asked for.
        if (!rs || ExportCommon(*rs, path, 1, QString(), QString()) != state.range(0))
            state.SkipWithError("rows lost");
    }
}

void BM_ExportEXCEL(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        auto rs = ExecuteSQL(QStringLiteral("bench_export_rows %1").arg(state.range(0)));
        QString path = f.folder.filePath(QStringLiteral("out.xlsx"));
        // The expected result is one more than the number of records, unlike ExportCommon above:
        // 100,001 for 100,000 rows.
        if (!rs || ExportEXCEL(*rs, path) != state.range(0) + 1)
            state.SkipWithError("rows lost");
    }
}

void BM_StageUploadFile(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString file = f.folder.filePath(QStringLiteral("PCK.CSV"));
    for (auto _ : state) {
        // Every iteration stages the same file for the same client and interface.
        if (!Load_Upload_Workspace(QStringLiteral("DEMO"), QStringLiteral("UPLOAD PICKLIST"), file))
            state.SkipWithError("not staged");
    }
}

} // namespace

// The argument serves as both the row count sent to the procedure and the count the export must
// return, so changing it here keeps the check valid.
BENCHMARK(BM_ExportCommon)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportEXCEL)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StageUploadFile)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setPauseScale(0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The shared connection is dropped first, then the fixture with its installation and folder,
    // all before app goes out of scope.
    g_oDatabase.reset();
    g_fixture.reset();
    return 0;
}
