// The year-end processing over 100,000 journal lines on the embedded server: the demo
// installation's year FY2026 with 50,000 two-sided postings more, spread over the year's
// days and the ledger codes of every account type (some dated outside the year). Each
// iteration processes the year again, writing the next year's opening balances. The goal
// is under 3 s, so that the accountant's run answers while he waits.

#include "bench/ScreenBenchMain.h"
#include "bench/SeededInstallation.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kLines[] = {
    "INSERT INTO acc_journal (company, doc_type, doc_no, entry_no, trx_date, party_code, account, debit, credit, memo)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)"
    " SELECT 'TORVEKA', 'BJ', printf('BJ%07d', i), 1,"
    " CASE WHEN i % 97 = 0 THEN '2025-12-31' ELSE printf('2026-%02d-%02d', 1 + i % 12, 1 + i % 28) END, 'DEMO',"
    " CASE i % 4 WHEN 0 THEN '1100' WHEN 1 THEN '1200' WHEN 2 THEN '5100' ELSE '5200' END,"
    " round((i % 1000) * 1.25, 2), 0, 'Bench posting' FROM n",
    "INSERT INTO acc_journal (company, doc_type, doc_no, entry_no, trx_date, party_code, account, debit, credit, memo)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)"
    " SELECT 'TORVEKA', 'BJ', printf('BJ%07d', i), 2,"
    " CASE WHEN i % 97 = 0 THEN '2025-12-31' ELSE printf('2026-%02d-%02d', 1 + i % 12, 1 + i % 28) END, 'DEMO',"
    " CASE i % 5 WHEN 0 THEN '4100' WHEN 1 THEN '4200' WHEN 2 THEN '4300' WHEN 3 THEN '2100' ELSE 'GST OUTPUT' END,"
    " 0, round((i % 1000) * 1.25, 2), 'Bench posting' FROM n",
};

benchsupport::SeededInstallation g_installation(kLines);

void BM_YearEndProcessing(benchmark::State& state)
{
    if (!g_installation.ready(state))
        return;
    QString answer;
    for (auto _ : state) {
        auto rs = ExecuteSQL(QStringLiteral("acc_gl_batch_update N'TORVEKA', N'FY2026', N'ADMIN'"));
        if (!rs || rs->Eof() || rs->Fields(QStringLiteral("sqlstatus")).toInt() != 0) {
            state.SkipWithError(rs && !rs->Eof() ? qPrintable(rs->Text(QStringLiteral("sqlmsg"))) : "no answer");
            break;
        }
        answer = rs->Text(QStringLiteral("sqlmsg"));
    }
    state.counters["journal lines"] = 100000;
    state.SetLabel(answer.toStdString());
}

} // namespace

BENCHMARK(BM_YearEndProcessing)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return benchsupport::runScreenBenchmarks(argc, argv, [] {}, [] {
        g_installation.reset();
        g_oDatabase.reset();
    });
}
