#pragma once
// The main of a benchmark that opens screens: an offscreen QApplication unless a display
// is chosen, the pauses off (the benchmarks time the program's own cost), the screens'
// registration, the benchmarks, then `finish` (what the benchmark leaves open closed
// before the application goes).

#include "platform/Clock.h"

#include <QApplication>
#include <functional>
#include <benchmark/benchmark.h>

namespace benchsupport {

inline int runScreenBenchmarks(int argc, char** argv, const std::function<void()>& registerScreens,
                               const std::function<void()>& finish)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setPauseScale(0);
    registerScreens();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    finish();
    return 0;
}

} // namespace benchsupport
