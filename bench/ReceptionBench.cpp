// The laboratory's reception (040) for a district with 5,000 bulletins waiting in protocols
// (SQLite): opening the screen, and leaving the protocol field on a package of 20 bulletins (60
// samples) and on one protocol that holds the rest of the backlog. The trees are filled from one
// statement for the whole protocol; the raw case reads them the old way, the protocol's bulletins
// and then one sample statement per bulletin node.
// VETRA_BENCH_BULLETINS=n changes the backlog.

#include "lab_intake/reception/TfrmcodKolva.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Transaction.h"

#include "BenchDatabase.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using vetra::db::Database;
using vetra::db::Query;

const int kBulletins = vetra::bench::setting("VETRA_BENCH_BULLETINS", 5'000);
constexpr int kInca = 12;
constexpr int kDistrict = 3000;
constexpr int kSamplesPerBulletin = 3;
constexpr int kPackage = 20; // protocol 1: 60 samples, the largest package
constexpr int kBacklogProtocol = 2;

struct Data
{
    QTemporaryDir dir;
    std::unique_ptr<Database> main;
};

void fill(Database &db)
{
    vetra::db::Transaction tx(db);
    const QDateTime now = db.serverNow();
    Query protocol(db);
    protocol.setSql(QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito, dataproto, mes) values (:i, :p, :d, :w, 5)"));
    Query bulletin(db);
    bulletin.setSql(QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, numproto, codlab, dtcoleta) "
                                   "values (:i, :d, :b, :p, :c, :w)"));
    Query sample(db);
    sample.setSql(QStringLiteral("insert into zk740042 (codamostra, numinca, numdistrito, numboletim) values (:a, :i, :d, :b)"));
    // The district's backlog, and as much already received in another district.
    for (const int district : {kDistrict, 4000}) {
        const bool pending = district == kDistrict;
        for (int p : {1, kBacklogProtocol}) {
            protocol.bind(QStringLiteral("i"), kInca);
            protocol.bind(QStringLiteral("p"), district + p);
            protocol.bind(QStringLiteral("d"), district);
            protocol.bind(QStringLiteral("w"), now);
            protocol.exec();
        }
        for (int b = 1; b <= kBulletins; ++b) {
            bulletin.bind(QStringLiteral("i"), kInca);
            bulletin.bind(QStringLiteral("d"), district);
            bulletin.bind(QStringLiteral("b"), b);
            bulletin.bind(QStringLiteral("p"), district + (b <= kPackage ? 1 : kBacklogProtocol));
            bulletin.bind(QStringLiteral("c"), pending ? QVariant() : QVariant(QStringLiteral("4JA%1").arg(b <= kPackage ? 1 : 2)));
            // A third arrive late.
            bulletin.bind(QStringLiteral("w"), now.addDays(b % 3 == 0 ? -20 : -3));
            bulletin.exec();
            for (int s = 0; s < kSamplesPerBulletin; ++s) {
                sample.bind(QStringLiteral("a"), QStringLiteral("%1%2%3").arg(district / 1000).arg(QChar(u'A' + s)).arg(b));
                sample.bind(QStringLiteral("i"), kInca);
                sample.bind(QStringLiteral("d"), district);
                sample.bind(QStringLiteral("b"), b);
                sample.exec();
            }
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
        vetra::framework::session().vNumInca = vetra::framework::session().vNumInca2 = QString::number(kInca);
    }
    return d;
}

int protocolOf(const benchmark::State &state)
{
    return kDistrict + int(state.range(0));
}

// Creating and showing the empty reception screen.
void BM_Open040(benchmark::State &state)
{
    data();
    for (auto _ : state) {
        TfrmcodKolva screen;
        screen.show();
        QCoreApplication::processEvents();
        screen.reject();
    }
}

int treeNodes(QTreeWidget *tree)
{
    int nodes = tree->topLevelItemCount();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        nodes += tree->topLevelItem(i)->childCount();
    return nodes;
}

// Leaving the protocol field: both trees and the status line, as the screen does it.
void BM_LoadProtocol(benchmark::State &state)
{
    data();
    TfrmcodKolva screen;
    auto *field = screen.findChild<QLineEdit *>(QStringLiteral("txtproto"));
    field->setText(QString::number(protocolOf(state)));
    int nodes = 0;
    for (auto _ : state) {
        screen.txtprotoExit();
        nodes = treeNodes(screen.findChild<QTreeWidget *>(QStringLiteral("TreeView1")))
                + treeNodes(screen.findChild<QTreeWidget *>(QStringLiteral("TreeView3")));
    }
    state.counters["nodes"] = nodes;
}

// The same nodes read the old way (no widgets): the bulletins, then a statement per bulletin node.
void BM_LoadProtocolPerNode(benchmark::State &state)
{
    Database &db = *data().main;
    int nodes = 0;
    for (auto _ : state) {
        Query bulletins(db);
        bulletins.setSql(QStringLiteral("select * from zk740041 where numproto = :pnumproto and numinca = :pnuminca and codlab is NULL"));
        bulletins.bind(QStringLiteral("pnumproto"), protocolOf(state));
        bulletins.bind(QStringLiteral("pnuminca"), kInca);
        bulletins.open();
        Query samples(db);
        samples.setSql(QStringLiteral("select codamostra from zk740042 where numinca = :pnuminca and numboletim = :pnumboletim "
                                      "and numdistrito = :pnumdistrito"));
        nodes = 0;
        for (bulletins.first(); !bulletins.eof(); bulletins.next()) {
            ++nodes;
            samples.bind(QStringLiteral("pnuminca"), kInca);
            samples.bind(QStringLiteral("pnumboletim"), bulletins.field(QStringLiteral("numboletim")).asVariant());
            samples.bind(QStringLiteral("pnumdistrito"), bulletins.field(QStringLiteral("numdistrito")).asVariant());
            samples.open();
            nodes += samples.recordCount();
            samples.close();
        }
    }
    state.counters["nodes"] = nodes;
}

BENCHMARK(BM_Open040)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProtocol)->Arg(1)->Arg(kBacklogProtocol)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProtocolPerNode)->Arg(1)->Arg(kBacklogProtocol)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return vetra::bench::runWidgetBenchmarks(argc, argv, {}, [] { data().main.reset(); });
}
