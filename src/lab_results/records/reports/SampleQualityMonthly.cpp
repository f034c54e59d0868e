/*
 * Builds the monthly quality sheet of heterogeneous, mouldy and corrected samples.
 * readMonthlyQuality reads the inquiry's quota months, then gets a whole year of counts from
 * countsOfYear in one grouped query keyed by district and month. It then lays out one line per
 * quota month under each district, adding every line into the district's accumulated counts. The
 * inquiry only chooses which months appear: the counts themselves are not filtered by numinca.
 */
#include "lab_results/records/reports/SampleQualityMonthly.h"

#include "framework/Districts.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"

#include <QDate>
#include <QHash>

namespace vetra::lab_results {

namespace {

// Counts per district and month of the year.
QHash<std::pair<int, int>, MonthlyQualityCounts> countsOfYear(vetra::db::Database &db, int year)
{
    // Each date falls in the first month whose next month's first day is still ahead of it.
    QString month = QStringLiteral("case");
    // Each loop step adds one WHEN clause, m running 1 to 11. A collection in mid-March is not
    // before :pm2 or :pm3 but is before :pm4 (first of April), so it gets 3. December dates fail
    // every clause and fall to ELSE 12; the WHERE below keeps dates outside the year from reaching
    // that ELSE.
    for (int m = 1; m < 12; ++m)
        month += QStringLiteral(" when b.dtcoleta < :pm%1 then %2").arg(m + 1).arg(m);
    month += QStringLiteral(" else 12 end");

    vetra::db::Query q(db);
    q.add(QStringLiteral("select numdistrito, mes, count(*) as total,"));
    // An exact match on the trimmed, upper-cased letters: a combined value such as "HM" adds to
    // total but to none of h, m or c.
    q.add(QStringLiteral("sum(case when quali = 'H' then 1 else 0 end) as h,"));
    q.add(QStringLiteral("sum(case when quali = 'M' then 1 else 0 end) as m,"));
    q.add(QStringLiteral("sum(case when quali = 'C' then 1 else 0 end) as c"));
    q.add(QStringLiteral("from (select b.numdistrito, ") + month + QStringLiteral(" as mes,"));
    q.add(QStringLiteral("upper(trim(a.LabQualiAmostra)) as quali"));
    q.add(QStringLiteral("from zk740042 a"));
    q.add(QStringLiteral("join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito"));
    q.add(QStringLiteral("and a.numboletim = b.numboletim)"));
    q.add(QStringLiteral("where b.dtcoleta >= :pm1 and b.dtcoleta < :pm13"));
    // The name is upper-cased, so a lower-case "s/" is left out too.
    q.add(QStringLiteral("and upper(a.nomecao) not like '%S/%') x"));
    q.add(QStringLiteral("group by numdistrito, mes"));
    // Thirteen bounds: the first day of each month and the first day of the next year, which
    // closes December in both the CASE and the WHERE.
    for (int m = 1; m <= 12; ++m)
        q.bind(QStringLiteral("pm%1").arg(m), QDate(year, m, 1));
    q.bind(QStringLiteral("pm13"), QDate(year + 1, 1, 1));
    q.open();

    QHash<std::pair<int, int>, MonthlyQualityCounts> counts;
    for (int r = 0; r < q.recordCount(); ++r) {
        // Keyed by (district, month); a pair with no samples gets no row, so lookups must supply
        // zero counts.
        counts.insert({q.value(r, 0).toInt(), q.value(r, 1).toInt()},
                      {q.value(r, 2).toLongLong(), q.value(r, 3).toLongLong(), q.value(r, 4).toLongLong(),
                       q.value(r, 5).toLongLong()});
    }
    return counts;
}

} // namespace

MonthlyQualityCounts &MonthlyQualityCounts::operator+=(const MonthlyQualityCounts &other)
{
    total += other.total;
    heterogeneous += other.heterogeneous;
    mouldy += other.mouldy;
    corrected += other.corrected;
    return *this;
}

QString monthlyQualityLabel(int month, int year)
{
    static const char *const names[] = {"Janeiro/", "Fevereiro/", "Março/",    "Abril/",   "Maio/",     "Junho/",
                                        "Julho/",   "Agosto/",    "Setenbro/", "Outubro/", "Novembro/", "Dezembro/"};
    // A month outside 1 to 12 gives an empty name, so only the year is printed.
    const QString name = month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
    return name + QString::number(year);
}

QString monthlyQualityPercent(qint64 count, qint64 total)
{
    // With a zero total the share is 0 and nothing is divided by it.
    const double share = total != 0 ? double(count) * 100.0 / double(total) : 0.0;
    return vetra::ui::formatNumber(share, 2) + QLatin1Char('%');
}

MonthlyQualitySheet readMonthlyQuality(vetra::db::Database &db, const QVariant &numinca, int year)
{
    MonthlyQualitySheet sheet;
    sheet.year = year;
    sheet.printedAt = db.serverNow();

    vetra::db::Query months(db);
    // Quota rows come in CodigoCota order. A cotames that is not a number becomes month 0, which
    // no count ever carries, so its line shows zeros. A month listed twice prints twice and is
    // added twice into accumulated.
    months.setSql(QStringLiteral("select cotames from zk740047 where numinca = :pnuminca order by CodigoCota"));
    months.bind(QStringLiteral("pnuminca"), numinca);
    months.open();
    QList<int> monthNumbers;
    for (int r = 0; r < months.recordCount(); ++r)
        monthNumbers << months.value(r, 0).toString().trimmed().toInt();

    const auto counts = countsOfYear(db, year);

    for (const auto &row : vetra::framework::districtRows(db, {.exceptCode = 0})) {
        MonthlyQualityDistrict district;
        district.descricao = row.name;
        district.code = row.code;
        for (int m : std::as_const(monthNumbers)) {
            // QHash::value returns default, all-zero counts when the district had no samples in
            // that month.
            MonthlyQualityLine line{monthlyQualityLabel(m, year), counts.value({district.code, m})};
            district.accumulated += line.counts;
            district.lines << line;
        }
        sheet.districts << district;
    }
    return sheet;
}

} // namespace vetra::lab_results
