/*
 * Keeps the single registered host in a file-level pointer, which is null until set.
 */
#include "shell/menu/MainMenuHost.h"

namespace vetra::shell {

namespace {
MainMenuHost *g_host = nullptr;
}

MainMenuHost *mainMenuHost()
{
    return g_host;
}

void setMainMenuHost(MainMenuHost *host)
{
    g_host = host;
}

} // namespace vetra::shell
