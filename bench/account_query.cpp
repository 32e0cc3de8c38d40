// The payables query's summary over 100,000 payables of one billing company on the
// embedded server: the demo installation with 100,000 more payables of 40 creditors
// spread over this year and last, a third closed. Measured: the whole company's summary
// from 1 January (every status, the list a clerk opens first) and one creditor's open
// payables. The goal is under 500 ms for the whole list.

#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>

namespace {

const char* const kPayables =
    "INSERT INTO acc_ap_header (company, ap_reference, ap_date, document_ref, creditor, creditor_name, status,"
    " net_payable, gst_total, total_payable, amount_paid)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
    " SELECT 'TORVEKA', printf('BAP%08d', i), date('now', '-' || (i % 700) || ' days'), printf('INV-%06d', i),"
    " 'CR' || (i % 40), 'Creditor ' || (i % 40),"
    " CASE i % 3 WHEN 0 THEN 'CLOSED' WHEN 1 THEN 'WAITING' ELSE 'DATA ENTRY' END,"
    " 100 + i % 900, 6, 106 + i % 900, CASE WHEN i % 3 = 0 THEN 106 + i % 900 ELSE 0 END FROM n";

struct Fixture {
    testsupport::ServerInstallation installation;
    bool ready = false;

    Fixture()
    {
        if (!installation.exec(kPayables))
            return;
        installation.installAsSharedDatabase();
        ready = true;
    }
};

std::unique_ptr<Fixture> g_fixture;

void BM_PayablesSummary(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    if (!g_fixture->ready) {
        state.SkipWithError("no installation");
        return;
    }
    const QString from = QDate(QDate::currentDate().year(), 1, 1).toString(Qt::ISODate);
    const QString call =
        state.range(0) == 0
            ? QStringLiteral("frmQueryAccount2_header_get  N'APH',  N'TORVEKA', NULL, NULL,  N'ALL', {d'%1'}").arg(from)
            : QStringLiteral("frmQueryAccount2_header_get  N'APH',  N'TORVEKA',  N'CR7', NULL,  N'OPEN', {d'%1'}")
                  .arg(from);
    qsizetype listed = 0;
    for (auto _ : state) {
        auto list = ExecuteSQL(call);
        if (!list)
            state.SkipWithError("no answer");
        listed = list ? list->table().rows.size() : 0;
    }
    state.counters["payables listed"] = double(listed);
}

} // namespace

BENCHMARK(BM_PayablesSummary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setPauseScale(0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_fixture.reset();
    g_oDatabase.reset();
    return 0;
}
