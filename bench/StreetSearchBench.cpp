// Street searches at 100,000 streets: each street dialog's own search, run through the screen,
// against the same statement through raw QSqlQuery. SQLite runs on a scratch program folder;
// PostgreSQL also runs when VETRA_BENCH_PG holds "host port user database" (bench/run.sh).
// VETRA_BENCH_STREETS=n changes the number of streets.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaLoader.h"
#include "registers/records/streets/StreetDemoData.h"
#include "registers/records/streets/StreetViewSearch.h"
#include "registers/streets/TfrmPesquisaLograd.h"
#include "registers/streets/TfrmPesquisaLograd2.h"
#include "registers/streets/TfrmPesquisaLogradouro.h"

#include "WidgetBenchMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using vetra::db::ConnectionParams;
using vetra::db::Database;
using vetra::db::Engine;

// A set variable that does not parse as a number gives 0 here, and that 0 is passed on as the
// street target.
const qint64 kStreets = qEnvironmentVariableIsSet("VETRA_BENCH_STREETS")
    ? qEnvironmentVariable("VETRA_BENCH_STREETS").toLongLong()
    : 100'000;

// The two connections the dialogs use, on one engine at a time; each engine's data is made once.
struct Connections
{
    // Holds the SQLite file made for the run; as a member of the function-local static it lasts
    // until the process exits.
    QTemporaryDir dir;
    // Both aliases are created once and afterwards only rebound, so screens that captured them
    // keep working across engines.
    std::unique_ptr<Database> main;
    std::unique_ptr<Database> padrao;
    // The engine both aliases are bound to now, compared in useEngine to decide whether a rebind
    // is needed.
    Engine current = Engine::Sqlite;
    // One flag per engine, so each engine's schema and streets are built at most once per process.
    bool sqliteReady = false;
    bool postgresReady = false;
};

Connections &connections()
{
    // Built on first use, so the scratch folder is only made when a benchmark actually runs.
    static Connections c;
    return c;
}

bool postgresParams(ConnectionParams &p)
{
    // Four space-separated parts are needed, e.g. "localhost 5432 bench vetra" gives host
    // localhost, port 5432, user bench, database vetra; extra parts are ignored, and fewer leave
    // the PostgreSQL benchmarks skipped.
    const QStringList parts = qEnvironmentVariable("VETRA_BENCH_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 4)
        return false;
    p.engine = Engine::Postgres;
    p.host = parts[0];
    p.port = parts[1].toInt();
    p.user = parts[2];
    p.database = parts[3];
    return true;
}

// Binds both aliases to the engine, making its schema and streets the first time.
bool useEngine(Engine engine)
{
    Connections &c = connections();
    ConnectionParams p;
    if (engine == Engine::Postgres) {
        if (!postgresParams(p))
            return false;
    } else {
        p.engine = Engine::Sqlite;
        // The SQLite file sits in the scratch folder; its embedded schema is written there before
        // the first bind, and only then.
        p.database = QDir(c.dir.path()).filePath(QStringLiteral("zzoo01.sqlite"));
        if (!c.sqliteReady)
            vetra::db::SchemaLoader().createEmbedded(c.dir.path());
    }
    // The second alias differs only by its default namespace, so both point at the same database.
    ConnectionParams padrao = p;
    padrao.defaultNamespace = QStringLiteral("padrao");
    // On the first call both are created; later calls rebind only on an engine change, so calls on
    // the same engine skip this.
    if (!c.main) {
        c.main = std::make_unique<Database>(QStringLiteral("Vetra_ZPDR"), p);
        c.padrao = std::make_unique<Database>(QStringLiteral("DadosPadrao"), padrao);
    } else if (c.current != engine) {
        c.main->rebind(p);
        c.padrao->rebind(padrao);
    }
    c.current = engine;
    bool &ready = engine == Engine::Sqlite ? c.sqliteReady : c.postgresReady;
    if (!ready) {
        // PostgreSQL gets its schema through the main alias; SQLite already got it from
        // createEmbedded.
        if (engine == Engine::Postgres)
            vetra::db::SchemaLoader().apply(*c.main);
        vetra::registers::StreetDemoData::install(*c.main);
        // Demo streets are installed first and then grown to kStreets, once per engine.
        vetra::registers::StreetDemoData::grow(*c.main, kStreets);
        ready = true;
    }
    return true;
}

// The raw engine on the same statement: prepare, bind, run, read every value.
qint64 runRaw(Database &db, const QString &sql, const QVariantList &values)
{
    // Forward-only keeps the driver from caching rows. Values are bound by position, in the order
    // of the statement's ? markers.
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    q.exec();
    qint64 rows = 0;
    const int columns = q.record().count();
    // Every value is read and passed to DoNotOptimize, so the fetch cost is measured, not just the
    // row count.
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            benchmark::DoNotOptimize(q.value(i));
        ++rows;
    }
    return rows;
}

const QString kFrontagesByName = QStringLiteral(
    "select c.NOM_BAIR, a.NUM_SETR, a.NUM_QUDR, b.num_sequ_logr, b.NUM_LOGR, b.TIP_LOGR, b.nom_logr "
    "from padrao.testada a inner join padrao.LogradouroNome b on (a.NUM_LOGR = b.NUM_LOGR) "
    "left join padrao.Bairro c on (a.NUM_BAIR_OFIC = c.NUM_BAIR) "
    "where 1 = 1 and UPPER(b.nom_logr) like UPPER(?) escape '\\' order by b.nom_logr");
