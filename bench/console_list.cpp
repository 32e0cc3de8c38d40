// The sales-order console with 10,000 released orders on the demo installation of the
// embedded server (the shared database), pauses off: the list load ("frmManage2_grid_get"
// into the grid, coloured by date and status) has a goal under 1 s; a row click with the
// selection recount (totals, selected-order list, the items count asked of the server)
// under 30 ms; the selected-only view switched on or off over the whole list under 50 ms
// each way.

#include "controls/FlexGrid.h"
#include "delivery/frmManage.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// Opens the sales-order screen once over the seeded orders and times three of its handlers by
// calling them directly. The benchmarks share one Fixture, made by fixture() on first use, so the
// loaded list and the selection carry over from one benchmark to the next. main() turns pauses off
// and calls torveka_register_delivery() before any benchmark, as the fixture creates the screen by
// its name, and takes the screen and database down while the application object still exists.
void torveka_register_delivery();

namespace {

// The seeding statement repeats this number as a literal, so the two must change together.
constexpr int kOrders = 10000;

struct Fixture {
    testsupport::ServerInstallation installation;
    delivery::frmManage* screen = nullptr;
    controls::FlexGrid* grid = nullptr;

    Fixture()
    {
        installation.installAsSharedDatabase();
        // Adding i to 100000 gives BM100001 to BM110000, all of one length, so that sorting them
        // as text is also sorting them by number.
        installation.exec("INSERT INTO sales_order (client, sales_order, customer, status, order_type, warehouse,"
                          " currency, priority)"
                          " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)"
                          " SELECT 'DEMO', 'BM' || CAST(100000 + i AS TEXT), 'CUST01', 'WAITING', 'NORMAL', 'WH01',"
                          " 'MYR', 50 FROM n");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        g_oLogin->setAccessLvl(50);
        screen = qobject_cast<delivery::frmManage*>(forms::createForm(QStringLiteral("frmManage")));
        // The tag is set before the screen is shown and activated; fixture() then checks that the
        // screen came up in mode MNGSO.
        screen->setTag(QStringLiteral("g_fManageSO"));
        screen->resize(1500, 900);
        screen->Show();
        screen->activate();
        grid = screen->findChild<controls::FlexGrid*>(QStringLiteral("Grid"));
    }
};

// Held here and not as a static inside fixture(), so that main() can destroy it before the
// application object goes.
std::unique_ptr<Fixture> g_fixture;

// On null the benchmark is already marked as failed, so the caller only has to return.
Fixture* fixture(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    if (!g_fixture->installation.ok() || g_fixture->screen->mode() != u"MNGSO") {
        state.SkipWithError("the console did not open in its sales-order mode");
        return nullptr;
    }
    return g_fixture.get();
}

void BM_ConsoleListOfTenThousandOrders(benchmark::State& state)
{
    Fixture* f = fixture(state);
    if (!f)
        return;
    for (auto _ : state) {
        f->screen->cmdGet();
        state.PauseTiming();
        // The extra one is the heading row, which makes 10,001. The test is for fewer, so orders
        // already in the installation do no harm.
        if (f->grid->Rows() < kOrders + 1)
            state.SkipWithError("the list did not load every order");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConsoleListOfTenThousandOrders)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RowClickWithRecount(benchmark::State& state)
{
    Fixture* f = fixture(state);
    if (!f)
        return;
    // A filter on the command line can run this benchmark alone, with no list loaded yet. Loading
    // it here keeps that out of the measured time.
    if (f->grid->Rows() < kOrders + 1)
        f->screen->cmdGet();
    int row = 1;
    for (auto _ : state) {
        f->grid->setRow(row);
        f->screen->Grid_Click();
        row = row % 50 + 500;
    }
}
BENCHMARK(BM_RowClickWithRecount)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SelectedOnlyViewOnAndOff(benchmark::State& state)
{
    Fixture* f = fixture(state);
    if (!f)
        return;
    if (f->grid->Rows() < kOrders + 1)
        f->screen->cmdGet();
    // Rows near the top, in the middle and near the end are clicked before timing starts, so the
    // selection is spread over the whole list.
    for (int row : {3, 4000, 9000}) {
        f->grid->setRow(row);
        f->screen->Grid_Click();
    }
    for (auto _ : state) {
        // The view is read before the click because the check below looks for a change, whichever
        // way the switch goes.
        const bool before = f->screen->listingAll();
        f->screen->cmdListSelect_Click();
        state.PauseTiming();
        if (f->screen->listingAll() == before)
            state.SkipWithError("the view did not switch");
        state.ResumeTiming();
    }
}
// Each iteration switches the view once, so ten make five switches each way and the reported time
// is the average of both directions.
BENCHMARK(BM_SelectedOnlyViewOnAndOff)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setPauseScale(0);
    torveka_register_delivery();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixture is missing when no benchmark that needs it ran. The screen is unloaded first,
    // while its database is still there.
    if (g_fixture && g_fixture->screen)
        g_fixture->screen->Unload();
    g_fixture.reset();
    g_oDatabase.reset();
    return 0;
}
