#pragma once
// Numbering of district protocols (zk740044) within a canine inquiry.

#include <QVariant>
#include <QtGlobal>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

// The inquiry's highest protocol number; 0 when it has none.
qint64 highestProtocolNumber(vetra::db::Database &db, const QVariant &numinca);
// The number the next protocol of the inquiry takes: highest + 1, so 1 for the first.
qint64 nextProtocolNumber(vetra::db::Database &db, const QVariant &numinca);

} // namespace vetra::lab_intake
