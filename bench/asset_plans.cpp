// Maintenance plans and requests on the embedded server (a demo installation in a
// temporary folder, the shared database): a plan of 100 tasks with 5 parts lines each,
// every line saved as the plan screen saves it (the plan's cost and time worked out again
// each time), then read back; and 200 requests raised, released and listed (goal: the
// plan under 5 s, the requests under 5 s).

#include "bench/ScreenBenchMain.h"
#include "framework/DatabaseAccess.h"
#include "framework/GlobalsStartUp.h"
#include "framework/Globals.h"
#include "framework/MainWindowRef.h"
#include "platform/Database.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Each benchmark makes its own, so plans and requests from one do not show up in the other. The
// scripted UI is unset in the destructor body, which runs before the installation member is
// destroyed.
struct Fixture {
    testsupport::ServerInstallation installation;

    Fixture()
    {
        installation.installAsSharedDatabase();
        platform::setUi(&testsupport::scriptedUi());
    }
    ~Fixture() { platform::setUi(nullptr); }
    // Gives the named column of the first row, or an empty string when the call fails or returns
    // no rows.
    static QString first(const QString& call, const char* column)
    {
        auto rs = ExecuteSQL(call);
        return rs && !rs->Eof() ? rs->Text(QString::fromLatin1(column)) : QString();
    }
};

void BM_PlanOfFiveHundredPartsLines(benchmark::State& state)
{
    // Made outside the timed loop, so creating the installation does not count towards the result.
    Fixture f;
    if (!f.installation.ok()) {
        state.SkipWithError(f.installation.error().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        // The plan number is passed as NULL here and taken from the answer; every later call names
        // the plan by it.
        const QString plan = Fixture::first(
            QStringLiteral("ams_maintenance_plan_update N'ADMIN', N'TORVEKA', NULL, N'BENCH PLAN', NULL, NULL, NULL,"
                           " NULL, NULL, NULL, NULL, NULL, NULL, NULL"),
            "plan_no");
        for (int task = 1; task <= 100; ++task) {
            ExecuteSQL(QStringLiteral("ams_maintenance_plan_update N'ADMIN', N'TORVEKA', N'%1', N'BENCH PLAN', NULL,"
                                      " NULL, NULL, NULL, NULL, NULL, N'SERVICE', N'Step', 1, 10")
                           .arg(plan));
            // The task save sends no task number and its answer is not read, so these lines rely
            // on tasks being numbered 1 to 100 in the order saved.
            for (int line = 1; line <= 5; ++line)
                ExecuteSQL(QStringLiteral("ams_maintain_parts_update N'ADMIN', N'TORVEKA', N'%1', %2, NULL,"
                                          " N'FILTER-OIL', 2, 3.5")
                               .arg(plan)
                               .arg(task));
        }
        const QString cost = Fixture::first(
            QStringLiteral("ams_maintenance_plan_get N'AMSMaintainTasks', N'TORVEKA', N'%1', NULL").arg(plan),
            "plan_cost");
        if (cost.toDouble() != 100 * 10 + 500 * 7)
            state.SkipWithError("the plan's cost did not come back");
    }
}

void BM_TwoHundredRequestsRaisedReleasedAndListed(benchmark::State& state)
{
    Fixture f;
    if (!f.installation.ok()) {
        state.SkipWithError(f.installation.error().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            // The number in the answer is what the release call below needs.
            const QString number = Fixture::first(
                QStringLiteral("ams_maintain_request_update N'ADMIN', N'Y', NULL, N'TORVEKA', NULL, N'Ali', NULL,"
                               " N'GEN-001', N'Fault', NULL, NULL, NULL, NULL, N'NORMAL', NULL, NULL"),
                "request_no");
            ExecuteSQL(QStringLiteral("ams_maintain_request_release N'ADMIN', N'TORVEKA', N'%1'").arg(number));
        }
        int listed = 0;
        for (auto rs = ExecuteSQL(QStringLiteral("frmPopupHelp_grid_get N'AMS_REQUEST', N'TORVEKA', NULL, N'WAITING'"));
             rs && !rs->Eof(); rs->MoveNext())
            ++listed;
        // Tested as a minimum, because the list may hold waiting requests other than the 200
        // raised here.
        if (listed < 200)
            state.SkipWithError(QStringLiteral("%1 requests came back").arg(listed).toStdString().c_str());
    }
}

} // namespace

// One iteration is one full plan; further ones would add plans to the same installation and time a
// fuller database.
BENCHMARK(BM_PlanOfFiveHundredPartsLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TwoHundredRequestsRaisedReleasedAndListed)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // No screens are opened, so the registration step is empty. The shared connection is dropped
    // in the finish step, while the application still exists.
    return benchsupport::runScreenBenchmarks(argc, argv, [] {}, [] {
        g_oDatabase.reset();
        setMainWindowWidget(nullptr);
    });
}
