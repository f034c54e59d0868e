/*
 * Handles laboratory result entry: it lists samples still awaiting release, reads one sample with
 * its exams and quality marks, fills the choice lists for material, method, result, batch, quality
 * mark and reference, and checks and writes a save. readSample records each sample and exam row as
 * read in AsRead values, and the ResultSave passed to saveResult carries them back. Every update
 * in a save is guarded by those values, and all writes share one transaction that is committed
 * only at the end. A throw from any write therefore leaves nothing committed. saveResult returns
 * the rows' new AsRead values for the next save of the same sample.
 */
#include "lab_results/records/results/ResultEntry.h"

#include "lab_results/records/results/SampleMaterial.h"
#include "canine_survey/records/samples/LabResultColumns.h"
#include "lab_intake/records/LaboratoryAccess.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::lab_results {

namespace entryMessage {

QString sampleNotFound(const QString &codamostra)
{
    return QStringLiteral("Amostra ") + codamostra + QStringLiteral(" não localizada!");
}

QString lastOfBulletin(const QString &codamostra, const QString &numboletim)
{
    return QStringLiteral("A amostra \"") + codamostra + QStringLiteral("\" é a ultima do boletim \"") + numboletim
        + QStringLiteral("\" Insira a próxima amostra. ");
}

// A block of 1 names the first result and any other number names the second. For example, block 2
// with batch "L7" gives "O lote L7 do segundo resultado não é do método escolhido…".
QString batchNotOfMethod(int block, const QString &numeroLote)
{
    return QStringLiteral("O lote ") + numeroLote + QStringLiteral(" do ")
        + (block == 1 ? QStringLiteral("primeiro") : QStringLiteral("segundo"))
        + QStringLiteral(" resultado não é do método escolhido. Escolha um lote do método ou use \"Limpar lotes\".");
}

} // namespace entryMessage

