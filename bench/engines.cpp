// The two storage engines in one run, beside raw libpq: the one-row procedure round trip
// and Load_Grid of 100,000 rows × 10 columns (with the server's share alone), on SQLite
// and on PostgreSQL; and what libpq does bare: a prepared point select, a prepared
// 100,000-row read that touches every value, and the same read made into a table of Qt
// values. The PostgreSQL figures should stay within 1.5 times the bare ones.
//
// The site service (in this process, over loopback TLS, on the same PostgreSQL database):
// the point read (goal: at most 2.5 times bare libpq's prepared select; also with the
// service in a process of its own, as a site runs it), the 100,000-row
// read (at most 1.5 times the direct PostgreSQL engine's), and 100 workstations calling
// at once (calls a second and the 99th percentile of a call's time, reported).
//
// PostgreSQL is the throwaway cluster of scripts/pg-cluster (the one the tests use):
//   scripts/pg-cluster start build-rel/postgres
//   TORVEKA_PG_STATE=build-rel/postgres build-rel/bench/bench_engines
// Without one the PostgreSQL benchmarks stop with an error.

#include "controls/FlexGrid.h"
#include "controls/StatusBar.h"
#include "framework/DatabaseAccess.h"
#include "framework/GlobalsStartUp.h"
#include "framework/Grid.h"
#include "framework/MainWindowRef.h"
#include "platform/Clock.h"
#include "server/Postgres.h"
#include "server/Procedure.h"
#include "server/tool/Service.h"
#include "platform/ServiceWire.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/SiteCertificates.h"
#include "bench/GridWindow.h"
#include "bench/RatiosCommon.h"

#include <QApplication>
#include <QMainWindow>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

