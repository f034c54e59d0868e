#pragma once
// The deletion log of the canine survey (tablog): one row for every deletion of a bulletin or a
// sample that was tried, successful or not.

#include <QString>

namespace vetra::db {
class Database;
}

namespace vetra::canine_survey {

// Who deletes: the session's user, district and inquiry.
struct DeletionActor
{
    int cdauxsan = 0;
    int nridedis = 0;
    int numinca = 0;

    static DeletionActor fromSession();
};

class DeletionLog
{
public:
    static QString bulletinDeleted() { return QStringLiteral("Exclusão de boletim bem sucedido."); }
    static QString bulletinFailed() { return QStringLiteral("Erro ao tentar excluir boletim."); }
    static QString sampleDeleted() { return QStringLiteral("Exclusão de amostra bem sucedida!"); }
    static QString sampleFailed() { return QStringLiteral("Erro ao tentar excluir amostra"); }

    // Inserts the row under the next id_tablog, with the server's time; in the caller's
    // transaction when there is one. codamostra is empty for a bulletin. Returns the key.
    static qint64 write(vetra::db::Database &db, const DeletionActor &actor, int numboletim, const QString &codamostra,
                        const QString &descricao);
};

} // namespace vetra::canine_survey
