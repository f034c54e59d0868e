#pragma once
// The central level's supervisor account: its user code is a deployment setting (a Parametro
// row), its password is the "special password" that unlocks the supervisor path of the login and
// the bulletin releases. The password is only ever checked against the account's stored hash.

#include <QString>

namespace vetra::db {
class Database;
}

namespace vetra::registers {

class CentralSupervisor
{
public:
    // The Parametro row holding the supervisor's user code.
    static QString parameterName();
    // That code; empty when the row is missing (then there is no supervisor).
    static QString code(vetra::db::Database &db);
    // Whether the row is there, whatever it holds.
    static bool isConfigured(vetra::db::Database &db);
    // Adds the row with the code (a deployment step: the row must not be there yet).
    static void configure(vetra::db::Database &db, const QString &code);
    // Whether typed is the supervisor's password (zk740006, district 0, the code above). False
    // when there is no supervisor, no such user row or no stored password.
    static bool verifyPassword(vetra::db::Database &db, const QString &typed);
};

} // namespace vetra::registers
