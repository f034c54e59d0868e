/*
 * Builds the RIC26 report, which prints only its heading, under its code, title and object name.
 */
#include "lab_intake/inquiry_reports/TfrmRelIC26.h"

TfrmRelIC26::TfrmRelIC26(QWidget *parent)
    : RicHeadingReport(QStringLiteral("RIC26"), title, parent)
{
    setObjectName(QStringLiteral("frmRelIC26"));
}
