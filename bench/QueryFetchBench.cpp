// Fetching a million rows: the Query layer against raw QSqlQuery and, on SQLite, the sqlite3 C API,
// on the same statement and data. Prints the ratios to raw QSqlQuery at the end.
//
// SQLite runs on a scratch file. PostgreSQL runs when VETRA_BENCH_PG holds "host port user database"
// (bench/run.sh starts a throw-away server and sets it). VETRA_BENCH_ROWS=n makes a profiling run:
// n rows and one iteration of each benchmark, e.g. under valgrind --tool=callgrind with
// --toggle-collect='*fetchQuery*' (or fetchRaw, openQuery, fetchCApi).

#include "SyntheticVolume.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

namespace {

const qint64 kRows = qEnvironmentVariableIsSet("VETRA_BENCH_ROWS") ? qEnvironmentVariable("VETRA_BENCH_ROWS").toLongLong()
                                                                  : 1'000'000;
const QString kSelect = QStringLiteral("select id, nome, data, valor, codigo from bench_fetch");

struct Engines
{
    QTemporaryDir dir;
    QString sqliteFile;
    std::unique_ptr<vetra::db::Database> sqlite;
    std::unique_ptr<vetra::db::Database> postgres;
};

Engines &engines()
{
    static Engines e;
    return e;
}

vetra::db::Database &sqliteDb()
{
    auto &e = engines();
    if (!e.sqlite) {
        e.sqliteFile = e.dir.filePath(QStringLiteral("bench.sqlite"));
        vetra::db::ConnectionParams p;
        p.engine = vetra::db::Engine::Sqlite;
        p.database = e.sqliteFile;
        {
            QFile f(e.sqliteFile);
            f.open(QIODevice::WriteOnly);
        }
        e.sqlite = std::make_unique<vetra::db::Database>(QStringLiteral("bench_sqlite"), p);
        vetra::bench::fillFetchTable(*e.sqlite, kRows);
    }
    return *e.sqlite;
}

vetra::db::Database *postgresDb()
{
    auto &e = engines();
    if (!e.postgres) {
        const QStringList parts = qEnvironmentVariable("VETRA_BENCH_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() < 4)
            return nullptr;
        vetra::db::ConnectionParams p;
        p.engine = vetra::db::Engine::Postgres;
        p.host = parts[0];
        p.port = parts[1].toInt();
        p.user = parts[2];
        p.database = parts[3];
        e.postgres = std::make_unique<vetra::db::Database>(QStringLiteral("bench_pg"), p);
        vetra::bench::fillFetchTable(*e.postgres, kRows);
    }
    return e.postgres.get();
}

// Reads every column of every row, so no engine can skip the conversion work.
void fetchQuery(benchmark::State &state, vetra::db::Database &db)
{
    for (auto _ : state) {
        vetra::db::Query q(db);
        q.setSql(kSelect);
        q.open();
        qint64 sum = 0;
        for (q.first(); !q.eof(); q.next()) {
            sum += q.field(0).asInt64();
            sum += q.field(1).asString().size();
            sum += q.field(2).asDate().day();
            sum += qint64(q.field(3).asDouble());
            sum += q.field(4).asString().size();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void fetchRaw(benchmark::State &state, vetra::db::Database &db)
{
    for (auto _ : state) {
        QSqlQuery q(db.connection());
        q.setForwardOnly(true);
        q.exec(kSelect);
        qint64 sum = 0;
        while (q.next()) {
            sum += q.value(0).toLongLong();
            sum += q.value(1).toString().size();
            sum += q.value(2).toDate().day();
            sum += qint64(q.value(3).toDouble());
            sum += q.value(4).toString().size();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Sqlite_Query(benchmark::State &state) { fetchQuery(state, sqliteDb()); }

// open() alone: the rows fetched into the query's cache, none read back.
void openQuery(benchmark::State &state, vetra::db::Database &db)
{
    for (auto _ : state) {
        vetra::db::Query q(db);
        q.setSql(kSelect);
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void fetchCApi(benchmark::State &state, const QString &file)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = kSelect.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr);
        qint64 sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += sqlite3_column_int64(st, 0);
            sum += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))).size();
            sum += QDate::fromString(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2))), Qt::ISODate).day();
            sum += qint64(sqlite3_column_double(st, 3));
            sum += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 4))).size();
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(h);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The table is filled outside the function that does the work, so a profiler can collect that alone.
void BM_Sqlite_C_API(benchmark::State &state)
{
    sqliteDb();
    fetchCApi(state, engines().sqliteFile);
}
void BM_Sqlite_QSqlQuery(benchmark::State &state) { fetchRaw(state, sqliteDb()); }
void BM_Sqlite_QueryOpen(benchmark::State &state) { openQuery(state, sqliteDb()); }

