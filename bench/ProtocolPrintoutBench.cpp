// The "Protocolo de Amostras" printout (TfrmRelProtocolo2) over a year of the laboratory's
// protocols (9 districts x 48 weekly protocols of 14 bulletins and 56 samples): the records
// reader, the samples of the protocol in one statement grouped in memory, against the per-row form
// it replaced (a sample statement per bulletin), for one protocol and for the 36 protocols of a
// month printed one after another. SQLite on a scratch file; PostgreSQL too when VETRA_BENCH_PG
// holds "host port user database" (bench/run.sh). Before timing, both forms must give the same
// printout. VETRA_BENCH_MONTHS=n changes the year.

#include "lab_intake/records/protocols/ProtocolPrintout.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include "BenchDatabase.h"
#include "BenchMain.h"
#include "SyntheticVolume.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

using vetra::db::Database;
using vetra::db::Query;
using vetra::lab_intake::ProtocolBand;
using vetra::lab_intake::ProtocolBulletinRow;
using vetra::lab_intake::ProtocolPrintout;

vetra::bench::LabProtocolVolume volume()
{
    vetra::bench::LabProtocolVolume v;
    v.months = vetra::bench::setting("VETRA_BENCH_MONTHS", 12);
    return v;
}

constexpr int kMonth = 4; // the fifth month

// ---- the per-row form, as the printout read its data before (reference only) ----

