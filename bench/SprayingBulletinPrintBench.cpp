// The daily spraying bulletin (Boletim Diário) printing a district's month of bulletins (district
// 3000, January 2026: ~500 bulletins of 20 houses) out of the synthetic spraying volume of
// 1,000,000 houses, on SQLite and, with VETRA_BENCH_PG set, on PostgreSQL: the records' reader
// (two statements for the whole print) against the same rows read per bulletin as the printout
// once did (its header, its area, its agent, its supervisor and its houses, up to five statements
// a bulletin). Both must give the same rows: a difference fails the benchmark.
//
// VETRA_BENCH_ROWS=n changes the number of houses (20 per bulletin); VETRA_BENCH_DATA=folder keeps
// the SQLite volume there between runs (the PostgreSQL one stays in its database).

#include "BenchDatabase.h"
#include "BenchMain.h"
#include "SprayingVolume.h"
#include "SyntheticVolume.h"

#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "spraying/records/bulletins/SprayingReport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using vetra::spraying::BulletinKey;
using vetra::spraying::BulletinPrintRow;
using vetra::spraying::SprayedHouseLine;

// Number of houses in the spraying volume, at 20 a bulletin. It is passed to sprayingVolume.
const qint64 kHouses = vetra::bench::setting("VETRA_BENCH_ROWS", 1'000'000);

// ---- The per-bulletin reading, as the printout did it before (reference only) -------------------

bool filled(const QVariant &value)
{
    // A value that is null, or blank once trimmed, counts as not filled.
    return !value.isNull() && !value.toString().trimmed().isEmpty();
}

// Reads one staff member by code and district. found reports whether a row came back. The name is
// upper-cased in SQL and trimmed here, and is empty when no row is found.
QString staffName(vetra::db::Database &db, const QVariant &code, int nridedis, bool *found)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select upper(nmauxsan) as nmauxsan from zk740006"));
    q.add(QStringLiteral("where cdauxsan = :pcodigo and nridedis = :pdistrito"));
    q.bind(QStringLiteral("pcodigo"), code.toInt());
    q.bind(QStringLiteral("pdistrito"), nridedis);
    q.open();
    *found = !q.isEmpty();
    return *found ? q.field(QStringLiteral("nmauxsan")).asString().trimmed() : QString();
}

// A blank area prints as dashes. Otherwise the trimmed code is followed directly by its
// description, or stands alone when no description is found. For example, " 12 " with description
// CENTRO gives "12CENTRO".
QString areaText(vetra::db::Database &db, const QVariant &areabrg)
{
    if (!filled(areabrg))
        return QStringLiteral("--------");
    const QString code = areabrg.toString().trimmed();
    vetra::db::Query q(db);
    q.add(QStringLiteral("select Des_area_abrn from padrao.areaAbrang"));
    q.add(QStringLiteral("where cod_area_abrn = :parea"));
    q.bind(QStringLiteral("parea"), areabrg.toInt());
    q.open();
    return q.isEmpty() ? code : code + q.field(0).asString().trimmed();
}

// The agent part is written whenever the agent code is filled, even with no name found: "5 - ".
// The supervisor part is added only when its name is found.
QString agentText(vetra::db::Database &db, const QVariant &agesani, const QVariant &numsupe, int nridedis)
{
    QString text;
    if (filled(agesani)) {
        bool found = false;
        text = agesani.toString().trimmed() + QStringLiteral(" - ") + staffName(db, agesani, nridedis, &found);
    }
    if (filled(numsupe)) {
        bool found = false;
        const QString name = staffName(db, numsupe, nridedis, &found);
        if (found)
            text += QStringLiteral("  Encarreg.:") + numsupe.toString().trimmed() + QStringLiteral(" - ") + name;
    }
    return text;
}

