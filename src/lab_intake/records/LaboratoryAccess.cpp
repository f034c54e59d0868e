/*
 * Decides laboratory access from the session and the staff table. A user without a session code is
 * refused, a central-level user passes at once, and anyone else passes only when their staff row's
 * unit is the laboratory's.
 */
#include "lab_intake/records/LaboratoryAccess.h"

#include "platform/db/Query.h"
#include "framework/Session.h"

namespace vetra::lab_intake {

bool isLaboratoryUser(vetra::db::Database &db, const QVariant &userCode)
{
    if (userCode.isNull())
        return false;
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select Distrito from zk740006 where cdauxsan = :pcdauxsan"));
    q.bind(QStringLiteral("pcdauxsan"), userCode);
    q.open();
    // No staff row, a null unit or any other unit all answer false.
    return !q.isEmpty() && !q.value(0, 0).isNull() && q.value(0, 0).toInt() == laboratoryUnit;
}

bool mayUseLaboratoryScreens(vetra::db::Database &db)
{
    const vetra::framework::Session &s = vetra::framework::session();
    if (s.vCdauxsan.isEmpty())
        return false;
    if (s.vNridedis.trimmed() == QLatin1String("0"))
        return true;
    return isLaboratoryUser(db, s.userCode());
}

} // namespace vetra::lab_intake
