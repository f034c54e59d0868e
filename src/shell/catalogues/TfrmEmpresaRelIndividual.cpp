/*
 * Builds the single-company report for the code given at construction and shows it in a modal
 * preview. Each field is laid out as a captioned record entry rather than as a table line.
 */
#include "shell/catalogues/TfrmEmpresaRelIndividual.h"

#include "platform/report/ReportPreview.h"
#include "framework/CatalogueReport.h"
#include "shell/records/StaffCatalogues.h"

using vetra::framework::CatalogueReport;

// The code is only stored; nothing is read until build(), so a preview shows the row as it stands
// at that moment.
TfrmEmpresaRelIndividual::TfrmEmpresaRelIndividual(const QVariant &codEmpresa)
    : m_codEmpresa(codEmpresa)
{
}

vetra::report::PageModel TfrmEmpresaRelIndividual::build() const
{
    // companyReport supplies the SQL and parameters for the stored code; the report lists all
    // sixteen company columns, the street type included.
    const auto row = vetra::shell::StaffCatalogues::companyReport(m_codEmpresa);
    return CatalogueReport(QStringLiteral("EmpresaIndividual"), QStringLiteral("Relatório de Empresa"))
        .build(row.sql, row.params,
               {{QStringLiteral("codEmpresa"), QStringLiteral("Código")},
                {QStringLiteral("razaoSocial"), QStringLiteral("Razão Social")},
                {QStringLiteral("nomeFantasia"), QStringLiteral("Nome Fantasia")},
                {QStringLiteral("CNPJ"), QStringLiteral("CNPJ")},
                {QStringLiteral("inscricaoEstadual"), QStringLiteral("Inscrição Estadual")},
                {QStringLiteral("telefone1"), QStringLiteral("Telefone1")},
                {QStringLiteral("telefone2"), QStringLiteral("Telefone2")},
                {QStringLiteral("fax"), QStringLiteral("Fax")},
                {QStringLiteral("cep"), QStringLiteral("CEP")},
                {QStringLiteral("LogradouroTipo"), QStringLiteral("Tipo Logr.")},
                {QStringLiteral("logradouro"), QStringLiteral("Logradouro")},
                {QStringLiteral("numero"), QStringLiteral("Número")},
                {QStringLiteral("complemento"), QStringLiteral("Complemento")},
                {QStringLiteral("bairro"), QStringLiteral("Bairro")},
                {QStringLiteral("cidade"), QStringLiteral("Cidade")},
                {QStringLiteral("UF"), QStringLiteral("UF")}},
               CatalogueReport::Layout::Record);
}

// Each call builds the report afresh before the modal preview opens.
void TfrmEmpresaRelIndividual::preview(QWidget *parent) const
{
    vetra::report::ReportPreview(build(), parent).exec();
}
