// The laboratory report of a dog (laudo) for a run of released samples in an inquiry of 20,000
// samples with two exams each (SQLite): reading every page's data by batches of keys (a fixed
// number of statements per batch) against the same data read one sample at a time (the sample,
// its exams and its releaser per page), and laying the pages out.
// VETRA_BENCH_SAMPLES=n changes the inquiry's size.

#include "framework/Session.h"
#include "lab_results/laudo/TfrmLaudoLaboratorio.h"
#include "lab_results/records/laudo/Laudo.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include "BenchDatabase.h"
#include "WidgetBenchMain.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <tuple>

namespace {

using vetra::db::Database;
using vetra::db::Query;
using vetra::lab_results::LaudoSample;

// Default 20,000 samples, each with two exams.
const int kSamples = vetra::bench::setting("VETRA_BENCH_SAMPLES", 20'000);
constexpr int kInca = 12;
// Each bulletin number covers 9 × 4 = 36 consecutive samples, four per district.
constexpr int kPerBulletin = 4;
// Written as the releaser (respconfamostra) of every sample and registered below as unit 10 staff.
constexpr int kReleaser = 9100;

struct Data
{
    QTemporaryDir dir;
    std::unique_ptr<Database> main;
};

// Cycles districts by index: i = 0 gives 1000, i = 8 gives 9000, i = 9 gives 1000 again.
int districtOf(int i)
{
    return (i % 9 + 1) * 1000;
}

// District digit plus the index padded to six digits: i = 5 is district 6000, so its code is
// "6000005".
QString codeOf(int i)
{
    return QStringLiteral("%1%2").arg(districtOf(i) / 1000).arg(i, 6, 10, QLatin1Char('0'));
}

void fill(Database &db)
{
    vetra::db::Transaction tx(db);
    // One server timestamp for every date, with lot validity a year ahead.
    const QDateTime now = db.serverNow();
    Query staff(db);
    staff.setSql(QStringLiteral("insert into zk740006 (cdauxsan, nridedis, nmauxsan, Nome, Distrito, Id_conselho, "
                                "CodigoConselho, Escolaridade, ResponsavelTecnico) values (:c, 0, :n, :n, :u, 1, 'CRMV 1', "
                                "'MÉDICA VETERINÁRIA', :r)"));
    // The releaser and a second person, 9101, marked as the technical lead.
    for (const auto &[code, unit, lead] : {std::tuple{kReleaser, 10, QStringLiteral("NAO")}, std::tuple{9101, 0, QStringLiteral("SIM")}}) {
        staff.bind(QStringLiteral("c"), code);
        staff.bind(QStringLiteral("n"), QStringLiteral("PESSOA %1").arg(code));
        staff.bind(QStringLiteral("u"), unit);
        staff.bind(QStringLiteral("r"), lead);
        staff.exec();
    }
    Query batch(db);
    batch.setSql(QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote, Data_validade, id_tipo_metodo_exame) "
                                "values (:k, :n, :v, :k)"));
    // Two exam lots whose keys double as their method ids, matching the m value each exam binds
    // below.
    for (int k : {1, 2}) {
        batch.bind(QStringLiteral("k"), k);
        batch.bind(QStringLiteral("n"), QStringLiteral("LOTE-%1").arg(k));
        batch.bind(QStringLiteral("v"), now.addDays(365));
        batch.exec();
    }
    Query bulletin(db);
    bulletin.setSql(QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, nrideaab, catboletim, codlab, "
                                   "tipomat, dtcoleta, dtentrega) values (:i, :d, :b, 301, 'AM', '1JA1', 1, :w, :w)"));
    Query sample(db);
    sample.setSql(QStringLiteral("insert into zk740042 (codamostra, numinca, numdistrito, numboletim, nompropri, "
                                 "tipolograd, desclograd, numendprop, nomecao, CaoSexo, confamostra, dtconfamostra, "
                                 "respconfamostra) values (:a, :i, :d, :b, 'DONO', 'RUA', 'A', 1, 'CAO', 'M', 'OK', :w, :r)"));
    Query exam(db);
    exam.setSql(QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, "
                               "Id_Tipo_resultado, Id_lote_exame, Id_tipo_metodo_exame) values (:k, :a, :b, :d, :i, 1, :m, :m)"));
    int examKey = 0;
    for (int i = 0; i < kSamples; ++i) {
        // Bulletin number = i / 36 + 1. The first nine samples of each block of 36 write its
        // bulletin rows, one per district, because 36 is a multiple of 9. For example, i = 0 to 8
        // open bulletin 1 in districts 1000 to 9000, and i = 9 to 35 reuse them.
        const int number = i / (9 * kPerBulletin) + 1;
        if (i % (9 * kPerBulletin) < 9) {
            bulletin.bind(QStringLiteral("i"), kInca);
            bulletin.bind(QStringLiteral("d"), districtOf(i));
            bulletin.bind(QStringLiteral("b"), number);
            bulletin.bind(QStringLiteral("w"), now);
            bulletin.exec();
        }
        sample.bind(QStringLiteral("a"), codeOf(i));
        sample.bind(QStringLiteral("i"), kInca);
        sample.bind(QStringLiteral("d"), districtOf(i));
        sample.bind(QStringLiteral("b"), number);
        sample.bind(QStringLiteral("w"), now);
        sample.bind(QStringLiteral("r"), kReleaser);
        sample.exec();
        // Two exams per sample, using methods 1 and 2, with examKey running from 1 to twice
        // kSamples.
        for (int m : {1, 2}) {
            exam.bind(QStringLiteral("k"), ++examKey);
            exam.bind(QStringLiteral("a"), codeOf(i));
            exam.bind(QStringLiteral("b"), number);
            exam.bind(QStringLiteral("d"), districtOf(i));
            exam.bind(QStringLiteral("i"), kInca);
            exam.bind(QStringLiteral("m"), m);
            exam.exec();
        }
    }
    tx.commit();
}

