/*
 * Asks for a district and a period and exports the district BCMRI spreadsheet. The constructor
 * builds the district list, limited to the user's own district for a district user, and a period
 * from the first of the server's current month to the server's today. run reads the weights,
 * builds a District selection from the list text and the period, and calls bonusRows. It then
 * exports planilhaBCMRIDistrito as PlanilhaBCMRIDistrito and accepts.
 */
#include "spraying/bonus/TfrmSelRelBCMRI.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MessageService.h"
#include "spraying/bonus/BonusWorkbooks.h"
#include "spraying/records/bonus/SprayingBonus.h"

#include <QComboBox>

using vetra::framework::session;

TfrmSelRelBCMRI::TfrmSelRelBCMRI(QWidget *parent)
    : ReportSelection(QStringLiteral("BCMRI"), parent)
{
    setObjectName(QStringLiteral("frmSelRelBCMRI"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    setFieldsGroup({QStringLiteral("GroupBox1"), QStringLiteral("Selecione o intervalo de data:")});
    // The central level may pick any district and starts with none; a district user has only
    // the own district.
    cbbDistrito = addOwnDistrictList({QStringLiteral("cbbDistrito"), QStringLiteral("Distrito:")},
                                     vetra::spraying::bonusDistrict(session().vNridedis, 0));
    // The default period is based on the server's date, not the local clock.
    const QDate today = vetra::db::mainConnection().serverNow().date();
    addPeriod({QStringLiteral("dtpInicial"), QStringLiteral("Data inicial:")},
              {QStringLiteral("dtpFinal"), QStringLiteral("Data final:")}, QDate(today.year(), today.month(), 1), today,
              Period::Free);
    dtpInicial = periodStart();
    dtpFinal = periodEnd();
    BitBtn1 = addRunButton(QStringLiteral("BitBtn1"), QStringLiteral("&Gerar relatório"));
    BitBtn2 = addCloseButton(QStringLiteral("BitBtn2"), QStringLiteral("&Sair"));
}

void TfrmSelRelBCMRI::run(const vetra::framework::ReportFilter &filter)
{
    using namespace vetra::spraying;
    // The district number is read from the first four characters of this text. For example, "0012
    // Norte" gives 12, and text that does not parse gives 0.
    const QString district = filter.list(cbbDistrito->objectName()).text;
    std::vector<BonusRow> rows;
    try {
        vetra::db::Database &db = vetra::db::mainConnection();
        const auto weights = readBonusWeights(db);
        if (const QString *refusal = std::get_if<QString>(&weights)) {
            vetra::ui::messages().error(*refusal, this);
            return;
        }
        BonusSelection selection;
        selection.table = BonusTable::District;
        // An empty list is district 0, which has no spraying.
        selection.district = bonusDistrict(session().vNridedis, district.left(4).trimmed().toInt());
        selection.from = filter.start;
        selection.to = filter.end;
        rows = bonusRows(db, selection, std::get<BonusWeights>(weights));
    } catch (const std::exception &e) {
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::showError(e, this);
        return;
    }
    // The dialog is accepted after the export whether or not it succeeded; a failure has already
    // shown its message.
    exportBonusWorkbook(planilhaBCMRIDistrito(rows, district, filter.start, filter.end),
                        QStringLiteral("PlanilhaBCMRIDistrito"), this);
    accept();
}