namespace per_row {

QStringList materials(Database &db, int numinca, int numproto)
{
    Query q(db);
    q.add(QStringLiteral("select distinct coalesce(c.nome, '') as material from zk740042 a"));
    q.add(QStringLiteral("left join zk740041 b on (a.numboletim = b.numboletim and a.numdistrito = b.numdistrito"));
    q.add(QStringLiteral("and a.numinca = b.numinca)"));
    q.add(QStringLiteral("left join tipo_amostra c on (b.tipomat = c.id_tipo_amostra)"));
    q.add(QStringLiteral("where a.numinca = :pnuminca and b.numproto = :pnumproto"));
    q.add(QStringLiteral("order by material"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.field(QStringLiteral("material")).asString();
    return names;
}

int sampleCount(Database &db, int numinca, int numproto)
{
    Query q(db);
    q.add(QStringLiteral("select count(*) as valor from zk740042 a"));
    q.add(QStringLiteral("left join zk740041 b on (a.numboletim = b.numboletim and a.numdistrito = b.numdistrito"));
    q.add(QStringLiteral("and a.numinca = b.numinca)"));
    q.add(QStringLiteral("where a.numinca = :pnuminca and b.numproto = :pnumproto"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.open();
    return q.field(QStringLiteral("valor")).asInt();
}

QList<std::pair<QString, QString>> samplesOf(Database &db, const ProtocolBulletinRow &row)
{
    Query q(db);
    q.add(QStringLiteral("select nomecao, codamostra from zk740042"));
    q.add(QStringLiteral("where numboletim = :pnumboletim and numinca = :pnuminca and numdistrito = :pnumdistrito"));
    q.add(QStringLiteral("order by codamostra"));
    q.bind(QStringLiteral("pnumboletim"), row.numboletim);
    q.bind(QStringLiteral("pnuminca"), row.numinca);
    q.bind(QStringLiteral("pnumdistrito"), row.numdistrito);
    q.open();
    QList<std::pair<QString, QString>> samples;
    for (q.first(); !q.eof(); q.next())
        samples.append({q.field(QStringLiteral("codamostra")).asString(), q.field(QStringLiteral("nomecao")).asString()});
    return samples;
}

ProtocolPrintout read(Database &db, int numinca, const QList<ProtocolBulletinRow> &qryPrincipal, int vTotalBoletim)
{
    const QString notLocated = QStringLiteral("Não localizado.");
    ProtocolPrintout out;
    out.totalBoletim = vTotalBoletim;
    QStringList names;
    if (!qryPrincipal.isEmpty()) {
        const ProtocolBulletinRow &first = qryPrincipal.first();
        out.district = vetra::lab_intake::protocolDistrictText(first.numdistrito);
        out.numproto = QString::number(first.numproto);
        out.totalAmostras = sampleCount(db, numinca, first.numproto);
        names = materials(db, numinca, first.numproto);
    }
    out.materialFirst = names.isEmpty() ? notLocated : names.first();
    out.materialLast = names.isEmpty() ? QStringLiteral("Material: ") + notLocated
                                       : QStringLiteral("Material: ") + names.last();
    for (qsizetype i = 0; i < qryPrincipal.size(); i += ProtocolBand::slotCount) {
        ProtocolBand band;
        for (int k = 0; k < ProtocolBand::slotCount && i + k < qryPrincipal.size(); ++k) {
            const ProtocolBulletinRow &row = qryPrincipal.at(i + k);
            band.places[k].filled = true;
            band.places[k].numboletim = row.numboletim;
            band.places[k].samples = samplesOf(db, row);
        }
        out.bands.append(band);
    }
    return out;
}

} // namespace per_row

// ---- data and comparison ----

// Everything the printout prints: the title band's texts and each band's slots and lines.
QStringList printed(const ProtocolPrintout &p)
{
    QStringList out{p.district, p.numproto, QString::number(p.totalBoletim), QString::number(p.totalAmostras),
                    p.materialFirst, p.materialLast};
    for (const ProtocolBand &band : p.bands) {
        QStringList places;
        for (const auto &slot : band.places)
            places << slot.caption() + slot.number();
        out << places.join(QLatin1Char('|'));
        for (int line = 0; line < band.lineCount(); ++line) {
            QStringList cells;
            for (int k = 0; k < ProtocolBand::slotCount; ++k)
                cells << band.code(k, line) + band.dogName(k, line);
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

using vetra::bench::Engine;

// The engine's database with its volume filled in, made on first use; nullptr without PostgreSQL.
vetra::bench::EngineDatabases &engines()
{
    static vetra::bench::EngineDatabases e([](Database &db) { vetra::bench::fillLabProtocols(db, volume()); },
                                           QStringLiteral("protocols"));
    return e;
}

Database *database(Engine engine) { return engines().get(engine); }

// The print sequence's qryPrincipal for a protocol: its bulletins in district and number order.
QList<ProtocolBulletinRow> bulletinsOf(Database &db, int numinca, int numproto)
{
    Query q(db);
    q.add(QStringLiteral("select numdistrito, numproto, numinca, numboletim from zk740041"));
    q.add(QStringLiteral("where numinca = :pnuminca and numproto = :pnumproto order by numdistrito, numboletim"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.open();
    QList<ProtocolBulletinRow> rows;
    for (q.first(); !q.eof(); q.next())
        rows.append({q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt(), q.field(3).asInt()});
    return rows;
}

// One protocol of district 3000 in the month's second week, or every protocol of the month.
QList<QList<ProtocolBulletinRow>> protocols(Database &db, bool month)
{
    const auto v = volume();
    QList<QList<ProtocolBulletinRow>> out;
    for (int week = 0; week < vetra::bench::LabProtocolVolume::weeksPerMonth; ++week) {
        for (int d = 1; d <= vetra::bench::LabProtocolVolume::districts; ++d) {
            if (month || (week == 1 && d == 3))
                out.append(bulletinsOf(db, v.numinca, v.protocolNumber(kMonth, week, d * 1000)));
        }
    }
    return out;
}

using Reader = std::function<ProtocolPrintout(Database &, int, const QList<ProtocolBulletinRow> &, int)>;

void run(benchmark::State &state, Engine engine, bool month, const Reader &reader)
{
    Database *db = database(engine);
    if (!db) {
        state.SkipWithError("VETRA_BENCH_PG not set");
        return;
    }
    const int numinca = volume().numinca;
    const QList<QList<ProtocolBulletinRow>> chosen = protocols(*db, month);
    for (const auto &rows : chosen) {
        if (printed(vetra::lab_intake::readProtocolPrintout(*db, numinca, rows, int(rows.size())))
            != printed(per_row::read(*db, numinca, rows, int(rows.size())))) {
            state.SkipWithError("the two forms give different printouts");
            return;
        }
    }
    qint64 bulletins = 0;
    for (auto _ : state) {
        bulletins = 0;
        for (const auto &rows : chosen) {
            const ProtocolPrintout p = reader(*db, numinca, rows, int(rows.size()));
            for (const ProtocolBand &band : p.bands)
                bulletins += std::count_if(band.places.cbegin(), band.places.cend(), [](const auto &s) { return s.filled; });
        }
    }
    state.counters["protocols"] = double(chosen.size());
    state.counters["bulletins"] = double(bulletins);
    state.SetItemsProcessed(state.iterations() * bulletins);
}

void registerAll()
{
    const auto form = [](benchmark::State &state, Engine engine, int scope, const Reader &reader) {
        run(state, engine, scope == 1, reader);
    };
    vetra::bench::registerForms("BM_ProtocolPrintout", {"Protocol14", "Month36"}, Reader(vetra::lab_intake::readProtocolPrintout),
                                Reader(per_row::read), form);
}

} // namespace

int main(int argc, char **argv)
{
    return vetra::bench::runBenchmarks(argc, argv, registerAll, nullptr, [] { engines().close(); });
}
