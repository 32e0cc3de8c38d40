// The batch billing computation's Storage tab for 50 clients of 2,000 stock rows each on the
// embedded server: per ticked client, as the screen sends them, a billing reference drawn
// from "BILLING REF" and the storage computation of a month, through the program's
// database interface. Goal: under 10 s for the 50 clients.

#include "bench/BenchInstallation.h"
#include "platform/Database.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "server/Sqlite.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds one database holding 50 copies of the demo client, each with its own quotation and stock,
// then times two calls per client. installation() does the building on its first call, ahead of
// the timed loop: it writes through a direct SqliteDb handle and opens the benchmark's connection
// only once that handle is closed. clientCode() and monthStart() serve both the seeding and the
// calls, so the clients and the month billed match the rows stored.
constexpr int kClients = 50;
constexpr int kStockRows = 2000;

// The first day of last month: any day in March gives 1 February, and a day in January gives 1
// December of the year before.
QDate monthStart()
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

// Index 7 gives BC007; three digits keep the codes at one width up to index 999.
QString clientCode(int i)
{
    return QStringLiteral("BC%1").arg(i, 3, 10, QLatin1Char('0'));
}

// The database file lies in `dir`, so the folder has to outlast the connection. Members are
// destroyed in reverse order, which is why `dir` is declared first.
struct Installation {
    QTemporaryDir dir;
    std::unique_ptr<platform::Connection> connection;
};

// A copy of the demo client's row (or rows) of `table` under another client and quotation.
void copyRows(server::SqliteDb& db, const char* table, const char* where, const QString& client,
              const QString& quotation)
{
    const QString name = QString::fromLatin1(table);
    // SELECT * carries every column over without naming it, so a new column in the table needs no
    // change here. `table` and `where` are pasted into the SQL as text and must be constants from
    // this code, not data.
    db.exec(QStringLiteral("CREATE TEMP TABLE copy_rows AS SELECT * FROM %1 WHERE %2").arg(name, QLatin1String(where)).toUtf8());
    // The client table takes only the new client code, the quotation header takes both the client
    // and the number, and the detail and rate tables take only the number.
    if (name == u"client" || name == u"acc_service_quotation")
        db.exec("UPDATE copy_rows SET client = ?1", {client});
    if (name.startsWith(u"acc_service_quotation"))
        db.exec("UPDATE copy_rows SET quotation_no = ?1", {quotation});
    db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM copy_rows").arg(name).toUtf8());
    // The next call creates a table of the same name, so this one has to go first.
    db.exec("DROP TABLE copy_rows");
}

Installation* installation()
{
    static Installation* it = [] {
        auto* inst = new Installation;
        server::registerEmbeddedBackend();
        const QString path = inst->dir.filePath(QStringLiteral("bench.db"));
        QString error;
        benchsupport::makeInstallation(path);
        {
            // The inner block closes this handle before the connection to the same file is opened
            // below.
            auto db = server::SqliteDb::open(path, false, &error);
            db->configure(5000);
            db->exec("BEGIN");
            const QDateTime first(monthStart().addMonths(-2), QTime(8, 0));
            for (int c = 0; c < kClients; ++c) {
                const QString client = clientCode(c);
                const QString quotation = QStringLiteral("QB%1").arg(c, 8, 10, QLatin1Char('0'));
                copyRows(*db, "client", "client = 'DEMO'", client, quotation);
                copyRows(*db, "acc_service_quotation", "quotation_no = 'QT00000001'", client, quotation);
                copyRows(*db, "acc_service_quotation_detail", "quotation_no = 'QT00000001'", client, quotation);
                copyRows(*db, "acc_service_quotation_rate", "quotation_no = 'QT00000001'", client, quotation);
                // Two rows share a pallet: i = 0 and 1 both give B0P000000 for the first client,
                // and the client index keeps pallets of different clients apart. Receipts are
                // 2,735 seconds apart, so the last row (1,999 x 2,735 s, about 63 days) arrives in
                // the first days of the month billed and the others spread over the time before
                // it.
                for (int i = 0; i < kStockRows; ++i)
                    db->exec("INSERT INTO stock (client, item, warehouse, location, pallet, qty, received_at)"
                             " VALUES (?1, ?2, 'WH01', 'A-01-01-1', ?3, ?4, ?5)",
                             {client, QStringLiteral("ITEM00%1").arg(1 + i % 5),
                              QStringLiteral("B%1P%2").arg(c).arg(i / 2, 6, 10, QLatin1Char('0')), 1 + i % 40,
                              first.addSecs(qint64(i) * 2735)});
            }
            db->exec("COMMIT");
        }
        inst->connection = benchsupport::connect(path);
        return inst;
    }();
    return it;
}

void BM_BatchStorage50Clients(benchmark::State& state)
{
    platform::Connection& db = *installation()->connection;
    const QDate from = monthStart();
    // Both ends are dates within the month: for February 2025 the text holds 2025-02-01 and
    // 2025-02-28. It is built once because it is the same for every client.
    const QString period = QStringLiteral("{d'%1'},  {d'%2'},  N'ADMIN'")
                               .arg(from.toString(Qt::ISODate), from.addMonths(1).addDays(-1).toString(Qt::ISODate));
    for (auto _ : state) {
        for (int c = 0; c < kClients; ++c) {
            platform::DbError error;
            // Each client gets a reference of its own, and drawing it lies inside the timed loop,
            // so its cost counts towards the goal.
            auto seq = db.OpenRecordset(QStringLiteral("get_next_seq  N'WH01',  N'BILLING REF',  N'ADMIN', NULL"), &error);
            const QString ref = seq && !seq->Eof() ? seq->Text(QStringLiteral("next_seq")) : QString();
            auto rs = db.OpenRecordset(QStringLiteral("acc_billable_service_calculate  N'%1',  N'%2',  N'STORAGE',  %3")
                                           .arg(clientCode(c), ref, period),
                                       &error);
            // A refusal by the procedure comes as a row with a status other than 0 and its text in
            // sqlmsg; when there is no row, the message comes from the connection's error instead.
            if (!rs || rs->Eof() || rs->Fields(QStringLiteral("sqlstatus")).toInt() != 0) {
                state.SkipWithError(rs && !rs->Eof() ? qPrintable(rs->Text(QStringLiteral("sqlmsg")))
                                                     : qPrintable(error.description));
                return;
            }
        }
    }
}
// One iteration covers all 50 clients. Later repetitions bill the same clients and month again
// under newly drawn references.
BENCHMARK(BM_BatchStorage50Clients)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
