/*
 * Clears a bulletin's protocol number and returns its samples to situation "A" with two updates.
 * Both updates are keyed on the inquiry, district and bulletin number through keyCondition and
 * bindKey(). The bulletin's update goes through the caller's AsRead, so it compares the read
 * numproto and codlab before anything is written. The samples' update runs only after that call
 * returns without throwing.
 */
#include "canine_survey/records/bulletin/BulletinProtocol.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QString>

namespace vetra::canine_survey {

namespace {

// Binds the three parameters that keyCondition names; every statement built on keyCondition needs
// this call before it runs.
void bindKey(vetra::db::Query &q, const BulletinKey &k)
{
    q.bind(QStringLiteral("pnuminca"), k.numinca);
    q.bind(QStringLiteral("pnumdistrito"), k.numdistrito);
    q.bind(QStringLiteral("pnumboletim"), k.numboletim);
}

const QString keyCondition =
    QStringLiteral("numinca = :pnuminca and numdistrito = :pnumdistrito and numboletim = :pnumboletim");

} // namespace

QString BulletinProtocol::typedSituation()
{
    return QStringLiteral("A");
}

QStringList BulletinProtocol::versionColumns()
{
    return {QStringLiteral("numproto"), QStringLiteral("codlab")};
}

void BulletinProtocol::detach(vetra::db::Database &db, const BulletinKey &bulletin, const vetra::db::AsRead &asRead)
{
    // The bulletin first: a reception or another protocol that got in since it was read keeps it,
    // and nothing moves.
    vetra::db::Query own(db);
    // The codlab test leaves a bulletin the laboratory has already coded out of the update, so
    // such a bulletin keeps its protocol.
    own.add(QStringLiteral("update zk740041 set numproto = null where ") + keyCondition);
    own.add(QStringLiteral("and (codlab is null or trim(codlab) = '')"));
    bindKey(own, bulletin);
    asRead.exec(own);

    vetra::db::Query samples(db);
    samples.add(QStringLiteral("update zk740042 set Situacao = :psituacao where ") + keyCondition);
    samples.bind(QStringLiteral("psituacao"), typedSituation());
    bindKey(samples, bulletin);
    // A plain exec, with no read values to compare; it is reached only when the bulletin's update
    // did not throw.
    samples.exec();
}

} // namespace vetra::canine_survey
