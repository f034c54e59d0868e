#pragma once
// "Lista de Transações" (RCI16): the print log per district, each district's users' logged
// actions under its name. The form is its own preview.

#include "lab_results/records/laudo/PrintLog.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

class TfrmRelMonitoraImpLaudoLV : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    // Reads the log of the filter from the main connection.
    explicit TfrmRelMonitoraImpLaudoLV(const vetra::lab_results::PrintLogFilter &filter, QWidget *parent = nullptr);

    static vetra::report::PageModel layout(const vetra::lab_results::PrintLogListing &listing);

    static inline const QString title = QStringLiteral("Lista de Transações");
};
