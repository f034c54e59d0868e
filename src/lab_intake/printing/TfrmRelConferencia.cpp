#include "lab_intake/printing/TfrmRelConferencia.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/ui/Formats.h"

using vetra::lab_intake::ConferenceLine;
using vetra::lab_intake::ConferenceSelection;
using vetra::lab_intake::ConferenceSheet;

namespace {

const QString title = QStringLiteral(" - Relatório de conferência  ");

struct Exam
{
    QString material, metodo, result;
};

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

// The first- and second-method batches of the listed samples, in the order of their exams.
void fillBatchLists(vetra::db::Database &db, ConferenceSheet &sheet)
{
    if (sheet.numinca.isEmpty() || sheet.numdistrito.isEmpty() || (sheet.typedCode.isEmpty() && sheet.numproto.isEmpty()))
        return;
    vetra::db::Query samples(db);
    samples.add(QStringLiteral("select distinct a.Codamostra from exame a"));
    samples.add(QStringLiteral("left join zk740041 b on (a.Numinca = b.numinca and a.Numdistrito = b.numdistrito"));
    samples.add(QStringLiteral("and a.Numboletim = b.numboletim)"));
    samples.add(QStringLiteral("where a.Numinca = :pnuminca and a.Numdistrito = :pnumdistrito"));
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

    vetra::db::Query batches(db);
    batches.add(QStringLiteral("select c.Numero_lote from exame a"));
    batches.add(QStringLiteral("left join lote_exame c on (a.id_lote_exame = c.id_lote_exame)"));
    batches.add(QStringLiteral("where a.Numinca = :pnuminca and a.Numdistrito = :pnumdistrito"));
    batches.add(QStringLiteral("and a.Codamostra = :pcodamostra"));
    batches.add(QStringLiteral("order by a.Id_exame"));
    batches.add(QStringLiteral("limit 2"));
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

QList<Exam> examsOf(vetra::db::Database &db, const ConferenceSheet &sheet, const ConferenceLine &line)
{
    vetra::db::Query q(db);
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

// The first three letters of each quality flag, joined by "-".
QString qualityOf(vetra::db::Database &db, const ConferenceLine &line)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select distinct b.Id_tipo_qualidade_amostra, b.nome from Exame_Tipo_qualidade_amostra a"));
    q.add(QStringLiteral("left join Tipo_qualidade_amostra b on (a.Id_tipo_qualidade_amostra = b.Id_tipo_qualidade_amostra)"));
    q.add(QStringLiteral("where a.numinca = :pnuminca and a.numdistrito = :pnumdistrito"));
    q.add(QStringLiteral("and a.numboletim = :pnumboletim and a.codamostra = :pcodamostra"));
    q.add(QStringLiteral("order by b.Id_tipo_qualidade_amostra"));
    q.bind(QStringLiteral("pnuminca"), vetra::framework::session().vNumInca.trimmed().toInt());
    q.bind(QStringLiteral("pnumdistrito"), line.numdistrito);
    q.bind(QStringLiteral("pnumboletim"), line.numboletim);
    q.bind(QStringLiteral("pcodamostra"), line.codamostra);
    q.open();
    QStringList parts;
    for (q.first(); !q.eof(); q.next())
        parts << q.field(QStringLiteral("nome")).asString().left(3);
    return parts.join(QLatin1Char('-'));
}

// Bulletins and samples of the district that carry the code.
void fillTotals(vetra::db::Database &db, ConferenceSheet &sheet, const QVariant &codlab)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select count(distinct a.numboletim) as qtBoletim, count(distinct a.codamostra) as qtAmostra"));
    q.add(QStringLiteral("from zk740042 a"));
    q.add(QStringLiteral("left join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito"));
    q.add(QStringLiteral("and a.numboletim = b.numboletim)"));
    q.add(QStringLiteral("where a.numinca = :pnuminca and a.numdistrito = :pnumdistrito"));
    q.add(QStringLiteral("and upper(b.codlab) = upper(:pcodlab)"));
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

const QStringList lineFields{
    QStringLiteral("numboletim"),     QStringLiteral("QRDBText2"),      QStringLiteral("qrlMaterial1"),
    QStringLiteral("qrlMetodo1"),     QStringLiteral("qrlResult1"),     QStringLiteral("qrlMaterial2"),
    QStringLiteral("qrlMetodo2"),     QStringLiteral("qrlResult2"),     QStringLiteral("qrlResultFinal"),
    QStringLiteral("qrlObs"),         QStringLiteral("qrlData"),        QStringLiteral("qrlUsuario"),
    QStringLiteral("qrlQualidadeAmostra"),
};

} // namespace

namespace vetra::lab_intake {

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

} // namespace vetra::lab_intake

TfrmRelConferencia::TfrmRelConferencia(const ConferenceSheet &sheet, QWidget *parent)
    : vetra::report::ReportPreview(layout(sheet), parent)
{
    setObjectName(QStringLiteral("frmRelConferencia"));
}

ConferenceSheet TfrmRelConferencia::read(vetra::db::Database &db, const ConferenceSelection &selection)
{
    ConferenceSheet sheet;
    vetra::db::Query q(db);
    q.add(QStringLiteral("select a.numdistrito, a.numboletim, a.codamostra, b.numproto, b.codlab, a.nomecao,"));
    q.add(QStringLiteral("a.LabAmostraDevolvida, a.resultamostra, a.dtresultamostra, a.confamostra, a.dtconfamostra,"));
    q.add(QStringLiteral("c.cdauxsan, a.numinca from zk740042 a"));
    q.add(QStringLiteral("left join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito"));
    q.add(QStringLiteral("and a.numboletim = b.numboletim)"));
    // The releasing user, when a central-level user has that code.
    q.add(QStringLiteral("left join zk740006 c on (c.nridedis = 0 and a.respconfamostra = c.cdauxsan)"));
    q.add(QStringLiteral("where a.numinca = :pnuminca"));
    const bool byProtocol = selection.numproto.isValid();
    q.add(byProtocol ? QStringLiteral("and b.numproto = :pnumproto") : QStringLiteral("and upper(b.codlab) = upper(:pcodlab)"));
    q.add(QStringLiteral("order by a.numboletim, a.codamostra"));
    q.bind(QStringLiteral("pnuminca"), vetra::framework::session().vNumInca.trimmed().toInt());
    if (byProtocol)
        q.bind(QStringLiteral("pnumproto"), selection.numproto);
    else
        q.bind(QStringLiteral("pcodlab"), selection.codlab);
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

    for (; !q.eof(); q.next()) {
        ConferenceLine line;
        line.numdistrito = q.field(QStringLiteral("numdistrito")).asInt();
        line.numboletim = q.field(QStringLiteral("numboletim")).asInt();
        line.codamostra = q.field(QStringLiteral("codamostra")).asString();
        line.QRDBText2 = line.codamostra + QStringLiteral(" - ") + q.field(QStringLiteral("nomecao")).asString();
        const QList<Exam> exams = examsOf(db, sheet, line);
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
        line.qrlData = vetra::ui::formatDate(q.field(QStringLiteral("dtconfamostra")).asDateTime().date());
        line.qrlUsuario = q.field(QStringLiteral("cdauxsan")).asString();
        line.qrlQualidadeAmostra = qualityOf(db, line);
        sheet.lines.append(line);
    }
    q.last();
    fillTotals(db, sheet, q.field(QStringLiteral("codlab")).asVariant());
    return sheet;
}

vetra::report::PageModel TfrmRelConferencia::layout(const ConferenceSheet &sheet)
{
    vetra::report::Report report(title);
    report.setPageSize(QPageSize::A4);
    report.setOrientation(QPageLayout::Landscape);
    report.setPrintDateTime(sheet.printedAt);
    const double width = report.contentSize().width();

    vetra::report::Band &header = report.pageHeader();
    header.addLabel({0, 0, 45, 5}, vetra::ui::formatDateTime(sheet.printedAt)).setFontSize(8);
    header.addLabel({50, 0, 60, 5}, QStringLiteral("VETRA - Zelmora")).setBold();
    header.addLabel({110, 0, 90, 5}, title).setBold();
    header.addLabel({width - 30, 0, 30, 5}, QStringLiteral("Rel.:0000")).setAlignment(Qt::AlignRight);
    header.addLabel({0, 7, width, 5}, sheet.headerLine()).setAutoStretch().setFontSize(8);

    // Column headings and the detail's columns share their places.
    struct Column
    {
        const char *field;
        const char *heading;
        double width;
    };
    const Column columns[] = {
        {"QRDBText2", " Amostra  -  Nome ", 58},  {"qrlMaterial1", " 1ºMat.bio. ", 22},
        {"qrlMetodo1", " 1ºMétodo ", 18},          {"qrlResult1", " 1ºResult ", 16},
        {"qrlMaterial2", " 2ºMat.bio. ", 22},      {"qrlMetodo2", " 2ºMétodo ", 18},
        {"qrlResult2", " 2ºResult ", 16},          {"qrlResultFinal", "Res.final ", 16},
        {"qrlObs", "Obs", 18},                     {"qrlData", "Dt.conf. ", 20},
        {"qrlUsuario", "Usuário", 16},             {"qrlQualidadeAmostra", "Qualidade", 30},
    };
    vetra::report::Band &headings = report.columnHeader().setHeight(7);
    vetra::report::Band &detail = report.detail().setHeight(5);
    double x = 0;
    for (const Column &c : columns) {
        headings.addLabel({x, 1, c.width, 5}, QString::fromUtf8(c.heading)).setBold().setFontSize(8);
        detail.addField({x, 0.5, c.width, 4.5}, QString::fromLatin1(c.field)).setFontSize(8);
        x += c.width;
    }
    headings.addLine({0, 6.5}, {width, 6.5});

    // A thin line between bulletins.
    report.addGroup(QStringLiteral("numboletim")).header().setHeight(1).addLine({0, 0.5}, {width, 0.5}).setPenWidth(0.1);

    report.summary().setHeight(7).addLabel(
        {0, 1.5, width, 5},
        QStringLiteral("Total boletim:") + QString::number(sheet.qtBoletim) + QStringLiteral(" Total amostra:")
            + QString::number(sheet.qtAmostra) + QStringLiteral("  "));

    report.pageFooter().setHeight(7).addSystem({width - 30, 1, 30, 5}, vetra::report::SystemData::PageNumber,
                                               QStringLiteral("Pag.:"));

    vetra::report::MemoryTable rows(lineFields);
    for (const ConferenceLine &line : sheet.lines) {
        rows.addRow({line.numboletim, line.QRDBText2, line.qrlMaterial1, line.qrlMetodo1, line.qrlResult1,
                     line.qrlMaterial2, line.qrlMetodo2, line.qrlResult2, line.qrlResultFinal, line.qrlObs,
                     line.qrlData, line.qrlUsuario, line.qrlQualidadeAmostra});
    }
    return report.layout(rows);
}
