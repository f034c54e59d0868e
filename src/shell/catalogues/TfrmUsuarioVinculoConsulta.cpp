/*
 * Configures CatalogueSearch for table vinculo with two criteria: code as a number and description
 * as text. It shows three result columns, including observacao, which cannot be searched. Unlike
 * the position search, it installs no accent filter.
 */
#include "shell/catalogues/TfrmUsuarioVinculoConsulta.h"

using Kind = vetra::framework::SearchKind;

TfrmUsuarioVinculoConsulta::TfrmUsuarioVinculoConsulta(vetra::framework::ActionListScreen &owner, QWidget *parent)
    : CatalogueSearch(owner, QStringLiteral("Consulta"),
                      {{QStringLiteral("Por Código"), QStringLiteral("codvinculo"), Kind::Number},
                       {QStringLiteral("Por Descrição"), QStringLiteral("descricao"), Kind::Text}},
                      {{QStringLiteral("CodVinculo"), QStringLiteral("Código")},
                       {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                       {QStringLiteral("observacao"), QStringLiteral("Observação")}},
                      parent)
{
    setObjectName(QStringLiteral("frmUsuarioVinculoConsulta"));
}
