// The operation menu's copies of the spraying tables (508, 509) at 1,000,000 sprayed houses in
// 50,000 bulletins, on SQLite: our copy (the database's catalogue, the forward-only statement,
// DbfWriter) against the same rows read with the sqlite3 C API and written with raw shapelib
// calls into the same fields. Rows per second for each, the ratio ours/raw at the end, and the
// growth of the resident memory during each copy (flat: it does not follow the number of rows).
//
// VETRA_BENCH_ROWS=n changes the number of houses (20 per bulletin).

#include "BenchDatabase.h"

#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "spraying/records/SprayingExport.h"

#include <benchmark/benchmark.h>
#include <shapefil.h>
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

const qint64 kHouses = vetra::bench::setting("VETRA_BENCH_ROWS", 1'000'000);
constexpr int kPerBulletin = 20;

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<vetra::db::Database> db;
};

// A value as the database layer hands it to SQLite.
QVariant asBound(const QVariant &v)
{
    return vetra::db::FieldValue::forBinding(v, vetra::db::Engine::Sqlite);
}

// Made on first use, gone before the application object (the connection needs it to close).
std::unique_ptr<Fixture> g_fixture;

Fixture &fixture()
{
    if (g_fixture)
        return *g_fixture;
    g_fixture = std::make_unique<Fixture>();
    Fixture &f = *g_fixture;
    f.db = vetra::bench::embeddedMainDatabase(f.dir.path());
    vetra::db::Database &db = *f.db;
    vetra::db::Transaction tx(db);
    // Raw prepared statements: the fill is not what is measured.
    QSqlQuery header(db.connection());
    header.prepare(QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, datborr, agesani,"
                                  " semepid, catbole, numsupe, numsitu, numdigi, datdigi, id_intercorrencia)"
                                  " values (?, 7, ?, ?, ?, ?, ?, 'AM', ?, 0, ?, ?, 1)"));
    QSqlQuery house(db.connection());
    house.prepare(QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, numquat, nomprop,"
                                 " codlogr, seqlogr, tiplogr, deslogr, numende, numapto, quacarg, proutil, uniborr,"
                                 " obsborr, numdigi, datdigi, SituacaoBoletim, nrsetctm)"
                                 " values (?, ?, 7, ?, ?, ?, ?, 1, 'R', ?, ?, ?, ?, 'DELTAMETRINA - SC', 2, ?, 77, ?, 0, ?)"));
    const QDateTime base(QDate(2026, 1, 5), QTime(8, 0));
    const qint64 bulletins = (kHouses + kPerBulletin - 1) / kPerBulletin;
    qint64 written = 0;
    for (qint64 b = 1; b <= bulletins; ++b) {
        const int district = int(1 + b % 9) * 1000;
        const QDateTime day = base.addDays(b % 200);
        header.bindValue(0, b);
        header.bindValue(1, district);
        header.bindValue(2, int(b % 40));
        // The spraying day as the screens write it: a midnight, which the database layer binds as the date.
        header.bindValue(3, asBound(QDateTime(day.date(), QTime(0, 0))));
        header.bindValue(4, int(100 + b % 300));
        header.bindValue(5, QStringLiteral("SE %1/2026").arg(1 + b % 52));
        header.bindValue(6, int(400 + b % 30));
        header.bindValue(7, 77);
        header.bindValue(8, asBound(day.addSecs(3600)));
        if (!header.exec())
            throw db.failure(header.lastError(), header.lastQuery());
        for (int i = 0; i < kPerBulletin && written < kHouses; ++i, ++written) {
            house.bindValue(0, QStringLiteral("%1%2%3").arg(district / 1000).arg(QChar(u'A' + i)).arg(b));
            house.bindValue(1, b);
            house.bindValue(2, district);
            house.bindValue(3, QStringLiteral("%1").arg(written % 3000, 5, 10, QLatin1Char('0')));
            house.bindValue(4, QStringLiteral("PROPRIETÁRIO DA CASA %1").arg(written));
            house.bindValue(5, int(written % 20000));
            house.bindValue(6, QStringLiteral("DAS ACÁCIAS %1").arg(written % 500));
            house.bindValue(7, int(written % 2000));
            house.bindValue(8, i % 3 == 0 ? QVariant(QStringLiteral("AP %1").arg(i)) : QVariant());
            house.bindValue(9, double(written % 40) / 4.0);
            house.bindValue(10, i % 5 == 0 ? QVariant(QStringLiteral("CÃO NO QUINTAL")) : QVariant());
            house.bindValue(11, asBound(day.addSecs(3600 + i * 60)));
            house.bindValue(12, int(written % 12));
            if (!house.exec())
                throw db.failure(house.lastError(), house.lastQuery());
        }
    }
    tx.commit();
    return f;
}

