/*
 * Builds the general bond report from StaffCatalogues' bond query and shows it in a modal preview.
 * Each preview rebuilds the model and so reads the data again.
 */
#include "shell/catalogues/TfrmUsuarioVinculoRelGeral.h"

#include "platform/report/ReportPreview.h"
#include "framework/CatalogueReport.h"
#include "shell/records/StaffCatalogues.h"

using vetra::framework::CatalogueReport;

vetra::report::PageModel TfrmUsuarioVinculoRelGeral::build() const
{
    const auto rows = vetra::shell::StaffCatalogues::bondsReport();
    // Uses the same report code as the position report, and the observation column takes no width.
    return CatalogueReport(QStringLiteral("VinculoGeral"), QStringLiteral("Relatório Geral de Vínculo"))
        .build(rows.sql, rows.params,
               {{QStringLiteral("CodVinculo"), QStringLiteral("Código"), 20},
                {QStringLiteral("descricao"), QStringLiteral("Descricao"), 80},
                {QStringLiteral("observacao"), QStringLiteral("Observacao")}},
               CatalogueReport::Layout::Lines);
}

void TfrmUsuarioVinculoRelGeral::preview(QWidget *parent) const
{
    vetra::report::ReportPreview(build(), parent).exec();
}
