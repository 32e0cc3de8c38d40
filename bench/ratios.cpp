// Each benchmark beside its anchor in one run, printed as ratios: what this program costs
// against what the bare engines (or a bare Qt program) cost for the same work on the same
// data at the same time, so that the machine's load falls on both alike.
//
//   round trip            a one-row procedure call through the database interface,
//                         against raw SQLite on the same file: a prepared point select
//                         (bind, step, the row's values read as Qt values, reset) and the
//                         same select prepared for each call; on PostgreSQL against raw
//                         libpq's prepared select. Wall time (medians), and on SQLite the
//                         instructions a call under callgrind (bench_ratios_instructions),
//                         which the load cannot move.
//   Load_Grid             100,000 × 10 into a laid-out grid, against raw SQLite running
//                         the same statement into memory (every cell a QString, as the
//                         grid holds them); 1,000,000 rows against ten times 100,000; the
//                         peak memory of the load against the grid's own cells, counted
//                         in a process of its own (bench_ratios_memory).
//   FlexGrid fill         100,000 × 10 texts in one step, against a stock Qt model
//                         (QStandardItemModel in a QTableView).
//   start to signed-on    the program in a demo program folder at the default password
//                         strength until its main window stands, against a bare Qt
//                         Widgets program (bench_bare_widgets).
//
// bench/ratios builds the Release tree and runs this with a PostgreSQL cluster. Options:
// --quick (fewer rounds, no 1,000,000 rows), --no-callgrind, --no-signon, --no-postgres.

#include "bench/GridWindow.h"
#include "bench/RatiosCommon.h"
#include "controls/FlexGrid.h"
#include "framework/Grid.h"
#include "framework/MainWindowRef.h"
#include "platform/Clock.h"
#include "server/EmbeddedBackend.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

namespace {

using namespace ratios;
using server::Engine;
using testsupport::ServerInstallation;

bool g_quick = false;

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
void instructionFigures(const QString& path)
{
    QTemporaryDir dir;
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
    const int calls = QString::fromUtf8(valgrind.readAllStandardOutput()).trimmed().toInt();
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
            else if (line.startsWith("totals: "))
                total = line.mid(8).split(' ').value(0).toDouble();
        }
        if (!name.isEmpty() && total >= 0 && calls > 0)
            perCall.insert(name, total / calls);
    }
    if (perCall.size() < 3) {
        g_notes << QStringLiteral("(callgrind gave no counts; exit code %1)").arg(valgrind.exitCode());
        return;
    }
    add(QStringLiteral("round trip / raw SQLite prepared (callgrind)"), perCall.value(QStringLiteral("round_trip")),
        perCall.value(QStringLiteral("raw_prepared")), QStringLiteral("instr"), 1.3);
    add(QStringLiteral("round trip / raw SQLite unprepared (callgrind)"), perCall.value(QStringLiteral("round_trip")),
        perCall.value(QStringLiteral("raw_unprepared")), QStringLiteral("instr"));
}

// ---- PostgreSQL ----------------------------------------------------------------------------------

struct RawLibpq {
    PGconn* conn = nullptr;
    explicit RawLibpq(const QString& connectString)
    {
        const platform::ConnectionParams p = platform::ConnectionParams::parse(connectString);
        const QByteArray info = QStringLiteral("host='%1' port='%2' dbname='%3' user='%4' password='%5'")
                                    .arg(p.server, p.keys.value(QStringLiteral("PORT")), p.database, p.uid, p.pwd)
                                    .toUtf8();
        conn = PQconnectdb(info.constData());
        if (PQstatus(conn) != CONNECTION_OK) {
            PQfinish(conn);
            conn = nullptr;
            return;
        }
        PQclear(PQprepare(conn, "point", "SELECT * FROM bench_item WHERE item_code = $1", 1, nullptr));
    }
    ~RawLibpq() { PQfinish(conn); }

    // The row's values made Qt values, as a Qt program holds them.
    void prepared()
    {
        const char* values[] = {"ITEM-4242"};
        PGresult* res = PQexecPrepared(conn, "point", 1, values, nullptr, nullptr, 0);
        if (PQntuples(res) != 1)
            qFatal("raw libpq found nothing");
        QVariantList row;
        for (int c = 0; c < PQnfields(res); ++c)
            row.append(QString::fromUtf8(PQgetvalue(res, 0, c), PQgetlength(res, 0, c)));
        PQclear(res);
    }
};

// ---- the grid ----------------------------------------------------------------------------------------

double loadGridMs(controls::FlexGrid& grid, int rows)
{
    grid.setRows(1);
    QCoreApplication::processEvents();
    const double ms = milliseconds([&] { Load_Grid(grid, QStringLiteral("bench_order_rows %1").arg(rows)); });
    if (grid.Rows() != rows + 1)
        qFatal("Load_Grid lost rows: %d of %d", grid.Rows() - 1, rows);
    return ms;
}

