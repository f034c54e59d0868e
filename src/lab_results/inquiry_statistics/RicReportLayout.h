#pragma once
// What the four canine-inquiry statistics share: the page header (names, code and title, the
// server's date and time, the selection line) and the area report of RELIC005.1 and RELIC005.2.

#include "lab_results/records/reports/RicLab.h"
#include "platform/report/PageModel.h"

#include <QDateTime>
#include <QString>

namespace vetra::report {
class Band;
class Report;
}

namespace vetra::lab_results {

// "Regional:" + district + ", Mês: " + month + ", Ano: " + year.
QString ricSelectionLine(const QString &district, const QString &month, const QString &year);

// A landscape page header with the selection line under the standard rows; returns its band.
vetra::report::Band &addRicPageHeader(vetra::report::Report &report, const QString &code, const QString &title,
                                      const QDateTime &serverNow, const QString &selection);

// The area report: lines grouped by district, each area's reagents, total and positivity, and
// the district's sums under it.
vetra::report::PageModel ricAreaLayout(const QString &code, const QString &title, const QList<Ric005Row> &rows,
                                       const QDateTime &serverNow, const QString &selection);

} // namespace vetra::lab_results
