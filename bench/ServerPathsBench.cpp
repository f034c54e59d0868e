// Two of the program's paths on PostgreSQL (VETRA_BENCH_PG) through a relay that holds every
// message to the server back by a round trip's delay (1 ms, a workstation on the service's
// network; VETRA_BENCH_DELAY_US changes it), the wait indicator installed as the program's windows
// run, against what the statements they send must cost at the least:
//   - the field bulletin's sample page saving a new sample with a collar (the checks, the next
//     code, the collar move and its journal row, the sample row, one transaction), and its Novo
//     before it, not timed with the save;
//   - the canine-survey search (034) opened by a district's user and searched over two months of
//     the district, until every row and both status bars are in.
// For each: its time, what it sent (round trips, statements, prepares, releases, sessions opened
// and cancel requests, counted by the relay: DelayRelay.h), time / (statements x the delay), and time / (statements x
// one raw statement's time through the same relay, PQexecParams of a one-row select, measured in
// the same run): what is left once the network's share is taken out.
// VETRA_BENCH_SAMPLES=n changes the search's volume (the sample page's is small and fixed: the
// round trips do not depend on it).
// On a busy machine: --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// --benchmark_report_aggregates_only=true, and the table takes the medians of runs spread over
// the whole run.

#include "canine_survey/bulletin/SampleEntryPage.h"
#include "canine_survey/search/TfrmPesquisaGeral_4.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/ServerWait.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ServerWaitIndicator.h"

#include "BenchDatabase.h"
#include "BenchMain.h"
#include "CanineSearchVolume.h"
#include "DelayRelay.h"
#include "FieldSampleVolume.h"
#include "QuietMessages.h"
#include "RawPostgres.h"
#include "WidgetBenchMain.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using vetra::bench::DelayRelay;
using vetra::bench::RelayCounts;
using vetra::db::Database;
using vetra::db::Query;
namespace fsv = vetra::bench::field_sample_volume;
namespace csv = vetra::bench::canine_search_volume;

