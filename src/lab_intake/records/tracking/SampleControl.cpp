/*
 * Builds the sample-control chart figures from one quota read and one grouped count query per
 * call. counts fills the month's quota first. It then groups the inquiry's samples by district,
 * over bulletins delivered within the month's period, and puts the total in first and the rows
 * meeting the second condition in second. The district page and the laboratory page differ only in
 * the base filter and the second condition they pass to counts.
 */
#include "lab_intake/records/tracking/SampleControl.h"

#include "lab_intake/records/quota/QuotaTable.h"

#include "platform/db/Query.h"

using vetra::db::Query;

namespace vetra::lab_intake {

namespace {

// These are filter fragments over the sample (a) and bulletin (b) aliases. isReleased carries a
// placeholder that counts binds only when it appears.
const QString protocolled = QStringLiteral("coalesce(b.numproto, 0) <> 0");
const QString hasLabCode = QStringLiteral("coalesce(b.codlab, '') <> ''");
const QString isReleased = QStringLiteral("a.confamostra = :pliberado");

QString countCase(const QString &condition)
{
    // Turns a condition into a conditional count. For example, isReleased becomes sum(case when
    // a.confamostra = :pliberado then 1 else 0 end), which counts the released rows of each
    // district.
    return QStringLiteral("sum(case when %1 then 1 else 0 end)").arg(condition);
}

void readQuota(vetra::db::Database &db, const QVariant &numinca, QuotaMonth month, SampleControlFigures &figures)
{
    Query q(db);
    // When several rows match, only the first by CodigoCota is read. cotames is compared trimmed
    // against the month number without a leading zero, so month 7 is bound as "7".
    q.setSql(QStringLiteral("select %1 from zk740047 where numinca = :pnuminca and trim(cotames) = :pmes "
                            "and cotaAno = :pano order by CodigoCota")
                 .arg(quotaColumns().join(QStringLiteral(", "))));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pmes"), QString::number(month.month));
    q.bind(QStringLiteral("pano"), month.year);
    q.open();
    // Without a quota row, quotaFound stays false and every quota stays 0.
    if (q.isEmpty())
        return;
    figures.quotaFound = true;
    // The columns are read by position in the order quotaColumns lists them, one per chart group.
    for (int i = 0; i < sampleControlGroupCount; ++i)
        figures.quota[i] = q.value(0, i).toLongLong();
}

// Both counts per district in one statement over the inquiry's samples delivered in the month
// that meet base; districts that are no group are left out.
SampleControlFigures counts(vetra::db::Database &db, const QVariant &numinca, QuotaMonth month, const QString &base,
                            const QString &second)
{
    SampleControlFigures figures;
    readQuota(db, numinca, month, figures);
    Query q(db);
    q.add(QStringLiteral("select a.numdistrito, count(*), %1").arg(countCase(second)));
    q.add(QStringLiteral("from zk740042 a join zk740041 b on b.numinca = a.numinca and b.numdistrito = a.numdistrito "
                         "and b.numboletim = a.numboletim"));
    // A half-open period: dtentrega from the period's start up to, but not including, its end.
    q.add(QStringLiteral("where a.numinca = :pnuminca and b.dtentrega >= :pini and b.dtentrega < :pfim"));
    if (!base.isEmpty())
        q.add(QStringLiteral("and ") + base);
    q.add(QStringLiteral("group by a.numdistrito"));
    const MonthPeriod period = monthPeriod(month);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pini"), period.from);
    q.bind(QStringLiteral("pfim"), period.to);
    // The value is bound only when the placeholder is in the condition, so the district page's
    // statement carries no unused parameter.
    if (second.contains(QStringLiteral(":pliberado")))
        q.bind(QStringLiteral("pliberado"), QStringLiteral("OK"));
    q.open();
    for (int r = 0; r < q.recordCount(); ++r) {
        // A district with no chart group gives a negative index and is skipped. A group with no
        // rows keeps its zeros.
        const int index = quotaIndexOfDistrict(q.value(r, 0).toInt());
        if (index < 0)
            continue;
        figures.first[index] = q.value(r, 1).toLongLong();
        figures.second[index] = q.value(r, 2).toLongLong();
    }
    return figures;
}

} // namespace

SampleControlFigures districtSampleControl(vetra::db::Database &db, const QVariant &numinca, QuotaMonth month)
{
    return counts(db, numinca, month, QString(), protocolled);
}

SampleControlFigures laboratorySampleControl(vetra::db::Database &db, const QVariant &numinca, QuotaMonth month)
{
    // The base filter keeps only samples in a protocol with a laboratory code; second then counts
    // the released ones among them.
    return counts(db, numinca, month, protocolled + QStringLiteral(" and ") + hasLabCode, isReleased);
}

} // namespace vetra::lab_intake
