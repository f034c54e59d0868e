// Opening a bulletin on the field bulletin (screen 030) at 200,000 samples (SQLite): what the
// search dialog's choice sets off (the header reopened on the chosen bulletin, its category and
// field rules, its samples loaded by the sample page with the first one's field exam), against
// the header's and the samples' statements run straight through the SQLite C API.
// VETRA_BENCH_SAMPLES=n changes the volume.

#include "canine_survey/bulletin/TfrmAtividadeCampoLeish.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Transaction.h"

#include "BenchDatabase.h"
#include "WidgetBenchMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

using vetra::canine_survey::BulletinKey;
using vetra::db::Database;
using vetra::db::Query;

const int kSamples = vetra::bench::setting("VETRA_BENCH_SAMPLES", 200'000);
constexpr int kInquiry = 3;
constexpr int kDistrict = 2000;
constexpr int kPerBulletin = 15;
// Bulletins spread over the nine districts and two inquiries; the user's are one share of them.
constexpr int kDistricts[] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000};

// Shared state built once by data(). Members are constructed in order, so dir exists before main
// opens a database in it, and main is destroyed before dir. file is the same database's path, used
// by the raw SQLite benchmark.
struct Data
{
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<Database> main;
    // Filled by fill() in ascending bulletin order; both benchmarks cycle through it to choose the
    // bulletin to open.
    QList<int> own; // bulletin numbers of the user's inquiry and district
};

void fill(Data &d)
{
    Database &db = *d.main;
    // Registers inquiries 3 and 2, the two that bulletins below are split between, before the
    // transaction opens.
    db.execDirect(QStringLiteral("insert into zk740040 (numinca, descinca, tipoinca) values (3, 'LV', 'LV'), (2, 'LV', 'LV')"));
    // Every bulletin, sample and staff insert from here on is committed together at tx.commit().
    vetra::db::Transaction tx(db);
    Query bulletin(db);
    bulletin.setSql(QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, nrideaab, dtcoleta, dtentrega, "
                                   "cdauxsan1, cdauxsan2, catboletim, numsuperv, tipomat, sitboletim, RaioCensitario) "
                                   "values (:i, :d, :b, 21, :c, :e, 11, 12, 'AM', 55, 2, 0, 7)"));
    Query sample(db);
    sample.setSql(QStringLiteral("insert into zk740042 (codamostra, numinca, numdistrito, numboletim, nompropri, desclograd, "
                                 "numendprop, nomecao, CaoSexo, tamanhoColeira, numquart, num_setr) "
                                 "values (:a, :i, :d, :b, 'PROPRIETARIO', 'RUA DAS FLORES', 100, 'REX', 'M', 'P', '00012', 3)"));
    // Ceiling division so the last samples still get a bulletin: 200,000 samples at 15 each give
    // (200,000 + 14) / 15 = 13,334 bulletins, the last holding only 5.
    const int bulletins = (kSamples + kPerBulletin - 1) / kPerBulletin;
    int written = 0;
    for (int n = 1; n <= bulletins; ++n) {
        // n % 9 == 1 picks district 2000, and n % 4 == 0 moves a bulletin to inquiry 2. The user's
        // bulletins are therefore n = 1, 10, 19, 37 and so on (28 drops out), roughly one in
        // twelve.
        const int district = kDistricts[n % 9];
        const int inquiry = n % 4 == 0 ? 2 : kInquiry;
        // Collection dates cycle over 300 days from the first of January, and delivery always
        // falls five days after collection.
        const QDate collection = QDate(2026, 1, 1).addDays(n % 300);
        bulletin.bind(QStringLiteral("i"), inquiry);
        bulletin.bind(QStringLiteral("d"), district);
        bulletin.bind(QStringLiteral("b"), n);
        bulletin.bind(QStringLiteral("c"), QDateTime(collection, QTime(0, 0)));
        bulletin.bind(QStringLiteral("e"), QDateTime(collection.addDays(5), QTime(0, 0)));
        bulletin.exec();
        if (district == kDistrict && inquiry == kInquiry)
            d.own << n;
        // written counts across all bulletins, so the final bulletin stops short once kSamples is
        // reached.
        for (int s = 0; s < kPerBulletin && written < kSamples; ++s, ++written) {
            // Builds the sample code from the district's leading digit, a letter per position and
            // the bulletin number: district 2000, s = 0, n = 1 gives "2A1". The letter keeps the
            // fifteen codes of one bulletin apart.
            sample.bind(QStringLiteral("a"), QString::number(district / 1000) + QChar('A' + s) + QString::number(n));
            sample.bind(QStringLiteral("i"), inquiry);
            sample.bind(QStringLiteral("d"), district);
            sample.bind(QStringLiteral("b"), n);
            sample.exec();
        }
    }
    // Staff 11, 12 and 55 are the codes written into every bulletin's cdauxsan1, cdauxsan2 and
    // numsuperv, all registered under district 2000.
    Query staff(db);
    staff.setSql(QStringLiteral("insert into zk740006 (cdauxsan, nridedis, nmauxsan, Controle) values (:c, :d, :n, 'A')"));
    for (int c : {11, 12, 55}) {
        staff.bind(QStringLiteral("c"), c);
        staff.bind(QStringLiteral("d"), kDistrict);
        staff.bind(QStringLiteral("n"), QStringLiteral("AGENTE %1").arg(c));
        staff.exec();
    }
    tx.commit();
}

