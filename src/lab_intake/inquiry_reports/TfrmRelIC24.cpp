/*
 * Builds the RIC24 report, which prints only its heading, under its code, title and object name.
 */
#include "lab_intake/inquiry_reports/TfrmRelIC24.h"

TfrmRelIC24::TfrmRelIC24(QWidget *parent)
    : RicHeadingReport(QStringLiteral("RIC24"), title, parent)
{
    setObjectName(QStringLiteral("frmRelIC24"));
}