// bench_ratios_memory on the installation: peak and grid's cells of each load, in MiB.
QList<std::pair<double, double>> memoryOfLoads(const QString& connectString, const QList<int>& rows)
{
    QStringList arguments{connectString};
    for (int r : rows)
        arguments << QString::number(r);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(helper("bench_ratios_memory"), arguments);
    child.waitForFinished(-1);
    QList<std::pair<double, double>> out;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3)
            out.append({parts[1].toDouble() / (1 << 20), parts[2].toDouble() / (1 << 20)});
    }
    if (out.size() != rows.size())
        g_notes << QStringLiteral("(bench_ratios_memory failed: exit code %1)").arg(child.exitCode());
    return out;
}

void gridFigures(const QString& connectString, const QString& path, const QString& engineName)
{
    if (!installAsSharedDatabase(connectString))
        qFatal("no shared database");
    GridWindow window(kCols);
    const int rounds = g_quick ? 3 : 5;
    loadGridMs(*window.grid, kGridRows); // warm
    double loadMs = 0;
    if (!path.isEmpty()) {
        RawSqlite raw(path);
        const auto [mine, anchor] = byTurns(rounds, [&] { return loadGridMs(*window.grid, kGridRows); },
                                            [&] { return milliseconds([&] { raw.readRows(kGridRows); }); });
        loadMs = mine;
        add(QStringLiteral("Load_Grid 100,000 x 10 / raw SQLite read into memory"), mine, anchor,
            QStringLiteral("ms"), 1.2);
    } else {
        std::vector<double> times;
        for (int r = 0; r < rounds; ++r)
            times.push_back(loadGridMs(*window.grid, kGridRows));
        loadMs = median(times);
        g_notes << QStringLiteral("Load_Grid 100,000 x 10 on %1: %2 ms").arg(engineName).arg(loadMs, 0, 'f', 0);
    }
    const bool big = !g_quick && !path.isEmpty();
    if (big)
        add(QStringLiteral("Load_Grid 1,000,000 rows / 10 x 100,000 rows"), loadGridMs(*window.grid, kBigRows),
            10 * loadMs, QStringLiteral("ms"));
    window.grid->setRows(1);
    g_oDatabase.reset();

    QList<int> loads{kGridRows, kGridRows};
    if (big)
        loads << kBigRows;
    const auto memory = memoryOfLoads(connectString, loads);
    if (memory.size() >= 2)
        add(QStringLiteral("Load_Grid 100,000 x 10 %1: peak memory / grid's cells").arg(engineName), memory[1].first,
            memory[1].second, QStringLiteral("MiB"), 1.3);
    if (memory.size() >= 3)
        add(QStringLiteral("Load_Grid 1,000,000 x 10 %1: peak memory / grid's cells").arg(engineName),
            memory[2].first, memory[2].second, QStringLiteral("MiB"), 1.3);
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

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList options = app.arguments().mid(1);
    g_quick = options.contains(QStringLiteral("--quick"));
    platform::setPauseScale(0);
    server::registerEmbeddedBackend();
    registerBenchProcedures();

    std::fprintf(stderr, "SQLite: the demo installation and %d orders ...\n", g_quick ? kGridRows : kBigRows);
    {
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
            instructionFigures(sqlite.path());
        }
        std::fprintf(stderr, "Load_Grid ...\n");
        gridFigures(sqlite.signedOnConnectString(), sqlite.path(), QStringLiteral("SQLite"));
    }

    if (!options.contains(QStringLiteral("--no-postgres"))) {
        QString problem;
        if (testsupport::postgresAdminConnectString(QStringLiteral("postgres"), &problem).isEmpty()) {
            g_notes << QStringLiteral("(PostgreSQL left out: %1)").arg(problem);
        } else {
            std::fprintf(stderr, "PostgreSQL ...\n");
            ServerInstallation pg(Engine::Postgres);
            if (!pg.ok())
                qFatal("%s", qPrintable(pg.error()));
            fill(*pg.storage(), kGridRows);
            {
                auto connection = pg.open();
                RawLibpq raw(pg.connectString());
                if (!connection || !raw.conn)
                    qFatal("no PostgreSQL connection");
                for (int i = 0; i < 500; ++i) {
                    roundTrip(*connection);
                    raw.prepared();
                }
                const int calls = g_quick ? 1000 : 5000;
                const auto [mine, anchor] = byTurns(
                    g_quick ? 3 : 7, [&] { return microsecondsPerCall(calls, [&] { roundTrip(*connection); }); },
                    [&] { return microsecondsPerCall(calls, [&] { raw.prepared(); }); });
                add(QStringLiteral("round trip PostgreSQL / raw libpq prepared"), mine, anchor, QStringLiteral("us"));
            }
            gridFigures(pg.signedOnConnectString(), QString(), QStringLiteral("PostgreSQL"));
        }
    }

    std::fprintf(stderr, "FlexGrid ...\n");
    flexGridFigures();

    if (!options.contains(QStringLiteral("--no-signon"))) {
        std::fprintf(stderr, "start to signed-on ...\n");
        signOnFigures();
    }
    print();
    setMainWindowWidget(nullptr);
    return 0;
}
