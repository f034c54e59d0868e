#include "canine_survey/records/samples/SampleDeletion.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace vetra::canine_survey {

namespace {

void bindKey(vetra::db::Query &q, const BulletinKey &bulletin)
{
    q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
    q.bind(QStringLiteral("pnumdistrito"), bulletin.numdistrito);
    q.bind(QStringLiteral("pnumboletim"), bulletin.numboletim);
}

const QString keyCondition =
    QStringLiteral("where numinca = :pnuminca and Numdistrito = :pnumdistrito and Numboletim = :pnumboletim");


// Deletes the rows of table that belong to the bulletin (codamostra empty) or to one sample,
// those that still hold what asRead says.
qint64 deleteRows(vetra::db::Database &db, const QString &table, const BulletinKey &bulletin, const QString &codamostra,
                  const vetra::db::AsRead &asRead = {})
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from ") + table);
    q.add(keyCondition);
    if (!codamostra.isEmpty()) {
        q.add(QStringLiteral("and codamostra = :pcodamostra"));
        q.bind(QStringLiteral("pcodamostra"), codamostra);
    }
    bindKey(q, bulletin);
    asRead.addTo(q);
    return q.exec();
}

// The sample rows of a bulletin or of one sample, in the order they must go: the laboratory's
// quality marks and exams, then the samples. The laboratory builds on these records, so its
// tables are met here by name only.
const QStringList &sampleTables()
{
    static const QStringList tables{QStringLiteral("Exame_Tipo_qualidade_amostra"), QStringLiteral("Exame"),
                                    QStringLiteral("zk740042")};
    return tables;
}

// Deletes what sampleTables() hold of the bulletin or of one sample; returns how many samples went.
// sample: the one sample as it was read (its row goes only while it holds that).
qint64 deleteSampleRows(vetra::db::Database &db, const BulletinKey &bulletin, const QString &codamostra,
                        const vetra::db::AsRead &sample = {})
{
    qint64 samples = 0;
    for (const QString &table : sampleTables())
        samples = deleteRows(db, table, bulletin, codamostra,
                             table == QLatin1String("zk740042") ? sample : vetra::db::AsRead());
    return samples;
}

// The collars must go back to someone: a bulletin without a leader cannot lose samples that
// carry collars.
int leaderFor(vetra::db::Database &db, const SampleCollars &collars)
{
    if (!collars.leader)
        throw vetra::db::DbError::usage(db.alias(), QStringLiteral("Boletim sem encarregado para devolver as coleiras."));
    return *collars.leader;
}

template <typename Steps>
DeletionOutcome runLogged(vetra::db::Database &db, const DeletionActor &actor, int numboletim, const QString &codamostra,
                          const QString &successText, const QString &failureText, Steps steps)
{
    DeletionOutcome outcome;
    try {
        vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
        steps();
        DeletionLog::write(db, actor, numboletim, codamostra, successText);
        tx.commit();
        outcome.deleted = true;
        return outcome;
    } catch (const vetra::db::DbError &e) {
        // A server out of reach stops the deletion here, with nothing to log it in.
        if (e.isConnectionLost() || e.isWaitCancelled())
            throw;
        outcome.error = QString::fromUtf8(e.what());
        outcome.rowChanged = e.isRowChanged();
    } catch (const vetra::collars::StockRefused &e) {
        outcome.error = e.message();
    }
    // The transaction is rolled back by now; the failure is logged on its own.
    try {
        DeletionLog::write(db, actor, numboletim, codamostra, failureText);
    } catch (const vetra::db::DbError &e) {
        if (e.isConnectionLost() || e.isWaitCancelled())
            throw;
        outcome.error += QStringLiteral("\n") + QString::fromUtf8(e.what());
    }
    return outcome;
}

// One sample with its collars given back and its laboratory rows; throws when it is not there, or
// (DbError::rowChanged) no longer as it was read (asRead; empty: any).
void removeSample(vetra::db::Database &db, const BulletinKey &bulletin, const QString &code, const DeletionActor &actor,
                  const vetra::db::AsRead &asRead = {})
{
    if (code.isEmpty())
        throw vetra::db::DbError::usage(db.alias(), QStringLiteral("Amostra sem código."));
    const SampleCollars given = SampleDeletion::collarsOf(db, bulletin, code);
    for (const auto size : {vetra::collars::CollarSize::Small, vetra::collars::CollarSize::Medium,
                            vetra::collars::CollarSize::Large}) {
        if (given.collars.of(size) > 0)
            vetra::collars::applyStockOperation(
                db, vetra::collars::sampleDeleted(actor.nridedis, leaderFor(db, given), bulletin.numboletim, code, size,
                                                  actor.cdauxsan));
    }
    if (deleteSampleRows(db, bulletin, code, asRead) != 1) {
        if (!asRead.isEmpty())
            throw vetra::db::DbError::rowChanged(db.alias(), QStringLiteral("delete from zk740042"));
        throw vetra::db::DbError::usage(db.alias(), QStringLiteral("Amostra não encontrada."));
    }
}

} // namespace

