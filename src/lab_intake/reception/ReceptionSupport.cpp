#include "lab_intake/reception/ReceptionSupport.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace vetra::lab_intake::reception {

vetra::db::Database &mainDb()
{
    const QString alias = QStringLiteral("Vetra_ZPDR");
    vetra::db::Database *db = vetra::db::Database::byAlias(alias);
    if (!db)
        throw vetra::db::DbError::usage(alias, QStringLiteral("Conexão não configurada."));
    return *db;
}

int numInca()
{
    return vetra::framework::session().vNumInca.trimmed().toInt();
}

const QStringList &monthItems()
{
    static const QStringList items{
        QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"),   QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"),   QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro")};
    return items;
}

} // namespace vetra::lab_intake::reception
