// The release of results (042) for a district's month of 20,000 received samples, each with its two
// exams (SQLite): Localizar's protocol → bulletin → sample tree and the list of a protocol node,
// through the screen and as the rules read them (a fixed number of statements), against the same
// reading done per node and per row (the tree: a bulletin statement per protocol and a sample
// statement per bulletin; the list: an exam statement per sample).
// Protocol 1 is a package of 20 bulletins (60 samples); protocol 2 holds the rest of the month.
// VETRA_BENCH_SAMPLES=n changes the month.

#include "lab_results/records/results/Release.h"
#include "lab_results/release/TfrmLabLiberaResultado.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include "BenchDatabase.h"
#include "WidgetBenchMain.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using vetra::db::Database;
using vetra::db::Query;

// Samples per district, read once at start-up from VETRA_BENCH_SAMPLES; fill() rounds it up to
// whole bulletins of three, so 20,000 gives 6,667 bulletins and 20,001 samples.
const int kSamples = vetra::bench::setting("VETRA_BENCH_SAMPLES", 20'000);
constexpr int kInca = 12;
constexpr int kDistrict = 3000;
// The index that the screen benchmarks set on cbbDistrito; the tree they build is district
// kDistrict's only if this entry is that district.
constexpr int kDistrictIndex = 3; // "3000 - D.S. LESTE"
constexpr int kSamplesPerBulletin = 3;
// Bulletins 1 to 20 go to protocol district + 1, which gives 60 samples, and every later bulletin
// goes to district + kMonthProtocol.
constexpr int kPackage = 20;
constexpr int kMonthProtocol = 2;

struct Data
{
    QTemporaryDir dir;
    std::unique_ptr<Database> main;
};

// Both districts get the same rows inside one transaction, so district 4000's copy makes every
// query filter out half of the data.
void fill(Database &db)
{
    vetra::db::Transaction tx(db);
    const QDateTime now = db.serverNow();
    Query bulletin(db);
    bulletin.setSql(QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, numproto, codlab) "
                                   "values (:i, :d, :b, :p, :c)"));
    Query sample(db);
    sample.setSql(QStringLiteral("insert into zk740042 (codamostra, numinca, numdistrito, numboletim, nomecao, "
                                 "resultamostra, dtresultamostra, LabAmostraDevolvida, LabSemComAmostra, confamostra, "
                                 "dtconfamostra, respconfamostra) values (:a, :i, :d, :b, :n, :r, :w, '0', '0', :c, :cw, :cu)"));
    Query exam(db);
    exam.setSql(QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, "
                               "Id_Tipo_resultado, Id_tipo_metodo_exame) values (:e, :a, :b, :d, :i, :r, :m)"));
    int examId = 0;
    // The district's month, and as much of another district's.
    for (const int district : {kDistrict, 4000}) {
        // Ceiling division: (20,000 + 2) / 3 = 6,667 bulletins.
        const int bulletins = (kSamples + kSamplesPerBulletin - 1) / kSamplesPerBulletin;
        const int digit = district / 1000;
        for (int b = 1; b <= bulletins; ++b) {
            const int numproto = district + (b <= kPackage ? 1 : kMonthProtocol);
            bulletin.bind(QStringLiteral("i"), kInca);
            bulletin.bind(QStringLiteral("d"), district);
            bulletin.bind(QStringLiteral("b"), b);
            bulletin.bind(QStringLiteral("p"), numproto);
            // Each protocol has a single codlab, so grouping by numproto and codlab gives one row
            // per protocol. For example, district 3000 with protocol 3002 gives "3JA2".
            bulletin.bind(QStringLiteral("c"), QStringLiteral("%1JA%2").arg(digit).arg(numproto % 1000));
            bulletin.exec();
            for (int s = 0; s < kSamplesPerBulletin; ++s) {
                // The district's first digit keeps codes distinct between the two districts;
                // district 3000, s = 1, b = 7 gives "3B7".
                const QString code = QStringLiteral("%1%2%3").arg(digit).arg(QChar(u'A' + s)).arg(b);
                // About a quarter of the samples get confirmation values; b = 3, s = 1 is one of
                // them.
                const bool released = (b + s) % 4 == 0;
                sample.bind(QStringLiteral("a"), code);
                sample.bind(QStringLiteral("i"), kInca);
                sample.bind(QStringLiteral("d"), district);
                sample.bind(QStringLiteral("b"), b);
                sample.bind(QStringLiteral("n"), QStringLiteral("CÃO %1").arg(code));
                sample.bind(QStringLiteral("r"), QStringLiteral("NE"));
                sample.bind(QStringLiteral("w"), now);
                sample.bind(QStringLiteral("c"), released ? QVariant(QStringLiteral("OK")) : QVariant());
                // Unconfirmed rows bind a null typed as QDateTime here, while c and cu use an
                // untyped QVariant.
                sample.bind(QStringLiteral("cw"), released ? QVariant(now) : QVariant(QMetaType::fromType<QDateTime>()));
                sample.bind(QStringLiteral("cu"), released ? QVariant(1) : QVariant());
                sample.exec();
                // Two exams per sample, with methods 1 and 2. examId keeps growing across both
                // districts, so "order by e.Id_exame" returns method 1 first.
                for (int m : {1, 2}) {
                    exam.bind(QStringLiteral("e"), ++examId);
                    exam.bind(QStringLiteral("a"), code);
                    exam.bind(QStringLiteral("b"), b);
                    exam.bind(QStringLiteral("d"), district);
                    exam.bind(QStringLiteral("i"), kInca);
                    exam.bind(QStringLiteral("r"), 1);
                    exam.bind(QStringLiteral("m"), m);
                    exam.exec();
                }
            }
        }
    }
    // The single commit makes the whole month visible at once, before any benchmark reads it.
    tx.commit();
}

