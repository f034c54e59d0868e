/*
 * Builds the figures behind the performance charts: a month's quota row from zk740047 beside two
 * per-district sample counts, placed in the chart's group slots. Each public reader first fetches
 * the quota through readQuota. It then builds one grouped statement from the shared condition
 * fragments below, binds the parameters those fragments name and hands it to readCounts, which
 * maps each district to its group index. The inquiry readers return zero counts without running
 * the count when no quota row exists, while the month readers always count. performanceLines then
 * lays the figures over the district catalogue for a report.
 */
#include "lab_results/records/reports/Performance.h"

#include "framework/Districts.h"
#include "lab_intake/records/quota/QuotaTable.h"
#include "platform/db/Query.h"
#include "registers/records/territory/HealthDistricts.h"

using vetra::db::Query;
using vetra::lab_intake::QuotaMonth;

namespace vetra::lab_results {

namespace {

// Bound as :pliberado only where isReleased is part of the statement.
const QString released = QStringLiteral("OK");

// The samples with their bulletins; every count below starts here.
const QString samplesWithBulletins = QStringLiteral(
    "from zk740042 a join zk740041 b on b.numinca = a.numinca and b.numdistrito = a.numdistrito "
    "and b.numboletim = a.numboletim");

// Conditions on a (sample) and b (bulletin); :pini and :pfim are the month's half-open period.
const QString typedInMonth = QStringLiteral("(a.dtdigsequencia >= :pini and a.dtdigsequencia < :pfim)");
// Same half-open period as typedInMonth, but on the bulletin's delivery date.
const QString deliveredInMonth = QStringLiteral("(b.dtentrega >= :pini and b.dtentrega < :pfim)");
// coalesce makes a null protocol number count as no protocol.
const QString inProtocol = QStringLiteral("coalesce(b.numproto, 0) <> 0");
const QString hasLabCode = QStringLiteral("coalesce(b.codlab, '') <> ''");
const QString isReleased = QStringLiteral("a.confamostra = :pliberado");

// Reads only the first record; the callers' order by decides which row that is when several match.
// Without a record the result keeps found false and all-zero quotas.
MonthQuota readQuota(Query &q)
{
    q.open();
    MonthQuota quota;
    if (q.isEmpty())
        return quota;
    quota.found = true;
    quota.codigoCota = q.value(0, 0);
    // cotames is text, so it is trimmed before conversion, as the where clause does with
    // trim(cotames).
    quota.month = {q.value(0, 1).toInt(), q.value(0, 2).toString().trimmed().toInt()};
    // Quota columns follow the select after the three fixed columns, so column 3 + i must be group
    // i's quota in quotaColumns' order.
    for (int i = 0; i < performanceGroupCount; ++i)
        quota.quotas[i] = q.value(0, 3 + i).toLongLong();
    return quota;
}

QString quotaSelect()
{
    // The month is compared as trimmed text, so callers bind it with QString::number.
    return QStringLiteral("select CodigoCota, cotaAno, cotames, %1 from zk740047 where trim(cotames) = :pmes")
        .arg(lab_intake::quotaColumns().join(QStringLiteral(", ")));
}

// Runs a statement answering (district, first count, second count) per district into figures;
// districts that are no group are left out.
void readCounts(Query &q, PerformanceFigures &figures)
{
    q.open();
    for (int r = 0; r < q.recordCount(); ++r) {
        // Districts that map to no group give a negative index and are skipped. Groups with no
        // record keep the zeros the struct starts with.
        const int index = lab_intake::quotaIndexOfDistrict(q.value(r, 0).toInt());
        if (index < 0)
            continue;
        figures.first[index] = q.value(r, 1).toLongLong();
        figures.second[index] = q.value(r, 2).toLongLong();
    }
}

// Turns a condition into a count of matching rows, for example "sum(case when (a.x) then 1 else 0
// end)".
QString countCase(const QString &condition)
{
    return QStringLiteral("sum(case when %1 then 1 else 0 end)").arg(condition);
}

// Both counting conditions share :pini and :pfim, so one binding of the month's period serves
// both.
void bindPeriod(Query &q, QuotaMonth month)
{
    const lab_intake::MonthPeriod period = lab_intake::monthPeriod(month);
    q.bind(QStringLiteral("pini"), period.from);
    q.bind(QStringLiteral("pfim"), period.to);
}

// Two counts per district over the samples of any inquiry matching either condition.
PerformanceFigures monthCounts(vetra::db::Database &db, QuotaMonth month, const QString &first, const QString &second,
                               bool bindsRelease)
{
    PerformanceFigures figures;
    figures.quota = monthQuota(db, month);
    Query q(db);
    // Each sum counts its own condition independently, so one sample can add to both counts or to
    // only one of them.
    q.add(QStringLiteral("select a.numdistrito, %1 as primeiro, %2 as segundo").arg(countCase(first), countCase(second)));
    q.add(samplesWithBulletins);
    // Keeps only rows that satisfy at least one condition. The sums work the same without it; the
    // filter only narrows the rows grouped.
    q.add(QStringLiteral("where (%1) or (%2)").arg(first, second));
    q.add(QStringLiteral("group by a.numdistrito"));
    bindPeriod(q, month);
    // Only the laboratory readers include isReleased in a condition, so only they pass true.
    if (bindsRelease)
        q.bind(QStringLiteral("pliberado"), released);
    readCounts(q, figures);
    return figures;
}

} // namespace

QStringList performanceGroupNames()
{
    QStringList names;
    // Keeps the text after " - D. S. " in each item. The order must match
    // lab_intake::quotaDistrict, with CCZ appended last as the tenth group.
    for (const QString &item : vetra::registers::HealthDistricts::items())
        names << item.section(QStringLiteral(" - D. S. "), 1);
    names << QStringLiteral("CCZ");
    return names;
}

MonthQuota inquiryMonthQuota(vetra::db::Database &db, const QVariant &numinca, int month)
{
    Query q(db);
    q.add(quotaSelect());
    // Appended after quotaSelect's where clause. Ordering by CodigoCota makes readQuota take the
    // lowest code when an inquiry has several rows for the month.
    q.add(QStringLiteral("and numinca = :pnuminca and cotaAno = :pano order by CodigoCota"));
    q.bind(QStringLiteral("pmes"), QString::number(month));
    q.bind(QStringLiteral("pnuminca"), numinca);
    // The year comes from the inquiry's own reference year, not from the calendar.
    q.bind(QStringLiteral("pano"), lab_intake::inquiryReferenceYear(db, numinca));
    return readQuota(q);
}

MonthQuota monthQuota(vetra::db::Database &db, QuotaMonth month)
{
    Query q(db);
    q.add(quotaSelect());
    // Any inquiry's row qualifies; the first by numinca, then CodigoCota, is taken.
    q.add(QStringLiteral("and cotaAno = :pano order by numinca, CodigoCota"));
    q.bind(QStringLiteral("pmes"), QString::number(month.month));
    q.bind(QStringLiteral("pano"), month.year);
    MonthQuota quota = readQuota(q);
    // Overwrites the month so the requested month is kept even when no row was found.
    quota.month = month;
    return quota;
}

PerformanceFigures inquiryDistrictPerformance(vetra::db::Database &db, const QVariant &numinca, int month)
{
    PerformanceFigures figures;
    figures.quota = inquiryMonthQuota(db, numinca, month);
    // Without a quota row there is no period or quota code to count against.
    if (!figures.quota.found)
        return figures;
    // Typed counts the inquiry's samples by their own date, bulletin or not; received counts
    // those whose laboratory code was charged to the quota row.
    const QString underQuota = QStringLiteral("c.CodigoCota = :pcota");
    Query q(db);
    q.add(QStringLiteral("select a.numdistrito, %1 as digitadas, %2 as recebidas")
              .arg(countCase(typedInMonth), countCase(underQuota)));
    // Left joins keep samples without a bulletin, so typedInMonth still counts them. For those
    // rows c.CodigoCota is null and underQuota does not match.
    q.add(QStringLiteral("from zk740042 a left join zk740041 b on b.numinca = a.numinca "
                         "and b.numdistrito = a.numdistrito and b.numboletim = a.numboletim"));
    // Links the bulletin's laboratory code to its quota assignment in zk740045, which gives
    // c.CodigoCota.
    q.add(QStringLiteral("left join zk740045 c on c.codlab = b.codlab and c.numinca = b.numinca"));
    q.add(QStringLiteral("where a.numinca = :pnuminca and (%1 or %2)").arg(typedInMonth, underQuota));
    q.add(QStringLiteral("group by a.numdistrito"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pcota"), figures.quota.codigoCota);
    // The period comes from the quota row's own year and month, as readQuota read them.
    bindPeriod(q, figures.quota.month);
    readCounts(q, figures);
    return figures;
}

PerformanceFigures inquiryLaboratoryPerformance(vetra::db::Database &db, const QVariant &numinca, int month)
{
    PerformanceFigures figures;
    figures.quota = inquiryMonthQuota(db, numinca, month);
    if (!figures.quota.found)
        return figures;
    Query q(db);
    // Grouped by the bulletin's district. count(*) is every sample received under the quota; the
    // sum counts the released ones among them.
    q.add(QStringLiteral("select b.numdistrito, count(*) as recebidas, %1 as analisadas").arg(countCase(isReleased)));
    q.add(samplesWithBulletins);
    // An inner join, so only samples whose laboratory code is charged to some quota row are kept.
    // The where clause then narrows them to this row.
    q.add(QStringLiteral("join zk740045 c on c.codlab = b.codlab and c.numinca = b.numinca"));
    // No period is bound: membership in the quota row alone selects the samples.
    q.add(QStringLiteral("where a.numinca = :pnuminca and c.CodigoCota = :pcota and ") + hasLabCode);
    q.add(QStringLiteral("group by b.numdistrito"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pcota"), figures.quota.codigoCota);
    q.bind(QStringLiteral("pliberado"), released);
    readCounts(q, figures);
    return figures;
}

PerformanceFigures monthDistrictPerformance(vetra::db::Database &db, QuotaMonth month)
{
    // Unlike the laboratory readers, no release condition is used, so nothing is bound as
    // :pliberado.
    return monthCounts(db, month, typedInMonth, deliveredInMonth + QStringLiteral(" and ") + inProtocol, false);
}

PerformanceFigures monthLaboratoryPerformance(vetra::db::Database &db, QuotaMonth month)
{
    const QString received = QStringList{deliveredInMonth, inProtocol, hasLabCode}.join(QStringLiteral(" and "));
    // The second condition adds isReleased to the first, so each group's second count never
    // exceeds its first.
    return monthCounts(db, month, received, received + QStringLiteral(" and ") + isReleased, true);
}

PerformanceFigures monthLaboratoryReportPerformance(vetra::db::Database &db, QuotaMonth month)
{
    const QString received = QStringList{deliveredInMonth, inProtocol, hasLabCode}.join(QStringLiteral(" and "));
    // Analysed is not a subset of received: a sample typed in the month counts here whenever its
    // bulletin was delivered.
    const QString analysed = QStringList{typedInMonth, inProtocol, hasLabCode, isReleased}.join(QStringLiteral(" and "));
    return monthCounts(db, month, received, analysed, true);
}

QList<PerformanceLine> performanceLines(vetra::db::Database &db, const PerformanceFigures &figures)
{
    QList<PerformanceLine> lines;
    for (const auto &d : vetra::framework::districtRows(db)) {
        PerformanceLine line;
        line.code = d.code;
        line.descricao = d.name.trimmed();
        // Catalogue rows outside the ten groups, such as the laboratory, keep null figures rather
        // than zeros.
        const int index = lab_intake::quotaIndexOfDistrict(line.code);
        if (index >= 0) {
            line.first = figures.first.at(index);
            line.second = figures.second.at(index);
            line.quota = figures.quota.quotas.at(index);
        }
        lines << line;
    }
    return lines;
}

} // namespace vetra::lab_results
