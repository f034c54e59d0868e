/*
 * Captions the shared bulletin browser for the walk that goes straight from coverage area to
 * bulletins.
 */
#include "larval/browsing/TfrmConsBol401.h"

TfrmConsBol401::TfrmConsBol401(QWidget *parent)
    : BulletinBrowser(QStringLiteral("ZK740401   -   Consulta  Boletins por Distrito Sanitário e Área de Abrangência"),
                      false, parent)
{
    setObjectName(QStringLiteral("frmConsBol401"));
}
