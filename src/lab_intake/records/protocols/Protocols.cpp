/*
 * Generates and deletes district protocols inside allOrNothing, so a refusal thrown midway leaves
 * nothing written. Generation dedups the chosen bulletins and, under a lock on the quota month,
 * checks their sample count against the limit and the month's availability. It then inserts the
 * zk740044 row under a fresh number and gives that number to each bulletin through IntakeStamps,
 * refusing the whole generation at the first bulletin no longer free. Deletion locks the inquiry's
 * code table and checks that the protocol belongs to the district and that none of its bulletins
 * has a laboratory code. It then returns the samples, frees the bulletins, and checks again before
 * removing the row.
 */
#include "lab_intake/records/protocols/Protocols.h"

#include "lab_intake/records/protocols/ProtocolNumber.h"
#include "lab_intake/records/quota/Quota.h"

#include "lab_intake/records/AllOrNothing.h"

#include "canine_survey/records/bulletin/IntakeStamps.h"

#include "platform/db/Database.h"
#include "platform/db/LockTable.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace vetra::lab_intake {

namespace {

// Table names used only as lock names here.
const QString protocolTable = QStringLiteral("zk740044");
const QString quotaTable = QStringLiteral("laboratorio_cota");
// Receptions and deletions of codes or protocols of an inquiry take this one in turn.
const QString codeTable = QStringLiteral("zk740045");

} // namespace

qint64 samplesOfBulletins(vetra::db::Database &db, const QVariant &numinca, int district, const QList<int> &bulletins)
{
    // Returning early keeps an empty "in ()" list out of the statement.
    if (bulletins.isEmpty())
        return 0;
    // One placeholder per bulletin: three bulletins give ":pb0,:pb1,:pb2", each bound below to its
    // number.
    QStringList markers;
    for (int i = 0; i < bulletins.size(); ++i)
        markers << QStringLiteral(":pb%1").arg(i);
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select count(*) from zk740042 "
                            "where numinca = :pnuminca and numdistrito = :pnumdistrito and numboletim in (%1)")
                 .arg(markers.join(QLatin1Char(','))));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumdistrito"), district);
    for (int i = 0; i < bulletins.size(); ++i)
        q.bind(QStringLiteral("pb%1").arg(i), bulletins.at(i));
    q.open();
    return q.value(0, 0).toLongLong();
}

QList<int> distinctBulletins(const QList<int> &numbers)
{
    // Keeps the first occurrence in order, so [5, 3, 5] gives [5, 3]; without this a repeated
    // bulletin's samples would be counted twice.
    QList<int> out;
    for (int n : numbers) {
        if (!out.contains(n))
            out << n;
    }
    return out;
}

void takeEveryBulletin(vetra::db::Database &db, const QVariant &numinca, int district, const QList<int> &bulletins,
                       qint64 numproto)
{
    for (int numboletim : bulletins) {
        // Bulletins taken before the failing one stay stamped only until allOrNothing undoes the
        // whole unit.
        if (!vetra::canine_survey::IntakeStamps::joinProtocol(db, numinca, district, numboletim, numproto))
            throw IntakeRefused(protocolMessage::bulletinTaken.arg(numboletim));
    }
}

