// Loading the merge screen's plan grid with 2,000 orders and colouring each order's number
// by its last two columns, against the recording database (the screen's own work, not the
// server's), pauses off. The goal is under 500 ms.

#include "bench/ScreenBenchMain.h"
#include "controls/FlexGrid.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Clock.h"
#include "sales_orders/frmSOMerge.h"
#include "tests/support/RecordingDatabase.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The recording database is given canned answers for the column titles and the plan, then the
// merge screen is created by its registered name and shown. Each pass calls Load_Plan on that same
// screen and checks the row count with the clock stopped. The form registration must run before
// the fixture is built, so it is passed as the setup step, while the fixture waits for the first
// benchmark.
void torveka_register_sales_orders();

namespace {

constexpr int kOrders = 2000;

struct Fixture {
    testsupport::RecordingDatabase db;
    sales_orders::frmSOMerge* screen = nullptr;

    Fixture()
    {
        using testsupport::Response;
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        g_sCurrentClient = QStringLiteral("DEMO");
        // One title row for each of the six plan columns below, in the same order.
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Sel", 4, "C", 0}, {"Customer", 10, "L", 0}, {"Order No", 13, "L", 0},
                              {"Customer Name", 22, "L", 0}, {"Lines", 6, "R", 0}, {"Covered", 8, "R", 0}}));
        QList<QVariantList> rows;
        // Values follow from the index: order 57 is SO00000057 for CUST07 with 4 lines, 2 of them
        // covered. Coverage cycles from 0 to 4, so none, part and full each occur throughout the
        // grid.
        for (int i = 0; i < kOrders; ++i)
            rows.append({"N", QStringLiteral("CUST%1").arg(i % 50, 2, 10, QLatin1Char('0')),
                         QStringLiteral("SO%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("Customer %1").arg(i),
                         4, i % 5});
        db.on(QStringLiteral("shipment_plan_get"),
              Response::rows({"sel", "Customer", "Order_No", "customer_name", "line_count", "lines_covered"}, rows));
        // Created only after both answers are registered, so that anything the form asks for while
        // opening is already answered.
        screen = qobject_cast<sales_orders::frmSOMerge*>(forms::createForm(QStringLiteral("frmSOMerge")));
        screen->resize(1400, 900);
        screen->Show();
    }
};

std::unique_ptr<Fixture> g_fixture;

void BM_LoadAndColourTwoThousandPlans(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    Fixture& f = *g_fixture;
    for (auto _ : state) {
        f.screen->Load_Plan();
        state.PauseTiming();
        // The 2,000 orders and the heading row.
        if (f.screen->grdPlan->Rows() != kOrders + 1)
            state.SkipWithError("the plans did not load");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAndColourTwoThousandPlans)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runScreenBenchmarks(argc, argv, [] { torveka_register_sales_orders(); }, [] {
        // The screen is unloaded first because the recording database is a member of the fixture
        // and goes with it.
        if (g_fixture && g_fixture->screen)
            g_fixture->screen->Unload();
        g_fixture.reset();
    });
}
