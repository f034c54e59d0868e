#pragma once
// The monthly quota table zk740047: one row per inquiry and month with the quota of each
// district and of the animal-control centre, its total and the spent counters.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

// The ten quota columns in district code order (1000 ... 9000), the centre's (district 0) last.
const QStringList &quotaColumns();
// The spent counters, one per quota column, in the same order.
const QStringList &spentQuotaColumns();
// District code of the column at index (0 for the centre); -1 out of range.
int quotaDistrict(int index);
// Index of the district's quota column; -1 when it has none.
int quotaIndexOfDistrict(int district);

// "Janeiro" ... "Dezembro" for "1" ... "12"; anything else as stored.
QString quotaMonthName(const QString &stored);
// The month lists' items: "1 - Janeiro" ... "12 - Dezembro".
QStringList quotaMonthItems();

// The inquiry's reference year as an integer; 0 without the inquiry or a year.
int inquiryReferenceYear(vetra::db::Database &db, const QVariant &numinca);

inline const QString quotaMonthTakenMessage = QStringLiteral("Já existe cota neste mês.");

// A new row for a month and year the inquiry already has.
class QuotaMonthTaken : public std::runtime_error
{
public:
    QuotaMonthTaken() : std::runtime_error(quotaMonthTakenMessage.toStdString()) {}
};

// Inside the caller's transaction: serialises the writers of the inquiry's rows, then throws
// QuotaMonthTaken when the inquiry already has a row for month and year. A new row is numbered
// under the same lock, so two workstations cannot both pass for the same month.
void lockAndCheckQuotaMonth(vetra::db::Database &db, const QVariant &numinca, int month, int year);

// Highest CodigoCota of the inquiry (0 without rows).
qint64 highestQuotaCode(vetra::db::Database &db, const QVariant &numinca);

// What "Transferir Cotas" says before moving quantity out of a column holding originQuota;
// empty when the origin holds enough.
QString transferRefusal(const QString &originText, qint64 originQuota, qint64 quantity);

enum class QuotaMove { Moved, NoRow, Insufficient };

// Moves quantity from one quota column (index into quotaColumns()) to another of the inquiry's
// row codigoCota with one relative UPDATE, stamping the change; the total does not change. With
// checkBalance the origin must still hold the quantity when the statement runs. Runs in the
// caller's transaction or in its own.
QuotaMove moveQuota(vetra::db::Database &db, const QVariant &numinca, const QVariant &codigoCota, int from, int to,
                    qint64 quantity, bool checkBalance, const QVariant &modifiedBy, const QDateTime &at);

// Whether the inquiry has a quota row for the month (stored as its number) of that year.
bool hasQuotaMonth(vetra::db::Database &db, const QVariant &year, int month, const QVariant &numinca);

// The inquiry's quota rows for the distribution report, by year and month: cotames, the nine
// districts' quotas (the first nine of quotaColumns()) and CotaTotal, in that order.
QList<QVariantList> quotaDistributionRows(vetra::db::Database &db, const QVariant &numinca);

} // namespace vetra::lab_intake
