// Screen 031 opened for a district with 5,000 bulletins waiting for a protocol (SQLite): the
// screen's opening and search, whose one statement fills both levels of the tree, against the
// same statement alone and against the tree filled the old way (the bulletins, then a query per
// bulletin node for its samples). Around them: the district's bulletins already in protocols and
// other districts' bulletins. VETRA_BENCH_BULLETINS=n changes the volume.

#include "lab_intake/protocols/TfrmDistritoProtocolo2.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Transaction.h"

#include "BenchDatabase.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using vetra::db::Database;
using vetra::db::Query;

// Read once at start-up, with 5,000 as the default. It also fixes the numbering: pending bulletins
// take 1..kPending and the sent ones kPending+1..2·kPending.
const int kPending = vetra::bench::setting("VETRA_BENCH_BULLETINS", 5'000);
constexpr int kInca = 12;
constexpr int kDistrict = 3000;

// Members are destroyed in reverse order, so main is closed before dir removes the scratch
// directory that holds its file.
struct Data
{
    QTemporaryDir dir;
    std::unique_ptr<Database> main;
    // Counts only the samples under the district's pending bulletins, which are the ones the
    // search shows. It is reported as the "samples" counter.
    int samples = 0;
};

// Bulletins of a district numbered from first on, 1 to 3 samples each, in protocol numproto
// when it is not 0.
int addBulletins(Database &db, int district, int first, int count, int numproto)
{
    // Both inserts are set up once and then rebound for every row instead of being built again for
    // each bulletin.
    Query bulletin(db);
    bulletin.setSql(QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, numproto, catboletim, tipomat, "
                                   "dtentrega) values (:i, :d, :b, :p, 'AM', 1, :e)"));
    Query sample(db);
    sample.setSql(QStringLiteral("insert into zk740042 (codamostra, numinca, numdistrito, numboletim, nomecao) "
                                 "values (:a, :i, :d, :b, :n)"));
    int samples = 0;
    for (int n = first; n < first + count; ++n) {
        bulletin.bind(QStringLiteral("i"), kInca);
        bulletin.bind(QStringLiteral("d"), district);
        bulletin.bind(QStringLiteral("b"), n);
        // With numproto 0 the protocol is bound as NULL, which the search's "numproto is null"
        // picks up. Otherwise fifty bulletins share a protocol: numproto 1 and n = 5,001 give 1 +
        // 100 = 101.
        bulletin.bind(QStringLiteral("p"), numproto ? QVariant(numproto + n / 50) : QVariant());
        // Delivery dates cycle over 300 days from a fixed day, so n = 301 gets the same day as n =
        // 1.
        bulletin.bind(QStringLiteral("e"), QDateTime(QDate(2026, 1, 1).addDays(n % 300), QTime(0, 0)));
        bulletin.exec();
        // 1 + n % 3 samples per bulletin: n = 1 gets 2, n = 2 gets 3 and n = 3 gets 1. That
        // averages two samples, so 5,000 bulletins give about 10,000 samples.
        for (int s = 0; s < 1 + n % 3; ++s) {
            // The code joins the district's thousands, a letter per sample and the bulletin
            // number. District 3000, s = 1 and n = 42 give "3B42".
            sample.bind(QStringLiteral("a"), QStringLiteral("%1%2%3").arg(district / 1000).arg(QChar(u'A' + s)).arg(n));
            sample.bind(QStringLiteral("i"), kInca);
            sample.bind(QStringLiteral("d"), district);
            sample.bind(QStringLiteral("b"), n);
            sample.bind(QStringLiteral("n"), QStringLiteral("CÃO %1").arg(n));
            sample.exec();
            ++samples;
        }
    }
    return samples;
}

