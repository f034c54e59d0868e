#pragma once
// The main of a benchmark that opens screens: an offscreen application around the benchmark run.

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

namespace vetra::bench {

// registerBenchmarks runs once the application exists; releaseConnections after the run, since
// the connections must close before the application object they need.
inline int runWidgetBenchmarks(int argc, char **argv, const std::function<void()> &registerBenchmarks,
                               const std::function<void()> &releaseConnections)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (registerBenchmarks)
        registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    releaseConnections();
    return 0;
}

} // namespace vetra::bench
