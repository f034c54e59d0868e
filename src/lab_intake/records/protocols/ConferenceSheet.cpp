#include "lab_intake/records/protocols/ConferenceSheet.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"

#include <QHash>
#include <utility>

namespace vetra::lab_intake {

namespace {

using vetra::db::Query;

struct Exam
{
    QString material, metodo, result;
};

// A bulletin number and sample code, as a line looks up its exams.
using ExamKey = std::pair<int, QString>;

// A sample as the quality table names it.
struct SampleKey
{
    int numdistrito = 0;
    int numboletim = 0;
    QString codamostra;

    bool operator==(const SampleKey &) const = default;
};

size_t qHash(const SampleKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.numdistrito, key.numboletim, key.codamostra);
}

QString listText(const QStringList &batches)
{
    return batches.isEmpty() ? QStringLiteral(" não informado.") : batches.join(QLatin1Char('\n'));
}

// A batch goes in once: not when blank, nor when the list's text already holds it.
void addBatch(QStringList &batches, const QString &batch)
{
    const QString trimmed = batch.trimmed();
    if (!trimmed.isEmpty() && !batches.join(QLatin1Char('\n')).contains(trimmed))
        batches << trimmed;
}

// The selection's bulletins in inquiry :pnuminca, as a subquery of the given columns of zk740041.
// Read through it, each statement starts from the protocol's (or code's) bulletins rather than
// from every sample of the inquiry.
QString selectedBulletins(const QString &columns, bool byProtocol)
{
    return QStringLiteral("(select ") + columns + QStringLiteral(" from zk740041 p where p.numinca = :pnuminca and ")
           + (byProtocol ? QStringLiteral("p.numproto = :pnumproto") : QStringLiteral("upper(p.codlab) = upper(:pcodlab)"))
           + QLatin1Char(')');
}

void bindSelection(Query &q, const ConferenceSelection &selection)
{
    if (selection.numproto.isValid())
        q.bind(QStringLiteral("pnumproto"), selection.numproto);
    else
        q.bind(QStringLiteral("pcodlab"), selection.codlab);
}

// The first- and second-method batches of the listed samples: per sample code of the first
// listed district that has exams in the protocol (or under the typed code), in code order, the
// batches of its first two exams in that district, whatever their bulletin.
void fillBatchLists(vetra::db::Database &db, ConferenceSheet &sheet)
{
    if (sheet.numinca.isEmpty() || sheet.numdistrito.isEmpty() || (sheet.typedCode.isEmpty() && sheet.numproto.isEmpty()))
        return;
    Query q(db);
    q.add(QStringLiteral("select a.Codamostra, c.Numero_lote from exame a"));
    q.add(QStringLiteral("left join lote_exame c on (a.id_lote_exame = c.id_lote_exame)"));
    q.add(QStringLiteral("where a.Numinca = :pnuminca and a.Numdistrito = :pnumdistrito"));
    // The codes with an exam on a bulletin of the district in the protocol (and under the code).
    q.add(QStringLiteral("and a.Codamostra in (select x.Codamostra from exame x"));
    q.add(QStringLiteral("where x.Numinca = :pnuminca and x.Numdistrito = :pnumdistrito"));
    q.add(QStringLiteral("and x.Numboletim in (select b.numboletim from zk740041 b"));
    q.add(QStringLiteral("where b.numinca = :pnuminca and b.numdistrito = :pnumdistrito"));
    if (!sheet.numproto.isEmpty())
        q.add(QStringLiteral("and b.numproto = :pnumproto"));
    if (!sheet.typedCode.isEmpty())
        q.add(QStringLiteral("and upper(b.codlab) = upper(:pcodlab)"));
    q.add(QStringLiteral("))"));
    q.add(QStringLiteral("order by a.Codamostra, a.Id_exame"));
    q.bind(QStringLiteral("pnuminca"), sheet.numinca.toInt());
    q.bind(QStringLiteral("pnumdistrito"), sheet.numdistrito.toInt());
    if (!sheet.numproto.isEmpty())
        q.bind(QStringLiteral("pnumproto"), sheet.numproto.toInt());
    if (!sheet.typedCode.isEmpty())
        q.bind(QStringLiteral("pcodlab"), sheet.typedCode);
    q.open();

    // The codes in the statement's order, each with its batches in exam order.
    QList<QString> codes;
    QHash<QString, QStringList> batchesOf;
    for (q.first(); !q.eof(); q.next()) {
        const QString code = q.field(0).asString();
        auto found = batchesOf.find(code);
        if (found == batchesOf.end()) {
            codes << code;
            found = batchesOf.insert(code, {});
        }
        found->append(q.field(1).asString());
    }
    for (const QString &code : codes) {
        const QStringList &batches = batchesOf[code];
        addBatch(sheet.firstMethodBatches, batches.at(0));
        if (batches.size() > 1)
            addBatch(sheet.secondMethodBatches, batches.at(1));
    }
}

// The exams of the listed samples' bulletin numbers in the first listed district, by bulletin and
// code, each in exam order: a line shows the exams of its bulletin number and code there.
QHash<ExamKey, QList<Exam>> readExams(vetra::db::Database &db, const ConferenceSheet &sheet, int numinca,
                                        const ConferenceSelection &selection)
{
    const bool byProtocol = selection.numproto.isValid();
    Query q(db);
    q.add(QStringLiteral("select a.numboletim, a.codamostra, b.Numero_lote, c.nome as metodo, d.nome as result,"));
    q.add(QStringLiteral("e.nome as Nome_tipo_amostra from exame a"));
    q.add(QStringLiteral("left join lote_exame b on (a.id_lote_exame = b.id_lote_exame)"));
    q.add(QStringLiteral("left join tipo_metodo_exame c on (a.Id_tipo_metodo_exame = c.Id_tipo_metodo_exame)"));
    q.add(QStringLiteral("left join Tipo_resultado d on (a.Id_Tipo_resultado = d.Id_Tipo_resultado)"));
    q.add(QStringLiteral("left join tipo_amostra e on (a.Id_tipo_amostra = e.Id_tipo_amostra)"));
    // Every bulletin number of the selection: a few more than the lines' own, never fewer.
    q.add(QStringLiteral("where a.numinca = :psheetinca and a.numdistrito = :pnumdistrito"));
    q.add(QStringLiteral("and a.numboletim in ") + selectedBulletins(QStringLiteral("p.numboletim"), byProtocol));
    q.add(QStringLiteral("order by a.Id_exame"));
    q.bind(QStringLiteral("psheetinca"), sheet.numinca.toInt());
    q.bind(QStringLiteral("pnumdistrito"), sheet.numdistrito.toInt());
    q.bind(QStringLiteral("pnuminca"), numinca);
    bindSelection(q, selection);
    q.open();
    QHash<ExamKey, QList<Exam>> exams;
    for (q.first(); !q.eof(); q.next()) {
        exams[{q.field(QStringLiteral("numboletim")).asInt(), q.field(QStringLiteral("codamostra")).asString()}].append(
            {materialAbbreviation(q.field(QStringLiteral("Nome_tipo_amostra")).asString()),
             q.field(QStringLiteral("metodo")).asString(), q.field(QStringLiteral("result")).asString()});
    }
    return exams;
}

// The quality flags of the selection's samples, by sample: the first three letters of each
// distinct flag in flag order, joined by "-".
QHash<SampleKey, QString> readQuality(vetra::db::Database &db, int numinca, const ConferenceSelection &selection)
{
    Query q(db);
    q.add(QStringLiteral("select distinct a.numdistrito, a.numboletim, a.codamostra, b.Id_tipo_qualidade_amostra, b.nome"));
    q.add(QStringLiteral("from Exame_Tipo_qualidade_amostra a"));
    q.add(QStringLiteral("left join Tipo_qualidade_amostra b on (a.Id_tipo_qualidade_amostra = b.Id_tipo_qualidade_amostra)"));
    q.add(QStringLiteral("where a.numinca = :pnuminca and (a.numdistrito, a.numboletim) in ")
          + selectedBulletins(QStringLiteral("p.numdistrito, p.numboletim"), selection.numproto.isValid()));
    q.add(QStringLiteral("order by b.Id_tipo_qualidade_amostra"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    bindSelection(q, selection);
    q.open();
    QHash<SampleKey, QStringList> parts;
    for (q.first(); !q.eof(); q.next()) {
        parts[{q.field(QStringLiteral("numdistrito")).asInt(), q.field(QStringLiteral("numboletim")).asInt(),
               q.field(QStringLiteral("codamostra")).asString()}]
            << q.field(QStringLiteral("nome")).asString().left(3);
    }
    QHash<SampleKey, QString> quality;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it)
        quality.insert(it.key(), it.value().join(QLatin1Char('-')));
    return quality;
}

// Bulletins and samples of the district that carry the code.
void fillTotals(vetra::db::Database &db, ConferenceSheet &sheet, const QVariant &codlab)
{
    Query q(db);
    q.add(QStringLiteral("select count(distinct a.numboletim) as qtBoletim, count(distinct a.codamostra) as qtAmostra"));
    q.add(QStringLiteral("from zk740042 a"));
    q.add(QStringLiteral("where a.numinca = :pnuminca and a.numdistrito = :pnumdistrito"));
    // The code's bulletins first, then their samples.
    q.add(QStringLiteral("and a.numboletim in (select b.numboletim from zk740041 b where b.numinca = :pnuminca"));
    q.add(QStringLiteral("and b.numdistrito = :pnumdistrito and upper(b.codlab) = upper(:pcodlab))"));
    q.bind(QStringLiteral("pnuminca"), sheet.numinca.toInt());
    q.bind(QStringLiteral("pnumdistrito"), sheet.numdistrito.toInt());
    // A protocol not received yet has no code: null matches nothing.
    q.bind(QStringLiteral("pcodlab"), codlab);
    q.open();
    sheet.qtBoletim = q.field(QStringLiteral("qtBoletim")).asInt();
    sheet.qtAmostra = q.field(QStringLiteral("qtAmostra")).asInt();
}

QString obsOf(const QString &devolvida)
{
    const QString flag = devolvida.trimmed();
    if (flag == QLatin1String("0"))
        return QStringLiteral("Aceita");
    if (flag == QLatin1String("1"))
        return QStringLiteral("Devolvida");
    return {};
}

} // namespace

QString ConferenceSheet::headerLine() const
{
    return QStringLiteral("Protocolo:") + numproto + QStringLiteral(" Cód. laboratório: ") + codlab
           + QStringLiteral("  ") + QStringLiteral("Lote 1º médoto: ") + listText(firstMethodBatches)
           + QStringLiteral(" Lote 2º método: ") + listText(secondMethodBatches);
}

QString materialAbbreviation(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed == QLatin1String("SANGUE TOTAL SEM ANTICOAGULANTE"))
        return QStringLiteral("S.T.sem-ant.");
    if (trimmed == QLatin1String("PAPEL FILTRO ANTIGO"))
        return QStringLiteral("Papel F. antigo");
    return name;
}

