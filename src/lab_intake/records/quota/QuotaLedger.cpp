/*
 * Writes and reports the laboratorio_cota ledger. Each movement is two rows sharing one
 * transaction number, as rows 1 and 2. An initial distribution pairs the laboratory pool with the
 * central level. A transfer credits the receiver and debits the donor after checkDonor has locked
 * and checked the donor's month. quotaMovementLines pairs each of a unit's rows with the other row
 * of its movement, and quotaMovementMemo turns those lines into report text with a signed total.
 */
#include "lab_intake/records/quota/QuotaLedger.h"

#include "lab_intake/records/AllOrNothing.h"
#include "lab_intake/records/IntakeRefusal.h"
#include "lab_intake/records/quota/Quota.h"

#include "platform/db/LockTable.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"

namespace vetra::lab_intake {

namespace {

const QString ledgerTable = QStringLiteral("laboratorio_cota");
const QString credit = QStringLiteral("CREDITO");
const QString debit = QStringLiteral("DEBITO");

struct LedgerRow
{
    // The row's nridedis; operationUnit is written to nridedis_operacao and stays null except on a
    // transfer's credit, where it is the receiver.
    int unit = 0;
    qint64 quantity = 0;
    QString operation;
    QVariant operationUnit;
};

// Writes the movement's two rows under a movement number of its own, as its rows 1 and 2 (the
// schema keeps a number to one movement). The numbering lock is the table's, taken after any
// unit's lock, so the order of locks is the same everywhere.
qint64 writeMovement(vetra::db::Database &db, const QuotaMovementRequest &request, const LedgerRow &first,
                     const LedgerRow &second)
{
    vetra::db::lockTable(db, ledgerTable);
    // No movement yet: the first one is number 0.
    const qint64 movement =
        vetra::db::readHighestKey(db, QStringLiteral("select max(transacao) as valor from laboratorio_cota"), {}, -1) + 1;
    int line = 0;
    // line counts 1 then 2, so the first row given is always row 1 of the movement.
    for (const LedgerRow &row : {first, second}) {
        ++line;
        // Each row takes its own id from the table-wide highest id_laboratorio_cota, independent
        // of the movement number.
        vetra::db::insertWithNextKey(
            db, ledgerTable, {},
            [&] { return vetra::db::readHighestKey(db, QStringLiteral("select max(id_laboratorio_cota) as valor from laboratorio_cota")); },
            [&](qint64 key) {
                vetra::db::Query q(db);
                q.setSql(QStringLiteral(
                    "insert into laboratorio_cota (id_laboratorio_cota, nridedis, numinca, mes, qt_cota, inserido_por, "
                    "inserido_em, transacao, linha_transacao, operacao, nridedis_operacao) values (:pid, :pnridedis, "
                    ":pnuminca, :pmes, :pqt, :pusuario, getdate(), :ptransacao, :plinha, :poperacao, :pnridedisoperacao)"));
                q.bind(QStringLiteral("pid"), key);
                q.bind(QStringLiteral("pnridedis"), row.unit);
                q.bind(QStringLiteral("pnuminca"), request.numinca);
                q.bind(QStringLiteral("pmes"), request.month);
                q.bind(QStringLiteral("pqt"), row.quantity);
                q.bind(QStringLiteral("pusuario"), request.user);
                q.bind(QStringLiteral("ptransacao"), movement);
                q.bind(QStringLiteral("plinha"), line);
                q.bind(QStringLiteral("poperacao"), row.operation);
                q.bind(QStringLiteral("pnridedisoperacao"), row.operationUnit);
                q.exec();
            });
    }
    return movement;
}

// Locks the donor's month as the district's protocols do, then checks its balance.
void checkDonor(vetra::db::Database &db, int donor, const QuotaMovementRequest &request, qint64 quantity,
                const QString &donorItem)
{
    // The central level is refused before any lock is taken.
    if (!mayDonateQuota(donor))
        throw IntakeRefused(quotaLedgerMessage::centralLevelDonor, IntakeRefused::About::Donor);
    // Same key shape as generateProtocol's lock, so a transfer and a protocol charging the same
    // donor month run one after the other.
    vetra::db::lockTable(db, ledgerTable, {donor, request.numinca, request.month});
    const qint64 balance = quotaBalance(db, donor, request.numinca, request.month);
    // The check uses the ledger balance alone: balance 30 against 40 refuses and reports 30.
    if (balance < quantity)
        throw IntakeRefused(quotaLedgerMessage::insufficient.arg(donorItem).arg(balance), IntakeRefused::About::Quantity);
}

} // namespace

QString initialDistributionRefusal(vetra::db::Database &db, const QuotaMovementRequest &request, const QString &unitItem)
{
    // Credits and zero are never refused here.
    if (request.quantity >= 0)
        return {};
    // What the movement takes back must not have been handed out or charged to protocols yet.
    const qint64 available = quotaAvailability(db, laboratoryPool, request.numinca, request.month);
    // Taking back 20 needs an availability of at least 20: available 15 is refused, and the
    // message shows 15.
    if (available >= -request.quantity)
        return {};
    return quotaLedgerMessage::withdrawalOverAvailability.arg(unitItem.trimmed()).arg(available);
}

qint64 distributeInitialQuota(vetra::db::Database &db, const QuotaMovementRequest &request, const QString &unitItem)
{
    return allOrNothing(db, [&] {
        // Only a withdrawal locks and checks the pool; a credit is written without either.
        if (request.quantity < 0) {
            // Under the lock the pool's protocols and transfers take, so nobody spends it meanwhile.
            vetra::db::lockTable(db, ledgerTable, {laboratoryPool, request.numinca, request.month});
            const QString refusal = initialDistributionRefusal(db, request, unitItem);
            if (!refusal.isEmpty())
                throw IntakeRefused(refusal, IntakeRefused::About::Quantity);
        }
        // Both rows carry the same signed quantity: 100 writes a pool CREDITO and a central DEBITO
        // of 100, and -20 writes DEBITO -20 on both; 0 counts as a debit.
        return writeMovement(db, request,
                             {laboratoryPool, request.quantity, request.quantity < 1 ? debit : credit, {}},
                             {centralLevel, request.quantity, debit, {}});
    });
}

qint64 transferQuota(vetra::db::Database &db, int donor, int receiver, const QuotaMovementRequest &request,
                     const QString &donorItem)
{
    return allOrNothing(db, [&] {
        checkDonor(db, donor, request, request.quantity, donorItem);
        // A transfer of 25 writes +25 CREDITO for the receiver and -25 DEBITO for the donor, so
        // the movement sums to zero.
        return writeMovement(db, request, {receiver, request.quantity, credit, receiver},
                             {donor, -request.quantity, debit, {}});
    });
}

QList<QuotaMovementLine> quotaMovementLines(vetra::db::Database &db, int unit, const QVariant &numinca, int month)
{
    vetra::db::Query q(db);
    // The self-join on transacao with a different nridedis finds the movement's other row; left
    // joins keep rows whose unit has no distrito description, and rows without a transaction
    // number are left out.
    q.setSql(QStringLiteral(
        "select a.inserido_em, a.operacao, c.Descricao as distrito_pesq, a.qt_cota, d.Descricao as distrito "
        "from laboratorio_cota a "
        "join laboratorio_cota b on (a.transacao = b.transacao and a.nridedis <> b.nridedis) "
        "left join distrito c on (a.nridedis = c.codJVX) "
        "left join distrito d on (b.nridedis = d.codJVX) "
        "where a.transacao is not null and a.nridedis = :pnridedis and a.mes = :pmes and a.numinca = :pnuminca "
        "order by a.id_laboratorio_cota"));
    q.bind(QStringLiteral("pnridedis"), unit);
    q.bind(QStringLiteral("pmes"), month);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    QList<QuotaMovementLine> out;
    for (int r = 0; r < q.recordCount(); ++r)
        out.append({q.value(r, 0).toDateTime(), q.value(r, 1).toString(), q.value(r, 3).toLongLong(),
                    q.value(r, 2).toString(), q.value(r, 4).toString()});
    return out;
}

QString quotaUnitName(const QString &description)
{
    // Two fixed descriptions lose their exact prefixes ("11 - " and "0000 - "); every other one
    // loses its first 13 characters.
    if (description == QStringLiteral("11 - Nível Central - BAXEL"))
        return description.mid(4);
    if (description == QStringLiteral("0000 - KOLVA"))
        return description.mid(7);
    return description.mid(13);
}

// Each line reads as "receives" or "gives" in summary mode, with a debit shown unsigned through
// qAbs, or as date, operation, signed amount and source otherwise.
QStringList quotaMovementMemo(const QString &heading, const QList<QuotaMovementLine> &lines, bool summary)
{
    QStringList out{QStringLiteral("Movimentação do distrito: ") + heading};
    qint64 total = 0;
    for (const QuotaMovementLine &line : lines) {
        const QString at = vetra::ui::formatDateTime(line.insertedAt);
        const QString other = quotaUnitName(line.otherDescription);
        if (summary) {
            const bool isCredit = line.operation == credit;
            out << quotaUnitName(line.unitDescription)
                       + (isCredit ? QStringLiteral(" recebe %1 cotas de ").arg(line.quantity)
                                   : QStringLiteral(" doa %1 cotas para ").arg(qAbs(line.quantity)))
                       + QStringLiteral(" ") + other + QStringLiteral(" dia ") + at;
        } else {
            out << at + QStringLiteral(" ") + line.operation + QStringLiteral(" DE ") + QString::number(line.quantity)
                       + QStringLiteral(" COTAS  ORIUNDO DO  ") + other;
        }
        // The total stays signed: +100 and -30 give 70.
        total += line.quantity;
    }
    // A 32-underscore rule separates the lines from the total.
    out << QString(32, QLatin1Char('_')) << QStringLiteral("Total: ") + QString::number(total);
    return out;
}

} // namespace vetra::lab_intake
