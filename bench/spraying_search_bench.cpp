// The spraying search (507) at 1,000,000 sprayed houses in 50,000 bulletins of nine districts, on
// SQLite:
//   - a district's search (every house of district 3000 in the operation's period, ~111,000
//     rows) through the search's statement and our Query (every row fetched into the grid's
//     cache) against the same statement stepped through the sqlite3 C API, every column read;
//   - the city-wide totals of the status bar (days and weeks over every unit, the load) through
//     SprayingTotals against the same two statements through the C API;
//   - the export of the district's rows and of the whole city to the dBase file, with the growth
//     of the resident memory while it writes (flat: the rows are streamed).
// The ratios ours/raw are printed at the end.
//
// VETRA_BENCH_ROWS=n changes the number of houses (20 per bulletin).

#include "BenchDatabase.h"

#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/Transaction.h"
#include "spraying/records/SprayingSearch.h"
#include "spraying/records/SprayingSearchExport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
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
constexpr int kPerBulletin = 20;
const QDate kFirstDay(2026, 1, 5);

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<vetra::db::Database> db;
};

std::unique_ptr<Fixture> g_fixture;

void exec(vetra::db::Database &db, QSqlQuery &q)
{
    if (!q.exec())
        throw db.failure(q.lastError(), q.lastQuery());
}

