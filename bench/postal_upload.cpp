// The postal file upload against the embedded server (a demo installation in a temporary
// folder, the shared database), pauses off: a post-code file of 100,000 lines staged in
// the upload workspace line by line and imported: goal under 10 s.

#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/SqlText.h"
#include "interfaces/ProcedureInterface.h"
#include "bench/ScreenBenchMain.h"
#include "platform/Database.h"
#include "tests/support/ServerFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Writes a post-code file and times its staging and import as one step. The fixture, which holds
// the installation and the file, is built once on first use, and both iterations read the same
// file from its folder. An iteration loads the file into the workspace, then runs the import
// procedure, whose answer decides whether the run counts. The clean-up given to main drops the
// shared database before the fixture that installed it.
struct Fixture {
    testsupport::ServerInstallation installation;
    QTemporaryDir folder;

    Fixture()
    {
        installation.installAsSharedDatabase();
        QFile lines(folder.filePath(QStringLiteral("POSTCODES.TXT")));
        // Codes run from 100000 to 199999 without a repeat. For i = 99999 the line is
        // 199999,100,Street 2499,Block 89.
        if (lines.open(QIODevice::WriteOnly))
            for (int i = 0; i < 100000; ++i)
                lines.write(QStringLiteral("%1,%2,Street %3,Block %4\r\n")
                                .arg(100000 + i)
                                .arg(i % 300 + 1)
                                .arg(i / 40)
                                .arg(i % 97)
                                .toLatin1());
    }
};

std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void BM_PostCodeUploadAndImport(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString file = f.folder.filePath(QStringLiteral("POSTCODES.TXT"));
    const QString user = Sql_Value(g_oLogin->User_ID(), QStringLiteral("C"));
    for (auto _ : state) {
        if (!Load_Upload_Workspace(QStringLiteral("SG"), QStringLiteral("POSTCODE"), file)) {
            // SkipWithError does not leave a range-for loop by itself, so the break is needed.
            state.SkipWithError("not staged");
            break;
        }
        auto rs = ExecuteSQL(QStringLiteral("singpost_postcode_import  N'SG',  N'POSTCODE', ") + user);
        if (!rs || rs->Eof() || !rs->Text(QStringLiteral("sqlmsg")).startsWith(QLatin1String("100000 post codes"))) {
            state.SkipWithError("lines lost");
            break;
        }
    }
}

} // namespace

// The second iteration imports the same codes again with nothing cleared in between, and must
// still report 100000.
BENCHMARK(BM_PostCodeUploadAndImport)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    return benchsupport::runScreenBenchmarks(argc, argv, [] {}, [] {
        g_oDatabase.reset();
        g_fixture.reset();
    });
}
