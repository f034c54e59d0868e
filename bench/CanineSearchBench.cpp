// The canine-survey search (screen 034) at 150,000 samples with history and exams, on SQLite and
// (with VETRA_BENCH_PG, the _Postgres variants) PostgreSQL: a district's typical search (inquiry +
// district + period) and the central level's search of the whole city, every calculated column
// filled,
//   - through the screen: the click on "Pesquisa..." until the grid holds and paints its first
//     screen of rows (FirstScreen), or until every row, its history and exams and both status
//     bars are in (Whole; peak_growth_MB: how far the process's peak memory rises over it;
//     grid_paints: how often the grid painted its rows);
//   - through the records alone (rows with every calculated column, no counts, no widgets);
//   - the status bars alone (the days and weeks counted in the rows read, the collar figures'
//     statements);
// against the same joined statement and the two calculated families' statements run straight
// through the engine's C API ("raw": SQLite's, libpq), every value read as a QString. The lines
// under the table compare the screen's whole search with the raw statements, by real and CPU time,
// the status bars' share shown apart.
// The export of both searches to the dBase file: its time, and how far the process's peak memory
// rises above what the search already holds while the rows are written (flat: the file is
// streamed).
// VETRA_BENCH_SAMPLES=n changes the volume. VETRA_BENCH_PROFILE=n runs every benchmark n times,
// for valgrind --tool=callgrind --collect-atstart=no: the timed parts alone are counted, one dump
// per benchmark under its name.

#include "canine_survey/records/search/CanineSearch.h"
#include "canine_survey/records/search/CanineSearchCollars.h"
#include "canine_survey/records/search/CanineSearchExport.h"
#include "canine_survey/search/TfrmPesquisaGeral_4.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatePicker.h"

#include "BenchDatabase.h"
#include "CanineSearchVolume.h"
#include "RawPostgres.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <sqlite3.h>
#include <unistd.h>

// Under valgrind --tool=callgrind --collect-atstart=no, the timed parts are collected and each
// benchmark's count is dumped under its name.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#define CALLGRIND_START_INSTRUMENTATION
#endif

