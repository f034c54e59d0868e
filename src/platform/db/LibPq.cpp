#include "platform/db/LibPq.h"

#include <QSqlDriver>
#include <QVariant>
#include <dlfcn.h>

namespace vetra::db::libpq {

void *symbol(const char *name)
{
    // RTLD_NOLOAD: only the copy the driver already loaded, never a second one.
    void *lib = dlopen("libpq.so.5", RTLD_NOW | RTLD_NOLOAD);
    if (!lib)
        return nullptr;
    void *found = dlsym(lib, name);
    dlclose(lib); // drops only the reference taken above
    return found;
}

void *connectionOf(const QSqlDriver *driver)
{
    const QVariant h = driver ? driver->handle() : QVariant();
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<void *const *>(h.constData());
}

} // namespace vetra::db::libpq
