// Bank vouchers on the embedded server, as the voucher screen sends them: a client with
// 5,000 posted, unpaid debit notes; 500 deposit vouchers each saved ("RECEIPT VOUCHER"
// numbered) and posted against one note, with the client's outstanding list read after
// each posting as the screen reloads it; and the outstanding list of the 5,000 notes alone.
// Goals: the 500 vouchers under 10 s; the list of 5,000 under 1 s.

#include "bench/BenchInstallation.h"
#include "platform/Database.h"
#include "server/EmbeddedBackend.h"
#include "server/Sqlite.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

// Seeds the client's notes once, then times the voucher and list procedures by sending them as
// call text over one connection. Both benchmarks take that connection from installation(), whose
// first call builds the data ahead of the timed loop, and send their calls through run(), which
// marks the benchmark as failed when no recordset comes back. Notes are used up by a counter that
// outlives a repetition, so there must be enough for all of them: 3 repetitions of 500 vouchers
// take 1,500 of the 5,000.
constexpr int kNotes = 5000;
constexpr int kVouchers = 500;

QString noteNumber(int i)
{
    // Padded with zeros to eight digits, so 42 gives DB00000042. Seeding and posting both build
    // the number here, which is how index i means the same note in both.
    return QStringLiteral("DB%1").arg(i, 8, 10, QLatin1Char('0'));
}

benchsupport::SeededInstallation* installation()
{
    // The initialiser runs on the first call only. Later calls get the same database, with
    // whatever earlier benchmarks changed in it.
    static benchsupport::SeededInstallation* it = [] {
        server::registerEmbeddedBackend();
        return benchsupport::seededInstallation([](server::SqliteDb& db) {
            // One transaction for all the notes; without it SQLite would commit each insert by
            // itself, and seeding would take far longer.
            db.exec("BEGIN");
            const QDate date = QDate::currentDate().addDays(-30);
            for (int i = 0; i < kNotes; ++i)
                db.exec("INSERT INTO debit_note_header (company, debit_note, client, document_ref, dn_date, status,"
                        " billto_code, billto_name, currency, dn_amount, dn_net, dn_total)"
                        " VALUES ('TORVEKA', ?1, 'DEMO', ?2, ?3, 'CLOSED', 'DEMO', 'Demo Trading Co', 'MYR', 100, 100,"
                        " 100)",
                        {noteNumber(i), QStringLiteral("BR%1").arg(i), date});
            db.exec("COMMIT");
        });
    }();
    return it;
}

// Returns null after a failed call. SkipWithError does not leave the calling function, so a caller
// that reads the answer must test it first.
std::unique_ptr<platform::Recordset> run(platform::Connection& db, const QString& text, benchmark::State& state)
{
    platform::DbError error;
    auto rs = db.OpenRecordset(text, &error);
    if (!rs)
        state.SkipWithError(qPrintable(error.description));
    return rs;
}

void BM_DepositVouchersPostedAgainstNotes(benchmark::State& state)
{
    platform::Connection& db = *installation()->connection;
    // Each repetition posts against notes not yet paid.
    static int next = 0;
    for (auto _ : state) {
        // The second bound ends the loop when the notes run out. A return on failure skips the
        // increment, so `next` stays on the note that failed.
        for (int v = 0; v < kVouchers && next < kNotes; ++v, ++next) {
            // Numbered from `next`, not `v`, so cheque numbers do not repeat between repetitions:
            // the second one starts at CHQ500.
            const QString cheque = QStringLiteral("CHQ%1").arg(next);
            auto saved = run(db,
                             QStringLiteral("acc_bank_master_update  N'TORVEKA', NULL,  N'MBB',  N'514011223344',  "
                                            "N'DEPOSIT',  N'%1', NULL, 0,  N'DEMO', NULL,  N'Demo Trading Co',  "
                                            "N'ADMIN',  N'MYR', 100,  N'Bench'")
                                 .arg(cheque),
                             state);
            // The order of the tests matters: a null answer, then an empty one, and only then the
            // status column, where anything but 0 is a refusal explained in sqlmsg.
            if (!saved || saved->Eof() || saved->Fields(QStringLiteral("sqlstatus")).toInt() != 0) {
                state.SkipWithError(saved && !saved->Eof() ? qPrintable(saved->Text(QStringLiteral("sqlmsg")))
                                                           : "no answer to the save");
                return;
            }
            // The save hands out the reference that the posting must name, so the two calls cannot
            // be swapped or batched.
            const QString ref = saved->Text(QStringLiteral("payment_ref"));
            auto posted = run(db,
                              QStringLiteral("acc_payment_receipt_post  N'TORVEKA',  N'%1',  N'DEMO',  N'MBB',  N'%2',  "
                                             "N'ADMIN',  N'%3'")
                                  .arg(ref, cheque, noteNumber(next)),
                              state);
            if (!posted || posted->Eof() || posted->Fields(QStringLiteral("sqlstatus")).toInt() != 0) {
                state.SkipWithError(posted && !posted->Eof() ? qPrintable(posted->Text(QStringLiteral("sqlmsg")))
                                                             : "no answer to the posting");
                return;
            }
            // The rows are dropped because only the time of the reload counts; run() still reports
            // a failure.
            run(db, QStringLiteral("acc_account_receivable_get  N'TORVEKA',  N'DEMO',  N'OUTSTANDING'"), state);
        }
    }
}
// One iteration is the whole batch, so the reported time is for 500 vouchers, not for one.
BENCHMARK(BM_DepositVouchersPostedAgainstNotes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_OutstandingListOf5000Notes(benchmark::State& state)
{
    platform::Connection& db = *installation()->connection;
    for (auto _ : state) {
        auto rs = run(db, QStringLiteral("acc_account_receivable_get  N'TORVEKA',  N'DEMO',  N'ALL'"), state);
        // A list that lost rows would look fast, so fewer than 5,000 rows fails the benchmark
        // instead of giving a time.
        if (!rs || rs->table().rows.size() < kNotes) {
            state.SkipWithError("the list is short");
            return;
        }
    }
}
BENCHMARK(BM_OutstandingListOf5000Notes)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
