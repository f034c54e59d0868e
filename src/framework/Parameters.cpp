/*
 * Writes rows of the Parametro table through a query on the caller's connection: add inserts a new
 * name with its value, and set updates the value of an existing name.
 */
#include "framework/Parameters.h"

#include "platform/db/Query.h"

namespace vetra::framework {

void Parameters::add(vetra::db::Database &db, const QString &name, const QString &value)
{
    vetra::db::Query insert(db);
    insert.setSql(QStringLiteral("insert into Parametro (nome_parametro, valor_parametro) values (:pnome, :pvalor)"));
    insert.bind(QStringLiteral("pnome"), name);
    insert.bind(QStringLiteral("pvalor"), value);
    insert.exec();
}

qint64 Parameters::set(vetra::db::Database &db, const QString &name, const QString &value)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("update Parametro set valor_parametro = :pvalor where nome_parametro = :pnome"));
    q.bind(QStringLiteral("pvalor"), value);
    q.bind(QStringLiteral("pnome"), name);
    // The exec result is answered as the count of rows the update changed, so zero means no row
    // has that name.
    return q.exec();
}

} // namespace vetra::framework
