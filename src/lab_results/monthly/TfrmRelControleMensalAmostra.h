#pragma once
// "Controle Mensal de Amostra " (ZK74102): per month of the current inquiry's quota table, each
// district's laboratory packages, pending samples and released samples by result, with the
// month's totals. The form is its own preview; the main menu opens it directly.

#include "lab_results/records/reports/MonthlyReports.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

class TfrmRelControleMensalAmostra : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    // Reads the current inquiry from the main connection.
    explicit TfrmRelControleMensalAmostra(QWidget *parent = nullptr);

    static vetra::report::PageModel layout(const QList<vetra::lab_results::Zk74102Month> &months,
                                           const QDateTime &printedAt);

    static inline const QString title = QStringLiteral("Controle Mensal de Amostra ");
    static inline const QString code = QStringLiteral("ZK74102");
};
