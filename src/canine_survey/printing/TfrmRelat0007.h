#pragma once
// The bulletin report "Boletim de Inquérito Canino": the chosen bulletins, one per page, with
// their samples and "Total de Amostras". The form is its own preview.

#include "canine_survey/records/bulletin/BulletinPrinting.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

namespace vetra::db {
class Database;
}

class TfrmRelat0007 : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    // The bulletins of the selection, read from the main connection, printed now.
    explicit TfrmRelat0007(const vetra::canine_survey::BulletinSelection &selection, QWidget *parent = nullptr);

    static vetra::report::PageModel layout(vetra::db::Database &db,
                                           const vetra::canine_survey::BulletinSelection &selection,
                                           const QDateTime &printedAt);
};
