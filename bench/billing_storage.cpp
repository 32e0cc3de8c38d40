// Storage computed for one client and one month over 10,000 stock rows on the embedded
// server: the call text in, the pallet-days of every day priced at the quotation's tiers and
// stored as activities, the status row out, through the program's database interface.
// Goal: under 2 s.

#include "bench/BenchInstallation.h"
#include "platform/Database.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "server/Sqlite.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kStockRows = 10000;

// The month billed: last month, which the demo quotation covers.
QDate monthStart()
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

struct Installation {
    QTemporaryDir dir;
    std::unique_ptr<platform::Connection> connection;
};

Installation* installation()
{
    static Installation* it = [] {
        auto* inst = new Installation;
        server::registerEmbeddedBackend();
        const QString path = inst->dir.filePath(QStringLiteral("bench.db"));
        QString error;
        benchsupport::makeInstallation(path);
        {
            // The demo client's stock: pallets of two rows each, received over the two months
            // before the one billed, some on bonded locations.
            auto db = server::SqliteDb::open(path, false, &error);
            db->configure(5000);
            db->exec("BEGIN");
            const QDateTime first(monthStart().addMonths(-2), QTime(8, 0));
            for (int i = 0; i < kStockRows; ++i)
                db->exec("INSERT INTO stock (client, item, warehouse, location, pallet, qty, received_at)"
                         " VALUES ('DEMO', ?1, 'WH01', ?2, ?3, ?4, ?5)",
                         {QStringLiteral("ITEM00%1").arg(1 + i % 5),
                          i % 7 == 0 ? QStringLiteral("B-02-01-1") : QStringLiteral("A-01-01-1"),
                          QStringLiteral("BP%1").arg(i / 2, 6, 10, QLatin1Char('0')), 1 + i % 40,
                          first.addSecs(qint64(i) * 547)});
            db->exec("COMMIT");
        }
        inst->connection = benchsupport::connect(path);
        return inst;
    }();
    return it;
}

void BM_StorageMonth(benchmark::State& state)
{
    platform::Connection& db = *installation()->connection;
    const QDate from = monthStart();
    const QString text = QStringLiteral("acc_billable_service_calculate  N'DEMO',  N'BENCH-REF',  N'STORAGE', "
                                        " {d'%1'},  {d'%2'},  N'ADMIN'")
                             .arg(from.toString(Qt::ISODate), from.addMonths(1).addDays(-1).toString(Qt::ISODate));
    for (auto _ : state) {
        platform::DbError error;
        auto rs = db.OpenRecordset(text, &error);
        if (!rs || rs->Eof() || rs->Fields(QStringLiteral("sqlstatus")).toInt() != 0) {
            state.SkipWithError(rs && !rs->Eof() ? qPrintable(rs->Text(QStringLiteral("sqlmsg")))
                                                 : qPrintable(error.description));
            break;
        }
        benchmark::DoNotOptimize(rs->Text(QStringLiteral("sqlmsg2")));
    }
}
BENCHMARK(BM_StorageMonth)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