namespace {

using server::Engine;

constexpr int kOrders = 100000;
constexpr int kCols = 10;

void bench_item_get(server::Context& ctx, const server::Args& args)
{
    ctx.answer(ctx.readByKey(QStringLiteral("bench_item"), {QStringLiteral("item_code")}, {args.text(0)}));
}

// Rows of a typical order list: texts, whole numbers, decimals and dates, one null column.
void bench_order_rows(server::Context& ctx, const server::Args& args)
{
    ctx.answer(ctx.query("SELECT order_no, client, order_date, qty, uom, description, status, weight, zone, remark"
                         " FROM bench_order ORDER BY order_no LIMIT ?1",
                         {args.integer(0, kOrders)}));
}

// Fills the bench tables, many rows a statement (the same tables as bench_ratios).
void fill(server::Db& db)
{
    ratios::fill(db, kOrders);
}

struct Installation {
    explicit Installation(Engine engine) : installation(engine)
    {
        if (!installation.ok())
            return;
        auto db = installation.storage();
        if (!db)
            return;
        fill(*db);
        connection = installation.open();
        if (connection)
            connection->SetQueryTimeout(1800);
    }
    testsupport::ServerInstallation installation;
    std::unique_ptr<platform::Connection> connection;
};

std::map<Engine, std::unique_ptr<Installation>> g_made;

Installation* installationOn(Engine engine)
{
    auto& it = g_made[engine];
    if (!it)
        it = std::make_unique<Installation>(engine);
    return it->connection ? it.get() : nullptr;
}

std::unique_ptr<GridWindow> g_window;

// The one-row procedure call, once per iteration, on `db`.
void pointReads(benchmark::State& state, platform::Connection& db)
{
    const QString text = QStringLiteral("exec bench_item_get  N'ITEM-4242'");
    for (auto _ : state) {
        platform::DbError error;
        auto rs = db.OpenRecordset(text, &error);
        if (!rs || rs->RecordCount() != 1) {
            static std::string why;
            why = error.description.isEmpty() ? std::string("the call failed") : error.description.toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        benchmark::DoNotOptimize(rs->Fields(QStringLiteral("qty_on_hand")));
    }
}

void BM_RoundTrip(benchmark::State& state, Engine engine)
{
    Installation* it = installationOn(engine);
    if (!it) {
        state.SkipWithError("no installation (is the PostgreSQL cluster running?)");
        return;
    }
    pointReads(state, *it->connection);
}

void BM_LoadGrid(benchmark::State& state, Engine engine)
{
    Installation* it = installationOn(engine);
    if (!it) {
        state.SkipWithError("no installation (is the PostgreSQL cluster running?)");
        return;
    }
    it->installation.installAsSharedDatabase();
    if (!g_window)
        g_window = std::make_unique<GridWindow>(kCols);
    const QString call = QStringLiteral("bench_order_rows %1").arg(kOrders);
    for (auto _ : state) {
        Load_Grid(*g_window->grid, call);
        state.PauseTiming();
        if (g_window->grid->Rows() != kOrders + 1)
            state.SkipWithError("rows lost");
        state.ResumeTiming();
    }
}

void BM_ServerShare(benchmark::State& state, Engine engine)
{
    Installation* it = installationOn(engine);
    if (!it) {
        state.SkipWithError("no installation (is the PostgreSQL cluster running?)");
        return;
    }
    it->installation.installAsSharedDatabase();
    const QString call = QStringLiteral("bench_order_rows %1").arg(kOrders);
    for (auto _ : state) {
        auto rs = ExecuteSQL(call);
        if (!rs || rs->table().rows.size() != kOrders)
            state.SkipWithError("no result");
        benchmark::DoNotOptimize(rs);
    }
}

// Bare libpq on the same database, the main account, a statement prepared once.
PGconn* rawConnection()
{
    static PGconn* conn = [] {
        Installation* it = installationOn(Engine::Postgres);
        if (!it)
            return static_cast<PGconn*>(nullptr);
        const platform::ConnectionParams p = platform::ConnectionParams::parse(it->installation.connectString());
        const QByteArray info = QStringLiteral("host='%1' port='%2' dbname='%3' user='%4' password='%5'")
                                    .arg(p.server, p.keys.value(QStringLiteral("PORT")), p.database, p.uid, p.pwd)
                                    .toUtf8();
        PGconn* c = PQconnectdb(info.constData());
        if (PQstatus(c) != CONNECTION_OK)
            return static_cast<PGconn*>(nullptr);
        PQclear(PQprepare(c, "point", "SELECT * FROM bench_item WHERE item_code = $1", 1, nullptr));
        PQclear(PQprepare(c, "rows",
                          "SELECT order_no, client, order_date, qty, uom, description, status, weight, zone, remark"
                          " FROM bench_order ORDER BY order_no LIMIT $1",
                          1, nullptr));
        return c;
    }();
    return conn;
}

void BM_RawLibpqPointSelect(benchmark::State& state)
{
    PGconn* c = rawConnection();
    if (!c) {
        state.SkipWithError("no PostgreSQL connection");
        return;
    }
    const char* values[] = {"ITEM-4242"};
    for (auto _ : state) {
        PGresult* res = PQexecPrepared(c, "point", 1, values, nullptr, nullptr, 0);
        if (PQntuples(res) != 1)
            state.SkipWithError("the select failed");
        benchmark::DoNotOptimize(PQgetvalue(res, 0, 2));
        PQclear(res);
    }
}

void BM_RawLibpqRead100k(benchmark::State& state)
{
    PGconn* c = rawConnection();
    if (!c) {
        state.SkipWithError("no PostgreSQL connection");
        return;
    }
    const QByteArray limit = QByteArray::number(kOrders);
    const char* values[] = {limit.constData()};
    for (auto _ : state) {
        PGresult* res = PQexecPrepared(c, "rows", 1, values, nullptr, nullptr, 0);
        const int rows = PQntuples(res);
        if (rows != kOrders)
            state.SkipWithError("rows lost");
        size_t bytes = 0;
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < kCols; ++col)
                if (!PQgetisnull(res, r, col))
                    bytes += size_t(PQgetlength(res, r, col)) + size_t(*PQgetvalue(res, r, col));
        benchmark::DoNotOptimize(bytes);
        PQclear(res);
    }
}

// The same read with each value made a Qt value in a table of rows, as any Qt program
// must hold them (texts as QString, numbers and dates as such): the least a grid costs.
void BM_RawLibpqRead100kToQt(benchmark::State& state)
{
    PGconn* c = rawConnection();
    if (!c) {
        state.SkipWithError("no PostgreSQL connection");
        return;
    }
    const QByteArray limit = QByteArray::number(kOrders);
    const char* values[] = {limit.constData()};
    for (auto _ : state) {
        PGresult* res = PQexecPrepared(c, "rows", 1, values, nullptr, nullptr, 0);
        const int rows = PQntuples(res);
        QList<QVariantList> table;
        table.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            QVariantList row(kCols);
            for (int col = 0; col < kCols; ++col)
                if (!PQgetisnull(res, r, col))
                    row[col] = QString::fromUtf8(PQgetvalue(res, r, col), PQgetlength(res, r, col));
            table.append(std::move(row));
        }
        benchmark::DoNotOptimize(table);
        PQclear(res);
    }
}

