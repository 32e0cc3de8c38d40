// The despatch packing screen on the embedded server (a demo installation in a temporary
// folder, the shared database): a picked order of 200 lines packed line by line into one
// carton with Add, each Add a save and both grids read again, as the packer works through
// a long order (goal: the 200 lines under 10 s, so each Add answers well under a tenth of
// a second even as the carton fills).

#include "bench/ScreenBenchMain.h"
#include "controls/ComboBox.h"
#include "controls/Controls.h"
#include "controls/FlexGrid.h"
#include "framework/GlobalsStartUp.h"
#include "framework/Globals.h"
#include "framework/MainWindowRef.h"
#include "packing/frmPackDespatch.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 200;

struct Fixture {
    testsupport::ServerInstallation installation;
    frmPackDespatch* screen = nullptr;

    Fixture()
    {
        installation.installAsSharedDatabase();
        platform::setUi(&testsupport::scriptedUi());
        g_sCurrentClient = QStringLiteral("DEMO");
        screen = new frmPackDespatch;
        screen->Show();
        screen->activate();
    }
    ~Fixture()
    {
        if (screen)
            screen->Unload();
        platform::setUi(nullptr);
    }
    // A picked order of CUST01 with `kLines` lines of 3 ITEM003 each.
    bool order(const QString& number)
    {
        if (!installation.exec("INSERT INTO sales_order (client, sales_order, customer, status, warehouse)"
                               " VALUES ('DEMO', ?1, 'CUST01', 'PICKED', 'WH01')",
                               {number}))
            return false;
        for (int line = 1; line <= kLines; ++line)
            if (!installation.exec("INSERT INTO sales_order_line (client, sales_order, line_no, item_no, grade,"
                                   " line_status, qty_base, qty_allocated, qty_picked)"
                                   " VALUES ('DEMO', ?1, ?2, 'ITEM003', 'A', 'PICKED', 3, 3, 3)",
                                   {number, line}))
                return false;
        return true;
    }
};

void BM_PackTwoHundredLinesOneByOne(benchmark::State& state)
{
    Fixture f;
    if (!f.installation.ok()) {
        state.SkipWithError(f.installation.error().toStdString().c_str());
        return;
    }
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString number = QStringLiteral("SO-BENCH-%1").arg(++run);
        if (!f.order(number)) {
            state.SkipWithError("the order could not be made");
            break;
        }
        f.screen->cmdClear();
        f.screen->cboClient->setText(QStringLiteral("DEMO"));
        f.screen->cboOrderNo->setText(number);
        f.screen->Load_Despatch_Order_Lines();
        f.screen->cboPallet->setText(QStringLiteral("PB%1").arg(run));
        f.screen->cboCarton->setText(QStringLiteral("CB%1").arg(run));
        state.ResumeTiming();
        for (int i = 0; i < kLines && f.screen->grdOrderItem->Rows() > 1; ++i) {
            f.screen->grdOrderItem->setRow(1);
            f.screen->grdOrderItem_Click();
            f.screen->cmdAdd_Click();
        }
        state.PauseTiming();
        if (f.screen->grdOrderItem->Rows() != 1 || f.screen->grdCarton->Rows() != kLines + 1)
            state.SkipWithError("not every line was packed");
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_PackTwoHundredLinesOneByOne)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    return benchsupport::runScreenBenchmarks(argc, argv, [] {}, [] {
        g_oDatabase.reset();
        setMainWindowWidget(nullptr);
    });
}