void ours(benchmark::State &state, vetra::spraying::SprayingTable table)
{
    Fixture &f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("ours.dbf"));
    qint64 rows = 0;
    long growth = 0;
    for (auto _ : state) {
        const long start = vetra::bench::residentKb();
        long peak = start;
        const vetra::spraying::SprayingExport copy(*f.db, table);
        rows = copy.write(path, [&](qint64) { peak = std::max(peak, vetra::bench::residentKb()); });
        growth = std::max(growth, peak - start);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = double(rows);
    state.counters["rss_growth_kB"] = double(growth);
}

// The same rows, read with the C API and written with shapelib's own calls into the same fields.
void raw(benchmark::State &state, vetra::spraying::SprayingTable table)
{
    Fixture &f = fixture();
    const vetra::spraying::SprayingExport layout(*f.db, table);
    const QList<vetra::files::DbfField> fields = layout.fields();
    const QByteArray path = QFile::encodeName(f.dir.filePath(QStringLiteral("raw.dbf")));
    const QByteArray select = (QStringLiteral("select * from ") + vetra::spraying::sprayingTableName(table)).toUtf8();
    qint64 rows = 0;
    long growth = 0;
    for (auto _ : state) {
        const long start = vetra::bench::residentKb();
        long peak = start;
        sqlite3 *conn = nullptr;
        sqlite3_open_v2(QFile::encodeName(vetra::bench::embeddedMainFile(f.dir.path())).constData(), &conn,
                        SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(conn, select.constData(), -1, &stmt, nullptr);
        DBFHandle out = DBFCreateEx(path.constData(), "LDID/87");
        for (const vetra::files::DbfField &field : fields) {
            const DBFFieldType type = field.type == vetra::files::DbfField::Type::Numeric
                                          ? (field.decimals > 0 ? FTDouble : FTInteger)
                                          : FTString;
            DBFAddField(out, field.name.toLatin1().constData(), type, field.width, field.decimals);
        }
        int row = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < int(fields.size()); ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                    DBFWriteNULLAttribute(out, row, c);
                else if (fields[c].type != vetra::files::DbfField::Type::Numeric)
                    DBFWriteStringAttribute(out, row, c, reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)));
                else if (fields[c].decimals > 0)
                    DBFWriteDoubleAttribute(out, row, c, sqlite3_column_double(stmt, c));
                else
                    DBFWriteIntegerAttribute(out, row, c, sqlite3_column_int(stmt, c));
            }
            if (++row % 1000 == 0)
                peak = std::max(peak, vetra::bench::residentKb());
        }
        DBFClose(out);
        sqlite3_finalize(stmt);
        sqlite3_close(conn);
        rows = row;
        growth = std::max(growth, peak - start);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = double(rows);
    state.counters["rss_growth_kB"] = double(growth);
}

void BM_Ours_509_Houses(benchmark::State &state) { ours(state, vetra::spraying::SprayingTable::Houses); }
void BM_Raw_509_Houses(benchmark::State &state) { raw(state, vetra::spraying::SprayingTable::Houses); }
void BM_Ours_508_Bulletins(benchmark::State &state) { ours(state, vetra::spraying::SprayingTable::Bulletins); }
void BM_Raw_508_Bulletins(benchmark::State &state) { raw(state, vetra::spraying::SprayingTable::Bulletins); }

// Keeps the rows per second of each benchmark for the ratio lines.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const auto rows = run.counters.find("rows");
            const double ms = run.GetAdjustedRealTime();
            if (rows != run.counters.end() && ms > 0)
                m_rate[run.run_name.function_name] = rows->second / (ms / 1000.0);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char *which : {"509_Houses", "508_Bulletins"}) {
            const double ours = m_rate[std::string("BM_Ours_") + which];
            const double raw = m_rate[std::string("BM_Raw_") + which];
            if (raw > 0)
                std::printf("%s: ours/raw shapelib = %.0f%% of the rows per second\n", which, 100.0 * ours / raw);
        }
    }

private:
    std::map<std::string, double> m_rate;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    using Fn = void (*)(benchmark::State &);
    const std::pair<const char *, Fn> all[] = {{"BM_Raw_509_Houses", BM_Raw_509_Houses},
                                               {"BM_Ours_509_Houses", BM_Ours_509_Houses},
                                               {"BM_Raw_508_Bulletins", BM_Raw_508_Bulletins},
                                               {"BM_Ours_508_Bulletins", BM_Ours_508_Bulletins}};
    for (const auto &[name, fn] : all)
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Iterations(3);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_fixture.reset();
    return 0;
}
