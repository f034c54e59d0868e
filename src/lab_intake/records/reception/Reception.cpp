/*
 * Reads a protocol's bulletins for the laboratory's reception and records the reception itself.
 * arrivingBulletins, bulletinsWithCode, receivedCode and protocolSize are single read queries used
 * to show the protocol. receiveProtocol normalizes the typed code, then in one allOrNothing
 * transaction it locks the inquiry's code rows, checks the code and counts the protocol's
 * bulletins. It refuses a protocol that is already coded, inserts the code row, and stamps the
 * bulletins and samples through IntakeStamps. The bulletin lists are built by folding joined
 * bulletin-sample rows, which arrive ordered by bulletin, into one entry per bulletin.
 */
#include "lab_intake/records/reception/Reception.h"

#include "lab_intake/records/reception/LabCode.h"

#include "lab_intake/records/AllOrNothing.h"

#include "canine_survey/records/bulletin/IntakeStamps.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LockTable.h"
#include "platform/db/Query.h"

namespace vetra::lab_intake {

namespace {

// Locked per inquiry at the start of each reception transaction.
const QString codeTable = QStringLiteral("zk740045");

} // namespace

Arrival arrivalOf(const QDateTime &dtcoleta, const QDateTime &now)
{
    if (!dtcoleta.isValid())
        return Arrival::Late;
    // The comparison is strict. A bulletin collected at 10:00 on the 1st is in time until just
    // before 10:00 on the 16th, and late from that moment on.
    return now < dtcoleta.addDays(arrivalDays) ? Arrival::InTime : Arrival::Late;
}

QList<ArrivingBulletin> arrivingBulletins(vetra::db::Database &db, const QVariant &numinca, qint64 numproto)
{
    // One server time is taken for the whole list, so every bulletin is judged against the same
    // moment.
    const QDateTime now = db.serverNow();
    vetra::db::Query q(db);
    // The left join keeps a bulletin that has no samples as one row with a null codamostra. A null
    // codlab and a blank codlab both count as not yet coded.
    q.setSql(QStringLiteral(
        "select b.numdistrito, b.numboletim, b.dtcoleta, a.codamostra from zk740041 b "
        "left join zk740042 a on (a.numinca = b.numinca and a.numdistrito = b.numdistrito and a.numboletim = b.numboletim) "
        "where b.numinca = :pnuminca and b.numproto = :pnumproto and (b.codlab is null or trim(b.codlab) = '') "
        "order by b.numboletim, b.numdistrito, a.codamostra"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.open();
    QList<ArrivingBulletin> out;
    for (int r = 0; r < q.recordCount(); ++r) {
        const int district = q.value(r, 0).toInt();
        const int bulletin = q.value(r, 1).toInt();
        // Rows are ordered by bulletin then district, so a new entry starts whenever the pair
        // differs from the last one. For example, rows (1,5,A), (1,5,B), (2,5,null) give two
        // entries: district 1 bulletin 5 with A and B, then district 2 bulletin 5 with no samples.
        if (out.isEmpty() || out.last().numdistrito != district || out.last().numboletim != bulletin) {
            ArrivingBulletin b;
            b.numdistrito = district;
            b.numboletim = bulletin;
            b.dtcoleta = q.value(r, 2).toDateTime();
            b.arrival = arrivalOf(b.dtcoleta, now);
            out << b;
        }
        const QVariant sample = q.value(r, 3);
        // A null sample is the left join's row for a bulletin without samples and adds nothing to
        // the list.
        if (!sample.isNull())
            out.last().samples << sample.toString();
    }
    return out;
}

QList<CodedBulletin> bulletinsWithCode(vetra::db::Database &db, const QVariant &numinca, const QString &code)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral(
        "select b.numdistrito, b.numboletim, a.codamostra from zk740041 b "
        "left join zk740042 a on (a.numinca = b.numinca and a.numdistrito = b.numdistrito and a.numboletim = b.numboletim) "
        "where b.numinca = :pnuminca and upper(trim(b.codlab)) = :pcodlab "
        "order by b.numboletim, b.numdistrito, a.codamostra"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pcodlab"), normalizeLabCode(code));
    q.open();
    QList<CodedBulletin> out;
    for (int r = 0; r < q.recordCount(); ++r) {
        const int district = q.value(r, 0).toInt();
        const int bulletin = q.value(r, 1).toInt();
        if (out.isEmpty() || out.last().numdistrito != district || out.last().numboletim != bulletin)
            out << CodedBulletin{district, bulletin, {}};
        const QVariant sample = q.value(r, 2);
        if (!sample.isNull())
            out.last().samples << sample.toString();
    }
    return out;
}

QString receivedCode(vetra::db::Database &db, const QVariant &numinca, qint64 numproto)
{
    vetra::db::Query q(db);
    // min() returns a single code even if the protocol's bulletins carry several. Blank codes are
    // excluded, so only a real code counts as received.
    q.setSql(QStringLiteral("select min(codlab) from zk740041 where numinca = :pnuminca and numproto = :pnumproto "
                            "and codlab is not null and trim(codlab) <> ''"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.open();
    // min() over no matching rows gives one null row, which becomes an empty string.
    return q.isEmpty() ? QString() : q.value(0, 0).toString().trimmed();
}

ProtocolSize protocolSize(vetra::db::Database &db, const QVariant &numinca, qint64 numproto)
{
    // The samples through the protocol's bulletins: a plain join lets SQLite walk every sample of
    // the inquiry instead of the protocol's few bulletins.
    vetra::db::Query q(db);
    // Both counts come from subselects in a single row, so a protocol without bulletins gives 0
    // and 0.
    q.setSql(QStringLiteral(
        "select (select count(*) from zk740041 where numinca = :pnuminca and numproto = :pnumproto), "
        "(select count(*) from zk740042 a where a.numinca = :pnuminca and (a.numdistrito, a.numboletim) in ("
        "select numdistrito, numboletim from zk740041 where numinca = :pnuminca and numproto = :pnumproto))"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.open();
    return {q.value(0, 0).toInt(), q.value(0, 1).toInt()};
}

ReceptionResult receiveProtocol(vetra::db::Database &db, const QVariant &numinca, qint64 numproto,
                                const QString &typedCode, const QVariant &user)
{
    ReceptionResult result;
    result.code = normalizeLabCode(typedCode);
    // An empty normalized code is refused before the transaction and the lock.
    if (result.code.isEmpty())
        throw IntakeRefused(receptionMessage::noCode, IntakeRefused::About::LabCode);

    return allOrNothing(db, [&] {
        // Receptions of the inquiry one after the other: the code's uniqueness and the protocol's
        // bulletins are read after the previous reception committed.
        vetra::db::lockTable(db, codeTable, {numinca});
        const LabCodeVerdict verdict = checkLabCode(db, result.code, numinca);
        if (!verdict.ok())
            throw IntakeRefused(verdict.message, IntakeRefused::About::LabCode);

        vetra::db::Query bulletins(db);
        bulletins.setSql(QStringLiteral("select count(*) from zk740041 where numinca = :pnuminca and numproto = :pnumproto"));
        bulletins.bind(QStringLiteral("pnuminca"), numinca);
        bulletins.bind(QStringLiteral("pnumproto"), numproto);
        bulletins.open();
        // total counts every bulletin of the protocol, coded or not; 0 means the protocol number
        // has no bulletins in the inquiry.
        const qint64 total = bulletins.value(0, 0).toLongLong();
        if (total == 0)
            throw IntakeRefused(receptionMessage::noProtocol, IntakeRefused::About::Protocol);
        // A code on any of the protocol's bulletins refuses the whole reception, and the message
        // names that code.
        if (const QString given = receivedCode(db, numinca, numproto); !given.isEmpty())
            throw IntakeRefused(receptionMessage::alreadyReceived.arg(given), IntakeRefused::About::Protocol);

        try {
            vetra::db::Query code(db);
            // dtcodlab comes from the database's getdate() rather than from a client clock.
            code.setSql(QStringLiteral("insert into zk740045 (numinca, codlab, dtcodlab, cdauxsan, CodigoCota) "
                                       "values (:pnuminca, :pcodlab, getdate(), :pcdauxsan, null)"));
            code.bind(QStringLiteral("pnuminca"), numinca);
            code.bind(QStringLiteral("pcodlab"), result.code);
            code.bind(QStringLiteral("pcdauxsan"), user);
            code.exec();
        } catch (const vetra::db::DbError &e) {
            // A key violation means a code row with that key already exists and is reported as a
            // duplicate code. Any other database error is rethrown and still aborts the
            // transaction.
            if (e.isKeyViolation())
                throw IntakeRefused(duplicateLabCodeMessage(), IntakeRefused::About::LabCode);
            throw;
        }

        // Only bulletins still without a code: a protocol received at the same moment elsewhere keeps
        // its code, and this reception writes nothing.
        if (vetra::canine_survey::IntakeStamps::giveLabCode(db, numinca, numproto, result.code) != total)
            throw IntakeRefused(receptionMessage::alreadyReceived.arg(receivedCode(db, numinca, numproto)),
                                IntakeRefused::About::Protocol);
        // This line is reached only when every counted bulletin took the code, so total is also
        // the number of bulletins coded.
        result.bulletins = int(total);

        // The sample count comes from IntakeStamps for this protocol and code, after the bulletins
        // were stamped.
        result.samples = int(vetra::canine_survey::IntakeStamps::samplesReceived(db, numinca, numproto, result.code));
        // Returning from the lambda lets allOrNothing finish the transaction and hand the result
        // back.
        return result;
    });
}

} // namespace vetra::lab_intake