qint64 generateProtocol(vetra::db::Database &db, const ProtocolRequest &request)
{
    const QList<int> bulletins = distinctBulletins(request.bulletins);
    return allOrNothing(db, [&] {
        // Two workstations charging the same month of the district's quota check it one after the
        // other, each seeing the samples the other charged.
        vetra::db::lockTable(db, quotaTable, {request.district, request.quotaInquiry, request.month});
        const qint64 samples = samplesOfBulletins(db, request.numinca, request.district, bulletins);
        // The limit is inclusive: 60 samples pass, 61 are refused.
        if (samples > maxProtocolSamples)
            throw IntakeRefused(protocolMessage::tooManySamples);
        // Checked after the count because an empty list counts 0 samples and would otherwise pass
        // the limit.
        if (bulletins.isEmpty())
            throw IntakeRefused(protocolMessage::noBulletins);
        // The new samples must fit what is left: availability 10 and 12 samples give -2, refused.
        if (quotaAvailability(db, request.district, request.quotaInquiry, request.month) - samples < 0)
            throw IntakeRefused(protocolMessage::noQuota);

        // Numbered per inquiry, reading the inquiry's current highest; the insert receives the key
        // and writes the row with the server's getdate().
        const qint64 numproto = vetra::db::insertWithNextKey(
            db, protocolTable, {request.numinca}, [&] { return highestProtocolNumber(db, request.numinca); },
            [&](qint64 key) {
                vetra::db::Query q(db);
                q.setSql(QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito, dataproto, cdauxsan, mes, "
                                        "numinca_cota) values (:pnuminca, :pnumproto, :pnumdistrito, getdate(), :pcdauxsan, "
                                        ":pmes, :pnumincacota)"));
                q.bind(QStringLiteral("pnuminca"), request.numinca);
                q.bind(QStringLiteral("pnumproto"), key);
                q.bind(QStringLiteral("pnumdistrito"), request.district);
                q.bind(QStringLiteral("pcdauxsan"), request.user);
                q.bind(QStringLiteral("pmes"), request.month);
                q.bind(QStringLiteral("pnumincacota"), request.quotaInquiry);
                q.exec();
            });
        // Runs after the insert, so the bulletins are given a number whose protocol row already
        // exists.
        takeEveryBulletin(db, request.numinca, request.district, bulletins, numproto);
        return numproto;
    });
}

void deleteProtocol(vetra::db::Database &db, const QVariant &numinca, qint64 numproto, int district)
{
    return allOrNothing(db, [&] {
        vetra::db::lockTable(db, codeTable, {numinca});

        vetra::db::Query own(db);
        own.setSql(QStringLiteral("select numproto from zk740044 where numinca = :pnuminca and numproto = :pnumproto "
                                  "and numdistrito = :pnumdistrito"));
        own.bind(QStringLiteral("pnuminca"), numinca);
        own.bind(QStringLiteral("pnumproto"), numproto);
        own.bind(QStringLiteral("pnumdistrito"), district);
        own.open();
        // A protocol of another district is reported as not found, the same as one that does not
        // exist.
        if (own.isEmpty())
            throw IntakeRefused(protocolMessage::notFound);

        vetra::db::Query coded(db);
        // A bulletin counts as coded when codlab holds anything besides blanks.
        coded.setSql(QStringLiteral("select count(*) from zk740041 where numinca = :pnuminca and numproto = :pnumproto "
                                    "and codlab is not null and trim(codlab) <> ''"));
        coded.bind(QStringLiteral("pnuminca"), numinca);
        coded.bind(QStringLiteral("pnumproto"), numproto);
        coded.open();
        if (coded.value(0, 0).toLongLong() > 0)
            throw IntakeRefused(protocolMessage::hasLabCode);

        // Runs while the bulletins still carry the protocol number, before leaveProtocol clears
        // it.
        vetra::canine_survey::IntakeStamps::samplesBackToTyped(db, numinca, numproto);
        // Still uncoded: a reception that got in first keeps its bulletins, and the deletion is refused below.
        vetra::canine_survey::IntakeStamps::leaveProtocol(db, numinca, numproto);

        vetra::db::Query left(db);
        left.setSql(QStringLiteral("select count(*) from zk740041 where numinca = :pnuminca and numproto = :pnumproto"));
        left.bind(QStringLiteral("pnuminca"), numinca);
        left.bind(QStringLiteral("pnumproto"), numproto);
        left.open();
        // Any bulletin that kept the number after leaveProtocol refuses the deletion, and the
        // rollback restores the samples changed above.
        if (left.value(0, 0).toLongLong() > 0)
            throw IntakeRefused(protocolMessage::hasLabCode);

        vetra::db::Query protocol(db);
        protocol.setSql(QStringLiteral("delete from zk740044 where numinca = :pnuminca and numproto = :pnumproto "
                                       "and numdistrito = :pnumdistrito"));
        protocol.bind(QStringLiteral("pnuminca"), numinca);
        protocol.bind(QStringLiteral("pnumproto"), numproto);
        protocol.bind(QStringLiteral("pnumdistrito"), district);
        // Exactly one row must go; any other count is reported as not found.
        if (protocol.exec() != 1)
            throw IntakeRefused(protocolMessage::notFound);
    });
}

} // namespace vetra::lab_intake
