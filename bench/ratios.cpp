// Each benchmark beside its anchor in one run, printed as ratios: what this program costs
// against what the bare engines (or a bare Qt program) cost for the same work on the same
// data at the same time, so that the machine's load falls on both alike.
//
//   round trip            a one-row procedure call through the database interface,
//                         against raw SQLite on the same file: a prepared point select
//                         (bind, step, the row's values read as Qt values, reset) and the
//                         same select prepared for each call; on PostgreSQL against raw
//                         libpq's prepared select, and the same call through the site
//                         service over loopback TLS against that select. Wall time
//                         (medians), and on SQLite the instructions a call under callgrind
//                         (bench_ratios_instructions), which the load cannot move.
//   Load_Grid             100,000 × 10 into a laid-out grid, against raw SQLite running
//                         the same statement into memory (every cell a QString, as the
//                         grid holds them), in wall time and (a first load and a
//                         reload, beside the same rows answered as values) in
//                         instructions under callgrind;
//                         1,000,000 rows against ten times 100,000; the
//                         peak memory of the load against the grid's own cells, counted
//                         in a process of its own (bench_ratios_memory).
//   FlexGrid fill         100,000 × 10 texts in one step, against a stock Qt model
//                         (QStandardItemModel in a QTableView).
//   start to signed-on    the program in a demo program folder at the default password
//                         strength until its main window stands, against a bare Qt
//                         Widgets program (bench_bare_widgets).
//   growth                the heavy procedures on the demo grown x1, x10 and x100 (the
//                         tests' scale fixture), on both engines: how much longer a call
//                         takes for ten times the documents, flagged above 12.
//
// bench/ratios builds the Release tree and runs this with a PostgreSQL cluster. Options:
// --quick (fewer rounds, no 1,000,000 rows), --no-callgrind, --no-signon, --no-postgres,
// --no-service, --service-only (the site service's section and the growth), --no-cores
// (the service without its throughput by the serve process's CPUs),
// --no-growth, --growth-only, --growth-match TEXT (only the heavy calls whose description,
// and the demo call texts that hold TEXT), --demo-calls-only (of the growth, only the
// demo's call texts), --callgrind-out DIR (keeps callgrind's files there, a file
// per loop, for callgrind_annotate).

#include "bench/GridWindow.h"
#include "bench/RatiosCommon.h"
#include "controls/FlexGrid.h"
#include "framework/GlobalsStartUp.h"
#include "framework/Grid.h"
#include "framework/MainWindowRef.h"
#include "kpi/frmRealTimeAlert.h"
#include "platform/Clock.h"
#include "platform/ServiceWire.h"
#include "server/CallText.h"
#include "server/EmbeddedBackend.h"
#include "server/Procedure.h"
#include "server/tool/Service.h"
#include "tests/support/ProcessCpu.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/SiteCertificates.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <libpq-fe.h>
#include <sched.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace ratios;
using server::Engine;
using testsupport::ServerInstallation;

bool g_quick = false;
// --no-cores: the site service without its table by CPUs.
bool g_cores = true;
// --growth-match TEXT: only the heavy calls whose description holds TEXT.
QString g_growthMatch;

// ---- the figures -------------------------------------------------------------------------

struct Figure {
    QString what;
    double mine = 0;
    double anchor = 0;
    QString unit;
    double goal = 0; // the ratio to stay within; 0: none
};
std::vector<Figure> g_figures;
QStringList g_notes;

QString amount(double value, const QString& unit)
{
    if (unit == u"instr")
        return QLocale::c().toString(qlonglong(std::llround(value))) + QStringLiteral(" instr");
    if (unit == u"MiB")
        return QString::number(value, 'f', 1) + QStringLiteral(" MiB");
    return QString::number(value, 'f', value < 10 ? 2 : (value < 100 ? 1 : 0)) + u' ' + unit;
}

void add(const QString& what, double mine, double anchor, const QString& unit, double goal = 0)
{
    g_figures.push_back({what, mine, anchor, unit, goal});
    std::fprintf(stderr, "  %s: %s / %s\n", qPrintable(what), qPrintable(amount(mine, unit)),
                 qPrintable(amount(anchor, unit)));
}

void printGrowth(QTextStream& out);
void printDemoGrowth(QTextStream& out);
void printService(QTextStream& out);

void print()
{
    QTextStream out(stdout);
    out << "\n"
        << QStringLiteral("%1 %2 %3 %4  %5\n")
               .arg(QStringLiteral("this / anchor"), -56)
               .arg(QStringLiteral("this"), 15)
               .arg(QStringLiteral("anchor"), 15)
               .arg(QStringLiteral("ratio"), 7)
               .arg(QStringLiteral("goal"));
    for (const Figure& f : g_figures) {
        const double ratio = f.anchor > 0 ? f.mine / f.anchor : 0;
        const QString goal = f.goal <= 0 ? QString()
                             : ratio <= f.goal ? QStringLiteral("<= %1 met").arg(f.goal)
                                               : QStringLiteral("<= %1 NOT MET").arg(f.goal);
        out << QStringLiteral("%1 %2 %3 %4  %5\n")
                   .arg(f.what, -56)
                   .arg(amount(f.mine, f.unit), 15)
                   .arg(amount(f.anchor, f.unit), 15)
                   .arg(QString::number(ratio, 'f', 2) + u'x', 7)
                   .arg(goal);
    }
    printService(out);
    printGrowth(out);
    printDemoGrowth(out);
    for (const QString& note : std::as_const(g_notes))
        out << note << "\n";
    out.flush();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double milliseconds(const std::function<void()>& f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Microseconds a call of `f`, over `calls` calls.
double microsecondsPerCall(int calls, const std::function<void()>& f)
{
    return milliseconds([&] {
               for (int i = 0; i < calls; ++i)
                   f();
           })
           * 1000.0 / calls;
}

// The two measured by turns, `rounds` times each: the median of each.
std::pair<double, double> byTurns(int rounds, const std::function<double()>& mine, const std::function<double()>& anchor)
{
    std::vector<double> a;
    std::vector<double> b;
    for (int r = 0; r < rounds; ++r) {
        a.push_back(mine());
        b.push_back(anchor());
    }
    return {median(a), median(b)};
}

QString helper(const char* name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
}

// ---- the round trip -------------------------------------------------------------------------

void roundTripFigures(platform::Connection& connection, RawSqlite& raw)
{
    const int rounds = g_quick ? 3 : 7;
    const int calls = g_quick ? 5000 : 20000;
    for (int i = 0; i < 2000; ++i) {
        roundTrip(connection);
        raw.prepared();
    }
    const auto call = [&] { return microsecondsPerCall(calls, [&] { roundTrip(connection); }); };
    const auto [mine, prepared] = byTurns(rounds, call, [&] { return microsecondsPerCall(calls, [&] { raw.prepared(); }); });
    const auto [mine2, unprepared] =
        byTurns(rounds, call, [&] { return microsecondsPerCall(calls, [&] { raw.unprepared(); }); });
    add(QStringLiteral("round trip / raw SQLite prepared point select"), mine, prepared, QStringLiteral("us"), 1.3);
    add(QStringLiteral("round trip / raw SQLite unprepared point select"), mine2, unprepared, QStringLiteral("us"));
}

// bench_ratios_instructions under callgrind: the instructions a call of each loop.
void instructionFigures(const QString& path, const QString& keepIn)
{
    QTemporaryDir temporary;
    const QDir dir(keepIn.isEmpty() ? temporary.path() : keepIn);
    QProcess valgrind;
    valgrind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    valgrind.start(QStringLiteral("valgrind"),
                   {QStringLiteral("--tool=callgrind"), QStringLiteral("--quiet"),
                    QStringLiteral("--callgrind-out-file=") + dir.filePath(QStringLiteral("cg.out")),
                    helper("bench_ratios_instructions"), path});
    if (!valgrind.waitForStarted(10000)) {
        g_notes << QStringLiteral("(valgrind is not installed: no instruction counts)");
        return;
    }
    valgrind.waitForFinished(-1);
    // "name calls", a line per loop.
    QHash<QString, int> calls;
    for (const QByteArray& line : valgrind.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2)
            calls.insert(QString::fromUtf8(parts[0]), parts[1].toInt());
    }
    QHash<QString, double> perCall;
    for (const QString& file : QDir(dir.path()).entryList({QStringLiteral("cg.out*")}, QDir::Files)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QString name;
        double total = -1;
        while (!f.atEnd()) {
            const QByteArray line = f.readLine().trimmed();
            if (line.startsWith("desc: Trigger: Client Request: "))
                name = QString::fromUtf8(line.mid(31));
            // The dump's own count: "totals" of the first dump also holds what ran before
            // the counters were zeroed (the start and the warm-up), a third more here.
            else if (line.startsWith("summary: "))
                total = line.mid(9).split(' ').value(0).toDouble();
        }
        if (!name.isEmpty() && total >= 0 && calls.value(name) > 0)
            perCall.insert(name, total / calls.value(name));
    }
    if (perCall.size() < 6) {
        g_notes << QStringLiteral("(callgrind gave no counts; exit code %1)").arg(valgrind.exitCode());
        return;
    }
    add(QStringLiteral("round trip / raw SQLite prepared (callgrind)"), perCall.value(QStringLiteral("round_trip")),
        perCall.value(QStringLiteral("raw_prepared")), QStringLiteral("instr"), 1.3);
    add(QStringLiteral("round trip / raw SQLite unprepared (callgrind)"), perCall.value(QStringLiteral("round_trip")),
        perCall.value(QStringLiteral("raw_unprepared")), QStringLiteral("instr"));
    add(QStringLiteral("Load_Grid 100,000 x 10 reload / raw SQLite (callgrind)"),
        perCall.value(QStringLiteral("grid_reload")), perCall.value(QStringLiteral("raw_grid_reload")),
        QStringLiteral("instr"), 1.2);
    add(QStringLiteral("Load_Grid 100,000 x 10 first load / raw SQLite (callgrind)"),
        perCall.value(QStringLiteral("grid_first_load")), perCall.value(QStringLiteral("raw_grid_first_load")),
        QStringLiteral("instr"), 1.1);
    add(QStringLiteral("Load_Grid 100,000 x 10 reload, text / values answer (callgrind)"),
        perCall.value(QStringLiteral("grid_reload")), perCall.value(QStringLiteral("grid_reload_values")),
        QStringLiteral("instr"));
    // The column fit: a reload into a grid that fits as it paints, against the plain
    // reload less the fit of its first rows.
    add(QStringLiteral("Load_Grid 100,000 x 10 reload with the column fit / without (callgrind)"),
        perCall.value(QStringLiteral("grid_reload_fitting")),
        perCall.value(QStringLiteral("grid_reload")) - perCall.value(QStringLiteral("grid_fit")), QStringLiteral("instr"),
        1.1);
}

// ---- PostgreSQL ----------------------------------------------------------------------------------

// The connection string with the cluster's loopback address for its host, without TLS
// (and the session it names, if any).
QString loopbackConnectString(const QString& connectString)
{
    const platform::ConnectionParams p = platform::ConnectionParams::parse(connectString);
    const QString session = p.keys.value(QStringLiteral("SESSION"));
    return QStringLiteral("DRIVER={%1};SERVER=127.0.0.1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;SSLMODE=disable%6")
        .arg(p.driver, p.keys.value(QStringLiteral("PORT")), p.database, platform::quoteConnectValue(p.uid),
             platform::quoteConnectValue(p.pwd),
             session.isEmpty() ? QString() : QStringLiteral(";SESSION=") + platform::quoteConnectValue(session));
}

// Where bench/ratios pinned this process and the server (RATIOS_PINNED), for the notes.
QString pinning()
{
    const QString pinned = qEnvironmentVariable("RATIOS_PINNED");
    return pinned.isEmpty() ? QStringLiteral(", neither pinned") : QStringLiteral(", ") + pinned;
}

// ---- the grid ----------------------------------------------------------------------------------------
//
// Both sides time the same work: a first load into an empty grid against a read into an
// empty table; a reload into the grid holding the last load against a read into the table
// holding it, each freeing what it held inside the timer.

const QString kGridCall = QStringLiteral("bench_order_rows %1");

double loadGridMs(controls::FlexGrid& grid, int rows)
{
    const double ms = milliseconds([&] { Load_Grid(grid, kGridCall.arg(rows)); });
    if (grid.Rows() != rows + 1)
        qFatal("Load_Grid lost rows: %d of %d", grid.Rows() - 1, rows);
    return ms;
}

// A first load: into a grid laid out and shown, that has held nothing.
double firstLoadMs(int rows)
{
    GridWindow window(kCols);
    QCoreApplication::processEvents();
    return loadGridMs(*window.grid, rows);
}

// bench_ratios_memory in a process of its own: the peak resident growth of one load, in
// MiB (-1 when it failed).
double residentGrowth(const QString& mode, const QString& target, int rows)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(helper("bench_ratios_memory"), {mode, target, QString::number(rows)});
    child.waitForFinished(-1);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (child.exitCode() != 0 || parts.size() != 2) {
        g_notes << QStringLiteral("(bench_ratios_memory %1 failed: exit code %2)").arg(mode).arg(child.exitCode());
        return -1;
    }
    return parts[1].toDouble() / (1 << 20);
}

