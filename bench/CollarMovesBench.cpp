// Collar stock moves per second with concurrent workstations on PostgreSQL (VETRA_BENCH_PG): every
// writer a thread with its own connection, making the field's mix of moves through the stock
// service, one transaction each: a release of one collar of each size from the district to its
// team, then the three collars used on field bulletins (the team row, one size each).
//   - one writer alone: the floor every other figure is read against;
//   - eight writers, each on a district of its own (its district row and its team);
//   - eight writers sharing one district, each with a team of its own (the releases meet on the
//     district row, the bulletin uses do not meet at all);
//   - the same two with the city-wide lock the moves used to take (every move of the city queued
//     behind the one before it, in the writers' transaction before the move): the "before".
// Each run checks what it wrote: every move in the journal once, keys 1..n without a gap, every
// balance what the moves add up to. Moves per second ("moves_per_s") for each, printed again at
// the end.
// Each is run twice: straight on the loopback (rtt_us:0), where this machine's cores are what the
// writers share, and with the round trip of a workstation on the service's network (rtt_us:500: every
// message from the workstations to the server held back half a millisecond by a relay in this
// program), where a move holds its locks over its round trips as it does in the field.
//
// VETRA_BENCH_MOVES=n changes the moves each writer makes per run (a multiple of 4);
// VETRA_BENCH_RTT_US=n the second round trip.

#include "collars/records/StockMove.h"
#include "platform/db/Database.h"
#include "platform/db/LockTable.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include "BenchDatabase.h"
#include "BenchMain.h"
#include "DelayRelay.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using vetra::collars::Collars;
using vetra::collars::CollarSize;
using vetra::db::Database;

const int kMovesPerWriter = vetra::bench::setting("VETRA_BENCH_MOVES", 200) / 4 * 4;
const int kNetworkRttUs = vetra::bench::setting("VETRA_BENCH_RTT_US", 500);
constexpr int kWriters = 8;
constexpr int kUser = 7;
// Far more than any run takes from a district row.
constexpr int kDistrictStock = 100'000'000;
// The district the sharing writers meet in, and its teams' leaders (kSharedLeader + writer).
constexpr int kSharedDistrict = 9000;
constexpr int kSharedLeader = 9100;
const QDate kDay(2026, 3, 10);

struct Writer
{
    int district = 0;
    int leader = 0;
};

// Writer i on district (i + 1) * 1000 with its team (district + 2).
std::vector<Writer> ownDistricts(int count)
{
    std::vector<Writer> writers;
    for (int i = 0; i < count; ++i)
        writers.push_back({(i + 1) * 1000, (i + 1) * 1000 + 2});
    return writers;
}

std::vector<Writer> sharedDistrict(int count)
{
    std::vector<Writer> writers;
    for (int i = 0; i < count; ++i)
        writers.push_back({kSharedDistrict, kSharedLeader + i + 1});
    return writers;
}

std::unique_ptr<Database> g_db;
bool g_tried = false;

qint64 valueOf(Database &db, const QString &sql)
{
    vetra::db::Query q(db);
    q.setSql(sql);
    q.open();
    return q.field(0).asInt64();
}

// The stock rows every writer starts from, the journal empty.
void reset(Database &db)
{
    db.execDirect(QStringLiteral("delete from Coleira_transacoes"));
    db.execDirect(QStringLiteral("delete from coleira_saldo"));
    vetra::db::Transaction tx(db);
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("insert into coleira_saldo (id_coleira_saldo, nridedis, cdauxsan, qt_coleira_pequena_pronta, "
                            "qt_coleira_media_pronta, qt_coleira_grande_pronta, status_registro) "
                            "values (:k, :d, :c, :n, :n, :n, 'ATIVO')"));
    int key = 0;
    auto row = [&](int district, const QVariant &leader, int stock) {
        q.bind(QStringLiteral("k"), ++key);
        q.bind(QStringLiteral("d"), district);
        q.bind(QStringLiteral("c"), leader);
        q.bind(QStringLiteral("n"), stock);
        q.exec();
    };
    for (const Writer &w : ownDistricts(kWriters)) {
        row(w.district, QVariant(), kDistrictStock);
        row(w.district, w.leader, 0);
    }
    row(kSharedDistrict, QVariant(), kDistrictStock);
    for (const Writer &w : sharedDistrict(kWriters))
        row(w.district, w.leader, 0);
    tx.commit();
    db.execDirect(QStringLiteral("analyze coleira_saldo"));
    db.execDirect(QStringLiteral("analyze Coleira_transacoes"));
}

