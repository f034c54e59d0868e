/*
 * Three static readers each give a caller's query its SQL, bind the inquiry and their parameters,
 * and open it. The rows are left in the query for the screen to read.
 */
#include "lab_intake/records/reception/LabCodeLists.h"

#include "platform/db/Query.h"

namespace vetra::lab_intake {

void LabCodeLists::openCodesOfMonth(db::Query &query, const QString &monthCode, const QString &districtDigit,
                                    const QVariant &numinca)
{
    // The code's first character is matched to the district digit and its second and third to the
    // month code. For example, a code beginning "307" lists under district "3" and month "07".
    query.setSql(QStringLiteral("select codlab, dtcodlab from zk740045 where substring(codlab, 2, 2) = :pmes "
                                "and substring(codlab, 1, 1) = :pdistrito and numinca = :pnuminca order by codlab"));
    query.bind(QStringLiteral("pmes"), monthCode);
    query.bind(QStringLiteral("pdistrito"), districtDigit);
    query.bind(QStringLiteral("pnuminca"), numinca);
    query.open();
}

void LabCodeLists::openBulletinsOfCode(db::Query &query, const QString &code, const QVariant &numinca)
{
    // codlab is compared exactly, without the trim and upper case used by the deletion, so the
    // code must be passed as stored.
    query.setSql(QStringLiteral("select * from zk740041 where codlab = :pcodlab and numinca = :pnuminca "
                                "order by numdistrito, numboletim"));
    query.bind(QStringLiteral("pcodlab"), code);
    query.bind(QStringLiteral("pnuminca"), numinca);
    query.open();
}

void LabCodeLists::openCodesWithCreator(db::Query &query, const QVariant &numinca, CodeOrder order)
{
    const char *orderBy = " order by lab.codlab, lab.dtcodlab, usu.nmauxsan ";
    // The default order is by code. Date and Creator put their own column first and keep the other
    // two as tie-breakers.
    if (order == CodeOrder::Date)
        orderBy = " order by lab.dtcodlab, lab.codlab, usu.nmauxsan ";
    else if (order == CodeOrder::Creator)
        orderBy = " order by usu.nmauxsan, lab.dtcodlab, lab.codlab ";
    // The left join keeps codes whose creator has no staff row with nridedis 0; their nmauxsan is
    // then null.
    query.setSql(QStringLiteral("select lab.codlab, lab.dtcodlab, usu.nmauxsan from zk740045 lab "
                                "left join zk740006 usu on (lab.cdauxsan = usu.cdauxsan and usu.nridedis = 0) "
                                "where lab.numinca = :pnuminca")
                 + QLatin1String(orderBy));
    query.bind(QStringLiteral("pnuminca"), numinca);
    query.open();
}

} // namespace vetra::lab_intake
