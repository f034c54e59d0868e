// The conference report's sheet (TfrmRelConferencia) over a year of the laboratory's protocols
// (9 districts x 48 weekly protocols of 14 bulletins and 56 samples, two exams a sample): the
// records reader, a fixed number of statements per sheet grouped in memory, against the per-row
// form it replaced (a batch statement per sample code, then the exams and the quality flags per
// line), for one protocol of 56 samples and for the 36 protocols of a month. SQLite on a scratch
// file; PostgreSQL too when VETRA_BENCH_PG holds "host port user database" (bench/run.sh).
// Before timing, both forms must give the same sheet. VETRA_BENCH_MONTHS=n changes the year.

#include "lab_intake/records/protocols/ConferenceSheet.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"

#include "BenchDatabase.h"
#include "BenchMain.h"
#include "SyntheticVolume.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

using vetra::db::Database;
using vetra::db::Query;
using vetra::lab_intake::ConferenceLine;
using vetra::lab_intake::ConferenceSelection;
using vetra::lab_intake::ConferenceSheet;

// Builds the volume with its month count taken from VETRA_BENCH_MONTHS, 12 when unset, and the
// other fields left at the LabProtocolVolume defaults. It is rebuilt on each call, so the fill,
// the selections and run() all see the same setting.
vetra::bench::LabProtocolVolume volume()
{
    vetra::bench::LabProtocolVolume v;
    v.months = vetra::bench::setting("VETRA_BENCH_MONTHS", 12);
    return v;
}

constexpr int kMonth = 4; // the fifth month, whichever the year's length (at least five months)

// ---- the per-row form, as the report read its sheet before (reference only) ----