namespace {

using vetra::db::Query;

// The waiting conditions on a sample and its bulletin, by their aliases. A protocol number 0 is no
// protocol.
QString waitingConditions(const QString &sample, const QString &bulletin)
{
    // %1 is the sample alias and %2 the bulletin alias, and arg fills them in that order. The
    // bulletin needs a non-zero protocol and a non-blank laboratory code, and the sample needs a
    // blank confamostra (not yet released). With ("a", "b") the text reads "b.numproto is not null
    // … (a.confamostra is null …".
    return QStringLiteral("%2.numproto is not null and %2.numproto <> 0 and %2.codlab is not null and "
                          "trim(%2.codlab) <> '' and (%1.confamostra is null or trim(%1.confamostra) = '')")
        .arg(sample, bulletin);
}

// Reads column 0 as the identifier and column 1, trimmed, as the label. Each query given here must
// select them in that order.
QList<Choice> choicesOf(Query &q)
{
    q.open();
    QList<Choice> out;
    out.reserve(q.recordCount());
    for (int r = 0; r < q.recordCount(); ++r)
        out.append({q.value(r, 0), q.value(r, 1).toString().trimmed()});
    return out;
}

// Treats null and whitespace-only values alike, so a choice box left empty or holding spaces
// counts as unset.
bool isBlank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// The text stored in flag columns such as LabAmostraDevolvida, where "1" means on.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

qint64 insertExam(vetra::db::Database &db, const ResultSave &save, const ExamBlock &block, int district,
                  const QDateTime &now)
{
    // readHighestKey reads max(Id_exame), and whatever key insertWithNextKey passes is bound to
    // :pid. That key is what this returns as the new exam's identifier. The insert leaves
    // Modificado_por and Modificado_em unset, which is why examAsWritten puts nulls there for an
    // inserted row.
    return vetra::db::insertWithNextKey(
        db, QStringLiteral("exame"), {},
        [&] { return vetra::db::readHighestKey(db, QStringLiteral("select max(Id_exame) from exame")); },
        [&](qint64 key) {
            Query q(db);
            q.setSql(QStringLiteral(
                "insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, Id_Tipo_resultado, "
                "Dtresultamostra, Diluicao, Id_lote_exame, Id_tipo_metodo_exame, Inserido_por, Inseriodo_em, "
                "Id_tipo_amostra) values (:pid, :pcod, :pbol, :pdis, :pinca, :pres, :pdt, :pdil, :plote, :pmet, "
                ":puser, :pnow, :pmat)"));
            q.bind(QStringLiteral("pid"), key);
            q.bind(QStringLiteral("pcod"), save.codamostra);
            q.bind(QStringLiteral("pbol"), save.numboletim.toInt());
            q.bind(QStringLiteral("pdis"), district);
            q.bind(QStringLiteral("pinca"), save.numinca);
            q.bind(QStringLiteral("pres"), block.result);
            q.bind(QStringLiteral("pdt"), block.date);
            q.bind(QStringLiteral("pdil"), block.dilution);
            q.bind(QStringLiteral("plote"), block.batch);
            q.bind(QStringLiteral("pmet"), block.method);
            q.bind(QStringLiteral("puser"), save.user);
            q.bind(QStringLiteral("pnow"), now);
            q.bind(QStringLiteral("pmat"), block.material);
            q.exec();
        });
}

// What a change of an exam row writes (and so compares as read), and of the sample row.
const QStringList &examVersionColumns()
{
    // These are exactly the columns updateExam sets. readSample captures them per exam row and
    // examAsWritten rebuilds the same set, so a later guarded update compares every column it
    // overwrites.
    static const QStringList columns{QStringLiteral("Numdistrito"),          QStringLiteral("Id_Tipo_resultado"),
                                     QStringLiteral("Dtresultamostra"),      QStringLiteral("Diluicao"),
                                     QStringLiteral("Id_lote_exame"),        QStringLiteral("Id_tipo_metodo_exame"),
                                     QStringLiteral("Id_tipo_amostra"),      QStringLiteral("Modificado_por"),
                                     QStringLiteral("Modificado_em")};
    return columns;
}

const QStringList &sampleVersionColumns()
{
    // readSample selects these from the sample row as its AsRead. sampleAsWritten then overlays
    // the ones a save wrote, keeping the list and the guard in step.
    static const QStringList columns{QStringLiteral("VELDO_resultado_final"), QStringLiteral("dtresultamostra"),
                                     QStringLiteral("cddigkolva"),            QStringLiteral("LabSemComAmostra"),
                                     QStringLiteral("LabAmostraDevolvida"),   QStringLiteral("resultamostra")};
    return columns;
}

// The exam row as a write of the block leaves it: what the next save of the same block compares.
vetra::db::AsRead examAsWritten(const ResultSave &save, const ExamBlock &block, int district, const QDateTime &now,
                                bool inserted)
{
    // Built from the values just written, so a second save of the same block without a reread
    // compares what this save left. Modificado_por and Modificado_em are null after an insert
    // because the insert does not fill them.
    vetra::db::AsRead r;
    r.add(QStringLiteral("Numdistrito"), district)
        .add(QStringLiteral("Id_Tipo_resultado"), block.result)
        .add(QStringLiteral("Dtresultamostra"), block.date)
        .add(QStringLiteral("Diluicao"), block.dilution)
        .add(QStringLiteral("Id_lote_exame"), block.batch)
        .add(QStringLiteral("Id_tipo_metodo_exame"), block.method)
        .add(QStringLiteral("Id_tipo_amostra"), block.material)
        .add(QStringLiteral("Modificado_por"), inserted ? QVariant() : save.user)
        .add(QStringLiteral("Modificado_em"), inserted ? QVariant() : QVariant(now));
    return r;
}

void updateExam(vetra::db::Database &db, const ResultSave &save, const ExamBlock &block, int district,
                const QDateTime &now)
{
    // Sets all nine version columns, so the row's state afterwards is known without reading it
    // back. The where clause also matches sample code and inquiry, so an exam id belonging to
    // another sample updates nothing.
    Query q(db);
    q.setSql(QStringLiteral(
        "update exame set Numdistrito = :pdis, Id_Tipo_resultado = :pres, Dtresultamostra = :pdt, Diluicao = :pdil, "
        "Id_lote_exame = :plote, Id_tipo_metodo_exame = :pmet, Id_tipo_amostra = :pmat, Modificado_por = :puser, "
        "Modificado_em = :pnow where Id_exame = :pid and Codamostra = :pcod and Numinca = :pinca"));
    q.bind(QStringLiteral("pdis"), district);
    q.bind(QStringLiteral("pres"), block.result);
    q.bind(QStringLiteral("pdt"), block.date);
    q.bind(QStringLiteral("pdil"), block.dilution);
    q.bind(QStringLiteral("plote"), block.batch);
    q.bind(QStringLiteral("pmet"), block.method);
    q.bind(QStringLiteral("pmat"), block.material);
    q.bind(QStringLiteral("puser"), save.user);
    q.bind(QStringLiteral("pnow"), now);
    q.bind(QStringLiteral("pid"), block.idExame);
    q.bind(QStringLiteral("pcod"), save.codamostra);
    q.bind(QStringLiteral("pinca"), save.numinca);
    // Changed or deleted by another workstation since it was read: the whole save is refused.
    block.asRead.exec(q);
}

// Writes the block as its state says; the identifier of the row it carries afterwards, and in
// asRead the row as it now stands.
QVariant writeBlock(vetra::db::Database &db, const ResultSave &save, const ExamBlock &block, int district,
                    const QDateTime &now, bool &written, vetra::db::AsRead &asRead)
{
    // Defaults for a Browse block: nothing written, and the guard values carried over unchanged
    // for the next save.
    written = false;
    asRead = block.asRead;
    switch (block.state) {
    case BlockState::New:
        written = true;
        // The as-written values come from the block alone, so they can be built before the insert
        // produces the key.
        asRead = examAsWritten(save, block, district, now, true);
        return insertExam(db, save, block, district, now);
    case BlockState::Edit:
        // written is set only after the guarded update returns, since a refused update throws out
        // of the whole save.
        updateExam(db, save, block, district, now);
        written = true;
        asRead = examAsWritten(save, block, district, now, false);
        return block.idExame;
    case BlockState::Browse:
        break;
    }
    return block.idExame;
}

// The sample's columns as read, with those the save wrote as it wrote them.
vetra::db::AsRead sampleAsWritten(const vetra::db::AsRead &read, const vetra::canine_survey::ResultColumns &c)
{
    // VELDO_resultado_final is written on every save. The date and typist, the two material flags
    // and the final result enter only when the save set them.
    QVariantMap written{{QStringLiteral("VELDO_resultado_final"), c.veldo}};
    if (c.typed) {
        written.insert(QStringLiteral("dtresultamostra"), c.typed->at);
        written.insert(QStringLiteral("cddigkolva"), c.typed->user);
    }
    if (c.material) {
        written.insert(QStringLiteral("LabSemComAmostra"), c.material->labSemComAmostra);
        written.insert(QStringLiteral("LabAmostraDevolvida"), c.material->labAmostraDevolvida);
    }
    if (c.resultamostra)
        written.insert(QStringLiteral("resultamostra"), *c.resultamostra);
    vetra::db::AsRead out;
    // Only the columns present in read are kept. A column the save wrote but that was never read
    // adds nothing, and an unwritten one keeps its read value. For example, with no typed part,
    // dtresultamostra and cddigkolva stay as read.
    for (const QString &column : read.columns())
        out.add(column, written.contains(column) ? written.value(column) : read.value(column));
    return out;
}

// Deletes every quality mark of the sample in this inquiry, district and bulletin, then inserts
// one row per entry in save.marks, each tied to the second exam's id. An empty marks list just
// clears them. It is called only when the second block was written.
void replaceMarks(vetra::db::Database &db, const ResultSave &save, int district, const QVariant &secondId)
{
    Query del(db);
    del.setSql(QStringLiteral("delete from Exame_Tipo_qualidade_amostra where Numinca = :pinca and Numdistrito = :pdis "
                              "and Numboletim = :pbol and Codamostra = :pcod"));
    del.bind(QStringLiteral("pinca"), save.numinca);
    del.bind(QStringLiteral("pdis"), district);
    del.bind(QStringLiteral("pbol"), save.numboletim.toInt());
    del.bind(QStringLiteral("pcod"), save.codamostra);
    del.exec();
    for (int mark : save.marks) {
        Query ins(db);
        ins.setSql(QStringLiteral("insert into Exame_Tipo_qualidade_amostra (Numinca, Numdistrito, Numboletim, "
                                  "Id_tipo_qualidade_amostra, Codamostra, Id_exame) values (:pinca, :pdis, :pbol, "
                                  ":pmark, :pcod, :pid)"));
        ins.bind(QStringLiteral("pinca"), save.numinca);
        ins.bind(QStringLiteral("pdis"), district);
        ins.bind(QStringLiteral("pbol"), save.numboletim.toInt());
        ins.bind(QStringLiteral("pmark"), mark);
        ins.bind(QStringLiteral("pcod"), save.codamostra);
        ins.bind(QStringLiteral("pid"), secondId);
        ins.exec();
    }
}

} // namespace

