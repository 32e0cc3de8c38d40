// Create Transfer on the pick zone transfer screen for 500 ticked rows, end to end: one
// "pick_zone_transfer_process" per row, each a works order with its tasks, on the demo
// installation of the embedded server (the shared database), pauses off. The goal is
// under 5 s.

#include "bench/ScreenBenchMain.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "stock/frmPickZoneTransfer.h"
#include "platform/UiServices.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

void torveka_register_stock();

namespace {

constexpr int kPallets = 500;

struct Fixture {
    testsupport::ServerInstallation installation;
    stock::frmPickZoneTransfer* screen = nullptr;

    Fixture()
    {
        installation.installAsSharedDatabase();
        // The run's closing message is answered, not waited on.
        platform::setUi(&testsupport::scriptedUi());
        // 500 pallets of the rice the demo's released orders need, outside the pick zone.
        installation.exec(QStringLiteral("INSERT INTO stock (client, item, warehouse, location, pallet, qty, grade, uom)"
                                         " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                                         " SELECT 'DEMO', 'ITEM003', 'WH01', 'A-02-05-1', 'PZ' || CAST(i AS TEXT) || '0',"
                                         " 5, 'A', 'EA' FROM n")
                              .arg(kPallets)
                              .toUtf8());
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sPalletSuffix = QStringLiteral("0");
        g_nPalletSuffixLen = 1;
        screen = new stock::frmPickZoneTransfer;
        screen->Load();
        screen->resize(1400, 900);
        screen->Show();
        screen->activate();
        screen->cboWarehouse->setText(QStringLiteral("WH01"));
        screen->cboPickZone->setText(QStringLiteral("P"));
        screen->chkListAll->setValue(1);
        screen->dtpPickDate->setValue(QDate(2099, 12, 31));
        screen->cmdGet();
    }
};

std::unique_ptr<Fixture> g_fixture;

void BM_CreateTransferForFiveHundredRows(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    Fixture& f = *g_fixture;
    if (!f.installation.ok() || f.screen->Grid->Rows() < kPallets + 1) {
        state.SkipWithError("the proposal did not list the pallets");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Fresh proposals: the transfers of the last round taken back.
        f.installation.exec("DELETE FROM wo_task WHERE wo_no IN (SELECT wo_no FROM wo_stock_movement"
                            " WHERE task_type = 'T')");
        f.installation.exec("DELETE FROM wo_stock_movement WHERE task_type = 'T'");
        for (int row = 1; row < f.screen->Grid->Rows(); ++row)
            f.screen->Grid->setTextMatrix(row, 0, QStringLiteral("Y"));
        state.ResumeTiming();
        f.screen->cmdTransfer_Click();
        state.PauseTiming();
        if (testsupport::scriptedUi().prompts().value(0) != u"Required transfers processed.")
            state.SkipWithError("the transfers were not all made");
        testsupport::scriptedUi().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateTransferForFiveHundredRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runScreenBenchmarks(argc, argv, torveka_register_stock, [] {
        if (g_fixture && g_fixture->screen)
            g_fixture->screen->Unload();
        g_fixture.reset();
        g_oDatabase.reset();
    });
}
