// Result entry (041) for a month of 20,000 received samples waiting for their result (SQLite),
// beside as many already released: the waiting queue read by the records (one statement), the
// screen opened with its four-level tree, and the same tree read the old way, a statement per
// district node and per laboratory-code node. Runs at a tenth of the size too, to show how each
// grows. VETRA_BENCH_SAMPLES=n changes the full size.

#include "lab_results/entry/TfrmResultadoKolv.h"
#include "lab_results/records/results/ResultEntry.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include "BenchDatabase.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using vetra::db::Database;
using vetra::db::Query;

const int kSamples = vetra::bench::setting("VETRA_BENCH_SAMPLES", 20'000);
constexpr int kSamplesPerBulletin = 4;
constexpr int kBulletinsPerCode = 15; // a protocol of 60 samples
constexpr int kDistricts = 9;
// The full month is inquiry 12; inquiry 13 holds a tenth of it.
constexpr int kFull = 12;
constexpr int kTenth = 13;

struct Data
{
    QTemporaryDir dir;
    std::unique_ptr<Database> main;
};

// samples waiting samples of the inquiry spread over the districts, each bulletin a protocol's and
// a code's; released selects the copy whose samples are all confirmed.
void fill(Database &db, int numinca, int samples, bool released, int firstBulletin)
{
    Query bulletin(db);
    bulletin.setSql(QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, numproto, codlab, catboletim, "
                                   "tipomat) values (:i, :d, :b, :p, :c, 'AM', 2)"));
    Query sample(db);
    sample.setSql(QStringLiteral("insert into zk740042 (codamostra, numinca, numdistrito, numboletim, nomecao, confamostra) "
                                 "values (:a, :i, :d, :b, 'REX', :conf)"));
    const int bulletins = samples / kSamplesPerBulletin;
    for (int n = 0; n < bulletins; ++n) {
        const int district = (n % kDistricts + 1) * 1000;
        const int number = firstBulletin + n;
        const int code = n / (kBulletinsPerCode * kDistricts);
        bulletin.bind(QStringLiteral("i"), numinca);
        bulletin.bind(QStringLiteral("d"), district);
        bulletin.bind(QStringLiteral("b"), number);
        bulletin.bind(QStringLiteral("p"), code + 1);
        bulletin.bind(QStringLiteral("c"), QStringLiteral("%1%2").arg(district / 1000).arg(code, 5, 10, QLatin1Char('0')));
        bulletin.exec();
        for (int s = 0; s < kSamplesPerBulletin; ++s) {
            sample.bind(QStringLiteral("a"), QStringLiteral("%1%2%3").arg(district / 1000).arg(QChar(u'A' + s)).arg(number));
            sample.bind(QStringLiteral("i"), numinca);
            sample.bind(QStringLiteral("d"), district);
            sample.bind(QStringLiteral("b"), number);
            sample.bind(QStringLiteral("conf"), released ? QVariant(QStringLiteral("S")) : QVariant());
            sample.exec();
        }
    }
}

Data &data()
{
    static Data d;
    if (!d.main) {
        d.main = vetra::bench::embeddedMainDatabase(d.dir.path());
        vetra::db::Transaction tx(*d.main);
        fill(*d.main, kFull, kSamples, false, 1);
        // As many samples of the month already released, which the queue leaves out.
        fill(*d.main, kFull, kSamples, true, 100'000);
        fill(*d.main, kTenth, kSamples / 10, false, 1);
        tx.commit();
    }
    return d;
}

int inquiryOf(const benchmark::State &state)
{
    return state.range(0) == 10 ? kTenth : kFull;
}

// The records' queue: one statement for every node.
void BM_WaitingQueue(benchmark::State &state)
{
    Database &db = *data().main;
    qsizetype rows = 0;
    for (auto _ : state)
        rows = vetra::lab_results::waitingSamples(db, inquiryOf(state)).size();
    state.counters["samples"] = double(rows);
}

int treeNodes(QTreeWidget *tree)
{
    int nodes = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++nodes;
    return nodes;
}

// Creating and showing the screen: the tree, the quality marks and the choice lists.
void BM_Open041(benchmark::State &state)
{
    data();
    vetra::framework::session().vNumInca = QString::number(inquiryOf(state));
    int nodes = 0;
    for (auto _ : state) {
        TfrmResultadoKolv screen;
        screen.show();
        QCoreApplication::processEvents();
        nodes = treeNodes(screen.findChild<QTreeWidget *>(QStringLiteral("trvAmostraDisponivel")));
        screen.reject();
    }
    state.counters["nodes"] = nodes;
}

// The same nodes read the old way (no widgets): the districts, then a statement per district for
// its codes and per code for its samples.
void BM_QueuePerNode(benchmark::State &state)
{
    Database &db = *data().main;
    const int numinca = inquiryOf(state);
    const QString from = QStringLiteral(
        "from zk740042 a left join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito and "
        "a.numboletim = b.numboletim) ");
    const QString waiting = QStringLiteral(
        "where a.numinca = :pnuminca and b.numproto is not null and b.numproto <> 0 and b.codlab is not null and "
        "trim(b.codlab) <> '' and (a.confamostra is null or trim(a.confamostra) = '')");
    const QString joined = from + waiting;
    int rows = 0;
    int statements = 0;
    for (auto _ : state) {
        rows = 0;
        statements = 1;
        Query districts(db);
        districts.setSql(QStringLiteral("select distinct a.numdistrito, c.Descricao ") + from
                         + QStringLiteral("left join distrito c on (a.numdistrito = c.codJVX) ") + waiting
                         + QStringLiteral(" order by a.numdistrito"));
        districts.bind(QStringLiteral("pnuminca"), numinca);
        districts.open();
        for (int d = 0; d < districts.recordCount(); ++d) {
            Query codes(db);
            codes.setSql(QStringLiteral("select distinct b.codlab ") + joined
                         + QStringLiteral(" and b.numdistrito = :pdis order by b.codlab"));
            codes.bind(QStringLiteral("pnuminca"), numinca);
            codes.bind(QStringLiteral("pdis"), districts.value(d, 0));
            codes.open();
            ++statements;
            for (int c = 0; c < codes.recordCount(); ++c) {
                Query samples(db);
                samples.setSql(QStringLiteral("select a.codamostra, a.numboletim, a.numdistrito, a.nomecao ") + joined
                               + QStringLiteral(" and b.numdistrito = :pdis and b.codlab = :pcod order by a.numboletim, a.codamostra"));
                samples.bind(QStringLiteral("pnuminca"), numinca);
                samples.bind(QStringLiteral("pdis"), districts.value(d, 0));
                samples.bind(QStringLiteral("pcod"), codes.value(c, 0));
                samples.open();
                ++statements;
                rows += samples.recordCount();
            }
        }
    }
    state.counters["samples"] = rows;
    state.counters["statements"] = statements;
}

BENCHMARK(BM_WaitingQueue)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open041)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueuePerNode)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return vetra::bench::runWidgetBenchmarks(argc, argv, {}, [] { data().main.reset(); });
}
