/*
 * Builds the chart models the quota screen draws from one month's quotas. Both charts take the
 * caller's short names and quota list in the same order. Positions 0 to 8 are labelled with the
 * short names, and every later position is labelled "CCZ". The pie reuses the bar series and then
 * rewrites each point's label with its value, formatted by pieValueText.
 */
#include "lab_intake/quota_table/QuotaCharts.h"

namespace vetra::lab_intake {

namespace {

// Makes one point per quota, so the quota list's length sets the point count. A name missing for
// an index below 9 gives an empty label, because value() returns an empty string out of range.
vetra::chart::ChartSeries series(const QString &name, const QStringList &names, const QList<qint64> &quotas)
{
    vetra::chart::ChartSeries s;
    s.name = name;
    for (int i = 0; i < quotas.size(); ++i)
        s.points.append({double(quotas.at(i)), i < 9 ? names.value(i) : QStringLiteral("CCZ"), {}});
    return s;
}

// The pie's marks show the slice's label and its value as "###,###" writes it.
QString markText(const QString &label, qint64 value)
{
    const QString text = pieValueText(value);
    return text.isEmpty() ? label : label + QLatin1Char(' ') + text;
}

// Uses the same labelling rule as series(), so the categories line up with the points index for
// index.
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
    // Relies on the series built just above having one point per quota, in the same order.
    for (int i = 0; i < quotas.size(); ++i) {
        vetra::chart::ChartPoint &point = model.series[0].points[i];
        point.label = markText(point.label, quotas.at(i));
    }
    model.pointLabelsVisible = true;
    return model;
}

// Groups from the right in threes. For example, 1250 becomes "1.250" and -1234567 becomes
// "-1.234.567". The sign is removed before grouping and added back afterwards, so the sign itself
// is never grouped.
QString pieValueText(qint64 value)
{
    if (value == 0)
        return {};
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace vetra::lab_intake
