/*
 * Deletes a whole bulletin or one sample inside a single transaction run by runLogged. The steps
 * first count the collars of the samples about to go (collarsOf) and hand them to the caller's
 * CollarReturnStep. They then delete the rows, and the success is logged before the commit. An
 * exception derived from std::exception leaves the transaction uncommitted and becomes a
 * DeletionOutcome carrying its text. The failure is then logged separately, and a failing log
 * write appends its own message to the error.
 */
#include "canine_survey/records/SampleDeletion.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::canine_survey {

namespace {

// Binds the three key parts to the parameter names used by keyCondition and by the collar queries.
void bindKey(vetra::db::Query &q, const BulletinKey &bulletin)
{
    q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
    q.bind(QStringLiteral("pnumdistrito"), bulletin.numdistrito);
    q.bind(QStringLiteral("pnumboletim"), bulletin.numboletim);
}

const QString keyCondition =
    QStringLiteral("where numinca = :pnuminca and Numdistrito = :pnumdistrito and Numboletim = :pnumboletim");

// Deletes the rows of every table of the bulletin (codamostra empty) or of one sample.
qint64 deleteRows(vetra::db::Database &db, const QString &table, const BulletinKey &bulletin, const QString &codamostra)
{
    // Returns the row count from exec, which deleteSample requires to be exactly 1.
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from ") + table);
    q.add(keyCondition);
    if (!codamostra.isEmpty()) {
        q.add(QStringLiteral("and codamostra = :pcodamostra"));
        q.bind(QStringLiteral("pcodamostra"), codamostra);
    }
    bindKey(q, bulletin);
    return q.exec();
}

// Returns the collars of the samples about to go, when they had any.
void giveBackCollars(vetra::db::Database &db, const CollarReturn &collars, const CollarReturnStep &returnCollars)
{
    // With no P, M or G collar among the samples there is nothing to give back, and a bulletin
    // without a leader is then no obstacle.
    if (collars.pequena + collars.media + collars.grande == 0)
        return;
    // Collars to return but no numsuperv to receive them: the throw aborts the whole deletion, so
    // no row is deleted.
    if (collars.leader.isNull())
        throw vetra::db::DbError::usage(db.alias(), QStringLiteral("Boletim sem encarregado para devolver as coleiras."));
    returnCollars(db, collars);
}

template <typename Steps>
DeletionOutcome runLogged(vetra::db::Database &db, const DeletionActor &actor, int numboletim, const QString &codamostra,
                          const QString &successText, const QString &failureText, Steps steps)
{
    DeletionOutcome outcome;
    try {
        // The steps, the success log and the commit share one transaction; a throw from any of
        // them skips the commit.
        vetra::db::Transaction tx(db);
        steps();
        DeletionLog::write(db, actor, numboletim, codamostra, successText);
        tx.commit();
        // deleted is set only after commit returns, so a failing commit is reported as a failure.
        outcome.deleted = true;
        return outcome;
    } catch (const std::exception &e) {
        outcome.error = QString::fromUtf8(e.what());
    }
    // The transaction is rolled back by now; the failure is logged on its own.
    try {
        // The failure entry is written after tx has gone out of scope, outside the aborted
        // transaction.
        DeletionLog::write(db, actor, numboletim, codamostra, failureText);
    } catch (const std::exception &e) {
        outcome.error += QStringLiteral("\n") + QString::fromUtf8(e.what());
    }
    return outcome;
}

} // namespace