// A workstation's connection to the site service that serves the PostgreSQL installation.
std::unique_ptr<platform::Connection> serviceConnection()
{
    Installation* it = installationOn(Engine::Postgres);
    if (!it)
        return nullptr;
    platform::DbError error;
    auto db = platform::OpenDatabase(it->installation.serviceConnectString() + QStringLiteral(";SESSION=")
                                         + it->installation.openSession(),
                                     &error);
    if (db)
        db->SetQueryTimeout(1800);
    return db;
}

// The site service as a site runs it: a process of its own (this program started again
// with --service-process), so that the workstation's and the service's gRPC threads do not
// share one process's pollers as they do in the in-process service above.
std::unique_ptr<QProcess> g_serviceProcess;

QString serviceProcessConnectString()
{
    static const QString connect = []() -> QString {
        Installation* it = installationOn(Engine::Postgres);
        const auto& certificates = testsupport::SiteCertificates::get();
        if (!it || !certificates.ok())
            return QString();
        g_serviceProcess = std::make_unique<QProcess>();
        g_serviceProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        g_serviceProcess->start(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--service-process"), certificates.file("server.crt"),
                                 certificates.file("server.key")});
        if (!g_serviceProcess->waitForStarted(10000))
            return QString();
        // The database's account goes by the pipe, not the command line.
        g_serviceProcess->write(it->installation.connectString().toUtf8() + '\n');
        QByteArray line;
        while (!line.endsWith('\n') && g_serviceProcess->waitForReadyRead(30000))
            line += g_serviceProcess->readAll();
        const int port = line.trimmed().toInt();
        if (port <= 0)
            return QString();
        return QStringLiteral("DRIVER={%1};SERVER=localhost:%2;CAFILE=%3")
            .arg(QLatin1String(platform::kServiceDriverName))
            .arg(port)
            .arg(platform::quoteConnectValue(certificates.file("ca.pem")));
    }();
    return connect;
}

