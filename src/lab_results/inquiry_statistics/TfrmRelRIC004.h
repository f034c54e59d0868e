#pragma once
// "Relatório de Resultados por Regional" (RELIC004): per district the samples received and
// analysed, their results and the positivity, with the totals. Its own preview.

#include "lab_results/records/reports/RicLab.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

class TfrmRelRIC004 : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    TfrmRelRIC004(const vetra::lab_results::RicChoice &choice, const QString &selection, QWidget *parent = nullptr);

    static vetra::report::PageModel layout(const QList<vetra::lab_results::Ric004Row> &rows, const QDateTime &serverNow,
                                           const QString &selection);

    static inline const QString code = QStringLiteral("RELIC004");
    static inline const QString title = QStringLiteral("Relatório de Resultados por Regional");
};
