#pragma once
// "Boletim Diário": the spraying bulletins a screen lists, each header followed by its sprayed
// houses, on landscape A4. The form is its own preview; the calling screen hands it the
// bulletins (BulletinPrintRequest) before it is shown.

#include "framework/HandOver.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"
#include "spraying/records/bulletins/SprayingReport.h"

namespace vetra::db {
class Database;
}

class TfrmBoletimBorrifacao : public vetra::report::ReportPreview,
                              public vetra::framework::Receives<vetra::spraying::BulletinPrintRequest>
{
    Q_OBJECT

public:
    explicit TfrmBoletimBorrifacao(QWidget *parent = nullptr);

    void receive(const vetra::spraying::BulletinPrintRequest &request) override;

    // What the printout shows of those bulletins, read from the database; the operation line
    // from the session.
    static vetra::spraying::BulletinPrintout read(vetra::db::Database &db,
                                                  const vetra::spraying::BulletinPrintRequest &request);
    static vetra::report::PageModel layout(const vetra::spraying::BulletinPrintout &printout);
};
