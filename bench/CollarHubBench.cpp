// The team grid of the collar distribution hub at 500 teams and 200,000 journal rows (SQLite):
// the hub's refresh, whose one statement joins every team's figures aggregated at once, against
// the figures computed the old way (the stock rows, then for each row four journal sums and a
// count of the samples of its bulletins), and against the one-team rule run once per row.
// VETRA_BENCH_TEAMS=n and VETRA_BENCH_JOURNAL=n change the volume.

#include "collars/distribution/TfrmDistribuicaoColeiraEquipe.h"
#include "collars/records/StockMove.h"
#include "collars/records/TeamFigures.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatePicker.h"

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

// Both volumes are read from the environment once, when the program starts, falling back to these
// defaults.
const int kTeams = vetra::bench::setting("VETRA_BENCH_TEAMS", 500);
const int kJournal = vetra::bench::setting("VETRA_BENCH_JOURNAL", 200'000);
// Every team, stock row and bulletin is in this district, as are nine in ten journal rows. The
// session district is set to it before any benchmark runs.
constexpr int kDistrict = 2000;
// With the defaults, 500 teams give 10,000 bulletins and 50,000 samples.
constexpr int kBulletinsPerTeam = 20;
constexpr int kSamplesPerBulletin = 5;
// Fill dates spread over 240 days from 1 Jan, up to 28 Aug, so some journal rows and bulletins
// fall after this final date.
const QDate kFinalDate(2026, 6, 30);

// dir is declared first, so it is destroyed after main and the database file outlives its
// connection.
struct Data
{
    QTemporaryDir dir;
    std::unique_ptr<Database> main;
};

// Writes one stock row for the district with no team, then an agent and a stock row per team, then
// the journal, then the bulletins with their samples. Everything after the table check goes in one
// transaction.
void fill(Database &db)
{
    // The canine survey's samples, as far as the figures read them, where the schema lacks them.
    db.execDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS zk740042 (codamostra VARCHAR(9) NOT NULL, "
                                 "numboletim INTEGER NOT NULL, numdistrito INTEGER NOT NULL, numinca INTEGER NOT NULL, "
                                 "tamanhoColeira VARCHAR(20), PRIMARY KEY (codamostra, numboletim, numdistrito, numinca))"));
    vetra::db::Transaction tx(db);
    Query staff(db);
    staff.setSql(QStringLiteral("insert into zk740006 (cdauxsan, nridedis, nmauxsan) values (:c, :d, :n)"));
    Query stock(db);
    stock.setSql(QStringLiteral("insert into coleira_saldo (id_coleira_saldo, nridedis, cdauxsan, qt_coleira_pequena_pronta, "
                                "qt_coleira_media_pronta, qt_coleira_grande_pronta, status_registro) "
                                "values (:k, :d, :c, 10, 10, 10, 'ATIVO')"));
    // Key 1 is the district's own row, with a null cdauxsan. The grid's query drops it with
    // `cdauxsan is not null`.
    stock.bind(QStringLiteral("k"), 1);
    stock.bind(QStringLiteral("d"), kDistrict);
    stock.bind(QStringLiteral("c"), QVariant());
    stock.exec();
    for (int t = 1; t <= kTeams; ++t) {
        // Team codes 100001..100000+kTeams are shared by the agent, the stock row, the journal and
        // the bulletin's numsuperv.
        staff.bind(QStringLiteral("c"), 100000 + t);
        staff.bind(QStringLiteral("d"), kDistrict);
        staff.bind(QStringLiteral("n"), QStringLiteral("EQUIPE %1").arg(t));
        staff.exec();
        // Team stock keys run 2..kTeams+1, after the district row's key 1.
        stock.bind(QStringLiteral("k"), t + 1);
        stock.bind(QStringLiteral("c"), 100000 + t);
        stock.exec();
    }

    // Journal rows: mostly the district's teams, a tenth in other districts; some undone, some
    // after the final date.
    const QString words[] = {vetra::collars::operation::releaseToTeam, vetra::collars::operation::loss,
                             vetra::collars::operation::teamReturn, vetra::collars::operation::adjustment,
                             vetra::collars::operation::releaseToTeam};
    Query journal(db);
    // :d and :w each appear twice, so nridedis_anterior always equals nridedis and InseridoEm
    // equals dataOperacao.
    journal.setSql(QStringLiteral(
        "insert into Coleira_transacoes (id_coleira_transacoes, nridedis, cdauxsan, qt_coleira_pequena_pronta, "
        "qt_coleira_media_pronta, qt_coleira_grande_pronta, operacao, status_registro, nridedis_anterior, inseridoPor, "
        "InseridoEm, dataOperacao) values (:k, :d, :c, :p, :m, :g, :o, :s, :d, 1, :w, :w)"));
    for (int i = 1; i <= kJournal; ++i) {
        // releaseToTeam appears twice among the five words, so it takes two rows in five and each
        // other word takes one.
        const QString &word = words[i % 5];
        // Losses and team returns are stored negative. For example, i = 1 is a loss: quantities 1
        // % 4, 1 % 3 and 1 % 2, each negated, give -1, -1, -1.
        const int sign = (word == vetra::collars::operation::loss || word == vetra::collars::operation::teamReturn) ? -1 : 1;
        journal.bind(QStringLiteral("k"), i);
        // Every tenth row goes to district 3000, which the district filter must leave out.
        journal.bind(QStringLiteral("d"), i % 10 == 0 ? 3000 : kDistrict);
        // Teams cycle by i % kTeams, so with the defaults each team gets 400 rows. i = kTeams
        // wraps back to 100001.
        journal.bind(QStringLiteral("c"), 100000 + 1 + i % kTeams);
        journal.bind(QStringLiteral("p"), sign * (i % 4));
        journal.bind(QStringLiteral("m"), sign * (i % 3));
        journal.bind(QStringLiteral("g"), sign * (i % 2));
        journal.bind(QStringLiteral("o"), word);
        // Every 17th row is INATIVO, which the per-row sums skip through `status_registro =
        // 'ATIVO'`.
        journal.bind(QStringLiteral("s"), i % 17 == 0 ? QStringLiteral("INATIVO") : QStringLiteral("ATIVO"));
        journal.bind(QStringLiteral("w"), QDateTime(QDate(2026, 1, 1).addDays(i % 240), QTime(0, 0)));
        journal.exec();
    }

    Query bulletin(db);
    // numsuperv carries the team code, which the used-collar count joins on.
    bulletin.setSql(QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, numsuperv, dtcoleta) "
                                   "values (3, :d, :b, :s, :w)"));
    Query sample(db);
    sample.setSql(QStringLiteral("insert into zk740042 (codamostra, numinca, numdistrito, numboletim, tamanhoColeira) "
                                 "values (:a, 3, :d, :b, :t)"));
    // Sizes cycle by (number + s) % 5. NENHUM and the empty string count as no collar in the
    // per-row query.
    const char *sizes[] = {"P", "M", "G", "NENHUM", ""};
    int number = 0;
    for (int t = 1; t <= kTeams; ++t) {
        for (int b = 0; b < kBulletinsPerTeam; ++b) {
            // Bulletin numbers run 1..kTeams × kBulletinsPerTeam over all teams, so they are
            // unique within the district.
            ++number;
            bulletin.bind(QStringLiteral("d"), kDistrict);
            bulletin.bind(QStringLiteral("b"), number);
            bulletin.bind(QStringLiteral("s"), 100000 + t);
            // Collection dates advance 7 days per bulletin and wrap at 240 days.
            bulletin.bind(QStringLiteral("w"), QDateTime(QDate(2026, 1, 1).addDays((number * 7) % 240), QTime(0, 0)));
            bulletin.exec();
            for (int s = 0; s < kSamplesPerBulletin; ++s) {
                // Sample codes 0..4 repeat in every bulletin; only the bulletin number tells them
                // apart.
                sample.bind(QStringLiteral("a"), QStringLiteral("%1").arg(s));
                sample.bind(QStringLiteral("d"), kDistrict);
                sample.bind(QStringLiteral("b"), number);
                sample.bind(QStringLiteral("t"), QString::fromLatin1(sizes[(number + s) % 5]));
                sample.exec();
            }
        }
    }
    tx.commit();
}

