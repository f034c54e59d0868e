#pragma once
// The notes an exam can carry after its result (informacaoPosResultado): names are unique in any
// case, and a note an exam carries is not deleted.

#include <QString>
#include <QVariant>

namespace vetra::db {
class AsRead;
class Database;
} // namespace vetra::db

namespace vetra::lab_results {

class PostResultNotes
{
public:
    // Another note is called name (any case, the stored name's blanks around dropped); self, when
    // not null, is the identifier of the note being changed, which is not its own duplicate.
    static bool nameTaken(vetra::db::Database &db, const QString &name, const QVariant &self);
    // The first exam (by Id_exame) carrying the note; null when none does.
    static QVariant firstExamWith(vetra::db::Database &db, const QVariant &id);
    // Deletes the note only as it was read (asRead: its columns then); one changed or deleted by
    // another workstation since throws DbError::rowChanged.
    static void remove(vetra::db::Database &db, const QVariant &id, const vetra::db::AsRead &asRead);
};

} // namespace vetra::lab_results
