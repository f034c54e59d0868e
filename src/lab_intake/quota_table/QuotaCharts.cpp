#include "lab_intake/quota_table/QuotaCharts.h"

namespace vetra::lab_intake {

namespace {

vetra::chart::ChartSeries series(const QString &name, const QStringList &names, const QList<qint64> &quotas)
{
    vetra::chart::ChartSeries s;
    s.name = name;
    for (int i = 0; i < quotas.size(); ++i)
        s.points.append({double(quotas.at(i)), i < 9 ? names.value(i) : QStringLiteral("CCZ"), {}});
    return s;
}

QStringList categories(const QStringList &names, int count)
{
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << (i < 9 ? names.value(i) : QStringLiteral("CCZ"));
    return labels;
}

} // namespace

vetra::chart::ChartModel quotaBarChart(const QStringList &names, const QList<qint64> &quotas)
{
    vetra::chart::ChartModel model;
    model.kind = vetra::chart::ChartKind::Bar;
    model.title = QStringLiteral("Sistema de Cotas");
    model.categories = categories(names, int(quotas.size()));
    model.series = {series(QStringLiteral("Series1"), names, quotas)};
    model.legendVisible = false;
    return model;
}

vetra::chart::ChartModel quotaPieChart(const QStringList &names, const QList<qint64> &quotas)
{
    vetra::chart::ChartModel model;
    model.kind = vetra::chart::ChartKind::Pie;
    model.categories = categories(names, int(quotas.size()));
    model.series = {series(QStringLiteral("Series2"), names, quotas)};
    model.pointLabelsVisible = true;
    return model;
}

} // namespace vetra::lab_intake
