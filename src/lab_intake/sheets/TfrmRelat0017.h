#pragma once
// The result sheet of a bulletin: one page per bulletin with its data and a line per sample on
// which the laboratory writes the result, an observation and the quality marks by hand; the
// footer takes the receipt date, the laboratory code, the release signature and "QTE". The form
// is its own preview.

#include "lab_intake/records/tracking/TrackingSheets.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

class TfrmRelat0017 : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    explicit TfrmRelat0017(const vetra::lab_intake::ResultSheets &sheets, QWidget *parent = nullptr);

    static vetra::report::PageModel layout(const vetra::lab_intake::ResultSheets &sheets);
};
