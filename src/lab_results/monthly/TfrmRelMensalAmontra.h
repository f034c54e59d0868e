#pragma once
// "Controle Mensal de Amostra" (RCI-15): per month of the current inquiry's quota table, each
// district's quota, received and analysed samples by result, returned and typed-without-sample
// samples, the total line, the samples that never reached the laboratory and the unfit note.
// The form is its own preview.

#include "lab_results/records/reports/MonthlyReports.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

class TfrmRelMensalAmontra : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    // The current inquiry's months (only `month` when it is not 0), read from the main connection.
    explicit TfrmRelMensalAmontra(int month, QWidget *parent = nullptr);

    // periodo: the text after "Período de ".
    static vetra::report::PageModel layout(const QList<vetra::lab_results::Rci15Month> &months,
                                           const QDateTime &serverNow, const QString &periodo);

    static inline const QString title = QStringLiteral("Controle Mensal de Amostra");
    static inline const QString code = QStringLiteral("RCI-15");
};
