// The spraying search (507) at 1,000,000 sprayed houses in 50,000 bulletins of nine districts (the
// synthetic spraying volume), on SQLite and, with VETRA_BENCH_PG set, on PostgreSQL:
//   - a district's search (every house of district 3000 in the operation's period, ~111,000
//     rows) through the search's statement and our Query (every row fetched into the grid's
//     cache) against the same statement run raw (the sqlite3 C API, libpq), every column read;
//   - the city-wide totals of the status bar (days and weeks over every unit, the load) through
//     SprayingTotals against the same two statements run raw;
//   - the export of the district's rows and of the whole city to the dBase file, with the growth
//     of the resident memory while it writes (flat: the rows are streamed).
// The ratios ours/raw are printed at the end.
//
// VETRA_BENCH_ROWS=n changes the number of houses (20 per bulletin); VETRA_BENCH_DATA=folder keeps
// the SQLite volume there between runs (the PostgreSQL one stays in its database).

#include "BenchDatabase.h"
#include "BenchMain.h"
#include "SprayingVolume.h"
#include "RawPostgres.h"
#include "SyntheticVolume.h"

#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/SqlStatement.h"
#include "platform/os/System.h"
#include "spraying/records/search/SprayingSearch.h"
#include "spraying/records/search/SprayingSearchExport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using vetra::spraying::SprayingSearchExport;
using vetra::spraying::SprayingSearchFilter;
using vetra::spraying::SprayingSearchStatement;
using vetra::spraying::SprayingTotals;

const qint64 kHouses = vetra::bench::setting("VETRA_BENCH_ROWS", 1'000'000);

vetra::bench::EngineDatabases &engines() { return vetra::bench::sprayingVolume(kHouses); }

vetra::db::Database &sqliteDb() { return *engines().get(vetra::bench::Engine::Sqlite); }
vetra::db::Database *postgresDb() { return engines().get(vetra::bench::Engine::Postgres); }

SprayingSearchFilter period()
{
    SprayingSearchFilter f;
    f.from = QDate(2026, 1, 1);
    f.to = QDate(2026, 12, 31);
    return f;
}

SprayingSearchFilter districtSearch()
{
    SprayingSearchFilter f = period();
    f.district = QStringLiteral("3000 - D. S. LESTE");
    return f;
}

// One statement through the C API: bound as the database layer binds, every row stepped and
// every column read (a text's bytes as well as its length).
qint64 rawSqlite(sqlite3 *conn, const QString &text, const QVariantMap &named)
{
    const vetra::db::SqlStatement st(text);
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = st.positionalText().toUtf8();
    if (sqlite3_prepare_v2(conn, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(conn));
    int index = 1;
    for (const QString &name : st.occurrences()) {
        QVariant v;
        for (auto it = named.cbegin(); it != named.cend(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                v = vetra::db::FieldValue::forBinding(it.value(), vetra::db::Engine::Sqlite);
        }
        if (v.typeId() == QMetaType::QString) {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(stmt, index, v.toLongLong());
        }
        ++index;
    }
    qint64 rows = 0;
    qint64 touched = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: touched += sqlite3_column_int64(stmt, c); break;
            case SQLITE_FLOAT: touched += qint64(sqlite3_column_double(stmt, c)); break;
            case SQLITE_TEXT:
                touched += sqlite3_column_text(stmt, c)[0] + sqlite3_column_bytes(stmt, c);
                break;
            default: break;
            }
        }
    }
    benchmark::DoNotOptimize(touched);
    sqlite3_finalize(stmt);
    return rows;
}

// The same through libpq: the whole result, every value of every row read.
qint64 rawPostgres(PGconn *conn, const QString &text, const QVariantMap &named)
{
    const vetra::bench::PgResult r = vetra::bench::rawPostgresRun(conn, text, named);
    const int rows = PQntuples(r.get());
    const int columns = PQnfields(r.get());
    qint64 touched = 0;
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns; ++c) {
            if (!PQgetisnull(r.get(), row, c))
                touched += PQgetlength(r.get(), row, c) + PQgetvalue(r.get(), row, c)[0];
        }
    }
    benchmark::DoNotOptimize(touched);
    return rows;
}

sqlite3 *openRawSqlite()
{
    sqliteDb();
    sqlite3 *conn = nullptr;
    sqlite3_open_v2(QFile::encodeName(engines().sqliteFile()).constData(), &conn,
                    SQLITE_OPEN_READONLY, nullptr);
    return conn;
}

void oursDistrictSearch(benchmark::State &state, vetra::db::Database &db)
{
    qint64 rows = 0;
    for (auto _ : state) {
        const SprayingSearchStatement s = SprayingSearchStatement::build(districtSearch(), 0);
        vetra::db::Query q(db);
        q.setSql(s.select());
        s.bindTo(q);
        q.open();
        rows = q.recordCount();
    }
    state.counters["rows"] = double(rows);
}

void oursCityTotals(benchmark::State &state, vetra::db::Database &db)
{
    for (auto _ : state) {
        const SprayingSearchStatement s = SprayingSearchStatement::build(period(), 0);
        const SprayingTotals t = SprayingTotals::read(db, s, int(kHouses));
        benchmark::DoNotOptimize(t.days);
    }
    state.counters["rows"] = double(kHouses);
}

QString daysAndWeeks(const SprayingSearchStatement &s)
{
    return QStringLiteral("select count(distinct b.datborr) as dias, count(distinct b.semepid) as semana") + s.fromWhere(false);
}

