/*
 * Each method runs one UPDATE on zk740041 or zk740042 through the caller's query and returns
 * exec()'s count of rows written; joinProtocol turns that count into a yes or no. The two sample
 * statements share samplesOfProtocol, an UPDATE whose EXISTS subquery is left open so each caller
 * closes it, with or without a lab-code term. Call order matters because the sample statements
 * find their bulletins through zk740041's numproto and codlab: samplesBackToTyped must run before
 * leaveProtocol clears numproto, and samplesReceived after giveLabCode has written the code.
 */
#include "canine_survey/records/bulletin/IntakeStamps.h"

#include "canine_survey/records/bulletin/BulletinProtocol.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vetra::canine_survey {

namespace {

// The samples whose bulletin is in the protocol; the caller's terms on the bulletin b follow.
const QString samplesOfProtocol = QStringLiteral(
    "update zk740042 set Situacao = :psituacao where numinca = :pnuminca and exists ("
    "select 1 from zk740041 b where b.numinca = zk740042.numinca and b.numdistrito = zk740042.numdistrito "
    "and b.numboletim = zk740042.numboletim and b.numproto = :pnumproto");

} // namespace

QString IntakeStamps::receivedSituation()
{
    return QStringLiteral("C");
}

bool IntakeStamps::joinProtocol(vetra::db::Database &db, const QVariant &numinca, int numdistrito, int numboletim,
                                qint64 numproto)
{
    vetra::db::Query q(db);
    // The null-or-zero guard turns a second join into a no-op: exec returns 0 and the result is
    // false, as it is when no bulletin has that key.
    q.setSql(QStringLiteral("update zk740041 set numproto = :pnumproto "
                            "where numinca = :pnuminca and numdistrito = :pnumdistrito and numboletim = :pnumboletim "
                            "and (numproto is null or numproto = 0)"));
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumdistrito"), numdistrito);
    q.bind(QStringLiteral("pnumboletim"), numboletim);
    return q.exec() == 1;
}

qint64 IntakeStamps::leaveProtocol(vetra::db::Database &db, const QVariant &numinca, qint64 numproto)
{
    vetra::db::Query q(db);
    // Only bulletins still without a lab code are cleared; a code of blanks counts as none because
    // trim turns it into ''.
    q.setSql(QStringLiteral("update zk740041 set numproto = null where numinca = :pnuminca "
                            "and numproto = :pnumproto and (codlab is null or trim(codlab) = '')"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    return q.exec();
}

qint64 IntakeStamps::samplesBackToTyped(vetra::db::Database &db, const QVariant &numinca, qint64 numproto)
{
    vetra::db::Query q(db);
    // The closing parenthesis ends the EXISTS left open in samplesOfProtocol; with no lab-code
    // term, every sample of every bulletin still in the protocol is reset.
    q.setSql(samplesOfProtocol + QStringLiteral(")"));
    q.bind(QStringLiteral("psituacao"), BulletinProtocol::typedSituation());
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    return q.exec();
}

qint64 IntakeStamps::giveLabCode(vetra::db::Database &db, const QVariant &numinca, qint64 numproto, const QString &code)
{
    vetra::db::Query q(db);
    // Code is written only where codlab is null or blank, so a second reception of the same
    // protocol gets 0 for the bulletins the first one already coded.
    q.setSql(QStringLiteral("update zk740041 set codlab = :pcodlab where numinca = :pnuminca "
                            "and numproto = :pnumproto and (codlab is null or trim(codlab) = '')"));
    q.bind(QStringLiteral("pcodlab"), code);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    return q.exec();
}

qint64 IntakeStamps::samplesReceived(vetra::db::Database &db, const QVariant &numinca, qint64 numproto,
                                     const QString &code)
{
    vetra::db::Query q(db);
    // The extra term leaves out the protocol's bulletins whose codlab is not code, such as ones
    // another reception coded first, and then closes the EXISTS.
    q.setSql(samplesOfProtocol + QStringLiteral(" and b.codlab = :pcodlab)"));
    q.bind(QStringLiteral("psituacao"), receivedSituation());
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumproto"), numproto);
    q.bind(QStringLiteral("pcodlab"), code);
    return q.exec();
}

qint64 IntakeStamps::takeBackLabCode(vetra::db::Database &db, const QVariant &numinca, const QString &normalizedCode)
{
    // Codes written by older screens may carry blanks or small letters; they are compared as stored now.
    vetra::db::Query q(db);
    // normalizedCode must already be trimmed and in capitals: a stored ' ab12 ' matches 'AB12' but
    // not 'ab12'.
    q.setSql(QStringLiteral("update zk740041 set codlab = null where numinca = :pnuminca and upper(trim(codlab)) = :pcodlab"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pcodlab"), normalizedCode);
    return q.exec();
}

} // namespace vetra::canine_survey