struct GridGoals {
    double first = 0;
    double reload = 0;
};

// Load_Grid against the raw reader on the same database; `rawTarget` is what
// bench_ratios_memory opens the raw reader with ("raw-sqlite <file>" or "raw-libpq
// <connection string>").
void gridFigures(const QString& connectString, RawReader& raw, const QString& rawMode, const QString& rawTarget,
                 const QString& engineName, const QString& rawName, GridGoals goals)
{
    if (!installAsSharedDatabase(connectString))
        qFatal("no shared database");
    const int rounds = g_quick ? 3 : 5;
    RawTable table;
    {
        GridWindow window(kCols);
        loadGridMs(*window.grid, kGridRows); // warm both
        raw.readRowsInto(table, kGridRows);
        table.clear();
        const auto [first, firstRaw] = byTurns(rounds, [&] { return firstLoadMs(kGridRows); }, [&] {
            RawTable fresh;
            return milliseconds([&] { raw.readRowsInto(fresh, kGridRows); });
        });
        add(QStringLiteral("Load_Grid 100,000 x 10 %1, first load / %2").arg(engineName, rawName), first, firstRaw,
            QStringLiteral("ms"), goals.first);
        loadGridMs(*window.grid, kGridRows);
        raw.readRowsInto(table, kGridRows);
        const auto [reload, reloadRaw] =
            byTurns(rounds, [&] { return loadGridMs(*window.grid, kGridRows); },
                    [&] { return milliseconds([&] { raw.readRowsInto(table, kGridRows); }); });
        add(QStringLiteral("Load_Grid 100,000 x 10 %1, reload / %2").arg(engineName, rawName), reload, reloadRaw,
            QStringLiteral("ms"), goals.reload);
        table.clear();
        const bool big = !g_quick && engineName == u"SQLite";
        if (big)
            add(QStringLiteral("Load_Grid 1,000,000 rows / 10 x 100,000 rows"), loadGridMs(*window.grid, kBigRows),
                10 * reload, QStringLiteral("ms"));
    }
    g_oDatabase.reset();

    QList<int> loads{kGridRows};
    if (!g_quick && engineName == u"SQLite")
        loads << kBigRows;
    for (int rows : loads) {
        const double grid = residentGrowth(QStringLiteral("grid"), connectString, rows);
        const double copy = residentGrowth(rawMode, rawTarget, rows);
        if (grid >= 0 && copy > 0)
            add(QStringLiteral("Load_Grid %1 x 10 %2: peak resident growth / raw copy")
                    .arg(QLocale(QLocale::English).toString(rows), engineName),
                grid, copy, QStringLiteral("MiB"), 1.5);
    }
}

const QList<QStringList>& gridTexts()
{
    static QList<QStringList> all;
    while (all.size() < kGridRows) {
        const int r = int(all.size());
        all << QStringList{QStringLiteral("ORD%1").arg(r, 8, 10, QLatin1Char('0')),
                           QStringLiteral("CLIENT%1").arg(r % 97),
                           QStringLiteral("2024-05-%1").arg(1 + r % 28),
                           QString::number(r * 3 % 1000),
                           QStringLiteral("EA"),
                           QStringLiteral("Item description %1").arg(r % 5000),
                           QStringLiteral("WAITING"),
                           QString::number(r % 17 * 1.25, 'f', 2),
                           QStringLiteral("Z%1").arg(r % 40),
                           QStringLiteral("Remark")};
    }
    return all;
}

void flexGridFigures()
{
    const QList<QStringList>& data = gridTexts();
    auto flexGrid = [&] {
        auto grid = std::make_unique<controls::FlexGrid>();
        grid->resize(900, 600);
        grid->show();
        grid->setCols(kCols);
        grid->setRows(1);
        grid->setFixedRows(1);
        for (int c = 0; c < kCols; ++c)
            grid->setTextMatrix(0, c, QStringLiteral("Column %1").arg(c));
        QCoreApplication::processEvents();
        return milliseconds([&] {
            grid->setRedraw(false);
            grid->loadRows(data);
            grid->setRedraw(true);
            QCoreApplication::processEvents();
        });
    };
    auto stockModel = [&] {
        auto view = std::make_unique<QTableView>();
        view->resize(900, 600);
        view->show();
        QCoreApplication::processEvents();
        std::unique_ptr<QStandardItemModel> model;
        const double ms = milliseconds([&] {
            model = std::make_unique<QStandardItemModel>(0, kCols);
            for (int c = 0; c < kCols; ++c)
                model->setHeaderData(c, Qt::Horizontal, QStringLiteral("Column %1").arg(c));
            for (const QStringList& record : data) {
                QList<QStandardItem*> items;
                items.reserve(kCols);
                for (const QString& text : record)
                    items.append(new QStandardItem(text));
                model->appendRow(items);
            }
            view->setModel(model.get());
            QCoreApplication::processEvents();
        });
        view->setModel(nullptr);
        return ms;
    };
    const auto [mine, anchor] = byTurns(g_quick ? 3 : 5, flexGrid, stockModel);
    add(QStringLiteral("FlexGrid fill 100,000 x 10 / stock Qt model"), mine, anchor, QStringLiteral("ms"));
}

