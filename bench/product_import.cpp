// The tools screen's product import on the embedded server (a demo installation in a
// temporary folder, the shared database), pauses off: a file of 10,000 product lines,
// every one a call of its own updating a demo product, the logs written and the file
// moved to the processed folder (goal under 5 s).

#include "admin/misc_tools/frmMiscTool.h"
#include "bench/ScreenBenchMain.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "platform/UserFiles.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times the upload of a product file through the screen's own method, with the writing of the file
// and the check of the outcome kept off the clock. The fixture sets the global login's data path,
// the client, the UI and the user folder before it creates the screen, and its destructor resets
// the UI and the user folder. The scripted UI carries the result back: it is emptied before an
// upload, and its last message must then give the full count.
struct Fixture {
    testsupport::ServerInstallation installation;
    QTemporaryDir folder;
    frmMiscTool* screen = nullptr;

    Fixture()
    {
        installation.installAsSharedDatabase();
        platform::setUi(&testsupport::scriptedUi());
        platform::setUserFilesFolder(folder.filePath(QStringLiteral("user")));
        g_oLogin->m_dataPath = folder.path();
        g_sCurrentClient = QStringLiteral("DEMO");
        screen = new frmMiscTool;
        screen->Show();
        screen->activate();
    }
    // The screen is unloaded first, while the scripted UI is still set and the installation and
    // folder, destroyed after this body, still exist.
    ~Fixture()
    {
        if (screen)
            screen->Unload();
        platform::setUi(nullptr);
        platform::setUserFilesFolder(QString());
    }
    QString writeFile() const
    {
        const QString path = folder.filePath(QStringLiteral("PRODUCTS.CSV"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            for (int i = 0; i < 10000; ++i)
                file.write(QStringLiteral("ITEM00%1,\"Imported, line %2\",,,,Y,N,N,N,N,N,N,N,N,A,%3,N,1,2.5,0.01,5,"
                                          "100,365\r\n")
                               .arg(i % 3 + 1)
                               .arg(i)
                               .arg(i % 50)
                               .toLatin1());
        return path;
    }
};

void BM_ImportTenThousandProductLines(benchmark::State& state)
{
    Fixture f;
    if (!f.installation.ok()) {
        state.SkipWithError(f.installation.error().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = f.writeFile();
        testsupport::scriptedUi().clear();
        state.ResumeTiming();
        f.screen->Upload_Products(path);
        state.PauseTiming();
        const auto& messages = testsupport::scriptedUi().messages();
        // The space before 10000 keeps a longer number such as 110000 from matching.
        if (messages.isEmpty() || !messages.last().prompt.endsWith(QLatin1String(" 10000 record(s) uploaded.")))
            state.SkipWithError("lines refused");
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ImportTenThousandProductLines)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    return benchsupport::runScreenBenchmarks(argc, argv, [] {}, [] {
        g_oDatabase.reset();
        setMainWindowWidget(nullptr);
    });
}