int runServiceProcess(const QString& certificate, const QString& key)
{
    std::string connect;
    std::getline(std::cin, connect);
    server::ServiceConfig config;
    config.listen = QStringLiteral("127.0.0.1:0");
    config.certificateFile = certificate;
    config.keyFile = key;
    config.connectString = QString::fromStdString(connect);
    config.threads = 8;
    server::Service service(config);
    QString why;
    if (!service.start(&why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        std::printf("0\n");
        return 1;
    }
    std::printf("%d\n", service.port());
    std::fflush(stdout);
    // Until the benchmark closes the pipe (or ends).
    std::string rest;
    while (std::getline(std::cin, rest)) {
    }
    service.stop(1);
    return 0;
}

void BM_ServiceProcessRoundTrip(benchmark::State& state)
{
    static const auto db = [] {
        Installation* it = installationOn(Engine::Postgres);
        const QString connect = serviceProcessConnectString();
        platform::DbError error;
        auto made = it && !connect.isEmpty() ? platform::OpenDatabase(connect + QStringLiteral(";SESSION=")
                                                                          + it->installation.openSession(),
                                                                      &error)
                                             : nullptr;
        if (made)
            made->SetQueryTimeout(1800);
        return made;
    }();
    if (!db) {
        state.SkipWithError("no site service process (is the PostgreSQL cluster running?)");
        return;
    }
    pointReads(state, *db);
}

void BM_ServiceRoundTrip(benchmark::State& state)
{
    static const auto db = serviceConnection();
    if (!db) {
        state.SkipWithError("no site service (is the PostgreSQL cluster running?)");
        return;
    }
    pointReads(state, *db);
}

void BM_ServiceRead100k(benchmark::State& state)
{
    static const auto db = serviceConnection();
    if (!db) {
        state.SkipWithError("no site service (is the PostgreSQL cluster running?)");
        return;
    }
    const QString call = QStringLiteral("bench_order_rows %1").arg(kOrders);
    for (auto _ : state) {
        platform::DbError error;
        auto rs = db->OpenRecordset(call, &error);
        if (!rs || rs->table().rows.size() != kOrders)
            state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(rs);
    }
}

// 100 workstations, each on a connection of its own, each making point reads as fast as
// the service answers them.
void BM_ServiceHundredWorkstations(benchmark::State& state)
{
    constexpr int kStations = 100;
    constexpr int kCallsEach = 50;
    std::vector<std::unique_ptr<platform::Connection>> stations;
    for (int i = 0; i < kStations; ++i) {
        stations.push_back(serviceConnection());
        if (!stations.back()) {
            state.SkipWithError("no site service (is the PostgreSQL cluster running?)");
            return;
        }
    }
    const QString text = QStringLiteral("exec bench_item_get  N'ITEM-4242'");
    std::vector<double> times;
    std::atomic<int> failed = 0;
    for (auto _ : state) {
        std::mutex mutex;
        std::vector<std::thread> threads;
        for (auto& station : stations)
            threads.emplace_back([&, db = station.get()] {
                std::vector<double> mine;
                for (int c = 0; c < kCallsEach; ++c) {
                    const auto start = std::chrono::steady_clock::now();
                    platform::DbError error;
                    auto rs = db->OpenRecordset(text, &error);
                    if (!rs || rs->RecordCount() != 1)
                        ++failed;
                    mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                                       .count());
                }
                std::lock_guard lock(mutex);
                times.insert(times.end(), mine.begin(), mine.end());
            });
        for (std::thread& t : threads)
            t.join();
    }
    if (failed > 0)
        state.SkipWithError("calls failed");
    std::sort(times.begin(), times.end());
    state.SetItemsProcessed(int64_t(times.size()));
    state.counters["p99_ms"] = times.empty() ? 0.0 : times[size_t(double(times.size() - 1) * 0.99)];
    state.counters["p50_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
}

} // namespace

BENCHMARK_CAPTURE(BM_RoundTrip, Sqlite, Engine::Sqlite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_RoundTrip, Postgres, Engine::Postgres)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawLibpqPointSelect)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ServerShare, Sqlite, Engine::Sqlite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ServerShare, Postgres, Engine::Postgres)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawLibpqRead100k)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawLibpqRead100kToQt)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LoadGrid, Sqlite, Engine::Sqlite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LoadGrid, Postgres, Engine::Postgres)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ServiceRoundTrip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ServiceProcessRoundTrip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ServiceRead100k)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ServiceHundredWorkstations)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setPauseScale(0);
    server::registerProcedure(QStringLiteral("bench_item_get"), bench_item_get, server::Access::Read);
    server::registerProcedure(QStringLiteral("bench_order_rows"), bench_order_rows, server::Access::Read);
    if (argc == 4 && std::string_view(argv[1]) == "--service-process")
        return runServiceProcess(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_oDatabase.reset();
    setMainWindowWidget(nullptr);
    g_window.reset();
    if (g_serviceProcess) {
        g_serviceProcess->closeWriteChannel();
        g_serviceProcess->waitForFinished(10000);
        g_serviceProcess.reset();
    }
    g_made.clear();
    return 0;
}