Data &data()
{
    static Data d;
    if (!d.main) {
        d.main = vetra::bench::embeddedMainDatabase(d.dir.path());
        fill(*d.main);
        // Points the session at the inquiry the samples were written under.
        vetra::framework::session().vNumInca = QString::number(kInca);
    }
    return d;
}

// A print run of n samples spread over the inquiry.
QList<LaudoSample> run(int n)
{
    // step spreads the n keys evenly: n = 56 gives 20,000 / 56 = 357, so samples 0, 357 up to
    // 19,635. n = 1000 gives step 20. When n exceeds kSamples, step is 1 and the loop stops at the
    // last sample.
    QList<LaudoSample> keys;
    const int step = qMax(1, kSamples / n);
    for (int i = 0; i < n && i * step < kSamples; ++i)
        keys.append({kInca, districtOf(i * step), codeOf(i * step)});
    return keys;
}

// Every page's data for the run, batch by batch.
void BM_ReadLaudo(benchmark::State &state)
{
    Database &db = *data().main;
    const QList<LaudoSample> keys = run(int(state.range(0)));
    int pages = 0;
    for (auto _ : state)
        pages = int(vetra::lab_results::readLaudo(db, keys).samples.size());
    state.counters["pages"] = pages;
}

// The same data one sample at a time: its row, its exams and its releaser per page.
void BM_ReadLaudoPerSample(benchmark::State &state)
{
    Database &db = *data().main;
    const QList<LaudoSample> keys = run(int(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        // One readLaudo call per key, and the pages from all calls are added up.
        pages = 0;
        for (const LaudoSample &key : keys)
            pages += int(vetra::lab_results::readLaudo(db, {key}).samples.size());
    }
    state.counters["pages"] = pages;
}

// Reading and laying out the pages the preview shows.
void BM_LayoutLaudo(benchmark::State &state)
{
    Database &db = *data().main;
    const QList<LaudoSample> keys = run(int(state.range(0)));
    int pages = 0;
    for (auto _ : state)
        pages = TfrmLaudoLaboratorio::layout(vetra::lab_results::readLaudo(db, keys)).pageCount();
    state.counters["pages"] = pages;
}

// 56 and 1000 keys per run, so the batched and per-sample forms can be compared at two sizes.
BENCHMARK(BM_ReadLaudo)->Arg(56)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLaudoPerSample)->Arg(56)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutLaudo)->Arg(56)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The callback releases the connection that data() holds.
    return vetra::bench::runWidgetBenchmarks(argc, argv, {}, [] { data().main.reset(); });
}
