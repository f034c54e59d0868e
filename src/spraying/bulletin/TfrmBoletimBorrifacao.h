#pragma once
// "Boletim Diário": the spraying bulletins a screen lists, each header followed by its sprayed
// houses, on landscape A4. The form is its own preview; the calling screen hands it the
// bulletins (BulletinPrintRequest) before it is shown.

#include "framework/HandOver.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"
#include "spraying/records/SprayingReport.h"

#include <QList>
#include <QString>

namespace vetra::db {
class Database;
}

namespace vetra::spraying {

struct SprayedHouseLine
{
    QString seqbole;
    QString nomprop;
    QString situation;
    QString address;
};

struct BulletinPrintRow
{
    QString numbole;
    QString area;
    QString agent;
    QString datborr;
    QString semepid;
    QString category;
    QList<SprayedHouseLine> houses;
};

struct BulletinPrintout
{
    QString printedAt;     // QRLabel4
    QString operationLine; // qrlPeriodo
    QList<BulletinPrintRow> bulletins;
};

} // namespace vetra::spraying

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

    // The texts of a header's area and of its agent (and supervisor) as the detail prints them.
    static QString areaText(vetra::db::Database &db, const QVariant &areabrg);
    static QString agentText(vetra::db::Database &db, const QVariant &agesani, const QVariant &numsupe, int nridedis);
};
