/*
 * Lets the user choose between the company register's general report and the report of its current
 * company, then opens that report in a modal preview. The constructor builds the radio group and
 * the two buttons through ReportSelection. run dispatches on the filter's option index and uses
 * the company code kept from construction.
 */
#include "shell/catalogues/TfrmEmpresaSelRelatorio.h"

#include "platform/ui/MessageService.h"
#include "shell/catalogues/TfrmEmpresaRelGeral.h"
#include "shell/catalogues/TfrmEmpresaRelIndividual.h"

#include <QRadioButton>

TfrmEmpresaSelRelatorio::TfrmEmpresaSelRelatorio(const QVariant &codEmpresa, QWidget *parent)
    : ReportSelection(QStringLiteral("Seleção de Relatório"), parent)
    , m_codEmpresa(codEmpresa)
{
    setObjectName(QStringLiteral("frmEmpresaSelRelatorio"));
    const auto options = addOptions({QStringLiteral("rgpOpcoes"), QStringLiteral("Opções")},
                                    {{QStringLiteral("rbtGeral"), QStringLiteral("Relatório Geral")},
                                     {QStringLiteral("rbtAtual"), QStringLiteral("Relatório do Registro Atual")}});
    rbtGeral = options.at(0);
    rbtAtual = options.at(1);
    bitOk = addRunButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));
    bitCancelar = addCloseButton(QStringLiteral("bitCancelar"), QStringLiteral("&Cancelar"));
}

void TfrmEmpresaSelRelatorio::run(const vetra::framework::ReportFilter &filter)
{
    if (filter.option == 0) {
        TfrmEmpresaRelGeral().preview(this);
    } else if (filter.option == 1) {
        // A null code means the register had no current company, so only a message is shown.
        if (m_codEmpresa.isNull())
            vetra::ui::messages().info(QStringLiteral("Não há registro!"), this);
        else
            TfrmEmpresaRelIndividual(m_codEmpresa).preview(this);
    } else {
        // Any other option value, as when nothing was chosen, gets the error, and focus returns to
        // the first radio button.
        vetra::ui::messages().error(QStringLiteral("Selecione alguma opção!"), this);
        vetra::ui::focusField(rbtGeral);
    }
}
