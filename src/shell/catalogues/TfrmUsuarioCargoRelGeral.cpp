/*
 * Builds the general position report from the query StaffCatalogues supplies and shows it in a
 * modal preview. preview calls build each time, so every preview reads the database again.
 */
#include "shell/catalogues/TfrmUsuarioCargoRelGeral.h"

#include "platform/report/ReportPreview.h"
#include "framework/CatalogueReport.h"
#include "shell/records/StaffCatalogues.h"

using vetra::framework::CatalogueReport;

vetra::report::PageModel TfrmUsuarioCargoRelGeral::build() const
{
    // The position report carries the bond report's code, as it always has.
    const auto rows = vetra::shell::StaffCatalogues::positionsReport();
    return CatalogueReport(QStringLiteral("VinculoGeral"), QStringLiteral("Relatório Geral de Cargo"))
        .build(rows.sql, rows.params,
               {{QStringLiteral("CodCargo"), QStringLiteral("Código"), 16},
                {QStringLiteral("Descricao"), QStringLiteral("Descrição do Cargo"), 60},
                {QStringLiteral("CodigoCargo"), QStringLiteral("Cód. Cargo"), 28},
                {QStringLiteral("Atribuicao"), QStringLiteral("Atribuições")}},
               CatalogueReport::Layout::Lines);
}

void TfrmUsuarioCargoRelGeral::preview(QWidget *parent) const
{
    // exec returns when the user closes the preview.
    vetra::report::ReportPreview(build(), parent).exec();
}