// ---- growth with the warehouse ------------------------------------------------------------------
//
// The heavy procedures on the demo grown to x1, x10 and x100 its documents (the scale
// fixture of the tests), each run on a fresh copy, the scales by turns: how much longer a
// call takes for ten times the documents. Work that grows with the documents (a list of
// every picked order) takes ten times as long; work on one document no longer. Above 12
// per x10 a call is worse than linear.

struct HeavyCall {
    QString what;
    QStringList before;        // call texts run first, outside the timer
    QList<QByteArray> prepare; // then our own SQL on the installation
    QStringList timed;         // the call texts timed together
};

QList<HeavyCall> heavyCalls()
{
    const QDate today = platform::now().date();
    const QString tomorrow = QStringLiteral("{d'%1'}").arg(today.addDays(1).toString(Qt::ISODate));
    const QDate month(today.year(), today.month(), 1);
    const QString lastMonth = QStringLiteral("{d'%1'}, {d'%2'}")
                                  .arg(month.addMonths(-1).toString(Qt::ISODate),
                                       month.addDays(-1).toString(Qt::ISODate));
    QStringList imports;
    for (int i = 1; i <= 100; ++i)
        imports << QStringLiteral("WI_UPLOAD_STOCK N'DEMO', N'ITEM00%1', N'WH01', N'A-01-01-1', N'CSV%2', 5, NULL,"
                                  " NULL, NULL, NULL, NULL, N'ADMIN'")
                       .arg(1 + i % 5)
                       .arg(i, 6, 10, QLatin1Char('0'));
    return {
        {QStringLiteral("generate_do, every picked order of the client on one load"),
         {},
         {"INSERT INTO load_reference (load_ref, warehouse, client, status) VALUES ('LSBENCH', 'WH01', 'DEMO', 'OPEN')",
          "INSERT INTO load_summary (load_ref, client, sales_order, warehouse) SELECT 'LSBENCH', client, sales_order,"
          " warehouse FROM sales_order WHERE client = 'DEMO' AND status = 'PICKED'"},
         {QStringLiteral("generate_do N'LSBENCH', NULL, N'ADMIN', %1, N'Y', NULL, %1, NULL, N'HAULCO', N'ROAD', NULL,"
                         " NULL, NULL, N'R1', NULL, NULL, NULL, NULL, NULL")
              .arg(tomorrow)}},
        {QStringLiteral("despatch list (so_pending_delivery_get)"),
         {},
         {},
         {QStringLiteral("so_pending_delivery_get N'WH01', N'DEMO', N'ALL ORDERS', NULL")}},
        {QStringLiteral("count posting, a count of all the client's stock"),
         {QStringLiteral("create_stocktake2 N'DEMO', N'BENCHCOUNT', NULL, NULL, NULL, NULL, NULL, N'WH01', NULL, NULL,"
                         " N'ADMIN', NULL, N'N'")},
         {"UPDATE stock_count_line SET count_qty = system_qty + 1, count_no = 1 WHERE stocktake_ref = 'BENCHCOUNT'"},
         {QStringLiteral("update_stock_variance N'DEMO', N'BENCHCOUNT', N'ADMIN'")}},
        {QStringLiteral("billing computation, a month's storage of the client"),
         {},
         {},
         {QStringLiteral("acc_billable_service_calculate N'DEMO', N'BENCH-REF', N'STORAGE', %1, N'ADMIN'").arg(lastMonth)}},
        {QStringLiteral("the monitor's refresh (counts and orders)"),
         {},
         {},
         {kpi::frmRealTimeAlert::countsText(QStringLiteral("WH01"), QStringLiteral("ALL")),
          kpi::frmRealTimeAlert::ordersText(QStringLiteral("WH01"), QStringLiteral("ALL"))}},
        {QStringLiteral("console list of sales orders"),
         {},
         {},
         {QStringLiteral("frmManage2_grid_get N'MNGSOH', N'DEMO', N'ALL', NULL, NULL, N'ORDER NO', N'ADMIN'")}},
        {QStringLiteral("location generation, an aisle of 200 locations"),
         {QStringLiteral("update_location_setup2 N'BENCH', N'WH02', N'20', 1, 10, 1, 5, 1, 4, 2000, 1200, 1000,"
                         " 1800, 1100, 900, 1000, 0, 1, N'A', N'RACKS', N'N', N'A', N'N'")},
         {"UPDATE location_setup SET status = 'OPEN', selected = 'Y' WHERE warehouse = 'WH02' AND aisle = '20'"},
         {QStringLiteral("generate_locations N'WH02', N'BENCH'")}},
        {QStringLiteral("CSV import, 100 rows of opening stock"), {}, {}, imports},
        {QStringLiteral("put-away locations of an item (get_item_putaway_location)"),
         {},
         {},
         {QStringLiteral("get_item_putaway_location N'DEMO', N'ITEM001', N'WH01', NULL, NULL")}},
        {QStringLiteral("zero balance of the client's stock"),
         {},
         // The tool is given to groups one by one; the calls here act as the database's
         // account, which is in no group (its group reads as blank).
         {"INSERT INTO user_group_access_control (user_group, param_group, param_code)"
          " VALUES ('', 'MISCELL_UTILITY_ZEV', 'ZERO_BALANCE')"},
         {QStringLiteral("zero_balance_client_stock N'ADMIN',  N'DEMO'")}},
        {QStringLiteral("release with picks of an order"),
         {},
         {},
         {QStringLiteral("release_sales_order N'DEMO', N'CUST02', N'SO00000101', NULL, N'ADMIN'"),
          QStringLiteral("manual_pick_sales_order N'DEMO', N'CUST02', N'SO00000101', NULL, NULL, N'ADMIN'")}},
    };
}