QString load(const SprayingSearchStatement &s)
{
    return QStringLiteral("select sum(a.quacarg) as totalCarga") + s.fromWhere(true);
}

void BM_Ours_DistrictSearch(benchmark::State &state) { oursDistrictSearch(state, sqliteDb()); }
void BM_Ours_CityTotals(benchmark::State &state) { oursCityTotals(state, sqliteDb()); }

void BM_Raw_DistrictSearch(benchmark::State &state)
{
    sqlite3 *conn = openRawSqlite();
    const SprayingSearchStatement s = SprayingSearchStatement::build(districtSearch(), 0);
    qint64 rows = 0;
    for (auto _ : state)
        rows = rawSqlite(conn, s.select(), s.values());
    sqlite3_close(conn);
    state.counters["rows"] = double(rows);
}

void BM_Raw_CityTotals(benchmark::State &state)
{
    sqlite3 *conn = openRawSqlite();
    const SprayingSearchStatement s = SprayingSearchStatement::build(period(), 0);
    for (auto _ : state) {
        rawSqlite(conn, daysAndWeeks(s), s.values(false));
        rawSqlite(conn, load(s), s.values(true));
    }
    sqlite3_close(conn);
    state.counters["rows"] = double(kHouses);
}

void BM_Ours_DistrictSearch_Postgres(benchmark::State &state)
{
    if (vetra::db::Database *db = postgresDb())
        oursDistrictSearch(state, *db);
    else
        state.SkipWithError("VETRA_BENCH_PG not set");
}

void BM_Ours_CityTotals_Postgres(benchmark::State &state)
{
    if (vetra::db::Database *db = postgresDb())
        oursCityTotals(state, *db);
    else
        state.SkipWithError("VETRA_BENCH_PG not set");
}

void BM_Raw_DistrictSearch_Postgres(benchmark::State &state)
{
    if (!postgresDb())
        return state.SkipWithError("VETRA_BENCH_PG not set");
    const vetra::bench::PgConnection conn = vetra::bench::rawPostgres(*vetra::bench::postgresParams());
    const SprayingSearchStatement s = SprayingSearchStatement::build(districtSearch(), 0);
    qint64 rows = 0;
    for (auto _ : state)
        rows = rawPostgres(conn.get(), s.select(), s.values());
    state.counters["rows"] = double(rows);
}

void BM_Raw_CityTotals_Postgres(benchmark::State &state)
{
    if (!postgresDb())
        return state.SkipWithError("VETRA_BENCH_PG not set");
    const vetra::bench::PgConnection conn = vetra::bench::rawPostgres(*vetra::bench::postgresParams());
    const SprayingSearchStatement s = SprayingSearchStatement::build(period(), 0);
    for (auto _ : state) {
        rawPostgres(conn.get(), daysAndWeeks(s), s.values(false));
        rawPostgres(conn.get(), load(s), s.values(true));
    }
    state.counters["rows"] = double(kHouses);
}

void exportOf(benchmark::State &state, const SprayingSearchFilter &filter)
{
    vetra::db::Database &db = sqliteDb();
    const QString path = engines().scratchFile(QStringLiteral("pesquisa.dbf"));
    const SprayingSearchStatement s = SprayingSearchStatement::build(filter, 0);
    qint64 rows = 0;
    long growth = 0;
    for (auto _ : state) {
        const long start = vetra::bench::residentKb();
        long peak = start;
        rows = SprayingSearchExport::write(db, s, {}, path, [&](qint64) { peak = std::max(peak, vetra::bench::residentKb()); });
        growth = std::max(growth, peak - start);
    }
    state.counters["rows"] = double(rows);
    state.counters["rss_growth_kB"] = double(growth);
}

void BM_Export_District(benchmark::State &state) { exportOf(state, districtSearch()); }
void BM_Export_City(benchmark::State &state) { exportOf(state, period()); }

void printRatios(const vetra::bench::FigureReporter &r)
{
    for (const char *which : {"DistrictSearch", "CityTotals", "DistrictSearch_Postgres", "CityTotals_Postgres"}) {
        if (const double x = r.ratio(std::string("BM_Ours_") + which, std::string("BM_Raw_") + which))
            std::printf("%s: ours/raw = %.2fx\n", which, x);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // As the programs start (vetra, vetra-db): the local time zone read once, not at each date.
    vetra::os::pinLocalTimeZone();
    vetra::bench::FigureReporter reporter(printRatios);
    const auto registerAll = [] {
        using Fn = void (*)(benchmark::State &);
        const std::pair<const char *, Fn> all[] = {
            {"BM_Raw_DistrictSearch", BM_Raw_DistrictSearch},
            {"BM_Ours_DistrictSearch", BM_Ours_DistrictSearch},
            {"BM_Raw_CityTotals", BM_Raw_CityTotals},
            {"BM_Ours_CityTotals", BM_Ours_CityTotals},
            {"BM_Raw_DistrictSearch_Postgres", BM_Raw_DistrictSearch_Postgres},
            {"BM_Ours_DistrictSearch_Postgres", BM_Ours_DistrictSearch_Postgres},
            {"BM_Raw_CityTotals_Postgres", BM_Raw_CityTotals_Postgres},
            {"BM_Ours_CityTotals_Postgres", BM_Ours_CityTotals_Postgres},
            {"BM_Export_District", BM_Export_District},
            {"BM_Export_City", BM_Export_City},
        };
        for (const auto &[name, fn] : all)
            benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Iterations(3);
    };
    return vetra::bench::runBenchmarks(argc, argv, registerAll, &reporter, [] {
        engines().close();
    });
}
