/*
 * Builds the selection dialog of the typist productivity report: an operation list, a district
 * list that a district user finds preset and locked, and a typing period whose pickers have no
 * date bounds. When run, it turns the chosen values into a TfrmRelBorProducaoDigit::Selection,
 * previews that report over the main connection, and closes the dialog only when the preview
 * returns without an exception.
 */
#include "spraying/productivity/TfrmSelBorGeral.h"

#include "framework/Districts.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatePicker.h"
#include "spraying/productivity/TfrmRelBorProducaoDigit.h"
#include "spraying/records/SprayingLookups.h"

#include <QComboBox>

using vetra::framework::session;

namespace {

const QString mainAlias = QStringLiteral("Vetra_ZPDR");

} // namespace

TfrmSelBorGeral::TfrmSelBorGeral(QWidget *parent)
    : ReportSelection(QStringLiteral("Seleção de relatório."), parent)
{
    setObjectName(QStringLiteral("frmSelBorGeral"));
    // The session's district number. A blank or non-numeric text reads as 0, which means a user of
    // no district who may pick any. With " 3 ", the district 3 item is selected below and the list
    // is locked.
    const int own = session().vNridedis.trimmed().toInt();
    cbbOperacao = addCodeList({QStringLiteral("cbbOperacao"), QStringLiteral("Operação:")},
                              vetra::spraying::operationsSql());
    cbbDistrito = addCodeList({QStringLiteral("cbbDistrito"), QStringLiteral("Distrito:")});
    cbbDistrito->addItem(QStringLiteral("Todos"));
    for (const auto &d : vetra::framework::districtRows(vetra::db::mainConnection())) {
        // The code goes with the item: the laboratory's text does not begin with it.
        cbbDistrito->addItem(d.name.trimmed(), d.code);
        if (own != 0 && d.code == own)
            cbbDistrito->setCurrentIndex(cbbDistrito->count() - 1);
    }
    // A district user's report is its district's; the rows are held to it in any case.
    cbbDistrito->setEnabled(own == 0);
    addPeriod({QStringLiteral("dtpDataInicial"), QStringLiteral("Data inicio:")},
              {QStringLiteral("dtpDataFim"), QStringLiteral("Data fim:")}, sessionDate(session().vDatInicOper),
              sessionDate(session().vDatFimOper));
    // The pickers may leave the operation's period: bulletins are often typed after it.
    periodStart()->clearMinimumDate();
    periodStart()->clearMaximumDate();
    periodEnd()->clearMinimumDate();
    periodEnd()->clearMaximumDate();
    BitBtn2 = addRunButton(QStringLiteral("BitBtn2"), QStringLiteral("&Visualizar..."));
    BitBtn1 = addCloseButton(QStringLiteral("BitBtn1"), QStringLiteral("&Cancelar"));
}

void TfrmSelBorGeral::run(const vetra::framework::ReportFilter &filter)
{
    TfrmRelBorProducaoDigit::Selection selection;
    selection.filter.operation = filter.list(QStringLiteral("cbbOperacao")).code;
    if (cbbDistrito->currentIndex() > 0)
        selection.filter.district = cbbDistrito->currentData().toInt();
    selection.filter.from = filter.start;
    selection.filter.to = filter.end;
    selection.filter.ownDistrict = session().vNridedis.trimmed().toInt();
    selection.operationText = cbbOperacao->currentText();
    selection.districtText = cbbDistrito->currentText();
    try {
        vetra::db::Database *db = &vetra::db::mainConnection();
        TfrmRelBorProducaoDigit(*db, selection).preview(this);
    } catch (const std::exception &e) {
        // If control comes back from rethrowDatabaseError, the error is shown and the dialog stays
        // open, since accept() is not reached.
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::showError(e, this);
        return;
    }
    accept();
}
