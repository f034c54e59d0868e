#pragma once
// The main connection (Vetra_ZPDR) the laudo and the print log listing read.

#include "platform/db/Database.h"

#include <QString>

namespace vetra::lab_results {

inline vetra::db::Database &mainConnection()
{
    return *vetra::db::Database::byAlias(QStringLiteral("Vetra_ZPDR"));
}

} // namespace vetra::lab_results
