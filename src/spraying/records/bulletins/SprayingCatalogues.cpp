/*
 * Reads the incident and category catalogues as id and name pairs and deletes an incident through
 * the as-read check. Both lists go through one helper that takes column 0 as the id and column 1
 * as the name, so each query must select them in that order.
 */
#include "spraying/records/bulletins/SprayingCatalogues.h"

#include "platform/db/AsRead.h"

#include "platform/db/Query.h"

namespace vetra::spraying {

namespace {

QList<CatalogueRow> rows(db::Database &db, const QString &sql)
{
    db::Query q(db);
    q.setSql(sql);
    q.open();
    QList<CatalogueRow> list;
    for (int row = 0; row < q.recordCount(); ++row)
        list.append({q.value(row, 0).toInt(), q.value(row, 1).toString().trimmed()});
    return list;
}

} // namespace

QList<CatalogueRow> incidents(db::Database &db)
{
    return rows(db, QStringLiteral("select id_intercorrencia, nome_intercorrencia from intercorrencia "
                                   "order by nome_intercorrencia"));
}

QList<CatalogueRow> activeCategories(db::Database &db)
{
    return rows(db, QStringLiteral("select id_Borrifacao_Categoria, nome from Borrifacao_Categoria "
                                   "where ind_ativacao = 'ATIVO' order by nome"));
}

void deleteIncident(db::Database &db, const QVariant &id, const db::AsRead &asRead)
{
    db::Query q(db);
    q.add(QStringLiteral("delete from intercorrencia where id_intercorrencia = :pid"));
    q.bind(QStringLiteral("pid"), id);
    asRead.exec(q);
}

} // namespace vetra::spraying
