/*
 * Numbers a canine inquiry's protocols by reading the largest numproto that zk740044 holds for it,
 * so a new protocol takes that value plus one.
 */
#include "lab_intake/records/protocols/ProtocolNumber.h"

#include "platform/db/NextKey.h"
#include "platform/db/Query.h"

namespace vetra::lab_intake {

qint64 highestProtocolNumber(vetra::db::Database &db, const QVariant &numinca)
{
    // The inquiry is the only filter, so numbering restarts at 1 in each inquiry whatever the
    // district.
    return vetra::db::readHighestKey(db, QStringLiteral("select max(numproto) from zk740044 where numinca = :pnuminca"),
                                     {{QStringLiteral("pnuminca"), numinca}});
}

qint64 nextProtocolNumber(vetra::db::Database &db, const QVariant &numinca)
{
    return highestProtocolNumber(db, numinca) + 1;
}

} // namespace vetra::lab_intake
