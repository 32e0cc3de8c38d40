// The memory Load_Grid needs at its worst against what the grid holds afterwards, run by
// bench_ratios in a process of its own: every allocation of this process is counted
// (glibc's allocator does the work), which would slow the timed benchmarks down.
//
//   bench_ratios_memory <connection string> <rows> [<rows> ...]
//
// prints one line per load: rows, peak bytes above the start, bytes the grid holds.

#include "bench/GridWindow.h"
#include "bench/RatiosCommon.h"
#include "framework/Grid.h"
#include "platform/Clock.h"
#include "server/EmbeddedBackend.h"

#include <QApplication>
#include <atomic>
#include <cstdio>
#include <malloc.h>

namespace {
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void counted(void* p)
{
    if (!p)
        return;
    const auto size = static_cast<long long>(malloc_usable_size(p));
    const long long now = g_live.fetch_add(size, std::memory_order_relaxed) + size;
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void released(void* p)
{
    if (p)
        g_live.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
}
} // namespace

extern "C" {
void* __libc_malloc(size_t);
void __libc_free(void*);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t size)
{
    void* p = __libc_malloc(size);
    counted(p);
    return p;
}
void free(void* p)
{
    released(p);
    __libc_free(p);
}
void* calloc(size_t n, size_t size)
{
    void* p = __libc_calloc(n, size);
    counted(p);
    return p;
}
void* realloc(void* old, size_t size)
{
    released(old);
    void* p = __libc_realloc(old, size);
    counted(p ? p : (size ? old : nullptr));
    return p;
}
void* memalign(size_t alignment, size_t size)
{
    void* p = __libc_memalign(alignment, size);
    counted(p);
    return p;
}
void* aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size)
{
    void* p = memalign(alignment, size);
    if (!p)
        return 12; // ENOMEM
    *out = p;
    return 0;
}
void* valloc(size_t size)
{
    return memalign(4096, size);
}
void* pvalloc(size_t size)
{
    return memalign(4096, (size + 4095) & ~size_t(4095));
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <connection string> <rows> ...\n", argv[0]);
        return 2;
    }
    platform::setPauseScale(0);
    server::registerEmbeddedBackend();
    ratios::registerBenchProcedures();
    if (!ratios::installAsSharedDatabase(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }
    {
        GridWindow window(ratios::kCols);
        for (int a = 2; a < argc; ++a) {
            const int rows = QByteArray(argv[a]).toInt();
            window.grid->setRows(1);
            QCoreApplication::processEvents();
            const long long before = g_live.load();
            g_peak.store(before);
            Load_Grid(*window.grid, QStringLiteral("bench_order_rows %1").arg(rows));
            if (window.grid->Rows() != rows + 1) {
                std::fprintf(stderr, "Load_Grid lost rows: %d of %d\n", window.grid->Rows() - 1, rows);
                return 1;
            }
            std::printf("%d %lld %lld\n", rows, g_peak.load() - before, g_live.load() - before);
            std::fflush(stdout);
        }
        window.grid->setRows(1);
    }
    g_oDatabase.reset();
    return 0;
}
