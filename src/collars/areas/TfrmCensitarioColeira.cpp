/*
 * Form 642: the collar area register over the census-with-collar variant.
 */
#include "collars/areas/TfrmCensitarioColeira.h"

TfrmCensitarioColeira::TfrmCensitarioColeira(QWidget *parent)
    : CollarAreaRegister(vetra::collars::CollarAreaVariant::censusWithCollar(), parent)
{
    setObjectName(QStringLiteral("frmCensitarioColeira"));
}
