#pragma once
// "Prevalência Canina por Área de Abrangência" (RELIC005.1): census bulletins only; per district and
// coverage area the released samples, the reagent ones and the positivity. Its own preview.

#include "lab_results/records/reports/RicLab.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

class TfrmRelRIC005_1 : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    TfrmRelRIC005_1(const vetra::lab_results::RicChoice &choice, const QString &selection, QWidget *parent = nullptr);

    static vetra::report::PageModel layout(const QList<vetra::lab_results::Ric005Row> &rows, const QDateTime &serverNow,
                                           const QString &selection);

    static inline const QString code = QStringLiteral("RELIC005.1");
    static inline const QString title = QStringLiteral("Prevalência Canina por Área de Abrangência");
};