// Reads one bulletin's houses in seqbole order. It turns each row into text with the library's
// situation and address helpers, so the comparison tests the reading, not the formatting.
QList<SprayedHouseLine> housesOf(vetra::db::Database &db, const BulletinKey &key)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select seqbole, nomprop, SituacaoBoletim, quacarg, proutil, uniborr, motirec,"));
    q.add(QStringLiteral("tiplogr, deslogr, numende, numapto from zk740052"));
    q.add(QStringLiteral("where numbole = :pnumbole and num_idto_oper = :poper and nridedis = :pdistrito"));
    q.add(QStringLiteral("order by seqbole"));
    q.bind(QStringLiteral("pnumbole"), key.numbole);
    q.bind(QStringLiteral("poper"), key.numIdtoOper);
    q.bind(QStringLiteral("pdistrito"), key.nridedis);
    q.open();
    QList<SprayedHouseLine> lines;
    for (q.first(); !q.eof(); q.next()) {
        const auto v = [&](const char *name) { return q.field(QString::fromLatin1(name)).asVariant(); };
        lines.append({q.field(QStringLiteral("seqbole")).asString().trimmed(),
                      q.field(QStringLiteral("nomprop")).asString().trimmed(),
                      vetra::spraying::houseSituationText({v("SituacaoBoletim"), v("quacarg"), v("proutil"), v("uniborr"), v("motirec")}),
                      vetra::spraying::houseAddressText({v("tiplogr"), v("deslogr"), v("numende"), v("numapto")})});
    }
    return lines;
}

// Runs one header query per key, then up to one area query, two staff queries and one house query:
// at most five statements a bulletin.
QList<BulletinPrintRow> readPerBulletin(vetra::db::Database &db, const QList<BulletinKey> &keys)
{
    QList<BulletinPrintRow> rows;
    for (const BulletinKey &key : keys) {
        vetra::db::Query q(db);
        q.add(QStringLiteral("select numbole, areabrg, agesani, numsupe, datborr, semepid, catbole from zk740051"));
        q.add(QStringLiteral("where numbole = :pnumbole and num_idto_oper = :poper and nridedis = :pdistrito"));
        q.bind(QStringLiteral("pnumbole"), key.numbole);
        q.bind(QStringLiteral("poper"), key.numIdtoOper);
        q.bind(QStringLiteral("pdistrito"), key.nridedis);
        q.open();
        // A key with no header row is skipped, not printed as an empty row.
        if (q.isEmpty())
            continue;
        BulletinPrintRow row;
        row.numbole = q.field(QStringLiteral("numbole")).asString();
        row.area = areaText(db, q.field(QStringLiteral("areabrg")).asVariant());
        row.agent = agentText(db, q.field(QStringLiteral("agesani")).asVariant(), q.field(QStringLiteral("numsupe")).asVariant(),
                              key.nridedis);
        row.datborr = vetra::ui::formatDate(q.field(QStringLiteral("datborr")).asDateTime().date());
        row.semepid = q.field(QStringLiteral("semepid")).asString().trimmed();
        row.category = vetra::spraying::categoryText(q.field(QStringLiteral("catbole")).asString().trimmed());
        row.houses = housesOf(db, key);
        rows.append(row);
    }
    return rows;
}

// ---- The volume and the print run -------------------------------------------------------------

vetra::bench::EngineDatabases &engines() { return vetra::bench::sprayingVolume(kHouses); }

// SQLite is always built. PostgreSQL is null when not configured, and print reports it as skipped.
vetra::db::Database &sqliteDb() { return *engines().get(vetra::bench::Engine::Sqlite); }
vetra::db::Database *postgresDb() { return engines().get(vetra::bench::Engine::Postgres); }