Fixture &fixture()
{
    if (g_fixture)
        return *g_fixture;
    g_fixture = std::make_unique<Fixture>();
    Fixture &f = *g_fixture;
    f.db = vetra::bench::embeddedMainDatabase(f.dir.path());
    vetra::db::Database &db = *f.db;
    vetra::db::Transaction tx(db);
    db.execDirect(QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER) values "
                                 "(7, 'OPERAÇÃO 2026', '2026-01-01', '2026-12-31')"));
    db.execDirect(QStringLiteral("insert into Borrifacao_Categoria (id_Borrifacao_Categoria, nome) values "
                                 "(1, 'AM - AMOSTRAL'), (2, 'DE - DENÚNCIA')"));
    QSqlQuery staff(db.connection());
    staff.prepare(QStringLiteral("insert into zk740006 (cdauxsan, nridedis, nmauxsan, Nome, Controle, Bloqueado, cdatisan)"
                                 " values (?, ?, ?, ?, 'A', '0', 'OPE')"));
    // Agents, supervisors and typists of each district: codes d*100 + n.
    for (int d = 1; d <= 9; ++d) {
        for (int n = 0; n < 40; ++n) {
            staff.bindValue(0, d * 100 + n);
            staff.bindValue(1, d * 1000);
            staff.bindValue(2, QStringLiteral("agente %1").arg(d * 100 + n));
            staff.bindValue(3, QStringLiteral("AGENTE %1").arg(d * 100 + n));
            exec(db, staff);
        }
    }
    QSqlQuery block(db.connection());
    block.prepare(QStringLiteral("insert into zk740008 (nridedis, nrideaab, nrsetctm, cdquactm, coo_x, coo_y)"
                                 " values (?, ?, ?, ?, ?, ?)"));
    for (int d = 1; d <= 9; ++d) {
        for (int area = 0; area < 40; ++area) {
            for (int q = 0; q < 25; ++q) {
                block.bindValue(0, d * 1000);
                block.bindValue(1, area);
                block.bindValue(2, q % 7);
                block.bindValue(3, QStringLiteral("%1").arg(area * 25 + q, 5, 10, QLatin1Char('0')));
                block.bindValue(4, -49.0 - q / 1000.0);
                block.bindValue(5, -16.0 - area / 1000.0);
                exec(db, block);
            }
        }
    }
    QSqlQuery header(db.connection());
    header.prepare(QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, datborr, agesani,"
                                  " semepid, catbole, numsupe, numsitu, numdigi, datdigi, ModificadoPor, ModificadiEm,"
                                  " id_Borrifacao_Categoria, id_intercorrencia)"
                                  " values (?, 7, ?, ?, ?, ?, ?, 'AM', ?, 0, ?, ?, ?, ?, ?, 1)"));
    QSqlQuery house(db.connection());
    house.prepare(QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, numquat, nomprop,"
                                 " codlogr, seqlogr, tiplogr, deslogr, numende, numapto, quacarg, proutil, uniborr,"
                                 " obsborr, numdigi, datdigi, SituacaoBoletim, nrsetctm)"
                                 " values (?, ?, 7, ?, ?, ?, ?, 1, 'R', ?, ?, ?, ?, 'DELTAMETRINA - SC', ?, ?, ?, ?, 0, ?)"));
    const qint64 bulletins = (kHouses + kPerBulletin - 1) / kPerBulletin;
    qint64 written = 0;
    for (qint64 b = 1; b <= bulletins; ++b) {
        const int d = int(1 + b % 9);
        const int district = d * 1000;
        const int area = int(b % 40);
        const QDate day = kFirstDay.addDays(b % 300);
        // As the database layer binds them: the spraying day's midnight as the date alone.
        const QVariant sprayed = vetra::db::FieldValue::forBinding(QDateTime(day, QTime(0, 0)), vetra::db::Engine::Sqlite);
        const QVariant typed = vetra::db::FieldValue::forBinding(QDateTime(day.addDays(1), QTime(9, 30)), vetra::db::Engine::Sqlite);
        header.bindValue(0, b);
        header.bindValue(1, district);
        header.bindValue(2, area);
        header.bindValue(3, sprayed);
        header.bindValue(4, d * 100 + int(b % 30));
        header.bindValue(5, QStringLiteral("SE %1/2026").arg(1 + day.dayOfYear() / 7));
        header.bindValue(6, d * 100 + 30 + int(b % 5));
        header.bindValue(7, d * 100 + 35 + int(b % 5));
        header.bindValue(8, typed);
        header.bindValue(9, d * 100 + 35);
        header.bindValue(10, typed);
        header.bindValue(11, 1 + int(b % 2));
        exec(db, header);
        for (int i = 0; i < kPerBulletin && written < kHouses; ++i, ++written) {
            house.bindValue(0, QStringLiteral("%1%2%3").arg(d).arg(QChar(u'A' + i)).arg(b));
            house.bindValue(1, b);
            house.bindValue(2, district);
            house.bindValue(3, QStringLiteral("%1").arg(area * 25 + i % 25, 5, 10, QLatin1Char('0')));
            house.bindValue(4, QStringLiteral("PROPRIETÁRIO DA CASA %1").arg(written));
            house.bindValue(5, int(written % 20000));
            house.bindValue(6, QStringLiteral("DAS ACÁCIAS %1").arg(written % 500));
            house.bindValue(7, int(written % 2000));
            house.bindValue(8, i % 3 == 0 ? QVariant(QStringLiteral("AP %1").arg(i)) : QVariant());
            house.bindValue(9, double(written % 40) / 4.0);
            house.bindValue(10, int(i % 3));
            house.bindValue(11, i % 5 == 0 ? QVariant(QStringLiteral("CÃO NO QUINTAL")) : QVariant());
            house.bindValue(12, d * 100 + 35);
            house.bindValue(13, typed);
            house.bindValue(14, int(i % 7));
            exec(db, house);
        }
    }
    tx.commit();
    db.execDirect(QStringLiteral("analyze"));
    return f;
}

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
// every column read.
qint64 rawRun(sqlite3 *conn, const QString &text, const QVariantMap &named, bool readColumns)
{
    const vetra::db::SqlStatement st(text);
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = st.positionalText().toUtf8();
    if (sqlite3_prepare_v2(conn, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(conn));
    int index = 1;
    for (const QString &name : st.occurrences()) {
        const QVariant v = vetra::db::FieldValue::forBinding(named.value(name), vetra::db::Engine::Sqlite);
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
        if (!readColumns)
            continue;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: touched += sqlite3_column_int64(stmt, c); break;
            case SQLITE_FLOAT: touched += qint64(sqlite3_column_double(stmt, c)); break;
            case SQLITE_TEXT: touched += sqlite3_column_bytes(stmt, c); break;
            default: break;
            }
        }
    }
    benchmark::DoNotOptimize(touched);
    sqlite3_finalize(stmt);
    return rows;
}

