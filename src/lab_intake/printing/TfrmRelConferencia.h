#pragma once
// " - Relatório de conferência  ": one line per sample of a protocol or of a laboratory code, with
// its first and second exam, final result, acceptance, release date and user and its quality
// flags, for the laboratory to check results before and after release. Landscape; the form is its
// own preview.

#include "lab_intake/records/protocols/ConferenceSheet.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

class TfrmRelConferencia : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    static inline const QString nothingFound = QStringLiteral("Não há registro com a código informado.");

    explicit TfrmRelConferencia(const vetra::lab_intake::ConferenceSheet &sheet, QWidget *parent = nullptr);

    // The samples of the selection in the session's inquiry, with their exams, batches and totals;
    // no line when nothing matches.
    static vetra::lab_intake::ConferenceSheet read(vetra::db::Database &db,
                                                   const vetra::lab_intake::ConferenceSelection &selection);
    static vetra::report::PageModel layout(const vetra::lab_intake::ConferenceSheet &sheet);
};