namespace per_row {

// One exam as the sheet prints it: the sample type's abbreviation, the method's name and the
// result's name.
struct Exam
{
    QString material, metodo, result;
};

// Appends the trimmed batch number unless it is empty or its text already occurs in the list
// joined by newlines. The check is a substring match, so "12" is skipped when "123" is already
// there.
void addBatch(QStringList &batches, const QString &batch)
{
    const QString trimmed = batch.trimmed();
    if (!trimmed.isEmpty() && !batches.join(QLatin1Char('\n')).contains(trimmed))
        batches << trimmed;
}

// Fills the two batch lists in the header. It first reads the distinct sample codes of the sheet's
// bulletins, then one batch statement per code. By Id_exame order, the first exam's batch goes to
// firstMethodBatches and the second's to secondMethodBatches. With 56 distinct codes that is 57
// statements.
void fillBatchLists(Database &db, ConferenceSheet &sheet)
{
    // Without the institution, the district, and either a typed code or a protocol number, the
    // lists stay empty.
    if (sheet.numinca.isEmpty() || sheet.numdistrito.isEmpty() || (sheet.typedCode.isEmpty() && sheet.numproto.isEmpty()))
        return;
    Query samples(db);
    samples.add(QStringLiteral("select distinct a.Codamostra from exame a"));
    samples.add(QStringLiteral("left join zk740041 b on (a.Numinca = b.numinca and a.Numdistrito = b.numdistrito"));
    samples.add(QStringLiteral("and a.Numboletim = b.numboletim)"));
    samples.add(QStringLiteral("where a.Numinca = :pnuminca and a.Numdistrito = :pnumdistrito"));
    // When both a protocol number and a typed code are set, both filters apply.
    if (!sheet.numproto.isEmpty())
        samples.add(QStringLiteral("and b.numproto = :pnumproto"));
    if (!sheet.typedCode.isEmpty())
        samples.add(QStringLiteral("and upper(b.codlab) = upper(:pcodlab)"));
    samples.add(QStringLiteral("order by a.Codamostra"));
    samples.bind(QStringLiteral("pnuminca"), sheet.numinca.toInt());
    samples.bind(QStringLiteral("pnumdistrito"), sheet.numdistrito.toInt());
    if (!sheet.numproto.isEmpty())
        samples.bind(QStringLiteral("pnumproto"), sheet.numproto.toInt());
    if (!sheet.typedCode.isEmpty())
        samples.bind(QStringLiteral("pcodlab"), sheet.typedCode);
    samples.open();

    Query batches(db);
    batches.add(QStringLiteral("select c.Numero_lote from exame a"));
    batches.add(QStringLiteral("left join lote_exame c on (a.id_lote_exame = c.id_lote_exame)"));
    batches.add(QStringLiteral("where a.Numinca = :pnuminca and a.Numdistrito = :pnumdistrito"));
    batches.add(QStringLiteral("and a.Codamostra = :pcodamostra"));
    batches.add(QStringLiteral("order by a.Id_exame"));
    batches.add(QStringLiteral("limit 2"));
    // The one batch query is rebound and reopened for every sample code. Its limit of 2 keeps only
    // the first two exams.
    for (samples.first(); !samples.eof(); samples.next()) {
        batches.bind(QStringLiteral("pnuminca"), sheet.numinca.toInt());
        batches.bind(QStringLiteral("pnumdistrito"), sheet.numdistrito.toInt());
        batches.bind(QStringLiteral("pcodamostra"), samples.field(0).asString());
        batches.open();
        if (batches.recordCount() > 0)
            addBatch(sheet.firstMethodBatches, batches.value(0, 0).toString());
        if (batches.recordCount() > 1)
            addBatch(sheet.secondMethodBatches, batches.value(1, 0).toString());
    }
}

// One statement per line: the exams of this sample in this bulletin, in Id_exame order. The
// institution and district come from the sheet header, not from the line.
QList<Exam> examsOf(Database &db, const ConferenceSheet &sheet, const ConferenceLine &line)
{
    Query q(db);
    q.add(QStringLiteral("select b.Numero_lote, c.nome as metodo, d.nome as result, e.nome as Nome_tipo_amostra"));
    q.add(QStringLiteral("from exame a"));
    q.add(QStringLiteral("left join lote_exame b on (a.id_lote_exame = b.id_lote_exame)"));
    q.add(QStringLiteral("left join tipo_metodo_exame c on (a.Id_tipo_metodo_exame = c.Id_tipo_metodo_exame)"));
    q.add(QStringLiteral("left join Tipo_resultado d on (a.Id_Tipo_resultado = d.Id_Tipo_resultado)"));
    q.add(QStringLiteral("left join tipo_amostra e on (a.Id_tipo_amostra = e.Id_tipo_amostra)"));
    q.add(QStringLiteral("where a.numinca = :pnuminca and a.numdistrito = :pnumdistrito"));
    q.add(QStringLiteral("and a.numboletim = :pnumboletim and a.codamostra = :pcodamostra"));
    q.add(QStringLiteral("order by a.Id_exame"));
    q.bind(QStringLiteral("pnuminca"), sheet.numinca.toInt());
    q.bind(QStringLiteral("pnumdistrito"), sheet.numdistrito.toInt());
    q.bind(QStringLiteral("pnumboletim"), line.numboletim);
    q.bind(QStringLiteral("pcodamostra"), line.codamostra);
    q.open();
    QList<Exam> exams;
    for (q.first(); !q.eof(); q.next()) {
        exams.append({vetra::lab_intake::materialAbbreviation(q.field(QStringLiteral("Nome_tipo_amostra")).asString()),
                      q.field(QStringLiteral("metodo")).asString(), q.field(QStringLiteral("result")).asString()});
    }
    return exams;
}

// One statement per line: the sample's distinct quality flags in id order, each cut to its first
// three characters and joined with '-'. For example, "Hemolysed" and "Lipaemic" give "Hem-Lip".
// With no flags the result is empty.
QString qualityOf(Database &db, int numinca, const ConferenceLine &line)
{
    Query q(db);
    q.add(QStringLiteral("select distinct b.Id_tipo_qualidade_amostra, b.nome from Exame_Tipo_qualidade_amostra a"));
    q.add(QStringLiteral("left join Tipo_qualidade_amostra b on (a.Id_tipo_qualidade_amostra = b.Id_tipo_qualidade_amostra)"));
    q.add(QStringLiteral("where a.numinca = :pnuminca and a.numdistrito = :pnumdistrito"));
    q.add(QStringLiteral("and a.numboletim = :pnumboletim and a.codamostra = :pcodamostra"));
    q.add(QStringLiteral("order by b.Id_tipo_qualidade_amostra"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumdistrito"), line.numdistrito);
    q.bind(QStringLiteral("pnumboletim"), line.numboletim);
    q.bind(QStringLiteral("pcodamostra"), line.codamostra);
    q.open();
    QStringList parts;
    for (q.first(); !q.eof(); q.next())
        parts << q.field(QStringLiteral("nome")).asString().left(3);
    return parts.join(QLatin1Char('-'));
}

// Counts the distinct bulletins and samples of the sheet's institution and district whose lab code
// matches codlab, ignoring case. The query yields a single row.
void fillTotals(Database &db, ConferenceSheet &sheet, const QVariant &codlab)
{
    Query q(db);
    q.add(QStringLiteral("select count(distinct a.numboletim) as qtBoletim, count(distinct a.codamostra) as qtAmostra"));
    q.add(QStringLiteral("from zk740042 a"));
    q.add(QStringLiteral("left join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito"));
    q.add(QStringLiteral("and a.numboletim = b.numboletim)"));
    q.add(QStringLiteral("where a.numinca = :pnuminca and a.numdistrito = :pnumdistrito"));
    q.add(QStringLiteral("and upper(b.codlab) = upper(:pcodlab)"));
    q.bind(QStringLiteral("pnuminca"), sheet.numinca.toInt());
    q.bind(QStringLiteral("pnumdistrito"), sheet.numdistrito.toInt());
    q.bind(QStringLiteral("pcodlab"), codlab);
    q.open();
    sheet.qtBoletim = q.field(QStringLiteral("qtBoletim")).asInt();
    sheet.qtAmostra = q.field(QStringLiteral("qtAmostra")).asInt();
}

// Maps the trimmed returned flag: "0" gives "Aceita", "1" gives "Devolvida", and anything else,
// empty included, gives an empty string.
QString obsOf(const QString &devolvida)
{
    const QString flag = devolvida.trimmed();
    if (flag == QLatin1String("0"))
        return QStringLiteral("Aceita");
    if (flag == QLatin1String("1"))
        return QStringLiteral("Devolvida");
    return {};
}

// Per-row reader. It runs one header query and the batch lists, then two statements per line, then
// the totals. For one protocol of 56 samples with distinct codes that is 1 + 57 + 56 + 56 + 1 =
// 171 statements.
ConferenceSheet read(Database &db, int numinca, const ConferenceSelection &selection)
{
    ConferenceSheet sheet;
    Query q(db);
    q.add(QStringLiteral("select a.numdistrito, a.numboletim, a.codamostra, b.numproto, b.codlab, a.nomecao,"));
    q.add(QStringLiteral("a.LabAmostraDevolvida, a.resultamostra, a.dtresultamostra, a.confamostra, a.dtconfamostra,"));
    q.add(QStringLiteral("c.cdauxsan, a.numinca from zk740042 a"));
    q.add(QStringLiteral("left join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito"));
    q.add(QStringLiteral("and a.numboletim = b.numboletim)"));
    q.add(QStringLiteral("left join zk740006 c on (c.nridedis = 0 and a.respconfamostra = c.cdauxsan)"));
    q.add(QStringLiteral("where a.numinca = :pnuminca"));
    // A valid protocol number selects by protocol; otherwise the selection's lab code is matched,
    // ignoring case.
    const bool byProtocol = selection.numproto.isValid();
    q.add(byProtocol ? QStringLiteral("and b.numproto = :pnumproto") : QStringLiteral("and upper(b.codlab) = upper(:pcodlab)"));
    q.add(QStringLiteral("order by a.numboletim, a.codamostra"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    if (byProtocol)
        q.bind(QStringLiteral("pnumproto"), selection.numproto);
    else
        q.bind(QStringLiteral("pcodlab"), selection.codlab);
    q.open();
    // No rows gives a default sheet: no lines, no printing time, zero totals.
    if (q.isEmpty())
        return sheet;

    sheet.printedAt = db.serverNow();
    // typedCode is kept only for a selection by code, so fillBatchLists filters by lab code only
    // in that case.
    sheet.typedCode = byProtocol ? QString() : selection.codlab;
    q.first();
    sheet.numdistrito = q.field(QStringLiteral("numdistrito")).asString();
    sheet.numinca = q.field(QStringLiteral("numinca")).asString();
    // The header fields come from the first row, which is in bulletin, then sample, order.
    sheet.numproto = q.field(QStringLiteral("numproto")).asString();
    sheet.codlab = q.field(QStringLiteral("codlab")).asString();
    fillBatchLists(db, sheet);

    for (; !q.eof(); q.next()) {
        ConferenceLine line;
        line.numdistrito = q.field(QStringLiteral("numdistrito")).asInt();
        line.numboletim = q.field(QStringLiteral("numboletim")).asInt();
        line.codamostra = q.field(QStringLiteral("codamostra")).asString();
        // Column text is "sample code - dog name".
        line.QRDBText2 = line.codamostra + QStringLiteral(" - ") + q.field(QStringLiteral("nomecao")).asString();
        const QList<Exam> exams = examsOf(db, sheet, line);
        // Only the first two exams are printed. A third or later exam leaves no trace on the line.
        if (!exams.isEmpty()) {
            line.qrlMaterial1 = exams.at(0).material;
            line.qrlMetodo1 = exams.at(0).metodo;
            line.qrlResult1 = exams.at(0).result;
        }
        if (exams.size() > 1) {
            line.qrlMaterial2 = exams.at(1).material;
            line.qrlMetodo2 = exams.at(1).metodo;
            line.qrlResult2 = exams.at(1).result;
        }
        line.qrlResultFinal = q.field(QStringLiteral("resultamostra")).asString();
        line.qrlObs = obsOf(q.field(QStringLiteral("LabAmostraDevolvida")).asString());
        // The date printed is the confirmation date only, without its time.
        line.qrlData = vetra::ui::formatDate(q.field(QStringLiteral("dtconfamostra")).asDateTime().date());
        line.qrlUsuario = q.field(QStringLiteral("cdauxsan")).asString();
        // The quality lookup takes the institution from the argument and the district from the
        // line.
        line.qrlQualidadeAmostra = qualityOf(db, numinca, line);
        sheet.lines.append(line);
    }
    // The totals use the lab code of the last row read.
    q.last();
    fillTotals(db, sheet, q.field(QStringLiteral("codlab")).asVariant());
    return sheet;
}

} // namespace per_row

// ---- data and comparison ----

// What a sheet prints, but its printing time: the header line, every column and the totals.
QStringList printed(const ConferenceSheet &sheet)
{
    // The header line and the totals come first. Then each line is its bulletin number and twelve
    // columns joined by '|'. Leaving out printedAt lets two reads made at different moments
    // compare equal.
    QStringList out{sheet.headerLine(), QString::number(sheet.qtBoletim), QString::number(sheet.qtAmostra)};
    for (const ConferenceLine &l : sheet.lines) {
        out << QStringList{QString::number(l.numboletim), l.QRDBText2, l.qrlMaterial1, l.qrlMetodo1, l.qrlResult1,
                           l.qrlMaterial2, l.qrlMetodo2, l.qrlResult2, l.qrlResultFinal, l.qrlObs, l.qrlData,
                           l.qrlUsuario, l.qrlQualidadeAmostra}
                   .join(QLatin1Char('|'));
    }
    return out;
}

using vetra::bench::Engine;

// The engine's database with its volume filled in, made on first use; nullptr without PostgreSQL.
vetra::bench::EngineDatabases &engines()
{
    // Static, so the volume is filled once per process, on first use. main's teardown closes these
    // databases.
    static vetra::bench::EngineDatabases e([](Database &db) { vetra::bench::fillLabProtocols(db, volume()); },
                                           QStringLiteral("conference"));
    return e;
}

Database *database(Engine engine) { return engines().get(engine); }

// The protocols read: one of district 3000 in the month's second week, or all of the month.
QList<ConferenceSelection> selections(bool month)
{
    // In month mode there is one selection per week and district, weeksPerMonth × districts in
    // all, with district d numbered d × 1000. Otherwise only week 1 of district 3000 is kept.
    const auto v = volume();
    QList<ConferenceSelection> out;
    for (int week = 0; week < vetra::bench::LabProtocolVolume::weeksPerMonth; ++week) {
        for (int d = 1; d <= vetra::bench::LabProtocolVolume::districts; ++d) {
            if (month || (week == 1 && d == 3))
                out.append(ConferenceSelection{v.protocolNumber(kMonth, week, d * 1000), {}});
        }
    }
    return out;
}

using Reader = std::function<ConferenceSheet(Database &, int, const ConferenceSelection &)>;

// Skips when the engine has no database. Before timing, every selection must print the same sheet
// under both forms, or the benchmark is skipped. The timed loop then reads every selection with
// the given reader.
void run(benchmark::State &state, Engine engine, bool month, const Reader &reader)
{
    Database *db = database(engine);
    if (!db) {
        state.SkipWithError("VETRA_BENCH_PG not set");
        return;
    }
    const int numinca = volume().numinca;
    const QList<ConferenceSelection> chosen = selections(month);
    for (const ConferenceSelection &s : chosen) {
        // Both sides are compared through printed(), so only what a sheet prints counts, not its
        // printing time.
        if (printed(vetra::lab_intake::readConferenceSheet(*db, numinca, s)) != printed(per_row::read(*db, numinca, s))) {
            state.SkipWithError("the two forms give different sheets");
            return;
        }
    }
    qint64 lines = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter holds the lines of one pass over the selections, not
        // a running total.
        lines = 0;
        for (const ConferenceSelection &s : chosen)
            lines += reader(*db, numinca, s).lines.size();
    }
    state.counters["sheets"] = double(chosen.size());
    state.counters["lines"] = double(lines);
    // Items processed is iterations × lines per pass. For example, 10 iterations over 56 lines
    // give 560.
    state.SetItemsProcessed(state.iterations() * lines);
}

void registerAll()
{
    // registerForms passes the scope as an index into the names below: 0 runs "Protocol56" (one
    // protocol) and 1 runs "Month36" (the month).
    const auto form = [](benchmark::State &state, Engine engine, int scope, const Reader &reader) {
        run(state, engine, scope == 1, reader);
    };
    // Both readers are registered under the same two scopes, the records reader before the per-row
    // form.
    vetra::bench::registerForms("BM_Conference", {"Protocol56", "Month36"}, Reader(vetra::lab_intake::readConferenceSheet),
                                Reader(per_row::read), form);
}

} // namespace

int main(int argc, char **argv)
{
    // Runs the registered benchmarks, then closes the engine databases once they have finished.
    return vetra::bench::runBenchmarks(argc, argv, registerAll, nullptr, [] { engines().close(); });
}