sqlite3 *openRaw()
{
    sqlite3 *conn = nullptr;
    sqlite3_open_v2(QFile::encodeName(vetra::bench::embeddedMainFile(fixture().dir.path())).constData(), &conn,
                    SQLITE_OPEN_READONLY, nullptr);
    return conn;
}

void BM_Ours_DistrictSearch(benchmark::State &state)
{
    Fixture &f = fixture();
    qint64 rows = 0;
    for (auto _ : state) {
        const SprayingSearchStatement s = SprayingSearchStatement::build(districtSearch(), 0);
        vetra::db::Query q(*f.db);
        q.setSql(s.select());
        s.bindTo(q);
        q.open();
        rows = q.recordCount();
    }
    state.counters["rows"] = double(rows);
}

void BM_Raw_DistrictSearch(benchmark::State &state)
{
    fixture();
    sqlite3 *conn = openRaw();
    const SprayingSearchStatement s = SprayingSearchStatement::build(districtSearch(), 0);
    qint64 rows = 0;
    for (auto _ : state)
        rows = rawRun(conn, s.select(), s.values(), true);
    sqlite3_close(conn);
    state.counters["rows"] = double(rows);
}

void BM_Ours_CityTotals(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        const SprayingSearchStatement s = SprayingSearchStatement::build(period(), 0);
        const SprayingTotals t = SprayingTotals::read(*f.db, s, int(kHouses));
        benchmark::DoNotOptimize(t.days);
    }
    state.counters["rows"] = double(kHouses);
}

void BM_Raw_CityTotals(benchmark::State &state)
{
    fixture();
    sqlite3 *conn = openRaw();
    const SprayingSearchStatement s = SprayingSearchStatement::build(period(), 0);
    for (auto _ : state) {
        rawRun(conn, QStringLiteral("select count(distinct b.datborr) as dias, count(distinct b.semepid) as semana")
                         + s.fromWhere(false),
               s.values(false), true);
        rawRun(conn, QStringLiteral("select sum(a.quacarg) as totalCarga") + s.fromWhere(true), s.values(true), true);
    }
    sqlite3_close(conn);
    state.counters["rows"] = double(kHouses);
}

void exportOf(benchmark::State &state, const SprayingSearchFilter &filter)
{
    Fixture &f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("pesquisa.dbf"));
    const SprayingSearchStatement s = SprayingSearchStatement::build(filter, 0);
    qint64 rows = 0;
    long growth = 0;
    for (auto _ : state) {
        const long start = vetra::bench::residentKb();
        long peak = start;
        rows = SprayingSearchExport::write(*f.db, s, {}, path, [&](qint64) { peak = std::max(peak, vetra::bench::residentKb()); });
        growth = std::max(growth, peak - start);
    }
    state.counters["rows"] = double(rows);
    state.counters["rss_growth_kB"] = double(growth);
}

void BM_Export_District(benchmark::State &state) { exportOf(state, districtSearch()); }
void BM_Export_City(benchmark::State &state) { exportOf(state, period()); }

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_ms[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char *which : {"DistrictSearch", "CityTotals"}) {
            const double ours = m_ms[std::string("BM_Ours_") + which];
            const double raw = m_ms[std::string("BM_Raw_") + which];
            if (raw > 0)
                std::printf("%s: ours/raw = %.2fx\n", which, ours / raw);
        }
    }

private:
    std::map<std::string, double> m_ms;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    using Fn = void (*)(benchmark::State &);
    const std::pair<const char *, Fn> all[] = {
        {"BM_Raw_DistrictSearch", BM_Raw_DistrictSearch}, {"BM_Ours_DistrictSearch", BM_Ours_DistrictSearch},
        {"BM_Raw_CityTotals", BM_Raw_CityTotals},         {"BM_Ours_CityTotals", BM_Ours_CityTotals},
        {"BM_Export_District", BM_Export_District},       {"BM_Export_City", BM_Export_City}};
    for (const auto &[name, fn] : all)
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Iterations(3);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_fixture.reset();
    return 0;
}