CollarReturn SampleDeletion::collarsOf(vetra::db::Database &db, const BulletinKey &bulletin, const QString &codamostra,
                                       int nridedis)
{
    CollarReturn collars;
    // The leader comes from the bulletin row. Without that row it stays null, which
    // giveBackCollars refuses only when collars were counted.
    collars.nridedis = nridedis;
    {
        vetra::db::Query q(db);
        q.add(QStringLiteral("select numsuperv from zk740041"));
        q.add(QStringLiteral("where numinca = :pnuminca and numdistrito = :pnumdistrito and numboletim = :pnumboletim"));
        bindKey(q, bulletin);
        q.open();
        if (!q.isEmpty())
            collars.leader = q.field(QStringLiteral("numsuperv")).asVariant();
    }
    vetra::db::Query q(db);
    q.add(QStringLiteral("select tamanhoColeira, count(*) as qt from zk740042"));
    q.add(QStringLiteral("where numinca = :pnuminca and numdistrito = :pnumdistrito and numboletim = :pnumboletim"));
    if (!codamostra.isEmpty()) {
        q.add(QStringLiteral("and codamostra = :pcodamostra"));
        q.bind(QStringLiteral("pcodamostra"), codamostra);
    }
    // Samples without a collar, or with any other size, are not counted. The grouping yields at
    // most one row per size, so each count is assigned once.
    q.add(QStringLiteral("and tamanhoColeira in ('P', 'M', 'G')"));
    q.add(QStringLiteral("group by tamanhoColeira"));
    bindKey(q, bulletin);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString size = q.field(QStringLiteral("tamanhoColeira")).asString().trimmed();
        const int count = q.field(QStringLiteral("qt")).asInt();
        if (size == QLatin1String("P"))
            collars.pequena = count;
        else if (size == QLatin1String("M"))
            collars.media = count;
        else
            collars.grande = count;
    }
    // Bulletin 12 with 2 P and 1 G collars gives the observacao "Deletou boletim: 12,P:2,M:0,G:1".
    // For a single sample, "Amostra:" and the code follow the counts directly.
    const QString number = QString::number(bulletin.numboletim);
    const QString counts = QStringLiteral(",P:") + QString::number(collars.pequena) + QStringLiteral(",M:")
        + QString::number(collars.media) + QStringLiteral(",G:") + QString::number(collars.grande);
    if (codamostra.isEmpty()) {
        collars.operacao = QStringLiteral("DeletaBoletim-") + number;
        collars.observacao = QStringLiteral("Deletou boletim: ") + number + counts;
    } else {
        collars.operacao = QStringLiteral("DeletaAmostra-") + number;
        collars.observacao = QStringLiteral("Deletou uma amostra, boletim: ") + number + counts + QStringLiteral("Amostra:")
            + codamostra;
    }
    return collars;
}

DeletionOutcome SampleDeletion::deleteBulletin(vetra::db::Database &db, const BulletinKey &bulletin,
                                               const DeletionActor &actor, const CollarReturnStep &returnCollars)
{
    return runLogged(db, actor, bulletin.numboletim, QString(), DeletionLog::bulletinDeleted(),
                     DeletionLog::bulletinFailed(), [&] {
                         // Collars are counted before the samples are deleted, since the count
                         // reads the rows that the next step removes.
                         giveBackCollars(db, collarsOf(db, bulletin, QString(), actor.nridedis), returnCollars);
                         deleteRows(db, QStringLiteral("zk740042"), bulletin, QString());
                         vetra::db::Query q(db);
                         q.add(QStringLiteral("delete from zk740041"));
                         q.add(keyCondition);
                         // A bulletin that went to the laboratory stays.
                         q.add(QStringLiteral("and numproto is null"));
                         bindKey(q, bulletin);
                         // Exactly one bulletin row must go; 0 means it is missing or has a
                         // protocol, and the throw also rolls back the collar return and the
                         // sample deletion.
                         if (q.exec() != 1)
                             throw vetra::db::DbError::usage(db.alias(),
                                                             QStringLiteral("Boletim não encontrado ou protocolado."));
                     });
}

DeletionOutcome SampleDeletion::deleteSample(vetra::db::Database &db, const BulletinKey &bulletin,
                                             const QString &codamostra, const DeletionActor &actor,
                                             const CollarReturnStep &returnCollars)
{
    // The trimmed code is used both for the deletion and for the log entry.
    const QString code = codamostra.trimmed();
    return runLogged(db, actor, bulletin.numboletim, code, DeletionLog::sampleDeleted(), DeletionLog::sampleFailed(),
                     [&] {
                         // An empty code would otherwise select every sample of the bulletin in
                         // collarsOf and in deleteRows.
                         if (code.isEmpty())
                             throw vetra::db::DbError::usage(db.alias(), QStringLiteral("Amostra sem código."));
                         giveBackCollars(db, collarsOf(db, bulletin, code, actor.nridedis), returnCollars);
                         // A count other than 1 also rolls back the collar return made just
                         // before.
                         if (deleteRows(db, QStringLiteral("zk740042"), bulletin, code) != 1)
                             throw vetra::db::DbError::usage(db.alias(), QStringLiteral("Amostra não encontrada."));
                     });
}

} // namespace vetra::canine_survey
