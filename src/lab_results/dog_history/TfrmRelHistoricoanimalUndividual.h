#pragma once
// The individual history of a dog (ZK74000): the sample's data, its occurrences in date order and
// the OBS line saying whether and how the case ended. The form is its own preview.

#include "lab_results/records/history/DogHistory.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

class TfrmRelHistoricoanimalUndividual : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    // The report of the sample code of the session's inquiry, read from the main connection.
    explicit TfrmRelHistoricoanimalUndividual(const QString &codamostra, QWidget *parent = nullptr);

    static vetra::report::PageModel layout(const vetra::lab_results::HistoryReport &report);
};