Database *database()
{
    if (!g_tried) {
        g_tried = true;
        g_db = vetra::bench::freshPostgresDatabase(QStringLiteral("Vetra_ZPDR_moves"), QStringLiteral("collar_moves"));
    }
    return g_db.get();
}

// One move of the cycle: 0 the release to the team, 1..3 a collar of each size used on a bulletin.
void move(Database &db, const Writer &w, int step, int n, bool cityWide)
{
    const auto op = step == 0
                        ? vetra::collars::releaseToTeam(w.district, w.leader, {1, 1, 1}, kDay, kUser)
                        : vetra::collars::bulletinUse(w.district, w.leader, n, QStringLiteral("3"),
                                                      step == 1   ? CollarSize::Small
                                                      : step == 2 ? CollarSize::Medium
                                                                  : CollarSize::Large,
                                                      kUser);
    if (!cityWide) {
        vetra::collars::applyStockOperation(db, op);
        return;
    }
    // What every move did before it was scoped: the journal's lock first, for the whole city.
    vetra::db::Transaction tx(db);
    vetra::db::lockTable(db, QStringLiteral("Coleira_transacoes"));
    vetra::collars::applyStockOperation(db, op);
    tx.commit();
}

// The writers' moves at once, each round trip rttUs longer; returns the seconds from their common
// start to the last commit.
double runWriters(const std::vector<Writer> &writers, bool cityWide, int rttUs)
{
    static int seq = 0;
    vetra::db::ConnectionParams params = g_db->params();
    std::optional<vetra::bench::DelayRelay> relay;
    if (rttUs > 0) {
        relay.emplace(params.host, params.port, std::chrono::microseconds(rttUs));
        params.host = QStringLiteral("127.0.0.1");
        params.port = relay->port();
    }
    std::vector<std::unique_ptr<Database>> connections;
    for (size_t i = 0; i < writers.size(); ++i)
        connections.push_back(std::make_unique<Database>(QStringLiteral("Vetra_ZPDR_mv%1").arg(++seq), params));
    std::latch ready(std::ptrdiff_t(writers.size()) + 1);
    std::latch go(1);
    std::mutex mutex;
    std::string failure;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < writers.size(); ++i) {
        threads.emplace_back([&, i] {
            Database &db = *connections[i];
            bool opened = false;
            try {
                db.open();
                opened = true;
            } catch (const std::exception &e) {
                const std::lock_guard lock(mutex);
                failure = e.what();
            }
            ready.count_down();
            go.wait();
            if (opened) {
                try {
                    for (int n = 0; n < kMovesPerWriter; ++n)
                        move(db, writers[i], n % 4, n, cityWide);
                } catch (const std::exception &e) {
                    const std::lock_guard lock(mutex);
                    failure = e.what();
                }
                db.close();
            }
        });
    }
    ready.arrive_and_wait();
    const auto start = std::chrono::steady_clock::now();
    go.count_down();
    for (std::thread &t : threads)
        t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    connections.clear();
    if (!failure.empty())
        throw std::runtime_error(failure);
    return seconds;
}

