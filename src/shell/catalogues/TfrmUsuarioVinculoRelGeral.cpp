#include "shell/catalogues/TfrmUsuarioVinculoRelGeral.h"

#include "platform/report/ReportPreview.h"
#include "framework/CatalogueReport.h"

using vetra::framework::CatalogueReport;

vetra::report::PageModel TfrmUsuarioVinculoRelGeral::build() const
{
    return CatalogueReport(QStringLiteral("VinculoGeral"), QStringLiteral("Relatório Geral de Vínculo"))
        .build(QStringLiteral("select CodVinculo, descricao, observacao from vinculo order by CodVinculo"), {},
               {{QStringLiteral("CodVinculo"), QStringLiteral("Código"), 20},
                {QStringLiteral("descricao"), QStringLiteral("Descricao"), 80},
                {QStringLiteral("observacao"), QStringLiteral("Observacao")}},
               CatalogueReport::Layout::Lines);
}

void TfrmUsuarioVinculoRelGeral::preview(QWidget *parent) const
{
    vetra::report::ReportPreview(build(), parent).exec();
}
