/*
 * Serves the exam row that the sample page writes, along with the lists it uses to narrow choices.
 * makeEditable fits the page's exame query with insert and update statements. open and openEmpty
 * fill that query, and insertNumbered gets the key for a new row. The list openers reset and reuse
 * a caller's query: the methods and batch openers close and clear it first, then build from shared
 * SQL fragments before adding their own WHERE clause.
 */
#include "lab_results/records/results/FieldExam.h"

#include "platform/db/Database.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"

namespace vetra::lab_results {

namespace {

// Every column that the field sets, with Id_exame supplied by the caller. The column name
// Inseriodo_em must match exame exactly as spelled.
const char *const fieldExamInsertSql =
    "insert into exame (Id_exame, Numinca, Numdistrito, Numboletim, Codamostra, Id_Tipo_resultado, Dtresultamostra, "
    "Id_lote_exame, Id_tipo_metodo_exame, Id_tipo_amostra, Inserido_por, Inseriodo_em, Modificado_por, Modificado_em, "
    "Id_informacaoPosResultado) values (:Id_exame, :Numinca, :Numdistrito, :Numboletim, :Codamostra, "
    ":Id_Tipo_resultado, :Dtresultamostra, :Id_lote_exame, :Id_tipo_metodo_exame, :Id_tipo_amostra, :Inserido_por, "
    ":Inseriodo_em, :Modificado_por, :Modificado_em, :Id_informacaoPosResultado)";
// The row is found by its key as read (OLD_Id_exame). Id_exame itself is never rewritten.
const char *const fieldExamModifySql =
    "update exame set Id_Tipo_resultado = :Id_Tipo_resultado, Dtresultamostra = :Dtresultamostra, "
    "Id_lote_exame = :Id_lote_exame, Id_tipo_metodo_exame = :Id_tipo_metodo_exame, Id_tipo_amostra = :Id_tipo_amostra, "
    "Inserido_por = :Inserido_por, Inseriodo_em = :Inseriodo_em, Modificado_por = :Modificado_por, "
    "Modificado_em = :Modificado_em, Id_informacaoPosResultado = :Id_informacaoPosResultado "
    "where Id_exame = :OLD_Id_exame";

// The lists use select distinct because the left joins repeat a row once for each matching
// district or material.
const char *const fieldBatchColumns = "select distinct a.Id_lote_exame, a.Numero_lote, a.id_tipo_metodo_exame from lote_exame a";
const char *const fieldBatchDistricts = "left join lote_exame_distrito b on (a.Id_lote_exame = b.id_lote_exame)";
const char *const fieldResultColumns = "select distinct a.Id_Tipo_resultado, b.nome, b.descricao "
                                  "from Tipo_resultado_Tipo_metodo_exame a";
const char *const fieldResultNames = "left join tipo_resultado b on (a.Id_Tipo_resultado = b.Id_Tipo_resultado)";
const char *const fieldMethodColumns = "select distinct a.id_tipo_metodo_exame, a.nome from tipo_metodo_exame a";
const char *const fieldMethodMaterials =
    "left join tipo_metodo_exame_tipo_amostra b on (a.id_tipo_metodo_exame = b.id_tipo_metodo_exame)";
const char *const fieldMaterialNames = "left join tipo_amostra c on (b.id_tipo_amostra = c.id_tipo_amostra)";

// Closing and clearing let one query serve several list refreshes. The caller adds any WHERE
// clause before open().
void startFieldMethods(vetra::db::Query &q)
{
    q.close();
    q.clear();
    q.add(QString::fromLatin1(fieldMethodColumns));
    q.add(QString::fromLatin1(fieldMethodMaterials));
    q.add(QString::fromLatin1(fieldMaterialNames));
}

void startFieldBatches(vetra::db::Query &q)
{
    q.close();
    q.clear();
    q.add(QString::fromLatin1(fieldBatchColumns));
    q.add(QString::fromLatin1(fieldBatchDistricts));
}

} // namespace

bool FieldExam::districtTypesExams(vetra::db::Database &db, int district)
{
    vetra::db::Query allowed(db);
    allowed.setSql(QStringLiteral("select id_digita_result_distrito from digita_result_distrito where numDistrito = :pdistrito"));
    allowed.bind(QStringLiteral("pdistrito"), district);
    allowed.open();
    // True only when a row exists and the first row's key column is not blank; a row holding a
    // null or blank key counts as no permission.
    return !allowed.isEmpty() && !allowed.field(0).asString().trimmed().isEmpty();
}

void FieldExam::makeEditable(vetra::db::Query &exam)
{
    exam.setInsertSql(QString::fromLatin1(fieldExamInsertSql));
    exam.setModifySql(QString::fromLatin1(fieldExamModifySql));
    // Written only over the row as it was read: the columns the change writes.
    exam.setVersionColumns({QStringLiteral("Id_Tipo_resultado"), QStringLiteral("Dtresultamostra"),
                            QStringLiteral("Id_lote_exame"), QStringLiteral("Id_tipo_metodo_exame"),
                            QStringLiteral("Id_tipo_amostra"), QStringLiteral("Inserido_por"),
                            QStringLiteral("Inseriodo_em"), QStringLiteral("Modificado_por"),
                            QStringLiteral("Modificado_em"), QStringLiteral("Id_informacaoPosResultado")});
}

void FieldExam::open(vetra::db::Query &q, const vetra::canine_survey::BulletinKey &bulletin, const QString &codamostra)
{
    q.clear();
    q.add(QStringLiteral("select * from exame"));
    q.add(QStringLiteral("where Numinca = :pnuminca and Numboletim = :pnumboletim and Codamostra = :pcodamostra"));
    q.add(QStringLiteral("and Numdistrito = :pnumdistrito"));
    // Ordering by Id_exame makes the first row the field's own exam when the laboratory has added
    // others.
    q.add(QStringLiteral("order by Id_exame"));
    q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
    q.bind(QStringLiteral("pnumboletim"), bulletin.numboletim);
    q.bind(QStringLiteral("pcodamostra"), codamostra);
    q.bind(QStringLiteral("pnumdistrito"), bulletin.numdistrito);
    q.open();
}

void FieldExam::openEmpty(vetra::db::Query &q)
{
    q.close();
    // The always-false condition opens the full column layout of exame with no rows, ready for an
    // insert.
    q.setSql(QStringLiteral("select * from exame where 1 = 2"));
    q.open();
}

void FieldExam::insertNumbered(vetra::db::Database &db, const std::function<void(qint64 key)> &post)
{
    vetra::db::insertWithNextKey(
        db, QStringLiteral("exame"), {},
        [&db] { return vetra::db::readHighestKey(db, QStringLiteral("select max(Id_exame) from exame")); }, post);
}

void FieldExam::openSecondMaterials(vetra::db::Query &q, int district)
{
    q.add(QStringLiteral("select distinct a.id_tipo_amostra, a.nome from tipo_amostra a"));
    q.add(QStringLiteral("left join tipo_metodo_exame_tipo_amostra b on (a.id_tipo_amostra = b.id_tipo_amostra)"));
    // Filtering on a column of the left-joined table drops materials that have no method link for
    // the district, so the join works as an inner join here.
    q.add(QStringLiteral("where b.numDistrito = :pdistrito"));
    q.bind(QStringLiteral("pdistrito"), district);
    q.open();
}

void FieldExam::openPostResultNotes(vetra::db::Query &q)
{
    q.setSql(QStringLiteral("select Id_informacaoPosResultado, Nome, Descricao from informacaoPosResultado"));
    q.open();
}

void FieldExam::openMethods(vetra::db::Query &q)
{
    startFieldMethods(q);
    q.open();
}

void FieldExam::openMethods(vetra::db::Query &q, const QVariant &material, int district)
{
    startFieldMethods(q);
    // These conditions fall on the joined tables b and c, so a method shows only when it has that
    // material released to that district.
    q.add(QStringLiteral("where c.id_tipo_amostra = :pmaterial and b.numDistrito = :pdistrito"));
    q.bind(QStringLiteral("pmaterial"), material);
    q.bind(QStringLiteral("pdistrito"), district);
    q.open();
}

void FieldExam::openResults(vetra::db::Query &q, const QVariant &method)
{
    q.close();
    q.clear();
    q.add(QString::fromLatin1(fieldResultColumns));
    q.add(QString::fromLatin1(fieldResultNames));
    // An invalid QVariant, meaning no method chosen, lists every result option. A valid QVariant
    // holding null still adds the filter.
    if (method.isValid()) {
        q.add(QStringLiteral("where a.id_tipo_metodo_exame = :pmetodo"));
        q.bind(QStringLiteral("pmetodo"), method);
    }
    q.open();
}

void FieldExam::openBatch(vetra::db::Query &q, const QVariant &batch)
{
    startFieldBatches(q);
    // This test uses isNull, unlike the isValid checks elsewhere. A null batch opens an empty
    // list, so the field shows nothing until a batch has been chosen.
    if (!batch.isNull()) {
        q.add(QStringLiteral("where a.Id_lote_exame = :plote"));
        q.bind(QStringLiteral("plote"), batch);
    } else {
        q.add(QStringLiteral("where 1 = 2"));
    }
    q.open();
}

void FieldExam::openDistrictBatches(vetra::db::Query &q, int district, const QVariant &method)
{
    startFieldBatches(q);
    // Only batches with a lote_exame_distrito row for the district are listed; without a valid
    // method, even expired ones appear.
    q.add(QStringLiteral("where b.NumDistrito = :pdistrito"));
    q.bind(QStringLiteral("pdistrito"), district);
    if (method.isValid()) {
        // Batches of the method released to the district and still valid by the server's clock.
        q.add(QStringLiteral("and a.id_tipo_metodo_exame = :pmetodo and a.Data_validade >= getdate()"));
        q.bind(QStringLiteral("pmetodo"), method);
    }
    q.add(QStringLiteral("order by a.Numero_lote"));
    q.open();
}

} // namespace vetra::lab_results
