#pragma once
// The libpq that the PostgreSQL driver loaded, looked up rather than linked: the fast paths that
// read a result or stream a COPY need a few of its functions, not its headers.

class QSqlDriver;

namespace vetra::db::libpq {

// The function of that name, or nullptr when no libpq is loaded (no PostgreSQL connection yet,
// or a driver built otherwise).
void *symbol(const char *name);

template <typename Function>
void resolve(Function *&slot, const char *name)
{
    slot = reinterpret_cast<Function *>(symbol(name));
}

// The PGconn of a QPSQL driver's connection; nullptr for another driver or none.
void *connectionOf(const QSqlDriver *driver);

} // namespace vetra::db::libpq