// A call text run as the server runs it (its procedure in one transaction), on `db`:
// kept, or rolled back. False with `problem` when it fails or answers a refusal (a status
// below 0: it did not do its work).
bool runCall(server::Db& db, const QString& text, bool keep, QString* problem)
{
    server::ParsedCall call;
    server::CallTextError parseError;
    server::RegisteredProcedure entry;
    if (!server::parseCallText(text, &call, &parseError) || !server::findProcedure(call.name, &entry)) {
        *problem = QStringLiteral("cannot run %1").arg(text);
        return false;
    }
    try {
        db.begin(entry.access);
        server::Context ctx(db, QStringLiteral("warehousedbo"), call.name);
        entry.procedure(ctx, server::Args(call.arguments));
        keep ? db.commit() : db.rollback();
        const platform::ResultTable answer = ctx.takeResult();
        const qsizetype status = answer.columns.indexOf(QStringLiteral("sqlstatus"));
        if (status >= 0 && !answer.rows.isEmpty() && answer.rows.first().value(status).toInt() < 0) {
            *problem = QStringLiteral("%1: %2").arg(call.name, answer.rows.first().value(status + 1).toString());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        db.rollback();
        *problem = QStringLiteral("%1: %2").arg(call.name, QString::fromLocal8Bit(e.what()));
        return false;
    } catch (...) {
        db.rollback();
        *problem = QStringLiteral("%1 failed").arg(call.name);
        return false;
    }
}

// One run of a heavy call on a fresh copy of the scale: milliseconds, or -1 with
// `problem`. The timed calls run once and are rolled back first, so that the statements
// are prepared and the server's caches warm (a PostgreSQL session's first look at a table
// costs more than the work at x1), then once more, kept, under the timer.
double heavyRun(Engine engine, int scale, const HeavyCall& call, QString* problem)
{
    ServerInstallation installation(engine, scale);
    if (!installation.ok()) {
        *problem = installation.error();
        return -1;
    }
    auto db = installation.storage();
    if (!db) {
        *problem = QStringLiteral("no connection");
        return -1;
    }
    for (const QString& text : call.before)
        runCall(*db, text, true, problem);
    for (const QByteArray& sql : call.prepare)
        installation.exec(sql);
    // SQLite keeps written pages in its WAL journal until a commit finds 1,000 there and
    // copies them all into the file. Left there, the set-up's pages (a count's lines
    // opened and counted: 450 at x100) made the timed call pay for copying them at x100,
    // a threshold its smaller scales never reach. Every scale starts from an emptied
    // journal and pays only for the checkpoints its own writes bring about. The first
    // commit after a checkpoint starts the journal afresh and syncs its header to disk, as
    // a site does once per thousand pages: a row written and taken away again pays that
    // outside the timer (a row rewritten unchanged writes no page).
    if (engine == Engine::Sqlite) {
        try {
            db->query("PRAGMA wal_checkpoint(RESTART)");
            db->begin(server::Access::Write);
            db->exec("INSERT INTO installation (setting, value) VALUES ('bench_journal', '1')");
            db->exec("DELETE FROM installation WHERE setting = 'bench_journal'");
            db->commit();
        } catch (const server::StorageError& e) {
            db->rollback();
            *problem = e.message();
            return -1;
        }
    }
    QString warming; // a later call of the warm-up may find the earlier one's work undone
    for (const QString& text : call.timed)
        runCall(*db, text, false, &warming);
    const double ms = milliseconds([&] {
        for (const QString& text : call.timed)
            runCall(*db, text, true, problem);
    });
    return problem->isEmpty() ? ms : -1;
}

struct Growth {
    QString what;
    QString engine;
    double ms[3] = {0, 0, 0}; // x1, x10, x100
    QString problem;
};
std::vector<Growth> g_growth;
constexpr int kScales[3] = {1, 10, 100};
constexpr double kGrowthLimit = 12;

void growthFigures(Engine engine, const QString& engineName)
{
    const int rounds = g_quick ? 3 : 5;
    for (const HeavyCall& call : heavyCalls()) {
        if (!call.what.contains(g_growthMatch))
            continue;
        std::fprintf(stderr, "  %s ...\n", qPrintable(call.what));
        Growth g;
        g.what = call.what;
        g.engine = engineName;
        std::vector<double> times[3];
        for (int r = 0; r < rounds && g.problem.isEmpty(); ++r)
            for (int s = 0; s < 3 && g.problem.isEmpty(); ++s)
                times[s].push_back(heavyRun(engine, kScales[s], call, &g.problem));
        for (int s = 0; s < 3; ++s)
            g.ms[s] = median(times[s]);
        g_growth.push_back(g);
    }
}

void printGrowth(QTextStream& out)
{
    if (g_growth.empty())
        return;
    out << "\n"
        << QStringLiteral("%1 %2 %3 %4 %5  %6\n")
               .arg(QStringLiteral("growth with the documents (x1, x10, x100)"), -64)
               .arg(QStringLiteral("x1"), 10)
               .arg(QStringLiteral("x10"), 10)
               .arg(QStringLiteral("x100"), 10)
               .arg(QStringLiteral("per x10"), 13)
               .arg(QStringLiteral("goal"));
    for (const Growth& g : g_growth) {
        const QString what = g.engine + QStringLiteral(": ") + g.what;
        if (!g.problem.isEmpty()) {
            out << QStringLiteral("%1 (not measured: %2)\n").arg(what, -64).arg(g.problem);
            continue;
        }
        const double first = g.ms[0] > 0 ? g.ms[1] / g.ms[0] : 0;
        const double second = g.ms[1] > 0 ? g.ms[2] / g.ms[1] : 0;
        const bool met = first <= kGrowthLimit && second <= kGrowthLimit;
        out << QStringLiteral("%1 %2 %3 %4 %5  %6\n")
                   .arg(what, -64)
                   .arg(amount(g.ms[0], QStringLiteral("ms")), 10)
                   .arg(amount(g.ms[1], QStringLiteral("ms")), 10)
                   .arg(amount(g.ms[2], QStringLiteral("ms")), 10)
                   .arg(QStringLiteral("%1 / %2").arg(first, 0, 'f', 1).arg(second, 0, 'f', 1), 13)
                   .arg(met ? QStringLiteral("<= %1 met").arg(kGrowthLimit)
                            : QStringLiteral("<= %1 NOT MET").arg(kGrowthLimit));
    }
}

// ---- every call text of the demo, x1 against x100 -------------------------------------------------
//
// Each call text the demo's screens send (tests/server/data/demo_calls.txt; a line that
// begins with "& " continues the call before it in one transaction) runs on the demo and on
// the demo grown a hundredfold, as the server runs it and rolled back: once to warm up,
// then timed by turns. A call whose time grows more than 144 times for the hundredfold
// documents (12 per x10) does worse than linear; times below the noise floor at x100 are
// not judged. A call flagged on those rounds is timed again over more rounds before it is
// judged: on the shared machine one 20 ms run swings two- to threefold with the load, and
// a ratio of two single runs taken a moment apart swings with it.

#ifndef TORVEKA_DEMO_CALLS
#define TORVEKA_DEMO_CALLS ""
#endif

constexpr double kHundredfoldLimit = 144;
constexpr double kNoiseFloorMs = 1.0;
constexpr int kConfirmRounds = 9;

struct DemoCall {
    QString text; // the first line (and "..." for a flow)
    QList<server::ParsedCall> steps;
};

QList<DemoCall> demoCalls()
{
    QList<DemoCall> calls;
    QFile file(QStringLiteral(TORVEKA_DEMO_CALLS));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return calls;
    QTextStream in(&file);
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const bool continues = line.startsWith(QLatin1String("& ")) && !calls.isEmpty();
        if (continues)
            line = line.mid(2);
        server::ParsedCall call;
        server::CallTextError error;
        if (!server::parseCallText(line, &call, &error))
            continue;
        if (continues) {
            calls.last().steps.append(call);
            if (!calls.last().text.endsWith(QLatin1String(" ...")))
                calls.last().text += QStringLiteral(" ...");
        } else {
            calls.append({line, {call}});
        }
    }
    return calls;
}

