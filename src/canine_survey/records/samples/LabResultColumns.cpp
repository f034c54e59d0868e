/*
 * Builds and runs the update statements on the laboratory columns of zk740042 sample rows, each
 * returning the row count from exec. Result writes key the row by inquiry and sample code and pass
 * the caller's as-read columns to AsRead. Release and its withdrawal build their own where clause
 * from a ReleaseAsRead through guardTerm, releaseGuard and execGuarded, and those three must agree
 * on which read values are null. The report stamp updates every row that an exists subquery, built
 * on the caller's condition, picks.
 */
#include "canine_survey/records/samples/LabResultColumns.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace vetra::canine_survey {

namespace {

// "col = :name", or "col is null" when the value read was null: the guard of one column.
QString guardTerm(const QString &column, const QVariant &loaded, const QString &name)
{
    // A null read value needs "is null", because "= :name" with a null bound matches nothing in
    // SQL. In that case no marker is produced, so the caller must bind name exactly when loaded is
    // non-null: a null confamostra gives "confamostra is null" and no :pconf.
    return loaded.isNull() ? column + QStringLiteral(" is null") : column + QStringLiteral(" = :") + name;
}

// Shared by release and withdrawRelease: the four key columns, then a guard on each release column
// and on resultamostra. Neither statement writes resultamostra, so a result changed since the read
// also makes the write match 0 rows.
QString releaseGuard(const ReleaseAsRead &read)
{
    return QStringLiteral(" where numinca = :pnuminca and numdistrito = :pnumdistrito "
                          "and numboletim = :pnumboletim and codamostra = :pcodamostra and ")
        + guardTerm(QStringLiteral("confamostra"), read.confamostra, QStringLiteral("pconf")) + QStringLiteral(" and ")
        + guardTerm(QStringLiteral("dtconfamostra"), read.dtconfamostra, QStringLiteral("pdtconf"))
        + QStringLiteral(" and ")
        + guardTerm(QStringLiteral("respconfamostra"), read.respconfamostra, QStringLiteral("presp"))
        + QStringLiteral(" and ")
        + guardTerm(QStringLiteral("resultamostra"), read.resultamostra, QStringLiteral("presult"));
}

qint64 execGuarded(vetra::db::Query &update, const ReleaseAsRead &read)
{
    update.bind(QStringLiteral("pnuminca"), read.numinca);
    update.bind(QStringLiteral("pnumdistrito"), read.numdistrito);
    update.bind(QStringLiteral("pnumboletim"), read.numboletim);
    update.bind(QStringLiteral("pcodamostra"), read.codamostra);
    // Each guard value is bound only when non-null, the same test guardTerm used to decide whether
    // its marker is in the SQL.
    if (!read.confamostra.isNull())
        update.bind(QStringLiteral("pconf"), read.confamostra);
    if (!read.dtconfamostra.isNull())
        update.bind(QStringLiteral("pdtconf"), read.dtconfamostra);
    if (!read.respconfamostra.isNull())
        update.bind(QStringLiteral("presp"), read.respconfamostra);
    if (!read.resultamostra.isNull())
        update.bind(QStringLiteral("presult"), read.resultamostra);
    return update.exec();
}

} // namespace

QString LabResultColumns::resultSituation()
{
    // The fixed situation code writeOlderResult stores in Situacao.
    return QStringLiteral("D");
}

qint64 LabResultColumns::writeResult(vetra::db::Database &db, const SampleOfInquiry &sample, const ResultColumns &c,
                                     const vetra::db::AsRead &asRead)
{
    // Only VELDO_resultado_final is unconditional; for example, typed and resultamostra given
    // without material yield four assignments: VELDO, dtresultamostra, cddigkolva and
    // resultamostra.
    QStringList sets{QStringLiteral("VELDO_resultado_final = :pveldo")};
    if (c.typed)
        sets << QStringLiteral("dtresultamostra = :pnow") << QStringLiteral("cddigkolva = :puser");
    if (c.material)
        sets << QStringLiteral("LabSemComAmostra = :psem") << QStringLiteral("LabAmostraDevolvida = :pdev");
    if (c.resultamostra)
        sets << QStringLiteral("resultamostra = :presult");
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("update zk740042 set ") + sets.join(QStringLiteral(", "))
             + QStringLiteral(" where numinca = :pnuminca and codamostra = :pcod"));
    // The binds repeat the set list's optional tests, so a marker is bound exactly when its
    // assignment is in the SQL.
    q.bind(QStringLiteral("pveldo"), c.veldo);
    if (c.typed) {
        q.bind(QStringLiteral("pnow"), c.typed->at);
        q.bind(QStringLiteral("puser"), c.typed->user);
    }
    if (c.material) {
        q.bind(QStringLiteral("psem"), c.material->labSemComAmostra);
        q.bind(QStringLiteral("pdev"), c.material->labAmostraDevolvida);
    }
    if (c.resultamostra)
        q.bind(QStringLiteral("presult"), *c.resultamostra);
    // Keyed by inquiry and sample code only; district and bulletin are not part of this key.
    q.bind(QStringLiteral("pnuminca"), sample.numinca);
    q.bind(QStringLiteral("pcod"), sample.codamostra);
    // The as-read comparison is added last, just before exec.
    asRead.addTo(q);
    return q.exec();
}

