#pragma once

#include <QString>

class QSqlDatabase;

namespace vetra::db {

// Registers on one open SQLite connection the server functions that our SQL relies on:
//   getdate()                 local time as 'yyyy-MM-dd HH:mm:ss'
//   upper(x), lower(x)        Unicode case mapping ('joão' -> 'JOÃO'); accents stay
//   like(p, s), like(p, s, e) the LIKE operator, case-blind for every letter, accents significant
// Functions are per connection; never index or build views on them (other tools lack them).
// Registration goes through the driver's sqlite3 handle, which is valid only because Qt's
// QSQLITE plugin and this program share the system libsqlite3.
// Returns an empty string on success, else the reason.
QString installSqliteFunctions(const QSqlDatabase &db);

// The matcher behind like(), exposed for tests. escape is 0 when there is none.
bool sqlLikeMatch(const QString &pattern, const QString &text, char32_t escape = 0);

} // namespace vetra::db
