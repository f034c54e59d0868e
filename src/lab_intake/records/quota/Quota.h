#pragma once
// Exam quotas of the ledger laboratorio_cota: balances, the availability of a district for a
// month, the quota months a protocol can be charged to, and month periods.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

// Units of the ledger besides the districts.
constexpr int laboratoryPool = 10;
constexpr int centralLevel = 11;

// A month of a year.
struct QuotaMonth
{
    int year = 0;
    int month = 0;

    bool operator==(const QuotaMonth &) const = default;
};

// The month offset months away; the year carries across its turn.
QuotaMonth addMonths(QuotaMonth from, int offset);

// The three months a protocol can be charged to: the server date's previous, current and next
// month, in that order, each in its own year.
QList<QuotaMonth> quotaMonths(const QDate &serverDate);

// A month as a half-open period [from, to): from its first day at midnight to the first day of
// the next month, so the last day counts whole and no day belongs to two months.
struct MonthPeriod
{
    QDateTime from;
    QDateTime to;

    bool contains(const QDateTime &moment) const { return moment >= from && moment < to; }
};
MonthPeriod monthPeriod(QuotaMonth month);

// The canine inquiry whose reference year is year; null when there is none.
QVariant inquiryOfYear(vetra::db::Database &db, int year);

// Sum of the unit's ledger rows for the month of the inquiry; 0 without rows.
qint64 quotaBalance(vetra::db::Database &db, int unit, const QVariant &numinca, int month);

// Samples of the district whose bulletin is in a protocol charged to the month of the inquiry's
// quota, whatever their state: the protocols of the inquiry, and those of another inquiry charged
// to this one's month at the turn of the year (zk740044.numinca_cota).
qint64 quotaUsed(vetra::db::Database &db, int district, const QVariant &numinca, int month);

// What the district can still send for the month: balance minus used; negative when its
// protocols already hold more samples than its balance.
qint64 quotaAvailability(vetra::db::Database &db, int district, const QVariant &numinca, int month);

// Whether a unit may give quota away in a transfer: the central level's rows record what was
// handed out, they are no balance to spend.
bool mayDonateQuota(int unit);

} // namespace vetra::lab_intake
