#pragma once
// What the laboratory's intake writes on bulletins and their samples: the protocol number a
// district's protocol gives its bulletins, the laboratory code a reception gives them, and the
// samples' situation that follows both. The intake decides when; these are the statements, each
// run on the caller's connection inside the caller's transaction (none opens its own), each
// guarded in its WHERE against what another workstation did first, returning the rows it wrote
// so the caller can tell.

#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::canine_survey {

class IntakeStamps
{
public:
    // The samples' situation once the laboratory received them.
    static QString receivedSituation();

    // The bulletin joins protocol numproto only while it has none: a second workstation's
    // protocol keeps what it took first. True when it joined.
    static bool joinProtocol(vetra::db::Database &db, const QVariant &numinca, int numdistrito, int numboletim,
                             qint64 numproto);
    // The protocol's bulletins still without a laboratory code leave it; a reception that got in
    // first keeps its bulletins. Returns how many left.
    static qint64 leaveProtocol(vetra::db::Database &db, const QVariant &numinca, qint64 numproto);
    // The samples of the protocol's bulletins go back to the typed situation.
    static qint64 samplesBackToTyped(vetra::db::Database &db, const QVariant &numinca, qint64 numproto);

    // The protocol's bulletins still without a laboratory code get code; a protocol received at
    // the same moment elsewhere keeps its own. Returns how many got it.
    static qint64 giveLabCode(vetra::db::Database &db, const QVariant &numinca, qint64 numproto, const QString &code);
    // The samples of the protocol's bulletins that carry code become received.
    static qint64 samplesReceived(vetra::db::Database &db, const QVariant &numinca, qint64 numproto,
                                  const QString &code);
    // The bulletins of the inquiry whose code, trimmed in capitals, is normalizedCode lose it.
    static qint64 takeBackLabCode(vetra::db::Database &db, const QVariant &numinca, const QString &normalizedCode);
};

} // namespace vetra::canine_survey
