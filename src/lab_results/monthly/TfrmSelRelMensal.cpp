/*
 * Month-selection dialog for RCI-15. When it is first shown, it fills the inquiry description and
 * the month list from the session's inquiry and leaves no month chosen. chosenMonth turns the
 * chosen item into a month number, and run opens the RCI-15 preview for it modally and then
 * accepts the dialog. hasReport allows the report only when the dialog's Tag property is 15.
 */
#include "lab_results/monthly/TfrmSelRelMensal.h"

#include "framework/Session.h"
#include "platform/db/MainConnection.h"
#include "lab_results/monthly/TfrmRelMensalAmontra.h"
#include "lab_results/records/reports/MonthlyReports.h"

#include <QComboBox>
#include <QLabel>

namespace {
constexpr int rci15Tag = 15;
}

TfrmSelRelMensal::TfrmSelRelMensal(QWidget *parent)
    : ReportSelection(QStringLiteral("632 - Relatório mensal."), parent, Fields::Grid)
{
    setObjectName(QStringLiteral("frmSelRelMensal"));
    // Keeps the title bar but turns off the default window buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblDescricaoInq = addHeading(QStringLiteral("lblDescricaoInq"));
    // Filled each time the dialog shows.
    cbbMes = addChoiceList({QStringLiteral("cbbMes"), QStringLiteral("Mês:")}, {}, noMonth);
    bmpVisualizar = addRunButton(QStringLiteral("bmpVisualizar"), QStringLiteral("&Visualizar..."));
    bmpCancelar = addCloseButton(QStringLiteral("bmpCancelar"), QStringLiteral("&Cancelar"));
}

void TfrmSelRelMensal::firstShown()
{
    FormShow();
}

void TfrmSelRelMensal::FormShow()
{
    const auto &session = vetra::framework::session();
    lblDescricaoInq->setText(session.vDescInca);
    // Clearing before adding keeps a repeated call from duplicating the months, and index -1
    // leaves the choice open.
    cbbMes->clear();
    cbbMes->addItems(vetra::lab_results::rci15MonthItems(vetra::db::mainConnection(), session.vNumInca.trimmed().toInt()));
    cbbMes->setCurrentIndex(-1);
}

int TfrmSelRelMensal::chosenMonth() const
{
    if (cbbMes->currentIndex() < 0)
        return -1;
    const QString text = cbbMes->currentText();
    if (text.contains(vetra::lab_results::allMonthsItem))
        return 0;
    return text.section(QStringLiteral(" - "), 0, 0).trimmed().toInt();
}

void TfrmSelRelMensal::bmpVisualizarClick()
{
    runReport();
}

bool TfrmSelRelMensal::hasReport() const
{
    return property("Tag").toInt() == rci15Tag;
}

void TfrmSelRelMensal::run(const vetra::framework::ReportFilter &)
{
    {
        // The inner block ends the preview's life before the dialog accepts.
        TfrmRelMensalAmontra report(chosenMonth(), this);
        report.exec();
    }
    accept();
}
