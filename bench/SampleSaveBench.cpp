// The sample page of the field bulletin at 200,000 samples (SQLite): saving a new sample with a
// collar through the page (checks, next code, collar move and journal, sample row, one
// transaction) against the same writes sent as plain statements; opening a bulletin's sample
// list; and moving between the samples of a bulletin. VETRA_BENCH_SAMPLES=n changes the volume.

#include "canine_survey/bulletin/SampleEntryPage.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageService.h"

#include "BenchDatabase.h"
#include "FieldSampleVolume.h"
#include "QuietMessages.h"
#include "WidgetBenchMain.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using vetra::canine_survey::BulletinHeader;
using vetra::canine_survey::SampleEntryPage;
using vetra::db::Database;
using vetra::db::Query;
using namespace vetra::bench::field_sample_volume;

const int kSamples = vetra::bench::setting("VETRA_BENCH_SAMPLES", 200'000);
// Empty bulletins the saving benchmarks fill, fifteen samples each.
constexpr int kFreeBulletins = 3000;

using vetra::bench::QuietMessages;

// Holds the temporary folder and the database file inside it. Members are destroyed in reverse
// order, so main is closed before dir removes the folder.
struct Data
{
    QTemporaryDir dir;
    std::unique_ptr<Database> main;
};

// Built once per process as a function-local static. The first call creates the database, fills it
// with kSamples samples and kFreeBulletins empty bulletins, and sets the session. Every benchmark
// shares this one database, so the saves of one run stay in place for the next.
Data &data()
{
    static Data d;
    if (!d.main) {
        d.main = vetra::bench::embeddedMainDatabase(d.dir.path());
        fill(*d.main, kSamples, kFreeBulletins);
        // The page reads the district, the inca and the auxiliary code from the session. Code 31
        // matches the inseridoPor and cdauxdig values that the raw statements write.
        vetra::framework::Session &s = vetra::framework::session();
        s.vNridedis = QString::number(kDistrict);
        s.vNumInca = QString::number(kInca);
        s.vCdauxsan = QStringLiteral("31");
    }
    return d;
}

// Presses a page button by its QAction object name, as a user click would.
void trigger(QObject *page, const char *action)
{
    page->findChild<QAction *>(QString::fromLatin1(action))->trigger();
}

// Novo, the fields, Gravar (the chaining question answered No), fifteen per bulletin.
void BM_SaveSampleThroughPage(benchmark::State &state)
{
    // The page and its collar checks run against the shared database, not a copy.
    Database &db = *data().main;
    QuietMessages quiet;
    // The benchmark runs this function several times; the bulletins filled stay filled.
    static int saved = 0;
    // saved counts across runs and before marks where this run starts. The bulletin is saved /
    // kPerBulletin past kFirstFree: with fifteen a bulletin, saved 37 gives kFirstFree + 2.
    const int before = saved;
    BulletinHeader header = headerOf(kFirstFree + saved / kPerBulletin);
    // The lambda captures header by reference, so assigning header at 79 and calling showBulletin
    // again moves the page to the next bulletin.
    SampleEntryPage page(db, vetra::framework::session(), [&] { return header; }, nullptr);
    page.showBulletin();
    Query *q = page.findChild<Query *>(QStringLiteral("qrySequencia"));
    for (auto _ : state) {
        // saved > before skips the first iteration, whose bulletin was already shown at 75.
        if (saved % kPerBulletin == 0 && saved > before) {
            header = headerOf(kFirstFree + saved / kPerBulletin);
            page.showBulletin();
        }
        trigger(&page, "actNovoSeguencia");
        // Novo must leave the sample query in Insert. If it does not, the messages QuietMessages
        // caught become the error and the run stops.
        if (q->state() != Query::State::Insert) {
            const std::string why = ("no new sample: " + quiet.texts.join(QStringLiteral(" | "))).toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        typeSample(*q);
        trigger(&page, "actGravarSeguencia");
        // A query still editing after Gravar means the save was refused.
        if (q->isEditing()) {
            const std::string why = ("the sample was not saved: " + quiet.texts.join(QStringLiteral(" | "))).toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        ++saved;
    }
    // Only this run's saves are counted, not those of earlier runs.
    state.counters["saved"] = saved - before;
}

// The same writes as plain statements in one transaction: the balance, the journal under the
// highest key plus one, the sample.
void BM_SaveSampleRawStatements(benchmark::State &state)
{
    Database &db = *data().main;
    Query balance(db);
    balance.setSql(QStringLiteral("update coleira_saldo set qt_coleira_pequena_pronta = qt_coleira_pequena_pronta - 1 "
                                  "where nridedis = :d and cdauxsan = :c"));
    // The journal key is read as max + 1 inside the same transaction, so the next insert uses a
    // key above every existing one.
    Query highest(db);
    highest.setSql(QStringLiteral("select max(id_coleira_transacoes) from Coleira_transacoes"));
    Query journal(db);
    journal.setSql(QStringLiteral("insert into Coleira_transacoes (id_coleira_transacoes, nridedis, cdauxsan, "
                                  "qt_coleira_pequena_pronta, operacao, status_registro, nridedis_anterior, inseridoPor, "
                                  "InseridoEm) values (:k, :d, :c, 1, :o, 'ATIVO', :d, 31, getdate())"));
    Query sample(db);
    sample.setSql(QStringLiteral(
        "insert into zk740042 (codamostra, numinca, numdistrito, numboletim, num_setr, numquart, nompropri, codlograd, "
        "seqlograd, tipolograd, desclograd, numendprop, nomecao, CaoSexo, tamanhoColeira, cdauxdig, dtdigsequencia) "
        "values (:a, :i, :d, :b, 12, '0012A', 'PROPRIETARIO', 345, 1, 'RUA', 'DAS FLORES', 100, 'REX', 'M', 'P', 31, "
        "getdate())"));
    static int saved = 0;
    const int before = saved;
    for (auto _ : state) {
        // Starts from kRawFirstFree, not kFirstFree, so these saves fill other bulletins than the
        // page benchmark does.
        const int number = kRawFirstFree + saved / kPerBulletin;
        vetra::db::Transaction tx(db);
        balance.bind(QStringLiteral("d"), kDistrict);
        balance.bind(QStringLiteral("c"), kLeader);
        balance.exec();
        highest.open();
        const qint64 key = highest.field(0).asInt64() + 1;
        highest.close();
        journal.bind(QStringLiteral("k"), key);
        journal.bind(QStringLiteral("d"), kDistrict);
        journal.bind(QStringLiteral("c"), kLeader);
        journal.bind(QStringLiteral("o"), QStringLiteral("UsoBoletim-%1").arg(number));
        journal.exec();
        // Sample code: "2", then a letter for the position in the bulletin, then the bulletin
        // number. With fifteen a bulletin, saved 17 gives 'C' and number kRawFirstFree + 1.
        sample.bind(QStringLiteral("a"), QStringLiteral("2%1%2").arg(QChar(u'A' + saved % kPerBulletin)).arg(number));
        sample.bind(QStringLiteral("i"), kInca);
        sample.bind(QStringLiteral("d"), kDistrict);
        sample.bind(QStringLiteral("b"), number);
        sample.exec();
        tx.commit();
        ++saved;
    }
    state.counters["saved"] = saved - before;
}

// Moving to a bulletin: its sample list read from the 200,000.
void BM_OpenBulletinSamples(benchmark::State &state)
{
    Database &db = *data().main;
    BulletinHeader header = headerOf(1);
    SampleEntryPage page(db, vetra::framework::session(), [&] { return header; }, nullptr);
    int bulletin = 0;
    for (auto _ : state) {
        // Visits every fourth bulletin and wraps before the last four. With 200,000 samples at
        // fifteen a bulletin the modulus is 13,329, so the bulletins are 1, 5, 9 and so on.
        header = headerOf(1 + (bulletin++ * 4) % (kSamples / kPerBulletin - 4));
        // Gives numboletim 5 district 2000. Both benchmarks that read bulletins pick the district
        // this way.
        header.key.numdistrito = 1000 * (1 + header.key.numboletim % 4);
        page.showBulletin();
    }
    // The count comes from the last bulletin shown.
    state.counters["samples"] = page.findChild<Query *>(QStringLiteral("qrySequencia"))->recordCount();
}

// Primeiro, then Próximo through the fifteen samples of a bulletin.
void BM_MoveBetweenSamples(benchmark::State &state)
{
    Database &db = *data().main;
    BulletinHeader header = headerOf(8);
    // Uses the same district rule as BM_OpenBulletinSamples: 1000 × (1 + 8 % 4) = 1000.
    header.key.numdistrito = 1000; // 8 % 4 == 0
    SampleEntryPage page(db, vetra::framework::session(), [&] { return header; }, nullptr);
    page.showBulletin();
    Query *q = page.findChild<Query *>(QStringLiteral("qrySequencia"));
    int moves = 0;
    for (auto _ : state) {
        trigger(&page, "actPrimeiroSeguencia");
        // Próximo is pressed until eof, so moves sums every step over every iteration.
        while (!q->eof()) {
            trigger(&page, "actProximoSeguencia");
            ++moves;
        }
    }
    state.counters["samples"] = q->recordCount();
    state.counters["moves"] = moves;
}

BENCHMARK(BM_SaveSampleThroughPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSampleRawStatements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBulletinSamples)->Unit(benchmark::kMillisecond);
// Moving between samples is measured in microseconds; the other three benchmarks use milliseconds.
BENCHMARK(BM_MoveBetweenSamples)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // No extra registration is needed. The teardown closes the database before static destruction
    // removes the temporary folder.
    return vetra::bench::runWidgetBenchmarks(argc, argv, {}, [] { data().main.reset(); });
}
