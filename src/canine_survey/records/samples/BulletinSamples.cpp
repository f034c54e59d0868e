/*
 * Sets up the sample grid's query on zk740042. open selects one bulletin's samples, and
 * makeEditable gives the same query its insert, update and delete statements. All three statements
 * derive from editedSampleColumns, so the write-back uses one column list. Updates and deletes
 * find the row through sampleRowCondition's :OLD_ key parameters, and the 27 non-key columns
 * become version columns. The two prepare methods only set the text of look-up queries; the caller
 * opens them.
 */
#include "canine_survey/records/samples/BulletinSamples.h"

#include "platform/db/Query.h"

#include <QStringList>

namespace vetra::canine_survey {

namespace {

// Every column the page reads and writes back: those it edits and those the older screens set.
const QStringList &editedSampleColumns()
{
    // 31 columns, the first four being the row's key. A column added here goes into the insert,
    // the update and the version check at once, and open's select list has to gain it too.
    static const QStringList columns{
        QStringLiteral("codamostra"),   QStringLiteral("numboletim"),    QStringLiteral("numdistrito"),
        QStringLiteral("numinca"),      QStringLiteral("cdauxdig"),      QStringLiteral("dtdigsequencia"),
        QStringLiteral("numquart"),     QStringLiteral("nompropri"),     QStringLiteral("codlograd"),
        QStringLiteral("seqlograd"),    QStringLiteral("tipolograd"),    QStringLiteral("desclograd"),
        QStringLiteral("numendprop"),   QStringLiteral("aptocomprop"),   QStringLiteral("nomecao"),
        QStringLiteral("motivorecusa"), QStringLiteral("outmotivrec"),   QStringLiteral("codamostduvmon"),
        QStringLiteral("tpocorlaudo"),  QStringLiteral("CCZDistrito"),   QStringLiteral("CCZCategoria"),
        QStringLiteral("ContraProva"),  QStringLiteral("CaoSexo"),       QStringLiteral("NumincaDuvMon"),
        QStringLiteral("CEP"),          QStringLiteral("num_setr"),      QStringLiteral("nrsetctm"),
        QStringLiteral("Cood_X"),       QStringLiteral("Cood_Y"),        QStringLiteral("Cood_obs"),
        QStringLiteral("tamanhoColeira")};
    return columns;
}

QString sampleRowCondition()
{
    // The leading space lets this be appended straight after a SET list or the table name. The
    // :OLD_ parameters are separate from the :column ones the SET uses, so SET and WHERE can carry
    // different values of a key column.
    return QStringLiteral(" where numinca = :OLD_numinca and numdistrito = :OLD_numdistrito "
                          "and numboletim = :OLD_numboletim and codamostra = :OLD_codamostra");
}

} // namespace

void BulletinSamples::makeEditable(vetra::db::Query &list)
{
    QStringList params;
    QStringList sets;
    // Parameter names equal the column names, as in ':numinca' and 'numinca = :numinca'.
    for (const QString &c : editedSampleColumns()) {
        params << QLatin1Char(':') + c;
        sets << c + QStringLiteral(" = :") + c;
    }
    list.setInsertSql(QStringLiteral("insert into zk740042 (") + editedSampleColumns().join(QStringLiteral(", "))
                      + QStringLiteral(") values (") + params.join(QStringLiteral(", ")) + QLatin1Char(')'));
    list.setModifySql(QStringLiteral("update zk740042 set ") + sets.join(QStringLiteral(", ")) + sampleRowCondition());
    // A delete must match all four key columns, so it removes at most the one sample row.
    list.setDeleteSql(QStringLiteral("delete from zk740042") + sampleRowCondition());
    // A change is written only over the row as it was read: every column it writes but the key.
    static const QStringList key{QStringLiteral("codamostra"), QStringLiteral("numboletim"),
                                 QStringLiteral("numdistrito"), QStringLiteral("numinca")};
    QStringList version;
    // Dropping the 4 key columns from the 31 leaves 27 version columns.
    for (const QString &c : editedSampleColumns()) {
        if (!key.contains(c))
            version << c;
    }
    list.setVersionColumns(version);
}

void BulletinSamples::open(vetra::db::Query &q, const BulletinKey &key)
{
    q.clear();
    // Same columns as editedSampleColumns, in the same order. Keep the two in step, since
    // makeEditable builds its statements from that list and not from this select.
    q.add(QStringLiteral(" select codamostra,numboletim,numdistrito,numinca,cdauxdig,dtdigsequencia, "));
    q.add(QStringLiteral(" numquart,nompropri,codlograd,seqlograd,tipolograd,desclograd,numendprop, "));
    q.add(QStringLiteral(" aptocomprop,nomecao,motivorecusa,outmotivrec,codamostduvmon,tpocorlaudo, "));
    q.add(QStringLiteral(" CCZDistrito,CCZCategoria,ContraProva,CaoSexo,NumincaDuvMon,CEP,num_setr, "));
    q.add(QStringLiteral(" nrsetctm, Cood_X,Cood_Y,Cood_obs, tamanhoColeira from zk740042 "));
    q.add(QStringLiteral(" where numinca = :pnuminca and numdistrito = :pnumdistrito and numboletim = :pnumboletim"));
    // Samples come back in order of their sample code.
    q.add(QStringLiteral(" order by codamostra"));
    q.bind(QStringLiteral("pnuminca"), key.numinca);
    q.bind(QStringLiteral("pnumdistrito"), key.numdistrito);
    q.bind(QStringLiteral("pnumboletim"), key.numboletim);
    q.open();
}

void BulletinSamples::prepareStreetTypes(vetra::db::Query &lookup)
{
    // Only active street types are listed; the text is set but the query is not opened.
    lookup.setSql(QStringLiteral("select TIP_LOGR, DES_TIP_LOGR from padrao.TipoLogradouro where SIT_REGT = 'A'"));
}

void BulletinSamples::prepareDistricts(vetra::db::Query &lookup)
{
    // Sets the statement without opening it; every district row is listed, in no set order.
    lookup.setSql(QStringLiteral("select CodDistrito, Descricao, codJVX from distrito"));
}

} // namespace vetra::canine_survey
