#pragma once
// The laboratory's reception of a protocol: which of its bulletins arrive in time, and giving the
// protocol its laboratory code.

#include "lab_intake/records/IntakeRefusal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

namespace receptionMessage {
inline const QString noCode = QStringLiteral("Digite o código do laboratório!");
inline const QString noProtocol = QStringLiteral("Protocolo não encontrado!");
// %1: the code the protocol already has.
inline const QString alreadyReceived = QStringLiteral("O código do laboratório nº %1já foi incorporado a este protocolo.");
} // namespace receptionMessage

// Days after collection within which a bulletin arrives in time.
constexpr int arrivalDays = 15;

enum class Arrival { InTime, Late };

// In time while now is earlier than the collection moment plus 15 days; a bulletin without a
// collection date is late.
Arrival arrivalOf(const QDateTime &dtcoleta, const QDateTime &now);

struct ArrivingBulletin
{
    int numdistrito = 0;
    int numboletim = 0;
    QDateTime dtcoleta;
    Arrival arrival = Arrival::InTime;
    QStringList samples; // codamostra, in code order
};

// The protocol's bulletins that have no code yet, with their samples, in bulletin order, each
// judged against the server's date (one query for them all).
QList<ArrivingBulletin> arrivingBulletins(vetra::db::Database &db, const QVariant &numinca, qint64 numproto);

// The bulletins of the inquiry that carry the code (compared as stored now: trimmed, in
// capitals), with their samples, in bulletin order (one query for them all).
struct CodedBulletin
{
    int numdistrito = 0;
    int numboletim = 0;
    QStringList samples; // codamostra, in code order
};
QList<CodedBulletin> bulletinsWithCode(vetra::db::Database &db, const QVariant &numinca, const QString &code);

// The code the protocol was received under; empty while it has none (or no bulletin).
QString receivedCode(vetra::db::Database &db, const QVariant &numinca, qint64 numproto);

// Bulletins and samples of the protocol, received or not (the reception's status line).
struct ProtocolSize
{
    int bulletins = 0;
    int samples = 0;
};
ProtocolSize protocolSize(vetra::db::Database &db, const QVariant &numinca, qint64 numproto);

struct ReceptionResult
{
    QString code;     // as stored: trimmed, in capitals
    int bulletins = 0;
    int samples = 0;
};

// Receives the protocol under the typed code: the code passes the laboratory-code check, then in
// one transaction (receptions of the inquiry one after the other) the code row is written with the
// server time and the user, every bulletin of the protocol that has no code yet takes it (all of
// them, or nothing is written), and their samples become "C". Throws IntakeRefused.
ReceptionResult receiveProtocol(vetra::db::Database &db, const QVariant &numinca, qint64 numproto,
                                const QString &typedCode, const QVariant &user);

} // namespace vetra::lab_intake