Data &data()
{
    static Data d;
    // The data is built on the first call only. Later calls return the same database.
    if (!d.main) {
        d.main = vetra::bench::embeddedMainDatabase(d.dir.path());
        Database &db = *d.main;
        // All the inserts go into one transaction, which is committed once at the end.
        vetra::db::Transaction tx(db);
        // The inquiry's reference year is taken from the database's clock, not the local one.
        const int year = db.serverNow().date().year();
        Query inquiry(db);
        inquiry.setSql(QStringLiteral("insert into zk740040 (numinca, anoReferencia) values (:i, :a)"));
        inquiry.bind(QStringLiteral("i"), kInca);
        inquiry.bind(QStringLiteral("a"), QString::number(year));
        inquiry.exec();
        d.samples = addBulletins(db, kDistrict, 1, kPending, 0);
        // The district's bulletins already sent, and four other districts' pending ones.
        addBulletins(db, kDistrict, kPending + 1, kPending, 1);
        // other < 3 ? other : other + 1 yields 1, 2, 4 and 5, so the other districts are 1000,
        // 2000, 4000 and 5000 and never kDistrict.
        for (int other = 1; other <= 4; ++other)
            addBulletins(db, (other < 3 ? other : other + 1) * 1000, 1, kPending, 0);
        tx.commit();
        // These session values are set after the commit, so the screen opens on this district and
        // inquiry.
        auto &s = vetra::framework::session();
        s.vNridedis = QString::number(kDistrict);
        s.vNridedis2 = QString::number(kDistrict);
        s.vNumInca = s.vNumInca2 = QString::number(kInca);
        s.vCdauxsan = QStringLiteral("77");
    }
    return d;
}

// Counts two levels only: the top-level bulletin nodes plus their direct children. For example,
// 5,000 bulletins with 10,000 samples give 15,000.
int treeNodes(QTreeWidget *tree)
{
    int nodes = tree->topLevelItemCount();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        nodes += tree->topLevelItem(i)->childCount();
    return nodes;
}

// The screen as the user opens it and searches with no filter: both trees' levels from one statement.
void BM_OpenProtocolScreenAndSearch(benchmark::State &state)
{
    // The data is built here, before the timed loop, so its inserts are not part of any iteration.
    data();
    int nodes = 0;
    for (auto _ : state) {
        // A new screen each iteration, so each timing includes construction, show, the search and
        // teardown.
        TfrmDistritoProtocolo2 screen;
        screen.show();
        screen.findChild<QPushButton *>(QStringLiteral("bmpPesquisar"))->click();
        nodes = treeNodes(screen.findChild<QTreeWidget *>(QStringLiteral("trvAmostraDisponivel")));
        screen.close();
    }
    state.counters["nodes"] = nodes;
    state.counters["samples"] = data().samples;
}

// The screen opened, before any search: the materials and the three quota months.
void BM_OpenProtocolScreen(benchmark::State &state)
{
    data();
    for (auto _ : state) {
        TfrmDistritoProtocolo2 screen;
        screen.show();
        screen.close();
    }
}

// The search's statement alone, fetched into the query cache: what the engine costs.
void BM_SearchStatementOnly(benchmark::State &state)
{
    Database &db = *data().main;
    int rows = 0;
    for (auto _ : state) {
        Query q(db);
        // Samples are joined to their bulletins and kept only where the bulletin has no protocol
        // (NULL or 0). They are ordered by bulletin so that each bulletin's rows are adjacent.
        q.setSql(QStringLiteral("select a.codamostra, a.numboletim, a.nomecao from zk740042 a "
                                "join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito "
                                "and a.numboletim = b.numboletim) "
                                "where a.numinca = :pnuminca and b.numdistrito = :pnumdistrito "
                                "and (b.numproto is null or b.numproto = 0) "
                                "order by b.numboletim, a.codamostra, b.RaioCensitario"));
        q.bind(QStringLiteral("pnuminca"), kInca);
        q.bind(QStringLiteral("pnumdistrito"), kDistrict);
        q.open();
        // open() has already fetched every row into the cache. recordCount() only reads the size
        // back.
        rows = q.recordCount();
    }
    state.counters["rows"] = rows;
}