// One run of a call's steps in one transaction, rolled back: milliseconds, or -1 when a
// step failed (a refusal the demo's data brings about is no figure).
double demoCallMs(server::Db& db, const DemoCall& call)
{
    const bool write = std::any_of(call.steps.cbegin(), call.steps.cend(), [](const server::ParsedCall& step) {
        server::RegisteredProcedure entry;
        return server::findProcedure(step.name, &entry) && entry.access == server::Access::Write;
    });
    QElapsedTimer timer;
    timer.start();
    try {
        db.begin(write ? server::Access::Write : server::Access::Read);
        for (const server::ParsedCall& step : call.steps) {
            server::RegisteredProcedure entry;
            if (!server::findProcedure(step.name, &entry)) {
                db.rollback();
                return -1;
            }
            server::Context ctx(db, QStringLiteral("warehousedbo"), step.name);
            entry.procedure(ctx, server::Args(step.arguments));
        }
        db.rollback();
    } catch (...) {
        db.rollback();
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

struct DemoGrowth {
    QString text;
    QString engine;
    double ms[2] = {-1, -1}; // x1, x100
    bool retimed = false;    // flagged on the first rounds, timed again
    double ratio() const { return ms[0] > 0 ? ms[1] / ms[0] : 0; }
    bool flagged() const { return ms[1] >= kNoiseFloorMs && ratio() > kHundredfoldLimit; }
};
std::vector<DemoGrowth> g_demoGrowth;

void demoCallGrowth(Engine engine, const QString& engineName)
{
    const QList<DemoCall> calls = demoCalls();
    if (calls.isEmpty()) {
        g_notes << QStringLiteral("(no call texts in %1)").arg(QStringLiteral(TORVEKA_DEMO_CALLS));
        return;
    }
    const int rounds = g_quick ? 1 : 3;
    ServerInstallation small(engine, 1);
    ServerInstallation grown(engine, 100);
    if (!small.ok() || !grown.ok()) {
        g_notes << QStringLiteral("(%1 demo calls not measured: %2)")
                       .arg(engineName, small.ok() ? grown.error() : small.error());
        return;
    }
    auto dbs = std::array{small.storage(), grown.storage()};
    for (const DemoCall& call : calls) {
        if (!g_growthMatch.isEmpty() && !call.text.contains(g_growthMatch))
            continue;
        DemoGrowth g;
        g.text = call.text;
        g.engine = engineName;
        std::vector<double> times[2];
        for (int s = 0; s < 2; ++s)
            demoCallMs(*dbs[s], call); // statements prepared, pages read
        bool failed = false;
        const auto timeRounds = [&](int count) {
            for (int r = 0; r < count; ++r)
                for (int s = 0; s < 2; ++s)
                    times[s].push_back(demoCallMs(*dbs[s], call));
            failed = false;
            for (int s = 0; s < 2; ++s) {
                failed = failed || std::any_of(times[s].cbegin(), times[s].cend(), [](double t) { return t < 0; });
                g.ms[s] = median(times[s]);
            }
        };
        timeRounds(rounds);
        if (!failed && g.flagged()) {
            g.retimed = true;
            timeRounds(kConfirmRounds);
        }
        if (!failed)
            g_demoGrowth.push_back(g);
    }
}

void printDemoGrowth(QTextStream& out)
{
    if (g_demoGrowth.empty())
        return;
    std::vector<DemoGrowth> sorted = g_demoGrowth;
    std::sort(sorted.begin(), sorted.end(), [](const DemoGrowth& a, const DemoGrowth& b) {
        const bool af = a.ms[1] >= kNoiseFloorMs, bf = b.ms[1] >= kNoiseFloorMs;
        return af != bf ? af : a.ratio() > b.ratio();
    });
    const auto flagged = std::count_if(sorted.cbegin(), sorted.cend(), [](const DemoGrowth& g) { return g.flagged(); });
    const auto retimed = std::count_if(sorted.cbegin(), sorted.cend(), [](const DemoGrowth& g) { return g.retimed; });
    out << "\n"
        << QStringLiteral("every demo call text, x1 -> x100 (%1 calls; growth judged from %2 ms at x100; the worst ten)")
               .arg(sorted.size())
               .arg(kNoiseFloorMs)
        << "\n";
    for (size_t i = 0; i < sorted.size() && i < 10; ++i) {
        const DemoGrowth& g = sorted[i];
        out << QStringLiteral("%1 %2 %3 %4  %5%6\n")
                   .arg((g.engine + QStringLiteral(": ") + g.text).left(96), -96)
                   .arg(amount(g.ms[0], QStringLiteral("ms")), 10)
                   .arg(amount(g.ms[1], QStringLiteral("ms")), 10)
                   .arg(QStringLiteral("x%1").arg(g.ratio(), 0, 'f', 0), 7)
                   .arg(g.ms[1] < kNoiseFloorMs ? QStringLiteral("below the floor")
                        : g.flagged()           ? QStringLiteral("<= x%1 NOT MET").arg(kHundredfoldLimit)
                                                : QStringLiteral("<= x%1 met").arg(kHundredfoldLimit))
                   .arg(g.retimed ? QStringLiteral(" (timed again)") : QString());
    }
    out << QStringLiteral("calls above x%1 per x100: %2 %3 (%4 above it on the first rounds, judged on %5 more)\n")
               .arg(kHundredfoldLimit)
               .arg(flagged)
               .arg(flagged == 0 ? QStringLiteral("met") : QStringLiteral("NOT MET"))
               .arg(retimed)
               .arg(kConfirmRounds);
}

// ---- the site service as a site runs it ------------------------------------------------------------
//
// `torveka-server serve` in a process of its own on the installation's PostgreSQL database,
// the tests' certificates, 64 threads and its default connections (this machine's
// processors); this process the workstations, neither pinned
// (bench/ratios pins this process and the database server alike when it pins, and nothing
// with --service-only: a database server on one CPU would bound the service's throughput
// and its table by the serve process's CPUs). Anchors: the
// smallest service on the same wire (bench_ratios_echo: the same proto, TLS and server
// settings, no database) for a point read; libpq over TLS for a write; the program's
// direct engine on the same database for the throughput of many workstations at once.

const QString kServiceRead = QStringLiteral("get_client N'DEMO'");
const QString kServiceWrite = QStringLiteral("ins_application_log N'BENCH', 1, N'ratios', N'a write'");

// A helper process that prints "... port N" on its first lines; stopped with the object.
struct Helper {
    QProcess process;
    int port = 0;
    bool start(const QString& program, const QStringList& arguments, QString* why)
    {
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(program, arguments);
        if (!process.waitForStarted(10000)) {
            *why = QStringLiteral("%1 does not start").arg(program);
            return false;
        }
        static const QRegularExpression portText(QStringLiteral("port (\\d+)"));
        QByteArray seen;
        for (int waited = 0; waited < 300 && port == 0; ++waited) {
            process.waitForReadyRead(100);
            seen += process.readAllStandardOutput();
            port = portText.match(QString::fromUtf8(seen)).captured(1).toInt();
            if (process.state() != QProcess::Running)
                break;
        }
        if (port == 0)
            *why = QStringLiteral("%1 does not listen: %2").arg(program, QString::fromUtf8(process.readAllStandardError()));
        return port != 0;
    }
    ~Helper()
    {
        if (process.state() == QProcess::Running) {
            process.closeWriteChannel();
            process.terminate();
            if (!process.waitForFinished(15000))
                process.kill();
            process.waitForFinished(5000);
        }
    }
};

bool callOk(platform::Connection& connection, const QString& text)
{
    platform::DbError error;
    auto rs = connection.OpenRecordset(text, &error);
    return rs && error.number == 0;
}

struct Throughput {
    double callsPerSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    int failed = 0;
};

// `clients` workstations at once, each on its own connection, each cycle four reads and a
// write, for `seconds`, after a warm-up that is not counted: a site's service has its
// workers and their connections open, and one that opens them while it is timed measures
// its start, not its calls.
Throughput mixedLoad(const QString& connectString, int clients, double seconds)
{
    std::vector<std::unique_ptr<platform::Connection>> connections;
    for (int i = 0; i < clients; ++i) {
        platform::DbError error;
        connections.push_back(platform::OpenDatabase(connectString, &error));
        if (!connections.back())
            qFatal("no connection: %s", qPrintable(error.description));
        callOk(*connections.back(), kServiceRead);
    }
    std::vector<std::vector<double>> latencies;
    latencies.resize(size_t(clients));
    std::atomic<int> failed = 0;
    std::atomic<bool> go = false;
    std::vector<std::thread> threads;
    QElapsedTimer clock;
    const qint64 warm = qint64(std::min(1.0, seconds / 4) * 1e9);
    const qint64 until = warm + qint64(seconds * 1e9);
    clock.start();
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            while (!go.load())
                std::this_thread::yield();
            for (int n = 0;; ++n) {
                const qint64 start = clock.nsecsElapsed();
                if (start >= until)
                    break;
                const bool ok = callOk(*connections[size_t(i)], n % 5 == 4 ? kServiceWrite : kServiceRead);
                if (start < warm)
                    continue;
                if (!ok)
                    ++failed;
                latencies[size_t(i)].push_back(double(clock.nsecsElapsed() - start) / 1e6);
            }
        });
    clock.restart();
    go = true;
    for (std::thread& t : threads)
        t.join();
    const double elapsed = double(clock.nsecsElapsed() - warm) / 1e9;
    std::vector<double> all;
    for (const auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    Throughput t;
    t.failed = failed;
    if (!all.empty()) {
        t.callsPerSecond = double(all.size()) / elapsed;
        t.p50Ms = all[all.size() / 2];
        t.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    }
    return t;
}

// A row of the throughput table: each side's medians over the turns.
struct ServiceRow {
    int clients = 0;
    Throughput service;
    Throughput direct;
    // The bare wire under the same workstations: what their process and gRPC over TLS
    // leave of the machine, whatever the service behind does.
    Throughput echo;
};
std::vector<ServiceRow> g_serviceRows;

// The medians of the turns of one side (the failures added up).
Throughput medianOf(const std::vector<Throughput>& turns)
{
    Throughput t;
    const auto of = [&](double Throughput::*field) {
        std::vector<double> values;
        for (const Throughput& turn : turns)
            values.push_back(turn.*field);
        return median(values);
    };
    t.callsPerSecond = of(&Throughput::callsPerSecond);
    t.p50Ms = of(&Throughput::p50Ms);
    t.p99Ms = of(&Throughput::p99Ms);
    for (const Throughput& turn : turns)
        t.failed += turn.failed;
    return t;
}

// ---- the service's cores
//
// The same mixed load at 32 workstations with the serve process allowed 1, 2, 4, 6 and 8 of
// the machine's CPUs (the workstations and the database server as they are): a service
// that spreads its calls over its workers gives more calls a second with each CPU more, up
// to at least 6; one that queues them behind a lock or a single thread does not. Beside
// each, the CPUs the serve process used (its CPU time over the wall time): a service held
// by its CPUs uses all it is given; one that uses fewer waits on something else (the
// database, the workstations, or a machine with no CPU to spare).

constexpr int kCoreClients = 32;
constexpr std::array kServiceCpus{1, 2, 4, 6, 8};
constexpr int kCoresGoalUpTo = 6;
// A step counts as rising when it gives more than this over the step before: what a quiet
// machine leaves between two runs of the same load on the same CPUs.
constexpr double kCoreStepNoise = 0.05;

struct CoreRow {
    int cpus = 0;
    Throughput service; // the medians of the turns
    double cpusUsed = 0; // the serve process's CPU time over the wall time: what it had of them
};
std::vector<CoreRow> g_coreRows;
QString g_coreLoad; // the machine's load average before and after

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
}

// The CPU seconds process `pid` has used, its threads' user and system time together.
double cpuSeconds(qint64 pid)
{
    return double(std::max<qint64>(0, testsupport::processCpuTicks(pid))) / double(sysconf(_SC_CLK_TCK));
}

// Every thread of process `pid` allowed the machine's first `cpus` CPUs (taskset -a);
// the threads it starts later inherit the set from the thread that starts them. False when
// a thread could not be pinned.
bool pinProcess(qint64 pid, int cpus)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0; cpu < cpus && cpu < CPU_SETSIZE; ++cpu)
        CPU_SET(cpu, &set);
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    bool ok = true;
    // Twice: a thread started by one not yet pinned while the first pass ran.
    for (int pass = 0; pass < 2; ++pass) {
        const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ok = ok && !threads.isEmpty();
        for (const QString& thread : threads)
            if (sched_setaffinity(pid_t(thread.toInt()), sizeof set, &set) != 0 && errno != ESRCH)
                ok = false;
    }
    return ok;
}

