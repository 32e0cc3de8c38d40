// The instructions a round trip costs beside raw SQLite's point select, run by bench_ratios
// under callgrind: each loop's instructions are dumped under its name.
//
//   valgrind --tool=callgrind bench_ratios_instructions <installation file>

#include "bench/RatiosCommon.h"
#include "server/EmbeddedBackend.h"

#include <QCoreApplication>
#include <cstdio>
#include <utility>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

// The calls counted a loop; bench_ratios divides by the same number.
constexpr int kCountedCalls = 2000;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <installation file>\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    server::registerEmbeddedBackend();
    ratios::registerBenchProcedures();
    platform::DbError error;
    auto connection = platform::OpenDatabase(ratios::mainConnectString(path), &error);
    if (!connection) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description));
        return 1;
    }
    ratios::RawSqlite raw(path);
    const std::pair<const char*, std::function<void()>> loops[] = {
        {"round_trip", [&] { ratios::roundTrip(*connection); }},
        {"raw_prepared", [&] { raw.prepared(); }},
        {"raw_unprepared", [&] { raw.unprepared(); }},
    };
    for (const auto& [name, loop] : loops) {
        for (int i = 0; i < 200; ++i)
            loop();
        CALLGRIND_ZERO_STATS;
        for (int i = 0; i < kCountedCalls; ++i)
            loop();
        CALLGRIND_DUMP_STATS_AT(name);
    }
    std::printf("%d\n", kCountedCalls);
    return 0;
}
