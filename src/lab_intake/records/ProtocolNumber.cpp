/*
 * Numbers protocols per inquiry, starting from the highest number already stored.
 */
#include "lab_intake/records/ProtocolNumber.h"

#include "platform/db/Query.h"

namespace vetra::lab_intake {

qint64 highestProtocolNumber(vetra::db::Database &db, const QVariant &numinca)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select max(numproto) as valor from zk740044 where numinca = :pnuminca"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    // With no protocol in the inquiry, max() gives null, which reads as 0, so the first number is
    // 1.
    return q.value(0, 0).toLongLong();
}

qint64 nextProtocolNumber(vetra::db::Database &db, const QVariant &numinca)
{
    return highestProtocolNumber(db, numinca) + 1;
}

} // namespace vetra::lab_intake