void coreFigures(qint64 servicePid, const QString& viaService)
{
    const int machine = std::max(1, int(std::thread::hardware_concurrency()));
    const int rounds = g_quick ? 1 : 3;
    const double seconds = g_quick ? 1.5 : 4;
    std::vector<std::vector<Throughput>> runs(kServiceCpus.size());
    std::vector<std::vector<double>> used(kServiceCpus.size());
    const QString before = loadAverage();
    // By turns, fewest CPUs to most, so that the machine's load falls on every count alike.
    for (int r = 0; r < rounds; ++r)
        for (size_t i = 0; i < kServiceCpus.size(); ++i) {
            const int cpus = kServiceCpus[i];
            if (cpus > machine)
                continue;
            std::fprintf(stderr, "  %d workstations, the service on %d CPU(s) ...\n", kCoreClients, cpus);
            if (!pinProcess(servicePid, cpus)) {
                g_notes << QStringLiteral("(the service's cores left out: its threads could not be pinned)");
                pinProcess(servicePid, machine);
                return;
            }
            const double cpuBefore = cpuSeconds(servicePid);
            QElapsedTimer wall;
            wall.start();
            runs[i].push_back(mixedLoad(viaService, kCoreClients, seconds));
            used[i].push_back((cpuSeconds(servicePid) - cpuBefore) / (double(wall.nsecsElapsed()) / 1e9));
        }
    pinProcess(servicePid, machine);
    g_coreLoad = QStringLiteral("load average %1 before, %2 after").arg(before, loadAverage());
    for (size_t i = 0; i < kServiceCpus.size(); ++i) {
        if (runs[i].empty())
            continue;
        CoreRow row;
        row.cpus = kServiceCpus[i];
        row.service = medianOf(runs[i]);
        row.cpusUsed = median(used[i]);
        g_coreRows.push_back(row);
    }
}

// Met when every step up to kCoresGoalUpTo CPUs gives more calls a second than the step
// before beyond the noise; not measured on a machine with fewer CPUs.
QString coresGoal()
{
    bool measured = false;
    for (size_t i = 1; i < g_coreRows.size(); ++i) {
        if (g_coreRows[i].cpus > kCoresGoalUpTo)
            break;
        if (g_coreRows[i].service.callsPerSecond
            <= g_coreRows[i - 1].service.callsPerSecond * (1 + kCoreStepNoise))
            return QStringLiteral("NOT MET");
        measured = g_coreRows[i].cpus == kCoresGoalUpTo;
    }
    return measured ? QStringLiteral("met") : QStringLiteral("not measured (fewer CPUs)");
}

// The CPUs this thread may run on, set to every CPU of the machine while it lives (what it
// starts, threads and processes, inherits that), and set back after.
struct Unpinned {
    cpu_set_t kept;
    bool ok = false;
    Unpinned()
    {
        ok = sched_getaffinity(0, sizeof kept, &kept) == 0;
        cpu_set_t every;
        CPU_ZERO(&every);
        for (int cpu = 0; cpu < CPU_SETSIZE && cpu < std::max(1, int(std::thread::hardware_concurrency())); ++cpu)
            CPU_SET(cpu, &every);
        sched_setaffinity(0, sizeof every, &every);
    }
    ~Unpinned()
    {
        if (ok)
            sched_setaffinity(0, sizeof kept, &kept);
    }
};

// What a call costs through the service beside what it stands on: the bare wire (the
// echo) and the engine behind it (the program's direct engine on the same database, and
// libpq's statement and commit over TLS for a write), the three by turns. Goals: a point
// read within the echo's, the direct engine's and 100 µs; a write, less the echo's call,
// within twice libpq's statement and commit.
void serviceCallFigures(ServerInstallation& pg, platform::Connection& service, platform::Connection& echo,
                        const QString& direct)
{
    platform::DbError error;
    auto directConnection = platform::OpenDatabase(direct, &error);
    if (!directConnection) {
        g_notes << QStringLiteral("(the service's calls left out: %1)").arg(error.description);
        return;
    }
    const platform::ConnectionParams p = platform::ConnectionParams::parse(pg.connectString());
    const QByteArray info = QStringLiteral("host='127.0.0.1' port='%1' dbname='%2' user='%3' password='%4'"
                                           " sslmode='verify-ca' sslrootcert='%5'")
                                .arg(testsupport::postgresPort(), p.database, p.uid, p.pwd,
                                     testsupport::postgresRootCertificate())
                                .toUtf8();
    PGconn* conn = PQconnectdb(info.constData());
    struct Finish {
        PGconn* conn;
        ~Finish() { PQfinish(conn); }
    } finish{conn};
    if (PQstatus(conn) != CONNECTION_OK) {
        g_notes << QStringLiteral("(libpq over TLS left out: %1)").arg(QString::fromUtf8(PQerrorMessage(conn)));
        return;
    }
    const QByteArray write = "BEGIN; INSERT INTO application_log (log_kind, log_number, log_text1, log_text2,"
                             " login, log_time) VALUES ('BENCH', 1, 'ratios', 'a write', 'warehousedbo',"
                             " now()); COMMIT";
    const auto rawWrite = [&] { PQclear(PQexec(conn, write.constData())); };
    for (int i = 0; i < 300; ++i) {
        callOk(service, kServiceRead);
        callOk(echo, kServiceRead);
        callOk(*directConnection, kServiceRead);
    }
    for (int i = 0; i < 200; ++i) {
        callOk(service, kServiceWrite);
        callOk(*directConnection, kServiceWrite);
        rawWrite();
    }
    const int rounds = g_quick ? 3 : 7;
    const int reads = g_quick ? 300 : 1000;
    const int writes = g_quick ? 200 : 600;
    const auto timed = [](int calls, const std::function<void()>& f) { return microsecondsPerCall(calls, f); };
    std::vector<double> serviceRead, echoRead, directRead, serviceWrite, directWrite, libpqWrite;
    for (int r = 0; r < rounds; ++r) {
        serviceRead.push_back(timed(reads, [&] { callOk(service, kServiceRead); }));
        echoRead.push_back(timed(reads, [&] { callOk(echo, kServiceRead); }));
        directRead.push_back(timed(reads, [&] { callOk(*directConnection, kServiceRead); }));
        serviceWrite.push_back(timed(writes, [&] { callOk(service, kServiceWrite); }));
        directWrite.push_back(timed(writes, [&] { callOk(*directConnection, kServiceWrite); }));
        libpqWrite.push_back(timed(writes, rawWrite));
    }
    const double read = median(serviceRead), echoed = median(echoRead), directly = median(directRead);
    const double written = median(serviceWrite), directlyWritten = median(directWrite), raw = median(libpqWrite);
    add(QStringLiteral("service point read / gRPC-over-TLS echo"), read, echoed, QStringLiteral("us"));
    add(QStringLiteral("service point read / echo + direct engine read + 100 us"), read, echoed + directly + 100,
        QStringLiteral("us"), 1);
    add(QStringLiteral("service write call - echo / libpq over TLS, statement + commit"), written - echoed, raw,
        QStringLiteral("us"), 2);
    add(QStringLiteral("service point read / direct engine"), read, directly, QStringLiteral("us"));
    add(QStringLiteral("service write call / direct engine"), written, directlyWritten, QStringLiteral("us"));
}

// Many workstations at once, each on a connection of its own: 1, 8, 32 and 64, the
// service, the direct engine and the bare echo by turns, each window repeated (the
// medians). The service at 32 is set against the direct engine at its best, whatever
// number of workstations gives it; its p99 at 64 against the echo's own at 64.
void throughputFigures(const QString& viaService, const QString& direct, const QString& viaEcho)
{
    const int rounds = g_quick ? 2 : 3;
    const double seconds = g_quick ? 1.5 : 4;
    for (int clients : {1, 8, 32, 64}) {
        std::fprintf(stderr, "  %d workstation(s) at once ...\n", clients);
        std::vector<Throughput> service, directly, echo;
        for (int r = 0; r < rounds; ++r) {
            service.push_back(mixedLoad(viaService, clients, seconds));
            directly.push_back(mixedLoad(direct, clients, seconds));
            echo.push_back(mixedLoad(viaEcho, clients, seconds));
        }
        g_serviceRows.push_back({clients, medianOf(service), medianOf(directly), medianOf(echo)});
    }
}