// Builds the database on the first call only, and every benchmark calls this before timing. The
// static Data keeps the temporary directory alive for the process; the session's vNumInca is what
// the screens read.
Data &data()
{
    static Data d;
    if (!d.main) {
        d.main = vetra::bench::embeddedMainDatabase(d.dir.path());
        fill(*d.main);
        vetra::framework::session().vNumInca = QString::number(kInca);
    }
    return d;
}

// The benchmark argument picks the protocol: 1 gives 3001, the package, and 2 gives 3002, the rest
// of the month.
int protocolOf(const benchmark::State &state)
{
    return kDistrict + int(state.range(0));
}

// Counts one node per protocol, per bulletin and per sample. At the default size that is 2 + 6,667
// + 20,001 = 26,670.
int treeNodes(const QList<vetra::lab_results::ProtocolNode> &tree)
{
    int nodes = 0;
    for (const auto &p : tree) {
        ++nodes;
        for (const auto &b : p.bulletins)
            nodes += 1 + int(b.samples.size());
    }
    return nodes;
}

// The whole tree of the district's month (empty option and number), as the rules read it.
void BM_Tree(benchmark::State &state)
{
    Database &db = *data().main;
    int nodes = 0;
    for (auto _ : state)
        nodes = treeNodes(vetra::lab_results::releaseTree(db, {kInca, kDistrict, QString(), QString()}));
    state.counters["nodes"] = nodes;
    // This statement count is a fixed figure, not measured.
    state.counters["statements"] = 3;
}

// The same tree read per node: the protocols, a bulletin statement per protocol, a sample
// statement per bulletin.
void BM_TreePerNode(benchmark::State &state)
{
    Database &db = *data().main;
    int nodes = 0;
    int statements = 0;
    for (auto _ : state) {
        nodes = 0;
        // Starts at 1 for the protocols statement.
        statements = 1;
        Query protocols(db);
        // At the default size this yields 2 protocols, so the statement count is 1 + 2 + 6,667 =
        // 6,670.
        protocols.setSql(QStringLiteral("select numinca, numproto, codlab from zk740041 where numdistrito = :pd "
                                        "and numinca = :pi and codlab is not null group by numproto, codlab, numinca"));
        protocols.bind(QStringLiteral("pd"), kDistrict);
        protocols.bind(QStringLiteral("pi"), kInca);
        protocols.open();
        Query bulletins(db);
        // This filters by numproto and not by district; protocol numbers such as 3001 and 4001
        // already tell the districts apart.
        bulletins.setSql(QStringLiteral("select numboletim from zk740041 where numproto = :pp and codlab is not null "
                                        "and numinca = :pi order by numproto, numboletim, codlab, numinca"));
        Query samples(db);
        samples.setSql(QStringLiteral("select codamostra, nomecao from zk740042 where numboletim = :pb and numdistrito = :pd "
                                      "and numinca = :pi order by numinca, numboletim, codamostra, nomecao"));
        for (int p = 0; p < protocols.recordCount(); ++p) {
            ++nodes;
            // Column 1 of the protocols statement is numproto.
            bulletins.bind(QStringLiteral("pp"), protocols.value(p, 1));
            bulletins.bind(QStringLiteral("pi"), kInca);
            bulletins.open();
            ++statements;
            for (int b = 0; b < bulletins.recordCount(); ++b) {
                ++nodes;
                samples.bind(QStringLiteral("pb"), bulletins.value(b, 0));
                samples.bind(QStringLiteral("pd"), kDistrict);
                samples.bind(QStringLiteral("pi"), kInca);
                samples.open();
                ++statements;
                nodes += samples.recordCount();
                // The statement is closed before the next bulletin's values are bound.
                samples.close();
            }
            bulletins.close();
        }
    }
    state.counters["nodes"] = nodes;
    state.counters["statements"] = statements;
}

// A protocol node's list with its exams, as the rules read it.
void BM_ProtocolList(benchmark::State &state)
{
    Database &db = *data().main;
    int rows = 0;
    for (auto _ : state)
        rows = int(vetra::lab_results::releaseRows(db, vetra::lab_results::ReleaseNode::protocol(kInca, protocolOf(state))).size());
    state.counters["rows"] = rows;
    // A fixed figure, like the tree's 3.
    state.counters["statements"] = 2;
}