// What the run must have left: every move once in the journal, keys 1..n, the balances.
void check(Database &db, const std::vector<Writer> &writers)
{
    const qint64 moves = qint64(writers.size()) * kMovesPerWriter;
    if (valueOf(db, QStringLiteral("select count(*) from Coleira_transacoes")) != moves)
        throw std::runtime_error("a move is missing from the journal");
    if (valueOf(db, QStringLiteral("select count(distinct id_coleira_transacoes) from Coleira_transacoes")) != moves
        || valueOf(db, QStringLiteral("select min(id_coleira_transacoes) from Coleira_transacoes")) != 1
        || valueOf(db, QStringLiteral("select max(id_coleira_transacoes) from Coleira_transacoes")) != moves)
        throw std::runtime_error("journal keys are not 1..n");
    std::map<int, int> releasedFrom;
    for (const Writer &w : writers) {
        releasedFrom[w.district] += kMovesPerWriter / 4;
        // Each cycle releases one of each size to the team and uses them: the team ends at zero.
        if (valueOf(db, QStringLiteral("select qt_coleira_pequena_pronta + qt_coleira_media_pronta + "
                                       "qt_coleira_grande_pronta from coleira_saldo where nridedis = %1 and cdauxsan = %2")
                            .arg(w.district)
                            .arg(w.leader))
            != 0)
            throw std::runtime_error("a team's balance is not what its moves add up to");
    }
    for (const auto &[district, released] : releasedFrom) {
        if (valueOf(db, QStringLiteral("select qt_coleira_pequena_pronta from coleira_saldo where nridedis = %1 "
                                       "and cdauxsan is null")
                            .arg(district))
            != kDistrictStock - released)
            throw std::runtime_error("a district's balance is not what its moves add up to");
    }
}

void moves(benchmark::State &state, const std::vector<Writer> &writers, bool cityWide)
{
    const int rttUs = int(state.range(0));
    Database *db = database();
    if (!db)
        return state.SkipWithError("VETRA_BENCH_PG not set");
    double total = 0;
    try {
        for (auto _ : state) {
            state.PauseTiming();
            reset(*db);
            state.ResumeTiming();
            const double seconds = runWriters(writers, cityWide, rttUs);
            state.SetIterationTime(seconds);
            total += seconds;
            state.PauseTiming();
            check(*db, writers);
            state.ResumeTiming();
        }
    } catch (const std::exception &e) {
        return state.SkipWithError(e.what());
    }
    const double moved = double(state.iterations()) * double(writers.size()) * kMovesPerWriter;
    state.counters["writers"] = double(writers.size());
    state.counters["moves_per_s"] = total > 0 ? moved / total : 0;
}

void BM_OneWriter(benchmark::State &state) { moves(state, ownDistricts(1), false); }
void BM_OwnDistricts(benchmark::State &state) { moves(state, ownDistricts(kWriters), false); }
void BM_SharedDistrict(benchmark::State &state) { moves(state, sharedDistrict(kWriters), false); }
void BM_OwnDistricts_CityWideLock(benchmark::State &state) { moves(state, ownDistricts(kWriters), true); }
void BM_SharedDistrict_CityWideLock(benchmark::State &state) { moves(state, sharedDistrict(kWriters), true); }

void printRates(const vetra::bench::FigureReporter &r)
{
    for (const std::string &name : r.names())
        std::printf("%s: %.0f moves/s\n", name.c_str(), r.counter(name, "moves_per_s"));
}

} // namespace

int main(int argc, char **argv)
{
    vetra::bench::FigureReporter reporter(printRates);
    const auto registerAll = [] {
        using Fn = void (*)(benchmark::State &);
        const std::pair<const char *, Fn> all[] = {
            {"BM_OneWriter", BM_OneWriter},
            {"BM_OwnDistricts", BM_OwnDistricts},
            {"BM_SharedDistrict", BM_SharedDistrict},
            {"BM_OwnDistricts_CityWideLock", BM_OwnDistricts_CityWideLock},
            {"BM_SharedDistrict_CityWideLock", BM_SharedDistrict_CityWideLock},
        };
        for (const auto &[name, fn] : all)
            benchmark::RegisterBenchmark(name, fn)
                ->ArgName("rtt_us")
                ->Arg(0)
                ->Arg(kNetworkRttUs)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(3);
    };
    return vetra::bench::runBenchmarks(argc, argv, registerAll, &reporter, [] {
        g_db.reset();
    });
}
