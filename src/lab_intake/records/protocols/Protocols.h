#pragma once
// District protocols as services: generating one from a district's chosen bulletins, charged to a
// quota month, and deleting one the laboratory has not received. Each writes everything or nothing
// (allOrNothing: its own transaction, or a savepoint in the caller's); a refusal is IntakeRefused,
// an engine failure DbError.

#include "lab_intake/records/IntakeRefusal.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

// The most samples one protocol may hold; exactly this many is allowed.
constexpr int maxProtocolSamples = 60;

namespace protocolMessage {
inline const QString tooManySamples = QStringLiteral(
    "A quantidade de amostra supera a de 60 unidades que é o máximo permitido para um pacote.\rOperação cancelada!");
inline const QString noQuota = QStringLiteral("Você não tem cota suficiente para gerar este protocolo.");
inline const QString noBulletins = QStringLiteral("Nenhum boletim foi escolhido para o protocolo.");
// %1: the bulletin number.
inline const QString bulletinTaken =
    QStringLiteral("O boletim nº %1 não está mais disponível: já pertence a outro protocolo.\rNenhum protocolo foi gerado.");
inline const QString hasLabCode = QStringLiteral(
    "Não será possível a exclusão, pois existe o código KOLVA incorporado nos boletins que integram esse protocolo");
inline const QString notFound = QStringLiteral("Protocolo não encontrado.");
} // namespace protocolMessage

struct ProtocolRequest
{
    QVariant numinca;       // the current inquiry (vNumInca): the protocol's and its bulletins'
    int district = 0;       // the user's district (vNridedis)
    QList<int> bulletins;   // the chosen bulletin numbers; whole bulletins go
    QVariant quotaInquiry;  // the inquiry of the chosen quota month (it differs at the year's turn)
    int month = 0;          // the chosen quota month, stored in zk740044.mes
    QVariant user;          // vCdauxsan
};

// Generates the protocol and returns its number. Inside one transaction, serialised per quota
// (district, quota inquiry, month): counts the chosen bulletins' samples (none chosen, or more
// than 60 samples, is refused), re-checks that the month's availability covers them, numbers
// the protocol (inquiry's highest + 1), writes the zk740044 row with the server time, the month
// and the quota's inquiry, and gives the number to each bulletin that is still free; a bulletin
// of another district or inquiry, or already in a protocol, refuses the whole generation.
qint64 generateProtocol(vetra::db::Database &db, const ProtocolRequest &request);

// The pieces every protocol generation is made of, for the older protocol screens too.
// Samples of the bulletins (numbers) of the district and inquiry; 0 for none.
qint64 samplesOfBulletins(vetra::db::Database &db, const QVariant &numinca, int district, const QList<int> &bulletins);
// The numbers without repeats, in their first order.
QList<int> distinctBulletins(const QList<int> &numbers);
// Gives every bulletin the number; throws IntakeRefused (bulletinTaken) at the first that is no
// longer free, so that the caller's transaction writes nothing.
void takeEveryBulletin(vetra::db::Database &db, const QVariant &numinca, int district, const QList<int> &bulletins,
                       qint64 numproto);

// Deletes a protocol of the district: refused while a bulletin of it carries a
// laboratory code. Its samples go back to situation "A", its bulletins lose the protocol number
// and the protocol row goes, in one transaction. A protocol without bulletins just goes.
void deleteProtocol(vetra::db::Database &db, const QVariant &numinca, qint64 numproto, int district);

} // namespace vetra::lab_intake
