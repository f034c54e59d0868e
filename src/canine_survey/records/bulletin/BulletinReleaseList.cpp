/*
 * Reads, adds and removes rows of LiberaAlteracaoBoletim, and checks zk740042 for a bulletin's
 * samples. all() gives rows that carry the id and the values revoke() later compares. grant()
 * inserts one row under a new key inside its own transaction. revoke() deletes each listed row
 * against its read values, then sweeps each (numboletim, numdistrito) pair and refuses when
 * anything was left. A refusal throws before commit, so none of the removal is committed.
 */
#include "canine_survey/records/bulletin/BulletinReleaseList.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::canine_survey {

QList<BulletinReleaseRow> BulletinReleaseList::all(vetra::db::Database &db)
{
    vetra::db::Query q(db);
    q.setObjectName(QStringLiteral("qryAuxiliar"));
    q.add(QStringLiteral("select id_LiberaAlteracaoBoletim, numboletim, dtLimite, numdistrito from LiberaAlteracaoBoletim"));
    q.add(QStringLiteral("order by id_LiberaAlteracaoBoletim"));
    q.open();
    QList<BulletinReleaseRow> rows;
    // The rows are copied out before the query goes out of scope. numinca is not selected, so a
    // row does not tell which inquiry its release belongs to.
    for (q.first(); !q.eof(); q.next())
        rows << BulletinReleaseRow{q.field(QStringLiteral("numboletim")).asInt(),
                                   q.field(QStringLiteral("dtLimite")).asDateTime(),
                                   q.field(QStringLiteral("numdistrito")).asInt(),
                                   q.field(QStringLiteral("id_LiberaAlteracaoBoletim")).asInt64()};
    return rows;
}

bool BulletinReleaseList::bulletinHasSamples(vetra::db::Database &db, const BulletinKey &bulletin)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select numboletim from zk740042"));
    // One sample line of the bulletin is enough; the rows themselves are never read.
    q.add(QStringLiteral("where numinca = :pnuminca and numdistrito = :pnumdistrito and numboletim = :pnumboletim"));
    q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
    q.bind(QStringLiteral("pnumdistrito"), bulletin.numdistrito);
    q.bind(QStringLiteral("pnumboletim"), bulletin.numboletim);
    q.open();
    return !q.isEmpty();
}

void BulletinReleaseList::grant(vetra::db::Database &db, const BulletinKey &bulletin, const QDateTime &limit,
                                int insertedBy)
{
    // The key lookup and the insert both run inside this transaction, and it is committed only
    // after the insert returns.
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    // One server time is read once, before the insert, and stored as inserido_em.
    const QDateTime now = db.serverNow();
    vetra::db::insertWithNextKey(
        db, QStringLiteral("LiberaAlteracaoBoletim"), {},
        [&db] {
            return vetra::db::readHighestKey(
                db, QStringLiteral("select max(id_LiberaAlteracaoBoletim) from LiberaAlteracaoBoletim"));
        },
        [&](qint64 key) {
            vetra::db::Query q(db);
            q.add(QStringLiteral("insert into LiberaAlteracaoBoletim (id_LiberaAlteracaoBoletim, numboletim, dtLimite,"
                                 " inserido_por, inserido_em, numdistrito, numinca)"));
            q.add(QStringLiteral("values (:pid_LiberaAlteracaoBoletim, :pnumboletim, :pdtLimite, :pinserido_por,"
                                 " :pinserido_em, :pnumdistrito, :pnuminca)"));
            q.bind(QStringLiteral("pid_LiberaAlteracaoBoletim"), key);
            q.bind(QStringLiteral("pnumboletim"), bulletin.numboletim);
            q.bind(QStringLiteral("pdtLimite"), limit);
            q.bind(QStringLiteral("pinserido_por"), insertedBy);
            q.bind(QStringLiteral("pinserido_em"), now);
            q.bind(QStringLiteral("pnumdistrito"), bulletin.numdistrito);
            q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
            q.exec();
        });
    tx.commit();
}

void BulletinReleaseList::revoke(vetra::db::Database &db, const QList<BulletinReleaseRow> &releases)
{
    // One transaction covers every delete below and is committed only after the last pair's sweep
    // has passed.
    vetra::db::Transaction tx(db);
    QList<QPair<int, int>> pairs;
    for (const BulletinReleaseRow &release : releases) {
        vetra::db::Query q(db);
        q.add(QStringLiteral("delete from LiberaAlteracaoBoletim where id_LiberaAlteracaoBoletim = :pid"));
        q.bind(QStringLiteral("pid"), release.id);
        // Besides the id, the delete compares numboletim, numdistrito and dtLimite as they were
        // listed, so a release whose deadline was changed since is refused too, not only one that
        // was removed.
        vetra::db::AsRead()
            .add(QStringLiteral("numboletim"), release.numboletim)
            .add(QStringLiteral("numdistrito"), release.numdistrito)
            .add(QStringLiteral("dtLimite"), release.dtLimite)
            .exec(q);
        // Each pair is kept once: two listed releases of bulletin 12 in district 3 give the single
        // pair (12, 3), which is swept once below.
        if (!pairs.contains({release.numboletim, release.numdistrito}))
            pairs << QPair<int, int>{release.numboletim, release.numdistrito};
    }
    // What is left of a pair was recorded after the list was read: another user's release.
    for (const auto &[numboletim, numdistrito] : pairs) {
        vetra::db::Query q(db);
        q.add(QStringLiteral("delete from LiberaAlteracaoBoletim"));
        q.add(QStringLiteral("where numboletim = :pnumboletim and numdistrito = :pnumdistrito"));
        q.bind(QStringLiteral("pnumboletim"), numboletim);
        q.bind(QStringLiteral("pnumdistrito"), numdistrito);
        // The listed rows of the pair are already gone at this point, and the delete carries no
        // inquiry condition. A count above zero therefore means an unlisted release, and the throw
        // stops the commit.
        if (q.exec() != 0)
            throw vetra::db::DbError::rowChanged(db.alias(), q.sql());
    }
    tx.commit();
}

} // namespace vetra::canine_survey
