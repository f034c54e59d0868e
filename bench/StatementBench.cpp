// One short statement with parameters on PostgreSQL (VETRA_BENCH_PG): a single-row select by key,
// an insert and an update, straight on the loopback and through a relay that holds every message
// to the server back by a round trip's delay (1 ms, a workstation on the service's network;
// VETRA_BENCH_DELAY_US changes it), each sent
//   - through libpq itself, PQexecParams with the values as text, every value read as a QString:
//     the floor ("Raw");
//   - through Query on a Database, the program's road ("Query");
//   - the same with the wait indicator installed on the thread, as the program's windows run
//     ("Indicator").
// Through the relay each also counts what it sent per statement: round trips, statements, named
// prepares and releases (DelayRelay.h). The table under Google Benchmark's puts each road against
// the raw statement, and the indicator against none.
// On a busy machine: --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// --benchmark_report_aggregates_only=true, and the table takes the medians of runs spread over
// the whole run.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/ServerWait.h"
#include "platform/db/SqlStatement.h"
#include "platform/ui/ServerWaitIndicator.h"

#include "BenchDatabase.h"
#include "BenchMain.h"
#include "DelayRelay.h"
#include "RawPostgres.h"
#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vetra::bench::DelayRelay;
using vetra::bench::RelayCounts;
using vetra::db::Database;
using vetra::db::Query;

const int kDelayUs = vetra::bench::setting("VETRA_BENCH_DELAY_US", 1000);
constexpr int kRows = 1000;

enum class Kind { Select, Insert, Update };
enum class Road { Raw, Query, Indicator };

const char *kindName(Kind k)
{
    return k == Kind::Select ? "Select" : k == Kind::Insert ? "Insert" : "Update";
}
const char *roadName(Road r)
{
    return r == Road::Raw ? "Raw" : r == Road::Query ? "Query" : "Indicator";
}

QString textOf(Kind k)
{
    switch (k) {
    case Kind::Select:
        return QStringLiteral("select name, amount from bench_statement where id = :id");
    case Kind::Insert:
        return QStringLiteral("insert into bench_statement_log (id, district, name, amount) values (:id, :district, :name, :amount)");
    case Kind::Update:
        break;
    }
    return QStringLiteral("update bench_statement set amount = amount + 1 where id = :id");
}

// The values of the n-th statement of a kind, in the order of the text's parameters.
QVariantList valuesOf(Kind k, long long n)
{
    static long long logKey = 0;
    if (k != Kind::Insert)
        return {int(1 + n % kRows)};
    const long long id = ++logKey;
    return {id, int(1000 * (1 + id % 9)), QStringLiteral("NOME %1").arg(id), int(id % 100)};
}

// The tables, made once on a database of their own.
std::unique_ptr<Database> g_setup;

Database *setupDatabase()
{
    static bool tried = false;
    if (!tried) {
        tried = true;
        g_setup = vetra::bench::freshPostgresDatabase(QStringLiteral("bench_statements_setup"), QStringLiteral("statements"),
                                                      false);
        if (g_setup) {
            g_setup->execDirect(QStringLiteral("create table bench_statement (id integer primary key, district integer not null, "
                                               "name varchar(60) not null, amount integer not null)"));
            g_setup->execDirect(QStringLiteral("insert into bench_statement select g, 1000 * (1 + g % 9), 'NOME ' || g, 0 "
                                               "from generate_series(1, %1) g")
                                    .arg(kRows));
            g_setup->execDirect(QStringLiteral("create table bench_statement_log (id bigint primary key, district integer not null, "
                                               "name varchar(60) not null, amount integer not null)"));
            g_setup->execDirect(QStringLiteral("analyze bench_statement"));
        }
    }
    return g_setup.get();
}

// The connections of one delay: ours and libpq's, through the relay when there is a delay.
struct Link
{
    std::unique_ptr<DelayRelay> relay;
    std::unique_ptr<Database> db;
    vetra::bench::PgConnection raw;
};

std::map<int, Link> g_links;

Link &link(int delayUs)
{
    Link &l = g_links[delayUs];
    if (!l.db) {
        vetra::db::ConnectionParams p = setupDatabase()->params();
        if (delayUs > 0) {
            l.relay = std::make_unique<DelayRelay>(p.host, p.port, std::chrono::microseconds(delayUs));
            p.host = QStringLiteral("127.0.0.1");
            p.port = l.relay->port();
        }
        l.db = std::make_unique<Database>(QStringLiteral("bench_statements_%1").arg(delayUs), p);
        l.db->open();
        l.raw = vetra::bench::rawPostgres(p);
    }
    return l;
}

// Installs the program's wait indicator on this thread for its lifetime.
class IndicatorInstalled
{
public:
    explicit IndicatorInstalled(bool on) : m_on(on)
    {
        if (m_on)
            vetra::db::setWaitIndicator(&m_indicator);
    }
    ~IndicatorInstalled()
    {
        if (m_on)
            vetra::db::setWaitIndicator(nullptr);
    }

private:
    vetra::ui::ServerWaitIndicator m_indicator;
    bool m_on;
};

