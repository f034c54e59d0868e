#pragma once
// What the reception and code screens share: the main connection and the session's inquiry.

#include <QString>
#include <QStringList>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake::reception {

// The program's main connection (Vetra_ZPDR).
vetra::db::Database &mainDb();
// The session's current canine inquiry as a number.
int numInca();
// "01 - Janeiro" ... "12 - Dezembro".
const QStringList &monthItems();

} // namespace vetra::lab_intake::reception