SampleCollars SampleDeletion::collarsOf(vetra::db::Database &db, const BulletinKey &bulletin, const QString &codamostra)
{
    SampleCollars result;
    {
        vetra::db::Query q(db);
        q.add(QStringLiteral("select numsuperv from zk740041"));
        q.add(QStringLiteral("where numinca = :pnuminca and numdistrito = :pnumdistrito and numboletim = :pnumboletim"));
        bindKey(q, bulletin);
        q.open();
        if (!q.isEmpty() && !q.field(QStringLiteral("numsuperv")).isNull())
            result.leader = q.field(QStringLiteral("numsuperv")).asInt();
    }
    vetra::db::Query q(db);
    q.add(QStringLiteral("select tamanhoColeira from zk740042"));
    q.add(QStringLiteral("where numinca = :pnuminca and numdistrito = :pnumdistrito and numboletim = :pnumboletim"));
    if (!codamostra.isEmpty()) {
        q.add(QStringLiteral("and codamostra = :pcodamostra"));
        q.bind(QStringLiteral("pcodamostra"), codamostra);
    }
    bindKey(q, bulletin);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        if (const auto size = vetra::collars::collarSize(q.field(QStringLiteral("tamanhoColeira")).asVariant()))
            ++result.collars.of(*size);
    }
    return result;
}

DeletionOutcome SampleDeletion::deleteBulletin(vetra::db::Database &db, const BulletinKey &bulletin,
                                               const DeletionActor &actor, const vetra::db::AsRead &asRead)
{
    return runLogged(db, actor, bulletin.numboletim, QString(), DeletionLog::bulletinDeleted(),
                     DeletionLog::bulletinFailed(), [&] {
                         // Before counting: a sample another workstation is saving is either
                         // committed and counted, or waits and then finds no bulletin.
                         lockBulletin(db, bulletin);
                         const SampleCollars given = collarsOf(db, bulletin, QString());
                         if (!given.collars.isZero()) {
                             const auto op = vetra::collars::bulletinDeleted(actor.nridedis, leaderFor(db, given),
                                                                             bulletin.numboletim, given.collars,
                                                                             actor.cdauxsan);
                             vetra::collars::applyStockOperation(db, *op);
                         }
                         deleteSampleRows(db, bulletin, QString());
                         vetra::db::Query q(db);
                         q.add(QStringLiteral("delete from zk740041"));
                         q.add(keyCondition);
                         // A bulletin that went to the laboratory stays, and so does one
                         // changed or deleted since it was read.
                         q.add(QStringLiteral("and numproto is null"));
                         bindKey(q, bulletin);
                         asRead.exec(q);
                     });
}

DeletionOutcome SampleDeletion::deleteSample(vetra::db::Database &db, const BulletinKey &bulletin,
                                             const QString &codamostra, const DeletionActor &actor,
                                             const vetra::db::AsRead &asRead)
{
    const QString code = codamostra.trimmed();
    return runLogged(db, actor, bulletin.numboletim, code, DeletionLog::sampleDeleted(), DeletionLog::sampleFailed(),
                     [&] {
                         lockBulletin(db, bulletin);
                         removeSample(db, bulletin, code, actor, asRead);
                     });
}

int SampleDeletion::deleteSamples(vetra::db::Database &db, const BulletinKey &bulletin, const DeletionActor &actor)
{
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    lockBulletin(db, bulletin);
    QStringList codes;
    {
        vetra::db::Query q(db);
        q.add(QStringLiteral("select codamostra from zk740042"));
        q.add(keyCondition);
        q.add(QStringLiteral("order by codamostra"));
        bindKey(q, bulletin);
        q.open();
        for (q.first(); !q.eof(); q.next())
            codes << q.field(QStringLiteral("codamostra")).asString().trimmed();
    }
    for (const QString &code : std::as_const(codes)) {
        removeSample(db, bulletin, code, actor);
        DeletionLog::write(db, actor, bulletin.numboletim, code, DeletionLog::sampleDeleted());
    }
    tx.commit();
    return int(codes.size());
}

} // namespace vetra::canine_survey