void BM_Postgres_Query(benchmark::State &state)
{
    if (auto *db = postgresDb())
        fetchQuery(state, *db);
    else
        state.SkipWithError("VETRA_BENCH_PG not set");
}

void BM_Postgres_QueryOpen(benchmark::State &state)
{
    if (auto *db = postgresDb())
        openQuery(state, *db);
    else
        state.SkipWithError("VETRA_BENCH_PG not set");
}

void BM_Postgres_QSqlQuery(benchmark::State &state)
{
    if (auto *db = postgresDb())
        fetchRaw(state, *db);
    else
        state.SkipWithError("VETRA_BENCH_PG not set");
}

void registerAll()
{
    const std::pair<const char *, void (*)(benchmark::State &)> all[] = {
        {"BM_Sqlite_C_API", BM_Sqlite_C_API},
        {"BM_Sqlite_QSqlQuery", BM_Sqlite_QSqlQuery},
        {"BM_Sqlite_Query", BM_Sqlite_Query},
        {"BM_Sqlite_QueryOpen", BM_Sqlite_QueryOpen},
        {"BM_Postgres_QSqlQuery", BM_Postgres_QSqlQuery},
        {"BM_Postgres_Query", BM_Postgres_Query},
        {"BM_Postgres_QueryOpen", BM_Postgres_QueryOpen},
    };
    // A profiling run (VETRA_BENCH_ROWS set) does one iteration each, so instruction counts compare.
    const bool profiling = qEnvironmentVariableIsSet("VETRA_BENCH_ROWS");
    for (const auto &[name, fn] : all) {
        auto *b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond);
        if (profiling)
            b->Iterations(1);
        else
            b->MinTime(2.0);
    }
}

// Keeps each benchmark's mean time per iteration for the ratio lines (the mean over repetitions
// when --benchmark_repetitions is given: on a busy machine, run several).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            const std::string name = r.benchmark_name();
            const std::string base = name.substr(0, name.find('/'));
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean")
                m_means[base] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                m_runs[base].push_back(r.GetAdjustedRealTime());
        }
    }
    double time(const std::string &name) const
    {
        if (const auto it = m_means.find(name); it != m_means.end())
            return it->second;
        const auto it = m_runs.find(name);
        return it == m_runs.end() ? 0.0 : std::accumulate(it->second.begin(), it->second.end(), 0.0) / double(it->second.size());
    }

private:
    std::map<std::string, double> m_means;
    std::map<std::string, std::vector<double>> m_runs;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char *a, const char *b) {
        const double ta = reporter.time(a), tb = reporter.time(b);
        if (ta > 0 && tb > 0)
            std::printf("%-24s / %-24s = %.2fx\n", a, b, ta / tb);
    };
    std::printf("\nRatios (target: Query <= 1.15x raw QSqlQuery)\n");
    ratio("BM_Sqlite_Query", "BM_Sqlite_QSqlQuery");
    ratio("BM_Sqlite_QueryOpen", "BM_Sqlite_QSqlQuery");
    ratio("BM_Sqlite_C_API", "BM_Sqlite_QSqlQuery");
    ratio("BM_Postgres_Query", "BM_Postgres_QSqlQuery");
    ratio("BM_Postgres_QueryOpen", "BM_Postgres_QSqlQuery");
    benchmark::Shutdown();
    // Connections go before the application object they need.
    engines().sqlite.reset();
    engines().postgres.reset();
    return 0;
}
