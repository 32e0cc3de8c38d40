// The location screens on the embedded server, pauses off:
//
// - BM_LevelMap: one level of a warehouse of 100 aisles and 200 bay-and-slot positions
//   (20,000 locations) drawn on the standalone map, zoning and status; goal under 1 s.
// - BM_SaveMarkedLocations: Save on the warehouse set-up's LOC_MAINT tab with 1,000
//   listed locations all marked (one redefinition each); goal under 3 s.

#include "config/LocationMap.h"
#include "config/frmLocationZoning.h"
#include "config/frmWhseSetup.h"
#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// Declared at global scope because a declaration inside the unnamed namespace below would name a
// different function. The fixture calls it before either benchmark asks forms::create for a screen
// by name.
void torveka_register_config();

namespace {

// Level 9 of WH01: aisles M001 to M100 (zones A, B, C in turn), bays 001 to 100, slots
// 01 and 02; a pallet in every seventh. Aisle BM of WH02: 1,000 racks of zone A.
const char* const kLocations[] = {
    "INSERT INTO location (warehouse, location, zone, aisle, bay, level, slot, location_type, max_pallets, status)"
    " WITH RECURSIVE a(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM a WHERE i < 100),"
    " b(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM b WHERE j < 200)"
    " SELECT 'WH01', printf('M%03d-%03d-9-%02d', i, (j + 1) / 2, 2 - j % 2),"
    " CASE i % 3 WHEN 0 THEN 'A' WHEN 1 THEN 'B' ELSE 'C' END, printf('M%03d', i), printf('%03d', (j + 1) / 2),"
    " '9', printf('%02d', 2 - j % 2), 'RACKS', 1, 'AVAIL' FROM a, b",
    "INSERT INTO stock (client, item, warehouse, location, pallet, qty, uom)"
    " SELECT 'DEMO', 'ITEM001', 'WH01', location, 'BM' || location, 1, 'EA' FROM location"
    " WHERE warehouse = 'WH01' AND level = '9' AND bay LIKE '%7'",
    "INSERT INTO location (warehouse, location, zone, aisle, bay, level, slot, location_type, max_pallets,"
    " phy_height, phy_width, phy_depth, height, width, depth, status)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)"
    " SELECT 'WH02', printf('BM-%03d-1-01', i), 'A', 'BM', printf('%03d', i), '1', '01', 'RACKS', 1,"
    " 2000, 1200, 1000, 1800, 1100, 900, 'AVAIL' FROM n",
};

// One seeded installation shared by both benchmarks. ready turns true only at the end of the
// constructor, so a failed statement leaves it false and the benchmarks skip instead of timing a
// half-filled warehouse.
struct Fixture {
    testsupport::ServerInstallation installation;
    bool ready = false;

    Fixture()
    {
        // Order matters: the stock statement selects from the locations inserted just before it.
        // Positions j = 1 and 2 give bay 001 slots 01 and 02, j = 3 gives bay 002 slot 01, so 200
        // positions are 100 bays of two slots. Pallets go to bays ending in 7, ten per aisle,
        // which is 2,000 of the 20,000 seeded locations.
        for (const char* sql : kLocations)
            if (!installation.exec(sql))
                return;
        installation.installAsSharedDatabase();
        // The registry is emptied first and filled after; the other way round the forms would be
        // gone again.
        forms::resetRegistry();
        torveka_register_config();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        ready = true;
    }
};

std::unique_ptr<Fixture> g_fixture;

// Built on first use, after main has set up the application and outside the timing loops, so that
// the seeding is not measured.
Fixture& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

// Callers use the result unchecked, so name must be that of a control of type T on the form.
template <class T>
T* child(QWidget* form, const char* name)
{
    return controls::ctl<T>(form, QString::fromLatin1(name));
}

// Sets the row before raising the signal, because a handler of Click looks at the current row.
// Directly connected handlers have finished when this returns.
void clickRow(controls::FlexGrid* grid, int row)
{
    grid->setRow(row);
    emit grid->Click();
}

// The search starts below the header row, which leaves 0 free to mean "not found".
int rowOf(const controls::FlexGrid* grid, const QString& text, int col)
{
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, col) == text)
            return r;
    return 0;
}

