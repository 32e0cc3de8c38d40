// The interfaces run by hand against the embedded server (a demo installation in a
// temporary folder, the shared database), pauses off:
//   - a WI import of 10,000 CSV rows into WI_UPLOAD_PRODUCT, result file included: goal
//     under 5 s;
//   - Export_Text_File of 100,000 rows x 10 columns (the query not counted): goal under 2 s.

#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "interfaces/frmInterfaceManual.h"
#include "interfaces/frmWIImport.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "server/Procedure.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Answers ten columns, the last one null, for as many rows as the first argument asks. The ship
// date is one constant text, so no date is computed per row.
void bench_text_rows(server::Context& ctx, const server::Args& args)
{
    ctx.answer(ctx.query(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        "SELECT 'SO' AS record_type, 'DEMO' AS client, 'SO' || (100000 + i) AS order_no, i AS line_no, "
        "'ITEM' || (i % 2000) AS item, i % 250 AS qty, (i % 89) * 0.75 AS weight, "
        "'2026-01-01' AS ship_date, 'LOC-' || (i % 700) AS location, NULL AS remark FROM n",
        {args.integer(0, 100000)}));
}

// Points the login's data path into the temporary folder and creates that directory, so files the
// screens write there disappear with the fixture.
struct Fixture {
    testsupport::ServerInstallation installation;
    QTemporaryDir folder;

    Fixture()
    {
        server::registerProcedure(QStringLiteral("bench_text_rows"), bench_text_rows, server::Access::Read);
        installation.installAsSharedDatabase();
        g_oLogin->m_dataPath = folder.filePath(QStringLiteral("Data"));
        QDir().mkpath(g_oLogin->m_dataPath);
    }

    // Opening with WriteOnly truncates, so each call leaves a fresh file under the same name.
    // Every row has eight fields to match the header, the last three blank. Row 0 is B0 at price
    // 0.5, and prices run up to 89.5. The description holds a comma inside quotes, so a reader
    // that ignores the quotes would see nine fields.
    QString productFile() const
    {
        const QString path = folder.filePath(QStringLiteral("PRODUCT_BENCH.csv"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("CLIENT,ITEM_NO,DESCRIPTION,BASE_UOM,UNIT_PRICE,WI_SQLSTATUS,WI_SQLMSG,WI_SQLMSG_OK\r\n");
            for (int i = 0; i < 10000; ++i)
                file.write(QStringLiteral("DEMO,B%1,\"Bench item %1, carton\",EA,%2,,,\r\n").arg(i).arg(i % 90 + 0.5).toLatin1());
        }
        return path;
    }
};

std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    // Created by whichever benchmark runs first and then reused, so a filtered run of just one of
    // them works as well.
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void BM_WIImportCsv(benchmark::State& state)
{
    Fixture& f = fixture();
    auto* screen = new frmWIImport;
    screen->Show();
    for (auto _ : state) {
        // Writing the CSV and choosing it are kept off the clock; only the save is timed. The file
        // is rewritten for each iteration, so every import starts with blank status columns.
        state.PauseTiming();
        const QString file = f.productFile();
        screen->chooseFile(file);
        state.ResumeTiming();
        screen->cmdSave();
        // Both counts are checked, since a row may be processed and still fail.
        if (screen->rowsProcessed() != 10000 || screen->rowsFailed() != 0)
            state.SkipWithError("rows lost or failed");
    }
    screen->Unload();
}

void BM_ExportTextFile(benchmark::State& state)
{
    Fixture& f = fixture();
    auto* screen = new frmInterfaceManual;
    screen->Show();
    const QString path = f.folder.filePath(QStringLiteral("out.csv"));
    for (auto _ : state) {
        state.PauseTiming();
        // The query runs while the clock is paused, so the time measured is that of writing the
        // text file. A new recordset is fetched for each iteration.
        auto rs = ExecuteSQL(QStringLiteral("bench_text_rows %1").arg(state.range(0)));
        state.ResumeTiming();
        // The result must equal the number of records, 100,000 here, with no title line counted.
        if (!rs || screen->Export_Text_File(*rs, path) != state.range(0))
            state.SkipWithError("rows lost");
    }
    screen->Unload();
}

} // namespace

// Three iterations are fixed, so the library does not repeat the import until it reaches its own
// minimum time.
BENCHMARK(BM_WIImportCsv)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportTextFile)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setPauseScale(0);
    // Set before any screen exists, so that a message raised during an import or export goes to
    // the scripted answers and the run does not wait for a person.
    platform::setUi(&testsupport::scriptedUi());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Lets events still queued after the screens were unloaded be handled while the database and
    // the fixture exist; both are released next, in that order.
    QCoreApplication::processEvents();
    g_oDatabase.reset();
    g_fixture.reset();
    return 0;
}
