#pragma once
// The main of a benchmark program, and the reporter that keeps each benchmark's figures for the
// comparison lines printed under the table.

#include "BenchDatabase.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vetra::bench {

// The console table, keeping for each benchmark ("function", or "function/args" when it has
// arguments) its real time in the benchmark's unit and its counters; with
// --benchmark_repetitions the median stands for it. summary prints after the table.
class FigureReporter : public benchmark::ConsoleReporter
{
public:
    explicit FigureReporter(std::function<void(const FigureReporter &)> summary)
        : m_summary(std::move(summary))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median"))
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += '/' + run.run_name.args;
            if (!m_figures.count(name))
                m_order.push_back(name);
            Figure &f = m_figures[name];
            f.time = run.GetAdjustedRealTime();
            for (const auto &[key, value] : run.counters)
                f.counters[key] = double(value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_summary)
            m_summary(*this);
    }

    // 0 for a benchmark that did not run (filtered out, skipped or failed).
    double time(const std::string &name) const
    {
        const auto it = m_figures.find(name);
        return it == m_figures.end() ? 0.0 : it->second.time;
    }

    double counter(const std::string &name, const std::string &key) const
    {
        const auto it = m_figures.find(name);
        if (it == m_figures.end())
            return 0.0;
        const auto c = it->second.counters.find(key);
        return c == it->second.counters.end() ? 0.0 : c->second;
    }

    bool ran(const std::string &name) const { return m_figures.count(name) > 0; }

    // time(a) / time(b); 0 unless both ran.
    double ratio(const std::string &a, const std::string &b) const
    {
        const double ta = time(a), tb = time(b);
        return ta > 0 && tb > 0 ? ta / tb : 0.0;
    }

    // The benchmarks that ran, in the order they ran.
    const std::vector<std::string> &names() const { return m_order; }

private:
    struct Figure
    {
        double time = 0;
        std::map<std::string, double> counters;
    };

    std::function<void(const FigureReporter &)> m_summary;
    std::map<std::string, Figure> m_figures;
    std::vector<std::string> m_order;
};

// One benchmark "<prefix>_<Sqlite|Postgres>_<scope>_<Ours|PerRow>" for each engine, scope and
// form, in milliseconds; run(state, engine, scope's index, reader) does the work.
template <typename Reader, typename Run>
void registerForms(const std::string &prefix, const std::vector<std::string> &scopes, const Reader &ours,
                   const Reader &perRow, const Run &run)
{
    for (Engine engine : {Engine::Sqlite, Engine::Postgres}) {
        const std::string e = engine == Engine::Sqlite ? "Sqlite" : "Postgres";
        for (std::size_t scope = 0; scope < scopes.size(); ++scope) {
            for (const auto &[form, reader] : {std::pair{"Ours", ours}, std::pair{"PerRow", perRow}}) {
                benchmark::RegisterBenchmark((prefix + "_" + e + "_" + scopes[scope] + "_" + form).c_str(),
                                             [engine, scope, reader = reader, run](benchmark::State &state) {
                                                 run(state, engine, int(scope), reader);
                                             })
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

// registerBenchmarks runs once the application exists; reporter (the plain console table when
// null) shows the run; releaseConnections runs after it, since the connections must close before
// the application object they need.
inline int runBenchmarks(int argc, char **argv, const std::function<void()> &registerBenchmarks,
                         benchmark::BenchmarkReporter *reporter, const std::function<void()> &releaseConnections)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    if (releaseConnections)
        releaseConnections();
    return 0;
}

} // namespace vetra::bench