// The district is the first character of the code followed by "000". "3A12" gives "3000", which is
// 3000. A code starting with a non-digit fails toInt and gives 0, as does an empty code.
int districtOfSample(const QString &codamostra)
{
    const QString code = codamostra.trimmed();
    if (code.isEmpty())
        return 0;
    return (code.left(1) + QStringLiteral("000")).toInt();
}

QList<WaitingSample> waitingSamples(vetra::db::Database &db, const QVariant &numinca)
{
    // The inner join keeps only samples that have a bulletin. The left join to distrito keeps
    // samples whose district has no description row, and their description becomes an empty
    // string.
    Query q(db);
    q.setSql(QStringLiteral("select a.numdistrito, c.Descricao, b.codlab, a.numboletim, a.codamostra, a.nomecao "
                            "from zk740042 a join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito "
                            "and a.numboletim = b.numboletim) left join distrito c on (a.numdistrito = c.codJVX) "
                            "where a.numinca = :pnuminca and ")
             + waitingConditions(QStringLiteral("a"), QStringLiteral("b")) + QStringLiteral(" order by a.numdistrito, b.codlab, a.numboletim, a.codamostra"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    QList<WaitingSample> out;
    out.reserve(q.recordCount());
    for (int r = 0; r < q.recordCount(); ++r)
        out.append({q.value(r, 0).toInt(), q.value(r, 1).toString(), q.value(r, 2).toString().trimmed(),
                    q.value(r, 3).toInt(), q.value(r, 4).toString().trimmed(), q.value(r, 5).toString().trimmed()});
    return out;
}

std::optional<PickedSample> readSample(vetra::db::Database &db, const QVariant &numinca, const QString &codamostra)
{
    // Codes are compared trimmed and upper-cased, so " a12 " finds "A12".
    const QString code = codamostra.trimmed().toUpper();
    if (code.isEmpty())
        return std::nullopt;
    Query q(db);
    // The left join still reads a sample with no bulletin row, leaving numproto, codlab,
    // catboletim and tipomat null. When several district or bulletin rows share the code, row 0 is
    // the one with the lowest district, then bulletin.
    q.setSql(QStringLiteral("select a.codamostra, a.numdistrito, a.numboletim, b.numproto, b.codlab, b.catboletim, "
                            "b.tipomat, a.VELDO_resultado_final, a.LabSemComAmostra, a.LabAmostraDevolvida, "
                            "a.resultamostra, a.dtresultamostra, a.cddigkolva from zk740042 a left join zk740041 b on (a.numinca = b.numinca and "
                            "a.numdistrito = b.numdistrito and a.numboletim = b.numboletim) "
                            "where a.numinca = :pnuminca and a.codamostra = :pcod order by a.numdistrito, a.numboletim"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pcod"), code);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    PickedSample s;
    s.codamostra = q.value(0, 0).toString().trimmed();
    s.numdistrito = q.value(0, 1).toInt();
    s.numboletim = q.value(0, 2).toInt();
    s.numproto = q.value(0, 3);
    s.codlab = q.value(0, 4).toString().trimmed();
    s.catboletim = q.value(0, 5).toString().trimmed();
    s.tipomat = q.value(0, 6);
    s.reference = q.value(0, 7).toString().trimmed();
    s.withoutMaterial = isWithoutMaterial(q.value(0, 8));
    s.returned = q.value(0, 9).toString().trimmed() == QLatin1String("1");
    s.resultamostra = q.value(0, 10).toString().trimmed();
    // The guard for the sample row in a later saveResult, taken from this same row.
    s.asRead = vetra::db::AsRead::fromRow(q, 0, sampleVersionColumns());

    Query exams(db);
    // Ordered by Id_exame, so the first exam listed has the lowest id and fills the first block,
    // and the second fills the second block.
    exams.setSql(QStringLiteral("select e.Id_exame, e.Id_tipo_amostra, e.Dtresultamostra, e.Id_tipo_metodo_exame, "
                                "e.Id_Tipo_resultado, t.nome, e.Id_lote_exame, e.Diluicao, m.nome, l.Numero_lote, "
                                "e.Numdistrito, e.Modificado_por, e.Modificado_em "
                                "from exame e left join tipo_resultado t on (t.Id_Tipo_resultado = e.Id_Tipo_resultado) "
                                "left join tipo_metodo_exame m on (m.id_tipo_metodo_exame = e.Id_tipo_metodo_exame) "
                                "left join lote_exame l on (l.Id_lote_exame = e.Id_lote_exame) "
                                "where e.Numinca = :pnuminca and e.Codamostra = :pcod order by e.Id_exame"));
    exams.bind(QStringLiteral("pnuminca"), numinca);
    exams.bind(QStringLiteral("pcod"), s.codamostra);
    exams.open();
    for (int r = 0; r < exams.recordCount(); ++r)
        s.exams.append({exams.value(r, 0).toLongLong(), exams.value(r, 1), exams.value(r, 2), exams.value(r, 3),
                        exams.value(r, 8).toString().trimmed(), exams.value(r, 4), exams.value(r, 5).toString().trimmed(),
                        exams.value(r, 6), exams.value(r, 9).toString().trimmed(), exams.value(r, 7).toString(),
                        vetra::db::AsRead::fromRow(exams, r, examVersionColumns())});

    // Quality marks hang on the second exam, so they are read only when a second exam exists, by
    // the id at index 1.
    if (s.exams.size() >= 2) {
        Query marks(db);
        marks.setSql(QStringLiteral("select Id_tipo_qualidade_amostra from Exame_Tipo_qualidade_amostra "
                                    "where Numinca = :pnuminca and Codamostra = :pcod and Id_exame = :pid "
                                    "order by Id_tipo_qualidade_amostra"));
        marks.bind(QStringLiteral("pnuminca"), numinca);
        marks.bind(QStringLiteral("pcod"), s.codamostra);
        marks.bind(QStringLiteral("pid"), s.exams.at(1).idExame);
        marks.open();
        for (int r = 0; r < marks.recordCount(); ++r)
            s.marks.append(marks.value(r, 0).toInt());
    }
    return s;
}

std::optional<FoundSample> findWaitingSample(vetra::db::Database &db, const QVariant &numinca, SearchField field,
                                             const QString &typed)
{
    // Empty text finds nothing without a query.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QString condition;
    QVariant value;
    bool ok = true;
    switch (field) {
    case SearchField::LabCode:
        condition = QStringLiteral("a.codlab = :pvalue");
        value = text.toUpper();
        break;
    case SearchField::Protocol:
        condition = QStringLiteral("a.numproto = :pvalue");
        // Protocol and bulletin numbers must parse whole. "12a" leaves ok false and returns none
        // instead of searching.
        value = text.toLongLong(&ok);
        break;
    case SearchField::Bulletin:
        condition = QStringLiteral("a.numboletim = :pvalue");
        value = text.toLongLong(&ok);
        break;
    case SearchField::SampleCode:
        condition = QStringLiteral("b.codamostra = :pvalue");
        value = text.toUpper();
        break;
    }
    if (!ok)
        return std::nullopt;
    Query q(db);
    // Here a is the bulletin and b the sample, so the aliases reach waitingConditions swapped
    // compared with waitingSamples. The first match by bulletin, then sample code, is returned.
    q.setSql(QStringLiteral("select a.numboletim, a.codlab, a.numproto, b.codamostra from zk740041 a "
                            "join zk740042 b on (a.numinca = b.numinca and a.numboletim = b.numboletim and "
                            "a.numdistrito = b.numdistrito) where a.numinca = :pnuminca and ")
             + waitingConditions(QStringLiteral("b"), QStringLiteral("a")) + QStringLiteral(" and ") + condition
             + QStringLiteral(" order by a.numboletim, b.codamostra"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pvalue"), value);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return FoundSample{q.value(0, 0).toInt(), q.value(0, 1).toString().trimmed(), q.value(0, 2),
                       q.value(0, 3).toString().trimmed()};
}

QList<Choice> materialChoices(vetra::db::Database &db)
{
    Query q(db);
    q.setSql(QStringLiteral("select id_tipo_amostra, nome from tipo_amostra order by id_tipo_amostra"));
    return choicesOf(q);
}

// Lists only methods linked to the material in tipo_metodo_exame_tipo_amostra. A blank material
// returns an empty list without a query.
QList<Choice> methodChoices(vetra::db::Database &db, const QVariant &material)
{
    if (isBlank(material))
        return {};
    Query q(db);
    q.setSql(QStringLiteral("select m.id_tipo_metodo_exame, m.nome from tipo_metodo_exame m where exists ("
                            "select 1 from tipo_metodo_exame_tipo_amostra l where l.id_tipo_metodo_exame = "
                            "m.id_tipo_metodo_exame and l.id_tipo_amostra = :pmat) order by m.nome, m.id_tipo_metodo_exame"));
    q.bind(QStringLiteral("pmat"), material);
    return choicesOf(q);
}

QList<Choice> resultChoices(vetra::db::Database &db, const QVariant &method)
{
    if (isBlank(method))
        return {};
    Query q(db);
    // Result types linked to the method through Tipo_resultado_Tipo_metodo_exame. A blank method
    // gives an empty list.
    q.setSql(QStringLiteral("select t.Id_Tipo_resultado, t.nome from Tipo_resultado_Tipo_metodo_exame l "
                            "join tipo_resultado t on (t.Id_Tipo_resultado = l.Id_Tipo_resultado) "
                            "where l.id_tipo_metodo_exame = :pmet order by t.nome, t.Id_Tipo_resultado"));
    q.bind(QStringLiteral("pmet"), method);
    return choicesOf(q);
}

QList<Choice> batchChoices(vetra::db::Database &db, const QVariant &method, bool releasedOnly)
{
    if (isBlank(method))
        return {};
    Query q(db);
    // With releasedOnly, only batches whose ind_inativo holds "LIBERADO" are offered. Otherwise
    // every batch of the method is offered.
    q.setSql(QStringLiteral("select Id_lote_exame, Numero_lote from lote_exame where id_tipo_metodo_exame = :pmet")
             + (releasedOnly ? QStringLiteral(" and ind_inativo = :pstate") : QString())
             + QStringLiteral(" order by Numero_lote, Id_lote_exame"));
    q.bind(QStringLiteral("pmet"), method);
    if (releasedOnly)
        q.bind(QStringLiteral("pstate"), QStringLiteral("LIBERADO"));
    return choicesOf(q);
}

QList<Choice> qualityMarkChoices(vetra::db::Database &db)
{
    Query q(db);
    // Filters on ind_ativacao = "NAO" as bound below.
    q.setSql(QStringLiteral("select Id_tipo_qualidade_amostra, Nome from Tipo_qualidade_amostra "
                            "where ind_ativacao = :pactive order by Id_tipo_qualidade_amostra"));
    q.bind(QStringLiteral("pactive"), QStringLiteral("NAO"));
    return choicesOf(q);
}

QList<Choice> referenceChoices(vetra::db::Database &db)
{
    Query q(db);
    // Selects three columns and labels each choice "nome - descricao", which is why it does not go
    // through choicesOf.
    q.setSql(QStringLiteral("select Id_Tipo_resultado, nome, descricao from tipo_resultado where ind_inativo = :pactive "
                            "order by Id_Tipo_resultado"));
    q.bind(QStringLiteral("pactive"), QStringLiteral("NAO"));
    q.open();
    QList<Choice> out;
    for (int r = 0; r < q.recordCount(); ++r)
        out.append({q.value(r, 0),
                    q.value(r, 1).toString().trimmed() + QStringLiteral(" - ") + q.value(r, 2).toString().trimmed()});
    return out;
}

QVariant resultCodeId(vetra::db::Database &db, const QString &nome)
{
    Query q(db);
    // min over no matching rows still yields one row with a null value, so an unknown name returns
    // a null QVariant. Duplicate names resolve to the lowest id.
    q.setSql(QStringLiteral("select min(Id_Tipo_resultado) from tipo_resultado where nome = :pnome"));
    q.bind(QStringLiteral("pnome"), nome);
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0, 0);
}

QString loadedResultLine(const QString &codamostra, const QString &firstCode, const QString &secondCode,
                         const QString &resultamostra)
{
    // For example, ("A1", "P", "N", "NEG") gives "A1:  P + N = NEG", and a blank result gives "A1
    // : Sem Resultado final.".
    if (resultamostra.trimmed().isEmpty())
        return codamostra + QStringLiteral(" : Sem Resultado final.");
    return codamostra + QStringLiteral(":  ") + firstCode + QStringLiteral(" + ") + secondCode + QStringLiteral(" = ")
        + resultamostra.trimmed();
}

namespace {

// The message for a block to be written whose batch is not of its method; empty when it has no
// batch or the batch is the method's.
QString batchCheckMessage(vetra::db::Database &db, const ExamBlock &block, int number)
{
    // Browse blocks are not written, so their batch is not checked, and a blank batch passes.
    // Otherwise the batch passes only if the block's method parses as an integer and equals the
    // batch's non-null method. For example, method "4" with a batch of method 5 fails. The message
    // names the batch's Numero_lote, or the stored id when no batch row exists.
    if (block.state == BlockState::Browse || isBlank(block.batch))
        return {};
    Query q(db);
    q.setSql(QStringLiteral("select id_tipo_metodo_exame, Numero_lote from lote_exame where Id_lote_exame = :plote"));
    q.bind(QStringLiteral("plote"), block.batch);
    q.open();
    bool methodOk = false;
    const qint64 method = block.method.toString().trimmed().toLongLong(&methodOk);
    if (!q.isEmpty() && methodOk && !q.value(0, 0).isNull() && q.value(0, 0).toLongLong() == method)
        return {};
    const QString numero = q.isEmpty() ? block.batch.toString().trimmed() : q.value(0, 1).toString().trimmed();
    return entryMessage::batchNotOfMethod(number, numero);
}

} // namespace

ResultSaveCheck saveCheck(vetra::db::Database &db, const ResultSave &save)
{
    using F = ResultEntryField;
    // Checks run in a fixed order and the first failure returns its message and the field to
    // focus. The reference is checked only when shown: it must be present, numeric and name a
    // tipo_resultado with a non-blank nome. A default result with an empty message means every
    // check passed.
    if (save.referenceShown) {
        if (isBlank(save.reference))
            return {entryMessage::missingReference, F::Reference};
        Query q(db);
        q.setSql(QStringLiteral("select nome from tipo_resultado where Id_Tipo_resultado = :pid"));
        bool ok = false;
        const qint64 id = save.reference.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return {entryMessage::invalidReference, F::Reference};
        q.bind(QStringLiteral("pid"), id);
        q.open();
        if (q.isEmpty() || q.value(0, 0).toString().trimmed().isEmpty())
            return {entryMessage::invalidReference, F::Reference};
    }
    if (save.codlab.trimmed().isEmpty())
        return {entryMessage::missingLabCode, F::LabCode};
    if (save.numproto.trimmed().isEmpty())
        return {entryMessage::missingProtocol, F::Protocol};
    if (save.numboletim.trimmed().isEmpty())
        return {entryMessage::missingBulletin, F::Bulletin};
    if (save.codamostra.trimmed().isEmpty())
        return {entryMessage::missingSample, F::Sample};
    // Batches are checked last, after the key fields, so an incomplete key is reported before any
    // batch lookup.
    if (QString message = batchCheckMessage(db, save.first, 1); !message.isEmpty())
        return {message, F::FirstBatch};
    if (QString message = batchCheckMessage(db, save.second, 2); !message.isEmpty())
        return {message, F::SecondBatch};
    return {};
}

QString saveCheckMessage(vetra::db::Database &db, const ResultSave &save)
{
    return saveCheck(db, save).message;
}

SavedResult saveResult(vetra::db::Database &db, const ResultSave &save)
{
    // Permission and the checks both run before the transaction opens, so a refused save takes no
    // locks.
    if (!vetra::lab_intake::mayUseLaboratoryScreens(db))
        throw ResultEntryRefused(vetra::lab_intake::laboratoryOnlyMessage);
    if (const ResultSaveCheck check = saveCheck(db, save); !check.message.isEmpty())
        throw ResultEntryRefused(check.message, check.field);

    // The district comes from the sample code itself. It is used for the exam rows and the quality
    // marks alike.
    const int district = districtOfSample(save.codamostra);
    SavedResult out;
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    // Read inside the transaction once, so both exams, the sample stamp and the returned value all
    // share the same server time.
    out.at = db.serverNow();

    // The second block is written after the first, and its id, new or existing, links the quality
    // marks replaced just below.
    out.firstId = writeBlock(db, save, save.first, district, out.at, out.firstWritten, out.firstAsRead);
    out.secondId = writeBlock(db, save, save.second, district, out.at, out.secondWritten, out.secondAsRead);
    if (out.secondWritten)
        replaceMarks(db, save, district, out.secondId);

    // The final result is looked up only when both blocks carry a row. If finalResult matched,
    // label is "P + N : code"; otherwise it is the rule's message.
    out.looked = save.first.carriesRow() && save.second.carriesRow();
    if (out.looked) {
        out.final = finalResult(db, {save.first.method, save.first.resultName}, {save.second.method, save.second.resultName});
        const QString pair = save.first.resultName.trimmed() + QStringLiteral(" + ") + save.second.resultName.trimmed();
        out.label = out.final.matched ? pair + QStringLiteral(" : ") + out.final.code : out.final.message;
    }

    // One update of the sample row: the result date and typist when a first exam was written or a
    // rule gave the final result, the flags with any exam written, the reference result always.
    const bool stamp = out.firstWritten || out.final.matched;
    const bool flags = out.firstWritten || out.secondWritten;
    vetra::canine_survey::ResultColumns columns;
    // Without a shown reference, VELDO_resultado_final gets defaultReferenceResult as text.
    columns.veldo = save.referenceShown ? save.reference.toString().trimmed() : QString::number(defaultReferenceResult);
    if (stamp)
        columns.typed = vetra::canine_survey::ResultColumns::Typed{out.at, save.user};
    if (flags)
        columns.material = vetra::canine_survey::ResultColumns::Material{labSemComAmostra(save.withoutMaterial), flag(save.returned)};
    if (out.final.matched)
        columns.resultamostra = out.final.code;
    // The sample as it was read: another workstation's result typed since refuses the whole save,
    // the exams written above included.
    if (vetra::canine_survey::LabResultColumns::writeResult(db, {save.numinca, save.codamostra.trimmed()}, columns,
                                                            save.sampleAsRead)
        < 1)
        throw vetra::db::DbError::rowChanged(db.alias(), QStringLiteral("update zk740042"));
    tx.commit();
    // The guard values for the next save of this sample, built without rereading the row.
    out.sampleAsRead = sampleAsWritten(save.sampleAsRead, columns);
    return out;
}

} // namespace vetra::lab_results
