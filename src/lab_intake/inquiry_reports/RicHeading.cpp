/*
 * Draws the RIC heading into any band and returns 14 mm, one below its closing rule at 13, so
 * callers can size the band or place further items from there. ricHeadingOnly and RicHeadingReport
 * use the heading alone for a one-page report with no data.
 */
#include "lab_intake/inquiry_reports/RicHeading.h"

#include "lab_intake/IntakeSession.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/ui/Formats.h"

namespace vetra::lab_intake {

double addRicHeading(vetra::report::Band &band, double width, const QString &code, const QString &title,
                     const QDateTime &serverNow)
{
    band.addLabel({0, 0, width, 5}, QStringLiteral("Zelmora - Vetra")).setBold().setFontSize(10);
    // The server's clock, printed as text: the report's own print time would be the workstation's.
    band.addLabel({width - 50, 0, 50, 5}, vetra::ui::formatDateTime(serverNow))
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    // The code takes the left 25 mm, and the title is centred between 25 mm and 25 mm short of the
    // right edge.
    band.addLabel({0, 6, 25, 6}, code).setBold().setFontSize(10);
    band.addLabel({25, 6, width - 50, 6}, title).setBold().setFontSize(11).setAlignment(Qt::AlignHCenter);
    band.addLine({0, 13}, {width, 13}).setPenWidth(0.3);
    return 14;
}

vetra::report::PageModel ricHeadingOnly(const QString &code, const QString &title, const QDateTime &serverNow)
{
    vetra::report::Report report(title);
    vetra::report::Band &heading = report.titleBand();
    heading.setHeight(addRicHeading(heading, report.contentSize().width(), code, title, serverNow));
    // An empty table gives no detail lines, so only the title band prints.
    return report.layout(vetra::report::MemoryTable());
}

RicHeadingReport::RicHeadingReport(const QString &code, const QString &title, QWidget *parent)
    : vetra::report::ReportPreview(ricHeadingOnly(code, title, vetra::db::mainConnection().serverNow()), parent)
{
    setWindowTitle(code + QStringLiteral(" - ") + title);
}

} // namespace vetra::lab_intake