const int kDelayUs = vetra::bench::setting("VETRA_BENCH_DELAY_US", 1000);
const int kSearchSamples = vetra::bench::setting("VETRA_BENCH_SAMPLES", 30'000);
constexpr int kSaveSamples = 3000;
constexpr int kFreeBulletins = 20;
constexpr int kSaves = 30;
constexpr int kSearches = 5;
const QDate kSearchFrom(2026, 3, 1);
const QDate kSearchTo(2026, 4, 30);

using Clock = std::chrono::steady_clock;

using vetra::bench::QuietMessages;

// The volumes, each on a database of its own filled straight (not through the relay), and the
// relay every measured connection goes through.
std::unique_ptr<Database> g_saveVolume;
std::unique_ptr<Database> g_searchVolume;
std::unique_ptr<DelayRelay> g_relay;

Database *saveVolume()
{
    static bool tried = false;
    if (!tried) {
        tried = true;
        g_saveVolume = vetra::bench::freshPostgresDatabase(QStringLiteral("bench_paths_save"), QStringLiteral("paths_save"));
        if (g_saveVolume) {
            fsv::fill(*g_saveVolume, kSaveSamples, kFreeBulletins);
            g_saveVolume->execDirect(QStringLiteral("analyze"));
        }
    }
    return g_saveVolume.get();
}

Database *searchVolume()
{
    static bool tried = false;
    if (!tried) {
        tried = true;
        g_searchVolume = vetra::bench::freshPostgresDatabase(QStringLiteral("bench_paths_search"), QStringLiteral("paths_search"));
        if (g_searchVolume)
            csv::fill(*g_searchVolume, kSearchSamples);
    }
    return g_searchVolume.get();
}

// The volume's database as a workstation reaches it: through the relay.
vetra::db::ConnectionParams throughRelay(const Database &volume)
{
    vetra::db::ConnectionParams p = volume.params();
    if (!g_relay)
        g_relay = std::make_unique<DelayRelay>(p.host, p.port, std::chrono::microseconds(kDelayUs));
    p.host = QStringLiteral("127.0.0.1");
    p.port = g_relay->port();
    return p;
}

// The program's main connection on a volume, through the relay, opened, with the wait indicator
// installed on this thread, as the program runs its windows.
class Workstation
{
public:
    explicit Workstation(const Database &volume) : m_db(QStringLiteral("Vetra_ZPDR"), throughRelay(volume))
    {
        m_db.open();
        vetra::db::setWaitIndicator(&m_indicator);
    }
    ~Workstation() { vetra::db::setWaitIndicator(nullptr); }
    Database &db() { return m_db; }

private:
    Database m_db;
    vetra::ui::ServerWaitIndicator m_indicator;
};

// What a part of an iteration took and sent, summed over the iterations.
struct Segment
{
    double seconds = 0;
    RelayCounts sent;

    template <typename Work> void run(Work &&work)
    {
        const RelayCounts before = g_relay->counts();
        const auto start = Clock::now();
        work();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        sent = sent + (g_relay->counts() - before);
    }

    // As counters "<prefix>ms", "<prefix>statements", ... per iteration.
    void report(benchmark::State &state, const std::string &prefix) const
    {
        const double n = double(state.iterations());
        state.counters[prefix + "ms"] = seconds * 1000 / n;
        state.counters[prefix + "statements"] = double(sent.statements) / n;
        state.counters[prefix + "round_trips"] = double(sent.roundTrips) / n;
        state.counters[prefix + "prepares"] = double(sent.prepares) / n;
        state.counters[prefix + "releases"] = double(sent.releases) / n;
        state.counters[prefix + "sessions"] = double(sent.sessions) / n;
        state.counters[prefix + "cancels"] = double(sent.cancels) / n;
    }
};

// One raw statement through the relay: PQexecParams of a one-row select by key.
void BM_RawStatement(benchmark::State &state)
{
    Database *volume = saveVolume();
    if (!volume)
        return state.SkipWithError("VETRA_BENCH_PG not set");
    try {
        const vetra::bench::PgConnection conn = vetra::bench::rawPostgres(throughRelay(*volume));
        const char *sql = "select qt_coleira_pequena_pronta from coleira_saldo where id_coleira_saldo = $1";
        const char *values[] = {"1"};
        qint64 sum = 0;
        for (auto _ : state) {
            const vetra::bench::PgResult r(PQexecParams(conn.get(), sql, 1, nullptr, values, nullptr, nullptr, 0));
            if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
                return state.SkipWithError(PQresultErrorMessage(r.get()));
            sum += QString::fromUtf8(PQgetvalue(r.get(), 0, 0)).size();
        }
        benchmark::DoNotOptimize(sum);
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}

void trigger(QObject *page, const char *action)
{
    page->findChild<QAction *>(QString::fromLatin1(action))->trigger();
}

// Novo, the fields typed, Gravar with a collar (the chaining question answered No); fifteen
// samples to a bulletin, then the next free one.
void BM_SampleSaveWithCollar(benchmark::State &state)
{
    Database *volume = saveVolume();
    if (!volume)
        return state.SkipWithError("VETRA_BENCH_PG not set");
    try {
        vetra::framework::Session &s = vetra::framework::session();
        s.vNridedis = QString::number(fsv::kDistrict);
        s.vNumInca = QString::number(fsv::kInca);
        s.vCdauxsan = QStringLiteral("31");
        Workstation station(*volume);
        QuietMessages quiet;
        // Google Benchmark may run this more than once; the bulletins filled stay filled.
        static int saved = 0;
        fsv::BulletinHeader header = fsv::headerOf(fsv::kFirstFree + saved / fsv::kPerBulletin);
        vetra::canine_survey::SampleEntryPage page(station.db(), s, [&] { return header; }, nullptr);
        page.showBulletin();
        Query *q = page.findChild<Query *>(QStringLiteral("qrySequencia"));
        Segment novo, save;
        for (auto _ : state) {
            if (saved % fsv::kPerBulletin == 0) {
                if (saved / fsv::kPerBulletin >= kFreeBulletins)
                    return state.SkipWithError("no free bulletin left");
                header = fsv::headerOf(fsv::kFirstFree + saved / fsv::kPerBulletin);
                page.showBulletin();
            }
            novo.run([&] {
                trigger(&page, "actNovoSeguencia");
                QCoreApplication::processEvents();
            });
            if (q->state() != Query::State::Insert) {
                const std::string why = ("no new sample: " + quiet.texts.join(QStringLiteral(" | "))).toStdString();
                return state.SkipWithError(why.c_str());
            }
            fsv::typeSample(*q);
            const double before = save.seconds;
            save.run([&] {
                trigger(&page, "actGravarSeguencia");
                QCoreApplication::processEvents();
            });
            state.SetIterationTime(save.seconds - before);
            if (q->isEditing()) {
                const std::string why = ("the sample was not saved: " + quiet.texts.join(QStringLiteral(" | "))).toStdString();
                return state.SkipWithError(why.c_str());
            }
            ++saved;
        }
        save.report(state, "");
        novo.report(state, "novo_");
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}

// The district's user opens the search, which fills its lists, and searches two months.
void BM_CanineSearchOpenAndSearch(benchmark::State &state)
{
    Database *volume = searchVolume();
    if (!volume)
        return state.SkipWithError("VETRA_BENCH_PG not set");
    try {
        vetra::framework::Session &s = vetra::framework::session();
        s.vNridedis = QString::number(csv::kDistrict);
        s.vNumInca = QString::number(csv::kInquiry);
        s.vCdauxsan = QStringLiteral("66");
        Workstation station(*volume);
        QuietMessages quiet;
        Segment open, search;
        double rows = 0;
        const auto once = [&](Segment &opening, Segment &searching) {
            std::unique_ptr<TfrmPesquisaGeral_4> screen;
            opening.run([&] {
                screen = std::make_unique<TfrmPesquisaGeral_4>();
                screen->show();
                QCoreApplication::processEvents();
            });
            searching.run([&] {
                screen->dttDataInicio->setDate(kSearchFrom);
                screen->dttDataFim->setDate(kSearchTo);
                screen->bmpPesquisaClick();
                while (screen->filling())
                    QCoreApplication::processEvents();
                QCoreApplication::processEvents();
            });
            rows = screen->dbgGeral->model()->rowCount();
        };
        // Once untimed: what the program does once a process (the first screen's set-up) is not
        // what the next opening costs.
        Segment warmOpen, warmSearch;
        once(warmOpen, warmSearch);
        for (auto _ : state) {
            const double before = open.seconds + search.seconds;
            once(open, search);
            state.SetIterationTime(open.seconds + search.seconds - before);
        }
        const Segment both{open.seconds + search.seconds, open.sent + search.sent};
        both.report(state, "");
        open.report(state, "open_");
        search.report(state, "search_");
        state.counters["rows"] = rows;
        if (!quiet.texts.isEmpty()) {
            const std::string why = ("a message came up: " + quiet.texts.join(QStringLiteral(" | "))).toStdString();
            state.SkipWithError(why.c_str());
        }
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}

void printSummary(const vetra::bench::FigureReporter &r)
{
    const double delayMs = kDelayUs / 1000.0;
    const double rawMs = r.time("BM_RawStatement") / 1000.0;
    std::printf("\nThrough the relay at %.3f ms a round trip, the wait indicator installed; one raw statement "
                "(PQexecParams) through it takes %.3f ms in this run.\n",
                delayMs, rawMs);
    std::printf("%-36s %8s %11s %12s %9s %9s %9s %8s %15s %13s\n", "path", "time ms", "statements", "round trips",
                "prepares", "releases", "sessions", "cancels", "t/(st x delay)", "t/(st x raw)");
    const auto line = [&](const char *label, const std::string &bench, const std::string &prefix) {
        if (!r.ran(bench))
            return;
        const double ms = r.counter(bench, prefix + "ms");
        const double statements = r.counter(bench, prefix + "statements");
        std::printf("%-36s %8.1f %11.1f %12.1f %9.1f %9.1f %9.1f %8.1f %15.2f %13.2f\n", label, ms, statements,
                    r.counter(bench, prefix + "round_trips"), r.counter(bench, prefix + "prepares"),
                    r.counter(bench, prefix + "releases"), r.counter(bench, prefix + "sessions"),
                    r.counter(bench, prefix + "cancels"), statements > 0 && delayMs > 0 ? ms / (statements * delayMs) : 0.0,
                    statements > 0 && rawMs > 0 ? ms / (statements * rawMs) : 0.0);
    };
    line("030 sample save with a collar", "BM_SampleSaveWithCollar", "");
    line("030 Novo before it (not in the save)", "BM_SampleSaveWithCollar", "novo_");
    line("034 opening", "BM_CanineSearchOpenAndSearch", "open_");
    line("034 district search", "BM_CanineSearchOpenAndSearch", "search_");
    line("034 opening + district search", "BM_CanineSearchOpenAndSearch", "");
    if (r.ran("BM_CanineSearchOpenAndSearch"))
        std::printf("(the district search finds %.0f rows)\n", r.counter("BM_CanineSearchOpenAndSearch", "rows"));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    vetra::bench::FigureReporter reporter(printSummary);
    const auto registerAll = [] {
        benchmark::RegisterBenchmark("BM_RawStatement", BM_RawStatement)->Unit(benchmark::kMicrosecond)->UseRealTime();
        benchmark::RegisterBenchmark("BM_SampleSaveWithCollar", BM_SampleSaveWithCollar)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(kSaves);
        benchmark::RegisterBenchmark("BM_CanineSearchOpenAndSearch", BM_CanineSearchOpenAndSearch)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(kSearches);
    };
    return vetra::bench::runWidgetBenchmarks(argc, argv, registerAll,
                                             [] {
                                                 g_saveVolume.reset();
                                                 g_searchVolume.reset();
                                                 g_relay.reset();
                                             },
                                             &reporter);
}
