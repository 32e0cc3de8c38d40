// The receipt scanner on a line with 2,000 saved scans, from the embedded server (a demo
// installation in a temporary folder, the shared database), pauses off: one scan — the
// call, the grid's new row and the scroll to the end (goal under 20 ms).

#include "bench/ScreenBenchMain.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/MainWindowRef.h"
#include "platform/Clock.h"
#include "receiving/frmReceiptScan.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// A scanner form is opened on one receipt line that already has its scans saved, and each pass
// feeds it one more barcode through the key handler. Only the handler is timed; filling the box
// and counting the rows happen with the clock stopped. The fixture and its grid live through all
// passes, so every successful scan makes the list one row longer for the next.
constexpr int kSavedScans = 2000;

struct Fixture {
    testsupport::ServerInstallation installation;
    receiving::frmReceiptScan* scanner = nullptr;

    Fixture()
    {
        installation.installAsSharedDatabase();
        platform::setUi(&testsupport::scriptedUi());
        installation.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1)"
                          " INSERT INTO receipt_scan (client, receipt_no, pallet_no, line_no, carton_no, barcode_no,"
                          " item_no, qty, grade, status) SELECT 'DEMO', 'RC00000201', 'P00000201', '1', '', 'ITEM001',"
                          " 'ITEM001', 1, 'A', 'PENDING' FROM n",
                          {kSavedScans});
        g_sCurrentClient = QStringLiteral("DEMO");
        scanner = new receiving::frmReceiptScan;
        // These four boxes name the line the scans were saved under. They are filled before Load
        // and Form_Activate so that both find them set.
        scanner->txtClient->setText(QStringLiteral("DEMO"));
        scanner->txtReceiptNo->setText(QStringLiteral("RC00000201"));
        scanner->txtPallet->setText(QStringLiteral("P00000201"));
        scanner->txtLineNo->setText(QStringLiteral("1"));
        scanner->Load();
        scanner->resize(800, 600);
        scanner->Form_Activate();
    }
    ~Fixture()
    {
        if (scanner)
            scanner->Unload();
        platform::setUi(nullptr);
    }
};

std::unique_ptr<Fixture> g_fixture;

void BM_ScanOnALineWithSavedScans(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    Fixture& f = *g_fixture;
    // Checked once before timing: with fewer than 2,001 rows, heading included, the figure would
    // be for a shorter list than the one meant.
    if (!f.installation.ok() || f.scanner->Grid->Rows() < kSavedScans + 1) {
        state.SkipWithError("the saved scans are not listed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const int rows = f.scanner->Grid->Rows();
        f.scanner->txtBarcode->setText(QStringLiteral("ITEM001"));
        int key = 13;
        state.ResumeTiming();
        f.scanner->txtBarcode_KeyPress(key);
        state.PauseTiming();
        // Compared with the count taken in this pass, not with a constant, as the grid keeps
        // growing: 2,001 rows must become 2,002, then 2,003.
        if (f.scanner->Grid->Rows() != rows + 1)
            state.SkipWithError("the scan did not reach the grid");
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ScanOnALineWithSavedScans)->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char** argv)
{
    // No setup is needed, so the first function is empty. The second drops the fixture, whose
    // destructor unloads the scanner, before the shared database is released.
    return benchsupport::runScreenBenchmarks(argc, argv, [] {}, [] {
        g_fixture.reset();
        g_oDatabase.reset();
        setMainWindowWidget(nullptr);
    });
}
