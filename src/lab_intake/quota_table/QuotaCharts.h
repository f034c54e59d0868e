#pragma once
// What the quota screen draws of a month's row: the ten quotas as bars and as a pie.

#include "platform/chart/ChartModel.h"

#include <QList>
#include <QStringList>

namespace vetra::lab_intake {

// Bars "Sistema de Cotas": one per district in code order labelled with names (the nine
// districts' short names), then "CCZ"; quotas in the same order.
vetra::chart::ChartModel quotaBarChart(const QStringList &names, const QList<qint64> &quotas);
// The same quotas as the slices of a pie, each labelled with its name and value.
vetra::chart::ChartModel quotaPieChart(const QStringList &names, const QList<qint64> &quotas);

} // namespace vetra::lab_intake
