/*
 * Describes and accesses the monthly quota table zk740047. It holds the column lists, conversions
 * between column index and district code, and month names, plus the statements that read, lock,
 * check and move quota. The column index links the parts: quotaColumns and spentQuotaColumns share
 * it, quotaDistrict and quotaIndexOfDistrict translate it, and moveQuota takes it.
 * lockAndCheckQuotaMonth works inside the caller's transaction. moveQuota, by contrast, does its
 * update and its follow-up count under a Transaction object of its own.
 */
#include "lab_intake/records/quota/QuotaTable.h"

#include "platform/db/Database.h"
#include "platform/db/LockTable.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::lab_intake {

const QStringList &quotaColumns()
{
    // This order defines the index: 0 to 8 are districts 1000 to 9000 and 9 is the centre.
    static const QStringList columns{
        QStringLiteral("cota1000"), QStringLiteral("cota2000"), QStringLiteral("cota3000"), QStringLiteral("cota4000"),
        QStringLiteral("cota5000"), QStringLiteral("cota6000"), QStringLiteral("cota7000"), QStringLiteral("cota8000"),
        QStringLiteral("cota9000"), QStringLiteral("cotaCCZ")};
    return columns;
}

const QStringList &spentQuotaColumns()
{
    // Built once, giving "CotaGasta1000" through "CotaGasta9000" and then "CotaGastaCCZ", matching
    // quotaColumns() index for index.
    static const QStringList columns = [] {
        QStringList spent;
        for (int i = 1; i <= 9; ++i)
            spent << QStringLiteral("CotaGasta") + QString::number(i * 1000);
        spent << QStringLiteral("CotaGastaCCZ");
        return spent;
    }();
    return columns;
}

int quotaDistrict(int index)
{
    if (index < 0 || index > 9)
        return -1;
    // Example: index 3 gives 4000 and index 9 gives 0, the centre.
    return index == 9 ? 0 : (index + 1) * 1000;
}

int quotaIndexOfDistrict(int district)
{
    // Example: 0 gives 9 and 4000 gives 3, while 4500 and 10000 give -1.
    if (district == 0)
        return 9;
    if (district % 1000 != 0 || district < 1000 || district > 9000)
        return -1;
    return district / 1000 - 1;
}

namespace {
const QStringList &monthNames()
{
    static const QStringList names{
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"), QStringLiteral("Abril"),
        QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"), QStringLiteral("Agosto"),
        QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
    return names;
}
} // namespace

QString quotaMonthName(const QString &stored)
{
    bool ok = false;
    const int month = stored.trimmed().toInt(&ok);
    // Converting back to text refuses forms like "01" or "+3", which toInt accepts but which print
    // as "1" and "3", so they return as stored. " 3 " passes and gives "Março".
    if (!ok || month < 1 || month > 12 || stored.trimmed() != QString::number(month))
        return stored;
    return monthNames().at(month - 1);
}

QStringList quotaMonthItems()
{
    QStringList items;
    for (int m = 1; m <= 12; ++m)
        items << QStringLiteral("%1 - %2").arg(m).arg(monthNames().at(m - 1));
    return items;
}

int inquiryReferenceYear(vetra::db::Database &db, const QVariant &numinca)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select AnoReferencia from zk740040 where numinca = :pnuminca"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    // The year is read as text, trimmed and converted. Text that is not a number gives 0, the same
    // as a missing inquiry.
    return q.isEmpty() ? 0 : q.value(0, 0).toString().trimmed().toInt();
}

void lockAndCheckQuotaMonth(vetra::db::Database &db, const QVariant &numinca, int month, int year)
{
    // The lock is taken before counting, so the check and the caller's later insert both happen
    // under it. Without it, two writers could each count zero for the same month.
    vetra::db::lockTable(db, QStringLiteral("zk740047"), {numinca});
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select count(*) from zk740047 "
                            "where cotames = :pmes and cotaAno = :pano and numinca = :pnuminca"));
    // cotames holds the month as text, so it is bound as a string while the year is bound as a
    // number.
    q.bind(QStringLiteral("pmes"), QString::number(month));
    q.bind(QStringLiteral("pano"), year);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    if (q.value(0, 0).toLongLong() > 0)
        throw QuotaMonthTaken();
}

qint64 highestQuotaCode(vetra::db::Database &db, const QVariant &numinca)
{
    return vetra::db::readHighestKey(db, QStringLiteral("select max(CodigoCota) from zk740047 where numinca = :pnuminca"),
                                     {{QStringLiteral("pnuminca"), numinca}});
}

