// The peak resident memory one load adds, run by bench_ratios in a process of its own for
// each load (what an earlier load left behind would blur the next):
//
//   bench_ratios_memory grid <connection string> <rows>        Load_Grid into a laid-out grid
//   bench_ratios_memory raw-sqlite <installation file> <rows>  the plain C read, every column's text copied
//   bench_ratios_memory raw-libpq <connection string> <rows>   the same through libpq
//
// prints "rows bytes": the peak resident set during the load above the resident set just
// before it (the kernel's high-water mark, reset before the load through
// /proc/self/clear_refs).

#include "bench/GridWindow.h"
#include "bench/RatiosCommon.h"
#include "framework/GlobalsStartUp.h"
#include "framework/Grid.h"
#include "platform/Clock.h"
#include "server/EmbeddedBackend.h"

#include <QApplication>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
long long statusBytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray wanted = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// The peak resident growth of `load`, in bytes.
long long peakGrowth(const std::function<void()>& load)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
        std::fprintf(stderr, "cannot reset the peak resident set\n");
        return -1;
    }
    clear.close();
    const long long before = statusBytes("VmRSS");
    load();
    return statusBytes("VmHWM") - before;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s grid|raw-sqlite|raw-libpq <connection string or file> <rows>\n", argv[0]);
        return 2;
    }
    const QByteArray mode = argv[1];
    const QString target = QString::fromLocal8Bit(argv[2]);
    const int rows = QByteArray(argv[3]).toInt();
    long long growth = -1;
    if (mode == "grid") {
        platform::setPauseScale(0);
        server::registerEmbeddedBackend();
        ratios::registerBenchProcedures();
        if (!ratios::installAsSharedDatabase(target)) {
            std::fprintf(stderr, "no connection\n");
            return 1;
        }
        {
            GridWindow window(ratios::kCols);
            QCoreApplication::processEvents();
            growth = peakGrowth([&] { Load_Grid(*window.grid, QStringLiteral("bench_order_rows %1").arg(rows)); });
            if (window.grid->Rows() != rows + 1) {
                std::fprintf(stderr, "Load_Grid lost rows: %d of %d\n", window.grid->Rows() - 1, rows);
                return 1;
            }
        }
        g_oDatabase.reset();
    } else if (mode == "raw-sqlite" || mode == "raw-libpq") {
        std::unique_ptr<ratios::RawReader> raw;
        if (mode == "raw-sqlite") {
            raw = std::make_unique<ratios::RawSqlite>(target);
        } else {
            auto libpq = std::make_unique<ratios::RawLibpq>(target);
            if (!libpq->conn) {
                std::fprintf(stderr, "no PostgreSQL connection\n");
                return 1;
            }
            raw = std::move(libpq);
        }
        ratios::RawTable table;
        growth = peakGrowth([&] { raw->readRowsInto(table, rows); });
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode.constData());
        return 2;
    }
    if (growth < 0)
        return 1;
    std::printf("%d %lld\n", rows, growth);
    return 0;
}
