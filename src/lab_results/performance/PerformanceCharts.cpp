/*
 * Turns performance figures into bar chart models and handles the month lists on the chart
 * screens. performanceChart builds three series with one point per group at the same index, and
 * the quota series carries the group names. performanceMonthItems and performanceMonthOf convert
 * between list text and month numbers.
 */
#include "lab_results/performance/PerformanceCharts.h"

#include "lab_intake/records/quota/QuotaTable.h"

namespace vetra::lab_results {

using vetra::chart::ChartModel;
using vetra::chart::ChartSeries;

ChartModel emptyPerformanceChart(const QString &title, bool view3D)
{
    ChartModel model;
    model.kind = vetra::chart::ChartKind::Bar;
    model.title = title;
    model.legendVisible = true;
    model.view3D = view3D;
    return model;
}

ChartModel performanceChart(PerformanceChart kind, PerformanceLabels labels, const PerformanceFigures &figures,
                            const QString &title, bool view3D)
{
    // The kind chooses the second and third series' captions and the third series' colour: yellow
    // for districts, blue for the laboratory.
    const bool districts = kind == PerformanceChart::Districts;
    const bool monthly = labels == PerformanceLabels::Monthly;
    const QStringList names = performanceGroupNames();
    ChartSeries quota{QStringLiteral("Total de Amostra"), QColor(Qt::red), {}};
    ChartSeries first{districts ? QStringLiteral("Amostra Digitada") : QStringLiteral("Amostra Recebida"),
                      QColor(Qt::green), {}};
    ChartSeries second{districts ? QStringLiteral("Amostra Enviada") : QStringLiteral("Amostra Analisada"),
                       districts ? QColor(Qt::yellow) : QColor(Qt::blue), {}};
    // Assumes the quota, first and second lists each hold at least performanceGroupCount entries,
    // because at() is used on all three.
    for (int i = 0; i < performanceGroupCount; ++i) {
        const int district = lab_intake::quotaDistrict(i);
        const QString &name = names.at(i);
        QString quotaLabel = name;
        // Only monthly laboratory charts prefix a district's quota label with "D.S. ". Group 0
        // keeps its bare name.
        if (monthly && !districts && district != 0)
            quotaLabel = QStringLiteral("D.S. ") + name;
        quota.points.append({double(figures.quota.quotas.at(i)), quotaLabel, {}});
        QString firstLabel;
        // Only monthly district charts label a first bar, and only when its count is above zero.
        // District 7 named "SUL" gives "0007 - D.S. SUL", and district 0 gives "0000 - CCZ".
        if (monthly && districts && figures.first.at(i) > 0)
            firstLabel = district == 0 ? QStringLiteral("0000 - CCZ")
                                       : QStringLiteral("%1 - D.S. %2").arg(district, 4, 10, QLatin1Char('0')).arg(name);
        first.points.append({double(figures.first.at(i)), firstLabel, {}});
        second.points.append({double(figures.second.at(i)), {}, {}});
    }
    ChartModel model = emptyPerformanceChart(title, view3D);
    // The quota points' labels name the groups on the axis.
    model.series = {quota, first, second};
    return model;
}

QStringList performanceMonthItems()
{
    // The leading empty item is index 0, which means no month chosen.
    QStringList items{QString()};
    for (int m = 1; m <= 12; ++m)
        items << QStringLiteral("%1 - %2").arg(m, 2, 10, QLatin1Char('0')).arg(lab_intake::quotaMonthName(QString::number(m)));
    return items;
}

int performanceMonthOf(const QString &itemText)
{
    const QString text = itemText.trimmed();
    if (text.isEmpty())
        return 0;
    // Reads the zero-padded month number from the front of the item, so "03 - ..." gives 3. Text
    // that does not start with a number gives 0.
    return text.left(2).toInt();
}

} // namespace vetra::lab_results
