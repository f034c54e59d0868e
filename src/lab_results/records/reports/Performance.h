#pragma once
// The performance charts' figures: per group (the nine districts 1000 ... 9000, then the
// animal-control centre, district 0) a month's quota beside what the group typed, sent, had
// received and had analysed. Every count is one grouped statement; a group without samples gets 0.
// A month is the half-open period of its year; "analysed" means released (confamostra "OK").

#include "lab_intake/records/quota/Quota.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

// The groups in chart order: index i is district lab_intake::quotaDistrict(i).
constexpr int performanceGroupCount = 10;

// The groups' names in chart order: the nine districts' short names ("NORTE" ...), then "CCZ".
QStringList performanceGroupNames();

// One value per group, in chart order.
using GroupFigures = QList<qint64>;

// A quota row of zk740047 read for a chart.
struct MonthQuota
{
    bool found = false;
    QVariant codigoCota;
    lab_intake::QuotaMonth month;
    GroupFigures quotas = GroupFigures(performanceGroupCount, 0); // zeros without a row
};

// The inquiry's row for month in the inquiry's reference year (zk740040); not found without one.
MonthQuota inquiryMonthQuota(vetra::db::Database &db, const QVariant &numinca, int month);
// The first row of the month of a year, whatever its inquiry.
MonthQuota monthQuota(vetra::db::Database &db, lab_intake::QuotaMonth month);

// A quota beside two counts per group.
struct PerformanceFigures
{
    MonthQuota quota;
    GroupFigures first = GroupFigures(performanceGroupCount, 0);
    GroupFigures second = GroupFigures(performanceGroupCount, 0);
};

// The district page of the inquiry's month: samples of the inquiry typed in the month (first) and
// samples received under the month's quota row, whatever their dates (second). Counts stay zero
// when the inquiry has no quota row for the month.
PerformanceFigures inquiryDistrictPerformance(vetra::db::Database &db, const QVariant &numinca, int month);
// The laboratory page: received under the quota row (first) and, of those, the released (second).
PerformanceFigures inquiryLaboratoryPerformance(vetra::db::Database &db, const QVariant &numinca, int month);

// Any inquiry, for a month of a year: typed in the month (first) and sent, i.e. in a protocol
// with the bulletin delivered in the month (second).
PerformanceFigures monthDistrictPerformance(vetra::db::Database &db, lab_intake::QuotaMonth month);
// Received: in a protocol with a laboratory code and delivered in the month (first); analysed:
// of those, the released (second).
PerformanceFigures monthLaboratoryPerformance(vetra::db::Database &db, lab_intake::QuotaMonth month);
// The laboratory report's columns: received as above (first); analysed: typed in the month, in
// a protocol with a laboratory code and released, whenever delivered (second).
PerformanceFigures monthLaboratoryReportPerformance(vetra::db::Database &db, lab_intake::QuotaMonth month);

// One line of a performance report: a row of the district catalogue with its group's figures;
// rows that are no group (the laboratory, the central level) keep them null.
struct PerformanceLine
{
    int code = 0;
    QString descricao;
    QVariant first;
    QVariant second;
    QVariant quota;
};
// Every row of distrito by code, with figures' values for the groups.
QList<PerformanceLine> performanceLines(vetra::db::Database &db, const PerformanceFigures &figures);

} // namespace vetra::lab_results