QString transferRefusal(const QString &originText, qint64 originQuota, qint64 quantity)
{
    // Example: originQuota 5 with quantity 5 leaves 0 and returns empty, but quantity 6 returns
    // the message. No space is added between "O Distrito" and originText.
    if (originQuota - quantity >= 0)
        return {};
    return QStringLiteral("O Distrito") + originText + QStringLiteral(", não tem cotas suficiente para a transferência.");
}

QuotaMove moveQuota(vetra::db::Database &db, const QVariant &numinca, const QVariant &codigoCota, int from, int to,
                    qint64 quantity, bool checkBalance, const QVariant &modifiedBy, const QDateTime &at)
{
    // from and to must be valid indexes into quotaColumns(), 0 to 9.
    const QString origin = quotaColumns().at(from);
    const QString destination = quotaColumns().at(to);
    // One column may not be assigned twice in a statement: a move onto itself changes nothing.
    const QString moves = from == to
        ? QStringLiteral("%1 = coalesce(%1, 0)").arg(origin)
        : QStringLiteral("%1 = coalesce(%1, 0) - :pqt, %2 = coalesce(%2, 0) + :pqt").arg(origin, destination);
    // coalesce treats a null column as 0. Example: origin cota3000 at 10 and quantity 4 leave 6
    // there, and the destination gains 4.
    QString sql = QStringLiteral("update zk740047 set ") + moves
        + QStringLiteral(", ModificadoPor = :pusuario, ModificadoEm = :pem where numinca = :pnuminca and CodigoCota = :pcodigo");
    if (checkBalance)
        sql += QStringLiteral(" and coalesce(%1, 0) >= :psaldo").arg(origin);

    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    vetra::db::Query q(db);
    q.setSql(sql);
    // Only the two-column form uses :pqt, so binding it on a self-move would name a parameter the
    // statement lacks.
    if (from != to)
        q.bind(QStringLiteral("pqt"), quantity);
    q.bind(QStringLiteral("pusuario"), modifiedBy);
    q.bind(QStringLiteral("pem"), at);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pcodigo"), codigoCota);
    if (checkBalance)
        q.bind(QStringLiteral("psaldo"), quantity);
    // Exactly one row changed means the move happened.
    if (q.exec() == 1) {
        tx.commit();
        return QuotaMove::Moved;
    }
    // Zero rows changed has two causes, and a count of the row tells them apart: no row gives
    // NoRow, and a present row means the balance condition failed, giving Insufficient. The
    // transaction is committed either way, since nothing was written.
    vetra::db::Query row(db);
    row.setSql(QStringLiteral("select count(*) from zk740047 where numinca = :pnuminca and CodigoCota = :pcodigo"));
    row.bind(QStringLiteral("pnuminca"), numinca);
    row.bind(QStringLiteral("pcodigo"), codigoCota);
    row.open();
    tx.commit();
    return row.value(0, 0).toLongLong() == 0 ? QuotaMove::NoRow : QuotaMove::Insufficient;
}

bool hasQuotaMonth(db::Database &db, const QVariant &year, int month, const QVariant &numinca)
{
    db::Query q(db);
    q.setSql(QStringLiteral("select count(*) from zk740047 "
                            "where cotaAno = :pano and cotames = :pmes and numinca = :pnuminca"));
    q.bind(QStringLiteral("pano"), year);
    // The month is bound as text, as cotames stores it.
    q.bind(QStringLiteral("pmes"), QString::number(month));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    return q.value(0, 0).toLongLong() > 0;
}

QList<QVariantList> quotaDistributionRows(db::Database &db, const QVariant &numinca)
{
    // mid(0, 9) leaves out cotaCCZ. The month is cast to an integer so that "10" sorts after "9"
    // rather than after "1".
    const QStringList quotas = quotaColumns().mid(0, 9);
    db::Query q(db);
    q.setSql(QStringLiteral("select cotames, %1, CotaTotal from zk740047 where numinca = :pnuminca "
                            "order by cotaAno, CAST(cotames AS INTEGER)")
                 .arg(quotas.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    QList<QVariantList> rows;
    for (int r = 0; r < q.recordCount(); ++r) {
        QVariantList values;
        // Each row gets every selected field in order: cotames, the nine quotas, then CotaTotal,
        // eleven values in all.
        for (int c = 0; c < q.fieldCount(); ++c)
            values << q.value(r, c);
        rows << values;
    }
    return rows;
}

} // namespace vetra::lab_intake