namespace {

using namespace vetra::canine_survey;
using vetra::db::Database;
using vetra::db::Query;
using namespace vetra::bench::canine_search_volume;

const int kSamples = vetra::bench::setting("VETRA_BENCH_SAMPLES", 150'000);

struct Data
{
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<Database> main;
};

Data &data()
{
    static Data d;
    if (!d.main) {
        d.main = vetra::bench::embeddedMainDatabase(d.dir.path());
        d.file = vetra::bench::embeddedMainFile(d.dir.path());
        fill(*d.main, kSamples);
    }
    return d;
}

std::unique_ptr<Database> &postgresHeld()
{
    static std::unique_ptr<Database> db;
    return db;
}

// The same volume on PostgreSQL (VETRA_BENCH_PG, a database of its own); nullptr without it.
Database *postgres()
{
    static bool tried = false;
    if (!tried) {
        tried = true;
        postgresHeld() = vetra::bench::freshPostgresDatabase(QStringLiteral("Vetra_canine_pg"), QStringLiteral("canine"));
        if (postgresHeld())
            fill(*postgresHeld(), kSamples);
    }
    return postgresHeld().get();
}

// The engine a benchmark runs on: the screen always works on the main alias, which is moved to
// PostgreSQL for the PostgreSQL variants and back afterwards.
struct OnEngine
{
    explicit OnEngine(bool pg)
    {
        Data &d = data();
        if (!pg)
            return;
        Database *p = postgres();
        if (!p)
            return;
        m_back = d.main->params();
        d.main->rebind(p->params());
        m_moved = true;
    }
    ~OnEngine()
    {
        if (m_moved)
            data().main->rebind(m_back);
    }
    bool skip(benchmark::State &state, bool pg) const
    {
        if (pg && !m_moved) {
            state.SkipWithError("VETRA_BENCH_PG not set");
            return true;
        }
        return false;
    }
    vetra::db::ConnectionParams m_back;
    bool m_moved = false;
};

qint64 memoryKb(const char *key);
void resetPeakMemory();

// The timed part of an iteration, for callgrind too: collect() on entering it, pause()/resume()
// around what is not timed, and collect() off at its end (the destructor).
class Timed
{
public:
    explicit Timed(benchmark::State &state)
        : m_state(state)
    {
        CALLGRIND_TOGGLE_COLLECT;
    }
    ~Timed()
    {
        if (m_on)
            CALLGRIND_TOGGLE_COLLECT;
    }
    void pause()
    {
        m_state.PauseTiming();
        CALLGRIND_TOGGLE_COLLECT;
        m_on = false;
    }
    void resume()
    {
        CALLGRIND_TOGGLE_COLLECT;
        m_on = true;
        m_state.ResumeTiming();
    }

private:
    benchmark::State &m_state;
    bool m_on = true;
};

// A district's search: its two months of the inquiry; the central level's: the whole city's year.
struct Case
{
    const char *userDistrict;
    QDate from;
    QDate to;
};
const Case kDistrictCase{"2000", QDate(2026, 3, 1), QDate(2026, 4, 30)};
const Case kCityCase{"0", QDate(2026, 1, 1), QDate(2026, 12, 31)};

void logIn(const Case &c)
{
    vetra::framework::Session &s = vetra::framework::session();
    s.vNridedis = QString::fromLatin1(c.userDistrict);
    s.vNumInca = QString::number(kInquiry);
    s.vCdauxsan = QStringLiteral("66");
}

SearchUser userOf(const Case &c)
{
    return {QString::fromLatin1(c.userDistrict), 66, kInquiry, QDateTime(QDate(2026, 12, 20), QTime(12, 0))};
}

CanineSearchFilter filterOf(const Case &c)
{
    CanineSearchFilter f;
    f.district = QString::fromLatin1(c.userDistrict) == QLatin1String("0") ? QString() : QString::fromLatin1(c.userDistrict);
    f.from = c.from;
    f.to = c.to;
    return f;
}

// Counts the paints of a widget.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *watched)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    qint64 paints = 0;
};

// The screen: "Pesquisa..." until the grid is painted (the first screen of rows), or until the
// status bars and every row's history and exams are filled too (whole).
void screenSearch(benchmark::State &state, const Case &c, bool whole, bool pg = false)
{
    const OnEngine engine(pg);
    if (engine.skip(state, pg))
        return;
    logIn(c);
    TfrmPesquisaGeral_4 screen;
    screen.show();
    QCoreApplication::processEvents();
    if (QString::fromLatin1(c.userDistrict) == QLatin1String("0"))
        screen.cbbDistrito->setEditText(QString());
    screen.dttDataInicio->setDate(c.from);
    screen.dttDataFim->setDate(c.to);
    // Once untimed, so every variant meets the same warm page cache.
    screen.bmpPesquisaClick();
    while (screen.filling())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    qint64 rows = 0;
    qint64 growth = 0;
    PaintCount painted(screen.dbgGeral->viewport());
    for (auto _ : state) {
        Timed timed(state);
        timed.pause();
        resetPeakMemory();
        const qint64 before = memoryKb("VmRSS:");
        timed.resume();
        screen.bmpPesquisaClick();
        screen.dbgGeral->viewport()->repaint();
        // The other rows, their history and exams and the status bars come between events.
        if (!whole)
            timed.pause();
        while (screen.filling())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (whole)
            timed.pause();
        rows += screen.dbgGeral->model()->rowCount();
        growth = std::max(growth, memoryKb("VmHWM:") - before);
        timed.resume();
    }
    state.counters["rows"] = double(rows) / double(state.iterations());
    state.counters["peak_growth_MB"] = double(growth) / 1024.0;
    // How often the grid painted its rows for one search, its first screen included.
    state.counters["grid_paints"] = double(painted.paints) / double(state.iterations());
}

// The records alone: rows and every calculated column, or those of the first 100 rows only.
void recordsSearch(benchmark::State &state, const Case &c, int calculatedRows, bool pg = false)
{
    const OnEngine engine(pg);
    if (engine.skip(state, pg))
        return;
    Data &d = data();
    const auto built = CanineSearchStatement::build(filterOf(c), userOf(c));
    const auto &statement = std::get<CanineSearchStatement>(built);
    CanineSearch::run(*d.main, statement, userOf(c), CanineSearch::defaultOrder(), calculatedRows);
    qint64 rows = 0;
    for (auto _ : state) {
        const Timed timed(state);
        rows += qint64(CanineSearch::run(*d.main, statement, userOf(c), CanineSearch::defaultOrder(), calculatedRows).size());
    }
    state.counters["rows"] = double(rows) / double(state.iterations());
}

// What the status bars read once the rows are in (counts, productivity, collar figures): part of
// the screen's whole search, not of the raw statements.
void statusBars(benchmark::State &state, const Case &c, bool pg = false)
{
    const OnEngine engine(pg);
    if (engine.skip(state, pg))
        return;
    Data &d = data();
    const auto built = CanineSearchStatement::build(filterOf(c), userOf(c));
    const auto &statement = std::get<CanineSearchStatement>(built);
    // The screen counts the days and weeks in the rows it holds.
    const auto rows = CanineSearch::run(*d.main, statement, userOf(c), CanineSearch::defaultOrder(), 0);
    qint64 sum = 0;
    for (auto _ : state) {
        const Timed timed(state);
        const std::optional<SearchCounts> read = searchCounts(rows);
        sum += read ? read->days : searchCounts(*d.main, statement, int(rows.size())).days;
        sum += collarPanels(searchCollarFigures(*d.main, filterOf(c), userOf(c), statement)).size();
    }
    benchmark::DoNotOptimize(sum);
}

// Binds the statement's named values the way the program stores them.
void bindRaw(sqlite3_stmt *st, const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int index = sqlite3_bind_parameter_index(st, (QStringLiteral(":") + it.key()).toUtf8().constData());
        if (index == 0)
            continue;
        // Dates become the database layer's text.
        const QVariant v = vetra::db::FieldValue::forBinding(it.value(), vetra::db::Engine::Sqlite);
        switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            sqlite3_bind_int64(st, index, v.toLongLong());
            break;
        default:
            sqlite3_bind_text(st, index, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
    }
}

// Runs the texts through the C API, every column of every row read as text.
void rawSearch(benchmark::State &state, const Case &c, bool withFamilies)
{
    Data &d = data();
    const auto built = CanineSearchStatement::build(filterOf(c), userOf(c));
    const auto &statement = std::get<CanineSearchStatement>(built);
    QStringList texts{statement.select(CanineSearch::defaultOrder())};
    if (withFamilies)
        texts << CanineSearch::historyStatement(statement) << CanineSearch::examStatement(statement);
    sqlite3 *h = nullptr;
    sqlite3_open_v2(d.file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    std::vector<sqlite3_stmt *> statements;
    for (const QString &text : texts) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, text.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(h));
            sqlite3_close(h);
            return;
        }
        statements.push_back(st);
    }
    qint64 rows = 0;
    qint64 sum = 0;
    for (auto _ : state) {
        const Timed timed(state);
        for (size_t i = 0; i < statements.size(); ++i) {
            sqlite3_stmt *st = statements[i];
            sqlite3_reset(st);
            bindRaw(st, statement.values());
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                if (i == 0)
                    ++rows;
                for (int col = 0; col < sqlite3_column_count(st); ++col) {
                    const unsigned char *text = sqlite3_column_text(st, col);
                    sum += text ? QString::fromUtf8(reinterpret_cast<const char *>(text)).size() : 0;
                }
            }
            if (rc != SQLITE_DONE) {
                state.SkipWithError(sqlite3_errmsg(h));
                break;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    for (sqlite3_stmt *st : statements)
        sqlite3_finalize(st);
    sqlite3_close(h);
    state.counters["rows"] = double(rows) / double(state.iterations());
}

// The same texts through libpq, each result read whole, every value made a QString.
void rawPostgresSearch(benchmark::State &state, const Case &c, bool withFamilies)
{
    if (!postgres()) {
        state.SkipWithError("VETRA_BENCH_PG not set");
        return;
    }
    const auto built = CanineSearchStatement::build(filterOf(c), userOf(c));
    const auto &statement = std::get<CanineSearchStatement>(built);
    QStringList texts{statement.select(CanineSearch::defaultOrder())};
    if (withFamilies)
        texts << CanineSearch::historyStatement(statement) << CanineSearch::examStatement(statement);
    const vetra::bench::PgConnection conn = vetra::bench::rawPostgres(postgres()->params());
    qint64 rows = 0;
    qint64 sum = 0;
    for (auto _ : state) {
        const Timed timed(state);
        for (int i = 0; i < texts.size(); ++i) {
            const vetra::bench::PgResult r = vetra::bench::rawPostgresRun(conn.get(), texts[i], statement.values());
            const int n = PQntuples(r.get());
            const int cols = PQnfields(r.get());
            if (i == 0)
                rows += n;
            for (int row = 0; row < n; ++row) {
                for (int col = 0; col < cols; ++col)
                    sum += PQgetisnull(r.get(), row, col) ? 0 : QString::fromUtf8(PQgetvalue(r.get(), row, col)).size();
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = double(rows) / double(state.iterations());
}

// The process's resident memory, or its peak since the peak was last reset, in kB.
qint64 memoryKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}
void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The search's rows, every calculated column filled, written to the export file.
void exportSearch(benchmark::State &state, const Case &c)
{
    Data &d = data();
    const auto built = CanineSearchStatement::build(filterOf(c), userOf(c));
    const auto &statement = std::get<CanineSearchStatement>(built);
    const auto rows = CanineSearch::run(*d.main, statement, userOf(c), CanineSearch::defaultOrder(), -1);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("pesquisa"));
    qint64 growth = 0;
    for (auto _ : state) {
        Timed timed(state);
        timed.pause();
        resetPeakMemory();
        const qint64 before = memoryKb("VmRSS:");
        timed.resume();
        CanineSearchExport::write(*d.main, rows, userOf(c), file);
        timed.pause();
        growth = std::max(growth, memoryKb("VmHWM:") - before);
        timed.resume();
    }
    state.counters["rows"] = double(rows.size());
    state.counters["peak_growth_MB"] = double(growth) / 1024.0;
}

// Every benchmark, in the order they run. VETRA_BENCH_PROFILE=n runs each n times only (for
// callgrind: each benchmark's count is dumped under its name).
const int kProfileIterations = vetra::bench::setting("VETRA_BENCH_PROFILE", 0);

void add(const std::string &name, std::function<void(benchmark::State &)> run, int iterations = 0)
{
    auto *b = benchmark::RegisterBenchmark(name.c_str(), [name, run](benchmark::State &state) {
        // With --instr-atstart=no as well, the volume is made at valgrind's plain speed.
        static const bool instrumented = [] {
            data();
            CALLGRIND_START_INSTRUMENTATION;
            return true;
        }();
        Q_UNUSED(instrumented);
        run(state);
        CALLGRIND_DUMP_STATS_AT(name.c_str());
    });
    b->Unit(benchmark::kMillisecond);
    if (kProfileIterations > 0)
        b->Iterations(kProfileIterations);
    else if (iterations > 0)
        b->Iterations(iterations);
}

void registerAll()
{
    const std::pair<const char *, const Case *> cases[] = {{"District", &kDistrictCase}, {"City", &kCityCase}};
    for (bool pg : {false, true}) {
        const std::string engine = pg ? "_Postgres" : "";
        for (const auto &[prefix, c] : cases) {
            const std::string p = std::string("BM_") + prefix + "Search_";
            add(p + "ScreenFirstScreen" + engine, [c, pg](benchmark::State &s) { screenSearch(s, *c, false, pg); });
            add(p + "ScreenWhole" + engine, [c, pg](benchmark::State &s) { screenSearch(s, *c, true, pg); });
            add(p + "RecordsFirst100" + engine, [c, pg](benchmark::State &s) { recordsSearch(s, *c, 100, pg); });
            add(p + "RecordsAll" + engine, [c, pg](benchmark::State &s) { recordsSearch(s, *c, -1, pg); });
            add(p + "StatusBars" + engine, [c, pg](benchmark::State &s) { statusBars(s, *c, pg); });
            if (pg) {
                add(p + "RawJoined" + engine, [c](benchmark::State &s) { rawPostgresSearch(s, *c, false); });
                add(p + "RawWithFamilies" + engine, [c](benchmark::State &s) { rawPostgresSearch(s, *c, true); });
            } else {
                add(p + "RawJoined", [c](benchmark::State &s) { rawSearch(s, *c, false); });
                add(p + "RawWithFamilies", [c](benchmark::State &s) { rawSearch(s, *c, true); });
            }
        }
    }
    add("BM_DistrictExport", [](benchmark::State &s) { exportSearch(s, kDistrictCase); }, 3);
    add("BM_CityExport", [](benchmark::State &s) { exportSearch(s, kCityCase); }, 1);
}

// The table, then the comparison lines: for each search and engine the screen's whole search
// against the raw statements with their calculated columns, by real and by CPU time (CPU time
// of this process's thread: on PostgreSQL the server's work is not in it). The status bars are
// part of the screen's whole search and of no raw statement; their own cost is shown beside.
class Figures : public benchmark::ConsoleReporter
{
public:
    Figures()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type == Run::RT_Aggregate)
                continue;
            Figure &f = m_figures[run.run_name.function_name];
            f.real = run.GetAdjustedRealTime();
            f.cpu = run.GetAdjustedCPUTime();
            for (const auto &[key, value] : run.counters)
                f.counters[key] = double(value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char *engine : {"", "_Postgres"}) {
            for (const char *search : {"District", "City"}) {
                const std::string p = std::string("BM_") + search + "Search_";
                const Figure *whole = find(p + "ScreenWhole" + engine);
                const Figure *raw = find(p + "RawWithFamilies" + engine);
                const Figure *first = find(p + "ScreenFirstScreen" + engine);
                const Figure *bars = find(p + "StatusBars" + engine);
                if (!whole || !raw)
                    continue;
                std::printf("%s search%s (%.0f rows): whole on screen / raw with calculated columns = %.2fx real, "
                            "%.2fx CPU (%.1f / %.1f ms real, %.1f / %.1f ms CPU)\n",
                            search, *engine ? " on PostgreSQL" : " on SQLite", counter(*whole, "rows"),
                            whole->real / raw->real, whole->cpu / raw->cpu, whole->real, raw->real, whole->cpu, raw->cpu);
                if (bars) {
                    std::printf("    of which the status bars' own statements: %.1f ms real, %.1f ms CPU; "
                                "without them %.2fx real, %.2fx CPU\n",
                                bars->real, bars->cpu, (whole->real - bars->real) / raw->real,
                                (whole->cpu - bars->cpu) / raw->cpu);
                }
                if (first) {
                    std::printf("    first screen: %.1f ms real, %.1f ms CPU; grid paints per search: %.1f; "
                                "peak memory growth over the whole search: %.1f MB\n",
                                first->real, first->cpu, counter(*whole, "grid_paints"), counter(*whole, "peak_growth_MB"));
                }
            }
        }
        for (const char *search : {"District", "City"}) {
            if (const Figure *e = find(std::string("BM_") + search + "Export")) {
                std::printf("%s export to dBase (%.0f rows): %.1f ms real, %.1f ms CPU; peak memory growth %.1f MB\n", search,
                            counter(*e, "rows"), e->real, e->cpu, counter(*e, "peak_growth_MB"));
            }
        }
        std::fflush(stdout);
    }

private:
    struct Figure
    {
        double real = 0;
        double cpu = 0;
        std::map<std::string, double> counters;
    };
    const Figure *find(const std::string &name) const
    {
        // The export benchmarks carry their iteration count in their names.
        for (const auto &[key, f] : m_figures) {
            if (key == name || key.rfind(name + "/", 0) == 0)
                return &f;
        }
        return nullptr;
    }
    static double counter(const Figure &f, const std::string &key)
    {
        const auto it = f.counters.find(key);
        return it == f.counters.end() ? 0.0 : it->second;
    }
    std::map<std::string, Figure> m_figures;
};

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerAll();
    Figures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    benchmark::Shutdown();
    data().main.reset();
    postgresHeld().reset();
    return 0;
}
