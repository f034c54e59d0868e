/*
 * Shows the coverage-area prevalence report in the variant that reads its rows with false as the
 * third argument. Its layout is delegated to the shared area layout, with this report's code and
 * title.
 */
#include "lab_results/inquiry_statistics/TfrmRelRIC005_2.h"

#include "platform/db/Database.h"
#include "lab_results/inquiry_statistics/RicReportLayout.h"
#include "platform/db/MainConnection.h"

TfrmRelRIC005_2::TfrmRelRIC005_2(const vetra::lab_results::RicChoice &choice, const QString &selection, QWidget *parent)
    : vetra::report::ReportPreview(
          layout(vetra::lab_results::readRic005(vetra::db::mainConnection(), choice, false),
                 vetra::db::mainConnection().serverNow(), selection),
          parent)
{
    setObjectName(QStringLiteral("frmRelRIC005_2"));
}

vetra::report::PageModel TfrmRelRIC005_2::layout(const QList<vetra::lab_results::Ric005Row> &rows,
                                                 const QDateTime &serverNow, const QString &selection)
{
    // All page building lives in the shared layout; only the code and title passed here tell this
    // variant's pages apart.
    return vetra::lab_results::ricAreaLayout(code, title, rows, serverNow, selection);
}