// The same list read per row: the samples, then an exam statement per sample.
void BM_ProtocolListPerRow(benchmark::State &state)
{
    Database &db = *data().main;
    int rows = 0;
    int statements = 0;
    for (auto _ : state) {
        Query samples(db);
        // The where clause on b.numproto keeps only samples whose bulletin joined.
        samples.setSql(QStringLiteral(
            "select a.*, b.codlab, b.numproto, c.nmauxsan from zk740042 a left join zk740041 b on (a.numinca = b.numinca "
            "and a.numdistrito = b.numdistrito and a.numboletim = b.numboletim) left join zk740006 c on "
            "(a.respconfamostra = c.cdauxsan and c.nridedis = 0) where a.numinca = :pi and b.numproto = :pp "
            "order by b.codlab, a.numboletim, a.codamostra"));
        samples.bind(QStringLiteral("pi"), kInca);
        samples.bind(QStringLiteral("pp"), protocolOf(state));
        samples.open();
        // Protocol 3001 ends with 60 rows and 61 statements; protocol 3002 ends with 19,941 rows
        // and 19,942 statements.
        statements = 1;
        Query exams(db);
        exams.setSql(QStringLiteral("select r.nome, m.nome from exame e left join tipo_resultado r on "
                                    "(r.Id_Tipo_resultado = e.Id_Tipo_resultado) left join tipo_metodo_exame m on "
                                    "(m.id_tipo_metodo_exame = e.Id_tipo_metodo_exame) where e.Numinca = :pi and "
                                    "e.Codamostra = :pa and e.Numdistrito = :pd order by e.Id_exame"));
        // Column positions are looked up once per iteration, not once per row.
        const int code = samples.fieldIndex(QStringLiteral("codamostra"));
        const int district = samples.fieldIndex(QStringLiteral("numdistrito"));
        rows = 0;
        for (int r = 0; r < samples.recordCount(); ++r) {
            exams.bind(QStringLiteral("pi"), kInca);
            exams.bind(QStringLiteral("pa"), samples.value(r, code));
            exams.bind(QStringLiteral("pd"), samples.value(r, district));
            exams.open();
            ++statements;
            // DoNotOptimize keeps the exam count from being dropped, so each exam statement is
            // really read.
            benchmark::DoNotOptimize(exams.recordCount());
            exams.close();
            ++rows;
        }
    }
    state.counters["rows"] = rows;
    state.counters["statements"] = statements;
}

// Localizar on the screen: the tree's widgets too.
void BM_ScreenLocalizar(benchmark::State &state)
{
    data();
    TfrmLabLiberaResultado screen;
    // The district is chosen before the search, so actLocalizarExecute runs for that district.
    screen.findChild<QComboBox *>(QStringLiteral("cbbDistrito"))->setCurrentIndex(kDistrictIndex);
    auto *tree = screen.findChild<QTreeWidget *>(QStringLiteral("tvwDistrito"));
    for (auto _ : state)
        screen.actLocalizarExecute();
    // Read after the loop, so it counts the protocol nodes left by the last run.
    state.counters["protocols"] = tree->topLevelItemCount();
}

// Selecting a protocol node on the screen: the list's rows too.
void BM_ScreenProtocolNode(benchmark::State &state)
{
    data();
    TfrmLabLiberaResultado screen;
    screen.findChild<QComboBox *>(QStringLiteral("cbbDistrito"))->setCurrentIndex(kDistrictIndex);
    // One search outside the timing fills the tree, so a protocol node can be found.
    screen.actLocalizarExecute();
    auto *tree = screen.findChild<QTreeWidget *>(QStringLiteral("tvwDistrito"));
    QTreeWidgetItem *protocol = nullptr;
    // The closing period avoids a false match: "Protocolo nº:3001." does not occur in "Protocolo
    // nº:30011.". If several items match, the last one wins.
    const QString text = QStringLiteral("Protocolo nº:%1.").arg(protocolOf(state));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0).contains(text))
            protocol = tree->topLevelItem(i);
    }
    // If no node matches, for example because the combo index picked another district, the run
    // ends with an error instead of timing nothing.
    if (!protocol) {
        state.SkipWithError("protocol not in the tree");
        return;
    }
    auto *list = screen.findChild<QTreeView *>(QStringLiteral("ltvPrincipal"));
    for (auto _ : state)
        screen.tvwDistritoChange(protocol);
    // The rows of the list model after the last selection.
    state.counters["rows"] = list->model()->rowCount();
}

// The tree benchmarks take no argument, while the list benchmarks run for both protocols.
BENCHMARK(BM_Tree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreePerNode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenLocalizar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProtocolList)->Arg(1)->Arg(kMonthProtocol)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProtocolListPerRow)->Arg(1)->Arg(kMonthProtocol)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenProtocolNode)->Arg(1)->Arg(kMonthProtocol)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The lambda frees the shared database; the temporary directory stays with the static Data.
    return vetra::bench::runWidgetBenchmarks(argc, argv, {}, [] { data().main.reset(); });
}
