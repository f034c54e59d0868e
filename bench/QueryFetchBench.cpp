// Fetching a million rows: the Query layer against raw QSqlQuery and, on SQLite, the sqlite3 C API,
// on the same statement and data. Prints the ratios to raw QSqlQuery at the end.
//
// SQLite runs on a scratch file. PostgreSQL runs when VETRA_BENCH_PG holds "host port user database"
// (bench/run.sh starts a throw-away server and sets it).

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

namespace {

constexpr qint64 kRows = 1'000'000;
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
void BM_Sqlite_QueryOpen(benchmark::State &state)
{
    auto &db = sqliteDb();
    for (auto _ : state) {
        vetra::db::Query q(db);
        q.setSql(kSelect);
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_Sqlite_QSqlQuery(benchmark::State &state) { fetchRaw(state, sqliteDb()); }

void BM_Sqlite_C_API(benchmark::State &state)
{
    sqliteDb();
    sqlite3 *h = nullptr;
    sqlite3_open_v2(engines().sqliteFile.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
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

void BM_Postgres_Query(benchmark::State &state)
{
    if (auto *db = postgresDb())
        fetchQuery(state, *db);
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

BENCHMARK(BM_Sqlite_C_API)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Sqlite_QSqlQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Sqlite_Query)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Sqlite_QueryOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Postgres_QSqlQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Postgres_Query)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's mean time per iteration for the ratio lines.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (!r.error_occurred && r.iterations > 0) {
                const std::string name = r.benchmark_name();
                times[name.substr(0, name.find('/'))] = r.GetAdjustedRealTime();
            }
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char *a, const char *b) {
        const auto ia = reporter.times.find(a), ib = reporter.times.find(b);
        if (ia != reporter.times.end() && ib != reporter.times.end() && ib->second > 0)
            std::printf("%-24s / %-24s = %.2fx\n", a, b, ia->second / ib->second);
    };
    std::printf("\nRatios (target: Query <= 1.15x raw QSqlQuery)\n");
    ratio("BM_Sqlite_Query", "BM_Sqlite_QSqlQuery");
    ratio("BM_Sqlite_QueryOpen", "BM_Sqlite_QSqlQuery");
    ratio("BM_Sqlite_C_API", "BM_Sqlite_QSqlQuery");
    ratio("BM_Postgres_Query", "BM_Postgres_QSqlQuery");
    benchmark::Shutdown();
    // Connections go before the application object they need.
    engines().sqlite.reset();
    engines().postgres.reset();
    return 0;
}