// The screen's way without the screen: the one statement, both levels built from its rows.
void BM_TreeFromOneStatement(benchmark::State &state)
{
    Database &db = *data().main;
    int nodes = 0;
    for (auto _ : state) {
        QTreeWidget tree;
        Query q(db);
        q.setSql(QStringLiteral("select a.codamostra, a.numboletim, a.nomecao from zk740042 a "
                                "join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito "
                                "and a.numboletim = b.numboletim) "
                                "where a.numinca = :pnuminca and b.numdistrito = :pnumdistrito "
                                "and (b.numproto is null or b.numproto = 0) "
                                "order by b.numboletim, a.codamostra, b.RaioCensitario"));
        q.bind(QStringLiteral("pnuminca"), kInca);
        q.bind(QStringLiteral("pnumdistrito"), kDistrict);
        q.open();
        QList<QTreeWidgetItem *> roots;
        QTreeWidgetItem *root = nullptr;
        // A new root is made only when the bulletin number changes, which relies on the
        // statement's order by numboletim. Rows for bulletins 1, 1, 2, 2, 2 give two roots, with
        // two and three children.
        for (int r = 0; r < q.recordCount(); ++r) {
            const int number = q.value(r, 1).toInt();
            if (!root || root->data(0, Qt::UserRole).toInt() != number) {
                root = new QTreeWidgetItem(QStringList{QStringLiteral("Boletim:%1").arg(number)});
                // The number is stored on the root so the next row can be compared with it.
                root->setData(0, Qt::UserRole, number);
                roots << root;
            }
            // Building the item with root as parent appends it as that bulletin's child.
            new QTreeWidgetItem(root, QStringList{q.value(r, 0).toString() + QStringLiteral(" - ") + q.value(r, 2).toString()});
        }
        // The tree takes ownership of the roots and deletes them when it goes out of scope at the
        // end of the iteration.
        tree.addTopLevelItems(roots);
        nodes = treeNodes(&tree);
    }
    state.counters["nodes"] = nodes;
}

// The old way: the free bulletins, then a query per bulletin node for its samples.
void BM_TreeWithAQueryPerBulletin(benchmark::State &state)
{
    Database &db = *data().main;
    int nodes = 0;
    for (auto _ : state) {
        QTreeWidget tree;
        Query bulletins(db);
        // The same free-bulletin filter as the single statement, but with no join, so bulletins
        // without samples would still get a node.
        bulletins.setSql(QStringLiteral("select numboletim from zk740041 where numinca = :pnuminca and numdistrito = :pnumdistrito "
                                        "and (numproto is null or numproto = 0) order by numboletim"));
        bulletins.bind(QStringLiteral("pnuminca"), kInca);
        bulletins.bind(QStringLiteral("pnumdistrito"), kDistrict);
        bulletins.open();
        // Prepared once. It is rebound and reopened for every bulletin, so a district with 5,000
        // bulletins costs 5,001 statements.
        Query samples(db);
        samples.setSql(QStringLiteral("select codamostra, nomecao from zk740042 where numinca = :pnuminca "
                                      "and numdistrito = :pnumdistrito and numboletim = :pnumboletim order by codamostra"));
        QList<QTreeWidgetItem *> roots;
        for (int r = 0; r < bulletins.recordCount(); ++r) {
            const int number = bulletins.value(r, 0).toInt();
            auto *root = new QTreeWidgetItem(QStringList{QStringLiteral("Boletim:%1").arg(number)});
            samples.bind(QStringLiteral("pnuminca"), kInca);
            samples.bind(QStringLiteral("pnumdistrito"), kDistrict);
            samples.bind(QStringLiteral("pnumboletim"), number);
            samples.open();
            for (int s = 0; s < samples.recordCount(); ++s)
                new QTreeWidgetItem(root, QStringList{samples.value(s, 0).toString() + QStringLiteral(" - ")
                                                      + samples.value(s, 1).toString()});
            // Closed before the next bind and open on the same query.
            samples.close();
            roots << root;
        }
        tree.addTopLevelItems(roots);
        nodes = treeNodes(&tree);
    }
    state.counters["nodes"] = nodes;
}

// Every benchmark reports in milliseconds.
BENCHMARK(BM_OpenProtocolScreenAndSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProtocolScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchStatementOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeFromOneStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeWithAQueryPerBulletin)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The callback releases the main database by resetting it, rather than leaving that to
    // data()'s static destructor.
    return vetra::bench::runWidgetBenchmarks(argc, argv, {}, [] { data().main.reset(); });
}
