#pragma once
// The pending-bulletin report "Boletim de Inquérito Canino - Pendências": the chosen bulletins
// that were not worked, one per page, with their samples and the reason each was not collected.

#include "canine_survey/records/bulletin/BulletinPrinting.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

namespace vetra::db {
class Database;
}

class TfrmRelatUL0003 : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    explicit TfrmRelatUL0003(const vetra::canine_survey::BulletinSelection &selection, QWidget *parent = nullptr);

    static vetra::report::PageModel layout(vetra::db::Database &db,
                                           const vetra::canine_survey::BulletinSelection &selection,
                                           const QDateTime &printedAt);
};