// District 3000's bulletins sprayed in January 2026, as the bulletin screen lists them.
QList<BulletinKey> districtMonth(vetra::db::Database &db)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select numbole from zk740051 where num_idto_oper = :poper and nridedis = 3000"));
    q.add(QStringLiteral("and datborr >= :pinicio and datborr < :pfim order by numbole"));
    q.bind(QStringLiteral("poper"), vetra::bench::sprayingOperation);
    // The range is half-open, from January 1 up to but not including February 1, so all of January
    // 31 is counted and none of February 1.
    q.bind(QStringLiteral("pinicio"), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    q.bind(QStringLiteral("pfim"), QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    q.open();
    QList<BulletinKey> keys;
    for (q.first(); !q.eof(); q.next())
        keys.append({q.field(0).asInt(), vetra::bench::sprayingOperation, 3000});
    return keys;
}

// Compares field by field and in order, so both readers must return bulletins and houses in the
// same sequence.
bool sameRows(const QList<BulletinPrintRow> &a, const QList<BulletinPrintRow> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const BulletinPrintRow &x = a[i], &y = b[i];
        if (x.numbole != y.numbole || x.area != y.area || x.agent != y.agent || x.datborr != y.datborr || x.semepid != y.semepid
            || x.category != y.category || x.houses.size() != y.houses.size())
            return false;
        for (qsizetype h = 0; h < x.houses.size(); ++h) {
            const SprayedHouseLine &p = x.houses[h], &q = y.houses[h];
            if (p.seqbole != q.seqbole || p.nomprop != q.nomprop || p.situation != q.situation || p.address != q.address)
                return false;
        }
    }
    return true;
}

using Reader = QList<BulletinPrintRow> (*)(vetra::db::Database &, const QList<BulletinKey> &);

void print(benchmark::State &state, vetra::db::Database *db, Reader read)
{
    if (!db)
        return state.SkipWithError("VETRA_BENCH_PG not set");
    // The keys are read once, outside the timing.
    const QList<BulletinKey> keys = districtMonth(*db);
    // Both readers run once, untimed, and must agree before either is measured.
    if (!sameRows(vetra::spraying::readBulletinPrintRows(*db, keys), readPerBulletin(*db, keys)))
        return state.SkipWithError("the two readers disagree");
    qint64 houses = 0;
    for (auto _ : state) {
        const QList<BulletinPrintRow> rows = read(*db, keys);
        // Reset on each pass, so the counter gives one print's houses.
        houses = 0;
        for (const BulletinPrintRow &r : rows)
            houses += r.houses.size();
    }
    // Reported as one print's totals, not summed over the iterations.
    state.counters["bulletins"] = double(keys.size());
    state.counters["houses"] = double(houses);
}

void BM_Print_Reader(benchmark::State &state) { print(state, &sqliteDb(), vetra::spraying::readBulletinPrintRows); }
void BM_Print_PerBulletin(benchmark::State &state) { print(state, &sqliteDb(), readPerBulletin); }
void BM_Print_Reader_Postgres(benchmark::State &state) { print(state, postgresDb(), vetra::spraying::readBulletinPrintRows); }
void BM_Print_PerBulletin_Postgres(benchmark::State &state) { print(state, postgresDb(), readPerBulletin); }

// For SQLite (empty suffix) and PostgreSQL, prints how many times slower the per-bulletin reading
// is than the reader. A line is printed only when the ratio is nonzero.
void printRatios(const vetra::bench::FigureReporter &r)
{
    for (const char *engine : {"", "_Postgres"}) {
        if (const double x = r.ratio(std::string("BM_Print_PerBulletin") + engine, std::string("BM_Print_Reader") + engine))
            std::printf("print%s: per bulletin / reader = %.1fx\n", engine, x);
    }
}

} // namespace

int main(int argc, char **argv)
{
    vetra::bench::FigureReporter reporter(printRatios);
    const auto registerAll = [] {
        using Fn = void (*)(benchmark::State &);
        const std::pair<const char *, Fn> all[] = {
            {"BM_Print_Reader", BM_Print_Reader},
            {"BM_Print_PerBulletin", BM_Print_PerBulletin},
            {"BM_Print_Reader_Postgres", BM_Print_Reader_Postgres},
            {"BM_Print_PerBulletin_Postgres", BM_Print_PerBulletin_Postgres},
        };
        // Each benchmark runs for at least one second.
        for (const auto &[name, fn] : all)
            benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    };
    return vetra::bench::runBenchmarks(argc, argv, registerAll, &reporter, [] {
        // Closes both engines' databases once the benchmarks are done.
        engines().close();
    });
}
