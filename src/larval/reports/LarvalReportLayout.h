#pragma once
// Lays a numbered larval report out on pages: the common page header (print date and time,
// "Vetra - Zelmora", the code, "KIRVANTE", the title, the campaign and period labels), the rows
// one under the other with the current column titles repeated on each new page, and "Página"
// with the page number at the foot.

#include "larval/records/reports/LarvalReportDocument.h"
#include "platform/report/PageModel.h"

#include <QDateTime>

namespace vetra::larval {

vetra::report::PageModel layoutLarvalReport(const LarvalReportDocument &doc, const QDateTime &printed);

} // namespace vetra::larval
