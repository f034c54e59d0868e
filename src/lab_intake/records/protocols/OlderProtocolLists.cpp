/*
 * Reads, for the older protocol screens, the bulletins of zk740041 that no protocol holds and the
 * dates a protocol's sheet shows, without writing anything. Each method builds one parameterised
 * statement, binds the inquiry and district, and either copies the rows into plain values or
 * leaves the caller's query open. Where a delivery day is filtered on, it is matched as a
 * half-open range from that day's midnight to the next day's midnight.
 */
#include "lab_intake/records/protocols/OlderProtocolLists.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace vetra::lab_intake {

QList<QVariantList> OlderProtocolLists::freeBulletins(db::Database &db, const FreeBulletins &filter)
{
    db::Query q(db);
    q.add(QStringLiteral("select b.numboletim, b.dtcoleta, b.dtentrega, b.catBoletim, b.tipomat, "
                         "(select count(*) from zk740042 c where c.numinca = b.numinca and c.numdistrito = b.numdistrito "
                         "and c.numboletim = b.numboletim) as quantidade, b.RaioCensitario"));
    q.add(QStringLiteral("from zk740041 b"));
    // coalesce lets both a null and a 0 numproto count as a bulletin without a protocol.
    q.add(QStringLiteral("where b.numinca = :pnuminca and b.numdistrito = :pnumdistrito and coalesce(b.numproto, 0) = 0"));
    q.add(QStringLiteral("and b.tipomat = 0 and b.dtentrega >= :pdtentrega and b.dtentrega < :pdtentregafim"));
    q.bind(QStringLiteral("pnuminca"), filter.numinca);
    q.bind(QStringLiteral("pnumdistrito"), filter.district);
    // For a day D the range is D 00:00 inclusive to D+1 00:00 exclusive, so any time on D matches
    // and midnight of the following day does not.
    q.bind(QStringLiteral("pdtentrega"), QDateTime(filter.delivery, QTime(0, 0)));
    q.bind(QStringLiteral("pdtentregafim"), QDateTime(filter.delivery.addDays(1), QTime(0, 0)));
    // An empty category adds no clause, so bulletins of every category are listed.
    if (!filter.category.isEmpty()) {
        q.add(QStringLiteral("and b.catBoletim = :pcatboletim"));
        q.bind(QStringLiteral("pcatboletim"), filter.category);
    }
    // The area wins over the sample code: when both are given the code is ignored, and
    // sampleCondition stays empty unless only a code is set.
    QString sampleCondition;
    if (filter.area) {
        q.add(QStringLiteral("and b.RaioCensitario = :praio"));
        q.bind(QStringLiteral("praio"), *filter.area);
    } else if (!filter.sampleCode.isEmpty()) {
        sampleCondition = QStringLiteral(" and c.codamostra = :pcodamostra");
    }
    // Bulletins with samples only, as the join with the samples gave.
    q.add(QStringLiteral("and exists (select 1 from zk740042 c where c.numinca = b.numinca and c.numdistrito = b.numdistrito "
                         "and c.numboletim = b.numboletim%1)")
              .arg(sampleCondition));
    // The code is bound only when its condition went into the statement, since only then does the
    // statement name :pcodamostra.
    if (!sampleCondition.isEmpty())
        q.bind(QStringLiteral("pcodamostra"), filter.sampleCode);
    q.add(QStringLiteral("order by b.numboletim"));
    q.open();
    QList<QVariantList> rows;
    for (int r = 0; r < q.recordCount(); ++r) {
        QVariantList values;
        // Seven columns in select order; index 5 is the subselect's sample count, quantidade.
        for (int c = 0; c < 7; ++c)
            values << q.value(r, c);
        rows << values;
    }
    return rows;
}

void OlderProtocolLists::openUnprotocolled(db::Query &query, int district, int numinca)
{
    query.clear();
    // Unlike freeBulletins, only a null numproto counts here, a 0 does not; sitboletim must be 0
    // and no delivery or material filter applies.
    query.add(QStringLiteral("select numboletim, dtcoleta, dtentrega, tipomat from zk740041 where numdistrito = :pnumdistrito "
                             "and numinca = :pnuminca and sitboletim = 0 and numproto is null order by numboletim"));
    query.bind(QStringLiteral("pnumdistrito"), district);
    query.bind(QStringLiteral("pnuminca"), numinca);
    query.open();
}

QList<std::pair<QVariant, QVariant>> OlderProtocolLists::samplesPerBulletin(db::Database &db, int district,
                                                                            const QVariant &numinca, const QDate &delivery,
                                                                            int material)
{
    db::Query q(db);
    // The inner join drops bulletins without samples, and count(*) per group is the number of
    // sample rows of each bulletin.
    q.add(QStringLiteral("select b.numboletim as Boletim, count(*) as Quantidade from zk740041 a join zk740042 b "
                         "on b.numinca = a.numinca and b.numboletim = a.numboletim and b.numdistrito = a.numdistrito"));
    q.add(QStringLiteral("where b.numdistrito = :pnumdistrito and a.numinca = :pnuminca and coalesce(a.numproto, 0) = 0"));
    q.add(QStringLiteral("and a.dtentrega >= :pdtentrega and a.dtentrega < :pdtentregafim and a.tipomat = :ptipomat"));
    q.add(QStringLiteral("group by b.numboletim order by b.numboletim"));
    q.bind(QStringLiteral("pnumdistrito"), district);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pdtentrega"), QDateTime(delivery, QTime(0, 0)));
    q.bind(QStringLiteral("pdtentregafim"), QDateTime(delivery.addDays(1), QTime(0, 0)));
    // The material is compared with tipomat as given, so one call lists a single material.
    q.bind(QStringLiteral("ptipomat"), material);
    q.open();
    QList<std::pair<QVariant, QVariant>> rows;
    for (int r = 0; r < q.recordCount(); ++r)
        rows.append({q.value(r, 0), q.value(r, 1)});
    return rows;
}

std::optional<std::pair<QVariant, QVariant>> OlderProtocolLists::sheetDates(db::Database &db, const QVariant &numinca,
                                                                            const QVariant &numproto, const QVariant &district)
{
    db::Query q(db);
    // The join needs the bulletin's inquiry, protocol and district to match the protocol's;
    // ordering by bulletin makes the first row the lowest-numbered bulletin.
    q.setSql(QStringLiteral("select p.dataproto, b.dtentrega from zk740044 p join zk740041 b on b.numinca = p.numinca "
                            "and b.numproto = p.numproto and b.numdistrito = p.numdistrito where p.numinca = :pnuminca "
                            "and p.numproto = :pnumproto and p.numdistrito = :pnumdistrito order by b.numboletim"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.bind(QStringLiteral("pnumdistrito"), district);
    q.open();
    // No row means the protocol does not exist for that inquiry and district or has no bulletins
    // there.
    if (q.isEmpty())
        return std::nullopt;
    // dataproto repeats on every row; only the first row is read.
    return std::pair{q.value(0, 0), q.value(0, 1)};
}

} // namespace vetra::lab_intake
