// Saving one line of a 2,000-line sales order on the entry screen, end to end: the
// free-stock check, "upd_SO_line", the grid reloaded with every line and scrolled back,
// on the demo installation of the embedded server (the shared database), pauses off. The
// goal is under 250 ms.

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "platform/Clock.h"
#include "sales_orders/frmSOEntry.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <benchmark/benchmark.h>

void torveka_register_sales_orders();

namespace {

constexpr int kLines = 2000;

struct Fixture {
    testsupport::ServerInstallation installation;
    sales_orders::frmSOEntry* screen = nullptr;

    Fixture()
    {
        installation.installAsSharedDatabase();
        // The demo order in data entry, filled to 2,000 lines of an item with stock.
        installation.exec("INSERT INTO sales_order_line (client, sales_order, line_no, item_no, input_uom, input_qty,"
                          " grade, line_status, qty_base)"
                          " WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                          " SELECT 'DEMO', 'SO00000101', i, 'ITEM004', 'EA', 0.1, 'A', 'WAITING', 0.1 FROM n");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sPalletSuffix = QStringLiteral("0");
        g_nPalletSuffixLen = 1;
        g_oLogin->setAccessLvl(50);
        screen = qobject_cast<sales_orders::frmSOEntry*>(forms::createForm(QStringLiteral("frmSOEntry")));
        screen->resize(1400, 900);
        screen->Show();
        screen->cboOrder->setText(QStringLiteral("SO00000101"));
        screen->cmdGet();
        screen->tabPage->Tabs().Item(QStringLiteral("DETAIL"))->setSelected(true);
    }
};

std::unique_ptr<Fixture> g_fixture;

void BM_SaveLineOfTwoThousandLineOrder(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    Fixture& f = *g_fixture;
    if (!f.installation.ok() || f.screen->grdSales->Rows() != kLines + 1) {
        state.SkipWithError("the order did not load with its lines");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Line 1000 amended, as a user does after choosing it in the grid.
        f.screen->txtLineNo->setText(QStringLiteral("1000"));
        f.screen->txtLineStatus->setText(QStringLiteral("WAITING"));
        f.screen->cboItemNo->setText(QStringLiteral("ITEM004"));
        f.screen->cboUOM2->setText(QStringLiteral("EA"));
        f.screen->cboQty2->setText(QStringLiteral("0.1"));
        f.screen->cboGrade->setText(QStringLiteral("A"));
        f.screen->m_dOldLineQty = 0.1;
        state.ResumeTiming();
        f.screen->Save_SO_Line();
        state.PauseTiming();
        if (f.screen->grdSales->Rows() != kLines + 1 || !f.screen->txtLineNo->Text().isEmpty())
            state.SkipWithError("the line was not saved");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveLineOfTwoThousandLineOrder)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setPauseScale(0);
    torveka_register_sales_orders();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_fixture && g_fixture->screen)
        g_fixture->screen->Unload();
    g_fixture.reset();
    g_oDatabase.reset();
    return 0;
}
