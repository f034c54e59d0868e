/*
 * Asks for the month a report is made for. The constructor builds one required month list with a
 * run button and a close button. run() stores the chosen entry's text, trimmed, in m_month and
 * then accepts, so month() holds a value only after a run.
 */
#include "lab_intake/quota/TfrmSelRelControleCota.h"

#include "lab_intake/records/quota/QuotaLedgerReports.h"

TfrmSelRelControleCota::TfrmSelRelControleCota(QWidget *parent)
    : ReportSelection(QStringLiteral("Selecione"), parent)
{
    setObjectName(QStringLiteral("frmSelRelControleCota"));
    cbbMes = addChoiceList({QStringLiteral("cbbMes"), QStringLiteral("Mês de referência para o relatório:")},
                           vetra::lab_intake::reportMonthNames(), QStringLiteral("Falta selecionar o mês."));
    BitBtn1 = addRunButton(QStringLiteral("BitBtn1"), QStringLiteral("&Gerar relatório..."));
    BitBtn2 = addCloseButton(QStringLiteral("BitBtn2"), QStringLiteral("&Cancelar"));
    // Enter is left to the list and the buttons here.
    setFocusMove(vetra::ui::FocusMove::None);
}

void TfrmSelRelControleCota::run(const vetra::framework::ReportFilter &filter)
{
    m_month = filter.list(QStringLiteral("cbbMes")).text.trimmed();
    accept();
}