// The database is built and filled on the first call only, so every benchmark shares it. The
// session district is set to kDistrict as a string at the same time.
Data &data()
{
    static Data d;
    if (!d.main) {
        d.main = vetra::bench::embeddedMainDatabase(d.dir.path());
        fill(*d.main);
        vetra::framework::session().vNridedis = QString::number(kDistrict);
    }
    return d;
}

// The hub's own refresh: the stock rows with every team's figures in one statement.
void BM_HubGridAggregated(benchmark::State &state)
{
    // This ensures the database is filled and the session district set before the hub is
    // constructed.
    data();
    TfrmDistribuicaoColeiraEquipe hub;
    // The date is set once, outside the timed loop, so every refresh covers the same range.
    hub.dtpFinal->setDate(kFinalDate);
    for (auto _ : state) {
        hub.atualizarGridColeiraSaldo();
        benchmark::DoNotOptimize(hub.qryColeiraSaldo().recordCount());
    }
    state.counters["rows"] = hub.qryColeiraSaldo().recordCount();
}

// The new query is owned through q, so the returned reference stays valid until the caller's q is
// reset or destroyed.
Query &stockRows(Database &db, std::unique_ptr<Query> &q)
{
    q = std::make_unique<Query>(db);
    q->setSql(QStringLiteral("select cols.id_coleira_saldo, cols.nridedis, dis.Descricao, cols.cdauxsan, "
                             "upper(eq.nmauxsan) as nmauxsan, cols.qt_coleira_pequena_pronta, cols.qt_coleira_media_pronta, "
                             "cols.qt_coleira_grande_pronta from coleira_saldo cols "
                             "left join zk740006 eq on (cols.cdauxsan = eq.cdauxsan and cols.nridedis = eq.nridedis) "
                             "left join distrito dis on (cols.nridedis = dis.codJVX) "
                             "where cols.nridedis = :d and cols.cdauxsan is not null"));
    q->bind(QStringLiteral("d"), kDistrict);
    q->open();
    return *q;
}

