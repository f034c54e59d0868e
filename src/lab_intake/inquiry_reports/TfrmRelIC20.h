#pragma once
// "RIC20 - Controle Mensal de Resultado": the inquiry's samples whose laboratory code carries the
// month, counted per district and description, with each district's and the whole month's
// delivered and analysed totals. The form is its own preview.

#include "lab_intake/records/quota/QuotaLedgerReports.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

class TfrmRelIC20 : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    static inline const QString code = QStringLiteral("RIC20");
    static inline const QString title = QStringLiteral("Controle Mensal de Resultado");

    // The rows as read for the month, under the title qrlTitulo.
    TfrmRelIC20(const QList<vetra::lab_intake::MonthlyResultCount> &rows, const QString &qrlTitulo,
                QWidget *parent = nullptr);
    // Opened with no month chosen: the current inquiry in the server's current month.
    explicit TfrmRelIC20(QWidget *parent = nullptr);

    static vetra::report::PageModel layout(const QList<vetra::lab_intake::MonthlyResultCount> &rows,
                                           const QString &qrlTitulo, const QDateTime &serverNow);

    // The laboratory-code month of the server's date, the month a report shows when none is chosen.
    static QString currentMonthCode();
};
