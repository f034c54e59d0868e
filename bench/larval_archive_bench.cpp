// Archiving a finished larval survey of 200,000 inspected properties (10,000 bulletins of 20,
// one exam per property, a positive address for one in ten) from the production database into
// the history database: our steps 1 to 16 against the raw engine moving the same rows.
//   SQLite: the raw engine's INSERT ... SELECT and DELETE over the history file attached to a
//     connection of its own.
//   PostgreSQL (with VETRA_BENCH_PG="host port user database"; the history database is
//     <database>_pesq on the same server): libpq's COPY (select ...) TO STDOUT on a connection to
//     production piped into COPY ... FROM STDIN on one to the history, and the same DELETEs.
//     Both databases are vacuumed and analyzed before each run, ours and raw alike, as the
//     server's autovacuum keeps a production database.
// At the end, for each engine: ours and raw in milliseconds and rows per second, the ratio
// ours/raw (of times), and the growth of the resident memory during our run (flat: it does not
// follow the number of rows).
//
// VETRA_BENCH_ROWS=n changes the number of properties (20 per bulletin).

#include "BenchDatabase.h"
#include "BenchMain.h"
#include "RawPostgres.h"

#include "larval/records/LarvalArchiving.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// Number of inspected properties to generate; VETRA_BENCH_ROWS overrides the default of 200,000,
// and the bulletin count and every rows figure follow from it.
const qint64 kProperties = vetra::bench::setting("VETRA_BENCH_ROWS", 200'000);
constexpr int kPerBulletin = 20;
// The survey number the whole benchmark works on; it must match the literal 5 (nridepes, nrideser)
// written into every insert and WHERE clause below.
constexpr int kCampaign = 5;

// Turns a failed statement into a std::runtime_error carrying the driver's error text, so a failed
// fill leaves fill() or clearHistory() before their commit.
void exec(QSqlQuery &q)
{
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
}

// The campaign in production, and nothing of it in the history database.
qint64 fill(vetra::db::Database &db)
{
    // Every delete and insert below runs in this one transaction, committed only at the end of
    // whichever branch is taken.
    vetra::db::Transaction tx(db);
    QSqlQuery q(db.connection());
    // Deletes run children before parents (zk740005 down to zk740001), so rows left by a previous
    // iteration or run are gone before the campaign is written again.
    for (const char *sql : {"delete from zk740005", "delete from zk740004", "delete from zk740003", "delete from zk740002",
                            "delete from zk740009", "delete from zk740001"}) {
        q.prepare(QString::fromLatin1(sql));
        exec(q);
    }
    q.prepare(QStringLiteral("insert into zk740001 (nridepes, dsidepes, tpidepes) values (5, 'LIRAa', 'LIR')"));
    exec(q);
    // Ceiling division so a partial last bulletin still exists: 200,000 properties give 10,000
    // bulletins, 200,001 give 10,001.
    const qint64 bulletins = (kProperties + kPerBulletin - 1) / kPerBulletin;
    // Both branches write the same rows: bulletin b goes to district (1 + b % 9) * 1000 (b = 1
    // gives 2000, b = 9 gives 1000), area district + 1, dated 2026-03-01 plus b % 28 days.
    if (db.engine() == vetra::db::Engine::Postgres) {
        // The same rows made by the server (a statement per row took minutes there).
        qint64 rows = 1;
        // Shared FROM/WHERE for the per-property tables: pairs (b, u) are kept while (b - 1) * 20
        // + u <= kProperties, so with 200,010 properties bulletin 10,001 gets only units 1 to 10.
        const QString properties = QStringLiteral(" from generate_series(1, %1) b, generate_series(1, %2) u where (b - 1) * %2 + u <= %3")
                                       .arg(bulletins)
                                       .arg(kPerBulletin)
                                       .arg(kProperties);
        // The positive-address insert adds u % 10 = 2, keeping units 2 and 12 of each full
        // bulletin, one property in ten (20,000 rows for 200,000 properties).
        for (const QString &sql :
             {QStringLiteral("insert into zk740002 (nridepes, nrideati, nridedis, nrideaab, cdauxsan, nridesep, dtreaati) "
                             "select 5, b, (1 + b % 9) * 1000, (1 + b % 9) * 1000 + 1, 41, 10, date '2026-03-01' + (b % 28)::int "
                             "from generate_series(1, %1) b")
                  .arg(bulletins),
              QStringLiteral("insert into zk740003 (nridepes, nrideati, nrideamo, cdquactm, tpuniamo, tpexiamo) "
                             "select 5, b, u, '00012', case when u = 1 then 'PE' else 'R' end, 'Sim'")
                  + properties,
              QStringLiteral("insert into zk740004 (nridepes, nrideati, nrideamo, nrideexa, nridedep, nrlarexa) select 5, b, u, 1, 1, 3")
                  + properties,
              QStringLiteral("insert into zk740005 (nridepes, nrideati, nrideamo, nridelog, nrendenp, dscomenp) "
                             "select 5, b, u, 100, 12, 'FUNDOS'")
                  + properties + QStringLiteral(" and u % 10 = 2"),
              QStringLiteral("insert into zk740009 (tpidemod, nrideser, nridedis, nrideaab, cdquactm) values (1, 5, 2000, 2001, '00012')")}) {
            q.prepare(sql);
            exec(q);
            // numRowsAffected counts each set-based insert, including the single zk740009 row, so
            // the PostgreSQL total matches the SQLite branch's count.
            rows += q.numRowsAffected();
        }
        tx.commit();
        return rows;
    }
    // SQLite path: one prepared statement per table, rebound for each row, all inside the
    // transaction opened above.
    QSqlQuery bulletin(db.connection());
    bulletin.prepare(QStringLiteral("insert into zk740002 (nridepes, nrideati, nridedis, nrideaab, cdauxsan, nridesep, dtreaati)"
                                    " values (5, ?, ?, ?, 41, 10, ?)"));
    QSqlQuery unit(db.connection());
    unit.prepare(QStringLiteral("insert into zk740003 (nridepes, nrideati, nrideamo, cdquactm, tpuniamo, tpexiamo)"
                                " values (5, ?, ?, '00012', ?, 'Sim')"));
    QSqlQuery exam(db.connection());
    exam.prepare(QStringLiteral("insert into zk740004 (nridepes, nrideati, nrideamo, nrideexa, nridedep, nrlarexa)"
                                " values (5, ?, ?, 1, 1, 3)"));
    QSqlQuery positive(db.connection());
    positive.prepare(QStringLiteral("insert into zk740005 (nridepes, nrideati, nrideamo, nridelog, nrendenp, dscomenp)"
                                    " values (5, ?, ?, 100, 12, 'FUNDOS')"));
    qint64 rows = 1;
    qint64 written = 0;
    // written caps the units at kProperties across bulletins, which is how the last bulletin stays
    // partial, as in the server-side WHERE.
    for (qint64 b = 1; b <= bulletins; ++b) {
        const int district = int(1 + b % 9) * 1000;
        bulletin.bindValue(0, b);
        bulletin.bindValue(1, district);
        bulletin.bindValue(2, district + 1);
        // The date is bound as an ISO text (yyyy-MM-dd), the same calendar day the PostgreSQL
        // branch computes with date arithmetic.
        bulletin.bindValue(3, QDate(2026, 3, 1).addDays(b % 28).toString(Qt::ISODate));
        exec(bulletin);
        ++rows;
        for (int u = 1; u <= kPerBulletin && written < kProperties; ++u, ++written) {
            unit.bindValue(0, b);
            unit.bindValue(1, u);
            unit.bindValue(2, u == 1 ? QStringLiteral("PE") : QStringLiteral("R"));
            exec(unit);
            exam.bindValue(0, b);
            exam.bindValue(1, u);
            exec(exam);
            // One zk740003 unit row and one zk740004 exam row per property.
            rows += 2;
            // Same positive-address selection as the server branch: units 2 and 12 of each
            // bulletin.
            if (u % 10 == 2) {
                positive.bindValue(0, b);
                positive.bindValue(1, u);
                exec(positive);
                ++rows;
            }
        }
    }
    q.prepare(QStringLiteral("insert into zk740009 (tpidemod, nrideser, nridedis, nrideaab, cdquactm) values (1, 5, 2000, 2001, '00012')"));
    exec(q);
    tx.commit();
    // The +1 counts the zk740009 row just inserted; for 200,000 properties the total is 1 + 10,000
    // + 200,000 + 200,000 + 20,000 + 1 = 430,002.
    return rows + 1;
}

// Empties the history database's survey tables, children first, so each archiving run writes into
// an empty destination.
void clearHistory(vetra::db::Database &db)
{
    vetra::db::Transaction tx(db);
    QSqlQuery q(db.connection());
    for (const char *sql : {"delete from zk740005", "delete from zk740004", "delete from zk740003", "delete from zk740002",
                            "delete from zk740009", "delete from zk740001"}) {
        q.prepare(QString::fromLatin1(sql));
        exec(q);
    }
    tx.commit();
}

// The survey's tables, children after their parents.
const char *const kSurveyTables[] = {"zk740001", "zk740002", "zk740003", "zk740004", "zk740005", "zk740009"};

// The production database and its history database, each with the temporary folder holding its
// embedded file; PostgreSQL fixtures leave the folders unused. Members are destroyed in reverse
// order, so both connections close before their folders are removed.
struct Fixture
{
    QTemporaryDir production;
    QTemporaryDir history;
    std::unique_ptr<vetra::db::Database> db;
    std::unique_ptr<vetra::db::Database> hist;
};

// Built lazily on first use and shared by the ours and raw benchmarks of the same engine; main's
// last lambda resets both.
std::unique_ptr<Fixture> g_fixture;
std::unique_ptr<Fixture> g_postgres;

Fixture &fixture()
{
    if (g_fixture)
        return *g_fixture;
    g_fixture = std::make_unique<Fixture>();
    Fixture &f = *g_fixture;
    // Production comes ready from the bench helper; the history file is created by the schema
    // loader and then opened under its own connection name.
    f.db = vetra::bench::embeddedMainDatabase(f.production.path());
    vetra::db::SchemaLoader().createEmbedded(f.history.path());
    vetra::db::ConnectionParams p;
    p.database = vetra::bench::embeddedMainFile(f.history.path());
    f.hist = std::make_unique<vetra::db::Database>(QStringLiteral("SQLSRVZZOO_Pesq"), p);
    return f;
}

// The PostgreSQL pair, or nullptr without VETRA_BENCH_PG.
Fixture *postgresFixture()
{
    if (g_postgres)
        return g_postgres.get();
    // VETRA_BENCH_PG is split on spaces, empty parts dropped; with fewer than four parts nothing
    // is cached, so every call parses again and returns nullptr, and parts after the fourth are
    // ignored.
    const QStringList parts = qEnvironmentVariable("VETRA_BENCH_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 4)
        return nullptr;
    vetra::db::ConnectionParams p;
    p.engine = vetra::db::Engine::Postgres;
    p.host = parts[0];
    // QString::toInt yields 0 when the port text is not a number.
    p.port = parts[1].toInt();
    p.user = parts[2];
    p.database = parts[3];
    g_postgres = std::make_unique<Fixture>();
    Fixture &f = *g_postgres;
    f.db = std::make_unique<vetra::db::Database>(QStringLiteral("Vetra_ZPDR_pg"), p);
    vetra::db::SchemaLoader().apply(*f.db);
    vetra::db::ConnectionParams h = p;
    // The history database lives on the same server under the production name plus "_pesq".
    h.database = p.database + QStringLiteral("_pesq");
    QSqlQuery exists(f.db->connection());
    exists.prepare(QStringLiteral("select count(*) from pg_database where datname = ?"));
    exists.addBindValue(h.database);
    exec(exists);
    // The database is created only when the count row says 0; if the query yields no row, nothing
    // is created.
    if (exists.next() && exists.value(0).toInt() == 0)
        f.db->execDirect(QStringLiteral("create database ") + h.database);
    f.hist = std::make_unique<vetra::db::Database>(QStringLiteral("SQLSRVZZOO_Pesq_pg"), h);
    // The schema is applied to both databases each time the fixture is built, before any fill.
    vetra::db::SchemaLoader().apply(*f.hist);
    return g_postgres.get();
}

// The campaign in production and nothing of it in the history; on PostgreSQL both vacuumed and
// analyzed, so that every run, ours or raw, starts from the same state of the tables.
qint64 prepare(Fixture &f)
{
    // History is cleared before production is refilled, so a run that stopped midway cannot leave
    // the campaign in both databases.
    clearHistory(*f.hist);
    const qint64 rows = fill(*f.db);
    if (f.db->engine() == vetra::db::Engine::Postgres) {
        QStringList tables;
        for (const char *table : kSurveyTables)
            tables << QString::fromLatin1(table);
        // One VACUUM (ANALYZE) statement listing all six survey tables, run on both databases.
        const QString vacuum = QStringLiteral("vacuum (analyze) ") + tables.join(QStringLiteral(", "));
        f.db->execDirect(vacuum);
        f.hist->execDirect(vacuum);
    }
    return rows;
}

// Times the sixteen-or-so archiving steps of LarvalArchiving; preparation runs with the timer
// paused, and memory is sampled by the per-step progress callback.
void ours(benchmark::State &state, Fixture &f)
{
    qint64 rows = 0;
    long growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rows = prepare(f);
        state.ResumeTiming();
        const long start = vetra::bench::residentKb();
        long peak = start;
        vetra::larval::LarvalArchiving archiving(*f.db, *f.hist);
        // Steps run from 1 to lastStep(Survey) in order; any answer other than "S" stops the
        // benchmark with lastFailure() as its error.
        for (int step = 1; step <= vetra::larval::LarvalArchiving::lastStep(vetra::larval::ArchiveKind::Survey); ++step) {
            const QString answer = archiving.runStep(vetra::larval::ArchiveKind::Survey, kCampaign, step,
                                                     [&](qint64) { peak = std::max(peak, vetra::bench::residentKb()); });
            if (answer != QLatin1String("S")) {
                state.SkipWithError(archiving.lastFailure().toStdString().c_str());
                return;
            }
        }
        // growth keeps the largest rise in resident memory above the level at the start of any
        // iteration, e.g. start 52,000 kB and peak 54,500 kB give 2,500 kB.
        growth = std::max(growth, peak - start);
    }
    // rows is the count from the last prepare(), the same in every iteration, so items per second
    // is the total row count divided by the time.
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = double(rows);
    state.counters["rss_growth_kB"] = double(growth);
}

void BM_Ours_Survey(benchmark::State &state)
{
    ours(state, fixture());
}

void BM_Ours_Survey_Postgres(benchmark::State &state)
{
    Fixture *f = postgresFixture();
    if (!f) {
        state.SkipWithError("VETRA_BENCH_PG not set");
        return;
    }
    ours(state, *f);
}

// The same copies and deletes as single statements of the engine over an attached history file.
void BM_Raw_Survey(benchmark::State &state)
{
    Fixture &f = fixture();
    // File names are encoded to the local 8-bit form sqlite3_open expects.
    const QByteArray mainFile = QFile::encodeName(vetra::bench::embeddedMainFile(f.production.path()));
    const QByteArray histFile = QFile::encodeName(vetra::bench::embeddedMainFile(f.history.path()));
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rows = prepare(f);
        // The Qt connections close so the raw connection works on the files alone; the busy
        // timeout waits up to ten seconds on any lock still held.
        f.db->close();
        f.hist->close();
        state.ResumeTiming();
        sqlite3 *conn = nullptr;
        sqlite3_open(mainFile.constData(), &conn);
        sqlite3_busy_timeout(conn, 10000);
        const QByteArray attach = "attach database '" + histFile + "' as h";
        sqlite3_exec(conn, attach.constData(), nullptr, nullptr, nullptr);
        // Copies go parents first and deletes children first; with no explicit transaction each
        // statement commits on its own. zk740001 is copied but not deleted.
        const char *steps[] = {
            "insert into h.zk740001 select * from zk740001 where nridepes = 5",
            "insert into h.zk740002 select * from zk740002 where nridepes = 5",
            "insert into h.zk740003 select * from zk740003 where nridepes = 5",
            "insert into h.zk740004 select * from zk740004 where nridepes = 5",
            "insert into h.zk740005 select * from zk740005 where nridepes = 5",
            "insert into h.zk740009 select * from zk740009 where tpidemod = 1 and nrideser = 5",
            "delete from zk740009 where tpidemod = 1 and nrideser = 5",
            "delete from zk740005 where nridepes = 5",
            "delete from zk740004 where nridepes = 5",
            "delete from zk740003 where nridepes = 5",
            "delete from zk740002 where nridepes = 5",
        };
        for (const char *sql : steps) {
            char *error = nullptr;
            if (sqlite3_exec(conn, sql, nullptr, nullptr, &error) != SQLITE_OK) {
                state.SkipWithError(error ? error : "sqlite");
                // sqlite3_free accepts a null pointer, so this is correct whether or not an error
                // message was set.
                sqlite3_free(error);
                sqlite3_close(conn);
                return;
            }
        }
        sqlite3_close(conn);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = double(rows);
}

// The same rows moved by libpq itself between the two databases: each table's rows streamed by
// COPY from a connection to production into a connection to the history, then the DELETEs, each
// statement on its own as the raw SQLite run does them.
void BM_Raw_Survey_Postgres(benchmark::State &state)
{
    Fixture *f = postgresFixture();
    if (!f) {
        state.SkipWithError("VETRA_BENCH_PG not set");
        return;
    }
    struct Copy
    {
        const char *table;
        const char *where;
    };
    const Copy copies[] = {{"zk740001", "nridepes = 5"}, {"zk740002", "nridepes = 5"}, {"zk740003", "nridepes = 5"},
                           {"zk740004", "nridepes = 5"}, {"zk740005", "nridepes = 5"},
                           {"zk740009", "tpidemod = 1 and nrideser = 5"}};
    const char *deletes[] = {
        "delete from zk740009 where tpidemod = 1 and nrideser = 5",
        "delete from zk740005 where nridepes = 5",
        "delete from zk740004 where nridepes = 5",
        "delete from zk740003 where nridepes = 5",
        "delete from zk740002 where nridepes = 5",
    };
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rows = prepare(*f);
        state.ResumeTiming();
        // Both libpq connections are opened inside the timed region, each iteration, so connection
        // setup counts in the raw time; any exception ends the benchmark with its message.
        try {
            const vetra::bench::PgConnection production = vetra::bench::rawPostgres(f->db->params());
            const vetra::bench::PgConnection history = vetra::bench::rawPostgres(f->hist->params());
            // Tables stream in parent-first order, each via COPY of its SELECT from production
            // into the same-named table of the history.
            for (const Copy &c : copies) {
                vetra::bench::rawPostgresCopy(production.get(),
                                              QByteArray("select * from ") + c.table + " where " + c.where, history.get(),
                                              QByteArray(c.table));
            }
            // Deletes run children first on the production connection; each statement commits on
            // its own without an enclosing transaction.
            for (const char *sql : deletes) {
                const vetra::bench::PgResult r(PQexec(production.get(), sql));
                if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
                    throw std::runtime_error(PQresultErrorMessage(r.get()));
            }
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = double(rows);
}

// A time of zero marks a benchmark that did not run; with neither side run the engine gets no
// line.
void compare(const vetra::bench::FigureReporter &r, const char *engine, const std::string &oursName, const std::string &rawName,
             const char *rawText)
{
    const bool ours = r.time(oursName) > 0, raw = r.time(rawName) > 0;
    if (!ours && !raw)
        return;
    // Times are in milliseconds: 430,002 rows in 2,000 ms give 215,001 rows/s.
    const auto perSecond = [&r](const std::string &name) { return r.counter(name, "rows") / (r.time(name) / 1000.0); };
    std::printf("archiving on %s:", engine);
    if (ours)
        std::printf(" ours %.0f ms (%.0f rows/s)", r.time(oursName), perSecond(oursName));
    if (raw)
        std::printf(", %s %.0f ms (%.0f rows/s)", rawText, r.time(rawName), perSecond(rawName));
    if (ours && raw)
        std::printf(", ours/raw = %.2fx", r.time(oursName) / r.time(rawName));
    std::printf("\n");
}

void printRatios(const vetra::bench::FigureReporter &r)
{
    compare(r, "SQLite", "BM_Ours_Survey", "BM_Raw_Survey", "raw engine (INSERT ... SELECT, DELETE)");
    compare(r, "PostgreSQL", "BM_Ours_Survey_Postgres", "BM_Raw_Survey_Postgres", "raw COPY (TO STDOUT into FROM STDIN), DELETE");
    // This header is printed even when neither ours benchmark ran; only engines that ran get a
    // figure.
    std::printf("archiving memory growth during our run:");
    for (const auto &[engine, name] : {std::pair{"SQLite", "BM_Ours_Survey"}, std::pair{"PostgreSQL", "BM_Ours_Survey_Postgres"}}) {
        if (r.ran(name))
            std::printf(" %s %.0f kB", engine, r.counter(name, "rss_growth_kB"));
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    // The reporter calls printRatios with the collected figures, which compares ours and raw per
    // engine.
    vetra::bench::FigureReporter reporter(printRatios);
    const auto registerAll = [] {
        // Two iterations each; raw is registered before ours for each engine, so that is the order
        // they run in.
        benchmark::RegisterBenchmark("BM_Raw_Survey", BM_Raw_Survey)->Unit(benchmark::kMillisecond)->Iterations(2);
        benchmark::RegisterBenchmark("BM_Ours_Survey", BM_Ours_Survey)->Unit(benchmark::kMillisecond)->Iterations(2);
        // The PostgreSQL pair is registered only when VETRA_BENCH_PG is set; with fewer than four
        // parts they register but skip with an error.
        if (qEnvironmentVariableIsSet("VETRA_BENCH_PG")) {
            benchmark::RegisterBenchmark("BM_Raw_Survey_Postgres", BM_Raw_Survey_Postgres)->Unit(benchmark::kMillisecond)->Iterations(2);
            benchmark::RegisterBenchmark("BM_Ours_Survey_Postgres", BM_Ours_Survey_Postgres)->Unit(benchmark::kMillisecond)->Iterations(2);
        }
    };
    // The last lambda drops both fixtures, closing their database connections and removing the
    // temporary folders.
    return vetra::bench::runBenchmarks(argc, argv, registerAll, &reporter, [] {
        g_fixture.reset();
        g_postgres.reset();
    });
}
