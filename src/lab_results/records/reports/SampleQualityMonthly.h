#pragma once
// Heterogeneous, mouldy and corrected samples per district and per month of the current inquiry's
// quota table, by collection date within a chosen year, with the district's running sums.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

struct MonthlyQualityCounts
{
    qint64 total = 0;
    qint64 heterogeneous = 0;
    qint64 mouldy = 0;
    qint64 corrected = 0;

    MonthlyQualityCounts &operator+=(const MonthlyQualityCounts &other);
};

struct MonthlyQualityLine
{
    QString label; // "Março/2024"
    MonthlyQualityCounts counts;
};

struct MonthlyQualityDistrict
{
    int code = 0;
    QString descricao;
    QList<MonthlyQualityLine> lines;
    MonthlyQualityCounts accumulated; // the sum of the lines above, as printed
};

struct MonthlyQualitySheet
{
    int year = 0;
    QDateTime printedAt; // the server's
    QList<MonthlyQualityDistrict> districts;
};

// "Janeiro/" ... "Dezembro/" (September as the report spells it, "Setenbro/") followed by the
// year; the year alone for a month outside 1 to 12.
QString monthlyQualityLabel(int month, int year);
// "12,50%": count × 100 / total with two decimals; "0,00%" when the total is 0.
QString monthlyQualityPercent(qint64 count, qint64 total);

// Every district of the catalogue but the centre (code 0), in code order; under each, one line per
// quota row of the inquiry with that month's samples of every inquiry collected within the month of
// year (dates from the first of the month up to, not including, the first of the next), dogs
// whose name holds "S/" left out. A letter counts when it is the sample's only letter. The counts
// come from one grouped statement over the year.
MonthlyQualitySheet readMonthlyQuality(vetra::db::Database &db, const QVariant &numinca, int year);

} // namespace vetra::lab_results
