// The scanned put-away screen on a receipt of 500 pallets from the embedded server (a
// demo installation in a temporary folder, the shared database), pauses off: one pallet
// confirmed at its location (the call, the answer's message and the pallet list read
// again). Goal: under 100 ms.

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/MainWindowRef.h"
#include "inbound/frmNBPutaway.h"
#include "platform/Clock.h"
#include "bench/ScreenBenchMain.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <benchmark/benchmark.h>

namespace {

// Times the confirming of one pallet after another on a screen that already lists a whole receipt.
// The fixture inserts the receipt and its lines by SQL, then opens the screen and fetches the
// receipt, so that this cost stays outside the measurement. An iteration fills the pallet and
// location boxes with the timer stopped, times the update alone, then judges it by the grid and by
// the last message the scripted UI received.
constexpr int kPallets = 500;
const QString kReceipt = QStringLiteral("BENCHPA01");

struct Fixture {
    testsupport::ServerInstallation installation;
    inbound::frmNBPutaway* screen = nullptr;

    Fixture()
    {
        installation.installAsSharedDatabase();
        platform::setUi(&testsupport::scriptedUi());
        installation.exec("INSERT INTO receipt_header (client, receipt_no, receipt_type, status, warehouse,"
                          " loc_assign_flag) VALUES ('DEMO', ?1, 'NORMAL', 'DATA ENTRY', 'WH01', 'SYSTEM')",
                          {kReceipt});
        installation.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2)"
                          " INSERT INTO receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom,"
                          " input_qty, base_qty, grade, width, depth, height, weight, status)"
                          " SELECT 'DEMO', ?1, i, 'BP' || i || '0', 'ITEM003', 'EA', 10, 10, 'A', 300, 200, 150, 5,"
                          " 'WAITING' FROM n",
                          {kReceipt, kPallets});
        g_sCurrentClient = QStringLiteral("DEMO");
        screen = new inbound::frmNBPutaway;
        screen->Show();
        screen->cmdClear();
        controls::ctl<controls::ComboBox>(screen, QStringLiteral("cboReceiptNo"))->setText(kReceipt);
        screen->cmdGet();
    }
    // Unloading comes before setUi(nullptr), so a message raised while the screen closes still
    // meets the scripted UI.
    ~Fixture()
    {
        if (screen)
            screen->Unload();
        platform::setUi(nullptr);
    }
};

void BM_ConfirmPalletLocation(benchmark::State& state)
{
    Fixture f;
    if (!f.installation.ok()) {
        state.SkipWithError(f.installation.error().toStdString().c_str());
        return;
    }
    auto* pallet = controls::ctl<controls::TextBox>(f.screen, QStringLiteral("txtPallet"));
    auto* location = controls::ctl<controls::TextBox>(f.screen, QStringLiteral("txtLocation"));
    auto* pallets = controls::ctl<controls::FlexGrid>(f.screen, QStringLiteral("grdPallet"));
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pallet->setText(QStringLiteral("BP%1").arg(++next));
        // Uses next as just incremented: 7 gives A-01-03-2. The two remainders together run
        // through ten locations before they repeat.
        location->setText(QStringLiteral("A-01-0%1-%2").arg(1 + next % 5).arg(1 + next % 2));
        testsupport::scriptedUi().clear();
        state.ResumeTiming();
        f.screen->Update_Putaway_Location();
        state.PauseTiming();
        // 501 rows are the heading and all 500 pallets, so a confirmed pallet must stay in the
        // list. The empty test guards last(), which needs at least one message.
        if (pallets->Rows() != kPallets + 1 || testsupport::scriptedUi().messages().isEmpty()
            || testsupport::scriptedUi().messages().last().style != platform::vbInformation)
            state.SkipWithError("the pallet was not put away");
        state.ResumeTiming();
    }
}

} // namespace

// The 50 iterations take pallets 1 to 50; more than 500 would run past the receipt's lines.
BENCHMARK(BM_ConfirmPalletLocation)->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char** argv)
{
    return benchsupport::runScreenBenchmarks(argc, argv, [] {}, [] {
        g_oDatabase.reset();
        setMainWindowWidget(nullptr);
    });
}
