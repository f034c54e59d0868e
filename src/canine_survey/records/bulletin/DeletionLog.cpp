/*
 * Writes one tablog row for each deletion attempt. fromSession() turns the session's text fields
 * into a numeric actor. write() inserts the row under the key that insertWithNextKey passes to its
 * insert callback, and returns that key.
 */
#include "canine_survey/records/bulletin/DeletionLog.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"

namespace vetra::canine_survey {

DeletionActor DeletionActor::fromSession()
{
    const vetra::framework::Session &s = vetra::framework::session();
    // Each session value is trimmed and then parsed. Text that is not a number becomes 0, and the
    // row is stored with that 0.
    return {s.vCdauxsan.trimmed().toInt(), s.vNridedis.trimmed().toInt(), s.vNumInca.trimmed().toInt()};
}

qint64 DeletionLog::write(vetra::db::Database &db, const DeletionActor &actor, int numboletim, const QString &codamostra,
                          const QString &descricao)
{
    const QString table = QStringLiteral("tablog");
    return vetra::db::insertWithNextKey(
        db, table, {},
        [&db] { return vetra::db::readHighestKey(db, QStringLiteral("select max(id_tablog) from tablog")); },
        [&](qint64 key) {
            // The server time is read inside the insert callback, so dtAtividade is taken when the
            // row is inserted rather than when write() was called.
            const QDateTime now = db.serverNow();
            vetra::db::Query q(db);
            q.add(QStringLiteral("insert into tablog (id_tablog, cdauxsan, nridedis, dtAtividade, numinca, numboletim,"
                                 " codamostra, descricao)"));
            q.add(QStringLiteral("values (:pid_tablog, :pcdauxsan, :pnridedis, :pdtAtividade, :pnuminca, :pnumboletim,"
                                 " :pcodamostra, :pdescricao)"));
            q.bind(QStringLiteral("pid_tablog"), key);
            q.bind(QStringLiteral("pcdauxsan"), actor.cdauxsan);
            q.bind(QStringLiteral("pnridedis"), actor.nridedis);
            q.bind(QStringLiteral("pdtAtividade"), now);
            q.bind(QStringLiteral("pnuminca"), actor.numinca);
            q.bind(QStringLiteral("pnumboletim"), numboletim);
            // Empty, not null, for a bulletin.
            q.bind(QStringLiteral("pcodamostra"), codamostra.isNull() ? QStringLiteral("") : codamostra);
            q.bind(QStringLiteral("pdescricao"), descricao);
            q.exec();
        });
}

} // namespace vetra::canine_survey
