/*
 * Builds the RIC25 report, which prints only its heading, under its code, title and object name.
 */
#include "lab_intake/inquiry_reports/TfrmRelIC25.h"

TfrmRelIC25::TfrmRelIC25(QWidget *parent)
    : RicHeadingReport(QStringLiteral("RIC25"), title, parent)
{
    setObjectName(QStringLiteral("frmRelIC25"));
}
