#include "platform/db/LibPq.h"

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

} // namespace vetra::db::libpq
