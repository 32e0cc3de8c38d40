// The label screen on the embedded server (a demo installation in a temporary folder,
// the shared database), pauses off: 1,000 labels generated from a total and a pack
// quantity and saved, each line a call of its own, the grid read back (goal under 5 s;
// the window keeps painting meanwhile).

#include "bench/ScreenBenchMain.h"
#include "controls/Controls.h"
#include "framework/GlobalsStartUp.h"
#include "framework/Globals.h"
#include "framework/MainWindowRef.h"
#include "platform/Clock.h"
#include "tasks/frmLabels.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct Fixture {
    testsupport::ServerInstallation installation;
    frmLabels* screen = nullptr;

    Fixture()
    {
        installation.installAsSharedDatabase();
        platform::setUi(&testsupport::scriptedUi());
        g_sCurrentClient = QStringLiteral("DEMO");
        screen = new frmLabels;
        screen->Show();
        screen->activate();
        controls::setText(controls::findControl(screen, QStringLiteral("cboJobNo")), QStringLiteral("LJ00000001"));
    }
    ~Fixture()
    {
        if (screen)
            screen->Unload();
        platform::setUi(nullptr);
    }
    void set(const char* name, const QString& value)
    {
        controls::setText(controls::findControl(screen, QString::fromLatin1(name)), value);
    }
};

void BM_GenerateAndSaveThousandLabels(benchmark::State& state)
{
    Fixture f;
    if (!f.installation.ok()) {
        state.SkipWithError(f.installation.error().toStdString().c_str());
        return;
    }
    auto* grid = controls::ctl<controls::FlexGrid>(f.screen, QStringLiteral("grdLabel"));
    for (auto _ : state) {
        state.PauseTiming();
        grid->setRows(1);
        f.set("cboItem", QStringLiteral("ITEM003"));
        f.set("txtIssueQty", QStringLiteral("10000"));
        f.set("txtPackQty", QStringLiteral("10"));
        f.set("txtLabelReqd", QStringLiteral("1000"));
        state.ResumeTiming();
        f.screen->cmdGenerate_Click();
        const bool saved = f.screen->Save_Label_Lines();
        state.PauseTiming();
        if (!saved || grid->Rows() != 1001)
            state.SkipWithError("the labels did not come back");
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_GenerateAndSaveThousandLabels)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return benchsupport::runScreenBenchmarks(argc, argv, [] {}, [] {
        g_oDatabase.reset();
        setMainWindowWidget(nullptr);
    });
}