void serviceFigures(ServerInstallation& pg)
{
    // The service and the workstations unpinned, the service a process of its own: the
    // pinning of bench/ratios (one CPU for this process) would put both on one.
    const Unpinned unpinned;
    // Each workstation on an HTTP/2 connection of its own, as each is a program of its own
    // on a site: sharing one, the benchmark's workstations queued behind each other in
    // this process and on the link, which no site does.
    platform::setServiceLinkPerConnection(true);
    struct SharedAgain {
        ~SharedAgain() { platform::setServiceLinkPerConnection(false); }
    } sharedAgain;
    const testsupport::SiteCertificates& certificates = testsupport::SiteCertificates::get();
    const QDir bin(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../bin")));
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("server.ini"));
    {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
            qFatal("cannot write %s", qPrintable(config));
        QTextStream out(&file);
        out << "[service]\nlisten = 127.0.0.1:0\ncertificate = " << certificates.file("server.crt")
            << "\nkey = " << certificates.file("server.key") << "\nthreads = 64\n[database]\nconnect = "
            << pg.connectString() << "\n";
    }
    QString why;
    Helper service;
    if (!service.start(bin.filePath(QStringLiteral("torveka-server")),
                       {QStringLiteral("serve"), QStringLiteral("--config"), config}, &why)) {
        g_notes << QStringLiteral("(the site service left out: %1)").arg(why);
        return;
    }
    Helper echo;
    if (!echo.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_ratios_echo")),
                    {certificates.file("server.crt"), certificates.file("server.key")}, &why)) {
        g_notes << QStringLiteral("(the echo anchor left out: %1)").arg(why);
        return;
    }
    const QString session = pg.openSession();
    const auto wire = [&](int port) {
        return QStringLiteral("DRIVER={%1};SERVER=localhost:%2;CAFILE=%3;SESSION=%4")
            .arg(QLatin1String(platform::kServiceDriverName))
            .arg(port)
            .arg(platform::quoteConnectValue(certificates.file("ca.pem")), session);
    };
    const QString viaService = wire(service.port);
    const QString direct = pg.connectString() + QStringLiteral(";SESSION=") + session;
    platform::DbError error;
    auto serviceConnection = platform::OpenDatabase(viaService, &error);
    auto echoConnection = platform::OpenDatabase(wire(echo.port), &error);
    if (!serviceConnection || !echoConnection) {
        g_notes << QStringLiteral("(the site service left out: %1)").arg(error.description);
        return;
    }
    serviceCallFigures(pg, *serviceConnection, *echoConnection, direct);
    throughputFigures(viaService, direct, wire(echo.port));
    if (g_cores)
        coreFigures(service.process.processId(), viaService);
    g_notes << QStringLiteral("site service: torveka-server serve in a process of its own (64 threads, %5 connections "
                              "to the database, its default, TLS), "
                              "each workstation on an HTTP/2 connection of its own, mixed load of 4 x %1 + 1 x %2 "
                              "a cycle, each window %3 times by turns (medians)%4")
                   .arg(kServiceRead, kServiceWrite)
                   .arg(g_quick ? 2 : 3)
                   .arg(QStringLiteral(", both unpinned"))
                   .arg(server::ServiceConfig().connectionLimit());
}

// The direct engine's best calls a second in the table, and at how many workstations.
std::pair<double, int> directAtItsBest()
{
    std::pair<double, int> best{0, 0};
    for (const ServiceRow& r : g_serviceRows)
        if (r.direct.callsPerSecond > best.first)
            best = {r.direct.callsPerSecond, r.clients};
    return best;
}

void printService(QTextStream& out)
{
    if (g_serviceRows.empty())
        return;
    const auto [best, bestAt] = directAtItsBest();
    out << "\n"
        << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9  %10\n")
               .arg(QStringLiteral("mixed throughput, service / direct engine"), -44)
               .arg(QStringLiteral("service"), 12)
               .arg(QStringLiteral("p50"), 9)
               .arg(QStringLiteral("p99"), 9)
               .arg(QStringLiteral("direct"), 12)
               .arg(QStringLiteral("its p99"), 9)
               .arg(QStringLiteral("ratio"), 7)
               .arg(QStringLiteral("echo"), 12)
               .arg(QStringLiteral("echo p99"), 9)
               .arg(QStringLiteral("goal"));
    for (const ServiceRow& r : g_serviceRows) {
        const double ratio = r.direct.callsPerSecond > 0 ? r.service.callsPerSecond / r.direct.callsPerSecond : 0;
        QStringList goals;
        if (r.clients == 32) {
            const double atBest = best > 0 ? r.service.callsPerSecond / best : 0;
            // The bare echo's own figure says what the wire leaves of the machine: a goal
            // above it is beyond any service behind that wire.
            goals << QStringLiteral("%1x the direct engine at its best (%2/s at %3): >= 0.6x %4 (the bare echo %5x)")
                         .arg(atBest, 0, 'f', 2)
                         .arg(best, 0, 'f', 0)
                         .arg(bestAt)
                         .arg(atBest >= 0.6 ? QStringLiteral("met") : QStringLiteral("NOT MET"))
                         .arg(best > 0 ? r.echo.callsPerSecond / best : 0, 0, 'f', 2);
        }
        if (r.clients == 64)
            goals << (r.service.p99Ms <= r.echo.p99Ms + 5 ? QStringLiteral("p99 <= echo p99 + 5 ms met")
                                                          : QStringLiteral("p99 <= echo p99 + 5 ms NOT MET"));
        if (r.service.failed + r.direct.failed > 0)
            goals << QStringLiteral("%1 calls failed").arg(r.service.failed + r.direct.failed);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9  %10\n")
                   .arg(QStringLiteral("%1 workstation(s)").arg(r.clients), -44)
                   .arg(QStringLiteral("%1/s").arg(r.service.callsPerSecond, 0, 'f', 0), 12)
                   .arg(amount(r.service.p50Ms, QStringLiteral("ms")), 9)
                   .arg(amount(r.service.p99Ms, QStringLiteral("ms")), 9)
                   .arg(QStringLiteral("%1/s").arg(r.direct.callsPerSecond, 0, 'f', 0), 12)
                   .arg(amount(r.direct.p99Ms, QStringLiteral("ms")), 9)
                   .arg(QString::number(ratio, 'f', 2) + u'x', 7)
                   .arg(QStringLiteral("%1/s").arg(r.echo.callsPerSecond, 0, 'f', 0), 12)
                   .arg(amount(r.echo.p99Ms, QStringLiteral("ms")), 9)
                   .arg(goals.join(QStringLiteral("; ")));
    }
    if (g_coreRows.empty())
        return;
    out << "\n"
        << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("%1 workstations, the serve process on").arg(kCoreClients), -44)
               .arg(QStringLiteral("service"), 12)
               .arg(QStringLiteral("p50"), 9)
               .arg(QStringLiteral("p99"), 9)
               .arg(QStringLiteral("step"), 8)
               .arg(QStringLiteral("CPUs used"), 10);
    for (size_t i = 0; i < g_coreRows.size(); ++i) {
        const CoreRow& r = g_coreRows[i];
        const double before = i > 0 ? g_coreRows[i - 1].service.callsPerSecond : 0;
        out << QStringLiteral("%1 %2 %3 %4 %5 %6%7\n")
                   .arg(QStringLiteral("%1 CPU(s)").arg(r.cpus), -44)
                   .arg(QStringLiteral("%1/s").arg(r.service.callsPerSecond, 0, 'f', 0), 12)
                   .arg(amount(r.service.p50Ms, QStringLiteral("ms")), 9)
                   .arg(amount(r.service.p99Ms, QStringLiteral("ms")), 9)
                   .arg(before > 0 ? QStringLiteral("%1%2%")
                                         .arg(r.service.callsPerSecond >= before ? QStringLiteral("+") : QString())
                                         .arg((r.service.callsPerSecond / before - 1) * 100, 0, 'f', 0)
                                   : QString(),
                        8)
                   .arg(QString::number(r.cpusUsed, 'f', 2), 10)
                   .arg(r.service.failed > 0 ? QStringLiteral("  %1 calls failed").arg(r.service.failed) : QString());
    }
    out << QStringLiteral("rising with the cores up to at least %1 (each step > +%2%): %3 (%4)\n")
               .arg(kCoresGoalUpTo)
               .arg(kCoreStepNoise * 100, 0, 'f', 0)
               .arg(coresGoal(), g_coreLoad);
}

// ---- start to signed-on ---------------------------------------------------------------------------

