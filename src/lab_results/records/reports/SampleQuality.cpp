/*
 * Computes the sample-quality figures for one inquiry and one laboratory-code month, and the
 * report labels built from them. readSampleQuality runs one grouped count over the month's
 * released samples and puts each district's counts into a group slot chosen by sampleQualityGroup.
 * sampleQualityLabels then writes one count-and-percentage label per group and figure, plus totals
 * over the groups. It takes the all-dogs "without sample" counts as a separate array rather than
 * from the tallies.
 */
#include "lab_results/records/reports/SampleQuality.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "registers/records/territory/HealthDistricts.h"

namespace vetra::lab_results {

// Group 0 is the animal-control centre, district 0. Districts 1000, 2000 ... 9000 map to 1 ... 9,
// so 3000 gives 3, while 3500 or 10000 give -1.
int sampleQualityGroup(int district)
{
    if (district == 0)
        return 0;
    if (district % 1000 == 0 && district >= 1000 && district <= 9000)
        return district / 1000;
    return -1;
}

QStringList sampleQualityGroupNames()
{
    // CCZ comes first here, matching sampleQualityGroup's group 0. The HealthDistricts items must
    // follow district order 1000 ... 9000.
    QStringList names{QStringLiteral("CCZ")};
    for (const QString &item : vetra::registers::HealthDistricts::items())
        names << item.section(QStringLiteral(" - D. S. "), 1);
    return names;
}

SampleQualityTallies readSampleQuality(vetra::db::Database &db, const QVariant &numinca, const QString &monthCode)
{
    // Each figure is a conditional count over the month's released samples. A dog whose name
    // holds "S/" (or has no name) is left out of every figure but the base.
    const QString named = QStringLiteral("upper(a.nomecao) not like '%S/%'");
    const QString accepted = QStringLiteral("a.LabSemComAmostra = '1' and a.LabAmostraDevolvida = '0'");
    auto count = [](const QString &condition, const char *as) {
        return QStringLiteral("sum(case when ") + condition + QStringLiteral(" then 1 else 0 end) as ") + QLatin1String(as);
    };
    // Each letter count requires a named dog, an accepted sample and the letter anywhere in the
    // upper-cased quality code, so one sample can count under several letters.
    auto letter = [&](char l) {
        return named + QStringLiteral(" and ") + accepted + QStringLiteral(" and upper(a.LabQualiAmostra) like '%")
               + QLatin1Char(l) + QStringLiteral("%'");
    };
    vetra::db::Query q(db);
    q.add(QStringLiteral("select a.numdistrito,"));
    q.add(count(letter('H'), "h") + QLatin1Char(','));
    q.add(count(letter('M'), "m") + QLatin1Char(','));
    q.add(count(letter('C'), "c") + QLatin1Char(','));
    q.add(count(named + QStringLiteral(" and ltrim(a.LabAmostraDevolvida) = '1'"), "devolvida") + QLatin1Char(','));
    q.add(count(named + QStringLiteral(" and a.LabSemComAmostra = '0'"), "semamostra") + QLatin1Char(','));
    q.add(count(accepted, "base") + QLatin1Char(','));
    // Unlike semamostra, this count also includes dogs without a name.
    q.add(count(QStringLiteral("a.LabSemComAmostra = '0'"), "semamostratodos"));
    q.add(QStringLiteral("from zk740042 a"));
    q.add(QStringLiteral("join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito"));
    q.add(QStringLiteral("and a.numboletim = b.numboletim)"));
    q.add(QStringLiteral("where b.numinca = :pnuminca and upper(substr(b.codlab, 2, 2)) = :pmes"));
    q.add(QStringLiteral("and upper(a.confamostra) = 'OK'"));
    q.add(QStringLiteral("group by a.numdistrito"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    // Upper-casing matches the upper(substr(...)) on the column side, whatever case the caller
    // passes.
    q.bind(QStringLiteral("pmes"), monthCode.toUpper());
    q.open();

    SampleQualityTallies tallies;
    tallies.monthCode = monthCode;
    for (int r = 0; r < q.recordCount(); ++r) {
        // Districts outside the groups are skipped, and absent groups keep their initial tallies.
        const int group = sampleQualityGroup(q.value(r, 0).toInt());
        if (group < 0)
            continue;
        SampleQualityGroup &g = tallies.groups[group];
        g.heterogeneous = q.value(r, 1).toLongLong();
        g.mouldy = q.value(r, 2).toLongLong();
        g.corrected = q.value(r, 3).toLongLong();
        g.returned = q.value(r, 4).toLongLong();
        g.withoutSample = q.value(r, 5).toLongLong();
        g.base = q.value(r, 6).toLongLong();
        g.withoutSampleAll = q.value(r, 7).toLongLong();
    }
    return tallies;
}

double sampleQualityShare(qint64 count, qint64 base)
{
    // A zero base divides by 1 instead, so the result is count × 100. For example, 3 of 12 gives
    // 25.
    return double(count) * 100.0 / double(base != 0 ? base : 1);
}

QString countWithShare(qint64 count, qint64 base)
{
    return QString::number(count) + QStringLiteral(" (") + vetra::ui::formatNumber(sampleQualityShare(count, base), 2)
           + QStringLiteral("%)");
}

QMap<QString, QString> sampleQualityLabels(const SampleQualityTallies &tallies,
                                           const std::array<qint64, sampleQualityGroupCount> &withoutSampleAll,
                                           const QString &monthText, const QString &descInca)
{
    QMap<QString, QString> labels;
    SampleQualityGroup sum;
    // The totals sum each group's counts and base. Each total's percentage is then taken against
    // the summed base, not averaged over the groups.
    for (int i = 0; i < sampleQualityGroupCount; ++i) {
        const SampleQualityGroup &g = tallies.groups[i];
        const QString digit = QString::number(i);
        labels.insert(QStringLiteral("qrlH") + digit, countWithShare(g.heterogeneous, g.base));
        labels.insert(QStringLiteral("qrlM") + digit, countWithShare(g.mouldy, g.base));
        labels.insert(QStringLiteral("qrlc") + digit, countWithShare(g.corrected, g.base));
        labels.insert(QStringLiteral("qrlD") + digit, countWithShare(g.returned, g.base));
        labels.insert(QStringLiteral("qrlTotal") + digit, QString::number(g.base));
        sum.heterogeneous += g.heterogeneous;
        sum.mouldy += g.mouldy;
        sum.corrected += g.corrected;
        sum.returned += g.returned;
        sum.base += g.base;
    }
    labels.insert(QStringLiteral("qrlTotalT"), QString::number(sum.base));
    labels.insert(QStringLiteral("qrlTotalH"), countWithShare(sum.heterogeneous, sum.base));
    labels.insert(QStringLiteral("qrlTotalM"), countWithShare(sum.mouldy, sum.base));
    labels.insert(QStringLiteral("qrlTotalC"), countWithShare(sum.corrected, sum.base));
    labels.insert(QStringLiteral("qrlTotalD"), countWithShare(sum.returned, sum.base));
    // Drops the first four characters of monthText before joining it to the inquiry description.
    labels.insert(QStringLiteral("qrlPeriodo"), monthText.mid(4) + QStringLiteral(" / ") + descInca);

    // A group without such samples keeps the design's "0 (0,00)", without the percent sign.
    const QString none = QStringLiteral("0 (0,00)");
    qint64 without = 0;
    for (int i = 0; i < sampleQualityGroupCount; ++i) {
        const qint64 n = withoutSampleAll[i];
        // A group's share is taken against that group's accepted base, even though these counts
        // include unnamed dogs.
        labels.insert(QStringLiteral("qrlS") + QString::number(i), n > 0 ? countWithShare(n, tallies.groups[i].base) : none);
        without += n;
    }
    labels.insert(QStringLiteral("qrlTotalS"), without != 0 ? countWithShare(without, sum.base) : none);
    return labels;
}

} // namespace vetra::lab_results
