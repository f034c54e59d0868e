/*
 * Form 643: the collar area register over the collar-exchange variant.
 */
#include "collars/areas/TfrmTrocaColeira.h"

TfrmTrocaColeira::TfrmTrocaColeira(QWidget *parent)
    : CollarAreaRegister(vetra::collars::CollarAreaVariant::collarExchange(), parent)
{
    setObjectName(QStringLiteral("frmTrocaColeira"));
}