// The parameters are quadra then setor, so the raw run passes {301, 57} for setor 57 and quadra
// 301.
const QString kFrontagesByBlock = QStringLiteral(
    "select a.NUM_SETR, a.NUM_QUDR, a.IND_LADO_LOGR, b.num_sequ_logr, b.NUM_LOGR, b.TIP_LOGR, b.nom_logr "
    "from padrao.testada a inner join padrao.LogradouroNome b on (a.NUM_LOGR = b.NUM_LOGR) "
    "where a.sit_regt = 'A' and a.num_qudr = ? and a.num_setr = ?");
const QString kViewByName = QStringLiteral(
    "SELECT NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR, NOM_LOGR, NUM_BAIR, TIP_BAIR, NOM_BAIR "
    "FROM padrao.PesquisaLograd where 1=1 and UPPER(NOM_LOGR) like UPPER(?) escape '\\'");
const QString kViewByPrefix = QStringLiteral(
    "select NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR, NOM_LOGR, NOM_BAIR from padrao.PesquisaLograd "
    "where UPPER(NOM_LOGR) like UPPER(?) escape '\\'");

// One screen of each kind for the whole run, so the search alone is measured; it stays on the
// same Database objects when they move to the other engine, and lives until the process ends.
template <typename Screen>
Screen *screen()
{
    // Callers keep the result in a function-local static, so one screen of each kind is built and
    // never deleted.
    return new Screen;
}

using Bench = std::function<void(benchmark::State &)>;

Bench onEngine(Engine engine, std::function<qint64()> work)
{
    // useEngine runs before the timed loop, so first-time data building and rebinding stay out of
    // the measurement.
    return [engine, work](benchmark::State &state) {
        if (!useEngine(engine)) {
            state.SkipWithError("VETRA_BENCH_PG not set");
            return;
        }
        qint64 rows = 0;
        for (auto _ : state)
            rows = work();
        // The counter holds the row count of the last iteration only.
        state.counters["rows"] = double(rows);
    };
}

void registerAll()
{
    // Both engines register the same eight benchmarks; without VETRA_BENCH_PG the PostgreSQL ones
    // skip at run time.
    for (Engine engine : {Engine::Sqlite, Engine::Postgres}) {
        const std::string e = engine == Engine::Sqlite ? "Sqlite" : "Postgres";
        const std::vector<std::pair<std::string, std::function<qint64()>>> all{
            {"Lograd2Name_Screen", [] {
                 // The static is shared by the SQLite and PostgreSQL benchmarks, so the same
                 // dialog runs on whichever engine is bound.
                 static auto *dlg = screen<TfrmPesquisaLograd2>();
                 dlg->mkeLograd->setText(QStringLiteral("HELENA GOMES"));
                 dlg->bmpLocalizarClick();
                 return qint64(dlg->qryPrincipal().recordCount());
             }},
            {"Lograd2Name_Raw", [] {
                 return runRaw(*connections().main, kFrontagesByName, {QStringLiteral("%HELENA GOMES%")});
             }},
            {"LogradBlock_Screen", [] {
                 static auto *dlg = screen<TfrmPesquisaLograd>();
                 dlg->cmbSelecao->setCurrentText(QStringLiteral("Setor + Quadra"));
                 dlg->edtSetor->setText(QStringLiteral("57"));
                 dlg->edtQuadra->setText(QStringLiteral("301"));
                 dlg->bmpLocalizarClick();
                 return qint64(dlg->qryPrincipal().recordCount());
             }},
            {"LogradBlock_Raw", [] {
                 return runRaw(*connections().padrao, kFrontagesByBlock, {301, 57});
             }},
            {"ConsultaName_Screen", [] {
                 static auto *dlg = screen<TfrmPesquisaLogradouro>();
                 dlg->edtLograd->setText(QStringLiteral("SEBASTIÃO XAVIER"));
                 dlg->BitBtn1Click();
                 return qint64(dlg->qryPrincipal().recordCount());
             }},
            {"ConsultaName_Raw", [] {
                 return runRaw(*connections().padrao, kViewByName, {QStringLiteral("%SEBASTIÃO XAVIER%")});
             }},
            {"ViewPrefix_Query", [] {
                 vetra::db::Query q(*connections().main);
                 vetra::registers::StreetViewSearch::byNamePrefix(QStringLiteral("ANTÔNIO AL")).run(q);
                 return qint64(q.recordCount());
             }},
            {"ViewPrefix_Raw", [] {
                 return runRaw(*connections().main, kViewByPrefix, {QStringLiteral("ANTÔNIO AL%")});
             }},
        };
        for (const auto &[name, work] : all) {
            // Names follow BM_<engine>_<work>, e.g. BM_Sqlite_Lograd2Name_Screen; each runs for at
            // least one second.
            benchmark::RegisterBenchmark(("BM_" + e + "_" + name).c_str(), onEngine(engine, work))
                ->Unit(benchmark::kMillisecond)
                ->MinTime(1.0);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    return vetra::bench::runWidgetBenchmarks(
        argc, argv, registerAll,
        [] {
            // Releases both aliases once the benchmarks are done; the Connections object and its
            // folder remain until exit.
            connections().padrao.reset();
            connections().main.reset();
        });
}
