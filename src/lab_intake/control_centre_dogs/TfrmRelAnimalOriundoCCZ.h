#pragma once
// "Animais Positivos com Entrada no CCZ": the list of screen 039 as it stands, landscape, with
// the inquiry's period. The form is its own preview.

#include "lab_intake/records/tracking/TrackingCcz.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

class TfrmRelAnimalOriundoCCZ : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    TfrmRelAnimalOriundoCCZ(const QList<vetra::lab_intake::CczPositiveLine> &lines, QWidget *parent = nullptr);

    // vDtInicioInca and vDtFimInca as the session holds them.
    static vetra::report::PageModel layout(const QList<vetra::lab_intake::CczPositiveLine> &lines,
                                           const QString &vDtInicioInca, const QString &vDtFimInca,
                                           const QDateTime &printedAt);
};
