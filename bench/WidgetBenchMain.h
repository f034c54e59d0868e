#pragma once
// The main of a benchmark that opens screens: an offscreen application around the benchmark run.

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

namespace vetra::bench {

// registerBenchmarks runs once the application exists; reporter (the plain console table when
// null) shows the run; releaseConnections after it, since the connections must close before the
// application object they need.
inline int runWidgetBenchmarks(int argc, char **argv, const std::function<void()> &registerBenchmarks,
                               const std::function<void()> &releaseConnections,
                               benchmark::BenchmarkReporter *reporter = nullptr)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (registerBenchmarks)
        registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    releaseConnections();
    return 0;
}

} // namespace vetra::bench
