// Opening a screen, pauses off, on the demo installation of the embedded server (the
// shared database): the product screen (frmProduct, some 300 controls looked up by name
// some 600 times as it loads) made, shown, loaded and closed again. What a screen costs
// to open beyond its calls is its controls; a look-up by name should cost next to
// nothing.

#include "bench/ScreenBenchMain.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QWidget>
#include <memory>
#include <benchmark/benchmark.h>

void torveka_register_products();

namespace {

struct Fixture {
    testsupport::ServerInstallation installation;
    Fixture()
    {
        installation.installAsSharedDatabase();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_oLogin->setAccessLvl(50);
    }
};

std::unique_ptr<Fixture> g_fixture;

void BM_OpenProductScreen(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    if (!g_fixture->installation.ok()) {
        state.SkipWithError("no installation");
        return;
    }
    for (auto _ : state) {
        QWidget* screen = forms::createForm(QStringLiteral("frmProduct"));
        if (!screen) {
            state.SkipWithError("frmProduct is not registered");
            return;
        }
        screen->resize(1400, 900);
        screen->show();
        QCoreApplication::processEvents();
        delete screen;
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenProductScreen)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runScreenBenchmarks(argc, argv, torveka_register_products, [] {
        g_fixture.reset();
        g_oDatabase.reset();
    });
}
