#pragma once
// "Relação de Amostra Heterogênea / Mofada / Corrigida": per district, one line per month of the
// current inquiry's quota table with the samples collected in that month of a chosen year and how
// many were heterogeneous, mouldy or corrected, then the district's accumulated figures. Only the
// chart screen's monthly page, which the program keeps hidden, would open it.

#include "lab_results/records/reports/SampleQualityMonthly.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

namespace vetra::db {
class Database;
}

class TfrmRelQualidadeAmostra : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Relação de Amostra Heterogênea / Mofada / Corrigida");

    // The figures of the session's inquiry (vNumInca) for year.
    TfrmRelQualidadeAmostra(vetra::db::Database &db, int year, QWidget *parent = nullptr);

    static vetra::report::PageModel layout(const vetra::lab_results::MonthlyQualitySheet &sheet);
};
