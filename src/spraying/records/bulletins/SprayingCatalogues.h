#pragma once
// The incident and category catalogues as the bulletin screens offer them.

#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::db {
class AsRead;
class Database;
}

namespace vetra::spraying {

struct CatalogueRow
{
    int id = 0;
    QString name;
};

// Every incident, whatever its status, by name.
QList<CatalogueRow> incidents(vetra::db::Database &db);
// The categories marked "ATIVO", by name.
QList<CatalogueRow> activeCategories(vetra::db::Database &db);
// Deletes the incident of that key as it was read; throws DbError::rowChanged when another
// user changed or deleted it since.
void deleteIncident(vetra::db::Database &db, const QVariant &id, const vetra::db::AsRead &asRead);

} // namespace vetra::spraying
