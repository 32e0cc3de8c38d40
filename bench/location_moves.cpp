// A location-to-location move by a double-click, end to end: the move call and both
// grids reloaded, between two locations of 2,000 stock lines each, on the demo
// installation of the embedded server (the shared database), pauses off. The goal is
// under 300 ms.

#include "bench/ScreenBenchMain.h"
#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "stock/frmStockMaintain.h"
#include "tests/support/ServerFixture.h"

// Kept outside the unnamed namespace so that it links to the global function; main hands it to the
// benchmark runner.
void torveka_register_stock();

namespace {

// Used by the seeding and by the row checks alike, so both follow when it changes.
constexpr int kLines = 2000;

// Keeps one open screen for the whole run. There is no destructor to close it: main unloads it
// before the fixture goes.
struct Fixture {
    testsupport::ServerInstallation installation;
    stock::frmStockMaintain* screen = nullptr;

    Fixture()
    {
        // The inserts that follow go to the shared database. In them %1 takes the line count and
        // both %2 the location, giving pallets B-01-05-1-1 to B-01-05-1-2000 for the first
        // location.
        installation.installAsSharedDatabase();
        // Two locations of 2,000 lines each, every line on a pallet of its own.
        for (const char* location : {"B-01-05-1", "B-01-05-2"})
            installation.exec(QStringLiteral(
                                  "INSERT INTO stock (client, item, warehouse, location, pallet, qty, grade, uom)"
                                  " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                                  " SELECT 'DEMO', 'ITEM004', 'WH01', '%2', '%2-' || CAST(i AS TEXT), 5, 'A', 'EA'"
                                  " FROM n")
                                  .arg(kLines)
                                  .arg(QString::fromLatin1(location))
                                  .toUtf8());
        // These globals are set before the screen is constructed, so that it finds them while
        // loading.
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        g_sPalletSuffix = QStringLiteral("0");
        // Must stay equal to the length of the suffix above, here one character.
        g_nPalletSuffixLen = 1;
        screen = new stock::frmStockMaintain;
        screen->Load();
        screen->setTag(stock::kTagLoc2Loc);
        screen->resize(1400, 900);
        screen->Show();
        screen->activate();
        screen->cboWhseFrom->setText(QStringLiteral("WH01"));
        screen->cboWhseTo->setText(QStringLiteral("WH01"));
        screen->cboLocationFrom->setText(QStringLiteral("B-01-05-1"));
        screen->cboLocationTo->setText(QStringLiteral("B-01-05-2"));
        screen->cboDocRef->setText(QStringLiteral("BENCH-L2L"));
        screen->Load_Location_Lines(screen->grdFrom, QStringLiteral("WH01"), QStringLiteral("B-01-05-1"), QString());
    }
};

std::unique_ptr<Fixture> g_fixture;

void BM_DoubleClickMoveBetweenTwoThousandLineLocations(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    Fixture& f = *g_fixture;
    // 2,000 lines and the header row make 2,001; fewer means the seeding or the listing failed.
    if (!f.installation.ok() || f.screen->grdFrom->Rows() != kLines + 1) {
        state.SkipWithError("the FROM location did not list its lines");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass takes a line away (2,001 rows, then 2,000, and so on), so the check compares
        // with the count just before the move.
        const int before = f.screen->grdFrom->Rows();
        f.screen->grdFrom->setRow(1);
        // A real double-click delivers a click first; it is replayed here off the clock, so only
        // the move and the reloads are timed.
        f.screen->grdFrom_Click();
        state.ResumeTiming();
        f.screen->grdFrom_DblClick();
        state.PauseTiming();
        // The first move leaves the TO grid at 2,002 rows: header, 2,000 lines and the new one.
        // Later moves add more, hence a lower bound.
        if (f.screen->grdFrom->Rows() != before - 1 || f.screen->grdTo->Rows() < kLines + 2)
            state.SkipWithError("the line did not move");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DoubleClickMoveBetweenTwoThousandLineLocations)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runScreenBenchmarks(argc, argv, torveka_register_stock, [] {
        // The benchmark may have been filtered out, leaving no fixture. Otherwise the screen is
        // unloaded while its installation still exists.
        if (g_fixture && g_fixture->screen)
            g_fixture->screen->Unload();
        g_fixture.reset();
        g_oDatabase.reset();
    });
}
