// The receipt screen on a 5,000-line receipt from the embedded server (a demo
// installation in a temporary folder, the shared database), pauses off: the detail grid
// loaded whole (goal under 500 ms), and one line saved by pallet with its one-row refresh
// of the grid (goal under 50 ms).

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/MainWindowRef.h"
#include "platform/Clock.h"
#include "receiving/frmReceipt.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 5000;
const QString kReceipt = QStringLiteral("BENCH0001");

struct Fixture {
    testsupport::ServerInstallation installation;
    receiving::frmReceipt* screen = nullptr;

    Fixture()
    {
        installation.installAsSharedDatabase();
        platform::setUi(&testsupport::scriptedUi());
        installation.exec("INSERT INTO receipt_header (client, receipt_no, receipt_type, status, warehouse,"
                          " loc_assign_flag) VALUES ('DEMO', ?1, 'NORMAL', 'DATA ENTRY', 'WH01', 'SYSTEM')",
                          {kReceipt});
        installation.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2)"
                          " INSERT INTO receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom,"
                          " input_qty, base_qty, grade, status)"
                          " SELECT 'DEMO', ?1, i, 'B' || i || '0', 'ITEM003', 'EA', 10, 10, 'A', 'WAITING' FROM n",
                          {kReceipt, kLines});
        g_sCurrentClient = QStringLiteral("DEMO");
        screen = new receiving::frmReceipt;
        screen->Load();
        screen->setTag(receiving::kTagIncoming);
        screen->Show();
        screen->activate();
        // cmdGet takes no argument, so the receipt number has to be in its box before the call.
        screen->cboReceiptNo->setText(kReceipt);
        screen->cmdGet();
    }
    // Members are destroyed after this body, so the screen unloads while the installation still
    // exists and the scripted answers are still in place.
    ~Fixture()
    {
        if (screen)
            screen->Unload();
        platform::setUi(nullptr);
    }
};

std::unique_ptr<Fixture> g_fixture;

// Built on the first call and not as a plain static, because the screen is a widget and needs the
// QApplication that main creates.
Fixture& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void BM_LoadReceiptDetailGrid(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.installation.ok()) {
        state.SkipWithError(f.installation.error().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        f.screen->Load_Receipt_Detail_Grid();
        state.PauseTiming();
        // The heading takes one row, so 5,000 lines give 5,001. More rows pass too, since lines
        // saved through the shared fixture add to them.
        if (f.screen->Grid->Rows() < kLines + 1)
            state.SkipWithError("lines lost");
        state.ResumeTiming();
    }
}

void BM_SaveLineWithRefresh(benchmark::State& state)
{
    Fixture& f = fixture();
    receiving::frmReceipt* s = f.screen;
    int pallet = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s->txtLineNo->setText(QString());
        s->cboItemNo->setText(QStringLiteral("ITEM003"));
        s->cboUOM2->Clear();
        s->cboUOM2->AddItem(QStringLiteral("EA"));
        s->cboUOM2->setListIndex(0);
        s->cboLocation->setText(QString());
        // A different pallet for each pass: BX1, BX2 and so on.
        s->cboPallet->setText(QStringLiteral("BX%1").arg(++pallet));
        s->txtQty2->setText(QStringLiteral("5"));
        const int rows = s->Grid->Rows();
        state.ResumeTiming();
        s->Add_Receipt_Line();
        state.PauseTiming();
        if (s->Grid->Rows() != rows + 1)
            state.SkipWithError("the line did not reach the grid");
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LoadReceiptDetailGrid)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveLineWithRefresh)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so the default must be set
    // before; a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setPauseScale(0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Reset here because the global would otherwise outlive app, which is local to main.
    g_fixture.reset();
    g_oDatabase.reset();
    setMainWindowWidget(nullptr);
    return 0;
}
