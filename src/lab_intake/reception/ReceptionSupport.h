#pragma once
// What the reception and code screens share besides the session (lab_intake/IntakeSession.h).

#include "lab_intake/IntakeSession.h"

#include <QString>
#include <QStringList>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake::reception {

// "01 - Janeiro" ... "12 - Dezembro".
const QStringList &monthItems();

} // namespace vetra::lab_intake::reception
