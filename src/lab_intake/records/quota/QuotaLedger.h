#pragma once
// Movements of the quota ledger laboratorio_cota: the month's initial distribution into the
// laboratory's pool and transfers between units. Each movement is a pair of rows written in one
// transaction under a movement number (transacao) of its own; the texts of a unit's movements.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

namespace quotaLedgerMessage {
// %1 the donor's list item, %2 its balance.
inline const QString insufficient =
    QStringLiteral("O distrito %1 tem %2 cotas. Quantidade insuficiente para a transação.");
inline const QString centralLevelDonor = QStringLiteral("O nível central não pode doar cotas.");
// A negative initial distribution beyond what the unit has not used yet. %1 the unit's list
// item, %2 its availability for the month.
inline const QString withdrawalOverAvailability = QStringLiteral(
    "O distrito %1 não possui cota disponível suficiente para esta retirada.\rCota disponível no mês: %2.");
} // namespace quotaLedgerMessage

struct QuotaMovementRequest
{
    QVariant numinca;
    int month = 0;
    qint64 quantity = 0;
    QVariant user;
};

// Books quantity into the laboratory pool (10) for the month, mirrored on the central level (11).
// A negative quantity takes quota back from the pool, which then must still have it available
// (its balance less what its protocols already hold): IntakeRefused with
// initialDistributionRefusal's text otherwise, checked again under the month's lock in the
// movement's transaction. Returns the movement number.
qint64 distributeInitialQuota(vetra::db::Database &db, const QuotaMovementRequest &request,
                              const QString &unitItem = QStringLiteral("0000 - KOLVA"));

// Why an initial distribution of the request cannot be booked, read before the user is asked
// (quotaLedgerMessage::withdrawalOverAvailability naming unitItem); empty when it can.
QString initialDistributionRefusal(vetra::db::Database &db, const QuotaMovementRequest &request, const QString &unitItem);

// Moves quantity (>= 0) from donor to receiver for the month: the receiver's credit and the
// donor's debit. The donor's balance is checked in the same transaction, under the lock the
// district's protocols take for that month, so two workstations cannot both spend it.
// Refusals (IntakeRefused): the central level donating; a balance below the quantity
// (quotaLedgerMessage::insufficient with donorItem). Returns the movement number.
qint64 transferQuota(vetra::db::Database &db, int donor, int receiver, const QuotaMovementRequest &request,
                     const QString &donorItem);

// One ledger row of a unit with the other row of its movement.
struct QuotaMovementLine
{
    QDateTime insertedAt;
    QString operation;      // "CREDITO" or "DEBITO"
    qint64 quantity = 0;    // signed
    QString unitDescription;  // the unit's catalogue description
    QString otherDescription; // the other unit's
};

// The unit's rows of the month and inquiry that belong to a movement, in the order written.
QList<QuotaMovementLine> quotaMovementLines(vetra::db::Database &db, int unit, const QVariant &numinca, int month);

// A unit's name cut from its catalogue description, as movement lines show it.
QString quotaUnitName(const QString &description);

// The memo lines: "Movimentação do distrito: " + heading, a line per movement, the rule and
// "Total: " with the sum. summary picks the summary tab's wording.
QStringList quotaMovementMemo(const QString &heading, const QList<QuotaMovementLine> &lines, bool summary);

} // namespace vetra::lab_intake
