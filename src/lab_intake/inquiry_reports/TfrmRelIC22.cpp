/*
 * Builds the RIC22 report, which prints only its heading, under its code, title and object name.
 */
#include "lab_intake/inquiry_reports/TfrmRelIC22.h"

TfrmRelIC22::TfrmRelIC22(QWidget *parent)
    : RicHeadingReport(QStringLiteral("RIC22"), title, parent)
{
    setObjectName(QStringLiteral("frmRelIC22"));
}
