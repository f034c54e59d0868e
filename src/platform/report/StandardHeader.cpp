/*
 * Builds the program's two page-header layouts into a report's page header band: each adds its own
 * top rows, then the shared code, title, date and page rows through addTitleRows, then a rule
 * through finish, which also sets the band's height.
 */
#include "platform/report/StandardHeader.h"

namespace vetra::report {

namespace {

constexpr double kRow = 5.5; // mm per header line

// code | title (centred) | date over "Pag.: N", starting at `top`; returns the height used.
double addTitleRows(Band &band, double width, double top, const QString &code, const QString &title,
                    const QDate &date)
{
    // Code and date columns are 40 mm each and the title takes the width between them, e.g. 110 mm
    // on a 190 mm content width.
    const double side = 40;
    band.addLabel({0, top, side, 5}, code).setFontSize(8);
    band.addLabel({side, top, width - 2 * side, 5}, title)
        .setBold()
        .setFontSize(11)
        .setAlignment(Qt::AlignHCenter)
        .setAutoStretch();
    band.addLabel({width - side, top, side, 5}, date.toString(QStringLiteral("dd/MM/yyyy")))
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    band.addSystem({width - side, top + kRow, side, 5}, SystemData::PageNumber, QStringLiteral("Pag.: "))
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    // The height counts two rows: the date row and the page-number row under it.
    return 2 * kRow;
}

Band &finish(Band &band, double width, double top)
{
    band.addLine({0, top + 0.5}, {width, top + 0.5}).setPenWidth(0.3);
    // qMax never shrinks a band that is already taller than the rule plus 1 mm.
    band.setHeight(qMax(band.height(), top + 1.5));
    return band;
}

} // namespace

Band &addStandardPageHeader(Report &report, const QString &code, const QString &title, const QDate &date)
{
    Band &band = report.pageHeader();
    const double width = report.contentSize().width();
    band.addLabel({0, 0, width / 2, 5}, QStringLiteral("Vetra - Zelmora")).setBold().setFontSize(10);
    band.addLabel({width / 2, 0, width / 2, 5}, QStringLiteral("KIRVANTE"))
        .setBold()
        .setFontSize(10)
        .setAlignment(Qt::AlignRight);
    // One row of names above, so the title rows start at 5.5 mm; used is 16.5 mm, the rule falls
    // at 17 mm and the band is at least 18 mm tall.
    const double used = kRow + addTitleRows(band, width, kRow, code, title, date);
    return finish(band, width, used);
}

Band &addLaboratoryPageHeader(Report &report, const QString &code, const QString &title, const QDate &date)
{
    Band &band = report.pageHeader();
    const double width = report.contentSize().width();
    band.addLabel({0, 0, width, 5}, QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE"))
        .setBold()
        .setFontSize(11)
        .setAlignment(Qt::AlignHCenter);
    band.addLabel({0, kRow, width, 5}, QStringLiteral("LABORATÓRIO DE ZOONOSES - KOLVA"))
        .setBold()
        .setFontSize(10)
        .setAlignment(Qt::AlignHCenter);
    // Two centred rows above, so the title rows start at 11 mm; used is 22 mm, the rule falls at
    // 22.5 mm and the band is at least 23.5 mm tall.
    const double used = 2 * kRow + addTitleRows(band, width, 2 * kRow, code, title, date);
    return finish(band, width, used);
}

} // namespace vetra::report
