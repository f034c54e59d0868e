// The follow-up report (lab_results/records/FollowUp) over a city's year of canine survey (30,000
// samples over the centre and nine districts, one dog in 25 sampled again one to three times):
// the records reader, four statements grouped in memory with every chain built from one read,
// against the per-row form it replaced (the categories per district, the first samples per
// category and a recursive chain statement per dog), for the whole city and for one district.
// SQLite on a scratch file; PostgreSQL too when VETRA_BENCH_PG holds "host port user database"
// (bench/run.sh). Before timing, both forms must give the same report. VETRA_BENCH_SAMPLES=n
// changes the year.

#include "lab_results/records/history/FollowUp.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include "BenchDatabase.h"
#include "BenchMain.h"
#include "SyntheticVolume.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

using vetra::db::Database;
using vetra::db::Query;
using vetra::lab_results::FollowUpCategory;
using vetra::lab_results::FollowUpDistrict;
using vetra::lab_results::FollowUpDog;
using vetra::lab_results::FollowUpSample;

vetra::bench::FollowUpVolume volume()
{
    vetra::bench::FollowUpVolume v;
    v.samples = vetra::bench::setting("VETRA_BENCH_SAMPLES", v.samples);
    return v;
}

// ---- the per-row form, as the report read its data before (reference only) ----

namespace per_row {

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

const QString isFirstSample = QStringLiteral("(a.codamostduvmon is null or trim(a.codamostduvmon) = '')");

QList<int> districts(Database &db, std::optional<int> district, QList<QString> &names)
{
    Query q(db);
    if (district) {
        q.setSql(QStringLiteral("select codJVX, Descricao from distrito where codJVX = :pcodigo"));
        q.bind(QStringLiteral("pcodigo"), *district);
    } else {
        q.setSql(QStringLiteral("select codJVX, Descricao from distrito where CodDistrito <> :plaboratorio order by codJVX"));
        q.bind(QStringLiteral("plaboratorio"), 10);
    }
    q.open();
    QList<int> codes;
    for (int r = 0; r < q.recordCount(); ++r) {
        codes << q.value(r, 0).toInt();
        names << text(q.value(r, 1));
    }
    return codes;
}

QList<FollowUpSample> chain(Database &db, int numinca, const QString &first)
{
    Query q(db);
    q.setSql(QStringLiteral(
        "with recursive cadeia (codamostra) as ("
        " select cast(:pprimeira as varchar(9))"
        " union"
        " select a.codamostra from zk740042 a join cadeia c on a.codamostduvmon = c.codamostra"
        " where a.numinca = :pnuminca"
        ") "
        "select a.codamostra, a.nomecao, a.resultamostra, a.nompropri, a.tipolograd, a.desclograd, a.numendprop, "
        "a.aptocomprop, b.dtcoleta from zk740042 a "
        "left join zk740041 b on b.numinca = a.numinca and b.numdistrito = a.numdistrito and b.numboletim = a.numboletim "
        "where a.numinca = :pnuminca and a.codamostra in (select codamostra from cadeia) "
        "order by case when a.dtdigsequencia is null then 0 else 1 end, a.dtdigsequencia, a.codamostra"));
    q.bind(QStringLiteral("pprimeira"), first.trimmed());
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    QList<FollowUpSample> out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << FollowUpSample{text(q.value(r, 0)), text(q.value(r, 1)), text(q.value(r, 2)), text(q.value(r, 3)),
                              text(q.value(r, 4)), text(q.value(r, 5)), q.value(r, 6),      text(q.value(r, 7)),
                              q.value(r, 8)};
    return out;
}

QList<FollowUpDistrict> read(Database &db, int numinca, std::optional<int> district)
{
    QList<QString> names;
    const QList<int> codes = districts(db, district, names);
    QList<FollowUpDistrict> out;
    for (int d = 0; d < codes.size(); ++d) {
        FollowUpDistrict entry{codes.at(d), names.at(d), {}};
        Query categories(db);
        categories.setSql(QStringLiteral(
            "select distinct catboletim from zk740041 where numdistrito = :pdistrito and catboletim is not null "
            "order by catboletim"));
        categories.bind(QStringLiteral("pdistrito"), entry.codJVX);
        categories.open();
        for (int c = 0; c < categories.recordCount(); ++c) {
            const QString category = text(categories.value(c, 0));
            if (vetra::lab_results::followUpCategoryLeftOut(entry.codJVX, category))
                continue;
            FollowUpCategory cat{category, {}};
            Query firsts(db);
            firsts.setSql(QStringLiteral(
                              "select distinct a.codamostra, a.nomecao from zk740042 a join zk740041 b "
                              "on b.numinca = a.numinca and b.numdistrito = a.numdistrito and b.numboletim = a.numboletim "
                              "where a.numinca = :pnuminca and a.numdistrito = :pdistrito and b.catboletim = :pcategoria and ")
                          + isFirstSample
                          + QStringLiteral(" and exists (select 1 from zk740042 r where r.numinca = :pnuminca "
                                           "and r.codamostduvmon = a.codamostra) order by a.codamostra"));
            firsts.bind(QStringLiteral("pnuminca"), numinca);
            firsts.bind(QStringLiteral("pdistrito"), entry.codJVX);
            firsts.bind(QStringLiteral("pcategoria"), category);
            firsts.open();
            for (int f = 0; f < firsts.recordCount(); ++f) {
                FollowUpDog dog{text(firsts.value(f, 0)), text(firsts.value(f, 1)), {}};
                dog.chain = chain(db, numinca, dog.codamostra);
                cat.dogs << dog;
            }
            entry.categories << cat;
        }
        out << entry;
    }
    return out;
}

} // namespace per_row

