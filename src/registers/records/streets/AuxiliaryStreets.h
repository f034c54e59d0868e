#pragma once
// The auxiliary streets the standard street database lacks (zk740046), as the older street
// register keeps them: numbered highest + 1, one row per type, name and neighbourhood.

#include <QString>
#include <QStringList>

namespace vetra::db {
class AsRead;
class Database;
class Query;
} // namespace vetra::db

namespace vetra::registers {

class AuxiliaryStreets
{
public:
    struct Street
    {
        QString tipolograd;
        QString desclograd;
        QString bairrolograd;
    };

    // The streets whose name starts with typed into query (opened): idlograd, tipolograd,
    // desclograd, bairrolograd, by name then identifier.
    static void openNamed(vetra::db::Query &query, const QString &typed);
    // The street of that identifier into query (opened), the same columns; empty when it is gone.
    static void openById(vetra::db::Query &query, int id);
    // Whether a row has exactly this type, name and neighbourhood.
    static bool exists(vetra::db::Database &db, const Street &street);
    // Adds the street numbered highest + 1 (a clash with another workstation takes the next
    // number, up to a bound; then the key violation is thrown); answers its identifier.
    static qint64 add(vetra::db::Database &db, const Street &street);
    // The row as it was read (its type, name and neighbourhood, columns()): another user's
    // change or delete since throws DbError::rowChanged.
    static void change(vetra::db::Database &db, int id, const Street &street, const vetra::db::AsRead &asRead);
    static void remove(vetra::db::Database &db, int id, const vetra::db::AsRead &asRead);
    static QStringList columns();
};

} // namespace vetra::registers
