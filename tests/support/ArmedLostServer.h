#pragma once
// The next statement sent on any connection fails as a lost server makes it fail, for as long as
// the object lives; a fault that never fired does not outlive it.

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QString>

namespace vetra::test {

class ArmedLostServer
{
public:
    ArmedLostServer() { vetra::db::Database::armLostServer(); }
    ~ArmedLostServer() { vetra::db::Database::disarmLostServer(); }
    ArmedLostServer(const ArmedLostServer &) = delete;
    ArmedLostServer &operator=(const ArmedLostServer &) = delete;

    // Whether a statement met the fault.
    static bool fired() { return !vetra::db::Database::lostServerArmed(); }
};

// What the user reads for the lost server of db.
inline QString lostServerText(const vetra::db::Database &db)
{
    return vetra::db::DbError::connectionLostText(db.serverName());
}

} // namespace vetra::test
