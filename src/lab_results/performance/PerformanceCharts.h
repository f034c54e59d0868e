#pragma once
// What the performance charts draw of their figures: the quota bars labelled with the groups'
// names beside two count series, one point per group in chart order.

#include "lab_results/records/reports/Performance.h"
#include "platform/chart/ChartModel.h"

namespace vetra::lab_results {

enum class PerformanceChart {
    Districts,   // quota, typed, sent (or received under the quota)
    Laboratory,  // quota, received, analysed
};

// How the points are labelled: the inquiry's pages name the quota bars only; the monthly charts
// also name each district's typed bar ("1000 - D.S. NORTE") and its quota bar with "D.S.".
enum class PerformanceLabels { Inquiry, Monthly };

// The chart without series, as before the first load and after a month without a quota row.
vetra::chart::ChartModel emptyPerformanceChart(const QString &title, bool view3D);

vetra::chart::ChartModel performanceChart(PerformanceChart kind, PerformanceLabels labels,
                                          const PerformanceFigures &figures, const QString &title, bool view3D);

// The month lists: an empty item, then "01 - Janeiro" ... "12 - Dezembro".
QStringList performanceMonthItems();
// The month of a list's text (its first two characters); 0 when none is chosen.
int performanceMonthOf(const QString &itemText);

} // namespace vetra::lab_results
