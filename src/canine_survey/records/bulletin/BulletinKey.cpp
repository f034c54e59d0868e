/*
 * Takes the lock through lockTable on zk740041, keyed by inquiry, district and bulletin number in
 * that order.
 */
#include "canine_survey/records/bulletin/BulletinKey.h"

#include "platform/db/LockTable.h"

#include <QString>
#include <QVariantList>

namespace vetra::canine_survey {

void lockBulletin(vetra::db::Database &db, const BulletinKey &bulletin)
{
    vetra::db::lockTable(db, QStringLiteral("zk740041"), {bulletin.numinca, bulletin.numdistrito, bulletin.numboletim});
}

} // namespace vetra::canine_survey
