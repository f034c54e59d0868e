// The block register's grid at 20,000 blocks (SQLite): Atualizar through the screen, whose one
// statement brings the district and catalogue names by joins, against the same rows read the
// old way (the blocks, then a query of its own for each of the four names of every row).
// VETRA_BENCH_BLOCKS=n changes the number of blocks.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetActions.h"
#include "registers/territory/TfrmCadastroQuadra.h"

#include <QAction>
#include "BenchDatabase.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using vetra::db::Database;
using vetra::db::Query;

// Read once, at static initialisation. A value that is not a number reads as 0, which leaves the
// table empty.
const int kBlocks = qEnvironmentVariableIsSet("VETRA_BENCH_BLOCKS") ? qEnvironmentVariable("VETRA_BENCH_BLOCKS").toInt() : 20'000;

// main is declared after dir, so it is destroyed first: the connection closes before the scratch
// folder is removed.
struct Data
{
    QTemporaryDir dir;
    std::unique_ptr<Database> main;
};

// Builds and fills the database on the first call only; later calls return the same static.
Data &data()
{
    static Data d;
    if (!d.main) {
        d.main = vetra::bench::embeddedMainDatabase(d.dir.path());
        Query insert(*d.main);
        // Row i gets district (i%9+1)*1000, area i/9%40+1, a five-digit block number, sector i%90,
        // type i%5+1, status i%3+1 and cycle i%4+1. For i=42 that is 7000, 5, "00042", 42, 3, 1,
        // 3.
        insert.setSql(QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm, nrsetctm, cdzonctm, id_Zk740008_Tipo, "
                                     "id_zk740008_Status, id_zk740008_ciclo_vida_quadra) values (:d, :a, :q, :s, 'ZAP', :t, :st, :c)"));
        // One transaction around every insert, so all the blocks are committed once.
        vetra::db::Transaction tx(*d.main);
        for (int i = 0; i < kBlocks; ++i) {
            insert.bind(QStringLiteral("d"), (i % 9 + 1) * 1000);
            insert.bind(QStringLiteral("a"), i / 9 % 40 + 1);
            insert.bind(QStringLiteral("q"), QString::number(i).rightJustified(5, QLatin1Char('0')));
            insert.bind(QStringLiteral("s"), i % 90);
            insert.bind(QStringLiteral("t"), i % 5 + 1);
            insert.bind(QStringLiteral("st"), i % 3 + 1);
            insert.bind(QStringLiteral("c"), i % 4 + 1);
            insert.exec();
        }
        tx.commit();
    }
    return d;
}

void BM_RegisterRefreshJoined(benchmark::State &state)
{
    // Called first so the screen opens on an already filled database; the fill is not timed.
    data();
    TfrmCadastroQuadra form;
    QAction *refresh = form.datasetActions().action(vetra::ui::DatasetActions::Action::Refresh);
    for (auto _ : state) {
        // Each iteration is one full Atualizar through the screen's own action. Reading
        // recordCount keeps the result in use.
        refresh->trigger();
        benchmark::DoNotOptimize(form.qryPrincipal().recordCount());
    }
    state.counters["rows"] = form.qryPrincipal().recordCount();
}

void BM_RowByRowNames(benchmark::State &state)
{
    Database &db = *data().main;
    // Each entry pairs a name lookup with the block column that supplies its key. Four lookups for
    // each of 20,000 blocks make 80,000 opens per iteration.
    const struct
    {
        const char *sql;
        const char *key;
    } lookups[] = {
        {"select Descricao from distrito where codJVX = :k", "nridedis"},
        {"select nome from zk740008_tipo where id_zk740008_tipo = :k", "id_Zk740008_Tipo"},
        {"select nome from zk740008_Status where id_zk740008_Status = :k", "id_zk740008_Status"},
        {"select nome from zk740008_ciclo_vida_quadra where id_zk740008_ciclo_vida_quadra = :k", "id_zk740008_ciclo_vida_quadra"},
    };
    int rows = 0;
    for (auto _ : state) {
        Query blocks(db);
        blocks.setSql(QStringLiteral("select * from zk740008"));
        blocks.open();
        // The four lookup queries are prepared once per iteration and reused for every row, with
        // only :k bound again.
        std::vector<std::unique_ptr<Query>> names;
        for (const auto &l : lookups) {
            names.push_back(std::make_unique<Query>(db));
            names.back()->setSql(QString::fromLatin1(l.sql));
        }
        for (blocks.first(); !blocks.eof(); blocks.next()) {
            for (size_t i = 0; i < names.size(); ++i) {
                Query &n = *names[i];
                n.bind(QStringLiteral("k"), blocks.field(QString::fromLatin1(lookups[i].key)).asVariant());
                n.open();
                benchmark::DoNotOptimize(n.field(0).asString());
                n.close();
            }
        }
        // Kept from the last iteration for the rows counter.
        rows = blocks.recordCount();
    }
    state.counters["rows"] = rows;
}

BENCHMARK(BM_RegisterRefreshJoined)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowByRowNames)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The callback resets the static connection that data() holds.
    return vetra::bench::runWidgetBenchmarks(
        argc, argv, {},
        [] { data().main.reset(); });
}