// ---- data and comparison ----

// What the report prints: district, category and dog headers, and every chain line.
QStringList printed(const QList<FollowUpDistrict> &report)
{
    QStringList out;
    for (const FollowUpDistrict &d : report) {
        out << QString::number(d.codJVX) + QLatin1Char(' ') + d.descricao;
        for (const FollowUpCategory &c : d.categories) {
            out << vetra::lab_results::followUpCategoryLabel(c.catboletim);
            for (const FollowUpDog &dog : c.dogs) {
                out << dog.codamostra + QLatin1Char(' ') + vetra::lab_results::followUpDogHeader(dog.nomecao);
                out << vetra::lab_results::followUpChainLines(dog.chain);
            }
        }
    }
    return out;
}

qint64 dogsIn(const QList<FollowUpDistrict> &report)
{
    qint64 dogs = 0;
    for (const FollowUpDistrict &d : report) {
        for (const FollowUpCategory &c : d.categories)
            dogs += c.dogs.size();
    }
    return dogs;
}

using vetra::bench::Engine;

// The engine's database with its volume filled in, made on first use; nullptr without PostgreSQL.
vetra::bench::EngineDatabases &engines()
{
    static vetra::bench::EngineDatabases e([](Database &db) { vetra::bench::fillFollowUpYear(db, volume()); },
                                           QStringLiteral("followup"));
    return e;
}

Database *database(Engine engine) { return engines().get(engine); }

using Reader = std::function<QList<FollowUpDistrict>(Database &, int, std::optional<int>)>;

// Each form is compared once per engine and scope, before the first of the pair is timed.
bool sameReport(Database &db, std::optional<int> district)
{
    static std::map<std::pair<Database *, int>, bool> checked;
    const auto key = std::pair{&db, district.value_or(-1)};
    if (!checked.count(key)) {
        const int numinca = volume().numinca;
        checked[key] = printed(vetra::lab_results::readFollowUp(db, numinca, district))
                       == printed(per_row::read(db, numinca, district));
    }
    return checked[key];
}

void run(benchmark::State &state, Engine engine, std::optional<int> district, const Reader &reader)
{
    Database *db = database(engine);
    if (!db) {
        state.SkipWithError("VETRA_BENCH_PG not set");
        return;
    }
    if (!sameReport(*db, district)) {
        state.SkipWithError("the two forms give different reports");
        return;
    }
    const int numinca = volume().numinca;
    qint64 dogs = 0;
    for (auto _ : state)
        dogs = dogsIn(reader(*db, numinca, district));
    state.counters["dogs"] = double(dogs);
}

void registerAll()
{
    const auto form = [](benchmark::State &state, Engine engine, int scope, const Reader &reader) {
        run(state, engine, scope == 1 ? std::optional<int>(3000) : std::nullopt, reader);
    };
    vetra::bench::registerForms("BM_FollowUp", {"City", "District3000"}, Reader(vetra::lab_results::readFollowUp),
                                Reader(per_row::read), form);
}

} // namespace

int main(int argc, char **argv)
{
    return vetra::bench::runBenchmarks(argc, argv, registerAll, nullptr, [] { engines().close(); });
}
