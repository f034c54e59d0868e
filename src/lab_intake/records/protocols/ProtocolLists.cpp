/*
 * Reads protocols (zk740044), bulletins (zk740041) and samples (zk740042) for the protocol
 * screens. The open methods clear the caller's query, give it a statement, bind and open it, so
 * the screen keeps the live result; prepareFreeSamples stops before opening and leaves that to the
 * caller. The other methods run a local query and copy the rows out. openProtocolsOfMonth takes
 * two queries: the first finds the years the district generated protocols in, the second selects
 * protocols inside that calendar month of each year using monthPeriod.
 */
#include "lab_intake/records/protocols/ProtocolLists.h"

#include "lab_intake/records/quota/Quota.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace vetra::lab_intake {

void ProtocolLists::openProtocolsOfMonth(db::Query &query, const QVariant &numinca, int district, int month)
{
    // The calendar month of generation in any year: one period per year the district's protocols
    // of the inquiry were generated in.
    db::Query years(query.database());
    // Only dated protocols of the inquiry and district count; the set keeps each year once however
    // many protocols it has.
    years.setSql(QStringLiteral("select dataproto from zk740044 where numinca = :pnuminca and numdistrito = :pnumdistrito "
                                "and dataproto is not null"));
    years.bind(QStringLiteral("pnuminca"), numinca);
    years.bind(QStringLiteral("pnumdistrito"), district);
    years.open();
    QSet<int> seen;
    for (int r = 0; r < years.recordCount(); ++r)
        seen.insert(years.value(r, 0).toDateTime().date().year());
    // Sorting gives each year a fixed parameter index, ascending, so the same data builds the same
    // statement.
    QList<int> spanned(seen.cbegin(), seen.cend());
    std::sort(spanned.begin(), spanned.end());

    QStringList periods;
    // Each year gets its own parameter pair: two years give (:pde0, :pate0) or (:pde1, :pate1).
    for (int i = 0; i < spanned.size(); ++i)
        periods << QStringLiteral("(dataproto >= :pde%1 and dataproto < :pate%1)").arg(i);
    // With no dated protocol, "1 = 0" keeps the parentheses valid and makes the query return no
    // rows.
    if (periods.isEmpty())
        periods << QStringLiteral("1 = 0");

    query.clear();
    query.add(QStringLiteral("select * from zk740044 where numinca = :pnuminca and numdistrito = :pnumdistrito"));
    query.add(QStringLiteral("and (") + periods.join(QStringLiteral(" or ")) + QStringLiteral(")"));
    query.add(QStringLiteral("order by numproto"));
    query.bind(QStringLiteral("pnuminca"), numinca);
    query.bind(QStringLiteral("pnumdistrito"), district);
    for (int i = 0; i < spanned.size(); ++i) {
        // The period's from is compared inclusively and its to exclusively; month is passed to
        // monthPeriod unchecked.
        const auto period = monthPeriod({spanned.at(i), month});
        query.bind(QStringLiteral("pde%1").arg(i), period.from);
        query.bind(QStringLiteral("pate%1").arg(i), period.to);
    }
    query.open();
}

void ProtocolLists::openBulletinsOfProtocol(db::Query &query, const QVariant &numproto, const QVariant &numinca)
{
    query.clear();
    // No district filter: the protocol's bulletins of every district in the inquiry are listed.
    query.add(QStringLiteral("select * from zk740041 where numproto = :pnumproto"));
    query.add(QStringLiteral("and numinca = :pnuminca"));
    query.add(QStringLiteral("order by numdistrito, numboletim"));
    query.bind(QStringLiteral("pnumproto"), numproto);
    query.bind(QStringLiteral("pnuminca"), numinca);
    query.open();
}

void ProtocolLists::openSamplesOfBulletin(db::Query &query, const QVariant &district, const QVariant &bulletin,
                                          const QVariant &numinca)
{
    query.clear();
    query.add(QStringLiteral("select * from zk740042 where numdistrito = :pnumdistrito"));
    query.add(QStringLiteral("and numboletim = :pnumboletim"));
    query.add(QStringLiteral("and numinca = :pnuminca"));
    query.add(QStringLiteral("order by codamostra"));
    query.bind(QStringLiteral("pnumdistrito"), district);
    query.bind(QStringLiteral("pnumboletim"), bulletin);
    query.bind(QStringLiteral("pnuminca"), numinca);
    query.open();
}

