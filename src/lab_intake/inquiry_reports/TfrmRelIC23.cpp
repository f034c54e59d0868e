/*
 * Builds the RIC23 report, which prints only its heading, under its code, title and object name.
 */
#include "lab_intake/inquiry_reports/TfrmRelIC23.h"

TfrmRelIC23::TfrmRelIC23(QWidget *parent)
    : RicHeadingReport(QStringLiteral("RIC23"), title, parent)
{
    setObjectName(QStringLiteral("frmRelIC23"));
}