void signOnFigures()
{
    const QDir bin(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../bin")));
    QTemporaryDir folder;
    if (!QFile::copy(bin.filePath(QStringLiteral("torveka-zev")), folder.filePath(QStringLiteral("torveka-zev")))) {
        g_notes << QStringLiteral("(start to signed-on: no program in %1)").arg(bin.path());
        return;
    }
    for (const char* runTime : {"RURidez", "Reports", "Wav", "Image", "Help"})
        copyTree(bin.filePath(QLatin1String(runTime)), folder.filePath(QLatin1String(runTime)));
    const QString password = QStringLiteral("BENCH123");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVEKA_ADMIN_PASSWORD"), password);
    QProcess demo;
    demo.setProcessEnvironment(env);
    // The default password strength: no --password-rounds.
    demo.start(bin.filePath(QStringLiteral("torveka-server")), {QStringLiteral("demo"), folder.path()});
    demo.waitForFinished(300000);
    if (demo.exitCode() != 0) {
        g_notes << QStringLiteral("(start to signed-on: %1)").arg(QString::fromLocal8Bit(demo.readAllStandardError()));
        return;
    }
    // The settings file's DEBUG values sign on without the page.
    QFile settings(folder.filePath(QStringLiteral("TORVEKAWMS.INI")));
    if (settings.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QString text = QString::fromUtf8(settings.readAll());
        settings.close();
        text.replace(QStringLiteral("[DEBUG]\nUSER_ID=\nPASSWORD=\n"),
                     QStringLiteral("[DEBUG]\nUSER_ID=ADMIN\nPASSWORD=") + password + u'\n');
        if (settings.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            settings.write(text.toUtf8());
        settings.close();
    }
    const QString stateFile = folder.filePath(QStringLiteral("state.txt"));
    QProcessEnvironment run = QProcessEnvironment::systemEnvironment();
    run.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.insert(QStringLiteral("TORVEKA_PAUSE_SCALE"), QStringLiteral("0"));
    run.insert(QStringLiteral("TORVEKA_E2E_STATE"), stateFile);
    run.insert(QStringLiteral("TORVEKA_REGISTRY_FILE"), folder.filePath(QStringLiteral("registry.ini")));
    run.insert(QStringLiteral("BARE_WIDGETS_PICTURE"), folder.filePath(QStringLiteral("bare.png")));
    bool failed = false;
    auto program = [&] {
        QFile::remove(stateFile);
        QProcess p;
        p.setProcessEnvironment(run);
        p.setWorkingDirectory(folder.path());
        const double ms = milliseconds([&] {
            p.start(folder.filePath(QStringLiteral("torveka-zev")), QStringList());
            p.waitForFinished(120000);
        });
        failed = failed || !QFile::exists(stateFile);
        return ms;
    };
    auto bare = [&] {
        QProcess p;
        p.setProcessEnvironment(run);
        return milliseconds([&] {
            p.start(helper("bench_bare_widgets"), QStringList());
            p.waitForFinished(120000);
        });
    };
    program(); // the disk cache warm for both
    bare();
    const auto [mine, anchor] = byTurns(g_quick ? 3 : 7, program, bare);
    if (failed) {
        g_notes << QStringLiteral("(start to signed-on: the program did not sign on)");
        return;
    }
    add(QStringLiteral("start to signed-on (default strength) / bare Qt Widgets"), mine, anchor, QStringLiteral("ms"));
    g_notes << QStringLiteral("start to signed-on: %1 ms (goal: under 300 ms)").arg(mine, 0, 'f', 0);
}

} // namespace

// The program's figures on PostgreSQL: its round trip, the site service, its grid.
void postgresFigures(ServerInstallation& pg, const QStringList& options)
{
    fill(*pg.storage(), kGridRows);
    // Both sides over loopback TCP without TLS: what the program costs, not the link.
    const QString tcp = loopbackConnectString(pg.connectString());
    const QString program = loopbackConnectString(pg.signedOnConnectString()); // in a session of ADMIN
    g_notes << QStringLiteral("PostgreSQL: both sides over TCP to 127.0.0.1 without TLS%1")
                   .arg(pinning());
    RawLibpq raw(tcp);
    // A one-row call on `connection` against raw libpq's prepared select, warmed
    // up and timed by turns.
    const auto pointRead = [&](platform::Connection& connection, int calls, const QString& name, double goal) {
        for (int i = 0; i < 500; ++i) {
            roundTrip(connection);
            raw.prepared();
        }
        const auto [mine, anchor] = byTurns(
            g_quick ? 3 : 7, [&] { return microsecondsPerCall(calls, [&] { roundTrip(connection); }); },
            [&] { return microsecondsPerCall(calls, [&] { raw.prepared(); }); });
        add(name, mine, anchor, QStringLiteral("us"), goal);
    };
    {
        platform::DbError error;
        auto connection = platform::OpenDatabase(program, &error);
        if (!connection || !raw.conn)
            qFatal("no PostgreSQL connection: %s", qPrintable(error.description));
        pointRead(*connection, g_quick ? 1000 : 5000, QStringLiteral("round trip PostgreSQL / raw libpq prepared"),
                  0);
        // A write call against raw libpq running the same statement and its commit in one
        // round trip. The call's id is recorded beside it in server_call, which grows from
        // nearly empty as the loop runs: a statement on it that scans shows here.
        const QString writeCall = QStringLiteral("ins_application_log N'BENCH', 1, N'ratios', N'a write'");
        const QByteArray rawWrite = "BEGIN; INSERT INTO application_log (log_kind, log_number, log_text1, log_text2,"
                                    " login, log_time) VALUES ('BENCH', 1, 'ratios', 'a write', 'warehousedbo', now());"
                                    " COMMIT";
        const auto written = [&] {
            platform::DbError error;
            if (!connection->Execute(writeCall, &error))
                qFatal("the write call failed: %s", qPrintable(error.description));
        };
        const auto rawWritten = [&] { PQclear(PQexec(raw.conn, rawWrite.constData())); };
        for (int i = 0; i < 200; ++i) {
            written();
            rawWritten();
        }
        const int writes = g_quick ? 500 : 2000;
        const auto [mine, anchor] =
            byTurns(g_quick ? 3 : 5, [&] { return microsecondsPerCall(writes, written); },
                    [&] { return microsecondsPerCall(writes, rawWritten); });
        add(QStringLiteral("write call PostgreSQL / raw libpq statement + commit"), mine, anchor, QStringLiteral("us"),
            2);
    }
    if (!options.contains(QStringLiteral("--no-service"))) {
        std::fprintf(stderr, "the site service ...\n");
        serviceFigures(pg);
    }
    gridFigures(program, raw, QStringLiteral("raw-libpq"), tcp, QStringLiteral("PostgreSQL"),
                QStringLiteral("raw libpq"), {1.3, 1.3});
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList options = app.arguments().mid(1);
    g_quick = options.contains(QStringLiteral("--quick"));
    g_cores = !options.contains(QStringLiteral("--no-cores"));
    if (const qsizetype at = options.indexOf(QStringLiteral("--growth-match")); at >= 0)
        g_growthMatch = options.value(at + 1);
    platform::setPauseScale(0);
    server::registerEmbeddedBackend();
    registerBenchProcedures();
    // Only the growth figures: no anchors.
    const bool growthOnly = options.contains(QStringLiteral("--growth-only"));
    // Only the site service's figures (and the growth unless --no-growth).
    const bool serviceOnly = options.contains(QStringLiteral("--service-only"));

    std::fprintf(stderr, "SQLite: the demo installation and %d orders ...\n", g_quick ? kGridRows : kBigRows);
    if (!growthOnly && !serviceOnly) {
        ServerInstallation sqlite(Engine::Sqlite);
        if (!sqlite.ok())
            qFatal("%s", qPrintable(sqlite.error()));
        fill(*sqlite.storage(), g_quick ? kGridRows : kBigRows);
        {
            auto connection = sqlite.open();
            RawSqlite raw(sqlite.path());
            roundTripFigures(*connection, raw);
        }
        if (!options.contains(QStringLiteral("--no-callgrind"))) {
            std::fprintf(stderr, "callgrind ...\n");
            const qsizetype at = options.indexOf(QStringLiteral("--callgrind-out"));
            instructionFigures(sqlite.path(), at >= 0 ? options.value(at + 1) : QString());
        }
        std::fprintf(stderr, "Load_Grid ...\n");
        RawSqlite raw(sqlite.path());
        gridFigures(sqlite.signedOnConnectString(), raw, QStringLiteral("raw-sqlite"), sqlite.path(),
                    QStringLiteral("SQLite"), QStringLiteral("raw SQLite"), {1.1, 1.2});
    }

    if (!growthOnly && !options.contains(QStringLiteral("--no-postgres"))) {
        QString problem;
        if (testsupport::postgresAdminConnectString(QStringLiteral("postgres"), &problem).isEmpty()) {
            g_notes << QStringLiteral("(PostgreSQL left out: %1)").arg(problem);
        } else {
            std::fprintf(stderr, "PostgreSQL ...\n");
            ServerInstallation pg(Engine::Postgres);
            if (!pg.ok())
                qFatal("%s", qPrintable(pg.error()));
            if (serviceOnly)
                serviceFigures(pg);
            else
                postgresFigures(pg, options);
        }
    }

    if (!growthOnly && !serviceOnly) {
        std::fprintf(stderr, "FlexGrid ...\n");
        flexGridFigures();
    }

    if (!options.contains(QStringLiteral("--no-growth"))) {
        const bool demoOnly = options.contains(QStringLiteral("--demo-calls-only"));
        std::fprintf(stderr, "growth with the documents, SQLite ...\n");
        if (!demoOnly)
            growthFigures(Engine::Sqlite, QStringLiteral("SQLite"));
        demoCallGrowth(Engine::Sqlite, QStringLiteral("SQLite"));
        QString problem;
        if (!options.contains(QStringLiteral("--no-postgres"))
            && !testsupport::postgresAdminConnectString(QStringLiteral("postgres"), &problem).isEmpty()) {
            std::fprintf(stderr, "growth with the documents, PostgreSQL ...\n");
            if (!demoOnly)
                growthFigures(Engine::Postgres, QStringLiteral("PostgreSQL"));
            demoCallGrowth(Engine::Postgres, QStringLiteral("PostgreSQL"));
        }
    }

    if (!growthOnly && !serviceOnly && !options.contains(QStringLiteral("--no-signon"))) {
        std::fprintf(stderr, "start to signed-on ...\n");
        signOnFigures();
    }
    print();
    setMainWindowWidget(nullptr);
    return 0;
}