qint64 LabResultColumns::writeOlderResult(vetra::db::Database &db, const SampleOfInquiry &sample,
                                          const OlderResultColumns &c, const vetra::db::AsRead &asRead)
{
    vetra::db::Query q(db);
    // All seventeen laboratory columns are overwritten from c whatever their values, Situacao
    // included.
    q.setSql(QStringLiteral(
        "update zk740042 set NumLotELISA = :plotelisa, NumLotRIFI = :plotrifi, LabVELDO = :pveldo, "
        "LabDiluicaoRIFI = :pdiluicao, LabAmostraDevolvida = :pdevolvida, LabSemComAmostra = :psemcom, "
        "resultamostra = :presult, dtresultamostra = :pdtresult, dtdigamostra = :pdtdig, cddigkolva = :pusuario, "
        "resultelisa = :pelisa, resultrifi = :prifi, Situacao = :psituacao, LabQualiAmostra = :pqualidade, "
        "confamostra = :pconf, respconfamostra = :presp, dtconfamostra = :pdtconf "
        "where codamostra = :pcodamostra and numinca = :pnuminca"));
    q.bind(QStringLiteral("plotelisa"), c.numLotElisa);
    q.bind(QStringLiteral("plotrifi"), c.numLotRifi);
    q.bind(QStringLiteral("pveldo"), c.labVeldo);
    q.bind(QStringLiteral("pdiluicao"), c.labDiluicaoRifi);
    q.bind(QStringLiteral("pdevolvida"), c.labAmostraDevolvida);
    q.bind(QStringLiteral("psemcom"), c.labSemComAmostra);
    q.bind(QStringLiteral("presult"), c.resultamostra);
    q.bind(QStringLiteral("pdtresult"), c.dtresultamostra);
    q.bind(QStringLiteral("pdtdig"), c.dtdigamostra);
    q.bind(QStringLiteral("pusuario"), c.cddigkolva);
    q.bind(QStringLiteral("pelisa"), c.resultelisa);
    q.bind(QStringLiteral("prifi"), c.resultrifi);
    q.bind(QStringLiteral("psituacao"), resultSituation());
    q.bind(QStringLiteral("pqualidade"), c.labQualiAmostra);
    q.bind(QStringLiteral("pconf"), c.confamostra);
    q.bind(QStringLiteral("presp"), c.respconfamostra);
    q.bind(QStringLiteral("pdtconf"), c.dtconfamostra);
    q.bind(QStringLiteral("pcodamostra"), sample.codamostra);
    q.bind(QStringLiteral("pnuminca"), sample.numinca);
    asRead.addTo(q);
    return q.exec();
}

qint64 LabResultColumns::release(vetra::db::Database &db, const ReleaseAsRead &read, const QString &mark,
                                 const QDateTime &at, const QVariant &user)
{
    vetra::db::Query update(db);
    // Writes the mark, time and user only while releaseGuard's conditions still match the row.
    update.setSql(QStringLiteral("update zk740042 set confamostra = :pok, dtconfamostra = :pdata, "
                                 "respconfamostra = :pusuario")
                  + releaseGuard(read));
    update.bind(QStringLiteral("pok"), mark);
    update.bind(QStringLiteral("pdata"), at);
    update.bind(QStringLiteral("pusuario"), user);
    return execGuarded(update, read);
}

qint64 LabResultColumns::withdrawRelease(vetra::db::Database &db, const ReleaseAsRead &read)
{
    // Uses the same guard as release, so a release withdrawn or redone elsewhere since the read
    // makes this write 0 rows.
    vetra::db::Query update(db);
    update.setSql(QStringLiteral("update zk740042 set confamostra = null, dtconfamostra = null, "
                                 "respconfamostra = null")
                  + releaseGuard(read));
    return execGuarded(update, read);
}

qint64 LabResultColumns::stampReportIssued(vetra::db::Database &db, const QString &selection,
                                           const QVariantMap &values, const QDateTime &issuedOn)
{
    vetra::db::Query q(db);
    // The exists subquery aliases the same table as a and ties it to the outer row by its four key
    // columns. This lets selection name a's columns and join further tables, while the outer
    // update stamps exactly the rows it picks.
    q.setSql(QStringLiteral("update zk740042 set emirelat = :pemissao where exists (select 1 from zk740042 a where ")
             + QStringLiteral("a.numinca = zk740042.numinca and a.numdistrito = zk740042.numdistrito and ")
             + QStringLiteral("a.numboletim = zk740042.numboletim and a.codamostra = zk740042.codamostra and ")
             + selection + QStringLiteral(")"));
    // Each map entry is bound under its own key, so the markers in selection must match the map's
    // keys.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    q.bind(QStringLiteral("pemissao"), issuedOn);
    return q.exec();
}

} // namespace vetra::canine_survey
