#pragma once
// "RIC21 - Relatório Mensal do Diagnóstico Laboratórial da LVC": per district, the inquiry's
// samples whose laboratory code carries the month: released, returned and without material. The
// form is its own preview.

#include "lab_intake/records/quota/QuotaLedgerReports.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

class TfrmRelIC21 : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    static inline const QString code = QStringLiteral("RIC21");
    static inline const QString title = QStringLiteral("Relatório Mensal do Diagnóstico Laboratórial da LVC");

    // The current inquiry in the month of the laboratory-code month code ("JA" ... "DZ").
    explicit TfrmRelIC21(const QString &monthCode, QWidget *parent = nullptr);
    // Opened with no month chosen: the server's current month.
    explicit TfrmRelIC21(QWidget *parent = nullptr);

    static vetra::report::PageModel layout(const QList<vetra::lab_intake::MonthlyDiagnosisCount> &rows,
                                           const QDateTime &serverNow);
};
