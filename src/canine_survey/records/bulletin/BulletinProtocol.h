#pragma once
// Detaching one bulletin from its district protocol when its delivery date changes: the bulletin
// loses its protocol number and its samples go back to situation "A", as the laboratory's
// protocol removal leaves them. Runs inside the caller's transaction, together with the save of
// the new date.

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <stdexcept>

namespace vetra::db {
class Database;
}

namespace vetra::canine_survey {

// The laboratory received the bulletin's protocol before the detach: nothing may change.
class DetachRefused : public std::runtime_error
{
public:
    DetachRefused() : std::runtime_error("bulletin already received by the laboratory") {}
};

class BulletinProtocol
{
public:
    // The situation the samples of a bulletin without protocol have.
    static QString typedSituation();

    // Clears numproto of the bulletin and puts its samples back to typedSituation(). Throws
    // DetachRefused when the bulletin is not stored or already has a laboratory code; DbError on
    // a database failure. Needs an open transaction of the caller.
    static void detach(vetra::db::Database &db, const BulletinKey &bulletin);
};

} // namespace vetra::canine_survey