ConferenceSheet readConferenceSheet(vetra::db::Database &db, int numinca, const ConferenceSelection &selection)
{
    ConferenceSheet sheet;
    const bool byProtocol = selection.numproto.isValid();
    Query q(db);
    q.add(QStringLiteral("select a.numdistrito, a.numboletim, a.codamostra, b.numproto, b.codlab, a.nomecao,"));
    q.add(QStringLiteral("a.LabAmostraDevolvida, a.resultamostra, a.dtresultamostra, a.confamostra, a.dtconfamostra,"));
    q.add(QStringLiteral("c.cdauxsan, a.numinca from zk740042 a"));
    q.add(QStringLiteral("left join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito"));
    q.add(QStringLiteral("and a.numboletim = b.numboletim)"));
    // The releasing user, when a central-level user has that code.
    q.add(QStringLiteral("left join zk740006 c on (c.nridedis = 0 and a.respconfamostra = c.cdauxsan)"));
    q.add(QStringLiteral("where a.numinca = :pnuminca and (a.numdistrito, a.numboletim) in ")
          + selectedBulletins(QStringLiteral("p.numdistrito, p.numboletim"), byProtocol));
    q.add(QStringLiteral("order by a.numboletim, a.codamostra"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    bindSelection(q, selection);
    q.open();
    if (q.isEmpty())
        return sheet;

    sheet.printedAt = db.serverNow();
    sheet.typedCode = byProtocol ? QString() : selection.codlab;
    q.first();
    sheet.numdistrito = q.field(QStringLiteral("numdistrito")).asString();
    sheet.numinca = q.field(QStringLiteral("numinca")).asString();
    sheet.numproto = q.field(QStringLiteral("numproto")).asString();
    sheet.codlab = q.field(QStringLiteral("codlab")).asString();
    fillBatchLists(db, sheet);
    const QHash<ExamKey, QList<Exam>> exams = readExams(db, sheet, numinca, selection);
    const QHash<SampleKey, QString> quality = readQuality(db, numinca, selection);

    for (; !q.eof(); q.next()) {
        ConferenceLine line;
        line.numdistrito = q.field(QStringLiteral("numdistrito")).asInt();
        line.numboletim = q.field(QStringLiteral("numboletim")).asInt();
        line.codamostra = q.field(QStringLiteral("codamostra")).asString();
        line.QRDBText2 = line.codamostra + QStringLiteral(" - ") + q.field(QStringLiteral("nomecao")).asString();
        const QList<Exam> own = exams.value({line.numboletim, line.codamostra});
        if (!own.isEmpty()) {
            line.qrlMaterial1 = own.at(0).material;
            line.qrlMetodo1 = own.at(0).metodo;
            line.qrlResult1 = own.at(0).result;
        }
        if (own.size() > 1) {
            line.qrlMaterial2 = own.at(1).material;
            line.qrlMetodo2 = own.at(1).metodo;
            line.qrlResult2 = own.at(1).result;
        }
        line.qrlResultFinal = q.field(QStringLiteral("resultamostra")).asString();
        line.qrlObs = obsOf(q.field(QStringLiteral("LabAmostraDevolvida")).asString());
        line.qrlData = vetra::ui::formatDate(q.field(QStringLiteral("dtconfamostra")).asDateTime().date());
        line.qrlUsuario = q.field(QStringLiteral("cdauxsan")).asString();
        line.qrlQualidadeAmostra = quality.value({line.numdistrito, line.numboletim, line.codamostra});
        sheet.lines.append(line);
    }
    q.last();
    fillTotals(db, sheet, q.field(QStringLiteral("codlab")).asVariant());
    return sheet;
}

} // namespace vetra::lab_intake