void BM_LevelMap(benchmark::State& state)
{
    if (!fixture().ready) {
        state.SkipWithError("no installation");
        return;
    }
    auto* screen = forms::create<frmLocationZoning>(QStringLiteral("frmLocationZoning"));
    screen->Show();
    auto* warehouses = child<controls::FlexGrid>(screen, "grdWhse");
    // Choosing the warehouse comes first, since the level looked up below must be among the levels
    // of WH01.
    clickRow(warehouses, rowOf(warehouses, QStringLiteral("WH01"), 0));
    auto* levels = child<controls::FlexGrid>(screen, "grdLevel");
    auto* map = child<controls::FlexGrid>(screen, "grdWhseLayout");
    const int level = rowOf(levels, QStringLiteral("9"), 0);
    // Argument 0 draws the map as the screen opens, argument 1 after switching to the STATUS tab.
    const bool status = state.range(0) == 1;
    if (status)
        child<controls::TabStrip>(screen, "tabOption")->setSelectedItem(
            child<controls::TabStrip>(screen, "tabOption")->Tabs().Item(QStringLiteral("STATUS")));
    for (auto _ : state) {
        levels->setRow(level);
        // Calls the map's handler directly rather than through the grid's signal, so only the
        // drawing of the map is timed and not whatever else is connected to Click.
        screen->locationMap()->grdLevel_Click();
    }
    // Shown beside the time, less the header row, so that a fast figure from a half-empty map
    // would stand out.
    state.counters["rows"] = double(map->Rows() - 1);
    state.counters["columns"] = double(map->Cols());
    screen->Unload();
    // Handles events still queued after the unload, so that they do not fall into the next
    // benchmark's time.
    QCoreApplication::processEvents();
}
BENCHMARK(BM_LevelMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveMarkedLocations(benchmark::State& state)
{
    if (!fixture().ready) {
        state.SkipWithError("no installation");
        return;
    }
    auto* screen = forms::create<frmWhseSetup>(QStringLiteral("frmWhseSetup"));
    screen->Load();
    // Set between Load and Show, so that the tag is in place for whatever runs when the screen is
    // shown and activated.
    screen->setTag(QStringLiteral("g_fLocation"));
    screen->Show();
    screen->activate();
    auto* list = child<controls::FlexGrid>(screen, "Grid");
    // Warehouse, tab and aisle are chosen in this order, each narrowing the next. The same grid
    // lists the warehouses here and the locations later, which is why the row count at the end is
    // taken from it.
    clickRow(list, rowOf(list, QStringLiteral("WH02"), 0));
    auto* tabs = child<controls::TabStrip>(screen, "tabPage");
    tabs->setSelectedItem(tabs->Tabs().Item(QStringLiteral("LOC_MAINT")));
    auto* aisles = child<controls::FlexGrid>(screen, "grdAisle");
    clickRow(aisles, rowOf(aisles, QStringLiteral("BM"), 0));
    for (auto _ : state) {
        state.PauseTiming();
        // Marks the lines again before each save, off the clock, so that all three iterations
        // start with every line marked.
        screen->Set_Location_Flags(QStringLiteral("Y"));
        state.ResumeTiming();
        screen->Save_Locations();
    }
    state.counters["marked rows"] = double(list->Rows() - 1);
    screen->Unload();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_SaveMarkedLocations)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setPauseScale(0);
    platform::setUi(&testsupport::scriptedUi()); // message boxes answered, never shown
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Released here, while the QApplication still exists; left to static destruction, the fixture
    // would outlive it.
    g_fixture.reset();
    g_oDatabase.reset();
    return 0;
}
