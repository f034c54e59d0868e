#pragma once
// The window that shows the program waiting for the database server (platform/db/ServerWait.h).

#include "platform/db/ServerWait.h"

namespace vetra::ui {

// A small modal window "Aguardando resposta do servidor de banco de dados HOST…" with a busy bar
// and "Cancelar", which asks the server to cancel the statement; the window stays until the
// statement has ended, and the statement's failure reaches the user as any other. Escape and the
// window's close button are Cancelar. Installed by the application with db::setWaitIndicator().
class ServerWaitIndicator final : public db::WaitIndicator
{
public:
    void wait(db::PendingStatement &statement) override;
};

} // namespace vetra::ui