void runRaw(benchmark::State &state, PGconn *conn, Kind kind)
{
    const vetra::db::SqlStatement st(textOf(kind));
    const QByteArray sql = vetra::bench::dollarMarkers(st.positionalText());
    long long n = 0;
    qint64 sum = 0;
    std::vector<QByteArray> text;
    std::vector<const char *> pointers;
    for (auto _ : state) {
        const QVariantList values = valuesOf(kind, n++);
        text.clear();
        pointers.clear();
        for (const QVariant &v : values)
            text.push_back(v.toString().toUtf8());
        for (const QByteArray &t : text)
            pointers.push_back(t.constData());
        const vetra::bench::PgResult r(
            PQexecParams(conn, sql.constData(), int(pointers.size()), nullptr, pointers.data(), nullptr, nullptr, 0));
        const ExecStatusType status = PQresultStatus(r.get());
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            state.SkipWithError(PQresultErrorMessage(r.get()));
            return;
        }
        for (int row = 0; row < PQntuples(r.get()); ++row) {
            for (int col = 0; col < PQnfields(r.get()); ++col)
                sum += QString::fromUtf8(PQgetvalue(r.get(), row, col)).size();
        }
    }
    benchmark::DoNotOptimize(sum);
}

void runQuery(benchmark::State &state, Database &db, Kind kind)
{
    const QString text = textOf(kind);
    const QStringList names = vetra::db::SqlStatement(text).occurrences();
    Query q(db);
    q.setSql(text);
    long long n = 0;
    qint64 sum = 0;
    for (auto _ : state) {
        const QVariantList values = valuesOf(kind, n++);
        for (int i = 0; i < names.size(); ++i)
            q.bind(names[i], values[i]);
        if (kind == Kind::Select) {
            q.open();
            sum += q.field(0).asString().size() + q.field(1).asInt64();
        } else {
            sum += q.exec();
        }
    }
    benchmark::DoNotOptimize(sum);
}

void statement(benchmark::State &state, Kind kind, Road road, int delayUs)
{
    if (!setupDatabase())
        return state.SkipWithError("VETRA_BENCH_PG not set");
    try {
        Link &l = link(delayUs);
        const RelayCounts before = l.relay ? l.relay->counts() : RelayCounts{};
        if (road == Road::Raw) {
            runRaw(state, l.raw.get(), kind);
        } else {
            const IndicatorInstalled indicator(road == Road::Indicator);
            runQuery(state, *l.db, kind);
        }
        if (l.relay && state.iterations() > 0) {
            const RelayCounts sent = l.relay->counts() - before;
            const double n = double(state.iterations());
            state.counters["round_trips"] = double(sent.roundTrips) / n;
            state.counters["statements"] = double(sent.statements) / n;
            state.counters["prepares"] = double(sent.prepares) / n;
            state.counters["releases"] = double(sent.releases) / n;
        }
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}

std::string benchName(Kind kind, Road road, int delayUs)
{
    return std::string("BM_") + kindName(kind) + "_" + roadName(road) + (delayUs > 0 ? "_Delayed" : "_Local");
}

constexpr Kind kKinds[] = {Kind::Select, Kind::Insert, Kind::Update};
constexpr Road kRoads[] = {Road::Raw, Road::Query, Road::Indicator};

void registerAll()
{
    std::vector<int> delays{0};
    if (kDelayUs > 0)
        delays.push_back(kDelayUs);
    for (const int delayUs : delays) {
        for (const Kind kind : kKinds) {
            for (const Road road : kRoads) {
                benchmark::RegisterBenchmark(benchName(kind, road, delayUs).c_str(),
                                             [=](benchmark::State &s) { statement(s, kind, road, delayUs); })
                    ->Unit(benchmark::kMicrosecond)
                    ->UseRealTime();
            }
        }
    }
}

void printSummary(const vetra::bench::FigureReporter &r)
{
    std::printf("\nPer statement, real time in µs; x raw: against PQexecParams on the same statement and link; "
                "sent: per statement through the relay at %d µs a round trip.\n",
                kDelayUs);
    std::printf("%-9s %-16s %10s %7s %12s %7s %12s %11s %9s %9s\n", "statement", "road", "local µs", "x raw", "delayed µs",
                "x raw", "round trips", "statements", "prepares", "releases");
    const char *labels[] = {"raw libpq", "Query", "Query+indicator"};
    for (const Kind kind : kKinds) {
        for (const Road road : kRoads) {
            const std::string local = benchName(kind, road, 0);
            const std::string delayed = benchName(kind, road, kDelayUs);
            if (!r.ran(local) && !r.ran(delayed))
                continue;
            std::printf("%-9s %-16s %10.1f %7.2f %12.1f %7.2f %12.2f %11.2f %9.2f %9.2f\n", kindName(kind),
                        labels[int(road)], r.time(local), r.ratio(local, benchName(kind, Road::Raw, 0)), r.time(delayed),
                        r.ratio(delayed, benchName(kind, Road::Raw, kDelayUs)), r.counter(delayed, "round_trips"),
                        r.counter(delayed, "statements"), r.counter(delayed, "prepares"), r.counter(delayed, "releases"));
        }
        std::printf("%-9s %-16s %10s %7.2f %12s %7.2f   (Query with the indicator against Query without)\n", "",
                    "indicator/none", "", r.ratio(benchName(kind, Road::Indicator, 0), benchName(kind, Road::Query, 0)),
                    "", r.ratio(benchName(kind, Road::Indicator, kDelayUs), benchName(kind, Road::Query, kDelayUs)));
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    vetra::bench::FigureReporter reporter(printSummary);
    return vetra::bench::runWidgetBenchmarks(
        argc, argv, registerAll,
        [] {
            g_links.clear();
            g_setup.reset();
        },
        &reporter);
}