// The old way: per row, a sum per operation word and a count of the bulletins' samples.
void BM_HubGridPerRow(benchmark::State &state)
{
    Database &db = *data().main;
    // Comparing up to 23:59 of the final day keeps journal rows stamped at midnight on that day.
    const QDateTime limit(kFinalDate, QTime(23, 59));
    int rows = 0;
    for (auto _ : state) {
        // The team query is recreated in each iteration, so every pass pays for preparing and
        // opening it.
        std::unique_ptr<Query> owner;
        Query &teams = stockRows(db, owner);
        // Both per-row queries are prepared once per iteration, then rebound for every row and
        // word.
        Query sums(db);
        sums.setSql(QStringLiteral("select sum(qt_coleira_pequena_pronta) as p, sum(qt_coleira_media_pronta) as m, "
                                   "sum(qt_coleira_grande_pronta) as g from Coleira_transacoes where cdauxsan = :t "
                                   "and nridedis = :d and operacao = :o and status_registro = 'ATIVO' and dataOperacao <= :b"));
        Query used(db);
        used.setSql(QStringLiteral("select seg.tamanhoColeira as valor, count(*) as n from zk740042 seg "
                                   "left join zk740041 bol on (seg.numinca = bol.numinca and seg.numdistrito = bol.numdistrito "
                                   "and seg.numboletim = bol.numboletim) where bol.numsuperv = :t and bol.numdistrito = :d "
                                   "and seg.tamanhoColeira is not null and seg.tamanhoColeira <> '' "
                                   "and seg.tamanhoColeira <> 'NENHUM' and bol.dtcoleta <= :b group by seg.tamanhoColeira"));
        for (teams.first(); !teams.eof(); teams.next()) {
            const QVariant leader = teams.field(QStringLiteral("cdauxsan")).asVariant();
            qint64 remaining = 0;
            // Each team gets one sum per word. Only the small size p is added, and the signs come
            // from the stored quantities.
            for (const QString &word : {vetra::collars::operation::releaseToTeam, vetra::collars::operation::loss,
                                        vetra::collars::operation::teamReturn, vetra::collars::operation::adjustment}) {
                sums.bind(QStringLiteral("t"), leader);
                sums.bind(QStringLiteral("d"), kDistrict);
                sums.bind(QStringLiteral("o"), word);
                sums.bind(QStringLiteral("b"), limit);
                sums.open();
                remaining += sums.field(QStringLiteral("p")).asInt64();
                sums.close();
            }
            used.bind(QStringLiteral("t"), leader);
            used.bind(QStringLiteral("d"), kDistrict);
            used.bind(QStringLiteral("b"), limit);
            used.open();
            // Each size's sample count is subtracted. Null, empty and NENHUM sizes are filtered
            // out in the query.
            for (used.first(); !used.eof(); used.next())
                remaining -= used.field(QStringLiteral("n")).asInt64();
            used.close();
            benchmark::DoNotOptimize(remaining);
        }
        // This is the same row count the other two benchmarks report, so their times compare over
        // equal grids.
        rows = teams.recordCount();
    }
    state.counters["rows"] = rows;
}

// The one-team rule (one statement) run for every row.
void BM_HubGridTeamRulePerRow(benchmark::State &state)
{
    Database &db = *data().main;
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<Query> owner;
        Query &teams = stockRows(db, owner);
        for (teams.first(); !teams.eof(); teams.next()) {
            // teamFigures is called once per row, with the same district and final date as the
            // hub.
            const auto figures =
                vetra::collars::teamFigures(db, kDistrict, teams.field(QStringLiteral("cdauxsan")).asInt(), kFinalDate);
            benchmark::DoNotOptimize(figures.remaining().small);
        }
        rows = teams.recordCount();
    }
    state.counters["rows"] = rows;
}

// All three report milliseconds per refresh of the whole grid.
BENCHMARK(BM_HubGridAggregated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HubGridPerRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HubGridTeamRulePerRow)->Unit(benchmark::kMillisecond);

} // namespace

// The last callback resets the shared database after the benchmarks.
int main(int argc, char **argv)
{
    return vetra::bench::runWidgetBenchmarks(
        argc, argv, {},
        [] { data().main.reset(); });
}
