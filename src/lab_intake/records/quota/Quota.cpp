/*
 * Quota arithmetic: month stepping, the three chargeable months, half-open month periods, and the
 * ledger and usage sums whose difference is a district's availability for a month.
 */
#include "lab_intake/records/quota/Quota.h"

#include "platform/db/Query.h"

namespace vetra::lab_intake {

QuotaMonth addMonths(QuotaMonth from, int offset)
{
    // Months run on one linear index: {2024, 1} with offset -1 gives 24287, which is year 2023,
    // month 12.
    const int index = from.year * 12 + (from.month - 1) + offset;
    // Floor division keeps months before year 0 well defined too.
    const int year = index >= 0 ? index / 12 : -((-index + 11) / 12);
    return {year, index - year * 12 + 1};
}

QList<QuotaMonth> quotaMonths(const QDate &serverDate)
{
    const QuotaMonth current{serverDate.year(), serverDate.month()};
    return {addMonths(current, -1), current, addMonths(current, 1)};
}

MonthPeriod monthPeriod(QuotaMonth month)
{
    const QDate first(month.year, month.month, 1);
    return {QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1), QTime(0, 0))};
}

QVariant inquiryOfYear(vetra::db::Database &db, int year)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select numinca from zk740040 where anoReferencia = :pano order by numinca"));
    // The year is bound as text; with several inquiries for one year, the lowest numinca wins.
    q.bind(QStringLiteral("pano"), QString::number(year));
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0, 0);
}

qint64 quotaBalance(vetra::db::Database &db, int unit, const QVariant &numinca, int month)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select sum(qt_cota) as valor from laboratorio_cota "
                            "where nridedis = :pnridedis and numinca = :pnuminca and mes = :pmes"));
    q.bind(QStringLiteral("pnridedis"), unit);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pmes"), month);
    q.open();
    // sum over no rows is null, which toLongLong reads as 0.
    return q.value(0, 0).toLongLong();
}

qint64 quotaUsed(vetra::db::Database &db, int district, const QVariant &numinca, int month)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral(
        "select count(*) as valor from zk740042 a "
        "join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito and a.numboletim = b.numboletim) "
        "join zk740044 c on (b.numinca = c.numinca and b.numproto = c.numproto) "
        "where a.numdistrito = :pdistrito and coalesce(c.numinca_cota, c.numinca) = :pnuminca and c.mes = :pmes"));
    q.bind(QStringLiteral("pdistrito"), district);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pmes"), month);
    q.open();
    return q.value(0, 0).toLongLong();
}

qint64 quotaAvailability(vetra::db::Database &db, int district, const QVariant &numinca, int month)
{
    // Balance 100 and 70 samples used give 30.
    return quotaBalance(db, district, numinca, month) - quotaUsed(db, district, numinca, month);
}

bool mayDonateQuota(int unit)
{
    return unit != centralLevel;
}

} // namespace vetra::lab_intake
