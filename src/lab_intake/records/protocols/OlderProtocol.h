#pragma once
// The two older ways of packing a district's bulletins into a protocol (zk740044): the older
// district screen, charged to a month of the monthly quota table zk740047 and limited to 56
// samples, and the oldest one, numbered over the whole table and limited to 308 samples. Both
// are built from the pieces of the current generation (Protocols.h): one transaction, the
// numbering lock with the bounded retry on a key clash, and bulletins taken only while free.
// A refusal is IntakeRefused, an engine failure DbError.

#include "lab_intake/records/IntakeRefusal.h"
#include "lab_intake/records/quota/Quota.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

// The most samples one protocol of the older screen may hold; exactly this many is allowed.
constexpr int maxOlderProtocolSamples = 56;
// The same for the oldest screen.
constexpr int maxOldestProtocolSamples = 308;

namespace olderProtocolMessage {
inline const QString tooManySamples = QStringLiteral("Quantidade superior a 56 amostra.\rOperação cancelada!");
inline const QString oldestLimit = QStringLiteral("Numero Máximo de Amostrar Coletadas por Protocolo");
// %1: the protocol number.
inline const QString generated = QStringLiteral("Número de Protocolo: %1 Gerado para os Boletins Selecionados");
// %1: the bulletin number.
inline const QString bulletinTooLong =
    QStringLiteral("O boletim nº %1 tem mais de 14 amostras: não cabe na folha de entrega.");
} // namespace olderProtocolMessage

// What the older screen's pie shows for a district and a month of the quota table.
struct OlderQuotaFigures
{
    qint64 quota = 0;   // the district's column of the month's row, 0 without one
    qint64 sent = 0;    // samples whose bulletin the laboratory received under a code of the month
    qint64 notSent = 0; // samples of the inquiry collected in the month whose bulletin has no code
    qint64 available() const { return quota - sent - notSent; }
};

// The pie's figures. month is the chosen quota item's month and year; without a chosen item
// (chosen false) the caller passes the workstation's month, and "sent" then counts the samples
// with a code collected in that month instead of those under the month's code.
OlderQuotaFigures olderQuotaFigures(vetra::db::Database &db, int district, const QVariant &numinca, QuotaMonth month,
                                    bool chosen = true);

// One item of the older screen's quota list.
struct OlderQuotaItem
{
    QString text; // CodigoCota + " - " + " Março " + cotaAno
    QVariant codigoCota;
    QuotaMonth month;
};
// The inquiry's rows of zk740047, the newest code first.
QList<OlderQuotaItem> olderQuotaItems(vetra::db::Database &db, const QVariant &numinca);

struct OlderProtocolRequest
{
    QVariant numinca;     // the current inquiry: the protocol's and its bulletins'
    int district = 0;     // the user's district
    QList<int> bulletins; // the listed bulletin numbers; whole bulletins go
    QuotaMonth quota;     // the chosen month of the quota table
    QVariant user;        // vCdauxsan2
};

// Generates the older screen's protocol and returns its number. In one transaction, serialised
// per district and quota month: no bulletin, or more than 56 samples, is refused; the month's
// quota must still cover the samples already committed to it (received under its code, or in a
// protocol and collected in it) plus these; the number is the inquiry's highest + 1 (the current
// screen's sequence), the row gets the server date and codigoCota 0, and every bulletin must
// still be free.
qint64 generateOlderProtocol(vetra::db::Database &db, const OlderProtocolRequest &request);

struct OldestProtocolRequest
{
    QVariant numinca;
    int district = 0;
    QList<int> bulletins;
    QVariant user;
    QDate date; // the workstation's date
};

// Generates the oldest screen's protocol: no bulletin, or more than 308 samples, is refused; the
// number is the highest of the whole table + 1; the row gets date and no quota; every bulletin
// must still be free. One transaction.
qint64 generateOldestProtocol(vetra::db::Database &db, const OldestProtocolRequest &request);

// Whether a pending bulletin of count samples still fits beside total samples already in the
// oldest screen's protocol.
bool fitsOldestProtocol(qint64 total, qint64 count);

// A bulletin of a protocol with its sample codes in order.
struct ProtocolBulletin
{
    int numboletim = 0;
    QVariant dtentrega;
    QVariant tipomat;
    QStringList codes;
};

// The bulletins of a protocol of the inquiry and district with their samples, by bulletin and code.
QList<ProtocolBulletin> protocolBulletins(vetra::db::Database &db, const QVariant &numinca, qint64 numproto, int district);

// The file name of the delivery sheet's buffer.
inline const QString deliveryBufferName = QStringLiteral("dbproto.dbf");

// Recreates the delivery sheet's buffer at path: one row per bulletin, bol (character 9) and a1 to
// a14 (character 10, a6 character 20), the bulletin's sample codes in order. A bulletin of more
// than 14 samples is refused (IntakeRefused) before the file is written.
void writeDeliveryBuffer(const QString &path, const QList<ProtocolBulletin> &bulletins);

// The buffer's rows as written: the bulletin, then its codes up to the last one filled.
QList<QStringList> readDeliveryBuffer(const QString &path);

} // namespace vetra::lab_intake
