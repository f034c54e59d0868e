/*
 * Deletes one TipoLogradouro row by its bound code, running the statement through asRead, which
 * holds the row as it was read.
 */
#include "registers/records/streets/StreetTypes.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vetra::registers {

void StreetTypes::remove(vetra::db::Database &db, const QVariant &code, const vetra::db::AsRead &asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from TipoLogradouro where CodigoTipoLogradouro = :pcodigo"));
    q.bind(QStringLiteral("pcodigo"), code);
    asRead.exec(q);
}

} // namespace vetra::registers
