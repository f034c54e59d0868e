#pragma once
// Detaching one bulletin from its district protocol when its delivery date changes: the bulletin
// loses its protocol number and its samples go back to situation "A", as the laboratory's
// protocol removal leaves them. Runs inside the caller's transaction, together with the save of
// the new date.

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <QStringList>

namespace vetra::db {
class AsRead;
class Database;
} // namespace vetra::db

namespace vetra::canine_survey {

class BulletinProtocol
{
public:
    // The situation the samples of a bulletin without protocol have.
    static QString typedSituation();

    // Clears numproto of the bulletin and puts its samples back to typedSituation(), only while
    // the bulletin is as it was read (asRead: its numproto and codlab then) and has no laboratory
    // code. Throws DbError::rowChanged when it is not (deleted, received by the laboratory or put
    // in another protocol since), and on any database failure. Needs an open transaction of the
    // caller.
    static void detach(vetra::db::Database &db, const BulletinKey &bulletin, const vetra::db::AsRead &asRead);
    // The columns detach() compares as read.
    static QStringList versionColumns();
};

} // namespace vetra::canine_survey
