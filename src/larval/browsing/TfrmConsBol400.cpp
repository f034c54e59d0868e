/*
 * Captions the shared bulletin browser for the walk that passes through each area's city blocks.
 */
#include "larval/browsing/TfrmConsBol400.h"

TfrmConsBol400::TfrmConsBol400(QWidget *parent)
    : BulletinBrowser(QStringLiteral("ZK740400   -   Consulta  Boletins por Distr. Sanit. / Área de Abrang. / Quarteirão "),
                      true, parent)
{
    setObjectName(QStringLiteral("frmConsBol400"));
}
