#pragma once
// "Relatório de Resultados Mensal" (RELIC003): per year and month of the laboratory code, the
// samples received and analysed and their results, with the column totals. Its own preview.

#include "lab_results/records/reports/RicLab.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

class TfrmRelRIC003 : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    TfrmRelRIC003(const vetra::lab_results::RicChoice &choice, const QString &selection, const QString &district,
                  QWidget *parent = nullptr);

    static vetra::report::PageModel layout(const QList<vetra::lab_results::Ric003Row> &rows, const QDateTime &serverNow,
                                           const QString &selection, const QString &district);

    static inline const QString code = QStringLiteral("RELIC003");
    static inline const QString title = QStringLiteral("Relatório de Resultados Mensal");
};
