/*
 * Configures the CatalogueSearch base for table cargo, tied to the owning register screen. It sets
 * four search criteria, each a label, a column and a search kind. It also sets four result columns
 * with their headers. After the base is built, the constructor adds an AccentsOnEnter filter.
 */
#include "shell/catalogues/TfrmUsuarioCargoConsulta.h"

#include "framework/Accents.h"

using Kind = vetra::framework::SearchKind;

// Only the code is searched as a number; the other three criteria search text columns.
TfrmUsuarioCargoConsulta::TfrmUsuarioCargoConsulta(vetra::framework::ActionListScreen &owner, QWidget *parent)
    : CatalogueSearch(owner, QStringLiteral("Consulta"),
                      {{QStringLiteral("Por Código"), QStringLiteral("codCargo"), Kind::Number},
                       {QStringLiteral("Por Descrição"), QStringLiteral("descricao"), Kind::Text},
                       {QStringLiteral("Por Código do Cargo"), QStringLiteral("CodigoCargo"), Kind::Text},
                       {QStringLiteral("Por Atribuição"), QStringLiteral("Atribuicao"), Kind::Text}},
                      {{QStringLiteral("CodCargo"), QStringLiteral("Código")},
                       {QStringLiteral("Descricao"), QStringLiteral("Descrição do Cargo")},
                       {QStringLiteral("CodigoCargo"), QStringLiteral("Código do Cargo")},
                       {QStringLiteral("Atribuicao"), QStringLiteral("Atribuição")}},
                      parent)
{
    setObjectName(QStringLiteral("frmUsuarioCargoConsulta"));
    // After the base's focus move, so it sees Enter first.
    new vetra::framework::AccentsOnEnter(this);
}