QList<std::pair<QVariant, QString>> ProtocolLists::materials(db::Database &db)
{
    db::Query q(db);
    // No order by, so rows come in the engine's order.
    q.setSql(QStringLiteral("select id_tipo_amostra, nome from Tipo_Amostra"));
    q.open();
    QList<std::pair<QVariant, QString>> rows;
    for (int r = 0; r < q.recordCount(); ++r)
        rows.append({q.value(r, 0), q.value(r, 1).toString()});
    return rows;
}

void ProtocolLists::prepareFreeSamples(db::Query &query, const FreeSamples &filter)
{
    query.clear();
    query.add(QStringLiteral("select a.codamostra, a.numboletim, a.nomecao from zk740042 a"));
    query.add(QStringLiteral("join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito "
                             "and a.numboletim = b.numboletim)"));
    query.add(QStringLiteral("where a.numinca = :pnuminca and b.numdistrito = :pnumdistrito"));
    // Both a null and a 0 numproto mean the bulletin is free, as with coalesce elsewhere.
    query.add(QStringLiteral("and (b.numproto is null or b.numproto = 0)"));
    query.bind(QStringLiteral("pnuminca"), filter.numinca);
    query.bind(QStringLiteral("pnumdistrito"), filter.district);
    // Each optional filter adds its clause and binding only when set; an unset one leaves that
    // column unconstrained.
    if (filter.material) {
        query.add(QStringLiteral("and b.tipomat = :ptipomat"));
        query.bind(QStringLiteral("ptipomat"), *filter.material);
    }
    if (filter.delivery) {
        query.add(QStringLiteral("and b.dtentrega >= :pdtentrega and b.dtentrega < :pdtentregafim"));
        query.bind(QStringLiteral("pdtentrega"), QDateTime(*filter.delivery, QTime(0, 0)));
        query.bind(QStringLiteral("pdtentregafim"), QDateTime(filter.delivery->addDays(1), QTime(0, 0)));
    }
    if (filter.category) {
        query.add(QStringLiteral("and b.catBoletim = :pcatboletim"));
        query.bind(QStringLiteral("pcatboletim"), *filter.category);
    }
    if (filter.bulletin) {
        query.add(QStringLiteral("and b.numboletim = :pnumboletim"));
        query.bind(QStringLiteral("pnumboletim"), *filter.bulletin);
    }
    // Left unopened; the caller opens it.
    query.add(QStringLiteral("order by b.numboletim, a.codamostra, b.RaioCensitario"));
}

int ProtocolLists::bulletinCount(db::Database &db, const QVariant &numinca, int numproto)
{
    db::Query count(db);
    // count(numboletim) counts non-null bulletin numbers across all districts, so equal numbers in
    // different districts count separately.
    count.add(QStringLiteral("select count(numboletim) as total from zk740041"));
    count.add(QStringLiteral("where numinca = :pnuminca and numproto = :pnumproto"));
    count.bind(QStringLiteral("pnuminca"), numinca);
    count.bind(QStringLiteral("pnumproto"), numproto);
    count.open();
    // The count is read through its alias total.
    return count.field(QStringLiteral("total")).asInt();
}

QList<ProtocolBulletinRow> ProtocolLists::bulletinRows(db::Database &db, const QVariant &numinca, int numproto)
{
    db::Query q(db);
    q.add(QStringLiteral("select numdistrito, numproto, numinca, numboletim from zk740041"));
    q.add(QStringLiteral("where numinca = :pnuminca and numproto = :pnumproto"));
    // Bulletin order, the same on both engines.
    q.add(QStringLiteral("order by numdistrito, numboletim"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.open();
    QList<ProtocolBulletinRow> rows;
    // Each column is converted with asInt, numinca included even though it arrives as a QVariant,
    // and placed in the braces in the order numdistrito, numproto, numinca, numboletim.
    for (q.first(); !q.eof(); q.next()) {
        rows.append({q.field(QStringLiteral("numdistrito")).asInt(), q.field(QStringLiteral("numproto")).asInt(),
                     q.field(QStringLiteral("numinca")).asInt(), q.field(QStringLiteral("numboletim")).asInt()});
    }
    return rows;
}

} // namespace vetra::lab_intake
