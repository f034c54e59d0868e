#pragma once
// What the quota screen draws of a month's row: the ten quotas as bars and as a pie.

#include "platform/chart/ChartModel.h"

#include <QList>
#include <QStringList>

namespace vetra::lab_intake {

// Bars "Sistema de Cotas": one per district in code order labelled with names (the nine
// districts' short names), then "CCZ"; quotas in the same order.
vetra::chart::ChartModel quotaBarChart(const QStringList &names, const QList<qint64> &quotas);
// The same quotas as the slices of a pie, each marked with its name and value ("NORTE 1.250";
// the name alone for an empty quota).
vetra::chart::ChartModel quotaPieChart(const QStringList &names, const QList<qint64> &quotas);
// A value as the pie's marks write it, "###,###": thousands grouped by ".", nothing for zero.
QString pieValueText(qint64 value);

} // namespace vetra::lab_intake