Data &data()
{
    static Data d;
    // Builds and fills the database only on the first call, so every benchmark in the run shares
    // one volume.
    if (!d.main) {
        d.main = vetra::bench::embeddedMainDatabase(d.dir.path());
        d.file = vetra::bench::embeddedMainFile(d.dir.path());
        fill(d);
        vetra::framework::Session &s = vetra::framework::session();
        // The session is pointed at the same district and inquiry as kDistrict and kInquiry, as
        // strings, so the screen works on the user's bulletins.
        s.vNridedis = QString::number(kDistrict);
        s.vNumInca = QString::number(kInquiry);
        s.vCdauxsan = QStringLiteral("66");
    }
    return d;
}

// The header's statement and the sample page's list, as the screen runs them.
const char *const kHeaderSql = "select numboletim, numdistrito, numinca, dtdigboletim, nrideaab, dtcoleta, dtentrega, "
                               "cdauxsandig, cdauxsan1, cdauxsan2, cdauxsan3, nridesep, catboletim, numsuperv, tipomat, "
                               "sitboletim, numproto, codlab, emirelat, RaioCensitario, id_catboletim from zk740041 "
                               "where numinca = ? and numdistrito = ? and numboletim = ? order by numboletim";
// Uses the same three-key filter as kHeaderSql, bound in the same order: inquiry, district,
// bulletin.
const char *const kSamplesSql =
    "select codamostra,numboletim,numdistrito,numinca,cdauxdig,dtdigsequencia, numquart,nompropri,codlograd,seqlograd,"
    "tipolograd,desclograd,numendprop, aptocomprop,nomecao,motivorecusa,outmotivrec,codamostduvmon,tpocorlaudo, "
    "CCZDistrito,CCZCategoria,ContraProva,CaoSexo,NumincaDuvMon,CEP,num_setr, nrsetctm, Cood_X,Cood_Y,Cood_obs, "
    "tamanhoColeira from zk740042 where numinca = ? and numdistrito = ? and numboletim = ? order by codamostra";

// The search's choice on the screen: header reopened, category and rules, samples loaded.
void BM_OpenBulletinOnScreen(benchmark::State &state)
{
    Data &d = data();
    // The screen is built once per benchmark run, outside the timed loop, so only the opening is
    // measured.
    TfrmAtividadeCampoLeish screen;
    // The sample page loads the bulletin's samples itself when the header moves.
    const Query *samples = screen.samplePage()->findChild<Query *>(QStringLiteral("qrySequencia"));
    // Without the sample page's query the rows counter could not be taken, so the run is skipped
    // rather than timed.
    if (!samples) {
        state.SkipWithError("the sample page has no qrySequencia");
        return;
    }
    int i = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        // Walks the user's bulletins in turn, wrapping around, so consecutive iterations open
        // different bulletins.
        const int number = d.own.at(i++ % d.own.size());
        screen.showBulletin({kInquiry, kDistrict, number});
        // One header row plus the bulletin's samples, usually 1 + 15 = 16 per open; this also
        // proves the open actually loaded data.
        rows += screen.qryBoletim().recordCount() + samples->recordCount();
    }
    benchmark::DoNotOptimize(rows);
    state.counters["rows/open"] = double(rows) / double(state.iterations());
}

// The same two statements through the SQLite C API, every column read.
void BM_OpenBulletinRawSqlite(benchmark::State &state)
{
    Data &d = data();
    sqlite3 *h = nullptr;
    // Opened read-only on the file main wrote, so both benchmarks read the same rows.
    sqlite3_open_v2(d.file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *header = nullptr;
    sqlite3_stmt *samples = nullptr;
    sqlite3_prepare_v2(h, kHeaderSql, -1, &header, nullptr);
    sqlite3_prepare_v2(h, kSamplesSql, -1, &samples, nullptr);
    int i = 0;
    qint64 sum = 0;
    for (auto _ : state) {
        const int number = d.own.at(i++ % d.own.size());
        for (sqlite3_stmt *st : {header, samples}) {
            // The reset lets each statement run again with fresh bindings; positions 1 to 3 follow
            // the ? order in both statements.
            sqlite3_reset(st);
            sqlite3_bind_int(st, 1, kInquiry);
            sqlite3_bind_int(st, 2, kDistrict);
            sqlite3_bind_int(st, 3, number);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    // Every column is converted to text and copied into a QString, a null column
                    // counting 0. This matches the conversion work the screen's side does per
                    // value.
                    const unsigned char *text = sqlite3_column_text(st, c);
                    sum += text ? QString::fromUtf8(reinterpret_cast<const char *>(text)).size() : 0;
                }
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    // Both statements are finalized before the handle is closed.
    sqlite3_finalize(header);
    sqlite3_finalize(samples);
    sqlite3_close(h);
}

BENCHMARK(BM_OpenBulletinOnScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBulletinRawSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The callback releases the connection that data() holds.
    return vetra::bench::runWidgetBenchmarks(argc, argv, {}, [] { data().main.reset(); });
}
