/*
 * Builds the general company report from the rows StaffCatalogues supplies, one line per company,
 * and shows it in a modal preview.
 */
#include "shell/catalogues/TfrmEmpresaRelGeral.h"

#include "platform/report/ReportPreview.h"
#include "framework/CatalogueReport.h"
#include "shell/records/StaffCatalogues.h"

using vetra::framework::CatalogueReport;

vetra::report::PageModel TfrmEmpresaRelGeral::build() const
{
    // The SQL and its parameters both come from companiesReport, and build() runs again on every
    // preview.
    const auto rows = vetra::shell::StaffCatalogues::companiesReport();
    return CatalogueReport(QStringLiteral("EmpresaGeral"), QStringLiteral("Relatório Geral de Empresa"))
        .build(rows.sql, rows.params,
               {{QStringLiteral("codEmpresa"), QStringLiteral("Código"), 16},
                {QStringLiteral("razaoSocial"), QStringLiteral("Razão Social"), 62},
                {QStringLiteral("nomeFantasia"), QStringLiteral("Nome Fantasia"), 50},
                {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 36},
                {QStringLiteral("telefone1"), QStringLiteral("Telefone")}},
               CatalogueReport::Layout::Lines);
}

void TfrmEmpresaRelGeral::preview(QWidget *parent) const
{
    vetra::report::ReportPreview(build(), parent).exec();
}
